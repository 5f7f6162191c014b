// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/export_file.h"

#include "data/errors.h"
#include "data/file_replacement.h"
#include "data/record_file.h"
#include "data/system_calls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dacilo {
namespace {

// What a failed write became: a full disk whatever the system called it, else its error.
IoError writeError(int err) {
    if (err == ENOSPC || err == EDQUOT || err == EFBIG) {
        return IoError(IoError::DiskFull);
    }
    return IoError::fromErrno(err);
}

// Writes every byte to a descriptor that cannot seek (a pipe, a terminal), going on after
// a short write.
void writeStream(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            sys::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw writeError(errno);
        }
        if (n == 0) {
            throw IoError(IoError::DiskFull);
        }
        done += n;
    }
}

// A pipe or a device that takes what is written to it: opened as it is, never created,
// cut or replaced.
void writeIntoDevice(const QString& path, const QByteArray& bytes) {
    int fd;
    do {
        fd = sys::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        throw IoError::fromErrno(errno);
    }
    try {
        writeStream(fd, bytes);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0 && errno != EINTR) {
        throw writeError(errno);
    }
}

} // namespace

QString programFileTargetMessage(const QString& file) {
    return QStringLiteral("%1 é um arquivo do próprio Dacilo nesta pasta de dados (dados, cópia, "
                          "backup, ajuda ou trava) e não pode ser substituído; escolha outro nome")
        .arg(file);
}

void writeExport(const QString& dataDir, const QString& file, const QByteArray& bytes,
                 int standardOutput) {
    if (file == QLatin1String(StandardOutputName)) {
        writeStream(standardOutput, bytes);
        return;
    }
    if (isProgramFile(file, dataDir)) {
        throw DaciloError(programFileTargetMessage(file));
    }
    // A link is followed to the file it leads to, which is the one written.
    const QString target = linkTarget(file);
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) == 0) {
        if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
            writeIntoDevice(target, bytes);
            return;
        }
        if (S_ISDIR(st.st_mode)) {
            throw DaciloError(QStringLiteral("%1 é uma pasta; dê o nome de um arquivo").arg(file));
        }
        if (!S_ISREG(st.st_mode)) {
            throw DaciloError(
                QStringLiteral("%1 não é um arquivo comum e não pode receber a exportação")
                    .arg(file));
        }
        // A file its owner protected from writing is not replaced behind his back.
        if (::access(QFile::encodeName(target).constData(), W_OK) != 0) {
            throw IoError(IoError::AccessDenied);
        }
    } else if (errno != ENOENT) {
        throw IoError::fromErrno(errno);
    } else if (!QFileInfo(target).absoluteDir().exists()) {
        throw IoError(IoError::FileNotFound);
    }
    // The new file beside the old one has a name of its own that no file has yet.
    QString newPath;
    for (int n = 0; newPath.isEmpty() || QFileInfo::exists(newPath); ++n) {
        newPath = target + QStringLiteral(".novo%1").arg(n);
    }
    replaceFile(target, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                std::size_t(bytes.size()), newPath);
}

} // namespace dacilo
