// The repair order's insurance and the pricing that depends on it, against the reference
// server: the insurance tab shows what the order records and the server's totals, follows
// the payment type, changes kind with its rules and is written by its OK button; an order
// no longer paid by an insurer lets its insurer go; a status step needs the insurer and the
// kind of an insurance order; the totals bring the parts issued and a
// changed insurer; the uniform discount of the customer's and the insurer's drafts, the
// latter refused while the draft leaves a self part, obsolescence or VAT to the customer.

#include "workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/workform/uniformdiscount.h"
#include "rpc/rpcdataset.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabBar>

using namespace workformtest;

namespace {

class WorkformInsuranceTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // An insurer of this case.
    static void seedInsurer(int id, const QString &name)
    {
        serverSql(QStringLiteral(
                      "insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, "
                      "cus_firm_flg, country_code_id) values (%1, '%2', '1134', 'Budapest', 'Váci út %1.', "
                      "'Y', 1)")
                      .arg(id)
                      .arg(name));
    }

    // The order's insurance as the server keeps it, on a vehicle of the order's own whose
    // insurance names the casco and the obligatory insurer.
    static void seedInsurance(int workOrderId, int payType, int insurer, const char *kind,
                              int obligatoryInsurer = 0)
    {
        serverSql(QStringLiteral(
                      "insert into car (car_id, car_guid, lic_plate_num, vin_number, brand_id) values (%1, "
                      "'INS-%1', 'INS-%2', 'WF0INSURANCE%1', 1)")
                      .arg(workOrderId)
                      .arg(workOrderId % 1000));
        serverSql(
            QStringLiteral(
                "insert into car_insurance (car_guid, casco_ins, franchise, min_part, third_party_ins) "
                "values ('INS-%1', %2, 30000, 10, %3)")
                .arg(workOrderId)
                .arg(insurer)
                .arg(obligatoryInsurer > 0 ? QString::number(obligatoryInsurer) : QStringLiteral("null")));
        serverSql(QStringLiteral(
                      "update workform set car_id = %1, wptype_id = %2, insurance_id = %3, casco_flag = "
                      "'%4', wfranchise = 40000, franchise_discount = 5000, obsolate = 12000, "
                      "obsolate_painting = 2000, customer_vat = 2700, return_tax = 'r' where wkf_id = %1")
                      .arg(workOrderId)
                      .arg(payType)
                      .arg(insurer)
                      .arg(QLatin1String(kind)));
    }

    // A draft of the order with one labour item of 10000.
    static void seedDraft(int headId, int workOrderId, int kind, int jobId, const QString &customerShare)
    {
        serverSql(QStringLiteral(
                      "insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, original_id, "
                      "service_type, customer, rate, cre_date, perform_date, self_part, obsolote, "
                      "customer_vat) values (%1, 3, 'SZ', 2026, %2, %3, 2, 1, '2026-12-15 00:00:00', "
                      "'2026-12-15 00:00:00', %4)")
                      .arg(headId)
                      .arg(workOrderId)
                      .arg(kind)
                      .arg(customerShare));
        serverSql(QStringLiteral(
                      "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                      "description, quantity, price, value, tax_rate, job_id, witype_id) values (%1, %1, 1, "
                      "1, 'Munkadíj', 1, 10000, 10000, 27, %2, 2)")
                      .arg(headId)
                      .arg(jobId));
    }

    template <typename T> static T *named(Tworkform_frm *w, const char *name)
    {
        return w->findChild<T *>(QLatin1String(name));
    }

    static bool tabShown(Tworkform_frm *w)
    {
        return w->pg_job_footer->isTabVisible(w->pg_job_footer->indexOf(w->ts_insurance));
    }

    static void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    }
};

