// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "browsers/lesson_browser.h"
#include "data/system_calls.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/main_window_access.h"
#include "support/modal.h"
#include "toolkit/text_printer.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <new>

using namespace dacilo;
using namespace testing_support;

// Runs the lesson window over small record files in a temporary directory and checks what it
// shows, how it steps, what it prints and how it reports failures. Helpers build known records and
// read the controls back in the same form, so screen and record compare directly. FormActivate
// counts the records and shows the first one, so the file must be ready before it; some tests call
// it through this access struct, others show the window and let activation do it. Where a box can
// appear, EveryBox must already be alive to answer it.
template <> struct testing_support::WindowAccess<TForm9> {
    static void FormActivate(TForm9& w) { w.FormActivate(); }
    static int BrowseTotal(const TForm9& w) { return w.BrowseTotal; }
    static int BrowsePosition(const TForm9& w) { return w.BrowsePosition; }
};
using Browser = testing_support::WindowAccess<TForm9>;

namespace {

// Makes a record whose seven lines all differ, so a line shown in the wrong field is caught:
// lesson(5, "casa") holds "casa linha 1" to "casa linha 7".
TLessonRec lesson(std::int16_t number, const QString& stem) {
    TLessonRec rec;
    rec.Number = number;
    for (int n = 0; n < 7; ++n) {
        rec.Lines[std::size_t(n)] = stem + QStringLiteral(" linha %1").arg(n + 1);
    }
    return rec;
}

// Three lessons whose numbers differ from their positions, so that a window showing the
// position instead of the record's own number is caught.
std::vector<TLessonRec> threeLessons() {
    // The last record also carries the hard cases: accents in each filled line, and an empty
    // fourth line, which must be shown and printed as a line of its own.
    TLessonRec last = lesson(40, QStringLiteral("ação"));
    last.Lines[3].clear();
    last.Lines[6] = QStringLiteral("Última linha, com acentuação: é ô ç.");
    return {lesson(5, QStringLiteral("casa")), lesson(12, QStringLiteral("dedo")), last};
}

// Edit1 ... Edit7, or Label1 ... Label7.
template <class T> std::vector<T*> sevenOf(const TForm9& w, const char* stem) {
    // The control names count from 1 and the result from 0, so Edit1 is at index 0.
    std::vector<T*> found;
    for (int n = 1; n <= 7; ++n) {
        found.push_back(control<T>(&w, QString::fromLatin1(stem) + QString::number(n)));
    }
    return found;
}

QStringList shownLines(const TForm9& w) {
    QStringList lines;
    for (const QLineEdit* edit : sevenOf<QLineEdit>(w, "Edit")) {
        lines << edit->text();
    }
    return lines;
}

QStringList linesOf(const TLessonRec& rec) {
    return QStringList(rec.Lines.begin(), rec.Lines.end());
}

struct Stepping {
    bool back;
    bool forward;
    bool operator==(const Stepping&) const = default;
};
Stepping stepping(const TForm9& w) {
    return {control<QToolButton>(&w, "voltar")->isEnabled(),
            control<QToolButton>(&w, "Proximo")->isEnabled()};
}

} // namespace

