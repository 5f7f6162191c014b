// SPDX-License-Identifier: GPL-3.0-or-later
// The watches for modal windows end a test that waits for a window that does not come,
// with the window that is open instead, rather than letting it hang in an exec().
#include "support/modal.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The failures that `body` reports, kept from the running test, and how long it took.
struct Reported {
    std::vector<std::string> failures;
    qint64 elapsedMs = 0;
};

Reported reportedBy(const std::function<void()>& body) {
    testing::TestPartResultArray results;
    QElapsedTimer clock;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        clock.start();
        body();
    }
    Reported r;
    r.elapsedMs = clock.elapsed();
    for (int k = 0; k < results.size(); ++k) {
        const testing::TestPartResult& part = results.GetTestPartResult(k);
        EXPECT_TRUE(part.nonfatally_failed()) << part.message();
        r.failures.push_back(std::string(part.file_name() ? part.file_name() : "") + ": " +
                             part.message());
    }
    return r;
}

// Runs a dialog; one that nothing closes ends after 20 s with -2, so that a watch that
// fails to close it fails this test instead of hanging it.
int execAtMost20s(QDialog& d) {
    QTimer::singleShot(20000, &d, [&d] { d.done(-2); });
    return d.exec();
}

std::string utf8(const char* text) {
    return QString::fromUtf8(text).toStdString();
}

void expectMentions(const std::string& failure, const std::vector<const char*>& parts) {
    for (const char* part : parts) {
        EXPECT_NE(failure.find(utf8(part)), std::string::npos)
            << "\"" << part << "\" is missing from: " << failure;
    }
}

} // namespace

