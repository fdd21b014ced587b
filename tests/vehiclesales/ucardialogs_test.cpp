// The small dialogs of the vehicle deals: the go-to-date question (an empty date is no
// answer, a caller's caption shown as given) and the list of deals contracted without a
// first contract date (only statuses 2 to 89, never a temporary deal).

#include "../vehicles/vhcsalesfixture.h"

#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "crm/nameday.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/usedcard/ncarbadcars.h"
#include "widgets/widgettestsupport.h"

#include <QPushButton>
#include <QTest>

using choosertest::OnModal;
using vhcsalestest::VhcSalesSuite;

namespace {

class VhcDialogsTest : public VhcSalesSuite
{
};

// Each case runs the dialog once: the handler plays the user while AskGoToDate waits, then the
// answer, the date handed back and the caption seen are compared with the table.
TEST_F(VhcDialogsTest, TheGoToDateDialogAnswersOnlyAConfirmedDate)
{
    struct Case
    {
        const char *name;
        // The date passed in. An invalid QDate stands for a caller without a date, and the dialog
        // must then start empty.
        QDate given;
        QString caption;
        // What the user does: clear the date, type one, or cancel.
        bool clear, cancel;
        // An invalid date means that the user types nothing.
        QDate typed;
        bool answered;
        QDate result;
        // An empty caption from the caller must show as "Dátumhoz ugrás".
        QString shownCaption;
    };
    const QDate day(2026, 5, 12), other(2026, 6, 1);
    const Case cases[] = {
        {"the given date confirmed", day, QStringLiteral("Szerződés dátuma"), false, false, {}, true, day,
         QStringLiteral("Szerződés dátuma")},
        {"another date confirmed", day, QString(), false, false, other, true, other, QStringLiteral("Dátumhoz ugrás")},
        {"the date cleared and confirmed", day, QString(), true, false, {}, false, day, QStringLiteral("Dátumhoz ugrás")},
        {"no date given, confirmed empty", QDate(), QStringLiteral("Átadás dátuma"), false, false, {}, false, QDate(),
         QStringLiteral("Átadás dátuma")},
        {"cancelled", day, QString(), false, true, other, false, day, QStringLiteral("Dátumhoz ugrás")},
    };
    for (const Case &c : cases) {
        QString caption;
        bool startedEmpty = false;
        OnModal<TGoToDate_frm> user([&](TGoToDate_frm *d) {
            caption = d->windowTitle();
            // The editor holds its date as a number, and a value below 1.0 is taken as empty.
            startedEmpty = d->deDate->Date() < 1.0;
            if (c.clear) {
                d->deDate->setFocus();
                d->deDate->selectAll();
                QTest::keyClick(d->deDate, Qt::Key_Delete);
            }
            if (c.typed.isValid())
                d->deDate->SetDate(qiro::ToDateTime(c.typed));
            QTest::mouseClick(c.cancel ? d->bCancel : d->bOk, Qt::LeftButton);
        });
        // The date goes in and comes back through the same variable. Where the answer is false it
        // must keep what was given: cancelling after typing 1 June 2026 still leaves 12 May.
        QDate date = c.given;
        EXPECT_EQ(AskGoToDate(nullptr, date, c.caption), c.answered) << c.name;
        EXPECT_TRUE(user.answered()) << c.name;
        EXPECT_EQ(date, c.result) << c.name;
        EXPECT_EQ(caption, c.shownCaption) << c.name;
        EXPECT_EQ(startedEmpty, !c.given.isValid()) << c.name;
    }
}

// Seeds one deal for each side of every condition, opens the list, and expects just the two deals
// that meet all of them.
TEST_F(VhcDialogsTest, TheInconsistentDealsAreTheContractedOnesWithoutAFirstContractDate)
{
    // Status 2 and 89 without a date are listed; 1, 90, a dated one, a temporary one and
    // one of a deleted vehicle are not.
    struct Seed
    {
        int id, status;
        // Stored as basic_data_id; the prefix "-TEMPXXX" is what marks a temporary deal.
        const char *key;
        bool dated, deletedCar;
    };
    // The statuses 2 and 89 are the two ends of the accepted range, and 1 and 90 are their nearest
    // neighbours outside it. The other three rows have an accepted status and fail by one other
    // condition each.
    const Seed seeds[] = {{17271, 2, "17271", false, false}, {17272, 89, "17272", false, false},
                          {17273, 1, "17273", false, false}, {17274, 90, "17274", false, false},
                          {17275, 3, "17275", true, false},  {17276, 3, "-TEMPXXX17276", false, false},
                          {17277, 4, "17277", false, true}};
    for (const Seed &s : seeds) {
        // The car and its order are linked by car_guid. QString::arg replaces every place of the
        // lowest marker at once, so the id given first fills all three %1.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, deleted) values (%1, "
                                 "'T-BAD-%1', 'VINBAD%1', 1, %2)")
                      .arg(s.id)
                      .arg(s.deletedCar ? QStringLiteral("'y'") : QStringLiteral("NULL")));
        // The status and the date are the last two values. NULL is put in as a bare word, while a
        // date brings its own quotes.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, "
                                 "own_order_number, new_used_flag, brand_id, site_id, customer_status, "
                                 "first_contract_date) values (%1, 'T-BAD-%1', '%2', 'T-BAD-%1', 'new', 1, 1, %3, %4)")
                      .arg(s.id)
                      .arg(QLatin1String(s.key))
                      .arg(s.status)
                      .arg(s.dated ? QStringLiteral("'2026-01-05 00:00:00'") : QStringLiteral("NULL")));
    }
    login();
    RegisterVehicleSalesModule();
    QStringList listed;
    QString vin;
    OnModal<Tncar_list_bad_cars_frm> user([&](Tncar_list_bad_cars_frm *w) {
        const TField *order = w->qList->FieldByName(QStringLiteral("OWN_ORDER_NUMBER"));
        // The rows are read by index, and those without the T-BAD- prefix are skipped, so other
        // deals on the server cannot disturb the result.
        for (int r = 0; r < w->qList->RecordCount(); ++r) {
            const QString number = w->qList->ValueAt(r, order).toString();
            if (number.startsWith(QStringLiteral("T-BAD-")))
                listed << number;
            if (number == u"T-BAD-17271")
                vin = w->qList->ValueAt(r, w->qList->FieldByName(QStringLiteral("VIN"))).toString();
        }
        w->reject();
    });
    TVehicleSalesServices::ShowBadCarsList(nullptr);
    ASSERT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
    // Sorted before comparing, because the order of the list is not what is tested here.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("T-BAD-17271"), QStringLiteral("T-BAD-17272")}));
    EXPECT_EQ(vin, QStringLiteral("VINBAD17271"));
}

} // namespace
