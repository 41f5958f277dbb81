#pragma once
// A fault in an authored content file, naming the file and the field, e.g.
// "content/buffs.json: buffs[2].m_Price: expected an array of numbers".
#include <stdexcept>
#include <string>

class ContentError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
