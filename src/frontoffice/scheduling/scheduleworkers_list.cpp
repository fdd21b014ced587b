// The booking list of the planning board: the period's open repair orders and advance
// bookings with their status in the board's colours. Its current row is the booking the
// editor shows and new entries are placed for; the grid shows where its job is planned.
#include "frontoffice/scheduling/scheduleworkers.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridlookup.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/sessionvalues.h"
#include "framework/zizengine.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/core/scheduleboard.h"
#include "masterdata/register/masterregister.h"
#include "partners/sentmessages.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "shell/zizdm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::frontoffice;

namespace {

// Looks up the caption for a text number; the default is UTF-8 because the built-in captions hold
// Hungarian letters, which a Latin-1 reading would garble.
QString blText(int id, const char *defaultText)
{
    return GetLangText(id, QString::fromUtf8(defaultText));
}

// Reads one value of a list without moving its current record, so painting a cell or searching a
// row disturbs nothing. The position counts from 0, while SetRecNo and RecNo count from 1, hence
// the +1 and -1 at the callers. A null or closed set, an unknown field or a position outside the
// rows gives an invalid QVariant, which reads as 0 or as empty text; the tests for "<= 0" and
// isEmpty() below rely on that.
QVariant blField(TDataSet *set, int position, const char *name)
{
    TField *field = set && set->Active() ? set->FindField(QLatin1String(name)) : nullptr;
    return field && position >= 0 && position < set->RecordCount() ? set->ValueAt(position, field)
                                                                   : QVariant();
}

} // namespace

// Builds the criteria rows, the action buttons and the grid, then connects them. The buttons that
// act on a booking start disabled, since no row is loaded yet; q_memAfterScroll sets them for each
// row it loads.
void Tschedule_workers_frm::buildBookingList(QWidget *parent)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    de_from_arrived = new QDateEdit(parent);
    de_from_arrived->setObjectName(QStringLiteral("de_from_arrived"));
    de_to_arrived = new QDateEdit(parent);
    de_to_arrived->setObjectName(QStringLiteral("de_to_arrived"));
    for (QDateEdit *edit : {de_from_arrived, de_to_arrived}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    }
    chk_schd = new QCheckBox(blText(1011550, "bejegyzés nélküliek is"), parent);
    chk_schd->setObjectName(QStringLiteral("chk_schd"));
    btn_search = NamedButton(parent, "btn_search", 1000038, "Search");
    btn_help = NamedButton(parent, "btn_help", QStringLiteral("?"));
    btn_help->setToolTip(blText(1011955, "Hol van beütemezve?"));
    // Stays off until find_schedule_item has looked for a job and found no entry of it on the
    // grid.
    btn_help->setEnabled(false);
    rb_arrived_date = NamedButton(parent, "rb_arrived_date", QStringLiteral("&---"));
    // The criteria and the actions stand in two rows each, so that the list beside the
    // editor fits a 1366 pixels wide screen.
    row->addWidget(de_from_arrived);
    row->addWidget(de_to_arrived);
    row->addWidget(rb_arrived_date);
    row->addStretch(1);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(chk_schd);
    searchRow->addWidget(btn_search);
    searchRow->addWidget(btn_help);
    searchRow->addStretch(1);
    layout->addLayout(row);
    layout->addLayout(searchRow);
    auto *actions = new QHBoxLayout;
    b_show_advice = NamedButton(parent, "b_show_advice", 1004814, "Előjegyzés Szerkesztése");
    b_show_advice->setEnabled(false);
    actions->addWidget(b_show_advice);
    b_quick_workform = NamedButton(parent, "b_quick_workform", 1011907, "Ügyfél megérkezett");
    b_quick_workform->setEnabled(false);
    actions->addWidget(b_quick_workform);
    b_repair_order = NamedButton(parent, "b_repair_order", 1000647, "M&unkalap");
    b_repair_order->setEnabled(false);
    actions->addWidget(b_repair_order);
    btn_ziz = NamedButton(parent, "btn_ziz", 1104569, "ZIZ car to be in");
    btn_show_ziz = NamedButton(parent, "btn_show_ziz", 1104579, "Show ZIZ");
    auto *zizActions = new QHBoxLayout;
    for (TZButton *b : {btn_ziz, btn_show_ziz}) {
        b->setEnabled(false);
        zizActions->addWidget(b);
    }
    actions->addStretch(1);
    zizActions->addStretch(1);
    layout->addLayout(actions);
    layout->addLayout(zizActions);

    g_workform_grid = new TZcxGrid(parent);
    g_workform_grid->setObjectName(QStringLiteral("cxGrid1"));
    g_workform = g_workform_grid->CreateView();
    g_workform->setObjectName(QStringLiteral("g_workform"));
    g_workform->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g_workform->setSelectionBehavior(QAbstractItemView::SelectRows);
    g_workform->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line per column: the field of q_wkf, the caption's text number with its default, and the
    // width. The field names must match what both the service call in Refresh_items and the query
    // in refresh_qmem deliver, spelling included, because a name that is not found shows and
    // writes nothing.
    const struct
    {
        const char *field;
        int textId;
        const char *caption;
        int width;
    } columns[] = {
        {"WKFNUMBER", 1004256, "Munkalapszám", 110},
        {"LIC_PLATE_NUM", 1004064, "Rendszám", 80},
        {"ORDERNAME", 1004057, "Partner", 140},
        {"ORDER_TEL", 1000683, "Telefon", 110},
        {"STATUSNAME", 1004251, "Státus", 60},
        {"CUS_MEMO", 1004361, "Hiba", 180},
        {"CUS_LINK_NAME", 1004188, "Munklafelvevő", 110},
        {"FIND_SCHEDILE_ITEM", 1011678, "Tervezett időpont", 120},
        {"FIND_SCHEDULE_WORKER", 1004313, "Szerelő", 110},
        {"PAYTYPE", 1005119, "Fiz.mód", 80},
        {"SEND_ZIZ", 1104559, "ZIZ request", 60},
        {"ZIZ_SENT", 2060737, "ZIZ elküldve", 70},
        {"FLEET_CUSTOMER", 4000231, "Flottás ügyfél", 80},
        {"VIP", 4000212, "Partner besorolása", 100},
    };
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = g_workform->CreateColumn();
        column->SetFieldName(QLatin1String(c.field));
        column->SetCaption(blText(c.textId, c.caption));
        column->SetWidth(c.width);
    }
    // The three marks are shown as check boxes, but they come from the server and are not ticked
    // in the list.
    for (const char *field : {"SEND_ZIZ", "ZIZ_SENT", "FLEET_CUSTOMER"}) {
        TZcxGridDBColumn *column = g_workform->ColumnByFieldName(QLatin1String(field));
        column->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
        column->Editing = false;
    }
    // The customer's fleet mark and category are at hand for whoever adds them to the list.
    for (const char *field : {"FLEET_CUSTOMER", "VIP"})
        g_workform->ColumnByFieldName(QLatin1String(field))->SetVisible(false);
    // The category is stored as its number and shown by its name.
    SetColumnLookupItems(g_workform->ColumnByFieldName(QStringLiteral("VIP")),
                         {{QStringLiteral("0"), blText(4000178, "Alap")},
                          {QStringLiteral("1"), blText(4000179, "Fontos")},
                          {QStringLiteral("2"), blText(4000180, "Nagyon fontos")}});
    g_workform->SetDataSource(ds_wkf.get());
    // Only the status cell is painted, in the board's colour of the status.
    g_workform->OnCustomDrawCell = [this](int row, int column, bool, QColor &, QColor &brush) {
        if (column != g_workform->ColumnByFieldName(QStringLiteral("STATUSNAME"))->Index())
            return;
        // A row of the view need not stand at the same place in the data set, so the painted row
        // is translated into a record position before any field is read.
        const int position = g_workform->RowPosition(row);
        QVariantMap values{
            {QStringLiteral("wkstat_id"), blField(q_wkf.get(), position, "WKSTAT_ID")},
            {QStringLiteral("w_start"), blField(q_wkf.get(), position, "FIND_MIN_SCHEDULE_ITEM")},
            {QStringLiteral("advanced_color"), blField(q_wkf.get(), position, "ADVANCED_COLOR")}};
        // A missing or empty status reads as 0, and the test for less than 1 below then leaves the
        // cell unpainted.
        const int status = values.value(QStringLiteral("wkstat_id")).toInt();
        // Statuses 6 to 8 and above 14 keep the list's own colour.
        if ((status >= 6 && status <= 8) || status > 14 || status < 1)
            return;
        // For status 1 an empty planned start is taken out of the map altogether, so that
        // ScheduleEntryColor gets no w_start value instead of an empty one.
        if (status == 1 && values.value(QStringLiteral("w_start")).toString().isEmpty())
            values.remove(QStringLiteral("w_start"));
        const quint32 color = ScheduleEntryColor(values, m_options, qiro::ClockNow());
        // A value with anything in its top byte is no plain colour and leaves the brush as it was.
        // Otherwise the low three bytes are blue, green and red: 0x000000FF paints red, while
        // 0xFF000000 changes nothing.
        brush = color & 0xFF000000u ? brush : qiro::ColorFromBGR(color);
    };
    layout->addWidget(g_workform_grid, 1);

    connect(btn_search, &QPushButton::clicked, this, &Tschedule_workers_frm::Refresh_items);
    for (QDateEdit *edit : {de_from_arrived, de_to_arrived})
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            // A changed date does not read the list by itself. It offers the search button, which
            // Refresh_items switches off again once the list matches the criteria.
            btn_search->setEnabled(true);
            btn_search->setDefault(true);
            // A date typed by hand is no preset of the dialog any more.
            if (!m_settingArrived)
                m_arrivedPreset = -1;
        });
    connect(rb_arrived_date, &QPushButton::clicked, this, &Tschedule_workers_frm::rb_arrived_dateClick);
    connect(b_show_advice, &QPushButton::clicked, this, &Tschedule_workers_frm::b_show_adviceClick);
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module or with the parameter off, both message buttons are hidden; their
    // enabled state is still kept up to date by q_memAfterScroll.
    const bool ziz = dm && dm->GetSysParamFlag(QStringLiteral("enable_ziz_in_worker_schedule"));
    btn_ziz->setVisible(ziz);
    btn_show_ziz->setVisible(ziz);
    connect(btn_ziz, &QPushButton::clicked, this, &Tschedule_workers_frm::btn_zizClick);
    connect(btn_show_ziz, &QPushButton::clicked, this, &Tschedule_workers_frm::btn_show_zizClick);
    connect(chk_schd, &QCheckBox::clicked, this, [this] { btn_search->setEnabled(true); });
    connect(g_workform->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &index) {
                // Rows made current by the program come with m_updating set and are loaded by
                // whoever set them. An invalid index arrives when the list loses its current row,
                // and there is then nothing to load.
                if (m_updating || !index.isValid())
                    return;
                // The data set has to stand on the clicked record first, since q_memAfterScroll
                // takes its booking from RecNo and not from the view.
                q_wkf->SetRecNo(g_workform->RowPosition(index.row()) + 1);
                q_memAfterScroll();
            });
    // The two numbers are read at the click, so the search is for the booking current at that
    // moment.
    connect(btn_help, &QPushButton::clicked, this,
            [this] { search_scheduled_idem(m_edWkfId, m_edAdvBookId); });
    connect(b_quick_workform, &QPushButton::clicked, this, &Tschedule_workers_frm::b_quick_workformClick);
    connect(b_repair_order, &QPushButton::clicked, this, &Tschedule_workers_frm::b_repair_orderClick);
}

