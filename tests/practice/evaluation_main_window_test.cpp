// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "data/date_text.h"
#include "practice/lesson_road.h"
#include "practice/result_dialog.h"
#include "ranking/congratulation_window.h"
#include "support/child_text.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "toolkit/box_gauge.h"
#include "toolkit/command_guard.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace dacilo;
using namespace testing_support;

namespace {

// Every window the end of a lesson showed, in order.
struct Shown {
    QStringList order; // "TForm13", "TForm5", "box"
    QStringList congratulation;
    QStringList result; // L1, l2, l3, Label6, l4, l5, l6
    // Sampled while the result dialog is still open, so a test can tell whether NeedsLesson is
    // raised before or after the user closes it.
    bool needsLessonWhileResultOpen = false;
    QString box;
    const TForm1* window = nullptr; // the window whose lesson ends
};

// Answers a window of the end of a lesson as a user would and notes what it showed.
bool answerWindow(Shown& shown, QWidget* w) {
    // One answer per call: the first matching type decides, its texts are read, and only then is
    // its button clicked, so the notes never depend on a window that has already been closed.
    if (auto* d = qobject_cast<TForm13*>(w)) {
        shown.order << "TForm13";
        shown.congratulation << labelText(d, "Label1") << labelText(d, "Label2");
        testing_support::control<QPushButton>(d, "BitBtn1")->click();
    } else if (auto* d = qobject_cast<TForm5*>(w)) {
        shown.order << "TForm5";
        for (const char* label : {"L1", "l2", "l3", "Label6", "l4", "l5", "l6"}) {
            shown.result << labelText(d, label);
        }
        // Must stay ahead of the click. The click lets the evaluation go on, and a later reading
        // would give the final value of the flag.
        shown.needsLessonWhileResultOpen = shown.window->values().NeedsLesson;
        control<QPushButton>(d, "MagicButton1")->click();
    } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
        shown.order << "box";
        shown.box = box->windowTitle() + QStringLiteral(": ") + box->text();
        box->buttons().first()->click();
    } else {
        // A window of another type is neither noted nor clicked; false leaves it to the caller.
        return false;
    }
    return true;
}

// Each record's first value equals its position in the file, so StudentIndex 1 means ANA, whose
// highest lesson is 5, and index 0 means LIVRE.
std::vector<TStudentRec> students() {
    return {{0, QStringLiteral("LIVRE"), QString(), 1, QStringLiteral("1/1/24"), 0,
             QStringLiteral("INICIANTE")},
            {1, QStringLiteral("ANA"), QStringLiteral("SENHA"), 5, QStringLiteral("2/2/24"), 1,
             QStringLiteral("BASICO")},
            {2, QStringLiteral("BETO"), QString(), 3, QStringLiteral("3/3/24"), 0,
             QStringLiteral("INICIANTE")}};
}

// Six entries, 1000 points apart, best first: a top of 60000 gives 60000 down to 55000. Points are
// 16-bit, so top has to lie between 5000 and 65535 or an entry would wrap round.
std::vector<TRankingRec> ranking(int top) {
    std::vector<TRankingRec> recs;
    for (int k = 0; k < 6; ++k) {
        recs.push_back({QStringLiteral("R%1").arg(k + 1), std::uint16_t(top - 1000 * k),
                        QStringLiteral("5/5/24")});
    }
    return recs;
}

// Stands in the results file before each lesson ends, so the tests can prove that a new result is
// added after it and leaves it unchanged.
const TResultRec EarlierResult{
    QStringLiteral("BETO"),     3, QStringLiteral("4/4/24"), QString(), 70, 88.5f, 30, 1,
    QStringLiteral("Reprovado")};

// Every file of a data directory with its bytes; the empty lock file of the commands that
// write holds no data.
QMap<QString, QByteArray> snapshot(const TempDataDir& dir) {
    // Two snapshots are equal only if both the names and the bytes agree, so a file that was
    // created or removed shows up as well as one that was rewritten.
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
        // Skipped because a command may create this file between two snapshots, which would make
        // them differ although no data changed.
        if (name == QString::fromLatin1(LockFileName)) {
            continue;
        }
        files.insert(name, fileBytes(dir.file(name)));
    }
    return files;
}

