// Used-vehicle documents: the nine field tables as a table of cases, and the purchase
// window's document buttons against the reference server with an in-memory word
// processor: the print recorded with its snapshots, the template's placeholders filled
// from them (the deal, its equipment as lines and as one line, the site, the vehicle,
// the seller, an absent buyer), a document made again from its record showing the data
// of its first print, the consignment contract's number, and the prints that must not
// be recorded (no word processor, no such deal).

#include "../documents/dotfakes.h"
#include "../masterdata/registertestsupport.h"
#include "ucartestsupport.h"

#include "controls/zcaptionctrls.h"
#include "controls/znumedit.h"
#include "documents/documentsmodule.h"
#include "documents/dot/dotdm.h"
#include "documents/dot/ucardot.h"
#include "framework/filehelpers.h"
#include "office/officemodule.h"
#include "vehicles/intake/ucarpurchase.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

using namespace registertest;
using dottest::FakeWordProcessor;
using qiro::test::typeText;

namespace {

// Each case names one table and the figures its rows must add up to. A row added, dropped or given
// another kind therefore shows up as a wrong count, and a changed first or last row as a wrong
// name. A row added to a table needs its case changed too.
TEST(UcarDotTables, RowsKindsAndCatalogueFlags)
{
    const TUcarDotTables &t = UcarDotTables();
    struct Case
    {
        // Points into the tables held by t rather than copying them, so t must stay alive for the
        // whole loop.
        const TDotFields *fields;
        // Expected tallies in the order the loop compares them. For the deal: 44 rows, all 44
        // offered, 9 dates, 9 amounts, 2 percentages and 9 in words; the remaining rows have other
        // kinds and are not counted.
        int rows, offered, dates, amounts, percentages, inWords;
        const char *firstVariable, *firstField, *lastVariable, *lastField;
    } cases[] = {
        {&t.deal, 44, 44, 9, 9, 2, 9, "OwnOrderNumber", "OwnOrderNumber", "ContractPriceBR_LONGFORMAT", "ContractPriceBR"},
        {&t.dealShort, 32, 0, 0, 0, 0, 7, "UcarKeszletszam", "OwnOrderNumber", "UcarAzazVetelarEloleg", "DepositPriceBR"},
        {&t.equipments, 2, 1, 0, 0, 0, 0, "EquipmentsList", "EXTRA_STRING", "UcarExtrakLista", "EXTRA_STRING"},
        {&t.equipmentsMerged, 2, 1, 0, 0, 0, 0, "EquipmentsMergedList", "EXTRA_STRING", "Ucar1sorExtrakLista", "EXTRA_STRING"},
        {&t.site, 8, 0, 0, 0, 0, 0, "UcarSCegnev", "name", "UcarSCegIrszam", "postcode"},
        {&t.vehicle, 25, 0, 0, 2, 0, 2, "UcarGyartaseve", "product_date", "UcarAzazFutottKm", "odometer_reading"},
        {&t.buyer, 38, 0, 0, 0, 0, 0, "Ucar_CustomerName", "name", "UcarCustomerPersonNumber", "person_number"},
        {&t.finance, 33, 0, 0, 0, 0, 0, "Ucar_FinanceName", "name", "NcarFinanceperscode", "person_number"},
        {&t.seller, 30, 0, 0, 0, 0, 0, "Ucar_SellerName", "name", "UcarEladoTel", "phone"},
    };
    for (const Case &c : cases) {
        const TDotFields &f = *c.fields;
        // Fatal, so a table of the wrong size never reaches first() and last() below, which must
        // not be called on an empty list. The first variable's name tells in the output which
        // table failed.
        ASSERT_EQ(f.size(), c.rows) << c.firstVariable;
        int offered = 0, dates = 0, amounts = 0, percentages = 0, inWords = 0;
        for (const DOT_REC &r : f) {
            // A row counts as offered when it is not an alias. The equipment table has two rows
            // and one of them is an alias, which gives 1; in the short deal table all 32 are
            // aliases, which gives 0.
            offered += r.alias ? 0 : 1;
            // The kind numbers tallied here are 9 for dates, 6 for amounts, 7 for percentages and
            // 16 for values in words. Renumbering a kind would empty its count.
            dates += r.kind == 9;
            amounts += r.kind == 6;
            percentages += r.kind == 7;
            inWords += r.kind == 16;
            // Checked on every row of all nine tables, with the variable's name as the label since
            // the position alone would not be shown.
            EXPECT_EQ(r.textId, 0) << r.variableName.toStdString();
        }
        EXPECT_EQ(offered, c.offered) << c.firstVariable;
        EXPECT_EQ(dates, c.dates) << c.firstVariable;
        EXPECT_EQ(amounts, c.amounts) << c.firstVariable;
        EXPECT_EQ(percentages, c.percentages) << c.firstVariable;
        EXPECT_EQ(inWords, c.inWords) << c.firstVariable;
        EXPECT_EQ(f.first().variableName, QLatin1String(c.firstVariable));
        EXPECT_EQ(f.first().fieldName, QLatin1String(c.firstField));
        EXPECT_EQ(f.last().variableName, QLatin1String(c.lastVariable));
        EXPECT_EQ(f.last().fieldName, QLatin1String(c.lastField));
    }
    // Rows pinned by their zero-based position, so at(14) is the fifteenth row. A row inserted
    // before one of these shifts it and fails the check even when the totals above have been
    // adjusted.
    EXPECT_EQ(t.deal.at(14).variableName, QStringLiteral("VoucherNumber"));
    // The variable and the field it is filled from need not share a name: VoucherNumber reads
    // PRINT_BIZSZAM, while the first deal row uses OwnOrderNumber for both.
    EXPECT_EQ(t.deal.at(14).fieldName, QStringLiteral("PRINT_BIZSZAM"));
    EXPECT_EQ(t.deal.at(13).caption,
              QStringLiteral("Finanszirozas tipus: 0 - normal, 1 - lizing, 2 - reszlet, 3 - tartos berlet"));
    EXPECT_EQ(t.buyer.at(24).variableName, QStringLiteral("UcarVevoNev"));
    EXPECT_EQ(t.seller.at(21).variableName, QStringLiteral("Ucar_SellerNationality"));
    EXPECT_EQ(t.seller.at(21).fieldName, QStringLiteral("country_code"));
}

// Fixture that puts fakes in three process-wide places, the temporary directory, the URL opener
// and the office package, and takes them out again after each test. Tests drive the real purchase
// window through purchaseWindow() and then read what the fake office kept through saved(), and the
// opened files from shown.
class UsedVehicleDocumentsTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        // The old value is kept and the new one set before the base class starts, so temporary
        // files made from there on land in this test's own directory. m_tmp is a member and
        // therefore already exists here.
        m_previousTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        RegisterTest::SetUp();
        RegisterDocumentsModule();
        // The program-wide package is the workbook file: templates go to the OpenOffice package.
        RegisterOfficeModule();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // Takes the place of opening the finished document: the local path is noted and true
        // reports success. The lambda captures this, so it must be taken out before the fixture is
        // destroyed.
        m_previousOpener = qiro::SetUrlOpener([this](const QUrl &url) {
            shown << url.toLocalFile();
            return true;
        });
        // Only the address is handed over; the fixture keeps ownership of the writer, which is why
        // TearDown sets the package back to null.
        SetDotOfficePackage(&writer);
        // These lists are static and shared by all tests in the program. Without clearing them,
        // calls and values from an earlier test would be counted in this one.
        FakeWordProcessor::calls.clear();
        FakeWordProcessor::savedVariables.clear();
        // The placeholders the fake template is to contain. A test that wants to check another
        // variable through saved() needs its name added here.
        FakeWordProcessor::templateVariables = {
            "UcarEladoNev", "Ucar_SellerCity", "UcarRendszam", "UcarGyartmany", "UcarModell", "UcarSCegNyitva",
            "ConditionSurveyingUsr", "PurchaseUsr", "CurrentUser", "Memo", "PurchaseDate", "PurchasePriceBR",
            "PurchasePriceBR_LONGFORMAT", "UcarAzazFutottKm", "TachometerState", "EquipmentsList",
            "EquipmentsMergedList", "Ucar_CustomerName", "UcarVevoNev", "UcarFinanszNev", "PurchaseContractNumber",
            "ConsignCommissionPercentage", "UcarBizoJutSzaz", "PlannedPriceBR", "UcarTervBrAr"};
    }
    void TearDown() override
    {
        // Undoes SetUp: the opener that captures this goes first, the package pointer is dropped
        // while the writer still exists, and the temporary directory is put back only after the
        // base class has finished with it.
        qiro::SetUrlOpener(m_previousOpener);
        FreeDotDM();
        SetDotOfficePackage(nullptr);
        FakeWordProcessor::templateVariables.clear();
        RegisterTest::TearDown();
        qputenv("TMPDIR", m_previousTmp);
    }
    static void type(QWidget *w, const QString &text) { ucartest::type(w, text); }
    static void choose(QRadioButton *b) { ucartest::choose(b); }
    static QString saved(const char *name)
    {
        // A list value is joined with line feeds so that tests can compare plain strings. A name
        // that was not saved yields an invalid variant and so an empty string, the same result as
        // a placeholder filled with nothing.
        const QVariant v = FakeWordProcessor::savedVariables.value(QLatin1String(name));
        return v.typeId() == QMetaType::QStringList ? v.toStringList().join(u'\n') : v.toString();
    }
    // Runs the purchase window of the demo's used vehicle; the user's part runs inside.
    void purchaseWindow(const std::function<void(Tucar_purchase_frm *)> &user)
    {
        // Must be in place before PurchaseUsedVehicle() is called, because that call blocks in the
        // modal window and the handler is what operates it meanwhile.
        OnModal<Tucar_purchase_frm> modal([&](Tucar_purchase_frm *w) {
            // A window that never becomes active fails the case instead of skipping its part.
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            user(w);
            // A print leaves the window open, so it is closed here to let the blocked call return.
            // A user part that has already closed it is left alone.
            if (w->isVisible())
                w->reject();
        });
        PurchaseUsedVehicle(nullptr, QStringLiteral("8701"), QString());
        // Fails when the window never opened and the user's part was skipped. As a fatal check
        // inside a helper it ends only this function; the calling test carries on.
        ASSERT_TRUE(modal.answered());
    }

    dottest::FakeWordPackage writer;
    // Paths handed to the opener, in order, so its size also tells how many documents were opened.
    QStringList shown;

