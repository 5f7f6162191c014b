// SPDX-License-Identifier: GPL-3.0-or-later
#include "keystats/weak_keys_window.h"

#include "data/errors.h"
#include "toolkit/text_view.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QSpinBox>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

namespace dacilo {

namespace {

// Shows the weak-key map in a dialog with a painted keyboard, a colour legend and a text list. The
// window reads the statistics once, when it is built; a change in one of its three boxes runs
// refresh, which computes a new map from the stored lessons and passes it to the board and the
// list. The board keeps its own copy of the map and palette, from which it paints, answers
// tooltips and writes its caption. Painting and tooltips both take their geometry from keyRect, so
// the mouse finds a key where it is drawn.
constexpr double KeyboardWidth = 15; // key widths
constexpr int Rows = 5;
// Must match the most that captionLines can return, three keys and one line of fingers. sizeHint,
// keyRect and paintEvent all reserve room by it.
constexpr int CaptionLines = 4;

QColor colourOf(std::uint32_t rgb) {
    return QColor::fromRgb(QRgb(0xff000000u | rgb));
}

} // namespace

WeakKeyBoard::WeakKeyBoard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("board"));
    setAccessibleName(QStringLiteral("Mapa das teclas fracas"));
    setMinimumSize(450, 150);
}

void WeakKeyBoard::setMap(const WeakKeyMap& map, MapPalette palette) {
    // A copy, because refresh passes a local map that is gone by the time the repaint comes.
    map_ = map;
    palette_ = palette;
    // A screen reader reads the map as the same text the list shows.
    setAccessibleDescription(weakKeyLines(map_).join(QLatin1Char('\n')));
    update();
}

QSize WeakKeyBoard::sizeHint() const {
    return {780, 270 + fontMetrics().height() * CaptionLines};
}

QStringList WeakKeyBoard::captionLines() const {
    QStringList lines;
    if (map_.lessons == 0) {
        return lines;
    }
    const std::vector<KeyCap>& caps = abnt2Keys();
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < map_.keys.size(); ++k) {
        // A key without recorded confusions is left out even if its rate is the highest, as there
        // would be nothing to write after the colon.
        if (map_.keys[k].asked > 0 && !map_.keys[k].worst.empty()) {
            order.push_back(k);
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return map_.keys[a].rate > map_.keys[b].rate;
    });
    for (std::size_t i = 0; i < order.size() && i < 3; ++i) {
        const KeyFigures& f = map_.keys[order[i]];
        QStringList named;
        for (const KeyConfusion& c : f.worst) {
            named << confusionText(c);
        }
        lines << QStringLiteral("%1 (%2 %): %3")
                     .arg(weakKeyName(caps[order[i]]))
                     .arg(std::lround(f.rate * 100))
                     .arg(named.join(QStringLiteral("; ")));
    }
    QStringList fingers;
    for (int f = 0; f < int(Finger::None); ++f) {
        const FingerFigures& ff = map_.fingers[std::size_t(f)];
        if (ff.asked > 0) {
            fingers << QStringLiteral("%1 %2 %")
                           .arg(fingerName(Finger(f)))
                           .arg(std::lround(ff.rate() * 100));
        }
    }
    if (!fingers.isEmpty()) {
        lines << QStringLiteral("Dedos: ") + fingers.join(QStringLiteral(", "));
    }
    return lines;
}

bool WeakKeyBoard::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // keyRect works in the widget's own coordinates, hence pos here, while showText below
        // needs the global position.
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        for (int k = 0; k < int(abnt2Keys().size()); ++k) {
            if (keyRect(k).contains(at) && std::size_t(k) < map_.keys.size() &&
                map_.keys[std::size_t(k)].asked > 0) {
                QStringList tip;
                for (const KeyConfusion& c : map_.keys[std::size_t(k)].worst) {
                    tip << confusionText(c);
                }
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                                   tip.isEmpty() ? QStringLiteral("Nenhum erro")
                                                 : tip.join(QLatin1Char('\n')),
                                   this);
                return true;
            }
        }
        // Reached over a gap or an unasked key, where the tip of the previous key must not linger.
        QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

