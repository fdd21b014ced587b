/*
 * Runs a workshop terminal where workers book jobs, productive times and attendance by scan, card
 * or list choice, above a list of the open items. The inputs meet in processCode, which sets the
 * worker or the target and, if WriteProdtimeAtOnce agrees, writes and empties the panel. m_target
 * carries the choice: positive is a job id, negative an attendance type id, 0 nothing yet.
 * m_loading mutes workerChanged while code changes the fields, and m_filter decides which rows of
 * m_open are shown. When the single-shot timer runs out, a thread with its own session reads the
 * list again and timer_handle loads it.
 */
#include "serviceadmin/timereg/prodtimebarcode.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "frontoffice/common/frontofficeservices.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "service/workshopservices.h"
#include "serviceadmin/common/salookups.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

using namespace qiro::masterdata;
using namespace qiro::serviceadmin;
using namespace qiro::workshop;

namespace {

// The one terminal window of the program.
QPointer<Tfrm_prodtime_barcode> g_terminal;
// Counts the threads that are inside run. The threads change it and RunningRefreshes reads it from
// elsewhere, hence the atomic.
QAtomicInt g_runningRefreshes;

QString pbText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The profile section of the window's own settings.
const QString pbSection = QStringLiteral("PRODTIME_BARCODE");

// The attendance types the terminal takes: live, not type 0, counted as work time.
QList<QVariantMap> readAttendanceTypes()
{
    return WsRows(QStringLiteral("select paramsname('wschedule_type', :lang, type_id) description, type_id from "
                                 "wschedule_type where deleted is null and type_id <> 0 and work_type_flag is not null "
                                 "order by 1"),
                  {{QStringLiteral("lang"), WsLangId()}});
}

// Copies the row at a position into a map keyed by lower-case field names. Rows from WsRow and
// WsRows are read with upper-case names such as TYPE_ID in this file; QVariantMap keys are
// case-sensitive, so a lookup in the wrong case yields an empty value instead of an error.
QVariantMap rowAt(const TDataSet *set, int position)
{
    QVariantMap row;
    for (int i = 0; i < set->FieldCount(); ++i)
        row.insert(set->Fields(i)->FieldName().toLower(), set->ValueAt(position, set->Fields(i)));
    return row;
}

} // namespace

// --- The refresh thread ----------------------------------------------------------------

TprodtimeRefreshThread::TprodtimeRefreshThread(const QString &serverUrl, int siteId, int groupId)
    : m_serverUrl(serverUrl), m_siteId(siteId), m_groupId(groupId)
{
    setObjectName(QStringLiteral("TprodtimeRefreshThread"));
}

// Stop merely raises the flag, so the wait is needed: destroying a QThread that is still running
// ends the program.
TprodtimeRefreshThread::~TprodtimeRefreshThread()
{
    Stop();
    wait();
}

// Can be called from another thread, since the flag is stored with release order and read with
// acquire order. It returns at once; the thread notices the flag between its requests or through
// the session's abort check.
void TprodtimeRefreshThread::Stop()
{
    m_stop.storeRelease(1);
}

// Opens a session for the site, reads the open items and gives the session up again. What leaves
// the thread is the raw reply, emitted if it is not empty and no stop was asked for. Parsing is
// left to timer_handle, because m_open and the grid on it belong to the window's thread.
void TprodtimeRefreshThread::run()
{
    g_runningRefreshes.ref();
    // The session lives and dies in this thread, and so does what it read.
    TZRpcClientDBSession session;
    session.SetServerUrl(m_serverUrl);
    session.SetDatabaseName(QStringLiteral("Lq_prodtimerefresh"));
    session.SetMaxReconnectCount(0);
    // Lets Stop reach a request that is already under way, so that closing the window need not
    // wait for a slow server.
    session.SetAbortCheck([this] { return m_stop.loadAcquire() != 0; });
    QByteArray reply;
    bool loggedIn = false;
    try {
        int status = 0;
        session.SendRequest(status,
                            qiro::rpcRequestText(QStringLiteral("ClientSupportInterface.check_session"),
                                                 {QVariant::fromValue(qiro::SessionDocument(session))}),
                            true, true, false, 3);
        // An expired session shows as a status and not as an exception, so the status is tested
        // here and again before the list is taken as the reply.
        loggedIn = status != qiro::ExpiredSessionStatus;
        if (loggedIn && !m_stop.loadAcquire()) {
            session.SendRequest(status,
                                qiro::rpcRequestText(QStringLiteral("ClientSupportInterface.set_session_site"), {m_siteId}),
                                true, true, false, 3);
            // The group is appended only if one is set: site 3 with group 0 sends [3], with group
            // 7 it sends [3, 7]. loadOpenItems builds its arguments in the same way, and the two
            // must agree or a refresh would show another list.
            QVariantList args{m_siteId};
            if (m_groupId > 0)
                args << m_groupId;
            const QVariant answer = session.SendRequest(
                status, qiro::rpcRequestText(QStringLiteral("service.get_open_prodtimes"), args), false, true, false, 3);
            if (status != qiro::ExpiredSessionStatus)
                reply = answer.toByteArray();
        }
    } catch (const std::exception &) {
        // A failed reading is only missed: the list stays as it was.
        reply.clear();
    }
    // In a try block of its own, so that a failed sign-off cannot discard a reply that was read
    // successfully.
    if (loggedIn) {
        try {
            int status = 0;
            session.SendRequest(status, qiro::rpcRequestText(QStringLiteral("ClientSupportInterface.drop_session_user"), {}),
                                true, true, false, 3);
        } catch (const std::exception &) {
        }
    }
    if (!reply.isEmpty() && !m_stop.loadAcquire())
        emit Refreshed(reply);
    g_runningRefreshes.deref();
}

// --- The window ------------------------------------------------------------------------

