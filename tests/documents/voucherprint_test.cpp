// The stock voucher, order and tender print units against the reference server: the
// layout of the format, one rendering per copy text, the rows the unit chooses, the
// print through the print dialog and the print counted on the server only when printed.

#include "chooserfixture.h"
#include "documentstestsupport.h"
#include "shownerrors.h"

#include "documents/output/printerbackend.h"
#include "documents/print/printvalues.h"
#include "documents/print/voucherprint.h"
#include "documents/report/bandreport.h"
#include "framework/filehelpers.h"
#include "framework/ui/smallhelpers.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace choosertest;

namespace {

// A data set of text columns from rows of cells.
std::unique_ptr<TZRpcClientDBDataset> vpSet(const QStringList &columns, const QList<QStringList> &rows)
{
    // The cells go out as JSON text and come back through the program's own parser, so the set is
    // filled by LoadJsonResult as a result document would fill it. All values are text, and an
    // empty QString is an empty cell. Each row needs as many cells as there are columns, in the
    // same order.
    QVariant doc;
    JsonParseVar(QString::fromUtf8(QJsonDocument(doctest::TextResultSet(columns, rows)).toJson(QJsonDocument::Compact)),
                 doc);
    // The set belongs to the caller. The print functions below get it as a raw pointer through
    // get(), so the unique_ptr has to stay in scope until the print has returned; the cases hold
    // it in a local for their whole length.
    auto set = std::make_unique<TZRpcClientDBDataset>();
    set->LoadJsonResult(doc);
    return set;
}

// Swaps the program's printer backend for one that writes a PDF into a temporary directory, and
// makes sure that the documents to be counted exist on the server. The path stays the same for all
// prints through this backend, so a case that prints twice has to read the words of the first
// print before it starts the second.
class VoucherPrintTest : public ChooserSessionTest
{
protected:
    // The base class goes first, because the SQL and the login need the server session it
    // prepares. Set hands back the backend it replaces, which is kept for TearDown. The ids
    // inserted here are the ones the cases pass as record ids; an id without a row, such as
    // 999999, serves as the document whose count fails.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        printers.file = dir.filePath(QStringLiteral("printed.pdf"));
        previous = TPrinterBackend::Set(&printers);
        // The documents the cases print: a print is counted for a document that exists.
        serverSql(
            QStringLiteral("insert into voucher (voucher_id, site_id) values (77, 1), (78, 1), (80, 1)"));
        // Order 501 and tender 601 are the counterparts of the vouchers for PrintOrder and
        // PrintTender. The tender's prefix, year and serial match the head records that the cases
        // fill in for it.
        serverSql(
            QStringLiteral("insert into buyer_order_head (buyer_order_head_id, site_id) values (501, 1)"));
        serverSql(QStringLiteral(
            "insert into tender_head (ten_id, ten_prefix, ten_year, ten_serial, site_id) values "
            "(601, 'AJ', 2024, 3, 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // The old backend goes back before the base class is torn down. The program holds a plain
    // pointer to the member printers, which is destroyed with the test object, so leaving it set
    // would let the next user of the backend follow a dangling pointer.
    void TearDown() override
    {
        TPrinterBackend::Set(previous);
        ChooserSessionTest::TearDown();
    }
    // Reads back the file of the latest print as single words. A printed text with a blank in it
    // arrives in pieces: an amount of 14 000,00 gives "14" and "000,00". Cases that look for a
    // phrase therefore join the words with blanks first, and many test values use a hyphen where a
    // blank would be natural.
    QStringList printedWords()
    {
        QStringList out;
        for (const doctest::PdfWord &w : doctest::PdfWords(printers.file))
            out << w.text;
        return out;
    }
    // Puts the whole count table into one string of procedure:record:form entries, such as
    // STEP_VOUCHER_PRINT_COUNT:77:6302. Comparing that string for equality checks the expected
    // entry and also that no further print was counted.
    QString counts()
    {
        return serverValue(QStringLiteral("select group_concat(proc_name || ':' || record_id || ':' || form_id, ' ') "
                                          "from voucher_print_count"));
    }

    // Declared before the printers that write into it, so it is destroyed after them; the
    // directory and the PDF files in it are removed at that point.
    QTemporaryDir dir;
    doctest::PdfPrinters printers;
    // The backend that was in force before SetUp. It is not owned here, just put back.
    TPrinterBackend *previous = nullptr;
};

} // namespace

TEST_F(VoucherPrintTest, AnIssueVoucherPrintsOneRenderingPerCopyTextAndIsCounted)
{
    // The second line has no number, quantity or price and an art_id of 0, so it is a line of
    // text. It still has to print: its description is among the words expected below.
    const auto items = vpSet({QStringLiteral("ART_NUMBER"), QStringLiteral("description"), QStringLiteral("quantity"),
                              QStringLiteral("unitname"), QStringLiteral("PRICE"), QStringLiteral("art_id")},
                             {{QStringLiteral("OLAJSZ-0451"), QStringLiteral("Olajszűrő"), QStringLiteral("4"),
                               QStringLiteral("db"), QStringLiteral("3500"), QStringLiteral("11")},
                              {QString(), QStringLiteral("Szervizkocsiba"), QString(), QString(), QString(),
                               QStringLiteral("0")}});
    // The second copy text is left empty on purpose, between two filled ones. SUM_COPYTEXT is the
    // 3 in the printed "(3/1." and "(3/3.": the number after the slash is the position of the copy
    // text's column, not a running count of the renderings made, which would have given 2 for the
    // last one.
    const auto prefix = vpSet({QStringLiteral("COPYTEXT1"), QStringLiteral("COPYTEXT2"), QStringLiteral("COPYTEXT3"),
                               QStringLiteral("SUM_COPYTEXT")},
                              {{QStringLiteral("Eredeti"), QString(), QStringLiteral("Raktári"), QStringLiteral("3")}});
    tvheadrec head;
    head.voucherFormatId = 6302;
    head.prefixGroup = 5;
    head.prefix = QStringLiteral("KI");
    head.voucherNumber = QStringLiteral("KI-2024/000017");
    head.direction = 2;
    head.voucherDate = QDateTime(QDate(2024, 3, 4), QTime());
    head.customerName = QStringLiteral("Dunakanyar Flotta Kft.");
    head.issuedBy = QStringLiteral("Kiss Anna");
    // The amount 14000 is the first line's 4 pieces at 3500. It is an ASSERT because everything
    // below reads the file this print writes. The id 77 comes back as the record id in the count.
    ASSERT_TRUE(PrintVoucher(head, items.get(), prefix.get(), 77, 6, 14000, 0, false, true, true, QString(), 1, 0, false));
    // Both renderings reach the backend in a single Print call, so two copies on paper are still
    // one printed report.
    EXPECT_EQ(printers.printed.size(), 1);
    const QStringList words = printedWords();
    // The comparison is by whole word and case-sensitive, so "RAKTÁRI" and the copy text "Raktári"
    // are two separate expectations. "14" and "000,00" are the two halves of the total, and the
    // date is expected with its trailing dot.
    for (const char *w : {"RAKTÁRI", "KI-2024/000017", "Eredeti", "Raktári", "(3/1.", "(3/3.", "Olajszűrő", "Szervizkocsiba",
                          "14", "000,00", "Dunakanyar", "2024.03.04."})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w << " in " << words.join(u' ').toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("(3/2."))); // the empty second copy text makes no rendering
    // One occurrence for each of the two filled copy texts, which shows that the lines are
    // repeated in each rendering and not just the head.
    EXPECT_EQ(words.count(QStringLiteral("Olajszűrő")), 2);
    // Two renderings leave one entry: the count goes by print, not by copy. The last number is the
    // format id from the head.
    EXPECT_EQ(counts(), QStringLiteral("STEP_VOUCHER_PRINT_COUNT:77:6302"));

