#include "interfaces/ford/edifact/edifactserverimport.h"

#include "base/backgroundtask.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/loggedexception.h"
#include "base/progress.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "exchange/core/jobfollow.h"
#include "exchange/jobs/jobshelpers.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString ServerFolder = QStringLiteral("edifact/data");
const QString ImportJobName = QStringLiteral("xlate_import");

QString txt(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

TZRpcClientDBSession *appSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

QString yFlag(bool on)
{
    return on ? QStringLiteral("Y") : QString();
}

// Ends the progress task however the upload ends.
struct ProgressScope
{
    ProgressScope(const QString &caption, int steps) { TAdvProgressHandler::Instance().BeginTask(caption, steps); }
    ~ProgressScope() { TAdvProgressHandler::Instance().EndTask(); }
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;
};

} // namespace

int &EdifactServerImportStartWaitMs()
{
    static int waitMs = 3000;
    return waitMs;
}

Tedifact_importer_s_frm::Tedifact_importer_s_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("edifact_importer_s_frm"));
    setWindowTitle(txt(1000868, "Edifact importálás"));
    SetTopic(QStringLiteral("html/edifact_importer.html"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    gb_types = new TZGroupBox(this);
    gb_types->setObjectName(QStringLiteral("gb_types"));
    gb_types->setTitle(txt(1000873, "Fájl típusok"));
    auto *types = new QVBoxLayout(gb_types);
    const auto box = [&](TZCheckBox *&target, const char *name, int id, const char *text, QWidget *parent,
                         QBoxLayout *into) {
        target = new TZCheckBox(txt(id, text), parent);
        target->setObjectName(QLatin1String(name));
        into->addWidget(target);
    };
    box(cb_partsmaster, "cb_partsmaster", 1000871, "PARTS( cikkszámok )", gb_types, types);
    rg_parts = new TZRadioGroup(gb_types);
    rg_parts->setObjectName(QStringLiteral("rg_parts"));
    rg_parts->setTitle(txt(1000979, "Parts import"));
    rg_parts->SetItems({QStringLiteral("Teljes"), QStringLiteral("Módosítás")});
    rg_parts->SetColumns(2);
    rg_parts->SetItemIndex(0);
    types->addWidget(rg_parts);
    box(cb_labourmaster, "cb_labourmaster", 1000870, "LABOUR( Munkaszámok )", gb_types, types);
    box(cb_fcjmaster, "cb_fcjmaster", 1000869, "FCJ ( szerviz menük )", gb_types, types);
    box(cb_parts_billing_data, "cb_parts_billing_data", 1000872, "Parts Billing Data", gb_types, types);
    box(cb_vistaodt, "cb_vistaodt", 1010896, "VISTA( Jármű rendelés információk )", gb_types, types);
    box(cb_vehicle_billing_data, "cb_vehicle_billing_data", 2204764, "VEHICLE BILLING( Jármű számlák ) ", gb_types,
        types);
    box(cb_emp, "cb_emp", 1010899, "Vehicle Order Info 2.0 (eCommerce)", gb_types, types);
    box(cbAll_language, "cbAll_language", 1012598, "Import minden nyelven", gb_types, types);
    top->addWidget(gb_types);

    auto *right = new QVBoxLayout;
    auto *folderRow = new QHBoxLayout;
    l_input = new QLabel(txt(1000370, "Input könyvtár"), this);
    eInputFileDir = new TZDirectoryEdit(this);
    eInputFileDir->setObjectName(QStringLiteral("eInputFileDir"));
    folderRow->addWidget(l_input);
    folderRow->addWidget(eInputFileDir, 1);
    right->addLayout(folderRow);
    chk_do_not_delete_local_files_after_upload_to_server =
        new TZCheckBox(txt(0, "Feltöltés után ne törölje a helyi fájlokat"), this);
    chk_do_not_delete_local_files_after_upload_to_server->setObjectName(
        QStringLiteral("chk_do_not_delete_local_files_after_upload_to_server"));
    right->addWidget(chk_do_not_delete_local_files_after_upload_to_server);
    p_currency = new QWidget(this);
    p_currency->setObjectName(QStringLiteral("p_currency"));
    auto *currency = new QHBoxLayout(p_currency);
    currency->setContentsMargins(0, 0, 0, 0);
    e_curr = new TZEdit(p_currency);
    e_curr->setObjectName(QStringLiteral("e_curr"));
    e_curr->setReadOnly(true);
    ne_rate = new TZCustomNumEdit(p_currency);
    ne_rate->setObjectName(QStringLiteral("ne_rate"));
    ne_rate->SetDecimalPlaces(5);
    ne_rate->SetDisplayFormat(QStringLiteral(",##0.00000;-,##0.00000"));
    ne_rate->SetValue(1);
    currency->addWidget(new QLabel(txt(1005017, "Devizanem"), p_currency));
    currency->addWidget(e_curr);
    currency->addWidget(new QLabel(txt(1000286, "Árfolyam"), p_currency));
    currency->addWidget(ne_rate);
    p_currency->hide();
    right->addWidget(p_currency);

    p_progress = new QWidget(this);
    p_progress->setObjectName(QStringLiteral("p_progress"));
    auto *progress = new QVBoxLayout(p_progress);
    progress->setContentsMargins(0, 0, 0, 0);
    labelEdiname = new QLabel(p_progress);
    labelEdiname->setObjectName(QStringLiteral("labelEdiname"));
    filegauge = new QProgressBar(p_progress);
    filegauge->setObjectName(QStringLiteral("filegauge"));
    filegauge->setValue(0);
    auto *statusRow = new QHBoxLayout;
    labelStatus = new QLabel(p_progress);
    labelStatus->setObjectName(QStringLiteral("labelStatus"));
    statusRow->addWidget(new QLabel(txt(1000803, "Import állapota"), p_progress));
    statusRow->addWidget(labelStatus, 1);
    progress->addWidget(labelEdiname);
    progress->addWidget(filegauge);
    progress->addLayout(statusRow);
    right->addWidget(p_progress);
    l_close = new QLabel(txt(1012593, "Kilépéskor a feldolgozás folytatódik!"), this);
    l_close->setObjectName(QStringLiteral("l_close"));
    right->addWidget(l_close);
    right->addWidget(new QLabel(txt(1000378, "Utolsó Hiba"), this));
    memoError = new TZMemo(this);
    memoError->setObjectName(QStringLiteral("memoError"));
    memoError->setReadOnly(true);
    right->addWidget(memoError, 1);
    top->addLayout(right, 1);
    layout->addLayout(top, 1);

    auto *buttons = new QHBoxLayout;
    bDownloadFromServer = NamedButton(this, "bDownloadFromServer", 2060742, "Filek letöltése szerverről");
    bNewImport = NamedButton(this, "bNewImport", 1000380, "Start");
    bBreak = NamedButton(this, "bBreak", 1000381, "Megszakítás");
    bClose = NamedButton(this, "bClose", 1000382, "Bezárás");
    bBreak->hide();
    buttons->addWidget(bDownloadFromServer);
    buttons->addStretch();
    buttons->addWidget(bNewImport);
    buttons->addWidget(bBreak);
    buttons->addWidget(bClose);
    layout->addLayout(buttons);

    timerElapsedTime = new QTimer(this);
    timerElapsedTime->setSingleShot(true);
    timerElapsedTime->setInterval(100);
    connect(timerElapsedTime, &QTimer::timeout, this, [this] {
        timerElapsedTime->stop();
        bNewImportClick();
    });
    connect(cb_partsmaster, &QCheckBox::clicked, this, [this] { partsClick(); });
    connect(cb_labourmaster, &QCheckBox::clicked, this, [this] { labourFcjClick(); });
    connect(cb_fcjmaster, &QCheckBox::clicked, this, [this] { labourFcjClick(); });
    connect(cb_emp, &QCheckBox::clicked, this, [this] { empClick(); });
    connect(bNewImport, &QPushButton::clicked, this, [this] { bNewImportClick(); });
    connect(bBreak, &QPushButton::clicked, this, [this] { bBreakClick(); });
    connect(bClose, &QPushButton::clicked, this, [this] { bCloseClick(); });
    connect(bDownloadFromServer, &QPushButton::clicked, this, [this] { bDownloadFromServerClick(); });
    resize(860, 560);
}

Tedifact_importer_s_frm::~Tedifact_importer_s_frm() = default;

QList<TZCheckBox *> Tedifact_importer_s_frm::typeBoxes() const
{
    return {cb_partsmaster, cb_labourmaster, cb_fcjmaster, cb_parts_billing_data, cb_vistaodt,
            cb_vehicle_billing_data, cb_emp};
}

void Tedifact_importer_s_frm::Setup(const TEdifactServerImport &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    l_close->hide();
    labelStatus->clear();
    QString folder = request.inputFolder;
    if (folder.trimmed().isEmpty() && dm)
        folder = dm->IniFileValues().edifact_imp_dir;
    m_settingsKey = request.settingsKey.trimmed().isEmpty() ? QStringLiteral("edifact_imp_dir") : request.settingsKey;
    if (folder.isEmpty() && dm)
        folder = dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), m_settingsKey, QString());
    m_enabledMask = request.enabledKinds;
    m_jobId = request.jobId;
    m_unattended = request.unattended;
    m_stopAsked = m_closing = false;
    eInputFileDir->setText(folder);

    const int enabled = request.enabledKinds, checked = request.checkedKinds;
    cb_partsmaster->setEnabled(enabled & ekPartsAmendment);
    cb_labourmaster->setEnabled(enabled & ekLabour);
    cb_fcjmaster->setEnabled(enabled & ekFcj);
    cb_parts_billing_data->setEnabled(enabled & ekPartsBilling);
    cb_vistaodt->setEnabled(enabled & ekVista);
    cb_vehicle_billing_data->setEnabled(enabled & ekVehicleBilling);
    // Ticking a box runs its rules as the user's click would.
    cb_partsmaster->setChecked(checked & (ekPartsAmendment | ekPartsFull));
    rg_parts->SetItemIndex((checked & ekPartsFull) ? 0 : 1);
    partsClick();
    cb_labourmaster->setChecked(checked & ekLabour);
    cb_fcjmaster->setChecked(checked & ekFcj);
    labourFcjClick();
    cb_parts_billing_data->setChecked(checked & ekPartsBilling);
    cb_vistaodt->setChecked(checked & ekVista);
    cb_vehicle_billing_data->setChecked(checked & ekVehicleBilling);
    cb_emp->setChecked(request.vehicleOrderInfo);

    // A kind the user has no right for stays off, whatever the caller or run mode asked.
    const auto refuse = [](TZCheckBox *target) {
        target->setEnabled(false);
        target->setChecked(false);
    };
    if (!HasRight(QStringLiteral("edifact_importing"), false))
        refuse(cb_partsmaster);
    if (!HasRight(QStringLiteral("FCJ_importing"), false)) {
        refuse(cb_fcjmaster);
        refuse(cb_labourmaster);
    }
    if (!HasRight(QStringLiteral("VISTA_importing"), false))
        refuse(cb_vistaodt);
    if (!HasRight(QStringLiteral("biling_data_import"), false))
        refuse(cb_parts_billing_data);
    if (!HasRight(QStringLiteral("vehicle_biling_data_import"), false))
        refuse(cb_vehicle_billing_data);
    m_allowed.clear();
    for (TZCheckBox *target : typeBoxes())
        if (target != cb_emp && target->isEnabled())
            m_allowed << target;
    if (cb_emp->isChecked())
        empClick();
    rg_parts->setVisible(cb_partsmaster->isChecked());
    currencyRule();
}

