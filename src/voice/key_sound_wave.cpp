// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/key_sound_wave.h"

#include <QtEndian>
#include <cmath>
#include <numbers>
#include <vector>

namespace dacilo {
namespace {

// Synthesizes a key sound and wraps it as a WAV file in memory: tones are appended one after
// another as doubles, then converted to 16-bit samples behind a 44-byte header. Numbers go through
// the little-endian helpers because RIFF requires that order on any machine.
void appendLe32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void appendLe16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

// A tone of `ms` milliseconds at `hz`, with a short fade in and an exponential fall.
void tone(std::vector<double>& samples, double hz, int ms, double level, double fallPerS) {
    const int count = KeySoundRate * ms / 1000;
    const int fadeIn = KeySoundRate / 500; // 2 ms: no click at the start
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / KeySoundRate;
        const double in = i < fadeIn ? double(i) / fadeIn : 1.0;
        // Ramps the end down as well: with fadeIn at 88, the last sample is scaled by 1/88, so a
        // following tone joins without a jump.
        const double out = std::min(1.0, double(count - i) / fadeIn);
        samples.push_back(level * in * out * std::exp(-fallPerS * t) *
                          std::sin(2 * std::numbers::pi * hz * t));
    }
}

} // namespace

QByteArray keySoundWav(KeySound sound) {
    std::vector<double> samples;
    if (sound == KeySound::Right) {
        tone(samples, 1760, 35, 0.35, 60);
    } else {
        tone(samples, 440, 90, 0.5, 8);
        tone(samples, 330, 120, 0.5, 8);
    }
    QByteArray data;
    for (double s : samples) {
        // Levels here reach at most 0.5, so values stay within 16384 and fit qint16.
        appendLe16(data, quint16(qint16(std::lround(s * 32767))));
    }
    QByteArray wav("RIFF");
    // RIFF's size omits its own first 8 bytes: 44 - 8 = 36.
    appendLe32(wav, quint32(36 + data.size()));
    wav.append("WAVEfmt ");
    appendLe32(wav, 16);
    appendLe16(wav, 1); // PCM
    appendLe16(wav, 1); // mono
    appendLe32(wav, KeySoundRate);
    appendLe32(wav, KeySoundRate * 2);
    appendLe16(wav, 2);
    appendLe16(wav, 16);
    wav.append("data");
    appendLe32(wav, quint32(data.size()));
    wav.append(data);
    return wav;
}

} // namespace dacilo
