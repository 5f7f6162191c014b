// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/report.h"
#include "progress/report_window.h"
#include "support/controls.h"
#include "support/data_dir.h"
#include "support/modal.h"
#include "toolkit/text_printer.h"
#include "toolkit/text_view.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace dacilo;
using namespace testing_support;

template <> struct testing_support::WindowAccess<TForm11> {
    static QFileDialog* saveDialog(TForm11& w) { return w.SaveDialog1(); }
    static QFileDialog* openDialog(TForm11& w) { return w.OpenDialog1(); }
};
using Report = testing_support::WindowAccess<TForm11>;

namespace {

// The cells are already formatted as a listing hands them over: the speed is padded to six places
// and the verdict keeps its trailing blank. Calling this again gives an equal list, which is how
// the tests check that the memo is unchanged.
QStringList sampleReport() {
    return buildReport(QStringLiteral("Nivel: AVANÇADO"), QStringLiteral("5/6/24"),
                       {{QStringLiteral("1"), QStringLiteral("   200"), QStringLiteral("87.13"),
                         QStringLiteral("3:07"), QStringLiteral("10/11/24"), QStringLiteral("3"),
                         QStringLiteral("Aprovado ")}});
}

// Types a name into a file dialog's name box, as the student does, and confirms it.
void typeAndAccept(QFileDialog* d, const QString& path) {
    // The box is looked up by the object name that Qt's own file dialog widget gives it. A native
    // dialog would have no such child, so this depends on DontUseNativeDialog being set.
    d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
    // QFileDialog makes accept protected, so the call goes through the public one in QDialog;
    // being virtual, it still runs the file dialog's version.
    static_cast<QDialog*>(d)->accept(); // QFileDialog::accept, which checks the name
}

// Chooses path in the next file dialog, or cancels it when path is empty.
void chooseFile(const QString& path, bool* seen = nullptr, QString* title = nullptr) {
    // Captured by value, because the handler runs after this function has returned. The pointers
    // are copied too, so what they point to must still exist when the dialog opens.
    onNextDialog<QFileDialog>([=](QFileDialog* d) {
        if (seen) {
            *seen = true;
        }
        if (title) {
            *title = d->windowTitle();
        }
        if (path.isEmpty()) {
            d->reject();
            return;
        }
        typeAndAccept(d, path);
    });
}

class ReportWindow : public ::testing::Test {
protected:
    void SetUp() override { w.setReportLines(sampleReport()); }
    // The job route is static and outlives the fixture. Clearing it after every test keeps a PDF
    // route or a missing printer from leaking into the next one.
    void TearDown() override { TextPrinter::clearJobRoute(); }
    // Only builds a path inside the temporary folder; the file is not created.
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    TForm11 w;
    QPushButton* const imprimir = control<QPushButton>(&w, "BitBtn1");
    QPushButton* const abrir = control<QPushButton>(&w, "BitBtn3");
    QPushButton* const salvar = control<QPushButton>(&w, "f");
    QPushButton* const sair = control<QPushButton>(&w, "BitBtn4");
    TextView* const memo = control<TextView>(&w, "Memo1");
};

} // namespace

TEST_F(ReportWindow, ControlsAndTheirTexts) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Relatorio                Dacilo 2.0  "));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    struct Button {
        QPushButton* button;
        const char* caption;
    };
    for (const Button& b : {Button{imprimir, "Imprimir"}, Button{abrir, "Abrir"},
                            Button{salvar, "Salvar"}, Button{sair, "&Sair"}}) {
        EXPECT_EQ(b.button->text(), QString::fromLatin1(b.caption));
        EXPECT_EQ(b.button->accessibleName(), b.button->text().remove(QLatin1Char('&')));
    }
    // Read-only: typing changes nothing, and a screen reader is told so.
    QTest::keyClicks(memo, QStringLiteral("ab"));
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(w.reportLines(), sampleReport());
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(memo);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->state().readOnly);
    EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Relatorio"));
    ASSERT_NE(reader->textInterface(), nullptr);
    EXPECT_EQ(reader->textInterface()->text(0, reader->textInterface()->characterCount()),
              sampleReport().join(QLatin1Char('\n')));
    // Not wrapped: each line of a long report is one line of the memo, and its widest
    // line is reached by the horizontal scroll.
    QStringList longReport(200, QStringLiteral("linha"));
    longReport[100] = QString(ReportLineLimit, QLatin1Char('W'));
    w.setReportLines(longReport);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 200 - memo->linesInView());
    EXPECT_EQ(memo->horizontalScrollBar()->maximum(),
              memo->fontMetrics().horizontalAdvance(longReport[100]) + 2 * TextView::Margin -
                  memo->viewport()->width());
    w.hide();
    w.setReportLines(sampleReport());
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(memo->font().pixelSize(), 13);
    EXPECT_TRUE(memo->font().bold());
    EXPECT_EQ(memo->toPlainText(), sampleReport().join(QLatin1Char('\n')));
    for (QFileDialog* d : {Report::saveDialog(w), Report::openDialog(w)}) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Dacilo 2.0 "));
        EXPECT_EQ(d->nameFilters(), QStringList{QStringLiteral("*.rpt (*.rpt)")});
        EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
    }
    EXPECT_TRUE(Report::saveDialog(w)->defaultSuffix().isEmpty());
}

