// The fixed texts of failed interface calls, and the Ford ESBOL contract registration
// against the stand-in registration service: the page by contract type, the dealer's
// dates checked by type, the missing mandatory fields named, a registered contract only
// shown.

#include "chooserfixture.h"

#include "base/clock.h"
#include "base/exception.h"
#include "base/programerror.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zstdctrls.h"
#include "interfaces/common/interfacesmodule.h"
#include "base/interfacefailure.h"
#include "interfaces/ford/core/esbolrules.h"
#include "interfaces/ford/esbol/fordesbol.h"
#include "partners/customerform.h"
#include "qtwait.h"
#include "repairorder/neighbours.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "widgets/onmodal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

using choosertest::OnModal;
using qiro::ford::EsbolDatesInOrder;

// The texts are built by a plain function, so the table needs no server and no real failed call.
TEST(InterfaceFailureText, TheFirstMarkerInOrderDecidesTheText)
{
    struct Case
    {
        const char *message;
        int code;
        const char *expected;
    };
    // Markers are tried in a fixed order, not by their place in the message: "NetworkTimeOut after
    // NetworkError" gives NetworkError although the other word stands first. A message with no
    // marker, or with one in the wrong letter case such as "soapfault", falls back to DataError. A
    // code of 0 is left out but its colon stays, as in "(:connection refused)".
    const Case cases[] = {
        {"X ConfigurationError", 500, "ESBOL ConfigurationError (500:X ConfigurationError)"},
        {"NetworkTimeOut after NetworkError", 7, "ESBOL NetworkError (7: NetworkTimeOut after NetworkError)"},
        {"SOAPMessageFault in SOAPFault", 0, "ESBOL SOAPMessageFault (:SOAPMessageFault in SOAPFault)"},
        {"connection refused", 0, "ESBOL DataError (:connection refused)"},
        {"a DataError", 12, "ESBOL DataError (12:a DataError)"},
        {"soapfault", 3, "ESBOL DataError (3:soapfault)"},
        {"DatabaseFault: ORA-1", 1, "ESBOL DatabaseFault (1:DatabaseFault: ORA-1)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InterfaceFailureText(QStringLiteral("EZClientDBError"), QString::fromUtf8(c.message), c.code,
                                       QStringLiteral("ESBOL")),
                  QString::fromUtf8(c.expected))
            << c.message;
    // Not installed: the interface's name inside the sentence, the class and message after it.
    const QString unknown = InterfaceFailureText(QStringLiteral("EZClientDBError"),
                                                 QStringLiteral("UnknownInterface: esbol"), 0, QStringLiteral("ESBOL"));
    EXPECT_TRUE(unknown.startsWith(QStringLiteral("Hibás / hiányos a(z) ESBOL interface beállítása!"))) << unknown.toStdString();
    // For a missing interface the exception's class name stands in the brackets where the other
    // texts have the numeric code.
    EXPECT_TRUE(unknown.endsWith(QStringLiteral("(EZClientDBError:UnknownInterface: esbol)"))) << unknown.toStdString();
    // The code comes from the database client's exception; a plain Exception carries none and
    // gives 0.
    EXPECT_EQ(InterfaceFailureCode(EZClientDBError(QStringLiteral("x"), 500)), 500);
    EXPECT_EQ(InterfaceFailureCode(Exception(QStringLiteral("x"))), 0);
}