// The end of a lesson in a fresh data directory: an enrolled student (ANA, record 1,
// highest lesson 5) who has just typed lesson 5 of 40, with a ranking of 12000, 11000, ... 7000.
class LessonEnd : public ::testing::Test {
public:
    void SetUp() override {
        writeRecords(dir.path(), StudentsFileName, students());
        writeRecords(dir.path(), RankingFileName, ranking(12000));
        writeRecords(dir.path(), ResultsFileName, std::vector<TResultRec>{EarlierResult});
        window = std::make_unique<TForm1>(TForm1::StartOptions{false});
        // Has to be set before any lesson ends: answerWindow follows this pointer as soon as a
        // result dialog appears.
        shown->window = window.get();
        PracticeValues& v = window->values();
        // Name and index have to point to the same record, because the results carry the name
        // while the promotion goes to the record at the index.
        v.CurrentStudentName = QStringLiteral("ANA");
        v.StudentIndex = 1;
        v.CurrentLevel = 1;
        v.CurrentLesson = 5;
        v.TotalLessons = 40;
        // Both minimums must be exceeded, not just reached, so 101 keys per minute and 90.03 per
        // cent pass by a narrow margin.
        v.RequiredSpeed = 100;
        v.RequiredPrecision = 90;
        typed(101, 280, 31, 90, "90.03%", 2, 5); // 90.03 per cent: passes
    }

    // The figures the live statistics left behind.
    void typed(int speed, int correct, int wrong, int gauge, const char* accuracy, int minutes,
               int seconds) {
        // The evaluation takes figures from the window's values and from its controls, so both are
        // filled here and the caller has to keep them consistent. The numbers are cast to 16 bits,
        // so they must fit.
        PracticeValues& v = window->values();
        v.CurrentSpeed = std::int16_t(speed);
        v.CorrectKeys = std::uint16_t(correct);
        v.WrongKeys = std::uint16_t(wrong);
        v.ElapsedMinutes = std::uint16_t(minutes);
        v.ElapsedSeconds = std::uint16_t(seconds);
        control<BoxGauge>(window.get(), "gAcertos")->setProgress(gauge);
        // The result dialog is expected to repeat this text unchanged, while the verdict and the
        // stored precision follow the key counts.
        control<QLabel>(window.get(), "lblAcertos")->setText(QString::fromUtf8(accuracy));
        // Both parts are padded to two digits: 2 minutes and 5 seconds give "02:05", the duration
        // the dialog is expected to show.
        control<QLabel>(window.get(), "PTempo")
            ->setText(QStringLiteral("%1:%2")
                          .arg(minutes, 2, 10, QLatin1Char('0'))
                          .arg(seconds, 2, 10, QLatin1Char('0')));
    }
    // The end of the seventh line hands over to these, inside the key's command.
    void recordResult() {
        runCommand([this] { MainWindowAccess::RecordResult(*window); });
    }
    void classifyPractice() {
        runCommand([this] { MainWindowAccess::ClassifyPractice(*window); });
    }

    // Reads the file again on each call, so the checks see what was really written and not what
    // the window holds.
    std::vector<TResultRec> results() {
        return readRecords<TResultRec>(dir.path(), ResultsFileName);
    }
    // The index is the record's position in the file and is not checked; it must be below the
    // number of records.
    std::int16_t maxLessonOf(int index) {
        return readRecords<TStudentRec>(dir.path(), StudentsFileName)[std::size_t(index)].MaxLesson;
    }

    // Members are destroyed in reverse order, so the window goes before the directory that holds
    // its files.
    TempDataDir dir;
    std::unique_ptr<TForm1> window;
    // Has to be declared before answering, whose initializer copies this pointer; members are
    // initialized in the order of their declaration.
    std::shared_ptr<Shown> shown = std::make_shared<Shown>();
    // The lambda holds its own shared pointer rather than the fixture, so the notes live as long
    // as the handler does. Without an answer the modal windows would keep the evaluation from
    // returning.
    EveryModal answering{[shown = shown](QWidget* w) { return answerWindow(*shown, w); }};
};

} // namespace

