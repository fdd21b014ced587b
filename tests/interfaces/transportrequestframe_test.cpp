// The transport-request register against the reference server: the search statement with
// its bound filters, the deal card's tab with the vehicle's requests, the bulk status
// change of the focused row, deleting and taking back under the record lock, and the
// chooser that keeps approved requests out.

#include "chooserfixture.h"
#include "widgets/widgettestsupport.h"

#include "base/formatsettings.h"
#include "framework/amounts.h"
#include "framework/sessionvalues.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/logistics/transportrequestframe.h"
#include "partners/customerform.h"
#include "vehiclesales/records/vhctransportrequest.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

namespace {

using choosertest::OnModal;
using namespace qiro::vhcrecords;

// Looks a bound value up by the value itself, because the parameter names are chosen by the
// builder. When nothing matches, the result is an invalid QVariant, so isValid() tells whether the
// value was bound.
QVariant paramValue(const TVhcRecordQuery &q, const QVariant &value)
{
    for (const auto &[name, v] : q.params)
        if (v == value)
            return v;
    return {};
}

TEST(TransportRequestSearch, FiltersReachTheServerOnlyAsValuesAndTheBoundsRound)
{
    const QStringList fields = TransportRequestDefaultColumns(true);
    TTransportRequestCriteria c;
    // The quote and the SQL words have to arrive as plain text. They may appear in a parameter,
    // wrapped in percent signs for a partial match, and in the description shown to the user, but
    // not in the statement.
    c.vin = QStringLiteral("WF0' OR 1=1 --");
    c.shipmentOrderNo = QStringLiteral("SZL-1");
    // The lower bound 12.6 is bound as the whole number 13. The upper bound stays 0, which means
    // no limit, so there is no PRICE_NETTO <= condition, although the description still shows
    // 12.6..0.
    c.priceFrom = 12.6;
    c.captions.insert(QStringLiteral("vin"), QStringLiteral("Alvázszám"));
    c.captions.insert(QStringLiteral("price"), QStringLiteral("Várható költség"));
    // A typed order number without its vehicle does not restrict.
    c.keyTexts.insert(QStringLiteral("basicDataId"), QStringLiteral("TR-1"));
    TVhcRecordQuery q = BuildTransportRequestSearch(c, fields);
    EXPECT_FALSE(q.sql.contains(QStringLiteral("WF0")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("ncar_basic_data_id =")));
    EXPECT_TRUE(paramValue(q, QStringLiteral("%WF0' OR 1=1 --%")).isValid()) << q.sql.toStdString();
    EXPECT_EQ(paramValue(q, qint64(13)), QVariant(qint64(13)));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("PRICE_NETTO <=")));
    EXPECT_TRUE(q.description.contains(QStringLiteral("Alvázszám = WF0' OR 1=1 --")));
    EXPECT_TRUE(q.description.contains(QStringLiteral("Várható költség = 12.6..0")));
    // With the switches off there is no sorting and no status condition, and deleted requests are
    // left out.
    EXPECT_FALSE(q.sql.contains(QStringLiteral("ORDER BY")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("STATUS_ID <> 3")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("treq.DELETED IS NULL")));

    // With the vehicle's id present the condition appears, and the colon in the expected text
    // shows that the id is a parameter too.
    c.basicDataId = QStringLiteral("27411");
    // Each switch has its own trace in the statement: one adds the status condition, one adds the
    // sorting, and deletedToo removes the condition on DELETED.
    c.notApproved = c.shipmentOrderSort = c.deletedToo = true;
    q = BuildTransportRequestSearch(c, fields);
    EXPECT_TRUE(q.sql.contains(QStringLiteral("treq.ncar_basic_data_id = :")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("STATUS_ID <> 3")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("ORDER BY GET_TREQ_SHIPMENT_ORDER_NO")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("treq.DELETED IS NULL")));
}