TEST_F(WorkformInsuranceTest, TheTabShowsTheInsuranceChangesKindAndIsWrittenByItsOk)
{
    login();
    seedWorkform(12961, site(), 4, {4}, 961);
    seedInsurer(129611, QStringLiteral("Tiszai Biztosító Zrt."));
    seedInsurer(129612, QStringLiteral("Dunai Kötelező Biztosító"));
    seedInsurance(12961, 4, 129611, "C", 129612);
    const QString rights = UserRights();
    SetUserRights(rights + QStringLiteral("FRANCHISE_DISCOUNT,"));
    bool shown = false, cascoRead = false, discountEditable = false, obligatoryLocks = false,
         okAfterChange = false, okAfterWrite = true;
    double items = -1, minFranchise = -1, vat = -1;
    int chosen = 0;
    bool returnTaxRead = false, returnTaxFollows = false;
    QString insurer, address, refusal, obligatoryInsurer;
    open(12961, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        shown = tabShown(w);
        w->pg_job_footer->setCurrentWidget(w->ts_insurance);
        insurer = w->e_insurance->text();
        address = w->m_insurance->toPlainText();
        cascoRead = w->chk_casco->isChecked() && !w->chk_obligatory->isChecked();
        items = w->ne_obsolate_items->Value();
        minFranchise = w->ce_min_franchise->Value();
        vat = w->e_customer_vat->Value();
        discountEditable = !w->e_franchise_discount->SoftDisabled();
        returnTaxRead = w->rgp_return_tax->ItemIndex() == 1 && w->rgp_return_tax_inv->ItemIndex() == 1;
        // A franchise discount above the franchise is refused on leaving it.
        const qsizetype before = dialogs.messages().size();
        typeInto(w->e_franchise_discount, QStringLiteral("50000"));
        QTest::keyClick(w->e_franchise_discount, Qt::Key_Tab);
        refusal = dialogs.messages().mid(before).join(u'|');
        typeInto(w->e_franchise_discount, QStringLiteral("5000"));
        QTest::keyClick(w->e_franchise_discount, Qt::Key_Tab);
        // The obligatory insurance takes no franchise and no minimums.
        click(w->chk_obligatory);
        obligatoryLocks = w->e_franchise_discount->SoftDisabled() && w->ce_min_franchise->SoftDisabled() &&
                          w->e_franchise->Value() == 0 && w->e_franchise_discount->Value() == 0 &&
                          w->ce_min_franchise->Value() == 0 && w->ce_min_part->Value() == 0;
        okAfterChange = w->b_ok_insurance->isEnabled();
        obligatoryInsurer = w->e_insurance->text();
        // Another insurer named in the field and found on leaving it.
        w->e_insurance->setFocus();
        w->e_insurance->selectAll();
        w->e_insurance->insert(QStringLiteral("Tiszai Biztosító"));
        QTest::keyClick(w->e_insurance, Qt::Key_Tab);
        chosen = w->e_insurance->CustomValue().toInt();
        // The VAT is reclaimed in full; the insurer's sheet shows the same.
        auto *fully = w->rgp_return_tax->findChildren<QRadioButton *>().value(2);
        ASSERT_NE(fully, nullptr);
        click(fully);
        returnTaxFollows = w->rgp_return_tax_inv->ItemIndex() == 2;
        QTest::mouseClick(w->b_ok_insurance, Qt::LeftButton);
        okAfterWrite = w->b_ok_insurance->isEnabled();
    });
    SetUserRights(rights);
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shown) << "an insurance order shows the tab";
    EXPECT_EQ(insurer, QStringLiteral("Tiszai Biztosító Zrt."));
    EXPECT_TRUE(address.contains(QStringLiteral("Váci út 129611."))) << address.toStdString();
    EXPECT_TRUE(cascoRead);
    EXPECT_DOUBLE_EQ(items, 10000) << "the items' obsolescence is the total less the painting's";
    EXPECT_DOUBLE_EQ(minFranchise, 30000);
    EXPECT_DOUBLE_EQ(vat, 2700) << "the customer's VAT comes with the totals";
    EXPECT_TRUE(discountEditable) << "casco at status 4, opened to modify";
    EXPECT_TRUE(returnTaxRead) << "a partial VAT refund";
    EXPECT_TRUE(returnTaxFollows);
    EXPECT_TRUE(refusal.contains(QStringLiteral("önrész"), Qt::CaseInsensitive)) << refusal.toStdString();
    EXPECT_TRUE(obligatoryLocks);
    EXPECT_TRUE(okAfterChange);
    EXPECT_EQ(obligatoryInsurer, QStringLiteral("Dunai Kötelező Biztosító"))
        << "the vehicle's obligatory insurer";
    EXPECT_FALSE(okAfterWrite);
    EXPECT_EQ(serverValue(
                  QStringLiteral("select casco_flag || '/' || wfranchise || '/' || franchise_discount || '/' "
                                 "|| obsolate_painting || '/' || insurance_id from workform where wkf_id = "
                                 "12961")),
              QStringLiteral("O/0/0/2000/129611"));
    EXPECT_EQ(serverValue(QStringLiteral("select return_tax from workform where wkf_id = 12961")),
              QStringLiteral("y"));
    EXPECT_EQ(chosen, 129611);
    EXPECT_EQ(
        serverValue(QStringLiteral("select casco_ins || '/' || franchise || '/' || third_party_ins from "
                                   "car_insurance where car_guid = 'INS-12961'")),
        QStringLiteral("129611/30000/129611"))
        << "the obligatory insurer goes to the vehicle, the casco's minimums stay";
    EXPECT_EQ(lockCount(12961), 0);
}

