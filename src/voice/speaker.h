// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace dacilo {

// Where the lesson's voice goes. Both calls return at once, whatever the engine does:
// a new utterance interrupts the one before it.
class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void say(const QString& text) = 0;
    // Silence now.
    virtual void stop() = 0;
};

} // namespace dacilo
