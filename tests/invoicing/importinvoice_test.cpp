// The external invoice import: the header columns found in any order (a later column of
// the same text winning), the date cells as sent, and the window against the reference
// server with a workbook written for the test: rows with a bad amount or an unknown
// partner reported by their invoice numbers and nothing of them imported, two blank
// rows passed and three ending the run; a header without a column imports nothing;
// an old binary workbook and a semicolon text file in the regional code page alike.

#include "chooserfixture.h"

#include "controls/requiredfield.h"

#include "invoicing/other/importinvoice.h"
#include "masterdata/attachments/isdocimport.h"
#include "invoicing/search/billheadersearch.h"
#include "office/ovapi.h"
#include "office/ovworkbook.h"
#include "testpaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace choosertest;
using namespace qiro::invoicing;

TEST(ExternalInvoiceImport, HeaderColumnsAndDateCells)
{
    QVariantList header{QStringLiteral("Megj"), QStringLiteral("HivEloleg"), QStringLiteral("Kelt"),
                        QStringLiteral("Teljesites"), QStringLiteral("Lejarat"), QStringLiteral("Szamlaszam"),
                        QStringLiteral("PNev"), QStringLiteral("Alap10"), QStringLiteral("Alap16"),
                        QStringLiteral("Ado16"), QStringLiteral("cikkmegnev"), QStringLiteral("Kelt")};
    const QList<int> found = FindExternalInvoiceColumns(header);
    EXPECT_EQ(found, (QList<int>{3, 11, 4, 5, 6, 7, 8, 9, 10, 1}));
    header[1] = QStringLiteral("Hiv Eloleg");
    EXPECT_EQ(FindExternalInvoiceColumns(header).last(), -1);
    // Beyond column X nothing counts.
    QVariantList wide(30);
    wide[25] = QStringLiteral("Kelt");
    EXPECT_EQ(FindExternalInvoiceColumns(wide).at(1), -1);

    const struct
    {
        QVariant cell;
        QVariant sent;
    } dates[] = {{45292.0, QStringLiteral("2024-01-01")},
                 {45292.75, QStringLiteral("2024-01-01")},
                 {QDate(2024, 2, 29), QStringLiteral("2024-02-29")},
                 {QStringLiteral("2024.01.05"), QStringLiteral("2024.01.05")},
                 {QString(), QVariant()},
                 {QVariant(), QVariant()}};
    for (const auto &d : dates)
        EXPECT_EQ(ExternalInvoiceDate(d.cell), d.sent) << d.cell.toString().toStdString();
}

namespace {

class ImportInvoiceTest : public ChooserSessionTest
{
protected:
    // A workbook with the header and the rows (cells by column).
    QString workbook(const QVariantList &header, const QList<QVariantList> &rows)
    {
        RegisterOfficePackages();
        TWorkbookPackage package;
        std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
        book->NewDoc(QString());
        for (int c = 0; c < header.size(); ++c)
            book->SetCellValue(c, 0, header.at(c));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                if (rows.at(r).at(c).isValid())
                    book->SetCellValue(c, r + 1, rows.at(r).at(c));
        const QString file = dir.filePath(QStringLiteral("szamlak.xlsx"));
        book->SaveDoc(file);
        book->CloseDoc(false);
        return file;
    }
    // Runs the window on the file: outgoing, prefix KIS; the memo and the counters.
    QStringList run(const QString &file, bool &closed)
    {
        QStringList seen;
        closed = false;
        OnModal<Timport_invoice_frm> window([&](Timport_invoice_frm *w) {
            QTest::mouseClick(w->cb_kimeno, Qt::LeftButton);
            EXPECT_FALSE(w->cb_bejovo->isChecked());
            const int at = w->dbc_prefix->findData(QStringLiteral("KIS"));
            EXPECT_GT(at, 0);
            w->dbc_prefix->setCurrentIndex(at);
            w->dbc_book->setCurrentIndex(1);
            w->dbc_bank_paytype->setCurrentIndex(1);
            w->dbc_cash_paytype->setCurrentIndex(1);
            w->Edit7->setText(file);
            QTest::mouseClick(w->button1, Qt::LeftButton);
            if (!w->isVisible()) {
                closed = true;
                return;
            }
            seen << w->memo->toPlainText() << w->e_linenumber->text() << w->e_processed->text() << w->button1->text();
            QTest::mouseClick(w->button1, Qt::LeftButton);
            EXPECT_FALSE(w->isVisible());
        });
        ShowExternalInvoiceImport();
        EXPECT_TRUE(window.answered());
        return seen;
    }
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The program registers the office packages at start; a test reading a file it
        // did not write itself needs them too.
        RegisterOfficePackages();
        serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, "
                                 "description, prefix_group_id, ser_length) values (9981, 'KIS', 1, 2, 7, "
                                 "'Külső számla', 3, 6)"));
    }
    QTemporaryDir dir;
    const QVariantList header{QStringLiteral("Szamlaszam"), QStringLiteral("Teljesites"), QStringLiteral("Kelt"),
                              QStringLiteral("Lejarat"), QStringLiteral("Megjegyzes"), QStringLiteral("PNev"),
                              QStringLiteral("Alap10"), QStringLiteral("Alap16"), QStringLiteral("Ado16"),
                              QStringLiteral("cikkmegnev"), QStringLiteral("HivEloleg")};
    QVariantList row(const char *number, const QVariant &net, const char *partner = "Dunakanyar Flotta Kft.")
    {
        return {QString::fromLatin1(number), QDate(2026, 12, 1), QDate(2026, 12, 1), QDate(2026, 12, 9), QString(),
                QString::fromUtf8(partner), 0.0, net, 2700.0, QStringLiteral("Szervizdíj"), QString()};
    }
};

