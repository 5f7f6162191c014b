// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/decimal_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace dacilo {

char* fixed2Short(double value, char (&out)[16]) {
    if (!(std::isfinite(value) && double(float(value)) == value && std::fabs(value) < 1e7)) {
        return nullptr;
    }
    // A 4-byte real, as the results file keeps accuracies: a hundred times its value is
    // exact in a double, so its fraction decides the rounding exactly.
    const double hundredths = std::fabs(value) * 100.0;
    double whole = std::floor(hundredths);
    if (hundredths - whole >= 0.5) {
        whole += 1;
    }
    const auto n = static_cast<long long>(whole);
    char* end = out;
    if (value < 0 && n != 0) {
        *end++ = '-';
    }
    end = std::to_chars(end, out + sizeof out - 3, n / 100).ptr;
    *end++ = '.';
    *end++ = char('0' + n % 100 / 10);
    *end++ = char('0' + n % 10);
    return end;
}

QString fixed2(double value, int width) {
    QString text;
    char shortText[16];
    if (const char* end = fixed2Short(value, shortText)) {
        text = QString::fromLatin1(shortText, end - shortText);
    } else if (std::isnan(value)) {
        text = QStringLiteral("NAN");
    } else if (std::isinf(value)) {
        text = value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    } else {
        // to_chars prints the exact binary value to the digits asked for, with "." whatever
        // the locale; 60 decimals hold every double that does not round to 0.00 in the
        // first place, so the third decimal and what follows it decide the rounding exactly.
        char buf[400];
        const auto end =
            std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, 60)
                .ptr;
        const std::string exact(buf, end);
        const std::size_t dot = exact.find('.');
        std::string digits = exact.substr(0, dot) + exact.substr(dot + 1, 2);
        if (exact[dot + 3] >= '5') {
            std::size_t k = digits.size();
            while (k > 0 && digits[k - 1] == '9') {
                digits[--k] = '0';
            }
            if (k == 0) {
                digits.insert(digits.begin(), '1');
            } else {
                ++digits[k - 1];
            }
        }
        const bool zero = digits.find_first_not_of('0') == std::string::npos;
        digits.insert(digits.size() - 2, 1, '.');
        text = QString::fromLatin1(digits);
        if (value < 0 && !zero) {
            text.prepend(QLatin1Char('-'));
        }
    }
    return text.rightJustified(width, QLatin1Char(' '));
}

} // namespace dacilo
