// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/errors.h"
#include "support/modal.h"
#include "toolkit/command_guard.h"
#include "toolkit/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace dacilo;
using testing_support::answerNextBox;
using testing_support::onNextModal;
using testing_support::SeenBox;

// Drives the message boxes and the command guard through real modal windows. A box holds its
// caller until it is answered, so a watch is set first, then comes the call that opens the box,
// and what the watch recorded is read once that call returns. The guard tests throw inside a
// command and expect the failure to end in a stop box instead of reaching the test.
TEST(MessageBoxes, CaptionsAndButtonsOfEachKind) {
    struct Case {
        MsgKind kind;
        const char* caption;
    };
    for (const Case& c : {Case{MsgKind::Warning, "Warning"}, Case{MsgKind::Error, "Error"},
                          Case{MsgKind::Information, "Information"}}) {
        QStringList buttons;
        SeenBox seen;
        // Capturing locals by reference works because showMessage returns only after the box is
        // closed. Returning false for another window keeps the watch waiting.
        onNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) {
                return false;
            }
            seen = {box->windowTitle(), box->text(), true};
            for (QAbstractButton* b : box->buttons()) {
                buttons << b->text();
            }
            // The click closes the box, so its caption, text and buttons are read before it.
            box->buttons().first()->click();
            return true;
        });
        showMessage(c.kind, QStringLiteral("Texto"));
        EXPECT_EQ(seen.title, QString::fromLatin1(c.caption));
        EXPECT_EQ(seen.text, QStringLiteral("Texto"));
        EXPECT_EQ(buttons, QStringList{QStringLiteral("&OK")});
    }
}

TEST(MessageBoxes, ConfirmationAnswersYesOrNo) {
    SeenBox seen;
    answerNextBox(QStringLiteral("&Yes"), &seen);
    EXPECT_TRUE(askYesNo(QStringLiteral("Sair do Dacilo ?")));
    EXPECT_EQ(seen.title, QStringLiteral("Confirm"));
    answerNextBox(QStringLiteral("&No"));
    EXPECT_FALSE(askYesNo(QStringLiteral("Sair do Dacilo ?")));
}

TEST(CommandGuard, FailureEndsTheCommandAtItsStepAndShowsTheStopBox) {
    int steps = 0;
    SeenBox seen;
    answerNextBox(QStringLiteral("OK"), &seen);
    runCommand([&] {
        ++steps;
        throw IoError(IoError::FileNotFound);
        // Not reached: steps would be 2 if the command went on after the throw.
        ++steps;
    });
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.title, QStringLiteral("Dacilo2"));
    EXPECT_EQ(seen.text, QStringLiteral("File not found."));

    answerNextBox(QStringLiteral("OK"), &seen);
    runCommand([] { throw ArithmeticError::integerOverflow(); });
    EXPECT_EQ(seen.text, QStringLiteral("Integer overflow."));
}

// A wired command gets the signal's arguments when it takes them, shows the stop box when
// it fails, and is no longer called once its receiver is gone.
TEST(CommandGuard, ConnectCommandRunsTheHandlerUnderTheGuard) {
    QSpinBox spin;
    // The spin box starts at 0, so 2, 3 and 4 are each a change within the range and emit
    // valueChanged.
    spin.setRange(0, 10);
    std::vector<int> values;
    int plainCalls = 0;
    auto receiver = std::make_unique<QObject>();
    connectCommand(&spin, &QSpinBox::valueChanged, receiver.get(), [&](int v) {
        values.push_back(v);
        // The value is stored before the throw, so 3 is in the list although its handler fails.
        if (v == 3) {
            throw IoError(IoError::ReadBeyondEnd);
        }
    });
    // Takes no argument, and still runs for 3 when the other handler has thrown, which makes two
    // calls.
    connectCommand(&spin, &QSpinBox::valueChanged, receiver.get(), [&] { ++plainCalls; });

    spin.setValue(2);
    SeenBox seen;
    answerNextBox(QStringLiteral("OK"), &seen);
    spin.setValue(3);
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(seen.text, QStringLiteral("Read beyond end of file."));
    EXPECT_EQ(values, (std::vector<int>{2, 3}));
    EXPECT_EQ(plainCalls, 2);

    receiver.reset();
    // No watch is set here, since no handler should run; a live connection would raise one of the
    // counts to 3.
    spin.setValue(4);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(plainCalls, 2);
}

TEST(MessageBoxes, FocusComesBackToTheWindowThatOpenedTheBox) {
    // No window manager hands the focus back when a box closes; the box does it.
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(first);
    column->addWidget(second);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The second field is used because focus that merely fell to the first one in tab order would
    // then be noticed.
    second->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), second);

    const std::function<void()> boxes[] = {
        [] { showInformation(QStringLiteral("Texto")); },
        [] { askYesNo(QStringLiteral("Sair do Dacilo ?")); },
        [] { showStopBox(QStringLiteral("File not found")); },
    };
    // Each answer belongs to the box at the same index, and its text must match the button's,
    // ampersand included.
    const QString answers[] = {QStringLiteral("&OK"), QStringLiteral("&No"), QStringLiteral("OK")};
    for (int i = 0; i < 3; ++i) {
        answerNextBox(answers[i]);
        boxes[i]();
        // Activation arrives through the event loop, so it is waited for rather than read at once.
        EXPECT_TRUE(
            testing_support::waitFor([&] { return QApplication::activeWindow() == &window; }, 2000))
            << i;
        // Fatal on failure, because the key press below needs a focus widget.
        ASSERT_EQ(QApplication::focusWidget(), second) << i;
        // Typing goes on where it was.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        // One letter is typed in each round, so the length is 1 after the first box and 3 after
        // the last.
        EXPECT_EQ(second->text().size(), i + 1) << i;
    }
}
