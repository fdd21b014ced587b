/*
 * Builds the main window and connects its menu, status strip, brand and site edits and timers with
 * the data module, the session and the routines that modules register by name. The constructor
 * makes layout, rule context, menu bar and timers in that order; the menu items follow on the
 * first call that needs them. A menu click runs through TModuleOpeners, where the window's own
 * commands are registered too. CreateMainMenu evaluates the menu together with its accounting
 * part, RefreshMainMenu evaluates it again without that part, and both work on the one stored menu
 * state.
 */
#include "shell/mainform.h"
#include "shell/runslot.h"
#include "base/clock.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "base/logger.h"
#include "controls/controlhooks.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zmenus.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/clientmanagerform.h"
#include "framework/ui/hotkeysform.h"
#include "framework/ui/idletimer.h"
#include "framework/ui/qirocore.h"
#include "framework/ui/rpcappmainform.h"
#include "framework/ui/tvxdatamodule.h"
#include "framework/ui/zsession.h"
#include "framework/updatingclientmanager.h"
#include "rpc/rpcsession.h"
#include "shell/accountingchecks.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/jobwatch.h"
#include "shell/menubuilder.h"
#include "shell/menucontext.h"
#include "shell/menudefinition.h"
#include "shell/menustate.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/qirosession.h"
#include "shell/runmodes.h"
#include "shell/sessionindicator.h"
#include "shell/shareddatamod.h"
#include "shell/shellmessages_p.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The guarded pointer turns null once the window is destroyed, so Instance() does not hand out a
// dangling pointer. As a static inside the function it is made on first use, whatever the order in
// which the statics of other files are built.
QPointer<TMainForm> &mainFormInstance()
{
    static QPointer<TMainForm> form;
    return form;
}

// Held for the process and not for a window: it starts off and is switched by a double click on
// the status bar.
bool g_listPriceVoucherMode = false;

// Runs the routine another module registered under the name; nothing when none did.
bool runIfRegistered(QWidget *owner, const QString &name, const QVariantList &args = {})
{
    if (!TModuleOpeners::IsRegistered(name))
        return false;
    // One name and its arguments become a menu command with a single call, so that the routine
    // takes the same path as a menu click. False can therefore mean that nothing is registered or
    // that Run itself answered false.
    TMenuCommand command;
    command.calls.append(TMenuCall{name, args, QString(), name});
    return TModuleOpeners::Run(owner, command);
}

void showNotAvailable()
{
    AppMessageDlg(NotAvailableMessage(), mtInformation, mbOK);
}

// 9474193 is 0x909091, and a Windows colour value keeps blue in the high byte and red in the low
// one: red is 0x91, green and blue are 0x90.
const QColor MainWindowGrey(0x91, 0x90, 0x90); // the Windows colour value 9474193

// A small stand-in for the program's icon: white areas take the installation's colour.
QImage defaultIcon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Without a pen drawRect covers exactly the given size. The white square from 4 to 28 leaves a
    // dark border of 4 pixels, and the dark one from 10 to 22 leaves a white ring of 6 pixels;
    // with antialiasing off there are no mixed shades at the edges.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(0, 0, 32, 32);
    p.setBrush(Qt::white);
    p.drawRect(4, 4, 24, 24);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(10, 10, 12, 12);
    return image;
}

TZLabel *makeLabel(QWidget *parent, const char *name, int textId, const QString &text)
{
    auto *label = new TZLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Id 0 stands for a label without a language text, such as the date labels and the logo: it
    // keeps the text passed in.
    if (textId != 0)
        label->Language()->SetLanguageID(textId);
    return label;
}

TZPanel *makePanel(QWidget *parent, const char *name)
{
    auto *panel = new TZPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

} // namespace

bool IsMainMenuShortcut(const QString &itemName, const QKeyCombination &key)
{
    // MenuItem makes the whole menu if it does not exist yet, so the first key asked about may
    // bear that cost. An item without a shortcut matches no key.
    const QAction *item = TMainForm::Instance() ? TMainForm::Instance()->MenuItem(itemName) : nullptr;
    return item && !item->shortcut().isEmpty() && QKeySequence(key) == item->shortcut();
}

bool ShowPartInfoOnShortcut(QKeyEvent *event, const std::function<QString()> &partNumber)
{
    // The part number is asked for through the callback only after the key has matched, so other
    // keys do not run the caller's lookup. A matching key is accepted and answered with true even
    // without a data module, so that it has no second effect elsewhere. partNumber must hold a
    // function.
    if (!IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination()))
        return false;
    event->accept();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ShowPartInfoSearch(partNumber().trimmed());
    return true;
}

bool ListPriceVoucherMode()
{
    return g_listPriceVoucherMode;
}

void SetListPriceVoucherMode(bool on)
{
    g_listPriceVoucherMode = on;
}

TMainForm *TMainForm::Instance()
{
    return mainFormInstance().data();
}

