// The partner card's register buttons against the reference server: on a Czech
// installation "ARES" compares the card being edited with the business register and
// the ticked register values go into the card (not yet into the database); a card only
// shown compares without taking anything; an unreachable register is named in the
// message and leaves the card alone; the organisations' button of a Slovak installation
// compares the EU tax number and puts the register's number there; a register address
// taken over drops the parts kept for the old one.

#include "../partners/partnerregisterfixture.h"

#include "crm/crmmodule.h"
#include "crm/cusonlinecheck.h"
#include "crmmodal.h"
#include "scriptedpeer.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "partners/customerform.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <QTcpServer>
#include <QTest>

namespace {

using qiro::test::click;

class CardRegisterTest : public PartnerRegisterTest
{
protected:
    void SetUp() override
    {
        PartnerRegisterTest::SetUp();
        RegisterCrmModule();
    }

    // The installation's home country, which decides the card's register buttons.
    void homeCountry(const char *iso)
    {
        // The country goes in as a JSON record parsed into a variant, in which the ISO code is the
        // one part that varies. It is set on the current data module, so a test that logs in again
        // calls this after the login.
        QVariant country;
        ASSERT_TRUE(JsonParseVar(QStringLiteral(R"({"country_code_id": 1, "country_code_guid": "", )"
                                                R"("country_code_iso_code": "%1", "country_code_eu_member": "y", )"
                                                R"("country_code_deleted": "", "country_code_description": "", )"
                                                R"("country_code_memo": ""})")
                                     .arg(QLatin1String(iso)),
                                 country));
        dm->SetDefaultCountryData(country);
    }

    // The card of the seeded company with the register's number, edited or only shown.
    TfrmCustomer *openTiszai(bool edit)
    {
        TfrmCustomer *w = open();
        qiro::test::typeText(w->e_search_full_name, QStringLiteral("tiszai"));
        qiro::test::pressKey(w->e_search_full_name, Qt::Key_Return);
        focusRow(QStringLiteral("Tiszai Adóraktár Zrt."));
        // Ctrl+Return opens the card for editing and plain Return just shows it; the enabled state
        // of the save button below confirms which of the two happened.
        qiro::test::pressKey(w->tvSearch, Qt::Key_Return, edit ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(w->e_ksh_ico->text(), QStringLiteral("34567890")) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w->b_save->isEnabled(), edit);
        return w;
    }

    QString storedCard() const
    {
        // The cast is needed because serverValue is not a const member. Joining name, postcode and
        // city into one string lets a single comparison cover all three.
        return const_cast<CardRegisterTest *>(this)->serverValue(
            QStringLiteral("select cus_name || '|' || cus_postcode || '|' || cus_city from customer where cus_id = 5"));
    }
};

} // namespace

TEST_F(CardRegisterTest, AresTakesTheTickedRegisterValuesIntoTheCardBeingEdited)
{
    homeCountry("CZ");
    TfrmCustomer *w = openTiszai(true);
    ASSERT_TRUE(w->btn_orsksk->isVisibleTo(w));
    EXPECT_EQ(w->btn_orsksk->text(), QStringLiteral("ARES"));
    const QString before = storedCard();
    // A misspelt city makes that row differ from the register, so finding "Szeged" in the field
    // later proves that the value was taken over.
    w->sme_domiciliation->setText(QStringLiteral("Szegd"));
    QStringList differing;
    QString leftName;
    OnModalWindow<Tcus_online_check_frm> user([&](Tcus_online_check_frm *c) {
        // A row's tick box is visible when card and register differ there, so the visible boxes
        // are the list of differences, in the order of the window's own array.
        for (QCheckBox *box : c->chk)
            if (box->isVisible())
                differing << box->objectName();
        leftName = c->e_left[Tcus_online_check_frm::rowName]->text();
        EXPECT_TRUE(c->btn_Ok->isVisible());
        // The boxes start ticked, so this click removes the tick. It aims 6 pixels from the left
        // edge, at the box itself, because the middle of a wide check box may lie outside its
        // clickable part.
        QTest::mouseClick(c->chk[Tcus_online_check_frm::rowName], Qt::LeftButton, Qt::NoModifier,
                          QPoint(6, c->chk[Tcus_online_check_frm::rowName]->height() / 2)); // keep the card's name
        QTest::mouseClick(c->btn_Ok, Qt::LeftButton);
    });
    click(w->btn_orsksk);
    ASSERT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(leftName, QStringLiteral("Tiszai Adóraktár Zrt."));
    EXPECT_EQ(differing, (QStringList{QStringLiteral("chk_name"), QStringLiteral("chk_postalcode"),
                                      QStringLiteral("chk_city")}));
    // The unticked name keeps the card's text, while postcode and city, left ticked, now hold the
    // register's values.
    EXPECT_EQ(w->e_full_name->text(), QStringLiteral("Tiszai Adóraktár Zrt."));
    EXPECT_EQ(w->sme_postcode->text(), QStringLiteral("6720"));
    EXPECT_EQ(w->sme_domiciliation->text(), QStringLiteral("Szeged"));
    EXPECT_EQ(w->e_ksh_ico->text(), QStringLiteral("34567890"));
    // Taken into the card only: the partner is stored when the card is saved.
    EXPECT_EQ(storedCard(), before);
}

