/*
 * Collects a user name and password, or a six-character quick code, and shows the waiting window.
 * ShowCredentialsDialog builds the login dialog, runs it modally and reads the boxes after it was
 * accepted. Key presses reach FormKeyDown through the event filter or keyPressEvent, and Enter
 * goes on to LoginBtnClick, which checks the form of the name and accepts. In quick mode
 * ebPasswordChange takes that part and accepts once the security module has confirmed the code.
 * The Caps Lock state is shared by the login dialogs of the process, so a later dialog starts with
 * what an earlier one saw.
 */
#include "shell/logindialog.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/ui/globaldata.h"
#include "rpc/rpcsession.h"
#include "shell/dmsecurity.h"
#include "shell/programareas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int QuickCodeLength = 6;

// Qt cannot ask the keyboard for the Caps Lock state on every platform: it is followed
// by the Caps Lock presses the login windows see, starting from off.
bool &capsLockOn()
{
    // One flag for the whole process, so the state outlives the dialog that noticed the key press.
    static bool on = false;
    return on;
}

// Goes through the security module's global data when both exist; otherwise a plain message box is
// used, so a refusal is shown even before the module is there.
void showLoginMessage(const QString &text)
{
    TdmSecurity *module = dmSecurity();
    if (TZGlobalData *globalData = module ? module->GlobalData() : nullptr)
        globalData->ShowMessage(text);
    else
        AppMessageDlg(text, mtCustom, mbOK);
}

} // namespace

// --- Tfrm_Connecting -------------------------------------------------------------

