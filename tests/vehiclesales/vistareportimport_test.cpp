// The VISTA report import: the header lookup (exact names, a missing one named at every
// lookup and read from the column after the last header), the order rows down to the
// first blank column A, and the window against the reference server offscreen: each row
// reaches the server's VISTA order data with the VIN prefix joined to the VIN and a cell
// without a date sent as null; a missing file and a refused row stop it. Counts only the
// orders it seeds (order numbers "T20V…").

#include "chooserfixture.h"

#include "framework/appevents.h"

#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "office/ovworkbook.h"
#include "office/workbookfile.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/core/vistareportrows.h"
#include "vehiclesales/parameters/vhcparametersmodule.h"
#include "vehiclesales/parameters/vistareportimport.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

using choosertest::OnModal;
namespace vr = qiro::vistareport;

namespace {

// A lookup that misses returns the size of the header list, which is the index of the column after
// the last header. With two headers that is 2, and no data cell is expected there.
TEST(VistaReportRows, HeadersAreFoundByTheirExactNameAndAMissingOneIsNamed)
{
    // The third cell holds only spaces, so the list stops at two names. "BODY" stands behind the
    // gap and is not a header, although its cell is filled, and the lookup below treats it as
    // missing.
    const QStringList headers = vr::VistaReportHeaders({QStringLiteral("ORDER_NO"), QStringLiteral("VIN"),
                                                        QStringLiteral("  "), QStringLiteral("BODY")});
    EXPECT_EQ(headers, (QStringList{QStringLiteral("ORDER_NO"), QStringLiteral("VIN")})) << "a blank name ends it";
    QStringList said;
    const auto warn = [&](const QString &m) { said << m; };
    const struct
    {
        const char *name;
        // "order_no" and "VIN " show that neither letter case nor a trailing space is forgiven:
        // both miss and give 2, while the exact names give 0 and 1.
        int column;
    } cases[] = {{"ORDER_NO", 0}, {"VIN", 1}, {"order_no", 2}, {"VIN ", 2}, {"BODY", 2}};
    for (const auto &c : cases)
        EXPECT_EQ(vr::FindHeaderColumn(QLatin1String(c.name), headers, warn), c.column) << c.name;
    // The two hits add nothing to the list, and the three misses are reported in the order of the
    // lookups, each with the name exactly as asked for, trailing space included.
    EXPECT_EQ(said, (QStringList{QStringLiteral("Header 'order_no' not found !"), QStringLiteral("Header 'VIN ' not found !"),
                                 QStringLiteral("Header 'BODY' not found !")}));
    // None of the 120 names is blank, so only the upper limit on headers can shorten this list.
    QVariantList many;
    for (int i = 0; i < 120; ++i)
        many << QStringLiteral("H%1").arg(i);
    EXPECT_EQ(vr::VistaReportHeaders(many).size(), vr::VistaReportMaxHeaders);
}

TEST(VistaReportRows, OrderRowsEndAtTheFirstBlankColumnA)
{
    // Row 0 is the header row and is not counted. "A1" and the number 12345 count, the cell with
    // one space ends the report, and "A4" below it is not reached, so the result is 2.
    const QList<QVariantList> rows{{QStringLiteral("ORDER_NO")}, {QStringLiteral("A1")}, {12345.0},
                                   {QStringLiteral(" ")},        {QStringLiteral("A4")}};
    EXPECT_EQ(vr::VistaReportOrderRows(rows), 2);
    // A cell without a value is as blank as one with spaces; straight under the headers it leaves
    // no order rows at all.
    EXPECT_EQ(vr::VistaReportOrderRows({{QStringLiteral("ORDER_NO")}, {QVariant()}, {QStringLiteral("A2")}}), 0);
}

TEST(VistaReportRows, DatesAreDaysOrNullAndTheVinTakesItsPrefix)
{
    const QStringList headers{QStringLiteral("ORDER_NO"), QStringLiteral("ORDER_DATE"), QStringLiteral("VIN_PREFIX"),
                              QStringLiteral("VIN"),      QStringLiteral("STATUS_DATE"), QStringLiteral("HOLDEND_DATE"),
                              QStringLiteral("PLAN_BUILD_DATE")};
    // The map makes the parameters readable by name whatever their order. The empty third argument
    // stands where the warning callback goes, so this row is also read with nobody to report the
    // missing headers to.
    const auto paramsOf = [&](const QVariantList &row) {
        QMap<QString, QVariant> m;
        for (const auto &[name, value] : vr::VistaReportRowParams(row, headers, {}))
            m.insert(name, value);
        return m;
    };
    // 46000 is the workbook's day number of 2025-12-09.
    const auto p = paramsOf({120034.0, 46000.0, QStringLiteral("WF0N"), QStringLiteral("XXGCHN12345"),
                             QStringLiteral("2026.13.45"), 0.0, QVariant()});
    // Numeric cells arrive as doubles; an order number must come out as "120034", without a
    // decimal part or exponent.
    EXPECT_EQ(p.value(QStringLiteral("pORDER_NO")).toString(), QStringLiteral("120034"));
    EXPECT_EQ(p.value(QStringLiteral("pORDER_DATE")).toDate(), QDate(2025, 12, 9));
    EXPECT_EQ(p.value(QStringLiteral("pVIN")).toString(), QStringLiteral("WF0NXXGCHN12345"));
    // Four ways to have no date: a text with month 13, the number 0, an empty cell, and ETA_DATE,
    // which is not among the headers. The contains() check is needed because value() gives a null
    // for an absent key too, so a parameter that was left out would pass as a null date.
    for (const char *date : {"pSTATUS_DATE", "pHOLDEND_DATE", "pPLAN_BUILD_DATE", "petadate"}) {
        ASSERT_TRUE(p.contains(QLatin1String(date))) << date;
        EXPECT_TRUE(p.value(QLatin1String(date)).isNull()) << date;
    }
    EXPECT_EQ(p.value(QStringLiteral("pBODY")).toString(), QString()) << "a missing column reads empty";
    // There is one parameter for each report column, also for those the row lacks. As the map
    // would merge equal names, the size also shows that no name occurs twice.
    EXPECT_EQ(p.size(), int(vr::VistaReportColumns().size()));
}

class VistaReportImport : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // The program's start-up makes the workbook package known.
        RegisterOfficePackages();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // A report: the header row, then the rows as given (column by column).
    QString writeReport(const QString &name, const QStringList &headers, const QList<QVariantList> &rows)
    {
        // Headers go to row 0 and data row r to sheet row r + 1. A data row may be shorter than
        // the header list: the cells beyond its end are not written, which is how the tests make
        // blank or partly filled rows.
        qiro::office::WorkbookData book;
        qiro::office::WorkbookSheet *sheet = book.AddSheet(QStringLiteral("Report"));
        for (int c = 0; c < headers.size(); ++c)
            sheet->CellRef(0, c).value = headers.at(c);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                sheet->CellRef(r + 1, c).value = rows.at(r).at(c);
        const QString file = m_dir.filePath(name);
        qiro::office::WriteWorkbookFile(book, file);
        return file;
    }

