// The vehicle sales workbook against the reference server, written by the file-based
// workbook package from a template in the server's template store and read back: the
// model rows of both blocks with the server's counts, the breakdown by type, design and
// motor type with shares, the other-dealer box, and the refusals before any document.

#include "../base/testlanguagesource.h"
#include "../vehicles/vhcsalesfixture.h"

#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/dot/dottemplates.h"
#include "office/ovapi.h"
#include "office/ovproviders.h"
#include "office/ovworkbook.h"
#include "vehiclesales/vehiclereports/ncarreportsalexls.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QDir>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using choosertest::OnModal;
using vhcsalestest::VhcSalesSuite;

namespace {

// Pins the text of a share: count divided by total, as a percentage of at most two decimals.
// Trailing zeros are dropped, so 2 of 4 reads "50%" and not "50,00%", and the decimal sign comes
// from the locale passed in.
TEST(NcarSalesWorkbook, AShareIsRoundedToTwoDecimalsHalfToEvenInTheLocalesFormat)
{
    using qiro::vehiclesales::SalesWorkbookShare;
    // Both locales are passed explicitly, so the test doesn't depend on the default locale:
    // Hungarian writes a decimal comma, the C locale a point.
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
    const QLocale c = QLocale::c();
    EXPECT_EQ(SalesWorkbookShare(1, 3, hu), QStringLiteral("33,33%"));
    EXPECT_EQ(SalesWorkbookShare(2, 3, c), QStringLiteral("66.67%"));
    EXPECT_EQ(SalesWorkbookShare(2, 4, hu), QStringLiteral("50%"));
    // 1/32 is 3.125: the half goes to the even 3.12; 3/32 (9.375) to 9.38.
    EXPECT_EQ(SalesWorkbookShare(1, 32, c), QStringLiteral("3.12%"));
    // 3.125 and 9.375 are exact in binary, so both are true ties and not products of a rounding
    // error. Rounding half up would give 3.13 for the first but the same 9.38 for the second; it
    // takes the pair to pin the rule to the even digit.
    EXPECT_EQ(SalesWorkbookShare(3, 32, c), QStringLiteral("9.38%"));
    // A total of zero is refused with an exception, so a caller must not ask for a share of an
    // empty block.
    EXPECT_THROW(SalesWorkbookShare(1, 0, c), Exception);
}

// Runs the real window against the test server with file-based workbooks. The open-file hook and
// the default locale belong to the whole process, so the fixture keeps their earlier values and
// puts them back after each test.
class NcarSalesWorkbookTest : public VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        RegisterOfficePackages();
        m_previousOpen = GridOpenFileHook();
        // The hook records the path in place of opening the document. It captures this, so it must
        // be replaced before the fixture object is gone; TearDown() does that.
        GridOpenFileHook() = [this](const QString &file) { opened << file; };
        m_previousLocale = QLocale();
        // Fixed here so that the expected "33,33%" and "2031.05.01." don't depend on the machine
        // the test runs on.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        // The sheet's headings are the language store's texts of their ids.
        const QList<QPair<int, const char *>> texts{{1008346, "Személygépjármű"}, {1008347, "Haszon gépjármű"},
                                                    {1008660, "Hibás dátum."}, {2001534, "Összesen"},
                                                    {2001537, "A gépkocsi értékesítés kimutatás elkészült."},
                                                    {2001539, "Arány"}, {2001540, "felszereltség"},
                                                    {2001541, "Kivitel"}, {2001542, "Motor típus"},
                                                    {2001543, "Darab"}};
        for (const auto &t : texts)
            m_language.Put(t.first, {QString::fromUtf8(t.second), QString()});
        // Each id got its Hungarian text at position 0 and an empty one at position 1, so language
        // 0 makes the texts above the active ones.
        m_language.SetActiveLanguage(0);
    }
    void TearDown() override
    {
        // The process-wide hook and locale are put back first, then the base fixture closes down.
        GridOpenFileHook() = m_previousOpen;
        QLocale::setDefault(m_previousLocale);
        VhcSalesSuite::TearDown();
    }

    // The template: two empty sheets, kept in the server's template store.
    void seedTemplate()
    {
        TWorkbookPackage package;
        std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
        book->NewDoc(QString());
        // NewDoc() brings the first sheet and this adds the second: the report puts its model rows
        // on sheet 0 and the breakdowns on sheet 1.
        book->Sheets()->Insert(1);
        QDir(s_server->filesDir()).mkpath(QStringLiteral("dot"));
        // The stored file bears the sablon_id of the row inserted below, with no extension; the
        // row's file_name holds the readable name. The two ids must stay equal for the template to
        // be found.
        book->SaveDoc(QDir(s_server->filesDir()).filePath(QStringLiteral("dot/T-DOT-17441")));
        book->CloseDoc(false);
        serverSql(QStringLiteral("insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, "
                                 "sablon_type, brand_id, sablon_id, file_name, aktiv, user_id) values (17441, "
                                 "'ncar_tab_sell_cars', 1, 2, 2, 1, 1, 'T-DOT-17441', 'kimutatas.ots', 'y', 1)"));
    }
    // A final contract of May 2031 with its vehicle record.
    static void seedSale(int id, int model, int kind, int type, int design, int motor, int status, bool released,
                         const char *extras = "")
    {
        // The letters in extras switch on single properties: W sets the extra warranty date here,
        // F the fleet mark and S the stock status in the order below. A letter left out leaves its
        // column NULL.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, extra_gar_date) values (%1, '%1', %2)")
                      .arg(id)
                      .arg(QByteArray(extras).contains('W') ? QStringLiteral("'2031-05-20'") : QStringLiteral("NULL")));
        // The arg() calls follow the placeholders, not the parameter list: kind, the third
        // parameter, fills %6 (fajta) after the motor type. Qt reads up to two digits after the
        // percent sign, so %10 is a place of its own and isn't hit when %1 is replaced.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, model_id, car_type_id, design_id, ncar_motortype_id, fajta, "
                                 "site_id, customer_status, contract_date, release_date, fleet, "
                                 "stock_factory_status_id) values (%1, '%1', 'T-SX-%1', 'new', 1, %2, %3, %4, %5, %6, "
                                 "1, %7, '2031-05-10 00:00:00', %8, %9, %10)")
                      .arg(id)
                      .arg(model)
                      .arg(type)
                      .arg(design)
                      .arg(motor)
                      .arg(kind)
                      .arg(status)
                      .arg(released ? QStringLiteral("'2031-05-25 00:00:00'") : QStringLiteral("NULL"),
                           QByteArray(extras).contains('F') ? QStringLiteral("'y'") : QStringLiteral("NULL"),
                           QByteArray(extras).contains('S') ? QStringLiteral("2") : QStringLiteral("NULL")));
    }
    static void seedCatalogue()
    {
        serverSql(QStringLiteral("insert into ncar_model (model_id, brand_id, model, fajta, stat_sorszam) values "
                                 "(17441, 1, 'Teszt Alfa', '1', -2), (17442, 1, 'Teszt Beta', '2', -1)"));
        // Trend has a lower id than Sport, yet the sheet is expected to list ALFA SPORT first. The
        // ids run against the alphabet on purpose of the check: a list sorted by id would fail.
        // The designs below do the same with Kombi, Sedan and Coupe.
        serverSql(QStringLiteral("insert into ncar_type (car_type_id, brand_id, model_id, type) values "
                                 "(17441, 1, 17441, 'Alfa Trend'), (17442, 1, 17441, 'Alfa Sport'), "
                                 "(17443, 1, 17442, 'Beta Van')"));
        serverSql(QStringLiteral("insert into ncar_design (design_id, design) values (17441, 'Kombi'), "
                                 "(17442, 'Sedan'), (17443, 'Coupe'), (17444, 'Furgon')"));
        serverSql(QStringLiteral("insert into ncar_motortype (ncar_motortype_id, brand_id, motortype) values "
                                 "(17441, 1, 'Benzin 1.0'), (17442, 1, 'Diesel 2.0')"));
    }
    static void dropAll()
    {
        // Static and free of fixture state, so a scope guard can call it without a capture. The
        // range covers the order ids 174401 to 174406 that the tests seed; a sale with an id
        // outside it would stay on the server.
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 174400 and 174499"));
        serverSql(QStringLiteral("delete from car where car_id between 174400 and 174499"));
        serverSql(QStringLiteral("delete from ncar_model where model_id in (17441, 17442)"));
        serverSql(QStringLiteral("delete from ncar_type where car_type_id between 17441 and 17443"));
        serverSql(QStringLiteral("delete from ncar_design where design_id between 17441 and 17444"));
        serverSql(QStringLiteral("delete from ncar_motortype where ncar_motortype_id in (17441, 17442)"));
        serverSql(QStringLiteral("delete from dot where print_dot_id = 17441"));
    }

    // Runs the window for May 2031 on the file-based package; the workbook it wrote, if any.
    QString run(bool otherDealer, const std::function<void(Tncar_report_sale_xls_frm *)> &set = {})
    {
        QString written;
        // The handler has to be in place before the window is shown, because
        // ShowVehicleSalesWorkbook() returns after the window has closed. The captured locals
        // outlive it for the same reason.
        OnModal<Tncar_report_sale_xls_frm> user([&](Tncar_report_sale_xls_frm *w) {
            // Chosen before the save, so the document is written by the file-based package and
            // needs no installed office program.
            w->Provider->SetOfficeKind(ovWorkbookFile);
            w->deDateFrom->SetDate(qiro::ToDateTime(QDate(2031, 5, 1)));
            w->deDateTo->SetDate(qiro::ToDateTime(QDate(2031, 5, 31)));
            w->check_other_dealer->setChecked(otherDealer);
            // Runs after the default dates and the box are set, so a test can override any of
            // them, for example clear the end date.
            if (set)
                set(w);
            // Queued before the click: the message box comes up while the click is being handled.
            dialogs.answerNext(mrOk);
            QTest::mouseClick(w->b_save, Qt::LeftButton);
            // Read while the window still exists. It stays empty when the save was refused, and
            // the tests take an empty result as "no document".
            written = w->documentPath;
            // A window still open after the click has to be closed here, or the modal call would
            // not return.
            if (w->isVisible())
                w->reject();
        });
        ShowVehicleSalesWorkbook();
        // Without this check a window that never appeared would give the same empty string as a
        // refusal.
        EXPECT_TRUE(user.answered());
        return written;
    }
    // The cells of a sheet as texts, rows × columns.
    static QList<QStringList> cells(const QString &file, int sheetIndex, int rows, int columns)
    {
        TWorkbookPackage package;
        std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
        book->OpenDoc(file);
        book->SetSheetIndex(sheetIndex);
        QList<QStringList> out;
        for (int r = 0; r < rows; ++r) {
            QStringList line;
            for (int c = 0; c < columns; ++c)
                line << book->GetCellValue(c, r).toString();
            out << line;
        }
        book->CloseDoc(false);
        return out;
    }

    QStringList opened;

