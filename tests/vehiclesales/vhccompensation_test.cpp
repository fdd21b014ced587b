// Trade-ins against the reference server: the deal's order number is a default column only
// in the search window; in a deal a trade-in known only by its foreign numbers is listed
// with its amounts in the summary; a new one needs a vehicle taken in (any of the three),
// copies the used-vehicle order's prices and debt, and "Nem" clears the debt; modifying
// keeps the foreign numbers; the search window finds the sold vehicle's VIN for new
// (car by guid) and used (car by id) orders, names the deleted-too switch and tells its
// host of each search.

#include "../vehicles/vhcsalesfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "rpc/memtable.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhcrecordsql.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehiclesales/records/vhccompensation.h"
#include "vehiclesales/records/vhcrecordsmodule.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace qiro::vhcrecords;
using qiro::test::OnModal;

// The first entry of VhcCompensationColumns serves as the column that tells the two modes apart,
// so the order of that list matters here: with another column in front, both default-column
// expectations would be testing something else.
TEST(VhcCompensationSql, TheDealsOrderNumberIsADefaultColumnOnlyInTheSearchWindow)
{
    // Asserted rather than expected because front() on an empty list is undefined. Adding or
    // removing a column means changing this count too.
    ASSERT_EQ(VhcCompensationColumns().size(), 47u);
    const QString first = VhcRecordColumnCaption(VhcCompensationColumns().front());
    EXPECT_TRUE(VhcCompensationDefaultColumns(true).contains(first));
    EXPECT_FALSE(VhcCompensationDefaultColumns(false).contains(first));
    // The vehicle taken in and the valuation come whatever is chosen: the summary shows them.
    const TVhcRecordQuery q = BuildVhcCompensationSearch({}, {});
    // The leading " AS " ties the match to an alias, so a field that merely appears in a join or a
    // condition does not satisfy it.
    for (const char *field : {"COMP_VHC_BRAND", "CREDIT_PRICE", "DISCOUNT_VALIDITY_DATE"})
        EXPECT_TRUE(q.sql.contains(QStringLiteral(" AS ") + QLatin1String(field))) << field;
    // The counterpart of the loop above: a column outside the fixed set stays out of the select
    // until it is chosen.
    EXPECT_FALSE(q.sql.contains(QLatin1String("AS SELL_VHC_OWN_ORDER_NUMBER")));
}

