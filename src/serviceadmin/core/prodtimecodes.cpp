/*
 * Turns the terminal's text into a kind and number, and decides from the target, the description
 * mode and the input's source whether to write at once or fill the job edit. The functions keep no
 * state between calls.
 */
#include "serviceadmin/core/prodtimecodes.h"

namespace qiro::serviceadmin {

namespace {

// The part after a three-letter head as a whole number.
TProdtimeCode numbered(TProdtimeCodeKind kind, const QString &rest)
{
    bool ok = false;
    // A bare head such as "JOB" leaves an empty rest, which fails to convert and gives BadNumber.
    const qint64 n = rest.trimmed().toLongLong(&ok);
    if (!ok)
        return {TProdtimeCodeKind::BadNumber};
    return {kind, n};
}

} // namespace

TProdtimeCode ClassifyProdtimeCode(const QString &raw, const TVoucherSplitter &split)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return {};
    if (text.startsWith(QLatin1String("WRK")))
        return numbered(TProdtimeCodeKind::Worker, text.mid(3));
    // Must come before the SCH test: "SCHEND" is attendance type 1 here, but would be BadNumber
    // there.
    if (text.contains(QLatin1String("BEGIN")) || text.contains(QLatin1String("END")))
        return {TProdtimeCodeKind::Attendance, 1};
    if (text.startsWith(QLatin1String("SCH")))
        return numbered(TProdtimeCodeKind::Attendance, text.mid(3));
    if (text.startsWith(QLatin1String("JOB")))
        return numbered(TProdtimeCodeKind::Job, text.mid(3));
    TProdtimeCode order{TProdtimeCodeKind::WorkOrder};
    // An unset splitter is not called; the text then counts as attendance type 1, as a refused one
    // does.
    if (split && split(text, order.prefix, order.year, order.serial))
        return order;
    return {TProdtimeCodeKind::Attendance, 1};
}

bool WriteProdtimeAtOnce(qint64 target, bool workerChosen, int descMode, bool scanned)
{
    if (target == 0 || !workerChosen)
        return false;
    return target < 0 || descMode == 1 || scanned;
}

TProdtimeDescMode ProdtimeDescMode(int mode)
{
    TProdtimeDescMode m;
    m.jobMode = mode == 1;
    m.fillEmptyJob = mode == 2 || mode == 3;
    m.refuseFreeText = mode == 2 || mode == 4;
    return m;
}

bool TakeJobDescription(int descMode, bool scanned, bool jobEditEmpty)
{
    if (descMode == 1)
        return true;
    // With an empty edit, mode 3 takes a typed job's text; mode 4 takes it only from a scan.
    return scanned || (ProdtimeDescMode(descMode).fillEmptyJob && jobEditEmpty);
}

} // namespace qiro::serviceadmin
