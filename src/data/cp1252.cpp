// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/cp1252.h"

#include <algorithm>
#include <array>

namespace dacilo {
namespace {

// Code points of the bytes 0x80..0x9F.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The code point of every byte.
constexpr std::array<char16_t, 256> kToUnicode = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
        t[std::size_t(b)] = b >= 0x80 && b < 0xA0 ? kHigh[std::size_t(b - 0x80)] : char16_t(b);
    }
    return t;
}();

// Gives -1 for what the code page lacks. U+20AC is found at index 0 and gives 0x80, but U+0080 is
// not in the table and gives -1.
int byteFor(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        return u;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHigh[std::size_t(i)] == u) {
            return 0x80 + i;
        }
    }
    return -1;
}

} // namespace

bool isCp1252(QChar c) {
    return byteFor(c.unicode()) >= 0;
}

bool isCp1252(const QString& text) {
    for (QChar c : text) {
        if (!isCp1252(c)) {
            return false;
        }
    }
    return true;
}

// Writes no closing zero. A character beyond U+FFFF is two units in the text and so becomes two
// "?".
std::size_t toCp1252(const QString& text, std::uint8_t* out, std::size_t capacity) {
    const std::size_t n = std::min<std::size_t>(std::size_t(text.size()), capacity);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    for (std::size_t k = 0; k < n; ++k) {
        const char16_t u = in[k];
        if (u < 0x80) {
            out[k] = std::uint8_t(u);
        } else {
            const int b = byteFor(u);
            out[k] = std::uint8_t(b >= 0 ? b : '?');
        }
    }
    return n;
}

std::string toCp1252(const QString& text) {
    std::string out(std::size_t(text.size()), '\0');
    toCp1252(text, reinterpret_cast<std::uint8_t*>(out.data()), out.size());
    return out;
}

QString fromCp1252(std::string_view bytes) {
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    for (char ch : bytes) {
        *to++ = kToUnicode[static_cast<unsigned char>(ch)];
    }
    return out;
}

} // namespace dacilo
