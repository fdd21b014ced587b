/*
 * Builds fields of an exact character width for claim records. FixedText and FixedChar cut what is
 * too long without an error, while FixedNumber rounds, drops the point and passes its digits to
 * FixedDigits, the one place that throws EFixedFieldError.
 */
#include "serviceadmin/core/fixedfields.h"

#include <QLocale>

namespace qiro::serviceadmin {

EFixedFieldError::EFixedFieldError(const QString &record, const QString &field, const QString &value)
    : std::runtime_error(QStringLiteral("Record %1, field %2: the value \"%3\" does not fit.")
                             .arg(record, field, value)
                             .toStdString()),
      Record(record), Field(field), Value(value)
{
}

QString EFixedFieldError::Message() const
{
    return QString::fromStdString(what());
}

QString FixedText(const QString &value, int width)
{
    return value.left(width).leftJustified(width, u' ');
}

QString FixedDigits(const QString &digits, int width, const char *record, const char *field)
{
    // An empty text passes both checks and comes out as zeros over the full width.
    bool onlyDigits = true;
    for (const QChar c : digits)
        onlyDigits = onlyDigits && c >= u'0' && c <= u'9';
    if (!onlyDigits || digits.size() > width)
        throw EFixedFieldError(QLatin1String(record), QLatin1String(field), digits);
    return digits.rightJustified(width, u'0');
}

QString FixedNumber(double value, int decimals, int width, const char *record, const char *field)
{
    // The "C" locale: no group separators and a point, whatever the user's settings.
    QString written = QLocale::c().toString(value, 'f', decimals);
    // The place of the point is implied by the decimals: 12.5 with two decimals is written
    // "12.50", becomes "1250" and at width 8 ends as "00001250".
    written.remove(u'.');
    if (written.startsWith(u'-') && written.count(u'0') == written.size() - 1)
        written.remove(0, 1); // a negative zero is zero
    return FixedDigits(written, width, record, field);
}

QString FixedChar(const QString &value)
{
    return value.isEmpty() ? QStringLiteral(" ") : value.left(1);
}

} // namespace qiro::serviceadmin
