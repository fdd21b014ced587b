/*
 * Sends the invoice held in the shared print data by e-mail and tells the user how it went. The
 * recipient is settled first, then text and subject are filled from the message templates, the
 * files for the customer's formats are gathered in the invoice work folder, and everything goes to
 * the messaging window or, without one, straight to the mail server. do_print_invoice calls it
 * once the print data are loaded and while the PDF still lies in that folder; the answer decides
 * how the paper copy goes on.
 */
#include "base/advutils.h"
#include "base/conversions.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/numbertext.h"
#include "base/odometertext.h"
#include "documents/output/browserform.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/print/bizformmodul.h"
#include "documents/print/invoiceprint.h"
#include "documents/print/invoiceprintsupport.h"
#include "documents/print/invoicevehicles.h"
#include "documents/print/printvalues.h"
#include "framework/mailmessage.h"
#include "framework/ui/globaldata.h"
#include "framework/zizengine.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/zizdm.h"
#include <QSaveFile>
#include <cmath>

namespace {
using namespace qiro::invoiceprint;
} // namespace

// Answers true only after a send that reported success. Both refusals over the address leave
// before any file is made. An ISDOC file that cannot be written leaves by exception instead, so
// neither result message appears then.
bool SendInvoiceByEmail(TInvoicePrintData &d)
{
    EnsureZizDM();
    const QString number = d.HeadText(QStringLiteral("invoice_number"));
    // The customer's invoice address goes before the general one; the sending is refused only when
    // both are empty.
    QString recipient = d.HeadText(QStringLiteral("cus_inv_email"));
    if (recipient.isEmpty())
        recipient = d.HeadText(QStringLiteral("cus_email"));
    if (recipient.isEmpty()) {
        ipMessage(GetLangText(
            1104692, QStringLiteral("No email selected for sending invoice! Invoice was not sent.")));
        return false;
    }
    // A malformed address is refused before anything is made or sent.
    for (const QString &address : qiro::detail::splitMailAddresses(recipient))
        if (CheckEmailAddress(address) != ZizAddressOk) {
            // The message names the first address that fails and the loop ends there: with three
            // addresses and a bad second one, nobody gets the mail.
            ipMessage(GetLangText(99999,
                                  QStringLiteral("A(z) \"%s\" e-mail cím hibás! A számla nem lett elküldve."))
                          .replace(QStringLiteral("%s"), address));
            return false;
        }
    const int currDec = 2;
    // Text and subject are filled from this one list of name=value entries: invoice number 125
    // gives "filing_prefix=125". The kilometres go through qint64 because QString::number would
    // write a double of 1234567 as 1.23457e+06.
    const QStringList values = {
        QStringLiteral("filing_prefix=") + number,
        QStringLiteral("variable_symbol=") + d.HeadText(QStringLiteral("variable_symbol")),
        QStringLiteral("bank_account=") + ipBankAccount(d),
        QStringLiteral("bank_name=") + ipBankName(d),
        QStringLiteral("iban_number=") + d.HeadText(QStringLiteral("iban_number")),
        QStringLiteral("deadline=") +
            ipDate(d, d.Value(QStringLiteral("q_head"), QStringLiteral("deadline"))),
        QStringLiteral("netto=") + ipMoney(d, d.HeadNumber(QStringLiteral("inv_value")), currDec),
        QStringLiteral("tax=") + ipMoney(d, d.HeadNumber(QStringLiteral("tax_value")), currDec),
        QStringLiteral("brutto=") + ipMoney(d, d.HeadNumber(QStringLiteral("brutto")), currDec),
        QStringLiteral("curr_name=") + d.HeadText(QStringLiteral("curr_iso_code")),
        QStringLiteral("cus_link_name=") + d.HeadText(QStringLiteral("CUS_LINK_NAME")),
        QStringLiteral("cus_link_mobil=") + d.HeadText(QStringLiteral("CUS_LINK_MOBIL")),
        QStringLiteral("cus_link_email=") + d.HeadText(QStringLiteral("CUS_LINK_EMAIL")),
        QStringLiteral("workform=") + d.HeadText(QStringLiteral("WKF_PREFIX")),
        QStringLiteral("car_km=") + QString::number(qint64(d.HeadNumber(QStringLiteral("car_km")))),
        QStringLiteral("car_licence_plate=") + d.HeadText(QStringLiteral("lic_plate_num")),
        QStringLiteral("car_vin=") + d.HeadText(QStringLiteral("vin_number")),
        QStringLiteral("car_desc=") + d.HeadText(QStringLiteral("cartype_desc"))};
    // The same 18 goes into request.zizTypeId below, so the template and the type of the sent
    // message have to be changed together.
    const QString text = FillInvoiceFields(GetZizTypeText(18), values);
    QString subject = FillInvoiceFields(GetZizTypeText(18, true), values);
    // A template whose subject is blank after filling still gives a usable subject, the word for
    // invoice and the number, such as "SZÁMLA 125".
    if (subject.trimmed().isEmpty())
        subject = GetLangText(1003692, QStringLiteral("SZÁMLA")) + QLatin1Char(' ') + number;
    const QString folder = InvoiceWorkFolder();
    const QString pdf = folder + ipPlainName(d.HeadText(QStringLiteral("pdf_file_name")));
    QStringList attachments;
    // The formats come as one comma-separated text. "INVOICE_PDF_EXPORT, invoice_isdoc" gives two
    // entries, the second with a leading blank, hence the trimming at each comparison. An empty
    // text gives one empty entry that matches no format.
    const QStringList formats = d.HeadText(QStringLiteral("invoice_file_format_id")).split(QLatin1Char(','));
    for (const QString &f : formats)
        if (f.trimmed() == QLatin1String("INVOICE_PDF_EXPORT"))
            attachments << pdf;
    // Tested before the ISDOC files are added, so an empty list means that no PDF format was
    // chosen. With "invoice_isdoc" alone and the flag set, the mail carries both the PDF and the
    // ISDOC file.
    if (attachments.isEmpty() && PrintSysFlag("cus_partner_invoice_mail_default"))
        attachments << pdf;
    TZRpcClientDBSession *session = PrintDataModule() ? PrintDataModule()->GetAppSession() : nullptr;
    const int invoiceId = int(d.HeadNumber(QStringLiteral("inv_id")));
    // This second pass adds the formats that need the server. Without a session they are left out
    // and the mail goes with what the list holds.
    for (const QString &f : formats) {
        if (f.trimmed() == QLatin1String("invoice_isdoc") && session) {
            const QString isdoc = session->Call(QStringLiteral("Isdoc.GetIsdoc"), {invoiceId}).toString();
            const QString file = folder + ipLocalName(number) + QStringLiteral(".isdoc");
            // QSaveFile puts the target in place only at commit, so a failed write leaves no
            // half-written file under this name.
            QSaveFile out(file);
            if (!out.open(QIODevice::WriteOnly) || out.write(isdoc.toUtf8()) < 0 || !out.commit())
                throw Exception(QStringLiteral("The file %1 cannot be written").arg(file));
            attachments << file;
        } else if (f.trimmed() == QLatin1String("invoice_isdocx") && session) {
            const QString name =
                ipPlainName(session
                                ->Call(QStringLiteral("Isdoc.GetIsdocx"),
                                       {invoiceId, d.HeadText(QStringLiteral("pdf_file_name"))})
                                .toString());
            // Without a name there is nothing to fetch: this format is dropped and the others
            // still go out.
            if (name.isEmpty())
                continue;
            const QString file = folder + ipLocalName(number) + QStringLiteral(".isdocx");
            // Fetched first and removed afterwards; the other way round there would be nothing
            // left to read.
            session->GetCopy()->ReadFromServer(name, file);
            session->GetCopy()->RemoveFromServer(name);
            attachments << file;
        }
    }
    TZizSendRequest request;
    Tdata_mod *dm = PrintDataModule();
    request.senderId = dm ? dm->LoggedUserData().id : 0;
    request.recipientCustomerId = int(d.HeadNumber(QStringLiteral("cus_id")));
    request.zizTypeId = 18;
    request.events = QString::number(invoiceId);
    request.senderEmail = dm ? dm->LoggedUserData().email : QString();
    request.recipient = recipient;
    request.text = text;
    request.note = number;
    request.subject = subject;
    request.noteInt1 = invoiceId;
    request.attachments = attachments;
    request.showSendingProcess = false;
    // The files must outlive the sending: do_print_invoice may still print the PDF from the same
    // folder, which it empties itself at its end.
    request.deleteAttachments = false;
    bool sent = false;
    if (TsmsDM::SendZizDialogHook()) {
        sent = SendZizDialog(nullptr, request);
    } else if (dm) {
        // Without the messaging window the message goes straight through the own
        // site's mail server, as the error reports do.
        const TOwnSiteData &site = dm->OwnSiteData();
        const TLoggedUserData &user = dm->LoggedUserData();
        try {
            SendMailMessage(user.email.section(QLatin1Char('@'), 0, 0), site.smtp_server, site.smtp_port,
                            subject, text.split(QLatin1Char('\n')), recipient, user.email, user.displayname,
                            user.email, QString(), QString(), attachments, false);
            // Reached only when SendMailMessage did not throw. A failure goes to the log and
            // leaves sent false, so the user gets the message of an invoice not sent.
            sent = true;
        } catch (const std::exception &e) {
            if (Logger)
                Logger->SafeLogSource(
                    qiro::LevelError, QStringLiteral("print_invoice"),
                    QStringLiteral("invoice mail not sent: %1").arg(QString::fromUtf8(e.what())));
        }
    }
    if (sent)
        ipMessage(GetLangText(1104693, QStringLiteral("Invoice \"%s\" sent successfully."))
                      .replace(QStringLiteral("%s"), number));
    else
        ipMessage(GetLangText(1104696, QStringLiteral("The invoice \"%s\" was not send!"))
                      .replace(QStringLiteral("%s"), number));
    return sent;
}
