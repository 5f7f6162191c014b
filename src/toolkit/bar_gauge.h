// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QProgressBar>

namespace dacilo {

// A bar gauge without text, painted by hand in two colours with a thin gray border: the
// bar grows from the left over the gauge's range. Painting it is a few rectangle fills,
// so the repaint that every change of its value brings costs next to nothing.
class BarGauge final : public QProgressBar {
    Q_OBJECT
public:
    BarGauge(const QColor& bar, const QColor& background, QWidget* parent = nullptr);
    // Sets the value and marks the gauge for the next paint of its window, where
    // setValue would repaint it on the spot, apart from everything else that changed.
    void setProgress(int value);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor bar_;
    QColor background_;
};

} // namespace dacilo
