// The invoice header search without a screen: each criterion becomes its condition with
// its value as a named parameter (never inside the text), the field list gives the
// columns, and the row rules open the actions a row allows.
#include "invoicing/core/invoicesearchsql.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qiro::invoicing;
using qiro::Decimal;

namespace {

QString Conditions(const TInvoiceSearchQuery &q)
{
    return q.lines.value(7);
}

QVariant Param(const TInvoiceSearchQuery &q, const QString &name)
{
    for (const auto &p : q.params)
        if (p.first == name)
            return p.second;
    return QVariant();
}

} // namespace

TEST(InvoiceSearchSql, CriteriaBecomeConditionsWithNamedParameters)
{
    const struct
    {
        const char *name;
        std::function<void(TInvoiceSearchCriteria &)> set;
        const char *condition; // what the conditions must contain
        const char *param;
        QVariant value;
    } cases[] = {
        // The same number at both ends reaches to that number followed by "z".
        {"one number", [](auto &c) { c.numberFrom = c.numberTo = QStringLiteral("A-12"); },
         " and i.filing_prefix >= :number_from and i.filing_prefix <= :number_to", "number_to", QStringLiteral("A-12z")},
        {"number range", [](auto &c) { c.numberFrom = QStringLiteral("SZ-2024/000001"); c.numberTo = QStringLiteral("SZ-2024/000009"); },
         " and i.filing_prefix <= :number_to", "number_to", QStringLiteral("SZ-2024/000009")},
        {"partner", [](auto &c) { c.customerId = 2; }, " and i.cus_id = :cus_id", "cus_id", 2},
        {"prefix", [](auto &c) { c.prefix = QStringLiteral(" sz' or 1=1 --"); }, " and i.prefix = :prefix", "prefix",
         QStringLiteral("SZ' OR 1=1 --")},
        {"order number", [](auto &c) { c.orderNo = QStringLiteral("rb-17"); }, " and upper(i.order_no) like :order_no",
         "order_no", QStringLiteral("%RB-17%")},
        {"outgoing only", [](auto &c) { c.incoming = false; }, " and it.in_out = :in_out", "in_out", 2},
        {"gross from", [](auto &c) { c.amountFrom = Decimal(1000); }, " and abs(i.tax_value + i.inv_value) >= :amount_from",
         "amount_from", 1000.0},
        {"net to", [](auto &c) { c.amountKind = 0; c.amountTo = Decimal(5000); }, " and abs(i.inv_value) <= :amount_to",
         "amount_to", 5000.0},
        {"performance from", [](auto &c) { c.performFrom = QDate(2024, 3, 1); }, " and i.perform_date >= :perform_from",
         "perform_from", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {"performance to: the whole day", [](auto &c) { c.performTo = QDate(2024, 3, 31); },
         " and i.perform_date <= :perform_to", "perform_to", QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59))},
        {"types", [](auto &c) { c.invoiceTypes = {1, 7}; }, " and i.inv_type_id in (:inv_type0, :inv_type1)",
         "inv_type1", 7},
        {"payment types", [](auto &c) { c.payTypes = {2, 4}; }, " and i.paytype_id in (:paytype0, :paytype1)",
         "paytype1", 4},
        {"internal memo", [](auto &c) { c.internalMemo = QStringLiteral(" belső' -- "); },
         " and upper(i.memo2) like :memo2", "memo2", QStringLiteral("%BELSŐ' --%")},
        {"only one invoice", [](auto &c) { c.onlyInvoiceId = 42; c.customerId = 9; }, " and i.inv_id = :only_inv_id",
         "only_inv_id", 42},
        {"the session's site", [](auto &c) { c.siteId = 7; }, " and i.site_id = :site_id", "site_id", 7},
        {"only other sites", [](auto &c) { c.siteId = 7; c.onlyOtherSites = c.otherSites = true; },
         " and i.site_id <> :site_id", "site_id", 7},
    };
    for (const auto &c : cases) {
        TInvoiceSearchCriteria criteria;
        criteria.fields = DefaultInvoiceSearchFields();
        c.set(criteria);
        const TInvoiceSearchQuery q = BuildInvoiceSearchSql(criteria, 1);
        EXPECT_EQ(q.errorTextId, 0) << c.name;
        EXPECT_TRUE(Conditions(q).contains(QString::fromLatin1(c.condition))) << c.name << ": "
                                                                               << Conditions(q).toStdString();
        EXPECT_EQ(Param(q, QString::fromLatin1(c.param)), c.value) << c.name;
        // No typed value ever stands in the text.
        const QString text = q.lines.join(u'\n');
        for (const auto &p : q.params)
            if (p.second.typeId() == QMetaType::QString) {
                EXPECT_FALSE(text.contains(p.second.toString())) << c.name;
            }
    }
    // The one-invoice search ignores every other criterion; proformas are left out by default.
    TInvoiceSearchCriteria only;
    only.fields = DefaultInvoiceSearchFields();
    only.onlyInvoiceId = 42;
    only.customerId = 9;
    EXPECT_FALSE(Conditions(BuildInvoiceSearchSql(only, 1)).contains(QStringLiteral("cus_id")));
    TInvoiceSearchCriteria plain;
    plain.fields = DefaultInvoiceSearchFields();
    EXPECT_TRUE(Conditions(BuildInvoiceSearchSql(plain, 1)).contains(QStringLiteral("i.proforma IS NULL")));
    plain.proformaToo = true;
    EXPECT_FALSE(Conditions(BuildInvoiceSearchSql(plain, 1)).contains(QStringLiteral("proforma")));
    // Every site's invoices: no site condition; one invoice is found on any site.
    plain.otherSites = true;
    EXPECT_FALSE(Conditions(BuildInvoiceSearchSql(plain, 1)).contains(QStringLiteral("site_id")));
    EXPECT_FALSE(Conditions(BuildInvoiceSearchSql(only, 1)).contains(QStringLiteral("site_id")));
}

