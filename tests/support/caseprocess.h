#pragma once
// A test case that needs its process set up otherwise than the suite's (another machine
// locale, another screen) runs again, alone, in a process of its own.

#include <QByteArray>
#include <QProcessEnvironment>

namespace qiro::test {

// Runs the case now running again in a new process of this executable with the given
// environment (the shard variables taken off, so that it is the one case, not a shard's
// share); true when it passed there. What failed there is reported in this process.
bool PassesInAProcessOfItsOwn(const QProcessEnvironment &environment);

// The offscreen platform with one 1366×768 screen, the size users have, at 96 dpi and with
// window frames (the value for QT_QPA_PLATFORM); empty when its configuration file is
// missing.
QByteArray LaptopScreenPlatform();

} // namespace qiro::test