private:
    QTemporaryDir m_tmp;
    QByteArray m_previousTmp;
    qiro::UrlOpener m_previousOpener;
};

TEST_F(UsedVehicleDocumentsTest, TheAcceptanceCertificateIsFilledFromItsPrintAndMadeAgainFromIt)
{
    // The price is typed before the print button is clicked, and the window is then rejected by
    // the helper. The record and the file checked below thus come from the print itself and not
    // from saving the purchase.
    purchaseWindow([&](Tucar_purchase_frm *w) {
        choose(w->rbBought);
        type(w->cuePURCHASE_PRICE, QStringLiteral("2450000"));
        QTest::mouseClick(w->btn_ucar_acceptance_certificate, Qt::LeftButton);
    });
    // Kept in the user's documents under its title and the deal's number (it has no
    // contract number); the fake office makes no PDF.
    const QString kept = GetDocumentsPath() + QStringLiteral("Átvételi jegyzőkönyv 8701.odt");
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Átvételi jegyzőkönyv generálás véget ért.\nA dokumentum helye: ") +
                                            kept))
        << dialogs.messages().join(u'|').toStdString() << errors.join(u'|').toStdString();
    // Seven columns are joined into one string to be split again at '|'. nvl() puts '-' in place
    // of a missing contract number, so the last part is always present.
    const QStringList hist = serverValues(QStringLiteral(
        "select print_hist_id || '|' || basic_data_id || '|' || dot_code || '|' || dot_name || '|' || dot_guid || '|' || "
        "print_usr_name || '|' || nvl(contract_number, '-') from ucar_print_hist"));
    ASSERT_EQ(hist.size(), 1);
    const QStringList h = hist.first().split(u'|');
    // The parts after the print id, which the server assigns and the test cannot know in advance.
    // h.at(0), that id, and h.at(4), the template's guid, are used again below to remake the
    // document.
    EXPECT_EQ(h.mid(1), (QStringList{"8701", "ucar_acceptance_certificate", "Átvételi jegyzőkönyv",
                                     "95C0A1B2C3D4E5F60718293A4B5C6D03", "Administrator", "-"}));
    // Fatal because at(0) follows. The first of the four calls must end in the template's guid
    // with .ott, tying the opened template to the dot_guid in the record.
    ASSERT_EQ(FakeWordProcessor::calls.size(), 4) << FakeWordProcessor::calls.join(u'\n').toStdString();
    EXPECT_TRUE(FakeWordProcessor::calls.at(0).endsWith(QStringLiteral("95C0A1B2C3D4E5F60718293A4B5C6D03.ott")));
    ASSERT_EQ(shown, QStringList{kept});

    EXPECT_EQ(saved("UcarEladoNev"), QStringLiteral("Nagy Bt."));
    EXPECT_EQ(saved("Ucar_SellerCity"), QStringLiteral("Győr"));
    EXPECT_EQ(saved("UcarRendszam"), QStringLiteral("PLM-908"));
    EXPECT_EQ(saved("UcarGyartmany"), QStringLiteral("KIA"));
    EXPECT_EQ(saved("UcarModell"), QStringLiteral("Ceed"));
    EXPECT_EQ(saved("UcarSCegNyitva"), QStringLiteral("H-P 7:00-17:00"));
    EXPECT_EQ(saved("ConditionSurveyingUsr"), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(saved("PurchaseUsr"), QStringLiteral("Administrator"));
    EXPECT_EQ(saved("CurrentUser"), QStringLiteral("Administrator"));
    EXPECT_EQ(saved("Memo"), QStringLiteral("Egy tulajdonos, vezetett szervizkönyv, két kulcs."));
    // Amounts carry two decimals after a comma and a no-break space between thousands, so the
    // typed 2450000 becomes 2 450 000,00. An ordinary space in the expected text would not match.
    // The odometer reading below is formatted the same way.
    EXPECT_EQ(saved("PurchasePriceBR"), QStringLiteral("2\u00a0450\u00a0000,00"));
    EXPECT_EQ(saved("PurchasePriceBR_LONGFORMAT"), QStringLiteral("kettőmillió-négyszázötvenezer"));
    EXPECT_EQ(saved("TachometerState"), QStringLiteral("88\u00a0000,00"));
    // One line per row (the office's own line break between them).
    EXPECT_EQ(saved("EquipmentsList").split(QRegularExpression(QStringLiteral("[\r\n\v]+"))),
              (QStringList{"Klímaberendezés", "Tolatóradar hátul", "\"Comfort\" csomag (ülésfűtés, fűthető kormány)",
                           "Téli kerékgarnitúra"}));
    // One line: commas between the rows, double quotes dropped.
    EXPECT_EQ(saved("EquipmentsMergedList"), QStringLiteral("Klímaberendezés,Tolatóradar hátul,Comfort csomag (ülésfűtés, "
                                                            "fűthető kormány),Téli kerékgarnitúra"));
    // The deal has no buyer and no finance company yet: their placeholders are empty.
    EXPECT_EQ(saved("Ucar_CustomerName"), QString());
    EXPECT_EQ(saved("UcarVevoNev"), QString());
    EXPECT_EQ(saved("UcarFinanszNev"), QString());
    // Only its presence is checked; no exact date is expected.
    EXPECT_FALSE(saved("PurchaseDate").isEmpty());

    // Made again from the record: the seller as it stood at the print, the title in
    // the closing message.
    serverSql(QStringLiteral("update customer set cus_name = 'Nagy és Társa Bt.' where cus_id = 6"));
    // Emptied so that the checks below see the second run alone. Otherwise "Nagy Bt." would still
    // be there from the first print and the seller check would pass without anything being made
    // again.
    FakeWordProcessor::calls.clear();
    FakeWordProcessor::savedVariables.clear();
    // Messages accumulate over the test, and the first print's closing message begins with the
    // same words. mid(before) leaves only those that came with the remake.
    const qsizetype before = dialogs.messages().size();
    ASSERT_TRUE(RegenerateUcarDocument(h.at(0).toInt(), h.at(4), 0, QStringLiteral("Átvételi jegyzőkönyv")));
    // Exactly one message, and without the location line that the first print shows.
    EXPECT_EQ(dialogs.messages().mid(before), QStringList{"Átvételi jegyzőkönyv generálás véget ért."});
    ASSERT_FALSE(FakeWordProcessor::calls.isEmpty());
    EXPECT_TRUE(FakeWordProcessor::calls.at(0).startsWith(QStringLiteral("OpenDoc:")));
    // The customer row now says "Nagy és Társa Bt.", so the old name can only come from what was
    // stored with the print.
    EXPECT_EQ(saved("UcarEladoNev"), QStringLiteral("Nagy Bt."));
    // Still one row: making a document again adds no print of its own.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from ucar_print_hist")), QStringList{"1"});
}

