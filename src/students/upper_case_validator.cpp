// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/upper_case_validator.h"

#include "data/cp1252.h"

namespace dacilo {

QValidator::State UpperCaseValidator::validate(QString& input, int& pos) const {
    Q_UNUSED(pos);
    for (QChar& c : input) {
        if (c.category() == QChar::Other_Control || !isCp1252(c)) {
            return Invalid;
        }
        // A capital the code page lacks (the micro sign's is Greek) keeps the letter.
        const QChar upper = c.toUpper();
        if (isCp1252(upper)) {
            c = upper;
        }
    }
    return Acceptable;
}

} // namespace dacilo
