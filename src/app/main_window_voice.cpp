// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's voice: Som -> Voz makes it follow the lesson through the window's
// lesson signals.
#include "app/main_window.h"

#include "toolkit/key_box.h"
#include "toolkit/message_boxes.h"
#include "voice/lesson_voice.h"
#include "voice/screen_reader_watch.h"
#include "voice/voice_loader.h"

#include <QAction>

namespace dacilo {

void TForm1::mRepetirClick() {
    if (Voice) {
        Voice->repeat();
    }
}

void TForm1::applyVoice() {
    if (!Voice && mVoz->isChecked()) {
        // Made on first use: a lesson without the voice never loads the speech engine.
        QString error;
        const voice::Module* module = loadVoiceModule(&error);
        if (!module && !makeSpeaker_) {
            mVoz->setChecked(false);
            showInformation(QStringLiteral("A voz não está disponível: o módulo %1 não pôde ser "
                                           "carregado (%2).")
                                .arg(QString::fromLatin1(VoiceModuleFileName), error),
                            this);
            return;
        }
        if (module) {
            Sounds = module->createSounds();
        }
        std::unique_ptr<Speaker> speaker = makeSpeaker_ ? makeSpeaker_() : module->createSpeaker();
        auto position = [this] {
            const PracticeValues& v = values_;
            LessonVoice::Position p;
            p.lineNo = v.LineNo;
            p.line = v.CurrentLine;
            if (p.line.endsWith(QChar(13))) {
                p.line.chop(1);
            }
            if (v.LinePos >= 1 && v.LinePos <= v.CurrentLine.size()) {
                p.next = v.CurrentLine.at(v.LinePos - 1);
            }
            return p;
        };
        Voice = new LessonVoice(std::move(speaker), position, new ScreenReaderWatch(this), this);
        Voice->setObjectName(QStringLiteral("Voice"));
        // The voice knows whether typing runs before it is switched on.
        Voice->typingChanged(txtLetra->isEnabled());
        connect(this, &TForm1::lineStarted, Voice, &LessonVoice::lineStarted);
        connect(this, &TForm1::keyAnswered, Voice, &LessonVoice::keyAnswered);
        connect(this, &TForm1::lessonFinished, Voice, &LessonVoice::lessonFinished);
        connect(this, &TForm1::typingChanged, Voice, &LessonVoice::typingChanged);
        // With the voice, a right key sounds as well (under Som -> Ligado, as the wrong).
        connect(this, &TForm1::keyAnswered, Voice, [this](QChar, QChar, bool right) {
            if (right && Sounds && mVoz->isChecked() && mLigado->isChecked()) {
                Sounds->playRight();
            }
        });
    }
    if (Voice) {
        Voice->setEnabled(mVoz->isChecked());
    }
}

} // namespace dacilo