void Tedifact_importer_s_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (!m_jobId.isEmpty() || m_unattended)
        timerElapsedTime->start();
    else if (!eInputFileDir->text().trimmed().isEmpty())
        bNewImport->setFocus();
    labelEdiname->clear();
    Tdata_mod *dm = Tdata_mod::Instance();
    cb_emp->setEnabled(dm && dm->GetSysParamFlag(QStringLiteral("ford_emp_active")));
}

void Tedifact_importer_s_frm::partsClick()
{
    rg_parts->setVisible(cb_partsmaster->isChecked());
    currencyRule();
}

void Tedifact_importer_s_frm::labourFcjClick()
{
    // Service menus refer to labour operations, so those come with them.
    if (cb_fcjmaster->isChecked() && !cb_labourmaster->isChecked()) {
        AppMessageDlgByID(1002353, mtWarning, mbOK, QStringLiteral("For FCJ import Labour Operation Numbers must be imported."));
        cb_labourmaster->setChecked(true);
    }
    currencyRule();
}

void Tedifact_importer_s_frm::empClick()
{
    const bool emp = cb_emp->isChecked();
    for (TZCheckBox *target : typeBoxes()) {
        if (target == cb_emp)
            continue;
        if (emp) {
            target->setChecked(false);
            target->setEnabled(false);
        } else {
            target->setEnabled(m_allowed.contains(target));
        }
    }
    if (emp)
        rg_parts->hide();
    p_progress->setVisible(!emp);
    eInputFileDir->setVisible(!emp);
    l_input->setVisible(!emp);
    chk_do_not_delete_local_files_after_upload_to_server->setVisible(!emp);
    currencyRule();
}

