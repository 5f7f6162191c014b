// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/stable_cell.h"

#include <QEvent>

namespace dacilo {

StableCell::StableCell(QWidget* content, QWidget* parent) : QWidget(parent), content_(content) {
    content_->setParent(this);
    setSizePolicy(content_->sizePolicy());
}

QSize StableCell::sizeHint() const {
    givenHint_ = content_->sizeHint();
    return givenHint_;
}

QSize StableCell::minimumSizeHint() const {
    givenMinimum_ = content_->minimumSizeHint();
    return givenMinimum_;
}

bool StableCell::event(QEvent* event) {
    switch (event->type()) {
    // The content asks for a new layout (its hints may have changed) with a layout
    // request to this cell, its parent; hidden, it asks nothing, so the hints are
    // looked at again when the cell is shown.
    case QEvent::LayoutRequest:
    case QEvent::Show:
        checkHints();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void StableCell::resizeEvent(QResizeEvent*) {
    content_->setGeometry(rect());
}

void StableCell::checkHints() {
    const bool policyChanged = content_->sizePolicy() != sizePolicy();
    if (policyChanged) {
        // Setting the policy lays the parent out again by itself.
        setSizePolicy(content_->sizePolicy());
    } else if (content_->sizeHint() != givenHint_ || content_->minimumSizeHint() != givenMinimum_) {
        updateGeometry();
    }
}

} // namespace dacilo
