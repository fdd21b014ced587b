// The invoice item search: its query as a table of criteria, the invoice type list text,
// and the window against the reference server: browsing by invoice number, and the
// credit mode that lists only what is left to credit of an invoice's lines and hands the
// chosen item ids back.

#include "chooserfixture.h"

#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "invoicing/core/invoiceitemsql.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/search/billlist.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/registers/custype.h"
#include "masterdata/registers/invbookingcode.h"
#include "partners/documentagent.h"
#include "qtwait.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "widgets/projectdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonDocument>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace choosertest;
using namespace qiro::invoicing;
namespace inv = qiro::invoicing;

namespace {

// Criteria become a query through BuildInvoiceItemSql, which returns text lines, named parameters,
// columns and, when it refuses, an error text. The tests use that query in three ways: they look
// for fragments in its text, run it directly on the server, or let the search window build and
// send it. This helper joins the lines with line breaks, so expected fragments have to lie within
// one line. The database tests first write invoices, then log in, then search.
QString ItemSql(const TInvoiceItemQuery &q)
{
    return q.lines.join(u'\n');
}

// Takes the first parameter of that name. A missing name gives an invalid QVariant, which differs
// from the values expected in the table, so a parameter that was not bound fails the comparison.
QVariant ItemParam(const TInvoiceItemQuery &q, const QString &name)
{
    for (const auto &p : q.params)
        if (p.first == name)
            return p.second;
    return QVariant();
}

// Gives the window and server tests a way to issue real invoices. The two members at the end turn
// the next issued line into a credit of an earlier one, so a test sets them between two calls of
// invoiceLine.
class InvoiceItemSearchTest : public ChooserSessionTest
{
protected:
    // An issued invoice of prefix SZ for partner 2 with one part line, written by the
    // administrator from a draft of his own; the line's id.
    int invoiceLine(int tempId, const QString &quantity, const QString &net)
    {
        // The draft's head for a customer invoice. The dates are the server's current day, so the
        // line falls within the search window's default period without setting dates.
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                                 "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) "
                                 "values (%1, 1, 2, 'SZ', trunc(sysdate), trunc(sysdate), trunc(sysdate), "
                                 "trunc(sysdate) + 8, 1, 1, 2, 1, '1')")
                      .arg(tempId));
        // One id serves as head and line key, so each call in a test needs a new tempId. The net
        // goes into both value columns, and the tax rate of 27 leads to the VAT the server works
        // out: 25000 net gives 6750. The original ids are written as null unless a test has set
        // them.
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                                 "description, quantity, price, value, curr_price, curr_netto, tax_id, tax_rate, "
                                 "original_id, original_inv_id) values (%1, %1, 1, 1, 1, 'Féktárcsa első', %2, 12500, "
                                 "%3, 12500, %3, 1, 27, %4, %5)")
                      .arg(tempId)
                      .arg(quantity, net)
                      .arg(m_originalLine > 0 ? QString::number(m_originalLine) : QStringLiteral("null"),
                           m_originalInvoice > 0 ? QString::number(m_originalInvoice) : QStringLiteral("null")));
        // A connection of its own that logs in by itself, so invoices can be issued before the
        // program's session exists.
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        // The server's own routine issues the draft. It assigns the invoice number and writes what
        // follows from the line, such as the credited quantity on an original line, which plain
        // inserts would leave out.
        const QJsonObject reply = admin.call(
            QStringLiteral("invoice_document.write_buyer_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"), tempId}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        EXPECT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
        // Relies on the newly issued line having the highest id, so it has to be read before
        // anything else adds an item.
        return serverValue(QStringLiteral("select max(invitem_id) from inv_item")).toInt();
    }
    // Zero stands for no original and is written as null. Once set, both stay set, so later lines
    // credit the same original until the test changes them.
    int m_originalLine = 0, m_originalInvoice = 0;
};

} // namespace

// Works on the query text alone, without a server. The first table lists fragments that have to
// appear, the second fragments that must not, and the rest checks hidden columns and refused
// criteria.
TEST(InvoiceItemSql, CriteriaBecomeNamedParametersAndTheCreditModeKeepsWhatIsLeft)
{
    const struct
    {
        const char *name;
        // Applied to criteria that already hold the default fields, so a case names just what it
        // changes. Later cases do not see it, because the loop starts from a new object each time.
        std::function<void(TInvoiceItemCriteria &)> set;
        // A fragment of the expected condition. It holds parameter names instead of values, and
        // its exact spacing matters, as it is searched for as plain text.
        const char *text;
        // An empty name means that the condition binds nothing worth checking, and the value is
        // skipped.
        const char *param;
        // The value as it is bound, after the search rules were applied. A name by part such as
        // tárcsa becomes %TÁRCSA%, from its start fék becomes FÉK%, and a closing star is dropped,
        // so 1K0* by part is %1K0%. With the same invoice number at both ends the upper end gets a
        // z: SZ-2026/00012 sorts below SZ-2026/0001z and is found.
        QVariant value;
    } cases[] = {
        {"one invoice number finds every number starting with it",
         [](auto &c) { c.invNumberFrom = c.invNumberTo = QStringLiteral("SZ-2026/0001"); },
         "i.filing_prefix <= :inv_number_to", "inv_number_to", QStringLiteral("SZ-2026/0001z")},
        {"article name by part", [](auto &c) { c.articleName = QStringLiteral("tárcsa"); c.articleNameByPart = true; },
         "upper(decode(m.temptype_id, 8, m.memo, m.art_name)) like :art_name", "art_name", QStringLiteral("%TÁRCSA%")},
        {"article name from its start", [](auto &c) { c.articleName = QStringLiteral("fék' --"); },
         "like :art_name", "art_name", QStringLiteral("FÉK' --%")},
        {"a chosen article wins over the typed number", [](auto &c) { c.articleId = 5; c.articleNumber = QStringLiteral("X"); },
         "m.art_id = :art_id", "art_id", 5},
        {"outgoing only", [](auto &c) { c.incoming = false; }, "t.in_out = :in_out", "in_out", 2},
        {"customer", [](auto &c) { c.customerId = 2; c.payTypes = {1}; }, "i.cus_id = :cus_id", "cus_id", 2},
        {"pay types without a customer", [](auto &c) { c.payTypes = {1, 4}; }, "i.paytype_id in (:paytype0, :paytype1)",
         "paytype1", 4},
        {"invoice types", [](auto &c) { c.invoiceTypes = {1, 9}; }, "i.inv_type_id in (:inv_type0, :inv_type1)",
         "inv_type0", 1},
        {"caller's currency", [](auto &c) { c.currencyId = 2; }, "i.currency_id = :currency_id", "currency_id", 2},
        {"credit mode with quantity and net",
         [](auto &c) { c.creditMode = true; },
         "having (sum(m.quantity) > 0 and sum(m.quantity * m.q_multiplayer - nvl(st.storno_quantity, 0)) > 0 or "
         "sum(m.quantity) = 0 and sum(m.netto - nvl(m.storno_value, 0)) > 0)",
         "", QVariant()},
        {"credit mode with quantity only",
         [](auto &c) { c.creditMode = true; c.values = ivQuantity; },
         "having (sum(m.quantity) > 0 and sum(m.quantity * m.q_multiplayer - nvl(st.storno_quantity, 0)) > 0 or "
         "sum(m.quantity) = 0)",
         "", QVariant()},
        // What was credited is read from the line's stock move.
        {"credit mode joins the stock move", [](auto &c) { c.creditMode = true; },
         "st.storemove_id(+) = m.storemove_id", "", QVariant()},
        {"memo lines only by items", [](auto &c) { c.byItems = false; }, "m.temptype_id <> 8", "", QVariant()},
        {"part number by part ending in a star",
         [](auto &c) { c.articleNumber = QStringLiteral("1K0*"); c.articleNumberByPart = true; },
         "m.art_id is not null and m.art_number like :art_number", "art_number", QStringLiteral("%1K0%")},
        {"part number from its start", [](auto &c) { c.articleNumber = QStringLiteral("1K0 615"); },
         "m.art_number like :art_number", "art_number", QStringLiteral("1K0 615%")},
        {"article group makes the article set",
         [](auto &c) { c.articleGroupId = 3; },
         "(select a.art_id from article a where a.artgroup_id = :artgroup_id) a", "artgroup_id", 3},
        {"special search value by part",
         [](auto &c) { c.searchType = QStringLiteral("VONAL"); c.searchValue = QStringLiteral("599"); c.searchValueByPart = true; },
         "sc.searchtype_code = :searchtype and upper(sc.searchvalue) like :searchvalue", "searchvalue",
         QStringLiteral("%599%")},
        {"a chosen article ignores the article set", [](auto &c) { c.articleId = 5; c.articleGroupId = 3; },
         "m.art_id = :art_id", "art_id", 5},
        {"invoice part number when in use",
         [](auto &c) { c.usesInvoicePartNumbers = true; c.invPartNumber = QStringLiteral("SZ-01"); },
         "m.art_number like :inv_partnumber", "inv_partnumber", QStringLiteral("SZ-01%")},
        {"off the price list not wanted", [](auto &c) { c.withoutOffList = true; c.partsNone = true; },
         "m.art_id is not null", "", QVariant()},
        {"parts none", [](auto &c) { c.partsNone = true; }, "m.art_id is null", "", QVariant()},
        {"no offset deposits", [](auto &c) { c.noDeposit = true; }, "m.temptype_id <> 20", "", QVariant()},
        {"negative lines only", [](auto &c) { c.negative = TYesNoAll::Yes; }, "m.netto < 0", "", QVariant()},
        {"no negative lines", [](auto &c) { c.negative = TYesNoAll::No; }, "m.netto > 0", "", QVariant()},
        {"non-printable lines of a loaded set", [](auto &c) { c.nonPrintable = TYesNoAll::No; },
         "m.non_printable_item is null", "", QVariant()},
        {"quick order price", [](auto &c) { c.quickOrderPrice = TYesNoAll::Yes; }, "m.sell_price_1 is not null", "",
         QVariant()},
        {"part of the partner's name",
         [](auto &c) { c.customerText = QStringLiteral("duna'"); c.customerByPart = true; c.customerTypes = {3}; },
         "i.cus_id in (select cus_id from customer where nls_name like hungstr(:cus_name) || '%')", "cus_name",
         QStringLiteral("duna'")},
        {"partner types", [](auto &c) { c.customerTypes = {3, 5}; },
         "i.cus_id in (select cus_id from custype_link cl where cl.deleted is null and cl.custype_id in (:custype0, "
         ":custype1))",
         "custype1", 5},
        {"agent", [](auto &c) { c.agentId = 8901; }, "m.agent_id = :agent_id", "agent_id", 8901},
        {"sales directions", [](auto &c) { c.exportTypes = {2}; }, "i.export_type in (:export_type0)", "export_type0",
         2},
        {"country", [](auto &c) { c.countryId = 4; },
         "i.cus_id in (select cus_id from customer where country_code_id = :country_id)", "country_id", 4},
        {"cost centres", [](auto &c) { c.costCovers = {7}; }, "m.costcover_id in (:costcover0)", "costcover0", 7},
        {"booking titles", [](auto &c) { c.bookCodes = {3}; }, "m.book_id in (:book0)", "book0", 3},
        {"VAT codes", [](auto &c) { c.taxCodes = {1, 2}; }, "m.tax_id in (:tax0, :tax1)", "tax1", 2},
        {"site", [](auto &c) { c.siteId = 2; }, "i.site_id = :site_id", "site_id", 2},
        {"makes let items without a make pass", [](auto &c) { c.brands = {1}; },
         "(m.brand_id is null or m.brand_id in (:brand0))", "brand0", 1},
        {"one filing number with a performance range compares no year",
         [](auto &c) {
             // Equal ends mean one filing number, so the condition uses equality and just the from
             // parameters.
             c.filingFrom = c.filingTo = {QStringLiteral("SZ"), 2026, 12};
             // With both performance dates given, the expected text has the serial directly after
             // the prefix, with no year compared between them.
             c.performFrom = QDate(2026, 1, 1);
             c.performTo = QDate(2026, 12, 31);
         },
         "i.inv_prefix = :filing_prefix_from and i.inv_serial = :filing_serial_from", "filing_serial_from", 12},
        {"a filing range", [](auto &c) { c.filingFrom = {QStringLiteral("SZ"), 2026, 3}; c.filingTo = {QStringLiteral("SZ"), 2026, 9}; },
         "i.inv_serial >= :filing_serial_from and i.inv_serial <= :filing_serial_to", "filing_year_from", 2026},
        {"licence plate of any record of the vehicle", [](auto &c) { c.licPlate = QStringLiteral("abc"); },
         "cr.ref_id in (select cp.ref_id from car cp where upper(cp.lic_plate_num) like :lic_plate)", "lic_plate",
         QStringLiteral("ABC%")},
        {"VAT dates", [](auto &c) { c.vatFrom = QDate(2026, 3, 1); }, "i.vat_date >= :vat_from", "vat_from",
         QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
        {"deadline to the end of the day", [](auto &c) { c.deadlineTo = QDate(2026, 3, 31); },
         "i.deadline_date <= :deadline_to", "deadline_to", QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59))},
        {"record creation", [](auto &c) { c.recordFrom = QDate(2026, 2, 1); },
         "i.record_create_date >= :record_from", "record_from", QDateTime(QDate(2026, 2, 1), QTime(0, 0))},
        {"unsettled only",
         [](auto &c) { c.settled = c.partlySettled = c.overSettled = false; },
         "(paidvalue(i.inv_id) = 0 and i.inv_type_id not in (85, 86, 87) and i.inv_value + i.tax_value <> 0)", "",
         QVariant()},
        {"settled and over-settled",
         [](auto &c) { c.unsettled = c.partlySettled = false; },
         "(abs(paidvalue(i.inv_id)) = abs(i.inv_value + i.tax_value) or abs(paidvalue(i.inv_id)) > abs(i.inv_value "
         "+ i.tax_value))",
         "", QVariant()},
        {"a row's net value between limits", [](auto &c) { c.valueFrom = 1000; c.valueTo = 50000; },
         "abs(sum(m.netto)) between abs(:fromvalue) and abs(:tovalue)", "tovalue", 50000.0},
        {"a lower limit alone", [](auto &c) { c.valueFrom = -1000; }, "abs(sum(m.netto)) >= abs(:fromvalue)",
         "fromvalue", -1000.0},
        {"rows with a discount", [](auto &c) { c.values = ivNetto | ivDiscount; c.withDiscount = true; },
         "having abs(sum(x.disc_value)) > 1", "", QVariant()},
        {"margin comparison", [](auto &c) { c.values = ivMargin; c.marginOperator = QStringLiteral(">="); c.marginValue = 12.5; },
         "having rabbat_percent(sum(x.netto), sum(x.supl_value)) >= :rabbat", "rabbat", 12.5},
        {"shop and service side by side", [](auto &c) { c.shopService = true; },
         "union select", "", QVariant()},
        {"synonyms of the typed number",
         [](auto &c) { c.articleNumber = QStringLiteral("5Q0"); c.withSynonyms = true; },
         "union select distinct s.art_id1 art_id from synonym_article s, article a where s.art_id = a.art_id and "
         "a.art_number like :art_number",
         "art_number", QStringLiteral("5Q0%")},
        {"replacements of the typed name",
         [](auto &c) { c.articleName = QStringLiteral("szűrő"); c.articleNameByPart = true; c.withReplacements = true; },
         "r.original_art = original_artnumber(a.art_number) and a1.art_number = r.new_art and upper(a.art_name) like "
         ":art_name",
         "art_name", QStringLiteral("%SZŰRŐ%")},
        {"the article's own number with invoice part numbers",
         [](auto &c) { c.usesInvoicePartNumbers = true; c.articleNumber = QStringLiteral("1K0"); },
         "m.art_id in (select ap.art_id from article ap where ap.art_number like :art_number)", "art_number",
         QStringLiteral("1K0%")},
        {"article booking group", [](auto &c) { c.artBookingGroupId = 2; },
         "av.arv_id(+) = m.arv_id and av.artgroup_id = :art_bookinggroup", "art_bookinggroup", 2},
        {"margin group on the performance day", [](auto &c) { c.marginGroupId = 3; },
         "sp.margin_id = :margin_id and i.perform_date between sp.valid_from and nvl(sp.valid_to", "margin_id", 3},
        {"statistical number of a type by part",
         [](auto &c) { c.kshTypeId = 1; c.kshNumber = QStringLiteral("99"); c.kshNumberByPart = true; },
         "k.ksh_type_id = :ksh_type and upper(k.ksh_number) like :ksh_number", "ksh_number", QStringLiteral("%99%")},
        {"insurer", [](auto &c) { c.insuranceId = 5; }, "i.insurance_id = :insurance_id", "insurance_id", 5},
        {"the vehicle's own insurer", [](auto &c) { c.insuranceId = 5; c.ownInsurance = true; },
         "(i.casco is not null and ci.self_casco is not null or i.casco is null and ci.self_third_party is not null)",
         "insurance_id", 5},
        {"one delivery note",
         [](auto &c) { c.shipmentFrom = c.shipmentTo = {QStringLiteral("SZL"), 2019, 31}; },
         "shh.shipment_prefix = :shipment_prefix_from and shh.shipment_year = :shipment_year_from and "
         "shh.shipment_serial = :shipment_serial_from)",
         "shipment_prefix_from", QStringLiteral("SZL")},
        {"project and its sub-projects", [](auto &c) { c.projectCode = QStringLiteral("PRJ-1' or '1'='1"); },
         "p.parent_proj_id = t.proj_id", "project", QStringLiteral("PRJ-1' or '1'='1")},
    };
    for (const auto &c : cases) {
        TInvoiceItemCriteria criteria;
        // A query needs something to show; without fields and values it would be refused before
        // the condition under test is built.
        criteria.fields = DefaultInvoiceItemFields();
        c.set(criteria);
        // The second argument is the language of the names the query reads; it makes no difference
        // to the conditions checked here.
        const TInvoiceItemQuery q = BuildInvoiceItemSql(criteria, 1);
        // A refused query has no text worth searching, so the test stops here with the case's
        // name.
        ASSERT_TRUE(q.errorText.isEmpty()) << c.name;
        EXPECT_TRUE(ItemSql(q).contains(QString::fromUtf8(c.text))) << c.name << "\n" << ItemSql(q).toStdString();
        if (*c.param) {
            EXPECT_EQ(ItemParam(q, QString::fromLatin1(c.param)), c.value) << c.name;
        }
        // No text value may appear in the statement itself, which proves that it was passed as a
        // parameter. The cases with a quote or a comment mark in them matter most here: fék' --
        // has to arrive as a value and leave the statement's structure alone. Numbers are left
        // out, as a short run of digits can occur in the text anyway.
        for (const auto &p : q.params)
            if (p.second.typeId() == QMetaType::QString) {
                EXPECT_FALSE(ItemSql(q).contains(p.second.toString())) << c.name;
            }
    }
    // Conditions that are not there.
    const struct
    {
        const char *name;
        std::function<void(TInvoiceItemCriteria &)> set;
        // A fragment that would appear if the criterion were wrongly turned into a condition.
        const char *absent;
    } absent[] = {
        {"settled and unsettled ticked say nothing", [](auto &c) { c.partlySettled = c.overSettled = false; },
         "paidvalue"},
        {"a limit of 0 to 0", [](auto &c) { c.valueFrom = c.valueTo = 0; }, "fromvalue"},
        {"a limit without a net or gross column", [](auto &c) { c.values = ivQuantity; c.valueFrom = 5; }, "fromvalue"},
        {"an operator off the list compares nothing",
         [](auto &c) { c.values = ivMargin; c.marginOperator = QStringLiteral("> 0 or 1 ="); }, "rabbat_percent(sum(x.netto), sum(x.supl_value)) >"},
        {"no margin comparison in a split",
         [](auto &c) { c.values = ivMargin; c.shopService = true; c.marginOperator = QStringLiteral(">"); }, ":rabbat"},
        {"a partner chosen: no partner types", [](auto &c) { c.customerId = 2; c.customerTypes = {3}; }, "custype_link"},
        {"the discount has no row condition without its column", [](auto &c) { c.withDiscount = true; }, "disc_value"},
        {"no synonyms without a typed number or name", [](auto &c) { c.withSynonyms = c.withReplacements = true; },
         "synonym_article"},
        {"a chosen article has no booking or margin group",
         [](auto &c) { c.articleId = 5; c.artBookingGroupId = 2; c.marginGroupId = 1; }, "artgroup_id"},
        {"a statistical type without a number", [](auto &c) { c.kshTypeId = 1; }, "ksh_number"},
        {"own insurance without an insurer", [](auto &c) { c.ownInsurance = true; }, "car_insurance"},
    };
    for (const auto &c : absent) {
        TInvoiceItemCriteria criteria;
        criteria.fields = DefaultInvoiceItemFields();
        c.set(criteria);
        const TInvoiceItemQuery q = BuildInvoiceItemSql(criteria, 1);
        // A failure prints the complete statement, since the fragment alone does not show where it
        // came from.
        EXPECT_FALSE(ItemSql(q).contains(QString::fromUtf8(c.absent))) << c.name << "\n" << ItemSql(q).toStdString();
    }
    // A customer makes the pay types no criterion; pro-formas are never read.
    TInvoiceItemCriteria customer;
    customer.fields = DefaultInvoiceItemFields();
    customer.customerId = 2;
    customer.payTypes = {1};
    // The partner alone decides: although a pay type is set, the word paytype must not occur
    // anywhere in the statement.
    EXPECT_FALSE(ItemSql(BuildInvoiceItemSql(customer, 1)).contains(QStringLiteral("paytype")));
    EXPECT_TRUE(ItemSql(BuildInvoiceItemSql(customer, 1)).contains(QStringLiteral("i.proforma is null")));
    // By items the hidden item id is a column; the invoice number brings the invoice id.
    customer.byItems = true;
    // Hidden columns carry the ids the window needs for acting on a row, such as viewing the
    // invoice or changing an item, without showing them.
    QStringList hidden;
    for (const TInvoiceItemColumn &col : BuildInvoiceItemSql(customer, 1).columns)
        if (col.hidden)
            hidden << col.field;
    // Compares the order too. The invoice's id and type come first, then the item id that listing
    // by items adds, then the booking title's id.
    EXPECT_EQ(hidden, (QStringList{QStringLiteral("INV_ID"), QStringLiteral("INV_TYPE_ID"), QStringLiteral("INVITEM_ID"),
                                   QStringLiteral("BOOK_ID")}));
    // The partner's name brings the partner's id.
    customer.fields = {8};
    // The list is reused, so the ids from the previous query have to go first.
    hidden.clear();
    for (const TInvoiceItemColumn &col : BuildInvoiceItemSql(customer, 1).columns)
        if (col.hidden)
            hidden << col.field;
    EXPECT_TRUE(hidden.contains(QStringLiteral("CUS_ID")));
    // Nothing to show or no direction: no query.
    TInvoiceItemCriteria none;
    // Both have to be empty for a refusal: fields alone or value columns alone still leave
    // something to show.
    none.fields = {};
    none.values = 0;
    EXPECT_FALSE(BuildInvoiceItemSql(none, 1).errorText.isEmpty());
    // Starts again from the defaults, so that the missing direction is the one reason left for
    // refusing.
    none = TInvoiceItemCriteria();
    none.outgoing = none.incoming = false;
    EXPECT_FALSE(BuildInvoiceItemSql(none, 1).errorText.isEmpty());
}

