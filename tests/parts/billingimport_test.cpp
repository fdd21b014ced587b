// The manufacturers' billing-data imports from text files: the lines cut into the
// procedures' values, and the windows against the reference server offscreen (one call
// per item, refused items in the log, the make check of the Peugeot file, the missing
// file, a clean run told and closed).

#include "chooserfixture.h"

#include "controls/zfiledit.h"
#include "office/ovapi.h"
#include "office/ovworkbook.h"
#include "parts/billing/billingimport.h"
#include "parts/core/billingdatalines.h"
#include "shell/datamod.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

using choosertest::OnModal;
using namespace qiro::parts;

namespace {

// A Peugeot and Citroen item line: the make letter at 5, the fields at their positions.
QString peugeotLine(QChar make, const QString &invoice, const QString &order, const QString &shipment,
                    const QString &finis, const QString &name, const QString &quantity, const QString &date,
                    const QString &price, const QString &net)
{
    // The line is filled with 240 blanks first, so each value can be laid over its own columns and
    // the unused columns stay blank. The last field starts at 221, which leaves 20 characters for
    // it.
    QString line(240, u' ');
    // Positions count from 1, the string from 0. As many characters are replaced as the value has,
    // so the later columns do not move: a make letter put at 5 lands on index 4. Widths are not
    // checked, so an invoice longer than 31 characters would run into the order's column 57.
    const auto put = [&line](int position, const QString &value) { line.replace(position - 1, value.size(), value); };
    // The "1" in the first column marks an item line. Lines that begin with "0" or "9" in these
    // tests are passed over without being counted.
    put(1, QStringLiteral("1"));
    put(5, QString(make));
    put(26, invoice);
    put(57, order);
    put(67, shipment);
    put(89, finis);
    put(107, name);
    put(156, quantity);
    put(197, date);
    put(213, price);
    put(221, net);
    return line;
}

// A Mercedes line of `fields` fields; field n (1-based) holds the given value, else "f<n>".
QString mercedesLine(int fields, const QList<std::pair<int, QString>> &values)
{
    // Unset fields keep a telling text such as "f4", so a value read from the wrong field shows up
    // by its number in the failed comparison.
    QStringList f;
    for (int i = 1; i <= fields; ++i)
        f << QStringLiteral("f%1").arg(i);
    // The field number must lie between 1 and `fields`, because the list is indexed directly and
    // does not grow. Naming field 25 in a line of 24 fields would go past its end.
    for (const auto &[n, v] : values)
        f[n - 1] = v;
    // Nothing is quoted or escaped: a value with a semicolon in it would become two fields and
    // shift those after it.
    return f.join(u';');
}

// Calls the line function directly, without window or server. First the outcomes are checked case
// by case, then the parameters of one good item, then the cutting of the part number.
TEST(BillingDataLines, PeugeotLinesByPositionAndMake)
{
    // The part number carries four leading zeros and the amounts a decimal comma, so the check
    // below can tell which fields are changed on the way and which go on as they stand.
    const QString item = peugeotLine(u'P', QStringLiteral("INV123"), QStringLiteral("ORD9"), QStringLiteral("SN77"),
                                     QStringLiteral("00009612345680"), QStringLiteral("FEKBETET"),
                                     QStringLiteral("000004"), QStringLiteral("20261201"), QStringLiteral("00012,50"),
                                     QStringLiteral("0000050,00"));
    struct Case
    {
        const char *name;
        QString line;
        QChar brand;
        TPriceListLine::Outcome outcome;
    };
    // "1AB" is marked as an item but ends before position 5, so its make cannot be read. It has to
    // give the same logged refusal as a wrong make, not a read past the end of the text.
    const Case cases[] = {
        {"heading line skipped", QStringLiteral("0HEADER P 2026"), u'P', TPriceListLine::Skip},
        {"empty line skipped", QString(), u'P', TPriceListLine::Skip},
        {"item of the brand sent", item, u'P', TPriceListLine::Send},
        {"item of another make stops", item, u'C', TPriceListLine::Log},
        {"item too short for the make letter", QStringLiteral("1AB"), u'P', TPriceListLine::Log},
    };
    for (const Case &c : cases) {
        // The brand's letter and its name are separate arguments: the letter decides the outcome,
        // the name goes into the message. The name is CITROEN in all the cases, so the expected
        // message is the same even where the letter is P.
        const TPriceListLine out = PeugeotBillingLine(c.line, c.brand, QStringLiteral("CITROEN"), 7);
        EXPECT_EQ(out.outcome, c.outcome) << c.name;
        if (c.outcome == TPriceListLine::Log) {
            EXPECT_EQ(out.message, QStringLiteral("Nem CITROEN márkájú az importálandó adat!")) << c.name;
        }
    }
    // The brand letter is given in lower case while the line holds "P", which pins that the two
    // are compared without regard to case.
    const TPriceListLine out = PeugeotBillingLine(item, u'p', QStringLiteral("PEUGEOT"), 7);
    ASSERT_EQ(out.outcome, TPriceListLine::Send);
    // The values are sent as text, with the column padding cut off but the zeros and commas kept:
    // "000004" stays so, while "00009612345680" becomes "9612345680". The site is the number
    // handed in as the last argument.
    const QList<std::pair<const char *, QVariant>> expected = {
        {"pINVOICE_NUMBER", QStringLiteral("INV123")}, {"pORDER_REFERENCE_NUM", QStringLiteral("ORD9")},
        {"pSHIPMENT_NOTE_NUM", QStringLiteral("SN77")}, {"pFINISCODE", QStringLiteral("9612345680")},
        {"partname", QStringLiteral("FEKBETET")},       {"pINVOICED_QUANTITY", QStringLiteral("000004")},
        {"pINVOICE_DATE", QStringLiteral("20261201")},  {"psellprice", QStringLiteral("00012,50")},
        {"p_NET_value", QStringLiteral("0000050,00")},  {"psite", 7}};
    for (const auto &[name, value] : expected)
        EXPECT_EQ(out.value(QString::fromLatin1(name)), value) << name;
    // Only a leading "0000" goes.
    const QString inner = peugeotLine(u'P', QStringLiteral("I"), {}, {}, QStringLiteral("1230000"), {}, {}, {}, {}, {});
    // The zeros stand at the end here. Removing "0000" wherever it occurs would give "123" and
    // match a wrong part.
    EXPECT_EQ(PeugeotBillingLine(inner, u'P', {}, 0).value(QStringLiteral("pFINISCODE")), QStringLiteral("1230000"));
}

// Covers the values cut from a full line, the reference used in the log, and lines with too few
// fields.
TEST(BillingDataLines, MercedesFieldsAndTooShortLines)
{
    // With 25 fields this is the shortest line that is accepted, since field 25, the replacement
    // part, is the last one read. The date has hyphens here and must be sent without them, as
    // 20230405.
    const QString line = mercedesLine(25, {{1, QStringLiteral("HU123")},
                                           {2, QStringLiteral("INV-7")},
                                           {3, QStringLiteral("2023-04-05")},
                                           {5, QStringLiteral("0010")},
                                           {8, QStringLiteral("A0004209320")},
                                           {9, QStringLiteral("BETET")},
                                           {10, QStringLiteral("2")},
                                           {11, QStringLiteral("12,50")},
                                           {13, QStringLiteral("10,00")},
                                           {17, QStringLiteral("20")},
                                           {23, QStringLiteral("ORD-1")},
                                           {25, QStringLiteral("A0004209321")}});
    const TPriceListLine out = MercedesBillingLine(line);
    ASSERT_EQ(out.outcome, TPriceListLine::Send);
    const QList<std::pair<const char *, QString>> expected = {
        {"pdealer_code", "HU123"},   {"pINVOICE_NUMBER", "INV-7"},       {"pINVOICE_DATE", "20230405"},
        {"pline_reference", "0010"}, {"pFINISCODE", "A0004209320"},      {"partname", "BETET"},
        {"pINVOICED_QUANTITY", "2"}, {"psellprice", "12,50"},            {"pUNIT_NET_PRICE", "10,00"},
        {"pmargin", "20"},           {"pORDER_REFERENCE_NUM", "ORD-1"}, {"preplacement_finis", "A0004209321"}};
    for (const auto &[name, value] : expected)
        EXPECT_EQ(out.value(QString::fromLatin1(name)).toString(), value) << name;
    // Equal sizes show that no further parameter is sent; the loop above would not notice an extra
    // one.
    EXPECT_EQ(out.values.size(), expected.size());
    // The reference joins fields 2 and 5, the invoice number and its line, with a blank. The
    // window writes it above the reason when an item is refused.
    EXPECT_EQ(MercedesBillingReference(line), QStringLiteral("INV-7 0010"));

    // One field is the least a line can have, and 24 is just one short of the needed 25, so both
    // ends of the refused range are tried. The message has to name the number of fields found.
    for (int fields : {1, 24}) {
        const TPriceListLine shortLine = MercedesBillingLine(mercedesLine(fields, {}));
        EXPECT_EQ(shortLine.outcome, TPriceListLine::Log) << fields;
        EXPECT_TRUE(shortLine.values.isEmpty()) << fields;
        EXPECT_TRUE(shortLine.message.contains(QString::number(fields))) << shortLine.message.toStdString();
    }
}

// Covers the two makers whose data comes from workbooks: the Suzuki heading check and row, then
// the Hyundai row. The rows are plain lists of cell texts, so no workbook is needed here.
TEST(BillingDataLines, SuzukiHeadingsAndWorkbookRows)
{
    struct Case
    {
        const char *name;
        QString a2, d5, h5, l5;
        QString problem;
    };
    // The texts stand in the order of the cells checked: A2, D5, H5, L5. The cases below swap one
    // or two of them for something else.
    const QString hu[] = {QStringLiteral("Szállítólevél szám"), QStringLiteral("Alkatrész/Szöveg szám"),
                          QStringLiteral("Menny."), QStringLiteral("Eladási ár")};
    // The cells are checked in the order A2, D5, H5, L5 and the first failure is the one reported:
    // with both D5 and H5 missing the message is about D5. The blanks around " Delivery Nr. " show
    // that a heading is trimmed before it is compared.
    const Case cases[] = {
        {"Hungarian headings", hu[0], hu[1], hu[2], hu[3], {}},
        {"English headings", QStringLiteral(" Delivery Nr. "), QStringLiteral("Parts/Text Number"), QStringLiteral("QTY"),
         QStringLiteral("Selling Price"), {}},
        {"no A2", {}, hu[1], hu[2], hu[3], QStringLiteral("Szállítólevélszám nem található az A2 cellában")},
        {"no D5", hu[0], QStringLiteral("Cikkszám"), hu[2], hu[3], QStringLiteral("Cikkszámok nem találhatóak")},
        {"no H5", hu[0], hu[1], {}, hu[3], QStringLiteral("Cikk mennyiségek nem találhatóak")},
        {"no L5 (first missing told)", hu[0], hu[1], hu[2], QStringLiteral("Ár"), QStringLiteral("Cikk árak nem találhatóak")},
        {"two missing: the first", hu[0], {}, {}, hu[3], QStringLiteral("Cikkszámok nem találhatóak")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SuzukiBillingHeadingProblem(c.a2, c.d5, c.h5, c.l5), c.problem) << c.name;

    const QStringList row = {"1", "", "R-5", " 09130-06001 ", "CSAVAR", "", "", "6", "120", "25", "", "96"};
    // The delivery note number and date stand once at the head of the sheet, so they are passed in
    // beside the row. The note number goes out as the invoice number, trimmed from " SZL-1 " to
    // "SZL-1".
    const TPriceListLine suzuki = SuzukiBillingRow(row, QStringLiteral(" SZL-1 "), QStringLiteral("2026.12.01"), 3);
    ASSERT_EQ(suzuki.outcome, TPriceListLine::Send);
    const QList<std::pair<const char *, QVariant>> expected = {
        {"pINVOICE_NUMBER", "SZL-1"}, {"pINVOICE_DATE", "2026.12.01"}, {"pORDER_REFERENCE_NUM", "R-5"},
        {"pFINISCODE", "09130-06001"}, {"partname", "CSAVAR"},           {"pINVOICED_QUANTITY", "6"},
        {"psell_price", "120"},        {"pmargin", "25"},                 {"pUNIT_NET_PRICE", "96"},
        {"psite", 3}};
    // Both sides are turned into text because the site is a number while the cells are strings.
    for (const auto &[name, value] : expected)
        EXPECT_EQ(suzuki.value(QString::fromLatin1(name)).toString(), value.toString()) << name;
    // A part cell of blanks counts as no part, and the row is skipped without a message. The row
    // also ends at column E, before the quantity and the prices.
    EXPECT_EQ(SuzukiBillingRow({"1", "", "R-5", "  ", "CSAVAR"}, {}, {}, 3).outcome, TPriceListLine::Skip);

    // Hyundai: quantity and net price from J and L, at a Czech installation from K and M.
    const QStringList hy = {"x", "INV9", "", "H-1", "20261201", "", "", "ORD", "", "2", "3", "40", "50"};
    // The same row holds both pairs, 2 and 40 in J and L, 3 and 50 in K and M, so a mix of the two
    // layouts would show in either value.
    for (const auto &[czech, quantity, price] : {std::tuple{false, "2", "40"}, std::tuple{true, "3", "50"}}) {
        const TPriceListLine out = HyundaiBillingRow(hy, czech);
        ASSERT_EQ(out.outcome, TPriceListLine::Send);
        EXPECT_EQ(out.value(QStringLiteral("pINVOICED_QUANTITY")).toString(), QLatin1String(quantity)) << czech;
        EXPECT_EQ(out.value(QStringLiteral("pNET_PRICE")).toString(), QLatin1String(price)) << czech;
        // The sheet has one number for both purposes: the invoice in column B is sent as the
        // shipment note as well.
        EXPECT_EQ(out.value(QStringLiteral("pSHIPMENT_NOTE_NUM")).toString(), QStringLiteral("INV9"));
        EXPECT_TRUE(out.value(QStringLiteral("pSTATUS")).isNull());
    }
    // A blank first cell is enough to skip the row, even though the invoice and the part are
    // filled in.
    EXPECT_EQ(HyundaiBillingRow({" ", "INV9", "", "H-1"}, false).outcome, TPriceListLine::Skip);
}

// Covers finding the columns by their headings, the error for a missing heading, and the turning
// of statuses into the ones the procedure gets.
TEST(BillingDataLines, DealisColumnsByHeadingAndStatuses)
{
    // The headings stand in another order than the one the code asks for, with a foreign column
    // "x" between them, so fixed positions would fail.
    const QStringList headings = {"Cust Order Reference", "Status",          "x",
                                  "PB_Invoice_no",        "PB_Invoice_Date", "FINIS Code",
                                  "Original Finis Code",  "Quantity Shipped", "Price per Unit"};
    QString missing;
    const QList<int> columns = LocateDealisColumns(headings, &missing);
    EXPECT_EQ(missing, QString());
    // The result follows the order of DealisBillingHeadings, not that of the sheet: status in
    // column 1, date in 4, invoice in 3, then part, original part, quantity and price in 5 to 8,
    // and the order reference in 0.
    EXPECT_EQ(columns, (QList<int>{1, 4, 3, 5, 6, 7, 8, 0}));
    // Each heading is taken away in turn. No partial list may come back, because a caller would
    // then index the row with the wrong columns.
    for (const QString &gone : DealisBillingHeadings()) {
        QStringList without = headings;
        without.removeAll(gone);
        QString message;
        EXPECT_TRUE(LocateDealisColumns(without, &message).isEmpty()) << gone.toStdString();
        EXPECT_EQ(message, QStringLiteral("Header '%1' not found !").arg(gone));
    }
    struct Case
    {
        const char *status;
        const char *sent; // null: not sent
    };
    // Statuses are matched without regard to case, and the local words are translated: "sosit"
    // goes out as ARRIVED, "COLECTAT" as PICKED. A status outside the shipped ones, such as
    // DELIVERED, makes the row a skipped one and not an error.
    const Case cases[] = {{"sosit", "ARRIVED"}, {"COLECTAT", "PICKED"}, {"Departed", "DEPARTED"},
                          {"ARRIVED", "ARRIVED"}, {"DELIVERED", nullptr}, {"", nullptr}};
    for (const Case &c : cases) {
        // The cells stand in the order of the sheet's headings above, so the values are found
        // through `columns`: the invoice at 3, the part at 5, the original part at 6.
        const QStringList row = {"R1", QString::fromLatin1(c.status), "", "INV", "2026.12.01", "F1", "F0", "3", "9,5"};
        const TPriceListLine out = DealisBillingRow(row, columns, 4);
        if (!c.sent) {
            EXPECT_EQ(out.outcome, TPriceListLine::Skip) << c.status;
            // A skipped row has no parameters to look at.
            continue;
        }
        ASSERT_EQ(out.outcome, TPriceListLine::Send) << c.status;
        EXPECT_EQ(out.value(QStringLiteral("pSTATUS")).toString(), QLatin1String(c.sent));
        EXPECT_EQ(out.value(QStringLiteral("pREPLACEMENT_FINIS")).toString(), QStringLiteral("F0"));
        EXPECT_EQ(out.value(QStringLiteral("pSHIPMENT_NOTE_NUM")).toString(), QStringLiteral("INV"));
        EXPECT_EQ(out.value(QStringLiteral("pORDER_REFERENCE_NUM")).toString(), QStringLiteral("R1"));
        EXPECT_EQ(out.value(QStringLiteral("pUNIT_NET_PRICE")).toString(), QStringLiteral("9,5"));
    }
    // The part and the original part are both F1 here, so the part was not replaced and the
    // original must not be sent as a replacement. In the cases above F0 differs from F1 and is
    // sent.
    const QStringList same = {"R1", "ARRIVED", "", "INV", "d", "F1", "F1", "3", "9"};
    EXPECT_EQ(DealisBillingRow(same, columns, 4).value(QStringLiteral("pREPLACEMENT_FINIS")).toString(), QString());
}

// Shared ground for the window tests: a logged-in session, a temporary folder for the input files,
// and helpers that write a file, drive a window over it and read back what reached the server.
// Each test uses its own invoice prefix, so the rows of one do not disturb the counts of another.
class BillingImportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(m_dir.isValid());
        Tdata_mod *dm = Tdata_mod::Instance();
        // The current brand belongs to the one shared data module, not to the test. It is noted
        // here because some tests switch to PEUGEOT, and TearDown puts it back.
        m_brand = {dm->CurrentBrandId(), dm->CurrentBrandName()};
    }
    void TearDown() override
    {
        // The brand is restored while the session still stands, before the base class takes its
        // part down. Otherwise a later test in the same process would start under the wrong brand.
        Tdata_mod::Instance()->SetCurrentBrand(m_brand.first, m_brand.second);
        ChooserSessionTest::TearDown();
    }

