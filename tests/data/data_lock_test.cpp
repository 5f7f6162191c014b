// SPDX-License-Identifier: GPL-3.0-or-later
// Which exclusion a share gets: fcntl where its locks reach the other machines, the holder
// file where they stay on one machine.
#include "data/data_lock.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace dacilo;

TEST(LockKind, SharesWhoseLocksStayOnOneMachineGetTheHolderFile) {
    struct Case {
        const char* type;
        const char* options;
        long magic;
        LockKind kind;
    };
    const LockKind F = LockKind::Fcntl;
    const LockKind H = LockKind::HolderFile;
    const Case cases[] = {
        {"ext4", "rw,relatime", 0xEF53, F},
        {"btrfs", "rw,ssd,space_cache=v2", 0x9123683E, F},
        {"fuse.sshfs", "rw,nosuid,nodev,user_id=1000,group_id=1000", 0x65735546, H},
        {"fuse", "rw,allow_other,default_permissions", 0x65735546, H},
        // The type alone, when statfs did not answer.
        {"fuse.bindfs", "rw", 0, H},
        {"nfs", "rw,vers=3,hard,proto=tcp,nolock,addr=10.0.0.1", 0x6969, H},
        {"nfs4", "rw,vers=4.2,local_lock=all,addr=10.0.0.1", 0x6969, H},
        {"nfs", "rw,vers=3,local_lock=posix", 0x6969, H},
        // local_lock=flock keeps fcntl locks on the server.
        {"nfs", "rw,vers=3,local_lock=flock", 0x6969, F},
        {"nfs4", "rw,vers=4.2,local_lock=none,addr=10.0.0.1", 0x6969, F},
        {"cifs", "rw,vers=3.1.1,cache=strict,nobrl,uid=0", long(0xFF534D42), H},
        {"smb3", "rw,vers=3.0,nobrl", long(0xFE534D42), H},
        {"cifs", "rw,vers=3.1.1,cache=strict,uid=0", long(0xFF534D42), F},
        // An option named like one but longer is not it.
        {"nfs", "rw,nolockd", 0x6969, F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.options);
        QString why;
        EXPECT_EQ(lockKindForMount(QString::fromLatin1(c.type),
                                   QString::fromLatin1(c.options).split(QLatin1Char(',')), c.magic,
                                   &why),
                  c.kind);
        EXPECT_TRUE(why.contains(QString::fromLatin1(c.type))) << why.toStdString();
    }
}
