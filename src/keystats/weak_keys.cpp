// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystats/weak_keys.h"

#include <algorithm>
#include <cmath>

namespace dacilo {

// Turns the key statistics of lessons into a weak-key map of the ABNT2 keyboard, and the map into
// text and colours. lessonsOf picks the lessons, weakKeyMap sums them by character through
// sumChars and spreads the sums over keys and fingers, and weakKeyLines puts the result into
// words. rateStep gives the index into the colours of paletteColours, while seenAs and
// colourDistance serve to compare colours as different viewers see them. The pointers from
// lessonsOf point into the vector passed in, which must stay alive and unchanged while they are
// used.
std::vector<const LessonKeyStats*> lessonsOf(const std::vector<LessonKeyStats>& all,
                                             const QString& student, int lastN) {
    std::vector<const LessonKeyStats*> out;
    for (const LessonKeyStats& s : all) {
        if (student.isEmpty() || s.student == student) {
            out.push_back(&s);
        }
    }
    if (lastN > 0 && out.size() > std::size_t(lastN)) {
        // Last means last in the order of the input: of 5 matching lessons with lastN 2, the first
        // 3 go. With an empty student the limit counts lessons of the whole group together, not
        // lastN for each student.
        out.erase(out.begin(), out.end() - lastN);
    }
    return out;
}

std::map<char16_t, CharTotals> sumChars(const std::vector<const LessonKeyStats*>& lessons) {
    std::map<char16_t, CharTotals> totals;
    for (const LessonKeyStats* s : lessons) {
        for (const CharStats& c : s->chars) {
            CharTotals& t = totals[c.ch];
            t.ch = c.ch;
            // Copied, not added: the value of the last lesson that has the character stays.
            t.steps = c.steps;
            t.asked += c.asked;
            t.wrong += c.wrong;
            t.wrongAtFirst += c.wrongAtFirst;
            t.wrongAtSecond += c.wrongAtSecond;
            t.wrongModifier += c.wrongModifier;
            t.timed += c.timed;
            // Means cannot be added across lessons, so each is weighted by its number of timings.
            // A mean of 200 ms over 3 and one of 400 ms over 1 sum to 1000, which divided by
            // timed, 4, gives 250 ms.
            t.timeSum += double(c.meanMs) * c.timed;
            for (const Confusion& k : c.confusions) {
                // Without this test, the index operator would create an entry for a confusion that
                // never happened.
                if (k.count > 0) {
                    t.confusions[k.typed] += k.count;
                }
            }
        }
    }
    return totals;
}

// With an overall rate of 0.05, 1 wrong of 3 gives (1 + 1) / 23, about 9 %, while 60 wrong of 300
// gives 61 / 320, about 19 %. The prior also keeps the divisor above zero when asked is 0.
double weightedRate(double wrong, double asked, double overall) {
    return (wrong + PriorAsks * overall) / (asked + PriorAsks);
}

QString confusionText(const KeyConfusion& c) {
    // One arg call with four strings fills the markers in a single pass, so a percent sign inside
    // a character's name is not taken for a marker.
    return QStringLiteral("%1 em vez de %2: %3 %4")
        .arg(characterName(c.typed), characterName(c.expected), QString::number(c.count),
             c.count == 1 ? QStringLiteral("vez") : QStringLiteral("vezes"));
}

WeakKeyMap weakKeyMap(const std::vector<const LessonKeyStats*>& lessons) {
    WeakKeyMap map;
    map.lessons = int(lessons.size());
    const std::vector<KeyCap>& caps = abnt2Keys();
    map.keys.resize(caps.size());
    std::vector<std::vector<KeyConfusion>> confusions(caps.size());
    const std::map<char16_t, CharTotals> totals = sumChars(lessons);
    double asked = 0;
    double wrong = 0;
    for (const auto& [ch, t] : totals) {
        // Added before the way is looked up, so a character that this keyboard has no way to type
        // still counts in the overall rate, though on no key or finger.
        asked += double(t.asked);
        wrong += double(t.wrong);
        const std::optional<KeyWay> way = wayToType(QChar(ch));
        if (!way || way->count == 0) {
            continue;
        }
        // The keys of the way, and where each kind of error lands.
        std::vector<int> keys;
        // Holds the last modifier met along the way; in a stroke with both Shift and AltGr, AltGr
        // wins because it is tested second.
        int modifierKey = -1;
        for (int s = 0; s < way->count; ++s) {
            const Stroke& st = way->strokes[std::size_t(s)];
            keys.push_back(st.key);
            if (st.shift) {
                keys.push_back(shiftKeyFor(st.key));
                modifierKey = shiftKeyFor(st.key);
            }
            if (st.altGr) {
                keys.push_back(Abnt2::altGr());
                modifierKey = Abnt2::altGr();
            }
        }
        const int firstKey = way->strokes[0].key;
        const int lastKey = way->strokes[std::size_t(way->count - 1)].key;
        for (int k : keys) {
            map.keys[std::size_t(k)].asked += double(t.asked);
        }
        // The wrong places, shared out as the wrong keys were.
        const double strokes = double(t.wrongAtFirst + t.wrongAtSecond + t.wrongModifier);
        // Clang before 16 captures no structured binding: the count goes in by value.
        const double wrong = double(t.wrong);
        // Shares the wrong count in proportion to the recorded places. With 6 wrong and places 3,
        // 1 and 0, the first key is charged 6 * 3 / 4 = 4.5 and the last 1.5, so the charges add
        // up to 6 again. With no places recorded, no key is charged, but the finger and the
        // overall rate still count the errors.
        auto charge = [&map, strokes, wrong](int key, std::uint64_t part) {
            if (key >= 0 && strokes > 0) {
                map.keys[std::size_t(key)].wrong += wrong * double(part) / strokes;
            }
        };
        charge(firstKey, t.wrongAtFirst);
        charge(lastKey, t.wrongAtSecond);
        // A way without a modifier has no such key to charge, so the share falls to the last key
        // and is not lost.
        charge(modifierKey >= 0 ? modifierKey : lastKey, t.wrongModifier);
        for (const auto& [typed, n] : t.confusions) {
            confusions[std::size_t(lastKey)].push_back({ch, typed, n});
        }
        // The finger serves as an index into ten places, so the key of the last stroke must belong
        // to one of them.
        FingerFigures& f = map.fingers[std::size_t(caps[std::size_t(lastKey)].finger)];
        f.asked += double(t.asked);
        f.wrong += double(t.wrong);
    }
    map.overall = asked > 0 ? wrong / asked : 0;
    // A second pass is needed because the weighting uses the overall rate, which is known only
    // once the characters are all added up.
    for (std::size_t k = 0; k < caps.size(); ++k) {
        KeyFigures& key = map.keys[k];
        // The cap holds the rate at 100 % where the wrong count exceeds the asks.
        key.rate =
            key.asked > 0 ? std::min(1.0, weightedRate(key.wrong, key.asked, map.overall)) : 0;
        std::vector<KeyConfusion>& c = confusions[k];
        // Equal counts keep the order in which they were added: by code of the expected character,
        // then of the typed one, since both maps are sorted.
        std::stable_sort(c.begin(), c.end(), [](const KeyConfusion& a, const KeyConfusion& b) {
            return a.count > b.count;
        });
        c.resize(std::min<std::size_t>(c.size(), 3));
        key.worst = std::move(c);
    }
    return map;
}

namespace {

QString percent(double rate) {
    return QString::number(std::lround(rate * 100)) + QStringLiteral(" %");
}

} // namespace

QString weakKeyName(const KeyCap& cap) {
    if (cap.label.isEmpty()) {
        return QStringLiteral("espaço");
    }
    if (cap.label == QStringLiteral("´") || cap.label == QStringLiteral("~")) {
        return QStringLiteral("tecla ") + cap.label;
    }
    // The two Shift keys differ on the keyboard by their side, not by their caption.
    if (cap.label.trimmed() == QStringLiteral("Shift")) {
        return cap.finger == Finger::RightLittle ? QStringLiteral("Shift direito")
                                                 : QStringLiteral("Shift esquerdo");
    }
    return cap.label;
}

QStringList weakKeyLines(const WeakKeyMap& map) {
    QStringList lines;
    if (map.lessons == 0) {
        lines << QStringLiteral("Nenhuma lição com estatísticas das teclas.");
        return lines;
    }
    lines << QStringLiteral("%1 %2; erro geral %3.")
                 .arg(map.lessons)
                 .arg(map.lessons == 1 ? QStringLiteral("lição") : QStringLiteral("lições"),
                      percent(map.overall));
    const std::vector<KeyCap>& caps = abnt2Keys();
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < map.keys.size(); ++k) {
        if (map.keys[k].asked > 0) {
            order.push_back(k);
        }
    }
    // Keys with equal rates stay in keyboard order, which keeps the list the same from one run to
    // the next.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return map.keys[a].rate > map.keys[b].rate;
    });
    for (std::size_t k : order) {
        const KeyFigures& f = map.keys[k];
        const long long asked = std::llround(f.asked);
        // The percentage is the weighted rate but the count is the plain one, so the two need not
        // give back the number of errors. The finger lines further down use the unweighted rate.
        QString line = QStringLiteral("%1: %2 de erro em %3 %4")
                           .arg(weakKeyName(caps[k]), percent(f.rate))
                           .arg(asked)
                           .arg(asked == 1 ? QStringLiteral("pedida") : QStringLiteral("pedidas"));
        for (const KeyConfusion& c : f.worst) {
            line += QStringLiteral("; ") + confusionText(c);
        }
        lines << line + QLatin1Char('.');
    }
    // Relies on Finger::None coming directly after the real fingers, which are numbered from 0.
    for (int f = 0; f < int(Finger::None); ++f) {
        const FingerFigures& ff = map.fingers[std::size_t(f)];
        if (ff.asked > 0) {
            lines
                << QStringLiteral("%1: %2 de erro.").arg(fingerName(Finger(f)), percent(ff.rate()));
        }
    }
    return lines;
}

