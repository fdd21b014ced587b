/*
 * Maintains, in a modal window, which master data items belong to which statistics category. The
 * table kPages describes pages of one layout: categories above, the items assigned to the chosen
 * category below. Outside the vehicle tab a page loads when first shown; moving in the upper grid
 * reloads the lower one. The new and delete buttons write to the database at once and reload the
 * items. While m_switching is set, signals raised by the code's own changes are ignored. Closing
 * checks for unfilled settings and may keep the window open.
 */
#include "statistics/ebm/bmiparameters.h"

#include "statistics/common/statisticslanguage.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/common/financeservices.h"
#include "framework/appevents.h"
#include "framework/gridengine.h"
#include "masterdata/registers/custype.h"
#include "masterdata/registers/invbookingcode.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "serviceadmin/registers/worktypes.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "statistics/core/ebmparameters.h"
#include "vehicles/basictypes/basictypes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

using namespace qiro::statistics;

namespace {

// Two separate rights: either one opens the window, but the new and delete buttons ask for the
// edit right.
const QString kViewRight = QStringLiteral("bmi_parmeters_view");
const QString kEditRight = QStringLiteral("bmi_parmeters");
const QString kEbmInterface = QStringLiteral("EBMInterface");

// Counts below this keep every category; 1 keeps those with nothing assigned.
constexpr int kAllCategories = 100000;

// The main window's brand text; without a main window the session's brand.
QString SessionBrandText()
{
    if (TMainForm *form = TMainForm::Instance())
        if (form->e_brand)
            return form->e_brand->text();
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->CurrentBrandName() : QString();
}

// The setting names of the server's list, whatever form the document came in.
QStringList SettingNames(const QVariant &funclist)
{
    // A Qt list converts directly; any other form is read element by element through the JSON
    // helpers.
    if (funclist.typeId() == QMetaType::QVariantList || funclist.typeId() == QMetaType::QStringList)
        return funclist.toStringList();
    QStringList names;
    for (int i = 0; i < JsonCount(funclist); ++i) {
        QVariant item;
        JsonGetItem(funclist, i, item);
        names << JsonToStrDef(item);
    }
    return names;
}

TZRpcClientDBSession *AppSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

// The fixed description of one page. letter is the key sent to the server on booking code pages
// and is empty on the others; sub is -1 where the page sits directly on its main tab.
struct TPageDef
{
    Tbmi_parameters_frm::EPageKind kind;
    EBmiMainTab main;
    int sub;
    const char *letter;
    int tabId;
    const char *tab;
    int upperId;
    const char *upper;
    int lowerId;
    const char *lower;
    // 0 none, 1 shown, 2 hidden ("Számla" always applies).
    int titleKind;
};

using K = Tbmi_parameters_frm::EPageKind;
// Within a main tab the rows must stand in the order of sub, because the constructor adds the
// sub-tabs in table order while PageOf compares sub with the tab index. A row's position is also
// the page index that the buttons and object names use.
const TPageDef kPages[] = {
    {K::Resellers, EBmiMainTab::Sales, 0, "", 1002384, "Viszonteladók", 1002386, "Viszonteladó típusa",
     1002387, "A típushoz rendelt partnercsoport", 0},
    {K::OtherSales, EBmiMainTab::Sales, 1, "", 1002385, "Egyéb értékesítés", 1002388,
     "Egyéb értékesítés típusa", 1002389, "A típushoz rendelt cikkcsoportok", 0},
    {K::BookingCodes, EBmiMainTab::Sales, 2, "D", 1013070, "Alkatrész költségek", 1002381,
     "Szolgáltatás típus", 1002382, "A típushoz rendelt jogcímek", 1},
    {K::BookingCodes, EBmiMainTab::Service, 0, "S", 1002380, "Szerviz értékesítés jogcímek", 1002381,
     "Szolgáltatás típus", 1002382, "A típushoz rendelt jogcímek", 0},
    {K::BookingCodes, EBmiMainTab::Service, 1, "F", 1003774, "Szerelő műhely költségek", 1002381,
     "Szolgáltatás típus", 1002382, "A típushoz rendelt jogcímek", 1},
    {K::BookingCodes, EBmiMainTab::Service, 2, "G", 1003775, "Karosszéria műhely költségek", 1002381,
     "Szolgáltatás típus", 1002382, "A típushoz rendelt jogcímek", 1},
    {K::WorkTypes, EBmiMainTab::Service, 3, "", 1011478, "Munka főcsoportok", 1011478, "Szerviz kategória",
     1004244, "Munka típusa", 0},
    {K::Models, EBmiMainTab::Vehicles, 0, "", 1008734, "Új gépkocsi modellek", 1008429,
     "Gépkocsi modell típus", 1008430, "Modell a kistörzsben", 0},
    {K::BookingCodes, EBmiMainTab::Vehicles, 1, "N", 1008431, "Új gépkocsi jogcímek", 1002381,
     "Szolgáltatás típus", 1002382, "A típushoz rendelt jogcímek", 1},
    {K::BookingCodes, EBmiMainTab::Vehicles, 2, "U", 1008432, "Használt gépkocsi jogcímek", 1002381,
     "Szolgáltatás típus", 1002382, "A típushoz rendelt jogcímek", 1},
    {K::BookingCodes, EBmiMainTab::Rental, -1, "H", 0, "", 1002381, "Szolgáltatás típus", 1002382,
     "A típushoz rendelt jogcímek", 2},
};

} // namespace

