/*
 * Shows one part's stock moves over a period in a modal window, with the stock after each move and
 * buttons that open the documents behind the current row. ShowArtBuysellReport creates the form,
 * sets the period and calls Run, which may be repeated from the window. Run takes the opening
 * stock from the last store closing before the period, reads the moves after it and adds them up
 * into m_running. The calculated column AKTUAL_Q reads its value from that map by move id. Moving
 * to another row goes through currentChanged, which enables the buttons whose document exists.
 */
#include "parts/master/reports/artbuysellreport.h"
#include "base/numbertext.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The captions hold accented letters, so they are read as UTF-8; fromLatin1, used here for field
// names and SQL, would turn each such letter into two characters.
QString bsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The part's own stock at the last store closing before a date, for one site or all.
const char kBsClosingSql[] =
    "select max(h.close_date) close_date, (select coalesce(sum(c.own_store), 0) from store_close_stock c, "
    "store_close_head x where x.store_close_id = c.store_close_id and c.art_id = :artid and x.close_date = "
    "max(h.close_date) and (:site is null or c.site_id = :site2)) own_store from store_close_head h where "
    "h.close_date < :mdate";

// The moves of the part with the documents behind each, increases of a date before its
// decreases.
const char kBsMovesSql[] =
    "select x.* from (select m.storemove_id, m.move_date, prefix_str(v.voucher_prefix, v.voucher_year, "
    "v.voucher_serial) voucher_number, case when coalesce(ii.quantity, vi.quantity, 0) < 0 then -m.quantity else "
    "m.quantity end quantity, elojel(t.movetype_flag, m.from_site, m.from_storetype_id, m.to_site, "
    "m.to_storetype_id, m.movetype_id) ej, m.quantity * elojel(t.movetype_flag, m.from_site, m.from_storetype_id, "
    "m.to_site, m.to_storetype_id, m.movetype_id) real, (select c.cus_name from customer c where c.cus_id = "
    "v.cus_id) partner, prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) wkf_number, "
    "prefix_str(bh.order_prefix, bh.order_year, bh.order_serial) border_number, prefix_str(sh.order_prefix, "
    "sh.order_year, sh.order_serial) sorder_number, nvl(prefix_str(shp.shipment_prefix, shp.shipment_year, "
    "shp.shipment_serial), v.supply_voucher_number) shipment_number, nvl(i.filing_prefix, "
    "prefix_str(ivh.voucher_prefix, ivh.voucher_year, ivh.voucher_serial)) inv_intv_number, "
    "round(m.certified_purchprice, 6) certified_purchprice, round(certifiedpurchprice(m.storemove_id, "
    "m.quantity, m.certified_purchprice), 6) certified_purchprice_full, round(nvl(ii.netto / (case when "
    "nvl(ii.quantity, 0) = 0 then 1 else ii.quantity end), vi.value / (case when nvl(vi.quantity, 0) = 0 then 1 "
    "else vi.quantity end)), 2) selled_price, m.record_create_date, m.storno_quantity, (select "
    "prefix_str(ov.voucher_prefix, ov.voucher_year, ov.voucher_serial) from storemove o, voucher ov where "
    "ov.voucher_id = o.voucher_id and o.storemove_id = m.original_id) std_voucher, (select "
    "prefix_str(rv.voucher_prefix, rv.voucher_year, rv.voucher_serial) from storemove r, voucher rv where "
    "rv.voucher_id = r.voucher_id and r.storemove_id = m.ref_id) ref_voucher, nvl(paramsname('MOVETYPES', "
    ":langid, m.movetype_id), t.description) movetype_name, m.voucher_id, nvl(ii.shipment_id, v.shipment_id) "
    "shipment_id, v.wkf_id, ii.inv_id, i.inv_type_id, ivh.voucher_id intv_id, bh.buyer_order_head_id border_h_id, "
    "sh.supplier_order_head_id sorder_h_id, m.movetype_id, v.supply_voucher_number from storemove m join movetype "
    "t on t.movetype_id = m.movetype_id join voucher v on v.voucher_id = m.voucher_id left join workform w on "
    "w.wkf_id = v.wkf_id left join inv_item ii on ii.storemove_id = m.storemove_id left join invoice i on "
    "i.inv_id = ii.inv_id left join internal_voucher_item vi on vi.storemove_id = m.storemove_id left join "
    "internal_voucher_head ivh on ivh.voucher_id = vi.voucher_id left join shipment_head shp on shp.shipment_id = "
    "ii.shipment_id left join buyer_order b on b.buyer_order_id = m.buyer_order_id left join buyer_order_head bh "
    "on bh.buyer_order_head_id = b.buyer_order_head_id left join supplier_order so on so.supplier_order_id = "
    "nvl(m.supplier_order_id, b.supplier_order_id) left join supplier_order_head sh on sh.supplier_order_head_id "
    "= so.supplier_order_head_id where m.art_id = :pART_ID and (:pFromDate is null or m.move_date >= :pFromDate2) "
    "and (:pToDate is null or m.move_date < :pToDate2) and (:refs is not null or m.ref_id is null) and (:allmoves is "
    "not null or t.movetype_flag <> 0) and (:site is null or m.from_site = :site2 or m.to_site = :site3)) x "
    "order by x.move_date, x.ej desc, x.storemove_id";

