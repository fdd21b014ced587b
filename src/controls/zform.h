#pragma once
// TZForm: the base of every window of the program.
//
// It is a QDialog, so the same class serves both kinds of window: a modal one runs
// with exec() (ShowModal() is the same) and returns its result; a non-modal one is
// shown with show(). A window without a parent is a top-level window. As with any
// QDialog, Escape rejects the window (exec() returns 0) unless a child takes the key; it
// closes it as the close button does, so that a window's close query (unsaved changes)
// is asked first and can keep the window open.
//
// What it adds:
//  - the caption link Language (TZFormCaption): the window title is the translated
//    (or default) text followed by CaptionPrefix and the program-wide suffix
//    (SetFormCaptionSuffix), unless UseCaptionPrefix is off;
//  - "Created form %s " in the log with the window's object name;
//  - F1 shows the help topic of the focused control, of its parents or of the window;
//  - key preview: before the focused control sees a key, the window runs the global
//    hot key of that key, then reads bar-code scanners that type ScanPrefix, the
//    code and ScanPostfix (OnScan);
//  - soft-disabling and extended enabling passed on to the child controls;
//  - OnShowModal, fired on the first show after exec().
//
// Creation. The steps that follow the window's own construction (the designer
// caption becomes the link's default text, the log line, the form-creation cursor
// is popped) run in FinishCreate(). A window class may call it at the end of its
// constructor; otherwise it runs when the window is first polished (before it is
// shown) or when the event loop next runs, whichever comes first. Until then the
// caption link does not copy title changes, so set the title and the link's
// LanguageID in any order.

#include "controls/zcontrols.h"

#include <QDialog>
#include <QKeyCombination>
#include <QScrollArea>
#include <exception>
#include <functional>

class TZForm;

// The form's caption link: strips "&", and the suffix and CaptionPrefix from texts
// stored into it; shows text + CaptionPrefix + suffix.
class TZFormCaption : public TZCustomCtrlCaption
{
    Q_OBJECT
public:
    explicit TZFormCaption(TZForm *form);

    TZForm *Form() const;

    void SetText(const QString &value) override;
    void SetDefCaption(const QString &value) override;
    QString GetDisplayText() override;
    QString GetDefDisplayText() override;
    // Translation mode, source active, nothing read-only; no Ctrl key needed.
    bool CanEdit() const override;

    QString ReadControlText() const override;
    void WriteControlText(const QString &text) override;

private:
    QString withoutSuffixAndPrefix(const QString &value) const;
    QString decorated(const QString &text) const;
};

using TScanEvent = std::function<void(QObject *sender, const QString &scanStr)>;
using TNotifyEvent = std::function<void(QObject *sender)>;

class TZForm : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool ExtendedKeys READ ExtendedKeys WRITE SetExtendedKeys)
    Q_PROPERTY(QString CaptionPrefix READ CaptionPrefix WRITE SetCaptionPrefix)
    Q_PROPERTY(bool UseCaptionPrefix READ UseCaptionPrefix WRITE SetUseCaptionPrefix)
    Q_PROPERTY(QString Topic READ Topic WRITE SetTopic)
    Q_PROPERTY(QString ScanPrefix READ ScanPrefix WRITE SetScanPrefix)
    Q_PROPERTY(QString ScanPostfix READ ScanPostfix WRITE SetScanPostfix)
    Q_PROPERTY(bool ExtEnabled READ ExtEnabled WRITE SetExtEnabled)
    Q_PROPERTY(bool SoftDisabled READ SoftDisabled WRITE SetSoftDisabled)
    Q_PROPERTY(bool SoftDisabledAutoControl READ SoftDisabledAutoControl WRITE SetSoftDisabledAutoControl)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
