#include "data/record_file.h"

#include "data/errors.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dacilo {

namespace {
constexpr int FileNotOpen = 103;

// Reads n bytes at `at`; fewer bytes than that in the file is a read beyond its end.
void readFully(int fd, std::uint8_t* buf, std::size_t n, off_t at) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, buf + done, n - done, at + off_t(done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw IoError::fromErrno(errno);
        }
        if (got == 0) {
            throw IoError(IoError::ReadBeyondEnd);
        }
        done += std::size_t(got);
    }
}

} // namespace

QString dataFilePath(const QString& dataDir, const QString& fileName) {
    if (dataDir.endsWith(QLatin1Char('/'))) {
        return dataDir + fileName;
    }
    return dataDir + QLatin1Char('/') + fileName;
}

RawRecordFile::RawRecordFile(QString path, std::size_t recordSize)
    : path_(std::move(path)), size_(recordSize) {}

RawRecordFile::~RawRecordFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void RawRecordFile::openWith(int flags) {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    const QByteArray name = QFile::encodeName(path_);
    if (name.isEmpty()) {
        throw IoError(IoError::InvalidFilename);
    }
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
    fd_ = fd;
    position_ = 0;
}

void RawRecordFile::open() {
    openWith(O_RDWR);
}

void RawRecordFile::create() {
    openWith(O_RDWR | O_CREAT | O_TRUNC);
}

void RawRecordFile::requireOpen() const {
    if (fd_ < 0) {
        throw IoError(FileNotOpen);
    }
}

int RawRecordFile::count() const {
    requireOpen();
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        throw IoError::fromErrno(errno);
    }
    return static_cast<int>(st.st_size / static_cast<off_t>(size_));
}

void RawRecordFile::seek(int recordNumber) {
    requireOpen();
    if (recordNumber < 0) {
        throw IoError(IoError::ReadBeyondEnd);
    }
    position_ = recordNumber;
}

void RawRecordFile::readBytes(std::uint8_t* buf) {
    requireOpen();
    const off_t at = off_t(position_) * off_t(size_);
    readFully(fd_, buf, size_, at);
    ++position_;
}

void RawRecordFile::writeBlock(const std::uint8_t* records, std::size_t n) {
    requireOpen();
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        throw IoError::fromErrno(errno);
    }
    const off_t oldLength = st.st_size;
    const off_t at = off_t(position_) * off_t(size_);
    const std::size_t total = n * size_;

    // Keep what the write may overlay, so that a failed write can put it back.
    std::vector<std::uint8_t> before;
    if (at < oldLength) {
        before.resize(std::size_t(std::min<off_t>(oldLength - at, off_t(total))));
        if (::pread(fd_, before.data(), before.size(), at) != ssize_t(before.size())) {
            before.clear();
        }
    }

    std::size_t done = 0;
    int err = 0;
    while (done < total) {
        const ssize_t written = ::pwrite(fd_, records + done, total - done, at + off_t(done));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            err = errno;
            break;
        }
        if (written == 0) {
            err = ENOSPC;
            break;
        }
        done += std::size_t(written);
    }
    if (err != 0) {
        if (done > 0 && !before.empty()) {
            [[maybe_unused]] ssize_t restored = ::pwrite(fd_, before.data(), before.size(), at);
        }
        if (S_ISREG(st.st_mode)) {
            [[maybe_unused]] int cut = ::ftruncate(fd_, oldLength);
        }
        // A write that stopped short is a full disk whatever the system called it.
        if (done > 0 || err == ENOSPC || err == EDQUOT || err == EFBIG) {
            throw IoError(IoError::DiskFull);
        }
        throw IoError::fromErrno(err);
    }
    position_ += int(n);
}

std::vector<std::uint8_t> RawRecordFile::readAllBytes() {
    const std::size_t total = std::size_t(count()) * size_;
    std::vector<std::uint8_t> bytes(total);
    readFully(fd_, bytes.data(), total, 0);
    return bytes;
}

void RawRecordFile::sync() {
    requireOpen();
    if (::fsync(fd_) != 0) {
        throw IoError::fromErrno(errno);
    }
}

void RawRecordFile::copyModeFrom(const QString& otherPath) {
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

void RawRecordFile::close() {
    if (fd_ < 0) {
        return;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        throw IoError::fromErrno(errno);
    }
}

} // namespace dacilo
