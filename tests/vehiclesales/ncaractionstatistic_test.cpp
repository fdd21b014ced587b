// The marketing action statistic: the query's conditions are bound and a source drops the
// orders without a media link; the printed texts of a row; and the window against the
// reference server: the report groups this case's orders by category with their sums,
// prints "Unknown status" for a status outside 0..9, says "no data" instead of an empty
// report, and both rights are asked.

#include "../documents/documentstestsupport.h"
#include "../vehicles/vhcsalesfixture.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "base/numbertext.h"
#include "controls/zcomboedit.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "vehiclesales/core/ncaractionstatsql.h"
#include "vehiclesales/parameters/ncaractionstatistic.h"
#include "vehiclesales/parameters/vhcparametersmodule.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QtTest/QTest>

namespace {

using choosertest::OnModal;
using namespace qiro::vhcactionstat;

// The builder is checked without a server. The first criteria set gives two statuses, a source, an
// engine text and an end date, so five parameters are bound and numbered from :pflt1 in the order
// in which the conditions are added.
TEST(ActionStatisticSql, CriteriaBecomeBoundConditionsInTheirOrder)
{
    // Empty criteria bind nothing, and the media link table is joined with LEFT JOIN, so orders
    // without a link stay in the result until a source is asked for.
    const auto none = ActionStatisticQuery({});
    EXPECT_TRUE(none.params.isEmpty());
    EXPECT_TRUE(none.sql.contains(QStringLiteral("LEFT JOIN media_advertising_link")));

    TActionStatCriteria c;
    c.customerStatuses = {3, 4};
    c.sourceId = 2;
    c.motorTypeText = QStringLiteral("eco'boost");
    c.beginTo = QDate(2025, 6, 30);
    const auto q = ActionStatisticQuery(c);
    // This is an assertion that stops the test, because the checks below read the parameters at
    // index 3 and 4.
    ASSERT_EQ(q.params.size(), 5);
    EXPECT_TRUE(q.sql.contains(QStringLiteral("nbd.customer_status in (:pflt1, :pflt2)")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("malnk.action_source_id = :pflt3")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("eco'boost")));
    // The engine text travels as a bound value wrapped in percent signs for a LIKE search, so the
    // apostrophe in eco'boost cannot end a string in the SQL.
    EXPECT_EQ(q.params.at(3).second.toString(), QStringLiteral("%eco'boost%"));
    // The last day is included whatever time of day is stored with it: 30 June is bound as 1 July
    // and compared with "less than".
    EXPECT_EQ(q.params.at(4).second.toDate(), QDate(2025, 7, 1));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("act.action_date_begin < :pflt5")));

    // An engine-type key wins over its text; one status is compared alone.
    TActionStatCriteria k;
    k.customerStatuses = {1};
    k.motorTypeId = 7;
    k.motorTypeText = QStringLiteral("1.0");
    const auto kq = ActionStatisticQuery(k);
    EXPECT_TRUE(kq.sql.contains(QStringLiteral("nbd.customer_status = :pflt1")));
    EXPECT_TRUE(kq.sql.contains(QStringLiteral("ncar_motortype.ncar_motortype_id = :pflt2")));
    // Two parameters are left, one for the status and one for the engine key. The text "1.0" set
    // beside the key adds no condition of its own.
    EXPECT_EQ(kq.params.size(), 2);
}

TEST(ActionStatisticSql, StatusAndSupplierDiscountTexts)
{
    // The rows test the edges of the status range. 0 and 9 keep the name handed in, 10 and -1 are
    // the nearest values outside, and a null status gives an empty text and not the unknown one.
    const struct
    {
        QVariant status;
        const char *text;
    } statuses[] = {{QVariant(), ""}, {0, "Szabad"}, {9, "Szabad"}, {10, "Unknown status"}, {-1, "Unknown status"}};
    for (const auto &s : statuses)
        EXPECT_EQ(ActionStatCustomerStatus(s.status, QStringLiteral("Szabad")), QString::fromUtf8(s.text))
            << s.status.toString().toStdString();
    // With neither value present the amount is printed as zero, so the cell is not blank. With
    // just one of them present, the other text stays empty: a rate of 2.5 prints with " %" and no
    // zero amount beside it.
    const auto both = ActionStatSupplierDiscount(QVariant(), QVariant());
    EXPECT_EQ(both.amount, ActionStatAmount(0));
    EXPECT_TRUE(both.rate.isEmpty());
    const auto amountOnly = ActionStatSupplierDiscount(1500.5, QVariant());
    EXPECT_EQ(amountOnly.amount, qiro::AmountText(1500.5, 2));
    EXPECT_TRUE(amountOnly.rate.isEmpty());
    const auto rateOnly = ActionStatSupplierDiscount(QVariant(), 2.5);
    EXPECT_TRUE(rateOnly.amount.isEmpty());
    EXPECT_EQ(rateOnly.rate, qiro::AmountText(2.5, 2) + QStringLiteral(" %"));
}

