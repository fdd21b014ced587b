// The invoice row sequence's sold vehicles, leasing customer, deposit-invoice vehicles
// and rental contracts, the packing of vehicle extras, and the invoice fields that read
// them, on a layout built here and a reply as the server sends it.

#include "documentstestsupport.h"

#include "base/jsondoc.h"
#include "documents/print/bizform.h"
#include "documents/print/invoiceprint.h"
#include "documents/print/invoicevehicles.h"
#include "widgets/widgettestsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Cells match the columns by position, so a row lists its texts in the order of the column names.
// All values go in as strings, as in "9" or "127.255", and an empty row list gives a set that has
// columns but no data.
QJsonObject irSet(const QStringList &columns, const QList<QStringList> &rows)
{
    return doctest::TextResultSet(columns, rows);
}

// Builds a whole server reply from the few result sets a test cares about. The sets come in by
// value, so filling in the missing ones leaves the caller's object unchanged.
QVariant irReply(QJsonObject sets)
{
    const QJsonObject empty = irSet({QStringLiteral("x")}, {});
    // A name the test already supplied is skipped, so its own rows survive. A further set that the
    // print code reads belongs in this list, or tests that leave it out would run without it.
    for (const char *name : {"q_head", "q_item", "q_deposit", "q_vat_sum", "q_ugk_data", "q_hgk_data", "q_gk_extra",
                             "q_vhc_seria_detail", "q_vhc_extra_detail", "q_inv_footer", "q_lend_details",
                             "q_warranty_rtf"})
        if (!sets.contains(QString::fromLatin1(name)))
            sets.insert(QString::fromLatin1(name), empty);
    // The object goes through JSON text and the parser, so the test works on the same kind of
    // QVariant tree as a parsed reply and not on a QJsonObject wrapped in a QVariant.
    QVariant doc;
    JsonParseVar(QString::fromUtf8(QJsonDocument(sets).toJson(QJsonDocument::Compact)), doc);
    return doc;
}

// Every row the sequence may add, each showing the fields it is about.
Tbizform irLayout()
{
    // The first word of a text marks its row and the #NAME# parts are fields to fill in. For the
    // model Kuga, "ELADOTT #UGK_MODEL#" becomes "ELADOTT Kuga", so one string in the result shows
    // both which row was chosen and what it read.
    const QList<std::pair<const char *, const char *>> rows = {
        {"szla_fej", "FEJ"},
        {"szla_tet_ugk_auto", "UGK #UGK_MODEL# #UGK_ALVAZSZAM#"},
        {"szla_tet_ugk_auto_deposit", "ELOLEG% #NCAR_DEPOSIT_PERCENT#"},
        {"szla_tet_hgk_auto", "HGK #HGK_MODEL# #HGK_ALVAZSZAM# #GK_ELSOUZEMBEHELY#"},
        {"szla_lease_cus", "LIZING #leas_cus_name# #leas_cus_city#"},
        {"szla_tet_ugk", "ELADOTT #UGK_MODEL#"},
        {"szla_tet_ugk2", "TOVABBI #UGK_MODEL#"},
        {"szla_tet_ugk_extra_1", "EXTRA1 #UGK_EXTRAK_1#"},
        {"szla_tet_ugk_extra_2", "EXTRA2 #UGK_EXTRAK_2#"},
        {"szla_ak_tet", "TETEL #CIKKNEV#"},
        {"inv_item_deposit", "ELOLEGTETEL #CIKKNEV#"},
        {"szla_tet_rent", "BERLET #LEND_CONTRACT_NO# #LEND_ASSET_NAME# #LEND_KM_OUT#"},
        {"szla_lab_ossz", "OSSZ"},
        {"inv_footer_deposit", "ELOLEGLAB"}};
    Tbizform layout;
    for (const auto &[name, text] : rows) {
        TSorProperty r;
        r.name = QString::fromLatin1(name);
        // One text item per row is enough, since the helpers that collect the output read the
        // first item's text.
        r.height = 20;
        Tlabelproperty item;
        item.kind = QLatin1Char('C');
        item.text = QString::fromUtf8(text);
        item.height = 18;
        item.width = 700;
        r.items = {item};
        layout.rows << r;
    }
    return layout;
}