// Shared ground for the trade-in tests. The seed helpers write straight to the server's tables,
// and the tests then drive the real windows and read the result back from the widgets or from the
// database.
class VhcCompensationTest : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        // The override hides the base version, so the base set-up has to be called by name, and it
        // runs before the record lists are registered.
        VhcSalesSuite::SetUp();
        RegisterVhcRecordLists();
    }
    // A used-vehicle order of the register with its car and prices (a debt when given).
    static void seedUsedOrder(int id, double debt)
    {
        // QString::arg replaces all occurrences of the lowest marker, so the one id fills the keys
        // and the texts alike: 19912 gives CMCAR-19912, CMP-19912 and VINCM19912.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num, vin_number, brand_id, modell) values "
                                 "(%1, 'CMCAR-%1', 'CMP-%1', 'VINCM%1', 1, 'Fabia')")
                      .arg(id));
        // The order is tied to its car by car_id and car_guid is left unset; tests that go through
        // the vehicle search add the guid themselves. The fixed prices all differ from one
        // another, so a check on a copied amount also shows which column it came from: 2800000 can
        // come from purchase_price_br alone.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, car_id, market_price, purchase_price_br, "
                                 "consign_fix_price_br, overvaluation_price, credit_price, payment_price, "
                                 "compensation_price) values (%1, '%1', 'HV-%1', 'used', 1, 1, %1, 3000000, 2800000, "
                                 "90000, 50000, %2, 1350000, 2850000)")
                      .arg(id)
                      .arg(debt));
    }
    // A trade-in known by its foreign order number and VIN: compensated_vhc_id is left out, so the
    // row points to no vehicle of the register. The VIN follows from the id, WVW19911 for 19911.
    static void seedForeign(int id, int deal, const QString &orderNo, const QString &memo)
    {
        // The row hangs on its deal through ncar_basic_data_id, which is stored as text. The last
        // two texts go into one arg call, which fills both markers in a single pass, so a percent
        // sign in the order number could not be taken for the memo's marker.
        serverSql(QStringLiteral("insert into vhc_compensation (id, guid, ncar_basic_data_id, compensated_vhc_order_no, "
                                 "compensated_vhc_vin, usr_id, memo, market_price, compensation_price, "
                                 "credit_indicator, compensated_date) values (%1, 'G%1', '%2', '%3', 'WVW%1', 2, '%4', "
                                 "1700000, 1650000, 'N', sysdate)")
                      .arg(id)
                      .arg(deal)
                      .arg(orderNo, memo));
    }
    // Builds the trade-in section as a deal would host it: create, show, then load. The result is
    // null when the service returns something other than the compensation frame, so callers must
    // check it. The host has to outlive the frame, which sits in a panel owned by the host.
    TfrmVhcCompensationFrame *dealFrame(QWidget &host, int deal)
    {
        auto *panel = new QWidget(&host);
        new QVBoxLayout(panel);
        TVhcDealSectionRequest request;
        request.kind = TVhcDealSectionKind::Compensation;
        request.owner = &host;
        request.panel = panel;
        auto *frame = qobject_cast<TfrmVhcCompensationFrame *>(TVehicleSalesServices::CreateVhcDealSection(request));
        // Shown before the checks because isVisible() on a child is true only while its ancestors
        // are visible too. It is an EXPECT since fatal assertions cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(qiro::test::showAndActivate(&host));
        TVhcDealSectionLoad load;
        // The deal number goes in as text to match ncar_basic_data_id of the seeded rows; the
        // order number T-19911 built below is what the edit dialog later shows for the sold
        // vehicle.
        load.basicDataId = QString::number(deal);
        load.ownOrderNumber = QStringLiteral("T-%1").arg(deal);
        // Both rights are granted because the first test adds a trade-in and also modifies one.
        load.modifyAllowed = load.insertAllowed = true;
        if (frame)
            TVehicleSalesServices::LoadVhcDealSection(frame, TVhcDealSectionKind::Compensation, load);
        return frame;
    }
    // A field counts as fixed when it is really disabled or when it carries the SoftDisabled
    // property. A widget without that property yields an invalid variant, which reads as false.
    static bool fixed(QWidget *w) { return !w->isEnabled() || w->property("SoftDisabled").toBool(); }
};

