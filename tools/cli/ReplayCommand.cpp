// jellomere-cli replay --level N [--levels FILE] [--seed S] --taps "r,c;b@r,c;..."
// [--max-frames F] [--coins N] [--buy-moves]
#include "tools/cli/CliCommand.h"
#include "tools/cli/lib/ReplayRun.h"

namespace {

const CliCommand::Registration registration(
    "replay",
    "--level N [--levels FILE] [--seed S] --taps \"r,c;b@r,c;...\" [--max-frames F] "
    "[--coins N] [--buy-moves]",
    "play a level headless from a seed and taps (b@r,c: with booster b); prints the outcome as "
    "JSON",
    ReplayRun::runCommand);

}  // namespace
