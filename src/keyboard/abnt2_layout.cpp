// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/abnt2_layout.h"

#include <QHash>

namespace dacilo {
namespace {

using F = Finger;

// Lists the keys row by row, with left and width in units of one letter key. A key's place in the
// list is the number that strokes carry, and code elsewhere here finds it by label. The order also
// counts in makeWays(), where a later key can replace what an earlier one entered.
std::vector<KeyCap> makeKeys() {
    std::vector<KeyCap> keys;
    auto add = [&](int row, double left, double width, const char16_t* label,
                   const char16_t* shifted, const char16_t* altGr, Finger finger) {
        KeyCap k;
        k.row = row;
        k.left = left;
        k.width = width;
        k.label = QString::fromUtf16(label);
        k.shiftedLabel = QString::fromUtf16(shifted);
        k.altGrLabel = QString::fromUtf16(altGr);
        k.finger = finger;
        keys.push_back(k);
    };
    // Number row.
    add(0, 0, 1, u"'", u"\"", u"", F::LeftLittle);
    add(0, 1, 1, u"1", u"!", u"¹", F::LeftLittle);
    add(0, 2, 1, u"2", u"@", u"²", F::LeftRing);
    add(0, 3, 1, u"3", u"#", u"³", F::LeftMiddle);
    add(0, 4, 1, u"4", u"$", u"£", F::LeftIndex);
    add(0, 5, 1, u"5", u"%", u"¢", F::LeftIndex);
    add(0, 6, 1, u"6", u"¨", u"¬", F::RightIndex);
    add(0, 7, 1, u"7", u"&", u"", F::RightIndex);
    add(0, 8, 1, u"8", u"*", u"", F::RightMiddle);
    add(0, 9, 1, u"9", u"(", u"", F::RightRing);
    add(0, 10, 1, u"0", u")", u"", F::RightLittle);
    add(0, 11, 1, u"-", u"_", u"", F::RightLittle);
    add(0, 12, 1, u"=", u"+", u"§", F::RightLittle);
    add(0, 13, 2, u"⌫", u"", u"", F::RightLittle);
    // Top row.
    add(1, 0, 1.5, u"Tab", u"", u"", F::LeftLittle);
    // The letters get no shifted label: makeWays() derives both cases from the capital on the key.
    const char16_t* top[] = {u"Q", u"W", u"E", u"R", u"T", u"Y", u"U", u"I", u"O", u"P"};
    const Finger topFingers[] = {F::LeftLittle, F::LeftRing,   F::LeftMiddle, F::LeftIndex,
                                 F::LeftIndex,  F::RightIndex, F::RightIndex, F::RightMiddle,
                                 F::RightRing,  F::RightLittle};
    // The / and ? here are second ways to type signs that have a key of their own in the bottom
    // row.
    const char16_t* topAltGr[] = {u"/", u"?", u"°", u"", u"", u"", u"", u"", u"", u""};
    for (int i = 0; i < 10; ++i) {
        add(1, 1.5 + i, 1, top[i], u"", topAltGr[i], topFingers[i]);
    }
    add(1, 11.5, 1, u"´", u"`", u"", F::RightLittle);
    add(1, 12.5, 1, u"[", u"{", u"ª", F::RightLittle);
    add(1, 13.5, 1.5, u"Enter", u"", u"", F::RightLittle);
    // Home row.
    add(2, 0, 1.75, u"Caps", u"", u"", F::LeftLittle);
    const char16_t* home[] = {u"A", u"S", u"D", u"F", u"G", u"H", u"J", u"K", u"L", u"Ç"};
    const Finger homeFingers[] = {F::LeftLittle, F::LeftRing,   F::LeftMiddle, F::LeftIndex,
                                  F::LeftIndex,  F::RightIndex, F::RightIndex, F::RightMiddle,
                                  F::RightRing,  F::RightLittle};
    for (int i = 0; i < 10; ++i) {
        add(2, 1.75 + i, 1, home[i], u"", u"", homeFingers[i]);
    }
    // Counted back from the end of the list, where Ç is now last: J is 4th and F 7th from the end.
    // These two lines must therefore stay right after the loop, before another key is added.
    keys[keys.size() - 7].homeMark = true; // F
    keys[keys.size() - 4].homeMark = true; // J
    add(2, 11.75, 1, u"~", u"^", u"", F::RightLittle);
    add(2, 12.75, 1, u"]", u"}", u"º", F::RightLittle);
    // Bottom row.
    add(3, 0, 1.25, u"Shift", u"", u"", F::LeftLittle);
    add(3, 1.25, 1, u"\\", u"|", u"", F::LeftLittle);
    const char16_t* bottom[] = {u"Z", u"X", u"C", u"V", u"B", u"N", u"M"};
    const Finger bottomFingers[] = {F::LeftLittle, F::LeftRing,   F::LeftMiddle, F::LeftIndex,
                                    F::LeftIndex,  F::RightIndex, F::RightIndex};
    for (int i = 0; i < 7; ++i) {
        add(3, 2.25 + i, 1, bottom[i], u"", u"", bottomFingers[i]);
    }
    add(3, 9.25, 1, u",", u"<", u"", F::RightMiddle);
    add(3, 10.25, 1, u".", u">", u"", F::RightRing);
    add(3, 11.25, 1, u";", u":", u"", F::RightLittle);
    add(3, 12.25, 1, u"/", u"?", u"", F::RightLittle);
    add(3, 13.25, 1.75, u"Shift ", u"", u"", F::RightLittle);
    // Space bar row.
    add(4, 0, 1.25, u"Ctrl", u"", u"", F::None);
    add(4, 1.25, 1.25, u"Win", u"", u"", F::None);
    add(4, 2.5, 1.25, u"Alt", u"", u"", F::None);
    add(4, 3.75, 6.25, u"", u"", u"", F::Thumb);
    add(4, 10, 1.25, u"AltGr", u"", u"", F::Thumb);
    add(4, 11.25, 1.25, u"Win ", u"", u"", F::None);
    add(4, 12.5, 1.25, u"Menu", u"", u"", F::None);
    add(4, 13.75, 1.25, u"Ctrl ", u"", u"", F::None);
    return keys;
}

// Labels are unique: the right-hand Shift, Win and Ctrl carry a trailing blank.
int indexOf(const QString& label) {
    const std::vector<KeyCap>& keys = abnt2Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].label == label) {
            return int(i);
        }
    }
    // No such label. The result is not checked before it is used as a key number in a stroke, so
    // labels written in this code must match makeKeys() exactly, trailing blanks included.
    return -1;
}

