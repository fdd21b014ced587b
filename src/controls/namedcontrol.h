#pragma once
// A control of a window made under its name: the name the window's code, its saved
// settings and the tests find it by.

#include <QLatin1String>
#include <QWidget>

template <class Control> Control *NamedControl(QWidget *parent, const char *name)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}