TEST(TransportRequestSearch, WithoutAFieldChosenOnlyTheFixedColumnsAreSelected)
{
    EXPECT_EQ(TransportRequestColumns().size(), 33u);
    // The argument decides whether the order number column is among the defaults. The deal tab
    // tested below goes without it.
    EXPECT_TRUE(TransportRequestDefaultColumns(true).contains(QStringLiteral("Rendelés szám")));
    EXPECT_FALSE(TransportRequestDefaultColumns(false).contains(QStringLiteral("Rendelés szám")));
    const TVhcRecordQuery q = BuildTransportRequestSearch({}, {});
    // The user name is looked up only for a chosen field, while the name of the starting place
    // stays in the statement even with an empty field list.
    EXPECT_FALSE(q.sql.contains(QStringLiteral("GET_USER_NAME")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("AS TRANSPORT_FROM_NAME")));
}

// Every test starts with two vehicles, 27411 and 27412, and four requests, and removes them by
// these ids afterwards. The helpers read the list through the frame's dataset and the stored state
// straight from the server.
class TransportRequestRegister : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The login has to come before the seeding, because seed() writes the id of the logged-in
        // user into the rows.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        // All markers in a statement are %1, so one arg() puts the same id everywhere. Vehicle
        // 27411 gets the motor serial MR27411 and the order number TRR-27411.
        for (int id : {27411, 27412}) {
            serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, motor_serial) values (%1, "
                                     "'TRR-%1', 'WTRR000000000%1', 'MR%1')")
                          .arg(id));
            serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, car_guid, "
                                     "own_order_number, new_used_flag, brand_id, site_id) values (%1, '%1', 'TRR-%1', "
                                     "'TRR-%1', 'new', 1, 1)")
                          .arg(id));
        }
        // For vehicle 27411 there is an open request, one with status 3, which counts as approved,
        // and a deleted one. The fourth request belongs to the other vehicle and shows whether a
        // filter on the vehicle works.
        seed(27411, 27411, 1, false);
        seed(27412, 27411, 3, false);
        seed(27413, 27411, 1, true);
        seed(27414, 27412, 1, false);
    }
    void TearDown() override
    {
        // The rows go in the reverse order of their creation, and before the base class ends the
        // session. The range covers only the seeded ids, so a test that creates further requests
        // has to delete them itself.
        serverSql(QStringLiteral("delete from transportation_request where id between 27411 and 27414"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id in (27411, 27412)"));
        serverSql(QStringLiteral("delete from car where car_id in (27411, 27412)"));
        ChooserSessionTest::TearDown();
    }
    // The last marker has no quotes in the statement, so the value brings its own: 'y' for a
    // deleted request or the word NULL for a live one.
    void seed(int id, int vehicle, int status, bool deleted)
    {
        serverSql(QStringLiteral("insert into transportation_request (id, ncar_basic_data_id, status_id, usr_id, "
                                 "request_date, transport_from, transport_to, deleted) values (%1, '%2', %3, %4, "
                                 "sysdate, 19501, 19502, %5)")
                      .arg(id)
                      .arg(vehicle)
                      .arg(status)
                      .arg(dm->LoggedUserData().id)
                      .arg(deleted ? QStringLiteral("'y'") : QStringLiteral("NULL")));
    }
    // Collects the ids of the listed rows, or nothing when the dataset is not active. Sorting
    // makes the result independent of the list's order. The walk leaves the dataset at its end, so
    // a row must be focused again before it is used.
    static QList<int> ids(TfrmTransportationRequestFrame *f)
    {
        QList<int> out;
        TZMemTable *m = f->mdSearch;
        for (m->First(); m->Active() && !m->Eof(); m->Next())
            out << m->FieldByName(QStringLiteral("ID"))->AsInteger();
        std::sort(out.begin(), out.end());
        return out;
    }
    // Puts dataset and grid on the same request. RecNo() counts from 1 and the grid from 0, so the
    // third record is row 2. UpdateRowState() then brings the buttons and the current id in line
    // with that row.
    static void focus(TfrmTransportationRequestFrame *f, int id)
    {
        ASSERT_TRUE(f->mdSearch->Locate(QStringLiteral("ID"), id, {}));
        f->tvSearch->SetFocusedRowIndex(f->mdSearch->RecNo() - 1);
        f->UpdateRowState();
    }
    // Gives status and deleted mark in one string, such as 2/- for a live request with status 2 or
    // 3/y for a deleted one with status 3.
    QString stored(int id)
    {
        return serverValue(
            QStringLiteral("select status_id || '/' || nvl(deleted, '-') from transportation_request where id = %1")
                .arg(id));
    }
};

TEST_F(TransportRequestRegister, TheDealTabListsItsVehicleChangesTheFocusedStatusAndTakesADeleteBack)
{
    QWidget host;
    host.resize(1200, 600);
    auto *panel = new QWidget(&host);
    new QVBoxLayout(panel);
    // The tab is made through the service, as the deal card does it, and comes back as a general
    // type. The cast fails with a null pointer if another kind of section was built.
    TVhcDealSectionRequest request;
    request.kind = TVhcDealSectionKind::TransportRequest;
    request.owner = &host;
    request.panel = panel;
    auto *frame =
        qobject_cast<TfrmTransportationRequestFrame *>(TVehicleSalesServices::CreateVhcDealSection(request));
    ASSERT_NE(frame, nullptr);
    // A child of a hidden window is never visible. Without showing the host, the check that the
    // search panel is hidden would pass in any case.
    ASSERT_TRUE(qiro::test::showAndActivate(&host));
    TVhcDealSectionLoad load;
    load.basicDataId = QStringLiteral("27411");
    load.ownOrderNumber = QStringLiteral("TRR-27411");
    load.modifyAllowed = load.insertAllowed = true;
    TVehicleSalesServices::LoadVhcDealSection(frame, TVhcDealSectionKind::TransportRequest, load);
    EXPECT_FALSE(frame->pSearch->isVisible());
    EXPECT_FALSE(frame->ChosenFields().contains(QStringLiteral("Rendelés szám")));
    // The deleted 27413 and the other vehicle's 27414 are absent. The approved 27412 is listed,
    // since the tab does not filter by status.
    EXPECT_EQ(ids(frame), (QList<int>{27411, 27412}));

    // Nothing selected: the bulk change acts on the focused row alone.
    focus(frame, 27411);
    dialogs.clear();
    dialogs.answerNext(mrYes);
    frame->miFunctionsSetStatusClosed->trigger();
    // The status went from 1 to 2, and the neighbouring row kept its 3, so the change did not
    // spread over the list.
    EXPECT_EQ(stored(27411), QStringLiteral("2/-"));
    EXPECT_EQ(stored(27412), QStringLiteral("3/-"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("sikeresen befejeződött")));

    // A No to the question changes nothing.
    focus(frame, 27412);
    dialogs.clear();
    dialogs.answerNext(mrNo);
    frame->miFunctionsSetStatusNew->trigger();
    EXPECT_EQ(stored(27412), QStringLiteral("3/-"));

    // Deleted, the row leaves the list; with the deleted too it comes back to be taken back.
    focus(frame, 27412);
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(frame->btnDelete, Qt::LeftButton);
    // Deleting only sets the mark. The row and its status stay in the table, which is what makes
    // taking it back possible.
    EXPECT_EQ(stored(27412), QStringLiteral("3/y"));
    EXPECT_EQ(ids(frame), (QList<int>{27411}));
    // The click on the box runs the search by itself, so the list already holds the deleted
    // requests on the next line.
    QTest::mouseClick(frame->cbDeletedToo, Qt::LeftButton);
    EXPECT_EQ(ids(frame), (QList<int>{27411, 27412, 27413}));
    focus(frame, 27413);
    // A deleted request cannot be modified, but the delete button stays enabled because on such a
    // row it takes the deletion back.
    EXPECT_FALSE(frame->btnModify->isEnabled());
    EXPECT_TRUE(frame->btnDelete->isEnabled());
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(frame->btnDelete, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("visszavonja")));
    EXPECT_EQ(stored(27413), QStringLiteral("1/-"));
}

