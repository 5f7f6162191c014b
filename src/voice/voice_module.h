// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The speech engine and the key sounds live in a module of their own
// (libdacilo_voice.so), loaded the first time Som -> Voz is ticked: a lesson without the
// voice never maps eSpeak NG, the sound output or Qt Multimedia. The program and the
// module share only the plain interfaces below (voice_loader.h loads it).

#include "voice/speaker.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace dacilo::voice {

// Raised whenever the interfaces below change; a module of another version is not used.
constexpr int Version = 1;

// The right- and wrong-key sounds; a play returns false without a sound device.
class Sounds {
public:
    virtual ~Sounds() = default;
    virtual bool playRight() = 0;
    virtual bool playWrong() = 0;
};

// One utterance as sound, made without playing it.
struct SynthesizedSpeech {
    std::vector<short> samples; // mono, 16 bits
    int sampleRate = 0;
};

// What the module gives, as `dacilo_voice()` returns it.
struct Module {
    int version;
    // The Brazilian voice of eSpeak NG on the desktop's sound output (one at a time).
    std::unique_ptr<Speaker> (*createSpeaker)();
    std::unique_ptr<Sounds> (*createSounds)();
    // The same engine and voice into memory; the reason in *error when it is missing.
    // Not while a speaker speaks.
    std::optional<SynthesizedSpeech> (*synthesize)(const QString& text, QString* error);
};

} // namespace dacilo::voice

using DaciloVoiceEntry = const dacilo::voice::Module* (*)();
