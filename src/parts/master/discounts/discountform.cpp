/*
 * Searches, shows and edits discount records on two tab pages that the program alone switches. The
 * search page turns ticks and chosen records into SQL for m_list, whose current row sets
 * m_currentId and the buttons. New, Modify and View load the editor, where mirror and applyLocks
 * keep the values consistent, and saveClick checks and writes them. Modify holds a record lock,
 * noted in m_lockedId, until a save, a step to another row, or the closing of the page or window.
 * The same window is a register or, through SetLookup and ChooseDiscount, a chooser that gives
 * back a discount id.
 */
#include "parts/master/discounts/discountform.h"

#include "parts/master/discounts/discountattachments.h"
#include "parts/master/discounts/discountrows.h"
#include "parts/master/discounts/multipliertypes.h"
#include "parts/master/search/articlesearch.h"
#include "partners/customerform.h"
#include "partners/customerselect.h"

#include "base/langtext.h"
#include "controls/scrollpage.h"
#include "controls/formhelpers.h"
#include "crm/customerevents.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsguard.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/crmdatamod.h"
#include "shell/gridexportprint.h"
#include "shell/shareddatamod.h"
#include "vehicles/register/vhcform.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

using namespace qiro::masterdata;

namespace {

QString dfText(int id, const char *text)
{
    // The captions in this code are UTF-8 literals with Hungarian letters; read as Latin-1 their
    // accents would come out garbled.
    return GetLangText(id, QString::fromUtf8(text));
}

// Each kind: its box's caption and the condition that a discount has it.
struct DfKind
{
    int textId;
    const char *caption;
    // Goes into the WHERE clause as it stands, joined to the other ticked kinds with "or". It must
    // therefore be a complete expression on the alias d and can't carry a parameter, because
    // b_searchClick binds nothing for it.
    const char *condition;
};
// The position in this table is the kind's number. cb_kind, counterKind, dfSortColumns and the
// field list of showKindColumns follow the same order, so a kind added or moved here has to be
// added or moved there too. Note the two sorts of test: an own margin, a surcharge or a maximum
// counts as given when it is not null, even at 0, while a part discount, a price shift or a fixed
// price of 0 counts as absent.
const DfKind dfKinds[Tdiscount_frm::kKindCount] = {
    {2102497, "Cikk engedmény", "d.sell_discount <> 0"},
    {1011489, "Saját árrés", "d.own_margin is not null"},
    {2102497, "Cikk engedmény",
     "(d.service_part_disc <> 0 or d.service_work_disc <> 0 or d.service_fcj_disc <> 0)"},
    {1002199, "Service work", "d.service_work_disc <> 0"},
    {1001079, "Service Fcj", "d.service_fcj_disc <> 0"},
    {1012587, "Ár eltolás", "d.sellprice_multiplayer_stock <> 0"},
    {1012587, "Ár eltolás", "d.sellprice_multiplayer_service <> 0"},
    {1011489, "Saját árrés", "d.own_margin_service is not null"},
    {1013200, "Hozott alkattész munkadíj felár", "d.labour_add_charge is not null"},
    {1011414, "Max.engedmény", "d.max_discount is not null"},
    {1011414, "Max.engedmény", "d.max_discount_service is not null"},
    {1004006, "Fix ár", "d.fixed_price > 0"},
    {1004006, "Fix ár", "d.fixed_price_service > 0"},
    {1013305, "Kölcsönzői engedmény", "d.rentcar_disc <> 0"},
};
// The column each kind sorts the lookup list by (none: the kind does not sort).
const char *const dfSortColumns[] = {"sell_discount", "own_margin", "service_part_disc", "service_work_disc",
                                     "service_fcj_disc", "sellprice_multiplayer_stock",
                                     "sellprice_multiplayer_service"};


QDoubleSpinBox *dfNumber(QWidget *parent, const char *name, bool percent)
{
    auto *e = new QDoubleSpinBox(parent);
    e->setObjectName(QString::fromLatin1(name));
    // A fresh spin box accepts 0 to 99.99 and would clip anything else, so the range is widened
    // below. The decimals matter for saving as well: the box rounds what setValue gives it, and
    // value() returns the rounded number, so a stored 12.345 leaves the editor with two decimals.
    e->setDecimals(2);
    // The window sets no bounds on a value.
    e->setRange(-1e12, 1e12);
    if (percent)
        e->setSuffix(QStringLiteral(" %"));
    return e;
}

QListWidget *dfChoices(QWidget *parent, const char *name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setMaximumHeight(90);
    return list;
}

// Rows of id and text as unticked choices.
void dfSetChoices(QListWidget *list, const QList<QVariantMap> &rows)
{
    // Ticks go with the items. A caller that wants to keep them has to read them with dfTicked
    // first and set them again afterwards, as the handler of cb_deleted does.
    list->clear();
    for (const QVariantMap &row : rows) {
        auto *item = new QListWidgetItem(row.value(QStringLiteral("T")).toString(), list);
        // The item already sits in the list when its data, flags and tick are set, so these calls
        // send itemChanged, which on a search list leads to criteriaChanged and would close the
        // result. Callers keep that quiet with m_loading or a signal blocker.
        item->setData(Qt::UserRole, row.value(QStringLiteral("ID")).toInt());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void dfFillChoices(QListWidget *list, const QString &sql)
{
    dfSetChoices(list, RegisterQueryRows(sql));
}

void dfFillCombo(QComboBox *combo, const QString &sql)
{
    combo->clear();
    // The first row is empty and carries id 0. It is how a combo says "not chosen": dfId reads it
    // as 0, and dfSelect falls back on it, so index 0 must stay this row in the combos filled
    // here.
    combo->addItem(QString(), 0);
    // The statements name their columns id and t without quotes, which Oracle hands back in
    // capitals; hence ID and T. A statement with other aliases would fill the combo with blank
    // rows of id 0.
    for (const QVariantMap &row : RegisterQueryRows(sql))
        combo->addItem(row.value(QStringLiteral("T")).toString(), row.value(QStringLiteral("ID")).toInt());
}

// The live user statistical codes of one type, as id and text rows.
QList<QVariantMap> dfStatcodes(int typeId)
{
    // Without a type there are no codes to offer, and the database is not asked.
    if (typeId == 0)
        return {};
    return RegisterQueryRows(QStringLiteral("select statcode_id id, statcode t from user_statcode where "
                                            "statcodetype_id = :t and deleted is null order by statcode"),
                             {{QStringLiteral("t"), typeId}});
}

QList<int> dfTicked(const QListWidget *list)
{
    // The tick decides, not the highlighted row. The ids come in the order of the list, and an
    // empty result is what the search takes as "no condition".
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

void dfTick(QListWidget *list, int id)
{
    // Sets the whole list, not just one row: the row with the given id is ticked and the others
    // lose their tick. Id 0 therefore empties the choice, as SetLookup does with the stocks, and
    // an id that the list does not hold leaves nothing ticked either.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(list->item(i)->data(Qt::UserRole).toInt() == id && id != 0 ? Qt::Checked
                                                                                                 : Qt::Unchecked);
}

void dfSelect(QComboBox *combo, int id)
{
    // findData gives -1 for an id that is not offered, and the empty first row is taken instead.
    // The editor would then read the value back as 0, which is why the list has to hold a record's
    // value before the record is loaded.
    const int index = combo->findData(id);
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

int dfId(const QComboBox *combo)
{
    // A combo with no current row has no data, and that reads as 0 too, the same as the empty row.
    return combo->currentData().toInt();
}

// The discount customer types, the deleted ones too when asked.
QString dfCustypeSql(bool withDeleted)
{
    // The %1 takes the filter on deleted types or nothing. The text is the code, a space and the
    // translated name, with the description standing in where there is no translation: a type with
    // code 12 and the description Fleet, but no translation, shows as "12 Fleet".
    return QStringLiteral("select custype_id id, code || ' ' || nvl(paramsname('CUSTYPE', 1, custype_id), "
                          "description) t from custype where standard_flag = 'R'%1 order by code")
        .arg(withDeleted ? QString() : QStringLiteral(" and deleted is null"));
}
// This and the statements after it give their rows as id and t, the pair of columns that
// dfFillCombo and dfSetChoices read. The same statement fills both a search list and its editor
// combo, so the two offer the same choices.
const char kMarginSql[] = "select margin_id id, code || ' ' || description t from margin where deleted is null order "
                          "by code";
const char kArtgroupSql[] = "select artgroup_id id, code || ' ' || description t from artgroup where deleted is null "
                            "order by code";
// One name for the calculated field, used where it is added to m_list, where OnCalcFields fills it
// and where the grid shows it. It does not come from the SQL.
constexpr char kFirmDescription[] = "CUS_FIRM_DESCRIPTION";
const char kCategorySql[] = "select cat_id id, description t from labour_category where deleted is null order by "
                            "description";
// A deleted category stays listed (marked) so that a discount holding one keeps it.
const char kVhcAgeSql[] = "select a.vhc_age_category_id id, a.min_age || ' - ' || a.max_age || ' ' || "
                          "nvl((select b.brand from ncar_brand b where b.brand_id = a.brand_id), '') || case when "
                          "a.deleted is not null then ' DEL' else '' end t from vhc_age_category a order by "
                          "a.min_age, a.vhc_age_category_id";
const char kStockSql[] = "select stock_id id, code || ' ' || name t from stock where deleted is null order by code";
// A work type without a translated name shows its id, so its row never comes out blank.
const char kWorktypeSql[] = "select worktype_id id, nvl(paramsname('WORK_TYPE', 1, worktype_id), worktype_id) t "
                            "from work_type where deleted is null order by worktype_id";

} // namespace

Tdiscount_frm::Tdiscount_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("discount_frm"));
    setWindowTitle(dfText(2102486, "Akciós engedmények"));
    // The list, its source and the three flags have to exist before the pages are built. The grid
    // is bound to m_source, buildSearchPage sets AfterScroll on m_list, and m_sitesUsed decides
    // whether the site boxes are shown.
    m_list = std::make_unique<TZRpcClientDBQuery>();
    m_list->SetSession(RegisterSession());
    // The partner type in words: companies, or private persons and sole traders.
    m_list->AddField(QString::fromLatin1(kFirmDescription), ftString, 100, TField::fkCalculated);
    m_list->OnCalcFields = [](TDataSet *ds) {
        // Trimmed before it is compared, so padding in the column does not matter. T and E have a
        // text; another value, null included, gives an empty cell, which is how a discount without
        // a partner type appears.
        const QString flag = ds->FieldByName(QStringLiteral("CUS_FIRM_FLG"))->AsString().trimmed();
        ds->FieldByName(QString::fromLatin1(kFirmDescription))
            ->SetValue(flag == QLatin1String("T")   ? dfText(4000174, "Társas vállalkozás")
                       : flag == QLatin1String("E") ? dfText(2102026, "Magánszemély")
                                                    : QString());
    };
    m_history = std::make_unique<TZRpcClientDBQuery>();
    m_history->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());
    Tdata_mod *dm = Tdata_mod::Instance();
    // Read once, when the window is created. Without the data module this and the next two flags
    // are false: the own margin is read from its ordinary field, sites are hidden and nothing can
    // be edited.
    m_importerOwnMargin = dm && dm->GetSysParamFlag(QStringLiteral("importor_own_margin"));
    m_sitesUsed = dm && dm->GetSysParamFlag(QStringLiteral("uses_discount_site"));
    m_editRight = dm && HasRight(QStringLiteral("discounts_edit"), false);
    // The window is the register until SetLookup replaces m_lookup. This flag decides in
    // b_searchClick whether a condition has to match exactly or may also be empty on the record.
    m_lookup.registerMode = true;

    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    // The pages change by the program only.
    pages->tabBar()->setEnabled(false);
    auto *search = new QWidget(pages);
    auto *data = new QWidget(pages);
    pages->addTab(search, dfText(1002117, "Discount search"));
    pages->addTab(data, dfText(1002118, "Discount data"));
    buildSearchPage(search);
    buildDataPage(data);
    // Both pages hold more than a small screen leaves: they scroll.
    ScrollPageContent(search);
    ScrollPageContent(data);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    resize(1100, 720);
    // The size is stored by done() under the same key, discountfrm; the two keys have to stay
    // equal or the saved size is never found again.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this, false, QStringLiteral("discountfrm"));
    RunPartsAction(this, [this] { loadLists(); });
    // Comes after loadLists, because loading even an empty record selects rows in the filled
    // combos, among them the default price multiplier type and the empty currency.
    clearEditor();
    // The list is still closed at this point, so this switches off Modify, Delete, View, print and
    // export until a search brings a row.
    takeRow();
}

// Defined here rather than in the class, because deleting what the unique_ptr members own needs
// the complete dataset types.
Tdiscount_frm::~Tdiscount_frm() = default;

