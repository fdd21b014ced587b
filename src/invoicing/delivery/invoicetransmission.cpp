/*
 * Lets the user choose how an invoice is delivered and then prints it or hands it to the server
 * for sending. ShowInvoiceTransmission builds the form, fills it with read_data, and either runs
 * it as a dialog or calls btn_OkClick at once. The server's answer is kept in data and is read
 * again by the checks and the sending, so read_data has to succeed first. verify_transmission_type
 * judges the chosen kind both when the choice changes and just before sending, when the mail
 * template is known too.
 */
#include "invoicing/delivery/invoicetransmission.h"
#include "invoicing/invoicingwidgets.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "documents/print/invoicedocument.h"
#include "invoicing/invoicingservices.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// The delivery kinds the window offers, by code.
const struct
{
    // Kept as the item data of the combo box, compared in the checks and sent to the server, so a
    // changed code must be changed in all those places.
    const char *code;
    // UTF-8 text, hence fromUtf8 where the combo box is filled.
    const char *text;
} kTransmissionKinds[] = {{"print", "Nyomtatás"},
                          {"invoice_in_email", "Számla e-mailben (nyomtatással)"},
                          {"invoice_notification", "Számla értesítő e-mailben"},
                          {"pdf_in_email", "PDF számla e-mailben"},
                          {"pdf_in_email_lease_plan", "PDF számla Lease Plan csomagban"},
                          {"qiro_to_qiro", "Elektronikus számla"}};

} // namespace

