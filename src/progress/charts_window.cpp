// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/charts_window.h"

#include "data/checked16.h"
#include "data/records.h"
#include "progress/charts_grid.h"
#include "toolkit/chart_control.h"
#include "toolkit/command_guard.h"
#include "toolkit/help_viewer.h"
#include "toolkit/look.h"
#include "toolkit/maximize.h"
#include "toolkit/paced_gauge.h"
#include "toolkit/window_access.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace dacilo {
namespace {

QFrame* makePanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

QPushButton* makeButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    // The mark that makes a shortcut in the caption is left out of the accessible name: "&Sair" is
    // announced as "Sair".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    // QDialog would otherwise let Enter, pressed in a range edit, click one of these buttons.
    button->setAutoDefault(false);
    return button;
}

// A range edit: the control itself takes any 16-bit value, the range rules pull it back.
QSpinBox* makeRangeEdit(QLabel* caption, QWidget* parent) {
    auto* edit = new QSpinBox(parent);
    edit->setRange(std::numeric_limits<std::int16_t>::min(),
                   std::numeric_limits<std::int16_t>::max());
    // Set before the constructor connects the change handlers, so this first value passes through
    // no range rule.
    edit->setValue(1);
    // A number being typed is taken when it is complete (Enter, or leaving the edit),
    // not digit by digit: the rules would otherwise pull back its first digit.
    edit->setKeyboardTracking(false);
    edit->setAccessibleName(caption->text());
    caption->setBuddy(edit);
    return edit;
}

} // namespace

// Controls are built and given their starting values first and connected last, so that building
// them runs no handler. No results are read here: loading waits for the activation that
// changeEvent sees, and until then both range limits stay at 1.
TForm7::TForm7(const QString& studentName, const QString& dataDir, QWidget* parent)
    : QDialog(parent), studentName_(studentName.left(StudentNameCapacity)), dataDir_(dataDir) {
    const QString caption = QStringLiteral("Graficos        Dacilo 2.0");
    setWindowCaption(this, caption);
    setWindowFlags(ResizableDialogFlags);
    openMaximized(this);

    Panel1 = makePanel(this);
    RD1 = new QRadioButton(QStringLiteral("Velocidade"), Panel1);
    RD1->setAccessibleName(RD1->text());
    // RD1 and RD2 share Panel1 as parent, which makes them exclude each other. With this one
    // checked from the start, BitBtn2 has a choice to display before any radio button is clicked.
    RD1->setChecked(true);
    RD2 = new QRadioButton(QStringLiteral("Precisão"), Panel1);
    RD2->setAccessibleName(RD2->text());
    auto* choice = new QHBoxLayout(Panel1);
    choice->addWidget(RD1);
    choice->addWidget(RD2);

    Panel2 = makePanel(this);
    Label1 = new QLabel(QStringLiteral("da lição"), Panel2);
    Label1->setAccessibleName(Label1->text());
    SE1 = makeRangeEdit(Label1, Panel2);
    Label2 = new QLabel(QStringLiteral("até"), Panel2);
    Label2->setAccessibleName(Label2->text());
    SE2 = makeRangeEdit(Label2, Panel2);
    auto* range = new QHBoxLayout(Panel2);
    range->addWidget(Label1);
    range->addWidget(SE1);
    range->addWidget(Label2);
    range->addWidget(SE2);

    Panel3 = makePanel(this);
    BitBtn2 = makeButton(QStringLiteral("Exibir"), Panel3);
    BitBtn3 = makeButton(QStringLiteral("&Ajuda"), Panel3);
    BitBtn1 = makeButton(QStringLiteral("&Sair"), Panel3);
    auto* buttons = new QHBoxLayout(Panel3);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    buttons->addWidget(BitBtn1);

    G1 = new QProgressBar(this);
    G1->setRange(0, 100);
    G1->setValue(0);

    Grid1 = new ChartsGrid(this);

    Chart1 = new ChartControl(this);
    Chart1->setGaps(QMargins(41, 40, 50, 40));
    Chart1->setDecimals(0);
    Chart1->setBackColour(QColor(192, 192, 192));
    // The points over each lesson are its attempts.
    Chart1->setTitle(ChartControl::Title::PointAxis, QStringLiteral("Tentativa"));

    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(Panel1);
    top->addWidget(Panel2);
    top->addWidget(Panel3);
    top->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(top);
    column->addWidget(G1);
    // The stretch factors 1 and 2 share out the spare height: the chart takes two parts for each
    // one of the table.
    column->addWidget(Grid1, 1);
    column->addWidget(Chart1, 2);

    nameControls({{Panel1, "Panel1"},
                  {RD1, "RD1"},
                  {RD2, "RD2"},
                  {Panel2, "Panel2"},
                  {Label1, "Label1"},
                  {SE1, "SE1"},
                  {Label2, "Label2"},
                  {SE2, "SE2"},
                  {Panel3, "Panel3"},
                  {BitBtn2, "BitBtn2"},
                  {BitBtn3, "BitBtn3"},
                  {BitBtn1, "BitBtn1"},
                  {G1, "G1"},
                  {Grid1, "Grid1"},
                  {Chart1, "Chart1"}});

    // Connected to clicked, not toggled: a click on the choice already checked displays it again,
    // with the range as it now stands, and a change made by code displays nothing.
    connectCommand(RD1, &QRadioButton::clicked, this, &TForm7::Rd1Click);
    connectCommand(RD2, &QRadioButton::clicked, this, &TForm7::RD2Click);
    connectCommand(BitBtn2, &QPushButton::clicked, this, &TForm7::BitBtn2Click);
    connectCommand(BitBtn3, &QPushButton::clicked, this, &TForm7::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connectCommand(SE1, &QSpinBox::valueChanged, this, &TForm7::SE1Change);
    connectCommand(SE2, &QSpinBox::valueChanged, this, &TForm7::SE2Change);
    connectCommand(Chart1, &ChartControl::leftDoubleClicked, this, &TForm7::Chart1LButtonDblClk);
    connectCommand(Chart1, &ChartControl::rightPressed, this, &TForm7::Chart1LButtonDblClk);
}

// The base class handles the event first. The load then runs through runCommand, as it comes from
// an event and not from a signal wired by connectCommand.
void TForm7::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (activation_.isFreshActivation(this, event)) {
        runCommand([this] { FormActivate(); });
    }
}

