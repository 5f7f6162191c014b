// SPDX-License-Identifier: GPL-3.0-or-later
#include "students/teacher_password_dialog.h"

#include "data/errors.h"
#include "students/teacher_password.h"
#include "toolkit/message_boxes.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dacilo {

// Asks for the teacher's password and says whether a command may go ahead. teacherAllowsInWindow
// answers yes at once when the folder has no password; otherwise it runs the dialog modally and
// passes the typed text to teacherPasswordMatches. The dialog compares nothing itself: OK and
// Cancelar only end it, and the caller reads password() afterwards.
TeacherPasswordDialog::TeacherPasswordDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Senha do professor"));
    prompt = new QLabel(QStringLiteral("Senha do professor:"), this);
    prompt->setObjectName(QStringLiteral("prompt"));
    senha = new QLineEdit(this);
    senha->setObjectName(QStringLiteral("senha"));
    senha->setEchoMode(QLineEdit::Password);
    senha->setAccessibleName(QStringLiteral("Senha do professor:"));
    prompt->setBuddy(senha);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setAccessibleName(QStringLiteral("OK"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAccessibleName(QStringLiteral("Cancelar"));
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(senha);
    layout->addLayout(buttons);
}

QString TeacherPasswordDialog::password() const {
    return senha->text();
}

bool teacherAllowsInWindow(const QString& dataDir, QWidget* parent) {
    if (!teacherPasswordSet(dataDir)) {
        return true;
    }
    TeacherPasswordDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    bool right = false;
    try {
        // Argon2id is slow by design and the check blocks this thread, so the wait cursor covers
        // the pause.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The hash is taken over bytes: a password set in another encoding than UTF-8 would not
        // match here once it holds an accented letter.
        right = teacherPasswordMatches(dataDir, dialog.password().toUtf8());
        QApplication::restoreOverrideCursor();
    } catch (const DaciloError& e) {
        // Restored before the box opens, or the user would answer it under the wait cursor.
        QApplication::restoreOverrideCursor();
        showStopBox(e.message(), parent);
        // An unreadable password file ends here as a refusal, since teacherPasswordSet counts it
        // as set.
        return false;
    }
    if (!right) {
        showStopBox(QStringLiteral("Senha do professor incorreta. Nada foi mudado"), parent);
    }
    return right;
}

} // namespace dacilo