TEST(InvoiceItemSql, InvoiceTypeListTexts)
{
    // Brackets and blanks are ignored and a comma or a semicolon separates. A text without
    // numbers, or an empty one, gives an empty list instead of an error.
    const struct
    {
        const char *text;
        QList<int> types;
    } cases[] = {
        {"(3, 4, 21)", {3, 4, 21}},
        {" ( 3, 4, 21, 6 , 12, 14, 15, 86, 87 )", {3, 4, 21, 6, 12, 14, 15, 86, 87}},
        {"3;4", {3, 4}},
        {"nincs szám", {}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseInvoiceTypeList(QString::fromLatin1(c.text)), c.types) << c.text;
}

// Follows one line through its credits: three sold, one credited, then two left to choose, and
// after a second credit nothing. Each step is written by the server, and the window then has to
// agree with it.
TEST_F(InvoiceItemSearchTest, TheCreditModeListsWhatIsLeftAndHandsBackTheChosenItems)
{
    // Three pieces at 12500 make the net of 37500.
    const int line = invoiceLine(950, QStringLiteral("3"), QStringLiteral("37500"));
    ASSERT_GT(line, 0);
    // The server assigned the number, so it is looked up from the line rather than assumed.
    const QString number = serverValue(QStringLiteral("select i.filing_prefix from invoice i join inv_item m on "
                                                      "m.inv_id = i.inv_id where m.invitem_id = %1")
                                           .arg(line));
    // From here on invoiceLine writes credits of this line.
    m_originalLine = line;
    m_originalInvoice = serverValue(QStringLiteral("select inv_id from inv_item where invitem_id = %1").arg(line)).toInt();
    // A credit note took back one of the three.
    invoiceLine(951, QStringLiteral("-1"), QStringLiteral("-12500"));
    // The credit's line is negative, yet the original keeps what was taken back as positive
    // amounts: one piece and 12500.
    EXPECT_EQ(serverValue(QStringLiteral("select storno_quantity from inv_item where invitem_id = %1").arg(line)),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select storno_value from inv_item where invitem_id = %1").arg(line)),
              QStringLiteral("12500"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));

    TInvoiceItemSearchArgs args;
    args.customerId = 2;
    args.invoiceTypeId = 1;
    // The value columns are bit flags. The credit mode looks at quantity and net here, so a line
    // stays listed while something of its quantity is left.
    args.valueColumns = ivQuantity | ivNetto;
    args.chooseItems = true;
    args.multiSelect = true;
    // The window starts the search by itself, which is why the handler waits for the result page
    // instead of clicking Search.
    args.searchAtOnce = true;
    args.creditMode = true;
    args.documentNumber = number;
    args.fields = {16, 3, 17, 10, 18, 11};
    bool shown = false;
    OnModal<Tbill_list_frm> search([&](Tbill_list_frm *w) {
        // A failed ASSERT leaves the handler at once. The guard then closes the window if it is
        // still open, so the call that opened it can return and the test ends instead of hanging.
        const auto closeLeftOpen = qScopeGuard([w] { if (w->isVisible()) w->reject(); });
        shown = true;
        // The caller credits an outgoing invoice: incoming is unticked, and the outgoing box is
        // locked so that the user cannot switch the direction.
        EXPECT_FALSE(w->chk_incoming->isChecked());
        EXPECT_FALSE(w->chk_outgoing->isEnabled());
        // No article criteria for this caller.
        EXPECT_FALSE(w->e_artnumber->isEnabled() || w->dbc_artgroup->isEnabled() || w->chk_synonym->isEnabled());
        EXPECT_TRUE(w->e_invnumber_from->text() == number);
        // The search runs after the window has appeared, so the page change is waited for, at most
        // five seconds.
        QIRO_WAIT_TRUE(w->PageControl1->currentWidget() == w->ts_result, 5000);
        ASSERT_TRUE(w->q_sum->Active());
        ASSERT_EQ(w->dbgrid3->RowCount(), 1) << dialogs.messages().join(u'|').toStdString();
        // Two left of three, at what is left of the net value.
        const int quantity = w->dbgrid3->ColumnByFieldName(QStringLiteral("QUANTITY"))->Index();
        const int net = w->dbgrid3->ColumnByFieldName(QStringLiteral("NETTO"))->Index();
        // 3 sold minus 1 credited leaves 2, and 37500 minus 12500 leaves 25000.
        EXPECT_EQ(w->dbgrid3->CellValue(0, quantity).toDouble(), 2.0);
        EXPECT_EQ(w->dbgrid3->CellValue(0, net).toDouble(), 25000.0);
        EXPECT_TRUE(w->Okbtn->isVisible());
        ASSERT_TRUE(w->Okbtn->isEnabled());
        QTest::mouseClick(w->Okbtn, Qt::LeftButton);
    });
    ASSERT_TRUE(ShowInvoiceItemSearch(args)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(shown);
    // The chosen ids come back as texts, and they are item ids, not ids of the grouped row.
    EXPECT_EQ(args.chosenItems, QStringList{QString::number(line)});

    // Once the rest is credited the line is no longer offered.
    invoiceLine(952, QStringLiteral("-2"), QStringLiteral("-25000"));
    // The line's two remaining pieces are credited now (3 - 1 - 2 = 0), so the search drops the
    // row and OK has nothing to hand over.
    OnModal<Tbill_list_frm> again([&](Tbill_list_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] { if (w->isVisible()) w->reject(); });
        QIRO_WAIT_TRUE(w->PageControl1->currentWidget() == w->ts_result, 5000);
        EXPECT_EQ(w->dbgrid3->RowCount(), 0);
        EXPECT_FALSE(w->Okbtn->isEnabled());
        QTest::mouseClick(w->cancelbtn, Qt::LeftButton);
    });
    // The same arguments are used again, so the earlier choice is removed; otherwise an id left
    // over from the first run would look like a result of this one.
    args.chosenItems.clear();
    EXPECT_FALSE(ShowInvoiceItemSearch(args));
    EXPECT_TRUE(args.chosenItems.isEmpty());
}

// Uses the window without a caller's arguments: it browses, offers no OK and shows sums per row.
TEST_F(InvoiceItemSearchTest, BrowsingGroupsByTheChosenFieldsAndSumsTheValues)
{
    const int line = invoiceLine(960, QStringLiteral("2"), QStringLiteral("25000"));
    const QString number = serverValue(QStringLiteral("select i.filing_prefix from invoice i join inv_item m on "
                                                      "m.inv_id = i.inv_id where m.invitem_id = %1")
                                           .arg(line));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tbill_list_frm w;
    w.show();
    qiro::test::typeText(w.e_invnumber_from, number);
    // A number typed as the start is copied to the end while the end is empty, so one entry
    // searches for one invoice.
    EXPECT_EQ(w.e_invnumber_to->text(), number);
    // Adds the VAT column that is read below; without the tick the result has no TAX_VALUE to look
    // up.
    w.chk_vat->setChecked(true);
    // Drops the requests sent while the window opened, so the later take holds what the search
    // sent.
    takeSent();
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.ts_result) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(w.dbgrid3->RowCount(), 1);
    const int vat = w.dbgrid3->ColumnByFieldName(QStringLiteral("TAX_VALUE"))->Index();
    // 27 % of the net 25000.
    EXPECT_EQ(w.dbgrid3->CellValue(0, vat).toDouble(), 6750.0);
    EXPECT_EQ(w.dbgrid3->CellText(0, w.dbgrid3->ColumnByFieldName(QStringLiteral("INVOICE_NUMBER"))->Index()), number);
    // Browsing: no OK, the invoice can be viewed; the typed number went as a parameter.
    EXPECT_FALSE(w.Okbtn->isVisible());
    EXPECT_TRUE(w.b_wiew->isEnabled());
    // Starts as false, so the test also fails if no request with the search's parameter name was
    // sent at all.
    bool asParameter = false;
    for (const Sent &s : takeSent()) {
        // The whole request is searched as text: the statement has to carry the parameter's name,
        // and the number must not stand in it between quotes.
        const QString body = QString::fromUtf8(QJsonDocument(s.params).toJson(QJsonDocument::Compact));
        if (body.contains(QStringLiteral(":inv_number_from")))
            asParameter = !body.contains(QStringLiteral("'%1'").arg(number));
    }
    EXPECT_TRUE(asParameter);
    // Back to the criteria; a criteria change closes the result.
    QTest::mouseClick(w.b_back, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.ts_searchcrit);
    // Typing in a criterion closes the result set, so rows of an old search cannot be acted on
    // after the criteria have changed.
    qiro::test::typeText(w.e_artname, QStringLiteral("x"));
    EXPECT_FALSE(w.q_sum->Active());
}

// A search with no invoice type ticked is refused: the message, the type box to tick,
// no query and no result.
TEST_F(InvoiceItemSearchTest, NoInvoiceTypeTickedIsToldAndNothingIsSearched)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tbill_list_frm w;
    w.show();
    // Types are ticked at the start. This is asserted so that the emptying below is known to have
    // done something.
    ASSERT_FALSE(CheckComboSelectedKeys(w.dbc_invtype).isEmpty());
    w.dbc_invtype->setFocus();
    // Delete unticks the whole list at once.
    QTest::keyClick(w.dbc_invtype, Qt::Key_Delete);
    ASSERT_TRUE(CheckComboSelectedKeys(w.dbc_invtype).isEmpty());
    // Focus is moved away from the type list, so finding it there afterwards proves that the
    // refusal put it back.
    w.b_search->setFocus();
    takeSent();
    // Messages from opening the window stay in the list, so only those after this count are
    // compared, and exactly one is expected.
    const qsizetype before = dialogs.messages().size();
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().mid(before), QStringList{QStringLiteral("Nincs kiválasztva számla típus!")});
    EXPECT_EQ(w.PageControl1->currentWidget(), w.ts_searchcrit);
    EXPECT_FALSE(w.q_sum->Active());
    EXPECT_EQ(w.focusWidget(), w.dbc_invtype);
    // The item table appears in the search's statement under the alias m, so this text marks an
    // item search among the requests.
    for (const Sent &s : takeSent())
        EXPECT_FALSE(QString::fromUtf8(QJsonDocument(s.params).toJson(QJsonDocument::Compact)).contains(
            QStringLiteral("inv_item m")));
}

