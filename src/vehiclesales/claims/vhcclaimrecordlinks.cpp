// The lower half of the claim record: the invoice items divided onto the claim (linked
// through the invoice item search with their absolute net, a credit note credits the
// claim too) and the internal vouchers that booked it, viewed or cancelled from here.

#include "vehiclesales/claims/vhcclaimrecord.h"

#include "base/format.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/search/billlist.h"
#include "invoicing/storno/stornomemo.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/records/vhcrecordhelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString clkText(int id, const char *text)
{
    return VhcRecordText(id, text);
}

// The invoice types a claim is credited by, as the search takes them.
const QString kClaimInvoiceTypes = QStringLiteral(" ( 3, 4, 21, 6 , 12, 14, 15, 86, 87 )");

// The parent widget owns the button and the layout only places it, so nobody has to delete it. The
// click is connected by the caller.
TZButton *clkButton(QWidget *parent, QLayout *layout, const char *name, int id, const char *text)
{
    auto *b = new TZButton(clkText(id, text), parent);
    b->setObjectName(QLatin1String(name));
    layout->addWidget(b);
    return b;
}

} // namespace

// Creates the widgets, the queries and the connections of both tabs but opens no query;
// openInvoices and openIntvouchers fill them for a given claimId. The form must already have its
// layout, because the finished tab widget is added to layout() near the end. The methods below use
// the pointers set here without testing them, so this has to run before any of them.
void TfrmVhcClaimInsUpd::buildLowerHalf()
{
    pgctrl_datas = new QTabWidget(this);
    pgctrl_datas->setObjectName(QStringLiteral("pgctrl_datas"));
    tsInvoices = new QWidget(pgctrl_datas);
    tsInvoices->setObjectName(QStringLiteral("tsInvoices"));
    auto *invLayout = new QVBoxLayout(tsInvoices);
    pnlGrid = new QWidget(tsInvoices);
    pnlGrid->setObjectName(QStringLiteral("pnlGrid"));
    auto *pnlLayout = new QVBoxLayout(pnlGrid);
    pnlLayout->setContentsMargins(0, 0, 0, 0);
    pnlLayout->addWidget(new QLabel(clkText(9606018, "Kapcsolódó számlák"), pnlGrid));
    qInvoices = std::make_unique<TZRpcClientDBQuery>();
    qInvoices->SetOwner(this);
    qInvoices->SetSession(RegisterSession());
    // One row per link in vhc_claim_divide, not per invoice: an invoice with two items on the
    // claim shows up twice. The inner joins drop a link without a matching inv_item, so such a
    // link is neither listed nor added up by recalc_fact_from_invoices. INVI_NETTO is the whole
    // item's net, DIVIDED_NETTO the part credited to this claim.
    qInvoices->SetSql({QStringLiteral(
        "select get_site_code(inv.site_id) SITE_CODE, inv.inv_id INV_ID, invi.invitem_id INVI_ID, "
        "null INVI_RECEIVED_ID, invi.art_name INVI_DESC, invi.netto INVI_NETTO, inv.filing_prefix "
        "INV_FILING_PREFIX, prefix_str(inv.prefix, inv.inv_year, inv.inv_serial) INV_NUMBER, inv.create_date "
        "INV_DATE, clmd.netto_price DIVIDED_NETTO, clmd.rowid CLAIM_DIVIDE_ID, clm.claim_id CLAIM_ID from vhc_claim "
        "clm join vhc_claim_divide clmd on clmd.claim_id = clm.claim_id join inv_item invi on invi.invitem_id = "
        "clmd.invitem_id join invoice inv on inv.inv_id = invi.inv_id where clm.claim_id = :pclaim_id order by "
        "inv.create_date, invi.invitem_id")});
    // Declared after the queries in the class and therefore destroyed before them, so that a data
    // source does not outlive the query it points to. Keep that order when moving the members.
    dsInvoices = std::make_unique<TDataSource>();
    dsInvoices->SetDataSet(qInvoices.get());
    grdInvoices = new TZcxGrid(pnlGrid);
    grdInvoices->setObjectName(QStringLiteral("grdInvoices"));
    // The invoices in the order they were issued; typing looks up a filing number.
    TRegisterColumn filing{QStringLiteral("INV_FILING_PREFIX"), 0, clkText(9606020, "Iktatási szám")};
    TRegisterColumn invoiceDate{QStringLiteral("INV_DATE"), 0, clkText(9606019, "Számla kelte")};
    invoiceDate.displayFormat = QStringLiteral("yyyy.MM.dd");
    // The same leading order as the order by of the query, so the view and the dataset start out
    // alike.
    invoiceDate.sorted = true;
    tvInvoices = CreateRegisterView(grdInvoices,
                                    {invoiceDate,
                                     filing,
                                     {QStringLiteral("INV_NUMBER"), 0, clkText(9606021, "Számlaszám")},
                                     {QStringLiteral("INVI_DESC"), 0, clkText(9606022, "Tét. megnevezés")},
                                     {QStringLiteral("INVI_NETTO"), 0, clkText(9606023, "Tét.összeg")},
                                     {QStringLiteral("DIVIDED_NETTO"), 0, clkText(9606024, "Tény összeg")}},
                                    dsInvoices.get());
    tvInvoices->IncSearchItem = tvInvoices->ColumnByFieldName(filing.field);
    pnlLayout->addWidget(grdInvoices);
    auto *invButtons = new QHBoxLayout;
    btnInsert = clkButton(pnlGrid, invButtons, "btnInsert", 1000045, "Új");
    btnDelete = clkButton(pnlGrid, invButtons, "btnDelete", 9606025, "Törlés");
    btnDetails = clkButton(pnlGrid, invButtons, "btnDetails", 9606026, "Részletek");
    invButtons->addStretch(1);
    pnlLayout->addLayout(invButtons);
    invLayout->addWidget(pnlGrid);
    pgctrl_datas->addTab(tsInvoices, clkText(9606027, "Számlák"));

    tsIntvouchers = new QWidget(pgctrl_datas);
    tsIntvouchers->setObjectName(QStringLiteral("tsIntvouchers"));
    auto *ivLayout = new QVBoxLayout(tsIntvouchers);
    ivLayout->addWidget(new QLabel(clkText(9606028, "Kapcsolódó Belső bizonylat"), tsIntvouchers));
    qIntvouchers = std::make_unique<TZRpcClientDBQuery>();
    qIntvouchers->SetOwner(this);
    qIntvouchers->SetSession(RegisterSession());
    // One row per voucher item that carries the claim's id, so a voucher may take several rows
    // while viewing and cancelling work on the whole voucher. The left join keeps items without a
    // booking code; they only lack the booking columns. Besides the claim the query needs the
    // language, for the booking name.
    qIntvouchers->SetSql({QStringLiteral(
        "select 's' SITE_CODE, ivh.voucher_id VOUCHER_ID, ivh.internal_voucher_type_id INTERNAL_VOUCHER_TYPE_ID, "
        "ivi.item_id ITEM_ID, ivi.description ITEM_DESC, ivi.value ITEM_NETTO, prefix_str(ivh.voucher_prefix, "
        "ivh.voucher_year, ivh.voucher_serial) VOUCHER_NUMBER, ivh.voucher_date VOUCHER_DATE, ibc.k_jogc_id "
        "BOOKING_CODE, paramsname('inv_booking_codes', :plang_id, ibc.book_id) BOOKING_DESC, "
        "get_user_name(ivh.user_id) CREATE_USER from internal_voucher_head ivh join internal_voucher_item ivi on "
        "ivi.voucher_id = ivh.voucher_id left join inv_booking_codes ibc on ibc.book_id = ivi.book_id where "
        "ivi.claim_id = :pclaim_id order by ivh.voucher_date, ivh.voucher_id")});
    dsIntvouchers = std::make_unique<TDataSource>();
    dsIntvouchers->SetDataSet(qIntvouchers.get());
    grdIntvouchers = new TZcxGrid(tsIntvouchers);
    grdIntvouchers->setObjectName(QStringLiteral("grdIntvouchers"));
    TRegisterColumn voucherDate{QStringLiteral("VOUCHER_DATE"), 0, clkText(9606029, "Dátum")};
    voucherDate.displayFormat = QStringLiteral("yyyy.MM.dd");
    voucherDate.sorted = true;
    TRegisterColumn number{QStringLiteral("VOUCHER_NUMBER"), 0, clkText(9606030, "Bizonylat szám")};
    tvIntvouchers = CreateRegisterView(grdIntvouchers,
                                       {voucherDate,
                                        number,
                                        {QStringLiteral("BOOKING_DESC"), 0, clkText(9606031, "Jogcím")},
                                        {QStringLiteral("ITEM_DESC"), 1000053, QStringLiteral("Megnevezés")},
                                        {QStringLiteral("ITEM_NETTO"), 0, clkText(9606032, "Nettó érték")},
                                        {QStringLiteral("CREATE_USER"), 0, clkText(9606033, "Rögzítette")}},
                                       dsIntvouchers.get());
    // Typing in this grid looks up a voucher number. The column can only be fetched by name once
    // CreateRegisterView has made it.
    tvIntvouchers->IncSearchItem = tvIntvouchers->ColumnByFieldName(number.field);
    ivLayout->addWidget(grdIntvouchers);
    auto *ivButtons = new QHBoxLayout;
    btnView = clkButton(tsIntvouchers, ivButtons, "btnView", 9606034, "Megtekintés");
    btnStorno = clkButton(tsIntvouchers, ivButtons, "btnStorno", 9606035, "Storno");
    ivButtons->addStretch(1);
    ivLayout->addLayout(ivButtons);
    pgctrl_datas->addTab(tsIntvouchers, clkText(9606036, "Belső bizonylat"));
    layout()->addWidget(pgctrl_datas);

    connect(btnInsert, &QAbstractButton::clicked, this, [this] { btnInsertClick(); });
    connect(btnDelete, &QAbstractButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnDetails, &QAbstractButton::clicked, this, [this] { btnDetailsClick(); });
    // A double click reaches the handler even when the button is disabled, which is why
    // btnDetailsClick tests the button's state itself.
    connect(tvInvoices, &QAbstractItemView::doubleClicked, this, [this] { btnDetailsClick(); });
    connect(btnView, &QAbstractButton::clicked, this, [this] { btnViewClick(); });
    connect(tvIntvouchers, &QAbstractItemView::doubleClicked, this, [this] { btnViewClick(); });
    connect(btnStorno, &QAbstractButton::clicked, this, [this] { btnStornoClick(); });
}