    // Without a printer the voucher goes to the PDF file the user names, and is counted.
    printers.names.clear();
    // With the list of printer names emptied, the PDF file entry is the one way left to print.
    PdfFilePrinterOffered() = true; // the fixture puts it back
    const QString file = dir.filePath(QStringLiteral("voucher78.pdf"));
    // The hook stands in for the question about the file name, which would otherwise wait for a
    // user. Its old value is saved before the change and put back by the scope guard, also if the
    // case ends early. The guard is declared after the path that the lambda refers to, so the hook
    // is gone before the path is.
    const auto previousName = PdfFileNameHook();
    PdfFileNameHook() = [&](const QString &) { return file; };
    const auto restoreName = qScopeGuard([&] { PdfFileNameHook() = previousName; });
    // A different voucher id makes this print visible as a second entry in the count, next to the
    // one for 77.
    EXPECT_TRUE(PrintVoucher(head, items.get(), prefix.get(), 78, 6, 14000, 0, false, true, true, QString(), 1, 0, false));
    EXPECT_EQ(printers.printed.size(), 1); // not on the backend's printers
    QStringList fileWords;
    for (const doctest::PdfWord &w : doctest::PdfWords(file))
        fileWords << w.text;
    EXPECT_TRUE(fileWords.contains(QStringLiteral("KI-2024/000017"))) << fileWords.join(u' ').toStdString();
    // A print into a file the user names counts like one on a printer: the entry for 78 joins the
    // earlier one.
    EXPECT_EQ(counts(), QStringLiteral("STEP_VOUCHER_PRINT_COUNT:77:6302 STEP_VOUCHER_PRINT_COUNT:78:6302"));

    // No format for the prefix: the prefix is named and nothing is printed.
    head.voucherFormatId = 0;
    // With the voucher format at 0 and no default format set in this head, there is nothing to
    // compose. The refusal has to come before the server is asked to count, as SetUp stores no
    // voucher 79. The message quotes the prefix, so the user can see which one lacks its format.
    EXPECT_FALSE(PrintVoucher(head, items.get(), prefix.get(), 79, 6, 14000, 0, false, true, true, QString(), 1, 0, false));
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("\"KI\"")));
}

// A part that replaced others is issued under its new number; a store that asks for it
// names the former ones before the part's name, so a picker finds a box still labelled so.
TEST_F(VoucherPrintTest, AnIssueVoucherNamesAPartsFormerNumbersWhenTheStoreAsks)
{
    // Both kinds of part are in the same set: the first has a former number, the second an empty
    // one. Each print thus shows the marked and the unmarked form side by side, and the setting
    // can be seen to affect the first alone.
    const auto items = vpSet(
        {QStringLiteral("ART_NUMBER"), QStringLiteral("description"), QStringLiteral("quantity"),
         QStringLiteral("unitname"), QStringLiteral("PRICE"), QStringLiteral("art_id"),
         QStringLiteral("old_artnumbers")},
        {{QStringLiteral("OLAJSZ-0451"), QStringLiteral("Olajszűrő"), QStringLiteral("4"),
          QStringLiteral("db"), QStringLiteral("3500"), QStringLiteral("11"), QStringLiteral("OLAJSZ-0450")},
         {QStringLiteral("FEKB-E-2231"), QStringLiteral("Fékbetét"), QStringLiteral("1"),
          QStringLiteral("db"), QStringLiteral("27500"), QStringLiteral("12"), QString()}});
    const auto prefix = vpSet({QStringLiteral("COPYTEXT1"), QStringLiteral("SUM_COPYTEXT")},
                              {{QStringLiteral("Eredeti"), QStringLiteral("1")}});
    tvheadrec head;
    head.voucherFormatId = 6302;
    head.prefixGroup = 5;
    head.prefix = QStringLiteral("KI");
    head.voucherNumber = QStringLiteral("KI-2024/000018");
    head.direction = 2;
    head.singleCopy = 1;
    head.voucherDate = QDateTime(QDate(2024, 3, 4), QTime());
    // Removes the parameter again and refreshes the cache, also when an ASSERT leaves the loop
    // halfway. Deleting the row alone would leave the cached setting in force for whatever reads
    // it next.
    const auto reload = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from system_params where code = 'old_parts_in_voucher'"));
        Tdata_mod::Instance()->ReloadSysParamCache();
    });
    // The same voucher is printed first without the parameter and then with it. Deleting it at the
    // start of each round gives the first round a known state, and keeps the insert of the second
    // from adding a second row for the same code.
    for (const bool asked : {false, true}) {
        serverSql(QStringLiteral("delete from system_params where code = 'old_parts_in_voucher'"));
        if (asked)
            serverSql(QStringLiteral(
                "insert into system_params (param_id, ref_id, code, params_type, flag, description) "
                "select max(param_id) + 1, 100, 'old_parts_in_voucher', 'F', 'y', "
                "'old_parts_in_voucher' from system_params"));
        // The parameter was changed directly on the server, behind the program's back. Without the
        // reload the print would still go by the cached value, and both rounds would give the same
        // result.
        Tdata_mod::Instance()->ReloadSysParamCache();
        // 41500 is the sum of the lines: 4 × 3500 = 14000 for the first and 27500 for the second.
        ASSERT_TRUE(PrintVoucher(head, items.get(), prefix.get(), 80, 6, 41500, 0, false, true, true,
                                 QString(), 1, 0, false));
        // The words are joined because the former number, the brackets and the name are looked for
        // as one phrase.
        const QString text = printedWords().join(u' ');
        EXPECT_TRUE(text.contains(QStringLiteral("Olajszűrő"))) << text.toStdString();
        // One check covers both rounds: the phrase must be missing when the store did not ask and
        // present when it did. The former number stands in brackets directly before the name.
        EXPECT_EQ(text.contains(QStringLiteral("(OLAJSZ-0450) Olajszűrő")), asked)
            << asked << ": " << text.toStdString();
        // A part without former numbers keeps its name alone.
        EXPECT_TRUE(text.contains(QStringLiteral("FEKB-E-2231 Fékbetét"))) << text.toStdString();
        // A closing bracket before this name would mean that an empty former number had been
        // printed as "()".
        EXPECT_FALSE(text.contains(QStringLiteral(") Fékbetét"))) << text.toStdString();
    }
}

