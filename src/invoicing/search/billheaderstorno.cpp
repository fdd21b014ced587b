// The cancellation, deletion, return and correction of the current row of the invoice
// header search. A pro-forma and a deletable invoice are deleted; an issued sales
// invoice is cancelled by the server with a credit note of all its lines (the server
// refuses a second cancellation and one of an invoice already credited in part); a
// correction opens a temporary credit of what is left of each line in the sales form. A
// received invoice is cancelled with the supplier's credit note or given back (deleted)
// on the server; its correction opens a prepared voucher in the supplier invoice form.

#include "invoicing/search/billheadersearch.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "documents/prefixes/prefixchooser.h"
#include "invoicing/cashdesk/cashdesk.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/sell/sellform.h"
#include "invoicing/storno/sellstorno.h"
#include "invoicing/storno/stornomemo.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>

namespace inv = qiro::invoicing;

namespace {

// Lock and unlock must name the same record kind, so deleteBy and storno_supplier_invoice share
// this constant. The cancellation of a sales invoice takes no lock here and passes "plock" to the
// server instead.
const QString kInvoiceLock = QStringLiteral("INVOICE");

// The dates a cancellation proposes: the original ones, or today with the flags.
const QString kStornoDatesSql = QStringLiteral(
    "SELECT perform_date original_perform_date, decode(system_flg_value('storno_performday_today'), NULL, "
    "perform_date, trunc(SYSDATE)) perform_date, nvl(vat_date, perform_date) original_vat_date, "
    "decode(system_flg_value('storno_def_vat_sysdate'), NULL, nvl(vat_date, perform_date), trunc(SYSDATE)) vat_date "
    "FROM invoice WHERE inv_id = :pinvid");

// The message of a refused cancellation; false when the error is not one of its own.
bool ShowStornoError(const QString &message)
{
    // Oracle's application errors are negative numbers embedded in the message text. True tells
    // the caller that a message has been shown, so it must not show another one.
    const int code = Tdata_mod::ExtractOraErrorCode(message);
    switch (code) {
    case -20111:
        Tdata_mod::ShowOraErrorFormatted(message, code, 1012609, QStringLiteral("Nincs jogosultsága: %s"));
        return true;
    case -20100:
        AppMessageDlg(GetLangText(1011476, QStringLiteral("Zárás megsértése")), mtError, mbOK);
        return true;
    // The one positive code: it goes with the whole message to the handler of NAV online invoice
    // errors, which does its own showing.
    case 100:
        TInvoicingServices::HandleNavOnlineInvoiceError(message);
        return true;
    case -20121:
        Tdata_mod::ShowOraErrorFormatted(message, code, 1011464, QStringLiteral("A sztornó nem végezhető el: %s"));
        return true;
    // The frame is a bare "%s", so the server's text stands without an introduction of ours,
    // unlike in the neighbouring cases.
    case -20900:
        Tdata_mod::ShowOraErrorFormatted(message, code, 1000996, QStringLiteral("%s"));
        return true;
    case -20444:
        Tdata_mod::ShowOraErrorFormatted(message, code, 1003838, QStringLiteral("A számla nem stornózható: %s"));
        return true;
    case -20170:
        Tdata_mod::ShowOraErrorFormatted(message, code, 2204729, QStringLiteral("Raktári mozgás hiba: %s"));
        return true;
    case -20122:
        Tdata_mod::ShowOraErrorFormatted(message, code, 1011361, QStringLiteral("Lezárt időszak: %s"));
        return true;
    // An unknown code shows nothing here; both callers can then fall back to ShowRegisterError.
    default:
        return false;
    }
}

// The message of a refused cancellation or return of a received invoice; false when the
// error is not one of its own.
bool ShowSupplierStornoError(const QString &message)
{
    // One row per refusal with a fixed text. The text is a UTF-8 literal, converted with fromUtf8
    // when shown, and serves as the fallback for its text id.
    struct Refusal
    {
        int code, textId;
        const char *text;
    };
    static const Refusal refusals[] = {
        {-20101, 1003113, "A bizonylat már sztornózva van!"},
        {-20100, 1011476, "Zárás megsértése"},
        {-20006, 1012943, "A számlát már kifizették, nem küldhető vissza!"},
        {-20005, 1010849, "A számla nem törölhető, a könyvelés már átvette!"},
        {-20102, 1013211, "Stornó vagy Helyesbítő számla nem stornózható"},
        {-20103, 1013212, "Helyesbített számla nem stornózható"},
    };
    // The table is searched before anything is handed to ShowStornoError. A new code that needs
    // the server's own words belongs in the condition below the loop, not in the table, because a
    // table row shows no part of the server's message.
    const int code = Tdata_mod::ExtractOraErrorCode(message);
    for (const Refusal &r : refusals)
        if (r.code == code) {
            AppMessageDlg(GetLangText(r.textId, QString::fromUtf8(r.text)), mtError, mbOK);
            return true;
        }
    // The server's own words, in the frame of the sales cancellation's texts.
    if (code == -20111 || code == -20121 || code == -20444 || code == -20122)
        return ShowStornoError(message);
    // Codes such as -20170 or -20900, which ShowStornoError knows, are not passed on to it and end
    // here too, so the caller shows them through ShowRegisterError.
    return false;
}

} // namespace