// Invoice types that open in the sales invoice form, and those of the supplier invoice.
bool bsSalesType(int type)
{
    // This list and the one in bsSupplierType share no number, so the order of the two tests does
    // not matter. A type found in neither, such as 16, ends in the error message of
    // b_invoiceClick.
    for (int t : {1, 2, 5, 7, 8, 9, 10, 11, 13, 15, 22, 23, 85})
        if (t == type)
            return true;
    return false;
}

// A new supplier invoice type must be added here before b_invoiceClick can open it.
bool bsSupplierType(int type)
{
    for (int t : {3, 4, 6, 12, 14, 21, 86, 87})
        if (t == type)
            return true;
    return false;
}

} // namespace

// Builds the query, the controls and the connections, but reads no moves: the list stays empty
// until Run. The site combo is filled before its signal is connected, so filling it does not start
// a query.
Tart_buysell_report_frm::Tart_buysell_report_frm(int partId, const QString &partNumber, QWidget *owner)
    : TZForm(owner), m_partId(partId), m_moves(std::make_unique<TZRpcClientDBQuery>()),
      m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("art_buysell_report_frm"));
    setWindowTitle(bsText(2002288, "Cikk bevételeji es eladásai"));
    m_moves->SetSession(RegisterSession());
    m_moves->Name = QStringLiteral("q_moves");
    m_moves->SetSql({QString::fromLatin1(kBsMovesSql)});
    m_source->SetDataSet(m_moves.get());
    // The running stock: the opening stock plus every change up to the row.
    m_moves->AddField(QStringLiteral("AKTUAL_Q"), ftFloat, 0, TField::fkCalculated);
    // Looks up the sum that Run worked out for this move. An id not yet in the map gives 0, which
    // is what the rows get while the query is being opened for the first time.
    m_moves->OnCalcFields = [this](TDataSet *) {
        m_moves->FieldByName(QStringLiteral("AKTUAL_Q"))
            ->SetValue(m_running.value(m_moves->FieldByName(QStringLiteral("STOREMOVE_ID"))->AsInteger()));
    };
    // The right defaults to false, so price columns are dropped unless it is granted.
    m_prices = HasRight(QStringLiteral("can_view_beszerzar"), false);

    l_heading = new QLabel(partNumber, this);
    l_heading->setObjectName(QStringLiteral("l_heading"));
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    e_close_date = new QLineEdit(this);
    e_close_date->setObjectName(QStringLiteral("e_close_date"));
    ce_open_stock = new QLineEdit(this);
    ce_open_stock->setObjectName(QStringLiteral("ce_open_stock"));
    // Both boxes only show results of Run, so they can neither be edited nor reached with Tab.
    for (QLineEdit *e : {e_close_date, ce_open_stock}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    ce_open_stock->setAlignment(Qt::AlignRight);
    l_site = new TZLabel(bsText(1003284, "Site"), this);
    dbc_site = new QComboBox(this);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    l_site->setBuddy(dbc_site);
    chk_all_moves = new QCheckBox(bsText(2002289, "Az össz. késztetet nem változtatóakat is"), this);
    chk_all_moves->setObjectName(QStringLiteral("chk_all_moves"));
    chk_corrections = new QCheckBox(bsText(2002290, "Javító bizonylatokat is"), this);
    chk_corrections->setObjectName(QStringLiteral("chk_corrections"));
    const auto button = [this](const char *name, int id, const char *caption) {
        auto *b = new QPushButton(bsText(id, caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    b_search = button("b_search", 1000038, "Keres");
    b_border = button("b_border", 2002281, "Vevői rend. megtekint");
    b_shipment = button("b_shipment", 1011850, "Szállev.megnéz");
    b_invoice = button("b_invoice", 2002304, "Számla/Bel.biz megnéz");
    b_workform = button("b_workform", 2002305, "Munkalap. megnéz");
    b_voucher = button("b_voucher", 2002306, "Bizonylat. megnéz");
    b_close = button("b_close", 1005009, "Odísť");

    dbgrid = new TZcxGridDBTableView(this);
    dbgrid->setObjectName(QStringLiteral("dbgrid"));
    dbgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One grid column: its query field, the id and text of its caption, and a number format, or
    // null to leave the column's own format.
    struct Column
    {
        const char *field;
        int id;
        const char *caption;
        const char *format;
    };
    // The order here is the order in the grid. The formats match the query's rounding: six
    // decimals for the certified prices, two for the sale or purchase price, so no digits are
    // hidden.
    const Column columns[] = {
        {"MOVE_DATE", 1003263, "Date", nullptr},
        {"VOUCHER_NUMBER", 0, "Bizonylatszám", nullptr},
        {"QUANTITY", 1003241, "Quantity", nullptr},
        {"REAL", 2002292, "Változás", nullptr},
        {"AKTUAL_Q", 2002293, "Akt.készlet", nullptr},
        {"PARTNER", 1003268, "Partner", nullptr},
        {"WKF_NUMBER", 2002303, "Ml. szám", nullptr},
        {"BORDER_NUMBER", 2002271, "Rendelés szám", nullptr},
        {"SORDER_NUMBER", 2002277, "Szál.rend.sz.", nullptr},
        {"SHIPMENT_NUMBER", 2002294, "Szál.levél szám", nullptr},
        {"INV_INTV_NUMBER", 2002295, "Számla/Bel.biz.", nullptr},
        {"CERTIFIED_PURCHPRICE", 2002296, "Nyilvántart.ár", ",##0.000000"},
        {"CERTIFIED_PURCHPRICE_FULL", 2002297, "Javított Ny.ár", ",##0.000000"},
        {"SELLED_PRICE", 2002298, "Vétel/Elad. ár", ",##0.00"},
        {"RECORD_CREATE_DATE", 2002299, "Keletkezett", nullptr},
        {"STORNO_QUANTITY", 2002300, "Stornózott m.", nullptr},
        {"STD_VOUCHER", 2002301, "Stornózott biz.", nullptr},
        {"REF_VOUCHER", 2002302, "Jávított biz.", nullptr},
        {"MOVETYPE_NAME", 1003264, "Move type", nullptr},
    };
    for (const Column &c : columns) {
        TZcxGridDBColumn *column = dbgrid->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(bsText(c.id, c.caption));
        if (c.format)
            column->DisplayFormat = QString::fromLatin1(c.format);
    }
    // Without the right to see purchase prices no price column is there, not even to
    // choose in the column customisation.
    if (!m_prices)
        for (const char *field : {"CERTIFIED_PURCHPRICE", "CERTIFIED_PURCHPRICE_FULL", "SELLED_PRICE"})
            dbgrid->DeleteColumn(dbgrid->ColumnByFieldName(QString::fromLatin1(field)));
    dbgrid->SetDataSource(m_source.get());

    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        try {
            FillPartsCombo(dbc_site, bd->GetSiteDS(QString(), QString(), 0), "SITE_ID", "SITE_NAME");
        } catch (const Exception &) {
            // Without the list every site's moves are shown.
        }
    }
    dbc_site->setCurrentIndex(0);
    // The site choice appears only where the main window shows its own site box. isHidden tests
    // whether that box itself was hidden, not whether the main window is on the screen at the
    // moment.
    const TMainForm *mainForm = TMainForm::Instance();
    const bool sites = mainForm && mainForm->e_site && !mainForm->e_site->isHidden();
    l_site->setVisible(sites);
    dbc_site->setVisible(sites);

    auto *head = new QGridLayout;
    head->addWidget(l_heading, 0, 0, 1, 8);
    auto *period = new TZLabel(bsText(1004166, "Obdobie"), this);
    period->setBuddy(de_from);
    head->addWidget(period, 1, 0);
    head->addWidget(de_from, 1, 1);
    head->addWidget(de_to, 1, 2);
    auto *closing = new TZLabel(bsText(2002291, "Zárástól"), this);
    head->addWidget(closing, 1, 3);
    head->addWidget(e_close_date, 1, 4);
    auto *opening = new TZLabel(bsText(1011746, "Nyitó készlet"), this);
    head->addWidget(opening, 1, 5);
    head->addWidget(ce_open_stock, 1, 6);
    head->addWidget(b_search, 1, 7);
    head->addWidget(l_site, 2, 0);
    head->addWidget(dbc_site, 2, 1, 1, 2);
    head->addWidget(chk_all_moves, 2, 3, 1, 2);
    head->addWidget(chk_corrections, 2, 5, 1, 2);
    // The empty ninth column takes up the spare width, so the controls stay together on the left
    // when the window is widened.
    head->setColumnStretch(8, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_border, b_shipment, b_invoice, b_workform, b_voucher})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(dbgrid, 1);
    layout->addLayout(buttons);
    // Set before the stored dimensions are loaded, so that it remains in force when there is no
    // data module or the loading fails.
    resize(1200, 560);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->LoadFormDimensions(this);
        } catch (const Exception &) {
            // The design size stands.
        }
    }

    // Qt does not support exceptions leaving a slot, so each action that queries or opens a
    // document runs inside this wrapper, which reports the error and keeps the window open.
    const auto guarded = [this](auto &&action) {
        try {
            action();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    };
    connect(b_search, &QPushButton::clicked, this, [this, guarded] { guarded([this] { Run(); }); });
    // Both boxes change the query's conditions, so a toggle reads the moves again at once. The
    // date boxes have no such link: a new period counts only after b_search or another action that
    // calls Run.
    for (QCheckBox *c : {chk_all_moves, chk_corrections})
        connect(c, &QCheckBox::toggled, this, [this, guarded] { guarded([this] { Run(); }); });
    connect(dbc_site, &QComboBox::currentIndexChanged, this, [this, guarded] { guarded([this] { Run(); }); });
    connect(b_border, &QPushButton::clicked, this, [this, guarded] { guarded([this] { b_borderClick(); }); });
    connect(b_shipment, &QPushButton::clicked, this, [this, guarded] { guarded([this] { b_shipmentClick(); }); });
    connect(b_invoice, &QPushButton::clicked, this, [this, guarded] { guarded([this] { b_invoiceClick(); }); });
    connect(b_workform, &QPushButton::clicked, this, [this, guarded] { guarded([this] { b_workformClick(); }); });
    connect(b_voucher, &QPushButton::clicked, this, [this, guarded] { guarded([this] { b_voucherClick(); }); });
    // reject ends in done, so closing with the button also stores the window size.
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the buttons exist, because currentChanged uses all five. The direct call
    // below disables them for the start, as rowId gives 0 while the query is closed.
    m_moves->AfterScroll = [this](TDataSet *) { currentChanged(); };
    currentChanged();
}

