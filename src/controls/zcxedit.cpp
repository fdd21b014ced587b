/*
 * Gives the pack editors their colours and keeps their marks current. The painting ends in
 * applyCxStyle, which turns enabled, focus and hover state into flags, asks the marker for a look
 * and writes the Base and Text palette roles. Markers reach it through ApplyActiveStyle, which
 * TZcxContainerRequiredField::PaintMark calls by name. Content changes go the other way, from the
 * editor to the marker's UpdateMark. Soft-disabling repaints after the read-only state has been
 * set.
 */
#include "controls/zcxedit.h"

#include "controls/zctrlsupport_p.h"

#include <QApplication>

namespace qiro::detail {

// A null marker is accepted and means no marking. An empty required editor that is focused and
// soft-disabled gets state 1 + 2 = 3, and the marker then picks its disabled look.
void applyCxStyle(QWidget *editor, TZcxContainerRequiredField *marker, bool softDisabled)
{
    unsigned state = csNormal;
    if (!editor->isEnabled() || softDisabled)
        state |= csDisabled;
    if (editor->hasFocus())
        state |= csActive;
    if (editor->underMouse())
        state |= csHotTrack;
    const QPalette standard = QApplication::palette(editor);
    QColor background = standard.color(QPalette::Base);
    QColor text = standard.color(QPalette::Text);
    const std::optional<TZcxEditStyle> mark =
        marker && marker->Empty() ? marker->GetMarkStyle(state) : std::optional<TZcxEditStyle>();
    // The mark is tested before softDisabled, so an empty marked editor keeps its marking colour
    // instead of the button face.
    if (mark) {
        background = mark->Color;
        if (mark->TextColor.isValid())
            text = mark->TextColor;
    } else if (softDisabled) {
        background = buttonFace(editor);
    }
    setRoleColor(editor, QPalette::Base, background);
    setRoleColor(editor, QPalette::Text, text);
}

} // namespace qiro::detail

using qiro::detail::applyCxStyle;

TZcxTextEdit::TZcxTextEdit(QWidget *parent) : TZcxTextEditorBase(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { m_cxRequired->UpdateMark(); });
}

void TZcxTextEdit::ApplyActiveStyle()
{
    applyCxStyle(this, m_cxRequired, SoftDisabled());
}

TZcxMemo::TZcxMemo(QWidget *parent) : TZcxTextEditorBase(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { m_cxRequired->UpdateMark(); });
}

void TZcxMemo::ApplyActiveStyle()
{
    applyCxStyle(this, m_cxRequired, SoftDisabled());
}

TZcxDateEdit::TZcxDateEdit(QWidget *parent) : TZDateEdit(parent), m_cxRequired(new TZcxDateEditRequiredField(this))
{
    SetGlyphKind(gkDropDown);
}

void TZcxDateEdit::ApplyActiveStyle()
{
    applyCxStyle(this, m_cxRequired, SoftDisabled());
}

void TZcxDateEdit::Change()
{
    // The base works first, so the mark is judged on the editor's updated content.
    TZDateEdit::Change();
    m_cxRequired->UpdateMark();
}

void TZcxDateEdit::ButtonClick()
{
    if (!SoftDisabled())
        TZDateEdit::ButtonClick();
}

void TZcxDateEdit::focusOutEvent(QFocusEvent *event)
{
    TZDateEdit::focusOutEvent(event);
    m_cxRequired->UpdateMark();
    m_cxRequired->BeepIfEmpty();
}

void TZcxDateEdit::ApplySoftDisabled(bool value)
{
    TZDateEdit::ApplySoftDisabled(value);
    // Runs after the base, so the marking look is what stays in the palette.
    ApplyActiveStyle();
}

TZcxCurrencyEdit::TZcxCurrencyEdit(QWidget *parent)
    : TZCurrencyEdit(parent), m_cxRequired(new TZcxCurrencyEditRequiredField(this))
{
    SetZeroEmpty(false);
}

void TZcxCurrencyEdit::ClearValue()
{
    QLineEdit::setText(QString());
}

void TZcxCurrencyEdit::ApplyActiveStyle()
{
    applyCxStyle(this, m_cxRequired, SoftDisabled());
}

void TZcxCurrencyEdit::Change()
{
    TZCurrencyEdit::Change();
    m_cxRequired->UpdateMark();
}

void TZcxCurrencyEdit::focusOutEvent(QFocusEvent *event)
{
    TZCurrencyEdit::focusOutEvent(event);
    m_cxRequired->UpdateMark();
    m_cxRequired->BeepIfEmpty();
}

void TZcxCurrencyEdit::ApplySoftDisabled(bool value)
{
    TZCurrencyEdit::ApplySoftDisabled(value);
    ApplyActiveStyle();
}

TZcxTimeEdit::TZcxTimeEdit(QWidget *parent) : QTimeEdit(parent), TZControlBehavior(this)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
}

void TZcxTimeEdit::ApplySoftDisabled(bool value)
{
    setFocusPolicy(value ? Qt::ClickFocus : Qt::StrongFocus);
    if (value) {
        // Saved before read-only is forced; the other way round would store the forced value and
        // leave the editor read-only for good.
        m_readOnlyBefore = isReadOnly();
        setReadOnly(true);
    } else {
        setReadOnly(m_readOnlyBefore);
    }
    applyCxStyle(this, nullptr, value);
}

TZcxRadioGroup::TZcxRadioGroup(QWidget *parent)
    : TZRadioGroup(parent), m_cxRequired(new TZcxRadioGroupRequiredField(this))
{
    connect(this, &TZRadioGroup::OnChange, this, [this] { m_cxRequired->UpdateMark(); });
}

void TZcxRadioGroup::ApplyActiveStyle()
{
    // The group passes no soft-disabled state; it looks disabled only through isEnabled().
    applyCxStyle(this, m_cxRequired, false);
}

TZcxPageControl::TZcxPageControl(QWidget *parent) : TZPageControl(parent)
{
    SetOwnerDraw(true);
}

TZcxTabSheet *TZcxPageControl::AddCxPage(const QString &caption)
{
    auto *sheet = new TZcxTabSheet(caption);
    addTab(sheet, caption);
    return sheet;
}