TEST_F(TransportRequestRegister, TheChooserForAShipmentOrderKeepsApprovedRequestsOutAndGivesThePicked)
{
    bool locked = false, orderFixed = false;
    QList<int> listed;
    OnModal<TfrmTransportationRequestFrame> onList([&](TfrmTransportationRequestFrame *f) {
        // The box must be checked and disabled together. If it could be switched off, an approved
        // request could be picked for the shipment order.
        locked = f->cbNotApproved->isChecked() && !f->cbNotApproved->isEnabled();
        orderFixed = f->cmbeOwnOrderNo->text() == u"TRR-27411" && !f->cmbeOwnOrderNo->isEnabled();
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        listed = ids(f);
        focus(f, 27411);
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
    });
    // The structure works both ways: the order number and the restriction go in, and the ids of
    // the picked requests come out.
    TTransportRequestChoice choice;
    choice.ownOrderNumber = QStringLiteral("TRR-27411");
    choice.onlyUnapproved = true;
    EXPECT_TRUE(ChooseTransportRequests(choice));
    ASSERT_TRUE(onList.answered());
    EXPECT_TRUE(locked);
    EXPECT_TRUE(orderFixed);
    // Of the vehicle's three requests, 27412 is held back by its status and 27413 by its deleted
    // mark.
    EXPECT_EQ(listed, QList<int>{27411});
    EXPECT_EQ(choice.ids, QList<int>{27411});
}

