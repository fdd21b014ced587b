// Vehicle complaints against the reference server: the closing stamp follows the status
// (closing stamps, reopening clears, a save that keeps the status leaves the stamp);
// from a deal the dialog keeps the deal's vehicle and refuses a complaint without a
// description naming the field; the search window's filters stay bound (an apostrophe
// finds its row) and its summary names them; without the deal's vehicle the dialog
// starts at the order number, or at the engine number when one was handed over.

#include "../vehicles/vhcsalesfixture.h"

#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "rpc/memtable.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhcrecordsql.h"
#include "vehiclesales/records/vhccomplaint.h"
#include "vehiclesales/records/vhcrecordsmodule.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace qiro::vhcrecords;
using qiro::test::OnModal;

// Checks the closing rule as a plain function first, then drives the complaint list and dialog by
// key and mouse against rows on the server. The deal section is created and loaded through
// TVehicleSalesServices; the dialogs are modal, so an OnModal handler is set up before the key or
// click that opens one. Results come back two ways: values caught inside the handler and compared
// after it, and rows of vhc_complaint or recorded procedure calls read once the dialog has closed.
// Rows a test needs are seeded before its login, under ids of its own.
TEST(VhcComplaintClosing, TheClosingDataFollowTheStatus)
{
    // Status 2 is the closed one. Going 1->2 stamps, 2->1 clears, and an unchanged status (2->2,
    // but also 3->3) sends no closing data. A new complaint has no stored status, given here as 0,
    // and even when it starts open it gets Clear, not NotSent.
    const struct
    {
        bool existing;
        int stored, chosen;
        TVhcComplaintClosing expected;
    } cases[] = {
        {false, 0, 1, TVhcComplaintClosing::Clear},  {false, 0, 2, TVhcComplaintClosing::Stamp},
        {true, 1, 2, TVhcComplaintClosing::Stamp},   {true, 2, 1, TVhcComplaintClosing::Clear},
        {true, 2, 2, TVhcComplaintClosing::NotSent}, {true, 3, 3, TVhcComplaintClosing::NotSent},
    };
    // The three inputs are printed with a failure because the rows of the table have no names of
    // their own.
    for (const auto &c : cases)
        EXPECT_EQ(VhcComplaintClosingOnSave(c.existing, c.stored, c.chosen), c.expected)
            << c.existing << ' ' << c.stored << "->" << c.chosen;
}

