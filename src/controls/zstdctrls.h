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
#include "controls/zcontrolbehavior.h"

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

class TZEdit : public QLineEdit, public TZControlBehavior
{
    Q_OBJECT
    QIRO_EXTKEYS_PROPERTIES
    QIRO_ENABLING_PROPERTIES
    QIRO_CONTROL_PROPERTIES
public:
    enum TEditCharCase
    {
        ecNormal,
        ecUpperCase,
        ecLowerCase
    };

    explicit TZEdit(QWidget *parent = nullptr);

    TEditCharCase CharCase2() const { return m_charCase; }
    void SetCharCase2(TEditCharCase value) { m_charCase = value; }
    TZHighlite *Highlite() const { return m_highlite; }
    TZEditRequiredField *Required() const { return m_required; }

    Q_INVOKABLE void UpdateEnabledLook() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    virtual void Change();
    void ExtEnabledLeft() override;
    void ApplySoftDisabled(bool value) override;

private:
    TEditCharCase m_charCase = ecNormal;
    bool m_inChange = false;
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

class TZMemo : public QPlainTextEdit, public TZControlBehavior
{
    Q_OBJECT
    QIRO_EXTKEYS_PROPERTIES
    QIRO_ENABLING_PROPERTIES
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZMemo(QWidget *parent = nullptr);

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

    TZHighlite *Highlite() const { return m_highlite; }
    TZEditRequiredField *Required() const { return m_required; }

    // Wraps the text to MaxLineLength, refuses (with a beep) a result of more than
    // MaxLine lines, and keeps the selection on the same characters.
    void ApplyMemoLimits();
    // The caret's column and line.
    QPoint GetCaretPos() const;

    Q_INVOKABLE void UpdateEnabledLook() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    virtual void Change();
    void ExtEnabledLeft() override;
    void ApplySoftDisabled(bool value) override;

private:
    friend class TZMemoStrings;

    int m_maxLine = -1;
    int m_maxLineLength = -1;
    bool m_wordWrap = true;
    bool m_wantReturns = true;
    bool m_inChange = false;
    TZMemoStrings m_lines;
    TZHighlite *m_highlite;
    TZEditRequiredField *m_required;
};

// An editable combo box (the text may be typed or chosen from the list).
class TZComboBox : public QComboBox, public TZControlBehavior
{
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly MEMBER m_readOnly)
    QIRO_EXTKEYS_PROPERTIES
    QIRO_EXTENABLED_PROPERTY
    QIRO_SOFTDISABLED_PROPERTY
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZComboBox(QWidget *parent = nullptr);

    bool ReadOnly() const { return m_readOnly; }
    TZHighlite *Highlite() const { return m_highlite; }
    TZComboBoxRequiredField *Required() const { return m_required; }

    Q_INVOKABLE void UpdateEnabledLook() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The wheel over a box that has not the focus scrolls what holds it.
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    virtual void Change();
    void ApplyEnabled(bool value) override;
    void ApplySoftDisabled(bool value) override;

private:
    bool m_readOnly = false;
    TZHighlite *m_highlite;
    TZComboBoxRequiredField *m_required;
};

class TZListBox : public QListWidget, public TZControlBehavior
{
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly MEMBER m_readOnly)
    QIRO_EXTKEYS_PROPERTIES
    QIRO_SOFTDISABLED_PROPERTY
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZListBox(QWidget *parent = nullptr);
    ~TZListBox() override;

    bool ReadOnly() const { return m_readOnly; }
    // The items follow this link's list (translated while the link is active).
    TZCtrlStrings *Language() const { return m_language; }
    TZHighlite *Highlite() const { return m_highlite; }
    TZListBoxRequiredField *Required() const { return m_required; }

    Q_INVOKABLE void UpdateEnabledLook() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void ApplySoftDisabled(bool value) override;

private:
    void languageChanged();

    bool m_readOnly = false;
    bool m_languageBusy = false;
    TZCtrlStrings *m_language;
    TZHighlite *m_highlite;
    TZListBoxRequiredField *m_required;
};
