/*
 * Collects search conditions, runs them as one SQL query over repair orders, and opens the
 * division window for the focused result row. The form switches between two states: filterChanged
 * closes the query and offers Search, while a successful refresh fills the grid and, when rows
 * came back, offers the division button. Typed customer names count only through the ids in
 * m_payerId and m_ownerId, which chooseCustomer fills. The m_loading flag keeps the form's own
 * writes to its fields from being taken for filter changes. BitBtn6Click reads its values from the
 * open query, so a search has to come before it.
 */
#include "serviceadmin/timereg/prodtimesearch.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/salookups.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/lookupadapters.h"
#include "shell/neighbourservices.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

using namespace qiro::workshop;
using namespace qiro::masterdata;

namespace {

QLineEdit *psEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// Gives 0 when nothing is chosen or the key is not a number, because toInt then reports failure.
// The callers add a condition only for keys above 0.
int psKey(const TZDBLookupComboBox *box)
{
    bool ok = false;
    const int key = box->KeyValue().toInt(&ok);
    return ok ? key : 0;
}

} // namespace

Tworkform_search_for_prodtime_frm::Tworkform_search_for_prodtime_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("workform_search_for_prodtime_frm"));
    setWindowTitle(GetLangText(1004586, QStringLiteral("Munkalapok  normázáshoz")));
    // The query lives as long as the form and is reused by each search; m_source links it to the
    // grid view created further down.
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->Name = QStringLiteral("q_wkf");
    m_query->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());

    auto *page = new QVBoxLayout(this);
    auto *filters = new QWidget(this);
    auto *g = new QGridLayout(filters);
    int row = 0;
    // A logical column takes two grid columns, label then field: column 0 fills grid columns 0 and
    // 1, column 1 fills 2 and 3. The row counter is captured by reference, so each ++row below
    // moves the following pairs down.
    const auto add = [&](int column, int id, const char *caption, QWidget *w) {
        g->addWidget(new QLabel(GetLangText(id, QString::fromUtf8(caption)), filters), row, column * 2);
        g->addWidget(w, row, column * 2 + 1);
    };
    Edit5 = psEdit(filters, "Edit5");
    Edit7 = psEdit(filters, "Edit7");
    add(0, 1004187, "Munkalap szám", Edit5);
    // Upper end of the number range that starts in Edit5, which is why its caption is only a dash.
    add(1, 0, "-", Edit7);
    ++row;
    Edit6 = psEdit(filters, "Edit6");
    Edit1 = psEdit(filters, "Edit1");
    add(0, 1004064, "Rendszám", Edit6);
    add(1, 1004068, "Alvázszám", Edit1);
    ++row;
    ComboEdit1 = new TZComboEdit(filters);
    ComboEdit1->setObjectName(QStringLiteral("ComboEdit1"));
    ComboEdit2 = new TZComboEdit(filters);
    ComboEdit2->setObjectName(QStringLiteral("ComboEdit2"));
    add(0, 1094610, "Fizető", ComboEdit1);
    add(1, 1094611, "Tulajdonos", ComboEdit2);
    ++row;
    ZEdit4 = psEdit(filters, "ZEdit4");
    ZEdit9 = psEdit(filters, "ZEdit9");
    add(0, 2204535, "Saját rendeléssz.", ZEdit4);
    add(1, 1004566, "Kárszám", ZEdit9);
    ++row;
    dbc_repair_type = SaLookupBox(filters, "dbc_repair_type", "ID", "DESCRIPTION");
    e_job_pay_type = SaLookupBox(filters, "e_job_pay_type", "ID", "DESCRIPTION");
    add(0, 9664014, "Munkalap típus", dbc_repair_type);
    add(1, 1004242, "Munka fizetési módja", e_job_pay_type);
    ++row;
    DateEdit6 = new TZDateEdit(filters);
    DateEdit6->setObjectName(QStringLiteral("DateEdit6"));
    DateEdit7 = new TZDateEdit(filters);
    DateEdit7->setObjectName(QStringLiteral("DateEdit7"));
    // No arrival period unless one is typed.
    DateEdit6->SetDate(NoDate);
    DateEdit7->SetDate(NoDate);
    add(0, 1004193, "Gk. megérkezett", DateEdit6);
    add(1, 0, "-", DateEdit7);
    ++row;
    dbc_brands = SaBrandCheckBox(filters, "dbc_brands");
    l_brand = SaLabel(filters, 2102554, "Márka");
    g->addWidget(l_brand, row, 0);
    g->addWidget(dbc_brands, row, 1);
    RadioButton1 = new QRadioButton(QStringLiteral("Pr.h ok"), filters);
    RadioButton2 = new QRadioButton(QStringLiteral("Normaidő hibás"), filters);
    RadioButton3 = new QRadioButton(GetLangText(-107, QStringLiteral("Mind")), filters);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    // Checked before the signals are connected. This choice adds no condition on assigned workers
    // to the search.
    RadioButton3->setChecked(true);
    auto *radios = new QHBoxLayout;
    // The three buttons share the parent widget, which is what makes Qt treat them as one
    // exclusive group; the layout has no part in that.
    for (QRadioButton *r : {RadioButton1, RadioButton2, RadioButton3})
        radios->addWidget(r);
    g->addLayout(radios, row, 2, 1, 2);
    ++row;
    ZCheckBox1 = new QCheckBox(QStringLiteral("Igazolatlan alvállkozói tételeket tartalmazó munkalapok"), filters);
    ZCheckBox1->setObjectName(QStringLiteral("ZCheckBox1"));
    g->addWidget(ZCheckBox1, row, 0, 1, 4);
    page->addWidget(filters);

    // The field names must match the column aliases of the select in refresh. WKF_ID, WKSTAT_ID
    // and AKT_PAYER are selected there too but have no column here, since only the code reads
    // them.
    const QList<TRegisterColumn> columns{
        {QStringLiteral("WKFNUMBER"), 1004256, QStringLiteral("Munkalap"), true},
        {QStringLiteral("LIC_PLATE_NUM"), 1000842, QStringLiteral("Rendszám")},
        {QStringLiteral("VIN_NUMBER"), 1004068, QStringLiteral("Alvázszám")},
        {QStringLiteral("PAYER"), 1094610, QStringLiteral("Payer")},
        {QStringLiteral("STATUSNAME"), 1004100, QStringLiteral("Státusz")},
        {QStringLiteral("CAR_ARRIVED"), 1004193, QStringLiteral("Car arrived")},
        {QStringLiteral("CUS_LINK_NAME"), 1004188, QStringLiteral("Művezető")},
    };
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = CreateRegisterView(grid, columns, m_source.get());
    page->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    btn_search = WsButton(this, "btn_search", 1005305, QStringLiteral("Search"));
    BitBtn6 = WsButton(this, "BitBtn6", 0, QStringLiteral("Normatétel felosztás"));
    b_close = WsButton(this, "b_close", 1000037, QStringLiteral("Close"));
    buttons->addWidget(btn_search);
    buttons->addWidget(BitBtn6);
    buttons->addStretch();
    buttons->addWidget(b_close);
    page->addLayout(buttons);

    // Without the data module the two lookups stay unbound and the other filters still work. The
    // lambdas ask for the dataset when they are called, not here.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        SaBindLookup(dbc_repair_type, [base] { return base->GetWorkTypeDS(); });
        SaBindLookup(e_job_pay_type, [base] { return base->GetWorkformPaytypeDS(); });
    }

    // Every filter change closes the result; the "from" fields fill their "to" fields.
    for (QLineEdit *e : {Edit5, Edit7, Edit6, Edit1, ZEdit4, ZEdit9})
        connect(e, &QLineEdit::textChanged, this, [this] { filterChanged(); });
    // textEdited fires for typing only, not for setText. Typing 120 in Edit5 puts 120 in Edit7 as
    // well, a search for one number; for a range Edit7 has to be changed afterwards, as further
    // typing in Edit5 overwrites it.
    connect(Edit5, &QLineEdit::textEdited, this, [this](const QString &t) { Edit7->setText(t); });
    connect(DateEdit6, &QLineEdit::textChanged, this, [this] {
        if (!m_loading)
            DateEdit7->SetDate(DateEdit6->Date());
        filterChanged();
    });
    connect(DateEdit7, &QLineEdit::textChanged, this, [this] { filterChanged(); });
    // The event filter on these boxes serves the Delete key; the one on the customer boxes below
    // serves leaving the field.
    for (TZDBLookupComboBox *box : {dbc_repair_type, e_job_pay_type}) {
        connect(box, &TZDBLookupControl::OnKeyValueChanged, this, [this] { filterChanged(); });
        box->installEventFilter(this);
    }
    connect(dbc_brands, &TZDBLookupControl::OnKeyValueChanged, this, [this] { filterChanged(); });
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{RadioButton1, RadioButton2, RadioButton3,
                                                                       ZCheckBox1})
        connect(b, &QAbstractButton::clicked, this, [this] { filterChanged(); });
    // Ties each customer box to the member that holds its chosen id, so one loop can wire both.
    // The lambdas copy the struct because the loop variable is gone when they run; the copied
    // pointers still lead to the form's own members.
    struct Customer
    {
        TZComboEdit *edit;
        int *id;
    };
    for (const Customer &c : {Customer{ComboEdit1, &m_payerId}, Customer{ComboEdit2, &m_ownerId}}) {
        SaWireCustomerBox(
            c.edit, this, c.id, [this, c] { chooseCustomer(c.edit, *c.id); }, [this] { filterChanged(); });
        c.edit->installEventFilter(this);
    }
    connect(btn_search, &QPushButton::clicked, this, [this] { refresh(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    // A double click does not pass through the button, so its enabled state is checked here to
    // keep the same status rule for both ways in.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (BitBtn6->isEnabled())
            BitBtn6Click();
    });
    resize(900, 600);
    // Puts the form in its starting state: Search enabled and default, division disabled.
    filterChanged();
}

