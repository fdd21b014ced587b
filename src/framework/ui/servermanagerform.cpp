/*
 * Shows the known servers in a grouped tree and lets the user add, delete, check and pick one. The
 * rows live in ServerListModel, and changes made there reach the view only when Changed is called.
 * LoadServerList fills the rows from servers.ini, while UpdateServerRow is the one place that
 * creates or updates a row and, given an ini path, writes it back. Online checks run in one
 * TCheckUrlThread per server and report to CheckFinished on the window's thread, which reads the
 * answering server again. Rows are identified by URL without a trailing slash, because row numbers
 * shift when rows are deleted.
 */
#include "framework/ui/servermanagerform.h"

#include "base/advutils.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/inifile.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/programmodule.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "controls/zutils.h"
#include "framework/dnsconfig.h"
#include "framework/servermanager.h"
#include "framework/ui/proxyurlform.h"
#include "framework/ui/serverurlform.h"
#include "framework/ui/srvlookupmodule.h"
#include "framework/ui/zsysfile.h"
#include "rpc/rpcsession.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

using Form = TZRPCServerManagerForm;

namespace {

// Application names as servers report them in their meta data. A kZsysmgr server can be the source
// of other servers and cannot be connected to, and kQiro is the default when no name is known.
const QString kQiro = QStringLiteral("qiro");
const QString kZsysmgr = QStringLiteral("zsysmgr");
const QString kConnection = QStringLiteral("Connection");
// Column numbers double as field numbers: the tree shows the fields from 0 to ServerURLColumn, and
// a field numbered above that stays internal to the model.
constexpr int kVisibleColumns = Form::ServerURLColumn + 1;
// Hands the delegate the raw status number, as the Status column holds only translated text.
constexpr int kStatusIdRole = Qt::UserRole + 1;
constexpr int kDnsTimeoutMs = 5000;

// Status 1 is online and 0 is offline; other values, such as the -1 of a server not yet asked,
// read as unknown.
QString statusText(int status)
{
    switch (status) {
    case 1:
        return GetLangText(-30163, QStringLiteral("online"));
    case 0:
        return GetLangText(-30162, QStringLiteral("offline"));
    default:
        return GetLangText(-30161, QStringLiteral("unknown"));
    }
}

QString refreshingText()
{
    return GetLangText(-30124, QStringLiteral("Refresh"), true) + QStringLiteral(" ...");
}

// Reads a value two levels down. With "meta" and "version", for example, it fetches the object
// "meta" from the document and then its member "version"; defaultValue is handed to that second
// read.
QString jsonPathStr(const QVariant &document, const QString &object, const QString &member,
                    const QString &defaultValue = QString())
{
    const QVariant parent = JsonReadVar(document, object);
    return JsonReadStr(parent, member, defaultValue);
}

} // namespace

// ---------------------------------------------------------------------------
// The list: rows of fields, shown grouped by source name. While grouped, a system
// manager that has children shows only as the heading of its group.

namespace qiro::detail {

// Keeps two layers. m_rows holds the data and changes at once through the setters, without telling
// the view; m_groups is the published shape of the tree and holds row numbers into m_rows. After
// Append, Remove or Clear these numbers can be stale, so Changed must run before control returns
// to the event loop or before RowOf or IndexOf is used.
class ServerListModel : public QAbstractItemModel
{
public:
    using QAbstractItemModel::QAbstractItemModel;

    // One heading with the numbers of the rows below it. Equality covers the name and these
    // numbers but not the cell values, which is how Changed tells a new shape from new contents.
    struct Group
    {
        QString name;
        QList<int> rows;
        friend bool operator==(const Group &a, const Group &b)
        {
            return a.name == b.name && a.rows == b.rows;
        }
    };

