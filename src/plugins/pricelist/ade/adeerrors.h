#pragma once
// The framework's errors. Every one is written into the program-wide message log when it is
// made, so that the inspection pages can show what went wrong even after the error was
// caught and handled; the log keeps only the most recent records.

#include "base/exception.h"
#include "plugins/pricelist/ade/adeclass.h"

#include <QList>
#include <QString>

namespace ade {

class TActiveDataSpace;

class ELoggedException : public ::Exception
{
public:
    ELoggedException(const TADRoot *sender, const QString &message, int code)
        : ELoggedException("ELoggedException", sender, message, code)
    {}
    int Code() const { return m_code; }
    const char *ClassName() const override { return "ELoggedException"; }

protected:
    ELoggedException(const char *className, const TADRoot *sender, const QString &message, int code);

private:
    int m_code = 0;
};

#define ADE_DECLARE_ERROR(Name, Base)                                                                       \
    class Name : public Base                                                                                \
    {                                                                                                       \
    public:                                                                                                 \
        Name(const ::ade::TADRoot *sender, const QString &message, int code)                                \
            : Base(#Name, sender, message, code)                                                            \
        {}                                                                                                  \
        const char *ClassName() const override { return #Name; }                                            \
                                                                                                            \
    protected:                                                                                              \
        Name(const char *className, const ::ade::TADRoot *sender, const QString &message, int code)         \
            : Base(className, sender, message, code)                                                        \
        {}                                                                                                  \
    };

// A listener stopped the running action.
ADE_DECLARE_ERROR(EHalt, ELoggedException)
ADE_DECLARE_ERROR(EADEMessagesError, ELoggedException)
ADE_DECLARE_ERROR(EADECoreError, ELoggedException)
ADE_DECLARE_ERROR(EADECompareError, ELoggedException)
ADE_DECLARE_ERROR(EADESqlError, ELoggedException)
ADE_DECLARE_ERROR(EUNIFormatError, ELoggedException)

struct TADMsgLogRec
{
    const TActiveDataSpace *DataSpace = nullptr; // the sender's, when the sender is a data object
    int Code = 0;
    const void *Sender = nullptr;                // for identification only; may be gone
    QString SenderClass;                         // empty without sender
    QString ExceptionClass;
    QString Message;
};

// The program-wide message log; safe to use from any thread.
class TADMessageLog
{
public:
    static constexpr int MaxRecords = 254;

    static void RecordError(const char *exceptionClass, const TADRoot *sender, const QString &message,
                            int code);
    static QList<TADMsgLogRec> Records();
    static int Count();
    static void Clear();
};

} // namespace ade
