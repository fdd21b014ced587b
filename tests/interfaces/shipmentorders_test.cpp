// The shipment orders of transport requests against the reference server: the head
// search's bound filters, creating a shipment order (refused for a request already on
// one, a typed existing number extending that order), the register from the main menu
// with the requests of the focused order (a suspended one struck out with its status
// name), and approving, refused for an approved order.

#include "chooserfixture.h"
#include "base/clock.h"
#include "widgets/widgettestsupport.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/core/shipmentordersql.h"
#include "interfaces/logistics/shipmentorderframe.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QFont>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using choosertest::OnModal;
using namespace qiro::shipmentorders;

// Looks for a value among the bound parameters whatever their names, so the builder stays free to
// name them. The comparison is exact: wildcards and escapes count.
bool bound(const qiro::vhcrecords::TVhcRecordQuery &q, const QVariant &value)
{
    for (const auto &[name, v] : q.params)
        if (v == value)
            return true;
    return false;
}

// Works on the built query alone, without a server or a login. The first part sets one criterion
// at a time, the second several together with their description.
TEST(ShipmentOrderSearch, TextsAreBoundNumbersMatchAnywhereVehicleValuesFromTheStart)
{
    // Shipment order and own order numbers get a % on both sides, the factory number, VIN and
    // motor serial just one at the end. An underscore in the input is escaped, so M1_ becomes
    // M1\_% and does not match any character in its place. The text with a quote has to arrive
    // unchanged inside the bound value.
    const struct
    {
        const char *what;
        TShipmentOrderCriteria criteria;
        QString value, sqlPart;
    } cases[] = {
        {"number", [] { TShipmentOrderCriteria c; c.shipmentOrderNo = QStringLiteral("SZL' OR 1=1"); return c; }(),
         QStringLiteral("%SZL' OR 1=1%"), QStringLiteral("tbl.shipment_order_no LIKE")},
        {"own order", [] { TShipmentOrderCriteria c; c.ownOrderNo = QStringLiteral("R-12"); return c; }(),
         QStringLiteral("%R-12%"), QStringLiteral("GET_NCAR_ORDERNO_BY_GUID(r.ncar_basic_data_id) LIKE")},
        {"factory", [] { TShipmentOrderCriteria c; c.factoryOrderNo = QStringLiteral("F9"); return c; }(),
         QStringLiteral("F9%"), QStringLiteral("n.factory_order_number LIKE")},
        {"vin", [] { TShipmentOrderCriteria c; c.vin = QStringLiteral("WF0"); return c; }(), QStringLiteral("WF0%"),
         QStringLiteral("cr.vin_number LIKE")},
        {"motor", [] { TShipmentOrderCriteria c; c.motorSerial = QStringLiteral("M1_"); return c; }(),
         QStringLiteral("M1\\_%"), QStringLiteral("cr.motor_serial LIKE")},
    };
    for (const auto &c : cases) {
        const auto q = BuildShipmentOrderSearch(c.criteria);
        EXPECT_TRUE(bound(q, c.value)) << c.what << ": " << q.sql.toStdString();
        EXPECT_TRUE(q.sql.contains(c.sqlPart)) << c.what;
        // The column is compared as it is, without a function around it.
        EXPECT_FALSE(q.sql.contains(QStringLiteral("UPPER("))) << c.what;
        // The condition on the signature date belongs to notApproved, which is not set in these
        // cases.
        EXPECT_FALSE(q.sql.contains(QStringLiteral("record_signature_date IS NULL"))) << c.what;
    }
    TShipmentOrderCriteria c;
    c.notApproved = true;
    c.transporter = 9701;
    c.createUser = 2;
    c.createFrom = qiro::ClockToday().addDays(-30);
    // The description is built from the captions and the key texts, both looked up under the
    // criterion's name. A date needs a caption only, as it is its own text. notApproved gets no
    // caption here and so has no part in the expected description, though it does filter.
    c.captions.insert(QStringLiteral("transporter"), QStringLiteral("Szállító"));
    c.keyTexts.insert(QStringLiteral("transporter"), QStringLiteral("Fuvar Kft."));
    c.captions.insert(QStringLiteral("createUser"), QStringLiteral("Kiállító ügyintéző"));
    c.keyTexts.insert(QStringLiteral("createUser"), QStringLiteral("Admin"));
    c.captions.insert(QStringLiteral("createDate"), QStringLiteral("Kiállítás dátum"));
    const auto q = BuildShipmentOrderSearch(c);
    EXPECT_TRUE(q.sql.contains(QStringLiteral("tbl.record_signature_date IS NULL")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("r.transporter = :")));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("tbl.record_create_user_id = :")));
    // The first day is bound as its midnight, so that the whole day is included.
    EXPECT_TRUE(bound(q, QDateTime(c.createFrom, QTime(0, 0))));
    // The start date is followed by a bare '-' because the period has no end.
    EXPECT_EQ(q.description, QStringLiteral("Szállító = Fuvar Kft., Kiállító ügyintéző = Admin, Kiállítás dátum = ") +
                                 c.createFrom.toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char('-'));
    // Empty numbers are dropped, repeated ones are kept once and the rest is sorted: B, empty, A,
    // B gives A and B.
    EXPECT_EQ(NumberLines({QStringLiteral("B"), QString(), QStringLiteral("A"), QStringLiteral("B")}),
              QStringLiteral("A\nB"));
}

