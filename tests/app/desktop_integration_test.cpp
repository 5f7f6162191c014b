// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_icon.h"
#include "app/program_style.h"
#include "app/qt_translation.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>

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
// bar's extension button: the same palette, font and painting, and for the button the PNG
// pictures Qt ships, each at its own size. (Fusion's own icon for them is no measure:
// Qt 6.4 files each picture under its own size, Qt 6.8 under a square one and adds a
// large picture.)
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

    const QDir folder(QStringLiteral(":/qt-project.org/styles/commonstyle/images"));
    struct Case {
        QStyle::StandardPixmap which;
        Qt::LayoutDirection direction;
        const char* pictures;
    };
    for (const Case& c : {Case{QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight,
                               "^toolbar-ext-h-[0-9]+\\.png$"},
                          Case{QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft,
                               "^toolbar-ext-h-rtl-[0-9]+\\.png$"},
                          Case{QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight,
                               "^toolbar-ext-v-[0-9]+\\.png$"},
                          Case{QStyle::SP_ToolBarVerticalExtensionButton, Qt::RightToLeft,
                               "^toolbar-ext-v-[0-9]+\\.png$"}}) {
        const QRegularExpression pattern(QString::fromLatin1(c.pictures));
        QList<QImage> pictures;
        for (const QString& file : folder.entryList(QDir::Files)) {
            if (pattern.match(file).hasMatch()) {
                pictures.append(QPixmap::fromImage(QImage(folder.filePath(file))).toImage());
            }
        }
        ASSERT_GE(pictures.size(), 3) << c.pictures;
        std::sort(pictures.begin(), pictures.end(),
                  [](const QImage& a, const QImage& b) { return a.width() < b.width(); });
        QList<QSize> sizes;
        for (const QImage& picture : pictures) {
            sizes.append(picture.size());
        }

        QStyleOption option;
        option.direction = c.direction;
        const QIcon mine = style->standardIcon(c.which, &option);
        ASSERT_EQ(mine.availableSizes(), sizes) << c.which << " " << c.direction;
        for (const QImage& picture : pictures) {
            EXPECT_EQ(mine.pixmap(picture.size()).toImage(), picture)
                << c.which << " " << c.direction << " " << picture.width();
        }
        // Other pictures are Fusion's own.
        const QIcon theirs = fusion->standardIcon(QStyle::SP_TitleBarCloseButton, &option);
        const QIcon mineToo = style->standardIcon(QStyle::SP_TitleBarCloseButton, &option);
        EXPECT_EQ(mineToo.pixmap(16).toImage(), theirs.pixmap(16).toImage());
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