TEST_F(WorkformInsuranceTest, AnOrderNoLongerPaidByAnInsurerLetsItsInsurerGo)
{
    const struct
    {
        int id, payType;
        bool modify;
        const char *insurerAfter;
        bool tab;
    } cases[] = {
        {12962, 1, true, "<null>", false},
        {12963, 1, false, "129620", false},
        {12964, 4, true, "129620", true},
    };
    login();
    seedInsurer(129620, QStringLiteral("Alföldi Biztosító Zrt."));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedWorkform(c.id, site(), 4, {4}, c.id % 1000);
        seedInsurance(c.id, c.payType, 129620, "C");
        bool tab = !c.tab, damageNumber = !c.tab, labelsFollow = true;
        open(c.id, c.modify, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            tab = tabShown(w);
            damageNumber = !w->e_demageno->isHidden();
            for (QLabel *label : w->findChildren<QLabel *>())
                if (label->buddy() == w->e_demageno || label->buddy() == w->e_demageno_1)
                    labelsFollow = labelsFollow && label->isHidden() != c.tab;
        });
        ASSERT_TRUE(m_shown);
        EXPECT_EQ(tab, c.tab);
        EXPECT_EQ(damageNumber, c.tab) << "the damage number belongs to insurance orders";
        EXPECT_TRUE(labelsFollow) << "with the labels that name it";
        EXPECT_EQ(
            serverValue(QStringLiteral("select insurance_id from workform where wkf_id = %1").arg(c.id)),
            QString::fromLatin1(c.insurerAfter));
        EXPECT_EQ(serverValue(QStringLiteral(
                                  "select casco_ins || '/' || franchise from car_insurance where car_guid = "
                                  "'INS-%1'")
                                  .arg(c.id)),
                  QStringLiteral("129620/30000"))
            << "the order's amounts and the vehicle's insurer stay";
        EXPECT_EQ(serverValue(QStringLiteral("select wfranchise from workform where wkf_id = %1").arg(c.id)),
                  QStringLiteral("40000"));
    }
}

TEST_F(WorkformInsuranceTest, TheStatusStepNeedsTheInsurerAndItsKind)
{
    const struct
    {
        int id;
        bool insured;
    } cases[] = {{12970, false}, {12971, true}};
    login();
    seedInsurer(129700, QStringLiteral("Somogyi Biztosító Zrt."));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedWorkform(c.id, site(), 2, {2}, c.id % 1000);
        if (c.insured)
            seedInsurance(c.id, 4, 129700, "C");
        else
            serverSql(QStringLiteral("update workform set wptype_id = 4 where wkf_id = %1").arg(c.id));
        const qsizetype before = dialogs.messages().size();
        bool onTab = false;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
            onTab = w->PageControl1->currentWidget() == w->ts_jobs &&
                    w->pg_job_footer->currentWidget() == w->ts_insurance;
        });
        ASSERT_TRUE(m_shown);
        const QString told = dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(told.contains(QStringLiteral("biztosítót")), !c.insured) << told.toStdString();
        if (!c.insured) {
            EXPECT_TRUE(onTab) << "the missing insurer is shown where it is given";
            EXPECT_EQ(
                serverValue(QStringLiteral("select wkstat_id from workform where wkf_id = %1").arg(c.id)),
                QStringLiteral("2"));
        }
    }
}

