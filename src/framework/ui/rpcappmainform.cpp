/*
 * Builds the application's shell window and routes menu commands, channel signals and log records
 * to the hooks in m_hooks, with a fallback such as a message box or the core itself for several
 * hooks left empty. The first connect runs through AutoConnectTimerTimer, which is reached by the
 * timer, by the exposure of the window or by ConnectBeforeShowing, and which stops the timer so
 * that a pending tick does not repeat the work. Signals travel over m_channel, joined to the
 * core's channel by AttachCore. A session's window comes in through SetClientForm and takes the
 * place of the grey area and the status bar.
 */
#include "framework/ui/rpcappmainform.h"

#include "base/advsignals.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/progress.h"
#include "controls/controlhooks.h"
#include "controls/zhtmlhelp.h"
#include "controls/zmenus.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/advloggercontroller.h"
#include "framework/ui/advprogressform.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/logviewerform.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Signals are matched by number, so both values must stay equal to those used at the other end of
// the channel.
constexpr qint32 SignalShowLogViewer = 1000;
constexpr qint32 MainFormSignalCloseSession = 2001;

// QMenu::addAction does not take ownership of an existing action, so the item's lifetime rests on
// the owner passed in, which is the window in each call below.
TZMenuItem *addItem(QMenu *menu, const QString &caption, int languageId, const QString &name, QObject *owner)
{
    auto *item = new TZMenuItem(caption, languageId, name, owner);
    menu->addAction(item);
    return item;
}

} // namespace

// The order of the parts matters: BuildMenu has to run before the layout takes MainMenu, and
// m_area and StatusBar must exist before SetClientForm can hide them. The timer is created with
// its interval but is not started here.
TZRPCApplicationMainForm::TZRPCApplicationMainForm(QWidget *owner)
    : TZForm(owner), m_channel(std::make_unique<TAdvSignalChannel>(this))
{
    setObjectName(QStringLiteral("ZRPCApplicationMainForm"));
    setWindowTitle(QStringLiteral("ZRPCApplicationMainForm"));
    setWindowFlags(Qt::Window);
    SetUseCaptionPrefix(false);

    m_channel->RegisterHandler(SignalShowLogViewer,
                               TAdvSignalHandler::Of<&TZRPCApplicationMainForm::HandleShowLogViewer>(this));

    BuildMenu();

    // The work area: the program's grey background with the logo in its corner.
    auto *area = new QWidget(this);
    m_area = area;
    area->setObjectName(QStringLiteral("ClientArea"));
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, QColor(0x91, 0x90, 0x90));
    area->setPalette(palette);
    DMSLogoImage = new QLabel(area);
    DMSLogoImage->setObjectName(QStringLiteral("DMSLogoImage"));
    DMSLogoImage->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->addStretch();
    areaLayout->addWidget(DMSLogoImage, 0, Qt::AlignRight | Qt::AlignBottom);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    const int widths[4] = {120, 120, 300, 50};
    const QString texts[4] = {QStringLiteral("Offline"), QStringLiteral("0 Active Session(s)"), QString(),
                              QString()};
    // Panel 2 alone gets a stretch factor, so it takes the spare width of the bar, while panels 0,
    // 1 and 3 stay near their minimum widths of 120, 120 and 50.
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(texts[i], StatusBar);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setMinimumWidth(widths[i]);
        StatusBar->addWidget(StatusPanels[i], i == 2 ? 1 : 0);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu);
    layout->addWidget(area, 1);
    layout->addWidget(StatusBar);
    resize(992, 790);

    ZAdvProgressDisplayer1 = new TZAdvProgressDisplayer(this, std::make_unique<TAdvProgressForm>());
    ZAdvProgressDisplayer1->setObjectName(QStringLiteral("ZAdvProgressDisplayer1"));
    ZAdvProgressDisplayer1->SetAutoShow(true);
    ZAdvProgressDisplayer1->SetAutoShowDelay(200);
    ZAdvProgressDisplayer1->SetAutoProcessMessages(true);

    ZAdvLoggerController1 = new TZAdvLoggerController(this);
    ZAdvLoggerController1->setObjectName(QStringLiteral("ZAdvLoggerController1"));
    ZAdvLoggerController1->SetAutoScrollOutput(true);
    ZAdvLoggerController1->SetMaxVisibleLines(0);
    ZAdvLoggerController1->SetChannelName(QStringLiteral("default"));
    ZAdvLoggerController1->SetLogLevel(10);
    ZAdvLoggerController1->SetOnLogRecord(
        [this](QObject *, const TAdvLogRecord &record) { LoggerRecord(record); });

    // A QTimer repeats by default; it is the stop in AutoConnectTimerTimer that makes this a
    // single tick.
    AutoConnectTimer = new QTimer(this);
    AutoConnectTimer->setObjectName(QStringLiteral("AutoConnectTimer"));
    AutoConnectTimer->setInterval(40);
    connect(AutoConnectTimer, &QTimer::timeout, this, &TZRPCApplicationMainForm::AutoConnectTimerTimer);

    FinishCreate();
}