// Sorts the row by a chain of checks whose order matters: rights, pro-forma, refused types,
// deletable invoices, and last the button pressed. A pro-forma or deletable invoice is therefore
// deleted whichever of the three buttons was used. The sender counts only once none of the earlier
// checks has returned.
bool TBillheader_search_frm::storno_akt_invoice(QPushButton *sender)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("inv_storno")))
        return false;
    // Without a current row rowValue gives a null, which toInt turns into 0, so an empty list ends
    // at the check of the id.
    const int id = rowValue(QStringLiteral("INV_ID")).toInt();
    const int type = rowValue(QStringLiteral("INV_TYPE_ID")).toInt();
    if (id <= 0)
        return false;
    // A row without a type (0) skips the right on the invoice type; the general right "inv_storno"
    // has been checked in any case.
    if (type >= 1 && !dm->CheckRecordRight(QStringLiteral("INV_TYPE"), type, false))
        return false;
    const QString number = rowValue(QStringLiteral("INVOICE_NUMBER")).toString();
    // An answer other than Yes, closing the dialog included, counts as a refusal.
    const auto ask = [](int textId, const char *text) {
        return AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
    };
    // The shared way of deleting: question, lock, server procedure, refresh. It reports no result,
    // since its callers return false whether or not the invoice was deleted. It captures the
    // locals by reference and must not outlive this call.
    const auto deleteBy = [&](const QString &procedure, const QList<QPair<QString, QVariant>> &params, int questionId,
                              const char *question) {
        // Asked before locking, so that the invoice is not held against other users while the
        // question waits for an answer.
        if (!ask(questionId, question))
            return;
        if (!dm->LockRecord(kInvoiceLock, id, number, GetLangText(1011411, QStringLiteral("Számla törlése"))))
            return;
        // Releases the lock on each way out of the lambda, an exception from refresh included. It
        // runs at the end of the scope, so the lock is still held during the refresh.
        const auto unlock = qScopeGuard([&] { dm->UnlockRecord(kInvoiceLock, id); });
        try {
            RunFormatProc(dm->GetAppSession(), procedure, params);
        } catch (const std::exception &e) {
            // The two refusals a clerk can meet in normal work, -20005 and -20004, get a plain
            // sentence; other errors go to the general display.
            const QString message = QString::fromUtf8(e.what());
            const int code = Tdata_mod::ExtractOraErrorCode(message);
            if (code == -20005)
                AppMessageDlg(GetLangText(1010851, QStringLiteral("A számla nem törölhető!")), mtError, mbOK);
            else if (code == -20004)
                AppMessageDlg(GetLangText(1010850, QStringLiteral("A számlára hivatkozás van, nem törölhető!")),
                              mtError, mbOK);
            else
                qiro::masterdata::ShowRegisterError(this, e);
        }
        // Runs after a refused deletion as well, so the list shows the present state on the
        // server. From here on rowValue may speak of another row, which is why the callers return
        // at once.
        refresh();
        // The search can act on an invoice without showing its window (directSearch with action
        // "S"); the focus is moved only in a visible, non-empty list.
        if (isVisible() && q_inv->RecordCount() > 0)
            tv->setFocus();
    };
    // A pro-forma is deleted.
    if (!rowValue(QStringLiteral("PROFORMA")).toString().isEmpty()) {
        // Stands before the repair-order check, so a pro-forma is deleted here even when its row
        // carries a WKF_ID.
        deleteBy(QStringLiteral("delete_proforma_invoice"),
                 {{QStringLiteral("pinv_id"), id}, {QStringLiteral("delete_p"), QStringLiteral("y")}}, 1003601,
                 "Biztosan törli a díjbekérőt?");
        // False although the invoice may be gone: true is kept for a cancellation, return or
        // correction, and deleteBy has already refreshed the list.
        return false;
    }
    const QString flag = rowValue(QStringLiteral("STORNOFLAG")).toString();
    // An invoice made from a repair order is turned away with a pointer to that order, where its
    // cancellation has to be done.
    if (rowValue(QStringLiteral("WKF_ID")).toInt() >= 1) {
        AppMessageDlg(GetLangText(1003574, QStringLiteral("Munkalapról készült számla, a munkalapon stornózható!")),
                      mtWarning, mbOK);
        return false;
    }
    if (type == 15) {
        AppMessageDlg(GetLangText(1011656, QStringLiteral("Ez a számlatípus nem stornózható!")), mtWarning, mbOK);
        return false;
    }
    if (type == 10) {
        AppMessageDlg(GetLangText(1011467, QStringLiteral("Ez a számlatípus nem stornózható!")), mtWarning, mbOK);
        return false;
    }
    // DEPOSIT_PAID comes from the list and is as old as the last search. storno_sales_invoice asks
    // the server again for these types before it cancels.
    if ((type == 13 || type == 14) && rowValue(QStringLiteral("DEPOSIT_PAID")).toDouble() != 0) {
        AppMessageDlg(GetLangText(1011303, QStringLiteral("Az előleget már beszámították!")), mtWarning, mbOK);
        return false;
    }
    if (type == 21 || type == 22 || type == 85 || type == 86 || flag == QLatin1String("*")) {
        // Chooses the wording only. Inside this branch it is true exactly for the four types: type
        // 21 asks the plain question even when flagged "*", while type 5 flagged "*" asks about
        // the marked invoice.
        const bool byType = flag != QLatin1String("*") || type == 21 || type == 22 || type == 85 || type == 86;
        deleteBy(QStringLiteral("DELETE_INVOICE"), {{QStringLiteral("pinv_id"), id}}, byType ? 1003601 : 1003602,
                 byType ? "Biztosan törli a számlát?" : "Biztosan törli a megjelölt számlát?");
        return false;
    }
    const bool outgoing = inv::IsOutgoingInvoiceType(type);
    const bool external = !rowValue(QStringLiteral("EXTERNAL_INVOICE_INDICATOR")).toString().isEmpty();
    // The correction is taken out first because it serves both directions; correct_invoice itself
    // separates received from issued invoices.
    if (sender == b_jovair)
        return correct_invoice(id, type, outgoing);
    // A received invoice goes this way with either remaining button, cancelled with one and given
    // back with b_delete. An issued invoice comes here only with b_delete and only when it is
    // external, so outgoing implies giveBack in the method called.
    if (!outgoing || (sender == b_delete && external))
        return storno_supplier_invoice(id, sender == b_delete, outgoing);
    // An issued invoice that is not external cannot be given back, so the button does nothing for
    // it.
    if (sender == b_delete)
        return false;
    return storno_sales_invoice(id, type);
}