TEST_F(WorkformInsuranceTest, TheTabIsLeftOnlyWithItsInsurerAndWritesWhatChanged)
{
    const struct
    {
        int id;
        bool insured, modify;
    } cases[] = {{12972, false, true}, {12973, true, true}, {12974, false, false}};
    login();
    seedInsurer(129720, QStringLiteral("Zalai Biztosító Zrt."));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedWorkform(c.id, site(), 4, {4}, c.id % 1000);
        if (c.insured)
            seedInsurance(c.id, 4, 129720, "C");
        else
            serverSql(QStringLiteral("update workform set wptype_id = 4 where wkf_id = %1").arg(c.id));
        const qsizetype before = dialogs.messages().size();
        // Without its insurer an order that may change keeps the user on the tab; one opened to
        // view lets the user go.
        const bool mayLeave = c.insured || !c.modify;
        bool left = !mayLeave, stayedOnJobs = mayLeave;
        open(c.id, c.modify, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_jobs);
            w->pg_job_footer->setCurrentWidget(w->ts_insurance);
            if (c.modify)
                typeInto(w->e_obsolate_painting, QStringLiteral("3000"));
            QTabBar *tabs = w->pg_job_footer->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
                              tabs->tabRect(w->pg_job_footer->indexOf(w->jobssumtab)).center());
            left = w->pg_job_footer->currentWidget() == w->jobssumtab;
            // Nor does the jobs page let the order's base data come before it.
            if (!mayLeave) {
                QTabBar *pages = w->PageControl1->tabBar();
                QTest::mouseClick(pages, Qt::LeftButton, Qt::NoModifier,
                                  pages->tabRect(w->PageControl1->indexOf(w->ts_basedata)).center());
                stayedOnJobs = w->PageControl1->currentWidget() == w->ts_jobs;
            }
        });
        ASSERT_TRUE(m_shown);
        const QString told = dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(left, mayLeave);
        EXPECT_TRUE(stayedOnJobs);
        EXPECT_EQ(told.contains(QStringLiteral("biztosítót")), !mayLeave) << told.toStdString();
        if (c.modify) {
            EXPECT_EQ(serverValue(QStringLiteral(
                                      "select coalesce(obsolate_painting, 0) from workform where wkf_id = %1")
                                      .arg(c.id)),
                      QStringLiteral("3000"))
                << "what was typed on the tab is written on leaving it";
        }
    }
}

