/*
 * Reads and writes files of fixed-size records in whole blocks through a POSIX descriptor, and
 * replaces a file as a whole by way of a renamed copy. A RecordBlockFile opens in its constructor
 * and holds the descriptor until close() or the destructor; failures throw IoError. Reads and
 * writes name their byte position, so the descriptor's own offset plays no part. replaceRecordFile
 * depends on its order of calls: create, copy the mode, append, sync, close, rename.
 */
#include "data/record_block.h"

#include "data/errors.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dacilo {

namespace {
constexpr int FileNotOpen = 103;

int openPath(const QString& path, int flags) {
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) {
        throw IoError(IoError::InvalidFilename);
    }
    // EINTR only means that a signal came first, so the open is tried again; other errors throw.
    // Mode 0666 matters only when O_CREAT makes the file, and the umask narrows it.
    int fd;
    do {
        fd = ::open(name.constData(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        throw IoError::fromErrno(errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw IoError(IoError::AccessDenied);
    }
    return fd;
}

// Makes a rename in dir survive a crash; the rename has happened either way, so a
// directory that cannot be flushed is not reported.
void syncDirectory(const QString& dir) {
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        [[maybe_unused]] int synced = ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

RecordBlockFile::RecordBlockFile(QString path, std::size_t recordSize, Mode mode)
    : path_(std::move(path)), size_(recordSize) {
    fd_ = openPath(path_, mode == Create ? O_RDWR | O_CREAT | O_TRUNC : O_RDWR);
}

RecordBlockFile::~RecordBlockFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void RecordBlockFile::requireOpen() const {
    if (fd_ < 0) {
        throw IoError(FileNotOpen);
    }
}

int RecordBlockFile::count() const {
    requireOpen();
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        throw IoError::fromErrno(errno);
    }
    return static_cast<int>(st.st_size / static_cast<off_t>(size_));
}

std::vector<std::uint8_t> RecordBlockFile::readAll() const {
    const std::size_t total = std::size_t(count()) * size_;
    std::vector<std::uint8_t> bytes(total);
    std::size_t done = 0;
    while (done < total) {
        const ssize_t n = ::pread(fd_, bytes.data() + done, total - done, off_t(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw IoError::fromErrno(errno);
        }
        // The file became shorter after count() measured it; without this throw the loop would
        // never end.
        if (n == 0) {
            throw IoError(IoError::ReadBeyondEnd);
        }
        done += std::size_t(n);
    }
    return bytes;
}

void RecordBlockFile::append(const std::uint8_t* records, std::size_t recordCount) {
    requireOpen();
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        throw IoError::fromErrno(errno);
    }
    const off_t oldLength = st.st_size;
    // Appending starts after the last whole record, as a write at position count does.
    const off_t at = (oldLength / off_t(size_)) * off_t(size_);
    const std::size_t total = recordCount * size_;

    std::size_t done = 0;
    int err = 0;
    while (done < total) {
        const ssize_t n = ::pwrite(fd_, records + done, total - done, at + off_t(done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            err = errno;
            break;
        }
        // Nothing written and no error could repeat forever, so it counts as a full disk.
        if (n == 0) {
            err = ENOSPC;
            break;
        }
        done += std::size_t(n);
    }
    if (err != 0) {
        // The records that went in whole stay; a part of a record does not.
        if (S_ISREG(st.st_mode)) {
            // With 80-byte records and an old length of 170, writing starts at 160; a stop after
            // 100 bytes keeps 160 + 80 = 240. The max keeps the cut from going below the old
            // length.
            const off_t kept = at + off_t(done / size_) * off_t(size_);
            [[maybe_unused]] int cut = ::ftruncate(fd_, std::max(kept, oldLength));
        }
        // Once some bytes have gone in, any error is reported as a full disk; with none in, only
        // the errors about room are, and the rest keep their errno.
        if (done > 0 || err == ENOSPC || err == EDQUOT || err == EFBIG) {
            throw IoError(IoError::DiskFull);
        }
        throw IoError::fromErrno(err);
    }
}

void RecordBlockFile::sync() {
    requireOpen();
    if (::fsync(fd_) != 0) {
        throw IoError::fromErrno(errno);
    }
}

void RecordBlockFile::copyModeFrom(const QString& otherPath) {
    requireOpen();
    struct stat own {};
    struct stat other {};
    // Only a regular file of our own takes the mode, never a device it may lead to.
    if (::fstat(fd_, &own) != 0 || !S_ISREG(own.st_mode)) {
        return;
    }
    if (::stat(QFile::encodeName(otherPath).constData(), &other) != 0) {
        return;
    }
    [[maybe_unused]] int changed = ::fchmod(fd_, other.st_mode & 07777);
}

void RecordBlockFile::close() {
    if (fd_ < 0) {
        return;
    }
    // The descriptor is forgotten before the close, so that after a failing close the destructor
    // does not close the same number again, which may by then belong to another file.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        throw IoError::fromErrno(errno);
    }
}

QString replacementPath(const QString& livePath) {
    return livePath + QStringLiteral(".new");
}

void replaceRecordFile(const QString& livePath, std::size_t recordSize,
                       const std::vector<std::uint8_t>& records) {
    const QString newPath = replacementPath(livePath);
    const QByteArray newName = QFile::encodeName(newPath);
    // Stays false until the new file is open, so a failed open unlinks nothing.
    bool made = false;
    try {
        RecordBlockFile replacement(newPath, recordSize, RecordBlockFile::Create);
        made = true;
        replacement.copyModeFrom(livePath);
        replacement.append(records.data(), records.size() / recordSize);
        // The content must reach the disk before the rename, or a crash could leave the live name
        // on a file without its data. Closing first lets a late error stop the replacement too.
        replacement.sync();
        replacement.close();
        if (::rename(newName.constData(), QFile::encodeName(livePath).constData()) != 0) {
            throw IoError::fromErrno(errno);
        }
    } catch (...) {
        if (made) {
            ::unlink(newName.constData());
        }
        throw;
    }
    syncDirectory(QFileInfo(livePath).absolutePath());
}

} // namespace dacilo
