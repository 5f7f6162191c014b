// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace dacilo {
namespace {

QWidget* ownerFor(QWidget* parent) {
    if (parent) {
        return parent;
    }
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

// Hands the focus back to the window, and the control in it, that had it when a box
// opened. A window manager usually does this; without one the focus would stay lost
// until the next click, and the keys typed meanwhile would go nowhere.
class FocusComeback {
public:
    FocusComeback() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}
    ~FocusComeback() {
        if (!window_ || !window_->isVisible()) {
            return;
        }
        if (QApplication::activeWindow() != window_) {
            window_->activateWindow();
        }
        if (focus_ && focus_->isEnabled() && focus_->isVisible() &&
            QApplication::focusWidget() != focus_) {
            focus_->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    FocusComeback(const FocusComeback&) = delete;
    FocusComeback& operator=(const FocusComeback&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

} // namespace

void showMessage(MsgKind kind, const QString& text, QWidget* parent) {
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
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Dacilo2"), message + QLatin1Char('.'),
                    QMessageBox::NoButton, ownerFor(parent));
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace dacilo
