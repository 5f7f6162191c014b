// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace dacilo {

// What one typed lesson tells about each character it asked for. A place of the text is
// asked once; it counts as wrong when at least one wrong key came before the right one.
// Every wrong key is a confusion: the character struck instead.
struct Confusion {
    char16_t typed = 0;
    std::uint16_t count = 0;
    bool operator==(const Confusion&) const = default;
};

inline constexpr int KeptConfusions = 4;

struct CharStats {
    char16_t ch = 0;
    // The strokes of its way on ABNT2: 1, or 2 for a dead key and its letter; 0 when the
    // layout cannot make it.
    std::uint8_t steps = 0;
    std::uint16_t asked = 0;
    std::uint16_t wrong = 0;
    // Wrong keys by where they left the way: at the first stroke (the dead key of a
    // two-stroke way, the key itself of one stroke), at the second (the dead key was
    // right, the letter was not), or on the right key with the wrong Shift or AltGr.
    std::uint16_t wrongAtFirst = 0;
    std::uint16_t wrongAtSecond = 0;
    std::uint16_t wrongModifier = 0;
    // Right keys timed from a right key before, and their interquartile mean in
    // milliseconds (the middle half of the times, so that a pupil's hesitation or a
    // burst does not carry the figure).
    std::uint16_t timed = 0;
    std::uint16_t meanMs = 0;
    // The characters struck instead, most frequent first (ties by character).
    std::array<Confusion, KeptConfusions> confusions{};
    bool operator==(const CharStats&) const = default;
};

// Follows one lesson key by key. key() only notes the key, so that it costs the typing
// nothing worth measuring; finish() works the figures out. Times are milliseconds of a
// monotonic clock. A pause (or a lesson's start) leaves the next key untimed.
class KeyStatsRecorder {
public:
    KeyStatsRecorder();
    void start();
    void pause() { timedFrom_ = -1; }
    void key(QChar expected, QChar typed, bool right, std::int64_t nowMs) {
        const std::int64_t interval =
            right && lastRight_ && timedFrom_ >= 0 ? nowMs - timedFrom_ : -1;
        events_.push_back({expected.unicode(), typed.unicode(), right,
                           std::int32_t(interval > INT32_MAX ? INT32_MAX : interval)});
        timedFrom_ = nowMs;
        lastRight_ = right;
    }
    bool empty() const { return events_.empty(); }
    // Per character asked, in the order of their codes.
    std::vector<CharStats> finish() const;

private:
    struct Event {
        char16_t expected;
        char16_t typed;
        bool right;
        std::int32_t interval; // -1: untimed
    };
    std::vector<Event> events_;
    std::int64_t timedFrom_ = -1;
    bool lastRight_ = false;
};

// The mean of the middle half of the values (all of them below four); 0 for none.
double interquartileMean(std::vector<std::int32_t> values);

// How a character is named to the pupil: "Enter", "espaço", "Backspace", the character.
QString characterName(char16_t c);

} // namespace dacilo
