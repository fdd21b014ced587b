/*
 * Shows the repair history of a car or customer as a list of orders with the lines of the focused
 * order below, or as one list of lines grouped by order. A search turns the filter fields into
 * SQL, opens the head query and focuses a row, and the focused row in turn opens the lines query.
 * Editing a filter closes both queries, so the grids stay empty until the next search. After a
 * search the payer and owner of the requested car are filled in and their memos may pop up. Layout
 * and mode are saved once, on whichever path the window closes.
 */
#include "workshop/jobsearch.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "base/params.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

using namespace qiro::masterdata;

namespace {

QString jsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Trailing members may be left out in the column tables: {"KM_NO", 0, "Km."} gets width 0 and no
// number format.
struct JsColumn
{
    const char *field;
    int id;
    const char *caption;
    int width = 0; // 0: as wide as the caption needs
    const char *format = nullptr; // a number column's: its decimals in every row
};

// Amounts and quantities with two decimals, grouped.
constexpr const char *JsNumberFormat = ",##0.00;-,##0.00";

// Builds a read-only grid from a column table and attaches the data source once the columns exist.
// A width of 0 is worked out from the caption at 8 pixels a character, with 70 as the minimum:
// "Mennyiség" has 9 characters and gets 72, while "Km." would need 24 and gets 70.
TZcxGridDBTableView *jsGrid(QWidget *owner, const char *name, TDataSource *source,
                            std::initializer_list<JsColumn> columns)
{
    auto *view = new TZcxGridDBTableView(owner);
    view->setObjectName(QLatin1String(name));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const JsColumn &c : columns) {
        TZcxGridDBColumn *column = view->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(jsText(c.id, c.caption));
        // Numbers, names and jobs are read in the list, not guessed from a cut-off text.
        column->SetWidth(c.width > 0 ? c.width : std::max(70, int(column->Caption().size()) * 8));
        if (c.format)
            column->DisplayFormat = QLatin1String(c.format);
    }
    view->SetDataSource(source);
    return view;
}

// Replaces statement and parameters and leaves the query closed; the caller opens it, so that
// errors from the server are handled there.
void jsSetParams(TZRpcClientDBQuery *query, const TRepairHistorySql &statement)
{
    query->Close();
    query->SetSql({statement.sql});
    for (const auto &[name, value] : statement.params) {
        qiro::Param *p = query->ParamByName(name);
        // A plain date is sent as a date and time at midnight. The parameter type is derived from
        // the converted value, so type and value agree.
        const QVariant v = value.typeId() == QMetaType::QDate ? QVariant(QDateTime(value.toDate(), QTime(0, 0)))
                                                              : value;
        p->dataType = qiro::ParamDataTypeOf(v);
        p->value = v;
    }
}

void jsFillList(QComboBox *combo, const char *listName)
{
    // The first entry is blank with the data 0, which stands for no filter. It is added before the
    // query, so index 0 exists even when reading the list fails.
    combo->addItem(QString(), 0);
    try {
        for (const QVariantMap &r :
             RegisterQueryRows(QStringLiteral("select item_id id, description from code_list where list_name = :n "
                                              "and deleted is null order by item_id"),
                               {{QStringLiteral("n"), QString::fromLatin1(listName)}}))
            combo->addItem(r.value(QStringLiteral("DESCRIPTION")).toString(), r.value(QStringLiteral("ID")));
    } catch (const std::exception &) {
        // Without the list the filter stays empty.
    }
}

} // namespace

