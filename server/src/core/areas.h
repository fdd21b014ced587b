#pragma once
// Each area of the system adds its interface methods and stored procedures to the
// server from a file of its own, with a static registration:
//
//     void setupPartners(qiro::server::AppServer &server) { server.registerMethod(...); }
//     const qiro::server::AreaRegistration partnersArea("partners", &setupPartners);
//
// Areas are set up in name order when the server is made.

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

} // namespace qiro::server
