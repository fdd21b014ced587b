#include "exchange/jobs/serverjobsview.h"

#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "framework/ui/tvxdatamodule.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/logindialog.h"

using qiro::exchange::RowText;

namespace {

const QString Running = QStringLiteral("running");
const QString Finished = QStringLiteral("finished");
const QString IniSection = QStringLiteral("VNKINI_STORE");
const QString IntervalKey = QStringLiteral("uni_expimp_intervaltype");

struct JobColumn
{
    const char *field;
    int textId;
    const char *caption;
    bool visible;
};

const JobColumn kJobColumns[] = {
    {"jid", 0, "jid", false},
    {"file_format", 1012762, "Fájl típusa", true},
    {"file_name", 1101270, "Fájlnév", true},
    {"start_date", 1012763, "Folymat kezdete", true},
    {"end_date", 1012765, "Folyamat vége", true},
    {"state", 1000803, "Állapot", true},
    {"computer", 1000893, "Terminál", true},
    {"username", 3000034, "Felhasználó név", true},
};

QString checkedKeys(TZDBCheckComboBox *combo)
{
    return CheckComboSelectedKeys(combo).join(u',');
}

bool isEmptyResult(const QVariant &reply)
{
    return reply.isNull() || (reply.typeId() == QMetaType::QString && reply.toString().isEmpty());
}

} // namespace

QString ServerJobResultPath(const QString &jobName, const QString &fileName)
{
    if (jobName == QLatin1String("UNI_EXPIMP") && !fileName.contains(u'/'))
        return QStringLiteral("expimp/output/") + fileName;
    return fileName;
}

std::function<void(int)> &Tserver_jobs_view_frm::StartWait()
{
    static std::function<void(int)> wait = [](int ms) { qiro::exchange::WaitWithEvents(ms); };
    return wait;
}

int &Tserver_jobs_view_frm::RefreshIntervalMs()
{
    static int ms = 2000;
    return ms;
}

