/*
 * Lists the documents tied to one rental contract and runs the actions allowed on the current one.
 * LoadInvoices opens the document query for a contract, and a change of the focused row runs
 * ApplyRowRules, which sets the buttons and reopens the item query for that row. A row carries
 * four id columns, one of them non-zero, and that column decides which actions apply and which
 * part of the item query returns lines. Cancelling and crediting go to the server, then reload the
 * list and emit DocumentsChanged so that the owner can show the lend again. The other actions
 * leave the list as it is.
 */
#include "fleet/rental/fainvoicesframe.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/common/financeservices.h"
#include "fleet/rental/fadatamod.h"
#include "framework/appevents.h"
#include "invoicing/delivery/invoicetransmission.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/sell/sellform.h"
#include "invoicing/storno/stornomemo.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace qiro::fleet {

namespace {

// Takes the text id together with its Hungarian wording. The literal is UTF-8 in the source, so it
// must pass through fromUtf8, or accented letters would break.
QString Fi(int id, const char *hungarian)
{
    return GetLangText(id, QString::fromUtf8(hungarian), true);
}

// One row per document of the contract's lends; exactly one of the four ids is set.
const char *const kDocumentsSql =
    "select * from (select i.inv_id, 0 int_id, 0 inv_id_rec, 0 int_id_rec, i.create_date, i.filing_prefix, "
    "i.inv_value netto, coalesce(i.paid_value, 0) paid, i.to_pay, i.tax_value, coalesce(i.inv_value, 0) + "
    "coalesce(i.tax_value, 0) brutto, (select s.filing_prefix from invoice s where s.inv_id = i.inv_st_id) st, "
    "(select s.filing_prefix from invoice s where s.inv_id = i.inv_std_id) std, (select coalesce(sum(t.storno_value), "
    "0) from inv_item t where t.inv_id = i.inv_id) storno_value, i.inv_type_id, 0 int_type_id, (select "
    "prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) from workform w where w.wkf_id = i.wkf_id) workform, "
    "i.prefix, get_cus_name_by_id(i.cus_id) customer, i.inv_guid from invoice i where i.inv_id in (select t.inv_id "
    "from inv_item t join fa_lend_inv f on f.inv_item_id = t.invitem_id join fa_lend l on l.lend_id = f.lend_id "
    "where l.contract_id = :contractid) "
    "union all select 0, h.voucher_id, 0, 0, h.voucher_date, prefix_str(h.voucher_prefix, h.voucher_year, "
    "h.voucher_serial), (select coalesce(sum(t.netto), 0) from internal_voucher_item t where t.voucher_id = "
    "h.voucher_id), 0, 0, 0, 0, (select prefix_str(s.voucher_prefix, s.voucher_year, s.voucher_serial) from "
    "internal_voucher_head s where s.voucher_id = h.vou_st_id), (select prefix_str(s.voucher_prefix, "
    "s.voucher_year, s.voucher_serial) from internal_voucher_head s where s.voucher_id = h.vou_std_id), 0, 0, "
    "h.internal_voucher_type_id, (select prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) from workform w where "
    "w.wkf_id = h.wkf_id), h.voucher_prefix, (select c.costcover_code || ' ' || coalesce(paramsname('COSTCOVER', "
    ":langid, c.costcover_id), c.name) from costcover c where c.costcover_id = h.other_costcover_id), null from "
    "internal_voucher_head h where h.voucher_id in (select t.voucher_id from internal_voucher_item t join fa_lend_int "
    "f on f.intvoucher_item_id = t.item_id join fa_lend l on l.lend_id = f.lend_id where l.contract_id = "
    ":contractid) "
    "union all select 0, 0, r.inv_id, 0, r.create_date, r.filing_prefix, r.inv_value, 0, 0, 0, r.inv_value, null, "
    "null, 0, r.inv_type_id, 0, null, r.prefix, get_cus_name_by_id(r.cus_id), r.inv_guid from invoice_received r "
    "where r.inv_guid in (select f.inv_guid from fa_lend_inv f join fa_lend l on l.lend_id = f.lend_id where "
    "l.contract_id = :contractid and f.inv_item_id is null and f.inv_guid is not null) "
    "union all select 0, 0, 0, v.voucher_received_id, v.voucher_date, prefix_str(v.voucher_prefix, v.voucher_year, "
    "v.voucher_serial), (select coalesce(sum(t.value), 0) from internal_voucher_received_item t where "
    "t.voucher_received_id = v.voucher_received_id), 0, 0, 0, 0, null, null, 0, 0, v.internal_voucher_type_id, null, "
    "v.voucher_prefix, v.memo, v.voucher_guid from internal_voucher_received v where v.voucher_guid in (select "
    "f.intv_guid from fa_lend_int f join fa_lend l on l.lend_id = f.lend_id where l.contract_id = :contractid and "
    "f.intvoucher_item_id is null and f.intv_guid is not null)) x order by create_date, filing_prefix";

// The items of the current document; only the kind whose id is set returns rows. A
// received invoice's line carries the issuer's unit text.
const char *const kItemsSql =
    "select * from (select t.item_no, coalesce(t.art_name, t.memo) description, t.quantity, paramsname('ART_UNIT', "
    ":langid, t.unit_id) unit, t.price, t.netto, coalesce(t.netto, 0) + coalesce(t.tax_value, 0) brutto, "
    "coalesce(t.discount, 0) discount from inv_item t where t.inv_id = :invid "
    "union all select t.item_no, t.description, t.quantity, coalesce(t.unitname, paramsname('ART_UNIT', :langid, "
    "t.unit_id)), t.price, t.netto, t.netto, 0 from internal_voucher_item t where t.voucher_id = :voucherid "
    "union all select t.item_no, t.description, t.quantity, t.unit, t.price, t.netto, coalesce(t.netto, 0) + "
    "coalesce(t.tax_value, 0), coalesce(t.discount, 0) from invoice_received_item t where t.inv_id = :invidrecived "
    "union all select t.item_id, null, 1, null, t.value, t.value, t.value, 0 from internal_voucher_received_item t "
    "where t.voucher_received_id = :voucheridrecived) x order by item_no";

} // namespace