TEST_F(VoucherPrintTest, OrdersSkipClosedLinesAndTendersCountTheirOwnStep)
{
    // One set serves both prints, which read different columns of the second line. For the order
    // its state of 90 decides that it is left out; for the tender its temptype_id of 8 makes it a
    // memo line, so its memo prints and its description does not. The third line is there for its
    // broken quantity.
    const auto items = vpSet({QStringLiteral("ART_NUMBER"), QStringLiteral("DESCRIPTION"), QStringLiteral("QUANTITY"),
                              QStringLiteral("UNITNAME"), QStringLiteral("VALUE"), QStringLiteral("order_state_id"),
                              QStringLiteral("PRICE"), QStringLiteral("temptype_id"), QStringLiteral("MEMO")},
                             {{QStringLiteral("FEKB-E-2231"), QStringLiteral("Fékbetét"), QStringLiteral("2"),
                               QStringLiteral("db"), QStringLiteral("55000"), QStringLiteral("10"),
                               QStringLiteral("27500"), QStringLiteral("1"), QString()},
                              {QStringLiteral("ABLAKT-1"), QStringLiteral("Ablaktörlő"), QStringLiteral("1"),
                               QStringLiteral("db"), QStringLiteral("6900"), QStringLiteral("90"),
                               QStringLiteral("6900"), QStringLiteral("8"), QStringLiteral("Szállítás héten")},
                              {QStringLiteral("OLAJ-5W30"), QStringLiteral("Motorolaj"), QStringLiteral("4.5"),
                               QStringLiteral("liter"), QStringLiteral("13500"), QStringLiteral("10"),
                               QStringLiteral("3000"), QStringLiteral("1"), QString()}});
    TOrderHeadRec order;
    order.prefixFormatId = 6303;
    order.prefix = QStringLiteral("RE");
    order.year = 2024;
    order.serial = 12;
    order.orderType = 1;
    order.singleCopy = 1;
    order.customerName = QStringLiteral("Kovács János");
    order.orderDate = QDateTime(QDate(2024, 3, 5), QTime());
    // The totals come from the caller: 55000 net and 14850 tax make 69850 gross. They are not the
    // sum of the printed lines, where the third would add another 13500, yet 69 850 is what must
    // appear. The print uses the figures it is handed.
    ASSERT_TRUE(PrintOrder(order, items.get(), nullptr, 501, 55000, 69850, 14850, true, true));
    QStringList words = printedWords();
    for (const char *w : {"VEVŐI", "Fékbetét", "Kovács", "69", "850"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w << " in " << words.join(u' ').toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("Ablaktörlő"))); // state 90: not printed
    // A part quantity prints with the run's decimal comma.
    EXPECT_TRUE(words.contains(QStringLiteral("4,5"))) << words.join(u' ').toStdString();
    // The input carries a decimal point, so finding it on paper would mean that the raw text of
    // the column had been printed unformatted.
    EXPECT_FALSE(words.contains(QStringLiteral("4.5"))) << words.join(u' ').toStdString();

    TTenderHeadRec tender;
    tender.prefixFormatId = 6304;
    tender.prefix = QStringLiteral("AJ");
    tender.year = 2024;
    tender.serial = 3;
    tender.customerName = QStringLiteral("Kovács János");
    tender.validTo = QDateTime(QDate(2024, 3, 31), QTime());
    // Again the caller's totals: 61900 + 16713 = 78613, expected as the words "78" and "613". This
    // print overwrites the order's file, so the words have to be read anew before anything is
    // checked.
    ASSERT_TRUE(PrintTender(tender, items.get(), 601, 61900, 78613, 16713, true, true));
    words = printedWords();
    for (const char *w : {"ÁRAJÁNLAT", "Fékbetét", "Szállítás", "2024.03.31.", "78", "613", "1/1"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w << " in " << words.join(u' ').toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("Ablaktörlő"))); // a memo line prints its memo only
    // The order and the tender each report under a procedure name of their own, with their own
    // record and format ids. Each print leaves exactly one entry.
    EXPECT_EQ(counts(), QStringLiteral("STEP_BUYER_ORDER_PRINT_COUNT:501:6303 STEP_TENDER_PRINT_COUNT:601:6304"));
}

// A delivery note with VAT prints a fixed-price menu as its head, parts and labour (a
// hidden menu not at all), the authority fees in a block of their own with the amount
// payable, a workshop note's parts, labour and others sums, and the mark of a line priced
// with an add-on charge.
TEST_F(VoucherPrintTest, ADeliveryNotePrintsItsMenusFeesAndWorkshopSums)
{
    // SetUp stores no shipments, and the print below can be counted only for a document that
    // exists, so this case adds its own.
    serverSql(QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, shipment_serial, site_id) values (81, 'SZL', 2024, 31, 1)"));
    const QStringList columns{QStringLiteral("ART_NUMBER"), QStringLiteral("description"), QStringLiteral("quantity"),
                              QStringLiteral("unitname"),   QStringLiteral("PRICE"),       QStringLiteral("value"),
                              QStringLiteral("art_id"),     QStringLiteral("itemtype"),    QStringLiteral("menutype"),
                              QStringLiteral("lst_hide"),   QStringLiteral("memo"),        QStringLiteral("witype_id"),
                              QStringLiteral("add_charge")};
    // Builds one line from the cells that matter to this case; the rest are constants. The price
    // goes into both PRICE and value, which agrees with the quantity of 1 on the priced lines. The
    // optional arguments default to empty cells, so a call names a menu type, the hide flag or the
    // charge only where it needs them.
    const auto row = [](const char *number, const char *name, const char *quantity, const char *price,
                        const char *type, const char *menuType = "", const char *hide = "", const char *charge = "") {
        // The order of these thirteen cells has to follow the column list above exactly. Nothing
        // ties a cell to its column but its position, so a new column needs a cell in the same
        // place here.
        return QStringList{QString::fromUtf8(number), QString::fromUtf8(name),  QString::fromUtf8(quantity),
                           QStringLiteral("db"),      QString::fromUtf8(price), QString::fromUtf8(price),
                           QStringLiteral("11"),      QString::fromUtf8(type),  QString::fromUtf8(menuType),
                           QString::fromUtf8(hide),   QString(),                QStringLiteral("1"),
                           QString::fromUtf8(charge)};
    };
    // Read from top to bottom: a part with an add-on charge outside any menu; a menu head at 19900
    // with one part and one labour line; a done-work line; the head of a hidden menu with one
    // part; a closing line; and an authority fee. A line carries no reference to its menu, so
    // which menu it belongs to follows from its place in the set.
    const auto items = vpSet(columns, {row("FEKB-E-2231", "Fékbetét", "1", "27500", "1", "", "", "1"),
                                       row("", "Kisszerviz-csomag", "1", "19900", "8", "1"),
                                       row("OLAJSZ-0451", "Menüszűrő", "1", "1234", "1"),
                                       row("", "Szerelési-díj", "1", "4321", "7"),
                                       row("", "Elvégzett-munka", "", "", "8", "3"),
                                       row("", "Rejtett-csomag", "1", "9900", "8", "2", "y"),
                                       row("GYERTYA-1", "Rejtett-gyertya", "1", "5555", "1"),
                                       row("", "Zárás", "", "", "8", "4"),
                                       row("", "Környezetvédelmi-díj", "1", "500", "8", "100")});
    // One row for the one tax rate: 27% of 47400 is 12798, together 60198. The same three amounts
    // are passed to the print as totals. The 47400 is the first part's 27500 plus the menu head's
    // 19900; the prices of the menu's own lines are not added.
    const auto vat = vpSet({QStringLiteral("tinv_value"), QStringLiteral("afanev"), QStringLiteral("ttax_value"),
                            QStringLiteral("tbrutto")},
                           {{QStringLiteral("47400"), QStringLiteral("27%"), QStringLiteral("12798"),
                             QStringLiteral("60198")}});
    // The format comes from defaultFormatId here, with voucherFormatId left unset. The missing
    // voucher format that stopped a print in the first case is thus no obstacle when there is a
    // default.
    tvheadrec head;
    head.defaultFormatId = 3901;
    head.prefixGroup = 4;
    head.prefix = QStringLiteral("SZL");
    head.voucherNumber = QStringLiteral("SZL-2024/000031");
    head.singleCopy = 1;
    head.workshop = 1;
    head.noVehicleData = true;
    head.voucherDate = QDateTime(QDate(2024, 3, 6), QTime());
    // 28734 is 27500 + 1234, the two parts outside the hidden menu. It is handed over as finished
    // text and must print as it stands, without grouping or decimals, which is why a single word
    // is expected for it below.
    head.extraFields.insert(QStringLiteral("PARTS_NETTO"), QStringLiteral("28734"));
    ASSERT_TRUE(PrintVoucherFull(head, items.get(), nullptr, vat.get(), 81, 5, 47400, 12798, 60198, 0, false, true,
                                 true, QString(), 1, 0, false));
    const QStringList words = printedWords();
    const QString text = words.join(u' ');
    for (const char *w : {"Fékbetét", "Kisszerviz-csomag", "Menüszűrő", "Szerelési-díj", "Elvégzett-munka", "Hatósági",
                          "Fizetendő:", "Alkatrészek:", "28734", "(R):"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w << " in " << text.toStdString();
    // The menu's own lines go without their prices; a hidden menu shows only its head.
    EXPECT_FALSE(text.contains(QStringLiteral("1 234,00"))) << text.toStdString();
    // The hidden menu's part must be gone altogether, while a line of the open menu merely loses
    // its price.
    EXPECT_FALSE(words.contains(QStringLiteral("Rejtett-gyertya"))) << text.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("Rejtett-csomag"))) << text.toStdString();
    // The authority fee prints once, in its block after the lines.
    EXPECT_EQ(words.count(QString::fromUtf8("Környezetvédelmi-díj")), 1) << text.toStdString();
    // indexOf returns -1 for a missing word, so this comparison would also hold if the heading had
    // not been printed. It relies on the word list above having found the heading, and on the
    // count of 1, which makes the first occurrence of the fee its only one.
    EXPECT_GT(words.indexOf(QString::fromUtf8("Környezetvédelmi-díj")), words.indexOf(QStringLiteral("Hatósági")));
}