TZRPCApplicationMainForm::~TZRPCApplicationMainForm()
{
    // The channel goes first: no signal reaches a window that is half destroyed.
    if (m_coreChannel)
        m_channel->DisconnectFrom(m_coreChannel);
    m_channel.reset();
}

void TZRPCApplicationMainForm::BuildMenu()
{
    auto *menu = new TZMainMenu(this);
    menu->SetName(QStringLiteral("MainMenu"));
    MainMenu = menu;

    auto *file = new TZMenuItem(QStringLiteral("&File"), -30168, QStringLiteral("File1"), this);
    MainMenu->addAction(file);
    FileMenu = file->SubMenu();
    ConnectActn = addItem(FileMenu, QStringLiteral("&Connect"), -30182, QStringLiteral("ConnectActn"), this);
    ConnectUrlActn =
        addItem(FileMenu, QStringLiteral("Connect to URL"), 0, QStringLiteral("ConnectUrlActn"), this);
    ConnectUrlActn->setVisible(false);
    DisconnectActn =
        addItem(FileMenu, QStringLiteral("&Disconnect"), -30180, QStringLiteral("DisconnectActn"), this);
    FileMenu->addSeparator();
    ExitActn = addItem(FileMenu, QStringLiteral("E&xit"), -104, QStringLiteral("ExitActn"), this);
    ExitActn->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Q));
    ExitActn->setShortcutContext(Qt::WindowShortcut);

    auto *maintenance =
        new TZMenuItem(QStringLiteral("&Maintenance"), 2102595, QStringLiteral("Maintenance1"), this);
    MainMenu->addAction(maintenance);
    MaintenanceMenu = maintenance->SubMenu();
    ShowSystemInfoActn = addItem(MaintenanceMenu, QStringLiteral("System information"), 0,
                                 QStringLiteral("ShowSystemInfoActn"), this);
    ShowSystemInfoActn->setVisible(false);
    ShowLogViewerActn = addItem(MaintenanceMenu, QStringLiteral("&Log Viewer..."), 3000033,
                                QStringLiteral("ShowLogViewerActn"), this);
    ShowClientManagerActn = addItem(MaintenanceMenu, QStringLiteral("&Client Manager..."), -30193,
                                    QStringLiteral("ShowClientManagerActn"), this);

    auto *help = new TZMenuItem(QStringLiteral("Help"), -30105, QStringLiteral("Help1"), this);
    MainMenu->addAction(help);
    HelpMenu = help->SubMenu();
    ShowDocsActn = addItem(HelpMenu, QStringLiteral("Help"), 1010859, QStringLiteral("ShowDocsActn"), this);
    AboutActn = addItem(HelpMenu, QStringLiteral("About"), 9000758, QStringLiteral("AboutActn"), this);

    // The shortcuts work while the menus are closed.
    for (QAction *action : {ConnectActn, DisconnectActn, ExitActn, ShowLogViewerActn, ShowClientManagerActn,
                            ShowDocsActn, AboutActn})
        addAction(action);

    connect(ConnectActn, &QAction::triggered, this, &TZRPCApplicationMainForm::ConnectActnExecute);
    connect(DisconnectActn, &QAction::triggered, this, &TZRPCApplicationMainForm::DisconnectActnExecute);
    // Exit goes through close, so closeEvent and its Closing hook run just as they do when the
    // window frame is closed.
    connect(ExitActn, &QAction::triggered, this, &QWidget::close);
    connect(ShowLogViewerActn, &QAction::triggered, this, &TZRPCApplicationMainForm::ShowLogViewer);
    connect(ShowClientManagerActn, &QAction::triggered, this,
            &TZRPCApplicationMainForm::ShowClientManagerActnExecute);
    connect(ShowDocsActn, &QAction::triggered, this, &TZRPCApplicationMainForm::ShowDocsActnExecute);
    connect(AboutActn, &QAction::triggered, this, &TZRPCApplicationMainForm::AboutActnExecute);
}

