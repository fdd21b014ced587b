#pragma once
// The framework's standard input controls: edit, memo, combo box and list box.
// They share Enter-key navigation (ExtendedKeys, taken from the form through
// ParentExtKeys), the highlighted label (Highlite), required-field marking
// (Required), soft-disabling, extended enabling (a disabled control that can still
// be focused, selected and copied from) and a help topic.

#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>

#include "controls/requiredfield.h"

class TZCtrlStrings;

// Enter-key navigation. The next control of the window's tab order (focus chain),
// with wrap-around, that takes tab focus and can be focused; the control itself is
// tried last. nullptr when none qualifies or the control has no window.
QWidget *FindNextTabControl(QWidget *control, bool forward);
void FocusNextTabControl(QWidget *control);
// Every widget from this one up to its window is shown and enabled (or ExtEnabled),
// and the window is visible.
bool CanFocusExt(const QWidget *control);

// Breaks text after a break character (tab, blank, '-') once a line is longer than
// maxLength (<= 0: unlimited); quoted stretches are never broken, existing breaks
// stay, no character is removed. caretPos (may be null) moves with the inserted breaks.
QString WrapTextEx(const QString &text, const QString &breakText, const QString &breakChars, int maxLength,
                   int *caretPos = nullptr);

// The label highlighted while its owner control has the focus.
class TZHighlite : public QObject
{
    Q_OBJECT
public:
    explicit TZHighlite(QWidget *owner);

    QWidget *Owner() const { return m_owner; }
    QWidget *Control() const { return m_control; }
    void SetControl(QWidget *label);
    QFont Font() const { return m_font; }
    QColor FontColor() const { return m_fontColor; }
    void SetFont(const QFont &font, const QColor &color);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool Highlighted() const { return m_highlighted; }

    // Switched by focus changes; both are harmless when called twice.
    void Highlight();
    void Unhighlight();
    // The label follows the owner's enabled state while highlighting is on.
    void OwnerEnabledChanged();
    void Assign(const TZHighlite &source);

private:
    bool ownerFocused() const;

    QWidget *m_owner;
    QPointer<QWidget> m_control;
    QFont m_font;
    QColor m_fontColor;
    bool m_enabled = false;
    bool m_highlighted = false;
    QFont m_savedFont;
    QPalette m_savedPalette;
};

class TZEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool ExtendedKeys READ ExtendedKeys WRITE SetExtendedKeys)
    Q_PROPERTY(bool ParentExtKeys READ ParentExtKeys WRITE SetParentExtKeys)
    Q_PROPERTY(bool ExtEnabled READ ExtEnabled WRITE SetExtEnabled)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool SoftDisabled READ SoftDisabled WRITE SetSoftDisabled)
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    enum TEditCharCase
    {
        ecNormal,
        ecUpperCase,
        ecLowerCase
    };

    explicit TZEdit(QWidget *parent = nullptr);

    void SetName(const QString &name);
    TEditCharCase CharCase2() const { return m_charCase; }
    void SetCharCase2(TEditCharCase value) { m_charCase = value; }
    bool ExtendedKeys() const { return m_extendedKeys; }
    void SetExtendedKeys(bool value);
    bool ParentExtKeys() const { return m_parentExtKeys; }
    void SetParentExtKeys(bool value);
    bool ExtEnabled() const { return m_extEnabled; }
    void SetExtEnabled(bool value);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool SoftDisabled() const { return m_softDisabled; }
    void SetSoftDisabled(bool value);
    TZHighlite *Highlite() const { return m_highlite; }
    TZEditRequiredField *Required() const { return m_required; }

    // Re-applies the colours and read-only state of the enabled state.
    Q_INVOKABLE void UpdateEnabledLook();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    virtual void Change();

private:
    TEditCharCase m_charCase = ecNormal;
    bool m_extendedKeys = false;
    bool m_parentExtKeys = false;
    bool m_extEnabled = false;
    bool m_enabled = true;
    bool m_settingEnabled = false;
    bool m_softDisabled = false;
    bool m_softDisabledAutoControl = true;
    bool m_inChange = false;
    QString m_topic;
    bool m_useFormTopic = false;
    TZHighlite *m_highlite;
    TZEditRequiredField *m_required;
};

class TZMemo;

// The memo's lines; every change re-applies the memo's limits.
class TZMemoStrings
{
public:
    explicit TZMemoStrings(TZMemo *memo) : m_memo(memo) {}
    // The last line does not count when it is empty.
    int Count() const;
    QString Get(int index) const;
    void Put(int index, const QString &line);
    // Beeps and does nothing when the memo already has MaxLine lines.
    void Insert(int index, const QString &line);
    void Delete(int index);
    void Clear();
    QString Text() const;
    void SetText(const QString &text);

private:
    QStringList lines() const;
    void setLines(const QStringList &lines);

    TZMemo *m_memo;
};

class TZMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(bool ExtendedKeys READ ExtendedKeys WRITE SetExtendedKeys)
    Q_PROPERTY(bool ParentExtKeys READ ParentExtKeys WRITE SetParentExtKeys)
    Q_PROPERTY(bool ExtEnabled READ ExtEnabled WRITE SetExtEnabled)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool SoftDisabled READ SoftDisabled WRITE SetSoftDisabled)
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    explicit TZMemo(QWidget *parent = nullptr);

    void SetName(const QString &name);
    int MaxLine() const { return m_maxLine; }
    void SetMaxLine(int value);
    int MaxLineLength() const { return m_maxLineLength; }
    void SetMaxLineLength(int value);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);
    bool WantReturns() const { return m_wantReturns; }
    void SetWantReturns(bool value) { m_wantReturns = value; }
    bool WantTabs() const { return !tabChangesFocus(); }
    void SetWantTabs(bool value) { setTabChangesFocus(!value); }
    TZMemoStrings &Lines() { return m_lines; }

    bool ExtendedKeys() const { return m_extendedKeys; }
    void SetExtendedKeys(bool value);
    bool ParentExtKeys() const { return m_parentExtKeys; }
    void SetParentExtKeys(bool value);
    bool ExtEnabled() const { return m_extEnabled; }
    void SetExtEnabled(bool value);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool SoftDisabled() const { return m_softDisabled; }
    void SetSoftDisabled(bool value);
    TZHighlite *Highlite() const { return m_highlite; }
    TZEditRequiredField *Required() const { return m_required; }

    // Wraps the text to MaxLineLength, refuses (with a beep) a result of more than
    // MaxLine lines, and keeps the selection on the same characters.
    void ApplyMemoLimits();
    // The caret's column and line.
    QPoint GetCaretPos() const;

    Q_INVOKABLE void UpdateEnabledLook();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    virtual void Change();

private:
    friend class TZMemoStrings;

    int m_maxLine = -1;
    int m_maxLineLength = -1;
    bool m_wordWrap = true;
    bool m_wantReturns = true;
    bool m_extendedKeys = false;
    bool m_parentExtKeys = false;
    bool m_extEnabled = false;
    bool m_enabled = true;
    bool m_settingEnabled = false;
    bool m_softDisabled = false;
    bool m_softDisabledAutoControl = true;
    bool m_inChange = false;
    QString m_topic;
    bool m_useFormTopic = false;
    TZMemoStrings m_lines;
    TZHighlite *m_highlite;
    TZEditRequiredField *m_required;
};

// An editable combo box (the text may be typed or chosen from the list).
class TZComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly MEMBER m_readOnly)
    Q_PROPERTY(bool ExtendedKeys READ ExtendedKeys WRITE SetExtendedKeys)
    Q_PROPERTY(bool ParentExtKeys READ ParentExtKeys WRITE SetParentExtKeys)
    Q_PROPERTY(bool ExtEnabled READ ExtEnabled WRITE SetExtEnabled)
    Q_PROPERTY(bool SoftDisabled READ SoftDisabled WRITE SetSoftDisabled)
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    explicit TZComboBox(QWidget *parent = nullptr);

    void SetName(const QString &name);
    bool ReadOnly() const { return m_readOnly; }
    bool ExtendedKeys() const { return m_extendedKeys; }
    void SetExtendedKeys(bool value);
    bool ParentExtKeys() const { return m_parentExtKeys; }
    void SetParentExtKeys(bool value);
    bool ExtEnabled() const { return m_extEnabled; }
    void SetExtEnabled(bool value);
    bool SoftDisabled() const { return m_softDisabled; }
    void SetSoftDisabled(bool value);
    TZHighlite *Highlite() const { return m_highlite; }
    TZComboBoxRequiredField *Required() const { return m_required; }

    Q_INVOKABLE void UpdateEnabledLook();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    virtual void Change();

private:
    bool m_readOnly = false;
    bool m_extendedKeys = false;
    bool m_parentExtKeys = false;
    bool m_extEnabled = false;
    bool m_softDisabled = false;
    bool m_softDisabledAutoControl = true;
    QString m_topic;
    bool m_useFormTopic = false;
    TZHighlite *m_highlite;
    TZComboBoxRequiredField *m_required;
};

class TZListBox : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly MEMBER m_readOnly)
    Q_PROPERTY(bool ExtendedKeys READ ExtendedKeys WRITE SetExtendedKeys)
    Q_PROPERTY(bool ParentExtKeys READ ParentExtKeys WRITE SetParentExtKeys)
    Q_PROPERTY(bool SoftDisabled READ SoftDisabled WRITE SetSoftDisabled)
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    explicit TZListBox(QWidget *parent = nullptr);
    ~TZListBox() override;

    void SetName(const QString &name);
    bool ReadOnly() const { return m_readOnly; }
    bool ExtendedKeys() const { return m_extendedKeys; }
    void SetExtendedKeys(bool value);
    bool ParentExtKeys() const { return m_parentExtKeys; }
    void SetParentExtKeys(bool value);
    bool SoftDisabled() const { return m_softDisabled; }
    void SetSoftDisabled(bool value);
    // The items follow this link's list (translated while the link is active).
    TZCtrlStrings *Language() const { return m_language; }
    TZHighlite *Highlite() const { return m_highlite; }
    TZListBoxRequiredField *Required() const { return m_required; }

    Q_INVOKABLE void UpdateEnabledLook();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void languageChanged();

    bool m_readOnly = false;
    bool m_extendedKeys = false;
    bool m_parentExtKeys = false;
    bool m_softDisabled = false;
    bool m_softDisabledAutoControl = true;
    bool m_languageBusy = false;
    QString m_topic;
    bool m_useFormTopic = false;
    TZCtrlStrings *m_language;
    TZHighlite *m_highlite;
    TZListBoxRequiredField *m_required;
};

namespace qiro::detail {
// ParentExtKeys rule: true only on a window that declares ExtendedKeys (a base
// form); then the control takes the form's value.
bool parentExtKeys(QWidget *control, bool requested, bool &extendedKeys);
} // namespace qiro::detail
