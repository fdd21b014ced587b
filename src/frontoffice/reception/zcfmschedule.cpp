/*
 * Shows one service type's appointment slots for one day in a banded grid and lets the user book,
 * change, empty or move them. Data arrives along one chain, LoadServiceType to LoadCapacities to
 * LoadSlots, which rebuilds the grid view and fills the in-memory table. Edits stay in that table
 * until Save turns each slot into procedure calls with SlotSavePlan. m_currentQueue names the
 * focused slot, m_editMode and m_moveMode decide what the controls allow, and the record locks
 * gathered while editing are released together. m_loading silences the change handlers while code
 * fills the controls, and m_checkingCapacity does the same for the table's field handlers.
 */
#include "frontoffice/reception/zcfmschedule.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "base/sessionlocale.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbgrid.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "controls/zgridbanded.h"
#include "controls/zgridlookup.h"
#include "controls/zmessagedlg.h"
#include "framework/zizengine.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/reception/zcfmchangeterminal.h"
#include "frontoffice/reception/zcfmgenerator.h"
#include "frontoffice/reception/zcfmpredcapacity.h"
#include "frontoffice/reception/zcfmschedulesearch.h"
#include "masterdata/contacts/phones.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/register/registerservices.h"
#include "partners/sentmessages.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/dmcustomer.h"
#include "shell/logindialog.h"
#include "shell/mainform.h"
#include "shell/sessionrecords.h"
#include "shell/zizdm.h"
#include "shell/shareddatamod.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::frontoffice;
using qiro::masterdata::RegisterQueryRow;
using qiro::masterdata::RegisterQueryRows;
using qiro::masterdata::RunRegisterProc;

namespace {

// The fallback texts are UTF-8 literals with Hungarian letters, hence the explicit fromUtf8 before
// the lookup by text id.
QString zsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The slot columns the window reads besides the capacities, with their "_OLD" copies for
// those Save compares.
const char *const kSlotSelect =
    "select q.queue_id, strftime('%H:%M', q.schedule_date) time, strftime('%d.%m.%Y %H:%M', q.schedule_date) "
    "date_time, q.terminal_id, q.cus_link_id, q.cus_link_id_fix, q.temp_lic_plate_num, q.temp_cus_name, "
    "q.temp_cus_tel, q.temp_cus_email, q.temp_model, q.temp_motortype, q.temp_product_date, q.temp_avarage_usage, "
    "q.queue_item_cat_id, q.customer_memo, q.other_memo, q.queue_color, coalesce(q.ziz, 'n') ziz, "
    "coalesce(q.email, 'n') email, q.cus_id, q.record_modify_usr, q.terminal_id terminal_id_old, q.cus_link_id "
    "cus_link_id_old, q.cus_link_id_fix cus_link_id_fix_old, q.temp_lic_plate_num temp_lic_plate_num_old, "
    "q.temp_cus_name temp_cus_name_old, q.temp_cus_tel temp_cus_tel_old, q.temp_cus_email temp_cus_email_old, "
    "q.temp_model temp_model_old, q.temp_motortype temp_motortype_old, q.temp_product_date temp_product_date_old, "
    "q.temp_avarage_usage temp_avarage_usage_old, q.queue_item_cat_id queue_item_cat_id_old, q.customer_memo "
    "customer_memo_old, q.other_memo other_memo_old, q.record_modify_usr record_modify_usr_old, q.queue_color "
    "queue_color_old, coalesce(q.ziz, 'n') ziz_old, coalesce(q.email, 'n') email_old, q.cus_id cus_id_old, "
    "q.wkf_id, '' record_deleted, case when w.wkf_id is not null then w.wkf_prefix || '/' || w.wkf_year || '/' || w.wkf_serial end "
    "workform_number, "
    "coalesce(w.wkstat_id, 0) wkstat_id, case when w.wkf_id is not null then paramsname('WORK_STATUS', :pLangId, "
    "w.wkstat_id) end workform_status, q.ticket_number, strftime('%H:%M', q.arrival) arrival, "
    "strftime('%H:%M', q.session_start) session_start, q.record_create_date, q.record_modify_date, q.adv_book_id, "
    "(select t.zcfm_display_name from terminal t where t.terminal_id = q.terminal_id) terminal_name, (select "
    "l.cus_link_name from cus_link l where l.cus_link_id = q.cus_link_id) cus_link_name, case when :pLcvType > 0 and "
    "exists (select 1 from custype_link k where k.cus_id = q.cus_id and k.custype_id = :pLcvType and k.deleted is "
    "null) then '#' end lcv, (select case when c.problematic_flag is not null and c.problematic_flag <> 'n' then '!' "
    "end from customer c where c.cus_id = q.cus_id) problematic_flag, (select coalesce(l.pmobil, l.phone) from cus_link l "
    "where l.cus_link_id = q.cus_link_id) cus_link_phone";

// One fixed grid column. The table below drives both buildView, which creates the columns from it,
// and applySlotEditing, which looks the editable flag up again by field name.
struct TSlotColumn
{
    // Upper case, because LoadSlots upper-cases the field names it derives from the query and the
    // comparisons with this text are case-sensitive.
    const char *field;
    // Index into the four bands buildView creates: 0 time, 1 customer data, 2 capacities, 3 other.
    int band;
    // With 0 the caption is shown as written and no language text is looked up, as for "LCV" or
    // "ZIZ".
    int textId;
    const char *caption;
    bool editable;
    // What a typed value may hold (0: as the field takes it).
    int maxLength = 0;
    bool upperCase = false;
};

// The order here is the order in which the columns are created. Band 2 has no entry because its
// columns depend on the service type; buildView adds one WKS_ column for each capacity type after
// these. A new entry also needs a column of the same name in kSlotSelect.
const TSlotColumn kColumns[] = {
    {"TIME", 0, 2002411, "Ídő", false},
    {"TERMINAL_ID", 0, 2002412, "Munkahely", true},
    {"CUS_LINK_ID", 0, 2002413, "Dolgozó", true},
    {"TEMP_LIC_PLATE_NUM", 0, 1001301, "Rendszám", true, 10, true},
    {"QUEUE_COLOR", 0, 3000001, "Szín", true},
    {"LCV", 1, 0, "LCV", false},
    {"PROBLEMATIC_FLAG", 1, 0, "P", false},
    {"TEMP_CUS_NAME", 1, 2002414, "Ügyfél", true, 255},
    {"TEMP_MODEL", 1, 1003780, "Jármű típusa", true},
    {"TEMP_MOTORTYPE", 1, 1000712, "Motortípus", true},
    {"TEMP_PRODUCT_DATE", 1, 1004071, "Gyártási év", true, 10},
    {"TEMP_AVARAGE_USAGE", 1, 1010031, "Átl. km/év", true},
    {"QUEUE_ITEM_CAT_ID", 1, 2002415, "Munka típus", true},
    {"CUSTOMER_MEMO", 1, 2002416, "Ügyfél kérései", true, 255},
    {"OTHER_MEMO", 1, 2002417, "Egyébb megegyezett", true, 255},
    {"TEMP_CUS_TEL", 1, 3000056, "Telefonszám", true, 255},
    {"ZIZ", 1, 0, "ZIZ", true},
    {"TEMP_CUS_EMAIL", 1, 1000857, "Email", true, 255},
    {"EMAIL", 1, 0, "EMAIL", true},
    {"RECORD_MODIFY_USR", 3, 1005691, "Módosította", true},
    {"WORKFORM_NUMBER", 3, 1001422, "Munkalap szám", false},
    {"WORKFORM_STATUS", 3, 1004186, "Munkalap status", false},
    {"ARRIVAL", 3, 2002449, "Megérkezés", false},
    {"TICKET_NUMBER", 3, 2002448, "Sorszám", false},
    {"SESSION_START", 3, 2002450, "Első kihívás", false},
    {"RECORD_MODIFY_DATE", 3, 1008567, "Utolsó mód.", false},
    {"RECORD_CREATE_DATE", 3, 2205287, "Rögzítés dátum", false},
};

// A lookup's entries from a query whose columns are named VALUE (what the slot stores) and
// NAME (what the cell shows).
TGridLookupItems lookupItems(const QString &sql, const QList<QPair<QString, QVariant>> &params = {})
{
    // The order of the query is kept, so the caller's "order by" decides how the drop-down is
    // sorted. The SQL must name its columns value and name, since a missing name would give
    // entries with an empty value or text.
    TGridLookupItems items;
    for (const QVariantMap &row : RegisterQueryRows(sql, params))
        items << qMakePair(row.value(QStringLiteral("VALUE")), row.value(QStringLiteral("NAME")).toString());
    return items;
}

// Turns null into an empty text, so that callers can test "nothing entered" with isEmpty whether
// the field is null or holds an empty string.
QString valueText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A slot's record date as the grids write dates; a text that is no date stays as it came.
QString slotDateText(const QVariant &v)
{
    // The variant's own conversion is tried first. A text such as "2024-03-05 14:30:00" gets a T
    // in place of the blank for the second attempt, which reads ISO dates with or without
    // milliseconds.
    QDateTime when = v.toDateTime();
    if (!when.isValid())
        when = QDateTime::fromString(v.toString().trimmed().replace(u' ', u'T'), Qt::ISODateWithMs);
    return when.isValid() ? GridDateText(when, false) : v.toString();
}

} // namespace