// Builds the window, takes over the request's values, restores the saved layout and only then
// connects the signals, so presetting the filters does not count as a change by the user. No
// search starts here; that is left to ShowRepairHistory and showEvent.
Tjob_search_frm::Tjob_search_frm(const TRepairHistoryRequest &request, QWidget *owner)
    : TZForm(owner), m_request(request)
{
    SetName(QStringLiteral("job_search_frm"));
    setWindowTitle(jsText(1004579, "Repair history"));
    m_head = std::make_unique<TZRpcClientDBQuery>();
    m_items = std::make_unique<TZRpcClientDBQuery>();
    for (TZRpcClientDBQuery *q : {m_head.get(), m_items.get()})
        q->SetSession(RegisterSession());
    m_headSource = std::make_unique<TDataSource>();
    m_headSource->SetDataSet(m_head.get());
    m_itemsSource = std::make_unique<TDataSource>();
    m_itemsSource->SetDataSet(m_items.get());

    auto *filters = new QGridLayout;
    int row = 0, col = 0;
    // Places label and field pairs, three to a grid row. The eight calls below fill two rows and
    // two thirds of a third, leaving row at 2.
    const auto place = [&](QWidget *w, int id, const char *caption) {
        auto *label = new QLabel(jsText(id, caption), this);
        label->setBuddy(w);
        filters->addWidget(label, row, col * 2);
        filters->addWidget(w, row, col * 2 + 1);
        if (++col == 3) {
            col = 0;
            ++row;
        }
    };
    const auto edit = [&](QLineEdit *&e, const char *name, int id, const char *caption) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        place(e, id, caption);
    };
    edit(e_lic_plate, "e_lic_plate", 1001052, "Rendszám");
    edit(e_vin, "e_vin", 1004250, "Alvázszám");
    edit(e_model, "e_model", 0, "Beírt Modell");
    e_model->setReadOnly(true);
    {
        auto *box = new QWidget(this);
        auto *r = new QHBoxLayout(box);
        r->setContentsMargins(0, 0, 0, 0);
        de_from = new TZDateEdit(box);
        de_from->setObjectName(QStringLiteral("de_from"));
        de_to = new TZDateEdit(box);
        de_to->setObjectName(QStringLiteral("de_to"));
        b_interval = NamedButton<TZButton>(box, "b_interval", 0, "&---");
        r->addWidget(de_from);
        r->addWidget(de_to);
        r->addWidget(b_interval);
        place(box, 0, "Dátum");
    }
    cb_work_type = new QComboBox(this);
    cb_work_type->setObjectName(QStringLiteral("cb_work_type"));
    jsFillList(cb_work_type, "work_type");
    place(cb_work_type, 0, "Munka típus");
    cb_paytype = new QComboBox(this);
    cb_paytype->setObjectName(QStringLiteral("cb_paytype"));
    jsFillList(cb_paytype, "workform_paytype");
    place(cb_paytype, 0, "Fizetési mód");
    // Builds a customer field with its memo and events buttons. The custom value of the field
    // holds the customer's id, with 0 for none.
    const auto customer = [&](TZComboEdit *&e, TZButton *&memo, TZButton *&events, const char *name, int id,
                              const char *caption) {
        auto *box = new QWidget(this);
        auto *r = new QHBoxLayout(box);
        r->setContentsMargins(0, 0, 0, 0);
        e = new TZComboEdit(box);
        e->setObjectName(QLatin1String(name));
        e->SetCustomValue(0);
        memo = new TZButton(jsText(0, "Megjegyzés..."), box);
        memo->setObjectName(QLatin1String(name) + QStringLiteral("_memo"));
        events = new TZButton(QStringLiteral("!"), box);
        events->setObjectName(QLatin1String(name) + QStringLiteral("_events"));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a filter field
        // could then press one of these instead of the search.
        for (TZButton *b : {memo, events})
            b->setAutoDefault(false);
        r->addWidget(e, 1);
        r->addWidget(memo);
        r->addWidget(events);
        place(box, id, caption);
    };
    customer(cmbe_payer, b_payer_memo, b_payer_events, "cmbe_payer", 0, "Üzembentartó");
    customer(cmbe_owner, b_owner_memo, b_owner_events, "cmbe_owner", 0, "Tulajdonos");
    cb_items = new QCheckBox(jsText(0, "Csak tételadatok"), this);
    cb_items->setObjectName(QStringLiteral("cb_items"));
    // With row still at 2 after the last field, row + 1 gives the check box a line of its own.
    filters->addWidget(cb_items, row + 1, 0, 1, 2);

    tv_head = jsGrid(this, "tv_head", m_headSource.get(),
                     {{"LIC_PLATE_NUM", 1000842, "Rendszám", 90},
                      {"CRE_DATE", 1000293, "Dátum", 85},
                      {"KM_NO", 0, "Km."},
                      {"WORKFORM_NUMBER", 1004256, "Munkalap", 130},
                      {"OWN_ORDER_NO", 0, "Rendelés szám", 120},
                      {"INVOICE_VALUE", 1001418, "Érték", 90, JsNumberFormat},
                      {"CUS_MEMO", 2204585, "Megjegyzés", 160},
                      {"CAR_MEMO", 1004370, "Gépkocsi megjegyzés", 160},
                      {"JOBS", 1004052, "Jobok", 220},
                      {"WORKTYPE", 1011478, "Szerviz kategória", 160},
                      {"INVOIVE_NUMBER", 9664016, "Azonosító", 170},
                      {"PAYTYPE", 0, "Fizetési mód", 110},
                      {"DESCRIPTION", 9664017, "Munka, alkatrész", 260},
                      {"QUANTITY", 1010795, "Mennyiség", 0, JsNumberFormat}});
    p_items = new QWidget(this);
    p_items->setObjectName(QStringLiteral("p_items"));
    auto *itemsLayout = new QVBoxLayout(p_items);
    itemsLayout->setContentsMargins(0, 0, 0, 0);
    tv_items = jsGrid(p_items, "tv_items", m_itemsSource.get(),
                      {{"DESCRIPTION", 9664017, "Munka, alkatrész", 320},
                       {"QUANTITY", 1010795, "Mennyiség", 0, JsNumberFormat},
                       {"VALUE", 0, "Érték", 90, JsNumberFormat}});
    itemsLayout->addWidget(tv_items);
    // The lines panel has a fixed height, so the order list takes up the space gained by enlarging
    // the window.
    p_items->setFixedHeight(292);

    auto *buttons = new QHBoxLayout;
    b_search = NamedButton<TZButton>(this, "b_search", 0, "Keresés");
    b_workform = NamedButton<TZButton>(this, "b_workform", 0, "Munkalapok");
    b_print = NamedButton<TZButton>(this, "b_print", 0, "&Nyomtatás");
    b_export = NamedButton<TZButton>(this, "b_export", 0, "&Exportálás");
    b_close = NamedButton<TZButton>(this, "b_close", 1000142, "Kilép");
    for (TZButton *b : {b_search, b_workform, b_print, b_export})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(tv_head, 1);
    layout->addWidget(p_items);
    layout->addLayout(buttons);
    resize(1100, 700);

    // The request's values.
    e_lic_plate->setText(request.plate);
    e_vin->setText(request.vin);
    cmbe_payer->setText(request.payerName);
    cmbe_payer->SetCustomValue(request.payerId);
    cmbe_owner->setText(request.ownerName);
    cmbe_owner->SetCustomValue(request.ownerId);
    // findData gives -1 for a value not in the list, and qMax turns that into 0, the blank entry.
    cb_work_type->setCurrentIndex(qMax(0, cb_work_type->findData(request.workTypeId)));
    cb_paytype->setCurrentIndex(qMax(0, cb_paytype->findData(request.payTypeId)));
    Tdata_mod *dm = Tdata_mod::Instance();
    // A request for the item view wins over the stored setting. Otherwise the mode in which the
    // user last left the window is used.
    bool byItems = request.byItems;
    if (!request.byItems && dm)
        byItems = dm->ProfileReadBool(QStringLiteral("JOB_SEARCH"), QStringLiteral("SHOW_BY_ITEMS"), false);
    cb_items->setChecked(byItems);
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        crm->LoadFormDimensions(this);
        // The layouts are loaded before cb_itemsClick runs at the end, because that call has the
        // last word on grouping and on the columns that depend on the mode.
        crm->LoadGridLayout(QStringLiteral("JOB_SEARCH_HEAD"), tv_head);
        crm->LoadGridLayout(QStringLiteral("JOB_SEARCH_ITEMS"), tv_items);
    }

    for (QLineEdit *e : {e_lic_plate, e_vin})
        connect(e, &QLineEdit::textEdited, this, [this] { filterChanged(); });
    for (TZDateEdit *d : {de_from, de_to})
        connect(d, &QLineEdit::textEdited, this, [this] { filterChanged(); });
    // Leaving the start date copies it into the end date, whatever stood there, so a single day
    // needs one entry and a longer range is entered start first.
    connect(de_from, &QLineEdit::editingFinished, this, [this] {
        if (de_from->Date() != NoDate)
            de_to->SetDate(de_from->Date());
    });
    for (QComboBox *c : {cb_work_type, cb_paytype})
        connect(c, &QComboBox::activated, this, [this] { filterChanged(); });
    for (TZComboEdit *e : {cmbe_payer, cmbe_owner}) {
        // Typing makes the text differ from the chosen customer, so the id is dropped. The filter
        // uses the id and not the name, which means a typed name has no effect until a customer is
        // chosen.
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            e->SetCustomValue(0);
            filterChanged();
        });
        connect(e, &TZCustomComboEdit::OnButtonClick, this, [this, e] { chooseCustomer(e); });
        // A name left without an id opens the chooser, so that it does not stay a text the search
        // would ignore.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!e->text().trimmed().isEmpty() && e->CustomValue().toInt() <= 0)
                chooseCustomer(e);
        });
    }
    connect(b_payer_memo, &QPushButton::clicked, this, [this] { showMemo(cmbe_payer); });
    connect(b_owner_memo, &QPushButton::clicked, this, [this] { showMemo(cmbe_owner); });
    // The pointer is captured as e = edit because a name from a structured binding could not be
    // captured directly before C++20.
    for (const auto &[button, edit] : {std::pair{b_payer_events, cmbe_payer}, std::pair{b_owner_events, cmbe_owner}})
        connect(button, &QPushButton::clicked, this, [this, e = edit] {
            if (e->CustomValue().toInt() > 0)
                TModuleOpeners::Call(this, QStringLiteral("ShowCustomerEvents"), {e->CustomValue().toInt(), false},
                                     QStringLiteral("crm"));
        });
    connect(b_interval, &QPushButton::clicked, this, [this] {
        int preset = -1;
        if (ShowDateIntervalDialog(windowTitle(), de_from, de_to, preset))
            filterChanged();
    });
    // The Delete key clears the work type.
    auto *clearWorkType = new QAction(cb_work_type);
    // The shortcut is limited to the combo box itself, so Delete keeps its normal meaning in the
    // text fields.
    clearWorkType->setShortcut(QKeySequence(Qt::Key_Delete));
    clearWorkType->setShortcutContext(Qt::WidgetShortcut);
    cb_work_type->addAction(clearWorkType);
    connect(clearWorkType, &QAction::triggered, this, [this] {
        cb_work_type->setCurrentIndex(0);
        filterChanged();
    });
    const int autoChars = dm ? dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")) : 0;
    for (TZComboEdit *e : {cmbe_payer, cmbe_owner})
        e->SetAutoClickLength(autoChars);
    // The list's menu copies the cell clicked last.
    auto *copy = new QAction(jsText(0, "Copy"), tv_head);
    copy->setObjectName(QStringLiteral("mi_copy"));
    tv_head->setContextMenuPolicy(Qt::ActionsContextMenu);
    tv_head->addAction(copy);
    // The pressed signal comes for the right button too, so the click that opens the menu already
    // stores the cell under the pointer.
    connect(tv_head, &QAbstractItemView::pressed, this,
            [this](const QModelIndex &index) { m_lastCellText = index.data(Qt::DisplayRole).toString(); });
    connect(copy, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(m_lastCellText); });
    connect(cb_items, &QCheckBox::clicked, this, [this] { cb_itemsClick(); });
    connect(tv_head, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { ShowCurrentLines(); });
    connect(b_search, &QPushButton::clicked, this, [this] { refresh(); });
    connect(b_workform, &QPushButton::clicked, this, [this] { b_workformClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { PrintOrExport(true); });
    connect(b_export, &QPushButton::clicked, this, [this] { PrintOrExport(false); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    // setChecked does not emit clicked, so the mode is applied by hand. The window is not active
    // yet, and the call therefore does not search.
    cb_itemsClick();
}

Tjob_search_frm::~Tjob_search_frm() = default;

// Car, order and origin come from the request and cannot be edited here; the other criteria are
// read from the fields at the moment of the search.
TRepairHistoryFilter Tjob_search_frm::Filter() const
{
    TRepairHistoryFilter f;
    f.carId = m_request.carId;
    f.plate = e_lic_plate->text().trimmed();
    f.vin = e_vin->text().trimmed();
    f.payerId = cmbe_payer->CustomValue().toInt();
    f.ownerId = cmbe_owner->CustomValue().toInt();
    f.workTypeId = cb_work_type->currentData().toInt();
    f.payTypeId = cb_paytype->currentData().toInt();
    const auto day = [](TZDateEdit *d) {
        const TDateTime v = d->Date();
        // An empty date field becomes a null QDate instead of being converted to a day.
        return v == NoDate ? QDate() : qiro::ToQDate(v);
    };
    f.from = day(de_from);
    f.to = day(de_to);
    // The origin goes with the order id, because refresh also identifies an order by the two
    // together.
    if (m_request.onlyThisOrder) {
        f.onlyWkfId = m_request.wkfId;
        f.onlyOrigin = m_request.origin;
    }
    f.languageId = RegisterLanguageId();
    f.decimals = TFormatSettings::Current().CurrencyDecimals;
    return f;
}

// Results that no longer match the fields are removed at once, and the search button becomes the
// default so that Enter runs the new search.
void Tjob_search_frm::filterChanged()
{
    m_head->Close();
    m_items->Close();
    b_search->setDefault(true);
}

// Runs the search, focuses a row and updates what depends on it. On an error the message is shown
// and the rest is skipped, leaving the search button's default state as it was.
void Tjob_search_frm::refresh()
{
    const bool byItems = cb_items->isChecked();
    jsSetParams(m_head.get(), BuildRepairHistorySql(Filter(), byItems));
    try {
        tv_head->BeginUpdateWithCursor();
        m_head->Open();
        tv_head->EndUpdateWithCursor();
    } catch (const Exception &e) {
        // Repeated on the error path so that each BeginUpdateWithCursor has its end; without it
        // the grid would stay in its update state after a failed search.
        tv_head->EndUpdateWithCursor();
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // The given repair order's row, else the last one.
    int target = tv_head->RowCount() - 1;
    // The start value is RowCount - 1, so an empty result gives -1 and no row is focused. With no
    // order in the request, the loop skips its rows and the last one remains the target.
    for (int r = 0; r < tv_head->RowCount(); ++r) {
        const int position = tv_head->RowPosition(r);
        if (position < 0 || m_request.wkfId <= 0)
            continue;
        // Grid rows and dataset records can be in different order, so the record is read through
        // RowPosition. Id and origin both have to match, since the id alone does not identify an
        // order.
        if (m_head->ValueAt(position, m_head->FindField(QStringLiteral("WKF_ID"))).toInt() == m_request.wkfId &&
            m_head->ValueAt(position, m_head->FindField(QStringLiteral("ORIGN"))).toString() == m_request.origin) {
            target = r;
            break;
        }
    }
    if (byItems)
        tv_head->FullExpand();
    if (target >= 0)
        tv_head->SetFocusedRowIndex(target);
    // Called directly because the focus signal need not come, for instance when the result is
    // empty, and the fields below would then still belong to the previous search.
    ShowCurrentLines();
    set_customers();
    b_search->setDefault(false);
}

// Shows the details of the focused row. Without a record behind it, model and lines are cleared
// and the work order button is disabled, which also covers a closed query.
void Tjob_search_frm::ShowCurrentLines()
{
    const int row = tv_head->FocusedRowIndex();
    const int position = row < 0 || !m_head->Active() ? -1 : tv_head->RowPosition(row);
    if (position < 0) {
        e_model->clear();
        m_items->Close();
        b_workform->setEnabled(false);
        return;
    }
    e_model->setText(m_head->ValueAt(position, m_head->FindField(QStringLiteral("CARTYPE_DESC"))).toString());
    // In item mode the head query itself returns the lines and the lower panel is hidden, so the
    // second query is not needed.
    if (cb_items->isChecked())
        return;
    const QString origin = m_head->ValueAt(position, m_head->FindField(QStringLiteral("ORIGN"))).toString();
    const int wkfId = m_head->ValueAt(position, m_head->FindField(QStringLiteral("WKF_ID"))).toInt();
    jsSetParams(m_items.get(),
                BuildRepairOrderLinesSql(wkfId, origin, TFormatSettings::Current().CurrencyDecimals));
    try {
        m_items->Open();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // Only rows of origin S can be opened as a work order; b_workformClick makes the same test
    // before it opens one.
    b_workform->setEnabled(origin == u"S");
}

// Replaces payer and owner by those stored for the requested car, then colours the memo and events
// buttons. Without a car id, or when the car is deleted, the customers in the fields stay and only
// the buttons are updated.
void Tjob_search_frm::set_customers()
{
    const QVariantMap car = m_request.carId > 0
                                ? RegisterQueryRow(QStringLiteral("select payer, owner from car where car_id = :id "
                                                                  "and deleted is null"),
                                                   {{QStringLiteral("id"), m_request.carId}})
                                : QVariantMap();
    if (!car.isEmpty()) {
        for (const auto &[edit, field] : {std::pair{cmbe_payer, "PAYER"}, std::pair{cmbe_owner, "OWNER"}}) {
            const int id = car.value(QLatin1String(field)).toInt();
            // The id set here is also what Filter reads, so it takes part in the next search. A
            // car without a payer or owner gets 0 and an empty name.
            edit->SetCustomValue(id);
            edit->setText(id > 0 ? RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :id"),
                                                    {{QStringLiteral("id"), id}})
                                       .value(QStringLiteral("CUS_NAME"))
                                       .toString()
                                 : QString());
        }
    }
    for (const auto &[edit, memo, events] : {std::tuple{cmbe_payer, b_payer_memo, b_payer_events},
                                             std::tuple{cmbe_owner, b_owner_memo, b_owner_events}}) {
        const int id = edit->CustomValue().toInt();
        const QVariantMap r =
            id > 0 ? RegisterQueryRow(QStringLiteral("select memo, vip from customer where cus_id = :id"),
                                      {{QStringLiteral("id"), id}})
                   : QVariantMap();
        const bool hasMemo = !r.value(QStringLiteral("MEMO")).toString().trimmed().isEmpty();
        // An empty style sheet is set when there is no memo, so the red of a customer shown
        // earlier does not remain. The events button is reset in the same way.
        memo->setStyleSheet(hasMemo ? QStringLiteral("color: red; font-weight: bold;") : QString());
        const QString vip = r.value(QStringLiteral("VIP")).toString();
        events->setStyleSheet(vip == u"2"   ? QStringLiteral("color: red;")
                              : vip == u"1" ? QStringLiteral("color: fuchsia;")
                                            : QString());
    }
    // The memos are modal dialogs and must not come up before the window does. ShowRepairHistory
    // searches while the window is still hidden, so they wait for the search that showEvent
    // queues.
    if (isVisible())
        ShowCustomerMemos();
}

// Reads the memo from the server at each call, so a change made elsewhere is seen. An id of 0 or
// less gives an empty text without a query.
QString Tjob_search_frm::customerMemo(int id) const
{
    return id <= 0 ? QString()
                   : RegisterQueryRow(QStringLiteral("select memo from customer where cus_id = :id"),
                                      {{QStringLiteral("id"), id}})
                         .value(QStringLiteral("MEMO"))
                         .toString()
                         .trimmed();
}

// Runs only if the system parameter allows it. The dialogs come one after the other, the payer's
// first.
void Tjob_search_frm::ShowCustomerMemos()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("customer_memo_display_enabled")))
        return;
    const int payer = cmbe_payer->CustomValue().toInt();
    const int owner = cmbe_owner->CustomValue().toInt();
    if (!customerMemo(payer).isEmpty())
        showMemo(cmbe_payer);
    // When payer and owner are the same customer, the memo is shown once.
    if (owner != payer && !customerMemo(owner).isEmpty())
        showMemo(cmbe_owner);
}