void Tdiscount_frm::buildSearchPage(QWidget *page)
{
    auto *conditions = new QGridLayout;
    cmb_group = new QComboBox(page);
    cmb_group->setObjectName(QStringLiteral("cmb_group"));
    cmb_margin_range = new QComboBox(page);
    cmb_margin_range->setObjectName(QStringLiteral("cmb_margin_range"));
    lb_custype = dfChoices(page, "lb_custype");
    lb_margin = dfChoices(page, "lb_margin");
    lb_artgroup = dfChoices(page, "lb_artgroup");
    lb_category = dfChoices(page, "lb_category");
    lb_stock = dfChoices(page, "lb_stock");
    lb_worktype = dfChoices(page, "lb_worktype");
    lb_sites = dfChoices(page, "lb_sites");
    lb_vhc_age = dfChoices(page, "lb_vhc_age");
    const QList<QPair<QWidget *, QString>> fields{
        {cmb_group, dfText(1002110, "Discount group")},   {lb_custype, dfText(1002115, "Custype")},
        {lb_margin, dfText(1002116, "Margin")},           {lb_artgroup, dfText(1002113, "Artgroup")},
        {lb_category, dfText(1002202, "Labour category")}, {lb_stock, dfText(1003215, "Store")},
        {lb_worktype, QStringLiteral("Szerviz kategória")}, {lb_sites, dfText(4300188, "Telephely")}};
    for (int i = 0; i < fields.size(); ++i) {
        auto *box = new QGroupBox(fields[i].second, page);
        // The sites show only where discounts are kept by site.
        box->setVisible(fields[i].first != lb_sites || m_sitesUsed);
        auto *l = new QVBoxLayout(box);
        l->addWidget(fields[i].first);
        // The margin range has no box of its own; it shares the one of the discount group, under
        // its own label.
        if (fields[i].first == cmb_group) {
            l->addWidget(new QLabel(dfText(1011610, "Árrés tartomány"), box));
            l->addWidget(cmb_margin_range);
        }
        // Eight boxes are laid out four to a row, and the last one steps aside for the partner
        // type box, which takes row 1, column 3. Box 5 goes to row 5 / 4 = 1, column 5 % 4 = 1;
        // box 7, the sites, goes to row 1, column 3 + 1 = 4. The vehicle age box then takes row 0,
        // column 4, and the statistical codes fill column 5 over both rows.
        conditions->addWidget(box, i / 4, i % 4 + (i >= 7 ? 1 : 0));
    }
    auto *firm = new QGroupBox(dfText(1001043, "Partner típus"), page);
    auto *firmLayout = new QVBoxLayout(firm);
    cb_firm_company = new QCheckBox(dfText(4000174, "Társas vállalkozás"), firm);
    cb_firm_company->setObjectName(QStringLiteral("cb_firm_company"));
    cb_firm_private = new QCheckBox(dfText(2102030, "Magánszemély/Egyéni vállakozó"), firm);
    cb_firm_private->setObjectName(QStringLiteral("cb_firm_private"));
    firmLayout->addWidget(cb_firm_company);
    firmLayout->addWidget(cb_firm_private);
    cb_deleted = new QCheckBox(dfText(1002120, "Deleted too"), firm);
    cb_deleted->setObjectName(QStringLiteral("cb_deleted"));
    firmLayout->addWidget(cb_deleted);
    cmb_agreement = new QComboBox(firm);
    cmb_agreement->setObjectName(QStringLiteral("cmb_agreement"));
    // b_searchClick goes by the index, not by the text: 0 asks for customers with a contract
    // document, 1 for the rest, and 2, the starting choice, sets no condition. The order of the
    // three texts is therefore fixed.
    cmb_agreement->addItems({QStringLiteral("Igen"), QStringLiteral("Nem"), QStringLiteral("Mind")});
    cmb_agreement->setCurrentIndex(2);
    firmLayout->addWidget(cmb_agreement);
    conditions->addWidget(firm, 1, 3);
    auto *ageBox = new QGroupBox(dfText(1012302, "Jármű kor kategória"), page);
    (new QVBoxLayout(ageBox))->addWidget(lb_vhc_age);
    conditions->addWidget(ageBox, 0, 4);
    cmb_statcode_type = new QComboBox(page);
    cmb_statcode_type->setObjectName(QStringLiteral("cmb_statcode_type"));
    lb_statcode = dfChoices(page, "lb_statcode");
    auto *statcodeBox = new QGroupBox(dfText(1002111, "Statcode type"), page);
    auto *statcodeLayout = new QVBoxLayout(statcodeBox);
    statcodeLayout->addWidget(cmb_statcode_type);
    statcodeLayout->addWidget(new QLabel(dfText(1002112, "Statcode"), statcodeBox));
    statcodeLayout->addWidget(lb_statcode);
    conditions->addWidget(statcodeBox, 0, 5, 2, 1);

    // The part, the customer and the vehicle of the search, each with its chooser.
    e_s_part = new QLineEdit(page);
    e_s_part->setObjectName(QStringLiteral("e_s_part"));
    b_s_part = NamedButton<TZButton>(page, "b_s_part", 1057027, "...");
    e_s_customer = new TZComboEdit(page);
    e_s_customer->setObjectName(QStringLiteral("e_s_customer"));
    m_s_customer = new QPlainTextEdit(page);
    m_s_customer->setObjectName(QStringLiteral("m_s_customer"));
    m_s_customer->setReadOnly(true);
    m_s_customer->setMaximumHeight(40);
    e_s_car = new QLineEdit(page);
    e_s_car->setObjectName(QStringLiteral("e_s_car"));
    b_s_car = NamedButton<TZButton>(page, "b_s_car", 1057027, "...");
    auto *chosen = new QHBoxLayout;
    const auto labelled = [page](int id, const char *caption, std::initializer_list<QWidget *> widgets) {
        auto *box = new QGroupBox(dfText(id, caption), page);
        auto *l = new QHBoxLayout(box);
        // The first widget of the box takes the spare width and the others keep their own size, so
        // the text field grows and its button does not.
        for (QWidget *w : widgets)
            l->addWidget(w, w == widgets.begin()[0] ? 1 : 0);
        return box;
    };
    chosen->addWidget(labelled(1002114, "Article", {e_s_part, b_s_part}), 1);
    chosen->addWidget(labelled(1000111, "Customer", {e_s_customer, m_s_customer}), 2);
    chosen->addWidget(labelled(1004064, "Regist.num", {e_s_car, b_s_car}), 1);

    auto *counter = new QGroupBox(dfText(2102523, "Pulti engedmény"), page);
    auto *service = new QGroupBox(dfText(1002132, "Szerviz engedmény"), page);
    auto *counterLayout = new QVBoxLayout(counter);
    auto *serviceLayout = new QVBoxLayout(service);
    // Tells in which of the two boxes a kind's tick stands, in the order of dfKinds. The rental
    // discount, the last kind, is placed with the counter ones.
    const bool counterKind[kKindCount] = {true, true, false, false, false, true, false,
                                          false, false, true, false, true, false, true};
    for (int k = 0; k < kKindCount; ++k) {
        QWidget *group = counterKind[k] ? counter : service;
        cb_kind[k] = new QCheckBox(dfText(dfKinds[k].textId, dfKinds[k].caption), group);
        cb_kind[k]->setObjectName(QStringLiteral("cb_kind_%1").arg(k));
        // Ticked before the signal is connected. criteriaChanged works on b_search and the other
        // buttons, which are created further down, so a signal sent from here would reach null
        // pointers.
        cb_kind[k]->setChecked(true);
        (counterKind[k] ? counterLayout : serviceLayout)->addWidget(cb_kind[k]);
        connect(cb_kind[k], &QCheckBox::toggled, this, [this] { criteriaChanged(); });
    }
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(counter);
    kinds->addWidget(service);

    // In the order of the bands: deleted, group, beneficiary, conditions, counter values,
    // service values, other, validity, log.
    tv_list = PartsListGrid(page, "tv_list", m_source.get(),
                            {{"DELETED", 1000267, "Törölt"},
                             {"DISCGROUP", 1002110, "Discount group"},
                             {kFirmDescription, 1001043, "Partner típus"},
                             {"CUSTYPE", 1002115, "Custype"},
                             {"CUS_NAME", 1000111, "Customer"},
                             {"LIC_PLATE_NUM", 1004064, "Regist.num"},
                             {"VHC_AGE", 1012302, "Jármű kor kategória"},
                             {"MARGIN", 1002116, "Margin"},
                             {"MARGIN_RANGE", 1011610, "Árrés tartomány"},
                             {"STATCODE_NAME", 1002112, "Statcode"},
                             {"ARTGROUP", 1002113, "Artgroup"},
                             {"ART_NUMBER", 1002114, "Article"},
                             {"STOCK", 1003215, "Store"},
                             {"CATEGORY", 1002202, "Labour category"},
                             {"WORKTYPE", 0, "Szerviz kategória"},
                             {"SITE_CODES", 4300188, "Telephely"},
                             {"SELL_DISCOUNT", 2102497, "Cikk engedmény"},
                             {"OWN_MARGIN", 1011489, "Saját árrés"},
                             {"OWN_MARGIN_IMP", 1011489, "Saját árrés"},
                             {"FIXED_PRICE", 1004006, "Fix ár"},
                             {"SELLPRICE_MULTIPLAYER_STOCK", 1012587, "Ár eltolás"},
                             {"MAX_DISCOUNT", 1011414, "Max.engedmény"},
                             {"SERVICE_PART_DISC", 1002132, "Szerviz engedmény"},
                             {"OWN_MARGIN_SERVICE", 1011489, "Saját árrés"},
                             {"FIXED_PRICE_SERVICE", 1004006, "Fix ár"},
                             {"SELLPRICE_MULTIPLAYER_SERVICE", 1012587, "Ár eltolás"},
                             {"MAX_DISCOUNT_SERVICE", 1011414, "Max.engedmény"},
                             {"SERVICE_WORK_DISC", 1002199, "Service work"},
                             {"SERVICE_FCJ_DISC", 1001079, "Service Fcj"},
                             {"LABOUR_ADD_CHARGE", 1013200, "Hozott alkattész munkadíj felár"},
                             {"RENTCAR_DISC", 1013305, "Kölcsönzői engedmény"},
                             {"VALID_FROM", 1000321, "Valid from"},
                             {"VALID_TO", 1000322, "Valid to"},
                             {"RECORDED_AT", 2205287, "Létrehozás dátuma"},
                             {"RECORDED_BY", 1010267, "Létrehozta"},
                             {"DELETE_DATE", 1005704, "Módosítás dátuma"},
                             {"DEL_USERNAME", 2205337, "Módosította"},
                             {"DELETE_DATA", 1002406, "Módosítás"}});
    b_new = NamedButton<TZButton>(page, "b_new", 1000032, "New");
    b_modify = NamedButton<TZButton>(page, "b_modify", 1000033, "Modify");
    b_delete = NamedButton<TZButton>(page, "b_delete", 1000034, "Delete");
    b_ok = NamedButton<TZButton>(page, "b_ok", 1000035, "Ok");
    b_close = NamedButton<TZButton>(page, "b_close", 1000037, "Close");
    b_view = NamedButton<TZButton>(page, "b_view", 1001312, "Megtekint");
    b_search = NamedButton<TZButton>(page, "b_search", 1000038, "Search");
    b_print = NamedButton<TZButton>(page, "b_print", 1000934, "&Listáz");
    b_xls = NamedButton<TZButton>(page, "b_xls", 1001140, "&XLS file");
    b_customer = NamedButton<TZButton>(page, "b_customer", 1000010, "Customer");
    // The Ok button belongs to the chooser and SetLookup shows it. In the register it stays
    // hidden, and takeRow uses its visibility to decide whether it may be enabled.
    b_ok->setVisible(false);
    b_ok->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_search, b_new, b_modify, b_delete, b_view, b_customer, b_print, b_xls})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(conditions);
    layout->addLayout(chosen);
    layout->addLayout(kinds);
    layout->addWidget(tv_list, 1);
    layout->addLayout(buttons);

    for (QListWidget *l : {lb_custype, lb_margin, lb_artgroup, lb_category, lb_stock, lb_worktype, lb_sites,
                           lb_vhc_age, lb_statcode}) {
        // These connections are made at the end of the method on purpose, when the buttons that
        // criteriaChanged switches exist.
        connect(l, &QListWidget::itemChanged, this, [this] { criteriaChanged(); });
        // Lets eventFilter see the keys typed in these nine lists. The editor's e_sites is not
        // among them, so the Delete key does nothing special there.
        l->installEventFilter(this);
    }
    for (QCheckBox *c : {cb_firm_company, cb_firm_private, cb_deleted})
        connect(c, &QCheckBox::toggled, this, [this] { criteriaChanged(); });
    // With the deleted discounts the deleted customer types are offered too; the ticks stay.
    connect(cb_deleted, &QCheckBox::toggled, this, [this](bool on) {
        RunPartsAction(this, [this, on] {
            // The refill below deletes the items, so the ticked ids are read first and ticked
            // again afterwards by id. The blocker keeps the refill from reporting each row; the
            // click itself has already reached criteriaChanged through the connection made above.
            const QList<int> ticked = dfTicked(lb_custype);
            const QSignalBlocker block(lb_custype);
            // When the box is unticked, the deleted types leave the list, and a tick on one of
            // them goes with its row.
            dfFillChoices(lb_custype, dfCustypeSql(on));
            for (int i = 0; i < lb_custype->count(); ++i)
                if (ticked.contains(lb_custype->item(i)->data(Qt::UserRole).toInt()))
                    lb_custype->item(i)->setCheckState(Qt::Checked);
        });
    });
    connect(cmb_group, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { criteriaChanged(); });
    // A type lists its codes, none ticked.
    connect(cmb_statcode_type, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        // The codes are reloaded first, quietly, and the change is reported once after that, so
        // the old codes can no longer be ticked when the next search runs.
        RunPartsAction(this, [this] { loadSearchStatcodes(dfId(cmb_statcode_type)); });
        criteriaChanged();
    });
    connect(cmb_margin_range, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { criteriaChanged(); });
    connect(cmb_agreement, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { criteriaChanged(); });
    connect(b_s_part, &QPushButton::clicked, this, [this] {
        RunPartsAction(this, [this] {
            int supplier = -1, menu = -1;
            SearchArticleIntoEdit(e_s_part, m_searchPartId, supplier, menu);
            criteriaChanged();
        });
    });
    connect(e_s_customer, &TZCustomComboEdit::OnButtonClick, this,
            [this] { RunPartsAction(this, [this] { chooseSearchCustomer(); }); });
    connect(b_s_car, &QPushButton::clicked, this, [this] {
        RunPartsAction(this, [this] {
            m_searchCarGuid = chooseVehicle(e_s_car);
            criteriaChanged();
        });
    });
    // Typing forgets what was chosen: the search narrows by chosen records only.
    connect(e_s_part, &QLineEdit::textEdited, this, [this] {
        // textEdited is sent when the user types, not when setText fills the field. That is why a
        // part put in by the chooser or by SetLookup keeps its id, while the first typed character
        // drops it.
        m_searchPartId = 0;
        criteriaChanged();
    });
    connect(e_s_customer, &QLineEdit::textEdited, this, [this] {
        m_searchCustomerId = 0;
        m_s_customer->clear();
        // The system parameter gives the number of characters at which the customer chooser opens
        // by itself; 0 turns this off. With 3, typing the third character opens it, and so does
        // each further edit while the text has at least three characters. The customer's id was
        // set to 0 just before, so a chooser closed without a choice leaves no customer in the
        // search.
        const int autoChars = qiro::workshop::WsInt(QStringLiteral("auto_cussearch_char"));
        if (autoChars > 0 && e_s_customer->text().size() >= autoChars)
            RunPartsAction(this, [this] { chooseSearchCustomer(); });
        criteriaChanged();
    });
    connect(e_s_car, &QLineEdit::textEdited, this, [this] {
        m_searchCarGuid.clear();
        criteriaChanged();
    });
    // Turns a member function into a click handler that runs inside RunPartsAction, the same
    // wrapper the other handlers use. The methods can therefore let an exception pass, as
    // b_deleteClick and saveClick do.
    const auto run = [this](void (Tdiscount_frm::*fn)()) {
        return [this, fn] { RunPartsAction(this, [this, fn] { (this->*fn)(); }); };
    };
    connect(b_search, &QPushButton::clicked, this, run(&Tdiscount_frm::b_searchClick));
    connect(b_new, &QPushButton::clicked, this, run(&Tdiscount_frm::b_newClick));
    connect(b_modify, &QPushButton::clicked, this, run(&Tdiscount_frm::b_modifyClick));
    connect(b_view, &QPushButton::clicked, this, run(&Tdiscount_frm::b_viewClick));
    connect(b_delete, &QPushButton::clicked, this, run(&Tdiscount_frm::b_deleteClick));
    // Accepted and rejected are what ChooseDiscount tells apart after exec: the first gives back
    // the current row's id, the second 0.
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_customer, &QPushButton::clicked, this, [this] { RunPartsAction(this, [] { ShowCustomerRegister(); }); });
    connect(b_print, &QPushButton::clicked, this, [this] {
        // Print and export are the same call on the same grid with the last two flags exchanged.
        RunPartsAction(this, [this] { ShowGridExportPrint(this, tv_list, windowTitle(), windowTitle(), true, false); });
    });
    connect(b_xls, &QPushButton::clicked, this, [this] {
        RunPartsAction(this, [this] { ShowGridExportPrint(this, tv_list, windowTitle(), windowTitle(), false, true); });
    });
    // Keeps m_currentId and the buttons with the list's cursor when the user moves in the grid.
    // The methods that move the cursor or reopen the list call takeRow themselves as well.
    m_list->AfterScroll = [this](TDataSet *) { takeRow(); };
}

