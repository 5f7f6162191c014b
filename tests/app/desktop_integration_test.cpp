// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_icon.h"
#include "app/program_style.h"
#include "app/qt_translation.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace dacilo;

TEST(DesktopIntegration, TheWindowIconHasThePicturesOfTheInstalledIcon) {
    const QIcon icon = appIcon();
    ASSERT_FALSE(icon.isNull());
    // Every size of the installed icon, for the window manager to choose from.
    QList<QSize> sizes;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        sizes << QSize(size, size);
    }
    EXPECT_EQ(icon.availableSizes(), sizes);
    for (int size : {16, 32, 48, 256}) {
        EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << size;
    }
    // Not a blank square: the key cap and its letter are there.
    const QImage image = icon.pixmap(48, 48).toImage();
    EXPECT_NE(image.pixelColor(24, 24), image.pixelColor(2, 2));
}

// The program's style is Fusion as it is, but for how it reads the pictures of the menu
// bar's extension button: the same pictures, the same palette, font and painting.
TEST(DesktopIntegration, TheProgramStyleLooksLikeFusion) {
    ASSERT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
    const QPalette palette = QApplication::palette();
    const QFont font = QApplication::font();
    useProgramStyle(*qApp);
    QStyle* style = QApplication::style();
    ASSERT_NE(style->metaObject(), fusion->metaObject());
    EXPECT_EQ(QApplication::palette(), palette);
    EXPECT_EQ(QApplication::font(), font);

    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption option;
            option.direction = direction;
            const QIcon mine = style->standardIcon(which, &option);
            const QIcon theirs = fusion->standardIcon(which, &option);
            ASSERT_FALSE(mine.isNull()) << which << " " << direction;
            ASSERT_EQ(mine.availableSizes(), theirs.availableSizes()) << which << " " << direction;
            for (const QSize& size : theirs.availableSizes()) {
                EXPECT_EQ(mine.pixmap(size).toImage(), theirs.pixmap(size).toImage())
                    << which << " " << direction << " " << size.width();
            }
        }
    }

    // A window with a menu bar too narrow for its menus (the extension button shows) and a
    // button paints the same under both.
    QMainWindow window;
    for (const char* title : {"&Arquivo", "&Lições", "&Alunos", "&Desempenho", "A&juda"}) {
        window.menuBar()->addMenu(QString::fromUtf8(title));
    }
    window.setCentralWidget(new QPushButton(QStringLiteral("Exibir")));
    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto* extension =
        window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(extension, nullptr);
    ASSERT_TRUE(extension->isVisible());
    const QImage programLook = window.grab().toImage();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        w->setStyle(fusion.get());
    }
    window.setStyle(fusion.get());
    QApplication::processEvents();
    EXPECT_EQ(window.grab().toImage(), programLook);
    window.close();
}

// Qt's own dialogs speak Portuguese, while the program's own message boxes keep their
// fixed captions and buttons.
TEST(DesktopIntegration, QtsOwnDialogsSpeakPortuguese) {
    ASSERT_TRUE(installQtTranslation(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));

    QFileDialog dialog(nullptr, QStringLiteral("Dacilo 2.0 "));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.show();
    QStringList buttons;
    for (const QPushButton* b : dialog.findChildren<QPushButton*>()) {
        buttons << b->text();
    }
    EXPECT_TRUE(buttons.contains(QStringLiteral("&Salvar")))
        << buttons.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Cancelar")))
        << buttons.join(QLatin1Char('|')).toStdString();
    const auto* view = dialog.findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome"));
}
