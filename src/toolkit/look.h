// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QStyle>
#include <initializer_list>

class QImage;
class QLabel;
class QPushButton;
class QWidget;

namespace dacilo {

// The looks the windows share: fonts, text colours, captions, hints, picture buttons and
// the window borders.

enum class FontStyle { Bold = 1, Italic = 2, Underline = 4 };
using FontStyles = QFlags<FontStyle>;
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)

// A font by family and pixel size; only the styles named are set, the others are left
// to the widget's parent.
QFont lookFont(const QString& family, int pixels, FontStyles styles = {});

// The text colour in the palette roles given (a label paints with WindowText, an edit
// with Text, a button with ButtonText), in every colour group.
void setTextColour(QWidget* w, const QColor& colour,
                   std::initializer_list<QPalette::ColorRole> roles = {QPalette::WindowText});
// A background of its own, painted by the widget.
void setBackground(QWidget* w, const QColor& colour);

// A window's title, which is also what a screen reader reads.
void setWindowCaption(QWidget* window, const QString& caption);
// A label's text, which is also what a screen reader reads.
void setCaption(QLabel* label, const QString& text);
// A label with its caption as accessible name, in the parent's font or the one given.
QLabel* captionLabel(const QString& caption, QWidget* parent);
QLabel* captionLabel(const QString& caption, const QFont& font, QWidget* parent);

// A hint "short|long": the text before the bar is the tooltip, the rest the status tip;
// a hint without a bar is both.
void setHint(QWidget* w, const QString& hint);

// A caption as a screen reader reads it: without the '&' that marks the mnemonic ("&Sair"
// is read "Sair"; "&&" stands for one '&').
QString withoutMnemonic(const QString& caption);

// A push button with one of the style's pictures, its caption (without the mnemonic's
// mark) as accessible name, that does not take Enter for itself.
QPushButton* pictureButton(QStyle::StandardPixmap picture, const QString& caption, QWidget* parent);

// A PNG picture, read as one: left to recognise the format, Qt's image reader asks every
// image-format plugin first, which loads them all and their libraries. A null image when
// the file cannot be read.
QImage readPng(const QString& path);

// Paints the whole widget from `bottom` at its lower edge to `top` at its upper one;
// for a paintEvent.
void paintRisingGradient(QWidget* w, const QColor& bottom, const QColor& top);

// Lays the buttons out on a strip panel, side by side from its left edge.
void setButtonStrip(QWidget* panel, std::initializer_list<QPushButton*> buttons);

// The borders of the dialogs.
// A fixed border with the system menu and the close box only.
inline constexpr Qt::WindowFlags FixedDialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                                    Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                    Qt::WindowCloseButtonHint;
// A title, the system menu and the close box; no minimize, maximize or help button.
inline constexpr Qt::WindowFlags CloseBoxDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint;
// A title and nothing else: the dialog is left by its own buttons.
inline constexpr Qt::WindowFlags TitleOnlyDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
// A sizeable window with the system menu, minimize, maximize and close boxes.
inline constexpr Qt::WindowFlags ResizableDialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
    Qt::WindowCloseButtonHint;

} // namespace dacilo
