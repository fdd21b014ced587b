/*
 * Opens, refreshes and takes down the window of waiting tickets. ShowWaitingQueuePanel takes the
 * user's record lock, stops the main window's timer and lets the first btn_searchClick decide:
 * rows show the panel, an empty result ends it. From then on the panel's own timer repeats that
 * search, and selecting a row moves the data set's record, from which the tooltip is built. The
 * two timers take turns at polling, so the ways out of the panel go through release, which returns
 * the lock and restarts the main window's timer.
 */
#include "frontoffice/reception/zcfmqueue.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/core/scheduleboard.h"
#include "frontoffice/reception/zcfmnext.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/mainform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The tickets' hint comes a quarter second after the pointer rests on a ticket.
class TQueueHintStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay)
            return 250;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

const char *const kQueueLockTable = "ZCFM_QUEUE";
const int kPanelWidth = 208, kPanelHeight = 312, kDefaultIntervalMs = 100000;

// The pointer clears itself when the panel is destroyed, so no code resets it. Between deleteLater
// and the real deletion it still points to the panel, and ShowWaitingQueuePanel opens no second
// one in that time.
QPointer<TZCFM_Queue_frm> &currentPanel()
{
    static QPointer<TZCFM_Queue_frm> panel;
    return panel;
}

// The lock's key within kQueueLockTable is the user's id in decimal, "17" for user 17. Taking and
// returning the lock must build the same key.
QString userKey()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? QString::number(dm->LoggedUserData().id) : QString();
}

QTimer *mainQueueTimer()
{
    TMainForm *main = TMainForm::Instance();
    return main ? main->timer_ZCFM : nullptr;
}

void startMainTimer()
{
    if (QTimer *t = mainQueueTimer())
        t->start();
}

QRect screenArea()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

TZCFM_Queue_frm *TZCFM_Queue_frm::Current()
{
    return currentPanel().data();
}

// Reads over the poll session, not the application session that the double click uses. Without a
// data module or a poll session the data set is left untouched and keeps its earlier rows.
void LoadWaitingQueue(TZRpcClientDBDataset &queue)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *poll = dm ? dm->GetPollSession() : nullptr;
    if (!poll)
        return;
    queue.Close();
    queue.LoadJsonResult(poll->Call(QStringLiteral("ZCFMInterface.get_zcfm_queue"), {dm->LoggedUserData().id}));
}

TZCFM_Queue_frm::TZCFM_Queue_frm(QWidget *owner)
    : TZForm(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      qry_queue(std::make_unique<TZRpcClientDBDataset>()), ds_queue(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("ZCFM_Queue_frm"));
    setWindowTitle(GetLangText(2002467, QStringLiteral("Várakoznak")));
    setModal(false);
    setFixedSize(kPanelWidth, kPanelHeight);
    ds_queue->SetDataSet(qry_queue.get());
    auto *layout = new QVBoxLayout(this);
    grid_queue = new TZcxGrid(this);
    table_queue = grid_queue->CreateView();
    table_queue->setObjectName(QStringLiteral("table_queue"));
    table_queue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_queue->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A ticket's hint stays three seconds.
    table_queue->setToolTipDuration(3000);
    // QWidget::setStyle takes no ownership, so the style is made a child of the viewport and goes
    // with it. The pointer rests on the viewport, not on the table around it, so the viewport's
    // style is the one asked for the delay.
    auto *hintStyle = new TQueueHintStyle;
    hintStyle->setParent(table_queue->viewport());
    table_queue->viewport()->setStyle(hintStyle);
    TZcxGridDBColumn *ticket = table_queue->CreateColumn();
    ticket->SetFieldName(QStringLiteral("TICKET_NUMBER"));
    ticket->SetCaption(GetLangText(2002448, QStringLiteral("Sorszám")));
    ticket->SetWidth(kPanelWidth - 40);
    ticket->ContentAlignment = Qt::AlignHCenter;
    ticket->SetHeaderAlignment(Qt::AlignHCenter);
    // The hidden queue id keeps the tickets in the order they were made.
    TZcxGridDBColumn *id = table_queue->CreateColumn();
    id->SetFieldName(QStringLiteral("QUEUE_ID"));
    id->SetVisible(false);
    id->SetSortIndex(0);
    id->SetSortOrder(qiro::grid::SortOrder::Ascending);
    table_queue->SetDataSource(ds_queue.get());
    layout->addWidget(grid_queue, 1);
    btn_search = NamedButton(this, "btn_search", 1000038, "Search");
    btn_search->setDefault(true);
    layout->addWidget(btn_search);
    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("timer"));
    // The main window's interval replaces it when there is one.
    timer->setInterval(kDefaultIntervalMs);
    connect(timer, &QTimer::timeout, this, &TZCFM_Queue_frm::timerTimer);
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(table_queue, &QAbstractItemView::doubleClicked, this, &TZCFM_Queue_frm::table_queueDblClick);
    // The view's row is translated to its place in the data set, as the grid sorts, and raised by
    // one because record numbers begin at 1: position 0 becomes record 1. The hint is rebuilt
    // after the move, since it reads the current record.
    connect(table_queue->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &index) {
                if (index.isValid())
                    qry_queue->SetRecNo(table_queue->RowPosition(index.row()) + 1);
                ds_queueDataChange();
            });
    move(screenArea().left(), screenArea().top());
    FinishCreate();
}

