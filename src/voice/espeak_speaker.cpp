// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/espeak_speaker.h"

#include <chrono>
#include <cstdint>
#include <espeak-ng/speak_lib.h>
#include <functional>
#include <pcaudiolib/audio.h>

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

// Where the pieces of one utterance go; false stops its synthesis.
using PieceSink = std::function<bool(const short* wav, int count)>;

int takePiece(short* wav, int count, espeak_EVENT* events) {
    auto* sink = static_cast<PieceSink*>(events ? events->user_data : nullptr);
    return sink && (*sink)(wav, count) ? 0 : 1;
}

// The engine, loaded once for the process and kept: eSpeak NG 1.51 may hang when it is
// ended or loaded a second time. Its sample rate, or 0 when it did not load.
int engineRate() {
    static const int rate = [] {
        const int r =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, EspeakSpeaker::PieceMs, nullptr, 0);
        if (r <= 0) {
            return 0;
        }
        espeak_SetSynthCallback(takePiece);
        return r;
    }();
    return rate;
}

void synthesize(const QString& text, PieceSink& sink) {
    const QByteArray utf8 = text.toUtf8();
    espeak_Synth(utf8.constData(), std::size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8, nullptr, &sink);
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
        // The utterance being said stops at its next piece. Set under the lock, so that
        // the worker's taking of the note before it cannot clear it.
        interrupted_ = true;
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

bool EspeakSpeaker::play(const short* wav, int count) {
    if (interrupted_.load()) {
        return false; // a newer utterance, or a stop: the synthesis ends here
    }
    if (wav && count > 0 && output_) {
        audio_object_write(output_, wav, std::size_t(count) * sizeof(short));
    }
    return true;
}

void EspeakSpeaker::run() {
    // Loading the engine and its voice takes a moment: here, never on the caller's time.
    // The engine synthesizes on this thread in short pieces and hands each to the sound
    // output, so that a newer utterance stops it within a piece.
    const int rate = engineRate();
    const bool ready = rate > 0 && chooseBrazilianVoice();
    PieceSink sink = [this](const short* wav, int count) { return play(wav, count); };
    bool opened = false;
    auto lastTry = std::chrono::steady_clock::time_point();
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
        interrupted_ = false;
        lock.unlock();
        if (opened && text.isEmpty()) {
            audio_object_flush(output_);
        }
        // A machine without a sound device is asked again now and then, not at every key.
        const auto now = std::chrono::steady_clock::now();
        if (ready && !opened && !text.isEmpty() && now - lastTry > std::chrono::seconds(10)) {
            lastTry = now;
            if (!output_) {
                output_ = create_audio_device_object(nullptr, "Dacilo 2.0", "Voz da lição");
            }
            opened = output_ && audio_object_open(output_, AUDIO_OBJECT_FORMAT_S16LE,
                                                  std::uint32_t(rate), 1) == 0;
        }
        if (opened && !text.isEmpty()) {
            synthesize(text, sink);
            if (interrupted_) {
                audio_object_flush(output_);
            }
        }
        lock.lock();
    }
    lock.unlock();
    if (output_) {
        if (opened) {
            audio_object_flush(output_);
            audio_object_close(output_);
        }
        audio_object_destroy(output_);
    }
}

std::optional<SynthesizedSpeech> synthesizeSpeech(const QString& text, QString* error) {
    const int rate = engineRate();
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
    PieceSink sink = [&](const short* wav, int count) {
        if (wav && count > 0) {
            speech.samples.insert(speech.samples.end(), wav, wav + count);
        }
        return true;
    };
    synthesize(text, sink);
    return speech;
}

} // namespace dacilo
