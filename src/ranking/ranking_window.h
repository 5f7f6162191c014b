// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/activation_watch.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dacilo {

// "Dacilo 2.0  Recordes": the six places of the ranking file, read again each time the
// window becomes active.
class TForm12 final : public QDialog {
    Q_OBJECT
public:
    explicit TForm12(QString dataDir, QWidget* parent = nullptr);

    // Fills the grid from the ranking file; a missing or short file fails it (the
    // activation shows the stop box).
    void FormActivate();
    void BitBtn1Click();

    QLabel* RzLabel1 = nullptr;
    QTableWidget* Grid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillGrid();

    QString dataDir_;
    // The stop box of a failed filling hands the activation back; that reads nothing.
    ActivationWatch activation_;
};

} // namespace dacilo
