// The partner's expired vehicle documents against the reference server: vehicles of the
// partner as payer or owner whose green card or roadworthiness test ran out by the
// server's today, only the expired date marked; opened from the register after a
// search with the alerts on.

#include "partnerregisterfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "partners/alertcardata.h"
#include "rpc/rpcdataset.h"

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

int acdColumn(TZcxGridDBTableView *tv, const char *field)
{
    for (int c = 0; c < tv->ColumnCount(); ++c)
        if (tv->GetColumn(c)->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace

TEST_F(PartnerRegisterTest, ExpiredVehicleDocumentsListOnlyWhatRanOutByToday)
{
    // Kovács Péter (101): a green card ending today (owner), one ending tomorrow (payer),
    // a roadworthiness test ended yesterday with a green card valid for a year (payer only).
    serverSql(QStringLiteral(
        "insert into car (car_id, lic_plate_num, vin_number, cartype_desc, owner, payer, green_valid, car_valid) values "
        "(6801, 'ZOL-001', 'VIN6801', 'Opel Astra', 101, NULL, trunc(sysdate), trunc(sysdate) + 300), "
        "(6802, 'ZOL-002', 'VIN6802', 'Opel Corsa', NULL, 101, trunc(sysdate) + 1, trunc(sysdate) + 300), "
        "(6803, 'ZOL-003', 'VIN6803', 'Suzuki Vitara', NULL, 101, trunc(sysdate) + 365, trunc(sysdate) - 1)"));
    TfrmCustomer *w = open();
    click(w->cb_search_alert);
    w->e_search_full_name->setFocus();
    typeText(w->e_search_full_name, QStringLiteral("kovacs p"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    ASSERT_TRUE(w->b_customer_alert->isVisible());
    ASSERT_TRUE(w->b_customer_alert->isEnabled());

    QStringList plates;
    std::vector<std::pair<bool, bool>> marks;
    choosertest::OnModal<Talert_car_data_frm> alerts([&](Talert_car_data_frm *d) {
        TZcxGridDBTableView *tv = d->tv_data;
        const int plate = acdColumn(tv, "LIC_PLATE_NUM"), green = acdColumn(tv, "GREEN_VALID"),
                  valid = acdColumn(tv, "CAR_VALID");
        EXPECT_EQ(tv->GetColumn(plate)->SortOrder(), qiro::grid::SortOrder::Ascending);
        for (int r = 0; r < tv->RowCount(); ++r) {
            plates << tv->CellText(r, plate);
            marks.emplace_back(d->CellExpired(r, green), d->CellExpired(r, valid));
            EXPECT_FALSE(d->CellExpired(r, plate));
        }
        EXPECT_FALSE(d->b_task->isEnabled());
        // Sorted by the type the other way round, each row keeps its own marks.
        TZcxGridDBColumn *type = tv->GetColumn(acdColumn(tv, "CARTYPE_DESC"));
        tv->GetColumn(plate)->SetSortOrder(qiro::grid::SortOrder::None);
        type->SetSortOrder(qiro::grid::SortOrder::Descending);
        tv->ApplyArrangement();
        EXPECT_EQ(tv->CellText(0, plate), QStringLiteral("ZOL-003"));
        EXPECT_FALSE(d->CellExpired(0, green));
        EXPECT_TRUE(d->CellExpired(0, valid));
        EXPECT_TRUE(d->CellExpired(1, green));
        click(d->b_ok);
    });
    click(w->b_customer_alert);
    ASSERT_TRUE(alerts.answered());
    EXPECT_EQ(plates, (QStringList{QStringLiteral("ZOL-001"), QStringLiteral("ZOL-003")}));
    EXPECT_EQ(marks, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

TEST_F(PartnerRegisterTest, TheWarningsButtonIsEnabledOnlyOnARowWithAWarning)
{
    // Kovács Péter's car has a green card that ran out yesterday; Kovácsné Szabó Éva has
    // nothing to warn of; Nagy Gábor e.v. has an expired debt.
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, owner, green_valid, car_valid) "
                             "values (6811, 'ZOL-011', 'VIN6811', 101, trunc(sysdate) - 1, trunc(sysdate) + 300)"));
    serverSql(QStringLiteral("update customer set birthday_month = null, birthday_day = null, nameday_month = null, "
                             "nameday_day = null where cus_id in (101, 102, 103)"));
    TfrmCustomer *w = open();
    click(w->cb_search_alert);
    const struct
    {
        const char *search, *name, *warning;
        bool enabled;
    } cases[] = {
        {"kovacs", "Kovács Péter", "Service !", true},
        {"kovacs", "Kovácsné Szabó Éva", "", false},
        {"nagy g", "Nagy Gábor e.v.", "Account !", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w->e_search_full_name->clear();
        w->e_search_full_name->setFocus();
        typeText(w->e_search_full_name, QString::fromUtf8(c.search));
        pressKey(w->e_search_full_name, Qt::Key_Return);
        focusRow(QString::fromUtf8(c.name));
        const QStringList names = column(QStringLiteral("Név"));
        const QStringList warnings = column(QStringLiteral("Figyelmeztetés"));
        ASSERT_EQ(warnings.size(), names.size());
        EXPECT_EQ(warnings.at(names.indexOf(QString::fromUtf8(c.name))), QString::fromUtf8(c.warning));
        ASSERT_TRUE(w->b_customer_alert->isVisible());
        EXPECT_EQ(w->b_customer_alert->isEnabled(), c.enabled);
    }
}