TEST(InvoiceSearchSql, FieldsAndRefusals)
{
    TInvoiceSearchCriteria c;
    c.fields = DefaultInvoiceSearchFields();
    TInvoiceSearchQuery q = BuildInvoiceSearchSql(c, 1);
    QStringList fields;
    for (const TInvoiceSearchColumn &col : q.columns)
        fields << col.field;
    // The currency column follows the last currency field (to pay).
    EXPECT_EQ(fields.join(u','), QStringLiteral("INVOICE_NUMBER,CUS_NAME,PERFORMDATE,ORDER_NO,MEMO1,NETTO,BRUTTO,TOPAY,"
                                                "AKT_DEV,CANCEL_INVOICE,CANCALLED_INVOICE"));
    EXPECT_TRUE(q.lines.last().startsWith(QStringLiteral("order by invoice_number")));
    // The currency is the currency register's memo in the user's language.
    EXPECT_TRUE(q.lines.value(2).contains(QStringLiteral(",paramsmemo('CURRENCY', :langid, i.currency_id) akt_dev")))
        << q.lines.value(2).toStdString();
    EXPECT_EQ(Param(q, QStringLiteral("langid")), 1);
    // The cancellation's checks read the repair order and the offset deposit of the row.
    EXPECT_TRUE(q.lines.value(1).contains(QStringLiteral("i.wkf_id")));
    EXPECT_TRUE(q.lines.value(1).contains(QStringLiteral(" deposit_paid")));
    // A received invoice with subcontracted repair work on it is not given back.
    EXPECT_TRUE(q.lines.value(1).contains(QStringLiteral("get_assigned_value(i.inv_id) assigned_value")));
    // The invoice type's name asks for the language.
    c.fields = {0};
    q = BuildInvoiceSearchSql(c, 3);
    EXPECT_EQ(Param(q, QStringLiteral("langid")), 3);
    // Nothing to show, or no direction: no query.
    c.fields = {99};
    EXPECT_EQ(BuildInvoiceSearchSql(c, 1).errorTextId, 1011267);
    c.fields = DefaultInvoiceSearchFields();
    c.outgoing = c.incoming = false;
    EXPECT_EQ(BuildInvoiceSearchSql(c, 1).errorTextId, 1011700);
}