    QString write(const QString &name, const QStringList &lines)
    {
        const QString path = m_dir.filePath(name);
        // The file closes when this local object goes out of scope, so the text is flushed to disk
        // before the caller hands the path to a window.
        QFile f(path);
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Lines end in CR LF, the last one too, so the reader must drop the CR or it would stick
        // to the last field of a line.
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        return path;
    }
    // This test's rows: invoice|part|quantity|date per row, by invoice numbers beginning so.
    QString rows(const char *invoicePrefix)
    {
        // A fifth part, the order reference, follows the date. The ifnull calls are needed because
        // joining a NULL makes the whole text NULL, and group_concat would then leave the row out
        // unseen. In '%1%' the first mark is replaced by the prefix and the last percent sign is
        // the wildcard of LIKE.
        return serverValue(QStringLiteral("select group_concat(r, ',') from (select invoice_number || '|' || "
                                          "art_number || '|' || quantity || '|' || ifnull(invoice_date, '') || "
                                          "'|' || ifnull(order_reference, '') r from billing_data where "
                                          "invoice_number like '%1%' order by invoice_number, art_number)")
                               .arg(QLatin1String(invoicePrefix)));
    }
    // Counts the calls of one procedure among the messages sent since they were last taken. Taking
    // them uses them up, so a second count after the same run would not see them again: ask once
    // per run.
    int calls(const char *procedure)
    {
        int n = 0;
        // The first parameter of the message is the procedure's name; it is compared without
        // regard to case, and each match adds one.
        for (const QJsonArray &p : qiro::test::paramsOf(takeSent(), QStringLiteral("db.execute_procedure")))
            n += p.at(0).toString().compare(QLatin1String(procedure), Qt::CaseInsensitive) == 0;
        return n;
    }

