/*
 * Builds and shows the program's message boxes and returns the modal result of the chosen button.
 * The AppMessageDlg and ID-based functions fill a parameter record and end in ShowMessageDialog,
 * which moves to the GUI thread if needed; there the form is created, placed, offered to the hook
 * and at last run modally. The global data object and the hook are shared by all calls. Without
 * global data the dialogs still work, but with fewer options.
 */
#include "controls/zmessagedlg.h"
#include "base/serviceslots.h"
#include "controls/zctrlsupport_p.h"

#include "base/langtext.h"
#include "base/languagesource.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

// One row ties a button to its object name, its text id with the English default, and the modal
// result it gives.
struct ButtonKind
{
    TMsgDlgBtn kind;
    const char *name;
    int textId;
    const char *caption;
    int result;
};

// In the order the dialog shows them.
const ButtonKind buttonKinds[] = {
    {mbYes, "Yes", -100, "&Yes", mrYes},
    {mbNo, "No", -101, "&No", mrNo},
    {mbOK, "OK", -102, "&OK", mrOk},
    {mbCancel, "Cancel", -103, "&Cancel", mrCancel},
    {mbAbort, "Abort", -104, "&Abort", mrAbort},
    {mbRetry, "Retry", -105, "&Retry", mrRetry},
    {mbIgnore, "Ignore", -106, "&Ignore", mrIgnore},
    {mbAll, "All", -107, "&All", mrAll},
    {mbNoToAll, "NoToAll", -108, "N&oToAll", mrNoToAll},
    {mbYesToAll, "YesToAll", -109, "Y&esToAll", mrYesToAll},
    {mbHelp, "Help", -110, "&Help", mrNone},
};

const ButtonKind *kindInfo(TMsgDlgBtn kind)
{
    for (const ButtonKind &k : buttonKinds) {
        if (k.kind == kind)
            return &k;
    }
    return nullptr;
}

// Not owned: whoever installs the object must take it out again before destroying it.
qiro::GlobalDialogData *g_globalData = nullptr;
qiro::MessageDialogHook g_hook;

// False for a plain QCoreApplication as well as for no application object, since widgets need a
// QApplication.
bool guiAvailable()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

int ModalResultOf(TMsgDlgBtn kind)
{
    // Kinds missing from the table give mrNone, as does the help button, which does not end the
    // dialog.
    const ButtonKind *info = kindInfo(kind);
    return info ? info->result : mrNone;
}

QString ButtonCaption(TMsgDlgBtn kind)
{
    const ButtonKind *info = kindInfo(kind);
    return info ? GetLangText(info->textId, QString::fromLatin1(info->caption)) : QString();
}

QString DlgTypeCaption(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return GetLangText(-111, QStringLiteral("Warning"));
    case mtError:
        return GetLangText(-112, QStringLiteral("Error"));
    case mtInformation:
        return GetLangText(-113, QStringLiteral("Information"));
    case mtConfirmation:
        return GetLangText(-114, QStringLiteral("Confirm"));
    case mtCustom:
        break;
    }
    // Reached by mtCustom and by any value the switch does not list.
    return QGuiApplication::applicationDisplayName();
}

QSize GetAverageCharSize(const QFont &font)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    // 52 is the number of letters measured, 26 capitals and 26 small ones. The division drops the
    // remainder: 390 pixels give an average of 7.
    return QSize(metrics.horizontalAdvance(letters) / 52, metrics.height());
}

// ---------------------------------------------------------------------------------
// TMessageForm

namespace {

std::function<bool()> &errorDialogExtraPlace()
{
    // Held inside the function so that it exists at the first call, even one made while other
    // globals are still being set up.
    static std::function<bool()> ask;
    QIRO_NOTE_SLOT_OR(ask, "without an exception trap an error dialog keeps no place for the report button");
    return ask;
}

} // namespace

void SetErrorDialogExtraPlace(std::function<bool()> ask)
{
    errorDialogExtraPlace() = std::move(ask);
}

TMessageForm::TMessageForm(QWidget *parent) : TZForm(parent)
{
    SetUseCaptionPrefix(false);
}

// Null when the dialog was built without that button; build() relies on this to try one kind after
// another.
QPushButton *TMessageForm::Button(TMsgDlgBtn kind) const
{
    for (const auto &entry : m_buttons) {
        if (entry.first == kind)
            return entry.second;
    }
    return nullptr;
}

void TMessageForm::Answer(TMsgDlgBtn kind)
{
    // Help leaves the dialog open, so the user can still answer afterwards.
    if (kind == mbHelp) {
        ShowHelpFor(nullptr);
        return;
    }
    done(ModalResultOf(kind));
}