// The list stays owned by the form; the caller borrows the pointer.
TDataSet *Tschedule_workers_frm::BookingRows() const
{
    return q_wkf.get();
}

// Reads the whole list for the chosen dates and puts the current row back on the booking that was
// current before, or on the first row when that booking is no longer listed. The editor is loaded
// afterwards from that row, unless a booking is being edited.
void Tschedule_workers_frm::Refresh_items()
{
    // The one-repair-order view keeps the list as it was when the view was chosen.
    if (m_notShown || m_oneWorkform)
        return;
    // The earlier value is kept instead of assuming false, so that a caller which already holds
    // the flag still holds it afterwards.
    const bool wasUpdating = m_updating;
    int current = -1;
    {
        // Filling the data set moves the grid's current row several times; with the flag set the
        // row handler ignores these moves and does not load half-read bookings.
        m_updating = true;
        // The flag goes back to what it was also when the read fails.
        const auto restore = qScopeGuard([this, wasUpdating] { m_updating = wasUpdating; });
        QVariantMap doc = filterDoc(true);
        doc.insert(QStringLiteral("fromdate"),
                   ScheduleTimeText(QDateTime(de_from_arrived->date(), QTime(0, 0))));
        doc.insert(QStringLiteral("todate"), ScheduleTimeText(SchedulePeriodEnd(de_to_arrived->date())));
        // The server gets "y" for the ticked box and a null, not "n", for the empty one.
        doc.insert(QStringLiteral("pflag"),
                   chk_schd->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
        // The numbers to come back to are taken before the read replaces the rows.
        const int keepWkf = m_edWkfId, keepBooking = m_edAdvBookId;
        q_wkf->LoadJsonResult(readSession(m_polled)->Call(QStringLiteral("service.get_worker_shedule_wkf"),
                                                          {ScheduleDocument(doc)}));
        // Reached when the call has returned. If the read throws, the button stays as it was and
        // the search can be repeated.
        btn_search->setEnabled(false);
        // The repair order's number decides when there is one; the booking's number counts for a
        // booking without an order. With repair order 0 and booking 512 the row with ADV_BOOK_ID
        // 512 is taken; with repair order 700 the row with WKF_ID 700 is taken, whatever its
        // booking number.
        for (int i = 0; q_wkf->Active() && i < q_wkf->RecordCount() && current < 0; ++i)
            if ((keepWkf > 0 && blField(q_wkf.get(), i, "WKF_ID").toInt() == keepWkf) ||
                (keepWkf <= 0 && keepBooking > 0 &&
                 blField(q_wkf.get(), i, "ADV_BOOK_ID").toInt() == keepBooking))
                current = i;
        if (current < 0 && q_wkf->Active() && q_wkf->RecordCount() > 0)
            current = 0;
        if (current >= 0) {
            q_wkf->SetRecNo(current + 1);
            // The view has no direct way here from a record to its row, so the rows are searched
            // for the one that shows the record.
            for (int row = 0; row < q_wkf->RecordCount(); ++row)
                if (g_workform->RowPosition(row) == current)
                    g_workform->setCurrentIndex(g_workform->model()->index(row, 0));
        }
    }
    // This stands after the block because q_memAfterScroll returns at once while m_updating is
    // set. During editing nothing is loaded, so a refresh does not overwrite what is being typed.
    // With an empty list m_keepChoice decides whether the choice is cleared; refresh_qmem sets it
    // to keep a booking just saved.
    if (current >= 0 && !editingBooking()) {
        q_memAfterScroll();
    } else if (current < 0 && !editingBooking() && !m_keepChoice) {
        // Nothing listed: nothing chosen. The booking the editor shows stays, but neither its
        // job nor an entry is left to place or change.
        {
            // The grid's selection is taken away under m_updating, as a change made by the program
            // and not a choice of the user.
            QScopedValueRollback<bool> updating(m_updating, true);
            cal->SelectEvent(-1);
        }
        m_selected = -1;
        m_wschdId.clear();
        m_ptId.clear();
        m_wkfId = m_advBookId = m_jobId = 0;
        m_edJobId = 0;
        e_wdesc->clear();
        e_workername->clear();
        for (QWidget *b : std::initializer_list<QWidget *>{b_new_event, b_new_zcfm, b_mod_rec, b_del_rec, b_log})
            b->setEnabled(false);
    }
}

// Loads the current list row into the editor: first the numbers of the booking, then the vehicle
// and customer fields, then its jobs, and last the buttons that depend on the row. The order
// matters, since q_jobAfterScroll, which runs in the middle, moves the grid's selection and sets
// buttons of its own.
void Tschedule_workers_frm::q_memAfterScroll()
{
    // While a booking is being edited the row change is ignored, so the typed values stay. Callers
    // that set m_updating to move the row must release it before they call this method.
    if (m_updating || editingBooking() || !q_wkf->Active() || q_wkf->IsEmpty())
        return;
    const int position = q_wkf->RecNo() - 1;
    // The chosen advisor's own row puts the advisor filter back where another is shown.
    if (const int advisor = blField(q_wkf.get(), position, "ADVISOR").toInt();
        advisor > 0 && advisor == m_advisorId && cdb_advisor->currentData().toInt() != advisor) {
        // The flag marks the advisor as set by the program and not picked by the user.
        QScopedValueRollback<bool> programSet(m_programSetAdvisor, true);
        Set_Advisor(advisor, blField(q_wkf.get(), position, "CUS_LINK_NAME").toString());
    }
    // The numbers are set before the grid is read again, because in the view of one repair order
    // the grid's people and entries follow the current row.
    m_edWkfId = blField(q_wkf.get(), position, "WKF_ID").toInt();
    m_edAdvBookId = blField(q_wkf.get(), position, "ADV_BOOK_ID").toInt();
    if (m_oneWorkform) {
        // The grid follows the row: its people and its entries.
        refresh_workers();
        Refresh_data();
    }
    m_carId = blField(q_wkf.get(), position, "CAR_ID").toInt();
    m_cusId = blField(q_wkf.get(), position, "ORDER_ID").toInt();
    {
        // Filling the fields sends the same change signals as typing does. The flag keeps such a
        // signal from bringing this method in a second time.
        QScopedValueRollback<bool> updating(m_updating, true);
        e_licplate->setText(blField(q_wkf.get(), position, "LIC_PLATE_NUM").toString());
        w_show_vin->setText(blField(q_wkf.get(), position, "VIN_NUMBER").toString().toUpper());
        ce_model->setText(blField(q_wkf.get(), position, "CARTYPE_DESC").toString());
        ce_own_order_no->setText(blField(q_wkf.get(), position, "OWN_ORDER_NO").toString());
        // There is no separate mark for a new car: a filled own order number ticks the box. It can
        // be changed while the editor is open for input and the booking has no repair order yet.
        chk_newcar->setChecked(!ce_own_order_no->text().isEmpty());
        chk_newcar->setEnabled(p_item->isEnabled() && m_edWkfId <= 0);
        m_carBrandId = blField(q_wkf.get(), position, "BRAND_ID").toInt();
        m_carBrandName = blField(q_wkf.get(), position, "BRAND_NAME").toString();
        m_modelCode = blField(q_wkf.get(), position, "MODELL").toString();
        m_equipment = blField(q_wkf.get(), position, "FELSZERELTSEG").toString();
        m_body = blField(q_wkf.get(), position, "KIVITEL").toString();
        // A negative stock type marks a stock car; a missing value reads as 0 and therefore does
        // not.
        m_stockCar = blField(q_wkf.get(), position, "STOCK_TYPE").toInt() < 0;
        m_payerId = blField(q_wkf.get(), position, "PAYER_ID").toInt();
        // A model picked for the booking shown before must not carry over to this one.
        m_chosenModelId = 0;
        e_order->setText(blField(q_wkf.get(), position, "ORDERNAME").toString());
        m_usernotes->setPlainText(blField(q_wkf.get(), position, "CUS_MEMO").toString());
        showCustomerBlock();
        // findData gives -1 for an advisor who is not in the list, and max turns that into 0, the
        // first entry. The job type and the instrument below are handled the same way.
        cdb_foreman->setCurrentIndex(
            std::max(0, cdb_foreman->findData(blField(q_wkf.get(), position, "ADVISOR").toInt())));
        cdb_jobtype->setCurrentIndex(
            std::max(0, cdb_jobtype->findData(blField(q_wkf.get(), position, "WORKTYPE_ID").toInt())));
        dbc_instrument->setCurrentIndex(
            std::max(0, dbc_instrument->findData(blField(q_wkf.get(), position, "INSTRUMENT_ID").toInt())));
        // The colour goes through a 64-bit number because values such as 4278190080 (0xFF000000)
        // do not fit a signed int. 0 means that the booking has no colour of its own and takes the
        // one from the options.
        const quint32 own = quint32(blField(q_wkf.get(), position, "ADVANCED_COLOR").toLongLong());
        setBookingColor(own != 0 ? own : m_options.advancedColor);
        const QVariant deadline = blField(q_wkf.get(), position, "EST_DATE");
        const QDateTime at = ScheduleTimeOf(deadline);
        // A missing or unreadable deadline becomes NoDate, so the date of the row shown before
        // does not stay in the field. Field and label are shown for repair orders alone.
        de_est_date->SetDate(at.isValid() ? qiro::ToDateTime(at.date()) : NoDate);
        de_est_date->setVisible(m_edWkfId > 0);
        l_est_date->setVisible(m_edWkfId > 0);
        // Marks of this kind count as set when they hold any text; the value itself is not
        // compared. SEND_ZIZ, ZIZ_SENT and LOCKED are read this way throughout.
        chk_ziz->setChecked(!blField(q_wkf.get(), position, "SEND_ZIZ").toString().isEmpty());
        m_advice_memo->setPlainText(blField(q_wkf.get(), position, "ADVICE_MEMO").toString());
        btn_advice_memo->setVisible(m_edAdvBookId > 0);
    }
    // A new entry needs at least one person's column on the grid to stand in.
    btn_new_rec->setEnabled(!cal->Resources().empty());
    m_loadedCarId = m_carId;
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        // A booking without a repair order sends a null wkfid, not 0, while the booking's number
        // is sent as it is.
        q_job->LoadJsonResult(readSession(m_polled)->Call(
            QStringLiteral("service.get_job_data"),
            {ScheduleDocument({{QStringLiteral("wkfid"), m_edWkfId > 0 ? QVariant(m_edWkfId) : QVariant()},
                               {QStringLiteral("advbookid"), m_edAdvBookId}})}));
    }
    // The first job with an entry on the grid becomes current, else the first job.
    m_edJobId = 0;
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        e_job_description->clear();
        // Until a job is reached the description can be typed freely. q_jobAfterScroll locks it
        // again for a job that has a number, so a booking without jobs keeps the open field.
        e_job_description->setReadOnly(false);
        b_job_description->setEnabled(true);
        m_fcjId = 0;
    }
    // Switched off before the walk, because q_jobAfterScroll does nothing for a booking without
    // jobs and would leave the state of the previous booking.
    b_new_event->setEnabled(false);
    // Tells whether the entry selected on the grid belongs to the job just made current, which is
    // the trace find_schedule_item leaves when it finds one.
    const auto planned = [this] {
        const int selected = cal->SelectedEvent();
        return selected >= 0 &&
               cal->Event(selected).Custom.value(QStringLiteral("job_id")).toInt() == m_edJobId;
    };
    bool found = false;
    // Each job is made current in turn until one has an entry on the grid. With three jobs of
    // which the second is planned, the walk stops at the second and never visits the third. When
    // m_selecting is set the grid is not searched, so the walk ends at the first job and
    // followBooking picks the right one afterwards.
    for (int i = 0; q_job->Active() && i < q_job->RecordCount() && !found; ++i) {
        setCurrentJobRow(i);
        q_jobAfterScroll();
        found = m_selecting || planned();
    }
    // A walk without success leaves the last job current, so it goes back to the first. With a
    // single job the walk already stands on it.
    if (!found && q_job->Active() && q_job->RecordCount() > 1) {
        setCurrentJobRow(0);
        q_jobAfterScroll();
    }
    // The row's own buttons, after the job walk has moved the grid's selection.
    Tdata_mod *dm = Tdata_mod::Instance();
    // A row without a site counts as the own site, and so does any row when there is no data
    // module to ask.
    const int site = blField(q_wkf.get(), position, "SITE_ID").toInt();
    const bool ownSite = site <= 0 || !dm || site == dm->CurrentSiteId();
    // A repair order can be made from an advance booking that has none yet, on its own site. The
    // click handlers test the booking and the order again for themselves.
    b_quick_workform->setEnabled(m_edWkfId <= 0 && m_edAdvBookId > 0 && ownSite);
    b_repair_order->setEnabled(b_quick_workform->isEnabled());
    // From status 9 on, a booking or repair order can be looked at but not modified here.
    btn_modify_rec->setEnabled((m_edWkfId > 0 || m_edAdvBookId > 0) && ownSite &&
                               blField(q_wkf.get(), position, "WKSTAT_ID").toInt() < 9);
    adviceMemoShown();
    b_show_advice->setText(m_edWkfId > 0 ? blText(1004812, "M.lap megnéz")
                                         : blText(1004814, "Előjegyzés Szerkesztése"));
    b_show_advice->setEnabled(m_edWkfId > 0 || m_edAdvBookId > 0);
    // The two message buttons exclude each other: one is for a message that was asked for and not
    // yet sent, the other for one that has been sent.
    const bool sent = !blField(q_wkf.get(), position, "ZIZ_SENT").toString().isEmpty();
    btn_ziz->setEnabled(!blField(q_wkf.get(), position, "SEND_ZIZ").toString().isEmpty() && !sent);
    btn_show_ziz->setEnabled(sent);
}

