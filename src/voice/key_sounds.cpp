// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/key_sounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace dacilo {

// Plays two short sounds through one routine that looks for an audio output a single time and
// builds each effect on its first use.
KeySounds::KeySounds(QObject* parent) : QObject(parent) {}

bool KeySounds::play(QSoundEffect*& effect, const char* source) {
    if (!looked_) {
        looked_ = true;
        device_ = !QMediaDevices::audioOutputs().isEmpty();
    }
    // The lookup's answer is kept: if the first play finds no output, later plays also return
    // false.
    if (!device_) {
        return false;
    }
    if (!effect) {
        // effect refers to right_ or wrong_, so the new object is stored there for reuse.
        effect = new QSoundEffect(this);
        effect->setSource(QUrl(QString::fromLatin1(source)));
        effect->setVolume(0.6f);
    }
    if (effect->status() == QSoundEffect::Error) {
        return false;
    }
    // A sound still playing starts again: keys come faster than the sound ends.
    effect->stop();
    effect->play();
    return true;
}

bool KeySounds::playRight() {
    return play(right_, "qrc:/sounds/right.wav");
}

bool KeySounds::playWrong() {
    return play(wrong_, "qrc:/sounds/wrong.wav");
}

} // namespace dacilo
