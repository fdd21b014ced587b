/*
 * Builds the finance page of one asset: three lists, of incoming documents, internal vouchers and
 * income, each with a total, and below them the outlay and the difference. SetAsset only stores
 * the id and empties the lists; LoadFinance turns the two date boxes into bounds, gets the three
 * query texts from BuildAssetFinanceSql, binds and opens them, then adds up the rows. The texts,
 * the grid columns, the totals and the openers for a double click meet in the column names, such
 * as INV_VALUE and DOC_TYPE, so a renamed column has to change in all of them.
 */
#include "fleet/rental/faassetfinance.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "fleet/rental/fadatamod.h"
#include "invoicing/cash/cashvoucher.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace qiro::fleet {

namespace {

// The first pattern formats the total boxes, the second the value column of the grids.
const QString kTotalFormat = QStringLiteral(",0.00;-,0.00");
const QString kValueFormat = QStringLiteral(",##0.00;-,##0.00");

// The asset's own order number and the rental cost centre, as the lists compare them.
const QString kOwnOrder = QStringLiteral("(select own_order_number from fa_asset where fa_asset_id = :assetid)");
// Used as a scalar subquery, so it must give at most one row. With no such row it is null, and an
// = comparison with it then matches nothing.
const QString kRentCostcover =
    QStringLiteral("(select num_value from system_params where code = 'rent_costcover')");

// The period's bounds on one date column: the first day inclusive, the day after the last
// exclusive, so a date with a time of day still counts on its own day.
QString Period(const char *column, bool hasFrom, bool hasTo)
{
    // Each bound starts with " and", so the text fits only behind a where clause that already
    // holds a condition, and before the group by. With both flags off it stays empty and the list
    // covers all dates.
    QString out;
    if (hasFrom)
        out += QStringLiteral(" and %1 >= :dfrom").arg(QLatin1String(column));
    // The names :dfrom and :dto are the ones LoadFinance binds; it must bind exactly those that
    // the same flags put into the text.
    if (hasTo)
        out += QStringLiteral(" and %1 < :dto").arg(QLatin1String(column));
    return out;
}

// Relies on the alias h for internal_voucher_head. The three columns it reads must stay in the
// group by of every select that uses it.
QString VoucherNumber()
{
    // Built by the database, so the finished number comes back as FILING_PREFIX and can take part
    // in the sorting.
    return QStringLiteral("prefix_str(h.voucher_prefix, h.voucher_year, h.voucher_serial)");
}

// The box is only for display: its text is written by setTotals and never read back, so the
// formatted number need not be parsed.
QLineEdit *TotalEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(160);
    return edit;
}

// The lists differ only in the names passed in here. The value column is fixed to INV_VALUE, the
// alias given by the first select of each query, which ListTotal adds up too.
QList<TRegisterColumn> DocumentColumns(const char *dateField, const char *numberField)
{
    return {{.field = QLatin1String(numberField), .textId = 2001417, .caption = QStringLiteral("Szám"), .width = 130},
            {.field = QLatin1String(dateField),
             .textId = 2001418,
             .caption = QStringLiteral("Dátum"),
             .width = 130,
             .displayFormat = QStringLiteral("yyyy.MM.dd")},
            {.field = QStringLiteral("INV_VALUE"),
             .textId = 2001419,
             .caption = QStringLiteral("Érték"),
             .width = 110,
             .displayFormat = kValueFormat}};
}

// Adds up the fetched rows instead of asking the database again, so the total matches what the
// grid was given. A closed query gives 0.
double ListTotal(TZRpcClientDBQuery *q)
{
    double total = 0;
    if (!q->Active())
        return total;
    // The field is looked up once, before the loop; the rows are then read by number.
    TField *value = q->FieldByName(QStringLiteral("INV_VALUE"));
    for (int r = 0; r < q->RecordCount(); ++r)
        total += q->ValueAt(r, value).toDouble();
    return total;
}

// The guard of the three openers, which read the current record and so need an open query with at
// least one row.
bool HasRow(TZRpcClientDBQuery *q)
{
    return q->Active() && !q->IsEmpty();
}

} // namespace