// The live state of one page. The data sources point at the queries beside them and a handler
// keeps the page's address, so a page is held by unique_ptr and does not move when m_pages grows.
struct Tbmi_parameters_frm::TPage
{
    const TPageDef *def = nullptr;
    TZcxGridDBTableView *tvUpper = nullptr, *tvLower = nullptr;
    TZRadioGroup *rgTitle = nullptr;
    TZButton *bNew = nullptr, *bDelete = nullptr;
    TZRpcClientDBQuery upper, lower;
    TDataSource upperSource, lowerSource;
    // True once the categories have been requested, even if the request failed; CloseCategories
    // clears it.
    bool loaded = false;
};

Tbmi_parameters_frm::Tbmi_parameters_frm(QWidget *owner, bool unfilledOnly, const QVariant &funclist)
    : TZForm(owner), m_funclist(funclist)
{
    SetName(QStringLiteral("bmi_parameters_frm"));
    setWindowTitle(GetLangText(1002378, QStringLiteral("BMI statisztika paraméterei")));
    // The booking code pages depend on a server interface that may not be installed. Without it
    // they stay empty and done() skips its check.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_ebmInstalled = dm->CheckInterface(kEbmInterface, QString(), QStringLiteral("rpc"));

    page_control_main = new TZPageControl(this);
    page_control_main->setObjectName(QStringLiteral("page_control_main"));
    // The order must match EBmiMainTab, whose values are used as tab indexes throughout. The
    // fourth sheet receives its page directly, without a sub-tab control.
    QWidget *mainSheets[4] = {
        page_control_main->AddPage(GetLangText(1002379, QStringLiteral("Alkatrész kereskedelem"))),
        page_control_main->AddPage(GetLangText(1000115, QStringLiteral("Szerviz"))),
        page_control_main->AddPage(GetLangText(1008428, QStringLiteral("Gépkocsi értékesítés"))),
        page_control_main->AddPage(GetLangText(2001001, QStringLiteral("Kölcsönzés"))),
    };
    const char *subNames[3] = {"pg_sales", "pg_service", "pgc_car"};
    TZPageControl **subs[3] = {&pg_sales, &pg_service, &pgc_car};
    for (int i = 0; i < 3; ++i) {
        *subs[i] = new TZPageControl(mainSheets[i]);
        (*subs[i])->setObjectName(QString::fromLatin1(subNames[i]));
        auto *layout = new QVBoxLayout(mainSheets[i]);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(*subs[i]);
    }

    for (const TPageDef &def : kPages) {
        auto page = std::make_unique<TPage>();
        page->def = &def;
        QWidget *sheet =
            def.main == EBmiMainTab::Rental
                ? mainSheets[3]
                : (*subs[int(def.main)])->AddPage(GetLangText(def.tabId, QString::fromUtf8(def.tab)));
        // BuildPage takes the current size of m_pages as the page's index, so it has to run before
        // the page is appended.
        BuildPage(*page, sheet);
        m_pages.push_back(std::move(page));
    }

    auto *bottom = new QWidget(this);
    b_close = new TZButton(GetLangText(1000142, QStringLiteral("Kilép")), bottom);
    b_close->setObjectName(QStringLiteral("b_close"));
    // A QDialog makes its push buttons auto-default, and Enter pressed in a grid could then close
    // the window.
    b_close->setAutoDefault(false);
    chk_empty = new TZCheckBox(GetLangText(9770001, QStringLiteral("Kitölltetlen")), bottom);
    chk_empty->setObjectName(QStringLiteral("chk_empty"));
    chk_empty->setChecked(unfilledOnly);
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(4, 4, 4, 4);
    bottomLayout->addStretch();
    bottomLayout->addWidget(b_close);
    // The switch keeps its 20 pixels to the right of the button whatever the size.
    bottomLayout->addSpacing(20);
    bottomLayout->addWidget(chk_empty);
    bottomLayout->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(page_control_main, 1);
    layout->addWidget(bottom);

    // Connected only after the tabs exist and the check box has its start value, so building the
    // window does not set off any loading; showEvent does that.
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(chk_empty, &QCheckBox::toggled, this, [this] { chk_emptyClick(); });
    connect(page_control_main, &QTabWidget::currentChanged, this, [this] { MainTabChanged(); });
    for (TZPageControl *tabs : {pg_sales, pg_service, pgc_car})
        connect(tabs, &QTabWidget::currentChanged, this, [this, tabs] { SubTabChanged(tabs); });
    resize(760, 560);
    FinishCreate();
}

// Defined here, where TPage is complete: destroying a unique_ptr needs the full type, which the
// class declaration does not have.
Tbmi_parameters_frm::~Tbmi_parameters_frm() = default;