void Tdiscount_frm::buildDataPage(QWidget *page)
{
    auto *head = new QGroupBox(dfText(1002128, "Discount group"), page);
    auto *headLayout = new QFormLayout(head);
    e_group = new QComboBox(head);
    e_group->setObjectName(QStringLiteral("e_group"));
    headLayout->addRow(dfText(1002110, "Discount group"), e_group);

    auto *beneficiary = new QGroupBox(dfText(2102491, "Kedvezményezett"), page);
    auto *benLayout = new QFormLayout(beneficiary);
    rb_custype = new QRadioButton(dfText(2102492, "&Partnercsoport"), beneficiary);
    rb_custype->setObjectName(QStringLiteral("rb_custype"));
    rb_customer = new QRadioButton(dfText(2102493, "P&artner"), beneficiary);
    rb_customer->setObjectName(QStringLiteral("rb_customer"));
    rb_all = new QRadioButton(dfText(2102530, "Mindeki"), beneficiary);
    rb_all->setObjectName(QStringLiteral("rb_all"));
    auto *kind = new QHBoxLayout;
    kind->addWidget(rb_custype);
    kind->addWidget(rb_customer);
    kind->addWidget(rb_all);
    benLayout->addRow(dfText(2102489, "Kedvezményezett típus"), kind);
    e_custype = new QComboBox(beneficiary);
    e_custype->setObjectName(QStringLiteral("e_custype"));
    benLayout->addRow(dfText(1002115, "Custype"), e_custype);
    e_customer = new QLineEdit(beneficiary);
    e_customer->setObjectName(QStringLiteral("e_customer"));
    // Read-only, so the name can't part from m_editCustomerId. Both change together in
    // showEditorCustomer.
    e_customer->setReadOnly(true);
    b_e_customer = NamedButton<TZButton>(beneficiary, "b_e_customer", 1057027, "...");
    // The customer's events, and its address under the name.
    b_e_customer_events = NamedButton<TZButton>(beneficiary, "b_e_customer_events", 0, "!");
    b_e_customer_events->setEnabled(false);
    auto *customerRow = new QHBoxLayout;
    customerRow->addWidget(e_customer, 1);
    customerRow->addWidget(b_e_customer);
    customerRow->addWidget(b_e_customer_events);
    benLayout->addRow(dfText(1000111, "Customer"), customerRow);
    m_e_customer = new QPlainTextEdit(beneficiary);
    m_e_customer->setObjectName(QStringLiteral("m_e_customer"));
    m_e_customer->setReadOnly(true);
    // Room for three lines of text and 8 pixels for the frame: with a line spacing of 16 the
    // height is 16 * 3 + 8 = 56.
    m_e_customer->setMaximumHeight(m_e_customer->fontMetrics().lineSpacing() * 3 + 8);
    benLayout->addRow(QString(), m_e_customer);
    connect(b_e_customer_events, &QPushButton::clicked, this, [this] {
        if (m_editCustomerId > 0)
            RunPartsAction(this, [this] { ShowCustomerEvents(m_editCustomerId); });
    });
    e_car = new QLineEdit(beneficiary);
    e_car->setObjectName(QStringLiteral("e_car"));
    b_e_car = NamedButton<TZButton>(beneficiary, "b_e_car", 1057027, "...");
    auto *carRow = new QHBoxLayout;
    carRow->addWidget(e_car, 1);
    carRow->addWidget(b_e_car);
    benLayout->addRow(dfText(1004064, "Regist.num"), carRow);
    connect(b_e_car, &QPushButton::clicked, this, [this] {
        RunPartsAction(this, [this] {
            // A chooser closed without a choice keeps the vehicle.
            if (const QString guid = chooseVehicle(e_car); !guid.isEmpty())
                m_editCarGuid = guid;
            else
                showEditorVehicle(m_editCarGuid);
            // A vehicle turns the record into a service discount, so the counter values have to be
            // cleared and locked as soon as one is chosen.
            applyLocks();
        });
    });
    // Emptying the plate takes the vehicle off the discount.
    connect(e_car, &QLineEdit::textEdited, this, [this] {
        if (e_car->text().trimmed().isEmpty()) {
            m_editCarGuid.clear();
            applyLocks();
        }
    });
    connect(b_e_customer, &QPushButton::clicked, this, [this] {
        RunPartsAction(this, [this] {
            // The chooser works on a copy. m_editCustomerId is changed by showEditorCustomer
            // alone, after a confirmed choice, so a cancelled one leaves both the id and the shown
            // name as they were.
            int id = m_editCustomerId;
            TCustomerChooseOptions options;
            options.InitialCusId = id;
            options.Owner = this;
            if (ChooseCustomer(id, options) && id != 0)
                showEditorCustomer(id);
        });
    });
    e_firm_company = new QCheckBox(dfText(4000174, "Társas vállalkozás"), beneficiary);
    e_firm_company->setObjectName(QStringLiteral("e_firm_company"));
    e_firm_private = new QCheckBox(dfText(2102030, "Magánszemély/Egyéni vállakozó"), beneficiary);
    e_firm_private->setObjectName(QStringLiteral("e_firm_private"));
    e_vhc_age = new QComboBox(beneficiary);
    e_vhc_age->setObjectName(QStringLiteral("e_vhc_age"));
    benLayout->addRow(dfText(1012302, "Jármű kor kategória"), e_vhc_age);
    benLayout->addRow(e_firm_company);
    benLayout->addRow(e_firm_private);

    auto *conditions = new QGroupBox(dfText(2102531, "Feltételek"), page);
    auto *condLayout = new QFormLayout(conditions);
    e_category = new QComboBox(conditions);
    e_category->setObjectName(QStringLiteral("e_category"));
    e_worktype = new QComboBox(conditions);
    e_worktype->setObjectName(QStringLiteral("e_worktype"));
    e_margin = new QComboBox(conditions);
    e_margin->setObjectName(QStringLiteral("e_margin"));
    e_artgroup = new QComboBox(conditions);
    e_artgroup->setObjectName(QStringLiteral("e_artgroup"));
    e_stock = new QComboBox(conditions);
    e_stock->setObjectName(QStringLiteral("e_stock"));
    e_margin_range = new QComboBox(conditions);
    e_margin_range->setObjectName(QStringLiteral("e_margin_range"));
    e_statcode_type = new QComboBox(conditions);
    e_statcode_type->setObjectName(QStringLiteral("e_statcode_type"));
    e_statcode = new QComboBox(conditions);
    e_statcode->setObjectName(QStringLiteral("e_statcode"));
    e_part = new QLineEdit(conditions);
    e_part->setObjectName(QStringLiteral("e_part"));
    b_e_part = NamedButton<TZButton>(conditions, "b_e_part", 1057027, "...");
    condLayout->addRow(dfText(1002202, "Labour category"), e_category);
    condLayout->addRow(QStringLiteral("Szerviz kategória"), e_worktype);
    condLayout->addRow(dfText(1002116, "Margin"), e_margin);
    condLayout->addRow(dfText(1002113, "Artgroup"), e_artgroup);
    condLayout->addRow(dfText(1011610, "Árrés tartomány"), e_margin_range);
    condLayout->addRow(dfText(1002111, "Statcode type"), e_statcode_type);
    condLayout->addRow(dfText(1002112, "Statcode"), e_statcode);
    auto *partRow = new QHBoxLayout;
    partRow->addWidget(e_part, 1);
    partRow->addWidget(b_e_part);
    condLayout->addRow(dfText(1002114, "Article"), partRow);
    condLayout->addRow(dfText(1003215, "Store"), e_stock);
    // activated is sent for the user's own choice, not for a change made by the program.
    // loadEditor selects the type and loads its codes itself, and must not have the list refilled
    // under the code it is about to select.
    connect(e_statcode_type, qOverload<int>(&QComboBox::activated), this, [this] {
        RunPartsAction(this, [this] { loadStatcodes(dfId(e_statcode_type)); });
    });
    connect(b_e_part, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { choosePart(); }); });
    // Typing forgets the chosen part.
    connect(e_part, &QLineEdit::textEdited, this, [this] {
        // Without a part the counter's fixed price can't stand, and margin, part group and codes
        // may be chosen again. applyLocks brings both about, which is why it has to follow.
        m_editPartId = 0;
        applyLocks();
    });

    auto *counter = new QGroupBox(dfText(2102523, "Pulti engedmény"), page);
    auto *counterLayout = new QFormLayout(counter);
    ce_sell = dfNumber(counter, "ce_sell", true);
    chk_own_margin = new QCheckBox(dfText(1011489, "Saját árrés"), counter);
    chk_own_margin->setObjectName(QStringLiteral("chk_own_margin"));
    ce_own_margin = dfNumber(counter, "ce_own_margin", true);
    ce_fixed = dfNumber(counter, "ce_fixed", false);
    ce_shift = dfNumber(counter, "ce_shift", true);
    chk_max = new QCheckBox(dfText(1011414, "Max.engedmény"), counter);
    chk_max->setObjectName(QStringLiteral("chk_max"));
    ce_max = dfNumber(counter, "ce_max", true);
    counterLayout->addRow(dfText(2102497, "Cikk engedmény"), ce_sell);
    counterLayout->addRow(chk_own_margin, ce_own_margin);
    counterLayout->addRow(dfText(1004006, "Fix ár"), ce_fixed);
    counterLayout->addRow(dfText(1012587, "Ár eltolás"), ce_shift);
    counterLayout->addRow(chk_max, ce_max);

    auto *service = new QGroupBox(dfText(1002132, "Szerviz engedmény"), page);
    auto *serviceLayout = new QFormLayout(service);
    ce_service_sell = dfNumber(service, "ce_service_sell", true);
    chk_service_own_margin = new QCheckBox(dfText(1011489, "Saját árrés"), service);
    chk_service_own_margin->setObjectName(QStringLiteral("chk_service_own_margin"));
    ce_service_own_margin = dfNumber(service, "ce_service_own_margin", true);
    ce_service_fixed = dfNumber(service, "ce_service_fixed", false);
    ce_service_shift = dfNumber(service, "ce_service_shift", true);
    chk_service_max = new QCheckBox(dfText(1011414, "Max.engedmény"), service);
    chk_service_max->setObjectName(QStringLiteral("chk_service_max"));
    ce_service_max = dfNumber(service, "ce_service_max", true);
    ce_work = dfNumber(service, "ce_work", true);
    ce_fcj = dfNumber(service, "ce_fcj", true);
    chk_surcharge = new QCheckBox(dfText(1013200, "Hozott alkattész munkadíj felár"), service);
    chk_surcharge->setObjectName(QStringLiteral("chk_surcharge"));
    ce_surcharge = dfNumber(service, "ce_surcharge", true);
    serviceLayout->addRow(dfText(2102497, "Cikk engedmény"), ce_service_sell);
    serviceLayout->addRow(chk_service_own_margin, ce_service_own_margin);
    serviceLayout->addRow(dfText(1004006, "Fix ár"), ce_service_fixed);
    serviceLayout->addRow(dfText(1012587, "Ár eltolás"), ce_service_shift);
    serviceLayout->addRow(chk_service_max, ce_service_max);
    serviceLayout->addRow(dfText(1002199, "Service work discount"), ce_work);
    serviceLayout->addRow(dfText(1001079, "Service FCJ discount"), ce_fcj);
    serviceLayout->addRow(chk_surcharge, ce_surcharge);

    auto *other = new QGroupBox(dfText(1004277, "Egyéb"), page);
    auto *otherLayout = new QFormLayout(other);
    // Links the counter and the service side: while ticked, mirror copies each change of one side
    // to the other. The tick itself is not among the values saved; loadEditor works it out again
    // from the numbers.
    chk_counter_service = new QCheckBox(dfText(2102523, "Pulti engedmény") + QStringLiteral(" = ") +
                                            dfText(1002132, "Szerviz engedmény"),
                                        other);
    chk_counter_service->setObjectName(QStringLiteral("chk_counter_service"));
    e_multiplier = new QComboBox(other);
    e_multiplier->setObjectName(QStringLiteral("e_multiplier"));
    e_currency = new QComboBox(other);
    e_currency->setObjectName(QStringLiteral("e_currency"));
    ce_rent = dfNumber(other, "ce_rent", true);
    e_sites = dfChoices(other, "e_sites");
    otherLayout->addRow(chk_counter_service);
    otherLayout->addRow(dfText(0, "Ár eltolás típus"), e_multiplier);
    otherLayout->addRow(dfText(1012903, "Fix ár devizaneme"), e_currency);
    otherLayout->addRow(dfText(1013305, "Kölcsönzői engedmény"), ce_rent);
    auto *sitesLabel = new QLabel(dfText(4300188, "Telephely"), other);
    otherLayout->addRow(sitesLabel, e_sites);
    // The label is hidden along with the list, or it would stand alone in the form.
    sitesLabel->setVisible(m_sitesUsed);
    e_sites->setVisible(m_sitesUsed);

    b_data_ok = NamedButton<TZButton>(page, "b_data_ok", 1000035, "Ok");
    b_data_close = NamedButton<TZButton>(page, "b_data_close", 1000036, "Close");
    b_ok_new = NamedButton<TZButton>(page, "b_ok_new", 0, "Rendben és új");
    b_ok_next = NamedButton<TZButton>(page, "b_ok_next", 1013038, "Rendben és következő");
    b_attachments = NamedButton<TZButton>(page, "b_attachments", 0, "Mellékletek");
    b_prev = NamedButton<TZButton>(page, "b_prev", 1000133, "Prev. record");
    b_next = NamedButton<TZButton>(page, "b_next", 1000132, "Next record");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_attachments);
    buttons->addWidget(b_prev);
    buttons->addWidget(b_next);
    buttons->addStretch(1);
    for (TZButton *b : {b_data_ok, b_ok_new, b_ok_next, b_data_close})
        buttons->addWidget(b);
    // The log of the shown discount and its versions, in view mode.
    p_log = new QGroupBox(QStringLiteral("Napló"), page);
    p_log->setObjectName(QStringLiteral("p_log"));
    auto *logLayout = new QFormLayout(p_log);
    l_recorded = new QLabel(p_log);
    l_recorded->setObjectName(QStringLiteral("l_recorded"));
    l_changed = new QLabel(p_log);
    l_changed->setObjectName(QStringLiteral("l_changed"));
    logLayout->addRow(dfText(2205287, "Létrehozás dátuma"), l_recorded);
    logLayout->addRow(dfText(1005704, "Módosítás dátuma"), l_changed);
    b_hist_prev = NamedButton<TZButton>(p_log, "b_hist_prev", 1013081, "Prev. record");
    b_hist_next = NamedButton<TZButton>(p_log, "b_hist_next", 1013082, "Next record");
    auto *history = new QHBoxLayout;
    history->addWidget(b_hist_prev);
    history->addWidget(b_hist_next);
    logLayout->addRow(history);
    // The log group appears with openHistory, in view mode, and closeDataPage hides it again.
    p_log->setVisible(false);
    connect(b_hist_prev, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { historyStep(-1); }); });
    connect(b_hist_next, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { historyStep(1); }); });

    auto *grid = new QGridLayout(page);
    grid->addWidget(head, 0, 0);
    grid->addWidget(beneficiary, 1, 0);
    grid->addWidget(conditions, 2, 0);
    grid->addWidget(counter, 0, 1, 2, 1);
    grid->addWidget(service, 0, 2, 3, 1);
    grid->addWidget(other, 2, 1);
    grid->addWidget(p_log, 3, 0, 1, 3);
    grid->addLayout(buttons, 4, 0, 1, 3);

    // The argument says what follows a successful save: 0 goes back to the list, 1 keeps the page
    // open for another new discount, 2 opens the next row for change.
    connect(b_data_ok, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { saveClick(0); }); });
    connect(b_ok_new, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { saveClick(1); }); });
    connect(b_ok_next, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { saveClick(2); }); });
    connect(b_data_close, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { closeDataPage(); }); });
    connect(b_prev, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { rowStep(-1); }); });
    connect(b_next, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { rowStep(1); }); });
    // The customer's contract documents; changed only while the discount may be written.
    connect(b_attachments, &QPushButton::clicked, this, [this] {
        // b_data_ok is enabled when the user has the edit right and a new or changed discount is
        // open, so its state doubles as the permission to change the documents. In view mode they
        // can be looked at only.
        RunPartsAction(this, [this] { ShowDiscountContractAttachments(m_editCustomerId, b_data_ok->isEnabled()); });
    });

    // The editor's rules react to the user's changes, never to a row being loaded.
    const auto rule = [this](QObject *changed) {
        // loadEditor sets the fields one after the other. Reacting to each would run the rules on
        // a half loaded record and clear values that the next lines are about to justify, such as
        // a fixed price whose part is not there yet.
        if (m_loading || !Editing())
            return;
        // The order matters: the value is copied to the other side first, and the locks are
        // applied to both sides afterwards. The other way round a copied value could land in a
        // field that the locks had just cleared.
        mirror(changed);
        applyLocks();
    };
    for (QRadioButton *r : {rb_custype, rb_customer, rb_all})
        connect(r, &QRadioButton::toggled, this, [this, r, rule](bool on) {
            // Choosing one radio button toggles two of them, the old one off and the new one on.
            // The work is done once, for the button that goes on.
            if (!on || m_loading || !Editing())
                return;
            // Each beneficiary choice takes every partner type again.
            if (r != rb_custype)
                e_custype->setCurrentIndex(0);
            // Drops the customer's id together with name, address and buttons, so that a discount
            // turned over to a customer type or to everybody keeps no trace of the earlier
            // customer.
            if (r != rb_customer)
                showEditorCustomer(0);
            e_firm_company->setChecked(true);
            e_firm_private->setChecked(true);
            rule(r);
        });
    for (QCheckBox *c : {e_firm_company, e_firm_private})
        connect(c, &QCheckBox::toggled, this, [this, c](bool on) {
            // One of the two partner types always stays ticked.
            if (!on && !e_firm_company->isChecked() && !e_firm_private->isChecked())
                c->setChecked(true);
        });
    for (QCheckBox *c : {chk_own_margin, chk_max, chk_service_own_margin, chk_service_max, chk_surcharge})
        connect(c, &QCheckBox::toggled, this, [c, rule] { rule(c); });
    // The work, FCJ, surcharge and rental values are not connected. They have no partner on the
    // other side, and applyLocks, though it may clear some of them, decides nothing by their
    // value.
    for (QDoubleSpinBox *e : {ce_sell, ce_own_margin, ce_fixed, ce_shift, ce_max, ce_service_sell,
                              ce_service_own_margin, ce_service_fixed, ce_service_shift, ce_service_max})
        connect(e, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [e, rule] { rule(e); });
    // A change in these boxes can open or close other fields: a labour category shuts out the part
    // conditions, and a part condition shuts out the work and FCJ discounts. The type of the
    // statistical code is left out; the code itself carries the rule.
    for (QComboBox *c : {e_category, e_margin, e_artgroup, e_stock, e_worktype, e_margin_range, e_statcode, e_vhc_age})
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, [c, rule] { rule(c); });
}