// Builds the controls, connects them and then loads the first service type through
// InitScheduleWindow. The connections are made before the loading, so InitScheduleWindow has to
// hold m_loading while it fills the combo box and the dates. With presetOpening the ZIZ and EMAIL
// columns are left as the stored layout has them, because m_switchMarks is then false.
TZCFM_schedule_frm::TZCFM_schedule_frm(QWidget *owner, bool presetOpening)
    : TZForm(owner), m_switchMarks(!presetOpening), mem_datas(std::make_unique<TZMemTable>()), ds_datas(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("ZCFM_schedule_frm"));
    setWindowTitle(zsText(2002475, "Ügyfél megrendelések tervezése"));
    ds_datas->SetDataSet(mem_datas.get());
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    cb_service_type = new QComboBox(this);
    cb_service_type->setObjectName(QStringLiteral("cb_service_type"));
    de_date = new TZDateEdit(this);
    de_date->setObjectName(QStringLiteral("de_date"));
    de_create_before = new TZDateEdit(this);
    de_create_before->setObjectName(QStringLiteral("de_create_before"));
    cx_DateNavigator = new TZcxDateNavigator(this);
    cx_DateNavigator->setObjectName(QStringLiteral("cx_DateNavigator"));
    chk_no_empty_rows = new QCheckBox(zsText(2002472, "Üres sorokat kihagy"), this);
    chk_no_empty_rows->setObjectName(QStringLiteral("chk_no_empty_rows"));
    btn_refresh = NamedButton(this, "btn_refresh", 2001726, "Frissít");
    btn_search = NamedButton(this, "btn_search", 1000038, "Keres");
    btn_generate = NamedButton(this, "btn_generate", 2002396, "Generálás");
    btn_capacity_edit = NamedButton(this, "btn_capacity_edit", 2002473, "Kapacitások módosítása");
    btn_change_terminals = NamedButton(this, "btn_change_terminals", 2002474, "Munkahely váltás");
    top->addWidget(cb_service_type, 1);
    top->addWidget(de_date);
    top->addWidget(new QLabel(zsText(2002674, "Rögzítve hamarabb mint"), this));
    top->addWidget(de_create_before);
    top->addWidget(chk_no_empty_rows);
    top->addWidget(btn_refresh);
    top->addWidget(btn_search);
    top->addWidget(btn_generate);
    top->addWidget(btn_capacity_edit);
    top->addWidget(btn_change_terminals);
    layout->addLayout(top);
    buildVehiclePanel(this);
    layout->addWidget(gb_car);
    // UpdateControls colours this panel's background to show the mode. The fill has to be on for
    // the palette colour to appear, and the 2 pixel margins below leave a frame of it visible
    // around the grid.
    pnl_slots = new QWidget(this);
    pnl_slots->setObjectName(QStringLiteral("pnl_slots"));
    pnl_slots->setAutoFillBackground(true);
    auto *slotsLayout = new QVBoxLayout(pnl_slots);
    slotsLayout->setContentsMargins(2, 2, 2, 2);
    cxg_plan = new TZcxGrid(pnl_slots);
    slotsLayout->addWidget(cxg_plan);
    layout->addWidget(pnl_slots, 1);
    auto *bottom = new QHBoxLayout;
    cxg_kapacity = new QTableWidget(0, 4, this);
    cxg_kapacity->setObjectName(QStringLiteral("cxg_kapacity"));
    cxg_kapacity->setHorizontalHeaderLabels({zsText(2002398, "Megnevezés"), zsText(2002399, "Összes"),
                                             zsText(2002400, "Felhasz."), zsText(2002401, "Szabad")});
    cxg_kapacity->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont bold = cxg_kapacity->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    cxg_kapacity->setFont(bold);
    de_date_memo = new QPlainTextEdit(this);
    de_date_memo->setObjectName(QStringLiteral("de_date_memo"));
    bottom->addWidget(cx_DateNavigator);
    bottom->addWidget(new QLabel(zsText(2002397, "Kapacitások"), this));
    bottom->addWidget(cxg_kapacity, 1);
    bottom->addWidget(de_date_memo, 1);
    layout->addLayout(bottom);
    auto *buttons = new QHBoxLayout;
    btn_edit = NamedButton(this, "btn_edit", 1000033, "Modify");
    btn_move_schedule = NamedButton(this, "btn_move_schedule", 2002476, "Időpont váltás");
    btn_del = NamedButton(this, "btn_del", 1000034, "Delete");
    btn_save = NamedButton(this, "btn_save", -10117, "Menté&s");
    btn_cancel = NamedButton(this, "btn_cancel", 2002442, "Nem ment");
    btn_call = NamedButton(this, "btn_call", 2002471, "Kihívás");
    btn_workform = NamedButton(this, "btn_workform", 1000572, "Munkalap");
    btn_workers = NamedButton(this, "btn_workers", 1004854, "Szerviz dolgozók");
    btn_print = NamedButton(this, "btn_print", 1000070, "&Nyomtat");
    btn_log = NamedButton(this, "btn_log", 1011023, "Napló");
    btn_close = NamedButton(this, "btn_close", 1000142, "Kilép");
    for (QWidget *w :
         std::initializer_list<QWidget *>{btn_edit, btn_move_schedule, btn_del, btn_save, btn_cancel, btn_workform,
                                          btn_call, btn_workers, btn_print, btn_log})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(btn_close);
    layout->addLayout(buttons);
    resize(1300, 700);

    connect(btn_refresh, &QPushButton::clicked, this, &TZCFM_schedule_frm::LoadSlots);
    // A reload replaces the table and would drop unsaved entries. The refresh button is disabled
    // in edit mode and without a service type, so its state serves as the test here too.
    connect(chk_no_empty_rows, &QCheckBox::clicked, this, [this] {
        if (btn_refresh->isEnabled())
            LoadSlots();
    });
    connect(btn_edit, &QPushButton::clicked, this, &TZCFM_schedule_frm::btn_editClick);
    connect(btn_del, &QPushButton::clicked, this, &TZCFM_schedule_frm::btn_delClick);
    connect(btn_move_schedule, &QPushButton::clicked, this, &TZCFM_schedule_frm::btn_move_scheduleClick);
    connect(btn_save, &QPushButton::clicked, this, &TZCFM_schedule_frm::btn_saveClick);
    connect(btn_cancel, &QPushButton::clicked, this, &TZCFM_schedule_frm::btn_cancelClick);
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_workform, &QPushButton::clicked, this, &TZCFM_schedule_frm::btn_workformClick);
    connect(btn_workers, &QPushButton::clicked, this, &TZCFM_schedule_frm::btn_workersClick);
    connect(btn_print, &QPushButton::clicked, this, [this] { qiro::masterdata::ShowRegisterList(this, cxg_planTV1); });
    connect(btn_log, &QPushButton::clicked, this, [this] {
        // The slot's values are read from the loaded day. If the current slot is not among its
        // rows, slotRow gives an empty map and no log opens.
        const QVariantMap slot = slotRow(positionOf(m_currentQueue));
        if (slot.isEmpty())
            return;
        qiro::masterdata::ShowRegisterLog(
            QStringLiteral("ZCFM_QUEUE"), m_currentQueue,
            serviceTypeName() + QStringLiteral(" - ") + zsText(1000893, "Terminal") + u' ' +
                valueText(slot.value(QStringLiteral("TERMINAL_ID"))) + QStringLiteral(" - ") +
                qiro::ShortDateText(Day()) + QStringLiteral("  - ") + valueText(slot.value(QStringLiteral("TIME"))));
    });
    // The customer of the slot called to this desk; the slot then shows the call.
    connect(btn_call, &QPushButton::clicked, this, [this] {
        TQueueCallRequest request;
        request.owner = this;
        request.queueId = m_currentQueue;
        TFrontOfficeServices::ZCFMCallCustomer(request);
        LoadSlots();
    });
    connect(btn_generate, &QPushButton::clicked, this, [this] {
        ShowZCFMGenerator(ServiceTypeId(), this);
        LoadSlots();
    });
    connect(btn_capacity_edit, &QPushButton::clicked, this, [this] {
        ShowZCFMPredCapacity(this);
        LoadCapacities();
    });
    // The order matters: choosing the service type fires LoadServiceType through the combo box,
    // SetDay then loads the slots of the found day, and the slot can be focused when its row is in
    // the grid. A service type that is not in the list leaves the current one selected, and
    // cancelling the search changes nothing.
    connect(btn_search, &QPushButton::clicked, this, [this] {
        int serviceType = 0, queue = 0;
        QDateTime at;
        if (!ChooseZCFMAppointment(serviceType, at, queue, this) || m_editMode)
            return;
        const int index = cb_service_type->findData(serviceType);
        if (index >= 0 && index != cb_service_type->currentIndex())
            cb_service_type->setCurrentIndex(index);
        SetDay(at.date());
        FocusSlot(queue);
        // Once the search window has gone, the grid takes the keys.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (cxg_planTV1)
                    cxg_planTV1->setFocus();
            },
            Qt::QueuedConnection);
    });
    // Reassigning terminals concerns the whole service type, so the lock is taken on the
    // ZCFM_SERVICE_TYPE record and not on single slots. It is held while the window is open and
    // released before the slots are read again. If another user holds it, the window does not
    // open.
    connect(btn_change_terminals, &QPushButton::clicked, this, [this] {
        Tdata_mod *dm = Tdata_mod::Instance();
        if (!dm || !dm->CheckRight(QStringLiteral("zcfm_func_scheduler_write")))
            return;
        const QString key = QString::number(ServiceTypeId());
        if (!dm->LockRecordGuid(QStringLiteral("ZCFM_SERVICE_TYPE"), key, serviceTypeName(),
                                zsText(2002477, "Más felhasználó szerkeszti a időnaptárt")))
            return;
        const QVariantMap type = cb_service_type->currentData(Qt::UserRole + 1).toMap();
        // A worker type of 0 or null is handed on as a null variant, which keeps "no worker group
        // set" apart from a real id.
        ShowZCFMChangeTerminals(ServiceTypeId(),
                                type.value(QStringLiteral("CUSTYPE_ID")).toInt() > 0 ? type.value(QStringLiteral("CUSTYPE_ID"))
                                                                                     : QVariant(),
                                this);
        dm->UnlockRecordGuid(QStringLiteral("ZCFM_SERVICE_TYPE"), key, true);
        LoadSlots();
    });
    // Filling the combo box changes its index as well: the first item added moves it from -1 to 0.
    // Without the m_loading test each such change would run the whole loading chain.
    connect(cb_service_type, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            LoadServiceType();
    });
    // A day typed into the date field is copied to the navigator and then loaded. m_loading is
    // raised around Select because the navigator's own SelectionChanged handler would otherwise
    // call SetDay and load the day a second time.
    connect(de_date, &TZDateEdit::OnChange, this, [this] {
        if (m_loading)
            return;
        const bool loading = m_loading;
        m_loading = true;
        cx_DateNavigator->Select(Day());
        m_loading = loading;
        LoadCapacities();
    });
    connect(cx_DateNavigator, &TZcxDateNavigator::SelectionChanged, this, [this] {
        if (!m_loading && cx_DateNavigator->SelectionFirst().isValid())
            SetDay(cx_DateNavigator->SelectionFirst());
    });
    // Marks the memo for saving when the user types. LoadSlots sets the text while m_loading is
    // on, so a loaded memo does not count as changed.
    connect(de_date_memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_memoChanged = true;
    });
    // The slot's messages, from the grid's pop-up menu.
    m_send_ziz = new QAction(zsText(4300805, "Send ziz"), this);
    m_send_email = new QAction(zsText(4300806, "Send e-mail"), this);
    m_show_messages = new QAction(zsText(1104579, "Show all messages"), this);
    // The three menu actions read m_currentQueue when they are triggered, so they act on the slot
    // focused at that moment. The actions belong to the window and are added again to each new
    // view by buildView.
    connect(m_send_ziz, &QAction::triggered, this, [this] { SendSlotNotification(m_currentQueue, false, false); });
    connect(m_send_email, &QAction::triggered, this, [this] { SendSlotNotification(m_currentQueue, true, false); });
    connect(m_show_messages, &QAction::triggered, this, [this] {
        // A slot with a typed name but no registered customer has no CUS_ID, so there is no
        // recipient whose messages could be listed.
        const int customer = SlotValue(m_currentQueue, QStringLiteral("CUS_ID")).toInt();
        if (customer < 1)
            return;
        TSentMessagesOptions options;
        options.recipientId = customer;
        // The messages the customer got about this slot.
        options.eventKey = QString::number(m_currentQueue);
        ShowSentMessages(options);
    });
    InitScheduleWindow();
    FinishCreate();
}

