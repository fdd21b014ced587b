/*
 * Lets the user enter, test and store the registration data for NAV online invoicing, in one block
 * for the live and one for the test environment. Both blocks are built and handled by the same
 * code; the prefix "prod_" or "test_" in each TEnvironment forms the widget names and most of the
 * server keys. The form is built first and then filled from the server by LoadData; the button of
 * a block runs TestAndSave for that block alone. The "typed" property on the secret fields links
 * these steps: nsEdit sets it, LoadData clears it, and TestAndSave sends only the secrets that
 * carry it.
 */
#include "invoicing/nav/navsettings.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "framework/ui/globaldata.h"
#include "invoicing/nav/navserverops.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The object name is built by the caller from the environment's prefix, which keeps the fields of
// the two blocks apart.
QLineEdit *nsEdit(QWidget *parent, const QString &name, bool secret = false, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // Secrets of the user: shown masked in both environments. The server hands out only
    // a mask for them, so a secret is sent only once the user has typed a new one.
    if (secret) {
        e->setEchoMode(QLineEdit::Password);
        // textEdited fires for the user's own changes and not for setText, so filling the field
        // from the server does not mark it. With textChanged the loaded mask would count as a new
        // secret and be sent back.
        QObject::connect(e, &QLineEdit::textEdited, e, [e] { e->setProperty("typed", true); });
    }
    e->setReadOnly(readOnly);
    return e;
}

// A field without the property gives false, since an unset property converts to false.
bool nsTyped(const QLineEdit *edit)
{
    return edit->property("typed").toBool();
}

// Without the global data object the message is dropped, and the caller goes on as if it had been
// shown.
void nsMessage(const QString &text)
{
    if (TZGlobalData::Instance())
        TZGlobalData::Instance()->ShowMessage(text);
}

// The caption takes the place of %s, giving for "Adószám" the text "Adószám kötelezo!". Both forms
// use the same text id; the flag changes only the text passed along with it.
QString nsRequired(const QString &caption, bool exclamation)
{
    return FormatB(GetLangText(2205198, exclamation ? QStringLiteral("%s kötelezo!") : QStringLiteral("%s kötelezo")),
                   {caption});
}

} // namespace

