// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/key_box.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace dacilo {

KeyBox::KeyBox(QWidget* parent) : QLineEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setMaxLength(1);
    // One pixel without a border shows nothing worth painting; above all, its blinking
    // text cursor would repaint it (and what lies under it) twice a second while a
    // lesson is typed.
    setUpdatesEnabled(false);
}

// An edit box that gets the focus, or is shown with it, starts its text cursor blinking:
// a timer that would wake the program twice a second, all through a lesson, for a
// cursor this box never paints. The focus itself is the widget's, as for any widget.
void KeyBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
}

bool KeyBox::event(QEvent* event) {
    if (event->type() == QEvent::Show) {
        return QWidget::event(event);
    }
    // While the box has the keys, no shortcut and no menu takes one: F10 and Alt reach
    // the handler like every other key instead of opening the menus.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (passing_.contains(QKeySequence(key->keyCombination()))) {
            return QLineEdit::event(event);
        }
        event->accept();
        return true;
    }
    // Tab and Backtab are keys to check, not focus moves.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void KeyBox::keyPressEvent(QKeyEvent* event) {
    QString text = event->text();
    if (text.isEmpty()) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            text = QStringLiteral("\r");
            break;
        case Qt::Key_Backspace:
            text = QStringLiteral("\b");
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            text = QStringLiteral("\t");
            break;
        case Qt::Key_Escape:
            text = QString(QChar(27));
            break;
        default:
            break;
        }
    }
    // The Delete key is no character to type, though the keyboard layer gives it one.
    if (event->key() == Qt::Key_Delete) {
        text.clear();
    }
    if (text.isEmpty()) {
        event->ignore();
        return;
    }
    for (QChar c : text) {
        deliver(c);
    }
    event->accept();
}

void KeyBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    for (QChar c : committed) {
        deliver(c);
    }
    event->accept();
}

void KeyBox::deliver(QChar key) {
    if (handler_) {
        handler_(key);
    }
    // What stays in the box is the (possibly replaced) key; a control character leaves
    // it empty, as it would an edit box.
    setText(key.isPrint() ? QString(key) : QString());
}

} // namespace dacilo
