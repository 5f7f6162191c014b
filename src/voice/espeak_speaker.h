// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "voice/speaker.h"

#include <QString>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace dacilo {

// The voice through eSpeak NG and its Brazilian Portuguese voice, played on the desktop's
// sound output. The engine lives on a thread of its own: say() and stop() only leave a
// note for it. An utterance that a newer one replaces within a few milliseconds, as in a
// burst of keys, is never started.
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

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<QString> pending_; // an empty text is a stop
    unsigned long requests_ = 0;
    bool quit_ = false;
    bool idle_ = false; // waiting for work
    std::thread worker_;
};

// One utterance as sound, made without playing it.
struct SynthesizedSpeech {
    std::vector<short> samples; // mono, 16 bits
    int sampleRate = 0;
};

// Synthesizes text with the Brazilian voice into memory; the reason in `error` when the
// engine or its voice is missing. eSpeak NG holds one output mode per process: a process
// that plays (EspeakSpeaker) does not synthesize to memory, and the other way round.
std::optional<SynthesizedSpeech> synthesizeSpeech(const QString& text, QString* error);

} // namespace dacilo