// Dismissing the dialog counts as pressing its cancel button: a Yes/No box gives mrNo, a box with
// only OK gives mrOk. With no such button, as in a self-closing dialog, the result is mrCancel.
void TMessageForm::reject()
{
    if (m_cancelButton) {
        for (const auto &entry : std::as_const(m_buttons)) {
            if (entry.second == m_cancelButton) {
                done(ModalResultOf(entry.first));
                return;
            }
        }
    }
    done(mrCancel);
}

void TMessageForm::keyPressEvent(QKeyEvent *e)
{
    // Escape answers with the cancel button; without one it does nothing.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // click() takes the same path as the mouse. The event is accepted in either case, because
        // QDialog would otherwise close the dialog on Escape, even one offering just Abort, Retry
        // and Ignore.
        if (m_cancelButton)
            m_cancelButton->click();
        e->accept();
        return;
    }
    TZForm::keyPressEvent(e);
}

// To be called once per form: it creates the layout and all child widgets. CreateMessageForm does
// so before the form is handed out.
void TMessageForm::build(const TMessageDlgParams &params)
{
    m_params = params;
    setObjectName(QStringLiteral("MessageForm"));
    const QSize avg = GetAverageCharSize(font());
    // Distances scale with the font, in quarters of the average letter width and eighths of its
    // height; the added 2 and 4 round to the nearest pixel. For letters of 7 by 16 the spacing is
    // 18 by 20 and the margins are 14 by 16.
    const int hSpacing = (10 * avg.width() + 2) / 4;
    const int vSpacing = (10 * avg.height() + 4) / 8;
    const int hMargin = (8 * avg.width() + 2) / 4;
    const int vMargin = (8 * avg.height() + 4) / 8;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(hMargin, vMargin, hMargin, vMargin);
    outer->setSpacing(vSpacing);
    // The window follows the size its contents ask for, and the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto *body = new QHBoxLayout;
    body->setSpacing(hSpacing);
    // Serves as the mark for "no icon"; mtCustom leaves it unchanged and the image label is
    // skipped.
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase;
    switch (params.DlgType) {
    case mtWarning:
        icon = QStyle::SP_MessageBoxWarning;
        break;
    case mtError:
        icon = QStyle::SP_MessageBoxCritical;
        break;
    case mtInformation:
        icon = QStyle::SP_MessageBoxInformation;
        break;
    case mtConfirmation:
        icon = QStyle::SP_MessageBoxQuestion;
        break;
    case mtCustom:
        break;
    }
    if (icon != QStyle::SP_CustomBase) {
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image"));
        const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        image->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(QSize(extent, extent)));
        image->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        body->addWidget(image, 0, Qt::AlignTop);
    }
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("Message"));
    // Keeps a message containing "<" or "&" from being read as rich text.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QString text = params.Message;
    // JoinLangTexts puts "\r\n" between texts; the label gets single line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_message->setText(text);
    // Word-wrapped within half the screen's width.
    int halfScreen = 640;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        halfScreen = screen->availableGeometry().width() / 2;
    // The width is the limit for wrapping, while the large height only keeps the text from being
    // cut. The result becomes the label's least size, so a short message gets a narrow dialog and
    // a long one grows downwards.
    const QRect measured =
        QFontMetrics(m_message->font())
            .boundingRect(QRect(0, 0, halfScreen, 100000), Qt::TextWordWrap | Qt::TextExpandTabs, text);
    m_message->setMinimumSize(measured.width() + 1, measured.height());
    body->addWidget(m_message, 1);
    outer->addLayout(body);

    // A dialog with an interval has no buttons at all, whatever params.Buttons holds.
    if (params.AutoCloseInterval != 0) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        m_timer->setInterval(params.AutoCloseInterval);
        connect(m_timer, &QTimer::timeout, this, [this] {
            // The callback runs while the dialog is still open; the result is mrCancel.
            if (OnAutoClose)
                OnAutoClose(this);
            done(mrCancel);
        });
        // A dialog dismissed early must not have OnAutoClose called for it later.
        connect(this, &QDialog::finished, m_timer, &QTimer::stop);
        // Time counts from here, when the form is built, not from when it appears.
        m_timer->start();
    } else {
        auto *row = new QHBoxLayout;
        row->setSpacing((4 * avg.width() + 2) / 4);
        row->addStretch();
        const int minWidth = (50 * avg.width() + 2) / 4;
        for (const ButtonKind &k : buttonKinds) {
            if (!params.Buttons.testFlag(k.kind))
                continue;
            auto *button = new QPushButton(ButtonCaption(k.kind), this);
            button->setObjectName(QString::fromLatin1(k.name));
            // Otherwise a button would become the default on getting the focus, and Enter would
            // follow the focus instead of the default chosen below.
            button->setAutoDefault(false);
            const TMsgDlgBtn kind = k.kind;
            connect(button, &QPushButton::clicked, this, [this, kind] { Answer(kind); });
            m_buttons.append({k.kind, button});
            row->addWidget(button);
        }
        // The buttons of one dialog share one width: that of the widest caption, at least
        // the least width.
        int buttonWidth = minWidth;
        // Two passes, since the widest button is known only at the end: with a least width of 88
        // and hints of 75 and 110, all become 110 wide.
        for (const auto &entry : std::as_const(m_buttons))
            buttonWidth = qMax(buttonWidth, entry.second->sizeHint().width());
        for (const auto &entry : std::as_const(m_buttons))
            entry.second->setFixedWidth(buttonWidth);
        // The function may be unset, so it is tested before it is called. When it agrees, an error
        // dialog keeps a gap one button wide to the right of its buttons.
        if (params.DlgType == mtError && errorDialogExtraPlace() && errorDialogExtraPlace()())
            row->addSpacing(buttonWidth);
        row->addStretch();
        outer->addLayout(row);

        TMsgDlgBtn wanted = params.DefaultButton;
        // A default of OK is only a wish: a Yes/No box without OK takes Yes, and one with neither
        // takes Retry. If that is missing too, Button() returns null and no default is set.
        if (wanted == mbOK)
            wanted = params.Buttons.testFlag(mbOK) ? mbOK : params.Buttons.testFlag(mbYes) ? mbYes : mbRetry;
        m_defaultButton = Button(wanted);
        if (m_defaultButton) {
            m_defaultButton->setDefault(true);
            m_defaultButton->setFocus();
        }
        // The first of Cancel, No and OK that is present answers for Escape and for closing the
        // window.
        m_cancelButton = Button(mbCancel);
        if (!m_cancelButton)
            m_cancelButton = Button(mbNo);
        if (!m_cancelButton)
            m_cancelButton = Button(mbOK);
    }

    setWindowTitle(!params.Caption.isEmpty() ? params.Caption : DlgTypeCaption(params.DlgType));
}