// Serves the memo buttons as well as the automatic display. An empty memo opens nothing, so a
// button press without one has no visible effect.
void Tjob_search_frm::showMemo(TZComboEdit *edit)
{
    const QString memo = customerMemo(edit->CustomValue().toInt());
    if (memo.isEmpty())
        return;
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("customer_memo"));
    dialog.setWindowTitle(FormatB(jsText(4000617, "\"%s\" partner megjegyzése"), {edit->text()}));
    auto *text = new QPlainTextEdit(memo, &dialog);
    text->setReadOnly(true);
    auto *ok = new TZButton(jsText(-102, "&Rendben"), &dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.exec();
}

// The text in the field goes in as the search text and comes back as the chosen name. Without a
// choice the field keeps its text and id, so a typed name stays without an id and does not filter.
void Tjob_search_frm::chooseCustomer(TZComboEdit *edit)
{
    QString text = edit->text();
    const int id = TNeighbourServices::ChooseCustomer(this, edit->CustomValue().toInt(), text, 0);
    if (id > 0) {
        edit->setText(text);
        edit->SetCustomValue(id);
    }
}

// Switches between the two views. Description and quantity are columns of the item view only,
// while the lower panel belongs to the order view.
void Tjob_search_frm::cb_itemsClick()
{
    const bool byItems = cb_items->isChecked();
    TZcxGridDBColumn *number = tv_head->ColumnByFieldName(QStringLiteral("WORKFORM_NUMBER"));
    for (const char *field : {"DESCRIPTION", "QUANTITY"})
        if (TZcxGridDBColumn *c = tv_head->ColumnByFieldName(QLatin1String(field)))
            c->SetVisible(byItems);
    if (number) {
        // The order number becomes the group heading in item mode, so its own column is hidden
        // there and shown again after ungrouping.
        if (byItems)
            tv_head->GroupByColumn(number);
        else
            tv_head->UngroupColumn(number);
        number->SetVisible(!byItems);
    }
    p_items->setVisible(!byItems);
    // A click by the user searches again, because the two modes use different SQL. The call from
    // the constructor comes before the window is active and only arranges the columns.
    if (isActiveWindow())
        refresh();
}

