// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress/survey_grid.h"
#include "progress/survey_listing.h"
#include "toolkit/window_access.h"

#include <QDialog>
#include <QString>
#include <vector>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace dacilo {

class SpinEdit;

// "Pesquisa": the open student's recorded results over a range of lessons, in the order
// they were recorded, closed by an average row. From here come the text report and the
// progress charts.
class TForm6 final : public QDialog {
    Q_OBJECT
public:
    // A survey of no student: nothing is listed.
    explicit TForm6(QWidget* parent = nullptr);
    // The survey of a student as the main window opens it: the results file of dataDir,
    // the results recorded under studentName (cut to the 30 characters a result holds),
    // the level named in the caption and the range 1 .. lastLesson (at least 1).
    TForm6(const QString& dataDir, const QString& studentName, const QString& levelName,
           int lastLesson, QWidget* parent = nullptr);
    ~TForm6() override;

    const QString& studentName() const { return studentName_; }
    const QString& dataDir() const { return dataDir_; }

    // The grid as rows of texts: row 0 holds the column titles (the grid's fixed header),
    // rows 1 .. GridRowCount() - 1 the listing.
    int GridRowCount() const;
    QString Cells(int column, int row) const;
    // A spin edit's value; a text that is not a whole number counts as its minimum.
    static int SpinValue(const SpinEdit* spin);

private:
    template <class> friend struct testing_support::WindowAccess;

    // Keeps 1 <= SE <= SE1 <= the maximum of SE1.
    void SEChange();
    // "Listar": lists the results of the range.
    void BitBtn1Click();
    // "&Graficos": the progress charts of the student.
    void BitBtn2Click();
    // "Relatorio": the text report of the grid as it stands.
    void BitBtn3Click();
    // Sets a label's caption and the name a screen reader gives it.
    static void SetCaption(QLabel* label, const QString& caption);

    QFrame* Header1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QFrame* Panel3 = nullptr;
    QProgressBar* G1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* l1 = nullptr;
    SpinEdit* SE = nullptr;
    QLabel* Label1 = nullptr;
    SpinEdit* SE1 = nullptr;
    QLabel* L_Total = nullptr;
    QFrame* Panel2 = nullptr;
    SurveyGrid* Grid1 = nullptr;
    QLabel* L6Nivel = nullptr;

    QString studentName_; // results of this exact name are listed
    QString dataDir_;
};

} // namespace dacilo
