#pragma once
// Small helpers shared by the framework's control classes.

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace qiro::detail {

// Sets a palette role of the widget; an invalid colour puts back the style's own.
inline void setRoleColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color.isValid() ? color : QApplication::palette(widget).color(role));
    widget->setPalette(palette);
}

// The look of a control that shows its value but cannot change it.
inline QColor buttonFace(const QWidget *widget)
{
    return QApplication::palette(widget).color(QPalette::Button);
}

inline bool ctrlHeld()
{
    return QApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

// The control's own enabled flag, not the one inherited from its parents.
inline bool ownEnabled(const QWidget *widget)
{
    return !widget->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace qiro::detail
