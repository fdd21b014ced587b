/*
 * Collects an old and a new password in a modal dialog and hands them to a callback, closing with
 * success only when that callback returns true. ShowChangePasswordDialog fills the window before
 * exec(), the show event picks the first focus, and SaveBtnClick does the checks and the call. Key
 * presses arrive by two routes: the event filter on the focusable controls, and keyPressEvent for
 * what those controls leave unhandled. Both routes bring the shared Caps Lock state up to date
 * first and then call FormKeyDown. That state drives a warning label, which a timer blinks.
 */
#include "framework/ui/changepasswordform.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/updatingclientmanager.h"
#include "framework/ui/zsession.h"
#include "framework/ztimer.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

namespace {

// Qt has no portable query for the Caps Lock state. On X11 every key event carries
// the lock bit of the keyboard state before the key; elsewhere the state is followed
// by counting the Caps Lock presses the window sees, starting from off.
bool &capsLockState()
{
    // Lives for the whole process and is shared by all instances, so a new window starts from what
    // the last one learned, not from off.
    static bool on = false;
    return on;
}

// Means the lock only in X11's modifier state; the native modifiers of other platforms use their
// bits differently, so the result counts only when onX11() is true.
constexpr quint32 X11LockMask = 0x2;

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Follows the state with one key press; true when it changed.
bool followCapsLock(const QKeyEvent *e)
{
    const bool before = capsLockState();
    const bool lockBit = e->nativeModifiers() & X11LockMask;
    // On X11 a Caps Lock press with the bit clear is the one that turns the lock on, hence the
    // inversion. For another key the bit is already the current state, which also picks up a
    // toggle made while a different window had the focus. Elsewhere, other keys leave the state
    // alone.
    if (e->key() == Qt::Key_CapsLock)
        capsLockState() = onX11() ? !lockBit : !capsLockState();
    else if (onX11())
        capsLockState() = lockBit;
    return capsLockState() != before;
}

QString invalidCaption()
{
    return GetLangText(-10122, QStringLiteral("Password is invalid"));
}

} // namespace

TfrmSecurityChangePassword::TfrmSecurityChangePassword(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmSecurityChangePassword"));
    auto *grid = new QGridLayout(this);
    // Ties the window to its layout's size hint, so it adapts when the old-password row is hidden
    // or the warning label appears.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    InfoLabel = new TZLabel(this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setAlignment(Qt::AlignCenter);
    InfoLabel->setWordWrap(true);
    grid->addWidget(InfoLabel, 0, 0, 1, 2);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The standard message-box icon is the fallback for platforms or themes without a
    // "dialog-password" icon.
    const QIcon image = QIcon::fromTheme(QStringLiteral("dialog-password"),
                                         style()->standardIcon(QStyle::SP_MessageBoxInformation));
    Image1->setPixmap(image.pixmap(32, 32));
    grid->addWidget(Image1, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignTop);

    CapsLockLabel = new TZLabel(GetLangText(-10103, QStringLiteral("Warning: CAPS LOCK is on!")), this);
    CapsLockLabel->setObjectName(QStringLiteral("CapsLockLabel"));
    CapsLockLabel->setAlignment(Qt::AlignCenter);
    QFont warningFont = CapsLockLabel->font();
    warningFont.setBold(true);
    CapsLockLabel->setFont(warningFont);
    CapsLockLabel->hide();
    grid->addWidget(CapsLockLabel, 1, 0, 1, 2);

    // label and edit are references to the member pointers, so each call fills in two members as
    // well as the grid row. The buddy link makes the caption's & shortcut move the focus to the
    // edit.
    auto addRow = [&](int row, int textId, const char *caption, const char *labelName, const char *editName,
                      TZLabel *&label, TZEdit *&edit) {
        label = new TZLabel(GetLangText(textId, QString::fromUtf8(caption)), this);
        label->setObjectName(QLatin1String(labelName));
        edit = new TZEdit(this);
        edit->SetName(QLatin1String(editName));
        edit->setEchoMode(QLineEdit::Password);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, 1, 2);
    };
    addRow(2, -10099, "&Old password:", "lbOldPassword", "ebOldPassword", lbOldPassword, ebOldPassword);
    addRow(3, -10098, "&New password:", "lbNewPassword", "ebNewPassword", lbNewPassword, ebNewPassword);
    addRow(4, -10097, "Confirm &password:", "lbNewPasswordConfirm", "ebNewPasswordConfirm",
           lbNewPasswordConfirm, ebNewPasswordConfirm);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    SaveBtn = new TZButton(GetLangText(-10117, QStringLiteral("&Save")), this);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    SaveBtn->setDefault(true);
    CancelBtn = new TZButton(GetLangText(-103, QStringLiteral("&Cancel")), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CancelBtn);
    grid->addLayout(buttons, 5, 0, 1, 3);
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    CapsLockTimer = new TZTimer(this);
    CapsLockTimer->SetName(QStringLiteral("CapsLockTimer"));
    // Stays off until setCapsLockWarning(true); there is nothing to blink while the label is
    // hidden.
    CapsLockTimer->SetEnabled(false);
    CapsLockTimer->SetInterval(250);
    CapsLockTimer->SetOnTimer([this](TZTimer *) { CapsLockTimerTimer(); });

    setMinimumWidth(288);

    // The window sees the keys before the focused control.
    for (QWidget *w : {static_cast<QWidget *>(ebOldPassword), static_cast<QWidget *>(ebNewPassword),
                       static_cast<QWidget *>(ebNewPasswordConfirm), static_cast<QWidget *>(SaveBtn),
                       static_cast<QWidget *>(CancelBtn)})
        w->installEventFilter(this);

    // Gives the info label and the window caption valid texts even if the caller sets neither.
    // Both calls must come after InfoLabel exists.
    SetMinimumLength(0);
    SetUserName(QString());
}