TEST_F(InvoiceItemSearchTest, TheWindowIsNamedInTheUsersLanguage)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const struct
    {
        int language;
        const char *title;
    } cases[] = {{0, "Számla tétel keresés"}, {1, "Invoice item search"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // The language has to be in force before the window is built, because the title is set
        // then. The window is declared after the scope and is therefore destroyed before the
        // language changes back.
        LanguageFileScope language(c.language);
        Tbill_list_frm w;
        // Just the beginning is compared, as the title may go on after the name.
        EXPECT_TRUE(w.windowTitle().startsWith(QString::fromUtf8(c.title))) << w.windowTitle().toStdString();
    }
}

TEST_F(InvoiceItemSearchTest, APartLineWithoutBookingTitleIsNamedByItsStockMove)
{
    // A part line sold without a booking title: its stock left on a sale (kind 10).
    const int line = invoiceLine(961, QStringLiteral("1"), QStringLiteral("12500"));
    // The number selects the line just issued, so the demo's own invoices cannot add rows to the
    // result.
    const QString number = serverValue(QStringLiteral("select i.filing_prefix from invoice i join inv_item m on "
                                                      "m.inv_id = i.inv_id where m.invitem_id = %1")
                                           .arg(line));
    // The fallback name is used when the line has no booking title, so the test makes sure that it
    // really has none.
    ASSERT_EQ(serverValue(QStringLiteral("select nvl(book_id, 0) from inv_item where invitem_id = %1").arg(line)),
              QStringLiteral("0"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Read from the server, as the expected name is whatever the movement kind is called there.
    const QString sale = serverValue(QStringLiteral("select description from movetype where movetype_id = 10"));
    ASSERT_FALSE(sale.isEmpty());
    TInvoiceItemCriteria c;
    c.invNumberFrom = c.invNumberTo = number;
    c.fields = {16, 17};
    c.values = ivQuantity;
    const TInvoiceItemQuery q = BuildInvoiceItemSql(c, 1);
    // Runs the built query directly, without the window, so the column is seen exactly as the
    // server delivers it.
    const QList<QVariantMap> found = qiro::masterdata::RegisterQueryRows(ItemSql(q), q.params);
    ASSERT_EQ(found.size(), 1);
    // With no booking title on the line, the column is filled from the kind of its stock move.
    EXPECT_EQ(found.first().value(QStringLiteral("JOGCIM")).toString(), sale);
    // A booking title names the line itself, in the user's language.
    serverSql(QStringLiteral("update inv_item set book_id = 3 where invitem_id = %1").arg(line));
    // A translation exists for language 2 alone. Language 1 therefore has to show the name kept in
    // the title's own row, and language 2 the translated one.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('INV_BOOKING_CODES', 2, 3, 'Labour')"));
    for (const auto &[language, name] :
         {std::pair{1, serverValue(QStringLiteral("select description from inv_booking_codes where book_id = 3"))},
          std::pair{2, QStringLiteral("Labour")}}) {
        const TInvoiceItemQuery byLanguage = BuildInvoiceItemSql(c, language);
        const QList<QVariantMap> rows =
            qiro::masterdata::RegisterQueryRows(ItemSql(byLanguage), byLanguage.params);
        ASSERT_EQ(rows.size(), 1) << language;
        EXPECT_EQ(rows.first().value(QStringLiteral("JOGCIM")).toString(), name) << language;
    }
}

TEST_F(InvoiceItemSearchTest, ADroppedDownListTakesEnterFromSearchUntilABrandIsChosenOrACriterionChanges)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tbill_list_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The default button is the one that Enter presses; the test follows how it is lost and
    // regained.
    ASSERT_TRUE(w.b_search->isDefault());
    // The lists behave alike, so each goes through the same round. The brand choice at its end
    // also restores the starting state for the next list.
    for (QComboBox *c : {w.dbc_site, w.dbc_artgroup, w.dbc_ksh, w.dbc_statcodetype, w.dbc_margin,
                         w.dbc_art_bookinggroup, w.dbc_searchtype}) {
        SCOPED_TRACE(c->objectName().toStdString());
        // Dropping the list down takes the default away from Search, so Enter can confirm an entry
        // without starting a search.
        c->showPopup();
        EXPECT_FALSE(w.b_search->isDefault());
        c->hidePopup();
        // Closed without a choice: still not Search; a brand chosen makes it Search again.
        EXPECT_FALSE(w.b_search->isDefault());
        w.dbc_brands->DropDown();
        // True closes the brand list as a choice, unlike hidePopup above, which closes a list
        // without one.
        w.dbc_brands->CloseUp(true);
        EXPECT_TRUE(w.b_search->isDefault());
    }
    // A criterion changed makes Search the default as well.
    w.dbc_margin->showPopup();
    // Takes the default away once more, so the typing that follows has something to restore.
    w.dbc_margin->hidePopup();
    ASSERT_FALSE(w.b_search->isDefault());
    qiro::test::typeText(w.e_artname, QStringLiteral("fék"));
    EXPECT_TRUE(w.b_search->isDefault());
    // Other lists and boxes leave the default as it is.
    w.chk_vat->setChecked(true);
    EXPECT_TRUE(w.b_search->isDefault());
}

TEST_F(InvoiceItemSearchTest, ASavedSetBringsBackItsCriteriaFieldsAndTheDatesOfItsPresetOnTheDayOfLoading)
{
    // The set saved below has to find exactly this line before it is saved.
    invoiceLine(970, QStringLiteral("2"), QStringLiteral("25000"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The program's own notion of today, which can be moved by its date clock, and not the
    // computer's date.
    const QDate today = qiro::ToQDate(TodayDate());
    Tbill_list_frm w;
    w.show();
    // The previous 30 days by default.
    EXPECT_EQ(inv::OptionalDate(w.de_perform_to), today);
    // The name of this case's line alone: the demo's brake pads of last month fall into
    // the default period in the first days of a month.
    qiro::test::typeText(w.e_artname, QStringLiteral("Féktárcsa"));
    // Both ticks are changed from their defaults, so after the reset and the loading a wrong value
    // cannot pass by being the default.
    w.chk_incoming->click();
    w.chk_vat->click();
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.ts_result) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.dbgrid3->RowCount(), 1);
    // Saving asks for a name in a second window, which is what the set is found by later.
    OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
        qiro::test::typeText(d->e_sscname, QStringLiteral("Fékek kimenő számlákon"));
        QTest::mouseClick(d->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_sscsave, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    // Lists the stored criteria as pairs of field number and value, in the order they were saved.
    // The criteria set delivered with the program belongs to the same form and is left out by its
    // id. A criterion with several values takes one row for each, as the three result fields under
    // 1000 show.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(ssc_field_id || '=' || ssc_field_value, ' ') from "
                                         "(select ssc_field_id, ssc_field_value from saved_search_crit where "
                                         "ssc_form_id = 102 and ssc_field_id in (30, 180, 190, 221, 340, 1000) and "
                                         "ssc_id <> '%1' order by ssc_sorszam)")
                              .arg(QString::fromLatin1(kDiscountStatementCriteria))),
              QStringLiteral("30=Féktárcsa 180=N 190=Y 221=5 340=Y 1000=16 1000=17 1000=18"));

    // Back to the defaults, other fields, and ten days later the set is loaded.
    QTest::mouseClick(w.b_back, Qt::LeftButton);
    // The reset has to bring the defaults back first, so that whatever appears after loading comes
    // from the set.
    QTest::mouseClick(w.b_delete_crit, Qt::LeftButton);
    EXPECT_TRUE(w.e_artname->text().isEmpty());
    EXPECT_TRUE(w.chk_incoming->isChecked());
    EXPECT_FALSE(w.chk_vat->isChecked());
    // Different from the saved fields, so the loading has to replace the list.
    w.fields = {16};
    const QDate later = today.addDays(10);
    // The clock is moved ten days ahead, and the setter hands back the previous one. The guard
    // restores it even if an assertion ends the test early; otherwise later tests would run on the
    // wrong day.
    const qiro::DateClock previous = qiro::SetDateClock([later] { return QDateTime(later, QTime(9, 0)); });
    const auto restoreClock = qScopeGuard([previous] { qiro::SetDateClock(previous); });
    OnModal<Tsscload_frm> load([&](Tsscload_frm *d) {
        // The user's set beside the delivered discount statement.
        int row = -1;
        // Every cell is compared, so the set is found by its name whatever column holds it and
        // wherever it is sorted.
        for (int r = 0; r < d->tv->RowCount(); ++r)
            for (int c = 0; c < d->tv->ColumnCount(); ++c)
                if (d->tv->CellText(r, c) == QStringLiteral("Fékek kimenő számlákon"))
                    row = r;
        ASSERT_GE(row, 0);
        // The click goes to the middle of the cell through the viewport, in whose coordinates
        // visualRect answers.
        const QRect cell = d->tv->visualRect(d->tv->GridModel()->index(row, 0));
        QTest::mouseClick(d->tv->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_load_crit, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_EQ(w.e_artname->text(), QStringLiteral("Féktárcsa"));
    EXPECT_FALSE(w.chk_incoming->isChecked());
    EXPECT_TRUE(w.chk_outgoing->isChecked());
    EXPECT_TRUE(w.chk_vat->isChecked());
    EXPECT_EQ(w.fields, (QList<int>{16, 17, 18}));
    // The preset was saved, not its dates. A set saved on the 1st and loaded on the 11th ends on
    // the 11th and starts 30 days before that day.
    EXPECT_EQ(inv::OptionalDate(w.de_perform_to), later);
    EXPECT_EQ(inv::OptionalDate(w.de_perform_from), later.addDays(-30));
    // The set's name heads the description of a print.
    EXPECT_TRUE(w.CriteriaDescription().startsWith(QStringLiteral("Fékek kimenő számlákon; ")))
        << w.CriteriaDescription().toStdString();
    EXPECT_TRUE(w.CriteriaDescription().contains(QStringLiteral("Cikknév: Féktárcsa; "))) << w.CriteriaDescription().toStdString();
    // The KSH number, the ticked search boxes and the header criteria's caption follow,
    // in the print's order: items first, then the header page.
    qiro::test::typeText(w.e_ksh, QStringLiteral("8708"));
    // The click is placed four pixels from the left edge, on the box itself, because the middle of
    // a wide check box may lie outside its clickable part.
    QTest::mouseClick(w.chk_synonym, Qt::LeftButton, {}, QPoint(4, w.chk_synonym->height() / 2));
    const QString described = w.CriteriaDescription();
    const qsizetype ksh = described.indexOf(QStringLiteral("KSH: 8708; "));
    // The caption contains an ampersand for its keyboard shortcut, which the printed description
    // leaves out.
    const qsizetype synonym = described.indexOf(w.chk_synonym->text().remove(u'&') + u';');
    const qsizetype head = described.indexOf(QStringLiteral("Számla fej adatok: "));
    // indexOf gives -1 for a missing text, so the chain of comparisons fails for a missing part as
    // well as for a wrong order.
    EXPECT_TRUE(ksh > 0 && synonym > ksh && head > synonym) << described.toStdString();
    EXPECT_LT(head, described.indexOf(QStringLiteral("Base type"))) << described.toStdString();

    // A typed date is no preset: it comes back as typed.
    w.de_perform_from->setFocus();
    inv::SetOptionalDate(w.de_perform_from, QDate(2026, 1, 5));
    // A typed date drops the preset, marked by -1. Otherwise loading the set on another day would
    // replace the typed 5 January with a computed date.
    EXPECT_EQ(w.perform_preset, -1);
}

// Goes through the actions on a result row: linking its partner to a type, changing the booking
// title and viewing the invoice. Each one is checked on the server as well as in the grid.
TEST_F(InvoiceItemSearchTest, TheResultViewsItsInvoiceLinksItsPartnerToATypeAndChangesAnItemsBookingTitle)
{
    const int line = invoiceLine(980, QStringLiteral("1"), QStringLiteral("12500"));
    const QString number = serverValue(QStringLiteral("select i.filing_prefix from invoice i join inv_item m on "
                                                      "m.inv_id = i.inv_id where m.invitem_id = %1")
                                           .arg(line));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tbill_list_frm w;
    w.show();
    qiro::test::typeText(w.e_invnumber_from, number);
    // Listing by items brings the item's id into the result; the booking title change below needs
    // it to know which item to write.
    QTest::mouseClick(w.chk_by_items, Qt::LeftButton);
    w.fields = {16, 8, 18};
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.dbgrid3->RowCount(), 1) << dialogs.messages().join(u'|').toStdString();

    // The partner found joins a partner type.
    serverSql(QStringLiteral("delete from custype_link where cus_id = 2 and custype_id = 3"));
    ASSERT_TRUE(w.btn_cus_group_link->isEnabled());
    // The action works on selected rows, so a row is selected with a click first, and that one row
    // is selected is asserted.
    const QRect cell = w.dbgrid3->visualRect(w.dbgrid3->GridModel()->index(0, 0));
    QTest::mouseClick(w.dbgrid3->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(w.dbgrid3->SelectedRows().size(), 1);
    OnModal<Tcustype_chose_frm> type([&](Tcustype_chose_frm *d) {
        // The type is chosen by its id and not by its position, which depends on the types on the
        // server.
        d->cb_custype->setCurrentIndex(d->cb_custype->findData(3));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_cus_group_link, Qt::LeftButton);
    ASSERT_TRUE(type.answered());
    // Exactly one live link: the old one was deleted above, so the row found here was written by
    // the action.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from custype_link where cus_id = 2 and custype_id = 3 and "
                                         "deleted is null")),
              QStringLiteral("1"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("partnercsoport hozzárendelése")))
        << dialogs.messages().join(u'|').toStdString();
    // The selection is cleared after the link is written, so a second click does not repeat it on
    // the same rows.
    EXPECT_TRUE(w.dbgrid3->SelectedRows().isEmpty());

    // The item's booking title changes; the search runs again on the same item.
    const QString book = QStringLiteral("3"); // MUNKA, an invoice booking title
    OnModal<Tinv_booking_code_frm> chooser([&](Tinv_booking_code_frm *c) {
        // Moves the chooser to the title before Return accepts the current row.
        ASSERT_TRUE(c->LocateBy(QStringLiteral("BOOK_ID"), book.toInt()));
        QTest::keyClick(c->tv, Qt::Key_Return);
    });
    w.m_mod_book->trigger();
    ASSERT_TRUE(chooser.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select book_id from inv_item where invitem_id = %1").arg(line)), book);
    // The search has run again after the change, and the current row has to be the same item, so
    // the user can go on from where they were.
    EXPECT_EQ(w.rowValue(QStringLiteral("INVITEM_ID")).toInt(), line);
    // The same title again writes nothing and does not search again.
    takeSent();
    OnModal<Tinv_booking_code_frm> same([&](Tinv_booking_code_frm *c) {
        ASSERT_TRUE(c->LocateBy(QStringLiteral("BOOK_ID"), book.toInt()));
        QTest::keyClick(c->tv, Qt::Key_Return);
    });
    w.m_mod_book->trigger();
    ASSERT_TRUE(same.answered());
    // Choosing the title that the item already has must send no update.
    for (const Sent &s : takeSent())
        EXPECT_FALSE(QJsonDocument(s.params).toJson().contains("update inv_item")) << QJsonDocument(s.params).toJson().toStdString();

    // A sales invoice opens read-only; an unknown type is named in the message.
    bool viewed = false;
    OnModal<Tsell_frm> view([&](Tsell_frm *s) {
        // The window is shown modally, so the handler closes it to let the click return.
        viewed = true;
        s->reject();
    });
    QTest::mouseClick(w.b_wiew, Qt::LeftButton);
    EXPECT_TRUE(viewed);
    // The type is changed behind the window's back. The row in the grid still holds the old type,
    // hence the new search before the viewing.
    serverSql(QStringLiteral("update invoice set inv_type_id = 99 where inv_id = (select inv_id from inv_item where "
                             "invitem_id = %1)")
                  .arg(line));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    QTest::mouseClick(w.b_wiew, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("bad invtype 99")))
        << dialogs.messages().join(u'|').toStdString();
}

