#include "app/app_icon.h"
#include "app/qt_translation.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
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
