// The vehicle registers of the repair order against the reference server: the Czech
// register looked at when an order is opened to edit (compared when never or a year ago,
// its state in the header button otherwise, nothing when viewing), its button saving the
// ticked values into the vehicle and reading it again; the registration card read on a
// Slovak site choosing the vehicle of the order; the two buttons only where they apply; the
// maker's warranty registration of a Ford order by its kind, made again until accepted; the
// diagnostic system's box of a Mercedes order offered by its advisor's id there.

#include "workformfixture.h"
#include "../vehicles/fakepcsc.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "crm/custypewarnings.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/neighbours.h"
#include "shell/runslot.h"
#include "vehicles/regcard/evrccheck.h"
#include "vehicles/register/edatacz.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace workformtest;
using choosertest::OnModal;

namespace {

const QString kVin = QStringLiteral("TMBJJ7NE4L0124420");
const QString kUnknownVin = QStringLiteral("TMBJJ7NE4L0124450");

class WorkformRegistersTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (12441, 'Regiszter Teszt Kft.')"));
        serverSql(QStringLiteral(
            "insert into car (car_id, ref_id, vin_number, lic_plate_num, brand_id, modell, payer, owner, stock_type, "
            "car_guid, mass) values (12442, 12442, '%1', 'REG-442', 1, 'Octavia', 12441, 12441, 0, "
            "'7E1C0A52-0000-4000-8000-000000012442', 1300), (12445, 12445, '%2', 'REG-445', 1, 'Fabia', 12441, "
            "12441, 0, '7E1C0A52-0000-4000-8000-000000012445', 1000)")
                      .arg(kVin, kUnknownVin));
        serverSql(QStringLiteral("insert into edatacz_register (vin, code, value) values ('%1', 'make', 'FORD'), "
                                 "('%1', 'model', 'OCTAVIA COMBI'), ('%1', 'mass', '1425')")
                      .arg(kVin));
    }
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from installed_interface where name = 'CZ_eData_Interface'"));
        serverSql(QStringLiteral("delete from system_params where param_id in (12446, 12448)"));
        serverSql(QStringLiteral("delete from edatacz_register where vin = '%1'").arg(kVin));
        serverSql(QStringLiteral("delete from edatacz_check where vin in ('%1', '%2')").arg(kVin, kUnknownVin));
        serverSql(QStringLiteral("delete from workform where wkf_id in (12443, 12444)"));
        serverSql(QStringLiteral("delete from work_item where job_id in (select job_id from job where wkf_id in (12443, "
                                 "12444))"));
        serverSql(QStringLiteral("delete from job where wkf_id in (12443, 12444)"));
        serverSql(QStringLiteral("delete from car where car_id in (12442, 12445)"));
        serverSql(QStringLiteral("delete from customer where cus_id = 12441"));
        WorkformSuite::TearDown();
    }

    // The Czech register's interface, and the look at it when an order is opened.
    void installRegister(bool lookOnOpening)
    {
        serverSql(QStringLiteral(
            "insert into installed_interface (name, method) values ('CZ_eData_Interface', 'getLastCheck')"));
        if (lookOnOpening)
            serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                                     "(12446, 100, 'service_workform_check_edata', 'F', 'y')"));
    }

    // Repair order 12443 on the register's vehicle, 12444 on one it does not know.
    void seedOrders()
    {
        seedWorkform(12443, site(), 2, {2}, 443, QStringLiteral("update workform set car_id = 12442 where wkf_id = 12443"));
        seedWorkform(12444, site(), 2, {2}, 444, QStringLiteral("update workform set car_id = 12445 where wkf_id = 12444"));
    }

    static void tick(TedataCZ_frm *w, const QString &code)
    {
        const int name = w->db_items->ColumnByFieldName(QStringLiteral("name"))->Index();
        int row = -1;
        for (int r = 0; r < w->db_items->RowCount(); ++r)
            if (w->db_items->CellText(r, name) == code)
                row = r;
        ASSERT_GE(row, 0) << code.toStdString();
        const int column = w->db_items->ColumnByFieldName(QStringLiteral("flg"))->Index();
        w->db_items->setFocus();
        w->db_items->setCurrentIndex(w->db_items->model()->index(row, column));
        QTest::keyClick(w->db_items, Qt::Key_Space);
    }

    struct TShown
    {
        int image = -1;
        QString hint, model;
        int carId = 0;
        bool edataVisible = false;
    };
    TShown shown(Tworkform_frm *w)
    {
        return {w->btn_edata->ImageIndex(), w->btn_edata->toolTip(), w->TModel->text(),
                w->State().carId, w->btn_edata->isVisible()};
    }
};

