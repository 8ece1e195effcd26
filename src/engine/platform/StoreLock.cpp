#include "engine/platform/StoreLock.h"

#ifndef __EMSCRIPTEN__
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#endif

namespace engine {

StoreLockResult lockStoreFile(int fd, std::string* why) {
#ifdef __EMSCRIPTEN__
    (void)fd;
    (void)why;
    return StoreLockResult::Locked;
#else
    // flock, not fcntl: SQLite's own byte-range locks on the same file are fcntl locks of this
    // process, which ours must not merge with or release.
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return StoreLockResult::Locked;
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) return StoreLockResult::InUse;
        if (why) *why = std::strerror(errno);
        return StoreLockResult::Failed;
    }
#endif
}

}  // namespace engine