namespace {

// Three invoices of March 2019 (none of the demo's) with lines of every kind the
// criteria tell apart; the line ids by a short name.
class InvoiceItemCriteriaTest : public InvoiceItemSearchTest
{
protected:
    // The ids show what belongs together: items 9311x are on invoice 93101, 9312x on 93102 and
    // 93131 on 93103. Each later block adds a link that tells some of the six lines apart, and the
    // expected lists of the criteria tests depend on these rows. A new line or link here can
    // therefore change many expected results.
    void seed()
    {
        serverSql(QStringLiteral(
            "insert into customer (cus_id, cus_name, country_code_id, cus_postcode, cus_firm_flg, nls_name, cus_city, "
            "cus_address, cus_tel, cus_mobil, main_email, ksh_ico, cus_cessnum, cus_eu_cessnum) values (93901, "
            "'Bécsi Autó GmbH', 2, '1010', 'Y', 'BECSI AUTO GMBH', 'Wien', 'Ring 12.', '+43 1 555 010', "
            "'+43 660 555 010', 'office@becsiauto.at', 'FN 123456a', NULL, 'ATU12345678')"));
        // A partner type of its own, so that the demo's partners cannot be found by it.
        serverSql(QStringLiteral("insert into custype (custype_id, code, description) values (93960, 'BECS', "
                                 "'Bécsi partnerek')"));
        serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) values (93950, "
                                 "93901, 93960)"));
        // The vehicle the brake disc line was sold for. Its ref_id ties together the records of
        // one vehicle.
        serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, cartype_desc, brand_id, ref_id, "
                                 "modell, felszereltseg, first_install_date, fuel_id) values (93801, 'KLM-501', "
                                 "'WF0AXXGCDA1234567', 'Focus Kombi', 1, 93801, 'Focus', 'Titanium', "
                                 "'2017-05-02 00:00:00', NULL)"));
        // A second record of the same vehicle with another plate. No invoice line refers to it, so
        // finding the brake disc by PQR shows that the search goes through the shared ref_id.
        serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, cartype_desc, brand_id, ref_id) "
                                 "values (93802, 'PQR-777', 'WF0AXXGCDA1234567', 'Focus Kombi', 1, 93801)"));
        // The number starts with 599900 and has 900012 inside it, which gives one case for a
        // search from the start and one for a search by part.
        serverSql(QStringLiteral("insert into art_search values (4, 'VONAL', '5999000123')"));
        // The head values are the sums of the items below: 30000 + 10000 for the first invoice,
        // 8000 - 3000 - 2000 for the second and 12000 for the third. They have to stay in step,
        // because settlement is judged by the head's values.
        const char *invoices[] = {
            // id, type, prefix, partner, number, serial, site, dates, net, VAT, pay type, direction, memo
            "93101, 1, 'HSZ', 2, 'HSZ-2019/000101', 2019, 101, 1, '2019-03-10 00:00:00', '2019-03-10 00:00:00', "
            "'2019-03-10 00:00:00', '2019-03-18 00:00:00', '2019-03-10 00:00:00', 40000, 10800, 1, 1, 'Flotta "
            "karbantartás'",
            "93102, 2, 'SSZ', 93901, 'SSZ-2019/000007', 2019, 7, 2, '2019-03-20 00:00:00', '2019-03-20 00:00:00', "
            "'2019-03-20 00:00:00', '2019-03-28 00:00:00', '2019-03-20 00:00:00', 3000, 1350, 2, 1, NULL",
            "93103, 4, 'BSZ', 7, 'BSZ-2019/000003', 2019, 3, 1, '2019-03-25 00:00:00', '2019-03-25 00:00:00', "
            "'2019-03-25 00:00:00', '2019-04-24 00:00:00', '2019-03-25 00:00:00', 12000, 600, 2, 2, NULL",
        };
        // Each text is a complete list of values in the order of these columns.
        for (const char *row : invoices)
            serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, inv_year, "
                                     "inv_serial, site_id, perform_date, vat_date, create_date, deadline_date, "
                                     "record_create_date, inv_value, tax_value, paytype_id, export_type, memo1) values "
                                     "(%1)")
                          .arg(QString::fromUtf8(row)));
        serverSql(QStringLiteral("update invoice set usr_id = 1, currency_id = 1 where inv_id between 93101 and 93103"));
        // The first line is the richest one and carries the values worked out later: list value 2
        // x 20000 = 40000, net 30000, so 10000 discount; cost 2 x 9000 = 18000, so a margin of 40
        // %. The others add a negative quantity, a deducted deposit, a line kept off the print and
        // lines without an article.
        const char *items[] = {
            // id, invoice, type, article, number, name, memo, quantity, price, list price, net, VAT, tax, title,
            // cost centre, agent, car, VIN, make, purchase price, not printed, quick order price, order, discount
            "93111, 93101, 1, 1, '1K0615301AA', 'Féktárcsa első', NULL, 2, 15000, 20000, 30000, 8100, 1, 3, 1, 8901, "
            "93801, 'WF0AXXGCDA1234567', 1, 9000, NULL, NULL, 'R-77', 25",
            "93112, 93101, 1, NULL, NULL, 'Munkadíj', 'Fékjavítás', 1, 10000, NULL, 10000, 2700, 1, 2, 2, NULL, NULL, "
            "NULL, NULL, NULL, 'Y', NULL, NULL, NULL",
            "93121, 93102, 1, 4, '5Q0698151', 'Fékbetét hátsó', NULL, 1, 8000, 8000, 8000, 2160, 1, 3, NULL, NULL, "
            "NULL, NULL, 2, 5000, NULL, 8500, NULL, NULL",
            "93122, 93102, 1, 2, '03L115562', 'Olajszűrő', NULL, -1, 3000, 3000, -3000, -810, 1, 1, NULL, NULL, NULL, "
            "NULL, NULL, 1200, NULL, NULL, NULL, NULL",
            "93123, 93102, 20, NULL, NULL, 'Beszámított előleg', NULL, 1, -2000, NULL, -2000, 0, 1, 1, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
            "93131, 93103, 1, 3, 'G052195M2', 'Motorolaj 5W-30', NULL, 4, 3000, 3000, 12000, 600, 3, 4, NULL, NULL, "
            "NULL, NULL, NULL, 2500, NULL, NULL, NULL, NULL",
        };
        // NULL stands for a property the line lacks, which the criteria for missing values rely
        // on.
        for (const char *row : items)
            serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, art_id, art_number, "
                                     "art_name, memo, quantity, price, list_price, netto, tax_value, tax_id, book_id, "
                                     "costcover_id, agent_id, car_id, vin_number, brand_id, purchase_price, "
                                     "non_printable_item, sell_price_1, order_no, discount) values (%1)")
                          .arg(QString::fromUtf8(row)));
        serverSql(QStringLiteral("update invoice set inv_guid = 'G' || inv_id where inv_id between 93101 and 93103"));
        // Statistical codes of this test only: brake parts, maintenance, a competitor's part.
        serverSql(QStringLiteral("delete from article_statcode where art_id in (1, 2, 3, 4)"));
        serverSql(QStringLiteral("insert into statcode_type (statcodetype_id, name, deleted) values (93970, "
                                 "'Próba csoport', NULL)"));
        // The last code has the pdp mark set, and this mark is what the competitor criterion looks
        // for.
        serverSql(QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode, name, pdp, deleted) values (93971, 93970, 'PFEK', 'Próba fék', NULL, NULL), "
                                 "(93972, 93970, 'PKARB', 'Próba karbantartás', NULL, NULL), (93973, 93970, 'PUTAN', "
                                 "'Próba utángyártott', 'Y', NULL)"));
        // Articles 1 and 4 get the brake code, 2 and 3 the maintenance code, and article 4 the
        // competitor's code as well. Searching for maintenance or a competitor's part thus finds
        // the lines of articles 2, 3 and 4.
        serverSql(QStringLiteral("insert into article_statcode values (1, 93971), (4, 93971), (2, 93972), (3, 93972), "
                                 "(4, 93973)"));
        // What the lines are linked to. The oil filter was replaced by the engine oil's
        // number (a test pair), the rear brake pad is sold in place of the brake disc.
        serverSql(QStringLiteral("insert into synonym_article values (4, 1)"));
        // Works by part number and in one direction: a search for 03L115562 with replacements also
        // finds G052195M2.
        serverSql(QStringLiteral("insert into replace_art values ('03L115562', 'G052195M2', NULL)"));
        // Booking groups of the versions sold, a margin group by article group, margin
        // groups of the rear brake pad's prices before and from 16 March.
        serverSql(QStringLiteral("insert into art_booking_group (artgroup_id, code, description, deleted) values "
                                 "(93511, 'PALK', 'Próba alkatrész', NULL), (93512, 'PKEN', 'Próba kenőanyag', NULL)"));
        // Each article gets a version of its own, and the version names the booking group. The
        // lines below point to the version, so a line's booking group is found through arv_id and
        // not through its article.
        serverSql(QStringLiteral("insert into art_version values (93501, 1, 93511, NULL), (93502, 2, 93511, NULL), "
                                 "(93503, 3, 93512, NULL), (93504, 4, 93511, NULL)"));
        serverSql(QStringLiteral("update inv_item set arv_id = 93501 where invitem_id = 93111"));
        serverSql(QStringLiteral("update inv_item set arv_id = 93504 where invitem_id = 93121"));
        serverSql(QStringLiteral("update inv_item set arv_id = 93502 where invitem_id = 93122"));
        serverSql(QStringLiteral("update inv_item set arv_id = 93503 where invitem_id = 93131"));
        // Two margin groups for the changing price of one article and one for an article group.
        serverSql(QStringLiteral("insert into margin (margin_id, code, description, deleted) values (93980, 'PREGI', 'Próba régi árrés', NULL), (93981, "
                                 "'PUJ', 'Próba új árrés', NULL), (93982, 'PFEK', 'Próba fék árrés', NULL)"));
        // With no margin group of its own the brake disc takes that of its article group, set next
        // and expected as MARGIN_NAME for this line.
        serverSql(QStringLiteral("update article set margin_id = null where art_id = 1"));
        serverSql(QStringLiteral("update artgroup set margin_id = 93982 where artgroup_id = 2"));
        // The pad's price changes group between 15 and 16 March. Its line was performed on 20
        // March, so group 93981 finds it and group 93980, valid until the 15th, finds nothing.
        serverSql(QStringLiteral("insert into sell_price (sell_price_id, art_id, margin_id, price, valid_from, valid_to) values (93991, 4, 93980, 7500, '2019-03-01 00:00:00', "
                                 "'2019-03-15 00:00:00'), (93992, 4, 93981, 8000, '2019-03-16 00:00:00', NULL)"));
        // Statistical numbers: two customs tariff numbers, a service number.
        serverSql(QStringLiteral("update inv_item set ksh_id = 11 where invitem_id = 93111"));
        serverSql(QStringLiteral("update inv_item set ksh_id = 14 where invitem_id = 93121"));
        serverSql(QStringLiteral("update inv_item set ksh_id = 13 where invitem_id = 93112"));
        // The shop invoice is paid by the Focus's own casco insurer through its repair
        // order, the service invoice by the same insurer as third party.
        serverSql(QStringLiteral("update car set car_guid = 'G93801' where car_id = 93801"));
        serverSql(QStringLiteral("insert into car_insurance (car_guid, casco_ins, self_casco) values ('G93801', 5, "
                                 "'Y')"));
        serverSql(QStringLiteral("insert into workform (wkf_id, car_id, visit_date, wkf_prefix, wkf_year, wkf_serial, "
                                 "advisor, site_id) values (93701, 93801, '2019-03-08 00:00:00', 'MSZ', 2019, 77, 1, "
                                 "1)"));
        // The casco mark decides which of the vehicle's insurances is looked at. Here it is set
        // and the vehicle's casco is its own, so the brake disc line counts as paid by the
        // vehicle's own insurer.
        serverSql(QStringLiteral("update invoice set insurance_id = 5, casco = 'Y', wkf_id = 93701 where inv_id = "
                                 "93101"));
        // Same insurer but no casco mark, so the plain insurer search finds this invoice and the
        // search for the vehicle's own insurer does not.
        serverSql(QStringLiteral("update invoice set insurance_id = 5 where inv_id = 93102"));
        // The repair order's jobs: the brake disc of an ordered brake job, the labour of a
        // fixed-price service package.
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, description, fixed_price, orign_id) "
                                 "values (93711, 93701, 'Fékcsere', 'Első féktárcsák cseréje', NULL, 2), (93712, "
                                 "93701, 'Szervizcsomag', 'Fix áras fékszerviz csomag', 10000, 1)"));
        // The two work items have different labour categories, so the category column can tell the
        // lines apart.
        serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                                 "cat_id) values (93721, 93711, 2, 'Féktárcsa első', 2, 15000, 1), (93722, 93712, 1, "
                                 "'Fékszerviz munkadíj', 1, 10000, 2)"));
        // Ties each work item to the invoice line it was billed on. The job, its description and
        // its fixed price reach an invoice line along this link.
        serverSql(QStringLiteral("insert into witem_divide (witem_id, invitem_id) values (93721, 93111), (93722, 93112)"));
        // Delivery notes: the brake parts on the 31st, the oils on the 32nd (the oil
        // filter's line names its note itself).
        serverSql(QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                                 "shipment_serial, cus_id, shipment_date) values (93601, 'SZL', 2019, 31, 2, '2019-03-09 "
                                 "00:00:00'), (93602, 'SZL', 2019, 32, 7, '2019-03-24 00:00:00')"));
        // Note 31 holds the two brake parts and note 32 the engine oil.
        serverSql(QStringLiteral("insert into shipment_item (sh_item_id, shipment_id, art_number, quantity) values (93611, 93601, '1K0615301AA', 2), (93612, 93601, "
                                 "'5Q0698151', 1), (93613, 93602, 'G052195M2', 4)"));
        serverSql(QStringLiteral("update inv_item set sh_item_id = 93611 where invitem_id = 93111"));
        serverSql(QStringLiteral("update inv_item set sh_item_id = 93612 where invitem_id = 93121"));
        serverSql(QStringLiteral("update inv_item set sh_item_id = 93613 where invitem_id = 93131"));
        // This line has no delivery note line and names its note directly. The note's number is
        // shown for it, but the criterion for a range of notes does not find it.
        serverSql(QStringLiteral("update inv_item set shipment_id = 93602 where invitem_id = 93122"));
        // Projects three deep and one beside them.
        serverSql(QStringLiteral("insert into projects (proj_id, proj_name, parent_proj_id, deleted) values ('P93', 'Próba flotta', NULL, NULL), ('P93-A', 'Próba "
                                 "fékek', 'P93', NULL), ('P93-A-1', 'Próba első fékek', 'P93-A', NULL), ('P94', "
                                 "'Próba bemutató', NULL, NULL)"));
        // Deepest of the three levels, so it is found for P93 and for P93-A; the next line sits on
        // P93 itself and is found for P93 only. P94 lies outside that tree.
        serverSql(QStringLiteral("update inv_item set projectguid = 'P93-A-1' where invitem_id = 93111"));
        serverSql(QStringLiteral("update inv_item set projectguid = 'P93' where invitem_id = 93121"));
        serverSql(QStringLiteral("update inv_item set projectguid = 'P94' where invitem_id = 93131"));
        // The brake disc left the stock on a stock voucher and was divided onto a claim.
        serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                                 "cus_id) values (93401, 'RK', 2019, 55, 2)"));
        // The move's cost of 9600 differs from the line's purchase price of 9000, so a result
        // shows which of the two its margin was worked out from.
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, "
                                 "certified_purchprice) values (93411, 93401, 1, 2, 9600)"));
        serverSql(QStringLiteral("update inv_item set storemove_id = 93411 where invitem_id = 93111"));
        serverSql(QStringLiteral("insert into vhc_claim (claim_id, car_id, description) values (93801, 93801, 'Próba fékkár')"));
        serverSql(QStringLiteral("insert into vhc_claim_divide values (93801, 93111, 30000)"));
        serverSql(QStringLiteral("update customer set dealer_type = 'A' where cus_id = 2"));
        // The shop invoice is paid in full, the service invoice in part.
        serverSql(QStringLiteral("insert into inv_payment values (93191, 93101, '2019-03-12 00:00:00', 50800)"));
        // 1000 of 4350 leaves the service invoice partly settled, and the third invoice gets no
        // payment at all.
        serverSql(QStringLiteral("insert into inv_payment values (93192, 93102, '2019-03-22 00:00:00', 1000)"));
    }

    // The items the criteria find among the three invoices, by item id.
    QList<int> found(TInvoiceItemCriteria c)
    {
        // Every case is limited to March 2019, which keeps the demo's invoices out. An end date
        // set by the case is kept, while a start date would be overwritten.
        c.performFrom = QDate(2019, 3, 1);
        c.performTo = c.performTo.isValid() ? c.performTo : QDate(2019, 3, 31);
        // One row for each item, with the hidden item id that is collected below.
        c.byItems = true;
        c.fields = {16, 10};
        const TInvoiceItemQuery q = BuildInvoiceItemSql(c, 1);
        EXPECT_TRUE(q.errorText.isEmpty());
        QList<int> ids;
        // A statement the server refuses throws. It is turned into a failure with the statement's
        // text, and the empty list lets the remaining cases run.
        try {
            for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(ItemSql(q), q.params))
                ids << row.value(QStringLiteral("INVITEM_ID")).toInt();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what() << "\n" << ItemSql(q).toStdString();
        }
        // The server promises no order, so the ids are sorted and the expected lists are written
        // in ascending order.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

} // namespace

