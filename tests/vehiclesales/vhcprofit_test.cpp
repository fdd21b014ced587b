// The profit analysis of a vehicle deal: the registration tax moved between its rows,
// and the window against the reference server: the current analysis with the server's
// plan and actual amounts, accepting and editing rows, saving them as the next version
// (a row not accepted as null, an accepted 0 as 0), browsing the saved versions
// read-only, and the view switches that write pending changes first.

#include "../vehicles/vhcsalesfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/core/vhcprofitcalc.h"
#include "vehiclesales/usedcard/vhcprofit.h"
#include "widgets/widgettestsupport.h"
#include "shownerrors.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <optional>

using choosertest::OnModal;
using qiro::Decimal;
using vhcsalestest::VhcSalesSuite;

namespace {

Decimal dec(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

TEST(VhcProfitCalc, TheRegistrationTaxMovesThePlanAlwaysAndTheActualOnlyWhenItIsNotZero)
{
    using qiro::vehiclesales::AdjustProfitAmounts;
    using qiro::vehiclesales::TProfitAmounts;
    struct Case
    {
        const char *name;
        TProfitAmounts read;
        const char *planTax, *actualTax;
        TProfitAmounts expected;
    };
    const Case cases[] = {
        {"accepted as the plan takes the plan's tax", {dec("1000"), dec("900"), dec("1000")}, "-100", "-90",
         {dec("900"), dec("810"), dec("900")}},
        {"accepted otherwise takes the actual's tax", {dec("1000"), dec("900"), dec("950")}, "-100", "-90",
         {dec("900"), dec("810"), dec("860")}},
        {"an actual 0 stays 0", {dec("1000"), dec("0"), dec("1000")}, "-100", "-90",
         {dec("900"), dec("0"), dec("900")}},
        {"a row not accepted stays not accepted", {dec("0"), dec("0"), std::nullopt}, "150", "150",
         {dec("150"), dec("0"), std::nullopt}},
        {"an accepted 0 is an amount", {dec("0"), dec("0"), dec("0")}, "150", "150",
         {dec("150"), dec("0"), dec("150")}},
    };
    for (const Case &c : cases) {
        const TProfitAmounts got = AdjustProfitAmounts(c.read, dec(c.planTax), dec(c.actualTax));
        EXPECT_EQ(got.plan, c.expected.plan) << c.name;
        EXPECT_EQ(got.actual, c.expected.actual) << c.name;
        EXPECT_EQ(got.accepted.has_value(), c.expected.accepted.has_value()) << c.name;
        if (got.accepted && c.expected.accepted) {
            EXPECT_EQ(*got.accepted, *c.expected.accepted) << c.name;
        }
    }
    const qiro::vehiclesales::TProfitRegistrationTax tax{dec("150"), dec("120")};
    const auto row1 = qiro::vehiclesales::ProfitRowTax(1, tax);
    const auto row4 = qiro::vehiclesales::ProfitRowTax(4, tax);
    const auto row5 = qiro::vehiclesales::ProfitRowTax(5, tax);
    EXPECT_EQ(row1.plan, dec("-150"));
    EXPECT_EQ(row1.actual, dec("-120"));
    EXPECT_EQ(row4.plan, dec("150"));
    EXPECT_EQ(row4.actual, dec("150"));
    EXPECT_EQ(row5.plan, Decimal());
    EXPECT_EQ(row5.actual, Decimal());
}

class VhcProfitTest : public VhcSalesSuite
{
protected:
    // A used deal of this test with the server's amounts for rows 1, 4 and 7 and its
    // registration tax.
    static QString seedDeal(int id)
    {
        const QString number = QStringLiteral("HV-P-%1").arg(id);
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status) values (%1, %1, '%2', 'used', "
                                 "1, 1, 3)")
                      .arg(id)
                      .arg(number));
        serverSql(QStringLiteral("insert into car_profit_calc (own_order_number, ncar_likvid_id, plane_value, "
                                 "actual_value, plane_brutto, actual_brutto) values "
                                 "('%1', 1, 1000000, 900000, 1270000, 1143000), ('%1', 4, 0, 0, 0, 0), "
                                 "('%1', 7, -50000, 0, -63500, 0)")
                      .arg(number));
        serverSql(QStringLiteral("insert into car_profit_reg_tax values ('%1', 150000, 150000, 120000, 120000)")
                      .arg(number));
        return number;
    }

