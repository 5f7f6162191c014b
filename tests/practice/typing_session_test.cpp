// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/typing_session.h"

#include "data/decimal_text.h"
#include "data/errors.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace dacilo;

namespace {

// Exercises the logic of a typing lesson without a window: checking a key against the current
// line, displaying the copy line, and working out speed, accuracy and the lesson clock. checkKey
// takes the practice values, the copy text and the key from its caller and changes them in place,
// so the table test feeds successive keys into the same objects and compares the state after each
// one. The figure and clock functions are checked against tables of inputs and results. Where
// checkKey or tickLessonClock would overflow, the state must afterwards be the same as before the
// call.
const QChar Enter(13);
const QChar Backspace(8);

// One key and the state it must leave.
struct Step {
    QChar key;
    KeyVerdict verdict;
    bool finished;
    QString copy;
    // Counts from 1 and moves on after a right key but not after a wrong one. Finishing ab with
    // Enter therefore leaves 4, one past the three characters of the stored line.
    int linePos;
    // True while the last character of the copy is a wrong one, which the next key replaces
    // instead of following it.
    bool pending;
    // Both counters are running totals for the case, not the change made by this step.
    int correct;
    int wrong;
};

struct KeyCase {
    const char* name;
    QString line; // without its closing carriage return
    std::vector<Step> steps;
};

const auto R = KeyVerdict::Right;
const auto W = KeyVerdict::Wrong;

QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

// In the case with Enter in mid-line, a moves the position to 2, then Enter is wrong and stands in
// the copy as a raw carriage return. The b replaces it, c is wrong at position 3 where Enter is
// due, and the last Enter replaces c: three right keys and two wrong ones.
std::vector<KeyCase> keyCases() {
    return {
        {"the line ab typed right",
         s(u"ab"),
         {{'a', R, false, s(u"a"), 2, false, 1, 0},
          {'b', R, false, s(u"ab"), 3, false, 2, 0},
          {Enter, R, true, s(u"ab\r"), 4, false, 3, 0}}},
        {"a wrong x replaced by the right a",
         s(u"ab"),
         {{'x', W, false, s(u"x"), 1, true, 0, 1}, {'a', R, false, s(u"a"), 2, false, 1, 1}}},
        {"a wrong x replaced by another wrong y",
         s(u"ab"),
         {{'x', W, false, s(u"x"), 1, true, 0, 1},
          {'y', W, false, s(u"y"), 1, true, 0, 2},
          {'a', R, false, s(u"a"), 2, false, 1, 2}}},
        {"Enter in the middle of the line and a letter where Enter is due",
         s(u"ab"),
         {{'a', R, false, s(u"a"), 2, false, 1, 0},
          {Enter, W, false, s(u"a\r"), 2, true, 1, 1},
          {'b', R, false, s(u"ab"), 3, false, 2, 1},
          {'c', W, false, s(u"abc"), 3, true, 2, 2},
          {Enter, R, true, s(u"ab\r"), 4, false, 3, 2}}},
        {"case is exact and backspace is a wrong key",
         s(u"Ab"),
         {{'a', W, false, s(u"a"), 1, true, 0, 1},
          {Backspace, W, false, s(u"\b"), 1, true, 0, 2},
          {'A', R, false, s(u"A"), 2, false, 1, 2},
          {'B', W, false, s(u"AB"), 2, true, 1, 3}}},
        {"accented letters match exactly",
         s(u"ação"),
         {{'a', R, false, s(u"a"), 2, false, 1, 0},
          {'c', W, false, s(u"ac"), 2, true, 1, 1},
          {u'ç', R, false, s(u"aç"), 3, false, 2, 1},
          {'a', W, false, s(u"aça"), 3, true, 2, 2},
          {u'á', W, false, s(u"açá"), 3, true, 2, 3},
          {u'ã', R, false, s(u"açã"), 4, false, 3, 3},
          {'o', R, false, s(u"ação"), 5, false, 4, 3},
          {Enter, R, true, s(u"ação\r"), 6, false, 5, 3}}},
        {"an empty line is finished by Enter alone",
         QString(),
         {{'a', W, false, s(u"a"), 1, true, 0, 1}, {Enter, R, true, s(u"\r"), 2, false, 1, 1}}},
    };
}

TEST(KeyCheck, EveryStepLeavesTheCopyLineAndTheCountersAsTyped) {
    for (const KeyCase& c : keyCases()) {
        SCOPED_TRACE(c.name);
        // The values and the copy outlive the single step, because an error left pending by one
        // key decides what the next key does to the copy.
        PracticeValues v;
        v.CurrentLine = c.line + Enter;
        v.LinePos = 1;
        QString copy;
        int n = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(n++);
            // checkKey rewrites the key through its argument, so it gets a variable of its own and
            // step.key stays intact for the comparisons.
            QChar key = step.key;
            const KeyAnswer a = checkKey(v, copy, key);
            EXPECT_EQ(a.verdict, step.verdict);
            EXPECT_EQ(a.lineFinished, step.finished);
            EXPECT_EQ(copy, step.copy);
            EXPECT_EQ(v.LinePos, step.linePos);
            EXPECT_EQ(v.ErrorPending, step.pending);
            EXPECT_EQ(v.CorrectKeys, step.correct);
            EXPECT_EQ(v.WrongKeys, step.wrong);
            // Enter reaches the key box as a backspace, right or wrong; others unchanged.
            EXPECT_EQ(key, step.key == Enter ? Backspace : step.key);
        }
    }
}

