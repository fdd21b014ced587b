// The sales invoice's item sources: the lines of buyer orders, tenders, earlier invoices,
// stock rows and delivery notes loaded into the temporary invoice by the server, in id
// lists below 2000 characters, with the loaders' refusals shown by their number.

#include "invoicing/sell/sellform.h"
#include "shell/runslot.h"
#include "base/clock.h"

#include "base/datetext.h"
#include "invoicing/other/groupcredit.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/output/bigquestion.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QToolButton>

namespace inv = qiro::invoicing;
using qiro::Decimal;

namespace {

// The documents behind the sources are the parts area's: while it has not filled the
// source's hook, the source says that the function is not available.
bool SellSourceMissing(bool filled)
{
    // Filled is the caller's test of its hook; the result is inverted, so true means the message
    // has been shown and the caller must return before it calls the empty function.
    if (filled)
        return false;
    qiro::ShowServiceNotAvailable("parts");
    return true;
}

} // namespace

// The accessor hands out a reference to a static inside the function, so whoever assigns the hook
// and the click handler that calls it work on the same object. The static is built on the first
// call, which makes it independent of the order in which source files are initialised. Until it is
// assigned it converts to false, and calling it would throw std::bad_function_call. The three
// accessors below work the same way.
std::function<QStringList(QWidget *, int, const QString &, const QString &, int, bool, bool)> &
TSellItemSources::BuyerOrders()
{
    static std::function<QStringList(QWidget *, int, const QString &, const QString &, int, bool, bool)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

std::function<QStringList(QWidget *, int, int, const QString &)> &TSellItemSources::TenderItems()
{
    static std::function<QStringList(QWidget *, int, int, const QString &)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

// The last argument is an output: b_storeClick passes a false flag by reference and hands whatever
// the picker left in it to insert_order_items as only1.
std::function<QStringList(QWidget *, int, bool, const QString &, int, bool &)> &TSellItemSources::StoreRows()
{
    static std::function<QStringList(QWidget *, int, bool, const QString &, int, bool &)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

// Unlike the ids of the other sources, these are not joined into chunks: b_shipmentClick converts
// each to a number and sends it in a call of its own.
std::function<QStringList(QWidget *, int, int)> &TSellItemSources::ShipmentNotes()
{
    static std::function<QStringList(QWidget *, int, int)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

// Returns true only when every chunk went through. A known refusal or a busy stock location has
// already been shown to the user when it returns false; any other server error is thrown on, so
// callers need a handler around them, as b_itemimportClick has.
bool Tsell_frm::insert_order_items(const QString &procedure, const QStringList &ids, const QString &ps2, bool only1)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The upper-case copy serves only the comparisons below; the call itself uses the name as it
    // was passed.
    const QString name = procedure.toUpper();
    const int exportType = export_type->currentData().toInt();
    const bool exportSale = exportType >= 2 && exportType <= 5;
    for (const QString &chunk : InvoiceIdChunks(ids)) {
        // The voucher is begun only when there is something to load, and the test is repeated for
        // each chunk: once temp_head_id is positive, the later chunks go into the same voucher.
        if (temp_head_id <= 0 && !new_head())
            return false;
        QList<QPair<QString, QVariant>> params{{QStringLiteral("pstore_id_s"), chunk},
                                               {QStringLiteral("phead"), temp_head_id},
                                               {QStringLiteral("pdec"), dm ? dm->DefaultCurrencyData().currency_decimal : 2}};
        const auto add = [&params](const char *key, const QVariant &value) {
            params << qMakePair(QString::fromLatin1(key), value);
        };
        // Parameters are passed by name and each procedure gets its own set, so a new loader needs
        // its own look at these branches: whatever is not named here falls into the general one
        // and is sent pstock.
        if (name == QLatin1String("READ_INVOICE_STORNO_ITEMS_1")) {
            add("ps2", ps2);
        } else {
            // The language index counts from 0 and the procedure's from 1: index 0 is sent as 1,
            // which is also the value used without a data module.
            add("langid", dm ? dm->GetDefLangIndex() + 1 : 1);
            add("prate", Decimal::FromString(ne_rate->text()).ToDouble());
            add("pcdec", currency_decimals);
            if (name == QLatin1String("READ_STORE_ITEMS")) {
                add("cusid", customer_id);
                // The flag goes over reversed: only1 true is sent as "n", false as "y".
                add("only_1", only1 ? QStringLiteral("n") : QStringLiteral("y"));
            } else {
                add("pstock", dm ? dm->GetSysParamInt(QStringLiteral("def_store")) : 0);
            }
            if (name == QLatin1String("READ_TENDER_ITEMS"))
                add("prendelhet", QStringLiteral("N"));
            if (name == QLatin1String("READ_INVOICE_ITEMS")) {
                add("pprefix", prefix_id);
                add("porder_no", e_order_number->text());
                add("pcustomer", customer_id);
            }
            // A sale that is not for export sends null, not 0.
            add("pexport", exportSale ? QVariant(1) : QVariant());
            if (name == QLatin1String("READ_BUYER_ORDER_ITEMS")) {
                add("pchangememo", GetLangText(1011900, QStringLiteral("Rendelés tétel módosítva")));
                add("pchange_cus", dm && dm->GetSysParamFlag(QStringLiteral("part_sales_from_different_customer_order"))
                                       ? QVariant(QStringLiteral("y"))
                                       : QVariant());
            }
        }
        QVariantMap out;
        try {
            out = qiro::masterdata::RunRegisterProc(procedure, params, {QStringLiteral("INVENTORY_BUSY")});
        } catch (const std::exception &e) {
            // The loaders' known refusals by their number; the chunks before stay loaded.
            const QString message = QString::fromUtf8(e.what());
            // Four numbers have a text of their own. The meaning of -20002 depends on the loader,
            // so the same number gives one text for invoice lines and another for the other
            // procedures.
            const int code = Tdata_mod::ExtractOraErrorCode(message);
            int textId = 0;
            if (code == -20900)
                textId = 1000996;
            else if (code == -20003)
                textId = 1011218;
            else if (code == -20001)
                textId = 1011216;
            else if (code == -20002)
                textId = name == QLatin1String("READ_INVOICE_ITEMS") ? 1011217 : 1011459;
            // A number outside the list leaves textId at 0, and the original exception goes on to
            // the caller instead of being shown under a wrong text.
            if (textId == 0)
                throw;
            Tdata_mod::ShowOraErrorFormatted(message, code, textId, QStringLiteral("%s"));
            return false;
        }
        // A busy location arrives as an output value and not as an exception, so it has to be
        // tested after a call that succeeded. The chunks still waiting are not sent.
        if (!out.value(QStringLiteral("INVENTORY_BUSY")).toString().isEmpty()) {
            int none = 0;
            if (dm)
                dm->ReportInventoryLocationBusy(none, out.value(QStringLiteral("INVENTORY_BUSY")).toString());
            return false;
        }
    }
    return true;
}

// Brings the form in line with what the server wrote: first the head, then the deposit split, then
// the lines. The source handlers call it after a refused load too, because earlier chunks may
// already have added lines. With no voucher begun it only returns the focus to the grid.
void Tsell_frm::afterImport(bool toExport)
{
    if (temp_head_id > 0) {
        read_head(false, temp_head_id);
        // With deposits the server may split the lines again, and then reads them itself.
        const bool deposits = q_e_item && q_e_item->Active() && q_e_item->RecordCount() > 0;
        if (deposits)
            deposit_split = split_deposit_temp();
        // The reread is left out only when there are deposits and the split reported true. Both
        // tests are needed: without deposits deposit_split is not set here and may still hold the
        // result of an earlier import.
        if (!deposits || !deposit_split)
            qmem_reread(temp_head_id);
        // Tenders, stock rows and delivery notes pass toExport as true, buyer orders false; the
        // range 2 to 5 is the one insert_order_items treats as an export sale.
        const int type = export_type->currentData().toInt();
        if (toExport && type >= 2 && type <= 5)
            set_to_export();
    }
    tv_items->setFocus();
}

// Checks what every source needs before any picker opens, then what the chosen one needs, and runs
// its handler. The combo's data picks it: 1 orders, 2 tenders, 3 earlier invoices, 4 stock rows, 5
// delivery notes.
void Tsell_frm::b_itemimportClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !Tdata_mod::CheckCurrencyAndRate(cdb_currency->currentData().toInt(),
                                                Decimal::FromString(ne_rate->text()).ToDouble(), cdb_currency))
        return;
    // An invoice of these types holds a single line, so one line already in the grid rules out an
    // import.
    if ((inv_type_id == 5 || inv_type_id == 13) && q_mem->Active() && q_mem->RecordCount() > 0) {
        AppMessageDlg(GetLangText(1011885, QStringLiteral("Előleg számlán csak egy tétel lehet!")), mtWarning, mbOK);
        return;
    }
    const int source = cdb_voucher_type->currentData().toInt();
    // With nothing selected the combo's data is invalid and converts to 0, which ends here without
    // a message.
    if (source <= 0)
        return;
    if ((source == 2 || source == 4 || source == 5) && !allow_article_items) {
        AppMessageDlg(GetLangText(1011353, QStringLiteral("A prefixen nem lehet cikk tétel!")), mtWarning, mbOK);
        return;
    }
    // The pickers of these three sources are given customer_id to choose by; stock rows are picked
    // without a buyer.
    if ((source == 1 || source == 2 || source == 5) && customer_id <= 0) {
        AppMessageDlg(GetLangText(1011358, QStringLiteral("Előbb válasszon vevőt!")), mtWarning, mbOK);
        cb_customer->setFocus();
        return;
    }
    // The handlers let unexpected server errors through, and delivery notes have no handler of
    // their own around their calls; catching here keeps an exception from leaving a Qt slot.
    try {
        switch (source) {
        case 1:
            b_ordersClick();
            break;
        case 2:
            b_tenderClick();
            break;
        case 3:
            b_old_invoiceClick();
            break;
        case 4:
            b_storeClick();
            break;
        case 5:
            b_shipmentClick(0);
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void Tsell_frm::b_ordersClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The order of the two tests matters: new_head is reached only when the hook is filled, so a
    // source that is not available does not begin a voucher.
    if (SellSourceMissing(bool(TSellItemSources::BuyerOrders())) || !new_head())
        return;
    const bool notReserved = dm->GetSysParamFlag(QStringLiteral("sell_not_reserved_orders"));
    const QStringList ids = TSellItemSources::BuyerOrders()(
        this, customer_id, cb_customer->text(), QStringLiteral("1,13,15"), notReserved ? 30 : 24, notReserved,
        dm->GetSysParamFlag(QStringLiteral("part_sales_from_different_customer_order")));
    if (ids.isEmpty())
        return;
    if (insert_order_items(QStringLiteral("READ_BUYER_ORDER_ITEMS"), ids))
        items_changed = true;
    afterImport(false);
    // This has to follow afterImport, because the comparison reads the prices from the grid's
    // dataset and would miss the new lines before they are reread.
    if (dm->GetSysParamInt(QStringLiteral("order_inv_act_price")) == 3 && !head_final)
        change_order_prices();
}

// Gives one text for each line whose price or discount has moved since the order, and an empty
// list when none has. Discounts are compared exactly, prices after rounding to the home currency.
// With 0 decimals, 1000.4 against 1000.3 is no difference, since both round to 1000; a discount of
// 10 against 12 is one even at an equal price.
QStringList SellOrderPriceDifferences(const QList<TSellOrderPriceLine> &lines, int homeDecimals,
                                      const QString &lineText)
{
    QStringList out;
    for (const TSellOrderPriceLine &l : lines) {
        if (l.discount == l.orderDiscount && l.price.Rounded(homeDecimals) == l.orderPrice.Rounded(homeDecimals))
            continue;
        // The values follow the placeholders of the text: part number, the order's price and
        // discount, then the present price and discount.
        out << FormatB(lineText, {l.artNumber, SellMoney(l.orderPrice, homeDecimals), l.orderDiscount.ToString(),
                                  SellMoney(l.price, homeDecimals), l.discount.ToString()});
    }
    return out;
}

// Looks at every order line now on the invoice, not just those of the last import, and asks once
// for all of them: the chosen procedure gets the voucher's id and no line list.
void Tsell_frm::change_order_prices()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || temp_head_id <= 0 || !q_mem->Active())
        return;
    const auto field = [this](const char *name) { return q_mem->FindField(QString::fromLatin1(name)); };
    const TField *order = field("BUYER_ORDER");
    if (!order)
        return;
    QList<TSellOrderPriceLine> lines;
    for (int p = 0; p < q_mem->RecordCount(); ++p) {
        // Lines that came from no order are passed over; a null BUYER_ORDER converts to 0 and is
        // skipped with them.
        if (q_mem->ValueAt(p, order).toInt() <= 0)
            continue;
        const auto value = [&](const char *name) {
            const TField *f = field(name);
            return f ? Decimal::FromVariant(q_mem->ValueAt(p, f)) : Decimal();
        };
        const TField *art = field("ART_NUMBER");
        lines << TSellOrderPriceLine{art ? q_mem->ValueAt(p, art).toString() : QString(), value("ORDER_PRICE"),
                                     value("ORDER_DISCOUNT"), value("PRICE"), value("DISCOUNT")};
    }
    const QStringList differences =
        SellOrderPriceDifferences(lines, dm->DefaultCurrencyData().currency_decimal,
                                  GetLangText(1012908, QStringLiteral("%s: rendelési ár %s, engedmény %s%% - "
                                                                      "mostani ár %s, engedmény %s%%")));
    if (differences.isEmpty())
        return;
    const int answer = BigQuestionText(
        this, GetLangText(-111, QStringLiteral("Figyelmeztetés")), differences.join(QLatin1Char('\n')),
        GetLangText(1005081, QStringLiteral("A rendelés óta megváltozott a tételek ára vagy engedménye. Melyik árat "
                                            "számlázza?")),
        true, false, false, GetLangText(1004415, QStringLiteral("Rendelési ár")),
        GetLangText(1005080, QStringLiteral("Mostani ár")), GetLangText(1000036, QStringLiteral("Mégsem")), 6, 7, 2, 1);
    // The answers are 6 for the order's price, 7 for the present one and 2 for cancel. The lines
    // were loaded at the present price, so 7 needs no server call.
    if (answer == 7)
        return;
    // The order's price, or else the order lines come off the invoice again.
    try {
        // Everything but 6 ends in the delete, so cancelling the question takes the order lines
        // off and does not merely close it.
        qiro::masterdata::RunRegisterProc(answer == 6 ? QStringLiteral("set_order_price_to_temp")
                                                      : QStringLiteral("delete_order_items_from_temp"),
                                          {{QStringLiteral("pid"), temp_head_id}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    // Reached after a server error as well, so the grid shows what the server really holds.
    items_changed = true;
    qmem_reread(temp_head_id);
}

// No voucher is begun for the picker: insert_order_items does that with the first chunk, so
// cancelling here leaves nothing behind.
void Tsell_frm::b_tenderClick()
{
    if (SellSourceMissing(bool(TSellItemSources::TenderItems())))
        return;
    const QStringList ids = TSellItemSources::TenderItems()(this, Tdata_mod::Instance()->OwnSiteId(), customer_id,
                                                           cb_customer->text());
    if (ids.isEmpty())
        return;
    if (insert_order_items(QStringLiteral("READ_TENDER_ITEMS"), ids))
        items_changed = true;
    afterImport(true);
}

void Tsell_frm::b_storeClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (SellSourceMissing(bool(TSellItemSources::StoreRows())))
        return;
    bool only1 = false;
    const QStringList ids = TSellItemSources::StoreRows()(
        this, dm->OwnSiteId(), dm->GetSysParamFlag(QStringLiteral("auto_changepart")), QStringLiteral("4\n6\n7"),
        dm->GetSysParamInt(QStringLiteral("def_store")), only1);
    if (ids.isEmpty())
        return;
    if (insert_order_items(QStringLiteral("READ_STORE_ITEMS"), ids, QString(), only1))
        items_changed = true;
    afterImport(true);
}

// A positive id loads that one note without a picker, so the hook may then be empty; 0 lets the
// user choose. Refusals are shown here, but server errors go to the caller.
void Tsell_frm::b_shipmentClick(int shipmentId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QStringList notes;
    if (shipmentId > 0) {
        notes << QString::number(shipmentId);
    } else {
        if (SellSourceMissing(bool(TSellItemSources::ShipmentNotes())))
            return;
        notes = TSellItemSources::ShipmentNotes()(this, 11, customer_id);
    }
    if (notes.isEmpty())
        return;
    const bool hadHead = temp_head_id > 0;
    // The work is done on a local copy that write_head receives; temp_head_id takes it over only
    // when every note is loaded and a new head is locked.
    int head = temp_head_id;
    if (!write_head(head) || head == 0)
        return;
    QString errorLines;
    for (const QString &note : std::as_const(notes)) {
        const QVariantMap out = qiro::masterdata::RunRegisterProc(
            QStringLiteral("READ_SHIPMENT_ITEMS"),
            {{QStringLiteral("pid"), note.toInt()},
             {QStringLiteral("cusid"), customer_id},
             {QStringLiteral("phead"), head},
             {QStringLiteral("pshipmentnostr"), GetLangText(1002368, QStringLiteral("Szállítólevél szám"))}},
            {QStringLiteral("itemno"), QStringLiteral("error_lines")});
        // A result of 1 or more means lines were loaded; 0 and the negative numbers are refusals.
        // A missing output converts to 0 and so reads as a note not found.
        const int itemNo = out.value(QStringLiteral("itemno")).toInt();
        if (itemNo < 1) {
            // The whole import stops; a head this import wrote is not taken over.
            static const struct
            {
                int code;
                int textId;
                const char *text;
            } kRefusals[] = {{0, 1011354, "A szállítólevél nem található!"},
                             {-1, 1011355, "A szállítólevél már számlázva van!"},
                             {-2, 1011356, "A szállítólevél másik vevőé!"},
                             {-3, 1011357, "A szállítólevél pénzneme eltér a számláétól!"},
                             {-4, 1012467, "A szállítólevél zárolt!"},
                             {-5, 1012468, "A szállítólevél tételei nem számlázhatók!"}};
            for (const auto &r : kRefusals)
                if (r.code == itemNo)
                    AppMessageDlg(GetLangText(r.textId, QString::fromUtf8(r.text)), mtWarning, mbOK);
            // This refusal stands outside the table because its text needs values: the currency,
            // today's date and the two menu names, in the order of the placeholders.
            if (itemNo == -6)
                AppMessageDlg(FormatB(GetLangText(1011346, QStringLiteral("A(z) %s devizának nincs %s napra beállítva "
                                                                          "árfolyam. Kérem állítsa be a \"%s/%s\"  "
                                                                          "menüpontban!")),
                                      {cdb_currency->currentText(),
                                       qiro::ShortDateText(qiro::ClockToday()),
                                       GetLangText(1000002, QStringLiteral("Törzsadatok")),
                                       GetLangText(1000107, QStringLiteral("Árfolyam"))}),
                              mtWarning, mbOK);
            return;
        }
        errorLines = out.value(QStringLiteral("error_lines")).toString();
    }
    // Locked under the filing number, as every voucher the form begins.
    if (!hadHead && !dm->LockRecord(QStringLiteral("MOVE_TEMP_HEAD"), head, e_filing_number->currentText(),
                                    GetLangText(1003455, QStringLiteral("Számla"))))
        return;
    // Must be set before afterImport, which rereads nothing while temp_head_id is not positive.
    temp_head_id = head;
    // An invoice of delivery notes keeps their buyer, currency and export type.
    shipment_invoice = true;
    // The notes were accepted for this buyer and currency (refusals -2 and -3 above), so neither
    // may be changed once their lines are in. The buyer's button is a separate widget and needs
    // disabling on its own.
    cdb_currency->setEnabled(false);
    export_type->setEnabled(false);
    cb_customer->setEnabled(false);
    cb_customerButton->setEnabled(false);
    items_changed = true;
    // By now shipment_invoice is set, and Q_itemAfterScroll relies on it to keep the modify button
    // off for these lines while the head is editable.
    afterImport(true);
    if (!errorLines.isEmpty())
        AppMessageDlg(FormatB(GetLangText(1011359, QStringLiteral("Hibás sorok: %s")), {errorLines}), mtWarning, mbOK);
}

// The dialog works on the voucher by its id, so the head has to exist before it opens. It reports
// nothing back that is used here, so head and lines are read again whatever the user did in it.
void Tsell_frm::b_group_creditorClick()
{
    if (!new_head())
        return;
    ShowGroupCreditInvoice(customer_id, temp_head_id, this);
    refresh();
    qmem_reread(temp_head_id);
    tv_items->setFocus();
}