namespace {

// A receipt layout whose rows print "NAME=#NAME#" for each name given, so that a print
// shows what the unit answered for every one of them.
void vpInsertLayout(const std::function<void(const QString &)> &sql, int formId,
                    const QList<std::pair<QString, QStringList>> &rows)
{
    // The form and its language entry share the given id. The ids of the rows and fields are built
    // from it: the third row of form 9705 gets 9705 × 100 + 2 = 970502, and its field 9705020. A
    // layout must stay below 100 rows, or its row ids would run into those of the next form id.
    sql(QStringLiteral("insert into biz_formatum (form_id, bizt_id, form_nev) values (%1, 1, 'Mezőpróba %1')").arg(formId));
    sql(QStringLiteral("insert into biz_formatum_lang (id, biz_form_id, lang_id) values (%1, %1, 1)").arg(formId));
    int order = 0;
    // The position in the list becomes the row's order number and part of its id, so row names may
    // be given in any order but the ids stay unique within the form.
    for (const auto &[row, names] : rows) {
        const int rowId = formId * 100 + order;
        sql(QStringLiteral("insert into biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) "
                           "values (%1, %2, %3, '%4', 20, 0, 16777215)")
                .arg(rowId)
                .arg(formId)
                .arg(order)
                .arg(row));
        // A row without names prints its own name.
        QStringList text;
        // For the name RATE this gives "RATE=#RATE#". The part before the equals sign stays as it
        // is and the part between the marks is replaced when printing, so the paper shows for
        // instance "RATE=392,50", and a check can tie each answer to its name.
        for (const QString &n : names)
            text << n + QLatin1Char('=') + QLatin1Char('#') + n + QLatin1Char('#');
        if (names.isEmpty())
            text << QStringLiteral("ROW:") + row;
        // Each row gets a single field that holds all of its names, separated by blanks. This is
        // what lets the printed words be compared one by one as NAME=value.
        sql(QStringLiteral("insert into biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, "
                           "Width, FontName, Fontsize, Alignment, Vertalign, wordwrap) values (%1, %2, 'C', 'n', '%3', "
                           "1, 0, 18, 736, 'Arial', 7, '0', '1', 'Y')")
                .arg(rowId * 10)
                .arg(rowId)
                .arg(text.join(u' ')));
        ++order;
    }
}

} // namespace

