/*
 * Turns database rows into sections of the export file. A row is a function from column name to
 * text: Q2MapRow makes one from a value map, with values already formatted by Q2ValueText, and the
 * writers here ask it for columns and pass the cells to TQ2Writer::WriteSection. Column lists and
 * value lists are matched by position alone, so a change to one needs the same change in the
 * other. The writer carries shared state besides its lines: the last customer written, which
 * WriteAddressSection uses to skip repeats.
 */
#include "exchange/core/q2sections.h"

#include "base/langtext.h"

#include <QHash>
#include <QRegularExpression>

namespace qiro::exchange {

// Floating-point values go through Q2Number, so 2.5 becomes "2,5" whatever the locale; text and
// the remaining types pass through toString unchanged.
QString Q2ValueText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate: return Q2Date(value.toDate());
    case QMetaType::QDateTime: return Q2DateTime(value.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float: return Q2Number(value.toDouble());
    default: return value.toString();
    }
}

// Names are upper-cased both when stored and when asked for, which is why callers may mix
// "stock_type_id" and "NAME". An unknown column gives empty text, just like a null value.
TQ2Row Q2MapRow(const QVariantMap &values)
{
    QHash<QString, QString> byName;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        byName.insert(it.key().toUpper(), Q2ValueText(it.value()));
    // The hash is captured by value, so the row stays usable after the source map is gone.
    return [byName](const QString &column) { return byName.value(column.toUpper()); };
}

namespace {

const QStringList kIdName{QStringLiteral("ID"), QStringLiteral("NAME")};

QString FirstLine(const QString &text)
{
    // Trimming comes first so that leading blank lines do not give an empty result: "\n123\r\n456"
    // yields "123".
    const QString trimmed = text.trimmed();
    const qsizetype cut = trimmed.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return cut < 0 ? trimmed : trimmed.left(cut);
}

} // namespace

// The order is that of Q2AddressValues, cell for cell.
const QStringList kQ2AddressColumns{
    QStringLiteral("ID"),      QStringLiteral("CUS_GUID"),  QStringLiteral("NAME"),
    QStringLiteral("CITY"),    QStringLiteral("STREET"),    QStringLiteral("ZIPCODE"),
    QStringLiteral("VATNUMBER"), QStringLiteral("ICO_CODE"), QStringLiteral("PHONE"),
    QStringLiteral("BANKINVOICENUMBER")};
// Built from the list above, which must stay defined earlier in this file: statics of one source
// file are initialised in order of definition. The four added names match the four values that
// Q2AddressBookValues appends.
const QStringList kQ2AddressBookColumns =
    kQ2AddressColumns + QStringList{QStringLiteral("CUS_CODE"), QStringLiteral("PAYTYPEID"),
                                    QStringLiteral("DATE"), QStringLiteral("USER")};
const QStringList kQ2WorkerColumns{
    QStringLiteral("ID"),     QStringLiteral("WORKER_GUID"), QStringLiteral("NAME"),
    QStringLiteral("CITY"),   QStringLiteral("STREET"),      QStringLiteral("ZIPCODE"),
    QStringLiteral("PHONE")};

// Strips characters up to code 32 from both ends. This differs from QString::trimmed: control
// characters such as code 1 go as well, while a no-break space (code 160) stays.
QString Q2Trimmed(const QString &text)
{
    qsizetype a = 0, b = text.size();
    while (a < b && text.at(a).unicode() <= 32)
        ++a;
    while (b > a && text.at(b - 1).unicode() <= 32)
        --b;
    return text.mid(a, b - a);
}

// Parses the value's text and writes it in the file's number form: "12.50" becomes "12,5". Text
// that does not parse, such as "12,5" with its comma, is returned as it came.
QString Q2NumberText(const QVariant &value, int maxSignificant)
{
    if (value.isNull())
        return QString();
    bool ok = false;
    const double d = value.toString().toDouble(&ok);
    return ok ? Q2Number(d, maxSignificant) : value.toString();
}

// Reads back a number that Q2Number has written into a row: "1234,5" gives 1234.5. Text that is no
// number gives 0.
double Q2RowNumber(const QString &text)
{
    return QString(text).replace(u',', u'.').toDouble();
}

// Drops the time of day, unlike Q2ValueText. A value that does not convert to a date is returned
// as its own text instead of being lost.
QString Q2DateText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    const QDateTime dt = value.toDateTime();
    return dt.isValid() ? Q2Date(dt.date()) : value.toString();
}

void WriteIdNameSection(TQ2Writer &w, const QString &section, qint64 id, const QString &name)
{
    WriteCodeNameSection(w, section, QString::number(id), name);
}

void WriteCodeNameSection(TQ2Writer &w, const QString &section, const QString &id,
                          const QString &name)
{
    w.WriteSection(section, kIdName, {{id, name}});
}

