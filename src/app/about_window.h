// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace dacilo {

// "Sobre Dacilo 2.0": the program's title and an Ok button.
class TForm14 final : public QDialog {
    Q_OBJECT
public:
    explicit TForm14(QWidget* parent = nullptr);

private:
    void Button1Click();

    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* LabelEffect1 = nullptr;
    QWidget* Shape1 = nullptr;
    QPushButton* Button1 = nullptr;
};

} // namespace dacilo