// The rows placed, each as its name and filled text.
QStringList irRun(TInvoicePrintData &d)
{
    // The form works on the caller's data by reference, so values loaded into d during the run are
    // still there for a test that resolves fields afterwards.
    Tinvoice_biz_form doc(d);
    // The same head row is given for both head names, and the remaining row names stay empty
    // because this layout has no such rows.
    doc.begin_layout(irLayout(), QStringLiteral("szla_fej"), QStringLiteral("szla_fej"), QString(), QString(),
                     QString(), QString());
    // This is an EXPECT because a fatal ASSERT needs a function returning void. After a failure
    // the rows placed so far are still returned and show how far the run came.
    EXPECT_TRUE(PrintInvoiceLines(doc, d));
    QStringList out;
    // The head and the totals row are dropped, so the expected lists hold the line rows alone. The
    // deposit footer is not dropped and has to be listed where it is due. A row without items is
    // represented by its name.
    for (const TSorProperty &r : doc.Rows())
        if (r.name != QLatin1String("szla_fej") && r.name != QLatin1String("szla_lab_ossz"))
            out << (r.items.isEmpty() ? r.name : r.items.first().text.trimmed());
    return out;
}

// The order here fixes the order of cells in the item rows below. The invitem_id links a line to
// its row in q_lend_details, and serial_number is the text that matches an order number or a key
// of hgk_items.
const QStringList irItemColumns = {QStringLiteral("itemtype"), QStringLiteral("description"),
                                   QStringLiteral("serial_number"), QStringLiteral("invitem_id"),
                                   QStringLiteral("quantity")};

} // namespace

// Checks the packing at the edge of the row limit, with entries sized so that five of them come
// one character below 111.
TEST(InvoiceRowsTest, ExtrasPackIntoRowsShorterThan111Characters)
{
    QStringList eleven;
    // The number is padded with zeros to 15 places, which gives 5 + 15 + 2 = 22 characters with
    // the separator. The plus binds tighter than the stream operator, so the separator belongs to
    // the same entry.
    for (int i = 0; i < 11; ++i)
        eleven << QStringLiteral("Extra%1").arg(i, 15, 10, QLatin1Char('0')) + QStringLiteral(", ");
    // The counts below rest on this length, so a change to the entry text stops the test here and
    // not at a puzzling row count.
    ASSERT_EQ(eleven.first().size(), 22);
    // Five entries make 110 characters, which still fits, and a sixth would make 132. Eleven
    // entries therefore split into 5, 5 and 1.
    const QStringList rows = PackVehicleExtras(eleven);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).count(QStringLiteral("Extra")), 5);
    EXPECT_EQ(rows.at(1).count(QStringLiteral("Extra")), 5);
    EXPECT_EQ(rows.at(2).count(QStringLiteral("Extra")), 1);
    // The separator has to go from the end of full rows as well as from the last one.
    for (const QString &r : rows)
        EXPECT_FALSE(r.endsWith(QStringLiteral(", "))) << r.toStdString();
    // No extras give no rows at all, not one empty row, and a single extra still loses its
    // separator.
    EXPECT_TRUE(PackVehicleExtras({}).isEmpty());
    EXPECT_EQ(PackVehicleExtras({QStringLiteral("Vonóhorog, ")}), QStringList{QStringLiteral("Vonóhorog")});
}