// Builds the frame without a contract: both queries get their SQL here but stay closed until
// LoadInvoices supplies the parameters. The closing call to ApplyRowRules finds no row and so
// starts the frame with its document buttons switched off.
Tfa_invoices_frame::Tfa_invoices_frame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Fa_invoices_frame"));
    // Gives a new query the rental module's session and one statement. The two statements hold
    // plain ASCII text, so fromLatin1 is enough; a statement with accented letters would need
    // fromUtf8.
    const auto query = [](const char *sql) {
        auto q = std::make_unique<TZRpcClientDBQuery>();
        q->SetSession(TFaDataMod::Session());
        q->SetSql({QString::fromLatin1(sql)});
        return q;
    };
    qry_invoices = query(kDocumentsSql);
    qry_invoice_items = query(kItemsSql);
    // A data source holds a bare pointer to its query. The class declares the sources after the
    // queries, so they are destroyed first and do not outlive what they point to; keep that order
    // when adding members.
    m_invoiceSource = std::make_unique<TDataSource>();
    m_invoiceSource->SetDataSet(qry_invoices.get());
    m_itemSource = std::make_unique<TDataSource>();
    m_itemSource->SetDataSet(qry_invoice_items.get());
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Vertical, this);
    grid_invoices = new TZcxGrid(split);
    grid_invoices->setObjectName(QStringLiteral("grid_invoices"));
    const QString amount = QStringLiteral(",##0.00;-,##0.00");
    tv_invoices = qiro::masterdata::CreateRegisterView(
        grid_invoices,
        {{.field = QStringLiteral("FILING_PREFIX"), .textId = 2001492, .caption = QStringLiteral("Bizonylatszám"),
          .width = 130},
         {.field = QStringLiteral("CREATE_DATE"), .textId = 2001466, .caption = QStringLiteral("Kelte"), .width = 90,
          .displayFormat = QStringLiteral("yyyy.MM.dd")},
         {.field = QStringLiteral("CUSTOMER"), .textId = 1001055, .caption = QStringLiteral("Partner"), .width = 170},
         {.field = QStringLiteral("NETTO"), .textId = 2001484, .caption = QStringLiteral("Nettó"), .width = 90,
          .displayFormat = amount},
         {.field = QStringLiteral("TAX_VALUE"), .textId = 2001483, .caption = QStringLiteral("ÁFA"), .width = 80,
          .displayFormat = amount},
         {.field = QStringLiteral("BRUTTO"), .textId = 2001482, .caption = QStringLiteral("Bruttó"), .width = 90,
          .displayFormat = amount},
         {.field = QStringLiteral("PAID"), .textId = 2001481, .caption = QStringLiteral("Fizetve"), .width = 80,
          .displayFormat = amount},
         {.field = QStringLiteral("TO_PAY"), .textId = 2001471, .caption = QStringLiteral("Fizetendő"), .width = 80,
          .displayFormat = amount},
         {.field = QStringLiteral("WORKFORM"), .textId = 2001755, .caption = QStringLiteral("Munkalap"), .width = 110},
         {.field = QStringLiteral("ST"), .textId = 2001469, .caption = QStringLiteral("Sztornó"), .width = 110},
         {.field = QStringLiteral("STD"), .textId = 2001468, .caption = QStringLiteral("Sztornózott"), .width = 110}},
        m_invoiceSource.get());
    tv_invoices->setObjectName(QStringLiteral("tv_invoices"));
    grid_items = new TZcxGrid(split);
    grid_items->setObjectName(QStringLiteral("grid_items"));
    tv_items = qiro::masterdata::CreateRegisterView(
        grid_items,
        {{.field = QStringLiteral("ITEM_NO"), .textId = 2001465, .caption = QStringLiteral("Sorszám"), .width = 60},
         {.field = QStringLiteral("DESCRIPTION"), .textId = 2001464, .caption = QStringLiteral("Megnevezés"),
          .width = 260},
         {.field = QStringLiteral("QUANTITY"), .textId = 2001463, .caption = QStringLiteral("Mennyiség"), .width = 70},
         {.field = QStringLiteral("UNIT"), .textId = 2001462, .caption = QStringLiteral("Egység"), .width = 60},
         {.field = QStringLiteral("PRICE"), .textId = 2001461, .caption = QStringLiteral("Egységár"), .width = 90,
          .displayFormat = amount},
         {.field = QStringLiteral("NETTO"), .textId = 2001460, .caption = QStringLiteral("Nettó"), .width = 90,
          .displayFormat = amount},
         {.field = QStringLiteral("BRUTTO"), .textId = 2001459, .caption = QStringLiteral("Bruttó"), .width = 90,
          .displayFormat = amount},
         {.field = QStringLiteral("DISCOUNT"), .textId = 2001456, .caption = QStringLiteral("Kedvezmény"), .width = 70}},
        m_itemSource.get());
    tv_items->setObjectName(QStringLiteral("tv_items"));
    root->addWidget(split, 1);
    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char *name, int id, const char *caption) {
        auto *b = new QPushButton(Fi(id, caption), this);
        b->setObjectName(QString::fromLatin1(name));
        // Inside a dialog Qt makes push buttons auto-default, and Enter pressed in some edit would
        // then press one of them. Here that could start a cancellation, so it is switched off for
        // each button made by this helper.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btn_storno = button("btn_storno", 2001512, "Sztornó");
    btn_view = button("btn_view", 1001312, "Megtekint");
    btn_credit = button("btn_credit", 1011660, "Jóváír");
    btn_settlements = button("btn_settlements", 1005846, "Kiegyenlítések");
    btn_delivery = button("btn_delivery", 1013352, "Számla kézbesítés");
    btn_print = button("btn_print", 1000070, "Nyomtat");
    buttons->addStretch(1);
    root->addLayout(buttons);
    // Decided once, while the frame is built: without the data module, or without the named
    // interface, the button stays hidden. ApplyRowRules goes on enabling and disabling it, which
    // has no effect on a hidden button.
    btn_delivery->setVisible(Tdata_mod::Instance() &&
                             Tdata_mod::Instance()->CheckInterface(QStringLiteral("Qexchange")));
    connect(btn_storno, &QPushButton::clicked, this, [this] { StornoClick(); });
    connect(btn_view, &QPushButton::clicked, this, [this] { ViewClick(); });
    connect(tv_invoices, &QAbstractItemView::doubleClicked, this, [this] { ViewClick(); });
    connect(btn_credit, &QPushButton::clicked, this, [this] { CreditClick(); });
    connect(btn_settlements, &QPushButton::clicked, this, [this] { SettlementsClick(); });
    connect(btn_print, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(btn_delivery, &QPushButton::clicked, this, [this] { DeliveryClick(); });
    // Opening the query moves the focus as well. While m_loading is set these moves are ignored,
    // because LoadInvoices calls ApplyRowRules itself once the list is complete; otherwise the
    // items would be fetched for rows that are merely passed over.
    connect(tv_invoices, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        if (!m_loading)
            ApplyRowRules();
    });
    ApplyRowRules();
}

