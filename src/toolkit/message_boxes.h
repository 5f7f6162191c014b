// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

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

} // namespace dacilo
