// "Hlásenie garančného prípadu" printed to PDF from the stand-in importer's print data:
// the bands of a recall repair without parts or DAWA, and the DAWA lines of a repair with it.

#include "../documents/documentstestsupport.h"
#include "processlocalescope.h"
#include "pdfread.h"
#include "chooserfixture.h"

#include "documents/output/printdialog.h"
#include "interfaces/importer/impgwedm.h"
#include "interfaces/importer/impgweprint.h"
#include "shell/portalconnection.h"
#include "widgets/onmodal.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One visit carries two contrasting repairs: 41898 is a recall with a labour line, no parts and no
// DAWA, 41899 has a part line, no labour and a part DAWA of 80. Each print should therefore lack
// bands that the other one has.
class ImpGwePrint : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        DropImpGweDataModule();
        DropPortalConnection();
        serverSql(QStringLiteral("insert into yrc_gwe_visit (repair_visit_id, site_id, brand_id, repair_date, vin, "
                                 "cartype_id, receptionist_id, no_distance, ref_cus_id) values (41897, 11, 1, "
                                 "'2026-12-02 00:00:00', 'WF0TEST0000041897', 41842, 41831, 61000, 7301)"));
        // The recall repair has a program code too, PRGX1. Its absence from the print is thus a
        // choice made by the print and not a gap in the data.
        serverSql(QStringLiteral(
            "insert into yrc_gwe_repair (repair_detail_id, repair_visit_id, repair_order_number, repair_number, "
            "program_code, customer_detail_code, campaign_code, operation_code, record_type_ind, part_dawa, "
            "repair_status_id) values (41898, 41897, '418971', 1, 'PRGX1', 'CCCX', '24S21', 'B', '02', 0, 0), "
            "(41899, 41897, '418971', 2, 'PRGX2', 'B01', null, null, '01', 80, 0)"));
        serverSql(QStringLiteral("insert into yrc_gwe_labour (labour_data_id, repair_detail_id, labour_type, "
                                 "scheduled_labour_code, labour_hours, labour_rate, labour_description) values "
                                 "(41897, 41898, 'O', '24S21', 1.5, 40, 'Kontrola tesnenia')"));
        serverSql(QStringLiteral("insert into yrc_gwe_part (parts_data_id, repair_detail_id, part_type_ind, "
                                 "part_number_base, part_quantity, part_price, part_description) values (41897, "
                                 "41899, 'F', '2012345', 2, 120, 'Čerpadlo vody')"));
    }
    void TearDown() override
    {
        DropImpGweDataModule();
        DropPortalConnection();
        serverSql(QStringLiteral("delete from yrc_gwe_labour where repair_detail_id in (41898, 41899)"));
        serverSql(QStringLiteral("delete from yrc_gwe_part where repair_detail_id in (41898, 41899)"));
        serverSql(QStringLiteral("delete from yrc_gwe_repair where repair_visit_id = 41897"));
        serverSql(QStringLiteral("delete from yrc_gwe_visit where repair_visit_id = 41897"));
        ChooserSessionTest::TearDown();
    }
    // Prints one repair of the visit through the real printer dialog into a PDF and returns the
    // text of that file. The printer backend and the hook that opens the finished file are global,
    // so they are swapped for the duration of the call.
    QString printed(int repair)
    {
        doctest::FakePrinters printers;
        TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
        const auto previousOpen = Tfrm_choose_printer::OpenFileHook();
        // The finished PDF would otherwise be opened after printing; an empty hook keeps the test
        // from starting a viewer.
        Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
        // Declared after the fake printers and so run before they are destroyed: the global
        // backend never points to a dead object, whichever way the function is left.
        const auto restore = qScopeGuard([&] {
            TPrinterBackend::Set(previousPrinters);
            Tfrm_choose_printer::OpenFileHook() = previousOpen;
        });
        // The folder and the PDF vanish when the function returns. The text is read within the
        // return expression, while the file still exists.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("claim.pdf"));
        // Registered before the print starts, because PrintGweClaim waits for the dialog that this
        // handler fills in.
        choosertest::OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
            d->e_filename->setText(pdf);
            QTest::mouseClick(d->b_pdf, Qt::LeftButton);
        });
        PrintGweClaim(41897, repair);
        EXPECT_TRUE(answer.answered()) << dialogs.messages().join(u'|').toStdString();
        return qiro::test::PdfLayoutText(pdf);
    }
};

TEST_F(ImpGwePrint, ARecallRepairPrintsItsCampaignAndNoEmptyOrDawaBands)
{
    const QString text = printed(41898);
    EXPECT_TRUE(text.contains(QStringLiteral("Hlásenie garančného prípadu"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("418971")));
    EXPECT_TRUE(text.contains(QStringLiteral("WF0TEST0000041897")));
    EXPECT_TRUE(text.contains(QStringLiteral("Campaign Code")) && text.contains(QStringLiteral("24S21")));
    // A repair with a campaign prints the campaign code in place of the program code.
    EXPECT_FALSE(text.contains(QStringLiteral("Program Code")) || text.contains(QStringLiteral("PRGX1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kontrola tesnenia")));
    // No parts: no parts header; no DAWA anywhere.
    EXPECT_FALSE(text.contains(QStringLiteral("Číslo ND")));
    EXPECT_FALSE(text.contains(QStringLiteral("DAWA")));
    EXPECT_TRUE(text.contains(QStringLiteral("Celkom za opravu:")));
    // The one labour line makes the total: 1.5 hours x 40 = 60.
    EXPECT_TRUE(text.contains(QStringLiteral("60")));
}

// The print follows the session's formats on a machine of every locale the program runs
// under: the repair's day reads as the session writes it.
TEST_F(ImpGwePrint, TheRepairsDayReadsTheSameOnEveryMachine)
{
    for (const char *machine : qiro::test::kMachineLocales) {
        SCOPED_TRACE(machine);
        // The scope lives for one round, so the locale is changed back before the next one is
        // tried.
        const qiro::test::ProcessLocaleScope locale(machine);
        // Stops the test at once, since a print made without the requested locale would prove
        // nothing about it.
        ASSERT_TRUE(locale.ok()) << "the machine lacks " << machine;
        const QString text = printed(41898);
        EXPECT_TRUE(text.contains(QStringLiteral("2026.12.02."))) << text.toStdString();
    }
}

TEST_F(ImpGwePrint, ARepairWithPartDawaPrintsTheScaledTotals)
{
    const QString text = printed(41899);
    EXPECT_TRUE(text.contains(QStringLiteral("Program Code")) && text.contains(QStringLiteral("PRGX2")))
        << text.toStdString();
    // This repair's campaign is null, so the program code is printed instead.
    EXPECT_FALSE(text.contains(QStringLiteral("Campaign Code")));
    EXPECT_TRUE(text.contains(QStringLiteral("Číslo ND")) && text.contains(QStringLiteral("2012345")));
    // There is neither an operation code nor a labour line here, so this label has no reason to
    // appear.
    EXPECT_FALSE(text.contains(QStringLiteral("Kód operácie")));
    EXPECT_TRUE(text.contains(QStringLiteral("DAWA%:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Celkom za opravu DAWA:")));
    // 2 x 120 = 240, scaled by 80 %: 192.
    EXPECT_TRUE(text.contains(QStringLiteral("192")));
}

} // namespace
