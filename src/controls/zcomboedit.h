#pragma once
// The masked edit and the edit with an embedded button and an optional popup
// window: the base of every editor with a button (number, date, file edits ...).
// TZComboEdit, the variant without a popup, is the lookup field of the windows.

#include <QFrame>
#include <QLineEdit>
#include <QPixmap>
#include <QVariant>

#include <functional>

#include "base/exception.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"

QIRO_DECLARE_EXCEPTION(EComboEditError, Exception)

class TZCustomComboEdit;

class TZCustomMaskEdit : public QLineEdit, public TZControlBehavior
{
    Q_OBJECT
    QIRO_TOPIC_PROPERTIES
public:
    explicit TZCustomMaskEdit(QWidget *parent = nullptr);

    // The toolkit's input mask.
    QString EditMask() const { return inputMask(); }
    void SetEditMask(const QString &mask) { setInputMask(mask); }
    TZEdit::TEditCharCase CharCase2() const { return m_charCase; }
    void SetCharCase2(TZEdit::TEditCharCase value) { m_charCase = value; }
    TZHighlite *Highlite() const { return m_highlite; }
    TZMaskEditRequiredField *Required() const { return m_required; }

    Q_INVOKABLE void UpdateEnabledLook() override {}

signals:
    void OnChange();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void caretToStartWhenEmpty();
    // A click into a masked field that holds nothing typed yet puts the cursor on its
    // first position: typing then fills the field from its start, wherever the click
    // landed among the blanks (Qt would keep the place clicked, past which no digit fits).
    void mousePressEvent(QMouseEvent *event) override;
    // Case conversion, the required mark, the enabled look, then OnChange.
    virtual void Change();
    void MaskEditChange();
    // A descendant's own marker takes the place of the mask edit's.
    void ReplaceRequiredField(TZMaskEditRequiredField *marker);

private:
    TZEdit::TEditCharCase m_charCase = TZEdit::ecNormal;
    bool m_inChange = false;
    TZHighlite *m_highlite;
    TZMaskEditRequiredField *m_required;
};

class TZMaskEdit : public TZCustomMaskEdit
{
    Q_OBJECT
    QIRO_ENABLING_PROPERTIES
    Q_PROPERTY(bool SoftDisabledAutoControl READ SoftDisabledAutoControl WRITE SetSoftDisabledAutoControl)
public:
    explicit TZMaskEdit(QWidget *parent = nullptr);

    void UpdateEnabledLook() override;

protected:
    void changeEvent(QEvent *event) override;
    void ExtEnabledLeft() override;
    void ApplySoftDisabled(bool value) override;
};

// The popup window of a combo edit: a frameless window next to the edit that never
// takes the focus; the edit keeps the keyboard while it is shown.
class TZPopupWindow : public QFrame
{
    Q_OBJECT
public:
    explicit TZPopupWindow(TZCustomComboEdit *editor);

    TZCustomComboEdit *Editor() const { return m_editor; }
    virtual QVariant GetValue() = 0;
    virtual void SetValue(const QVariant &value) = 0;
    virtual QString PopupDisplayText() { return QString(); }
    virtual void HidePopup();
    virtual void ShowPopup(const QPoint &origin);
    // Fires OnCloseUp.
    virtual void CloseUp(bool accept);

signals:
    void OnCloseUp(bool accept);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TZCustomComboEdit *m_editor;
};

class TZEditButton : public TZSpeedButton
{
    Q_OBJECT
public:
    explicit TZEditButton(TZCustomComboEdit *editor);
    bool SwallowNextClick() const { return m_swallowNextClick; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void Click() override;

private:
    TZCustomComboEdit *m_editor;
    bool m_swallowNextClick = false;
};

class TZCustomComboEdit : public TZCustomMaskEdit
{
    Q_OBJECT
    QIRO_ENABLING_PROPERTIES
    Q_PROPERTY(bool SoftDisabledAutoControl READ SoftDisabledAutoControl WRITE SetSoftDisabledAutoControl)
    QIRO_EXTKEYS_PROPERTIES
public:
    enum TPopupAlign
    {
        epaRight,
        epaLeft
    };
    enum TGlyphKind
    {
        gkCustom,
        gkDefault,
        gkDropDown,
        gkEllipsis
    };

