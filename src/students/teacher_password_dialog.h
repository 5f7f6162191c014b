// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dacilo {

// Asks for the teacher's password before a command that only the teacher may give.
class TeacherPasswordDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TeacherPasswordDialog(QWidget* parent = nullptr);
    QString password() const;

private:
    QLabel* prompt = nullptr;
    QLineEdit* senha = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

// True when no teacher's password is set for dataDir, or when the one typed is right;
// a wrong one is told in the stop box, and a cancelled question is a no.
bool teacherAllowsInWindow(const QString& dataDir, QWidget* parent);

} // namespace dacilo