// The text tests show that a condition is built; this one shows that it finds the right lines on a
// server. Each case names one criterion, or a pair that works together, and the lines it leaves.
TEST_F(InvoiceItemCriteriaTest, EachCriterionFindsItsItemsOnTheServer)
{
    seed();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QList<int> all{93111, 93112, 93121, 93122, 93123, 93131};
    const struct
    {
        const char *name;
        // Changes criteria that are otherwise at their defaults; found then adds the month and the
        // fields.
        std::function<void(TInvoiceItemCriteria &)> set;
        // Some results need working out. Net values are compared without their sign, so 2500 to
        // 10000 takes 10000, 8000 and -3000 but not -2000. The invoice number range up to
        // HSZ-2019/00010 leaves out HSZ-2019/000101, which is longer and so sorts after it. A make
        // filter also lets lines without a make through, so make 1 drops just the pad of make 2.
        QList<int> items;
    } cases[] = {
        {"no criterion but the month", [](auto &) {}, all},
        {"part number by part with a star", [](auto &c) { c.articleNumber = QStringLiteral("K0615*"); c.articleNumberByPart = true; },
         {93111}},
        {"part number from its start", [](auto &c) { c.articleNumber = QStringLiteral("K0615"); }, {}},
        {"part name by part, any case", [](auto &c) { c.articleName = QStringLiteral("fék"); c.articleNameByPart = true; },
         {93111, 93121}},
        {"article group", [](auto &c) { c.articleGroupId = 2; }, {93111, 93121}},
        {"special search", [](auto &c) { c.searchType = QStringLiteral("VONAL"); c.searchValue = QStringLiteral("599900"); },
         {93121}},
        {"special search by part", [](auto &c) { c.searchType = QStringLiteral("VONAL"); c.searchValue = QStringLiteral("900012"); c.searchValueByPart = true; },
         {93121}},
        {"invoice part number", [](auto &c) { c.usesInvoicePartNumbers = true; c.invPartNumber = QStringLiteral("5Q0"); },
         {93121}},
        {"article lines only", [](auto &c) { c.withoutOffList = true; }, {93111, 93121, 93122, 93131}},
        {"lines without an article", [](auto &c) { c.partsNone = true; }, {93112, 93123}},
        {"no offset deposit", [](auto &c) { c.noDeposit = true; }, {93111, 93112, 93121, 93122, 93131}},
        {"negative lines", [](auto &c) { c.negative = TYesNoAll::Yes; }, {93122, 93123}},
        {"positive lines", [](auto &c) { c.negative = TYesNoAll::No; }, {93111, 93112, 93121, 93131}},
        {"lines left off the print", [](auto &c) { c.nonPrintable = TYesNoAll::Yes; }, {93112}},
        {"quick order price", [](auto &c) { c.quickOrderPrice = TYesNoAll::Yes; }, {93121}},
        {"without quick order price", [](auto &c) { c.quickOrderPrice = TYesNoAll::No; },
         {93111, 93112, 93122, 93123, 93131}},
        {"part of the partner's name", [](auto &c) { c.customerText = QStringLiteral("bécsi"); c.customerByPart = true; },
         {93121, 93122, 93123}},
        {"partner type", [](auto &c) { c.customerTypes = {93960}; }, {93121, 93122, 93123}},
        {"agent", [](auto &c) { c.agentId = 8901; }, {93111}},
        {"sales direction", [](auto &c) { c.exportTypes = {2}; }, {93131}},
        {"country", [](auto &c) { c.countryId = 2; }, {93121, 93122, 93123}},
        {"cost centre", [](auto &c) { c.costCovers = {2}; }, {93112}},
        {"booking title", [](auto &c) { c.bookCodes = {3}; }, {93111, 93121}},
        {"VAT code", [](auto &c) { c.taxCodes = {3}; }, {93131}},
        {"site", [](auto &c) { c.siteId = 2; }, {93121, 93122, 93123}},
        {"make: items without one pass", [](auto &c) { c.brands = {1}; }, {93111, 93112, 93122, 93123, 93131}},
        {"pay type", [](auto &c) { c.payTypes = {2}; }, {93121, 93122, 93123, 93131}},
        {"invoice type", [](auto &c) { c.invoiceTypes = {4}; }, {93131}},
        {"one invoice number finds those starting with it",
         [](auto &c) { c.invNumberFrom = c.invNumberTo = QStringLiteral("SSZ-2019/0000"); }, {93121, 93122, 93123}},
        {"an invoice number range takes no longer number of its upper end",
         [](auto &c) { c.invNumberFrom = QStringLiteral("B"); c.invNumberTo = QStringLiteral("HSZ-2019/00010"); }, {93131}},
        {"one filing number", [](auto &c) { c.filingFrom = c.filingTo = {QStringLiteral("SSZ"), 2019, 7}; },
         {93121, 93122, 93123}},
        {"a filing number range", [](auto &c) { c.filingFrom = {QStringLiteral("BSZ"), 2019, 1}; c.filingTo = {QStringLiteral("HSZ"), 2019, 200}; },
         {93111, 93112, 93131}},
        {"order number", [](auto &c) { c.orderNo = QStringLiteral("r-7"); }, {93111}},
        {"a former plate of the vehicle", [](auto &c) { c.licPlate = QStringLiteral("pqr"); }, {93111}},
        {"VAT date", [](auto &c) { c.vatFrom = QDate(2019, 3, 15); }, {93121, 93122, 93123, 93131}},
        {"deadline up to the end of its day", [](auto &c) { c.deadlineTo = QDate(2019, 3, 18); }, {93111, 93112}},
        {"record creation", [](auto &c) { c.recordFrom = QDate(2019, 3, 21); }, {93131}},
        {"issue date", [](auto &c) { c.createTo = QDate(2019, 3, 20); }, {93111, 93112, 93121, 93122, 93123}},
        {"head memo", [](auto &c) { c.headMemo = QStringLiteral("KARBANTART"); }, {93111, 93112}},
        {"item memo", [](auto &c) { c.itemMemo = QStringLiteral("fékjav"); }, {93112}},
        {"settled", [](auto &c) { c.unsettled = c.partlySettled = c.overSettled = false; }, {93111, 93112}},
        {"unsettled", [](auto &c) { c.settled = c.partlySettled = c.overSettled = false; }, {93131}},
        {"partly settled", [](auto &c) { c.settled = c.unsettled = c.overSettled = false; }, {93121, 93122, 93123}},
        {"over-settled", [](auto &c) { c.settled = c.unsettled = c.partlySettled = false; }, {}},
        {"settled and unsettled: any", [](auto &c) { c.partlySettled = c.overSettled = false; }, all},
        {"a row's net value from a limit", [](auto &c) { c.valueFrom = 20000; }, {93111}},
        {"a row's net value between limits", [](auto &c) { c.valueFrom = 2500; c.valueTo = 10000; },
         {93112, 93121, 93122}},
        {"ticked stat codes", [](auto &c) { c.statCodes = {93971}; }, {93111, 93121}},
        {"a stat code typed by hand, any case",
         [](auto &c) { c.statCodeType = 93970; c.statCodeText = QStringLiteral("pkar"); }, {93122, 93131}},
        {"a stat code typed without its type", [](auto &c) { c.statCodeText = QStringLiteral("pkar"); }, all},
        {"a competitor's part", [](auto &c) { c.competitorCode = true; }, {93121}},
        {"a stat code or a competitor's part", [](auto &c) { c.statCodes = {93972}; c.competitorCode = true; },
         {93121, 93122, 93131}},
        {"a part number alone", [](auto &c) { c.articleNumber = QStringLiteral("5Q0698151"); }, {93121}},
        {"a part number with its synonyms",
         [](auto &c) { c.articleNumber = QStringLiteral("5Q0698151"); c.withSynonyms = true; }, {93111, 93121}},
        {"synonyms of a name", [](auto &c) { c.articleName = QStringLiteral("fékbetét"); c.withSynonyms = true; },
         {93111, 93121}},
        {"a part number with its replacements",
         [](auto &c) { c.articleNumber = QStringLiteral("03L*"); c.withReplacements = true; }, {93122, 93131}},
        {"replacements of a number that has none",
         [](auto &c) { c.articleNumber = QStringLiteral("5Q0698151"); c.withReplacements = true; }, {93121}},
        {"article booking group", [](auto &c) { c.artBookingGroupId = 93512; }, {93131}},
        {"another article booking group", [](auto &c) { c.artBookingGroupId = 93511; }, {93111, 93121, 93122}},
        {"the margin group valid on the performance day", [](auto &c) { c.marginGroupId = 93981; }, {93121}},
        {"a margin group no longer valid then", [](auto &c) { c.marginGroupId = 93980; }, {}},
        {"a customs tariff number from its start",
         [](auto &c) { c.kshTypeId = 1; c.kshNumber = QStringLiteral("8708"); }, {93111, 93121}},
        {"a customs tariff number by part",
         [](auto &c) { c.kshTypeId = 1; c.kshNumber = QStringLiteral(" 99"); c.kshNumberByPart = true; }, {93121}},
        {"a number of another statistical type", [](auto &c) { c.kshTypeId = 2; c.kshNumber = QStringLiteral("8708"); },
         {}},
        {"insurer", [](auto &c) { c.insuranceId = 5; }, {93111, 93112, 93121, 93122, 93123}},
        {"the vehicle's own insurer", [](auto &c) { c.insuranceId = 5; c.ownInsurance = true; }, {93111}},
        {"another insurer", [](auto &c) { c.insuranceId = 6; }, {}},
        {"one delivery note", [](auto &c) { c.shipmentFrom = c.shipmentTo = {QStringLiteral("SZL"), 2019, 31}; },
         {93111, 93121}},
        {"a range of delivery notes",
         [](auto &c) { c.shipmentFrom = {QStringLiteral("SZL"), 2019, 31}; c.shipmentTo = {QStringLiteral("SZL"), 2019, 32}; },
         {93111, 93121, 93131}},
        {"a project and its sub-projects at any depth", [](auto &c) { c.projectCode = QStringLiteral("P93"); },
         {93111, 93121}},
        {"a sub-project", [](auto &c) { c.projectCode = QStringLiteral("P93-A"); }, {93111}},
        {"a project of no item", [](auto &c) { c.projectCode = QStringLiteral("P95"); }, {}},
    };
    // Expectations do not stop the loop, so one run reports every case that fails.
    for (const auto &c : cases) {
        TInvoiceItemCriteria criteria;
        c.set(criteria);
        EXPECT_EQ(found(criteria), c.items) << c.name;
    }
}

