#pragma once
// Required and recommended field marking. Every input control owns a marker that
// knows whether the control holds a value; an empty required control shows a signal
// colour (light red background, or red text for check boxes and radio groups), an
// empty recommended one a second colour, a filled one its normal colour. All markers
// are kept in one list so that a window can find its first empty required control
// before it saves.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class TZGlobalColorUsers;

class TZCustomRequiredField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Recommended READ Recommended WRITE SetRecommended)
    Q_PROPERTY(bool Required READ Required WRITE SetRequired)
    Q_PROPERTY(bool BeepOnEmpty READ BeepOnEmpty WRITE SetBeepOnEmpty)
public:
    // The marker belongs to control (its QObject parent).
    explicit TZCustomRequiredField(QWidget *control);
    ~TZCustomRequiredField() override;

    QWidget *Control() const { return m_control; }
    bool Required() const { return m_required; }
    void SetRequired(bool value);
    bool Recommended() const { return m_recommended; }
    void SetRecommended(bool value);
    bool BeepOnEmpty() const { return m_beepOnEmpty; }
    void SetBeepOnEmpty(bool value) { m_beepOnEmpty = value; }
    // The last result of IsEmpty that was applied.
    bool Empty() const { return m_empty; }
    bool InList() const { return m_inList; }

    virtual bool IsEmpty() const { return false; }
    // Re-evaluates the mark; controls call it after every change of their value.
    void UpdateMark();
    // A beep when required, BeepOnEmpty is on and the field is empty.
    void BeepIfEmpty();
    // Copies Required and BeepOnEmpty (not Recommended, not the colours).
    virtual void Assign(const TZCustomRequiredField &source);

protected:
    virtual void PaintMark(bool empty) { Q_UNUSED(empty); }
    void RequirementChanged();
    void SetEmptyState(bool empty);

private:
    QPointer<QWidget> m_control;
    bool m_required = false;
    bool m_recommended = false;
    bool m_beepOnEmpty = true;
    bool m_empty = false;
    bool m_inList = false;
};

// Colours: an invalid QColor stands for the palette's own colour of the role
// (the window colour for backgrounds, the window-text colour for texts).
class TZCustomColoredRequiredField : public TZCustomRequiredField
{
    Q_OBJECT
public:
    enum class Family
    {
        Background,
        Text
    };

    TZCustomColoredRequiredField(QWidget *control, Family family);
    ~TZCustomColoredRequiredField() override;

    QColor EmptyColor() const { return m_emptyColor; }
    void SetEmptyColor(const QColor &value);
    QColor RecommendedColor() const { return m_recommendedColor; }
    void SetRecommendedColor(const QColor &value);
    QColor NonEmptyColor() const { return m_nonEmptyColor; }
    void SetNonEmptyColor(const QColor &value);
    bool UseGlobalColors() const { return m_useGlobalColors; }
    void SetUseGlobalColors(bool value);

    // The colour set of the marker's family, shared by every member.
    QColor GlobalEmptyColor() const;
    void SetGlobalEmptyColor(const QColor &value);
    QColor GlobalRecommendedColor() const;
    void SetGlobalRecommendedColor(const QColor &value);
    QColor GlobalNonEmptyColor() const;
    void SetGlobalNonEmptyColor(const QColor &value);

    void Assign(const TZCustomRequiredField &source) override;

    // Sets the control's background colour (text colour in the text family).
    virtual void SetMarkColor(const QColor &color);
    // The colour the marker would show now.
    QColor MarkColor() const;

protected:
    void PaintMark(bool empty) override;

private:
    friend class TZGlobalColorUsers;
    // Takes the set's colours without leaving it.
    void TakeColors(const QColor &empty, const QColor &recommended, const QColor &nonEmpty);

    Family m_family;
    QColor m_emptyColor;
    QColor m_recommendedColor;
    QColor m_nonEmptyColor;
    bool m_useGlobalColors = false;
};

class TZColoredRequiredField : public TZCustomColoredRequiredField
{
    Q_OBJECT
public:
    explicit TZColoredRequiredField(QWidget *control)
        : TZCustomColoredRequiredField(control, Family::Background)
    {}
};

