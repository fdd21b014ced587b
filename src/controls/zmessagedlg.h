#pragma once
// The program's message dialogs. Every question, warning and notice goes through
// ShowMessageDialog, which builds the dialog (a TMessageForm with translated
// captions and buttons), shows it modally and returns the modal result.
//
//  - AppMessageDlg / AppMessageDlgByID: the entry points of the whole program. With
//    the global settings object present (GlobalDataInstance) they go through it;
//    without it they show the plain dialog: message, type and buttons only.
//  - ShowMessageDialog / MessageDlgByIDs: what the global settings object's
//    MessageDlg and ShowMessage variants come down to.
//
// Every dialog first passes the process-wide answer hook (SetMessageDialogHook):
// tests record the texts there and answer without showing anything, so no dialog
// ever blocks a headless run.

#include "controls/zform.h"

#include <QFlags>
#include <QList>
#include <QVariantList>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

enum TMsgDlgType
{
    mtWarning,
    mtError,
    mtInformation,
    mtConfirmation,
    mtCustom
};

enum TMsgDlgBtn
{
    mbYes = 0x001,
    mbNo = 0x002,
    mbOK = 0x004,
    mbCancel = 0x008,
    mbAbort = 0x010,
    mbRetry = 0x020,
    mbIgnore = 0x040,
    mbAll = 0x080,
    mbNoToAll = 0x100,
    mbYesToAll = 0x200,
    mbHelp = 0x400
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrAll = 8;
inline constexpr int mrNoToAll = 9;
inline constexpr int mrYesToAll = 10;

// Everything one dialog is made of.
struct TMessageDlgParams
{
    QString Message;
    TMsgDlgType DlgType = mtInformation;
    TMsgDlgButtons Buttons = mbOK;
    int HelpContext = 0;
    QString HelpFile;
    // Screen position; -1 = not given (both -1: centred).
    int Left = -1;
    int Top = -1;
    // mbOK stands for the standard choice: OK when present, else Yes, else Retry.
    TMsgDlgBtn DefaultButton = mbOK;
    // Overrides the standard caption when not empty.
    QString Caption;
    // Not 0: no buttons, the dialog closes itself after this many milliseconds.
    int AutoCloseInterval = 0;
    // Passed on to the global settings object, which acts on it when the dialog
    // closes by its timer.
    bool Flag = false;
};

// The dialog window.
class TMessageForm : public TZForm
{
    Q_OBJECT
public:
    explicit TMessageForm(QWidget *parent = nullptr);

    const TMessageDlgParams &Params() const { return m_params; }
    TMsgDlgButtons Buttons() const { return m_params.Buttons; }
    // The button of a kind, nullptr when the dialog has none.
    QPushButton *Button(TMsgDlgBtn kind) const;
    QPushButton *DefaultButtonWidget() const { return m_defaultButton; }
    QPushButton *CancelButtonWidget() const { return m_cancelButton; }
    QLabel *MessageLabel() const { return m_message; }
    QTimer *CloseTimer() const { return m_timer; }
    // Closes the dialog with the result of the button kind (as its click does).
    void Answer(TMsgDlgBtn kind);

    // Called when the auto-close timer ends the dialog, before it closes.
    std::function<void(TMessageForm *form)> OnAutoClose;

    // The window's close box: the cancel button's result, else mrCancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    friend TMessageForm *CreateMessageForm(const TMessageDlgParams &params, QWidget *parent);
    void build(const TMessageDlgParams &params);

