// The bulk update of one vehicle field from a workbook against the reference server: a
// request per row until the first blank VIN, the log numbered from 1, the refusals of a
// missing or unreadable file.

#include "chooserfixture.h"
#include "base/clock.h"

#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "controls/zstdctrls.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/vehicledata/vhcupdatefromexcel.h"
#include "office/workbookfile.h"
#include "shell/texteditordialog.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "widgets/onmodal.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using choosertest::OnModal;

TEST(VhcUpdateFromExcelRows, TheLogCountsFromTheSecondRowAndARegistrationDateIsADate)
{
    EXPECT_EQ(VhcUpdateLogLine(2, QStringLiteral("VIN1"), QStringLiteral("OK")),
              QStringLiteral("Line 1 : , VIN = VIN1  --->  OK\r\n"));
    EXPECT_EQ(VhcUpdateLogLine(11, QStringLiteral("X"), QString()), QStringLiteral("Line 10 : , VIN = X  --->  \r\n"));
    const qiro::NamedValueDocument blankDate = qiro::documentOf(
        VhcUpdateRowRequest(QStringLiteral("first_registration_date"), QStringLiteral("V"), QVariant()));
    EXPECT_EQ(blankDate.value(2).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    const qiro::NamedValueDocument serial = qiro::documentOf(
        VhcUpdateRowRequest(QStringLiteral("first_registration_date"), QStringLiteral("V"), QVariant(46000.0)));
    EXPECT_EQ(serial.value(2).toDateTime().date(), QDate(1899, 12, 30).addDays(46000));
    const qiro::NamedValueDocument plain =
        qiro::documentOf(VhcUpdateRowRequest(QStringLiteral("plate"), QStringLiteral("V"), QVariant()));
    EXPECT_EQ(plain.name(0), QStringLiteral("field"));
    EXPECT_EQ(plain.value(2).toString(), QString());
}

class VhcUpdateFromExcel : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        ASSERT_TRUE(dir.isValid());
        serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number) values (41981, 'OLD-981', 'WF0TESTVIN041981'), "
                                 "(41982, 'OLD-982', 'WF0TESTVIN041982'), (41983, 'OLD-983', 'WF0TESTVIN041983')"));
    }
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from car where car_id in (41981, 41982, 41983)"));
        ChooserSessionTest::TearDown();
    }
    // A sheet with B1 naming the field and the rows (VIN, value) from row 2.
    QString workbook(const QString &field, const QList<QPair<QString, QVariant>> &rows)
    {
        qiro::office::WorkbookData book;
        qiro::office::WorkbookSheet *sheet = book.AddSheet(QStringLiteral("Munka1"));
        sheet->CellRef(0, 0).value = QStringLiteral("VIN");
        sheet->CellRef(0, 1).value = field;
        for (int i = 0; i < rows.size(); ++i) {
            sheet->CellRef(i + 1, 0).value = rows.at(i).first;
            sheet->CellRef(i + 1, 1).value = rows.at(i).second;
        }
        const QString name = dir.filePath(QStringLiteral("frissites.xlsx"));
        qiro::office::WriteWorkbookFile(book, name);
        return name;
    }
    // Opens the window from the deal card's slot, types the name and presses "Import";
    // the log the import shows.
    QString runImport(const QString &fileName)
    {
        QString log;
        OnModal<TfrmTextEditor> viewer([&](TfrmTextEditor *t) {
            log = t->mData->toPlainText();
            QTest::mouseClick(t->btnCancel, Qt::LeftButton);
        });
        OnModal<Tvhc_update_from_excel_frm> window([&](Tvhc_update_from_excel_frm *w) {
            QTest::keyClicks(w->e_file, fileName);
            QTest::mouseClick(w->btn_import, Qt::LeftButton);
            w->reject();
        });
        TVehicleSalesServices::ShowVhcUpdateFromExcel(nullptr);
        return log;
    }
    QString plates()
    {
        return serverValue(QStringLiteral("select group_concat(p, '|') from (select coalesce(lic_plate_num, '-') p from car where car_id "
                                          "in (41981, 41982, 41983) order by car_id)"));
    }
    QTemporaryDir dir;
};

