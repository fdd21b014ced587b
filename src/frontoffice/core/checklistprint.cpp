/*
 * Database rows, handed in as QVariantMaps, are turned into the cells and key/value pairs that a
 * checklist printout needs; nothing here opens a workbook or writes a file. SumChecklistJobAmounts
 * goes over the items first, because ChecklistOtherPairs takes its totals as an argument. The
 * other builders are independent of each other and keep no state. Dates pass through a formatting
 * function supplied by the caller, so the date format is not decided here, except for the
 * timestamp in the PDF name.
 */
#include "frontoffice/core/checklistprint.h"

#include <QStringList>

namespace qiro::frontoffice {

namespace {

QString cpField(const QVariantMap &row, const char *name)
{
    // A field the row does not have gives an empty text, so the builders still write its cell or
    // pair, only blank.
    return row.value(QLatin1String(name)).toString();
}

// Dropping the carriage returns makes "\r\n" and "\n" split alike. An empty field still gives one
// empty line, which the sums read as zero.
QStringList cpLines(const QVariantMap &row, const char *name)
{
    QString text = cpField(row, name);
    text.remove(QLatin1Char('\r'));
    return text.split(QLatin1Char('\n'));
}

} // namespace

qiro::Decimal ParseChecklistAmount(const QString &text)
{
    bool ok = false;
    // Blank or malformed text counts as zero instead of stopping the sum, so one bad line costs
    // only its own amount.
    const qiro::Decimal d = qiro::Decimal::FromString(text.trimmed(), &ok);
    return ok ? d : qiro::Decimal();
}

TChecklistJobTotals SumChecklistJobAmounts(const QList<QVariantMap> &items)
{
    TChecklistJobTotals t;
    for (const QVariantMap &item : items) {
        const QStringList realize = cpLines(item, "REALIZE");
        const QStringList netto = cpLines(item, "NETTO");
        const QStringList brutto = cpLines(item, "BRUTTO");
        // The amounts decide how many jobs there are; REALIZE lines beyond them are ignored. A
        // list that is too short yields empty texts through value(i), so a job with only a net
        // amount adds zero gross.
        const qsizetype lines = qMax(netto.size(), brutto.size());
        for (qsizetype i = 0; i < lines; ++i) {
            const qiro::Decimal n = ParseChecklistAmount(netto.value(i));
            const qiro::Decimal b = ParseChecklistAmount(brutto.value(i));
            t.allNetto += n;
            t.allBrutto += b;
            // With NETTO "100\n200", BRUTTO "127\n254" and REALIZE "y\nn", all jobs come to 300
            // and 381, the agreed ones to 100 and 127, the refused ones to 200 and 254. The
            // comparison is case-sensitive, and a job without a state reaches only the totals of
            // all jobs.
            const QString state = realize.value(i).trimmed();
            if (state == QLatin1String("y")) {
                t.realizeNetto += n;
                t.realizeBrutto += b;
            } else if (state == QLatin1String("n")) {
                t.denyNetto += n;
                t.denyBrutto += b;
            } else if (state == QLatin1String("d")) {
                t.delayNetto += n;
                t.delayBrutto += b;
            }
        }
    }
    return t;
}

QMap<int, QString> ChecklistOutputRow(const QVariantMap &item, TChecklistDateText formatDate)
{
    // Only the carriage return is replaced and the line feed stays, so "100\r\n200" becomes
    // "100;\n200". No line is dropped, empty ones included, which keeps the job columns aligned
    // with each other line by line. The replacement works on a copy; the item is unchanged.
    const auto jobText = [&](const char *name) { return cpField(item, name).replace(QLatin1Char('\r'), QLatin1Char(';')); };
    return {{1, cpField(item, "DEFINITION_FILE_IDENT")},
            {2, cpField(item, "NAME")},
            {7, cpField(item, "CHECKED")},
            {8, cpField(item, "TEXT")},
            {9, jobText("JOB_NAME")},
            {10, jobText("FCJ_CODE")},
            {11, jobText("NETTO")},
            {12, jobText("BRUTTO")},
            {13, jobText("REALIZE")},
            {14, jobText("CONTACT_DATE")},
            {15, formatDate(item.value(QStringLiteral("DATE_VALUE")))},
            {16, cpField(item, "STRING_VALUE")},
            {17, cpField(item, "NUMBER_VALUE")},
            {18, jobText("DENIAL_REASON")}};
}

// In each pair the first name is the key in the workbook and the second the field of the row. They
// differ in places, such as MILEAGE from KM_NO, so renaming one side must leave the other alone.
TChecklistPairs ChecklistVehiclePairs(const QVariantMap &basic, TChecklistDateText formatDate)
{
    const auto text = [&](const char *key, const char *field) {
        return qMakePair(QString::fromLatin1(key), QVariant(cpField(basic, field)));
    };
    const auto date = [&](const char *key, const char *field) {
        return qMakePair(QString::fromLatin1(key), QVariant(formatDate(basic.value(QLatin1String(field)))));
    };
    return {text("CARTYPE_DESC", "CARTYPE_DESC"),
            text("LIC_PLATE_NUM", "LIC_PLATE_NUM"),
            text("VIN_NUMBER", "VIN_NUMBER"),
            text("MODELL", "MODELL"),
            text("MOTORTYPE_DESC", "MOTORTYPE_DESC"),
            text("MILEAGE", "KM_NO"),
            date("FIRST_REGIST_DATE", "FIRST_INSTALL_DATE"),
            date("EMISSION_VALID_TO", "GREEN_VALID"),
            date("LEGAL_REVIEW_VALID_TO", "CAR_VALID"),
            text("FUEL_LEVEL_STR", "FUEL_LEVEL_STR"),
            text("KEY_CODE", "KEY_NUMBER"),
            text("RADIO_CODE", "RADIO_NUMBER")};
}

TChecklistPairs ChecklistPartyPairs(const QVariantMap &basic, const QString &party)
{
    TChecklistPairs pairs;
    for (const char *part : {"_NAME", "_ADDRESS", "_CITY", "_POSTCODE", "_MOBIL", "_TEL"}) {
        // The same composed name serves as source field and as output key: "OWNER" gives
        // "OWNER_NAME", "OWNER_ADDRESS" and so on. An unknown party still yields all the pairs,
        // with empty texts.
        const QString key = party + QLatin1String(part);
        pairs << qMakePair(key, QVariant(basic.value(key).toString()));
    }
    return pairs;
}

// The values come from four places: the order's basic row, the checklist header, the names already
// looked up by the caller, and the totals. A field moved between the two rows must be read from
// the other map here, or it silently prints blank.
TChecklistPairs ChecklistOtherPairs(const QVariantMap &basic, const QVariantMap &header,
                                    const TChecklistPrintNames &names, const TChecklistJobTotals &totals,
                                    TChecklistDateText formatDate)
{
    const auto of = [](const char *key, const QVariant &value) { return qMakePair(QString::fromLatin1(key), value); };
    TChecklistPairs pairs{of("WORKFORM_NUMBER", cpField(basic, "WORKFORM_NUMBER")),
                          of("WORKFORM_CREATE_DATE", formatDate(basic.value(QStringLiteral("WORKFORM_CREATE_DATE")))),
                          of("ADVISOR_NAME", cpField(basic, "ADVISOR_NAME")),
                          of("CRE_DATE", formatDate(header.value(QStringLiteral("CRE_DATE")))),
                          of("OTHER_MEMO", cpField(header, "OTHER_MEMO")),
                          of("ATTACHMENT_LIST", cpField(header, "ATTACHMENT_LIST")),
                          of("TYRE_TYPE_NAME", names.tyreType),
                          of("TYRE_BRAND", names.tyreBrand)};
    for (const char *key : {"TYRE_SIZE_TEXT", "TYRE_STATE_FL", "TYRE_STATE_FR", "TYRE_STATE_RL", "TYRE_STATE_RR",
                            "TYRE_STATE_SPARE", "TYRE_STATE_MEMO", "STORE_TYRES_FLG"})
        pairs << of(key, cpField(header, key));
    for (int i = 1; i <= 13; ++i) {
        // The number is padded to two digits, so 3 gives "BODY_CONDITION03" and 13 gives
        // "BODY_CONDITION13".
        const QString key = QStringLiteral("BODY_CONDITION%1").arg(i, 2, 10, QLatin1Char('0'));
        pairs << qMakePair(key, QVariant(header.value(key).toString()));
    }
    pairs << of("BODY_PHOTOS", cpField(header, "BODY_PHOTOS")) << of("LAST_MOD_USR", names.lastModifier)
          << of("LAST_MOD_DATE", formatDate(header.value(QStringLiteral("LAST_MOD_DATE"))))
          << of("CUS_MEMO", cpField(basic, "CUS_MEMO")) << of("STATUS_NAME", names.status);
    // Totals go in as numbers, for the workbook's formulas.
    const auto number = [](const qiro::Decimal &d) { return QVariant(d.ToDouble()); };
    // The conversion to double comes only after the exact summing, so rounding cannot build up
    // over the job lines.
    pairs << of("ALL_NETTO", number(totals.allNetto)) << of("ALL_BRUTTO", number(totals.allBrutto))
          << of("REALIZE_NETTO", number(totals.realizeNetto)) << of("REALIZE_BRUTTO", number(totals.realizeBrutto))
          << of("DENY_NETTO", number(totals.denyNetto)) << of("DENY_BRUTTO", number(totals.denyBrutto))
          << of("DELAY_NETTO", number(totals.delayNetto)) << of("DELAY_BRUTTO", number(totals.delayBrutto));
    return pairs;
}

QString ChecklistPdfName(const QString &plate, const QDateTime &when)
{
    QString safe;
    // Dropping every other character also removes separators and dots: "AB 12/3" becomes "AB123".
    // The time goes down to the second, so two prints for one plate within the same second get the
    // same name.
    for (const QChar c : plate)
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            safe += c;
    return QStringLiteral("%1-%2-%3.%4")
        .arg(QStringLiteral("echeck"), safe, when.toString(QStringLiteral("yyyyMMddHHmmss")), QStringLiteral("pdf"));
}

} // namespace qiro::frontoffice