    TMessageDlgParams m_params;
    QList<QPair<TMsgDlgBtn, QPushButton *>> m_buttons;
    QPushButton *m_defaultButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QLabel *m_message = nullptr;
    QTimer *m_timer = nullptr;
};

// Builds the dialog, not yet shown: icon by type (none for mtCustom), the message
// word-wrapped at most half the screen wide, buttons in kind order with translated
// captions (text ids -100 .. -110), default and cancel buttons, caption (the given
// one, else the application's name for mtCustom, else the translated type caption,
// ids -111 .. -114). With an auto-close interval: no buttons and a closing timer.
TMessageForm *CreateMessageForm(const TMessageDlgParams &params, QWidget *parent = nullptr);

// The modal result of a button kind; the caption, text id and object name.
int ModalResultOf(TMsgDlgBtn kind);
QString ButtonCaption(TMsgDlgBtn kind);
QString DlgTypeCaption(TMsgDlgType type);

// Builds the dialog (through the global settings object when it is there), places
// it (Left/Top when not negative, else centred), shows it modally, frees it and
// returns the modal result.
int ShowMessageDialog(const TMessageDlgParams &params);

// Every element must be an integer, else Exception "Invalid parameter type.
// Language id must be integer.". False without the global settings object or a
// language source, or when one id is unknown to the source.
bool ValidateLangIDs(const QVariantList &ids);
// The translated texts of the ids joined by CR LF; empty unless the list is valid.
QString JoinLangTexts(const QVariantList &ids);
// The dialog with the texts of ids and the caption of captionId when all the ids
// are valid, else with defaultMessage and defaultCaption.
int MessageDlgByIDs(const QVariantList &ids, int captionId, const QString &defaultMessage,
                    const QString &defaultCaption, TMessageDlgParams params);

int AppMessageDlg(const QString &message, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                  TMsgDlgBtn defaultButton = mbOK, const QString &caption = QString(),
                  int autoCloseInterval = 0);
int AppMessageDlgByID(int textId, TMsgDlgType dlgType, TMsgDlgButtons buttons, const QString &defaultMessage,
                      TMsgDlgBtn defaultButton = mbOK, const QString &caption = QString(),
                      int autoCloseInterval = 0);

// Whether an error dialog keeps one more button's place in its row (no button is made
// for it): the exception trap answers true while it exists and is not busy reporting.
// Empty (the default): no such place.
void SetErrorDialogExtraPlace(std::function<bool()> ask);

// The average character width (of "A".."Z" "a".."z") and the height of the font.
QSize GetAverageCharSize(const QFont &font);

namespace qiro {

// What the global settings object lends the dialogs. It registers itself while it
// exists (SetGlobalDataInstance); the dialogs then use its builder, which adds its
// scanner answers and its flag handling.
class GlobalDialogData
{
public:
    virtual ~GlobalDialogData() = default;
    // Builds the dialog; the default is CreateMessageForm.
    virtual TMessageForm *CreateMessageForm(const TMessageDlgParams &params);
    // Copied into the dialog's ScanPrefix and ScanPostfix.
    virtual QString MessageDlgScanPrefix() const { return QString(); }
    virtual QString MessageDlgScanPostfix() const { return QString(); }
    // The dialog being shown (set while it is modal), nullptr otherwise.
    TMessageForm *CurrentDialog() const { return m_currentDialog; }
    void SetCurrentDialog(TMessageForm *form) { m_currentDialog = form; }

private:
    TMessageForm *m_currentDialog = nullptr;
};

void SetGlobalDataInstance(GlobalDialogData *instance);

// What the answer hook sees of a dialog about to be shown.
struct MessageDialogRecord
{
    TMsgDlgType DlgType;
    TMsgDlgButtons Buttons;
    QString Caption;
    QString Message;
    TMessageForm *Form; // the built dialog (captions, default and cancel buttons)
};
// Returns a modal result to answer the dialog without showing it, or nothing to
// show it as usual.
using MessageDialogHook = std::function<std::optional<int>(const MessageDialogRecord &record)>;
// Installs hook (empty: none) and returns the previous one.
MessageDialogHook SetMessageDialogHook(MessageDialogHook hook);

} // namespace qiro

// The single global settings object, or nullptr before it exists.
qiro::GlobalDialogData *GlobalDataInstance();
