// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace dacilo {

enum class MsgKind { Warning, Error, Information, Confirm };

// The program's own message boxes: modal, captioned "Warning", "Error",
// "Information" or "Confirm", with the buttons "&OK", or "&Yes" and "&No".
void showMessage(MsgKind kind, const QString& text, QWidget* parent = nullptr);
inline void showWarning(const QString& text, QWidget* parent = nullptr) {
    showMessage(MsgKind::Warning, text, parent);
}
inline void showInformation(const QString& text, QWidget* parent = nullptr) {
    showMessage(MsgKind::Information, text, parent);
}
// A confirmation with Yes and No; true on Yes.
bool askYesNo(const QString& text, QWidget* parent = nullptr);
// The same with No as the default button, for a question whose Yes cannot be undone.
bool askYesNoDefaultNo(const QString& text, QWidget* parent = nullptr);

// The stop box of a failed command: caption "Dacilo2", the message followed by ".".
void showStopBox(const QString& message, QWidget* parent = nullptr);

// Hands the focus back, when it goes, to a window (the active one when none is given) and
// to the control that had the focus when it was made, should that still take it. A
// window manager usually does this when a dialog closes; without one (a kiosk session)
// the focus would stay lost until the next click, and the keys typed meanwhile would go
// nowhere. Every message box here makes one.
class FocusComeback {
public:
    explicit FocusComeback(QWidget* window = nullptr);
    ~FocusComeback();
    FocusComeback(const FocusComeback&) = delete;
    FocusComeback& operator=(const FocusComeback&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

} // namespace dacilo
