// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/activation_watch.h"
#include "toolkit/window_access.h"

#include "progress/chart_data.h"

#include <QDialog>
#include <QString>
#include <cstdint>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace dacilo {

class ChartControl;
class ChartsGrid;

// The progress charts of one student: speed or accuracy of every recorded attempt,
// grouped by lesson, as a table and as a chart. Reads the results file itself, each
// time the window becomes active, and writes nothing.
class TForm7 final : public QDialog {
    Q_OBJECT
public:
    TForm7(const QString& studentName, const QString& dataDir, QWidget* parent = nullptr);

    const QString& studentName() const { return studentName_; }
    const QString& dataDir() const { return dataDir_; }

    // The loaded results and the highest lesson the range edits reach.
    const ChartResults& results() const { return results_; }
    int rangeMax() const { return rangeMax_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    template <class> friend struct testing_support::WindowAccess;

    // Empties the chart and loads the student's results again.
    void FormActivate();
    void Carregar();
    // The speed and the accuracy display.
    void Rd1Click();
    void RD2Click();
    // The display of the checked choice.
    void BitBtn2Click();
    void BitBtn3Click();
    void SE1Change();
    void SE2Change();
    // Spells out the lesson, attempt and value of a chart item (series, point from 0).
    void Chart1LButtonDblClk(int nSerie, int nPoint);
    void display(ChartMeasure measure);
    void emptyChart();

    QFrame* Panel1 = nullptr;
    QRadioButton* RD1 = nullptr;
    QRadioButton* RD2 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* SE1 = nullptr;
    QLabel* Label2 = nullptr;
    QSpinBox* SE2 = nullptr;
    QFrame* Panel3 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QProgressBar* G1 = nullptr;
    ChartsGrid* Grid1 = nullptr;
    ChartControl* Chart1 = nullptr;

    QString studentName_; // up to 30 characters
    QString dataDir_;
    // The loaded results and the limits of the range edits.
    ChartResults results_;
    std::int16_t rangeMin_ = 1;
    std::int16_t rangeMax_ = 1;

    // Coming back from its own stop box or help, or from another program, loads nothing.
    ActivationWatch activation_;
};

} // namespace dacilo