TEST(LessonBrowser, ControlsAndTheirTexts) {
    TempDataDir dir;
    TForm9 w(dir.path());
    QFrame* const panel1 = control<QFrame>(&w, "Panel1");
    QLabel* const label8 = control<QLabel>(&w, "Label8");
    QLineEdit* const edit8 = control<QLineEdit>(&w, "Edit8");
    QLineEdit* const edit1 = control<QLineEdit>(&w, "Edit1");
    QLineEdit* const edit2 = control<QLineEdit>(&w, "Edit2");
    QLineEdit* const edit7 = control<QLineEdit>(&w, "Edit7");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Consulta de lições"));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w.minimumSize(), w.maximumSize());

    struct Button {
        QToolButton* button;
        const char* caption;
        const char* tip;
    };
    for (const Button& b :
         {Button{control<QToolButton>(&w, "voltar"), "Voltar", "Exibir licao anterior"},
          Button{control<QToolButton>(&w, "Proximo"), "Avancar", "Exibir proxima licao"},
          Button{control<QToolButton>(&w, "sair"), "Sair", ""},
          Button{control<QToolButton>(&w, "Imprimir"), "Imprimir", "Imprimir a licao corrente"}}) {
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->accessibleName(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->toolTip(), QString::fromUtf8(b.tip));
        EXPECT_EQ(b.button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_EQ(b.button->parentWidget(), panel1);
    }
    EXPECT_EQ(panel1->palette().color(QPalette::Window), QColor(Qt::red));

    EXPECT_EQ(label8->text(), QStringLiteral("Licao:"));
    EXPECT_EQ(label8->toolTip(), QStringLiteral("Licao atual"));
    EXPECT_EQ(edit8->toolTip(), QStringLiteral("Indica o numero da licao"));
    EXPECT_TRUE(control<QLabel>(&w, "Label9")->text().isEmpty());

    const std::vector<QLabel*> labels = sevenOf<QLabel>(w, "Label");
    std::vector<QLineEdit*> edits = sevenOf<QLineEdit>(w, "Edit");
    // With Edit8 in front, the index equals the number in the name. Labels stay zero-based, so for
    // n = 0 Label1 is paired with edits[1], which is Edit1.
    edits.insert(edits.begin(), edit8);
    for (int n = 0; n < 7; ++n) {
        EXPECT_EQ(labels[std::size_t(n)]->text(), QStringLiteral("Linha %1").arg(n + 1));
        EXPECT_EQ(labels[std::size_t(n)]->buddy(), edits[std::size_t(n + 1)]);
        EXPECT_EQ(edits[std::size_t(n + 1)]->maxLength(), 60);
        EXPECT_EQ(edits[std::size_t(n + 1)]->accessibleName(), labels[std::size_t(n)]->text());
    }
    for (const QLineEdit* e : edits) {
        EXPECT_TRUE(e->isReadOnly());
        EXPECT_EQ(e->font().family(), QStringLiteral("Courier New"));
        EXPECT_EQ(e->palette().color(QPalette::Text), QColor(Qt::blue));
    }
    // Only the first line edit shows the hint.
    EXPECT_EQ(edit1->toolTip(),
              QStringLiteral("Não é necessario preencher tudo\nMas, nao deixe em branco"));
    EXPECT_TRUE(edit2->toolTip().isEmpty());
    EXPECT_TRUE(edit7->toolTip().isEmpty());
    // A line of 60 characters is seen whole.
    edit7->setText(QString(60, u'W'));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The width is final only after the layout has run, so it is measured once the window is on
    // screen.
    EXPECT_GE(edit7->width(), edit7->fontMetrics().horizontalAdvance(QString(60, u'W')));
}

TEST(LessonBrowser, StepsByPositionAndShowsEachRecordsNumber) {
    TempDataDir dir;
    const auto lessons = threeLessons();
    writeRecords(dir.path(), LessonsFileName, lessons);
    TForm9 w(dir.path());
    QLabel* const label9 = control<QLabel>(&w, "Label9");
    QToolButton* const proximo = control<QToolButton>(&w, "Proximo");
    QLineEdit* const edit8 = control<QLineEdit>(&w, "Edit8");
    QToolButton* const voltar = control<QToolButton>(&w, "voltar");
    // Called by hand on a window that is not shown, so each load happens at a known point.
    Browser::FormActivate(w);
    EXPECT_EQ(label9->text(), QStringLiteral("Total de lições: 3"));
    EXPECT_EQ(Browser::BrowseTotal(w), 3);

    struct Shown {
        int position;
        const char* number;
        Stepping buttons;
    };
    const Shown forward[] = {
        {0, "5", {false, true}}, {1, "12", {true, true}}, {2, "40", {true, false}}};
    for (const Shown& s : forward) {
        SCOPED_TRACE(s.position);
        // Activation already shows position 0, so three rows need only two clicks.
        if (s.position > 0) {
            proximo->click();
        }
        EXPECT_EQ(Browser::BrowsePosition(w), s.position);
        EXPECT_EQ(edit8->text(), QString::fromLatin1(s.number));
        EXPECT_EQ(shownLines(w), linesOf(lessons[std::size_t(s.position)]));
        // Both buttons follow the position: no way back at 0, no way on at 2, the last of three.
        EXPECT_EQ(stepping(w), s.buttons);
    }
    voltar->click();
    voltar->click();
    EXPECT_EQ(edit8->text(), QStringLiteral("5"));
    EXPECT_EQ(stepping(w), (Stepping{false, true}));

    // A new activation counts again and goes back to the first lesson.
    proximo->click();
    // One record fewer, so the total of 2 can only come from a new count.
    writeRecords(dir.path(), LessonsFileName,
                 std::vector<TLessonRec>(lessons.begin(), lessons.end() - 1));
    // The window stands at position 1 here, which makes the return to 0 visible.
    Browser::FormActivate(w);
    EXPECT_EQ(label9->text(), QStringLiteral("Total de lições: 2"));
    EXPECT_EQ(Browser::BrowsePosition(w), 0);
    EXPECT_EQ(edit8->text(), QStringLiteral("5"));
    EXPECT_EQ(stepping(w), (Stepping{false, true}));
}

TEST(LessonBrowser, OneLessonOrNoneLeavesNothingToStepTo) {
    TempDataDir dir;
    writeRecords(dir.path(), LessonsFileName, std::vector<TLessonRec>{lesson(1, "um")});
    TForm9 one(dir.path());
    Browser::FormActivate(one);
    EXPECT_EQ(control<QLabel>(&one, "Label9")->text(), QStringLiteral("Total de lições: 1"));
    EXPECT_EQ(control<QLineEdit>(&one, "Edit8")->text(), QStringLiteral("1"));
    EXPECT_EQ(stepping(one), (Stepping{false, false}));

    // A trailing partial record is not a lesson.
    writeBytes(dir.file(QString::fromLatin1(LessonsFileName)), QByteArray(428, '\1'));
    // The file now holds 428 bytes, less than one whole record, so the count comes to 0 and the
    // fields of the new window stay empty.
    TForm9 none(dir.path());
    Browser::FormActivate(none);
    EXPECT_EQ(control<QLabel>(&none, "Label9")->text(), QStringLiteral("Total de lições: 0"));
    EXPECT_EQ(stepping(none), (Stepping{false, false}));
    EXPECT_TRUE(control<QLineEdit>(&none, "Edit8")->text().isEmpty());
    EXPECT_EQ(shownLines(none), QStringList(7, QString()));
}

TEST(LessonBrowser, MissingFileTellsOnceAndCloses) {
    TempDataDir dir;
    // The directory comes with a lessons file, so it has to be taken away first.
    QFile::remove(dir.file(QString::fromLatin1(LessonsFileName)));
    TForm9 w(dir.path());
    // Has to run before exec(), which would otherwise wait for ever on the box.
    EveryBox boxes;
    const int result = w.exec();
    // Any box that closing leaves posted would still be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.seen().front().title, QStringLiteral("Error"));
    EXPECT_EQ(boxes.seen().front().text, QStringLiteral("Arquivo Dac001.dbx nao foi encontrado"));
}

// The window's own message is for the lessons file; running out of memory while it counts
// them is told as in any other command, and the window that did not load stays open.
TEST(LessonBrowser, OutOfMemoryIsNotTakenForAMissingFile) {
    TempDataDir dir;
    // Throws at the first system call reported to it, so the failure strikes during the loading
    // while the lessons file itself is in place.
    struct NoMemory final : sys::FaultHook {
        int before(sys::Call, int, const char*, std::size_t*) override { throw std::bad_alloc(); }
    } noMemory;
    TForm9 w(dir.path());
    EveryBox boxes;
    sys::FaultHook* const previous = sys::setFaultHook(&noMemory);
    w.show();
    const bool told = waitFor([&] { return boxes.count() > 0; });
    // Put back before the assertion: a failed ASSERT leaves the function, and the hook would then
    // point to a destroyed local object.
    sys::setFaultHook(previous);
    ASSERT_TRUE(told);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.seen().front().title, QStringLiteral("Dacilo2"));
    EXPECT_EQ(boxes.seen().front().text, QStringLiteral("Out of memory."));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(control<QLabel>(&w, "Label9")->text().isEmpty());
}