// The locks are released here for the case that the window goes away without closeEvent or reject.
// The data source and the table are members and are destroyed before the child widgets, so the
// view is detached first; otherwise it would still point to them while it is being deleted.
TZCFM_schedule_frm::~TZCFM_schedule_frm()
{
    UnlockSlots();
    if (cxg_planTV1)
        cxg_planTV1->SetDataSource(nullptr);
}

// The customer type that marks light commercial customers, or 0 when none is configured. With 0
// the slot query leaves LCV null, and buildView and InitScheduleWindow hide the LCV column and
// check boxes.
int TZCFM_schedule_frm::lcvType() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetSysParamInt(QStringLiteral("light_commercial_vhc_custype")) : 0;
}

// Gives 0 when nothing is selected, because an invalid variant converts to 0. Callers therefore
// test for greater than 0.
int TZCFM_schedule_frm::ServiceTypeId() const
{
    return cb_service_type->currentData().toInt();
}

QString TZCFM_schedule_frm::serviceTypeName() const
{
    return cb_service_type->currentText();
}

QDate TZCFM_schedule_frm::Day() const
{
    return qiro::ToOptionalQDate(de_date->Date());
}

// Moves both date controls to the day without letting their handlers answer, then loads once. The
// previous m_loading value is restored instead of false, so a call made during a larger load does
// not end that load's silence. An invalid or unchanged day leaves the controls alone but still
// reloads.
void TZCFM_schedule_frm::SetDay(const QDate &day)
{
    if (day.isValid() && day != Day()) {
        const bool loading = m_loading;
        m_loading = true;
        de_date->SetDate(qiro::ToDateTime(day));
        cx_DateNavigator->Select(day);
        m_loading = loading;
    }
    LoadCapacities();
}

// Fills what does not depend on the service type: the dates, the list of types, the model, engine
// and colour lookups and the system parameters. The service type's own data is loaded once at the
// end, after m_loading is lowered. With no selectable type nothing is loaded, and UpdateControls
// still sets the buttons.
void TZCFM_schedule_frm::InitScheduleWindow()
{
    m_loading = true;
    m_locked = false;
    de_date->SetDate(qiro::ToDateTime(qiro::ClockNow().date()));
    cx_DateNavigator->Select(qiro::ClockNow().date());
    Tdata_mod *dm = Tdata_mod::Instance();
    // The site and brand conditions apply only where the main window lets the user pick them.
    TMainForm *main = TMainForm::Instance();
    const int brand = dm ? dm->CurrentBrandId() : 0;
    // 0 stands for "no restriction" in the query below. A hidden site or brand box gives 0, so the
    // user is not limited by a choice that cannot be seen or changed; types with no site or brand
    // of their own are listed in either case.
    const int site = dm && main && main->e_site && !main->e_site->isHidden() ? dm->CurrentSiteId() : 0;
    const int typeBrand = main && main->e_brand && !main->e_brand->isHidden() ? brand : 0;
    int focus = 0;
    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral("select s.service_type_id, paramsname('ZCFM_SERVICE_TYPE', :pLangId, s.service_type_id) "
                            "name, s.custype_id, s.reg_custype_id, s.def from zcfm_service_type s where "
                            "s.scheduled_flg is not null and s.deleted is null and (s.site_id is null or :pSite = 0 or "
                            "s.site_id = :pSite) and (s.brand_id is null or :pBrand = 0 or s.brand_id = :pBrand) "
                            "order by 2"),
             {{QStringLiteral("pLangId"), qiro::masterdata::RegisterLanguageId()},
              {QStringLiteral("pSite"), site},
              {QStringLiteral("pBrand"), typeBrand}})) {
        cb_service_type->addItem(row.value(QStringLiteral("NAME")).toString(),
                                 row.value(QStringLiteral("SERVICE_TYPE_ID")).toInt());
        // The whole row is kept beside the id, under the next role. LoadServiceType and the
        // terminal change read CUSTYPE_ID and REG_CUSTYPE_ID from it without another query.
        cb_service_type->setItemData(cb_service_type->count() - 1, row, Qt::UserRole + 1);
        if (row.value(QStringLiteral("DEF")).toString() == QLatin1String("y") && focus == 0)
            focus = cb_service_type->count() - 1;
    }
    // With no type marked as default focus stays 0 and the first one by name is selected. An empty
    // list gives -1, so that ServiceTypeId returns 0.
    cb_service_type->setCurrentIndex(cb_service_type->count() > 0 ? focus : -1);
    // The slot keeps the model's and the engine's description, not their ids.
    const QVariant sessionBrand = brand > 0 ? QVariant(brand) : QVariant();
    m_lookups[QStringLiteral("TEMP_MODEL")] = lookupItems(
        QStringLiteral("select model value, model name from ncar_model where deleted is null and (:pBRAND_ID is null "
                       "or brand_id = :pBRAND_ID) order by model"),
        {{QStringLiteral("pBRAND_ID"), sessionBrand}});
    m_lookups[QStringLiteral("TEMP_MOTORTYPE")] = lookupItems(
        QStringLiteral("select motortype value, motortype name from ncar_motortype where deleted is null and "
                       "(:pBRAND_ID is null or brand_id = :pBRAND_ID) order by motortype"),
        {{QStringLiteral("pBRAND_ID"), sessionBrand}});
    // The colour box: none, or one of the basic colours.
    TGridLookupItems colours{qMakePair(QVariant(), zsText(2002707, "Nincs szín"))};
    for (const TSlotColourChoice &c : SlotColourChoices())
        colours << qMakePair(QVariant(c.colour), zsText(c.textId, c.name));
    m_lookups[QStringLiteral("QUEUE_COLOR")] = colours;
    for (QCheckBox *box : {chk_payer_lcv, chk_owner_lcv})
        box->setVisible(lcvType() > 0);
    m_editMode = m_moveMode = false;
    m_currentQueue = 0;
    m_lockList.clear();
    const auto num = [dm](const char *code) {
        return dm ? int(dm->GetSysParamFloat(QLatin1String(code))) : 0;
    };
    // The notification marks are offered only where messages can be sent at all.
    EnsureZizDM();
    const bool sending = dm && dm->IsZizOrEmailEnabled();
    // The && also protects the pointer: sending is false when dm is null, so the parameter is not
    // read through it.
    m_showZiz = sending && dm->GetSysParamFlag(QStringLiteral("ZCFM_ziz_notification"));
    m_showEmail = sending && dm->GetSysParamFlag(QStringLiteral("ZCFM_email_notification"));
    m_colours = SlotColoursOf(num("cadvanced_color"), num("cwork_web_color"), num("cwkf_ordered_color"),
                              num("cwkf_in_work_color"), num("cwkf_invoiced_color"));
    m_loading = false;
    // Must follow the lowering of m_loading. LoadSlots restores the flag it found, so a load
    // started while the flag was up would end without locking or reacting to row changes.
    if (ServiceTypeId() > 0)
        LoadServiceType();
    UpdateControls();
}