TEST_F(UsedVehicleDocumentsTest, TheConsignmentContractCarriesItsNumberAndTheCommission)
{
    QString contract;
    purchaseWindow([&](Tucar_purchase_frm *w) {
        choose(w->rbConsignment);
        type(w->aTervBrAr, QStringLiteral("2600000"));
        type(w->aTervMinAr, QStringLiteral("2400000"));
        type(w->aJutalekSzLab, QStringLiteral("6"));
        type(w->cuePURCHASE_PRICE, QStringLiteral("2300000"));
        QTest::mouseClick(w->BtnMegbizas, Qt::LeftButton);
        // Read inside the handler, as the window is gone once the purchase call returns. By then
        // the click has put the number into the vehicle's data.
        contract = w->Vehicle.value(QStringLiteral("PURCHASE_CONTRACT_NUMBER")).toString();
    });
    // Fatal because the expected file name, the record and the placeholder are all built from this
    // number; with an empty one they would be compared against meaningless text.
    ASSERT_FALSE(contract.isEmpty()) << dialogs.messages().join(u'|').toStdString() << errors.join(u'|').toStdString();
    // Named by the contract's number, whose '/' a file name cannot hold.
    const QString kept =
        GetDocumentsPath() + QStringLiteral("Bizományosi megbízás ") + QString(contract).replace(u'/', u'_') + ".odt";
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Bizományosi megbízás generálás véget ért.\nA dokumentum helye: ") +
                                            kept))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shown, QStringList{kept});
    EXPECT_EQ(serverValues(QStringLiteral("select dot_code || '|' || contract_number from ucar_print_hist")),
              QStringList{QStringLiteral("ucar_consignation|") + contract});
    EXPECT_EQ(saved("PurchaseContractNumber"), contract);
    EXPECT_EQ(saved("ConsignCommissionPercentage"), QStringLiteral("6,00"));
    // The same planned price reaches two placeholders in different forms: formatted as 2 600
    // 000,00 here and as bare digits, 2600000, in the next one.
    EXPECT_EQ(saved("PlannedPriceBR"), QStringLiteral("2\u00a0600\u00a0000,00"));
    EXPECT_EQ(saved("UcarTervBrAr"), QStringLiteral("2600000"));
}