// Only builds the widgets and connects them; the fields stay empty until read_data runs.
Tinv_transmission_frm::Tinv_transmission_frm(int id, QWidget *owner) : TZForm(owner), invoiceId(id)
{
    SetName(QStringLiteral("inv_transmission_frm"));
    setWindowTitle(GetLangText(1013352, QStringLiteral("Számla kézbesítés")));
    // Fields are read-only unless asked otherwise, and only e_email_1, the BCC address, is open
    // for typing. The form is the parent and deletes them.
    const auto edit = [this](const char *name, bool readOnly = true) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        return e;
    };
    e_inv_number = edit("e_inv_number");
    e_addressee_vat_number = edit("e_addressee_vat_number");
    e_email = edit("e_email");
    e_user_name = edit("e_user_name");
    e_user_mail = edit("e_user_mail");
    e_user_tel = edit("e_user_tel");
    e_email_1 = edit("e_email_1", false);
    chk_validated = new QCheckBox(GetLangText(1013334, QStringLiteral("Igazolt")), this);
    chk_validated->setObjectName(QStringLiteral("chk_validated"));
    // Disabled because the tick reports what the server said about the address; the user must not
    // set it, as verify_transmission_type relies on it.
    chk_validated->setEnabled(false);
    chk_user_validated = new QCheckBox(GetLangText(1013334, QStringLiteral("Igazolt")), this);
    chk_user_validated->setObjectName(QStringLiteral("chk_user_validated"));
    chk_user_validated->setEnabled(false);
    dbc_inv_transmission_type = new QComboBox(this);
    dbc_inv_transmission_type->setObjectName(QStringLiteral("dbc_inv_transmission_type"));
    // Filled before the change signal is connected, since adding the first item already changes
    // the current index and would start a check on an empty form.
    for (const auto &k : kTransmissionKinds)
        dbc_inv_transmission_type->addItem(GetLangText(0, QString::fromUtf8(k.text)), QString::fromLatin1(k.code));
    btn_Ok = new QPushButton(GetLangText(1000582, QStringLiteral("&Rendben")), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setDefault(true);
    btn_Cancel = new QPushButton(GetLangText(1000583, QStringLiteral("&Mégsem")), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    auto *form = new QFormLayout;
    form->addRow(GetLangText(0, QStringLiteral("Számlaszám")), e_inv_number);
    form->addRow(GetLangText(1013336, QStringLiteral("Számla kézbesítési mód")), dbc_inv_transmission_type);
    auto *mailRow = new QHBoxLayout;
    mailRow->addWidget(e_email, 1);
    mailRow->addWidget(chk_validated);
    form->addRow(GetLangText(1000806, QStringLiteral("&E-mail cím"), true), mailRow);
    form->addRow(GetLangText(0, QStringLiteral("BCC")), e_email_1);
    form->addRow(GetLangText(0, QStringLiteral("Címzett adószám")), e_addressee_vat_number);
    form->addRow(GetLangText(0, QStringLiteral("Felhasználó neve")), e_user_name);
    auto *userRow = new QHBoxLayout;
    userRow->addWidget(e_user_mail, 1);
    userRow->addWidget(chk_user_validated);
    form->addRow(GetLangText(0, QStringLiteral("E-mail")), userRow);
    form->addRow(GetLangText(0, QStringLiteral("&Telefon"), true), e_user_tel);
    qiro::invoicing::LayOutFormAndButtons(this, form, btn_Ok, btn_Cancel);
    // A refused choice goes back to the kind last loaded from the server. The loading flag keeps
    // that step back from starting the check again, and max turns a kind that is not found (-1)
    // into the first item.
    connect(dbc_inv_transmission_type, &QComboBox::currentIndexChanged, this, [this] {
        if (loading)
            return;
        QString message;
        if (!verify_transmission_type(&message)) {
            AppMessageDlg(message, mtWarning, mbOK);
            loading = true;
            dbc_inv_transmission_type->setCurrentIndex(
                std::max(0, dbc_inv_transmission_type->findData(loadedKind)));
            loading = false;
        }
    });
    // The window closes only when btn_OkClick succeeds, so after a refusal or an error the user
    // can correct the choice and try again.
    connect(btn_Ok, &QPushButton::clicked, this, [this] {
        if (btn_OkClick())
            accept();
    });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

// Gives the code of the chosen kind, not the text on the screen.
QString Tinv_transmission_frm::Kind() const
{
    return dbc_inv_transmission_type->currentData().toString();
}

// Fetches the invoice's delivery data and fills the fields, also a second time after btn_OkClick
// has stored a new PDF. Returns false without a data module or when the server reports an error;
// exceptions of the call are left to the caller, and both callers catch them.
bool Tinv_transmission_frm::read_data()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("inv_id"), invoiceId);
    data = dm->GetAppSession()->Call(QStringLiteral("invoice_document.get_inv_datas_for_transmission"), {doc});
    // Here a negative number means success; 0 or above is an error and serves as the text id of
    // its message.
    const int error = JsonReadInt(data, QStringLiteral("error_lang_code"), 0, true);
    if (error >= 0) {
        AppMessageDlg(GetLangText(error, QStringLiteral("Imeretlen hiba")), mtError, mbOK);
        return false;
    }
    // Keeps the change handler quiet while the fields are only partly filled, as it would judge
    // the new kind by old addresses.
    loading = true;
    const auto s = [this](const char *name) { return JsonReadStr(data, QString::fromLatin1(name), QString(), false); };
    e_inv_number->setText(s("invoice_number"));
    loadedKind = s("transmission_type");
    const int at = dbc_inv_transmission_type->findData(loadedKind);
    // A kind the list does not know is added under its bare code, so the invoice keeps it instead
    // of silently becoming the first item. An empty kind is not added and ends on the first item,
    // print.
    if (at < 0 && !loadedKind.isEmpty())
        dbc_inv_transmission_type->addItem(loadedKind, loadedKind);
    dbc_inv_transmission_type->setCurrentIndex(std::max(0, dbc_inv_transmission_type->findData(loadedKind)));
    e_addressee_vat_number->setText(s("addressee_vat_number"));
    e_email->setText(s("email"));
    // Any non-empty value counts as validated; its content is not looked at.
    chk_validated->setChecked(!s("validated").isEmpty());
    e_user_name->setText(s("user_name"));
    e_user_mail->setText(s("user_mail"));
    e_user_tel->setText(s("user_tel"));
    chk_user_validated->setChecked(!s("user_validated").isEmpty());
    loading = false;
    return true;
}