TfrmSecurityChangePassword::~TfrmSecurityChangePassword() = default;

// Only stores the limit and describes it on the label; the check itself is in SaveBtnClick. A
// negative length is kept as given but treated like 0.
void TfrmSecurityChangePassword::SetMinimumLength(int length)
{
    m_minimumLength = length;
    if (length <= 0)
        InfoLabel->setText(GetLangText(-10120, QStringLiteral("Password can be empty.")));
    else
        InfoLabel->setText(FormatB(
            GetLangText(-10119, QStringLiteral("Minimum password length is %d characters.")), {length}));
}

void TfrmSecurityChangePassword::SetUserName(const QString &userName)
{
    m_userName = userName;
    setWindowTitle(FormatB(GetLangText(-10118, QStringLiteral("Type new password for user %s")), {userName}));
}

bool TfrmSecurityChangePassword::CapsLockOn()
{
    return capsLockState();
}

void TfrmSecurityChangePassword::setWarningColour(const QColor &colour)
{
    QPalette palette = CapsLockLabel->palette();
    palette.setColor(QPalette::WindowText, colour);
    CapsLockLabel->setPalette(palette);
}

// Switches label and timer together. Turning the warning off also resets the blink phase to red,
// since the timer may have stopped on black, and the next warning should not begin in that phase.
void TfrmSecurityChangePassword::setCapsLockWarning(bool on)
{
    CapsLockLabel->setVisible(on);
    CapsLockTimer->SetEnabled(on);
    if (!on) {
        m_blinkRed = true;
        setWarningColour(Qt::red);
    }
}

// Puts the cursor where typing is needed: in the old-password box if it is empty and usable,
// otherwise in the new one. isVisibleTo(this) asks about the box's own hidden flag, whether or not
// the window itself is on screen yet.
void TfrmSecurityChangePassword::FormShow()
{
    setCapsLockWarning(capsLockState());
    if (ebOldPassword->text().isEmpty() && ebOldPassword->isVisibleTo(this) && ebOldPassword->isEnabled())
        ebOldPassword->setFocus();
    else
        ebNewPassword->setFocus();
}

void TfrmSecurityChangePassword::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    FormShow();
}

// Expects followCapsLock to have seen the key already, because for Caps Lock it only displays the
// state. Return and Enter save here, and reporting them as used up keeps QDialog from clicking its
// default button for the same press.
bool TfrmSecurityChangePassword::FormKeyDown(int key)
{
    if (key == Qt::Key_CapsLock) {
        setCapsLockWarning(capsLockState());
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        SaveBtnClick();
        return true;
    }
    return false;
}

