// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/spin_edit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <cstdint>
#include <limits>

namespace dacilo {

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
    setRange(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    setValue(1);
    // Typed text reaches us through the line edit, set values through the spin box
    // (which quiets its line edit while it writes); each new text is told once.
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::noteText);
    connect(this, &QSpinBox::textChanged, this, &SpinEdit::noteText);
    shownText_ = lineEdit()->text();
}

void SpinEdit::noteText() {
    const QString text = lineEdit()->text();
    if (text != shownText_) {
        shownText_ = text;
        emit Changed();
    }
}

int SpinEdit::Value() const {
    bool whole = false;
    const int typed = QLocale::c().toInt(cleanText().trimmed(), &whole);
    return whole ? typed : minValue_;
}

void SpinEdit::settleText() {
    bool whole = false;
    QLocale::c().toInt(cleanText().trimmed(), &whole);
    if (!whole) {
        setValue(minValue_);
    }
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    settleText();
    QSpinBox::focusOutEvent(event);
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        settleText();
    }
    QSpinBox::keyPressEvent(event);
}

} // namespace dacilo