Stroke stroke(const char16_t* label, bool shift = false, bool altGr = false) {
    return Stroke{indexOf(QString::fromUtf16(label)), shift, altGr};
}

KeyWay one(Stroke s) {
    KeyWay w;
    w.strokes[0] = s;
    w.count = 1;
    return w;
}

KeyWay two(Stroke first, Stroke second) {
    KeyWay w;
    w.strokes = {first, second};
    w.count = 2;
    return w;
}

// Maps each character that can be typed to its strokes. The keys' own signs come first, because
// the accents at the end look up the strokes of their plain letters in the same table.
QHash<char16_t, KeyWay> makeWays() {
    QHash<char16_t, KeyWay> ways;
    const std::vector<KeyCap>& keys = abnt2Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const KeyCap& k = keys[i];
        const int key = int(i);
        // The length test keeps out names such as Tab and Enter. ⌫ is a single character but not
        // one that is typed; its key is entered under \b instead.
        if (k.label.size() == 1 && k.label != QStringLiteral("⌫")) {
            const QChar c = k.label.at(0);
            if (c.isLetter()) {
                // Labels are capitals, so the Q key gives q without Shift and Q with it.
                ways.insert(c.toLower().unicode(), one(Stroke{key, false, false}));
                ways.insert(c.unicode(), one(Stroke{key, true, false}));
            } else if (!QStringLiteral("´~").contains(c)) {
                // ´ and ~ are dead keys and give nothing by themselves, so they are left for the
                // accents below.
                ways.insert(c.unicode(), one(Stroke{key, false, false}));
            }
        }
        // The dead signs of the shifted level (¨ ` ^) are made below, with the space bar.
        if (k.shiftedLabel.size() == 1 && !QStringLiteral("¨`^").contains(k.shiftedLabel)) {
            // "?" sits on the / key and on AltGr+W; the plain Shift way is the one taught.
            ways.insert(k.shiftedLabel.at(0).unicode(), one(Stroke{key, true, false}));
        }
        // AltGr yields to a way already found, and the plain and Shift entries overwrite it later.
        // So / is first entered as AltGr+Q and then replaced when the loop comes to the / key.
        if (k.altGrLabel.size() == 1 && !ways.contains(k.altGrLabel.at(0).unicode())) {
            ways.insert(k.altGrLabel.at(0).unicode(), one(Stroke{key, false, true}));
        }
    }
    ways.insert(u' ', one(Stroke{Abnt2::space(), false, false}));
    // Enter is filed under code 13, the one wayDescription() tests for, and not under the line
    // feed.
    ways.insert(u'\r', one(Stroke{Abnt2::enter(), false, false}));
    ways.insert(u'\t', one(stroke(u"Tab")));
    ways.insert(u'\b', one(stroke(u"⌫")));

    // The dead keys: the accent first, then the letter; the accent alone is the dead key
    // followed by the space bar.
    struct Accent {
        Stroke dead;
        const char16_t* sign;
        const char16_t* letters; // the plain letters it takes
        const char16_t* made;    // what each letter becomes, in the same order
    };
    // Two physical keys give four of the signs, without and with Shift; the fifth is Shift+6. In a
    // row, letters and made must have equal lengths, and each made character must be a single
    // UTF-16 unit, as they are paired by index.
    const Accent accents[] = {
        {stroke(u"´"), u"´", u"aeiouyAEIOUY", u"áéíóúýÁÉÍÓÚÝ"},
        {stroke(u"´", true), u"`", u"aeiouAEIOU", u"àèìòùÀÈÌÒÙ"},
        {stroke(u"~"), u"~", u"aonAON", u"ãõñÃÕÑ"},
        {stroke(u"~", true), u"^", u"aeiouAEIOU", u"âêîôûÂÊÎÔÛ"},
        {stroke(u"6", true), u"¨", u"aeiouyAEIOUY", u"äëïöüÿÄËÏÖÜŸ"},
    };
    for (const Accent& a : accents) {
        ways.insert(a.sign[0], two(a.dead, Stroke{Abnt2::space(), false, false}));
        const QString letters = QString::fromUtf16(a.letters);
        const QString made = QString::fromUtf16(a.made);
        for (qsizetype i = 0; i < letters.size(); ++i) {
            // The letter's first stroke is copied with its Shift: á is ´ then A, and Á is ´ then
            // Shift+A. The plain letter must already be in the table, or a default stroke would be
            // used.
            ways.insert(made.at(i).unicode(),
                        two(a.dead, ways.value(letters.at(i).unicode()).strokes[0]));
        }
    }
    return ways;
}