Tserver_jobs_view_frm::Tserver_jobs_view_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("server_jobs_view_frm"));
    setWindowTitle(GetLangText(1012674, QStringLiteral("Általános háttérfolyamat eseménynapló")));
    SetTopic(QStringLiteral("html/edifact_import_log.html"));
    m_history = std::make_unique<TZRpcClientDBDataset>();
    m_history->SetOwner(this);
    m_item = std::make_unique<TZRpcClientDBDataset>();
    m_item->SetOwner(this);
    m_historySource = std::make_unique<TDataSource>();
    m_historySource->SetDataSet(m_history.get());

    p_search = new QWidget(this);
    p_search->setObjectName(QStringLiteral("p_search"));
    de_opendate = new TZDateIntervalEdit(p_search);
    de_opendate->setObjectName(QStringLiteral("de_opendate"));
    dbc_state = qiro::exchange::ExchangeCheckCombo(p_search, "dbc_state", "status", "DESCRIPTION");
    dbc_file_type = qiro::exchange::ExchangeCheckCombo(p_search, "dbc_file_type", "format_type_id", "DESCRIPTION");
    dbc_file_format = qiro::exchange::ExchangeCheckCombo(p_search, "dbc_file_format", "format_head_id", "DESCRIPTION");
    cb_all_state = new TZCheckBox(GetLangText(0, QStringLiteral("Összes státus")), p_search);
    cb_all_state->setObjectName(QStringLiteral("cb_all_state"));
    cb_all_type = new TZCheckBox(GetLangText(0, QStringLiteral("Összes típus")), p_search);
    cb_all_type->setObjectName(QStringLiteral("cb_all_type"));
    cb_all_format = new TZCheckBox(GetLangText(0, QStringLiteral("Összes típus")), p_search);
    cb_all_format->setObjectName(QStringLiteral("cb_all_format"));
    e_file_name = new TZEdit(p_search);
    e_file_name->setObjectName(QStringLiteral("e_file_name"));
    b_search = new TZButton(GetLangText(1000038, QStringLiteral("Keres")), this);
    b_search->setObjectName(QStringLiteral("b_search"));
    b_search->setDefault(true);
    b_refresh = new TZButton(GetLangText(1004703, QStringLiteral("Frissít")), this);
    b_refresh->setObjectName(QStringLiteral("b_refresh"));
    b_refresh->setAutoDefault(false);
    b_refresh->setEnabled(false);
    cb_auto_refresh = new TZCheckBox(GetLangText(0, QStringLiteral("Automatikus frissítés")), this);
    cb_auto_refresh->setObjectName(QStringLiteral("cb_auto_refresh"));
    b_report = new TZButton(GetLangText(1010685, QStringLiteral("&Hibabejelentés")), this);
    b_report->setObjectName(QStringLiteral("b_report"));
    b_fetch = new TZButton(GetLangText(1012764, QStringLiteral("Fájl beolvasása")), this);
    b_fetch->setObjectName(QStringLiteral("b_fetch"));
    b_stop = new TZButton(GetLangText(1000381, QStringLiteral("Megszakítás")), this);
    b_stop->setObjectName(QStringLiteral("b_stop"));
    b_new_import = new TZButton(GetLangText(1012600, QStringLiteral("Új import")), this);
    b_new_import->setObjectName(QStringLiteral("b_new_import"));
    b_new_import->setVisible(false);
    b_close = new TZButton(GetLangText(1000382, QStringLiteral("Bezár")), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    b_close->setAutoDefault(false);
    for (TZButton *b : {b_report, b_fetch, b_stop}) {
        b->setAutoDefault(false);
        b->setVisible(false);
    }

    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->SetMultiSelect(true);
    for (const JobColumn &c : kJobColumns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(c.textId ? GetLangText(c.textId, QString::fromUtf8(c.caption)) : QString());
        column->SetVisible(c.visible);
        if (qstrcmp(c.field, "start_date") == 0) {
            column->SetSortIndex(0);
            column->SetSortOrder(qiro::grid::SortOrder::Ascending);
        }
    }
    tv->SetDataSource(m_historySource.get());
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("m_log"));
    m_log->setReadOnly(true);

    auto *filters = new QGridLayout(p_search);
    filters->setContentsMargins(0, 0, 0, 0);
    filters->addWidget(new QLabel(GetLangText(1012763, QStringLiteral("Folymat kezdete")), p_search), 0, 0);
    filters->addWidget(de_opendate, 0, 1, 1, 3);
    filters->addWidget(new QLabel(GetLangText(1000803, QStringLiteral("Állapot")), p_search), 1, 0);
    filters->addWidget(dbc_state, 1, 1);
    filters->addWidget(cb_all_state, 1, 2);
    filters->addWidget(new QLabel(GetLangText(1012762, QStringLiteral("Fájl típusa")), p_search), 2, 0);
    filters->addWidget(dbc_file_type, 2, 1);
    filters->addWidget(cb_all_type, 2, 2);
    filters->addWidget(new QLabel(GetLangText(0, QStringLiteral("Fájl formátum")), p_search), 3, 0);
    filters->addWidget(dbc_file_format, 3, 1);
    filters->addWidget(cb_all_format, 3, 2);
    filters->addWidget(new QLabel(GetLangText(1101270, QStringLiteral("Fájlnév")), p_search), 4, 0);
    filters->addWidget(e_file_name, 4, 1);
    filters->setColumnStretch(1, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(p_search, 1);
    auto *searchButtons = new QVBoxLayout;
    searchButtons->addWidget(b_search);
    searchButtons->addWidget(b_refresh);
    searchButtons->addWidget(cb_auto_refresh);
    searchButtons->addStretch(1);
    top->addLayout(searchButtons);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(b_report);
    bottom->addWidget(b_fetch);
    bottom->addWidget(b_stop);
    bottom->addWidget(b_new_import);
    bottom->addStretch(1);
    bottom->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tv, 3);
    layout->addWidget(m_log, 1);
    layout->addLayout(bottom);
    resize(1100, 640);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_timer->stop();
        if (b_refresh->isEnabled())
            refresh_item();
        armTimer();
    });

    m_history->AfterScroll = [this](TDataSet *) { rowChanged(); };
    connect(b_search, &QPushButton::clicked, this, [this] { re_fresh(); });
    connect(b_new_import, &QPushButton::clicked, this, [this] { re_fresh(); });
    connect(b_refresh, &QPushButton::clicked, this, [this] { refresh_item(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_refresh->isEnabled())
            Tdata_mod::SimulateButtonClick(b_refresh);
    });
    connect(cb_auto_refresh, &QCheckBox::clicked, this, [this] { armTimer(); });
    connect(b_stop, &QPushButton::clicked, this, [this] { b_stopClick(); });
    connect(b_fetch, &QPushButton::clicked, this, [this] { b_fetchClick(); });
    connect(b_report, &QPushButton::clicked, this, [this] { b_reportClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { accept(); });
    connect(de_opendate, &TZDateIntervalEdit::OnChange, this, [this] { search_clear(); });
    for (TZDBCheckComboBox *combo : {dbc_state, dbc_file_format})
        connect(combo, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
            if (!m_loading)
                search_clear();
        });
    connect(dbc_file_type, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!m_loading)
            fileTypesChanged();
    });
    connect(e_file_name, &QLineEdit::textEdited, this, [this] { search_clear(); });
    connect(cb_all_state, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            SelectAllCheckCombo(dbc_state);
        search_clear();
    });
    connect(cb_all_format, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            SelectAllCheckCombo(dbc_file_format);
        search_clear();
    });
    connect(cb_all_type, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            SelectAllCheckCombo(dbc_file_type);
            fileTypesChanged();
        }
        search_clear();
    });

    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        crm->LoadFormDimensions(this, false, QStringLiteral("SERVER_JOBS_VIEW"));
        crm->LoadGridLayout(QStringLiteral("SERVER_JOBS_VIEW"), tv);
    }
    FinishCreate();
}

