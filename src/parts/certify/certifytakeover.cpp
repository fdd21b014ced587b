// Lines taken over into the supplier invoice in bulk: from the partner's delivery note,
// from its stock receipts not yet invoiced, from a commission invoice issued to the own
// site; and the booking copy that gives chosen lines of an online invoice their title and
// cost cover.

#include "parts/certify/certifyform.h"
#include "base/datetext.h"
#include "parts/certify/navonlineacc.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/variantinput.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/search/billheadersearch.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "parts/temp/tempvouchersession.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace inv = qiro::invoicing;
using namespace qiro::masterdata;

namespace {

QString ctoText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// The three takeover buttons start disabled and the booking copy hidden; takeoverButtons sets
// their real state once the partner and invoice type are known.
void TCertify_frm::createTakeoverButtons()
{
    btn_shipmentno = inv::NewButton(this, "btn_shipmentno", 0, "Száll.lev.szám");
    btn_movelist = inv::NewButton(this, "btn_movelist", 0, "Bev.jegy keres");
    btn_bizo_szamla = inv::NewButton(this, "btn_bizo_szamla", 0, "Bizományosi számla");
    bt_booking = inv::NewButton(this, "bt_booking", 0, "Tétel adatok másolása");
    bt_booking->hide();
    for (QPushButton *b : {btn_shipmentno, btn_movelist, btn_bizo_szamla})
        b->setEnabled(false);
    connect(btn_shipmentno, &QPushButton::clicked, this, [this] { run([this] { btn_shipmentnoClick(); }); });
    connect(btn_movelist, &QPushButton::clicked, this, [this] { run([this] { btn_movelistClick(); }); });
    connect(btn_bizo_szamla, &QPushButton::clicked, this, [this] { run([this] { btn_bizo_szamlaClick(); }); });
    connect(bt_booking, &QPushButton::clicked, this, [this] { run([this] { bt_bookingClick(); }); });
}

// Has to run after a change of partner, invoice type, editability or stored state, because the
// click handlers of the three takeovers test isEnabled instead of repeating these conditions. The
// delivery note is offered only until the voucher is stored, while stock receipts can also be
// added to a stored one.
void TCertify_frm::takeoverButtons()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool partner = editable && customer_id > 0;
    btn_shipmentno->setEnabled(partner && invoice_id <= 0 && inv_type_id == 3);
    btn_movelist->setEnabled(partner && inv_type_id == 3);
    // Builds on the state just given to btn_movelist, so the order of these statements matters.
    // The system parameter also supplies the customer that btn_bizo_szamlaClick searches for, so
    // without it there would be nobody to search.
    btn_bizo_szamla->setEnabled(btn_movelist->isEnabled() && dm &&
                                dm->GetSysParamInt(QStringLiteral("own_site_as_customer")) != 0);
    bt_booking->setVisible(booking_copy);
}

// The pricing context common to the delivery note and the stock receipts: currency, rate,
// decimals, direction and store. It is read from the controls at the time of the call, so it
// should be collected after takeoverHead has accepted the currency and rate.
QList<QPair<QString, QVariant>> TCertify_frm::takeoverParams() const
{
    const int type = export_type->currentData().toInt();
    return {{QStringLiteral("pstype"), 1},
            {QStringLiteral("pdec"), m_homeDecimals},
            {QStringLiteral("pcdec"), currencyDecimals()},
            {QStringLiteral("pcurrency_id"), cdb_currency->currentData().toInt()},
            {QStringLiteral("prate"), rate().ToDouble()},
            {QStringLiteral("pimport"), importDirection() ? QStringLiteral("1") : QString()},
            {QStringLiteral("pexport_type"), type},
            {QStringLiteral("pstock"),
             cdb_defstore->currentData().toInt() > 0 ? cdb_defstore->currentData() : QVariant()}};
}