private:
    std::function<void(const QString &)> m_previousOpen;
    QLocale m_previousLocale;
    TestLanguageSource m_language;
};

TEST_F(NcarSalesWorkbookTest, TheModelsAndTheirBreakdownsAreWrittenIntoTheTemplatesSheets)
{
    // Runs on every way out, a failed ASSERT included, and before TearDown(), while the fixture is
    // still set up.
    const auto cleanup = qScopeGuard([] { dropAll(); });
    seedCatalogue();
    seedTemplate();
    seedSale(174401, 17441, 0, 17441, 17441, 17441, 5, true, "WFS"); // handed over with an extra warranty, fleet, from stock
    seedSale(174402, 17441, 0, 17441, 17442, 17441, 5, true);
    seedSale(174403, 17441, 0, 17442, 17443, 17441, 3, false);
    seedSale(174404, 17441, 0, 17441, 17441, 17442, 100, true); // handed over to another dealer
    seedSale(174405, 17441, 0, 17441, 17441, 17442, 99, false);  // deleted
    seedSale(174406, 17442, 1, 17443, 17444, 17442, 5, true);
    login();
    const QString file = run(false);
    // The reads below need a real file, so the test stops here and shows the messages that explain
    // the refusal.
    ASSERT_FALSE(file.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("A gépkocsi értékesítés kimutatás elkészült.")))
        << dialogs.messages().join(u'|').toStdString();

    const QList<QStringList> first = cells(file, 0, 11, 15);
    EXPECT_EQ(first[0][3], QStringLiteral("2031.05.01."));
    EXPECT_EQ(first[0][5], QStringLiteral("2031.05.31."));
    EXPECT_EQ(first[3][0], QStringLiteral("Személygépjármű"));
    // Column 1 counts the handed-over cars: 174401 and 174402 make 2. 174403 has no release date,
    // 174404 went to another dealer with the box unticked, and 174405 is deleted.
    const QStringList alfa{QStringLiteral("TESZT ALFA"), "2", "1", "2", "0", "0", "0", "0", "0", "0", "1", "0", "",
                           "1", "1"};
    EXPECT_EQ(first[4], alfa);
    // Alfa is the one model of its block, so the block's sum row must repeat its figures under
    // another caption.
    QStringList passengers = alfa;
    passengers[0] = QStringLiteral("Összesen Személygépjármű");
    EXPECT_EQ(first[5], passengers);
    // All 15 cells of the row between the two blocks must be empty.
    EXPECT_EQ(first[6].join(QString()), QString());
    EXPECT_EQ(first[7][0], QStringLiteral("Haszon gépjármű"));
    const QStringList beta{QStringLiteral("TESZT BETA"), "1", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "",
                           "0", "1"};
    EXPECT_EQ(first[8], beta);
    EXPECT_EQ(first[9][0], QStringLiteral("Összesen Haszon gépjármű"));

    const QList<QStringList> second = cells(file, 1, 18, 7);
    // Takes the three cells from column c of each row as one text, so a blank row reads "||". The
    // models stand side by side, Alfa in columns 0 to 2 and Beta in 4 to 6.
    const auto column = [&second](int c) {
        QStringList out;
        for (const QStringList &row : second)
            out << (row.mid(c, 3).join(u'|'));
        return out;
    };
    // Three Alfas count here, the one not yet handed over too: Trend 2 of 3 is 66,67% and Sport 1
    // of 3 is 33,33%. The designs' shares add up to 99,99, yet the sum row says 100%, so it isn't
    // the sum of rounded shares. Both Diesel cars are left out, so that motor has no line. The
    // blank rows at the end show that nothing follows the last block.
    const QStringList alfaBlocks{QStringLiteral("TESZT ALFA||"),
                                 QStringLiteral("felszereltség|Darab|Arány"),
                                 QStringLiteral("ALFA SPORT|1|33,33%"),
                                 QStringLiteral("ALFA TREND|2|66,67%"),
                                 QStringLiteral("Összesen|3|100%"),
                                 QStringLiteral("||"),
                                 QStringLiteral("Kivitel|Darab|Arány"),
                                 QStringLiteral("COUPE|1|33,33%"),
                                 QStringLiteral("KOMBI|1|33,33%"),
                                 QStringLiteral("SEDAN|1|33,33%"),
                                 QStringLiteral("Összesen|3|100%"),
                                 QStringLiteral("||"),
                                 QStringLiteral("Motor típus|Darab|Arány"),
                                 QStringLiteral("BENZIN 1.0|3|100%"),
                                 QStringLiteral("Összesen|3|100%"),
                                 QStringLiteral("||"),
                                 QStringLiteral("||"),
                                 QStringLiteral("||")};
    EXPECT_EQ(column(0), alfaBlocks);
    EXPECT_EQ(column(4).mid(0, 5), (QStringList{QStringLiteral("TESZT BETA||"), QStringLiteral("felszereltség|Darab|Arány"),
                                                QStringLiteral("BETA VAN|1|100%"), QStringLiteral("Összesen|1|100%"),
                                                QStringLiteral("||")}));

    // With the other dealers' vehicles the fourth Alfa counts too.
    opened.clear();
    const QString withOthers = run(true);
    ASSERT_FALSE(withOthers.isEmpty());
    // The added car is a Trend and a Kombi, both already listed, so the first two blocks keep
    // their height and the motor block still starts at row 12. It gains a Diesel line: 3 of 4 is
    // 75%, 1 of 4 is 25%. The deleted 174405 stays out even now.
    const QList<QStringList> again = cells(withOthers, 1, 17, 3);
    QStringList motors;
    for (int r = 12; r < 16; ++r)
        motors << again[r].join(u'|');
    EXPECT_EQ(motors, (QStringList{QStringLiteral("Motor típus|Darab|Arány"), QStringLiteral("BENZIN 1.0|3|75%"),
                                   QStringLiteral("DIESEL 2.0|1|25%"), QStringLiteral("Összesen|4|100%")}));
    // The handed-over count of Alfa rises from 2 to 3 with 174404.
    EXPECT_EQ(cells(withOthers, 0, 5, 2)[4][1], QStringLiteral("3"));
}