Tfrm_prodtime_barcode::Tfrm_prodtime_barcode(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_prodtime_barcode"));
    setWindowTitle(pbText(1010965, "Produktív idők felvitele vonalkóddal"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // These system parameters are read once, so a change to them reaches the terminal when its
    // window is next created.
    m_groupFilter = WsFlag(QStringLiteral("prodtime_filter_custype"));
    m_closePrevious = WsFlag(QStringLiteral("allways_prodtime_stadby"));
    m_descMode = WsInt(QStringLiteral("prodtime_desc_type"));
    m_attendanceCombo = m_descMode == 1 && WsFlag(QStringLiteral("barcode_att_time"));
    const TProdtimeDescMode mode = ProdtimeDescMode(m_descMode);

    m_open = std::make_unique<TZRpcClientDBDataset>();
    m_open->Name = QStringLiteral("q_prdopen");
    m_open->SetOwner(this);
    // With an empty m_filter the record keeps the accept value it came with. Otherwise the record
    // is turned into a map with the lower-case keys of rowAt, so that a predicate and the code
    // reading currentRow use the same names.
    m_open->OnFilterRecord = [this](TDataSet *set, bool &accept) {
        if (!m_filter)
            return;
        // The record under test is what the fields read while the filter runs.
        QVariantMap row;
        for (int i = 0; i < set->FieldCount(); ++i)
            row.insert(set->Fields(i)->FieldName().toLower(), set->Fields(i)->Value());
        accept = m_filter(row);
    };
    m_openSource = std::make_unique<TDataSource>();
    m_openSource->SetDataSet(m_open.get());

    auto *page = new QVBoxLayout(this);
    const QList<TRegisterColumn> columns{
        {QStringLiteral("WKFSERIAL"), 0, QStringLiteral("Munkalap"), true},
        {QStringLiteral("CUS_LINK_NAME"), 0, QStringLiteral("Dolgozó")},
        {QStringLiteral("jobdescription"), 0, QStringLiteral("Munka")},
        {QStringLiteral("viewdescription"), 0, QStringLiteral("Idő megnevezés")},
        {QStringLiteral("W_START"), 0, QStringLiteral("Kezdet")},
        {QStringLiteral("temp_hours"), 0, QStringLiteral("Produktív óraszám"), false, false, false},
        {QStringLiteral("inv_hours"), 0, QStringLiteral("Normaidő"), false, false, false},
        {QStringLiteral("remain_hours"), 0, QStringLiteral("Hátralévő"), false, false, false},
    };
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = CreateRegisterView(grid, columns, m_openSource.get());
    // Colours a row by its data. Style 139 marks a productive time with hours but no job and takes
    // precedence. Style 161 needs a chosen worker group and either a negative type_id or more
    // hours used than the norm: inv_hours 2 with temp_hours 2.5 is marked, while inv_hours 0
    // counts as no norm. The null test on dbcmb_custype is there because this handler is set
    // before that control is created.
    tv->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        const int position = tv->RowPosition(row);
        if (position < 0 || !m_open->Active())
            return;
        const QVariantMap r = rowAt(m_open.get(), position);
        const bool grouped = dbcmb_custype && dbcmb_custype->KeyValue().toInt() > 0;
        if (r.value(QStringLiteral("job_id")).toInt() == 0 && r.value(QStringLiteral("hours")).toDouble() != 0 &&
            !r.value(QStringLiteral("pt_id")).toString().isEmpty())
            ApplyGridRowStyle(text, brush, 139, selected, tv->hasFocus());
        else if (grouped && (r.value(QStringLiteral("type_id")).toInt() < 0 ||
                             (r.value(QStringLiteral("inv_hours")).toDouble() > 0 &&
                              r.value(QStringLiteral("inv_hours")).toDouble() <
                                  r.value(QStringLiteral("temp_hours")).toDouble())))
            ApplyGridRowStyle(text, brush, 161, selected, tv->hasFocus());
    };
    page->addWidget(grid, 1);

    auto *p_data = new QWidget(this);
    p_data->setObjectName(QStringLiteral("p_data"));
    auto *data = new QGridLayout(p_data);
    data->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    auto label = [this, data](int r, int column, const QString &caption, QWidget *buddy) {
        auto *l = new QLabel(caption, this);
        l->setBuddy(buddy);
        data->addWidget(l, r, column);
        return l;
    };
    // An edit with its search button, its caption in the first column.
    auto searchEdit = [this, data, &label](int r, const char *name, const QString &caption, QLabel **captionLabel) {
        auto *edit = new TZComboEdit(this);
        edit->setObjectName(QLatin1String(name));
        *captionLabel = label(r, 0, caption, edit);
        data->addWidget(edit, r, 1);
        return edit;
    };
    auto button = [this, data](int r, int column, const char *name, int textId, const QString &caption) {
        TZButton *b = WsButton(this, name, textId, caption);
        data->addWidget(b, r, column);
        return b;
    };
    QLabel *jobLabel = nullptr, *descLabel = nullptr, *nonLabel = nullptr;
    dbc_worker = new TZDBLookupComboBox(this);
    dbc_worker->setObjectName(QStringLiteral("dbc_worker"));
    dbc_worker->SetKeyField(QStringLiteral("cus_link_id"));
    dbc_worker->SetListField(QStringLiteral("name"));
    label(row, 0, QStringLiteral("&Dolgozó"), dbc_worker);
    data->addWidget(dbc_worker, row, 1);
    dbc_schtype = new QComboBox(this);
    dbc_schtype->setObjectName(QStringLiteral("dbc_schtype"));
    l_schtype = label(row, 2, QStringLiteral("Jelenlét típusa"), dbc_schtype);
    data->addWidget(dbc_schtype, row, 3);
    ++row;
    e_wkf = new QLineEdit(this);
    e_wkf->setObjectName(QStringLiteral("e_wkf"));
    e_wkf->setReadOnly(true);
    label(row, 0, QStringLiteral("Munkalap &szám"), e_wkf);
    data->addWidget(e_wkf, row, 1);
    b_find_job = button(row, 2, "b_find_job", 0, QStringLiteral("Munka &keresés"));
    b_mod_rec = button(row, 3, "b_mod_rec", 0, QStringLiteral("&Módosít"));
    ++row;
    ce_job = searchEdit(row, "ce_job", QStringLiteral("&1 Munka"), &jobLabel);
    b_inout = button(row, 2, "b_inout", 0, QStringLiteral("Belép/kilép"));
    b_help = button(row, 3, "b_help", 0, QStringLiteral("&Segítség"));
    ++row;
    ce_find_prodtimedesc = searchEdit(row, "ce_find_prodtimedesc", QStringLiteral("&2 Produktív idő megnevezés"), &descLabel);
    b_write = button(row, 3, "b_write", 0, QStringLiteral("&Rendben"));
    ++row;
    ce_find_nonproductive_type =
        searchEdit(row, "ce_find_nonproductive_type", QStringLiteral("&3 Nem produktív idő"), &nonLabel);
    ++row;
    dbcmb_custype = new TZDBLookupComboBox(this);
    dbcmb_custype->setObjectName(QStringLiteral("dbcmb_custype"));
    dbcmb_custype->SetKeyField(QStringLiteral("CUSTYPE_ID"));
    dbcmb_custype->SetListField(QStringLiteral("DESCRIPTION"));
    l_custype = label(row, 0, QStringLiteral("Dolgozó csop."), dbcmb_custype);
    data->addWidget(dbcmb_custype, row, 1);
    timer_interval = new QSpinBox(this);
    timer_interval->setObjectName(QStringLiteral("timer_interval"));
    timer_interval->setMinimum(1);
    timer_interval->setMaximum(999);
    timer_interval->setSuffix(QStringLiteral(" min"));
    data->addWidget(timer_interval, row, 2);
    page->addWidget(p_data);

    e_barcode = new QLineEdit(this);
    e_barcode->setObjectName(QStringLiteral("e_barcode"));
    e_barcode->hide();
    statlbl = new QLabel(this);
    statlbl->setObjectName(QStringLiteral("statlbl"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(statlbl, 1);
    ZButton1 = WsButton(this, "ZButton1", 0, QStringLiteral("?"));
    b_close = WsButton(this, "b_close", 1000037, QStringLiteral("Close"));
    bottom->addWidget(ZButton1);
    bottom->addWidget(b_close);
    page->addLayout(bottom);

    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("timer"));
    // Single-shot, so a new countdown begins where the code asks for one, for example after a
    // reply was loaded, and readings cannot pile up behind a slow one. The 180000 ms are three
    // minutes, replaced by the user's own setting when the group filter is on.
    timer->setSingleShot(true);
    timer->setInterval(180000);

    // The description mode decides what is offered.
    b_find_job->setVisible(mode.jobMode);
    for (QWidget *w : std::initializer_list<QWidget *>{ce_find_prodtimedesc, descLabel, ce_find_nonproductive_type,
                                                       nonLabel, b_inout, b_write, b_help})
        w->setVisible(!mode.jobMode);
    jobLabel->setVisible(true);
    if (!mode.jobMode) {
        const int autoSearch = WsInt(QStringLiteral("prodtime_desc_autosearch"));
        for (TZComboEdit *e : {ce_job, ce_find_prodtimedesc, ce_find_nonproductive_type})
            e->SetAutoClickLength(autoSearch);
    }
    dbc_schtype->setVisible(m_attendanceCombo);
    l_schtype->setVisible(m_attendanceCombo);
    for (QWidget *w : std::initializer_list<QWidget *>{dbcmb_custype, l_custype, timer_interval})
        w->setVisible(m_groupFilter);

    // Lists.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        // If the workers cannot be read the window still opens; m_workers stays null and workerRow
        // then finds nobody.
        try {
            m_workers = base->GetWorkersDS(QString(), 0, WsSiteId(), QStringLiteral("y"));
            SaBindLookup(dbc_worker, [this] { return m_workers; });
        } catch (const std::exception &) {
            m_workers = nullptr;
        }
        if (m_groupFilter)
            SaBindLookup(dbcmb_custype, [base] { return base->GetCustypeWorkersDS(0, 0, 0); });
    }
    try {
        m_types = readAttendanceTypes();
    } catch (const std::exception &) {
        m_types.clear();
    }
    {
        const QSignalBlocker block(dbc_schtype);
        dbc_schtype->addItem(QString(), 0);
        for (const QVariantMap &t : m_types)
            dbc_schtype->addItem(t.value(QStringLiteral("DESCRIPTION")).toString(), t.value(QStringLiteral("TYPE_ID")));
    }

    if (m_groupFilter && dm) {
        const QSignalBlocker block(dbcmb_custype);
        const int group = dm->ProfileReadInteger(pbSection, QStringLiteral("ONLY_CUSTYPE"), 0);
        if (group > 0)
            dbcmb_custype->SetKeyValue(group);
        const int minutes = dm->ProfileReadInteger(pbSection, QStringLiteral("TIMER"), 0);
        // A missing profile value reads as 0 and becomes 1 minute; 5 minutes give an interval of
        // 300000 ms. The handler that writes the spin box to the profile is connected further
        // down, so filling it in here does not save it back.
        timer_interval->setValue(std::max(1, minutes));
        timer->setInterval(timer_interval->value() * 60000);
    }

    // Wiring.
    connect(dbc_worker, &TZDBLookupControl::OnKeyValueChanged, this, [this] { workerChanged(); });
    // QComboBox::activated reports choices made by the user, so the setCurrentIndex in clear_panel
    // does not come through here. Index 0 is the blank row. The choice takes the same way as a
    // scanned code: type 5 becomes "SCH5".
    connect(dbc_schtype, &QComboBox::activated, this, [this](int index) {
        if (m_loading || index <= 0)
            return;
        processCode(QStringLiteral("SCH") + dbc_schtype->itemData(index).toString());
    });
    connect(b_inout, &QPushButton::clicked, this, [this] { processCode(QStringLiteral("BEGIN")); });
    // The panel is emptied whether try_write_prodtime returned true or false; an exception it
    // passes on skips clear_panel and leaves the input standing.
    connect(b_write, &QPushButton::clicked, this, [this] {
        try_write_prodtime();
        clear_panel();
    });
    connect(b_help, &QPushButton::clicked, this, [this] { b_helpClick(); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_find_job, &QPushButton::clicked, this, [this] { b_find_jobClick(); });
    connect(ce_job, &TZComboEdit::OnButtonClick, this, [this] { b_find_jobClick(); });
    connect(ce_find_prodtimedesc, &TZComboEdit::OnButtonClick, this, [this] { ce_find_prodtimedescButtonClick(); });
    connect(ce_find_nonproductive_type, &TZComboEdit::OnButtonClick, this,
            [this] { ce_find_nonproductive_typeButtonClick(); });
    // A changed text is no longer the one picked from the list. The signal is emitted inside
    // setText, so code that fills in a picked text must set the flag after setText; the other way
    // round the flag would be lost at once. m_loading does not hold these two handlers back.
    connect(ce_job, &QLineEdit::textChanged, this, [this] { m_jobPicked = false; });
    connect(ce_find_prodtimedesc, &QLineEdit::textChanged, this, [this] { m_descPicked = false; });
    connect(ZButton1, &QPushButton::clicked, this, [this] {
        TPartsServices::ShowStyleHelp(this, {139, 161, 162}, {});
    });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(e_barcode, &QLineEdit::editingFinished, this, [this] { e_barcodeExit(); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    connect(timer, &QTimer::timeout, this, [this] { timerTick(); });
    if (m_groupFilter) {
        // The group is saved only while the window is visible, so a value set before it is shown
        // does not overwrite the stored one.
        connect(dbcmb_custype, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
            if (isVisible())
                if (Tdata_mod *d = Tdata_mod::Instance())
                    d->ProfileWriteInteger(pbSection, QStringLiteral("ONLY_CUSTYPE"), dbcmb_custype->KeyValue().toInt());
            filter_custype();
        });
        connect(timer_interval, &QSpinBox::valueChanged, this, [this](int minutes) {
            if (Tdata_mod *d = Tdata_mod::Instance())
                d->ProfileWriteInteger(pbSection, QStringLiteral("TIMER"), minutes);
            timer->setInterval(minutes * 60000);
        });
    }

    // The scanner's prefix and suffix are character codes.
    const int prefix = WsInt(QStringLiteral("barcode_prefix"));
    const int suffix = WsInt(QStringLiteral("barcode_suffix"));
    // Scanner input is handled only if a prefix is stored, because the prefix is what tells a scan
    // from typing. A stored 2 becomes a string of the single character with code 2; a suffix of 0
    // means that there is none.
    if (prefix != 0) {
        SetScanPrefix(QString(QChar(prefix)));
        SetScanPostfix(suffix ? QString(QChar(suffix)) : QString());
        OnScan = [this](QObject *, const QString &code) { ZFormScan(code); };
    }
    e_barcode->installEventFilter(this);

    // The workshop's large screen: a fixed list height, the prompts in the repair-order
    // field, rows that do not grow with their text.
    m_bigScreen = WsFlag(QStringLiteral("prodtime_screen_viewing_tv"));
    if (m_bigScreen) {
        grid->setFixedHeight(417);
        statlbl->hide();
        tv->setWordWrap(false);
        // Five rows of 31 pixels: the edits with their captions, then a column of the
        // entry's other actions and the list's settings, then a narrow column of the
        // attendance type, Help and OK.
        p_data->setFixedHeight(160);
        data->setVerticalSpacing(6);
        const QList<QWidget *> second{b_mod_rec, b_find_job, b_inout, dbcmb_custype, timer_interval};
        const QList<QWidget *> third{dbc_schtype, b_help, b_write};
        for (QWidget *w : second + third)
            data->removeWidget(w);
        // The group's caption and the type's caption stay with the list setting they name.
        for (QLabel *l : {l_schtype, l_custype}) {
            // The two captions have no room in this layout, so their text moves to the tooltip of
            // the control they name, without the shortcut mark.
            data->removeWidget(l);
            l->buddy()->setToolTip(l->text().remove(u'&'));
            l->hide();
        }
        int r = 0;
        // isHidden tells whether a control was hidden on purpose. isVisible would be false for the
        // whole panel here, as the window has not been shown yet. Skipping hidden controls lets
        // the others move up without gaps.
        for (QWidget *w : second)
            if (!w->isHidden())
                data->addWidget(w, r++, 2);
        r = 0;
        for (QWidget *w : third) {
            w->setFixedWidth(140);
            if (!w->isHidden())
                data->addWidget(w, r++, 3);
        }
        // A minimum of 25 plus the vertical spacing of 6 gives the 31 pixels from row to row.
        for (int i = 0; i < 5; ++i)
            data->setRowMinimumHeight(i, 25);
    }

    loadOpenItems();
    openReader();
    {
        // The guard keeps a key change from running workerChanged; it is then called once, outside
        // the guard, to put the controls in the state for no worker.
        QScopedValueRollback<bool> guard(m_loading, true);
        dbc_worker->SetKeyValue(QVariant());
    }
    workerChanged();
    // Nothing to confirm before a worker is known.
    b_write->setEnabled(false);
    status(m_descMode == 1 ? 1010970 : 1010966,
           m_descMode == 1 ? "Olvassa be a dolgozó vagy a munka vonalkódját!"
                           : "Olvassa be a dolgozó kártyáját vagy vonalkódját!");
    if (auto *crm = Tcrm_Data_Mod::Instance()) {
        crm->LoadFormDimensions(this);
        crm->LoadGridLayout(pbSection, tv);
    }
    resize(std::max(width(), 900), std::max(height(), 620));
    timer->start();
}

// Covers a window destroyed without a close event. The thread is told to stop but is not waited
// for: it has no parent, and it is deleted through its own finished signal.
Tfrm_prodtime_barcode::~Tfrm_prodtime_barcode()
{
    closeReader();
    if (m_thread)
        m_thread->Stop();
}

// Counts from the first line of run, so a thread that was started but not yet scheduled is not
// included.
int Tfrm_prodtime_barcode::RunningRefreshes()
{
    return g_runningRefreshes.loadAcquire();
}

int Tfrm_prodtime_barcode::WorkerId() const
{
    return dbc_worker->KeyValue().toInt();
}

void Tfrm_prodtime_barcode::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Sets the focus on the first show only; a window brought back later keeps the focus where the
    // user left it.
    if (std::exchange(m_shown, true))
        return;
    if (m_attendanceCombo)
        dbc_schtype->setFocus();
    else
        tv->setFocus();
}

void Tfrm_prodtime_barcode::closeEvent(QCloseEvent *event)
{
    if (auto *crm = Tcrm_Data_Mod::Instance()) {
        crm->SaveFormDimensions(this, QString(), true);
        crm->SaveGridLayout(pbSection, tv);
    }
    // Stopped before the reader is closed, so that no new reading begins for a window that is
    // going away.
    timer->stop();
    closeReader();
    TZForm::closeEvent(event);
}

bool Tfrm_prodtime_barcode::eventFilter(QObject *watched, QEvent *event)
{
    // The scanner's suffix typed into the code field processes the code.
    if (watched == e_barcode && event->type() == QEvent::KeyPress) {
        // The suffix is read from the settings at each key press, so a newly stored one counts
        // here without reopening the window. Returning true keeps the suffix character out of the
        // field.
        const int suffix = WsInt(QStringLiteral("barcode_suffix"));
        auto *key = static_cast<QKeyEvent *>(event);
        if (suffix && key->text() == QString(QChar(suffix))) {
            e_barcodeExit();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void Tfrm_prodtime_barcode::status(int textId, const QString &text)
{
    statlbl->setText(GetLangText(textId, text));
    // On the large screen the prompts stand in the repair-order field.
    if (m_bigScreen)
        e_wkf->setText(statlbl->text());
}

void Tfrm_prodtime_barcode::message(int textId, const QString &text)
{
    AppMessageDlg(GetLangText(textId, text), mtWarning, mbOK);
}

// Looks the worker up in the list behind the combo box. An empty map stands both for a list that
// is not available and for an id that is not in it; processCode reports either as an unknown
// worker.
QVariantMap Tfrm_prodtime_barcode::workerRow(qint64 id) const
{
    if (!m_workers || !m_workers->DataSet() || !m_workers->DataSet()->Active())
        return {};
    TDataSet *set = m_workers->DataSet();
    TField *key = set->FindField(QStringLiteral("cus_link_id"));
    if (!key)
        return {};
    for (int i = 0; i < set->RecordCount(); ++i)
        if (set->ValueAt(i, key).toLongLong() == id)
            return rowAt(set, i);
    return {};
}

// Normalises a scan before it is processed. On a Hungarian keyboard layout the key that gives 0 on
// a US one gives ö, so "wrk1ö5" is turned into "WRK105". The code CANCEL closes the window.
void Tfrm_prodtime_barcode::ZFormScan(const QString &code)
{
    QString text = code;
    text.replace(QChar(u'Ö'), QChar(u'0')).replace(QChar(u'ö'), QChar(u'0'));
    text = text.toUpper();
    if (text.trimmed() == u"CANCEL") {
        reject();
        return;
    }
    e_barcode->setText(text);
    // m_scanned is true only for the length of this call. The decision to write at once and the
    // taking of the job's description depend on it, so a typed or picked code must not find it
    // set.
    QScopedValueRollback<bool> scanned(m_scanned, true);
    e_barcodeExit();
}

void Tfrm_prodtime_barcode::e_barcodeExit()
{
    const QString text = e_barcode->text().trimmed();
    if (text.isEmpty())
        return;
    // Emptied before processing: a message box or a focus change during processCode can raise
    // editingFinished again, which then finds no text and returns.
    e_barcode->clear();
    processCode(text);
}

// Takes one code, from the scanner, the reader's worker, a combo box or a search, and stores it as
// worker or target. A worker code leaves m_target alone and other codes leave the worker alone, so
// the two can come in either order. As soon as the pair is sufficient it is written and the panel
// emptied; otherwise b_write is enabled once a worker is known.
void Tfrm_prodtime_barcode::processCode(const QString &code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const TProdtimeCode c = ClassifyProdtimeCode(code, [dm](const QString &t, QString &prefix, int &year, int &serial) {
        return dm && dm->SplitVoucherNumber(t, prefix, year, serial, false);
    });
    if (c.kind == TProdtimeCodeKind::Empty)
        return;
    // A damaged number after "WRK" is treated as a failed worker code, so that the worker is
    // dropped and the job or type entered before stays.
    if (c.kind == TProdtimeCodeKind::Worker || (c.kind == TProdtimeCodeKind::BadNumber && code.trimmed().startsWith(u"WRK"))) {
        {
            QScopedValueRollback<bool> guard(m_loading, true);
            // The old worker is removed before the new one is checked. If the check fails, nobody
            // is selected and the next job cannot be booked on the person before.
            dbc_worker->SetKeyValue(QVariant());
        }
        if (c.kind == TProdtimeCodeKind::BadNumber) {
            message(1010981, QStringLiteral("Hibás vonalkód!"));
            return;
        }
        if (c.number > 0) {
            const QVariantMap w = workerRow(c.number);
            if (w.isEmpty()) {
                message(1010967, QStringLiteral("Nincs ilyen dolgozó!"));
                workerChanged();
                return;
            }
            if (!w.value(QStringLiteral("deleted")).toString().isEmpty()) {
                message(1010974, QStringLiteral("A dolgozó törölt!"));
                workerChanged();
                return;
            }
            setWorker(c.number);
        }
        if (m_target == 0 || ce_job->text().trimmed().isEmpty())
            status(m_descMode == 1 ? 1010968 : 1011079,
                   m_descMode == 1 ? QStringLiteral("Olvassa be a munka vonalkódját!")
                                   : QStringLiteral("Olvassa be a munka vonalkódját, vagy adja meg a megnevezést!"));
    } else {
        // The former target is dropped first, so a code refused below leaves 0 and cannot cause
        // the earlier job to be written.
        m_target = 0;
        e_wkf->clear();
        if (m_descMode == 1) {
            QScopedValueRollback<bool> guard(m_loading, true);
            ce_job->clear();
        }
        qint64 job = 0, type = 0;
        switch (c.kind) {
        case TProdtimeCodeKind::Attendance:
            type = c.number;
            break;
        case TProdtimeCodeKind::Job:
            job = c.number;
            break;
        // A work order stands for a job only if it has exactly one. With none, or with two or
        // more, job stays 0 and the message for an unknown job follows.
        case TProdtimeCodeKind::WorkOrder: {
            const QList<QVariantMap> jobs =
                WsRows(QStringLiteral("select j.job_id from job j, workform w where w.wkf_id = j.wkf_id and "
                                      "w.wkf_prefix = :prefix and w.wkf_year = :pyear and w.wkf_serial = :serial"),
                       {{QStringLiteral("prefix"), c.prefix},
                        {QStringLiteral("pyear"), c.year},
                        {QStringLiteral("serial"), c.serial}});
            if (jobs.size() == 1)
                job = jobs.first().value(QStringLiteral("JOB_ID")).toLongLong();
            break;
        }
        default:
            message(1010981, QStringLiteral("Hibás vonalkód!"));
            break;
        }
        if (type == 0 && job == 0) {
            message(1010971, QStringLiteral("Nincs ilyen munka!"));
        } else if (type != 0) {
            // Attendance types are accepted from m_types only, so a printed code of a deleted type
            // or of one not counted as work time is refused. An accepted type is stored negated,
            // type 5 as -5, to keep it apart from job ids.
            const bool listed = std::any_of(m_types.cbegin(), m_types.cend(), [type](const QVariantMap &t) {
                return t.value(QStringLiteral("TYPE_ID")).toLongLong() == type;
            });
            if (!listed)
                message(1012289, QStringLiteral("Ez a jelenlét típus nem választható!"));
            else
                m_target = -type;
        } else {
            jobFound(job, m_scanned);
        }
        // The target came first, so the prompt now asks for the worker and nothing is written yet.
        if (m_target != 0 && WorkerId() <= 0)
            status(1010966, QStringLiteral("Olvassa be a dolgozó kártyáját vagy vonalkódját!"));
    }
    // Written at once, or left for "Rendben".
    if (WriteProdtimeAtOnce(m_target, WorkerId() > 0, m_descMode, m_scanned)) {
        // The sign of the target selects the procedure: below 0 an attendance entry, otherwise a
        // productive time. The panel is emptied afterwards even if the write was refused with a
        // message, so the next worker starts afresh. clear_panel removes the filter, which is why
        // filter_custype has to follow it.
        if (m_target < 0)
            try_write_acceptance();
        else
            try_write_prodtime();
        clear_panel();
        filter_custype();
    } else {
        b_write->setEnabled(WorkerId() > 0);
        if (WorkerId() > 0)
            b_write->setDefault(true);
    }
}

// Checks the job and fills in the work order and, where the mode asks for it, the description.
// m_target is set on the last line, so a job without a work order or with wkstat_id 9 or above
// leaves it at the 0 processCode gave it.
void Tfrm_prodtime_barcode::jobFound(qint64 job, bool scanned)
{
    const QVariantMap details = WsRow(
        QStringLiteral("select j.description, j.wkstat_id, prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) || ' - ' || "
                       "c.lic_plate_num wkfserial from car c, workform w, job j where c.car_id = w.car_id and w.wkf_id = "
                       "j.wkf_id and j.job_id = :jobid"),
        {{QStringLiteral("jobid"), job}});
    if (details.isEmpty()) {
        message(1010969, QStringLiteral("A munkához nem tartozik munkalap!"));
        return;
    }
    if (details.value(QStringLiteral("WKSTAT_ID")).toInt() >= 9) {
        message(1010982, QStringLiteral("A munka lezárt, idő nem rögzíthető rá!"));
        return;
    }
    e_wkf->setText(details.value(QStringLiteral("WKFSERIAL")).toString());
    if (TakeJobDescription(m_descMode, scanned, ce_job->text().trimmed().isEmpty())) {
        QScopedValueRollback<bool> guard(m_loading, true);
        ce_job->setText(details.value(QStringLiteral("DESCRIPTION")).toString());
    }
    m_target = job;
}

// m_fromWorkerCode tells workerChanged that the id has already passed through processCode. Without
// it workerChanged would send the id there again and the two would call each other without end.
void Tfrm_prodtime_barcode::setWorker(qint64 id)
{
    QScopedValueRollback<bool> guard(m_fromWorkerCode, true);
    dbc_worker->SetKeyValue(id);
    workerChanged();
}

// Searches the loaded rows for a type 1 entry of the worker. The answer is as old as the last
// reading of the list and is used for the caption of b_inout alone.
bool Tfrm_prodtime_barcode::workerHasOpenAttendance(qint64 worker) const
{
    if (!m_open->Active())
        return false;
    TField *w = m_open->FindField(QStringLiteral("cus_link_id")), *t = m_open->FindField(QStringLiteral("type_id"));
    if (!w || !t)
        return false;
    for (int i = 0; i < m_open->RecordCount(); ++i)
        if (m_open->ValueAt(i, w).toLongLong() == worker && m_open->ValueAt(i, t).toInt() == 1)
            return true;
    return false;
}

// Adapts the window to the selected worker. A choice in the combo box is first sent through
// processCode as a worker code, for instance "WRK42", so that the checks and the immediate write
// are the same as for a scan; setWorker then calls this method again with m_fromWorkerCode set.
// Calls made under m_loading are ignored.
void Tfrm_prodtime_barcode::workerChanged()
{
    if (m_loading)
        return;
    const qint64 worker = WorkerId();
    if (worker > 0) {
        // No refresh countdown runs while someone is working at the terminal, so the rows do not
        // change under the user's hands. It starts again when no worker is selected.
        timer->stop();
        if (!m_fromWorkerCode) {
            processCode(QStringLiteral("WRK") + QString::number(worker));
            // processCode may have refused the worker, or written the entry and emptied the panel.
            // In both cases nobody is selected any more and the steps below would act on a worker
            // who is gone.
            if (WorkerId() <= 0)
                return;
        }
        b_help->setEnabled(true);
        if (m_descMode != 1) {
            b_inout->setEnabled(true);
            b_inout->setText(workerHasOpenAttendance(worker) ? pbText(1005009, "Kilép") : pbText(9002167, "Belép"));
        }
        // Skipped when processCode is about to write: clear_panel would undo the focus and the
        // filter immediately. Otherwise the list shrinks to the worker's own rows, leaving out
        // type -1.
        if (!m_fromWorkerCode || !WriteProdtimeAtOnce(m_target, true, m_descMode, m_scanned)) {
            ce_job->setFocus();
            applyFilter([worker](const QVariantMap &r) {
                return r.value(QStringLiteral("cus_link_id")).toLongLong() == worker &&
                       r.value(QStringLiteral("type_id")).toInt() != -1;
            });
        }
    } else {
        timer->start();
        m_help = false;
        b_help->setEnabled(false);
        b_inout->setEnabled(false);
        status(m_descMode == 1 ? 1010970 : 1010966,
               m_descMode == 1 ? QStringLiteral("Olvassa be a dolgozó vagy a munka vonalkódját!")
                               : QStringLiteral("Olvassa be a dolgozó kártyáját vagy vonalkódját!"));
        applyFilter({});
    }
    const bool none = WorkerId() <= 0;
    // In mode 1 the job text comes from the job itself, so the field stays closed to typing even
    // with a worker selected.
    ce_job->SetSoftDisabled(none || m_descMode == 1);
    ce_find_prodtimedesc->SetSoftDisabled(none);
    ce_find_nonproductive_type->SetSoftDisabled(none);
    updateModifyButton();
}

// Checks the worker and the texts, then calls write_prodtime until it is accepted or the user
// declines. Returns true only after the entry was written and the list read again. Known database
// errors are shown and give false; others are passed on to the caller.
bool Tfrm_prodtime_barcode::try_write_prodtime()
{
    const QVariantMap worker = workerRow(WorkerId());
    // Only an explicit 0 refuses the worker. A missing column, a null value or a worker not found
    // in the list passes and is left for the database to judge.
    if (worker.contains(QStringLiteral("is_worktype")) && !worker.value(QStringLiteral("is_worktype")).isNull() &&
        worker.value(QStringLiteral("is_worktype")).toInt() == 0) {
        message(1010973, QStringLiteral("A dolgozó nem rögzíthet produktív időt!"));
        return false;
    }
    bool closePrevious = m_closePrevious;
    const QString jobText = ce_job->text().trimmed(), descText = ce_find_prodtimedesc->text().trimmed();
    if (jobText.isEmpty() && descText.isEmpty()) {
        message(1012318, QStringLiteral("A megnevezés megadása kötelező!"));
        timer->start();
        return false;
    }
    // Applies to entries without a job in a mode that refuses free text: a filled field must then
    // have been picked from its list. With a job in m_target the text may be anything.
    if (m_target == 0 && ProdtimeDescMode(m_descMode).refuseFreeText &&
        ((!jobText.isEmpty() && !m_jobPicked) || (!descText.isEmpty() && !m_descPicked))) {
        message(1012319, QStringLiteral("A megnevezést a listából kell választani!"));
        return false;
    }
    for (;;) {
        QVariantMap out;
        try {
            // Below 1 the target is no job, so pjob_id is sent as null and the text alone
            // describes the time. The second field's text goes before the job's if both are
            // filled.
            out = WsProc(QStringLiteral("write_prodtime"),
                         {{QStringLiteral("pjob_id"), m_target >= 1 ? QVariant(m_target) : QVariant()},
                          {QStringLiteral("pcus_link_id"), WorkerId()},
                          {QStringLiteral("pdescription"), descText.isEmpty() ? jobText : descText},
                          {QStringLiteral("phelp"), m_help ? QVariant(QStringLiteral("y")) : QVariant()},
                          {QStringLiteral("close_prev_job"), closePrevious ? QVariant(QStringLiteral("y")) : QVariant()}},
                         {QStringLiteral("used_job_description")});
        } catch (const std::exception &e) {
            const QString text = QString::fromUtf8(e.what());
            const int code = Tdata_mod::ExtractOraErrorCode(text);
            // These three codes have a text of their own for the user. For the rest textId stays 0
            // and the exception is thrown on unchanged.
            const int textId = code == -20900 ? 1000996 : code == -20003 ? 1010998 : code == -20002 ? 1011908 : 0;
            if (!textId)
                throw;
            Tdata_mod::ShowOraErrorFormatted(text, code, textId, QStringLiteral("%s"));
            return false;
        }
        // A filled used_job_description names the job the worker is still on. After Yes the loop
        // repeats the call with close_prev_job set to "y"; No leaves without success. If
        // m_closePrevious is on, the first call already carries that "y".
        const QString used = out.value(QStringLiteral("used_job_description")).toString();
        if (used.isEmpty())
            break;
        if (AppMessageDlg(FormatB(pbText(1011086, "A dolgozó még ezen dolgozik: %s. Lezárja, és kezdi az újat?"), {used}),
                          mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
            return false;
        closePrevious = true;
    }
    m_help = false;
    // The filter is removed before the reading, since loadOpenItems applies whatever m_filter
    // holds to the new rows.
    applyFilter({});
    loadOpenItems();
    timer->start();
    return true;
}

// Books the attendance type held in m_target. The procedure expects the plain id, so the sign is
// taken off again: -5 is sent as 5. The list is read again only after success.
void Tfrm_prodtime_barcode::try_write_acceptance()
{
    try {
        WsProc(QStringLiteral("write_work_beginend_item"),
               {{QStringLiteral("pcus_link_id"), WorkerId()}, {QStringLiteral("ptype_id"), std::abs(m_target)}});
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        const int code = Tdata_mod::ExtractOraErrorCode(text);
        const int textId = code == -20900 ? 1000996 : (code == -20004 || code == -20003) ? 1010998 : 0;
        if (!textId)
            throw;
        Tdata_mod::ShowOraErrorFormatted(text, code, textId, QStringLiteral("%s"));
        return;
    }
    loadOpenItems();
}

void Tfrm_prodtime_barcode::clear_panel()
{
    {
        // Under m_loading the key change does not run workerChanged, so its work for the case
        // without a worker is done by hand below: buttons, edits, filter and countdown. A new
        // control that workerChanged handles has to be added here too.
        QScopedValueRollback<bool> guard(m_loading, true);
        dbc_worker->SetKeyValue(QVariant());
        dbc_schtype->setCurrentIndex(0);
        e_wkf->clear();
        ce_job->clear();
        ce_find_prodtimedesc->clear();
        ce_find_nonproductive_type->clear();
    }
    b_inout->setEnabled(false);
    b_write->setEnabled(false);
    b_help->setEnabled(false);
    m_target = 0;
    status(1010970, QStringLiteral("Olvassa be a dolgozó vagy a munka vonalkódját!"));
    m_help = false;
    applyFilter({});
    // b_helpClick locks the worker choice for the length of the help entry; this is where it is
    // released.
    dbc_worker->setEnabled(true);
    if (m_attendanceCombo)
        dbc_schtype->setFocus();
    else
        tv->setFocus();
    ce_job->SetSoftDisabled(true);
    ce_find_prodtimedesc->SetSoftDisabled(true);
    ce_find_nonproductive_type->SetSoftDisabled(true);
    timer->start();
    updateModifyButton();
}

// Sets the list's resting filter. With a worker group chosen, type 1 rows that began today are
// hidden, while one left open since yesterday stays in view along with the other types. Without a
// group only the rows of type -1 are hidden.
void Tfrm_prodtime_barcode::filter_custype()
{
    if (m_groupFilter && dbcmb_custype->KeyValue().toInt() > 0) {
        const QDateTime today(qiro::ClockToday(), QTime(0, 0));
        applyFilter([today](const QVariantMap &r) {
            return r.value(QStringLiteral("type_id")).toInt() != 1 ||
                   r.value(QStringLiteral("w_start")).toDateTime() < today;
        });
        return;
    }
    applyFilter([](const QVariantMap &r) { return r.value(QStringLiteral("type_id")).toInt() != -1; });
}

// Stores the predicate even if the list is not open yet, so the next successful loadOpenItems uses
// it. An empty predicate shows the whole list.
void Tfrm_prodtime_barcode::applyFilter(const std::function<bool(const QVariantMap &)> &accept)
{
    m_filter = accept;
    if (!m_open->Active())
        return;
    // Switched off and on again so that the rows are tested with the new predicate even if a
    // filter was already active.
    m_open->SetFiltered(false);
    if (m_filter)
        m_open->SetFiltered(true);
    // A filter can change which row is current, and the Modify button depends on that row.
    updateModifyButton();
}

QVariantMap Tfrm_prodtime_barcode::currentRow() const
{
    if (!m_open->Active() || m_open->RecordCount() == 0)
        return {};
    const int row = tv->FocusedRowIndex();
    // The grid's row index is not a position in the dataset, so it is converted before the values
    // are read. No focused row, or one without a record, gives an empty map.
    const int position = row >= 0 ? tv->RowPosition(row) : -1;
    return position >= 0 ? rowAt(m_open.get(), position) : QVariantMap();
}

// A row can be modified if it is a stored productive time or attendance entry and its type is not
// negative. While a job is being picked for helping, the button stays off, as the focused row then
// serves another purpose.
void Tfrm_prodtime_barcode::updateModifyButton()
{
    const QVariantMap r = currentRow();
    bool enabled = !m_help && !r.isEmpty() &&
                   (!r.value(QStringLiteral("pt_id")).toString().isEmpty() ||
                    !r.value(QStringLiteral("wschd_id")).toString().isEmpty()) &&
                   r.value(QStringLiteral("type_id")).toInt() >= 0;
    // In mode 1 today's entries are closed to changes here; those begun on an earlier day can be
    // corrected.
    if (enabled && m_descMode == 1)
        enabled = r.value(QStringLiteral("w_start")).toDateTime().date() < qiro::ClockToday();
    b_mod_rec->setEnabled(enabled);
}

// Normally a new row affects just the Modify button. In help mode the focused row is the job being
// helped with, and moving through the list copies its work order, description and job into the
// entry.
void Tfrm_prodtime_barcode::rowChanged()
{
    if (!m_help) {
        updateModifyButton();
        return;
    }
    const QVariantMap r = currentRow();
    if (r.isEmpty())
        return;
    e_wkf->setText(r.value(QStringLiteral("wkfserial")).toString());
    {
        QScopedValueRollback<bool> guard(m_loading, true);
        ce_job->setText(r.value(QStringLiteral("jobdescription")).toString());
    }
    // Set after setText, which clears it. It matters for a row without a job: m_target is then 0,
    // and try_write_prodtime would refuse the copied text as typed by hand.
    m_jobPicked = true;
    m_target = r.value(QStringLiteral("job_id")).toLongLong();
    b_mod_rec->setEnabled(false);
}

// Turns the list into a choice of the productive times other workers have open, leaving out
// attendance rows and the worker's own. The worker stays fixed until clear_panel, and the entry is
// written with phelp set to "y".
void Tfrm_prodtime_barcode::b_helpClick()
{
    const qint64 worker = WorkerId();
    // Set before the filter, because applyFilter and the row changes it can cause already look at
    // m_help.
    m_help = true;
    applyFilter([worker](const QVariantMap &r) {
        return !r.value(QStringLiteral("pt_id")).toString().isEmpty() &&
               r.value(QStringLiteral("cus_link_id")).toLongLong() != worker && r.value(QStringLiteral("type_id")).toInt() == 0;
    });
    b_write->setEnabled(worker > 0);
    b_help->setEnabled(false);
    dbc_worker->setEnabled(false);
    status(1012292, QStringLiteral("Válassza ki a munkát, amelyen segít!"));
    tv->setFocus();
    // Called directly, since the focused row may be the same as before and then no change is
    // reported; the first job would not be taken over.
    rowChanged();
}

// Opens the editor that suits the row: with a pt_id the one for productive times, otherwise the
// one for attendance entries. updateModifyButton has made sure that at least one of the two ids is
// present. After saving, the list is read again and returns to its resting filter.
void Tfrm_prodtime_barcode::b_mod_recClick()
{
    const QVariantMap r = currentRow();
    if (r.isEmpty() || !WsRight(QStringLiteral("prodtime_modify"), true))
        return;
    bool saved = false;
    if (!r.value(QStringLiteral("pt_id")).toString().isEmpty()) {
        TProductiveTimeEdit edit;
        edit.owner = this;
        edit.workerName = r.value(QStringLiteral("cus_link_name")).toString();
        edit.workerId = r.value(QStringLiteral("cus_link_id")).toInt();
        edit.jobDescription = r.value(QStringLiteral("description")).toString();
        edit.workOrderText = r.value(QStringLiteral("wkfserial")).toString();
        edit.descriptionMode = m_descMode;
        edit.productiveTimeId = r.value(QStringLiteral("pt_id")).toInt();
        edit.start = r.value(QStringLiteral("w_start")).toDateTime();
        edit.end = r.value(QStringLiteral("w_end")).toDateTime();
        edit.jobId = r.value(QStringLiteral("job_id")).toInt();
        edit.mode = 1;
        saved = TFrontOfficeServices::EditProductiveTime(edit);
    } else {
        TAttendanceItemEdit edit;
        edit.owner = this;
        edit.description = r.value(QStringLiteral("description")).toString();
        edit.memo = r.value(QStringLiteral("memo")).toString();
        edit.workerId = r.value(QStringLiteral("cus_link_id")).toInt();
        edit.workers = m_workers ? m_workers->DataSet() : nullptr;
        edit.workerName = r.value(QStringLiteral("cus_link_name")).toString();
        edit.entryId = r.value(QStringLiteral("wschd_id")).toInt();
        edit.start = r.value(QStringLiteral("w_start")).toDateTime();
        edit.end = r.value(QStringLiteral("w_end")).toDateTime();
        edit.scheduleTypeId = r.value(QStringLiteral("type_id")).toInt();
        edit.mode = 1;
        saved = TFrontOfficeServices::EditAttendanceRegisterItem(edit);
    }
    if (saved) {
        loadOpenItems();
        filter_custype();
    }
}

// Lets the user pick an open job and passes it on as a job code, so that a search and a scan share
// the same checks. Without a choice nothing is changed.
void Tfrm_prodtime_barcode::chooseJob(const QString &text)
{
    TWorkshopJobChoice choice;
    choice.owner = this;
    choice.quickSearchText = text;
    choice.onlyOpen = true;
    const int job = TPartsServices::ChooseWorkshopJob(choice);
    if (job <= 0)
        return;
    e_wkf->setText(choice.repairOrderNumber);
    {
        QScopedValueRollback<bool> guard(m_loading, true);
        ce_job->setText(choice.description);
    }
    m_jobPicked = true;
    ce_find_prodtimedesc->setFocus();
    // Comes last because it may write the entry and empty the panel; a field filled in after it
    // would be left over for the next worker.
    processCode(QStringLiteral("JOB") + QString::number(job));
}

void Tfrm_prodtime_barcode::b_find_jobClick()
{
    chooseJob(ce_job->text().trimmed());
}

void Tfrm_prodtime_barcode::ce_find_prodtimedescButtonClick()
{
    TQuickSearchRequest search;
    search.kind = 7;
    search.searchText = ce_find_prodtimedesc->text();
    search.editMode = WsFlag(QStringLiteral("prodtime_desc_worker"));
    if (!TWorkshopServices::ShowQuickSearch(search))
        return;
    {
        QScopedValueRollback<bool> guard(m_loading, true);
        ce_find_prodtimedesc->setText(search.description);
    }
    // After setText, whose change signal resets the flag; set earlier, the picked description
    // would count as free text.
    m_descPicked = true;
    ce_find_nonproductive_type->setFocus();
}

// Chooses an attendance type and passes it on as its code. For type 5 the code is "SCH5", which
// processCode turns into the target -5.
void Tfrm_prodtime_barcode::ce_find_nonproductive_typeButtonClick()
{
    // Only the types the terminal takes are offered: the attendance types but the arrival.
    const int type = TFrontOfficeServices::ChooseWscheduleType(this, 0, ce_find_nonproductive_type->text(), true);
    if (type <= 0)
        return;
    // Read again because processCode accepts only types found in m_types, and one created since
    // the window opened would be refused. If the reading fails the former list remains in use.
    try {
        m_types = readAttendanceTypes();
    } catch (const std::exception &) {
    }
    for (const QVariantMap &t : m_types)
        if (t.value(QStringLiteral("TYPE_ID")).toInt() == type) {
            QScopedValueRollback<bool> guard(m_loading, true);
            ce_find_nonproductive_type->setText(t.value(QStringLiteral("DESCRIPTION")).toString());
        }
    processCode(QStringLiteral("SCH") + QString::number(type));
}

// --- The card reader -------------------------------------------------------------------

void Tfrm_prodtime_barcode::openReader()
{
    // The reader object is made and connected once; a later call opens the same one again, so its
    // bytes are not delivered twice.
    if (!m_reader) {
        m_reader = new TTerminalCardReader(this);
        connect(m_reader, &TTerminalCardReader::BytesArrived, this, &Tfrm_prodtime_barcode::Tcom_1RxChar);
    }
    // Only a port that could not be opened is reported. Other outcomes of Open are passed over in
    // silence, and the terminal goes on without cards.
    if (m_reader->Open() == TTerminalCardReader::Opened::PortFailed)
        message(0, FormatB(pbText(1011503, "A kártyaolvasó portja nem nyitható meg: %s"), {m_reader->PortName()}));
}

void Tfrm_prodtime_barcode::closeReader()
{
    if (m_reader)
        m_reader->Close();
}

// Collects the bytes of a card until Feed returns a complete code, finds the worker with that code
// and selects him. From there the way is that of a choice in the combo box, so workerChanged and
// processCode also check whether the worker is deleted.
void Tfrm_prodtime_barcode::Tcom_1RxChar(const QByteArray &bytes)
{
    TCardPacketReader *card = m_reader ? m_reader->Packets() : nullptr;
    if (!card)
        return;
    // A single byte of a longer packet restarts the countdown, so a refresh does not fall due
    // while the rest of the card is coming in.
    if (bytes.size() == 1 && card->PacketLength() > 1)
        timer->start();
    const std::optional<QString> code = card->Feed(bytes);
    if (!code)
        return;
    timer->stop();
    const QVariantMap row = WsRow(QStringLiteral("select cus_link_id from cus_link where serial_cardcode = :code"),
                                  {{QStringLiteral("code"), *code}});
    if (row.isEmpty()) {
        message(1010967, QStringLiteral("Nincs ilyen dolgozó!"));
        return;
    }
    // Drops what is left of this card in the reader before the worker is processed, so that the
    // remainder is not taken as the start of the next one.
    m_reader->Purge();
    dbc_worker->SetKeyValue(row.value(QStringLiteral("CUS_LINK_ID")));
    workerChanged();
}

// --- Reading the open items ------------------------------------------------------------

void Tfrm_prodtime_barcode::loadOpenItems()
{
    // Reads the list at once, in the window's thread, for use after a write or a change. On
    // failure the error is shown and the method ends without touching the filter; after success
    // the filter in force is applied to the new rows.
    QVariantList args{WsSiteId()};
    if (m_groupFilter && dbcmb_custype->KeyValue().toInt() > 0)
        args << dbcmb_custype->KeyValue().toInt();
    try {
        m_open->LoadJsonResult(WsCall(QStringLiteral("service.get_open_prodtimes"), args));
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    applyFilter(m_filter);
}

// Starts one background reading. It returns without one if the last thread still exists or no
// application session is there to take the server address from.
void Tfrm_prodtime_barcode::timerTick()
{
    timer->stop();
    if (m_thread)
        return; // one reading at a time
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm ? dm->GetAppSession() : nullptr;
    if (!session)
        return;
    // The group is read here and handed over as a number, because widgets may be used in the
    // window's thread only.
    const int group = m_groupFilter ? dbcmb_custype->KeyValue().toInt() : 0;
    auto *thread = new TprodtimeRefreshThread(session->ServerUrl(), WsSiteId(), group);
    m_thread = thread;
    QPointer<Tfrm_prodtime_barcode> self(this);
    // The signal is emitted in the reading thread; the queued connection runs the handler in the
    // window's thread, where m_open may be changed. With this as the context, Qt drops the call if
    // the window has been destroyed meanwhile.
    connect(thread, &TprodtimeRefreshThread::Refreshed, this, [self](const QByteArray &reply) {
        if (self)
            self->timer_handle(reply);
    }, Qt::QueuedConnection);
    // The thread object has no parent, so this connection is what frees it once run has returned.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void Tfrm_prodtime_barcode::timer_handle(const QByteArray &reply)
{
    try {
        m_open->LoadJsonReply(reply);
    } catch (const std::exception &) {
        // A reading the window cannot take leaves the list as it was.
    }
    // The filter belongs to the window and not to the reply, so it is applied again after loading.
    // The countdown begins after that, which makes the interval the pause between two readings.
    applyFilter(m_filter);
    timer->start();
}

// Shows the terminal, or brings the existing one to the front. The result is false if the
// parameter for barcodes on printed work orders is off, and true otherwise; for a new window it
// comes only after the window has been closed, because exec blocks.
bool ShowProdtimeBarcode(QWidget *owner)
{
    if (!WsFlag(QStringLiteral("workform_print_barcode"))) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowSysParamNotSet(QStringLiteral("workform_print_barcode"));
        return false;
    }
    if (g_terminal) {
        g_terminal->show();
        g_terminal->raise();
        g_terminal->activateWindow();
        return true;
    }
    auto *window = new Tfrm_prodtime_barcode(owner ? owner : QApplication::activeWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Stored before exec, whose event loop can lead to a second call that must find this window.
    // As a QPointer it becomes null when the closed window is deleted, so the next call creates a
    // new one.
    g_terminal = window;
    window->exec();
    return true;
}
