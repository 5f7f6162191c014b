// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/errors.h"
#include "support/modal.h"
#include "toolkit/command_guard.h"
#include "toolkit/extras_loader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace dacilo;

namespace {

struct BadModule {
    const char* what;
    QByteArray content; // written to the candidate file; null: no file at all
};

} // namespace

// A file that is missing, not a library or a library without the module's entry is
// passed over with its reason; the first candidate that is the module is taken.
TEST(ExtrasLoader, PassesOverWhatIsNotTheModuleWithTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString qtCore = QStringLiteral("libQt6Core.so.6");
    const BadModule cases[] = {
        {"missing", QByteArray()},
        {"text file", QByteArrayLiteral("not a library\n")},
    };
    for (const BadModule& c : cases) {
        const QString path = dir.filePath(QStringLiteral("libdacilo_extras.so"));
        QFile::remove(path);
        if (!c.content.isNull()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        QString error;
        EXPECT_EQ(loadExtrasFrom({path}, &error), nullptr) << c.what;
        // The loader's reason names the file (in the language of the locale).
        EXPECT_TRUE(error.startsWith(path)) << c.what << ": " << qPrintable(error);
    }
    QString error;
    EXPECT_EQ(loadExtrasFrom({qtCore}, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("não é o módulo"))) << qPrintable(error);

    // The test programs find the module through their search path.
    const extras::Module* module = loadExtrasFrom(
        {dir.filePath(QStringLiteral("absent.so")), qtCore, QString::fromLatin1(ExtrasFileName)},
        &error);
    ASSERT_NE(module, nullptr) << qPrintable(error);
    EXPECT_EQ(module->version, extras::Version);
    EXPECT_EQ(&loadExtras(), module);
}

// A module cut short (a copy that stopped half way) is refused with the reason before the
// loader maps it: loading it would end the program with a bus error.
TEST(ExtrasLoader, ATruncatedModuleIsRefusedBeforeItIsLoaded) {
    QString error;
    const extras::Module* module = loadExtrasFrom({QString::fromLatin1(ExtrasFileName)}, &error);
    ASSERT_NE(module, nullptr) << qPrintable(error);
    Dl_info info{};
    ASSERT_NE(dladdr(module, &info), 0);
    QFile real(QString::fromLocal8Bit(info.dli_fname));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray whole = real.readAll();
    ASSERT_GT(whole.size(), 40000);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const qsizetype size : {qsizetype(1000), qsizetype(4096), qsizetype(20000),
                                 qsizetype(40000), whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(size);
        // A new name each time: the loader keeps what it once loaded under a name.
        const QString path = dir.filePath(QStringLiteral("cut%1/libdacilo_extras.so").arg(size));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile cut(path);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(whole.left(size));
        cut.close();
        EXPECT_EQ(loadExtrasFrom({path}, &error), nullptr);
        EXPECT_EQ(error, path + QStringLiteral(": o arquivo do módulo está incompleto ou "
                                               "danificado; instale o Dacilo 2.0 de novo"));
    }
}

// A command that needs a chart or a printout when the module is missing ends with a stop
// box that names the module and why it did not load.
TEST(ExtrasLoader, AMissingModuleEndsTheCommandWithAStopBox) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QString::fromLatin1(ExtrasFileName));
    testing_support::SeenBox box;
    testing_support::answerNextBox(QStringLiteral("OK"), &box);
    bool after = false;
    runCommand([&] {
        loadExtras({missing});
        after = true;
    });
    EXPECT_FALSE(after);
    ASSERT_TRUE(box.seen);
    EXPECT_TRUE(
        box.text.startsWith(QStringLiteral("Os gráficos e a impressão não estão disponíveis")))
        << qPrintable(box.text);
    EXPECT_TRUE(box.text.contains(missing)) << qPrintable(box.text);
    EXPECT_TRUE(box.text.endsWith(QStringLiteral(").")));
}
