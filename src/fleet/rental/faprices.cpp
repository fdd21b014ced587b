/*
 * Maintains the price lists of a rental fleet. Tfa_prices shows a chosen list, its intervals and,
 * for the focused interval, the asset groups with their amounts. Choosing a list or an interval
 * leads to refresh, which reloads the grids and switches the buttons; the handlers that change
 * rows write straight to the database and refresh again. Amounts are edited through
 * EditPriceValues, which fills a Tfa_prices_insupd dialog, calls its Setup and lets btn_OkClick
 * write them. The remembered interval and group ids keep the same rows focused across reloads, and
 * 0 in them means take the first row. Deleting only marks rows in their deleted column.
 */
#include "fleet/rental/faprices.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "fleet/rental/facodetables.h"
#include "fleet/rental/fadatamod.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::masterdata;

namespace qiro::fleet {

namespace {

QPushButton *PriceButton(QWidget *parent, const char *name, int textId, const char *text)
{
    return NamedButton<QPushButton>(parent, name, textId, text);
}

// The right is checked when a button is clicked. refresh leaves it out of the enabled state, so a
// user without it can still have enabled buttons whose handlers simply return. With no data module
// the answer is no.
bool PriceRight()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckRight(QStringLiteral("rent_price_edit"));
}

// Only an explicit Yes counts, so closing the box in any other way is a refusal.
bool Ask(int textId, const char *text)
{
    return AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtConfirmation, mbYes | mbNo) == mrYes;
}

// A null or invalid date becomes an empty text, so a list that starts on 5 March 2024 and has no
// end is shown by refresh as "2024.03.05. - ".
QString DayText(const QVariant &value)
{
    const QDateTime at = value.toDateTime();
    return value.isNull() || !at.isValid() ? QString() : at.date().toString(QStringLiteral("yyyy.MM.dd."));
}

} // namespace