QRect WeakKeyBoard::keyRect(int key) const {
    const KeyCap& cap = abnt2Keys()[std::size_t(key)];
    const double lineHeight = fontMetrics().height();
    // Leaves out the caption strip; the floor of 0 keeps the unit from turning negative in a very
    // low widget.
    const double keysHeight = std::max(0.0, height() - lineHeight * CaptionLines - 6);
    // The smaller of the two fits keeps the unit square, and the spare room is split evenly by x0
    // and y0. At the size hint, 780 wide with 264 left for keys, the unit is min(52, 52.8) = 52,
    // x0 is 0 and y0 is 2.
    const double unit = std::min(width() / KeyboardWidth, keysHeight / double(Rows));
    const double x0 = (width() - unit * KeyboardWidth) / 2;
    const double y0 = (keysHeight - unit * Rows) / 2;
    int rows = 1;
    // The Enter key of this layout reaches down into the next row.
    if (key == Abnt2::enter()) {
        rows = 2;
    }
    // The inset of 2 pixels on each side leaves a gap of 4 between neighbouring keys.
    return QRectF(x0 + cap.left * unit + 2, y0 + cap.row * unit + 2, cap.width * unit - 4,
                  unit * rows - 4)
        .toRect();
}

QColor WeakKeyBoard::keyColour(int key) const {
    // The size test covers a board painted before setMap, when the map has no keys yet.
    if (std::size_t(key) >= map_.keys.size() || map_.keys[std::size_t(key)].asked <= 0) {
        return QColor(0xdd, 0xdd, 0xdd);
    }
    return colourOf(
        paletteColours(palette_)[std::size_t(rateStep(map_.keys[std::size_t(key)].rate))]);
}

void WeakKeyBoard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0x30, 0x30, 0x30));
    const std::vector<KeyCap>& caps = abnt2Keys();
    // The key's sign and its figure take a third of a key's height each, whatever the size.
    const int keyHeight = abnt2Keys().empty() ? 30 : keyRect(0).height();
    QFont big = font();
    // A key 48 pixels high gives 17 here and 14 for the small font. The floor matters on a
    // squeezed board, because setPixelSize needs a value above zero.
    big.setPixelSize(std::max(7, keyHeight * 36 / 100));
    QFont small = font();
    small.setPixelSize(std::max(7, keyHeight * 30 / 100));
    for (int k = 0; k < int(caps.size()); ++k) {
        const QRect r = keyRect(k);
        const QColor fill = keyColour(k);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(fill);
        p.drawRoundedRect(r, 4, 4);
        // Dark text on light keys, white on dark ones.
        p.setPen(fill.lightnessF() > 0.55 ? Qt::black : Qt::white);
        p.setFont(big);
        p.drawText(r.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop,
                   caps[std::size_t(k)].label);
        if (std::size_t(k) < map_.keys.size() && map_.keys[std::size_t(k)].asked > 0) {
            p.setFont(small);
            // The colour follows the unrounded rate, so a key at 4.6 % reads 5% but keeps the
            // colour for 2 to 5 %.
            p.drawText(r.adjusted(2, 2, -3, -2), Qt::AlignRight | Qt::AlignBottom,
                       QString::number(std::lround(map_.keys[std::size_t(k)].rate * 100)) +
                           QLatin1Char('%'));
        }
    }
    // The worst keys' confusions and the fingers, under the keys.
    p.setFont(font());
    p.setPen(Qt::white);
    const int lineHeight = fontMetrics().height();
    // keyRect ends the key area 4 pixels above this, so the caption does not touch the lowest row.
    int y = height() - lineHeight * CaptionLines - 2;
    for (const QString& line : captionLines()) {
        p.drawText(QRect(8, y, width() - 16, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(line, Qt::ElideRight, width() - 16));
        y += lineHeight;
    }
}