TMainForm::TMainForm(TZApplicationSession *session, Tdata_mod *dataModule, QWidget *parent)
    : TZForm(parent), m_session(session), m_dataMod(dataModule)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("QIRO"));
    Language()->SetLanguageID(-1);
    SetUseCaptionPrefix(false);
    SetTopic(QStringLiteral("html/index.html"));
    // Set before the layout and the menu are built, so code called from here on already finds this
    // window through Instance(), though it is still under construction.
    mainFormInstance() = this;
    m_originalIcon = defaultIcon();
    setWindowIcon(QIcon(QPixmap::fromImage(m_originalIcon)));

    // buildLayout has to come before buildMenu, which hangs the menu bar into the window's layout
    // and casts that layout to the QVBoxLayout created here.
    buildLayout();
    m_ruleContext = std::make_unique<TShellMenuContext>(dataModule, this);
    buildMenu();

    auto makeTimer = [this](const char *name, int interval) {
        auto *t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        return t;
    };
    // Intervals are in milliseconds: 300000 is five minutes, 100000 is 100 seconds and 500 is half
    // a second. The helper only sets them; setInterval does not start a timer that is not running.
    timer = makeTimer("timer", 300000);
    Timer_c = makeTimer("Timer_c", 300000);
    timer_ZCFM = makeTimer("timer_ZCFM", 100000);
    timer_session = makeTimer("timer_session", 1000);
    timer_job = makeTimer("timer_job", 1000);
    timer_blink = makeTimer("timer_blink", 500);

    // The job watch receives timers and callbacks instead of the window itself. The two menu
    // callbacks go through MenuItemVisible and so make the menu if it is missing, and those that
    // use m_dataMod test it on each call, because it can be null by the time they run.
    TMainFormTimers timers;
    timers.timer = timer;
    timers.Timer_c = Timer_c;
    timers.timer_ZCFM = timer_ZCFM;
    timers.timer_session = timer_session;
    timers.timer_job = timer_job;
    timers.crmMenuVisible = [this] { return MenuItemVisible(QStringLiteral("CRMmodul2")); };
    timers.zcfmMenuVisible = [this] { return MenuItemVisible(QStringLiteral("mi_ZCFM")); };
    timers.runModeGiven = [] {
        TZApplicationCore *core = qiro::ApplicationCore();
        return core && !core->Config().Mode.isEmpty();
    };
    timers.sysParamInt = [this](const QString &code) {
        return m_dataMod ? m_dataMod->GetSysParamInt(code) : 0;
    };
    timers.armIdleTimer = [this] {
        if (m_dataMod)
            m_dataMod->initIdleTimerProc();
    };
    timers.stopIdleTimer = [] { ConfigureIdleTimer(0, false); };
    timers.showExpiredDebtWarning = [](const QString &name, double amount) {
        // activeWindow() is null while no window of the program is active, so a routine registered
        // under this name has to cope with a null owner.
        runIfRegistered(QApplication::activeWindow(), QStringLiteral("ShowExpiredDebtWarning"),
                        {name, amount});
    };
    timers.showServerJobsView = [](const QString &jobId) {
        runIfRegistered(QApplication::activeWindow(), QStringLiteral("ShowServerJobsView"), {jobId});
    };
    timers.askYesNo = [](const QString &text) { return qiro::detail::AskShellQuestion(text); };
    m_jobWatch = std::make_unique<TServerJobWatch>(session, nullptr, timers);
    connect(timer_job, &QTimer::timeout, this, [this] { m_jobWatch->PollServerJobs(); });

    // The indicator writes to status panel 4 through the first callback. It is handed
    // timer_session as well, whose timeouts come back to it by way of timer_sessionTimer and Tick.
    m_sessionIndicator =
        std::make_unique<TSessionIndicator>([this](const QString &text) { SetPanelText(4, text); },
                                            [] {
                                                TZApplicationCore *core = qiro::ApplicationCore();
                                                if (core && core->ClientManager())
                                                    RemoveObsoleteClient(core->ClientManager());
                                            },
                                            TSessionIndicator::Clock(), timer_session);
    connect(timer_session, &QTimer::timeout, this, &TMainForm::timer_sessionTimer);
    connect(timer_blink, &QTimer::timeout, this, &TMainForm::timer_blinkTimer);
    // The task alarms, reminders and the queue panel belong to the CRM and reception
    // modules; each registers its check under these names when it is built.
    connect(timer, &QTimer::timeout, this,
            [] { runIfRegistered(nullptr, QStringLiteral("CheckTaskAlarms")); });
    connect(Timer_c, &QTimer::timeout, this,
            [] { runIfRegistered(nullptr, QStringLiteral("CheckReminders")); });
    connect(timer_ZCFM, &QTimer::timeout, this,
            [] { runIfRegistered(nullptr, QStringLiteral("RefreshQueuePanel")); });

    // Before login: nobody, off line.
    SetPanelText(
        1, AdvFormat(QStringLiteral("%s %s"), {GetLangText(1000311, QStringLiteral("Ügyintéző:")),
                                               GetLangText(-30254, QStringLiteral("Nem hitelesített"))}));
    SetPanelText(
        2, AdvFormat(QStringLiteral("%s %s"), {GetLangText(1000312, QStringLiteral("Adatrendszer:")),
                                               GetLangText(-30253, QStringLiteral("Nincs bejelentkezve"))}));
    // Panel 4 is the one the session indicator writes to, so this text stands until its first
    // report.
    SetPanelText(4, QStringLiteral("OFF line: "));
    SetPanelText(5, AdvFormat(QStringLiteral("%s %s"), {GetLangText(1000929, QStringLiteral("Aktuális év :")),
                                                        QString::number(qiro::ClockToday().year())}));
    m_unpostedOffered = false;
    sendHostCommand(QStringLiteral("Application.Create"));
    ZFormResize();
}

TMainForm::~TMainForm()
{
    // An exception that leaves a destructor ends the program. sendHostCommand catches only the
    // Exception class, so whatever else the call may throw is stopped here.
    try {
        sendHostCommand(QStringLiteral("Application.Destroy"));
    } catch (...) {
    }
    // A newer window may already have taken the place of this one; then the pointer and the
    // caption suffix belong to it and are left alone. The comparison still works here because a
    // guarded pointer is cleared only in Qt's base class destructors, which run later.
    if (mainFormInstance() == this) {
        mainFormInstance() = nullptr;
        // The suffix names this window's data system in every window's caption; with the
        // main window gone there is no session for it to name.
        SetFormCaptionSuffix(QString());
    }
}