    int Count() const { return int(m_rows.size()); }
    QVariant Value(int row, int field) const { return m_rows.at(row).at(field); }
    void SetValue(int row, int field, const QVariant &value) { m_rows[row][field] = value; }
    // The new row has all its fields, so the setters can address any of them by number. The two
    // flags start as false and the rest as null values. The returned number is that of the last
    // row.
    int Append()
    {
        QVariantList row;
        for (int i = 0; i < Form::ServerFieldCount; ++i)
            row.append(QVariant());
        row[Form::ServerDefaultIndicatorColumn] = false;
        row[Form::ServerHasChildColumn] = false;
        m_rows.append(row);
        return Count() - 1;
    }
    void Remove(int row) { m_rows.removeAt(row); }
    void Clear() { m_rows.clear(); }
    // Compares without regard to case but does not strip a trailing slash. Rows store their URL
    // stripped, so a URL from outside has to pass RemoveTrailingSlash first. Returns -1 when there
    // is no such row.
    int Find(const QString &url) const
    {
        for (int i = 0; i < Count(); ++i) {
            if (Value(i, Form::ServerURLColumn).toString().compare(url, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    bool Grouped() const { return m_grouped; }

    // Publishes the changes made since the last call: a data change when the shape
    // of the tree stayed, else a reset.
    void Changed()
    {
        const QList<Group> groups = buildGroups();
        // With the same shape, the indexes the view holds stay valid and the selection survives,
        // so reporting the cells as changed is enough. A reset would drop selection and current
        // row, and is kept for the case where rows moved, came or went.
        if (groups == m_groups) {
            for (int g = 0; g < m_groups.size(); ++g) {
                // A dataChanged range may span only one parent, so the heading and the rows under
                // it are reported separately.
                const QModelIndex parent = index(g, 0);
                emit dataChanged(parent, index(g, kVisibleColumns - 1));
                if (!m_groups.at(g).rows.isEmpty())
                    emit dataChanged(index(0, 0, parent),
                                     index(int(m_groups.at(g).rows.size()) - 1, kVisibleColumns - 1, parent));
            }
            return;
        }
        beginResetModel();
        m_groups = groups;
        endResetModel();
    }

    // The row an index shows; -1 for a group heading.
    int RowOf(const QModelIndex &index) const
    {
        if (!index.isValid() || index.internalId() == 0)
            return -1;
        return m_groups.at(int(index.internalId()) - 1).rows.at(index.row());
    }
    // The index of a row; invalid while the row is hidden.
    QModelIndex IndexOf(int row, int column = 0) const
    {
        for (int g = 0; g < m_groups.size(); ++g) {
            const int at = int(m_groups.at(g).rows.indexOf(row));
            if (at >= 0)
                return index(at, column, index(g, 0));
        }
        return QModelIndex();
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        if (column < 0 || column >= kVisibleColumns || row < 0)
            return QModelIndex();
        if (!parent.isValid())
            return row < m_groups.size() ? createIndex(row, column, quintptr(0)) : QModelIndex();
        // Only headings have children, so a parent with a nonzero id is refused. The bounds checks
        // matter because the view may ask for positions that do not exist.
        if (parent.internalId() != 0 || parent.row() >= m_groups.size() ||
            row >= m_groups.at(parent.row()).rows.size())
            return QModelIndex();
        return createIndex(row, column, quintptr(parent.row() + 1));
    }
    // Reverses the encoding of index: id 2 leads to the heading in row 1, and a heading has no
    // parent. Qt expects the parent index in column 0.
    QModelIndex parent(const QModelIndex &child) const override
    {
        if (!child.isValid() || child.internalId() == 0)
            return QModelIndex();
        return createIndex(int(child.internalId()) - 1, 0, quintptr(0));
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (!parent.isValid())
            return int(m_groups.size());
        // By Qt's convention children hang on column 0 alone; the other columns of a heading
        // report none.
        if (parent.internalId() == 0 && parent.column() == 0)
            return int(m_groups.at(parent.row()).rows.size());
        return 0;
    }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return kVisibleColumns; }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Headings cannot be selected, which keeps them out of the selection, but they can still
        // become the current index. Code that reads the current index therefore has to cope with a
        // row of -1.
        return index.internalId() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        const int row = RowOf(index);
        // A heading has a bold name in its first column and nothing else. In particular it returns
        // no status, and the delegate depends on that.
        if (row < 0) {
            if (role == Qt::DisplayRole && index.column() == 0)
                return m_groups.at(index.row()).name;
            if (role == Qt::FontRole) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return QVariant();
        }
        switch (role) {
        case Qt::DisplayRole:
            return Value(row, index.column());
        case Qt::FontRole:
            if (Value(row, Form::ServerDefaultIndicatorColumn).toBool()) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return QVariant();
        case kStatusIdRole:
            return Value(row, Form::ServerStatusIDColumn);
        default:
            return QVariant();
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QVariant();
        switch (section) {
        case Form::ServerNameColumn:
            return GetLangText(-30176, QStringLiteral("Server Name"));
        case Form::ServerStatusColumn:
            return GetLangText(1004081, QStringLiteral("Status"));
        case Form::ServerApplicationColumn:
            return GetLangText(1014002, QStringLiteral("Application"));
        case Form::ServerVersionColumn:
            return GetLangText(-30185, QStringLiteral("Version"));
        case Form::ServerURLColumn:
            return GetLangText(-30175, QStringLiteral("Server URL"));
        default:
            return QVariant();
        }
    }

private:
    QList<Group> buildGroups() const
    {
        QList<Group> groups;
        for (int i = 0; i < Count(); ++i) {
            // The system manager is left out as a row because its children carry its name as their
            // source name and so form a group under it. Without children it would vanish
            // altogether, hence the second condition.
            if (m_grouped && Value(i, Form::ServerApplicationNameColumn).toString() == kZsysmgr &&
                Value(i, Form::ServerHasChildColumn).toBool())
                continue;
            // Rows are gathered by exact name in order of first appearance. Source names B, A, B
            // in rows 0, 1 and 2 give B with rows 0 and 2 and A with row 1; the sort below then
            // puts A first. An empty name forms a group too and sorts to the top.
            const QString name = Value(i, Form::ServerSourceNameColumn).toString();
            auto it =
                std::find_if(groups.begin(), groups.end(), [&](const Group &g) { return g.name == name; });
            if (it == groups.end())
                groups.append(Group{name, {i}});
            else
                it->rows.append(i);
        }
        // Names that differ only in case are separate groups but compare as equal here. The stable
        // sort keeps them in a fixed order, so an unchanged list is not mistaken for a new shape.
        std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) {
            return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
        });
        return groups;
    }

    QList<QVariantList> m_rows;
    QList<Group> m_groups;
    bool m_grouped = true;
};

namespace {
// The default row bold; rows of offline servers red unless selected.
class ServerRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant status = index.data(kStatusIdRole);
        // The validity test is needed because a heading returns an empty QVariant, whose toInt is
        // also 0 and would colour it red. Unknown servers (-1) keep the normal colour.
        if (status.isValid() && status.toInt() == 0 && !(option->state & QStyle::State_Selected))
            option->palette.setColor(QPalette::Text, Qt::red);
    }
};
} // namespace

} // namespace qiro::detail

// ---------------------------------------------------------------------------
// TCheckUrlThread

TCheckUrlThread::TCheckUrlThread(const TCheckedServer &server, const TProxyValues &proxy)
    : m_server(server), m_proxy(proxy)
{}

// Destroying a QThread that is still running aborts the program, so the destructor blocks until
// run has returned.
TCheckUrlThread::~TCheckUrlThread()
{
    wait();
}

// Runs on the worker thread and touches no widget. A reply that is not empty counts as online; its
// content is dropped, since CheckFinished asks the server again. Checked is emitted after a
// failure as well, or the row would keep its refreshing text for good.
void TCheckUrlThread::run()
{
    QThread::msleep(100);
    QString info;
    try {
        info = TZRpcClientDBSession::GetServerInfo(m_server.Url, true, m_proxy.Url, m_proxy.ByPass,
                                                   m_proxy.Username, m_proxy.Password);
    } catch (const Exception &) {
        // Quiet: an unreachable server is only offline.
    }
    emit Checked(!info.isEmpty());
}

// ---------------------------------------------------------------------------
// The window

TZRPCServerManagerForm::TZRPCServerManagerForm(TZApplicationServerManager *manager, TZIniFile *userIni,
                                               QWidget *owner)
    : TZForm(owner), m_manager(manager), m_userIni(userIni)
{
    setObjectName(QStringLiteral("ZRPCServerManagerForm"));
    setWindowTitle(QStringLiteral("Server Manager"));
    LookupServiceRecords = &TZRPCServerManagerForm::LookupSrvRecords;
    BuildWindow();
    try {
        m_manager->NormalizeServerSections();
    } catch (const Exception &e) {
        Logger->ErrorObjFmt(this, QStringLiteral("%s"), {e.Message()});
    }
    LoadServerList();
    LoadProxySettings();
    FinishCreate();
}

TZRPCServerManagerForm::~TZRPCServerManagerForm()
{
    // A check still running must not report to a window that is gone.
    for (const QPointer<TCheckUrlThread> &thread : std::as_const(m_threads)) {
        // Finished threads delete themselves and leave a null pointer behind. For the others the
        // connection to this window is cut before waiting; the wait lasts as long as the pending
        // request.
        if (thread) {
            disconnect(thread, nullptr, this, nullptr);
            thread->wait();
        }
    }
}

