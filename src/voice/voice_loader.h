// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "voice/voice_module.h"

namespace dacilo {

// The file name of the voice module (speech engine and key sounds).
inline constexpr char VoiceModuleFileName[] = "libdacilo_voice.so";

// The voice module, loaded the first time it is asked for and kept until the end: from the
// program's own folder, else by its name through the dynamic loader's search path (the
// build tree's programs find it so). Null, with the reason in *error, when it cannot be
// loaded.
const voice::Module* loadVoiceModule(QString* error);

} // namespace dacilo
