// SPDX-License-Identifier: GPL-3.0-or-later
// The driven timers fire a window's running timers as the time the test skips would.
#include "support/driven_timers.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <gtest/gtest.h>

using namespace testing_support;

TEST(DrivenTimers, FireAsTheSkippedTimeWouldInTheOrderOfTheirTurns) {
    QObject window;
    auto* blink = new QTimer(&window);
    blink->setInterval(250);
    auto* clock = new QTimer(&window);
    clock->setInterval(1000);
    auto* stopped = new QTimer(&window);
    stopped->setInterval(100);
    QObject child(&window);
    auto* nested = new QTimer(&child);
    nested->setInterval(400);
    QString fired;
    QObject::connect(blink, &QTimer::timeout, [&] { fired += u'b'; });
    QObject::connect(clock, &QTimer::timeout, [&] { fired += u'C'; });
    QObject::connect(stopped, &QTimer::timeout, [&] { fired += u'x'; });
    QObject::connect(nested, &QTimer::timeout, [&] { fired += u'n'; });
    blink->start();
    clock->start();
    nested->start();

    // Six pauses of 300 ms: what is left of an interval carries over; timers due at the
    // same time fire in the order of the children.
    DrivenTimers timers(&window);
    for (int n = 0; n < 6; ++n) {
        timers.advance(300);
        fired += u'|';
    }
    EXPECT_EQ(fired, QStringLiteral("b|nb|bn|bCn|bb|nb|"));

    // A timer that a handler stops fires no more, even within the same advance.
    fired.clear();
    QObject::connect(blink, &QTimer::timeout, blink, &QTimer::stop);
    timers.advance(1000);
    EXPECT_EQ(fired, QStringLiteral("bCnnn"));
}
