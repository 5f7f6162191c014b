// SPDX-License-Identifier: GPL-3.0-or-later
// The weak-key map: where a character's errors land, the weighting, the text and the
// colours.
#include "keystats/weak_keys.h"

#include <gtest/gtest.h>

using namespace dacilo;

namespace {

CharStats chars(char16_t ch, std::uint16_t asked, std::uint16_t wrong, std::uint16_t first,
                std::uint16_t second, std::uint16_t modifier,
                std::vector<Confusion> confusions = {}) {
    CharStats c;
    c.ch = ch;
    c.asked = asked;
    c.wrong = wrong;
    c.wrongAtFirst = first;
    c.wrongAtSecond = second;
    c.wrongModifier = modifier;
    for (std::size_t i = 0; i < confusions.size(); ++i) {
        c.confusions[i] = confusions[i];
    }
    return c;
}

LessonKeyStats lesson(const char* student, std::vector<CharStats> c) {
    LessonKeyStats s;
    s.student = QString::fromLatin1(student);
    s.lesson = 1;
    s.chars = std::move(c);
    return s;
}

int key(const char* label) {
    return Abnt2::keyFor(QString::fromUtf8(label));
}

} // namespace

TEST(WeakKeys, ErrorsLandOnTheKeyWhereTheWayWasLeft) {
    // ã: 10 asked, 4 wrong places: 2 strokes missed the dead key, 2 hit it but not the A.
    // ²: 10 asked, 2 wrong, both without AltGr. ç: 100 asked, 7 wrong, l struck 7 times.
    const std::vector<LessonKeyStats> all = {
        lesson("ANA", {chars(u'ã', 10, 4, 2, 2, 0, {{u'a', 2}, {u'õ', 2}}),
                       chars(u'²', 10, 2, 0, 0, 2, {{u'2', 2}})}),
        lesson("ANA", {chars(u'ç', 100, 7, 7, 0, 0, {{u'l', 7}})}),
        lesson("BETO", {chars(u'ç', 50, 50, 50, 0, 0, {{u'k', 50}})})};
    const WeakKeyMap map = weakKeyMap(lessonsOf(all, QStringLiteral("ANA")));
    EXPECT_EQ(map.lessons, 2);
    EXPECT_DOUBLE_EQ(map.overall, 13.0 / 120);
    const KeyFigures& dead = map.keys[std::size_t(key("~"))];
    EXPECT_DOUBLE_EQ(dead.asked, 10);
    EXPECT_DOUBLE_EQ(dead.wrong, 2);
    EXPECT_DOUBLE_EQ(map.keys[std::size_t(key("A"))].asked, 10);
    EXPECT_DOUBLE_EQ(map.keys[std::size_t(key("A"))].wrong, 2);
    EXPECT_DOUBLE_EQ(map.keys[std::size_t(Abnt2::altGr())].wrong, 2);
    EXPECT_DOUBLE_EQ(map.keys[std::size_t(key("2"))].wrong, 0);
    const KeyFigures& c = map.keys[std::size_t(key("Ç"))];
    EXPECT_DOUBLE_EQ(c.wrong, 7);
    ASSERT_EQ(c.worst.size(), 1u);
    EXPECT_EQ(confusionText(c.worst[0]), QStringLiteral("l em vez de ç: 7 vezes"));
    EXPECT_EQ(confusionText({u'ç', u' ', 1}), QStringLiteral("espaço em vez de ç: 1 vez"));
    // The fingers count each character once, on its last stroke.
    EXPECT_DOUBLE_EQ(map.fingers[std::size_t(Finger::RightLittle)].asked, 100);
    EXPECT_DOUBLE_EQ(map.fingers[std::size_t(Finger::LeftLittle)].wrong, 4);

    // Everyone's, and the last one only.
    EXPECT_EQ(weakKeyMap(lessonsOf(all, QString())).lessons, 3);
    const WeakKeyMap last = weakKeyMap(lessonsOf(all, QStringLiteral("ANA"), 1));
    EXPECT_EQ(last.lessons, 1);
    EXPECT_DOUBLE_EQ(last.keys[std::size_t(key("~"))].asked, 0);
}