// A watch that sees only another window fails at its deadline with that window, closes it,
// and the code that opened it goes on.
TEST(ModalWatch, OtherWindowsFailAtTheDeadlineWithTheirTitleAndText) {
    struct Case {
        const char* name;
        std::function<int()> open; // shows a modal window, returns its exec() result
        std::vector<const char*> mentions;
    };
    const Case cases[] = {
        {"a message box",
         [] {
             QMessageBox box(QMessageBox::Warning, QStringLiteral("Aviso"),
                             QStringLiteral("Arquivo não encontrado"), QMessageBox::Ok);
             return execAtMost20s(box);
         },
         {"QMessageBox", "\"Aviso\"", "saying \"Arquivo não encontrado\""}},
        {"a dialog",
         [] {
             QDialog dialog;
             dialog.setWindowTitle(QStringLiteral("Lições"));
             return execAtMost20s(dialog);
         },
         {"QDialog", "\"Lições\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int result = -1;
        const Reported r = reportedBy([&] {
            onNextDialog<QFileDialog>([](QFileDialog* d) { d->reject(); }, 300);
            result = c.open();
        });
        ASSERT_EQ(r.failures.size(), 1u);
        const std::string& failure = r.failures.front();
        expectMentions(failure, {"modal_watch_test.cpp", "a QFileDialog", "within 300 ms"});
        expectMentions(failure, c.mentions);
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_GE(r.elapsedMs, 250);
        EXPECT_LT(r.elapsedMs, 20000);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(ModalWatch, AWindowThatNeverOpensFailsAtTheDeadlineAndAtTheTestEnd) {
    // Past its deadline while the test waits for something else.
    const Reported late = reportedBy([] {
        onNextDialog<QDialog>([](QDialog* d) { d->accept(); }, 100);
        waitFor([] { return false; }, 400);
    });
    ASSERT_EQ(late.failures.size(), 1u);
    expectMentions(late.failures.front(), {"modal_watch_test.cpp", "a QDialog", "within 100 ms",
                                           "no modal window is open"});

    // Still waiting when the test ends: the test main fails the test with it.
    const Reported pending = reportedBy([] {
        answerNextBox(QStringLiteral("&Yes"));
        failPendingWatches();
    });
    ASSERT_EQ(pending.failures.size(), 1u);
    expectMentions(pending.failures.front(),
                   {"modal_watch_test.cpp", "the test ended while the watch for a message box to "
                                            "answer with \"&Yes\" was still waiting"});
    EXPECT_TRUE(reportedBy([] { failPendingWatches(); }).failures.empty());
}

TEST(ModalWatch, ABoxWithoutTheAskedButtonFailsAndIsClosed) {
    SeenBox seen;
    int result = -1;
    const Reported r = reportedBy([&] {
        answerNextBox(QStringLiteral("&Yes"), &seen);
        QMessageBox box(QMessageBox::Information, QStringLiteral("Information"),
                        QStringLiteral("Senha incorreto!!"));
        box.addButton(QStringLiteral("Fechar"), QMessageBox::AcceptRole);
        result = execAtMost20s(box);
    });
    ASSERT_EQ(r.failures.size(), 1u);
    expectMentions(r.failures.front(), {"no button \"&Yes\"", "\"Information\"",
                                        "saying \"Senha incorreto!!\"", "only \"Fechar\""});
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST(ModalWatch, AnsweredWindowsReportNothing) {
    SeenBox seen;
    int dialogResult = -1;
    const Reported r = reportedBy([&] {
        answerNextBox(QStringLiteral("&No"), &seen);
        onNextDialog<QDialog>([](QDialog* d) { d->accept(); });
        QMessageBox::question(nullptr, QStringLiteral("Confirm"), QStringLiteral("Sair?"));
        QDialog dialog;
        dialogResult = dialog.exec();
        failPendingWatches();
    });
    EXPECT_EQ(r.failures, std::vector<std::string>{});
    EXPECT_EQ(seen.text, QStringLiteral("Sair?"));
    EXPECT_EQ(dialogResult, QDialog::Accepted);
}

TEST(ModalWatch, NoModalRefusesItsClassAtOnceAndLetsOthersBe) {
    int refusedResult = -1;
    bool otherAnswered = false;
    int refusals = -1;
    const Reported r = reportedBy([&] {
        const NoModal<QMessageBox> noBox;
        onNextDialog<QDialog>([&](QDialog* d) {
            otherAnswered = true;
            d->accept();
        });
        QDialog other;
        other.exec();
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Dacilo2"),
                        QStringLiteral("Disk full."), QMessageBox::Ok);
        refusedResult = execAtMost20s(box);
        refusals = noBox.count();
    });
    ASSERT_EQ(r.failures.size(), 1u);
    expectMentions(r.failures.front(), {"modal_watch_test.cpp", "where none may",
                                        "QMessageBox \"Dacilo2\" saying "
                                        "\"Disk full.\""});
    EXPECT_TRUE(otherAnswered);
    EXPECT_EQ(refusedResult, QDialog::Rejected);
    EXPECT_EQ(refusals, 1);

    // A window shown without exec() and still open when the check ends counts as well.
    QMessageBox leftOpen(QMessageBox::Warning, QStringLiteral("Warning"), QStringLiteral("Erro"));
    const Reported open = reportedBy([&] {
        const NoModal<> noWindow;
        leftOpen.open();
    });
    ASSERT_EQ(open.failures.size(), 1u);
    expectMentions(open.failures.front(), {"QMessageBox \"Warning\" saying \"Erro\""});
    EXPECT_FALSE(leftOpen.isVisible());
}

TEST(ModalWatch, AWindowThatNothingAnswersFailsTheTestAndIsClosed) {
    const std::unique_ptr<QObject> guard(failStrandedModals(200));
    int result = -1;
    const Reported r = reportedBy([&] {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Dacilo2"),
                        QStringLiteral("File not found."), QMessageBox::Ok);
        result = execAtMost20s(box);
    });
    ASSERT_EQ(r.failures.size(), 1u);
    expectMentions(r.failures.front(), {"stayed open for 200 ms with nothing to answer it",
                                        "QMessageBox \"Dacilo2\" saying \"File not found.\""});
    EXPECT_EQ(result, QDialog::Rejected);
}
