/*
 * Shows two lists, the installed client versions and the server's offered ones, and installs or
 * removes the selected rows through the client manager. Refresh is the centre: the start-up timer,
 * tab changes, the button and both shortcuts lead to it, and it rescans, refills the visible tab's
 * list and sets the buttons. Selection changes go to UpdateButtons alone. The install and
 * uninstall handlers work row by row, gather failures, then refresh and report them together. The
 * offered list is read once and kept, while the installed clients are asked of the manager at each
 * refresh.
 */
#include "framework/ui/clientmanagerform.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "controls/zbuttons.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "framework/updatingclientmanager.h"
#include "rpc/rpcsession.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The order must match the captions given to makeList for tlInstalled, since the values are used
// as column indexes. The hidden colCode holds the client's Key, by which UpdateButtons and
// btnUninstallClick find the full record again.
enum InstalledColumn
{
    colCode,
    colDescription,
    colVersion,
    colState,
    colSource,
    colInstallerUrl
};

// Must follow the order of the captions of tlAvailable.
enum AvailableColumn
{
    colName,
    colAvailableVersion
};

const QString QiroName = QStringLiteral("qiro");

TZListView *makeList(QWidget *parent, const QString &name, const QStringList &captions)
{
    auto *list = new TZListView(parent);
    list->SetName(name);
    list->setRootIsDecorated(false);
    // Several rows can be selected at once, which is why the install and uninstall handlers loop
    // over selectedRows.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHeaderLabels(captions);
    return list;
}

QString pathText(const QVariant &document, const QString &path)
{
    return JsonToStrDef(qiro::DocumentPathValue(document, path));
}

// The rows selected, in the list's order.
QList<QTreeWidgetItem *> selectedRows(QTreeWidget *list)
{
    // The list owns these items and its clear() deletes them, so the pointers must not be used
    // after a Refresh that refills that list.
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->isSelected())
            rows.append(list->topLevelItem(i));
    }
    return rows;
}

} // namespace