Tserver_jobs_view_frm::~Tserver_jobs_view_frm()
{
    m_history->AfterScroll = nullptr;
    for (TZDBCheckComboBox *combo : {dbc_state, dbc_file_type, dbc_file_format})
        combo->SetListSource(nullptr);
}

void Tserver_jobs_view_frm::Prepare(TServerJobLogRequest &request)
{
    m_waiting = request.waiting;
    m_loading = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    int interval = request.intervalType;
    if (interval == 0 && dm)
        interval = dm->ProfileReadInteger(IniSection, IntervalKey, int(itPrev30Day));
    if (interval == 0)
        interval = int(itPrev30Day);
    de_opendate->SetIntervalType(TIntervalType(interval));
    try {
        if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance()) {
            dbc_state->SetListSource(lists->GetServerJobStateDS());
            dbc_file_type->SetListSource(lists->GetFileFormatTypeDS());
        }
        if (!request.typeKeys.isEmpty()) {
            CheckComboSelectKeys(dbc_file_type, request.typeKeys, QStringLiteral(","), false);
            m_loading = false;
            fileTypesChanged();
            m_loading = true;
        }
        if (!dbc_file_format->ListDataSet())
            if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
                dbc_file_format->SetListSource(lists->GetFileFormatDS(checkedKeys(dbc_file_type), QString()));
        if (!request.formatKeys.isEmpty())
            CheckComboSelectKeys(dbc_file_format, request.formatKeys, QStringLiteral(","), false);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    e_file_name->setText(request.fileName.trimmed());
    m_jobFilter = request.jobId;
    if (!m_jobFilter.isEmpty()) {
        auto wait = qiro::detail::ShowWaitWindow(
            GetLangText(1012785, QStringLiteral("Általános háttérfolyamat feldolgozás ...")));
        QApplication::processEvents();
        StartWait()(request.waiting ? 10000 : 5000);
    }
    if (!m_jobFilter.isEmpty())
        SoftEnableChildren(false, p_search);
    cb_auto_refresh->setChecked(!m_jobFilter.isEmpty());
    if (!m_jobFilter.isEmpty() || !e_file_name->text().isEmpty())
        re_fresh();
    m_loading = false;
}

