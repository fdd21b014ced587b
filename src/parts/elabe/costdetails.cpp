/*
 * Walks posted bookings down by tab: each lower tab loads what lies behind the row focused on the
 * tab above, and the last step opens the document itself. The tab-change handler starts the
 * loaders, and each loader returns at once while its dataset is open. An open dataset therefore
 * means that it matches the current selection, so code that changes the filter or the focused row
 * has to close the datasets below it. m_loading mutes the handlers while the code itself moves
 * focus or tabs, and has to be cleared again when a query throws.
 */
#include "parts/elabe/costdetails.h"
#include "base/numbertext.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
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
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace md = qiro::masterdata;

namespace {

// One row per posted line of the booking :headid. The booking code is store_book_id, or
// invoice_book_id where that is null or 0: store 0 and invoice 12 give 12. Its name comes in the
// language :langid, else from the description in the table; the dealer type falls back to language
// 1. The final order counts columns: 10 is site_code and 1 is item_no, so a column put in before
// them changes the sorting. ELOJEL and EJ have no column or a computed origin on the grid side,
// but openItems needs both.
const char *const cdSumsSql =
    "select s.item_no, s.def_in_out, s.value, s.ej, s.movetype, s.witype_id, "
    "coalesce(paramsname('INV_BOOKING_CODES', :langid, decode(nvl(s.store_book_id, 0), 0, s.invoice_book_id, "
    "s.store_book_id)), (select b.description from inv_booking_codes b where b.book_id = decode(nvl(s.store_book_id, "
    "0), 0, s.invoice_book_id, s.store_book_id))) jogcim, "
    "(select c.name from costcover c where c.costcover_id = nvl(s.s_costcover_id, s.b_costcover_id)) costcover, "
    "(select g.code || '-' || g.description from artgroup g where g.artgroup_id = s.artgroup_id) artgroup, "
    "get_site_code(s.site_id) site_code, get_site_code(s.other_site_id) other_site, "
    "trim(nvl(s.from_book, '')) || trim(nvl(s.to_book, '')) stock_book, "
    "booking_sent_type(s.artgroup_id, s.witype_id, s.movetype, s.value) elojel, "
    "nvl(paramsname('CUSTOMER_DEALERTYPE', :langid, s.customer_dealertype), paramsname('CUSTOMER_DEALERTYPE', 1, "
    "s.customer_dealertype)) dealertype, "
    "service_type_name(s.servicetype, :langid) servicetype_name, "
    "(select b.brand from ncar_brand b where b.brand_id = s.brand_id) brand "
    "from booking_sent s where s.booking_id = :headid order by 10, 1";

// Items count for a line when either item_no or item_no_1 holds its number, so one item can appear
// behind two lines. Items with a null or zero value are left out. The order is by column position,
// voucher number and then part number. INV_ID is a constant 0 here, which keeps openDocument off
// its invoice branch for stock moves.
const char *const cdMovesSql =
    "select :ej * i.value value, a.art_number, a.art_name description, m.quantity, m.certified_purchprice, "
    "m.move_date, prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) vnumber, v.voucher_id, "
    "m.movetype_id, 0 inv_id from booking_items i join storemove m on m.storemove_id = i.storemove_id "
    "join voucher v on v.voucher_id = m.voucher_id join article a on a.art_id = m.art_id "
    "where i.booking_id = :headid and (i.item_no = :itemno or i.item_no_1 = :itemno) and nvl(i.value, 0) <> 0 "
    "order by 7, 2";

// The subcontractor work behind a line: divisions billed on a sales invoice, then those
// billed on an internal voucher, each with the supplier invoice that paid it.
const char *const cdSubcontractorSql =
    "select :ej * b.value value, null art_number, ii.art_name description, 0 quantity, b.value certified_purchprice, "
    "i.perform_date move_date, i.filing_prefix vnumber, 0 voucher_id, 0 movetype_id, i.inv_id, e.inv_id supinvid, "
    "s.filing_prefix || '-' || s.sup_inv_number supinvno from booking_items b join external_divide e on "
    "e.ext_div_id = b.ext_div_id join inv_item ii on ii.invitem_id = e.invitem_id join invoice i on i.inv_id = "
    "ii.inv_id left join invoice s on s.inv_id = e.inv_id where b.booking_id = :headid and (b.item_no = :itemno or "
    "b.item_no_1 = :itemno) and nvl(b.value, 0) <> 0 "
    "union all "
    "select :ej * b.value, null, vi.description, 0, b.value, h.voucher_date, prefix_str(h.voucher_prefix, "
    "h.voucher_year, h.voucher_serial), h.voucher_id, 16, 0, e.inv_id, s.filing_prefix || '-' || s.sup_inv_number "
    "from booking_items b join external_divide e on e.ext_div_id = b.ext_div_id join internal_voucher_item vi on "
    "vi.item_id = e.intvitem_id join internal_voucher_head h on h.voucher_id = vi.voucher_id left join invoice s on "
    "s.inv_id = e.inv_id where b.booking_id = :headid and (b.item_no = :itemno or b.item_no_1 = :itemno) and "
    "nvl(b.value, 0) <> 0 order by 7";

} // namespace