// Prepares the message for the current booking, asks first if one was already recorded, and hands
// the filled text to the send dialog. Message type 24 has to be the same number in the search for
// the earlier message, the text, the request, btn_show_zizClick and the query of refresh_qmem, or
// a sent message would not be recognised.
void Tschedule_workers_frm::btn_zizClick()
{
    if (!q_wkf->Active() || q_wkf->IsEmpty())
        return;
    const int position = q_wkf->RecNo() - 1;
    if (blField(q_wkf.get(), position, "SEND_ZIZ").toString().isEmpty())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    EnsureZizDM();
    // The booking's number as text is the key of the message: it goes out in request.events, and
    // refresh_qmem compares it with ziz_event.event to tell whether the message was sent.
    const QString booking = QString::number(blField(q_wkf.get(), position, "ADV_BOOK_ID").toInt());
    const QString mobile = blField(q_wkf.get(), position, "CUS_MOBIL").toString();
    const QString customer = blField(q_wkf.get(), position, "ORDERNAME").toString();
    // An earlier message to the same number for this booking needs a clear Yes; closing the
    // question any other way sends nothing.
    if (FindZizEvent(booking, 24, mobile) > 0 &&
        AppMessageDlg(
            FormatB(blText(1005789, "Message was already sent. Do you want sent to \"%s (%s)\" again ?"),
                    {customer, mobile}),
            mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, mbYes) != ModalResultOf(mbYes))
        return;
    QString advisorName;
    dm->GetUserNameById(blField(q_wkf.get(), position, "ADVISOR").toInt(), QString(), advisorName);
    const TLoggedUserData &user = dm->LoggedUserData();
    TZizSendRequest request;
    request.senderId = user.id;
    request.recipientCustomerId = blField(q_wkf.get(), position, "PAYER_ID").toInt();
    request.zizTypeId = 24;
    request.events = booking;
    request.senderEmail = user.email;
    request.recipient = mobile;
    // The text of the message type is a template, and each NAME=value pair supplies one of its
    // fields. The names must stay as the templates use them.
    request.text = FillBookingFields(
        GetZizTypeText(24),
        {QStringLiteral("DATE_TIME=") + blField(q_wkf.get(), position, "ZIZ_DATE_TIME").toString(),
         QStringLiteral("TEMP_LIC_PLATE_NUM=") + blField(q_wkf.get(), position, "LIC_PLATE_NUM").toString(),
         QStringLiteral("CUSTOMER_MEMO=") + blField(q_wkf.get(), position, "CUS_MEMO").toString(),
         QStringLiteral("CUS_LINK_NAME=") + advisorName, QStringLiteral("CUS_LINK_MOBIL=") + user.mobile});
    SendZizDialog(this, request);
    // The dialog's outcome is not examined. Reading the list again brings the current ZIZ_SENT,
    // and with it the state of both message buttons.
    Refresh_items();
}

