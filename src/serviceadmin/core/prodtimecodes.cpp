#include "serviceadmin/core/prodtimecodes.h"

namespace qiro::serviceadmin {

namespace {

// The part after a three-letter head as a whole number.
TProdtimeCode numbered(TProdtimeCodeKind kind, const QString &rest)
{
    bool ok = false;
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
    if (text.contains(QLatin1String("BEGIN")) || text.contains(QLatin1String("END")))
        return {TProdtimeCodeKind::Attendance, 1};
    if (text.startsWith(QLatin1String("SCH")))
        return numbered(TProdtimeCodeKind::Attendance, text.mid(3));
    if (text.startsWith(QLatin1String("JOB")))
        return numbered(TProdtimeCodeKind::Job, text.mid(3));
    TProdtimeCode order{TProdtimeCodeKind::WorkOrder};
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
    return scanned || (ProdtimeDescMode(descMode).fillEmptyJob && jobEditEmpty);
}

TCardPacketReader::TCardPacketReader(int totalLength, int position, int codeLength)
    : m_total(totalLength), m_position(position), m_length(codeLength)
{
    m_valid = totalLength >= 1 && totalLength <= 20 && position >= 1 && codeLength >= 1 &&
              position + codeLength - 1 <= totalLength;
}

std::optional<QString> TCardPacketReader::Feed(const QByteArray &bytes)
{
    if (!m_valid)
        return std::nullopt;
    m_pending += bytes;
    std::optional<QString> found;
    while (m_pending.size() >= m_total) {
        const QByteArray packet = m_pending.left(m_total);
        m_pending.remove(0, m_total);
        m_code += QString::fromLatin1(packet.mid(m_position - 1, m_length).toHex().toUpper());
        if (m_code.size() >= 2 * m_length) {
            found = m_code;
            m_code.clear();
        }
    }
    return found;
}

void TCardPacketReader::Clear()
{
    m_pending.clear();
    m_code.clear();
}

} // namespace qiro::serviceadmin
