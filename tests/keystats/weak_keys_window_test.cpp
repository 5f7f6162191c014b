// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson typed with wrong keys in the main window leaves its keystroke statistics, and
// "Teclas fracas" shows them on the keyboard.
#include "app/main_window.h"
#include "keyboard/keyboard_guide.h"
#include "keystats/key_stats_file.h"
#include "keystats/reforco.h"
#include "keystats/weak_keys_window.h"
#include "practice/lesson_road.h"
#include "practice/result_dialog.h"
#include "ranking/congratulation_window.h"
#include "support/child_text.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "support/records.h"
#include "toolkit/text_view.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSpinBox>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace dacilo;
using namespace testing_support;

namespace {

// The pointer goes into the chars of s, so s has to outlive it and stay unchanged. A character
// without an entry gives null, which the callers assert against before they read a field.
const CharStats* find(const LessonKeyStats& s, char16_t c) {
    for (const CharStats& x : s.chars) {
        if (x.ch == c) {
            return &x;
        }
    }
    return nullptr;
}

} // namespace

TEST(WeakKeysWindow, ALessonWithErrorsShowsOnTheMap) {
    TempDataDir dir;
    TStudentRec livre = readRecords<TStudentRec>(dir.path(), StudentsFileName).at(0);
    writeRecords<TStudentRec>(dir.path(), StudentsFileName,
                              {livre, studentRecord(1, "MARIA", "", 1, 0)});
    // Lessons are numbered from 1 and the records from 0, so at(0) is lesson 1, the one chosen
    // below. Its lines tell the test which keys to type.
    const TLessonRec lesson = readRecords<TLessonRec>(dir.path(), LessonsFileName).at(0);

    TForm1 w(TForm1::StartOptions{false});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Both answers are lined up before the click, since the dialogs they are meant for come up
    // while the click is being handled. The assertion on the student's name shows that the login
    // took MARIA.
    road::answerNextLogin(1, QString());
    road::chooseInNextLessonDialog(1);
    control<QPushButton>(&w, "bAbrir")->click();
    ASSERT_EQ(w.values().CurrentStudentName, QStringLiteral("MARIA"));
    control<QPushButton>(&w, "bIniciar")->click();
    // With the two timers stopped, none of their ticks can come between the typed keys, however
    // slow the machine is.
    control<QTimer>(&w, "Timer1")->stop();
    control<QTimer>(&w, "Timer2")->stop();

    // The handlers have to wait before the typing starts, because the last Enter of the loop ends
    // the lesson and brings the dialogs up. The flag is set in the second one, so it also tells
    // that the first did not block the way.
    onNextDialog<TForm13>([](TForm13* d) { control<QPushButton>(d, "BitBtn1")->click(); });
    bool shown = false;
    onNextDialog<TForm5>([&](TForm5* d) {
        shown = true;
        control<QPushButton>(d, "MagicButton1")->click();
    });
    // Wrong keys: j for f at the first f of every line but the third, which has a
    // composed ã there; k for j at the first j of lines 4 to 6, h on line 7; a pause
    // after line 4.
    for (int k = 0; k < 7; ++k) {
        const QString line = lesson.Lines[k];
        // indexOf gives -1 for a letter the line lacks, which no i equals, so such a line would
        // get no wrong key. The seven wrong places expected for f below therefore need an f in
        // each of the seven lines.
        const qsizetype firstF = line.indexOf(QLatin1Char('f'));
        const qsizetype firstJ = line.indexOf(QLatin1Char('j'));
        for (qsizetype i = 0; i < line.size(); ++i) {
            // The wrong key goes in at the same i as the right one that follows: an error does not
            // move the lesson on, and the place still waits for its own character.
            if (i == firstF) {
                if (k == 2) {
                    // The ã arrives as text committed by an input method and not as a key press,
                    // so this covers the other way a character can reach the box.
                    road::commitFromInputMethod(control<KeyBox>(&w, "txtLetra"),
                                                QStringLiteral("ã"));
                } else {
                    road::typeKey(control<KeyBox>(&w, "txtLetra"), QLatin1Char('j'));
                }
            }
            if (k >= 3 && i == firstJ) {
                road::typeKey(control<KeyBox>(&w, "txtLetra"),
                              k == 6 ? QLatin1Char('h') : QLatin1Char('k'));
            }
            road::typeKey(control<KeyBox>(&w, "txtLetra"), line.at(i));
        }
        // Each line is closed by its own Enter, the last one included; the statistics count it as
        // a character of its own.
        road::typeKey(control<KeyBox>(&w, "txtLetra"), QChar(13));
        if (k == 3) {
            // The same button that began the lesson takes it up again after the pause. The box
            // must accept keys once more before the loop goes on, and the timers are stopped a
            // second time because the lesson has been set running again.
            control<QPushButton>(&w, "bPausar")->click();
            control<QPushButton>(&w, "bIniciar")->click();
            ASSERT_TRUE(control<KeyBox>(&w, "txtLetra")->isEnabled());
            control<QTimer>(&w, "Timer1")->stop();
            control<QTimer>(&w, "Timer2")->stop();
        }
    }
    ASSERT_TRUE(waitFor([&] { return shown; }));
    // The statistics are filed after the result is recorded, so the dialog having been shown does
    // not mean the file is there yet. The test waits for the record itself.
    ASSERT_TRUE(waitFor([&] { return readKeyStats(dir.path()).size() == 1; }));

    const LessonKeyStats s = readKeyStats(dir.path()).at(0);
    EXPECT_EQ(s.student, QStringLiteral("MARIA"));
    EXPECT_EQ(s.lesson, 1);
    EXPECT_EQ(s.attempt, 1);
    const CharStats* f = find(s, u'f');
    ASSERT_TRUE(f);
    // One wrong place in each of the seven lines: six with j and one with ã, as the two confusions
    // below divide them.
    EXPECT_EQ(f->wrong, 7);
    EXPECT_EQ(f->confusions[0], (Confusion{u'j', 6}));
    EXPECT_EQ(f->confusions[1], (Confusion{u'ã', 1}));
    // Key times are taken even though both of the window's timers stand still.
    EXPECT_GT(f->timed, 0);
    const CharStats* enter = find(s, u'\r');
    ASSERT_TRUE(enter);
    // Seven lines, seven Enters: the one that ends the lesson is counted too, and counted once.
    EXPECT_EQ(enter->asked, 7);

    // The lesson's map over the on-screen keyboard, read out as text.
    auto* overlay = w.findChild<WeakKeyBoard*>(QStringLiteral("weakKeysOverlay"));
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isVisible());
    // geometry() is measured in the parent's coordinates and rect() begins at 0,0, so equality
    // puts the overlay exactly over the keyboard guide, with no margin or offset.
    EXPECT_EQ(overlay->geometry(), control<KeyboardGuide>(&w, "Keyboard")->rect());
    const QStringList caption = overlay->captionLines();
    ASSERT_EQ(caption.size(), 3); // F and J with their confusions, then the fingers
    EXPECT_TRUE(caption[0].startsWith(QStringLiteral("F (")));
    EXPECT_TRUE(
        caption[0].endsWith(QStringLiteral("j em vez de f: 6 vezes; ã em vez de f: 1 vez")));
    // section() from field 1 on takes all that follows the first colon, later colons included. The
    // key's name and rate before it are left unchecked here.
    EXPECT_EQ(caption[1].section(QLatin1Char(':'), 1),
              QStringLiteral(" k em vez de j: 3 vezes; h em vez de j: 1 vez"));
    EXPECT_TRUE(caption[2].startsWith(QStringLiteral("Dedos: ")));
    EXPECT_TRUE(
        overlay->accessibleDescription().contains(QStringLiteral("j em vez de f: 6 vezes")));
    // A picture is saved when the environment variable names a file; otherwise this step does
    // nothing and the test runs the same.
    const QString windowShot = qEnvironmentVariable("DACILO_WEAK_KEYS_MAIN_SHOT");
    if (!windowShot.isEmpty()) {
        w.grab().save(windowShot);
    }

    // The map of MARIA, from the menu.
    QAction* item = w.findChild<QAction*>(QStringLiteral("mTeclasFracas"));
    ASSERT_TRUE(item);
    bool looked = false;
    // The handler has to be in place before trigger(), which returns after the dialog has closed.
    // That is why the flag can be checked straight after it without waiting.
    onNextDialog<WeakKeysWindow>([&](WeakKeysWindow* m) {
        QComboBox* const studentBox = control<QComboBox>(m, "studentBox");
        QComboBox* const paletteBox = control<QComboBox>(m, "paletteBox");
        WeakKeyBoard* const board = control<WeakKeyBoard>(m, "board");
        TextView* const details = control<TextView>(m, "details");
        looked = true;
        EXPECT_EQ(studentBox->currentText(), QStringLiteral("MARIA"));
        const int fKey = Abnt2::keyFor(QStringLiteral("F"));
        const int gKey = Abnt2::keyFor(QStringLiteral("G"));
        // F took errors, G was never asked.
        EXPECT_NE(board->keyColour(fKey), board->keyColour(gKey));
        EXPECT_GT(board->map().keys[std::size_t(fKey)].rate, 0.0);
        const QString text = details->toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("j em vez de f: 6 vezes"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("ã em vez de f: 1 vez")));
        EXPECT_TRUE(text.contains(QStringLiteral("k em vez de j: 3 vezes")));
        EXPECT_TRUE(text.contains(QStringLiteral("indicador esquerdo")));
        // The newline ties the match to the start of a line, so the space bar must have its own
        // entry and not just be named in some confusion.
        EXPECT_TRUE(text.contains(QStringLiteral("\nespaço: ")));
        // A screen reader gets from the board the same words that the text box shows.
        EXPECT_EQ(board->accessibleDescription(), text);
        // Another palette changes the colours, not the figures.
        const QColor before = board->keyColour(fKey);
        paletteBox->setCurrentIndex(1);
        EXPECT_NE(board->keyColour(fKey), before);
        EXPECT_EQ(details->toPlainText(), text);
        // Back to the first palette, so that the picture below shows the map in the colours it
        // opened with.
        paletteBox->setCurrentIndex(0);
        const QString shot = qEnvironmentVariable("DACILO_WEAK_KEYS_SHOT");
        if (!shot.isEmpty()) {
            m->grab().save(shot);
        }
        // Closes the dialog; without it trigger() would not return.
        m->accept();
    });
    item->trigger();
    EXPECT_TRUE(looked);
}

