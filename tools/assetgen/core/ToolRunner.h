#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// Runs outside programs (encoders, the PNG quantiser) several at a time and waits for all
// of them. Each job names the file it makes, for messages, and says which exit codes mean
// success; `finished` then runs on the main thread with the code it got.
class ToolRunner {
public:
    struct Job {
        std::vector<std::string> command;
        std::string output;
        std::vector<int> acceptedCodes = {0};
        std::function<bool(int exitCode)> finished;  // may be empty; false fails the run
    };

    explicit ToolRunner(int jobs) : mJobs(jobs < 1 ? 1 : jobs) {}

    // Starts the job, first waiting for a free slot. False when a job failed so far.
    bool start(Job job);
    // Waits for every running job. False when any job failed.
    bool finish();

private:
    void reapOne();

    struct Running {
        int pid;
        Job job;
    };
    int mJobs;
    std::vector<Running> mRunning;
    bool mOk = true;
};

}  // namespace assetgen
