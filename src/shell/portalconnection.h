#pragma once
// The connection to the importer's parts portal, one per session: made and logged in with
// the session user's id by EnsurePortalConnection, it keeps the dealer's account at the
// importer (customer, make, portal user and site, the importer's order prefix) and the
// importer's order types and part groups. Every portal call goes through PortalCall, which
// shows the wait window for its duration unless told not to.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

class Tdata_mod;
class Tfrm_Connecting;
class TZRpcClientDBDataset;

class TYRC_Data_Mod
{
public:
    explicit TYRC_Data_Mod(Tdata_mod *dm);
    ~TYRC_Data_Mod();

    // The connection of the current session, null before EnsurePortalConnection.
    static TYRC_Data_Mod *Instance();

    int cus_id = 0, brand_id = 0, userid = 0, site_id = 0, self_site = 0;
    QString username, cus_name, borderprefix, self_site_name;
    // What the importer lets the dealer's user do: parts buyer orders, warranty claims
    // (and their administration), the importer's vehicle stock, writing the news.
    bool RightBuyerOrder = false, RightGwe = false, RightGweAdmin = false, RightNcar = false,
         RightNewsAdmin = false;
    // Set once the importer answered the login; an instance is never kept without it.
    bool LoggedIn = false;
    // Order types (ID, NEV) and part groups (ARTGROUP_ID, DESCRIPTION) of the importer.
    std::unique_ptr<TZRpcClientDBDataset> ds_bordertype, ds_artgroups;

private:
    friend bool EnsurePortalConnection();
    friend void DropPortalConnection();
    Tdata_mod *m_dm = nullptr;
};

// True when the session is logged in to the portal afterwards; a refused login is told.
bool EnsurePortalConnection();
inline bool EnsureYrcDataModule()
{
    return EnsurePortalConnection();
}
// The importer's yes flags: true only for the one-character text "y".
bool PortalFlag(const QVariant &value);
// Reloads the connection's part groups, order types and order prefix.
void RefreshPortalClientCache(TYRC_Data_Mod &module);
// Forgets the session's portal connection (the next use logs in again).
void DropPortalConnection();
// The one "Please wait!" window of the process, made on first use; shown without
// blocking and hidden again (a show inside a show is hidden by the outer hide).
Tfrm_Connecting *ConnectingWindow();
void ShowConnectingWindow();
void HideConnectingWindow();
// The wait window over a block: shown (with the caption, when one is given, and the
// pending window messages run) on construction, hidden however the block ends.
class TConnectingWindowScope
{
public:
    explicit TConnectingWindowScope(const QString &caption = QString());
    ~TConnectingWindowScope();
    TConnectingWindowScope(const TConnectingWindowScope &) = delete;
    TConnectingWindowScope &operator=(const TConnectingWindowScope &) = delete;
};
// A portal method with positional arguments; with `wait` the wait window stands over the call.
QVariant PortalCall(const QString &method, const QVariantList &params, bool wait = true);
// The same over the session's poll session, for periodic refreshes that must not queue
// behind the user's own calls; the current session when there is no poll session.
QVariant PortalPollCall(const QString &method, const QVariantList &params, bool wait = true);