TEST_F(UsedVehicleDocumentsTest, APrivateSellersSaleContractUsesTheMarginSchemeTemplate)
{
    // Customer 101 is a private person. The order must be changed before the window opens, so that
    // the window loads this seller.
    serverSql(QStringLiteral("update vehicle_order set customer_id = 101 where basic_data_id = 8701"));
    bool margin = false;
    purchaseWindow([&](Tucar_purchase_frm *w) {
        choose(w->rbBought);
        // Noted right after buying is chosen and before anything else is entered, so the tick
        // comes from the seller and the purchase type alone.
        margin = w->cbKulTax->isChecked();
        type(w->cuePURCHASE_PRICE, QStringLiteral("1990000"));
        QTest::mouseClick(w->BtnSzerzodes, Qt::LeftButton);
    });
    EXPECT_TRUE(margin);
    // One row with the margin-scheme code shows both that this template was picked for the sale
    // contract and that nothing else was printed.
    EXPECT_EQ(serverValues(QStringLiteral("select dot_code from ucar_print_hist")),
              QStringList{"ucar_contract_sub_sale_diftax"});
    EXPECT_EQ(saved("UcarEladoNev"), QStringLiteral("Kovács Péter"));
    EXPECT_EQ(saved("PurchasePriceBR_LONGFORMAT"), QStringLiteral("egymillió-kilencszázkilencvenezer"));
}

