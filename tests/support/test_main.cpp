// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/modal.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform says this of every fixed-size window; it tells nothing.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) {
        return;
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

// Watches for modal windows end with the test that set them; one still waiting fails it.
// Listeners hear of a test's end in reverse order, so this runs before the printer's
// verdict and the failure counts for the test that ends.
class FailPendingWatchesAtTestEnd final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { testing_support::failPendingWatches(); }
};

} // namespace

// Every test program runs with a QApplication, offscreen unless a display is asked for.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    previousHandler = qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dacilo2"));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailPendingWatchesAtTestEnd);
    testing_support::failStrandedModals();
    return RUN_ALL_TESTS();
}