// The function is handed today's date as an argument, so the offsets in the table are exact for
// it.
TEST(EsbolRules, DatesByContractType)
{
    const QDate today = qiro::ClockToday();
    struct Case
    {
        const char *type;
        int startOffset, saleOffset;
        bool allowed;
    };
    // SARA looks only at the start: yesterday is refused, while a sale five days after a start
    // today passes. For the others the sale may not be later than the start, so FPU with 3 and 4
    // fails and with 3 and 2 passes. A start in the past is no obstacle there, as ESBOL with -2
    // and -2 shows, and an unknown type follows the same rule.
    const Case cases[] = {
        {"SARA", -1, 0, false}, {"SARA", 0, 5, true},   {"SAWA", 0, 1, false}, {"SAWA", 0, 0, true},
        {"FPU", 3, 4, false},   {"FPU", 3, 2, true},    {"ESBOL", -2, -1, false}, {"ESBOL", -2, -2, true},
        {"OTHER", 0, 1, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EsbolDatesInOrder(QString::fromLatin1(c.type), today.addDays(c.startOffset),
                                    today.addDays(c.saleOffset), today),
                  c.allowed)
            << c.type << ' ' << c.startOffset << ' ' << c.saleOffset;
    // FPU has no page of its own in this mapping and shares the Sawa page.
    EXPECT_EQ(qiro::ford::EsbolPageOf(QStringLiteral("FPU")), qiro::ford::TEsbolPage::Sawa);
    // Types are matched with their letter case; "sara" is not recognised and falls to the Esbol
    // page.
    EXPECT_EQ(qiro::ford::EsbolPageOf(QStringLiteral("sara")), qiro::ford::TEsbolPage::Esbol);
}

// The first line is kept and each further line is replaced by the name for its number: 17 becomes
// Vehicle VIN Number and 5 becomes FamilyName, even with an x where the comma usually stands. A
// number without a name, such as 18, gives "unknown error".
TEST(EsbolRules, MissingFieldsAreNamedByTheirNumber)
{
    EXPECT_EQ(qiro::ford::EsbolMissingFieldsText(
                  QStringLiteral("Missing mandatory field(s)\nField # '17',\nField # '18',\nField # '5'x\n")),
              QStringLiteral("Missing mandatory field(s)\nVehicle VIN Number\nunknown error\nFamilyName"));
    // A line without a number at its place.
    EXPECT_EQ(qiro::ford::EsbolMissingFieldsText(QStringLiteral("Missing mandatory field(s)\nshort")),
              QStringLiteral("Missing mandatory field(s)\nunknown error"));
}

// Contracts seeded by these tests have ids that begin with T-4197, and the clean-up relies on that
// prefix; a new test should keep to it.
class FordEsbolWindow : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
    }
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from ford_esbol_contract where contract_id like 'T-4197%'"));
        ChooserSessionTest::TearDown();
    }
    // A contract of a repair order of the test's own, the customer given as columns.
    void seedWorkOrderContract(const QString &id, int workOrder, const QString &type, const QString &status,
                               const QString &relationship, const QString &familyName)
    {
        // The last arg call takes its four values together, so a percent sign and digit inside one
        // of them is not mistaken for a place to fill. An empty family name or status is written
        // as an SQL null without quotes, which makes the field truly missing, not an empty text.
        serverSql(QStringLiteral("insert into ford_esbol_contract (contract_id, contract_type, wkf_id, cus_id, "
                                 "vehicle_id, vin, relationship_type_code, country, family_name, given_name, line_1, "
                                 "postcode, city, start_distance, original_in_service_date, status_code, cds_user) "
                                 "values ('%1', '%2', %3, 1, 1, 'WF0NXXGCHNRT41971', '%4', 'HU', %5, 'Péter', "
                                 "'Petőfi utca 3.', '6720', 'Szeged', 45100, '%6', %7, 2)")
                      .arg(id, type)
                      .arg(workOrder)
                      .arg(relationship,
                           familyName.isEmpty() ? QStringLiteral("null") : u'\'' + familyName + u'\'',
                           qiro::ClockToday().addYears(-3).toString(Qt::ISODate),
                           status.isEmpty() ? QStringLiteral("null") : u'\'' + status + u'\''));
    }
    // The date field works with the program's own date value, so the QDate is converted first.
    static void setDay(TZDateEdit *edit, const QDate &day) { edit->SetDate(qiro::ToDateTime(day)); }
};

