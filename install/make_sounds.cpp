// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's own key sounds as WAV files, built into the program:
//   make_sounds <output folder>
#include "voice/key_sound_wave.h"

#include <QDir>
#include <QFile>
#include <cstdio>

using namespace dacilo;

// Creates the folder given as the one argument and writes one WAV file per key sound into it. It
// returns 2 for a wrong argument count, 1 at the first failure and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <output folder>\n");
        return 2;
    }
    const QString folder = QFile::decodeName(argv[1]);
    // A folder that could not be made shows up below, when open fails.
    QDir().mkpath(folder);
    const std::pair<KeySound, const char*> sounds[] = {{KeySound::Right, "right.wav"},
                                                       {KeySound::Wrong, "wrong.wav"}};
    for (const auto& [sound, name] : sounds) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(keySoundWav(sound)) < 0) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
