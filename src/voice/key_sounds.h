// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSoundEffect;

namespace dacilo {

// The right- and wrong-key sounds, played through Qt Multimedia on the desktop's sound
// output. Nothing is loaded before the first sound. Without a sound device a play
// returns false, and the caller rings the bell instead.
class KeySounds final : public QObject {
    Q_OBJECT
public:
    explicit KeySounds(QObject* parent = nullptr);
    bool playRight();
    bool playWrong();

private:
    bool play(QSoundEffect*& effect, const char* source);
    bool looked_ = false;
    bool device_ = false;
    QSoundEffect* right_ = nullptr;
    QSoundEffect* wrong_ = nullptr;
};

} // namespace dacilo
