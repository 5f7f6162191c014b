// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/teacher_password.h"

#include "data/cp1252.h"
#include "data/data_lock.h"
#include "data/errors.h"
#include "data/opened_file.h"
#include "data/record_file.h"
#include "data/records.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dacilo {

namespace {

// Keeps the teacher's password as a libsodium hash in a file of the data folder, and resets
// students' passwords in the students file. Setting hashes the password, writes a new file beside
// the live one and renames it over; checking reads the stored line back and lets libsodium verify
// it. Both go through sodium(), which loads the library at the first call and throws when it
// cannot be used.
QString passwordPath(const QString& dataDir) {
    return dataFilePath(dataDir, QString::fromLatin1(TeacherPasswordFileName));
}

// libsodium's calls, from the library loaded the first time a password is set or checked:
// a lesson, which never asks for one, does not map it.
struct Sodium {
    decltype(&sodium_init) init = nullptr;
    decltype(&crypto_pwhash_str) hash = nullptr;
    decltype(&crypto_pwhash_str_verify) verify = nullptr;
};

// The load is tried once per run: a failure is kept as an empty Sodium, so each later call throws
// as well without trying again.
const Sodium& sodium() {
    static const Sodium loaded = [] {
        Sodium s;
        void* handle = nullptr;
        for (const char* name : {"libsodium.so.23", "libsodium.so"}) {
            if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) {
                break; // stays loaded until the program ends
            }
        }
        if (handle) {
            s.init = reinterpret_cast<decltype(&sodium_init)>(dlsym(handle, "sodium_init"));
            s.hash =
                reinterpret_cast<decltype(&crypto_pwhash_str)>(dlsym(handle, "crypto_pwhash_str"));
            s.verify = reinterpret_cast<decltype(&crypto_pwhash_str_verify)>(
                dlsym(handle, "crypto_pwhash_str_verify"));
        }
        // sodium_init returns 1 when the library was already initialised, so only a negative
        // result is a failure. The pointers are kept all together or not at all, which is why
        // testing init alone is enough below.
        if (!s.init || !s.hash || !s.verify || s.init() < 0) {
            s = Sodium();
        }
        return s;
    }();
    if (!loaded.init) {
        throw DaciloError(QStringLiteral("a biblioteca de criptografia não pôde ser iniciada"));
    }
    return loaded;
}

QByteArray storedHash(const QString& dataDir) {
    QFile file(passwordPath(dataDir));
    if (!file.open(QIODevice::ReadOnly)) {
        throw DaciloError(
            QStringLiteral("não foi possível ler %1: %2")
                .arg(QString::fromLatin1(TeacherPasswordFileName), file.errorString()));
    }
    // trimmed() drops the newline that setTeacherPassword puts after the hash.
    QByteArray hash = file.read(crypto_pwhash_STRBYTES).trimmed();
    return hash;
}

[[noreturn]] void failWrite(const QString& what, int err) {
    throw DaciloError(QStringLiteral("A senha do professor não foi gravada: %1 (%2)")
                          .arg(what, QString::fromLocal8Bit(std::strerror(err))));
}

} // namespace

// exists() follows links and is false for one whose target is gone; such a link still counts as a
// password set, so that removal goes on asking for it.
bool teacherPasswordSet(const QString& dataDir) {
    const QFileInfo info(passwordPath(dataDir));
    return info.exists() || info.isSymLink();
}

bool teacherPasswordMatches(const QString& dataDir, const QByteArray& password) {
    const Sodium& lib = sodium();
    QByteArray hash = storedHash(dataDir);
    // An empty file matches no password, though teacherPasswordSet still reports one as set.
    if (hash.isEmpty()) {
        return false;
    }
    return lib.verify(hash.constData(), password.constData(),
                      static_cast<unsigned long long>(password.size())) == 0;
}

void setTeacherPassword(const QString& dataDir, const QByteArray& password) {
    if (password.isEmpty()) {
        throw DaciloError(QStringLiteral("A senha do professor não pode ser vazia"));
    }
    // Loaded and hashed before the folder is locked, so that other programs do not wait for the
    // slow hash.
    const Sodium& lib = sodium();
    char hash[crypto_pwhash_STRBYTES];
    // Three passes over 64 MiB: a few tenths of a second on a lab machine, once per
    // question, and costly for whoever copies the file to guess at it.
    if (lib.hash(hash, password.constData(), static_cast<unsigned long long>(password.size()),
                 crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw DaciloError(QStringLiteral("A senha do professor não foi gravada: falta memória"));
    }
    const QByteArray text = QByteArray(hash) + '\n';

    const DataFolderLock lock(dataDir);
    const QByteArray live = QFile::encodeName(passwordPath(dataDir));
    const QByteArray fresh = live + ".novo";
    ::unlink(fresh.constData());
    // O_EXCL insists on a new file; one left by an interrupted run was unlinked just before.
    const int fd = ::open(fresh.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        failWrite(QString::fromLatin1(fresh), errno);
    }
    // Every user of the folder must be able to check the password, whatever the umask.
    [[maybe_unused]] const int readable = ::fchmod(fd, 0644);
    const bool written =
        ::write(fd, text.constData(), std::size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    // Saved here because close() may change errno.
    const int err = errno;
    ::close(fd);
    // The rename comes only after the whole text is flushed, so the live name refers to the old
    // hash or to the complete new one.
    if (!written || ::rename(fresh.constData(), live.constData()) != 0) {
        const int renameErr = written ? errno : err;
        ::unlink(fresh.constData());
        failWrite(QString::fromLatin1(live), renameErr);
    }
}

void resetStudentPassword(const QString& dataDir, const QString& name, const QString& password) {
    // Upper case, as the login's password entry gives it. The length is checked afterwards because
    // capitals can be longer: "ß" becomes "SS".
    const QString upper = password.toUpper();
    if (upper.size() > PasswordCapacity || !isCp1252(upper)) {
        throw DaciloError(QStringLiteral("A senha do aluno tem no máximo %1 letras ou algarismos")
                              .arg(PasswordCapacity));
    }
    const DataFolderLock lock(dataDir);
    StudentFile students(dataDir, StudentsFileName);
    OpenedFile opened(students);
    const int n = students.count();
    // Starts at 1, so the practice account in record 0 is never changed; the first record with the
    // name is the one reset.
    for (int k = 1; k < n; ++k) {
        TStudentRec rec = students.readAt(k);
        if (rec.Name == name) {
            rec.Password = upper;
            // Goes back to record k so that the write replaces it, its other fields as they were
            // read.
            students.seek(k);
            students.write(rec);
            opened.close();
            return;
        }
    }
    opened.close();
    throw DaciloError(QStringLiteral("Não há aluno chamado %1").arg(name));
}

} // namespace dacilo