// What opening an order to edit finds in the register, by the last look at it.
TEST_F(WorkformRegistersTest, OpeningAnOrderLooksAtTheRegisterAsLongAgoAsItWasLastCompared)
{
    installRegister(true);
    login();
    seedOrders();
    const struct
    {
        const char *name;
        int order;
        const char *lastCheck; // SQLite's modifier of now, or none
        bool modify, compared;
        int image;
        const char *hint;
    } cases[] = {
        {"never compared", 12443, nullptr, true, true, 4, ""},
        {"compared 400 days ago", 12443, "-400 days", true, true, 4, ""},
        {"compared 10 days ago", 12443, "-10 days", true, false, 4, "Poslední aktualizace údajů : "},
        {"unknown to the register", 12444, nullptr, true, false, 2, "Vozidlo nenalezeno"},
        {"only viewed", 12443, nullptr, false, false, 1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("delete from edatacz_check where vin = '%1'").arg(kVin));
        if (c.lastCheck)
            serverSql(QStringLiteral("insert into edatacz_check (edatacz_check_id, car_id, vin, check_date) values "
                                     "(12447, 12442, '%1', datetime('now', '%2'))")
                          .arg(kVin, QLatin1String(c.lastCheck)));
        bool compared = false;
        QString comparedVin;
        OnModal<TedataCZ_frm> user(
            [&](TedataCZ_frm *e) {
                compared = true;
                comparedVin = e->e_vin->text();
                e->reject();
            },
            c.compared ? 10000 : 1500);
        TShown seen;
        open(c.order, c.modify, [&](Tworkform_frm *w) { seen = shown(w); });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(compared, c.compared);
        if (c.compared) {
            EXPECT_EQ(comparedVin, kVin);
        }
        EXPECT_TRUE(seen.edataVisible);
        EXPECT_EQ(seen.image, c.image);
        if (c.lastCheck && !c.compared) {
            // The hint names the date of the last comparison.
            EXPECT_TRUE(seen.hint.startsWith(QString::fromUtf8(c.hint))) << seen.hint.toStdString();
            EXPECT_GT(seen.hint.size(), QString::fromUtf8(c.hint).size()) << seen.hint.toStdString();
        } else {
            EXPECT_EQ(seen.hint, QString::fromUtf8(c.hint));
        }
    }
}

// The register's button: the values ticked are saved into the vehicle, which the order
// reads again; closing the comparison without saving reads nothing.
TEST_F(WorkformRegistersTest, TheRegistersButtonSavesTheTickedValuesAndReadsTheVehicleAgain)
{
    installRegister(false);
    // Saving into the vehicle takes the right to edit vehicles.
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) select user_id, 'car_edit' from "
                             "users where username = 'nagyb'"));
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'car_edit' and user_id = "
                                     "(select user_id from users where username = 'nagyb')"));
        }
    } cleanUp;
    login();
    seedOrders();
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save);
        TShown before, after;
        open(12443, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            before = shown(w);
            OnModal<TedataCZ_frm> user([&](TedataCZ_frm *e) {
                if (save) {
                    tick(e, QStringLiteral("model"));
                    tick(e, QStringLiteral("mass"));
                    QTest::mouseClick(e->btn_save, Qt::LeftButton);
                }
                e->reject();
            });
            QTest::mouseClick(w->btn_edata, Qt::LeftButton);
            EXPECT_TRUE(user.answered());
            after = shown(w);
            dialogs.setDefaultAnswer(mrNo);
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(before.image, 1);
        EXPECT_EQ(before.model, QStringLiteral("Octavia"));
        EXPECT_EQ(after.carId, 12442);
        EXPECT_EQ(after.image, save ? 3 : 4);
        EXPECT_EQ(after.model, save ? QStringLiteral("OCTAVIA COMBI") : QStringLiteral("Octavia"));
        EXPECT_EQ(serverValue(QStringLiteral("select mass from car where car_id = 12442")),
                  save ? QStringLiteral("1425") : QStringLiteral("1300"));
    }
}

