// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dacilo {

// Windows-1252 text. The five bytes the code page leaves undefined map to the
// C1 control of the same number, so every byte string survives a round trip.
bool isCp1252(QChar c);
bool isCp1252(const QString& text);
// Characters that the code page cannot hold become '?'.
std::string toCp1252(const QString& text);
// The same into out, at most capacity characters; gives the number of bytes written.
std::size_t toCp1252(const QString& text, std::uint8_t* out, std::size_t capacity);
QString fromCp1252(std::string_view bytes);

} // namespace dacilo
