// The manufacturer requests of the repair order that run in the background: the
// diagnostic system's sending and the Ford recall check. The worker has its own session and never touches the
// window; its outcome comes back as a queued call that a closed window never hears.

#include "repairorder/workform/workform.h"
#include "repairorder/workform/fsalegend.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "partners/externalregisters.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/backgroundrequest.h"
#include "shell/xentrycalls.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QPalette>
#include <QTimer>
#include <QToolTip>

using namespace qiro::repairorder;

namespace {

// The synchronisation button's caption, also the text of its wait window.
constexpr int kXentrySyncTextId = 1013360;

// The synchronisation button's colour and hint tell how the last sending went.
void PaintXentryStatus(QWidget *button, const QColor &colour, const QString &hint)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setAutoFillBackground(true);
    button->setPalette(palette);
    button->setToolTip(hint);
    if (button->isVisible())
        QToolTip::showText(button->mapToGlobal(QPoint(0, button->height())), hint, button);
}

} // namespace

void Tworkform_frm::btn_xentry_backgroundClick()
{
    if (m_state.workOrderId <= 0 || e_xentry_id->text().trimmed().isEmpty() ||
        m_xentryState.compare(QLatin1String("ARCHIVED"), Qt::CaseInsensitive) == 0)
        return;
    Tdata_mod *dm = WfDm();
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("wkfid"), m_state.workOrderId);
    doc.put(QStringLiteral("site_id"), dm ? dm->CurrentSiteId() : 0);
    doc.put(QStringLiteral("JobId"), e_xentry_id->text().trimmed());
    try {
        send_background_xentry(QVariant::fromValue(doc));
    } catch (const Exception &e) {
        // A second sending while the first one runs is refused, and the user is told.
        WfWarn(e.Message());
    }
}

bool Tworkform_frm::send_background_xentry(const QVariant &document)
{
    Tdata_mod *dm = WfDm();
    TZRpcClientDBSession *main = dm ? dm->GetAppSession() : nullptr;
    // The background sending asks nothing: without the interface's connection parameters
    // the order is simply not sent.
    if (!main || !IsXentryConfigured(true))
        return false;
    // Made and logged in here: a worker of this kind that still runs holds the session
    // name, and the refusal reaches the user who pressed the button.
    auto *worker = new TXentryThread(main->ServerUrl(), document,
                                     WfText(1012969, "A XENTRY rendszer hibát jelzett:"), this,
                                     [this](const QVariant &, const QString &error) { XentryRequestHandle(error); });
    m_xentryWorker = worker;
    PaintXentryStatus(b_start_EPC, QColor(Qt::yellow), QStringLiteral("Xentry szinkron folyamatban"));
    worker->StartFreeing();
    return true;
}

void Tworkform_frm::XentryRequestHandle(const QString &error)
{
    if (m_closing)
        return;
    if (!error.isEmpty()) {
        PaintXentryStatus(b_start_EPC, QColor(Qt::red), QStringLiteral("Xentry szinkron Hibás"));
        WfWarn(error);
        return;
    }
    read_workform(QVariant());
    // The jobs as the diagnostic system sent them back, their damage codes checked.
    RefreshWorkformJobs(QVariant(), true, false, true, true);
    PaintXentryStatus(b_start_EPC, QColor(Qt::green), QStringLiteral("Xentry szinkron Sikeres"));
}

// The synchronisation in the foreground: the order is sent (or cancelled) and re-read; a
// first pairing opens the diagnostic system's page of the order in the browser.
void Tworkform_frm::b_start_EPCClick()
{
    if (!chk_xentry->isChecked())
        return;
    // Changed dates and estimate are saved first: the system is to get what the order holds.
    if (m_state.unsavedDateChange) {
        setstatus(m_state.status);
        m_state.unsavedDateChange = false;
    }
    if (!Tdata_mod::CheckVinFormat(w_show_vin->text().trimmed()))
        return;
    if (chk_car_arrived->isChecked() &&
        !(WfDateTime(de_closedate, dtp_closedate) > WfDateTime(de_car_arrived, dtp_car_arrived))) {
        WfWarn(WfText(1013028, "Figyelem a jármű beérkezése mezőben korábbi dátumnak kell szerepelnie, mint a "
                               "javítási határidő!"));
        return;
    }
    if (!verify_frac_length_wkf())
        return;
    const bool cancel = m_state.status == 10;
    const QString before = e_xentry_id->text().trimmed();
    QVariant reply;
    const bool done = WfDm()->SyncWorkOrderWithXentry(reply, m_state.workOrderId,
                                                      cancel ? QStringLiteral("CANCEL") : QStringLiteral("transfer"),
                                                      before, w_show_vin->text().trimmed(),
                                                      eb_lic_plate_num->text().trimmed(), kXentrySyncTextId, false);
    if (done && !cancel) {
        m_xentryLink = JsonReadStr(reply, QStringLiteral("BrowserUrl")).trimmed();
        if (before.isEmpty() && !m_xentryLink.isEmpty())
            qiro::partners::OpenWebAddress(m_xentryLink);
    }
    read_workform(QVariant());
    // The jobs as the diagnostic system sent them back, their damage codes checked.
    RefreshWorkformJobs(QVariant(), true, false, true, true);
}