TEST(KeyCheck, APositionPastTheLineIsAWrongKeyAndNoCrash) {
    PracticeValues v;
    v.CurrentLine = QStringLiteral("ab\r");
    // The line has three characters, so position 9 has nothing to compare with. The copy must
    // still grow from ab to aba: the pending error takes no character away here, as there is none
    // at position 9 to replace.
    v.LinePos = 9;
    v.ErrorPending = true;
    QString copy = QStringLiteral("ab");
    QChar key('a');
    EXPECT_EQ(checkKey(v, copy, key).verdict, KeyVerdict::Wrong);
    EXPECT_EQ(copy, QStringLiteral("aba"));
    EXPECT_EQ(v.WrongKeys, 1);
}

TEST(KeyCheck, ACountThatWouldPass65535ChangesNothingAndRaisesIntegerOverflow) {
    struct Case {
        const char* name;
        QChar key;
        std::uint16_t correct, wrong;
    };
    // Either counter alone or their sum can pass the limit. In the third row 100 + 65435 is
    // exactly 65535, so one more wrong key is too many although neither counter is near its own
    // end; in the last row the sum is already 65536.
    const Case cases[] = {
        {"wrong keys", 'x', 10, 65535},
        {"right keys", 'a', 65535, 0},
        {"the sum through a wrong key", 'x', 100, 65435},
        {"the sum through a right key", 'a', 65000, 536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeValues v;
        v.CurrentLine = QStringLiteral("ab\r");
        v.LinePos = 1;
        v.ErrorPending = true;
        v.CorrectKeys = c.correct;
        v.WrongKeys = c.wrong;
        // With the error pending, a successful key would replace this q. Finding it unchanged
        // shows that the overflow is detected before the copy is touched.
        QString copy = QStringLiteral("q");
        QChar key = c.key;
        try {
            checkKey(v, copy, key);
            ADD_FAILURE() << "no error";
        } catch (const ArithmeticError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Integer overflow"));
        }
        EXPECT_EQ(copy, QStringLiteral("q"));
        EXPECT_EQ(v.LinePos, 1);
        EXPECT_TRUE(v.ErrorPending);
        EXPECT_EQ(v.CorrectKeys, c.correct);
        EXPECT_EQ(v.WrongKeys, c.wrong);
    }
}

TEST(KeyCheck, ControlCharactersShowAsBlankCells) {
    EXPECT_EQ(copyLineDisplay(QStringLiteral("ab\r")), QStringLiteral("ab "));
    // Each control character becomes one blank, so the displayed text keeps the length of the raw
    // copy: ç and three control characters give ç and three blanks.
    EXPECT_EQ(copyLineDisplay(QString::fromUtf16(u"ç\b\x1b\t")), QString::fromUtf16(u"ç   "));
}

TEST(LiveStatistics, SpeedIsRightKeysPerMinuteTruncated) {
    struct Case {
        int correct, minutes, seconds, previous, speed;
    };
    // Speed is the right keys divided by the minutes as a fraction, so 10 keys in 7 seconds give
    // 600 / 7 = 85. In the rows with zero seconds the previous speed comes back, which also avoids
    // a division by zero at 0:00.
    const Case cases[] = {
        {30, 0, 30, 0, 60},    // 30 keys in half a minute
        {10, 0, 7, 0, 85},     // 85.71 is truncated, not rounded
        {23, 0, 23, 0, 60},    // exactly 60, not 59.999...
        {29, 0, 29, 0, 60},    //
        {59, 0, 59, 0, 60},    //
        {61, 1, 1, 0, 60},     // 61 keys in 1 + 1/60 minutes
        {120, 1, 0, 77, 77},   // a full minute keeps the speed of 0:59
        {0, 0, 0, 0, 0},       // the first second
        {427, 0, 1, 0, 25620}, // the most a lesson can reach
        {0, 3, 12, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.correct << " keys at " << c.minutes << ":" << c.seconds);
        EXPECT_EQ(lessonSpeed(c.correct, c.minutes, c.seconds, c.previous), c.speed);
    }
}

TEST(LiveStatistics, SpeedBeyond16BitsIsARangeCheckError) {
    try {
        // 1000 keys in one second would be 60000 per minute. That would fit an unsigned 16-bit
        // number but not a signed one, which ends at 32767.
        lessonSpeed(1000, 0, 1, 0);
        ADD_FAILURE() << "no error";
    } catch (const ArithmeticError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Range check error"));
    }
}

TEST(LiveStatistics, AccuracyHasTwoDecimalsAPointAndATruncatedGauge) {
    // A locale with a decimal comma must not change the text.
    const QLocale before;
    // The default locale belongs to the whole process, so the old one is copied before this call
    // and put back at the end for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    struct Case {
        int correct, wrong;
        const char* text;
        int gauge;
    };
    // The text is rounded but the gauge is cut off: 2 right and 1 wrong give 66.67% beside a gauge
    // of 66.
    const Case cases[] = {
        {30, 10, "75.00%", 75},
        {2, 1, "66.67%", 66},
        {1, 0, "100.00%", 100},
        {0, 5, "0.00%", 0},
        {29, 21, "58.00%", 58},
        {29, 71, "29.00%", 29},
        {29, 3, "90.63%", 90},
        {1, 7, "12.50%", 12},
        {427, 1, "99.77%", 99},
        // 0.075 as a double lies just below the half: the exact value gives 0.07, as
        // the survey writes it, where rounding 0.075 * 100 would give 0.08.
        {3, 3997, "0.07%", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.correct << " right, " << c.wrong << " wrong");
        const std::optional<AccuracyFigures> a = liveAccuracy(c.correct, c.wrong);
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->text, QString::fromLatin1(c.text));
        EXPECT_EQ(a->gauge, c.gauge);
    }
    // Without keys there is no ratio to compute, so the result is empty rather than 0%.
    EXPECT_FALSE(liveAccuracy(0, 0).has_value());
    // 65000 + 536 is 65536, one more than the 16-bit total can hold.
    EXPECT_THROW(liveAccuracy(65000, 536), ArithmeticError);
    QLocale::setDefault(before);
}

