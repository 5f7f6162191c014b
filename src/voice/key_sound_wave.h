// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace dacilo {

// The program's own short sounds, made from their description rather than recorded:
// a soft high tick for a right key, a low falling double tone for a wrong key (and
// wherever the bell rang before).
enum class KeySound { Right, Wrong };

constexpr int KeySoundRate = 44100;

// The sound as a WAV file: PCM, 16 bits, mono, KeySoundRate samples a second.
QByteArray keySoundWav(KeySound sound);

} // namespace dacilo
