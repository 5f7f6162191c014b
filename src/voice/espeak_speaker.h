// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "voice/speaker.h"
#include "voice/voice_module.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct audio_object;

namespace dacilo {

// The voice through eSpeak NG and its Brazilian Portuguese voice, played on the desktop's
// sound output (PulseAudio or ALSA, through pcaudiolib). The engine lives on a thread of
// its own: say() and stop() only leave a note for it. An utterance that a newer one
// replaces within a few milliseconds, as in a burst of keys, is never started; one being
// said stops within a piece of sound.
class EspeakSpeaker final : public Speaker {
public:
    EspeakSpeaker();
    ~EspeakSpeaker() override;
    EspeakSpeaker(const EspeakSpeaker&) = delete;
    EspeakSpeaker& operator=(const EspeakSpeaker&) = delete;

    void say(const QString& text) override;
    void stop() override;

    // How long a new utterance waits for a newer one before it is spoken.
    static constexpr int QuietMs = 25;
    // The length of the pieces the engine synthesizes at a time.
    static constexpr int PieceMs = 40;

private:
    void run();
    // One piece of synthesized sound to play; false when the utterance is to stop.
    bool play(const short* wav, int count);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<QString> pending_; // an empty text is a stop
    unsigned long requests_ = 0;
    bool quit_ = false;
    bool idle_ = false; // waiting for work
    std::atomic<bool> interrupted_ = false;
    ::audio_object* output_ = nullptr; // the worker's alone
    std::thread worker_;
};

using voice::SynthesizedSpeech;

// Synthesizes text with the Brazilian voice into memory, the way EspeakSpeaker does before
// it plays; the reason in `error` when the engine or its voice is missing. eSpeak NG has
// one engine a process, loaded on first use and kept: one EspeakSpeaker at a time, and
// this not while it speaks.
std::optional<SynthesizedSpeech> synthesizeSpeech(const QString& text, QString* error);

} // namespace dacilo