void TMainForm::buildLayout()
{
    // The rows stand from top to bottom as address bar, top panel, client area, brand bar and
    // status strip. Only the client area is added with a stretch, so it takes all height that the
    // fixed rows leave. The address bar, the brand bar and the warnings panel start hidden.
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    AddressBar = makePanel(this, "AddressBar");
    AddressBar->setFixedHeight(40);
    auto *addressLayout = new QHBoxLayout(AddressBar);
    addressLayout->setContentsMargins(2, 2, 2, 2);
    auto makeButton = [this](const char *name, int hintId, const QString &hint) {
        auto *b = new TZSpeedButton(AddressBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(35, 35);
        b->setToolTip(GetLangText(hintId, hint));
        return b;
    };
    btnAddressBarBack = makeButton("btnAddressBarBack", -30126, QStringLiteral("Vissza"));
    btnAddressBarForward = makeButton("btnAddressBarForward", -30125, QStringLiteral("Előre"));
    btnAddressBarRefresh = makeButton("btnAddressBarRefresh", -30124, QStringLiteral("Frissítés"));
    btnAddressBarHome = makeButton("btnAddressBarHome", -30123, QStringLiteral("Kezdőlap"));
    UrlEdit = new TZEdit(AddressBar);
    UrlEdit->setObjectName(QStringLiteral("UrlEdit"));
    UrlEdit->setText(QStringLiteral("https://"));
    UrlEdit->setEnabled(false);
    // UrlEdit alone has a stretch and takes the width that the four fixed buttons leave.
    for (QWidget *w : std::initializer_list<QWidget *>{btnAddressBarBack, btnAddressBarForward,
                                                       btnAddressBarRefresh, btnAddressBarHome, UrlEdit})
        addressLayout->addWidget(w, w == UrlEdit ? 1 : 0);
    AddressBar->setVisible(false);
    root->addWidget(AddressBar);

    pnlMainTop = makePanel(this, "pnlMainTop");
    pnlMainTop->setFixedHeight(140);
    root->addWidget(pnlMainTop);

    pnlMainClient = makePanel(this, "pnlMainClient");
    root->addWidget(pnlMainClient, 1);
    auto *clientLayout = new QHBoxLayout(pnlMainClient);
    clientLayout->setContentsMargins(5, 5, 5, 5);
    warnings_panel = makePanel(pnlMainClient, "warnings_panel");
    warnings_panel->setFixedWidth(400);
    // A child widget fills its background with the palette's Window colour only when this is set;
    // without it the silver below would not show.
    warnings_panel->setAutoFillBackground(true);
    QPalette silver = warnings_panel->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    warnings_panel->setPalette(silver);
    warnings_panel_inner = makePanel(warnings_panel, "warnings_panel_inner");
    auto *warningsOuter = new QVBoxLayout(warnings_panel);
    warningsOuter->addWidget(warnings_panel_inner);
    auto *inner = new QVBoxLayout(warnings_panel_inner);
    QFont warningFont(QStringLiteral("Times"));
    warningFont.setPixelSize(27);
    auto warningLabel = [&](const char *name, int id, const QString &text) {
        TZLabel *l = makeLabel(warnings_panel_inner, name, id, text);
        l->setFont(warningFont);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: red"));
        l->setWordWrap(true);
        return l;
    };
    // The date labels start empty and without a language id, because ShowAccountingWarnings writes
    // a formatted text into them.
    auto dateLabel = [&](const char *name) {
        TZLabel *l = makeLabel(warnings_panel_inner, name, 0, QString());
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    Warnings1Label = warningLabel("Warnings1Label", 9002251, QStringLiteral("Figyelmeztetés"));
    inner->addWidget(Warnings1Label);
    inner->addSpacing(48);
    Warnings2Label =
        warningLabel("Warnings2Label", 9002248, QStringLiteral("Az éves könyvelési zárás esedékes!"));
    inner->addWidget(Warnings2Label);
    DateZLabel2 = dateLabel("DateZLabel2");
    inner->addWidget(DateZLabel2);
    Warnings3Label = warningLabel("Warnings3Label", 9002250, QStringLiteral("Az ÁFA zárás esedékes!"));
    inner->addWidget(Warnings3Label);
    DateZLabel3 = dateLabel("DateZLabel3");
    inner->addWidget(DateZLabel3);
    inner->addStretch();
    warnings_panel->setVisible(false);
    clientLayout->addWidget(warnings_panel);

    // The logo is placed by ZFormResize, not by a layout.
    auto *logoArea = new QWidget(pnlMainClient);
    logoArea->setObjectName(QStringLiteral("LogoArea"));
    clientLayout->addWidget(logoArea, 1);
    DMSLogoImage = makeLabel(logoArea, "DMSLogoImage", 0, QString());
    DMSLogoImage->installEventFilter(this);
    // The area gets its new size from the layout, which can happen without a resize of the window,
    // for instance when the warnings panel appears beside it. Its own Resize event, seen in
    // eventFilter, is what places the logo again.
    logoArea->installEventFilter(this);

    pnlBrand = makePanel(this, "pnlBrand");
    pnlBrand->setFixedHeight(27);
    pnlBrand->setFrameShape(QFrame::Panel);
    pnlBrand->setFrameShadow(QFrame::Sunken);
    auto *brandLayout = new QHBoxLayout(pnlBrand);
    brandLayout->setContentsMargins(4, 1, 4, 1);
    l_brand = makeLabel(pnlBrand, "l_brand", 2102554, QStringLiteral("Márka"));
    e_brand = new TZComboEdit(pnlBrand);
    e_brand->setObjectName(QStringLiteral("e_brand"));
    e_brand->setFixedWidth(137);
    lb_site = makeLabel(pnlBrand, "lb_site", 1000101, QStringLiteral("Telephely"));
    e_site = new TZComboEdit(pnlBrand);
    e_site->setObjectName(QStringLiteral("e_site"));
    e_site->setFixedWidth(289);
    brandLayout->addWidget(l_brand);
    brandLayout->addWidget(e_brand);
    brandLayout->addSpacing(12);
    brandLayout->addWidget(lb_site);
    brandLayout->addWidget(e_site);
    brandLayout->addStretch();
    lb_site->setVisible(false);
    pnlBrand->setVisible(false);
    root->addWidget(pnlBrand);
    connect(e_brand, &TZCustomComboEdit::OnButtonClick, this, &TMainForm::e_brandButtonClick);
    connect(e_site, &TZCustomComboEdit::OnButtonClick, this, &TMainForm::mi_site_selectClick);
    // The edits show the session's names only: typing puts them back at once.
    connect(e_brand, &QLineEdit::textChanged, this, [this](const QString &text) {
        // setText raises textChanged once more, but then the text equals m_brandName and the
        // second call does nothing, so the handler does not loop.
        if (text != m_brandName)
            e_brand->setText(m_brandName);
    });
    connect(e_site, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text != m_siteName)
            e_site->setText(m_siteName);
    });
    // Delete and Backspace are caught in eventFilter before the edit sees them, and clear the
    // session's brand.
    e_brand->installEventFilter(this);

    ZPanel1 = makePanel(this, "ZPanel1");
    ZPanel1->setFixedHeight(25);
    auto *bottom = new QHBoxLayout(ZPanel1);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    ZPanel3 = makePanel(ZPanel1, "ZPanel3");
    ZPanel2 = makePanel(ZPanel1, "ZPanel2");
    ZPanel2->setFixedWidth(28);
    // A click on this panel reaches the window as a mouse release in eventFilter.
    ZPanel2->installEventFilter(this);
    bottom->addWidget(ZPanel3, 1);
    bottom->addWidget(ZPanel2);
    mainStatusBar = new TZStatusBar(ZPanel3);
    mainStatusBar->setObjectName(QStringLiteral("mainStatusBar"));
    mainStatusBar->setSizeGripEnabled(false);
    auto *statusLayout = new QHBoxLayout(ZPanel3);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->addWidget(mainStatusBar);
    // The panel numbers used elsewhere follow from this list: 0 marks the list price mode, 1 the
    // user, 2 the data system, 3 the version, 4 the session indicator and 5 the current year.
    // Inserting a width in the middle would shift every SetPanelText call behind it.
    for (int width : {20, 300, 0, 350, 50, 100})
        mainStatusBar->AddPanel(width);
    // Panel 2 is filled but has no width, as in the designed window.
    if (QLabel *hidden = mainStatusBar->findChildren<QLabel *>().value(2))
        hidden->setVisible(false);
    // First texts only: the constructor writes panels 1 and 5 again, in the active language, once
    // the layout stands.
    mainStatusBar->SetPanelText(1, QStringLiteral("User:"));
    mainStatusBar->SetPanelText(3, QStringLiteral("Version:"));
    mainStatusBar->SetPanelText(5, QStringLiteral("Current year:"));
    mainStatusBar->installEventFilter(this);
    // A panel's Resize event goes to its label and not to the bar, and FitStatusStrip depends on
    // it, so each label needs the filter as well. The loop has to come after AddPanel, which
    // creates the labels.
    for (QLabel *l : mainStatusBar->findChildren<QLabel *>())
        l->installEventFilter(this);
    l_webloader = makeLabel(ZPanel2, "l_webloader", 0, QStringLiteral("!"));
    QFont bold = l_webloader->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    l_webloader->setFont(bold);
    l_webloader->setStyleSheet(QStringLiteral("color: red"));
    l_webloader->setVisible(false);
    root->addWidget(ZPanel1);

    // Comes after the panels are made, since SetBackgroundColor goes through pnlMainTop and
    // pnlMainClient as well as the window.
    SetBackgroundColor(MainWindowGrey);
    resize(1270, 594);
}