// The grid is a child widget and is deleted by the base class after m_source and m_moves are gone.
// It must let go of the source here, or it would be left with a dangling pointer.
Tart_buysell_report_frm::~Tart_buysell_report_frm()
{
    dbgrid->SetDataSource(nullptr);
}

// Both accepting and rejecting a dialog pass through here, so this is the one place that stores
// the size. A failure there must not keep the window from closing.
void Tart_buysell_report_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->SaveFormDimensions(this);
        } catch (const Exception &) {
            // The size is not kept this time.
        }
    }
    TZForm::done(result);
}

// Sets the date boxes only; Run must be called afterwards to show the period. An invalid date
// empties its box, which leaves that side of the period open.
void Tart_buysell_report_frm::SetPeriod(const QDate &from, const QDate &to)
{
    for (const auto &[edit, day] : {std::pair{de_from, from}, std::pair{de_to, to}}) {
        if (day.isValid())
            edit->SetDate(qiro::ToDateTime(QDateTime(day, QTime(0, 0))));
        else
            edit->setText(QString());
    }
}

// Works in a fixed order: opening stock, moves, running sums, then the columns and buttons that
// depend on the rows read.
void Tart_buysell_report_frm::Run()
{
    const QDate from = qiro::ToOptionalQDate(de_from->Date());
    const QDate to = qiro::ToOptionalQDate(de_to->Date());
    // A hidden site combo counts as no site, whatever entry it holds.
    const int site = dbc_site->isVisibleTo(this) ? dbc_site->currentData().toInt() : 0;
    // A null value switches the site condition off in both queries, which test for ":site is null"
    // first.
    const QVariant siteValue = site > 0 ? QVariant(site) : QVariant();
    // The opening stock at the last closing before the period.
    QDate closed;
    double opening = 0;
    // With no start date there is no closing to start from: the opening stock is 0 and the moves
    // are read from the very first one.
    if (from.isValid()) {
        const QVariantMap row = RegisterQueryRow(QString::fromLatin1(kBsClosingSql),
                                                 {{QStringLiteral("artid"), m_partId},
                                                  {QStringLiteral("site"), siteValue},
                                                  {QStringLiteral("site2"), siteValue},
                                                  {QStringLiteral("mdate"), from}});
        // Only the first ten characters are parsed, so a time after the date does no harm:
        // "2024-03-31T00:00:00" gives 2024-03-31. When no closing precedes the start date, max()
        // yields null, the date is invalid and the opening stock stays 0.
        closed = QDate::fromString(row.value(QStringLiteral("CLOSE_DATE")).toString().left(10), Qt::ISODate);
        if (closed.isValid())
            opening = row.value(QStringLiteral("OWN_STORE")).toDouble();
    }
    e_close_date->setText(closed.isValid() ? closed.toString(QStringLiteral("yyyy.MM.dd")) : QString());
    ce_open_stock->setText(qiro::AmountText(opening, 2));
    // Moves from the day after the closing (none before it), to the end of the to date.
    const QVariant fromValue = closed.isValid() ? QVariant(closed.addDays(1)) : QVariant();
    // The query compares with "<", so the day after is passed: for 2024-04-30 the limit is
    // 2024-05-01, and moves made at any hour of the last day are included.
    const QVariant toValue = to.isValid() ? QVariant(to.addDays(1)) : QVariant();
    m_moves->Close();
    m_openingStock = opening;
    // The query uses a separate name for each place a value occurs, so the numbered twins must
    // always get the same value. For refs and allmoves only null or not null counts: "y" lets the
    // corrections or the moves without stock effect through.
    const QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pART_ID"), m_partId},
        {QStringLiteral("pFromDate"), fromValue},
        {QStringLiteral("pFromDate2"), fromValue},
        {QStringLiteral("pToDate"), toValue},
        {QStringLiteral("pToDate2"), toValue},
        {QStringLiteral("refs"), chk_corrections->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()},
        {QStringLiteral("allmoves"), chk_all_moves->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()},
        {QStringLiteral("site"), siteValue},
        {QStringLiteral("site2"), siteValue},
        {QStringLiteral("site3"), siteValue},
        {QStringLiteral("langid"), RegisterLanguageId()}};
    for (const auto &[name, value] : params)
        SetRegisterParam(*m_moves, name, value);
    m_moves->Open();
    // The running stock is known once the rows are read: they are shown afresh.
    m_running.clear();
    double stock = m_openingStock;
    const TField *id = m_moves->FieldByName(QStringLiteral("STOREMOVE_ID"));
    const TField *change = m_moves->FieldByName(QStringLiteral("REAL"));
    // The sums depend on the query's order: by date, increases before decreases, then by id. With
    // an opening stock of 10 and changes of +5 and -3 the rows get 15 and 12. Rows are read by
    // index, so the cursor is not stepped through them.
    for (int r = 0; r < m_moves->RecordCount(); ++r) {
        stock += m_moves->ValueAt(r, change).toDouble();
        m_running.insert(m_moves->ValueAt(r, id).toInt(), stock);
    }
    m_moves->First();
    // The map was filled after the rows were opened, so a repaint is needed for AKTUAL_Q to be
    // drawn with the new sums.
    dbgrid->viewport()->update();
    showColumns();
    currentChanged();
}

