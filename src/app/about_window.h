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
    void Button1Click();

    QFrame* Panel1;
    QLabel* Image1;
    QLabel* LabelEffect1;
    QWidget* Shape1;
    QPushButton* Button1;
};

} // namespace dacilo