void Tdiscount_frm::loadLists()
{
    // Filling the boxes changes their current rows and ticks. While m_loading is set,
    // criteriaChanged returns at once and the editor's rules stay quiet, so the lists can be
    // filled in any order.
    m_loading = true;
    dfFillChoices(lb_custype, dfCustypeSql(false));
    dfFillChoices(lb_margin, QString::fromLatin1(kMarginSql));
    dfFillChoices(lb_artgroup, QString::fromLatin1(kArtgroupSql));
    dfFillChoices(lb_category, QString::fromLatin1(kCategorySql));
    dfFillChoices(lb_stock, QString::fromLatin1(kStockSql));
    dfFillChoices(lb_worktype, QString::fromLatin1(kWorktypeSql));
    dfFillChoices(lb_vhc_age, QString::fromLatin1(kVhcAgeSql));
    dfFillCombo(e_vhc_age, QString::fromLatin1(kVhcAgeSql));
    // Where discounts are not kept by site, the two lists stay empty as well as hidden, and
    // EditorValues leaves the sites out.
    if (m_sitesUsed) {
        const QString sites = QStringLiteral("select site_id id, code || ' ' || name t from site order by code");
        dfFillChoices(lb_sites, sites);
        dfFillChoices(e_sites, sites);
    }
    // The group's name in the session's language, or its code where it has none. The same
    // statement serves the search and the editor, which lets b_newClick carry the searched group
    // over by its id.
    const QString groups = QStringLiteral("select discount_head_id id, nvl(paramsname('DISCOUNT_HEAD', %1, "
                                          "discount_head_id), code) t from discount_head where deleted is null "
                                          "order by t")
                               .arg(RegisterLanguageId());
    dfFillCombo(cmb_group, groups);
    dfFillCombo(e_group, groups);
    dfFillCombo(e_custype, dfCustypeSql(false));
    dfFillCombo(e_margin, QString::fromLatin1(kMarginSql));
    dfFillCombo(e_artgroup, QString::fromLatin1(kArtgroupSql));
    dfFillCombo(e_category, QString::fromLatin1(kCategorySql));
    dfFillCombo(e_stock, QString::fromLatin1(kStockSql));
    dfFillCombo(e_worktype, QString::fromLatin1(kWorktypeSql));
    const QString ranges = QStringLiteral("select item_id id, description t from code_list where list_name = "
                                          "'margin_ranges' and deleted is null order by description");
    dfFillCombo(e_margin_range, ranges);
    dfFillCombo(cmb_margin_range, ranges);
    const QString statcodeTypes = QStringLiteral("select statcodetype_id id, nvl(paramsname('STATCODE_TYPE', 1, "
                                                 "statcodetype_id), name) t from statcode_type where deleted is null "
                                                 "order by t");
    dfFillCombo(e_statcode_type, statcodeTypes);
    dfFillCombo(cmb_statcode_type, statcodeTypes);
    // The codes depend on the type, so the box begins with nothing but its empty row;
    // loadStatcodes fills it when a type is chosen or a record is loaded.
    e_statcode->clear();
    e_statcode->addItem(QString(), 0);
    e_currency->clear();
    // This box differs from the others: its rows carry no id. The currency is read by currentText
    // and selected by findText, and the empty first row stands for no currency.
    e_currency->addItem(QString());
    for (const QVariantMap &row :
         RegisterQueryRows(QStringLiteral("select iso_code from currency where deleted is null order by iso_code")))
        e_currency->addItem(row.value(QStringLiteral("ISO_CODE")).toString());
    FillPriceMultiplierTypes(e_multiplier);
    SelectPriceMultiplierType(e_multiplier, QStringLiteral("SELL_PRICE"));
    m_loading = false;
}

void Tdiscount_frm::SetLookup(const TDiscountLookup &lookup)
{
    m_lookup = lookup;
    // Each preset below would otherwise count as a change of the search. They are made quietly,
    // and criteriaChanged runs once at the end, with the whole set in place.
    m_loading = true;
    b_ok->setVisible(true);
    // The customer card itself opened the lookup: its register is not opened a second time.
    b_customer->setEnabled(!lookup.customerCard);
    dfSelect(cmb_group, lookup.groupId);
    dfTick(lb_custype, lookup.custypeId);
    dfTick(lb_margin, lookup.marginId);
    dfTick(lb_artgroup, lookup.artgroupId);
    dfTick(lb_category, lookup.catId);
    dfTick(lb_worktype, lookup.worktypeId);
    // The lookup names no stock, so ticks left from before are taken off and the search does not
    // narrow by stock.
    dfTick(lb_stock, 0);
    dfSelect(cmb_statcode_type, lookup.statcodeTypeId);
    // Called outright, because selecting the type that is already current sends no signal. The
    // codes have to be in the list before the next line can tick one of them.
    loadSearchStatcodes(lookup.statcodeTypeId);
    dfTick(lb_statcode, lookup.statcodeId);
    // The rules below hold for a real lookup; one opened in register mode keeps its kinds, group
    // and deleted box free to change.
    if (!lookup.registerMode) {
        // The lookup lists by every kind, best first; the kinds and the group are fixed.
        cmb_group->setEnabled(false);
        cb_deleted->setEnabled(false);
        for (QCheckBox *c : cb_kind)
            c->setEnabled(false);
        // The labour category can be changed when the caller named one; otherwise the list is
        // closed with nothing ticked, and the search sets no condition on it.
        lb_category->setEnabled(lookup.catId != 0);
    }
    // A given part stands for its group, codes and margins.
    for (QWidget *w : std::initializer_list<QWidget *>{lb_artgroup, cmb_statcode_type, lb_statcode, lb_margin,
                                                       cmb_margin_range, e_s_part, b_s_part})
        w->setEnabled(lookup.artId == 0);
    // The id is what the search uses; the part number put into the field is for the eye. setText
    // does not send textEdited, so filling the field does not wipe the id again.
    m_searchPartId = lookup.artId;
    e_s_part->setText(lookup.artId == 0 ? QString()
                                        : RegisterQueryRow(QStringLiteral("select art_number t from article where "
                                                                          "art_id = :a"),
                                                           {{QStringLiteral("a"), lookup.artId}})
                                              .value(QStringLiteral("T"))
                                              .toString());
    m_searchCustomerId = lookup.cusId;
    if (lookup.cusId != 0)
        DisplayCustomer(lookup.cusId, 0, e_s_customer, m_s_customer);
    m_loading = false;
    criteriaChanged();
}

