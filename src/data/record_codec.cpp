// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/record_codec.h"

#include "data/cp1252.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace dacilo {

// Moves numbers and length-prefixed text between a packed record buffer and Qt values. Writer and
// reader each advance a bare pointer by the full width of a field and check no bounds, so the
// caller supplies a buffer that is large enough and visits the fields in the same order both ways.
void FieldWriter::u16(std::uint16_t v) {
    *p_++ = static_cast<std::uint8_t>(v & 0xFF);
    *p_++ = static_cast<std::uint8_t>(v >> 8);
}

void FieldWriter::real32(float v) {
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        *p_++ = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

void FieldWriter::shortString(const QString& text, std::size_t cap) {
    // Clearing all cap + 1 bytes first leaves zeros behind a shorter text: "abc" with cap 6 is
    // stored as 3, a, b, c, 0, 0, 0.
    std::memset(p_, 0, cap + 1);
    *p_ = static_cast<std::uint8_t>(toCp1252(text, p_ + 1, cap));
    p_ += cap + 1;
}

std::uint16_t FieldReader::u16() {
    const std::uint16_t v = static_cast<std::uint16_t>(p_[0] | (p_[1] << 8));
    p_ += 2;
    return v;
}

float FieldReader::real32() {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= std::uint32_t(p_[i]) << (8 * i);
    }
    p_ += 4;
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

QString FieldReader::shortString(std::size_t cap) {
    // A length byte of 200 in a field of capacity 30 counts as 30, so the text never runs into the
    // next field; the cursor still moves 31.
    const std::size_t len = std::min<std::size_t>(*p_, cap);
    QString text = fromCp1252(std::string_view(reinterpret_cast<const char*>(p_ + 1), len));
    p_ += cap + 1;
    return text;
}

ShortStringKey::ShortStringKey(const QString& text, std::size_t cap)
    : possible_(std::size_t(text.size()) <= cap && isCp1252(text)), bytes_(toCp1252(text)) {}

bool ShortStringKey::matches(const std::uint8_t* field, std::size_t cap) const {
    const std::size_t len = std::min<std::size_t>(*field, cap);
    // Lengths are compared first, so memcmp stays within bytes_ and "Ana" does not match
    // "Anabela".
    return possible_ && len == bytes_.size() && std::memcmp(field + 1, bytes_.data(), len) == 0;
}

void canonicalShortString(std::uint8_t* field, std::size_t cap) {
    const std::size_t len = std::min<std::size_t>(*field, cap);
    *field = static_cast<std::uint8_t>(len);
    std::memset(field + 1 + len, 0, cap - len);
}

} // namespace dacilo
