#pragma once

#include <QString>

namespace dacilo {

// The one two-decimal text of the program (live accuracy, survey, report, results CSV).
// Fixed point with two decimals and "." whatever the locale, the exact value rounded to
// the nearest hundredth with a half going away from zero (87.125 gives 87.13), blanks in
// front up to width characters.
QString fixed2(double value, int width = 0);

} // namespace dacilo
