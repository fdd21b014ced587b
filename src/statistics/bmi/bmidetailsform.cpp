/*
 * Runs the detail windows: each sheet is a TList with its own query, data source and grid, and its
 * place in m_lists is the list number that the methods pass around. The derived constructors call
 * addList for their sheets in a fixed order and then addButtons, since the view and print buttons
 * are shared and act on ActiveList(). A list with check boxes is loaded by SearchClick and closed
 * again by itemsChanged; a margin list is loaded by listShown when its tab comes to the front.
 * Both ways build their arguments in params, which reads the report's interval, brand and site at
 * the moment of the call.
 */
#include "statistics/bmi/bmidetailsform.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "exchange/jobs/jobshelpers.h"
#include "finance/common/financeservices.h"
#include "framework/appevents.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/sell/sellform.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/neighbourservices.h"
#include "statistics/bmi/bmireportfilter.h"
#include "statistics/core/bmidetailslists.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::statistics;
using qiro::exchange::MainSession;

namespace {

const QString kDetailsAmountFormat = QStringLiteral(",0.00;-,0.00");

// In these strings ";" parts the columns and "|" the parts of a column, so a caption can hold
// neither. The first three parts are required; the fourth may be left out.
const char kPartsRevenueColumns[] =
    "FILING_PREFIX|1003764|Számla/Bizonylat szám;PERFORM_DATE|1003129|Telj.dátum;NETTO|1003735|Netto|s;"
    "ELABE|1003736|Elábé|s;MARGIN|1003737|Bruttó nyereség|s";
const char kPartsCostColumns[] =
    "FILING_PREFIX|1003764|Számla/Bizonylat szám;PERFORM_DATE|1003129|Telj.dátum;NETTO|1003735|Netto|s";
const char kPartsMarginColumns[] = "FILING_PREFIX|1003764|Számla/Bizonylat szám;PERFORM_DATE|1003129|Telj.dátum;"
                              "MARGIN|1011265|Megosztott árrés|s;MARGIN_1|1011264|Megosztás %";
const char kServiceCostColumns[] =
    "FILING_PREFIX|1003764|Számla/Bizonylat szám;PERFORM_DATE|1003129|Telj.dátum;NETTO|1003735|Netto|n";
const char kServiceMarginColumns[] = "FILING_PREFIX|1003764|Számla/Bizonylat szám;PERFORM_DATE|1003129|Telj.dátum;"
                                     "MARGIN|1011265|Megosztott árrés|n;MARGIN_1|1011264|Megosztás %";
const char kMechanicRevenueColumns[] =
    "FILING_PREFIX|1003764|Számla/Bizonylat szám;PERFORM_DATE|1003129|Telj.dátum;WKFNUMBER|1004282|Munkalap szám;"
    "NETTO|1003735|Netto|s;ELABE|1003736|Elábé|s;MARGIN|1003737|Br. nyereség|s;NETTO1|1003756|Munkaóradíj|s;"
    "PRODTIME|1003758|Produktív óraszám|s;INVTIME|1003759|Értékesített óraszám|s";
const char kBodyRevenueColumns[] =
    "FILING_PREFIX|1003764|Számla/Bizonylat szám;PERFORM_DATE|1003129|Telj.dátum;WKFNUMBER|1004282|Munkalap szám;"
    "NETTO|1003735|Netto|s;ELABE|1003736|Elábé|s;MARGIN|1003737|Bruttó nyereség|s;NETTO1|1003756|Munkaóradíj|s;"
    "INVTIME|1003759|Értékesített óraszám|s;PRODTIME|1003758|Produktív óraszám|s";

// A column the result lacks gives an invalid QVariant, which reads as 0 or as empty text. The row
// openers rely on this: without VOUCHER_ID, for example, the test "> 0" fails and nothing opens.
QVariant DetailsValue(const TDataSet &data, const char *field)
{
    TField *f = data.FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

// Falls back to 2 decimals while there is no data module.
int HomeDecimals()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_decimal : 2;
}

// Keeps the long argument list in one place, so revenue rows and margin rows open an invoice
// alike.
void OpenSellInvoice(QWidget *owner, int invoice)
{
    ShowSellInvoice(owner, 0, invoice, QString(), false, true, false, false, false, false, 0, false, false,
                    QString());
}

// partsFilter is the row's ONLY_PARTS for a voucher of the parts revenue list and empty for a
// margin row.
void OpenVoucher(QWidget *owner, int voucher, const QString &partsFilter)
{
    ShowInternalVoucher(owner, 0, voucher, QString(), false, true, partsFilter);
}

// An incoming invoice by its id, any other cost row as its bank statement item.
void OpenCostRow(QWidget *owner, const TDataSet &row)
{
    if (DetailsValue(row, "INVTYPE").toString() == QLatin1String("I")) {
        TPartsServices::ShowSupplierInvoice(owner, 0, DetailsValue(row, "INV_ID").toInt());
        return;
    }
    TBankItemRequest request;
    request.owner = owner;
    request.itemGuid = DetailsValue(row, "GUID").toString();
    request.readOnly = true;
    TFinanceServices::ShowBankItemEditor(request);
}

// INV_ID holds the id for both kinds of document, and TYPE tells which it is: "I" is a sales
// invoice, any other value an internal voucher.
void OpenMarginRow(QWidget *owner, const TDataSet &row, const QString &partsFilter)
{
    const int id = DetailsValue(row, "INV_ID").toInt();
    if (DetailsValue(row, "TYPE").toString() == QLatin1String("I"))
        OpenSellInvoice(owner, id);
    else
        OpenVoucher(owner, id, partsFilter);
}

} // namespace