TEST(LiveStatistics, TwoDecimalsRoundHalfAHundredthAwayFromZero) {
    // 90.625 and 0.125 are exact in binary, so these are true halves; rounding halves to the even
    // digit would give 90.62 and 0.12 instead.
    EXPECT_EQ(fixed2(90.625), QStringLiteral("90.63"));
    EXPECT_EQ(fixed2(0.125), QStringLiteral("0.13"));
    EXPECT_EQ(fixed2(-0.125), QStringLiteral("-0.13"));
    EXPECT_EQ(fixed2(0.004), QStringLiteral("0.00"));
    EXPECT_EQ(fixed2(9.999), QStringLiteral("10.00"));
}

TEST(LessonClock, TicksCarryIntoMinutesAndShowTwoDigits) {
    std::uint16_t minutes = 0, seconds = 0;
    tickLessonClock(minutes, seconds);
    EXPECT_EQ(lessonClockText(minutes, seconds), QStringLiteral("00:01"));
    minutes = 0;
    seconds = 59;
    tickLessonClock(minutes, seconds);
    EXPECT_EQ(minutes, 1);
    EXPECT_EQ(seconds, 0);

    struct Case {
        int minutes, seconds;
        const char* text;
    };
    // Two digits are a minimum, not a fixed width: 7 is padded to 07, while 100 and 65535 minutes
    // are written in full.
    const Case cases[] = {{0, 7, "00:07"},        {1, 23, "01:23"},   {12, 5, "12:05"},
                          {9, 59, "09:59"},       {100, 0, "100:00"}, {0, 0, "00:00"},
                          {65535, 59, "65535:59"}};
    for (const Case& c : cases) {
        EXPECT_EQ(lessonClockText(c.minutes, c.seconds), QString::fromLatin1(c.text));
    }
}

TEST(LessonClock, TheLastMinuteRaisesIntegerOverflowAndKeepsTheClock) {
    // The next tick would need minute 65536. The seconds must still read 59 afterwards, so they
    // may not be reset before the minute is known to fit.
    std::uint16_t minutes = 65535, seconds = 59;
    EXPECT_THROW(tickLessonClock(minutes, seconds), ArithmeticError);
    EXPECT_EQ(minutes, 65535);
    EXPECT_EQ(seconds, 59);
}

} // namespace