bool Tdiscount_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key in a multi-select search box takes all its ticks off.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
        if (auto *list = qobject_cast<QListWidget *>(watched); list && list->isEnabled()) {
            // Each tick that goes off sends itemChanged, and through it the result is closed in
            // the usual way; no separate call is needed here.
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(Qt::Unchecked);
            // The key is used up, so the list does not act on it as well. A disabled list does not
            // come this far, and a lookup's closed lists keep their ticks.
            return true;
        }
    return TZForm::eventFilter(watched, event);
}

void Tdiscount_frm::criteriaChanged()
{
    if (m_loading)
        return;
    // A result that no longer fits the conditions is not left on show. The list is closed, the row
    // buttons go off, and Search becomes the way on; b_searchClick does the reverse. m_currentId
    // is not touched by this method, because the next search tries to return to that record.
    m_list->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    b_new->setEnabled(m_editRight);
    b_modify->setEnabled(false);
    b_delete->setEnabled(false);
    b_ok->setEnabled(false);
    b_view->setEnabled(false);
}

void Tdiscount_frm::b_searchClick()
{
    int firstKind = -1;
    QStringList kinds;
    for (int k = 0; k < kKindCount; ++k)
        if (cb_kind[k]->isChecked()) {
            kinds << QString::fromLatin1(dfKinds[k].condition);
            // dfSortColumns ends with the service price shift, at index 6. Kinds after
            // kServiceShift still filter the search but can't become the sort column, which keeps
            // the index inside the table. With own margin and maximum ticked, firstKind is 1; with
            // the maximum alone it stays -1 and no order is added.
            if (firstKind < 0 && k <= kServiceShift)
                firstKind = k;
        }
    // Besides being pointless, a search without a kind would join an empty list into "()", which
    // is not valid SQL.
    if (kinds.isEmpty()) {
        AppMessageDlg(dfText(1003424, "Legalább egy engedmény fajtát jelöljön meg!"), mtWarning, mbOK);
        cb_kind[kCounterDiscount]->setFocus();
        return;
    }
    const bool lookup = !m_lookup.registerMode;
    QStringList where;
    QList<QPair<QString, QVariant>> params{{QStringLiteral("langid"), RegisterLanguageId()}};
    int n = 0;
    // Puts the value among the parameters and returns its placeholder: the first call gives ":p0",
    // the second ":p1". Conditions are built with these names and the values are set after SetSql,
    // by name, so a condition can be added or moved without renumbering the others.
    const auto bind = [&](const QVariant &value) {
        const QString name = QStringLiteral("p%1").arg(n++);
        params.append({name, value});
        return u':' + name;
    };
    const auto inList = [&](const char *column, const QList<int> &ids) {
        // No tick means no condition, not "none of them". With margins 4 and 9 ticked as the first
        // condition, the text becomes "d.margin_id in (:p0, :p1)".
        if (ids.isEmpty())
            return;
        QStringList names;
        for (int id : ids)
            names << bind(id);
        where << QStringLiteral("%1 in (%2)").arg(QLatin1String(column), names.join(QStringLiteral(", ")));
    };
    // Empty, or the given value: the lookup's rule for the customer, range and part.
    const auto givenOrEmpty = [&](const char *column, int value) {
        // In the register, part 512 asks for "d.art_id = :p0", the discounts made for that part.
        // In a lookup that does not come from the customer card, the records without a part are
        // taken as well, since they apply to this part too. 0 sets no condition in either case.
        if (value == 0)
            return;
        if (lookup && !m_lookup.customerCard)
            where << QStringLiteral("(%1 is null or %1 = %2)").arg(QLatin1String(column), bind(value));
        else
            where << QStringLiteral("%1 = %2").arg(QLatin1String(column), bind(value));
    };
    // A caller that wants to change one known discount gets exactly that record: ticks, kinds,
    // deletion and validity are all passed over. This holds for one search, because the flag is
    // cleared further down.
    if (m_lookup.edit && m_lookup.discountId > 0) {
        where << QStringLiteral("d.discount_id = %1").arg(bind(m_lookup.discountId));
    } else {
        if (dfId(cmb_group) > 0)
            where << QStringLiteral("d.discount_head_id = %1").arg(bind(dfId(cmb_group)));
        // A lookup for a part or a customer takes what it is linked to, or nothing set.
        const auto emptyOrLinked = [&](const char *column, const char *linked, int given, const QListWidget *ticks) {
            // With a part or customer given, the ticks of the list are ignored and the links in
            // the database decide: the record has no code, or one of the part's own codes. In the
            // register, or without the part or customer, the ticks count as usual.
            if (lookup && given > 0)
                where << QStringLiteral("(%1 is null or %1 in (%2))")
                             .arg(QLatin1String(column), QLatin1String(linked).arg(bind(given)));
            else
                inList(column, dfTicked(ticks));
        };
        emptyOrLinked("d.statcode_id", "select a.statcode_id from article_statcode a where a.art_id = %1",
                      m_lookup.artId, lb_statcode);
        inList("d.artgroup_id", dfTicked(lb_artgroup));
        inList("d.cat_id", dfTicked(lb_category));
        inList("d.worktype_id", dfTicked(lb_worktype));
        // The customer's types come from its live links, so a discount for any of the linked types
        // is found, along with those that name no type.
        emptyOrLinked("d.custype_id",
                      "select l.custype_id from custype_link l where l.cus_id = %1 and l.deleted is null",
                      m_lookup.cusId, lb_custype);
        // One common site is enough: a discount kept for sites 1 and 3 is found when 3 and 5 are
        // ticked.
        if (m_sitesUsed && !dfTicked(lb_sites).isEmpty()) {
            QStringList names;
            for (int id : dfTicked(lb_sites))
                names << bind(id);
            where << QStringLiteral("exists (select 1 from discount_site s where s.discount_id = d.discount_id and "
                                    "s.site_id in (%1))")
                         .arg(names.join(QStringLiteral(", ")));
        }
        givenOrEmpty("d.cus_id", m_searchCustomerId);
        // With neither box ticked there is no condition. With both ticked the record must carry T
        // or E, so records without a partner type are left out of the result.
        if (cb_firm_company->isChecked() && cb_firm_private->isChecked())
            where << QStringLiteral("d.cus_firm_flg in ('T', 'E')");
        else if (cb_firm_company->isChecked())
            where << QStringLiteral("d.cus_firm_flg = 'T'");
        else if (cb_firm_private->isChecked())
            where << QStringLiteral("d.cus_firm_flg = 'E'");
        inList("d.margin_id", dfTicked(lb_margin));
        givenOrEmpty("d.margin_range_id", dfId(cmb_margin_range));
        givenOrEmpty("d.art_id", m_searchPartId);
        inList("d.stock_id", dfTicked(lb_stock));
        if (!m_searchCarGuid.isEmpty())
            where << QStringLiteral("d.car_guid = %1").arg(bind(m_searchCarGuid));
        inList("d.vhc_age_category_id", dfTicked(lb_vhc_age));
        // Leaves out deleted discounts and those whose end date has passed. An empty end counts as
        // the year 2999, and both sides are cut to whole days, so a discount ending today is still
        // listed. A start in the future does not matter here; the lookup tests that separately.
        if (!cb_deleted->isChecked())
            where << QStringLiteral("d.deleted is null and trunc(nvl(h.valid_to, to_date('2999.01.01', 'yyyy.mm.dd'))) "
                                    ">= trunc(sysdate)");
        // A contract document is an attachment of the customer with the type discount_contract. A
        // discount without a customer can't have one, so it appears under the second choice,
        // "Nem", and not under the first.
        if (cmb_agreement->currentIndex() < 2) {
            const QString has = QStringLiteral("exists (select 1 from attachment t, attachment_type y where t.cus_id = "
                                               "d.cus_id and y.attachment_type_id = t.attachment_type_id and "
                                               "y.attachment_type_code = 'discount_contract')");
            where << (cmb_agreement->currentIndex() == 0 ? has : QStringLiteral("not ") + has);
        }
        where << u'(' + kinds.join(QStringLiteral(" or ")) + u')';
        // A lookup must return something usable today, so the start date is tested as well. An
        // empty start counts as 1900; both ends belong to the period.
        if (lookup)
            where << QStringLiteral("trunc(sysdate) between trunc(nvl(h.valid_from, to_date('1900.01.01', "
                                    "'yyyy.mm.dd'))) and trunc(nvl(h.valid_to, to_date('2999.01.01', 'yyyy.mm.dd')))");
    }
    QStringList sql{DiscountRowsSql(HasRight(QStringLiteral("event_log"), false))};
    // DiscountRowsSql has to end inside its WHERE clause, because each condition is hung on with
    // "and". The order clause comes after the last of them.
    for (const QString &w : where)
        sql << QStringLiteral("and ") + w;
    if (lookup && firstKind >= 0)
        sql << QStringLiteral("order by d.%1 desc").arg(QLatin1String(dfSortColumns[firstKind]));
    m_list->Close();
    m_list->SetSql(sql);
    for (const auto &[name, value] : params)
        SetRegisterParam(*m_list, name, value);
    // Kept before the list is opened: a move of its cursor runs takeRow, which overwrites
    // m_currentId. With the copy the search can go back to the record that was current or has just
    // been saved, or to the first row when it is not in the result.
    const int wanted = m_currentId;
    showKindColumns();
    m_list->Open();
    if (!(wanted > 0 && m_list->Locate(QStringLiteral("DISCOUNT_ID"), wanted, 0)))
        m_list->First();
    // From here on the conditions on the page count again, so the user can search on from the one
    // record the caller asked for.
    m_lookup.edit = false;
    // The same search is not offered twice; a change of a condition enables the button again.
    b_search->setEnabled(false);
    b_search->setDefault(false);
    b_new->setEnabled(m_editRight);
    // Called outright so that the buttons are right even when the result is empty and there is no
    // row to scroll to.
    takeRow();
    if (m_list->RecordCount() > 0)
        tv_list->setFocus();
}

void Tdiscount_frm::showKindColumns()
{
    // Each kind's value while its box is ticked; the own margin in the field the
    // installation keeps it in; the deleted flag only with "Deleted too".
    static const char *const fields[kKindCount] = {
        "SELL_DISCOUNT", "OWN_MARGIN", "SERVICE_PART_DISC", "SERVICE_WORK_DISC", "SERVICE_FCJ_DISC",
        "SELLPRICE_MULTIPLAYER_STOCK", "SELLPRICE_MULTIPLAYER_SERVICE", "OWN_MARGIN_SERVICE", "LABOUR_ADD_CHARGE",
        "MAX_DISCOUNT", "MAX_DISCOUNT_SERVICE", "FIXED_PRICE", "FIXED_PRICE_SERVICE", "RENTCAR_DISC"};
    // A column the grid does not know is passed over instead of being followed as a null pointer.
    const auto show = [this](const char *field, bool on) {
        if (TZcxGridDBColumn *c = tv_list->ColumnByFieldName(QString::fromLatin1(field)))
            c->SetVisible(on);
    };
    for (int k = 0; k < kKindCount; ++k)
        show(fields[k], cb_kind[k]->isChecked() && !(k == kCounterOwnMargin && m_importerOwnMargin));
    // OWN_MARGIN and OWN_MARGIN_IMP bear the same caption. The loop above hides the first where
    // the importer's field is in use, so at most one of the two is seen.
    show("OWN_MARGIN_IMP", cb_kind[kCounterOwnMargin]->isChecked() && m_importerOwnMargin);
    show("DELETED", cb_deleted->isChecked());
    show("SITE_CODES", m_sitesUsed);
}

QString Tdiscount_frm::rowText(const char *field) const
{
    // A closed or empty list and an unknown field all give an empty text. Callers can use it
    // without a check of their own: as a number it is 0, and an empty DELETED means the row is not
    // deleted.
    if (!m_list->Active() || m_list->RecordCount() == 0)
        return QString();
    const TField *f = m_list->FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}

void Tdiscount_frm::takeRow()
{
    const bool rows = m_list->Active() && m_list->RecordCount() > 0;
    m_currentId = rows ? rowText("DISCOUNT_ID").toInt() : 0;
    const bool live = rows && rowText("DELETED").isEmpty();
    b_view->setEnabled(m_currentId != 0);
    // A deleted discount can be looked at but not changed; it has to be restored first.
    b_modify->setEnabled(m_editRight && m_currentId != 0 && live);
    // Stays enabled on a deleted row, because the same button takes the deletion back.
    b_delete->setEnabled(m_editRight && m_currentId != 0);
    b_print->setEnabled(rows);
    b_xls->setEnabled(rows);
    b_ok->setEnabled(b_ok->isVisible() && m_currentId != 0);
}

TDiscountValues Tdiscount_frm::rowValues(int position) const
{
    // The position counts from 0 while RecNo counts from 1, so callers pass RecNo() - 1: the third
    // record is position 2.
    return valuesAt(m_list.get(), position);
}

TDiscountValues Tdiscount_frm::valuesAt(const TDataSet *rows, int position) const
{
    // The two flags go along because they decide which field holds the own margin and whether the
    // sites are read. saveClick uses this on its own query, which is why the dataset is a
    // parameter.
    return DiscountValuesAt(rows, position, m_importerOwnMargin, m_sitesUsed);
}