TEST(LessonBrowser, FailingStepShowsTheStopBoxAndTheWindowStays) {
    TempDataDir dir;
    writeRecords(dir.path(), LessonsFileName, threeLessons());
    TForm9 w(dir.path());
    EveryBox boxes;
    bool stillOpen = false;
    QString numberShown, totalShown;
    // Runs inside exec(), once the window is up, and so has to end by closing it.
    onNextDialog<TForm9>([&](TForm9* d) {
        waitFor([d] { return control<QLineEdit>(d, "Edit8")->text() == QStringLiteral("5"); },
                15000);
        // The file loses its later lessons while the first one is on show.
        writeRecords(dir.path(), LessonsFileName, std::vector<TLessonRec>{lesson(5, "casa")});
        // Asks for position 1, which the shortened file no longer has, so the read runs past its
        // end.
        control<QToolButton>(d, "Proximo")->click();
        // The count goes up just before the box is answered, so the test also waits until the
        // window is the active modal one again.
        waitFor([&] { return boxes.count() == 1 && QApplication::activeModalWidget() == d; },
                15000);
        // The activation that comes back when the box closes reads nothing.
        QApplication::setActiveWindow(d);
        QCoreApplication::processEvents();
        // Read before the exit button is pressed, as the window is hidden after that.
        stillOpen = d->isVisible();
        numberShown = control<QLineEdit>(d, "Edit8")->text();
        totalShown = control<QLabel>(d, "Label9")->text();
        control<QToolButton>(d, "sair")->click();
    });
    w.exec();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.seen().front().title, QStringLiteral("Dacilo2"));
    EXPECT_EQ(boxes.seen().front().text, QStringLiteral("Read beyond end of file."));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(numberShown, QStringLiteral("5"));
    // Still 3, though the file now holds one lesson: the returning activation did not count again.
    EXPECT_EQ(totalShown, QStringLiteral("Total de lições: 3"));
}

