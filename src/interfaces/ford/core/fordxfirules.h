#pragma once
// The xFI interface's texts without a server: the manufacturer's SOAP faults and DSR
// errors found by their tags in a failed call's message, the DSR warning question, and
// the entry window's reading of a long error text.

#include <QString>

namespace qiro::ford {

struct TXfiSupport
{
    QString email, phone;
};

// The fault text of the last tag the message holds; empty when it holds none.
QString FordXfiFaultText(const QString &message, const QString &location, const TXfiSupport &support);
// The DSR warning question when the message holds "FordXfiSoftErrorDSR"; empty otherwise.
QString FordXfiSoftErrorQuestion(const QString &message);
// The error memo of a queue entry: a text holding "u'full': u'" shows the part behind the
// marker (without its last two characters, "\n" pairs as line ends) before the whole text.
QString FordXfiErrorMemo(const QString &errorText);

} // namespace qiro::ford
