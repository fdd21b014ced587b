/*
 * Shows the source rows behind one statistic code in a modal window whose nested tab pages are
 * built from a static table. ShowEbmDetails fills in the filters and the code, showEvent starts
 * the search on the first show, and btn_searchClick turns the code into a page and a server
 * method, then loads the reply into q_item. The pages share that one dataset, so it holds the rows
 * of one code at a time. Changing the code, site, brand or dates runs e_funcChange, which closes
 * the dataset until the next search.
 */
#include "statistics/ebm/ebmdetails.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "exchange/jobs/jobshelpers.h"
#include "finance/common/financeservices.h"
#include "framework/appevents.h"
#include "framework/gridengine.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/sell/sellform.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "statistics/core/ebmdetails.h"
#include "statistics/core/ebmworkbook.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/usedcard/ucarform.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

using namespace qiro::statistics;
using qiro::exchange::ExchangeMessage;
using qiro::exchange::MainSession;

namespace {

// A result page: where it sits (main tab, then the inner tabs) and its columns as
// "FIELD|caption id|caption|s" items, "s" marking a footer sum.
struct TDetailsPageDef
{
    EEbmDetailsPage page;
    // One number per tab level, outermost first: "1/0/2" is the second main tab, its first inner
    // tab and the third tab inside that. A page placed directly on a main tab has a single number.
    const char *path; // main/inner/innermost tab indexes
    // Items are split at ';' and their parts at '|', so captions must not contain either. The flag
    // is optional: "s" gives the amount format and the sums, "f" the format alone, and "o" makes
    // the column the sorted one.
    const char *columns;
};

const char kRevenue[] = "FILING_PREFIX|9770101|Számla/Bizonylat szám;PERFORM_DATE|9770102|Telj.dátum;"
                        "NETTO|9770103|Netto|s;ELABE|9770104|Elábé|s;MARGIN|9770105|Bruttó nyereség|s";
const char kCosts[] = "FILING_PREFIX|9770101|Számla/Bizonylat szám;PERFORM_DATE|9770102|Telj.dátum;"
                      "CUS_NAME|9770106|Partner neve;NETTO|9770103|Netto|s";
const char kShared[] = "FILING_PREFIX|9770101|Számla/Bizonylat szám;PERFORM_DATE|9770102|Telj.dátum;"
                       "MARGIN|9770107|Megosztott árrés|s;MARGIN_1|9770108|Megosztás %";
// Has the same fields as kBody, but PRODTIME and INVTIME are in the opposite order and MARGIN has
// another caption id, so one list cannot stand in for the other.
const char kWorkshop[] = "FILING_PREFIX|9770101|Számla/Bizonylat szám;PERFORM_DATE|9770102|Telj.dátum;"
                         "WKFNUMBER|9770109|Munkalap szám;NETTO|9770103|Netto|s;ELABE|9770104|Elábé|s;"
                         "MARGIN|9770110|Br. nyereség|s;NETTO1|9770111|Munkaóradíj|s;"
                         "PRODTIME|9770112|Produktív óraszám|s;INVTIME|9770113|Értékesített óraszám|s";
const char kBody[] = "FILING_PREFIX|9770101|Számla/Bizonylat szám;PERFORM_DATE|9770102|Telj.dátum;"
                     "WKFNUMBER|9770109|Munkalap szám;NETTO|9770103|Netto|s;ELABE|9770104|Elábé|s;"
                     "MARGIN|9770105|Bruttó nyereség|s;NETTO1|9770111|Munkaóradíj|s;"
                     "INVTIME|9770113|Értékesített óraszám|s;PRODTIME|9770112|Produktív óraszám|s";
// Differs from kShared in the "f" on MARGIN_1, which formats the percentage like an amount but
// adds no footer sum.
const char kBodyShared[] = "FILING_PREFIX|9770101|Számla/Bizonylat szám;PERFORM_DATE|9770102|Telj.dátum;"
                           "MARGIN|9770107|Megosztott árrés|s;MARGIN_1|9770108|Megosztás %|f";

// The position in this table is the page number used by m_pages, PageGrid, ShownPage and the grid
// names, so inserting a row renumbers the later ones. Each page kind that EbmDetailsPage can
// return needs a row here, because the lookup in btn_searchClick runs until it finds one.
const TDetailsPageDef kPageDefs[] = {
    {EEbmDetailsPage::PartsRevenue, "0/0", kRevenue},
    {EEbmDetailsPage::PartsCosts, "0/1", kCosts},
    {EEbmDetailsPage::PartsSharedMargin, "0/2", kShared},
    {EEbmDetailsPage::WorkshopRevenue, "1/0/0", kWorkshop},
    {EEbmDetailsPage::WorkshopCosts, "1/0/1", kCosts},
    {EEbmDetailsPage::WorkshopSharedMargin, "1/0/2", kShared},
    {EEbmDetailsPage::BodyRevenue, "1/1/0", kBody},
    {EEbmDetailsPage::BodyCosts, "1/1/1", kCosts},
    {EEbmDetailsPage::BodySharedMargin, "1/1/2", kBodyShared},
    {EEbmDetailsPage::NewVehicleSales, "2",
     "OWN_ORDER_NUMBER|9770114|Saját  rend. sz.;CUS_NAME|9770115|Vevő neve;NETTO|9770116|Árbevétel|s;"
     "ELABE|9770104|Elábé|s;MARGIN|9770110|Br. nyereség|s;TAMOGATAS|9770117|Memo Támogatás|s;"
     "BMI_MODEL_CATEGORY_DESC|9770118|Modell kategória;MODEL_DESC|9770119|Modell"},
    {EEbmDetailsPage::UsedVehicleSales, "3",
     "ORDER_NO|9770114|Saját  rend. sz.;CUS_NAME|9770115|Vevő neve;NETTO|9770116|Árbevétel|s;"
     "ELABE|9770104|Elábé|s;MARGIN|9770110|Br. nyereség|s"},
    {EEbmDetailsPage::NewVehicleCosts, "4",
     "FILING_PREFIX|9770101|Számla/Bizonylat szám;PERFORM_DATE|9770102|Telj.dátum;CUS_NAME|9770106|Partner "
     "neve;"
     "NETTO|9770116|Árbevétel|s;ELABE|9770120|Költség|s"},
    {EEbmDetailsPage::UsedVehicleCosts, "5",
     "FILING_PREFIX|9770101|Számla/Bizonylat szám;PERFORM_DATE|9770102|Telj.dátum;CUS_NAME|9770106|Partner "
     "neve;"
     "NETTO|9770103|Netto|s;ELABE|9770120|Költség"},
    {EEbmDetailsPage::VehicleStock, "6", "OWN_ORDER_NUMBER|9770114|Saját  rend. sz.;ELABE|9770104|Elábé|s"},
    {EEbmDetailsPage::Repairs, "7",
     "OWN_ORDER_NUMBER|9770114|Saját  rend. sz.;WNUMBER|9770121|Bizonylatszám;NETTO|9770120|Költség|s;"
     "HOURS|9770122|Óraszám"},
    {EEbmDetailsPage::Receivables, "8",
     "WNUMBER|9770121|Bizonylatszám;CUS_NAME|9770115|Vevő neve|o;VALUE|9770123|Számla érték|s;"
     "REMAIN|9770124|Tartozás|s;CREATE_DATE|9770125|Kiállítás dátuma;DAYS|9770126|Napok száma"},
};

const QString kAmountFormat = QStringLiteral(",0.00;-,0.00");

// A value of the current row; null when the result has no such field.
QVariant RowValue(const TDataSet &data, const char *field)
{
    TField *f = data.FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

} // namespace

// Run-time side of a kPageDefs row. tabs and path have the same length and belong together by
// index: tabs[n] must stand at path[n] for the page to be in front. For "1/0/2" tabs holds the
// main, the service and the workshop control.
struct Tebm_details_frm::TResultPage
{
    const TDetailsPageDef *def = nullptr;
    QList<int> path;
    TZcxGridDBTableView *tv = nullptr;
    QList<TZPageControl *> tabs; // the page controls from the main one inwards
};

Tebm_details_frm::Tebm_details_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("ebm_details_frm"));
    setWindowTitle(GetLangText(1003766, QStringLiteral("Alkatrész értékesítés - részletek")));
    q_item = std::make_unique<TZRpcClientDBQuery>();
    q_item->SetOwner(this);
    q_item->SetSession(MainSession());
    ds_item = std::make_unique<TDataSource>();
    ds_item->SetDataSet(q_item.get());

    auto *filters = new QWidget(this);
    l_site = new QLabel(GetLangText(1003214, QStringLiteral("Telephely")), filters);
    dbc_site = new TZDBLookupComboBox(filters);
    dbc_site->SetName(QStringLiteral("dbc_site"));
    dbc_site->SetKeyField(QStringLiteral("SITE_ID"));
    dbc_site->SetListField(QStringLiteral("SITE_NAME"));
    dbc_site->SetNullValue(0);
    l_brand = new QLabel(GetLangText(2102554, QStringLiteral("Márka")), filters);
    dbc_brand = new TZDBLookupComboBox(filters);
    dbc_brand->SetName(QStringLiteral("dbc_brand"));
    dbc_brand->SetKeyField(QStringLiteral("BRAND_ID"));
    dbc_brand->SetListField(QStringLiteral("BRAND"));
    dbc_brand->SetNullValue(0);
    grpbDate = new QGroupBox(GetLangText(1004166, QStringLiteral("Időszak")), filters);
    dattol = new TZDateEdit(grpbDate);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(grpbDate);
    datig->setObjectName(QStringLiteral("datig"));
    b_period = new TZButton(QStringLiteral("&---"), grpbDate);
    b_period->setAutoDefault(false);
    auto *dates = new QHBoxLayout(grpbDate);
    dates->addWidget(new QLabel(GetLangText(1005047, QStringLiteral("Dátumtól")), grpbDate));
    dates->addWidget(dattol);
    dates->addWidget(new QLabel(GetLangText(1005048, QStringLiteral("Dátumig")), grpbDate));
    dates->addWidget(datig);
    dates->addWidget(b_period);
    e_func = new TZEdit(filters);
    e_func->setObjectName(QStringLiteral("e_func"));
    btn_search = new TZButton(GetLangText(1000038, QStringLiteral("Keres")), filters);
    btn_search->setObjectName(QStringLiteral("btn_search"));
    btn_search->setEnabled(false);
    chk_full_vegszla_netto = new TZCheckBox(
        GetLangText(1011971, QStringLiteral("Gépkocsi végszámla teljes nettó összegel")), filters);
    chk_full_vegszla_netto->setChecked(true);
    auto *filterLayout = new QGridLayout(filters);
    filterLayout->addWidget(l_site, 0, 0);
    filterLayout->addWidget(dbc_site, 0, 1);
    filterLayout->addWidget(l_brand, 0, 2);
    filterLayout->addWidget(dbc_brand, 0, 3);
    filterLayout->addWidget(grpbDate, 1, 0, 1, 4);
    filterLayout->addWidget(new QLabel(GetLangText(9770127, QStringLiteral("Funkció kód")), filters), 2, 0);
    filterLayout->addWidget(e_func, 2, 1);
    filterLayout->addWidget(btn_search, 2, 2);
    filterLayout->addWidget(chk_full_vegszla_netto, 2, 3);

    pc_main = new TZPageControl(this);
    pc_main->setObjectName(QStringLiteral("pc_main"));
    // The order of these rows fixes the first number of the paths in kPageDefs. Sheets 0 and 1 get
    // inner tabs below, the others hold their grid directly.
    const struct
    {
        int id;
        const char *text;
        int subs;
    } mainTabs[] = {{9770128, "Alkatrész", 3},
                    {1000115, "Szerviz", 2},
                    {1008728, "Új gépkocsi értékesítés", 0},
                    {1008729, "Használtgépkocsi értékesítés", 0},
                    {1008731, "Újgépkocsi költségek", 0},
                    {1008730, "Használtgépkocsi költségek", 0},
                    {1010860, "Jármű készlet", 0},
                    {1008720, "Javítások", 0},
                    {1010406, "Követelések", 0}};
    // This order is what the last path number of the parts, workshop and body pages refers to: 0
    // revenue, 1 costs, 2 shared margin.
    const QString sub[3] = {GetLangText(1003777, QStringLiteral("Árbevételek")),
                            GetLangText(1003778, QStringLiteral("Költségek")),
                            GetLangText(1011263, QStringLiteral("Alkatrészek megosztott árrése"))};
    QList<QWidget *> mainSheets;
    for (const auto &t : mainTabs)
        mainSheets << pc_main->AddPage(GetLangText(t.id, QString::fromUtf8(t.text)));
    auto subControl = [](QWidget *sheet) {
        auto *tabs = new TZPageControl(sheet);
        auto *l = new QVBoxLayout(sheet);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(tabs);
        return tabs;
    };
    TZPageControl *partsTabs = subControl(mainSheets[0]);
    TZPageControl *serviceTabs = subControl(mainSheets[1]);
    QWidget *workshop = serviceTabs->AddPage(GetLangText(1003773, QStringLiteral("Szerelő műhely")));
    QWidget *body = serviceTabs->AddPage(GetLangText(1003768, QStringLiteral("Karosszéria műhely")));
    TZPageControl *workshopTabs = subControl(workshop);
    TZPageControl *bodyTabs = subControl(body);
    for (TZPageControl *tabs : {partsTabs, workshopTabs, bodyTabs})
        for (const QString &caption : sub)
            tabs->AddPage(caption);

    // Finds the sheet for each table row from its path and creates one grid on it. "0/2" takes the
    // third tab of partsTabs, "1/1/0" the first tab of bodyTabs, and "6" the main sheet itself.
    for (const TDetailsPageDef &def : kPageDefs) {
        auto page = std::make_unique<TResultPage>();
        page->def = &def;
        for (const QString &step : QString::fromLatin1(def.path).split(u'/'))
            page->path << step.toInt();
        QWidget *sheet = nullptr;
        page->tabs << pc_main;
        if (page->path.first() == 0) {
            page->tabs << partsTabs;
            sheet = partsTabs->widget(page->path.at(1));
        } else if (page->path.first() == 1) {
            TZPageControl *inner = page->path.at(1) == 0 ? workshopTabs : bodyTabs;
            page->tabs << serviceTabs << inner;
            sheet = inner->widget(page->path.at(2));
        } else {
            sheet = mainSheets[page->path.first()];
        }
        page->tv = new TZcxGridDBTableView(sheet);
        // The size before push_back is the index this page is about to get, so the first grid is
        // tv_page0 and matches PageGrid(0).
        page->tv->setObjectName(QStringLiteral("tv_page%1").arg(m_pages.size()));
        page->tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
        page->tv->OptionsView.Footer = true;
        bool sorted = false;
        const QStringList columns = QString::fromUtf8(def.columns).split(u';');
        for (const QString &column : columns) {
            // "NETTO|9770103|Netto|s" gives the field NETTO, the caption id 9770103 with the text
            // Netto, and the flag "s". A column without a fourth part gets an empty flag from
            // value(3).
            const QStringList parts = column.split(u'|');
            TZcxGridDBColumn *c = page->tv->CreateColumn();
            c->SetFieldName(parts.at(0));
            c->SetCaption(GetLangText(parts.at(1).toInt(), parts.at(2)));
            c->Editing = false;
            const QString flag = parts.value(3);
            if (flag == QLatin1String("s") || flag == QLatin1String("f"))
                c->DisplayFormat = kAmountFormat;
            if (flag == QLatin1String("s")) {
                c->FooterKind = qiro::grid::skSum;
                c->FooterFormat = kAmountFormat;
                c->GroupFooterKind = qiro::grid::skSum;
                c->GroupFooterFormat = kAmountFormat;
            }
            if (flag == QLatin1String("o"))
                sorted = true, c->SetSortOrder(qiro::grid::SortOrder::Ascending);
        }
        // Without an "o" column the page is sorted by its first one. Receivables has the flag on
        // CUS_NAME, so it opens sorted by customer and not by WNUMBER.
        if (!sorted && page->tv->ColumnCount() > 0)
            page->tv->VisibleColumns(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
        auto *l = new QVBoxLayout(sheet);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(page->tv);
        // On this page a double click does the same as the view button. It checks that button
        // first, so it has no effect until a search has found rows.
        if (def.page == EEbmDetailsPage::PartsRevenue)
            connect(page->tv, &QAbstractItemView::doubleClicked, this, [this] {
                if (b_view->isEnabled())
                    b_viewClick();
            });
        m_pages.push_back(std::move(page));
    }
    pc_main->setCurrentIndex(3);

    auto *buttons = new QHBoxLayout;
    b_close = new TZButton(GetLangText(1005009, QStringLiteral("Kilép")), this);
    b_close->setAutoDefault(false);
    b_view = new TZButton(GetLangText(1003057, QStringLiteral("Megtekint")), this);
    b_view->setObjectName(QStringLiteral("b_view"));
    b_view->setEnabled(false);
    b_view->setAutoDefault(false);
    b_print = new TZButton(GetLangText(1000070, QStringLiteral("Listáz")), this);
    b_print->setObjectName(QStringLiteral("b_print"));
    b_print->setEnabled(false);
    b_print->setAutoDefault(false);
    buttons->addWidget(b_view);
    buttons->addWidget(b_print);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(pc_main, 1);
    layout->addLayout(buttons);

    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        dbc_site->SetListSource(base->GetSiteDS(QString(), QString(), 0));
        dbc_brand->SetListSource(base->GetSystemBrandsDS(0));
    }
    TMainForm *mainForm = TMainForm::Instance();
    // Site and brand are offered when the main form shows its own boxes for them. isHidden()
    // reports an explicit hide and does not depend on the parent being on screen, as isVisible()
    // would. A box hidden here still holds its key, which goes into the search.
    const bool siteShown = mainForm && mainForm->e_site && !mainForm->e_site->isHidden();
    const bool brandShown = mainForm && mainForm->e_brand && !mainForm->e_brand->isHidden();
    dbc_site->setVisible(siteShown);
    l_site->setVisible(siteShown);
    dbc_brand->setVisible(brandShown);
    l_brand->setVisible(brandShown);
    dbc_brand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));

    connect(e_func, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Every letter typed is upper case.
        if (text != text.toUpper()) {
            // setText puts the cursor at the end, so its place is restored to let the user type in
            // the middle of a code. setText emits textChanged but not textEdited, so this handler
            // does not call itself.
            const int at = e_func->cursorPosition();
            e_func->setText(text.toUpper());
            e_func->setCursorPosition(at);
        }
    });
    connect(e_func, &QLineEdit::textChanged, this, [this] { e_funcChange(); });
    connect(dbc_site, &TZDBLookupControl::OnKeyValueChanged, this, [this] { e_funcChange(); });
    connect(dbc_brand, &TZDBLookupControl::OnKeyValueChanged, this, [this] { e_funcChange(); });
    connect(dattol, &TZCustomComboEdit::OnChange, this, [this] { e_funcChange(); });
    connect(datig, &TZCustomComboEdit::OnChange, this, [this] { e_funcChange(); });
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(b_period, &QPushButton::clicked, this, [this] { b_periodClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    resize(900, 600);
    FinishCreate();
}

// Defined here because TResultPage and the classes that the header merely declares must be
// complete where the unique_ptr members are destroyed.
Tebm_details_frm::~Tebm_details_frm() = default;

// at() throws std::out_of_range for a bad index. The -1 that ShownPage can return becomes a huge
// size_t and throws too.
TZcxGridDBTableView *Tebm_details_frm::PageGrid(int page) const
{
    return m_pages.at(size_t(page))->tv;
}

// A page is in front when each page control on its path stands at the index the path gives. With
// the main control at 1, the service control at 0 and the workshop control at 2, the result is 5.
// Returns -1 when no page matches.
int Tebm_details_frm::ShownPage() const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        const TResultPage &p = *m_pages[i];
        bool shown = true;
        for (int level = 0; level < p.tabs.size(); ++level)
            shown = shown && p.tabs.at(level)->currentIndex() == p.path.at(level);
        if (shown)
            return int(i);
    }
    return -1;
}

