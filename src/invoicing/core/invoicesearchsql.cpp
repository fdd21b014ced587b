/*
 * Turns invoice search criteria into one Oracle select with named parameters and matching grid
 * columns, then decides which invoice types belong together and which actions a found row allows.
 * The builder gathers conditions first, then walks the chosen fields through a static table that
 * supplies their SQL, extra tables and joins, and finally assembles the text. Conditions, tables,
 * extra columns and parameters grow side by side, so a name put into the text needs its value
 * appended in the same step. The row rules at the end run no SQL: they work from type numbers, row
 * flags and the state of the list.
 */
#include "invoicing/core/invoicesearchsql.h"

#include <QDateTime>
#include <QTime>

namespace qiro::invoicing {

namespace {

// Number of the site field's row in the table below.
constexpr int kSiteField = 4;
// The row with this number has an empty SQL text, because its expression depends on the rate
// direction. BuildInvoiceSearchSql recognises the number and supplies the to_pay_owndev column;
// without that the column would be missing from the select.
constexpr int kToPayHomeField = 41;

// One row ties a field number to its caption, its place in the select and the way the grid shows
// it. The builder joins the SQL pieces as plain text, so the leading and trailing commas of a row
// are part of its contract.
struct TSearchField
{
    // The key that FindField looks for and that the criteria's field list carries. The table does
    // not run in number order (4 stands after 23), and the first match wins, so a number may stand
    // here only once.
    int number;
    const char *caption;
    // Also becomes the sort key when the field is shown first, so it has to be a column name or
    // alias that the finished select really has.
    const char *column;   // the query's column (upper case in the list)
    // Begins with a comma, since it is appended straight after the fixed select list. Its alias
    // has to equal the column name above apart from case.
    const char *extraSql; // empty: a base column
    bool amount;          // shown with the amount format
    // Defaults to false, so a row that is not totalled can leave it out, as the text fields do.
    bool sum = false;     // summed in the footers
    // The tables the column reads besides the base ones (each ending with a comma) and
    // their join to the invoice.
    const char *tables = "";
    // Begins with " and", since it is added to the conditions behind the fixed where clause. It is
    // used only together with a table: a row that has a join but no table would lose the join.
    const char *join = "";
    // The grid column's caption where it differs from the caption the chooser offers.
    const char *title = nullptr;
};

// The fields the search offers. A saved criteria set names its fields by their place in this
// table, so a field once here keeps its place: new ones go after the last.
const TSearchField kSearchFields[] = {
    {0, "Számla típus", "INVOICE_TYPE", ",paramsname('INV_TYPE', :langid, i.inv_type_id) invoice_type",
     false},
    {1, "Telj.dátum", "PERFORMDATE", ",i.perform_date performdate", false},
    {2, "Fizetési mód", "PAYTYPE", ",pt.description paytype", false},
    {3, "Fiz. határ", "DEADLINEDATE", ",i.deadline_date deadlinedate", false},
    {5, "Iktatási sz.", "FILING_NUMBER", ",i.filing_prefix filing_number", false},
    {8, "Számla szám", "INVOICE_NUMBER", "", false},
    {9, "Számla kelte", "CREATEDATE", ",i.create_date createdate", false},
    {10, "Rendelésszám", "ORDER_NO", "", false},
    {11, "Megjegyzés", "MEMO1", "", false},
    {12, "Partner", "CUS_NAME", "", false},
    {13, "Nettó érték", "NETTO", "", true, true},
    {14, "Bruttó érték", "BRUTTO", "", true, true},
    {15, "Fizetendő", "TOPAY", "", true},
    {16, "Sztornó sz.szám", "CANCEL_INVOICE", "", false},
    {17, "Stornózott sz.sz", "CANCALLED_INVOICE", "", false},
    {20, "Áfa érték", "TAX_VALUE", "", true, true},
    {21, "Felírás dátuma", "RECORD_CREATE_DATE", ",i.record_create_date", false},
    {25, "Belső megjegyzés", "MEMO2", "", false},
    {28, "Ir.szám", "CUS_POSTCODE", "", false},
    {29, "Város", "CUS_CITY", "", false},
    {30, "Cím", "CUS_ADDRESS", "", false},
    {31, "Telefon", "CUS_TEL", "", false},
    {33, "Dev.nettó", "CURR_NETTO", "", true},
    {34, "Dev.bruttó", "CURR_BRUTTO", "", true},
    {35, "Dev.áfa", "CURR_VAT", "", true},
    {38, "Áfa dátum", "VAT_DATE", "", false},
    {45, "Kifizethető", "PAYABLE", ",decode(i.payable_flag, null, 'n', 'y') payable", false},
    // What the invoice still owes in its currency.
    {18, "Hátralék", "HATRALEK",
     ",i.curr_netto + i.curr_vat - sign(i.curr_netto + i.curr_vat) * paidvalue_curr(i.inv_id) hatralek",
     true},
    // What of a deposit invoice is not yet offset (on the deposit date when one is given).
    {23, "Szabad előleg", "FREE_DEPOSIT", ",free_deposit(i.inv_id) free_deposit", true, true},
    // Another site's invoices name their site.
    {kSiteField, "Telep", "SITE_NAME", ",s.site_name", false, false, "site s,",
     " and s.site_id(+) = i.site_id"},
    // What was paid on the invoice in its currency.
    {6, "Fizetett", "PAIDVALUE", ",sign(i.curr_netto + i.curr_vat) * paidvalue_curr(i.inv_id) paidvalue",
     true},
    {7, "Felhasznált összeg", "ASSIGNEDVALUE", ",get_assigned_value(i.inv_id) assignedvalue", true, true},
    // The cash and bank documents that settled it.
    {19, "Bank/Pénzt", "BANK", ",pkg_customer_account.get_inv_related_document(i.inv_guid) bank", false},
    // The worker who wrote it.
    {22, "Ügyintéző", "CUS_LINK_NAME", ",cl.cus_link_name", false, false, "cus_link cl,",
     " and cl.cus_link_id(+) = i.usr_id"},
    // The partner's address with his county, where he has one.
    {24, "Partner címe", "ADDRESS",
     ",c.cus_postcode || ' ' || c.cus_city || nvl2(c.county_id, ' ' || paramsname('county', Null, "
     "c.county_id), '') "
     "|| ' ' || c.cus_address address",
     false},
    {26, "Kiegyenlítés dátuma", "PAY_DATE",
     ",trunc(pkg_customer_account.get_doc_paid_date(i.inv_guid, 1, '')) PAY_DATE", false},
    // The vehicle's current plate: the undeleted version of the invoice's car.
    {27, "Rendszám", "LIC_PLATE_NUM", ",car.lic_plate_num", false, false, "car, car car1,",
     " and car.ref_id(+) = car1.ref_id and car.deleted(+) is null and car1.car_id(+) = i.car_id"},
    {32, "Mobil", "CUS_MOBIL", "", false},
    {36, "Beérkezés dátuma", "RECORD_CREATE_DATE", ",i.record_create_date", false},
    {37, "Cégjegyzéksz.", "KSH_ICO", "", false},
    // The values with the deposits the invoice offsets added back.
    {39, "Netto-besz.előleg", "NETTO_WITH_DEPOSIT",
     ",i.inv_value + (SELECT nvl(SUM(dep.netto), 0) FROM inv_item dep WHERE dep.inv_id = i.inv_id AND "
     "dep.temptype_id = 20) netto_with_deposit",
     true, true},
    {40, "Áfa érték - besz.előleg", "VAT_WITH_DEPOSIT",
     ",i.tax_value + (SELECT nvl(SUM(dep.tax_value), 0) FROM inv_item dep WHERE dep.inv_id = i.inv_id AND "
     "dep.temptype_id = 20) vat_with_deposit",
     true, true},
    // The amounts in the home currency; the chooser tells them from those in the invoice's
    // currency, the list's columns keep their short titles. The amount to pay is converted
    // at the invoice's rate (see BuildInvoiceSearchSql).
    {kToPayHomeField, "Fizetendő (saját pénznem)", "TO_PAY_OWNDEV", "", true, true, "", "", "Fizetendő"},
    {42, "Fizetett (saját pénznem)", "FIZETETT_OWNDEV",
     ",sign(i.inv_value) * paidvalue(i.inv_id) fizetett_owndev", true, true, "", "", "Fizetett"},
    {43, "Hátralék (saját pénznem)", "HATRALEK_OWNDEV",
     ",i.inv_value + i.tax_value - sign(i.inv_value + i.tax_value) * paidvalue(i.inv_id) hatralek_owndev",
     true, true, "", "", "Hátralék"},
    // What of a certified subcontractor invoice is not yet assigned to work items.
    {44, "Nem felhasznált alv.összeg", "NOT_ASSIGNEDVALUE",
     ",alvcertified(i.inv_id) - get_assigned_value(i.inv_id) not_assignedvalue", true, true},
    {46, "Adószám", "CUS_CESSNUM", "", false},
    {47, "EU adószám", "CUS_EU_CESSNUM", "", false},
    {48, "Változó szimbólum", "VARIABLE_SYMBOL", ",i.variable_symbol", false},
    {49, "Bankszámla", "BANK_ACCOUNT", ",i.bank_account", false},
    // The electronic delivery (only while the installation delivers invoices so).
    {50, "Számla kézbesítési mód", "TRANSMISSION_TYPE_NAME",
     ",paramsname('invoice_transmission_types', Null, Null, i.transmission_type) AS transmission_type_name",
     false},
    {51, "Számla kézbesítés státusz", "TRANSMISSION_STATE_NAME",
     ",paramsname('invoice_transmission_state', Null, Null, i.transmission_state) AS transmission_state_name",
     false},
    {52, "Számla letöltés dátuma", "DOWNLOAD_DATE",
     ",to_char(i.receive_date, 'yyyy.mm.dd hh24:mi') AS download_date", false},
    {53, "Munkalapszám", "WORKFORM_NUMBER",
     ",(select max(prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial)) from workform w where w.wkf_id = "
     "i.wkf_id) "
     "workform_number",
     false},
};

// Must equal the number of the FREE_DEPOSIT row in the table, which is written there as a plain
// 23. The builder uses it to put the deposit date into the expression and to report that the free
// deposit is shown.
constexpr int kFreeDepositField = 23;

// Fields that only an installation delivering invoices electronically shows.
bool IsEDeliveryField(int number)
{
    // The builder treats these numbers like unknown ones while the electronic delivery is not
    // shown, so a stored field list that contains them still works and merely shows fewer columns.
    return number == 50 || number == 51 || number == 52;
}

// Fields after whose last one the currency column follows.
bool IsCurrencyField(int number)
{
    // These fields show amounts in the invoice's own currency, which mean little without the
    // currency beside them. A new field of that kind has to be added here as well, or a list
    // showing it alone gets no currency column.
    return number == 6 || number == 15 || number == 18 || number == 33 || number == 34 || number == 35;
}

// Searches the table from the top and gives a pointer into static data, which the caller must not
// free. An unknown number gives null, and the builder then leaves the field out without an error.
const TSearchField *FindField(int number)
{
    for (const TSearchField &f : kSearchFields)
        if (f.number == number)
            return &f;
    return nullptr;
}

// Lower end of a date range: midnight, so the whole first day belongs to the range.
QDateTime DayStart(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// Upper end of a date range: the last second of the day. With plain midnight, "<= 10 May" would
// lose an invoice recorded on 10 May at 14:00.
QDateTime DayEnd(const QDate &d)
{
    return QDateTime(d, QTime(23, 59, 59));
}

} // namespace

// Builds up to two conditions for each of prefix, year and serial, appends their values to params
// and returns the conditions without a leading "and". The columns must come in the order prefix,
// year, serial. With the name "filing", prefix A and year 2024 on both ends and serials 5 to 9, it
// gives equality on :filing_prefix_from and :filing_year_from, then serial >= :filing_serial_from
// and <= :filing_serial_to.
QStringList VoucherNumberRangeConditions(const TVoucherNumberParts &low, const TVoucherNumberParts &high,
                                         const QStringList &columns, const QString &name, bool dropYearFrom,
                                         bool dropYearTo, QList<QPair<QString, QVariant>> &params)
{
    QStringList out;
    // Handles one part of the number. The given flags come from the caller because "not given" is
    // an empty text for the prefix but zero for year and serial.
    const auto range = [&](const QString &column, const QString &n, const QVariant &from, const QVariant &to,
                           bool fromGiven, bool toGiven) {
        // Equal ends become one equality that binds only the _from name. The return keeps the two
        // comparisons below from being added as well.
        if (fromGiven && toGiven && from == to) {
            out << QStringLiteral("%1 = :%2_from").arg(column, n);
            params.append({n + QStringLiteral("_from"), from});
            return;
        }
        if (fromGiven) {
            out << QStringLiteral("%1 >= :%2_from").arg(column, n);
            params.append({n + QStringLiteral("_from"), from});
        }
        if (toGiven) {
            out << QStringLiteral("%1 <= :%2_to").arg(column, n);
            params.append({n + QStringLiteral("_to"), to});
        }
    };
    // A dropped year becomes 0, which the range call below reads as not given. With low year 2023
    // dropped and high year 2024 kept, only "year <= 2024" remains.
    const int yearFrom = dropYearFrom ? 0 : low.year, yearTo = dropYearTo ? 0 : high.year;
    range(columns.value(0), name + QStringLiteral("_prefix"), low.prefix, high.prefix, !low.prefix.isEmpty(),
          !high.prefix.isEmpty());
    range(columns.value(1), name + QStringLiteral("_year"), yearFrom, yearTo, yearFrom != 0, yearTo != 0);
    range(columns.value(2), name + QStringLiteral("_serial"), low.serial, high.serial, low.serial != 0,
          high.serial != 0);
    return out;
}

// Field numbers, not table positions. Their order is the column order, and since the list is
// sorted by its first column, the default list is sorted by invoice number.
QList<int> DefaultInvoiceSearchFields()
{
    return {8, 12, 1, 10, 11, 13, 14, 15, 16, 17};
}

// Lists the fields in table order with the longer chooser captions, not the short titles of the
// grid. The electronic delivery fields are included here whatever the installation; only the
// builder drops them.
QList<QPair<int, QString>> InvoiceSearchFieldCaptions()
{
    QList<QPair<int, QString>> out;
    for (const TSearchField &f : kSearchFields)
        out.append({f.number, QString::fromUtf8(f.caption)});
    return out;
}

// Gathers conditions, then columns, then joins the text. On an error it returns early with
// errorText set and no lines, though some parameters may already be in the result, so a caller has
// to look at errorText before running anything.
TInvoiceSearchQuery BuildInvoiceSearchSql(const TInvoiceSearchCriteria &c, int languageId)
{
    TInvoiceSearchQuery q;
    // Each condition begins with " and" and each table ends with a comma. That lets them be joined
    // without separators at the end, and empty lists still leave a valid statement.
    QStringList conditions, tables;
    const auto param = [&q](const QString &name, const QVariant &value) { q.params.append({name, value}); };

    // A single invoice is fetched by its id alone. All criteria of the else branch are skipped, so
    // it is found even if it is a pro-forma, is cancelled or belongs to another site.
    if (c.onlyInvoiceId != 0) {
        conditions << QStringLiteral(" and i.inv_id = :only_inv_id");
        param(QStringLiteral("only_inv_id"), c.onlyInvoiceId);
    } else {
        // Neither direction ticked could match nothing, so the search stops with a message instead
        // of running.
        if (!c.outgoing && !c.incoming) {
            q.errorTextId = 1011700;
            q.errorText = QStringLiteral("Nincs kiválasztva számla típus!");
            return q;
        }
        // Both directions ticked need no condition. Otherwise 2 stands for outgoing and 1 for
        // incoming.
        if (!(c.outgoing && c.incoming)) {
            conditions << QStringLiteral(" and it.in_out = :in_out");
            param(QStringLiteral("in_out"), c.outgoing ? 2 : 1);
        }
        // A key list: one named parameter per key.
        const auto keys = [&](const QList<int> &list, const char *column, const char *name) {
            // An empty list means no restriction. It has to leave before the text is built, since
            // "in ()" is not valid SQL.
            if (list.isEmpty())
                return;
            QStringList names;
            for (int i = 0; i < list.size(); ++i) {
                // The index makes the names unique: two invoice types give "in (:inv_type0,
                // :inv_type1)". The same name without the colon goes into the parameters.
                names << QStringLiteral(":%1%2").arg(QLatin1String(name)).arg(i);
                param(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i), list[i]);
            }
            conditions << QStringLiteral(" and %1 in (%2)").arg(QLatin1String(column), names.join(QStringLiteral(", ")));
        };
        keys(c.invoiceTypes, "i.inv_type_id", "inv_type");
        keys(c.payTypes, "i.paytype_id", "paytype");
        keys(c.exportTypes, "nvl(i.export_type,1)", "export_type");
        // Kind 0 compares the net, 1 the tax and any other value the gross amount. The absolute
        // value lets credit notes match too: a net of -500 is found by a search from 400 to 600.
        const char *amountExpr = c.amountKind == 0   ? "abs(i.inv_value)"
                                 : c.amountKind == 1 ? "abs(i.tax_value)"
                                                     : "abs(i.tax_value + i.inv_value)";
        // Zero means that this end is open, so a limit of exactly 0 cannot be asked for.
        if (!c.amountFrom.IsZero()) {
            conditions << QStringLiteral(" and %1 >= :amount_from").arg(QLatin1String(amountExpr));
            param(QStringLiteral("amount_from"), c.amountFrom.ToDouble());
        }
        if (!c.amountTo.IsZero()) {
            conditions << QStringLiteral(" and %1 <= :amount_to").arg(QLatin1String(amountExpr));
            param(QStringLiteral("amount_to"), c.amountTo.ToDouble());
        }
        // The nvl is needed because an empty flag compared with 'S' gives unknown in SQL, which
        // would drop every invoice without a flag.
        if (!c.returnedToo)
            conditions << QStringLiteral(" and nvl(i.stornoflag, ' ') <> 'S'");
        if (c.onlyCancelled)
            conditions << QStringLiteral(" and i.inv_st_id is not null");
        if (c.onlyCancels)
            conditions << QStringLiteral(" and i.inv_value < 0");
        if (c.noCancelled)
            conditions << QStringLiteral(" and i.inv_st_id is null");
        if (c.noCancels)
            conditions << QStringLiteral(" and i.inv_value >= 0");
        if (!c.proformaToo)
            conditions << QStringLiteral(" and i.proforma IS NULL");
        if (c.payable != TYesNoAll::All)
            conditions << (c.payable == TYesNoAll::Yes ? QStringLiteral(" and i.payable_flag is not null")
                                                       : QStringLiteral(" and i.payable_flag is null"));
        // The partner's tax number and country as they stood on the invoice.
        if (c.hasTaxNumber != TYesNoAll::All || c.domestic != TYesNoAll::All) {
            // The tax number and the country tests both read this history row, so it is joined
            // once for either of them. It is tied to the partner version stored on the invoice, so
            // later changes to the partner do not alter the result.
            tables << QStringLiteral("cus_history cush,");
            conditions << QStringLiteral(" and cush.cus_version_id = i.cus_version_id ");
        }
        if (c.domestic != TYesNoAll::All) {
            // Outer joined, because a partner version without a country code must stay in the
            // result: the test below counts it as domestic.
            tables << QStringLiteral("country_code coc, ");
            conditions << QStringLiteral(" and coc.country_code_id(+) = cush.country_code_id ");
        }
        if (c.hasTaxNumber != TYesNoAll::All)
            conditions << (c.hasTaxNumber == TYesNoAll::Yes ? QStringLiteral(" and cush.cus_h_cessnum is not null")
                                                            : QStringLiteral(" and cush.cus_h_cessnum is null"));
        if (c.domestic != TYesNoAll::All) {
            // The outer parentheses matter: the foreign case puts "not" in front, which has to
            // negate both halves. Foreign is thus a partner with a country code whose ISO code
            // differs from the installation's.
            const QString home = QStringLiteral(
                "(cush.country_code_id is null or coc.iso_code = system_str_value('locality_version'))");
            conditions << (c.domestic == TYesNoAll::Yes ? QStringLiteral(" and ") + home
                                                        : QStringLiteral(" and not ") + home);
        }
        if (c.sentToNav != TYesNoAll::All)
            conditions << (c.sentToNav == TYesNoAll::Yes ? QStringLiteral(" and need_send_to_nav(i.inv_id) is not null")
                                                         : QStringLiteral(" and need_send_to_nav(i.inv_id) is null"));
        // Subcontractor certification: alv_certified gives 1 none, 2 partly, 3 certified.
        if (c.subcontractorShown && c.certificationTitle != 0 &&
            !(c.certified && c.partlyCertified && c.notCertified)) {
            // Stays empty when no state is ticked, and then no condition is added.
            QString compare;
            if (c.certified && c.partlyCertified)
                compare = QStringLiteral(" in(2,3)");
            else if (c.partlyCertified && c.notCertified)
                compare = QStringLiteral(" in(1,2)");
            else if (c.certified && !c.notCertified)
                compare = QStringLiteral(" = 3");
            else if (c.partlyCertified && !c.certified && !c.notCertified)
                compare = QStringLiteral(" = 2");
            else if (c.notCertified && !c.certified)
                compare = QStringLiteral(" = 1");
            // The condition and its parameter are added together, so :alv_title is bound only when
            // the text uses it.
            if (!compare.isEmpty()) {
                conditions << QStringLiteral(" and alv_certified(i.inv_id, :alv_title)") + compare;
                param(QStringLiteral("alv_title"), c.certificationTitle);
            }
        }
        if (!(c.settled && c.unsettled && c.partlySettled && c.overSettled)) {
            // What is still open, with the sign of the net amount. A gross of 127 with 27 paid
            // gives 100; a credit note of -127 with 27 paid back gives -100; a settled invoice
            // gives 0.
            const QString balance = QStringLiteral(
                "sign(i.curr_netto) * (abs(i.curr_netto + i.curr_vat) - abs(paidvalue_curr(i.inv_id)))");
            if (c.openBalanceMode == 1 || c.openBalanceMode == 2) {
                // Mode 1 takes negative balances where pr.in_out is 1 and positive ones where it
                // is 2; mode 2 takes the opposite signs. The comparisons are strict, so a settled
                // invoice fits neither. In both modes the four ticks no longer matter one by one.
                const bool first = c.openBalanceMode == 1;
                conditions << QStringLiteral(" and (pr.in_out = 1 and %1 %2 0 or pr.in_out = 2 and %1 %3 0)")
                                  .arg(balance, first ? QStringLiteral("<") : QStringLiteral(">"),
                                       first ? QStringLiteral(">") : QStringLiteral("<"));
            } else {
                // The alternatives are joined with "or". "And" binds tighter inside each of them,
                // but the whole needs its parentheses, or the "or" would break out of the other
                // conditions.
                QStringList parts;
                if (c.settled && !c.unsettled)
                    parts << QStringLiteral("abs(paidvalue(null, i.inv_guid)) = abs(i.inv_value + i.tax_value)");
                if (c.unsettled && !c.settled)
                    parts << QStringLiteral("paidvalue(null, i.inv_guid) = 0 and i.inv_type_id not in(85,86,87) and "
                                            "i.inv_value + i.tax_value <> 0");
                // Something is paid, but less than the gross amount: 50 of 127 fits, while 0 and
                // 127 do not. Absolute values make the same test work for credit notes.
                if (c.partlySettled)
                    parts << QStringLiteral("abs(paidvalue(null, i.inv_guid)) < abs(i.inv_value + i.tax_value) and "
                                            "paidvalue(null, i.inv_guid) <> 0 and i.inv_type_id not in(85,86,87)");
                if (c.overSettled)
                    parts << QStringLiteral("abs(paidvalue(null, i.inv_guid)) > abs(i.inv_value + i.tax_value)");
                if (!parts.isEmpty())
                    conditions << QStringLiteral(" and (") + parts.join(QStringLiteral(" or ")) + u')';
            }
        }
        // With a date the free deposit is measured as of the end of that day.
        if (c.openDeposit && c.depositDate.isValid()) {
            conditions << QStringLiteral(" and free_deposit(i.inv_id, Null, :deposit_date) > 0");
            param(QStringLiteral("deposit_date"), DayEnd(c.depositDate));
        } else if (c.openDeposit) {
            // Without a date the deposit must be free now, and pro-formas are left out here even
            // if the search otherwise allows them.
            conditions << QStringLiteral(" and free_deposit(i.inv_id) > 0 and i.proforma is null");
            // The noCancelled criterion has already added this same condition further up, so it is
            // not repeated.
            if (!c.noCancelled)
                conditions << QStringLiteral(" and i.inv_st_id is null");
            if (!c.noCancels)
                conditions << QStringLiteral(" and i.inv_std_id is null");
        }
        if (c.depositWkfId > 0 || c.depositTempHeadId > 0) {
            // The advances of the repair order's buyer orders; and of the temporary invoice:
            // those of the buyer orders its lines deliver (directly or through a shipment),
            // and the customer's advances of no other repair order and no other order number.
            const QString ofOrders = QStringLiteral("select d.inv_id from invoice d where d.inv_type_id = 5 "
                                                    "and d.proforma is null and d.order_no in ");
            // Holds one or two selects of invoice ids. The union joins them into a single subquery
            // and drops an invoice that both find.
            QStringList parts;
            if (c.depositWkfId > 0)
                parts << ofOrders +
                             QStringLiteral(
                                 "(select prefix_str(b.order_prefix, b.order_year, b.order_serial) from "
                                 "buyer_order_head b where b.wkf_id = :deposit_wkf_id)");
            if (c.depositTempHeadId > 0) {
                parts
                    << ofOrders +
                           QStringLiteral(
                               "(select prefix_str(b.order_prefix, b.order_year, b.order_serial) from "
                               "buyer_order_head "
                               "b, buyer_order o, move_temp_item t where t.temp_head_id = :deposit_head_id "
                               "and "
                               "o.buyer_order_id = t.buyer_order and b.buyer_order_head_id = "
                               "o.buyer_order_head_id "
                               "union select prefix_str(b.order_prefix, b.order_year, b.order_serial) from "
                               "buyer_order_head b, buyer_order o, storemove s, shipment_item si, "
                               "move_temp_item t "
                               "where t.temp_head_id = :deposit_head_id and si.sh_item_id = t.sh_item_id and "
                               "s.storemove_id = si.storemove_id and o.buyer_order_id = s.buyer_order_id and "
                               "b.buyer_order_head_id = o.buyer_order_head_id)");
                parts << QStringLiteral(
                    "select d.inv_id from invoice d, move_temp_head h where h.temp_id = "
                    ":deposit_head_id and d.cus_id = h.customer and d.inv_type_id in (5, 13, 85) "
                    "and d.proforma is null and (d.wkf_id is null or d.wkf_id = :deposit_wkf_id) "
                    "and (d.order_no is null or d.order_no = h.order_no)");
                // Bound once although the text names it several times: it stands in both halves of
                // the order search and in the search by customer.
                param(QStringLiteral("deposit_head_id"), c.depositTempHeadId);
            }
            // Bound outside both branches, because the text of either one uses it. When only a
            // temporary invoice is given the value is 0, and the customer's advances without a
            // repair order still match through the null test.
            param(QStringLiteral("deposit_wkf_id"), c.depositWkfId);
            conditions << QStringLiteral(" and i.inv_id in (") + parts.join(QStringLiteral(" union ")) + u')';
        }
        if (c.cashSettlement != TYesNoAll::All)
            conditions << (c.cashSettlement == TYesNoAll::Yes ? QStringLiteral(" and i.CASH_SETTLEMENT is not null")
                                                              : QStringLiteral(" and i.CASH_SETTLEMENT is null"));
        // Each end stands alone, and an invalid date leaves it open. The column may also be an
        // expression, as for the settlement date below. The name "perform" gives :perform_from and
        // :perform_to.
        const auto range = [&](const QDate &from, const QDate &to, const char *column, const char *name) {
            if (from.isValid()) {
                conditions << QStringLiteral(" and %1 >= :%2_from").arg(QLatin1String(column), QLatin1String(name));
                param(QStringLiteral("%1_from").arg(QLatin1String(name)), DayStart(from));
            }
            if (to.isValid()) {
                conditions << QStringLiteral(" and %1 <= :%2_to").arg(QLatin1String(column), QLatin1String(name));
                param(QStringLiteral("%1_to").arg(QLatin1String(name)), DayEnd(to));
            }
        };
        range(c.performFrom, c.performTo, "i.perform_date", "perform");
        range(c.vatFrom, c.vatTo, "i.vat_date", "vat");
        range(c.createFrom, c.createTo, "i.create_date", "create");
        range(c.deadlineFrom, c.deadlineTo, "i.deadline_date", "deadline");
        range(c.recordFrom, c.recordTo, "i.record_create_date", "record");
        if (c.emptyVatDate)
            conditions << QStringLiteral(" and i.vat_date is null");
        range(c.settleFrom, c.settleTo, "pkg_customer_account.get_doc_paid_date(i.inv_guid, 1, '')", "settle");
        // Both ends are tested on the same modification row. An invoice modified once before and
        // once after the period, but not within it, is therefore not found.
        if (c.modifyFrom.isValid() || c.modifyTo.isValid()) {
            QStringList ends;
            if (c.modifyFrom.isValid()) {
                ends << QStringLiteral("modify_date >= :modify_from");
                param(QStringLiteral("modify_from"), DayStart(c.modifyFrom));
            }
            if (c.modifyTo.isValid()) {
                ends << QStringLiteral("modify_date <= :modify_to");
                param(QStringLiteral("modify_to"), DayEnd(c.modifyTo));
            }
            conditions << QStringLiteral(" and i.inv_id in (select inv_id from invoice_modify_head where %1)")
                              .arg(ends.join(QStringLiteral(" and ")));
        }
        if (!c.plate.trimmed().isEmpty()) {
            // Goes from the plate to the ref_id and back to all car rows that share it. An invoice
            // written while the vehicle had another plate is thus found as well. The search is by
            // the beginning of the plate, in upper case.
            conditions << QStringLiteral(" and i.car_id in (select distinct car_id from car where ref_id in (select "
                                         "distinct ref_id from car where upper(lic_plate_num) like :plate))");
            param(QStringLiteral("plate"), c.plate.trimmed().toUpper() + QLatin1Char('%'));
        }
        if (!c.variableSymbol.trimmed().isEmpty()) {
            conditions << QStringLiteral(" and upper(i.variable_symbol) like :variable_symbol");
            param(QStringLiteral("variable_symbol"), c.variableSymbol.trimmed().toUpper() + QLatin1Char('%'));
        }
        if (c.originalInvoiceId > 0) {
            // Finds invoices that refer to the original either in one of their lines or in their
            // head. One parameter serves both selects.
            conditions << QStringLiteral(" and i.inv_id in (select inv_id from inv_item where original_inv_id = "
                                         ":original_inv_id union select inv_id from invoice where inv_std_id = "
                                         ":original_inv_id)");
            param(QStringLiteral("original_inv_id"), c.originalInvoiceId);
        }
        // 1 asks for a cash document, 0 for neither a cash document nor a cashier; any other value
        // sets no condition.
        if (c.receipt == 1)
            conditions << QStringLiteral(" and i.cash_doc_guid is not null");
        else if (c.receipt == 0)
            conditions << QStringLiteral(" and i.cash_doc_guid is null and i.cashier_id is null");
        // A chosen partner takes precedence: the typed name, like the tax numbers and partner
        // types below, counts only when no partner id is given.
        if (c.customerId <= 0 && !c.partName.trimmed().isEmpty()) {
            conditions << QStringLiteral(" and i.cus_id in (select cus_id from customer where nls_name like "
                                         "hungstr(:part_name))");
            param(QStringLiteral("part_name"), c.partName.trimmed() + QLatin1Char('%'));
        }
        if (c.customerId <= 0 && c.kata) {
            const QString chose = QStringLiteral(
                "select v.record_id from versioned_data v where v.table_id = get_table_id('customer') and "
                "v.data_type_id = 2 and v.data_value is not null");
            // The shared text ends inside its where clause, so the first use can append the
            // validity test to it. The entry must be valid on the performance date of the invoice;
            // one without an end date counts as valid until 2999.12.31.
            conditions << QStringLiteral(" and i.cus_id in (%1 and v.valid_from <= i.perform_date and "
                                         "nvl(v.valid_to, to_date('2999.12.31', 'yyyy.mm.dd')) >= i.perform_date) "
                                         "and i.cus_id in (%1)")
                              .arg(chose);
        }
        // -1 sets no condition. 1 asks for invoices without a delivery and any other value for
        // those with one; the two branches differ only in where the delivery is recorded.
        if (c.noDelivery != -1 && !c.czOrSk) {
            conditions << QStringLiteral(" and i.transmission_type in ('invoice_notification', 'pdf_in_email') and "
                                         "i.transmission_state is %1null")
                              .arg(c.noDelivery == 1 ? QString() : QStringLiteral("not "));
        } else if (c.noDelivery != -1) {
            // Here a delivery is an event row linked to the invoice with one of the two statuses.
            // Only partners who have an invoice file format are considered, so the others do not
            // show up as undelivered.
            conditions << QStringLiteral(" and %1exists (select 1 from ziz_event_lnk l, ziz_event e, ziz z where "
                                         "e.event = i.inv_id and l.event_id = e.id and z.id = l.ziz_id and "
                                         "z.ziz_type_id = 18 and z.ziz_status in (50, 70)) and i.cus_id "
                                         "in (select cus_id from customer where invoice_file_format_id is not null)")
                              .arg(c.noDelivery == 1 ? QStringLiteral("not ") : QString());
        }
        if (c.customerId <= 0 && (!c.taxNumber.trimmed().isEmpty() || !c.euTaxNumber.trimmed().isEmpty())) {
            // With both numbers given, a partner who matches one of them is enough. The comparison
            // is exact, without wildcards or change of case.
            QStringList either;
            if (!c.taxNumber.trimmed().isEmpty()) {
                either << QStringLiteral("cus_cessnum = :tax_number");
                param(QStringLiteral("tax_number"), c.taxNumber.trimmed());
            }
            if (!c.euTaxNumber.trimmed().isEmpty()) {
                either << QStringLiteral("cus_eu_cessnum = :eu_tax_number");
                param(QStringLiteral("eu_tax_number"), c.euTaxNumber.trimmed());
            }
            conditions << QStringLiteral(" and i.cus_id in (select cus_id from customer where %1)")
                              .arg(either.join(QStringLiteral(" or ")));
        }
        // The filing number range (the site code of the number when it names one); a
        // performance, invoice or deadline date on an end takes that end's year.
        if (!c.filingFrom.isEmpty() || !c.filingTo.isEmpty()) {
            // The site code of the lower end wins; that of the upper end is used only when the
            // lower one has none.
            const QString site = !c.filingFrom.siteCode.isEmpty() ? c.filingFrom.siteCode : c.filingTo.siteCode;
            if (!site.isEmpty()) {
                conditions << QStringLiteral(" and get_site_code(i.site_id) = :filing_site");
                param(QStringLiteral("filing_site"), site);
            }
            // Each end is judged by its own dates. A performance date "from" drops only the year
            // of the lower number, while the year of the upper one stays in force unless that end
            // has a date too.
            const bool fromDated = c.performFrom.isValid() || c.createFrom.isValid() || c.deadlineFrom.isValid();
            const bool toDated = c.performTo.isValid() || c.createTo.isValid() || c.deadlineTo.isValid();
            // The helper appends its values straight to q.params, so only the conditions are left
            // to add here, each with its " and ".
            for (const QString &condition : VoucherNumberRangeConditions(
                     c.filingFrom, c.filingTo,
                     {QStringLiteral("i.prefix"), QStringLiteral("i.inv_year"), QStringLiteral("i.inv_serial")},
                     QStringLiteral("filing"), fromDated, toDated, q.params))
                conditions << QStringLiteral(" and ") + condition;
        }
        // The number range: a to-number equal to the from-number reaches to that text
        // followed by "z", so "A-12" finds every number that begins with it.
        const QString from = c.numberFrom.trimmed(), to = c.numberTo.trimmed();
        // The numbers are compared as text, not by value: "A-9" sorts after "A-12".
        if (!from.isEmpty()) {
            conditions << QStringLiteral(" and i.filing_prefix >= :number_from");
            param(QStringLiteral("number_from"), from);
        }
        if (!to.isEmpty()) {
            conditions << QStringLiteral(" and i.filing_prefix <= :number_to");
            // With different ends the upper one is taken as typed: up to "A-15" includes "A-15"
            // but not "A-151".
            param(QStringLiteral("number_to"), to == from ? to + QLatin1Char('z') : to);
        }
        if (!c.prefix.trimmed().isEmpty()) {
            conditions << QStringLiteral(" and i.prefix = :prefix");
            param(QStringLiteral("prefix"), c.prefix.trimmed().toUpper());
        }
        // The partner needs only one of the ticked types, and links marked as deleted do not
        // count.
        if (c.customerId <= 0 && !c.customerTypes.isEmpty()) {
            QStringList names;
            for (int i = 0; i < c.customerTypes.size(); ++i) {
                names << QStringLiteral(":custype%1").arg(i);
                param(QStringLiteral("custype%1").arg(i), c.customerTypes[i]);
            }
            conditions << QStringLiteral(" and i.cus_id in (select cus_id from custype_link cl where cl.deleted is "
                                         "null and cl.custype_id in (%1))")
                              .arg(names.join(QStringLiteral(", ")));
        }
        if (c.customerId > 0) {
            conditions << QStringLiteral(" and i.cus_id = :cus_id");
            param(QStringLiteral("cus_id"), c.customerId);
        }
        if (c.currencyId > 0) {
            conditions << QStringLiteral(" and i.currency_id = :currency_id");
            param(QStringLiteral("currency_id"), c.currencyId);
        }
        if (!c.orderNo.trimmed().isEmpty()) {
            conditions << QStringLiteral(" and upper(i.order_no) like :order_no");
            param(QStringLiteral("order_no"), QStringLiteral("%") + c.orderNo.trimmed().toUpper() + QStringLiteral("%"));
        }
        if (!c.internalMemo.trimmed().isEmpty()) {
            conditions << QStringLiteral(" and upper(i.memo2) like :memo2");
            param(QStringLiteral("memo2"),
                  QStringLiteral("%") + c.internalMemo.trimmed().toUpper() + QStringLiteral("%"));
        }
        if (!c.memo.trimmed().isEmpty()) {
            conditions << QStringLiteral(" and upper(i.memo1) like :memo");
            param(QStringLiteral("memo"), QStringLiteral("%") + c.memo.trimmed().toUpper() + QStringLiteral("%"));
        }
        // Another site's invoices only when asked for.
        if (c.onlyOtherSites || !c.otherSites) {
            // Three cases: only other sites excludes the own site, other sites allowed adds no
            // condition at all, and otherwise only the own site is searched. The first one wins if
            // both flags are set.
            conditions << (c.onlyOtherSites ? QStringLiteral(" and i.site_id <> :site_id")
                                            : QStringLiteral(" and i.site_id = :site_id"));
            param(QStringLiteral("site_id"), c.siteId);
        }
    }

