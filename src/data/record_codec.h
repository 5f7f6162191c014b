// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

namespace dacilo {

// Little-endian packed fields over a record buffer; the cursor moves by each field's width.
class FieldWriter {
public:
    explicit FieldWriter(std::uint8_t* out) : p_(out) {}
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u16(std::uint16_t v);
    void real32(float v);
    // A short string of capacity cap: length byte, text, zero fill (cap + 1 bytes).
    // A longer text keeps its first cap characters.
    void shortString(const QString& text, std::size_t cap);
    std::size_t written(const std::uint8_t* start) const { return std::size_t(p_ - start); }

private:
    std::uint8_t* p_;
};

class FieldReader {
public:
    explicit FieldReader(const std::uint8_t* in) : p_(in) {}
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint16_t u16();
    float real32();
    // Bytes after the length are ignored; a length above the capacity is held at it.
    QString shortString(std::size_t cap);

private:
    const std::uint8_t* p_;
};

// A text to look for in stored short strings, compared with their bytes as they lie in
// the record, without decoding them: a field matches when decoding it would give exactly
// this text (same characters, case counts).
class ShortStringKey {
public:
    ShortStringKey(const QString& text, std::size_t cap);
    // field points at the length byte of a short string of capacity cap.
    bool matches(const std::uint8_t* field, std::size_t cap) const;

private:
    bool possible_; // false when no field of that capacity can hold the text
    std::string bytes_;
};

// Puts a stored short string in the form the writer gives it: the length held at the
// capacity and zeros after the text. Decoding it gives the same text as before.
void canonicalShortString(std::uint8_t* field, std::size_t cap);

} // namespace dacilo
