// The registration-card check against the reference server, the card read through the
// stand-in card service: a known vehicle's identical rows show no switches and a make
// written differently stays unticked; a card of an unknown vehicle has every row ticked,
// cannot be chosen without writing and comes back as the new vehicle the server made;
// ticked rows are written and unticked ones keep the system's value; cancelling
// chooses nothing; a card whose data objects reach past its data is refused by the server.

#include "../masterdata/registertestsupport.h"
#include "fakepcsc.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "vehicles/regcard/evrccheck.h"
#include "vehicles/vehiclesmodule.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace registertest;

namespace {

QByteArray evTlv(const char *tagHex, const QByteArray &value)
{
    QByteArray out = QByteArray::fromHex(tagHex);
    if (value.size() < 0x80)
        out.append(char(value.size()));
    else
        out.append(char(0x82)).append(char(value.size() >> 8)).append(char(value.size() & 0xFF));
    return out + value;
}

struct CardData
{
    QByteArray plate, date, name1, name2, address, make, model, vin;
};

// The registration file: a first object, then the registration data with a two-byte
// length, its fields in the certificate's data objects.
QByteArray evFile(const CardData &d)
{
    const QByteArray data = evTlv("81", d.plate) + evTlv("82", d.date) +
                            evTlv("A1", evTlv("A2", evTlv("83", d.name1) + evTlv("84", d.name2) + evTlv("85", d.address))) +
                            evTlv("A3", evTlv("87", d.make) + evTlv("89", d.model)) + evTlv("8A", d.vin);
    QByteArray file = QByteArray::fromHex("7803010203") + QByteArray::fromHex("71");
    file.append(char(0x82)).append(char(data.size() >> 8)).append(char(data.size() & 0xFF));
    return file + data;
}

const CardData focusCard{"NFR-311", "20130415", "Nagy", "Bt.", "Győr, Fő utca 1.", "FORD MOTOR", "Focus",
                         "WF0DXXGCBD1234567"};

class EvrcCheckTest : public RegisterTest
{
protected:
    void insert(const QByteArray &file)
    {
        fakepcsc::Card card;
        card.atr = QByteArray::fromHex("3B8F8001");
        card.file = file;
        service.PlugReader(QStringLiteral("Reader A"));
        service.InsertCard(QStringLiteral("Reader A"), card);
    }
    fakepcsc::Service service;
};

} // namespace

TEST_F(EvrcCheckTest, AKnownVehicleIsChosenWithoutWritingAndAMakeWrittenDifferentlyStaysUnticked)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    insert(evFile(focusCard));
    QStringList shownSwitches, ticked;
    QString payer, cardMake, name;
    bool chooseEnabled = false;
    QColor makeColour, plateColour;
    OnModal<TevrcCheck_frm> user([&](TevrcCheck_frm *w) {
        for (QCheckBox *c : w->chk) {
            if (c->isVisible())
                shownSwitches << c->objectName();
            if (c->isChecked())
                ticked << c->objectName();
        }
        payer = w->ce_payer->text();
        cardMake = w->e_card[TevrcCheck_frm::rowBrand]->text();
        makeColour = w->e_card[TevrcCheck_frm::rowBrand]->palette().color(QPalette::Text);
        plateColour = w->e_card[TevrcCheck_frm::rowLicPlate]->palette().color(QPalette::Text);
        name = w->e_name1->text() + u' ' + w->e_name2->text();
        chooseEnabled = w->btn_ok_no_save->isEnabled();
        QTest::mouseClick(w->btn_ok_no_save, Qt::LeftButton);
    });
    EXPECT_EQ(CheckRegistrationCard(), 21) << errors.join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(shownSwitches, QStringList{QStringLiteral("chk_brand")});
    EXPECT_TRUE(ticked.isEmpty());
    EXPECT_EQ(cardMake, QStringLiteral("FORD MOTOR"));
    EXPECT_EQ(makeColour, QColor(Qt::red));
    EXPECT_NE(plateColour, QColor(Qt::red));
    EXPECT_EQ(payer, QStringLiteral("Nagy Bt."));
    EXPECT_EQ(name, QStringLiteral("Nagy Bt."));
    EXPECT_TRUE(chooseEnabled);
    EXPECT_EQ(serverValue(QStringLiteral("select modell || '|' || b.brand from car c join ncar_brand b on b.brand_id = "
                                         "c.brand_id where car_id = 21")),
              QStringLiteral("Focus|FORD"));
}