    // The field list: each field's column, the currency column after the last currency field.
    QStringList extra;
    // Position in the chosen list, not a field number; -1 means that no currency field is chosen
    // and never equals the loop index. For fields 8, 15, 13, 33, 12 it is 3, so the currency
    // column follows field 33.
    int lastCurrency = -1;
    for (int i = 0; i < c.fields.size(); ++i)
        if (IsCurrencyField(c.fields[i]))
            lastCurrency = i;
    // Collects whether any part of the select uses :langid, so that the parameter is bound once
    // after the loop or not at all.
    bool usesLanguage = false;
    // Adds the grid column under the short title where the table has one, otherwise under the
    // chooser's caption. Column names are plain ASCII, but the captions have accents and must be
    // read as UTF-8.
    const auto column = [&q](const TSearchField &f) {
        q.columns.append({QString::fromLatin1(f.column), QString::fromUtf8(f.title ? f.title : f.caption), 0,
                          f.amount, f.sum});
    };
    for (int i = 0; i < c.fields.size(); ++i) {
        const TSearchField *f = FindField(c.fields[i]);
        // From here on a hidden delivery field is handled like an unknown number: no SQL, no
        // column, no error.
        if (f && IsEDeliveryField(f->number) && !c.eDeliveryShown)
            f = nullptr;
        if (f) {
            QString sql = QString::fromUtf8(f->extraSql);
            if (f->number == kFreeDepositField) {
                q.freeDepositShown = true;
                // The date parameter has its own name, apart from :deposit_date of the filter,
                // because the column can be shown without the filter and the filter used without
                // the column.
                if (c.depositDate.isValid()) {
                    sql = QStringLiteral(",free_deposit(i.inv_id, Null, :free_deposit_date) free_deposit");
                    param(QStringLiteral("free_deposit_date"), DayEnd(c.depositDate));
                }
            } else if (f->number == kToPayHomeField) {
                // The installation's rates say how many units of the currency one unit of
                // the home currency is, or the other way round.
                sql = c.inverseRate
                          ? QStringLiteral(", round(i.to_pay / i.rate, :def_decimal) to_pay_owndev")
                          : QStringLiteral(", round(i.to_pay * i.rate, :def_decimal) to_pay_owndev");
            }
            usesLanguage = usesLanguage || sql.contains(QLatin1String(":langid"));
            // A column two fields share (the record's date) is selected once.
            if (!sql.isEmpty() && !extra.contains(sql))
                extra << sql;
            const QString table = QString::fromUtf8(f->tables);
            if (!table.isEmpty() && !tables.contains(table)) {
                // The join goes in only with its table. A field chosen twice would otherwise name
                // the same alias twice in the from clause.
                tables << table;
                conditions << QString::fromUtf8(f->join);
            }
            column(*f);
        }
        // Runs after the field's own column is added, so the currency stands directly behind the
        // last amount it belongs to. As the position is unique, the column is added only once.
        if (i == lastCurrency) {
            extra << QStringLiteral(",paramsmemo('CURRENCY', :langid, i.currency_id) akt_dev");
            usesLanguage = true;
            q.columns.append({QStringLiteral("AKT_DEV"), QStringLiteral("Dev."), 0, false});
        }
    }
    // Also reached when every chosen field was unknown or hidden, and it applies to the search for
    // a single invoice too.
    if (q.columns.isEmpty()) {
        q.errorTextId = 1011267;
        q.errorText = QStringLiteral("Nincs megjelenítendő mező kiválasztva");
        return q;
    }
    if (usesLanguage)
        param(QStringLiteral("langid"), languageId);
    // Looks in the finished column texts, since only the home currency amount to pay uses the
    // rounding parameter.
    if (extra.join(QString()).contains(QLatin1String(":def_decimal")))
        param(QStringLiteral("def_decimal"), c.currencyDecimals);

