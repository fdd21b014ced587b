// The manufacturer's Siebel CRM report and the Vista order import against the stand-in:
// the records of a workbook, the import with its log, a missing workbook, the permission
// written at once, rows sent one call each and a sent row no longer changed.

#include "chooserfixture.h"

#include "base/clock.h"
#include "base/jsondoc.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/hyundai/hyundaiwindows.h"
#include "interfaces/importer/yrcgrid.h"
#include "office/ovapi.h"
#include "office/ovworkbook.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/logindialog.h"
#include "shell/portalconnection.h"
#include "shell/texteditordialog.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

using choosertest::OnModal;

// Works on plain rows in memory, with no session or workbook file. A record is a pair of sheet
// rows: the upper one carries the position and the call-off date, the lower one the VIN, the order
// number and the other two dates.
TEST(VistaRecords, TwoRowsEachFromRowThreeUntilColumnAIsBlank)
{
    // A thousand empty rows stand behind the few filled ones, so the reader has to stop at the
    // blank cell in column A and not at the end of the list.
    QList<QVariantList> rows(1000);
    // The row is counted from 1 as on the sheet, the column from 0. The row is padded with null
    // values up to the wanted column first, since assigning past the end of the list is not
    // allowed: put(3, 7) after put(3, 4) grows row 3 from five cells to eight.
    const auto put = [&rows](int row, int column, const QVariant &v) {
        QVariantList &line = rows[row - 1];
        while (line.size() <= column)
            line << QVariant();
        line[column] = v;
    };
    // A title in column A above row 3 must not be taken for a record; the first record below is
    // expected at row 3.
    put(1, 0, QStringLiteral("Vista order report"));
    // Record of rows 3-4 with every date, rows 5-6 without the order date.
    put(3, 0, QStringLiteral("Tucson"));
    put(3, 4, QStringLiteral("P-12"));
    put(3, 7, QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    put(4, 0, QStringLiteral("TMAH351AGSJ250412"));
    // Column 4 means different things in the two rows: the position "P-12" above, the order date
    // here below.
    put(4, 4, QDateTime(QDate(2026, 2, 20), QTime(0, 0)));
    // A number cell arrives as a double and must come out as "4501234", without decimals or
    // exponent. The second record has its number as text, so both kinds of cell are covered.
    put(4, 5, 4501234.0);
    put(4, 6, 46082.0); // a workbook day number: 2026-03-01
    put(5, 0, QStringLiteral("Kona"));
    put(5, 4, QStringLiteral("P-13"));
    put(6, 0, QStringLiteral("TMAH351AGSJ250433"));
    put(6, 5, QStringLiteral("4501240"));
    // Spaces alone count as blank and end the list, so the text in row 9 is never reached and two
    // records remain.
    put(7, 0, QStringLiteral("   "));
    put(9, 0, QStringLiteral("after the end"));
    const QList<TVistaRecord> records = VistaRecordsOf(rows);
    ASSERT_EQ(records.size(), 2);
    // firstRow keeps the sheet's own row number, counted from 1; the import log tested further
    // down names its lines by the same number.
    EXPECT_EQ(records.at(0).firstRow, 3);
    EXPECT_EQ(records.at(1).firstRow, 5);
    EXPECT_EQ(records.at(0).orderNum, QStringLiteral("4501234"));
    EXPECT_EQ(records.at(0).setDate, QDate(2026, 3, 1));
    const QVariant first = VistaRecordDocument(records.at(0));
    // The fallback text tells a member that could not be read from one that holds an empty string.
    const auto member = [](const QVariant &d, const char *name) {
        return JsonReadStr(d, QLatin1String(name), QStringLiteral("<none>"));
    };
    EXPECT_EQ(member(first, "date"), QStringLiteral("2026-02-20"));
    EXPECT_EQ(member(first, "date_call_off"), QStringLiteral("2026-03-02"));
    EXPECT_EQ(member(first, "set_date"), QStringLiteral("2026-03-01"));
    EXPECT_EQ(member(first, "position"), QStringLiteral("P-12"));
    EXPECT_EQ(member(first, "vin"), QStringLiteral("TMAH351AGSJ250412"));
    const QVariant second = VistaRecordDocument(records.at(1));
    // Rows 5-6 have no date cells. The fallback comes back for them, so a missing date is left out
    // and not sent as an empty or zero date.
    EXPECT_EQ(member(second, "date"), QStringLiteral("<none>"));
    EXPECT_EQ(member(second, "set_date"), QStringLiteral("<none>"));
    EXPECT_EQ(member(second, "order_num"), QStringLiteral("4501240"));
}

// GoogleTest builds a new fixture for each test, so each one gets its own temporary directory,
// which Qt deletes together with the fixture.
class HyundaiWindows : public choosertest::ChooserSessionTest
{
protected:
    // The base goes first because the login needs the session it sets up.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        ASSERT_TRUE(dir.isValid());
    }
    // Returns the first parameter of each sent call of this name, as JSON without spaces, so that
    // a test can look for pieces such as "wkf_id":52901. Taking the calls empties the recorder,
    // those of other methods included; a second call therefore sees only what was sent since.
    QStringList methods(const char *name)
    {
        QStringList out;
        for (const choosertest::Sent &s : takeSent())
            if (s.method == QLatin1String(name))
                out << QString::fromUtf8(
                    QJsonDocument(s.params.at(0).toObject()).toJson(QJsonDocument::Compact));
        return out;
    }
    QTemporaryDir dir;
};

