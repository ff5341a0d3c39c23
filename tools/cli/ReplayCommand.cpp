// jellomere-cli replay --levels FILE --level N [--seed S] [--tap ROW,COL]... [--max-seconds T]
#include "tools/cli/CliCommand.h"
#include "tools/cli/lib/ReplayRun.h"

namespace {

const CliCommand::Registration registration(
    "replay",
    "--levels FILE --level N [--seed S] [--tap ROW,COL]... [--taps \"r,c;b@r,c;...\"] "
    "[--max-seconds T] [--recording FILE] [--coins N] [--buy-moves] [--help]",
    "play a level headless from a seed and taps (b@r,c: with booster b); prints the outcome as "
    "JSON",
    ReplayRun::runCommand, true);

}  // namespace
