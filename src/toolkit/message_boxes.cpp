// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace dacilo {
namespace {

// Shows modal message boxes and waits for the answer. Each box gets its owner from ownerFor; a
// FocusComeback made before it notes the active window and the focused widget, and tries to give
// both back once the box is gone. The two yes-or-no questions share one function and differ only
// in the default button.
QWidget* ownerFor(QWidget* parent) {
    if (parent) {
        return parent;
    }
    // A modal window blocks input to the others, so it is preferred to the active one.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return QApplication::activeWindow();
}

QString captionOf(MsgKind kind) {
    switch (kind) {
    case MsgKind::Warning:
        return QStringLiteral("Warning");
    case MsgKind::Error:
        return QStringLiteral("Error");
    case MsgKind::Information:
        return QStringLiteral("Information");
    case MsgKind::Confirm:
        return QStringLiteral("Confirm");
    }
    return {};
}

QMessageBox::Icon iconOf(MsgKind kind) {
    switch (kind) {
    case MsgKind::Warning:
        return QMessageBox::Warning;
    case MsgKind::Error:
        return QMessageBox::Critical;
    case MsgKind::Information:
        return QMessageBox::Information;
    case MsgKind::Confirm:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

FocusComeback::FocusComeback(QWidget* window)
    : window_(window ? window : QApplication::activeWindow()), focus_(QApplication::focusWidget()) {
}

FocusComeback::~FocusComeback() {
    // A window that was hidden or closed meanwhile is not brought back.
    if (!window_ || !window_->isVisible()) {
        return;
    }
    if (QApplication::activeWindow() != window_) {
        window_->activateWindow();
    }
    // The focus returns only to a widget that can still take it and still belongs to this window;
    // one disabled or hidden while the box was up is passed over.
    if (focus_ && focus_->isEnabled() && focus_->isVisible() && focus_->window() == window_ &&
        QApplication::focusWidget() != focus_) {
        focus_->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void showMessage(MsgKind kind, const QString& text, QWidget* parent) {
    // Declared before the box, so it records the focus before the box takes it and is destroyed
    // after the box.
    const FocusComeback comeback;
    QMessageBox box(iconOf(kind), captionOf(kind), text, QMessageBox::NoButton, ownerFor(parent));
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

namespace {

bool askYesNoWithDefault(const QString& text, QWidget* parent, bool yesByDefault) {
    const FocusComeback comeback;
    QMessageBox box(QMessageBox::Question, captionOf(MsgKind::Confirm), text, QMessageBox::NoButton,
                    ownerFor(parent));
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yesByDefault ? yes : no);
    // Esc and the close box count as No, so the result below is true only when Yes was chosen.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace

bool askYesNo(const QString& text, QWidget* parent) {
    return askYesNoWithDefault(text, parent, true);
}

bool askYesNoDefaultNo(const QString& text, QWidget* parent) {
    return askYesNoWithDefault(text, parent, false);
}

void showStopBox(const QString& message, QWidget* parent) {
    const FocusComeback comeback;
    // The full stop is added here, so `message` comes without one.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Dacilo2"), message + QLatin1Char('.'),
                    QMessageBox::NoButton, ownerFor(parent));
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace dacilo