Tfa_invoices_frame::~Tfa_invoices_frame() = default;

// Shows the documents of one contract and remembers its id, which StornoClick and CreditClick use
// to load the same list again. The query is closed before its parameters change, since they count
// for the next opening. A lend not saved yet comes here with contract 0.
void Tfa_invoices_frame::LoadInvoices(int contractId)
{
    m_contractId = contractId;
    m_loading = true;
    qry_invoices->Close();
    TFaDataMod::SetParam(*qry_invoices, QStringLiteral("contractid"), contractId);
    TFaDataMod::SetParam(*qry_invoices, QStringLiteral("langid"), TFaDataMod::LangId());
    qry_invoices->Open();
    m_loading = false;
    ApplyRowRules();
}

// An issued document not cancelled and not a cancellation is cancelled here: an invoice of
// type 10 while none of its lines is partly cancelled, an internal voucher of type 5; only
// an invoice is credited.
void Tfa_invoices_frame::ApplyRowRules()
{
    TZRpcClientDBQuery *d = qry_invoices.get();
    if (!FaHasRow(d)) {
        // The view button is left out of this list and stays enabled: ViewClick looks for a row
        // itself and returns when there is none.
        for (QPushButton *b : {btn_storno, btn_credit, btn_settlements, btn_print, btn_delivery})
            b->setEnabled(false);
        // Without this the lines of the document shown before would stay under an empty list.
        qry_invoice_items->Close();
        return;
    }
    const int invId = FaInt(d, "INV_ID"), intType = FaInt(d, "INT_TYPE_ID");
    // The received ids are tested beside the types because a received invoice also carries an
    // INV_TYPE_ID, which may be 10, and a received voucher an INT_TYPE_ID, which may be 5. An
    // issued invoice has INT_TYPE_ID 0 and an issued voucher INV_TYPE_ID 0, so one of the two type
    // tests at most holds on a row.
    const bool own = FaText(d, "ST").isEmpty() && FaText(d, "STD").isEmpty() && FaInt(d, "INV_ID_REC") == 0 &&
                     FaInt(d, "INT_ID_REC") == 0 && (FaInt(d, "INV_TYPE_ID") == 10 || intType == 5);
    // STORNO_VALUE is the sum over the invoice's lines: if one line has 500 cancelled, the whole
    // can no longer be cancelled here. Voucher rows carry a constant 0 in this column, so for them
    // the test does not matter.
    btn_storno->setEnabled(own && FaDecimal(d, "STORNO_VALUE").IsZero());
    // Since own already demands invoice type 10 or voucher type 5, shutting out type 5 leaves the
    // invoices.
    btn_credit->setEnabled(own && intType != 5);
    btn_settlements->setEnabled(invId > 0);
    btn_print->setEnabled(invId > 0);
    btn_delivery->setEnabled(invId != 0);
    qry_invoice_items->Close();
    // All ids are set for each row, the zeros too. An invoice row 812 gives invid 812 and 0 for
    // the other three; leaving one out would keep the id of the previous row and mix that
    // document's lines into the list.
    TFaDataMod::SetParam(*qry_invoice_items, QStringLiteral("invid"), invId);
    TFaDataMod::SetParam(*qry_invoice_items, QStringLiteral("voucherid"), FaInt(d, "INT_ID"));
    TFaDataMod::SetParam(*qry_invoice_items, QStringLiteral("invidrecived"), FaInt(d, "INV_ID_REC"));
    TFaDataMod::SetParam(*qry_invoice_items, QStringLiteral("voucheridrecived"), FaInt(d, "INT_ID_REC"));
    TFaDataMod::SetParam(*qry_invoice_items, QStringLiteral("langid"), TFaDataMod::LangId());
    qry_invoice_items->Open();
}