// Row and origin are checked here again, so the call does nothing without a focused record of
// origin S, whatever state the button is in.
void Tjob_search_frm::b_workformClick()
{
    const int row = tv_head->FocusedRowIndex();
    const int position = row < 0 || !m_head->Active() ? -1 : tv_head->RowPosition(row);
    if (position < 0 || m_head->ValueAt(position, m_head->FindField(QStringLiteral("ORIGN"))).toString() != u"S")
        return;
    TModuleOpeners::Call(this, QStringLiteral("OpenWorkform"),
                         {m_head->ValueAt(position, m_head->FindField(QStringLiteral("WKF_ID")))},
                         QStringLiteral("workshop"));
}

// Lists the filled filters as "label = value", one to a line, to go with the printed or exported
// grid. Empty fields are left out.
QString Tjob_search_frm::FilterDescription() const
{
    QStringList lines;
    const auto add = [&lines](int id, const char *label, const QString &value) {
        if (!value.trimmed().isEmpty())
            lines << QStringLiteral("%1 = %2").arg(jsText(id, label), value.trimmed());
    };
    add(1001052, "Rendszám", e_lic_plate->text());
    add(1004250, "Alvázszám", e_vin->text());
    add(0, "Beírt Modell", e_model->text());
    add(0, "Munka típus", cb_work_type->currentText());
    add(0, "Fizetési mód", cb_paytype->currentText());
    add(0, "Üzembentartó", cmbe_payer->text());
    add(0, "Tulajdonos", cmbe_owner->text());
    // The two dates share one line, which appears when either is set; with only a start date it
    // ends in a bare hyphen.
    if (!de_from->text().trimmed().isEmpty() || !de_to->text().trimmed().isEmpty())
        lines << QStringLiteral("%1 = %2-%3").arg(jsText(0, "Dátum"), de_from->text().trimmed(),
                                                  de_to->text().trimmed());
    return lines.join(u'\n');
}