// Follows a passed lesson through all its effects: ranking entry, promotion, stored result, dialog
// and the state left in the window.
TEST_F(LessonEnd, PassedLessonIsRankedPromotedRecordedAndShown) {
    const QByteArray studentsBefore = fileBytes(dir.file(StudentsFileName));
    recordResult();

    // 101 keys/min x 90 per cent + 5 x 10 = 9140 comes after 12000, 11000 and 10000.
    EXPECT_EQ(shown->order, (QStringList{"TForm13", "TForm5"}));
    EXPECT_EQ(shown->congratulation, (QStringList{"Colocação: 4", "Pontos: 9140"}));
    const auto ranked = readRecords<TRankingRec>(dir.path(), RankingFileName);
    ASSERT_EQ(ranked.size(), 6u);
    // ANA takes the fourth place. R4 with 9000 and R5 with 8000 move down one, and R6 with 7000
    // drops out, because the ranking stays at six entries.
    EXPECT_EQ(ranked[3], (TRankingRec{QStringLiteral("ANA"), 9140, todayText()}));
    EXPECT_EQ(ranked[4].Name, QStringLiteral("R4"));
    EXPECT_EQ(ranked[5].Name, QStringLiteral("R5"));

    EXPECT_EQ(shown->result, (QStringList{"Lição: 5", "Velocidade: 101 teclas/minuto",
                                          "Precisão: 90.03%", "Resultado: ", "Aprovado",
                                          "Data: " + todayShortDateText(), "Duraçao: 02:05"}));
    // The flag goes up only after the dialog has been closed: false while it was open, true once
    // the command has ended.
    EXPECT_FALSE(shown->needsLessonWhileResultOpen);
    EXPECT_TRUE(window->values().NeedsLesson);

    const PracticeValues& v = window->values();
    // ResultLesson keeps the lesson that was typed, while CurrentLesson has already moved on to
    // the next one.
    EXPECT_EQ(v.ResultLesson, 5);
    EXPECT_EQ(v.CurrentLesson, 6);
    EXPECT_EQ(v.CurrentVerdict, QStringLiteral("Aprovado"));

    // Only MaxLesson of the student's record changed.
    QByteArray promoted = studentsBefore;
    // A student record takes 71 bytes, so record 1 starts at byte 71 and its MaxLesson 40 bytes
    // further on. The number is stored low byte first, so going from 5 to 6 changes a single byte.
    promoted[71 + 40] = 6;
    EXPECT_EQ(fileBytes(dir.file(StudentsFileName)), promoted);

    const QByteArray resultBytes = fileBytes(dir.file(ResultsFileName));
    // Two records of 80 bytes: the earlier result and the new one.
    ASSERT_EQ(resultBytes.size(), 160);
    const auto all = results();
    EXPECT_EQ(all[0], EarlierResult);
    const TResultRec& r = all[1];
    EXPECT_EQ(r.StudentName, QStringLiteral("ANA"));
    EXPECT_EQ(r.Lesson, 5); // the lesson typed, not the one it unlocked
    // The dialog shows the date whole; the record keeps its first ten characters.
    EXPECT_EQ(r.Date, todayShortDateText().left(10));
    EXPECT_EQ(r.Speed, 101);
    // The record keeps the quotient 100 x 280 / 311, about 90.032, and not the two decimals of the
    // label.
    EXPECT_FLOAT_EQ(r.Precision, 28000.0f / 311.0f);
    EXPECT_EQ(r.Minutes, 2);
    EXPECT_EQ(r.Seconds, 5);
    EXPECT_EQ(r.Verdict, QStringLiteral("Aprovado"));
    // The second record starts at byte 80. Its spare bytes follow 31 bytes of name, 2 of lesson
    // and 11 of date, hence offset 44, and they must be zero rather than leftover memory.
    EXPECT_EQ(resultBytes.mid(80 + 44, 16), QByteArray(16, '\0'));
}

