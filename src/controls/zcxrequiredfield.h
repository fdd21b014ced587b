#pragma once
// Required-field marking of the pack editors (the TZcx controls): a marked, empty
// editor takes a whole alternative look (normal, focused, hot-tracked and disabled)
// from its marker instead of one colour. By default every look of the required style
// is light red (0xB0B0FF) and of the recommended style light yellow (0x8CDCFB).

#include <QColor>
#include <optional>

#include "controls/requiredfield.h"

// One look of an editor.
struct TZcxEditStyle
{
    QColor Color;     // background
    QColor TextColor; // invalid: the palette's
    bool HotTrack = false;
};

// The state an editor paints in.
enum TZcxContainerState : unsigned
{
    csNormal = 0,
    csActive = 1,
    csDisabled = 2,
    csHotTrack = 4
};

class TZcxContainerStyleAdapter
{
public:
    explicit TZcxContainerStyleAdapter(const QColor &defaultColor);
    TZcxEditStyle Style, StyleDisabled, StyleFocused, StyleHot;
    // Disabled, else focused, else hot (when the normal style tracks), else normal.
    const TZcxEditStyle &Choice(unsigned state) const;
    void Assign(const TZcxContainerStyleAdapter &source);
};

class TZcxContainerRequiredField : public TZCustomRequiredField
{
    Q_OBJECT
public:
    explicit TZcxContainerRequiredField(QWidget *editor);

    TZcxContainerStyleAdapter RequiredStyle;
    TZcxContainerStyleAdapter RecommendedStyle;
    // The marking look for the state, or nothing when the field is neither required
    // nor recommended.
    std::optional<TZcxEditStyle> GetMarkStyle(unsigned state) const;
    // A style of either adapter was changed: the editor paints again.
    virtual void StyleChanged();
    void Assign(const TZCustomRequiredField &source) override;

protected:
    void PaintMark(bool empty) override;
};

// The generic test (also the date editor's): the editor holds no value.
class TZcxCustomEditRequiredField : public TZcxContainerRequiredField
{
    Q_OBJECT
public:
    using TZcxContainerRequiredField::TZcxContainerRequiredField;
    bool IsEmpty() const override;
};
using TZcxDateEditRequiredField = TZcxCustomEditRequiredField;

class TZcxTextEditRequiredField : public TZcxContainerRequiredField
{
    Q_OBJECT
public:
    using TZcxContainerRequiredField::TZcxContainerRequiredField;
    bool IsEmpty() const override;
};

// Empty only when it holds no text at all: line breaks are text.
class TZcxMemoRequiredField : public TZcxContainerRequiredField
{
    Q_OBJECT
public:
    using TZcxContainerRequiredField::TZcxContainerRequiredField;
    bool IsEmpty() const override;
};

class TZcxRadioGroupRequiredField : public TZcxContainerRequiredField
{
    Q_OBJECT
public:
    using TZcxContainerRequiredField::TZcxContainerRequiredField;
    bool IsEmpty() const override;
};

// AllowZero off: a 0 (or no value) is empty; on: only no value is.
class TZcxCurrencyEditRequiredField : public TZcxContainerRequiredField
{
    Q_OBJECT
public:
    using TZcxContainerRequiredField::TZcxContainerRequiredField;
    bool AllowZero() const { return m_allowZero; }
    void SetAllowZero(bool value);
    bool IsEmpty() const override;

private:
    bool m_allowZero = false;
};