// Every name of a voucher layout is answered from the head, the current line or the
// rental contract: a name the unit does not know would print "*ERR*".
TEST_F(VoucherPrintTest, AReceiptAnswersTheFieldsOfItsHeadLineAndRentalContract)
{
    // Each pair is a field name and the answer expected on paper, already formatted: a mileage
    // without grouping, amounts with two decimals, a tyre state of 6.4 as "6,4". The values
    // contain no blanks, so each NAME=value stays one word. Where the unit's answer is longer than
    // the value given here, just its first word is compared.
    const QList<std::pair<const char *, const char *>> headCases = {
        {"GK_ALVAZSZAM", "WVWZZZ1KZ6W000001"}, {"GK_RENDSZAM", "ABC-123"}, {"GK_MOTORSZAM", "CAX-778"},
        {"GK_TIPUS", "Golf"}, {"GK_FUTOTTKM", "123456"}, {"GK_ELSOUZEMBEHELY", "2020.05.06."},
        {"PAYER_NAME", "Fizető-Kft."}, {"OWNER_NAME", "Tulaj-Bt."}, {"ORDER_NAME", "Megrendelő-Zrt."},
        {"BB_CAR_UGK_SZIN", "Piros"}, {"BB_CAR_HGK_ALVAZSZAM", "TMBJJ7NE0L0000002"}, {"BB_ORDERNO", "GY-44"},
        {"OWNSITE_EXCISE_NUMBER", "HU00012345"}, {"SUPPLIER_EXCISE_NUMBER", "HU00012345"},
        {"VEVO_EUSZAM", "HU12345678"}, {"SZALLITO_EUSZAM", "HU87654321"}, {"KSH_ICO", "12345678-4532"},
        {"VEVO_KSH_ICO", "87654321-4532"}, {"CUSTOMER_EXCISE_NUMBER", "HU00099999"},
        {"CUSTOMER_EXCISE_LABEL", "Jövedéki-szám:"}, {"ORIGINAL_SITE", "Győr"}, {"MUNKAFELVEVO", "Nagy-Péter"},
        {"OWN_COSTCOVER", "KH-12"}, {"CUS_MEMO", "Ügyfél-megjegyzés"}, {"JAV_ENG_SZAM", "JE-7"},
        {"GUAR_REQUEST", "GK-3"}, {"VEVO_IRSZ_POST", "1111"}, {"VEVO_VAROS_POST", "Budapest"},
        {"VEVO_NAME_POST", "Dunakanyar-Flotta"}, {"BIZ_SZAM", "SZ-77"}, {"BIZ_SZOVEG", "Számlaszám"},
        {"DATUM_NEV", "Számla"}, {"SZAMLA_DATUM", "2024.03.04."}, {"SZALLITO_SZOVEG", "Szállító"},
        {"VEVO_SZOVEG", "Vevő"}, {"AFAS_SZALLEV", "Szállítólevél"}, {"BB_TO", "Jóváhagyó"},
        {"PARTS_NETTO", "512,00"}, {"LAB_HOURS", "1,50"}, {"OTHERS_BRUTTO", "127,00"}, {"ACCEPTED", "300,00"},
        {"GUAR_MARGIN", "12,00"}, {"TIRE_TYPE", "Téli"}, {"TIRE_SIZE_1", "205/55R16"}, {"WORKER", "Kis-Béla"},
        {"WHEEL_NUTS", "20"}, {"TIRE_STATE_FL", "6,4"}, {"EGYEB_ADATOK1", "Cégjegyzékszám:"},
        {"LEND_CONTRACT_NO", "BK-9"}, {"LEND_KM_OUT", "1200"}};
    // These answers come from the current line of the set. NE_EGYSEGAR_ENG is the one that is
    // calculated: a price of 500 less the discount of 10% gives 450,00.
    const QList<std::pair<const char *, const char *>> lineCases = {
        {"TETEL_REND_SZ", "SR-12"}, {"S_CIKKSZAM", "OLAJSZ-0451"}, {"FREE_STORE", "7"}, {"SZABAD_SZOVEG", "Szabad"},
        {"LOKATOR_SZOVEG", "Lokátor"}, {"AFA_STR", "ÁFA"}, {"NE_EGYSEGAR_ENG", "450,00"}, {"ENGEDMENY0", "10"},
        {"ELAD_AR", "800,00"}, {"ELAD_ERTEK", "960,00"}, {"STOCK_VOUCHER", "RJ-5"}, {"ARTGROUP_CODE", "SZURO"},
        {"OLD_ARTNUMBERS", "OLAJSZ-0450"}};
    // VERSION is asked for in the layout but is not among the pairs, because its answer depends on
    // the running program; it is compared separately at the end.
    QStringList headNames{QStringLiteral("VERSION")}, lineNames;
    for (const auto &c : headCases)
        headNames << QString::fromLatin1(c.first);
    for (const auto &c : lineCases)
        lineNames << QString::fromLatin1(c.first);
    // The helper is a free function and serverSql belongs to the fixture, so the call is passed in
    // as a lambda. The two long rows carry all the names of the lists above, which keeps the
    // layout and the expectations from drifting apart when a pair is added.
    vpInsertLayout([this](const QString &sql) { serverSql(sql); }, 9705,
                   {{QStringLiteral("voucher_fej_be"), headNames},
                    {QStringLiteral("voucher_tetel_be"), lineNames},
                    {QStringLiteral("voucher_lab_be"), {QStringLiteral("ERTEK_OSSZES")}}});
    const auto items = vpSet(
        {QStringLiteral("ART_NUMBER"), QStringLiteral("description"), QStringLiteral("quantity"),
         QStringLiteral("unitname"), QStringLiteral("PRICE"), QStringLiteral("art_id"), QStringLiteral("STOCKNAME"),
         QStringLiteral("locator_from"), QStringLiteral("locator_to"), QStringLiteral("supplier_order_number"),
         QStringLiteral("buyer_order_number"), QStringLiteral("free_store"), QStringLiteral("tax_id"),
         QStringLiteral("tax_rate"), QStringLiteral("DISCOUNT"), QStringLiteral("sellprice"),
         QStringLiteral("sell_value"), QStringLiteral("stock_voucher"), QStringLiteral("artgroup_code"),
         QStringLiteral("old_artnumbers")},
        {{QStringLiteral("OLAJSZ-0451"), QStringLiteral("Olajszűrő"), QStringLiteral("2"), QStringLiteral("db"),
          QStringLiteral("500"), QStringLiteral("11"), QStringLiteral("Főraktár"), QStringLiteral("A-01"),
          QStringLiteral("B-02"), QStringLiteral("SR-12"), QStringLiteral("VR-3"), QStringLiteral("7"),
          QStringLiteral("1"), QStringLiteral("27"), QStringLiteral("10"), QStringLiteral("800"),
          QStringLiteral("960"), QStringLiteral("RJ-5"), QStringLiteral("SZURO"), QStringLiteral("OLAJSZ-0450")}});
    // The LEND_ names are answered from this set, which is handed over as the last argument of the
    // print.
    const auto rental = vpSet({QStringLiteral("contract_number"), QStringLiteral("km_out")},
                              {{QStringLiteral("BK-9"), QStringLiteral("1200")}});
    // The head gives different values to fields that could be mistaken for one another. The
    // customer's zip is 2000 and the postal one 1111, for example, so a name answered from the
    // wrong field shows up as a wrong value. No separate postal name is set; the customer's name
    // is expected for it.
    tvheadrec head;
    head.voucherFormatId = 9705;
    head.prefixGroup = 5;
    head.prefix = QStringLiteral("BEV");
    head.voucherNumber = QStringLiteral("BEV-2024/000009");
    head.direction = 1;
    head.singleCopy = 1;
    head.voucherDate = QDateTime(QDate(2024, 3, 4), QTime());
    head.customerName = QStringLiteral("Dunakanyar-Flotta");
    head.customerZip = QStringLiteral("2000");
    head.customerCity = QStringLiteral("Szentendre");
    head.postalZip = QStringLiteral("1111");
    head.postalCity = QStringLiteral("Budapest");
    head.invoiceNumber = QStringLiteral("SZ-77");
    head.documentNumber = QStringLiteral("SZL-5");
    head.referenceNumber = QStringLiteral("01-09-123");
    head.memo = QStringLiteral("Sürgős");
    head.vin = QStringLiteral("WVWZZZ1KZ6W000001");
    head.plate = QStringLiteral("ABC-123");
    head.engineNumber = QStringLiteral("CAX-778");
    head.vehicleType = QStringLiteral("Golf");
    head.mileage = 123456;
    head.firstRegistration = QDateTime(QDate(2020, 5, 6), QTime());
    head.payerName = QStringLiteral("Fizető-Kft.");
    head.ownerName = QStringLiteral("Tulaj-Bt.");
    head.ordererName = QStringLiteral("Megrendelő-Zrt.");
    head.usedColour = QStringLiteral("Piros");
    head.newVin = QStringLiteral("TMBJJ7NE0L0000002");
    head.orderNumber = QStringLiteral("GY-44");
    head.ownExciseNumber = QStringLiteral("HU00012345");
    head.customerEuTaxNumber = QStringLiteral("HU12345678");
    head.supplierEuTaxNumber = QStringLiteral("HU87654321");
    head.ownStatNumber = QStringLiteral("12345678-4532");
    head.customerStatNumber = QStringLiteral("87654321-4532");
    head.customerExciseNumber = QStringLiteral("HU00099999");
    head.customerExciseLabel = QStringLiteral("Jövedéki-szám:");
    head.siteOfOrigin = QStringLiteral("Győr");
    head.receptionist = QStringLiteral("Nagy-Péter");
    head.ownCostCentre = QStringLiteral("KH-12");
    head.customerMemo = QStringLiteral("Ügyfél-megjegyzés");
    head.repairApprovalNumber = QStringLiteral("JE-7");
    head.guaranteeRequest = QStringLiteral("GK-3");
    head.partsNet = 512;
    head.labourHours = 1.5;
    head.othersGross = 127;
    head.accepted = 300;
    head.guarMargin = 12;
    head.tyreType = QStringLiteral("Téli");
    head.tyreSize1 = QStringLiteral("205/55R16");
    head.tyreWorker = QStringLiteral("Kis-Béla");
    head.wheelNuts = 20;
    head.tyreStates[0] = 6.4;
    // The amount is 2 pieces at the discounted 450. No voucher with id 0 is stored, and the print
    // still has to succeed, unlike that of the unknown id 999999 in a later case.
    ASSERT_TRUE(PrintVoucher(head, items.get(), nullptr, 0, 6, 900, 0, false, true, true, QString(), 1, 0, false,
                             rental.get()));
    const QStringList words = printedWords();
    const QString text = words.join(u' ');
    // This catches names that the unit does not know at all; the loop after it catches those
    // answered with a wrong value.
    EXPECT_FALSE(text.contains(QStringLiteral("*ERR*"))) << text.toStdString();
    for (const auto &list : {headCases, lineCases})
        for (const auto &[name, value] : list)
            EXPECT_TRUE(words.contains(QString::fromLatin1(name) + QLatin1Char('=') + QString::fromUtf8(value)))
                << name << "=" << value << " in " << text.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("VERSION=") + GetVersionString(QString()))) << text.toStdString();
    // The reference number follows its heading and precedes the memo; the locator's
    // heading names both ends, the VAT text its rate.
    EXPECT_GT(words.indexOf(QStringLiteral("Sürgős")), words.indexOf(QStringLiteral("01-09-123")));
    // The comparison in the loop stops at the first word of an answer. The rest of the locator's
    // heading and of the VAT text is checked here through words that come after it; the 27 is the
    // line's tax_rate.
    EXPECT_TRUE(words.contains(QStringLiteral("(honnan"))) << text.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("27%"))) << text.toStdString();
}

