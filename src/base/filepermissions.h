#pragma once
// The permissions of a file the program writes for the user: what the user's umask leaves
// of rw-rw-rw-, as for any file the user's programs create. A file written under a private
// temporary name (rw-------) and renamed into place once whole takes them before the
// rename, so that every export of the program reads alike. Qt Core only.

#include <QFileDevice>

class QString;

namespace qiro {

QFileDevice::Permissions UserFilePermissions();

// Gives the file those permissions; false when they cannot be set.
bool GiveUserFilePermissions(const QString &fileName);

} // namespace qiro