QAction *TZRPCServerManagerForm::MakeAction(const QString &name, int textId, const QString &text,
                                            const QKeySequence &key)
{
    auto *action = new QAction(GetLangText(textId, text), this);
    action->setObjectName(name);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // Added to the window itself so that the shortcut works without opening a menu that contains
    // the action.
    addAction(action);
    return action;
}

void TZRPCServerManagerForm::BuildWindow()
{
    setSizeGripEnabled(true);
    m_model = new qiro::detail::ServerListModel(this);

    ServerGrid = new QTreeView(this);
    ServerGrid->setObjectName(QStringLiteral("ServerGrid"));
    ServerGrid->setModel(m_model);
    ServerGrid->setItemDelegate(new qiro::detail::ServerRowDelegate(ServerGrid));
    ServerGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ServerGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ServerGrid->setAllColumnsShowFocus(true);
    ServerGrid->setUniformRowHeights(true);
    ServerGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ServerGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    ServerGrid->header()->setStretchLastSection(true);
    ServerGrid->header()->setSectionResizeMode(QHeaderView::Interactive);

    InsertActn = MakeAction(QStringLiteral("InsertActn"), -30016, QStringLiteral("&Insert"), Qt::Key_Insert);
    DeleteActn = MakeAction(QStringLiteral("DeleteActn"), -30018, QStringLiteral("&Delete"), Qt::Key_Delete);
    SetDefaultActn = MakeAction(QStringLiteral("SetDefaultActn"), -30167, QStringLiteral("&Set as Default"),
                                QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D));
    RefreshActn = MakeAction(QStringLiteral("RefreshActn"), -30124, QStringLiteral("&Refresh"),
                             QKeySequence(Qt::CTRL | Qt::Key_R));
    RefreshGlobalConfActn = MakeAction(QStringLiteral("RefreshGlobalConfActn"), -30068,
                                       QStringLiteral("Refresh (from global configuration file)"),
                                       QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R));
    LoadFromDnsActn = MakeAction(QStringLiteral("LoadFromDnsActn"), -30095,
                                 QStringLiteral("Load Systems From DNS"), QKeySequence(Qt::CTRL | Qt::Key_D));
    ViewInformationActn = MakeAction(QStringLiteral("ViewInformationActn"), -30178,
                                     QStringLiteral("View &Information"), QKeySequence());
    ShortcutCurrentUserActn = MakeAction(QStringLiteral("ShortcutCurrentUserActn"), -30172,
                                         QStringLiteral("Create shortcut for current user"), QKeySequence());
    ShortcutAllUsersActn = MakeAction(QStringLiteral("ShortcutAllUsersActn"), -30171,
                                      QStringLiteral("Create shortcut for all user"),
                                      QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    SaveAsShortcutActn =
        MakeAction(QStringLiteral("SaveAsShortcutActn"), -30170, QStringLiteral("Save As shortcut"),
                   QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    ProxyActn =
        MakeAction(QStringLiteral("ProxyActn"), -30156, QStringLiteral("Proxy Server..."), QKeySequence());
    ConnectActn =
        MakeAction(QStringLiteral("ConnectActn"), -30182, QStringLiteral("&Connect"), QKeySequence());
    CloseActn = MakeAction(QStringLiteral("CloseActn"), -30169, QStringLiteral("&Close"), QKeySequence());

    // Pairs each action with its slot in one table; an action created above does nothing until it
    // has an entry here.
    const QList<QPair<QAction *, void (Form::*)()>> handlers = {
        {InsertActn, &Form::InsertActnExecute},
        {DeleteActn, &Form::DeleteActnExecute},
        {SetDefaultActn, &Form::SetDefaultActnExecute},
        {RefreshActn, &Form::RefreshActnExecute},
        {RefreshGlobalConfActn, &Form::RefreshGlobalConfActnExecute},
        {LoadFromDnsActn, &Form::LoadFromDnsActnExecute},
        {ViewInformationActn, &Form::ViewInformationActnExecute},
        {ShortcutCurrentUserActn, &Form::ShortcutCurrentUserActnExecute},
        {ShortcutAllUsersActn, &Form::ShortcutAllUsersActnExecute},
        {SaveAsShortcutActn, &Form::SaveAsShortcutActnExecute},
        {ProxyActn, &Form::ProxyActnExecute},
        {ConnectActn, &Form::ConnectActnExecute},
        {CloseActn, &Form::CloseActnExecute},
    };
    for (const auto &[action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);

    GridPopupMenu = new QMenu(this);
    GridPopupMenu->setObjectName(QStringLiteral("GridPopupMenu"));
    GridPopupMenu->addActions({InsertActn, DeleteActn, SetDefaultActn, RefreshActn});
    GridPopupMenu->addSeparator();
    GridPopupMenu->addActions({RefreshGlobalConfActn, LoadFromDnsActn, ViewInformationActn});
    GridPopupMenu->addSeparator();
    GridPopupMenu->addActions({ShortcutCurrentUserActn, ShortcutAllUsersActn, SaveAsShortcutActn});
    GridPopupMenu->addSeparator();
    GridPopupMenu->addActions({ProxyActn, ConnectActn});
    // For a scroll area the position is given in viewport coordinates, so the viewport does the
    // mapping; the tree itself would be off by its header.
    connect(ServerGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { GridPopupMenu->popup(ServerGrid->viewport()->mapToGlobal(pos)); });

    MiscMenu = new QMenu(this);
    MiscMenu->setObjectName(QStringLiteral("MiscMenu"));
    MiscMenu->addActions({RefreshGlobalConfActn, LoadFromDnsActn, ViewInformationActn});
    MiscMenu->addSeparator();
    MiscMenu->addActions({ShortcutCurrentUserActn, ShortcutAllUsersActn, SaveAsShortcutActn});
    MiscMenu->addSeparator();
    MiscMenu->addAction(ProxyActn);

    // The button triggers the action and follows its enabled state, so UpdateActions only has to
    // deal with actions. Auto default is switched off so that Enter goes to ConnectBtn, set as the
    // default below, and not to whichever button has the focus.
    auto makeButton = [this](const QString &name, QAction *action) {
        auto *button = new TZButton(action->text(), this);
        button->SetName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button,
                [button, action] { button->setEnabled(action->isEnabled()); });
        return button;
    };
    InsertBtn = makeButton(QStringLiteral("InsertBtn"), InsertActn);
    DeleteBtn = makeButton(QStringLiteral("DeleteBtn"), DeleteActn);
    SetDefaultBtn = makeButton(QStringLiteral("SetDefaultBtn"), SetDefaultActn);
    RefreshBtn = makeButton(QStringLiteral("RefreshBtn"), RefreshActn);
    MiscBtn = new TZButton(GetLangText(4000035, QStringLiteral("&Misc functions")), this);
    MiscBtn->SetName(QStringLiteral("MiscBtn"));
    MiscBtn->setAutoDefault(false);
    MiscBtn->setMenu(MiscMenu);
    ConnectBtn = makeButton(QStringLiteral("ConnectBtn"), ConnectActn);
    ConnectBtn->setDefault(true);
    CloseBtn = makeButton(QStringLiteral("CloseBtn"), CloseActn);

    auto *buttons = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(InsertBtn), static_cast<QWidget *>(DeleteBtn),
                       static_cast<QWidget *>(SetDefaultBtn), static_cast<QWidget *>(RefreshBtn),
                       static_cast<QWidget *>(MiscBtn)})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(ConnectBtn);
    buttons->addWidget(CloseBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ServerGrid, 1);
    layout->addLayout(buttons);

    const QFontMetrics metrics = fontMetrics();
    resize(metrics.averageCharWidth() * 130, metrics.height() * 28);
    // The URL column gets no width because it is the last one and stretches over the remaining
    // room.
    ServerGrid->setColumnWidth(ServerNameColumn, metrics.averageCharWidth() * 30);
    ServerGrid->setColumnWidth(ServerStatusColumn, metrics.averageCharWidth() * 12);
    ServerGrid->setColumnWidth(ServerApplicationColumn, metrics.averageCharWidth() * 24);
    ServerGrid->setColumnWidth(ServerVersionColumn, metrics.averageCharWidth() * 14);

    connect(ServerGrid, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        // Double-clicking a heading yields -1 and connects to nothing.
        if (m_model->RowOf(index) >= 0)
            ConnectActnExecute();
    });
    // Both signals are needed: the current row can move without a change of selection, and the
    // selection can change while the current row stays.
    connect(ServerGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { UpdateActions(); });
    connect(ServerGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateActions(); });
    // Connected after setModel, so the tree has handled the reset before this runs. A reset
    // collapses the groups and forgets the spanned headings, and both are restored here.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ServerGrid->expandAll();
        for (int g = 0; g < m_model->rowCount(); ++g)
            ServerGrid->setFirstColumnSpanned(g, QModelIndex(), true);
        UpdateActions();
    });
}