void TMainForm::SetBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    for (QWidget *w : std::initializer_list<QWidget *>{this, pnlMainTop, pnlMainClient}) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, color);
        w->setPalette(p);
    }
}

QString TMainForm::PanelText(int index) const
{
    return mainStatusBar->PanelText(index);
}

void TMainForm::SetPanelText(int index, const QString &text)
{
    mainStatusBar->SetPanelText(index, text);
}

void TMainForm::ShowBrandName(const QString &name)
{
    // The name is stored before the edit is filled: the textChanged handler restores m_brandName,
    // and in the other order it would replace the new name with the old one.
    m_brandName = name;
    e_brand->setText(name);
}

void TMainForm::ShowSiteName(const QString &name)
{
    // Stored first for the same reason as the brand name: the handler of e_site compares with
    // m_siteName.
    m_siteName = name;
    e_site->setText(name);
}

void TMainForm::SetMenuAttached(bool attached)
{
    // One of two menus shows at a time: attaching this window's menu hides that of the core's main
    // form, and detaching brings it back. The items are made before the menu is shown; detaching
    // alone does not make them.
    m_menuAttached = attached;
    if (attached)
        EnsureMenu();
    menuQiro->setVisible(attached);
    if (auto *core = qiro::ApplicationCore(); core && core->RpcMainForm())
        core->RpcMainForm()->SetCoreMenuVisible(!attached);
}

void TMainForm::ZFormResize()
{
    // Nothing can be placed until buildLayout has made the logo label.
    if (!DMSLogoImage)
        return;
    QWidget *area = DMSLogoImage->parentWidget();
    // The logo is shown at the picture's own size and not scaled; a label without a picture falls
    // back to its size hint.
    const QSize logo =
        DMSLogoImage->pixmap().isNull() ? DMSLogoImage->sizeHint() : DMSLogoImage->pixmap().size();
    DMSLogoImage->resize(logo);
    DMSLogoImage->move(LogoPosition(area->size(), logo));
}

QPoint TMainForm::LogoPosition(const QSize &client, const QSize &logo)
{
    // Each direction is decided by itself: centred where the logo fits, starting at 0 where it
    // does not, so that its top left corner stays in view. A client area of 1000 by 400 with a
    // logo of 600 by 500 gives x = (1000 - 600) / 2 = 200 and y = 0.
    const int w = client.width(), h = client.height();
    const int lw = logo.width(), lh = logo.height();
    if (w >= lw && h >= lh)
        return QPoint((w - lw) / 2, (h - lh) / 2);
    return QPoint(w < lw ? 0 : (w - lw) / 2, h < lh ? 0 : (h - lh) / 2);
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    TZForm::resizeEvent(event);
    ZFormResize();
}

// The main window is the frame's working window, not a dialog: Escape (which closes the
// program's dialogs) would leave the frame empty, without menu and without a way back.
// The session ends through the File menu's Exit alone.
void TMainForm::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // The two resize checks only look on: the event is not consumed and still goes to the base
    // class at the end. The clicks and keys further down are consumed with true.
    if (event->type() == QEvent::Resize && DMSLogoImage && watched == DMSLogoImage->parentWidget())
        ZFormResize();
    if (event->type() == QEvent::Resize && watched->parent() == mainStatusBar)
        if (auto *panel = qobject_cast<QLabel *>(watched))
            FitStatusStrip(panel);
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == mainStatusBar || (watched->parent() == mainStatusBar))) {
        mainStatusBarDblClick();
        // Stops the event at the label. Passed on, it could travel up to the bar, which has the
        // same filter, and a second call would switch the mode straight back.
        return true;
    }
    if (watched == ZPanel2 && event->type() == QEvent::MouseButtonRelease) {
        ZPanel2Click();
        return true;
    }
    if (watched == e_brand && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Either key clears the whole brand at once. Other keys reach the edit, where the
        // textChanged handler puts the session's name back.
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            e_brandClear();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void TMainForm::FitStatusStrip(const QLabel *panel)
{
    // The strip is 25 pixels as designed, but its frames and the status bar's own spacing
    // leave its panels less than a line of the session's font with the accents of its
    // capitals and the tails of its small letters ("Ügyintéző", "Aktuális év"): it grows by
    // what they lack, and never shrinks, so that it settles at once.
    // The text stands in the middle of its panel: the room it needs is its line and, on
    // either side, what its ink takes beyond the line.
    const QFontMetrics fm(panel->font());
    const QRect ink = fm.tightBoundingRect(QStringLiteral("ÁÉŐÜÖČŘgjpqy"));
    // Ink coordinates count from the baseline, with negative values above it. With ascent 12,
    // descent 3, ink top -14 and ink bottom 3, the ink goes 2 beyond the line above and 0 below,
    // so beyond is 2. A line height of 15 then needs 15 + 2 * 2 = 19 pixels, and a panel with 17
    // inside makes the strip grow by 2.
    const int beyond = qMax(0, qMax(-ink.top() - fm.ascent(), ink.bottom() - fm.descent()));
    const int needed = fm.height() + 2 * beyond;
    const int inner = panel->height() - 2 * panel->frameWidth();
    // A hidden panel, such as panel 2, says nothing about the strip, and one that is not laid out
    // yet may have no inner height; both are passed over.
    if (!panel->isHidden() && inner > 0 && inner < needed)
        ZPanel1->setFixedHeight(ZPanel1->height() + needed - inner);
}

void TMainForm::changeEvent(QEvent *event)
{
    TZForm::changeEvent(event);
    // Qt can report the same state several times in a row; sendHostCommand drops the repeats.
    if (event->type() == QEvent::ActivationChange)
        sendHostCommand(isActiveWindow() ? QStringLiteral("Application.Activate")
                                         : QStringLiteral("Application.Deactivate"));
}

void TMainForm::mainStatusBarDblClick()
{
    // The mode can be switched only with a data module, the system parameter and the user's right
    // together; otherwise the double click has no effect.
    if (!m_dataMod || !m_dataMod->GetSysParamFlag(QStringLiteral("voucher_listprice")) ||
        !HasRight(QStringLiteral("make_voucher_listprice"), false))
        return;
    SetListPriceVoucherMode(!ListPriceVoucherMode());
    // Written from the mode after the change, so that the X stands for the mode being on and an
    // empty panel for off.
    SetPanelText(0, ListPriceVoucherMode() ? QStringLiteral("X") : QString());
}

std::function<int(QWidget *, int)> &TMainForm::BrandChooser()
{
    // The reference lets a module put its chooser in by assignment; until then the function is
    // empty, and callers test it before the call. It takes the owner window and the current brand
    // id and returns the chosen id, or a negative number when nothing was chosen.
    static std::function<int(QWidget *, int)> chooser;
    QIRO_NOTE_SLOT(chooser);
    return chooser;
}

std::function<int(QWidget *, int)> &TMainForm::LanguageChooser()
{
    // Works like the brand slot, but what goes in and comes out is a language index counted from
    // 0, again negative when nothing was chosen.
    static std::function<int(QWidget *, int)> chooser;
    QIRO_NOTE_SLOT(chooser);
    return chooser;
}

namespace {

// The session's brand becomes the chosen one, and the main menu follows it.
void mfApplyBrand(Tdata_mod *dm, int brand)
{
    // The menu is refreshed last because RefreshMainMenu reads the current brand, for instance for
    // the caption of the checklist search. The own-site data are emptied in between, so those of
    // the former brand do not stay with the new one.
    dm->SetSessionBrand(brand, true, 0);
    dm->SetOwnSiteData(QVariant());
    if (TMainForm *main = TMainForm::Instance())
        main->RefreshMainMenu(false);
}

} // namespace

void TMainForm::e_brandButtonClick()
{
    if (!m_dataMod)
        return;
    if (!BrandChooser()) {
        showNotAvailable();
        return;
    }
    const int brand = BrandChooser()(this, m_dataMod->CurrentBrandId());
    // Only a negative number means cancelled. A 0 goes on and leaves the session without a brand,
    // as e_brandClear does.
    if (brand < 0)
        return;
    mfApplyBrand(m_dataMod, brand);
}

bool TMainForm::RequireBrand(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // True lets the caller go on: without a data module, with a brand already chosen or with the
    // parameter switched off there is nothing to demand.
    if (!dm || dm->CurrentBrandId() > 0 || !dm->GetSysParamFlag(QStringLiteral("main_brand_required")))
        return true;
    const QString text = GetLangText(1012012, QStringLiteral("A főmenüben válasszon márkát!"));
    // Without a chooser the user can only be told what is missing. With one, the same text becomes
    // a question, and a yes opens the chooser on the spot.
    if (!BrandChooser()) {
        AppMessageDlg(text, mtWarning, mbOK);
        return false;
    }
    if (AppMessageDlg(text + QLatin1Char('\n') + GetLangText(9520004, QStringLiteral("Kiválasztja most a márkát?")),
                      mtConfirmation, mbYes | mbNo, mbYes) != mrYes)
        return false;
    const int brand = BrandChooser()(owner, 0);
    if (brand > 0)
        mfApplyBrand(dm, brand);
    // The answer is read from the session and not from the chooser's result, so a cancelled choice
    // and a brand the session did not take both count as none.
    return dm->CurrentBrandId() > 0;
}

void TMainForm::e_brandClear()
{
    if (!m_dataMod)
        return;
    // The steps of mfApplyBrand with brand 0, which stands for no brand.
    m_dataMod->SetSessionBrand(0, true, 0);
    m_dataMod->SetOwnSiteData(QVariant());
    RefreshMainMenu(false);
}

void TMainForm::ZPanel2Click()
{
    // The browser help window belongs to the document output module.
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Twebhiew_help_frm"),
                                   {},
                                   QStringLiteral("documents"),
                                   QStringLiteral("ShowModal(Twebhiew_help_frm)")});
    TModuleOpeners::Run(this, command);
}

