// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>

namespace testing_support {

// Stands in for wall time that a test would otherwise wait: advance(ms) fires every
// running timer under root (root's own children and theirs) as often as that much time
// would fire it, in the order their turns come, and carries what is left of an interval
// over to the next advance. A timer that a fired handler stops fires no more. The timers
// keep their real schedule as well; only the waiting goes.
class DrivenTimers {
public:
    explicit DrivenTimers(QObject* root) : root_(root) {}
    void advance(int ms);

private:
    QPointer<QObject> root_;
    std::map<QTimer*, int> sinceFired_; // ms since each timer last fired
};

} // namespace testing_support