QString TZRPCServerManagerForm::ServersIni() const
{
    return m_manager->ServersIni();
}

int TZRPCServerManagerForm::RowCount() const
{
    return m_model->Count();
}

QVariant TZRPCServerManagerForm::RowValue(int row, TServerListField field) const
{
    return m_model->Value(row, field);
}

int TZRPCServerManagerForm::FindRow(const QString &url) const
{
    return m_model->Find(url);
}

// A thread counts until its object has been deleted, which happens in the event loop shortly after
// run has ended.
int TZRPCServerManagerForm::RunningChecks() const
{
    int running = 0;
    for (const QPointer<TCheckUrlThread> &thread : m_threads)
        running += thread ? 1 : 0;
    return running;
}

// Returns model row numbers in ascending order without duplicates. DeleteActnExecute relies on
// that order when it removes from the back.
QList<int> TZRPCServerManagerForm::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : ServerGrid->selectionModel()->selectedRows()) {
        const int row = m_model->RowOf(index);
        if (row >= 0 && !rows.contains(row))
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

QStringList TZRPCServerManagerForm::SelectedServerUrls() const
{
    QStringList urls;
    for (int row : SelectedRows())
        urls.append(m_model->Value(row, ServerURLColumn).toString());
    return urls;
}

// URLs that have no row, or whose row is hidden behind a heading, are skipped. The first one found
// also becomes the current row, which UpdateActions goes by; the others merely join the selection.
void TZRPCServerManagerForm::SelectServers(const QStringList &urls)
{
    QItemSelectionModel *selection = ServerGrid->selectionModel();
    selection->clearSelection();
    bool first = true;
    for (const QString &url : urls) {
        const QModelIndex index = m_model->IndexOf(m_model->Find(url));
        if (!index.isValid())
            continue;
        const auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
        if (first)
            selection->setCurrentIndex(index, flags);
        else
            selection->select(index, flags);
        first = false;
    }
    UpdateActions();
}

// Empty unless exactly one server is selected. ConnectActnExecute applies the same condition, so
// after an accepted dialog there is a single URL to read.
QString TZRPCServerManagerForm::GetSelectedServerUrl() const
{
    const QList<int> rows = SelectedRows();
    return rows.size() == 1 ? m_model->Value(rows.first(), ServerURLColumn).toString() : QString();
}

void TZRPCServerManagerForm::OfferServer(const QString &url)
{
    // Remembered because LoadServerList empties the model and has to put the offered server back
    // afterwards.
    m_offeredUrl = RemoveTrailingSlash(url.trimmed());
    const bool wasEmpty = m_model->Count() == 0;
    if (!addOfferedRow())
        return;
    m_model->Changed();
    ServerGrid->expandAll();
    // The new row takes the focus only in a list that was empty, so a choice the user has already
    // made is not moved.
    if (wasEmpty)
        FocusRow(m_model->Find(m_offeredUrl));
    else
        UpdateActions();
}

// The empty ini path keeps the offered server out of servers.ini. Its URL stands in for the
// unknown name, and with the application name kQiro and no source it lands in the stand-alone
// group.
bool TZRPCServerManagerForm::addOfferedRow()
{
    if (m_offeredUrl.isEmpty() || m_model->Find(m_offeredUrl) >= 0)
        return false;
    // Not checked yet: its state is unknown until a refresh asks it.
    UpdateServerRow(false, QString(), -1, false, QString(), QString(), QString(), QString(), m_offeredUrl, kQiro,
                    m_offeredUrl);
    return true;
}

// A row of -1 or a hidden one leaves the selection as it is, but the actions are still brought up
// to date, since the list may have changed around them.
void TZRPCServerManagerForm::FocusRow(int row)
{
    const QModelIndex index = m_model->IndexOf(row);
    if (index.isValid())
        ServerGrid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
    UpdateActions();
}

// Goes by the current row, not by the selection. Delete needs nothing but a filled list, while the
// other row commands are off on a heading. Connect is also off for a system manager, and the
// shortcut commands require a name, from which their file name is made.
void TZRPCServerManagerForm::UpdateActions()
{
    const int row = m_model->RowOf(ServerGrid->currentIndex());
    const bool any = m_model->Count() > 0;
    DeleteActn->setEnabled(any);
    if (!any || row < 0) {
        for (QAction *action : {ConnectActn, SetDefaultActn, ViewInformationActn, ShortcutCurrentUserActn,
                                ShortcutAllUsersActn, SaveAsShortcutActn})
            action->setEnabled(false);
        return;
    }
    const bool hasUrl = !m_model->Value(row, ServerURLColumn).toString().isEmpty();
    SetDefaultActn->setEnabled(hasUrl);
    ViewInformationActn->setEnabled(hasUrl);
    ConnectActn->setEnabled(hasUrl &&
                            m_model->Value(row, ServerApplicationNameColumn).toString() != kZsysmgr);
    const bool hasName = !m_model->Value(row, ServerNameColumn).toString().isEmpty();
    for (QAction *action : {ShortcutCurrentUserActn, ShortcutAllUsersActn, SaveAsShortcutActn})
        action->setEnabled(hasName);
}

void TZRPCServerManagerForm::LoadProxySettings()
{
    m_proxy.Url = m_userIni->ReadString(kConnection, QStringLiteral("ProxyUrl"), QString());
    m_proxy.ByPass = m_userIni->ReadString(kConnection, QStringLiteral("ProxyByPass"), QString());
    m_proxy.Username = m_userIni->ReadString(kConnection, QStringLiteral("ProxyUsername"), QString());
    m_proxy.Password = m_userIni->ReadString(kConnection, QStringLiteral("ProxyPassword"), QString());
}

void TZRPCServerManagerForm::LoadServerList()
{
    TScreenCursorGuard cursor(qiro::CursorHourGlass);
    // Must be read before the model is cleared, while the current index still refers to a row.
    const int focused = m_model->RowOf(ServerGrid->currentIndex());

    TZIniFile ini(ServersIni());
    QStringList names;
    ini.ReadSections(names);
    QString defaultUrl;
    // Walks backwards so that removing an entry does not shift those still to be visited. The
    // general section holds the default server and is not a server itself.
    for (qsizetype i = names.size() - 1; i >= 0; --i) {
        if (names.at(i).compare(QLatin1String("general"), Qt::CaseInsensitive) == 0) {
            defaultUrl = ini.ReadString(names.at(i), QStringLiteral("default"), QString());
            names.removeAt(i);
        }
    }
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });

    // A reload shows what servers.ini holds now: servers deleted from it must go.
    m_model->Clear();
    auto isListed = [&names](const QString &name) { return names.contains(name, Qt::CaseInsensitive); };
    // Missing keys get defaults: the application is taken to be kQiro and the URL to be the
    // section name. No server is asked, so the status starts as unknown.
    auto addRow = [&](const QString &section, const QString &sourceName) {
        UpdateServerRow(false, QString(), -1, defaultUrl == section, sourceName,
                        ini.ReadString(section, QStringLiteral("source"), QString()), QString(),
                        ini.ReadString(section, QStringLiteral("meta_description"), kQiro),
                        ini.ReadString(section, QStringLiteral("instance_name"), QString()),
                        ini.ReadString(section, QStringLiteral("meta_name"), kQiro),
                        ini.ReadString(section, QStringLiteral("instance_url"), section));
    };
    for (const QString &name : std::as_const(names)) {
        const QString source = ini.ReadString(name, QStringLiteral("source"), QString());
        QString sourceName;
        // The source is added before its child, because UpdateServerRow can mark a source as
        // having children only if its row exists. The source may be added several times, once per
        // child and once in its own turn, but it is found by URL and updated, so no duplicate
        // appears and the mark stays.
        if (!source.isEmpty() && isListed(source)) {
            addRow(source, QString());
            sourceName = ini.ReadString(source, QStringLiteral("instance_name"), QString());
        }
        addRow(name, sourceName);
    }
    addOfferedRow();
    m_model->Changed();
    ServerGrid->expandAll();

    // With row 5 focused before and three rows left, row 2 is taken. If nothing or the first row
    // was focused, the default server wins when it is listed. In an empty list the result is 0,
    // for which FocusRow finds no index and just updates the actions.
    int row = std::min(focused, m_model->Count() - 1);
    if (row <= 0 && !defaultUrl.isEmpty() && m_model->Find(defaultUrl) >= 0)
        row = m_model->Find(defaultUrl);
    FocusRow(std::max(row, 0));
}

