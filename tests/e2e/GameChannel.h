#pragma once
// The game binary run headless behind its automation channel: one JSON command per line in, one JSON answer
// per line out. The process is started directly (no shell) with two pipes and ended with "quit".
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class GameChannel
{
public:
    GameChannel(const std::string& p_Binary, const std::vector<std::string>& p_Args);
    ~GameChannel();
    GameChannel(const GameChannel&) = delete;
    GameChannel& operator=(const GameChannel&) = delete;

    // Sends one command line and returns its answer; a closed channel answers {"ok":false}.
    nlohmann::json f_Send(const std::string& p_Line);
    nlohmann::json f_Send(const nlohmann::json& p_Command) { return f_Send(p_Command.dump()); }
    // Ends the game and returns its exit code.
    int f_Close();

private:
    int m_Pid = -1;
    std::FILE* m_In = nullptr;  // to the game
    std::FILE* m_Out = nullptr; // from the game
};
