// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace dacilo {

// Loads Qt's own Brazilian Portuguese texts (file dialogs, their buttons and columns, the
// context menus of edit boxes) from Qt's translations folder, so that the parts of the
// windows that Qt draws speak the same language as the rest of the program. The
// program's own texts are not translated. Gives false when the translation is not there.
bool installQtTranslation(QCoreApplication& app);

} // namespace dacilo