public:
    explicit TZForm(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~TZForm() override;

    // Completes the creation (see above); runs once, later calls do nothing.
    void FinishCreate();
    bool CreateFinished() const { return m_createFinished; }

    TZFormCaption *Language() const { return m_language; }
    // Assigns the given link's settings to the own link.
    void SetLanguage(const TZLanguageLink &link);

    // The object name goes through the house naming rule first.
    void SetName(const QString &name);

    bool ExtendedKeys() const { return m_extendedKeys; }
    // Sets ParentExtKeys of every object the window owns that declares it.
    void SetExtendedKeys(bool value);
    QString CaptionPrefix() const { return m_captionPrefix; }
    void SetCaptionPrefix(const QString &value);
    bool UseCaptionPrefix() const { return m_useCaptionPrefix; }
    void SetUseCaptionPrefix(bool value);
    QString Topic() const { return m_topic; }
    void SetTopic(const QString &value) { m_topic = value; }
    QString ScanPrefix() const { return m_scanPrefix; }
    void SetScanPrefix(const QString &value);
    QString ScanPostfix() const { return m_scanPostfix; }
    void SetScanPostfix(const QString &value);
    bool ExtEnabled() const { return m_extEnabled; }
    void SetExtEnabled(bool value);
    bool SoftDisabled() const { return m_softDisabled; }
    // Passes (Enabled and not value) to every direct child through ApplySoftEnabled.
    void SetSoftDisabled(bool value);
    bool SoftDisabledAutoControl() const { return m_softDisabledAutoControl; }
    void SetSoftDisabledAutoControl(bool value) { m_softDisabledAutoControl = value; }
    // The window's own enabled state. With ExtEnabled off it is QWidget's; with it
    // on the window stays enabled and only children with ExtEnabled follow.
    bool Enabled() const;
    void SetEnabled(bool value);

    // Empties the scanner's match and scan buffers and leaves scanning.
    void ClearScanBuffer();
    bool Scanning() const { return m_scanning; }

    // exec() with OnShowModal fired on the first show; an error of OnShowModal
    // closes the window and is raised again from here.
    int exec() override;
    int ShowModal() { return exec(); }

    TNotifyEvent OnShowModal;
    TScanEvent OnScan;

    // One key typed into the window, before the focused control sees it: the global
    // hot key, then the scanner. True when the key was used up.
    bool PreviewKey(const QKeyCombination &key, const QString &text);
    // F1 on control (nullptr: the window itself).
    void ShowHelpFor(QWidget *control);

    // Every TZForm in creation order.
    static QList<TZForm *> Forms();

    // Keeps the window within the available area of its screen (a form inside another
    // window: within that window), making it smaller and moving it where needed, so
    // that no part of it, and no button, is out of reach. Runs whenever it is shown.
    void FitIntoAvailableSpace();
    // A window whose controls need more room than the screen leaves shows them in a
    // scroll area (moved there before it is first shown) instead of squeezing them.
    bool ScrollWhenTooLarge() const { return m_scrollWhenTooLarge; }
    void SetScrollWhenTooLarge(bool value) { m_scrollWhenTooLarge = value; }

protected:
    // For the destructor of a window whose fields report their leaving to it: a window
    // destroyed while shown is hidden by the dialog's own destructor, once the derived
    // part is gone, and the field with the focus reports its leaving then. Cuts every
    // connection from the window's line edits to the window first.
    void DisconnectFieldsFromWindow();
    bool event(QEvent *e) override;
    void changeEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // The screen's room for the window and the frame around it; false without a screen
    // or a parent.
    bool screenRoom(QRect &area, QMargins &frame) const;
    // Moves the controls into a scroll area when they need more than room.
    void scrollIfTooLarge(const QSize &room);
    bool MatchScanText(const QString &pattern, QChar key);
    bool ScanChar(QChar key);
    void applyExtEnabledToChildren();

    TZFormCaption *m_language = nullptr;
    bool m_extendedKeys = false;
    QString m_captionPrefix;
    bool m_useCaptionPrefix = true;
    QString m_topic;
    QString m_scanPrefix;
    QString m_scanPostfix;
    bool m_extEnabled = false;
    bool m_softDisabled = false;
    bool m_softDisabledAutoControl = true;
    bool m_enabled = true;
    bool m_settingEnabled = false;

    bool m_shownModally = false;
    std::exception_ptr m_showModalError;
    QString m_matchBuffer;
    QString m_scanBuffer;
    bool m_scanning = false;
    bool m_createFinished = false;
    bool m_scrollWhenTooLarge = false;
    quint64 m_cursorToken = 0;
};

