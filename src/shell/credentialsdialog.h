#pragma once
// The small dialog that asks for a user name and a password of another system (a
// mailbox, a remote service). The password is only handed back to the caller: it is
// never stored, logged or shown.

#include <QDialog>

class QLineEdit;
class TZButton;

class TCredentialsDlg : public QDialog
{
    Q_OBJECT
public:
    TCredentialsDlg(QWidget *owner, const QString &caption, const QString &userName);

    QLineEdit *e_user = nullptr;
    QLineEdit *e_password = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
};

// True after OK, with the typed user name and password.
bool AskLoginCredentials(QWidget *owner, const QString &caption, QString &userName, QString &password);
