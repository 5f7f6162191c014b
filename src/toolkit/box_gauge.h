// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace dacilo {

// A gauge of a row of boxes over 0..100 that light up from the left, one box per
// tenth of the range and the last one at 100; painted by hand. Screen readers
// read its accessible description, which tells the value.
class BoxGauge final : public QWidget {
    Q_OBJECT
public:
    explicit BoxGauge(int boxes = 11, QWidget* parent = nullptr);
    int progress() const { return progress_; }
    void setProgress(int value);
    int boxCount() const { return boxes_; }
    // Boxes lit at the current progress.
    int litBoxes() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int boxes_;
    int progress_ = 0;
};

} // namespace dacilo
