// jellomere-cli: the game's headless tools, one sub-command per file.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tools/cli/CliCommand.h"

// Picks the sub-command from the first argument, hands it the remaining ones with both output
// streams, and returns its status; a missing or unknown name prints the usage to the error stream
// and gives kUsageError.
int main(int argc, char** argv) {
    if (argc < 2) {
        CliCommand::printUsage(std::cerr);
        return CliCommand::kUsageError;
    }
    std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") {
        CliCommand::printUsage(std::cout);
        return 0;
    }
    const CliCommand* command = CliCommand::find(name);
    if (command == nullptr) {
        std::cerr << "jellomere-cli: unknown command \"" << name << "\"\n\n";
        CliCommand::printUsage(std::cerr);
        return CliCommand::kUsageError;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    const int status = command->run(args, std::cout, std::cerr);
#if !defined(__SANITIZE_ADDRESS__)
    if (command->endsAtOnce) {
        // _Exit runs no destructors or exit handlers, so output still buffered in the streams has
        // to be flushed first or it could be lost.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(status);
    }
#endif
    return status;
}