// One sheet's list. The widgets belong to their Qt parents, the query and the data source to this
// struct; ds is declared after q, so it is destroyed first, while the query it points to still
// exists.
struct TBmiDetailsForm::TList
{
    TBmiDetailsList def;
    // Stays null on a margin list, as does btn_search; Subtitle, params and SearchClick test it
    // before use.
    QListWidget *checks = nullptr;
    TZButton *btn_search = nullptr;
    TZcxGridDBTableView *grid = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q;
    std::unique_ptr<TDataSource> ds;
    bool home = false;
    // Filled by the first successful lookup in SearchClick; 0 means not found so far.
    int costCentre = 0;
};

// The report is kept as a plain pointer and read again at each fetch and print, so it has to
// outlive this window.
TBmiDetailsForm::TBmiDetailsForm(TBmiReportFilterForm *report, int titleId, const char *title)
    : TZForm(report), m_report(report)
{
    setWindowTitle(GetLangText(titleId, QString::fromUtf8(title)));
}

// Closes the queries while the grids still exist: the child widgets go later, in the base class
// destructor.
TBmiDetailsForm::~TBmiDetailsForm()
{
    for (auto &l : m_lists)
        l->q->Close();
}

// Returns the list's number, taken before the list is appended. The signal handlers capture this
// number, which stays right because lists are only added at the end of m_lists and never removed
// or reordered.
int TBmiDetailsForm::addList(QWidget *sheet, const TBmiDetailsList &def, const char *columns, bool home,
                             bool tickCloses)
{
    const int at = int(m_lists.size());
    auto l = std::make_unique<TList>();
    l->def = def;
    l->home = home;
    l->grid = new TZcxGridDBTableView(sheet);
    l->grid->setObjectName(QStringLiteral("tv_list%1").arg(at));
    l->grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->grid->OptionsView.Footer = true;
    // Example: "ELABE|1003736|Elábé|s" gives field ELABE with text 1003736, the amount format and
    // a footer sum. "MARGIN_1|1011264|Megosztás %" has three parts, so value(3) is empty and the
    // percentage gets no sum.
    for (const QString &column : QString::fromUtf8(columns).split(u';')) {
        const QStringList parts = column.split(u'|');
        TZcxGridDBColumn *c = l->grid->CreateColumn();
        c->SetFieldName(parts.at(0));
        c->SetCaption(GetLangText(parts.at(1).toInt(), parts.at(2)));
        c->Editing = false;
        // Document and repair-order numbers read whole; amounts fit their footer sums.
        const bool number = parts.at(0) == QLatin1String("FILING_PREFIX") || parts.at(0) == QLatin1String("WKFNUMBER");
        c->SetWidth(number ? 140 : parts.at(0) == QLatin1String("PERFORM_DATE") ? 90 : 105);
        if (parts.value(3) == QLatin1String("s")) {
            c->DisplayFormat = kDetailsAmountFormat;
            c->FooterFormat = kDetailsAmountFormat;
        }
        if (!parts.value(3).isEmpty())
            c->FooterKind = qiro::grid::skSum;
    }
    l->q = std::make_unique<TZRpcClientDBQuery>();
    l->q->SetOwner(this);
    l->q->SetSession(MainSession());
    l->ds = std::make_unique<TDataSource>();
    l->ds->SetDataSet(l->q.get());
    l->grid->SetDataSource(l->ds.get());
    auto *row = new QHBoxLayout(sheet);
    if (def.kind != EBmiDetailsKind::Margin) {
        // The captions of the report's rows at this moment; later renames do not reach them.
        l->checks = new QListWidget(sheet);
        l->checks->setObjectName(QStringLiteral("clb_list%1").arg(at));
        for (const QString &code : def.rowCodes) {
            auto *item = new QListWidgetItem(m_report->RowCaption(code), l->checks);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            // Qt draws a check box only for an item whose check state has been set. This happens
            // before itemChanged is connected below, so filling the list does not call
            // itemsChanged.
            item->setCheckState(Qt::Unchecked);
        }
        l->checks->setMinimumWidth(260);
        l->btn_search = new TZButton(GetLangText(1000038, QStringLiteral("Keres")), sheet);
        l->btn_search->setObjectName(QStringLiteral("btn_search%1").arg(at));
        l->btn_search->setDefault(true);
        auto *left = new QVBoxLayout;
        left->addWidget(l->checks, 1);
        left->addWidget(l->btn_search);
        row->addLayout(left);
        // itemClicked also comes for a click on the caption that leaves the tick as it was, while
        // itemChanged reports ticks changed from the keyboard or by code. With both connected, a
        // click on the box may run itemsChanged twice, to the same end state.
        connect(l->checks, &QListWidget::itemClicked, this, [this, at] { itemsChanged(at); });
        if (tickCloses)
            connect(l->checks, &QListWidget::itemChanged, this, [this, at] { itemsChanged(at); });
        connect(l->btn_search, &QPushButton::clicked, this, [this, at] { SearchClick(at); });
    }
    row->addWidget(l->grid, 1);
    // A double click goes through the button's enabled state, so it opens nothing while viewing is
    // off. btn_view is null until addButtons has run, which is why a derived constructor must call
    // it.
    connect(l->grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (btn_view->isEnabled())
            btn_viewClick();
    });
    m_lists.push_back(std::move(l));
    return at;
}