TEST(LessonBrowser, OpensFromTheMenuOfTheMainWindow) {
    TempDataDir dir;
    TForm1 main(TForm1::StartOptions{false});
    EXPECT_EQ(control<QAction>(&main, "Lies1")->text(), QStringLiteral("Lições (Consulta)"));

    QString total, number, firstLine;
    onNextDialog<TForm9>([&](TForm9* d) {
        // Label9 is empty until the lessons have been counted, so its text tells that the loading
        // is over.
        waitFor([d] { return !control<QLabel>(d, "Label9")->text().isEmpty(); }, 15000);
        total = control<QLabel>(d, "Label9")->text();
        number = control<QLineEdit>(d, "Edit8")->text();
        firstLine = control<QLineEdit>(d, "Edit1")->text();
        control<QToolButton>(d, "sair")->click();
    });
    control<QAction>(&main, "Lies1")->trigger();
    // The 48 lessons come from the file supplied with the directory; this test writes none.
    EXPECT_EQ(total, QStringLiteral("Total de lições: 48"));
    EXPECT_EQ(number, QStringLiteral("1"));
    EXPECT_EQ(firstLine, readRecords<TLessonRec>(dir.path(), LessonsFileName)[0].Lines[0]);
}

// Prints to a PDF in the test's own directory and reads the job back from TextPrinter's record of
// it, so the text can be checked without reading the PDF.
class LessonPrintout : public ::testing::Test {
protected:
    void SetUp() override { pdf_ = dir_.file(QStringLiteral("licao.pdf")); }
    // The route is static and would reach the next test if it were left set.
    void TearDown() override { TextPrinter::clearJobRoute(); }

