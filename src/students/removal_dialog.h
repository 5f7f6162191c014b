// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/paced_gauge.h"
#include "toolkit/window_access.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace dacilo {

// Removal of an enrolled student with all his results. The list offers records 1 and
// up of the students file (never the practice account in record 0); the opened student
// cannot be removed.
class TForm8 final : public QDialog {
    Q_OBJECT
public:
    TForm8(const QString& dataDir, const QString& activeName, QWidget* parent = nullptr);

    // True once a removal has run in this dialog, whether it ended well or not: the
    // students may have been renumbered.
    bool removalRan() const { return removalRan_; }
    const QString& selectedName() const { return selectedName_; }

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    template <class> friend struct testing_support::WindowAccess;

    void FormActivate();
    void cb1Click();
    void Button2Click();
    void Button1Click();

    QLabel* Label1 = nullptr;
    QComboBox* cb1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Button1 = nullptr;
    QFrame* Panel1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* Label3D1 = nullptr;

    void FillList();
    void ShowProgress(int value);

    QString dataDir_;
    QString activeName_;
    QString selectedName_;
    bool listFilled_ = false;
    bool removing_ = false;
    bool removalRan_ = false;
    PacedGauge paced_{nullptr};
};

} // namespace dacilo