// The header search offers "Egyedi számla import" where the installation imports single
// invoices, and only there; on a Czech installation it takes the supplier's electronic
// invoice file instead of a workbook.
TEST_F(ImportInvoiceTest, TheHeaderSearchOffersTheImportWhereSingleInvoicesAreImported)
{
    const qiro::test::KeptRows locality(server.port(), QStringLiteral("system_params"),
                                        QStringLiteral("code = 'locality_version'"));
    // The electronic invoice is imported for the brand in hand: none is asked for here.
    const qiro::test::FlagSetting anyBrand(server.port(), QStringLiteral("main_brand_required"), false);
    struct Case
    {
        const char *name;
        bool on;
        const char *country;
    };
    const Case cases[] = {{"off", false, "HU"}, {"on", true, "HU"}, {"off in CZ", false, "CZ"}, {"on in CZ", true, "CZ"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qiro::test::FlagSetting flag(server.port(), QStringLiteral("enable_invoice_import"), c.on);
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'locality_version'")
                      .arg(QLatin1String(c.country)));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        TBillheader_search_frm search;
        search.show();
        EXPECT_EQ(search.mi_import_invoice->isVisible(), c.on);
        if (!c.on)
            continue;
        const bool czech = QLatin1String(c.country) == QLatin1String("CZ");
        OnModal<Timport_invoice_frm> workbook([](Timport_invoice_frm *w) { QTest::mouseClick(w->Button2, Qt::LeftButton); });
        OnModal<Timport_isdoc_frm> isdoc([](Timport_isdoc_frm *w) { w->reject(); });
        search.mi_import_invoice->trigger();
        EXPECT_EQ(workbook.answered(), !czech);
        EXPECT_EQ(isdoc.answered(), czech) << dialogs.messages().join(u'|').toStdString();
    }
}

} // namespace

TEST_F(ImportInvoiceTest, RowsAreImportedWholeOrReportedByTheirNumbers)
{
    const QString file = workbook(header, {row("K-1001", 10000.0), row("K-1002", QStringLiteral("12x")),
                                           row("K-1003", 5000.0, "Nincs Ilyen Kft."), {}, {}, row("K-1004", 8000.0),
                                           {}, {}, {}, row("K-1005", 9000.0)});
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool closed = false;
    const QStringList seen = run(file, closed);
    ASSERT_FALSE(closed);
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.at(0), QStringLiteral("K-1002 Hibás összeg: 12x\nK-1003 Ismeretlen partner: Nincs Ilyen Kft."));
    EXPECT_EQ(seen.at(1), QStringLiteral("4"));
    EXPECT_EQ(seen.at(2), QStringLiteral("2"));
    EXPECT_EQ(seen.at(3), QStringLiteral("Ok"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(filing_prefix || '=' || gross_value || '/' || "
                                         "substr(perform_date, 1, 10), ',') from (select * from invoice where prefix = "
                                         "'KIS' order by inv_id)")),
              QStringLiteral("K-1001=12700/2026-12-01,K-1004=10700/2026-12-01"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from inv_item i join invoice v on v.inv_id = i.inv_id where "
                                         "v.prefix = 'KIS'")),
              QStringLiteral("2"));
}

