// The partner check against the business register: the comparison rules as a table; a
// stored partner checked against the seeded register, an unticked row keeping the
// partner's value and the EU VAT number, never read outside SK, left as it was; the
// card's values compared with a register answering over HTTP on a loopback stand-in,
// shown without tick boxes when OK is not allowed; a partner without an 8-character
// number never asked about.

#include "crmregisterfixture.h"
#include "controls/zbuttons.h"
#include "crm/cusonlinecheck.h"
#include "scriptedpeer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace crmregistertest;

TEST(RegisterFieldRules, PartnerAndRegisterValuesDifferByTheRowsRule)
{
    struct Case
    {
        const char *partner;
        const char *reg;
        TRegisterFieldRule rule;
        bool differs;
    };
    const TRegisterFieldRule cut{.cut = true}, strip{.strip = true}, vat{.limit = 13, .fill = true};
    const Case cases[] = {
        {"Nagy Bt.", "Nagy Bt.", {}, false},
        {"Nagy Bt.", "Nagy és Társa Bt.", {}, true},
        // A floor added after the register's address is no difference; the opposite is.
        {"Fő utca 1. 2. emelet", "Fő utca 1.", cut, false},
        {"Fő utca 1.", "Fő utca 1. 2. emelet", cut, true},
        {"110 00", "11000", strip, false},
        {"110 00", "11001", strip, true},
        // An empty register VAT number, or one of 13 characters or more, never differs.
        {"12345678-2-13", "", vat, false},
        {"12345678-2-13", "87654321-2-13", vat, false},
        {"12345678-2-13", "87654321213", vat, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RegisterFieldDiffers(QString::fromUtf8(c.partner), QString::fromUtf8(c.reg), c.rule), c.differs)
            << c.partner << " / " << c.reg;
}

namespace {

class CusOnlineCheck : public CrmRegisterSuite
{
};

} // namespace

TEST_F(CusOnlineCheck, TheTickedRegisterValuesAreWrittenTheOthersAndTheEuVatNumberStay)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList differing;
    OnModalWindow<Tcus_online_check_frm> user([&](Tcus_online_check_frm *w) {
        for (int r = 0; r < Tcus_online_check_frm::rowCount; ++r)
            if (w->chk[r]->isVisible())
                differing << w->chk[r]->objectName();
        EXPECT_FALSE(w->e_left[Tcus_online_check_frm::rowEuVat]->isVisible());
        QTest::mouseClick(w->chk[Tcus_online_check_frm::rowName], Qt::LeftButton); // keep the partner's name
        QTest::mouseClick(w->btn_Ok, Qt::LeftButton);
    });
    EXPECT_TRUE(CheckCusOnlineRegister(5)) << dialogs.texts.join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(differing, (QStringList{QStringLiteral("chk_name"), QStringLiteral("chk_postalcode")}));
    EXPECT_EQ(stored(QStringLiteral("select cus_name || '|' || cus_postcode || '|' || cus_address || '|' || "
                                    "cus_eu_cessnum from customer where cus_id = 5")),
              QStringLiteral("Tiszai Adóraktár Zrt.|6720|Tisza Lajos krt. 50.|HU34567890"));

    // Without the number of 8 characters nothing is asked.
    OnModalWindow<Tcus_online_check_frm> none([](Tcus_online_check_frm *w) { w->reject(); });
    methodsSinceLastLook();
    EXPECT_FALSE(CheckCusOnlineRegister(1));
    EXPECT_FALSE(none.answered());
    const QStringList methods = methodsSinceLastLook();
    EXPECT_TRUE(methods.contains(QStringLiteral("Ares.GetCustomerDataByCusID")));
    EXPECT_FALSE(methods.contains(QStringLiteral("Ares.GetOrganizationDataByICO")));
}

TEST_F(CusOnlineCheck, TheCardsValuesAreComparedWithARegisterAnsweringOverHttp)
{
    qiro::test::ScriptedPeer registerStandIn;
    registerStandIn.enqueue(qiro::test::ScriptedPeer::raw(
        R"({"name":"Balaton Autó Kft.","addres":"Kossuth u. 5.","postal_code":"8200","city":"Veszprém",)"
        R"("ksh_ico":"45678901","vatnum":"45678901-2-19"})"));
    serverSql(QStringLiteral("update system_params set str_value = '") + registerStandIn.url() +
              QStringLiteral("ares/' where code = 'ares_register_url'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool anyTickShown = true;
    QString rightName;
    OnModalWindow<Tcus_online_check_frm> user([&](Tcus_online_check_frm *w) {
        anyTickShown = false;
        for (QCheckBox *c : w->chk)
            anyTickShown = anyTickShown || c->isVisible();
        EXPECT_FALSE(w->btn_Ok->isVisible());
        rightName = w->e_right[Tcus_online_check_frm::rowName]->text();
        QTest::mouseClick(w->btn_Cancel, Qt::LeftButton);
    });
    QString ico = QStringLiteral("45678901"), name = QStringLiteral("Balaton Autó"), eu, vat, city = QStringLiteral("Veszprém"),
            postcode = QStringLiteral("8200"), address = QStringLiteral("Kossuth u. 5.");
    const bool confirmed = CompareCusWithRegister(0, ico, name, false, eu, vat, city, postcode, address);
    serverSql(QStringLiteral("update system_params set str_value = null where code = 'ares_register_url'"));
    ASSERT_TRUE(user.answered()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_FALSE(confirmed);
    EXPECT_FALSE(anyTickShown);
    EXPECT_EQ(rightName, QStringLiteral("Balaton Autó Kft."));
    ASSERT_EQ(registerStandIn.requestCount(), 1);
    EXPECT_EQ(registerStandIn.requests().first().path, QByteArray("/ares/45678901"));
}
