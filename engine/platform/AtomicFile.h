#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Replaces a file so that it holds either its old or its new content after a crash or a
// power cut at any point: the bytes go to a temporary file beside it, which is synced and
// then renamed over the path; the folder is synced last so that the rename itself is
// durable. Each write has a temporary name of its own ("<path>.tmp-<process>-<n>"), so
// writers in two processes or threads never write into each other's file.
class AtomicFile {
public:
    enum class Step { OPEN, WRITE, SYNC, RENAME, SYNC_DIR };
    // What a test hook makes of a step: go on, fail it as the system would (the writer
    // cleans up and reports failure), or stop dead as a crash would (nothing is cleaned up).
    enum class Fault { NONE, FAIL, CRASH };
    using FaultHook = std::function<Fault(Step step, const std::string& path)>;

    // On failure, `error` (when given) says which step failed and why.
    static bool write(const std::string& path, const uint8_t* data, size_t size,
                      std::string* error = nullptr);
    // A temporary name no other write of this or another running process uses.
    static std::string tempPathFor(const std::string& path);
    // True for a name tempPathFor gives for `path`, and for the single "<path>.tmp" that
    // earlier versions of the game used.
    static bool isTempPathOf(const std::string& path, const std::string& candidate);
    // Deletes the temporary files left beside `path` by writers that died mid-write.
    // Only the one writer of the path may call it (another's write would be lost).
    // Returns how many were removed.
    static int removeStaleTemps(const std::string& path);

    // For tests only; pass nullptr to remove. Returns the previous hook.
    static FaultHook setFaultHook(FaultHook hook);
};

}  // namespace engine
