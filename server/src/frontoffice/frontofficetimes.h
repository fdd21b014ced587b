#pragma once
// The date-times the front office's procedures receive, as its tables keep them.

#include <QString>

class QJsonValue;

namespace qiro::server {

// A date-time of a request ("yyyy.MM.dd HH:mm:ss", ISO with or without the T) as
// "yyyy-MM-dd HH:mm:ss"; empty when it reads as none; an unreadable one is refused.
QString foStoredTime(const QJsonValue &value);

} // namespace qiro::server