// The three cases: lesson 5 raises the stored maximum from 5 to 6; lesson 2 unlocks 3, which is
// below the stored 6, so the record stays; lesson 40 of 40 has no successor, so both numbers stay
// at 40.
TEST_F(LessonEnd, PromotionRaisesButNeverLowersAndStopsAtTheLastLesson) {
    struct {
        int lesson, total, maxLesson;
        int storedMax, nextLesson;
    } const cases[] = {
        {5, 40, 5, 6, 6},
        {2, 40, 6, 6, 3},
        {40, 40, 40, 40, 40},
    };
    // Starts at 1 for the earlier result. The students file is rewritten for each case, but the
    // results file keeps growing by one record.
    int expectedResults = 1;
    for (const auto& c : cases) {
        auto recs = students();
        recs[1].MaxLesson = std::int16_t(c.maxLesson);
        writeRecords(dir.path(), StudentsFileName, recs);
        const QByteArray before = fileBytes(dir.file(StudentsFileName));
        // Set again for each case because the previous evaluation has moved CurrentLesson on. The
        // passing figures from SetUp stay in force.
        window->values().CurrentLesson = std::int16_t(c.lesson);
        window->values().TotalLessons = std::int16_t(c.total);
        // Lowered again, since the previous case left it raised and the check at the end of the
        // loop would otherwise prove nothing.
        window->values().NeedsLesson = false;

        recordResult();
        ++expectedResults;
        SCOPED_TRACE(c.lesson);
        EXPECT_EQ(window->values().CurrentLesson, c.nextLesson);
        EXPECT_EQ(maxLessonOf(1), c.storedMax);
        // Where the maximum does not rise, the file must be identical byte for byte, not merely
        // hold the same number.
        if (c.storedMax == c.maxLesson) {
            EXPECT_EQ(fileBytes(dir.file(StudentsFileName)), before);
        }
        const auto all = results();
        ASSERT_EQ(int(all.size()), expectedResults);
        EXPECT_EQ(all.back().Lesson, c.lesson);
        EXPECT_TRUE(window->values().NeedsLesson);
    }
}

// A failed lesson still adds a result and still asks for a new lesson, but leaves the students
// file and CurrentLesson alone.
TEST_F(LessonEnd, FailedLessonIsRecordedWithoutPromotion) {
    // The lowest of these entries is 55000, so no congratulation window comes before the result
    // dialog.
    writeRecords(dir.path(), RankingFileName, ranking(60000)); // 10050 enters no place
    const QByteArray rankingBefore = fileBytes(dir.file(RankingFileName));
    const QByteArray studentsBefore = fileBytes(dir.file(StudentsFileName));
    typed(100, 95, 5, 95, "95.00%", 1, 59); // speed only reaches the minimum

    recordResult();

    EXPECT_EQ(shown->order, QStringList{"TForm5"});
    EXPECT_EQ(shown->result.value(4), QStringLiteral("Reprovado"));
    EXPECT_EQ(shown->result.value(2), QStringLiteral("Precisão: 95.00%"));
    EXPECT_EQ(fileBytes(dir.file(RankingFileName)), rankingBefore);
    EXPECT_EQ(fileBytes(dir.file(StudentsFileName)), studentsBefore);
    EXPECT_EQ(window->values().CurrentLesson, 5);
    EXPECT_EQ(window->values().ResultLesson, 5);
    const auto all = results();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].Verdict, QStringLiteral("Reprovado"));
    EXPECT_EQ(all[1].Minutes, 1);
    EXPECT_EQ(all[1].Seconds, 59);
    EXPECT_TRUE(window->values().NeedsLesson);
}

// 700 x 100 + 5 x 10 = 70050 does not fit the 16-bit points. The score is held at 65535; wrapped
// round it would be 4514 and miss the ranking.
TEST_F(LessonEnd, ScoreAboveTheTopIsHeldAndTheEvaluationGoesOn) {
    // 700 keys/min at 100 per cent, with 32767 keys: the most that the lesson can count.
    typed(700, 32767, 0, 100, "100.00%", 0, 40);

    recordResult();

    EXPECT_EQ(shown->order, (QStringList{"TForm13", "TForm5"}));
    EXPECT_EQ(shown->congratulation, (QStringList{"Colocação: 1", "Pontos: 65535"}));
    EXPECT_EQ(readRecords<TRankingRec>(dir.path(), RankingFileName)[0].Points, 65535);
    // The lesson is also promoted and recorded, so holding the score does not cut the evaluation
    // short.
    EXPECT_EQ(maxLessonOf(1), 6);
    const auto all = results();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].Speed, 700);
    EXPECT_EQ(all[1].Verdict, QStringLiteral("Aprovado"));
    EXPECT_TRUE(window->values().NeedsLesson);
}

