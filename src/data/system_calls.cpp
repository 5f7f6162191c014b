// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/system_calls.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace dacilo::sys {

namespace {

// Puts an optional hook in front of the system's file calls, so that a call can be made to fail or
// a write cut short. A refused call sets errno and returns -1 without reaching the system. The
// hook pointer is one plain global for the whole process: it is not owned here and no lock guards
// it.
FaultHook* activeHook = nullptr;

// True when the hook makes the call fail; errno then holds its error.
bool refused(Call call, int fd, const char* path, std::size_t* size) {
    if (activeHook == nullptr) {
        return false;
    }
    const int err = activeHook->before(call, fd, path, size);
    if (err != 0) {
        errno = err;
        return true;
    }
    return false;
}

} // namespace

FaultHook* setFaultHook(FaultHook* hook) {
    FaultHook* previous = activeHook;
    activeHook = hook;
    return previous;
}

// beforeOpen() comes first, and its refusal ends the call before before() is asked. opened()
// follows a successful open, so it gets a real descriptor.
int open(const char* path, int flags, mode_t mode) {
    if (activeHook != nullptr) {
        if (const int err = activeHook->beforeOpen(path, flags); err != 0) {
            errno = err;
            return -1;
        }
    }
    if (refused(Call::Open, -1, path, nullptr)) {
        return -1;
    }
    const int fd = ::open(path, flags, mode);
    if (fd >= 0 && activeHook != nullptr) {
        activeHook->opened(fd, path);
    }
    return fd;
}

ssize_t pwrite(int fd, const void* buf, std::size_t n, off_t at) {
    // n goes by address: if the hook lowers it, the smaller count is what ::pwrite gets.
    if (refused(Call::Write, fd, nullptr, &n)) {
        return -1;
    }
    return ::pwrite(fd, buf, n, at);
}

ssize_t write(int fd, const void* buf, std::size_t n) {
    if (refused(Call::Write, fd, nullptr, &n)) {
        return -1;
    }
    return ::write(fd, buf, n);
}

int fsync(int fd) {
    if (refused(Call::Fsync, fd, nullptr, nullptr)) {
        return -1;
    }
    return ::fsync(fd);
}

int rename(const char* from, const char* to) {
    if (refused(Call::Rename, -1, from, nullptr)) {
        return -1;
    }
    return ::rename(from, to);
}

int ftruncate(int fd, off_t length) {
    if (refused(Call::Truncate, fd, nullptr, nullptr)) {
        return -1;
    }
    return ::ftruncate(fd, length);
}

} // namespace dacilo::sys