// The order matters: both blocks have to exist before the layout takes their boxes, before their
// buttons are connected and before LoadData writes into their fields.
Tnav_online_invoice_settings_frm::Tnav_online_invoice_settings_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("nav_online_invoice_settings_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("NAV Online Számla adatszolgáltatás regisztrációs adatok")));
    buildEnvironment(prod, QStringLiteral("prod_"), GetLangText(0, QStringLiteral("ÉLES")));
    buildEnvironment(test, QStringLiteral("test_"), GetLangText(0, QStringLiteral("TESZT")));
    gb_users = new QGroupBox(
        GetLangText(0, QStringLiteral("\"NAV Online számla adatszolgáltatás lekérdezés\" funkcióval rendelkező felhasználók")),
        this);
    gb_users->setObjectName(QStringLiteral("gb_users"));
    m_users = new QPlainTextEdit(gb_users);
    m_users->setObjectName(QStringLiteral("m_users"));
    m_users->setReadOnly(true);
    (new QVBoxLayout(gb_users))->addWidget(m_users);
    m_help = new QPlainTextEdit(this);
    m_help->setObjectName(QStringLiteral("m_help"));
    m_help->setReadOnly(true);
    m_help->setPlainText(GetLangText(
        0, QStringLiteral("A NAV Online Számla rendszerében regisztrált technikai felhasználó adatait környezetenként "
                          "kell rögzíteni. Mentés előtt a program kommunikációs tesztet végez a NAV szerverével; a "
                          "teszt eredménye az adatokkal együtt tárolódik.")));
    b_close = new QPushButton(GetLangText(0, QStringLiteral("Kilépés")), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    b_close->setAutoDefault(false);
    auto *envs = new QHBoxLayout;
    envs->addWidget(prod.box);
    envs->addWidget(test.box);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(gb_users, 1);
    bottom->addWidget(m_help, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(envs);
    layout->addLayout(bottom);
    layout->addWidget(b_close, 0, Qt::AlignRight);
    resize(980, 640);
    // Closing stores nothing; data reaches the server only through the buttons of the two blocks.
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // The pointer to the block is captured by value. It points to a member of the form, so it
    // stays valid as long as the button can be pressed.
    for (TEnvironment *env : {&prod, &test})
        connect(env->b_test_save, &QPushButton::clicked, this, [this, env] {
            // A refused save is shown as any server error; the fields keep what was entered.
            try {
                // Exceptions have to be caught inside the handler, since they must not pass
                // through Qt's signal delivery. The returned bool is not needed, because
                // TestAndSave has already told the user about refused input.
                TestAndSave(*env);
            } catch (const std::exception &e) {
                qiro::masterdata::ShowRegisterError(this, e);
            }
        });
    LoadData();
    FinishCreate();
}

void Tnav_online_invoice_settings_frm::buildEnvironment(TEnvironment &env, const QString &prefix,
                                                        const QString &caption)
{
    // Set first and kept, because LoadData and TestAndSave later form the server keys from it.
    env.prefix = prefix;
    env.box = new QGroupBox(caption, this);
    env.box->setObjectName(QStringLiteral("gb_") + prefix + QStringLiteral("env"));
    auto *grid = new QGridLayout(env.box);
    int row = 0;
    // Creates a label and its field, stores both through the references and moves to the next row.
    // With prefix "test_" and name "tax_number" the field is called "e_test_tax_number". The label
    // has to be placed before the row++ in the last call, or the pair would be split over two
    // rows.
    const auto line = [&](QLabel *&label, QLineEdit *&edit, const QString &text, const char *name, bool secret) {
        label = new QLabel(text, env.box);
        edit = nsEdit(env.box, QStringLiteral("e_") + prefix + QLatin1String(name), secret);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1, 1, 2);
    };
    line(env.l_tax_number, env.e_tax_number, GetLangText(0, QStringLiteral("Adószám")), "tax_number", false);
    line(env.l_base_url, env.e_base_url, GetLangText(0, QStringLiteral("NAV URL")), "base_url", false);
    line(env.l_user_login, env.e_user_login, GetLangText(0, QStringLiteral("Felhasználónév")), "user_login", false);
    line(env.l_user_password, env.e_user_password, GetLangText(0, QStringLiteral("Jelszó")), "user_password", true);
    line(env.l_user_password2, env.e_user_password2, GetLangText(0, QStringLiteral("Jelszó megerősítése")),
         "user_password2", true);
    line(env.l_xml_sign_key, env.e_xml_sign_key, GetLangText(0, QStringLiteral("XML aláírókulcs")), "xml_sign_key", true);
    line(env.l_xml_exchange_key, env.e_xml_exchange_key, GetLangText(0, QStringLiteral("XML cserekulcs")),
         "xml_exchange_key", true);
    env.b_test_save = new QPushButton(GetLangText(0, QStringLiteral("Kommunikáció tesztelés + Mentés")), env.box);
    env.b_test_save->setObjectName(QStringLiteral("b_") + prefix + QStringLiteral("test_save"));
    // Without this a dialog can make the button its default, and Enter in a field would start a
    // test and save.
    env.b_test_save->setAutoDefault(false);
    grid->addWidget(env.b_test_save, row++, 1, 1, 2);
    // Both icons are created with their pictures at once and share the status line; showStatus
    // decides which of them is seen.
    env.i_ok = new QLabel(env.box);
    env.i_ok->setObjectName(QStringLiteral("i_") + prefix + QStringLiteral("ok"));
    env.i_ok->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(24, 24));
    env.i_error = new QLabel(env.box);
    env.i_error->setObjectName(QStringLiteral("i_") + prefix + QStringLiteral("error"));
    env.i_error->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(24, 24));
    // Read-only for the user, yet more than display: TestAndSave writes the result into these
    // fields and then builds the stored document from them.
    env.e_communication_status = nsEdit(env.box, QStringLiteral("e_") + prefix + QStringLiteral("communication_status"),
                                        false, true);
    env.e_communication_date = nsEdit(env.box, QStringLiteral("e_") + prefix + QStringLiteral("communication_date"),
                                      false, true);
    auto *status = new QHBoxLayout;
    status->addWidget(env.i_ok);
    status->addWidget(env.i_error);
    status->addWidget(env.e_communication_status);
    status->addWidget(env.e_communication_date);
    grid->addLayout(status, row++, 1, 1, 2);
    env.e_communication_user = nsEdit(env.box, QStringLiteral("e_") + prefix + QStringLiteral("communication_user"),
                                      false, true);
    // The label uses the row before the field's row++ advances it, so both land on the same line.
    grid->addWidget(new QLabel(GetLangText(0, QStringLiteral("Utoljára módosította")), env.box), row, 0);
    grid->addWidget(env.e_communication_user, row++, 1, 1, 2);
    env.m_communication_result = new QPlainTextEdit(env.box);
    env.m_communication_result->setObjectName(QStringLiteral("m_") + prefix + QStringLiteral("communication_result"));
    env.m_communication_result->setReadOnly(true);
    grid->addWidget(new QLabel(GetLangText(0, QStringLiteral("NAV szerver válasz")), env.box), row, 0);
    grid->addWidget(env.m_communication_result, row++, 1, 1, 2);
}