class TZTextColoredRequiredField : public TZCustomColoredRequiredField
{
    Q_OBJECT
public:
    explicit TZTextColoredRequiredField(QWidget *control)
        : TZCustomColoredRequiredField(control, Family::Text)
    {}
    void SetMarkColor(const QColor &color) override;
};

// Line edits and plain-text memos: empty when the text is empty.
class TZEditRequiredField : public TZColoredRequiredField
{
    Q_OBJECT
public:
    using TZColoredRequiredField::TZColoredRequiredField;
    bool IsEmpty() const override;
};

class TZComboBoxRequiredField : public TZColoredRequiredField
{
    Q_OBJECT
public:
    using TZColoredRequiredField::TZColoredRequiredField;
    bool IsEmpty() const override;
};

// Number boxes (QSpinBox, QDoubleSpinBox): empty while the value is 0. The marker follows
// the value by itself.
class TZSpinBoxRequiredField : public TZColoredRequiredField
{
    Q_OBJECT
public:
    explicit TZSpinBoxRequiredField(QWidget *control);
    bool IsEmpty() const override;
};

// Multiple selection: no item selected; single: no current row.
class TZListBoxRequiredField : public TZColoredRequiredField
{
    Q_OBJECT
public:
    using TZColoredRequiredField::TZColoredRequiredField;
    bool IsEmpty() const override;
};

// Empty when nothing but the mask's literal characters is in the edit.
class TZMaskEditRequiredField : public TZColoredRequiredField
{
    Q_OBJECT
public:
    using TZColoredRequiredField::TZColoredRequiredField;
    bool IsEmpty() const override;
};

// Empty when no item is in a state other than unchecked.
class TZCheckListBoxRequiredField : public TZColoredRequiredField
{
    Q_OBJECT
public:
    using TZColoredRequiredField::TZColoredRequiredField;
    bool IsEmpty() const override;
};

// Empty only when grayed (undecided): unchecked is a value.
class TZCheckBoxRequiredField : public TZTextColoredRequiredField
{
    Q_OBJECT
public:
    using TZTextColoredRequiredField::TZTextColoredRequiredField;
    bool IsEmpty() const override;
};

// Empty when the group's ItemIndex is below 0.
class TZRadioGroupRequiredField : public TZTextColoredRequiredField
{
    Q_OBJECT
public:
    using TZTextColoredRequiredField::TZTextColoredRequiredField;
    bool IsEmpty() const override;
};

// One colour family: its three colours and the markers that use them.
class TZGlobalColorUsers
{
public:
    TZGlobalColorUsers(const QColor &empty, const QColor &recommended, const QColor &nonEmpty);

    QColor EmptyColor() const { return m_empty; }
    QColor RecommendedColor() const { return m_recommended; }
    QColor NonEmptyColor() const { return m_nonEmpty; }
    // A change is handed to every member in list order.
    void SetEmptyColor(const QColor &value);
    void SetRecommendedColor(const QColor &value);
    void SetNonEmptyColor(const QColor &value);

    void Add(TZCustomColoredRequiredField *member);
    void Remove(TZCustomColoredRequiredField *member);
    const QList<TZCustomColoredRequiredField *> &Members() const { return m_members; }

private:
    void ForEach();

    QColor m_empty;
    QColor m_recommended;
    QColor m_nonEmpty;
    QList<TZCustomColoredRequiredField *> m_members;
};

// The markers that ever became required or recommended, in that order.
const QList<TZCustomRequiredField *> &RequiredFieldList();

// The first control (in registration order) that is required, not soft-disabled,
// visible, enabled and empty; with a parent, only controls inside it whose way up
// to it is enabled and visible. Recommended markers never count.
QWidget *FindEmptyRequiredControl(QWidget *parent = nullptr);

// The marker a control publishes as its Required property, or nullptr.
TZCustomRequiredField *GetRequiredField(const QObject *control);

// Marks a control as required: its own marker, or for a plain combo box, line edit, memo
// or number box a marker that follows every change of its value. The marker, or nullptr
// for a control of another kind.
TZCustomRequiredField *MarkRequiredControl(QWidget *control);

namespace qiro {

// The platform beep; tests install a counter instead. Returns the previous hook.
using BeepHook = std::function<void()>;
BeepHook SetBeepHook(BeepHook hook);
void Beep();

// The colour of a platform colour value written as 0x00BBGGRR.
QColor ColorFromBGR(quint32 bgr);

} // namespace qiro
