#include "tools/assetgen/audio/SoundRenderer.h"

#include <cstdio>
#include <map>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "tools/assetgen/audio/Track.h"
#include "tools/assetgen/audio/WavWriter.h"
#include "tools/assetgen/core/Files.h"

extern char** environ;

namespace assetgen {

namespace {

pid_t spawn(const std::vector<std::string>& cmd) {
    std::vector<char*> argv;
    for (const std::string& a : cmd) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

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
    return {mLame, "--quiet", "--noreplaygain", "-b", "96", "-m", "m", wav, out};
}

bool SoundRenderer::renderAll(const std::vector<SoundRecipe>& sounds) {
    std::map<pid_t, std::string> running;
    bool ok = true;
    auto reapOne = [&]() {
        int status = 0;
        pid_t pid = waitpid(-1, &status, 0);
        if (pid <= 0) {
            std::fprintf(stderr, "assetgen: lost track of the running encoders\n");
            ok = false;
            running.clear();
            return;
        }
        auto it = running.find(pid);
        std::string out = it == running.end() ? std::string("?") : it->second;
        if (it != running.end()) {
            running.erase(it);
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !nonEmptyFile(out)) {
            std::fprintf(stderr, "assetgen: encoding %s failed\n", out.c_str());
            ok = false;
        }
    };
    for (const SoundRecipe& s : sounds) {
        std::vector<float> pcm = s.render();
        if (pcm.empty()) {
            std::fprintf(stderr, "assetgen: sound %s came out empty\n", s.path.c_str());
            ok = false;
            break;
        }
        std::string wav = joinPath(mWorkDir, s.path + ".wav");
        std::string out = joinPath(mOutDir, s.path);
        if (!writeWav(wav, pcm, s.channels, kSampleRate) || !makeParentDirs(out)) {
            ok = false;
            break;
        }
        while (static_cast<int>(running.size()) >= mJobs) {
            reapOne();
        }
        pid_t pid = spawn(encoderCommand(wav, out));
        if (pid < 0) {
            std::fprintf(stderr, "assetgen: cannot start the encoder for %s\n", s.path.c_str());
            ok = false;
            break;
        }
        running[pid] = out;
    }
    while (!running.empty()) {
        reapOne();
    }
    return ok;
}

}  // namespace assetgen