TEST(WeakKeys, FewAsksWeighLessThanMany) {
    // One wrong of three and a hundred wrong of three hundred: the same raw rate.
    const double overall = 0.05;
    const double few = weightedRate(1, 3, overall);
    const double many = weightedRate(100, 300, overall);
    EXPECT_LT(few, 0.10);
    EXPECT_GT(many, 0.30);
    EXPECT_DOUBLE_EQ(weightedRate(0, 0, overall), overall);
    EXPECT_EQ(rateStep(0), 0);
    EXPECT_EQ(rateStep(0.02), 1);
    EXPECT_EQ(rateStep(0.15), 3);
    EXPECT_EQ(rateStep(0.9), 4);
}

TEST(WeakKeys, TextNamesKeysWorstFirstWithConfusionsAndFingers) {
    const std::vector<LessonKeyStats> all = {lesson(
        "ANA", {chars(u'ç', 100, 30, 30, 0, 0, {{u'l', 20}, {u'k', 6}, {u'~', 3}, {u'j', 1}}),
                chars(u'a', 200, 2, 2, 0, 0, {{u's', 2}})})};
    const QStringList lines = weakKeyLines(weakKeyMap(lessonsOf(all, QStringLiteral("ANA"))));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("1 lição; erro geral 11 %."));
    EXPECT_EQ(lines[1], QStringLiteral("Ç: 27 % de erro em 100 pedidas; l em vez de ç: 20 vezes; "
                                       "k em vez de ç: 6 vezes; ~ em vez de ç: 3 vezes."));
    EXPECT_TRUE(lines[2].startsWith(
        QStringLiteral("A: 2 % de erro em 200 pedidas; s em vez de a: 2 vezes")));
    // The rates weighted, the fingers' raw: Ç alone on the right little finger.
    EXPECT_TRUE(
        lines.contains(fingerName(Finger::RightLittle) + QStringLiteral(": 30 % de erro.")));
    EXPECT_TRUE(lines.contains(fingerName(Finger::LeftLittle) + QStringLiteral(": 1 % de erro.")));
    EXPECT_EQ(weakKeyLines(WeakKeyMap{}),
              QStringList{QStringLiteral("Nenhuma lição com estatísticas das teclas.")});
}

// Neighbouring steps of a palette must stay apart for its viewers: every palette for
// normal vision, and each colour-blind palette for the blindness it is made for and the
// neighbouring ones (a red-green palette serves protans and deutans alike).
TEST(WeakKeys, PaletteStepsStayApartForTheirViewers) {
    struct Case {
        MapPalette palette;
        std::vector<Vision> viewers;
    };
    const Case cases[] = {
        {MapPalette::Usual, {Vision::Normal}},
        {MapPalette::RedGreen, {Vision::Normal, Vision::Protan, Vision::Deutan}},
        {MapPalette::BlueYellow, {Vision::Normal, Vision::Tritan}},
    };
    // CIE76 distance: about 2.3 is just noticeable; keys must tell apart at a glance.
    constexpr double MinDistance = 12;
    for (const Case& c : cases) {
        const auto& colours = paletteColours(c.palette);
        for (Vision v : c.viewers) {
            for (std::size_t i = 0; i + 1 < colours.size(); ++i) {
                for (std::size_t j = i + 1; j < colours.size(); ++j) {
                    const double d = colourDistance(seenAs(colours[i], v), seenAs(colours[j], v));
                    EXPECT_GE(d, MinDistance) << paletteName(c.palette).toStdString() << " viewer "
                                              << int(v) << " steps " << i << "," << j;
                }
            }
        }
    }
    // The simulation itself: pure red and green, far apart for normal sight, come close
    // for a deutan.
    EXPECT_GT(colourDistance(0xff0000, 0x00ff00), 80);
    EXPECT_LT(colourDistance(seenAs(0xcc3333, Vision::Deutan), seenAs(0x669933, Vision::Deutan)),
              colourDistance(0xcc3333, 0x669933) / 3);
}

// The two Shift keys read by their side, and one ask is one "pedida".
TEST(WeakKeys, TextNamesEachShiftByItsSideAndOneAskInTheSingular) {
    WeakKeyMap map;
    map.lessons = 1;
    map.keys.resize(abnt2Keys().size());
    map.keys[std::size_t(Abnt2::rightShift())] = KeyFigures{1, 0, 0.01, {}};
    map.keys[std::size_t(Abnt2::leftShift())] = KeyFigures{4, 1, 0.2, {}};
    const QStringList lines = weakKeyLines(map);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("Shift esquerdo: 20 % de erro em 4 pedidas."));
    EXPECT_EQ(lines[2], QStringLiteral("Shift direito: 1 % de erro em 1 pedida."));
}
