#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/audio/SoundBank.h"

namespace assetgen {

// Synthesises every sound to a WAV file in the work folder and encodes it with the Debian
// encoders (lame for mp3, oggenc for ogg), several encoders at a time.
class SoundRenderer {
public:
    SoundRenderer(std::string workDir, std::string outDir, std::string lame, std::string oggenc,
                  int jobs)
        : mWorkDir(std::move(workDir)),
          mOutDir(std::move(outDir)),
          mLame(std::move(lame)),
          mOggenc(std::move(oggenc)),
          mJobs(jobs) {}

    bool renderAll(const std::vector<SoundRecipe>& sounds);

    // The encoder command line for one file. Fixed bit rates and a fixed ogg serial number
    // keep the output identical from run to run.
    std::vector<std::string> encoderCommand(const std::string& wav, const std::string& out) const;

private:
    std::string mWorkDir;
    std::string mOutDir;
    std::string mLame;
    std::string mOggenc;
    int mJobs;
};

}  // namespace assetgen
