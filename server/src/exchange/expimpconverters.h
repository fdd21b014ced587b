#pragma once
// expimp.uni_expimp_ext, the one call that starts a file format's run on the server,
// hands the job request to the converter registered for it: the converter of the
// request's format code (file_format_head_id) when there is one, else that of the
// format's process type (file_format_head.process_type). A format that neither names is
// refused with -20900. A key is registered once; a second registration is a start-up error.
// Each converter checks the right of the windows that run it.

#include "appserver.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>

namespace qiro::server {

// Gets the request object (file_name, file_format_head_id, file_format_version, options,
// brand_id, site_id, terminal_id, user_id) and answers what the call answers, the started
// job first.
using ExpimpConverter = std::function<QJsonValue(RpcContext &, const QJsonObject &request)>;

void registerExpimpConverter(AppServer &server, const QString &key, ExpimpConverter converter);

} // namespace qiro::server