// The fixture seeds by SQL and acts through the user interface, so that what the tests read back
// went through the dialog and not through the helpers.
class VhcComplaintTest : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        RegisterVhcRecordLists();
    }
    // One id serves as both vehicle_order_id and basic_data_id, so a complaint can refer to the
    // deal by the number it was seeded with. Id 19761 gives the order number CP-19761 and the
    // factory order number FX19761.
    static void seedDeal(int id)
    {
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, factory_order_number) values (%1, %1, 'CP-%1', "
                                 "'new', 1, 1, 'FX%1')")
                      .arg(id));
    }
    // Inserts a complaint past the dialog. Quotes in the description are doubled because it goes
    // into an SQL literal: O'Neill is sent as O''Neill and stored with one quote. Only status 2
    // gets a closing date, a day back, and a closing name; any other status has NULL in both,
    // which is the state the closing rule expects. The description must hold no place marker such
    // as %5, as the later arg calls would fill it.
    static void seedComplaint(int id, int deal, int status, const QString &description)
    {
        serverSql(QStringLiteral("insert into vhc_complaint (id, guid, ncar_basic_data_id, status_id, user_id, "
                                 "description, value, record_create_date, record_close_date, record_close_user_name) "
                                 "values (%1, 'G%1', '%2', %3, 2, '%4', 1000, sysdate, %5, %6)")
                      .arg(id)
                      .arg(deal)
                      .arg(status)
                      .arg(QString(description).replace(QLatin1Char('\''), QStringLiteral("''")))
                      .arg(status == 2 ? QStringLiteral("sysdate - 1") : QStringLiteral("NULL"))
                      .arg(status == 2 ? QStringLiteral("'Kiss Anna'") : QStringLiteral("NULL")));
    }
    // Packs the row into one string for a single comparison, for example 1/-/-/Lezárt 19762 for a
    // reopened complaint. The closing date is shown only as present or not, since its value
    // depends on the server's clock.
    static QString closing(int id)
    {
        return serverValue(QStringLiteral("select status_id || '/' || nvl2(record_close_date, 'date', '-') || '/' || "
                                          "nvl(record_close_user_name, '-') || '/' || description from vhc_complaint "
                                          "where id = %1")
                               .arg(id));
    }
    // Builds the complaint section on a panel inside the host, shows the host and only then loads
    // the deal. The result is null if the service returns another type or nothing; loading is
    // skipped then and the caller has to check. The host must outlive the frame's use, as it owns
    // the panel.
    TfrmVhcComplaintFrame *dealFrame(QWidget &host, int deal)
    {
        auto *panel = new QWidget(&host);
        new QVBoxLayout(panel);
        TVhcDealSectionRequest request;
        request.kind = TVhcDealSectionKind::Complaint;
        request.owner = &host;
        request.panel = panel;
        auto *frame = qobject_cast<TfrmVhcComplaintFrame *>(TVehicleSalesServices::CreateVhcDealSection(request));
        EXPECT_TRUE(qiro::test::showAndActivate(&host));
        TVhcDealSectionLoad load;
        load.basicDataId = QString::number(deal);
        load.ownOrderNumber = QStringLiteral("CP-%1").arg(deal);
        // Both rights are granted because the tests change existing rows as well as add a new one.
        load.modifyAllowed = load.insertAllowed = true;
        if (frame)
            TVehicleSalesServices::LoadVhcDealSection(frame, TVhcDealSectionKind::Complaint, load);
        return frame;
    }
    // Modify on the row of the id, reached by the arrow keys; the dialog driven by action.
    void modify(TfrmVhcComplaintFrame *frame, int id, const std::function<void(TfrmVhcComplaintInsUpd *)> &action)
    {
        // The host is activated again on each call, as the dialog of an earlier call took the
        // activation. A failed ASSERT leaves this helper only; the calling test goes on to its
        // next step.
        ASSERT_TRUE(qiro::test::showAndActivate(frame->window()));
        frame->tvSearch->setFocus();
        // Starting from the first row makes the walk down cover the whole list, wherever an
        // earlier edit left the focus. The row count bounds the loop, so an id that is not listed
        // ends in the ASSERT below instead of looping on.
        QTest::keyClick(frame->tvSearch, Qt::Key_Home, Qt::ControlModifier);
        for (int row = 0; row < frame->tvSearch->RowCount() && frame->CurrentId != id; ++row)
            QTest::keyClick(frame->tvSearch, Qt::Key_Down);
        ASSERT_EQ(frame->CurrentId, id);
        // The handler has to exist before the key is sent: the dialog runs its own event loop, and
        // the key click returns only after it has closed.
        OnModal<TfrmVhcComplaintInsUpd> onDialog(action);
        QTest::keyClick(frame->tvSearch, Qt::Key_Return, Qt::ControlModifier);
        // Without this check a dialog that did not open would leave the action unrun and the test
        // none the wiser.
        EXPECT_TRUE(onDialog.answered()) << id;
    }
};

