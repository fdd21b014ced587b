/*
 * Holds the decisions and answer texts of an ESBOL registration as functions without shared state.
 * EsbolPageOf sorts the contract type, and EsbolDatesInOrder relies on it to choose its date rule.
 * The two answer readers build a heading and add one line per reported problem, with
 * EsbolFieldName turning field numbers into names.
 */
#include "interfaces/ford/core/esbolrules.h"

#include "base/jsondoc.h"
#include "base/langtext.h"

#include <array>

namespace qiro::ford {

// The comparison is exact and case-sensitive, so "sara" or an empty type ends on the Esbol page.
TEsbolPage EsbolPageOf(const QString &contractType)
{
    if (contractType == u"SARA")
        return TEsbolPage::Sara;
    if (contractType == u"SAWA" || contractType == u"FPU")
        return TEsbolPage::Sawa;
    return TEsbolPage::Esbol;
}

bool EsbolDatesInOrder(const QString &contractType, const QDate &warrantyStart, const QDate &saleDate,
                       const QDate &today)
{
    // Here saleDate plays no part, while the rule below ignores today. Both limits are inclusive:
    // a warranty starting today passes, and so does a sale on the day the warranty starts.
    if (EsbolPageOf(contractType) == TEsbolPage::Sara)
        return !warrantyStart.isValid() || warrantyStart >= today;
    return !warrantyStart.isValid() || !saleDate.isValid() || saleDate <= warrantyStart;
}

QString EsbolFieldName(int number)
{
    static const std::array<const char *, 17> names{
        "Advisor CDS ID",       "ContractTypeString", "ContractStartDistanceMeasure", "GivenName",
        "FamilyName",           "Customer Address - LineOne", "Customer CityName", "Customer CountryID",
        "Customer PostCode",    "CompanyName",        "Company Address - LineOne",    "Company CityName",
        "Company CountryID",    "Company PostCode",   "ContactGivenName",             "ContactFamilyName",
        "Vehicle VIN Number"};
    // Numbers count from 1, so 1 is "Advisor CDS ID" and 17 "Vehicle VIN Number". Anything outside
    // gives the unknown-error text, which EsbolMissingFieldsText gets on purpose by passing 0.
    if (number >= 1 && number <= int(names.size()))
        return QString::fromLatin1(names.at(size_t(number - 1)));
    return GetLangText(1002343, QStringLiteral("unknown error"));
}

QString EsbolMissingFieldsText(const QString &message)
{
    QString text = GetLangText(1005979, QStringLiteral("Missing mandatory field(s)"));
    const QStringList lines = message.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Splitting at LF leaves the CR of a CR LF pair, which would otherwise count as the line's
        // last character below.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // The number ends at the first comma, and the line's last character is never part of it.
        qsizetype end = line.indexOf(QLatin1Char(','));
        if (end < 0 || end > line.size() - 1)
            end = line.size() - 1;
        // Eight characters followed by '12', put the comma at index 12, so four characters are
        // taken and 12 remains once the quotes are gone: "Company CityName". A line too short for
        // a number leaves an empty text, toInt fails and the unknown-error text is added.
        QString number = end > 8 ? line.mid(8, end - 8) : QString();
        number.remove(QLatin1Char('\''));
        bool ok = false;
        const int n = number.trimmed().toInt(&ok);
        text += QLatin1Char('\n') + EsbolFieldName(ok ? n : 0);
    }
    return text;
}

QString EsbolRefusalText(const QVariant &errors)
{
    static const QString kEnd = QStringLiteral("\n\r");
    QString text = GetLangText(2102226, QStringLiteral("Export failed")) + kEnd;
    // With a count of 0 the heading stands alone.
    const int count = JsonCount(errors);
    for (int i = 0; i < count; ++i) {
        QVariant entry;
        JsonGetItem(errors, i, entry);
        text += GetLangText(JsonReadInt(entry, QStringLiteral("lang_code")), JsonReadStr(entry, QStringLiteral("string")))
              + kEnd;
    }
    return text;
}

} // namespace qiro::ford
