// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/data_lock.h"

#include "data/errors.h"
#include "data/record_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace dacilo {

namespace {

using Clock = std::chrono::steady_clock;

constexpr long FuseMagic = 0x65735546;
constexpr long NfsMagic = 0x6969;
constexpr long CifsMagic = long(0xFF534D42);
constexpr long Smb2Magic = long(0xFE534D42);

const LockKind* forcedKind = nullptr;
DataFolderLock::LockCall lockCall = nullptr;

int openRetrying(const QByteArray& name, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(name.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const QByteArray& bytes) {
    return ::pwrite(fd, bytes.constData(), std::size_t(bytes.size()), 0) == bytes.size();
}

[[noreturn]] void refuse(const QString& reason) {
    throw DaciloError(QStringLiteral("Nada foi gravado: ") + reason);
}

QString lockFileReason(const QString& what) {
    return QStringLiteral("%1, a trava da pasta de dados, %2")
        .arg(QString::fromLatin1(LockFileName), what);
}

QString systemText(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

// One program holds one lock at a time: the commands that write do not nest, but the
// operations inside a command may each ask for it again. fcntl locks belong to the
// process and go with the first close of the file, so the file stays open until the
// outermost holder lets go.
struct HeldLock {
    int fd = -1;
    int depth = 0;
    // The holder file, when the folder's share needs one, and its heartbeat.
    int holderFd = -1;
    QByteArray holderPath;
    QByteArray holderText;
    std::thread heartbeat;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
};
HeldLock held;

void startHeartbeat() {
    held.stop = false;
    held.heartbeat = std::thread([] {
        std::unique_lock<std::mutex> guard(held.mutex);
        while (!held.wake.wait_for(guard, std::chrono::milliseconds(HolderHeartbeatMs),
                                   [] { return held.stop; })) {
            // Writing the file again makes the file server stamp it with its own clock.
            if (writeAll(held.holderFd, held.holderText)) {
                ::fsync(held.holderFd);
            }
        }
    });
}

void stopHeartbeat() {
    {
        const std::lock_guard<std::mutex> guard(held.mutex);
        held.stop = true;
    }
    held.wake.notify_all();
    held.heartbeat.join();
}

// What a holder file says and when the file server last saw it written.
struct HolderSeen {
    QByteArray text;
    timespec written{};
};

// Opens the file afresh (which makes NFS ask the server for its attributes).
std::optional<HolderSeen> readHolderFile(const QByteArray& path, const char* name) {
    const int fd = openRetrying(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT) {
            return std::nullopt;
        }
        refuse(QStringLiteral("não foi possível ler %1 (%2)")
                   .arg(QString::fromLatin1(name), systemText(err)));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Removed between the open and the look (FUSE file systems answer by name).
        const int err = errno;
        ::close(fd);
        if (err == ENOENT || err == ESTALE) {
            return std::nullopt;
        }
        refuse(QStringLiteral("não foi possível ler %1 (%2)")
                   .arg(QString::fromLatin1(name), systemText(err)));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        refuse(QStringLiteral("%1, que diz quem grava na pasta de dados, não é um arquivo comum")
                   .arg(QString::fromLatin1(name)));
    }
    HolderSeen seen;
    seen.written = st.st_mtim;
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        seen.text = QByteArray(buffer, int(n));
    }
    ::close(fd);
    return seen;
}

// The file server's clock now: the modification time of a file just written there.
std::optional<timespec> serverNow(const QString& dataDir) {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const QByteArray probe = QFile::encodeName(dataFilePath(
        dataDir,
        QStringLiteral("dacilo2.relogio.%1.%2").arg(QString::fromLocal8Bit(host)).arg(::getpid())));
    const int fd = openRetrying(probe, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    const bool ok = ::write(fd, "x", 1) == 1 && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
    ::close(fd);
    ::unlink(probe.constData());
    if (!ok) {
        return std::nullopt;
    }
    return st.st_mtim;
}

double millisecondsBetween(const timespec& earlier, const timespec& later) {
    return double(later.tv_sec - earlier.tv_sec) * 1000.0 +
           double(later.tv_nsec - earlier.tv_nsec) / 1e6;
}

// Removes the holder file of a program whose heartbeat stopped; true when the caller
// should try to make its own at once.
bool takeOverIfDead(const QString& dataDir, const QByteArray& holderPath) {
    const auto seen = readHolderFile(holderPath, HolderFileName);
    if (!seen) {
        return true;
    }
    const auto now = serverNow(dataDir);
    if (!now || millisecondsBetween(seen->written, *now) < StaleHolderMs) {
        return false;
    }
    // Two programs may find the same dead holder: one at a time takes over, and only the
    // file it found dead, never one that a third program made meanwhile.
    const QByteArray takeoverPath =
        QFile::encodeName(dataFilePath(dataDir, QString::fromLatin1(TakeoverFileName)));
    const int fd = openRetrying(takeoverPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd < 0) {
        const int err = errno;
        if (err != EEXIST) {
            refuse(QStringLiteral("não foi possível criar %1 (%2)")
                       .arg(QString::fromLatin1(TakeoverFileName), systemText(err)));
        }
        // A program that died while taking over leaves its file: it is as dead as a
        // holder after the same time.
        const auto other = readHolderFile(takeoverPath, TakeoverFileName);
        if (other && millisecondsBetween(other->written, *now) >= StaleHolderMs) {
            ::unlink(takeoverPath.constData());
        }
        return false;
    }
    [[maybe_unused]] const int shared = ::fchmod(fd, 0666);
    ::close(fd);
    const auto again = readHolderFile(holderPath, HolderFileName);
    if (again && again->text == seen->text && again->written.tv_sec == seen->written.tv_sec &&
        again->written.tv_nsec == seen->written.tv_nsec) {
        ::unlink(holderPath.constData());
    }
    ::unlink(takeoverPath.constData());
    return true;
}

// Makes the holder file, waiting for a living holder until the deadline.
void takeHolderFile(const QString& dataDir, Clock::time_point deadline) {
    const QByteArray path =
        QFile::encodeName(dataFilePath(dataDir, QString::fromLatin1(HolderFileName)));
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const QByteArray text =
        "maquina=" + QByteArray(host) + "\nprocesso=" + QByteArray::number(::getpid()) +
        "\nmarca=" + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + "\n";
    auto nextLook = Clock::now();
    int pause = 1;
    for (;;) {
        const int fd = openRetrying(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            [[maybe_unused]] const int shared = ::fchmod(fd, 0666);
            if (!writeAll(fd, text) || ::fsync(fd) != 0) {
                const int err = errno;
                ::close(fd);
                ::unlink(path.constData());
                refuse(QStringLiteral("não foi possível gravar %1 (%2)")
                           .arg(QString::fromLatin1(HolderFileName), systemText(err)));
            }
            held.holderFd = fd;
            held.holderPath = path;
            held.holderText = text;
            startHeartbeat();
            return;
        }
        const int err = errno;
        if (err != EEXIST) {
            refuse(QStringLiteral("não foi possível criar %1 (%2)")
                       .arg(QString::fromLatin1(HolderFileName), systemText(err)));
        }
        const auto now = Clock::now();
        if (now >= nextLook) {
            // Whether the holder still lives is asked of the file server once a heartbeat.
            nextLook = now + std::chrono::milliseconds(HolderHeartbeatMs);
            if (takeOverIfDead(dataDir, path)) {
                continue;
            }
        }
        if (Clock::now() >= deadline) {
            throw DaciloError(dataLockBusyMessage());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        pause = std::min(pause * 2, 20);
    }
}

void letGoOfHolderFile() {
    stopHeartbeat();
    ::close(held.holderFd);
    held.holderFd = -1;
    // Only our own: a file that another program took over after we stalled stays.
    try {
        const auto seen = readHolderFile(held.holderPath, HolderFileName);
        if (seen && seen->text == held.holderText) {
            ::unlink(held.holderPath.constData());
        }
    } catch (const DaciloError&) {
        // Somebody put something else in its place: it is not ours to remove.
    }
}

bool tryLock(int fd) {
    if (lockCall) {
        return lockCall(fd) == 0;
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return ::fcntl(fd, F_SETLK, &lock) == 0;
}

// Opens the lock file for the fcntl lock, or refuses a lock file that would not exclude
// anybody; -1 when the folder itself cannot be written.
int openLockFile(const QString& dataDir) {
    const QByteArray name =
        QFile::encodeName(dataFilePath(dataDir, QString::fromLatin1(LockFileName)));
    int fd = openRetrying(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd >= 0) {
        // Every user of a shared folder must be able to take the lock, whatever the
        // creator's umask.
        [[maybe_unused]] const int shared = ::fchmod(fd, 0666);
        return fd;
    }
    if (errno == EEXIST) {
        fd = openRetrying(name, O_RDWR | O_NOFOLLOW | O_NONBLOCK);
    }
    const int err = errno;
    struct stat st {};
    if (fd < 0 && ::lstat(name.constData(), &st) != 0) {
        // No lock file and none can be made: a read-only or missing folder. The command
        // meets the folder's own error at its first file, unless the folder's files can
        // be written all the same.
        const QByteArray students =
            QFile::encodeName(dataFilePath(dataDir, QString::fromLatin1(StudentsFileName)));
        if ((err == EACCES || err == EPERM) && ::access(students.constData(), W_OK) == 0) {
            refuse(QStringLiteral("a pasta de dados não permite criar %1, a sua trava")
                       .arg(QString::fromLatin1(LockFileName)));
        }
        return -1;
    }
    if (fd >= 0 && ::fstat(fd, &st) != 0) {
        ::close(fd);
        refuse(lockFileReason(QStringLiteral("não pode ser lido (%1)").arg(systemText(errno))));
    }
    if (S_ISDIR(st.st_mode)) {
        refuse(lockFileReason(QStringLiteral("é uma pasta e não um arquivo")));
    }
    if (S_ISLNK(st.st_mode) || !S_ISREG(st.st_mode)) {
        if (fd >= 0) {
            ::close(fd);
        }
        refuse(lockFileReason(QStringLiteral("não é um arquivo comum")));
    }
    const bool othersOwn = st.st_uid != ::geteuid();
    // A file its owner alone may write excludes nobody else: every user of the folder
    // must be able to open it for writing.
    if (othersOwn && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        refuse(lockFileReason(QStringLiteral("pertence a outro usuário e só ele pode gravá-lo")));
    }
    if (fd < 0 && othersOwn) {
        refuse(lockFileReason(
            QStringLiteral("pertence a outro usuário e esta conta não pode gravá-lo")));
    }
    if (fd < 0 || (st.st_mode & S_IWUSR) == 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        refuse(lockFileReason(QStringLiteral("é somente para leitura")));
    }
    return fd;
}

bool hasOption(const QStringList& options, QLatin1StringView name) {
    return options.contains(name);
}

// The folder's line of /proc/self/mountinfo: its file system type and every option.
bool mountOf(const QString& dataDir, QString* type, QStringList* options) {
    struct stat st {};
    const QString canonical = QFileInfo(dataDir).canonicalFilePath();
    if (canonical.isEmpty() || ::stat(QFile::encodeName(canonical).constData(), &st) != 0) {
        return false;
    }
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QString device = QStringLiteral("%1:%2").arg(major(st.st_dev)).arg(minor(st.st_dev));
    qsizetype longest = -1;
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QStringList fields = QString::fromLocal8Bit(line).split(QLatin1Char(' '));
        const qsizetype dash = fields.indexOf(QStringLiteral("-"));
        if (fields.size() < 6 || dash < 6 || fields.size() < dash + 4 || fields[2] != device) {
            continue;
        }
        QString point = fields[4];
        point.replace(QStringLiteral("\\040"), QStringLiteral(" "));
        const bool inside = point == QStringLiteral("/") || canonical == point ||
                            canonical.startsWith(point + QLatin1Char('/'));
        if (inside && point.size() > longest) {
            longest = point.size();
            *type = fields[dash + 1];
            *options = fields[5].split(QLatin1Char(',')) + fields[dash + 3].split(QLatin1Char(','));
        }
    }
    return longest >= 0;
}

} // namespace

QString dataLockBusyMessage() {
    return QStringLiteral(
        "Outro Dacilo está gravando nesta pasta de dados. Aguarde um momento e tente de novo");
}

LockKind lockKindForMount(const QString& type, const QStringList& options, long magic,
                          QString* why) {
    const auto say = [&](const QString& text) {
        if (why) {
            *why = text;
        }
    };
    if (magic == FuseMagic || type.startsWith(QStringLiteral("fuse"))) {
        say(QStringLiteral("FUSE (%1)").arg(type));
        return LockKind::HolderFile;
    }
    if (magic == NfsMagic || type.startsWith(QStringLiteral("nfs"))) {
        for (const QLatin1StringView option :
             {QLatin1StringView("nolock"), QLatin1StringView("local_lock=posix"),
              QLatin1StringView("local_lock=all")}) {
            if (hasOption(options, option)) {
                say(QStringLiteral("%1, %2").arg(type, option));
                return LockKind::HolderFile;
            }
        }
    }
    if (magic == CifsMagic || magic == Smb2Magic || type == QStringLiteral("cifs") ||
        type.startsWith(QStringLiteral("smb"))) {
        if (hasOption(options, QLatin1StringView("nobrl"))) {
            say(QStringLiteral("%1, nobrl").arg(type));
            return LockKind::HolderFile;
        }
    }
    say(type.isEmpty() ? QStringLiteral("desconhecido") : type);
    return LockKind::Fcntl;
}

LockKind lockKindFor(const QString& dataDir, QString* why) {
    // Asked at every outermost lock: the answer for the last folder is kept, since a
    // folder does not move to another file system while the program runs.
    static QString lastDir;
    static LockKind lastKind = LockKind::Fcntl;
    static QString lastWhy;
    if (dataDir != lastDir || lastDir.isEmpty()) {
        QString type;
        QStringList options;
        mountOf(dataDir, &type, &options);
        struct statfs fs {};
        const long magic =
            ::statfs(QFile::encodeName(dataDir).constData(), &fs) == 0 ? long(fs.f_type) : 0;
        lastKind = lockKindForMount(type, options, magic, &lastWhy);
        lastDir = dataDir;
    }
    if (why) {
        *why = lastWhy;
    }
    return lastKind;
}

QString DataFolderLock::folderOf(const QString& filePath) {
    return QFileInfo(filePath).absolutePath();
}

void DataFolderLock::forceKind(const LockKind* kind) {
    forcedKind = kind;
}

void DataFolderLock::setLockCall(LockCall call) {
    lockCall = call;
}

DataFolderLock::DataFolderLock(const QString& dataDir, int waitMs) {
    if (held.depth > 0) {
        ++held.depth;
        held_ = true;
        return;
    }
    const int fd = openLockFile(dataDir);
    if (fd < 0) {
        return;
    }
    const LockKind kind = forcedKind ? *forcedKind : lockKindFor(dataDir);
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    // The fcntl lock first, in both kinds: with a holder file it still keeps the programs
    // of one machine from racing for the file.
    while (!tryLock(fd)) {
        const int err = errno;
        const bool busy = err == EACCES || err == EAGAIN || err == EINTR;
        if (!busy) {
            if (kind == LockKind::HolderFile) {
                break;
            }
            ::close(fd);
            refuse(QStringLiteral("o sistema de arquivos da pasta de dados não oferece travas (%1)")
                       .arg(systemText(err)));
        }
        if (Clock::now() >= deadline) {
            ::close(fd);
            throw DaciloError(dataLockBusyMessage());
        }
        // The holder of a lock lets go within milliseconds; look again soon.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (kind == LockKind::HolderFile) {
        try {
            takeHolderFile(dataDir, deadline);
        } catch (...) {
            ::close(fd);
            throw;
        }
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
        if (held.holderFd >= 0) {
            letGoOfHolderFile();
        }
        // Closing the file drops the lock.
        ::close(held.fd);
        held.fd = -1;
    }
}

} // namespace dacilo
