#include "data/file_replacement.h"

#include "data/errors.h"
#include "data/opened_file.h"
#include "data/record_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace dacilo {

namespace {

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

QString replacementPath(const QString& livePath) {
    return livePath + QStringLiteral(".new");
}

void replaceRecordFile(const QString& livePath, std::size_t recordSize,
                       const std::vector<std::uint8_t>& records) {
    replaceFile(livePath, records.data(), records.size() / recordSize * recordSize);
}

void replaceFile(const QString& livePath, const std::uint8_t* bytes, std::size_t size,
                 const QString& newPathOrEmpty) {
    const QString newPath = newPathOrEmpty.isEmpty() ? replacementPath(livePath) : newPathOrEmpty;
    const QByteArray newName = QFile::encodeName(newPath);
    RawRecordFile replacement(newPath, 1);
    bool made = false;
    try {
        OpenedFile opened(replacement, OpenedFile::Create);
        made = true;
        replacement.copyModeFrom(livePath);
        replacement.writeBlock(bytes, size);
        replacement.sync();
        opened.close();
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
