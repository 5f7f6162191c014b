// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace dacilo {

// How long a command waits for another program to finish writing, in milliseconds.
inline constexpr int DataLockWaitMs = 10000;

// The message when the wait was in vain.
QString dataLockBusyMessage();

// Holds the data folder for one command that reads, changes and writes its files, so
// that two programs sharing the folder (two machines of a lab, or two windows on one)
// never interleave their updates. The lock is an fcntl write lock on the file
// "dacilo2.lck" in the folder: the system drops it when the program ends in any way, so
// no lock outlives a crash, and it works over NFS too. A lock that is already held by
// this program is simply held once more. When another program holds the folder longer
// than waitMs the constructor throws DaciloError with dataLockBusyMessage(). A folder in
// which the lock file cannot be made (read-only) is used without the lock.
class DataFolderLock {
public:
    explicit DataFolderLock(const QString& dataDir, int waitMs = DataLockWaitMs);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // The folder of a bound data file, for the operations that receive only the file.
    static QString folderOf(const QString& filePath);

private:
    bool held_ = false;
};

} // namespace dacilo
