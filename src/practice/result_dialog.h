#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace dacilo {

// "Resultado": the figures of a finished lesson and its verdict or classification.
class TForm5 final : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    void Button1Click();

    // Sets a label's caption and the name a screen reader reads for it.
    static void setCaption(QLabel* label, const QString& text);

    QFrame* Panel1;
    QLabel* MagicLabel1;
    QLabel* L1;
    QLabel* l2;
    QLabel* l3;
    QLabel* Label6;
    QLabel* l4;
    QLabel* l5;
    QLabel* l6;
    QPushButton* MagicButton1;
};

} // namespace dacilo
