// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/activation_watch.h"
#include "toolkit/window_access.h"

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

protected:
    void changeEvent(QEvent* event) override;

private:
    template <class> friend struct testing_support::WindowAccess;

    // Fills the grid from the ranking file; a missing or short file fails it (the
    // activation shows the stop box).
    void FormActivate();
    void BitBtn1Click();
    void fillGrid();

    QLabel* RzLabel1 = nullptr;
    QTableWidget* Grid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    QString dataDir_;
    // The stop box of a failed filling hands the activation back; that reads nothing.
    ActivationWatch activation_;
};

} // namespace dacilo
