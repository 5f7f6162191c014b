// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSpinBox>

namespace dacilo {

// A spin edit as the survey's range edits need it: the control takes any 16-bit number,
// and its minimum and maximum are limits for the window's own range rule, not for the
// typing. Changed() comes after every change of the text, typed or set, so the rule
// sees each digit as it arrives; a text that is not a whole number reads as the minimum.
class SpinEdit final : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    void setMinValue(int value) { minValue_ = value; }
    void setMaxValue(int value) { maxValue_ = value; }
    // The number the text shows, or MinValue() while it shows none.
    int Value() const;

signals:
    void Changed();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A text that is no number gives way to the minimum once the user is done with it.
    void settleText();
    void noteText();

    int minValue_ = 1;
    int maxValue_ = 32767;
    QString shownText_;
};

} // namespace dacilo