// The form's own layout must already be a QVBoxLayout, as the static_cast below does not check it;
// both constructors create it first.
void TBmiDetailsForm::addButtons(bool viewFirst)
{
    btn_view = new TZButton(GetLangText(1003057, QStringLiteral("Megtekint")), this);
    btn_view->setObjectName(QStringLiteral("btn_view"));
    btn_print = new TZButton(GetLangText(1000070, QStringLiteral("Listáz")), this);
    btn_print->setObjectName(QStringLiteral("btn_print"));
    btn_close = new TZButton(GetLangText(1005009, QStringLiteral("Kilép")), this);
    btn_close->setObjectName(QStringLiteral("btn_close"));
    for (TZButton *b : {btn_view, btn_print, btn_close}) {
        // Without this, a focused button of a dialog would take Enter away from the search button.
        // View and print start disabled, as no list is loaded yet.
        b->setAutoDefault(false);
        b->setEnabled(b == btn_close);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(viewFirst ? btn_view : btn_print);
    buttons->addWidget(viewFirst ? btn_print : btn_view);
    buttons->addStretch();
    buttons->addWidget(btn_close);
    static_cast<QVBoxLayout *>(layout())->addLayout(buttons);
    connect(btn_view, &QPushButton::clicked, this, [this] { btn_viewClick(); });
    connect(btn_print, &QPushButton::clicked, this, [this] { btn_printClick(); });
    connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
}

// This and the next four accessors index with at(), so a wrong number throws std::out_of_range; -1
// does too, since it becomes a huge size_t.
QListWidget *TBmiDetailsForm::CheckList(int list) const
{
    return m_lists.at(size_t(list))->checks;
}
TZButton *TBmiDetailsForm::SearchButton(int list) const
{
    return m_lists.at(size_t(list))->btn_search;
}
TZcxGridDBTableView *TBmiDetailsForm::Grid(int list) const
{
    return m_lists.at(size_t(list))->grid;
}
TZRpcClientDBQuery *TBmiDetailsForm::Query(int list) const
{
    return m_lists.at(size_t(list))->q.get();
}
int TBmiDetailsForm::CostCentre(int list) const
{
    return m_lists.at(size_t(list))->costCentre;
}

// Takes the captions ticked at the time of the call, in list order, and the report's period line.
QString TBmiDetailsForm::Subtitle(int list) const
{
    const TList &l = *m_lists.at(size_t(list));
    if (!l.checks)
        return QString();
    QStringList ticked;
    for (int i = 0; i < l.checks->count(); ++i)
        if (l.checks->item(i)->checkState() == Qt::Checked)
            ticked << l.checks->item(i)->text();
    return BmiDetailsSubtitle(ticked, m_report->PeriodLine());
}

// The counterpart of SearchClick's ending: the shown rows may no longer match the ticks, so the
// list is closed, searching is possible again and Enter goes back to the search button. It uses
// btn_search unchecked and is therefore connected only for lists that have check boxes.
void TBmiDetailsForm::itemsChanged(int list)
{
    TList &l = *m_lists.at(size_t(list));
    l.q->Close();
    l.btn_search->setEnabled(true);
    l.btn_search->setDefault(true);
    btn_view->setDefault(false);
    btn_view->setEnabled(false);
    btn_print->setEnabled(false);
}

// A ticked row is sent as its position counted from 1: ticks on the first and third rows give
// blocks 1 and 3. The check boxes follow def.rowCodes, so reordering those codes changes the
// numbers sent. A null brand or site key becomes 0.
QVariantList TBmiDetailsForm::params(int list) const
{
    const TList &l = *m_lists.at(size_t(list));
    QList<int> blocks;
    if (l.checks)
        for (int i = 0; i < l.checks->count(); ++i)
            if (l.checks->item(i)->checkState() == Qt::Checked)
                blocks << i + 1;
    QVariantList p = BmiDetailsParams(l.def, blocks, m_report->FromDate().toString(Qt::ISODate),
                                      m_report->ToDate().toString(Qt::ISODate),
                                      TBmiReportFilterForm::KeyOrNull(m_report->dbc_brand).toInt(),
                                      TBmiReportFilterForm::KeyOrNull(m_report->dbc_site).toInt(), l.costCentre);
    // Relies on BmiDetailsParams putting the blocks at index 1 and the cost centre last; a change
    // of that order has to be followed here.
    if (l.def.kind == EBmiDetailsKind::Margin) {
        // A margin list has neither blocks nor a cost centre.
        p.removeAt(1);
        p.removeLast();
    }
    return p;
}

// Runs after the load and, for a "home" list, sets the columns to the home currency's decimals in
// place of the two that addList gave.
void TBmiDetailsForm::afterFetch(int list)
{
    TList &l = *m_lists.at(size_t(list));
    if (l.home && l.q->Active())
        FormatGridColumns(l.grid, HomeDecimals());
}

// Loads a list for its ticked rows. A missing tick or an error after the close leaves the list
// closed, view and print off and the search button untouched, so the user can try again.
void TBmiDetailsForm::SearchClick(int list)
{
    TList &l = *m_lists.at(size_t(list));
    if (!l.checks)
        return;
    try {
        // Has to come before params, which sends l.costCentre. When the query finds no row the
        // value stays 0 and is sent as 0. An error in this lookup leaves the list as it was, since
        // the close comes later.
        if (l.def.kind == EBmiDetailsKind::Cost && l.costCentre == 0) {
            // Fetched once per window; without the cost centre the lookup comes again.
            TZRpcClientDBQuery q;
            q.SetSession(MainSession());
            q.SetSql({QStringLiteral("select costcover_id from costcover where zentho_code = :code")});
            qiro::exchange::BindQueryParam(q, QStringLiteral("code"), l.def.costCentreCode);
            q.Open();
            if (!q.Eof())
                l.costCentre = q.FieldByName(QStringLiteral("costcover_id"))->AsInteger();
        }
        l.q->Close();
        btn_view->setEnabled(false);
        btn_print->setEnabled(false);
        bool ticked = false;
        for (int i = 0; i < l.checks->count(); ++i)
            ticked = ticked || l.checks->item(i)->checkState() == Qt::Checked;
        if (!ticked) {
            qiro::exchange::ExchangeMessage(BmiRequiredText(1003765));
            l.checks->setFocus();
            return;
        }
        l.q->LoadJsonResult(MainSession()->Call(QStringLiteral("BmiDetails.list"), params(list)));
        afterFetch(list);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // Rows found: both buttons go on, Enter means view and the grid gets the focus. No rows: both
    // stay off and the focus returns to the check boxes. Either way the search button is off until
    // itemsChanged turns it on.
    btn_print->setEnabled(l.q->Active() && !l.q->IsEmpty());
    btn_view->setEnabled(btn_print->isEnabled());
    l.btn_search->setEnabled(false);
    l.btn_search->setDefault(false);
    btn_view->setDefault(btn_view->isEnabled());
    if (btn_view->isEnabled())
        l.grid->setFocus();
    else
        l.checks->setFocus();
}

// Takes a tab or list number, which can be -1 when no tab is current. A margin list that is
// already open is kept, so coming back to it makes no server call; after a failed load the next
// visit tries again.
void TBmiDetailsForm::listShown(int list)
{
    if (list < 0 || size_t(list) >= m_lists.size())
        return;
    TList &l = *m_lists.at(size_t(list));
    if (l.def.kind != EBmiDetailsKind::Margin || l.q->Active())
        return;
    try {
        l.q->LoadJsonResult(MainSession()->Call(QStringLiteral("BmiDetails.margin"), params(list)));
        afterFetch(list);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void TBmiDetailsForm::btn_viewClick()
{
    const int list = ActiveList();
    if (list < 0 || size_t(list) >= m_lists.size())
        return;
    TList &l = *m_lists.at(size_t(list));
    // A list that is closed or empty has no row to open.
    if (!l.q->Active() || l.q->IsEmpty())
        return;
    // Remembered before the document opens and restored afterwards. The range check covers both no
    // focused row and a grid that has become shorter in the meantime.
    const int row = l.grid->FocusedRowIndex();
    openRow(list, *l.q);
    if (row >= 0 && row < l.grid->RowCount())
        l.grid->SetFocusedRowIndex(row);
}

void TBmiDetailsForm::btn_printClick()
{
    const int list = ActiveList();
    if (list < 0 || size_t(list) >= m_lists.size())
        return;
    TList &l = *m_lists.at(size_t(list));
    // Tested here as well, because the button is shared: its being enabled tells nothing certain
    // about the list now in front.
    if (!l.q->Active() || l.q->IsEmpty())
        return;
    ShowGridExportPrint(this, l.grid, printTitle(), Subtitle(list), true, true);
}

Tbmi_sales_details_frm::Tbmi_sales_details_frm(TBmiReportFilterForm *report)
    : TBmiDetailsForm(report, 1003766, "Alkatrész értékesítés - részletek")
{
    SetName(QStringLiteral("bmi_sales_details_frm"));
    auto *layout = new QVBoxLayout(this);
    pgc = new QTabWidget(this);
    pgc->setObjectName(QStringLiteral("pgc"));
    layout->addWidget(pgc, 1);
    const QList<TBmiDetailsList> &lists = BmiPartsDetailsLists();
    // The order of the sheets is the list number that openRow tests (1 costs, 2 margins), and it
    // must match the order of BmiPartsDetailsLists.
    const struct
    {
        int id;
        const char *text;
        const char *columns;
    } sheets[] = {{1003777, "Árbevételek", kPartsRevenueColumns},
                  {1003778, "Költségek", kPartsCostColumns},
                  {1011263, "Alkatrészek megosztott árrése", kPartsMarginColumns}};
    for (int i = 0; i < 3; ++i) {
        auto *sheet = new QWidget(pgc);
        pgc->addTab(sheet, GetLangText(sheets[i].id, QString::fromUtf8(sheets[i].text)));
        // The cost list closes on a click only.
        addList(sheet, lists.at(i), sheets[i].columns, true, i != 1);
    }
    addButtons(true);
    // Connected after the sheets are in place, so the tab change caused by adding the first one
    // does not reach listShown.
    connect(pgc, &QTabWidget::currentChanged, this, [this](int tab) { listShown(tab); });
    resize(1000, 600);
    FinishCreate();
}

int Tbmi_sales_details_frm::ActiveList() const
{
    return pgc->currentIndex();
}

QString Tbmi_sales_details_frm::printTitle() const
{
    return GetLangText(1003724, QStringLiteral("ALKATRÉSZ KERESKEDELEM"));
}

// A revenue row opens its invoice if it has one, otherwise its voucher: INV_ID 0 with VOUCHER_ID
// 57 opens voucher 57. With neither id nothing happens.
void Tbmi_sales_details_frm::openRow(int list, const TDataSet &row)
{
    if (list == 1) {
        OpenCostRow(this, row);
    } else if (list == 2) {
        OpenMarginRow(this, row, QString());
    } else if (DetailsValue(row, "INV_ID").toInt() >= 1) {
        OpenSellInvoice(this, DetailsValue(row, "INV_ID").toInt());
    } else if (DetailsValue(row, "VOUCHER_ID").toInt() > 0) {
        OpenVoucher(this, DetailsValue(row, "VOUCHER_ID").toInt(), DetailsValue(row, "ONLY_PARTS").toString());
    }
}

Tbmi_service_details_frm::Tbmi_service_details_frm(TBmiReportFilterForm *report)
    : TBmiDetailsForm(report, 1003767, "Szerviz statisztika - részletek")
{
    SetName(QStringLiteral("bmi_service_details_frm"));
    auto *layout = new QVBoxLayout(this);
    pgc_main = new QTabWidget(this);
    pgc_main->setObjectName(QStringLiteral("pgc_main"));
    layout->addWidget(pgc_main, 1);
    const struct
    {
        int id;
        const char *text;
    } sheets[] = {{1003777, "Árbevételek"}, {1003778, "Költségek"}, {1011263, "Alkatrészek megosztott árrése"}};
    // addList runs six times, workshop by workshop, which gives list number w * 3 + i; the body
    // shop's cost list is 1 * 3 + 1 = 4. ActiveList and openRow count on this order.
    for (int w = 0; w < 2; ++w) {
        const bool body = w == 1;
        pgc_workshop[w] = new QTabWidget(pgc_main);
        pgc_workshop[w]->setObjectName(body ? QStringLiteral("pgc_body") : QStringLiteral("pgc_mechanic"));
        pgc_main->addTab(pgc_workshop[w], body ? GetLangText(1003768, QStringLiteral("Karosszéria műhely"))
                                               : GetLangText(1003773, QStringLiteral("Szerelő műhely")));
        const QList<TBmiDetailsList> &lists = BmiServiceDetailsLists(body);
        const char *columns[] = {body ? kBodyRevenueColumns : kMechanicRevenueColumns, kServiceCostColumns,
                                 kServiceMarginColumns};
        for (int i = 0; i < 3; ++i) {
            auto *sheet = new QWidget(pgc_workshop[w]);
            pgc_workshop[w]->addTab(sheet, GetLangText(sheets[i].id, QString::fromUtf8(sheets[i].text)));
            // Only the body shop's revenue grid takes the home currency's decimals.
            // The body shop's cost list closes on a click only.
            addList(sheet, lists.at(i), columns[i], body && i == 0, !(body && i == 1));
        }
        connect(pgc_workshop[w], &QTabWidget::currentChanged, this, [this] { listShown(ActiveList()); });
    }
    addButtons(false);
    // Changing the workshop brings another inner tab to the front without a signal from that inner
    // control, so the margin check is needed here too.
    connect(pgc_main, &QTabWidget::currentChanged, this, [this] { listShown(ActiveList()); });
    resize(1200, 620);
    FinishCreate();
}

// Example: the body shop (1) with its third tab (2) in front gives 1 * 3 + 2 = 5. The result is -1
// without a main tab, which the callers' range checks catch.
int Tbmi_service_details_frm::ActiveList() const
{
    const int w = pgc_main->currentIndex();
    return w < 0 ? -1 : w * 3 + pgc_workshop[w]->currentIndex();
}

// The workshop's tab caption forms the second line, so a print shows which workshop it belongs to.
QString Tbmi_service_details_frm::printTitle() const
{
    return GetLangText(1003741, QStringLiteral("BMI Előzetes statisztika")) + QStringLiteral("\r\n") +
           pgc_main->tabText(pgc_main->currentIndex());
}

void Tbmi_service_details_frm::openRow(int list, const TDataSet &row)
{
    // Both workshops have the same three sheets, so the remainder names the sheet: list 4 gives 1,
    // a cost list. Negative numbers do not get here, as btn_viewClick returns on them first.
    switch (list % 3) {
    case 0: {
        // A revenue row opens its repair order, not the invoice as in the parts window; a row
        // without a WKF_ID above 0 opens nothing.
        TWorkformOpenRequest request;
        request.owner = this;
        request.workOrderId = DetailsValue(row, "WKF_ID").toInt();
        if (request.workOrderId > 0)
            TNeighbourServices::OpenWorkform(request);
        break;
    }
    case 1:
        OpenCostRow(this, row);
        break;
    default:
        OpenMarginRow(this, row, QString());
        break;
    }
}
