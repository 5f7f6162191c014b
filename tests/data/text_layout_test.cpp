// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/text_layout.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

using namespace dacilo;

namespace {

// Every character is 10 pixels wide.
const TextLayout::WidthOf tenEach = [](const QString& s) { return int(s.size()) * 10; };

struct Placed {
    int page;
    int y;
    QString text;
    bool operator==(const Placed&) const = default;
};

std::vector<Placed> placeAll(TextLayout& layout, const QStringList& lines, int charHeight) {
    std::vector<Placed> all;
    for (const QString& line : lines) {
        for (const auto& p : layout.place(line, charHeight, tenEach)) {
            all.push_back({p.page, p.y, p.text});
        }
    }
    return all;
}

void PrintTo(const Placed& p, std::ostream* os) {
    *os << "{" << p.page << ", " << p.y << ", \"" << p.text.toStdString() << "\"}";
}

} // namespace

TEST(TextLayout, LinesMoveDownByTextHeightPlusTwoAndEmptyLinesByCharHeight) {
    TextLayout layout(1000, 1000);
    const auto placed = placeAll(layout, {"abc", "", "", "de", ""}, 10);
    const std::vector<Placed> expected{
        {1, 0, "abc"}, {1, 12, ""}, {1, 22, ""}, {1, 32, "de"}, {1, 44, ""}};
    EXPECT_EQ(placed, expected);
}

TEST(TextLayout, WrapsALineWiderThanThePageIntoPiecesThatFit) {
    TextLayout layout(55, 1000);
    // 5 characters fit in 55 pixels; a line of exactly the page width fits whole.
    const auto placed = placeAll(layout, {"abcdefghijkl", "vwxyz", "1"}, 10);
    const std::vector<Placed> expected{
        {1, 0, "abcde"}, {1, 12, "fghij"}, {1, 24, "kl"}, {1, 36, "vwxyz"}, {1, 48, "1"}};
    EXPECT_EQ(placed, expected);

    // A page narrower than one character still moves on, one character per line.
    TextLayout narrow(5, 1000);
    const auto single = placeAll(narrow, {"xyz"}, 10);
    const std::vector<Placed> one{{1, 0, "x"}, {1, 12, "y"}, {1, 24, "z"}};
    EXPECT_EQ(single, one);
}

TEST(TextLayout, NewPageWhenThePositionPassesPageHeightLessTwoAdvances) {
    // Advance 12: the page breaks once the position lies lower than 100 - 24 = 76.
    TextLayout layout(1000, 100);
    QStringList lines;
    for (int i = 0; i < 9; ++i) {
        lines << QString::number(i);
    }
    const auto placed = placeAll(layout, lines, 10);
    ASSERT_EQ(placed.size(), 9u);
    for (int i = 0; i < 7; ++i) { // y 0, 12, ..., 72; after 72 the position is 84 > 76
        EXPECT_EQ(placed[std::size_t(i)], (Placed{1, 12 * i, QString::number(i)}));
    }
    EXPECT_EQ(placed[7], (Placed{2, 0, "7"}));
    EXPECT_EQ(placed[8], (Placed{2, 12, "8"}));

    // A position exactly at the limit stays on the page: height 96 gives the limit 72,
    // and the line after the one at 60 goes to 72.
    TextLayout exact(1000, 96);
    const auto atLimit = placeAll(exact, lines.mid(0, 8), 10);
    EXPECT_EQ(atLimit[6], (Placed{1, 72, "6"}));
    EXPECT_EQ(atLimit[7], (Placed{2, 0, "7"}));
}

TEST(TextLayout, EmptyLinesBreakOnlyBelowThePageHeight) {
    TextLayout layout(1000, 100);
    const auto placed = placeAll(layout, QStringList(12, QString()), 10);
    // Empty lines at 0, 10, ..., 100: the one at 90 leaves 100, which is not below 100.
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(placed[std::size_t(i)], (Placed{1, 10 * i, ""}));
    }
    EXPECT_EQ(placed[11], (Placed{2, 0, ""}));
}

TEST(TextLayout, ALastLineThatFillsThePageBeginsNoBlankPage) {
    TextLayout layout(1000, 30); // advance 12, limit 6: every line ends its page
    placeAll(layout, {"a", "b"}, 10);
    EXPECT_EQ(layout.pages(), 2);
}