    struct Run
    {
        // Neither Accepted nor Rejected has the value -1, so a window that never returned cannot
        // pass for either.
        int result = -1;
        QString read, written, log, caption;
        // The defaults are the opposite of the state after a run, where Start is enabled and Stop
        // is not, so a Run that was never filled fails the checks.
        bool startEnabled = false, stopEnabled = true;
    };
    // Starts the window's import on the file; a run that leaves the window open is
    // closed by "Ok".
    template <class Form> Run run(const QString &file)
    {
        Run r;
        // The handler must be in place before exec(), which blocks until the window closes. It
        // runs inside the modal loop and copies the widgets' texts into `r`, because the window is
        // gone by the time the test compares them.
        OnModal<Form> user([&](Form *w) {
            w->Edit7->setText(file);
            // Drops what login and the opening of the window have sent, so that calls() counts
            // just the messages of the import.
            takeSent();
            // The click returns when the whole import has ended, so the lines after it read the
            // final counters and log.
            QTest::mouseClick(w->button1, Qt::LeftButton);
            r.read = w->Edit2->text();
            r.written = w->Edit3->text();
            r.log = w->Memo1->toPlainText();
            r.caption = w->button1->text();
            r.startEnabled = w->button1->isEnabled();
            r.stopEnabled = w->Button2->isEnabled();
            // A clean run has closed the window by itself. After a refusal it stays open with the
            // log, and the same button, now "Ok", must be pressed or exec() would not return.
            if (w->isVisible())
                QTest::mouseClick(w->button1, Qt::LeftButton);
        });
        {
            // The window lives in its own block, so it is destroyed before the result is judged.
            Form w;
            r.result = w.exec();
        }
        // If the window never came up, the handler did not run and `r` holds its defaults; this
        // names the cause before the other checks fail.
        EXPECT_TRUE(user.answered());
        return r;
    }

