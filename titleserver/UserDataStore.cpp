/*
 * Keeps each player's key-value data in user_data and a change counter in the player's own row.
 * Every write() raises the counter and returns it; read() compares it with the number a caller
 * already holds and leaves the data out when nothing is newer.
 */
#include "titleserver/UserDataStore.h"

#include "titleserver/TimeText.h"

#include <algorithm>

namespace titleserver
{

nlohmann::json UserDataStore::read(SqlConnection& db, const std::string& playerId,
                                   const std::optional<std::vector<std::string>>& keys,
                                   std::optional<long long> ifChangedFrom) const
{
    long long version = 0;
    {
        // The scope ends this statement before the data query is made. A player without a row
        // leaves the version at 0.
        auto query = db.query("SELECT data_version FROM players WHERE id = ?");
        query.bind(1, playerId);
        if (query.step())
        {
            version = query.integer(0);
        }
    }
    nlohmann::json answer = {{"DataVersion", version}};
    // With ifChangedFrom 7, version 7 answers with DataVersion alone and version 8 adds Data. A
    // caller can thus tell "unchanged" from "no data", which is an empty Data object.
    if (ifChangedFrom && version <= *ifChangedFrom)
    {
        return answer;
    }
    nlohmann::json data = nlohmann::json::object();
    auto query = db.query("SELECT key, value, permission, updated_ms FROM user_data WHERE player_id = ?");
    query.bind(1, playerId);
    while (query.step())
    {
        const std::string key = query.text(0);
        // Requested keys the player does not have are simply absent from the answer.
        if (keys && std::find(keys->begin(), keys->end(), key) == keys->end())
        {
            continue;
        }
        data[key] = {{"Value", query.text(1)},
                     {"LastUpdated", TimeText::formatMs(query.integer(3))},
                     {"Permission", query.text(2)}};
    }
    answer["Data"] = data;
    return answer;
}

long long UserDataStore::write(SqlConnection& db, const std::string& playerId,
                               const std::map<std::string, std::optional<std::string>>& data,
                               const std::vector<std::string>& keysToRemove, const std::string& permission,
                               long long nowMs) const
{
    return db.write(
        [&](SqlConnection& db)
        {
            for (const auto& [key, value] : data)
            {
                // An absent value means delete, while an empty string is stored as a value.
                if (value)
                {
                    db.query("INSERT INTO user_data(player_id, key, value, permission, updated_ms) "
                             "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(player_id, key) DO UPDATE SET "
                             "value = ?3, permission = ?4, updated_ms = ?5")
                        .bindAll(playerId, key, *value, permission, static_cast<std::int64_t>(nowMs))
                        .run();
                }
                else
                {
                    db.query("DELETE FROM user_data WHERE player_id = ? AND key = ?")
                        .bindAll(playerId, key)
                        .run();
                }
            }
            // Removals come after the writes, so a key present in both ends up deleted.
            for (const std::string& key : keysToRemove)
            {
                db.query("DELETE FROM user_data WHERE player_id = ? AND key = ?")
                    .bindAll(playerId, key)
                    .run();
            }
            // Rises once per call, whatever the number of keys: three keys written at version 4
            // give 5. A call that changes no row raises it too.
            db.query("UPDATE players SET data_version = data_version + 1 WHERE id = ?")
                .bind(1, playerId)
                .run();
            auto version = db.query("SELECT data_version FROM players WHERE id = ?");
            version.bind(1, playerId);
            version.step();
            return static_cast<long long>(version.integer(0));
        });
}

} // namespace titleserver