void Tdiscount_frm::clearEditor()
{
    TDiscountValues empty;
    // Even an empty record has to carry the installation's two flags, or it would be described
    // differently from the records read from the list.
    empty.importerOwnMargin = m_importerOwnMargin;
    empty.sitesUsed = m_sitesUsed;
    loadEditor(empty);
    m_loading = true;
    // A new discount begins with its two sides linked. Set under m_loading, so that the tick does
    // not start the rules.
    chk_counter_service->setChecked(true);
    m_loading = false;
    m_currentId = 0;
}

void Tdiscount_frm::loadEditor(const TDiscountValues &v)
{
    // Holds back the signal handlers until the whole record is in the fields. It is released just
    // before applyLocks, which then sees the complete set.
    m_loading = true;
    dfSelect(e_group, v.headId);
    (v.cusId != 0 ? rb_customer : v.custypeId != 0 ? rb_custype : rb_all)->setChecked(true);
    dfSelect(e_custype, v.custypeId);
    showEditorCustomer(v.cusId);
    e_firm_company->setChecked(v.firmFlag != QLatin1String("E"));
    e_firm_private->setChecked(v.firmFlag != QLatin1String("T"));
    dfSelect(e_margin, v.marginId);
    dfSelect(e_margin_range, v.marginRangeId);
    {
        // The record stores the code but not its type. The type is looked up so that its codes can
        // be loaded; the code can be selected only after they are in the box, which fixes the
        // order of the three calls below. Without a code the type is 0 and just the empty row
        // remains.
        const int type = v.statcodeId ? RegisterQueryRow(QStringLiteral("select statcodetype_id from user_statcode "
                                                                         "where statcode_id = :s"),
                                                         {{QStringLiteral("s"), v.statcodeId}})
                                            .value(QStringLiteral("STATCODETYPE_ID"))
                                            .toInt()
                                      : 0;
        dfSelect(e_statcode_type, type);
        loadStatcodes(type);
        dfSelect(e_statcode, v.statcodeId);
    }
    // The id is the value that gets saved, and the text beside it is for display, read from the
    // part's own record.
    m_editPartId = v.artId;
    e_part->setText(v.artId ? RegisterQueryRow(QStringLiteral("select art_number || ' ' || art_name t from article "
                                                              "where art_id = :a"),
                                               {{QStringLiteral("a"), v.artId}})
                                  .value(QStringLiteral("T"))
                                  .toString()
                            : QString());
    dfSelect(e_artgroup, v.artgroupId);
    dfSelect(e_category, v.catId);
    dfSelect(e_worktype, v.worktypeId);
    dfSelect(e_stock, v.stockId);
    dfSelect(e_vhc_age, v.vhcAgeId);
    m_editCarGuid = v.carGuid;
    showEditorVehicle(v.carGuid);
    ce_sell->setValue(v.sellDiscount);
    chk_own_margin->setChecked(v.ownMargin);
    ce_own_margin->setValue(v.ownMarginValue);
    ce_fixed->setValue(v.fixedPrice);
    ce_shift->setValue(v.shiftStock);
    chk_max->setChecked(v.maxDiscount);
    ce_max->setValue(v.maxDiscountValue);
    ce_service_sell->setValue(v.servicePartDisc);
    chk_service_own_margin->setChecked(v.serviceOwnMargin);
    ce_service_own_margin->setValue(v.serviceOwnMarginValue);
    ce_service_fixed->setValue(v.fixedPriceService);
    ce_service_shift->setValue(v.shiftService);
    chk_service_max->setChecked(v.maxDiscountService);
    ce_service_max->setValue(v.maxDiscountServiceValue);
    ce_work->setValue(v.serviceWorkDisc);
    ce_fcj->setValue(v.serviceFcjDisc);
    chk_surcharge->setChecked(v.surcharge);
    ce_surcharge->setValue(v.surchargeValue);
    ce_rent->setValue(v.rentDisc);
    SelectPriceMultiplierType(e_multiplier,
                              v.multiplierType.isEmpty() ? QStringLiteral("SELL_PRICE") : v.multiplierType);
    // findText returns -1 for a currency that is not in the list, and qMax turns that into 0, the
    // empty row.
    e_currency->setCurrentIndex(qMax(0, e_currency->findText(v.currency)));
    for (int i = 0; i < e_sites->count(); ++i)
        e_sites->item(i)->setCheckState(v.sites.contains(e_sites->item(i)->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                                        : Qt::Unchecked);
    // The link is worked out, not stored: it is ticked when the paired values and flags agree. 10
    // percent on both sides with the rest equal gives a tick; 10 and 8 do not, and then a change
    // of one side must not overwrite the other.
    chk_counter_service->setChecked(v.sellDiscount == v.servicePartDisc && v.ownMargin == v.serviceOwnMargin &&
                                    v.ownMarginValue == v.serviceOwnMarginValue &&
                                    v.fixedPrice == v.fixedPriceService && v.shiftStock == v.shiftService &&
                                    v.maxDiscount == v.maxDiscountService &&
                                    v.maxDiscountValue == v.maxDiscountServiceValue);
    m_loading = false;
    // Needed even when nothing may be edited: outside editing this just disables the fields and
    // clears none, so a viewed record is shown as it is stored.
    applyLocks();
}

TDiscountValues Tdiscount_frm::EditorValues() const
{
    TDiscountValues v;
    // 0 stands for a new discount. For a change the id is the locked record's, not m_currentId,
    // because the latter moves with the list's cursor.
    v.id = m_modify ? m_lockedId : 0;
    v.headId = dfId(e_group);
    // The chosen radio button decides which beneficiary is saved. A type or customer still held by
    // its field does not count when another kind is chosen, and with rb_all both ids are 0.
    v.custypeId = rb_custype->isChecked() ? dfId(e_custype) : 0;
    v.cusId = rb_customer->isChecked() ? m_editCustomerId : 0;
    // The flag narrows to one partner type, so it is set when exactly one box is ticked. With both
    // ticked it stays empty, which means no restriction.
    if (e_firm_company->isChecked() != e_firm_private->isChecked())
        v.firmFlag = e_firm_company->isChecked() ? QStringLiteral("T") : QStringLiteral("E");
    v.marginId = dfId(e_margin);
    v.marginRangeId = dfId(e_margin_range);
    v.statcodeId = dfId(e_statcode);
    v.artId = m_editPartId;
    v.artgroupId = dfId(e_artgroup);
    v.catId = dfId(e_category);
    v.worktypeId = dfId(e_worktype);
    v.stockId = dfId(e_stock);
    v.vhcAgeId = dfId(e_vhc_age);
    v.carGuid = m_editCarGuid;
    v.sellDiscount = ce_sell->value();
    v.importerOwnMargin = m_importerOwnMargin;
    v.ownMargin = chk_own_margin->isChecked();
    v.ownMarginValue = ce_own_margin->value();
    v.fixedPrice = ce_fixed->value();
    v.shiftStock = ce_shift->value();
    v.maxDiscount = chk_max->isChecked();
    v.maxDiscountValue = ce_max->value();
    v.servicePartDisc = ce_service_sell->value();
    v.serviceOwnMargin = chk_service_own_margin->isChecked();
    v.serviceOwnMarginValue = ce_service_own_margin->value();
    v.fixedPriceService = ce_service_fixed->value();
    v.shiftService = ce_service_shift->value();
    v.maxDiscountService = chk_service_max->isChecked();
    v.maxDiscountServiceValue = ce_service_max->value();
    v.serviceWorkDisc = ce_work->value();
    v.serviceFcjDisc = ce_fcj->value();
    v.surcharge = chk_surcharge->isChecked();
    v.surchargeValue = ce_surcharge->value();
    v.currency = e_currency->currentText();
    v.multiplierType = PriceMultiplierTypeOf(e_multiplier);
    v.rentDisc = ce_rent->value();
    v.sitesUsed = m_sitesUsed;
    if (m_sitesUsed)
        v.sites = dfTicked(e_sites);
    return v;
}

// The rules that follow from the values now shown: what may be edited, and the values a
// lock clears.
void Tdiscount_frm::applyLocks()
{
    // Runs after each change and after each load. The conditions are read into the flags first,
    // then values that no longer fit are cleared, and the fields are enabled last, from what is
    // left. Clearing happens in editing alone.
    const bool editing = Editing();
    const bool surcharge = chk_surcharge->isChecked();
    const bool labour = dfId(e_category) != 0;
    // A discount for a vehicle or a vehicle age is a service one: no counter values.
    const bool vehicle = !m_editCarGuid.isEmpty() || dfId(e_vhc_age) != 0;
    const bool partConditions = dfId(e_margin) != 0 || dfId(e_artgroup) != 0 || dfId(e_stock) != 0 ||
                                dfId(e_margin_range) != 0 || dfId(e_statcode) != 0 || m_editPartId != 0;
    // Setting these fields to 0 would send valueChanged, and mirror would copy the 0 to the other
    // side: clearing the counter discount because of a vehicle would take the service discount
    // with it. The blockers last until the method returns.
    QSignalBlocker blockers[] = {QSignalBlocker(ce_sell), QSignalBlocker(ce_service_sell), QSignalBlocker(ce_work),
                                 QSignalBlocker(ce_fcj), QSignalBlocker(ce_shift), QSignalBlocker(ce_service_shift),
                                 QSignalBlocker(ce_fixed), QSignalBlocker(ce_service_fixed)};
    // The group, the beneficiary and the conditions can be chosen for a new discount alone. A
    // change of an existing one is limited to its values, so its key stays the one it was made
    // with.
    e_group->setEnabled(m_new);
    for (QWidget *w : std::initializer_list<QWidget *>{rb_custype, rb_customer, rb_all, e_category, e_worktype})
        w->setEnabled(m_new);
    e_custype->setEnabled(m_new && rb_custype->isChecked());
    b_e_customer->setEnabled(m_new && rb_customer->isChecked());
    // The partner type can be narrowed only for a discount that is for everybody; with a customer
    // or a customer type chosen the two boxes are closed.
    e_firm_company->setEnabled(m_new && rb_all->isChecked());
    e_firm_private->setEnabled(m_new && rb_all->isChecked());
    e_vhc_age->setEnabled(m_new && !surcharge);
    e_car->setEnabled(m_new && !surcharge);
    b_e_car->setEnabled(m_new && !surcharge);
    const bool part = m_editPartId != 0;
    for (QWidget *w : std::initializer_list<QWidget *>{e_stock, e_part, b_e_part})
        w->setEnabled(m_new && !labour && !surcharge);
    // A chosen part stands for its group, codes and margins.
    for (QWidget *w : std::initializer_list<QWidget *>{e_margin, e_artgroup, e_margin_range, e_statcode_type,
                                                       e_statcode})
        w->setEnabled(m_new && !labour && !surcharge && !part);
    // The combos are not blocked, so a box that moves to its empty row runs the rules again from
    // within. That ends by itself: a box already at 0 sends nothing.
    if (editing && part)
        for (QComboBox *c : {e_margin, e_artgroup, e_margin_range, e_statcode_type, e_statcode})
            c->setCurrentIndex(0);
    if (editing && surcharge) {
        // A surcharge for parts the customer brings stands alone.
        e_vhc_age->setCurrentIndex(0);
        m_editCarGuid.clear();
        e_car->clear();
        // The maximum and own margin values are cleared along with their ticks. The rental
        // discount is not in the list and remains as entered.
        for (QDoubleSpinBox *e : {ce_sell, ce_own_margin, ce_fixed, ce_shift, ce_max, ce_service_sell,
                                  ce_service_own_margin, ce_service_fixed, ce_service_shift, ce_service_max, ce_work,
                                  ce_fcj})
            e->setValue(0);
        for (QCheckBox *c : {chk_own_margin, chk_max, chk_service_own_margin, chk_service_max})
            c->setChecked(false);
    }
    // A labour category concerns work, not parts. The part discount, own margin, price shift and
    // FCJ discount of the service side go, and so do the part conditions; the work discount and
    // the service side's fixed price may stay.
    if (editing && labour) {
        ce_service_sell->setValue(0);
        ce_service_shift->setValue(0);
        ce_fcj->setValue(0);
        chk_service_own_margin->setChecked(false);
        for (QComboBox *c : {e_margin, e_artgroup, e_stock, e_margin_range, e_statcode_type, e_statcode})
            c->setCurrentIndex(0);
        m_editPartId = 0;
        e_part->clear();
    }
    // Counter values stand only without a labour category, a vehicle and a vehicle age.
    if (editing && (labour || (vehicle && !surcharge))) {
        ce_sell->setValue(0);
        ce_fixed->setValue(0);
        ce_shift->setValue(0);
        chk_own_margin->setChecked(false);
        chk_max->setChecked(false);
        chk_counter_service->setChecked(false);
    }
    // Work and FCJ discounts can't be tied to a margin group, part group, stock, margin range,
    // code or part, so a chosen part condition takes them away.
    if (editing && partConditions) {
        ce_work->setValue(0);
        ce_fcj->setValue(0);
    }
    // An own margin and a part discount exclude each other on the same side; the ticked own margin
    // wins.
    if (editing && chk_own_margin->isChecked())
        ce_sell->setValue(0);
    if (editing && chk_service_own_margin->isChecked())
        ce_service_sell->setValue(0);
    // An unticked value is not allowed to linger in its disabled field: 12 percent entered and
    // then unticked becomes 0, and would have to be typed again after the next tick.
    if (editing && !chk_own_margin->isChecked())
        ce_own_margin->setValue(0);
    if (editing && !chk_service_own_margin->isChecked())
        ce_service_own_margin->setValue(0);
    if (editing && !chk_max->isChecked())
        ce_max->setValue(0);
    if (editing && !chk_service_max->isChecked())
        ce_service_max->setValue(0);
    // From here the fields are opened. The counter side is free when there is no surcharge, labour
    // category, vehicle or vehicle age, and within it the value of an own margin or maximum opens
    // with its tick.
    const bool counter = editing && !surcharge && !labour && !vehicle;
    ce_sell->setEnabled(counter && !chk_own_margin->isChecked());
    chk_own_margin->setEnabled(counter);
    ce_own_margin->setEnabled(counter && chk_own_margin->isChecked());
    // A fixed price has a meaning for one certain part, so it needs a chosen one and is emptied
    // without it.
    ce_fixed->setEnabled(counter && m_editPartId != 0);
    if (editing && m_editPartId == 0)
        ce_fixed->setValue(0);
    ce_shift->setEnabled(counter);
    chk_max->setEnabled(counter);
    ce_max->setEnabled(counter && chk_max->isChecked());
    chk_counter_service->setEnabled(editing && !labour && !vehicle);
    const bool service = editing && !surcharge;
    ce_service_sell->setEnabled(service && !labour && !chk_service_own_margin->isChecked());
    chk_service_own_margin->setEnabled(service && !labour);
    ce_service_own_margin->setEnabled(service && chk_service_own_margin->isChecked());
    // On the service side a labour category is enough as well, where the field holds a fixed price
    // of labour. Without a category and a part it is emptied just like the counter's.
    ce_service_fixed->setEnabled(service && (labour || m_editPartId != 0));
    if (!labour && m_editPartId == 0 && editing)
        ce_service_fixed->setValue(0);
    ce_service_shift->setEnabled(service && !labour);
    chk_service_max->setEnabled(service);
    ce_service_max->setEnabled(service && chk_service_max->isChecked());
    // A labour category leaves the work discount open, but the FCJ discount below is closed by it.
    ce_work->setEnabled(service && !partConditions);
    ce_fcj->setEnabled(service && !partConditions && !labour);
    chk_surcharge->setEnabled(editing);
    ce_surcharge->setEnabled(editing && surcharge);
    if (editing && !surcharge)
        ce_surcharge->setValue(0);
    e_multiplier->setEnabled(editing && !surcharge);
    // Rent, sites and currency depend on none of the conditions and are open whenever the record
    // is being edited.
    ce_rent->setEnabled(editing);
    e_sites->setEnabled(editing);
    e_currency->setEnabled(editing);
}

// While the two sides are linked a change on one is copied to the other.
void Tdiscount_frm::mirror(QObject *changed)
{
    // Unlinked sides are left to themselves. The maximum's rule at the end of this method is
    // skipped too in that case.
    if (!chk_counter_service->isChecked())
        return;
    const QPair<QObject *, QObject *> pairs[] = {
        {ce_sell, ce_service_sell}, {ce_own_margin, ce_service_own_margin}, {ce_fixed, ce_service_fixed},
        {ce_shift, ce_service_shift}, {ce_max, ce_service_max},           {chk_own_margin, chk_service_own_margin},
        {chk_max, chk_service_max}};
    for (const auto &[a, b] : pairs) {
        // Finds the partner in either direction and skips the pairs that the changed field is not
        // part of. Typing 15 in ce_sell picks ce_service_sell; typing it there picks ce_sell.
        QObject *target = changed == a ? b : changed == b ? a : nullptr;
        if (!target)
            continue;
        // Without this the partner's own signal would call mirror again and send the value back.
        // Both members of a pair are of the same type, which the casts below rely on.
        const QSignalBlocker blocker(target);
        if (auto *from = qobject_cast<QDoubleSpinBox *>(changed))
            static_cast<QDoubleSpinBox *>(target)->setValue(from->value());
        else if (auto *box = qobject_cast<QCheckBox *>(changed))
            static_cast<QCheckBox *>(target)->setChecked(box->isChecked());
    }
    // A ticked maximum takes the part discount of its side to 0, on both sides.
    if (changed == chk_max || changed == chk_service_max) {
        // Not blocked, so a discount that goes to 0 runs the rules once more and its partner
        // follows through the link.
        if (chk_max->isChecked())
            ce_sell->setValue(0);
        if (chk_service_max->isChecked())
            ce_service_sell->setValue(0);
    }
}

void Tdiscount_frm::loadStatcodes(int typeId)
{
    // The box is emptied, so a code chosen before is lost; a caller that wants one selects it
    // after this call. Type 0 leaves the empty row alone.
    e_statcode->clear();
    e_statcode->addItem(QString(), 0);
    for (const QVariantMap &row : dfStatcodes(typeId))
        e_statcode->addItem(row.value(QStringLiteral("T")).toString(), row.value(QStringLiteral("ID")).toInt());
}

void Tdiscount_frm::loadSearchStatcodes(int typeId)
{
    // The ticks being set up are not the user's. The callers report the change themselves, once,
    // when they are done.
    const QSignalBlocker quiet(lb_statcode);
    dfSetChoices(lb_statcode, dfStatcodes(typeId));
}

void Tdiscount_frm::choosePart()
{
    int supplier = -1, menu = -1;
    SearchArticleIntoEdit(e_part, m_editPartId, supplier, menu);
    // A part closes margin, part group, range and codes, and opens the fixed prices; both have to
    // show at once.
    applyLocks();
}

void Tdiscount_frm::chooseSearchCustomer()
{
    int id = m_searchCustomerId;
    // The search keeps its customer and its result unless a customer was really chosen. An id of 0
    // or below does not count as a choice.
    if (ChooseCustomer(id, e_s_customer, m_s_customer, nullptr, false, false) && id > 0) {
        m_searchCustomerId = id;
        criteriaChanged();
    }
}

QString Tdiscount_frm::chooseVehicle(QLineEdit *plateEdit)
{
    // The chooser takes and fills these. The vehicle number and the spare text are not used
    // afterwards; the plate goes back to the field and the guid to the caller.
    QString vin, plate = plateEdit->text().trimmed(), spare, guid;
    // Closed without a choice: the field is left alone and an empty guid tells the caller so. The
    // editor then shows its former vehicle again.
    if (ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, true, false, false, false, false) <= 0)
        return QString();
    plateEdit->setText(plate);
    return guid;
}

