// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/module_file.h"

#include <QFile>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dacilo {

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

QString damagedModuleText(const QString& path) {
    return path + QStringLiteral(": o arquivo do módulo está incompleto ou danificado; instale o "
                                 "Dacilo 2.0 de novo");
}

void* openWholeModule(const QString& path, QString* reason) {
    // A module file cut short would end the program with a bus error once loaded.
    if (path.contains(QLatin1Char('/')) && !isWholeSharedObject(path)) {
        *reason = damagedModuleText(path);
        return nullptr;
    }
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        *reason = why ? QString::fromLocal8Bit(why) : path;
    }
    return handle;
}

void* moduleSymbol(void* handle, const char* name) {
    return dlsym(handle, name);
}

void closeModule(void* handle) {
    dlclose(handle);
}

QString foreignModuleText(const QString& path) {
    return path + QStringLiteral(": não é o módulo desta versão do Dacilo 2.0");
}

} // namespace dacilo
