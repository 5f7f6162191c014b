// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/errors.h"
#include "ranking/ranking_update.h"
#include "support/data_dir.h"
#include "support/fault_plan.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

using namespace dacilo;
using testing_support::Fault;
using testing_support::faultName;
using testing_support::FaultPlan;
using testing_support::fileBytes;
using testing_support::readRecords;
using testing_support::TempDataDir;
using testing_support::writeRecords;

namespace {

using Entry = std::pair<QString, int>; // name, points

// Turns names and points into records, each with a date of its own: 1/1/24, 1/2/24 and so on. The
// different dates are what later shows whether an entry was moved whole.
std::vector<TRankingRec> entries(const std::vector<Entry>& list) {
    std::vector<TRankingRec> recs;
    int day = 1;
    for (const auto& [name, points] : list) {
        recs.push_back({name, std::uint16_t(points), QStringLiteral("1/%1/24").arg(day++)});
    }
    return recs;
}

// Drops the dates, so that a stored table can be compared with a plain list. Dates need a check of
// their own.
std::vector<Entry> namesAndPoints(const std::vector<TRankingRec>& recs) {
    std::vector<Entry> list;
    for (const TRankingRec& r : recs) {
        list.emplace_back(r.Name, r.Points);
    }
    return list;
}

// Six different scores in falling order, one for each place. The gaps leave room for a score that
// falls between two entries, such as 350.
const std::vector<Entry> Ladder{{"P1", 500}, {"P2", 400}, {"P3", 300},
                                {"P4", 200}, {"P5", 100}, {"P6", 50}};
const std::vector<Entry> ThreeTies{{"A", 300}, {"B", 300}, {"C", 300},
                                   {"Z1", 0},  {"Z2", 0},  {"Z3", 0}};
// An empty table still has six records, with no name and 0 points. It is not an empty file, which
// the update would fail to read.
const std::vector<Entry> Empty{{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}};

struct RankingCase {
    const char* what;
    std::vector<Entry> before;
    int score;
    int place; // announced; 0 = none
    std::vector<Entry> after;
};

// GoogleTest finds this function by the argument's type and uses it to print a parameter, so a
// failing case shows its name.
void PrintTo(const RankingCase& c, std::ostream* os) {
    *os << c.what;
}

class RankingUpdate : public ::testing::TestWithParam<RankingCase> {};

} // namespace

TEST_P(RankingUpdate, PlaceAndStoredTable) {
    const RankingCase& c = GetParam();
    TempDataDir dir(false);
    writeRecords(dir.path(), RankingFileName, entries(c.before));
    // Taken before the update, so that a score without a place can be checked to leave the file
    // the same byte for byte.
    const QByteArray old = fileBytes(dir.file(RankingFileName));

    RankingFile file(dir.path(), RankingFileName);
    const RankingOutcome out = updateRanking(file, QStringLiteral("NEW"), std::uint16_t(c.score),
                                             QStringLiteral("9/9/24"));

    EXPECT_EQ(out.place, c.place);
    // The update must close the file it was given before it returns.
    EXPECT_FALSE(file.isOpen());
    const auto stored = readRecords<TRankingRec>(dir.path(), RankingFileName);
    EXPECT_EQ(namesAndPoints(stored), c.after);
    if (c.place == 0) {
        EXPECT_EQ(fileBytes(dir.file(RankingFileName)), old);
    } else {
        EXPECT_EQ(out.points, c.score);
        // Every entry moves whole, with its own date.
        auto known = entries(c.before);
        known.push_back({QStringLiteral("NEW"), std::uint16_t(c.score), QStringLiteral("9/9/24")});
        for (const TRankingRec& r : stored) {
            // Compares name, points and date together against the six old entries and the new one.
            // An entry that took over its neighbour's date would pass the comparison of names and
            // points above but fails here.
            EXPECT_NE(std::find(known.begin(), known.end(), r), known.end())
                << r.Name.toStdString() << " " << r.Date.toStdString();
        }
    }
}

