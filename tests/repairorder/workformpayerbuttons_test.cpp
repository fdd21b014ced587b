// The payer buttons of a repair order against the reference server: the customer's button
// settles the importer's limitation of the personal data first where the site asks for
// it, and invoices the order in its own currency at the day's rate; the insurer's button
// has the deposits offset on its draft divided anew.

#include "workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "crm/importerpdp.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"

#include <QDate>
#include <QJsonArray>
#include <QScopeGuard>

using namespace workformtest;
using namespace qiro::repairorder;

namespace {

class WorkformPayerButtonsTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    static void showToInvoice(Tworkform_frm *w)
    {
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QCoreApplication::processEvents();
    }
};

TEST_F(WorkformPayerButtonsTest, TheImportersLimitationIsSettledBeforeTheCustomerIsInvoiced)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, description) "
                             "values (13996, 100, 'customer_pdp_ask_for_importer_pdp_limitationt_before_invoicing_in_"
                             "workshop', 'F', 'y', 'Importőri korlátozás számlázás előtt')"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from system_params where param_id = 13996"));
        serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'importer_pdp_limitation_edit' "
                                 "and user_id in (select user_id from users where username = 'nagyb')"));
    });
    serverSql(QStringLiteral("insert into zsm_user_right select user_id, 'importer_pdp_limitation_edit' from users "
                             "where username = 'nagyb'"));
    login();
    seedWorkform(13996, site(), 9, {9}, 996);
    QString asked, number;
    int onDraftWhenAsked = -1, toDivide = -1;
    open(13996, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        number = w->e_wkf_number->text().trimmed();
        choosertest::OnModal<Timporter_pdp_limitation_show_frm> limitation([&](Timporter_pdp_limitation_show_frm *f) {
            asked = f->e_ref[pdpRepairOrder]->text();
            onDraftWhenAsked = serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = "
                                                          "13996"))
                                   .toInt();
            f->reject();
        });
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        toDivide = w->q_jobstodivide->Active() ? w->q_jobstodivide->RecordCount() : 0;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(number.isEmpty());
    // The limitation's reference edit holds as much of the number as its field takes.
    EXPECT_TRUE(!asked.isEmpty() && number.startsWith(asked)) << asked.toStdString();
    EXPECT_EQ(onDraftWhenAsked, 0) << "asked before anything is written";
    EXPECT_EQ(toDivide, 0) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(WorkformPayerButtonsTest, TheCustomersInvoiceIsInTheOrdersCurrencyAtTheDaysRate)
{
    const QString before =
        serverValue(QStringLiteral("select coalesce(c.def_currency, 0) from customer c where c.cus_id = 2"));
    const auto restore = qScopeGuard([before] {
        serverSql(QStringLiteral("update customer set \"def_currency\" = %1 where cus_id = 2")
                      .arg(before == u"0" ? QStringLiteral("null") : before));
        serverSql(QStringLiteral("delete from rate where rate_id = 13997"));
    });
    serverSql(QStringLiteral("update customer set \"def_currency\" = 2 where cus_id = 2"));
    serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (13997, 2, "
                             "trunc(SYSDATE), 410.5)"));
    login();
    seedWorkform(13997, site(), 9, {9}, 997);
    int currency = -1;
    double rate = -1;
    open(13997, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        currency = w->PayerSheet(1).currency->KeyValue().toInt();
        rate = w->PayerSheet(1).rate->Value();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(currency, 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(rate, 410.5);
    EXPECT_EQ(serverValue(QStringLiteral("select currency_id || '|' || rate from move_temp_head where original_id = "
                                         "13997 and service_type = 1")),
              QStringLiteral("2|410.5"));
}

// The insurer's draft with a deposit offset on it: the next job put onto it has the
// deposits divided anew; a draft without deposits is only read again.
TEST_F(WorkformPayerButtonsTest, TheInsurersDepositsAreDividedAgainAfterAJob)
{
    login();
    seedWorkform(13998, site(), 9, {9, 9}, 998, QStringLiteral("update workform set wptype_id = 4 where wkf_id = 13998"));
    QList<int> splitsAfterFirst, splitsAfterSecond;
    int head = 0;
    const auto splits = [] {
        QList<int> heads;
        for (const QJsonArray &p : qiro::test::paramsOf(s_server->requests(true), QStringLiteral("stock.split_deposit_temp")))
            heads << p.at(0).toInt();
        return heads;
    };
    open(13998, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        ASSERT_TRUE(w->btn_inspay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        typeInto(w->PayerSheet(4).prefix, QStringLiteral("SZ"));
        s_server->requests(true);
        QTest::mouseClick(w->btn_inspay, Qt::LeftButton);
        splitsAfterFirst = splits();
        head = w->State().sheets[4].tempHeadId;
        ASSERT_GT(head, 0) << dialogs.messages().join(u'|').toStdString();
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                                 "quantity, price, value, tax_rate, tax_value) values (139981, %1, 20, 90, 'Előleg', "
                                 "-1, 10000, -10000, 27, -2700)")
                      .arg(head));
        w->gd_jobstodivide->setFocus();
        QTest::mouseClick(w->btn_inspay, Qt::LeftButton);
        splitsAfterSecond = splits();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(splitsAfterFirst.isEmpty()) << "no deposit on the draft yet";
    EXPECT_EQ(splitsAfterSecond, QList<int>{head}) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(distinct t.job_id) from move_temp_item t where t.temp_head_id = "
                                         "%1 and t.job_id is not null")
                              .arg(head)),
              QStringLiteral("2"));
}

