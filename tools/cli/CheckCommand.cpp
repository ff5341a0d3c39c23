// jellomere-cli check FILE
#include <ostream>
#include <string>
#include <vector>

#include "tools/cli/CliCommand.h"
#include "tools/cli/lib/LevelCheck.h"

namespace {

// Options and file names are sorted out in one pass, so --strict may stand before or after the
// file. Any other word counts as a file name at first, even one that starts with a dash.
int runCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool strict = false;
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (arg == "--strict") {
            strict = true;
        } else {
            files.push_back(arg);
        }
    }
    // Unknown options are refused here: `check --foo` leaves "--foo" in files, and its leading
    // dash brings up the usage text. No file, two files or an empty name end the same way. The
    // empty() test must come before files[0][0] is looked at.
    if (files.size() != 1 || files[0].empty() || files[0][0] == '-') {
        err << "usage: jellomere-cli check [--strict] FILE\n"
               "  Checks a level file. Prints one line per problem (rows and columns count\n"
               "  from 0, row 0 at the top; levels and goals from 1), then one per warning\n"
               "  (\"warning: \"; what a level may be meant to do, such as one colour or a\n"
               "  very tight goal), then a one-line summary. --strict counts warnings as\n"
               "  problems.\n"
               "  Exit status: 0 clean, 1 problems found, 2 bad command line or unreadable "
               "file.\n";
        return CliCommand::kUsageError;
    }
    return LevelCheck::runFile(files[0], out, err, strict);
}

const CliCommand::Registration registration("check", "[--strict] FILE",
                                            "validate a level file (e.g. assets/level/levels.json)",
                                            runCheck);

}  // namespace
