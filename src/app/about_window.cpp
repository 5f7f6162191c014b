// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/about_window.h"

#include "app/app_icon.h"
#include "toolkit/command_guard.h"
#include "toolkit/look.h"
#include "toolkit/title_label.h"
#include "toolkit/window_access.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace dacilo {
namespace {

// A yellow rounded rectangle with a dash-dot outline, behind the title.
class RoundedShape final : public QWidget {
public:
    explicit RoundedShape(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette().color(QPalette::Button));
        pen.setStyle(Qt::DashDotLine);
        p.setPen(pen);
        p.setBrush(Qt::yellow);
        // Drawn one pixel in from each edge, so that the smoothed outline is not cut off: a 260 by
        // 90 widget gets a 258 by 88 shape.
        p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 12, 12);
    }
};

} // namespace

// Builds from the outside in: the panel fills the dialog, the icon, shape and button stand in the
// panel's column, and the title sits in the shape's own layout. Qt's parent links delete the
// widgets with the dialog.
TForm14::TForm14(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sobre Dacilo 2.0"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFont(lookFont(QStringLiteral("System"), 13));

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);

    Image1 = new QLabel(Panel1);
    Image1->setPixmap(appIcon().pixmap(32, 32));
    Image1->setFixedSize(32, 32);
    Image1->setAccessibleName(QStringLiteral("Ícone do Dacilo"));

    Shape1 = new RoundedShape(Panel1);
    Shape1->setMinimumSize(260, 90);
    LabelEffect1 = makeTitleLabel(QStringLiteral("Dacilo 2.0"), 32, Shape1);
    auto* inShape = new QVBoxLayout(Shape1);
    inShape->addWidget(LabelEffect1, 0, Qt::AlignCenter);

    Button1 = new QPushButton(QStringLiteral("Ok"), Panel1);
    Button1->setAccessibleName(QStringLiteral("Ok"));
    // Enter presses Ok from the start.
    Button1->setDefault(true);
    connectCommand(Button1, &QPushButton::clicked, this, &TForm14::Button1Click);

    auto* column = new QVBoxLayout(Panel1);
    column->addWidget(Image1, 0, Qt::AlignLeft);
    column->addWidget(Shape1, 1, Qt::AlignCenter);
    column->addWidget(Button1, 0, Qt::AlignCenter);
    // The pointers are copied into this list, so the members must be set before it.
    nameControls({{Panel1, "Panel1"},
                  {Image1, "Image1"},
                  {LabelEffect1, "LabelEffect1"},
                  {Shape1, "Shape1"},
                  {Button1, "Button1"}});
    // Measured last, since the hint comes from the filled layouts. Each dimension is raised
    // separately: a hint of 300 by 250 gives 320 by 250.
    setFixedSize(sizeHint().expandedTo(QSize(320, 220)));
}

// Ends the dialog with the result Accepted.
void TForm14::Button1Click() {
    accept();
}

} // namespace dacilo
