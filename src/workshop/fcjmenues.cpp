/*
 * Browses and maintains a database tree of headings, service menus and their item lines, and lets
 * a caller pick one. ChooseFcjMenuJob fills the form from a request, and the first showEvent
 * clears Loading and calls refresh, which reads the top level; deeper levels are read by tv_expand
 * when a node is opened or a search passes through it. Every node carries its record in item data
 * roles, and the buttons, searches and editors work from those. tvClick derives the button states
 * from the current node, and the action methods test these states again before acting. Loading is
 * shared by nested loads and searches, so each saves the old value and puts it back.
 */
#include "workshop/fcjmenues.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "service/workshopservices.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "workshop/fcjeditors.h"
#include "workshop/fcjmenu.h"
#include "workshop/fordvlm.h"
#include "workshop/labourtree.h"
#include "workshop/quicksearch.h"
#include "workshop/treesearch.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <memory>

using namespace qiro::workshop;

namespace {

// A value that does not convert to a valid date is shown as the first ten characters of its text,
// so an odd value still leaves a trace in the caption.
QString fmDate(const QVariant &value)
{
    const QDateTime d = value.toDateTime();
    return d.isValid() ? qiro::ShortDateText(d.date()) : value.toString().left(10);
}

QString fmFrom(const QVariant &date)
{
    return FormatB(GetLangText(1005613, QStringLiteral("%s -tól")), {fmDate(date)});
}

QString fmTo(const QVariant &date)
{
    return FormatB(GetLangText(1005614, QStringLiteral("%s -ig")), {fmDate(date)});
}

QString fmPriceFormat()
{
    return GetLangText(1004877, QStringLiteral("Ár: %s"));
}

QString fmDeletedText()
{
    return GetLangText(1000267, QStringLiteral("Törölt"));
}

// The system brands of the session's site (the brand filter's list).
QList<QVariantMap> fmSystemBrands()
{
    QList<QVariantMap> rows;
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    TDataSource *brands = lists ? lists->GetSystemBrandsDS(WsSiteId()) : nullptr;
    TDataSet *ds = brands ? brands->DataSet() : nullptr;
    const TField *id = ds ? ds->FindField(QStringLiteral("BRAND_ID")) : nullptr;
    const TField *name = ds ? ds->FindField(QStringLiteral("BRAND")) : nullptr;
    // The loop condition also covers the missing cases: id and name are null when the module, the
    // data source, its data set or the column is missing, and then the list is empty and ds is
    // never touched.
    for (int row = 0; id && name && row < ds->RecordCount(); ++row)
        rows.append({{QStringLiteral("ID"), ds->ValueAt(row, id)}, {QStringLiteral("NAME"), ds->ValueAt(row, name)}});
    return rows;
}

} // namespace