// One window gets three files in turn: one that does not exist, one that is not a workbook, and a
// good one with two records. Only the last may send anything.
TEST_F(HyundaiWindows, TheVistaWorkbookIsSentRecordByRecordAndLogged)
{
    RegisterOfficePackages();
    const QString file = dir.filePath(QStringLiteral("vista.xlsx"));
    {
        // The block ends before the import starts, so the book is saved, closed and destroyed by
        // the time the window opens the file. The book is declared after the package and therefore
        // goes first.
        TWorkbookPackage package;
        std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
        book->NewDoc(QString());
        // Here the column comes first and then the row, both from 0, unlike the put helper above:
        // (4, 2) is column E of sheet row 3, where the position belongs.
        book->SetCellValue(0, 0, QStringLiteral("Vista"));
        book->SetCellValue(0, 2, QStringLiteral("Tucson"));
        book->SetCellValue(4, 2, QStringLiteral("P-12"));
        book->SetCellValue(0, 3, QStringLiteral("VSTEST00000000001"));
        book->SetCellValue(5, 3, QStringLiteral("VS-T-1"));
        book->SetCellValue(0, 4, QStringLiteral("Kona"));
        book->SetCellValue(0, 5, QStringLiteral("VSTEST00000000002"));
        book->SetCellValue(5, 5, QStringLiteral("VS-T-2"));
        book->SaveDoc(file);
        book->CloseDoc(false);
    }
    Thyundai_excel_vista_import_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A missing workbook: named, nothing sent.
    takeSent();
    w.Edit7->setText(dir.filePath(QStringLiteral("nincs.xlsx")));
    dialogs.clear();
    QTest::mouseClick(w.btn_import, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(),
              QStringList{dir.filePath(QStringLiteral("nincs.xlsx")) + QStringLiteral("nem található!")});
    // A file that is no workbook cannot be opened.
    const QString text = dir.filePath(QStringLiteral("nem_munkafuzet.xlsx"));
    {
        // The file exists, so it gets past the check for a missing file and fails only on opening.
        // The inner block closes it, which flushes the text to disk before the import reads it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nem munkafüzet");
    }
    w.Edit7->setText(text);
    dialogs.clear();
    QTest::mouseClick(w.btn_import, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A fájl megnyitása nem sikerült!")});
    // The recorder was last emptied before the first attempt, so this covers both failed imports.
    EXPECT_TRUE(methods("VehicleInterface.import_hyundai_excel_vista").isEmpty());

    w.Edit7->setText(file);
    dialogs.clear();
    // The log editor is modal and the click does not return until it is closed, so its handler
    // must be in place before the click.
    OnModal<TfrmTextEditor> log([](TfrmTextEditor *t) { t->reject(); });
    QTest::mouseClick(w.btn_import, Qt::LeftButton);
    EXPECT_TRUE(log.answered());
    EXPECT_EQ(methods("VehicleInterface.import_hyundai_excel_vista").size(), 2);
    EXPECT_TRUE(w.Log().startsWith(
        QStringLiteral("Line 3 : Order = VS-T-1, VIN = VSTEST00000000001, Position = P-12")))
        << w.Log().toStdString();
    EXPECT_TRUE(w.Log().contains(QStringLiteral("Line 5 : Order = VS-T-2")));
    EXPECT_TRUE(w.Log().contains(QStringLiteral("--->  Felvéve\r\n")));
    EXPECT_EQ(
        serverValue(QStringLiteral("select vin || '|' || position from hyundai_vista_order where order_num = "
                                   "'VS-T-1'")),
        QStringLiteral("VSTEST00000000001|P-12"));
    // The whole list is compared, so a further message during the import would fail the test as
    // well.
    EXPECT_EQ(dialogs.messages(),
              QStringList{QLatin1Char('"') + file + QStringLiteral("\" import fájl betöltése sikeresen befejeződött!")});
}

TEST_F(HyundaiWindows, SiebelRowsTakeTheirPermissionAtOnceAndAreSentOneCallEach)
{
    // The rows are dated by the same clock that fills the window's two date fields, so the default
    // interval of one day finds them.
    const QString today = qiro::ClockToday().toString(Qt::ISODate);
    serverSql(
        QStringLiteral("insert into hyundai_siebel_crm (record_id, wkf_id, adate, ronumber, pdp, lastname) "
                       "values (42901, 52901, '%1', 'MU-T-1', 'N', 'Teszt'), (42902, 52902, '%1', 'MU-T-2', "
                       "'Y', 'Teszt'), (42903, 52903, '%1', 'MU-T-3', 'Y', 'Teszt')")
            .arg(today));
    Thyundai_siebel_crm_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_from->Date()), qiro::ClockToday());
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_to->Date()), qiro::ClockToday());
    // Opening the window reads nothing; the list stays empty until the search button is pressed.
    EXPECT_EQ(YrcRowCount(*w.q_data()), 0);

    // Without an end date the search must stop at the message, before any call for the report goes
    // out.
    w.de_to->SetDate(NoDate);
    dialogs.clear();
    takeSent();
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Dátum required!")});
    EXPECT_TRUE(methods("hyundai_siebel_crm_interface.get_report_data").isEmpty());
    w.de_to->SetDate(qiro::ToDateTime(qiro::ClockToday()));
    // The list is read under the loading caption of the waiting window.
    ConnectingWindow()->setWindowTitle(QString());
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    // The title was cleared just before the search, so this text can only have been set by it.
    EXPECT_EQ(ConnectingWindow()->windowTitle(), QStringLiteral("Adatok betöltése..."));
    // The order of the rows in the grid is not assumed, so a row is looked up by its order number
    // each time. The result is -1 if it is not found, which must not be used as a row index.
    const auto rowOf = [&w](const char *ro) {
        for (int r = 0; r < w.tv->RowCount(); ++r)
            if (YrcRowValue(*w.q_data(), w.tv, r, "RONUMBER").toString() == QLatin1String(ro))
                return r;
        return -1;
    };
    const int first = rowOf("MU-T-1");
    ASSERT_GE(first, 0);

    // A click on the box of the row without permission writes "Y" at once.
    const int pdp = w.tv->ColumnByFieldName(QStringLiteral("PDP"))->Index();
    takeSent();
    // An item view takes its mouse events on the viewport, and visualRect gives the cell in the
    // viewport's coordinates, so the click has to go there and not to the grid itself.
    QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, {},
                      w.tv->visualRect(w.tv->model()->index(first, pdp)).center());
    const QStringList written = methods("hyundai_siebel_crm_interface.set_pdp");
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written.at(0).contains(QStringLiteral("\"pdp\":\"Y\""))) << written.at(0).toStdString();
    EXPECT_TRUE(written.at(0).contains(QStringLiteral("\"wkf_id\":52901")));
    // The new value has to be in the grid and in the server's table, not just in the call.
    EXPECT_EQ(YrcRowValue(*w.q_data(), w.tv, first, "PDP").toString(), QStringLiteral("Y"));
    EXPECT_EQ(serverValue(QStringLiteral("select pdp from hyundai_siebel_crm where record_id = 42901")),
              QStringLiteral("Y"));

    // One call per row not sent yet, each row showing its answer; then a sent row stays.
    serverSql(QStringLiteral("update hyundai_siebel_crm set pdp = 'N' where record_id = 42903"));
    // Counted from the window's own data instead of assuming three, because the list may hold
    // other rows of the same day. A true comparison adds one.
    int unsent = 0;
    for (int r = 0; r < YrcRowCount(*w.q_data()); ++r)
        unsent += YrcValueAt(*w.q_data(), r, "send_date").toString().isEmpty();
    QTest::mouseClick(w.btn_send, Qt::LeftButton);
    EXPECT_EQ(methods("hyundai_siebel_crm_interface.send_report_data").size(), unsent);
    EXPECT_EQ(YrcRowValue(*w.q_data(), w.tv, rowOf("MU-T-1"), "RESULTCODE").toString(), QStringLiteral("0"));
    EXPECT_EQ(YrcRowValue(*w.q_data(), w.tv, rowOf("MU-T-1"), "LOGID").toString(),
              QStringLiteral("SBL-42901"));
    // The window still shows the "Y" this row was read with, while the table was set to "N" behind
    // its back. The row is answered with 1 and the others are not held up by it.
    EXPECT_EQ(YrcRowValue(*w.q_data(), w.tv, rowOf("MU-T-3"), "RESULTCODE").toString(), QStringLiteral("1"));
    EXPECT_FALSE(w.RowEditable(rowOf("MU-T-1")));
    // The same click that wrote the permission earlier now hits a sent row: no call goes out and
    // the box keeps its "Y".
    QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, {},
                      w.tv->visualRect(w.tv->model()->index(rowOf("MU-T-1"), pdp)).center());
    EXPECT_TRUE(methods("hyundai_siebel_crm_interface.set_pdp").isEmpty());
    EXPECT_EQ(YrcRowValue(*w.q_data(), w.tv, rowOf("MU-T-1"), "PDP").toString(), QStringLiteral("Y"));
    // Sending again sends only what is still unsent (the refused ones).
    int refused = 0;
    for (int r = 0; r < YrcRowCount(*w.q_data()); ++r)
        refused += YrcValueAt(*w.q_data(), r, "send_date").toString().isEmpty();
    // With no refused row the second sending would compare zero with zero and prove nothing.
    ASSERT_GE(refused, 1);
    QTest::mouseClick(w.btn_send, Qt::LeftButton);
    EXPECT_EQ(methods("hyundai_siebel_crm_interface.send_report_data").size(), refused);

    // Left by its exit button, the window keeps the size it had (the session's module keeps it).
    ASSERT_NE(crm_Data_Mod(), nullptr);
    w.resize(w.minimumSizeHint().width() + 3, w.minimumSizeHint().height() + 3);
    // The size is read back after the resize, because a window may not take exactly the size asked
    // for.
    const QSize left = w.size();
    QTest::mouseClick(w.btn_exit, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select data_value from saved_form_datas where form_name = "
                                         "'hyundai_siebel_crm_frm' and key_value = 'width'")),
              QString::number(left.width()));
}

