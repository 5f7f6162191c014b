// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <initializer_list>
#include <utility>

// A window keeps its controls and handlers to itself. Tests and tools find a control by
// its object name, which is its member name; the window tests that drive a handler or read
// a state directly do so through a WindowAccess<TFormN> of their own, which the window
// names its friend:
//     template <class> friend struct testing_support::WindowAccess;
namespace testing_support {
template <class Window> struct WindowAccess;
} // namespace testing_support

namespace dacilo {

// Gives every control the object name of its member: nameControls({{Panel1, "Panel1"}}).
inline void nameControls(std::initializer_list<std::pair<QObject*, const char*>> controls) {
    for (const auto& [control, name] : controls) {
        control->setObjectName(QString::fromLatin1(name));
    }
}

} // namespace dacilo