// Finds the row by URL or appends it, then overwrites its fields; existing rows keep their
// numbers. With ask set, the server is queried first, blocking the caller, and its answer replaces
// the name, application, description and version passed in. An empty source URL or source name
// leaves the stored one alone, and an empty ini path means nothing is saved.
void TZRPCServerManagerForm::UpdateServerRow(bool ask, const QString &iniPath, int status, bool isDefault,
                                             const QString &sourceName, const QString &sourceUrl,
                                             const QString &version, const QString &description,
                                             const QString &name, const QString &appName, const QString &url)
{
    const QString rowUrl = RemoveTrailingSlash(url);
    QString rowName = RemoveTrailingSlash(name);
    const QString rowSourceUrl = RemoveTrailingSlash(sourceUrl);
    const QString rowSourceName = RemoveTrailingSlash(sourceName);
    QString rowAppName = appName;
    QString rowDescription = description;
    QString rowVersion = version;

    if (ask) {
        const QString text = TZRpcClientDBSession::GetServerInfo(rowUrl, true, m_proxy.Url, m_proxy.ByPass,
                                                                 m_proxy.Username, m_proxy.Password);
        QVariant info;
        // An empty or unreadable reply counts as offline, and the values passed in are kept.
        if (!text.isEmpty() && JsonParseVar(text, info)) {
            rowAppName = jsonPathStr(info, QStringLiteral("meta"), QStringLiteral("name"));
            rowName = jsonPathStr(info, QStringLiteral("instance"), QStringLiteral("name"));
            rowDescription = jsonPathStr(info, QStringLiteral("meta"), QStringLiteral("description"));
            rowVersion = jsonPathStr(info, QStringLiteral("meta"), QStringLiteral("version"));
            status = 1;
        } else {
            status = 0;
        }
    }

    // The mark goes to the source's row, which is what turns a system manager into a mere heading.
    // A source without a row is left out. This method does not clear the mark; DeleteActnExecute
    // recomputes it.
    if (!rowSourceUrl.isEmpty()) {
        const int source = m_model->Find(rowSourceUrl);
        if (source >= 0)
            m_model->SetValue(source, ServerHasChildColumn, true);
    }
    int row = m_model->Find(rowUrl);
    if (row < 0)
        row = m_model->Append();

    m_model->SetValue(row, ServerNameColumn, rowName);
    m_model->SetValue(row, ServerStatusColumn, statusText(status));
    // The Application column prefers the description and falls back to the application name; the
    // bare name is kept in its own field for comparisons with kZsysmgr.
    m_model->SetValue(row, ServerApplicationColumn, rowDescription.isEmpty() ? rowAppName : rowDescription);
    m_model->SetValue(row, ServerVersionColumn, rowVersion);
    m_model->SetValue(row, ServerURLColumn, rowUrl);
    m_model->SetValue(row, ServerStatusIDColumn, status);
    m_model->SetValue(row, ServerDefaultIndicatorColumn, isDefault);
    m_model->SetValue(row, ServerApplicationNameColumn, rowAppName);
    if (!rowSourceUrl.isEmpty())
        m_model->SetValue(row, ServerSourceUrlColumn, rowSourceUrl);
    // A new source name wins, an existing one stays, and only a row with neither gets a default:
    // the stand-alone group for kQiro, an empty name for other applications.
    if (!rowSourceName.isEmpty())
        m_model->SetValue(row, ServerSourceNameColumn, rowSourceName);
    else if (m_model->Value(row, ServerSourceNameColumn).toString().isEmpty())
        m_model->SetValue(row, ServerSourceNameColumn,
                          rowAppName == kQiro ? GetLangText(1012847, QStringLiteral("Stand alone"))
                                              : QString());

    if (!iniPath.isEmpty()) {
        TZIniFile ini(iniPath);
        ini.WriteString(rowUrl, QStringLiteral("instance_url"), rowUrl);
        ini.WriteString(rowUrl, QStringLiteral("instance_name"), rowName);
        ini.WriteString(rowUrl, QStringLiteral("meta_name"), rowAppName);
        // The row's source, so that a refresh does not forget where a server came from.
        ini.WriteString(rowUrl, QStringLiteral("source"),
                        RemoveTrailingSlash(m_model->Value(row, ServerSourceUrlColumn).toString()));
        ini.UpdateFile();
    }
    // Published on each call, so RowOf and IndexOf are correct again as soon as the method
    // returns.
    m_model->Changed();
}

