#pragma once
// The server manager window: pick the server to connect to and keep the list of
// servers in servers.ini — add one after testing it, delete, choose the default,
// check every server on worker threads, take the systems a server lists, find system
// managers through DNS service records, apply a global configuration, show a
// server's information, save .zsys shortcut files and edit the proxy settings.
//
// The list is grouped by the server through which each server became known. The
// check threads only make the request; the rows and servers.ini are changed on the
// main thread when their queued result arrives.

#include "controls/zform.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QThread>
#include <QVariant>

#include <functional>

class QAction;
class QMenu;
class QTreeView;
class TZApplicationServerManager;
class TZButton;
class TZIniFile;

namespace qiro::detail {
class ServerListModel;
}

// One server check: waits 100 ms, asks the server for its information (quietly)
// and reports whether it answered. Started by the window, deleted when it ends.
class TCheckUrlThread : public QThread
{
    Q_OBJECT
public:
    // What the thread carries for the row it checks.
    struct TCheckedServer
    {
        QString Url;
        QString Name;
        QString Application;
        bool IsDefault = false;
        QString AppName;
        QString SourceUrl;
        QString SourceName;
    };
    struct TProxyValues
    {
        QString Url;
        QString ByPass;
        QString Username;
        QString Password;
    };

    TCheckUrlThread(const TCheckedServer &server, const TProxyValues &proxy);
    ~TCheckUrlThread() override;

    const TCheckedServer &Server() const { return m_server; }

signals:
    // Emitted from the thread; receivers on the main thread get it queued.
    void Checked(bool online);

protected:
    void run() override;

private:
    TCheckedServer m_server;
    TProxyValues m_proxy;
};

class TZRPCServerManagerForm : public TZForm
{
    Q_OBJECT
public:
    // The fields of a list row.
    enum TServerListField
    {
        ServerNameColumn,
        ServerStatusColumn,
        ServerApplicationColumn,
        ServerVersionColumn,
        ServerURLColumn,
        ServerStatusIDColumn,
        ServerDefaultIndicatorColumn,
        ServerApplicationNameColumn,
        ServerSourceNameColumn,
        ServerSourceUrlColumn,
        ServerHasChildColumn,
        ServerFieldCount
    };

    // The manager gives servers.ini; the user ini holds the proxy settings (the
    // core's own file object, so that its next save keeps what this window wrote).
    // Both must outlive the window.
    TZRPCServerManagerForm(TZApplicationServerManager *manager, TZIniFile *userIni, QWidget *owner = nullptr);
    ~TZRPCServerManagerForm() override;

    // The URL of the selected row when exactly one is selected, else empty.
    QString GetSelectedServerUrl() const;

    void LoadServerList();
    // Lists the server the program was started with (its command line's server URL)
    // when servers.ini does not hold it, so that it can be chosen again after a
    // disconnect; the row stays through reloads and is not written to servers.ini.
    void OfferServer(const QString &url);
    void LoadProxySettings();
    // Adds or updates the row of url (see the .cpp); an iniPath writes its section.
    void UpdateServerRow(bool ask, const QString &iniPath, int status, bool isDefault,
                         const QString &sourceName, const QString &sourceUrl, const QString &version,
                         const QString &description, const QString &name, const QString &appName,
                         const QString &url);
    // The server's own row (asked) and the systems it lists ("systems.get"); every
    // error is swallowed.
    void LoadSystemsFromServer(bool quiet, const QString &iniPath, const QString &appName,
                               const QString &url);

    // The list's rows (all of them, also those the grouped view hides).
    int RowCount() const;
    QVariant RowValue(int row, TServerListField field) const;
    // The row of url (any letter case), -1 when none.
    int FindRow(const QString &url) const;
    // Selects exactly the rows of these URLs; the first becomes the focused row.
    void SelectServers(const QStringList &urls);
    QStringList SelectedServerUrls() const;
    // Check threads still running.
    int RunningChecks() const;

    // The proxy values the window's own requests use.
    QString ProxyUrl() const { return m_proxy.Url; }
    QString ProxyByPass() const { return m_proxy.ByPass; }
    QString ProxyUsername() const { return m_proxy.Username; }
    QString ProxyPassword() const { return m_proxy.Password; }

    // The SRV look-up of "Load Systems From DNS": (query name, DNS server, time-out
    // in ms) → (target host, port) of each record in the order received. Tests put
    // their own answer here.
    using TServiceLookup = std::function<QList<QPair<QString, int>>(const QString &name,
                                                                    const QString &dnsServer, int timeoutMs)>;
    TServiceLookup LookupServiceRecords;
    static QList<QPair<QString, int>> LookupSrvRecords(const QString &name, const QString &dnsServer,
                                                       int timeoutMs);
    // "/ \ [ ] : ; ," of an instance name become blanks in a shortcut's file name.
    static QString ShortcutFileName(const QString &folder, const QString &instanceName);

    QTreeView *ServerGrid = nullptr;
    QMenu *GridPopupMenu = nullptr;
    QMenu *MiscMenu = nullptr;
    TZButton *InsertBtn = nullptr;
    TZButton *DeleteBtn = nullptr;
    TZButton *SetDefaultBtn = nullptr;
    TZButton *RefreshBtn = nullptr;
    TZButton *MiscBtn = nullptr;
    TZButton *ConnectBtn = nullptr;
    TZButton *CloseBtn = nullptr;
    QAction *InsertActn = nullptr;
    QAction *DeleteActn = nullptr;
    QAction *SetDefaultActn = nullptr;
    QAction *RefreshActn = nullptr;
    QAction *RefreshGlobalConfActn = nullptr;
    QAction *LoadFromDnsActn = nullptr;
    QAction *ViewInformationActn = nullptr;
    QAction *ShortcutCurrentUserActn = nullptr;
    QAction *ShortcutAllUsersActn = nullptr;
    QAction *SaveAsShortcutActn = nullptr;
    QAction *ProxyActn = nullptr;
    QAction *ConnectActn = nullptr;
    QAction *CloseActn = nullptr;

    void InsertActnExecute();
    void DeleteActnExecute();
    void SetDefaultActnExecute();
    void RefreshActnExecute();
    void RefreshGlobalConfActnExecute();
    void LoadFromDnsActnExecute();
    void ViewInformationActnExecute();
    void ShortcutCurrentUserActnExecute();
    void ShortcutAllUsersActnExecute();
    void SaveAsShortcutActnExecute();
    void ProxyActnExecute();
    void ConnectActnExecute();
    void CloseActnExecute();

private:
    QAction *MakeAction(const QString &name, int textId, const QString &text, const QKeySequence &key);
    void BuildWindow();
    void UpdateActions();
    QString ServersIni() const;
    QList<int> SelectedRows() const;
    void FocusRow(int row);
    // The row of OfferServer's URL when the list lacks it; true when it was added.
    bool addOfferedRow();
    // The parsed information of a selected row for shortcuts and the information
    // box; false for rows without information, instance.name or meta.name.
    bool RowServerInfo(int row, QVariant &info) const;
    void SaveShortcuts(const QString &folder);
    void CheckFinished(const TCheckUrlThread::TCheckedServer &server, bool online);

    TZApplicationServerManager *m_manager;
    TZIniFile *m_userIni;
    qiro::detail::ServerListModel *m_model = nullptr;
    TCheckUrlThread::TProxyValues m_proxy;
    QString m_offeredUrl;
    QList<QPointer<TCheckUrlThread>> m_threads;
};