// The registration card read on a Slovak site: the card's vehicle becomes the order's,
// with its plate and customers; elsewhere the button is not there, nor the register's
// without its interface.
TEST_F(WorkformRegistersTest, TheRegistrationCardChoosesTheVehicleOnASlovakSite)
{
    login();
    seedWorkform(12443, site(), 2, {2}, 443);
    fakepcsc::Service service;
    service.PlugReader(QStringLiteral("Reader A"));
    fakepcsc::Card card;
    card.atr = QByteArray::fromHex("3B8F8001");
    const auto tlv = [](const char *tag, const QByteArray &value) {
        return QByteArray::fromHex(tag) + char(value.size()) + value;
    };
    const QByteArray data = tlv("81", "REG-442") + tlv("82", "20200415") +
                            tlv("A1", tlv("A2", tlv("83", "Regiszter") + tlv("84", "Teszt Kft.") + tlv("85", "Pozsony"))) +
                            tlv("A3", tlv("87", "FORD") + tlv("89", "Octavia")) + tlv("8A", kVin.toLatin1());
    card.file = QByteArray::fromHex("7803010203") + QByteArray::fromHex("71") + char(0x82) + char(data.size() >> 8) +
                char(data.size() & 0xFF) + data;
    service.InsertCard(QStringLiteral("Reader A"), card);
    QVariant slovak;
    JsonParseVar(QStringLiteral(R"({"country_code_id": 4, "country_code_guid": "", "country_code_iso_code": "SK", )"
                                R"("country_code_eu_member": "y", "country_code_deleted": "", )"
                                R"("country_code_description": "", "country_code_memo": ""})"),
                 slovak);
    for (const bool onSlovakSite : {false, true}) {
        SCOPED_TRACE(onSlovakSite);
        if (onSlovakSite)
            dm->SetDefaultCountryData(slovak);
        bool cardShown = false, evrcVisible = false, edataVisible = true;
        int plateWidth = 0, carId = 0;
        QString plate, payer, questions;
        open(12443, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            evrcVisible = w->btn_eVRC->isVisible();
            edataVisible = w->btn_edata->isVisible();
            plateWidth = w->eb_lic_plate_num->width();
            if (!evrcVisible)
                return;
            OnModal<TevrcCheck_frm> check([&](TevrcCheck_frm *c) {
                cardShown = true;
                QTest::mouseClick(c->btn_ok_no_save, Qt::LeftButton);
            });
            // The order's vehicle carries another plate: the card's one is taken all the same,
            // with its own customers instead of the order's.
            dialogs.answerNext(mrYes);
            dialogs.answerNext(mrNo);
            OnModal<TfrmWarningMessages> warnings([](TfrmWarningMessages *m) { m->close(); }, 3000);
            QTest::mouseClick(w->btn_eVRC, Qt::LeftButton);
            carId = w->State().carId;
            plate = w->eb_lic_plate_num->text();
            payer = w->ce_payer->text();
            questions = dialogs.messages().join(u'|');
            dialogs.setDefaultAnswer(mrNo);
        });
        EXPECT_EQ(evrcVisible, onSlovakSite);
        EXPECT_FALSE(edataVisible);
        if (!onSlovakSite)
            continue;
        EXPECT_EQ(plateWidth, 86);
        EXPECT_TRUE(cardShown);
        EXPECT_EQ(carId, 12442) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(plate, QStringLiteral("REG-442"));
        EXPECT_TRUE(payer.contains(QStringLiteral("Regiszter Teszt Kft."))) << payer.toStdString();
        EXPECT_TRUE(questions.contains(QStringLiteral("rendszáma eltér"))) << questions.toStdString();
    }
}