void Tedifact_importer_s_frm::currencyRule()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const int currencyId = dm->GetSysParamInt(QStringLiteral("edifact_currency"));
    const TCurrencyData &own = dm->DefaultCurrencyData();
    e_curr->setText(own.currency_iso_code);
    ne_rate->SetValue(1);
    const bool shown = (cb_partsmaster->isChecked() || cb_fcjmaster->isChecked()) && currencyId > 0 &&
                       currencyId != own.currency_id;
    p_currency->setVisible(shown);
    if (shown && m_jobId.isEmpty()) {
        QString iso;
        dm->GetCurrencyIsoCode(currencyId, iso);
        e_curr->setText(iso);
        ne_rate->SetValue(dm->GetCurrencyRate(currencyId, QStringLiteral("N"), false, QDate(), iso));
    }
}

void Tedifact_importer_s_frm::bNewImportClick()
{
    if (m_jobId.isEmpty()) {
        bool any = false;
        for (TZCheckBox *target : typeBoxes())
            any = any || target->isChecked();
        if (!any) {
            AppMessageDlgByID(1012698, mtWarning, mbOK, QStringLiteral("Nincs kiválasztott funkció!"));
            // Nobody sits at an unattended run: it ends instead of waiting for a choice.
            if (m_unattended)
                TZForm::reject();
            return;
        }
    }
    bNewImport->hide();
    gb_types->setEnabled(false);
    bool started = false;
    try {
        started = conversion();
    } catch (...) {
        bBreak->hide();
        bClose->setEnabled(true);
        if (m_jobId.isEmpty()) {
            bNewImport->show();
            gb_types->setEnabled(true);
        }
        throw;
    }
    if (!started && m_jobId.isEmpty()) {
        bNewImport->show();
        gb_types->setEnabled(true);
        eInputFileDir->setFocus();
    }
    bBreak->hide();
    bClose->setEnabled(true);
    // An unattended run ends after its one attempt, whatever came of it: the log says how.
    if (m_closing || m_unattended)
        TZForm::reject();
}