// Speed and accuracy must both exceed a level's thresholds. 120 at 90.5 per cent beats 60/85 and
// 100/88 and gives the third name; 60 only reaches the first speed and stays INICIANTE; 300 at 99
// per cent beats all five.
TEST_F(LessonEnd, PracticeLessonChangesNoFile) {
    struct {
        int speed, correct, wrong;
        const char* accuracy;
        const char* classification;
    } const cases[] = {
        {120, 181, 19, "90.50%", "INTERMEDIARIO"},
        {60, 200, 0, "100.00%", "INICIANTE"},
        {300, 990, 10, "99.00%", "EXCELENTE"},
    };
    window->values().CurrentStudentName = QStringLiteral("LIVRE");
    window->values().StudentIndex = 0;
    // Taken once before the loop, so the comparison after it covers all three evaluations
    // together.
    const auto before = snapshot(dir);
    for (const auto& c : cases) {
        shown->order.clear();
        shown->result.clear();
        window->values().NeedsLesson = false;
        // The gauge stays at 90 in every case. EXCELENTE needs more than 95 per cent, so the
        // classification cannot come from the gauge.
        typed(c.speed, c.correct, c.wrong, 90, c.accuracy, 1, 30);

        classifyPractice();

        SCOPED_TRACE(c.classification);
        EXPECT_EQ(shown->order, QStringList{"TForm5"});
        // In practice the first line shows the student's name where an enrolled student sees the
        // lesson.
        EXPECT_EQ(shown->result,
                  (QStringList{"LIVRE", QStringLiteral("Velocidade: %1 teclas/minuto").arg(c.speed),
                               "Precisão: " + QString::fromUtf8(c.accuracy),
                               "Resultado: ", QString::fromUtf8(c.classification),
                               "Data: " + todayShortDateText(), "Duraçao: 01:30"}));
        EXPECT_TRUE(window->values().NeedsLesson);
    }
    EXPECT_EQ(snapshot(dir), before);
    EXPECT_EQ(window->values().CurrentLesson, 5);
}

// A result that could not be recorded leaves the lesson over: Iniciar then asks for a
// lesson instead of typing on past the seventh line.
TEST_F(LessonEnd, AfterAResultThatCouldNotBeRecordedIniciarAsksForALesson) {
    // The evaluation gets as far as adding the result and fails there, because the file to add to
    // is gone.
    QFile::remove(dir.file(ResultsFileName));
    window->values().LineNo = 8; // as the seventh line's last key leaves it
    MainWindowAccess::StopTypingState(*window);
    recordResult();
    ASSERT_EQ(shown->order.value(shown->order.size() - 1), QStringLiteral("box"));
    // The failure came before the step that raises this flag, so the question asked by Iniciar
    // below cannot depend on it.
    EXPECT_FALSE(window->values().NeedsLesson);
    bool asked = false;
    // Arranged before the click, because the dialog opens while the click is still being handled.
    road::chooseInNextLessonDialog(2, [&](TForm4*) { asked = true; });
    control<QPushButton>(window.get(), "bIniciar")->click();
    // Choosing a lesson starts it again, so both timers are stopped to keep a late tick from
    // acting on the window.
    control<QTimer>(window.get(), "Timer1")->stop();
    control<QTimer>(window.get(), "Timer2")->stop();
    EXPECT_TRUE(asked);
    EXPECT_EQ(window->values().CurrentLesson, 2);
    EXPECT_EQ(window->values().LineNo, 1);
}

