/*
 * Keeps device tokens and waiting messages in the push_tokens and push_messages tables. Messages
 * are queued under the player, not the token, and collect() joins the two tables, so a message
 * follows the player to whichever token is registered when it is collected. Each method does its
 * work inside one db.write().
 */
#include "titleserver/PushStore.h"

#include "titleserver/TimeText.h"

namespace titleserver
{

void PushStore::registerToken(SqlConnection& db, const std::string& playerId, const std::string& token,
                              long long nowMs) const
{
    db.write(
        [&](SqlConnection& db)
        {
            // player_id is the primary key, so a second registration replaces the token, and the
            // old one no longer reaches this player's messages.
            db.query("INSERT INTO push_tokens(player_id, token, updated_ms) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(player_id) DO UPDATE SET token = ?2, updated_ms = ?3")
                .bindAll(playerId, token, static_cast<std::int64_t>(nowMs))
                .run();
        });
}

bool PushStore::queue(SqlConnection& db, const std::string& playerId, const std::string& title,
                      const std::string& body, const nlohmann::json& data, long long nowMs) const
{
    return db.write(
        [&](SqlConnection& db)
        {
            // The table declares no foreign key, so the player's existence is checked here, in the
            // same write as the insert.
            auto player = db.query("SELECT 1 FROM players WHERE id = ?");
            player.bind(1, playerId);
            if (!player.step())
            {
                return false;
            }
            db.query(
                  "INSERT INTO push_messages(player_id, title, body, data, queued_ms) VALUES(?, ?, ?, ?, ?)")
                .bindAll(playerId, title, body, data.dump(), static_cast<std::int64_t>(nowMs))
                .run();
            return true;
        });
}

nlohmann::json PushStore::collect(SqlConnection& db, const std::string& token) const
{
    // Reading and deleting share one write, so that two collectors do not both receive a message.
    return db.write(
        [&](SqlConnection& db)
        {
            nlohmann::json messages = nlohmann::json::array();
            // Several players may hold the same token; their messages come back in one list.
            auto query = db.query("SELECT m.id, m.player_id, m.title, m.body, m.data, m.queued_ms "
                                  "FROM push_messages m JOIN push_tokens t ON t.player_id = m.player_id "
                                  "WHERE t.token = ? ORDER BY m.id");
            query.bind(1, token);
            std::vector<std::int64_t> ids;
            while (query.step())
            {
                ids.push_back(query.integer(0));
                messages.push_back({{"PlayFabId", query.text(1)},
                                    {"Title", query.text(2)},
                                    {"Body", query.text(3)},
                                    {"Data", nlohmann::json::parse(query.text(4), nullptr, false)},
                                    {"QueuedTime", TimeText::formatMs(query.integer(5))}});
            }
            // Deletes by the ids just read, so only messages that were handed over disappear.
            for (std::int64_t id : ids)
            {
                db.query("DELETE FROM push_messages WHERE id = ?").bind(1, id).run();
            }
            return messages;
        });
}

} // namespace titleserver