TEST(InvoiceSearchSql, RowRules)
{
    const auto row = [](int type) {
        TInvoiceRow r;
        r.empty = false;
        r.invTypeId = type;
        r.performDate = QDate(2024, 3, 1);
        return r;
    };
    TInvoiceRowState state;
    const struct
    {
        const char *name;
        TInvoiceRow row;
        TInvoiceRowState state;
        bool view, modify, copy, send, storno;
    } cases[] = {
        {"empty list", TInvoiceRow{}, state, false, false, false, false, false},
        {"normal invoice", row(1), state, true, true, false, true, true},
        {"vehicle invoice copies", row(7), state, true, true, true, true, true},
        {"incoming invoice", row(3), state, true, true, true, false, true},
        {"proforma", [&] { auto r = row(1); r.proforma = true; return r; }(), state, true, false, false, false, true},
        {"other site", [&] { auto r = row(1); r.ownSite = false; return r; }(), state, true, false, false, true, false},
        {"other site, incoming", [&] { auto r = row(3); r.ownSite = false; return r; }(), state, true, true, false,
         false, false},
        {"cancelled type 22", [&] { auto r = row(22); r.cancelled = true; return r; }(), state, true, false, false,
         true, false},
        {"type 22", row(22), state, true, true, false, true, true},
        // A cancelled sales invoice or a credit note is never written again as a live invoice.
        {"cancelled sales invoice", [&] { auto r = row(1); r.cancelled = true; return r; }(), state, true, false,
         false, true, false},
        {"cancelled vehicle invoice", [&] { auto r = row(7); r.cancelled = true; return r; }(), state, true, false,
         true, true, false},
        {"cancelled incoming invoice", [&] { auto r = row(3); r.cancelled = true; return r; }(), state, true, true,
         true, false, false},
        {"no brand", row(1), [] { TInvoiceRowState s; s.brandOk = false; return s; }(), true, false, false, true, true},
        {"on the closing date", row(3), [] { TInvoiceRowState s; s.supplierClosingDate = QDate(2024, 3, 1); return s; }(),
         true, false, true, false, true},
        {"choose mode", row(1), [] { TInvoiceRowState s; s.chooseMode = true; return s; }(), true, true, false, true,
         false},
    };
    for (const auto &c : cases) {
        const TInvoiceRowActions a = InvoiceRowActions(c.row, c.state);
        EXPECT_EQ(a.view, c.view) << c.name;
        EXPECT_EQ(a.modify, c.modify) << c.name;
        EXPECT_EQ(a.copy, c.copy) << c.name;
        EXPECT_EQ(a.send, c.send) << c.name;
        EXPECT_EQ(a.storno, c.storno) << c.name;
    }
    // Storno deletes a proforma and types 21, 22, 85 and 86, and is captioned so.
    for (const int type : {1, 3, 13, 21, 22, 85, 86})
        EXPECT_EQ(InvoiceRowActions(row(type), state).stornoDeletes, type == 21 || type == 22 || type >= 85) << type;
    TInvoiceRow proforma = row(1);
    proforma.proforma = true;
    EXPECT_TRUE(InvoiceRowActions(proforma, state).stornoDeletes);
}

