// The templates page of the lend window against the reference server: the rental group's
// templates listed for the frame's office package, nothing printable without a contract,
// a document filled from the record its print kept (the contract, the lend, its items and
// accessories, the customer and the car), the printed list of the contract, the same
// document made again later with what it showed the first time, and the contract document
// the contract window prints before a signing.

#include "chooserfixture.h"
#include "../documents/dotfakes.h"

#include "base/clock.h"
#include "base/exception.h"
#include "controls/zcaptionctrls.h"
#include "documents/dot/dotdm.h"
#include "fleet/common/fleetmodule.h"
#include "fleet/rental/fadatamod.h"
#include "fleet/rental/facontract.h"
#include "fleet/rental/fadot.h"
#include "fleet/rental/falend.h"
#include "masterdata/attachments/attachmentframe.h"
#include "rpc/rpcdataset.h"
#include "office/ovchooser.h"
#include "office/ovproviders.h"
#include "rpc/memtable.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using namespace qiro::fleet;


// Drives the lend window and the contract window against the reference server while a fake word
// processor package takes the real one's place. The seeding helper writes rows straight into the
// server's tables, a window is opened on them, and a button click starts the print. Results are
// then read from three places: the paths collected by the URL opener, the variables the fake kept,
// and the records the server stored. The package, the opener and the temporary folder are
// process-wide, so they are put in place before a window is made and taken back afterwards. The
// tests use different contract ids, so their counts do not mix.
class RentalDotTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The documents of a case go to its own folder.
        m_previousTmp = qgetenv("TMPDIR");
        // Set before the base fixture starts, so that whatever asks for the temporary folder from
        // here on gets the one of this case. The old value is kept first, because the variable
        // belongs to the whole process.
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterFleetModule();
        ASSERT_TRUE(EnsureFaDataMod());
        SetDotOfficePackage(&m_writer);
        // The fake keeps its log and values in static members, which outlive a test. Without this
        // reset, a check that nothing was called could fail on what an earlier case left behind.
        dottest::FakeWordProcessor::calls.clear();
        dottest::FakeWordProcessor::savedVariables.clear();
        // The names the fake template offers for filling. A test that reads a further name from
        // savedVariables should add it here as well.
        dottest::FakeWordProcessor::templateVariables = {
            QStringLiteral("ContractNumber"), QStringLiteral("CustomerName"), QStringLiteral("AssetName"),
            QStringLiteral("CarLicensePlateNumber"), QStringLiteral("LendItemListDescription"),
            QStringLiteral("LendAccessoriesList"), QStringLiteral("ContractDiscountPriceNe"),
            QStringLiteral("LendNumber")};
        // Records the local path instead of starting a viewer, and returns true to report the
        // document as opened. The lambda captures this, so it must be replaced before the fixture
        // is destroyed.
        m_previousOpener = qiro::SetUrlOpener([this](const QUrl &url) {
            shown << url.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        // Undoes the setup while the fixture is still alive: the opener captures it and the
        // package pointer leads to its member, so neither may stay registered. The temporary
        // folder variable is restored last, after the base class has closed down.
        qiro::SetUrlOpener(m_previousOpener);
        FreeDotDM();
        SetDotOfficePackage(nullptr);
        dottest::FakeWordProcessor::templateVariables.clear();
        ChooserSessionTest::TearDown();
        qputenv("TMPDIR", m_previousTmp);
    }

    // A signed contract of the private customer with one lend of the Kuga (which has two
    // accessories) and a cleaning item, well after the Kuga's seeded service days.
    void seedContract(int id)
    {
        // Day 60 to day 63, with both ends counted, gives 60, 61, 62 and 63: the 4 contract days
        // stored with the lend. The hours are literal text in the format, so they do not depend on
        // when the test runs.
        const QString start = qiro::ClockNow().addDays(60).toString(QStringLiteral("yyyy-MM-dd 09:00:00"));
        const QString end = qiro::ClockNow().addDays(63).toString(QStringLiteral("yyyy-MM-dd 17:00:00"));
        // The one id serves as the key of the contract, the lend and the item, and is part of the
        // contract number: id 35762 gives SZT-35762 and lend SZT-35762/1. Tests rely on this when
        // they look up or change a row.
        serverSql(QStringLiteral("insert into fa_contract (contract_id, contract_number, cus_id, borrow_type_id, "
                                 "contract_state_id, site_id) values (%1, 'SZT-%1', 101, 35102, 3, 1)")
                      .arg(id));
        // The amounts agree with each other: 4 days at 16000 make 64000, and 27 percent of that is
        // 17280. The discounted price 57600 is 90 percent of 64000, with a tax of 15552. The end
        // date fills both the end and the expected date. Keep the figures in step when changing
        // one.
        serverSql(QStringLiteral("insert into fa_lend (lend_id, contract_id, lend_number, fa_asset_id, lend_state_id, "
                                 "asset_group_id, real_asset_group_id, price_list_id, price_value_id, price_unit_id, "
                                 "start_date, end_date, expected_date, contract_days, price, contract_price, "
                                 "contract_price_vat, disc_price, disc_price_vat, tax_id, tax_rate, currency_id, "
                                 "driver_id) values (%1, %1, 'SZT-%1/1', 35102, 3, 35102, 35102, 35101, 35104, 1, "
                                 "'%2', '%3', '%3', 4, 16000, 64000, 17280, 57600, 15552, 1, 27, 1, 101)")
                      .arg(id)
                      .arg(start, end));
        // One piece at 8000 with 27 percent tax gives 2160. The description is the text the print
        // test expects in the filled document.
        serverSql(QStringLiteral("insert into fa_lend_item (lend_item_id, lend_id, description, quantity, price, value, "
                                 "tax_value, tax_id) values (%1, %1, 'Belső takarítás', 1, 8000, 8000, 2160, 1)")
                      .arg(id));
    }

    std::unique_ptr<TFA_lend_frm> openLend(int lendId)
    {
        // Gives null when the window refuses the lend, so callers assert on the result and print
        // the collected dialog messages as the reason. On success the window is visible and stands
        // on the documents page.
        TLendRequest r;
        r.lendId = lendId;
        auto window = std::make_unique<TFA_lend_frm>();
        if (!window->InitLendWindow(r))
            return nullptr;
        window->show();
        window->pctrl_main->setCurrentWidget(window->TS_dots);
        return window;
    }

    // The values of a field, sorted.
    static QStringList column(TZMemTable *rows, const char *field)
    {
        // An inactive table gives an empty list instead of an error. Duplicates are kept, so the
        // size of the result is the number of rows.
        QStringList out;
        if (!rows->Active())
            return out;
        // Walking the rows moves the table's own cursor to the end, so a row picked with choose
        // has to be picked after this call, not before.
        for (rows->First(); !rows->Eof(); rows->Next())
            out << rows->FieldByName(QString::fromLatin1(field))->AsString();
        // Sorting makes the comparison independent of the order in which the rows arrive; expected
        // lists must therefore be written in ascending order.
        out.sort();
        return out;
    }

    // Makes the current row of the printable list the template of the code.
    static bool choose(TZMemTable *rows, const QString &code)
    {
        // Returns with the cursor still on the row found, which is what the following print click
        // works from. When no row has the code the cursor has run to the end and the result is
        // false, so callers assert on it.
        for (rows->First(); !rows->Eof(); rows->Next())
            if (rows->FieldByName(QStringLiteral("SABLON_CODE"))->AsString() == code)
                return true;
        return false;
    }

    // Local paths of the documents opened, one entry for each call of the opener; its size tells
    // how many documents the user would have seen.
    QStringList shown;
    // Registered by pointer as the office package, so it has to live until TearDown clears that
    // pointer.
    dottest::FakeWordPackage m_writer;

private:
    // Removed with its contents when the fixture is destroyed, which is after TearDown.
    QTemporaryDir m_tmp;
    QByteArray m_previousTmp;
    qiro::UrlOpener m_previousOpener;
};