TEST(WeakKeysWindow, TheClassMapSumsEveryStudentAndAFolderWithoutTheFileShowsNone) {
    TempDataDir dir;
    {
        // The first window lives in its own block and is gone before any statistics are written,
        // so it can show nothing but the empty folder.
        WeakKeysWindow empty(dir.path(), QString());
        EXPECT_EQ(control<TextView>(&empty, "details")->toPlainText(),
                  QStringLiteral("Nenhuma lição com estatísticas das teclas."));
        // The one entry is the whole class, which is offered even when no student has figures.
        EXPECT_EQ(control<QComboBox>(&empty, "studentBox")->count(), 1);
    }
    // Two students with the same single error, s for a, so that the class map has something to add
    // up.
    for (const char* name : {"ANA", "BETO"}) {
        LessonKeyStats s;
        s.student = QString::fromLatin1(name);
        s.lesson = 1;
        CharStats a;
        a.ch = u'a';
        a.asked = 10;
        a.wrong = 1;
        a.wrongAtFirst = 1;
        a.confusions[0] = {u's', 1};
        s.chars = {a};
        appendKeyStats(dir.path(), s);
    }
    WeakKeysWindow all(dir.path(), QString());
    QComboBox* const studentBox = control<QComboBox>(&all, "studentBox");
    const TextView* const details = control<TextView>(&all, "details");
    EXPECT_EQ(studentBox->currentText(), QStringLiteral("Toda a turma"));
    // The class and the two students.
    EXPECT_EQ(studentBox->count(), 3);
    // One error from each student, 1 + 1, read as a single confusion of 2. Choosing ANA below
    // brings it down to her own 1.
    EXPECT_TRUE(details->toPlainText().contains(QStringLiteral("s em vez de a: 2 vezes")));
    // The entry is looked up by name, so the test does not depend on the order of the students in
    // the box.
    studentBox->setCurrentIndex(studentBox->findText(QStringLiteral("ANA")));
    EXPECT_TRUE(details->toPlainText().contains(QStringLiteral("s em vez de a: 1 vez")));
}