// Built on first use and then kept. makeWays() must not call this function, since re-entering the
// initialisation of a static is undefined.
const QHash<char16_t, KeyWay>& ways() {
    static const QHash<char16_t, KeyWay> all = makeWays();
    return all;
}

QString keyName(const KeyCap& k) {
    // AltGr is a thumb key as well, so the finger alone does not tell the space bar.
    if (k.finger == Finger::Thumb && k.label.isEmpty()) {
        return QStringLiteral("espaço");
    }
    if (k.label == QStringLiteral("⌫")) {
        return QStringLiteral("Backspace");
    }
    // Drops the blank that sets the right-hand Shift, Win and Ctrl apart from the left-hand ones.
    return k.label.trimmed();
}

} // namespace

QString fingerName(Finger finger) {
    switch (finger) {
    case Finger::LeftLittle:
        return QStringLiteral("mínimo esquerdo");
    case Finger::LeftRing:
        return QStringLiteral("anelar esquerdo");
    case Finger::LeftMiddle:
        return QStringLiteral("médio esquerdo");
    case Finger::LeftIndex:
        return QStringLiteral("indicador esquerdo");
    case Finger::Thumb:
        return QStringLiteral("polegar");
    case Finger::RightIndex:
        return QStringLiteral("indicador direito");
    case Finger::RightMiddle:
        return QStringLiteral("médio direito");
    case Finger::RightRing:
        return QStringLiteral("anelar direito");
    case Finger::RightLittle:
        return QStringLiteral("mínimo direito");
    case Finger::None:
        break;
    }
    return QString();
}

