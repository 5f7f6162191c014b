// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/survey_window.h"

#include "toolkit/column_width.h"

#include "data/date_text.h"
#include "data/records.h"
#include "progress/charts_window.h"
#include "progress/report.h"
#include "progress/report_window.h"
#include "progress/survey_grid.h"
#include "toolkit/command_guard.h"
#include "toolkit/look.h"
#include "toolkit/paced_gauge.h"
#include "toolkit/spin_edit.h"
#include "toolkit/window_access.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace dacilo {
namespace {

QFont timesFont(int pixels, bool underline) {
    QFont f = lookFont(QStringLiteral("Times New Roman"), pixels, FontStyle::Bold);
    f.setUnderline(underline);
    return f;
}

QFrame* panel(QWidget* parent, int height) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    if (height > 0) {
        frame->setFixedHeight(height);
    }
    return frame;
}

SpinEdit* spinEdit(const QString& name, QWidget* parent) {
    auto* spin = new SpinEdit(parent);
    spin->setAccessibleName(name);
    spin->setMinimumWidth(64);
    return spin;
}

} // namespace

TForm6::TForm6(QWidget* parent) : QDialog(parent) {
    const QString caption = QStringLiteral("Pesquisa");
    setWindowTitle(caption);
    setAccessibleName(caption);
    setWindowFlags(ResizableDialogFlags);
    setSizeGripEnabled(true);

    // The button strip.
    Header1 = panel(this, 41);
    BitBtn1 = pictureButton(QStyle::SP_FileDialogDetailedView, QStringLiteral("Listar"), Header1);
    BitBtn3 = pictureButton(QStyle::SP_FileIcon, QStringLiteral("Relatorio"), Header1);
    BitBtn2 = pictureButton(QStyle::SP_FileDialogInfoView, QStringLiteral("&Graficos"), Header1);
    BitBtn4 = pictureButton(QStyle::SP_DialogCloseButton, QStringLiteral("&Sair"), Header1);
    setButtonStrip(Header1, {BitBtn1, BitBtn3, BitBtn2, BitBtn4});

    // Level and gauge.
    Panel3 = panel(this, 41);
    L6Nivel = captionLabel(QString(), timesFont(19, true), Panel3);
    G1 = new QProgressBar(Panel3);
    G1->setRange(0, 100);
    G1->setValue(0);
    G1->setTextVisible(true);
    G1->setFormat(QStringLiteral("%p%"));
    G1->setAccessibleName(QStringLiteral("Progresso"));
    G1->setFixedWidth(160);
    QSizePolicy keepPlace = G1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true); // the gauge can be painted as soon as it shows
    G1->setSizePolicy(keepPlace);
    G1->hide();
    auto* levelRow = new QHBoxLayout(Panel3);
    levelRow->setContentsMargins(8, 2, 8, 2);
    levelRow->addWidget(L6Nivel);
    levelRow->addStretch(1);
    levelRow->addWidget(G1);

    // The lesson range.
    Panel1 = panel(this, 40);
    const QFont rangeFont = timesFont(16, true);
    l1 = captionLabel(QStringLiteral("Listar da Lição"), rangeFont, Panel1);
    SE = spinEdit(QStringLiteral("Listar da Lição"), Panel1);
    Label1 = captionLabel(QStringLiteral("até"), rangeFont, Panel1);
    SE1 = spinEdit(QStringLiteral("até"), Panel1);
    L_Total = captionLabel(QString(), rangeFont, Panel1);
    l1->setBuddy(SE);
    Label1->setBuddy(SE1);
    auto* rangeRow = new QHBoxLayout(Panel1);
    rangeRow->setContentsMargins(8, 2, 8, 2);
    rangeRow->addWidget(l1);
    rangeRow->addWidget(SE);
    rangeRow->addWidget(Label1);
    rangeRow->addWidget(SE1);
    rangeRow->addSpacing(16);
    rangeRow->addWidget(L_Total);
    rangeRow->addStretch(1);

    // The grid: the titles stand in its fixed header, the listing in the rows below.
    Panel2 = panel(this, 0);
    Grid1 = new SurveyGrid(Panel2);
    Grid1->setAccessibleName(caption);
    Grid1->setFont(timesFont(13, false));
    Grid1->horizontalHeader()->setFont(Grid1->font());
    Grid1->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Grid1->horizontalHeader()->setHighlightSections(false);
    Grid1->verticalHeader()->hide();
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->content()->setFixedColour(palette().color(QPalette::Button));
    for (int c = 0; c < Grid1->columnCount(); ++c) {
        const int design = surveyColumnWidths()[std::size_t(c)];
        Grid1->setColumnWidth(c, c == 4 ? columnWidthFor(Grid1->font(), widestDateText(), design)
                                        : design);
    }
    // The title row and one empty row.
    Grid1->content()->setContent({}, SurveyRow{});
    auto* gridBox = new QVBoxLayout(Panel2);
    gridBox->setContentsMargins(0, 0, 0, 0);
    gridBox->addWidget(Grid1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Header1);
    column->addWidget(Panel3);
    column->addWidget(Panel1);
    column->addWidget(Panel2, 1);
    // The design size, widened to the grid's columns and tall enough for a dozen results.
    int gridWidth = 2 * Grid1->frameWidth() + 24;
    for (int c = 0; c < Grid1->columnCount(); ++c) {
        gridWidth += Grid1->columnWidth(c);
    }
    resize(std::max(463, gridWidth), 420);
    nameControls({{Header1, "Header1"},
                  {BitBtn1, "BitBtn1"},
                  {BitBtn3, "BitBtn3"},
                  {BitBtn2, "BitBtn2"},
                  {BitBtn4, "BitBtn4"},
                  {Panel3, "Panel3"},
                  {G1, "G1"},
                  {Panel1, "Panel1"},
                  {l1, "l1"},
                  {SE, "SE"},
                  {Label1, "Label1"},
                  {SE1, "SE1"},
                  {L_Total, "L_Total"},
                  {Panel2, "Panel2"},
                  {Grid1, "Grid1"},
                  {L6Nivel, "L6Nivel"}});

    connectCommand(BitBtn1, &QPushButton::clicked, this, &TForm6::BitBtn1Click);
    connectCommand(BitBtn2, &QPushButton::clicked, this, &TForm6::BitBtn2Click);
    connectCommand(BitBtn3, &QPushButton::clicked, this, &TForm6::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    // The range rule runs after every change of either edit, each typed digit included.
    for (SpinEdit* spin : {SE, SE1}) {
        connectCommand(spin, &SpinEdit::Changed, this, &TForm6::SEChange);
    }
}

