#include "support/data_dir.h"
#include "support/modal.h"
#include "toolkit/box_gauge.h"
#include "toolkit/help_viewer.h"
#include "toolkit/key_box.h"

#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace dacilo;
using testing_support::answerNextBox;
using testing_support::SeenBox;
using testing_support::TempDataDir;

TEST(BoxGauge, ElevenBoxesOverZeroToHundred) {
    BoxGauge gauge(11);
    const std::pair<int, int> cases[] = {{0, 0},   {5, 1},    {10, 2},  {75, 8},
                                         {99, 10}, {100, 11}, {150, 11}};
    for (auto [value, lit] : cases) {
        gauge.setProgress(value);
        EXPECT_EQ(gauge.litBoxes(), lit) << value;
    }
    EXPECT_EQ(gauge.progress(), 100);
    EXPECT_EQ(gauge.accessibleDescription(), QStringLiteral("100"));
}

TEST(KeyBox, DeliversKeysAndInputMethodCommitsOneCharacterEach) {
    KeyBox box;
    box.show();
    QString seen;
    box.setKeyHandler([&](QChar& key) {
        seen.append(key);
        if (key == QLatin1Char('\r')) {
            key = QChar(8);
        }
    });
    QTest::keyClick(&box, Qt::Key_A);
    QTest::keyClick(&box, 'A', Qt::ShiftModifier);
    QKeyEvent cedilla(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ç"));
    QApplication::sendEvent(&box, &cedilla);
    QInputMethodEvent dead;
    dead.setCommitString(QStringLiteral("ã"));
    QApplication::sendEvent(&box, &dead);
    QTest::keyClick(&box, Qt::Key_Tab);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Shift); // no character: nothing delivered
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    QApplication::sendEvent(&box, &del); // nor for Delete, though it carries 127
    EXPECT_EQ(seen, QStringLiteral("aAçã\t\b\r"));
    EXPECT_TRUE(box.hasFocus() || !box.isActiveWindow());
    EXPECT_TRUE(box.text().isEmpty()); // the replaced Enter left a backspace
}

TEST(HelpViewer, OpensTheHelpFileOfTheDataDirectoryAtATopic) {
    TempDataDir dir;
    // The name is matched without regard to case.
    ASSERT_TRUE(QFile::rename(dir.file(QStringLiteral("AJUDA.hlp")),
                              dir.file(QStringLiteral("ajuda.HLP"))));
    HelpViewer* viewer = HelpViewer::showHelp(nullptr, dir.path(), QStringLiteral("Graficos"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->fileName(), dir.file(QStringLiteral("ajuda.HLP")));
    EXPECT_EQ(viewer->topic(), QStringLiteral("Graficos"));
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->browser()->toPlainText().contains(QStringLiteral("gráficos de progresso")));
    // A second request reuses the open viewer at the contents.
    EXPECT_EQ(HelpViewer::showHelp(nullptr, dir.path()), viewer);
    EXPECT_EQ(viewer->topic(), QString());
    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(HelpViewer::current(), nullptr);
}

TEST(HelpViewer, MissingFileIsReportedAndNothingOpens) {
    TempDataDir dir(false);
    SeenBox seen;
    answerNextBox(QStringLiteral("&OK"), &seen);
    EXPECT_EQ(HelpViewer::showHelp(nullptr, dir.path()), nullptr);
    EXPECT_TRUE(seen.text.contains(QStringLiteral("AJUDA.hlp")));
    EXPECT_EQ(HelpViewer::current(), nullptr);
}

TEST(HelpViewer, HelpAskedFromAnotherWindowOpensUnderThatWindow) {
    TempDataDir dir;
    QWidget main;
    QDialog charts(&main);
    HelpViewer* first = HelpViewer::showHelp(&main, dir.path());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), &main);
    // The window asking now (a modal one, say) owns the viewer, so the viewer is not
    // blocked by it.
    HelpViewer* second = HelpViewer::showHelp(&charts, dir.path(), QStringLiteral("Graficos"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parentWidget(), &charts);
    EXPECT_EQ(HelpViewer::current(), second);
    EXPECT_EQ(second->topic(), QStringLiteral("Graficos"));
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