// Builds in a fixed order: datasets and sources, then the tabs whose views are given those
// sources, then the buttons, and the signals last, so that filling the widgets does not run the
// handlers.
Tcost_details_frm::Tcost_details_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("cost_details_frm"));
    setWindowTitle(StText(1075074, "Feladott költségek(LAB)"));
    m_heads = NewPartsQuery(this, m_headSource);
    m_sums = NewPartsQuery(this, m_sumSource);
    m_items = NewPartsQuery(this, m_itemSource);
    // This one is filled from the reply of a server call instead of its own SQL, so it is a plain
    // dataset and is tied to its source by hand.
    m_all = std::make_unique<TZRpcClientDBDataset>();
    m_allSource = std::make_unique<TDataSource>();
    m_allSource->SetDataSet(m_all.get());
    // The order of the addTab calls below fixes the page numbers used throughout: 0 heads, 1 sums,
    // 2 items, 3 all subcontractor items. Inserting or moving a tab means changing every test on
    // currentIndex.
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));

    // Heads: the filter and the list.
    auto *headPage = new QWidget(pages);
    e_vnum_from = new QLineEdit(headPage);
    e_vnum_from->setObjectName(QStringLiteral("e_vnum_from"));
    e_vnum_to = new QLineEdit(headPage);
    e_vnum_to->setObjectName(QStringLiteral("e_vnum_to"));
    const auto dateEdit = [headPage](const char *name) {
        auto *e = new TZDateEdit(headPage);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    de_period_from = dateEdit("de_period_from");
    de_period_to = dateEdit("de_period_to");
    de_cre_from = dateEdit("de_cre_from");
    de_cre_to = dateEdit("de_cre_to");
    // The creation dates come only from the period dialog.
    de_cre_from->setEnabled(false);
    de_cre_to->setEnabled(false);
    b_period = StButton(headPage, "b_period", 1075075, "&---");
    b_created = StButton(headPage, "b_created", 1075075, "&---");
    b_search = StButton(headPage, "b_search", 1008309, "Keresés");
    auto *filter = new QGridLayout;
    const auto row = [&](int r, int id, const char *text, QWidget *from, QWidget *to, QWidget *button) {
        filter->addWidget(new QLabel(StText(id, text), headPage), r, 0);
        filter->addWidget(from, r, 1);
        filter->addWidget(new QLabel(QStringLiteral("-"), headPage), r, 2);
        filter->addWidget(to, r, 3);
        if (button)
            filter->addWidget(button, r, 4);
    };
    row(0, 1075076, "V.number", e_vnum_from, e_vnum_to, nullptr);
    row(1, 1075077, "Időszak", de_period_from, de_period_to, b_period);
    row(2, 1075078, "Létrehozás dátuma", de_cre_from, de_cre_to, b_created);
    filter->addWidget(b_search, 2, 5);
    // Column 6 holds no widget and takes the spare width, which keeps the filter fields together
    // on the left.
    filter->setColumnStretch(6, 1);
    m_headGrid = new TZcxGrid(headPage);
    const QString money = QStringLiteral(",##0.00;-,##0.00");
    // The field names are the column aliases of the select in b_searchClick, and headValue reads
    // the same names, so an alias has to change in all three places.
    tv_heads = md::CreateRegisterView(
        m_headGrid,
        {{.field = QStringLiteral("AZONOSITO"), .textId = 1000404, .caption = QStringLiteral("Azonosító"), .sorted = true},
         {.field = QStringLiteral("VALUE"), .textId = 1075079, .caption = QStringLiteral("Érték"), .displayFormat = money},
         {.field = QStringLiteral("BOOKING_DATE"), .textId = 1075077, .caption = QStringLiteral("Időszak")},
         {.field = QStringLiteral("CRE_DATE"), .textId = 1075078, .caption = QStringLiteral("Létrehozás dátuma")}},
        m_headSource.get());
    auto *headLayout = new QVBoxLayout(headPage);
    headLayout->addLayout(filter);
    headLayout->addWidget(m_headGrid, 1);
    pages->addTab(headPage, StText(1075080, "Fejek"));

    // Sums of one head.
    auto *sumPage = new QWidget(pages);
    // These four fields repeat the chosen head above its sums; openSums fills them each time it
    // loads.
    e_head_id = StReadOnlyEdit(sumPage, "e_head_id");
    e_head_value = StReadOnlyEdit(sumPage, "e_head_value", true);
    e_head_period = StReadOnlyEdit(sumPage, "e_head_period");
    e_head_created = StReadOnlyEdit(sumPage, "e_head_created");
    auto *sumHead = new QHBoxLayout;
    for (const auto &[id, text, edit] : std::initializer_list<std::tuple<int, const char *, QLineEdit *>>{
             {1000404, "Azonosító", e_head_id},
             {1075079, "Érték", e_head_value},
             {1075077, "Időszak", e_head_period},
             {1075078, "Létrehozás dátuma", e_head_created}}) {
        sumHead->addWidget(new QLabel(StText(id, text), sumPage));
        sumHead->addWidget(edit);
    }
    m_sumGrid = new TZcxGrid(sumPage);
    tv_sums = md::CreateRegisterView(
        m_sumGrid,
        {{.field = QStringLiteral("SITE_CODE"), .textId = 1075081, .caption = QStringLiteral("Telephely")},
         {.field = QStringLiteral("ITEM_NO"), .textId = 1075082, .caption = QStringLiteral("Tétel")},
         {.field = QStringLiteral("DEF_IN_OUT"), .textId = 1075083, .caption = QStringLiteral("Előjel")},
         {.field = QStringLiteral("VALUE"), .textId = 1075079, .caption = QStringLiteral("Érték"), .displayFormat = money},
         {.field = QStringLiteral("JOGCIM"), .textId = 1075084, .caption = QStringLiteral("Jogcím")},
         {.field = QStringLiteral("COSTCOVER"), .textId = 1075085, .caption = QStringLiteral("Költséghely-1")},
         {.field = QStringLiteral("ARTGROUP"), .textId = 1075086, .caption = QStringLiteral("Cikkcsoport")},
         {.field = QStringLiteral("OTHER_SITE"), .textId = 1075087, .caption = QStringLiteral("Másik telep")},
         {.field = QStringLiteral("STOCK_BOOK"), .textId = 1075088, .caption = QStringLiteral("Készlet szám")},
         {.field = QStringLiteral("DEALERTYPE"), .textId = 1075110, .caption = QStringLiteral("Vevő csoport")},
         {.field = QStringLiteral("SERVICETYPE_NAME"), .textId = 1075111, .caption = QStringLiteral("Szerviz típus")},
         {.field = QStringLiteral("BRAND"), .textId = 2002933, .caption = QStringLiteral("Márka")}},
        m_sumSource.get());
    tv_sums->ColumnByFieldName(QStringLiteral("VALUE"))->FooterKind = qiro::grid::skSum;
    tv_sums->ColumnByFieldName(QStringLiteral("VALUE"))->FooterFormat = money;
    tv_sums->SetFooterVisible(true);
    auto *sumLayout = new QVBoxLayout(sumPage);
    sumLayout->addLayout(sumHead);
    sumLayout->addWidget(m_sumGrid, 1);
    pages->addTab(sumPage, StText(1075089, "Feladott összegek"));

    // The stock moves behind one line.
    auto *itemPage = new QWidget(pages);
    m_itemGrid = new TZcxGrid(itemPage);
    // One view serves both item queries. SUPINVNO exists only in the subcontractor query and
    // ART_NUMBER is null there, so openItems shows one of the two columns and hides the other.
    tv_items = md::CreateRegisterView(
        m_itemGrid,
        {{.field = QStringLiteral("VNUMBER"), .textId = 1075090, .caption = QStringLiteral("Biz.szám"), .sorted = true},
         {.field = QStringLiteral("SUPINVNO"), .textId = 1075112, .caption = QStringLiteral("Szállítói számla")},
         {.field = QStringLiteral("VALUE"), .textId = 1075079, .caption = QStringLiteral("Érték"), .displayFormat = money},
         {.field = QStringLiteral("ART_NUMBER"), .textId = 1002048, .caption = QStringLiteral("Cikkszám")},
         {.field = QStringLiteral("DESCRIPTION"), .textId = 1002049, .caption = QStringLiteral("Megnevezés")},
         {.field = QStringLiteral("QUANTITY"), .textId = 1004095, .caption = QStringLiteral("Mennyiség"),
          .displayFormat = QStringLiteral(",##0.000;-,##0.000")},
         {.field = QStringLiteral("CERTIFIED_PURCHPRICE"), .textId = 1075091, .caption = QStringLiteral("Selfcost"),
          .displayFormat = money},
         {.field = QStringLiteral("MOVE_DATE"), .textId = 1000293, .caption = QStringLiteral("Dátum")}},
        m_itemSource.get());
    tv_items->ColumnByFieldName(QStringLiteral("VALUE"))->FooterKind = qiro::grid::skSum;
    tv_items->ColumnByFieldName(QStringLiteral("VALUE"))->FooterFormat = money;
    tv_items->SetFooterVisible(true);
    auto *itemLayout = new QVBoxLayout(itemPage);
    itemLayout->addWidget(m_itemGrid, 1);
    pages->addTab(itemPage, StText(1075092, "Tételek"));

    // Every subcontractor item of the period.
    auto *allPage = new QWidget(pages);
    m_allGrid = new TZcxGrid(allPage);
    tv_all = md::CreateRegisterView(
        m_allGrid,
        {{.field = QStringLiteral("VNUMBER"), .textId = 1075090, .caption = QStringLiteral("Biz.szám")},
         {.field = QStringLiteral("SUPINVNO"), .textId = 1075112, .caption = QStringLiteral("Szállítói számla")},
         {.field = QStringLiteral("CERTIFIED_PURCHPRICE"), .textId = 1075079, .caption = QStringLiteral("Érték"),
          .displayFormat = money},
         {.field = QStringLiteral("DESCRIPTION"), .textId = 1002049, .caption = QStringLiteral("Megnevezés")},
         {.field = QStringLiteral("MOVE_DATE"), .textId = 1000293, .caption = QStringLiteral("Dátum")}},
        m_allSource.get());
    // The value column of this list is CERTIFIED_PURCHPRICE, so the footer sums that field and not
    // VALUE as in the two lists before.
    tv_all->ColumnByFieldName(QStringLiteral("CERTIFIED_PURCHPRICE"))->FooterKind = qiro::grid::skSum;
    tv_all->ColumnByFieldName(QStringLiteral("CERTIFIED_PURCHPRICE"))->FooterFormat = money;
    tv_all->SetFooterVisible(true);
    auto *allLayout = new QVBoxLayout(allPage);
    allLayout->addWidget(m_allGrid, 1);
    pages->addTab(allPage, StText(1075113, "Minden tétel"));

    b_details = StButton(this, "b_details", 1075093, "&Részletek");
    b_send = StButton(this, "b_send", 1075094, "Könyvelésre felad");
    b_all = StButton(this, "b_all", 1075114, "Minden alvállalkozói tétel");
    b_xls = StButton(this, "b_xls", 1075042, "&XLS file");
    b_print = StButton(this, "b_print", 1075095, "Print");
    b_close = StButton(this, "b_close", 1000037, "Close");
    // These stay off until a search finds a head. The enabled state of b_details is also read as
    // the sign that there is a head to work on, both by the tab handler and by b_detailsClick.
    for (QPushButton *b : {b_details, b_send, b_all})
        b->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_details, b_all, b_send, b_xls, b_print})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    resize(980, 600);
    b_search->setDefault(true);

    connect(b_search, &QPushButton::clicked, this, StGuarded(this, [this] { b_searchClick(); }));
    connect(b_details, &QPushButton::clicked, this, StGuarded(this, [this] { b_detailsClick(); }));
    connect(b_close, &QPushButton::clicked, this, [this] { b_closeClick(); });
    connect(b_send, &QPushButton::clicked, this, StGuarded(this, [this] { b_sendClick(); }));
    connect(b_all, &QPushButton::clicked, this, StGuarded(this, [this] { b_allClick(); }));
    connect(b_xls, &QPushButton::clicked, this, [this] { gridOutput(false); });
    connect(b_print, &QPushButton::clicked, this, [this] { gridOutput(true); });
    // A double click takes the same path as the button; b_detailsClick decides by the current tab
    // what the next step is.
    for (TZcxGridDBTableView *view : {tv_heads, tv_sums})
        connect(view, &QAbstractItemView::doubleClicked, this, StGuarded(this, [this] { b_detailsClick(); }));
    // Another head makes the loaded sums and items stale. Closing them is what lets openSums and
    // openItems query again, since both return early on an open dataset.
    connect(tv_heads, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            m_sums->Close(), m_items->Close();
    });
    // Another line makes only the items stale; the sums still belong to the same head.
    connect(tv_sums, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            m_items->Close();
    });
    // textEdited is sent for typing only, not for setText, so copying the text does not run the
    // handler of the upper field and filterChanged has to be called here. The upper number can be
    // changed afterwards, but typing in the lower one overwrites it again.
    connect(e_vnum_from, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The upper number follows: a lower number alone finds exactly that booking.
        e_vnum_to->setText(text);
        filterChanged();
    });
    connect(e_vnum_to, &QLineEdit::textEdited, this, [this] { filterChanged(); });
    for (TZDateEdit *e : {de_period_from, de_period_to})
        connect(e, &TZCustomComboEdit::OnChange, this, [this] { filterChanged(); });
    // The creation dates have no OnChange connection of their own, so this call is what drops the
    // old result when the dialog changes them. A cancelled dialog leaves the result as it is.
    const auto interval = [this](TZDateEdit *from, TZDateEdit *to) {
        int preset = -1;
        if (ShowDateIntervalDialog(windowTitle(), from, to, preset))
            filterChanged();
    };
    // interval is a local of the constructor and is copied into the slot; captured by reference it
    // would dangle as soon as the constructor returns.
    connect(b_period, &QPushButton::clicked, this, [=, this] { interval(de_period_from, de_period_to); });
    connect(b_created, &QPushButton::clicked, this, [=, this] { interval(de_cre_from, de_cre_to); });
    // Connected after the tabs were added, because the first addTab on an empty tab widget already
    // sends currentChanged. Both a click on a tab and setCurrentIndex from the buttons arrive
    // here, so the loading is written once.
    connect(pages, &QTabWidget::currentChanged, this, StGuarded(this, [this] {
                if (m_loading)
                    return;
                // The lower tabs follow the focused head, and are reached only with one.
                if (pages->currentIndex() > 0 && !b_details->isEnabled()) {
                    // Going back to the heads sends currentChanged again; the flag stops that
                    // nested call at its first test.
                    m_loading = true;
                    pages->setCurrentIndex(0);
                    m_loading = false;
                    return;
                }
                if (pages->currentIndex() == 1)
                    openSums();
                else if (pages->currentIndex() == 2)
                    openItems();
                else if (pages->currentIndex() == 3)
                    openAllItems();
                // gridOutput handles only the sums and the items, so its two buttons are shown on
                // those tabs alone.
                b_xls->setVisible(pages->currentIndex() == 1 || pages->currentIndex() == 2);
                b_print->setVisible(pages->currentIndex() == 1 || pages->currentIndex() == 2);
            }));
    // The tab handler has not run yet at this point, so the state for the first tab is set by
    // hand.
    b_xls->setVisible(false);
    b_print->setVisible(false);
    e_vnum_from->setFocus();
}

