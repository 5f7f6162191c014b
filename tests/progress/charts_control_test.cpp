// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/chart_control.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLabel>
#include <QSignalSpy>
#include <QValueAxis>
#include <QtTest/QTest>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

using namespace dacilo;

namespace {

// The values the chart really draws, series by series.
std::vector<std::vector<double>> drawnValues(const ChartControl& c) {
    std::vector<std::vector<double>> out;
    // The cast result is used unchecked, so every series on the chart must be a QBarSeries. Each
    // bar set inside it stands for one data series, and the values of the set are its points.
    for (QAbstractSeries* s : c.chart()->series()) {
        for (QBarSet* set : qobject_cast<QBarSeries*>(s)->barSets()) {
            std::vector<double> values;
            for (int p = 0; p < set->count(); ++p) {
                values.push_back(set->at(p));
            }
            out.push_back(values);
        }
    }
    return out;
}

// Takes the first vertical axis. value(0) gives a null pointer when the chart has none and the
// cast passes it on, so callers check for null before reading the axis.
QValueAxis* valueAxis(const ChartControl& c) {
    return qobject_cast<QValueAxis*>(c.chart()->axes(Qt::Vertical).value(0));
}

// A double click as the mouse makes it: the test library's double click leaves the
// button down.
void doubleClick(ChartControl& c, Qt::MouseButton button, QPoint at) {
    QTest::mouseDClick(c.viewport(), button, {}, at);
    QTest::mouseRelease(c.viewport(), button, {}, at);
}

// Runs one whole update cycle: announce the size, select each series, set its points, end. The
// number of points is passed separately, so a chart can be announced with series that receive no
// values.
void fill(ChartControl& c, const std::vector<std::vector<double>>& series, int points) {
    c.beginDataUpdate(int(series.size()), points);
    for (std::size_t s = 0; s < series.size(); ++s) {
        c.selectSeries(int(s));
        for (std::size_t p = 0; p < series[s].size(); ++p) {
            c.setPoint(int(p), series[s][p]);
        }
    }
    c.endDataUpdate();
}

} // namespace

TEST(ChartControl, ShowsTheDataWhenTheUpdateEnds) {
    ChartControl c;
    c.beginDataUpdate(2, 3);
    c.selectSeries(0);
    c.setPoint(0, 50);
    c.setPoint(3, 99); // no such point
    c.selectSeries(1);
    c.setPoint(2, 70);
    c.selectSeries(2); // no such series
    c.setPoint(0, 1);
    // The two points accepted so far stay out of sight until endDataUpdate(): neither the count
    // nor the drawing may change in the middle of an update.
    EXPECT_EQ(c.seriesCount(), 0);
    EXPECT_TRUE(drawnValues(c).empty());
    c.endDataUpdate();
    // Points that were not set count as 0. The values 99 and 1 went to places outside the
    // announced 2 by 3 and must leave no trace.
    const std::vector<std::vector<double>> expected{{50, 0, 0}, {0, 0, 70}};
    EXPECT_EQ(drawnValues(c), expected);
    EXPECT_EQ(c.seriesCount(), 2);
    EXPECT_EQ(c.pointCount(), 3);
    EXPECT_EQ(c.value(1, 2), 70);

    // Emptying, the way the charts window does it: nothing is left to draw.
    c.beginDataUpdate(0, 0);
    // With 0 by 0 announced, series 0 and point 0 do not exist either, so both calls must be
    // ignored rather than create a series.
    c.selectSeries(0);
    c.setPoint(0, 0);
    c.endDataUpdate();
    EXPECT_EQ(c.seriesCount(), 0);
    EXPECT_TRUE(c.chart()->series().isEmpty());

    // One series without points.
    fill(c, {{}}, 0);
    // One empty set must remain, which is different from the chart without any series checked just
    // above.
    EXPECT_EQ(drawnValues(c), (std::vector<std::vector<double>>{{}}));
}

