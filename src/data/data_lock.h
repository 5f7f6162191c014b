// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace dacilo {

// How long a command waits for another program to finish writing, in milliseconds.
inline constexpr int DataLockWaitMs = 10000;

// The holder of a holder file renews it this often while it holds the folder...
inline constexpr int HolderHeartbeatMs = 1000;
// ...and a holder file that the file server has not seen renewed for this long belongs to
// a program that died (or a machine that was switched off): another program takes it over.
// A program that waits therefore gets a dead holder's folder at most StaleHolderMs plus one
// look (HolderHeartbeatMs) after the holder's last heartbeat.
inline constexpr int StaleHolderMs = 6000;

// The files of the exclusion in the data folder, beside LockFileName: the holder file of
// shares whose locks do not reach the other machines, and the file that one program at a
// time makes while it takes over a dead holder's.
inline constexpr const char* HolderFileName = "dacilo2.dono";
inline constexpr const char* TakeoverFileName = "dacilo2.tomada";

// The message when the wait was in vain.
QString dataLockBusyMessage();

// How the folder's exclusion is had on the file system that holds the folder.
enum class LockKind {
    // fcntl write locks on LockFileName: local disks, NFS with its lock service, SMB with
    // byte-range locks. The system drops the lock when the program ends in any way.
    Fcntl,
    // A holder file made with O_EXCL (atomic on NFS, SMB and SFTP servers), holding the
    // machine, the process and a heartbeat: FUSE (SSHFS and the like), NFS mounted
    // "nolock" or "local_lock=posix|all", SMB mounted "nobrl". There fcntl locks only
    // reach the programs of one machine.
    HolderFile,
};

// The kind for the folder, from statfs and the folder's line in /proc/self/mountinfo.
// `why`, when given, receives the file system and the option that decided.
LockKind lockKindFor(const QString& dataDir, QString* why = nullptr);
// The same decision from a mount's file system type (as mountinfo names it), its mount and
// super options, and statfs's f_type (0 when unknown).
LockKind lockKindForMount(const QString& type, const QStringList& options, long magic,
                          QString* why = nullptr);

// Holds the data folder for one command that reads, changes and writes its files, so
// that two programs sharing the folder (two machines of a lab, or two windows on one)
// never interleave their updates. A lock that is already held by this program is simply
// held once more. When another program holds the folder longer than waitMs the
// constructor throws DaciloError with dataLockBusyMessage(); when the exclusion cannot be
// had at all (the lock file is a folder, another user's or read-only, the share has no
// locks) it throws DaciloError naming the reason, and the command writes nothing. A
// folder that cannot be written at all is left to the command, which meets its files'
// own errors before it writes anything.
class DataFolderLock {
public:
    explicit DataFolderLock(const QString& dataDir, int waitMs = DataLockWaitMs);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // The folder of a bound data file, for the operations that receive only the file.
    static QString folderOf(const QString& filePath);

    // Makes every lock of this program take the given kind whatever the file system (a
    // test's way to run the holder file on a local disk); nullptr goes back to detection.
    static void forceKind(const LockKind* kind);
    // Puts a stand-in in front of the fcntl call (returns 0 or -1 with errno), as a test's
    // way to meet a share whose locks fail; nullptr goes back to the system's call.
    using LockCall = int (*)(int fd);
    static void setLockCall(LockCall call);

private:
    bool held_ = false;
};

} // namespace dacilo