// Defined here and not in the header, because the unique_ptr members need the complete dataset and
// source types to delete them, and the header only declares those.
Tcost_details_frm::~Tcost_details_frm() = default;

// Reads a field of the focused row. The view can show rows in another order than the dataset holds
// them, so the row index goes through RowPosition first. A closed or empty dataset, no focused row
// or an unknown field gives an empty QVariant, which reads as 0 or as an empty text; the callers
// rely on this and test ids with <= 0.
QVariant Tcost_details_frm::rowValue(TZRpcClientDBQuery *q, TZcxGridDBTableView *view, const char *field) const
{
    const int row = view->FocusedRowIndex();
    if (!q->Active() || q->IsEmpty() || row < 0 || row >= view->RowCount())
        return {};
    const TField *f = q->FindField(QLatin1String(field));
    return f ? q->ValueAt(view->RowPosition(row), f) : QVariant();
}

QVariant Tcost_details_frm::headValue(const char *field) const
{
    return rowValue(m_heads.get(), tv_heads, field);
}

// Drops everything found with the old criteria, so that no list or button refers to a head outside
// the new filter. m_all is closed as well because its server call takes the period dates.
void Tcost_details_frm::filterChanged()
{
    if (m_loading)
        return;
    m_heads->Close();
    m_sums->Close();
    m_items->Close();
    b_details->setEnabled(false);
    b_send->setEnabled(false);
    b_all->setEnabled(false);
    m_all->Close();
    // Reverses the end of b_searchClick, which switches the search off once its result matches the
    // filter.
    b_search->setEnabled(true);
    b_search->setDefault(true);
}