    // The order of the parts carries the syntax: the extra columns with their leading commas
    // follow the fixed select list, the extra tables with their trailing commas precede the fixed
    // ones, and the conditions with their leading "and" follow the fixed where clause. The aliases
    // i, c, pt, pr, it, ist and istd that fields and conditions rely on are set here.
    q.lines = QStringList{
        QString(),
        QStringLiteral(
            "select i.proforma, pt.ptype_type, i.inv_st_id, i.inv_std_id, "
            "(select count(*) from invoice m where m.proforma is null and m.inv_std_id = i.inv_id) modified, "
            "i.external_invoice_indicator, i.paytype_id, i.shipment_invoice, i.site_id, i.inv_id "
            "site_inv_id, "
            "i.filing_prefix invoice_number, c.cus_name, c.cus_postcode, c.cus_city, c.cus_address, "
            "c.cus_tel, c.cus_mobil, "
            "c.ksh_ico, "
            "c.cus_cessnum, c.cus_eu_cessnum, i.perform_date, i.inv_value netto, i.tax_value, i.curr_netto, "
            "i.inv_value + i.tax_value brutto, i.curr_netto + i.curr_vat curr_brutto, i.inv_id, i.inv_guid, "
            "i.inv_type_id, i.prefix inv_prefix, i.inv_year, i.inv_serial, ist.filing_prefix cancel_invoice, "
            "istd.filing_prefix cancalled_invoice, istd.inv_st_id std_st_id, i.cus_id, i.order_no, i.memo1, "
            "i.memo2, "
            "i.stornoflag, i.curr_vat, pr.is_receipt, it.in_out, i.to_pay topay, i.currency_id, i.car_id, "
            "i.payable_flag, i.vat_date, i.payable_memo, i.cash_doc_guid, get_site_code(i.site_id) "
            "site_code, "
            "i.wkf_id, case when i.inv_type_id in (13, 14) then "
            "pkg_customer_account.get_paid_value(i.inv_guid, 1) "
            "else 0 end deposit_paid, get_assigned_value(i.inv_id) assigned_value, "
            "(select count(*) from ert_tet et where et.nyomtatando is null and "
            "et.invoice_document_guid = i.inv_guid) demands"),
        extra.join(QString()),
        QStringLiteral("from"),
        tables.join(QString()),
        QStringLiteral(
            "    paytype pt, prefix pr, invoice ist, invoice istd, customer c, inv_type it, invoice i"),
        QStringLiteral(
            "where pr.prefix_value(+) = i.prefix and c.cus_id = i.cus_id and ist.inv_id(+) = i.inv_st_id "
            "and istd.inv_id(+) = i.inv_std_id AND pt.paytype_id(+) = i.paytype_id "
            "and it.inv_type_id(+) = i.inv_type_id"),
        conditions.join(QString()),
        QString(),
        QStringLiteral("order by 1"),
    };
    // The list is ordered by its first shown column, then by the invoice id.
    q.lines.last() = QStringLiteral("order by %1, i.inv_id").arg(q.columns.first().field.toLower());
    return q;
}

} // namespace qiro::invoicing