// Reads the capacity types linked to the selected service type and the lookups that depend on it,
// then continues with LoadCapacities. The lookups have to be in m_lookups first, because the chain
// ends in buildView, which attaches them to the new columns.
void TZCFM_schedule_frm::LoadServiceType()
{
    m_types.clear();
    m_typeLimits.clear();
    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral("select t.capacity_type_id, paramsname('ZCFM_PRED_CAPACITY_TYPE', :pLangId, "
                            "t.capacity_type_id) name, t.day_limit, t.no_empty from zcfm_pred_capacity_type t join "
                            "zcfm_pred_capacity_type_link l on l.capacity_type_id = t.capacity_type_id where "
                            "l.service_type_id = :pSERVICE_TYPE_ID and t.deleted is null order by 2"),
             {{QStringLiteral("pLangId"), qiro::masterdata::RegisterLanguageId()},
              {QStringLiteral("pSERVICE_TYPE_ID"), ServiceTypeId()}})) {
        m_types << TCapacityColumn{row.value(QStringLiteral("CAPACITY_TYPE_ID")).toInt(),
                                   row.value(QStringLiteral("NAME")).toString(),
                                   row.value(QStringLiteral("NO_EMPTY")).toString() == QLatin1String("y")};
        // m_typeLimits runs parallel to m_types: index i in both means the same capacity type, so
        // the two lists must be cleared and filled together. A null limit becomes 0, and buildView
        // then offers an hours column instead of a tick box.
        m_typeLimits << row.value(QStringLiteral("DAY_LIMIT")).toInt();
    }
    const QVariantMap type = cb_service_type->currentData(Qt::UserRole + 1).toMap();
    // The two groups say "no restriction" in different ways: the worker query tests its parameter
    // for null, the query for registering users tests it for 0. That is why workers is turned into
    // a null variant below while registering is passed as a number.
    const int workers = type.value(QStringLiteral("CUSTYPE_ID")).toInt();
    const int registering = type.value(QStringLiteral("REG_CUSTYPE_ID")).toInt();
    m_lookups[QStringLiteral("CUS_LINK_ID")] = lookupItems(
        QStringLiteral("select l.cus_link_id value, l.cus_link_name name from cus_link l where l.deleted is null and "
                       "(:pCUSTYPE_ID is null or exists (select 1 from custype_link c where c.cus_link_id = "
                       "l.cus_link_id and c.custype_id = :pCUSTYPE_ID and c.deleted is null)) order by 2"),
        {{QStringLiteral("pCUSTYPE_ID"), workers > 0 ? QVariant(workers) : QVariant()}});
    // The stored value here is the user id, not the colleague's cus_link_id as in the worker
    // lookup above. Colleagues without a user are left out, since they could not be stored as the
    // one who modified the slot.
    m_lookups[QStringLiteral("RECORD_MODIFY_USR")] = lookupItems(
        QStringLiteral("select l.usr_id value, l.cus_link_name name from cus_link l where l.deleted is null and "
                       "l.usr_id is not null and (:pCUSTYPE_ID = 0 or exists (select 1 from custype_link c where "
                       "c.cus_link_id = l.cus_link_id and c.custype_id = :pCUSTYPE_ID and c.deleted is null)) "
                       "order by 2"),
        {{QStringLiteral("pCUSTYPE_ID"), registering}});
    m_lookups[QStringLiteral("TERMINAL_ID")] = lookupItems(
        QStringLiteral("select t.terminal_id value, t.zcfm_display_name name from terminal t join "
                       "terminal_zcfm_service s on s.terminal_id = t.terminal_id where s.service_type_id = "
                       ":pSERVICE_TYPE_ID order by 2"),
        {{QStringLiteral("pSERVICE_TYPE_ID"), ServiceTypeId()}});
    m_lookups[QStringLiteral("QUEUE_ITEM_CAT_ID")] = lookupItems(
        QStringLiteral("select c.queue_item_cat_id value, paramsname('ZCFM_QUEUE_ITEM_CAT', :pLangId, "
                       "c.queue_item_cat_id) name from zcfm_queue_item_cat c where c.service_type_id = "
                       ":pSERVICE_TYPE_ID and c.deleted is null order by 2"),
        {{QStringLiteral("pLangId"), qiro::masterdata::RegisterLanguageId()},
         {QStringLiteral("pSERVICE_TYPE_ID"), ServiceTypeId()}});
    LoadCapacities();
}

// Works out what the day offers for each capacity type and what other bookings take from it, then
// loads the slots. The slots' own use is not yet known here, so used and free are provisional
// until LoadSlots ends in refreshSummary.
void TZCFM_schedule_frm::LoadCapacities()
{
    m_capacity.clear();
    const QString day = Day().toString(Qt::ISODate);
    for (int i = 0; i < m_types.size(); ++i) {
        const QVariantMap row = RegisterQueryRow(
            QStringLiteral("select sum(hours) total, ZCFM_DAY_USED_CAPACITY(:pType, :pDate, :pSERVICE_TYPE_ID) other "
                           "from zcfm_pred_capacity where capacity_type_id = :pType and date(work_date) = date(:pDate)"),
            {{QStringLiteral("pType"), m_types.at(i).id},
             {QStringLiteral("pDate"), day},
             {QStringLiteral("pSERVICE_TYPE_ID"), ServiceTypeId()}});
        TCapacityRow c;
        c.id = m_types.at(i).id;
        c.name = m_types.at(i).name;
        // The sum is null when the day has no planned capacity row, and the type's day limit is
        // used then. A planned total of 0 is not null and stays 0, so a day can be closed for a
        // type that has a limit of, say, 5.
        c.full = row.value(QStringLiteral("TOTAL")).isNull() ? m_typeLimits.at(i) : row.value(QStringLiteral("TOTAL")).toDouble();
        c.otherUsed = row.value(QStringLiteral("OTHER")).toDouble();
        c.used = c.otherUsed;
        c.free = c.full - c.otherUsed;
        m_capacity << c;
    }
    LoadSlots();
}

// Creates a fresh view on every load, because the columns of band 2 change with the service type.
// The order is fixed: bands, columns, the stored or remembered layout, then the columns the
// installation does not offer, and last the handlers.
void TZCFM_schedule_frm::buildView()
{
    // A rebuilt view keeps the widths and hidden columns the user gave the one before; the
    // first one takes the layout saved when the window last closed.
    QHash<QString, QPair<int, bool>> kept;
    if (cxg_planTV1) {
        for (int c = 0; c < cxg_planTV1->ColumnCount(); ++c) {
            TZcxGridDBColumn *column = cxg_planTV1->GetColumn(c);
            kept.insert(column->FieldName(), qMakePair(column->Width(), column->Visible()));
        }
        // Detached before LoadSlots closes the table and redefines its fields, so the old view no
        // longer follows them.
        cxg_planTV1->SetDataSource(nullptr);
    }
    const bool first = !cxg_planTV1;
    cxg_planTV1 = new TZcxGridDBBandedTableView;
    cxg_planTV1->setObjectName(QStringLiteral("cxg_planTV1"));
    cxg_plan->SetView(cxg_planTV1);
    for (const auto &[id, text] : {std::pair{2002407, "Időpont"}, {2002408, "ügyfél adatok"}, {2002409, "Kapacitások"},
                                   {2002410, "Egyéb"}})
        cxg_planTV1->CreateBand()->SetCaption(zsText(id, text));
    // The four bands above are created in index order, so the band number of each entry fits. All
    // column behaviour set here is repeated for each new view; only width and visibility are
    // carried over from the old one.
    for (const TSlotColumn &c : kColumns) {
        TZcxGridDBColumn *column = cxg_planTV1->CreateColumn();
        column->SetFieldName(QLatin1String(c.field));
        column->SetCaption(c.textId ? zsText(c.textId, c.caption) : QString::fromUtf8(c.caption));
        column->Editing = c.editable;
        column->MaxLength = c.maxLength;
        column->UpperCase = c.upperCase;
        if (QLatin1String(c.field) == QLatin1String("ZIZ") || QLatin1String(c.field) == QLatin1String("EMAIL")) {
            column->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
            column->CheckedValue = QStringLiteral("y");
            column->UncheckedValue = QStringLiteral("n");
        }
        // Light commercial customers are marked only where the installation names their type.
        if (const auto lookup = m_lookups.constFind(column->FieldName()); lookup != m_lookups.cend())
            SetColumnLookupItems(column, *lookup);
        cxg_planTV1->SetColumnBandIndex(column, c.band);
    }
    // One column per capacity type: hours typed, or an appointment ticked.
    cxg_planTV1->Bands(2)->SetVisible(!m_types.isEmpty());
    for (int i = 0; i < m_types.size(); ++i) {
        TZcxGridDBColumn *column = cxg_planTV1->CreateColumn();
        column->SetFieldName(QStringLiteral("WKS_%1").arg(m_types.at(i).id));
        column->SetCaption(m_types.at(i).name);
        column->SetHeaderAlignment(Qt::AlignRight);
        // A day limit of 1 or more means the type counts appointments, so a slot takes either 1 or
        // 0 of it. With a limit of 5, the sixth tick would bring the free value to -1. Below 1 the
        // cell takes hours from 0 to 999.
        if (m_typeLimits.at(i) >= 1) {
            column->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
            column->CheckedValue = QStringLiteral("1");
            column->UncheckedValue = QStringLiteral("0");
        } else {
            // The hours are kept as text with a point; they show in the session's number format.
            column->DisplayFormat = QStringLiteral("0.##");
            column->MinValue = 0;
            column->MaxValue = 999;
        }
        column->FooterKind = qiro::grid::skSum;
        column->FooterFormat = QStringLiteral("0.0");
        cxg_planTV1->SetColumnBandIndex(column, 2);
    }
    cxg_planTV1->SetFooterVisible(true);
    // The stored layout is read for the first view alone. Reading it again at every refresh would
    // undo the widths the user has changed since, as the layout is written when the window closes.
    if (first) {
        if (Tcrm_Data_Mod *crm = crm_Data_Mod())
            crm->LoadBandedGridLayout(QStringLiteral("ZCFM_schedule"), cxg_planTV1);
    } else {
        for (int c = 0; c < cxg_planTV1->ColumnCount(); ++c) {
            TZcxGridDBColumn *column = cxg_planTV1->GetColumn(c);
            // Capacity columns are matched by their WKS_ name. One that the previous service type
            // did not have is not found in kept and stays at its default width.
            if (const auto it = kept.constFind(column->FieldName()); it != kept.cend()) {
                column->SetWidth(it->first);
                column->SetVisible(it->second);
            }
        }
    }
    // What the installation offers wins over a stored layout.
    // The preset opening keeps the marks as the layout has them.
    QList<QPair<const char *, bool>> offered{{"LCV", lcvType() > 0}};
    if (m_switchMarks)
        offered << qMakePair("ZIZ", m_showZiz) << qMakePair("EMAIL", m_showEmail);
    for (const auto &[field, shown] : offered)
        if (TZcxGridDBColumn *column = cxg_planTV1->ColumnByFieldName(QLatin1String(field)); column && !shown)
            column->SetVisible(false);
    // Each cell is written as it is left; Enter and Tab go on to the slot's next cell.
    cxg_planTV1->OptionsBehavior.GoToNextCellOnEnter = true;
    cxg_planTV1->setTabKeyNavigation(true);
    cxg_planTV1->installEventFilter(this);
    // A cell editor appearing is the user starting to edit the slot.
    cxg_planTV1->viewport()->installEventFilter(this);
    cxg_planTV1->setContextMenuPolicy(Qt::ActionsContextMenu);
    cxg_planTV1->addActions({m_send_ziz, m_send_email, m_show_messages});
    // Called for each cell that is drawn. The rules are tried in order: the selected row keeps the
    // normal text colour, the colour column shows the slot's own colour, and the remaining cells
    // take what SlotCellPaint decides from the slot's values.
    cxg_planTV1->OnCustomDrawCell = [this](int row, int column, bool selected, QColor &textColor, QColor &brushColor) {
        // A grid row is not the same as a table position, for example after sorting. Each access
        // from the view to the table goes through RowPosition, and -1 means that the row has no
        // record behind it.
        const int position = cxg_planTV1->RowPosition(row);
        if (position < 0)
            return;
        if (selected) {
            textColor = palette().color(QPalette::WindowText);
            return;
        }
        const QVariantMap slot = slotRow(position);
        // The colour box cell shows its colour.
        if (cxg_planTV1->GetColumn(column) && cxg_planTV1->GetColumn(column)->FieldName() == QLatin1String("QUEUE_COLOR") &&
            !valueText(slot.value(QStringLiteral("QUEUE_COLOR"))).isEmpty()) {
            brushColor = qiro::ColorFromBGR(slot.value(QStringLiteral("QUEUE_COLOR")).toInt());
            // Picks a readable text colour from the background's grey value. Pure blue gives 39
            // and so white text, yellow gives 215 and so black text.
            textColor = qGray(brushColor.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
            return;
        }
        const TSlotPaint paint = SlotCellPaint(slot, m_colours,
                                               Tdata_mod::Instance() ? Tdata_mod::Instance()->GetSysParamInt(
                                                                           QStringLiteral("SYSTEM_TYPE"))
                                                                     : 0);
        if (paint.kind == TSlotPaint::Colour)
            brushColor = qiro::ColorFromBGR(paint.colour);
        else if (paint.kind == TSlotPaint::Style43)
            // The user's style for an incomplete row, as every list of the program has it.
            ApplyGridRowStyle(textColor, brushColor, 43, selected, cxg_planTV1->hasFocus());
    };
    // The selected slot stands out in bold.
    cxg_planTV1->OnCellFont = [this](int row, int, QFont &font) {
        if (row == cxg_planTV1->FocusedRowIndex())
            font.setBold(true);
    };
    // Keeps m_currentQueue in step with the focused row. That happens even while loading, so that
    // the first row focused by LoadSlots becomes the current slot; the reactions below wait until
    // loading is over. In move mode neither branch runs: the click just picks the target slot, and
    // no lock is taken for the slots passed on the way.
    connect(cxg_planTV1, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int row) {
        const int position = cxg_planTV1->RowPosition(row);
        if (position >= 0)
            m_currentQueue = slotRow(position).value(QStringLiteral("QUEUE_ID")).toInt();
        if (m_loading)
            return;
        if (m_editMode && !m_moveMode) {
            // Walking to another slot in edit mode tries to lock that one as well. If the lock is
            // refused, the slot stays read-only while edit mode goes on for the others.
            applySlotEditing();
            // The board books only a slot that says what the customer wants.
            btn_workers->setEnabled(!valueText(slotRow(position).value(QStringLiteral("CUSTOMER_MEMO"))).isEmpty());
        } else if (!m_editMode)
            UpdateControls();
    });
}