void Tdiscount_frm::showEditorVehicle(const QString &carGuid)
{
    // Reads the plate anew from the guid, so whatever was typed in the field is replaced by the
    // stored plate; without a guid the field is emptied.
    e_car->setText(carGuid.isEmpty() ? QString()
                                     : RegisterQueryRow(QStringLiteral("select lic_plate_num from car where car_guid = "
                                                                       ":g"),
                                                        {{QStringLiteral("g"), carGuid}})
                                           .value(QStringLiteral("LIC_PLATE_NUM"))
                                           .toString());
}

void Tdiscount_frm::showEditorCustomer(int customerId)
{
    // The one place where the editor's customer changes. Id, name, address and the two buttons are
    // set together, and id 0 clears them all.
    m_editCustomerId = customerId;
    b_attachments->setEnabled(customerId != 0);
    b_e_customer_events->setEnabled(customerId > 0);
    m_e_customer->clear();
    if (customerId > 0)
        DisplayCustomer(customerId, 0, nullptr, m_e_customer, b_e_customer_events);
    e_customer->setText(customerId == 0 ? QString()
                                        : RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = "
                                                                          ":c"),
                                                           {{QStringLiteral("c"), customerId}})
                                              .value(QStringLiteral("CUS_NAME"))
                                              .toString());
}

void Tdiscount_frm::openDataPage()
{
    pages->setCurrentIndex(1);
    // Expects m_new, m_modify and the fields to be set already, since the buttons follow from
    // them. In view mode nothing can be saved, so Ok is off and is not the default button.
    b_data_ok->setEnabled(m_editRight && Editing());
    b_data_ok->setDefault(b_data_ok->isEnabled());
    b_ok_new->setVisible(m_editRight && m_new);
    b_ok_next->setVisible(m_editRight && m_modify);
    // On the last row there is nothing to go on to: row 3 of 3 turns the button off, row 2 of 3
    // leaves it on.
    b_ok_next->setEnabled(m_list->Active() && m_list->RecordCount() > 1 &&
                          m_list->RecNo() < m_list->RecordCount());
    // A new discount has no row of the list to move from.
    const int count = m_new || !m_list->Active() ? 0 : m_list->RecordCount();
    b_prev->setEnabled(count >= 2 && m_list->RecNo() > 1);
    b_next->setEnabled(count >= 2 && m_list->RecNo() < count);
    // Runs again after loadEditor has done it, because b_newClick fills in more conditions from
    // the search after the editor was cleared, under m_loading, when no rule reacted to them.
    applyLocks();
}

void Tdiscount_frm::b_newClick()
{
    if (!m_editRight)
        return;
    // Set before the editor is cleared, because applyLocks goes by these flags when it opens the
    // fields.
    m_new = true;
    m_modify = false;
    setEditorCustypes(false);
    clearEditor();
    m_loading = true;
    // The new discount starts from what the search names.
    dfSelect(e_group, dfId(cmb_group));
    const QList<int> custypes = dfTicked(lb_custype);
    // One ticked type is taken over as the beneficiary. With several there is no telling which is
    // meant, so the choice is left to the user.
    if (custypes.size() == 1) {
        rb_custype->setChecked(true);
        dfSelect(e_custype, custypes.first());
    }
    // The same rule for the other lists: exactly one tick gives its id, none or several give 0.
    // With margins 4 and 9 ticked the new discount starts without a margin.
    const auto single = [](QListWidget *l) { return dfTicked(l).size() == 1 ? dfTicked(l).first() : 0; };
    dfSelect(e_category, single(lb_category));
    dfSelect(e_worktype, single(lb_worktype));
    dfSelect(e_stock, single(lb_stock));
    dfSelect(e_artgroup, single(lb_artgroup));
    dfSelect(e_margin, single(lb_margin));
    // Comes after the customer type on purpose: a searched customer is the narrower beneficiary
    // and takes the radio button over, so the type is not saved with it.
    if (m_searchCustomerId != 0) {
        rb_customer->setChecked(true);
        showEditorCustomer(m_searchCustomerId);
    }
    if (m_searchPartId != 0) {
        m_editPartId = m_searchPartId;
        e_part->setText(RegisterQueryRow(QStringLiteral("select art_number || ' ' || art_name t from article where "
                                                        "art_id = :a"),
                                         {{QStringLiteral("a"), m_searchPartId}})
                            .value(QStringLiteral("T"))
                            .toString());
    }
    if (!m_searchCarGuid.isEmpty()) {
        m_editCarGuid = m_searchCarGuid;
        showEditorVehicle(m_editCarGuid);
    }
    m_loading = false;
    openDataPage();
    // The group is the one thing saveClick insists on first, so the cursor goes there when the
    // search did not provide it.
    if (dfId(e_group) == 0)
        e_group->setFocus();
    else
        ce_sell->setFocus();
}

void Tdiscount_frm::b_modifyClick()
{
    // Tested again although the button is disabled in these cases, because rowStep and saveClick
    // call this method directly after moving to another row.
    if (!m_editRight || m_currentId <= 0 || !rowText("DELETED").isEmpty())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the lock the method ends before m_modify is set. rowStep relies on that to show the
    // row read-only instead.
    if (!dm || !dm->LockRecord(QStringLiteral("DISCOUNT"), m_currentId,
                               QStringLiteral("Akciós engedmények - %1").arg(m_currentId),
                               dfText(1011093, "The record is locked by another user!")))
        return;
    // Remembered apart from m_currentId: this is the record that EditorValues writes and
    // releaseLock frees, wherever the list's cursor goes meanwhile.
    m_lockedId = m_currentId;
    m_modify = true;
    m_new = false;
    setEditorCustypes(false);
    loadEditor(rowValues(m_list->RecNo() - 1));
    openDataPage();
}

void Tdiscount_frm::b_viewClick()
{
    if (m_currentId <= 0)
        return;
    // With both flags off applyLocks disables the fields and saveClick returns at once. No lock is
    // taken for looking.
    m_new = m_modify = false;
    // Only a discount looked at may show a customer type deleted since.
    setEditorCustypes(true);
    loadEditor(rowValues(m_list->RecNo() - 1));
    openDataPage();
    // Last, because it uses the list's current row and then loads the editor again from the
    // history's own row.
    openHistory();
}

void Tdiscount_frm::setEditorCustypes(bool withDeleted)
{
    if (m_editorCustypesWithDeleted == withDeleted)
        return;
    m_editorCustypesWithDeleted = withDeleted;
    // Puts back the earlier state instead of false, so a call made during a load does not end that
    // load's silence. The refill also resets the chosen type to the empty row, so this has to run
    // before loadEditor selects one.
    const bool loading = std::exchange(m_loading, true);
    dfFillCombo(e_custype, dfCustypeSql(withDeleted));
    m_loading = loading;
}