void TMainForm::mi_site_selectClick()
{
    if (m_dataMod)
        m_dataMod->SwitchSessionSite();
}

void TMainForm::mi_disconnectClick(bool reconnect)
{
    if (m_dataMod) {
        // A failure here is logged and the disconnect goes on; otherwise a broken connection could
        // keep the user from leaving the session.
        try {
            m_dataMod->DropSessionUser();
        } catch (const Exception &e) {
            Logger->LogObj(qiro::LevelWarning, this, e.Message());
        }
    }
    TZApplicationCore *core = qiro::ApplicationCore();
    TZRPCApplicationMainForm *coreWindow = core ? core->RpcMainForm() : nullptr;
    if (!coreWindow)
        return;
    // The session and this window go with the disconnect: the core's actions run after
    // this click has returned.
    QMetaObject::invokeMethod(
        coreWindow,
        [coreWindow, reconnect] {
            // By now the main window may be gone, so the lambda captures only the core window and
            // the flag, not this. The core window is also the receiver of the queued call, which
            // Qt drops if that window is destroyed first. The disconnect has to precede the
            // connect.
            coreWindow->DisconnectActn->trigger();
            if (reconnect)
                coreWindow->ConnectActn->trigger();
        },
        Qt::QueuedConnection);
}

void TMainForm::mi_refreshClick()
{
    if (!m_dataMod)
        return;
    // The accounting settings first: the accounting area reopens them when it is built.
    runIfRegistered(this, QStringLiteral("ReopenAccountingSettings"));
    QString step;
    m_dataMod->getInitData(step);
    // This also loads the style sheets again with the default style and refreshes the menu.
    m_dataMod->SetSessionBrand(m_dataMod->CurrentBrandId(), true, 0);
    m_dataMod->setApplicationIconColor();
}

void TMainForm::mi_language_changeClick()
{
    TZLanguageSource *source = GetLanguageSource();
    if (!LanguageChooser()) {
        showNotAvailable();
        return;
    }
    const int index = LanguageChooser()(this, source ? source->ActiveLanguage() : 0);
    // Nothing has been changed up to here, so a cancelled choice leaves forms, texts and session
    // as they were.
    if (index < 0)
        return;
    // The cast gives null when the session is gone or of another class; the form cleanup is then
    // skipped and the language change still goes on.
    if (auto *session = qobject_cast<TQiroSession *>(m_session.data()))
        session->ClearForms();
    if (source)
        source->SetActiveLanguage(index);
    if (m_dataMod) {
        // The chooser counts languages from 0 and the session from 1: index 0 is stored as
        // language 1, index 2 as language 3.
        m_dataMod->SetSessionLanguage(m_session, index + 1);
        m_dataMod->setMainFormScreenInfo(true, true);
    }
}

void TMainForm::Exit1Click()
{
    TZApplicationCore *core = qiro::ApplicationCore();
    // Closing the core's main window lets its own close handling run. Only without that window is
    // the event loop ended directly, with the core's exit code, or 0 when there is no core either.
    if (core && core->MainWindow())
        core->MainWindow()->close();
    else
        QCoreApplication::exit(core ? core->ExitCode() : 0);
}

void TMainForm::timer_sessionTimer()
{
    m_sessionIndicator->Tick();
}

void TMainForm::timer_blinkTimer()
{
    // isHidden() reads the mark's own flag. isVisible() is also false while a parent is hidden,
    // and the mark would then be switched on at each tick instead of alternating.
    l_webloader->setVisible(l_webloader->isHidden());
}

void TMainForm::wmuserchanged()
{
    if (m_dataMod)
        m_dataMod->AfterUserChanged();
}

