// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_window.h"
#include "app/app_icon.h"
#include "app/program_style.h"
#include "app/qt_translation.h"
#include "browsers/lesson_browser.h"
#include "browsers/level_window.h"
#include "practice/lesson_dialog.h"
#include "practice/result_dialog.h"
#include "progress/charts_window.h"
#include "progress/report_window.h"
#include "progress/survey_window.h"
#include "ranking/congratulation_window.h"
#include "ranking/ranking_window.h"
#include "students/enrol_dialog.h"
#include "students/login_dialog.h"
#include "students/removal_dialog.h"
#include "support/data_dir.h"

#include <QAbstractButton>
#include <QAccessible>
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
#include <functional>
#include <gtest/gtest.h>
#include <memory>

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

// A screen reader reads every button of every window by its caption, without the '&' that
// marks its mnemonic: "Sair", never "&Sair".
TEST(DesktopIntegration, ButtonsReachScreenReadersWithoutTheirMnemonicMark) {
    testing_support::TempDataDir dir;
    const QString d = dir.path();
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> windows{
        {"TForm2", [] { return new dacilo::TForm2; }},
        {"TForm3", [d] { return new dacilo::TForm3(d); }},
        {"TForm4", [] { return new dacilo::TForm4; }},
        {"TForm5", [] { return new dacilo::TForm5; }},
        {"TForm6", [] { return new dacilo::TForm6; }},
        {"TForm7", [d] { return new dacilo::TForm7(QStringLiteral("ANA"), d); }},
        {"TForm8", [d] { return new dacilo::TForm8(d, QString()); }},
        {"TForm9", [d] { return new dacilo::TForm9(d); }},
        {"TForm10", [d] { return new dacilo::TForm10(d); }},
        {"TForm11", [d] { return new dacilo::TForm11(d); }},
        {"TForm12", [d] { return new dacilo::TForm12(d); }},
        {"TForm13", [] { return new dacilo::TForm13; }},
        {"TForm14", [] { return new dacilo::TForm14; }},
    };
    for (const auto& [name, make] : windows) {
        const std::unique_ptr<QWidget> window(make());
        int captioned = 0;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (b->text().isEmpty()) {
                continue;
            }
            ++captioned;
            QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(b);
            ASSERT_NE(reader, nullptr);
            QString caption = b->text();
            caption.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
            EXPECT_EQ(reader->text(QAccessible::Name), caption)
                << name << ": " << b->text().toStdString();
        }
        EXPECT_GT(captioned, 0) << name;
    }
}