// Takes only whether a bound exists, not the dates themselves: the texts carry named parameters,
// and LoadFinance supplies the values. The asset's id appears several times in a text under the
// one name :assetid.
TAssetFinanceSql BuildAssetFinanceSql(bool hasFrom, bool hasTo)
{
    // In each text the union sits inside an outer select, so the order by sorts the whole list by
    // column name. The names come from the first select; later branches must give the same columns
    // in the same order, with null where a value does not apply.
    TAssetFinanceSql sql;
    // Bounds the raw column, while the selects show trunc of it: the time of day is dropped for
    // display but does not disturb the comparison.
    const QString invoicePeriod = Period("i.perform_date", hasFrom, hasTo);
    // The coalesce pair in the internal list lets items without a cost centre through. With the
    // rental centre 5, an own item on 7 passes (7 <> 5), one on 5 does not, and a null one does
    // (-1 <> 5); without a setting, null still passes (-1 <> -2). A plain <> would drop the nulls.
    const QString voucherPeriod = Period("h.voucher_date", hasFrom, hasTo);
    // Only the items that concern the asset count, so a document shared with other assets
    // shows its share.
    sql.received =
        QStringLiteral(
            "select * from (select trunc(i.perform_date) perform_date, i.inv_guid guid, 1 doc_type, i.inv_id, i.filing_prefix, "
            "i.to_pay, sum(it.netto) inv_value, null cash_desk_id, null in_out, null currency_id "
            "from invoice i join inv_item it on it.inv_id = i.inv_id "
            "where i.inv_type_id in (3, 4, 21, 6) and it.order_no = %1 and it.temptype_id not in (8, 20)%2 "
            "group by i.inv_id, i.perform_date, i.inv_guid, i.filing_prefix, i.to_pay "
            "union all select trunc(d.document_date), d.document_guid, 4, null, d.document_number, 0, "
            "sum(ci.item_amount_f), d.ptar_id, d.in_out, d.currency_id "
            "from cash_doc_cache d join cash_doc_cache_item ci on ci.document_guid = d.document_guid "
            "where ci.order_number = %1 and ci.is_rounding is null%3 "
            "group by d.document_guid, d.document_date, d.document_number, d.ptar_id, d.in_out, d.currency_id) "
            "order by perform_date, filing_prefix")
            .arg(kOwnOrder, invoicePeriod, Period("d.document_date", hasFrom, hasTo));
    // The repair orders of the asset's vehicle charged to the rental cost centre, and the
    // asset's own items charged elsewhere.
    sql.internal =
        QStringLiteral(
            "select * from (select trunc(h.voucher_date) voucher_date, h.voucher_id, %1 filing_prefix, sum(vi.netto) inv_value "
            "from internal_voucher_head h join internal_voucher_item vi on vi.voucher_id = h.voucher_id "
            "join workform w on w.wkf_id = h.wkf_id join car c on c.car_id = w.car_id "
            "where c.car_guid = (select car_guid from fa_asset where fa_asset_id = :assetid) "
            "and h.other_costcover_id = %2%3 "
            "group by h.voucher_id, h.voucher_date, h.voucher_prefix, h.voucher_year, h.voucher_serial "
            "union select trunc(h.voucher_date), h.voucher_id, %1, sum(vi.netto) "
            "from internal_voucher_head h join internal_voucher_item vi on vi.voucher_id = h.voucher_id "
            "where vi.order_no = %4 and coalesce(vi.costcover_id, -1) <> coalesce(%2, -2)%3 "
            "group by h.voucher_id, h.voucher_date, h.voucher_prefix, h.voucher_year, h.voucher_serial) "
            "order by voucher_date, filing_prefix")
            .arg(VoucherNumber(), kRentCostcover, voucherPeriod, kOwnOrder);
    // An item linked to several lends of the asset still counts once.
    sql.income =
        QStringLiteral(
            "select * from (select 1 doc_type, trunc(i.perform_date) perform_date, i.inv_id, i.filing_prefix, sum(it.netto) inv_value "
            "from invoice i join inv_item it on it.inv_id = i.inv_id "
            "where it.invitem_id in (select li.inv_item_id from fa_lend_inv li join fa_lend l on l.lend_id = "
            "li.lend_id where l.fa_asset_id = :assetid) and it.temptype_id <> 20%1 "
            "group by i.inv_id, i.perform_date, i.filing_prefix "
            "union all select 0, trunc(h.voucher_date), h.voucher_id, %2, sum(vi.netto) "
            "from internal_voucher_head h join internal_voucher_item vi on vi.voucher_id = h.voucher_id "
            "where vi.item_id in (select li.intvoucher_item_id from fa_lend_int li join fa_lend l on "
            "l.lend_id = li.lend_id where l.fa_asset_id = :assetid)%3 "
            "group by h.voucher_id, h.voucher_date, h.voucher_prefix, h.voucher_year, h.voucher_serial "
            "union select 0, trunc(h.voucher_date), h.voucher_id, %2, sum(vi.netto) "
            "from internal_voucher_head h join internal_voucher_item vi on vi.voucher_id = h.voucher_id "
            "where vi.order_no = %4 and vi.costcover_id = %5%3 "
            "group by h.voucher_id, h.voucher_date, h.voucher_prefix, h.voucher_year, h.voucher_serial "
            "union all select 1, trunc(i.perform_date), i.inv_id, i.filing_prefix, sum(it.netto) "
            "from invoice i join inv_item it on it.inv_id = i.inv_id "
            "where i.inv_type_id = 7 and it.order_no = %4 and it.temptype_id not in (8, 20)%1 "
            "group by i.inv_id, i.perform_date, i.filing_prefix) "
            "order by perform_date, filing_prefix")
            .arg(invoicePeriod, VoucherNumber(), voucherPeriod, kOwnOrder, kRentCostcover);
    // By the asset's own order number, a voucher item on the rental cost centre goes to the income
    // list and any other to the internal one, so the two conditions must change together. The
    // plain union folds equal rows: a voucher reached both through a lend and through the order
    // number, with the same sum, is listed once.
    return sql;
}