TEST_F(CardRegisterTest, ACardOnlyShownIsComparedWithoutTakingValues)
{
    homeCountry("CZ");
    TfrmCustomer *w = openTiszai(false);
    const QString postcode = w->sme_postcode->text();
    // Both flags start with the value that fails, so the expectations below cannot pass unless the
    // handler really ran and looked at the window.
    bool anyTick = true, okShown = true;
    QString rightPostcode;
    OnModalWindow<Tcus_online_check_frm> user([&](Tcus_online_check_frm *c) {
        anyTick = false;
        for (QCheckBox *box : c->chk)
            anyTick = anyTick || box->isVisible();
        okShown = c->btn_Ok->isVisible();
        rightPostcode = c->e_right[Tcus_online_check_frm::rowPostcode]->text();
        QTest::keyClick(c, Qt::Key_Escape);
    });
    click(w->btn_register_of_organizations);
    ASSERT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(anyTick);
    EXPECT_FALSE(okShown);
    EXPECT_EQ(rightPostcode, QStringLiteral("6720"));
    EXPECT_EQ(w->sme_postcode->text(), postcode);

    // A number that is not of 8 characters asks nothing.
    w->e_ksh_ico->setText(QStringLiteral("3456789"));
    // Should a comparison window open after all, it is rejected at once, and the test fails on
    // answered() instead of waiting in a modal loop.
    OnModalWindow<Tcus_online_check_frm> none([](Tcus_online_check_frm *c) { c->reject(); });
    // This reading is dropped: the comparison made above has calls of its own in the journal, and
    // the loop below must judge just those of the next click.
    server.journal(true);
    click(w->btn_orsksk);
    EXPECT_FALSE(none.answered());
    for (const QJsonValue &entry : server.journal(true))
        EXPECT_FALSE(entry.toObject().value(QStringLiteral("method")).toString().startsWith(QStringLiteral("Ares.")));
}

TEST_F(CardRegisterTest, AnUnreachableRegisterIsNamedAndTheCardStays)
{
    // A loopback port that nobody listens on any more.
    QTcpServer probe;
    // Listening without a port number lets the system pick a free one. Closing the socket again
    // leaves an address that refuses the connection, so the failure comes quickly and without any
    // outside network.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    serverSql(QStringLiteral("update system_params set str_value = 'http://127.0.0.1:%1/ares/' where code = "
                             "'ares_register_url'")
                  .arg(port));
    homeCountry("CZ");
    TfrmCustomer *w = openTiszai(true);
    const QString postcode = w->sme_postcode->text();
    OnModalWindow<Tcus_online_check_frm> none([](Tcus_online_check_frm *c) { c->reject(); });
    QStringList shown;
    const qiro::MessageBoxHook previous =
        qiro::SetMessageBoxHook([&](qiro::MessageBoxKind, const QString &text) { shown << text; });
    click(w->btn_orsksk);
    // The hook holds a reference to the local list, so it is put back before the first ASSERT that
    // could leave the test early and destroy that list.
    qiro::SetMessageBoxHook(previous);
    EXPECT_FALSE(none.answered());
    ASSERT_EQ(shown.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shown.first().contains(QStringLiteral("the register cannot be reached"))) << shown.first().toStdString();
    EXPECT_EQ(w->sme_postcode->text(), postcode);
}

