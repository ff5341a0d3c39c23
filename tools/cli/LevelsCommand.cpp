// jellomere-cli levels FILE
#include <ostream>
#include <string>
#include <vector>

#include "game/level/LevelManager.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/lib/LevelTable.h"
#include "tools/cli/lib/ReplayRun.h"

namespace {

// Reads the whole file into memory, parses it into a LevelManager and prints two Markdown parts
// from it. Every failure returns before anything goes to out, so a redirected table is never half
// written because of a bad file.
int runLevels(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << "usage: jellomere-cli levels FILE\n"
               "  Prints the level table of a level file as Markdown: per level its size,\n"
               "  colours, moves, goals and what it shows (void cells, portals, layers,\n"
               "  obstacles, makers), then the first level that shows each of these.\n"
               "  Exit status: 0 done, 2 bad command line or unreadable file.\n";
        return CliCommand::kUsageError;
    }
    // A folder opens like a file and fails on the first read: both are "cannot be read".
    std::string text;
    if (!ReplayRun::readFile(args[0], text)) {
        err << args[0] << ": cannot be read\n";
        return CliCommand::kUsageError;
    }
    LevelManager levels;
    std::string why;
    // A file that parses but holds no level is refused as well. In that case why may be empty, and
    // the brackets around the reason are then left out of the message.
    if (!levels.loadFromString(text, &why) || levels.getLevelCount() == 0) {
        err << args[0] << ": no levels could be read" << (why.empty() ? "" : " (" + why + ")")
            << " (see `jellomere-cli check " << args[0] << "`)\n";
        return CliCommand::kUsageError;
    }
    // The extra newline puts a break between the level table and the list of first levels, so that
    // Markdown does not run the two together.
    out << LevelTable::markdown(LevelTable::rows(levels)) << "\n"
        << LevelTable::firstLevelsMarkdown(levels);
    return 0;
}

const CliCommand::Registration registration("levels", "FILE",
                                            "print the level table of a level file (Markdown)",
                                            runLevels);

}  // namespace