// The order matters: the grids and total boxes must exist before the table that lays them out, and
// all total boxes, the balance ones included, before the closing setTotals call.
Tfa_asset_finance::Tfa_asset_finance(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsFinance"));
    auto *page = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *period = new QGroupBox(GetLangText(1003984, QStringLiteral("&Időszak")), this);
    period->setObjectName(QStringLiteral("grp_period_account"));
    auto *periodRow = new QHBoxLayout(period);
    de_a_from = new TZDateEdit(period);
    de_a_from->setObjectName(QStringLiteral("de_a_from"));
    de_a_to = new TZDateEdit(period);
    de_a_to->setObjectName(QStringLiteral("de_a_to"));
    for (TZDateEdit *edit : {de_a_from, de_a_to})
        edit->setMaximumWidth(140);
    btn_set_date_account = new QPushButton(QStringLiteral("&---"), period);
    btn_set_date_account->setObjectName(QStringLiteral("btn_set_date_account"));
    periodRow->addWidget(de_a_from);
    periodRow->addWidget(new QLabel(QStringLiteral("-"), period));
    periodRow->addWidget(de_a_to);
    periodRow->addWidget(btn_set_date_account);
    periodRow->addStretch();
    top->addWidget(period);
    btn_search_account = new QPushButton(GetLangText(1000038, QStringLiteral("Keres")), this);
    btn_search_account->setObjectName(QStringLiteral("btn_search_account"));
    top->addWidget(btn_search_account, 0, Qt::AlignBottom);
    top->addStretch();
    page->addLayout(top);

    // Takes the members by reference and fills them, so each list gets its own query, source, grid
    // and view. The query is bound to its source before the view is created on that source;
    // nothing is opened yet.
    auto makeList = [this](std::unique_ptr<TZRpcClientDBQuery> &query, std::unique_ptr<TDataSource> &source,
                           TZcxGrid *&grid, TZcxGridDBTableView *&view, const char *name,
                           const QList<TRegisterColumn> &columns) {
        query = std::make_unique<TZRpcClientDBQuery>();
        // Set once here; LoadFinance later changes only the text and the parameters of the same
        // query object.
        query->SetSession(TFaDataMod::Session());
        source = std::make_unique<TDataSource>();
        source->SetDataSet(query.get());
        grid = new TZcxGrid(this);
        grid->setObjectName(QLatin1String(name));
        view = CreateRegisterView(grid, columns, source.get());
    };
    makeList(qry_recived_inv, m_receivedSource, grid_received, tv_received, "grid_received",
             DocumentColumns("PERFORM_DATE", "FILING_PREFIX"));
    makeList(qry_fa_int, m_internalSource, grid_internal, tv_internal, "grid_internal",
             DocumentColumns("VOUCHER_DATE", "FILING_PREFIX"));
    makeList(qry_fa_inv, m_incomeSource, grid_income, tv_income, "grid_income",
             DocumentColumns("PERFORM_DATE", "FILING_PREFIX"));

    e_received_total = TotalEdit(this, "e_received_total");
    e_internal_total = TotalEdit(this, "e_internal_total");
    e_income_total = TotalEdit(this, "e_income_total");
    auto *lists = new QGridLayout;
    // Copies the pointers as they are now, which is why makeList and TotalEdit run first. A row
    // here is one column of the page: caption on top, grid in the middle, total below.
    const struct
    {
        int textId;
        const char *caption;
        TZcxGrid *grid;
        QLineEdit *total;
    } columns[3] = {{2001429, "Bejövő számlák", grid_received, e_received_total},
                    {2001428, "Belső bizonylatok", grid_internal, e_internal_total},
                    {2001427, "Számlák", grid_income, e_income_total}};
    for (int c = 0; c < 3; ++c) {
        // The captions are narrow literals with accented letters, so they need fromUtf8;
        // QLatin1String, enough for the object names, would garble them.
        lists->addWidget(new QLabel(GetLangText(columns[c].textId, QString::fromUtf8(columns[c].caption)), this), 0,
                         c);
        lists->addWidget(columns[c].grid, 1, c);
        auto *totalRow = new QHBoxLayout;
        totalRow->addStretch();
        totalRow->addWidget(new QLabel(GetLangText(2001430, QStringLiteral("Összesen")), this));
        totalRow->addWidget(columns[c].total);
        lists->addLayout(totalRow, 2, c);
    }
    // The stretch factor gives the spare height to the lists, not to the period row or the balance
    // box.
    page->addLayout(lists, 1);

    auto *balance = new QGroupBox(GetLangText(2001423, QStringLiteral("Bevétjegyek")), this);
    balance->setObjectName(QStringLiteral("grp_balance"));
    auto *balanceRow = new QHBoxLayout(balance);
    e_out_pay = TotalEdit(balance, "e_out_pay");
    e_difference = TotalEdit(balance, "e_difference");
    balanceRow->addWidget(new QLabel(GetLangText(2001425, QStringLiteral("Kiadás")), balance));
    balanceRow->addWidget(e_out_pay);
    balanceRow->addSpacing(20);
    balanceRow->addWidget(new QLabel(GetLangText(9628001, QStringLiteral("Különbség")), balance));
    balanceRow->addWidget(e_difference);
    balanceRow->addStretch();
    page->addWidget(balance);

    // Choosing a period does not search by itself: the dialog gets the two date boxes, and the
    // lists follow them only when LoadFinance runs.
    connect(btn_search_account, &QPushButton::clicked, this, [this] { LoadFinance(); });
    connect(btn_set_date_account, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(GetLangText(1003984, QStringLiteral("&Időszak")), de_a_from, de_a_to, m_preset);
    });
    // The index only shows that a row was hit. The opener takes no row and reads the query's
    // current record, so it depends on the view keeping that record on the clicked row; the same
    // holds for the other two lists.
    connect(tv_received, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            OpenReceived();
    });
    connect(tv_internal, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            OpenInternal();
    });
    connect(tv_income, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            OpenIncome();
    });
    // Shows formatted zeros until the first load.
    setTotals(0, 0, 0);
}

