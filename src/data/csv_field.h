// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace dacilo {

// One CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a
// line end.
QString csvField(const QString& text);

} // namespace dacilo
