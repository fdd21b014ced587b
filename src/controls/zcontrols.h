#pragma once
// Language links of controls: the caption link that writes the translated or default
// text into its control, the hint link that writes the control's tool tip, and the
// string-list link of list boxes and radio groups. In translation mode the links
// open the translation editor only while Ctrl is held.
//
// The contract of a control that owns a caption link:
//   1. it creates the link in its constructor, busy (SetBusy(true)) until its own
//      text is set, then clears busy and calls SetDefCaption(current text);
//   2. whenever its text changes by other means it calls ControlTextChanged(text);
//   3. its SetLanguage assigns the given link's settings to the owned link;
//   4. a click first asks the link's CanEdit(); when true it calls Edit() instead of
//      doing its normal click.
// Also: DrawPrefixText and CalcPrefixTextRect, which paint a caption with its
// accelerator character in its own colour and disabled captions embossed.

#include "base/languagelink.h"

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QSize>

class QFont;
class QPainter;
class QWidget;
class TZCtrlHint;

class TZCustomCtrlCaption : public TZCaption
{
    Q_OBJECT
    Q_PROPERTY(bool CopyControlCaption READ CopyControlCaption WRITE SetCopyControlCaption)
public:
    // The link is parented to control; LanguageID 0, no strip text.
    explicit TZCustomCtrlCaption(QWidget *control, const QString &defaultText = QString());
    ~TZCustomCtrlCaption() override;

    QWidget *Control() const { return m_control; }
    TZCtrlHint *Hint() const { return m_hint; }

    // The link's settings and, from a caption link of this family, its hint's too.
    void Assign(const TZLanguageLink &source) override;
    // Writes the display text (translated when active, else default; strip text
    // removed once) into the control, unless busy.
    void Changed() override;
    // The link's own rule and the Ctrl key held down.
    bool CanEdit() const override;
    // The translation editor, with the link's control.
    void Edit(QObject *control = nullptr) override;

    bool CopyControlCaption() const { return m_copyControlCaption; }
    // Turning it on takes the control's current text over at once.
    void SetCopyControlCaption(bool value);
    bool Busy() const { return m_busy; }
    void SetBusy(bool value) { m_busy = value; }

    // The control's text changed by other means (code, the platform).
    void ControlTextChanged(const QString &text);

    virtual QString GetDisplayText();
    virtual QString GetDefDisplayText();

    // How the link reaches the control's text: the declared "text" property
    // (labels, buttons, edits), else "title" (group boxes), else the window title.
    virtual QString ReadControlText() const;
    virtual void WriteControlText(const QString &text);

private:
    QPointer<QWidget> m_control;
    TZCtrlHint *m_hint = nullptr;
    bool m_copyControlCaption = true;
    bool m_busy = false;
};

// The same with its settings meant to be set by window code (the Language of
// labels, check boxes, radio buttons, group boxes, panels, tab sheets).
class TZCtrlCaption : public TZCustomCtrlCaption
{
    Q_OBJECT
public:
    using TZCustomCtrlCaption::TZCustomCtrlCaption;
};

// The hint link: writes the control's tool tip (first "&" removed).
class TZCtrlHint : public TZCaption
{
    Q_OBJECT
public:
    explicit TZCtrlHint(QWidget *control);

    QWidget *Control() const { return m_control; }
    void Changed() override;
    bool CanEdit() const override;
    bool Busy() const { return m_busy; }
    void SetBusy(bool value) { m_busy = value; }

private:
    QPointer<QWidget> m_control;
    bool m_busy = true;
};

// The string-list link of list boxes and radio groups. OnChange tells the owner to
// show GetStrings() again.
class TZCtrlStrings : public TZLangStrings
{
    Q_OBJECT
public:
    explicit TZCtrlStrings(QObject *owner = nullptr);

    // Only when not busy and the language id is not 0.
    void Changed() override;
    bool CanEdit() const override;

private:
    bool m_busy = false;
};

namespace qiro {
// Whether Ctrl is held (the modifiers of the latest input event).
bool CtrlKeyHeld();
// The text a control shows: its "text" property (labels, buttons, edits), else its
// "title" (group boxes), else its window title.
QString ControlCaptionText(const QWidget *control);
} // namespace qiro

// Layout 0 top, 1 centre, 2 bottom; alignment 0 left, 1 right, 2 centre.
enum TTextLayoutKind
{
    tlTop = 0,
    tlCenter = 1,
    tlBottom = 2
};
enum TTextAlignKind
{
    taLeftJustify = 0,
    taRightJustify = 1,
    taCenter = 2
};

// The size of text (tabs as eight blanks, the first single "&" removed) measured
// inside rect's width with the Qt text flags (Qt::TextWordWrap ...); the result
// rectangle starts at the origin.
QRect CalcPrefixTextRect(const QFont &font, const QString &text, const QRect &rect, int flags = 0);

// Paints text into rect: the character after the first single "&" in prefixColor,
// the rest in the painter's pen colour; disabled text embossed (highlight, then
// shadow one pixel up and left). size receives the measured text size.
// Returns the rectangle the text was placed in.
QRect DrawPrefixText(QPainter &painter, const QFont &font, const QColor &prefixColor, bool clip, QSize *size,
                     bool enabled, TTextLayoutKind layout, TTextAlignKind alignment, const QRect &rect,
                     int flags, const QString &text);

namespace qiro::detail {
// The text with tabs as eight blanks and the first single "&" taken out; accel is
// the index of the accelerator character in the result, or -1.
QString splitPrefixText(const QString &text, qsizetype &accel);
} // namespace qiro::detail
