/*
 * Turns server replies into row lists for the cash windows, tells the cashier in words why a cash
 * document was refused, and runs two dialogues that come before writing one. CashReplyRows is the
 * shared reader, used here for the lines booked apart from an invoice. The functions keep no state
 * of their own; the return value steers the caller. A true from LeftForAnotherUser or a Stopped
 * answer ends the transaction, while a false from ShowCashWriteRefusal means the error has not
 * been told yet.
 */
#include "invoicing/cash/cashreplies.h"

#include "base/decimal.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zmessagedlg.h"
#include "invoicing/invoicingservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"

#include <QDialog>

namespace qiro::invoicing {

QList<QVariantMap> CashReplyRows(const QVariant &reply)
{
    // The dataset lives only for this call; the rows leave it as a list of maps, so callers do not
    // depend on its lifetime.
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(reply);
    return CrmRowsOf(&rows);
}

QList<QVariantMap> CashDeskRows()
{
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    // Without the list module or a data source the result is an empty list, which callers cannot
    // tell from a site without desks.
    TDataSource *source = lists ? lists->GetCashDS(false, QString(), QString(), QString()) : nullptr;
    return source ? CrmRowsOf(source->DataSet()) : QList<QVariantMap>();
}

QVariantMap CashDeskRow(int deskId)
{
    // The first row with the id wins. Reading a number from the empty map returned for an unknown
    // desk gives 0, so 0 must be able to stand for "not set".
    for (const QVariantMap &row : CashDeskRows())
        if (row.value(QStringLiteral("ptar_id")).toInt() == deskId)
            return row;
    return {};
}

bool ShowCashWriteRefusal(const QString &message)
{
    static const struct
    {
        int code;
        int textId;
        const char *text;
    } refusals[] = {{-20777, 1013188, "A bizonylat nem írható!"},
                    {-20444, 1013012, "A bizonylatszám nem használható!"},
                    {-20198, 1005390, "Az előleget ki kell választani!"},
                    {-20113, 1012917, "A pénztár zárva van!"},
                    {-20112, 1005397, "Nincs elég pénz a pénztárban!"},
                    {-20111, 1012916, "A pénztár nem használható!"},
                    {-20103, 1013136, "A bizonylat dátuma nem megfelelő!"},
                    {-20102, 9001789, "A bizonylat már létezik!"},
                    {-20100, 1011476, "Zárás megsértése"}};
    // The code taken from the message decides everything below. The special cases come before the
    // table because they need more than one fixed sentence; -20112 matches none of them and ends
    // in the table with text 1005397.
    const int code = Tdata_mod::ExtractOraErrorCode(message);
    if (code == 100) {
        TInvoicingServices::HandleNavOnlineInvoiceError(message);
        return true;
    }
    if (code == -20900) {
        Tdata_mod::ShowOraErrorFormatted(message, code, 1000996, QString());
        return true;
    }
    if (code == -20334) {
        Tdata_mod::ShowOraErrorByTextId(message, code, 1013204);
        return true;
    }
    // The server's own refusal of an amount an invoice no longer owes (paid meanwhile,
    // at another desk or by a bank line): its sentence names the invoice and what it
    // still owes, which is what the cashier needs to know.
    if (code == -20104) {
        // Without a usable sentence the code falls through, and as -20104 has no entry in the
        // table, the function then returns false.
        QString sentence;
        if (Tdata_mod::OraErrorUserPart(message, code, sentence) && !sentence.trimmed().isEmpty()) {
            AppMessageDlg(sentence.trimmed(), mtWarning, mbOK);
            return true;
        }
    }
    for (const auto &r : refusals)
        if (r.code == code) {
            // A desk that cannot be used is told in the server's sentence, which says why
            // (whose desk it is), where it sends one.
            QString reason;
            const bool withReason =
                code == -20111 && Tdata_mod::OraErrorUserPart(message, code, reason) && !reason.trimmed().isEmpty();
            AppMessageDlg(withReason ? Tdata_mod::HideSecrets(reason.trimmed())
                                     : GetLangText(r.textId, QString::fromUtf8(r.text)),
                          mtWarning, mbOK);
            return true;
        }
    return false;
}

bool LeftForAnotherUser(QDialog *window, int record, int cashDeskId, const QString &kind)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm->RequireReLogin(true))
        return false;
    Tdata_mod::TPendingDocument &pending = dm->PendingDocument();
    // What the next user continues with is stored before this user is logged out; the desk id
    // travels in type and the transaction's letter in text.
    pending.kind = Tdata_mod::pdCashDocument;
    pending.documentId = record;
    pending.type = cashDeskId;
    pending.text = kind;
    dm->LogoutSessionUser();
    if (window->isVisible())
        window->reject();
    return true;
}