TEST_F(ImportInvoiceTest, DatesTypedAsTextAreReadTheHungarianWay)
{
    // A date typed as text reaches the server unchanged: "2026.12.10", with a closing dot
    // or blanks, and slashes are dates; a text that is no date is reported on its row.
    const auto typed = [&](const char *number, const char *perform, const char *created, const char *deadline) {
        QVariantList r = row(number, 10000.0);
        r[1] = QString::fromUtf8(perform);
        r[2] = QString::fromUtf8(created);
        r[3] = QString::fromUtf8(deadline);
        return r;
    };
    const QString file = workbook(header, {typed("K-5001", "2026.12.10", "2026.12.10.", "2026. 12. 18."),
                                           typed("K-5002", "2026/12/11", "2026-12-11", "2026.12.11"),
                                           typed("K-5003", "2026.13.01", "2026.12.12", "2026.12.12"),
                                           typed("K-5004", "május 3.", "2026.12.12", "2026.12.12")});
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool closed = false;
    const QStringList seen = run(file, closed);
    ASSERT_FALSE(closed);
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.at(0), QStringLiteral("K-5003 Hibás dátum: 2026.13.01\nK-5004 Hibás dátum: május 3."));
    EXPECT_EQ(seen.at(2), QStringLiteral("2"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(filing_prefix || '=' || substr(perform_date, 1, 10) || '/' "
                                         "|| substr(create_date, 1, 10) || '/' || substr(deadline_date, 1, 10), ',') "
                                         "from (select * from invoice where prefix = 'KIS' order by inv_id)")),
              QStringLiteral("K-5001=2026-12-10/2026-12-10/2026-12-18,K-5002=2026-12-11/2026-12-11/2026-12-11"));
}

TEST_F(ImportInvoiceTest, AMissingColumnImportsNothing)
{
    QVariantList shortHeader = header;
    shortHeader.removeLast();
    const QString file = workbook(shortHeader, {row("K-2001", 10000.0)});
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool closed = false;
    const QStringList seen = run(file, closed);
    ASSERT_FALSE(closed);
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.at(0), QStringLiteral("Hiányzó oszlop: HivEloleg"));
    EXPECT_TRUE(seen.at(2).isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where prefix = 'KIS'")), QStringLiteral("0"));
}

TEST_F(ImportInvoiceTest, AFlawlessFileEndsWithTheSuccessMessage)
{
    const QString file = workbook(header, {row("K-3001", 10000.0)});
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool closed = false;
    run(file, closed);
    EXPECT_TRUE(closed);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("sikeresen"))) << dialogs.messages().last().toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where prefix = 'KIS'")), QStringLiteral("1"));
}

TEST_F(ImportInvoiceTest, ALongWorkbookIsReadPageByPageWithoutLosingAPagesFirstRow)
{
    // 2500 rows: an invoice on every third row (two blank rows pass) and on the first row
    // of the second and the third page of 1000 rows.
    QList<QVariantList> rows;
    QStringList expected;
    for (int d = 0; d < 2500; ++d) {
        if (d % 3 == 0 || d == 1000 || d == 2000) {
            const QByteArray number = "K-" + QByteArray::number(10000 + d);
            rows << row(number.constData(), 1000.0 + d);
            expected << QString::fromLatin1(number);
        } else {
            rows << QVariantList{};
        }
    }
    const QString file = workbook(header, rows);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool closed = false;
    run(file, closed);
    EXPECT_TRUE(closed) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where prefix = 'KIS'")),
              QString::number(expected.size()));
    // The last row of the first page and the first rows of the next two, with their amounts.
    for (const int d : {999, 1000, 2000, 2001, 2499})
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where prefix = 'KIS' and filing_prefix = "
                                             "'K-%1' and abs(gross_value - %2) < 0.01")
                                  .arg(10000 + d)
                                  .arg(1000 + d + 2700)),
                  QStringLiteral("1"))
            << d;
}