void Tbmi_parameters_frm::BuildPage(TPage &page, QWidget *sheet)
{
    const TPageDef &def = *page.def;
    // Both grids have a single read-only DESCRIPTION column, which is why the SQL texts of all
    // page kinds deliver a column of that name.
    auto makeGrid = [&](const char *prefix, int textId, const char *caption, TDataSource &source) {
        auto *grid = new TZcxGridDBTableView(sheet);
        grid->setObjectName(QString::fromLatin1(prefix) + QString::number(m_pages.size()));
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        TZcxGridDBColumn *column = grid->CreateColumn();
        column->SetFieldName(QStringLiteral("DESCRIPTION"));
        column->SetCaption(GetLangText(textId, QString::fromUtf8(caption)));
        column->SetWidth(420);
        column->SetSortOrder(qiro::grid::SortOrder::Ascending);
        column->Editing = false;
        grid->SetDataSource(&source);
        return grid;
    };
    TZRpcClientDBSession *session = AppSession();
    for (TZRpcClientDBQuery *q : {&page.upper, &page.lower}) {
        q->SetOwner(this);
        q->SetSession(session);
    }
    page.upperSource.SetDataSet(&page.upper);
    page.lowerSource.SetDataSet(&page.lower);
    page.tvUpper = makeGrid("tv_category", def.upperId, def.upper, page.upperSource);
    page.tvLower = makeGrid("tv_item", def.lowerId, def.lower, page.lowerSource);

    auto *buttons = new QWidget(sheet);
    auto *buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    // Kind 2 creates the group but hides it, so its selection stays at index 0. Kind 0 creates
    // none, and rgTitle stays null.
    if (def.titleKind != 0) {
        page.rgTitle = new TZRadioGroup(buttons);
        page.rgTitle->setObjectName(QStringLiteral("rg_title") + QString::number(m_pages.size()));
        page.rgTitle->setTitle(GetLangText(1005527, QStringLiteral("Jogcím")));
        page.rgTitle->SetColumns(2);
        page.rgTitle->SetItems({GetLangText(1005528, QStringLiteral("Számla")), QStringLiteral("Bank")});
        page.rgTitle->SetItemIndex(0);
        page.rgTitle->setVisible(def.titleKind == 1);
        buttonLayout->addWidget(page.rgTitle);
    }
    buttonLayout->addStretch();
    page.bNew = new TZButton(GetLangText(1002383, QStringLiteral("Új tétel választás")), buttons);
    page.bNew->setObjectName(QStringLiteral("b_new") + QString::number(m_pages.size()));
    page.bNew->setAutoDefault(false);
    page.bDelete = new TZButton(GetLangText(1001027, QStringLiteral("Törlés")), buttons);
    page.bDelete->setObjectName(QStringLiteral("b_delete") + QString::number(m_pages.size()));
    page.bDelete->setAutoDefault(false);
    page.bDelete->setEnabled(def.kind == EPageKind::WorkTypes);
    buttonLayout->addWidget(page.bNew);
    buttonLayout->addWidget(page.bDelete);

    auto *splitter = new QSplitter(Qt::Vertical, sheet);
    splitter->addWidget(page.tvUpper);
    splitter->addWidget(page.tvLower);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);

    // Captured by value, since m_pages will have grown by the time a button is clicked.
    const int index = int(m_pages.size());
    connect(page.bNew, &QPushButton::clicked, this, [this, index] { b_newClick(index); });
    connect(page.bDelete, &QPushButton::clicked, this, [this, index] { b_deleteClick(index); });
    TPage *p = &page;
    // Notifications that name a single field are ignored; the others reload the items for the
    // current category. m_switching mutes them while the sets are being closed.
    page.upperSource.OnDataChange = [this, p](TDataSource *, TField *field) {
        if (!field && !m_switching)
            LoadItems(*p);
    };
}

int Tbmi_parameters_frm::PageCount() const
{
    return int(m_pages.size());
}

TZcxGridDBTableView *Tbmi_parameters_frm::CategoryGrid(int page) const
{
    return m_pages.at(page)->tvUpper;
}

TZcxGridDBTableView *Tbmi_parameters_frm::ItemGrid(int page) const
{
    return m_pages.at(page)->tvLower;
}

TZButton *Tbmi_parameters_frm::NewButton(int page) const
{
    return m_pages.at(page)->bNew;
}

TZButton *Tbmi_parameters_frm::DeleteButton(int page) const
{
    return m_pages.at(page)->bDelete;
}

// Null on pages that have no radio group, so callers must test it.
TZRadioGroup *Tbmi_parameters_frm::TitleKind(int page) const
{
    return m_pages.at(page)->rgTitle;
}

// Gives the index in m_pages, or -1 if no page matches. A null tabs stands for the rental tab,
// where sub is ignored. For pg_service and sub-tab 1 the result is 4, the fifth row of kPages.
int Tbmi_parameters_frm::PageOf(TZPageControl *tabs, int sub) const
{
    const int main = tabs == pg_sales ? 0 : tabs == pg_service ? 1 : tabs == pgc_car ? 2 : 3;
    for (int i = 0; i < PageCount(); ++i)
        if (int(m_pages[i]->def->main) == main && (main == 3 || m_pages[i]->def->sub == sub))
            return i;
    return -1;
}

int Tbmi_parameters_frm::CurrentPage() const
{
    const int main = page_control_main->currentIndex();
    TZPageControl *tabs = main == 0 ? pg_sales : main == 1 ? pg_service : main == 2 ? pgc_car : nullptr;
    return PageOf(tabs, tabs ? tabs->currentIndex() : -1);
}

