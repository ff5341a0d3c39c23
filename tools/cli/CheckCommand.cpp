// jellomere-cli check FILE
#include <ostream>
#include <string>
#include <vector>

#include "tools/cli/CliCommand.h"
#include "tools/cli/lib/LevelCheck.h"

namespace {

int runCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << "usage: jellomere-cli check FILE\n"
               "  Checks a level file. Prints one line per problem (rows and columns count\n"
               "  from 0, row 0 at the top; levels and goals from 1), or a one-line summary.\n"
               "  Exit status: 0 clean, 1 problems found, 2 bad command line or unreadable "
               "file.\n";
        return CliCommand::kUsageError;
    }
    return LevelCheck::runFile(args[0], out, err);
}

const CliCommand::Registration registration("check", "FILE",
                                            "validate a level file (e.g. assets/level/levels.json)",
                                            runCheck);

}  // namespace
