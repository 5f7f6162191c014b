// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

namespace dacilo {

// For entries whose text goes into a record: letters become capitals as they are typed
// or pasted, and control characters and characters that Windows-1252 cannot hold are refused. The
// text keeps its length, so the cursor stays where it was.
class UpperCaseValidator final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace dacilo
