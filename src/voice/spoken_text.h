// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace dacilo {

// What the voice says during a lesson, in Brazilian Portuguese, apart from any widget or
// speech engine. The characters are named as a pupil knows them; the ways to type them
// come from the ABNT2 layout.

// The name of one character: "a", "a maiúsculo", "cê cedilha", "espaço", "vírgula",
// "a com acento agudo". A character without a name of its own is itself.
QString characterName(QChar c);

// What to type next: the name, or for a letter made with a dead key the two strokes in
// order ("acento agudo e depois a").
QString whatToType(QChar c);

// The fingers for c, stroke by stroke, with the Shift of the other hand or the AltGr:
// "indicador direito", "mínimo esquerdo com o Shift direito", "mínimo direito, depois
// mínimo esquerdo". Empty for a character the layout cannot make.
QString fingerHint(QChar c);

// A wrong key: "errado: xis".
QString wrongKeyText(QChar typed);

// The start of a line: "Linha 2: " and the line as the lesson has it.
QString lineText(int lineNo, const QString& line);

// The texts of a window read out in order, blank ones left out, as one utterance.
QString joinedTexts(const QStringList& texts);

// The program's own command line asks for the voice (--voz).
bool voiceAsked(int argc, char** argv);

} // namespace dacilo