TEST_F(TransportRequestRegister, ASearchAgainKeepsTheFocusedRowIndexAndTheDeletedTooBoxSearchesOnce)
{
    struct Step
    {
        int rowsAfter, focusedAfter;
    };
    QList<Step> steps;
    QStringList emptyMessages;
    int newId = 0;
    OnModal<TfrmTransportationRequestFrame> onList([&](TfrmTransportationRequestFrame *f) {
        // Records the row count and the focused index after an action. It also checks that the
        // focused row is the only selected one and that its id is the one the next bulk change
        // would use.
        const auto step = [&] {
            steps << Step{f->tvSearch->RowCount(), f->tvSearch->FocusedRowIndex()};
            // The focused row is the one selected, which the bulk change acts on.
            EXPECT_EQ(f->tvSearch->SelectedRows(), QList<int>{f->tvSearch->FocusedRowIndex()});
            EXPECT_EQ(f->SelectedIds(), QStringList{QString::number(f->CurrentId)});
        };
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        // The search has no filter, so the three live requests of both vehicles are listed: 27411,
        // 27412 and 27414.
        ASSERT_EQ(f->tvSearch->RowCount(), 3);
        // The bulk change on the last row: the list comes back on that row.
        f->tvSearch->SetFocusedRowIndex(2);
        f->UpdateRowState();
        dialogs.answerNext(mrYes);
        f->miFunctionsSetStatusClosed->trigger();
        step();
        // Deleted, the last row leaves: the focus stays on the row that is now the last.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(f->btnDelete, Qt::LeftButton);
        step();
        // A new request of the filter's vehicle: the list comes back with the new row as the only
        // selected and focused one, whatever row index was focused before.
        serverSql(QStringLiteral("update transportation_request set status_id = 2 where id in (27411, 27412)"));
        // The text alone does not restrict the search. The custom value carries the vehicle's id,
        // so both are set, as choosing the order by hand would do.
        f->cmbeOwnOrderNo->setText(QStringLiteral("TRR-27411"));
        f->cmbeOwnOrderNo->SetCustomValue(QStringLiteral("27411"));
        // The focus is moved to the first row, so that ending up on the new request cannot be a
        // leftover of the earlier position.
        f->tvSearch->SetFocusedRowIndex(0);
        f->UpdateRowState();
        const QString from = serverValue(QStringLiteral("select cus_name from customer where cus_id = 19501"));
        // Three modal windows are nested here: the list, the request dialog and the partner
        // chooser. Each handler is set up before the click that opens its window, because that
        // click returns only when the window has closed.
        OnModal<TfrmTransportationRequestInsUpd> onDialog([&](TfrmTransportationRequestInsUpd *d) {
            // Fills one partner field as a user would: the field's button opens the customer list,
            // the name is typed and searched, and OK brings the row back.
            const auto choose = [](TZComboEdit *edit, const QString &name) {
                OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
                    c->e_search_full_name->setFocus();
                    qiro::test::typeText(c->e_search_full_name, name);
                    QTest::mouseClick(c->btn_search, Qt::LeftButton);
                    QTest::mouseClick(c->b_ok, Qt::LeftButton);
                });
                edit->setFocus();
                edit->ClickButton();
                EXPECT_TRUE(chooser.answered()) << name.toStdString();
            };
            choose(d->cmbeTransportFrom, from);
            choose(d->cmbeTransportTo, QStringLiteral("Tisza Autócentrum Zrt."));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_FALSE(d->isVisible()) << dialogs.messages().join(u'|').toStdString();
            // A dialog that refused the data is cancelled here. If it stayed open, the click on
            // New would not return and the test would hang.
            if (d->isVisible())
                QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
        });
        QTest::mouseClick(f->btnNew, Qt::LeftButton);
        EXPECT_TRUE(onDialog.answered());
        // The server assigns the id, so the newest request of the vehicle is looked up. The check
        // after the window, that it is above 27414, shows that it is not a seeded one.
        newId = serverValue(QStringLiteral("select max(id) from transportation_request where ncar_basic_data_id = "
                                           "'27411'"))
                    .toInt();
        // The list now holds 27411, 27412 and the new request. The other vehicle's request is
        // outside the filter.
        EXPECT_EQ(f->tvSearch->RowCount(), 3);
        EXPECT_EQ(f->CurrentId, newId);
        EXPECT_EQ(f->SelectedIds(), QStringList{QString::number(newId)});
        // Nothing found: one search, one message, also when the deleted-too box is clicked.
        f->eMotorSerialNumber->setText(QStringLiteral("NINCS"));
        dialogs.clear();
        // A click that started two searches would leave two messages, so the whole message list is
        // compared further down.
        QTest::mouseClick(f->cbDeletedToo, Qt::LeftButton);
        emptyMessages = dialogs.messages();
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_transportation_request_frame"), {},
                                     QStringLiteral("interfaces")));
    ASSERT_TRUE(onList.answered());
    // The steps are indexed below, so the test stops here if the handler broke off early.
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0].rowsAfter, 3);
    EXPECT_EQ(steps[0].focusedAfter, 2);
    // After the deletion two rows are left. Index 2 no longer exists, and the focus has moved to
    // 1, the new last row.
    EXPECT_EQ(steps[1].rowsAfter, 2);
    EXPECT_EQ(steps[1].focusedAfter, 1);
    EXPECT_EQ(emptyMessages, QStringList{QStringLiteral("Nem talált adatot")});
    EXPECT_GT(newId, 27414);
    // The clean-up of the fixture ends at 27414, so the request created here is removed
    // separately.
    serverSql(QStringLiteral("delete from transportation_request where ncar_basic_data_id = '27411' and id > 27414"));
}