// The order matters: widgets, queries and combo entries first, then the connections, and the first
// refresh last, because refresh opens the queries and writes to the labels and buttons made here.
Tfa_prices::Tfa_prices(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("fa_prices"));
    setWindowTitle(GetLangText(2001514, QStringLiteral("Árlista szerkesztése")));
    auto *layout = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    dblcbox_price_list = new QComboBox(this);
    dblcbox_price_list->setObjectName(QStringLiteral("dblcbox_price_list"));
    l_valid = new QLabel(this);
    l_valid->setObjectName(QStringLiteral("l_valid"));
    l_type = new QLabel(this);
    l_type->setObjectName(QStringLiteral("l_type"));
    l_price_type = new QLabel(this);
    l_price_type->setObjectName(QStringLiteral("l_price_type"));
    l_site_name = new QLabel(this);
    l_site_name->setObjectName(QStringLiteral("l_site_name"));
    head->addWidget(new QLabel(GetLangText(2001634, QStringLiteral("Árlista")), this), 0, 0);
    head->addWidget(dblcbox_price_list, 0, 1);
    head->addWidget(new QLabel(GetLangText(2001589, QStringLiteral("Érvényes")), this), 0, 2);
    head->addWidget(l_valid, 0, 3);
    head->addWidget(new QLabel(GetLangText(2001591, QStringLiteral("Típus")), this), 1, 0);
    head->addWidget(l_type, 1, 1);
    head->addWidget(new QLabel(GetLangText(2002022, QStringLiteral("A árlistát kezelő telephely:")), this), 1,
                    2);
    head->addWidget(l_site_name, 1, 3);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    layout->addLayout(head);

    // Deleted lists are left out, and "order by 2" sorts by the second column, the description,
    // not by the id. The combo is filled here and not by refresh, so a reload of the grids does
    // not pick up new lists.
    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral(
                 "select p.price_list_id id, paramsname('FA_PRICE_LIST', :l, p.price_list_id) description "
                 "from fa_price_list p where p.deleted is null order by 2"),
             {{QStringLiteral("l"), TFaDataMod::LangId()}})) {
        // The blank entry with id 0 goes in ahead of the first list, and the check after the loop
        // adds it when there are no lists. Index 0 therefore means no list in both cases, which
        // ChooseList relies on.
        if (dblcbox_price_list->count() == 0)
            dblcbox_price_list->addItem(QString(), 0);
        dblcbox_price_list->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                                    row.value(QStringLiteral("ID")));
    }
    if (dblcbox_price_list->count() == 0)
        dblcbox_price_list->addItem(QString(), 0);

    auto *grids = new QHBoxLayout;
    // Builds one titled grid and hands the pieces back through the reference parameters. The query
    // and the data source go into members because the view keeps reading through them after the
    // constructor has returned. The box and its layout are returned so that the caller can add its
    // own buttons under the grid.
    const auto gridBox = [this](int textId, const char *text, TZcxGrid *&grid, TZcxGridDBTableView *&tv,
                                std::unique_ptr<TZRpcClientDBQuery> &query,
                                std::unique_ptr<TDataSource> &source, const QList<TRegisterColumn> &columns,
                                const char *name) {
        auto *box = new QGroupBox(GetLangText(textId, QString::fromUtf8(text)), this);
        auto *v = new QVBoxLayout(box);
        query = std::make_unique<TZRpcClientDBQuery>();
        query->SetSession(TFaDataMod::Session());
        source = std::make_unique<TDataSource>();
        source->SetDataSet(query.get());
        grid = new TZcxGrid(box);
        grid->setObjectName(QStringLiteral("grid_") + QLatin1String(name));
        tv = CreateRegisterView(grid, columns, source.get());
        tv->setObjectName(QStringLiteral("tv_") + QLatin1String(name));
        v->addWidget(grid, 1);
        return std::make_pair(box, v);
    };
    // Shared by the three amount columns of the group grid. The part after the semicolon is for
    // negative amounts. Free km is a whole number and goes without it.
    const QString money = QStringLiteral(",##0.00;-,##0.00");
    auto [priceBox, priceLayout] = gridBox(
        2001608, "Kölcsönzési intervallumok", grid_price, tv_price, q_PRICE, m_priceSource,
        {{.field = QStringLiteral("NAME"), .textId = 2001604, .caption = QStringLiteral("Név"), .width = 150},
         {.field = QStringLiteral("UNIT"), .textId = 2001605, .caption = QStringLiteral("Egység")},
         {.field = QStringLiteral("PERIOD_FROM"), .textId = 2001606, .caption = QStringLiteral("Naptól")},
         {.field = QStringLiteral("PERIOD_TO"), .textId = 2001607, .caption = QStringLiteral("Napig")},
         {.field = QStringLiteral("DELETED"), .textId = 2001565, .caption = QStringLiteral("Törölt")}},
        "price");
    auto *priceButtons = new QHBoxLayout;
    btn_new_price_type = PriceButton(priceBox, "btn_new_price_type", 2001610, "Új");
    btn_delete_price_type = PriceButton(priceBox, "btn_delete_price_type", 2001611, "Töröl");
    priceButtons->addWidget(btn_new_price_type);
    priceButtons->addWidget(btn_delete_price_type);
    priceButtons->addStretch();
    priceLayout->addLayout(priceButtons);
    grids->addWidget(priceBox, 2);
    auto [groupBox, groupLayout] = gridBox(
        2001609, "Eszközcsoportok", grid_group, tv_group, q_asset_group, m_groupSource,
        {{.field = QStringLiteral("NAME"), .textId = 2001616, .caption = QStringLiteral("Név"), .width = 150},
         {.field = QStringLiteral("PRICE"),
          .textId = 2001617,
          .caption = QStringLiteral("Ár"),
          .displayFormat = money},
         {.field = QStringLiteral("FREE_KM"), .textId = 2001620, .caption = QStringLiteral("Szabad km")},
         {.field = QStringLiteral("UP_KM_PRICE"),
          .textId = 2001621,
          .caption = QStringLiteral("Túlfutás díja"),
          .displayFormat = money},
         {.field = QStringLiteral("PENALE"),
          .textId = 2001622,
          .caption = QStringLiteral("Kötbér"),
          .displayFormat = money},
         {.field = QStringLiteral("DELETED"), .textId = 2001565, .caption = QStringLiteral("Törölt")}},
        "group");
    auto *groupButtons = new QHBoxLayout;
    btn_new_asset_group = PriceButton(groupBox, "btn_new_asset_group", 2001612, "Új csoport");
    btn_edit_asset_group = PriceButton(groupBox, "btn_edit_asset_group", 2001613, "Csoport módosítása");
    btn_set_default = PriceButton(groupBox, "btn_set_default", 2001615, "Mindegyikre");
    btn_delete_asset_group = PriceButton(groupBox, "btn_delete_asset_group", 2001614, "Csoport törlése");
    for (QPushButton *b :
         {btn_new_asset_group, btn_edit_asset_group, btn_set_default, btn_delete_asset_group})
        groupButtons->addWidget(b);
    groupButtons->addStretch();
    // The label names the interval whose groups are listed, so it is put above the grid, at index
    // 0. It was created as a child of the form, and the layout moves it into the group box.
    groupLayout->insertWidget(0, l_price_type);
    groupLayout->addLayout(groupButtons);
    grids->addWidget(groupBox, 3);
    layout->addLayout(grids, 1);

    auto *bottom = new QHBoxLayout;
    chk_deleted_too =
        new QCheckBox(GetLangText(2002026, QStringLiteral("Megjeleníteni a törölteket is")), this);
    chk_deleted_too->setObjectName(QStringLiteral("chk_deleted_too"));
    btnSync = PriceButton(this, "btnSync", 2204659, "Szinkron");
    btn_exit = PriceButton(this, "btn_exit", 2001642, "Kilépés");
    bottom->addWidget(chk_deleted_too);
    bottom->addStretch();
    bottom->addWidget(btnSync);
    bottom->addWidget(btn_exit);
    layout->addLayout(bottom);

    // activated is emitted for a choice made by the user and not for setCurrentIndex, so
    // ChooseList can set the combo itself without being called again.
    connect(dblcbox_price_list, &QComboBox::activated, this,
            [this] { ChooseList(dblcbox_price_list->currentData().toInt()); });
    // Another interval has another set of groups, so the group id is dropped and refresh settles
    // on the first one. A partial refresh is enough and leaves the interval grid and its cursor
    // alone. The m_loading check keeps out the row changes that refresh itself causes while it
    // opens and positions the queries.
    connect(tv_price, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        if (!m_loading) {
            m_priceTypeId = FaHasRow(q_PRICE.get()) ? FaInt(q_PRICE.get(), "PRICE_TYPE_ID") : 0;
            m_groupId = 0;
            refresh(false);
        }
    });
    // Nothing depends on the focused group, so its id is just remembered for the next reload.
    connect(tv_group, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        if (!m_loading && FaHasRow(q_asset_group.get()))
            m_groupId = FaInt(q_asset_group.get(), "ASSET_GROUP_ID");
    });
    // Both queries filter on the deleted column, so the intervals have to be read again too.
    connect(chk_deleted_too, &QCheckBox::clicked, this, [this] { refresh(true); });
    connect(btn_new_price_type, &QPushButton::clicked, this, [this] { btn_new_price_typeClick(); });
    connect(btn_delete_price_type, &QPushButton::clicked, this, [this] { btn_delete_price_typeClick(); });
    connect(btn_new_asset_group, &QPushButton::clicked, this, [this] { btn_new_asset_groupClick(); });
    connect(btn_edit_asset_group, &QPushButton::clicked, this, [this] { btn_edit_asset_groupClick(); });
    connect(btn_set_default, &QPushButton::clicked, this, [this] { btn_set_defaultClick(); });
    connect(btn_delete_asset_group, &QPushButton::clicked, this, [this] { btn_delete_asset_groupClick(); });
    connect(btnSync, &QPushButton::clicked, this, [this] { btnSyncClick(); });
    connect(btn_exit, &QPushButton::clicked, this, [this] { reject(); });
    setMinimumSize(761, 502);
    FinishCreate();
    resize(1100, 620);
    // m_listId is still 0 here, so this clears the labels, opens both queries for no list and
    // leaves the change buttons disabled. It has to be a full refresh because only that gives
    // q_PRICE its statement.
    refresh(true);
}