Tworkform_search_for_prodtime_frm::~Tworkform_search_for_prodtime_frm() = default;

// The work after the base call is done on the first show only. Without the right, reject is queued
// so that it runs from the event loop once showing has finished, and m_allowed stays false for the
// caller to read through Allowed.
void Tworkform_search_for_prodtime_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (std::exchange(m_shownOnce, true))
        return;
    // The division is a repair-order edit.
    if (!WsRight(QStringLiteral("workform_edit"), true)) {
        m_allowed = false;
        QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
        return;
    }
    SaFillBrandBox(dbc_brands);
    SaFollowMainWindowBrand(dbc_brands, l_brand);
}

bool Tworkform_search_for_prodtime_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Delete in either lookup clears both of them, and returning true keeps the key from reaching
    // the box.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        (watched == dbc_repair_type || watched == e_job_pay_type)) {
        dbc_repair_type->SetKeyValue(QVariant());
        e_job_pay_type->SetKeyValue(QVariant());
        return true;
    }
    // A typed customer without a choice opens the chooser on leaving, except towards Close.
    if (event->type() == QEvent::FocusOut && QApplication::focusWidget() != b_close) {
        // An id of 0 with text present means a name was typed but not chosen. If the chooser gives
        // no customer, the id remains 0 and the text stays, so leaving the field again asks again.
        // The focus event itself still goes on to the base class.
        if (watched == ComboEdit1 && m_payerId == 0 && !ComboEdit1->text().isEmpty())
            chooseCustomer(ComboEdit1, m_payerId);
        else if (watched == ComboEdit2 && m_ownerId == 0 && !ComboEdit2->text().isEmpty())
            chooseCustomer(ComboEdit2, m_ownerId);
    }
    return TZForm::eventFilter(watched, event);
}

