#pragma once
// The change-password window: a user, or an administrator on a user's behalf, types a
// new password twice (and the old one, unless the caller supplies it). The window
// checks the length rule and the repetition itself; only then does the changer ask
// the server, and the window closes with OK when the change succeeded. The changer
// shows the server's refusals itself.
//
// Passwords are never logged nor shown: the three boxes are in password mode.

#include <QDialog>

#include <functional>

class QLabel;
class TZButton;
class TZEdit;
class TZLabel;
class TZTimer;

// Asks the server to change the password; true on success. A refusal has been shown
// to the user when it returns false.
using TChangePasswordFunc =
    std::function<bool(const QString &userName, const QString &oldPassword, const QString &newPassword)>;

class TfrmSecurityChangePassword : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSecurityChangePassword(QWidget *owner = nullptr);
    ~TfrmSecurityChangePassword() override;

    // The length rule: 0 or less allows any password, the empty one too.
    void SetMinimumLength(int length);
    int MinimumLength() const { return m_minimumLength; }
    // The caption names the user.
    void SetUserName(const QString &userName);
    QString UserName() const { return m_userName; }
    void SetChanger(TChangePasswordFunc changer) { m_changer = std::move(changer); }

    TZLabel *InfoLabel = nullptr;
    TZLabel *CapsLockLabel = nullptr;
    QLabel *Image1 = nullptr;
    TZLabel *lbOldPassword = nullptr;
    TZEdit *ebOldPassword = nullptr;
    TZLabel *lbNewPassword = nullptr;
    TZEdit *ebNewPassword = nullptr;
    TZLabel *lbNewPasswordConfirm = nullptr;
    TZEdit *ebNewPasswordConfirm = nullptr;
    TZButton *SaveBtn = nullptr;
    TZButton *CancelBtn = nullptr;
    TZTimer *CapsLockTimer = nullptr;

    void FormShow();
    // The window's key preview; true when the key was used up.
    bool FormKeyDown(int key);
    void CapsLockTimerTimer();
    void SaveBtnClick();

    // Whether the window believes Caps Lock is on (see the .cpp for how it knows).
    static bool CapsLockOn();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void setCapsLockWarning(bool on);
    void setWarningColour(const QColor &colour);

    int m_minimumLength = 0;
    QString m_userName;
    TChangePasswordFunc m_changer;
    bool m_blinkRed = true;
};

// Shows the window modally for the user: the old-password box holds oldPasswordText
// and is shown only with showOldPassword. True when the password was changed.
bool ShowChangePasswordDialog(QWidget *owner, int minimumLength, const QString &userName,
                              const QString &oldPasswordText, bool showOldPassword,
                              TChangePasswordFunc changer);