TEST(ChartControl, KeepsItsScaleTitlesAndLegends) {
    ChartControl c;
    // Limits and titles are set before any data arrives, so the checks below also show that a
    // later update does not reset them.
    c.setValueAxisLimit(ChartControl::Limit::Lowest, 0);
    c.setValueAxisLimit(ChartControl::Limit::Highest, 300);
    c.setTitle(ChartControl::Title::ValueAxis, QStringLiteral("Teclas/minuto"));
    c.setTitle(ChartControl::Title::Heading, QStringLiteral("Evolução"));
    // 312 lies above the limit of 300 on purpose; without such a value the axis check could not
    // tell a fixed scale from an automatic one.
    fill(c, {{312, 20}, {5, 6}}, 2);
    c.setSeriesLegend(1, QStringLiteral("4"));
    // Only series 0 and 1 exist, so this legend has nowhere to go and must do no harm.
    c.setSeriesLegend(7, QStringLiteral("x"));

    // A value above the top does not stretch the axis.
    ASSERT_NE(valueAxis(c), nullptr);
    EXPECT_EQ(valueAxis(c)->min(), 0);
    EXPECT_EQ(valueAxis(c)->max(), 300);
    EXPECT_EQ(valueAxis(c)->titleText(), QStringLiteral("Teclas/minuto"));
    EXPECT_EQ(c.chart()->title(), QStringLiteral("Evolução"));
    // The heading also serves as the accessible name, so the two must change together.
    EXPECT_EQ(c.accessibleName(), QStringLiteral("Evolução"));
    EXPECT_EQ(c.seriesLegend(1), QStringLiteral("4"));
    // A series whose legend was not set answers with an empty text.
    EXPECT_EQ(c.seriesLegend(0), QString());
}

TEST(ChartControl, MessageShowsUntilClickedOrTheNextUpdate) {
    ChartControl c;
    c.resize(500, 300);
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    c.setMessageText(QStringLiteral("primeira linha\rsegunda"));
    EXPECT_TRUE(c.isMessageShown());
    EXPECT_EQ(c.messageText(), QStringLiteral("primeira linha\rsegunda"));
    // The stored text keeps its carriage return, while the label gets a newline in its place to
    // break the line. messageText() therefore returns what was set, not what the label holds.
    EXPECT_EQ(c.messageLabel()->text(), QStringLiteral("primeira linha\nsegunda"));
    EXPECT_EQ(c.messageLabel()->accessibleName(), c.messageLabel()->text());
    EXPECT_TRUE(c.viewport()->rect().contains(c.messageLabel()->geometry()));

    // The click goes to the label itself, because the label covers that part of the viewport.
    QTest::mouseClick(c.messageLabel(), Qt::LeftButton);
    EXPECT_FALSE(c.isMessageShown());

    // 300 characters are more than the message may hold; the text is cut to MessageCapacity
    // instead of being refused.
    c.setMessageText(QString(300, QLatin1Char('x')));
    EXPECT_EQ(c.messageText().size(), ChartControl::MessageCapacity);
    // Beginning an update is enough to remove the message and its text; the test does not wait for
    // endDataUpdate().
    c.beginDataUpdate(1, 1);
    EXPECT_FALSE(c.isMessageShown());
    EXPECT_TRUE(c.messageText().isEmpty());
}