Tfa_prices::~Tfa_prices() = default;

// An id that is not in the combo falls back to no list: for an unknown 7, findData gives -1, the
// combo goes to the blank entry at index 0 and m_listId becomes 0.
void Tfa_prices::ChooseList(int listId)
{
    const int at = dblcbox_price_list->findData(listId);
    dblcbox_price_list->setCurrentIndex(std::max(0, at));
    // Choosing the current list again keeps the focused interval and group and reads nothing.
    if (listId == m_listId)
        return;
    m_listId = at < 0 ? 0 : listId;
    // The remembered ids belong to the previous list. Cleared, they make refresh start on the
    // first interval and group of the new one. m_priceId needs no reset because refresh works it
    // out anew.
    m_priceTypeId = 0;
    m_groupId = 0;
    refresh(true);
}

// Reads the head data of the chosen list from the database at each call, and gives an empty map
// when no list is chosen, which refresh takes as nothing to show. A missing type is read as 'E',
// and a missing site as the result of self_site(), so a list without a site is treated as the
// local one's.
QVariantMap Tfa_prices::listRow() const
{
    if (m_listId <= 0)
        return {};
    return RegisterQueryRow(
        QStringLiteral(
            "select p.valid_from, p.valid_to, nvl(p.type, 'E') type, nvl(p.site_id, self_site()) site_id, "
            "s.site_name, p.price_list_guid, paramsname('FA_PRICE_LIST', :l, p.price_list_id) description "
            "from fa_price_list p left join site s on s.site_id = nvl(p.site_id, self_site()) where "
            "p.price_list_id = :p"),
        {{QStringLiteral("l"), TFaDataMod::LangId()}, {QStringLiteral("p"), m_listId}});
}