    QStringList importedOrders()
    {
        // The inner select sorts before the numbers are joined, so the result can be compared with
        // a list in fixed order. The prefix filter leaves out orders that the server already had.
        const QString orders = serverValue(QStringLiteral(
            "select group_concat(order_no, ',') from (select order_no from vistaotd_nobcm where order_no like "
            "'T20V%' order by order_no)"));
        // Splitting an empty string would give a list with one empty entry, so no orders is
        // answered with an empty list.
        return orders.isEmpty() ? QStringList() : orders.split(u',');
    }

    // Runs the import as a user would, through the file field and the button. The window is gone
    // when this returns, so the tests judge the run by the server's rows and the messages
    // collected. The exposure check leaves only this helper when it fails, not the test that
    // called it.
    void runImport(const QString &file)
    {
        Tnobcm_vista_import_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.e_file->setText(file);
        QTest::mouseClick(w.btn_import, Qt::LeftButton);
    }

    // The directory and the workbooks written to it are removed when the fixture object is
    // destroyed.
    QTemporaryDir m_dir;
};

// PLANT and STATUS_DATE are left out on purpose for the tests: their warnings are counted below. A
// header added here shifts the cells of the rows that follow this order.
const QStringList kHeaders{QStringLiteral("ORDER_NO"),   QStringLiteral("MODEL 2"), QStringLiteral("ORDER_DATE"),
                           QStringLiteral("VIN_PREFIX"), QStringLiteral("VIN"),     QStringLiteral("STATUS_ORDER"),
                           QStringLiteral("ETA_DATE"),   QStringLiteral("OPTION_LIST")};

TEST_F(VistaReportImport, OpensFromItsMenuRow)
{
    RegisterVhcParameters();
    QString title;
    // The handler is in place before the opener is called and closes the window itself. The title
    // is copied out because the window can't be asked for it afterwards.
    OnModal<Tnobcm_vista_import_frm> window([&](Tnobcm_vista_import_frm *w) {
        title = w->windowTitle();
        EXPECT_LE(w->width(), 1366);
        w->reject();
    });
    ASSERT_TRUE(
        TModuleOpeners::Call(nullptr, QStringLiteral("Tnobcm_vista_import_frm"), {}, QStringLiteral("vehicles")));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(title.endsWith(QStringLiteral("Vista riport import"))) << title.toStdString();
}