TMessageForm *CreateMessageForm(const TMessageDlgParams &params, QWidget *parent)
{
    // The smart pointer deletes the half-built form if a step below throws; release() then gives
    // it to the caller.
    auto form = std::make_unique<TMessageForm>(parent);
    form->build(params);
    form->FinishCreate();
    if (const qiro::GlobalDialogData *global = GlobalDataInstance()) {
        form->SetScanPrefix(global->MessageDlgScanPrefix());
        form->SetScanPostfix(global->MessageDlgScanPostfix());
    }
    return form.release();
}

namespace qiro {

TMessageForm *GlobalDialogData::CreateMessageForm(const TMessageDlgParams &params)
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::CreateMessageForm(params);
}

void SetGlobalDataInstance(GlobalDialogData *instance)
{
    g_globalData = instance;
}

MessageDialogHook SetMessageDialogHook(MessageDialogHook hook)
{
    // The old hook is returned so that a caller can put it back when done; an empty one turns the
    // hook off.
    MessageDialogHook previous = std::move(g_hook);
    g_hook = std::move(hook);
    return previous;
}

} // namespace qiro

qiro::GlobalDialogData *GlobalDataInstance()
{
    return g_globalData;
}

namespace {

int showOnGuiThread(const TMessageDlgParams &params)
{
    qiro::GlobalDialogData *global = GlobalDataInstance();
    std::unique_ptr<TMessageForm> form(global ? global->CreateMessageForm(params)
                                              : CreateMessageForm(params));
    // The size must be settled before the frame is read, or centring would use the wrong measures.
    form->adjustSize();
    QRect frame = form->frameGeometry();
    // Two negative coordinates mean the centre of the primary screen. If just one is negative,
    // that coordinate stays where the form already is.
    if (params.Left < 0 && params.Top < 0) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            frame.moveCenter(screen->availableGeometry().center());
    } else {
        if (params.Left >= 0)
            frame.moveLeft(params.Left);
        if (params.Top >= 0)
            frame.moveTop(params.Top);
    }
    form->move(frame.topLeft());

    if (g_hook) {
        const qiro::MessageDialogRecord record{params.DlgType, params.Buttons, form->windowTitle(),
                                               form->MessageLabel()->text(), form.get()};
        // Copied: the hook may install another one.
        const qiro::MessageDialogHook hook = g_hook;
        // An answer ends the call without showing the dialog, and the form is deleted on return;
        // an empty optional lets it go on as usual.
        if (const std::optional<int> answer = hook(record))
            return *answer;
    }

