// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/look.h"

#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace dacilo {

// Gives widgets their fonts, colours, captions, hints and buttons, and reads pictures. The
// functions keep no state: each works on the widget handed to it or returns a new object. Captions
// are set together with the accessible name, so a caption changed through setText alone would
// leave a screen reader with the old one.
QFont lookFont(const QString& family, int pixels, FontStyles styles) {
    QFont f(family);
    f.setPixelSize(pixels);
    if (styles & FontStyle::Bold) {
        f.setBold(true);
    }
    if (styles & FontStyle::Italic) {
        f.setItalic(true);
    }
    if (styles & FontStyle::Underline) {
        f.setUnderline(true);
    }
    return f;
}

void setTextColour(QWidget* w, const QColor& colour,
                   std::initializer_list<QPalette::ColorRole> roles) {
    // Starting from the widget's own palette keeps the colours of the roles not listed.
    QPalette pal = w->palette();
    for (QPalette::ColorRole role : roles) {
        pal.setColor(role, colour);
    }
    w->setPalette(pal);
}

void setBackground(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    // Without this a plain child widget lets its parent show through instead of painting the
    // Window colour.
    w->setAutoFillBackground(true);
}

void setWindowCaption(QWidget* window, const QString& caption) {
    window->setWindowTitle(caption);
    window->setAccessibleName(caption);
}

void setCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text);
}

QLabel* captionLabel(const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setAccessibleName(caption);
    return label;
}

QLabel* captionLabel(const QString& caption, const QFont& font, QWidget* parent) {
    QLabel* label = captionLabel(caption, parent);
    label->setFont(font);
    return label;
}

void setHint(QWidget* w, const QString& hint) {
    // Split at the first bar: "Sair|Fecha|tudo" gives the tooltip "Sair" and the status tip
    // "Fecha|tudo".
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    w->setToolTip(bar < 0 ? hint : hint.left(bar));
    w->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
    w->setProperty("hint", hint);
}

QString withoutMnemonic(const QString& caption) {
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A mark is skipped and the character after it copied unread, so in "A&&B" the second '&'
        // survives, giving "A&B". A lone '&' at the very end has nothing to mark and is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
        }
        plain.append(caption[i]);
    }
    return plain;
}

QPushButton* pictureButton(QStyle::StandardPixmap picture, const QString& caption,
                           QWidget* parent) {
    auto* b = new QPushButton(parent->style()->standardIcon(picture), caption, parent);
    b->setAccessibleName(withoutMnemonic(caption));
    b->setAutoDefault(false);
    return b;
}

void paintRisingGradient(QWidget* w, const QColor& bottom, const QColor& top) {
    QPainter p(w);
    // The gradient's start, 0.0, lies at y = height, so `bottom` comes first.
    QLinearGradient gradient(0, w->height(), 0, 0);
    gradient.setColorAt(0.0, bottom);
    gradient.setColorAt(1.0, top);
    p.fillRect(w->rect(), gradient);
}

void setButtonStrip(QWidget* panel, std::initializer_list<QPushButton*> buttons) {
    auto* strip = new QHBoxLayout(panel);
    strip->setContentsMargins(4, 2, 4, 2);
    for (QPushButton* b : buttons) {
        strip->addWidget(b);
    }
    // The stretch takes the spare width, which keeps the buttons at the left.
    strip->addStretch(1);
}

QImage readPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace dacilo