// Compares columns with values read from the tables by separate statements, first one field at a
// time, then all together, then for the combinations that change how a value is worked out.
TEST_F(InvoiceItemCriteriaTest, TheResultFieldsAndValuesAreTheServersData)
{
    seed();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Runs the criteria as they are, without the month or fields that found adds, and returns the
    // whole rows. A refused statement is reported with its text.
    const auto rows = [](const TInvoiceItemCriteria &c) {
        const TInvoiceItemQuery q = BuildInvoiceItemSql(c, 1);
        EXPECT_TRUE(q.errorText.isEmpty()) << q.errorText.toStdString();
        QList<QVariantMap> out;
        try {
            out = qiro::masterdata::RegisterQueryRows(ItemSql(q), q.params);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what() << "\n" << ItemSql(q).toStdString();
        }
        return out;
    };
    TInvoiceItemCriteria c;
    c.performFrom = QDate(2019, 3, 1);
    c.performTo = QDate(2019, 3, 31);
    // The stat code column needs its type.
    c.fields = {16, 31};
    // Compared by the message's id, so the check does not depend on the language.
    EXPECT_EQ(BuildInvoiceItemSql(c, 1).errorTextId, 1011708);
    c.statCodeType = 93970;
    c.statCodeTypeName = QStringLiteral("Próba csoport");
    // The column is headed by the name of the chosen type, handed over with the criteria, and not
    // by a fixed caption.
    EXPECT_EQ(BuildInvoiceItemSql(c, 1).columns.at(3).caption, QStringLiteral("Próba csoport"));
    // Each field alone runs on the server.
    for (const auto &field : InvoiceItemFieldCaptions()) {
        c.fields = {field.first};
        EXPECT_FALSE(rows(c).isEmpty()) << field.first << " " << field.second.toStdString();
    }
    // Every field and value by items: the brake disc line of the shop invoice.
    c.fields.clear();
    for (const auto &field : InvoiceItemFieldCaptions())
        c.fields << field.first;
    c.byItems = true;
    // With every field and value at once the joins also have to get along with one another, for
    // example without ambiguous column names.
    c.values = ivQuantity | ivBaseNetto | ivDiscount | ivNetto | ivVat | ivGross | ivPurchase | ivMargin;
    QVariantMap disc;
    for (const QVariantMap &r : rows(c))
        if (r.value(QStringLiteral("INVITEM_ID")).toInt() == 93111)
            disc = r;
    // Without this row the comparisons below would all run against empty values.
    ASSERT_FALSE(disc.isEmpty());
    const auto server = [this](const char *sql) { return serverValue(QString::fromUtf8(sql)); };
    // Column name and the statement that reads the same value straight from the tables. Values
    // that hold for this line by the seed alone are written as constants.
    const struct
    {
        const char *field;
        const char *sql;
    } fields[] = {
        {"FILING_NUMBER", "select prefix_str(inv_prefix, inv_year, inv_serial) from invoice where inv_id = 93101"},
        {"INVOICE_NUMBER", "select filing_prefix from invoice where inv_id = 93101"},
        {"CUS_NAME", "select get_cusname_with_code(cus_name, cus_code) from customer where cus_id = 2"},
        {"CUS_POSTCODE", "select cus_postcode from customer where cus_id = 2"},
        {"CUS_CITY", "select cus_city from customer where cus_id = 2"},
        {"CUS_COUNTRY", "select c.description from country_code c, customer u where u.cus_id = 2 and "
                        "c.country_code_id = u.country_code_id"},
        {"SITE_NAME", "select nvl(site_name, name) from site where site_id = 1"},
        {"AGENTNAME", "select cus_name from customer where cus_id = 8901"},
        {"LIC_PLATE_NUM", "select 'KLM-501'"},
        {"MODELL", "select 'Focus'"},
        {"FELSZERELTSEG", "select 'Titanium'"},
        {"CARTYPE_DESC", "select 'Focus Kombi'"},
        {"VIN_NUMBER", "select vin_number from inv_item where invitem_id = 93111"},
        {"BRAND", "select brand from ncar_brand where brand_id = 1"},
        {"KOLTSEGHELY", "select name from costcover where costcover_id = 1"},
        {"TAX_CODE", "select code from taxcode where tax_id = 1"},
        {"JOGCIM", "select description from inv_booking_codes where book_id = 3"},
        {"JOGCIM_CODE", "select k_jogc_id from inv_booking_codes where book_id = 3"},
        {"ARTGROUP_NAME", "select description from artgroup where artgroup_id = 2"},
        {"EXPORT_TYPE", "select description from code_list where list_name = 'export_type' and item_id = 1"},
        {"CUS_LINK_NAME", "select get_user_name(1)"},
        {"HEAD_MEMO", "select memo1 from invoice where inv_id = 93101"},
        {"ORDER_NO", "select order_no from inv_item where invitem_id = 93111"},
        {"DISCOUNT", "select '25%' || ' '"},
        {"ART_NUMBER", "select art_number from inv_item where invitem_id = 93111"},
        {"QUANTITY", "select quantity from inv_item where invitem_id = 93111"},
        {"BASE_NETTO", "select quantity * list_price from inv_item where invitem_id = 93111"},
        {"DISC_VALUE", "select quantity * list_price - netto from inv_item where invitem_id = 93111"},
        {"NETTO", "select netto from inv_item where invitem_id = 93111"},
        {"TAX_VALUE", "select tax_value from inv_item where invitem_id = 93111"},
        {"TOTAL_VALUE", "select netto + tax_value from inv_item where invitem_id = 93111"},
        {"SUPL_VALUE", "select quantity * purchase_price from inv_item where invitem_id = 93111"},
        {"AKT_RABBAT", "select round((netto - quantity * purchase_price) * 100.0 / netto, 2) from inv_item where "
                       "invitem_id = 93111"},
        {"STATCODE", "select statcode || ' - ' || name from user_statcode where statcode_id = 93971"},
        {"VOUCHER_NUMBER", "select prefix_str(voucher_prefix, voucher_year, voucher_serial) from voucher where "
                           "voucher_id = 93401"},
        {"CUSTYPE", "select paramsname('CUSTYPE_DEALER', 1, custytedealer_id) from custype_dealer where code = 'A'"},
        {"PROJ_NAME", "select proj_name from projects where proj_id = 'P93-A-1'"},
        {"MARGIN_NAME", "select description from margin where margin_id = 93982"},
        {"ART_BOOKINGGROUP_NAME", "select description from art_booking_group where artgroup_id = 93511"},
        {"SHIPMENT_NUMBER", "select prefix_str(shipment_prefix, shipment_year, shipment_serial) from shipment_head "
                            "where shipment_id = 93601"},
        {"WKF_NUM", "select prefix_str(wkf_prefix, wkf_year, wkf_serial, get_site_code(site_id)) from workform "
                    "where wkf_id = 93701"},
        {"ADVISOR", "select get_user_name(advisor) from workform where wkf_id = 93701"},
        {"JOB_DESCRIPTION", "select description from job where job_id = 93711"},
        {"LABOUR_CATEGORY", "select description from labour_category where cat_id = 1"},
        {"JOB_FIXPRICE", "select ''"},
        {"JOB_MENU", "select 'D'"},
        {"SUPPLIER_PARTNUMBER", "select art_number from article where art_id = 1"},
        {"SUPPLIER_PARTNAME", "select art_name from article where art_id = 1"},
        {"CLAIM_NAME", "select description from vhc_claim where claim_id = 93801"},
    };
    for (const auto &f : fields) {
        const QString expected = server(f.sql);
        // Marks a lookup that found nothing. It stops here, because a wrong statement in the table
        // would otherwise look like a wrong column.
        ASSERT_NE(expected, QStringLiteral("<none>")) << f.sql;
        const QVariant shown = disc.value(QString::fromLatin1(f.field));
        // Numbers are compared as numbers, since the same amount may be written as 30000 or
        // 30000.0; other values are compared as text.
        if (shown.typeId() == QMetaType::Double || shown.typeId() == QMetaType::Int ||
            shown.typeId() == QMetaType::LongLong)
            EXPECT_DOUBLE_EQ(shown.toDouble(), expected.toDouble()) << f.field;
        else
            EXPECT_EQ(shown.toString(), expected) << f.field;
    }
    // (30000 - 18000) / 30000, from the line's own purchase price because the purchase value
    // column is among the values.
    EXPECT_EQ(disc.value(QStringLiteral("AKT_RABBAT")).toDouble(), 40.0);
    // The repair order's number of its site's numbering.
    EXPECT_EQ(disc.value(QStringLiteral("WKF_NUM")).toString(),
              server("select code from site where site_id = 1") + QStringLiteral(":MSZ-2019/000077"));
    // Paid in full on the 12th; the partly paid service invoice has no payment date.
    EXPECT_EQ(disc.value(QStringLiteral("PAY_DATE")).toDateTime().date(), QDate(2019, 3, 12))
        << disc.value(QStringLiteral("PAY_DATE")).toString().toStdString();
    for (const QVariantMap &r : rows(c))
        if (r.value(QStringLiteral("INVITEM_ID")).toInt() == 93121) {
            // Drivers differ in how they hand over a missing date, so a null and an empty text are
            // both accepted.
            EXPECT_TRUE(r.value(QStringLiteral("PAY_DATE")).isNull() ||
                        r.value(QStringLiteral("PAY_DATE")).toString().isEmpty());
        }

    // The delivery note of a line's delivery note line, or the one the line names itself.
    QMap<int, QVariantMap> byItem;
    for (const QVariantMap &r : rows(c))
        byItem.insert(r.value(QStringLiteral("INVITEM_ID")).toInt(), r);
    EXPECT_EQ(byItem.value(93121).value(QStringLiteral("SHIPMENT_NUMBER")).toString(),
              server("select prefix_str(shipment_prefix, shipment_year, shipment_serial) from shipment_head where "
                     "shipment_id = 93601"));
    // This line has no delivery note line, so the note comes from its own shipment_id.
    EXPECT_EQ(byItem.value(93122).value(QStringLiteral("SHIPMENT_NUMBER")).toString(),
              server("select prefix_str(shipment_prefix, shipment_year, shipment_serial) from shipment_head where "
                     "shipment_id = 93602"));
    // The labour belongs to the job with a fixed price and shows F in both columns, where the
    // brake disc above has an empty text and D.
    EXPECT_EQ(byItem.value(93112).value(QStringLiteral("JOB_FIXPRICE")).toString(), QStringLiteral("F"));
    EXPECT_EQ(byItem.value(93112).value(QStringLiteral("JOB_MENU")).toString(), QStringLiteral("F"));
    EXPECT_EQ(byItem.value(93112).value(QStringLiteral("LABOUR_CATEGORY")).toString(),
              server("select description from labour_category where cat_id = 2"));
    // A fixed-price job's labour, sold below its list price: shown at its net value
    // without a discount; the brake disc beside it keeps its list value and discount.
    serverSql(QStringLiteral("update inv_item set price = 12500, discount = 20 where invitem_id = 93112"));
    // Raising the price to 12500 with 20 % off leaves the net at 10000, so there is now a list
    // value that differs from the net and the two ways of showing it can be told apart.
    TInvoiceItemCriteria fixedPrice;
    fixedPrice.performFrom = QDate(2019, 3, 1);
    fixedPrice.performTo = QDate(2019, 3, 31);
    fixedPrice.byItems = true;
    // The last field is the one for the fixed price, and having it among the fields changes how
    // the labour's values are shown.
    fixedPrice.fields = {3, 12, 58};
    fixedPrice.values = ivNetto | ivBaseNetto | ivDiscount;
    byItem.clear();
    for (const QVariantMap &r : rows(fixedPrice))
        byItem.insert(r.value(QStringLiteral("INVITEM_ID")).toInt(), r);
    ASSERT_TRUE(byItem.contains(93112) && byItem.contains(93111));
    // The net stands in for the list value, and the discount value and percentage stay empty.
    EXPECT_EQ(byItem.value(93112).value(QStringLiteral("BASE_NETTO")).toDouble(), 10000.0);
    EXPECT_TRUE(byItem.value(93112).value(QStringLiteral("DISC_VALUE")).isNull());
    EXPECT_TRUE(byItem.value(93112).value(QStringLiteral("DISCOUNT")).toString().isEmpty());
    EXPECT_EQ(byItem.value(93111).value(QStringLiteral("BASE_NETTO")).toDouble(),
              server("select quantity * list_price from inv_item where invitem_id = 93111").toDouble());
    // 2 x 20000 list value minus 30000 net; the line belongs to an ordinary job, so nothing
    // changes for it.
    EXPECT_EQ(byItem.value(93111).value(QStringLiteral("DISC_VALUE")).toDouble(), 10000.0);
    EXPECT_EQ(byItem.value(93111).value(QStringLiteral("DISCOUNT")).toString(), QStringLiteral("25% "));
    // Without the fixed-price field the labour shows its list value and discount.
    fixedPrice.fields = {3, 12};
    // The map is reused. Without clearing it, a line missing from the new result would still show
    // its old values.
    byItem.clear();
    for (const QVariantMap &r : rows(fixedPrice))
        byItem.insert(r.value(QStringLiteral("INVITEM_ID")).toInt(), r);
    EXPECT_EQ(byItem.value(93112).value(QStringLiteral("BASE_NETTO")).toDouble(), 12500.0);
    // 12500 minus the net of 10000.
    EXPECT_EQ(byItem.value(93112).value(QStringLiteral("DISC_VALUE")).toDouble(), 2500.0);

    // Shop and service side by side: the service invoice's part in the "s" columns.
    TInvoiceItemCriteria split;
    split.performFrom = QDate(2019, 3, 1);
    split.performTo = QDate(2019, 3, 31);
    split.fields = {10};
    // Splits each value into two columns, the plain name for the shop and the same name with an S
    // in front for the service.
    split.shopService = true;
    split.values = ivQuantity | ivNetto | ivBaseNetto;
    // Rows are grouped by part number here, so the number is the key. The map also sorts its keys,
    // which makes the list of numbers below comparable.
    QMap<QString, QVariantMap> byNumber;
    for (const QVariantMap &r : rows(split))
        byNumber.insert(r.value(QStringLiteral("ART_NUMBER")).toString(), r);
    // Article lines of the shop and service invoices only.
    EXPECT_EQ(byNumber.keys(), (QStringList{QStringLiteral("03L115562"), QStringLiteral("1K0615301AA"),
                                            QStringLiteral("5Q0698151")}));
    // The disc was sold on the shop invoice alone, so its service column is 0, and for the pad
    // below it is the other way round.
    EXPECT_EQ(byNumber.value(QStringLiteral("1K0615301AA")).value(QStringLiteral("NETTO")).toDouble(), 30000.0);
    EXPECT_EQ(byNumber.value(QStringLiteral("1K0615301AA")).value(QStringLiteral("SNETTO")).toDouble(), 0.0);
    EXPECT_EQ(byNumber.value(QStringLiteral("5Q0698151")).value(QStringLiteral("SNETTO")).toDouble(), 8000.0);
    EXPECT_EQ(byNumber.value(QStringLiteral("5Q0698151")).value(QStringLiteral("SQUANTITY")).toDouble(), 1.0);
    EXPECT_EQ(byNumber.value(QStringLiteral("5Q0698151")).value(QStringLiteral("SBASE_NETTO")).toDouble(), 8000.0);
    EXPECT_EQ(byNumber.value(QStringLiteral("5Q0698151")).value(QStringLiteral("QUANTITY")).toDouble(), 0.0);
    // The margin without the purchase value column: the cost of the line's stock move.
    TInvoiceItemCriteria moveCost;
    moveCost.performFrom = QDate(2019, 3, 1);
    moveCost.performTo = QDate(2019, 3, 31);
    moveCost.byItems = true;
    moveCost.fields = {10};
    // Purchase value is left out deliberately: margin without it uses another source for the cost.
    moveCost.values = ivNetto | ivMargin;
    byItem.clear();
    for (const QVariantMap &r : rows(moveCost))
        byItem.insert(r.value(QStringLiteral("INVITEM_ID")).toInt(), r);
    // Worked out on the server from the stock move, to show where the cost comes from; the fixed
    // number below guards against both sides being wrong alike.
    EXPECT_DOUBLE_EQ(byItem.value(93111).value(QStringLiteral("AKT_RABBAT")).toDouble(),
                     server("select round((m.netto - s.quantity * s.certified_purchprice) * 100.0 / m.netto, 2) from "
                            "inv_item m, storemove s where m.invitem_id = 93111 and s.storemove_id = m.storemove_id")
                         .toDouble());
    // (30000 - 2 x 9600) / 30000 is 36 %, against the 40 % that the line's own purchase price
    // gives.
    EXPECT_DOUBLE_EQ(byItem.value(93111).value(QStringLiteral("AKT_RABBAT")).toDouble(), 36.0);
    // The margin compared on the server: only the rows at 40 % or more.
    TInvoiceItemCriteria margin;
    margin.performFrom = QDate(2019, 3, 1);
    margin.performTo = QDate(2019, 3, 31);
    margin.fields = {10};
    margin.values = ivNetto | ivPurchase | ivMargin;
    // Leaves out lines without an article, which have no purchase price to compare and would add
    // rows with an empty number.
    margin.withoutOffList = true;
    margin.marginOperator = QStringLiteral(">=");
    // The limit itself counts as found, since the brake disc is at exactly 40. The returned oil
    // filter has negative net and cost, (-3000 + 1200) / -3000, which makes its margin a positive
    // 60 %.
    margin.marginValue = 40;
    QStringList numbers;
    for (const QVariantMap &r : rows(margin))
        numbers << r.value(QStringLiteral("ART_NUMBER")).toString();
    numbers.sort();
    // 1K0615301AA: 40 %, 5Q0698151: 37.5 %, 03L115562: 60 %, G052195M2: 16.67 %.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("03L115562"), QStringLiteral("1K0615301AA")}));
}

