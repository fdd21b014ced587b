// The revision call-in list against the reference server: the vehicles it seeds whose
// green card, registration or service cycle runs out within the date window, the
// reasons shown per row, the brand and non-system-brand choice, and the refusals.

#include "../repairorder/workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/reports/revisionlist.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QTest>

namespace {

class RevisionListWindow : public workformtest::WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        login();
        RegisterServiceAdminModule();
        today = dm->GetServerDateTime().date();
    }

    static QString day(const QDate &d) { return u'\'' + d.toString(Qt::ISODate) + QStringLiteral(" 00:00:00'"); }

    // A car of this suite (plates "REV-...") paid by its own customer.
    void seedCar(int id, const QString &brand, const QString &green, const QString &licence, int serviceYears = 0)
    {
        serverSql(QStringLiteral("insert or replace into customer (cus_id, cus_name, cus_postcode, cus_city, "
                                 "cus_address, cus_tel, cus_mobil) values (%1, 'Revízió Ügyfél %1', '1111', "
                                 "'Budapest', 'Fő utca 1.', '06-1-111', '/30-222')")
                      .arg(id));
        serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, vin_number, payer, owner, "
                                 "brand_id, green_valid, car_valid, service_time_year) values (%1, 'REV-%1', "
                                 "'VINREV%1', %1, %1, %2, %3, %4, %5)")
                      .arg(id)
                      .arg(brand, green, licence)
                      .arg(serviceYears > 0 ? QString::number(serviceYears) : QStringLiteral("null")));
    }

    static QStringList plates(TfrmServiceRevisionList &w)
    {
        QStringList out;
        const TField *plate = w.qrySearch()->FindField(QStringLiteral("LIC_PLATE_NUM"));
        for (int i = 0; plate && i < w.qrySearch()->RecordCount(); ++i)
            if (const QString p = w.qrySearch()->ValueAt(i, plate).toString(); p.startsWith(QLatin1String("REV-")))
                out << p;
        out.sort();
        return out;
    }

    static QString reasons(TfrmServiceRevisionList &w, const QString &plate)
    {
        const TField *p = w.qrySearch()->FindField(QStringLiteral("LIC_PLATE_NUM"));
        const TField *ok = w.qrySearch()->FindField(QStringLiteral("OK"));
        for (int i = 0; p && ok && i < w.qrySearch()->RecordCount(); ++i)
            if (w.qrySearch()->ValueAt(i, p).toString() == plate)
                return w.qrySearch()->ValueAt(i, ok).toString();
        return QStringLiteral("<not listed>");
    }

    QDate today;
};

TEST_F(RevisionListWindow, ExpiringCardsRegistrationsAndServiceCyclesAreListedWithTheirReasons)
{
    const QString brand = QString::number(dm->CurrentBrandId());
    // 14971: green card expired in 2001; 14972: valid 40 more days; 14973: registration
    // in 10 days and its service cycle due (last closed a year and a half ago, one-year
    // cycle); 14974: a car without a make, green card expired.
    seedCar(14971, brand, QStringLiteral("'2001-05-01 00:00:00'"), QStringLiteral("null"));
    seedCar(14972, brand, day(today.addDays(40)), QStringLiteral("null"));
    seedCar(14973, brand, QStringLiteral("null"), day(today.addDays(10)), 1);
    seedCar(14974, QStringLiteral("null"), QStringLiteral("'2001-05-01 00:00:00'"), QStringLiteral("null"));
    serverSql(QStringLiteral("insert or replace into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, "
                             "cre_date, close_date, wkstat_id, site_id) values (14973, 14973, 'REV', 2025, 14973, "
                             "%1, %1, 4, %2)")
                  .arg(day(today.addDays(-540)))
                  .arg(site()));

    bool reached = false;
    choosertest::OnModal<TfrmServiceRevisionList> drive([&](TfrmServiceRevisionList *w) {
        reached = true;
        EXPECT_EQ(qiro::ToQDate(w->DateEdit1->Date()), today.addDays(30));
        w->dbc_cus_site->GetCheckedList()->Clear();
        // No reason: refused, nothing searched.
        const int before = int(dialogs.messages().size());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        EXPECT_EQ(int(dialogs.messages().size()), before + 1);
        EXPECT_FALSE(w->qrySearch()->Active());

        w->cbGreenCardValidity->click();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        ASSERT_TRUE(w->qrySearch()->Active()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(plates(*w), QStringList{QStringLiteral("REV-14971")});
        EXPECT_EQ(reasons(*w, QStringLiteral("REV-14971")), QStringLiteral("Lejárt zöld kártya "));
        EXPECT_TRUE(w->b_print_voucher->isEnabled() && w->btnShowVehicle->isEnabled());

        // The registration reason first, then the service cycle.
        w->cbVehicleLicenceValidity->click();
        w->cbServiceTimeValidity->click();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        ASSERT_TRUE(w->qrySearch()->Active()) << w->LastSql().join(u'\n').toStdString();
        EXPECT_EQ(plates(*w), (QStringList{QStringLiteral("REV-14971"), QStringLiteral("REV-14973")}));
        EXPECT_EQ(reasons(*w, QStringLiteral("REV-14973")), QStringLiteral("Lejárt forgalmi Lejárt szerviz ciklus"));
        EXPECT_TRUE(w->SearchDescription().contains(QStringLiteral("Lejárt forgalmi; ")));

        // Vehicles of brands outside the system's list, without a make too.
        w->cbOtherNotSystemBrands->click();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        EXPECT_TRUE(plates(*w).contains(QStringLiteral("REV-14974"))) << w->LastSql().join(u'\n').toStdString();
        EXPECT_TRUE(plates(*w).contains(QStringLiteral("REV-14971")));

        // A changed upper date clears the result; without one nothing is searched.
        w->DateEdit1->SetDate(NoDate);
        EXPECT_FALSE(w->qrySearch()->Active());
        EXPECT_FALSE(w->b_print_voucher->isEnabled());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        EXPECT_FALSE(w->qrySearch()->Active());
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("TfrmServiceRevisionList"), {}, QString(),
                                   QStringLiteral("ShowModal(TfrmServiceRevisionList)")});
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(reached);
}

} // namespace
