/*
 * Decides when a pack editor counts as empty and which look marks it. A marker holds one set of
 * looks for required and one for recommended fields; GetMarkStyle picks the set and Choice picks
 * the look for the state. The marker paints nothing itself: PaintMark calls the editor's
 * ApplyActiveStyle, which asks back through Empty and GetMarkStyle. The IsEmpty overrides differ
 * by kind of editor.
 */
#include "controls/zcxrequiredfield.h"

#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/znumedit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

TZcxContainerStyleAdapter::TZcxContainerStyleAdapter(const QColor &defaultColor)
{
    for (TZcxEditStyle *style : {&Style, &StyleDisabled, &StyleFocused, &StyleHot})
        style->Color = defaultColor;
}

// The flags may be combined and the order of tests ranks them: 7 (active, disabled, hot) gives
// StyleDisabled, 5 gives StyleFocused. Hot tracking is switched by Style.HotTrack; the flag in
// StyleHot is not read.
const TZcxEditStyle &TZcxContainerStyleAdapter::Choice(unsigned state) const
{
    if (state & csDisabled)
        return StyleDisabled;
    if (state & csActive)
        return StyleFocused;
    if (Style.HotTrack && (state & csHotTrack))
        return StyleHot;
    return Style;
}

void TZcxContainerStyleAdapter::Assign(const TZcxContainerStyleAdapter &source)
{
    Style = source.Style;
    StyleDisabled = source.StyleDisabled;
    StyleFocused = source.StyleFocused;
    StyleHot = source.StyleHot;
}

TZcxContainerRequiredField::TZcxContainerRequiredField(QWidget *editor)
    : TZCustomRequiredField(editor), RequiredStyle(qiro::ColorFromBGR(0xB0B0FF)),
      RecommendedStyle(qiro::ColorFromBGR(0x8CDCFB))
{
}

std::optional<TZcxEditStyle> TZcxContainerRequiredField::GetMarkStyle(unsigned state) const
{
    // A field that is both required and recommended is marked as required.
    if (Required())
        return RequiredStyle.Choice(state);
    if (Recommended())
        return RecommendedStyle.Choice(state);
    return std::nullopt;
}

void TZcxContainerRequiredField::StyleChanged()
{
    PaintMark(Empty());
}

void TZcxContainerRequiredField::PaintMark(bool)
{
    // Called by name because the control is known here only as a widget; it must declare
    // ApplyActiveStyle as invokable. The direct connection finishes the repaint before this
    // returns.
    if (Control())
        QMetaObject::invokeMethod(Control(), "ApplyActiveStyle", Qt::DirectConnection);
}

void TZcxContainerRequiredField::Assign(const TZCustomRequiredField &source)
{
    TZCustomRequiredField::Assign(source);
    // Another kind of marker has no looks to copy, so the present ones stay.
    if (const auto *other = qobject_cast<const TZcxContainerRequiredField *>(&source)) {
        RequiredStyle.Assign(other->RequiredStyle);
        RecommendedStyle.Assign(other->RecommendedStyle);
        StyleChanged();
    }
}

bool TZcxCustomEditRequiredField::IsEmpty() const
{
    if (const auto *date = qobject_cast<const TZCustomDateEdit *>(Control()))
        return !date->HasDateText();
    if (const auto *edit = qobject_cast<const QLineEdit *>(Control()))
        return edit->text().isEmpty();
    // An unknown kind of control counts as filled, so it is not marked.
    return false;
}

bool TZcxTextEditRequiredField::IsEmpty() const
{
    const auto *edit = qobject_cast<const QLineEdit *>(Control());
    return edit && edit->text().isEmpty();
}

bool TZcxMemoRequiredField::IsEmpty() const
{
    const auto *memo = qobject_cast<const QPlainTextEdit *>(Control());
    return memo && memo->toPlainText().isEmpty();
}

bool TZcxRadioGroupRequiredField::IsEmpty() const
{
    const auto *group = qobject_cast<const TZRadioGroup *>(Control());
    return group && group->ItemIndex() < 0;
}

void TZcxCurrencyEditRequiredField::SetAllowZero(bool value)
{
    m_allowZero = value;
    UpdateMark();
}

bool TZcxCurrencyEditRequiredField::IsEmpty() const
{
    const auto *edit = qobject_cast<const TZCustomNumEdit *>(Control());
    if (!edit)
        return false;
    if (m_allowZero)
        return edit->text().isEmpty();
    bool ok = false;
    const double value = NumberTextToFloat(NormalizeNumberText(edit->text()), &ok);
    // Text that does not parse as a number counts as filled.
    return ok && value == 0;
}
