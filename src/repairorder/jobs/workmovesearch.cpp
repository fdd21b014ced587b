/*
 * Finds the open repair orders of the current site that parts can be issued to and opens the parts
 * issue for the chosen one. The filter fields are gathered into a TMoveSearchFilter,
 * WorkmoveSearchSql turns that into a statement with named placeholders, and b_searchClick binds
 * the values, opens q_wkf and positions it for the grid. Any change of a filter closes the list
 * again through FilterChanged, so a search has to come before b_moveClick can open a row.
 * m_currentWorkOrder carries the chosen repair order from one search to the next, and m_searching
 * protects it while the query is being opened. A scanned job code goes straight to the parts issue
 * without the list.
 */
#include "repairorder/jobs/workmovesearch.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/brandchecklist.h"
#include "parts/common/partsservices.h"
#include "partners/customerselect.h"
#include "repairorder/jobs/jobdata.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/mainform.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QListWidgetItem>
#include <QShowEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <tuple>

using namespace qiro::repairorder;
using namespace qiro::workshop;

namespace {

// The captions in this file are UTF-8 literals with accented letters, so they are converted with
// fromUtf8; fromLatin1 would garble them.
QString wsmText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// Builds the statement from the set filters alone: an empty text, a zero id or an invalid date
// adds neither a condition nor a placeholder. b_searchClick binds under the same tests, so a
// condition added or changed here needs its matching bind there. Typed values never enter the text
// itself.
QString WorkmoveSearchSql(const TMoveSearchFilter &f)
{
    // The aliases are used by name elsewhere: the grid columns, the cell colours, Locate on wkf_id
    // and the brand check in b_moveClick. The three part sums share one restriction, work items of
    // witype_id 1 in jobs whose state is not in the listed ones, where job_status stands in for a
    // missing wkstat_id. They must keep the same restriction, or comparing them with each other
    // loses its meaning. coalesce makes a repair order without such items give 0 instead of null.
    QString sql = QStringLiteral(
        "select prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) wkfnumber, c.lic_plate_num, c.vin_number, "
        "c.cartype_desc, w.wkf_id, w.wkstat_id, w.car_arrived, c.brand_id, (select b.brand from ncar_brand b where "
        "b.brand_id = c.brand_id) brandname, (select p.cus_name || nvl2(p.cus_code, ' (' || p.cus_code || ')', "
        "'') from customer p where p.cus_id = w.payer) payer, w.payer cus_id, w.memo, (select l.cus_link_name from "
        "cus_link l where l.cus_link_id = w.advisor) cus_link_name, (select b.brand from ncar_brand b where b.brand_id "
        "= c.brand_id) || ' ' || c.cartype_desc brand_model, w.max_price, (select s.description from code_list s where s.list_name = 'work_status' and s.item_id = "
        "w.wkstat_id) statusname, (select coalesce(sum(i.quantity), 0) from work_item i, job j where j.job_id = "
        "i.job_id and j.wkf_id = w.wkf_id and i.witype_id = 1 and coalesce(j.wkstat_id, j.job_status, 0) not in (1, 2, "
        "10, 14, 17)) total_parts, (select coalesce(sum(i.complete_quantity), 0) from work_item i, job j where "
        "j.job_id = i.job_id and j.wkf_id = w.wkf_id and i.witype_id = 1 and coalesce(j.wkstat_id, j.job_status, 0) "
        "not in (1, 2, 10, 14, 17)) completed_parts, (select coalesce(sum(i.reserved_quantity), 0) from work_item i, "
        "job j where j.job_id = i.job_id and j.wkf_id = w.wkf_id and i.witype_id = 1 and coalesce(j.wkstat_id, "
        "j.job_status, 0) not in (1, 2, 10, 14, 17)) reserved_parts from workform w, car c where c.car_id = w.car_id "
        "and w.site_id = :psite and w.wkstat_id <= 4 and not exists (select 1 from workform_xentry x where x.wkf_id = "
        "w.wkf_id and x.locked is not null)");
    // The column is upper-cased, so the bound value must be upper case too; b_searchClick converts
    // the plate, the VIN and the damage number. The match is on the beginning of the value.
    if (!f.plate.isEmpty())
        sql += QStringLiteral(" and upper(c.lic_plate_num) like :pplate || '%'");
    if (!f.vin.isEmpty())
        sql += QStringLiteral(" and upper(c.vin_number) like :pvin || '%'");
    if (f.workTypeId > 0)
        sql += QStringLiteral(" and w.worktype_id = :pworktype");
    if (f.payTypeId > 0)
        sql += QStringLiteral(" and w.wptype_id = :pwptype");
    // The own order number belongs to the vehicle order and reaches the repair order through the
    // car's car_guid. Neither side is upper-cased here, so the match depends on case.
    if (!f.ownOrderNumber.isEmpty())
        sql += QStringLiteral(" and c.car_guid in (select o.car_guid from vehicle_order o where o.own_order_number "
                              "like :pownorder || '%')");
    if (!f.prefixFrom.isEmpty())
        sql += QStringLiteral(" and w.wkf_prefix = :pprefix and w.wkf_year between :pyear1 and :pyear2 and "
                              "w.wkf_serial between :pserial1 and :pserial2");
    // A list cannot be bound to one placeholder, so each brand gets its own, numbered from 1:
    // three brands give ":pbrand1, :pbrand2, :pbrand3". The brands are compared with those
    // assigned to the repair order's number prefix, not with the car's brand.
    if (!f.brandIds.isEmpty()) {
        QStringList names;
        for (int i = 0; i < f.brandIds.size(); ++i)
            names << QStringLiteral(":pbrand%1").arg(i + 1);
        sql += QStringLiteral(" and w.wkf_prefix in (select p.prefix_value from prefix p, prefix_brand pb where "
                              "pb.prefix_id = p.prefix_id and pb.brand_id in (%1))")
                   .arg(names.join(QStringLiteral(", ")));
    }
    if (!f.damageNumber.isEmpty())
        sql += QStringLiteral(" and upper(w.damage_no) like :pdamage || '%'");
    if (f.payerId > 0)
        sql += QStringLiteral(" and c.payer = :ppayer");
    if (f.ownerId > 0)
        sql += QStringLiteral(" and c.owner = :powner");
    if (f.arrivedFrom.isValid())
        sql += QStringLiteral(" and w.car_arrived >= :parrived1");
    // The upper bound is inclusive, which takes in the whole last day because b_searchClick binds
    // it as 23:59:59.
    if (f.arrivedTo.isValid())
        sql += QStringLiteral(" and w.car_arrived <= :parrived2");
    // The sums are select aliases and cannot be used in the where clause of their own select,
    // hence the outer select. With 5 parts needed and 3 issued, 2 reserved match state 2 and 1
    // reserved matches state 3. State 1 also matches a repair order with no parts at all, since 0
    // = 0 and nothing is reserved.
    if (f.itemsState == 1)
        sql = QStringLiteral("select * from (") + sql +
              QStringLiteral(") where total_parts = completed_parts and reserved_parts = 0");
    else if (f.itemsState == 2)
        sql = QStringLiteral("select * from (") + sql +
              QStringLiteral(") where total_parts - completed_parts = reserved_parts and reserved_parts > 0");
    else if (f.itemsState == 3)
        sql = QStringLiteral("select * from (") + sql +
              QStringLiteral(") where total_parts - completed_parts > reserved_parts and reserved_parts > 0");
    // Sorts by the repair order number, the first column; the outer select * keeps the column
    // order, so the position holds for both forms of the statement.
    return sql + QStringLiteral(" order by 1");
}

// Builds the controls, then the layout, then the connections, and loads the stored size and grid
// layout last, when the columns exist. FilterChanged uses b_move and b_search, which are created
// late, so nothing may trigger it before that point.
Tworkform_search_for_move_frm::Tworkform_search_for_move_frm(bool buyerOrder, QWidget *owner)
    : TZForm(owner), m_buyerOrder(buyerOrder)
{
    SetName(QStringLiteral("workform_search_for_move_frm"));
    setWindowTitle(wsmText(1004571, "Munkalapok Anyagforgalomhoz"));
    q_wkf = std::make_unique<TZRpcClientDBQuery>();
    q_wkf->SetSession(qiro::masterdata::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_wkf.get());
    // textEdited reports typing and not setText, so text put in by code does not close the list.
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        connect(e, &QLineEdit::textEdited, this, [this] { FilterChanged(); });
        return e;
    };
    e_wkf_from = edit("e_wkf_from");
    e_wkf_to = edit("e_wkf_to");
    e_plate = edit("e_plate");
    e_vin = edit("e_vin");
    e_own_order = edit("e_own_order");
    for (auto *target : {&ce_payer, &ce_owner}) {
        auto *e = new TZComboEdit(this);
        e->setObjectName(target == &ce_payer ? QStringLiteral("ce_payer") : QStringLiteral("ce_owner"));
        *target = e;
    }
    // A setting of 0 or less turns off the automatic opening of the customer chooser while typing.
    const int autoChars = WsInt(QStringLiteral("auto_cussearch_char"));
    // id refers to m_payerId or m_ownerId, members of the form, so the connected lambdas can go on
    // using the reference after this helper has returned.
    const auto partner = [this, autoChars](TZComboEdit *e, int &id) {
        // A typed name is a search: long enough it opens the chooser by itself.
        connect(e, &QLineEdit::textEdited, this, [this, e, &id, autoChars] {
            // Typing drops the customer chosen before. The search filters by the id alone, so a
            // typed name without a choice has no effect on the result.
            id = 0;
            FilterChanged();
            if (autoChars > 0 && e->text().size() >= autoChars)
                ChoosePartner(e, id);
        });
        connect(e, &TZCustomComboEdit::OnButtonClick, this, [this, e, &id] { ChoosePartner(e, id); });
        // Leaving the field with a name but no chosen customer opens the chooser. The focus test
        // lets the user press Close without being held up by it; b_close is created further down,
        // but it is read when the signal comes, not now.
        connect(e, &QLineEdit::editingFinished, this, [this, e, &id] {
            if (id == 0 && !e->text().trimmed().isEmpty() && !b_close->hasFocus())
                ChoosePartner(e, id);
        });
    };
    partner(ce_payer, m_payerId);
    partner(ce_owner, m_ownerId);
    e_damage = edit("e_damage");
    const auto lookup = [this](const char *name, const QString &list, std::initializer_list<const char *> ids,
                               std::initializer_list<const char *> names) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        JobFillCombo(c, JobLookupRows(list), ids, names);
        // activated comes from a choice of the user, not from setCurrentIndex, which is why
        // eventFilter calls FilterChanged itself after emptying a choice.
        connect(c, &QComboBox::activated, this, [this] { FilterChanged(); });
        // Delete empties the choice.
        c->installEventFilter(this);
        return c;
    };
    cdb_worktype = lookup("cdb_worktype", QStringLiteral("get_work_type"), {"WORKTYPE_ID", "ID"},
                          {"WORKTYPENAME", "DESCRIPTION"});
    cdb_paytype = lookup("cdb_paytype", QStringLiteral("get_workform_paytype"), {"WPTYPE_ID", "ID"},
                         {"WPTYPENAME", "DESCRIPTION"});
    // QDateEdit has no empty state, so the minimum date, 1 January 1900, stands for "no date" and
    // is shown as a blank. The special text must be a space, because an empty one switches this
    // display off. Code reading these fields has to compare with minimumDate().
    const auto date = [this](const char *name) {
        auto *d = new QDateEdit(this);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setMinimumDate(QDate(1900, 1, 1));
        d->setSpecialValueText(QStringLiteral(" "));
        d->setDate(d->minimumDate());
        // Connected after the date is set, since dateChanged also reports changes made by code and
        // the buttons FilterChanged uses do not exist yet.
        connect(d, &QDateEdit::dateChanged, this, [this] { FilterChanged(); });
        return d;
    };
    de_arrived_from = date("de_arrived_from");
    de_arrived_to = date("de_arrived_to");
    b_arrived_interval = WsButton(this, "b_arrived_interval", 0, QStringLiteral("&---"));
    cb_items_state = new QComboBox(this);
    cb_items_state->setObjectName(QStringLiteral("cb_items_state"));
    // The position in this list is the itemsState of the filter, 0 meaning no restriction.
    // Reordering the entries would change what WorkmoveSearchSql selects.
    cb_items_state->addItems({QString(), wsmText(1004200, "All parts released"), wsmText(1004210, "All parts reserved"),
                              wsmText(1004213, "Some parts reserved")});
    chk_colour = new QCheckBox(wsmText(0, "Táblázat színezése"), this);
    chk_colour->setObjectName(QStringLiteral("chk_colour"));
    if (Tdata_mod *dm = Tdata_mod::Instance())
        chk_colour->setChecked(dm->ProfileReadBool(QStringLiteral("WORKFORM_SEARCH_FOR_MOVE"),
                                                   QStringLiteral("COLORIZED_ROWS"), false));
    cl_brand = new TZCheckListBox(this);
    cl_brand->setObjectName(QStringLiteral("cl_brand"));
    cl_brand->setMaximumHeight(80);
    FillBrandCheckList(cl_brand);
    // Connected after the list is filled, because itemChanged also reports changes made by code
    // and would reach FilterChanged before the buttons exist.
    connect(cl_brand, &QListWidget::itemChanged, this, [this] { FilterChanged(); });
    // Changing the brands needs the right.
    cl_brand->setEnabled(WsRight(QStringLiteral("modify_system_brand"), false));
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, id, caption] :
         {std::tuple{"WKFNUMBER", 1004187, "Munkalap szám"}, std::tuple{"LIC_PLATE_NUM", 1004064, "Rendszám"},
          std::tuple{"VIN_NUMBER", 1004068, "Alvázszám"}, std::tuple{"PAYER", 1094610, "Fizető"},
          std::tuple{"STATUSNAME", 1004100, "Státusz"}, std::tuple{"CAR_ARRIVED", 1004193, "Gk. megérkezett"},
          std::tuple{"CUS_LINK_NAME", 1004188, "Művezető"}, std::tuple{"MEMO", 2204585, "Megjegyzés"},
          std::tuple{"BRAND_MODEL", 2204541, "Modell"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(wsmText(id, caption));
    }
    tv->SetDataSource(m_source.get());
    // The chosen repair order stays chosen when the list is searched again.
    q_wkf->AfterScroll = [this](TDataSet *) {
        // Opening the query moves to a first row by itself. Without the m_searching test that row
        // would replace the remembered repair order before b_searchClick can look for it.
        if (!m_searching && q_wkf->Active() && q_wkf->RecordCount() > 0)
            m_currentWorkOrder = JobFieldValue(q_wkf.get(), "wkf_id").toInt();
    };
    // Reads the sums of the painted row by its position, so painting does not move the dataset's
    // current record. With 5 parts needed and 3 issued, 2 reserved paint the row red, 1 reserved
    // cyan, and none reserved leaves it uncoloured. A repair order without parts is green, like
    // one with everything issued.
    tv->OnCustomDrawCell = [this](int row, int, bool, QColor &, QColor &brush) {
        if (!chk_colour->isChecked())
            return;
        const int position = tv->RowPosition(row);
        const auto value = [this, position](const char *name) {
            const TField *f = q_wkf->FindField(QString::fromLatin1(name));
            return f && position >= 0 ? q_wkf->ValueAt(position, f).toDouble() : 0.0;
        };
        const double total = value("TOTAL_PARTS"), completed = value("COMPLETED_PARTS"), reserved = value("RESERVED_PARTS");
        if (total == completed && reserved == 0)
            brush = QColor(Qt::green);
        else if (reserved > 0)
            brush = reserved >= total - completed ? QColor(Qt::red) : QColor(Qt::cyan);
    };
    b_search = WsButton(this, "b_search", 1005305, QStringLiteral("Search"));
    b_move = WsButton(this, "b_move", 0, QStringLiteral("Forgalom"));
    b_close = WsButton(this, "b_close", 1000037, QStringLiteral("Close"));
    auto *filters = new QFormLayout;
    auto *number = new QHBoxLayout;
    number->addWidget(e_wkf_from);
    number->addWidget(e_wkf_to);
    filters->addRow(wsmText(1004187, "Wkf number"), number);
    filters->addRow(wsmText(1004064, "Rendszám"), e_plate);
    filters->addRow(wsmText(1004068, "Alvázszám"), e_vin);
    filters->addRow(wsmText(1094610, "Payer"), ce_payer);
    filters->addRow(wsmText(1094611, "Owner"), ce_owner);
    filters->addRow(wsmText(2204535, "Own order no."), e_own_order);
    filters->addRow(wsmText(9664014, "Munkalap típus"), cdb_worktype);
    filters->addRow(wsmText(1004242, "Job pay type"), cdb_paytype);
    filters->addRow(wsmText(1004566, "Kárszám"), e_damage);
    auto *arrived = new QHBoxLayout;
    arrived->addWidget(de_arrived_from);
    arrived->addWidget(de_arrived_to);
    arrived->addWidget(b_arrived_interval);
    filters->addRow(wsmText(1004193, "Car arrived"), arrived);
    filters->addRow(wsmText(9664015, "Tételek állapota"), cb_items_state);
    filters->addRow(wsmText(0, "Márka"), cl_brand);
    filters->addRow(chk_colour);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_search);
    buttons->addWidget(b_move);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(filters);
    main->addWidget(tv, 1);
    main->addLayout(buttons);
    // The upper number follows the lower one while that is typed, so one number searches for
    // itself. The upper one can then be changed alone; typing in the lower field again overwrites
    // it.
    connect(e_wkf_from, &QLineEdit::textEdited, this, [this](const QString &text) { e_wkf_to->setText(text); });
    connect(cb_items_state, &QComboBox::activated, this, [this] { FilterChanged(); });
    // The arrival's first day is its last too until another is chosen.
    connect(de_arrived_from, &QDateEdit::userDateChanged, this, [this](const QDate &d) { de_arrived_to->setDate(d); });
    // The colours are worked out while painting, so a repaint is enough and the list stays open.
    connect(chk_colour, &QCheckBox::toggled, tv->viewport(), [this] { tv->viewport()->update(); });
    connect(b_arrived_interval, &QPushButton::clicked, this, [this] { b_arrived_intervalClick(); });
    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(b_move, &QPushButton::clicked, this, [this] { b_moveClick(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { b_moveClick(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // The settings hold character codes. A prefix of 0 leaves the form's scan prefix and postfix
    // as they are, and the suffix setting is then not read.
    if (WsInt(QStringLiteral("barcode_prefix")) != 0) {
        SetScanPrefix(QString(QChar(WsInt(QStringLiteral("barcode_prefix")))));
        SetScanPostfix(QString(QChar(WsInt(QStringLiteral("barcode_suffix")))));
    }
    OnScan = [this](QObject *, const QString &code) { ScanCode(code); };
    b_move->setEnabled(false);
    b_search->setDefault(true);
    resize(820, 560);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    LoadGridLayout(QStringLiteral("WMOVESEARCH_GRID"), tv);
}

// Has to be called while the form still exists, after it has been closed; the destructor saves
// nothing. The keys must match those read in the constructor.
void Tworkform_search_for_move_frm::SaveSettings()
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this);
    SaveGridLayout(QStringLiteral("WMOVESEARCH_GRID"), tv);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteBool(QStringLiteral("WORKFORM_SEARCH_FOR_MOVE"), QStringLiteral("COLORIZED_ROWS"),
                             chk_colour->isChecked());
}

Tworkform_search_for_move_frm::~Tworkform_search_for_move_frm() = default;

// Handles Delete on the two lookup combos and returns true so that the key does not go on to the
// combo.
bool Tworkform_search_for_move_frm::eventFilter(QObject *watched, QEvent *event)
{
    auto *combo = qobject_cast<QComboBox *>(watched);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        (combo == cdb_worktype || combo == cdb_paytype)) {
        // findData gives -1 when no entry has id 0; the first entry is chosen then, since index -1
        // would leave the combo without a current entry.
        combo->setCurrentIndex(std::max(0, combo->findData(0)));
        FilterChanged();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// customerId is the form's payer or owner id and is written after a choice only. A cancelled
// chooser leaves the id, the text and the list as they were.
void Tworkform_search_for_move_frm::ChoosePartner(TZComboEdit *edit, int &customerId)
{
    int chosen = 0;
    if (!ChooseCustomer(chosen, edit, nullptr, nullptr))
        return;
    customerId = chosen;
    FilterChanged();
}

void Tworkform_search_for_move_frm::b_arrived_intervalClick()
{
    // The period dialog works on date edits of its own kind: the two dates go through them.
    TZDateEdit from(this), to(this);
    from.hide();
    to.hide();
    // Only real dates are handed over. A blank field would otherwise reach the dialog as 1 January
    // 1900.
    for (const auto &pair : {std::pair{&from, de_arrived_from}, std::pair{&to, de_arrived_to}})
        if (pair.second->date() > pair.second->minimumDate())
            pair.first->SetDate(qiro::ToDateTime(pair.second->date()));
    int preset = -1;
    if (!ShowDateIntervalDialog(wsmText(1004193, "Car arrived"), &from, &to, preset))
        return;
    // The first day must be set before the last: a change of de_arrived_from is copied into
    // de_arrived_to by its connection, also when code makes it. In the other order the chosen last
    // day would be overwritten. A date emptied in the dialog goes back to the minimum and shows as
    // blank.
    for (const auto &pair : {std::pair{&from, de_arrived_from}, std::pair{&to, de_arrived_to}}) {
        const QDate day = qiro::ToOptionalQDate(pair.first->Date());
        pair.second->setDate(day.isValid() ? day : pair.second->minimumDate());
    }
    FilterChanged();
}

// Closes the list so that the rows on screen belong to the filter on screen, and makes Search the
// default button again. m_currentWorkOrder is kept, so the next search can return to the same
// repair order.
void Tworkform_search_for_move_frm::FilterChanged()
{
    q_wkf->SetActive(false);
    b_move->setEnabled(false);
    b_search->setEnabled(true);
    b_search->setDefault(true);
}

// Checks the number range first, then sets the statement, binds the values, opens the query and
// positions it. Returns false when the number range is refused, leaving the list closed; a search
// that finds nothing still returns true.
bool Tworkform_search_for_move_frm::b_searchClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TMoveSearchFilter f;
    f.plate = e_plate->text().trimmed().toUpper();
    f.vin = e_vin->text().trimmed().toUpper();
    f.itemsState = cb_items_state->currentIndex();
    f.workTypeId = JobComboId(cdb_worktype);
    f.payerId = m_payerId;
    f.ownerId = m_ownerId;
    f.payTypeId = JobComboId(cdb_paytype);
    f.ownOrderNumber = e_own_order->text().trimmed();
    f.damageNumber = e_damage->text().trimmed().toUpper();
    f.brandIds = CheckedBrandIds(cl_brand);
    if (de_arrived_from->date() > de_arrived_from->minimumDate())
        f.arrivedFrom = de_arrived_from->date();
    if (de_arrived_to->date() > de_arrived_to->minimumDate())
        f.arrivedTo = de_arrived_to->date();
    const QString from = e_wkf_from->text().trimmed(), to = e_wkf_to->text().trimmed();
    // With an empty upper field the lower number is used for both ends. Both must have the same,
    // non-empty prefix, because the statement compares one prefix and ranges only over year and
    // serial.
    if (!from.isEmpty() || !to.isEmpty()) {
        QString prefixTo;
        if (!dm || !dm->SplitVoucherNumber(from, f.prefixFrom, f.yearFrom, f.serialFrom, false) ||
            !dm->SplitVoucherNumber(to.isEmpty() ? from : to, prefixTo, f.yearTo, f.serialTo, false) ||
            f.prefixFrom.isEmpty() || prefixTo != f.prefixFrom) {
            WsMessage(0, QStringLiteral("Hibás előtag!"));
            q_wkf->SetActive(false);
            return false;
        }
        // An upper number without a serial means the whole prefix when the lower has none either,
        // serials 0 to 999999999. When the lower one has a serial, say 120, the range becomes 120
        // to 120.
        if (f.serialTo == 0)
            f.serialTo = f.serialFrom == 0 ? 999999999 : f.serialFrom;
    }
    q_wkf->SetActive(false);
    q_wkf->SetSql({WorkmoveSearchSql(f)});
    // Parameters are looked up in the statement set just before, so SetSql must come first, and a
    // name may be bound only when its condition was added. The type is set from the value along
    // with it.
    const auto bind = [this](const char *name, const QVariant &value) {
        qiro::Param *p = q_wkf->ParamByName(QString::fromLatin1(name));
        p->dataType = qiro::ParamDataTypeOf(value);
        p->value = value;
    };
    bind("psite", dm ? dm->CurrentSiteId() : 0);
    if (!f.plate.isEmpty())
        bind("pplate", f.plate);
    if (!f.vin.isEmpty())
        bind("pvin", f.vin);
    if (f.workTypeId > 0)
        bind("pworktype", f.workTypeId);
    if (f.payTypeId > 0)
        bind("pwptype", f.payTypeId);
    if (!f.ownOrderNumber.isEmpty())
        bind("pownorder", f.ownOrderNumber);
    if (!f.damageNumber.isEmpty())
        bind("pdamage", f.damageNumber);
    if (f.payerId > 0)
        bind("ppayer", f.payerId);
    if (f.ownerId > 0)
        bind("powner", f.ownerId);
    if (f.arrivedFrom.isValid())
        bind("parrived1", f.arrivedFrom.startOfDay());
    // Bound to the last second of the day, so a car that arrived at 16:30 on the last day is still
    // found.
    if (f.arrivedTo.isValid())
        bind("parrived2", QDateTime(f.arrivedTo, QTime(23, 59, 59)));
    for (int i = 0; i < f.brandIds.size(); ++i)
        bind(QStringLiteral("pbrand%1").arg(i + 1).toLatin1().constData(), f.brandIds.at(i));
    if (!f.prefixFrom.isEmpty()) {
        bind("pprefix", f.prefixFrom);
        // A number without a year is searched in all years from 1900 to 9999; the statement has
        // both year placeholders whenever a prefix is given.
        bind("pyear1", f.yearFrom > 0 ? f.yearFrom : 1900);
        bind("pyear2", f.yearTo > 0 ? f.yearTo : 9999);
        bind("pserial1", f.serialFrom);
        bind("pserial2", f.serialTo);
    }
    // Held until the cursor is in place, so that neither opening nor First changes
    // m_currentWorkOrder. A repair order missing from this result is therefore still remembered,
    // and found again by a wider search if no other row is chosen meanwhile.
    m_searching = true;
    q_wkf->SetActive(true);
    const bool located = m_currentWorkOrder > 0 && q_wkf->Locate(QStringLiteral("wkf_id"), m_currentWorkOrder, {});
    if (!located)
        q_wkf->First();
    m_searching = false;
    const bool rows = q_wkf->RecordCount() > 0;
    b_move->setEnabled(rows);
    // When the remembered repair order is found again, Enter opens it at once and Search waits for
    // a filter change. Otherwise Search stays the default button, so Enter does not open a row
    // nobody chose.
    if (located) {
        b_search->setEnabled(false);
        b_move->setDefault(true);
    }
    return true;
}

// Also reached by a double click on the grid, which the disabled button does not prevent, so an
// open list with rows is tested again here.
void Tworkform_search_for_move_frm::b_moveClick()
{
    if (!q_wkf->Active() || q_wkf->RecordCount() == 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->CurrentBrandId() <= 0 && dm->GetSysParamFlag(QStringLiteral("main_brand_required"))) {
        WsMessage(1012012, QStringLiteral("Válasszon márkát!"));
        return;
    }
    // Where each repair order keeps its brand, one of another listed brand is issued to
    // only under that brand.
    TMainForm *main = TMainForm::Instance();
    const int rowBrand = JobFieldValue(q_wkf.get(), "brand_id").toInt();
    if (dm && main && main->e_brand && !main->e_brand->isHidden() && dm->CurrentBrandId() > 0 &&
        dm->GetSysParamFlag(QStringLiteral("main_brand_required")) && rowBrand > 0 && rowBrand != dm->CurrentBrandId()) {
        // Presence in the list counts, whether the brand is ticked or not. A repair order whose
        // brand is not listed, or that has no brand, goes on to the parts issue.
        bool listed = false;
        for (int row = 0; row < cl_brand->count(); ++row)
            listed = listed || cl_brand->item(row)->data(Qt::UserRole).toInt() == rowBrand;
        if (listed) {
            WsMessage(0, wsmText(1012634, "A munkalap másik márkához tartozik: %s")
                             .replace(QStringLiteral("%s"), JobFieldValue(q_wkf.get(), "brandname").toString()));
            return;
        }
    }
    TWorkformPartsMoveArgs args;
    args.owner = this;
    args.workOrderId = JobFieldValue(q_wkf.get(), "wkf_id").toInt();
    args.fromBuyerOrders = m_buyerOrder;
    m_currentWorkOrder = args.workOrderId;
    TPartsServices::OpenWorkformPartsMove(args);
    // Puts the list back on the repair order just worked on; the query is not run again here.
    q_wkf->Locate(QStringLiteral("wkf_id"), m_currentWorkOrder, {});
    b_move->setEnabled(q_wkf->RecordCount() > 0);
}

// Accepts a code of "JOB" and a job id in either case, and needs no search beforehand. It passes
// the job id where b_moveClick passes the repair order, and shows the message when no positive id
// comes out of the code.
void Tworkform_search_for_move_frm::ScanCode(const QString &code)
{
    const int job = Tdata_mod::ParseBarcodeNumber(code.trimmed().toUpper(), QStringLiteral("JOB"));
    if (job <= 0) {
        WsMessage(1010969, QStringLiteral("A munkához nem tartozik munkalap!"));
        return;
    }
    TWorkformPartsMoveArgs args;
    args.owner = this;
    args.jobId = job;
    TPartsServices::OpenWorkformPartsMove(args);
}

// Needs the movement right for repair orders and at least one of the rights to view or edit
// vouchers; without them it returns silently. The settings are saved after exec however the window
// was closed, because there is no cancelling of a layout change.
void ShowWorkformSearchForMove(QWidget *owner, bool buyerOrder)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("W-MOVETYPE_Munkalap")) ||
        !(dm->CheckRight(QStringLiteral("voucher_view")) || dm->CheckRight(QStringLiteral("voucher_edit"))))
        return;
    Tworkform_search_for_move_frm w(buyerOrder, owner ? owner : QApplication::activeWindow());
    w.exec();
    w.SaveSettings();
}