// Takes one window through many steps, so the state left by one step is the start of the next.
// Criteria set early stay in force until a later step clears them, and a step inserted in the
// middle can change the results after it.
TEST_F(InvoiceItemCriteriaTest, TheWindowSearchesByItemCriteriaAndChangesTheAgentOfAnItemOrAnInvoice)
{
    seed();
    // Switches the agent box on; the window is expected to show it below.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(93001, 100, 'use_agent', 'F', 'y')"));
    // Gives the service invoice's pad an agent that can then be seen in the result and removed.
    serverSql(QStringLiteral("update inv_item set agent_id = 8901 where invitem_id = 93121"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Set before the window is built, because the window ticks the session's make on opening.
    dm->SetCurrentBrand(2, QStringLiteral("KIA"));
    // The choosers are functions shared by the whole program, so the replaced ones have to be put
    // back whatever way the test ends.
    const auto savedChooser = Tsell_frm::BuyerChooser();
    const auto savedAgentChooser = Tget_proj_agent_frm::AgentChooser();
    const auto restore = qScopeGuard([&] {
        Tsell_frm::BuyerChooser() = savedChooser;
        Tget_proj_agent_frm::AgentChooser() = savedAgentChooser;
    });
    // The partner register answers with the agent Tóth és Társa.
    const auto agentChooser = [](QWidget *, int, QString &text) {
        // A chooser answers in two ways: it writes the name into the text it was given and returns
        // the id.
        text = QStringLiteral("Tóth és Társa Értékesítési Ügynökség Bt.");
        return 8901;
    };
    Tget_proj_agent_frm::AgentChooser() = agentChooser;

    Tbill_list_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.ce_agent->isVisible());
    // The session's make is the one ticked; here every make is wanted.
    EXPECT_EQ(CheckComboSelectedKeys(w.dbc_brands), QStringList{QStringLiteral("2")});
    // With make 2 alone ticked, lines of make 1 would be filtered out of the results below.
    SelectAllCheckCombo(w.dbc_brands);
    // Outgoing invoices only: the booking titles of sales; both: every title.
    const QPoint box(4, w.chk_incoming->height() / 2);
    QTest::mouseClick(w.chk_incoming, Qt::LeftButton, {}, box);
    ASSERT_FALSE(w.chk_incoming->isChecked());
    // The title list is loaded again when the direction changes, so it is compared with the
    // server's count for the same condition.
    EXPECT_EQ(QString::number(w.dbc_jogcim->ListDataSet()->RecordCount()),
              serverValue(QStringLiteral("select count(*) from inv_booking_codes where deleted is null and "
                                         "in_out_flag = 2")));
    QTest::mouseClick(w.chk_incoming, Qt::LeftButton, {}, box);
    EXPECT_EQ(QString::number(w.dbc_jogcim->ListDataSet()->RecordCount()),
              serverValue(QStringLiteral("select count(*) from inv_booking_codes where deleted is null")));
    // The partner's history only for a chosen partner.
    EXPECT_FALSE(w.ZSpb_cusevents->isEnabled());
    Tsell_frm::BuyerChooser() = [](QWidget *, int, QString &text) {
        text = QStringLiteral("Dunakanyar Flotta Kft.");
        return 2;
    };
    // The id comes from the chooser's answer; the typed text alone would not enable the history
    // button.
    QTest::mouseClick(w.e_customerButton, Qt::LeftButton);
    EXPECT_EQ(w.e_customer->text(), QStringLiteral("Dunakanyar Flotta Kft."));
    EXPECT_TRUE(w.ZSpb_cusevents->isEnabled());
    w.e_customer->selectAll();
    // Emptying the box forgets the partner's id as well, which the disabled button shows.
    QTest::keyClick(w.e_customer, Qt::Key_Delete);
    EXPECT_FALSE(w.ZSpb_cusevents->isEnabled());
    // The default period ends today and would miss the seeded invoices of 2019.
    inv::SetOptionalDate(w.de_perform_from, QDate(2019, 3, 1));
    inv::SetOptionalDate(w.de_perform_to, QDate(2019, 3, 31));
    // A part of the partner's name, then the items page: no offset deposit, positive lines.
    qiro::test::typeText(w.e_customer, QStringLiteral("bécsi"));
    // Without this tick the typed text would have to lead to a chosen partner; with it, the text
    // is searched as part of the name.
    QTest::mouseClick(w.chk_cus_by_part, Qt::LeftButton, {}, QPoint(4, w.chk_cus_by_part->height() / 2));
    const QRect itemsTab = w.pctrl_searchtabs->tabBar()->tabRect(1);
    QTest::mouseClick(w.pctrl_searchtabs->tabBar(), Qt::LeftButton, {}, itemsTab.center());
    ASSERT_EQ(w.pctrl_searchtabs->currentWidget(), w.ts_item_data);
    QTest::mouseClick(w.chk_not_deposit, Qt::LeftButton, {}, QPoint(4, w.chk_not_deposit->height() / 2));
    EXPECT_TRUE(w.chk_not_deposit->isChecked());
    // The key is pressed on the closed combo, so it moves the choice one entry up.
    w.cb_negative->setFocus();
    QTest::keyClick(w.cb_negative, Qt::Key_Up); // from "Mind" to "Nem"
    ASSERT_EQ(w.cb_negative->currentText(), QStringLiteral("Nem"));
    QTest::mouseClick(w.chk_by_items, Qt::LeftButton, {}, QPoint(4, w.chk_by_items->height() / 2));
    w.fields = {16, 22, 18};
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.ts_result) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(w.dbgrid3->RowCount(), 1);
    // The partner has three lines. The returned filter is negative and the other is a deducted
    // deposit, so the pad is what remains.
    EXPECT_EQ(w.rowValue(QStringLiteral("INVITEM_ID")).toInt(), 93121);
    EXPECT_EQ(w.rowValue(QStringLiteral("AGENTNAME")).toString(), QStringLiteral("Tóth és Társa Értékesítési Ügynökség Bt."));
    const int net = w.dbgrid3->ColumnByFieldName(QStringLiteral("NETTO"))->Index();
    EXPECT_EQ(w.dbgrid3->CellValue(0, net).toDouble(), 8000.0);

    // The item's agent emptied in the agent dialog: none is written as null.
    OnModal<Tget_proj_agent_frm> clear([&](Tget_proj_agent_frm *d) {
        // The dialog names the invoice and the item it is about to change, and starts with the
        // item's present agent.
        EXPECT_EQ(d->Label1->text(), QStringLiteral("SSZ-2019/000007"));
        EXPECT_EQ(d->Label2->text(), QStringLiteral("Fékbetét hátsó"));
        EXPECT_EQ(d->agent_id, 8901);
        d->ce_agent->selectAll();
        // An empty box counts as a valid answer and means no agent, unlike a name that was typed
        // but not chosen.
        QTest::keyClick(d->ce_agent, Qt::Key_Delete);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    w.m_mod_agent->trigger();
    ASSERT_TRUE(clear.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(agent_id, 0) from inv_item where invitem_id = 93121")),
              QStringLiteral("0"));
    EXPECT_EQ(w.rowValue(QStringLiteral("INVITEM_ID")).toInt(), 93121);
    // The search has run again, so the grid shows the removed agent without the user doing
    // anything.
    EXPECT_TRUE(w.rowValue(QStringLiteral("AGENTNAME")).toString().isEmpty());

    // Invoice rows: the items of the shop invoice carry no agent and one; asked first.
    QTest::mouseClick(w.b_back, Qt::LeftButton);
    w.e_customer->clear();
    // Turned off: a row is now an invoice, and changing the agent applies to the items of that
    // invoice.
    QTest::mouseClick(w.chk_by_items, Qt::LeftButton, {}, QPoint(4, w.chk_by_items->height() / 2));
    w.fields = {16, 22};
    // Gives the labour line an agent that differs from the brake disc's, so the invoice's items do
    // not agree and the change has to ask first.
    serverSql(QStringLiteral("update inv_item set agent_id = 93901 where invitem_id = 93112"));
    qiro::test::typeText(w.e_invnumber_from, QStringLiteral("HSZ-2019/000101"));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    // The agent is one of the fields, so an invoice whose items have different agents may take
    // more than one row.
    ASSERT_GE(w.dbgrid3->RowCount(), 1) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(w.rowValue(QStringLiteral("INV_ID")).toInt(), 93101);
    // Queued before the action, as the question is answered the moment it is asked.
    dialogs.answerNext(mrNo);
    {
        bool asked = false;
        // After No the dialog must stay away. If it opened all the same, this handler would close
        // it and the flag would report it.
        OnModal<Tget_proj_agent_frm> notShown([&](Tget_proj_agent_frm *d) {
            asked = true;
            d->reject();
        });
        w.m_mod_agent->trigger();
        EXPECT_FALSE(asked);
    }
    // Still just the brake disc's line, so refusing has written nothing.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from inv_item where inv_id = 93101 and agent_id = 8901")),
              QStringLiteral("1"));
    dialogs.answerNext(mrYes);
    OnModal<Tget_proj_agent_frm> choose([&](Tget_proj_agent_frm *d) {
        EXPECT_EQ(d->Label1->text(), QStringLiteral("HSZ-2019/000101"));
        // A name typed by hand has no id behind it, so OK stays disabled until the button's
        // chooser has supplied one.
        d->ce_agent->clear();
        qiro::test::typeText(d->ce_agent, QStringLiteral("Tóth"));
        EXPECT_FALSE(d->b_ok->isEnabled());
        QTest::mouseClick(d->ce_agentButton, Qt::LeftButton);
        EXPECT_EQ(d->agent_id, 8901);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    w.m_mod_agent->trigger();
    ASSERT_TRUE(choose.answered());
    // Both items have the agent now, including the one that had a different agent before.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from inv_item where inv_id = 93101 and agent_id = 8901")),
              QStringLiteral("2"));
    EXPECT_EQ(w.rowValue(QStringLiteral("INV_ID")).toInt(), 93101);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Folytatja")))
        << dialogs.messages().join(u'|').toStdString();

    // The stat code column without its type: the type box is asked for on the items page.
    QTest::mouseClick(w.b_back, Qt::LeftButton);
    // The second field needs a stat code type, and none is chosen yet.
    w.fields = {16, 31};
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    // The refusal leaves the criteria page open and brings the items page forward, where the
    // missing type is chosen.
    EXPECT_EQ(w.PageControl1->currentWidget(), w.ts_searchcrit);
    EXPECT_EQ(w.pctrl_searchtabs->currentWidget(), w.ts_item_data);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("statisztikai kód típus")))
        << dialogs.messages().join(u'|').toStdString();
    // Chosen by its caption; with the type given, the same search goes through.
    w.dbc_statcodetype->setCurrentIndex(w.dbc_statcodetype->findText(QStringLiteral("Próba csoport")));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.ts_result) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.dbgrid3->ColumnByFieldName(QStringLiteral("STATCODE"))->Caption(), QStringLiteral("Próba csoport"));
    // A VAT date range from the period dialog: last month, kept as its preset.
    QTest::mouseClick(w.b_back, Qt::LeftButton);
    QTest::mouseClick(w.pctrl_searchtabs->tabBar(), Qt::LeftButton, {},
                      w.pctrl_searchtabs->tabBar()->tabRect(0).center());
    OnModal<TfrmDateInterval> period([&](TfrmDateInterval *d) {
        // The button may already close the dialog by itself, so OK is pressed only if the dialog
        // is still open.
        QTest::mouseClick(d->btnLastMonth, Qt::LeftButton);
        if (d->isVisible())
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(w.rb_chose_vatdate, Qt::LeftButton);
    ASSERT_TRUE(period.answered());
    const QDate today = qiro::ToQDate(TodayDate());
    // First day of this month, one month back: on 15 March this is 1 February. A month later minus
    // a day gives the end, 28 or 29 February, and January leads to December of the year before.
    const QDate lastMonth = QDate(today.year(), today.month(), 1).addMonths(-1);
    EXPECT_EQ(inv::OptionalDate(w.de_vat_from), lastMonth);
    EXPECT_EQ(inv::OptionalDate(w.de_vat_to), lastMonth.addMonths(1).addDays(-1));
    // The period is kept as a preset, so a saved set would work out last month anew on the day it
    // is loaded.
    EXPECT_EQ(w.vat_preset, 6);

    // Without the project dialog registered the change says so.
    TModuleOpeners::Unregister(QStringLiteral("AskDocumentProject"));
    // With the opener gone, the action has to end in a message instead of doing nothing.
    w.m_mod_project->trigger();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("not available")))
        << dialogs.messages().join(u'|').toStdString();
}