// Closes first so that Open runs the query again with the current claimId. An error is shown and
// not passed on: callers continue with recalc_fact_from_invoices, which adds up nothing while the
// query is not active. The amounts are not refreshed here; that is the caller's next step.
void TfrmVhcClaimInsUpd::openInvoices()
{
    try {
        qInvoices->Close();
        SetRegisterParam(*qInvoices, QStringLiteral("pclaim_id"), claimId);
        qInvoices->Open();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// Works like openInvoices, with the language as a second parameter; both have to be set before
// Open. Nothing is added up from the vouchers.
void TfrmVhcClaimInsUpd::openIntvouchers()
{
    try {
        qIntvouchers->Close();
        SetRegisterParam(*qIntvouchers, QStringLiteral("pclaim_id"), claimId);
        SetRegisterParam(*qIntvouchers, QStringLiteral("plang_id"), RegisterLanguageId());
        qIntvouchers->Open();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// Reads a field of the focused invoice row. Without a focused row, with a closed query or an empty
// result it returns an invalid QVariant, so callers test isValid() before they use an id; toInt()
// alone would turn "no row" into 0.
QVariant TfrmVhcClaimInsUpd::invoiceValue(const char *field) const
{
    const int row = tvInvoices->FocusedRowIndex();
    if (row < 0 || !qInvoices->Active() || qInvoices->RecordCount() == 0)
        return {};
    // The view's row number is not the dataset's record number once the grid is sorted
    // differently; RowPosition translates it. Using row directly could read another invoice's ids.
    return qInvoices->ValueAt(tvInvoices->RowPosition(row), qInvoices->FindField(QLatin1String(field)));
}

// The counterpart of invoiceValue for the voucher grid, with the same invalid result when there is
// no row to read.
QVariant TfrmVhcClaimInsUpd::voucherValue(const char *field) const
{
    const int row = tvIntvouchers->FocusedRowIndex();
    if (row < 0 || !qIntvouchers->Active() || qIntvouchers->RecordCount() == 0)
        return {};
    return qIntvouchers->ValueAt(tvIntvouchers->RowPosition(row), qIntvouchers->FindField(QLatin1String(field)));
}

// Makes the fact amount the sum of the linked parts, then lets the status follow and decides
// whether the amount may be typed by hand. Links of 100 and 50 give 150 and close the manual
// entry; with the last link gone the sum is 0 and the manual entry can open again. Call it after
// openInvoices, since it reads only the loaded rows.
void TfrmVhcClaimInsUpd::recalc_fact_from_invoices()
{
    const QVariant current = invoiceValue("CLAIM_DIVIDE_ID");
    double sum = 0;
    const TField *field = qInvoices->FindField(QStringLiteral("DIVIDED_NETTO"));
    // The Active() test stands in the loop condition, so a query that failed to open leaves the
    // sum at 0 instead of being read.
    for (int i = 0; qInvoices->Active() && i < qInvoices->RecordCount(); ++i)
        sum += qInvoices->ValueAt(i, field).toDouble();
    m_factInv = sum;
    {
        // The flag marks the change as made by the program, not the user. The inner block restores
        // its former value before auto_status runs, so the status is worked out outside the
        // loading state.
        QScopedValueRollback<bool> loading(m_loading, true);
        cuePRICE_FACT_NE->SetValue(sum);
    }
    auto_status();
    // Taken after auto_status, which may have changed the kind; the remembered kind has to be the
    // one now shown.
    m_previousKind = ClaimKind();
    // Linked invoices take precedence over a manual amount: the check box is open only at a sum of
    // exactly 0 and outside mode 2. The amount field below needs the box to be checked as well.
    chkManualBonifications->setEnabled(m_factInv == 0 && mode != 2);
    cuePRICE_FACT_NE->setEnabled(m_factInv == 0 && chkManualBonifications->isChecked() && mode != 2);
    // With no focused link there is no row to go back to; the amount, status and enabling are
    // already done by now.
    if (!current.isValid())
        return;
    const TField *key = qInvoices->FindField(QStringLiteral("CLAIM_DIVIDE_ID"));
    // Searches by the link's key because row numbers may shift. If the key is not found, the focus
    // stays where it is.
    for (int row = 0; row < tvInvoices->RowCount(); ++row)
        if (qInvoices->ValueAt(tvInvoices->RowPosition(row), key) == current) {
            tvInvoices->SetFocusedRowIndex(row);
            break;
        }
}

// Links the invoice items chosen in the search to the claim. The link needs a claim id, so an
// unsaved claim is written first, and a failed check there ends the whole action before the search
// opens. Each item is then checked, linked and committed on its own.
void TfrmVhcClaimInsUpd::btnInsertClick()
{
    if (!btnInsert->isEnabled())
        return;
    if (claimId <= 0) {
        // A new claim is saved first, by every check of OK.
        if (!write_data(true))
            return;
        // The claim exists on the server from here on, even if the user leaves the search without
        // choosing anything. Mode 1 keeps the dialog from treating it as a new claim again.
        written = true;
        mode = 1;
        openInvoices();
    }
    TInvoiceItemSearchArgs args;
    args.owner = this;
    args.chooseItems = true;
    args.multiSelect = true;
    args.orderNumber = cmbeOrderNo->text();
    args.invoiceTypeList = kClaimInvoiceTypes;
    args.fields = {15, 16, 3, 17, 18};
    if (!ShowInvoiceItemSearch(args) || args.chosenItems.isEmpty())
        return;
    try {
        // No transaction spans the loop: if the third of four items fails, the first two stay
        // linked and the fourth is not tried.
        for (const QString &chosen : args.chosenItems) {
            const QVariantMap item = RegisterQueryRow(
                QStringLiteral("select ii.order_no ORDER_NO, ii.netto NETTO, ii.curr_netto CURR_NETTO, i.currency_id "
                               "CURRENCY_ID, i.rate RATE from inv_item ii join invoice i on i.inv_id = ii.inv_id "
                               "where ii.invitem_id = :pINVITEM_ID"),
                {{QStringLiteral("pINVITEM_ID"), chosen.toInt()}});
            // An item that no longer has a row, or whose invoice has none, is passed over without
            // a message.
            if (item.isEmpty())
                continue;
            const QString itemOrder = item.value(QStringLiteral("ORDER_NO")).toString();
            // The order numbers are compared as exact text, so a difference in case or spaces asks
            // too. Any answer but Yes skips this item only and the loop goes on with the next.
            if (itemOrder != cmbeOrderNo->text() &&
                AppMessageDlg(FormatB(clkText(4000908, "Az igényhez/költséghez tartozó (\"%s\") és a számla tételen "
                                                       "levő (\"%s\") rendelési szám különbözik, ezért nem "
                                                       "kapcsolható össze!"),
                                      {cmbeOrderNo->text(), itemOrder}),
                              mtConfirmation, mbYes | mbNo) != mrYes)
                continue;
            // The amounts go in without their sign: an item with a net of -100 is passed as 100,
            // so a credit note raises the fact amount like an invoice does. Currency and rate are
            // those of the invoice, not of the claim. The typed null variants stand for the
            // parameters not used here; the claim is identified by its id.
            RunRegisterProc(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_DIVIDE_EX"),
                            {{QStringLiteral("pCLAIM_GUID"), QVariant(QMetaType::fromType<QString>())},
                             {QStringLiteral("pCLAIM_ID"), claimId},
                             {QStringLiteral("pINVITEM_ID"), chosen.toInt()},
                             {QStringLiteral("pINVITEM_ID_REC"), QVariant(QMetaType::fromType<int>())},
                             {QStringLiteral("pNETTO_PRICE"), qAbs(item.value(QStringLiteral("NETTO")).toDouble())},
                             {QStringLiteral("pNETTO_PRICE_CUR"), qAbs(item.value(QStringLiteral("CURR_NETTO")).toDouble())},
                             {QStringLiteral("pCURRENCY_ID"), item.value(QStringLiteral("CURRENCY_ID"))},
                             {QStringLiteral("pCURRENCY_RATE"), item.value(QStringLiteral("RATE"))},
                             {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
            // Reloaded after each item, so the grid and the fact amount already include it when
            // the next item raises a question or an error.
            openInvoices();
            recalc_fact_from_invoices();
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        // Brings the list and the amount back to what the server holds, including the items linked
        // before the error.
        openInvoices();
        recalc_fact_from_invoices();
    }
}

// Needs an enabled button and a focused link; on an empty grid it does nothing.
void TfrmVhcClaimInsUpd::btnDeleteClick()
{
    if (!btnDelete->isEnabled() || !invoiceValue("CLAIM_DIVIDE_ID").isValid())
        return;
    try {
        // All the ids are read from the focused row before the call, while the row is still
        // loaded. Reloading first could move the focus to another link.
        RunRegisterProc(QStringLiteral("VHC_CLAIM_PCK.DELETE_VHC_CLAIM_DIVIDE_EX"),
                        {{QStringLiteral("pCLAIM_DIVIDE_ID"), invoiceValue("CLAIM_DIVIDE_ID").toInt()},
                         {QStringLiteral("pCLAIM_ID"), invoiceValue("CLAIM_ID").toInt()},
                         {QStringLiteral("pINVITEM_ID"), invoiceValue("INVI_ID").toInt()},
                         {QStringLiteral("pINVITEM_RECEIVED_ID"), QVariant(QMetaType::fromType<int>())},
                         {QStringLiteral("pCOMMIT"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    // Runs after a failure too, so the grid and the fact amount show the server's state either
    // way. Removing the last link brings the sum to 0 and may reopen the manual amount.
    openInvoices();
    recalc_fact_from_invoices();
}

// Serves the button and the double click on a row. It opens the whole invoice of the focused item,
// and the list is reloaded only when the call returns true.
void TfrmVhcClaimInsUpd::btnDetailsClick()
{
    if (!btnDetails->isEnabled() || !invoiceValue("INV_ID").isValid())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    TSupplierInvoiceRequest request;
    request.owner = this;
    request.invoiceId = invoiceValue("INV_ID").toInt();
    request.modal = true;
    // Only the invoices of the own site can be changed there.
    request.allowEdit = dm && invoiceValue("SITE_CODE").toString() == dm->OwnSiteData().code;
    request.viewOnly = mode != 2;
    if (TPartsServices::OpenSupplierInvoice(request))
        openInvoices();
}

// Serves the button and the double click; the invalid value from voucherValue covers a double
// click with no voucher in the list.
void TfrmVhcClaimInsUpd::btnViewClick()
{
    const QVariant voucher = voucherValue("VOUCHER_ID");
    if (!voucher.isValid())
        return;
    int id = voucher.toInt();
    ShowInternalVoucher(this, 0, id, QString(), false, true, QString());
}

// Cancels the focused voucher as a whole, not just the item shown in the row. The general right,
// the right to the voucher's type and the date and memo dialog come first, in that order, so
// nothing is asked of a user who may not cancel. The list is reloaded only on success.
void TfrmVhcClaimInsUpd::btnStornoClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("intv_storno")))
        return;
    const QVariant voucher = voucherValue("VOUCHER_ID");
    // Becomes 0 when no row is focused or the type is null, and the test below then stops the
    // cancellation before the record right is looked up.
    const int type = voucherValue("INTERNAL_VOUCHER_TYPE_ID").toInt();
    if (!voucher.isValid() || type <= 0 || !dm->CheckRecordRight(QStringLiteral("INTERNAL_VOUCHER_TYPE"), type, false))
        return;
    TStornoMemoArgs args;
    args.documentId = voucher.toInt();
    args.limitDate = dm->CloseDateFull().date();
    // Supplies the dates the dialog starts from. Oracle's decode treats two nulls as equal, so an
    // unset flag offers the voucher's own date and a set one today: a voucher of the 3rd cancelled
    // on the 10th gets the 3rd or the 10th.
    args.query = QStringLiteral(
        "select voucher_date original_perform_date, decode(system_flg_value('storno_performday_today'),NULL, "
        "voucher_date, trunc(SYSDATE)) perform_date,to_date(null) vat_date from internal_voucher_head where "
        "voucher_id = :pinvid");
    if (!AskStornoMemo(this, args))
        return;
    // Must come before TdmVHC::Instance() is used, as the next step dereferences it without a
    // test.
    if (!EnsureDmVHC())
        return;
    // A reference to the data module's common procedure object, not an own one. The output
    // parameter is read from it further down, so nothing in between may use stpCommon for another
    // call. The name is set before the inputs because they belong to that procedure.
    TZRpcClientDBStoredProc &sp = TdmVHC::Instance()->stpCommon();
    sp.SetStoredProcName(QStringLiteral("INTERNAL_VOUCHER_STORNO"));
    SetVhcProcInputs(sp, {{QStringLiteral("puser"), VhcRecordUserId()},
                          {QStringLiteral("pvouid"), voucher.toInt()},
                          {QStringLiteral("pdate"), QDateTime(args.performDate, QTime(0, 0))},
                          {QStringLiteral("pserial"), QVariant(QMetaType::fromType<int>())},
                          {QStringLiteral("pmemo"), args.memo},
                          {QStringLiteral("pcommit"), QStringLiteral("y")}});
    try {
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        // When the exception carries no code (0), the code is taken from the message text. The
        // comparisons below expect it with its minus sign.
        const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
        static const QList<QPair<int, int>> handled = {
            {-20900, 1000996}, {-20444, 1003838}, {-20122, 1011361}, {-20121, 1011464}};
        // The listed errors get their own text from the table; -20100 has a plain warning, and the
        // rest fall through to the general error message. Each branch returns, so the steps after
        // a successful cancellation are not reached.
        for (const auto &[error, textId] : handled)
            if (code == error) {
                Tdata_mod::ShowOraErrorFormatted(message, error, textId, QStringLiteral("%s"));
                return;
            }
        if (code == -20100) {
            AppMessageDlg(clkText(1011476, "Zárás megsértése"), mtWarning, mbOK);
            return;
        }
        ShowRegisterError(this, e);
        return;
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Read only after a successful run. The cancellation is already committed by then, so a value
    // above 0 just warns about a location under inventory and does not stop the reload.
    const int busy = sp.ParamByName(QStringLiteral("inventory_busy")).value.toInt();
    if (busy > 0)
        AppMessageDlg(FormatB(clkText(1003684, "Leltár alatti helykód: %s"), {QString::number(busy)}), mtWarning,
                      mbOK);
    openIntvouchers();
    // Reached only after a successful cancellation; mode 2 keeps the price closed.
    cuePRICE_NE->setEnabled(mode != 2);
}