WeakKeysWindow::WeakKeysWindow(const QString& dataDir, const QString& student, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Teclas fracas"));
    setObjectName(QStringLiteral("WeakKeysWindow"));
    // Read only here: lessons added while the window is open show up when it is opened again.
    all_ = readKeyStats(dataDir);

    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    column->addLayout(form);

    studentBox = new QComboBox(this);
    studentBox->setObjectName(QStringLiteral("studentBox"));
    // The empty string as item data is what makes lessonsOf take everyone.
    studentBox->addItem(QStringLiteral("Toda a turma"), QString());
    QStringList names;
    QSet<QString> seen;
    for (const LessonKeyStats& s : all_) {
        if (!seen.contains(s.student)) {
            seen.insert(s.student);
            names << s.student;
        }
    }
    // A student without statistics still gets an entry, so the window opens on him with an empty
    // map instead of falling back to the class.
    if (!student.isEmpty() && !seen.contains(student)) {
        names << student;
    }
    names.sort();
    for (const QString& n : names) {
        studentBox->addItem(n, n);
    }
    // findData returns -1 when nothing matches, and max then selects the first entry, the whole
    // class.
    studentBox->setCurrentIndex(std::max(0, studentBox->findData(student)));
    studentBox->setAccessibleName(QStringLiteral("Aluno"));
    form->addRow(QStringLiteral("Aluno:"), studentBox);

    lastBox = new QSpinBox(this);
    lastBox->setObjectName(QStringLiteral("lastBox"));
    lastBox->setRange(0, 32767);
    // Shown in place of the minimum, 0, which lessonsOf takes as no limit.
    lastBox->setSpecialValueText(QStringLiteral("todas"));
    lastBox->setValue(0);
    lastBox->setAccessibleName(QStringLiteral("Últimas lições"));
    form->addRow(QStringLiteral("Últimas lições:"), lastBox);

    paletteBox = new QComboBox(this);
    paletteBox->setObjectName(QStringLiteral("paletteBox"));
    for (MapPalette m : {MapPalette::Usual, MapPalette::RedGreen, MapPalette::BlueYellow}) {
        paletteBox->addItem(paletteName(m), int(m));
    }
    paletteBox->setAccessibleName(QStringLiteral("Cores"));
    form->addRow(QStringLiteral("Cores:"), paletteBox);

    board = new WeakKeyBoard(this);
    column->addWidget(board, 1);
    legend = new QLabel(this);
    legend->setObjectName(QStringLiteral("legend"));
    legend->setWordWrap(true);
    column->addWidget(legend);
    details = new TextView(this);
    details->setObjectName(QStringLiteral("details"));
    details->setAccessibleName(QStringLiteral("Teclas, confusões e dedos"));
    column->addWidget(details, 1);

    // Connected only now because filling a combo box already changes its index, and refresh would
    // then use the board, legend and details before they exist. The first map therefore needs the
    // explicit call below.
    connect(studentBox, &QComboBox::currentIndexChanged, this, &WeakKeysWindow::refresh);
    connect(lastBox, &QSpinBox::valueChanged, this, &WeakKeysWindow::refresh);
    connect(paletteBox, &QComboBox::currentIndexChanged, this, &WeakKeysWindow::refresh);
    refresh();
    resize(820, 640);
}

void WeakKeysWindow::refresh() {
    const QString student = studentBox->currentData().toString();
    // The map holds no pointers to the lessons, so those from lessonsOf are needed only during
    // this call.
    const WeakKeyMap map = weakKeyMap(lessonsOf(all_, student, lastBox->value()));
    const auto palette = MapPalette(paletteBox->currentData().toInt());
    board->setMap(map, palette);
    QStringList steps;
    // These texts repeat the limits in RateSteps by hand, so the two must change together. Their
    // number must not exceed the five colours indexed below.
    const QStringList names = {QStringLiteral("menos de 2 %"), QStringLiteral("2 a 5 %"),
                               QStringLiteral("5 a 10 %"), QStringLiteral("10 a 20 %"),
                               QStringLiteral("20 % ou mais")};
    for (int i = 0; i < names.size(); ++i) {
        steps << QStringLiteral("<span style=\"background:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span> %2")
                     .arg(colourOf(paletteColours(palette)[std::size_t(i)]).name(), names[i]);
    }
    legend->setText(steps.join(QStringLiteral(" &nbsp; ")) +
                    QStringLiteral("<br>Erro ponderado pelas vezes pedidas: poucas vezes "
                                   "contam pouco."));
    // The colour swatches say nothing to a screen reader, so it gets the step names without the
    // markup.
    legend->setAccessibleName(QStringLiteral("Legenda das cores: ") +
                              names.join(QStringLiteral(", ")));
    details->setLines(weakKeyLines(map));
}

} // namespace dacilo