TForm6::TForm6(const QString& dataDir, const QString& studentName, const QString& levelName,
               int lastLesson, QWidget* parent)
    : TForm6(parent) {
    dataDir_ = dataDir;
    studentName_ = studentName.left(StudentNameCapacity);
    SetCaption(L6Nivel, QStringLiteral("Nivel: ") + levelName);
    const int last = std::max(lastLesson, 1);
    SE1->setMaxValue(last);
    SE->setValue(1);
    SE1->setValue(last);
}

TForm6::~TForm6() {
    // A range edit that loses the focus while the window goes away settles its text and
    // tells of it; by then the rule has no window left to run in.
    for (SpinEdit* spin : {SE, SE1}) {
        disconnect(spin, nullptr, this, nullptr);
    }
}

int TForm6::SpinValue(const SpinEdit* spin) {
    return spin->Value();
}

void TForm6::SetCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    label->setAccessibleName(caption);
}

void TForm6::SEChange() {
    if (SpinValue(SE1) > SE1->MaxValue()) {
        SE1->setValue(SE1->MaxValue());
    }
    if (SpinValue(SE1) < SE1->MinValue()) {
        SE1->setValue(SE1->MinValue());
    }
    if (SpinValue(SE) < SE->MinValue()) {
        SE->setValue(SE->MinValue());
    }
    if (SpinValue(SE) > SpinValue(SE1)) {
        SE->setValue(SpinValue(SE1));
    }
}

int TForm6::GridRowCount() const {
    return Grid1->rowCount() + 1;
}

QString TForm6::Cells(int column, int row) const {
    if (row == 0) {
        return column >= 0 && column < Grid1->columnCount() ? surveyTitles()[std::size_t(column)]
                                                            : QString();
    }
    return Grid1->content()->cellText(column, row);
}

void TForm6::BitBtn1Click() {
    const int first = SpinValue(SE);
    const int last = SpinValue(SE1);
    G1->show();
    PacedGauge gauge(G1);
    // The gauge shows only while a listing runs, also when the listing fails.
    struct HideGauge {
        QProgressBar* gauge;
        ~HideGauge() { gauge->hide(); }
    } hideGauge{G1};
    // The rows found so far replace the grid's also when the listing fails part-way, so
    // that no row of an earlier, longer listing is seen among this one's.
    struct Listed {
        SurveyGridModel* grid;
        std::vector<TResultRec> results;
        bool done = false;
        ~Listed() {
            if (!done && !results.empty()) {
                grid->setContent(std::move(results), std::nullopt);
            }
        }
    } listed{Grid1->content(), {}};
    const QString approved = QStringLiteral("Aprovado");
    const SurveyResult result = listResultRecords(
        dataDir_, studentName_, first, last,
        [&](int, const TResultRec& rec) {
            TResultRec kept = rec;
            // The grid shows neither the name nor the spare text; the verdict's text is
            // shared among the rows.
            kept.StudentName.clear();
            kept.Spare.clear();
            if (kept.Verdict == approved) {
                kept.Verdict = approved;
            }
            listed.results.push_back(std::move(kept));
        },
        [&gauge](int percent) { gauge.set(percent); });
    listed.done = true;
    // The average row closes a listing; one that found nothing leaves one empty row.
    Grid1->content()->setContent(std::move(listed.results),
                                 result.found > 0 ? result.average : SurveyRow{});
    SetCaption(L_Total, foundText(result.found));
}

void TForm6::BitBtn2Click() {
    TForm7 charts(studentName_, dataDir_, this);
    charts.exec();
}

void TForm6::BitBtn3Click() {
    TForm11 report(dataDir_, this);
    // The grid's rows, written from the listed records rather than from their cell texts.
    const SurveyGridModel* grid = Grid1->content();
    report.setReportLines(
        buildReport(L6Nivel->text(), todayText(), grid->results(), grid->lastRow()));
    report.exec();
}

} // namespace dacilo
