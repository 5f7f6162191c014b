// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/extras_loader.h"

#include "data/errors.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dacilo {
namespace {

// The loader maps a library's segments straight from its file: one cut short (a copy
// that stopped half way) would fault when a missing page is first touched, ending the
// program with a bus error. So a module file must be a whole shared object: every
// segment and the section table within the file.
bool isWholeSharedObject(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return true; // nothing to check: the loader says why it cannot open it
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    const auto size = std::uint64_t(st.st_size);
    const auto within = [size](std::uint64_t offset, std::uint64_t length) {
        return offset <= size && length <= size - offset;
    };
    ElfW(Ehdr) header{};
    if (::pread(fd, &header, sizeof header, 0) != ssize_t(sizeof header)) {
        // Too short even for a header: not a library at all, which the loader tells.
        return true;
    }
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32)) {
        return true; // not ELF, or not of this machine: the loader tells
    }
    if (header.e_phentsize != sizeof(ElfW(Phdr)) ||
        !within(header.e_phoff, std::uint64_t(header.e_phnum) * sizeof(ElfW(Phdr)))) {
        return false;
    }
    if (header.e_shnum > 0 &&
        !within(header.e_shoff, std::uint64_t(header.e_shnum) * header.e_shentsize)) {
        return false;
    }
    for (int k = 0; k < header.e_phnum; ++k) {
        ElfW(Phdr) segment{};
        const off_t at = off_t(header.e_phoff + std::uint64_t(k) * sizeof segment);
        if (::pread(fd, &segment, sizeof segment, at) != ssize_t(sizeof segment) ||
            !within(segment.p_offset, segment.p_filesz)) {
            return false;
        }
    }
    return true;
}

} // namespace

const extras::Module* loadExtrasFrom(const QStringList& candidates, QString* error) {
    QString firstError;
    for (const QString& candidate : candidates) {
        QString reason;
        if (candidate.contains(QLatin1Char('/')) && !isWholeSharedObject(candidate)) {
            reason = candidate + QStringLiteral(": o arquivo do módulo está incompleto ou "
                                                "danificado; instale o Dacilo 2.0 de novo");
        } else if (void* handle =
                       dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL)) {
            const auto entry = reinterpret_cast<DaciloExtrasEntry>(dlsym(handle, "dacilo_extras"));
            const extras::Module* module = entry ? entry() : nullptr;
            if (module && module->version == extras::Version) {
                return module; // stays loaded: its code runs until the program ends
            }
            reason = candidate + QStringLiteral(": não é o módulo desta versão do Dacilo 2.0");
            dlclose(handle);
        } else {
            const char* why = dlerror();
            reason = why ? QString::fromLocal8Bit(why) : candidate;
        }
        if (firstError.isEmpty()) {
            firstError = reason;
        }
    }
    if (error) {
        *error = firstError;
    }
    return nullptr;
}

const extras::Module& loadExtras(const QStringList& candidates) {
    QString error;
    if (const extras::Module* module = loadExtrasFrom(candidates, &error)) {
        return *module;
    }
    throw DaciloError(QStringLiteral("Os gráficos e a impressão não estão disponíveis: o módulo %1 "
                                     "não pôde ser carregado (%2)")
                          .arg(QString::fromLatin1(ExtrasFileName), error));
}

const extras::Module& loadExtras() {
    static const extras::Module* loaded = nullptr;
    if (!loaded) {
        // Beside the program first: the installation keeps the module there.
        const QString name = QString::fromLatin1(ExtrasFileName);
        loaded =
            &loadExtras({QCoreApplication::applicationDirPath() + QLatin1Char('/') + name, name});
    }
    return *loaded;
}

} // namespace dacilo
