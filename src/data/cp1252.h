#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace dacilo {

// Windows-1252 text. The five bytes the code page leaves undefined map to the
// C1 control of the same number, so every byte string survives a round trip.
bool isCp1252(QChar c);
bool isCp1252(const QString& text);
// Characters that the code page cannot hold become '?'.
std::string toCp1252(const QString& text);
QString fromCp1252(std::string_view bytes);

} // namespace dacilo
