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
class TZRpcClientDBDataset;

class TYRC_Data_Mod
{
public:
    explicit TYRC_Data_Mod(Tdata_mod *dm);
    ~TYRC_Data_Mod();

    // The connection of the current session, null before EnsurePortalConnection.
    static TYRC_Data_Mod *Instance();

    int cus_id = 0, brand_id = 0, userid = 0, site_id = 0;
    QString username, cus_name, borderprefix;
    // Order types (ID, NEV) and part groups (ARTGROUP_ID, DESCRIPTION) of the importer.
    std::unique_ptr<TZRpcClientDBDataset> ds_bordertype, ds_artgroups;

private:
    friend bool EnsurePortalConnection();
    friend void DropPortalConnection();
    Tdata_mod *m_dm = nullptr;
};

// True when the session is logged in to the portal afterwards; a refused login is told.
bool EnsurePortalConnection();
// Forgets the session's portal connection (the next use logs in again).
void DropPortalConnection();
// A portal method with positional arguments; with `wait` the wait window stands over the call.
QVariant PortalCall(const QString &method, const QVariantList &params, bool wait = true);