// The view lets go of ds_queue first: the unique_ptr members are destroyed before the base class
// deletes the child widgets, so the view would otherwise outlive its data source. release covers a
// panel deleted without being closed, as after a failed opening.
TZCFM_Queue_frm::~TZCFM_Queue_frm()
{
    table_queue->SetDataSource(nullptr);
    release();
}

void TZCFM_Queue_frm::release()
{
    // The user's lock goes back on the session that took it; the main window looks for
    // waiting customers again.
    if (m_locked) {
        // Cleared before the unlock, so that a further call, such as the destructor's after a
        // close, does not give the lock back twice.
        m_locked = false;
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->UnlockRecordGuid(QLatin1String(kQueueLockTable), userKey(), true, QStringLiteral("default"), false,
                                 true);
    }
    timer->stop();
    startMainTimer();
}

void TZCFM_Queue_frm::closeEvent(QCloseEvent *event)
{
    release();
    qry_queue->Close();
    TZForm::closeEvent(event);
    // The deletion is left to the event loop, as this handler still runs on the object.
    if (event->isAccepted())
        deleteLater();
}

int TZCFM_Queue_frm::RowCount() const
{
    return qry_queue->Active() ? qry_queue->RecordCount() : 0;
}

// Makes the rows current in turn, so the data set and the hint move along. When no row matches,
// the last one stays current.
bool TZCFM_Queue_frm::SelectQueueRow(int queueId)
{
    for (int r = 0; r < table_queue->model()->rowCount(); ++r) {
        table_queue->setCurrentIndex(table_queue->model()->index(r, 0));
        if (qry_queue->Active() && !qry_queue->IsEmpty() &&
            qry_queue->FieldByName(QStringLiteral("QUEUE_ID"))->AsInteger() == queueId)
            return true;
    }
    return false;
}

// The timer rests while the server is asked and starts again when there are rows. On false the
// panel has given its lock back and waits for deletion, so a caller must not show it.
bool TZCFM_Queue_frm::btn_searchClick()
{
    timer->stop();
    LoadWaitingQueue(*qry_queue);
    if (RowCount() > 0) {
        table_queue->setCurrentIndex(table_queue->model()->index(0, 0));
        timer->start();
        return true;
    }
    // Nobody waits: the panel goes.
    release();
    qry_queue->Close();
    hide();
    deleteLater();
    return false;
}

void TZCFM_Queue_frm::timerTimer()
{
    if (!btn_searchClick())
        return;
    // Back to the top right corner, in front.
    const QRect area = screenArea();
    // QRect::right() is the last pixel inside, hence the plus one: on a screen 1920 wide that
    // begins at 0, right() is 1919 and a frame 208 wide goes to x 1712. The frame's width is used,
    // so that the window border stays on the screen too.
    move(area.right() + 1 - frameGeometry().width(), area.top() + 1);
    raise();
}

