#include "exchange/fileformats/fileformateditor.h"

#include "exchange/jobs/jobshelpers.h"

#include "base/langtext.h"

bool EditFileFormat(QWidget *, const QString &, const QString &, int, int, QString &, int &)
{
    qiro::exchange::ExchangeMessage(
        GetLangText(0, QStringLiteral("This function is not available in this version.")));
    return false;
}