    explicit TZCustomComboEdit(QWidget *parent = nullptr);
    ~TZCustomComboEdit() override;

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    bool DirectInput() const { return m_directInput; }
    void SetDirectInput(bool value);
    QKeySequence ClickKey() const { return m_clickKey; }
    void SetClickKey(const QKeySequence &key) { m_clickKey = key; }
    TPopupAlign PopupAlign() const { return m_popupAlign; }
    void SetPopupAlign(TPopupAlign value) { m_popupAlign = value; }
    TGlyphKind GlyphKind() const { return m_glyphKind; }
    void SetGlyphKind(TGlyphKind value);
    QPixmap Glyph() const { return m_glyph; }
    // Switches to gkCustom.
    void SetGlyph(const QPixmap &glyph);
    int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int value);
    bool ButtonVisible() const { return m_buttonWidth > 0; }
    void SetButtonVisible(bool value);
    QString ButtonHint() const;
    void SetButtonHint(const QString &hint);
    TZEditButton *Button() const { return m_button; }
    // The popup (made here at the first call when the descendant makes it on demand).
    TZPopupWindow *Popup() const;
    bool HasPopup() const { return m_popup || m_popupMaker; }
    // At this text length a typed character clicks the button (0: off).
    int AutoClickLength() const { return m_autoClickLength; }
    void SetAutoClickLength(int value) { m_autoClickLength = value; }
    QVariant CustomValue() const { return m_customValue; }
    void SetCustomValue(const QVariant &value) { m_customValue = value; }

    void OpenPopup();
    void ClosePopup(bool accept);
    bool IsPopupVisible() const;
    // Runs the button's action unless ReadOnly.
    void ClickButton();
    void SelectAllIfDirectInput();
    void UpdateEnabledLook() override;

    // The popup's top-left corner: below the edit, or above when it does not fit,
    // aligned to the edit's right (epaRight) or left edge, kept on the screen.
    static QPoint PopupOrigin(const QRect &editRect, const QSize &popupSize, const QRect &screen,
                              TPopupAlign align);

signals:
    void OnButtonClick();

protected:
    // The popup is created by the descendant that uses one: at once, or by `maker` when
    // it is first needed (a window of a hundred date and amount fields builds a hundred
    // calendars and calculators nobody may open otherwise). The maker configures what it
    // makes from the editor's settings of that moment.
    void SetPopup(TZPopupWindow *popup);
    void SetPopupMaker(std::function<TZPopupWindow *()> maker);
    // The popup if it has been made, else null: for settings the maker applies anyway.
    TZPopupWindow *MadePopup() const { return m_popup; }
    virtual QPixmap GetDefaultBitmap() { return QPixmap(); }
    virtual bool AcceptPopup(const QVariant &value);
    virtual void AcceptValue(const QVariant &value);
    virtual void SetPopupValue(const QVariant &value);
    virtual bool GetReadOnly() const { return m_readOnly; }
    bool EditCanModify() const { return !m_readOnly; }
    virtual void ButtonClick();
    void SetSuppressChange(bool value) { m_suppressChange = value; }

    void Change() override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void ExtEnabledLeft() override;
    void ApplySoftDisabled(bool value) override;

private:
    friend class TZEditButton;
    void InnerButtonClick();
    void applyReadOnly();
    void updateButtonGeometry();
    void updateGlyph();

    bool m_readOnly = false;
    bool m_directInput = true;
    QKeySequence m_clickKey = QKeySequence(Qt::AltModifier | Qt::Key_Down);
    TPopupAlign m_popupAlign = epaRight;
    TGlyphKind m_glyphKind = gkDropDown;
    QPixmap m_glyph;
    int m_buttonWidth = 21;
    TZEditButton *m_button;
    TZPopupWindow *m_popup = nullptr;
    std::function<TZPopupWindow *()> m_popupMaker;
    bool m_popupVisible = false;
    int m_autoClickLength = 0;
    int m_lastLength = 0;
    QVariant m_customValue;
    bool m_suppressChange = false;
};

class TZComboEdit : public TZCustomComboEdit
{
    Q_OBJECT
public:
    explicit TZComboEdit(QWidget *parent = nullptr);
};
