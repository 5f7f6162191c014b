// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/espeak_speaker.h"

#include <chrono>
#include <espeak-ng/speak_lib.h>

namespace dacilo {
namespace {

// The Brazilian voice of eSpeak NG, by its language.
bool chooseBrazilianVoice() {
    if (espeak_SetVoiceByName("pt-br") == EE_OK) {
        return true;
    }
    espeak_VOICE wanted{};
    wanted.languages = "pt-br";
    return espeak_SetVoiceByProperties(&wanted) == EE_OK;
}

void synthesize(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    espeak_Synth(utf8.constData(), std::size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8, nullptr, nullptr);
}

} // namespace

EspeakSpeaker::EspeakSpeaker() : worker_([this] { run(); }) {}

EspeakSpeaker::~EspeakSpeaker() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void EspeakSpeaker::say(const QString& text) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        pending_ = text;
        ++requests_;
        wake = idle_;
    }
    // The worker is woken only from its wait for work: a burst of keys costs it nothing.
    if (wake) {
        wake_.notify_one();
    }
}

void EspeakSpeaker::stop() {
    say(QString());
}

void EspeakSpeaker::run() {
    // Loading the engine and its voice takes a moment: here, never on the caller's time.
    const bool ready =
        espeak_Initialize(AUDIO_OUTPUT_PLAYBACK, 0, nullptr, 0) > 0 && chooseBrazilianVoice();
    std::unique_lock lock(mutex_);
    for (;;) {
        idle_ = true;
        wake_.wait(lock, [this] { return quit_ || pending_.has_value(); });
        idle_ = false;
        if (quit_) {
            break;
        }
        // Waits until the requests stop coming for a moment; only the last is said.
        for (unsigned long seen = requests_;;) {
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(QuietMs));
            lock.lock();
            if (quit_ || requests_ == seen) {
                break;
            }
            seen = requests_;
        }
        if (quit_) {
            break;
        }
        const QString text = *pending_;
        pending_.reset();
        lock.unlock();
        if (ready) {
            espeak_Cancel();
            if (!text.isEmpty()) {
                synthesize(text);
            }
        }
        lock.lock();
    }
    lock.unlock();
    if (ready) {
        espeak_Cancel();
        espeak_Terminate();
    }
}

namespace {

std::vector<short>* collected = nullptr;

int collect(short* wav, int count, espeak_EVENT*) {
    if (collected && wav) {
        collected->insert(collected->end(), wav, wav + count);
    }
    return 0;
}

} // namespace

std::optional<SynthesizedSpeech> synthesizeSpeech(const QString& text, QString* error) {
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (r > 0) {
            espeak_SetSynthCallback(collect);
        }
        return r;
    }();
    if (rate <= 0) {
        *error = QStringLiteral("eSpeak NG não iniciou (espeak-ng-data instalado?)");
        return std::nullopt;
    }
    if (!chooseBrazilianVoice()) {
        *error = QStringLiteral("eSpeak NG não tem a voz pt-br");
        return std::nullopt;
    }
    SynthesizedSpeech speech;
    speech.sampleRate = rate;
    collected = &speech.samples;
    synthesize(text);
    espeak_Synchronize();
    collected = nullptr;
    return speech;
}

} // namespace dacilo
