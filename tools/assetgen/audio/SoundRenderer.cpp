/*
 * Renders sound recipes to PCM one after another, writes each as a WAV in the work folder and
 * hands the encoding to a ToolRunner that is given the job count. The suffix of the output path
 * picks the encoder, and a job counts as done only if a non-empty file is left behind. The first
 * failure stops further sounds from being queued, but the runner is still finished before the
 * result is returned.
 */
#include "tools/assetgen/audio/SoundRenderer.h"

#include <cstdio>

#include <sys/stat.h>

#include "tools/assetgen/audio/Track.h"
#include "tools/assetgen/audio/WavWriter.h"
#include "tools/assetgen/core/Files.h"
#include "tools/assetgen/core/ToolRunner.h"

namespace assetgen {

namespace {

bool nonEmptyFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

}  // namespace

std::vector<std::string> SoundRenderer::encoderCommand(const std::string& wav,
                                                       const std::string& out) const {
    if (endsWith(out, ".ogg")) {
        return {mOggenc, "-Q", "-q", "3", "--serial", "1356768", "-o", out, wav};
    }
    // Effects are short and mono; 22 kHz keeps everything a phone speaker plays and halves
    // the download.
    return {mLame, "--quiet", "--noreplaygain", "--resample", "22.05", "-b", "56", "-m", "m",
            wav,   out};
}

bool SoundRenderer::renderAll(const std::vector<SoundRecipe>& sounds) {
    ToolRunner encoders(mJobs);
    bool ok = true;
    for (const SoundRecipe& s : sounds) {
        std::vector<float> pcm = s.render();
        if (pcm.empty()) {
            std::fprintf(stderr, "assetgen: sound %s came out empty\n", s.path.c_str());
            ok = false;
            break;
        }
        // The suffix is appended, not swapped, so a.mp3 and a.ogg get separate WAV files,
        // a.mp3.wav and a.ogg.wav.
        std::string wav = joinPath(mWorkDir, s.path + ".wav");
        std::string out = joinPath(mOutDir, s.path);
        if (!writeWav(wav, pcm, s.channels, s.sampleRate) || !makeParentDirs(out)) {
            ok = false;
            break;
        }
        ToolRunner::Job job;
        job.command = encoderCommand(wav, out);
        job.output = out;
        // The path is captured by value because the callback can outlive this loop iteration. It
        // ignores its int argument and judges by the file.
        job.finished = [out](int) {
            if (nonEmptyFile(out)) {
                return true;
            }
            std::fprintf(stderr, "assetgen: encoding %s left no file\n", out.c_str());
            return false;
        };
        if (!encoders.start(std::move(job))) {
            ok = false;
            break;
        }
    }
    // finish() stands first so that short-circuiting can't skip it after an early break.
    return encoders.finish() && ok;
}

}  // namespace assetgen