// Both variants share the checks, the lock and the end of the parameter list. Giving back opens no
// memo dialog, so it sends no memo, number, dates or payment type, and memo keeps its defaults
// apart from the payment type id of the row.
bool TBillheader_search_frm::storno_supplier_invoice(int id, bool giveBack, bool outgoing)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto ask = [](int textId, const char *text) {
        return AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
    };
    // skip_supplier_confirm silences only the question of the cancellation; giving back asks
    // regardless of it.
    if (giveBack) {
        if (!ask(1004766, "Biztosan visszaküldi a számlát a szállítónak?"))
            return false;
    } else if (!skip_supplier_confirm && !ask(1003603, "Biztosan stornózza a számlát?")) {
        return false;
    }
    // The amount of a subcontractor's invoice already taken by repair-order work stays.
    if (rowValue(QStringLiteral("ASSIGNED_VALUE")).toDouble() != 0) {
        AppMessageDlg(GetLangText(1011741, QStringLiteral("Nem küldhető vissza, mert alvállakozói munkalap tétel "
                                                          "tertozik hozzá!")),
                      mtWarning, mbOK);
        return false;
    }
    // A result other than 0 stops the work before the record is locked and before the clerk fills
    // in the credit note.
    QString shortage;
    if (dm->CheckStornoNegativeStock(id, shortage, true, QDateTime()) != 0)
        return false;
    const QString number = rowValue(QStringLiteral("INVOICE_NUMBER")).toString();
    // Taken before the credit note dialog and held until the method returns, so the invoice stays
    // locked while the clerk types and while the server works.
    if (!dm->LockRecord(kInvoiceLock, id, number, GetLangText(1011411, QStringLiteral("Számla törlése"))))
        return false;
    const auto unlock = qScopeGuard([&] { dm->UnlockRecord(kInvoiceLock, id); });
    QList<QPair<QString, QVariant>> params;
    TStornoMemoArgs memo;
    memo.paytypeId = rowValue(QStringLiteral("PAYTYPE_ID")).toInt();
    if (!giveBack) {
        // The supplier's credit note carries its own number, unique among the partner's.
        memo.documentId = id;
        // The query proposes the dates for documentId. Oracle's decode matches NULL with NULL, so
        // an unset flag keeps the original date: an invoice performed on 5 March and cancelled on
        // the 20th proposes the 5th without "storno_performday_today" and the 20th with it.
        memo.query = kStornoDatesSql;
        memo.numberingCustomer = rowValue(QStringLiteral("CUS_ID")).toInt();
        memo.documentText = rowValue(QStringLiteral("INV_PREFIX")).toString();
        // Two closing dates bound a received invoice, that of incoming invoices and the full
        // closing; the sales cancellation gives its dialog one limit.
        memo.limitDate = dm->CloseDateInInv().date();
        memo.secondDate = dm->CloseDateFull().date();
        // Nothing has been written yet, so leaving here needs no undoing; the guard frees the
        // lock.
        if (!AskStornoMemoFull(this, memo))
            return false;
        // The values are read back from memo after the dialog, the payment type too, which was
        // preset from the row. An invalid VAT date or a payment type below 1 is bound as a null,
        // so the parameter list keeps the same length.
        params = {{QStringLiteral("pmemo"), memo.memo},
                  {QStringLiteral("pinvoice_number"), memo.invoiceNumber},
                  {QStringLiteral("pstornodat"), memo.performDate.startOfDay()},
                  {QStringLiteral("pstorno_vatdat"),
                   memo.vatDate.isValid() ? QVariant(memo.vatDate.startOfDay()) : QVariant()},
                  {QStringLiteral("ppaytype_id"), memo.paytypeId >= 1 ? QVariant(memo.paytypeId) : QVariant()}};
    }
    // Appended, not assigned: a cancellation keeps the five parameters above, while for giving
    // back the list is empty until here.
    params << QPair<QString, QVariant>{QStringLiteral("pinv_id"), id}
           << QPair<QString, QVariant>{QStringLiteral("puser"), dm->LoggedUserData().id};
    // A cash or card payment: the installation's desk for cash where receipts are not made
    // at the desk, the clerk's choice of desk for a receipt.
    int desk = 0;
    if (memo.paytypeKind == 1 || memo.paytypeKind == 3) {
        // A receipt mark of blanks only counts as none. Without a receipt kind 1 gets the
        // installation's desk and kind 3 keeps desk 0; with one the clerk chooses, unless the
        // invoice is outgoing and "paragon_create_from_cashier" is set.
        const bool noReceipt = rowValue(QStringLiteral("IS_RECEIPT")).toString().trimmed().isEmpty();
        if (noReceipt || (outgoing && dm->GetSysParamFlag(QStringLiteral("paragon_create_from_cashier")))) {
            if (memo.paytypeKind == 1)
                desk = dm->GetSysParamInt(QStringLiteral("automatically_cashier"));
        } else if (!ChooseCashDesk(0, qiro::AmountText(-rowValue(QStringLiteral("TOPAY")).toDouble(), 2), 2, desk,
                                   rowValue(QStringLiteral("CURRENCY_ID")).toInt(), QDate(), false)) {
            return false;
        }
    }
    // Sent in every case; desk 0 means that none was determined and becomes a null.
    params << QPair<QString, QVariant>{QStringLiteral("pcashier_id"), desk >= 1 ? QVariant(desk) : QVariant()};
    try {
        // Only the name differs between the two procedures at this point; params already holds
        // what the chosen one is given.
        RunFormatProc(dm->GetAppSession(),
                      giveBack ? QStringLiteral("DELETE_SUPLIER_INVOICE") : QStringLiteral("STORNO_SUPLIER_INVOICE"),
                      params);
    } catch (const std::exception &e) {
        // The refusals with their own texts are tried first. On failure the list is not read
        // again, so the row stays current.
        if (!ShowSupplierStornoError(QString::fromUtf8(e.what())))
            qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    // The procedure is called without an output, so there is no id of a new document to move to; a
    // plain refresh is used where the sales cancellation calls showInvoice.
    refresh();
    if (isVisible() && q_inv->RecordCount() > 0)
        tv->setFocus();
    return true;
}