void TMainForm::sendHostCommand(const QString &command)
{
    TZApplicationCore *core = qiro::ApplicationCore();
    // Host commands exist only in socket mode and need a live session; in all other cases the
    // callers may call this freely and nothing happens.
    if (!core || !core->Config().SocketMode || !m_session)
        return;
    // Repeats are left out: Activate, Activate, Deactivate sends two commands. The command is
    // remembered before the call, so a failed one is not sent again until another has come
    // between.
    if (command == m_lastHostCommand)
        return;
    m_lastHostCommand = command;
    QWidget *active = QApplication::activeWindow();
    Logger->InfoFmt(QStringLiteral("Sending command: %s, ActiveForm: %s | %s ..."),
                    {command, active ? active->objectName() : QString(),
                     active ? QString::fromLatin1(active->metaObject()->className()) : QString()});
    QVariant reply;
    try {
        reply = m_session->Call(QStringLiteral("CommandInterface.command"), {command}, true);
    } catch (const Exception &e) {
        Logger->ErrorFmt(
            QStringLiteral(
                "Error while sending command: %s. Response: %s. Error \"%s\" with message \"%s\"."),
            {command, reply.toString(), QString::fromLatin1(e.ClassName()), e.Message()});
    }
}

TMenuRuleContext &TMainForm::RuleContext()
{
    return *m_ruleContext;
}

// --- Main menu ------------------------------------------------------------------

namespace {

std::shared_ptr<const TMenuDefinition> menuDefinition()
{
    // Read once per process: the data are compiled in and never change.
    static const std::shared_ptr<const TMenuDefinition> definition =
        std::make_shared<const TMenuDefinition>(TMenuDefinition::FromResources());
    return definition;
}

} // namespace

void TMainForm::buildMenu()
{
    menuQiro = new TZMainMenu(this);
    menuQiro->SetName(QStringLiteral("menuQiro"));
    static_cast<QVBoxLayout *>(layout())->setMenuBar(menuQiro);
    // The commands are registered now although the items come later, in EnsureMenu. The menu then
    // stays hidden until SetMenuAttached(true).
    registerShellCommands();
    menuQiro->setVisible(false);
}

void TMainForm::EnsureMenu()
{
    // The menu's thousand items are read and made when first asked for (after the login),
    // so that the login dialog does not wait for them.
    if (m_menuBuilder)
        return;
    // The builder also serves as the sign that the menu exists. The state is created together with
    // it, so after EnsureMenu both pointers may be used without a test.
    m_menuBuilder = std::make_unique<TMainMenuBuilder>(menuDefinition());
    m_menuBuilder->Build(menuQiro, [this](const TMenuItemDef &item) { runMenuCommand(item); });
    m_menuState = std::make_unique<TMenuState>(menuDefinition()->Count() ? TMenuState(*menuDefinition())
                                                                         : TMenuState());
}

void TMainForm::registerShellCommands()
{
    // The main window's own commands go through the same registry as every module's.
    QPointer<TMainForm> self(this);
    // The registry may keep these functions after the window is destroyed, so they hold a guarded
    // pointer and answer false once it is null. The inner lambda copies run, since the parameter
    // itself ends with the call of reg.
    auto reg = [self](const char *name, std::function<void(TMainForm *, const QVariantList &)> run) {
        TModuleOpeners::Register(QString::fromLatin1(name), [self, run](QWidget *, const QVariantList &args) {
            if (!self)
                return false;
            run(self, args);
            return true;
        });
    };
    // Connecting from the menu is a disconnect followed by the core's connect action, so both
    // items share one routine and differ only in the flag.
    reg("mi_connectClick", [](TMainForm *f, const QVariantList &) { f->mi_disconnectClick(true); });
    reg("mi_disconnectClick", [](TMainForm *f, const QVariantList &) { f->mi_disconnectClick(false); });
    reg("ReLoginFromMenu", [](TMainForm *f, const QVariantList &) {
        if (f->m_dataMod)
            f->m_dataMod->ReLoginFromMenu();
    });
    reg("SwitchSessionSite", [](TMainForm *f, const QVariantList &) { f->mi_site_selectClick(); });
    reg("e_brandButtonClick", [](TMainForm *f, const QVariantList &) { f->e_brandButtonClick(); });
    reg("mi_refreshClick", [](TMainForm *f, const QVariantList &) { f->mi_refreshClick(); });
    reg("mi_language_changeClick", [](TMainForm *f, const QVariantList &) { f->mi_language_changeClick(); });
    reg("ChangeOwnPassword", [](TMainForm *f, const QVariantList &) {
        if (f->m_dataMod)
            f->m_dataMod->ChangeOwnPassword();
    });
    reg("LockWindow", [](TMainForm *f, const QVariantList &) {
        if (f->m_dataMod)
            f->m_dataMod->LockWindow();
    });
    reg("Exit1Click", [](TMainForm *f, const QVariantList &) { f->Exit1Click(); });
    // The subjects and templates of the invoice e-mail notifications (read and write
    // method of the document-exchange interface).
    reg("EditQexchangeTemplate", [](TMainForm *f, const QVariantList &args) {
        // Both names come from the arguments of the menu command; with fewer than two nothing is
        // called.
        if (f->m_dataMod && args.size() >= 2)
            f->m_dataMod->EditServerText(args.at(0).toString(), args.at(1).toString());
    });
    // The data module's commands of the menu.
    for (const auto &[name, command] :
         std::initializer_list<std::pair<const char *, void (Tdata_mod::*)()>>{
             {"ShowSupportInfo", &Tdata_mod::ShowSupportInfo},
             {"CreateSystemBrand", &Tdata_mod::CreateSystemBrand},
             {"OpenVehiclePriceListMaintenance", &Tdata_mod::OpenVehiclePriceListMaintenance}})
        reg(name, [command](TMainForm *f, const QVariantList &) {
            // The ->* operator for a pointer to a member function needs the plain pointer, hence
            // data().
            if (f->m_dataMod)
                (f->m_dataMod.data()->*command)();
        });
    // The remote-tools front end opens in the desktop's browser.
    reg("BuildTrevixFrontendUrl", [](TMainForm *f, const QVariantList &) {
        if (!f->m_dataMod)
            return;
        const QString url = f->m_dataMod->BuildTrevixFrontendUrl();
        if (url.isEmpty())
            AppMessageDlg(GetLangText(0, QStringLiteral("A távoli eszközök címe nincs beállítva a szerveren.")),
                          mtInformation, mbOK);
        else if (!qiro::OpenUrl(QUrl(url)))
            AppMessageDlg(FormatB(GetLangText(0, QStringLiteral("A cím nem nyitható meg: %s")), {url}), mtError,
                          mbOK);
    });
    // The terminal's shortcuts: plain F2 to F10 may be given; OK stores them.
    reg("ShowHotKeysDialog", [](TMainForm *f, const QVariantList &) {
        QList<QKeySequence> allowed;
        // Qt numbers the function keys one after another, so the loop yields the nine keys from F2
        // to F10; F1 is not offered.
        for (int key = Qt::Key_F2; key <= Qt::Key_F10; ++key)
            allowed << QKeySequence(key);
        // The dialog works on the menu itself and SaveShortcuts takes the same menu, so saving
        // follows only after the dialog has been accepted.
        if (RunHotKeysDialog(f->menuQiro, allowed) && f->m_dataMod)
            f->m_dataMod->SaveShortcuts(f->menuQiro);
    });
    reg("StartBydPartListImport", [](TMainForm *f, const QVariantList &) {
        if (f->m_dataMod)
            f->m_dataMod->StartBydPartListImport();
    });
    reg("ReportErrorManually", [](TMainForm *, const QVariantList &) { OpenErrorReport(true, false); });
    // Takes a pointer to one of the core window's action members and looks the window up at the
    // click, not at registration. A core window that is made or replaced later is therefore found,
    // and without one the click does nothing.
    auto coreAction = [](QAction *TZRPCApplicationMainForm::*member) {
        return [member](TMainForm *, const QVariantList &) {
            TZApplicationCore *core = qiro::ApplicationCore();
            if (TZRPCApplicationMainForm *w = core ? core->RpcMainForm() : nullptr)
                (w->*member)->trigger();
        };
    };
    reg("mi_helpClick", coreAction(&TZRPCApplicationMainForm::ShowDocsActn));
    reg("miLogViewerClick", coreAction(&TZRPCApplicationMainForm::ShowLogViewerActn));
    reg("miClientManagerClick", coreAction(&TZRPCApplicationMainForm::ShowClientManagerActn));
    reg("CheckAccountingWarnings", [](TMainForm *f, const QVariantList &) { f->runAccountingWarnings(); });
    reg("ShowUnpostedVouchersOnce", [](TMainForm *f, const QVariantList &) {
        // The unposted-vouchers list is offered once per program run, whatever it shows.
        if (f->m_unpostedOffered)
            return;
        // Until the accounting module brings the list, its menu item says so rather than
        // doing nothing.
        if (!TModuleOpeners::IsRegistered(QStringLiteral("ShowUnpostedVouchers"))) {
            showNotAvailable();
            return;
        }
        // Set before the call, so that neither an exception nor a second request while the list is
        // open offers it again. The branch above leaves it unset, so a click made too early does
        // not use up the one offer.
        f->m_unpostedOffered = true;
        runIfRegistered(f, QStringLiteral("ShowUnpostedVouchers"));
    });
}