void Tcost_details_frm::b_searchClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString prefixFrom, prefixTo;
    int yearFrom = 0, yearTo = 0, serialFrom = 0, serialTo = 0;
    // Both numbers are split before any dataset is touched. If one fails, the search ends here
    // with b_search still enabled, so the number can be corrected and tried again. An empty field
    // is not split and leaves its prefix empty and its year and serial 0.
    if (dm && !e_vnum_from->text().trimmed().isEmpty() &&
        !dm->SplitVoucherNumber(e_vnum_from->text().trimmed(), prefixFrom, yearFrom, serialFrom, true))
        return;
    if (dm && !e_vnum_to->text().trimmed().isEmpty() &&
        !dm->SplitVoucherNumber(e_vnum_to->text().trimmed(), prefixTo, yearTo, serialTo, true))
        return;
    // A number without serial with a period searches by prefix and period alone.
    const bool periodSet = de_period_from->Date() != NoDate || de_period_to->Date() != NoDate;
    // Each bound is judged by itself, and one period date is enough. With a period, serialFrom 0
    // and serialTo 15, yearFrom becomes 0 while yearTo keeps its value.
    if (periodSet && serialFrom == 0)
        yearFrom = 0;
    if (periodSet && serialTo == 0)
        yearTo = 0;
    // This first condition is always there, so the text is never empty and each later term can
    // simply start with " and ".
    QString where = QStringLiteral("h.cre_date is not null");
    Tdata_mod::BuildRangeConditions(where, QStringLiteral(" and "), QStringLiteral("h.booking_prefix"),
                                    QStringLiteral("h.booking_year"), QStringLiteral("h.booking_serial"), prefixFrom,
                                    prefixTo, yearFrom, yearTo, serialFrom, serialTo);
    QList<std::pair<QString, QVariant>> params;
    // Adds a term and its parameter together, so the SQL never names a parameter without a value.
    // With only the lower period date filled, one term and the one parameter pfrom are added; an
    // empty date adds nothing.
    const auto dateTerm = [&](TZDateEdit *edit, const char *term, const char *name) {
        const TDateTime value = edit->Date();
        if (value == NoDate)
            return;
        where += QStringLiteral(" and ") + QLatin1String(term);
        params.append({QLatin1String(name), QVariant(qiro::ToQDateTime(value).date())});
    };
    // trunc drops the time of day, so both end days count in full: a booking of 31 March 15:20
    // becomes 31 March and still meets an upper bound of 31 March.
    dateTerm(de_period_from, "trunc(h.booking_date) >= :pfrom", "pfrom");
    dateTerm(de_period_to, "trunc(h.booking_date) <= :pto", "pto");
    dateTerm(de_cre_from, "trunc(h.cre_date) >= :cfrom", "cfrom");
    dateTerm(de_cre_to, "trunc(h.cre_date) <= :cto", "cto");
    // From here until the first row has focus, the focus handlers must stay quiet, as they would
    // react to rows that are only being loaded.
    m_loading = true;
    m_heads->Close();
    m_sums->Close();
    m_items->Close();
    // The set of date parameters differs from search to search, so those of the previous one are
    // removed before the new SQL is set.
    m_heads->Params().clear();
    m_heads->SetSql({QStringLiteral("select h.booking_id, h.cre_date, prefix_str(h.booking_prefix, h.booking_year, "
                                    "h.booking_serial) azonosito, h.booking_date, h.value from booking_head h where ") +
                     where + QStringLiteral(" order by h.cre_date desc")});
    for (const auto &[name, value] : params)
        md::SetRegisterParam(*m_heads, name, value);
    // Without this reset a failed query would leave m_loading true, and the filter, focus and tab
    // handlers would ignore everything from then on.
    try {
        m_heads->Open();
    } catch (...) {
        m_loading = false;
        throw;
    }
    // The arrangement comes before the focus, so that index 0 is meant in the order the user sees.
    tv_heads->ApplyArrangement();
    if (tv_heads->RowCount() > 0)
        tv_heads->SetFocusedRowIndex(0);
    m_loading = false;
    const bool any = m_heads->RecordCount() > 0;
    b_details->setEnabled(any);
    b_send->setEnabled(any);
    b_all->setEnabled(any);
    // Searching again with the same filter is blocked; filterChanged switches the button on again.
    b_search->setEnabled(false);
    b_search->setDefault(false);
    tv_heads->setFocus();
}