// Lists messages of type 24 from the logged-in user to the row's payer, the same payer that
// btn_zizClick gives as the recipient.
void Tschedule_workers_frm::btn_show_zizClick()
{
    if (!q_wkf->Active() || q_wkf->IsEmpty() || !Tdata_mod::Instance())
        return;
    TSentMessagesOptions options;
    options.senderId = Tdata_mod::Instance()->LoggedUserData().id;
    options.recipientId = blField(q_wkf.get(), q_wkf->RecNo() - 1, "PAYER_ID").toInt();
    options.messageType = 24;
    ShowSentMessages(options);
}

// Borrowed like BookingRows: the form keeps the job list.
TDataSet *Tschedule_workers_frm::JobRows() const
{
    return q_job.get();
}

// Moves the data set and the job grid to one job, counted from 0, without loading it. m_updating
// keeps the move quiet, so each caller follows it with q_jobAfterScroll.
void Tschedule_workers_frm::setCurrentJobRow(int position)
{
    QScopedValueRollback<bool> updating(m_updating, true);
    q_job->SetRecNo(position + 1);
    for (int r = 0; r < q_job->RecordCount(); ++r)
        if (g_job->RowPosition(r) == position)
            g_job->setCurrentIndex(g_job->model()->index(r, 0));
}

// Takes over the current job: its number, its description and what may be done with it. Unlike
// q_memAfterScroll it does not look at m_updating, so it can be called right after any silent
// move.
void Tschedule_workers_frm::q_jobAfterScroll()
{
    if (!q_job->Active() || q_job->IsEmpty())
        return;
    const int position = q_job->RecNo() - 1;
    m_edJobId = blField(q_job.get(), position, "JOB_ID").toInt();
    const int status = blField(q_job.get(), position, "WKSTAT_ID").toInt();
    // The current job's description stands in the job-description field, not to be typed over.
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        e_job_description->setText(blField(q_job.get(), position, "DESCRIPTION").toString());
        e_job_description->setReadOnly(m_edJobId > 0);
        b_job_description->setEnabled(m_edJobId <= 0);
        m_fcjId = 0;
    }
    // The remembered index is checked against the number of entries, since the grid may have been
    // read again since it was stored. A loose entry is one that belongs to no job.
    const bool entryLoose = m_selected >= 0 && m_selected < cal->EventCount() &&
                            cal->Event(m_selected).Custom.value(QStringLiteral("job_id")).toInt() <= 0;
    // With a loose entry selected and open to change, the current job is the one it can be
    // connected to; otherwise 0 switches the button off. This is worked out before
    // find_schedule_item below, which drops the selection it depends on.
    m_connectJobId = b_mod_rec->isEnabled() && entryLoose ? m_edJobId : 0;
    btn_connect->setEnabled(m_connectJobId > 0);
    // Planning needs a stored job with a status up to 8, a person's column to plan into, and an
    // editor that is not in use.
    b_new_event->setEnabled(m_edJobId > 0 && status <= 8 && !cal->Resources().empty() && !editingBooking());
    // This can switch the button on but not off; a job that does not meet the conditions leaves it
    // as it was.
    if (b_new_event->isEnabled() && !checkedServiceTypes().isEmpty())
        b_new_zcfm->setEnabled(true);
    // When the user has picked an entry on the grid, searching here would replace it with the
    // first entry of the job.
    if (!m_selecting)
        find_schedule_item(m_edJobId);
}