// Checks the list under the application's package, then under each package chosen in the frame
// itself, and last without a contract number. The extra template seeded here is the
// counterexample: it appears in none of the expected lists.
TEST_F(RentalDotTest, TheRentalTemplatesOfTheFramesOfficeAreListedAndNothingPrintsWithoutAContract)
{
    seedContract(35761);
    // A template of the group that fills no single record is no contract's document.
    serverSql(QStringLiteral("insert into dot values (35761, 'falista', 1, 1, 2, 3, NULL, "
                             "'35D0A1B2C3D4E5F60718293A4B5C6D61', 'berleti_lista.ott', 'y', NULL, 'y', NULL, 1, "
                             "'2026-10-05 10:00:00')"));
    auto window = openLend(35761);
    ASSERT_TRUE(window) << dialogs.messages().join(u'|').toStdString();
    Tfa_dot *dots = window->dots;
    EXPECT_EQ(dots->ContractNumber(), QStringLiteral("SZT-35761"));
    // Index 0 is the page of printable templates; index 1 holds the documents already printed.
    EXPECT_EQ(dots->pc_reports->currentIndex(), 0);
    // The frame follows the application's package: only the rental group's templates of
    // that package's application are listed (no partner or vehicle-deal template).
    const QStringList ofOpenOffice{QStringLiteral("facontr"), QStringLiteral("fareciv"), QStringLiteral("fareleas")};
    // The kind is read at run time, so the expectations follow whichever package the application
    // is set to.
    const bool microsoft = GlobalProvider()->GetOfficeKind() == ovMicrosoftOffice;
    EXPECT_EQ(dots->Application(), microsoft ? 1 : 2);
    const QStringList ofMicrosoft{QStringLiteral("35D0A1B2C3D4E5F60718293A4B5C6D03"),
                                  QStringLiteral("35D0A1B2C3D4E5F60718293A4B5C6D05"),
                                  QStringLiteral("35D0A1B2C3D4E5F60718293A4B5C6D06")};
    const QStringList ofOpenOfficeIds{QStringLiteral("35D0A1B2C3D4E5F60718293A4B5C6D01"),
                                      QStringLiteral("35D0A1B2C3D4E5F60718293A4B5C6D02"),
                                      QStringLiteral("35D0A1B2C3D4E5F60718293A4B5C6D04")};
    // Ids are compared here because they tell apart the templates of the two applications.
    EXPECT_EQ(column(dots->md_printable, "SABLON_ID"), microsoft ? ofMicrosoft : ofOpenOfficeIds);
    EXPECT_TRUE(dots->btn_print->isEnabled());
    EXPECT_TRUE(dots->btn_dot_admin->isEnabled());
    // Switched to OpenOffice, the frame lists the templates stored for application 2.
    dots->ZOVLocalProvider->SetUseGlobal(false);
    // No refresh is called between the switch and the checks: changing the kind must reload the
    // list by itself.
    dots->ZOVLocalProvider->SetOfficeKind(ovOpenOffice);
    EXPECT_EQ(dots->Application(), 2);
    EXPECT_EQ(column(dots->md_printable, "SABLON_CODE"), ofOpenOffice);
    EXPECT_EQ(column(dots->md_printable, "DESCRIPTION"),
              (QStringList{QStringLiteral("Bérleti szerződés"), QStringLiteral("Kiadási lap (bérlés)"),
                           QStringLiteral("Visszavételi lap (bérlés)")}));
    // Switched to Microsoft Office (installed or not: a missing package is told when a
    // document is made), the frame lists application 1's templates.
    dots->ZOVLocalProvider->SetOfficeKind(ovMicrosoftOffice);
    EXPECT_EQ(dots->Application(), 1);
    EXPECT_EQ(column(dots->md_printable, "SABLON_ID"), ofMicrosoft);
    dots->ZOVLocalProvider->SetOfficeKind(ovOpenOffice);

    // Without a contract number the panel is disabled and the print stays off, templates
    // or not; a click reaches nothing.
    dots->SetContractNumber(QString());
    // The three templates are still listed, so the disabled buttons below come from the missing
    // contract number and not from an empty list.
    EXPECT_EQ(column(dots->md_printable, "SABLON_CODE").size(), 3);
    EXPECT_FALSE(dots->btn_print->isEnabled());
    EXPECT_FALSE(dots->btn_dot_admin->isEnabled());
    EXPECT_FALSE(dots->ZOVChooser->isEnabled());
    // The handler is called directly, since a disabled button would swallow a mouse click. This
    // way the handler's own check for a contract is tested too.
    dots->PrintClick();
    EXPECT_TRUE(dottest::FakeWordProcessor::calls.isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fa_dot_contract where contract_id = 35761")),
              QStringLiteral("0"));
}