// Returns true when the chosen kind can be used, else false with the first problem found in its
// branch; message may be null. It also changes the form: the e-mail or the tax number is cleared
// when the kind does not need it, and comes back only with the next read_data.
bool Tinv_transmission_frm::verify_transmission_type(QString *message)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString kind = Kind();
    QString text;
    // Compared as whole codes, so pdf_in_email_lease_plan does not enter this branch although it
    // begins with the same words.
    if (kind == QLatin1String("invoice_notification") || kind == QLatin1String("pdf_in_email")) {
        if (e_email->text().trimmed().isEmpty())
            text = GetLangText(1013344, QStringLiteral("Nincs címzett e-mail megadva!"));
        else if (!chk_validated->isChecked())
            text = GetLangText(1013347, QStringLiteral("Az e-mail cím nem validált!"));
        else if (mailTemplate.contains(QLatin1String("{{user_mail}}"))) {
            // The clerk's own address matters only if the template puts it into the mail. The
            // template is loaded in btn_OkClick, so on a freshly opened form this part is first
            // reached when sending. A system parameter can waive the validation, but not the
            // address itself.
            if (e_user_mail->text().trimmed().isEmpty())
                text = GetLangText(0, QStringLiteral("A számla ügyintézőnek Nincs e-mail megadva!"));
            else if (!chk_user_validated->isChecked() &&
                     !(dm && dm->GetSysParamFlag(QStringLiteral("worker_email_not_need_verify"))))
                text = GetLangText(0, QStringLiteral("A számla ügyintéző e-mail címe nem ellenőrzött (validált)!"));
        }
    } else {
        e_email->clear();
    }
    // The two blocks cannot both find a problem, because no kind that passes the first test
    // contains this code; a text set above is therefore never overwritten.
    if (kind.contains(QLatin1String("qiro_to_qiro"))) {
        const bool firm = JsonReadStr(data, QStringLiteral("firm_flag"), QString(), false) == QLatin1String("T");
        if (firm && e_addressee_vat_number->text().trimmed().isEmpty())
            text = GetLangText(1013348, QStringLiteral("Nincs címzett adószám megadva!"));
        else if (!firm)
            text = GetLangText(1013345, QStringLiteral("QIRO - QIRO küldés csak cégek esetében lehetséges"));
    } else {
        e_addressee_vat_number->clear();
    }
    if (message)
        *message = text;
    return text.isEmpty();
}