Tfcjmenues_frm::Tfcjmenues_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("fcjmenues_frm"));
    setWindowTitle(GetLangText(1004012, QStringLiteral("FCJ menues (jobs)")));
    SetTopic(QStringLiteral("html/fcjmenues.html"));
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    dbc_brand = new QComboBox(this);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    ed_code = new QLineEdit(this);
    ed_code->setObjectName(QStringLiteral("ed_code"));
    re_name = new QLineEdit(this);
    re_name->setObjectName(QStringLiteral("re_name"));
    eb_vin = new QLineEdit(this);
    eb_vin->setObjectName(QStringLiteral("eb_vin"));
    ZCheckBox1 = new QCheckBox(GetLangText(1004522, QStringLiteral("Empty nodes too")), this);
    ZCheckBox1->setObjectName(QStringLiteral("ZCheckBox1"));
    chk_deleted = new QCheckBox(GetLangText(1000146, QStringLiteral("Töröltek is")), this);
    chk_deleted->setObjectName(QStringLiteral("chk_deleted"));
    btn_search = WsButton(this, "btn_search", 1000038, QStringLiteral("Search"));
    btn_ford_vlm = WsButton(this, "btn_ford_vlm", 4300717, QStringLiteral("Ford VLM"));
    tv = new QTreeWidget(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHeaderHidden(true);
    // The filter on the tree turns typed characters into search text and passes Ctrl shortcuts to
    // the form; the one on the combo box handles Delete. Both end up in eventFilter.
    tv->installEventFilter(this);
    DBLookupComboBox1->installEventFilter(this);
    b_Newitem = WsButton(this, "b_Newitem", 1004010, QStringLiteral("New item"));
    b_newsub = WsButton(this, "b_newsub", 1004011, QStringLiteral("New sub item"));
    b_mod = WsButton(this, "b_mod", 1000033, QStringLiteral("Modify"));
    b_edit = WsButton(this, "b_edit", 1004039, QStringLiteral("Edit menu"));
    b_cpy = WsButton(this, "b_cpy", 1004038, QStringLiteral("Copy menu"));
    b_quickserach = WsButton(this, "b_quickserach", 1011894, QStringLiteral("Gyors keresésbe"));
    ZBitBtn1 = WsButton(this, "ZBitBtn1", 1011999, QStringLiteral("Gyors keresés szerkeszt"));
    b_del = WsButton(this, "b_del", 1000034, QStringLiteral("Delete"));
    b_ok = WsButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    b_close = WsButton(this, "b_close", 1000037, QStringLiteral("Close"));

    auto *filters = new QGridLayout;
    auto *modelLabel = new QLabel(GetLangText(1004001, QStringLiteral("Model")), this);
    modelLabel->setObjectName(QStringLiteral("lbl_model"));
    auto *brandLabel = new QLabel(GetLangText(2102554, QStringLiteral("Márka")), this);
    brandLabel->setObjectName(QStringLiteral("lbl_brand"));
    auto *vinLabel = new QLabel(GetLangText(1004068, QStringLiteral("&Alvázszám")), this);
    vinLabel->setObjectName(QStringLiteral("lbl_vin"));
    filters->addWidget(modelLabel, 0, 0);
    filters->addWidget(DBLookupComboBox1, 0, 1);
    filters->addWidget(brandLabel, 0, 2);
    filters->addWidget(dbc_brand, 0, 3);
    filters->addWidget(new QLabel(GetLangText(1004002, QStringLiteral("Search by code")), this), 1, 0);
    filters->addWidget(ed_code, 1, 1);
    filters->addWidget(new QLabel(GetLangText(1004733, QStringLiteral("Search by name")), this), 1, 2);
    filters->addWidget(re_name, 1, 3);
    filters->addWidget(btn_search, 1, 4);
    filters->addWidget(vinLabel, 2, 0);
    filters->addWidget(eb_vin, 2, 1);
    filters->addWidget(btn_ford_vlm, 2, 2);
    filters->addWidget(ZCheckBox1, 2, 3);
    filters->addWidget(chk_deleted, 2, 4);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_Newitem, b_newsub, b_mod, b_edit, b_cpy, b_quickserach, ZBitBtn1, b_del})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(860, 620);

    btn_ford_vlm->setVisible(FordVlmSettingsOk(false));
    // isHidden is asked rather than isVisible because the form is not on screen yet, and a child
    // of an unshown window reports isVisible as false whatever was set on it. The chassis number
    // field and its label follow the button this way.
    eb_vin->setVisible(!btn_ford_vlm->isHidden());
    vinLabel->setVisible(!btn_ford_vlm->isHidden());
    const bool types = WsSystemHasBrands();
    DBLookupComboBox1->setVisible(types);
    modelLabel->setVisible(types);
    WsFillCombo(DBLookupComboBox1, WsCarTypes(WsBrandId()));
    WsFillCombo(dbc_brand, fmSystemBrands());
    {
        // Signals are blocked so that preselecting the session's brand does not run the brand
        // handler. A brand missing from the list gives -1 from findData, which is raised to row 0.
        const QSignalBlocker block(dbc_brand);
        dbc_brand->setCurrentIndex(std::max(0, dbc_brand->findData(WsBrandId())));
    }

    // Children are read when a node is first opened. The Loading test keeps expansions made by a
    // running search or refresh from starting a second load, as those call tv_expand themselves.
    connect(tv, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        if (!Loading)
            tv_expand(item, false);
    });
    // This connection is not guarded by Loading, so tvClick also runs when a search or a refresh
    // moves the current item.
    connect(tv, &QTreeWidget::currentItemChanged, this, [this] { tvClick(); });
    connect(tv, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!b_ok->isHidden() && b_ok->isEnabled())
            b_okClick();
    });
    connect(ed_code, &QLineEdit::textChanged, this, [this] { searchEdited(ed_code); });
    connect(re_name, &QLineEdit::textChanged, this, [this] { searchEdited(re_name); });
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading)
            refresh();
    });
    for (QCheckBox *box : {ZCheckBox1, chk_deleted})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!Loading)
                refresh();
        });
    connect(dbc_brand, &QComboBox::currentIndexChanged, this, [this] {
        if (Loading)
            return;
        // The chosen vehicle type is remembered before the list is refilled for the new brand. If
        // the new list lacks it, SetCarTypeId falls back to row 0. SetCarTypeId blocks signals, so
        // restoring the choice adds no refresh to the one that follows.
        const int current = CarTypeId();
        WsFillCombo(DBLookupComboBox1, WsCarTypes(dbc_brand->currentData().toInt()));
        SetCarTypeId(current);
        refresh();
    });
    connect(b_Newitem, &QPushButton::clicked, this, [this] { NewHeading(false); });
    connect(b_newsub, &QPushButton::clicked, this, [this] { NewHeading(true); });
    connect(b_mod, &QPushButton::clicked, this, [this] { EditNode(false); });
    connect(b_edit, &QPushButton::clicked, this, [this] { EditNode(true); });
    connect(b_cpy, &QPushButton::clicked, this, [this] { CopyMenu(); });
    connect(b_del, &QPushButton::clicked, this, [this] { DeleteNode(); });
    connect(b_quickserach, &QPushButton::clicked, this, [this] { QuickSearchEntry(); });
    connect(ZBitBtn1, &QPushButton::clicked, this, [] {
        // Kind 2 is the value QuickSearchEntry writes for menus and the one tv_expand counts in
        // quick_search_memo, so the three have to stay equal.
        TQuickSearchRequest request;
        request.kind = 2;
        request.alwaysShow = true;
        request.editMode = true;
        ShowQuickSearch(request);
    });
    connect(btn_ford_vlm, &QPushButton::clicked, this, [this] { FordVlm(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

// Returns 0 when nothing is selected. Callers test for a value above 0, so 0 and below mean that
// no vehicle type restricts the tree.
int Tfcjmenues_frm::CarTypeId() const
{
    return DBLookupComboBox1->currentIndex() < 0 ? 0 : DBLookupComboBox1->currentData().toInt();
}

// Selects a type without triggering a refresh; the caller decides when to reload. An id that is
// not in the list selects row 0.
void Tfcjmenues_frm::SetCarTypeId(int id)
{
    const QSignalBlocker block(DBLookupComboBox1);
    DBLookupComboBox1->setCurrentIndex(std::max(0, DBLookupComboBox1->findData(id)));
}

// A null node gives an empty code, and NodeId gives 0 for it. EditNode relies on both for a
// top-level heading, whose parent is null.
QString Tfcjmenues_frm::NodeCode(const QTreeWidgetItem *node)
{
    return node ? node->data(0, RoleCode).toString() : QString();
}

int Tfcjmenues_frm::NodeId(const QTreeWidgetItem *node)
{
    return node ? node->data(0, RoleId).toInt() : 0;
}

// Builds the caption and stores the record in the item's roles. The top-level query reads fewer
// columns than the one for lower levels; a column missing from the row comes back as an empty
// variant, so the text is left out and numbers become 0. A top-level node therefore has price 0,
// brand 0 and quick search count 0.
QTreeWidgetItem *Tfcjmenues_frm::addNode(QTreeWidgetItem *parent, const QVariantMap &row, int level)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tv);
    const QString code = row.value(QStringLiteral("CODE")).toString();
    const QString description = row.value(QStringLiteral("DESCRIPTION")).toString().trimmed();
    // LAST_LEVEL 'y' marks a menu, whose children are item lines; anything else is a heading with
    // further headings or menus below it. tv_expand chooses its query by this flag.
    const bool menu = row.value(QStringLiteral("LAST_LEVEL")).toString() == QLatin1String("y");
    const bool deleted = !row.value(QStringLiteral("DELETED")).toString().isEmpty();
    const QString sep = level == 1 ? QStringLiteral(" ") : QStringLiteral(",");
    QString tail;
    // The vehicle type is named just when the tree is not restricted to one type. A level 2 row
    // with code 2110, description Oil change and type Wagon reads "2110 - Oil change,Wagon"
    // without a filter and "2110 - Oil change" with one.
    if (level > 1 && CarTypeId() <= 0 && !row.value(QStringLiteral("CARTYPE")).toString().isEmpty())
        tail += sep + row.value(QStringLiteral("CARTYPE")).toString();
    if (!row.value(QStringLiteral("QUALIFIER")).toString().isEmpty())
        tail += sep + row.value(QStringLiteral("QUALIFIER")).toString();
    if (!row.value(QStringLiteral("FROM_DATE")).toString().isEmpty())
        tail += sep + fmFrom(row.value(QStringLiteral("FROM_DATE")));
    if (!row.value(QStringLiteral("TO_DATE")).toString().isEmpty())
        tail += sep + fmTo(row.value(QStringLiteral("TO_DATE")));
    if (menu && !row.value(QStringLiteral("MENUPRICE")).isNull() &&
        !row.value(QStringLiteral("MENUPRICE")).toString().isEmpty())
        tail += QStringLiteral(",") + FormatB(fmPriceFormat(),
                                                  {qiro::AmountText(row.value(QStringLiteral("MENUPRICE")).toDouble(), 0)});
    if (deleted)
        tail += u' ' + fmDeletedText();
    item->setText(0, code + QStringLiteral(" - ") + description + tail);
    item->setIcon(0, WsOriginMark(row.value(QStringLiteral("ORIGN_ID")).toInt()));
    item->setData(0, RoleId, row.value(QStringLiteral("FCJ_ID")));
    item->setData(0, RoleParentId, parent ? NodeId(parent) : 0);
    item->setData(0, RoleOrigin, row.value(QStringLiteral("ORIGN_ID")).toInt());
    item->setData(0, RoleMenu, menu);
    item->setData(0, RoleJobType, row.value(QStringLiteral("JOB_TYPE_ID")).toInt());
    item->setData(0, RoleInstrument, row.value(QStringLiteral("INSTRUMENT_ID")).toInt());
    item->setData(0, RoleBrand, row.value(QStringLiteral("BRAND_ID")).toInt());
    item->setData(0, RoleQuickCount, row.value(QStringLiteral("QUICKCOUNT")).toInt());
    item->setData(0, RoleAccessoryCount, row.value(QStringLiteral("NCAR_TARTOZEK_COUNT")).toInt());
    item->setData(0, RolePrice, row.value(QStringLiteral("FIXED_PRICE")).toDouble());
    item->setData(0, RoleCode, code);
    item->setData(0, RoleDescription, description);
    item->setData(0, RoleDeleted, deleted);
    item->setData(0, RoleItemLine, false);
    // The part after the description is kept apart from it, so EditNode and DeleteNode can rebuild
    // the caption from code, description and tail without querying again.
    item->setData(0, RoleTail, tail);
    item->setData(0, RoleLevel, level);
    // The expand arrow is shown before the children are known, because they are read on opening.
    // Without this a node not yet loaded could not be opened with the mouse.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

// Rebuilds the top level from the current filters and drops all loaded children with it. Node
// pointers held by a caller are invalid afterwards.
void Tfcjmenues_frm::refresh()
{
    TWsWait wait(GetLangText(1001434, QStringLiteral("Please wait!")));
    const bool wasLoading = Loading;
    Loading = true;
    tv->clear();
    const QList<QVariantMap> rows = WsRows(
        QStringLiteral("select fcj_id, code, orign_id, job_type_id, from_date, to_date, last_level, "
                       "fcjname(:langid, fcj_id) description, fcjmemo(:langid, fcj_id) qualifier, deleted "
                       "from fcj_head where ref_id is null and (deleted is null or :pdeleted = 'y') "
                       "and fcj_has_child(fcj_id, :pcar, null, null, :pbrand) > 0 order by ascii(code)"),
        {{QStringLiteral("langid"), WsLangId()},
         {QStringLiteral("pcar"), CarTypeId() > 0 && !ZCheckBox1->isChecked() ? QVariant(CarTypeId()) : QVariant()},
         {QStringLiteral("pbrand"), dbc_brand->currentData().toInt() > 0 ? dbc_brand->currentData() : QVariant()},
         {QStringLiteral("pdeleted"), chk_deleted->isChecked() ? QStringLiteral("y") : QStringLiteral("n")}});
    btn_search->setVisible(!rows.isEmpty());
    btn_search->setEnabled(false);
    for (const QVariantMap &r : rows)
        addNode(nullptr, r, 1);
    tv->setCurrentItem(nullptr);
    Loading = wasLoading;
    // A code standing in ed_code at this point is searched again, which is also how the form opens
    // on the code given in a request. With a single heading in the tree the search is left to the
    // caller.
    if (tv->topLevelItemCount() > 1 && !ed_code->text().isEmpty()) {
        find_tv();
        tvClick();
    }
    tv->setFocus();
}

// Loads the children of a node once. A node that already has children is left alone unless reload
// is set, which deletes them first; pointers to those children must not be used after that. Item
// lines have nothing below them and are skipped. A node whose query returned no rows is queried
// again on the next call.
void Tfcjmenues_frm::tv_expand(QTreeWidgetItem *node, bool reload)
{
    if (!node || node->data(0, RoleItemLine).toBool())
        return;
    if (reload)
        qDeleteAll(node->takeChildren());
    if (node->childCount() > 0)
        return;
    TWsWait wait(GetLangText(1004876, QStringLiteral("Keresés...")));
    const bool wasLoading = Loading;
    Loading = true;
    if (node->data(0, RoleMenu).toBool()) {
        const QList<QVariantMap> rows = WsRows(
            QStringLiteral(
                "select i.item_no, i.code, nvl(i.partnumber, '') || nvl(i.fluid_code, '') || nvl(i.labour_code, '') "
                "number_text, nvl(a.art_name, '') || nvl(paramsname('FLUIDS', :langid, f.fluid_id), '') || "
                "nvl(labourname(:langid, l.lab_id), '') || case when i.book_id is not null then nvl(i.description, '') "
                "else '' end name_text, case when l.lab_id is not null then l.hours else i.quantity end quantity, "
                "nvl(paramsname('ART_UNIT', :langid, i.art_unit_id), (select description from code_list where "
                "list_name = 'art_unit' and item_id = i.art_unit_id)) unit from fcj_item i "
                "left join article a on a.art_number = i.partnumber left join fluids f on f.code = i.fluid_code "
                "left join labour_codes l on l.lab_id = (select min(x.lab_id) from labour_codes x where x.code = "
                "i.labour_code and x.cat_id is not null) where i.fcj_id = :pref order by i.item_no"),
            {{QStringLiteral("langid"), WsLangId()}, {QStringLiteral("pref"), NodeId(node)}});
        for (const QVariantMap &r : rows) {
            auto *item = new QTreeWidgetItem(node);
            item->setText(0, r.value(QStringLiteral("CODE")).toString() + u' ' +
                                 r.value(QStringLiteral("NUMBER_TEXT")).toString().trimmed() + u' ' +
                                 r.value(QStringLiteral("NAME_TEXT")).toString().trimmed() + u' ' +
                                 FormatNumberText(QString(), r.value(QStringLiteral("QUANTITY")).toDouble()) + u' ' +
                                 r.value(QStringLiteral("UNIT")).toString().trimmed());
            // An item line gets just this flag and its level. NodeId gives 0 and NodeCode an empty
            // text for it, so code that needs a record has to test RoleItemLine first or go
            // through ChosenNode.
            item->setData(0, RoleItemLine, true);
            item->setData(0, RoleLevel, node->data(0, RoleLevel).toInt() + 1);
        }
    } else {
        const QList<QVariantMap> rows = WsRows(
            QStringLiteral(
                "select h.fcj_id, h.code, h.orign_id, h.job_type_id, h.from_date, h.to_date, h.last_level, h.fixed_price, "
                "h.instrument_id, c.brand brand_id, fcjname(:langid, h.fcj_id) description, fcjmemo(:langid, h.fcj_id) "
                "qualifier, paramsname('CAR_TYPE', :langid, h.car_id) cartype, menu_price(h.fcj_id, :pdec, 'y', "
                ":prefix) menuprice, (select count(*) from quick_search_memo q where nvl(q.brand_id, 0) = "
                "nvl(c.brand, 0) and q.code = 2 and q.nls_description = hungstr(fcjname(:langid, h.fcj_id))) "
                "quickcount, (select count(*) from ncar_tartozek t where t.fcj_id = h.fcj_id) ncar_tartozek_count, "
                "h.deleted from fcj_head h left join car_type c on c.cartype_id = h.car_id where h.ref_id = :pref and "
                "(h.deleted is null or :pdeleted = 'y') and fcj_has_child(h.fcj_id, :pcar, h.car_id, h.last_level, "
                ":pbrand) > 0 order by h.code, description"),
            {{QStringLiteral("langid"), WsLangId()},
             {QStringLiteral("pref"), NodeId(node)},
             {QStringLiteral("pcar"), CarTypeId() > 0 && !ZCheckBox1->isChecked() ? QVariant(CarTypeId()) : QVariant()},
             {QStringLiteral("pbrand"), dbc_brand->currentData().toInt() > 0 ? dbc_brand->currentData() : QVariant()},
             {QStringLiteral("pdeleted"), chk_deleted->isChecked() ? QStringLiteral("y") : QStringLiteral("n")},
             {QStringLiteral("pdec"), WsHomeDecimals()},
             {QStringLiteral("prefix"), Prefix}});
        for (const QVariantMap &r : rows)
            addNode(node, r, node->data(0, RoleLevel).toInt() + 1);
    }
    Loading = wasLoading;
}

// Maps an item line to the menu that holds it, so a caller gets a node with a record, or null when
// nothing is current.
QTreeWidgetItem *Tfcjmenues_frm::ChosenNode() const
{
    QTreeWidgetItem *node = tv->currentItem();
    if (node && node->data(0, RoleItemLine).toBool())
        node = node->parent();
    return node;
}

// Recomputes the buttons from the current node and has to run after anything that changes the
// node's roles or its number of children. The handlers trust these states: b_edit, for example, is
// read again by EditNode, and the hidden state of b_del blocks the Ctrl+Delete shortcut.
void Tfcjmenues_frm::tvClick()
{
    QTreeWidgetItem *node = tv->currentItem();
    const bool record = node && !node->data(0, RoleItemLine).toBool();
    if (Loading || true) {
        // The code is copied to ed_code just while no name is being searched. btn_searchClick
        // prefers a code over a name, so filling ed_code here would turn the next name search into
        // a code search. Signals are blocked because searchEdited would otherwise enable the
        // search button and make it the default on every move in the tree.
        if (record && re_name->text().isEmpty()) {
            const QSignalBlocker block(ed_code);
            ed_code->setText(NodeCode(node));
        } else if (!node) {
            const QSignalBlocker block(ed_code);
            ed_code->clear();
        }
    }
    const bool menu = record && node->data(0, RoleMenu).toBool();
    const bool heading = record && !menu;
    // A user who only looks the menus up (the service advisor) is not offered the buttons
    // that change them.
    const bool mayEdit = WsRight(QStringLiteral("fcj_editor"), false);
    // A new item needs no current node, so the first heading can be made in an empty tree; on an
    // item line the button is off.
    b_Newitem->setEnabled(mayEdit && (!node || record));
    b_newsub->setEnabled(mayEdit && heading);
    b_mod->setEnabled(mayEdit && heading);
    b_cpy->setEnabled(mayEdit && menu);
    // A heading without children may still be turned into a menu. childCount is also 0 for a
    // heading that was never opened, so this state is provisional until EditNode has loaded the
    // children. Top-level nodes are excluded by the parent test.
    b_edit->setEnabled(mayEdit && record && node->parent() && (menu || node->childCount() == 0));
    b_quickserach->setEnabled(b_edit->isEnabled() && node->data(0, RoleQuickCount).toInt() == 0);
    // Records of origin 1 cannot be deleted here. The button is hidden rather than disabled, and
    // DeleteNode and keyPressEvent test isHidden, so changing this to setEnabled would open both
    // of them.
    b_del->setVisible(mayEdit && record && node->data(0, RoleOrigin).toInt() != 1);
    if (record)
        b_del->setText(node->data(0, RoleDeleted).toBool() ? GetLangText(1000143, QStringLiteral("Visszaállít"))
                                                           : GetLangText(1000034, QStringLiteral("Delete")));
    // A hidden b_ok stands for browsing without choosing and stays disabled. Otherwise a menu that
    // is not deleted can be chosen, and any node of origin 4, even a heading. Menus of other
    // origins pass here and may still be refused in b_okClick.
    b_ok->setEnabled(!b_ok->isHidden() && record &&
                     ((menu && !node->data(0, RoleDeleted).toBool()) || node->data(0, RoleOrigin).toInt() == 4));
    if (b_ok->isEnabled())
        b_ok->setDefault(true);
}

// Hands the tree to the shared code search through small callbacks, so that search needs no
// knowledge of the roles. Item lines report an empty code and no data. Loading is set because
// expansions during the search would otherwise load through the itemExpanded handler as well, and
// painting is off until the search is done.
bool Tfcjmenues_frm::find_tv()
{
    TTreeSearchOps ops;
    ops.code = [](const QTreeWidgetItem *n) { return n->data(0, RoleItemLine).toBool() ? QString() : NodeCode(n); };
    ops.id = [](const QTreeWidgetItem *n) { return NodeId(n); };
    ops.isGroup = [](const QTreeWidgetItem *n) { return !n->data(0, RoleMenu).toBool(); };
    ops.hasData = [](const QTreeWidgetItem *n) { return !n->data(0, RoleItemLine).toBool(); };
    ops.expand = [this](QTreeWidgetItem *n, bool reload) { tv_expand(n, reload); };
    SearchRunning = true;
    tv->setUpdatesEnabled(false);
    const bool wasLoading = Loading;
    Loading = true;
    const bool result = TreeSearchByCode(tv, ed_code->text(), 0, ops);
    Loading = wasLoading;
    tv->setUpdatesEnabled(true);
    SearchRunning = false;
    return result;
}

// Looks for the text in captions, depth first from the current node or from the first one. The
// whole caption is compared in upper case, so code, vehicle type and price text match too. The
// start node is included, so a start that matches is found again.
bool Tfcjmenues_frm::find_name()
{
    const QString text = re_name->text().trimmed().toUpper();
    QTreeWidgetItem *start = tv->currentItem() ? tv->currentItem() : tv->topLevelItem(0);
    if (!start || text.isEmpty())
        return false;
    const int level = start->data(0, RoleLevel).toInt();
    QTreeWidgetItemIterator it(start);
    for (; *it; ++it) {
        QTreeWidgetItem *node = *it;
        // The search stays within the branch: started at level 2 it ends at the next level 1 node.
        // Nodes at level 2 without children are loaded as they are passed, and their level 3
        // children are compared next, but those are not opened in turn.
        if (node != start && node->data(0, RoleLevel).toInt() < level)
            break;
        if (node->data(0, RoleLevel).toInt() == level && node->childCount() == 0 &&
            !node->data(0, RoleItemLine).toBool()) {
            // Descendants are searched too: the level is loaded on the way.
            tv_expand(node, false);
        }
        if (node->text(0).toUpper().contains(text)) {
            tv->setCurrentItem(node);
            return true;
        }
    }
    tv->setCurrentItem(start);
    WsMessage(1002276, QStringLiteral("Nem talált adatot!"));
    return false;
}

// Keeps the two search fields exclusive: typing in one empties the other, with signals blocked so
// that the clearing does not call this method again. The search button becomes the default while
// there is text, so Enter searches; tvClick gives that role back to b_ok when a node can be
// chosen.
void Tfcjmenues_frm::searchEdited(QLineEdit *changed)
{
    if (Loading)
        return;
    QLineEdit *other = changed == ed_code ? re_name : ed_code;
    if (!changed->text().isEmpty()) {
        const QSignalBlocker block(other);
        other->clear();
    }
    btn_search->setEnabled(!ed_code->text().isEmpty() || !re_name->text().isEmpty());
    btn_search->setDefault(btn_search->isEnabled());
    if (btn_search->isEnabled())
        b_ok->setDefault(false);
}

void Tfcjmenues_frm::btn_searchClick()
{
    bool found = false;
    if (!ed_code->text().isEmpty())
        found = find_tv();
    else if (!re_name->text().isEmpty())
        found = find_name();
    // After a hit the search button stays off until the text is edited, since repeating the search
    // would start at the node just found and stop there.
    if (found) {
        btn_search->setEnabled(false);
        btn_search->setDefault(false);
    }
    tv->setFocus();
    tvClick();
}

// A null node stands for the root, so the whole tree is reloaded. Otherwise the old children are
// deleted and read again, and a caller must fetch its current node anew.
void Tfcjmenues_frm::reloadChildrenOf(QTreeWidgetItem *node)
{
    if (!node) {
        refresh();
        return;
    }
    tv_expand(node, true);
    node->setExpanded(true);
}

// Works out where the new heading goes and how long its own part of the code may be, then lets the
// editor save it. The level passed on is the parent's: 0 for a top-level heading, 1 for a child of
// a level 1 node. EditNode subtracts 1 from the node's level to pass the same value.
void Tfcjmenues_frm::NewHeading(bool sub)
{
    if (!(sub ? b_newsub : b_Newitem)->isEnabled() || !WsRight(QStringLiteral("fcj_editor"), true))
        return;
    QTreeWidgetItem *node = tv->currentItem();
    if (node && node->data(0, RoleItemLine).toBool())
        return;
    int parentId = 0, level = 0, origin = ShowCarTypeFilter ? 2 : 4, maxSub = 20, jobType = 0;
    QString parentCode;
    bool choosable = ShowCarTypeFilter && OnlyOrigins45;
    QTreeWidgetItem *parentNode = nullptr;
    if (node)
        jobType = node->data(0, RoleJobType).toInt();
    if (sub && node) {
        parentNode = node;
        parentId = NodeId(node);
        level = node->data(0, RoleLevel).toInt();
        origin = node->data(0, RoleOrigin).toInt();
        parentCode = NodeCode(node);
        // A full code has at most 20 characters, so below the parent code "21" 18 remain for the
        // new part.
        maxSub = 20 - int(parentCode.size());
        choosable = false;
    } else if (node && node->parent()) {
        parentNode = node->parent();
        parentId = NodeId(parentNode);
        level = node->data(0, RoleLevel).toInt() - 1;
        const int parentOrigin = parentNode->data(0, RoleOrigin).toInt();
        // A sibling under a parent of origin 1 becomes origin 2; any other parent origin is taken
        // over.
        origin = parentOrigin == 1 ? 2 : parentOrigin;
        parentCode = NodeCode(parentNode);
        // A sibling keeps the code length of the current node: with node "2110" under parent "21"
        // the own part may have 2 characters.
        maxSub = int(NodeCode(node).size() - parentCode.size());
        choosable = parentOrigin == 1 && ShowCarTypeFilter;
    } else if (node) {
        maxSub = int(NodeCode(node).size());
    }
    int id = 0;
    QString code = parentCode, description;
    if (!EditFcjHeading(id, parentId, level, maxSub, origin, QString(), code, description, choosable, jobType))
        return;
    {
        const QSignalBlocker block(ZCheckBox1);
        // The new heading has to appear in the reloaded tree, so the vehicle type restriction is
        // lifted. The signal is blocked because the toggle would refresh before the new code
        // stands in ed_code.
        ZCheckBox1->setChecked(true);
    }
    {
        const QSignalBlocker block(ed_code);
        ed_code->setText(code);
    }
    if (tv->topLevelItemCount() == 0 || !parentNode) {
        refresh();
        find_tv();
    } else {
        reloadChildrenOf(parentNode);
        find_tv();
    }
    tvClick();
    tv->setFocus();
}

// Edits the current node as a menu or as a heading. The children are loaded and the buttons
// recomputed first, because b_edit treats a heading that was never opened as empty.
void Tfcjmenues_frm::EditNode(bool asMenu)
{
    QTreeWidgetItem *node = tv->currentItem();
    if (!node || !(asMenu ? b_edit : b_mod)->isEnabled() || !WsRight(QStringLiteral("fcj_editor"), true))
        return;
    tv_expand(node, false);
    tvClick();
    if (asMenu && !b_edit->isEnabled())
        return; // a heading that turned out to have children
    QTreeWidgetItem *parentNode = node->parent();
    const QString parentCode = NodeCode(parentNode);
    // Cuts the node's own part out of the full code: "2110" under "21" gives "10". At the top
    // level the parent code is empty and the whole code remains.
    const QString subCode = NodeCode(node).mid(parentCode.size());
    int id = NodeId(node);
    int origin = node->data(0, RoleOrigin).toInt();
    int jobType = node->data(0, RoleJobType).toInt();
    int instrument = node->data(0, RoleInstrument).toInt();
    QString code = parentCode, description = node->data(0, RoleDescription).toString();
    QString tail = node->data(0, RoleTail).toString();
    const int level = node->data(0, RoleLevel).toInt() - 1;
    bool saved = false;
    if (asMenu) {
        QString price;
        saved = EditFcjMenu(dbc_brand->currentData().toInt(), id, NodeId(parentNode), level, origin, jobType, instrument,
                            subCode, code, description, price);
        if (saved) {
            // The caption's price part is the new one.
            QString marker = fmPriceFormat();
            // The price part is recognised by the format without its last three characters; the
            // default text "Ár: %s" leaves "Ár:". A translated format has to end in a separator
            // and %s for this to hold.
            marker.chop(3);
            const qsizetype at = marker.isEmpty() ? -1 : tail.indexOf(marker);
            if (at >= 0)
                tail = tail.left(at);
            while (tail.endsWith(u','))
                tail.chop(1);
            if (tail.isEmpty())
                tail = QStringLiteral(",");
            tail += FormatB(fmPriceFormat(), {price});
            // A heading saved through the menu editor is a menu from now on. The flag must be set
            // before the reload below, which uses it to read item lines instead of sub-headings.
            node->setData(0, RoleMenu, true);
        }
    } else {
        // The length of the own code part is fixed when the node has children or when ZCheckBox1
        // is off. Child codes are split by the length of the parent's code, so a longer or shorter
        // parent code would move that split. Otherwise the part may grow until the full code has
        // 20 characters.
        const int maxSub = !ZCheckBox1->isChecked() || node->childCount() > 0 ? int(subCode.size())
                                                                               : 20 - int(parentCode.size());
        saved = EditFcjHeading(id, NodeId(parentNode), level, maxSub, origin, subCode, code, description, false, jobType);
    }
    if (!saved)
        return;
    node->setData(0, RoleOrigin, origin);
    node->setData(0, RoleJobType, jobType);
    node->setData(0, RoleInstrument, instrument);
    node->setData(0, RoleCode, code);
    node->setData(0, RoleDescription, description);
    node->setData(0, RoleTail, tail);
    node->setText(0, code + QStringLiteral(" - ") + description + tail);
    {
        const QSignalBlocker block(ed_code);
        ed_code->setText(code);
    }
    tv_expand(node, true);
    tvClick();
    tv->setFocus();
}

void Tfcjmenues_frm::CopyMenu()
{
    QTreeWidgetItem *node = tv->currentItem();
    if (!node || !b_cpy->isEnabled() || !WsRight(QStringLiteral("fcj_editor"), true))
        return;
    try {
        WsProc(QStringLiteral("COPY_FCJ_MENU"), {{QStringLiteral("pfcjid"), NodeId(node)}, {QStringLiteral("plang"), WsLangId()}});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // The reload deletes the current node along with its siblings, so node must not be used below
    // this line; its parent is read before that happens.
    reloadChildrenOf(node->parent());
    find_tv();
    tvClick();
}

// Switches the deleted state: the same procedure is called for deleting and for restoring, and the
// node's flag decides which message checks and caption changes apply.
void Tfcjmenues_frm::DeleteNode()
{
    QTreeWidgetItem *node = tv->currentItem();
    if (!node || b_del->isHidden() || node->data(0, RoleItemLine).toBool() ||
        !WsRight(QStringLiteral("fcj_editor"), true))
        return;
    const bool deleted = node->data(0, RoleDeleted).toBool();
    // The accessory count was read when the level was loaded. It blocks deleting but not
    // restoring.
    if (!deleted && node->data(0, RoleAccessoryCount).toInt() > 0) {
        WsMessage(1012744, QStringLiteral("A menüt új jármű tartozékok használják, nem törölhető!"));
        return;
    }
    try {
        const QVariantMap out = WsProc(QStringLiteral("DELETE_FCJ"), {{QStringLiteral("pfcjid"), NodeId(node)}},
                                       {QStringLiteral("result")});
        if (out.value(QStringLiteral("result")).toInt() != 0) {
            WsMessage(1004811, QStringLiteral("Nem törölhető, mert van almenűje."));
            return;
        }
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // The local flag is changed after the procedure has succeeded, so a refusal or an exception
    // leaves the node as it was. With deleted rows shown the node stays and its caption is
    // adjusted; with them hidden it is removed from the tree without a reload.
    node->setData(0, RoleDeleted, !deleted);
    if (chk_deleted->isChecked()) {
        QString tail = node->data(0, RoleTail).toString();
        if (deleted)
            tail.remove(tail.indexOf(u' ' + fmDeletedText()), fmDeletedText().size() + 1);
        else
            tail += u' ' + fmDeletedText();
        node->setData(0, RoleTail, tail);
        node->setText(0, NodeCode(node) + QStringLiteral(" - ") + node->data(0, RoleDescription).toString() + tail);
    } else {
        delete node;
    }
    tvClick();
}

void Tfcjmenues_frm::QuickSearchEntry()
{
    QTreeWidgetItem *node = tv->currentItem();
    if (!node || !b_quickserach->isEnabled())
        return;
    if (WriteQuickSearchEntry(0, 2, node->data(0, RoleDescription).toString(), 0, NodeId(node),
                              node->data(0, RoleBrand).toInt()))
        node->setData(0, RoleQuickCount, 1);
    tvClick();
}

void Tfcjmenues_frm::FordVlm()
{
    QString vin = eb_vin->text(), code = ed_code->text();
    if (!ChooseFordVlmMenu(vin, code, b_ok->isHidden()))
        return;
    eb_vin->setText(vin);
    // A non-empty code set here runs searchEdited, which empties re_name, so the search goes by
    // code. It starts by itself for a code of exactly 8 characters; with any other length the code
    // is left in the field for the user.
    ed_code->setText(code);
    if (code.size() == 8)
        btn_searchClick();
}

void Tfcjmenues_frm::b_okClick()
{
    QTreeWidgetItem *node = ChosenNode();
    if (!node || !b_ok->isEnabled())
        return;
    const int origin = node->data(0, RoleOrigin).toInt();
    // With OnlyOrigins45 set, an origin 2 menu still has an enabled b_ok but ends here with a
    // message and the form stays open.
    if (OnlyOrigins45 && origin != 4 && origin != 5) {
        WsMessage(1004932, QStringLiteral("Csak saját (4) vagy sablon (5) eredetű menü választható!"));
        return;
    }
    done(QDialog::Accepted);
}

// The first load waits for the first show because ChooseFcjMenuJob sets the price prefix, the
// filters and the code after construction, and refresh has to see them. m_shown keeps a later show
// from reloading the tree and losing the position.
void Tfcjmenues_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    // The brand filter where the main window offers its brand.
    const bool brandShown = WsMainWindowShowsBrand();
    dbc_brand->setVisible(brandShown);
    if (auto *label = findChild<QLabel *>(QStringLiteral("lbl_brand")))
        label->setVisible(brandShown);
    Loading = false;
    refresh();
    // refresh has moved the focus to the tree, so the vehicle type list takes it after that call
    // when no type is chosen yet.
    if (!DBLookupComboBox1->isHidden() && CarTypeId() <= 0)
        DBLookupComboBox1->setFocus();
    else
        tv->setFocus();
}

// The three Ctrl shortcuts are consumed even when their button is off, so they never fall through
// to the base form. Each follows the state tvClick gave its button.
void Tfcjmenues_frm::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::ControlModifier) {
        if (e->key() == Qt::Key_Insert) {
            if (b_Newitem->isEnabled())
                NewHeading(false);
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (b_mod->isEnabled())
                EditNode(false);
            return;
        }
        if (e->key() == Qt::Key_Delete) {
            if (!b_del->isHidden())
                DeleteNode();
            return;
        }
    }
    TZForm::keyPressEvent(e);
}

bool Tfcjmenues_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Delete in the vehicle-type filter takes the filter off.
    if (watched == DBLookupComboBox1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        if (CarTypeId() != 0) {
            DBLookupComboBox1->setCurrentIndex(std::max(0, DBLookupComboBox1->findData(0)));
            if (!Loading)
                refresh();
        }
        return true;
    }
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::ControlModifier) {
            // Ctrl combinations are given to the form before the tree can use them for its own
            // navigation, and true keeps the tree from seeing them.
            keyPressEvent(key);
            return true;
        }
        const QString text = key->text();
        // Control characters and 127, which Delete produces, stay with the tree, as do keys
        // without text such as the arrows. A digit goes to the code field while the name field is
        // empty; after a "b" has started a name, a "4" is added to it and gives "b4".
        if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127) {
            if (text.at(0).isDigit() && re_name->text().isEmpty())
                ed_code->setText(ed_code->text() + text);
            else
                re_name->setText(re_name->text() + text);
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Runs the form for one choice, with the request as both input and output. A cancelled dialog sets
// fcjId to 0 and leaves the other fields as they came. The form lives until the function returns,
// so the chosen node can still be read after the dialog has closed.
bool ChooseFcjMenuJob(TFcjMenuJobRequest &request)
{
    auto form = std::make_unique<Tfcjmenues_frm>(QApplication::activeWindow());
    form->Prefix = request.prefix;
    form->SetCarTypeId(request.carTypeId);
    form->b_ok->setVisible(!request.browseOnly);
    form->ed_code->setText(request.code);
    form->eb_vin->setText(request.vin);
    form->ShowCarTypeFilter = request.showCarTypeFilter;
    form->OnlyOrigins45 = request.onlyOrigins45;
    if (!request.showCarTypeFilter) {
        form->DBLookupComboBox1->hide();
        form->findChild<QLabel *>(QStringLiteral("lbl_model"))->hide();
        // Ticking the box takes the vehicle type out of the queries, so a type id in the request
        // does not narrow a tree whose filter the user cannot see.
        form->ZCheckBox1->setChecked(true);
        form->ZCheckBox1->hide();
        form->setWindowTitle(GetLangText(1004734, QStringLiteral("FCJ menük")));
    }
    if (form->ShowModal() != QDialog::Accepted) {
        request.fcjId = 0;
        return false;
    }
    QTreeWidgetItem *node = form->ChosenNode();
    if (!node) {
        request.fcjId = 0;
        return false;
    }
    request.vin = form->eb_vin->text();
    request.fcjId = Tfcjmenues_frm::NodeId(node);
    request.code = Tfcjmenues_frm::NodeCode(node);
    // A top-level node gives 0, as its query does not read the fixed price.
    request.fixedPrice = node->parent() ? node->data(0, Tfcjmenues_frm::RolePrice).toDouble() : 0;
    request.carTypeId = form->CarTypeId();
    return true;
}

// Either of the two rights is enough to open the list; the methods that create, modify, copy or
// delete ask for the editor right again. The form is opened without b_ok, so nothing can be chosen
// and the request is dropped afterwards.
void ShowFcjMenus()
{
    if (!WsRight(QStringLiteral("fcj_editor_view"), false) && !WsRight(QStringLiteral("fcj_editor"), false)) {
        WsDenyBoth(QStringLiteral("fcj_editor_view"), QStringLiteral("fcj_editor"));
        return;
    }
    TFcjMenuJobRequest request;
    request.showCarTypeFilter = true;
    request.onlyOrigins45 = true;
    request.browseOnly = true;
    ChooseFcjMenuJob(request);
}