TEST_F(ImportInvoiceTest, AnOldFormWorkbookAndASemicolonTextAreImportedAlike)
{
    // The same four invoices: a bad amount reported, a decimal amount taken, the row after
    // three blank rows never reached.
    const QString csv = dir.filePath(QStringLiteral("szamlak.csv"));
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Saved in the Central European code page, as the office programs of the region do.
        f.write("Szamlaszam;Teljesites;Kelt;Lejarat;Megjegyzes;PNev;Alap10;Alap16;Ado16;cikkmegnev;HivEloleg\r\n"
                "K-4001;2024-03-01;2024-03-01;2024-03-09;els\xF5;Dunakanyar Flotta Kft.;0;10000;2700;Szervizd\xEDj;\r\n"
                "K-4002;2024-03-04;2024-03-04;2024-03-12;;Dunakanyar Flotta Kft.;0;12x;2700;Alkatr\xE9sz;\r\n"
                "K-4003;2024-03-05;2024-03-05;2024-03-13;;Dunakanyar Flotta Kft.;0;8000,5;2160;Olajcsere;\r\n"
                "\r\n;;;\r\n\r\n"
                "K-4004;2024-03-06;2024-03-06;2024-03-14;;Dunakanyar Flotta Kft.;0;9000;2430;Mos\xE1s;\r\n");
    }
    const QString xls = dir.filePath(QStringLiteral("szamlak.xls"));
    ASSERT_TRUE(QFile::copy(qiro::test::SourceFolder() + QStringLiteral("/tests/office/data/szamlak.xls"), xls));
    // The stored workbook's invoices are of March 2024, which the demo's books have closed
    // since: the import writes no invoice into a closed period, so here the periods are open.
    for (const char *close : {"acc_close_date", "acc_module_close_date"})
        serverSql(QStringLiteral("update %1 set c_date = '2023-12-31 00:00:00' where c_date > '2023-12-31'")
                      .arg(QLatin1String(close)));
    serverSql(QStringLiteral("update acc_year set status = 'E' where status = 'Z'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    for (const QString &file : {xls, csv}) {
        SCOPED_TRACE(file.toStdString());
        bool closed = false;
        const QStringList seen = run(file, closed);
        ASSERT_FALSE(closed);
        ASSERT_EQ(seen.size(), 4);
        EXPECT_EQ(seen.at(0), QStringLiteral("K-4002 Hibás összeg: 12x"));
        EXPECT_EQ(seen.at(1), QStringLiteral("3"));
        EXPECT_EQ(seen.at(2), QStringLiteral("2"));
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(filing_prefix || '=' || cast(round(gross_value * 10) as integer) "
                                             "|| '/' "
                                             "|| substr(deadline_date, 1, 10), ',') from (select * from invoice where "
                                             "prefix = 'KIS' order by inv_id)")),
                  QStringLiteral("K-4001=127000/2024-03-09,K-4003=101605/2024-03-13"));
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(art_name, ',') from (select i.art_name from inv_item i "
                                             "join invoice v on v.inv_id = i.inv_id where v.prefix = 'KIS' order by "
                                             "v.inv_id)")),
                  QStringLiteral("Szervizdíj,Olajcsere"));
        serverSql(QStringLiteral("delete from inv_item where inv_id in (select inv_id from invoice where prefix = 'KIS')"));
        serverSql(QStringLiteral("delete from invoice where prefix = 'KIS'"));
    }
}