    // A workbook of cells by (row, column), both from 1; texts as given.
    QString workbook(const QString &name, const QList<std::tuple<int, int, QString>> &cells)
    {
        RegisterOfficePackages();
        TWorkbookPackage package;
        // The book is owned here and freed on return; the package that made it is declared before
        // it and so outlives it.
        std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
        book->NewDoc(QString());
        // The office interface takes the column first and counts from 0, while the tests give row
        // and column from 1. Cell A3, given as (3, 1), becomes SetCellValue(0, 2).
        for (const auto &[row, column, value] : cells)
            book->SetCellValue(column - 1, row - 1, value);
        const QString file = m_dir.filePath(name);
        book->SaveDoc(file);
        book->CloseDoc(false);
        return file;
    }
    // The head of a Suzuki sheet: the label in A2 with the number in A3 and the date in B3 below
    // it, and the three column headings in D5, H5 and L5. Items start at row 6.
    static QList<std::tuple<int, int, QString>> suzukiHead(const QString &delivery)
    {
        return {{2, 1, QStringLiteral("Szállítólevél szám")}, {3, 1, delivery},
                {3, 2, QStringLiteral("2026.12.01")},         {5, 4, QStringLiteral("Alkatrész/Szöveg szám")},
                {5, 8, QStringLiteral("Menny.")},             {5, 12, QStringLiteral("Eladási ár")}};
    }
    // Fills the part, name, quantity and net price in D, E, H and L. The order, selling price and
    // margin stay empty, and the item must still be accepted.
    static void suzukiItem(QList<std::tuple<int, int, QString>> &cells, int row, const QString &part)
    {
        cells << std::tuple{row, 4, part} << std::tuple{row, 5, QStringLiteral("ALKATRÉSZ")}
              << std::tuple{row, 8, QStringLiteral("2")} << std::tuple{row, 12, QStringLiteral("100")};
    }

    // The folder is new for each test, as the fixture object is, and is deleted with its files
    // when the fixture goes.
    QTemporaryDir m_dir;
    std::pair<int, QString> m_brand;
};