// Fits the columns to the rows and options of the last run, so it must follow the opening of the
// query.
void Tart_buysell_report_frm::showColumns()
{
    const auto column = [this](const char *field) { return dbgrid->ColumnByFieldName(QString::fromLatin1(field)); };
    // The work order column is shown only if some row has a number; the loop stops at the first
    // one found.
    bool anyWorkform = false;
    for (int r = 0; r < m_moves->RecordCount() && !anyWorkform; ++r)
        anyWorkform = !m_moves->ValueAt(r, m_moves->FieldByName(QStringLiteral("WKF_NUMBER"))).toString().isEmpty();
    column("WKF_NUMBER")->SetVisible(anyWorkform);
    // The signed change in REAL is enough until moves that leave the total stock unchanged are
    // listed too; then the plain quantity is shown as well.
    column("QUANTITY")->SetVisible(chk_all_moves->isChecked());
    const bool corrections = chk_corrections->isChecked();
    Tdata_mod *dm = Tdata_mod::Instance();
    column("REF_VOUCHER")->SetVisible(corrections && dm &&
                                      dm->GetSysParamFlag(QStringLiteral("value_modification_in_new_voucher")));
    // Without the right these columns were deleted in the constructor and must not be looked up.
    // With it, one of the two is visible at a time: the recorded price when corrections are listed
    // as rows of their own, otherwise the price with corrections worked in.
    if (m_prices) {
        column("CERTIFIED_PURCHPRICE")->SetVisible(corrections);
        column("CERTIFIED_PURCHPRICE_FULL")->SetVisible(!corrections);
    }
}

