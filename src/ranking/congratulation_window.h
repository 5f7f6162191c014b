// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace dacilo {

// "Os melhores": announces a new ranking entry with its place and points, which blink
// together until the window is closed.
class TForm13 final : public QDialog {
    Q_OBJECT
public:
    explicit TForm13(QWidget* parent = nullptr);
    // Sets the two texts: "Colocação: " and the place, "Pontos: " and the points.
    void setEntry(int place, unsigned points);

private:
    void BitBtn1Click();
    void Timer1Timer();

    QPushButton* BitBtn1 = nullptr;
    QLabel* MagicLabel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QTimer* Timer1 = nullptr;
};

} // namespace dacilo