// Takes the grid that has the focus. If neither has it, the choice of the previous call stands,
// and while the lines panel is hidden the order list is used in any case.
void Tjob_search_frm::PrintOrExport(bool print)
{
    if (tv_items->hasFocus())
        m_lastGridLines = true;
    else if (tv_head->hasFocus())
        m_lastGridLines = false;
    QWidget *grid = m_lastGridLines && p_items->isVisible() ? static_cast<QWidget *>(tv_items) : tv_head;
    ShowGridExportPrint(this, grid, windowTitle(), FilterDescription(), print, !print);
}

// A window can be shown more than once, for example when it is restored, so the flag limits the
// automatic search to the first time.
void Tjob_search_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The search is queued to run after the show event has been handled, when isVisible is true
    // and the memos may appear. A request with only a car id does not start a search here.
    if (!m_request.plate.isEmpty() || !m_request.vin.isEmpty() || m_request.payerId > 0 || m_request.ownerId > 0)
        QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
}

// Closing by the title bar reaches this twice, since QDialog's closeEvent calls reject, which
// leads to done. The flag makes the second call do nothing.
void Tjob_search_frm::saveState()
{
    if (m_saved)
        return;
    m_saved = true;
    m_head->Close();
    m_items->Close();
    try {
        if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
            crm->SaveFormDimensions(this, QString(), true);
            crm->SaveGridLayout(QStringLiteral("JOB_SEARCH_HEAD"), tv_head);
            crm->SaveGridLayout(QStringLiteral("JOB_SEARCH_ITEMS"), tv_items);
        }
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ProfileWriteBool(QStringLiteral("JOB_SEARCH"), QStringLiteral("SHOW_BY_ITEMS"), cb_items->isChecked());
    } catch (const Exception &) {
        // The window closes all the same; only its layout is not kept.
    }
}

