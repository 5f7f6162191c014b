// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the voice module (voice_module.h).
#include "voice/voice_module.h"
#include "voice/espeak_speaker.h"
#include "voice/key_sounds.h"

namespace {

// Adapts the sound player to the module's plain interface and publishes a constant table of
// factories through one exported function.
class ModuleSounds final : public dacilo::voice::Sounds {
public:
    bool playRight() override { return sounds_.playRight(); }
    bool playWrong() override { return sounds_.playWrong(); }

private:
    dacilo::KeySounds sounds_;
};

// The values follow the field order of Module; the lambdas capture nothing, so they convert to its
// plain function pointers.
const dacilo::voice::Module module{
    dacilo::voice::Version,
    []() -> std::unique_ptr<dacilo::Speaker> { return std::make_unique<dacilo::EspeakSpeaker>(); },
    []() -> std::unique_ptr<dacilo::voice::Sounds> { return std::make_unique<ModuleSounds>(); },
    &dacilo::synthesizeSpeech,
};

} // namespace

// C linkage keeps the name unmangled for lookup.
extern "C" __attribute__((visibility("default"))) const dacilo::voice::Module* dacilo_voice() {
    return &module;
}
