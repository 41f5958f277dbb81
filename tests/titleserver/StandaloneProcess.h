#pragma once

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace titletest
{

// The standalone title service binary (next to the test binary), run as a child process.
class StandaloneProcess
{
public:
    static std::filesystem::path binary()
    {
        return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sidestrike-title";
    }

    // Starts the binary with these arguments and waits for its "listening on" line; port() is then known.
    explicit StandaloneProcess(const std::vector<std::string>& arguments)
    {
        int out[2];
        if (pipe(out) != 0)
        {
            return;
        }
        pid_ = fork();
        if (pid_ == 0)
        {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<std::string> args = arguments;
            args.insert(args.begin(), binary().string());
            std::vector<char*> argv;
            for (std::string& a : args)
            {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        output_ = fdopen(out[0], "r");
        char line[256];
        if (output_ && std::fgets(line, sizeof(line), output_))
        {
            const std::string text = line;
            const auto colon = text.rfind(':');
            if (text.find("listening on") != std::string::npos && colon != std::string::npos)
            {
                port_ = std::stoi(text.substr(colon + 1));
            }
        }
    }

    ~StandaloneProcess()
    {
        if (pid_ > 0)
        {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (output_)
        {
            std::fclose(output_);
        }
    }

    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Ends the process at once, as a crash or a power cut would.
    void killHard()
    {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // Runs the binary to completion (for its one-shot commands); returns its exit status.
    static int run(const std::vector<std::string>& arguments)
    {
        std::string command = binary().string();
        for (const std::string& a : arguments)
        {
            command += " '" + a + "'";
        }
        command += " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    int port_ = 0;
};

} // namespace titletest