// Goes through listRow, so each call is a database query and sees the managing site as it is now,
// not as it was at the last refresh. The handlers call it again before writing for that reason.
// With no list or no data module the list counts as not own.
bool Tfa_prices::ownSiteList() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return m_listId > 0 && dm && listRow().value(QStringLiteral("SITE_ID")).toInt() == dm->OwnSiteId();
}

// Reloads the group grid in every case and, when full is true, the interval grid before it. The
// order follows the dependency: the list gives the intervals, the focused interval gives
// m_priceId, and that selects the groups. The buttons come last because they depend on what was
// found.
void Tfa_prices::refresh(bool full)
{
    // Closing, opening and positioning the queries can move the focused row. With the flag set,
    // the row handlers ignore that; otherwise they would overwrite the remembered ids and call
    // refresh from inside itself.
    m_loading = true;
    const QVariantMap list = listRow();
    const bool chosen = !list.isEmpty();
    l_valid->setText(chosen ? DayText(list.value(QStringLiteral("VALID_FROM"))) + QStringLiteral(" - ") +
                                  DayText(list.value(QStringLiteral("VALID_TO")))
                            : QString());
    // Only 'E' gives the external text; any other type is shown as internal. A list without a type
    // arrives as 'E' from listRow.
    l_type->setText(!chosen ? QString()
                    : list.value(QStringLiteral("TYPE")).toString() == QLatin1String("E")
                        ? GetLangText(2001592, QStringLiteral("Külső kölcsönzés"))
                        : GetLangText(2001593, QStringLiteral("Belső kölcsönzés")));
    l_site_name->setText(list.value(QStringLiteral("SITE_NAME")).toString());
    const QString deleted = chk_deleted_too->isChecked() ? QStringLiteral("y") : QStringLiteral("n");
    if (full) {
        q_PRICE->Close();
        q_PRICE->SetSql({QStringLiteral(
            "select paramsname('FA_PRICE_TYPE', :langid, t.price_type_id) name, paramsname('FA_PRICE_UNIT', "
            ":langid, "
            "t.price_unit_id) unit, t.period_from, t.period_to, p.price_id, t.orderstr, t.price_type_id, "
            "p.deleted from "
            "fa_price p join fa_price_type t on t.price_type_id = p.price_type_id where p.price_list_id = "
            ":price_list_id and (p.deleted is null or :pDeleted = 'y') order by t.orderstr, "
            "t.price_type_id")});
        TFaDataMod::SetParam(*q_PRICE, QStringLiteral("langid"), TFaDataMod::LangId());
        TFaDataMod::SetParam(*q_PRICE, QStringLiteral("price_list_id"), m_listId);
        TFaDataMod::SetParam(*q_PRICE, QStringLiteral("pDeleted"), deleted);
        q_PRICE->Open();
        if (q_PRICE->RecordCount() == 0) {
            m_priceTypeId = 0;
        } else {
            // With no remembered interval the first row is taken. Otherwise the cursor is put back
            // on the remembered one, so a reload after a change does not throw the user to the top
            // of the grid.
            if (m_priceTypeId == 0)
                m_priceTypeId = FaInt(q_PRICE.get(), "PRICE_TYPE_ID");
            q_PRICE->Locate(QStringLiteral("PRICE_TYPE_ID"), m_priceTypeId, {});
        }
    }
    const bool prices = q_PRICE->Active() && q_PRICE->RecordCount() > 0;
    // Taken from the row under the cursor, so it matches what the grid shows. 0 means there is no
    // interval; the handlers that need one test for it, and the group query is opened with it all
    // the same, which lets later code ask for its record count.
    m_priceId = prices ? FaInt(q_PRICE.get(), "PRICE_ID") : 0;
    l_price_type->setText(prices ? FaText(q_PRICE.get(), "NAME") : QString());
    q_asset_group->Close();
    q_asset_group->SetSql({QStringLiteral(
        "select g.orderstr, v.price_value_id, v.asset_group_id, paramsname('FA_ASSET_GROUP', :langid, "
        "v.asset_group_id) name, v.price_id, v.price, v.free_km, v.up_km_price, v.penale, v.deleted from "
        "fa_price_value v join fa_asset_group g on g.id = v.asset_group_id where v.price_id = :price_id and "
        "(v.deleted is null or :pDeleted = 'y') order by g.orderstr, g.id")});
    TFaDataMod::SetParam(*q_asset_group, QStringLiteral("langid"), TFaDataMod::LangId());
    TFaDataMod::SetParam(*q_asset_group, QStringLiteral("price_id"), m_priceId);
    TFaDataMod::SetParam(*q_asset_group, QStringLiteral("pDeleted"), deleted);
    q_asset_group->Open();
    const bool groups = q_asset_group->RecordCount() > 0;
    // The same rule as for the intervals: forget the group when there is none, take the first when
    // none is remembered, otherwise return to the remembered one.
    if (!groups) {
        m_groupId = 0;
    } else {
        if (m_groupId == 0)
            m_groupId = FaInt(q_asset_group.get(), "ASSET_GROUP_ID");
        q_asset_group->Locate(QStringLiteral("ASSET_GROUP_ID"), m_groupId, {});
    }
    // A list is changed only at the site that manages it.
    const bool own = chosen && ownSiteList();
    // The site name turns red when another site manages the list. The normal colour is set back
    // explicitly from the form's palette because the label keeps its own palette between calls and
    // would stay red.
    QPalette palette = l_site_name->palette();
    palette.setColor(QPalette::WindowText,
                     chosen && !own ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    l_site_name->setPalette(palette);
    // Each button needs its own level of data. On an own list without intervals just New interval
    // and Sync are enabled; an interval adds its deletion and New group; a group row adds the
    // rest.
    btn_new_price_type->setEnabled(own);
    btnSync->setEnabled(own);
    btn_delete_price_type->setEnabled(own && prices);
    btn_new_asset_group->setEnabled(own && prices);
    // Setting all groups is in this set because it updates existing value rows and creates none,
    // so it needs at least one group.
    for (QPushButton *b : {btn_edit_asset_group, btn_delete_asset_group, btn_set_default})
        b->setEnabled(own && groups);
    m_loading = false;
}

// The site and the right are checked here again even though refresh disables the button, because
// the method is public and the managing site may have changed since.
void Tfa_prices::btn_new_price_typeClick()
{
    if (!ownSiteList() || !PriceRight())
        return;
    QString name;
    const int type = SelectPriceType(0, name);
    if (type <= 0)
        return;
    // A price type is in a list once, a deleted one too (it comes back with Delete).
    if (RegisterQueryRow(
            QStringLiteral("select count(*) n from fa_price where price_list_id = :l and price_type_id = :t"),
            {{QStringLiteral("l"), m_listId}, {QStringLiteral("t"), type}})
            .value(QStringLiteral("N"))
            .toInt() > 0) {
        AppMessageDlg(GetLangText(2001623, QStringLiteral("Ez az intervallum már szerepel az árlistában!")),
                      mtWarning, mbOK);
        return;
    }
    // The insert and its commit travel in one block, so no transaction is left open between calls.
    // Only the interval row is written; groups are added to it one by one in
    // btn_new_asset_groupClick.
    RegisterExec(QStringLiteral("begin insert into fa_price (price_id, price_list_id, price_type_id) values "
                                "(fa_price_seq.nextval, :l, :t); commit; end;"),
                 {{QStringLiteral("l"), m_listId}, {QStringLiteral("t"), type}});
    // Remembering the new type makes refresh put the cursor on the interval just added.
    m_priceTypeId = type;
    refresh(true);
}

// One button does both directions: a row with an empty deleted mark is deleted, a marked one is
// restored. Marked rows can be reached only while the check box shows them.
void Tfa_prices::btn_delete_price_typeClick()
{
    if (m_priceId <= 0 || !ownSiteList() || !PriceRight())
        return;
    const bool restore = !FaText(q_PRICE.get(), "DELETED").isEmpty();
    if (!(restore ? Ask(2002023, "Visszaállítja az intervallumot az árlistában?")
                  : Ask(2001624, "Törli az intervallumot az árlistából?")))
        return;
    // The second question is asked only if group rows are listed. A No there cancels the whole
    // operation, not just the part about the groups. With deleted rows hidden, an interval whose
    // groups are all deleted gets no second question.
    const bool values = q_asset_group->RecordCount() > 0;
    if (values && !(restore ? Ask(2002024, "Az eszközcsoportok árait is visszaállítja?")
                            : Ask(2001625, "Az eszközcsoportok árai is törlődnek. Folytatja?")))
        return;
    // The mark is put into the statement as text because null and 'y' are fixed literals here; the
    // id stays a bound parameter. Both tables are changed in one block with one commit, so an
    // interval and its values change together. All value rows of the price are touched, so a
    // restore also brings back groups that had been deleted singly.
    const QString flag = restore ? QStringLiteral("null") : QStringLiteral("'y'");
    RegisterExec(QStringLiteral(
                     "begin update fa_price_value set deleted = %1 where price_id = :p; update fa_price set "
                     "deleted = %1 where price_id = :p; commit; end;")
                     .arg(flag),
                 {{QStringLiteral("p"), m_priceId}});
    // A deleted interval may no longer be listed, so the cursor goes to the first one instead of
    // looking for it.
    m_priceTypeId = 0;
    refresh(true);
}

// Needs a focused interval, since a value row belongs to a price and not directly to the list.
void Tfa_prices::btn_new_asset_groupClick()
{
    if (m_priceId <= 0 || !ownSiteList() || !PriceRight())
        return;
    QString name;
    const int group = SelectAssetGroup(0, name);
    if (group <= 0)
        return;
    // The count does not look at the deleted mark, so a group that is deleted and hidden also
    // blocks a second row. It comes back with the delete button once deleted rows are shown.
    if (RegisterQueryRow(QStringLiteral("select count(*) n from fa_price_value where price_id = :p and "
                                        "asset_group_id = :g"),
                         {{QStringLiteral("p"), m_priceId}, {QStringLiteral("g"), group}})
            .value(QStringLiteral("N"))
            .toInt() > 0) {
        AppMessageDlg(GetLangText(2001626, QStringLiteral("Ez az eszközcsoport már szerepel az árlistában!")),
                      mtWarning, mbOK);
        return;
    }
    // The new group starts with all four amounts at 0; they are filled in afterwards with the edit
    // button.
    RegisterExec(QStringLiteral(
                     "begin insert into fa_price_value (price_value_id, price_id, asset_group_id, price, "
                     "free_km, up_km_price, penale) values (fa_price_value_seq.nextval, :p, :g, 0, 0, 0, 0); "
                     "commit; end;"),
                 {{QStringLiteral("p"), m_priceId}, {QStringLiteral("g"), group}});
    m_groupId = group;
    // The intervals did not change, so only the groups are read again, with the cursor on the new
    // one through m_groupId.
    refresh(false);
}

// The current amounts are passed from the grid row, and the dialog starts with them. The positive
// value id selects the update of this one row, and mode 1 allows saving. The grid is read again
// only if something was saved.
void Tfa_prices::btn_edit_asset_groupClick()
{
    if (!FaHasRow(q_asset_group.get()) || !ownSiteList() || !PriceRight())
        return;
    if (EditPriceValues(FaInt(q_asset_group.get(), "PRICE_VALUE_ID"), 1, m_priceId,
                        dblcbox_price_list->currentText(), l_price_type->text(),
                        FaText(q_asset_group.get(), "NAME"), FaField(q_asset_group.get(), "PRICE").toDouble(),
                        FaInt(q_asset_group.get(), "FREE_KM"),
                        FaField(q_asset_group.get(), "UP_KM_PRICE").toDouble(),
                        FaField(q_asset_group.get(), "PENALE").toDouble(), this))
        refresh(false);
}

// A value id of 0 switches the dialog to all groups of the interval. No group name or amounts are
// passed, because the rows may differ and only the columns the user ticks are written.
void Tfa_prices::btn_set_defaultClick()
{
    if (m_priceId <= 0 || !ownSiteList() || !PriceRight())
        return;
    if (EditPriceValues(0, 1, m_priceId, dblcbox_price_list->currentText(), l_price_type->text(), QString(),
                        0, 0, 0, 0, this))
        refresh(false);
}

// Deletes or restores one group of the focused interval, depending on its mark, in the same way as
// for intervals. The interval itself is not touched.
void Tfa_prices::btn_delete_asset_groupClick()
{
    if (!FaHasRow(q_asset_group.get()) || !ownSiteList() || !PriceRight())
        return;
    const bool restore = !FaText(q_asset_group.get(), "DELETED").isEmpty();
    if (!(restore ? Ask(2002025, "Visszaállítja az eszközcsoport árait?")
                  : Ask(2001627, "Törli az eszközcsoport árait?")))
        return;
    RegisterExec(QStringLiteral(
                     "begin update fa_price_value set deleted = %1 where price_id = :p and asset_group_id = "
                     ":g; commit; end;")
                     .arg(restore ? QStringLiteral("null") : QStringLiteral("'y'")),
                 {{QStringLiteral("p"), m_priceId},
                  {QStringLiteral("g"), FaInt(q_asset_group.get(), "ASSET_GROUP_ID")}});
    // The group disappears from the grid only when it was deleted and deleted rows are hidden;
    // then the cursor goes to the first group. In the other cases the row is still listed and
    // stays focused.
    if (!restore && !chk_deleted_too->isChecked())
        m_groupId = 0;
    refresh(false);
}

// Asks for the support role instead of the price editing right, but still only for an own list.
// The procedure gets the list's GUID, not the numeric id used elsewhere in this form.
void Tfa_prices::btnSyncClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->HasSupportLevel1Role(true) || !ownSiteList())
        return;
    RunRegisterProc(QStringLiteral("FA_SYNC_PRICELIST"),
                    {{QStringLiteral("pGUID"), listRow().value(QStringLiteral("PRICE_LIST_GUID"))}});
}

