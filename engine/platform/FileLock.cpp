/*
 * Ties the lock to an open descriptor: tryLock stores it in mFd only on success, and unlock closes
 * it.
 */
#include "engine/platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FileLock::Result FileLock::tryLock(const std::string& path, std::string* error) {
    // Lets go of an earlier lock first, so after a failed call this object holds nothing.
    unlock();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) {
            *error = std::strerror(errno);
        }
        return Result::FAILED;
    }
    int rc = 0;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Saved because close may overwrite errno, which decides between HELD_ELSEWHERE and
        // FAILED.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            return Result::HELD_ELSEWHERE;
        }
        if (error) {
            *error = std::strerror(why);
        }
        return Result::FAILED;
    }
    mFd = fd;
    return Result::LOCKED;
}

void FileLock::unlock() {
    if (mFd >= 0) {
        ::close(mFd);  // closing the only descriptor drops the lock
        mFd = -1;
    }
}

}  // namespace engine