// The same button is clicked on both pages. On the printable page it creates a record and a
// document; on the printed page it makes the document again from the stored record, without adding
// a second one.
TEST_F(RentalDotTest, APrintIsFilledFromItsRecordAndMadeAgainWithWhatItShowedThen)
{
    seedContract(35762);
    auto window = openLend(35762);
    ASSERT_TRUE(window) << dialogs.messages().join(u'|').toStdString();
    Tfa_dot *dots = window->dots;
    ASSERT_TRUE(choose(dots->md_printable, QStringLiteral("facontr")));
    QTest::mouseClick(dots->btn_print, Qt::LeftButton);
    // Stops here if no document was shown, since the values checked below would then not come from
    // a print.
    ASSERT_EQ(shown.size(), 1) << dialogs.messages().join(u'|').toStdString();
    // A copy, because the fake's static map is cleared and filled again by the second print.
    const QMap<QString, QVariant> first = dottest::FakeWordProcessor::savedVariables;
    EXPECT_EQ(first.value(QStringLiteral("ContractNumber")).toString(), QStringLiteral("SZT-35762"));
    EXPECT_EQ(first.value(QStringLiteral("LendNumber")).toString(), QStringLiteral("SZT-35762/1"));
    EXPECT_EQ(first.value(QStringLiteral("AssetName")).toString(), QStringLiteral("Ford Kuga ST-Line BRL-202"));
    EXPECT_EQ(first.value(QStringLiteral("CarLicensePlateNumber")).toString(), QStringLiteral("BRL-202"));
    EXPECT_EQ(first.value(QStringLiteral("LendItemListDescription")).toString(), QStringLiteral("Belső takarítás"));
    // The accessories are not seeded by this fixture, so only their presence is checked, not their
    // text.
    EXPECT_FALSE(first.value(QStringLiteral("LendAccessoriesList")).toString().isEmpty());
    const QString customer = serverValue(QStringLiteral("select cus_name from customer where cus_id = 101"));
    EXPECT_EQ(first.value(QStringLiteral("CustomerName")).toString(), customer);
    // The print's record names the contract, its customer and the printing user.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_name || '|' || dot_code || '|' || lend_id from fa_dot_contract "
                                         "where contract_id = 35762")),
              customer + QStringLiteral("|facontr|35762"));
    // Matches the single cleaning item that seedContract writes for the lend.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fa_dot_items i join fa_dot_contract c on "
                                         "c.dot_contract_id = i.dot_contract_id where c.contract_id = 35762")),
              QStringLiteral("1"));

    // The printed page lists it for the contract.
    dots->pc_reports->setCurrentIndex(1);
    EXPECT_EQ(column(dots->md_printed, "CONTRACT_NUMBER"), QStringList{QStringLiteral("SZT-35762")});
    EXPECT_EQ(column(dots->md_printed, "CUS_NAME"), QStringList{customer});
    EXPECT_TRUE(dots->btn_print->isEnabled());

    // Later the asset is renamed and the item dropped: the document made again shows the print's data.
    serverSql(QStringLiteral("update fa_asset set name = 'Átnevezett eszköz' where fa_asset_id = 35102"));
    // Only the live tables are changed; the rows the print stored stay as they were, which is what
    // the second document has to be built from.
    serverSql(QStringLiteral("delete from fa_lend_item where lend_item_id = 35762"));
    // Emptied so that the checks below cannot pass on values left from the first print.
    dottest::FakeWordProcessor::savedVariables.clear();
    QTest::mouseClick(dots->btn_print, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 2) << dialogs.messages().join(u'|').toStdString();
    const QMap<QString, QVariant> again = dottest::FakeWordProcessor::savedVariables;
    EXPECT_EQ(again.value(QStringLiteral("AssetName")).toString(), QStringLiteral("Ford Kuga ST-Line BRL-202"));
    EXPECT_EQ(again.value(QStringLiteral("LendItemListDescription")).toString(), QStringLiteral("Belső takarítás"));
    // Still one: making a document again does not count as a new print.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fa_dot_contract where contract_id = 35762")),
              QStringLiteral("1"));
}