// Carries out the delivery in a fixed order: make sure a PDF is stored, print if that is the kind,
// else load the mail texts, check, and upload the request. Returns true when the work was handed
// on; false leaves the dialog open.
bool Tinv_transmission_frm::btn_OkClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    try {
        // The invoice's PDF goes into the file store first when it is not there yet.
        if (JsonReadStr(data, QStringLiteral("direct_pdf_file_name"), QString(), false).isEmpty() &&
            JsonReadStr(data, QStringLiteral("warranty_file_name"), QString(), false).isEmpty()) {
            // The folder and the PDF in it are deleted at the end of this block, so the copy to
            // the server has to happen inside it.
            QTemporaryDir dir;
            const QString name = QStringLiteral("invoice_%1.pdf").arg(invoiceId);
            const QString local = dir.filePath(name);
            QString error;
            if (!dir.isValid() || !InvoicePdf(dm->GetAppSession(), invoiceId, local, &error)) {
                AppMessageDlg(error.isEmpty() ? GetLangText(0, QStringLiteral("A PDF nem készült el!")) : error,
                              mtError, mbOK);
                return false;
            }
            dm->GetAppSession()->GetCopy()->WriteToServer(local, QStringLiteral("invoice_pdf"), name);
            // read_data sets the combo box back to the stored kind, so the user's choice is
            // remembered here and restored afterwards. The new read is needed because the file
            // name sent below comes from data.
            const QString kind = Kind();
            if (!read_data())
                return false;
            dbc_inv_transmission_type->setCurrentIndex(std::max(0, dbc_inv_transmission_type->findData(kind)));
        }
        // Read again rather than reused: restoring the choice above can run the change handler,
        // which may have moved the combo box.
        const QString kind = Kind();
        // These two kinds end with printing; no mail text is loaded, nothing is checked and no
        // request is uploaded.
        if (kind == QLatin1String("print") || kind == QLatin1String("invoice_in_email")) {
            TInvoicingServices::PrintInvoice(this, invoiceId, true);
            return true;
        }
        const bool firm = JsonReadStr(data, QStringLiteral("firm_flag"), QString(), false) == QLatin1String("T");
        // The ISO code of the default country, or the locality version when that is empty, selects
        // the mail texts.
        const QString country = dm->DefaultCountryData().country_code_iso_code.isEmpty()
                                    ? dm->LocalityVersion()
                                    : dm->DefaultCountryData().country_code_iso_code;
        // Forms the names of two server calls: pdf_in_email for a firm leads to
        // Qexchange.get_invoice_pdf_in_email_firm_subject and the same name ending in _template.
        // The contains test takes in the lease plan kind as well, and a kind unknown to the list
        // falls to the last branch.
        QString base;
        if (kind == QLatin1String("invoice_notification"))
            base = firm ? QStringLiteral("invoice_notification_in_email_firm")
                        : QStringLiteral("invoice_notification_in_email_private");
        else if (kind.contains(QLatin1String("pdf_in_email")))
            base = firm ? QStringLiteral("invoice_pdf_in_email_firm") : QStringLiteral("invoice_pdf_in_email_private");
        else
            base = QStringLiteral("invoice_notification_qiro_to_qiro");
        mailSubject = dm->GetAppSession()->Call(QStringLiteral("Qexchange.get_") + base + QStringLiteral("_subject"),
                                                {country})
                          .toString();
        mailTemplate = dm->GetAppSession()->Call(QStringLiteral("Qexchange.get_") + base +
                                                     QStringLiteral("_template"),
                                                 {country})
                           .toString();
        // Stays empty for the other kinds, and the request then has no additional_file_name.
        QString additional;
        if (kind == QLatin1String("pdf_in_email_lease_plan"))
            additional = QStringLiteral("expimp/output/") +
                         dm->GetAppSession()
                             ->Call(QStringLiteral("InvoiceDocument.write_leaseplan_invoices"),
                                    {QString::number(invoiceId), dm->OwnSiteId()})
                             .toString();
        QString message;
        // Has to come after the template is loaded and before the request is filled. The check
        // needs the template to look for the clerk's address, and its clearing of unneeded fields
        // decides what is sent: for qiro_to_qiro the e-mail goes out empty, for pdf_in_email the
        // tax number. In automatic mode it may be the first check of all.
        if (!verify_transmission_type(&message)) {
            AppMessageDlg(message, mtWarning, mbOK);
            return false;
        }
        QVariant doc;
        JsonNewObject(doc);
        const QString warranty = JsonReadStr(data, QStringLiteral("warranty_file_name"), QString(), false);
        // The warranty file goes first when the server named one; the plain PDF is used otherwise.
        JsonPut(doc, QStringLiteral("file_name"),
                warranty.isEmpty() ? JsonReadStr(data, QStringLiteral("direct_pdf_file_name"), QString(), false)
                                   : warranty);
        if (!additional.isEmpty())
            JsonPut(doc, QStringLiteral("additional_file_name"), additional);
        JsonPut(doc, QStringLiteral("addressee_vat_number"), e_addressee_vat_number->text());
        JsonPut(doc, QStringLiteral("transmision_type"), kind);
        JsonPut(doc, QStringLiteral("sender_vat_number"), dm->OwnSiteData().tax_number);
        JsonPut(doc, QStringLiteral("document_type"), QStringLiteral("invoice"));
        JsonPut(doc, QStringLiteral("email_to_send"), e_email->text());
        JsonPut(doc, QStringLiteral("user_name"), dm->LoggedUserData().username);
        JsonPut(doc, QStringLiteral("terminal_id"), dm->TerminalRecord().terminal_id);
        JsonPut(doc, QStringLiteral("user_mail"), e_user_mail->text());
        JsonPut(doc, QStringLiteral("user_tel"), e_user_tel->text());
        if (!e_email_1->text().trimmed().isEmpty())
            JsonPut(doc, QStringLiteral("email_bcc"), e_email_1->text().trimmed());
        JsonPut(doc, QStringLiteral("inv_id"), invoiceId);
        const QString contact = JsonReadStr(data, QStringLiteral("contact_cus_name"), QString(), false);
        const QString customer = JsonReadStr(data, QStringLiteral("cus_name"), QString(), false);
        // With a contact person, the contact is the name and the customer goes along as the
        // company; without one, the customer is the name and no company is sent.
        JsonPut(doc, QStringLiteral("name"), contact.isEmpty() ? customer : contact);
        if (!contact.isEmpty())
            JsonPut(doc, QStringLiteral("customer_company_name"), customer);
        JsonPut(doc, QStringLiteral("qiro_company_name"), dm->OwnSiteData().name);
        JsonPut(doc, QStringLiteral("mail_subject"), mailSubject);
        // Sent as loaded: placeholders such as {{user_mail}} are not filled in here, and their
        // values travel as separate entries of the same request.
        JsonPut(doc, QStringLiteral("mail_body_text"), mailTemplate);
        dm->RemoteExecute(this, QStringLiteral("Qexchange.upload_document"), doc);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    AppMessageDlg(GetLangText(0, QStringLiteral("Számla küldés elindítva")), mtInformation, mbOK);
    return true;
}

// Returns true when the delivery was started or printed, false on an error, a refusal or a cancel.
// With automatic set the window itself never opens, yet the messages of btn_OkClick still appear.
bool ShowInvoiceTransmission(QWidget *owner, int invoiceId, bool automatic)
{
    Tinv_transmission_frm form(invoiceId, owner);
    try {
        if (!form.read_data())
            return false;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return false;
    }
    // read_data does not touch this field, so the preset address, or what the user types over it,
    // survives the second read in btn_OkClick.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        form.e_email_1->setText(dm->GetSysParamStr(QStringLiteral("secondary_inv_transmission_email")));
    if (automatic)
        return form.btn_OkClick();
    return form.exec() == QDialog::Accepted;
}