// One window goes through a refusal and a success: a sale date after the start is turned down,
// then corrected, and the same button registers the contract.
TEST_F(FordEsbolWindow, TheDealCardRegistersItsContractOnceTheDatesAreInOrder)
{
    serverSql(QStringLiteral("delete from ford_esbol_contract where contract_id like 'T-4197%'"));
    const QDate today = qiro::ClockToday();
    QStringList refusal;
    OnModal<Tford_esbol_frm> window([&](Tford_esbol_frm *w) {
        // The ESBOL type uses the third page, so its fields are at index 2 of tabs.
        const TEsbolPageFields &f = w->tabs[2];
        EXPECT_EQ(w->pages->currentIndex(), 2);
        EXPECT_EQ(f.vin->text(), QStringLiteral("WF0FXXWPMFRA41961"));
        EXPECT_EQ(f.company->text(), QStringLiteral("Nagy Bt."));
        EXPECT_EQ(f.customerType->currentIndex(), 1);
        EXPECT_EQ(f.phone->text(), QStringLiteral("+36 96 512 340"));
        EXPECT_EQ(w->e_administratorCode->text(), QStringLiteral("BNAGY07"));
        EXPECT_TRUE(w->btnOK->isEnabled());
        setDay(f.startDate, today);
        // A sale one day after the start breaks the date rule for this type, so the first OK must
        // be refused.
        setDay(f.saleDate, today.addDays(1));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        // The messages are copied at once, so that nothing raised by the second OK can mix with
        // the refusal.
        refusal = dialogs.messages();
        EXPECT_TRUE(w->isVisible());
        setDay(f.saleDate, today);
        // The field is emptied first; otherwise the typed 15 would be added to whatever it already
        // holds.
        f.distance->clear();
        QTest::keyClicks(f.distance, QStringLiteral("15"));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
    });
    TVehicleSalesServices::ShowFordEsbolRegistration(nullptr, QStringLiteral("ESBOL"), QStringLiteral("16004"), QString(), 0);
    ASSERT_FALSE(refusal.isEmpty());
    EXPECT_TRUE(refusal.last().contains(QStringLiteral("Garancia kezdetének dátuma"))) << refusal.join(u'|').toStdString();
    // All four values are read as one string, so a single comparison shows that the status, the
    // start day, the typed distance and the user were stored together.
    EXPECT_EQ(serverValue(QStringLiteral("select status_code || '|' || start_date || '|' || start_distance || '|' || "
                                         "cds_user from ford_esbol_contract where contract_id = 'ESB-41961'")),
              QStringLiteral("SUCCESS|%1|15|3").arg(today.toString(Qt::ISODate)));
}

TEST_F(FordEsbolWindow, TheServersTypeSwitchesToTheSaraRulesAndMissingFieldsAreListed)
{
    // The contract is seeded without a family name, which is what the registration service is
    // expected to miss once the dates are in order.
    seedWorkOrderContract(QStringLiteral("T-41971"), 41971, QStringLiteral("SARA"), QString(), QStringLiteral("I"),
                          QString());
    const QDate today = qiro::ClockToday();
    QStringList afterYesterday, afterToday;
    // It starts as true so that the false checked below can come only from the call.
    bool registered = true;
    OnModal<Tford_esbol_frm> window([&](Tford_esbol_frm *w) {
        // The caller asks for SAWA further down, but the type stored on the server wins and also
        // decides the page.
        EXPECT_EQ(w->ContractType(), QStringLiteral("SARA"));
        EXPECT_EQ(w->pages->currentIndex(), 0);
        const TEsbolPageFields &f = w->tabs[0];
        EXPECT_EQ(f.customerType->currentIndex(), 0);
        EXPECT_EQ(f.givenName->text(), QStringLiteral("Péter"));
        // A start of yesterday breaks the SARA rule, so the date message must come from the window
        // before any missing field is mentioned.
        setDay(f.startDate, today.addDays(-1));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        afterYesterday = dialogs.messages();
        dialogs.clear();
        setDay(f.startDate, today);
        // The missing fields are reported through the program error handler and not as a dialog,
        // so the test listens there. The old handler is restored right after the click, because
        // this one writes to a local list.
        const qiro::ProgramErrorHandler previous =
            qiro::setProgramErrorHandler([&](const QString &message) { afterToday << message; });
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        qiro::setProgramErrorHandler(previous);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        // A failed registration leaves the window open for corrections, so the test has to cancel
        // it for the call to return.
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    });
    registered = TRepairOrderNeighbours::ShowFordEsbolRegistration(nullptr, QStringLiteral("SAWA"), 41971);
    EXPECT_FALSE(registered);
    ASSERT_EQ(afterYesterday.size(), 1);
    EXPECT_TRUE(afterYesterday.first().contains(QStringLiteral("nem lehet korábbi")));
    ASSERT_EQ(afterToday.size(), 1) << afterToday.join(u'|').toStdString();
    // The service's numbered field has been turned into its name by the time the user sees the
    // message.
    EXPECT_TRUE(afterToday.first().contains(QStringLiteral("Missing mandatory field(s)\nFamilyName")))
        << afterToday.first().toStdString();
    // The null status is read as "-", which shows that neither the refused dates nor the failed
    // call marked the contract as registered.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(status_code, '-') from ford_esbol_contract where "
                                         "contract_id = 'T-41971'")),
              QStringLiteral("-"));
}