void WriteCodeSection(TQ2Writer &w, const QString &id, const QString &codeType,
                      const QString &inOutType, const QString &claimCode,
                      const QString &ownClaimCodeId, const QString &name)
{
    w.WriteSection(QStringLiteral("CODE"),
                   {QStringLiteral("ID"), QStringLiteral("CODETYPE"), QStringLiteral("INOUTTYPE"),
                    QStringLiteral("CLAIMCODE"), QStringLiteral("OWNCLAIMCODEID"), QStringLiteral("NAME")},
                   {{id, codeType, inOutType, claimCode, ownClaimCodeId, name}});
}

void WriteBankPlaceSection(TQ2Writer &w, qint64 id, const QString &invoiceNumber,
                           const QString &leader)
{
    w.WriteSection(QStringLiteral("BANKPLACE"),
                   {QStringLiteral("ID"), QStringLiteral("INVOICENUMBER"), QStringLiteral("LEADER")},
                   {{QString::number(id), invoiceNumber, leader}});
}

void WriteCurrencySection(TQ2Writer &w, qint64 id, const QString &name, const QString &shortName)
{
    w.WriteSection(QStringLiteral("CURRENCY"),
                   {QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("SHORTNAME")},
                   {{QString::number(id), name, shortName}});
}

// Writes one section per run of equal ids, comparing a row just with the last one that had an id.
// Ids 5, 5, 8 give two sections, while 5, 8, 5 give three, so rows grouped by id avoid repeats.
void WriteStockTypeSections(TQ2Writer &w, const QList<TQ2Row> &rows)
{
    QString previous;
    for (const TQ2Row &row : rows) {
        const QString id = row(QStringLiteral("stock_type_id"));
        // Skipped without touching the previous id, so 5, none, 5 still gives one section.
        if (id.isEmpty())
            continue;
        if (id != previous)
            w.WriteSection(QStringLiteral("STOCKTYPE"),
                           {QStringLiteral("STOCKTYPEID"), QStringLiteral("STOCKTYPENAME"),
                            QStringLiteral("STOCKTYPE")},
                           {{id, row(QStringLiteral("NAME")).trimmed(), row(QStringLiteral("stock_type_code"))}});
        previous = id;
    }
}

// Writes the brand and equipment sections, then the new vehicles or, if there are none, the used
// ones. The result is the highest VAT_TYPE among the used vehicles, and 0 when new vehicles were
// written or there are no vehicles at all.
int WriteVehicleSections(TQ2Writer &w, EQ2VehicleDocument document, const QList<TQ2Row> &brands,
                         const QList<TQ2Row> &equipment, const QList<TQ2Row> &newVehicles,
                         const QList<TQ2Row> &usedVehicles)
{
    const auto rowsOf = [](const QList<TQ2Row> &rows, const std::function<QStringList(const TQ2Row &)> &values) {
        QList<QStringList> out;
        for (const TQ2Row &row : rows)
            out.append(values(row));
        return out;
    };
    // Brand 12 with model 7 gives "12.7". The same key is the ID in VEHICLEBRAND and the BRANDID
    // in VEHICLEBOARD, which ties the two sections together, so both must use this function.
    const auto brandId = [](const TQ2Row &r) { return r(QStringLiteral("brand_id")) + u'.' + r(QStringLiteral("model_id")); };
    if (!brands.isEmpty())
        w.WriteSection(QStringLiteral("VEHICLEBRAND"), kIdName, rowsOf(brands, [&](const TQ2Row &r) {
                           return QStringList{brandId(r), r(QStringLiteral("brand")) + QStringLiteral(" - ") +
                                                              r(QStringLiteral("model"))};
                       }));
    if (!equipment.isEmpty())
        w.WriteSection(QStringLiteral("VEHICLEEQUIPPEDEXPORT"), kIdName, rowsOf(equipment, [](const TQ2Row &r) {
                           return QStringList{r(QStringLiteral("car_type_id")), r(QStringLiteral("type"))};
                       }));
    const bool invoice = document == EQ2VehicleDocument::Invoice;
    if (!newVehicles.isEmpty()) {
        WriteStockTypeSections(w, newVehicles);
        const TQ2Row &first = newVehicles.first();
        // The salesman comes from the first row, and a missing or zero id writes no section. The
        // invoice form also heads the matching column "USERID" instead of "USER", with the same
        // value below it.
        if (invoice && first(QStringLiteral("SALESMAN_USR_ID")).toLongLong() != 0)
            WriteIdNameSection(w, QStringLiteral("[USER]"), first(QStringLiteral("SALESMAN_USR_ID")).toLongLong(),
                               first(QStringLiteral("USERNAME")));
        w.WriteSection(QStringLiteral("VEHICLEBOARD"),
                       {QStringLiteral("VIN"), QStringLiteral("CAR_ID"), QStringLiteral("ORDERID"),
                        QStringLiteral("BRANDID"), QStringLiteral("DESIGNID"), QStringLiteral("STOCKTYPEID"),
                        invoice ? QStringLiteral("USERID") : QStringLiteral("USER"), QStringLiteral("CAR_GUID"),
                        QStringLiteral("ORDER_TYPE"), QStringLiteral("FLEET")},
                       rowsOf(newVehicles, [&](const TQ2Row &r) {
                           return QStringList{r(QStringLiteral("VIN")),
                                              r(QStringLiteral("car_id")),
                                              r(QStringLiteral("own_order_number")),
                                              brandId(r),
                                              r(QStringLiteral("car_type_id")),
                                              r(QStringLiteral("stock_type_code")),
                                              r(QStringLiteral("SALESMAN_USR_ID")),
                                              r(QStringLiteral("CAR_GUID")),
                                              r(QStringLiteral("ORDER_TYPE")),
                                              r(QStringLiteral("FLEET"))};
                       }));
        // Returning here means used vehicles passed along with new ones are not written.
        return 0;
    }
    if (usedVehicles.isEmpty())
        return 0;
    WriteStockTypeSections(w, usedVehicles);
    int maxVatType = 0;
    w.WriteSection(QStringLiteral("VEHICLEBOARD_1"),
                   {QStringLiteral("VIN"), QStringLiteral("CAR_ID"), QStringLiteral("BRANDNAME"),
                    QStringLiteral("STOCKTYPEID"), QStringLiteral("CAR_GUID")},
                   rowsOf(usedVehicles, [&](const TQ2Row &r) {
                       // The maximum is gathered while the cells are built, so the rows are walked
                       // once. Values 1, 3 and 2 give 3; text that is no number counts as 0.
                       maxVatType = qMax(maxVatType, r(QStringLiteral("VAT_TYPE")).toInt());
                       return QStringList{r(QStringLiteral("vin_number")), r(QStringLiteral("car_id")),
                                          r(QStringLiteral("cartype_desc")), r(QStringLiteral("stock_type_code")),
                                          r(QStringLiteral("CAR_GUID"))};
                   }));
    return maxVatType;
}

