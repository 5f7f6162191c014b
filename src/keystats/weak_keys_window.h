// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keystats/weak_keys.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;

namespace dacilo {

class TextView;

// The ABNT2 keyboard painted with a weak-key map: each asked key in the colour of its
// weighted error rate with the rate on it, unasked keys grey; under the keys the three
// worst keys with their three worst confusions, and the rate of each finger.
class WeakKeyBoard final : public QWidget {
    Q_OBJECT
public:
    explicit WeakKeyBoard(QWidget* parent = nullptr);
    void setMap(const WeakKeyMap& map, MapPalette palette);
    const WeakKeyMap& map() const { return map_; }
    // The colour a key is painted in (grey when not asked).
    QColor keyColour(int key) const;
    QRect keyRect(int key) const;
    QSize sizeHint() const override;
    // The lines under the keys.
    QStringList captionLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    WeakKeyMap map_;
    MapPalette palette_ = MapPalette::Usual;
};

// "Teclas fracas": the map of one student (his last N lessons, or all of them) or of the
// whole class, with the list of keys, confusions and fingers as text.
class WeakKeysWindow final : public QDialog {
    Q_OBJECT
public:
    // student empty: the whole class.
    WeakKeysWindow(const QString& dataDir, const QString& student, QWidget* parent = nullptr);

private:
    // Shows the map of the student, the lessons and the colours chosen.
    void refresh();

    QComboBox* studentBox = nullptr;
    QSpinBox* lastBox = nullptr;
    QComboBox* paletteBox = nullptr;
    WeakKeyBoard* board = nullptr;
    QLabel* legend = nullptr;
    TextView* details = nullptr;

    std::vector<LessonKeyStats> all_;
};

} // namespace dacilo