// Has to be called after each change of the status text, since nothing connects the two. A status
// other than "OK" or "ERROR", such as the empty one before a first test, hides both icons.
void Tnav_online_invoice_settings_frm::showStatus(TEnvironment &env)
{
    const QString status = env.e_communication_status->text();
    env.i_ok->setVisible(status == QLatin1String("OK"));
    env.i_error->setVisible(status == QLatin1String("ERROR"));
}

// Replaces the content of both blocks, including anything the user has entered. A failed call is
// shown and the form stays open.
void Tnav_online_invoice_settings_frm::LoadData()
{
    m_loading = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant data;
    try {
        if (dm && dm->GetAppSession())
            data = dm->GetAppSession()->Call(QStringLiteral("nav_online_invoice_interface.get_env_data"));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // A key the server does not send is reported and its field stays empty.
    const auto read = [&data](const QString &key) { return JsonReadStr(data, key, QString(), true); };
    // The tax number is read under one key without a prefix, so both blocks show the same one; the
    // other values are read per environment, for example "prod_base_url" and "test_base_url".
    for (TEnvironment *env : {&prod, &test}) {
        const QString p = env->prefix;
        env->e_tax_number->setText(read(QStringLiteral("taxnumber")));
        env->e_base_url->setText(read(p + QStringLiteral("base_url")));
        env->e_user_login->setText(read(p + QStringLiteral("user_login")));
        env->e_user_password->setText(read(p + QStringLiteral("user_password")));
        // The confirmation gets the same text as the password, so a form whose password was not
        // touched passes the comparison in TestAndSave.
        env->e_user_password2->setText(env->e_user_password->text());
        env->e_xml_sign_key->setText(read(p + QStringLiteral("xml_sign_key")));
        env->e_xml_exchange_key->setText(read(p + QStringLiteral("xml_exchange_key")));
        // The texts just loaded are not the user's, so marks left from earlier typing must go;
        // otherwise a loaded mask would be sent as a new secret.
        for (QLineEdit *secret : {env->e_user_password, env->e_user_password2, env->e_xml_sign_key, env->e_xml_exchange_key})
            secret->setProperty("typed", false);
        env->e_communication_date->setText(read(p + QStringLiteral("communication_date")));
        env->e_communication_user->setText(read(p + QStringLiteral("communication_user")));
        env->e_communication_status->setText(read(p + QStringLiteral("communication_status")));
        env->m_communication_result->setPlainText(read(p + QStringLiteral("communication_result")));
    }
    // Only now do the status fields hold the loaded values from which the icons are chosen.
    showStatus(prod);
    showStatus(test);
    if (dm) {
        // Lists the users holding the right to the query function, one per line; it is information
        // only and is not sent back.
        const QStringList users = dm->GetUsersWithRight(QStringLiteral("nav_online_inv_show"), QStringLiteral("- "));
        m_users->setPlainText(users.join(QLatin1Char('\n')));
    }
    m_loading = false;
}

// Checks the input, runs the communication test, writes its outcome into the fields and stores the
// block. False means that the input was refused and nothing was sent. True means that the data was
// stored, whether or not the test succeeded. Exceptions from the save go up to the button's
// handler.
bool Tnav_online_invoice_settings_frm::TestAndSave(TEnvironment &env)
{
    // The required fields in their order; an empty confirmation names the password.
    const std::pair<QLineEdit *, QLabel *> required[] = {{env.e_tax_number, env.l_tax_number},
                                                          {env.e_base_url, env.l_base_url},
                                                          {env.e_user_login, env.l_user_login},
                                                          {env.e_user_password, env.l_user_password},
                                                          {env.e_user_password2, env.l_user_password}};
    for (const auto &[edit, label] : required) {
        // Trimming serves only this test: a field with nothing but spaces is refused, but other
        // values are sent exactly as entered. A loaded mask counts as filled in, so unchanged
        // secrets do not have to be typed again.
        if (edit->text().trimmed().isEmpty()) {
            nsMessage(nsRequired(label->text(), true));
            edit->setFocus();
            return false;
        }
    }
    // An exact comparison, in which case and surrounding spaces count. If only one of the two
    // password fields is changed, the block is refused here.
    if (env.e_user_password->text() != env.e_user_password2->text()) {
        nsMessage(GetLangText(0, QStringLiteral("Jelszavak nem egyeznek!")));
        env.e_user_password2->setFocus();
        return false;
    }
    // The keys are checked last, so an empty or mismatched password is reported before a missing
    // key.
    for (const auto &[edit, label] : {std::pair{env.e_xml_sign_key, env.l_xml_sign_key},
                                      std::pair{env.e_xml_exchange_key, env.l_xml_exchange_key}}) {
        if (edit->text().trimmed().isEmpty()) {
            nsMessage(nsRequired(label->text(), false));
            edit->setFocus();
            return false;
        }
    }
    // The test describes a single environment, so its keys have no prefix: "base_url" here, but
    // "test_base_url" in the stored document below.
    QVariant registration;
    JsonNewObject(registration);
    JsonPut(registration, QStringLiteral("taxnumber"), env.e_tax_number->text());
    JsonPut(registration, QStringLiteral("base_url"), env.e_base_url->text());
    JsonPut(registration, QStringLiteral("user_login"), env.e_user_login->text());
    // Secrets not typed anew are left out: the server tests with the stored ones.
    const std::pair<QLineEdit *, const char *> secrets[] = {{env.e_user_password, "user_password"},
                                                            {env.e_xml_sign_key, "xml_sign_key"},
                                                            {env.e_xml_exchange_key, "xml_exchange_key"}};
    // Only the mark of the first password field counts; the confirmation has done its work in the
    // comparison above and is never sent.
    for (const auto &[edit, key] : secrets)
        if (nsTyped(edit))
            JsonPut(registration, QLatin1String(key), edit->text());
    QVariant answer;
    // On failure the answer carries the error text instead of a server reply, and the code goes
    // on: the text is displayed and stored like a successful answer.
    const bool ok = NavTokenExchange(QString(), registration, answer);
    env.e_communication_status->setText(ok ? QStringLiteral("OK") : QStringLiteral("ERROR"));
    showStatus(env);
    env.m_communication_result->setPlainText(answer.toString());
    Tdata_mod *dm = Tdata_mod::Instance();
    const TFormatSettings fs = TFormatSettings::Current();
    // The time comes from the server, but it is stored as text in the date format in force on this
    // client, and LoadData later shows that text unchanged.
    env.e_communication_date->setText(
        qiro::FormatDateText(dm->GetServerDateTime(), fs.ShortDateFormat + QLatin1Char(' ') + fs.LongTimeFormat, fs));
    env.e_communication_user->setText(dm->LoggedUserData().displayname);
    // A failed test is saved too, with its "ERROR" status.
    const QString p = env.prefix;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, p + QStringLiteral("tax_number"), env.e_tax_number->text());
    JsonPut(doc, p + QStringLiteral("base_url"), env.e_base_url->text());
    JsonPut(doc, p + QStringLiteral("user_login"), env.e_user_login->text());
    // The same table as for the test, now with the prefix: "xml_sign_key" becomes
    // "test_xml_sign_key". A secret that was not typed is absent from the document. The marks are
    // not cleared after saving, so pressing the button again sends the typed secrets once more.
    for (const auto &[edit, key] : secrets)
        if (nsTyped(edit))
            JsonPut(doc, p + QLatin1String(key), edit->text());
    // Read back from the widgets, so that what is stored is what the user sees.
    JsonPut(doc, p + QStringLiteral("communication_date"), env.e_communication_date->text());
    JsonPut(doc, p + QStringLiteral("communication_user"), env.e_communication_user->text());
    JsonPut(doc, p + QStringLiteral("communication_status"), env.e_communication_status->text());
    JsonPut(doc, p + QStringLiteral("communication_result"), env.m_communication_result->toPlainText());
    // If this call throws, the fields already show the result of the new test although it has not
    // been stored.
    dm->GetAppSession()->Call(QStringLiteral("nav_online_invoice_interface.set_env_data"), {doc});
    return true;
}

// Without the right, or without a data module, nothing opens and no message appears here.
void ShowNavOnlineInvoiceSettings(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("nav_online_inv_setting")))
        return;
    Tnav_online_invoice_settings_frm form(owner);
    // Runs modally and the result is ignored, because saving happens inside the form; the form is
    // destroyed on return.
    form.exec();
}