TEST_F(WorkformInsuranceTest, TheTotalsBringTheIssuedPartsAndAChangedInsurer)
{
    login();
    seedWorkform(12965, site(), 4, {4}, 965);
    seedInsurer(129651, QStringLiteral("Balatoni Biztosító Zrt."));
    seedInsurer(129652, QStringLiteral("Mátrai Biztosító Zrt."));
    seedInsurance(12965, 4, 129651, "C");
    // Two of the three parts on the order are issued: 2 x 2500 net, 27 % VAT.
    serverSql(QStringLiteral(
        "insert into work_item (witem_id, job_id, witype_id, description, quantity, kiadott, "
        "price, discount, tax_rate, item_no, wkstat_id) values (129655, 129651, 1, 'Fékbetét', 3, "
        "2, 2500, 0, 27, 2, 2)"));
    double before = -1, issued = -1;
    QString insurer;
    bool handlersBack = false, discountHidden = false;
    open(12965, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        discountHidden = w->e_franchise_discount->isHidden() &&
                         named<TZCustomNumEdit>(w, "ne_franchise_discount")->isHidden();
        before = w->ne_parts_voucher_brutto->Value();
        serverSql(QStringLiteral("update workform set insurance_id = 129652 where wkf_id = 12965"));
        // The third part is handed out too: the totals asked again bring it.
        serverSql(QStringLiteral("update work_item set kiadott = 3 where witem_id = 129655"));
        w->jobprice(QVariant(), false, true);
        issued = w->ne_parts_voucher_brutto->Value();
        insurer = w->e_insurance->text();
        handlersBack = !w->State().loading;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(before, 6350) << "the issued parts are read with the jobs' totals";
    EXPECT_DOUBLE_EQ(issued, 9525);
    EXPECT_EQ(insurer, QStringLiteral("Mátrai Biztosító Zrt.")) << "the insurer the totals name is shown";
    EXPECT_TRUE(handlersBack);
    EXPECT_TRUE(discountHidden) << "the franchise discount needs its right";
}

TEST_F(WorkformInsuranceTest, TheUniformDiscountOfTheCustomerAndTheInsurerDrafts)
{
    // The customer's VAT share of the insurer's draft follows the order's VAT reclaim: in
    // full the customer bears the whole VAT (2700 of the 10000 line), without a reclaim
    // none, whatever the draft held.
    const struct
    {
        int id, kind;
        const char *share;
        const char *reclaim;
        bool refused;
    } cases[] = {
        {12966, 1, "0, 0, 0", "", false},
        {12967, 4, "0, 0, 0", "", false},
        {12968, 4, "100, 0, 0", "", true},
        {12969, 4, "0, 0, 0", "Y", true},
        {12959, 4, "0, 0, 27", "", false},
    };
    login();
    dm->SetServiceLimits(30, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedWorkform(c.id, site(), 4, {4}, c.id % 1000);
        serverSql(QStringLiteral("update workform set wptype_id = 4, return_tax = '%2' where wkf_id = %1")
                      .arg(c.id)
                      .arg(QLatin1String(c.reclaim)));
        seedDraft(c.id, c.id, c.kind, c.id * 10 + 1, QString::fromLatin1(c.share));
        serverSql(QStringLiteral("update move_temp_item set tax_value = 2700 where temp_id = %1").arg(c.id));
        const qsizetype before = dialogs.messages().size();
        bool asked = false, focused = false;
        double shownValue = -1, customerVat = -1;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_toinvoice);
            w->pg_jobs_to_inv->setCurrentWidget(w->PayerSheet(c.kind).page);
            auto *button = named<TZButton>(w, c.kind == 1 ? "b_discount_custpay" : "b_discount_inspay");
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isEnabled());
            choosertest::OnModal<Twkf_deposit_frm> discount(
                [&](Twkf_deposit_frm *d) {
                    asked = true;
                    d->ceServiceWorkDiscount->SetValue(20);
                    QTest::mouseClick(d->bGlobalOK, Qt::LeftButton);
                },
                c.refused ? 500 : 15000);
            QTest::mouseClick(button, Qt::LeftButton);
            if (c.kind == 4)
                customerVat = named<TZCustomNumEdit>(w, "ne_customer_vat")->Value();
            TZRpcClientDBDataset *items = w->PayerSheet(c.kind).items;
            shownValue = items->FieldByName(QStringLiteral("VALUE"))->AsFloat();
            // The list is the window's focus widget: it has the focus whenever the window is active.
            focused = w->focusWidget() == w->PayerSheet(c.kind).grid;
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        const QString told = dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(asked, !c.refused);
        EXPECT_EQ(told.contains(QStringLiteral("inkonzisztensé")), c.refused) << told.toStdString();
        if (c.kind == 4) {
            EXPECT_DOUBLE_EQ(customerVat, *c.reclaim ? 2700.0 : 0.0);
        }
        EXPECT_EQ(serverValue(
                      QStringLiteral("select discount || '/' || value from move_temp_item where temp_id = %1")
                          .arg(c.id)),
                  c.refused ? QStringLiteral("/10000") : QStringLiteral("20/8000"));
        if (!c.refused) {
            EXPECT_DOUBLE_EQ(shownValue, 8000) << "the sheet is read again";
            EXPECT_TRUE(focused);
        }
        EXPECT_EQ(serverValue(QStringLiteral("select coalesce(discount, 0) from work_item where job_id = %1")
                                  .arg(c.id * 10 + 1)),
                  QStringLiteral("0"))
            << "the job's own items are not the draft's";
    }
}

} // namespace