// Runs the interval dialog on two temporary date fields, so a cancelled dialog leaves the criteria
// untouched. The list itself is not read until the search button is used.
void Tschedule_workers_frm::rb_arrived_dateClick()
{
    TZDateEdit from, to;
    from.SetDate(qiro::ToDateTime(de_from_arrived->date()));
    to.SetDate(qiro::ToDateTime(de_to_arrived->date()));
    int preset = m_arrivedPreset;
    if (!ShowDateIntervalDialog(QString(), &from, &to, preset))
        return;
    // Setting the dates fires dateChanged, whose handler would otherwise reset the preset to -1 as
    // if the date had been typed.
    QScopedValueRollback<bool> setting(m_settingArrived, true);
    // A side left open in the dialog keeps its earlier date in the criteria.
    if (from.Date() != NoDate)
        de_from_arrived->setDate(qiro::ToQDate(from.Date()));
    if (to.Date() != NoDate)
        de_to_arrived->setDate(qiro::ToQDate(to.Date()));
    m_arrivedPreset = preset;
}

// Opens the repair order, or the advance booking when there is no order, and afterwards brings the
// grid's entries, the list row and the editor up to date with what was changed there.
void Tschedule_workers_frm::b_show_adviceClick()
{
    if (!q_wkf->Active() || q_wkf->IsEmpty() || (m_edWkfId <= 0 && m_edAdvBookId <= 0))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("adv_booking_edit")))
        return;
    const int position = q_wkf->RecNo() - 1;
    // Another advisor's booking needs a second right besides the one to edit bookings.
    if (blField(q_wkf.get(), position, "ADVISOR").toInt() != dm->LoggedUserData().id &&
        !dm->CheckRight(QStringLiteral("write_by_other_advisor")))
        return;
    // The periodic refresh is held while the window is open, so it does not replace the rows
    // underneath. The guard starts it again on every way out, after the list has been updated.
    timer->stop();
    const auto restart = qScopeGuard([this] { restartRefresh(); });
    const int site = blField(q_wkf.get(), position, "SITE_ID").toInt();
    const bool ownSite = site <= 0 || site == dm->CurrentSiteId();
    // Local copies are kept because the refreshes below can change the members.
    int wkf = m_edWkfId, booking = m_edAdvBookId;
    if (wkf > 0) {
        TWorkformOpenRequest request;
        request.owner = this;
        request.workOrderId = wkf;
        // A repair order of another site is opened for reading.
        request.modify = ownSite;
        TNeighbourServices::OpenWorkform(request);
    } else {
        TAdvBookingEdit request;
        request.owner = this;
        request.bookingId = booking;
        request.editable = ownSite;
        request.noVehicle = true;
        request.hideWorkersButton = true;
        TFrontOfficeServices::EditAdvBooking(request);
        // The number is read back from the request, which the edit window may have changed.
        booking = request.bookingId;
    }
    // What the window changed reaches the grid's entries of the booking and its row.
    for (int i = 0; i < cal->EventCount(); ++i) {
        const TZcxSchedulerEvent &e = cal->Event(i);
        // Entries are matched by the repair order when there is one and by the booking otherwise,
        // the same rule as in the list.
        if ((wkf > 0 && e.Custom.value(QStringLiteral("wkf_id")).toInt() == wkf) ||
            (wkf <= 0 && e.Custom.value(QStringLiteral("adv_book_id")).toInt() == booking))
            update_event(e.Custom.value(QStringLiteral("wschd_id")).toString(), i);
    }
    refresh_qmem(booking, wkf, true);
    m_modifyMode = false;
    // refresh_qmem may have loaded a row and set these numbers from it. They are put back before
    // the grid is read, and locate_q_mem then makes the booking's row current again.
    m_edWkfId = wkf;
    m_edAdvBookId = booking;
    Refresh_data();
    locate_q_mem(wkf, booking);
}

// Makes the row of a repair order, or of a booking when wkfId is not positive, current and loads
// it. Returns false when the list is closed or does not hold it; the list's current row then
// stays, though the search on the grid may still move things.
bool Tschedule_workers_frm::locate_q_mem(int wkfId, int advBookId, bool searchGrid)
{
    if (!q_wkf->Active())
        return false;
    int row = -1;
    for (int i = 0; i < q_wkf->RecordCount() && row < 0; ++i)
        if (wkfId > 0 ? blField(q_wkf.get(), i, "WKF_ID").toInt() == wkfId
                      : blField(q_wkf.get(), i, "ADV_BOOK_ID").toInt() == advBookId)
            row = i;
    if (row < 0) {
        // The wider search follows if the caller wants it and the help button is on, that is when
        // the current job was not found on the grid.
        if (searchGrid && btn_help->isEnabled())
            search_scheduled_idem(wkfId, advBookId);
        return false;
    }
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        q_wkf->SetRecNo(row + 1);
        for (int r = 0; r < q_wkf->RecordCount(); ++r)
            if (g_workform->RowPosition(r) == row)
                g_workform->setCurrentIndex(g_workform->model()->index(r, 0));
    }
    // Outside the block on purpose: with m_updating still set the call would return without
    // loading anything.
    q_memAfterScroll();
    return true;
}

// The way back from the grid to the list: the booking of an entry becomes the current row, and the
// entry's job the current job, while the entry itself stays selected. An entry whose booking is
// not listed changes nothing.
void Tschedule_workers_frm::followBooking(int index)
{
    if (m_updating || !q_wkf->Active())
        return;
    // A copy and not a reference, since loading the row can read the grid's entries again, as it
    // does in the view of one repair order, and the entry's data is still needed afterwards.
    const TZcxSchedulerEvent e = cal->Event(index);
    const int wkf = e.Custom.value(QStringLiteral("wkf_id")).toInt();
    const int booking = e.Custom.value(QStringLiteral("adv_book_id")).toInt();
    int row = -1;
    for (int i = 0; i < q_wkf->RecordCount() && row < 0; ++i)
        if (wkf > 0 ? blField(q_wkf.get(), i, "WKF_ID").toInt() == wkf
                    : blField(q_wkf.get(), i, "ADV_BOOK_ID").toInt() == booking)
            row = i;
    if (row < 0)
        return;
    // Tells q_jobAfterScroll not to search the grid, and the job walk in q_memAfterScroll to stop
    // at its first job.
    QScopedValueRollback<bool> selecting(m_selecting, true);
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        q_wkf->SetRecNo(row + 1);
        for (int r = 0; r < q_wkf->RecordCount(); ++r)
            if (g_workform->RowPosition(r) == row)
                g_workform->setCurrentIndex(g_workform->model()->index(r, 0));
    }
    // Loading the row may replace both values, so they are saved here and put back after it.
    const int selected = m_selected;
    const QString wschd = m_wschdId;
    q_memAfterScroll();
    // Loading the booking selects its first planned job; the entry chosen stays selected.
    m_selected = selected;
    m_wschdId = wschd;
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        cal->SelectEvent(selected);
    }
    e_wdesc->setText(e.Caption);
    e_workername->setText(WorkerName(e.ResourceID));
    // Loading the row has stopped at the first job; here the entry's own job takes its place. An
    // entry without a job leaves the first one current.
    if (const int job = e.Custom.value(QStringLiteral("job_id")).toInt(); job > 0)
        for (int i = 0; q_job->Active() && i < q_job->RecordCount(); ++i)
            if (blField(q_job.get(), i, "JOB_ID").toInt() == job) {
                setCurrentJobRow(i);
                QScopedValueRollback<bool> selecting(m_selecting, true);
                q_jobAfterScroll();
            }
}