TEST_F(ReportWindow, SavesUnderTheNameAsTypedAndOpensItBack) {
    const QString path = file("relatorio"); // typed without extension
    bool seen = false;
    QString title;
    chooseFile(path, &seen, &title);
    salvar->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("Dacilo 2.0 "));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".rpt")));
    EXPECT_EQ(fileBytes(path), encodeReportFile(sampleReport()));

    // A file with line-feed ends replaces the memo with the same lines.
    const QString lf = file("lf.rpt");
    writeBytes(lf, QByteArray("Dacilo 2.0 \nsegunda linha\n"));
    chooseFile(lf);
    abrir->click();
    const QStringList opened{QStringLiteral("Dacilo 2.0 "), QStringLiteral("segunda linha")};
    EXPECT_EQ(w.reportLines(), opened);
    EXPECT_EQ(memo->toPlainText(), opened.join(QLatin1Char('\n')));

    chooseFile(path);
    abrir->click();
    EXPECT_EQ(w.reportLines(), sampleReport());
}

TEST_F(ReportWindow, ACancelledDialogDoesNothing) {
    const QString path = file("never.rpt");
    chooseFile(QString());
    salvar->click();
    EXPECT_FALSE(QFile::exists(path));
    chooseFile(QString());
    abrir->click();
    EXPECT_EQ(w.reportLines(), sampleReport());
}

TEST_F(ReportWindow, AFailingSaveOrOpenShowsTheFileErrorAndKeepsTheMemo) {
    // Saving into a folder that does not exist.
    SeenBox box;
    chooseFile(file("none/r.rpt"));
    answerNextBox(QStringLiteral("OK"), &box);
    salvar->click();
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.title, QStringLiteral("Dacilo2"));
    EXPECT_EQ(box.text, QStringLiteral("File not found."));

    // A file that is gone by the time it is read.
    const QString gone = file("gone.rpt");
    writeBytes(gone, QByteArray("x\r\n"));
    onNextDialog<QFileDialog>([gone](QFileDialog* d) {
        typeAndAccept(d, gone);
        QFile::remove(gone);
    });
    SeenBox openBox;
    answerNextBox(QStringLiteral("OK"), &openBox);
    abrir->click();
    EXPECT_EQ(openBox.text, QStringLiteral("File not found."));
    EXPECT_EQ(w.reportLines(), sampleReport());
    EXPECT_EQ(memo->toPlainText(), sampleReport().join(QLatin1Char('\n')));
}

TEST_F(ReportWindow, PrintsEveryLineAtItsSize) {
    const QString pdf = file("print.pdf");
    TextPrinter::routeJobsToPdf(pdf);
    QStringList ten = sampleReport(); // 9 header lines and one row
    ASSERT_EQ(ten.size(), 10);
    imprimir->click();
    const PrintJobRecord& job = TextPrinter::lastJob();
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(job.outputFile, pdf);
    EXPECT_TRUE(job.documentName.isEmpty());
    ASSERT_EQ(job.lines.size(), 10u);
    int at8 = 0, at24 = 0, at14 = 0;
    for (std::size_t i = 0; i < job.lines.size(); ++i) {
        EXPECT_EQ(job.lines[i].text, ten[int(i)]);
        at8 += job.lines[i].pointSize == 8;
        at24 += job.lines[i].pointSize == 24;
        at14 += job.lines[i].pointSize == 14;
    }
    EXPECT_EQ(at8, 1);
    EXPECT_EQ(at24, 3);
    EXPECT_EQ(at14, 6);
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(ReportWindow, NoPrinterEndsTheCommandWithAMessage) {
    TextPrinter::routeJobsToNoPrinter();
    SeenBox box;
    answerNextBox(QStringLiteral("OK"), &box);
    imprimir->click();
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.title, QStringLiteral("Dacilo2"));
    EXPECT_EQ(box.text, QStringLiteral("Printer selected is not valid."));
    EXPECT_EQ(w.reportLines(), sampleReport());
}

