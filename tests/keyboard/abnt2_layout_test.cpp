// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/abnt2_layout.h"
#include "support/data_dir.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

using namespace dacilo;

namespace {

// keyFor answers a label that no key carries with a negative number. The check names that label,
// so a typing slip in a test table shows up as itself and not just as a wrong finger.
int key(const char16_t* label) {
    const int k = Abnt2::keyFor(QString::fromUtf16(label));
    EXPECT_GE(k, 0) << QString::fromUtf16(label).toStdString();
    return k;
}

// Turns a way into one line of text, so the table of cases can compare key, modifiers and order in
// a single check: É gives "´ then RShift+E", and a character without a way gives "none".
std::string describe(const std::optional<KeyWay>& way) {
    if (!way) {
        return "none";
    }
    std::string s;
    // Only the first `count` entries of `strokes` belong to the way.
    for (int i = 0; i < way->count; ++i) {
        const Stroke& st = way->strokes[std::size_t(i)];
        if (i > 0) {
            s += " then ";
        }
        if (st.shift) {
            // A stroke says only that Shift is held; which of the two comes from the key it goes
            // with. F gives RShift and J gives LShift.
            s += shiftKeyFor(st.key) == Abnt2::rightShift() ? "RShift+" : "LShift+";
        }
        if (st.altGr) {
            s += "AltGr+";
        }
        // The space bar's label is blank once trimmed, so it gets a word of its own below.
        const QString label = abnt2Keys()[std::size_t(st.key)].label.trimmed();
        s += label.isEmpty() ? std::string("Space") : label.toStdString();
    }
    return s;
}

// Groups the keys by row, then walks each row from left to right. A gap or an overlap shows up as
// a key that doesn't start where the one before it ended.
TEST(Abnt2Layout, EveryRowFillsFifteenKeyWidthsWithoutOverlap) {
    std::map<int, std::vector<std::pair<double, double>>> rows;
    for (const KeyCap& k : abnt2Keys()) {
        rows[k.row].emplace_back(k.left, k.left + k.width);
    }
    ASSERT_EQ(rows.size(), 5u);
    for (auto& [row, spans] : rows) {
        // Pairs sort by their first member, the left edge, so the order of the keys in abnt2Keys()
        // doesn't matter.
        std::sort(spans.begin(), spans.end());
        double x = 0;
        // Appended after the sort because it is the rightmost span; the row's own keys must
        // therefore end at 13.75.
        if (row == 2) {
            // The tall Enter of row 1 reaches down to the end of the home row.
            spans.emplace_back(13.75, 15);
        }
        for (const auto& [from, to] : spans) {
            EXPECT_DOUBLE_EQ(from, x) << "row " << row;
            // Moves on from the key's real end even after a mismatch, so one gap isn't reported
            // again for every key to its right.
            x = to;
        }
        EXPECT_DOUBLE_EQ(x, 15.0) << "row " << row;
    }
}

TEST(Abnt2Layout, HomeKeysAndFingersFollowTouchTyping) {
    QSet<QString> marked;
    for (const KeyCap& k : abnt2Keys()) {
        if (k.homeMark) {
            marked.insert(k.label);
        }
    }
    // Comparing whole sets also catches a mark on a third key, not just a missing one.
    EXPECT_EQ(marked, (QSet<QString>{QStringLiteral("F"), QStringLiteral("J")}));
    const std::pair<const char16_t*, Finger> cases[] = {
        {u"A", Finger::LeftLittle},  {u"S", Finger::LeftRing},    {u"D", Finger::LeftMiddle},
        {u"F", Finger::LeftIndex},   {u"G", Finger::LeftIndex},   {u"H", Finger::RightIndex},
        {u"J", Finger::RightIndex},  {u"K", Finger::RightMiddle}, {u"L", Finger::RightRing},
        {u"Ç", Finger::RightLittle}, {u"~", Finger::RightLittle}, {u"´", Finger::RightLittle},
        {u"Z", Finger::LeftLittle},  {u"\\", Finger::LeftLittle}, {u",", Finger::RightMiddle},
        {u"/", Finger::RightLittle}, {u"1", Finger::LeftLittle},  {u"0", Finger::RightLittle},
        {u"", Finger::Thumb},        {u"AltGr", Finger::Thumb},   {u"Enter", Finger::RightLittle},
    };
    for (const auto& [label, finger] : cases) {
        EXPECT_EQ(abnt2Keys()[std::size_t(key(label))].finger, finger)
            << QString::fromUtf16(label).toStdString();
    }
    EXPECT_EQ(fingerName(Finger::LeftIndex), QStringLiteral("indicador esquerdo"));
    EXPECT_EQ(fingerName(Finger::RightLittle), QStringLiteral("mínimo direito"));
}

// An accent typed by itself is its dead key followed by Space, so ^ is LShift+~ and then Space.
TEST(Abnt2Layout, WaysOfPlainShiftedAltGrAndDeadKeyCharacters) {
    const std::pair<char16_t, const char*> cases[] = {
        {u'f', "F"},
        {u'F', "RShift+F"}, // F is a left-hand key: the right hand holds Shift
        {u'J', "LShift+J"},
        {u'ç', "Ç"},
        {u'Ç', "LShift+Ç"},
        {u' ', "Space"},
        {u'\r', "Enter"},
        {u'?', "LShift+/"},
        {u':', "LShift+;"},
        {u'"', "RShift+'"},
        {u'@', "RShift+2"},
        {u'(', "LShift+9"},
        {u'ª', "AltGr+["},
        {u'§', "AltGr+="},
        {u'°', "AltGr+E"},
        {u'ã', "~ then A"},
        {u'É', "´ then RShift+E"},
        {u'à', "LShift+´ then A"},
        {u'â', "LShift+~ then A"},
        {u'Õ', "~ then LShift+O"},
        {u'ü', "LShift+6 then U"},
        {u'~', "~ then Space"},
        {u'^', "LShift+~ then Space"},
        {u'€', "none"},
        {u'ș', "none"},
    };
    for (const auto& [c, expected] : cases) {
        EXPECT_EQ(describe(wayToType(QChar(c))), expected) << QString(QChar(c)).toStdString();
    }
}

TEST(Abnt2Layout, EveryCharacterOfTheInstalledLessonsHasAWay) {
    const auto lessons = testing_support::readRecords<TLessonRec>(
        QStringLiteral(DACILO_INSTALL_DATA_DIR), LessonsFileName);
    // Stops here on a wrong count, since the loops below would pass without checking anything if
    // no lessons were read.
    ASSERT_EQ(lessons.size(), 48u);
    QSet<QChar> seen;
    for (const TLessonRec& lesson : lessons) {
        for (const QString& line : lesson.Lines) {
            // Each line is ended with Enter, character 13, which the stored text lacks, so it is
            // added to be checked too.
            for (QChar c : line + QChar(13)) {
                seen.insert(c);
                EXPECT_TRUE(wayToType(c).has_value())
                    << "lesson " << lesson.Number << ": " << QString(c).toStdString();
            }
        }
    }
    // The lessons use the accents, so the walk passed through the dead keys as well.
    EXPECT_TRUE(seen.contains(QChar(u'ã')) && seen.contains(QChar(u'É')));
}

// The ways are dereferenced unchecked, so a character used here must have one; the table of ways
// above covers these four.
TEST(Abnt2Layout, TheFingerLineNamesEveryStrokeInOrder) {
    EXPECT_EQ(wayDescription(QChar(u'f'), *wayToType(QChar(u'f'))),
              QStringLiteral("f: F (indicador esquerdo)"));
    // The right little finger appears twice, for the dead key and then for the Shift held with E.
    EXPECT_EQ(wayDescription(QChar(u'É'), *wayToType(QChar(u'É'))),
              QStringLiteral("É: ´ (mínimo direito), depois Shift direito (mínimo direito) + "
                             "E (médio esquerdo)"));
    // Space and Enter have no visible character to print before the colon, so a word stands in for
    // each.
    EXPECT_EQ(wayDescription(QChar(u' '), *wayToType(QChar(u' '))),
              QStringLiteral("espaço: espaço (polegar)"));
    EXPECT_EQ(wayDescription(QChar(13), *wayToType(QChar(13))),
              QStringLiteral("Enter: Enter (mínimo direito)"));
}

} // namespace
