// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/keyboard_guide.h"

#include "toolkit/look.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace dacilo {
namespace {

constexpr int Margin = 8;
constexpr int FlashMs = 300;
const QColor CaseColour(48, 48, 48);
const QColor Red(220, 0, 0);
constexpr double CaseRadius = 6;
// About fifty letter keys of a maximized window: the keys a lesson lights and their
// neighbours in the looks they take; less than a picture of the whole keyboard took.
constexpr qsizetype KeyCacheBytes = 1536 * 1024;

// The white rim round a lit key.
double litRimWidth(double unit) {
    return std::max(2.0, unit * 0.07);
}

QColor fingerColour(Finger f) {
    switch (f) {
    case Finger::LeftLittle:
    case Finger::RightLittle:
        return QColor(244, 166, 166);
    case Finger::LeftRing:
    case Finger::RightRing:
        return QColor(247, 201, 155);
    case Finger::LeftMiddle:
    case Finger::RightMiddle:
        return QColor(240, 232, 140);
    case Finger::LeftIndex:
        return QColor(168, 230, 161);
    case Finger::RightIndex:
        return QColor(159, 216, 240);
    case Finger::Thumb:
        return QColor(214, 200, 240);
    case Finger::None:
        break;
    }
    return QColor(150, 150, 150);
}

} // namespace

KeyboardGuide::KeyboardGuide(QWidget* keyBox, const PracticeValues& values, QWidget* parent)
    : QWidget(parent), keyBox_(keyBox), values_(values), fingerLine_(new QLabel(this)),
      flashTimer_(new QTimer(this)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Teclado ABNT2"));
    setAccessibleDescription(QStringLiteral("Mostra a tecla e o dedo do próximo caractere"));

    fingerLine_->setFocusPolicy(Qt::NoFocus);
    fingerLine_->setTextFormat(Qt::PlainText);
    fingerLine_->setAlignment(Qt::AlignCenter);
    fingerLine_->setWordWrap(true);
    fingerLine_->setAccessibleDescription(QStringLiteral("Dedo da próxima tecla"));
    fingerLine_->setFont(lookFont(QStringLiteral("Liberation Sans"), 18, FontStyle::Bold));
    setTextColour(fingerLine_, Qt::black);
    // The line paints its own background, so that a new text repaints the line alone and
    // not the keyboard under it.
    fingerLine_->setAutoFillBackground(true);

    flashTimer_->setSingleShot(true);
    flashTimer_->setInterval(FlashMs);
    connect(flashTimer_, &QTimer::timeout, this, &KeyboardGuide::endFlash);
    keyBox_->installEventFilter(this);
    showGuidance();
}

QString KeyboardGuide::guidance(const PracticeValues& v) {
    if (v.CurrentStudentName.isEmpty()) {
        return QStringLiteral("Clique em Novo para inscrever um aluno, ou em Abrir para entrar; "
                              "LIVRE pratica sem gravar nada.");
    }
    if (v.NeedsLesson || v.LineNo > 7) {
        return QStringLiteral("Lição terminada. Clique em Iniciar para escolher outra lição.");
    }
    if (v.LineNo < 1) {
        return QStringLiteral("Clique em Iniciar para escolher a lição.");
    }
    const bool begun =
        v.CorrectKeys > 0 || v.WrongKeys > 0 || v.ElapsedMinutes > 0 || v.ElapsedSeconds > 0;
    if (begun) {
        return QStringLiteral("Lição pausada. Clique em Iniciar para continuar de onde parou.");
    }
    return QStringLiteral("Clique em Iniciar para começar a lição %1 e copie a linha de cima.")
        .arg(v.CurrentLesson);
}

void KeyboardGuide::showGuidance() {
    if (!keyBox_->isEnabled()) {
        putOut();
    }
}

QSize KeyboardGuide::sizeHint() const {
    return QSize(900, 360);
}

QSize KeyboardGuide::minimumSizeHint() const {
    return QSize(300, 120);
}

