// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "data/date_text.h"
#include "practice/lesson_road.h"
#include "practice/practice_values.h"
#include "practice/result_dialog.h"
#include "ranking/congratulation_window.h"
#include "ranking/ranking_update.h"
#include "support/child_text.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/driven_timers.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "toolkit/box_gauge.h"
#include "toolkit/key_box.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace dacilo;
using testing_support::control;
using testing_support::fileBytes;
using testing_support::lessonLine;
using testing_support::readRecords;
using testing_support::TempDataDir;
using testing_support::writeRecords;

namespace {

// An enrolled student opens his account, chooses lesson 1 of the installation, types
// its seven lines with three wrong keys through the key box while the lesson timers
// run, and closes the windows that end the lesson.
TEST(WholeLesson, TypedInTheMainWindowItIsJudgedRecordedAndRanked) {
    TempDataDir dir;
    TStudentRec livre = readRecords<TStudentRec>(dir.path(), StudentsFileName).at(0);
    TStudentRec maria;
    maria.Id = 1;
    maria.Name = QStringLiteral("MARIA");
    maria.Password = QStringLiteral("ABC");
    maria.MaxLesson = 1;
    maria.Created = QStringLiteral("1/2/24");
    maria.Level = 0;
    maria.LevelName = QStringLiteral("INICIANTE");
    writeRecords<TStudentRec>(dir.path(), StudentsFileName, {livre, maria});
    const std::vector<TRankingRec> rankingBefore =
        readRecords<TRankingRec>(dir.path(), RankingFileName);
    const TLessonRec lesson = readRecords<TLessonRec>(dir.path(), LessonsFileName).at(0);

    TForm1 w(TForm1::StartOptions{false});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    road::answerNextLogin(1, QStringLiteral("abc"));
    road::chooseInNextLessonDialog(1);
    control<QPushButton>(&w, "bAbrir")->click();
    ASSERT_EQ(w.values().CurrentStudentName, QStringLiteral("MARIA"));
    ASSERT_EQ(lessonLine(&w, 1)->text(), lesson.Lines[0]);

    control<QPushButton>(&w, "bIniciar")->click();
    ASSERT_TRUE(control<KeyBox>(&w, "txtLetra")->isEnabled());
    ASSERT_TRUE(control<QTimer>(&w, "Timer1")->isActive());

    // What ends the lesson: the congratulation for the new first place, then the result.
    bool congratulated = false;
    QStringList result;
    testing_support::onNextDialog<TForm13>([&](TForm13* d) {
        congratulated = true;
        testing_support::control<QPushButton>(d, "BitBtn1")->click();
    });
    testing_support::onNextDialog<TForm5>([&](TForm5* d) {
        for (const char* label : {"L1", "l2", "l3", "l4", "l6"}) {
            result << testing_support::labelText(d, label);
        }
        testing_support::control<QPushButton>(d, "MagicButton1")->click();
    });

    testing_support::DrivenTimers timers(&w);
    int keys = 0;
    for (int k = 0; k < 7; ++k) {
        const QString line = lesson.Lines[k];
        switch (k) {
        case 0: // a wrong key before the first letter
            road::typeKey(control<KeyBox>(&w, "txtLetra"), QLatin1Char('x'));
            break;
        case 2: // Enter in the middle of the line
            road::typeKeys(control<KeyBox>(&w, "txtLetra"), line.left(5));
            road::typeKey(control<KeyBox>(&w, "txtLetra"), QChar(13));
            road::typeKeys(control<KeyBox>(&w, "txtLetra"), line.mid(5) + QChar(13));
            break;
        case 4: // a capital where a small letter is due
            road::typeKey(control<KeyBox>(&w, "txtLetra"), line.at(0).toUpper());
            break;
        default:
            break;
        }
        if (k != 2) {
            road::typeKeys(control<KeyBox>(&w, "txtLetra"), line + QChar(13));
        }
        keys += line.size() + 1;
        if (k < 6) {
            ASSERT_EQ(w.values().LineNo, k + 2);
            // The student takes his time between lines while the clock runs.
            timers.advance(300);
        }
    }
    ASSERT_TRUE(testing_support::waitFor([&] { return !result.isEmpty(); }, 15000));

    const PracticeValues& v = w.values();
    EXPECT_EQ(v.CorrectKeys, keys);
    EXPECT_EQ(v.WrongKeys, 3);
    EXPECT_GE(v.ElapsedMinutes * 60 + v.ElapsedSeconds, 1);
    EXPECT_GT(v.CurrentSpeed, 60);
    EXPECT_TRUE(congratulated);
    EXPECT_EQ(v.CurrentVerdict, QStringLiteral("Aprovado"));
    EXPECT_TRUE(v.NeedsLesson);
    EXPECT_FALSE(control<KeyBox>(&w, "txtLetra")->isEnabled());
    EXPECT_FALSE(control<QTimer>(&w, "Timer1")->isActive());
    EXPECT_TRUE(control<QPushButton>(&w, "bIniciar")->isEnabled());
    ASSERT_EQ(result.size(), 5);
    EXPECT_EQ(result[0], QStringLiteral("Lição: 1"));
    EXPECT_EQ(result[2], QStringLiteral("Precisão: ") + control<QLabel>(&w, "lblAcertos")->text());
    EXPECT_EQ(result[4], QStringLiteral("Duraçao: ") + control<QLabel>(&w, "PTempo")->text());

    // One result record with the figures the window showed.
    const std::vector<TResultRec> results = readRecords<TResultRec>(dir.path(), ResultsFileName);
    ASSERT_EQ(results.size(), 1u);
    const TResultRec& r = results[0];
    EXPECT_EQ(r.StudentName, QStringLiteral("MARIA"));
    EXPECT_EQ(r.Lesson, 1);
    EXPECT_EQ(r.Date, todayText());
    EXPECT_EQ(r.Speed, v.CurrentSpeed);
    EXPECT_FLOAT_EQ(r.Precision, float(keys * 100.0 / (keys + 3)));
    EXPECT_EQ(r.Minutes, v.ElapsedMinutes);
    EXPECT_EQ(r.Seconds, v.ElapsedSeconds);
    EXPECT_EQ(r.Verdict, QStringLiteral("Aprovado"));
    const QByteArray bytes = fileBytes(dir.file(QStringLiteral("dac004.dbx")));
    ASSERT_EQ(bytes.size(), 80);
    EXPECT_EQ(bytes.mid(44, 16), QByteArray(16, '\0')); // the spare field

    // The pass unlocks lesson 2; the practice account is untouched.
    const std::vector<TStudentRec> students =
        readRecords<TStudentRec>(dir.path(), StudentsFileName);
    ASSERT_EQ(students.size(), 2u);
    EXPECT_EQ(students[0], livre);
    TStudentRec promoted = maria;
    promoted.MaxLesson = 2;
    EXPECT_EQ(students[1], promoted);

    // The first place is the lesson's score; the other entries moved down one place.
    const std::vector<TRankingRec> ranking = readRecords<TRankingRec>(dir.path(), RankingFileName);
    ASSERT_EQ(ranking.size(), 6u);
    EXPECT_EQ(ranking[0].Name, QStringLiteral("MARIA"));
    EXPECT_EQ(ranking[0].Points,
              lessonScore(v.CurrentSpeed, control<BoxGauge>(&w, "gAcertos")->progress(), 1));
    EXPECT_EQ(ranking[0].Date, todayText());
    for (int k = 1; k < 6; ++k) {
        EXPECT_EQ(ranking[k], rankingBefore[k - 1]) << "place " << k + 1;
    }

    // The next "Iniciar" asks for a lesson and offers the new one.
    int offered = 0;
    road::chooseInNextLessonDialog(0, [&](TForm4* d) {
        offered = testing_support::control<QSpinBox>(d, "SpinLicao")->value();
    });
    control<QPushButton>(&w, "bIniciar")->click();
    control<QTimer>(&w, "Timer1")->stop();
    control<QTimer>(&w, "Timer2")->stop();
    EXPECT_EQ(offered, 2);
    EXPECT_FALSE(w.values().NeedsLesson);
    EXPECT_EQ(control<QLabel>(&w, "PTempo")->text(), QStringLiteral("0:00"));
}

} // namespace
