// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystats/key_stats.h"

#include "keyboard/abnt2_layout.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace dacilo {

namespace {

// Where a wrong key left the way to the character asked.
enum class Departure { First, Second, Modifier };

// Compares the strokes of both characters in order and stops at the first that differs. With "ã"
// asked (~ then A), a plain "a" leaves at the first stroke, while ~ followed by another letter
// leaves at the second. A character the layout cannot make counts as First.
Departure departure(QChar expected, QChar typed) {
    const std::optional<KeyWay> want = wayToType(expected);
    const std::optional<KeyWay> got = wayToType(typed);
    if (!want || !got) {
        return Departure::First;
    }
    for (int s = 0; s < want->count; ++s) {
        if (s >= got->count) {
            return s == 0 ? Departure::First : Departure::Second;
        }
        const Stroke& w = want->strokes[std::size_t(s)];
        const Stroke& g = got->strokes[std::size_t(s)];
        if (w.key != g.key) {
            return s == 0 ? Departure::First : Departure::Second;
        }
        // Reached only when the keys match, so "a" typed for "A" is a Modifier slip and not a
        // wrong key.
        if (w.shift != g.shift || w.altGr != g.altGr) {
            return Departure::Modifier;
        }
    }
    // The same strokes and more: the letter came where a plain key was asked.
    return want->count >= 2 ? Departure::Second : Departure::First;
}

// Holds a count at 65535; a bare cast would wrap 65536 round to 0.
std::uint16_t capped(std::size_t n) {
    return std::uint16_t(std::min<std::size_t>(n, 65535));
}

} // namespace

KeyStatsRecorder::KeyStatsRecorder() {
    // A long lesson's keys, so that no key of it waits for the vector to grow.
    events_.reserve(8192);
}

void KeyStatsRecorder::start() {
    // Clearing keeps the capacity reserved by the constructor, so a new lesson starts with the
    // same room.
    events_.clear();
    timedFrom_ = -1;
    lastRight_ = false;
}

// Takes its own copy because it sorts. Eight values average the sorted places 2 to 5, five values
// the places 1 to 3; fewer than four give the plain mean, and none gives 0.
double interquartileMean(std::vector<std::int32_t> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    std::size_t from = 0;
    std::size_t to = values.size();
    if (values.size() >= 4) {
        from = values.size() / 4;
        to = values.size() - values.size() / 4;
    }
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) {
        sum += values[i];
    }
    return sum / double(to - from);
}

std::vector<CharStats> KeyStatsRecorder::finish() const {
    struct Work {
        std::size_t asked = 0, wrong = 0, first = 0, second = 0, modifier = 0;
        std::map<char16_t, std::size_t> confusions;
        std::vector<std::int32_t> times;
    };
    std::map<char16_t, Work> work;
    // Carried from one event to the next, so events must stay in typing order. Two wrong keys and
    // then the right one add 1 to wrong but 2 to the confusions.
    bool pending = false; // the place has had a wrong key
    for (const Event& e : events_) {
        Work& w = work[e.expected];
        if (e.right) {
            ++w.asked;
            if (pending) {
                ++w.wrong;
            }
            pending = false;
            // A negative interval marks a key without a time: it counts as asked but stays out of
            // the mean.
            if (e.interval >= 0) {
                w.times.push_back(e.interval);
            }
        } else {
            pending = true;
            ++w.confusions[e.typed];
            switch (departure(QChar(e.expected), QChar(e.typed))) {
            case Departure::First:
                ++w.first;
                break;
            case Departure::Second:
                ++w.second;
                break;
            case Departure::Modifier:
                ++w.modifier;
                break;
            }
        }
    }
    std::vector<CharStats> out;
    for (auto& [ch, w] : work) {
        if (w.asked == 0) {
            continue; // a place the lesson never got past
        }
        CharStats s;
        s.ch = ch;
        const std::optional<KeyWay> way = wayToType(QChar(ch));
        s.steps = way ? std::uint8_t(way->count) : 0;
        s.asked = capped(w.asked);
        s.wrong = capped(w.wrong);
        s.wrongAtFirst = capped(w.first);
        s.wrongAtSecond = capped(w.second);
        s.wrongModifier = capped(w.modifier);
        s.timed = capped(w.times.size());
        // The times are all zero or more, so the rounded mean converts to unsigned without
        // wrapping.
        s.meanMs = capped(std::size_t(std::lround(interquartileMean(w.times))));
        std::vector<Confusion> all;
        for (const auto& [typed, n] : w.confusions) {
            all.push_back({typed, capped(n)});
        }
        // The map yields characters in code order and the sort is stable, so equal counts stay in
        // that order and the same events give the same list.
        std::stable_sort(all.begin(), all.end(),
                         [](const Confusion& a, const Confusion& b) { return a.count > b.count; });
        for (std::size_t i = 0; i < all.size() && i < s.confusions.size(); ++i) {
            s.confusions[i] = all[i];
        }
        out.push_back(s);
    }
    return out;
}

// Names the characters that would show as nothing or as a blank; the rest stand for themselves.
QString characterName(char16_t c) {
    switch (c) {
    case 13:
        return QStringLiteral("Enter");
    case 8:
        return QStringLiteral("Backspace");
    case 9:
        return QStringLiteral("Tab");
    case 27:
        return QStringLiteral("Esc");
    case u' ':
        return QStringLiteral("espaço");
    default:
        return QString(QChar(c));
    }
}

} // namespace dacilo