// Gives 0 when the query is closed or has no rows, so callers need no check of their own and can
// treat any value above 0 as an existing document.
int Tart_buysell_report_frm::rowId(const char *field) const
{
    if (!m_moves->Active() || m_moves->IsEmpty())
        return 0;
    return m_moves->FieldByName(QString::fromLatin1(field))->AsInteger();
}

// Runs after each scroll and at the end of Run. The invoice button serves two kinds of document,
// so either id is enough to enable it.
void Tart_buysell_report_frm::currentChanged()
{
    b_border->setEnabled(rowId("BORDER_H_ID") > 0);
    b_shipment->setEnabled(rowId("SHIPMENT_ID") > 0);
    b_invoice->setEnabled(rowId("INV_ID") > 0 || rowId("INTV_ID") > 0);
    b_workform->setEnabled(rowId("WKF_ID") > 0);
    b_voucher->setEnabled(rowId("VOUCHER_ID") > 0);
}

void Tart_buysell_report_frm::b_borderClick()
{
    // The id is tested again here, so the handler does nothing without a document even if it is
    // called while the button is disabled.
    if (rowId("BORDER_H_ID") <= 0)
        return;
    TBuyerOrderVoucherRequest request;
    request.owner = this;
    request.orderId = rowId("BORDER_H_ID");
    request.editable = false;
    TPartsServices::OpenBuyerOrderVoucher(request);
}