// The announced place is one more than the number of entries with at least as many points. For 350
// on the Ladder, 500 and 400 are ahead, so it is 3. For 50 all six are ahead, which leaves no
// place and gives 0. When there is a place, one old entry drops out at the end. Each name becomes
// part of a test name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankingUpdate,
    ::testing::Values(
        RankingCase{
            "Middle",
            Ladder,
            350,
            3,
            {{"P1", 500}, {"P2", 400}, {"NEW", 350}, {"P3", 300}, {"P4", 200}, {"P5", 100}}},
        // The announced place counts the equal entry ahead; the sort stores the new one first.
        RankingCase{
            "TieWithSecond",
            Ladder,
            400,
            3,
            {{"P1", 500}, {"NEW", 400}, {"P2", 400}, {"P3", 300}, {"P4", 200}, {"P5", 100}}},
        RankingCase{"BeatsOnlyTheSixth",
                    Ladder,
                    60,
                    6,
                    {{"P1", 500}, {"P2", 400}, {"P3", 300}, {"P4", 200}, {"P5", 100}, {"NEW", 60}}},
        RankingCase{"EqualToTheSixth", Ladder, 50, 0, Ladder},
        RankingCase{"BelowAll", Ladder, 10, 0, Ladder},
        RankingCase{
            "Top",
            Ladder,
            600,
            1,
            {{"NEW", 600}, {"P1", 500}, {"P2", 400}, {"P3", 300}, {"P4", 200}, {"P5", 100}}},
        // Equal old entries come out in the reverse of their order.
        RankingCase{"ThreeTies",
                    ThreeTies,
                    10,
                    4,
                    {{"C", 300}, {"B", 300}, {"A", 300}, {"NEW", 10}, {"Z3", 0}, {"Z2", 0}}},
        RankingCase{"FirstScoreOnEmptyTable",
                    Empty,
                    1,
                    1,
                    {{"NEW", 1}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}},
        RankingCase{"ZeroOnEmptyTable", Empty, 0, 0, Empty}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(RankingUpdateFile, LongNameKeepsTwentyFiveCharactersAndLaterRecordsStayUntouched) {
    TempDataDir dir(false);
    auto recs = entries(Ladder);
    // Two records behind the six places, with scores that would lead the table if they were
    // counted.
    recs.push_back({QStringLiteral("EXTRA1"), 9000, QStringLiteral("2/2/22")});
    recs.push_back({QStringLiteral("EXTRA2"), 8000, QStringLiteral("3/3/33")});
    writeRecords(dir.path(), RankingFileName, recs);
    const QByteArray before = fileBytes(dir.file(RankingFileName));

    const QString name = QStringLiteral("MARIA DA CONCEIÇÃO SANTOS XY"); // 28 characters
    const QString thirty = name + QStringLiteral("ZZ");
    // Makes sure that the name is longer than the 25 characters kept, with "Ç" and "Ã" counted as
    // one character each.
    ASSERT_EQ(thirty.size(), 30);
    RankingFile file(dir.path(), RankingFileName);
    const RankingOutcome out = updateRanking(file, thirty, 450, QStringLiteral("4/5/24"));
    EXPECT_EQ(out.place, 2);

    const auto stored = readRecords<TRankingRec>(dir.path(), RankingFileName);
    // Still eight records: the entry pushed out of sixth place is dropped, not moved into the
    // record behind it.
    ASSERT_EQ(stored.size(), 8u);
    EXPECT_EQ(stored[1].Name, thirty.left(25));
    EXPECT_EQ(stored[1].Points, 450);
    EXPECT_EQ(stored[1].Date, QStringLiteral("4/5/24"));
    // Records 6 and 7 have higher points than every place, yet are neither read nor moved.
    const QByteArray after = fileBytes(dir.file(RankingFileName));
    // A record takes 39 bytes, so this compares everything from byte 234, where the seventh record
    // begins, to the end.
    EXPECT_EQ(after.mid(6 * 39), before.mid(6 * 39));
}

TEST(RankingUpdateFile, ShortOrMissingFileFailsBeforeWriting) {
    TempDataDir dir(false);
    auto five = entries(Ladder);
    // With only five records the read of the sixth fails. The score of 1000 would take first
    // place, so a write made before that read would show in the bytes.
    five.pop_back();
    writeRecords(dir.path(), RankingFileName, five);
    const QByteArray before = fileBytes(dir.file(RankingFileName));

    RankingFile file(dir.path(), RankingFileName);
    try {
        updateRanking(file, QStringLiteral("NEW"), 1000, QStringLiteral("1/1/24"));
        ADD_FAILURE() << "a five-record ranking file was accepted";
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), IoError::ReadBeyondEnd);
        EXPECT_EQ(e.message(), QStringLiteral("Read beyond end of file"));
    }
    // The file must also be closed when the update ends with an exception.
    EXPECT_FALSE(file.isOpen());
    // Unchanged bytes mean that all six places are read before the first one is written.
    EXPECT_EQ(fileBytes(dir.file(RankingFileName)), before);

    RankingFile missing(dir.path(), QStringLiteral("nothing.dbx"));
    try {
        updateRanking(missing, QStringLiteral("NEW"), 1000, QStringLiteral("1/1/24"));
        ADD_FAILURE() << "a missing ranking file was accepted";
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), IoError::FileNotFound);
    }
}