// Covers the criteria that go through other tables, the pickers that fill them and the saving of
// the lot. found searches and returns to the criteria page, so the steps can follow one another,
// but every criterion that is set has to be cleared again before the next one.
TEST_F(InvoiceItemCriteriaTest, TheWindowSearchesByWhatTheItemsAreLinkedToAndKeepsItInASavedSet)
{
    seed();
    // Needed before the window is built, as the project button is expected to be visible later on.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'project_exists'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto savedChooser = Tbill_list_frm::InsurerChooser();
    const auto savedAgentChooser = Tget_proj_agent_frm::AgentChooser();
    // Hooks and openers outlive the window and the test, so they are restored together on any way
    // out.
    const auto restore = qScopeGuard([&] {
        Tbill_list_frm::InsurerChooser() = savedChooser;
        Tget_proj_agent_frm::AgentChooser() = savedAgentChooser;
        TModuleOpeners::Unregister(QStringLiteral("SelectProjectForSearch"));
    });
    Tbill_list_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Not limited to the session's make, which would hide lines of the others.
    SelectAllCheckCombo(w.dbc_brands);
    QTest::mouseClick(w.chk_by_items, Qt::LeftButton, {}, QPoint(4, w.chk_by_items->height() / 2));
    w.fields = {16, 10};
    // Clicks on the box at the left edge, where the click counts, and not in the middle of the
    // control.
    const auto tick = [](QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); };
    // Deletes through the keyboard as a user does, so the window's own reactions to a changed text
    // run, such as forgetting a chosen id.
    const auto clear = [](QLineEdit *edit) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
    };
    // A combo's entry chosen by typing the start of its text.
    const auto choose = [](QComboBox *combo, const QString &start) {
        combo->setFocus();
        // A new search of the combo's entries, not the continuation of the last one.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        // Typed letters are matched against the start of the entries; the wait before them keeps
        // two searches from running together.
        QTest::keyClicks(combo, start);
        return combo->currentText().startsWith(start);
    };
    const auto tab = [&w](int index) {
        QTest::mouseClick(w.pctrl_searchtabs->tabBar(), Qt::LeftButton, {},
                          w.pctrl_searchtabs->tabBar()->tabRect(index).center());
    };
    // The items found in March 2019 (the performance from date only when asked).
    const auto found = [&](bool performFrom = true) {
        // The start date is set again by default, because typing a delivery note number empties
        // it.
        if (performFrom)
            inv::SetOptionalDate(w.de_perform_from, QDate(2019, 3, 1));
        inv::SetOptionalDate(w.de_perform_to, QDate(2019, 3, 31));
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        QList<int> ids;
        // -1 stands for a search that was refused, which has to be told apart from one that ran
        // and found nothing.
        if (w.PageControl1->currentWidget() != w.ts_result)
            return QList<int>{-1};
        // Read from the result set, since the id is a hidden column. If the field were missing,
        // the loop would not run and the list would stay empty.
        const TField *id = w.q_sum->FindField(QStringLiteral("INVITEM_ID"));
        for (int r = 0; id && r < w.q_sum->RecordCount(); ++r)
            ids << w.q_sum->ValueAt(r, id).toInt();
        std::sort(ids.begin(), ids.end());
        // Back to the criteria, so the caller can go on changing them.
        QTest::mouseClick(w.b_back, Qt::LeftButton);
        return ids;
    };

    // The items page: an article from the parts area's picker decides alone.
    tab(1);
    ASSERT_TRUE(w.chk_synonym->isVisible() && w.dbc_margin->isVisible() && w.e_ksh->isVisible());
    // No picker is registered yet, so the button has to say that the function is missing.
    QTest::mouseClick(w.e_artnumberButton, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("not available in this version")))
        << dialogs.messages().join(u'|').toStdString();
    // The opener returns its result through pointers carried in the argument list: the article's
    // id in the first and its number and name in the second. A change of order or type there
    // breaks the call without a compile error.
    TModuleOpeners::Register(QStringLiteral("PickArticleIntoEdit"), [](QWidget *, const QVariantList &args) {
        *static_cast<int *>(args.at(0).value<void *>()) = 4;
        *static_cast<QString *>(args.at(1).value<void *>()) = QStringLiteral("5Q0698151 Fékbetét hátsó");
        return true;
    });
    const auto unregisterPicker =
        qScopeGuard([] { TModuleOpeners::Unregister(QStringLiteral("PickArticleIntoEdit")); });
    // Set beforehand, to show that choosing an article empties it.
    ASSERT_TRUE(choose(w.dbc_margin, QStringLiteral("PREGI")));
    QTest::mouseClick(w.e_artnumberButton, Qt::LeftButton);
    EXPECT_EQ(w.article_id, 4);
    // The picker's single text is split at its first blank into number and name.
    EXPECT_EQ(w.e_artnumber->text(), QStringLiteral("5Q0698151"));
    EXPECT_EQ(w.e_artname->text(), QStringLiteral("Fékbetét hátsó"));
    EXPECT_EQ(w.dbc_margin->currentIndex(), 0);
    // The chosen article decides alone, by its id.
    EXPECT_EQ(found(), QList<int>{93121});
    // Changing the number forgets the article and its name.
    clear(w.e_artnumber);
    // The id belongs to the text it came with. If it stayed after an edit, the search would still
    // look for the old article.
    EXPECT_EQ(w.article_id, 0);
    EXPECT_TRUE(w.e_artname->text().isEmpty());
    // A part number with its synonyms, then alone.
    qiro::test::typeText(w.e_artnumber, QStringLiteral("5Q0698151"));
    tick(w.chk_synonym);
    // Article 1 is stored as a synonym of the pad's article 4, so the brake disc comes along.
    EXPECT_EQ(found(), (QList<int>{93111, 93121})) << dialogs.messages().join(u'|').toStdString();
    tick(w.chk_synonym);
    // The same number without the synonyms finds the pad alone, which shows that the tick made the
    // difference.
    EXPECT_EQ(found(), QList<int>{93121});
    clear(w.e_artnumber);
    // The margin group of the price valid on the performance day; a booking group.
    ASSERT_TRUE(choose(w.dbc_margin, QStringLiteral("PUJ")));
    // This price was in force on the line's performance day, 20 March.
    EXPECT_EQ(found(), QList<int>{93121});
    ASSERT_TRUE(choose(w.dbc_margin, QStringLiteral("PREGI")));
    EXPECT_EQ(found(), QList<int>{});
    w.dbc_margin->setFocus();
    // Delete takes the combo back to its empty first entry, which means no criterion.
    QTest::keyClick(w.dbc_margin, Qt::Key_Delete);
    EXPECT_EQ(w.dbc_margin->currentIndex(), 0);
    ASSERT_TRUE(choose(w.dbc_art_bookinggroup, QStringLiteral("PKEN")));
    EXPECT_EQ(found(), QList<int>{93131});
    w.dbc_art_bookinggroup->setCurrentIndex(0);
    // A customs tariff number by part.
    ASSERT_TRUE(choose(w.dbc_ksh, QStringLiteral("VTSZ")));
    qiro::test::typeText(w.e_ksh, QStringLiteral("99"));
    tick(w.chk_by_part_ksh);
    // Both brake parts have a number of this type, and only the pad's contains 99.
    EXPECT_EQ(found(), QList<int>{93121});
    // Without a type the number left in the box is no criterion, so it does not disturb the steps
    // that follow.
    w.dbc_ksh->setCurrentIndex(0);

    // The header page: the insurer from the partner picker, paying as the vehicle's own.
    tab(0);
    // Answers for the partner register, which is not opened here; the id is the insurer seeded on
    // two of the invoices.
    Tbill_list_frm::InsurerChooser() = [](QWidget *, int, QString &text) {
        text = QStringLiteral("Tiszai Adóraktár Zrt.");
        return 5;
    };
    // The agent box asks the agents' chooser.
    Tget_proj_agent_frm::AgentChooser() = [](QWidget *, int, QString &text) {
        text = QStringLiteral("Tóth és Társa Értékesítési Ügynökség Bt.");
        return 8901;
    };
    // The agent box of the window and the agent dialog share this chooser.
    QTest::mouseClick(w.ce_agentButton, Qt::LeftButton);
    EXPECT_EQ(w.agent_id, 8901);
    clear(w.ce_agent);
    EXPECT_EQ(w.agent_id, 0);
    // Typed and left: the picker chooses.
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // Leaving a field is a focus event, which needs the window to be active.
    w.ce_insurance->setFocus();
    qiro::test::typeText(w.ce_insurance, QStringLiteral("Tiszai"));
    // Tab leaves the box with a typed but unchosen name, and the window then asks the picker to
    // settle it.
    QTest::keyClick(w.ce_insurance, Qt::Key_Tab);
    EXPECT_EQ(w.insurance_id, 5);
    EXPECT_EQ(w.ce_insurance->text(), QStringLiteral("Tiszai Adóraktár Zrt."));
    // So is a customer, unless a part of the name is searched.
    const auto savedBuyerChooser = Tsell_frm::BuyerChooser();
    const auto restoreBuyer = qScopeGuard([&] { Tsell_frm::BuyerChooser() = savedBuyerChooser; });
    // Counts the calls, because what matters first is that the chooser is not asked.
    int asked = 0;
    Tsell_frm::BuyerChooser() = [&asked](QWidget *, int, QString &text) {
        ++asked;
        text = QStringLiteral("Dunakanyar Flotta Kft.");
        return 2;
    };
    tick(w.chk_cus_by_part);
    w.e_customer->setFocus();
    qiro::test::typeText(w.e_customer, QStringLiteral("Duna"));
    // While a part of the name is searched, the text is the criterion itself and needs no chosen
    // partner.
    QTest::keyClick(w.e_customer, Qt::Key_Tab);
    EXPECT_EQ(asked, 0);
    tick(w.chk_cus_by_part);
    clear(w.e_customer);
    qiro::test::typeText(w.e_customer, QStringLiteral("Duna"));
    QTest::keyClick(w.e_customer, Qt::Key_Tab);
    // Without the tick the same typing and leaving asks the chooser exactly once.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(w.customer_id, 2);
    clear(w.e_customer);
    EXPECT_EQ(w.customer_id, 0);
    // The insurer is on the shop and the service invoice, so all their five items are found.
    EXPECT_EQ(found(), (QList<int>{93111, 93112, 93121, 93122, 93123}));
    tick(w.chk_own_insurance);
    // One line is left: it is on the invoice marked as casco and has the vehicle whose casco is
    // its own.
    EXPECT_EQ(found(), QList<int>{93111});
    clear(w.ce_insurance);
    EXPECT_EQ(w.insurance_id, 0);
    // Unticked again, so that later searches start without it.
    tick(w.chk_own_insurance);
    // A delivery note: typed once, it is both ends and the performance date from goes.
    qiro::test::typeText(w.e_shipment_from, QStringLiteral("SZL-2019/31"));
    EXPECT_EQ(w.e_shipment_to->text(), QStringLiteral("SZL-2019/31"));
    // A delivery note may be older than the period searched, so typing one empties the start date.
    EXPECT_FALSE(inv::OptionalDate(w.de_perform_from).isValid());
    takeSent();
    // Called without setting the start date, to search with it empty as the window left it.
    EXPECT_EQ(found(false), (QList<int>{93111, 93121}));
    bool asParameters = false;
    for (const Sent &s : takeSent()) {
        // As with the invoice number, the request is read as text: the serial has to go as a
        // parameter and the prefix must not stand in the statement.
        const QString body = QString::fromUtf8(QJsonDocument(s.params).toJson(QJsonDocument::Compact));
        if (body.contains(QStringLiteral("shipment_item")))
            asParameters = body.contains(QStringLiteral(":shipment_serial_from")) && !body.contains(QStringLiteral("'SZL'"));
    }
    EXPECT_TRUE(asParameters);
    qiro::test::typeText(w.e_shipment_to, QStringLiteral("2"));
    // With the end moved on, note 32 falls within the range and the engine oil joins. The oil
    // filter, which names the same note directly, is still not matched.
    EXPECT_EQ(found(), (QList<int>{93111, 93121, 93131}));
    clear(w.e_shipment_from);
    clear(w.e_shipment_to);
    // A number the server cannot split: nothing is searched.
    qiro::test::typeText(w.e_shipment_from, QStringLiteral("SZL-2019/31/x"));
    // One part too many for prefix, year and serial: the message is shown and the window stays on
    // the criteria page.
    EXPECT_EQ(found(), QList<int>{-1});
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Bad prefix!")))
        << dialogs.messages().join(u'|').toStdString();
    clear(w.e_shipment_from);
    clear(w.e_shipment_to);

    // The project: without the projects area's picker it is not available.
    ASSERT_TRUE(w.b_prjsel->isVisible());
    // Without a registered picker the button shows a message and the project stays empty.
    QTest::mouseClick(w.b_prjsel, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("not available in this version")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(w.e_project->text().isEmpty());
    // This picker hands back the project's code through the pointer; the window looks up the name
    // that it shows.
    TModuleOpeners::Register(QStringLiteral("SelectProjectForSearch"), [](QWidget *, const QVariantList &args) {
        *static_cast<QString *>(args.at(0).value<void *>()) = QStringLiteral("P93");
        return true;
    });
    QTest::mouseClick(w.b_prjsel, Qt::LeftButton);
    EXPECT_EQ(w.e_project->text(), QStringLiteral("Próba flotta"));
    // The sub-project two levels down counts as part of the project, so the brake disc is found
    // with the pad.
    EXPECT_EQ(found(), (QList<int>{93111, 93121}));
    w.e_project->setFocus();
    // The box is emptied with one key, without selecting its text.
    QTest::keyClick(w.e_project, Qt::Key_Delete);
    EXPECT_TRUE(w.e_project->text().isEmpty());
    // No criterion is left besides the month, so the count proves that the steps above have
    // cleaned up after themselves.
    EXPECT_EQ(found().size(), 6);

    // Kept in a saved set and brought back after a reset.
    QTest::mouseClick(w.b_prjsel, Qt::LeftButton);
    tab(1);
    ASSERT_TRUE(choose(w.dbc_margin, QStringLiteral("PUJ")));
    ASSERT_TRUE(choose(w.dbc_ksh, QStringLiteral("VTSZ")));
    clear(w.e_ksh);
    qiro::test::typeText(w.e_ksh, QStringLiteral("8708"));
    tick(w.chk_replace);
    tick(w.chk_synonym);
    // The project allows the disc and the pad, and the margin group valid that day leaves just the
    // pad. The synonyms and replacements have no number or name to work on and change nothing.
    EXPECT_EQ(found(), QList<int>{93121});
    // found has gone back to the criteria page, so the search is run once more before saving.
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
        qiro::test::typeText(d->e_sscname, QStringLiteral("Fékprojekt árréscsoporttal"));
        QTest::mouseClick(d->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_sscsave, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    // Ids and codes are stored, not captions: the margin group as 93981 and the project as its
    // code. The name shown after loading therefore has to be looked up again.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(ssc_field_id || '=' || ssc_field_value, ' ') from "
                                         "(select ssc_field_id, ssc_field_value from saved_search_crit where "
                                         "ssc_form_id = 102 and ssc_field_id in (40, 50, 80, 90, 100, 112, 430) and "
                                         "ssc_id <> '%1' order by ssc_sorszam)")
                              .arg(QString::fromLatin1(kDiscountStatementCriteria))),
              QStringLiteral("40=1 50=8708 80=93981 90=Y 100=Y 112=Y 430=P93"));
    QTest::mouseClick(w.b_back, Qt::LeftButton);
    QTest::mouseClick(w.b_delete_crit, Qt::LeftButton);
    EXPECT_EQ(w.dbc_margin->currentIndex(), 0);
    EXPECT_EQ(w.dbc_ksh->currentIndex(), 0);
    EXPECT_FALSE(w.chk_synonym->isChecked() || w.chk_replace->isChecked() || w.chk_by_part_ksh->isChecked());
    // The project is emptied explicitly, so that the loading has to bring it back.
    w.setProject(QString());
    OnModal<Tsscload_frm> load([&](Tsscload_frm *d) {
        int row = -1;
        for (int r = 0; r < d->tv->RowCount(); ++r)
            for (int c = 0; c < d->tv->ColumnCount(); ++c)
                if (d->tv->CellText(r, c) == QStringLiteral("Fékprojekt árréscsoporttal"))
                    row = r;
        ASSERT_GE(row, 0);
        const QRect cell = d->tv->visualRect(d->tv->GridModel()->index(row, 0));
        QTest::mouseClick(d->tv->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_load_crit, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    // The combos are compared by the id behind the entry, which is what the set holds.
    EXPECT_EQ(w.dbc_margin->currentData().toInt(), 93981);
    EXPECT_EQ(w.dbc_ksh->currentData().toInt(), 1);
    EXPECT_EQ(w.e_ksh->text(), QStringLiteral("8708"));
    EXPECT_TRUE(w.chk_synonym->isChecked() && w.chk_replace->isChecked() && w.chk_by_part_ksh->isChecked());
    EXPECT_EQ(w.project_code, QStringLiteral("P93"));
    // Just the code was stored, so the name in the box shows that it was looked up on loading.
    EXPECT_EQ(w.e_project->text(), QStringLiteral("Próba flotta"));
    // The same result as before saving, so the loaded criteria work and are not merely displayed.
    EXPECT_EQ(found(), QList<int>{93121});
}

// The criteria come from a caller here. The number with its synonyms gives the disc and the pad,
// the project contains both, and the invoice number leaves the disc, so a result of one row needs
// all three to be applied.
TEST_F(InvoiceItemCriteriaTest, ACallersProjectAndSynonymsChooseTheItems)
{
    seed();
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'project_exists'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TInvoiceItemSearchArgs args;
    args.articleNumber = QStringLiteral("5Q0698151");
    args.withSynonyms = true;
    args.projectCode = QStringLiteral("P93");
    args.documentNumber = QStringLiteral("HSZ-2019/000101");
    args.chooseItems = true;
    args.multiSelect = true;
    args.searchAtOnce = true;
    args.fields = {16, 10};
    // Lets the caller's article criteria be seen and changed; in the credit test, which does not
    // set it, the same boxes are disabled.
    args.articleCriteria = true;
    bool shown = false;
    OnModal<Tbill_list_frm> search([&](Tbill_list_frm *w) {
        // Closes the window after a failed assertion, so that ShowInvoiceItemSearch can return.
        const auto closeLeftOpen = qScopeGuard([w] { if (w->isVisible()) w->reject(); });
        shown = true;
        EXPECT_TRUE(w->e_artnumber->isEnabled() && w->dbc_margin->isEnabled());
        EXPECT_TRUE(w->chk_synonym->isChecked());
        EXPECT_EQ(w->e_project->text(), QStringLiteral("Próba flotta"));
        // The search was asked for by the caller and finishes after the window has opened.
        QIRO_WAIT_TRUE(w->PageControl1->currentWidget() == w->ts_result, 5000);
        // The brake disc: sold in place of the rear brake pad, in a sub-project.
        ASSERT_EQ(w->dbgrid3->RowCount(), 1) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(w->Okbtn->isEnabled());
        QTest::mouseClick(w->Okbtn, Qt::LeftButton);
    });
    ASSERT_TRUE(ShowInvoiceItemSearch(args)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(shown);
    EXPECT_EQ(args.chosenItems, QStringList{QStringLiteral("93111")});
}

TEST_F(InvoiceItemCriteriaTest, TheProjectOfAnItemOrOfAnInvoiceIsChangedThroughTheProjectDialog)
{
    seed();
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'project_exists'"));
    // Two different projects on one invoice: changing a single item must leave the other alone,
    // and changing the whole invoice has to ask first.
    serverSql(QStringLiteral("update inv_item set projectguid = 'PRJ-FLOTTA-2024-OLAJ' where invitem_id = 93111"));
    serverSql(QStringLiteral("update inv_item set projectguid = 'PRJ-BEMUTATO-2024' where invitem_id = 93112"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Without the parameter in force the project functions would be missing and the failures
    // further down would be hard to read.
    ASSERT_TRUE(dm->GetSysParamFlag(QStringLiteral("project_exists"), 0, 0, true));
    Tbill_list_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    SelectAllCheckCombo(w.dbc_brands);
    inv::SetOptionalDate(w.de_perform_from, QDate(2019, 3, 1));
    inv::SetOptionalDate(w.de_perform_to, QDate(2019, 3, 31));
    qiro::test::typeText(w.e_invnumber_from, QStringLiteral("HSZ-2019/000101"));
    QTest::mouseClick(w.chk_by_items, Qt::LeftButton, {}, QPoint(4, w.chk_by_items->height() / 2));
    w.fields = {16, 23};
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.ts_result) << dialogs.messages().join(u'|').toStdString();
    // The brake disc's row, chosen by mouse.
    for (int row = 0; row < w.dbgrid3->RowCount() && w.rowValue(QStringLiteral("INVITEM_ID")).toInt() != 93111; ++row)
        QTest::mouseClick(w.dbgrid3->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w.dbgrid3->visualRect(w.dbgrid3->model()->index(row, 0)).center());
    // The loop above clicks row after row until the disc is the current one; this makes sure that
    // it did not simply run out of rows.
    ASSERT_EQ(w.rowValue(QStringLiteral("INVITEM_ID")).toInt(), 93111) << w.dbgrid3->RowCount();
    // The projects of the invoice's items in one text, ordered by item id, so the disc's comes
    // first and the labour's second. An item without a project shows as a dash.
    const auto projects = [&] {
        return serverValue(QStringLiteral("select group_concat(nvl(projectguid, '-'), ',') from (select projectguid from "
                                          "inv_item where inv_id = 93101 order by invitem_id)"));
    };
    // Kept to prove that nothing was written, and for the labour's part that has to stay the same
    // later.
    const QString before = projects();

    // Without the project dialog the change is not available and writes nothing.
    TModuleOpeners::Unregister(QStringLiteral("AskDocumentProject"));
    w.m_mod_project->trigger();
    ASSERT_FALSE(dialogs.messages().isEmpty());
    // Compared with the text the opener class itself produces, so the check does not depend on the
    // wording.
    EXPECT_EQ(dialogs.messages().last(), TModuleOpeners::NotAvailableText({QStringLiteral("projects")}));
    EXPECT_EQ(projects(), before);

    // The partner area's dialog shows the item's project, invoice number and name; the item
    // gets the project picked in it.
    {
        // Answers the project dialog with the given project and records what the dialog was shown
        // with.
        qiro::test::ProjectDialogAnswer dialog(QStringLiteral("PRJ-FLOTTA-2024-FEK"),
                                               QStringLiteral("Flotta fékjavítások"));
        w.m_mod_project->trigger();
        ASSERT_TRUE(dialog.answered());
        // The dialog starts with the name of the item's present project, read before the change.
        EXPECT_EQ(dialog.shownBefore,
                  serverValue(QStringLiteral("select proj_name from projects where proj_id = "
                                             "'PRJ-FLOTTA-2024-OLAJ'")));
        EXPECT_EQ(dialog.document, QStringLiteral("HSZ-2019/000101"));
        EXPECT_EQ(dialog.item, QStringLiteral("Féktárcsa első"));
    }
    EXPECT_EQ(serverValue(QStringLiteral("select projectguid from inv_item where invitem_id = 93111")),
              QStringLiteral("PRJ-FLOTTA-2024-FEK"));
    // The search has run again and come back to the same item, now with the new project's name.
    EXPECT_EQ(w.rowValue(QStringLiteral("INVITEM_ID")).toInt(), 93111);
    EXPECT_EQ(w.rowValue(QStringLiteral("PROJ_NAME")).toString(), QStringLiteral("Flotta fékjavítások"));

    // Invoice rows: two projects on the items, asked first; every item gets the choice.
    QTest::mouseClick(w.b_back, Qt::LeftButton);
    // Off again, so the row is the invoice and the change applies to its items together.
    QTest::mouseClick(w.chk_by_items, Qt::LeftButton, {}, QPoint(4, w.chk_by_items->height() / 2));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.ts_result) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(w.rowValue(QStringLiteral("INV_ID")).toInt(), 93101);
    qiro::test::ProjectDialogAnswer dialog(QStringLiteral("PRJ-FLOTTA-2024"), QStringLiteral("Flotta 2024"));
    // Refusing the question means that the project dialog is not reached.
    dialogs.answerNext(mrNo);
    w.m_mod_project->trigger();
    EXPECT_FALSE(dialog.answered());
    // The disc keeps the project from the first change, and section takes everything after the
    // first comma, which is the labour's untouched project.
    EXPECT_EQ(projects(), QStringLiteral("PRJ-FLOTTA-2024-FEK,") + before.section(u',', 1));
    dialogs.answerNext(mrYes);
    w.m_mod_project->trigger();
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(dialog.document, QStringLiteral("HSZ-2019/000101"));
    // The change is for the whole invoice, so no item is named.
    EXPECT_TRUE(dialog.item.isEmpty()) << dialog.item.toStdString();
    // Both items have the chosen project, whatever they had before.
    EXPECT_EQ(projects(), QStringLiteral("PRJ-FLOTTA-2024,PRJ-FLOTTA-2024"));
    EXPECT_EQ(w.rowValue(QStringLiteral("INV_ID")).toInt(), 93101);
}