// Every discount, live or deleted, of the same group and conditions as the shown one.
void Tdiscount_frm::openHistory()
{
    // The shown row is the pattern. The versions of a discount are separate records that agree in
    // group and conditions and may differ in their values and in being deleted.
    const TDiscountValues v = rowValues(m_list->RecNo() - 1);
    QStringList sql{DiscountRowsSql(), QStringLiteral("and d.discount_head_id = :phead")};
    const QList<QPair<const char *, int>> ids{
        {"custype_id", v.custypeId},   {"cus_id", v.cusId},         {"margin_id", v.marginId},
        {"margin_range_id", v.marginRangeId}, {"statcode_id", v.statcodeId}, {"artgroup_id", v.artgroupId},
        {"art_id", v.artId},           {"cat_id", v.catId},         {"worktype_id", v.worktypeId},
        {"stock_id", v.stockId},       {"vhc_age_category_id", v.vhcAgeId}};
    // A comparison with null is never true in SQL, so both sides turn null into 0. With no part on
    // the shown record, null is bound, and the rows without a part match as 0 = 0. The column
    // names come from the fixed list above; the values are bound.
    for (const auto &[column, value] : ids)
        sql << QStringLiteral("and nvl(d.%1, 0) = nvl(:p_%1, 0)").arg(QLatin1String(column));
    sql << QStringLiteral("and d.part_ageing is null and nvl(d.car_guid, ' ') = nvl(:pcar, ' ') and "
                          "nvl(d.cus_firm_flg, ' ') = nvl(:pfirm, ' ')");
    if (m_sitesUsed)
        sql << QStringLiteral("and nvl(get_discount_site_ids(d.discount_id), ' ') = nvl(:psites, ' ')");
    // Prev and Next walk along ascending ids, and Locate below starts the walk at the shown
    // record.
    sql << QStringLiteral("order by d.discount_id");
    m_history->Close();
    m_history->SetSql(sql);
    SetRegisterParam(*m_history, QStringLiteral("langid"), RegisterLanguageId());
    SetRegisterParam(*m_history, QStringLiteral("phead"), v.headId);
    for (const auto &[column, value] : ids)
        SetRegisterParam(*m_history, QStringLiteral("p_") + QLatin1String(column), value ? QVariant(value) : QVariant());
    SetRegisterParam(*m_history, QStringLiteral("pcar"), v.carGuid.isEmpty() ? QVariant() : QVariant(v.carGuid));
    SetRegisterParam(*m_history, QStringLiteral("pfirm"), v.firmFlag.isEmpty() ? QVariant() : QVariant(v.firmFlag));
    if (m_sitesUsed)
        SetRegisterParam(*m_history, QStringLiteral("psites"),
                         v.sites.isEmpty() ? QVariant() : QVariant(DiscountSiteText(v.sites)));
    m_history->Open();
    m_history->Locate(QStringLiteral("DISCOUNT_ID"), v.id, 0);
    p_log->setVisible(true);
    showHistoryRow();
}

void Tdiscount_frm::showHistoryRow()
{
    const int count = m_history->Active() ? m_history->RecordCount() : 0;
    const int at = m_history->RecNo();
    // RecNo counts from 1: at record 1 of 4 just Next is open, at 4 of 4 just Prev, and with a
    // single version neither.
    b_hist_prev->setEnabled(count >= 2 && at > 1);
    b_hist_next->setEnabled(count > 1 && at < count);
    if (count == 0)
        return;
    const TDiscountValues v = DiscountValuesAt(m_history.get(), at - 1, m_importerOwnMargin, m_sitesUsed);
    loadEditor(v);
    // The change log is for those who may read it.
    l_recorded->clear();
    // Emptied before the right is tested and before the query runs, so the log of the version
    // shown before is never left standing beside this one.
    l_changed->clear();
    if (!HasRight(QStringLiteral("event_log"), false))
        return;
    // One row with two texts: the INS entry tells who recorded the discount and when, the others
    // who changed it. The texts begin with year, month, day and time, so the greatest text is also
    // the latest entry.
    const QVariantMap log = RegisterQueryRow(
        QStringLiteral("select max(case when l.mixlog_action = 'INS' then to_char(l.mixlog_chgdate, 'yyyy.mm.dd "
                       "hh24:mi') || ' ' || l.modify_user_name end) recorded, max(case when l.mixlog_action <> 'INS' "
                       "then to_char(l.mixlog_chgdate, 'yyyy.mm.dd hh24:mi') || ' ' || l.modify_user_name end) changed "
                       "from mixed_log l, tables t where t.table_id = l.table_id and upper(t.table_name) = 'DISCOUNT' "
                       "and l.record_id = :d and upper(l.mixlog_chgdata) not like '%Y<>%'"),
        {{QStringLiteral("d"), v.id}});
    l_recorded->setText(log.value(QStringLiteral("RECORDED")).toString());
    l_changed->setText(log.value(QStringLiteral("CHANGED")).toString());
}

void Tdiscount_frm::historyStep(int step)
{
    if (!m_history->Active())
        return;
    // At either end the cursor stays where it is and the same version is shown again.
    if (step < 0 && m_history->RecNo() > 1)
        m_history->Prior();
    else if (step > 0 && m_history->RecNo() < m_history->RecordCount())
        m_history->Next();
    showHistoryRow();
}

void Tdiscount_frm::releaseLock()
{
    // Can be called when nothing is locked, and twice in a row: the id is set to 0 below, and with
    // 0 nothing is sent. That lets each way out of the editor call it without asking first.
    if (m_lockedId > 0)
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->UnlockRecord(QStringLiteral("DISCOUNT"), m_lockedId);
    m_lockedId = 0;
}

void Tdiscount_frm::saveClick(int then)
{
    if (!Editing())
        return;
    // Taken once; the checks below and the write work on this same copy. A failed check puts the
    // cursor on a field and leaves the page and its lock as they are.
    const TDiscountValues v = EditorValues();
    if (v.headId <= 0) {
        AppMessageDlg(dfText(1003425, "Csoport kötelező!"), mtWarning, mbOK);
        e_group->setFocus();
        return;
    }
    if (DiscountGrantsNothing(v)) {
        AppMessageDlg(dfText(1002283, "Nem adott engedményt!"), mtWarning, mbOK);
        e_margin->setFocus();
        return;
    }
    // Where discounts are kept by site, one without a site is refused.
    if (v.sitesUsed && v.sites.isEmpty()) {
        AppMessageDlg(dfText(1012930, "Nem adott telephelyet"), mtWarning, mbOK);
        e_sites->setFocus();
        return;
    }
    // The live discounts that could stand for the same conditions.
    TZRpcClientDBQuery others;
    others.SetSession(RegisterSession());
    // A surcharge is compared with the live surcharges of every group, other discounts with those
    // of their own group. The group's parameter below is set under the same condition, because the
    // statement holds it only then.
    others.SetSql({DiscountRowsSql(),
                   v.surcharge ? QStringLiteral("and d.labour_add_charge is not null")
                               : QStringLiteral("and d.discount_head_id = :phead"),
                   QStringLiteral("and d.deleted is null")});
    SetRegisterParam(others, QStringLiteral("langid"), RegisterLanguageId());
    if (!v.surcharge)
        SetRegisterParam(others, QStringLiteral("phead"), v.headId);
    others.Open();
    bool duplicate = false;
    // Stops at the first live record that clashes; one is enough to refuse the save.
    for (int r = 0; r < others.RecordCount() && !duplicate; ++r)
        duplicate = DiscountDuplicates(v, valuesAt(&others, r));
    if (duplicate) {
        AppMessageDlg(dfText(1003427, "Van már iyen engedmény!"), mtWarning, mbOK);
        e_margin->setFocus();
        return;
    }
    QVariantMap out;
    // A refusal because of the lock is shown by ShowRecordLockRefusal and the editor stays open
    // with what was typed. Other errors are passed on to RunPartsAction. In both cases the lines
    // after the block, which release the lock and leave the record, are not reached.
    try {
        out = RunRegisterProc(QStringLiteral("WRITE_DISCOUNT"), WriteDiscountParams(v), {QStringLiteral("pdiscount_id")});
    } catch (const std::exception &e) {
        // The window's lock ended or another user holds the discount: the edits stay.
        if (Tdata_mod::ShowRecordLockRefusal(QString::fromUtf8(e.what())))
            return;
        throw;
    }
    releaseLock();
    // When the page stays open, the list behind it still shows the old state. The flag makes
    // closeDataPage search again.
    m_reload = then != 0;
    // The entered values stay in the fields as the start of the next discount; m_new is still set,
    // so its id is 0 and it is written as another record.
    if (then == 1) {
        b_search->setEnabled(true);
        b_search->setDefault(true);
        return;
    }
    // The procedure's id, which for a new discount is known from here on, lets b_searchClick find
    // the saved record in the fresh list.
    m_currentId = out.value(QStringLiteral("pdiscount_id")).toInt();
    if (then == 2 && m_list->Active() && m_list->RecNo() < m_list->RecordCount()) {
        m_list->Next();
        takeRow();
        // b_modifyClick sets the flag again when it gets the next row's lock. Otherwise no edit is
        // open, and another press of Ok writes nothing.
        m_modify = false;
        b_modifyClick();
        return;
    }
    m_new = m_modify = false;
    pages->setCurrentIndex(0);
    b_searchClick();
}

void Tdiscount_frm::rowStep(int step)
{
    if (m_new || !m_list->Active())
        return;
    // Remembered because the flag is cleared before the move; it decides whether the new row is
    // opened for change or just shown.
    const bool modifying = m_modify;
    // The shown values belong to the row being left: never written under the next one's id.
    releaseLock();
    m_modify = false;
    if (step < 0 && m_list->RecNo() > 1)
        m_list->Prior();
    else if (step > 0 && m_list->RecNo() < m_list->RecordCount())
        m_list->Next();
    // b_modifyClick and b_viewClick go by m_currentId, so it has to follow the cursor first.
    takeRow();
    if (modifying) {
        b_modifyClick();
        // A moved-to row another user holds (or a deleted one) is only shown.
        if (!m_modify)
            b_viewClick();
    } else {
        b_viewClick();
    }
}

void Tdiscount_frm::closeDataPage()
{
    releaseLock();
    p_log->setVisible(false);
    m_history->Close();
    m_new = m_modify = false;
    // Something was saved while the page stayed open, so the list is read again. The flag is
    // cleared before the search, and an error there does not cause a second one on the next close.
    if (m_reload) {
        m_reload = false;
        b_searchClick();
    }
    pages->setCurrentIndex(0);
    tv_list->setFocus();
}

void Tdiscount_frm::b_deleteClick()
{
    if (!m_editRight || m_currentId <= 0)
        return;
    const bool live = rowText("DELETED").isEmpty();
    // The same button deletes and restores, so the question names what will happen to this row. No
    // is the default answer.
    if (AppMessageDlg(live ? dfText(1001094, "Biztos, hogy törlésre jelöli a rekordot?")
                           : dfText(1001095, "Biztos, hogy visszavonja a rekord törlését?"),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int id = m_currentId;
    if (!dm || !dm->LockRecord(QStringLiteral("DISCOUNT"), id, QStringLiteral("Akciós engedmények - %1").arg(id),
                               dfText(1011093, "The record is locked by another user!")))
        return;
    // The row's place is noted before the list is reopened, because the record itself may no
    // longer be in the result.
    const int row = tv_list->FocusedRowIndex();
    try {
        TZRpcClientDBQuery work;
        work.SetSession(RegisterSession());
        // The switch is made on the stored state, not on what the list shows: null becomes 'y',
        // anything else becomes null. The block commits by itself. The record is marked, never
        // removed, which is why it can be restored.
        work.SetSql({QStringLiteral("begin update discount set deleted = case when deleted is null then 'y' else "
                                    "null end where discount_id = :pid; commit; end;")});
        SetRegisterParam(work, QStringLiteral("pid"), id);
        work.ExecSQL();
    } catch (...) {
        // The lock is held by this method and not by m_lockedId, so releaseLock would not free it;
        // it has to be given back here before the error goes on.
        dm->UnlockRecord(QStringLiteral("DISCOUNT"), id);
        throw;
    }
    dm->UnlockRecord(QStringLiteral("DISCOUNT"), id);
    // Without a current id the search goes to the first row, and the noted place is restored after
    // that. If row 4 of 10 vanishes, index 4 holds the record that followed it. If the last row
    // vanishes, its index is no longer below the row count and the first row stays.
    m_currentId = 0;
    b_searchClick();
    if (row >= 0 && row < tv_list->RowCount())
        tv_list->SetFocusedRowIndex(row);
    tv_list->setFocus();
}

void Tdiscount_frm::done(int result)
{
    // Ok, Close and the window's own close button end here, so a lock left by an open edit is
    // given back whichever way the user leaves.
    releaseLock();
    // exchange returns the old value and sets the flag in one step, so the size is stored the
    // first time even if done() runs again.
    if (!std::exchange(m_sizeSaved, true))
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->SaveFormDimensions(this, QStringLiteral("discountfrm"), true);
    TZForm::done(result);
}

namespace {

// Either discount right lets the window open; without both the reading right is told.
bool dfMayOpen()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && (HasRight(QStringLiteral("discounts_edit"), false) || HasRight(QStringLiteral("discounts_read"), false)))
        return true;
    // Without the data module there is nothing to show the message with, and the window just does
    // not open.
    if (dm)
        dm->ShowNoRightMsg(QStringLiteral("discounts_read"));
    return false;
}

} // namespace

void ShowDiscounts(QWidget *owner)
{
    // The owner is not taken from the caller; ShowModalForm hands one to the function that creates
    // the window. SetLookup is not called, so the window opens as the register.
    Q_UNUSED(owner)
    if (!dfMayOpen())
        return;
    ShowModalForm([](QWidget *o) -> QDialog * { return new Tdiscount_frm(o); });
}

int ChooseDiscount(const TDiscountLookup &lookup, QWidget *owner)
{
    if (!dfMayOpen())
        return 0;
    Tdiscount_frm window(owner);
    int chosen = 0;
    RunPartsAction(&window, [&] {
        window.SetLookup(lookup);
        // A search is run at once when the caller named something to look for. A work type or a
        // statistical code type alone does not count; the window then opens with its presets and
        // waits for the user.
        const bool given = (lookup.edit && lookup.discountId) || lookup.artId || lookup.cusId || lookup.catId ||
                           lookup.custypeId || lookup.marginId || lookup.statcodeId || lookup.artgroupId ||
                           lookup.groupId;
        if (given)
            window.b_searchClick();
        // One row found for a caller other than the customer card is the answer at once.
        if (given && !lookup.customerCard && window.q_list()->RecordCount() == 1)
            chosen = window.CurrentId();
    });
    // The window was never shown in this case; it is destroyed on return and the caller gets the
    // one matching discount.
    if (chosen > 0)
        return chosen;
    // 0 means no choice, the same answer as when the user has no right to open the window.
    return window.exec() == QDialog::Accepted ? window.CurrentId() : 0;
}
