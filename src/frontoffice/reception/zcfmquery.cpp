/*
 * Lists bookings and walk-in arrivals by service type, period and state, and lets the user call
 * the customer of the current row. The filters become parameters of one fixed query:
 * btn_searchClick closes it, sets them and opens it again, and a filter that is not in use is sent
 * as null. The grid's current row moves the query's record, and both callButton and CurrentQueueId
 * read that record, so the row signal keeps the call button and the called customer in step with
 * what is selected. After a call the list is read again.
 */
#include "frontoffice/reception/zcfmquery.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "frontoffice/reception/zcfmnext.h"
#include "masterdata/register/masterregister.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString qyText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

int qyLanguage()
{
    return qiro::masterdata::RegisterLanguageId();
}

// The listed rows: booked slots with a plate and walk-in arrivals (empty slots are left
// out); every filter that is null lets every row through.
const char *const kCallsSql =
    "select q.queue_id, to_char(nvl(q.schedule_date, q.arrival), 'yyyy.mm.dd') akt_date, "
    "paramsname('ZCFM_SERVICE_TYPE', :pLangId, q.service_type_id) service_name, to_char(q.schedule_date, 'hh24:mi') "
    "schedule_time, to_char(q.arrival, 'hh24:mi') arrival_time, round((q.arrival - q.schedule_date) * 1440) "
    "late_minutes, to_char(q.session_start, 'hh24:mi') session_start, round((q.session_start - q.arrival) * 1440) "
    "waiting_minutes, q.ticket_number, t.zcfm_place_num, get_user_name(q.session_usr) session_usr_name, "
    "get_user_name((select l.usr_id from cus_link l where l.cus_link_id = q.cus_link_id)) advisor_name, "
    "q.temp_lic_plate_num, q.temp_cus_name, q.temp_model, q.customer_memo, case when trunc(q.arrival) = "
    "trunc(sysdate) then 'y' end can_call from zcfm_queue q join zcfm_service_type s on s.service_type_id = "
    "q.service_type_id left join terminal t on t.terminal_id = q.terminal_id where q.record_deleted is null and "
    "(q.temp_lic_plate_num is not null or (q.arrival is not null and q.schedule_date is null)) and "
    "(:pSERVICE_TYPE_ID is null or q.service_type_id = :pSERVICE_TYPE_ID) and (:pFromDate is null or "
    "trunc(q.schedule_date) >= :pFromDate or trunc(q.arrival) >= :pFromDate) and (:pToDate is null or "
    "trunc(q.schedule_date) <= :pToDate or trunc(q.arrival) <= :pToDate) and (:pArrival is null or q.arrival is "
    "not null) and (:pWaiting is null or (q.arrival is not null and q.session_start is null)) and (:pNotArrival is "
    "null or (q.schedule_date is not null and q.arrival is null)) and (:pArrivalOK is null or (q.schedule_date is "
    "not null and q.arrival is not null and (q.arrival - q.schedule_date) * 1440 <= nvl(s.tolerated_income, 0))) "
    "and (:pLateArrival is null or (q.schedule_date is not null and q.arrival is not null and (q.arrival - "
    "q.schedule_date) * 1440 > nvl(s.tolerated_income, 0))) and (:pSessionStart is null or q.session_start is "
    "not null)";

} // namespace