TEST_F(HyundaiWindows, ASiebelDatePickedFromItsCalendarDropsTheRememberedPreset)
{
    Thyundai_siebel_crm_frm w;
    // The keys below reach the date field only in an active window.
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // Opened on today, the interval dialog's first preset.
    ASSERT_EQ(w.Preset(), 0);
    w.de_from->setFocus();
    QTest::keyClick(w.de_from, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(w.de_from->IsPopupVisible());
    // A month back in the calendar, taken with Return.
    QTest::keyClick(w.de_from, Qt::Key_PageUp);
    QTest::keyClick(w.de_from, Qt::Key_Return);
    ASSERT_FALSE(w.de_from->IsPopupVisible());
    // addMonths keeps to the length of the month, so 31 March minus one month is the last day of
    // February; the calendar's Page Up must land on the same day.
    const QDate picked = qiro::ToOptionalQDate(w.de_from->Date());
    ASSERT_EQ(picked, qiro::ClockToday().addMonths(-1));
    // -1 stands for no preset. If 0 were kept, the interval dialog would offer today again.
    EXPECT_EQ(w.Preset(), -1);
    // The next interval dialog starts from the dates in the fields, not from today again.
    QDate offered;
    // The handler notes the start date the dialog offers and cancels, so the fields must still
    // hold the picked date afterwards.
    OnModal<TfrmDateInterval> interval([&offered](TfrmDateInterval *d) {
        offered = qiro::ToOptionalQDate(d->medFrom->Date());
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    QTest::mouseClick(w.btnInterval, Qt::LeftButton);
    ASSERT_TRUE(interval.answered());
    EXPECT_EQ(offered, picked);
    EXPECT_EQ(qiro::ToOptionalQDate(w.de_from->Date()), picked);
}

} // namespace