// Logs in as admin and seeds two shipment orders, one open and one approved, with requests in
// different states. The rows have fixed ids from 41165 to 41169 and numbers starting with T41-, by
// which TearDown finds them again.
class ShipmentOrders : public choosertest::ChooserSessionTest
{
protected:
    // The login has to come before the inserts, because the rows take the id of the logged-in user
    // as creator and signer.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        // One open shipment order with a suspended and an approved-to-be request, one
        // approved order, and two requests on none.
        serverSql(QStringLiteral("insert into transportation_req_shipm_order (shipment_order_id, shipment_order_no, "
                                 "record_create_date, record_create_user_id) values (41165, 'T41-SZL-65', sysdate, "
                                 "%1)")
                      .arg(dm->LoggedUserData().id));
        // It is the signature date that makes an order approved; the order above was inserted
        // without one.
        serverSql(QStringLiteral("insert into transportation_req_shipm_order (shipment_order_id, shipment_order_no, "
                                 "record_create_date, record_create_user_id, record_signature_date, "
                                 "record_signature_user_id) values (41166, 'T41-SZL-66', sysdate, %1, sysdate, %1)")
                      .arg(dm->LoggedUserData().id));
        // Status 1 is a request still open, 3 an approved and 4 a suspended one; order 0 means on
        // no shipment order. The open order 41165 thus has two requests, the approved order 41166
        // one, and 41168 and 41169 are free.
        seed(41165, 1, 41165, QStringLiteral("Győri raktár"));
        seed(41166, 4, 41165, QString());
        seed(41167, 3, 41166, QString());
        seed(41168, 1, 0, QString());
        seed(41169, 1, 0, QString());
    }
    void TearDown() override
    {
        // The shipment orders the case made hold its requests: their numbers first.
        const QString made = serverValue(QStringLiteral(
            "select group_concat(distinct shipment_order_id) from transportation_request where id between 41165 and "
            "41169"));
        // The requests refer to the orders, so they are deleted first. The ids of their orders had
        // to be read before this, since the link goes with them.
        serverSql(QStringLiteral("delete from transportation_request where id between 41165 and 41169"));
        // Orders are found in two ways: by the ids just read, which catches those the server
        // numbered itself, and by the T41- prefix, which catches those that hold no request. With
        // no ids the list becomes 0, as an empty in () is not valid SQL.
        serverSql(QStringLiteral("delete from transportation_req_shipm_order where shipment_order_id in (%1) or "
                                 "shipment_order_no like 'T41-%'")
                      .arg(made.isEmpty() ? QStringLiteral("0") : made));
        // One test switches manual numbering on; left on, it would make later ones ask for a
        // number.
        serverSql(QStringLiteral("update system_params set flag = null where code = "
                                 "'transportation_req_shipm_order_manual_number'"));
        // The base class comes last, after the last statement sent to the server.
        ChooserSessionTest::TearDown();
    }
    // An empty place means the request leaves from 9701 with no place text; a given place means
    // 19501 with that text. The VIN is WF0T41 followed by the id, so request 41165 has WF0T4141165
    // and can be recognised in the grid. Order 0 is stored as NULL.
    void seed(int id, int status, int order, const QString &from)
    {
        serverSql(QStringLiteral("insert into transportation_request (id, status_id, usr_id, request_date, "
                                 "tmp_model, tmp_vin_number, transport_from, tmp_transport_from, transport_to, "
                                 "shipment_order_id) values (%1, %2, %3, sysdate, 'Kuga', 'WF0T41%1', %4, %5, 19502, "
                                 "%6)")
                      .arg(id)
                      .arg(status)
                      .arg(dm->LoggedUserData().id)
                      .arg(from.isEmpty() ? QStringLiteral("9701") : QStringLiteral("19501"))
                      .arg(from.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(from))
                      .arg(order == 0 ? QStringLiteral("NULL") : QString::number(order)));
    }
    // Gives the number of the request's shipment order, or '-' if it has none. The left join keeps
    // the row of a request without an order, so '-' is told apart from a request that does not
    // exist.
    QString orderOf(int request)
    {
        return serverValue(QStringLiteral("select nvl(s.shipment_order_no, '-') from transportation_request r left "
                                          "join transportation_req_shipm_order s on s.shipment_order_id = "
                                          "r.shipment_order_id where r.id = %1")
                               .arg(request));
    }
    // Empties the creator and both dates, which the frame presets. The creator is cleared in its
    // text and in its custom value.
    static void b_clear(TfrmTransportationRequestShipmentOrderFrame *f)
    {
        f->cmbeCreateUser->clear();
        f->cmbeCreateUser->SetCustomValue(0);
        f->deCreateDateFrom->SetDate(NoDate);
        f->deCreateDateTo->SetDate(NoDate);
    }
    // Returned as text, so it is compared with "1" or "3".
    QString statusOf(int request)
    {
        return serverValue(QStringLiteral("select status_id from transportation_request where id = %1").arg(request));
    }
};