    // Prints what the window shows and returns the lines of the job, as "size:text".
    QStringList print(TForm9& w) {
        TextPrinter::routeJobsToPdf(pdf_);
        control<QToolButton>(&w, "Imprimir")->click();
        const PrintJobRecord& job = TextPrinter::lastJob();
        EXPECT_TRUE(job.ended);
        EXPECT_EQ(job.outputFile, pdf_);
        EXPECT_GT(QFileInfo(pdf_).size(), 0);
        QStringList lines;
        // Starts below 0 so that a first line at the very top passes. From then on each line must
        // lie lower than the one before.
        int y = -1;
        for (const PrintedLine& line : job.lines) {
            EXPECT_EQ(line.page, 1);
            EXPECT_GT(line.y, y);
            y = line.y;
            // The text goes in last, so a percent sign in it is not taken for a placeholder.
            // Lesson 12 gives "16:Licao: 12".
            lines << QStringLiteral("%1:%2").arg(line.pointSize).arg(line.text);
        }
        return lines;
    }

    TempDataDir dir_;
    QString pdf_;
};

TEST_F(LessonPrintout, PrintsTheLessonOnShow) {
    const auto lessons = threeLessons();
    writeRecords(dir_.path(), LessonsFileName, lessons);
    TForm9 w(dir_.path());
    QToolButton* const proximo = control<QToolButton>(&w, "Proximo");
    Browser::FormActivate(w);
    // At the second lesson the number 12 differs from the position, so printing the position would
    // show.
    proximo->click();
    // The printout is made from the window, not from the file.
    QFile::remove(dir_.file(QString::fromLatin1(LessonsFileName)));

    QStringList expected{
        "8:Belmorra", "8:Dacilo 2.0 - Professional", "16:", "16:", "16:", "16:Licao: 12"};
    for (const QString& line : lessons[1].Lines) {
        expected << QStringLiteral("16:") + line;
    }
    EXPECT_EQ(print(w), expected);

    // Stepping reads the file again, so it has to be back before the next click.
    writeRecords(dir_.path(), LessonsFileName, lessons);
    proximo->click();
    const QStringList last = print(w);
    // Six heading lines and seven lesson lines make 13. The check stops the test before an index
    // could go out of range.
    ASSERT_EQ(last.size(), 13);
    EXPECT_EQ(last[5], QStringLiteral("16:Licao: 40"));
    EXPECT_EQ(last[6], QStringLiteral("16:ação linha 1"));
    // Lesson lines begin at index 6, so the empty Lines[3] is at 9.
    EXPECT_EQ(last[9], QStringLiteral("16:")); // an empty line stays a line
    EXPECT_EQ(last[12], QStringLiteral("16:Última linha, com acentuação: é ô ç."));
}

TEST_F(LessonPrintout, EmptyLessonsFilePrintsTheFrameOnly) {
    writeRecords(dir_.path(), LessonsFileName, std::vector<TLessonRec>{});
    TForm9 w(dir_.path());
    Browser::FormActivate(w);
    QStringList expected{
        "8:Belmorra", "8:Dacilo 2.0 - Professional", "16:", "16:", "16:", "16:Licao: "};
    // The empty fields still print as seven empty lines, so the page keeps its 13 lines.
    expected << QStringList(7, QStringLiteral("16:"));
    EXPECT_EQ(print(w), expected);
}

