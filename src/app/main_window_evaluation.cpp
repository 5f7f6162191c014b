// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a lesson in the main window: ranking update, judgement, result record.
#include "app/main_window.h"

#include "classroom/class_window.h"

#include "data/checked16.h"
#include "data/date_text.h"
#include "practice/evaluation.h"
#include "practice/result_dialog.h"
#include "ranking/congratulation_window.h"
#include "ranking/ranking_update.h"
#include "ranking/ranking_window.h"
#include "toolkit/box_gauge.h"
#include "toolkit/message_boxes.h"

#include <QLabel>

namespace dacilo {
namespace {

// Shows the result dialog with the first line and the verdict or classification; the
// next "Iniciar" asks for a lesson once it has closed. The accuracy and the time are
// those the window's statistics show.
void showResult(TForm1* window, const QLabel* accuracy, const QLabel* time, const QString& first,
                const QString& outcome) {
    // The key that ended the lesson had the focus; the main window takes it back.
    const FocusComeback comeback(window);
    TForm5 dialog(window);
    dialog.setFigures({first, window->values().CurrentSpeed, accuracy->text(), outcome,
                       todayShortDateText(), time->text()});
    dialog.exec();
    window->values().NeedsLesson = true;
}

} // namespace

void TForm1::RecordResult() {
    PracticeValues& v = values_;
    // The lesson's keys are counted in 16 signed bits: more than 32767 stop the evaluation
    // here, before anything is judged or written.
    toI16(std::int32_t(v.CorrectKeys) + std::int32_t(v.WrongKeys));
    JudgeLesson();

    LessonFigures figures;
    figures.studentName = v.CurrentStudentName;
    figures.lesson = v.ResultLesson;
    figures.speed = v.CurrentSpeed;
    figures.correctKeys = v.CorrectKeys;
    figures.wrongKeys = v.WrongKeys;
    figures.minutes = v.ElapsedMinutes;
    figures.seconds = v.ElapsedSeconds;
    figures.verdict = v.CurrentVerdict;
    appendResult(Results, makeResultRecord(figures, todayText()));

    showResult(this, lblAcertos, PTempo,
               QStringLiteral("Lição: ") + QString::number(v.ResultLesson), v.CurrentVerdict);
}

void TForm1::JudgeLesson() {
    PracticeValues& v = values_;

    // The ranking first, while CurrentLesson is still the lesson just typed.
    const std::uint16_t score = lessonScore(v.CurrentSpeed, gAcertos->progress(), v.CurrentLesson);
    RankingFile ranking(v.DataDir, RankingFileName);
    const RankingOutcome entry = updateRanking(ranking, v.CurrentStudentName, score, todayText());
    if (entry.place != 0) {
        TForm13 congratulation(this);
        congratulation.setEntry(entry.place, entry.points);
        congratulation.exec();
    }

    v.ResultLesson = v.CurrentLesson;
    const Judgement j = judgeAgainstMinimums(v.CurrentLesson, v.TotalLessons, v.CurrentSpeed,
                                             lessonAccuracy(v.CorrectKeys, v.WrongKeys),
                                             v.RequiredSpeed, v.RequiredPrecision);
    v.CurrentVerdict = j.verdict;
    if (j.passed) {
        v.CurrentLesson = j.nextLesson;
        promoteStudent(Students, v.StudentIndex, v.CurrentLesson);
    }
}

void TForm1::ClassifyPractice() {
    const PracticeValues& v = values_;
    const auto accuracy = float(lessonAccuracy(v.CorrectKeys, v.WrongKeys));
    const int count = levelsBeaten(accuracy, v.CurrentSpeed, readLevels(Levels));
    showResult(this, lblAcertos, PTempo,
               v.ExtraExercise ? QStringLiteral("Reforço") : PracticeAccountName,
               practiceClassification(count));
}

void TForm1::RecordesClick() {
    TForm12 ranking(values_.DataDir, this);
    ranking.exec();
}

void TForm1::TurmaClick() {
    ClassWindow turma(values_.DataDir, this);
    turma.exec();
}

} // namespace dacilo