void Tworkform_frm::BuildXentryCommands()
{
    // The document page beside the paired work order's id; the finishing beside the box.
    btn_xentry_edit = WfButton(p_xentry, "btn_xentry_edit", WfText(2221921, "Xentry bizonylat szerkesztése"));
    p_xentry->layout()->addWidget(btn_xentry_edit);
    b_sent_to_xentry = WfButton(chk_xentry->parentWidget(), "b_sent_to_xentry", WfText(1013360, "XENTRY-be küldés"));
    if (auto *grid = qobject_cast<QGridLayout *>(chk_xentry->parentWidget()->layout())) {
        const int at = grid->indexOf(chk_xentry);
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        grid->addWidget(b_sent_to_xentry, row, column + 1);
    }
    b_sent_to_xentry->hide();
    connect(btn_xentry_edit, &QPushButton::clicked, this, [this] { btn_xentry_editClick(); });
    connect(b_sent_to_xentry, &QPushButton::clicked, this, [this] { b_sent_to_xentryClick(); });
    connect(chk_xentry, &QCheckBox::clicked, this, [this] { chk_xentryClick(); });
}

// An invoiced order is reported finished to the diagnostic system.
void Tworkform_frm::b_sent_to_xentryClick()
{
    if (m_state.status != 12) {
        WfWarn(WfText(2221922, "A munkalap állapota nem számlázott"));
        return;
    }
    if (e_xentry_id->text().trimmed().isEmpty()) {
        WfWarn(WfText(2221923, "Nem XENTRY munkalap"));
        return;
    }
    if (p_xentry->isHidden())
        return;
    QVariant reply;
    WfDm()->SyncWorkOrderWithXentry(reply, m_state.workOrderId, QStringLiteral("FinishOrder"),
                                    e_xentry_id->text().trimmed(), w_show_vin->text().trimmed(), QString(), 0, false);
}

void Tworkform_frm::btn_xentry_editClick()
{
    // Only a web address is opened; anything else is refused with the reason.
    if (!m_xentryLink.trimmed().isEmpty())
        qiro::partners::OpenWebAddress(m_xentryLink);
}

void Tworkform_frm::set_xentry_functions()
{
    const bool checked = chk_xentry->isChecked();
    if (m_state.xentryInterface) {
        b_start_EPC->setText(WfText(kXentrySyncTextId, "XENTRY-be küldés"));
        b_start_EPC->setVisible(checked);
    } else {
        b_start_EPC->hide();
    }
    b_read_joborder->hide();
    // The shopping-list import belongs to the orders kept outside the diagnostic system.
    if (auto *import = findChild<QWidget *>(QStringLiteral("btnECAT")))
        import->setVisible(!checked);
    btn_assyst->setVisible(!checked);
    b_sent_to_xentry->setVisible(checked);
    b_sent_to_xentry->setEnabled(m_state.modify);
}

void Tworkform_frm::chk_xentryClick()
{
    if (m_state.loading)
        return;
    set_xentry_functions();
    m_state.baseDataChanged = true;
}

// --- The Ford recall check ---------------------------------------------------------------

namespace {

const int kFsaLegendIds[] = {2221915, 2221916, 2221917, 2221918, 2221919};
const char *const kFsaLegendTexts[] = {"A járműre nincs visszahívási információ", "FSA lekérdezés folyamatban",
                                       "A járműre van visszahívási kampány", "A járműre nincs visszahívási kampány",
                                       "Visszahívási javítás folyamatban"};

QString FsaLegendText(int index)
{
    return WfText(kFsaLegendIds[index], kFsaLegendTexts[index]);
}

// The recall icons: none, asking, recall open, no recall, recall repair under way.
QIcon FsaIcon(int index)
{
    static const QColor colours[] = {QColor(160, 160, 160), QColor(240, 200, 0), QColor(220, 0, 0),
                                     QColor(0, 160, 0), QColor(0, 90, 220)};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colours[index]);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(2, 2, 12, 12);
    return QIcon(pixmap);
}

