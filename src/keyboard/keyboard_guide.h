// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/abnt2_layout.h"
#include "practice/practice_values.h"

#include <QImage>
#include <QWidget>
#include <utility>
#include <vector>

class QLabel;
class QTimer;

namespace dacilo {

// The ABNT2 keyboard under the lesson panel. Its keys are coloured by the finger that
// types them; while a lesson runs the keys of the next character light up (with the
// Shift of the other hand, AltGr, or the dead key first and the letter second), a wrong
// key flashes red, and the line under it names the finger. It only looks: it takes no
// focus and changes nothing of the lesson.
class KeyboardGuide final : public QWidget {
    Q_OBJECT
public:
    // keyBox is the box that takes the lesson's keys: while it is enabled a lesson runs,
    // so pausing and ending a lesson put the keyboard out. values are the lesson's
    // practice values, read when the box is enabled again; they outlive the guide.
    KeyboardGuide(QWidget* keyBox, const PracticeValues& values, QWidget* parent);

    // After every checked key: the next character of the line lights up; a wrong key,
    // which stands in the copy at the cursor, flashes red.
    void keyChecked(const PracticeValues& values, const QString& copy);

    // Outside a lesson the finger line says what to do next: how to begin when no student
    // is open, how to start the lesson after a login, how to go on after a pause or the
    // end of a lesson. The main window calls it whenever typing stops.
    void showGuidance();
    static QString guidance(const PracticeValues& values);

    // The lit keys with the steps they belong to (bit 0: first stroke, bit 1: second).
    const std::vector<std::pair<int, int>>& litKeys() const { return lit_; }
    const std::vector<int>& flashedKeys() const { return flashed_; }
    QLabel* fingerLine() const { return fingerLine_; }
    // Where a key is drawn, in widget coordinates.
    QRect keyRect(int key) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showNext(const PracticeValues& values);
    void putOut();
    void flash(QChar wrong);
    void endFlash();
    void updateKeys(const std::vector<int>& keys);
    void layOut();
    // The pixels a key covers in its present look: a lit key's white rim reaches out.
    QRect keyArea(int key, bool lit) const;
    QRect placeKey(int key) const;
    void drawCase(QPainter& p, const QRegion& dirty) const;
    void drawKey(QPainter& p, int key, int steps, bool flashed) const;
    void putKey(QPainter& p, int key, int steps, bool flashed, const QRect& part);

    QWidget* keyBox_ = nullptr;
    const PracticeValues& values_;
    QLabel* fingerLine_ = nullptr;
    QTimer* flashTimer_ = nullptr;
    std::vector<std::pair<int, int>> lit_;
    std::vector<int> flashed_;
    QChar shown_;
    bool showing_ = false;

    // Geometry: one key width in pixels, the key height and the keyboard's top left.
    double unit_ = 0;
    double keyHeight_ = 0;
    QPointF origin_;
    // Where each key lies, and the pixels it covers unlit and lit, set at each resize.
    std::vector<QRect> keyRects_;
    std::vector<QRect> plainAreas_;
    std::vector<QRect> litAreas_;

    // The pictures of the keys repainted last, in any look; the least recently used are
    // dropped beyond KeyCacheBytes, and all of them on resize.
    struct KeyImage {
        int id;
        quint64 used;
        QImage image;
    };
    std::vector<KeyImage> keyImages_;
    qsizetype keyImageBytes_ = 0;
    quint64 paintCount_ = 0;
};

} // namespace dacilo