// Cancels the current document. The row and the button state are tested again because the method
// is public and can be called without a click. A voucher goes to fa_self_storno, an invoice to
// fa_inv_storno after its memo has been asked for. Success and the server's own refusal both go on
// to the reload; any other error ends the method before it.
void Tfa_invoices_frame::StornoClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery *d = qry_invoices.get();
    if (!dm || !FaHasRow(d) || !btn_storno->isEnabled() || !dm->CheckRight(QStringLiteral("inv_storno")))
        return;
    if (AppMessageDlg(Fi(1004797, "Biztosan sztornózza a bizonylatot?"), mtConfirmation,
                      TMsgDlgButtons(mbYes) | mbNo, mbYes) != mrYes)
        return;
    const int invId = FaInt(d, "INV_ID");
    TFaDataMod *fa = FaDataMod();
    try {
        // The button is enabled just for issued documents, so a row without an invoice id is an
        // internal voucher here and its id stands in INT_ID.
        if (invId < 1) {
            fa->RunProc(QStringLiteral("fa_self_storno"), {{QStringLiteral("pvoucher"), FaInt(d, "INT_ID")},
                                                          {QStringLiteral("puser"), dm->LoggedUserData().id},
                                                          {QStringLiteral("ptype"), 0}});
        } else {
            TStornoMemoArgs args;
            args.documentId = invId;
            args.limitDate = dm->CloseDateFull().date();
            args.vatMayDiffer = FaDecimal(d, "TAX_VALUE").ToDouble() > 0;
            // The proposed dates follow the two settings; the server reads them.
            args.query = QStringLiteral(
                "select perform_date original_perform_date, decode(system_flg_value('storno_performday_today'), "
                "NULL, perform_date, trunc(SYSDATE)) perform_date, coalesce(vat_date, perform_date) "
                "original_vat_date, decode(system_flg_value('storno_def_vat_sysdate'), NULL, coalesce(vat_date, "
                "perform_date), trunc(SYSDATE)) vat_date from invoice where inv_id = :pinvid");
            // Leaving the memo dialog ends the method before the server has been called, so the
            // invoice stays as it was.
            if (!AskStornoMemo(this, args))
                return;
            // The dialog gives dates without a time. Midnight is added to each, so the server gets
            // whole days.
            fa->RunProc(QStringLiteral("fa_inv_storno"),
                        {{QStringLiteral("pmemo"), args.memo},
                         {QStringLiteral("pstornodat"), FaDateParam(QDateTime(args.performDate, QTime(0, 0)))},
                         {QStringLiteral("pstornovat_dat"), FaDateParam(QDateTime(args.vatDate, QTime(0, 0)))},
                         {QStringLiteral("pinv"), invId},
                         {QStringLiteral("puser"), dm->LoggedUserData().id}});
        }
    } catch (const EZClientDBError &e) {
        // The server's own refusal is shown and the bill state still set; any other error
        // stops here.
        QString userPart;
        if (!Tdata_mod::OraErrorUserPart(e.Message(), -20900, userPart)) {
            TZAppEventsList::HandleException(this, e);
            return;
        }
        Tdata_mod::ShowOraErrorFormatted(e.Message(), -20900, 0, QStringLiteral("%s"));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // The bill state is set before the list is read and before the signal goes out: the lend
    // window answers the signal by reading contract and lend again, and must then find the new
    // state.
    fa->SetContractBillState(m_contractId);
    LoadInvoices(m_contractId);
    emit DocumentsChanged();
}