// Makes sure a server-side head exists before any lines are loaded; the callers use temp_head_id
// directly after it returns true. It fails on a bad currency or rate, or when the head cannot be
// created or written, and nothing is taken over then.
bool TCertify_frm::takeoverHead()
{
    if (!Tdata_mod::CheckCurrencyAndRate(cdb_currency->currentData().toInt(), rate().ToDouble(), cdb_currency))
        return false;
    if (temp_head_id <= 0)
        return new_head();
    // A changed VAT date goes to the server before the lines are priced for it.
    if (m_vatDateChanged) {
        // write_head takes the id by reference, so it is given a copy. The flag is cleared only
        // after a successful write, which means the next takeover tries again after a failure.
        int id = temp_head_id;
        if (!write_head(id))
            return false;
        m_vatDateChanged = false;
    }
    return true;
}

// The common end of the three takeovers. The head is read back only on request, which the
// commission invoice does. Tax rounding runs before the lines are read again, so the grid is
// loaded after it.
void TCertify_frm::afterTakeover(bool rereadHead)
{
    if (rereadHead)
        read_head(temp_head_id);
    items_changed = true;
    autoTaxRound();
    qmem_reread(temp_head_id);
    DBGrid1->setFocus();
}

void TCertify_frm::btn_shipmentnoClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !btn_shipmentno->isEnabled())
        return;
    QVariant typed = QString();
    if (!GetVariantValue(this, typed, u'S', QString(), QString(), nullptr, 0, 0, 0, 0,
                         ctoText(1003598, "Szállítólevél száma:"), btn_shipmentno->text()))
        return;
    // The number is trimmed and put in upper case before it is sent, so " sz-12 " is looked up as
    // "SZ-12". An empty entry stops before takeoverHead and so creates no head.
    const QString number = typed.toString().trimmed().toUpper();
    if (number.isEmpty() || !takeoverHead())
        return;
    QList<QPair<QString, QVariant>> params{{QStringLiteral("vsupl"), number},
                                           {QStringLiteral("cusid"), customer_id},
                                           {QStringLiteral("phead"), temp_head_id},
                                           {QStringLiteral("langid"), RegisterLanguageId()}};
    params += takeoverParams();
    const QVariantMap out = RunRegisterProc(QStringLiteral("READ_CERTIFY_VOUCHER"), params,
                                            {QStringLiteral("itemno"), QStringLiteral("invnumber"),
                                             QStringLiteral("voucher_date"), QStringLiteral("INVENTORY_BUSY")});
    // A busy inventory location ends the takeover before the line count is looked at, so it is not
    // reported as a missing delivery note.
    if (const QString busy = out.value(QStringLiteral("INVENTORY_BUSY")).toString(); !busy.isEmpty()) {
        int none = 0;
        dm->ReportInventoryLocationBusy(none, busy);
        return;
    }
    // The sign carries the outcome: 4 means lines were taken over, a negative count means the
    // delivery note falls in a closed period, and 0 means none was found.
    const int lines = out.value(QStringLiteral("itemno")).toInt();
    if (lines > 0) {
        // An invoice number the user has already entered is kept; the one from the delivery note
        // only fills an empty field.
        if (e_invnumber->text().trimmed().isEmpty())
            e_invnumber->setText(out.value(QStringLiteral("invnumber")).toString().trimmed());
        afterTakeover(false);
    } else if (lines < 0) {
        const QDate day = inv::ReplyDate(out.value(QStringLiteral("voucher_date")));
        AppMessageDlg(FormatB(ctoText(1011208, "A szállítólevél lezárt időszakba esik! (%s, %s)"),
                              {qiro::ShortDateText(dm->CloseDateInInv().date()),
                               qiro::ShortDateText(day)}),
                      mtWarning, mbOK);
    } else {
        AppMessageDlg(ctoText(1003900, "Nincs ilyen szállítólevél!"), mtWarning, mbOK);
    }
}