bool Tedifact_importer_s_frm::conversion()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = appSession();
    if (!dm || !session)
        return false;
    dm->StopMainFormTimers();
    const auto restart = qScopeGuard([dm] { dm->RestartMainFormTimers(); });
    int waitMs = 0;
    if (!m_jobId.isEmpty()) {
        const QVariant job = session->Call(QStringLiteral("ClientSupportInterface.get_server_job"), {m_jobId});
        const QStringList options = JsonReadStr(job, QStringLiteral("options")).split(u',');
        const auto value = [&options](int i) { return i < options.size() ? options.at(i) : QString(); };
        cb_partsmaster->setChecked(!value(0).isEmpty());
        if (cb_partsmaster->isChecked())
            rg_parts->SetItemIndex(value(1).isEmpty() ? 1 : 0);
        cb_labourmaster->setChecked(!value(2).isEmpty());
        cb_fcjmaster->setChecked(!value(3).isEmpty());
        cb_parts_billing_data->setChecked(!value(4).isEmpty());
        cb_vistaodt->setChecked(!value(5).isEmpty());
        cb_vehicle_billing_data->setChecked(!value(6).isEmpty());
        if (options.size() > 7)
            cbAll_language->setChecked(!value(7).isEmpty());
        rg_parts->setVisible(cb_partsmaster->isChecked());
        currencyRule();
        if (p_currency->isVisible() && options.size() > 8) {
            e_curr->setText(value(8));
            ne_rate->SetValue(value(9).toDouble());
        }
        m_status = JsonReadStr(job, QStringLiteral("status"));
        memoError->setPlainText(JsonToStrDef(
            session->Call(QStringLiteral("ClientSupportInterface.get_job_log"), {m_jobId, QString()})));
        memoError->verticalScrollBar()->setValue(memoError->verticalScrollBar()->maximum());
    } else if (cb_emp->isChecked()) {
        QVariant request;
        JsonNewObject(request);
        JsonPut(request, QStringLiteral("terminal_id"), dm->TerminalId());
        JsonPut(request, QStringLiteral("site_id"), dm->CurrentSiteId());
        JsonPut(request, QStringLiteral("user_id"), dm->LoggedUserData().id);
        const QVariant reply =
            session->Call(QStringLiteral("ford_emp_Interface.pull_ford_vehicle_order_info"), {request});
        m_jobId = qiro::exchange::ReplyItemText(reply, 0);
        m_status = qiro::exchange::ReplyItemText(reply, 1);
        waitMs = EdifactServerImportStartWaitMs();
    } else {
        if (!upload())
            return false;
        const QVariant reply = session->Call(
            QStringLiteral("XLATE.xlate_import"),
            {TFormatSettings::Current().ShortDateFormat, yFlag(cb_partsmaster->isChecked()),
             yFlag(cb_partsmaster->isChecked() && rg_parts->ItemIndex() == 0), yFlag(cb_labourmaster->isChecked()),
             yFlag(cb_fcjmaster->isChecked()), yFlag(cb_parts_billing_data->isChecked()),
             yFlag(cb_vistaodt->isChecked()), yFlag(cb_vehicle_billing_data->isChecked()),
             cbAll_language->isChecked() ? QStringLiteral("y") : QString(), e_curr->text(), ne_rate->Value(),
             dm->TerminalId(), dm->LoggedUserData().id});
        m_jobId = qiro::exchange::ReplyItemText(reply, 0);
        m_status = qiro::exchange::ReplyItemText(reply, 1);
        waitMs = EdifactServerImportStartWaitMs();
    }
    showStatus(m_status);
    bBreak->setEnabled(true);
    bBreak->show();
    l_close->show();
    qiro::exchange::TJobFollower follower(qiro::exchange::JobFollowSession(), m_jobId, m_status);
    follower.startWaitMs = waitMs;
    follower.onStatus = [this](const QString &status) {
        m_status = status;
        showStatus(status);
    };
    follower.onLogLine = [this](const QString &line) { addLogLine(line); };
    follower.onWholeLog = [this](const QString &log) {
        if (memoError->toPlainText().isEmpty())
            memoError->setPlainText(log);
    };
    follower.onNotification = [this](const QString &kind, const QVariant &payload) {
        if (kind == QLatin1String("filestart")) {
            filegauge->setValue(0);
            filegauge->setMaximum(int(JsonReadInt(payload, QStringLiteral("filelen"))));
            labelEdiname->setText(JsonReadStr(payload, QStringLiteral("filename")));
        } else if (kind == QLatin1String("filepos")) {
            filegauge->setMaximum(int(JsonReadInt(payload, QStringLiteral("filelen"))));
            labelEdiname->setText(JsonReadStr(payload, QStringLiteral("filename")));
            filegauge->setValue(JsonReadStr(payload, QStringLiteral("bytecount")).toInt());
        } else if (kind == QLatin1String("fileend") || kind == QLatin1String("abort")) {
            labelEdiname->clear();
        }
    };
    m_follower = &follower;
    if (m_stopAsked)
        follower.Stop();
    m_following = true;
    const auto done = qScopeGuard([this] {
        m_following = false;
        m_follower = nullptr;
    });
    follower.Run();
    m_status = follower.Status();
    m_jobId.clear();
    if (m_unattended && m_status == qiro::exchange::JobFinished && !m_closing)
        m_closing = true;
    return true;
}