// Rebuilds the view, reads the day's slots into the memory table, attaches the field handlers and
// restores the focus. Everything entered but not saved is lost, so the callers that reload on
// request are blocked in edit mode or end it first. The focus is remembered by queue id, because
// row numbers can change between two loads.
void TZCFM_schedule_frm::LoadSlots()
{
    const int remembered = m_currentQueue;
    const bool loading = m_loading;
    m_loading = true;
    buildView();
    QString sql = QString::fromLatin1(kSlotSelect);
    // Each capacity type adds a pair of columns, such as WKS_7 and WKS_7_OLD for type 7. A single
    // arg call replaces all four %1 marks. It is applied to this piece and not to the whole text,
    // which contains the % signs of the strftime formats.
    for (const TCapacityColumn &type : m_types)
        sql += QStringLiteral(", GET_ZCFM_QUE_CAP(q.queue_id, %1) wks_%1, GET_ZCFM_QUE_CAP(q.queue_id, %1) wks_%1_old")
                   .arg(type.id);
    // An empty slot is recognised by its null plate number, which is what the "no empty rows" box
    // filters on. The creation filter is exclusive: with 11 March chosen, slots recorded on the
    // 10th are shown and those of the 11th are not.
    sql += QStringLiteral(
        " from zcfm_queue q left join workform w on w.wkf_id = q.wkf_id where q.service_type_id = :pSERVICE_TYPE_ID "
        "and date(q.schedule_date) = date(:pDate) and q.record_deleted is null and (:pAllRows = 'y' or "
        "q.temp_lic_plate_num is not null) and (:pCreateBefore is null or date(q.record_create_date) < "
        "date(:pCreateBefore)) order by q.schedule_date, q.terminal_id, q.queue_id");
    const QDate before = qiro::ToOptionalQDate(de_create_before->Date());
    const QList<QVariantMap> rows =
        RegisterQueryRows(sql, {{QStringLiteral("pSERVICE_TYPE_ID"), ServiceTypeId()},
                                {QStringLiteral("pDate"), Day().toString(Qt::ISODate)},
                                {QStringLiteral("pAllRows"), chk_no_empty_rows->isChecked() ? QStringLiteral("n")
                                                                                           : QStringLiteral("y")},
                                {QStringLiteral("pLcvType"), lcvType()},
                                {QStringLiteral("pLangId"), qiro::masterdata::RegisterLanguageId()},
                                {QStringLiteral("pCreateBefore"),
                                 before.isValid() ? QVariant(before.toString(Qt::ISODate)) : QVariant()}});
    mem_datas->Close();
    mem_datas->FieldDefs().Clear();
    QStringList fields;
    // Cuts the statement before its main "from". The subqueries read from other tables, so the
    // first " from zcfm_queue" in the text is the outer one.
    const QString probe = sql.left(sql.indexOf(QLatin1String(" from zcfm_queue")));
    // The fields are the query's columns in its order, all kept as text.
    QStringList items;
    // Splits the select list at its commas, starting at 7 to skip "select ". depth counts open
    // brackets, so the comma in "strftime('%H:%M', q.schedule_date) time" does not split. The loop
    // runs one step past the end and treats that as a comma, which adds the last column. Quotes
    // are not tracked, so a comma in a quoted text outside brackets would break the list.
    int depth = 0, start = 7;
    for (int i = start; i <= probe.size(); ++i) {
        const QChar ch = i < probe.size() ? probe.at(i) : QLatin1Char(',');
        depth += ch == u'(' ? 1 : ch == u')' ? -1 : 0;
        if (ch == u',' && depth == 0) {
            items << probe.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    for (const QString &item : std::as_const(items)) {
        // The field name is the last word of the item without its table prefix: "q.terminal_id
        // terminal_id_old" gives TERMINAL_ID_OLD, "q.queue_id" gives QUEUE_ID. An expression added
        // to the query therefore needs an alias as its last word.
        const QString name = item.section(QLatin1Char(' '), -1).section(QLatin1Char('.'), -1).toUpper();
        fields << name;
        mem_datas->FieldDefs().Add(name, ftString, 255);
    }
    mem_datas->Open();
    for (const QVariantMap &row : rows) {
        QVariantList values;
        for (const QString &f : fields) {
            // Null stays null instead of becoming an empty text, and hours are written with a
            // point whatever the session's language, so 2.5 is stored as "2.5". The sums in
            // refreshSummary rely on that when they read the text back as a number.
            const QVariant v = row.value(f);
            if (v.isNull())
                values << QVariant();
            else if (f.startsWith(QLatin1String("WKS_")))
                values << QLocale::c().toString(v.toDouble());
            else if (f == QLatin1String("RECORD_CREATE_DATE") || f == QLatin1String("RECORD_MODIFY_DATE"))
                values << slotDateText(v);
            else
                values << v.toString();
        }
        mem_datas->AppendRecord(values);
    }
    // The handlers are attached after the rows have been appended and belong to the fields defined
    // for this load, so they have to be set again each time. field is captured by value because
    // the loop variable is gone when a cell changes.
    for (const TCapacityColumn &type : m_types) {
        const QString field = QStringLiteral("WKS_%1").arg(type.id);
        mem_datas->FieldByName(field)->OnChange = [this, field](TField *) { capacityCellChanged(field); };
    }
    mem_datas->FieldByName(QStringLiteral("TEMP_LIC_PLATE_NUM"))->OnChange = [this](TField *) { plateCellChanged(); };
    for (const char *field : {"TEMP_CUS_NAME", "TEMP_CUS_TEL", "ZIZ", "TEMP_CUS_EMAIL", "EMAIL"})
        mem_datas->FieldByName(QLatin1String(field))->OnChange = [this, name = QString::fromLatin1(field)](TField *) {
            contactCellChanged(name);
        };
    cxg_planTV1->SetDataSource(ds_datas.get());
    // On another day or with a narrower filter the remembered slot may not be there, and the first
    // row takes the focus instead. With no rows at all m_currentQueue keeps its old id, and
    // lookups with it find no position.
    if (!FocusSlot(remembered) && mem_datas->RecordCount() > 0)
        cxg_planTV1->SetFocusedRowIndex(0);
    const QVariantMap memo = RegisterQueryRow(
        QStringLiteral("select memo_id, day_memo from zcfm_queue_memo where service_type_id = :pSERVICE_TYPE_ID and "
                       "date(schedudule_date) = date(:pDate) order by memo_id"),
        {{QStringLiteral("pSERVICE_TYPE_ID"), ServiceTypeId()}, {QStringLiteral("pDate"), Day().toString(Qt::ISODate)}});
    // A day without a memo gives 0, which Save passes on as the key of a memo that does not exist
    // yet.
    m_memoId = memo.value(QStringLiteral("MEMO_ID")).toInt();
    de_date_memo->setPlainText(memo.value(QStringLiteral("DAY_MEMO")).toString());
    // Cleared after setPlainText, so that a freshly loaded text is not written back. m_loading is
    // restored next, before refreshSummary and UpdateControls, because applySlotEditing takes no
    // locks while it is up.
    m_memoChanged = false;
    m_loading = loading;
    refreshSummary();
    UpdateControls();
}

// Copies one record of the table into a map by field name. position counts from 0; outside the
// table, or with the table closed, the map is empty, and callers use that as "no such slot". The
// copy does not follow later changes, so code that writes to the slot has to read it again.
QVariantMap TZCFM_schedule_frm::slotRow(int position) const
{
    QVariantMap row;
    if (!mem_datas->Active() || position < 0 || position >= mem_datas->RecordCount())
        return row;
    for (int i = 0; i < mem_datas->FieldCount(); ++i) {
        TField *f = mem_datas->Fields(i);
        row.insert(f->FieldName(), mem_datas->ValueAt(position, f));
    }
    return row;
}

// Finds a slot's position in the table by its id, or -1 for an unknown id or one not above 0. The
// result can be passed straight to slotRow, which answers -1 with an empty map.
int TZCFM_schedule_frm::positionOf(int queueId) const
{
    TField *id = mem_datas->Active() ? mem_datas->FindField(QStringLiteral("QUEUE_ID")) : nullptr;
    for (int r = 0; id && queueId > 0 && r < mem_datas->RecordCount(); ++r)
        if (mem_datas->ValueAt(r, id).toInt() == queueId)
            return r;
    return -1;
}

QVariant TZCFM_schedule_frm::SlotValue(int queueId, const QString &field) const
{
    return slotRow(positionOf(queueId)).value(field);
}

// Writes one value from code without starting the field's change handlers: m_checkingCapacity is
// up while the record is edited and posted. The old flag is put back instead of false, so calls
// from guarded code keep their guard. An unknown field or position -1 is ignored; the table's
// record pointer is left on the written row.
void TZCFM_schedule_frm::setSlotValue(int position, const QString &field, const QVariant &value)
{
    TField *f = mem_datas->FindField(field);
    if (!f || position < 0)
        return;
    const bool checking = m_checkingCapacity;
    m_checkingCapacity = true;
    // Record numbers count from 1, positions from 0.
    mem_datas->SetRecNo(position + 1);
    mem_datas->Edit();
    f->SetValue(value);
    mem_datas->Post();
    m_checkingCapacity = checking;
}

// Puts the grid's focus on a slot and makes it the current one. The view is searched row by row,
// since its order can differ from the table's. Returns false, with m_currentQueue unchanged, when
// the slot is not in the loaded day.
bool TZCFM_schedule_frm::FocusSlot(int queueId)
{
    const int position = positionOf(queueId);
    if (position < 0 || !cxg_planTV1)
        return false;
    for (int row = 0; row < cxg_planTV1->RowCount(); ++row)
        if (cxg_planTV1->RowPosition(row) == position) {
            cxg_planTV1->SetFocusedRowIndex(row);
            m_currentQueue = queueId;
            return true;
        }
    return false;
}

// Runs after a capacity cell has changed: it normalises the number, checks it against the free
// capacity and puts the stored value back if it is refused. The corrections write to the same
// field, so the guard goes up around each of them; without it the handler would call itself.
void TZCFM_schedule_frm::capacityCellChanged(const QString &field)
{
    if (m_checkingCapacity || m_loading)
        return;
    TField *f = mem_datas->FindField(field);
    TField *old = mem_datas->FindField(field + QStringLiteral("_OLD"));
    // Skips the four characters of "WKS_", so "WKS_12" gives type 12.
    const int type = field.mid(4).toInt();
    // The hours are typed in the session's number format and kept with a point.
    if (const QString typed = valueText(f->Value()).trimmed(); !typed.isEmpty()) {
        bool number = false;
        // The session's format is tried first and the point notation second. With a decimal comma
        // "2,5" is read as 2.5 and rewritten as "2.5"; a text already in that form is left alone.
        // Text that is no number in either format is not rewritten.
        double hours = qiro::SessionLocale().toDouble(typed, &number);
        if (!number)
            hours = QLocale::c().toDouble(typed, &number);
        if (number && QLocale::c().toString(hours) != typed) {
            m_checkingCapacity = true;
            f->SetValue(QLocale::c().toString(hours));
            m_checkingCapacity = false;
        }
    }
    for (const TCapacityRow &c : std::as_const(m_capacity)) {
        if (c.id != type)
            continue;
        const double stored = old ? old->Value().toDouble() : 0;
        const bool negative = HasRight(QStringLiteral("zcfm_func_capacity_negative"), false);
        // c.free still dates from the last summary, because the new one is queued below. The value
        // from the last load or save is passed along, so the check can allow for what the slot
        // already holds. Users with the right to go negative are recognised by the last argument.
        if (CapacityEntryRefused(f->Value().toDouble(), stored, c.free, negative)) {
            m_checkingCapacity = true;
            f->SetValue(old ? old->Value() : QVariant());
            m_checkingCapacity = false;
            AppMessageDlg(zsText(2003110, "No free capacity %s!").replace(QLatin1String("%s"), c.name), mtWarning,
                          mbOK);
        }
    }
    // Queued so that the summary is counted after the cell's change has gone through, not in the
    // middle of it.
    QMetaObject::invokeMethod(this, [this] { refreshSummary(); }, Qt::QueuedConnection);
}

// Keeps the contact fields and the two message marks in step. A changed name drops the link to the
// registered customer, a phone or e-mail address sets or clears its mark, and ticking a mark is
// undone when the address behind it does not pass the check.
void TZCFM_schedule_frm::contactCellChanged(const QString &field)
{
    if (m_checkingCapacity || m_loading)
        return;
    // Held for the whole method, because every set call below would otherwise come back in here.
    // The branches fall through to the end, where the flag is lowered; a return added in between
    // would leave all field checks switched off.
    m_checkingCapacity = true;
    const auto value = [this](const char *name) { return mem_datas->FieldByName(QLatin1String(name))->Value(); };
    const auto set = [this](const char *name, const QVariant &v) { mem_datas->FieldByName(QLatin1String(name))->SetValue(v); };
    if (field == QLatin1String("TEMP_CUS_NAME")) {
        // A typed name no longer names a customer of the register.
        set("CUS_ID", QVariant());
    } else if (field == QLatin1String("TEMP_CUS_TEL") && markShown("ZIZ")) {
        const QString typed = WithoutFirstSeparator(valueText(value("TEMP_CUS_TEL")));
        QString checked;
        if (!typed.isEmpty() && CheckPhoneNumbers(typed, checked)) {
            set("TEMP_CUS_TEL", checked.isEmpty() ? typed : checked);
            set("ZIZ", QStringLiteral("y"));
        } else {
            set("ZIZ", QStringLiteral("n"));
        }
    } else if (field == QLatin1String("ZIZ") && valueText(value("ZIZ")) == QLatin1String("y")) {
        const QString phone = valueText(value("TEMP_CUS_TEL")).trimmed();
        QString checked;
        // An empty number and one that fails the check both take the tick back and send the user
        // to the phone cell. The warning about a missing number appears for the empty case alone.
        if (phone.isEmpty() || !CheckPhoneNumbers(phone, checked)) {
            if (phone.isEmpty())
                AppMessageDlg(zsText(1013265, "Telefonos kiértesítéshez legalább egy telefonszám megadása kötelező!"),
                              mtWarning, mbOK);
            set("ZIZ", QStringLiteral("n"));
            focusSlotCell(QStringLiteral("TEMP_CUS_TEL"));
        }
    } else if (field == QLatin1String("TEMP_CUS_EMAIL") && markShown("EMAIL")) {
        const QString typed = WithoutFirstSeparator(valueText(value("TEMP_CUS_EMAIL")));
        const bool valid = IsEmailLike(typed);
        // An emptied address just clears the mark. The warning is for text that was entered but
        // does not look like an e-mail address.
        if (!valid && !typed.isEmpty())
            AppMessageDlg(GetLangText(1010862, QString()), mtWarning, mbOK);
        set("EMAIL", valid ? QStringLiteral("y") : QStringLiteral("n"));
    } else if (field == QLatin1String("EMAIL") && valueText(value("EMAIL")) == QLatin1String("y") &&
               !IsEmailLike(valueText(value("TEMP_CUS_EMAIL")))) {
        AppMessageDlg(GetLangText(1010862, QString()), mtWarning, mbOK);
        set("EMAIL", QStringLiteral("n"));
        focusSlotCell(QStringLiteral("TEMP_CUS_EMAIL"));
    }
    m_checkingCapacity = false;
}

void TZCFM_schedule_frm::focusSlotCell(const QString &field)
{
    // After the cell's own write is through: the focused slot's cell of that field.
    QMetaObject::invokeMethod(
        this,
        [this, field, queue = m_currentQueue] {
            // The column and the row are looked up when the queued call runs, not when it is made,
            // as the view may have been rebuilt in between. The slot's id was captured, so the
            // right slot is reached even if the focus has moved on.
            TZcxGridDBColumn *column = cxg_planTV1 ? cxg_planTV1->ColumnByFieldName(field) : nullptr;
            const int position = positionOf(queue);
            for (int row = 0; column && position >= 0 && row < cxg_planTV1->RowCount(); ++row)
                if (cxg_planTV1->RowPosition(row) == position)
                    cxg_planTV1->setCurrentIndex(cxg_planTV1->model()->index(row, column->Index()));
        },
        Qt::QueuedConnection);
}

// Recounts used and free for each capacity type from the rows now in the table, unsaved entries
// included. With a day total of 8, 2 used by other service types and slots of 1.5 and 0.5 here,
// used becomes 4 and free becomes 4.
void TZCFM_schedule_frm::refreshSummary()
{
    // The slots' own use of each type is their column's sum; the rest of the day's use
    // comes from the other service types.
    for (TCapacityRow &c : m_capacity) {
        double sum = 0;
        TField *f = mem_datas->Active() ? mem_datas->FindField(QStringLiteral("WKS_%1").arg(c.id)) : nullptr;
        for (int r = 0; f && r < mem_datas->RecordCount(); ++r)
            sum += mem_datas->ValueAt(r, f).toDouble();
        c.used = c.otherUsed + sum;
        c.free = c.full - sum - c.otherUsed;
    }
    showCapacities();
}

void TZCFM_schedule_frm::showCapacities()
{
    cxg_kapacity->setRowCount(int(m_capacity.size()));
    for (int i = 0; i < m_capacity.size(); ++i) {
        const TCapacityRow &c = m_capacity.at(i);
        const QStringList cells{c.name, qiro::AmountText(c.full, 2), qiro::AmountText(c.used, 2),
                                qiro::AmountText(c.free, 2)};
        for (int col = 0; col < 4; ++col)
            cxg_kapacity->setItem(i, col, new QTableWidgetItem(cells.at(col)));
    }
}

// Checks the loaded slots before Save. The first one that lacks a required capacity is focused,
// its missing types are named in the message, and false stops the save before anything has been
// written.
bool TZCFM_schedule_frm::CheckCapacitiesSet()
{
    QList<QVariantMap> rows;
    for (int r = 0; mem_datas->Active() && r < mem_datas->RecordCount(); ++r)
        rows << slotRow(r);
    QString names;
    const int first = FirstSlotWithoutCapacity(rows, m_types, zsText(-10272, "or"), names);
    if (first < 0)
        return true;
    FocusSlot(rows.at(first).value(QStringLiteral("QUEUE_ID")).toInt());
    AppMessageDlg(zsText(2003101, "Set the capacity %s!").replace(QLatin1String("%s"), names), mtWarning, mbOK);
    return false;
}

// Sets every button, the date controls and the panel's colour from the mode and the current slot.
// It has to be called after each change of m_editMode, m_moveMode or m_fromMenu. It ends in
// applySlotEditing, so a call in edit mode can also take a lock on the current slot.
void TZCFM_schedule_frm::UpdateControls()
{
    const bool chosen = ServiceTypeId() > 0;
    // The day can be changed outside edit mode and while moving, where the target may be on
    // another day. During ordinary editing it is fixed, because loading a day discards the
    // entries.
    de_date->setEnabled(!m_editMode || m_moveMode);
    cx_DateNavigator->setEnabled(!m_editMode || m_moveMode);
    // Sets the common rule first. The block for non-edit mode below then narrows the move and
    // delete buttons by the slot's state, so it has to come after this loop.
    for (QWidget *w : std::initializer_list<QWidget *>{cb_service_type, btn_generate, btn_edit, btn_move_schedule,
                                                       btn_search, btn_del, btn_change_terminals})
        w->setEnabled(!m_editMode);
    btn_refresh->setEnabled(!m_editMode && chosen);
    btn_save->setEnabled(m_editMode);
    btn_cancel->setEnabled(m_editMode);
    de_date_memo->setReadOnly(!(m_editMode && chosen));
    btn_capacity_edit->setVisible(HasRight(QStringLiteral("zcfm_func_capacity_plan"), false));
    QPalette panel = pnl_slots->palette();
    panel.setColor(QPalette::Window, m_moveMode   ? QColor(Qt::blue)
                                     : m_editMode ? QColor(Qt::red)
                                                  : palette().color(QPalette::Button));
    pnl_slots->setPalette(panel);
    if (!m_editMode) {
        // A called slot is neither moved nor emptied.
        const QVariantMap slot = slotRow(positionOf(m_currentQueue));
        const bool called = !valueText(slot.value(QStringLiteral("SESSION_START"))).isEmpty();
        btn_move_schedule->setEnabled(!slot.isEmpty() && !called);
        btn_del->setEnabled(!slot.isEmpty() && !called);
        btn_call->setEnabled(!valueText(slot.value(QStringLiteral("TICKET_NUMBER"))).isEmpty());
        // A work form can be opened if the slot already has one or if a plate number has been
        // entered.
        btn_workform->setEnabled(slot.value(QStringLiteral("WKF_ID")).toInt() > 0 ||
                                 !valueText(slot.value(QStringLiteral("TEMP_LIC_PLATE_NUM"))).isEmpty());
        btn_workers->setEnabled(m_fromMenu);
    } else {
        btn_call->setEnabled(false);
        btn_workform->setEnabled(false);
        btn_workers->setEnabled(!valueText(slotRow(positionOf(m_currentQueue)).value(QStringLiteral("CUSTOMER_MEMO"))).isEmpty());
    }
    applySlotEditing();
}

// Decides whether the cells accept input. The view's switch depends on the slot and its lock, the
// column switches on what kind of field it is; a cell can be edited when both are on.
void TZCFM_schedule_frm::applySlotEditing()
{
    if (!cxg_planTV1)
        return;
    const QVariantMap slot = slotRow(positionOf(m_currentQueue));
    // In edit mode the focused slot opens for editing once it is locked for this user; a
    // customer who has arrived keeps the slot as it is.
    bool editable = m_editMode && !m_moveMode && !slot.isEmpty() &&
                    valueText(slot.value(QStringLiteral("ARRIVAL"))).isEmpty();
    // No lock is taken while loading, since the focus then moves without the user having chosen a
    // slot. The lock request comes last, so slots that could not be edited anyway are not locked.
    if (editable && !m_loading)
        editable = LockCurrentSlot();
    cxg_planTV1->OptionsData.Editing = editable;

    Tdata_mod *dm = Tdata_mod::Instance();
    const bool setUser = dm && dm->GetSysParamFlag(QStringLiteral("ZCFM_allow_set_usr"));
    for (int c = 0; c < cxg_planTV1->ColumnCount(); ++c) {
        TZcxGridDBColumn *column = cxg_planTV1->GetColumn(c);
        const QString name = column->FieldName();
        bool can = false;
        for (const TSlotColumn &sc : kColumns)
            if (name == QLatin1String(sc.field))
                can = sc.editable;
        // The capacity columns are not in kColumns, so they are recognised by their prefix. The
        // modifying user is editable there but is overruled by the system parameter.
        if (name.startsWith(QLatin1String("WKS_")))
            can = true;
        if (name == QLatin1String("RECORD_MODIFY_USR"))
            can = setUser;
        column->Editing = can;
    }
}

// Takes the record lock for the current slot, once per slot; a second call for a slot already in
// m_lockList succeeds at once. Returns false without a current slot or when the lock is not
// granted. The locks add up until UnlockSlots, because every slot visited may hold unsaved
// entries.
bool TZCFM_schedule_frm::LockCurrentSlot()
{
    if (m_currentQueue <= 0)
        return false;
    if (m_lockList.contains(m_currentQueue))
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->LockRecordGuid(QStringLiteral("ZCFM_QUEUE"), QString::number(m_currentQueue), serviceTypeName(),
                                   zsText(2002477, "Más felhasználó szerkeszti a időnaptárt")))
        return false;
    m_lockList << m_currentQueue;
    m_locked = true;
    return true;
}

// Releases all slot locks gathered so far and empties the list. Save, cancel, closing and the
// destructor all call it, some of them one after another, and a repeated call finds nothing to
// release.
void TZCFM_schedule_frm::UnlockSlots()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_locked && dm)
        for (int id : std::as_const(m_lockList))
            dm->UnlockRecordGuid(QStringLiteral("ZCFM_QUEUE"), QString::number(id), true);
    m_lockList.clear();
    m_locked = false;
}