// Passes the typed text to the chooser and changes the id and the field only when the result is
// above 0. While m_loading is set, filterChanged returns at once, so writing the text does not
// reset the form midway. The earlier flag value is restored rather than false, which keeps nested
// use correct. The closing call drops the old result even when nothing was chosen.
void Tworkform_search_for_prodtime_frm::chooseCustomer(TZComboEdit *edit, int &id)
{
    QString text = edit->text();
    const bool wasLoading = std::exchange(m_loading, true);
    const int chosen = TNeighbourServices::ChooseCustomer(this, id, text, 0);
    if (chosen > 0) {
        id = chosen;
        edit->setText(text);
    }
    m_loading = wasLoading;
    filterChanged();
}

// The rows shown must belong to the filters shown, so a change closes the query instead of leaving
// old rows available for division. With the query closed, rowChanged and BitBtn6Click return
// early, and the division button stays off until the next search.
void Tworkform_search_for_prodtime_frm::filterChanged()
{
    if (m_loading)
        return;
    m_query->Close();
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    BitBtn6->setEnabled(false);
    BitBtn6->setDefault(false);
}

void Tworkform_search_for_prodtime_frm::refresh()
{
    // The focused order's id is read before the query is closed, so that the same order can be
    // focused again afterwards; 0 means there was none.
    int previous = 0;
    if (m_query->Active() && tv->FocusedRowIndex() >= 0)
        previous = m_query->ValueAt(tv->RowPosition(tv->FocusedRowIndex()), m_query->FindField(QStringLiteral("WKF_ID")))
                       .toInt();
    // The left joins keep orders that have no car, payer or advisor, though a filter on a car
    // column drops those without a car. The payer comes from the car, once as display text and
    // once as the id akt_payer. The constant condition at the end lets each later condition start
    // with "and".
    QStringList sql{
        QStringLiteral("select w.wkf_prefix, prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) wkfnumber, "
                       "c.lic_plate_num, c.vin_number, get_cusname_with_code(p.cus_name, p.cus_code) payer, c.payer "
                       "akt_payer, paramsname('WORK_STATUS', :plang, w.wkstat_id) statusname, w.car_arrived, "
                       "cl.cus_link_name, w.wkf_id, w.wkstat_id, p.cus_id"),
        QStringLiteral("from workform w left join car c on c.car_id = w.car_id left join customer p on p.cus_id = "
                       "c.payer left join cus_link cl on cl.cus_link_id = w.advisor"),
        QStringLiteral("where 1 = 1")};
    // Values are collected beside the SQL text and bound only after the text is set. A condition
    // and its parameter are added together, so the two lists match whichever filters are filled.
    QList<QPair<QString, QVariant>> params{{QStringLiteral("plang"), WsLangId()}};
    // Typed texts match from their start, case-insensitively, as bound parameters.
    const auto starts = [&](const QString &column, const QString &param, const QLineEdit *e) {
        if (e->text().trimmed().isEmpty())
            return;
        sql << QStringLiteral("and nls_upper(%1) like upper(:%2) || '%'").arg(column, param);
        params << qMakePair(param, e->text().trimmed());
    };
    starts(QStringLiteral("c.lic_plate_num"), QStringLiteral("pplate"), Edit6);
    starts(QStringLiteral("c.vin_number"), QStringLiteral("pvin"), Edit1);
    if (psKey(dbc_repair_type) > 0)
        sql << QStringLiteral("and w.worktype_id = ") + QString::number(psKey(dbc_repair_type));
    if (psKey(e_job_pay_type) > 0)
        sql << QStringLiteral("and w.wptype_id = ") + QString::number(psKey(e_job_pay_type));
    // An exists test rather than a join: a car with several matching vehicle orders would
    // otherwise repeat its repair order in the result.
    if (!ZEdit4->text().trimmed().isEmpty()) {
        sql << QStringLiteral("and exists (select 1 from vehicle_order o where o.car_guid = c.car_guid and "
                              "nls_upper(o.own_order_number) like upper(:pownorder) || '%')");
        params << qMakePair(QStringLiteral("pownorder"), ZEdit4->text().trimmed());
    }
    // The repair-order numbers: an unsplittable one searches nothing.
    if (!Edit5->text().trimmed().isEmpty() || !Edit7->text().trimmed().isEmpty()) {
        // Filling either field is enough to get here, and then both ends are split into prefix,
        // year and serial. The return on a failed split comes before the query is closed, so an
        // earlier result stays as it was.
        QString prefixFrom, prefixTo;
        int yearFrom = 0, yearTo = 0, serialFrom = 0, serialTo = 0;
        Tdata_mod *dm = Tdata_mod::Instance();
        if (!dm || !dm->SplitVoucherNumber(Edit5->text().trimmed(), prefixFrom, yearFrom, serialFrom, true) ||
            !dm->SplitVoucherNumber(Edit7->text().trimmed(), prefixTo, yearTo, serialTo, true))
            return;
        QString range;
        Tdata_mod::BuildRangeConditions(range, QStringLiteral(" and "), QStringLiteral("w.wkf_prefix"),
                                        QStringLiteral("w.wkf_year"), QStringLiteral("w.wkf_serial"), prefixFrom,
                                        prefixTo, yearFrom, yearTo, serialFrom, serialTo);
        if (!range.trimmed().isEmpty())
            sql << range;
    }
    QString brand;
    const qiro::CheckComboOf brands(dbc_brands);
    // This text is used without a leading "and", so it is added below; the number range above
    // brings its own through the separator passed to it.
    BuildPrefixBrandFilter(brand, QStringLiteral("w.wkf_prefix"), nullptr, &brands, 0);
    if (!brand.trimmed().isEmpty())
        sql << QStringLiteral("and ") + brand.trimmed();
    starts(QStringLiteral("w.damage_no"), QStringLiteral("pdamage"), ZEdit9);
    // True when at least one work item of one of the order's jobs has a labour_worker row.
    // RadioButton1 asks for such orders, RadioButton2 for those without, and RadioButton3 leaves
    // the test out.
    const QString worked = QStringLiteral("exists (select 1 from job j, work_item t, labour_worker l where j.wkf_id = "
                                          "w.wkf_id and t.job_id = j.job_id and l.witem_id = t.witem_id)");
    if (RadioButton1->isChecked())
        sql << QStringLiteral("and ") + worked;
    else if (RadioButton2->isChecked())
        sql << QStringLiteral("and not ") + worked;
    // Only a chosen customer narrows the search; a name that was typed but not chosen leaves the
    // id at 0 and adds no condition.
    if (m_payerId > 0)
        sql << QStringLiteral("and c.payer = ") + QString::number(m_payerId);
    if (m_ownerId > 0)
        sql << QStringLiteral("and c.owner = ") + QString::number(m_ownerId);
    // Each end applies on its own, so one date gives an open period. The same day in both fields
    // covers 00:00:00 to 23:59:59 of that day, because car_arrived is compared with a time.
    const QDate arrivedFrom = qiro::ToOptionalQDate(DateEdit6->Date()), arrivedTo = qiro::ToOptionalQDate(DateEdit7->Date());
    if (arrivedFrom.isValid()) {
        sql << QStringLiteral("and w.car_arrived >= :parrived_from");
        params << qMakePair(QStringLiteral("parrived_from"), QDateTime(arrivedFrom, QTime(0, 0)));
    }
    if (arrivedTo.isValid()) {
        sql << QStringLiteral("and w.car_arrived <= :parrived_to");
        params << qMakePair(QStringLiteral("parrived_to"), QDateTime(arrivedTo, QTime(23, 59, 59)));
    }
    // Unticked, only orders in status 4 are found. Ticked, the status limit is gone, so other
    // statuses can appear and rowChanged has to judge each focused row.
    sql << (ZCheckBox1->isChecked() ? QStringLiteral("and non_certified_work_items(w.wkf_id) = 0")
                                    : QStringLiteral("and w.wkstat_id = 4"));
    // Sorts by the second selected column, the composed order number, so a column added before it
    // would change the order.
    sql << QStringLiteral("order by 2");
    // The parameters are emptied before binding because the optional ones differ between searches:
    // a pvin left from the last search would have no place in an SQL text without a chassis
    // condition.
    m_query->Close();
    m_query->SetSql(sql);
    m_query->SetParams(qiro::Params());
    for (const auto &p : params)
        SetRegisterParam(*m_query, p.first, p.second);
    try {
        m_query->Open();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // If the earlier order is at record 3 again, row becomes 3; if it is no longer in the result,
    // or there was none, row stays 0 and the first record gets the focus. The record position is
    // then turned into a view index, as the two are separate numberings.
    int row = 0;
    for (int i = 0; previous > 0 && i < m_query->RecordCount(); ++i)
        if (m_query->ValueAt(i, m_query->FindField(QStringLiteral("WKF_ID"))).toInt() == previous)
            row = i;
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(tv->Engine().indexOfPosition(row));
    // These lines stay after the focus change, since rowChanged also sets the division button and
    // would otherwise have the last word.
    btn_search->setEnabled(false);
    btn_search->setDefault(false);
    // After a search the first row may be divided whatever its status.
    BitBtn6->setEnabled(!m_query->IsEmpty());
    BitBtn6->setDefault(!m_query->IsEmpty());
}

// Moving through the rows allows division only in status 4, 9, 12 or 13; a row in status 5, for
// instance, disables the button. With no open result or no focused row the button is left as it
// was.
void Tworkform_search_for_prodtime_frm::rowChanged()
{
    if (!m_query->Active() || tv->FocusedRowIndex() < 0)
        return;
    const int status =
        m_query->ValueAt(tv->RowPosition(tv->FocusedRowIndex()), m_query->FindField(QStringLiteral("WKSTAT_ID"))).toInt();
    BitBtn6->setEnabled(status == 4 || status == 9 || status == 12 || status == 13);
}

void Tworkform_search_for_prodtime_frm::BitBtn6Click()
{
    if (!m_query->Active() || tv->FocusedRowIndex() < 0)
        return;
    // The view index is converted once, and all the values below are read from that one record
    // before the division window opens.
    const int position = tv->RowPosition(tv->FocusedRowIndex());
    const auto value = [this, position](const char *field) {
        return m_query->ValueAt(position, m_query->FindField(QLatin1String(field)));
    };
    TWorkformProdTimes request;
    request.owner = this;
    request.workOrderId = value("WKF_ID").toInt();
    request.payerId = value("AKT_PAYER").toInt();
    request.licencePlate = value("LIC_PLATE_NUM").toString();
    request.workOrderNumber = value("WKFNUMBER").toString().trimmed();
    TRepairOrderNeighbours::ShowWorkformProdTimes(request);
    // Dividing can add or remove worker rows, on which the first two radio choices depend, so the
    // order may no longer belong in the list. With RadioButton3 the search does not test for them
    // and the list is kept.
    if (!RadioButton3->isChecked())
        refresh();
}