TEST_F(VhcComplaintTest, ClosingStampsReopeningClearsAndATextChangeKeepsTheStamp)
{
    // One deal with three complaints, one for each path: 19761 is open and gets closed, 19762 is
    // closed and gets reopened, 19763 is closed and has only its text changed.
    seedDeal(19761);
    seedComplaint(19761, 19761, 1, QStringLiteral("Nyitott 19761"));
    seedComplaint(19762, 19761, 2, QStringLiteral("Lezárt 19762"));
    seedComplaint(19763, 19761, 2, QStringLiteral("Lezárt 19763"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QWidget host;
    TfrmVhcComplaintFrame *frame = dealFrame(host, 19761);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->mdSearch->RecordCount(), 3);
    // Steps through the box by key, as a user would, without relying on the order of its items:
    // down until the status is met or the last item reached, then up in the same way. The index
    // limits end both loops even if the status is not in the list.
    const auto chooseStatus = [](TfrmVhcComplaintInsUpd *d, int status) {
        d->dbcStatus->setFocus();
        while (d->dbcStatus->currentData().toInt() != status && d->dbcStatus->currentIndex() < d->dbcStatus->count() - 1)
            QTest::keyClick(d->dbcStatus, Qt::Key_Down);
        while (d->dbcStatus->currentData().toInt() != status && d->dbcStatus->currentIndex() > 0)
            QTest::keyClick(d->dbcStatus, Qt::Key_Up);
    };
    modify(frame, 19761, [&](TfrmVhcComplaintInsUpd *d) {
        chooseStatus(d, 2);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    modify(frame, 19762, [&](TfrmVhcComplaintInsUpd *d) {
        chooseStatus(d, 1);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    modify(frame, 19763, [&](TfrmVhcComplaintInsUpd *d) {
        d->ebDescription->setFocus();
        QTest::keyClicks(d->ebDescription, QStringLiteral(" kesz"));
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    // A fresh stamp carries the name of the user logged in, so the expected text is taken from the
    // session and not written out.
    const QString user = dm->LoggedUserData().displayname;
    EXPECT_EQ(closing(19761), QStringLiteral("2/date/%1/Nyitott 19761").arg(user));
    EXPECT_EQ(closing(19762), QStringLiteral("1/-/-/Lezárt 19762"));
    EXPECT_EQ(closing(19763), QStringLiteral("2/date/Kiss Anna/Lezárt 19763 kesz"));
    // The calls come in the order of the three edits, so index 2 is the text change on 19763.
    const QList<QJsonObject> updates = procedureCalls(QStringLiteral("UPDATE_vhc_complaint"));
    ASSERT_EQ(updates.size(), 3);
    // The row alone cannot tell a kept date from a new one, as closing() shows only that there is
    // a date. The parameter missing from the call proves that the stored stamp was left alone.
    EXPECT_FALSE(updates[2].contains(QStringLiteral("PRECORD_CLOSE_DATE")));
}

TEST_F(VhcComplaintTest, ANewComplaintOfADealKeepsItsVehicleAndNeedsADescription)
{
    seedDeal(19771);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QWidget host;
    TfrmVhcComplaintFrame *frame = dealFrame(host, 19771);
    ASSERT_NE(frame, nullptr);
    // Caught inside the handler and compared after the dialog has closed; the starting values are
    // the failing ones.
    bool vehicleFixed = false, refusedWhileOpen = false;
    QStringList required;
    OnModal<TfrmVhcComplaintInsUpd> onDialog([&](TfrmVhcComplaintInsUpd *d) {
        vehicleFixed = !d->cmbeOrderNo->isEnabled() && d->cmbeOrderNo->text() == u"CP-19771";
        // The names are gathered in a fixed order, these boxes, then the description, then the
        // status, and the comparison below depends on it. The engine number is asked too but must
        // not turn up in the list.
        for (TZComboEdit *e : {d->cmbeOrderNo, d->cmbeMotorSerialNumber, d->cmbeUser})
            if (e->Required()->Required())
                required << e->objectName();
        // The description is reached through a cast; if it is not a TZEdit the name is not added
        // and the comparison of the lists fails.
        if (auto *description = qobject_cast<TZEdit *>(d->ebDescription); description && description->Required()->Required())
            required << description->objectName();
        if (const TZCustomRequiredField *status = GetRequiredField(d->dbcStatus); status && status->Required())
            required << d->dbcStatus->objectName();
        // The first OK comes with the description empty and must leave the dialog open. Visibility
        // is read before the second OK, which closes it.
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        refusedWhileOpen = d->isVisible();
        d->ebDescription->setFocus();
        QTest::keyClicks(d->ebDescription, QStringLiteral("Karcos kilincs"));
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    QTest::mouseClick(frame->btnNew, Qt::LeftButton);
    ASSERT_TRUE(onDialog.answered());
    EXPECT_TRUE(vehicleFixed);
    EXPECT_TRUE(refusedWhileOpen);
    EXPECT_EQ(required, (QStringList{QStringLiteral("cmbeOrderNo"), QStringLiteral("cmbeUser"),
                                     QStringLiteral("ebDescription"), QStringLiteral("dbcStatus")}));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Megnevezés kötelező!")))
        << dialogs.messages().join(u'|').toStdString();
    // The row is looked up by the deal's vehicle, so finding it also shows that the vehicle was
    // saved. Expected are status 1, the logged user's id, a creation date and no closing date.
    EXPECT_EQ(serverValue(QStringLiteral("select status_id || '/' || user_id || '/' || nvl2(record_create_date, 'c', "
                                         "'-') || '/' || nvl2(record_close_date, 'x', '-') from vhc_complaint where "
                                         "ncar_basic_data_id = '19771'")),
              QStringLiteral("1/%1/c/-").arg(dm->LoggedUserData().id));
    // The deal's list has to show the new complaint without being loaded again by the test.
    EXPECT_EQ(frame->mdSearch->RecordCount(), 1);
}

TEST_F(VhcComplaintTest, WithoutTheDealsVehicleTheDialogStartsAtTheVehicle)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    // Pairs the engine number handed over with the object name of the field that should have the
    // focus; an empty number stands for none given.
    const struct
    {
        QString motorSerial;
        const char *focused;
    } cases[] = {{QString(), "cmbeOrderNo"}, {QStringLiteral("MS19781"), "cmbeMotorSerialNumber"}};
    for (const auto &c : cases) {
        QString focused;
        OnModal<TfrmVhcComplaintInsUpd> onDialog([&](TfrmVhcComplaintInsUpd *d) {
            // The focus is read before reject(), while the dialog is still open.
            if (QWidget *f = d->focusWidget())
                focused = f->objectName();
            d->reject();
        });
        // No deal is set in the request, only the search mode and the engine number, so the
        // vehicle is still to be chosen.
        TVhcComplaintEdit request;
        request.searchMode = true;
        request.motorSerial = c.motorSerial;
        // Rejecting the dialog has to come back to the caller as false.
        EXPECT_FALSE(EditVhcComplaint(request));
        ASSERT_TRUE(onDialog.answered());
        EXPECT_EQ(focused, QLatin1String(c.focused)) << c.motorSerial.toStdString();
    }
}

TEST_F(VhcComplaintTest, TheSearchWindowFindsAnApostropheAndNamesItsFilters)
{
    seedDeal(19781);
    // The two descriptions are alike up to the apostrophe, the case and the last digit. A search
    // for o'neill 1978 must find the first only, while the word panasz is in both, for the second
    // search.
    seedComplaint(19781, 19781, 1, QStringLiteral("O'Neill 19781 panasz"));
    seedComplaint(19782, 19781, 1, QStringLiteral("Oneill 19782 panasz"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QStringList found;
    QString subtitle;
    // No row count or row index is -1, so a step that was not reached fails the comparisons at the
    // end.
    int keptAfterTyping = -1, rowAfterSearch = -1;
    OnModal<TfrmVhcComplaintFrame> onList([&](TfrmVhcComplaintFrame *f) {
        // Everybody's complaints of any day.
        f->cmbeUser->clear();
        f->cmbeUser->SetCustomValue(0);
        f->deCreateDateFrom->SetDate(NoDate);
        f->deCreateDateTo->SetDate(NoDate);
        f->eDescription->setFocus();
        QTest::keyClicks(f->eDescription, QStringLiteral("o'neill 1978"));
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        for (int row = 0; row < f->tvSearch->RowCount(); ++row)
            found << f->tvSearch->CellText(row, f->tvSearch->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->Index());
        subtitle = f->CriteriaText;
        // Changing a filter leaves the list found until the next search.
        f->eMemo->setFocus();
        QTest::keyClicks(f->eMemo, QStringLiteral("garancia"));
        keptAfterTyping = f->tvSearch->RowCount();
        // A search again comes back on the row the user stood on.
        f->eMemo->clear();
        // Both filters are emptied, so that panasz alone decides and the two seeded rows are
        // found.
        f->eDescription->clear();
        QTest::keyClicks(f->eDescription, QStringLiteral("panasz"));
        QTest::mouseClick(f->btnSearch, Qt::LeftButton);
        // Standing on the second row needs two rows; with fewer, rowAfterSearch stays -1 and the
        // test fails instead of stepping nowhere.
        if (f->tvSearch->RowCount() >= 2) {
            f->tvSearch->setFocus();
            QTest::keyClick(f->tvSearch, Qt::Key_Down);
            QTest::mouseClick(f->btnSearch, Qt::LeftButton);
            rowAfterSearch = f->tvSearch->FocusedRowIndex();
        }
        // ShowVhcComplaints() returns only when the window closes, so the handler has to end with
        // this.
        QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    ShowVhcComplaints();
    ASSERT_TRUE(onList.answered());
    EXPECT_EQ(found, QStringList{QStringLiteral("O'Neill 19781 panasz")});
    // The summary shows the text as typed, with a single apostrophe and in lower case, although
    // the row found is spelled O'Neill.
    EXPECT_EQ(subtitle, QStringLiteral("Megnevezés = o'neill 1978"));
    EXPECT_EQ(keptAfterTyping, 1);
    EXPECT_EQ(rowAfterSearch, 1);
}

} // namespace