void Tserver_jobs_view_frm::re_fresh()
{
    b_search->setEnabled(false);
    const QString from = qiro::exchange::JobDateText(de_opendate->FromDate());
    const QString to = qiro::exchange::JobDateText(de_opendate->ToDate());
    const bool wasLoading = std::exchange(m_loading, true);
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = nullptr;
    if (dm)
        session = cb_auto_refresh->isChecked() && dm->GetPollSession() ? dm->GetPollSession() : dm->GetAppSession();
    try {
        if (!session)
            throw Exception(QStringLiteral("No server session"));
        m_history->LoadJsonResult(session->Call(
            QStringLiteral("expimp.expimp_jobs"),
            {m_jobFilter, from, to, checkedKeys(dbc_file_format), e_file_name->text().trimmed(),
             checkedKeys(dbc_state), checkedKeys(dbc_file_type)}));
    } catch (const Exception &e) {
        m_loading = wasLoading;
        b_search->setEnabled(true);
        TZAppEventsList::HandleException(this, e);
        return;
    }
    if (!m_history->IsEmpty()) {
        m_history->Last();
        if (QItemSelectionModel *selection = tv->selectionModel(); selection && tv->model())
            selection->select(tv->model()->index(0, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    rowChanged();
    m_loading = wasLoading;
    refresh_memo();
    b_refresh->setEnabled(m_history->Active() && !m_history->IsEmpty());
    if (m_waiting && RowText(m_history.get(), QStringLiteral("status")) == Finished) {
        m_finishedBeforeShow = true;
        b_close->click();
    }
    b_search->setEnabled(true);
}

void Tserver_jobs_view_frm::refresh_item()
{
    const QString jid = RowText(m_history.get(), QStringLiteral("jid"));
    if (jid.isEmpty())
        return;
    struct Loading
    {
        bool &flag;
        bool was;
        ~Loading() { flag = was; }
    } loading{m_loading, std::exchange(m_loading, true)};
    QVariant reply;
    try {
        TZRpcClientDBSession *session = qiro::exchange::MainSession();
        if (!session)
            return;
        reply = session->Call(QStringLiteral("expimp.expimp_jobs"),
                              {jid, QString(), QString(), QString(), QString(), QString(), QString()});
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    if (isEmptyResult(reply)) {
        if (!m_waiting)
            qiro::exchange::ExchangeMessage(QStringLiteral("Hiba a frissítéskor. Próbálkozzon újra!"));
        return;
    }
    m_item->LoadJsonResult(reply);
    if (m_item->IsEmpty()) {
        if (!m_waiting)
            return;
        b_close->click();
    }
    m_history->Edit();
    for (const char *name : {"end_date", "state", "status", "file_name"}) {
        const QString field = QString::fromLatin1(name);
        TField *target = m_history->FindField(field);
        if (!target)
            continue;
        const TField *source = m_item->IsEmpty() ? nullptr : m_item->FindField(field);
        target->SetValue(source ? source->Value() : QVariant());
    }
    m_history->Post();
    refresh_memo();
    rowChanged();
    if (m_waiting && RowText(m_history.get(), QStringLiteral("status")) == Finished) {
        m_finishedBeforeShow = true;
        b_close->click();
    }
}

void Tserver_jobs_view_frm::refresh_memo()
{
    m_log->clear();
    const QString jid = RowText(m_history.get(), QStringLiteral("jid"));
    if (jid.isEmpty())
        return;
    try {
        TZRpcClientDBSession *session = qiro::exchange::MainSession();
        if (!session)
            return;
        const QVariant log = session->Call(QStringLiteral("ClientSupportInterface.get_job_log"),
                                           {jid, RowText(m_history.get(), QStringLiteral("logfile_encoding"))});
        m_log->setPlainText(log.toString());
        m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void Tserver_jobs_view_frm::search_clear()
{
    m_timer->stop();
    m_history->Close();
    m_log->clear();
    b_search->setEnabled(true);
    b_refresh->setEnabled(false);
    rowChanged();
}

void Tserver_jobs_view_frm::fileTypesChanged()
{
    search_clear();
    try {
        if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
            dbc_file_format->SetListSource(lists->GetFileFormatDS(checkedKeys(dbc_file_type), QString(), true));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void Tserver_jobs_view_frm::rowChanged()
{
    const bool hasRow = m_history->Active() && !m_history->IsEmpty();
    const QString status = RowText(m_history.get(), QStringLiteral("status"));
    b_report->setVisible(hasRow && status != Finished);
    b_fetch->setVisible(hasRow && RowText(m_history.get(), QStringLiteral("in_out")) == QLatin1String("OUT"));
    b_stop->setVisible(hasRow && status == Running);
    armTimer();
    if (!m_loading && hasRow)
        refresh_memo();
}

void Tserver_jobs_view_frm::armTimer()
{
    if (cb_auto_refresh->isChecked() && RowText(m_history.get(), QStringLiteral("status")) == Running)
        m_timer->start(RefreshIntervalMs());
    else
        m_timer->stop();
}

void Tserver_jobs_view_frm::b_stopClick()
{
    b_stop->setVisible(false);
    QStringList jobs;
    for (int row : tv->SelectedRows()) {
        const int position = tv->RowPosition(row);
        if (position < 0)
            continue;
        m_history->SetRecNo(position + 1);
        if (const QString jid = RowText(m_history.get(), QStringLiteral("jid")); !jid.isEmpty())
            jobs << jid;
    }
    TZRpcClientDBSession *session = qiro::exchange::MainSession();
    if (!session)
        return;
    try {
        for (const QString &jid : jobs) {
            try {
                session->Call(QStringLiteral("jobs.stop"), {jid});
            } catch (const Exception &) {
                // A job the server cannot stop is still closed as terminated below.
            }
            session->Call(QStringLiteral("ClientSupportInterface.close_server_job"),
                          {jid, QStringLiteral("terminated")});
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    qiro::exchange::ExchangeMessage(GetLangText(4000363, QStringLiteral("Feldolgozás befejeződött!")));
    re_fresh();
}

void Tserver_jobs_view_frm::b_fetchClick()
{
    const QString path = ServerJobResultPath(RowText(m_history.get(), QStringLiteral("job_name")),
                                             RowText(m_history.get(), QStringLiteral("file_name")));
    if (path.isEmpty())
        return;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        try {
            dm->DownloadServerFile(this, path, false, false);
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    }
}

void Tserver_jobs_view_frm::b_reportClick()
{
    ReportUserError(this, m_log->toPlainText());
}

void Tserver_jobs_view_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    armTimer();
}

void Tserver_jobs_view_frm::saveLayout()
{
    if (std::exchange(m_layoutSaved, true))
        return;
    m_timer->stop();
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        try {
            crm->SaveFormDimensions(this, QStringLiteral("SERVER_JOBS_VIEW"), true);
            crm->SaveGridLayout(QStringLiteral("SERVER_JOBS_VIEW"), tv);
        } catch (const Exception &) {
            // A layout that cannot be stored is not worth a message at closing.
        }
    }
}

void Tserver_jobs_view_frm::closeEvent(QCloseEvent *event)
{
    saveLayout();
    TZForm::closeEvent(event);
}

void Tserver_jobs_view_frm::done(int result)
{
    m_timer->stop();
    if (isVisible())
        saveLayout();
    TZForm::done(result);
}

void OpenServerJobLog(TServerJobLogRequest &request)
{
    request.status.clear();
    request.resultFile.clear();
    Tserver_jobs_view_frm form(request.owner ? request.owner : QApplication::activeWindow());
    form.Prepare(request);
    if (!form.FinishedBeforeShow())
        form.exec();
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        try {
            dm->ProfileWriteInteger(IniSection, IntervalKey, int(form.de_opendate->IntervalType()));
        } catch (const Exception &) {
            // The remembered interval is a convenience; the job's result matters more.
        }
    }
    TDataSet *list = form.qryHistory();
    if (list->Active() && !list->IsEmpty() && !RowText(list, QStringLiteral("jid")).isEmpty()) {
        request.jobId = RowText(list, QStringLiteral("jid"));
        if (request.waiting)
            request.resultFile = RowText(list, QStringLiteral("file_name"));
        request.status = RowText(list, QStringLiteral("status"));
    }
}

void ShowServerJobsView(QWidget *owner, QString &jobId, const QString &formatKeys, const QString &fileName,
                        const QString &typeKeys, int intervalType, bool longWait, QString &status)
{
    TServerJobLogRequest request;
    request.owner = owner;
    request.jobId = jobId;
    request.formatKeys = formatKeys;
    request.fileName = fileName;
    request.typeKeys = typeKeys;
    request.intervalType = intervalType;
    request.longWait = longWait;
    OpenServerJobLog(request);
    jobId = request.jobId;
    status = request.status;
}

void ShowServerJobResult(QWidget *owner, QString &jobId, QString &fileName, QString &status)
{
    TServerJobLogRequest request;
    request.owner = owner;
    request.jobId = jobId;
    request.longWait = true;
    request.waiting = true;
    OpenServerJobLog(request);
    jobId = request.jobId;
    fileName = request.resultFile;
    status = request.status;
}

QString ServerJobsMenuTypes(int menuNumber)
{
    static const char *const types[] = {
        "",
        "SPRINT_INVENTORY,SPRINT_CUSTOMERORDER,SPRINT_STOCKORDER",
        "IRIS_INVENTORY,IRIS_CUSTOMERORDER,IRIS_STOCKORDER",
        "mercedes_crm,mercedes_crm_export,mercedes_crm_import",
        "mercedes_mra_export",
        "mercedes_go_import",
        "psa_webconnect_exp",
        "psa_neteqc_exp",
        "nissan_prism_export",
    };
    if (menuNumber < 1 || menuNumber > int(std::size(types)))
        return QString();
    return QString::fromLatin1(types[menuNumber - 1]);
}

void RegisterServerJobsView()
{
    TPartsServices::ShowServerJobsViewSlot() = [](QWidget *owner, const QString &jobId, bool longWait) {
        QString job = jobId, status;
        ShowServerJobsView(owner, job, QString(), QString(), QString(), 0, longWait, status);
    };
    TPartsServices::ShowServerJobsOfFormatSlot() = [](QWidget *owner, const QString &jobId, const QString &formats) {
        QString job = jobId, status;
        ShowServerJobsView(owner, job, formats, QString(), QString(), 0, false, status);
    };
    TPartsServices::ShowServerJobResultSlot() = [](TServerJobWait &wait) {
        ShowServerJobResult(wait.owner, wait.jobId, wait.fileName, wait.status);
    };
    TModuleOpeners::Register(QStringLiteral("ShowServerJobsView"), [](QWidget *owner, const QVariantList &args) {
        QString job = args.value(0).toString(), status;
        ShowServerJobsView(owner, job, args.value(1).toString(), QString(), QString(), 0, false, status);
        return true;
    });
    for (int n = 1; n <= 9; ++n)
        TModuleOpeners::Register(QStringLiteral("Open_server_jobs_view_%1").arg(n),
                                 [n](QWidget *owner, const QVariantList &) {
                                     QString job, status;
                                     ShowServerJobsView(owner, job, QString(), QString(), ServerJobsMenuTypes(n),
                                                        0, false, status);
                                     return true;
                                 });
}