// Covers the three outcomes of a creation: refused, declined and done. An empty result means that
// nothing was created, and the request is read back each time to confirm it.
TEST_F(ShipmentOrders, ARequestOnAShipmentOrderStopsTheCreationAndNamesItsNumber)
{
    dialogs.clear();
    // 41168 is free but 41166 is already on T41-SZL-65. One such request stops the whole call, so
    // the free one must not be put on an order either.
    EXPECT_TRUE(CreateShipmentOrder(nullptr, {41168, 41166}).isEmpty());
    const QString shown = dialogs.messages().join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("T41-SZL-65"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("FIGYELEM!")));
    EXPECT_EQ(orderOf(41168), QStringLiteral("-"));

    // A No to the question creates nothing either.
    dialogs.clear();
    dialogs.answerNext(mrNo);
    EXPECT_TRUE(CreateShipmentOrder(nullptr, {41168}).isEmpty());
    EXPECT_EQ(orderOf(41168), QStringLiteral("-"));

    // Yes: the server numbers a new shipment order and both requests go onto it.
    dialogs.clear();
    dialogs.answerNext(mrYes);
    // Goes through the vehicle sales service instead of calling CreateShipmentOrder, so the path
    // between the two modules is covered as well.
    const QString number = TVehicleSalesServices::CreateTransportShipmentOrder(nullptr, {41168, 41169});
    // An empty number would make the comparisons below meaningless, so the test ends here and
    // shows the messages that came up.
    ASSERT_FALSE(number.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(orderOf(41168), number);
    EXPECT_EQ(orderOf(41169), number);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(number));
    // The new order belongs to the logged-in user and is not yet signed; creating does not
    // approve.
    EXPECT_EQ(serverValue(QStringLiteral("select record_create_user_id || '/' || nvl(record_signature_date, '-') from "
                                         "transportation_req_shipm_order where shipment_order_no = '%1'")
                              .arg(number)),
              QStringLiteral("%1/-").arg(dm->LoggedUserData().id));
}

TEST_F(ShipmentOrders, ATypedExistingNumberPutsTheRequestsOnThatShipmentOrder)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = "
                             "'transportation_req_shipm_order_manual_number'"));
    // SetUp logged in before the flag was changed; the new login starts a session that begins with
    // it set.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The handler has to exist before the call that opens the input dialog, which is modal.
    OnModal<QInputDialog> typeNumber([](QInputDialog *input) {
        input->setTextValue(QStringLiteral("T41-SZL-65"));
        input->accept();
    });
    dialogs.clear();
    dialogs.answerNext(mrYes); // create?
    dialogs.answerNext(mrYes); // the number exists: add to it?
    // The result is the number typed, not a new one, and orderOf below shows that the request
    // really joined that order.
    EXPECT_EQ(CreateShipmentOrder(nullptr, {41168}), QStringLiteral("T41-SZL-65"));
    ASSERT_TRUE(typeNumber.answered());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("márt létezik")));
    EXPECT_EQ(orderOf(41168), QStringLiteral("T41-SZL-65"));

    // A new typed number is kept as the shipment order's number.
    OnModal<QInputDialog> typeNew([](QInputDialog *input) {
        input->setTextValue(QStringLiteral("T41-KEZI-1"));
        input->accept();
    });
    dialogs.clear();
    // One answer is enough here: a number not yet in use brings no second question.
    dialogs.answerNext(mrYes);
    EXPECT_EQ(CreateShipmentOrder(nullptr, {41169}), QStringLiteral("T41-KEZI-1"));
    EXPECT_EQ(orderOf(41169), QStringLiteral("T41-KEZI-1"));
}

