#include "controls/zcontrolbehavior.h"

#include "base/componentname.h"
#include "controls/zcontrols.h"
#include "controls/zctrlsupport_p.h"
#include "controls/zstdctrls.h"
#include "controls/zutils.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

TZControlBehavior::TZControlBehavior(QWidget *self, Kind kind) : m_self(self), m_kind(kind) {}

TZControlBehavior::~TZControlBehavior() = default;

void TZControlBehavior::SetName(const QString &name)
{
    m_self->setObjectName(MakeComponentName(m_self, name));
}

void TZControlBehavior::SetExtendedKeys(bool value)
{
    m_extendedKeys = value;
    m_parentExtKeys = false;
}

void TZControlBehavior::SetParentExtKeys(bool value)
{
    m_parentExtKeys = false;
    if (!value)
        return;
    QWidget *form = m_self->window();
    if (!form || form == m_self || form->metaObject()->indexOfProperty("ExtendedKeys") < 0)
        return;
    m_extendedKeys = form->property("ExtendedKeys").toBool();
    m_parentExtKeys = true;
}

bool TZControlBehavior::ExtendedEnter(QKeyEvent *event)
{
    if (!m_extendedKeys || !qiro::detail::isEnterKey(event) || event->modifiers() != Qt::NoModifier)
        return false;
    FocusNextTabControl(m_self);
    event->accept();
    return true;
}

void TZControlBehavior::SetExtEnabled(bool value)
{
    if (m_extEnabled == value)
        return;
    m_extEnabled = value;
    if (!value)
        ExtEnabledLeft();
    SetEnabled(m_enabled);
}

void TZControlBehavior::SetEnabled(bool value)
{
    m_enabled = value;
    ApplyEnabled(value);
}

void TZControlBehavior::ApplyEnabled(bool value)
{
    if (m_kind == Kind::Container) {
        if (!m_extEnabled) {
            m_self->setEnabled(value);
            return;
        }
        // The container stays enabled so that its ExtEnabled controls can be reached.
        m_self->setEnabled(true);
        for (QObject *control : ContainedControls())
            ApplyExtEnabled(control, value && !m_softDisabled);
        m_self->update();
        return;
    }
    m_settingEnabled = true;
    m_self->setEnabled(m_extEnabled ? true : value);
    m_settingEnabled = false;
    UpdateEnabledLook();
}

void TZControlBehavior::SetSoftDisabled(bool value)
{
    m_softDisabled = value;
    ApplySoftDisabled(value);
}

void TZControlBehavior::ApplySoftDisabled(bool value)
{
    if (m_kind != Kind::Container)
        return;
    const bool enabled = m_enabled && !value;
    for (QObject *control : ContainedControls())
        ApplySoftEnabled(control, enabled);
}

QList<QObject *> TZControlBehavior::ContainedControls() const
{
    QList<QObject *> controls;
    for (QObject *child : m_self->children()) {
        if (child->isWidgetType())
            controls.append(child);
    }
    return controls;
}

void TZControlBehavior::SetFocusMarks(TZHighlite *highlite, TZCustomRequiredField *required)
{
    m_highlite = highlite;
    m_required = required;
}

void TZControlBehavior::FocusEntered()
{
    if (m_highlite)
        m_highlite->Highlight();
}

void TZControlBehavior::FocusLeaving()
{
    if (m_highlite)
        m_highlite->Unhighlight();
    if (m_required)
        m_required->BeepIfEmpty();
}

void TZControlBehavior::EnabledChangeEvent(QEvent *event)
{
    if (event->type() != QEvent::EnabledChange || m_kind == Kind::Container || m_settingEnabled || m_extEnabled)
        return;
    m_enabled = qiro::detail::ownEnabled(m_self);
    UpdateEnabledLook();
}

namespace qiro::detail {

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void applyCharCase(QLineEdit *edit, int charCase)
{
    if (charCase == 0)
        return;
    const QString current = edit->text();
    const QString converted = charCase == 1 ? edit->locale().toUpper(current) : edit->locale().toLower(current);
    if (converted == current)
        return;
    const int caret = edit->cursorPosition();
    edit->setText(converted);
    edit->setCursorPosition(qMin(caret, int(converted.size())));
}

TZCtrlCaption *newCaptionLink(QWidget *control)
{
    auto *caption = new TZCtrlCaption(control);
    caption->SetBusy(true);
    return caption;
}

void captionLinkReady(TZCtrlCaption *link, const QString &text)
{
    link->SetBusy(false);
    link->SetDefCaption(text);
}

bool editCaptionInstead(TZCtrlCaption *link, QObject *control)
{
    if (!link || !link->CanEdit())
        return false;
    link->Edit(control);
    return true;
}

} // namespace qiro::detail
