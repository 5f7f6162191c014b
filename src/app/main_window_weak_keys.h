// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class QAction;

namespace dacilo {

class KeyStatsFollower;
class TForm1;
class WeakKeyBoard;

// The main window's keystroke statistics: the follower of its lessons, the
// "Teclas fracas" item of the Ferramentas menu, which opens the map of the student now
// chosen (of the whole class when none is), the "Reforço" item, and the map of the
// lesson just typed over the on-screen keyboard.
struct WeakKeysHookup {
    KeyStatsFollower* follower = nullptr;
    QAction* mTeclasFracas = nullptr;
    QAction* mReforco = nullptr;
    // Over the on-screen keyboard after a lesson is filed: that lesson's map, until typing
    // starts again.
    WeakKeyBoard* weakKeysOverlay = nullptr;
};
WeakKeysHookup attachWeakKeys(TForm1* window);

// "Reforço" (the item of the Comandos menu, beside Iniciar and Pausar): the opened
// student's exercise from seed, on screen and typing started. Practised like the practice
// account's lessons: nothing goes to the results, the ranking or his progress; its keys
// go to his statistics. starting is set while its first line is put up.
void startReforco(TForm1* window, KeyStatsFollower* follower, bool& starting, std::uint32_t seed);

} // namespace dacilo