// One vehicle row in q_ugk_data serves three places: the row before the first item, the first
// sold-vehicle line and the later one. The leasing customer's name and city come from that same
// vehicle row.
TEST(InvoiceRowsTest, AVehicleSaleShowsItsVehicleOnceTheLeasingCustomerAndLaterVehiclesOnTheirOwnRow)
{
    TInvoicePrintData d;
    // The type is set on the data by hand and also stands in the head row as inv_type_id. Both
    // have to name the same type for the reply to be consistent.
    d.invoiceType = 9;
    // The first item's serial_number equals the head's order_no, ORD-1. The two items of type 9
    // have no serial number and differ in their invitem_id alone.
    d.LoadReply(irReply(
        {{QStringLiteral("q_head"),
          irSet({QStringLiteral("inv_type_id"), QStringLiteral("order_no")}, {{QStringLiteral("9"), QStringLiteral("ORD-1")}})},
         {QStringLiteral("q_ugk_data"),
          irSet({QStringLiteral("model"), QStringLiteral("vin"), QStringLiteral("sales_type"), QStringLiteral("customer_id"),
                 QStringLiteral("cus_name"), QStringLiteral("cus_city")},
                {{QStringLiteral("Kuga"), QStringLiteral("WF0AXXWPMAKA12345"), QStringLiteral("1"), QStringLiteral("5"),
                  QStringLiteral("Lízing Zrt."), QStringLiteral("Budapest")}})},
         {QStringLiteral("q_item"),
          irSet(irItemColumns, {{QStringLiteral("7"), QStringLiteral("Forgalomba helyezés"), QStringLiteral("ORD-1"),
                                 QStringLiteral("1"), QStringLiteral("1")},
                                {QStringLiteral("9"), QStringLiteral("Kuga"), QString(), QStringLiteral("2"),
                                 QStringLiteral("1")},
                                {QStringLiteral("9"), QStringLiteral("Kuga"), QString(), QStringLiteral("3"),
                                 QStringLiteral("1")}})}}));
    // The order matters as much as the texts: the vehicle precedes the first item, the leasing
    // customer comes directly before the first sold vehicle, and the second vehicle line uses its
    // own row without repeating the customer.
    EXPECT_EQ(irRun(d), (QStringList{QStringLiteral("UGK Kuga WF0AXXWPMAKA12345"),
                                     QStringLiteral("TETEL Forgalomba helyezés"),
                                     QStringLiteral("LIZING Lízing Zrt. Budapest"), QStringLiteral("ELADOTT Kuga"),
                                     QStringLiteral("TOVABBI Kuga")}));
    // The fields read the leasing customer's and vehicle's values.
    Tinvoice_biz_form doc(d);
    // This form has no layout begun, so the values can come only from what d holds after the run
    // above.
    EXPECT_EQ(ResolveInvoiceField(d, doc, QStringLiteral("leas_cus_name"), 20, 2), QStringLiteral("Lízing Zrt."));
    EXPECT_EQ(ResolveInvoiceField(d, doc, QStringLiteral("UGK_ALVAZSZAM"), 20, 2), QStringLiteral("WF0AXXWPMAKA12345"));
}