TEST_F(NcarSalesWorkbookTest, AnEmptyDateOrAMissingSettingMakesNoDocument)
{
    // The setting goes back to 1 even if an ASSERT ends the test early, so later tests don't run
    // with the 0 set below.
    const auto cleanup = qScopeGuard([] {
        dropAll();
        serverSql(QStringLiteral("update system_params set num_value = 1 where code = 'extra_warranty'"));
    });
    // The template is present in both runs, so a refusal can't come from a missing one.
    seedTemplate();
    login();
    qsizetype before = dialogs.messages().size();
    // run() has filled in a valid period by then; the callback empties the end date again.
    EXPECT_TRUE(run(false, [](Tncar_report_sale_xls_frm *w) { w->deDateTo->SetDate(0); }).isEmpty());
    // One message exactly: the refusal is told once and no "finished" message follows. The ASSERT
    // also guards constLast() below.
    ASSERT_EQ(dialogs.messages().size(), before + 1);
    EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("Hibás dátum."));
    logout();
    // Changed between two sessions, so the second window runs in a session that began with the new
    // value.
    serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'extra_warranty'"));
    login();
    before = dialogs.messages().size();
    EXPECT_TRUE(run(false).isEmpty());
    ASSERT_EQ(dialogs.messages().size(), before + 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().constLast().contains(QStringLiteral("rendszerparaméter")))
        << dialogs.messages().constLast().toStdString();
    // Checked for both runs together: neither handed a file to the open hook.
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