TEST(ChartControl, ReportsTheBarUnderTheMouse) {
    ChartControl c;
    c.resize(640, 420);
    c.setValueAxisLimit(ChartControl::Limit::Highest, 300);
    // Three series of two points. The last value is 0, so series 2 has no bar to hit at point 1.
    fill(c, {{90, 100}, {120, 130}, {150, 0}}, 2);
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    // Lets the event loop finish pending layout work before positions are asked from barCentre().
    QTest::qWait(20);
    QSignalSpy doubleClicks(&c, &ChartControl::leftDoubleClicked);
    QSignalSpy rightPresses(&c, &ChartControl::rightPressed);
    using Hit = std::pair<int, int>;
    // Turns the recorded signals into (series, point) pairs and empties the spy, so each check
    // sees only what happened since the one before.
    auto hits = [](QSignalSpy& spy) {
        std::vector<Hit> out;
        for (const QList<QVariant>& args : spy) {
            out.emplace_back(args.at(0).toInt(), args.at(1).toInt());
        }
        spy.clear();
        return out;
    };

    // {2, 0} and {0, 1} would come back as {0, 2} and {1, 0} if series and point were swapped; the
    // equal pairs alone could not show that.
    for (const Hit& bar : {Hit{0, 0}, Hit{2, 0}, Hit{1, 1}, Hit{0, 1}}) {
        const QPoint at = c.barCentre(bar.first, bar.second);
        doubleClick(c, Qt::LeftButton, at);
        EXPECT_EQ(hits(doubleClicks), std::vector<Hit>{bar});
        EXPECT_TRUE(hits(rightPresses).empty());

        QTest::mousePress(c.viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(c.viewport(), Qt::RightButton, {}, at);
        EXPECT_EQ(hits(rightPresses), std::vector<Hit>{bar});

        // A single left click, and a double click with the right button, say nothing.
        QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, at);
        doubleClick(c, Qt::RightButton, at);
        EXPECT_TRUE(hits(doubleClicks).empty());
        // What a right double click reports as presses is left open here; the spy is only emptied
        // for the next bar.
        hits(rightPresses);
    }

    // Clicks that hit no bar: the empty foot of series 2 at point 1, and the corner.
    for (const QPoint at : {c.barCentre(2, 1) - QPoint(0, 3), QPoint(3, 3)}) {
        doubleClick(c, Qt::LeftButton, at);
        QTest::mousePress(c.viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(c.viewport(), Qt::RightButton, {}, at);
    }
    EXPECT_TRUE(hits(doubleClicks).empty());
    EXPECT_TRUE(hits(rightPresses).empty());
}

TEST(ChartControl, EverySeriesHasItsOwnColourThatStandsOutFromSilver) {
    // Colours compared as a viewer sees them: distance in CIELAB.
    const auto lab = [](const QColor& c) {
        // Undoes the sRGB curve, since the mixing into x, y and z below is only valid for linear
        // light.
        const auto linear = [](double v) {
            return v > 0.04045 ? std::pow((v + 0.055) / 1.055, 2.4) : v / 12.92;
        };
        const double r = linear(c.redF()), g = linear(c.greenF()), b = linear(c.blueF());
        // Each sum is divided by its value for white, so white gives about 1 for x, y and z, which
        // becomes lightness 100 without colour.
        const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
        const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
        const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
        // The straight piece near zero makes black come out as lightness 0: 116 * 16 / 116 - 16.
        const auto f = [](double t) {
            return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116;
        };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const auto distance = [&](const QColor& a, const QColor& b) {
        const auto p = lab(a), q = lab(b);
        return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
    };
    const QColor silver(192, 192, 192);
    ASSERT_GE(ChartControl::PaletteSize, 48);
    for (int i = 0; i < ChartControl::PaletteSize; ++i) {
        EXPECT_GT(distance(ChartControl::seriesColour(i), silver), 30) << i;
        EXPECT_GT(distance(ChartControl::seriesColour(i), Qt::white), 15) << i;
        // Stopping at j < i compares each pair once and keeps a colour from being compared with
        // itself.
        for (int j = 0; j < i; ++j) {
            EXPECT_GT(distance(ChartControl::seriesColour(i), ChartControl::seriesColour(j)), 20)
                << i << " " << j;
        }
    }
    // Series beyond the palette still get a colour that is not the background.
    for (int i = ChartControl::PaletteSize; i < 256; ++i) {
        // The demand is weaker here: 20 instead of 30 from silver, and no distance between these
        // colours themselves.
        EXPECT_GT(distance(ChartControl::seriesColour(i), silver), 20) << i;
    }

    // The bars are painted in their series' colours.
    ChartControl c;
    fill(c, {{10}, {20}, {30}}, 1);
    // All data series share one QBarSeries and differ by bar set, so three series of data still
    // make one chart series.
    ASSERT_EQ(c.chart()->series().size(), 1);
    const auto sets = qobject_cast<QBarSeries*>(c.chart()->series().first())->barSets();
    ASSERT_EQ(sets.size(), 3);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(sets[s]->color(), ChartControl::seriesColour(s)) << s;
    }
}
