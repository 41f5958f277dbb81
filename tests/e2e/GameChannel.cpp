/*
 * Starts a program as a child process and talks to it over two pipes, a line of JSON each way. The
 * constructor forks and wraps the parent's pipe ends as streams, f_Send writes a command and
 * blocks until its answer line is complete, and f_Close asks the game to quit and collects its
 * exit status. The destructor also closes, which does nothing after an explicit f_Close.
 */
#include "GameChannel.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

GameChannel::GameChannel(const std::string& p_Binary, const std::vector<std::string>& p_Args)
{
    int toGame[2];
    int fromGame[2];
    if (pipe(toGame) != 0 || pipe(fromGame) != 0)
    {
        return;
    }
    m_Pid = fork();
    if (m_Pid == 0)
    {
        dup2(toGame[0], STDIN_FILENO);
        dup2(fromGame[1], STDOUT_FILENO);
        close(toGame[1]);
        close(fromGame[0]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(p_Binary.c_str()));
        for (const std::string& arg : p_Args)
        {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(p_Binary.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers inherited from the test
        // process, and f_Close then reports 127.
        _exit(127);
    }
    close(toGame[0]);
    // While the parent held this write end, the drain in f_Close would never see end of file.
    close(fromGame[1]);
    m_In = fdopen(toGame[1], "w");
    m_Out = fdopen(fromGame[0], "r");
}

GameChannel::~GameChannel()
{
    f_Close();
}

nlohmann::json GameChannel::f_Send(const std::string& p_Line)
{
    if (m_In == nullptr || m_Out == nullptr)
    {
        return {{"ok", false}, {"error", "channel closed"}};
    }
    std::fputs((p_Line + "\n").c_str(), m_In);
    std::fflush(m_In);
    std::string answer;
    for (int c = std::fgetc(m_Out); c != EOF && c != '\n'; c = std::fgetc(m_Out))
    {
        answer.push_back(static_cast<char>(c));
    }
    // With exceptions off, bad JSON comes back as a discarded value, and so does the empty text
    // read when the game has ended.
    nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (parsed.is_discarded())
    {
        return {{"ok", false}, {"error", "unreadable answer: " + answer}};
    }
    return parsed;
}

int GameChannel::f_Close()
{
    if (m_Pid <= 0)
    {
        return -1;
    }
    if (m_In != nullptr)
    {
        std::fputs("{\"cmd\":\"quit\"}\n", m_In);
        std::fclose(m_In);
        m_In = nullptr;
    }
    if (m_Out != nullptr)
    {
        // Reading to end of file before waiting keeps the game from blocking on a full pipe.
        for (int c = std::fgetc(m_Out); c != EOF; c = std::fgetc(m_Out))
        {
        }
        std::fclose(m_Out);
        m_Out = nullptr;
    }
    int status = 0;
    waitpid(m_Pid, &status, 0);
    m_Pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
