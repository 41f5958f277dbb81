#pragma once
// A map that can also be stored as two parallel lists, keys and values, for a record serializer that only
// keeps lists. Before saving, the lists are rebuilt from the map in its enumeration order; after loading,
// the map is rebuilt from the lists position by position, and lists of different lengths are an error that
// leaves the map empty.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

template <typename TKey, typename TValue> class SerializableDictionary : public std::map<TKey, TValue>
{
public:
    void f_OnBeforeSerialize()
    {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : *this)
        {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    void f_OnAfterDeserialize()
    {
        this->clear();
        if (keys.size() != values.size())
        {
            throw std::runtime_error("there are " + std::to_string(keys.size()) + " keys and " +
                                     std::to_string(values.size()) +
                                     " values after deserialization. Make sure that both key and value types "
                                     "are serializable.");
        }
        for (std::size_t i = 0; i < keys.size(); ++i)
        {
            this->insert_or_assign(keys[i], values[i]);
        }
    }

    // The stored lists, as the serializer reads and fills them.
    const std::vector<TKey>& f_Keys() const { return keys; }
    const std::vector<TValue>& f_Values() const { return values; }
    void f_SetStored(std::vector<TKey> p_Keys, std::vector<TValue> p_Values)
    {
        keys = std::move(p_Keys);
        values = std::move(p_Values);
    }

private:
    std::vector<TKey> keys;
    std::vector<TValue> values;
};