// The status is seeded in lower case while a registration stores SUCCESS; both must count as
// registered.
TEST_F(FordEsbolWindow, ARegisteredContractIsOnlyShownAndACompanyWithoutDataShowsNoCustomer)
{
    seedWorkOrderContract(QStringLiteral("T-41972"), 41972, QStringLiteral("SAWA"), QStringLiteral("success"),
                          QStringLiteral("NA"), QStringLiteral("Szabó"));
    bool checked = false;
    OnModal<Tford_esbol_frm> window([&](Tford_esbol_frm *w) {
        checked = true;
        const TEsbolPageFields &f = w->tabs[1];
        EXPECT_EQ(w->pages->currentIndex(), 1);
        EXPECT_FALSE(w->btnOK->isEnabled());
        EXPECT_TRUE(f.startDate->SoftDisabled());
        // The row does hold the name Szabó, but a contract of type NA without company data must
        // not show it as the customer, and the customer type stays unselected at -1.
        EXPECT_TRUE(f.familyName->text().isEmpty());
        EXPECT_EQ(f.customerType->currentIndex(), -1);
        EXPECT_EQ(f.vin->text(), QStringLiteral("WF0NXXGCHNRT41971"));
        // A click on the disabled button must do nothing; the window is still open afterwards and
        // has to be cancelled.
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    });
    // The result tells whether this call registered the contract, so merely showing a registered
    // one gives false.
    EXPECT_FALSE(TRepairOrderNeighbours::ShowFordEsbolRegistration(nullptr, QStringLiteral("SAWA"), 41972));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// "Ügyfél adatkezelés" opens the card of the contract's customer itself, not the partner
// list to choose from.
TEST_F(FordEsbolWindow, TheCustomerButtonOpensTheCustomersCard)
{
    seedWorkOrderContract(QStringLiteral("T-41973"), 41973, QStringLiteral("SAWA"), QString(),
                          QStringLiteral("NA"), QStringLiteral("Szabó"));
    // A partner of the demo's own (the first two are the system's and never listed).
    const QString customer = serverValue(QStringLiteral(
        "select min(cus_id) from customer where cus_id > 2 and deleted is null and inactive is null"));
    // The seeding helper always writes customer 1, so the contract is pointed at the chosen
    // partner afterwards.
    serverSql(QStringLiteral("update ford_esbol_contract set cus_id = %1 where contract_id = 'T-41973'")
                  .arg(customer));
    // The expected name is read from the server, so the test does not depend on which partner the
    // query found.
    const QString name =
        serverValue(QStringLiteral("select cus_name from customer where cus_id = %1").arg(customer));
    bool opened = false;
    int shownId = 0;
    QString shownName;
    // The two page pointers are compared only after the card has closed, and are not followed
    // there.
    QWidget *page = nullptr, *cardPage = nullptr;
    // The card opens from a click inside the contract window, so both handlers must be in place
    // before the contract window is shown.
    OnModal<TfrmCustomer> card([&](TfrmCustomer *c) {
        opened = true;
        // The card is filled once the window stands.
        QIRO_WAIT_TRUE(c->pc_main->currentWidget() == c->ts_customer_data, 5000);
        shownId = c->CurrentCusId;
        shownName = c->e_full_name->text();
        page = c->pc_main->currentWidget();
        cardPage = c->ts_customer_data;
        // Closing the card lets the click on the customer button return, after which the contract
        // window can be cancelled.
        c->reject();
    });
    OnModal<Tford_esbol_frm> window([&](Tford_esbol_frm *w) {
        // The button is taken from the page on show, because every contract page has its own set
        // of fields.
        QTest::mouseClick(w->tabs[w->pages->currentIndex()].btnCustomer, Qt::LeftButton);
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    });
    TRepairOrderNeighbours::ShowFordEsbolRegistration(nullptr, QStringLiteral("SAWA"), 41973);
    ASSERT_TRUE(window.answered());
    // If another window had opened in place of the card, the flag would still be false and the id
    // and name below would mean nothing, so the test stops here.
    ASSERT_TRUE(opened) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shownId, customer.toInt());
    EXPECT_EQ(shownName, name);
    EXPECT_EQ(page, cardPage);
}

} // namespace