// Imports the same file twice: the first run must store both items and close by itself, the second
// must have both refused as duplicates and keep the window open.
TEST_F(BillingImportTest, PeugeotCleanRunIsToldAndASecondRunLogsTheRefusals)
{
    Tdata_mod::Instance()->SetCurrentBrand(12401, QStringLiteral("PEUGEOT"));
    // Of the four lines two are items; the heading and the trailer must not show in the count of
    // lines read. One part comes with the leading zeros and one without, and the quantity "1,5"
    // tries the decimal comma.
    const QString file = write(
        QStringLiteral("psa.txt"),
        {QStringLiteral("0HEADER PEUGEOT 20261201"),
         peugeotLine(u'P', QStringLiteral("H3B-P-1"), QStringLiteral("ORD1"), QStringLiteral("SN1"),
                     QStringLiteral("00009601"), QStringLiteral("FEKBETET"), QStringLiteral("4"),
                     QStringLiteral("20261201"), QStringLiteral("1250"), QStringLiteral("5000")),
         peugeotLine(u'P', QStringLiteral("H3B-P-1"), QStringLiteral("ORD1"), QStringLiteral("SN1"),
                     QStringLiteral("9602"), QStringLiteral("SZURO"), QStringLiteral("1,5"),
                     QStringLiteral("20261201"), QStringLiteral("800"), QStringLiteral("1200")),
         QStringLiteral("9TRAILER")});
    // Messages pile up over the whole test, so the count so far is kept and just the newer ones
    // are compared.
    const qsizetype seen = dialogs.messages().size();
    const Run first = run<Tpeugeot_billingimport_frm>(file);
    EXPECT_EQ(first.result, int(QDialog::Accepted));
    EXPECT_EQ(calls("import_peugeot_billing_data"), 2);
    EXPECT_EQ(first.read, QStringLiteral("2"));
    EXPECT_EQ(first.written, QStringLiteral("2"));
    EXPECT_EQ(dialogs.messages().mid(seen),
              QStringList{QStringLiteral("\"%1\" import fájl betöltése sikeresen befejeződött!").arg(file)});
    // The stored forms differ from the file: "00009601" has lost its zeros and "1,5" is the number
    // 1.5.
    EXPECT_EQ(rows("H3B-P-"), QStringLiteral("H3B-P-1|9601|4|20261201|ORD1,H3B-P-1|9602|1.5|20261201|ORD1"));

    // The same file again: both items are refused, logged, and the window waits for "Ok".
    const qsizetype again = dialogs.messages().size();
    const Run second = run<Tpeugeot_billingimport_frm>(file);
    EXPECT_EQ(second.result, int(QDialog::Accepted));
    EXPECT_EQ(second.read, QStringLiteral("2"));
    EXPECT_EQ(second.written, QStringLiteral("0"));
    EXPECT_EQ(second.log.count(QStringLiteral("Már felírt tétel!")), 2) << second.log.toStdString();
    EXPECT_EQ(second.caption, QStringLiteral("Ok"));
    EXPECT_TRUE(second.startEnabled);
    EXPECT_FALSE(second.stopEnabled);
    // The success message belongs to a run without refusals, so the second run must not show any
    // dialog; its outcome stands in the log alone.
    EXPECT_EQ(dialogs.messages().size(), again);
    // Rows are joined by commas and the values hold none, so one comma means two rows: the second
    // run has added nothing.
    EXPECT_EQ(rows("H3B-P-").count(u','), 1);
}

// A wrong make ends the whole run, unlike a refusal by the server, which is logged before the next
// line is tried.
TEST_F(BillingImportTest, ACitroenFileStopsAtItsFirstItemUnderPeugeot)
{
    Tdata_mod::Instance()->SetCurrentBrand(12401, QStringLiteral("PEUGEOT"));
    const auto item = [](QChar make, const char *part) {
        return peugeotLine(make, QStringLiteral("H3B-C-1"), {}, {}, QString::fromLatin1(part), QStringLiteral("X"),
                           QStringLiteral("1"), QStringLiteral("20261201"), QStringLiteral("1"), QStringLiteral("1"));
    };
    // The last line is a good Peugeot item again. It shows that the run stops at the second line
    // and does not just pass over it.
    const QString file = write(QStringLiteral("citroen.txt"), {item(u'P', "9701"), item(u'C', "9702"), item(u'P', "9703")});
    const Run r = run<Tpeugeot_billingimport_frm>(file);
    EXPECT_EQ(r.result, int(QDialog::Accepted));
    EXPECT_EQ(r.log, QStringLiteral("Nem PEUGEOT márkájú az importálandó adat!"));
    EXPECT_EQ(calls("import_peugeot_billing_data"), 1);
    EXPECT_EQ(r.caption, QStringLiteral("Ok"));
    // The item sent before the wrong make stays stored: the import does not take back what was
    // already written.
    EXPECT_EQ(rows("H3B-C-"), QStringLiteral("H3B-C-1|9701|1|20261201|"));
}

// A refusal takes two log lines here, the reference and then the reason. Refusals from the line
// function and from the server are mixed to show that both are logged in this way and that the run
// goes on after them.
TEST_F(BillingImportTest, MercedesLogsEachRefusalUnderItsReference)
{
    const auto item = [](const char *invoice, const char *line, const char *date) {
        return mercedesLine(25, {{2, QString::fromLatin1(invoice)},
                                 {3, QString::fromLatin1(date)},
                                 {5, QString::fromLatin1(line)},
                                 {8, QStringLiteral("A000%1").arg(QLatin1String(line))},
                                 {10, QStringLiteral("3")},
                                 {11, QStringLiteral("10,5")},
                                 {13, QStringLiteral("9")},
                                 {17, QStringLiteral("12,5")},
                                 {23, QStringLiteral("R-1")}});
    };
    // Five lines: a good item, the same item again, a line cut to 10 fields, an item with the word
    // "sok" as its quantity, and a good one at the end that proves the run got past the three
    // refusals.
    const QString file = write(QStringLiteral("mb.csv"),
                               {item("H3B-M-1", "0010", "2023-04-05"), item("H3B-M-1", "0010", "2023-04-05"),
                                mercedesLine(10, {{2, QStringLiteral("H3B-M-2")}, {5, QStringLiteral("0020")}}),
                                mercedesLine(25, {{2, QStringLiteral("H3B-M-3")}, {5, QStringLiteral("0030")},
                                                  {8, QStringLiteral("A0030")}, {10, QStringLiteral("sok")}}),
                                item("H3B-M-4", "0040", "2023-04-06")});
    const Run r = run<Tmercedes_billingimport_frm>(file);
    EXPECT_EQ(r.result, int(QDialog::Accepted));
    // The short line is refused before anything is sent, so five lines make four calls. The
    // duplicate and the bad quantity do reach the server.
    EXPECT_EQ(calls("import_mrcedes_billing_data_f"), 4);
    EXPECT_EQ(r.read, QStringLiteral("5"));
    EXPECT_EQ(r.written, QStringLiteral("2"));
    const QStringList log = r.log.split(u'\n');
    // Three refusals with two lines each. The size is asserted because the lines below are then
    // read by index.
    ASSERT_EQ(log.size(), 6) << r.log.toStdString();
    EXPECT_EQ(log.at(0), QStringLiteral("H3B-M-1 0010"));
    EXPECT_EQ(log.at(1), QStringLiteral("Már felírt tétel!"));
    EXPECT_EQ(log.at(2), QStringLiteral("H3B-M-2 0020"));
    EXPECT_TRUE(log.at(3).contains(QStringLiteral("10"))) << log.at(3).toStdString();
    EXPECT_EQ(log.at(4), QStringLiteral("H3B-M-3 0030"));
    EXPECT_TRUE(log.at(5).contains(QStringLiteral("sok"))) << log.at(5).toStdString();
    EXPECT_EQ(rows("H3B-M-"), QStringLiteral("H3B-M-1|A0000010|3|20230405|R-1,H3B-M-4|A0000040|3|20230406|R-1"));
    // Ties the fields to their columns: field 13 is the price, field 11 the selling price and
    // field 17 the margin, with "10,5" and "12,5" stored as 10.5 and 12.5.
    EXPECT_EQ(serverValue(QStringLiteral("select price || '|' || sell_price || '|' || margin from billing_data "
                                         "where invoice_number = 'H3B-M-4'")),
              QStringLiteral("9|10.5|12.5"));
}