    // Clears the current dialog on every way out, exceptions included. Declared after the form, it
    // is destroyed before it, so the global object is not left pointing at a deleted form. The
    // comparison covers an instance replaced or removed while the dialog was open.
    struct CurrentDialog
    {
        qiro::GlobalDialogData *global;
        ~CurrentDialog()
        {
            if (global && GlobalDataInstance() == global)
                global->SetCurrentDialog(nullptr);
        }
    } current{global};
    if (global)
        global->SetCurrentDialog(form.get());
    return form->exec();
}

} // namespace

int ShowMessageDialog(const TMessageDlgParams &params)
{
    if (!guiAvailable()) {
        // No windows in this process: the text goes to the log of Qt, the answer is "no".
        qWarning("%s", qPrintable(params.Message));
        // Picks the most cautious answer on offer: Cancel, then No, and OK only when neither is
        // among the buttons.
        return params.Buttons.testFlag(mbCancel) ? mrCancel : params.Buttons.testFlag(mbNo) ? mrNo : mrOk;
    }
    if (!qiro::detail::onGuiThread()) {
        int result = mrNone;
        // The calling thread waits until the dialog is answered, which is why the lambda may refer
        // to its local variables. On the GUI thread itself such a call would wait for itself
        // forever, hence the test above.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { result = showOnGuiThread(params); },
            Qt::BlockingQueuedConnection);
        return result;
    }
    return showOnGuiThread(params);
}

// All types are checked first, so a wrong type throws even when there is no language source. After
// that, false means that texts cannot be looked up or that an id is unknown; an empty list passes.
bool ValidateLangIDs(const QVariantList &ids)
{
    for (const QVariant &id : ids) {
        switch (id.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            break;
        default:
            throw Exception(QStringLiteral("Invalid parameter type. Language id must be integer."));
        }
    }
    TZLanguageSource *source = GetLanguageSource();
    if (!GlobalDataInstance() || !source)
        return false;
    for (const QVariant &id : ids) {
        if (!source->HasTextID(id.toInt()))
            return false;
    }
    return true;
}

QString JoinLangTexts(const QVariantList &ids)
{
    QString result;
    if (!ValidateLangIDs(ids))
        return result;
    for (const QVariant &id : ids) {
        // Tests the text so far, not the position, so empty texts at the start leave no blank
        // lines.
        if (!result.isEmpty())
            result += QStringLiteral("\r\n");
        result += GetLangText(id.toInt(), QString());
    }
    return result;
}

// All or nothing: one unknown id makes both message and caption fall back to the defaults. params
// is a copy, so the caller's record stays as it was.
int MessageDlgByIDs(const QVariantList &ids, int captionId, const QString &defaultMessage,
                    const QString &defaultCaption, TMessageDlgParams params)
{
    if (ValidateLangIDs(ids)) {
        params.Caption = GetLangText(captionId, defaultCaption);
        params.Message = JoinLangTexts(ids);
    } else {
        params.Caption = defaultCaption;
        params.Message = defaultMessage;
    }
    return ShowMessageDialog(params);
}

int AppMessageDlg(const QString &message, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                  TMsgDlgBtn defaultButton, const QString &caption, int autoCloseInterval)
{
    TMessageDlgParams params;
    params.Message = message;
    params.DlgType = dlgType;
    params.Buttons = buttons;
    // Without global data the default button, caption and interval passed in are ignored, and the
    // record keeps its own initial values.
    if (GlobalDataInstance()) {
        params.DefaultButton = defaultButton;
        params.Caption = caption;
        params.AutoCloseInterval = autoCloseInterval;
    }
    return ShowMessageDialog(params);
}

int AppMessageDlgByID(int textId, TMsgDlgType dlgType, TMsgDlgButtons buttons, const QString &defaultMessage,
                      TMsgDlgBtn defaultButton, const QString &caption, int autoCloseInterval)
{
    // With no global data the ids could not be validated anyway, so the default message is shown
    // directly, without the caption, default button and interval.
    if (!GlobalDataInstance())
        return AppMessageDlg(defaultMessage, dlgType, buttons);
    TMessageDlgParams params;
    params.DlgType = dlgType;
    params.Buttons = buttons;
    params.DefaultButton = defaultButton;
    params.AutoCloseInterval = autoCloseInterval;
    // The braces make a list of one id, which as an int passes the type check in ValidateLangIDs.
    return MessageDlgByIDs({textId}, 0, defaultMessage, caption, params);
}
