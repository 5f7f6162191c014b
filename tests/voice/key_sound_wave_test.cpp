// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/key_sound_wave.h"

#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

using namespace dacilo;

namespace {

// Both sounds are WAV files a player reads (PCM, 16 bits, mono), short, audible, not
// clipped, and without a click where they start and end.
TEST(KeySoundWave, ShortAudibleCleanWavFiles) {
    // Bounds on the playing time in seconds: 20 to 60 ms for the right key, 150 to 300 ms for the
    // wrong one.
    struct Case {
        KeySound sound;
        double minS, maxS;
    };
    for (const Case& c : {Case{KeySound::Right, 0.02, 0.06}, Case{KeySound::Wrong, 0.15, 0.3}}) {
        const QByteArray wav = keySoundWav(c.sound);
        // The checks below read at fixed offsets of a 44-byte header, so a shorter array must end
        // the test here.
        ASSERT_GT(wav.size(), 44);
        const char* h = wav.constData();
        EXPECT_EQ(wav.left(4), "RIFF");
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
        // The RIFF size leaves out its own tag and size field, 8 bytes.
        EXPECT_EQ(qFromLittleEndian<quint32>(h + 4), quint32(wav.size() - 8));
        EXPECT_EQ(qFromLittleEndian<quint16>(h + 20), 1); // PCM
        EXPECT_EQ(qFromLittleEndian<quint16>(h + 22), 1); // mono
        EXPECT_EQ(qFromLittleEndian<quint32>(h + 24), quint32(KeySoundRate));
        EXPECT_EQ(qFromLittleEndian<quint16>(h + 34), 16);
        EXPECT_EQ(wav.mid(36, 4), "data");
        const quint32 bytes = qFromLittleEndian<quint32>(h + 40);
        // Fatal, because the loop takes its sample count from this field and a larger value would
        // read past the array.
        ASSERT_EQ(bytes, quint32(wav.size() - 44));

        const int count = int(bytes / 2);
        const double seconds = double(count) / KeySoundRate;
        EXPECT_GE(seconds, c.minS);
        EXPECT_LE(seconds, c.maxS);
        double energy = 0;
        int peak = 0;
        for (int i = 0; i < count; ++i) {
            // Widened to int, so that std::abs(-32768) fits.
            const int s = qFromLittleEndian<qint16>(h + 44 + 2 * i);
            energy += double(s) * s;
            peak = std::max(peak, std::abs(s));
        }
        // Root mean square of the samples, so one loud peak in near silence does not pass.
        EXPECT_GT(std::sqrt(energy / count), 2000);
        EXPECT_LT(peak, 32000);
        EXPECT_LT(std::abs(qFromLittleEndian<qint16>(h + 44)), 200);
        // With 100 samples the last starts at byte 242 of 244.
        EXPECT_LT(std::abs(qFromLittleEndian<qint16>(h + 44 + 2 * (count - 1))), 200);
    }
}

} // namespace