TEST_F(ReportWindow, ReplacingAFileNeedsAYesAndADataFileIsRefused) {
    // An existing report is replaced only after the dialog's own question.
    const QString old = file("old.rpt");
    writeBytes(old, QByteArray("old\r\n"));
    for (const char* answer : {"&No", "&Yes"}) {
        SeenBox question;
        chooseFile(old);
        answerNextBox(QString::fromLatin1(answer), &question);
        if (QString::fromLatin1(answer) == QStringLiteral("&No")) {
            // A No leaves the dialog open: it is cancelled then.
            onNextDialog<QFileDialog>([](QFileDialog* d) { d->reject(); }, 2000);
        }
        salvar->click();
        EXPECT_TRUE(question.seen) << answer;
        EXPECT_TRUE(question.text.contains(QStringLiteral("old.rpt"))) << answer;
    }
    EXPECT_EQ(fileBytes(old), encodeReportFile(sampleReport()));

    // The save dialog opens in the data folder; a data file's name there is refused, and
    // so are the lessons' backup and the folder's lock.
    TempDataDir data;
    writeBytes(data.file(QStringLiteral("dac001.bak")), QByteArray("the lessons before"));
    writeBytes(data.file(QStringLiteral("dacilo2.lck")), QByteArray());
    for (const char* name : {"dac002.dbx", "dac001.bak", "dacilo2.lck"}) {
        SCOPED_TRACE(name);
        const QString target = data.file(QString::fromLatin1(name));
        const QByteArray before = fileBytes(target);
        SeenBox refusal;
        chooseFile(target);
        answerNextBox(QStringLiteral("&Yes")); // the dialog's question: the file exists
        answerNextBox(QStringLiteral("&OK"), &refusal);
        salvar->click();
        EXPECT_TRUE(refusal.seen);
        EXPECT_EQ(refusal.text, programFileRefusal());
        EXPECT_EQ(fileBytes(target), before);
    }
}

// A screen reader reads the report over AT-SPI: a read-only, multi-line text whose lines
// are the report's. ReportOverAtSpi (tests/atspi/run_under_xvfb.sh) sets it up.
TEST_F(ReportWindow, ScreenReadersReadTheReportOverAtSpi) {
    // Only the folder of this path is used here: the reader script is expected to lie beside the
    // file it names.
    const QString names = qEnvironmentVariable("DACILO_ATSPI_NAMES");
    if (names.isEmpty()) {
        GTEST_SKIP() << "needs X and AT-SPI: run through tests/atspi/run_under_xvfb.sh";
    }
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QProcess reader;
    // Errors of the script go into the same stream as its output, so both show up in the failure
    // messages below.
    reader.setProcessChannelMode(QProcess::MergedChannels);
    // The script gets the application name, the accessible name of the memo and then each report
    // line as an argument of its own, so blanks inside a line reach it unchanged.
    reader.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QFileInfo(names).dir().filePath(QStringLiteral("atspi_text.py")),
                             QApplication::applicationName(), QStringLiteral("Relatorio")} +
                     sampleReport());
    // The window answers the reader's questions from this event loop.
    ASSERT_TRUE(waitFor([&] { return reader.state() == QProcess::NotRunning; }, 60000));
    const QString said = QString::fromUtf8(reader.readAll());
    // Checked apart from the exit code, which means nothing when the process has crashed.
    EXPECT_EQ(reader.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(reader.exitCode(), 0) << said.toStdString();
}

// Enter right after a name is typed closes the dialog before the folder under the name
// has been read; the name completer's list, which comes with it, stays hidden.
TEST_F(ReportWindow, NoCompleterListIsLeftOnScreenAfterEnter) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("turma")));
    for (const char* name : {"turma/maio.rpt", "turma/marco.rpt"}) {
        writeBytes(file(name), QByteArray("x\r\n"));
    }
    for (QFileDialog* d : {Report::saveDialog(w), Report::openDialog(w)}) {
        d->setDirectory(dir.path());
    }
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    struct Case {
        QPushButton* button;
        const char* typed;
    };
    for (const Case& c : {Case{salvar, "turma/ma"}, Case{abrir, "turma/maio.rpt"}}) {
        SCOPED_TRACE(c.typed);
        QFileDialog* used = c.button == salvar ? Report::saveDialog(w) : Report::openDialog(w);
        auto* files = used->findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
        onNextDialog<QFileDialog>([&](QFileDialog* d) {
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Typed without the focus, "turma/" would leave its folder chosen in the dialog's
            // list under the name and Enter would go into it, on a loaded machine.
            d->activateWindow();
            edit->setFocus();
            ASSERT_TRUE(waitFor([&] { return edit->hasFocus(); }));
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        c.button->click();
        EXPECT_TRUE(used->isHidden());
        // The folder's files are read; a list the completer would show is up by then.
        EXPECT_TRUE(waitFor([&] {
            for (const QList<QVariant>& args : loaded) {
                if (args.value(0).toString().endsWith(QStringLiteral("turma"))) {
                    return true;
                }
            }
            return false;
        }));
        QCoreApplication::processEvents();
        for (QCompleter* completer : used->findChildren<QCompleter*>()) {
            EXPECT_FALSE(completer->popup()->isVisible());
        }
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}
