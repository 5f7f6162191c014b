// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/data_lock.h"

#include "data/errors.h"
#include "data/record_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace dacilo {

namespace {

// One program holds one lock at a time: the commands that write do not nest, but the
// operations inside a command may each ask for it again. fcntl locks belong to the
// process and go with the first close of the file, so the file stays open until the
// outermost holder lets go.
struct HeldLock {
    int fd = -1;
    int depth = 0;
};
HeldLock held;

bool tryLock(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return ::fcntl(fd, F_SETLK, &lock) == 0;
}

} // namespace

QString dataLockBusyMessage() {
    return QStringLiteral(
        "Outro Dacilo está gravando nesta pasta de dados. Aguarde um momento e tente de novo");
}

QString DataFolderLock::folderOf(const QString& filePath) {
    return QFileInfo(filePath).absolutePath();
}

DataFolderLock::DataFolderLock(const QString& dataDir, int waitMs) {
    if (held.depth > 0) {
        ++held.depth;
        held_ = true;
        return;
    }
    const QByteArray name =
        QFile::encodeName(dataFilePath(dataDir, QString::fromLatin1(LockFileName)));
    int fd;
    do {
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        // Every user of a shared folder must be able to take the lock, whatever the
        // creator's umask.
        [[maybe_unused]] int shared = ::fchmod(fd, 0666);
    } else if (errno == EEXIST) {
        do {
            fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
    }
    if (fd < 0) {
        // A read-only folder, or one that is missing: the command goes on and meets the
        // folder's own error, if any, at its first file.
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!tryLock(fd)) {
        const int err = errno;
        const bool busy = err == EACCES || err == EAGAIN || err == EINTR;
        if (!busy) {
            // A file system without locks: go on as before.
            ::close(fd);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            throw DaciloError(dataLockBusyMessage());
        }
        // The holder of a lock lets go within milliseconds; look again soon.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    held.fd = fd;
    held.depth = 1;
    held_ = true;
}

DataFolderLock::~DataFolderLock() {
    if (!held_) {
        return;
    }
    if (--held.depth == 0) {
        // Closing the file drops the lock.
        ::close(held.fd);
        held.fd = -1;
    }
}

} // namespace dacilo