// A receipt in a foreign currency prints its own rows, with both currencies' prices and
// totals and the rate, where the store asks for it; otherwise the plain receipt rows.
TEST_F(VoucherPrintTest, AForeignCurrencyReceiptPrintsBothCurrenciesWhenTheStoreAsks)
{
    // Head, line and footer each exist twice, plain and with the ending _curr. The plain rows
    // carry names starting with SIMA_, used purely as markers: the checks look for the name on
    // paper and do not care what is answered for it.
    vpInsertLayout([this](const QString &sql) { serverSql(sql); }, 9706,
                   {{QStringLiteral("voucher_fej_be"), {QStringLiteral("SIMA_FEJ")}},
                    {QStringLiteral("voucher_fej_be_curr"),
                     {QStringLiteral("CURR_DEVNEM"), QStringLiteral("DEF_DEVIZA"), QStringLiteral("RATE")}},
                    {QStringLiteral("voucher_tetel_be"), {QStringLiteral("SIMA_TETEL")}},
                    {QStringLiteral("voucher_tetel_be_curr"),
                     {QStringLiteral("DEF_NETTO_EGYSEGAR"), QStringLiteral("CURR_NETTO_EGYSEGAR"),
                      QStringLiteral("DEF_NETTO_ERTEK"), QStringLiteral("CURR_NETTO_ERTEK")}},
                    {QStringLiteral("voucher_lab_be"), {QStringLiteral("SIMA_LAB")}},
                    {QStringLiteral("voucher_lab_be_curr"),
                     {QStringLiteral("DEF_ERTEK_OSSZES"), QStringLiteral("CURR_ERTEK_OSSZES")}}});
    // The line's figures agree in both currencies: 2 pieces at 1 make 2 in the document's
    // currency, and at the rate of 392.5 that is 2 × 392.5 = 785 in the home currency. The head
    // repeats the same totals.
    const auto items = vpSet({QStringLiteral("ART_NUMBER"), QStringLiteral("description"), QStringLiteral("quantity"),
                              QStringLiteral("art_id"), QStringLiteral("def_price"), QStringLiteral("curr_price"),
                              QStringLiteral("netto_defcur"), QStringLiteral("curr_netto")},
                             {{QStringLiteral("FEKB-E-2231"), QStringLiteral("Fékbetét"), QStringLiteral("2"),
                               QStringLiteral("12"), QStringLiteral("392.5"), QStringLiteral("1"),
                               QStringLiteral("785"), QStringLiteral("2")}});
    tvheadrec head;
    head.voucherFormatId = 9706;
    head.prefixGroup = 4;
    head.prefix = QStringLiteral("BEV");
    head.voucherNumber = QStringLiteral("BEV-2024/000010");
    head.direction = 1;
    head.singleCopy = 1;
    head.rate = 392.5;
    head.homeTotal = 785;
    head.documentTotal = 2;
    head.documentCurrency = QStringLiteral("EUR");
    // The home currency is asked from the program, not assumed. If it were EUR, the receipt would
    // not be a foreign one and the second print would rightly use the plain rows, so the case
    // stops here if its ground is missing.
    const QString home = PrintDataModule()->DefaultCurrencyData().currency_iso_code;
    ASSERT_FALSE(home.isEmpty());
    ASSERT_NE(home, QStringLiteral("EUR"));

    // The store does not ask: the receipt's own rows.
    ASSERT_TRUE(PrintVoucherFull(head, items.get(), nullptr, nullptr, 0, 6, 785, 0, 0, 0, false, true, true,
                                 QString(), 1, 0, false));
    QString text = printedWords().join(u' ');
    // The first print leaves the store's setting as it was, so a foreign currency alone must not
    // bring up the other rows.
    EXPECT_TRUE(text.contains(QStringLiteral("SIMA_FEJ=")) && text.contains(QStringLiteral("SIMA_LAB=")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("RATE="))) << text.toStdString();

    // This is an update, so it relies on the parameter's row being there already. Logging in again
    // makes the program take up the changed setting before the next print.
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'bevetjegy_mindketto_devizaban'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(PrintVoucherFull(head, items.get(), nullptr, nullptr, 0, 6, 785, 0, 0, 0, false, true, true,
                                 QString(), 1, 0, false));
    const QStringList words = printedWords();
    text = words.join(u' ');
    // The values pair up by row: rate and currencies in the head, 392,50 against 1,00 as unit
    // prices and 785,00 against 2,00 as line values, and the same totals in the footer. Each is
    // compared as a whole word, so a value printed under the wrong name fails.
    for (const QString &w : {QStringLiteral("CURR_DEVNEM=EUR"), QStringLiteral("DEF_DEVIZA=") + home,
                             QStringLiteral("RATE=392,50"), QStringLiteral("DEF_NETTO_EGYSEGAR=392,50"),
                             QStringLiteral("CURR_NETTO_EGYSEGAR=1,00"), QStringLiteral("DEF_NETTO_ERTEK=785,00"),
                             QStringLiteral("CURR_NETTO_ERTEK=2,00"), QStringLiteral("DEF_ERTEK_OSSZES=785,00"),
                             QStringLiteral("CURR_ERTEK_OSSZES=2,00")})
        EXPECT_TRUE(words.contains(w)) << w.toStdString() << " in " << text.toStdString();
    // No marker of any plain row may remain: the rows for two currencies take the place of the
    // plain ones and are not printed in addition to them.
    EXPECT_FALSE(text.contains(QStringLiteral("SIMA_"))) << text.toStdString();

    // A receipt in the home currency keeps its own rows also then.
    head.documentCurrency = home;
    // Just the currency has changed since the last print, while the setting is still on. It
    // therefore takes both a foreign currency and the store's wish to get the other rows.
    ASSERT_TRUE(PrintVoucherFull(head, items.get(), nullptr, nullptr, 0, 6, 785, 0, 0, 0, false, true, true,
                                 QString(), 1, 0, false));
    text = printedWords().join(u' ');
    EXPECT_TRUE(text.contains(QStringLiteral("SIMA_FEJ="))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("RATE="))) << text.toStdString();
}