void Tebm_details_frm::BringToFront(int page)
{
    const TResultPage &p = *m_pages.at(size_t(page));
    for (int level = 0; level < p.tabs.size(); ++level)
        p.tabs.at(level)->setCurrentIndex(p.path.at(level));
}

// Closing q_item takes the old rows away, so the grid does not show rows of an earlier code or
// period, and view and print go off with them. The search button comes back if there is a code and
// becomes the default, so that Enter starts the search.
void Tebm_details_frm::e_funcChange()
{
    q_item->Close();
    btn_search->setEnabled(!e_func->text().isEmpty());
    btn_search->setDefault(btn_search->isEnabled());
    b_view->setDefault(false);
    b_view->setEnabled(false);
    b_print->setEnabled(false);
}

void Tebm_details_frm::b_periodClick()
{
    // Overwritten on each click, so the 6 left from opening is not handed to the dialog.
    m_preset = -1;
    ShowDateIntervalDialog(grpbDate->title(), dattol, datig, m_preset);
}

// Searches for the code in e_func and brings the page of its kind to the front. An unknown code
// returns before the tabs or the dataset are touched.
void Tebm_details_frm::btn_searchClick()
{
    const QString code = e_func->text();
    EEbmDetailsPage kind;
    if (!EbmDetailsPage(code, kind)) {
        ExchangeMessage(GetLangText(9770129, QStringLiteral("Nem létező kód!")));
        return;
    }
    int page = 0;
    while (m_pages[size_t(page)]->def->page != kind)
        ++page;
    BringToFront(page);
    m_pages[size_t(page)]->tv->SetDataSource(ds_item.get());
    // Switched off before the call, so that the return after an error leaves both disabled.
    b_print->setEnabled(false);
    b_view->setEnabled(false);
    try {
        // The arguments are positional: site, brand, start, end and the net amount flag, which is
        // "y" or a null string. A box without a key sends 0, because toInt() of a null QVariant is
        // 0.
        const QVariant reply = MainSession()->Call(
            EbmDetailsMethod(code), {dbc_site->KeyValue().toInt(), dbc_brand->KeyValue().toInt(),
                                     EbmPeriodFrom(qiro::ToOptionalQDate(dattol->Date())),
                                     EbmPeriodTo(qiro::ToOptionalQDate(datig->Date())),
                                     chk_full_vegszla_netto->isChecked() ? QStringLiteral("y") : QString()});
        if (!reply.isNull())
            q_item->LoadJsonResult(reply);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // Once rows are found, the search button is off until e_funcChange turns it on again. Without
    // rows it stays on, so the same search can be repeated at once.
    if (q_item->Active() && !q_item->IsEmpty()) {
        b_print->setEnabled(true);
        b_view->setEnabled(true);
        btn_search->setEnabled(false);
        btn_search->setDefault(false);
    } else {
        ExchangeMessage(GetLangText(1002276, QStringLiteral("Nem talált adatot!")));
    }
}

// The first id found decides, in a fixed order: invoice, internal voucher, bank item, shipment,
// vehicle order. Results differ in their fields; an absent one comes back from RowValue as null,
// reads as 0 or an empty string and passes on to the next test. A row without INV_ID but with
// VOUCHER_ID 57 opens voucher 57, and a row with none of them opens nothing.
void Tebm_details_frm::b_viewClick()
{
    if (!q_item->Active() || q_item->IsEmpty())
        return;
    const TDataSet &row = *q_item;
    if (RowValue(row, "INV_ID").toInt() > 0) {
        const int invoice = RowValue(row, "INV_ID").toInt();
        // A missing inv_inout reads as 0 and so leads to the sales invoice, like any value other
        // than 1.
        if (RowValue(row, "inv_inout").toInt() == 1) {
            TPartsServices::ShowSupplierInvoice(this, 0, invoice);
        } else {
            int id = invoice;
            ShowSellInvoice(this, 0, id, QString(), false, true, false, false, false, false, 0, false, false,
                            QString());
        }
        return;
    }
    if (RowValue(row, "VOUCHER_ID").toInt() > 0) {
        int id = RowValue(row, "VOUCHER_ID").toInt();
        ShowInternalVoucher(this, 0, id, QString(), false, true, RowValue(row, "ONLY_PARTS").toString());
        return;
    }
    if (!RowValue(row, "guid").toString().isEmpty()) {
        TBankItemRequest request;
        request.owner = this;
        request.itemGuid = RowValue(row, "guid").toString();
        request.readOnly = true;
        TFinanceServices::ShowBankItemEditor(request);
        return;
    }
    if (RowValue(row, "SHIPMENT_ID").toInt() > 0) {
        TShipmentVoucherRequest request;
        request.owner = this;
        request.shipmentId = RowValue(row, "SHIPMENT_ID").toInt();
        TPartsServices::OpenShipmentVoucher(request);
        return;
    }
    const QString order = RowValue(row, "own_order_number").toString();
    if (!order.isEmpty()) {
        // An empty or absent vhc_type goes to the used vehicle card, as does anything but "N".
        if (RowValue(row, "vhc_type").toString() == QLatin1String("N")) {
            TNcarDealCardRequest request;
            request.owner = this;
            request.ownOrderNumber = order;
            request.kind = QStringLiteral("new");
            request.page = 2;
            TVehicleSalesServices::ShowNcarDealCard(request);
        } else {
            OpenUsedVehicleCard(this, order);
        }
    }
}

// Takes the page in front at the time of the click. Pages outside the first main tab, and the -1
// for no match, return without output.
void Tebm_details_frm::b_printClick()
{
    const int page = ShownPage();
    if (page < 0 || m_pages[size_t(page)]->path.first() != 0)
        return;
    const QString title = GetLangText(1003724, QStringLiteral("ALKATRÉSZ KERESKEDELEM"));
    ShowGridExportPrint(this, m_pages[size_t(page)]->tv, title, e_func->text(), true, true, QString(), title);
}

void Tebm_details_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // std::exchange sets the flag and returns its old value, so the search below runs on the first
    // show; hiding and showing the window again keeps the rows without another server call.
    if (std::exchange(m_shown, true))
        return;
    if (!e_func->text().isEmpty())
        btn_searchClick();
}