    std::unique_ptr<Tvhc_profit_frame> openFrame(const QString &number)
    {
        auto frame = std::make_unique<Tvhc_profit_frame>();
        frame->hcar_flag = QStringLiteral("U");
        frame->own_order_number = number;
        frame->resize(900, 600);
        frame->show();
        frame->reload_versions();
        return frame;
    }

    // The view row of an analysis row; -1 when not shown.
    static int viewRow(Tvhc_profit_frame *f, int row)
    {
        TZcxGridDBTableView *tv = f->tv;
        const TField *id = f->q_mem->FieldByName(QStringLiteral("NCAR_LIKVID_ID"));
        for (int r = 0; r < tv->RowCount(); ++r)
            if (!tv->IsGroupRow(r) && f->q_mem->ValueAt(tv->RowPosition(r), id).toInt() == row)
                return r;
        return -1;
    }
    static QVariant value(Tvhc_profit_frame *f, int row, const char *field)
    {
        if (!f->q_mem->Locate(QStringLiteral("NCAR_LIKVID_ID"), row, 0))
            return QStringLiteral("<no row>");
        return f->q_mem->FieldByName(QLatin1String(field))->Value();
    }
    static void focus(Tvhc_profit_frame *f, int row)
    {
        const int r = viewRow(f, row);
        ASSERT_GE(r, 0) << row;
        f->tv->SetFocusedRowIndex(r);
    }
};