bool Tedifact_importer_s_frm::upload()
{
    TZRpcClientDBSession *session = appSession();
    bClose->setEnabled(false);
    const auto enableClose = qScopeGuard([this] { bClose->setEnabled(true); });
    // While the server already imports, the files wait for that job: the new import is
    // still asked for.
    const QVariant running = session->Call(QStringLiteral("XLATE.xlate_running_jobs"));
    for (int i = 0; i < JsonCount(running); ++i) {
        QVariant job;
        JsonGetItem(running, i, job);
        if (JsonReadStr(job, QStringLiteral("name")) == ImportJobName &&
            JsonReadStr(job, QStringLiteral("state")) == qiro::exchange::JobRunning)
            return true;
    }
    const QString folder = eInputFileDir->text().trimmed();
    if (folder.isEmpty()) {
        AppMessageDlgByID(1003492, mtWarning, mbOK, QStringLiteral("Válassza ki az EDIFACT import mappát!"));
        return false;
    }
    if (!QFileInfo(folder).isDir()) {
        AppMessageDlg(u'"' + folder + QStringLiteral("\" ") +
                          txt(1000907, "Import directory does not exist!"),
                      mtError, mbOK);
        return false;
    }
    const QDir dir(folder);
    QStringList names = dir.entryList({QStringLiteral("*.ihs")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        names = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    const bool keep = chk_do_not_delete_local_files_after_upload_to_server->isChecked();
    try {
        ProgressScope progress(txt(1012697, "Fájlok másolása"), int(names.size()));
        RunBlockingBackgroundTask([&] {
            TZCopy copy(session);
            for (const QString &name : names) {
                const QString path = dir.filePath(name);
                copy.WriteToServer(path, ServerFolder, name);
                if (!keep)
                    QFile::remove(path);
                TAdvProgressHandler::Instance().Step(name);
            }
        });
    } catch (const EHalt &) {
        return false;
    }
    return true;
}

void Tedifact_importer_s_frm::showStatus(const QString &status)
{
    QString text;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->GetLingualText(QStringLiteral("SERVER_JOBS_STATE"), 0, 0, status, false, text);
    labelStatus->setText(text.isEmpty() ? status : text);
}

void Tedifact_importer_s_frm::addLogLine(const QString &line)
{
    memoError->appendPlainText(line);
    memoError->verticalScrollBar()->setValue(memoError->verticalScrollBar()->maximum());
}

void Tedifact_importer_s_frm::bBreakClick()
{
    bBreak->setEnabled(false);
    m_stopAsked = true;
    if (m_follower)
        m_follower->Stop();
}

void Tedifact_importer_s_frm::bCloseClick()
{
    bClose->setEnabled(false);
    m_closing = true;
    // The job goes on on the server; the window closes once the pending wait returns.
    if (m_following) {
        if (m_follower)
            m_follower->Close();
        return;
    }
    TZForm::reject();
}

void Tedifact_importer_s_frm::reject()
{
    if (m_following) {
        bCloseClick();
        return;
    }
    TZForm::reject();
}

void Tedifact_importer_s_frm::done(int result)
{
    writeFolderSetting();
    TZForm::done(result);
}

void Tedifact_importer_s_frm::closeEvent(QCloseEvent *event)
{
    if (m_following) {
        event->ignore();
        bCloseClick();
        return;
    }
    writeFolderSetting();
    TZForm::closeEvent(event);
}

void Tedifact_importer_s_frm::writeFolderSetting()
{
    if (m_folderWritten)
        return;
    m_folderWritten = true;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), m_settingsKey, eInputFileDir->text());
}

