#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// Runs the built jellomere-cli with `args` (and a shell redirection of its stderr, e.g.
// "2>/dev/null" or "2>&1"), as a level designer would from a terminal.
struct CliRun {
    int status;  // the exit status; -1 when the tool did not run or did not exit
    std::string out;
};

inline CliRun runCliProcess(const std::string& args, const char* stderrRedirect) {
    const std::string command = std::string(JM_CLI_PATH) + " " + args + " " + stderrRedirect;
    CliRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    for (size_t n = 0; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.out.append(buffer, n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
