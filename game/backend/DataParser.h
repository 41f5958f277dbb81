#pragma once
// A codec between a string of digits and a list of flags, one flag per character ("1" or any digit above 0
// is true), for avatar lists kept as player data.
#include "engine/core/Component.h"

#include <string>
#include <vector>

class DataParser : public engine::Behaviour<DataParser>
{
public:
    static DataParser* m_Instance;

    std::vector<bool> m_PlayerAvatarList;
    std::vector<bool> m_PlayerPantsAvatarList;

    void awake() override;

    // Entry i becomes (digit i > 0); entries beyond the text keep their values. Characters past the end of
    // the list are not stored: they are reported in one error line.
    void f_AvatarListStringToData(const std::string& p_List);
    std::string f_AvatarListDataToString() const;
};