// Two lines share the vehicle HGK-7 and the contract R-2024/07, so each would bring its vehicle
// and contract rows. The expected list has both rows once, ahead of the first line.
TEST(InvoiceRowsTest, ItemVehiclesAndRentalContractsAreShownOnceEach)
{
    TInvoicePrintData d;
    d.invoiceType = 10;
    // The lend rows are tied to the items by invitem_id 11 and 12. Both ask for their details with
    // print_details "y", so the second one is left out because its contract was already shown and
    // not because it was switched off.
    QJsonObject sets{
        {QStringLiteral("q_head"), irSet({QStringLiteral("inv_type_id")}, {{QStringLiteral("10")}})},
        {QStringLiteral("q_item"),
         irSet(irItemColumns, {{QStringLiteral("7"), QStringLiteral("Bérleti díj március"), QStringLiteral("HGK-7"),
                                QStringLiteral("11"), QStringLiteral("1")},
                               {QStringLiteral("7"), QStringLiteral("Többlet km"), QStringLiteral("HGK-7"),
                                QStringLiteral("12"), QStringLiteral("1")}})},
        {QStringLiteral("q_lend_details"),
         irSet({QStringLiteral("invitem_id"), QStringLiteral("print_details"), QStringLiteral("contract_number"),
                QStringLiteral("name"), QStringLiteral("km_out")},
               {{QStringLiteral("11"), QStringLiteral("y"), QStringLiteral("R-2024/07"), QStringLiteral("Focus kombi"),
                 QStringLiteral("41250")},
                {QStringLiteral("12"), QStringLiteral("y"), QStringLiteral("R-2024/07"), QStringLiteral("Focus kombi"),
                 QStringLiteral("41250")}})}};
    QVariant reply = irReply(sets);
    // The vehicles of the items are not a result set but an object keyed by serial number, with a
    // result set under each key. It is therefore parsed apart and not passed through irReply with
    // the others.
    QVariant used;
    JsonParseVar(QString::fromUtf8(QJsonDocument(QJsonObject{
                                                     {QStringLiteral("HGK-7"),
                                                      irSet({QStringLiteral("modell"), QStringLiteral("vin_number"),
                                                             QStringLiteral("first_install_date")},
                                                            {{QStringLiteral("Focus"), QStringLiteral("WF0FXXWPCFHA98765"),
                                                              QStringLiteral("2021-05-10 00:00:00")}})}})
                                       .toJson(QJsonDocument::Compact)),
                 used);
    // The vehicles go into the reply before it is loaded, so the load sees them together with the
    // items that refer to them.
    JsonPut(reply, QStringLiteral("hgk_items"), used);
    d.LoadReply(reply);
    // The vehicle row also covers the date format: "2021-05-10 00:00:00" is shown as "2021.05.10."
    // with a closing dot and without the time.
    EXPECT_EQ(irRun(d), (QStringList{QStringLiteral("HGK Focus WF0FXXWPCFHA98765 2021.05.10."),
                                     QStringLiteral("BERLET R-2024/07 Focus kombi 41250"),
                                     QStringLiteral("TETEL Bérleti díj március"), QStringLiteral("TETEL Többlet km")}));
}

// The head has elolegszla "y", so both items go on the deposit item row and not on the ordinary
// one, although their itemtype 7 lands on the ordinary row in the other tests.
TEST(InvoiceRowsTest, AnUnpaidDepositInvoiceShowsTheVehicleBeforeItsDepositRow)
{
    TInvoicePrintData d;
    d.invoiceType = 8;
    d.LoadReply(irReply(
        {{QStringLiteral("q_head"),
          irSet({QStringLiteral("inv_type_id"), QStringLiteral("elolegszla"), QStringLiteral("curr_decimal")},
                {{QStringLiteral("8"), QStringLiteral("y"), QStringLiteral("2")}})},
         {QStringLiteral("q_ugk_data"),
          irSet({QStringLiteral("model"), QStringLiteral("vin"), QStringLiteral("UGK_DEPOSIT_PERCENT")},
                {{QStringLiteral("Puma"), QStringLiteral("WF0PXXGCHPKA55555"), QStringLiteral("10.5")}})},
         {QStringLiteral("q_item"),
          irSet(irItemColumns, {{QStringLiteral("7"), QStringLiteral("Előleg"), QString(), QStringLiteral("1"),
                                 QStringLiteral("1")},
                                {QStringLiteral("7"), QStringLiteral("Előleg 2"), QString(), QStringLiteral("2"),
                                 QStringLiteral("1")}})}}));
    // The percentage 10.5 is printed as "10,50", with a decimal comma and two places. It follows
    // the vehicle and precedes the items, and the deposit footer closes the list once.
    EXPECT_EQ(irRun(d), (QStringList{QStringLiteral("UGK Puma WF0PXXGCHPKA55555"), QStringLiteral("ELOLEG% 10,50"),
                                     QStringLiteral("ELOLEGTETEL Előleg"), QStringLiteral("ELOLEGTETEL Előleg 2"),
                                     QStringLiteral("ELOLEGLAB")}));
}