// A draft line the price check wants looked at: reading the drafts tells so and the
// customer's grid stands on it.
TEST_F(WorkformPayerButtonsTest, ADraftLineToCheckIsToldAndTheGridStandsOnIt)
{
    login();
    seedWorkform(13999, site(), 9, {9}, 999);
    int head = 0;
    open(13999, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        head = w->State().sheets[1].tempHeadId;
    });
    ASSERT_GT(head, 0) << dialogs.messages().join(u'|').toStdString();
    const int line = serverValue(QStringLiteral("select temp_id from move_temp_item where temp_head_id = %1 and "
                                                "witype_id = 2")
                                     .arg(head))
                         .toInt();
    ASSERT_GT(line, 0);
    serverSql(QStringLiteral("update move_temp_item set verify = 2 where temp_id = %1").arg(line));
    const qsizetype before = dialogs.messages().size();
    int current = -1, firstRow = -1;
    open(13999, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
        ASSERT_TRUE(v.items->Active() && v.items->RecordCount() > 1);
        current = v.items->FieldByName(QStringLiteral("TEMP_ID"))->Value().toInt();
        firstRow = v.items->ValueAt(0, v.items->FindField(QStringLiteral("TEMP_ID"))).toInt();
    });
    const QString shown = dialogs.messages().mid(before).join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("ellenőrizendő"))) << shown.toStdString();
    EXPECT_EQ(current, line);
    EXPECT_NE(firstRow, line) << "the line to check is not the first";
}

// A customer's draft dated before today whose part the store could not have issued then:
// Generate Bills is refused by the stores' check, the sheet stands on that line and
// nothing is invoiced.
TEST_F(WorkformPayerButtonsTest, ABackdatedDraftIsCheckedForWhatTheStoresHadThen)
{
    login();
    const auto cleanup = qScopeGuard([] { serverSql(QStringLiteral("delete from article where art_id = 13988")); });
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, storeprice) values (13988, "
                             "'T-13988', 'Vízpumpa', 12000)"));
    seedWorkform(13988, site(), 9, {9}, 988,
                 QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_id, art_number, description, "
                                "quantity, price, discount, tax_rate, item_no, wkstat_id) values (1398812, 139881, 1, "
                                "13988, 'T-13988', 'Vízpumpa', 2, 15000, 0, 27, 2, 8)"));
    int current = -1, partLine = -1;
    bool stillOnSheets = false;
    QString shown;
    open(13988, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
        ASSERT_TRUE(v.items->Locate(QStringLiteral("WITYPE_ID"), 1, 0)) << dialogs.messages().join(u'|').toStdString();
        partLine = WfField(v.items, "TEMP_ID").toInt();
        v.items->First();
        if (v.payType->KeyValue().toInt() <= 0)
            v.payType->SetKeyValue(1);
        // Issued and performed yesterday.
        const QDateTime yesterday = QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0));
        for (TZDateEdit *date : {v.creDate, v.performDate, v.vatDate})
            WfSetDate(date, yesterday);
        WfSetDate(v.deadline, yesterday.addDays(8));
        ASSERT_TRUE(w->btn_szamlaz->isEnabled());
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
        shown = dialogs.messages().mid(before).join(u'|');
        current = WfField(v.items, "TEMP_ID").toInt();
        stillOnSheets = w->PageControl1->currentWidget() == w->ts_toinvoice &&
                        w->pg_jobs_to_inv->currentWidget() == v.page;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(shown.isEmpty()) << "the stores' check tells what it found";
    EXPECT_EQ(current, partLine) << shown.toStdString();
    EXPECT_TRUE(stillOnSheets);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where wkf_id = 13988")), QStringLiteral("0"));
}

} // namespace