TEST_F(CardRegisterTest, TheOrganisationsButtonPutsTheRegistersNumberIntoTheEuTaxNumber)
{
    qiro::test::ScriptedPeer registerStandIn;
    // One answer is queued for the single request the click should cause. Its vatnum differs from
    // the card's EU tax number, which makes that row of the comparison tickable.
    registerStandIn.enqueue(qiro::test::ScriptedPeer::raw(
        R"({"name":"Tiszai Adóraktár Zrt.","addres":"Tisza Lajos krt. 50.","postal_code":"6000","city":"Szeged",)"
        R"("ksh_ico":"34567890","vatnum":"SK2020345678"})"));
    serverSql(QStringLiteral("update system_params set str_value = '") + registerStandIn.url() +
              QStringLiteral("reg/' where code = 'ares_register_url'"));
    homeCountry("SK");
    TfrmCustomer *w = openTiszai(true);
    ASSERT_TRUE(w->btn_register_of_organizations->isVisibleTo(w));
    const QString taxNumber = w->e_tax_number->text();
    QString leftVat;
    OnModalWindow<Tcus_online_check_frm> user([&](Tcus_online_check_frm *c) {
        leftVat = c->e_left[Tcus_online_check_frm::rowVat]->text();
        EXPECT_TRUE(c->chk[Tcus_online_check_frm::rowVat]->isVisible());
        QTest::mouseClick(c->btn_Ok, Qt::LeftButton);
    });
    click(w->btn_register_of_organizations);
    ASSERT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
    // The left side showed the card's EU tax number, HU34567890. After Ok the register's
    // SK2020345678 stands in that field, while the ordinary tax number is unchanged.
    EXPECT_EQ(leftVat, QStringLiteral("HU34567890"));
    EXPECT_EQ(w->e_eu_tax_number->text(), QStringLiteral("SK2020345678"));
    EXPECT_EQ(w->e_tax_number->text(), taxNumber);
    ASSERT_EQ(registerStandIn.requestCount(), 1);
    // The request path is the configured address, ending in reg/, followed directly by the card's
    // register number.
    EXPECT_EQ(registerStandIn.requests().first().path, QByteArray("/reg/34567890"));
}

// An address kept in parts: a register address taken over drops the parts, which
// belonged to the old address, and the parts button loses its mark.
TEST_F(CardRegisterTest, ARegisterAddressTakenOverDropsTheAddressParts)
{
    qiro::test::ScriptedPeer registerStandIn;
    // The street differs from the stored one, so the address row gets a tick box, and Ok without
    // further clicks takes it over.
    registerStandIn.enqueue(qiro::test::ScriptedPeer::raw(
        R"({"name":"Tiszai Adóraktár Zrt.","addres":"Kálvária sgt. 12.","postal_code":"6000","city":"Szeged",)"
        R"("ksh_ico":"34567890","vatnum":"34567890-2-06"})"));
    serverSql(QStringLiteral("update system_params set str_value = '") + registerStandIn.url() +
              QStringLiteral("reg/' where code = 'ares_register_url'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'cus_partner_address_fields_separated'"));
    // The parts belong to a version of the partner, not to the partner itself, so cusver(5)
    // supplies the key of the row they hang on.
    serverSql(QStringLiteral("insert into cus_address_details (cus_version_id, addr_street_name, addr_building_number) "
                             "values (cusver(5), 'Tisza Lajos', '50')"));
    // The changed flag and the new parts are in the database before this login, and the home
    // country follows it so that it lands in the new session's data module.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    homeCountry("CZ");
    TfrmCustomer *w = openTiszai(true);
    ASSERT_TRUE(w->btn_address_details->isVisible());
    // The colour is read anew at each call, so the same lambda serves before and after the
    // takeover. Asserting red first keeps the final check from passing on a button that was never
    // marked.
    const auto mark = [w] { return w->btn_address_details->palette().color(QPalette::ButtonText); };
    ASSERT_EQ(mark(), QColor(Qt::red)) << "the partner's address has its parts";
    OnModalWindow<Tcus_online_check_frm> user([&](Tcus_online_check_frm *c) {
        EXPECT_TRUE(c->chk[Tcus_online_check_frm::rowAddress]->isVisible());
        QTest::mouseClick(c->btn_Ok, Qt::LeftButton);
    });
    click(w->btn_orsksk);
    ASSERT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w->e_address->text(), QStringLiteral("Kálvária sgt. 12."));
    EXPECT_NE(mark(), QColor(Qt::red));
}
