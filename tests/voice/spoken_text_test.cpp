// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/spoken_text.h"

#include <gtest/gtest.h>

using namespace dacilo;

namespace {

// One row of the lesson table: the character and the three texts expected for it. The character is
// held as a string, but the loop reads only its first UTF-16 unit, so an accented letter must be
// stored precomposed; a separate combining mark would be dropped and the bare letter tested.
struct Case {
    const char16_t* c;
    const char16_t* name;   // characterName
    const char16_t* toType; // whatToType
    const char16_t* hint;   // fingerHint
};

// Plain, shifted, dead-key and AltGr characters, the space and the line's end: each
// named as a pupil knows it, typed in the layout's order, with the other hand's Shift.
TEST(SpokenText, NamesWaysAndFingersOfTheLessonCharacters) {
    // For a dead key, toType and hint follow the order of the keystrokes, while name puts the
    // letter first. É is the accent with no Shift, then the letter with the left middle finger and
    // the right Shift. In ü the Shift belongs to the trema alone, though the right index finger
    // types both keys. A bare ´ is finished with the space, hence the thumb.
    const Case cases[] = {
        {u"a", u"a", u"a", u"mínimo esquerdo"},
        {u"x", u"xis", u"xis", u"anelar esquerdo"},
        {u"e", u"é", u"é", u"médio esquerdo"},
        {u"A", u"a maiúsculo", u"a maiúsculo", u"mínimo esquerdo com o Shift direito"},
        {u"J", u"jota maiúsculo", u"jota maiúsculo", u"indicador direito com o Shift esquerdo"},
        {u"ç", u"cê cedilha", u"cê cedilha", u"mínimo direito"},
        {u"Ç", u"cê cedilha maiúsculo", u"cê cedilha maiúsculo",
         u"mínimo direito com o Shift esquerdo"},
        {u" ", u"espaço", u"espaço", u"polegar"},
        {u"\r", u"Enter", u"Enter", u"mínimo direito"},
        {u",", u"vírgula", u"vírgula", u"médio direito"},
        {u"?", u"interrogação", u"interrogação", u"mínimo direito com o Shift esquerdo"},
        {u"á", u"a com acento agudo", u"acento agudo e depois a",
         u"mínimo direito, depois mínimo esquerdo"},
        {u"É", u"é maiúsculo com acento agudo", u"acento agudo e depois é maiúsculo",
         u"mínimo direito, depois médio esquerdo com o Shift direito"},
        {u"ã", u"a com til", u"til e depois a", u"mínimo direito, depois mínimo esquerdo"},
        {u"ê", u"é com acento circunflexo", u"acento circunflexo e depois é",
         u"mínimo direito com o Shift esquerdo, depois médio esquerdo"},
        {u"à", u"a com acento grave", u"acento grave e depois a",
         u"mínimo direito com o Shift esquerdo, depois mínimo esquerdo"},
        {u"ü", u"u com trema", u"trema e depois u",
         u"indicador direito com o Shift esquerdo, depois indicador direito"},
        {u"´", u"acento agudo", u"acento agudo e depois espaço", u"mínimo direito, depois polegar"},
        {u"§", u"parágrafo", u"parágrafo", u"mínimo direito com o AltGr"},
    };
    for (const Case& k : cases) {
        const QChar c(k.c[0]);
        // Every row fails at the same source lines, so the trace adds the character to the
        // message. EXPECT rather than ASSERT lets the remaining rows run after a mismatch.
        SCOPED_TRACE(QString(c).toStdString());
        EXPECT_EQ(characterName(c), QString::fromUtf16(k.name));
        EXPECT_EQ(whatToType(c), QString::fromUtf16(k.toType));
        EXPECT_EQ(fingerHint(c), QString::fromUtf16(k.hint));
    }
}

// A character the layout cannot make is said as itself, with no fingers.
TEST(SpokenText, CharacterOutsideTheLayoutIsItselfWithoutFingers) {
    const QChar euro(u'€');
    EXPECT_EQ(characterName(euro), QString(euro));
    EXPECT_EQ(whatToType(euro), QString(euro));
    EXPECT_TRUE(fingerHint(euro).isEmpty());
}

TEST(SpokenText, WrongKeyLineAndWindowTexts) {
    // The wrong key is spoken by its name, the same "xis" as in the table above, not as the raw
    // letter.
    EXPECT_EQ(wrongKeyText(QLatin1Char('x')), QStringLiteral("errado: xis"));
    EXPECT_EQ(lineText(3, QStringLiteral("asdfg")), QStringLiteral("Linha 3: asdfg"));
    // Blank texts are left out; a caption ending in a colon goes on with its value.
    const QStringList window = {QStringLiteral("Resultado"), QStringLiteral("  "),
                                QStringLiteral("Resultado: "), QStringLiteral("Aprovado"),
                                QStringLiteral("Data: 03/01/2027")};
    // The blank entry adds no separator of its own. The space after "Resultado:" is not doubled,
    // the colon inside the date changes nothing, and no full stop follows the last text.
    EXPECT_EQ(joinedTexts(window),
              QStringLiteral("Resultado. Resultado: Aprovado. Data: 03/01/2027"));
}

TEST(SpokenText, VoiceOptionOnTheCommandLine) {
    char program[] = "dacilo2";
    char voz[] = "--voz";
    char other[] = "-style=fusion";
    // The option comes last, so the search has to go past an unrelated one. Neither array ends in
    // a null pointer as main's argv does, so the count passed must match its length.
    char* withVoice[] = {program, other, voz};
    char* without[] = {program, other};
    EXPECT_TRUE(voiceAsked(3, withVoice));
    EXPECT_FALSE(voiceAsked(2, without));
}

} // namespace