bool KeyboardGuide::eventFilter(QObject* watched, QEvent* event) {
    if (watched == keyBox_ && event->type() == QEvent::EnabledChange) {
        if (keyBox_->isEnabled()) {
            showNext(values_);
        } else {
            putOut();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KeyboardGuide::keyChecked(const PracticeValues& values, const QString& copy) {
    if (!keyBox_->isEnabled()) {
        putOut(); // the key ended the lesson
        return;
    }
    if (values.ErrorPending && values.LinePos >= 1 && values.LinePos <= copy.size()) {
        flash(copy.at(values.LinePos - 1));
    }
    showNext(values);
}

void KeyboardGuide::showNext(const PracticeValues& values) {
    const qsizetype at = qsizetype(values.LinePos) - 1;
    if (at < 0 || at >= values.CurrentLine.size()) {
        putOut();
        return;
    }
    const QChar next = values.CurrentLine.at(at);
    if (showing_ && next == shown_) {
        return; // the same character stays lit after a wrong key
    }
    const std::vector<std::pair<int, int>> before = std::move(lit_);
    lit_.clear();
    const std::optional<KeyWay> way = wayToType(next);
    if (way) {
        auto light = [this](int key, int step) {
            const auto it = std::find_if(lit_.begin(), lit_.end(),
                                         [key](const auto& l) { return l.first == key; });
            if (it == lit_.end()) {
                lit_.emplace_back(key, step);
            } else {
                it->second |= step;
            }
        };
        for (int i = 0; i < way->count; ++i) {
            const Stroke& s = way->strokes[std::size_t(i)];
            const int step = way->count == 1 ? 0 : (1 << i);
            if (s.shift) {
                light(shiftKeyFor(s.key), step);
            }
            if (s.altGr) {
                light(Abnt2::altGr(), step);
            }
            light(s.key, step);
        }
    }
    // Only the keys whose look changes repaint: the Shift held for a run of capitals
    // stays as it is.
    std::vector<int> changed;
    for (const auto& b : before) {
        if (std::find(lit_.begin(), lit_.end(), b) == lit_.end()) {
            changed.push_back(b.first);
        }
    }
    for (const auto& l : lit_) {
        if (std::find(before.begin(), before.end(), l) == before.end()) {
            changed.push_back(l.first);
        }
    }
    shown_ = next;
    showing_ = true;
    const QString text = way ? wayDescription(next, *way)
                             : QString(next) + QStringLiteral(": fora do teclado ABNT2");
    if (fingerLine_->text() != text) {
        fingerLine_->setText(text);
    }
    updateKeys(changed);
}

void KeyboardGuide::putOut() {
    std::vector<int> changed = flashed_;
    for (const auto& [key, steps] : lit_) {
        changed.push_back(key);
    }
    lit_.clear();
    flashed_.clear();
    flashTimer_->stop();
    showing_ = false;
    // Outside a lesson the line guides; the screen reader reads its text as it changes.
    const QString text = keyBox_->isEnabled() ? QString() : guidance(values_);
    if (fingerLine_->text() != text) {
        fingerLine_->setText(text);
    }
    updateKeys(changed);
}

void KeyboardGuide::flash(QChar wrong) {
    std::vector<int> changed = flashed_;
    flashed_.clear();
    if (const std::optional<KeyWay> way = wayToType(wrong)) {
        for (int i = 0; i < way->count; ++i) {
            flashed_.push_back(way->strokes[std::size_t(i)].key);
        }
    }
    flashTimer_->start();
    if (changed == flashed_) {
        return; // the same wrong key again: it stays red a little longer
    }
    changed.insert(changed.end(), flashed_.begin(), flashed_.end());
    updateKeys(changed);
}

void KeyboardGuide::endFlash() {
    std::vector<int> changed;
    changed.swap(flashed_);
    updateKeys(changed);
}

void KeyboardGuide::updateKeys(const std::vector<int>& keys) {
    for (int key : keys) {
        update(keyArea(key, true));
    }
}

QRect KeyboardGuide::keyArea(int key, bool lit) const {
    const std::vector<QRect>& areas = lit ? litAreas_ : plainAreas_;
    if (std::size_t(key) < areas.size()) {
        return areas[std::size_t(key)];
    }
    // Outlines lie on whole pixels: a lit key's rim covers half its width outside the
    // key, the plain outline's antialiasing one pixel.
    const int reach = lit ? int(std::ceil(litRimWidth(unit_) / 2)) : 1;
    return keyRect(key).adjusted(-reach, -reach, reach, reach);
}

QRect KeyboardGuide::keyRect(int key) const {
    if (std::size_t(key) < keyRects_.size()) {
        return keyRects_[std::size_t(key)];
    }
    return placeKey(key);
}

QRect KeyboardGuide::placeKey(int key) const {
    const KeyCap& k = abnt2Keys()[std::size_t(key)];
    const double gap = std::max(1.0, unit_ * 0.06);
    QRectF r(origin_.x() + k.left * unit_ + gap / 2, origin_.y() + k.row * keyHeight_ + gap / 2,
             k.width * unit_ - gap, keyHeight_ - gap);
    if (key == Abnt2::enter()) {
        r.setHeight(2 * keyHeight_ - gap); // the tall Enter of the ISO keyboards
    }
    return r.toAlignedRect();
}

void KeyboardGuide::layOut() {
    const double lineHeight = fingerLine_->fontMetrics().height() * 2 + 4;
    const double w = std::max(1, width() - 2 * Margin);
    const double h = std::max(1.0, height() - 2 * Margin - lineHeight - 6);
    // Scaled to the width; when the window is low the keys flatten a little, and only
    // then does the keyboard narrow.
    unit_ = w / 15.0;
    keyHeight_ = std::min(unit_, h / 5.0);
    if (keyHeight_ < 0.6 * unit_) {
        unit_ = keyHeight_ / 0.6;
    }
    const double kbWidth = 15.0 * unit_;
    origin_ = QPointF(Margin + (w - kbWidth) / 2, Margin);
    fingerLine_->setGeometry(int(origin_.x()), int(origin_.y() + 5 * keyHeight_ + 6), int(kbWidth),
                             int(lineHeight));

    keyRects_.clear();
    plainAreas_.clear();
    litAreas_.clear();
    std::vector<QRect> rects;
    std::vector<QRect> plain;
    std::vector<QRect> lit;
    for (std::size_t k = 0; k < abnt2Keys().size(); ++k) {
        rects.push_back(placeKey(int(k)));
        plain.push_back(keyArea(int(k), false));
        lit.push_back(keyArea(int(k), true));
    }
    keyRects_ = std::move(rects);
    plainAreas_ = std::move(plain);
    litAreas_ = std::move(lit);
}

void KeyboardGuide::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
    keyImages_.clear();
    keyImageBytes_ = 0;
}

void KeyboardGuide::drawCase(QPainter& p, const QRegion& dirty) const {
    const QRectF board(origin_.x() - 4, origin_.y() - 4, 15 * unit_ + 8, 5 * keyHeight_ + 8);
    // Away from the rounded corners and the edges the case is one plain colour.
    const QRectF inside =
        board.adjusted(CaseRadius + 2, CaseRadius + 2, -CaseRadius - 2, -CaseRadius - 2);
    // Along the straight edges the case is a plain rectangle; only near its corners does
    // it need the rounded outline, which is costly to draw in full.
    const double corner = CaseRadius + 2;
    const QRectF across = board.adjusted(corner, 0, -corner, 0);
    const QRectF down = board.adjusted(0, corner, 0, -corner);
    bool rounded = false;
    std::vector<QRectF> edges;
    for (const QRect& r : dirty) {
        if (inside.contains(r)) {
            p.fillRect(r, CaseColour);
            continue;
        }
        p.fillRect(r, palette().color(QPalette::Window));
        if (!board.intersects(r)) {
            continue;
        }
        const QRectF part = board.intersected(QRectF(r));
        if (across.contains(part) || down.contains(part)) {
            edges.push_back(part);
        } else {
            rounded = true;
        }
    }
    // Either way each edge pixel is covered once, so its antialiased shade is the one a
    // whole repaint gives.
    if (rounded) {
        p.setPen(Qt::NoPen);
        p.setBrush(CaseColour);
        p.drawRoundedRect(board, CaseRadius, CaseRadius);
    } else {
        for (const QRectF& part : edges) {
            p.fillRect(part, CaseColour);
        }
    }
}

void KeyboardGuide::drawKey(QPainter& p, int key, int steps, bool flashed) const {
    const KeyCap& k = abnt2Keys()[std::size_t(key)];
    const bool lit = steps >= 0;
    const QRectF r = keyRect(key);
    const double radius = std::max(2.0, unit_ * 0.08);

    QPainterPath shape;
    if (key == Abnt2::enter()) {
        // Upper part as wide as the key, lower part a quarter key narrower on the left.
        const double cut = unit_ * 0.25;
        QPainterPath upper, lower;
        upper.addRoundedRect(QRectF(r.left(), r.top(), r.width(), keyHeight_ * 0.9), radius,
                             radius);
        lower.addRoundedRect(QRectF(r.left() + cut, r.top(), r.width() - cut, r.height()), radius,
                             radius);
        shape = upper.united(lower);
    } else {
        shape.addRoundedRect(r, radius, radius);
    }
    QColor fill = fingerColour(k.finger);
    QColor ink(40, 40, 40);
    if (flashed) {
        fill = Red;
        ink = Qt::white;
    } else if (lit) {
        fill = fill.darker(135);
        ink = Qt::black;
    }
    p.setPen(lit ? QPen(Qt::white, litRimWidth(unit_)) : QPen(QColor(20, 20, 20), 1));
    p.setBrush(fill);
    p.drawPath(shape);

    QFont font(QStringLiteral("DejaVu Sans"));
    const int px = std::max(7, int(keyHeight_ * 0.3));
    font.setPixelSize(px);
    font.setBold(lit || flashed);
    p.setFont(font);
    p.setPen(ink);
    const QRectF inner =
        r.adjusted(unit_ * 0.1, keyHeight_ * 0.06, -unit_ * 0.1, -keyHeight_ * 0.06);
    if (!k.shiftedLabel.isEmpty()) {
        p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, k.shiftedLabel);
        p.drawText(inner, Qt::AlignLeft | Qt::AlignBottom, k.label);
    } else if (key == Abnt2::enter()) {
        font.setPixelSize(std::max(7, int(keyHeight_ * 0.24)));
        p.setFont(font);
        p.drawText(QRectF(r.left(), r.top(), r.width(), keyHeight_ * 0.9), Qt::AlignCenter,
                   k.label);
    } else if (k.label.size() <= 1) {
        font.setPixelSize(std::max(8, int(keyHeight_ * 0.38)));
        p.setFont(font);
        p.drawText(r, Qt::AlignCenter, k.label);
    } else {
        font.setPixelSize(std::max(7, int(keyHeight_ * 0.24)));
        p.setFont(font);
        p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, k.label.trimmed());
    }
    if (!k.altGrLabel.isEmpty()) {
        font.setPixelSize(std::max(6, int(keyHeight_ * 0.22)));
        p.setFont(font);
        p.drawText(inner, Qt::AlignRight | Qt::AlignBottom, k.altGrLabel);
    }
    if (k.homeMark) {
        // The bump of the home keys F and J.
        const double w = unit_ * 0.3;
        p.drawRect(QRectF(r.center().x() - w / 2, r.bottom() - keyHeight_ * 0.16, w,
                          std::max(2.0, keyHeight_ * 0.05)));
    }
    if (lit && steps > 0) {
        // Which stroke the key belongs to when a character takes two: 1 the dead key,
        // 2 the letter.
        const QString badge = steps == 3   ? QStringLiteral("1 2")
                              : steps == 1 ? QStringLiteral("1")
                                           : QStringLiteral("2");
        QFont bf = font;
        bf.setBold(true);
        bf.setPixelSize(std::max(8, int(keyHeight_ * 0.26)));
        p.setFont(bf);
        const QRectF mark(r.right() - keyHeight_ * 0.5, r.top() + 2, keyHeight_ * 0.46,
                          keyHeight_ * 0.34);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 120));
        p.drawRoundedRect(mark, 4, 4);
        p.setPen(Qt::white);
        p.drawText(mark, Qt::AlignCenter, badge);
    }
}