// The old channel is left before the new one is joined, or signals of the previous core would
// still arrive here. A null core just detaches the window. Both pointers are kept bare and the
// destructor uses m_coreChannel again, so a core that goes away before the window must first be
// detached with AttachCore(nullptr).
void TZRPCApplicationMainForm::AttachCore(TZApplicationCore *core)
{
    if (m_coreChannel)
        m_channel->DisconnectFrom(m_coreChannel);
    m_core = core;
    m_coreChannel = core ? core->Channel() : nullptr;
    if (m_coreChannel)
        m_channel->ConnectTo(m_coreChannel);
}

// A panel number outside 0 to 3 is ignored, and StatusText answers it with an empty string, so
// callers need no check of their own.
void TZRPCApplicationMainForm::SetStatusText(int panel, const QString &text)
{
    if (panel >= 0 && panel < 4)
        StatusPanels[panel]->setText(text);
}

QString TZRPCApplicationMainForm::StatusText(int panel) const
{
    return panel >= 0 && panel < 4 ? StatusPanels[panel]->text() : QString();
}

QString TZRPCApplicationMainForm::DocumentationUrl()
{
    return QStringLiteral("https://docs.qiro.hu/");
}

// The viewer is a child of the window and is deleted with it. The pointer kept here is not cleared
// by a deletion elsewhere, so nothing else may delete the viewer.
TZLogViewerForm *TZRPCApplicationMainForm::GetLogViewer()
{
    if (!m_logViewer)
        m_logViewer = new TZLogViewerForm(this);
    return m_logViewer;
}

// Raising and activating also happen when the viewer is already visible, which brings one that is
// covered by other windows back to the front.
void TZRPCApplicationMainForm::ShowLogViewer()
{
    TZLogViewerForm *viewer = GetLogViewer();
    if (!viewer->isVisible())
        viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

// Widgets may be touched only on the thread they live in. A signal handled on another thread is
// therefore posted to the window's event loop, and the viewer appears a little later.
void TZRPCApplicationMainForm::HandleShowLogViewer(const TAdvSignalRec &)
{
    if (QThread::currentThread() == thread())
        ShowLogViewer();
    else
        QMetaObject::invokeMethod(this, &TZRPCApplicationMainForm::ShowLogViewer, Qt::QueuedConnection);
}

void TZRPCApplicationMainForm::AutoConnectTimerTimer()
{
    // Stopped before the hook runs: a login dialog in AutoConnect would spin its own event loop,
    // and the still repeating timer would call in here again.
    AutoConnectTimer->stop();
    // The hook decides when it is set; otherwise the core is asked, and no core counts as no
    // server manager. In that case Connect and Disconnect are greyed and the method ends before
    // AutoConnect.
    const bool hasServerManager =
        m_hooks.HasServerManager ? m_hooks.HasServerManager() : (m_core && m_core->HasServerManager());
    ConnectActn->setEnabled(hasServerManager);
    DisconnectActn->setEnabled(hasServerManager);
    if (!hasServerManager)
        return;
    if (m_hooks.AutoConnect)
        m_hooks.AutoConnect();
}

// The work is posted, not done at once, so the caller can go on to start the message loop, and the
// connect then runs inside it.
void TZRPCApplicationMainForm::ConnectBeforeShowing()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The connect may run a nested event loop in which the window is closed or even
            // deleted. The guard is tested first, because after a deletion the member flag can no
            // longer be read. The flag is reset beforehand so that an earlier close does not
            // count.
            const QPointer<TZRPCApplicationMainForm> self(this);
            m_closedWhileConnecting = false;
            AutoConnectTimerTimer();
            // A session's window works full screen (a dealership's menus are wide); the
            // frame alone, offline, keeps its own size.
            if (!self || m_closedWhileConnecting)
                return;
            if (m_clientForm)
                showFullRoom();
            else
                show();
        },
        Qt::QueuedConnection);
}

void TZRPCApplicationMainForm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The native window exists only once the widget is being shown, hence the filter is installed
    // here and not in the constructor. Qt moves a filter that is installed again instead of
    // doubling it, so repeated shows do no harm.
    if (QWindow *window = windowHandle())
        window->installEventFilter(this);
}

bool TZRPCApplicationMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // The timer only waits for the window to be on screen before the login takes the
    // focus: once it is (exposed and painted: the queued call runs after the paint), the
    // tick comes at once instead of after the rest of the 40 ms.
    if (event->type() == QEvent::Expose && watched == windowHandle() && AutoConnectTimer &&
        AutoConnectTimer->isActive() && windowHandle()->isExposed()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Tested again at the time of the call: several expose events can queue several
                // calls, and the ordinary tick may have come first. The first one to run stops the
                // timer and the rest do nothing.
                if (AutoConnectTimer->isActive())
                    AutoConnectTimerTimer();
            },
            Qt::QueuedConnection);
    }
    return TZForm::eventFilter(watched, event);
}

