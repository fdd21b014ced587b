// The Isdoc interface: Czech e-invoices (ISDOC documents) turned into received
// invoices. The server reads the document (never a DTD or an entity), recognises the
// parties by their registration numbers, makes a missing supplier, lists a supplier's
// earlier invoices and writes the invoice with the booking choices of the client, a line
// for each VAT rate of the document; the written invoice reaches the accounting's tray.

#include "accountingtray.h"
#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "bookrules.h"
#include "database.h"
#include "invoicewriter.h"
#include "serverclock.h"
#include "servererror.h"

#include <QDate>
#include <QUuid>
#include <QXmlStreamReader>

namespace qiro::server {

namespace {

// A party as the document states it; a field whose element is absent stays empty. Suppliers are
// matched by ico, while dic is only stored with a new customer.
struct IsdParty
{
    QString ico, name, street, building, city, zip, dic;
};

// One VAT rate's part of the document: its taxable amount, its VAT and the rate.
struct IsdTaxPart
{
    // Kept as the document's text until isdWrite checks it as a number, so that a rate left out
    // can still be told from a rate of 0.
    QString taxable, tax, percent;
};

// Every reader of this structure tests ok first and takes nothing further from a document where it
// is false. Dates and amounts are unparsed text here.
struct IsdDocument
{
    bool ok = false;
    QString id, uuid, documentType, issueDate, taxPointDate, vatApplicable, paymentMeansCode, payable,
        taxExclusive;
    IsdParty supplier, customer;
    QList<IsdTaxPart> taxParts;
};

// The parts of an ISDOC document the import uses, by their element paths; a document
// that is not well formed, has a DTD or refers to entities is refused.
IsdDocument isdRead(const QString &xml)
{
    IsdDocument doc;
    QXmlStreamReader reader(xml);
    // The names of the elements now open, root first: pushed at each start tag and popped at each
    // end tag, so a text is judged by where it stands and not by its element name alone.
    QStringList path;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Returns a fresh document, whose ok is false, so nothing read so far gets out. Built-in
        // references such as &amp; arrive as ordinary characters and are not affected.
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return IsdDocument();
        if (token == QXmlStreamReader::StartElement) {
            // name() is the local name, so a namespace prefix on the elements makes no difference.
            path << reader.name().toString();
            // The part is opened at the start tag, so the amounts inside it find it as the last of
            // the list. Two TaxSubTotal elements give two parts in document order.
            if (path.mid(1).join(u'/') == QLatin1String("TaxTotal/TaxSubTotal"))
                doc.taxParts.append(IsdTaxPart());
            continue;
        }
        if (token == QXmlStreamReader::EndElement) {
            if (!path.isEmpty())
                path.removeLast();
            continue;
        }
        // Indentation between tags is reported as characters too and is passed over. A text
        // directly in the root, or under a root other than Invoice, is ignored.
        if (token != QXmlStreamReader::Characters || reader.isWhitespace() || path.size() < 2 ||
            path.first() != QLatin1String("Invoice"))
            continue;
        const QString value = reader.text().toString().trimmed();
        // The root is left out of the path: Invoice/TaxTotal/TaxSubTotal/TaxAmount is compared as
        // TaxTotal/TaxSubTotal/TaxAmount.
        const QString p = path.mid(1).join(u'/');
        // Supplier and customer have the same inner structure, so one function serves both and the
        // prefix decides which one is filled. A path outside the prefix changes nothing.
        const auto party = [&p, &value](const QString &prefix, IsdParty &target) {
            if (!p.startsWith(prefix))
                return;
            const QString rest = p.mid(prefix.size());
            if (rest == QLatin1String("PartyIdentification/ID"))
                target.ico = value;
            else if (rest == QLatin1String("PartyName/Name"))
                target.name = value;
            else if (rest == QLatin1String("PostalAddress/StreetName"))
                target.street = value;
            else if (rest == QLatin1String("PostalAddress/BuildingNumber"))
                target.building = value;
            else if (rest == QLatin1String("PostalAddress/CityName"))
                target.city = value;
            else if (rest == QLatin1String("PostalAddress/PostalZone"))
                target.zip = value;
            else if (rest == QLatin1String("PartyTaxScheme/CompanyID"))
                target.dic = value;
        };
        party(QStringLiteral("AccountingSupplierParty/Party/"), doc.supplier);
        party(QStringLiteral("AccountingCustomerParty/Party/"), doc.customer);
        // The whole path has to match, so the ID of a party or of a line is not taken for the
        // number of the document.
        if (p == QLatin1String("ID"))
            doc.id = value;
        else if (p == QLatin1String("UUID"))
            doc.uuid = value;
        else if (p == QLatin1String("DocumentType"))
            doc.documentType = value;
        else if (p == QLatin1String("IssueDate"))
            doc.issueDate = value;
        else if (p == QLatin1String("TaxPointDate"))
            doc.taxPointDate = value;
        else if (p == QLatin1String("VATApplicable"))
            doc.vatApplicable = value;
        else if (p == QLatin1String("PaymentMeans/Payment/PaymentMeansCode"))
            doc.paymentMeansCode = value;
        else if (p == QLatin1String("LegalMonetaryTotal/PayableAmount"))
            doc.payable = value;
        else if (p == QLatin1String("LegalMonetaryTotal/TaxExclusiveAmount"))
            doc.taxExclusive = value;
        else if (p.startsWith(QLatin1String("TaxTotal/TaxSubTotal/")) && !doc.taxParts.isEmpty()) {
            // 21 is the length of "TaxTotal/TaxSubTotal/", 9 and 12 characters; it has to follow
            // any change of that prefix.
            const QString rest = p.mid(21);
            if (rest == QLatin1String("TaxableAmount"))
                doc.taxParts.last().taxable = value;
            else if (rest == QLatin1String("TaxAmount"))
                doc.taxParts.last().tax = value;
            else if (rest == QLatin1String("TaxCategory/Percent"))
                doc.taxParts.last().percent = value;
        }
    }
    // Besides being well formed, a usable document needs its number, by which a repeated import is
    // noticed, and the supplier's registration number, by which the partner is found. Other
    // absences are left to the callers.
    doc.ok = !reader.hasError() && !doc.id.isEmpty() && !doc.supplier.ico.isEmpty();
    return doc;
}

QString isdDocumentTypeName(const QString &type)
{
    static const QHash<QString, QString> names{{QStringLiteral("1"), QStringLiteral("Faktura - daňový doklad")},
                                               {QStringLiteral("2"), QStringLiteral("Opravný daňový doklad")},
                                               {QStringLiteral("3"), QStringLiteral("Opravný daňový doklad")},
                                               {QStringLiteral("4"), QStringLiteral("Zálohová faktura")}};
    // An unknown type is shown as its own code: 1 gives its title, while 9 gives 9.
    return names.value(type, type);
}

// The payment kinds of the payment means codes (cash, transfer, card).
int isdPaytypeKind(const QString &code)
{
    if (code == QLatin1String("10"))
        return 1;
    if (code == QLatin1String("42"))
        return 2;
    if (code == QLatin1String("48"))
        return 3;
    // 0 means that the code has no kind here; isdCheck then leaves paytype_type out of its answer.
    return 0;
}

QDate isdDate(const QString &text)
{
    // Ten characters hold the date alone, so 2024-03-15T00:00:00 is read as 2024-03-15. An empty
    // or malformed text gives an invalid date, which the caller has to test.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

// The number of rows matters as much as their content: isdCheck takes a supplier as recognised
// only when there is exactly one, and isdNewCustomer goes on only when there is none. Deleted
// partners do not count.
QList<QJsonObject> isdSuppliers(Database &db, const QString &ico)
{
    return select(db,
                  QStringLiteral("select cus_id, cus_code, cus_guid, cus_name from customer "
                                 "where ksh_ico = :i and deleted is null order by cus_id"),
                  {{"i", ico}});
}

// Takes the document, the own company's registration number and the end of the closed period. It
// writes nothing and reports each problem under a key of its own, so several can be shown at once
// and the client decides what to do.
QJsonValue isdCheck(Database &db, const QJsonArray &p)
{
    const IsdDocument doc = isdRead(text(p.at(0)));
    // An empty object, not an error, tells the client that the document cannot be used.
    if (!doc.ok)
        return QJsonValue(QJsonObject());
    QJsonObject out{{QStringLiteral("customer_name"), doc.customer.name},
                    {QStringLiteral("customer_ico"), doc.customer.ico},
                    {QStringLiteral("supplier_name"), doc.supplier.name},
                    {QStringLiteral("supplier_ico"), doc.supplier.ico},
                    {QStringLiteral("document_type"), isdDocumentTypeName(doc.documentType)},
                    {QStringLiteral("payment_means"), doc.paymentMeansCode}};
    const QString own = text(p.at(1)).trimmed();
    // Without an own number to compare with, the customer's number goes unchecked.
    if (!own.isEmpty() && doc.customer.ico != own)
        out.insert(QStringLiteral("ico_err"),
                   QStringLiteral("--> IČ odběratele (%1) neodpovídá IČ vlastní firmy (%2)").arg(doc.customer.ico, own));
    const QList<QJsonObject> suppliers = isdSuppliers(db, doc.supplier.ico);
    if (suppliers.size() == 1) {
        const QJsonObject &s = suppliers.first();
        out.insert(QStringLiteral("supplier_code"), s.value(QStringLiteral("cus_code")));
        out.insert(QStringLiteral("supplier_guid"), s.value(QStringLiteral("cus_guid")));
        out.insert(QStringLiteral("supplier_id"), s.value(QStringLiteral("cus_id")));
        // A repeated import can be looked for only once the supplier is certain, because the same
        // number may well be used by two suppliers. isdWrite asks again for the partner finally
        // chosen.
        if (!firstRow(db,
                      QStringLiteral("select inv_id from invoice where cus_id = :c and sup_inv_number = :n"),
                      {{"c", s.value(QStringLiteral("cus_id"))}, {"n", doc.id}})
                 .isEmpty())
            out.insert(QStringLiteral("inv_err"),
                       QStringLiteral("--> Faktura %1 tohoto dodavatele již byla importována").arg(doc.id));
    } else {
        // No match and several matches differ in message, and cus_count carries 0 or the number
        // found, so the client can tell a partner to be made from one to be picked.
        out.insert(QStringLiteral("cus_err"),
                   suppliers.isEmpty()
                       ? QStringLiteral("--> Dodavatel s IČ %1 není evidován jako partner").arg(doc.supplier.ico)
                       : QStringLiteral("--> Dodavatel s IČ %1 je evidován vícekrát, vyberte partnera")
                             .arg(doc.supplier.ico));
        out.insert(QStringLiteral("cus_count"), suppliers.size());
    }
    // The issue date stands in only when the tax point date is absent; one that is present but
    // unreadable counts as missing.
    const QDate performed = isdDate(doc.taxPointDate.isEmpty() ? doc.issueDate : doc.taxPointDate);
    const QDate closed = isdDate(text(p.at(2)));
    if (!performed.isValid())
        out.insert(QStringLiteral("dat_err"), QStringLiteral("--> Datum zdanitelného plnění chybí"));
    else if (closed.isValid() && performed <= closed)
        out.insert(QStringLiteral("dat_err"),
                   QStringLiteral("--> Datum plnění %1 spadá do uzavřeného období").arg(performed.toString(Qt::ISODate)));
    else
        out.insert(QStringLiteral("perform_date"), performed.toString(QStringLiteral("dd.MM.yyyy")));
    // Only an explicit false is reported; a document without the element passes as a tax document.
    if (doc.vatApplicable.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        out.insert(QStringLiteral("vat_applicable"), QStringLiteral("Doklad není daňovým dokladem (dodavatel není plátce DPH)"));
    if (const int kind = isdPaytypeKind(doc.paymentMeansCode))
        out.insert(QStringLiteral("paytype_type"), kind);
    return out;
}

// Reads the document again, because nothing is kept between the calls, and makes the partner from
// its supplier part. The returned guid is what isdWrite expects as party_guid.
QJsonValue isdNewCustomer(Database &db, const QJsonArray &p)
{
    const IsdDocument doc = isdRead(text(p.at(0)));
    if (!doc.ok || doc.supplier.name.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20801: Dodavatele nelze z dokladu vytvořit"), -20801);
    // A second partner with the same number would make isdCheck report an ambiguous supplier from
    // then on, so an existing one stops the insert.
    if (!isdSuppliers(db, doc.supplier.ico).isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20802: Dodavatel s IČ %1 již existuje").arg(doc.supplier.ico), -20802);
    const qint64 id = nextKey(db, "customer", "cus_id");
    // Padded to four digits: key 37 gives C0037, and key 12345 gives C12345 uncut.
    const QString code = QStringLiteral("C%1").arg(id, 4, 10, QLatin1Char('0'));
    const QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // The trim removes the joining space when the street or the building number is absent.
    const QString address = (doc.supplier.street + u' ' + doc.supplier.building).trimmed();
    execute(db,
            QStringLiteral("insert into customer (cus_id, cus_name, cus_cessnum, cus_postcode, cus_firm_flg, cus_city, "
                           "cus_address, ksh_ico, cus_code, cus_guid) values (:id, :n, :d, :z, 'T', :c, :a, :i, :code, :g)"),
            {{"id", id},
             {"n", doc.supplier.name},
             {"d", doc.supplier.dic},
             {"z", doc.supplier.zip},
             {"c", doc.supplier.city},
             {"a", address},
             {"i", doc.supplier.ico},
             {"code", code},
             {"g", guid}});
    return QJsonObject{{QStringLiteral("code"), code},
                       {QStringLiteral("name"), doc.supplier.name},
                       {QStringLiteral("id"), id},
                       {QStringLiteral("guid"), guid}};
}

// The statement and its binds grow together, so a condition is added only along with its value.
// The outer join keeps invoices whose booking title is not found.
QJsonValue isdHistory(Database &db, const QJsonArray &p)
{
    const QJsonObject args = p.at(0).toObject();
    QString sql = QStringLiteral(
        "select i.prefix inv_prefix, b.booking_code, b.description booking_name, i.item_desc description, "
        "i.filing_prefix internal_no, i.perform_date, i.book_id, i.costcover_id from invoice i "
        "left join inv_booking_codes b on b.book_id = i.book_id where i.cus_id = :c");
    QJsonArray binds{QJsonObject{{QStringLiteral("name"), QStringLiteral("c")},
                                 {QStringLiteral("value"), integer(args.value(QStringLiteral("cus_id")))}}};
    if (isSet(args.value(QStringLiteral("inv_prefix")))) {
        sql += QStringLiteral(" and i.prefix = :p");
        binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("p")},
                                 {QStringLiteral("value"), text(args.value(QStringLiteral("inv_prefix")))}});
    }
    // Counted back from the server's today: 2 on 2024-06-10 starts at 2022-06-10. A missing, zero
    // or negative number sets no limit.
    if (const qint64 years = integer(args.value(QStringLiteral("last_years"))); years > 0) {
        sql += QStringLiteral(" and i.perform_date >= :d");
        binds.append(QJsonObject{
            {QStringLiteral("name"), QStringLiteral("d")},
            {QStringLiteral("value"), ServerToday().addYears(-int(years)).toString(Qt::ISODate)}});
    }
    sql += QStringLiteral(" order by i.perform_date desc");
    return QJsonValue(db.executeQuery(sql, binds));
}

// Tests the right, the document, the client's choices and the amounts, and only then takes a
// number and writes the head, the lines and the tray entry. Keep new checks above
// takeInvoiceNumber, so that a refused import uses up no number.
QJsonValue isdWrite(Database &db, qint64 userId, const QJsonArray &p)
{
    if (!userHasRight(db, userId, QStringLiteral("inv_edit")))
        refuseMissingRight(db, QStringList{QStringLiteral("inv_edit")});
    const IsdDocument doc = isdRead(text(p.at(0)));
    const QJsonObject choices = p.at(1).toObject();
    // Refusals the user can mend come back as a result with invoice_id 0 and a text. A missing
    // right is raised as an exception instead, so a caller has to handle both.
    const auto refuse = [](const QString &error) {
        return QJsonObject{{QStringLiteral("invoice_id"), 0}, {QStringLiteral("error_str"), error}};
    };
    if (!doc.ok)
        return refuse(QStringLiteral("Soubor není platný ISDOC doklad"));
    // The supplier is the partner the client chose, by GUID, which also settles the case where
    // isdCheck found the registration number more than once.
    const QJsonObject supplier =
        firstRow(db, QStringLiteral("select cus_id from customer where cus_guid = :g and deleted is null"),
                 {{"g", text(choices.value(QStringLiteral("party_guid")))}});
    if (supplier.isEmpty())
        return refuse(QStringLiteral("Dodavatel není vybrán"));
    const qint64 cusId = integer(supplier.value(QStringLiteral("cus_id")));
    // The document's number is compared within this supplier alone, so another supplier's invoice
    // of the same number does not stand in the way.
    if (!firstRow(db, QStringLiteral("select inv_id from invoice where cus_id = :c and sup_inv_number = :n"),
                  {{"c", cusId}, {"n", doc.id}})
             .isEmpty())
        return refuse(QStringLiteral("Faktura %1 tohoto dodavatele již byla importována").arg(doc.id));
    // The query asks for the direction as well as the value, so a prefix of the other direction is
    // refused just like an unknown one. The booking code below is looked up in the same manner.
    const QJsonObject prefix = firstRow(db,
                                        QStringLiteral("select prefix_id, prefix_value, inv_type_id from prefix where prefix_value = :p "
                                                       "and in_out = 1 and deleted is null"),
                                        {{"p", text(choices.value(QStringLiteral("prefix")))}});
    if (prefix.isEmpty())
        return refuse(QStringLiteral("Řada dokladů není řadou přijatých faktur"));
    const QJsonObject book = firstRow(db,
                                      QStringLiteral("select book_id from inv_booking_codes where booking_code = :b "
                                                     "and in_out_flag = 1 and deleted is null"),
                                      {{"b", text(choices.value(QStringLiteral("booking_code")))}});
    if (book.isEmpty())
        return refuse(QStringLiteral("Účtovací kód neexistuje"));
    // The client's dates are read in this one form: 2024.03.15 is accepted, while 2024-03-15 gives
    // an invalid date and is refused.
    const QDate performed = QDate::fromString(text(choices.value(QStringLiteral("perform_date"))), QStringLiteral("yyyy.MM.dd"));
    const QDate vatDate = QDate::fromString(text(choices.value(QStringLiteral("vat_date"))), QStringLiteral("yyyy.MM.dd"));
    if (!performed.isValid() || !vatDate.isValid())
        return refuse(QStringLiteral("Datum plnění a datum DPH jsou povinné"));
    // The invoice is received at the site the request names, which is one of the user's.
    const qint64 site = integer(choices.value(QStringLiteral("site_id")));
    // No result is read here, so a refusal can only arrive as an exception, before anything is
    // written.
    requireInvoiceSite(db, userId, site);
    // One line per VAT rate of the document, under the chosen booking code; a document
    // without a VAT breakdown is one line of its amount without VAT. Every amount is a finite
    // amount the invoice's columns keep and every rate a per cent: a text that is no number
    // or 1e300 would be an invoice of another sum.
    struct Line
    {
        double net = 0, vat = 0, rate = 0;
        bool hasRate = false;
    };
    QList<IsdTaxPart> parts = doc.taxParts;
    // With no breakdown there is a single part holding the amount without VAT or, where that is
    // absent, the payable amount. Its rate stays empty, so the line gets no VAT code.
    if (parts.isEmpty())
        parts << IsdTaxPart{doc.taxExclusive.isEmpty() ? doc.payable : doc.taxExclusive, QString(),
                            QString()};
    QList<Line> lines;
    double net = 0, vat = 0;
    // All parts are checked and summed before the first write, so a bad amount in the last one
    // leaves nothing half done. Parts of 1000 + 210 and 500 + 60 give net 1500 and VAT 270.
    for (const IsdTaxPart &part : std::as_const(parts)) {
        Line line;
        line.net = checkedMoney(part.taxable, QStringLiteral("A bizonylat adóalapja"));
        line.vat = checkedMoney(part.tax, QStringLiteral("A bizonylat adója"));
        // 0 per cent is a rate of its own with a VAT code to look up, so the number alone could
        // not tell it from a rate not given.
        line.hasRate = !part.percent.isEmpty();
        line.rate = checkedDraftNumber(part.percent, QStringLiteral("A bizonylat adókulcsa"), qiro::Decimal(),
                                       qiro::Decimal(100), qiro::Decimal())
                        .ToDouble();
        net += line.net;
        vat += line.vat;
        lines << line;
    }
    // Taken from the document and not computed, since what is to be paid may differ from net plus
    // VAT, for instance by rounding.
    const double payable = checkedMoney(doc.payable, QStringLiteral("A bizonylat fizetendő összege"));
    const QString prefixValue = text(prefix.value(QStringLiteral("prefix_value")));
    // The numbering year follows the performance date, so an invoice of December entered in
    // January is numbered in the old year.
    const int year = performed.year();
    // Numbered by the prefix's counter, as every writer numbers its invoices.
    qint64 serial = 0;
    // serial goes in as 0 and is filled by the call; the head below stores it beside the composed
    // number.
    const QString number =
        takeInvoiceNumber(db, integer(prefix.value(QStringLiteral("prefix_id"))), prefixValue, year, serial);
    const qint64 id =
        nextKey(db, "invoice", "inv_id");
    // The payment method and the cost cover are optional: a text that matches no row leaves the
    // column null and does not refuse the import.
    const QJsonObject paytype = firstRow(db, QStringLiteral("select paytype_id from paytype where description = :d"),
                                         {{"d", text(choices.value(QStringLiteral("payment_method")))}});
    const QJsonObject costcover = firstRow(
        db, QStringLiteral("select item_id from code_list where list_name = 'costcover' and code = :c"),
        {{"c", text(choices.value(QStringLiteral("costcover_code")))}});
    // A column missing from a row is undefined in Qt's JSON, and an undefined value would drop its
    // key from the object. Turning it into null keeps the column in the head.
    const auto found = [](const QJsonValue &v) { return v.isUndefined() ? QJsonValue() : v; };
    insertInvoiceHead(
        db,
        QJsonObject{
            {QStringLiteral("inv_id"), id},
            {QStringLiteral("inv_type_id"), found(prefix.value(QStringLiteral("inv_type_id")))},
            {QStringLiteral("prefix"), prefixValue},
            {QStringLiteral("inv_year"), year},
            {QStringLiteral("inv_serial"), serial},
            {QStringLiteral("cus_id"), cusId},
            {QStringLiteral("filing_prefix"), number},
            {QStringLiteral("sup_inv_number"), doc.id},
            {QStringLiteral("create_date"),
             ServerToday().toString(Qt::ISODate) + QStringLiteral(" 00:00:00")},
            {QStringLiteral("perform_date"), performed.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")},
            {QStringLiteral("vat_date"), vatDate.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")},
            {QStringLiteral("book_id"), found(book.value(QStringLiteral("book_id")))},
            {QStringLiteral("costcover_id"), found(costcover.value(QStringLiteral("item_id")))},
            {QStringLiteral("paytype_id"), found(paytype.value(QStringLiteral("paytype_id")))},
            {QStringLiteral("item_desc"), text(choices.value(QStringLiteral("item_desc"))).left(120)},
            {QStringLiteral("to_pay"), payable},
            {QStringLiteral("inv_value"), net},
            {QStringLiteral("tax_value"), vat},
            {QStringLiteral("gross_value"), net + vat},
            {QStringLiteral("site_id"), site},
            {QStringLiteral("isdoc_uuid"), doc.uuid},
            {QStringLiteral("usr_id"), userId}});
    for (const Line &line : std::as_const(lines)) {
        // Rates are floating-point numbers, so they are compared with a tolerance: 21 finds 21.0
        // but not 21.5. Reverse-charge codes are left out, and among several matches the lowest
        // tax_id is taken.
        const QJsonValue taxId =
            !line.hasRate
                ? QJsonValue()
                : firstRow(db,
                           QStringLiteral(
                               "select tax_id from taxcode where abs(tax_value - :r) < 0.0001 and deleted is "
                               "null and nvl(reverse_vat, 'n') <> 'y' order by tax_id limit 1"),
                           {{"r", line.rate}})
                      .value(QStringLiteral("tax_id"));
        writeInvoiceLine(db, id,
                         {text(choices.value(QStringLiteral("item_desc"))).left(120),
                          book.value(QStringLiteral("book_id")), taxId, line.net, line.vat, line.rate});
    }
    // Comes last, when the head and all its lines are in place.
    PlaceInvoiceOnTray(db, id);
    return QJsonObject{{QStringLiteral("invoice_id"), id},
                       {QStringLiteral("error_str"), QString()},
                       {QStringLiteral("invoice_number"), number}};
}

// The manifest of a package names its ISDOC document.
QJsonValue isdManifest(const QJsonArray &p)
{
    QXmlStreamReader reader(text(p.at(0)));
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return QString();
        // The first element of this name decides, at whatever depth it stands. Without the
        // attribute the answer is empty, the same as for a manifest that has no such element or is
        // refused.
        if (token == QXmlStreamReader::StartElement && reader.name() == QLatin1String("maindocument"))
            return reader.attributes().value(QStringLiteral("filename")).toString();
    }
    return QString();
}

// Reading a manifest, checking a document and listing history are open to any user as lookups; the
// two calls that write name a right. The handlers hold a reference to the server's database, which
// has to outlive them.
void setupIsdoc(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("Isdoc.ReadManifest"), anyUser(AnyUser::Lookup),
                          [](RpcContext &, const QJsonArray &p) { return isdManifest(p); });
    server.registerMethod(QStringLiteral("Isdoc.CheckIsdocIncomming"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return isdCheck(db, p); });
    server.registerMethod(QStringLiteral("Isdoc.NewCustomerFromXml"), anyRightOf({"customer_editing"}),
                          [&db](RpcContext &, const QJsonArray &p) { return isdNewCustomer(db, p); });
    server.registerMethod(QStringLiteral("Isdoc.get_supplier_history"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return isdHistory(db, p); });
    // isdWrite tests the right and the site against the session's user and stores him in the
    // invoice, so the id comes from the session and not from the parameters.
    server.registerMethod(QStringLiteral("Isdoc.WriteIsdoc"), byData("the invoicing right", {"inv_edit"}), [&db](RpcContext &ctx, const QJsonArray &p) {
        return isdWrite(db, ctx.session.userId, p);
    });
}

} // namespace

const AreaRegistration isdocArea("isdoc", &setupIsdoc);

} // namespace qiro::server