// Checks the right to write and switches to edit mode. The lock on the focused slot is taken by
// UpdateControls through applySlotEditing; if it is refused, edit mode stays on and the user can
// go to another slot.
void TZCFM_schedule_frm::btn_editClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("zcfm_func_scheduler_write")))
        return;
    m_editMode = true;
    UpdateControls();
}

// Empties the booking in the memory table; the slot itself with its time, terminal and worker
// remains. Nothing reaches the database before Save, and Cancel brings the old values back by
// reloading. The lock comes first, and edit mode stays on afterwards so that the user can do
// either.
void TZCFM_schedule_frm::btn_delClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("zcfm_func_scheduler_write")) || !LockCurrentSlot())
        return;
    m_editMode = true;
    const int position = positionOf(m_currentQueue);
    const QVariantMap slot = slotRow(position);
    const int status = slot.value(QStringLiteral("WKSTAT_ID")).toInt();
    // Status 0 is also what the query returns for a slot without a work form. Besides the allowed
    // status the slot must have no ticket number; otherwise it is left as it is and the message
    // appears.
    if ((status == 0 || status == 10 || status == 14) && valueText(slot.value(QStringLiteral("TICKET_NUMBER"))).isEmpty()) {
        // setSlotValue bypasses the change handlers, so clearing the phone or e-mail address does
        // not touch the marks. That is why they are set to "n" separately below, and why the
        // summary is refreshed by hand.
        for (const char *field : {"TEMP_LIC_PLATE_NUM", "TEMP_CUS_NAME", "TEMP_CUS_TEL", "TEMP_MODEL", "TEMP_MOTORTYPE",
                                  "TEMP_PRODUCT_DATE", "QUEUE_ITEM_CAT_ID", "CUSTOMER_MEMO", "OTHER_MEMO",
                                  "TEMP_CUS_EMAIL", "TEMP_AVARAGE_USAGE", "RECORD_MODIFY_USR", "QUEUE_COLOR",
                                  "RECORD_MODIFY_DATE", "WKF_ID", "WKSTAT_ID", "WORKFORM_STATUS", "WORKFORM_NUMBER", "CUS_ID",
                                  "LCV", "PROBLEMATIC_FLAG"})
            setSlotValue(position, QLatin1String(field), QVariant());
        setSlotValue(position, QStringLiteral("ZIZ"), QStringLiteral("n"));
        setSlotValue(position, QStringLiteral("EMAIL"), QStringLiteral("n"));
        setSlotValue(position, QStringLiteral("RECORD_DELETED"), QStringLiteral("y"));
        for (const TCapacityColumn &type : std::as_const(m_types))
            setSlotValue(position, QStringLiteral("WKS_%1").arg(type.id), QStringLiteral("0"));
        refreshSummary();
    } else {
        AppMessageDlg(zsText(2003105, "Related workform %s already exist.")
                          .replace(QLatin1String("%s"), valueText(slot.value(QStringLiteral("WORKFORM_NUMBER")))),
                      mtWarning, mbOK);
    }
    UpdateControls();
}

