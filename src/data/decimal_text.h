// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace dacilo {

// The one two-decimal text of the program (live accuracy, survey, report, results CSV).
// Fixed point with two decimals and "." whatever the locale, the exact value rounded to
// the nearest hundredth with a half going away from zero (87.125 gives 87.13), blanks in
// front up to width characters.
QString fixed2(double value, int width = 0);

// The text of fixed2(value) without blanks in front, written as Latin-1 bytes to out,
// for the values an accuracy of the data files usually holds: a 4-byte real below
// 10,000,000 in size. Gives the end of the text, or nullptr for any other value, which
// only fixed2 writes.
char* fixed2Short(double value, char (&out)[16]);

} // namespace dacilo
