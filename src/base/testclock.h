#pragma once
// The test clock shared by the client and the reference server. A test run sets
// QIRO_TEST_CLOCK to "yyyy-MM-dd hh:mm:ss": the process's "now" then starts at that
// moment and runs on at the real pace, so the dates that tests seed, expect and show
// do not depend on the day the suite runs. The first process to read the variable
// writes back the real moment it stands for ("...@<ms since the epoch>"), so the
// servers a test starts share its clock to the millisecond instead of their own
// start. Header-only: the server includes it without linking the client's base.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace qiro {

// The offset of the test clock from the system clock in milliseconds; none when the
// variable is not set or does not hold a moment.
inline std::optional<qint64> TestClockOffsetMs()
{
    static const std::optional<qint64> offset = []() -> std::optional<qint64> {
        const QByteArray raw = qgetenv("QIRO_TEST_CLOCK").trimmed();
        if (raw.isEmpty())
            return std::nullopt;
        const qsizetype at = raw.indexOf('@');
        const QString moment = QString::fromLatin1(at < 0 ? raw : raw.left(at)).trimmed();
        QDateTime start = QDateTime::fromString(moment, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!start.isValid())
            start = QDateTime::fromString(moment, Qt::ISODate);
        if (!start.isValid())
            return std::nullopt;
        qint64 real = QDateTime::currentMSecsSinceEpoch();
        if (at >= 0) {
            bool ok = false;
            const qint64 given = raw.mid(at + 1).toLongLong(&ok);
            if (ok)
                real = given;
        } else {
            qputenv("QIRO_TEST_CLOCK", raw + '@' + QByteArray::number(real));
        }
        return start.toMSecsSinceEpoch() - real;
    }();
    return offset;
}

// The system clock, moved by the test clock where one is set.
inline QDateTime SystemOrTestNow()
{
    const std::optional<qint64> offset = TestClockOffsetMs();
    return offset ? QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() + *offset)
                  : QDateTime::currentDateTime();
}

} // namespace qiro