// Covers two refusals: a print clicked in a window whose contract was deleted after opening, and a
// direct server call that pairs one contract with the lend of another.
TEST_F(RentalDotTest, APrintOfAGoneContractOrOfAnotherContractsLendIsRefusedAndNothingIsMade)
{
    seedContract(35763);
    seedContract(35764);
    auto window = openLend(35763);
    ASSERT_TRUE(window) << dialogs.messages().join(u'|').toStdString();
    Tfa_dot *dots = window->dots;
    ASSERT_TRUE(choose(dots->md_printable, QStringLiteral("facontr")));
    // The contract is deleted meanwhile: the server's refusal is shown, no document is made.
    serverSql(QStringLiteral("update fa_contract set deleted = 'y' where contract_id = 35763"));
    QTest::mouseClick(dots->btn_print, Qt::LeftButton);
    // Asserted rather than expected, because the next check takes the first message of the list.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("Nincs ilyen szerződés")))
        << dialogs.messages().first().toStdString();
    EXPECT_TRUE(shown.isEmpty());
    // Only the closing of a document is ruled out; other calls to the word processor may have been
    // logged.
    EXPECT_FALSE(dottest::FakeWordProcessor::calls.contains(QStringLiteral("CloseDoc")));
    // A lend is printed only with its own contract.
    const TFaParams call{{QStringLiteral("pContract_Id"), 35764}, {QStringLiteral("pLendId"), 35763},
                         {QStringLiteral("pDotType"), 3},        {QStringLiteral("pLANGID"), 1},
                         {QStringLiteral("pDOT_GUID"), QStringLiteral("35D0A1B2C3D4E5F60718293A4B5C6D01")},
                         {QStringLiteral("pDOT_CODE"), QStringLiteral("facontr")}};
    // Goes straight to the server procedure, past the window. Contract 35764 is not deleted, so
    // the mismatch with lend 35763 is what the call has to fail on, and the failure arrives as an
    // exception.
    EXPECT_THROW(FaDataMod()->RunProc(QStringLiteral("fa_create_dot"), call, {QStringLiteral("pDOT_CONTRACT_ID")}),
                 Exception);
    // Neither refusal may leave a record behind, for the one contract or the other.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fa_dot_contract where contract_id in (35763, 35764)")),
              QStringLiteral("0"));
}