void Tart_buysell_report_frm::b_shipmentClick()
{
    if (rowId("SHIPMENT_ID") <= 0)
        return;
    TShipmentVoucherRequest request;
    request.owner = this;
    request.shipmentId = rowId("SHIPMENT_ID");
    request.printMode = true;
    TPartsServices::OpenShipmentVoucher(request);
}

// The invoice type decides which form opens: type 2 goes to the sales form, type 3 to the supplier
// invoice, both for viewing only.
void Tart_buysell_report_frm::b_invoiceClick()
{
    const int invoice = rowId("INV_ID");
    if (invoice > 0) {
        const int type = rowId("INV_TYPE_ID");
        if (bsSalesType(type)) {
            TSellFormArgs args;
            args.owner = this;
            args.invoiceId = invoice;
            args.edit = false;
            ShowSellForm(args);
        } else if (bsSupplierType(type)) {
            TSupplierInvoiceRequest request;
            request.owner = this;
            request.invoiceId = invoice;
            request.viewOnly = true;
            TPartsServices::OpenSupplierInvoice(request);
        } else {
            AppMessageDlg(QStringLiteral("Programmer error : bad invtype ") + QString::number(type), mtError, mbOK);
        }
    }
    // Not an else branch: a row with both an invoice and an internal voucher opens them one after
    // the other.
    int internal = rowId("INTV_ID");
    if (internal > 0)
        ShowInternalVoucher(this, 0, internal, QString(), false, true, QString());
}

