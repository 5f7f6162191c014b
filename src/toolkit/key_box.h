// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <functional>

namespace dacilo {

// The one-character key box. Every character the user types reaches the handler once:
// plain key presses with their text (letters with their case, Enter as carriage return
// 13, backspace 8, escape 27, Tab 9), and each character an input method commits (the
// accented letters made with dead keys). The handler may replace the character; the
// box then holds the replacement, as an edit box that received it would. While it has
// the focus no shortcut fires and the menus open only by mouse, but for the few keys
// handed to setPassingShortcuts (the voice's F2), which are no lesson keys.
class KeyBox final : public QLineEdit {
    Q_OBJECT
public:
    using KeyHandler = std::function<void(QChar& key)>;
    explicit KeyBox(QWidget* parent = nullptr);
    void setKeyHandler(KeyHandler handler) { handler_ = std::move(handler); }
    void setPassingShortcuts(QList<QKeySequence> keys) { passing_ = std::move(keys); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void deliver(QChar key);
    KeyHandler handler_;
    QList<QKeySequence> passing_;
};

} // namespace dacilo
