// The quick repair at the parts counter against the reference server: a foreman records
// the vehicle (its payer locked with it), the job and its estimated price; the refusals
// come in their order; the written quick repair opens the counter voucher on its head; a
// user who is no foreman cannot take one; a head's quick repair is read back and changed.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/counter/quickwork.h"
#include "shell/datamod.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <utility>

using choosertest::OnModal;

namespace {

constexpr int kPayer = 39501, kCar = 39501;

class QuickWorkTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                                 "(%1, 'T39 Gyors Fizető Kft.', '7621', 'Pécs', 'Király u. 9.')")
                      .arg(kPayer));
        serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, payer, cartype_desc, "
                                 "odometer_reading) values (%1, 'TQW-391', 'WVWZZZ1KZ39000001', %2, 'Golf 1.6', "
                                 "48210)")
                      .arg(kCar)
                      .arg(kPayer));
        // The quick repair's menu item asks the repair order's right, which the server
        // asks of its writes: kissa records the repair as a foreman who holds it.
        serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (2, 'workform_edit')"));
        RegisterPartsModule();
    }

    // The main window's brand, which the installation asks for before a quick repair.
    void chooseBrand()
    {
        Tdata_mod *data = Tdata_mod::Instance();
        m_brand = {data->CurrentBrandId(), data->CurrentBrandName()};
        data->SetCurrentBrand(1, QStringLiteral("Volkswagen"));
    }
    void TearDown() override
    {
        if (m_brand.first >= 0 && Tdata_mod::Instance())
            Tdata_mod::Instance()->SetCurrentBrand(m_brand.first, m_brand.second);
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'workform_edit'"));
        ChooserSessionTest::TearDown();
    }

private:
    std::pair<int, QString> m_brand{-1, QString()};
};