void TForm7::emptyChart() {
    Chart1->beginDataUpdate(0, 0);
    Chart1->selectSeries(0);
    Chart1->setPoint(0, 0);
    Chart1->endDataUpdate();
}

// The chart is emptied before loading, so a load that fails leaves no earlier curves on it.
void TForm7::FormActivate() {
    emptyChart();
    Carregar();
}

// results_ is assigned only once loadChartResults has returned; if that throws, the earlier
// results and limits stay. The gauge is lent to the callback by reference and must outlive the
// call.
void TForm7::Carregar() {
    PacedGauge gauge(G1);
    results_ = loadChartResults(dataDir_, studentName_, [&gauge](int v) { gauge.set(v); });
    // The new upper limit has to be in place before the edits are set, because setValue fires
    // SE1Change and SE2Change, which judge by it. With the edits at 5 and 8 and a highest lesson
    // of 12, SE1 goes to 1 while SE2 is still 8, then SE2 goes to 12.
    rangeMax_ = toI16(results_.highestLesson());
    SE1->setValue(1);
    SE2->setValue(rangeMax_);
    rangeMin_ = 1;
}

// A corrected value is written back with setValue, which fires this handler again; the chain ends
// when the rule returns the value it was given. The rule takes the edit's own value first, then
// the other edit's.
void TForm7::SE1Change() {
    const int v = firstLessonRule(SE1->value(), SE2->value(), rangeMin_, rangeMax_);
    if (v != SE1->value()) {
        SE1->setValue(v);
    }
}

void TForm7::SE2Change() {
    const int v = lastLessonRule(SE2->value(), SE1->value(), rangeMin_, rangeMax_);
    if (v != SE2->value()) {
        SE2->setValue(v);
    }
}