// Builds the dialog for both of its uses, with a check box beside each amount. Setup then decides
// whether the boxes are shown, so it has to run before the dialog is opened.
Tfa_prices_insupd::Tfa_prices_insupd(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("fa_prices_insupd"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl_edit"));
    auto *grid = new QGridLayout(panel);
    l_list = new QLabel(panel);
    l_type = new QLabel(panel);
    l_group = new QLabel(panel);
    l_group->setObjectName(QStringLiteral("l_group"));
    grid->addWidget(new QLabel(GetLangText(2001634, QStringLiteral("Árlista")), panel), 0, 0);
    grid->addWidget(l_list, 0, 1);
    grid->addWidget(new QLabel(GetLangText(2001635, QStringLiteral("Intervallum")), panel), 1, 0);
    grid->addWidget(l_type, 1, 1);
    grid->addWidget(new QLabel(GetLangText(2001636, QStringLiteral("Eszközcsoport")), panel), 2, 0);
    grid->addWidget(l_group, 2, 1);
    // The C locale gives a decimal point whatever the system's settings are. The spin box rounds
    // to two decimals and clamps to the range, so 12.346 is shown as 12.35 and -5 as 0, and OK
    // saves what is shown.
    const auto amount = [panel](const char *name) {
        auto *spin = new QDoubleSpinBox(panel);
        spin->setObjectName(QString::fromLatin1(name));
        spin->setLocale(QLocale::c());
        spin->setDecimals(2);
        spin->setRange(0, 999999999);
        return spin;
    };
    ce_price = amount("ce_price");
    ce_free_km = new QSpinBox(panel);
    ce_free_km->setObjectName(QStringLiteral("ce_free_km"));
    ce_free_km->setRange(0, 9999999);
    ce_up_km_price = amount("ce_up_km_price");
    ce_penale = amount("ce_penale");
    // The edits are held by value and the check boxes by address: the edits exist already, while
    // the boxes are created in the loop and stored in their members through the pointer. The four
    // edits must therefore be made before this table.
    const struct
    {
        int textId;
        const char *text;
        QWidget *edit;
        QCheckBox **check;
        const char *name;
    } rows[] = {{2001628, "Ár", ce_price, &chk_price, "chk_price"},
                {2001631, "Szabad km", ce_free_km, &chk_free_km, "chk_free_km"},
                {2001632, "Túlfutás km díja", ce_up_km_price, &chk_up_km_price, "chk_up_km_price"},
                {2001633, "Kötbér", ce_penale, &chk_penale, "chk_penale"}};
    // Rows 0 to 2 hold the list, interval and group names, so the amounts take rows 3 to 6.
    int r = 3;
    for (const auto &row : rows) {
        *row.check = new QCheckBox(panel);
        (*row.check)->setObjectName(QString::fromLatin1(row.name));
        grid->addWidget(new QLabel(GetLangText(row.textId, QString::fromUtf8(row.text)), panel), r, 0);
        grid->addWidget(row.edit, r, 1);
        grid->addWidget(*row.check, r++, 2);
        // The lambda gets its own copy of the pointer because the table is gone once the
        // constructor returns.
        QWidget *edit = row.edit;
        connect(*row.check, &QCheckBox::toggled, edit, [edit](bool on) { edit->setEnabled(on); });
    }
    // btn_Ok gets its value in this call, so it can be connected only afterwards.
    LayOutEditDialog(this, panel, btn_Ok, btn_Cancel);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    FinishCreate();
}

// Call it after the ids, the mode and the texts are set and before exec: it works from
// priceValueId and mode, and replaces the group name with the text for all groups when the id is
// not positive.
void Tfa_prices_insupd::Setup()
{
    const bool all = priceValueId <= 0;
    if (all)
        l_group->setText(GetLangText(2001640, QStringLiteral("MINDEN ESZKÖZCSOPORTRA")));
    for (QCheckBox *c : {chk_price, chk_free_km, chk_up_km_price, chk_penale}) {
        c->setVisible(all);
        c->setChecked(false);
    }
    // Set directly, because unticking a box that is already clear emits no toggled signal. For a
    // single group the edits are open at once; for all groups each one waits for its box.
    for (QWidget *e : std::initializer_list<QWidget *>{ce_price, ce_free_km, ce_up_km_price, ce_penale})
        e->setEnabled(!all);
    setWindowTitle(mode == 2 ? GetLangText(2001637, QStringLiteral("Ár adatai"))
                   : all ? GetLangText(2001639, QStringLiteral("Ár beállítása minden eszközcsoportra"))
                         : GetLangText(2001638, QStringLiteral("Ár módosítása")));
    // Mode 2 is for viewing only: the whole panel is disabled, and btn_OkClick writes nothing in
    // any mode but 1.
    if (mode == 2)
        findChild<QWidget *>(QStringLiteral("pnl_edit"))->setEnabled(false);
}

// Writes one value row when priceValueId is positive, otherwise the ticked columns of all rows of
// the price. A database error is shown and the dialog stays open with the entered amounts, and
// saved stays false.
void Tfa_prices_insupd::btn_OkClick()
{
    saved = false;
    if (mode != 1) {
        reject();
        return;
    }
    try {
        if (priceValueId > 0) {
            RegisterExec(QStringLiteral(
                             "begin update fa_price_value set price = :pr, free_km = :fk, up_km_price = :uk, "
                             "penale = :pe where price_value_id = :id; commit; end;"),
                         {{QStringLiteral("pr"), ce_price->value()},
                          {QStringLiteral("fk"), ce_free_km->value()},
                          {QStringLiteral("uk"), ce_up_km_price->value()},
                          {QStringLiteral("pe"), ce_penale->value()},
                          {QStringLiteral("id"), priceValueId}});
        } else {
            QStringList sets;
            QList<QPair<QString, QVariant>> params{{QStringLiteral("p"), priceId}};
            // Adds a column to the update only if its box is ticked, with the bound parameter
            // named after the column. With price and penale ticked the statement sets "price =
            // :price, penale = :penale", and the other two columns keep their values.
            const auto take = [&](QCheckBox *check, const char *column, const QVariant &value) {
                if (!check->isChecked())
                    return;
                sets << QStringLiteral("%1 = :%1").arg(QLatin1String(column));
                params << qMakePair(QString::fromLatin1(column), value);
            };
            take(chk_price, "price", ce_price->value());
            take(chk_free_km, "free_km", ce_free_km->value());
            take(chk_up_km_price, "up_km_price", ce_up_km_price->value());
            take(chk_penale, "penale", ce_penale->value());
            // A No returns to the open dialog, so the ticks and amounts can still be corrected.
            if (!Ask(2001641, "Minden eszközcsoport árát átírja?"))
                return;
            // Every row of the price, deleted ones too, takes the checked columns.
            if (!sets.isEmpty())
                RegisterExec(
                    QStringLiteral("begin update fa_price_value set %1 where price_id = :p; commit; end;")
                        .arg(sets.join(QStringLiteral(", "))),
                    params);
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    saved = true;
    accept();
}

// Runs the dialog modally and gives true only if it was accepted with saved set, which the callers
// use to decide on a reload. Setup comes after the fields are filled because it may overwrite the
// group name.
bool EditPriceValues(int priceValueId, int mode, int priceId, const QString &listName,
                     const QString &typeName, const QString &groupName, double price, int freeKm,
                     double upKmPrice, double penalty, QWidget *owner)
{
    Tfa_prices_insupd dialog(owner);
    dialog.priceValueId = priceValueId;
    dialog.mode = mode;
    dialog.priceId = priceId;
    dialog.l_list->setText(listName);
    dialog.l_type->setText(typeName);
    dialog.l_group->setText(groupName);
    dialog.ce_price->setValue(price);
    dialog.ce_free_km->setValue(freeKm);
    dialog.ce_up_km_price->setValue(upKmPrice);
    dialog.ce_penale->setValue(penalty);
    dialog.Setup();
    return dialog.exec() == QDialog::Accepted && dialog.saved;
}

void ShowPriceListEditing()
{
    // The form takes its session and language from the rental data module, so that has to be there
    // before the window is built.
    if (!EnsureFaDataMod())
        return;
    Tfa_prices window(QApplication::activeWindow());
    window.exec();
}

} // namespace qiro::fleet
