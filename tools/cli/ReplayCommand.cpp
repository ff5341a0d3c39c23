// jellomere-cli replay --levels FILE --level N [--seed S] [--tap ROW,COL]... [--max-seconds T]
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/lib/ReplayRun.h"
#include "tools/cli/lib/SilentAudioBackend.h"

namespace {

// The process plays one level and ends: its sounds are asked for and forgotten.
int replayProcess(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    engine::AudioEngine::getInstance().setBackend(std::make_unique<SilentAudioBackend>());
    return ReplayRun::runCommand(args, out, err);
}

const CliCommand::Registration registration(
    "replay",
    "--levels FILE --level N [--seed S] [--tap ROW,COL]... [--taps \"r,c;b@r,c;...\"] "
    "[--max-seconds T] [--recording FILE] [--coins N] [--buy-moves] [--help]",
    "play a level headless from a seed and taps (b@r,c: with booster b); prints the outcome as "
    "JSON",
    replayProcess, true);

}  // namespace