// An internal voucher prints the rows of its type: an invoice-like one its lines as an
// invoice does and its signature, a vehicle voucher its vehicle and the vehicle's extras in
// lines of at most 90 characters, a guarantee request its own rows without a banner.
TEST_F(VoucherPrintTest, AnInternalVoucherPrintsTheRowsOfItsType)
{
    // Apart from the two added below, the rows have no fields and print as "ROW:" with their own
    // name, so the paper shows directly which rows were chosen and in what order. The list holds
    // the rows of all voucher types together, so that a wrongly chosen row would be seen and not
    // silently missing from the layout.
    QList<std::pair<QString, QStringList>> rows;
    for (const char *r :
         {"szla_fej", "szla_item_header", "internal_vou_header", "internal_vou_item_header", "internal_vou_header_car",
          "internal_vou_item_header_car", "guar_request_header", "guar_request_item_header", "internal_vou_strbanner",
          "internal_vou_data_service", "internal_vou_data_car_ugk", "internal_vou_data_car_hgk", "szla_tet_cikk",
          "szla_fcj_ugk", "szla_fcj_anyag", "szla_fcj_munka", "szla_megr_munka", "szla_ak_tet", "szla_megj_tet",
          "szla_lab_ossz", "szla_alairas", "szla_alk_osszesito", "internal_vou_item", "internal_vou_item_car",
          "internal_vou_footer", "internal_vou_guar_request", "guar_request_item", "guar_request_footer"})
        rows.append({QString::fromLatin1(r), {}});
    // These two rows carry a field, because for them the text matters: it shows how the extras are
    // divided between the lines.
    rows.append({QStringLiteral("internal_vou_car_extra_1"), {QStringLiteral("BB_CAR_EXTRA_1")}});
    rows.append({QStringLiteral("internal_vou_car_extra_2"), {QStringLiteral("BB_CAR_EXTRA_2")}});
    vpInsertLayout([this](const QString &sql) { serverSql(sql); }, 9707, rows);
    // The cells follow the order of the column list below. All lines have the same description,
    // quantity and part; they differ in itemtype and menutype alone, and those are what decide the
    // row a line is printed with.
    const auto line = [](const char *type, const char *menuType, const char *witype = "1") {
        return QStringList{QStringLiteral("Tétel"), QString::fromLatin1(type), QString::fromLatin1(menuType),
                           QString::fromLatin1(witype), QStringLiteral("1"), QStringLiteral("11")};
    };
    const QStringList columns{QStringLiteral("description"), QStringLiteral("itemtype"), QStringLiteral("menutype"),
                              QStringLiteral("witype_id"), QStringLiteral("quantity"), QStringLiteral("art_id")};
    // Seven lines for seven rows, in order: a part (szla_tet_cikk), a menu head (szla_fcj_ugk),
    // its part (szla_fcj_anyag) and labour (szla_fcj_munka), a line of menu type 3
    // (szla_megr_munka), labour after it (szla_ak_tet) and a remark (szla_megj_tet). The same
    // itemtype 7 thus gives two different rows, depending on the lines before it.
    const auto invoiceItems = vpSet(columns, {line("1", ""), line("8", "1"), line("1", ""), line("7", ""),
                                              line("8", "3"), line("7", ""), line("8", "")});
    const auto plainItems = vpSet(columns, {line("1", ""), line("8", "")});
    // The lengths are chosen around the limit of 90: A and B with the comma and blank between them
    // make 40 + 2 + 40 = 82 characters and fit. Adding ", " and the 20 of C would make 104, so C
    // has to start the second line.
    const QString a(40, QLatin1Char('A')), b(40, QLatin1Char('B')), c(20, QLatin1Char('C'));
    const auto extras = vpSet({QStringLiteral("OPTIONS_NAME")}, {{a}, {b}, {c}});

    // One voucher and what it must show. The items are borrowed from the sets above, which outlive
    // the list. The printed rows are checked in the order given, the others just for being absent.
    struct Case
    {
        const char *name;
        int type;
        bool invoiceLike, workshop;
        const char *guarantee;
        TDataSet *items;
        QStringList printed, notPrinted;
    };
    const auto names = [](std::initializer_list<const char *> list) {
        QStringList out;
        for (const char *n : list)
            out << QStringLiteral("ROW:") + QString::fromLatin1(n);
        return out;
    };
    // The first two cases share their lines but differ in type and workshop flag, which shows in
    // the service data, the signature and the summary. For the used vehicle the remark line of
    // plainItems is expected to be left out, while the other types print it. The guarantee request
    // has its own header, item and footer rows, yet it takes the remark row from the invoice.
    const QList<Case> cases = {
        {"invoice-like parts voucher", 1, true, true, "", invoiceItems.get(),
         names({"szla_fej", "internal_vou_strbanner", "internal_vou_data_service", "szla_tet_cikk", "szla_fcj_ugk",
                "szla_fcj_anyag", "szla_fcj_munka", "szla_megr_munka", "szla_ak_tet", "szla_megj_tet",
                "szla_lab_ossz", "szla_alairas"}),
         names({"internal_vou_item", "internal_vou_footer", "szla_alk_osszesito"})},
        {"invoice-like service voucher", 2, true, false, "", invoiceItems.get(),
         names({"szla_fej", "szla_tet_cikk", "szla_lab_ossz", "szla_alk_osszesito"}),
         names({"internal_vou_data_service", "szla_alairas"})},
        {"parts voucher with a guarantee request", 1, false, false, "GK-1", plainItems.get(),
         names({"internal_vou_header", "internal_vou_strbanner", "internal_vou_item", "szla_megj_tet",
                "internal_vou_footer", "internal_vou_guar_request"}),
         names({"szla_tet_cikk", "szla_lab_ossz"})},
        {"used vehicle", 3, false, false, "", plainItems.get(),
         names({"internal_vou_header_car", "internal_vou_data_car_ugk", "internal_vou_item_car", "internal_vou_footer"}),
         names({"internal_vou_data_car_hgk", "szla_megj_tet", "internal_vou_guar_request"})},
        {"guarantee request", 100, false, true, "", plainItems.get(),
         names({"guar_request_header", "internal_vou_data_service", "guar_request_item", "szla_megj_tet",
                "guar_request_footer"}),
         names({"internal_vou_strbanner", "internal_vou_footer"})},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // A new head for each round, so that no flag or guarantee number of one case can reach the
        // next.
        tvheadrec head;
        head.defaultFormatId = 9707;
        head.prefixGroup = 7;
        head.prefix = QStringLiteral("BB");
        head.voucherNumber = QStringLiteral("BB-2024/000001");
        head.singleCopy = 1;
        head.internalVoucherType = k.type;
        head.invoiceLike = k.invoiceLike;
        head.workshop = k.workshop;
        head.guaranteeRequest = QString::fromLatin1(k.guarantee);
        // The extras are handed over for each type, though they are checked just for the vehicle
        // voucher. Record id 0 is used, as no voucher is stored for these cases.
        ASSERT_TRUE(PrintVoucher(head, k.items, nullptr, 0, 5, 0, 0, false, true, true, QString(), 1, 0, false,
                                 nullptr, extras.get(), nullptr));
        const QStringList words = printedWords();
        const QString text = words.join(u' ');
        // Starting at -1 lets the very first word match, since 0 is greater than -1. Each search
        // begins behind the row found before, so a row that is present but too early counts as
        // missing. The maximum keeps the position when a row is not found, so the rows after it
        // are still judged by their proper place.
        qsizetype last = -1;
        for (const QString &row : k.printed) {
            const qsizetype at = words.indexOf(row, last + 1);
            EXPECT_GT(at, last) << row.toStdString() << " after the row before in " << text.toStdString();
            last = std::max(last, at);
        }
        for (const QString &row : k.notPrinted)
            EXPECT_FALSE(words.contains(row)) << row.toStdString() << " in " << text.toStdString();
        if (k.type == 3) {
            EXPECT_TRUE(text.contains(QStringLiteral("BB_CAR_EXTRA_1=") + a + QStringLiteral(", ") + b))
                << text.toStdString();
            EXPECT_TRUE(words.contains(QStringLiteral("BB_CAR_EXTRA_2=") + c)) << text.toStdString();
            // A comma after B would mean that the third extra had been added to the first line,
            // beyond the limit.
            EXPECT_FALSE(text.contains(b + QLatin1Char(','))) << text.toStdString();
        }
    }
}

// While the copies are composed and printed a wait window names the copy; it goes when
// the print is done. A failure on the way (here the server refusing to count the print of
// a voucher it does not have) is reported, and the print reports no success.
TEST_F(VoucherPrintTest, AWaitWindowNamesTheCopyAndAFailureIsReportedNotThrown)
{
    // Looks at the program's windows at the moment the report is handed to the printer, and then
    // lets the PDF printers do the real work. The moment matters: before and after the print there
    // is no wait window to be found, so its title can be read nowhere else in the case.
    struct WatchingPrinters : doctest::PdfPrinters
    {
        QStringList shownWhilePrinting;
        void Print(qiro::report::TZBandReport &report, const QString &printer) override
        {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<Tfrm_Connecting *>(w) && w->isVisible())
                    shownWhilePrinting << w->windowTitle();
            doctest::PdfPrinters::Print(report, printer);
        }
    } watching;
    // The same file as the fixture's printers use, so that printedWords would still read the right
    // one.
    watching.file = printers.file;
    TPrinterBackend::Set(&watching);
    // Puts back the fixture's printers, not the program's own; those are restored in TearDown. The
    // guard is declared after the watching object and so runs before that object is destroyed,
    // which keeps the backend pointer valid throughout.
    const auto restore = qScopeGuard([&] { TPrinterBackend::Set(&printers); });
    const auto items = vpSet({QStringLiteral("ART_NUMBER"), QStringLiteral("description"), QStringLiteral("quantity"),
                              QStringLiteral("art_id")},
                             {{QStringLiteral("OLAJSZ-0451"), QStringLiteral("Olajszűrő"), QStringLiteral("1"),
                               QStringLiteral("11")}});
    // Two copy texts, so that the title can show whether it moved on: it must name the second copy
    // by the time of printing.
    const auto prefix = vpSet({QStringLiteral("COPYTEXT1"), QStringLiteral("COPYTEXT2"), QStringLiteral("SUM_COPYTEXT")},
                              {{QStringLiteral("Eredeti"), QStringLiteral("Raktári"), QStringLiteral("2")}});
    tvheadrec head;
    head.voucherFormatId = 6302;
    head.prefixGroup = 5;
    head.prefix = QStringLiteral("KI");
    head.voucherNumber = QStringLiteral("KI-2024/000018");
    ASSERT_TRUE(PrintVoucher(head, items.get(), prefix.get(), 80, 6, 100, 0, false, true, true, QString(), 1, 0, false));
    // The window names the last copy composed.
    EXPECT_EQ(watching.shownWhilePrinting, QStringList{QStringLiteral("Nyomtatás előkészítése  2. példány")});
    // A hidden window object may still exist at this point, so the check is for visibility and not
    // for existence.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<Tfrm_Connecting *>(w) && w->isVisible());

    // Set up only now, so the texts it collects belong to the failing print and not to the one
    // before.
    qiro::test::ShownErrors shown;
    // Starts as true, so that the check below proves that the call returned false. Had the call
    // thrown, the variable would have kept its value and that check would fail as well.
    bool printed = true;
    EXPECT_NO_THROW(printed = PrintVoucher(head, items.get(), prefix.get(), 999999, 6, 100, 0, false, true, true,
                                           QString(), 1, 0, false));
    EXPECT_FALSE(printed);
    // An ASSERT, because first() must not be called on an empty list. Exactly one message is
    // expected, and it has to name the voucher that could not be counted.
    ASSERT_EQ(shown.texts.size(), 1);
    EXPECT_TRUE(shown.texts.first().contains(QStringLiteral("999999"))) << shown.texts.first().toStdString();
}

