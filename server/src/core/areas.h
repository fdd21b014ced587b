#pragma once
// Each area of the system adds its interface methods and stored procedures to the
// server from a file of its own, with a static registration:
//
//     void setupPartners(qiro::server::AppServer &server) { server.registerMethod(name, door, handler); }
//     const qiro::server::AreaRegistration partnersArea("partners", &setupPartners);
//
// Areas are set up in name order when the server is made.

#include <QByteArray>

namespace qiro::server {

class AppServer;
using AreaSetup = void (*)(AppServer &);

struct AreaRegistration
{
    AreaRegistration(const char *name, AreaSetup setup);
};

void setupAreas(AppServer &server);

struct Session;
// The brand the session works on (0 for none), as the client set it.
long long sessionBrandOf(const Session &session);
// The site the session works on (0 for none), as the client set it.
long long sessionSiteOf(const Session &session);
// The same by the session's id, as a procedure call carries it (0 for none).
long long sessionSiteOfId(const QByteArray &sessionId);
// The site free stock and the like are counted at for the call: the session's, else the
// user's default site, else the installation's own (an SQL expression of :user and :site).
inline constexpr const char CallSiteSql[] =
    "coalesce(nullif(:site, 0), (select d.default_site_id from usr_data d where d.user_id = :user), self_site())";

} // namespace qiro::server