TEST_F(QuickWorkTest, AForemanRecordsAQuickRepairAndTheCounterOpensOnIt)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    chooseBrand();
    auto &slot = TPartsServices::OpenPendingCounterVoucherSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    QList<int> counterHeads;
    slot = [&](QWidget *, int head) {
        counterHeads << head;
        return true;
    };
    QStringList refusals;
    bool payerLocked = false, unlockedByTyping = false;
    QString kmShown;
    OnModal<Tquick_work_frm> form([&](Tquick_work_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        const auto refusedNow = [&] {
            const qsizetype before = dialogs.messages().size();
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
            refusals << (w->isVisible() ? dialogs.messages().mid(before).join(u'|') : QStringLiteral("<closed>"));
        };
        refusedNow(); // no plate
        // Another plate typed over a chosen vehicle frees the payer again.
        w->fill_car_and_customer(kCar);
        qiro::test::typeText(w->eb_lic_plate_num, QStringLiteral("X"));
        unlockedByTyping = !w->ce_payer->isReadOnly() && w->car_id == 0;
        w->fill_car_and_customer(kCar);
        payerLocked = w->ce_payer->isReadOnly() && w->ce_payer->text() == QStringLiteral("T39 Gyors Fizető Kft.");
        kmShown = w->ce_kmno->text();
        refusedNow(); // no job
        w->e_job->setFocus();
        qiro::test::typeText(w->e_job, QStringLiteral("Fékbetét csere elöl"));
        w->ce_estameted_price->SetValue(24500);
        refusedNow(); // written
    });
    EXPECT_TRUE(OpenQuickWorkOrder(nullptr, 0, 0, 0));
    ASSERT_TRUE(form.answered());
    ASSERT_EQ(refusals.size(), 3);
    EXPECT_TRUE(refusals.at(0).contains(QStringLiteral("rendszám"), Qt::CaseInsensitive)) << refusals.at(0).toStdString();
    EXPECT_TRUE(refusals.at(1).contains(QStringLiteral("munka"), Qt::CaseInsensitive)) << refusals.at(1).toStdString();
    EXPECT_EQ(refusals.at(2), QStringLiteral("<closed>"));
    EXPECT_TRUE(unlockedByTyping);
    EXPECT_TRUE(payerLocked);
    EXPECT_EQ(kmShown.remove(u' '), QStringLiteral("48210"));
    ASSERT_EQ(counterHeads.size(), 1);
    EXPECT_EQ(serverValue(QStringLiteral("select lic_plate_num || '|' || car_id || '|' || customer || '|' || km_no || "
                                         "'|' || job_description || '|' || est_price || '|' || advisor from "
                                         "quick_workform_temp where temp_head_id = %1")
                              .arg(counterHeads.first())),
              QStringLiteral("TQW-391|%1|%2|48210|Fékbetét csere elöl|24500|2").arg(kCar).arg(kPayer));
    EXPECT_EQ(serverValue(QStringLiteral("select customer from move_temp_head where temp_head_id = %1")
                              .arg(counterHeads.first())),
              QString::number(kPayer));

    // The counter's "Modify" of the quick repair: read back, changed, the counter not opened again.
    QString plateShown, jobShown;
    OnModal<Tquick_work_frm> change([&](Tquick_work_frm *w) {
        plateShown = w->eb_lic_plate_num->text();
        jobShown = w->e_job->text();
        w->e_job->clear();
        qiro::test::typeText(w->e_job, QStringLiteral("Fékbetét és tárcsa csere"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
    EXPECT_TRUE(OpenQuickWorkOrder(nullptr, counterHeads.first(), 0, 0));
    ASSERT_TRUE(change.answered());
    EXPECT_EQ(plateShown, QStringLiteral("TQW-391"));
    EXPECT_EQ(jobShown, QStringLiteral("Fékbetét csere elöl"));
    EXPECT_EQ(counterHeads.size(), 1);
    EXPECT_EQ(serverValue(QStringLiteral("select job_description from quick_workform_temp where temp_head_id = %1")
                              .arg(counterHeads.first())),
              QStringLiteral("Fékbetét és tárcsa csere"));
}

// A user who is not among the foremen is told so and no window opens; nothing is written.
TEST_F(QuickWorkTest, AUserWhoIsNoForemanCannotTakeOne)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    chooseBrand();
    bool opened = false;
    OnModal<Tquick_work_frm> never(
        [&](Tquick_work_frm *w) {
            opened = true;
            w->done(QDialog::Rejected);
        },
        300);
    const qsizetype before = dialogs.messages().size();
    EXPECT_FALSE(OpenQuickWorkOrder(nullptr, 0, 0, kCar));
    QTest::qWait(0);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(dialogs.messages().mid(before).join(u'|').contains(QStringLiteral("munkafelvevő"), Qt::CaseInsensitive))
        << dialogs.messages().mid(before).join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from quick_workform_temp")), QStringLiteral("0"));
}

} // namespace

namespace {

// The plate, the job and the foreman, which Ok asks for one by one, are marked required.
TEST_F(QuickWorkTest, ThePlateTheJobAndTheForemanAreMarkedRequired)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    chooseBrand();
    QStringList unmarked;
    OnModal<Tquick_work_frm> form([&](Tquick_work_frm *w) {
        for (QWidget *field : std::initializer_list<QWidget *>{w->eb_lic_plate_num, w->e_job, w->dbc_advice}) {
            TZCustomRequiredField *marker = GetRequiredField(field);
            if (!marker || !marker->Required())
                unmarked << field->objectName();
        }
        w->done(QDialog::Rejected);
    });
    EXPECT_FALSE(OpenQuickWorkOrder(nullptr, 0, 0, 0));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(u',').toStdString();
}

// A new quick repair marks the odometer as the installation asks: required, recommended
// or neither.
TEST_F(QuickWorkTest, TheOdometerIsMarkedAsTheInstallationAsks)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    chooseBrand();
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type) values ((select "
                             "max(param_id) + 1 from system_params), 100, 'wkf_kmno_required', 'N')"));
    struct Case
    {
        int level;
        bool required, recommended;
    };
    const Case cases[] = {{3, true, false}, {2, false, true}, {0, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level);
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'wkf_kmno_required'").arg(c.level));
        dm->GetSysParamInt(QStringLiteral("wkf_kmno_required"), 0, 0, true);
        bool required = !c.required, recommended = !c.recommended;
        OnModal<Tquick_work_frm> form([&](Tquick_work_frm *w) {
            if (TZCustomRequiredField *marker = GetRequiredField(w->ce_kmno)) {
                required = marker->Required();
                recommended = marker->Recommended();
            }
            w->done(QDialog::Rejected);
        });
        EXPECT_FALSE(OpenQuickWorkOrder(nullptr, 0, 0, 0));
        ASSERT_TRUE(form.answered());
        EXPECT_EQ(required, c.required);
        EXPECT_EQ(recommended, c.recommended);
    }
}

} // namespace