// Starts a move: the current slot is locked and remembered as the source. The user then picks the
// target, on another day if needed, and Save carries the move out. m_moveSource is separate from
// m_currentQueue because the latter follows the focus to the target.
void TZCFM_schedule_frm::btn_move_scheduleClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("zcfm_func_scheduler_write")) || !LockCurrentSlot())
        return;
    m_editMode = m_moveMode = true;
    m_moveSource = m_currentQueue;
    UpdateControls();
}

// Writes either the pending move or all changed slots, and then the day's memo if it was edited.
// Leaving early, by a refused lock or an error, keeps the mode and the locks, so the user can try
// again or cancel.
void TZCFM_schedule_frm::btn_saveClick()
{
    if (!CheckCapacitiesSet())
        return;
    const int focused = m_currentQueue;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Owned by the unique_ptr, so the waiting window disappears on every way out of the method,
    // including the early returns and exceptions. It is created only in an application with
    // widgets.
    std::unique_ptr<Tfrm_Connecting> wait;
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->show();
    }
    try {
        if (m_moveMode) {
            // The source was locked when the move began. The target is locked now, so that two
            // users cannot move onto the same slot at once.
            if (!LockCurrentSlot())
                return;
            if (mem_datas->RecordCount() > 0)
                RunRegisterProc(QStringLiteral("ZCFM_move_event"), {{QStringLiteral("pOriginalQueueID"), m_moveSource},
                                                                    {QStringLiteral("pNewQueueID"), m_currentQueue}});
            // The modes end before LoadSlots, which finishes with UpdateControls; with edit mode
            // still on, that would lock and open the slot again.
            m_editMode = m_moveMode = false;
            LoadSlots();
        } else {
            TSlotSaveOptions options;
            options.allowSetUser = dm && dm->GetSysParamFlag(QStringLiteral("ZCFM_allow_set_usr"));
            options.userId = dm ? dm->LoggedUserData().id : 0;
            QList<int> typeIds;
            for (const TCapacityColumn &type : std::as_const(m_types))
                typeIds << type.id;
            for (int r = 0; r < mem_datas->RecordCount(); ++r) {
                // A snapshot from before the writes. The comparisons below need the old and new
                // values as they were when Save began, while the "_OLD" fields in the table are
                // brought up to date in the loop.
                const QVariantMap slot = slotRow(r);
                // A slot that has just been booked is planned onto the workers afterwards.
                const auto gained = [&slot](const char *field) {
                    return valueText(slot.value(QLatin1String(field) + QStringLiteral("_OLD"))).isEmpty() &&
                           !valueText(slot.value(QLatin1String(field))).isEmpty();
                };
                // The flag is kept in a member because it has to outlive a failed Save. Slots
                // written before the error no longer count as newly booked at the next attempt,
                // but the planning still follows once that attempt succeeds. Cancel clears it.
                if (m_fromMenu && dm && dm->GetSysParamFlag(QStringLiteral("ZCFM_schedule_plan_worker")) &&
                    (gained("CUSTOMER_MEMO") || gained("TEMP_LIC_PLATE_NUM")))
                    m_planWorkersAfterSave = true;
                for (const TSlotCall &call : SlotSavePlan(slot, typeIds, options)) {
                    RunRegisterProc(call.procedure, call.params);
                    // What was written is what the next Save compares with.
                    if (call.procedure == QLatin1String("WRITE_ZCFM_QUEUE_PREDCAP")) {
                        // Relies on the second parameter of the call being the capacity type's id,
                        // so the order of parameters in SlotSavePlan must not change. Just this
                        // one pair is brought up to date, as the procedure writes a single
                        // capacity.
                        const QString field = QStringLiteral("WKS_%1").arg(call.params.at(1).second.toInt());
                        setSlotValue(r, field + QStringLiteral("_OLD"), slot.value(field));
                        continue;
                    }
                    if (!options.allowSetUser)
                        setSlotValue(r, QStringLiteral("RECORD_MODIFY_USR"), QString::number(options.userId));
                    // The row is read again with slotRow, because RECORD_MODIFY_USR may have been
                    // changed just above and the snapshot would still hold the former user.
                    for (const QString &column : SlotUpdateColumns())
                        setSlotValue(r, column + QStringLiteral("_OLD"), slotRow(r).value(column));
                }
                // Booked customers who asked for a message hear of the appointment once.
                if (dm && dm->GetSysParamFlag(QStringLiteral("ZCFM_notification_after_order"))) {
                    const int queue = slot.value(QStringLiteral("QUEUE_ID")).toInt();
                    SendSlotNotification(queue, false, true);
                    SendSlotNotification(queue, true, true);
                }
            }
            FocusSlot(focused);
        }
        if (m_memoChanged) {
            // The server gives the key (and finds a row another planner made meanwhile), so
            // a second Save updates the same row.
            const int id = RunRegisterProc(QStringLiteral("ZCFM_WRITE_DAY_MEMO"),
                                           {{QStringLiteral("pMEMO_ID"), m_memoId},
                                            {QStringLiteral("pSERVICE_TYPE_ID"), ServiceTypeId()},
                                            {QStringLiteral("pDate"), Day().toString(Qt::ISODate)},
                                            {QStringLiteral("pMemo"), de_date_memo->toPlainText()}},
                                           {QStringLiteral("result")})
                               .value(QStringLiteral("result"))
                               .toInt();
            if (id > 0)
                m_memoId = id;
            m_memoChanged = false;
        }
    } catch (const std::exception &e) {
        // The slots written so far stay written; the edit and its locks go on.
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    m_editMode = false;
    UnlockSlots();
    UpdateControls();
    // exchange resets the flag before the planning window opens, so one Save leads to one opening.
    // It runs after the locks are released and the window has left edit mode.
    if (std::exchange(m_planWorkersAfterSave, false))
        btn_workersClick();
}