// The final contract of a used vehicle sold is made from the delivered "ucar_contract"
// template: the document is made and its print recorded with the contract's number.
TEST_F(UsedVehicleDocumentsTest, TheFinalContractIsMadeFromTheDeliveredTemplate)
{
    // Called directly, without the purchase window. The contract number passed in is expected in
    // the record unchanged, with its '/'.
    EXPECT_TRUE(GenerateDotDocument(QStringLiteral("8701"), QStringLiteral("SZ-T/8701"), QStringLiteral("ucar_contract"),
                                    QString(), 0))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValues(QStringLiteral("select dot_code || '|' || contract_number from ucar_print_hist")),
              QStringList{QStringLiteral("ucar_contract|SZ-T/8701")});
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(UsedVehicleDocumentsTest, NoPrintIsRecordedWithoutAWordProcessorOrForADealThatIsNotThere)
{
    // With false the fake behaves as if no word processor were installed. It is local to this test
    // and takes the fixture writer's place, so the writer has to be set again before this object
    // goes out of scope.
    dottest::FakeWordPackage noWriter(false);
    SetDotOfficePackage(&noWriter);
    purchaseWindow([&](Tucar_purchase_frm *w) {
        choose(w->rbBought);
        type(w->cuePURCHASE_PRICE, QStringLiteral("2450000"));
        QTest::mouseClick(w->btn_ucar_acceptance_certificate, Qt::LeftButton);
    });
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Nincs \"Szövegszerkesztő\" alkalmazás telepítve.")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from ucar_print_hist")), QStringList{"0"});
    // No document may be handed to the opener either, although the print button was clicked.
    EXPECT_TRUE(shown.isEmpty());

    // A deal the server does not know gets no record and no document.
    SetDotOfficePackage(&writer);
    // The unknown deal is refused silently: the return value is false and the number of messages
    // stays as it was.
    const qsizetype before = dialogs.messages().size();
    EXPECT_FALSE(GenerateDotDocument(QStringLiteral("999999"), QString(), QStringLiteral("ucar_acceptance_certificate"),
                                     QString(), 0));
    EXPECT_EQ(dialogs.messages().size(), before) << dialogs.messages().join(u'|').toStdString();
    // Nothing has cleared this list since SetUp, so it shows that neither the attempt without a
    // word processor nor the unknown deal reached the fake.
    EXPECT_TRUE(FakeWordProcessor::calls.isEmpty());
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from ucar_print_hist")), QStringList{"0"});
    // A template code without an active template: nothing happens.
    EXPECT_FALSE(GenerateDotDocument(QStringLiteral("8701"), QString(), QStringLiteral("ucar_nincs_ilyen"), QString(), 0));
    EXPECT_TRUE(FakeWordProcessor::calls.isEmpty());
}

} // namespace