// A Reforço is typed like a practice lesson: its result dialog, nothing in the results,
// the ranking or the student's progress, and its keys in his statistics with its seed.
TEST(WeakKeysWindow, AReforcoIsPractisedAndCountsOnlyInTheStatistics) {
    TempDataDir dir;
    const std::vector<TLessonRec> lessons = readRecords<TLessonRec>(dir.path(), LessonsFileName);
    int unlocked = 1;
    while (usableWords(readWordList(), unlockedCharacters(lessons, unlocked)).size() < 2000) {
        // The increment sits inside the assertion: it moves on to the next lesson and also ends
        // the test at 100, so a word list that is too small cannot keep the loop going.
        ASSERT_LT(++unlocked, 100);
    }
    TStudentRec livre = readRecords<TStudentRec>(dir.path(), StudentsFileName).at(0);
    writeRecords<TStudentRec>(dir.path(), StudentsFileName,
                              {livre, studentRecord(1, "BETO", "", std::int16_t(unlocked), 0)});
    TForm1 w(TForm1::StartOptions{false});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    road::answerNextLogin(1, QString());
    road::chooseInNextLessonDialog(0);
    control<QPushButton>(&w, "bAbrir")->click();
    ASSERT_EQ(w.values().CurrentStudentName, QStringLiteral("BETO"));
    const QStringList files = {QString::fromLatin1(StudentsFileName),
                               QString::fromLatin1(ResultsFileName),
                               QString::fromLatin1(RankingFileName)};
    // The bytes are taken after the login and before the Reforço starts, so the comparison further
    // down covers what the Reforço does and not what logging in may write.
    QList<QByteArray> before;
    for (const QString& f : files) {
        before << fileBytes(dir.file(f));
    }

    QAction* item = w.findChild<QAction*>(QStringLiteral("mReforco"));
    ASSERT_TRUE(item);
    item->trigger();
    ASSERT_TRUE(control<KeyBox>(&w, "txtLetra")->isEnabled());
    // The menu item is off while a Reforço is being typed, so a second one cannot be started over
    // it; it is checked again at the end.
    EXPECT_FALSE(item->isEnabled());
    control<QTimer>(&w, "Timer1")->stop();
    control<QTimer>(&w, "Timer2")->stop();
    const QString caption = control<QLabel>(&w, "P_licao")->text();
    ASSERT_TRUE(caption.startsWith(QStringLiteral("Reforço (semente "))) << caption.toStdString();
    // The caption ends with the seed and a closing bracket. For "(semente 77)" the last field is
    // "77)", and chopped(1) leaves 77.
    const std::uint32_t seed = caption.section(QLatin1Char(' '), -1).chopped(1).toUInt();
    // The seed from the caption has to give the same seven lines outside the window; they serve
    // both as the expected text and as the keys to type.
    const ReforcoText expected = reforcoFor(dir.path(), QStringLiteral("BETO"), seed);
    QString first;
    // The label is copied because the dialog is gone by the time it is checked. A text that is no
    // longer empty also serves as the sign that the dialog came.
    onNextDialog<TForm5>([&](TForm5* d) {
        first = labelText(d, "L1");
        control<QPushButton>(d, "MagicButton1")->click();
    });
    for (int k = 0; k < 7; ++k) {
        // lessonLine counts from 1 and the expected lines from 0, hence k + 1.
        ASSERT_EQ(lessonLine(&w, std::size_t(k + 1))->text(), expected.lines[std::size_t(k)]);
        if (k == 0) {
            // The single wrong key of the whole exercise, struck before the first character; the
            // sum over all characters further down must come to 1.
            road::typeKey(control<KeyBox>(&w, "txtLetra"), QLatin1Char('#'));
        }
        road::typeKeys(control<KeyBox>(&w, "txtLetra"), expected.lines[std::size_t(k)] + QChar(13));
    }
    ASSERT_TRUE(waitFor([&] { return !first.isEmpty(); }));
    EXPECT_EQ(first, QStringLiteral("Reforço"));
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Byte for byte the same: students, results and ranking are untouched by the Reforço.
        EXPECT_EQ(fileBytes(dir.file(files[i])), before[i]) << files[i].toStdString();
    }
    ASSERT_TRUE(waitFor([&] { return readKeyStats(dir.path()).size() == 1; }));
    const LessonKeyStats s = readKeyStats(dir.path()).at(0);
    EXPECT_EQ(s.student, QStringLiteral("BETO"));
    // ReforcoLesson takes the place of a lesson number, and the seed is stored beside it, so the
    // exact text can be made again from the record.
    EXPECT_EQ(s.lesson, ReforcoLesson);
    EXPECT_EQ(s.attempt, 1);
    EXPECT_EQ(s.seed, seed);
    int wrong = 0;
    for (const CharStats& c : s.chars) {
        wrong += c.wrong;
    }
    // The # counts at the place where it was struck, and none of the other keys added an error.
    EXPECT_EQ(wrong, 1);
    EXPECT_TRUE(item->isEnabled());

    // The next lesson is one of the lessons file again, recorded as ever.
    road::chooseInNextLessonDialog(1);
    onNextDialog<TForm13>([](TForm13* d) { control<QPushButton>(d, "BitBtn1")->click(); });
    bool shown = false;
    onNextDialog<TForm5>([&](TForm5* d) {
        shown = true;
        control<QPushButton>(d, "MagicButton1")->click();
    });
    auto* overlay = w.findChild<WeakKeyBoard*>(QStringLiteral("weakKeysOverlay"));
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isVisible());
    // The overlay still shows the Reforço just typed, and that one lesson alone. Starting the next
    // lesson has to hide it, since the on-screen keyboard is needed again.
    EXPECT_EQ(overlay->map().lessons, 1);
    control<QPushButton>(&w, "bIniciar")->click();
    EXPECT_FALSE(overlay->isVisible());
    // The mark of the Reforço must be cleared here, or the lesson that follows would not be
    // recorded as an ordinary one.
    EXPECT_FALSE(w.values().ExtraExercise);
    control<QTimer>(&w, "Timer1")->stop();
    control<QTimer>(&w, "Timer2")->stop();
    // k starts at 1 this time to match lessonLine, and the keys are read from the lines on screen.
    for (int k = 1; k <= 7; ++k) {
        road::typeKeys(control<KeyBox>(&w, "txtLetra"),
                       lessonLine(&w, std::size_t(k))->text() + QChar(13));
    }
    ASSERT_TRUE(waitFor([&] { return shown; }));
    // One record in the whole file: this lesson's. The Reforço before it left none.
    EXPECT_EQ(readRecords<TResultRec>(dir.path(), ResultsFileName).size(), 1u);
}