// The session and the SQL are set on the query first, while opening it waits for the first search
// at the end, once the filters have their starting values. Until then m_loading holds back the
// searches of the filter handlers.
TZCFM_Query_frm::TZCFM_Query_frm(QWidget *owner)
    : TZForm(owner), qry_data(std::make_unique<TZRpcClientDBQuery>()), ds_data(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("ZCFM_Query_frm"));
    setWindowTitle(qyText(2002464, "Kihívások riport"));
    m_loading = true;
    qry_data->SetSession(qiro::masterdata::RegisterSession());
    qry_data->SetSql({QString::fromLatin1(kCallsSql)});
    ds_data->SetDataSet(qry_data.get());

    auto *layout = new QVBoxLayout(this);
    auto *filters = new QGridLayout;
    cb_service_type = new QComboBox(this);
    cb_service_type->setObjectName(QStringLiteral("cb_service_type"));
    // The blank entry carries 0, which btn_searchClick turns into a null parameter, so all service
    // types are listed.
    cb_service_type->addItem(QString(), 0);
    // The service types in the current language, by their names.
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select service_type_id, paramsname('ZCFM_SERVICE_TYPE', :plang, service_type_id) name "
                            "from zcfm_service_type where deleted is null order by 2"),
             {{QStringLiteral("plang"), qyLanguage()}}))
        cb_service_type->addItem(row.value(QStringLiteral("NAME")).toString(),
                                 row.value(QStringLiteral("SERVICE_TYPE_ID")).toInt());
    filters->addWidget(new QLabel(qyText(2002382, "Szolgáltatás"), this), 0, 0);
    filters->addWidget(cb_service_type, 0, 1, 1, 3);
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    btn_set_date = NamedButton(this, "btn_set_date", QStringLiteral("&---"));
    filters->addWidget(new QLabel(qyText(1000292, "Dátum"), this), 1, 0);
    filters->addWidget(de_from, 1, 1);
    filters->addWidget(de_to, 1, 2);
    filters->addWidget(btn_set_date, 1, 3);
    // The object name is set along with the text, so that each box can be found by name whatever
    // the language of its caption.
    const auto check = [this](const char *name, int id, const char *text) {
        auto *box = new QCheckBox(qyText(id, text), this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    chk_arrival = check("chk_arrival", 2002466, "Megérkesztek");
    chk_waiting = check("chk_waiting", 2002467, "Várakoznak");
    chk_noArrival = check("chk_noArrival", 2002465, "Nem érkesztek meg");
    chk_arrivalOK = check("chk_arrivalOK", 2002468, "Időben jöttek");
    chk_lateArrival = check("chk_lateArrival", 2002469, "Késtek");
    chk_sessionStart = check("chk_sessionStart", 2002470, "Kihívottak");
    auto *switches = new QHBoxLayout;
    for (QCheckBox *box : {chk_arrival, chk_waiting, chk_noArrival, chk_arrivalOK, chk_lateArrival, chk_sessionStart})
        switches->addWidget(box);
    btn_search = NamedButton(this, "btn_search", 1000038, "Search");
    switches->addStretch(1);
    switches->addWidget(btn_search);
    filters->addLayout(switches, 2, 0, 1, 4);
    layout->addLayout(filters);

    cx_grid = new TZcxGrid(this);
    tv_data = cx_grid->CreateView();
    tv_data->setObjectName(QStringLiteral("tv_data"));
    // The rows are a report and can't be edited; whole rows are selected because a call concerns
    // the row, not a cell.
    tv_data->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv_data->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The field names are the column names of the select in capitals; renaming a column there
    // means changing it here too.
    const struct
    {
        const char *field;
        int id;
        const char *caption;
        int width;
    } columns[] = {{"AKT_DATE", 1000292, "Dátum", 80},
                   {"SERVICE_NAME", 2002382, "Szolgáltatás", 120},
                   {"SCHEDULE_TIME", 2002461, "Időpont", 60},
                   {"ARRIVAL_TIME", 2002449, "Megérkezés", 60},
                   {"LATE_MINUTES", 2002454, "Késett", 50},
                   {"SESSION_START", 2002450, "Első kihívás", 60},
                   {"WAITING_MINUTES", 2002451, "Várakozott", 50},
                   {"TICKET_NUMBER", 2002448, "Sorszám", 60},
                   {"ZCFM_PLACE_NUM", 2002462, "Munkahely", 50},
                   {"SESSION_USR_NAME", 2002463, "Kihívta", 100},
                   {"ADVISOR_NAME", 1005706, "Munkafelvevő", 100},
                   {"TEMP_LIC_PLATE_NUM", 1001301, "Rendszám", 80},
                   {"TEMP_CUS_NAME", 2002414, "Ügyfél", 140},
                   {"TEMP_MODEL", 0, "", 100},
                   {"CUSTOMER_MEMO", 0, "", 180}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv_data->CreateColumn();
        column->SetFieldName(QLatin1String(c.field));
        // An id of 0 marks a column that gets an empty heading, as for TEMP_MODEL and
        // CUSTOMER_MEMO.
        column->SetCaption(c.id > 0 ? qyText(c.id, c.caption) : QString());
        column->SetWidth(c.width);
    }
    // The view is bound while the query is still closed; the rows arrive with the first search.
    tv_data->SetDataSource(ds_data.get());
    layout->addWidget(cx_grid, 1);
    auto *buttons = new QHBoxLayout;
    btn_call = NamedButton(this, "btn_call", 2002471, "Kihívás");
    b_close = NamedButton(this, "b_close", 1000035, "Close");
    buttons->addWidget(btn_call);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    layout->addLayout(buttons);
    resize(1100, 520);

    connect(btn_search, &QPushButton::clicked, this, &TZCFM_Query_frm::btn_searchClick);
    connect(btn_call, &QPushButton::clicked, this, &TZCFM_Query_frm::btn_callClick);
    connect(btn_set_date, &QPushButton::clicked, this, &TZCFM_Query_frm::btn_set_dateClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    for (QCheckBox *box : {chk_arrival, chk_waiting, chk_noArrival, chk_arrivalOK, chk_lateArrival, chk_sessionStart})
        connect(box, &QAbstractButton::clicked, this, [this] {
            // The clicked signal comes from the user's click and not from setChecked, so ticking a
            // box in code starts no search.
            if (!m_loading)
                btn_searchClick();
        });
    // The activated signal, too, is sent for a choice by the user only; setting the index in code
    // does not reach this handler.
    connect(cb_service_type, &QComboBox::activated, this, [this] {
        if (!m_loading)
            btn_searchClick();
    });
    connect(tv_data->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &index) {
        // The row in the view is translated to its position in the query, then raised by one
        // because records count from 1: position 0 is record 1. Without this step the button and
        // the call would work with a record other than the selected one.
        if (index.isValid())
            qry_data->SetRecNo(tv_data->RowPosition(index.row()) + 1);
        // Also runs when no row is current any more, so the button does not keep the state of a
        // row that has gone.
        callButton();
    });

    // This computer's own service type, today and the waiting customers.
    const QVariantMap own = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select min(z.service_type_id) service_type_id from terminal_zcfm_service z join terminal t on "
                       "t.terminal_id = z.terminal_id where upper(t.computer_name) = upper(:pcomputer)"),
        {{QStringLiteral("pcomputer"), GetWindowsComputerName()}});
    // The computer name is compared without regard to case, and the lowest id is taken when the
    // workplace has several service types. Without one the value is 0 and the blank entry stays;
    // an id that is not in the list gives -1 from findData, which is raised to 0, again the blank
    // entry.
    if (const int type = own.value(QStringLiteral("SERVICE_TYPE_ID")).toInt(); type > 0)
        cb_service_type->setCurrentIndex(std::max(0, cb_service_type->findData(type)));
    const TDateTime today = qiro::ToDateTime(qiro::ClockNow().date());
    de_from->SetDate(today);
    de_to->SetDate(today);
    chk_waiting->setChecked(true);
    // The counterpart of the saving in done(); it comes after the default size is set, so a stored
    // size is not overwritten by it.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    m_loading = false;
    // None of the settings above has started a search, so the first list is read here, with all
    // the filters in place at once.
    btn_searchClick();
    FinishCreate();
}

