#pragma once

#include <string>

namespace engine {

// An advisory lock on a file, held from a successful tryLock until unlock or destruction,
// and dropped by the system when the process dies. Locks taken through two FileLock
// objects exclude each other even within one process. Owned by value by its user.
class FileLock {
public:
    enum class Result { LOCKED, HELD_ELSEWHERE, FAILED };

    FileLock() = default;
    ~FileLock() { unlock(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the lock file when needed and takes the lock without waiting. On FAILED,
    // `error` (when given) says why.
    Result tryLock(const std::string& path, std::string* error = nullptr);
    void unlock();
    bool isLocked() const { return mFd >= 0; }

private:
    int mFd = -1;
};

}  // namespace engine