TEST_F(VhcProfitTest, TheCurrentAnalysisShowsTheServersAmountsAndAcceptedRowsAreSavedAsTheNextVersion)
{
    login();
    const QString number = seedDeal(17201);
    auto f = openFrame(number);
    // No version saved yet: the current analysis alone, with the twenty rows.
    EXPECT_EQ(f->q_versions->RecordCount(), 1);
    EXPECT_FALSE(f->b_prev->isEnabled());
    EXPECT_FALSE(f->b_next->isEnabled());
    EXPECT_TRUE(f->b_save->isEnabled());
    EXPECT_EQ(f->q_mem->RecordCount(), 20);
    EXPECT_EQ(f->e_own_order_number->text(), number);
    EXPECT_TRUE(f->e_version->text().isEmpty());
    EXPECT_EQ(value(f.get(), 1, "PLANE_VALUE").toDouble(), 1000000.0);
    EXPECT_EQ(value(f.get(), 1, "ACTUAL_BRUTTO").toDouble(), 1143000.0);
    EXPECT_TRUE(value(f.get(), 1, "GOOD_VALUE").isNull());
    EXPECT_EQ(value(f.get(), 1, "DESCRIPTION").toString(), QStringLiteral("Eladási ár"));
    // The net columns are shown, the gross ones hidden; the footer sums the plan.
    EXPECT_TRUE(f->tv->ColumnByFieldName(QStringLiteral("PLANE_VALUE"))->Visible());
    EXPECT_FALSE(f->tv->ColumnByFieldName(QStringLiteral("PLANE_BRUTTO"))->Visible());
    const int planColumn = f->tv->ColumnByFieldName(QStringLiteral("PLANE_VALUE"))->Index();
    EXPECT_EQ(f->tv->FooterText(planColumn).remove(QRegularExpression(QStringLiteral("[^0-9-]"))),
              QStringLiteral("950000"));
    // Every group, inner and outer, closes with a footer line of its own plan sum.
    {
        TZcxGridDBTableView *tv = f->tv;
        const TField *plan = f->q_mem->FieldByName(QStringLiteral("PLANE_VALUE"));
        int heads = 0, footers = 0;
        bool sawTheSaleRow = false;
        for (int r = 0; r < tv->RowCount(); ++r) {
            const qiro::grid::DisplayRow line = tv->Engine().displayRow(r);
            if (line.group < 0 || !line.footer) {
                heads += line.group >= 0;
                continue;
            }
            ++footers;
            double sum = 0;
            int head = r - 1;
            for (; head >= 0; --head) {
                const qiro::grid::DisplayRow above = tv->Engine().displayRow(head);
                if (above.group == line.group && !above.footer)
                    break;
                if (above.group < 0)
                    sum += f->q_mem->ValueAt(above.position, plan).toDouble();
            }
            ASSERT_GE(head, 0) << r;
            EXPECT_EQ(tv->GroupFooterText(line.group, planColumn).remove(QRegularExpression(QStringLiteral("[^0-9-]"))),
                      QString::number(qint64(sum)))
                << r;
            sawTheSaleRow = sawTheSaleRow || sum == 1000000.0 || sum == 950000.0;
        }
        EXPECT_GT(heads, 0);
        EXPECT_EQ(footers, heads);
        EXPECT_TRUE(sawTheSaleRow);
    }

    // Row 1 takes its plan, row 7 its actual (0, an amount), row 4 stays not accepted.
    focus(f.get(), 1);
    QTest::mouseClick(f->b_plan_ok, Qt::LeftButton);
    focus(f.get(), 7);
    QTest::mouseClick(f->b_actual_ok, Qt::LeftButton);
    EXPECT_TRUE(f->modified);
    procedureCalls(QStringLiteral("WRITE_CAR_PROFIT"));
    QTest::mouseClick(f->b_save, Qt::LeftButton);
    const QList<QJsonObject> writes = procedureCalls(QStringLiteral("WRITE_CAR_PROFIT"));
    ASSERT_EQ(writes.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(writes[0].value(QStringLiteral("POWN_ORDER_NUMBER")).toString(), number);
    EXPECT_TRUE(writes[0].value(QStringLiteral("PVERSION")).isNull());
    EXPECT_EQ(writes[0].value(QStringLiteral("PGOOD_VALUE_1")).toDouble(), 1000000.0);
    EXPECT_TRUE(writes[0].value(QStringLiteral("PGOOD_VALUE_4")).isNull());
    EXPECT_FALSE(writes[0].value(QStringLiteral("PGOOD_VALUE_7")).isNull());
    EXPECT_EQ(writes[0].value(QStringLiteral("PGOOD_VALUE_7")).toDouble(), 0.0);
    const QString head = QStringLiteral("(select car_profit_head_id from car_profit_head where own_order_number = '%1' "
                                        "and version = 1)")
                             .arg(number);
    EXPECT_EQ(serverValue(QStringLiteral("select good_brutto from car_profit_item where ncar_likvid_id = 1 and "
                                         "car_profit_head_id = %1")
                              .arg(head)),
              QStringLiteral("1270000"));
    EXPECT_EQ(serverValue(QStringLiteral("select good_value from car_profit_item where ncar_likvid_id = 4 and "
                                         "car_profit_head_id = %1")
                              .arg(head)),
              QStringLiteral("<null>"));
    EXPECT_EQ(serverValue(QStringLiteral("select good_value from car_profit_item where ncar_likvid_id = 7 and "
                                         "car_profit_head_id = %1")
                              .arg(head)),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from car_profit_item where car_profit_head_id = %1").arg(head)),
              QStringLiteral("20"));

    // Back on the current analysis, which keeps what was accepted; the saved version is
    // one step back and read-only.
    EXPECT_FALSE(f->modified);
    EXPECT_EQ(f->q_versions->RecordCount(), 2);
    EXPECT_TRUE(f->b_prev->isEnabled());
    EXPECT_EQ(value(f.get(), 1, "GOOD_VALUE").toDouble(), 1000000.0);
    QTest::mouseClick(f->b_prev, Qt::LeftButton);
    EXPECT_EQ(f->e_version->text(), QStringLiteral("1"));
    EXPECT_EQ(f->e_cus_link_name->text(), QStringLiteral("Rendszergazda"));
    EXPECT_FALSE(f->b_prev->isEnabled());
    EXPECT_TRUE(f->b_next->isEnabled());
    EXPECT_FALSE(f->b_save->isEnabled());
    EXPECT_FALSE(f->b_plan_ok->isEnabled());
    EXPECT_EQ(value(f.get(), 7, "GOOD_VALUE").toDouble(), 0.0);
    EXPECT_FALSE(value(f.get(), 7, "GOOD_VALUE").isNull());
    QTest::mouseClick(f->b_next, Qt::LeftButton);
    EXPECT_TRUE(f->e_version->text().isEmpty());
    EXPECT_TRUE(f->b_plan_ok->isEnabled());
}

TEST_F(VhcProfitTest, WithTheRegistrationTaxTheSaleRowGivesItToTheTaxRowAndNothingCanBeSaved)
{
    login();
    const QString number = seedDeal(17211);
    auto f = openFrame(number);
    focus(f.get(), 1);
    QTest::mouseClick(f->b_plan_ok, Qt::LeftButton);
    QTest::mouseClick(f->b_save, Qt::LeftButton);
    procedureCalls(QStringLiteral("WRITE_CAR_PROFIT"));
    f->chk_regado->click();
    // Row 1 loses the planned tax from its plan and the invoiced one from its actual;
    // accepted as the plan, it loses the planned tax. Row 4 takes the planned tax, its
    // actual 0 stays 0; row 7's actual 0 stays 0 while its plan is not moved (no tax).
    EXPECT_EQ(value(f.get(), 1, "PLANE_VALUE").toDouble(), 850000.0);
    EXPECT_EQ(value(f.get(), 1, "ACTUAL_VALUE").toDouble(), 780000.0);
    EXPECT_EQ(value(f.get(), 1, "GOOD_VALUE").toDouble(), 850000.0);
    EXPECT_EQ(value(f.get(), 4, "PLANE_VALUE").toDouble(), 150000.0);
    EXPECT_EQ(value(f.get(), 4, "ACTUAL_VALUE").toDouble(), 0.0);
    EXPECT_TRUE(value(f.get(), 4, "GOOD_VALUE").isNull());
    EXPECT_EQ(value(f.get(), 7, "PLANE_VALUE").toDouble(), -50000.0);
    EXPECT_FALSE(f->b_save->isEnabled());
    EXPECT_FALSE(f->b_plan_ok->isEnabled());
    EXPECT_FALSE(f->b_modify->isEnabled());
    EXPECT_TRUE(procedureCalls(QStringLiteral("WRITE_CAR_PROFIT")).isEmpty());
    // Unticked, the amounts are the server's again.
    f->chk_regado->click();
    EXPECT_EQ(value(f.get(), 1, "PLANE_VALUE").toDouble(), 1000000.0);
    EXPECT_EQ(value(f.get(), 4, "PLANE_VALUE").toDouble(), 0.0);
    EXPECT_TRUE(f->b_save->isEnabled());
}

TEST_F(VhcProfitTest, ARowIsEditedInItsDialogAndTheGrossViewWritesPendingChangesFirst)
{
    login();
    const QString number = seedDeal(17221);
    auto f = openFrame(number);
    // Row 1 has no plan flag: its plan cannot change, its acceptance and note can.
    focus(f.get(), 1);
    {
        OnModal<Tvhc_profit_item_frm> user([](Tvhc_profit_item_frm *d) {
            EXPECT_EQ(d->l_title->text(), QStringLiteral("Eladási ár"));
            EXPECT_FALSE(d->ce_plane_value->isEnabled());
            EXPECT_FALSE(d->ce_actual_value->isEnabled());
            EXPECT_FALSE(d->ce_good_value->isEnabled());
            QTest::mouseClick(d->b_actual_ok, Qt::LeftButton);
            EXPECT_EQ(d->ce_good_value->Value(), 900000.0);
            d->m_memo->setFocus();
            qiro::test::typeText(d->m_memo, QStringLiteral("Alkudott ár"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(f->b_modify, Qt::LeftButton);
        ASSERT_TRUE(user.answered());
    }
    EXPECT_EQ(value(f.get(), 1, "PLANE_VALUE").toDouble(), 1000000.0);
    EXPECT_EQ(value(f.get(), 1, "GOOD_VALUE").toDouble(), 900000.0);
    EXPECT_EQ(value(f.get(), 1, "GOOD_BRUTTO").toDouble(), 1143000.0);
    EXPECT_EQ(value(f.get(), 1, "MEMO").toString(), QStringLiteral("Alkudott ár"));
    EXPECT_TRUE(f->modified);

    // Row 7 has the flag: a typed plan is kept; "Elfogadás törlése" leaves it not accepted.
    focus(f.get(), 7);
    {
        OnModal<Tvhc_profit_item_frm> user([](Tvhc_profit_item_frm *d) {
            EXPECT_TRUE(d->ce_plane_value->isEnabled());
            d->ce_plane_value->SetValue(-60000);
            QTest::mouseClick(d->b_plan_ok, Qt::LeftButton);
            QTest::mouseClick(d->b_clear_accept, Qt::LeftButton);
            EXPECT_EQ(d->ce_good_value->Value(), 0.0);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(f->b_modify, Qt::LeftButton);
        ASSERT_TRUE(user.answered());
    }
    EXPECT_EQ(value(f.get(), 7, "PLANE_VALUE").toDouble(), -60000.0);
    EXPECT_TRUE(value(f.get(), 7, "GOOD_VALUE").isNull());

    // A cancelled dialog changes nothing.
    {
        OnModal<Tvhc_profit_item_frm> user([](Tvhc_profit_item_frm *d) {
            QTest::mouseClick(d->b_actual_ok, Qt::LeftButton);
            QTest::mouseClick(d->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(f->b_modify, Qt::LeftButton);
        ASSERT_TRUE(user.answered());
    }
    EXPECT_TRUE(value(f.get(), 7, "GOOD_VALUE").isNull());

    // "Bruttó" with these changes pending writes them as version 1 before the gross view.
    procedureCalls(QStringLiteral("WRITE_CAR_PROFIT"));
    f->chk_brutto->click();
    const QList<QJsonObject> writes = procedureCalls(QStringLiteral("WRITE_CAR_PROFIT"));
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0].value(QStringLiteral("PPLANE_VALUE_7")).toDouble(), -60000.0);
    EXPECT_EQ(writes[0].value(QStringLiteral("PMEMO_1")).toString(), QStringLiteral("Alkudott ár"));
    EXPECT_TRUE(f->chk_brutto->isChecked());
    EXPECT_FALSE(f->modified);
    EXPECT_TRUE(f->tv->ColumnByFieldName(QStringLiteral("PLANE_BRUTTO"))->Visible());
    EXPECT_FALSE(f->tv->ColumnByFieldName(QStringLiteral("PLANE_VALUE"))->Visible());
    EXPECT_EQ(serverValue(QStringLiteral("select max(version) from car_profit_head where own_order_number = '%1'")
                              .arg(number)),
              QStringLiteral("1"));
    EXPECT_EQ(f->q_versions->RecordCount(), 2);
}

TEST_F(VhcProfitTest, AnUnknownDealIsRefusedByTheServerAndTheRowsKeepWhatTheyHad)
{
    login();
    const QString number = seedDeal(17231);
    auto f = openFrame(number);
    ASSERT_EQ(value(f.get(), 1, "PLANE_VALUE").toDouble(), 1000000.0);
    f->own_order_number = QStringLiteral("HV-P-NONE");
    qiro::test::ShownErrors errors;
    const QStringList &shown = errors.refusals;
    QTest::mouseClick(f->b_act_ver, Qt::LeftButton);
    EXPECT_TRUE(shown.join(u'|').contains(QStringLiteral("HV-P-NONE"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(value(f.get(), 1, "PLANE_VALUE").toDouble(), 1000000.0);
}

} // namespace
