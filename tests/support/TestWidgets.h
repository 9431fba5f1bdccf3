#pragma once

#include <QWidget>
#include <QtGlobal>

// The named control of a window; a missing one ends the test run, as the window is then wrong.
template <class T> T* Child(QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}