// Loads on demand: a page already marked as loaded keeps its data, so returning to a tab runs no
// query. A negative index, as PageOf returns for no match, is ignored.
void Tbmi_parameters_frm::ShowPage(int page, bool focus)
{
    if (page < 0)
        return;
    TPage &p = *m_pages[page];
    if (!p.loaded)
        LoadCategories(p);
    if (focus && isVisible())
        p.tvUpper->setFocus();
}

void Tbmi_parameters_frm::MainTabChanged()
{
    // Set while the code itself moves the tabs; whoever set it loads the page afterwards.
    if (m_switching)
        return;
    if (page_control_main->currentIndex() == int(EBmiMainTab::Vehicles)) {
        // The vehicle tab reloads its three lists and starts on the models.
        for (auto &p : m_pages)
            if (p->def->main == EBmiMainTab::Vehicles)
                LoadCategories(*p);
        // The lists have just been loaded, so SubTabChanged must not react to this move; the focus
        // is set below instead.
        m_switching = true;
        pgc_car->setCurrentIndex(0);
        m_switching = false;
        if (isVisible())
            m_pages[PageOf(pgc_car, 0)]->tvUpper->setFocus();
        return;
    }
    ShowPage(CurrentPage(), true);
}

void Tbmi_parameters_frm::SubTabChanged(TZPageControl *tabs)
{
    // A sub-tab counts only while its main tab is in front. Otherwise nothing loads now, and the
    // page follows when its main tab is opened.
    if (m_switching || page_control_main->currentIndex() != (tabs == pg_sales     ? 0
                                                             : tabs == pg_service ? 1
                                                                                  : 2))
        return;
    ShowPage(PageOf(tabs, tabs->currentIndex()), true);
}

// Drops the data of all pages, so that each is queried again with the current filter when it is
// next shown. The closing runs under m_switching; without it, closing the upper set could start
// LoadItems on a page that is being emptied.
void Tbmi_parameters_frm::CloseCategories()
{
    for (auto &p : m_pages) {
        m_switching = true;
        p->lower.Close();
        p->upper.Close();
        m_switching = false;
        p->loaded = false;
        UpdateDelete(*p);
    }
}

void Tbmi_parameters_frm::chk_emptyClick()
{
    CloseCategories();
    if (page_control_main->currentIndex() == int(EBmiMainTab::Vehicles)) {
        // The switch keeps the vehicle tab's sub-tab.
        for (auto &p : m_pages)
            if (p->def->main == EBmiMainTab::Vehicles)
                LoadCategories(*p);
        return;
    }
    // Only the page in front is loaded again, the others wait until they are shown. Passing false
    // leaves the keyboard focus where it is.
    ShowPage(CurrentPage(), false);
}