void Tart_buysell_report_frm::b_workformClick()
{
    if (rowId("WKF_ID") <= 0)
        return;
    TWorkformOpenRequest request;
    request.owner = this;
    request.workOrderId = rowId("WKF_ID");
    TNeighbourServices::OpenWorkform(request);
}

void Tart_buysell_report_frm::b_voucherClick()
{
    if (rowId("VOUCHER_ID") <= 0)
        return;
    TPartsServices::ViewMoveVoucher(this, rowId("VOUCHER_ID"));
}

// Returns only after the window is closed; a part id of 0 or less shows nothing. Without an owner
// the active window becomes the parent.
void ShowArtBuysellReport(int partId, const QString &partNumber, QWidget *owner)
{
    if (partId <= 0)
        return;
    Tart_buysell_report_frm w(partId, partNumber, owner ? owner : QApplication::activeWindow());
    Tdata_mod *dm = Tdata_mod::Instance();
    // The server's date is preferred, so that a wrong clock on the workstation does not shift the
    // period; the local date is used only when there is no data module.
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    // The period covers the last 90 days: on 2024-04-30 it starts at 2024-01-31.
    w.SetPeriod(today.addDays(-90), today);
    // An error in the first query is reported, yet the window still opens, so the user can change
    // the period and search again.
    try {
        w.Run();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&w, e);
    }
    w.exec();
}