void TZRPCApplicationMainForm::NotAvailable(const QAction *command)
{
    AppMessageDlg(NotAvailableMessage(command->text()), mtInformation, mbOK);
}

void TZRPCApplicationMainForm::ConnectActnExecute()
{
    if (m_hooks.Connect)
        m_hooks.Connect();
    else
        NotAvailable(ConnectActn);
}

// Closes nothing itself. The request goes out as a signal on the window's channel, and the session
// is ended by whoever handles it.
void TZRPCApplicationMainForm::DisconnectActnExecute()
{
    m_channel->Send(MakeSignal(MainFormSignalCloseSession));
}

void TZRPCApplicationMainForm::ShowClientManagerActnExecute()
{
    if (m_hooks.ShowClientManager)
        m_hooks.ShowClientManager();
    else
        NotAvailable(ShowClientManagerActn);
}

// An empty IsConnected hook counts as not connected, so the user then gets the message and no page
// is opened.
void TZRPCApplicationMainForm::ShowDocsActnExecute()
{
    if (m_hooks.IsConnected && m_hooks.IsConnected()) {
        qiro::OpenHelpUrl(QUrl(DocumentationUrl()));
        return;
    }
    AppMessageDlg(
        QStringLiteral("Online help is only available when the Qiro client is connected to a system!"),
        mtInformation, mbOK);
}

void TZRPCApplicationMainForm::AboutActnExecute()
{
    if (m_hooks.ShowAbout)
        m_hooks.ShowAbout();
    else if (m_core)
        m_core->ShowAbout();
}

// Records below the critical level are dropped here; they interrupt nobody. From that level up the
// hook shows the message, or a plain error box if there is no hook.
void TZRPCApplicationMainForm::LoggerRecord(const TAdvLogRecord &record)
{
    if (record.Level < qiro::LevelCritical)
        return;
    if (m_hooks.ShowCriticalError)
        m_hooks.ShowCriticalError(record.Message);
    else
        AppMessageDlg(record.Message, mtError, mbOK);
}

void TZRPCApplicationMainForm::closeEvent(QCloseEvent *event)
{
    // The window always closes: what fails on the way out is of no use to anyone now.
    try {
        if (m_hooks.Closing)
            m_hooks.Closing();
    } catch (...) {
    }
    // The event is not passed on to the base class, because a QDialog answers a close event with
    // reject, and reject here calls close again.
    event->accept();
    // Read by ConnectBeforeShowing after the login returns, so that a window closed in the
    // meantime is not shown once more.
    m_closedWhileConnecting = true;
    setResult(0);
}

void TZRPCApplicationMainForm::SetClientForm(QWidget *form)
{
    auto *box = qobject_cast<QVBoxLayout *>(layout());
    // The previous window is only taken out of the layout and hidden, not deleted; it remains a
    // child of this one. Passing the same window again skips this step.
    if (m_clientForm && m_clientForm != form) {
        box->removeWidget(m_clientForm);
        m_clientForm->hide();
    }
    m_clientForm = form;
    if (form) {
        // Qt::Widget strips the window flags, so a form that was a top-level window becomes an
        // embedded child. Changing the parent hides a widget, which is why show follows.
        form->setParent(this, Qt::Widget);
        box->insertWidget(0, form, 1);
        form->show();
        // A shell that is still hidden is left alone, since ConnectBeforeShowing picks the size
        // when it shows the window.
        if (isVisible())
            showFullRoom();
    }
    m_area->setVisible(form == nullptr);
    StatusBar->setVisible(form == nullptr);
    // The departed client may have hidden the menu bar for one of its own, and without a client
    // this bar is the way to connect again.
    if (!form)
        SetCoreMenuVisible(true);
}

// A session's window works full screen (a dealership's menus are wide); the frame alone,
// offline, keeps its own size. Without a window manager to maximise it, the frame takes the
// screen's room itself.
void TZRPCApplicationMainForm::showFullRoom()
{
    // Already maximised, the window must not get a new geometry, which would disturb that state.
    if (isMaximized())
        return;
    if (QScreen *room = screen())
        setGeometry(room->availableGeometry());
    showMaximized();
}

void TZRPCApplicationMainForm::SetCoreMenuVisible(bool visible)
{
    MainMenu->setVisible(visible);
}

void TZRPCApplicationMainForm::keyPressEvent(QKeyEvent *event)
{
    // The shell window is no dialog to be dismissed: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Dismissal as a dialog is turned into a close, so that closeEvent and the Closing hook are not
// bypassed.
void TZRPCApplicationMainForm::reject()
{
    close();
}