// Closes both sets, loads the categories for the page's kind and ends in LoadItems, also after a
// caught error or an empty result, so that the lower grid and the delete button fit what the upper
// grid shows.
void Tbmi_parameters_frm::LoadCategories(TPage &page)
{
    const TPageDef &def = *page.def;
    const bool unfilled = chk_empty->isChecked();
    const int pcount = unfilled ? 1 : kAllCategories;
    m_switching = true;
    page.lower.Close();
    page.upper.Close();
    m_switching = false;
    // Set before the query runs: after an error the page counts as loaded, and an ordinary tab
    // change does not repeat the failing request. Toggling the filter does.
    page.loaded = true;
    try {
        switch (def.kind) {
        case EPageKind::Resellers: {
            const QStringList codes = BmiResellerCodes(SessionBrandText(), [] {
                Tdata_mod *dm = Tdata_mod::Instance();
                return dm ? dm->SystemBrandsStr() : QString();
            }());
            // The brand's codes are bound as parameters; their names are ours.
            QStringList names;
            // One placeholder per code: four codes give ":pcode0,:pcode1,:pcode2,:pcode3", and the
            // loop after SetSql binds the values under the same names.
            for (int i = 0; i < codes.size(); ++i)
                names << QStringLiteral(":pcode%1").arg(i);
            // Without codes the "in" condition is left out altogether, since an empty "in ()" is
            // not valid SQL; dealer types of every code then qualify. Sorting by 3 means by the
            // description.
            page.upper.SetSql(
                {QStringLiteral(
                     "select d.custytedealer_id cat_id, d.code cat_code, "
                     "nvl(paramsname('CUSTYPE_DEALER', null, d.custytedealer_id), d.code) description"),
                 QStringLiteral("from custype_dealer d"),
                 QStringLiteral(
                     "where (select count(*) from custype c where c.dealer_flag = d.code and c.deleted "
                     "is null) < :pcount"),
                 codes.isEmpty() ? QString() : QStringLiteral("and d.code in (%1)").arg(names.join(u',')),
                 QStringLiteral("order by 3")});
            page.upper.ParamByName(QStringLiteral("pcount"))->value = pcount;
            for (int i = 0; i < codes.size(); ++i)
                page.upper.ParamByName(QStringLiteral("pcode%1").arg(i))->value = codes[i];
            page.upper.Open();
            break;
        }
        case EPageKind::OtherSales:
            page.upper.SetSql(
                {QStringLiteral("select t.id cat_id, t.code cat_code, "
                                "nvl(paramsname('ART_BOOKING_GROUP_TYPE', null, t.id), t.code) description"),
                 QStringLiteral("from art_booking_group_type t"),
                 QStringLiteral(
                     "where (select count(*) from art_booking_group g where g.art_booking_group_type = "
                     "t.code) < :pcount"),
                 QStringLiteral("order by 3")});
            page.upper.ParamByName(QStringLiteral("pcount"))->value = pcount;
            page.upper.Open();
            break;
        case EPageKind::BookingCodes:
            // With the set left closed, CategoryId and CategoryCode find no record, so the new and
            // delete buttons do nothing on these pages.
            if (!m_ebmInstalled)
                break;
            // These rows come from a server call as a JSON result and not from SQL, so their
            // column names are the server's; CategoryId allows for that. The second argument is 1
            // for unfilled categories only and null otherwise.
            page.upper.LoadJsonResult(
                AppSession()->Call(QStringLiteral("EBMInterface.get_booking_category_type"),
                                   {QString::fromLatin1(def.letter), unfilled ? QVariant(1) : QVariant()}));
            break;
        case EPageKind::Models:
            // While the filter is on, a category with not_need_link filled is left out even if it
            // has no models; with the filter off the condition on :punfilled lets it through.
            page.upper.SetSql(
                {QStringLiteral("select m.bmi_model_category cat_id, m.code cat_code, "
                                "nvl(paramsname('NCAR_BMI_MODEL_CATEGORY', null, m.bmi_model_category), "
                                "m.description) description"),
                 QStringLiteral("from ncar_bmi_model_category m"),
                 QStringLiteral("where m.deleted is null and (select count(*) from ncar_model n where "
                                "n.bmi_model_category = m.bmi_model_category) < :pcount"),
                 QStringLiteral("and (:punfilled = 0 or m.not_need_link is null)"),
                 QStringLiteral("order by 3")});
            page.upper.ParamByName(QStringLiteral("pcount"))->value = pcount;
            page.upper.ParamByName(QStringLiteral("punfilled"))->value = unfilled ? 1 : 0;
            page.upper.Open();
            break;
        case EPageKind::WorkTypes:
            // Only the work types 1 and 2 serve as categories. With the filter on, ":punfilled =
            // 0" is false for each row, so the list is empty.
            page.upper.SetSql(
                {QStringLiteral("select w.worktype_id cat_id, to_char(w.worktype_id) cat_code, "
                                "paramsname('WORK_TYPE', null, w.worktype_id) description"),
                 QStringLiteral("from work_type w where w.worktype_id in (1, 2) and :punfilled = 0"),
                 QStringLiteral("order by w.worktype_id")});
            page.upper.ParamByName(QStringLiteral("punfilled"))->value = unfilled ? 1 : 0;
            page.upper.Open();
            break;
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    LoadItems(page);
}

// The text key of the current category, empty when no record is open or the column is absent.
// Resellers and other sales are linked by this code, the other kinds by the number from
// CategoryId.
QString Tbmi_parameters_frm::CategoryCode(const TPage &page) const
{
    if (!page.upper.Active() || page.upper.IsEmpty())
        return QString();
    TField *f = page.upper.FindField(QStringLiteral("cat_code"));
    return f ? f->AsString() : QString();
}

// Returns 0 when there is no current category. The server's result for booking codes names the id
// bmi_car_category, while the SQL of the other kinds gives it the alias cat_id.
int Tbmi_parameters_frm::CategoryId(const TPage &page) const
{
    if (!page.upper.Active() || page.upper.IsEmpty())
        return 0;
    TField *f =
        page.upper.FindField(page.def->kind == EPageKind::BookingCodes ? QStringLiteral("bmi_car_category")
                                                                       : QStringLiteral("cat_id"));
    return f ? f->AsInteger() : 0;
}

// Each item query gives its key the alias item_id, so one lookup serves all page kinds; 0 means
// that nothing is selected.
int Tbmi_parameters_frm::ItemId(const TPage &page) const
{
    if (!page.lower.Active() || page.lower.IsEmpty())
        return 0;
    TField *f = page.lower.FindField(QStringLiteral("item_id"));
    return f ? f->AsInteger() : 0;
}

void Tbmi_parameters_frm::LoadItems(TPage &page)
{
    page.lower.Close();
    const int category = CategoryId(page);
    const QString code = CategoryCode(page);
    // A positive id or a code is enough to go on. With neither, the items stay closed and only the
    // delete button is brought up to date.
    if (category <= 0 && code.isEmpty()) {
        UpdateDelete(page);
        return;
    }
    QStringList sql;
    switch (page.def->kind) {
    case EPageKind::Resellers:
        sql = {
            QStringLiteral("select c.custype_id item_id, nvl(c.code, '') || ' ' || "
                           "nvl(paramsname('CUSTYPE', :langid, c.custype_id), c.description) description"),
            QStringLiteral("from custype c where c.deleted is null and c.dealer_flag = :pcode order by 2")};
        break;
    case EPageKind::OtherSales:
        sql = {
            QStringLiteral(
                "select g.artgroup_id item_id, nvl(g.code, '') || ' ' || "
                "nvl(paramsname('ART_BOOKING_GROUP', :langid, g.artgroup_id), g.description) description"),
            QStringLiteral("from art_booking_group g where g.deleted is null and g.art_booking_group_type = "
                           ":pcode order by 2")};
        break;
    case EPageKind::BookingCodes:
        // Booking codes hang on a link table. The other kinds keep the category in a column of the
        // item's own row, so a new assignment there replaces the previous one.
        sql = {QStringLiteral(
                   "select i.book_id item_id, i.book_id, i.booking_code || ' ' || "
                   "nvl(paramsname('INV_BOOKING_CODES', :langid, i.book_id), i.description) description"),
               QStringLiteral(
                   "from bmi_book_category_link l, inv_booking_codes i where l.bmi_category = :pcat and "
                   "i.book_id = l.book_id order by 3")};
        break;
    case EPageKind::Models:
        sql = {QStringLiteral("select n.model_id item_id, n.model description from ncar_model n where "
                              "n.bmi_model_category = :pcat order by 2")};
        break;
    case EPageKind::WorkTypes:
        // The items are work types as well, namely those whose bmi_work_type_id names the category
        // above.
        sql = {QStringLiteral(
                   "select w.worktype_id item_id, nvl(paramsname('WORK_TYPE', :langid, w.worktype_id), "
                   "to_char(w.worktype_id)) description"),
               QStringLiteral("from work_type w where w.bmi_work_type_id = :pcat order by w.worktype_id")};
        break;
    }
    try {
        page.lower.SetSql(sql);
        // The kinds use different parameters, so each one is bound only if it occurs in the text:
        // resellers need langid and pcode, models only pcat.
        const QString text = sql.join(u' ');
        if (text.contains(QLatin1String(":langid")))
            page.lower.ParamByName(QStringLiteral("langid"))->value = StatisticsLanguageId();
        if (text.contains(QLatin1String(":pcode")))
            page.lower.ParamByName(QStringLiteral("pcode"))->value = code;
        if (text.contains(QLatin1String(":pcat")))
            page.lower.ParamByName(QStringLiteral("pcat"))->value = category;
        page.lower.Open();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    UpdateDelete(page);
}

// An empty or closed list disables the button. On work type pages it stays enabled as BuildPage
// left it, and b_deleteClick returns when no item is selected.
void Tbmi_parameters_frm::UpdateDelete(TPage &page)
{
    if (page.def->kind != EPageKind::WorkTypes)
        page.bDelete->setEnabled(page.lower.Active() && !page.lower.IsEmpty());
}

// Runs one statement on the data module's shared query, which is why that query is closed and its
// parameters are emptied before the new ones are bound. The data module is used without a test, so
// callers must have checked it.
void Tbmi_parameters_frm::ExecUpdate(const QString &sql, const QVariantMap &params)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery *q = dm->Q();
    q->Close();
    // The statement and its commit go out as one anonymous block, so the change is permanent when
    // the call returns. sql must come without a closing semicolon, which is added here.
    q->SetSql({QStringLiteral("begin ") + sql + QStringLiteral("; commit; end;")});
    q->SetParams(qiro::Params());
    for (auto it = params.begin(); it != params.end(); ++it)
        q->ParamByName(it.key())->value = it.value();
    q->ExecSQL();
}

// Lets the user pick items from the register that fits the page, assigns them to the current
// category and reloads the items. The category list is not reloaded, so with the filter on, a
// category that has just been filled stays listed until the next load.
void Tbmi_parameters_frm::b_newClick(int index)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(kEditRight))
        return;
    TPage &page = *m_pages.at(index);
    const int category = CategoryId(page);
    const QString code = CategoryCode(page);
    if (category <= 0 && code.isEmpty())
        return;
    try {
        switch (page.def->kind) {
        case EPageKind::Resellers: {
            const bool ford = SessionBrandText().toUpper() == QLatin1String("FORD");
            QStringList ids;
            const int chosen =
                ChooseCusTypeFromList(0, ford ? QStringLiteral("R") : QString(), false, false, true, &ids);
            if (chosen == 0 || ids.isEmpty())
                return;
            QStringList names;
            QVariantMap params{{QStringLiteral("pcode"), code}};
            // Several groups can be chosen at once. Two ids give ":pid0,:pid1" with one bound
            // value each, so no id is written into the SQL text itself.
            for (int i = 0; i < ids.size(); ++i) {
                names << QStringLiteral(":pid%1").arg(i);
                params.insert(QStringLiteral("pid%1").arg(i), ids[i].toInt());
            }
            ExecUpdate(QStringLiteral("update custype set dealer_flag = :pcode where custype_id in (%1)")
                           .arg(names.join(u',')),
                       params);
            break;
        }
        case EPageKind::OtherSales: {
            TFinanceRegisterChoice choice;
            choice.owner = this;
            const int chosen = TFinanceServices::ChooseArtBookingGroup(choice);
            if (chosen <= 0)
                return;
            ExecUpdate(QStringLiteral("update art_booking_group set art_booking_group_type = :pcode where "
                                      "artgroup_id = :pid"),
                       {{QStringLiteral("pcode"), code}, {QStringLiteral("pid"), chosen}});
            break;
        }
        case EPageKind::BookingCodes: {
            const bool serviceSales = QLatin1String(page.def->letter) == QLatin1String("S");
            // 4 only where a visible radio group stands on its second entry; pages with a hidden
            // group or none get 1. Testing titleKind first also keeps rgTitle from being used
            // where it is null.
            const int bookingCategory = page.def->titleKind == 1 && page.rgTitle->ItemIndex() == 1 ? 4 : 1;
            // Read from the current category's row and handed to the chooser; 0 is passed when the
            // column is absent. The page with the letter S uses fixed arguments instead.
            TField *inOut = page.upper.FindField(QStringLiteral("in_out"));
            QStringList ids;
            QString chosenCode;
            const int chosen =
                serviceSales ? ChooseInvBookingCodeEx(0, 1, -1, 2, chosenCode, false, false, false, false,
                                                      QStringLiteral("D"), QString(), &ids)
                             : ChooseInvBookingCodeEx(0, bookingCategory, 0, inOut ? inOut->AsInteger() : 0,
                                                      chosenCode, false, false, false, false,
                                                      QString::fromLatin1(page.def->letter), QString(), &ids);
            if (chosen == 0 || ids.isEmpty())
                return;
            // The procedure takes all ids in a single text parameter. Converting each to a number
            // and back leaves digits and commas only, such as "12,40".
            QStringList bookIds;
            for (const QString &id : std::as_const(ids))
                bookIds << QString::number(id.toInt());
            // This procedure object is shared, so parameters left from an earlier call are cleared
            // before the new ones are set.
            TZRpcClientDBStoredProc *sp = dm->stpCommon();
            sp->SetStoredProcName(QStringLiteral("write_INV_B_CODE_CAR_CATEGORY"));
            sp->Params().clear();
            sp->ParamByName(QStringLiteral("PBOOK_IDS")) = {QStringLiteral("PBOOK_IDS"), ftString,
                                                            qiro::ParamType::Input, bookIds.join(u',')};
            sp->ParamByName(QStringLiteral("P_BMI_CAR_CATEGORY")) = {
                QStringLiteral("P_BMI_CAR_CATEGORY"), ftInteger, qiro::ParamType::Input, category};
            sp->ExecProc();
            break;
        }
        case EPageKind::Models: {
            QString name;
            // Takes one model at a time. When none is chosen this branch does not return like the
            // others, so the items are simply reloaded unchanged.
            const int model = ChooseNcarModel(0, name, false, false, true, false);
            if (model > 0)
                UpdateModelCategory(model, category);
            break;
        }
        case EPageKind::WorkTypes: {
            const int workType = ShowWorkTypes(0, false, false, true);
            if (workType <= 0)
                return;
            ExecUpdate(
                QStringLiteral("update work_type set bmi_work_type_id = :pcat where worktype_id = :pid"),
                {{QStringLiteral("pcat"), category}, {QStringLiteral("pid"), workType}});
            break;
        }
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // Reached after a success and after a caught error alike, so the grid shows what the database
    // holds now.
    LoadItems(page);
}

// Serves both assigning and removing: a category of 0 or below is sent as null, and b_deleteClick
// passes 0 for that purpose.
void Tbmi_parameters_frm::UpdateModelCategory(int model, int category)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(AppSession());
    sp.SetStoredProcName(QStringLiteral("UPDATE_BMI_MODEL_CATEGORY"));
    sp.ParamByName(QStringLiteral("P_MODEL_ID")) = {QStringLiteral("P_MODEL_ID"), ftInteger,
                                                    qiro::ParamType::Input, model};
    sp.ParamByName(QStringLiteral("P_BMI_MODEL_CATEGORY")) = {QStringLiteral("P_BMI_MODEL_CATEGORY"),
                                                              ftInteger, qiro::ParamType::Input,
                                                              category > 0 ? QVariant(category) : QVariant()};
    sp.ExecProc();
}

// Detaches the selected item from its category without asking first. Where plain SQL is used, only
// the item's category column is set to null and the row itself stays in its register.
void Tbmi_parameters_frm::b_deleteClick(int index)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(kEditRight))
        return;
    TPage &page = *m_pages.at(index);
    const int item = ItemId(page);
    if (item <= 0)
        return;
    try {
        switch (page.def->kind) {
        case EPageKind::Resellers:
            ExecUpdate(QStringLiteral("update custype set dealer_flag = null where custype_id = :pid"),
                       {{QStringLiteral("pid"), item}});
            break;
        case EPageKind::OtherSales:
            ExecUpdate(QStringLiteral("update art_booking_group set art_booking_group_type = null where "
                                      "artgroup_id = :pid"),
                       {{QStringLiteral("pid"), item}});
            break;
        // The link lies in a separate table, so the category has to be sent along with the code;
        // the other kinds are identified by the item alone.
        case EPageKind::BookingCodes: {
            TZRpcClientDBStoredProc sp;
            sp.SetSession(AppSession());
            sp.SetStoredProcName(QStringLiteral("UPDATE_INV_B_CODE_CAR_CATEGORY"));
            sp.ParamByName(QStringLiteral("PBOOK_ID")) = {QStringLiteral("PBOOK_ID"), ftInteger,
                                                          qiro::ParamType::Input, item};
            sp.ParamByName(QStringLiteral("P_BMI_CAR_CATEGORY")) = {
                QStringLiteral("P_BMI_CAR_CATEGORY"), ftInteger, qiro::ParamType::Input, CategoryId(page)};
            sp.ParamByName(QStringLiteral("PDELETE")) = {QStringLiteral("PDELETE"), ftString,
                                                         qiro::ParamType::Input, QStringLiteral("d")};
            sp.ExecProc();
            break;
        }
        case EPageKind::Models:
            UpdateModelCategory(item, 0);
            break;
        case EPageKind::WorkTypes:
            ExecUpdate(
                QStringLiteral("update work_type set bmi_work_type_id = null where worktype_id = :pid"),
                {{QStringLiteral("pid"), item}});
            break;
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    LoadItems(page);
}

// Goes by the first name of the list only. If that name is unknown or the list is empty, tabs and
// data stay as they are.
void Tbmi_parameters_frm::JumpToSetting(const QVariant &funclist)
{
    const QStringList names = SettingNames(funclist);
    TBmiPagePlace place;
    if (names.isEmpty() || !BmiSettingPage(names.first(), place))
        return;
    // Mutes both tab moves, which would otherwise load pages on the way to the target.
    m_switching = true;
    page_control_main->setCurrentIndex(int(place.main));
    TZPageControl *tabs = place.main == EBmiMainTab::Sales      ? pg_sales
                          : place.main == EBmiMainTab::Service  ? pg_service
                          : place.main == EBmiMainTab::Vehicles ? pgc_car
                                                                : nullptr;
    if (tabs)
        tabs->setCurrentIndex(place.sub);
    m_switching = false;
    // "service_cost" gives main tab 1 and sub-tab 1, hence page 4; "rent_cost" leaves tabs null
    // and finds the rental page. The page is then loaded afresh, whether or not it was loaded
    // before.
    const int page = PageOf(tabs, place.sub);
    if (page >= 0) {
        LoadCategories(*m_pages[page]);
        if (isVisible())
            m_pages[page]->tvUpper->setFocus();
    }
}

void Tbmi_parameters_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // exchange returns the old value, false at the first show and true later, so placing the
    // window and choosing its first page happen once even if it is hidden and shown again.
    if (std::exchange(m_shownOnce, true))
        return;
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    if (chk_empty->isChecked() && !SettingNames(m_funclist).isEmpty()) {
        JumpToSetting(m_funclist);
        return;
    }
    // A tab control already at index 0 emits no change signal, so the first page is loaded by an
    // explicit call and the signals are muted.
    m_switching = true;
    page_control_main->setCurrentIndex(0);
    pg_sales->setCurrentIndex(0);
    m_switching = false;
    ShowPage(PageOf(pg_sales, 0), true);
}

