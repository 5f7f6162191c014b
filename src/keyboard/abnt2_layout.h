// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace dacilo {

// The main block of the Brazilian ABNT2 keyboard, apart from any widget: where each key
// sits, which finger types it, and the keys that type a character. The lessons are
// written for this layout, so it holds whatever keymap the system has.

enum class Finger {
    LeftLittle,
    LeftRing,
    LeftMiddle,
    LeftIndex,
    Thumb,
    RightIndex,
    RightMiddle,
    RightRing,
    RightLittle,
    None, // Ctrl, Alt and the like, which no lesson character needs
};

// "indicador esquerdo", "polegar", ...
QString fingerName(Finger finger);
bool isLeftHand(Finger finger);

struct KeyCap {
    // Place on the keyboard in key widths: row 0 is the number row, row 4 the space bar.
    int row = 0;
    double left = 0;
    double width = 1;
    QString label;        // what the key shows ("Q", "´", "Shift")
    QString shiftedLabel; // the upper sign of a two-sign key, or empty
    QString altGrLabel;   // the sign at the lower right, or empty
    Finger finger = Finger::None;
    bool homeMark = false; // F and J
};

// Every key of the main block; Enter is one key that spans rows 1 and 2.
const std::vector<KeyCap>& abnt2Keys();

// Named keys the ways refer to.
struct Abnt2 {
    static int leftShift();
    static int rightShift();
    static int altGr();
    static int space();
    static int enter();
    static int keyFor(const QString& label); // by its label; -1 when none
};

// One stroke: a key, held with the Shift of the other hand or with AltGr when asked.
struct Stroke {
    int key = -1;
    bool shift = false;
    bool altGr = false;
    bool operator==(const Stroke&) const = default;
};

// The strokes that type one character, in order: one for a plain, shifted or AltGr key,
// two for an accent made with a dead key ("ã": ~ then A).
struct KeyWay {
    std::array<Stroke, 2> strokes{};
    int count = 0;
    bool operator==(const KeyWay&) const = default;
};

// The way to type c on ABNT2; none for a character the layout cannot make. A carriage
// return is the Enter key.
std::optional<KeyWay> wayToType(QChar c);

// The Shift key of the hand that does not type the key.
int shiftKeyFor(int key);

// What the finger line under the keyboard says for a way: "F: indicador esquerdo", with
// the Shift, AltGr and dead key named in the order they are pressed.
QString wayDescription(QChar c, const KeyWay& way);

} // namespace dacilo
