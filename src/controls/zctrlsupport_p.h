#pragma once
// Small helpers shared by the framework's control classes.

#include <QApplication>
#include <QThread>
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

// The text editors (edit, memo, mask edit) share their enabled looks: soft-disabled
// they are read-only with the button-face colour; back to normal they take the
// required-field colour again.
template <class Editor, class Required>
void setEditorSoftDisabled(Editor *editor, Required *required, bool value)
{
    editor->setReadOnly(value);
    editor->setFocusPolicy(value ? Qt::ClickFocus : Qt::StrongFocus);
    if (value) {
        setRoleColor(editor, QPalette::Base, buttonFace(editor));
    } else {
        setRoleColor(editor, QPalette::Base, required->NonEmptyColor());
        required->UpdateMark();
    }
}

// Leaving extended enabling: the editor is writable again with its marking colour.
template <class Editor, class Required>
void leaveEditorExtEnabled(Editor *editor, Required *required)
{
    editor->setReadOnly(false);
    setRoleColor(editor, QPalette::Base, required->NonEmptyColor());
    required->UpdateMark();
}

// Lists and combo boxes: soft-disabled they are disabled with the button-face colour;
// back to normal they take the required-field colour again.
template <class Required>
void setListSoftDisabled(QWidget *control, Required *required, bool value)
{
    control->setEnabled(!value);
    if (value) {
        setRoleColor(control, QPalette::Base, buttonFace(control));
    } else {
        setRoleColor(control, QPalette::Base, required->NonEmptyColor());
        required->UpdateMark();
    }
}

// The text with the first occurrence of the part taken out.
inline QString removeFirst(const QString &text, const QString &part)
{
    if (part.isEmpty())
        return text;
    const qsizetype at = text.indexOf(part);
    if (at < 0)
        return text;
    QString result = text;
    result.remove(at, part.size());
    return result;
}

// True on the thread of the application object, and before there is one.
inline bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

} // namespace qiro::detail