// Ten cells in the order of kQ2AddressColumns. The length limits cut longer texts and leave
// shorter ones as they are. The account takes the first line alone, because Q2PrepareLine would
// otherwise run several accounts together in one cell.
QStringList Q2AddressValues(const TQ2Row &row)
{
    return {row(QStringLiteral("CUSTOMER")),
            row(QStringLiteral("CUS_GUID")),
            row(QStringLiteral("CUS_NAME")).left(60),
            row(QStringLiteral("CITY")).left(40),
            row(QStringLiteral("CUS_ADDRESS")).left(60),
            row(QStringLiteral("CUS_POSTCODE")),
            row(QStringLiteral("CUS_CESSNUM")),
            row(QStringLiteral("KSH_ICO")),
            row(QStringLiteral("PHONE")).left(40),
            FirstLine(row(QStringLiteral("cush_bank_accountno")))};
}

// Returns whether a section was written. Repeats are detected against the last customer only:
// customers 7, 7, 9, 7 write sections for 7, 9 and 7 again. A missing or non-numeric customer
// reads as 0 and is skipped.
bool WriteAddressSection(TQ2Writer &w, const TQ2Row &row)
{
    const qint64 customer = row(QStringLiteral("CUSTOMER")).toLongLong();
    if (customer == 0 || customer == w.lastAddressCustomer)
        return false;
    // Kept in the writer, not here, so that the memory belongs to one file and spans separate
    // calls.
    w.lastAddressCustomer = customer;
    w.WriteSection(QStringLiteral("ADDRESS"), kQ2AddressColumns, {Q2AddressValues(row)});
    return true;
}

// Writes the types in one section and then a link section per flag, so two flags give three
// sections. The types come first, ahead of the links that refer to them.
void WriteCustomerTypeSections(TQ2Writer &w, qint64 customerId, const QList<TQ2CustomerType> &types)
{
    if (types.isEmpty())
        return;
    QList<QStringList> rows;
    QStringList flags;
    for (const TQ2CustomerType &t : types) {
        // A type without a flag has no id to link by, so it appears in neither kind of section.
        if (t.flag.isEmpty())
            continue;
        rows.append({t.flag, t.name});
        flags.append(t.flag);
    }
    w.WriteSection(QStringLiteral("CUSTOMERTYPE"), kIdName, rows);
    for (const QString &flag : flags)
        w.WriteSection(QStringLiteral("CUSTYPE_LINK"), {QStringLiteral("ID"), QStringLiteral("ADDRESSID")},
                       {{flag, QString::number(customerId)}});
}