// Selects the first entry of a job among those now on the grid and returns whether there is one.
// It looks at the loaded entries alone; a job planned on another day, or for a person not shown,
// counts as not found and switches on the help button, which asks the database. Without a job
// number nothing changes, not even the selection.
bool Tschedule_workers_frm::find_schedule_item(int jobId)
{
    if (jobId <= 0)
        return false;
    {
        // The selection starts afresh: a job without an entry leaves nothing selected.
        QScopedValueRollback<bool> finding(m_finding, true);
        m_reselect = false;
        cal->SelectEvent(-1);
    }
    for (int i = 0; i < cal->EventCount(); ++i)
        if (cal->Event(i).Custom.value(QStringLiteral("job_id")).toInt() == jobId) {
            {
                QScopedValueRollback<bool> finding(m_finding, true);
                // If the calendar already has this entry selected, selecting it again would be no
                // change, so the selection handler is called directly to have it run in this case
                // too.
                if (cal->SelectedEvent() == i)
                    calEventSelectionChanged();
                else
                    cal->SelectEvent(i);
            }
            m_selected = i;
            m_wschdId = cal->Event(i).Custom.value(QStringLiteral("wschd_id")).toString();
            e_wdesc->setText(cal->Event(i).Caption);
            e_workername->setText(WorkerName(cal->Event(i).ResourceID));
            // The entry is in view, so there is nothing to search for elsewhere.
            btn_help->setEnabled(false);
            return true;
        }
    btn_help->setEnabled(q_wkf->Active() && !q_wkf->IsEmpty());
    return false;
}

// Turns the current booking into a repair order without opening it. A booking that already has an
// order, or that is locked, is refused.
void Tschedule_workers_frm::b_quick_workformClick()
{
    if (!q_wkf->Active() || q_wkf->IsEmpty() || m_edAdvBookId <= 0 || m_edWkfId > 0)
        return;
    if (!blField(q_wkf.get(), q_wkf->RecNo() - 1, "LOCKED").toString().isEmpty()) {
        // The diagnostic link holds the booking; the text is the link's own.
        AppMessageDlg(QStringLiteral("Xentry locked"), mtWarning, mbOK);
        return;
    }
    Repair_Order(false);
}

// Turns the current booking into a repair order and opens it. Besides the tests of the quick way
// it needs the right to edit repair orders, and for another advisor's booking two further rights.
void Tschedule_workers_frm::b_repair_orderClick()
{
    if (!q_wkf->Active() || q_wkf->IsEmpty() || m_edAdvBookId <= 0 || m_edWkfId > 0)
        return;
    const int position = q_wkf->RecNo() - 1;
    if (!blField(q_wkf.get(), position, "LOCKED").toString().isEmpty()) {
        AppMessageDlg(QStringLiteral("Xentry locked"), mtWarning, mbOK);
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("workform_edit")))
        return;
    // The own bookings need no further right. For others both are needed, and the message names
    // the one that is missing: the reading right if writing is allowed, otherwise the writing
    // right.
    const bool own = blField(q_wkf.get(), position, "ADVISOR").toInt() == dm->LoggedUserData().id;
    const bool writeOther = HasRight(QStringLiteral("write_by_other_advisor"), false);
    if (!own && !(writeOther && HasRight(QStringLiteral("read_other_advbook"), false))) {
        dm->ShowNoRightMsg(writeOther ? QStringLiteral("read_other_advbook")
                                      : QStringLiteral("write_by_other_advisor"));
        return;
    }
    Repair_Order(true);
}

// The current advance booking becomes a repair order: "M&unkalap" asks for the prefix and
// opens the new order, "Ügyfél megérkezett" takes the quick-work prefix and does not.
void Tschedule_workers_frm::Repair_Order(bool open)
{
    // Both callers have made sure that the list has a current row and that its booking has no
    // repair order yet.
    const int position = q_wkf->RecNo() - 1;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // The brand in the editor goes first; the row's brand is the fallback. If neither is known,
    // the check of the brand is left out.
    const int brand = m_carBrandId > 0 ? m_carBrandId : blField(q_wkf.get(), position, "BRAND_ID").toInt();
    if (brand > 0) {
        const QVariantMap served = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select is_brand_brand(:brand) as is_brand_brand from dual"),
            {{QStringLiteral("brand"), brand}});
        // The query gives text for a brand that is served here and nothing for one that is not.
        // Result columns are read by upper-case names, although the statements write them in lower
        // case.
        if (served.value(QStringLiteral("IS_BRAND_BRAND")).toString().isEmpty()) {
            // Where the session's brand may follow the vehicle, a brand of the site's list
            // becomes the session's; otherwise the vehicle is not served here.
            bool switched = false;
            // The switch needs three things: the parameter does not tie the session to its main
            // brand, the vehicle's brand differs from the session's, and the site's list holds it.
            // If one fails, the user is told and no order is made.
            if (!dm->GetSysParamFlag(QStringLiteral("main_brand_required")) && brand != dm->CurrentBrandId())
                if (TDataSet *brands = dm->BrandList(); brands && brands->Active())
                    for (int i = 0; i < brands->RecordCount() && !switched; ++i)
                        if (TField *id = brands->FindField(QStringLiteral("brand_id"));
                            id && brands->ValueAt(i, id).toInt() == brand) {
                            dm->SetSessionBrand(brand, true, 0);
                            switched = true;
                        }
            if (!switched) {
                const QVariantMap name = qiro::masterdata::RegisterQueryRow(
                    QStringLiteral("select brand from ncar_brand where brand_id = :brand"),
                    {{QStringLiteral("brand"), brand}});
                AppMessageDlg(
                    FormatB(
                        blText(1011959, "A kiválasztott jármű márkája (%s) nem a márkakereskedés márkája!"),
                        {name.value(QStringLiteral("BRAND")).toString()}),
                    mtWarning, mbOK);
                return;
            }
        }
    }
    // Opening an order always asks for the prefix. The quick way asks when the parameter is on and
    // otherwise takes the fixed quick-work prefix. With the parameter on, the chooser gets work
    // type 0 instead of the booking's own.
    const bool prefixByChooser =
        open || dm->GetSysParamFlag(QStringLiteral("wkf_prefix_not_from_advbook_type"));
    QString prefix;
    if (prefixByChooser) {
        const int workType = dm->GetSysParamFlag(QStringLiteral("wkf_prefix_not_from_advbook_type"))
                                 ? 0
                                 : cdb_jobtype->currentData().toInt();
        prefix = TNeighbourServices::ChooseRepairOrderPrefix(workType, false);
        // No prefix chosen means no repair order; up to here nothing has been written for the
        // booking.
        if (prefix.isEmpty())
            return;
    } else {
        prefix = dm->GetSysParamStr(QStringLiteral("Quick_work_prefix"));
        if (prefix.isEmpty()) {
            dm->ShowSysParamNotSet(QStringLiteral("Quick_work_prefix"));
            return;
        }
    }
    const QVariantMap prefixRow = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select wptype_id, def_wkstat_id from prefix where prefix_value = :pprefix"),
        {{QStringLiteral("pprefix"), prefix}});
    // The new order starts in the default status of its prefix; a prefix that is not found gives
    // 0.
    const int status = prefixRow.value(QStringLiteral("DEF_WKSTAT_ID")).toInt();
    const bool running = timer->isActive();
    timer->stop();
    // The timer is started again if it ran before and nothing else has started it meanwhile, so a
    // refresh that was switched off stays off. The guard also covers the error and the early
    // returns below.
    const auto restart = qScopeGuard([this, running] {
        if (running && !timer->isActive())
            timer->start(RefreshInterval());
    });
    int order = 0;
    try {
        // A failure is shown with its own text and leaves the list and the grid as they were.
        order = dm->CreateWorkOrderFromBooking(m_edAdvBookId, 0, prefix, QString(), status, false);
    } catch (const std::exception &error) {
        AppMessageDlg(QString::fromUtf8(error.what()), mtError, mbOK);
        return;
    }
    if (order <= 0)
        return;
    if (open) {
        TWorkformOpenRequest request;
        request.owner = this;
        request.workOrderId = order;
        request.modify = true;
        request.fromBooking = true;
        TNeighbourServices::OpenWorkform(request);
    }
    // The booking's row leaves the list, its entries are read again as the repair order's,
    // and the repair order's row comes in as the current one.
    const int booking = m_edAdvBookId;
    // Read as a booking without an order: once the booking carries its order's number the query
    // gives no row, and the list row is deleted. Nothing is loaded yet, as the editor would
    // otherwise take over a neighbouring row.
    refresh_qmem(booking, 0, false);
    for (int i = 0; i < cal->EventCount(); ++i)
        if (cal->Event(i).Custom.value(QStringLiteral("adv_book_id")).toInt() == booking) {
            cal->SelectEvent(i);
            update_event(cal->Event(i).Custom.value(QStringLiteral("wschd_id")).toString(), i);
        }
    btn_help->setEnabled(false);
    // Set before the row is read, because refresh_qmem may turn to reading the whole list, which
    // looks for this number to choose the current row.
    m_edWkfId = order;
    refresh_qmem(booking, order, true);
}