TZRPCClientManagerForm::TZRPCClientManagerForm(QWidget *owner, TZUpdatingClientManager *manager)
    : TZForm(owner), m_manager(manager)
{
    setObjectName(QStringLiteral("ZRPCClientManagerForm"));
    setWindowTitle(QStringLiteral("Client Manager"));
    Language()->SetLanguageID(-30193);
    setSizeGripEnabled(true);

    PageControl = new TZPageControl(this);
    PageControl->SetName(QStringLiteral("PageControl"));
    tsInstalled = PageControl->AddPage(GetLangText(0, QStringLiteral("Telepített verziók")));
    tsInstalled->setObjectName(QStringLiteral("tsInstalled"));
    tsAvailable = PageControl->AddPage(GetLangText(0, QStringLiteral("Telepíthető verziók")));
    tsAvailable->setObjectName(QStringLiteral("tsAvailable"));

    tlInstalled = makeList(tsInstalled, QStringLiteral("tlInstalled"),
                           {QStringLiteral("Code"), GetLangText(-30186, QStringLiteral("Kliens")),
                            GetLangText(-30185, QStringLiteral("Version")),
                            GetLangText(1004081, QStringLiteral("State")),
                            GetLangText(-30184, QStringLiteral("Source")),
                            GetLangText(-30183, QStringLiteral("Installer URL"))});
    tlInstalled->setColumnHidden(colCode, true);
    tlAvailable = makeList(tsAvailable, QStringLiteral("tlAvailable"),
                           {GetLangText(0, QStringLiteral("Név")), GetLangText(0, QStringLiteral("Verzió"))});
    (new QVBoxLayout(tsInstalled))->addWidget(tlInstalled);
    (new QVBoxLayout(tsAvailable))->addWidget(tlAvailable);

    btnInstall = new TZButton(QStringLiteral("&Install Client"), this);
    btnInstall->SetName(QStringLiteral("btnInstall"));
    btnInstall->Language()->SetLanguageID(-30192);
    btnUninstall = new TZButton(QStringLiteral("&Uninstall Client"), this);
    btnUninstall->SetName(QStringLiteral("btnUninstall"));
    btnUninstall->Language()->SetLanguageID(-30190);
    btnUninstall->setEnabled(false);
    btnRefresh = new TZButton(QStringLiteral("Refresh"), this);
    btnRefresh->SetName(QStringLiteral("btnRefresh"));
    btnRefresh->Language()->SetLanguageID(-30187);
    btnClose = new TZButton(QStringLiteral("&Close"), this);
    btnClose->SetName(QStringLiteral("btnClose"));
    btnClose->Language()->SetLanguageID(1000037);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then start
    // an installation or a removal.
    for (TZButton *button : {btnInstall, btnUninstall, btnRefresh, btnClose})
        button->setAutoDefault(false);

    actRefresh = new QAction(GetLangText(-30187, QStringLiteral("Refresh")), this);
    actRefresh->setObjectName(QStringLiteral("actRefresh"));
    actRefresh->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    actCheckForUpdates = new QAction(GetLangText(0, QStringLiteral("&Frissítések keresése")), this);
    actCheckForUpdates->setObjectName(QStringLiteral("actCheckForUpdates"));
    actCheckForUpdates->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    // A shortcut works only once its action belongs to a widget, hence addAction; the actions
    // appear in no menu here. Both run the same Refresh.
    for (QAction *action : {actRefresh, actCheckForUpdates}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, &TZRPCClientManagerForm::Refresh);
    }

    RefreshTimer = new QTimer(this);
    RefreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
    // The short delay lets the window appear first; the rescan then runs from the event loop
    // instead of holding up the show event.
    RefreshTimer->setInterval(50);
    RefreshTimer->setSingleShot(true);
    connect(RefreshTimer, &QTimer::timeout, this, &TZRPCClientManagerForm::Refresh);

    connect(btnInstall, &QPushButton::clicked, this, &TZRPCClientManagerForm::btnInstallClick);
    connect(btnUninstall, &QPushButton::clicked, this, &TZRPCClientManagerForm::btnUninstallClick);
    connect(btnRefresh, &QPushButton::clicked, this, &TZRPCClientManagerForm::Refresh);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after both pages were added, because adding the first page to an empty tab widget
    // already emits currentChanged.
    connect(PageControl, &QTabWidget::currentChanged, this, &TZRPCClientManagerForm::Refresh);
    connect(tlInstalled, &QTreeWidget::itemSelectionChanged, this, &TZRPCClientManagerForm::UpdateButtons);
    connect(tlAvailable, &QTreeWidget::itemSelectionChanged, this, &TZRPCClientManagerForm::UpdateButtons);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnInstall);
    buttons->addWidget(btnUninstall);
    buttons->addWidget(btnRefresh);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
    resize(760, 420);
    // Both lists are still empty, so this disables Install and Uninstall until a row is selected.
    UpdateButtons();
    FinishCreate();
}

TZRPCClientManagerForm::~TZRPCClientManagerForm() = default;

void TZRPCClientManagerForm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and need no new scan.
    if (!e->spontaneous())
        RefreshTimer->start();
}

const QVariantList &TZRPCClientManagerForm::OfferedClients()
{
    // The flag, not the emptiness of the list, records the reading, so a server that offers
    // nothing is not asked again on each call. The returned reference is to the member and stays
    // valid as long as the window does.
    if (!m_offeredRead) {
        m_offeredRead = true;
        const QVariant list =
            qiro::DocumentPathValue(qiro::ProcessServerInfo(), QStringLiteral("clients.qirolist"));
        for (int i = 0; i < qMax(0, JsonCount(list)); ++i)
            m_offered.append(qiro::documentOf(list).value(i));
    }
    return m_offered;
}

// Compares versions as exact text, so two spellings of the same version count as different.
bool TZRPCClientManagerForm::IsOfferedVersion(const QString &version)
{
    for (const QVariant &client : OfferedClients()) {
        if (pathText(client, QStringLiteral("meta.version")) == version)
            return true;
    }
    return false;
}

void TZRPCClientManagerForm::Refresh()
{
    // An explicit refresh soon after showing makes the pending one needless; stopping the timer
    // avoids scanning twice.
    RefreshTimer->stop();
    if (!m_manager)
        return;
    m_manager->Refresh();
    // Only the visible tab is refilled. The other list keeps its old rows until the user switches
    // to it, which triggers another Refresh; after an installation, that is when the new client
    // appears on the installed tab.
    const bool installedTab = PageControl->currentWidget() == tsInstalled;
    if (installedTab)
        FillInstalled();
    else
        FillAvailable();
    btnUninstall->setVisible(installedTab);
    btnInstall->setVisible(!installedTab);
    UpdateButtons();
}

