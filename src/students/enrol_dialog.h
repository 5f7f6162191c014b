#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dacilo {

// Enrolment: a name, a starting level and a password make a new record at the end of
// the students file. Any number of students can be saved in one showing.
class TForm3 final : public QDialog {
    Q_OBJECT
public:
    TForm3(const QString& dataDir, QWidget* parent = nullptr);

    void Button1Click();
    void Button2Click();
    void Button3Click();

    QPushButton* button1;
    QPushButton* button2;
    QPushButton* button3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit1;
    QComboBox* cb1;
    QLineEdit* Edit2;

private:
    QString dataDir_;
};

} // namespace dacilo