// The fixture puts one category with two actions and four orders on the reference server, in the
// id range 20981 to 20989. The expected sums in the tests below come from these rows.
class ActionStatisticTest : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        const int port = s_server->port();
        // One holder is made per table for the rows the case touches. They are made before the
        // first insert below, so new seed rows must stay inside these ranges or be given a holder
        // of their own.
        const QPair<const char *, const char *> kept[] = {
            {"action", "action_id between 20981 and 20989"},
            {"car", "car_id between 20981 and 20989"},
            {"vehicle_order", "vehicle_order_id between 20981 and 20989"},
            {"media_advertising_link", "id between 20981 and 20989"},
            {"params_name", "table_id in ('ACTION', 'ACTION_CATEGORY') and record_id between 20981 and 20989"}};
        for (const auto &[table, where] : kept)
            m_kept.push_back(
                std::make_unique<qiro::test::KeptRows>(port, QLatin1String(table), QString::fromUtf8(where)));
        // The supplier's 40000 belongs to action 20981 alone. Action 20982 has neither amount nor
        // rate, so its orders add nothing to the supplier's sum.
        serverSql(QStringLiteral("insert into action (action_id, action_category_id, action_code, sup_discount_price, "
                                 "sup_discount_rate) values (20981, 20981, 'T-A1', 40000, null), "
                                 "(20982, 20981, 'T-A2', null, null)"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('ACTION', 1, 20981, 'T20 Tavaszi akció'), ('ACTION', 2, 20981, 'T20 Tavaszi akció'), "
                                 "('ACTION', 1, 20982, 'T20 Őszi akció'), ('ACTION', 2, 20982, 'T20 Őszi akció'), "
                                 "('ACTION_CATEGORY', 1, 20981, 'T20 Kategória'), "
                                 "('ACTION_CATEGORY', 2, 20981, 'T20 Kategória')"));
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, deleted) values "
                                 "(20981, 'T20981', 'TVIN20981', 1, null), (20982, 'T20982', 'TVIN20982', 1, null), "
                                 "(20983, 'T20983', 'TVIN20983', 1, null), (20984, 'T20984', 'TVIN20984', 1, 'y')"));
        // Order 20982 carries status 12, which is outside the known range and prints as unknown.
        // Order 20984 belongs to the deleted car, and its odd 99999 would turn the expected 150000
        // into 249999 if it were counted.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, new_used_flag, "
            "brand_id, customer_id, customer_status, action_id, discount_price_action_br, discount_percentage_action) "
            "values (20981, 'T20981', 'TB20981', 'T20A-1', 'new', 1, 6, 3, 20981, 100000, 2), "
            "(20982, 'T20982', 'TB20982', 'T20A-2', 'new', 1, 6, 12, 20981, 20000, 1), "
            "(20983, 'T20983', 'TB20983', 'T20A-3', 'new', 1, 6, 3, 20982, 30000, 0), "
            "(20984, 'T20984', 'TB20984', 'T20A-4', 'new', 1, 6, 3, 20982, 99999, 0)"));
        // Of the four orders just the third, by its basic data id TB20983, has a media link, and
        // that link names source 2. The source tests rest on this single row.
        serverSql(QStringLiteral("insert into media_advertising_link (id, media_id, ncar_basic_data_id, "
                                 "action_source_id) values (20981, 1, 'TB20983', 2)"));
        RegisterVhcParameters();
        login();
    }
    void TearDown() override
    {
        // The base class is torn down first, then the holders are released from the back, in the
        // reverse of their creation. Clearing the vector in one call would not promise that order.
        VhcSalesSuite::TearDown();
        while (!m_kept.empty())
            m_kept.pop_back();
    }

    // The report's texts of this case's category, or empty when nothing was printed.
    QStringList printed(const std::function<void(Tncar_list_action_statistic_frm *)> &criteria, bool *opened = nullptr)
    {
        QStringList texts;
        bool windowOpened = false;
        doctest::FakePrinters printers;
        // The guard is declared after the fake printers and therefore runs before they are
        // destroyed, so the global printer backend does not point at a dead object.
        TPrinterBackend *previous = TPrinterBackend::Set(&printers);
        const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
        // The watcher has to exist before the opener is called, because a modal window blocks that
        // call until it is closed. The print dialog's watcher is set up inside this one for the
        // same reason, just before the list button is clicked.
        OnModal<Tncar_list_action_statistic_frm> window([&](Tncar_list_action_statistic_frm *w) {
            windowOpened = true;
            w->ceActionCategory->setText(QStringLiteral("T20 Kategória"));
            w->ceActionCategory->SetCustomValue(20981);
            // The caller's criteria are applied after the category, so a test can narrow the
            // search further or replace the category.
            criteria(w);
            OnModal<Tfrm_choose_printer> dialog([&](Tfrm_choose_printer *d) {
                // The report is prepared here and its items are read as texts. The dialog is then
                // cancelled, so nothing is sent to a printer.
                d->report->Prepare();
                for (const qiro::report::TReportItem &item : d->report->Items())
                    texts << item.text;
                QTest::mouseClick(d->b_cancel, Qt::LeftButton);
            }, 3000);
            QTest::mouseClick(w->btnList, Qt::LeftButton);
            QTest::mouseClick(w->btnClose, Qt::LeftButton);
        }, 3000);
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_ncar_list_action_statistic"), {}, QStringLiteral("vehicles"));
        if (opened)
            *opened = windowOpened;
        return texts;
    }
    std::vector<std::unique_ptr<qiro::test::KeptRows>> m_kept;
};

