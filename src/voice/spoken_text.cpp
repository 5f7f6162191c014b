// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/spoken_text.h"

#include "keyboard/abnt2_layout.h"

#include <QHash>
#include <QStringList>
#include <cstring>

namespace dacilo {
namespace {

// The letters by the names the alphabet gives them, so that the synthesizer says "xis"
// rather than guessing at a one-letter word ("e" would be heard as "i").
const char16_t* const LetterNames[26] = {
    u"a",    u"bê", u"cê",  u"dê",  u"é",      u"efe", u"gê",      u"agá", u"i",
    u"jota", u"cá", u"ele", u"eme", u"ene",    u"ó",   u"pê",      u"quê", u"erre",
    u"esse", u"tê", u"u",   u"vê",  u"dáblio", u"xis", u"ípsilon", u"zê"};

// The table is built on the first call and then shared. Both signs and control characters such as
// Enter are keys, and ç is here because it lies outside a to z.
const QHash<char16_t, QString>& signNames() {
    static const QHash<char16_t, QString> names = [] {
        const std::pair<char16_t, const char16_t*> table[] = {
            {u' ', u"espaço"},
            {u'\r', u"Enter"},
            {u'\t', u"tabulação"},
            {u'\b', u"apagar"},
            {u'0', u"zero"},
            {u'1', u"um"},
            {u'2', u"dois"},
            {u'3', u"três"},
            {u'4', u"quatro"},
            {u'5', u"cinco"},
            {u'6', u"seis"},
            {u'7', u"sete"},
            {u'8', u"oito"},
            {u'9', u"nove"},
            {u',', u"vírgula"},
            {u'.', u"ponto"},
            {u';', u"ponto e vírgula"},
            {u':', u"dois pontos"},
            {u'!', u"exclamação"},
            {u'?', u"interrogação"},
            {u'-', u"hífen"},
            {u'_', u"sublinhado"},
            {u'\'', u"apóstrofo"},
            {u'"', u"aspas"},
            {u'(', u"abre parêntese"},
            {u')', u"fecha parêntese"},
            {u'[', u"abre colchete"},
            {u']', u"fecha colchete"},
            {u'{', u"abre chave"},
            {u'}', u"fecha chave"},
            {u'<', u"menor que"},
            {u'>', u"maior que"},
            {u'/', u"barra"},
            {u'\\', u"barra invertida"},
            {u'|', u"barra vertical"},
            {u'@', u"arroba"},
            {u'#', u"cerquilha"},
            {u'$', u"cifrão"},
            {u'%', u"por cento"},
            {u'&', u"e comercial"},
            {u'*', u"asterisco"},
            {u'+', u"mais"},
            {u'=', u"igual"},
            {u'´', u"acento agudo"},
            {u'`', u"acento grave"},
            {u'~', u"til"},
            {u'^', u"acento circunflexo"},
            {u'¨', u"trema"},
            {u'§', u"parágrafo"},
            {u'ª', u"ordinal feminino"},
            {u'º', u"ordinal masculino"},
            {u'°', u"grau"},
            {u'¹', u"um sobrescrito"},
            {u'²', u"dois sobrescrito"},
            {u'³', u"três sobrescrito"},
            {u'£', u"libra"},
            {u'¢', u"centavo"},
            {u'¬', u"sinal de negação"},
            {u'ç', u"cê cedilha"},
        };
        QHash<char16_t, QString> h;
        for (const auto& [c, name] : table) {
            h.insert(c, QString::fromUtf16(name));
        }
        return h;
    }();
    return names;
}

// The name of a plain letter a..z, any case, or of ç.
QString baseLetterName(QChar lower) {
    if (lower >= QLatin1Char('a') && lower <= QLatin1Char('z')) {
        // The index is the distance from a: c gives 2, "cê", and x gives 23, "xis".
        return QString::fromUtf16(LetterNames[lower.unicode() - u'a']);
    }
    // Of the other letters only ç is in the table; the rest give an empty string, which tells
    // characterName() to fall back.
    return signNames().value(lower.unicode());
}

// The accent a dead-key stroke makes: the key's own sign, or its upper one with Shift.
QChar deadSign(const Stroke& s) {
    const KeyCap& k = abnt2Keys()[std::size_t(s.key)];
    const QString& sign = s.shift ? k.shiftedLabel : k.label;
    // A key without a label at that level gives a null character, not a read past the end of an
    // empty string.
    return sign.isEmpty() ? QChar() : sign.at(0);
}

// The accent of a combining mark, by the sign of its dead key.
QChar accentOfMark(QChar mark) {
    // Only these five marks have a sign. Others, such as the ring of å, give a null character, and
    // characterName() then leaves the letter whole.
    switch (mark.unicode()) {
    case 0x0301:
        return QChar(u'´');
    case 0x0300:
        return QChar(u'`');
    case 0x0303:
        return QChar(u'~');
    case 0x0302:
        return QChar(u'^');
    case 0x0308:
        return QChar(u'¨');
    default:
        return QChar();
    }
}

} // namespace

// Tries the fixed names first, then letter plus accent, then plain letters, and last returns the
// character itself. The table must come first: signs such as ´ also decompose, into a space and a
// mark.
QString characterName(QChar c) {
    if (const auto it = signNames().constFind(c.unicode()); it != signNames().constEnd()) {
        return *it;
    }
    if (c == QChar(u'Ç')) {
        return QStringLiteral("cê cedilha maiúsculo");
    }
    const QString decomposed = c.decomposition();
    // Only canonical pairs count as an accented letter; compatibility forms are passed over.
    if (decomposed.size() == 2 && c.decompositionTag() == QChar::Canonical) {
        const QChar accent = accentOfMark(decomposed.at(1));
        const QChar base = decomposed.at(0);
        if (!accent.isNull() && base.isLetter()) {
            // Both halves are named by this same method, so capitals work too: Á splits into A and
            // the acute mark and becomes "a maiúsculo com acento agudo".
            return characterName(base) + QStringLiteral(" com ") + characterName(accent);
        }
    }
    if (c.isLetter()) {
        const QString name = baseLetterName(c.toLower());
        if (!name.isEmpty()) {
            // The name is looked up in lower case, so a capital differs only by the added word.
            return c.isUpper() ? name + QStringLiteral(" maiúsculo") : name;
        }
    }
    return QString(c);
}

QString whatToType(QChar c) {
    const std::optional<KeyWay> way = wayToType(c);
    // Two strokes mean a dead key and then a second key. A character made with one stroke, or one
    // the layout cannot make, is simply named.
    if (!way || way->count != 2) {
        return characterName(c);
    }
    const QChar accent = deadSign(way->strokes[0]);
    QChar second = QChar(u' ');
    // A dead key followed by space makes the bare sign, so the second step is then "espaço".
    // Otherwise it is the letter without its accent, since the accent was already said: á gives
    // "acento agudo e depois a".
    if (way->strokes[1].key != Abnt2::space()) {
        const QString decomposed = c.decomposition();
        second = decomposed.isEmpty() ? c : decomposed.at(0);
    }
    return characterName(accent) + QStringLiteral(" e depois ") + characterName(second);
}

QString fingerHint(QChar c) {
    const std::optional<KeyWay> way = wayToType(c);
    if (!way) {
        return QString();
    }
    QStringList steps;
    // Each stroke gets its own finger and modifiers, because a dead key and the letter after it
    // may differ in both: only one of them may need Shift.
    for (int i = 0; i < way->count; ++i) {
        const Stroke& s = way->strokes[std::size_t(i)];
        QString step = fingerName(abnt2Keys()[std::size_t(s.key)].finger);
        if (s.shift) {
            // The side comes from the key being struck, not from the character, so it is worked
            // out anew for each stroke.
            step += shiftKeyFor(s.key) == Abnt2::rightShift()
                        ? QStringLiteral(" com o Shift direito")
                        : QStringLiteral(" com o Shift esquerdo");
        }
        if (s.altGr) {
            step += QStringLiteral(" com o AltGr");
        }
        steps.append(step);
    }
    return steps.join(QStringLiteral(", depois "));
}

QString wrongKeyText(QChar typed) {
    return QStringLiteral("errado: ") + characterName(typed);
}

QString lineText(int lineNo, const QString& line) {
    // The line is appended after arg() has run, so a "%1" inside the lesson's text stays as it is.
    return QStringLiteral("Linha %1: ").arg(lineNo) + line;
}

QString joinedTexts(const QStringList& texts) {
    QString joined;
    for (const QString& t : texts) {
        // Trimming comes before the colon test, which looks at the last character: "Linha 2: "
        // would otherwise end in a space. The parts "Resultado", "Nota:", "" and "9" become
        // "Resultado. Nota: 9".
        const QString s = t.trimmed();
        if (s.isEmpty()) {
            continue;
        }
        // A caption that ends in a colon goes on with the text beside it.
        if (!joined.isEmpty()) {
            joined +=
                joined.endsWith(QLatin1Char(':')) ? QStringLiteral(" ") : QStringLiteral(". ");
        }
        joined += s;
    }
    return joined;
}

bool voiceAsked(int argc, char** argv) {
    // Starts at 1 to pass over the program's name. The match is exact, so "--voz=1" does not
    // count.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--voz") == 0) {
            return true;
        }
    }
    return false;
}

} // namespace dacilo
