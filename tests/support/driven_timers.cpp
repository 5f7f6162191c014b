// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/driven_timers.h"

#include <QMetaObject>
#include <algorithm>
#include <vector>

namespace testing_support {

// Plans the turns of all running timers for the given span, sorts them by time and emits their
// timeouts. The plan is complete before the first handler runs, so a timer started by a handler
// waits for the next call.
void DrivenTimers::advance(int ms) {
    if (!root_) {
        return;
    }
    struct Turn {
        int at; // ms from now
        QPointer<QTimer> timer;
    };
    std::vector<Turn> turns;
    std::map<QTimer*, int> since;
    for (QTimer* timer : root_->findChildren<QTimer*>()) {
        if (!timer->isActive() || timer->interval() <= 0) {
            continue;
        }
        const int carried = sinceFired_.count(timer) ? sinceFired_[timer] : 0;
        int at = timer->interval() - carried;
        for (; at <= ms; at += timer->interval()) {
            turns.push_back({at, timer});
        }
        // With interval 100, 30 carried and ms 250, the turns are at 70 and 170, and 80 is carried
        // on.
        since[timer] = ms - (at - timer->interval());
    }
    sinceFired_ = std::move(since);
    std::stable_sort(turns.begin(), turns.end(),
                     [](const Turn& a, const Turn& b) { return a.at < b.at; });
    for (const Turn& turn : turns) {
        if (turn.timer && turn.timer->isActive()) {
            QMetaObject::invokeMethod(turn.timer, "timeout", Qt::DirectConnection);
        }
    }
}

} // namespace testing_support