TEST_F(RentalDotTest, SigningWithTheDocumentBoxPrintsTheContractFirstAndWaitsWhenItCannot)
{
    // Each row gives the package's ability to write, then the expected contract state, number of
    // print records and number of documents shown. With a writer the contract goes from state 1 to
    // 3 with one record; without one it stays at 1 with none.
    const struct
    {
        bool writer;
        const char *state, *printed;
        int shownDocs;
    } cases[] = {{true, "3", "1", 1}, {false, "1", "0", 0}};
    int id = 35770;
    for (const auto &c : cases) {
        // The cases run on contracts 35771 and 35772, so the second starts from rows the first has
        // not touched.
        ++id;
        shown.clear();
        seedContract(id);
        // seedContract stores contract and lend in state 3, which is already signed; both are set
        // back to 1 so that there is something to sign.
        serverSql(QStringLiteral("update fa_contract set contract_state_id = 1 where contract_id = %1").arg(id));
        serverSql(QStringLiteral("update fa_lend set lend_state_id = 1 where lend_id = %1").arg(id));
        // Lives only for this pass of the loop, which is why the fixture's package is registered
        // again at the end of the body.
        dottest::FakeWordPackage noWriter(false);
        SetDotOfficePackage(c.writer ? static_cast<TOVPackage *>(&m_writer) : &noWriter);
        TContractRequest r;
        r.contractId = id;
        r.borrowTypeId = 35102;
        r.kind = QStringLiteral("E");
        auto w = std::make_unique<Tfa_contract>();
        ASSERT_TRUE(w->InitContract(r)) << dialogs.messages().join(u'|').toStdString();
        w->show();
        ASSERT_TRUE(w->chk_word->isVisible());
        w->chk_word->setChecked(true);
        // Drops what opening the window may have left, so that the messages printed on a failure
        // belong to the signing.
        dialogs.clear();
        if (c.writer) {
            // Answers are queued before the click because the dialogs open while it is being
            // handled. They are used in order, so the one for the finished document must come
            // before the one for the signature.
            dialogs.answerNext(mrOk); // the document is made
            dialogs.answerNext(mrYes); // it was signed
        }
        QTest::mouseClick(w->btn_sign, Qt::LeftButton);
        EXPECT_EQ(serverValue(QStringLiteral("select contract_state_id from fa_contract where contract_id = %1").arg(id)),
                  QString::fromLatin1(c.state))
            << c.writer << dialogs.messages().join(u'|').toStdString();
        // The document is of the whole contract: the record names no single lend.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fa_dot_contract where contract_id = %1 and dot_code "
                                             "= 'facontr' and lend_id is null")
                                  .arg(id)),
                  QString::fromLatin1(c.printed))
            << c.writer;
        EXPECT_EQ(shown.size(), c.shownDocs) << c.writer;
        SetDotOfficePackage(&m_writer);
    }
}

