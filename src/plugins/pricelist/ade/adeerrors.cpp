#include "plugins/pricelist/ade/adeerrors.h"

#include "plugins/pricelist/ade/adecore.h"

#include <QMutex>
#include <QMutexLocker>

namespace ade {

namespace {
QMutex &LogMutex()
{
    static QMutex mutex;
    return mutex;
}
QList<TADMsgLogRec> &LogRecords()
{
    static QList<TADMsgLogRec> records;
    return records;
}
} // namespace

ELoggedException::ELoggedException(const char *className, const TADRoot *sender, const QString &message,
                                   int code)
    : ::Exception(message), m_code(code)
{
    TADMessageLog::RecordError(className, sender, message, code);
}

void TADMessageLog::RecordError(const char *exceptionClass, const TADRoot *sender, const QString &message,
                                int code)
{
    TADMsgLogRec rec;
    if (const auto *data = dynamic_cast<const TCustomDataObject *>(sender))
        rec.DataSpace = data->DataSpace();
    rec.Code = code;
    rec.Sender = sender;
    if (sender)
        rec.SenderClass = sender->ClassName();
    rec.ExceptionClass = QString::fromLatin1(exceptionClass);
    rec.Message = message;
    QMutexLocker lock(&LogMutex());
    auto &records = LogRecords();
    records.append(rec);
    while (records.size() > MaxRecords)
        records.removeFirst();
}

QList<TADMsgLogRec> TADMessageLog::Records()
{
    QMutexLocker lock(&LogMutex());
    return LogRecords();
}

int TADMessageLog::Count()
{
    QMutexLocker lock(&LogMutex());
    return int(LogRecords().size());
}

void TADMessageLog::Clear()
{
    QMutexLocker lock(&LogMutex());
    LogRecords().clear();
}

} // namespace ade