Tfrm_Connecting::Tfrm_Connecting(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frm_Connecting"));
    // The window only tells that the program waits: the keys typed meanwhile stay with the
    // window in use instead of going to it and being lost.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(this);
    // The window takes the size its layout asks for. Hidden progress bars need no room, so it
    // grows when a long operation shows one and shrinks again when the bar is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Label2 = new TZLabel(QStringLiteral("Please wait!"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    // Room for 24 wide letters, measured after the font became bold, keeps the window from
    // shrinking to the width of a short text.
    Label2->setMinimumWidth(Label2->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    layout->addWidget(Label2);
    ZProgressBar1 = new TZProgressBar(this);
    ZProgressBar1->setObjectName(QStringLiteral("ZProgressBar1"));
    ZProgressBar1->hide();
    layout->addWidget(ZProgressBar1);
    RProgressBar2 = new TZProgressBar(this);
    RProgressBar2->setObjectName(QStringLiteral("RProgressBar2"));
    RProgressBar2->hide();
    layout->addWidget(RProgressBar2);
}

void Tfrm_Connecting::showEvent(QShowEvent *e)
{
    Label2->setVisible(true);
    // The text is looked up at each show, not in the constructor, so a language store filled later
    // still counts. A caller's own text has to be set after the show, since a text found here
    // replaces it; with none found the label keeps what it has.
    const QString text = GetLangText(1000906, QString());
    if (!text.isEmpty())
        Label2->setText(text);
    QDialog::showEvent(e);
}

// --- TfrmSecurityLogin -----------------------------------------------------------

TfrmSecurityLogin::TfrmSecurityLogin(QWidget *owner, bool quickLogin, const QString &titleSuffix,
                                     bool userNameLocked, const QString &password, const QString &userName)
    : TZForm(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_quickLogin(quickLogin)
{
    Q_UNUSED(password); // never shown
    SetName(QStringLiteral("frmSecurityLogin"));
    setWindowTitle(QStringLiteral("Login"));

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ThePageControl = new TZPageControl(this);
    ThePageControl->setObjectName(QStringLiteral("ThePageControl"));
    UserSheet = ThePageControl->AddPage(GetLangText(-10100, QStringLiteral("&User")));
    UserSheet->setObjectName(QStringLiteral("UserSheet"));
    layout->addWidget(ThePageControl);

    auto *form = new QFormLayout(UserSheet);
    lbUserName = new TZLabel(GetLangText(-10101, QStringLiteral("&Név:")), UserSheet);
    lbUserName->setObjectName(QStringLiteral("lbUserName"));
    ebUserName = new TZEdit(UserSheet);
    ebUserName->SetName(QStringLiteral("ebUserName"));
    ebUserName->setText(userName);
    ebUserName->Required()->SetRequired(true);
    lbUserName->setBuddy(ebUserName);
    form->addRow(lbUserName, ebUserName);

    lbPassword = new TZLabel(GetLangText(-10102, QStringLiteral("&Password:")), UserSheet);
    lbPassword->setObjectName(QStringLiteral("lbPassword"));
    ebPassword = new TZEdit(UserSheet);
    ebPassword->SetName(QStringLiteral("ebPassword"));
    ebPassword->setEchoMode(QLineEdit::Password);
    lbPassword->setBuddy(ebPassword);
    form->addRow(lbPassword, ebPassword);

    CapsLockLabel =
        new TZLabel(GetLangText(-10103, QStringLiteral("Warning: CAPS LOCK is down!")), UserSheet);
    CapsLockLabel->setObjectName(QStringLiteral("CapsLockLabel"));
    QFont warningFont = CapsLockLabel->font();
    warningFont.setBold(true);
    warningFont.setUnderline(true);
    CapsLockLabel->setFont(warningFont);
    CapsLockLabel->setStyleSheet(QStringLiteral("color: red"));
    CapsLockLabel->hide();
    form->addRow(CapsLockLabel);

    lbSite = new TZLabel(QStringLiteral("&Telephely"), UserSheet);
    lbSite->setObjectName(QStringLiteral("lbSite"));
    dblcmbSite = new TZComboBox(UserSheet);
    dblcmbSite->setObjectName(QStringLiteral("dblcmbSite"));
    form->addRow(lbSite, dblcmbSite);
    lbSite->hide();
    dblcmbSite->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    LoginBtn = new TZButton(GetLangText(-10104, QStringLiteral("&Login")), this);
    LoginBtn->setObjectName(QStringLiteral("LoginBtn"));
    CancelBtn = new TZButton(GetLangText(-103, QStringLiteral("Mégsem")), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Enter is handled by the window itself (FormKeyDown), not by a default button.
    for (TZButton *b : {LoginBtn, CancelBtn}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(LoginBtn, &QPushButton::clicked, this, [this] { LoginBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    CapsLockTimer = new QTimer(this);
    CapsLockTimer->setObjectName(QStringLiteral("CapsLockTimer"));
    // The colour changes every 250 ms, so a full red and black cycle takes half a second. The
    // timer is started by setCapsLockWarning, not here.
    CapsLockTimer->setInterval(250);
    connect(CapsLockTimer, &QTimer::timeout, this, [this] { CapsLockTimerTimer(); });

    if (m_quickLogin) {
        // The limit equals the length ebPasswordChange waits for, so the box cannot grow past a
        // complete code. The login button is hidden because the sixth character starts the check,
        // and FormKeyDown reads that hidden state to ignore Enter.
        ebPassword->setMaxLength(QuickCodeLength);
        LoginBtn->hide();
        // In quick mode the name box just mirrors the first two characters of the code.
        ebUserName->SetSoftDisabled(true);
        // These captions come from the language store alone; without a text the
        // normal captions stay rather than blank ones.
        if (const QString sheet = GetLangText(1012663, QString()); !sheet.isEmpty())
            ThePageControl->setTabText(ThePageControl->indexOf(UserSheet), sheet);
        if (const QString cancel = GetLangText(1012662, QString()); !cancel.isEmpty())
            CancelBtn->setText(cancel);
    } else {
        ebUserName->SetSoftDisabled(userNameLocked);
    }
    connect(ebPassword, &QLineEdit::textChanged, this, [this] { ebPasswordChange(); });

    // Keys are seen by the window before the focused control.
    for (QWidget *w : {static_cast<QWidget *>(ebUserName), static_cast<QWidget *>(ebPassword),
                       static_cast<QWidget *>(LoginBtn), static_cast<QWidget *>(CancelBtn),
                       static_cast<QWidget *>(ThePageControl)})
        w->installEventFilter(this);

    // Trimming removes the separating space when there is no suffix.
    setWindowTitle(
        (GetLangText(-10132, QStringLiteral("Belépés")) + QLatin1Char(' ') + titleSuffix).trimmed());
}

TfrmSecurityLogin::~TfrmSecurityLogin() = default;

void TfrmSecurityLogin::SetSession(TZRpcClientDBSession *session)
{
    // Kept as a guarded QObject pointer that turns null when the session is destroyed. The cast
    // back in ebPasswordChange relies on this being the one place that sets it.
    m_session = session;
}

void TfrmSecurityLogin::setCapsLockWarning(bool on)
{
    CapsLockLabel->setVisible(on);
    if (on) {
        CapsLockTimer->start();
    } else {
        CapsLockTimer->stop();
        // Switching off resets the blink phase, so the next warning starts in red even if the
        // timer stopped on black.
        m_blinkRed = true;
        CapsLockLabel->setStyleSheet(QStringLiteral("color: red"));
    }
}

void TfrmSecurityLogin::ZFormShow()
{
    setCapsLockWarning(capsLockOn());
    // The focus goes to the name box when there is a name to fill in and the box may be edited. A
    // remembered or locked name, and quick mode, lead straight to the password.
    if (ebUserName->text().isEmpty() && !ebUserName->SoftDisabled())
        ebUserName->setFocus();
    else
        ebPassword->setFocus();
}

void TfrmSecurityLogin::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    ZFormShow();
    m_areasAfterPaint = true;
}

// The flag set by showEvent is taken and cleared in one step, so one show queues one join; the
// repaints that follow, such as those of the blinking label, find it false. The queued call
// belongs to the dialog and is dropped if the dialog is destroyed first.
void TfrmSecurityLogin::paintEvent(QPaintEvent *e)
{
    TZForm::paintEvent(e);
    // The dialog is drawn first; the areas join in the event loop's next round, while the
    // user reads it. A login given before that joins them first (PostLogin).
    if (std::exchange(m_areasAfterPaint, false))
        QMetaObject::invokeMethod(this, [] { qiro::JoinProgramAreas(); }, Qt::QueuedConnection);
}

// Shared by the event filter and keyPressEvent. A consumed key stops at the filter and does not
// arrive a second time, which matters for Caps Lock: handled twice, the flag would flip back.
bool TfrmSecurityLogin::FormKeyDown(int key)
{
    if (key == Qt::Key_CapsLock) {
        capsLockOn() = !capsLockOn();
        setCapsLockWarning(capsLockOn());
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // isHidden tells whether the button itself was hidden, as quick mode does, independent of
        // whether its window is on screen.
        if (!LoginBtn->isHidden())
            LoginBtnClick();
        // In quick-login mode the code logs in by itself; Enter must not close the window.
        return true;
    }
    return false;
}

bool TfrmSecurityLogin::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent *>(e)->key()))
        return true;
    // The remembered name is selected whenever the field is entered, by key or by mouse,
    // so that a name typed there replaces it instead of being added to it. (A click
    // places the caret after the focus arrives: the selection follows it.)
    if (watched == ebUserName && e->type() == QEvent::FocusIn && !ebUserName->text().isEmpty()) {
        ebUserName->selectAll();
        if (static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason)
            QMetaObject::invokeMethod(
                ebUserName, [edit = ebUserName] { edit->selectAll(); }, Qt::QueuedConnection);
    }
    return TZForm::eventFilter(watched, e);
}

void TfrmSecurityLogin::keyPressEvent(QKeyEvent *e)
{
    // Covers keys delivered to the dialog itself, for which the filter on the child controls is
    // not asked.
    if (FormKeyDown(e->key()))
        return;
    TZForm::keyPressEvent(e);
}

void TfrmSecurityLogin::CapsLockTimerTimer()
{
    m_blinkRed = !m_blinkRed;
    CapsLockLabel->setStyleSheet(m_blinkRed ? QStringLiteral("color: red") : QStringLiteral("color: black"));
}

void TfrmSecurityLogin::LoginBtnClick()
{
    const QString name = ebUserName->text();
    // Tested before the search for spaces, so a name of blanks alone gets the "required" message
    // and not the one about spaces.
    if (name.trimmed().isEmpty()) {
        showLoginMessage(GetLangText(-10096, QStringLiteral("User name required!")));
        ebUserName->setFocus();
        return;
    }
    // The name is handed on as typed, without trimming, so a space at either end is refused just
    // like one in the middle: "ab " and "a b" both stop here.
    if (name.contains(QLatin1Char(' '))) {
        showLoginMessage(
            GetLangText(1013275, QStringLiteral("A bejelentkezési név nem tartalmazhat betüközt.")) +
            QLatin1Char('\n') +
            GetLangText(1013276, QStringLiteral("Ha már felvettek ilyen bej.nevű usert, kérem módosítsák!")));
        ebUserName->setFocus();
        return;
    }
    // Nothing is verified here; accepting ends exec and leaves the check of the password to the
    // caller.
    accept();
}

void TfrmSecurityLogin::ebPasswordChange()
{
    // An ordinary password may well be six characters long and must not start a login while it is
    // being typed.
    if (!m_quickLogin)
        return;
    const QString code = ebPassword->text();
    // Typing "ab1234" sets the name to "a" and then "ab"; from the third character on the name
    // stays. Deleting back to two characters or fewer makes it follow the code again.
    if (code.size() <= 2)
        ebUserName->setText(code);
    if (code.size() != QuickCodeLength)
        return;
    TdmSecurity *module = dmSecurity();
    // For "ab1234" this checks user "ab" with "1234". If the check fails or there is no security
    // module, the dialog stays open with the code in the box, and the next attempt comes when an
    // edit brings the text back to six characters.
    if (module && module->Authenticate(code.left(2), code.mid(2, 4), true,
                                       static_cast<TZRpcClientDBSession *>(m_session.data())))
        accept();
}

bool ShowCredentialsDialog(QWidget *owner, QString &userName, QString &password, bool quickLogin,
                           const QString &titleSuffix, TZRpcClientDBSession *session, bool userNameLocked)
{
    TfrmSecurityLogin dialog(owner, quickLogin, titleSuffix, userNameLocked, password, userName);
    dialog.SetSession(session);
    dialog.lbSite->hide();
    dialog.dblcmbSite->hide();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    userName = dialog.ebUserName->text();
    // The quick code "ab1234" gives the password "1234", the same four characters that were
    // verified; the name box already holds "ab". Both are read while the dialog still exists.
    password = quickLogin ? dialog.ebPassword->text().mid(2, 4) : dialog.ebPassword->text();
    return true;
}
