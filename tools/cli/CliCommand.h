#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// A sub-command of jellomere-cli. Each lives in its own file and registers itself with a
// static CliCommand::Registration, so adding one touches no other file.
class CliCommand {
public:
    // Exit status 2 is kept for a bad command line or unusable input throughout the tool.
    static constexpr int kUsageError = 2;

    using RunFunction = int (*)(const std::vector<std::string>& args, std::ostream& out,
                                std::ostream& err);

    struct Registration {
        Registration(const char* name, const char* usage, const char* summary, RunFunction run,
                     bool endsAtOnce = false);
    };

    const char* name;
    // Arguments after the sub-command name, e.g. "FILE".
    const char* usage;
    const char* summary;
    RunFunction run;
    // The process ends as soon as the command has run and its output is flushed, without the
    // exit handlers: a command that keeps nothing outside the process (no file, no lock) and
    // is run once per play leaves its memory to the system instead of freeing it piece by
    // piece. Builds with the address sanitizer still exit normally, for the leak check.
    bool endsAtOnce;

    static const CliCommand* find(const std::string& name);
    // Registered commands in name order.
    static std::vector<const CliCommand*> all();
    static void printUsage(std::ostream& out);
};