void TForm7::Rd1Click() {
    display(ChartMeasure::Speed);
}

void TForm7::RD2Click() {
    display(ChartMeasure::Precision);
}

void TForm7::BitBtn2Click() {
    if (RD1->isChecked()) {
        Rd1Click();
    } else {
        RD2Click();
    }
}

void TForm7::BitBtn3Click() {
    HelpViewer::showHelp(this, dataDir_, QStringLiteral("Graficos"));
}

void TForm7::display(ChartMeasure measure) {
    // A number still being typed into a range edit counts, after its rule.
    SE1->interpretText();
    // Taking in the typed text fires the change handlers, so both values must be read only after
    // these two calls.
    SE2->interpretText();
    const ChartTable table = chartTable(results_, SE1->value(), SE2->value(), measure);
    // Without lessons one blank lesson column remains, so the grid is 2 columns wide and the chart
    // gets one series.
    const int lessonColumns = std::max(int(table.lessons.size()), 1);
    const int rows = table.rows();

    // Every cell is written afresh, so that nothing of an earlier display (the other
    // measure, another range) is shown or charted with this one.
    Grid1->clearCells();
    Grid1->setGridColCount(lessonColumns + 1);
    Grid1->setGridRowCount(rows + 1);
    Grid1->setCell(0, 0, QStringLiteral("No\\Lição"));
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const int column = int(c) + 1;
        Grid1->setCell(column, 0, QString::number(table.lessons[c]));
        const auto& values = table.columns[c];
        for (std::size_t a = 0; a < values.size(); ++a) {
            const int row = int(a) + 1;
            Grid1->setCell(column, row, QString::number(values[a]));
            // Lessons can differ in their number of attempts, so each column numbers the rows it
            // reaches. With 3 attempts in the first and 5 in the second, rows 1 to 3 are numbered
            // twice alike, and rows 4 and 5 by the second alone; the first keeps blank cells
            // there.
            Grid1->setCell(0, row, QString::number(row));
        }
    }

    const MeasureTexts texts = measureTexts(measure);
    // Both ends of the value axis are set from the measure and not from the data, so displays of
    // different ranges share one scale.
    Chart1->setValueAxisLimit(ChartControl::Limit::Lowest, 0);
    Chart1->setValueAxisLimit(ChartControl::Limit::Highest, texts.axisMaximum);
    Chart1->setTitle(ChartControl::Title::ValueAxis, texts.axisTitle);
    Chart1->setTitle(ChartControl::Title::Heading, texts.heading);

    // The chart shows exactly the numbers the grid holds.
    const int columnCount = Grid1->gridColCount();
    const int rowCount = Grid1->gridRowCount();
    // Series and points count from 0 and leave out the header cells: a grid of 4 columns and 6
    // rows gives 3 series of 5 points, cell (1, 1) being point 0 of series 0.
    Chart1->beginDataUpdate(columnCount - 1, rows);
    for (int c = 1; c < columnCount; ++c) {
        Chart1->selectSeries(c - 1);
        for (int a = 1; a < rowCount; ++a) {
            // Each series gets a point for every row, so the blank cells of a lesson with fewer
            // attempts go through cellNumber too.
            Chart1->setPoint(a - 1, float(cellNumber(Grid1->cell(c, a))));
        }
    }
    Chart1->endDataUpdate();
    for (int c = 1; c < columnCount; ++c) {
        Chart1->setSeriesLegend(c - 1, Grid1->cell(c, 0));
    }
}

// Undoes the shift made in display: series 2, point 4 reads the lesson from cell (3, 0), the
// attempt from (0, 5) and the value from (3, 5). An item outside the grid yields empty texts.
void TForm7::Chart1LButtonDblClk(int nSerie, int nPoint) {
    const QString lesson = Grid1->cell(nSerie + 1, 0);
    const QString attempt = Grid1->cell(0, nPoint + 1);
    const QString value = Grid1->cell(nSerie + 1, nPoint + 1);
    Chart1->setMessageText(itemMessage(lesson, attempt, value));
}

} // namespace dacilo