// Joins two codes into "U" and six characters. Each part is padded with zeros on the left and cut
// to three: "5" and "10" give "U005010", and an empty code gives "000". The cut to ten characters
// comes first, so a code longer than seven is judged by its first seven: "123456789" gives "567".
QString BuildTransactionTypeCode(const QString &first, const QString &second)
{
    auto part = [](const QString &code) { return (QStringLiteral("000") + code).left(10).right(3); };
    return u'U' + part(first) + part(second);
}

// Takes a code apart as BuildTransactionTypeCode put it together: characters 1 to 3 and 4 to 6.
// "U005010" gives 5 and 10, hence 1010864. The leading letter is not checked, and 0 means that
// there is no text for the code.
int TransactionTypeTextId(const QString &code)
{
    bool okA = false, okB = false;
    const int a = code.mid(1, 3).toInt(&okA);
    const int b = code.mid(4, 3).toInt(&okB);
    // Both parts must be numbers even where the second does not affect the choice, so "U001" alone
    // gives 0.
    if (!okA || !okB)
        return 0;
    switch (a) {
    case 1: return 1010868;
    case 2: return b == 1 ? 1010869 : 1010870;
    case 5: return b == 9 ? 1010863 : b == 10 ? 1010864 : b == 20 ? 1011209 : 1010865;
    case 8: return 1010866;
    case 9: return 1010867;
    case 13: return b == 9 ? 1011579 : b == 10 ? 1011580 : 1011581;
    // Unlike 2, 5 and 13, this group has no general text for other second parts: "U102003" gives
    // 0.
    case 102: return b == 1 ? 1011544 : b == 7 ? 1011545 : 0;
    default: return 0;
    }
}

QString GetTransactionTypeName(const QString &code)
{
    // The names as the language file holds them, for a file without them.
    static const struct
    {
        int id;
        const char *text;
    } kNames[] = {{1010863, "Előleg új jármű vásárlására"},
                  {1010864, "Előleg használt jármű vásárlására"},
                  {1010865, "Előleg"},
                  {1010866, "Szállítói visszáru"},
                  {1010867, "Vevői visszáru"},
                  {1010868, "Értékesítés"},
                  {1010869, "Szerviz alkatrész értékesítés"},
                  {1010870, "Szerviz munkadíj és egyéb szolgáltatás"},
                  {1011209, "Előleg levonása"},
                  {1011544, "Biztosítói javítás alkatrész"},
                  {1011545, "Biztosítói javítás bérautó"},
                  {1011579, "Jármű előleg új jármű vásárlására"},
                  {1011580, "Jármű előleg használt jármű vásárlására"},
                  {1011581, "Jármű előleg"}};
    const int id = TransactionTypeTextId(code);
    // An id that TransactionTypeTextId can return needs an entry here, or its name comes out empty
    // even if the language file has it. Id 0 has none, so an unknown code ends in the empty string
    // below.
    for (const auto &n : kNames)
        if (n.id == id)
            return GetLangText(id, QString::fromUtf8(n.text));
    return QString();
}

QStringList Q2AddressBookValues(const TQ2Row &row)
{
    return Q2AddressValues(row) + QStringList{row(QStringLiteral("CUS_CODE")),
                                              row(QStringLiteral("def_paytype_id")),
                                              row(QStringLiteral("LASTMOD_DATE")),
                                              row(QStringLiteral("cus_link_name"))};
}

QStringList Q2WorkerValues(const TQ2Row &row)
{
    // The address columns without tax numbers and account.
    const QStringList address = Q2AddressValues(row);
    // Picks by position: cells 0 to 5 are id to postcode and 8 is the phone, in the order of
    // kQ2WorkerColumns. Reordering Q2AddressValues would therefore shift the worker cells. The row
    // must offer the customer column names, such as CUSTOMER and CUS_NAME.
    return address.mid(0, 6) + QStringList{address.at(8)};
}

// Gives a type code and the identifier with that type's prefix: "gk_elabe_torzs" with "15" becomes
// "GE" and "GKE15". The table name is compared without regard to case, and one that is not listed
// is passed through with its identifier unchanged.
QStringList Q2DeletedVoucherValues(const QString &tableName, const QString &identifier)
{
    static const struct
    {
        const char *table, *type, *prefix;
    } kTypes[] = {{"INVOICE", "SF", ""},
                  {"KOMPENZAL", "ET", "K"},
                  {"BANK_DOCUMENT_ITEM", "BT", ""},
                  {"GK_ELABE_TORZS", "GE", "GKE"},
                  {"OPENED_INVOICE", "NS", "S"}};
    for (const auto &t : kTypes)
        if (tableName.compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0)
            return {QString::fromLatin1(t.type), QString::fromLatin1(t.prefix) + identifier};
    return {tableName, identifier};
}

} // namespace qiro::exchange