void Tjob_search_frm::closeEvent(QCloseEvent *event)
{
    saveState();
    TZForm::closeEvent(event);
}

// The close button comes here through reject without a closeEvent, so the state has to be saved on
// this path too.
void Tjob_search_frm::done(int result)
{
    saveState();
    TZForm::done(result);
}

// Opens the window modally and returns when it is closed. If the request asks for it and has a
// VIN, the server is first told to fetch the car's history.
void ShowRepairHistory(const TRepairHistoryRequest &request, QWidget *owner)
{
    if (request.fetchFromByd && !request.vin.trimmed().isEmpty()) {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            try {
                // The session sends a document only when it is built as one; a plain
                // map would reach the server as an empty text.
                QVariant doc;
                JsonNewObject(doc);
                JsonPut(doc, QStringLiteral("site_id"), dm->CurrentSiteId());
                JsonPut(doc, QStringLiteral("vin"), request.vin.trimmed());
                // The reply is not used here. A failure is reported, and the window then opens all
                // the same with what the search finds.
                RegisterSession()->Call(QStringLiteral("BydDmsInterface.get_repair_history"), {doc});
            } catch (const Exception &e) {
                TZAppEventsList::HandleException(owner, e);
            }
        }
    }
    Tjob_search_frm w(request, owner ? owner : QApplication::activeWindow());
    // Searching before exec lets the window open with its list already filled. The conditions are
    // the same as in showEvent, which searches again once the window is visible.
    if (!request.plate.isEmpty() || !request.vin.isEmpty() || request.payerId > 0 || request.ownerId > 0)
        w.refresh();
    w.exec();
}
