/*
 * Writes a file through a uniquely named temporary beside it, and recognises and deletes
 * temporaries left by writers that died. Each stage of write goes through one local step function,
 * which asks the process-wide fault hook first, then runs the action and cleans up if it fails.
 * The stages share one descriptor, where -1 means nothing is open. Their order matters: the data
 * must be synced before the rename makes it visible under the real name.
 */
#include "engine/platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/platform/FilePath.h"

namespace engine {

namespace {

// Built on first use, so a hook can be set however early the call comes. It starts empty, which
// makes injected() answer NONE.
AtomicFile::FaultHook& faultHook() {
    static AtomicFile::FaultHook hook;
    return hook;
}

const char* stepName(AtomicFile::Step step) {
    switch (step) {
        case AtomicFile::Step::OPEN:
            return "open";
        case AtomicFile::Step::WRITE:
            return "write";
        case AtomicFile::Step::SYNC:
            return "sync";
        case AtomicFile::Step::RENAME:
            return "rename";
        case AtomicFile::Step::SYNC_DIR:
            return "folder sync";
    }
    return "?";
}

// Returns the fault injected for the step, if any.
AtomicFile::Fault injected(AtomicFile::Step step, const std::string& path) {
    return faultHook() ? faultHook()(step, path) : AtomicFile::Fault::NONE;
}

void setError(std::string* error, AtomicFile::Step step, const std::string& what) {
    if (error) {
        *error = std::string(stepName(step)) + " failed: " + what;
    }
}

// write() may take fewer bytes than asked, so the loop moves on by what was taken: of 10 bytes
// with 4 accepted, 6 remain from data + 4. A call interrupted by a signal is repeated; another
// error returns with errno still set for the caller's message.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string AtomicFile::tempPathFor(const std::string& path) {
    static std::atomic<unsigned long> serial{0};
    return path + ".tmp-" + std::to_string(static_cast<long>(::getpid())) + "-" +
           std::to_string(++serial);
}

bool AtomicFile::isTempPathOf(const std::string& path, const std::string& candidate) {
    const std::string stem = path + ".tmp";
    if (candidate.compare(0, stem.size(), stem) != 0) {
        return false;
    }
    if (candidate.size() == stem.size()) {
        return true;
    }
    // "-<digits>-<digits>"
    size_t i = stem.size();
    // For the path "save", "save.tmp-12-3" passes: each round takes one '-' and at least one
    // digit, and the second ends at the name's length. "save.tmp-12-" fails for want of a digit,
    // "save.tmp-12-3x" at the final length check.
    for (int part = 0; part < 2; ++part) {
        if (i >= candidate.size() || candidate[i] != '-') {
            return false;
        }
        const size_t digits = ++i;
        while (i < candidate.size() && candidate[i] >= '0' && candidate[i] <= '9') {
            ++i;
        }
        if (i == digits) {
            return false;
        }
    }
    return i == candidate.size();
}

int AtomicFile::removeStaleTemps(const std::string& path) {
    std::string dir = FilePath::parentOf(path);
    const std::string folder = dir.empty() ? "." : dir;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return 0;
    }
    // readdir gives bare names, so the folder goes back in front: for "a/b.txt" the entry
    // "b.txt.tmp-12-3" becomes "a/b.txt.tmp-12-3", which can be compared with the path.
    const std::string prefix = dir.empty() ? "" : FilePath::asDirectory(dir);
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string candidate = prefix + entry->d_name;
        if (isTempPathOf(path, candidate) && ::unlink(candidate.c_str()) == 0) {
            ++removed;
        }
    }
    ::closedir(listing);
    return removed;
}

AtomicFile::FaultHook AtomicFile::setFaultHook(FaultHook hook) {
    FaultHook old = std::move(faultHook());
    faultHook() = std::move(hook);
    return old;
}

bool AtomicFile::write(const std::string& path, const uint8_t* data, size_t size,
                       std::string* error) {
    const std::string tmp = tempPathFor(path);
    int fd = -1;
    // Runs one step; on a real or injected failure, cleans up unless a crash is simulated.
    auto step = [&](Step s, const std::function<bool()>& action) {
        const Fault fault = injected(s, path);
        if (fault == Fault::CRASH) {
            // A dying process leaves a torn temporary file behind.
            if (s == Step::WRITE) {
                writeAll(fd, data, size / 2);
            }
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
            }
            setError(error, s, "interrupted");
            return false;
        }
        errno = 0;
        if (fault == Fault::FAIL || !action()) {
            // errno has to be read here, before close and unlink below can change it.
            setError(error, s, fault == Fault::FAIL ? "injected fault" : std::strerror(errno));
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
            }
            // By the folder sync the temporary has already been renamed to the path, so nothing is
            // left to delete.
            if (s != Step::SYNC_DIR) {
                ::unlink(tmp.c_str());
            }
            return false;
        }
        return true;
    };

    if (!step(Step::OPEN, [&] {
            // O_TRUNC empties a leftover of the same name, which can exist when the system reuses
            // a process id.
            fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            return fd >= 0;
        })) {
        return false;
    }
    if (!step(Step::WRITE, [&] { return writeAll(fd, data, size); })) {
        return false;
    }
    if (!step(Step::SYNC, [&] { return ::fsync(fd) == 0; })) {
        return false;
    }
    // Closing before the rename: some systems refuse to rename an open file.
    ::close(fd);
    // Keeps a failing rename step from closing the same number again, when it could already belong
    // to another open file.
    fd = -1;
    if (!step(Step::RENAME, [&] { return ::rename(tmp.c_str(), path.c_str()) == 0; })) {
        return false;
    }
    // The new content is in place; a failed folder sync only weakens durability.
    step(Step::SYNC_DIR, [&] {
        std::string dir = FilePath::parentOf(path);
        if (dir.empty()) {
            dir = ".";
        }
        const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0) {
            return false;
        }
        const bool ok = ::fsync(dirFd) == 0;
        ::close(dirFd);
        return ok;
    });
    return true;
}

}  // namespace engine