// QDialog leads both accept and reject through done, so the close button and Escape get the same
// check. Returning without the base call keeps the window open.
void Tbmi_parameters_frm::done(int result)
{
    if (m_ebmInstalled) {
        QVariant funclist;
        // A failed check is reported and leaves funclist empty, so the window closes normally and
        // a server error does not hold the user in it.
        try {
            const QVariant reply = AppSession()->Call(QStringLiteral("EBMInterface.verify_settings"), {});
            funclist = JsonReadVar(reply, QStringLiteral("funclist"));
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
        if (!SettingNames(funclist).isEmpty() &&
            AppMessageDlgByID(1013059, mtConfirmation, mbYes | mbNo,
                              QStringLiteral("Nincs minden statisztika paraméter kitöltve! Kitölti most?"),
                              mbYes) == mrYes) {
            m_funclist = funclist;
            // With the box already checked, setChecked(true) would emit no signal, so the reload
            // is called directly; otherwise the signal brings it about.
            if (chk_empty->isChecked())
                chk_emptyClick();
            else
                chk_empty->setChecked(true);
            // Must come after the reload, which closes the sets of all pages and would empty the
            // one this call loads.
            JumpToSetting(funclist);
            return;
        }
    }
    TZForm::done(result);
}

// Runs the window modally and returns once it is closed. Without a data module nothing happens.
void ShowBmiParameters(bool unfilledOnly, const QVariant &funclist)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // Either right is enough to open the window. With neither, both go to CheckRight, whose result
    // is not used, and no window is created.
    if (!HasRight(kViewRight, false) && !HasRight(kEditRight, false)) {
        dm->CheckRight(kViewRight);
        dm->CheckRight(kEditRight);
        return;
    }
    Tbmi_parameters_frm form(QApplication::activeWindow(), unfilledOnly, funclist);
    form.exec();
}

// Makes the window available under a module name. A first argument other than 0 turns the filter
// on; as no setting names are passed, the window then starts on its first page. The opener returns
// true even if the rights kept the window from opening.
void RegisterBmiParameters()
{
    TModuleOpeners::Register(QStringLiteral("Open_bmi_parameters"), [](QWidget *, const QVariantList &args) {
        ShowBmiParameters(!args.isEmpty() && args.first().toInt() != 0, QVariant());
        return true;
    });
}