// The order's registration kind is chosen as read; the button registers it and the order
// read again shows an accepted registration as one that cannot be made again. Without the
// interface's parameter, or on another brand, the group is not there.
TEST_F(WorkformRegistersTest, AFordOrdersWarrantyRegistrationIsMadeByItsKindUntilAccepted)
{
    const qiro::test::FlagSetting esbol(s_server->port(), QStringLiteral("active_esbol_interface"), true);
    login();
    const QString brandBefore = dm->CurrentBrandName();
    struct TBrandBack
    {
        Tdata_mod *dm;
        QString name;
        ~TBrandBack() { dm->SetCurrentBrand(dm->CurrentBrandId(), name); }
    } brandBack{dm.get(), brandBefore};
    seedWorkform(12443, site(), 2, {2}, 443, QStringLiteral("update workform set esbol_reg_type = 'SAWA' where wkf_id = 12443"));
    QStringList registered;
    TSlotOverride registration(TRepairOrderNeighbours::ShowFordEsbolRegistrationSlot(),
                               [&](QWidget *, const QString &kind, int workOrderId) {
                                   registered << kind + u'/' + QString::number(workOrderId);
                                   serverSql(QStringLiteral("update workform set esbol_status = 'SUCCESS' where wkf_id = %1")
                                                 .arg(workOrderId));
                                   return true;
                               });
    for (const char *brand : {"SKODA", "FORD"}) {
        SCOPED_TRACE(brand);
        dm->SetCurrentBrand(dm->CurrentBrandId() > 0 ? dm->CurrentBrandId() : 1, QString::fromLatin1(brand));
        bool group = false, sara = true, sawa = false, buttonBefore = false, buttonAfter = true, sawaAfter = true;
        open(12443, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            group = w->gr_esbol->isVisible();
            if (!group)
                return;
            sara = w->rbtn_SARA->isChecked();
            sawa = w->rbtn_SAWA->isChecked();
            buttonBefore = w->b_esbole->isEnabled();
            QTest::mouseClick(w->b_esbole, Qt::LeftButton);
            buttonAfter = w->b_esbole->isEnabled();
            sawaAfter = w->rbtn_SAWA->isEnabled();
            dialogs.setDefaultAnswer(mrNo);
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(group, QLatin1String(brand) == QLatin1String("FORD"));
        if (!group)
            continue;
        EXPECT_FALSE(sara);
        EXPECT_TRUE(sawa);
        EXPECT_TRUE(buttonBefore);
        EXPECT_EQ(registered, QStringList{QStringLiteral("SAWA/12443")});
        EXPECT_FALSE(buttonAfter);
        EXPECT_FALSE(sawaAfter);
    }
}

// A Mercedes order (no make of its own on a Mercedes session) offers the diagnostic system's
// box, with its stored state, only when the interface is there and the advisor has an id at
// the maker; on another brand the box and the synchronisation button are not there.
TEST_F(WorkformRegistersTest, TheDiagnosticSystemsBoxFollowsTheMakeAndTheAdvisor)
{
    serverSql(QStringLiteral("insert or ignore into installed_interface (name, method) values ('MercedesXentryDmsInterface', "
                             "'set_need_sync')"));
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesXentryDmsInterface'"));
            serverSql(QStringLiteral("update usr_data set daimleruserid = null where user_id = 3"));
        }
    } cleanUp;
    login();
    const QString brandBefore = dm->CurrentBrandName();
    struct TBrandBack
    {
        Tdata_mod *dm;
        QString name;
        ~TBrandBack() { dm->SetCurrentBrand(dm->CurrentBrandId(), name); }
    } brandBack{dm.get(), brandBefore};
    serverSql(QStringLiteral("update car set brand_id = null where car_id = 12445"));
    seedWorkform(12444, site(), 2, {2}, 444,
                 QStringLiteral("update workform set car_id = 12445, advisor = 3, send_to_xentry = 'y' where wkf_id = "
                                "12444"));
    const struct
    {
        const char *session, *makerUser;
        bool offered;
    } cases[] = {{"MERCEDES-BENZ", "NAGYB01", true}, {"MERCEDES-BENZ", nullptr, false}, {"FORD", "NAGYB01", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.session) + (c.makerUser ? " with an id at the maker" : " without an id"));
        serverSql(c.makerUser ? QStringLiteral("update usr_data set daimleruserid = '%1' where user_id = 3")
                                    .arg(QLatin1String(c.makerUser))
                              : QStringLiteral("update usr_data set daimleruserid = null where user_id = 3"));
        base->InvalidateLookupDSAll(QStringLiteral("get_foremen"));
        dm->SetCurrentBrand(dm->CurrentBrandId() > 0 ? dm->CurrentBrandId() : 1, QString::fromLatin1(c.session));
        bool box = !c.offered, ticked = false, syncButton = true;
        open(12444, false, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            box = w->chk_xentry->isVisible();
            ticked = w->chk_xentry->isChecked();
            syncButton = w->b_start_EPC->isVisibleTo(w);
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(box, c.offered);
        EXPECT_EQ(ticked, c.offered);
        if (QLatin1String(c.session) == QLatin1String("FORD")) {
            EXPECT_FALSE(syncButton);
        }
    }
}

} // namespace