// Pins two limits of the reading loop at once: how many blank rows end it, and that the count of
// blanks and the row position carry over from one block to the next.
TEST_F(BillingImportTest, SuzukiReadsPastTwoBlankRowsAndIntoTheSecondBlock)
{
    // Items with two blank rows between them fill the first block of 1000 rows; one more
    // item stands in the second; three blank rows after it end the run.
    QList<std::tuple<int, int, QString>> cells = suzukiHead(QStringLiteral("H3B-S-1"));
    int items = 0;
    // Rows 6, 9 and so on to 1008 give 335 items. A first block from row 6 ends at 1005, which is
    // an item row, so the item at 1008 can be reached just by loading the next block. The row
    // number is padded to four digits so that min and max by text follow the rows: "S999" would
    // sort after "S1008".
    for (int row = 6; row <= 1008; row += 3, ++items)
        suzukiItem(cells, row, QStringLiteral("S%1").arg(row, 4, 10, QLatin1Char('0')));
    // Rows 1009 to 1014 are blank, so the run has ended well before this row, and the part must
    // not appear among the stored ones.
    suzukiItem(cells, 1015, QStringLiteral("AFTER-THREE-BLANKS"));
    const QString file = workbook(QStringLiteral("suzuki.xlsx"), cells);
    const qsizetype seen = dialogs.messages().size();
    const Run r = run<Tsuzuki_billingimport_frm>(file);
    EXPECT_EQ(r.result, int(QDialog::Accepted));
    EXPECT_EQ(r.log, QString());
    EXPECT_EQ(calls("import_suzuki_billing_data"), items);
    EXPECT_EQ(r.read, QString::number(items));
    EXPECT_EQ(dialogs.messages().mid(seen),
              QStringList{QStringLiteral("\"%1\" import fájl betöltése sikeresen befejeződött!").arg(file)});
    // The count together with the smallest and largest part shows that the run began at row 6 and
    // ended with row 1008. All the rows share the date from cell B3.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '|' || min(art_number) || '|' || max(art_number) || '|' || "
                                         "min(invoice_date) from billing_data where invoice_number = 'H3B-S-1'")),
              QStringLiteral("%1|S0006|S1008|2026.12.01").arg(items));
}

// First a sheet with several refusals, then one without its quantity heading. The two must differ:
// bad rows leave the good ones stored, a bad heading stops the import before the first call.
TEST_F(BillingImportTest, SuzukiKeepsEveryRefusalAndChecksItsHeadings)
{
    QList<std::tuple<int, int, QString>> cells = suzukiHead(QStringLiteral("H3B-S-2"));
    suzukiItem(cells, 6, QStringLiteral("D1"));
    suzukiItem(cells, 7, QStringLiteral("D1"));
    suzukiItem(cells, 8, QStringLiteral("D2"));
    suzukiItem(cells, 9, QStringLiteral("D2"));
    // The third kind of refusal: a quantity that is not a number. Its message quotes the cell's
    // text.
    cells << std::tuple{10, 4, QStringLiteral("D3")} << std::tuple{10, 8, QStringLiteral("sok")};
    const Run r = run<Tsuzuki_billingimport_frm>(workbook(QStringLiteral("dupes.xlsx"), cells));
    EXPECT_EQ(r.result, int(QDialog::Accepted));
    EXPECT_EQ(r.written, QStringLiteral("2"));
    const QStringList log = r.log.split(u'\n');
    // Four items make two stored and two refused, and the bad quantity is the third refusal. There
    // is one log line for each, without the reference line that the Mercedes window adds. Equal
    // messages are kept and not merged.
    ASSERT_EQ(log.size(), 3) << r.log.toStdString();
    EXPECT_EQ(log.at(0), QStringLiteral("Már felírt tétel!"));
    EXPECT_EQ(log.at(1), QStringLiteral("Már felírt tétel!"));
    EXPECT_TRUE(log.at(2).contains(QStringLiteral("sok"))) << log.at(2).toStdString();

    // Without the quantity heading nothing is sent.
    QList<std::tuple<int, int, QString>> bad = suzukiHead(QStringLiteral("H3B-S-3"));
    // Takes out H5, the quantity heading, by its row and column.
    bad.removeIf([](const auto &c) { return std::get<0>(c) == 5 && std::get<1>(c) == 8; });
    suzukiItem(bad, 6, QStringLiteral("E1"));
    // The item's quantity in H6 goes too, so nothing at all stands in column H and the check must
    // cope with a cell that does not exist.
    bad.removeIf([](const auto &c) { return std::get<0>(c) == 6 && std::get<1>(c) == 8; });
    const Run refused = run<Tsuzuki_billingimport_frm>(workbook(QStringLiteral("nohead.xlsx"), bad));
    // The heading problem is written to the log, not shown in a dialog.
    EXPECT_EQ(refused.log, QStringLiteral("Cikk mennyiségek nem találhatóak"));
    EXPECT_EQ(calls("import_suzuki_billing_data"), 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from billing_data where invoice_number = 'H3B-S-3'")),
              QStringLiteral("0"));
}