// Makes two blocking requests: UpdateServerRow reads the queried server itself, then "systems.get"
// asks for the systems it knows, and each of these becomes a row. A server that returns no such
// list just has its own row refreshed. Errors are logged and not passed on, and rows handled
// before the error stay.
void TZRPCServerManagerForm::LoadSystemsFromServer(bool quiet, const QString &iniPath, const QString &appName,
                                                   const QString &url)
{
    TScreenCursorGuard cursor(qiro::CursorHourGlass);
    try {
        const QString queried = RemoveTrailingSlash(url);
        // A row keeps its default mark when it is read again.
        auto isDefault = [this](const QString &rowUrl) {
            const int row = m_model->Find(RemoveTrailingSlash(rowUrl));
            return row >= 0 && m_model->Value(row, ServerDefaultIndicatorColumn).toBool();
        };
        UpdateServerRow(true, iniPath, -1, isDefault(queried), QString(), QString(), QString(), QString(),
                        QString(), appName, queried);
        // Read after the row has been updated, so that it is the name just reported, which serves
        // below as the source name for systems that state none.
        const QString queriedName = m_model->Value(m_model->Find(queried), ServerNameColumn).toString();

        const QString text =
            TZRpcClientDBSession::GetServerInfo(queried, quiet, m_proxy.Url, m_proxy.ByPass, m_proxy.Username,
                                                m_proxy.Password, QStringLiteral("systems.get"));
        if (text.isEmpty())
            return;
        QVariant systems;
        if (!JsonParseVar(text, systems) || !qiro::documentOf(systems).isArray())
            return;
        const qiro::NamedValueDocument list = qiro::documentOf(systems);
        for (int i = 0; i < list.count(); ++i) {
            const QVariant item = list.value(i);
            // It is the presence of the member "available" that counts as online, not its value.
            // Without it the status is unknown, not offline.
            const int status =
                qiro::holdsDocument(item) && qiro::documentOf(item).exists(QStringLiteral("available")) ? 1
                                                                                                        : -1;
            const QString systemUrl = jsonPathStr(item, QStringLiteral("instance"), QStringLiteral("url"));
            QString systemName = jsonPathStr(item, QStringLiteral("instance"), QStringLiteral("name"));
            // Gaps are filled step by step: the name from the URL, the application with kQiro, the
            // description from the application, and the source from the queried server. An entry
            // with just a URL thus becomes a child of the queried server.
            if (systemName.isEmpty())
                systemName = systemUrl;
            const QString systemApp =
                jsonPathStr(item, QStringLiteral("meta"), QStringLiteral("name"), kQiro);
            const QString description =
                jsonPathStr(item, QStringLiteral("meta"), QStringLiteral("description"), systemApp);
            const QString version = jsonPathStr(item, QStringLiteral("meta"), QStringLiteral("version"));
            const QString sourceUrl = JsonReadStr(item, QStringLiteral("source_url"), queried);
            const QString sourceName = JsonReadStr(item, QStringLiteral("source_name"), queriedName);
            // The URL identifies the row and names the ini section, so an entry without one cannot
            // be stored.
            if (systemUrl.isEmpty())
                continue;
            UpdateServerRow(false, iniPath, status, isDefault(systemUrl), sourceName, sourceUrl, version,
                            description, systemName, systemApp, systemUrl);
        }
    } catch (const Exception &e) {
        Logger->ErrorObjFmt(this, QStringLiteral("Loading the systems of %s failed: %s"), {url, e.Message()});
    }
}

// The dialog changes url in place, and cancelling it leaves the list untouched. The server is
// added and saved even when it does not answer, then with the status offline. The slash is
// stripped before the search because rows are stored that way.
void TZRPCServerManagerForm::InsertActnExecute()
{
    QString url = QStringLiteral("http://");
    if (!TZServerUrlForm::AskServerUrl(url, this))
        return;
    LoadSystemsFromServer(true, ServersIni(), kQiro, url);
    FocusRow(m_model->Find(RemoveTrailingSlash(url)));
}

void TZRPCServerManagerForm::DeleteActnExecute()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    TZIniFile ini(ServersIni());
    QStringList sources;
    // Goes from the highest row down, since each removal shifts the rows behind it. With rows 1
    // and 3 selected, 3 goes first and 1 still means the same server.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const int row = *it;
        const QString url = m_model->Value(row, ServerURLColumn).toString();
        if (m_model->Value(row, ServerDefaultIndicatorColumn).toBool())
            ini.WriteString(QStringLiteral("general"), QStringLiteral("default"), QString());
        // An offered server that was not saved has no section to erase.
        if (qiro::IniSectionListed(ini, url))
            ini.EraseSection(url);
        sources.append(m_model->Value(row, ServerSourceUrlColumn).toString());
        m_model->Remove(row);
    }
    ini.UpdateFile();
    // Runs once the removals are over, when the row numbers are settled. A source keeps its mark
    // while another row still names it: of a manager's two children, deleting one changes nothing,
    // but deleting both clears the mark and the manager appears as an ordinary row again.
    for (const QString &source : std::as_const(sources)) {
        const int sourceRow = source.isEmpty() ? -1 : m_model->Find(source);
        if (sourceRow < 0)
            continue;
        bool named = false;
        for (int i = 0; i < m_model->Count() && !named; ++i)
            named =
                m_model->Value(i, ServerSourceUrlColumn).toString().compare(source, Qt::CaseInsensitive) ==
                    0 &&
                i != sourceRow;
        m_model->SetValue(sourceRow, ServerHasChildColumn, named);
    }
    m_model->Changed();
    UpdateActions();
}