// The handler collects what it sees in variables outside, and most of it is checked after the
// window has closed. An ASSERT inside the handler leaves the handler, not the test.
TEST_F(ShipmentOrders, TheMenuRegisterListsTheItemsAndApprovesOnlyWhatIsNotApproved)
{
    QStringList heads, items, notes;
    // The start values are the opposite of what is expected, so a handler that stops early cannot
    // pass.
    bool suspendedStruck = false, placeBold = false, defaultPlaceBold = true;
    QString refused;
    int focusedBefore = -1, focusedAfter = -1;
    QList<int> selectedAfter;
    OnModal<TfrmTransportationRequestShipmentOrderFrame> onList([&](TfrmTransportationRequestShipmentOrderFrame *f) {
        // From the menu the frame has no OK button; the chooser test further down uses it to pick
        // an order.
        EXPECT_FALSE(f->btnOk->isVisible());
        EXPECT_TRUE(f->btnNew->isEnabled());
        f->ebShipmentOrder->setFocus();
        qiro::test::typeText(f->ebShipmentOrder, QStringLiteral("T41-SZL"));
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        TZMemTable *m = f->mdSearch;
        for (m->First(); m->Active() && !m->Eof(); m->Next())
            heads << m->FieldByName(QStringLiteral("SHIPMENT_ORDER_NO"))->AsString();
        // Locate moves the dataset but the grid needs its own focus. RecNo counts from 1 and rows
        // from 0, hence the minus one. UpdateRowState then brings the items of that order into
        // mdItem.
        ASSERT_TRUE(m->Locate(QStringLiteral("SHIPMENT_ORDER_NO"), QStringLiteral("T41-SZL-65"), {}));
        f->tvSearch->SetFocusedRowIndex(m->RecNo() - 1);
        f->UpdateRowState();
        ASSERT_TRUE(f->mdItem->Active() && f->mdItem->RecordCount() == 2);
        TZcxGridDBTableView *tv = f->tvItem;
        // The columns are looked up by field name, so the test does not depend on their order.
        const int vin = tv->ColumnByFieldName(QStringLiteral("VIN"))->Index();
        const int note = tv->ColumnByFieldName(QStringLiteral("NO_TRANSPOR_INFO"))->Index();
        const int from = tv->ColumnByFieldName(QStringLiteral("TRANSPORT_FROM_NAME"))->Index();
        for (int row = 0; row < 2; ++row) {
            items << tv->CellValue(row, vin).toString();
            notes << tv->CellValue(row, note).toString();
            // The font is read from the model, which is where the grid gets it for painting.
            const QFont font = tv->model()->index(row, from).data(Qt::FontRole).value<QFont>();
            // The row is recognised by the end of its VIN, WF0T4141166, and not by its position;
            // the order of the rows is checked separately.
            if (tv->CellValue(row, vin).toString().endsWith(QStringLiteral("41166"))) {
                suspendedStruck = font.strikeOut();
                defaultPlaceBold = font.bold();
            } else {
                placeBold = font.bold();
            }
        }
        // Approve the open one: every request on it becomes approved.
        dialogs.clear();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(f->btnSignature, Qt::LeftButton);
        // The approved one is refused with its number, nothing changes.
        ASSERT_TRUE(f->mdSearch->Locate(QStringLiteral("SHIPMENT_ORDER_NO"), QStringLiteral("T41-SZL-66"), {}));
        f->tvSearch->SetFocusedRowIndex(f->mdSearch->RecNo() - 1);
        f->UpdateRowState();
        // Drops the messages of the approval before, so that the refusal is the only text
        // collected. No answer is queued, as a refusal asks nothing.
        dialogs.clear();
        QTest::mouseClick(f->btnSignature, Qt::LeftButton);
        refused = dialogs.messages().join(u'|');
        // A search again comes back on the focused head row's index, that row selected.
        f->tvSearch->SetFocusedRowIndex(1);
        f->UpdateRowState();
        // Row 1 is the second row, not the one a new search would naturally begin with, so the
        // check after the search has something to prove.
        focusedBefore = f->tvSearch->FocusedRowIndex();
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        focusedAfter = f->tvSearch->FocusedRowIndex();
        selectedAfter = f->tvSearch->SelectedRows();
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_transportation_request_shipment_order_frame"), {},
                                     QStringLiteral("interfaces")));
    ASSERT_TRUE(onList.answered());
    heads.sort();
    EXPECT_EQ(heads, (QStringList{QStringLiteral("T41-SZL-65"), QStringLiteral("T41-SZL-66")}));
    EXPECT_EQ(focusedBefore, 1);
    EXPECT_EQ(focusedAfter, 1);
    EXPECT_EQ(selectedAfter, QList<int>{1});
    // The vehicle leaving from elsewhere than the default transporter (9701) comes first,
    // its place in bold.
    EXPECT_EQ(items, (QStringList{QStringLiteral("WF0T4141165"), QStringLiteral("WF0T4141166")}));
    EXPECT_EQ(notes, (QStringList{QString(), QStringLiteral("Felfüggesztett")}));
    EXPECT_TRUE(suspendedStruck);
    EXPECT_FALSE(defaultPlaceBold);
    EXPECT_TRUE(placeBold);
    // The open request goes from 1 to 3 and the suspended one from 4 to 3: approving the order
    // does not leave suspended requests behind.
    EXPECT_EQ(statusOf(41165), QStringLiteral("3"));
    EXPECT_EQ(statusOf(41166), QStringLiteral("3"));
    EXPECT_NE(serverValue(QStringLiteral("select nvl(record_signature_date, '-') from transportation_req_shipm_order "
                                         "where shipment_order_id = 41165")),
              QStringLiteral("-"));
    EXPECT_TRUE(refused.contains(QStringLiteral("már jóvá lettek hagyva"))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("T41-SZL-66")));
    // This request was seeded with 3, so the refused approval left it as it was.
    EXPECT_EQ(statusOf(41167), QStringLiteral("3"));
}

