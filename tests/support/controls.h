// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <gtest/gtest.h>

namespace testing_support {

// The control of class T that a window holds under that object name (its member name).
// When there is none, or more than one, the running test fails with the name and the
// window's class, and the answer is nullptr.
//     control<QPushButton>(&w, "BitBtn1")->click();
template <class T> T* control(const QObject* window, const QString& name) {
    const QList<T*> found = window->findChildren<T*>(name);
    if (found.size() != 1) {
        ADD_FAILURE() << window->metaObject()->className() << " has " << found.size() << " "
                      << T::staticMetaObject.className() << " named " << name.toStdString();
        return nullptr;
    }
    return found.front();
}
template <class T> T* control(const QObject* window, const char* name) {
    return control<T>(window, QString::fromLatin1(name));
}

} // namespace testing_support