TEST_F(BillingImportTest, HyundaiRowsGoToTheDealisProcedure)
{
    // One item by columns: invoice in B, part in D, date in E, order in H, quantity in J and price
    // in L. K and M stay empty, so a run that took the Czech layout would store no quantity or
    // price.
    const auto item = [](int row, const char *part) {
        return QList<std::tuple<int, int, QString>>{
            {row, 1, QStringLiteral("x")}, {row, 2, QStringLiteral("H3B-H-1")}, {row, 4, QString::fromLatin1(part)},
            {row, 5, QStringLiteral("20261201")}, {row, 8, QStringLiteral("ORD-H")}, {row, 10, QStringLiteral("4")},
            {row, 12, QStringLiteral("2500")}};
    };
    // Row 1 is left for headings, which are not needed here, and row 4 is blank. The item in row 5
    // must still be sent, as one blank row does not end the run.
    const QString file = workbook(QStringLiteral("hyundai.xlsx"), item(2, "H-01") + item(3, "H-02") + item(5, "H-03"));
    const Run r = run<Tsk_hyundai_billingimport_frm>(file);
    EXPECT_EQ(r.result, int(QDialog::Accepted));
    EXPECT_EQ(r.log, QString());
    EXPECT_EQ(calls("IMPORT_DEALIS_BILLING_DATA"), 3);
    // The shipment note holds the invoice number, since the sheet gives no other number for it.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(art_number || '=' || quantity || '@' || price || '/' || "
                                         "shipment_note_num, ',') from (select * from billing_data where "
                                         "invoice_number = 'H3B-H-1' order by art_number)")),
              QStringLiteral("H-01=4@2500/H3B-H-1,H-02=4@2500/H3B-H-1,H-03=4@2500/H3B-H-1"));
}

TEST_F(BillingImportTest, DealisSendsTheShippedRowsUpToTheFirstBlankAndNeedsEveryHeading)
{
    // The columns are laid out in the order the import itself lists its headings, so the values in
    // `row` below must follow the same order: status, date, invoice, part, original part,
    // quantity, price, order.
    const QStringList headings = DealisBillingHeadings();
    QList<std::tuple<int, int, QString>> cells;
    for (int c = 0; c < headings.size(); ++c)
        cells << std::tuple{1, c + 1, headings.at(c)};
    const auto row = [&cells](int r, const char *status, const char *part, const char *original) {
        const QStringList v = {QString::fromLatin1(status), "2026.12.01", "H3B-D-1", QString::fromLatin1(part),
                               QString::fromLatin1(original), "2", "1500", "ORD-D"};
        for (int c = 0; c < v.size(); ++c)
            cells << std::tuple{r, c + 1, v.at(c)};
    };
    // The four rows cover a status that is translated, one that is not sent, one with a replaced
    // part, and one behind a gap. Row 3 is skipped without ending the run, or row 4 would not be
    // stored.
    row(2, "SOSIT", "D-01", "D-01");
    row(3, "DELIVERED", "D-02", "D-02");
    row(4, "colectat", "D-03", "D-00");
    row(6, "ARRIVED", "D-04", "D-04"); // after the blank row 5: not read
    const QString file = workbook(QStringLiteral("dealis.xlsx"), cells);
    const qsizetype seen = dialogs.messages().size();
    int result = -1;
    // Driven by hand and not through run(), because the import here is started by btn_import. A
    // clean run closes the window, so the handler has nothing more to press.
    OnModal<Tdealis_billingimport_xls_frm> user([&](Tdealis_billingimport_xls_frm *w) {
        w->Edit7->setText(file);
        takeSent();
        QTest::mouseClick(w->btn_import, Qt::LeftButton);
    });
    {
        Tdealis_billingimport_xls_frm w;
        result = w.exec();
    }
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(calls("IMPORT_DEALIS_BILLING_DATA"), 2);
    EXPECT_EQ(dialogs.messages().mid(seen),
              QStringList{QStringLiteral("\"%1\" import fájl betöltése sikeresen befejeződött!").arg(file)});
    // D-01 has the same part and original part, and its replacement is stored as NULL, shown as
    // "-". D-03 came from D-00 and keeps it.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(art_number || ':' || delivery_status || ':' || "
                                         "ifnull(replacement_finis, '-'), ',') from (select * from billing_data "
                                         "where invoice_number = 'H3B-D-1' order by art_number)")),
              QStringLiteral("D-01:ARRIVED:-,D-03:PICKED:D-00"));

    // Without "Quantity Shipped": told once, nothing sent, the window stays open.
    QList<std::tuple<int, int, QString>> bad;
    // Column 6 holds the quantity, heading and values alike, and leaving it out makes a sheet with
    // a gap. Rows past 4 are dropped as well.
    for (const auto &c : cells)
        if (std::get<1>(c) != 6 && std::get<0>(c) <= 4)
            bad << c;
    const QString badFile = workbook(QStringLiteral("noqty.xlsx"), bad);
    const qsizetype before = dialogs.messages().size();
    bool openAfter = false;
    OnModal<Tdealis_billingimport_xls_frm> again([&](Tdealis_billingimport_xls_frm *w) {
        w->Edit7->setText(badFile);
        takeSent();
        QTest::mouseClick(w->btn_import, Qt::LeftButton);
        // Read before reject(), which hides the window in any case.
        openAfter = w->isVisible();
        // After a missing heading the window does not close by itself, so the handler has to end
        // it or exec() would block the test.
        w->reject();
    });
    {
        Tdealis_billingimport_xls_frm w;
        w.exec();
    }
    ASSERT_TRUE(again.answered());
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(dialogs.messages().mid(before), QStringList{QStringLiteral("Header 'Quantity Shipped' not found !")});
    EXPECT_EQ(calls("IMPORT_DEALIS_BILLING_DATA"), 0);
}

