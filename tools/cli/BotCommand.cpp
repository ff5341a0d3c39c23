// jellomere-cli bot --levels FILE [--level N | --all] [--plays K] [--strategy S] [--jobs J]
#include "tools/cli/CliCommand.h"
#include "tools/cli/lib/BotRun.h"

namespace {

const CliCommand::Registration registration(
    "bot",
    "--levels FILE [--level N | --all] [--plays K] [--strategy random|greedy|goals] [--seed S] "
    "[--jobs J] [--json] [--max-seconds T]",
    "play levels many times with a strategy; win rate, moves left, stars and score per level",
    BotRun::runCommand);

}  // namespace