namespace {

struct FailureCase {
    // Also becomes the last part of the test's name, so it must be unique and consist of letters
    // and digits.
    const char* what;
    // Damages the data or the figures before the evaluation. TooManyKeys, for instance, counts
    // 30000 + 2768 = 32768 keys, one more than the 32767 a lesson may hold.
    std::function<void(LessonEnd&)> prepare;
    bool practice;
    // Window title and text joined by a colon, in the form answerWindow notes them.
    const char* box;
    bool rankingWritten; // the steps before the failure keep their effect
    bool promoted;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class LessonEndFailure : public LessonEnd, public ::testing::WithParamInterface<FailureCase> {};

} // namespace

TEST_P(LessonEndFailure, EndsTheEvaluationAtTheFailingStepWithoutDialog) {
    const FailureCase& c = GetParam();
    c.prepare(*this);
    // Taken after prepare, so the damage done on purpose does not count as a change made by the
    // evaluation.
    const auto before = snapshot(dir);

    c.practice ? classifyPractice() : recordResult();

    // The congratulation appears only if the ranking was written before the failure. The result
    // dialog is missing from both lists because a failure ends the evaluation before it.
    const QStringList expectedOrder =
        c.rankingWritten ? QStringList{"TForm13", "box"} : QStringList{"box"};
    EXPECT_EQ(shown->order, expectedOrder);
    EXPECT_EQ(shown->box, QString::fromUtf8(c.box));
    EXPECT_FALSE(window->values().NeedsLesson);

    const QString rankingName = QString::fromLatin1(RankingFileName);
    const QString studentsName = QString::fromLatin1(StudentsFileName);
    auto after = snapshot(dir);
    auto rest = before;
    // take removes the two files that are allowed to change, each checked against its own flag.
    // What remains must be equal, which also proves that no result was stored.
    EXPECT_EQ(after.take(rankingName) != rest.take(rankingName), c.rankingWritten);
    EXPECT_EQ(after.take(studentsName) != rest.take(studentsName), c.promoted);
    EXPECT_EQ(after, rest);
    // A failure before the ranking is written leaves no verdict and no promotion. Later failures
    // are not checked here, since the lesson may have moved on by then.
    if (!c.rankingWritten) {
        EXPECT_EQ(window->values().CurrentVerdict, QString());
        EXPECT_EQ(window->values().CurrentLesson, 5);
    }
}

// After prepare, each case gives practice, box, rankingWritten and promoted. Only the missing
// results file has both of the last two true, because ranking and promotion come before the result
// is added.
INSTANTIATE_TEST_SUITE_P(
    Cases, LessonEndFailure,
    ::testing::Values(
        FailureCase{"ShortRankingFile",
                    [](LessonEnd& t) {
                        auto five = ranking(12000);
                        // The ranking is read as six records, so with five the read runs past the
                        // end of the file.
                        five.pop_back();
                        writeRecords(t.dir.path(), RankingFileName, five);
                    },
                    false, "Dacilo2: Read beyond end of file.", false, false},
        FailureCase{"TooManyKeys",
                    [](LessonEnd& t) { t.typed(700, 30000, 2768, 91, "91.56%", 3, 0); }, false,
                    "Dacilo2: Range check error.", false, false},
        FailureCase{"MissingResultsFile",
                    [](LessonEnd& t) { QFile::remove(t.dir.file(ResultsFileName)); }, false,
                    "Dacilo2: File not found.", true, true},
        FailureCase{"ShortLevelsFile",
                    [](LessonEnd& t) {
                        t.window->values().CurrentStudentName = QStringLiteral("LIVRE");
                        // Two levels where five are read. Only practice uses the levels, so this
                        // case runs classifyPractice.
                        writeRecords(t.dir.path(), LevelsFileName,
                                     std::vector<TLevelRec>{{0, 60, 85}, {1, 100, 88}});
                    },
                    true, "Dacilo2: Read beyond end of file.", false, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ResultDialog, HasAFixedBorderThatHoldsItsTexts) {
    TForm5 d;
    // Long values on purpose, such as 32767, the largest 16-bit speed, so that the width check
    // below means something. The lesson text is passed complete, while the dialog adds the wording
    // around speed, precision, date and duration.
    d.setFigures({QStringLiteral("Lição: 48"), 32767, QStringLiteral("100.00"),
                  QStringLiteral("INTERMEDIARIO"), QStringLiteral("12/31/2026"),
                  QStringLiteral("123:59")});
    const QStringList captions{
        QStringLiteral("Lição: 48"),        QStringLiteral("Velocidade: 32767 teclas/minuto"),
        QStringLiteral("Precisão: 100.00"), QStringLiteral("INTERMEDIARIO"),
        QStringLiteral("Data: 12/31/2026"), QStringLiteral("Duraçao: 123:59")};
    // Has to keep the order of captions, as the two lists are compared by index.
    const char* const names[] = {"L1", "l2", "l3", "l4", "l5", "l6"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(labelText(&d, names[k]), captions[k]);
    }
    d.show();
    // The layout is settled only once the window is on screen, so the size checks make no sense if
    // this fails.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_GE(d.width(), 520);
    EXPECT_GE(d.height(), 260);
    const QSize before = d.size();
    d.resize(before + QSize(200, 100));
    // Lets pending events run, so that a resize arriving late would still be noticed.
    QTest::qWait(10);
    EXPECT_EQ(d.size(), before);
    for (const char* name : names) {
        const auto* l = d.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(l, nullptr) << name;
        // A label narrower than its size hint would cut off its text.
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
    }
}
