// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <fcntl.h>
#include <sys/types.h>

namespace dacilo::sys {

// The calls through which the data files are changed. They are the system's own calls,
// except that a test may put a stand-in for a failing disk in front of them.
enum class Call { Open, Write, Fsync, Rename, Truncate };

class FaultHook {
public:
    virtual ~FaultHook() = default;
    // Asked before each call: 0 lets it run, an errno value makes it fail with that error.
    // For a write, *size may be lowered to make it a short one. fd is -1 for open and
    // rename, path is null for the calls on a descriptor.
    virtual int before(Call call, int fd, const char* path, std::size_t* size) = 0;
    // Told of each file that open gave out, so that later calls can be told apart by file.
    virtual void opened(int /*fd*/, const char* /*path*/) {}
    // Asked before each open with its flags, ahead of before(): 0 lets it go on, an errno
    // value makes it fail (a read-only disk refuses only the opens that would write).
    virtual int beforeOpen(const char* /*path*/, int /*flags*/) { return 0; }
};

// Installs hook (nullptr: none) and gives back the one it replaces.
FaultHook* setFaultHook(FaultHook* hook);

int open(const char* path, int flags, mode_t mode = 0666);
ssize_t pwrite(int fd, const void* buf, std::size_t n, off_t at);
// A write at the current position, for a pipe, a terminal or standard output.
ssize_t write(int fd, const void* buf, std::size_t n);
int fsync(int fd);
int rename(const char* from, const char* to);
int ftruncate(int fd, off_t length);

} // namespace dacilo::sys