TEST(InvoiceSearchSql, CorrectionAndGiveBackRules)
{
    const auto row = [](int type, auto change) {
        TInvoiceRow r;
        r.empty = false;
        r.invTypeId = type;
        change(r);
        return r;
    };
    const auto same = [](TInvoiceRow &) {};
    const struct
    {
        const char *name;
        TInvoiceRow row;
        bool brandOk, correction, giveBack;
    } cases[] = {
        {"sales invoice", row(1, same), true, true, false},
        {"proforma", row(1, [](TInvoiceRow &r) { r.proforma = true; }), true, false, false},
        {"cancelled", row(1, [](TInvoiceRow &r) { r.cancelled = true; }), true, false, false},
        {"shipment invoice", row(1, [](TInvoiceRow &r) { r.shipmentInvoice = true; }), true, false, false},
        {"type 2", row(2, same), true, false, false},
        {"type 15", row(15, same), true, false, false},
        {"other site", row(1, [](TInvoiceRow &r) { r.ownSite = false; }), true, false, false},
        {"no brand", row(1, same), false, false, false},
        {"incoming invoice", row(3, same), true, true, true},
        {"external outgoing", row(1, [](TInvoiceRow &r) { r.external = true; }), true, true, true},
    };
    for (const auto &c : cases) {
        TInvoiceRowState state;
        state.brandOk = c.brandOk;
        const TInvoiceRowActions a = InvoiceRowActions(c.row, state);
        EXPECT_EQ(a.correction, c.correction) << c.name;
        EXPECT_EQ(a.giveBack, c.giveBack) << c.name;
    }
}

// A deposit kind (5, 12, 13, 85) with nothing left free is neither cancelled nor corrected,
// but only where the list shows the free deposit; other kinds and free deposits keep both.
TEST(InvoiceSearchSql, AnOffsetDepositIsNeitherCancelledNorCorrected)
{
    const struct
    {
        int type;
        bool shown;
        int freeDeposit;
        bool allowed;
    } cases[] = {{5, true, 0, false},   {12, true, 0, false}, {13, true, 0, false}, {85, true, 0, false},
                 {5, true, 100, true},  {5, false, 0, true},  {1, true, 0, true}};
    for (const auto &c : cases) {
        TInvoiceRow r;
        r.empty = false;
        r.invTypeId = c.type;
        r.freeDeposit = qiro::Decimal(c.freeDeposit);
        TInvoiceRowState state;
        state.freeDepositShown = c.shown;
        const TInvoiceRowActions a = InvoiceRowActions(r, state);
        EXPECT_EQ(a.storno, c.allowed) << c.type << ' ' << c.shown << ' ' << c.freeDeposit;
        EXPECT_EQ(a.correction, c.allowed) << c.type << ' ' << c.shown << ' ' << c.freeDeposit;
    }
}

// The partner's tax number and country are read from his version on the invoice, which
// joins the partner history (and the country only when the country is asked); the
// report to the tax authority asks the server's function.
TEST(InvoiceSearchSql, PartnerAndReportGroupsJoinOnlyWhatTheyAsk)
{
    const struct
    {
        const char *name;
        std::function<void(TInvoiceSearchCriteria &)> set;
        const char *tables;
        QStringList conditions;
    } cases[] = {
        {"all three at Mind", [](auto &) {}, "", {}},
        {"has a tax number", [](auto &c) { c.hasTaxNumber = TYesNoAll::Yes; }, "cus_history cush,",
         {" and cush.cus_version_id = i.cus_version_id ", " and cush.cus_h_cessnum is not null"}},
        {"no tax number", [](auto &c) { c.hasTaxNumber = TYesNoAll::No; }, "cus_history cush,",
         {" and cush.cus_h_cessnum is null"}},
        {"domestic", [](auto &c) { c.domestic = TYesNoAll::Yes; }, "cus_history cush,country_code coc, ",
         {" and coc.country_code_id(+) = cush.country_code_id ",
          " and (cush.country_code_id is null or coc.iso_code = system_str_value('locality_version'))"}},
        {"foreign", [](auto &c) { c.domestic = TYesNoAll::No; }, "cus_history cush,country_code coc, ",
         {" and not (cush.country_code_id is null or coc.iso_code = system_str_value('locality_version'))"}},
        {"sent", [](auto &c) { c.sentToNav = TYesNoAll::Yes; }, "", {" and need_send_to_nav(i.inv_id) is not null"}},
        {"not sent", [](auto &c) { c.sentToNav = TYesNoAll::No; }, "", {" and need_send_to_nav(i.inv_id) is null"}},
    };
    for (const auto &c : cases) {
        TInvoiceSearchCriteria criteria;
        criteria.fields = DefaultInvoiceSearchFields();
        c.set(criteria);
        const TInvoiceSearchQuery q = BuildInvoiceSearchSql(criteria, 1);
        EXPECT_EQ(q.lines.value(4), QString::fromLatin1(c.tables)) << c.name;
        for (const QString &condition : c.conditions)
            EXPECT_TRUE(Conditions(q).contains(condition)) << c.name << ": " << Conditions(q).toStdString();
        EXPECT_EQ(Conditions(q).contains(QStringLiteral("cush.")), !QString::fromLatin1(c.tables).isEmpty()) << c.name;
        EXPECT_EQ(Conditions(q).contains(QStringLiteral("need_send_to_nav")), criteria.sentToNav != TYesNoAll::All)
            << c.name;
    }
}