TEST_F(VistaReportImport, EveryOrderRowReachesTheServerAndMissingHeadersAreNamedPerRow)
{
    // The first row has a good order date (46000 is 2025-12-09) and an impossible ETA; the second
    // has a text as its order date and 46010, ten days later, as its ETA. Each row thus proves one
    // date sent and one sent as null. The third row has a blank column A, so T20V-9 below it must
    // not arrive.
    const QString file = writeReport(
        QStringLiteral("vista.xlsx"), kHeaders,
        {{QStringLiteral("T20V-1"), QStringLiteral("FOCUS"), 46000.0, QStringLiteral("WF0N"),
          QStringLiteral("XXGCHN20001"), QStringLiteral("600"), QStringLiteral("2026.13.45"),
          QStringLiteral("ACDAB ADFAB")},
         {QStringLiteral("T20V-2"), QStringLiteral("KUGA"), QStringLiteral("nem dátum"), QStringLiteral("WF0A"),
          QStringLiteral("XXWPMA20002"), QStringLiteral("400"), 46010.0, QString()},
         {QString()},
         {QStringLiteral("T20V-9"), QStringLiteral("PUMA")}});
    runImport(file);
    EXPECT_EQ(importedOrders(), (QStringList{QStringLiteral("T20V-1"), QStringLiteral("T20V-2")}))
        << "the blank A ends the report";
    // ifnull turns a null date into the word "null", so it can be told from an empty text, and
    // substr keeps the first ten characters, the day without any time.
    EXPECT_EQ(serverValue(QStringLiteral("select vin || '|' || model2 || '|' || substr(order_date, 1, 10) || '|' || "
                                         "ifnull(etadate, 'null') || '|' || opt_list from vistaotd_nobcm where "
                                         "order_no = 'T20V-1'")),
              QStringLiteral("WF0NXXGCHN20001|FOCUS|2025-12-09|null|ACDAB ADFAB"));
    EXPECT_EQ(serverValue(QStringLiteral("select ifnull(order_date, 'null') || '|' || substr(etadate, 1, 10) || '|' "
                                         "|| status_order from vistaotd_nobcm where order_no = 'T20V-2'")),
              QStringLiteral("null|2025-12-19|400"));
    const QStringList said = dialogs.messages();
    // "PLANT" once per row, "STATUS_DATE" twice per row (a date column is read twice).
    EXPECT_EQ(said.count(QStringLiteral("Header 'PLANT' not found !")), 2);
    // Two order rows with two reads each make four warnings; the blank row and the one below it
    // add none.
    EXPECT_EQ(said.count(QStringLiteral("Header 'STATUS_DATE' not found !")), 4);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().contains(file)) << said.last().toStdString();
    EXPECT_TRUE(said.last().contains(QStringLiteral("sikeresen"))) << said.last().toStdString();
}

// The blank cell stands directly under the headers, so there are no order rows and T20V-3 is not
// sent. The headers are looked up while a row is read, so without rows the missing PLANT isn't
// reported either.
TEST_F(VistaReportImport, AnEmptySecondRowImportsNothing)
{
    const QString file = writeReport(QStringLiteral("ures.xlsx"), kHeaders,
                                     {{QString()}, {QStringLiteral("T20V-3"), QStringLiteral("FOCUS")}});
    runImport(file);
    EXPECT_TRUE(importedOrders().isEmpty());
    EXPECT_EQ(dialogs.messages().count(QStringLiteral("Header 'PLANT' not found !")), 0);
}

TEST_F(VistaReportImport, AMissingFileIsNamedAndNothingIsSent)
{
    const QString file = m_dir.filePath(QStringLiteral("nincs.xlsx"));
    runImport(file);
    // Exactly one message also means that neither a header warning nor a success message followed.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), file + QStringLiteral(" nem található!"));
    EXPECT_TRUE(importedOrders().isEmpty());
}

// The first row is stored, the second is refused for its empty order number, and the third is not
// sent. T20V-4 stays on the server: the rows go one by one and a refusal does not undo the earlier
// ones.
TEST_F(VistaReportImport, ARowTheServerRefusesStopsTheImportAndKeepsTheRowsBefore)
{
    // Column A holds the model, so the row without an order number is still read and sent.
    const QString file = writeReport(QStringLiteral("hibas.xlsx"), {QStringLiteral("MODEL 2"), QStringLiteral("ORDER_NO")},
                                     {{QStringLiteral("FOCUS"), QStringLiteral("T20V-4")},
                                      {QStringLiteral("KUGA"), QString()},
                                      {QStringLiteral("PUMA"), QStringLiteral("T20V-6")}});
    // The program's error display.
    TZAppEventsList::CreateInstance();
    QStringList errors;
    TZAppEvents events;
    // The refusal is raised inside the button's click and ends up in this handler, so runImport
    // returns normally and the error has to be collected here. The list is declared before the
    // events object and so outlives the handler that writes to it.
    events.OnException = [&](QObject *, const Exception &e) { errors << e.Message(); };
    runImport(file);
    EXPECT_EQ(importedOrders(), QStringList{QStringLiteral("T20V-4")});
    ASSERT_EQ(errors.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(errors.first().contains(QStringLiteral("ORDER_NO"))) << errors.first().toStdString();
    for (const QString &m : dialogs.messages())
        EXPECT_FALSE(m.contains(QStringLiteral("sikeresen"))) << "no success after a refused row";
}

} // namespace