// Resolves fields one by one without placing rows, so each value depends on the reply and the
// number formats alone.
TEST(InvoiceRowsTest, FieldsOfTheHeadSumsAndItems)
{
    TInvoicePrintData d;
    d.invoiceType = 9;
    // The VAT fields are differences of these sums: 1270 - 1000 gives "270,0" with one decimal,
    // and 127.255 - 100 = 27.255 gives "27,26" rounded to two. Numbers are chosen so that the two
    // fields differ in their decimals.
    d.LoadReply(irReply(
        {{QStringLiteral("q_head"),
          irSet({QStringLiteral("curr_decimal"), QStringLiteral("tax_dec"), QStringLiteral("bt_guid"),
                 QStringLiteral("invoice_number"), QStringLiteral("inv_parts_netto"), QStringLiteral("inv_parts_brutto"),
                 QStringLiteral("inv_other_netto"), QStringLiteral("inv_other_brutto"), QStringLiteral("group_tax_number"),
                 QStringLiteral("cus_firm_flg"), QStringLiteral("CUS_COUNTRY"), QStringLiteral("perform_date"),
                 QStringLiteral("cus_ksh_ico"), QStringLiteral("excise_voucher")},
                {{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("{AB}"), QStringLiteral("SZ-2024/000009 "),
                  QStringLiteral("1000"), QStringLiteral("1270"), QStringLiteral("100"), QStringLiteral("127.255"),
                  QStringLiteral("17777777-5-44"), QStringLiteral("Y"), QStringLiteral("Ausztria"),
                  QStringLiteral("2006-03-01 00:00:00"), QStringLiteral("01-09-123456"), QStringLiteral("0")}})},
         {QStringLiteral("q_hgk_data"), irSet({QStringLiteral("VAT_TYPE")}, {{QStringLiteral("1")}})},
         {QStringLiteral("q_item"),
          irSet({QStringLiteral("itemtype"), QStringLiteral("obsolate"), QStringLiteral("obsolate_value")},
                {{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2500")}})}}));
    // Fixes the separator to a plain space, so that 2500 reads "2 500,00" whatever the machine's
    // locale uses.
    d.formats.ThousandSeparator = QLatin1Char(' ');
    // No PrintInvoiceLines run comes before the fields in this test, so the vehicle values are
    // loaded by a direct call before the form resolves them.
    LoadInvoiceVehicleValues(d);
    Tinvoice_biz_form doc(d);
    // INV_GUID shows the invoice number with its trailing space, although bt_guid is filled. With
    // excise_voucher "0" the two excise fields show the company registration label and
    // cus_ksh_ico. A field that is known but has nothing to show gives an empty text, while an
    // unknown name gives "*ERR*".
    const struct
    {
        const char *field, *expected;
    } cases[] = {{"INV_GUID", "SZ-2024/000009 "},
                 {"PARTS_VAT", "270,0"},
                 {"OTHERS_VAT", "27,26"},
                 {"BUYER_GROUP_TAX_NUMBER", "17777777-5-44"},
                 {"BUYER_GROUP_TAX_LABEL", ", Csop. azon. szám: "},
                 {"SELLER_GROUP_TAX_LABEL", ""},
                 {"CUS_COUNTRY", ""},
                 {"CUSTOMER_EXCISE_LABEL", "Cégjegyzékszám:"},
                 {"CUSTOMER_EXCISE_NUMBER", "01-09-123456"},
                 {"OBSOLATE", "2 500,00"},
                 // An item without job sums shows none.
                 {"JOB_NETTO", ""},
                 {"JOB_BRUTTO", ""},
                 {"HGK_VETEL_TYPE", " Különbözet szerinti szabályozás "},
                 {"EGYEB_ADATOK2", "Különbözeti adózás - használt cikkek"},
                 {"LEND_CONTRACT_NO", ""},
                 {"AUTO_MARKETING_IGEN", ""},
                 {"EET_SALE_REGIME", "no regime"},
                 {"NINCS_ILYEN", "*ERR*"},
                 {"BANK", "*ERR*"}};
    // The cases go on after a failure, and the field name in the message tells which one it was.
    // The expected texts are read as UTF-8 because they hold accented letters.
    for (const auto &c : cases)
        EXPECT_EQ(ResolveInvoiceField(d, doc, QString::fromLatin1(c.field), 15, 2), QString::fromUtf8(c.expected))
            << c.field;
}

// The legend of the parts that are not the manufacturer's: one line per supplier, marked by
// as many asterisks as its place and padded to one width; an unnamed supplier is named so.
TEST(InvoiceRowsTest, TheSuppliersOfNotManufacturerPartsAreListedWithTheirMarks)
{
    // With three suppliers the longest mark is three asterisks, so names start in the fifth
    // column: "*   ", "**  " and "*** ". A blank name takes the wording for an unnamed supplier,
    // and an empty object in place of a list gives the same empty legend as an empty list.
    const struct
    {
        const char *entries, *expected;
    } cases[] = {
        {"[\" \", \"Bosch Kft.\", \"Valeo\"]", "*   Nem meghatározott szállító\n**  Bosch Kft.\n*** Valeo"},
        {"[]", ""},
        {"{}", ""},
    };
    for (const auto &c : cases) {
        TInvoicePrintData d;
        QJsonObject sets{{QStringLiteral("q_head"), irSet({QStringLiteral("curr_decimal")}, {{QStringLiteral("2")}})}};
        QVariant reply = irReply(sets);
        QVariant entries;
        // A mistake in a case's JSON stops the test here, so it cannot pass for an empty legend.
        ASSERT_TRUE(JsonParseVar(QString::fromUtf8(c.entries), entries));
        JsonPut(reply, QStringLiteral("notfordsuppliers"), entries);
        d.LoadReply(reply);
        Tinvoice_biz_form doc(d);
        EXPECT_EQ(ResolveInvoiceField(d, doc, QStringLiteral("NOT_FORD_SUPPLIERS"), 60, 2), QString::fromUtf8(c.expected))
            << c.entries;
        // Shown again, the legend reads the same.
        EXPECT_EQ(ResolveInvoiceField(d, doc, QStringLiteral("NOT_FORD_SUPPLIERS"), 60, 2), QString::fromUtf8(c.expected))
            << c.entries;
    }
}

// A proforma prints its banner, unless its first head shows the head text of the proforma's
// own ("SZLA_FEJ_E"), which says it already.
TEST(InvoiceRowsTest, AProformaBannerIsLeftOutWhenTheHeadNamesTheProforma)
{
    // Runs the same proforma twice, with the head text as the one difference.
    for (const bool headNamesIt : {false, true}) {
        TInvoicePrintData d;
        d.LoadReply(irReply({{QStringLiteral("q_head"), irSet({QStringLiteral("curr_decimal")}, {{QStringLiteral("2")}})}}));
        // The head name goes straight into the loaded reply. It is there in both passes, so what
        // decides is whether the head row refers to it and not whether the text exists.
        JsonPut(d.reply, QStringLiteral("headname_e"), QStringLiteral("DÍJBEKÉRŐ"));
        d.proforma = true;
        Tbizform layout = irLayout();
        layout.rows.first().items.first().text = headNamesIt ? QStringLiteral("FEJ #SZLA_FEJ_E#") : QStringLiteral("FEJ");
        // The banner is copied from the head for its measurements and then gets its own name and
        // text. Because the text is replaced after the copy, #SZLA_FEJ_E# stands in the head
        // alone.
        TSorProperty banner = layout.rows.first();
        banner.name = QStringLiteral("szla_proforma");
        banner.items.first().text = QStringLiteral("PROFORMA");
        layout.rows << banner;
        Tinvoice_biz_form doc(d);
        doc.begin_layout(layout, QStringLiteral("szla_fej"), QStringLiteral("szla_fej"), QString(), QString(), QString(),
                         QString());
        ASSERT_TRUE(PrintInvoiceLines(doc, d));
        QStringList names;
        // Row names are collected here and not texts, and the head is kept, since the question is
        // only whether the banner row was placed.
        for (const TSorProperty &r : doc.Rows())
            names << r.name;
        EXPECT_EQ(names.contains(QStringLiteral("szla_proforma")), !headNamesIt) << names.join(u',').toStdString();
    }
}

namespace {

// The rows placed on a layout of only these rows, each as its name and filled text.
QStringList irRunOn(TInvoicePrintData &d, const QStringList &only)
{
    // Starts from the full layout and removes rows, so a kept row has the same text and size as in
    // the other tests. The list has to include the head row, because begin_layout is given its
    // name below.
    Tbizform layout = irLayout();
    // The kept rows stay in their original order, whatever the order of the names in the list. A
    // name that the layout does not have is ignored.
    layout.rows.erase(std::remove_if(layout.rows.begin(), layout.rows.end(),
                                     [&](const TSorProperty &r) { return !only.contains(r.name); }),
                      layout.rows.end());
    Tinvoice_biz_form doc(d);
    doc.begin_layout(layout, QStringLiteral("szla_fej"), QStringLiteral("szla_fej"), QString(), QString(), QString(),
                     QString());
    // The run has to report success even when no line could be placed. The caller learns of such a
    // case from the message and from the empty list.
    EXPECT_TRUE(PrintInvoiceLines(doc, d));
    QStringList out;
    for (const TSorProperty &r : doc.Rows())
        if (r.name != QLatin1String("szla_fej") && r.name != QLatin1String("szla_lab_ossz"))
            out << (r.items.isEmpty() ? r.name : r.items.first().text.trimmed());
    return out;
}

} // namespace

// The same data is printed on two reduced layouts. The first still has the general item row, which
// takes over all three lines, and the second has none.
TEST(InvoiceRowsTest, ALayoutWithoutALinesRowPrintsTheLineOnItsItemRowOrSaysItCannot)
{
    // A labour line (its own row without the hourly rate), a sold vehicle and a shipment:
    // the layout has none of their rows.
    TInvoicePrintData d;
    d.invoiceType = 1;
    // The shared column list is copied before it gets a further column, so the other tests keep
    // their five.
    QStringList columns = irItemColumns;
    columns << QStringLiteral("witype_id");
    d.LoadReply(irReply(
        {{QStringLiteral("q_head"), irSet({QStringLiteral("inv_type_id")}, {{QStringLiteral("1")}})},
         {QStringLiteral("q_item"),
          irSet(columns, {{QStringLiteral("7"), QStringLiteral("Motorolaj csere munkadíj"), QString(), QStringLiteral("1"),
                           QStringLiteral("1"), QStringLiteral("2")},
                          {QStringLiteral("10"), QStringLiteral("Használt KIA Ceed"), QString(), QStringLiteral("2"),
                           QStringLiteral("1"), QStringLiteral("10")},
                          {QStringLiteral("11"), QStringLiteral("Szállítási díj"), QString(), QStringLiteral("3"),
                           QStringLiteral("1"), QStringLiteral("11")}})}}));
    // The recorder has to be in place before the first run. It answers a message with OK and keeps
    // its text, so no real dialog waits for a user.
    qiro::test::MessageDialogRecorder dialogs{mrOk};
    // The three lines keep their order on the general row, and the check after this one makes sure
    // that the fallback is silent.
    EXPECT_EQ(irRunOn(d, {QStringLiteral("szla_fej"), QStringLiteral("szla_ak_tet"), QStringLiteral("szla_lab_ossz")}),
              (QStringList{QStringLiteral("TETEL Motorolaj csere munkadíj"), QStringLiteral("TETEL Használt KIA Ceed"),
                           QStringLiteral("TETEL Szállítási díj")}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // A layout without any item row prints no line, and says so, naming the rows it lacks.
    EXPECT_TRUE(irRunOn(d, {QStringLiteral("szla_fej"), QStringLiteral("szla_lab_ossz")}).isEmpty());
    // The first run left no message, so this one comes from the second run. Three lines without a
    // row give a single message, not three.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("szla_shipment, szla_tet_ugk")))
        << dialogs.messages().first().toStdString();
}
