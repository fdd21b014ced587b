/*
 * Builds a modal dialog of four text fields and runs it for callers that want proxy settings
 * edited. The constructor makes the widgets, wires both buttons to the dialog's result and lays
 * everything out. The static call creates a form on the stack, fills it from the caller's strings,
 * blocks until it closes and writes the texts back into the same strings. Nothing is stored or
 * checked here.
 */
#include "framework/ui/proxyurlform.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zstdctrls.h"
#include "framework/ui/servermanager_p.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TZProxyUrlForm::TZProxyUrlForm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ZProxyUrlForm"));
    setWindowTitle(QStringLiteral("Proxy Server"));
    Language()->SetLanguageID(-30156);
    SetUseCaptionPrefix(false);

    auto *fields = new QFormLayout;
    // Takes the member pointers by reference, so each call fills in two of the form's fields. The
    // object names come from one stem: "Url" gives "UrlLabel" and "UrlEdit". The rows appear in
    // the order of the calls.
    auto addField = [&](TZLabel *&label, TZEdit *&edit, const QString &caption, const QString &name) {
        label = new TZLabel(caption, this);
        label->setObjectName(name + QStringLiteral("Label"));
        edit = new TZEdit(this);
        edit->SetName(name + QStringLiteral("Edit"));
        label->setBuddy(edit);
        qiro::detail::SelectAllOnEnter(edit);
        fields->addRow(label, edit);
    };
    addField(UrlLabel, UrlEdit, QStringLiteral("Url"), QStringLiteral("Url"));
    addField(UsernameLabel, UsernameEdit, QStringLiteral("Username"), QStringLiteral("Username"));
    addField(PasswordLabel, PasswordEdit, QStringLiteral("Password"), QStringLiteral("Password"));
    addField(ByPassLabel, ByPassEdit, QStringLiteral("ByPass list"), QStringLiteral("ByPass"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    ByPassEdit->setToolTip(
        QStringLiteral("Don't use proxy server for addresses beginning with items of this list "
                       "(Use semicolons \";\" to separate entries )"));
    UrlEdit->setMinimumWidth(UrlEdit->fontMetrics().averageCharWidth() * 40);
    fields->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);

    CancelBtn = new TZButton(QStringLiteral("&Cancel"), this);
    CancelBtn->SetName(QStringLiteral("CancelBtn"));
    CancelBtn->Language()->SetLanguageID(-103);
    // Without this, Enter would press Cancel while it has the focus; now it goes to the default
    // button, Ok.
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    OkBtn = new TZButton(QStringLiteral("&Ok"), this);
    OkBtn->SetName(QStringLiteral("OkBtn"));
    OkBtn->Language()->SetLanguageID(-30033);
    OkBtn->setDefault(true);
    OkBtn->SetModalResult(QDialog::Accepted);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
    // Stops the user from shrinking the dialog below what the fields and buttons need.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    UrlEdit->setFocus();
    FinishCreate();
}

TZProxyUrlForm::~TZProxyUrlForm() = default;

// All four values are plain QStrings and their order differs from the rows on screen, so swapped
// arguments would still compile.
bool TZProxyUrlForm::AskProxySettings(QString &proxyUrl, QString &byPassList, QString &password,
                                      QString &userName, QWidget *owner)
{
    TZProxyUrlForm form(owner);
    form.UrlEdit->setText(proxyUrl);
    form.ByPassEdit->setText(byPassList);
    form.PasswordEdit->setText(password);
    form.UsernameEdit->setText(userName);
    const bool ok = form.exec() == QDialog::Accepted;
    // Cancel does not restore the old values: a caller that wants to drop the edits must pass
    // copies or ignore the strings on false.
    proxyUrl = form.UrlEdit->text();
    byPassList = form.ByPassEdit->text();
    password = form.PasswordEdit->text();
    userName = form.UsernameEdit->text();
    return ok;
}