// Sends the slot's message by e-mail or as a ZIZ message, from the values now in the table. It
// does nothing unless the matching mark is "y". Save calls it with automatic set for each slot and
// channel, and the pop-up menu without it. Returns what the sending dialog returns, or false if
// nothing was sent.
bool TZCFM_schedule_frm::SendSlotNotification(int queueId, bool email, bool automatic)
{
    const QVariantMap slot = slotRow(positionOf(queueId));
    Tdata_mod *dm = Tdata_mod::Instance();
    if (slot.isEmpty() || !dm || slot.value(QLatin1String(email ? "EMAIL" : "ZIZ")).toString() != QLatin1String("y"))
        return false;
    const int type = email ? 23 : 24;
    const QString recipient = valueText(slot.value(QLatin1String(email ? "TEMP_CUS_EMAIL" : "TEMP_CUS_TEL")));
    // The queue id serves as the event key, and the same key limits the list of sent messages in
    // the menu's "Show all messages".
    const QString key = QString::number(queueId);
    EnsureZizDM();
    const int event = FindZizEvent(key, type, recipient);
    if (event > 0) {
        // An automatic call skips a message that is already recorded for this slot, type and
        // recipient, so saving again does not repeat it. From the menu the user is asked first. A
        // changed phone number or address counts as a new recipient.
        if (automatic)
            return false;
        if (AppMessageDlg(FormatB(zsText(1005789, "Message was already sent. Do you want sent to \"%s (%s)\" again ?"),
                                  {valueText(slot.value(QStringLiteral("TEMP_CUS_NAME"))), recipient}),
                          mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, mbYes) != ModalResultOf(mbYes))
            return false;
    }
    const TLoggedUserData &user = dm->LoggedUserData();
    // Pairs of the form NAME=value for the fields in the message template. The contact number
    // differs by channel: an e-mail gets the phone of the slot's assigned colleague, a ZIZ message
    // the mobile number of the user who is logged in.
    QStringList values{QStringLiteral("DATE_TIME=") + valueText(slot.value(QStringLiteral("DATE_TIME"))),
                       QStringLiteral("TEMP_LIC_PLATE_NUM=") + valueText(slot.value(QStringLiteral("TEMP_LIC_PLATE_NUM"))),
                       QStringLiteral("CUSTOMER_MEMO=") + valueText(slot.value(QStringLiteral("CUSTOMER_MEMO"))),
                       QStringLiteral("CUS_LINK_NAME=") + valueText(slot.value(QStringLiteral("CUS_LINK_NAME")))};
    values << (email ? QStringLiteral("CUS_LINK_PHONE=") + valueText(slot.value(QStringLiteral("CUS_LINK_PHONE")))
                     : QStringLiteral("CUS_LINK_MOBIL=") + user.mobile);
    TZizSendRequest request;
    request.senderId = user.id;
    request.recipientCustomerId = slot.value(QStringLiteral("CUS_ID")).toInt();
    request.zizTypeId = type;
    request.events = key;
    request.senderEmail = user.email;
    request.recipient = recipient;
    request.text = FillBookingFields(GetZizTypeText(type), values);
    if (email)
        request.subject = FillBookingFields(GetZizTypeText(type, true), values);
    return SendZizDialog(this, request);
}

// Tells whether a mark's column can be seen. It is false before the first view exists and when the
// column was hidden by the installation's settings, the layout or the user.
bool TZCFM_schedule_frm::markShown(const char *field) const
{
    TZcxGridDBColumn *column = cxg_planTV1 ? cxg_planTV1->ColumnByFieldName(QLatin1String(field)) : nullptr;
    return column && column->Visible();
}

// Drops all unsaved entries by reading the day again. The modes must be off before LoadSlots,
// because its closing UpdateControls would otherwise lock the current slot anew right after
// UnlockSlots.
void TZCFM_schedule_frm::btn_cancelClick()
{
    UnlockSlots();
    m_planWorkersAfterSave = false;
    m_editMode = m_moveMode = false;
    LoadSlots();
    UpdateControls();
}

// Saves the window's size and the grid's layout once. Closing can pass through both closeEvent and
// reject, since a dialog's close handling calls reject, and m_dimensionsStored makes the second
// call return at once. m_loading goes up for good here, so the handlers stay quiet while the
// window is going away.
void TZCFM_schedule_frm::storeDimensions()
{
    if (m_dimensionsStored)
        return;
    m_dimensionsStored = true;
    m_loading = true;
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->SaveFormDimensions(this, QString(), true);
        // A layout that cannot be written never keeps the window from closing.
        try {
            if (cxg_planTV1)
                crm->SaveBandedGridLayout(QStringLiteral("ZCFM_schedule"), cxg_planTV1);
        } catch (const std::exception &) {
        }
    }
}

void TZCFM_schedule_frm::closeEvent(QCloseEvent *event)
{
    UnlockSlots();
    storeDimensions();
    TZForm::closeEvent(event);
}

// The Close button and the Esc key end here without a closeEvent, so the locks and the layout are
// handled in this method as well.
void TZCFM_schedule_frm::reject()
{
    UnlockSlots();
    storeDimensions();
    TZForm::reject();
}

// Opens the planner as a modal window and returns when it is closed. Without an owner the active
// window becomes the parent.
void ShowZCFMSchedule(QWidget *owner)
{
    TZCFM_schedule_frm form(owner ? owner : QApplication::activeWindow());
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(&form);
    form.SetOpenedFromMenu(true);
    // The constructor has already set the buttons, but before the window was known to be opened
    // from the menu. The state of the workers button depends on that, so it is worked out again
    // here.
    form.UpdateControls();
    form.exec();
}