void Tedifact_importer_s_frm::bDownloadFromServerClick()
{
    TZRpcClientDBSession *session = appSession();
    const QString folder = eInputFileDir->text().trimmed();
    if (!session || folder.isEmpty() || !QFileInfo(folder).isDir()) {
        AppMessageDlg(u'"' + folder + QStringLiteral("\" ") + txt(1000907, "Import directory does not exist!"),
                      mtError, mbOK);
        return;
    }
    Tfrm_Connecting wait(this);
    wait.show();
    // Its own text once shown (showing puts the common waiting text on it), and the bar
    // that counts the server's files.
    wait.Label2->setText(txt(1000900, "Adatok betöltése..."));
    wait.ZProgressBar1->setValue(0);
    wait.ZProgressBar1->show();
    TZCopy copy(session);
    const QVariant entries = copy.ListServerFiles(ServerFolder + u'/', QString());
    const int count = JsonCount(entries);
    wait.ZProgressBar1->setMaximum(qMax(count, 1));
    const QDir dir(folder);
    for (int i = 0; i < count; ++i) {
        QVariant entry;
        JsonGetItem(entries, i, entry);
        // A name from the server never leaves the chosen folder.
        const QString name = QFileInfo(JsonReadStr(entry, QStringLiteral("name"))).fileName();
        if (!JsonReadBool(entry, QStringLiteral("dir")) && !name.isEmpty() && name != QLatin1String("..") &&
            name != QLatin1String("."))
            copy.ReadFromServer(ServerFolder + u'/' + name, dir.filePath(name));
        wait.ZProgressBar1->setValue(i + 1);
        QCoreApplication::processEvents();
    }
}

void ShowEdifactServerImport(const TEdifactServerImport &request)
{
    Tedifact_importer_s_frm window(request.owner ? request.owner : QApplication::activeWindow());
    window.Setup(request);
    window.exec();
}

void ShowEdifactServerJob(QWidget *owner, const QString &jobId)
{
    TEdifactServerImport request;
    request.owner = owner;
    request.enabledKinds = 0xFFFF;
    request.jobId = jobId;
    ShowEdifactServerImport(request);
}