namespace {

// A write the server refuses is told by its text and leaves the window open with nothing
// written and no counter voucher; Ok again, once the server takes it, closes and goes on.
TEST_F(QuickWorkTest, ARefusedWriteKeepsTheWindowOpen)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    chooseBrand();
    auto &slot = TPartsServices::OpenPendingCounterVoucherSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    QList<int> counterHeads;
    slot = [&](QWidget *, int head) {
        counterHeads << head;
        return true;
    };
    bool stayed = false;
    QString told, rowsAfterRefusal;
    OnModal<Tquick_work_frm> form([&](Tquick_work_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        w->fill_car_and_customer(kCar);
        w->e_job->setFocus();
        qiro::test::typeText(w->e_job, QStringLiteral("Izzócsere T39"));
        server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20900: a jármű zárolva"), -20900,
                           QStringLiteral("insert_quick_workform_temp"));
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        stayed = w->isVisible();
        told = dialogs.messages().mid(before).join(u'|');
        rowsAfterRefusal = serverValue(
            QStringLiteral("select count(*) from quick_workform_temp where job_description = 'Izzócsere T39'"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(OpenQuickWorkOrder(nullptr, 0, 0, 0));
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(told.contains(QStringLiteral("a jármű zárolva"))) << told.toStdString();
    EXPECT_EQ(rowsAfterRefusal, QStringLiteral("0"));
    ASSERT_EQ(counterHeads.size(), 1);
    EXPECT_EQ(serverValue(QStringLiteral("select job_description from quick_workform_temp where temp_head_id = %1")
                              .arg(counterHeads.first())),
              QStringLiteral("Izzócsere T39"));
}

// A site without a quick repair prefix is refused before anything is written, since the
// counter voucher could not open on a head without one; with the prefix the head has it.
TEST_F(QuickWorkTest, ASiteWithoutAQuickRepairPrefixIsRefusedAndNothingIsWritten)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    chooseBrand();
    const QString site = QString::number(Tdata_mod::Instance()->CurrentSiteId());
    // The quick repair prefix's sites as the seed has them, whatever this case does (the
    // prefix row itself is referenced, so only its own site goes back by hand).
    const qiro::test::KeptRows sites(server.port(), QStringLiteral("prefix_site"), QStringLiteral("prefix_id = 5701"));
    const QString ownSite = serverValue(QStringLiteral("select nvl(site_id, 0) from prefix where prefix_id = 5701"));
    const auto restoreOwnSite = qScopeGuard([&] {
        serverSql(QStringLiteral("update prefix set site_id = nullif(%1, 0) where prefix_id = 5701").arg(ownSite));
    });
    serverSql(QStringLiteral("update prefix set site_id = null where prefix_id = 5701"));
    serverSql(QStringLiteral("delete from prefix_site where prefix_id = 5701 and site_id = %1").arg(site));
    auto &slot = TPartsServices::OpenPendingCounterVoucherSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    QList<int> counterHeads;
    slot = [&](QWidget *, int head) {
        counterHeads << head;
        return true;
    };
    const QString headsBefore = serverValue(QStringLiteral("select count(*) from move_temp_head"));
    bool stayed = false;
    QString told, rowsAfterRefusal, headsAfterRefusal;
    OnModal<Tquick_work_frm> form([&](Tquick_work_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        w->fill_car_and_customer(kCar);
        w->e_job->setFocus();
        qiro::test::typeText(w->e_job, QStringLiteral("Ablaktörlő T39"));
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        stayed = w->isVisible();
        told = dialogs.messages().mid(before).join(u'|');
        rowsAfterRefusal = serverValue(
            QStringLiteral("select count(*) from quick_workform_temp where job_description = 'Ablaktörlő T39'"));
        headsAfterRefusal = serverValue(QStringLiteral("select count(*) from move_temp_head"));
        serverSql(QStringLiteral("insert into prefix_site values (5701, %1)").arg(site));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(OpenQuickWorkOrder(nullptr, 0, 0, 0));
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(told.contains(QStringLiteral("előtag"))) << told.toStdString();
    EXPECT_EQ(rowsAfterRefusal, QStringLiteral("0"));
    EXPECT_EQ(headsAfterRefusal, headsBefore);
    ASSERT_EQ(counterHeads.size(), 1);
    EXPECT_EQ(serverValue(QStringLiteral("select prefix from move_temp_head where temp_head_id = %1").arg(counterHeads.first())),
              QStringLiteral("GYJ"));
}

} // namespace