// Defined here, where the query and source types are complete, as the unique_ptr members need that
// to delete their objects.
Tfa_asset_finance::~Tfa_asset_finance() = default;

// Does not load anything: after a change of asset the lists stay empty until LoadFinance. The same
// id returns early and keeps the rows already shown, so fresh data for the same asset also takes a
// LoadFinance call.
void Tfa_asset_finance::SetAsset(int assetId)
{
    if (assetId == m_assetId)
        return;
    m_assetId = assetId;
    clearLists();
}

// Closes the queries and zeroes the totals together, so the sums of the former asset cannot stand
// above empty lists.
void Tfa_asset_finance::clearLists()
{
    for (auto *q : {qry_recived_inv.get(), qry_fa_int.get(), qry_fa_inv.get()})
        q->Close();
    setTotals(0, 0, 0);
}

// The one place that writes the five boxes, so the balance always fits the three totals. Received
// 1000, internal 250 and income 2000 give an outlay of 1250 and a difference of 750; with income
// 900 the difference is -350.
void Tfa_asset_finance::setTotals(double received, double internal, double income)
{
    e_received_total->setText(FormatNumberText(kTotalFormat, received));
    e_internal_total->setText(FormatNumberText(kTotalFormat, internal));
    e_income_total->setText(FormatNumberText(kTotalFormat, income));
    const double outPay = received + internal;
    e_out_pay->setText(FormatNumberText(kTotalFormat, outPay));
    e_difference->setText(FormatNumberText(kTotalFormat, income - outPay));
}