// A screen reader reads the map's figures, line by line, from the window's text box.
// WeakKeysOverAtSpi (tests/atspi/run_under_xvfb.sh) sets it up.
TEST(WeakKeysWindow, ScreenReadersReadTheMapOverAtSpi) {
    // The variable holds a path, and the reader script is looked for in that path's folder.
    // Without it the test is skipped, not failed.
    const QString names = qEnvironmentVariable("DACILO_ATSPI_NAMES");
    if (names.isEmpty()) {
        GTEST_SKIP() << "needs X and AT-SPI: run through tests/atspi/run_under_xvfb.sh";
    }
    TempDataDir dir;
    LessonKeyStats s;
    s.student = QStringLiteral("ANA");
    s.lesson = 3;
    CharStats c;
    c.ch = u'ç';
    c.asked = 80;
    c.wrong = 9;
    c.wrongAtFirst = 9;
    // 7 and 2 make up the 9 wrong, so the figures agree with each other.
    c.confusions[0] = {u'l', 7};
    c.confusions[1] = {u'k', 2};
    s.chars = {c};
    appendKeyStats(dir.path(), s);
    WeakKeysWindow w(dir.path(), QStringLiteral("ANA"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const TextView* const details = control<TextView>(&w, "details");
    const QStringList lines = details->toPlainText().split(QLatin1Char('\n'));
    // Checked before the reader starts, so that a failure further down points to the reading and
    // not to the text.
    ASSERT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("l em vez de ç: 7 vezes")));
    QProcess reader;
    // The script's error output is merged into what is read below, so a failed check prints its
    // reason.
    reader.setProcessChannelMode(QProcess::MergedChannels);
    // The script is given the application's name, the text box's accessible name and then each
    // line of the text as an argument of its own.
    reader.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QFileInfo(names).dir().filePath(QStringLiteral("atspi_text.py")),
                             QApplication::applicationName(), details->accessibleName()} +
                     lines);
    // The window answers the reader's questions from this event loop.
    ASSERT_TRUE(waitFor([&] { return reader.state() == QProcess::NotRunning; }, 60000));
    const QString said = QString::fromUtf8(reader.readAll());
    EXPECT_EQ(reader.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(reader.exitCode(), 0) << said.toStdString();
}

// The lines under the keys name every key, the space bar and each Shift too.
TEST(WeakKeysWindow, TheLinesUnderTheKeysNameTheSpaceBarAndEachShift) {
    WeakKeyMap map;
    map.lessons = 1;
    // Keys are indexed by their number on the keyboard, so the vector needs its full size before
    // single keys are filled in.
    map.keys.resize(abnt2Keys().size());
    // 5 wrong of 10 asked is the rate 0.5, shown as 50 %. The Shift below has 4 of 10, so the
    // space bar must come first.
    map.keys[std::size_t(Abnt2::space())] = KeyFigures{10, 5, 0.5, {{u' ', u'j', 5}}};
    map.keys[std::size_t(Abnt2::rightShift())] = KeyFigures{10, 4, 0.4, {{u'A', u'a', 4}}};
    WeakKeyBoard board;
    board.setMap(map, MapPalette::Usual);
    const QStringList lines = board.captionLines();
    // At least two, because other lines may follow those of the keys.
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("espaço (50 %): "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Shift direito (40 %): ")))
        << lines[1].toStdString();
}