// Credits an invoice in three steps: the server copies it into a temporary document and returns
// its id, the sell form edits that document, and if an invoice came out of it the lend changes its
// state. The steps build on each other, so their order is fixed.
void Tfa_invoices_frame::CreditClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery *d = qry_invoices.get();
    const int invId = FaHasRow(d) ? FaInt(d, "INV_ID") : 0;
    // A correction is written under the cancelling right: asked before the clerk types it.
    if (!dm || invId <= 0 || !btn_credit->isEnabled() || !dm->CheckRight(QStringLiteral("inv_storno")))
        return;
    TFaDataMod *fa = FaDataMod();
    const int temp = fa->RunProc(QStringLiteral("READ_INVOICE_STORNO_TEMP"),
                                 {{QStringLiteral("puser"), dm->LoggedUserData().id},
                                  {QStringLiteral("phead"), invId},
                                  {QStringLiteral("ps1"), Fi(1011611, "Helyesbítés")},
                                  {QStringLiteral("ps2"), Fi(1011612, "Eredeti")}},
                                 {QStringLiteral("ptemp")})
                         .value(QStringLiteral("ptemp"))
                         .toInt();
    // Without a temporary document there is nothing to edit, so the form is not opened.
    if (temp <= 0)
        return;
    TSellFormArgs args;
    args.owner = this;
    args.tempHeadId = temp;
    args.prefix = FaText(d, "PREFIX");
    args.edit = true;
    ShowSellForm(args);
    // The form hands the id of the finished correction back through args. When it is closed
    // without one, the lend keeps its state.
    if (args.invoiceId > 0) {
        // The lend that is moved is the one currently selected in the shared data module; it is
        // not looked up from the invoice.
        TZRpcClientDBQuery *lend = fa->qry_selectedLend.get();
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("lang_id"), TFaDataMod::LangId());
        JsonPut(doc, QStringLiteral("lend_id"), FaInt(lend, "LEND_ID"));
        if (!FaText(lend, "PRINT_DETAILS").isEmpty())
            JsonPut(doc, QStringLiteral("print_details"), QStringLiteral("y"));
        // State 11 opens billing again: TFA_lend_frm::UpdateBillingButton accepts it beside the
        // returned states.
        JsonPut(doc, QStringLiteral("lend_state_id"), 11);
        TFaDataMod::Session()->Call(QStringLiteral("RentcarInterface.fa_change_lend_state"), {doc});
    }
    LoadInvoices(m_contractId);
    emit DocumentsChanged();
}