// A key in one look, from the pictures of the keys repainted last when it is among them;
// only the part that needs repainting is copied. A key stroke repaints the keys it lights
// and puts out and the edges of their near neighbours, so a few dozen pictures serve a
// whole lesson; a first paint draws every key once.
void KeyboardGuide::putKey(QPainter& p, int key, int steps, bool flashed, const QRect& part) {
    const int id = (key * 8 + (steps + 1)) * 2 + (flashed ? 1 : 0);
    const QRect area = keyArea(key, true);
    auto it = std::find_if(keyImages_.begin(), keyImages_.end(),
                           [id](const KeyImage& k) { return k.id == id; });
    if (it == keyImages_.end()) {
        const qreal dpr = devicePixelRatioF();
        QImage image(area.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter ip(&image);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.translate(-area.topLeft());
        drawKey(ip, key, steps, flashed);
        ip.end();
        keyImageBytes_ += image.sizeInBytes();
        keyImages_.push_back({id, 0, std::move(image)});
        while (keyImageBytes_ > KeyCacheBytes && keyImages_.size() > 1) {
            // The new picture is the most recent one, never the one dropped.
            auto oldest = std::min_element(
                keyImages_.begin(), keyImages_.end() - 1,
                [](const KeyImage& a, const KeyImage& b) { return a.used < b.used; });
            keyImageBytes_ -= oldest->image.sizeInBytes();
            std::swap(*oldest, keyImages_[keyImages_.size() - 2]);
            std::swap(keyImages_[keyImages_.size() - 2], keyImages_.back());
            keyImages_.pop_back();
        }
        it = keyImages_.end() - 1;
    }
    it->used = paintCount_;
    const QImage& image = it->image;
    if (image.devicePixelRatio() == 1.0) {
        p.drawImage(part.topLeft(), image, part.translated(-area.topLeft()));
    } else {
        p.drawImage(area.topLeft(), image);
    }
}

// Painted straight into the widget, only the keys that reach into the dirty region.
void KeyboardGuide::paintEvent(QPaintEvent* event) {
    const QRegion& dirty = event->region();
    ++paintCount_;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    drawCase(p, dirty);
    // The plain keys first, then the lit ones, then the flashing ones: a lit key's rim
    // lies over its neighbours.
    struct Put {
        int key;
        int layer;
        int steps;
        QRect part;
    };
    std::vector<Put> keys;
    const QRect bounds = dirty.boundingRect();
    for (std::size_t k = 0; k < abnt2Keys().size(); ++k) {
        const int key = int(k);
        // A lit key's area holds its plain one: most keys lie away from the dirty region.
        if (!bounds.intersects(keyArea(key, true))) {
            continue;
        }
        const auto lit =
            std::find_if(lit_.begin(), lit_.end(), [key](const auto& l) { return l.first == key; });
        const bool flashed = std::find(flashed_.begin(), flashed_.end(), key) != flashed_.end();
        const int layer = flashed ? 2 : lit != lit_.end() ? 1 : 0;
        const QRect area = keyArea(key, layer > 0);
        QRect part;
        for (const QRect& r : dirty) {
            part |= r & area;
        }
        if (!part.isEmpty()) {
            keys.push_back({key, layer, lit == lit_.end() ? -1 : lit->second, part});
        }
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Put& a, const Put& b) { return a.layer < b.layer; });
    // A first paint or an uncovered window draws every key straight: kept, their pictures
    // would only take memory.
    const bool fromPictures = keys.size() < abnt2Keys().size();
    for (const Put& k : keys) {
        if (fromPictures) {
            putKey(p, k.key, k.steps, k.layer == 2, k.part);
        } else {
            drawKey(p, k.key, k.steps, k.layer == 2);
        }
    }
}

} // namespace dacilo