// Counts the limits reached, which works because RateSteps ascends. A rate equal to a limit
// belongs to the higher step: 0.05 reaches 0.02 and 0.05 and gives 2.
int rateStep(double rate) {
    int step = 0;
    for (double limit : RateSteps) {
        if (rate >= limit) {
            ++step;
        }
    }
    return step;
}

const std::array<std::uint32_t, 5>& paletteColours(MapPalette palette) {
    static const std::array<std::uint32_t, 5> usual = {0x1a9850, 0x91cf60, 0xfee08b, 0xfc8d59,
                                                       0xd73027};
    static const std::array<std::uint32_t, 5> redGreen = {0xfff3b0, 0xf2c14e, 0x9e9ac8, 0x4a5fc1,
                                                          0x0b1f65};
    static const std::array<std::uint32_t, 5> blueYellow = {0xe8eef2, 0xf4a6a6, 0xe05a5a, 0xa0102a,
                                                            0x4a0010};
    switch (palette) {
    case MapPalette::RedGreen:
        return redGreen;
    case MapPalette::BlueYellow:
        return blueYellow;
    case MapPalette::Usual:
        break;
    }
    return usual;
}

QString paletteName(MapPalette palette) {
    switch (palette) {
    case MapPalette::RedGreen:
        return QStringLiteral("Para daltonismo vermelho-verde");
    case MapPalette::BlueYellow:
        return QStringLiteral("Para daltonismo azul-amarelo");
    case MapPalette::Usual:
        break;
    }
    return QStringLiteral("Cores usuais");
}

