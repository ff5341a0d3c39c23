/*
 * Launches child processes directly, without a shell, and collects their exit codes on the calling
 * thread. start makes room by reaping, spawns the child and records it in mRunning; finish reaps
 * until that list is empty. Once mOk turns false it stays so, yet later jobs are still launched.
 */
#include "tools/assetgen/core/ToolRunner.h"

#include <algorithm>
#include <cstdio>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace assetgen {

bool ToolRunner::start(Job job) {
    while (static_cast<int>(mRunning.size()) >= mJobs) {
        reapOne();
    }
    std::vector<char*> argv;
    for (std::string& a : job.command) {
        argv.push_back(a.data());
    }
    // posix_spawn wants a null-terminated list. The pointers lead into job.command, so job is
    // moved only after the spawn.
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (argv[0] == nullptr ||
        posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "assetgen: cannot start %s for %s\n",
                     job.command.empty() ? "?" : job.command[0].c_str(), job.output.c_str());
        mOk = false;
        return false;
    }
    mRunning.push_back({static_cast<int>(pid), std::move(job)});
    return mOk;
}

void ToolRunner::reapOne() {
    int status = 0;
    // Whichever child ends first is taken, hence -1 and the lookup by pid.
    const pid_t pid = waitpid(-1, &status, 0);
    auto it = std::find_if(mRunning.begin(), mRunning.end(),
                           [pid](const Running& r) { return r.pid == pid; });
    if (pid <= 0 || it == mRunning.end()) {
        std::fprintf(stderr, "assetgen: lost track of the running tools\n");
        mOk = false;
        mRunning.clear();
        return;
    }
    Running done = std::move(*it);
    mRunning.erase(it);
    // A tool killed by a signal has no exit code and counts as -1, which the default accepted list
    // of {0} rejects.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto& accepted = done.job.acceptedCodes;
    if (std::find(accepted.begin(), accepted.end(), code) == accepted.end()) {
        std::fprintf(stderr, "assetgen: making %s failed (%s exited with %d)\n",
                     done.job.output.c_str(), done.job.command[0].c_str(), code);
        mOk = false;
        return;
    }
    if (done.job.finished && !done.job.finished(code)) {
        mOk = false;
    }
}

bool ToolRunner::finish() {
    while (!mRunning.empty()) {
        reapOne();
    }
    return mOk;
}

}  // namespace assetgen