TEST(LessonScore, SpeedTimesAccuracyPlusTenPerLesson) {
    // For example 101 x 90 + 5 x 10 = 9140. The result is held between 0 and 65535, the range of
    // the 16 bits that points are stored in: 655 x 100 + 40 = 65540 becomes 65535, and -20 x 100 +
    // 10 = -1990 becomes 0.
    struct {
        int speed, accuracy, lesson, score;
    } const cases[] = {
        {101, 90, 5, 9140},      {0, 0, 0, 0},         {250, 100, 48, 25480},
        {655, 100, 0, 65500},    {655, 100, 3, 65530}, // still fits
        {655, 100, 4, 65535},    {700, 100, 5, 65535}, // held at the top
        {32767, 100, 48, 65535}, {-20, 100, 1, 0},     // held at the bottom
        {0, 0, 3276, 32760},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lessonScore(std::int16_t(c.speed), c.accuracy, std::int16_t(c.lesson)), c.score)
            << c.speed << " x " << c.accuracy << " + " << c.lesson << " x 10";
    }
    // The lesson's share has a limit of its own, and passing it throws instead of being held: 3276
    // x 10 = 32760 still fits a signed 16-bit number, 3277 x 10 = 32770 does not.
    EXPECT_THROW(lessonScore(100, 90, 3277), ArithmeticError);
}

TEST(RankingUpdateFile, AFailedWriteLosesNoPlace) {
    // Whatever call of the update fails, and however, the six places are the old ones or
    // the new ones: never a place gone or an entry twice.
    const std::vector<Entry> before{{"ANA", 9000},  {"BETO", 8000}, {"CAIO", 7000},
                                    {"DUDA", 6000}, {"EVA", 5000},  {"FABI", 4000}};
    // 8500 lies between 9000 and 8000, so the new entry takes second place and FABI drops out.
    const std::vector<Entry> after{{"ANA", 9000},  {"NOVO", 8500}, {"BETO", 8000},
                                   {"CAIO", 7000}, {"DUDA", 6000}, {"EVA", 5000}};
    for (const Fault fault : {Fault::NoSpace, Fault::IoFailure, Fault::ShortWrite}) {
        // Each round moves the fault to a later call. If the update ends before call n is reached,
        // nothing fails and the new table is expected.
        for (int n = 1; n <= 8; ++n) {
            SCOPED_TRACE(std::string(faultName(fault)) + " at call " + std::to_string(n));
            TempDataDir dir(false);
            writeRecords(dir.path(), RankingFileName, entries(before));
            RankingFile file(dir.path(), RankingFileName);
            bool failed = false;
            {
                // The plan lives only in this block, so the records are read back below without
                // it.
                FaultPlan plan;
                plan.failAt(n, fault);
                try {
                    updateRanking(file, QStringLiteral("NOVO"), 8500, QStringLiteral("1/9/24"));
                } catch (const IoError&) {
                    failed = true;
                }
            }
            const auto stored =
                namesAndPoints(readRecords<TRankingRec>(dir.path(), RankingFileName));
            // Stricter than either table being acceptable: an exception must mean that the old
            // table is still there, and a normal return that the new one is stored.
            EXPECT_EQ(stored, failed ? before : after);
        }
    }
}