// The settlement window finds the invoice by its INV_GUID, not by the numeric id. INV_ID is still
// tested, because received invoices also carry an INV_GUID and are not meant here.
void Tfa_invoices_frame::SettlementsClick()
{
    TZRpcClientDBQuery *d = qry_invoices.get();
    if (FaHasRow(d) && FaInt(d, "INV_ID") > 0)
        TFinanceServices::ShowDocumentSettlement(this, FaText(d, "INV_GUID"), 1, 0);
}

void Tfa_invoices_frame::PrintClick()
{
    TZRpcClientDBQuery *d = qry_invoices.get();
    int invId = FaHasRow(d) ? FaInt(d, "INV_ID") : 0;
    if (invId <= 0)
        return;
    ShowSellInvoice(this, 0, invId, FaText(d, "PREFIX"), false, true, true, false, false, false, 0, false, false,
                    QString());
}

// Opens the sell form for issued and received invoices and the voucher window for issued vouchers.
// A received voucher has neither kind of id, so a double click on it does nothing.
void Tfa_invoices_frame::ViewClick()
{
    TZRpcClientDBQuery *d = qry_invoices.get();
    if (!FaHasRow(d))
        return;
    const int invId = FaInt(d, "INV_ID"), intId = FaInt(d, "INT_ID"), received = FaInt(d, "INV_ID_REC");
    if (invId > 0 || received > 0) {
        TSellFormArgs args;
        args.owner = this;
        // One form serves both kinds, so the id comes from whichever column is set. The postal
        // address is read just for an issued invoice.
        args.invoiceId = invId > 0 ? invId : received;
        args.prefix = FaText(d, "PREFIX");
        args.readPostalAddress = invId > 0;
        ShowSellForm(args);
    } else if (intId > 0) {
        int voucher = intId;
        ShowInternalVoucher(this, 0, voucher, QString(), false, true, QString());
    }
}

void Tfa_invoices_frame::DeliveryClick()
{
    TZRpcClientDBQuery *d = qry_invoices.get();
    if (FaHasRow(d) && FaInt(d, "INV_ID") != 0)
        ShowInvoiceTransmission(this, FaInt(d, "INV_ID"));
}

} // namespace qiro::fleet