TEST_F(LessonPrintout, PrinterFailureShowsOneWarning) {
    writeRecords(dir_.path(), LessonsFileName, threeLessons());
    struct Case {
        const char* name;
        std::function<void()> route;
    };
    // The folders in this path do not exist, so the job cannot open its output.
    const QString unwritable = dir_.file(QStringLiteral("no/such/dir/licao.pdf"));
    EveryBox boxes;
    for (const Case& c : {Case{"no printer", [] { TextPrinter::routeJobsToNoPrinter(); }},
                          Case{"job refused", [&] { TextPrinter::routeJobsToPdf(unwritable); }}}) {
        SCOPED_TRACE(c.name);
        TForm9 w(dir_.path());
        Browser::FormActivate(w);
        c.route();
        // One EveryBox serves both cases, so its list is emptied before each click.
        boxes.clear();
        control<QToolButton>(&w, "Imprimir")->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.seen().front().title, QStringLiteral("Warning"));
        EXPECT_EQ(boxes.seen().front().text, QStringLiteral("Erro na Impressora"));
        // The window shows the same lesson as before.
        EXPECT_EQ(control<QLineEdit>(&w, "Edit8")->text(), QStringLiteral("5"));
    }
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST(LessonBrowser, PagingKeysStepLikeTheButtons) {
    TempDataDir dir;
    const auto lessons = threeLessons();
    writeRecords(dir.path(), LessonsFileName, lessons);
    TForm9 w(dir.path());
    QLineEdit* const edit8 = control<QLineEdit>(&w, "Edit8");
    QLineEdit* const edit3 = control<QLineEdit>(&w, "Edit3");
    QLineEdit* const edit7 = control<QLineEdit>(&w, "Edit7");
    QLineEdit* const edit2 = control<QLineEdit>(&w, "Edit2");
    w.show();
    // The window is really activated here, which loads the first lesson and lets the keys reach
    // the focused control.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(edit8->text(), QStringLiteral("5"));

    // The keys work wherever the focus stands: on a line, on a button, on the number.
    struct Step {
        QWidget* focus;
        Qt::Key key;
        const char* number;
    };
    // The rows are one sequence, each starting where the last one ended. PageDown at 40 and Up at
    // 5 are repeated to show that the ends hold and do not wrap round.
    const Step steps[] = {
        {edit3, Qt::Key_PageDown, "12"},
        {edit3, Qt::Key_PageDown, "40"},
        {edit3, Qt::Key_PageDown, "40"},
        {control<QLineEdit>(&w, "Edit1"), Qt::Key_PageUp, "12"},
        {edit8, Qt::Key_Up, "5"},
        {edit8, Qt::Key_Up, "5"},
        {edit7, Qt::Key_Down, "12"},
        {edit7, Qt::Key_Right, "40"},
        {edit2, Qt::Key_Left, "12"},
        {edit2, Qt::Key_End, "40"},
        {edit2, Qt::Key_Home, "5"},
        {control<QToolButton>(&w, "Imprimir"), Qt::Key_End, "40"},
        {control<QToolButton>(&w, "sair"), Qt::Key_Home, "5"},
        {control<QToolButton>(&w, "Proximo"), Qt::Key_Right, "12"},
    };
    for (const Step& s : steps) {
        s.focus->setFocus();
        QTest::keyClick(s.focus, s.key);
        EXPECT_EQ(edit8->text(), QString::fromLatin1(s.number)) << int(s.key);
        const int shown = edit8->text().toInt();
        // Turns the number back into a position: 5 is 0, 12 is 1, anything else counts as 2.
        const std::size_t at = shown == 5 ? 0 : shown == 12 ? 1 : 2;
        EXPECT_EQ(shownLines(w), linesOf(lessons[at]));
        // Key steps must set the buttons as clicks do: at = 1 allows both ways, 0 and 2 only one.
        EXPECT_EQ(stepping(w), (Stepping{at > 0, at < 2}));
    }
    // Keys pressed on sair step and must not close the window.
    EXPECT_TRUE(w.isVisible());
}
