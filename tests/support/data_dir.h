// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/record_file.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace testing_support {

// A fresh data directory for one test, made the current directory while it lives.
// With withInstallData it starts as a copy of the installation's files.
class TempDataDir {
public:
    explicit TempDataDir(bool withInstallData = true);
    ~TempDataDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const;

private:
    QTemporaryDir dir_;
    QString previous_;
};

QByteArray fileBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

template <class Rec>
void writeRecords(const QString& dir, const char* name, const std::vector<Rec>& recs) {
    dacilo::RecordFile<Rec> f(dir, QString::fromLatin1(name));
    f.create();
    for (const Rec& r : recs) {
        f.write(r);
    }
    f.close();
}

template <class Rec> std::vector<Rec> readRecords(const QString& dir, const char* name) {
    dacilo::RecordFile<Rec> f(dir, QString::fromLatin1(name));
    f.open();
    std::vector<Rec> all = f.readAll();
    f.close();
    return all;
}

} // namespace testing_support