// Runs one deal through its whole course: the foreign trade-in is listed, a new one is refused
// while empty, filled from order 19912, saved without debt, and then the foreign one is saved
// again unchanged.
TEST_F(VhcCompensationTest, ANewTradeInNeedsAVehicleCopiesTheOrdersPricesAndNoClearsTheDebt)
{
    seedDeal(19911, QStringLiteral("19911"), 1, 0);
    // The debt must not be zero here, otherwise the copy could not show the switch to "yes" that
    // the click on "no" later undoes.
    seedUsedOrder(19912, 1200000);
    seedForeign(19911, 19911, QStringLiteral("IDG-19911"), QStringLiteral("Külső autó"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QWidget host;
    TfrmVhcCompensationFrame *frame = dealFrame(host, 19911);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->mdSearch->RecordCount(), 1);
    EXPECT_TRUE(frame->pSummary->isVisible());
    EXPECT_FALSE(frame->summaryFields.value(QStringLiteral("COMPENSATION_PRICE"))->text().isEmpty());
    // The seeded row has a compensation price of 1650000 and no payment price, so equal texts
    // would mean that the two summary fields read the same column.
    EXPECT_NE(frame->summaryFields.value(QStringLiteral("COMPENSATION_PRICE"))->text(),
              frame->summaryFields.value(QStringLiteral("PAYMENT_PRICE"))->text());
    // No vehicle of the register stands behind a foreign trade-in, so there is no brand to show.
    EXPECT_TRUE(frame->summaryFields.value(QStringLiteral("COMP_VHC_BRAND"))->text().isEmpty());
    EXPECT_TRUE(frame->rbSummaryCreditNO->isChecked());

    // The findings are gathered while the dialog is open and checked after it closes. They start
    // as false, so a step that was never reached fails its check.
    bool vehicleFixed = false, refused = false, debtOnCopy = false, clearedOnNo = false;
    // The handler has to be in place before the click on btnNew, because that click does not
    // return until the modal dialog is closed.
    OnModal<TfrmVhcCompensationInsUpd> onDialog([&](TfrmVhcCompensationInsUpd *d) {
        vehicleFixed = d->ceOrderNo->text() == u"T-19911" && fixed(d->ceOrderNo) && fixed(d->ceMotorSerialNumber);
        // Whole on a 1366x768 screen with its title bar and the taskbar.
        EXPECT_LE(d->width(), 1366);
        EXPECT_LE(d->height(), 720);
        // First OK with none of the three identifying fields filled: the message must appear and
        // the dialog must stay open, since the rest of the handler goes on using it.
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        refused = d->isVisible() && dialogs.messages().join(u'|').contains(
                                        QStringLiteral("Beszámított jármű vagy Idegen rendelési szám vagy Idegen "
                                                       "alvázszám kötelező!"));
        // The used-vehicle order as its chooser gives it.
        d->cmbeCompensatedVehicle->setText(QStringLiteral("HV-19912"));
        // The text is the order number people see, while the custom value is the order's id, which
        // ends up in compensated_vhc_id. Setting them by hand bypasses the chooser, so the prices
        // are fetched by an explicit call.
        d->cmbeCompensatedVehicle->SetCustomValue(QStringLiteral("19912"));
        d->FillPricesFromUsedVehicle(QStringLiteral("HV-19912"));
        // A debt of 1200000 on the order turns the credit choice to "yes" and opens the financier
        // field; the agreed price is the order's gross purchase price.
        debtOnCopy = d->rbtnCreditYES->isChecked() && !fixed(d->cmbeFinancier) &&
                     d->amounts.value(QStringLiteral("CREDIT_PRICE"))->Value() == 1200000 &&
                     d->amounts.value(QStringLiteral("AGREED_PRICE"))->Value() == 2800000;
        // Typed after the copy and before "no" is clicked, so the saved row also proves that
        // clearing the debt leaves the other amounts alone.
        d->amounts.value(QStringLiteral("CUSTOMER_PRICE"))->SetValue(3100000);
        QTest::mouseClick(d->rbtnCreditNO, Qt::LeftButton);
        clearedOnNo = d->amounts.value(QStringLiteral("CREDIT_PRICE"))->Value() == 0 && fixed(d->cmbeFinancier);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    QTest::mouseClick(frame->btnNew, Qt::LeftButton);
    ASSERT_TRUE(onDialog.answered());
    EXPECT_TRUE(vehicleFixed);
    EXPECT_TRUE(refused) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(debtOnCopy);
    EXPECT_TRUE(clearedOnNo);
    // The condition on compensated_vhc_id leaves out the foreign row of the same deal, so one row
    // remains. An unset financier is read as 0, and the last part shows that the row is stored
    // under the logged-in user.
    EXPECT_EQ(serverValue(QStringLiteral("select compensated_vhc_id || '/' || credit_indicator || '/' || credit_price || "
                                         "'/' || nvl(financier_id, 0) || '/' || agreed_price || '/' || customer_price || "
                                         "'/' || usr_id from vhc_compensation where ncar_basic_data_id = '19911' and "
                                         "compensated_vhc_id is not null")),
              QStringLiteral("19912/N/0/0/2800000/3100000/%1").arg(dm->LoggedUserData().id));
    // One seeded row plus the new one: the list has been refreshed after the save without a reload
    // from the test.
    EXPECT_EQ(frame->mdSearch->RecordCount(), 2);

    // Modifying the foreign one without touching it keeps its numbers.
    frame->tvSearch->setFocus();
    // Walks down from the top until the wanted id is current. The row count bounds the walk, so a
    // missing row ends in the assertion below and not in an endless loop.
    QTest::keyClick(frame->tvSearch, Qt::Key_Home, Qt::ControlModifier);
    for (int row = 0; row < frame->tvSearch->RowCount() && frame->CurrentId != 19911; ++row)
        QTest::keyClick(frame->tvSearch, Qt::Key_Down);
    ASSERT_EQ(frame->CurrentId, 19911);
    OnModal<TfrmVhcCompensationInsUpd> onModify(
        [&](TfrmVhcCompensationInsUpd *d) { QTest::mouseClick(d->btn_Ok, Qt::LeftButton); });
    QTest::keyClick(frame->tvSearch, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(onModify.answered());
    // The dash stands for a vehicle id that is still null: saving untouched must neither lose the
    // foreign numbers nor attach a vehicle.
    EXPECT_EQ(serverValue(QStringLiteral("select compensated_vhc_order_no || '/' || compensated_vhc_vin || '/' || "
                                         "nvl(compensated_vhc_id, '-') from vhc_compensation where id = 19911")),
              QStringLiteral("IDG-19911/WVW19911/-"));
}

TEST_F(VhcCompensationTest, TheTradeInVehicleIsChosenFromAListShownEvenForOneHitWithTheIntakeOffered)
{
    seedUsedOrder(19932, 400000);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // The search finds an order by its car, on the user's own site.
    serverSql(QStringLiteral("update vehicle_order set car_guid = 'CMCAR-19932', site_id = %1 where vehicle_order_id = "
                             "19932")
                  .arg(dm->OwnSiteData().id));
    bool listShown = false, intakeOffered = false;
    QString chosen;
    OnModal<TfrmVhcCompensationInsUpd> onDialog([&](TfrmVhcCompensationInsUpd *d) {
        // Closes the dialog however the handler ends; a dialog left open would keep
        // EditVhcCompensation from returning.
        const auto closeLeftOpen = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
        // The search window opens on top of the edit dialog, so its handler is set up inside the
        // outer one and before the button is clicked.
        OnModal<TfrmCarSearch> onSearch([&](TfrmCarSearch *w) {
            const auto closeSearch = qScopeGuard([w] { if (w->isVisible()) w->reject(); });
            listShown = w->RowCount() == 1;
            intakeOffered = w->btnInsertHGK->isVisible();
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        d->cmbeCompensatedVehicle->setFocus();
        QTest::keyClicks(d->cmbeCompensatedVehicle, QStringLiteral("HV-19932"));
        d->cmbeCompensatedVehicle->ClickButton();
        // Here the chooser itself fills in the prices, with no explicit call. For order 19932 the
        // three parts are its id, its debt of 400000 and Y because that debt is not zero.
        chosen = d->cmbeCompensatedVehicle->CustomValue().toString() + u'/' +
                 QString::number(d->amounts.value(QStringLiteral("CREDIT_PRICE"))->Value()) + u'/' +
                 (d->rbtnCreditYES->isChecked() ? u'Y' : u'-');
    });
    TVhcCompensationEdit request;
    request.searchMode = true;
    // False because the dialog is left by the guard's reject and not by OK.
    EXPECT_FALSE(EditVhcCompensation(request));
    ASSERT_TRUE(onDialog.answered());
    EXPECT_TRUE(listShown);
    EXPECT_TRUE(intakeOffered);
    EXPECT_EQ(chosen, QStringLiteral("19932/400000/Y"));
}

TEST_F(VhcCompensationTest, TheDealsVehicleIsSoughtOnEverySiteWithoutTheTransferFiltersOrTheIntake)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // What the search window offers for each of the two vehicles of a trade-in.
    QStringList offered;
    OnModal<TfrmVhcCompensationInsUpd> onDialog([&](TfrmVhcCompensationInsUpd *d) {
        const auto closeLeftOpen = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
        // The same search window is opened from both fields in turn, so differences in what it
        // offers come from the field that opened it.
        for (TZComboEdit *edit : {d->ceOrderNo, d->cmbeCompensatedVehicle}) {
            OnModal<TfrmCarSearch> onSearch([&](TfrmCarSearch *w) {
                // The switches are written as 1 or 0, which makes one comparable line per field.
                offered << QStringLiteral("%1 other sites %2, received %3, handed over %4, intake %5")
                               .arg(edit->objectName())
                               .arg(w->chb_other_site->isChecked())
                               .arg(w->chbAtvett->isVisible())
                               .arg(w->chbAtadott->isVisible())
                               .arg(w->btnInsertHGK->isVisible());
                w->reject();
            });
            edit->ClickButton();
            // Without this check a window that failed to open would show up merely as a missing
            // line in the final comparison.
            EXPECT_TRUE(onSearch.answered()) << edit->objectName().toStdString();
        }
    });
    TVhcCompensationEdit request;
    request.searchMode = true;
    EXPECT_FALSE(EditVhcCompensation(request));
    ASSERT_TRUE(onDialog.answered());
    // The sold vehicle is sought across sites with no intake; the vehicle taken in starts on the
    // user's own site and can be taken in on the spot. The received and handed-over filters are
    // hidden for both.
    EXPECT_EQ(offered, QStringList({QStringLiteral("ceOrderNo other sites 1, received 0, handed over 0, intake 0"),
                                    QStringLiteral("cmbeCompensatedVehicle other sites 0, received 0, handed over 0, "
                                                   "intake 1")}));
}

// The same field name behaves differently in the list's filter than in the edit dialog: here the
// search covers the other sites and offers no intake, since a filter looks for what already
// exists.
TEST_F(VhcCompensationTest, TheSearchWindowsVehicleFiltersShowTheirListOnEverySite)
{
    seedUsedOrder(19933, 0);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    serverSql(QStringLiteral("update vehicle_order set car_guid = 'CMCAR-19933', site_id = %1 where vehicle_order_id = "
                             "19933")
                  .arg(dm->OwnSiteData().id));
    QStringList offered;
    QString chosen;
    OnModal<TfrmVhcCompensationFrame> onList([&](TfrmVhcCompensationFrame *f) {
        const auto closeLeftOpen = qScopeGuard([f] { if (f->isVisible()) f->reject(); });
        // The vehicle taken in, typed whole: its list is shown all the same.
        OnModal<TfrmCarSearch> onSearch([&](TfrmCarSearch *w) {
            offered << QStringLiteral("rows %1, other sites %2, received %3, handed over %4, intake %5")
                           .arg(w->RowCount())
                           .arg(w->chb_other_site->isChecked())
                           .arg(w->chbAtvett->isVisible())
                           .arg(w->chbAtadott->isVisible())
                           .arg(w->btnInsertHGK->isVisible());
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        f->cmbeCompensatedVehicle->setFocus();
        QTest::keyClicks(f->cmbeCompensatedVehicle, QStringLiteral("HV-19933"));
        f->cmbeCompensatedVehicle->ClickButton();
        EXPECT_TRUE(onSearch.answered());
        chosen = f->cmbeCompensatedVehicle->CustomValue().toString();
    });
    QStringList ids;
    ChooseVhcCompensations(VhcRecordSearchWindow(1), ids);
    ASSERT_TRUE(onList.answered());
    EXPECT_EQ(offered, QStringList{QStringLiteral("rows 1, other sites 1, received 0, handed over 0, intake 0")});
    EXPECT_EQ(chosen, QStringLiteral("19933"));
}

TEST_F(VhcCompensationTest, TheSearchWindowFindsTheSoldVehiclesVinForNewAndUsedOrdersAndNamesDeletedToo)
{
    // The two cars share the VIN beginning SOLDVIN1992 and differ after it, so a partial search
    // finds both and a full one tells them apart.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id) values (19921, 'CMSOLD-19921', "
                             "'SOLDVIN19921N', 1), (19922, 'CMSOLD-19922', 'SOLDVIN19922U', 1)"));
    // The new order reaches its car through car_guid alone and the used order below through car_id
    // alone, so losing either link in the search drops one of the two expected rows.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, car_guid) values (19921, '19921', 'T-19921', 'new', 1, 1, "
                             "'CMSOLD-19921')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, car_id) values (19922, '19922', 'T-19922', 'used', 1, 1, "
                             "19922)"));
    seedForeign(19921, 19921, QStringLiteral("IDG-19921"), QStringLiteral("CMS19920 új"));
    seedForeign(19922, 19922, QStringLiteral("IDG-19922"), QStringLiteral("CMS19920 használt"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QList<QStringList> found;
    QString subtitle, deletedToo;
    OnModal<TfrmVhcCompensationFrame> onList([&](TfrmVhcCompensationFrame *f) {
        // Both the text and the value behind it are emptied, so that the user criterion does not
        // hide the seeded rows, which belong to user 2.
        f->cmbeUser->clear();
        f->cmbeUser->SetCustomValue(0);
        EXPECT_FALSE(f->pSummary->isVisible());
        EXPECT_LE(f->width(), 1366);
        EXPECT_LE(f->height(), 720);
        // Types a VIN, searches and collects the deals' order numbers. A missing column gives an
        // empty list, which fails the comparison later instead of crashing here, and sorting makes
        // the result independent of the list's own order.
        const auto search = [&](const QString &vin) {
            f->eVinNumber->clear();
            f->eVinNumber->setFocus();
            QTest::keyClicks(f->eVinNumber, vin);
            QTest::mouseClick(f->btnSearch, Qt::LeftButton);
            QStringList orders;
            const auto *column = f->tvSearch->ColumnByFieldName(QStringLiteral("SELL_VHC_OWN_ORDER_NUMBER"));
            for (int row = 0; column && row < f->tvSearch->RowCount(); ++row)
                orders << f->tvSearch->CellText(row, column->Index());
            orders.sort();
            found << orders;
        };
        // Typed in lower case on purpose: the stored VINs are in capitals, and the criteria text
        // later shows SOLDVIN19922U.
        search(QStringLiteral("soldvin1992"));
        search(QStringLiteral("soldvin19922u"));
        // The third search keeps the full VIN in its field, so the criteria text starts with the
        // VIN and ends with the switch.
        QTest::mouseClick(f->cbDeletedToo, Qt::LeftButton);
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        subtitle = f->CriteriaText;
        // The ampersand marks the shortcut key in the caption and is not part of the text shown
        // among the criteria.
        deletedToo = f->cbDeletedToo->text().remove(u'&');
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    // The search window of the menu, with a host that hears of its searches.
    TVhcCompensationChooser request = VhcRecordSearchWindow(1);
    QList<bool> changes;
    // The callback writes to the list by reference, so the list has to live until the chooser
    // returns.
    request.onChange = [&changes](bool changed) { changes << changed; };
    QStringList ids;
    ChooseVhcCompensations(request, ids);
    ASSERT_TRUE(onList.answered());
    // The handler clicks search three times, yet four calls are expected: the host is told once
    // more than there are clicks, each time with false.
    EXPECT_EQ(changes, (QList<bool>{false, false, false, false}));
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0], (QStringList{QStringLiteral("T-19921"), QStringLiteral("T-19922")}));
    EXPECT_EQ(found[1], QStringList{QStringLiteral("T-19922")});
    EXPECT_TRUE(subtitle.startsWith(QStringLiteral("Alvázszám = SOLDVIN19922U, "))) << subtitle.toStdString();
    // Needed before the next check, because endsWith with an empty text is true for anything.
    ASSERT_FALSE(deletedToo.isEmpty());
    EXPECT_TRUE(subtitle.endsWith(deletedToo)) << subtitle.toStdString();
}

} // namespace