TEST_F(ImportInvoiceTest, TheFourChoicesAreRequiredFieldsAndAnEmptyOneStopsTheStart)
{
    const QString file = workbook(header, {row("K-6001", 10000.0)});
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList problems;
    OnModal<Timport_invoice_frm> window([&](Timport_invoice_frm *w) {
        EXPECT_TRUE(qiro::test::showAndActivate(w));
        QComboBox *const boxes[] = {w->dbc_prefix, w->dbc_book, w->dbc_bank_paytype, w->dbc_cash_paytype};
        QTest::mouseClick(w->cb_kimeno, Qt::LeftButton);
        w->dbc_prefix->setCurrentIndex(w->dbc_prefix->findData(QStringLiteral("KIS")));
        w->Edit7->setText(file);
        // Each choice left empty in turn, the others filled: the start is refused on it.
        for (QComboBox *empty : boxes) {
            for (QComboBox *box : boxes)
                if (box != w->dbc_prefix)
                    box->setCurrentIndex(box == empty ? 0 : 1);
            if (empty == w->dbc_prefix)
                w->dbc_prefix->setCurrentIndex(0);
            TZCustomRequiredField *mark = GetRequiredField(empty);
            if (!mark || !mark->Required() || !mark->Empty())
                problems << empty->objectName() + QStringLiteral(": not marked as an empty required field");
            const qsizetype before = dialogs.messages().size();
            QTest::mouseClick(w->button1, Qt::LeftButton);
            if (dialogs.messages().size() != before + 1 ||
                dialogs.messages().last() != qiro::test::RequiredRefusal(empty))
                problems << empty->objectName() + QStringLiteral(": ") + dialogs.messages().mid(before).join(u'|');
            if (QApplication::focusWidget() != empty)
                problems << empty->objectName() + QStringLiteral(": the focus is elsewhere");
            if (w->button1->text() != QStringLiteral("Start") || !w->isVisible())
                problems << empty->objectName() + QStringLiteral(": the window went on");
            if (empty == w->dbc_prefix)
                w->dbc_prefix->setCurrentIndex(w->dbc_prefix->findData(QStringLiteral("KIS")));
        }
        QTest::mouseClick(w->Button2, Qt::LeftButton);
    });
    ShowExternalInvoiceImport();
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where prefix = 'KIS'")), QStringLiteral("0"));
}

TEST_F(ImportInvoiceTest, EachDirectionOffersTheDemoPrefixOfItsKind)
{
    const qiro::test::FlagSetting flag(server.port(), QStringLiteral("enable_invoice_import"), true);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList outgoing, incoming;
    OnModal<Timport_invoice_frm> window([&](Timport_invoice_frm *w) {
        const auto values = [w] {
            QStringList out;
            for (int i = 0; i < w->dbc_prefix->count(); ++i)
                out << w->dbc_prefix->itemData(i).toString();
            return out;
        };
        QTest::mouseClick(w->cb_kimeno, Qt::LeftButton);
        outgoing = values();
        QTest::mouseClick(w->cb_bejovo, Qt::LeftButton);
        EXPECT_FALSE(w->cb_kimeno->isChecked());
        incoming = values();
        QTest::mouseClick(w->Button2, Qt::LeftButton);
    });
    // Opened as a person does: the header search's menu item.
    TBillheader_search_frm search;
    search.show();
    ASSERT_TRUE(search.mi_import_invoice->isVisible());
    search.mi_import_invoice->trigger();
    ASSERT_TRUE(window.answered());
    // Vehicle invoices issued elsewhere go out, paper cost invoices come in.
    EXPECT_TRUE(outgoing.contains(QStringLiteral("KJSZ"))) << outgoing.join(u',').toStdString();
    EXPECT_FALSE(outgoing.contains(QStringLiteral("BKSZ")));
    EXPECT_TRUE(incoming.contains(QStringLiteral("BKSZ"))) << incoming.join(u',').toStdString();
    EXPECT_FALSE(incoming.contains(QStringLiteral("KJSZ")));
}

// A prefix is offered for the import by its kind, whatever group holds it: an outgoing
// vehicle invoice prefix moved to a group of its own (for its copy texts) is still offered.
TEST_F(ImportInvoiceTest, APrefixInAnInvoiceGroupOfItsOwnIsOfferedByItsKind)
{
    serverSql(QStringLiteral("insert into prefix_group (prefix_group_id, code, description, bizt_id) values (9982, "
                             "'KULSO_SZAMLA', 'Külső számlák', 3)"));
    serverSql(QStringLiteral("update prefix set prefix_group_id = 9982 where prefix_id = 9981"));
    const qiro::test::FlagSetting flag(server.port(), QStringLiteral("enable_invoice_import"), true);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList outgoing;
    OnModal<Timport_invoice_frm> window([&](Timport_invoice_frm *w) {
        QTest::mouseClick(w->cb_kimeno, Qt::LeftButton);
        for (int i = 0; i < w->dbc_prefix->count(); ++i)
            outgoing << w->dbc_prefix->itemData(i).toString();
        QTest::mouseClick(w->Button2, Qt::LeftButton);
    });
    TBillheader_search_frm search;
    search.show();
    search.mi_import_invoice->trigger();
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(outgoing.contains(QStringLiteral("KIS"))) << outgoing.join(u',').toStdString();
    EXPECT_TRUE(outgoing.contains(QStringLiteral("KJSZ"))) << outgoing.join(u',').toStdString();
}
