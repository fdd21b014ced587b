#pragma once
// The credentials dialog (user name and password, or a six-character quick-login
// code) and the waiting window the session shows while it connects.
//
// The dialog only collects the credentials; the server judges them when the start-up
// data is loaded. In quick-login mode the dialog verifies the code itself as soon as
// six characters are typed.

#include "controls/zform.h"

#include <QDialog>
#include <QPointer>

class QTimer;
class TZButton;
class TZComboBox;
class TZEdit;
class TZLabel;
class TZPageControl;
class TZProgressBar;
class TZTabSheet;
class TZRpcClientDBSession;

// "Please wait!": long operations reuse it, showing a progress bar with their own text.
class Tfrm_Connecting : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Connecting(QWidget *owner = nullptr);

    TZLabel *Label2 = nullptr;
    TZProgressBar *ZProgressBar1 = nullptr;
    TZProgressBar *RProgressBar2 = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
};

class TfrmSecurityLogin : public TZForm
{
    Q_OBJECT
public:
    // The given password is not shown; the user-name box starts with userName.
    TfrmSecurityLogin(QWidget *owner, bool quickLogin, const QString &titleSuffix, bool userNameLocked,
                      const QString &password, const QString &userName);
    ~TfrmSecurityLogin() override;

    // The session quick-login codes are verified on; null: the application's.
    void SetSession(TZRpcClientDBSession *session);
    bool QuickLogin() const { return m_quickLogin; }

    TZPageControl *ThePageControl = nullptr;
    TZTabSheet *UserSheet = nullptr;
    TZLabel *lbUserName = nullptr;
    TZEdit *ebUserName = nullptr;
    TZLabel *lbPassword = nullptr;
    TZEdit *ebPassword = nullptr;
    TZLabel *CapsLockLabel = nullptr;
    TZLabel *lbSite = nullptr;
    TZComboBox *dblcmbSite = nullptr;
    TZButton *LoginBtn = nullptr;
    TZButton *CancelBtn = nullptr;
    QTimer *CapsLockTimer = nullptr;

    void ZFormShow();
    // True when the key was consumed.
    bool FormKeyDown(int key);
    void CapsLockTimerTimer();
    void LoginBtnClick();
    void ebPasswordChange();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void setCapsLockWarning(bool on);

    bool m_areasAfterPaint = false;

    bool m_quickLogin;
    QPointer<QObject> m_session; // the session; cleared when it goes
    bool m_blinkRed = true;
};

// Shows the credentials dialog modally; true on OK, with the user name and the
// password (in quick-login mode the four characters after the code). On Cancel both
// keep their values.
bool ShowCredentialsDialog(QWidget *owner, QString &userName, QString &password, bool quickLogin,
                           const QString &titleSuffix, TZRpcClientDBSession *session, bool userNameLocked);
