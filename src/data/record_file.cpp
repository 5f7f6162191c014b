// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/record_file.h"

#include "data/errors.h"
#include "data/system_calls.h"

#include <QFile>
#include <QFileInfo>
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

// Writes n bytes at `at`, going on after a short write; 0, or the errno of the call that
// stopped it. done counts the bytes that went in. A call that writes nothing is a full disk.
int writeFully(int fd, const std::uint8_t* buf, std::size_t n, off_t at, std::size_t& done) {
    done = 0;
    while (done < n) {
        const ssize_t written = sys::pwrite(fd, buf + done, n - done, at + off_t(done));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return ENOSPC;
        }
        done += std::size_t(written);
    }
    return 0;
}

// What a write that stopped part-way leaves to undo.
struct StoppedWrite {
    int err;
    std::size_t done;
    const std::uint8_t* bytes;
    std::size_t total;
    off_t at;
    off_t oldLength;
    bool regular;
};

// Puts the file back as it was before a failed write and gives the error to report.
IoError failedWrite(int fd, const StoppedWrite& w, const std::vector<std::uint8_t>& before) {
    // A write that stopped for lack of room is a full disk whatever the system called it;
    // any other error keeps its own message.
    const IoError failure = (w.err == ENOSPC || w.err == EDQUOT || w.err == EFBIG)
                                ? IoError(IoError::DiskFull)
                                : IoError::fromErrno(w.err);
    if (w.done == 0) {
        return failure;
    }
    // Part of the block went in: the old bytes go back over it and what was added is cut.
    std::size_t written = 0;
    int restoreErr = writeFully(fd, before.data(), std::min(w.done, before.size()), w.at, written);
    if (restoreErr == 0 && w.regular && w.at + off_t(w.done) > w.oldLength &&
        sys::ftruncate(fd, w.oldLength) != 0) {
        restoreErr = errno;
    }
    if (restoreErr == 0) {
        return failure;
    }
    // The old bytes cannot go back: a block that is new whole is still better than records
    // made of two. Either way the user learns what really went wrong.
    writeFully(fd, w.bytes, w.total, w.at, written);
    return IoError::fromErrno(restoreErr);
}

} // namespace

QString dataFilePath(const QString& dataDir, const QString& fileName) {
    if (dataDir.endsWith(QLatin1Char('/'))) {
        return dataDir + fileName;
    }
    return dataDir + QLatin1Char('/') + fileName;
}

QStringList programFileNames() {
    return {QString::fromLatin1(LessonsFileName),      QString::fromLatin1(StudentsFileName),
            QString::fromLatin1(LevelsFileName),       QString::fromLatin1(ResultsFileName),
            QString::fromLatin1(StudentsCopyFileName), QString::fromLatin1(ResultsCopyFileName),
            QString::fromLatin1(RankingFileName),      QString::fromLatin1(HelpDataFileName),
            QString::fromLatin1(LockFileName),         QString::fromLatin1(LessonsBackupFileName),
            QString::fromLatin1(KeyStatsFileName)};
}

bool isProgramFile(const QString& path, const QString& dataDir) {
    const QString dir = QFileInfo(dataDir).canonicalFilePath();
    if (dir.isEmpty()) {
        return false;
    }
    const auto isOurs = [&](const QFileInfo& file) {
        // Beside the data files, every "dacilo2.*" name is the folder's own: the lock, its
        // holder and take-over files, the teacher's password and the clock probes.
        return QFileInfo(file.absolutePath()).canonicalFilePath() == dir &&
               (programFileNames().contains(file.fileName(), Qt::CaseInsensitive) ||
                file.fileName().startsWith(QStringLiteral("dacilo2."), Qt::CaseInsensitive));
    };
    const QFileInfo named(path);
    if (isOurs(named)) {
        return true;
    }
    // A link elsewhere that leads to one of them.
    const QString target = named.canonicalFilePath();
    return !target.isEmpty() && isOurs(QFileInfo(target));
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
        fd = sys::open(name.constData(), flags | O_CLOEXEC, 0666);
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

void RawRecordFile::openForReading() {
    openWith(O_RDONLY);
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

    // Keep what the write may overlay, so that a failed write can put it back; what
    // cannot be kept is not overwritten.
    std::vector<std::uint8_t> before;
    if (at < oldLength) {
        before.resize(std::size_t(std::min<off_t>(oldLength - at, off_t(total))));
        readFully(fd_, before.data(), before.size(), at);
    }

    std::size_t done = 0;
    const int err = writeFully(fd_, records, total, at, done);
    if (err != 0) {
        throw failedWrite(fd_, {err, done, records, total, at, oldLength, S_ISREG(st.st_mode)},
                          before);
    }
    position_ += int(n);
}

std::vector<std::uint8_t> RawRecordFile::readAllBytes() {
    const std::size_t total = std::size_t(count()) * size_;
    std::vector<std::uint8_t> bytes(total);
    readFully(fd_, bytes.data(), total, 0);
    return bytes;
}

void RawRecordFile::truncate(std::size_t records) {
    requireOpen();
    if (sys::ftruncate(fd_, off_t(records * size_)) != 0) {
        throw IoError::fromErrno(errno);
    }
}

void RawRecordFile::sync() {
    requireOpen();
    if (sys::fsync(fd_) != 0) {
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