namespace {

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double toGamma(double c) {
    // The matrices in seenAs can leave the range 0 to 1: for pure green, protan gives about 1.05
    // for red and -0.05 for blue. Unclamped, a negative value cast to unsigned would set bits in
    // the other channels.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}
std::array<double, 3> linearOf(std::uint32_t rgb) {
    return {toLinear(((rgb >> 16) & 0xff) / 255.0), toLinear(((rgb >> 8) & 0xff) / 255.0),
            toLinear((rgb & 0xff) / 255.0)};
}

} // namespace

// The matrices apply to linear light, so the colour is decoded, multiplied and encoded again. Each
// row sums to 1 within rounding, which leaves greys unchanged.
std::uint32_t seenAs(std::uint32_t rgb, Vision vision) {
    using M = std::array<std::array<double, 3>, 3>;
    static const M protan = {{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
    static const M deutan = {{{0.367322, 0.860646, -0.227968},
                              {0.280085, 0.672501, 0.047413},
                              {-0.011820, 0.042940, 0.968881}}};
    static const M tritan = {{{1.255528, -0.076749, -0.178779},
                              {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};
    // Each case must set this or return, as it is dereferenced after the switch; a new Vision
    // value needs its own case.
    const M* m = nullptr;
    switch (vision) {
    case Vision::Normal:
        return rgb;
    case Vision::Protan:
        m = &protan;
        break;
    case Vision::Deutan:
        m = &deutan;
        break;
    case Vision::Tritan:
        m = &tritan;
        break;
    }
    const std::array<double, 3> l = linearOf(rgb);
    std::uint32_t out = 0;
    for (int r = 0; r < 3; ++r) {
        const auto& row = (*m)[std::size_t(r)];
        const double v = row[0] * l[0] + row[1] * l[1] + row[2] * l[2];
        // Red is computed first and ends up in bits 16 to 23 after the two later shifts.
        out = (out << 8) | std::uint32_t(std::lround(toGamma(v) * 255));
    }
    return out;
}

// Goes from linear RGB to XYZ, divided by the D65 white point, and on to Lab. Equal colours give
// 0, black against white about 100.
double colourDistance(std::uint32_t a, std::uint32_t b) {
    auto lab = [](std::uint32_t rgb) {
        const std::array<double, 3> l = linearOf(rgb);
        const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
        const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
        const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
        // Near black a straight line replaces the cube root, whose slope grows without bound at 0.
        // The two pieces meet at about 0.207.
        auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const auto p = lab(a);
    const auto q = lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

} // namespace dacilo