bool TfrmSecurityChangePassword::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(e);
        // Caps Lock itself is left out because FormKeyDown refreshes the warning for it. This
        // branch serves the X11 case where an ordinary key reveals that the lock has changed.
        if (followCapsLock(key) && key->key() != Qt::Key_CapsLock)
            setCapsLockWarning(capsLockState());
        if (FormKeyDown(key->key()))
            return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TfrmSecurityChangePassword::keyPressEvent(QKeyEvent *e)
{
    // A key the focused control ignored has already passed through eventFilter, so it is followed
    // a second time here. That is harmless for ordinary keys, which set the state to the same
    // value again; a Caps Lock press, which toggles, is consumed by the filter and so counted
    // once.
    if (followCapsLock(e) && e->key() != Qt::Key_CapsLock)
        setCapsLockWarning(capsLockState());
    if (FormKeyDown(e->key()))
        return;
    QDialog::keyPressEvent(e);
}

void TfrmSecurityChangePassword::CapsLockTimerTimer()
{
    m_blinkRed = !m_blinkRed;
    setWarningColour(m_blinkRed ? QColor(Qt::red) : QColor(Qt::black));
}

void TfrmSecurityChangePassword::SaveBtnClick()
{
    const QString newPassword = ebNewPassword->text();
    // With a minimum of 8, "abc" has size 3 and is refused before the repetition is compared. With
    // 0 the test is skipped, and two empty boxes pass both checks. size() counts UTF-16 units, so
    // a character outside the basic plane counts as two.
    if (m_minimumLength > 0 && newPassword.size() < m_minimumLength) {
        AppMessageDlg(
            FormatB(GetLangText(-10121, QStringLiteral("Password can not be shorter then %d characters.")),
                    {m_minimumLength}),
            mtError, mbOK, mbOK, invalidCaption());
        ebNewPassword->setFocus();
        return;
    }
    if (newPassword != ebNewPasswordConfirm->text()) {
        AppMessageDlg(GetLangText(-10123, QStringLiteral("Passwords do not match")), mtError, mbOK, mbOK,
                      invalidCaption());
        ebNewPasswordConfirm->setFocus();
        return;
    }
    // Stays false when no changer is set, when it refuses and when it throws one of the caught
    // types, so in those cases the window stays open with its texts for another try. Only the
    // exceptions are reported here.
    bool changed = false;
    try {
        changed = m_changer && m_changer(m_userName, ebOldPassword->text(), newPassword);
    } catch (const Exception &e) {
        AppMessageDlg(e.Message(), mtError, mbOK);
    } catch (const std::exception &e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
    }
    if (changed) {
        accept();
        return;
    }
    // After a refusal the old password is the first thing to retype; when its box is hidden, the
    // new one takes the focus.
    if (ebOldPassword->isVisibleTo(this) && ebOldPassword->isEnabled())
        ebOldPassword->setFocus();
    else
        ebNewPassword->setFocus();
}

bool ShowChangePasswordDialog(QWidget *owner, int minimumLength, const QString &userName,
                              const QString &oldPasswordText, bool showOldPassword,
                              TChangePasswordFunc changer)
{
    TfrmSecurityChangePassword dialog(owner);
    // The text is set even when the box is hidden: SaveBtnClick reads it from there, so a caller
    // can supply the old password without showing it.
    dialog.ebOldPassword->setText(oldPasswordText);
    dialog.lbOldPassword->setVisible(showOldPassword);
    dialog.ebOldPassword->setVisible(showOldPassword);
    dialog.SetUserName(userName);
    // The server refuses a password shorter than its own minimum, whatever the caller asks.
    dialog.SetMinimumLength(
        qMax(minimumLength,
             qiro::DocumentPathValue(qiro::LastServerInfo(), QStringLiteral("security.min_password_length")).toInt()));
    // The dialog holds the changer only until this function returns, and exec() blocks until the
    // window closes, so the callable may refer to the caller's local variables.
    dialog.SetChanger(std::move(changer));
    return dialog.exec() == QDialog::Accepted;
}
