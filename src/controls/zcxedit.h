#pragma once
// The pack editors of the windows (TZcx prefix) on the library's own editors: a
// language link for captions, a help topic, soft-disabling that remembers the
// read-only setting it found, and the marking of zcxrequiredfield.h, which paints a
// marked, empty editor in the marker's look for its state (normal, focused, disabled).

#include <QTimeEdit>

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcxrequiredfield.h"
#include "controls/zdateedit.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zspin.h"
#include "controls/zstdctrls.h"

namespace qiro::detail {
// Paints the editor in the look its marker and state ask for.
void applyCxStyle(QWidget *editor, TZcxContainerRequiredField *marker, bool softDisabled);
} // namespace qiro::detail

// What the pack text editors share: the marker, the remembered read-only setting.
template <class Base, class Marker>
class TZcxTextEditorBase : public Base, public TZControlBehavior
{
public:
    explicit TZcxTextEditorBase(QWidget *parent)
        : Base(parent), TZControlBehavior(this), m_cxRequired(new Marker(this))
    {
    }
    Marker *Required() const { return m_cxRequired; }
    void SetRequired(const TZCustomRequiredField &source) { m_cxRequired->Assign(source); }

protected:
    void ApplySoftDisabled(bool value) override
    {
        this->setFocusPolicy(value ? Qt::ClickFocus : Qt::StrongFocus);
        if (value) {
            m_readOnlyBefore = this->isReadOnly();
            this->setReadOnly(true);
        } else {
            this->setReadOnly(m_readOnlyBefore);
        }
        qiro::detail::applyCxStyle(this, m_cxRequired, value);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        Base::focusInEvent(event);
        qiro::detail::applyCxStyle(this, m_cxRequired, SoftDisabled());
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        Base::focusOutEvent(event);
        m_cxRequired->BeepIfEmpty();
        qiro::detail::applyCxStyle(this, m_cxRequired, SoftDisabled());
    }

    Marker *m_cxRequired;
    bool m_readOnlyBefore = false;
};

class TZcxTextEdit : public TZcxTextEditorBase<QLineEdit, TZcxTextEditRequiredField>
{
    Q_OBJECT
    QIRO_SOFTDISABLED_PROPERTY
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZcxTextEdit(QWidget *parent = nullptr);
    Q_INVOKABLE void ApplyActiveStyle();
};

class TZcxMemo : public TZcxTextEditorBase<QPlainTextEdit, TZcxMemoRequiredField>
{
    Q_OBJECT
    QIRO_SOFTDISABLED_PROPERTY
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZcxMemo(QWidget *parent = nullptr);
    Q_INVOKABLE void ApplyActiveStyle();
};

// No calendar while soft-disabled (the button is hidden then).
class TZcxDateEdit : public TZDateEdit
{
    Q_OBJECT
public:
    explicit TZcxDateEdit(QWidget *parent = nullptr);
    TZcxDateEditRequiredField *Required() const { return m_cxRequired; }
    Q_INVOKABLE void ApplyActiveStyle();

protected:
    void Change() override;
    void ButtonClick() override;
    void focusOutEvent(QFocusEvent *event) override;
    void ApplySoftDisabled(bool value) override;

private:
    TZcxDateEditRequiredField *m_cxRequired;
};

// Zero is a value here (shown as 0); an empty text is no value.
class TZcxCurrencyEdit : public TZCurrencyEdit
{
    Q_OBJECT
public:
    explicit TZcxCurrencyEdit(QWidget *parent = nullptr);
    TZcxCurrencyEditRequiredField *Required() const { return m_cxRequired; }
    // Empties the editor (no value).
    void ClearValue();
    Q_INVOKABLE void ApplyActiveStyle();

protected:
    void Change() override;
    void focusOutEvent(QFocusEvent *event) override;
    void ApplySoftDisabled(bool value) override;

private:
    TZcxCurrencyEditRequiredField *m_cxRequired;
};

class TZcxSpinEdit : public TZSpinEdit
{
    Q_OBJECT
public:
    using TZSpinEdit::TZSpinEdit;
};

class TZcxTimeEdit : public QTimeEdit, public TZControlBehavior
{
    Q_OBJECT
    QIRO_SOFTDISABLED_PROPERTY
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZcxTimeEdit(QWidget *parent = nullptr);

protected:
    void ApplySoftDisabled(bool value) override;

private:
    bool m_readOnlyBefore = false;
};

class TZcxCheckBox : public TZCheckBox
{
    Q_OBJECT
public:
    using TZCheckBox::TZCheckBox;
};

class TZcxButton : public TZButton
{
    Q_OBJECT
public:
    using TZButton::TZButton;
};

class TZcxRadioGroup : public TZRadioGroup
{
    Q_OBJECT
public:
    explicit TZcxRadioGroup(QWidget *parent = nullptr);
    TZcxRadioGroupRequiredField *CxRequired() const { return m_cxRequired; }
    Q_INVOKABLE void ApplyActiveStyle();

private:
    TZcxRadioGroupRequiredField *m_cxRequired;
};

// Page control of the pack: tab captions drawn with their accelerator in red.
class TZcxTabSheet : public TZTabSheet
{
    Q_OBJECT
public:
    using TZTabSheet::TZTabSheet;
};

class TZcxPageControl : public TZPageControl
{
    Q_OBJECT
public:
    explicit TZcxPageControl(QWidget *parent = nullptr);
    TZcxTabSheet *AddCxPage(const QString &caption);
};