void TZRPCServerManagerForm::SetDefaultActnExecute()
{
    const QList<int> rows = SelectedRows();
    if (rows.size() != 1)
        return;
    const int selected = rows.first();
    TZIniFile ini(ServersIni());
    // The command works as a switch: on the present default it clears the setting, on another
    // server it moves it there. An empty value in the ini means no default. The flags are set for
    // the whole list so that at most one row stays bold.
    if (m_model->Value(selected, ServerDefaultIndicatorColumn).toBool()) {
        ini.WriteString(QStringLiteral("general"), QStringLiteral("default"), QString());
        for (int i = 0; i < m_model->Count(); ++i)
            m_model->SetValue(i, ServerDefaultIndicatorColumn, false);
    } else {
        const QString url = m_model->Value(selected, ServerURLColumn).toString();
        ini.WriteString(QStringLiteral("general"), QStringLiteral("default"), RemoveTrailingSlash(url));
        for (int i = 0; i < m_model->Count(); ++i)
            m_model->SetValue(i, ServerDefaultIndicatorColumn,
                              m_model->Value(i, ServerURLColumn).toString() == url);
    }
    ini.UpdateFile();
    m_model->Changed();
}

void TZRPCServerManagerForm::RefreshActnExecute()
{
    QList<int> rows = SelectedRows();
    // A single selected row is the normal state of the list and means refresh everything; two or
    // more restrict the refresh to those rows. Without a selection nothing is checked.
    if (rows.size() == 1) {
        rows.clear();
        for (int i = 0; i < m_model->Count(); ++i)
            rows.append(i);
    }
    for (int row : std::as_const(rows)) {
        // The result is matched by the URL in this copy, not by the row number, since rows can
        // shift while the check is running.
        TCheckUrlThread::TCheckedServer server;
        server.Url = m_model->Value(row, ServerURLColumn).toString();
        server.Name = m_model->Value(row, ServerNameColumn).toString();
        server.Application = m_model->Value(row, ServerApplicationColumn).toString();
        server.IsDefault = m_model->Value(row, ServerDefaultIndicatorColumn).toBool();
        server.AppName = m_model->Value(row, ServerApplicationNameColumn).toString();
        server.SourceUrl = m_model->Value(row, ServerSourceUrlColumn).toString();
        server.SourceName = m_model->Value(row, ServerSourceNameColumn).toString();
        // Only the displayed texts change. The status number stays, so an offline row remains red
        // until its result arrives.
        m_model->SetValue(row, ServerStatusColumn, refreshingText());
        m_model->SetValue(row, ServerVersionColumn, refreshingText());

        auto *thread = new TCheckUrlThread(server, m_proxy);
        // Checked is emitted on the worker thread; the queued connection with this as context
        // brings the call to the window's thread, where the model may be changed.
        connect(
            thread, &TCheckUrlThread::Checked, this,
            [this, server](bool online) { CheckFinished(server, online); }, Qt::QueuedConnection);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        // Drops the pointers of threads that have deleted themselves, so the list does not grow
        // with each refresh.
        m_threads.removeAll(nullptr);
        m_threads.append(thread);
        thread->start();
    }
    m_model->Changed();
}

// An online server is read again in full, together with its systems, and saved to servers.ini. An
// offline one keeps what was known when the check began, loses its version and is not written, so
// a passing outage leaves the file as it was.
void TZRPCServerManagerForm::CheckFinished(const TCheckUrlThread::TCheckedServer &server, bool online)
{
    if (online) {
        LoadSystemsFromServer(false, ServersIni(), kQiro, server.Url);
        return;
    }
    UpdateServerRow(false, QString(), 0, server.IsDefault, server.SourceName, server.SourceUrl, QString(),
                    server.Application, server.Name, server.AppName, server.Url);
}

void TZRPCServerManagerForm::RefreshGlobalConfActnExecute()
{
    try {
        m_manager->NormalizeServerSections();
        const std::unique_ptr<QStringList> servers = m_manager->GetServerList();
        // Servers are tried in list order until one supplies a configuration that is applied;
        // those with an empty answer are passed over. A copy of the name is handed over because
        // the list is read as const.
        for (const QString &server : std::as_const(*servers)) {
            const QVariant conf = m_manager->GetGlobalConfData(server, true);
            if (conf.toString().isEmpty())
                continue;
            QString current = server;
            if (m_manager->ApplyGlobalConf(conf, current, true, true, true))
                break;
        }
    } catch (const Exception &e) {
        Logger->ErrorObjFmt(this, QStringLiteral("%s"), {e.Message()});
    }
    // Also runs after a failure, since the file may have changed by then.
    LoadServerList();
}

// The lookup function is fetched from a separate module at run time. The cast checks nothing, so
// TZLookupSrvRecords must match the function's real signature exactly. If it cannot be loaded, the
// error text is thrown as an Exception, which LoadFromDnsActnExecute logs.
QList<QPair<QString, int>> TZRPCServerManagerForm::LookupSrvRecords(const QString &name,
                                                                    const QString &dnsServer, int timeoutMs)
{
    QString error;
    auto lookup = reinterpret_cast<TZLookupSrvRecords>(
        ProgramModuleFunction(QStringLiteral(QIRO_DNS_MODULE), QIRO_LOOKUP_SRV_RECORDS, &error));
    if (!lookup)
        throw Exception(error);
    return lookup(name, dnsServer, timeoutMs);
}

void TZRPCServerManagerForm::LoadFromDnsActnExecute()
{
    TScreenCursorGuard cursor(qiro::CursorHourGlass);
    // System managers are announced as SRV records under this service name; the domain example.org
    // gives "_zsysmgr._tcp.example.org".
    const QString name = QStringLiteral("_zsysmgr._tcp.") + GetNetworkDomainName();
    QStringList servers;
    GetDnsServerList(servers);
    // Only the first configured DNS server is asked. With none configured, a resolver on the local
    // machine is tried.
    const QString dnsServer = servers.isEmpty() ? QStringLiteral("127.0.0.1") : servers.first();
    QList<QPair<QString, int>> records;
    try {
        if (LookupServiceRecords)
            records = LookupServiceRecords(name, dnsServer, kDnsTimeoutMs);
    } catch (const Exception &e) {
        Logger->ErrorObjFmt(this, QStringLiteral("%s"), {e.Message()});
    }
    // Each record gives one manager to read: target "alpha" with port 8080 becomes alpha:8080
    // behind the http prefix. After a failed lookup the list is empty and nothing is loaded.
    for (const auto &[target, port] : std::as_const(records))
        LoadSystemsFromServer(true, ServersIni(), kZsysmgr,
                              QStringLiteral("http://") + target + QLatin1Char(':') + QString::number(port));
}

