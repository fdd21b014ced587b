// The customer address chooser against the reference server, as the vehicle transport
// place chooser: one place is taken unasked, several are listed with the current one
// chosen, customer 0 lists every customer's places and returns the chosen row's customer,
// Cancel empties the caller's lines, a customer without places gets nothing (silently for
// transport places, with a message otherwise). Typing a postcode finds the place.

#include "chooserfixture.h"

#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "partners/customeraddress.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "widgets/onmodal.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using choosertest::OnModal;

// Gives each test a logged-in session and three partners that cover the chooser's outcomes: 9871
// with one transport place, 9872 with two and a shipping address besides, 9873 with none.
class TransportPlaceTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Three partners, each with its current version: one place, two places, none.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (9871, 'Egyhelyes Kft.'), (9872, "
                                 "'Kéttelepes Bt.'), (9873, 'Helynélküli Zrt.')"));
        // Each version id equals its customer id. The addresses below are inserted with the
        // version number, so the equal values let one number stand for both.
        serverSql(QStringLiteral("insert into cus_history (cus_version_id, cus_id, cus_h_name) values (9871, 9871, "
                                 "'Egyhelyes Kft.'), (9872, 9872, 'Kéttelepes Bt.'), (9873, 9873, 'Helynélküli "
                                 "Zrt.')"));
        // The address type is looked up by its code, so no type id is assumed; a code absent from
        // cus_address_type would insert no row for its addresses. Address 9874 becomes the 'ship'
        // one and has no name, the other three are transport places.
        serverSql(QStringLiteral(
            "insert into cus_address (cus_address_id, cus_id, cus_name, cus_postcode, cus_city, cus_address, "
            "cus_address_type_id) select v.id, v.ver, v.name, v.pc, v.city, v.addr, t.cus_address_type_id from "
            "(select 9871 id, 9871 ver, 'Egyhelyes udvar' name, '7400' pc, 'Kaposvár' city, 'Füredi út 2.' addr "
            "union all select 9872, 9872, 'Kéttelepes A', '8200', 'Veszprém', 'Házgyári út 1.' union all select "
            "9873, 9872, 'Kéttelepes B', '8000', 'Székesfehérvár', 'Budai út 40.' union all select 9874, 9872, "
            "NULL, '8000', 'Székesfehérvár', 'Seregélyesi út 5.') v, cus_address_type t where "
            "t.cus_address_type_code = case when v.id = 9874 then 'ship' else 'vhc_transport_place' end"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
};

TEST_F(TransportPlaceTest, ASinglePlaceIsTakenWithoutAWindow)
{
    bool shown = false;
    // Expected not to run. If a window does open, it is rejected at once, so the test fails on its
    // checks and does not hang in a modal loop.
    OnModal<Tchse_cus_address_frm> guard([&](Tchse_cus_address_frm *w) {
        shown = true;
        w->reject();
    });
    int customer = 9871, address = 0;
    QString name;
    EXPECT_TRUE(ChooseTransportPlace(nullptr, customer, address, QStringLiteral("Egyhelyes Kft."), name));
    EXPECT_FALSE(shown);
    EXPECT_EQ(address, 9871);
    EXPECT_EQ(customer, 9871);
    // The name comes from the address row, not from the partner name passed in.
    EXPECT_EQ(name, QStringLiteral("Egyhelyes udvar"));
}

// Two places: the window positions on the current one, lists only places (not the
// shipping address), and a double click takes the row; the lines receive its address.
TEST_F(TransportPlaceTest, SeveralPlacesAreListedAndTheChosenOneFillsTheLines)
{
    // Collected inside the callback and checked after the call, because the window is there to be
    // read just while the chooser runs.
    QStringList listed;
    bool buyerShown = false;
    int focusedAddress = 0;
    OnModal<Tchse_cus_address_frm> chooser([&](Tchse_cus_address_frm *w) {
        for (int r = 0; r < w->tv->RowCount(); ++r)
            listed << w->tv->CellText(r, 0);
        // Asks whether the group would show once the window does, so the answer does not depend on
        // the window being on screen yet.
        buyerShown = w->gb_buyer->isVisibleTo(w);
        focusedAddress = w->RowValue("CUS_ADDRESS_ID").toInt();
        // Picks the row that is not focused; the result can then come from the click alone and not
        // from the place that was already current.
        const int other = w->tv->FocusedRowIndex() == 0 ? 1 : 0;
        // Cell positions and mouse events need a window that is laid out and shown.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        const QPoint cell = w->tv->visualRect(w->tv->model()->index(other, 1)).center();
        QTest::mouseClick(w->tv->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(w->tv->viewport(), Qt::LeftButton, {}, cell);
    });
    int customer = 9872, address = 9873;
    QString name;
    QStringList lines{QStringLiteral("régi"), QStringLiteral("sor")};
    EXPECT_TRUE(ChooseCustomerAddress(nullptr, customer, address, QStringLiteral("Kéttelepes Bt."),
                                      QStringLiteral("8200 Veszprém"), name, &lines,
                                      QStringLiteral("vhc_transport_place"), true, false));
    // Stops here if no window came up, since the captured values would still hold their initial
    // state.
    ASSERT_TRUE(chooser.answered());
    // Address 9874 belongs to the same partner but is a shipping address, so two of the three rows
    // are listed.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Kéttelepes A"), QStringLiteral("Kéttelepes B")}));
    EXPECT_TRUE(buyerShown);
    EXPECT_EQ(focusedAddress, 9873);
    EXPECT_EQ(address, 9872);
    EXPECT_EQ(name, QStringLiteral("Kéttelepes A"));
    // The old lines are replaced, not added to: postcode and city make the first line, the street
    // the second.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("8200 Veszprém"), QStringLiteral("Házgyári út 1.")}));
}

// Typing in the list finds a place by its postcode while the rows stand by name.
TEST_F(TransportPlaceTest, TypingAPostcodeFindsThePlace)
{
    int focusedAddress = 0;
    OnModal<Tchse_cus_address_frm> chooser([&](Tchse_cus_address_frm *w) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        // Starting on the first row makes sure that a later focus on the second is the work of the
        // typing.
        w->tv->SetFocusedRowIndex(0);
        w->tv->setFocus();
        // The first key fits both 8200 and 8000; the second one decides for 8000.
        QTest::keyClicks(w->tv, QStringLiteral("80"));
        focusedAddress = w->RowValue("CUS_ADDRESS_ID").toInt();
        w->reject();
    });
    int customer = 9872, address = 0;
    QString name;
    ChooseCustomerAddress(nullptr, customer, address, QStringLiteral("Kéttelepes Bt."), QString(), name, nullptr,
                          QStringLiteral("vhc_transport_place"), true, true);
    ASSERT_TRUE(chooser.answered());
    // "Kéttelepes A" (8200) stands first; the typed "80" goes to "Kéttelepes B" (8000).
    EXPECT_EQ(focusedAddress, 9873);
}

// Customer 0: every customer's places, the buyer group hidden; the chosen row's customer
// comes back.
TEST_F(TransportPlaceTest, WithoutACustomerEveryCustomersPlacesAreListed)
{
    // Starts as true, the opposite of what is expected, so a callback that did not run cannot pass
    // the check.
    bool buyerShown = true, both = false;
    OnModal<Tchse_cus_address_frm> chooser([&](Tchse_cus_address_frm *w) {
        buyerShown = w->gb_buyer->isVisibleTo(w);
        QStringList ids;
        const TField *id = w->Rows()->FindField(QStringLiteral("CUS_ADDRESS_ID"));
        for (int r = 0; r < w->Rows()->RecordCount(); ++r)
            ids << w->Rows()->ValueAt(r, id).toString();
        // Tests membership and not an exact list, because the database may hold places of other
        // customers. The shipping address 9874 must be missing here too.
        both = ids.contains(QStringLiteral("9871")) && ids.contains(QStringLiteral("9873")) &&
               !ids.contains(QStringLiteral("9874"));
        // The row is found by its name, since its position depends on which other places are
        // listed.
        for (int r = 0; r < w->tv->RowCount(); ++r)
            if (w->tv->CellText(r, 0) == u"Egyhelyes udvar")
                w->tv->SetFocusedRowIndex(r);
        QTest::mouseClick(w->bOk, Qt::LeftButton);
    });
    int customer = 0, address = 0;
    QString name;
    EXPECT_TRUE(ChooseTransportPlace(nullptr, customer, address, QString(), name));
    ASSERT_TRUE(chooser.answered());
    EXPECT_FALSE(buyerShown);
    EXPECT_TRUE(both);
    // The caller passed 0 and learns from the chosen row whose place it is.
    EXPECT_EQ(customer, 9871);
    EXPECT_EQ(address, 9871);
}

// Separates two ways of coming back with false: Cancel clears the caller's lines, whereas a search
// that finds nothing leaves them as they were.
TEST_F(TransportPlaceTest, CancelEmptiesTheLinesAndACustomerWithoutPlacesGetsNothing)
{
    OnModal<Tchse_cus_address_frm> cancel([](Tchse_cus_address_frm *w) { QTest::mouseClick(w->bCancel, Qt::LeftButton); });
    int customer = 9872, address = 0;
    QString name;
    QStringList lines{QStringLiteral("8200 Veszprém"), QStringLiteral("Házgyári út 1.")};
    EXPECT_FALSE(ChooseCustomerAddress(nullptr, customer, address, QStringLiteral("Kéttelepes Bt."), QString(), name,
                                       &lines, QStringLiteral("vhc_transport_place"), false, true));
    ASSERT_TRUE(cancel.answered());
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(address, 0);

    // Messages from here on are told apart by this count, so earlier ones do not matter.
    const qsizetype before = dialogs.messages().size();
    customer = 9873;
    EXPECT_FALSE(ChooseTransportPlace(nullptr, customer, address, QString(), name));
    EXPECT_EQ(dialogs.messages().size(), before) << "transport places are looked for silently";
    lines = QStringList{QStringLiteral("marad")};
    EXPECT_FALSE(ChooseCustomerAddress(nullptr, customer, address, QString(), QString(), name, &lines,
                                       QStringLiteral("vhc_transport_place"), false, false));
    // Exactly one message since the count was taken: the transport place search added none, the
    // general one added this.
    EXPECT_EQ(dialogs.messages().mid(before), QStringList{QStringLiteral("Nem talált adatot!")});
    EXPECT_EQ(lines, QStringList{QStringLiteral("marad")}) << "nothing found leaves the lines";
    EXPECT_EQ(customer, 9873);
}

} // namespace