TEST_F(ActionStatisticTest, TheCategoryGroupsItsOrdersWithTheirSums)
{
    SetIsSuperUser(true);
    const QStringList texts = printed([](Tncar_list_action_statistic_frm *) {});
    ASSERT_FALSE(texts.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("T20 Kategória")));
    EXPECT_TRUE(texts.contains(QStringLiteral("T20 Tavaszi akció")));
    EXPECT_TRUE(texts.contains(QStringLiteral("T20 Őszi akció")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Unknown status")));
    // The deleted car's order is not counted: 100000 + 20000 + 30000, and the supplier's
    // 40000 for each of the two orders of the first action.
    EXPECT_TRUE(texts.contains(ActionStatAmount(150000)));
    EXPECT_TRUE(texts.contains(ActionStatAmount(80000)));
    EXPECT_FALSE(texts.join(u'|').contains(QStringLiteral("T20A-4")));
    // The filter counts texts that contain the prefix, so the three orders of live cars give
    // exactly three hits.
    EXPECT_EQ(texts.filter(QStringLiteral("T20A-")).size(), 3);
}

TEST_F(ActionStatisticTest, ASourceKeepsOnlyLinkedOrdersAndNothingFoundIsSaid)
{
    SetIsSuperUser(true);
    // Source 2 is the one on the single link, so one order is left out of the three. Source 1
    // below is on no link of this category, which leads to the message instead of the print
    // dialog.
    const QStringList linked = printed([](Tncar_list_action_statistic_frm *w) {
        w->ceActionSource->setText(QStringLiteral("Újsághirdetés"));
        w->ceActionSource->SetCustomValue(2);
    });
    EXPECT_EQ(linked.filter(QStringLiteral("T20A-")).size(), 1);
    EXPECT_TRUE(linked.join(u'|').contains(QStringLiteral("T20A-3")));

    const QStringList none = printed([](Tncar_list_action_statistic_frm *w) {
        w->ceActionSource->setText(QStringLiteral("Internet"));
        w->ceActionSource->SetCustomValue(1);
    });
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Nincs megjeleníthető adat !")))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(ActionStatisticTest, BothRightsAreAsked)
{
    SetIsSuperUser(false);
    SetUserRights(QString());
    // The flag starts as true so that the false expected below must have been written by the
    // helper.
    bool opened = true;
    printed([](Tncar_list_action_statistic_frm *) {}, &opened);
    EXPECT_FALSE(opened);

    EXPECT_FALSE(dialogs.messages().isEmpty());
    // Earlier refusals stay in the message list, so the second run is judged by how much the list
    // grows.
    const qsizetype before = dialogs.messages().size();
    SetUserRights(QStringLiteral("FUNC_CAR_DISCOUNT_STAT,"));
    const QStringList texts = printed([](Tncar_list_action_statistic_frm *) {}, &opened);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(texts.isEmpty());
    // Stopped by the report right, not by an empty result.
    EXPECT_GT(dialogs.messages().size(), before);
    EXPECT_FALSE(dialogs.messages().contains(QStringLiteral("Nincs megjeleníthető adat !")));
}

} // namespace

namespace {

TEST_F(ActionStatisticTest, TheWindowWorksOnTheVehicleSalesDataModule)
{
    // A fresh session has no vehicle-sales data module until a window needs it.
    login();
    // The second login has dropped the data module. Without this check, a module left over from
    // the fixture's own login would make the test pass for the wrong reason.
    ASSERT_EQ(TdmVHC::Instance(), nullptr);
    bool module = false;
    OnModal<Tncar_list_action_statistic_frm> window([&](Tncar_list_action_statistic_frm *w) {
        module = TdmVHC::Instance() != nullptr;
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    }, 3000);
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_ncar_list_action_statistic"), {}, QStringLiteral("vehicles"));
    // This tells a window that did not open from one that opened without its data module, since
    // both would leave the flag false.
    EXPECT_TRUE(window.answered());
    EXPECT_TRUE(module);
}

} // namespace