// A caller's one invoice type checks its kin in the list, by country and mode.
TEST(InvoiceSearchSql, ACallersTypeChecksItsKin)
{
    const QList<int> all{1, 5, 7, 11, 12, 13, 14, 85, 87};
    const struct
    {
        const char *name;
        int type;
        bool czOrSk, ok;
        QList<int> existing, checked;
    } cases[] = {
        {"plain type", 1, false, false, all, {1}},
        {"deposit in HU browsing", 13, false, false, all, {5, 85, 11, 13}},
        {"deposit in HU choosing: 13 once", 13, false, true, all, {5, 85, 11, 13}},
        {"deposit 5 in HU choosing", 5, false, true, all, {85, 11, 5}},
        {"offset in HU browsing", 12, false, false, all, {87, 14, 12}},
        {"13 alone in CZ", 13, true, false, all, {13}},
        {"13 missing in CZ", 13, true, false, {5, 85}, {85, 5}},
        {"offset 12 in SK", 12, true, true, all, {87, 14, 12}},
        {"a type that does not exist", 99, false, false, all, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(InvoiceTypesOfCaller(c.type, c.czOrSk, c.ok, c.existing), c.checked) << c.name;
}

// The fields' extra tables join once, the rate's direction and decimals travel only where
// the home currency's amount to pay is listed, a column two fields share is selected once,
// and the delivery fields count only where the window offers the delivery.
TEST(InvoiceSearchSql, FieldsBringTheirTablesAndParameters)
{
    const struct
    {
        const char *name;
        QList<int> fields;
        std::function<void(TInvoiceSearchCriteria &)> set;
        const char *tables;
        QStringList extra, conditions;
        QStringList columns;
    } cases[] = {
        {"site",
         {4, 8},
         [](auto &) {},
         "site s,",
         {",s.site_name"},
         {" and s.site_id(+) = i.site_id"},
         {"SITE_NAME", "INVOICE_NUMBER"}},
        {"clerk and plate",
         {22, 27},
         [](auto &) {},
         "cus_link cl,car, car car1,",
         {",cl.cus_link_name", ",car.lic_plate_num"},
         {" and cl.cus_link_id(+) = i.usr_id",
          " and car.ref_id(+) = car1.ref_id and car.deleted(+) is null and car1.car_id(+) = i.car_id"},
         {"CUS_LINK_NAME", "LIC_PLATE_NUM"}},
        {"home amount multiplied",
         {41},
         [](auto &) {},
         "",
         {", round(i.to_pay * i.rate, :def_decimal) to_pay_owndev"},
         {},
         {"TO_PAY_OWNDEV"}},
        {"home amount divided",
         {41},
         [](auto &c) { c.inverseRate = true; },
         "",
         {", round(i.to_pay / i.rate, :def_decimal) to_pay_owndev"},
         {},
         {"TO_PAY_OWNDEV"}},
        {"the record's date twice",
         {21, 36},
         [](auto &) {},
         "",
         {",i.record_create_date"},
         {},
         {"RECORD_CREATE_DATE", "RECORD_CREATE_DATE"}},
        {"delivery shown",
         {50, 51, 52},
         [](auto &c) { c.eDeliveryShown = true; },
         "",
         {",paramsname('invoice_transmission_types', Null, Null, i.transmission_type) AS "
          "transmission_type_name",
          ",to_char(i.receive_date, 'yyyy.mm.dd hh24:mi') AS download_date"},
         {},
         {"TRANSMISSION_TYPE_NAME", "TRANSMISSION_STATE_NAME", "DOWNLOAD_DATE"}},
        {"delivery hidden", {8, 50, 52}, [](auto &) {}, "", {}, {}, {"INVOICE_NUMBER"}},
        // The currency once, after the last currency field (the paid value here).
        {"currency after the last",
         {33, 12, 6, 13},
         [](auto &) {},
         "",
         {",paramsmemo('CURRENCY', :langid, i.currency_id) akt_dev"},
         {},
         {"CURR_NETTO", "CUS_NAME", "PAIDVALUE", "AKT_DEV", "NETTO"}},
    };
    for (const auto &c : cases) {
        TInvoiceSearchCriteria criteria;
        criteria.fields = c.fields;
        criteria.currencyDecimals = 3;
        c.set(criteria);
        const TInvoiceSearchQuery q = BuildInvoiceSearchSql(criteria, 1);
        ASSERT_EQ(q.errorTextId, 0) << c.name;
        EXPECT_EQ(q.lines.value(4), QString::fromLatin1(c.tables)) << c.name;
        for (const QString &sql : c.extra)
            EXPECT_EQ(q.lines.value(2).count(sql), 1) << c.name << ": " << q.lines.value(2).toStdString();
        for (const QString &condition : c.conditions)
            EXPECT_EQ(Conditions(q).count(condition), 1) << c.name << ": " << Conditions(q).toStdString();
        QStringList columns;
        for (const TInvoiceSearchColumn &col : q.columns)
            columns << col.field;
        EXPECT_EQ(columns, c.columns) << c.name;
        EXPECT_EQ(Param(q, QStringLiteral("def_decimal")), c.fields.contains(41) ? QVariant(3) : QVariant())
            << c.name;
        if (!criteria.eDeliveryShown) {
            EXPECT_FALSE(q.lines.join(u' ').contains(QStringLiteral("transmission"))) << c.name;
        }
    }
    // Only delivery fields where the window offers no delivery: nothing to show, no query.
    TInvoiceSearchCriteria only;
    only.fields = {50, 51, 52};
    EXPECT_EQ(BuildInvoiceSearchSql(only, 1).errorTextId, 1011267);
    EXPECT_TRUE(BuildInvoiceSearchSql(only, 1).lines.isEmpty());
}

// A saved criteria set names its fields by their place among the offered ones: the places a
// set written before the later fields came keep their fields, and every caption the chooser
// offers is one field's alone (the chooser gives a field back by its caption).
TEST(InvoiceSearchSql, SavedFieldPlacesKeepTheirFieldsAndCaptionsAreUnique)
{
    const QList<int> earlier{0,  1,  2,  3,  5,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                             20, 21, 25, 28, 29, 30, 31, 33, 34, 35, 38, 45, 18, 23};
    const QList<QPair<int, QString>> offered = InvoiceSearchFieldCaptions();
    ASSERT_GE(offered.size(), earlier.size());
    for (int place = 0; place < earlier.size(); ++place)
        EXPECT_EQ(offered[place].first, earlier[place]) << place;
    QStringList captions;
    QList<int> numbers;
    for (const auto &o : offered) {
        EXPECT_FALSE(captions.contains(o.second)) << o.second.toStdString();
        EXPECT_FALSE(numbers.contains(o.first)) << o.first;
        captions << o.second;
        numbers << o.first;
    }
    // Every field of the list is offered.
    for (int field = 0; field <= 53; ++field)
        EXPECT_TRUE(numbers.contains(field)) << field;
}