TZCFM_Query_frm::~TZCFM_Query_frm()
{
    // The view is a child widget and outlives the members, which are destroyed before the base
    // class deletes the children; it has to let go of the data source while that still exists.
    tv_data->SetDataSource(nullptr);
}

void TZCFM_Query_frm::done(int result)
{
    // Closing a dialog with the button or the window frame goes through reject() and so ends here,
    // which makes this the one place to store the size.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

void TZCFM_Query_frm::btn_searchClick()
{
    // The query tests these flags for null only, so "y" merely means that the condition applies.
    // The ticked conditions are joined with "and": "Várakoznak" together with "Kihívottak" lists
    // nothing, as the session start can't be both missing and present.
    const auto flag = [](const QCheckBox *box) { return box->isChecked() ? QVariant(QStringLiteral("y")) : QVariant(); };
    const auto day = [](TZDateEdit *edit) {
        const QDate date = qiro::ToOptionalQDate(edit->Date());
        // The time is midnight because the query compares it with dates cut to the day. An arrival
        // on 10 March at 16:40 counts as 10 March 00:00 and still falls within a period ending
        // that day. An empty date field gives null and leaves that side open.
        return date.isValid() ? QVariant(date.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))) : QVariant();
    };
    const int type = cb_service_type->currentData().toInt();
    // The query is closed before its parameters change, and opening it again runs it with the new
    // ones.
    qry_data->Close();
    // In time or late is decided against the service type's tolerated minutes, a missing value
    // counting as 0. With 10 tolerated, a customer booked for 9:00 who arrives at 9:12 has 12 late
    // minutes and counts as late, while 8:50 gives -10 and counts as in time. Walk-ins have no
    // booked time and drop out under either box.
    const QList<QPair<QString, QVariant>> params = {
        {QStringLiteral("pLangId"), qyLanguage()},
        {QStringLiteral("pSERVICE_TYPE_ID"), type > 0 ? QVariant(type) : QVariant()},
        {QStringLiteral("pFromDate"), day(de_from)},
        {QStringLiteral("pToDate"), day(de_to)},
        {QStringLiteral("pArrival"), flag(chk_arrival)},
        {QStringLiteral("pWaiting"), flag(chk_waiting)},
        {QStringLiteral("pNotArrival"), flag(chk_noArrival)},
        {QStringLiteral("pArrivalOK"), flag(chk_arrivalOK)},
        {QStringLiteral("pLateArrival"), flag(chk_lateArrival)},
        {QStringLiteral("pSessionStart"), flag(chk_sessionStart)}};
    for (const auto &p : params)
        qiro::masterdata::SetRegisterParam(*qry_data, p.first, p.second);
    qry_data->Open();
    // Setting the first row as current also runs the row handler, which moves the query to the
    // matching record.
    if (qry_data->RecordCount() > 0)
        tv_data->setCurrentIndex(tv_data->model()->index(0, 0));
    // Needed besides the row handler, because an empty result selects no row and would otherwise
    // leave the button as it was.
    callButton();
}