// Loads the lines of the focused head. Does nothing while the sums are still open, which makes
// going back and forth between the tabs free of queries, or when no head has focus.
void Tcost_details_frm::openSums()
{
    if (m_sums->Active() || headValue("BOOKING_ID").toInt() <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    e_head_id->setText(headValue("AZONOSITO").toString());
    e_head_value->setText(qiro::AmountText(headValue("VALUE").toDouble(), 2));
    e_head_period->setText(StDateText(headValue("BOOKING_DATE").toDateTime()));
    e_head_created->setText(StDateText(headValue("CRE_DATE").toDateTime()));
    m_loading = true;
    m_sums->Params().clear();
    m_sums->SetSql({QString::fromLatin1(cdSumsSql)});
    // The language index counts from 0 and the language ids in the SQL from 1: index 0 gives 1,
    // index 2 gives 3. Without the data module it is 1, the language the dealer type falls back to
    // as well.
    md::SetRegisterParam(*m_sums, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    md::SetRegisterParam(*m_sums, QStringLiteral("headid"), headValue("BOOKING_ID").toInt());
    try {
        m_sums->Open();
    } catch (...) {
        m_loading = false;
        throw;
    }
    tv_sums->ApplyArrangement();
    if (tv_sums->RowCount() > 0)
        tv_sums->SetFocusedRowIndex(0);
    m_loading = false;
}

void Tcost_details_frm::openItems()
{
    // A line of no items (ELOJEL 0 or less) has nothing to show; from 7 on its items are
    // subcontractor work, with the supplier invoice in place of the part number.
    const int kind = rowValue(m_sums.get(), tv_sums, "ELOJEL").toInt();
    // With the sums closed, rowValue is empty and kind is 0, so the tab stays empty. Kind 0 stops
    // here, 1 to 6 read the stock moves, and 7 or more read the subcontractor work.
    if (m_items->Active() || !m_sums->Active() || kind < 1)
        return;
    const bool subcontractors = kind >= 7;
    m_items->Params().clear();
    m_items->SetSql({QString::fromLatin1(subcontractors ? cdSubcontractorSql : cdMovesSql)});
    // The SQL multiplies each item value by EJ of the line: with EJ -1 an item of 250 is listed as
    // -250. CERTIFIED_PURCHPRICE is not multiplied.
    md::SetRegisterParam(*m_items, QStringLiteral("ej"), rowValue(m_sums.get(), tv_sums, "EJ").toInt());
    md::SetRegisterParam(*m_items, QStringLiteral("itemno"), rowValue(m_sums.get(), tv_sums, "ITEM_NO").toInt());
    md::SetRegisterParam(*m_items, QStringLiteral("headid"), headValue("BOOKING_ID").toInt());
    // Kept for openDocument. Both queries return VOUCHER_ID, but one takes it from voucher and the
    // other from internal_voucher_head, so the number alone does not tell which document it means.
    m_itemsOfSubcontractors = subcontractors;
    tv_items->ColumnByFieldName(QStringLiteral("SUPINVNO"))->SetVisible(subcontractors);
    tv_items->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->SetVisible(!subcontractors);
    // m_loading is not needed around this, because no handler is connected to the focus of
    // tv_items.
    m_items->Open();
    tv_items->ApplyArrangement();
    if (tv_items->RowCount() > 0)
        tv_items->SetFocusedRowIndex(0);
}

// Asks the server for the period only; voucher numbers, creation dates and the focused head do not
// narrow this list. A loaded list is kept until filterChanged or b_allClick closes it.
void Tcost_details_frm::openAllItems()
{
    if (m_all->Active())
        return;
    const QVariant reply = Tdata_mod::Instance()->GetAppSession()->Call(
        QStringLiteral("stock.get_subcontractors_item"), {de_period_from->text(), de_period_to->text()});
    m_all->LoadJsonResult(reply);
    tv_all->ApplyArrangement();
    if (tv_all->RowCount() > 0)
        tv_all->SetFocusedRowIndex(0);
}

void Tcost_details_frm::b_allClick()
{
    // Closing first forces a fresh call, where a click on the tab would reuse the loaded list.
    m_all->Close();
    openAllItems();
    // The list is already loaded, so the tab handler is muted for the switch. It then does not
    // hide the export buttons either, which is why that follows by hand.
    m_loading = true;
    pages->setCurrentIndex(3);
    m_loading = false;
    b_xls->setVisible(false);
    b_print->setVisible(false);
}

// On the first two tabs this only moves one tab on, and the tab handler loads the data. The
// enabled test is needed for the double click, which gets here even while the button is off. On
// the all-items tab nothing happens.
void Tcost_details_frm::b_detailsClick()
{
    const int page = pages->currentIndex();
    if (page == 0 && b_details->isEnabled())
        pages->setCurrentIndex(1);
    else if (page == 1)
        pages->setCurrentIndex(2);
    else if (page == 2)
        openDocument();
}

void Tcost_details_frm::b_closeClick()
{
    // Steps back one tab at a time, 2 to 1 to 0. The datasets stay open, so stepping forward again
    // on the same row shows them without a query.
    const int page = pages->currentIndex();
    if (page == 2 || page == 1)
        pages->setCurrentIndex(page - 1);
    // From the heads or the all-items list the window closes.
    else
        reject();
}

// The document behind a stock move: an internal voucher of the same number for the
// internal movement types, else the stock voucher itself.
void Tcost_details_frm::openDocument()
{
    // The item queries fill at most one of the two ids: stock moves and internal vouchers carry
    // VOUCHER_ID with INV_ID 0, work billed on a sales invoice carries INV_ID with VOUCHER_ID 0.
    // If both are 0, as with no focused row, nothing opens.
    const int voucher = rowValue(m_items.get(), tv_items, "VOUCHER_ID").toInt();
    int invoice = rowValue(m_items.get(), tv_items, "INV_ID").toInt();
    if (voucher <= 0 && invoice > 0) {
        ShowSellInvoice(this, 0, invoice, QString(), false, true, false, false, false, false, 0, false, false,
                        QString());
        return;
    }
    if (voucher <= 0)
        return;
    // Has to come before the movement type test. These rows carry a constant MOVETYPE_ID of 16 and
    // an id that is already that of the internal voucher; the lookup below would take it for an id
    // in voucher and could find another document.
    if (m_itemsOfSubcontractors) {
        int shown = voucher;
        ShowInternalVoucher(this, 0, shown, QString(), false, true, QString());
        return;
    }
    const int moveType = rowValue(m_items.get(), tv_items, "MOVETYPE_ID").toInt();
    if (moveType == 7 || moveType == 8 || moveType == 16) {
        // The two tables share no id here, so the internal voucher is found by prefix, year and
        // serial, all three of which must agree. No match gives 0, and the stock voucher is shown
        // instead.
        int internal = md::RegisterQueryRow(
                           QStringLiteral("select i.voucher_id from internal_voucher_head i, voucher v where "
                                          "v.voucher_id = :v and i.voucher_prefix = v.voucher_prefix and "
                                          "i.voucher_year = v.voucher_year and i.voucher_serial = v.voucher_serial"),
                           {{QStringLiteral("v"), voucher}})
                           .value(QStringLiteral("VOUCHER_ID"))
                           .toInt();
        if (internal > 0) {
            ShowInternalVoucher(this, 0, internal, QString(), false, true, QString());
            return;
        }
    }
    TPartsServices::ViewMoveVoucher(this, voucher);
}

void Tcost_details_frm::b_sendClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || headValue("BOOKING_ID").toInt() <= 0)
        return;
    // Only the booking id is handed over, as text in pDATASTR, and none of the lines. pIDENT puts
    // the code of the own site before the booking number, so site AB and number X-1 give AB-X-1.
    // The message below is reached only if this call does not throw.
    md::RunRegisterProc(QStringLiteral("ADDCHANGESSEND"),
                        {{QStringLiteral("pOVERWRITE"), 1},
                         {QStringLiteral("pDATATYPE"), QStringLiteral("STOCKCHANGE")},
                         {QStringLiteral("pIDENT"), dm->OwnSiteData().code + u'-' + headValue("AZONOSITO").toString()},
                         {QStringLiteral("pDATASTR"), QString::number(headValue("BOOKING_ID").toInt())},
                         {QStringLiteral("pCUSTOMID"), QString()},
                         {QStringLiteral("pUSERNAME"), dm->LoggedUserData().displayname},
                         {QStringLiteral("pcommit"), QStringLiteral("y")}});
    AppMessageDlg(StText(0, "A készletváltozás könyvelésre feladva."), mtInformation, mbOK);
}

void Tcost_details_frm::gridOutput(bool print)
{
    const QString id = headValue("AZONOSITO").toString();
    if (pages->currentIndex() == 1)
        ShowGridExportPrint(this, m_sumGrid, windowTitle(), id, print, !print);
    else if (pages->currentIndex() == 2)
        ShowGridExportPrint(this, m_itemGrid, windowTitle(),
                            id + QStringLiteral(" - ") + rowValue(m_sums.get(), tv_sums, "ITEM_NO").toString(), print,
                            !print);
}