// An order answers its head's and lines' further names; only a customer order names the
// change parts of its lines; a failure on the way is reported, not thrown. A tender shows
// the wait window while it is printed and reports its failures the same way.
TEST_F(VoucherPrintTest, OrdersAndTendersAnswerTheirFieldsAndReportTheirFailures)
{
    // The customer order and the service order each get a header and an item row here, while
    // changepart_memo stands on its own. As the layout offers it to both types, its absence from
    // the service order below is the unit's decision and not a gap in the layout.
    QList<std::pair<QString, QStringList>> rows = {
        {QStringLiteral("order_header_cus"),
         {QStringLiteral("USR_1"), QStringLiteral("KSH_ICO"), QStringLiteral("VEVO_KSH_ICO"), QStringLiteral("CUS_COUNTRY"),
          QStringLiteral("CUS_PAYTYPE"), QStringLiteral("SHIPMENT_TYPE"), QStringLiteral("CUS_CONTACT")}},
        {QStringLiteral("order_item_cus"),
         {QStringLiteral("BORDER_RESERVED_FLAG"), QStringLiteral("BORDER_ITEM_MEMO"), QStringLiteral("BUYER_ITEM_MEMO")}},
        {QStringLiteral("order_header_service"), {}},
        {QStringLiteral("order_item_service"), {}},
        {QStringLiteral("changepart_memo"), {}},
        {QStringLiteral("order_footer_cus"), {}}};
    vpInsertLayout([this](const QString &sql) { serverSql(sql); }, 9708, rows);
    // The change parts depend on this setting as well as on the line's own flag. The login that
    // follows makes the program read it again.
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'auto_changepart'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto items = vpSet({QStringLiteral("ART_NUMBER"), QStringLiteral("DESCRIPTION"), QStringLiteral("QUANTITY"),
                              QStringLiteral("order_state_id"), QStringLiteral("is_artgroup_changepart"),
                              QStringLiteral("BORDER_RESERVED_FLAG"), QStringLiteral("BORDER_ITEM_MEMO"),
                              QStringLiteral("BUYER_ITEM_MEMO")},
                             {{QStringLiteral("FEKB-E-2231"), QStringLiteral("Fékbetét"), QStringLiteral("2"),
                               QStringLiteral("10"), QStringLiteral("Y"), QStringLiteral("F"),
                               QStringLiteral("Raktárban"), QStringLiteral("Sürgős")}});
    // The head is reused for three prints, with just its type changed in between. The unknown
    // print language is kept for all of them, so each also shows that such a value does not stop
    // the order from being printed.
    TOrderHeadRec order;
    order.prefixFormatId = 9708;
    order.prefix = QStringLiteral("RE");
    order.year = 2024;
    order.serial = 13;
    order.orderType = 1;
    order.singleCopy = 1;
    order.printLanguage = 99; // a language the program does not know
    order.userField = QStringLiteral("U-1");
    order.ownStatNumber = QStringLiteral("11-22");
    order.customerStatNumber = QStringLiteral("33-44");
    order.customerCountry = QStringLiteral("HU");
    order.paymentType = QStringLiteral("Átutalás");
    order.shipmentType = QStringLiteral("Futár");
    order.contact = QStringLiteral("Kis-Éva");
    ASSERT_TRUE(PrintOrder(order, items.get(), nullptr, 501, 100, 127, 27, true, true));
    QStringList words = printedWords();
    QString text = words.join(u' ');
    // Whole words are compared, so "KSH_ICO=11-22" cannot be satisfied by the end of the longer
    // name VEVO_KSH_ICO, which has a different value of its own.
    for (const char *w : {"USR_1=U-1", "KSH_ICO=11-22", "VEVO_KSH_ICO=33-44", "CUS_COUNTRY=HU", "CUS_PAYTYPE=Átutalás",
                          "SHIPMENT_TYPE=Futár", "CUS_CONTACT=Kis-Éva", "BORDER_RESERVED_FLAG=F",
                          "BORDER_ITEM_MEMO=Raktárban", "BUYER_ITEM_MEMO=Sürgős", "ROW:changepart_memo"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("*ERR*"))) << text.toStdString();

    // The line still has its change part flag and the setting is still on, so the order type is
    // the one thing that can make the memo row disappear.
    order.orderType = 3; // a service order
    ASSERT_TRUE(PrintOrder(order, items.get(), nullptr, 501, 100, 127, 27, true, true));
    words = printedWords();
    text = words.join(u' ');
    EXPECT_TRUE(words.contains(QStringLiteral("ROW:order_item_service"))) << text.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("ROW:changepart_memo"))) << text.toStdString();

    {
        // The block ends the life of this collector before the tender's failure is recorded by
        // another one further down, so each counts the messages of its own print.
        qiro::test::ShownErrors shown;
        bool printed = true;
        // The print gets as far as being counted and fails there, as there is no order 999999 on
        // the server. The caller sees false and the user one message.
        EXPECT_NO_THROW(printed = PrintOrder(order, items.get(), nullptr, 999999, 100, 127, 27, true, true));
        EXPECT_FALSE(printed);
        EXPECT_EQ(shown.texts.size(), 1);
    }

    struct WatchingPrinters : doctest::PdfPrinters
    {
        QStringList shownWhilePrinting;
        void Print(qiro::report::TZBandReport &report, const QString &printer) override
        {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<Tfrm_Connecting *>(w) && w->isVisible())
                    shownWhilePrinting << w->windowTitle();
            doctest::PdfPrinters::Print(report, printer);
        }
    } watching;
    watching.file = printers.file;
    TPrinterBackend::Set(&watching);
    const auto restore = qScopeGuard([&] { TPrinterBackend::Set(&printers); });
    TTenderHeadRec tender;
    // The tender uses the stock format again, not the layout inserted above, which has rows for
    // orders alone.
    tender.prefixFormatId = 6304;
    tender.prefix = QStringLiteral("AJ");
    tender.year = 2024;
    tender.serial = 3;
    ASSERT_TRUE(PrintTender(tender, items.get(), 601, 100, 127, 27, true, true));
    // Equality with a list of one title says three things: there was one print, one wait window
    // was visible during it, and it named the first copy.
    EXPECT_EQ(watching.shownWhilePrinting, QStringList{QStringLiteral("Nyomtatás előkészítése  1. példány")});
    qiro::test::ShownErrors shown;
    bool printed = true;
    // Same pattern as for the order: an unknown id, no exception, false as the result and a single
    // message.
    EXPECT_NO_THROW(printed = PrintTender(tender, items.get(), 999999, 100, 127, 27, true, true));
    EXPECT_FALSE(printed);
    EXPECT_EQ(shown.texts.size(), 1);
}