// A scroll area that passes soft-disabling on to the controls of its content widget.
class TZScrollBox : public QScrollArea
{
    Q_OBJECT
    Q_PROPERTY(bool SoftDisabled READ SoftDisabled WRITE SetSoftDisabled)
    Q_PROPERTY(bool SoftDisabledAutoControl READ SoftDisabledAutoControl WRITE SetSoftDisabledAutoControl)
public:
    explicit TZScrollBox(QWidget *parent = nullptr);

    bool SoftDisabled() const { return m_softDisabled; }
    void SetSoftDisabled(bool value);
    bool SoftDisabledAutoControl() const { return m_softDisabledAutoControl; }
    void SetSoftDisabledAutoControl(bool value) { m_softDisabledAutoControl = value; }

private:
    bool m_softDisabled = false;
    bool m_softDisabledAutoControl = true;
};

// The caption suffix of every window; setting it rebuilds the caption of every form.
// A title is one line: line breaks in the suffix (and the blanks around them) are
// kept as one blank.
void SetFormCaptionSuffix(const QString &suffix);
QString GetFormCaptionSuffix();
// The global data module's entry points: the component is ignored.
void SetFormCaptionSuffix(QObject *component, const QString &suffix);
QString GetFormCaptionSuffix(QObject *component);

// The help topic of control: its "Topic" property (declared or dynamic), else empty.
QString GetControlTopic(const QObject *control);
// Its "UseFormTopic" property.
bool GetUseFormTopic(const QObject *control);
// The nearest non-empty hint (tool tip) of control or its parents; empty for none.
QString GetInheritedHint(const QWidget *control);
// The control under the mouse pointer, disabled ones included; nullptr for none.
QWidget *FindControlUnderCursor();
// Moves window's content into a scroll area when its controls need more than room
// (the window keeps its size; what does not fit scrolls); true when it moved. Every
// form does it for itself when it is shown.
bool ScrollWhatDoesNotFit(QWidget *window, const QSize &room);
// Gives every label of window with a mnemonic "&" the control after it as its buddy, or,
// naming none, takes the mark off its text; every form does it when it is shown.
void TakeLabelMnemonics(QWidget *window);

namespace qiro {

// The program's global hot-key table: given the key, runs its action and returns
// true, or returns false when the key is not a global hot key. Errors of the action
// are shown and go no further.
using GlobalHotKeyHandler = std::function<bool(const QKeyCombination &key)>;
// Installs handler (empty: none) and returns the previous one.
GlobalHotKeyHandler SetGlobalHotKeyHandler(GlobalHotKeyHandler handler);

// Installs the forms' key preview on the application now. It is installed with the
// first form otherwise; an application-wide filter installed while an event is being
// delivered makes Qt hand that event to the filters installed before it once more, so
// whoever installs a filter of its own installs this one first.
void EnsureFormKeyPreview();

// The help file that F1 opens topics of (the post-login step sets it).
void SetApplicationHelpFile(const QString &file);
QString ApplicationHelpFile();

// Asked before a form shows a help topic, with the topic; false keeps the topic from
// being shown (the application's help event components answer it). Empty: always shown.
using HelpRequestHook = std::function<bool(const QString &topic)>;
void SetHelpRequestHook(HelpRequestHook hook);
// What the hook answers for the topic (true without one).
bool HelpRequestAllowed(const QString &topic);

} // namespace qiro