QDateTime FsaTime(const QVariant &reply)
{
    const QString text = JsonReadStr(reply, QStringLiteral("max_create_date")).trimmed();
    QDateTime t = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        t = QDateTime::fromString(text, Qt::ISODate);
    return t;
}

} // namespace

void Tworkform_frm::BuildFsaPanel()
{
    p_fsa = WfMake<QWidget>(p_xentry->parentWidget(), "p_fsa");
    auto *row = new QHBoxLayout(p_fsa);
    row->setContentsMargins(0, 0, 0, 0);
    btn_fsa_status = WfButton(p_fsa, "btn_fsa_status", QStringLiteral("FSA     "));
    btn_fsa_help = WfButton(p_fsa, "btn_fsa_help", QStringLiteral("?"));
    btn_fsa_help->setMaximumWidth(24);
    row->addWidget(btn_fsa_status);
    row->addWidget(btn_fsa_help);
    row->addStretch();
    // The recall state is seen with the order's header, whatever page is shown.
    if (auto *head = qobject_cast<QGridLayout *>(p_xentry->parentWidget()->layout()))
        head->addWidget(p_fsa, head->rowCount(), 0, 1, qMax(1, head->columnCount()));
    p_fsa->hide();
    SetFsaIcon(0);
    connect(btn_fsa_status, &QPushButton::clicked, this, [this] { btn_fsa_status_1Click(); });
    connect(btn_fsa_help, &QPushButton::clicked, this, [this] { btn_fsa_helpClick(); });
    // Runs while a recall check runs.
    timer_fsa = new QTimer(this);
    timer_fsa->setObjectName(QStringLiteral("timer_fsa"));
    timer_fsa->setInterval(5000);
    connect(timer_fsa, &QTimer::timeout, this, [this] { timer_fsaTimer(); });
}

void Tworkform_frm::timer_fsaTimer()
{
    if (m_fsaWorker)
        return;
    timer_fsa->stop();
    if (m_closing || m_fsaIcon != 1)
        return;
    if (m_fsaOutcome == FsaOutcome::NoneFound) {
        LastRecallCheck() = qiro::ClockNow();
        m_fsaIcon = 0;
        ApplyFsaIcon();
    } else if (m_fsaOutcome != FsaOutcome::Found) {
        SetFsaIcon(0);
    }
}

void Tworkform_frm::SetFsaIcon(int index)
{
    m_fsaIcon = index;
    if (!btn_fsa_status)
        return;
    btn_fsa_status->setIcon(FsaIcon(index));
    btn_fsa_status->setToolTip(FsaLegendText(index));
}

bool Tworkform_frm::checkFordFSABackground(const QString &vin)
{
    Tdata_mod *dm = WfDm();
    TZRpcClientDBSession *main = dm ? dm->GetAppSession() : nullptr;
    if (!main || !dm->CheckInterface(QStringLiteral("ford_fsa"), QStringLiteral("rpc")))
        return false;
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("vin"), vin);
    doc.put(QStringLiteral("brand_id"), dm->CurrentBrandId());
    doc.put(QStringLiteral("site_id"), dm->CurrentSiteId());
    doc.put(QStringLiteral("terminal_id"), dm->TerminalId());
    doc.put(QStringLiteral("user_id"), dm->LoggedUserData().id);
    // A positive answer reloads the campaigns; any other end is taken up by timer_fsa.
    const int request = ++m_fsaRequest;
    m_fsaOutcome = FsaOutcome::Running;
    auto *worker = new TFsaThread(main->ServerUrl(), QVariant::fromValue(doc), this,
                                  [this, request](const QVariant &reply, const QString &error) {
                                      if (request != m_fsaRequest)
                                          return;
                                      const bool found =
                                          error.isEmpty() && JsonReadBool(reply, QStringLiteral("result"));
                                      m_fsaOutcome = !error.isEmpty() ? FsaOutcome::Failed
                                                     : found          ? FsaOutcome::Found
                                                                      : FsaOutcome::NoneFound;
                                      if (found)
                                          fsaRequestHandle();
                                  });
    m_fsaWorker = worker;
    worker->StartFreeing();
    timer_fsa->start();
    return true;
}

bool Tworkform_frm::ApplyFsaVisibility()
{
    Tdata_mod *dm = WfDm();
    const bool shown = dm && TBrand && TBrand->text().trimmed().toUpper() == u"FORD" &&
                       dm->GetSysParamFlag(QStringLiteral("active_fsa_service"));
    if (p_fsa)
        p_fsa->setVisible(shown);
    if (btnFSA)
        btnFSA->setVisible(shown);
    return shown;
}