// Asks the database where a booking is planned, whatever period and people the grid shows. If the
// user may see that place, the board moves there; otherwise a message tells site, time, advisor,
// mechanic and complaint.
void Tschedule_workers_frm::search_scheduled_idem(int wkfId, int advBookId)
{
    // The earliest entry of the booking's (or the repair order's) jobs.
    const QVariantMap found = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select ws.cus_link_id, l.cus_link_name, ws.w_start, w.advisor, (select "
                       "x.cus_link_name from cus_link x where "
                       "x.cus_link_id = w.advisor) wadvisorname, w.site_id wsite, (select s.site_name from "
                       "site s where s.site_id = "
                       "w.site_id) wsitename, w.cus_memo wcusmemo, b.advisor a_advisor, (select "
                       "x.cus_link_name from cus_link x "
                       "where x.cus_link_id = b.advisor) aadvisorname, b.site_id asite, (select s.site_name "
                       "from site s where "
                       "s.site_id = b.site_id) ssitename, coalesce(b.cus_memo, b.memo) acusmemo from "
                       "worker_schedule ws join job j "
                       "on j.job_id = ws.job_id join cus_link l on l.cus_link_id = ws.cus_link_id left join "
                       "workform w on w.wkf_id "
                       "= nullif(j.wkf_id, 0) left join advanced_booking b on b.adv_book_id = j.adv_book_id "
                       "where ws.deleted is "
                       "null and ((:pwkfid > 0 and j.wkf_id = :pwkfid) or (:pwkfid <= 0 and j.adv_book_id = "
                       ":padvbookid)) order "
                       "by ws.w_start"),
        {{QStringLiteral("pwkfid"), wkfId}, {QStringLiteral("padvbookid"), advBookId}});
    // No job of the booking has an entry, so there is no place to show.
    if (found.isEmpty())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool order = wkfId > 0;
    // One query serves both cases: the columns from the repair order are used when wkfId is
    // positive, those from the advance booking otherwise.
    const int advisor = found.value(order ? QStringLiteral("ADVISOR") : QStringLiteral("A_ADVISOR")).toInt();
    const int site = found.value(order ? QStringLiteral("WSITE") : QStringLiteral("ASITE")).toInt();
    const int worker = found.value(QStringLiteral("CUS_LINK_ID")).toInt();
    const QDateTime start = ScheduleTimeOf(found.value(QStringLiteral("W_START")));
    // All conditions must hold for the board to move: the right to edit bookings, an advisor who
    // is the user or whose bookings the user may write, the person's column on the present grid,
    // and the current site or none. A booking planned for somebody without a column is therefore
    // described in the message.
    const bool shown = HasRight(QStringLiteral("adv_booking_edit"), false) &&
                       (!dm || advisor == dm->LoggedUserData().id ||
                        HasRight(QStringLiteral("write_by_other_advisor"), false)) &&
                       cal->FindResource(worker) && (!dm || site <= 0 || site == dm->CurrentSiteId());
    if (!shown) {
        const QString separator = QStringLiteral("\n\r");
        const QStringList lines{
            blText(1006141, "Telephely") + QStringLiteral(": ") +
                found.value(order ? QStringLiteral("WSITENAME") : QStringLiteral("SSITENAME")).toString(),
            blText(1004558, "Előjegyzés időpontja") + QStringLiteral(": ") +
                start.toString(QStringLiteral("yyyy.MM.dd HH:mm")),
            blText(1005706, "Munkafelvevő") + QStringLiteral(": ") +
                found.value(order ? QStringLiteral("WADVISORNAME") : QStringLiteral("AADVISORNAME"))
                    .toString(),
            blText(1004313, "Szerelő") + QStringLiteral(": ") +
                found.value(QStringLiteral("CUS_LINK_NAME")).toString(),
            blText(1004361, "Partner panasza") + QStringLiteral(": ") +
                found.value(order ? QStringLiteral("WCUSMEMO") : QStringLiteral("ACUSMEMO")).toString()};
        AppMessageDlg(lines.join(separator), mtInformation, mbOK);
        return;
    }
    // Notes whether advisor or day had to change, since otherwise the grid already holds the entry
    // and need not be read again.
    bool changed = false;
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        const QString name =
            found.value(order ? QStringLiteral("WADVISORNAME") : QStringLiteral("AADVISORNAME")).toString();
        if (advisor > 0 && Set_Advisor(advisor, name)) {
            m_advisorId = advisor;
            // The brand belongs to the advisor entry that is now current in the box, so it is read
            // after Set_Advisor.
            m_brandId = cdb_advisor->currentData(Qt::UserRole + 1).toInt();
            set_brand_options();
            changed = true;
        }
        // Both the navigator and the loaded period are compared: in a week view the same day may
        // be selected while the period starts on another. The board then goes to the single day of
        // the entry.
        if (start.date() != calDateNavigator->SelectionFirst() || start.date() != m_firstDay) {
            m_firstDay = m_lastDay = start.date();
            chk_day_week->setChecked(false);
            cal->GoToDate(start.date(), TZcxViewMode::Day);
            calDateNavigator->Select(start.date());
            changed = true;
        }
    }
    if (changed) {
        // The people come first, as the entries are placed in their columns.
        refresh_workers();
        Refresh_data();
    }
    // Set before the list is read, so that Refresh_items returns to this booking's row and not to
    // the one current before the search.
    m_edWkfId = wkfId;
    m_edAdvBookId = advBookId;
    // Half an hour is left above the entry: a start at 08:00 scrolls to 07:30.
    cal->ScrollToTime(start.time().addSecs(-1800));
    if (changed)
        Refresh_items();
    else
        q_memAfterScroll();
}

