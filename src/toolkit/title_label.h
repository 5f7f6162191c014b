// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace dacilo {

// The program's title text: gray bold "Times New Roman" with a raised shadow effect.
QLabel* makeTitleLabel(const QString& caption, int pixelSize, QWidget* parent);

} // namespace dacilo