void Tworkform_frm::RefreshLastRecallCheck(const QString &vin)
{
    Tdata_mod *dm = WfDm();
    QDateTime &last = LastRecallCheck();
    // Without the interface there is nothing to ask, not even the time of the last request.
    if (!p_fsa || p_fsa->isHidden() || vin.isEmpty() || !dm ||
        !dm->CheckInterface(QStringLiteral("ford_fsa"), QStringLiteral("rpc")) ||
        (last.isValid() && last.date() >= qiro::ClockToday()))
        return;
    const QDateTime newest = FsaTime(WfCall(QStringLiteral("ford_fsa.get_ford_fsa_latest_head_by_vin"), {vin}));
    if (newest.isValid())
        last = newest;
}

void Tworkform_frm::call_fsa()
{
    Tdata_mod *dm = WfDm();
    if (!p_fsa || !dm)
        return;
    const bool panel = ApplyFsaVisibility();
    const QString vin = eb_vin->text().trimmed();
    const QString before = m_fsaVin;
    m_fsaVin = vin;
    if (!panel || vin.isEmpty() || !dm->CheckInterface(QStringLiteral("ford_fsa"), QStringLiteral("rpc")))
        return;
    RefreshLastRecallCheck(vin);
    const QDateTime &last = LastRecallCheck();
    const bool due = !last.isValid() || (!before.isEmpty() && before != vin) || last.date() < qiro::ClockToday();
    if (!due)
        return;
    try {
        if (checkFordFSABackground(vin))
            SetFsaIcon(1);
    } catch (const Exception &e) {
        // A check of the vehicle still under way holds the session: the order reads on.
        WfWarn(e.Message());
    }
}

void Tworkform_frm::fsaRequestHandle()
{
    if (m_closing)
        return;
    SetFsaIcon(0);
    // The time is set first: the reloaded list then tells whether a recall is open.
    LastRecallCheck() = qiro::ClockNow();
    refresh_campaign(QVariant());
}

void Tworkform_frm::ApplyFsaIcon()
{
    if (!p_fsa || m_fsaIcon == 1)
        return;
    const QDateTime last = LastRecallCheck();
    int icon = 2;
    const bool rows = WfHasRows(q_campaign);
    const int orderStatus = rows ? WfField(q_campaign, "wkfstatus").toInt() : 0;
    if (!p_fsa->isHidden() && (!last.isValid() || qiro::ClockToday() > last.date()))
        icon = 0;
    else if (rows && !WfField(q_campaign, "wkfserial").toString().trimmed().isEmpty() && orderStatus != 0 &&
             orderStatus != 12)
        icon = 3;
    else if (!rows || !WfField(q_campaign, "status").toString().trimmed().isEmpty())
        icon = 3;
    SetFsaIcon(icon);
    // Only a campaign still to do on the vehicle is worth telling about.
    if (icon != 2)
        m_campaignPending = false;
}

void Tworkform_frm::btn_fsa_status_1Click()
{
    ShowPage(ts_jobs);
    if (ts_campaign)
        pg_job_footer->setCurrentWidget(ts_campaign);
}

void Tworkform_frm::btnFSAClick()
{
    TRepairOrderNeighbours::ShowFordFsaSearch(this, eb_vin->text().trimmed());
    refresh_campaign(QVariant());
}

Tford_fsa_icon_help_frm::Tford_fsa_icon_help_frm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ford_fsa_icon_help_frm"));
    setWindowTitle(WfText(2221920, "FSA jelmagyarázat"));
    auto *grid = new QGridLayout(this);
    for (int i = 0; i < 5; ++i) {
        auto *icon = new QLabel(this);
        icon->setPixmap(FsaIcon(i).pixmap(16, 16));
        grid->addWidget(icon, i, 0);
        grid->addWidget(new QLabel(FsaLegendText(i), this), i, 1);
    }
    auto *close = new QPushButton(WfText(1000037, "&Bezárás"), this);
    close->setObjectName(QStringLiteral("btn_close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(close, 5, 1, Qt::AlignRight);
}

void ShowFordFsaIconHelp(QWidget *owner, int x, int y)
{
    auto *legend = new Tford_fsa_icon_help_frm(owner);
    legend->setAttribute(Qt::WA_DeleteOnClose);
    legend->adjustSize();
    legend->move(x - legend->frameGeometry().width(), y);
    legend->exec();
}

void Tworkform_frm::btn_fsa_helpClick()
{
    // Beside the help button: its right edge at the button's left, below the button.
    const QPoint at = btn_fsa_help->mapToGlobal(QPoint(1, btn_fsa_help->height() + 22));
    ShowFordFsaIconHelp(this, at.x(), at.y());
}
