#pragma once
// Who may call a method or a stored procedure. Every registration says it, and the
// dispatcher checks it before the handler runs: a right (or rights) the caller must hold;
// a right that depends on the data the call names (a site, a document's owner, the kind
// of a record), which the handler checks, the declaration naming what it asks; or a mark
// that every logged-in user may call it, with the reason; or, for the few calls made
// before the log-in, that no login is needed.

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace qiro::server {

// The rights a call needs: every group, each by one of its rights ({{"inv_edit"},
// {"W-INV_TYPE_Raktari"}} needs both, {{"penzt_modositas", "penzt_felvitel"}} either).
using RightNeed = QList<QStringList>;

// Why every logged-in user may make a call.
enum class AnyUser
{
    OwnSession, // the caller's own login, session, settings or background request
    Lookup,     // reads what the calling windows show (code lists, caches, searches, prints)
    WorkingRows, // the caller's own working rows, counters of prints and numbers a window takes
    Device,      // a device or an outside service whose answer the windows of every user ask
    ClientReach, // runs the caller's text or rows under client SQL's own reach rules
    NoRightAsked, // no right is asked of it today: neither its handler nor its window asks one
};

struct CallDoor
{
    enum class Kind
    {
        BeforeLogin, // needs no login (the log-in itself, the server's information)
        AnyUser,     // every logged-in user, for `reason`
        Right,       // the dispatcher checks `need` (and the rights the area's writes declare)
        ByData,      // the handler checks the right the data names; `need` lists what it may ask
    };
    Kind kind = Kind::Right;
    RightNeed need;
    AnyUser reason = AnyUser::NoRightAsked;
    QString why;
};

// A call that needs no login.
CallDoor beforeLogin(const char *why);
// Every logged-in user may call it.
CallDoor anyUser(AnyUser reason, const char *why = nullptr);
// The caller holds one of these rights.
CallDoor anyRightOf(std::initializer_list<const char *> rights);
// The caller meets the need.
CallDoor needs(RightNeed need);
// The rights the area declares for its windows' writes (Database::requireForCall) are the
// call's need: they stand where the writes are listed.
CallDoor declaredWrites();
// The right depends on the data the call names; the handler checks it. `why` says on what.
CallDoor byData(const char *why, std::initializer_list<const char *> mayAsk = {});

// The first support level, or a holder of one of the rights: the call's windows are on menu
// items shown to either. The handler checks it (requireSupportLevel1OrRight).
CallDoor supportLevel1OrAnyRightOf(const QStringList &rights);

// "right: a | b", "any user (lookup): …", "by data (…): a, b", "before login: …".
QString describeDoor(const CallDoor &door);
const char *anyUserName(AnyUser reason);

} // namespace qiro::server