void TZCFM_Query_frm::callButton()
{
    const bool rows = qry_data->Active() && !qry_data->IsEmpty();
    // CAN_CALL is "y" for an arrival of today by the server's date and null otherwise. A customer
    // already called today can be called again; one who has not arrived, or came on another day,
    // can't.
    btn_call->setEnabled(rows && !qry_data->FieldByName(QStringLiteral("CAN_CALL"))->AsString().trimmed().isEmpty());
}

int TZCFM_Query_frm::CurrentQueueId() const
{
    // Reads the query's record and not the grid's selection; 0 stands for no row, and
    // btn_callClick treats it as nothing to call.
    return qry_data->Active() && !qry_data->IsEmpty() ? qry_data->FieldByName(QStringLiteral("QUEUE_ID"))->AsInteger()
                                                      : 0;
}

int TZCFM_Query_frm::RowCount() const
{
    return qry_data->Active() ? qry_data->RecordCount() : 0;
}

void TZCFM_Query_frm::btn_callClick()
{
    // The method can also be called directly, not just by a click, so it checks the button's state
    // itself and keeps the rule about today's arrivals.
    if (!btn_call->isEnabled() || CurrentQueueId() <= 0)
        return;
    // The queue id is read before the window opens, so the later search can't change which
    // customer is called.
    ShowZCFMNext(CurrentQueueId(), this);
    // A call can change the row: once it has a session start, it no longer passes the "Várakoznak"
    // filter. The search also puts the cursor back on the first row.
    btn_searchClick();
}

void TZCFM_Query_frm::btn_set_dateClick()
{
    // The date fields have no handler that searches, so a new period takes effect with the next
    // search.
    ShowDateIntervalDialog(qyText(1000292, "Dátum"), de_from, de_to, m_datePreset);
}

void ShowZCFMQuery(QWidget *owner)
{
    // Without an owner the active window takes its place, so the modal window has a parent to stay
    // above.
    TZCFM_Query_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
