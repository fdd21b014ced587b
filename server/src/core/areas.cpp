#include "areas.h"
#include "appserver.h"
#include "database.h"

#include <sqlite3.h>

#include <map>
#include <string>

namespace qiro::server {

namespace {

std::map<std::string, AreaSetup> &registry()
{
    static std::map<std::string, AreaSetup> areas; // made on first use: static objects register in any order
    return areas;
}

} // namespace

AreaRegistration::AreaRegistration(const char *name, AreaSetup setup)
{
    registry()[name] = setup;
}

void setupAreas(AppServer &server)
{
    // What the areas write at start (triggers, demo clean-ups) is one transaction: with
    // a sync per commit, a hundred small commits made every start wait on the disk.
    Database &db = server.database();
    db.exec(QStringLiteral("SAVEPOINT qiro_areas"));
    try {
        for (const auto &[name, setup] : registry())
            setup(server);
    } catch (...) {
        sqlite3_exec(db.handle(), "ROLLBACK TO qiro_areas; RELEASE qiro_areas", nullptr, nullptr, nullptr);
        throw;
    }
    db.exec(QStringLiteral("RELEASE qiro_areas"));
}

} // namespace qiro::server