// The print is a side effect of the hand-over here: no template is chosen and the print button is
// not touched. The lend goes from state 3 to 4 and its sheet is recorded along the way.
TEST_F(RentalDotTest, AHandOverWithThePrintSwitchMakesTheLendsReleaseSheet)
{
    seedContract(35790);
    auto window = openLend(35790);
    ASSERT_TRUE(window) << dialogs.messages().join(u'|').toStdString();
    // An easily recognised reading, followed through to the print record at the end of the test.
    window->ce_km_out->SetValue(9870);
    window->chk_print_out->setChecked(true);
    // Has to exist before the click: the hand-over opens a modal dialog that would otherwise hold
    // the click until somebody closed it.
    choosertest::OnModal<QDialog> carInfo([](QDialog *d) { d->accept(); });
    QTest::mouseClick(window->btn_out, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select lend_state_id from fa_lend where lend_id = 35790")), QStringLiteral("4"))
        << dialogs.messages().join(u'|').toStdString();
    // The sheet of this lend, filled with its hand-over.
    EXPECT_EQ(serverValue(QStringLiteral("select dot_code || '/' || lend_id from fa_dot_contract where contract_id = "
                                         "35790")),
              QStringLiteral("fareleas/35790"));
    // Finding 9870 in the record shows that the reading typed in the window had reached the
    // print's data when the sheet was made.
    EXPECT_EQ(serverValue(QStringLiteral("select l.releasekmstate from fa_dot_lend l join fa_dot_contract c on "
                                         "c.dot_contract_id = l.dot_contract_id where c.contract_id = 35790")),
              QStringLiteral("9870"));
    EXPECT_EQ(shown.size(), 1);
}

// Two contracts get one attachment each, so a list that ignored the contract would show both
// names.
TEST_F(RentalDotTest, TheAttachmentsPageListsTheContractsAttachmentsWhenItIsEntered)
{
    seedContract(35791);
    seedContract(35792);
    // The first placeholder is used twice, for the key and for the guid text, so one argument
    // fills both; the name and the owning contract follow.
    const char *insert = "insert into attachment (attachment_id, attachment_guid, attachment_type_id, attachment_name, "
                         "fa_contract_id) values (%1, 'TESZT-%1', 1, '%2', %3)";
    serverSql(QString::fromLatin1(insert).arg(35791).arg(QStringLiteral("Jogosítvány másolat")).arg(35791));
    serverSql(QString::fromLatin1(insert).arg(35792).arg(QStringLiteral("Más szerződés melléklete")).arg(35792));
    auto window = openLend(35791);
    ASSERT_TRUE(window) << dialogs.messages().join(u'|').toStdString();
    ASSERT_NE(window->attachment_frame, nullptr);
    EXPECT_TRUE(window->pctrl_main->isTabVisible(window->pctrl_main->indexOf(window->TS_attachement)));
    // openLend leaves the window on the documents page, so this is a real page change, and the
    // list is expected to be open right after it.
    window->pctrl_main->setCurrentWidget(window->TS_attachement);
    TZRpcClientDBQuery *list = window->attachment_frame->List();
    ASSERT_TRUE(list->Active());
    QStringList names;
    for (list->First(); !list->Eof(); list->Next())
        names << list->FieldByName(QStringLiteral("ATTACHMENT_NAME"))->AsString();
    // Compares the whole list, so the other contract's attachment must be absent as well as this
    // one present.
    EXPECT_EQ(names, QStringList{QStringLiteral("Jogosítvány másolat")});
    EXPECT_EQ(window->attachment_frame->Filter().FaContractId, 35791);
}

} // namespace