// Clearing the filter forgets the three date presets: the request dates are the last 30
// days as dates, so a set saved right after keeps no request-date preset.
TEST_F(TransportRequestRegister, ClearingTheFilterForgetsTheDatePresetsAndLeavesTheLastThirtyDays)
{
    // The guard runs however the test ends, including a failed ASSERT, so no saved criteria are
    // left for other tests that use this form.
    const auto restore =
        qScopeGuard([this] { serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 123")); });
    QString requestFrom;
    bool saved = false;
    OnModal<TfrmTransportationRequestFrame> onList([&](TfrmTransportationRequestFrame *f) {
        QTest::mouseClick(f->b_criteria_delete, Qt::LeftButton);
        requestFrom = f->deRequestDateFrom->text();
        // The save dialog opens from within the list's handler, so its own handler is prepared
        // just before the click on the save button.
        OnModal<Tssc_saveform> save([](Tssc_saveform *s) {
            s->e_sscname->setText(QStringLiteral("Törölt szűrő"));
            QTest::mouseClick(s->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(f->b_sscsave, Qt::LeftButton);
        saved = save.answered();
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_transportation_request_frame"), {},
                                     QStringLiteral("interfaces")));
    ASSERT_TRUE(saved);
    // The field must still hold a date. Without this check, a filter cleared to empty would pass
    // as well.
    EXPECT_FALSE(requestFrom.trimmed().isEmpty());
    // The inner query sorts the three preset fields before they are joined, so one string can be
    // compared. The value -1 stands for no preset chosen.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(f, ' ') from (select ssc_field_id || '=' || "
                                         "ssc_field_value f from saved_search_crit where ssc_form_id = 123 and "
                                         "ssc_field_id in (101, 102, 103) order by ssc_field_id)")),
              QStringLiteral("101=-1 102=-1 103=-1"));
}

TEST_F(TransportRequestRegister, TheMenuRegisterSearchesTheTypedMotorSerialAndNoFieldStopsTheSearch)
{
    // The two lists start out different, so if the handler did not run to its end, the comparison
    // of found and after could not succeed by accident.
    QList<int> found, after{-1};
    QString noField;
    OnModal<TfrmTransportationRequestFrame> onList([&](TfrmTransportationRequestFrame *f) {
        EXPECT_FALSE(f->btnOk->isVisible());
        EXPECT_TRUE(f->pSearch->isVisible());
        f->eMotorSerialNumber->setFocus();
        // The typed part is in lower case and incomplete, yet it matches MR27411 and MR27412. Both
        // vehicles are found, without the deleted 27413.
        qiro::test::typeText(f->eMotorSerialNumber, QStringLiteral("mr2741"));
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        found = ids(f);
        // With no field left to show, the search stops at a message before it touches the dataset.
        f->lboxFields->clear();
        dialogs.clear();
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        noField = dialogs.messages().join(u'|');
        after = ids(f);
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_transportation_request_frame"), {},
                                     QStringLiteral("interfaces")));
    ASSERT_TRUE(onList.answered());
    EXPECT_EQ(found, (QList<int>{27411, 27412, 27414}));
    EXPECT_TRUE(noField.contains(QStringLiteral("Nincs megjelenítendő mező kiválasztva")));
    // No statement ran: the rows found before stay.
    EXPECT_EQ(after, found);
}

} // namespace

namespace {

TEST_F(TransportRequestRegister, TheCostBoundsShowTheHomeCurrencysDecimals)
{
    QString shown;
    OnModal<TfrmTransportationRequestFrame> onList([&](TfrmTransportationRequestFrame *f) {
        // The window is activated first, because typing and the later change of focus depend on it
        // being the active one.
        ASSERT_TRUE(qiro::test::showAndActivate(f));
        f->cuePriceFrom->setFocus();
        // Typed with the desk's own decimal separator.
        qiro::test::typeText(f->cuePriceFrom,
                             QStringLiteral("12") + TFormatSettings::Current().DecimalSeparator + u'5');
        // Leaving the field ends the editing, and only then does it show the formatted amount
        // instead of the typed text.
        f->eMemo->setFocus();
        shown = f->cuePriceFrom->DisplayText();
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_transportation_request_frame"), {},
                                     QStringLiteral("interfaces")));
    ASSERT_TRUE(onList.answered());
    // The expected text is built with the decimals of the session's home currency, so the test
    // does not depend on which currency the server is set to.
    const int decimals = qiro::CurrentSessionValues()->HomeCurrencyDecimals();
    EXPECT_EQ(shown, FormatMoneyValue(decimals, 12.5)) << decimals;
}

} // namespace