// Relies on Refresh having checked m_manager and rescanned, as it uses the pointer without a test.
// Passing the list to the item's constructor appends the row and gives the list its ownership.
void TZRPCClientManagerForm::FillInstalled()
{
    tlInstalled->clear();
    for (int i = 0; i < m_manager->Count(); ++i) {
        TAdvClientInfoRec client;
        m_manager->GetClient(i, client);
        auto *row = new QTreeWidgetItem(tlInstalled);
        row->setText(colCode, client.Key);
        row->setText(colDescription, client.Description);
        row->setText(colVersion, client.Version);
        row->setText(colState, ClientStateText(client.State));
        row->setText(colSource, client.Path);
        row->setText(colInstallerUrl, QString());
    }
}

void TZRPCClientManagerForm::FillAvailable()
{
    tlAvailable->clear();
    for (const QVariant &client : OfferedClients()) {
        const QString name = pathText(client, QStringLiteral("meta.name"));
        const QString version = pathText(client, QStringLiteral("meta.version"));
        // Matches on name and version together, so a different version of an installed client is
        // still listed. After a successful installation the next refresh drops the row here.
        if (m_manager->VersionExist(name, version))
            continue;
        auto *row = new QTreeWidgetItem(tlAvailable);
        row->setText(colName, name);
        row->setText(colAvailableVersion, version);
    }
}

// Runs after each refresh and selection change and works from the selection in both lists,
// including the one on the hidden tab. That does no harm, as Refresh hides the button belonging to
// the other tab.
void TZRPCClientManagerForm::UpdateButtons()
{
    bool canUninstall = false;
    const QList<QTreeWidgetItem *> installed = selectedRows(tlInstalled);
    // The order of the tests matters: the manager may be null and first() needs a non-empty list.
    // A row is looked up by key only after its version is known to exist under the program's own
    // client name.
    if (m_manager && !installed.isEmpty() &&
        m_manager->VersionExist(QiroName, installed.first()->text(colVersion))) {
        TAdvClientInfoRec client;
        // Example: with versions X and Y of the client installed and only Y on offer, selecting X
        // enables the button and selecting Y leaves it disabled.
        m_manager->FindClientByKey(installed.first()->text(colCode), client);
        // Only the program's own client, and never a version the server still offers.
        canUninstall = client.Name == QiroName && client.State == ClientStateInstalled &&
                       !IsOfferedVersion(client.Version);
    }
    btnUninstall->setEnabled(canUninstall);
    btnInstall->setEnabled(!selectedRows(tlAvailable).isEmpty());
}

// Uses m_manager without a test, so callers check the pointer first. The true result means "stop":
// the user has been told and the command must not go on.
bool TZRPCClientManagerForm::ReportNotAvailable()
{
    if (m_manager->PackagesSupported())
        return false;
    AppMessageDlg(TZUpdatingClientManager::NotAvailableText(), mtWarning, mbOK);
    return true;
}