void Tfa_asset_finance::LoadFinance()
{
    // Without an asset there is nothing to ask for, so the lists are emptied instead of being
    // queried with id 0.
    if (m_assetId <= 0) {
        clearLists();
        return;
    }
    // An empty box gives an invalid QDate, which stands for "no bound" from here on: it decides
    // both the text of the queries and which parameters are bound. Either side may be left open
    // alone.
    const QDate from = de_a_from->HasDateText() ? ToOptionalQDate(de_a_from->Date()) : QDate();
    const QDate to = de_a_to->HasDateText() ? ToOptionalQDate(de_a_to->Date()) : QDate();
    const TAssetFinanceSql sql = BuildAssetFinanceSql(from.isValid(), to.isValid());
    const std::pair<TZRpcClientDBQuery *, QString> lists[3] = {
        {qry_recived_inv.get(), sql.received}, {qry_fa_int.get(), sql.internal}, {qry_fa_inv.get(), sql.income}};
    for (const auto &[query, text] : lists) {
        // The order is close, new text, parameters, open: the text may name other parameters than
        // the last time, so they are set again after it on every load.
        query->Close();
        query->SetSql({text});
        TFaDataMod::SetParam(*query, QStringLiteral("assetid"), m_assetId);
        if (from.isValid())
            TFaDataMod::SetParam(*query, QStringLiteral("dfrom"), QDateTime(from, QTime(0, 0)));
        // The last day counts in full: with 31 March in the box :dto is 1 April 0:00 and the query
        // compares with <, so a document of 31 March 15:20 is in and one of 1 April 0:00 is out.
        if (to.isValid())
            TFaDataMod::SetParam(*query, QStringLiteral("dto"), QDateTime(to.addDays(1), QTime(0, 0)));
        query->Open();
        if (!query->IsEmpty())
            query->First();
    }
    // Runs after the loop, since the outlay and the difference need the sums of all three lists.
    setTotals(ListTotal(qry_recived_inv.get()), ListTotal(qry_fa_int.get()), ListTotal(qry_fa_inv.get()));
}

void Tfa_asset_finance::OpenReceived()
{
    if (!HasRow(qry_recived_inv.get()))
        return;
    // The numbers are the doc_type literals of the received query: 1 for an invoice, 4 for a cash
    // document. Any other value opens nothing, so a new branch in that query needs a case here.
    const int type = FaInt(qry_recived_inv.get(), "DOC_TYPE");
    if (type == 1) {
        TSupplierInvoiceRequest request;
        request.owner = this;
        request.invoiceId = FaInt(qry_recived_inv.get(), "INV_ID");
        request.viewOnly = true;
        TPartsServices::OpenSupplierInvoice(request);
    } else if (type == 4) {
        // INV_ID is null on these rows, so the document is named by its GUID. The cash desk,
        // currency and IN_OUT columns are filled only here; on invoice rows they are null.
        TCashVoucherArgs args;
        args.cashDeskId = FaInt(qry_recived_inv.get(), "CASH_DESK_ID");
        args.currencyId = FaInt(qry_recived_inv.get(), "CURRENCY_ID");
        args.kind = FaInt(qry_recived_inv.get(), "IN_OUT") == 2 ? QStringLiteral("T") : QStringLiteral("J");
        args.documentGuid = FaText(qry_recived_inv.get(), "GUID");
        args.editable = false;
        ShowCashVoucher(this, args);
    }
}

void Tfa_asset_finance::OpenInternal()
{
    if (!HasRow(qry_fa_int.get()))
        return;
    // This list has no DOC_TYPE, because both branches of its query give internal vouchers.
    int voucherId = FaInt(qry_fa_int.get(), "VOUCHER_ID");
    ShowInternalVoucher(this, 0, voucherId, QString(), false, true, QString());
}

void Tfa_asset_finance::OpenIncome()
{
    if (!HasRow(qry_fa_inv.get()))
        return;
    // The union has one id column, named by its first select: INV_ID holds an invoice id when
    // DOC_TYPE is 1, but a voucher id when it is 0. The type must be checked before the id is
    // used.
    const int id = FaInt(qry_fa_inv.get(), "INV_ID");
    if (FaInt(qry_fa_inv.get(), "DOC_TYPE") == 0) {
        int voucherId = id;
        ShowInternalVoucher(this, 0, voucherId, QString(), false, true, QString());
        return;
    }
    TSellFormArgs args;
    args.owner = this;
    args.invoiceId = id;
    // Opened without editing, like the supplier invoice and the cash voucher of the received list.
    args.edit = false;
    ShowSellForm(args);
}

} // namespace qiro::fleet
