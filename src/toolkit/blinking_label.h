#pragma once

#include <QFont>
#include <QLabel>
#include <QStaticText>

namespace dacilo {

// A label whose caption blinks. The widget itself stays shown: a blink only lights or
// puts out its text and repaints the label's own cell. Showing and hiding a widget
// would also ask the window system where the mouse pointer is (a round trip to the
// X server while the pointer is over the window), send show and hide events and ask
// the parent to lay its children out again, four times a second.
class BlinkingLabel final : public QLabel {
    Q_OBJECT
public:
    explicit BlinkingLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    // Whether the caption is shown at the moment; a new label is lit.
    bool isLit() const { return lit_; }
    void setLit(bool lit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Whether the label shows a one-line plain caption from its top left corner, as
    // a label sized to its caption does: then the caption's glyphs, laid out once, are
    // drawn where the label would draw them, without laying the text out at every blink.
    bool isPlainLine() const;

    bool lit_ = true;
    QStaticText caption_;
    QFont captionFont_;
};

} // namespace dacilo