TEST_F(BillingImportTest, AnUnreadableWorkbookIsToldAndTheWindowWaits)
{
    // A plain text file under a workbook's name: the file exists, so the failure comes from
    // opening it as a workbook and not from looking for it.
    const QString file = write(QStringLiteral("broken.xlsx"), {QStringLiteral("this is no workbook")});
    const qsizetype seen = dialogs.messages().size();
    Run r;
    OnModal<Tsuzuki_billingimport_frm> user([&](Tsuzuki_billingimport_frm *w) {
        w->Edit7->setText(file);
        takeSent();
        QTest::mouseClick(w->button1, Qt::LeftButton);
        r.caption = w->button1->text();
        r.startEnabled = w->button1->isEnabled();
        // The run never started, so the window waits and the test must close it. The Rejected
        // result below comes from this call, not from the import.
        w->reject();
    });
    {
        Tsuzuki_billingimport_frm w;
        r.result = w.exec();
    }
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(r.result, int(QDialog::Rejected));
    // The button is back to its starting caption and not "Ok", so another file can be tried in the
    // same window.
    EXPECT_EQ(r.caption, QStringLiteral("Indítás"));
    EXPECT_TRUE(r.startEnabled);
    EXPECT_EQ(dialogs.messages().mid(seen), QStringList{QStringLiteral("A fájl megnyitása nem sikerült!")});
    EXPECT_EQ(qiro::test::paramsOf(takeSent(), QStringLiteral("db.execute_procedure")).size(), 0);
}

TEST_F(BillingImportTest, StopDuringARunEndsItAfterTheCurrentLine)
{
    // Peugeot: the run ends, the window stays open with what was read; Mercedes: the
    // window closes as Cancel once the loop has ended.
    Tdata_mod::Instance()->SetCurrentBrand(12401, QStringLiteral("PEUGEOT"));
    // Five good lines for each maker, each with its own part, so no line could be refused and a
    // count below five can come just from the stop.
    QStringList psa, mb;
    for (int i = 1; i <= 5; ++i) {
        psa << peugeotLine(u'P', QStringLiteral("H3B-X-1"), {}, {}, QStringLiteral("X%1").arg(i), QStringLiteral("N"),
                           QStringLiteral("1"), QStringLiteral("20261201"), QStringLiteral("1"), QStringLiteral("1"));
        mb << mercedesLine(25, {{2, QStringLiteral("H3B-X-2")}, {5, QString::number(i)}, {8, QStringLiteral("Y%1").arg(i)},
                                {10, QStringLiteral("1")}, {11, QStringLiteral("2")}, {13, QStringLiteral("2")},
                                {17, QStringLiteral("0")}});
    }
    struct Case
    {
        bool mercedes;
        QString file;
        int result;
        const char *invoice;
    };
    // The expected result differs: the Peugeot window is closed by the test with "Ok" and gives
    // Accepted, the Mercedes window closes itself as Rejected.
    const Case cases[] = {{false, write(QStringLiteral("stop.txt"), psa), int(QDialog::Accepted), "H3B-X-1"},
                          {true, write(QStringLiteral("stop.csv"), mb), int(QDialog::Rejected), "H3B-X-2"}};
    for (const Case &c : cases) {
        bool openAfterRun = false;
        QString read;
        // Takes the common base class of the two windows, so one handler serves both.
        const auto drive = [&](TBillingImportForm *w) {
            w->Edit7->setText(c.file);
            // Stop is pressed while the first line's messages are let through.
            QTimer::singleShot(0, w, [w] { QTest::mouseClick(w->Button2, Qt::LeftButton); });
            // The click runs the import loop before it returns. The timer set above can fire only
            // once that loop lets events through, which is how Stop gets pressed in the middle of
            // the run.
            QTest::mouseClick(w->button1, Qt::LeftButton);
            read = w->Edit2->text();
            openAfterRun = w->isVisible();
            // Only a window that is still open may be clicked; the Mercedes one has already
            // closed.
            if (openAfterRun)
                QTest::mouseClick(w->button1, Qt::LeftButton);
        };
        int result = -1;
        // The window types differ, so each branch creates its own handler and window, the handler
        // first because exec() blocks.
        if (c.mercedes) {
            OnModal<Tmercedes_billingimport_frm> user(drive);
            Tmercedes_billingimport_frm w;
            result = w.exec();
            EXPECT_TRUE(user.answered());
        } else {
            OnModal<Tpeugeot_billingimport_frm> user(drive);
            Tpeugeot_billingimport_frm w;
            result = w.exec();
            EXPECT_TRUE(user.answered());
        }
        EXPECT_EQ(result, c.result) << c.mercedes;
        EXPECT_EQ(openAfterRun, !c.mercedes);
        // The stop takes effect between lines: the first line is finished and counted, the second
        // is not begun.
        EXPECT_EQ(read, QStringLiteral("1")) << c.mercedes;
        // The line in progress is stored and stays so; stopping does not undo it.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from billing_data where invoice_number = '%1'")
                                  .arg(QLatin1String(c.invoice))),
                  QStringLiteral("1"));
    }
}

TEST_F(BillingImportTest, AMissingFileIsToldAndNothingIsSent)
{
    struct Case
    {
        bool mercedes;
        QString expected;
    };
    // The path lies in the test's own new folder and is never written, so it is sure not to exist.
    const QString missing = m_dir.filePath(QStringLiteral("nincs.txt"));
    // The wording differs by window: the Peugeot message has the word "file" after the path, the
    // Mercedes one has not.
    const Case cases[] = {{false, missing + QStringLiteral(" file nem található!")},
                          {true, missing + QStringLiteral(" nem található!")}};
    for (const Case &c : cases) {
        const qsizetype seen = dialogs.messages().size();
        Run r;
        // The handler is bound to the base class, so it can be set up once, before the branch that
        // picks the window.
        OnModal<TBillingImportForm> user([&](TBillingImportForm *w) {
            w->Edit7->setText(missing);
            takeSent();
            QTest::mouseClick(w->button1, Qt::LeftButton);
            r.caption = w->button1->text();
            r.startEnabled = w->button1->isEnabled();
            // The window stays open after the message, so the test closes it; that is where the
            // Rejected result comes from.
            w->reject();
        });
        if (c.mercedes) {
            Tmercedes_billingimport_frm w;
            r.result = w.exec();
        } else {
            Tpeugeot_billingimport_frm w;
            r.result = w.exec();
        }
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(r.result, int(QDialog::Rejected));
        // The starting caption and an enabled button mean that the path can be corrected and the
        // import started again without reopening the window.
        EXPECT_EQ(r.caption, QStringLiteral("Indítás"));
        EXPECT_TRUE(r.startEnabled);
        EXPECT_EQ(dialogs.messages().mid(seen), QStringList{c.expected});
        EXPECT_EQ(qiro::test::paramsOf(takeSent(), QStringLiteral("db.execute_procedure")).size(), 0);
    }
}

} // namespace