// Checks that the invoice is untouched, asks the clerk, collects the memo, the payment and the
// desk, and sends all of it in one server call. Each return before that call leaves the invoice as
// it was.
bool TBillheader_search_frm::storno_sales_invoice(int id, int type)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Runs a query that yields one number under the alias "db". The bind's name is a parameter
    // because the queries call it "pinvid" or "invid"; no row counts as 0.
    const auto count = [&](const QString &sql, const char *name) {
        const QList<QVariantMap> rows = FormatQueryRows(dm->GetAppSession(), sql, {{QString::fromLatin1(name), id}});
        return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("db")).toInt();
    };
    // A query that fails stops the cancellation: a check that could not be made is not taken as
    // passed.
    try {
        // Finds items already credited by quantity (stock movement) or by value. The union drops
        // duplicates, so an item found both ways counts once; a single item is enough to refuse.
        // Types 13 and 15 skip this check.
        if (type != 13 && type != 15 &&
            count(QStringLiteral("select count(*) db from(select  i.invitem_id from storemove s, inv_item i where "
                                 "s.storno_quantity <> 0     and s.storemove_id = i.storemove_id and i.inv_id = "
                                 ":pinvid  union  select ii.invitem_id from inv_item ii  where ii.storno_value <> 0   "
                                 "and ii.temptype_id not in(1,8)  and ii.inv_id = :pinvid)"),
                  "pinvid") > 0) {
            AppMessageDlg(GetLangText(1003852, QStringLiteral("A számla tételeit már részben jóváírták!")),
                          mtWarning, mbOK);
            return false;
        }
        // The free deposit is compared only when no item of temptype 20 refers back to this same
        // invoice.
        if ((type == 5 || type == 12 || type == 13 || type == 14) &&
            count(QStringLiteral("select count(*) db from inv_item where temptype_id = 20 and original_inv_id = inv_id "
                                 "and inv_id = :invid"),
                  "invid") == 0) {
            // The whole amount must still be free. With 127.00 to pay and 100.00 free, 12700
            // differs from 10000 and the cancellation is refused; 127.00 free lets it go on.
            const QList<QVariantMap> rows = FormatQueryRows(
                dm->GetAppSession(),
                QStringLiteral("select free_deposit(inv_id) freedeposit, curr_netto + curr_vat topay from invoice "
                               "where inv_id = :invid"),
                {{QStringLiteral("invid"), id}});
            // Compared in the currency's cents, never as floating numbers.
            if (!rows.isEmpty() &&
                qRound64(rows.first().value(QStringLiteral("freedeposit")).toDouble() * 100) !=
                    qRound64(rows.first().value(QStringLiteral("topay")).toDouble() * 100)) {
                AppMessageDlg(GetLangText(1011303, QStringLiteral("Az előleget már beszámították!")), mtWarning,
                              mbOK);
                return false;
            }
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    // Asked after the checks, so the clerk does not confirm something that would then be refused.
    if (AppMessageDlg(GetLangText(1003603, QStringLiteral("Biztosan stornózza a számlát?")), mtConfirmation,
                      mbYes | mbNo, mbNo) != mrYes)
        return false;
    QString stornoBuyerOrder;
    // The conditions are evaluated from left to right, so the question appears only when the order
    // still has an open line: 10 ordered and 4 completed counts, unless its state is 90.
    if ((type == 5 || type == 13) &&
        count(QStringLiteral("select count(*) db from buyer_order b, invoice i where b.ordered_quantity > "
                             "b.complete_quantity and b.order_state_id <> 90 and b.buyer_order_head_id = "
                             "get_buyer_order_id(i.order_no) and i.inv_id = :invid"),
              "invid") > 0 &&
        AppMessageDlg(GetLangText(1003963, QStringLiteral("A vevői rendelést is stornózza?")), mtConfirmation,
                      mbYes | mbNo, mbNo) == mrYes)
        stornoBuyerOrder = QStringLiteral("y");
    TStornoMemoArgs memo;
    memo.documentId = id;
    memo.query = kStornoDatesSql;
    memo.paytypeId = rowValue(QStringLiteral("PAYTYPE_ID")).toInt();
    memo.sendToVuv = true;
    // Only a negative TAX_VALUE forbids a differing VAT date; a missing one reads as 0 and allows
    // it.
    memo.vatMayDiffer = rowValue(QStringLiteral("TAX_VALUE")).toDouble() >= 0;
    memo.limitDate = dm->CloseDateOutInv().date();
    memo.documentText = rowValue(QStringLiteral("INV_PREFIX")).toString();
    // memo goes in with proposals and is read again below for the text, delegate, dates, payment
    // and sending. False means that the clerk gave up.
    if (!AskStornoMemo(this, memo))
        return false;
    int desk = 0;
    // Here both kinds 1 and 3 take the automatic desk when the clerk is not asked, whereas
    // storno_supplier_invoice gives it to kind 1 alone. The amount offered to the chooser is
    // negated because the payment is reversed: 12700 to pay becomes -12700.
    if (memo.paytypeKind == 1 || memo.paytypeKind == 3) {
        if (rowValue(QStringLiteral("IS_RECEIPT")).toString().trimmed().isEmpty() ||
            dm->GetSysParamFlag(QStringLiteral("paragon_create_from_cashier"))) {
            desk = dm->GetSysParamInt(QStringLiteral("automatically_cashier"));
        } else if (!ChooseCashDesk(0,
                                   qiro::AmountText(-rowValue(QStringLiteral("TOPAY")).toDouble(), 2), 2, desk,
                                   rowValue(QStringLiteral("CURRENCY_ID")).toInt(), QDate(), false)) {
            return false;
        }
    }
    // The server takes a single JSON document. A VAT date, payment type or desk that is not set is
    // left out of it altogether, not sent as a null.
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pmemo"), memo.memo);
    JsonPut(doc, QStringLiteral("pdelegat"), memo.delegate);
    // Dates travel as text, 5 March 2024 as "2024.03.05". The capital MM is the month; in Qt a
    // small mm would give the minutes.
    JsonPut(doc, QStringLiteral("pstornodat"), memo.performDate.toString(QStringLiteral("yyyy.MM.dd")));
    if (memo.vatDate.isValid())
        JsonPut(doc, QStringLiteral("pstornovat_dat"), memo.vatDate.toString(QStringLiteral("yyyy.MM.dd")));
    JsonPut(doc, QStringLiteral("puser"), dm->LoggedUserData().id);
    if (memo.paytypeId >= 1)
        JsonPut(doc, QStringLiteral("ppaytype_id"), memo.paytypeId);
    if (desk >= 1)
        JsonPut(doc, QStringLiteral("pcashier_id"), desk);
    JsonPut(doc, QStringLiteral("pinv"), id);
    if (memo.sendToVuv)
        JsonPut(doc, QStringLiteral("psend_to_qdl"), QStringLiteral("y"));
    JsonPut(doc, QStringLiteral("pstorno_buyer_order"), stornoBuyerOrder);
    JsonPut(doc, QStringLiteral("pstorno_stockvoucher"), QStringLiteral("y"));
    JsonPut(doc, QStringLiteral("plock"), QStringLiteral("y"));
    if (type == 5 && (dm->LocalityVersion() == QLatin1String("CZ") || dm->LocalityVersion() == QLatin1String("SK"))) {
        // Three outcomes: Cancel abandons everything before the server is called, Yes adds
        // "pfull_storno", and No goes on without that key.
        const int full = AppMessageDlg(FormatB(GetLangText(1000983, QStringLiteral("Full storno ?")), {}),
                                       mtConfirmation, mbYes | mbNo | mbCancel, mbNo);
        if (full == mrCancel)
            return false;
        if (full == mrYes)
            JsonPut(doc, QStringLiteral("pfull_storno"), QStringLiteral("y"));
    }
    int stornoId = 0;
    try {
        const QVariant reply = dm->GetAppSession()->Call(QStringLiteral("invoice_document.storno_buyer_invoice"), {doc});
        stornoId = JsonReadInt(reply, QStringLiteral("STORNOID"), 0, false);
        // The cancellation has succeeded by now, so this is information and not an error. A reply
        // without the key, or with text that is no number, converts to 0 and shows nothing.
        const QString busy = JsonReadStr(reply, QStringLiteral("inventory_busy"), QString(), false);
        if (busy.toInt() >= 1)
            AppMessageDlg(FormatB(GetLangText(1003684, QStringLiteral("Leltár alatti helykód: %s")), {busy}),
                          mtInformation, mbOK);
    } catch (const std::exception &e) {
        // Reached for a failed call and for a reply that cannot be read; the list is left alone
        // and no printing is tried.
        const QString message = QString::fromUtf8(e.what());
        if (!ShowStornoError(message))
            qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    // The prefix prints its cancellations at once when it prints automatically.
    const QList<QVariantMap> autoprint = FormatQueryRows(
        dm->GetAppSession(),
        QStringLiteral("select p.autoprint from prefix p, invoice i where i.inv_id = :id and p.prefix_value = i.prefix"),
        {{QStringLiteral("id"), stornoId}});
    // Any non-empty autoprint value counts as yes. Where invoices are printed at the cash desk
    // nothing is printed here, whatever the prefix says.
    if (!autoprint.isEmpty() && !autoprint.first().value(QStringLiteral("autoprint")).isNull() &&
        !autoprint.first().value(QStringLiteral("autoprint")).toString().isEmpty() &&
        !dm->GetSysParamFlag(QStringLiteral("invoice_print_from_cashier"))) {
        // A variable of its own, so that stornoId still names the credit note for showInvoice,
        // whatever the print call does with its argument.
        int printed = stornoId;
        ShowSellInvoice(this, 0, printed, QString(), false, true, true, false, false, false, 0, false, false,
                        QString());
    }
    // The focus goes to the new credit note, not back to the invoice it cancels.
    showInvoice(stornoId);
    return true;
}

// Three ways lead to a correction: a received invoice goes to correct_supplier_invoice, some types
// open a credit note form of their own, and the rest get a draft from the server that is finished
// in the sales form. True is returned only when a document was written.
bool TBillheader_search_frm::correct_invoice(int id, int type, bool outgoing)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    int tempHead = 0;
    QString prefix = rowValue(QStringLiteral("INV_PREFIX")).toString();
    // Type 1 depends on the installation: with "direct_stock_invoice_adjustment" set it opens the
    // credit note form, without it the server prepares the draft. The value has no effect on
    // received invoices.
    const bool serverDraft = type == 7 || type == 8 || type == 9 || type == 5 || type == 13 ||
                             (type == 1 && !dm->GetSysParamFlag(QStringLiteral("direct_stock_invoice_adjustment")));
    if (!outgoing)
        return correct_supplier_invoice(id, type);
    if (!serverDraft) {
        // A credit note of its own: the invoice's number names the prefix and the invoice.
        const QString number = rowValue(QStringLiteral("INVOICE_NUMBER")).toString().trimmed();
        int written = 0;
        // The invoice's number and currency go in together; when the number is empty, the prefix
        // and currency 0 take their place. A confirmed form that wrote no document (written still
        // 0) counts as abandoned.
        if (!ShowSellStornoForm(this, 0, rowValue(QStringLiteral("CUS_ID")).toInt(), written,
                                number.isEmpty() ? prefix : number, true,
                                number.isEmpty() ? 0 : rowValue(QStringLiteral("CURRENCY_ID")).toInt()) ||
            written <= 0)
            return false;
        showInvoice(written);
        return true;
    }
    try {
        // The two captions are looked up here and handed over, so the draft can carry them in the
        // client's language.
        const QVariant temp = RunFormatProc(dm->GetAppSession(), QStringLiteral("READ_INVOICE_STORNO_TEMP"),
                                            {{QStringLiteral("puser"), dm->LoggedUserData().id},
                                             {QStringLiteral("phead"), id},
                                             {QStringLiteral("ps1"), GetLangText(1011611, QStringLiteral("Helyesbítés"))},
                                             {QStringLiteral("ps2"), GetLangText(1011612, QStringLiteral("Eredeti"))}},
                                            QStringLiteral("ptemp"));
        // A null reply becomes 0 and is stopped by the next check, before a form is opened.
        tempHead = temp.toInt();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    // The right on the type is checked here as well, because the method is public and can be
    // called without passing through storno_akt_invoice.
    if (tempHead <= 0 || !dm->CheckRecordRight(QStringLiteral("INV_TYPE"), type, false))
        return false;
    TSellFormArgs args;
    args.owner = this;
    args.tempHeadId = tempHead;
    args.prefix = prefix;
    args.edit = true;
    args.modal = true;
    args.printParam = true;
    args.readPostalAddress = true;
    args.sortField = QStringLiteral("ITEM_NO");
    // args carries the answer back in invoiceId, which is read on the next line; this works
    // because the form is asked to run modally and has closed by then.
    ShowSellForm(args);
    if (args.invoiceId <= 0)
        return false;
    showInvoice(args.invoiceId);
    return true;
}

// The server copies the invoice into a temporary voucher and may name a prefix for it; the clerk
// supplies what is missing and finishes the voucher in the supplier invoice form.
bool TBillheader_search_frm::correct_supplier_invoice(int id, int type)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString prefix = rowValue(QStringLiteral("INV_PREFIX")).toString();
    int tempHead = 0, prefixId = 0;
    try {
        // Both outputs are read by the names listed in the last argument, so the names there and
        // in the lines below must agree. A missing or null one reads as 0.
        const QVariantMap out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("READ_INVOICE_STORNO_ITEMS"),
            {{QStringLiteral("puser"), dm->LoggedUserData().id},
             {QStringLiteral("phead"), id},
             {QStringLiteral("pdec"), dm->AmountDecimals()},
             {QStringLiteral("ponly_head"), QStringLiteral("y")}},
            {QStringLiteral("ptemp"), QStringLiteral("prefixid")});
        tempHead = out.value(QStringLiteral("ptemp")).toInt();
        prefixId = out.value(QStringLiteral("prefixid")).toInt();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    if (tempHead <= 0)
        return false;
    if (prefixId <= 0) {
        // No prefix of its own: the clerk chooses an incoming one for the type.
        int movementType = 0, payType = 0;
        QString receiptPrefix;
        // The types are passed as a bracketed list, type 3 as "(3)". The movement type, payment
        // type and receipt prefix exist only to satisfy the call and are not read afterwards. An
        // empty prefix means that nothing was chosen.
        prefix = ChoosePrefixForInvTypes(3, 1, QStringLiteral("(%1)").arg(type), prefixId, movementType, payType,
                                         type, receiptPrefix);
        if (prefix.isEmpty())
            return false;
    }
    // Checked after the choice of prefix, with type as it stands then, and before the form opens.
    if (!dm->CheckRecordRight(QStringLiteral("INV_TYPE"), type, false))
        return false;
    // The form's result is the id of the invoice written; 0 or less means it was closed without
    // writing one, and the list stays as it is.
    const int written = TInvoicingServices::EditSupplierInvoice(this, tempHead, prefix);
    if (written <= 0)
        return false;
    showInvoice(written);
    return true;
}