namespace qiro::invoicing {

// Shares no number with the incoming list below. A type that stands in neither is neither outgoing
// nor incoming, so one test must not be replaced by the negation of the other.
bool IsOutgoingInvoiceType(int t)
{
    static const QList<int> types{1, 2, 5, 7, 8, 9, 10, 11, 13, 15, 22, 23, 85};
    return types.contains(t);
}

bool IsIncomingInvoiceType(int t)
{
    static const QList<int> types{3, 4, 6, 12, 14, 21, 86, 87};
    return types.contains(t);
}

// Gives the types to offer when the search is opened for type t: its related types first, t itself
// last, and only those that exist. A type that is neither a deposit nor an offset yields just
// itself. With t = 5, existing types 5, 11 and 85 and neither flag set, the result is 85, 11, 5.
QList<int> InvoiceTypesOfCaller(int t, bool czOrSk, bool okVisible, const QList<int> &existing)
{
    QList<int> kin;
    const bool deposit = t == 5 || t == 13, offset = t == 12 || t == 14;
    if (czOrSk && (deposit || offset)) {
        // With czOrSk, type 13 or 14 stands alone if it exists. If it does not, the whole family
        // is taken and the missing type is filtered out at the end: t = 13 then gives 85 and 5.
        const int alone = deposit ? 13 : 14;
        if (t == alone && existing.contains(alone))
            kin = {alone};
        else
            kin = deposit ? QList<int>{85, 5, 13} : QList<int>{87, 12, 14};
    } else if (deposit) {
        kin = {5, 85, 11};
        if (!okVisible)
            kin << 13;
    } else if (offset) {
        kin = {87, 12};
        if (!okVisible)
            kin << 14;
    }
    // Removing t first and then appending it moves it to the end without a duplicate, whether or
    // not the family already held it.
    kin.removeAll(t);
    kin << t;
    QList<int> out;
    for (int type : std::as_const(kin))
        if (existing.contains(type) && !out.contains(type))
            out << type;
    return out;
}

// A list of refusals: a type number that is not listed counts as copyable, so a new type that must
// not be copied has to be added here.
bool InvoiceTypeCopyable(int t)
{
    static const QList<int> refused{1, 2, 5, 8, 9, 10, 15, 21, 22, 85, 86, 87};
    return !refused.contains(t);
}

// Works out every action from the row and the list's state without touching the database. The
// order matters in places: giveBack reads storno, and the deposit test near the end can only take
// actions away.
TInvoiceRowActions InvoiceRowActions(const TInvoiceRow &row, const TInvoiceRowState &state)
{
    TInvoiceRowActions a;
    // Without a row the result keeps its default values.
    if (row.empty)
        return a;
    const bool incoming = IsIncomingInvoiceType(row.invTypeId);
    const bool outgoing = IsOutgoingInvoiceType(row.invTypeId);
    const int t = row.invTypeId;
    a.ok = state.chooseMode;
    a.view = true;
    a.print = true;
    // A pro-forma needs only to belong to the own site. An issued invoice also needs edit mode, a
    // list not opened for choosing, and must be neither external nor already cancelled or
    // modified.
    a.storno = row.ownSite &&
               (row.proforma || (state.editMode && !row.external && !state.chooseMode && !row.cancelled &&
                                 row.modified == 0));
    a.send = !row.proforma && outgoing;
    // An issued sales invoice is modified by writing it again; one that was cancelled (or
    // is itself a credit note) would so be billed a second time, so it stays closed.
    a.modify = (incoming || row.ownSite) && state.editMode && state.brandOk &&
               (!state.supplierClosingDate.isValid() || row.performDate > state.supplierClosingDate) &&
               !row.proforma &&
               (incoming || (outgoing && t != 22 && t != 85 && !row.cancelled) ||
                ((t == 22 || t == 85 || t == 86) && !row.cancelled));
    // Looks at edit mode, site and type only, so a cancelled invoice can serve as a pattern for a
    // copy.
    a.copy = state.editMode && row.ownSite && InvoiceTypeCopyable(t);
    // Needs storno to be set already. An external row gets it whatever its site or the edit mode.
    a.giveBack = (a.storno && incoming) || row.external;
    a.stornoDeletes = row.proforma || t == 21 || t == 22 || t == 85 || t == 86;
    // Unlike cancelling, this does not depend on whether the list was opened for choosing, but it
    // needs the brand to be right and refuses shipment invoices and the types 2 and 15.
    a.correction = state.editMode && !row.proforma && row.ownSite && state.brandOk && !row.shipmentInvoice &&
                   !row.cancelled && t != 2 && t != 15;
    // A proforma is no claim: nothing is settled, mailed or listed of it.
    a.eventLog = true;
    a.settlements = a.spreadsheet = a.envelope = !row.proforma;
    // A deposit offset to the last unit is neither cancelled nor corrected; the list can
    // tell only where it shows the free deposit.
    if (state.freeDepositShown && row.freeDeposit.IsZero() && (t == 5 || t == 12 || t == 13 || t == 85))
        a.storno = a.correction = false;
    a.demandNotes = row.demands > 0;
    // Only incoming invoices of the own site can have their payability set; edit mode is not asked
    // for here.
    a.payability = row.ownSite && incoming;
    return a;
}

} // namespace qiro::invoicing
