// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/record_file.h"
#include "support/data_dir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace dacilo;
using testing_support::readRecords;

namespace {
// Checks the data files of a fresh installation, in the folder that the build passes in
// DACILO_INSTALL_DATA_DIR. Records are decoded with readRecords, and file sizes are compared on
// their own through sizeOf, so that stray bytes after the last record are noticed as well as wrong
// values.
const QString Install = QStringLiteral(DACILO_INSTALL_DATA_DIR);
qint64 sizeOf(const char* name) {
    return QFileInfo(Install + QLatin1Char('/') + QLatin1String(name)).size();
}
} // namespace

TEST(InstallData, LessonsAreNumberedInOrderWithSevenLinesEach) {
    const auto lessons = readRecords<TLessonRec>(Install, LessonsFileName);
    ASSERT_GE(lessons.size(), 40u);
    EXPECT_EQ(sizeOf(LessonsFileName), qint64(lessons.size() * TLessonRec::Size));
    for (std::size_t k = 0; k < lessons.size(); ++k) {
        // Vector positions start at 0 and lesson numbers at 1, so position 0 must hold lesson 1.
        EXPECT_EQ(lessons[k].Number, std::int16_t(k + 1));
        for (const QString& line : lessons[k].Lines) {
            EXPECT_FALSE(line.isEmpty()) << "lesson " << k + 1;
            EXPECT_LE(line.size(), 60);
        }
    }
    // The first lesson drills the home row; accented letters come later.
    const QString first = lessons[0].Lines[0];
    EXPECT_TRUE(first.contains(QLatin1Char('f')) && first.contains(QLatin1Char('j')));
    bool accents = false;
    for (const auto& lesson : lessons) {
        for (const QString& line : lesson.Lines) {
            accents = accents || line.contains(QStringLiteral("ã"));
        }
    }
    EXPECT_TRUE(accents);
}

TEST(InstallData, LevelsRiseAndTheOtherFilesStartAsRequired) {
    const auto levels = readRecords<TLevelRec>(Install, LevelsFileName);
    ASSERT_EQ(levels.size(), 5u);
    // Five levels of three 16-bit numbers: 5 * 6 = 30 bytes.
    EXPECT_EQ(sizeOf(LevelsFileName), 30);
    for (std::size_t i = 1; i < levels.size(); ++i) {
        // The speed must rise strictly, while two neighbouring levels may ask for the same
        // precision.
        EXPECT_GT(levels[i].MinSpeed, levels[i - 1].MinSpeed);
        EXPECT_GE(levels[i].MinPrecision, levels[i - 1].MinPrecision);
    }

    const auto students = readRecords<TStudentRec>(Install, StudentsFileName);
    ASSERT_EQ(students.size(), 1u);
    EXPECT_EQ(sizeOf(StudentsFileName), 71);
    EXPECT_EQ(students[0].Id, 0);
    EXPECT_EQ(students[0].Name, QStringLiteral("LIVRE"));
    EXPECT_EQ(students[0].Password, QString());
    EXPECT_EQ(students[0].MaxLesson, 1);
    EXPECT_EQ(students[0].Level, 0);

    // QFileInfo gives 0 for a missing file as well as for an empty one, so a size of 0 does not by
    // itself show that the file is there.
    EXPECT_EQ(sizeOf(ResultsFileName), 0);
    EXPECT_TRUE(QFile::exists(Install + QStringLiteral("/dac004.dbx")));

    // The ranking starts with its six places already present but blank, 39 bytes for each record.
    EXPECT_EQ(sizeOf(RankingFileName), 6 * 39);
    for (const TRankingRec& r : readRecords<TRankingRec>(Install, RankingFileName)) {
        EXPECT_EQ(r.Name, QString());
        EXPECT_EQ(r.Points, 0);
    }
}

TEST(InstallData, HelpFileHasContentsAndTheChartsTopic) {
    QFile help(Install + QStringLiteral("/AJUDA.hlp"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(help.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("name=\"Contents\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("name=\"Graficos\"")));
}
