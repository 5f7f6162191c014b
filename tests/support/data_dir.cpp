// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/data_dir.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace testing_support {

// Gives a test its own files: the constructor fills a temporary directory and moves the process
// into it as its last step, so a throw before that leaves the current directory as it was.
TempDataDir::TempDataDir(bool withInstallData) : previous_(QDir::currentPath()) {
    if (!dir_.isValid()) {
        throw std::runtime_error("cannot make a temporary data directory");
    }
    if (withInstallData) {
        const QDir install(QStringLiteral(DACILO_INSTALL_DATA_DIR));
        for (const QString& name : install.entryList(QDir::Files)) {
            if (!QFile::copy(install.filePath(name), file(name))) {
                throw std::runtime_error("cannot copy the installation data");
            }
            // A copy takes over the permissions of its source, which may be read-only.
            QFile::setPermissions(file(name), QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    QDir::setCurrent(dir_.path());
}

TempDataDir::~TempDataDir() {
    // This runs before dir_ is destroyed, so the directory is no longer the current one when it is
    // deleted.
    QDir::setCurrent(previous_);
}

QString TempDataDir::file(const QString& name) const {
    return dir_.filePath(name);
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty.
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write a test file");
    }
}

} // namespace testing_support
