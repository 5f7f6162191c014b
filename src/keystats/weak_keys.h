// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/abnt2_layout.h"
#include "keystats/key_stats_file.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace dacilo {

// One character's figures summed over lessons.
struct CharTotals {
    char16_t ch = 0;
    int steps = 0;
    std::uint64_t asked = 0, wrong = 0, wrongAtFirst = 0, wrongAtSecond = 0, wrongModifier = 0;
    std::uint64_t timed = 0;
    double timeSum = 0; // meanMs times timed, summed
    std::map<char16_t, std::uint64_t> confusions;
    double rate() const { return asked ? double(wrong) / double(asked) : 0; }
};

// The lessons of one student (every one when lastN is 0, else his last lastN), or of
// everyone when student is empty.
std::vector<const LessonKeyStats*> lessonsOf(const std::vector<LessonKeyStats>& all,
                                             const QString& student, int lastN = 0);
std::map<char16_t, CharTotals> sumChars(const std::vector<const LessonKeyStats*>& lessons);

// A rate from few asks says little: a key's rate is drawn towards the pupil's rate over
// all keys as if it had PriorAsks more asks at that rate,
//   weighted = (wrong + PriorAsks * overall) / (asked + PriorAsks),
// so that 1 wrong of 3 asks (33 %) shows close to his usual rate while 100 of 300 shows
// 33 %.
inline constexpr double PriorAsks = 20;
double weightedRate(double wrong, double asked, double overall);

struct KeyConfusion {
    char16_t expected = 0;
    char16_t typed = 0;
    std::uint64_t count = 0;
};

// "l em vez de ç: 7 vezes"
QString confusionText(const KeyConfusion& c);

struct KeyFigures {
    double asked = 0;
    double wrong = 0;
    double rate = 0;                 // weighted; meaningful only when asked > 0
    std::vector<KeyConfusion> worst; // at most three, most frequent first
};

struct FingerFigures {
    double asked = 0;
    double wrong = 0;
    double rate() const { return asked > 0 ? wrong / asked : 0; }
};

// The map on the ABNT2 keyboard. A character's asks count on every key of its way (the
// dead key, the Shift of the other hand, AltGr, the key); its wrong places count on the
// key where the way was left: the dead key or the key for the first stroke, the letter
// for the second, Shift or AltGr for the wrong modifier. The fingers count each character
// once, on the finger of its last stroke.
struct WeakKeyMap {
    std::vector<KeyFigures> keys; // by abnt2Keys() index
    std::array<FingerFigures, 10> fingers{};
    double overall = 0;
    int lessons = 0;
};
WeakKeyMap weakKeyMap(const std::vector<const LessonKeyStats*>& lessons);

// A key as the map's texts name it: "espaço", "tecla ´", "Shift direito", or its caption.
QString weakKeyName(const KeyCap& cap);

// The map as text, for a screen reader and for the teacher: the overall rate, then every
// asked key from the worst, with its confusions, then the fingers.
QStringList weakKeyLines(const WeakKeyMap& map);

// The map's colours: five steps from "rarely wrong" to "very often wrong".
inline constexpr std::array<double, 4> RateSteps = {0.02, 0.05, 0.10, 0.20};
int rateStep(double rate); // 0..4

enum class MapPalette { Usual, RedGreen, BlueYellow };
// RGB colours 0xRRGGBB of the five steps. The usual one runs green to red; the one for
// red-green colour blindness runs light yellow to dark blue; the one for blue-yellow
// colour blindness runs light grey-blue to dark red, each step differing in lightness.
const std::array<std::uint32_t, 5>& paletteColours(MapPalette palette);
QString paletteName(MapPalette palette);

enum class Vision { Normal, Protan, Deutan, Tritan };
// The colour as a viewer with that full colour blindness sees it (the linear-RGB
// simulation matrices of Machado, Oliveira and Fernandes, 2009, severity 1).
std::uint32_t seenAs(std::uint32_t rgb, Vision vision);
// CIE76 distance in CIELAB between two sRGB colours.
double colourDistance(std::uint32_t a, std::uint32_t b);

} // namespace dacilo