TEST_F(ShipmentOrders, WithoutTheEditRightNeitherApprovalNorCreationChangesAnything)
{
    // Replaces the admin session of SetUp with that of a user who lacks the right. The rows still
    // belong to admin.
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    int listed = 0;
    QString shown;
    OnModal<TfrmTransportationRequestShipmentOrderFrame> onList([&](TfrmTransportationRequestShipmentOrderFrame *f) {
        // Another user's orders: no preset user or dates narrow the search.
        b_clear(f);
        qiro::test::typeText(f->ebShipmentOrder, QStringLiteral("T41-SZL-65"));
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        // The count is checked below to be 1. Without it an empty list would also leave the data
        // unchanged, and the test would not show that it was the missing right.
        listed = f->mdSearch->Active() ? f->mdSearch->RecordCount() : 0;
        dialogs.clear();
        // No question is expected, but a Yes is queued all the same: if the approval did ask, it
        // would be carried out and the checks of status and signature would fail.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(f->btnSignature, Qt::LeftButton);
        QTest::mouseClick(f->btnNew, Qt::LeftButton);
        shown = dialogs.messages().join(u'|');
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_transportation_request_shipment_order_frame"), {},
                                     QStringLiteral("interfaces")));
    ASSERT_TRUE(onList.answered());
    EXPECT_EQ(listed, 1);
    // The no-right message, no question.
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.contains(QStringLiteral("Valóban"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Figyelem!"))) << shown.toStdString();
    // Still the seeded status, and the signature date below is still unset.
    EXPECT_EQ(statusOf(41165), QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(record_signature_date, '-') from transportation_req_shipm_order "
                                         "where shipment_order_id = 41165")),
              QStringLiteral("-"));
}

TEST_F(ShipmentOrders, TheChooserGivesThePickedShipmentOrder)
{
    OnModal<TfrmTransportationRequestShipmentOrderFrame> onList([&](TfrmTransportationRequestShipmentOrderFrame *f) {
        // The number handed over in the choice is already in the search field, so the search can
        // run without typing.
        EXPECT_EQ(f->ebShipmentOrder->text(), QStringLiteral("T41-SZL-66"));
        // Selecting all rows is not offered when picking.
        EXPECT_FALSE(f->chkSelectAll->isVisible());
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
    });
    // The choice carries data both ways: the number goes in as a search text, and the ids of the
    // picked orders come back in it.
    TTransportShipmentOrderChoice choice;
    choice.shipmentOrderNumber = QStringLiteral("T41-SZL-66");
    choice.mayCreate = true;
    EXPECT_TRUE(TVehicleSalesServices::ChooseTransportShipmentOrders(choice));
    ASSERT_TRUE(onList.answered());
    // The result holds the order's id, 41166, not its number, and it is filled by confirming with
    // OK after the search.
    EXPECT_EQ(choice.ids, QList<int>{41166});
}

} // namespace
