#include "areas.h"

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
    for (const auto &[name, setup] : registry())
        setup(server);
}

} // namespace qiro::server
