// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAction;

namespace dacilo {

class KeyStatsFollower;
class TForm1;

// The main window's keystroke statistics: the follower of its lessons and the
// "Teclas fracas" item of the Ferramentas menu, which opens the map of the student now
// chosen (of the whole class when none is).
struct WeakKeysHookup {
    KeyStatsFollower* follower = nullptr;
    QAction* menuItem = nullptr;
};
WeakKeysHookup attachWeakKeys(TForm1* window);

} // namespace dacilo
