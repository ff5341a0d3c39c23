/*
 * Keeps the table of sub-commands that are looked up by name and listed in the usage text. Each
 * Registration constructor appends one entry to a single function-local vector, and find, all and
 * printUsage read from it. The pointers that find and all hand out point into that vector, so they
 * hold only until another command is registered.
 */
#include "tools/cli/CliCommand.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace {

// Function-local so that registrations from other files' static initialisers find it built.
std::vector<CliCommand>& registry() {
    static std::vector<CliCommand> commands;
    return commands;
}

}  // namespace

CliCommand::Registration::Registration(const char* name, const char* usage, const char* summary,
                                       RunFunction run, bool endsAtOnce) {
    registry().push_back(CliCommand{name, usage, summary, run, endsAtOnce});
}

const CliCommand* CliCommand::find(const std::string& name) {
    for (const CliCommand& command : registry()) {
        if (name == command.name) {
            return &command;
        }
    }
    return nullptr;
}

std::vector<const CliCommand*> CliCommand::all() {
    std::vector<const CliCommand*> commands;
    for (const CliCommand& command : registry()) {
        commands.push_back(&command);
    }
    // Entries stand in the order the static initialisers ran, which C++ leaves open across source
    // files; sorting keeps the usage text steady from build to build.
    std::sort(commands.begin(), commands.end(), [](const CliCommand* a, const CliCommand* b) {
        return std::strcmp(a->name, b->name) < 0;
    });
    return commands;
}

void CliCommand::printUsage(std::ostream& out) {
    out << "usage: jellomere-cli COMMAND [ARGS]\n\ncommands:\n";
    for (const CliCommand* command : all()) {
        out << "  " << command->name << " " << command->usage << "\n      " << command->summary
            << "\n";
    }
}