TSeparateAnswer AskSeparatelyBookedLines(const QList<TSeparateInvoice> &invoices, QList<QVariantMap> &lines)
{
    // Cleared first and filled at the very end, so Left and Stopped both leave the caller with an
    // empty list.
    lines.clear();
    struct Line
    {
        QVariantMap row;
        bool receipt;
    };
    QList<Line> read;
    // Named as the slip and the running total show amounts, with two decimals.
    QStringList named;
    for (const TSeparateInvoice &invoice : invoices) {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("pinv_id"), invoice.invoiceId);
        JsonPut(doc, QStringLiteral("in_out"), invoice.receipt ? 1 : 2);
        for (QVariantMap row : CashReplyRows(Tdata_mod::Instance()->GetAppSession()->Call(
                 QStringLiteral("invoice_document.get_inv_hat_items"), {doc}))) {
            // On a receipt a net of -500 is stored as 500 and named in the question. A net of +500
            // is stored too but not named, and is turned down in words after the cashier has
            // agreed.
            const Decimal net = Decimal::FromVariant(row.value(QStringLiteral("curr_netto")));
            row.insert(QStringLiteral("inv_id"), invoice.invoiceId);
            row.insert(QStringLiteral("amount"), net.Abs().ToDouble());
            if (!net.IsZero() && (invoice.receipt ? net.Sign() < 0 : net.Sign() > 0))
                named << QStringLiteral("%1  %2: %3")
                             .arg(row.value(QStringLiteral("document_number")).toString(),
                                  row.value(QStringLiteral("pretence_description")).toString(),
                                  AmountText(net.Abs().ToDouble(), 2));
            read << Line{row, invoice.receipt};
        }
    }
    if (read.isEmpty())
        return TSeparateAnswer::Left;
    // The cashier sees what she would take besides the invoices before she agrees.
    QString question = GetLangText(1005672, QStringLiteral("A számlán külön könyvelendő tételek vannak. "
                                                           "Kiegyenlíti őket is?"));
    if (!named.isEmpty())
        question += QStringLiteral("\n\n") + named.join(u'\n');
    if (AppMessageDlg(question, mtConfirmation, mbOK | mbCancel) != mrOk)
        return TSeparateAnswer::Left;
    QList<QVariantMap> settled;
    for (const Line &line : std::as_const(read)) {
        // A missing title drops the lines accepted before it as well, since they are still in a
        // local list. The test stands before the zero test, so a line of zero net needs its title
        // too.
        if (line.row.value(QStringLiteral("pretence_id")).toInt() == 0) {
            AppMessageDlg(GetLangText(1005676, QStringLiteral("Hatósági dij kapcsolódó jogcímeket kötelező megadni!")),
                          mtWarning, mbOK);
            return TSeparateAnswer::Stopped;
        }
        const Decimal net = Decimal::FromVariant(line.row.value(QStringLiteral("curr_netto")));
        if (net.IsZero())
            continue;
        if (line.receipt ? net.Sign() > 0 : net.Sign() < 0) {
            AppMessageDlg(FormatB(GetLangText(1013231, QStringLiteral("A negatív hatósági díjat (%s) ezen a "
                                                                      "bizonylaton nem tudja kiegyenlíteni!")),
                                  {line.row.value(QStringLiteral("document_number")).toString()}),
                          mtWarning, mbOK);
            continue;
        }
        settled << line.row;
    }
    lines = settled;
    return TSeparateAnswer::Settled;
}

} // namespace qiro::invoicing
