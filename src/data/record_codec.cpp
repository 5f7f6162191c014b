#include "data/record_codec.h"

#include "data/cp1252.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace dacilo {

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
    std::string bytes = toCp1252(text.left(static_cast<qsizetype>(cap)));
    *p_++ = static_cast<std::uint8_t>(bytes.size());
    std::memset(p_, 0, cap);
    std::memcpy(p_, bytes.data(), bytes.size());
    p_ += cap;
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
    const std::size_t len = std::min<std::size_t>(*p_, cap);
    QString text = fromCp1252(std::string_view(reinterpret_cast<const char*>(p_ + 1), len));
    p_ += cap + 1;
    return text;
}

} // namespace dacilo
