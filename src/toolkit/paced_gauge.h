// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>

class QProgressBar;

namespace dacilo {

// Moves a gauge through the steps of a long loop that runs without the event loop. The
// gauge takes every value but is painted at most every 40 ms: more often no one would
// see it, and a synchronous repaint for each of a hundred steps costs more than the loop.
class PacedGauge {
public:
    explicit PacedGauge(QProgressBar* gauge) : gauge_(gauge) {}
    void set(int value);

private:
    QProgressBar* gauge_ = nullptr;
    QElapsedTimer painted_;
};

} // namespace dacilo