// Blocks in exec() until the window is closed. The filters must be set before that, because
// showEvent searches with the values it finds.
void ShowEbmDetails(int siteId, int brandId, const QString &code, const QDate &from, const QDate &to)
{
    Tebm_details_frm form(TMainForm::Instance() ? static_cast<QWidget *>(TMainForm::Instance())
                                                : QApplication::activeWindow());
    Tdata_mod *dm = Tdata_mod::Instance();
    // With siteId 0 and a current site of 3 the box gets 3; with siteId 5 it gets 5. Without the
    // data module the 0 itself is kept.
    form.dbc_site->SetKeyValue(siteId != 0 || !dm ? siteId : dm->CurrentSiteId());
    form.dbc_brand->SetKeyValue(brandId != 0 || !dm ? brandId : dm->CurrentBrandId());
    // One valid date is enough to take both from the arguments; the preset applies when neither is
    // valid.
    if (from.isValid() || to.isValid()) {
        form.dattol->SetDate(qiro::ToDateTime(from));
        form.datig->SetDate(qiro::ToDateTime(to));
    } else {
        form.m_preset = 6;
        ApplyDateIntervalPreset(form.dattol, form.datig, form.m_preset);
    }
    // Converted here because the handler that raises typed letters is not called for setText.
    form.e_func->setText(code.toUpper());
    // Centres the window on the usable part of its screen. An area of 1920 x 1040 at the origin
    // has its centre at 959, 519 and a 900 x 600 window at 449, 299, so the window moves to 510,
    // 220.
    if (QScreen *screen = form.screen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.exec();
}

void RegisterEbmDetails()
{
    // Lets other modules open the window by name. value() gives an empty QVariant for an argument
    // the caller left out, so a short list becomes 0, an empty code and invalid dates, for which
    // ShowEbmDetails has its defaults.
    TModuleOpeners::Register(QStringLiteral("ShowEbmDetails"), [](QWidget *, const QVariantList &args) {
        ShowEbmDetails(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toString(),
                       args.value(3).toDate(), args.value(4).toDate());
        return true;
    });
}