TEST_F(EvrcCheckTest, TickedRowsAreWrittenAndUntickedOnesKeepTheSystemsValue)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    CardData card = focusCard;
    card.plate = "SMK-402";
    card.model = "Focus Trend";
    card.date = "20130416";
    insert(evFile(card));
    OnModal<TevrcCheck_frm> user([&](TevrcCheck_frm *w) {
        EXPECT_TRUE(w->chk[TevrcCheck_frm::rowLicPlate]->isChecked());
        EXPECT_TRUE(w->chk[TevrcCheck_frm::rowRegistration]->isChecked());
        EXPECT_FALSE(w->chk[TevrcCheck_frm::rowModel]->isChecked());
        QTest::mouseClick(w->chk[TevrcCheck_frm::rowRegistration], Qt::LeftButton); // keep the system's date
        QTest::mouseClick(w->chk[TevrcCheck_frm::rowModel], Qt::LeftButton);        // take the card's model
        QTest::mouseClick(w->btn_save, Qt::LeftButton);
    });
    EXPECT_EQ(CheckRegistrationCard(), 21) << errors.join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select lic_plate_num || '|' || modell || '|' || first_install_date || '|' || "
                                         "vin_number from car where car_id = 21")),
              QStringLiteral("SMK-402|Focus Trend|2013-04-15 00:00:00|WF0DXXGCBD1234567"));
}

TEST_F(EvrcCheckTest, AnUnknownVehicleIsWrittenAsANewOne)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    insert(evFile({"RXT-118", "20200302", "Kiss", "Anna", "Szeged, Tisza u. 2.", "KIA", "Sportage",
                   "U5YPG81ABML123456"}));
    QStringList ticked;
    bool chooseEnabled = true;
    OnModal<TevrcCheck_frm> user([&](TevrcCheck_frm *w) {
        for (QCheckBox *c : w->chk)
            if (c->isVisible() && c->isChecked())
                ticked << c->objectName();
        chooseEnabled = w->btn_ok_no_save->isEnabled();
        QTest::mouseClick(w->btn_save, Qt::LeftButton);
    });
    const int id = CheckRegistrationCard();
    ASSERT_TRUE(user.answered()) << errors.join(u'|').toStdString();
    EXPECT_EQ(ticked.size(), 5) << ticked.join(u',').toStdString();
    EXPECT_FALSE(chooseEnabled);
    ASSERT_GT(id, 25);
    EXPECT_EQ(serverValue(QStringLiteral("select c.lic_plate_num || '|' || c.vin_number || '|' || b.brand || '|' || "
                                         "c.modell || '|' || c.first_install_date from car c join ncar_brand b on "
                                         "b.brand_id = c.brand_id where c.car_id = %1")
                              .arg(id)),
              QStringLiteral("RXT-118|U5YPG81ABML123456|KIA|Sportage|2020-03-02 00:00:00"));
}

TEST_F(EvrcCheckTest, CancellingChoosesNothingAndABrokenCardIsRefused)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    insert(evFile(focusCard));
    OnModal<TevrcCheck_frm> cancel([](TevrcCheck_frm *w) { QTest::mouseClick(w->btn_Cancel, Qt::LeftButton); });
    EXPECT_EQ(CheckRegistrationCard(), 0);
    EXPECT_TRUE(cancel.answered());

    // The registration data announce a field longer than the data themselves.
    QByteArray broken = evFile(focusCard);
    broken[10] = char(0x7F);
    service.RemoveCard(QStringLiteral("Reader A"));
    insert(broken);
    errors.clear();
    OnModal<TevrcCheck_frm> none([](TevrcCheck_frm *w) { w->reject(); }, 1000);
    EXPECT_EQ(CheckRegistrationCard(), 0);
    EXPECT_FALSE(none.answered());
    EXPECT_TRUE(errors.join(u'|').contains(QStringLiteral("reaches past"))) << errors.join(u'|').toStdString();
}

TEST_F(EvrcCheckTest, TheRepairOrderReachesTheCheckThroughItsOpener)
{
    RegisterVehiclesModule();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    insert(evFile(focusCard));
    int carId = -1;
    OnModal<TevrcCheck_frm> user([](TevrcCheck_frm *w) { QTest::mouseClick(w->btn_ok_no_save, Qt::LeftButton); });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("CheckRegistrationCard"),
                                     {QVariant::fromValue<void *>(&carId)}, QStringLiteral("vehicles")))
        << errors.join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(carId, 21);
    // The launcher passes no place for the id: cancelling returns false, nothing written.
    OnModal<TevrcCheck_frm> cancel([](TevrcCheck_frm *w) { QTest::mouseClick(w->btn_Cancel, Qt::LeftButton); });
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("CheckRegistrationCard"), {}, QStringLiteral("vehicles")));
    EXPECT_TRUE(cancel.answered());
}
