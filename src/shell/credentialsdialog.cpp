/*
 * Builds a modal form with a user name and a masked password, and hands back what was typed
 * through reference parameters. The constructor wires the two buttons to accept and reject;
 * AskLoginCredentials keeps the dialog on the stack and reads its edits once exec returns. Unless
 * the dialog is accepted, the caller's strings keep their old values.
 */
#include "shell/credentialsdialog.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TCredentialsDlg::TCredentialsDlg(QWidget *owner, const QString &caption, const QString &userName) : QDialog(owner)
{
    setObjectName(QStringLiteral("credentials_dlg"));
    setWindowTitle(caption);
    e_user = new QLineEdit(userName, this);
    e_user->setObjectName(QStringLiteral("e_user"));
    e_password = new QLineEdit(this);
    e_password->setObjectName(QStringLiteral("e_password"));
    e_password->setEchoMode(QLineEdit::Password);
    b_ok = new TZButton(this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setText(GetLangText(1000035, QStringLiteral("Ok")));
    b_ok->setDefault(true);
    b_cancel = new TZButton(this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    b_cancel->setText(GetLangText(1000036, QStringLiteral("Cancel")));
    auto *form = new QFormLayout;
    form->addRow(GetLangText(-10101, QStringLiteral("&Név:")), e_user);
    form->addRow(GetLangText(-10102, QStringLiteral("&Password:")), e_password);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // With a name already given only the password is left to type, so the cursor starts there.
    if (!userName.isEmpty())
        e_password->setFocus();
}

bool AskLoginCredentials(QWidget *owner, const QString &caption, QString &userName, QString &password)
{
    TCredentialsDlg dialog(owner, caption, userName);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Outer blanks of the name are dropped, while the password is taken exactly as typed, since
    // blanks can belong to it.
    userName = dialog.e_user->text().trimmed();
    password = dialog.e_password->text();
    dialog.e_password->clear();
    return true;
}