void TZRPCClientManagerForm::btnInstallClick()
{
    if (!m_manager || ReportNotAvailable())
        return;
    // Read once for the whole batch. The installer path built below is relative, and the manager
    // receives this address beside it.
    const QString serverUrl = pathText(qiro::ProcessServerInfo(), QStringLiteral("instance.url"));
    QStringList failures;
    for (QTreeWidgetItem *row : selectedRows(tlAvailable)) {
        const QString version = row->text(colAvailableVersion);
        // Starts empty for each row, so nothing carries over from the previous one. For a row with
        // version X, the url becomes "clients/qiro/qiro-X.msi" and the file name "qiro-X.msi";
        // only the version comes from the row.
        QVariant descriptor;
        qiro::PutDocumentPath(descriptor, QStringLiteral("clients.qiro.files.installer.url"),
                              AdvFormat(QStringLiteral("clients/qiro/qiro-%s.msi"), {version}));
        qiro::PutDocumentPath(descriptor, QStringLiteral("clients.qiro.files.installer.checksum"), QString());
        qiro::PutDocumentPath(descriptor, QStringLiteral("clients.qiro.files.installer.name"),
                              AdvFormat(QStringLiteral("qiro-%s.msi"), {version}));
        qiro::PutDocumentPath(descriptor, QStringLiteral("clients.qiro.meta.version"), version);
        qiro::PutDocumentPath(descriptor, QStringLiteral("clients.qiro.meta.description"),
                              QStringLiteral("ZenthoDMS QIRO"));
        // The try block is inside the loop so that one failed version does not keep the others
        // from being installed.
        try {
            // Starts as false, so a call that returns without confirming counts as a failure. The
            // exception thrown for it lands in the handler below and is logged and listed like the
            // manager's own errors.
            bool installed = false;
            m_manager->Install(descriptor, serverUrl, installed);
            if (!installed)
                throw EZClientManagerError(
                    this, QStringLiteral("The updater service did not confirm the installation."));
            AppMessageDlg(AdvFormat(GetLangText(0, QStringLiteral("A(z) %s %s kliens telepítve.")),
                                    {QiroName, version}),
                          mtInformation, mbOK);
        } catch (const EHalt &) {
            // A halt ends the batch without being logged or listed as a failure. Versions already
            // handled stay handled, and the refresh and the report of earlier failures still
            // follow.
            break;
        } catch (const Exception &e) {
            const QString text = AdvFormat(GetLangText(0, QStringLiteral("A kliens telepítése nem sikerült: %s: %s")),
                                           {QString::fromLatin1(e.ClassName()), e.Message()});
            // The text goes in as an argument, not as the format, so a percent sign in an error
            // message is not taken for a placeholder.
            Logger->CriticalObjFmt(this, QStringLiteral("%s"), {text});
            failures.append(text);
        }
    }
    // Must come after the loop, because refilling the list deletes the rows the loop walks over.
    Refresh();
    // A failure is not left to the log alone: the user asked for the installation.
    if (!failures.isEmpty())
        AppMessageDlg(failures.join(QLatin1Char('\n')), mtError, mbOK);
}

void TZRPCClientManagerForm::btnUninstallClick()
{
    if (!m_manager || ReportNotAvailable())
        return;
    QStringList failures;
    // Follows the same pattern as the installation: each row is tried on its own, a halt ends the
    // batch, and other failures are gathered for one message at the end.
    for (QTreeWidgetItem *row : selectedRows(tlInstalled)) {
        try {
            TAdvClientInfoRec client;
            // The visible columns do not hold all that the removal needs, so the full record is
            // fetched by the key in the hidden column.
            m_manager->FindClientByKey(row->text(colCode), client);
            QVariant document;
            // Here the fields sit directly under "meta", unlike the install descriptor, which
            // nests them under "clients.qiro". The product id is the record's Code, not the Key
            // that the colCode column holds.
            qiro::PutDocumentPath(document, QStringLiteral("meta.name"), client.Name);
            qiro::PutDocumentPath(document, QStringLiteral("meta.description"), client.Description);
            qiro::PutDocumentPath(document, QStringLiteral("meta.version"), client.Version);
            qiro::PutDocumentPath(document, QStringLiteral("meta.productid"), client.Code);
            // As with installing, silence from the manager is treated as failure: only a true
            // value leads to the success message.
            bool removed = false;
            m_manager->Uninstall(document, removed);
            if (!removed)
                throw EZClientManagerError(
                    this, QStringLiteral("The updater service did not confirm the removal."));
            AppMessageDlg(AdvFormat(GetLangText(0, QStringLiteral("A(z) %s %s kliens eltávolítva.")),
                                    {client.Description, client.Version}),
                          mtInformation, mbOK);
        } catch (const EHalt &) {
            break;
        } catch (const Exception &e) {
            const QString text = AdvFormat(GetLangText(0, QStringLiteral("A kliens eltávolítása nem sikerült: %s: %s")),
                                           {QString::fromLatin1(e.ClassName()), e.Message()});
            Logger->CriticalObjFmt(this, QStringLiteral("%s"), {text});
            failures.append(text);
        }
    }
    // Rescans even after failures, so the list shows what is really installed before the errors
    // are reported.
    Refresh();
    if (!failures.isEmpty())
        AppMessageDlg(failures.join(QLatin1Char('\n')), mtError, mbOK);
}