// One booking's row of the list read again after a change: written over its row, added
// when the list does not hold it yet, removed when the booking no longer qualifies;
// columns the query does not give keep their values.
void Tschedule_workers_frm::refresh_qmem(int advBookId, int wkfId, bool load)
{
    btn_new_rec->setEnabled(!cal->Resources().empty() && !m_bookingMode);
    // A list that was never read has no row to replace, so it is read whole. m_keepChoice keeps
    // the chosen booking even if the result is empty.
    if (!q_wkf->Active()) {
        QScopedValueRollback<bool> keep(m_keepChoice, true);
        Refresh_items();
        return;
    }
    // The two halves exclude each other. The first gives a repair order whose status is not 10;
    // the second gives an undeleted booking below status 3 that has no order yet. Their columns
    // are joined by position and named by the first half, so a column added to one must be added
    // at the same place in the other. The contact columns stand once, in the text put in for %1. A
    // wkfId of 0 leaves the booking's half alone.
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral(
            "select w.wkf_id, nvl((select min(b.adv_book_id) from advanced_booking b where b.wkf_id = "
            "w.wkf_id), 0) "
            "adv_book_id, w.car_id, c.lic_plate_num, nvl(c.cartype_desc, '') cartype_desc, nvl(w.brand_id, "
            "c.brand_id) "
            "brand_id, w.advisor, (select l.cus_link_name from cus_link l where l.cus_link_id = w.advisor) "
            "cus_link_name, "
            "w.site_id, w.wkf_prefix || '/' || w.wkf_year || '/' || w.wkf_serial wkfnumber, c.owner "
            "order_id, "
            "cu.cus_name ordername, w.wkstat_id, s.code statusname, w.cus_memo, (select min(ws.w_start) from "
            "worker_schedule ws join job j on j.job_id = ws.job_id where ws.deleted is null and j.wkf_id = "
            "w.wkf_id) "
            "find_min_schedule_item, (select min(ws.w_start) from worker_schedule ws join job j on j.job_id "
            "= ws.job_id "
            "where ws.deleted is null and j.wkf_id = w.wkf_id) find_schedile_item, nvl((select "
            "min(j.worktype_id) from "
            "job j where j.wkf_id = w.wkf_id), w.worktype_id) worktype_id, (select min(j.instrument_id) from "
            "job j where "
            "j.wkf_id = w.wkf_id) instrument_id, 0 advanced_color, null advice_memo, w.send_appointtment_ziz "
            "send_ziz, null ziz_sent, null "
            "locked, cu.cus_mobil, w.owner payer_id, w.est_date, c.vin_number, c.order_number own_order_no, "
            "c.modell, "
            "c.felszereltseg, c.kivitel, c.stock_type, (select br.brand from ncar_brand br where br.brand_id "
            "= "
            "nvl(w.brand_id, c.brand_id)) brand_name, %1 "
            "from workform w left join car c on c.car_id = w.car_id left join customer cu on cu.cus_id = "
            "c.owner left "
            "join work_status s on s.wkstat_id = w.wkstat_id where w.wkf_id = :wkfid and w.wkstat_id <> 10 "
            "union all "
            "select 0, b.adv_book_id, b.car_id, nvl(c.lic_plate_num, b.lic_plate), nvl(nvl(c.cartype_desc, "
            "b.cartype_desc), ''), nvl(c.brand_id, b.brand_id), b.advisor, (select l.cus_link_name from "
            "cus_link l where "
            "l.cus_link_id = b.advisor), b.site_id, ' ', b.cus_id, nvl(cu.cus_name, b.cus_name), b.status, "
            "s.code, "
            "nvl(b.cus_memo, b.memo), (select min(ws.w_start) from worker_schedule ws join job j on j.job_id "
            "= "
            "ws.job_id where ws.deleted is null and j.adv_book_id = b.adv_book_id), (select "
            "to_char(min(ws.w_start), "
            "'yyyy.mm.dd hh24:mi') from worker_schedule ws join job j on j.job_id = ws.job_id where "
            "ws.deleted is null "
            "and j.adv_book_id = b.adv_book_id), b.worktype_id, b.instrument_id, nvl(b.advanced_color, 0), "
            "b.memo, "
            "b.send_ziz, (select max('y') from ziz_event z where z.event = '' || b.adv_book_id and "
            "z.ziz_type_id = 24), "
            "case when b.locked_by is not null then 'y' end, cu.cus_mobil, b.cus_id, null, c.vin_number, "
            "b.own_order_no, nvl(b.modell, c.modell), c.felszereltseg, c.kivitel, c.stock_type, (select "
            "br.brand from "
            "ncar_brand br where br.brand_id = nvl(c.brand_id, b.brand_id)), %1 "
            "from advanced_booking b left join car c on c.car_id = b.car_id left join customer cu on "
            "cu.cus_id = "
            "b.cus_id left join work_status s on s.wkstat_id = b.status where b.adv_book_id = :advbookid and "
            "b.wkf_id "
            "is null and b.status < 3 and b.deleted is null and :plang > 0")
            .arg(QLatin1String("trim(nvl(cu.cus_tel, '') || ' ' || nvl(cu.cus_mobil, '')) order_tel, "
                               "paramsname('PAYTYPE', :plang, cu.def_paytype_id) paytype, cu.fleet_customer, "
                               "cu.vip")),
        // The language as the server counts them: its place in the list, from 1.
        {{QStringLiteral("plang"), qiro::CurrentSessionValues()->ActiveLanguage() + 1},
         {QStringLiteral("wkfid"), wkfId},
         {QStringLiteral("advbookid"), advBookId}},
        qiro::masterdata::RegisterSession());
    // A text longer than the list's column was read for (a column sized by its longest
    // value) would be cut: the whole list is read again instead.
    const QVariantMap *first = rows.isEmpty() ? nullptr : &rows.first();
    // Each text is measured against its field, and a size of 0 counts as no limit. A name of 15
    // letters for a field read with size 12 makes the whole list load again with wider columns.
    for (auto it = first ? first->cbegin() : QVariantMap::const_iterator(); first && it != first->cend();
         ++it)
        if (const TField *field = q_wkf->FindField(it.key()); field && field->Size() > 0 &&
                                                              it.value().typeId() == QMetaType::QString &&
                                                              it.value().toString().size() > field->Size()) {
            // Refresh_items searches for these numbers to choose the current row, so they are set
            // before it runs.
            m_edAdvBookId = advBookId;
            m_edWkfId = wkfId;
            // The booking just saved stays chosen even where the search does not list it.
            QScopedValueRollback<bool> keep(m_keepChoice, true);
            Refresh_items();
            return;
        }
    {
        QScopedValueRollback<bool> updating(m_updating, true);
        int found = -1;
        // A booking is looked for among rows without a repair order. With wkfId 0 and booking 512,
        // a row with WKF_ID 700 and ADV_BOOK_ID 512 is passed over, so the row of an order made
        // from the booking is not overwritten.
        for (int i = 0; i < q_wkf->RecordCount() && found < 0; ++i)
            if (wkfId > 0 ? blField(q_wkf.get(), i, "WKF_ID").toInt() == wkfId
                          : advBookId > 0 && blField(q_wkf.get(), i, "WKF_ID").toInt() <= 0 &&
                                blField(q_wkf.get(), i, "ADV_BOOK_ID").toInt() == advBookId)
                found = i;
        // The booking no longer qualifies. Its row goes if there was one, and the method ends
        // without loading a row, even when load is set; the editor keeps what it shows.
        if (rows.isEmpty()) {
            if (found >= 0) {
                q_wkf->SetRecNo(found + 1);
                q_wkf->Delete();
            }
            return;
        }
        if (found >= 0) {
            q_wkf->SetRecNo(found + 1);
            q_wkf->Edit();
        } else {
            q_wkf->Append();
        }
        const QVariantMap &row = rows.first();
        // Values are placed by column name, and a column the list does not have is skipped.
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            if (TField *field = q_wkf->FindField(it.key()))
                field->SetValue(it.value());
        q_wkf->Post();
        // Taken after Post, so that it is the place of the written row, also when that row has
        // just been added.
        const int current = q_wkf->RecNo() - 1;
        for (int r = 0; r < q_wkf->RecordCount(); ++r)
            if (g_workform->RowPosition(r) == current)
                g_workform->setCurrentIndex(g_workform->model()->index(r, 0));
    }
    // Loading waits until m_updating is released. While a booking is being edited q_memAfterScroll
    // still declines, and just the list row is renewed.
    if (load)
        q_memAfterScroll();
}