void TCertify_frm::btn_movelistClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !btn_movelist->isEnabled())
        return;
    // takeoverHead checks this again, but only after the selection. Checking here as well spares
    // the user from choosing receipts that could not be taken over.
    if (!Tdata_mod::CheckCurrencyAndRate(cdb_currency->currentData().toInt(), rate().ToDouble(), cdb_currency))
        return;
    TStoreMovesChoice choice;
    choice.owner = this;
    choice.multiSelect = true;
    choice.customerId = customer_id;
    choice.siteId = own_site_id;
    choice.fieldItems = {2, 15};
    choice.moveTypes = {19, 16, 11, 17, 4};
    choice.wantStocks = true;
    if (dm->GetSysParamFlag(QStringLiteral("supply_invoice_number")))
        choice.supplyVoucher = e_invnumber->text().trimmed();
    // The head is prepared last, so a cancelled or empty selection does not create one.
    if (!TPartsServices::ChooseStoreMoves(choice) || choice.chosen.isEmpty() || !takeoverHead())
        return;
    TSourceItemsLoad load;
    load.procedure = QStringLiteral("READ_CERTIFY_ITEMS");
    // Ids and stocks are filled in two lists in the order the search returned them, so entry n of
    // one still goes with entry n of the other.
    for (const int id : std::as_const(choice.chosen))
        load.ids << QString::number(id);
    load.pairedName = QStringLiteral("pstock_id_s");
    for (const int id : std::as_const(choice.chosenStocks))
        load.pairedIds << QString::number(id);
    load.params = takeoverParams();
    load.errorTexts = {{-20012, 1012549}, {-20011, 1012121}, {-20010, 1012548}, {-20100, 1011476}};
    load.quiet = DBGrid1;
    const bool loaded = LoadSourceItems(*m_voucher, load, [this](int &id) { return write_head(id); });
    // What the chunks sent before a refusal brought stays on the voucher and is shown.
    Q_UNUSED(loaded);
    afterTakeover(false);
}

// Copies a whole issued invoice into the voucher on the server. Only the first chosen invoice is
// used. The head is read back afterwards, unlike in the other two takeovers.
void TCertify_frm::btn_bizo_szamlaClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A commission invoice starts a voucher: once there is a head, it is not taken over.
    if (!dm || !btn_bizo_szamla->isEnabled() || temp_head_id > 0 || invoice_id > 0)
        return;
    TInvoiceHeaderSearchArgs search;
    search.owner = this;
    search.baseType = 2;
    search.customerId = dm->GetSysParamInt(QStringLiteral("own_site_as_customer"));
    search.invTypes = {8, 5, 13};
    search.choose = true;
    if (!ShowInvoiceHeaderSearch(search) || search.chosenIds.isEmpty())
        return;
    const int chosen = search.chosenIds.first().toInt();
    if (chosen <= 0 || !takeoverHead())
        return;
    RunRegisterProc(QStringLiteral("READ_RECEIVED_INVOICE"),
                    {{QStringLiteral("pid"), chosen}, {QStringLiteral("pheadid"), temp_head_id}});
    afterTakeover(true);
}

// Gives the chosen lines one booking title and cost cover, with the current line's values offered
// as the starting choice. The ids are gathered before any call, and the lines are read again once
// at the end, so the grid shows which ones the server accepted.
void TCertify_frm::bt_bookingClick()
{
    if (!booking_copy || temp_head_id <= 0)
        return;
    int book = itemValue("BOOKID").toInt(), cover = itemValue("COSTCOVERID").toInt();
    if (!ChooseBookingCostcover(this, book, cover))
        return;
    QList<int> ids;
    for (const int row : DBGrid1->SelectedRows()) {
        const TField *id = m_items->FindField(QStringLiteral("TEMP_ID"));
        // A grid row without a dataset position has no line behind it and is skipped.
        if (id && DBGrid1->RowPosition(row) >= 0)
            ids << m_items->ValueAt(DBGrid1->RowPosition(row), id).toInt();
    }
    // With nothing selected the copy applies to the current line alone.
    if (ids.isEmpty() && current_temp_id > 0)
        ids << current_temp_id;
    for (const int id : std::as_const(ids)) {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("arv_id"), book);
        // No cost cover is sent as a null value, not as 0.
        JsonPut(doc, QStringLiteral("costcoverid"), cover > 0 ? QVariant(cover) : QVariant());
        JsonPut(doc, QStringLiteral("temp_id"), id);
        // A line the server refuses is named, and the next one follows.
        try {
            RegisterSession()->Call(QStringLiteral("nav_online_invoice_interface.update_move_temp_item"), {doc});
        } catch (const Exception &e) {
            AppMessageDlg(e.Message(), mtWarning, mbOK);
        }
    }
    qmem_reread(temp_head_id);
}