void TZCFM_Queue_frm::ds_queueDataChange()
{
    if (!qry_queue->Active() || qry_queue->IsEmpty()) {
        table_queue->setToolTip(QString());
        return;
    }
    const auto value = [this](const char *name) {
        TField *f = qry_queue->FindField(QLatin1String(name));
        return f ? f->AsString().trimmed() : QString();
    };
    const bool scheduled = !value("SCHEDULED_FLG").isEmpty();
    // The hint's lines in their order, with the texts' ids and fallbacks; the last member keeps a
    // line for scheduled customers. ARRIVAL 09:10 and WAITING_MINUTES 12 give "Arrival 09:10" and
    // "Waiting 12 Minutes"; without SCHEDULED_FLG the second line falls away.
    const struct
    {
        int id;
        const char *label, *field;
        int unitId;
        const char *unit;
        bool scheduledOnly;
    } lines[] = {{2002449, "Arrival", "ARRIVAL", 0, nullptr, false},
                 {2002411, "Time", "TIME", 0, nullptr, false},
                 {2002451, "Waiting", "WAITING_MINUTES", 2002452, "Minutes", true},
                 {2002454, "Late", "LATE_MINUTES", 2002452, "Minutes", true},
                 {2002414, "Customer", "TEMP_CUS_NAME", 0, nullptr, true},
                 {1001301, "Lic plate no", "TEMP_LIC_PLATE_NUM", 0, nullptr, true}};
    QString hint;
    for (const auto &line : lines) {
        const QString v = value(line.field);
        if (v.isEmpty() || (line.scheduledOnly && !scheduled))
            continue;
        hint += GetLangText(line.id, QString::fromUtf8(line.label)) + u' ' + v;
        if (line.unit)
            hint += u' ' + GetLangText(line.unitId, QString::fromUtf8(line.unit));
        // One line each: a hint draws a carriage return as a blank, so the lines end with a
        // line feed.
        hint += u'\n';
    }
    table_queue->setToolTip(hint);
}

// The list may be older than the ticket's real state, so the server is asked for its session
// first; an empty answer counts as not called and leads to ShowZCFMNext. The timer rests
// meanwhile, so that no refresh moves the record or ends the panel under an open message.
void TZCFM_Queue_frm::table_queueDblClick()
{
    if (!qry_queue->Active() || qry_queue->IsEmpty())
        return;
    timer->stop();
    const int queueId = qry_queue->FieldByName(QStringLiteral("QUEUE_ID"))->AsInteger();
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBDataset session;
    if (dm)
        session.LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("ZCFMInterface.get_session_info"), {queueId}));
    const bool called = session.Active() && !session.IsEmpty() &&
                        qiro::frontoffice::QueueTicketCalled(
                            session.FieldByName(QStringLiteral("session_start"))->Value());
    // A colleague called the ticket since the last refresh.
    if (called)
        AppMessageDlg(FormatB(GetLangText(2003103, QStringLiteral("This ticket was called by %s")),
                              {session.FieldByName(QStringLiteral("session_usr"))->AsString()}),
                      mtInformation, mbOK);
    else
        ShowZCFMNext(queueId, this);
    timer->start();
    btn_searchClick();
}

void ShowWaitingQueuePanel()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || currentPanel() || !dm->GetPollSession())
        return;
    QString holderInfo, holder;
    QDateTime since;
    if (!dm->TryLockRecord(QLatin1String(kQueueLockTable), userKey(), dm->LoggedUserData().displayname.isEmpty()
                                                                          ? dm->LoggedUserData().username
                                                                          : dm->LoggedUserData().displayname,
                           holderInfo, holder, since, true, QStringLiteral("default"), true))
        return;
    // The hints of the whole program in yellow.
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, Qt::yellow);
    QToolTip::setPalette(hints);
    auto *panel = new TZCFM_Queue_frm(QApplication::activeWindow());
    panel->setAttribute(Qt::WA_DeleteOnClose, false);
    // Set before the steps that can throw: the destructor run by the catch block then gives the
    // lock back through release.
    panel->m_locked = true;
    currentPanel() = panel;
    try {
        QTimer *mainTimer = mainQueueTimer();
        if (mainTimer) {
            mainTimer->stop();
            // A QTimer with interval 0 fires on each pass of the event loop, so in that case the
            // panel keeps its default of 100 seconds.
            if (mainTimer->interval() > 0)
                panel->timer->setInterval(mainTimer->interval());
        }
        panel->move(screenArea().right() + 1 - panel->width(), panel->y());
        if (panel->btn_searchClick())
            panel->show();
    } catch (...) {
        // Opening fails quietly: the lock goes back and the main window goes on looking.
        delete panel;
    }
}