TEST_F(VhcUpdateFromExcel, EachRowUntilTheFirstBlankVinIsSentAndLogged)
{
    const QString file = workbook(QStringLiteral("plate"), {{QStringLiteral("WF0TESTVIN041981"), QStringLiteral("NEW-981")},
                                                            {QStringLiteral("WF0TESTVIN049999"), QStringLiteral("X")},
                                                            {QStringLiteral("WF0TESTVIN041982"), QVariant()},
                                                            {QStringLiteral("   "), QStringLiteral("Y")},
                                                            {QStringLiteral("WF0TESTVIN041983"), QStringLiteral("NEW-983")}});
    const QString log = runImport(file);
    EXPECT_EQ(log.split(QStringLiteral("\n"), Qt::SkipEmptyParts).size(), 3) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Line 1 : , VIN = WF0TESTVIN041981  --->  OK"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Line 2 : , VIN = WF0TESTVIN049999  --->  Hiba: nincs jármű")));
    EXPECT_TRUE(log.contains(QStringLiteral("Line 3 : , VIN = WF0TESTVIN041982  --->  OK")));
    EXPECT_EQ(plates(), QStringLiteral("NEW-981|-|OLD-983"));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().endsWith(QStringLiteral("frissites.xlsx\" import fájl betöltése sikeresen befejeződött!")))
        << dialogs.messages().last().toStdString();
}

TEST_F(VhcUpdateFromExcel, ARegistrationDateColumnWritesTheDayAndABlankSecondRowSendsNothing)
{
    const QDate day = qiro::ClockToday().addDays(-40);
    runImport(workbook(QStringLiteral("first_registration_date"),
                       {{QStringLiteral("WF0TESTVIN041981"), double(QDate(1899, 12, 30).daysTo(day))},
                        {QStringLiteral("WF0TESTVIN041982"), QVariant()}}));
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(substr(first_install_date, 1, 10), '-') from car where "
                                         "car_id = 41981")),
              day.toString(Qt::ISODate));
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(first_install_date, '-') from car where car_id = 41982")),
              QStringLiteral("-"));
    takeSent();
    const QString log = runImport(workbook(QStringLiteral("plate"), {{QString(), QStringLiteral("NEW")},
                                                                     {QStringLiteral("WF0TESTVIN041981"), QStringLiteral("Z")}}));
    EXPECT_TRUE(log.isEmpty()) << log.toStdString();
    for (const auto &sent : takeSent())
        EXPECT_FALSE(sent.method.contains(QStringLiteral("import_update_from_excel")));
    EXPECT_EQ(plates(), QStringLiteral("OLD-981|OLD-982|OLD-983"));
}

TEST_F(VhcUpdateFromExcel, AMissingOrUnreadableFileIsRefusedAndNothingIsSent)
{
    const QString missing = dir.filePath(QStringLiteral("nincs.xlsx"));
    const QString broken = dir.filePath(QStringLiteral("hibas.xlsx"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ez nem munkafüzet");
    f.close();
    for (const QString &name : {missing, broken}) {
        dialogs.clear();
        takeSent();
        OnModal<Tvhc_update_from_excel_frm> window([&](Tvhc_update_from_excel_frm *w) {
            QTest::keyClicks(w->e_file, name);
            QTest::mouseClick(w->btn_import, Qt::LeftButton);
            EXPECT_TRUE(w->isVisible());
            w->reject();
        });
        TVehicleSalesServices::ShowVhcUpdateFromExcel(nullptr);
        ASSERT_EQ(dialogs.messages().size(), 1) << name.toStdString();
        EXPECT_EQ(dialogs.messages().first(), name == missing ? missing + QStringLiteral(" nem található!")
                                                              : QStringLiteral("A fájl megnyitása nem sikerült!"));
        for (const auto &sent : takeSent())
            EXPECT_FALSE(sent.method.contains(QStringLiteral("import_update_from_excel")));
    }
    EXPECT_EQ(plates(), QStringLiteral("OLD-981|OLD-982|OLD-983"));
}

} // namespace