void TMainForm::runMenuCommand(const TMenuItemDef &item)
{
    if (item.command.IsEmpty())
        return;
    // An exception must not travel on into Qt's event loop, which does not expect one. A failing
    // command is shown as a message and the window stays usable.
    try {
        TModuleOpeners::Run(this, item.command);
    } catch (const Exception &e) {
        AppMessageDlg(e.Message(), mtError, mbOK);
    }
}

QAction *TMainForm::MenuItem(const QString &name) const
{
    // Asking for an item counts as const for the caller, but the first question makes the menu,
    // which changes the window; the cast bridges the two.
    const_cast<TMainForm *>(this)->EnsureMenu();
    return m_menuBuilder->Action(name);
}

QAction *TMainForm::BuiltMenuItem(const QString &name) const
{
    // Unlike MenuItem this does not make the menu: before it exists the answer is null, so callers
    // can ask without starting the build.
    return m_menuBuilder ? m_menuBuilder->Action(name) : nullptr;
}

bool TMainForm::ClickMenuItem(const QString &name)
{
    QAction *action = MenuItem(name);
    // A click from code follows the same rule as one by hand: a hidden or disabled item is not
    // triggered. True says that the action was triggered, not that its command succeeded.
    if (!action || !action->isVisible() || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

bool TMainForm::MenuItemVisible(const QString &name) const
{
    const_cast<TMainForm *>(this)->EnsureMenu();
    // Answers from the evaluated rules, not from the action on screen. For the brand and site
    // items the two can differ, because applyMenuState puts their actions back as they were.
    return m_menuState->Visible(name);
}

bool TMainForm::MenuItemEnabled(const QString &name) const
{
    const_cast<TMainForm *>(this)->EnsureMenu();
    return m_menuState->Enabled(name);
}

void TMainForm::applyMenuState()
{
    // The brand and site items are shown and enabled by the screen-info step with the
    // brand and site bar; a menu refresh leaves them as that step set them.
    QList<std::pair<QAction *, std::pair<bool, bool>>> kept;
    for (const char *name : {"mi_brand_select", "mi_site_select"})
        if (QAction *item = MenuItem(QString::fromLatin1(name)))
            kept.append({item, {item->isVisible(), item->isEnabled()}});
    // The two items must be read before this call and restored after it, because Apply carries the
    // stored state over to the actions.
    m_menuBuilder->Apply(*m_menuState);
    for (const auto &[item, state] : std::as_const(kept)) {
        item->setVisible(state.first);
        item->setEnabled(state.second);
    }
}

void TMainForm::evaluateMenu(bool withAccounting)
{
    // The state is dereferenced right below, so the menu has to exist first. The old state is also
    // an input to the evaluation: with withAccounting false the accounting items are carried over
    // from it.
    EnsureMenu();
    *m_menuState = EvaluateMenu(*menuDefinition(), *m_ruleContext, *m_menuState, withAccounting);
    applyMenuState();
}

// A refresh keeps the accounting menu as its own run decided it, but its two translation
// rows follow the translation submenu as the mode is switched: without this they would
// stay as the login found the mode (off) and never show.
void TMainForm::followTranslationMenu()
{
    const std::shared_ptr<const TMenuDefinition> definition = menuDefinition();
    const int submenu = definition->IndexOf(QStringLiteral("mi_language_translation"));
    if (submenu < 0)
        return;
    bool changed = false;
    for (const char *name : {"Felhasznliadatokfordtsa1", "konyv_t_ny"}) {
        const int i = definition->IndexOf(QString::fromLatin1(name));
        if (i < 0)
            continue;
        // Under a hidden accounting file menu they stay hidden, as everything below it.
        const int parent = definition->Item(i).parentIndex;
        // Both conditions have to hold, and a row without a parent needs only the first. With the
        // translation submenu visible but the accounting file menu hidden, the row ends up hidden
        // and, through the next line, disabled as well.
        const bool visible = m_menuState->Visible(submenu) && (parent < 0 || m_menuState->Visible(parent));
        const bool enabled = visible && m_menuState->Enabled(submenu);
        if (m_menuState->Visible(i) == visible && m_menuState->Enabled(i) == enabled)
            continue;
        m_menuState->SetVisible(i, visible);
        m_menuState->SetEnabled(i, enabled);
        changed = true;
    }
    // The actions are touched again only if one of the two rows really changed.
    if (changed)
        applyMenuState();
}

void TMainForm::RefreshMainMenu(bool showOnlineInvoiceMessages)
{
    // Comes first because the rest of the refresh, such as the checklist caption and the
    // translation rows, asks the newly evaluated state.
    evaluateMenu(false);

    // The checklist search takes its caption from the session brand's checklist settings,
    // without a brand from the start-up data. Without a name it keeps its own: a name an
    // earlier brand gave does not stay with the next one.
    if (MenuItemVisible(QStringLiteral("miChecklistSearch")) && m_dataMod) {
        const QString checklistItem = QStringLiteral("miChecklistSearch");
        QString caption;
        if (m_dataMod->CurrentBrandId() > 0) {
            // If the module is missing the caption stays empty, and the item gets its own caption
            // back below.
            if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
                caption = base->ChecklistMasterdataValue(QStringLiteral("FUNCTION_NAME"));
        } else {
            caption = m_dataMod->ChecklistFunctionName();
        }
        // A name from the settings goes in with text id 0, as it has no language text. The item's
        // own caption returns together with its text id.
        if (!caption.isEmpty())
            m_menuBuilder->SetCaption(checklistItem, caption, 0);
        else if (const TMenuItemDef *item = menuDefinition()->Find(checklistItem))
            m_menuBuilder->SetCaption(checklistItem, item->caption, item->textId);
    }
    if (m_dataMod)
        m_dataMod->RegisterMainHotKeys();
    // Outside translation mode the proofreading switch offers to switch it on.
    const bool translating = m_ruleContext->TranslationModeOn();
    m_menuBuilder->SetCaption(QStringLiteral("smi_language_activate_inactivate"),
                              translating ? QStringLiteral("Nyelvesítés deaktiválás")
                                          : QStringLiteral("Nyelvesítés aktiválás"),
                              translating ? -30248 : -30249);
    // Has to follow evaluateMenu, which settles the state of the translation submenu that the two
    // rows copy.
    followTranslationMenu();
    if (showOnlineInvoiceMessages)
        runIfRegistered(this, QStringLiteral("ShowOnlineInvoiceMessages"));
    loadLogo();
    if (m_dataMod) {
        const int fontSize = m_dataMod->GetSysParamInt(QStringLiteral("main_brand_font_size"));
        // QFont accepts only point sizes above 0, so any other value leaves the font as it is.
        if (fontSize > 0) {
            QFont f = e_brand->font();
            f.setPointSize(fontSize);
            e_brand->setFont(f);
        }
    }
}

void TMainForm::loadLogo()
{
    // With an address set for the main window the logo is neither loaded nor placed here.
    if (!m_dataMod || !m_dataMod->GetSysParamStr(QStringLiteral("main_window_url")).isEmpty())
        return;
    const QString logo = m_dataMod->GetSysParamStr(QStringLiteral("own_logo"));
    if (!logo.isEmpty()) {
        QPixmap picture;
        // Only a picture the program can read: a name from the server never runs anything.
        if (picture.load(logo))
            DMSLogoImage->setPixmap(picture);
    }
    // Needed after a new picture because its size can differ from the last one. A file that cannot
    // be read leaves the former picture in place.
    ZFormResize();
}

void TMainForm::CreateMainMenu()
{
    // Starts from the view without warnings, so those of an earlier login do not stay; the check
    // at the end of this method may bring them back.
    warnings_panel->setVisible(false);
    DMSLogoImage->setVisible(true);
    if (!m_dataMod)
        return;
    // Stays false without the accounting interface and is handed to the rule context in either
    // case, so that the permission of an earlier login does not live on.
    bool allowed = false;
    if (m_dataMod->CheckInterface(QStringLiteral("accounting"))) {
        const qiro::accounting::AccountingLoginCheck login = qiro::accounting::CheckAccountingLogin(
            m_dataMod->GetAppSession(), m_dataMod->LoggedUserData().username,
            m_dataMod->LoggedUserData().displayname);
        // Only a failed call is reported. A call that was answered but did not let the user in
        // shows no message and simply leaves the accounting menu without permission.
        if (!login.callSucceeded)
            AppMessageDlg(login.errorMessage, mtError, mbOK);
        allowed = login.Passed();
        // The accounting module reads its user's close dates, flags and formats.
        if (allowed)
            TNeighbourServices::AccountingStartup(login.accountingUserId);
    }
    // The constructor put a TShellMenuContext in here, which this cast relies on. The login result
    // and the parameters must both be set before evaluateMenu(true), whose rules read them.
    auto *context = static_cast<TShellMenuContext *>(m_ruleContext.get());
    context->SetAccountingLoginAllowed(allowed);
    // The accounting rows of one country follow the accounting settings' locality, read
    // by the start-up; without an accounting login no such row shows.
    const QString locality = QStringLiteral("locality_version");
    QHash<QString, QString> accountingParams;
    if (allowed)
        accountingParams.insert(locality, TNeighbourServices::AccountingTextParam(locality));
    // Set even when empty, so that the locality of an earlier accounting login is replaced.
    context->SetAccountingParams(accountingParams);
    evaluateMenu(true);
    // Without a visible accounting menu there is nobody to warn, and the accountant check is
    // spared.
    if (!MenuItemVisible(QStringLiteral("konyveles")))
        return;
    TZApplicationCore *core = qiro::ApplicationCore();
    const bool runMode = core && !core->Config().Mode.isEmpty();
    bool accountant = false;
    // If the check fails the user counts as no accountant: the failure is logged, the menu stays
    // as evaluated and no warnings are run.
    try {
        accountant =
            qiro::accounting::IsAccountant(m_dataMod->GetAppSession(), m_dataMod->LoggedUserData().id);
    } catch (const Exception &e) {
        Logger->LogObj(qiro::LevelWarning, this, e.Message());
    }
    // A program started in a run mode gets no warnings, not even for an accountant.
    if (accountant && !runMode)
        runAccountingWarnings();
}

void TMainForm::ShowAccountingWarnings(bool yearLabelsShown, bool vatLabelsShown, bool panelShown,
                                       const QString &yearCloseText, const QString &vatCloseText)
{
    m_closeDateYearText = yearCloseText;
    m_closeDateVatText = vatCloseText;
    const QString closing = GetLangText(9002249, QStringLiteral("Zárás dátuma: %s"));
    // The year and VAT pairs are switched separately, so one closing can be due without the other.
    // The texts are written even when their labels are hidden.
    Warnings2Label->setVisible(yearLabelsShown);
    DateZLabel2->setVisible(yearLabelsShown);
    DateZLabel2->SetText(AdvFormat(closing, {yearCloseText}));
    Warnings3Label->setVisible(vatLabelsShown);
    DateZLabel3->setVisible(vatLabelsShown);
    DateZLabel3->SetText(AdvFormat(closing, {vatCloseText}));
    warnings_panel->setVisible(panelShown);
    // Warnings panel and logo take turns in the client area: one shows exactly when the other does
    // not.
    DMSLogoImage->setVisible(!panelShown);
    ZFormResize();
}

void TMainForm::runAccountingWarnings()
{
    // The closing dates and the check's parameters live in the accounting module,
    // which registers them when it is built; without it nothing is due.
    if (!TModuleOpeners::IsRegistered(QStringLiteral("AccountingWarningsInput")))
        return;
    runIfRegistered(this, QStringLiteral("AccountingWarningsInput"));
}

int TMainForm::ExecuteRunModeChooser()
{
    TZApplicationCore *core = qiro::ApplicationCore();
    const QString mode = core ? core->Config().Mode : QString();
    // Without a core the mode is empty. The flag reader answers false when there is no data
    // module, and the dispatcher's result goes back to the caller unchanged.
    return qiro::DispatchRunMode(
        mode, this, [this](const QString &code) { return m_dataMod && m_dataMod->GetSysParamFlag(code); });
}