namespace {

// "Insurance pay" gives the insurer's sheet the order's insurance: its insurer and what the
// customer bears (franchise, its discount, obsolescence).
TEST_F(WorkformInsuranceTest, TheInsurerButtonTakesTheOrdersInsuranceOntoItsSheet)
{
    login();
    seedWorkform(12985, site(), 9, {9}, 985);
    // A name of this case's own: the suite's cases share one server, and an insurer another
    // case finds by its name must stay the only one of that name.
    seedInsurer(129851, QStringLiteral("Szamosi Biztosító Zrt."));
    seedInsurance(12985, 4, 129851, "C");
    struct
    {
        int insurerBefore = -1, insurer = 0, toDivide = -1;
        double franchise = 0, discount = 0, obsolescence = 0, orderObsolescence = -1;
        QString shown;
    } seen;
    open(12985, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QCoreApplication::processEvents();
        seen.insurerBefore = w->ce_insurance->CustomValue().toInt();
        ASSERT_TRUE(w->btn_inspay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        // The site names no insurer's prefix: the user types it.
        w->pg_jobs_to_inv->setCurrentWidget(w->PayerSheet(4).page);
        typeInto(w->PayerSheet(4).prefix, QStringLiteral("SZ"));
        QTest::mouseClick(w->btn_inspay, Qt::LeftButton);
        seen.toDivide = w->q_jobstodivide->Active() ? w->q_jobstodivide->RecordCount() : -1;
        seen.insurer = w->ce_insurance->CustomValue().toInt();
        seen.shown = w->ce_insurance->text();
        seen.franchise = w->findChild<TZCustomNumEdit *>(QStringLiteral("ne_franchise"))->Value();
        seen.discount = w->findChild<TZCustomNumEdit *>(QStringLiteral("ne_franchise_discount"))->Value();
        seen.obsolescence = w->findChild<TZCustomNumEdit *>(QStringLiteral("ne_obsolate"))->Value();
        seen.orderObsolescence = w->e_obsolate->Value();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(seen.insurerBefore, 0);
    EXPECT_EQ(seen.toDivide, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(seen.insurer, 129851);
    EXPECT_TRUE(seen.shown.contains(QStringLiteral("Szamosi"))) << seen.shown.toStdString();
    EXPECT_DOUBLE_EQ(seen.franchise, 40000) << "the order's franchise";
    EXPECT_DOUBLE_EQ(seen.discount, 5000);
    EXPECT_GT(seen.orderObsolescence, 0);
    EXPECT_DOUBLE_EQ(seen.obsolescence, seen.orderObsolescence);
}

} // namespace

namespace {

// "Áfa visszaigényelhető" on the insurance tab: in full the customer bears none of the VAT
// and the franchise is the larger of the minimum and the minimum share of what is left;
// without a reclaim the customer bears all the VAT.
TEST_F(WorkformInsuranceTest, TheVatReclaimSetsTheCustomersShareAndTheFranchise)
{
    login();
    seedWorkform(13971, site(), 4, {4}, 971);
    seedInsurer(139711, QStringLiteral("Rábai Biztosító Zrt."));
    seedInsurance(13971, 4, 139711, "C");
    struct
    {
        double gross = 0, net = 0, percent = -1, share = -1, franchise = -1, percentNone = -1, shareNone = -1,
               franchiseNone = -1, franchiseByMinimum = -1;
        bool okEnabled = false, mirrored = false;
    } seen;
    open(13971, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        w->pg_job_footer->setCurrentWidget(w->ts_insurance);
        QCoreApplication::processEvents();
        auto *gross = named<TZCustomNumEdit>(w, "ne_sum_brutto");
        ASSERT_TRUE(gross);
        seen.gross = gross->Value();
        w->ce_min_franchise->SetValue(500);
        const auto choose = [&](const QString &caption) {
            for (QRadioButton *b : w->rgp_return_tax->findChildren<QRadioButton *>())
                if (b->text() == caption)
                    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
        };
        choose(QStringLiteral("Teljesen"));
        seen.percent = w->e_return_tax_percent->Value();
        seen.share = w->e_customer_vat->Value();
        seen.franchise = w->e_franchise->Value();
        seen.okEnabled = w->b_ok_insurance->isEnabled();
        seen.mirrored = w->rgp_return_tax_inv->ItemIndex() == 2;
        // A minimum franchise given anew and left settles the franchise again.
        w->ce_min_franchise->setFocus();
        w->ce_min_franchise->selectAll();
        QTest::keyClicks(w->ce_min_franchise, QStringLiteral("2000"));
        QTest::keyClick(w->ce_min_franchise, Qt::Key_Tab);
        seen.franchiseByMinimum = w->e_franchise->Value();
        w->ce_min_franchise->SetValue(500);
        choose(QStringLiteral("Nem"));
        seen.percentNone = w->e_return_tax_percent->Value();
        seen.shareNone = w->e_customer_vat->Value();
        seen.franchiseNone = w->e_franchise->Value();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_DOUBLE_EQ(seen.gross, 12700) << "one labour line of 10000 at 27 %";
    EXPECT_DOUBLE_EQ(seen.percent, 100);
    EXPECT_DOUBLE_EQ(seen.share, 2700);
    EXPECT_DOUBLE_EQ(seen.franchise, 1000) << "10 % of the 10000 left beats the minimum of 500";
    EXPECT_TRUE(seen.okEnabled);
    EXPECT_TRUE(seen.mirrored);
    EXPECT_DOUBLE_EQ(seen.franchiseByMinimum, 2000) << "the minimum of 2000 beats 10 % of the 10000 left";
    EXPECT_DOUBLE_EQ(seen.percentNone, 0);
    EXPECT_DOUBLE_EQ(seen.shareNone, 0);
    EXPECT_DOUBLE_EQ(seen.franchiseNone, 1270);
}

} // namespace