// Thumb and None count as not left, so shiftKeyFor() answers with the left Shift for them.
bool isLeftHand(Finger finger) {
    return finger == Finger::LeftLittle || finger == Finger::LeftRing ||
           finger == Finger::LeftMiddle || finger == Finger::LeftIndex;
}

// One list for the whole run, so references to it and key numbers stay valid. makeKeys() must not
// look keys up by label, as that would come back here during the initialisation.
const std::vector<KeyCap>& abnt2Keys() {
    static const std::vector<KeyCap> keys = makeKeys();
    return keys;
}

// Looked up once and remembered, like the other named keys below.
int Abnt2::leftShift() {
    static const int k = indexOf(QStringLiteral("Shift"));
    return k;
}
int Abnt2::rightShift() {
    static const int k = indexOf(QStringLiteral("Shift "));
    return k;
}
int Abnt2::altGr() {
    static const int k = indexOf(QStringLiteral("AltGr"));
    return k;
}
int Abnt2::space() {
    static const int k = indexOf(QString());
    return k;
}
int Abnt2::enter() {
    static const int k = indexOf(QStringLiteral("Enter"));
    return k;
}
// Takes the label exactly as stored, capitals and trailing blanks included; -1 when there is none.
int Abnt2::keyFor(const QString& label) {
    return indexOf(label);
}

// Gives nothing for a character this layout has no strokes for. A character outside the 16-bit
// range cannot be asked for, as QChar holds one UTF-16 unit.
std::optional<KeyWay> wayToType(QChar c) {
    const auto& all = ways();
    const auto it = all.constFind(c.unicode());
    if (it == all.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

// Picks the Shift of the other hand: A is under the left little finger, so it takes the right
// Shift. The key number indexes the list unchecked and must be valid.
int shiftKeyFor(int key) {
    return isLeftHand(abnt2Keys()[std::size_t(key)].finger) ? Abnt2::rightShift()
                                                            : Abnt2::leftShift();
}

// Writes the strokes in order as Portuguese text. For Á it gives "Á: ´ (mínimo direito), depois
// Shift direito (mínimo direito) + A (mínimo esquerdo)". The way should come from wayToType(),
// since its key numbers are used as indexes without a check.
QString wayDescription(QChar c, const KeyWay& way) {
    const std::vector<KeyCap>& keys = abnt2Keys();
    QStringList steps;
    for (int i = 0; i < way.count; ++i) {
        const Stroke& s = way.strokes[std::size_t(i)];
        const KeyCap& k = keys[std::size_t(s.key)];
        QString step;
        if (s.shift) {
            const bool right = shiftKeyFor(s.key) == Abnt2::rightShift();
            step += right ? QStringLiteral("Shift direito (mínimo direito) + ")
                          : QStringLiteral("Shift esquerdo (mínimo esquerdo) + ");
        }
        if (s.altGr) {
            step += QStringLiteral("AltGr (polegar direito) + ");
        }
        step += keyName(k) + QStringLiteral(" (") + fingerName(k.finger) + QLatin1Char(')');
        steps.append(step);
    }
    QString shown;
    // Enter and the space have no visible sign of their own, so they are named.
    if (c == QChar(13)) {
        shown = QStringLiteral("Enter");
    } else if (c == QLatin1Char(' ')) {
        shown = QStringLiteral("espaço");
    } else {
        shown = QString(c);
    }
    return shown + QStringLiteral(": ") + steps.join(QStringLiteral(", depois "));
}

} // namespace dacilo