// Asks the server afresh, blocking, and succeeds only if the reply names both the instance and the
// application, as the shortcut commands need these. On false, info may already be filled and
// should not be used. Callers skip such a row without a message.
bool TZRPCServerManagerForm::RowServerInfo(int row, QVariant &info) const
{
    const QString text =
        TZRpcClientDBSession::GetServerInfo(m_model->Value(row, ServerURLColumn).toString(), true,
                                            m_proxy.Url, m_proxy.ByPass, m_proxy.Username, m_proxy.Password);
    if (text.isEmpty() || !JsonParseVar(text, info))
        return false;
    return !jsonPathStr(info, QStringLiteral("instance"), QStringLiteral("name")).isEmpty() &&
           !jsonPathStr(info, QStringLiteral("meta"), QStringLiteral("name")).isEmpty();
}

void TZRPCServerManagerForm::ViewInformationActnExecute()
{
    // The rows are shown one after another, each in its own message box. Members missing from a
    // server's reply are left out of the text.
    for (int row : SelectedRows()) {
        QVariant info;
        if (!RowServerInfo(row, info))
            continue;
        QString text;
        for (const char *member : {"instance", "host", "meta", "clients", "remote_systems"}) {
            const QString key = QLatin1String(member);
            if (!qiro::documentOf(info).exists(key))
                continue;
            text += FormatB(key + QStringLiteral(": %s%b"), {qiro::toJsonText(JsonReadVar(info, key))});
        }
        AppMessageDlg(text, mtCustom, mbOK);
    }
}

QString TZRPCServerManagerForm::ShortcutFileName(const QString &folder, const QString &instanceName)
{
    return ZsysFileName(folder, instanceName);
}

// The shortcut is written from the server's current answer, not from the row, so a server that
// does not reply gets none. Exceptions are left to the callers, which treat them differently.
void TZRPCServerManagerForm::SaveShortcuts(const QString &folder)
{
    QDir().mkpath(folder);
    for (int row : SelectedRows()) {
        QVariant info;
        if (!RowServerInfo(row, info))
            continue;
        SaveZsysFile(
            ShortcutFileName(folder, jsonPathStr(info, QStringLiteral("instance"), QStringLiteral("name"))),
            jsonPathStr(info, QStringLiteral("instance"), QStringLiteral("url")),
            jsonPathStr(info, QStringLiteral("meta"), QStringLiteral("name")),
            jsonPathStr(info, QStringLiteral("meta"), QStringLiteral("version")),
            jsonPathStr(info, QStringLiteral("meta"), QStringLiteral("description")), QString(), QString());
    }
}

void TZRPCServerManagerForm::ShortcutCurrentUserActnExecute()
{
    try {
        SaveShortcuts(GetUserDesktopDir());
    } catch (const Exception &e) {
        AppMessageDlg(e.Message(), mtError, mbOK);
    }
}

void TZRPCServerManagerForm::ShortcutAllUsersActnExecute()
{
    // Linux has no desktop shared by all users.
    const QString folder = GetSpecialFolder(qiro::SpecialFolder::CommonDesktop);
    if (folder.isEmpty()) {
        AppMessageDlg(QStringLiteral("A desktop shared by all users is not available on this platform."),
                      mtInformation, mbOK);
        return;
    }
    try {
        SaveShortcuts(folder);
    } catch (const Exception &) {
        // A row that cannot be saved for all users is skipped.
    }
}

void TZRPCServerManagerForm::SaveAsShortcutActnExecute()
{
    for (int row : SelectedRows()) {
        QVariant info;
        if (!RowServerInfo(row, info))
            continue;
        const QString file = AskZsysFileName(this, jsonPathStr(info, QStringLiteral("instance"), QStringLiteral("name")),
                                             QStringLiteral("SaveShortcutDialog"));
        // An empty name means the dialog was cancelled; that skips this one server and goes on
        // with the next.
        if (file.isEmpty())
            continue;
        // Takes the URL from the row, unlike SaveShortcuts, which takes the one the server reports
        // about itself.
        SaveZsysFile(file, m_model->Value(row, ServerURLColumn).toString(),
                     jsonPathStr(info, QStringLiteral("meta"), QStringLiteral("name")),
                     jsonPathStr(info, QStringLiteral("meta"), QStringLiteral("version")),
                     jsonPathStr(info, QStringLiteral("meta"), QStringLiteral("description")), QString(),
                     QString());
    }
}

void TZRPCServerManagerForm::ProxyActnExecute()
{
    // Read again so that the dialog opens with what is stored now. The edits go into a copy, so
    // cancelling leaves m_proxy unchanged.
    LoadProxySettings();
    TCheckUrlThread::TProxyValues values = m_proxy;
    if (!TZProxyUrlForm::AskProxySettings(values.Url, values.ByPass, values.Password, values.Username, this))
        return;
    // The password is kept in the clear (this platform has no per-user protection of
    // stored secrets), so the file is made owner-only before it is written.
    qiro::RestrictToOwner(m_userIni->FileName());
    m_userIni->WriteString(kConnection, QStringLiteral("ProxyUrl"), values.Url);
    m_userIni->WriteString(kConnection, QStringLiteral("ProxyByPass"), values.ByPass);
    m_userIni->WriteString(kConnection, QStringLiteral("ProxyUsername"), values.Username);
    m_userIni->WriteString(kConnection, QStringLiteral("ProxyPassword"), values.Password);
    m_userIni->UpdateFile();
    // Repeated because UpdateFile may have created or replaced the file, in which case the first
    // call has not covered it.
    qiro::RestrictToOwner(m_userIni->FileName());
    // Taken over last, so that requests made from now on use the new settings without reopening
    // the window.
    m_proxy = values;
}

void TZRPCServerManagerForm::ConnectActnExecute()
{
    // Accepts the dialog only with exactly one server selected, as GetSelectedServerUrl would
    // otherwise return an empty string.
    if (SelectedRows().size() == 1)
        done(mrOk);
}

void TZRPCServerManagerForm::CloseActnExecute()
{
    done(mrCancel);
}
