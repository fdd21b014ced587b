// The partner card's smaller pages, the data-controller register and the sent-message
// browser against the reference server: message requests switched on the card being
// edited (and not on a card only viewed), the partner's codes in other systems, the
// buttons whose windows are not in this version, the controllers' refusals (own
// company, a brand held by another controller, a duplicate, no retention time) and
// the browser's search, resend and delete.

#include "partnerregisterfixture.h"
#include "qtwait.h"
#include "widgets/screenfit.h"
#include "widgets/urlcatcher.h"
#include "widgets/widgettestsupport.h"

#include "base/jsondoc.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "partners/cusemaillist.h"
#include "partners/customerextrapages.h"
#include "partners/customergdprpage.h"
#include "partners/customerpages.h"
#include "partners/externalregisters.h"
#include "partners/gdprcontrollers.h"
#include "partners/partnersmodule.h"
#include "partners/sentmessages.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

// Clicks a check box on its box (its middle may lie beyond its text).
void tick(QCheckBox *box)
{
    // The point is 6 pixels from the left edge and halfway down, so in a box 20 pixels high the
    // click falls on (6, 10). A real mouse click is sent instead of calling setChecked, so the
    // box's own click handling takes part in the test.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// Compared with startsWith in the tests below, so a message may go on after this sentence, but its
// beginning must match word for word.
const QString NotAvailable = QStringLiteral("This function is not available in this version.");

// Double-clicks the cell of the grid's row whose field holds the text, in the column.
void doubleClickCell(TZcxGridDBTableView *tv, const char *rowField, const QString &rowText, const char *cellField)
{
    // The row is found by the text the grid shows now; indexOf gives the first match, so with two
    // equal texts the upper row is used, and -1 means the text is not listed. An ASSERT here
    // leaves only this helper: the calling test goes on and fails later at its own checks.
    const int row = int(GridFieldColumn(tv, rowField).indexOf(rowText));
    ASSERT_GE(row, 0) << rowText.toStdString() << " in " << GridFieldColumn(tv, rowField).join(u'|').toStdString();
    // The clicked column is looked up by its own field, since the text that identifies the row
    // usually stands in another column than the cell to be clicked.
    const int column = GridColumnIndexByField(tv, QString::fromLatin1(cellField));
    ASSERT_GE(column, 0);
    // The row is focused before its rectangle is asked for: visualRect gives viewport coordinates,
    // and a scroll caused by the focus change would otherwise leave the click on the old place.
    tv->SetFocusedRowIndex(row);
    const QRect rect = tv->visualRect(tv->model()->index(row, column));
    // The user's first click takes the row, the double click acts on the cell.
    QTest::mouseClick(tv->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(tv->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

} // namespace

// Fixture for the card, the sent-message browser and the search. It adds one helper to the
// register fixture; the card window, the recorded dialogs and the server access that the tests use
// are inherited.
class CustomerExtrasTest : public PartnerRegisterTest
{
protected:
    // The server offers its message interface (resend and delete) with a gateway that
    // needs no settings of its own.
    void offerMessageInterface()
    {
        // Two methods are entered under one interface name, one for sending again and one for
        // deleting. Tests that press those buttons call this helper before they create the
        // browser.
        serverSql(QStringLiteral("insert into installed_interface (name, method) values ('ziz', 'send_ziz_job'), "
                                 "('ziz', 'delete_ziz')"));
        // An update, not an insert: the parameter's row has to exist already, otherwise nothing is
        // changed and no error tells so. The login comes last, so the new session begins when both
        // settings are already written.
        serverSql(QStringLiteral("update system_params set str_value = 'NOBODY' where code = 'ziz_service_provider'"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
};

// One message type of partner 101 is taken through four states: on and only viewed, switched off
// in an edit, refused for want of a phone number, and switched on again. Each step starts from the
// state the previous one left, so their order matters.
TEST_F(CustomerExtrasTest, MessageRequestsChangeOnlyOnACardBeingEdited)
{
    // The grid is searched by the displayed name of the type, so the name is asked from the server
    // and not written into the test.
    const QString typeName = serverValue(QStringLiteral("select get_ziz_type_name(1, 1) from dual"));
    // The state is read from the table behind the grid: one row means the request is on, none
    // means it is off. This proves that the double click was stored and not merely drawn.
    const QString linked = QStringLiteral("select count(*) from ziz_type_lnk where cus_id = 101 and ziz_type_id = 1");
    {
        // Viewed only: the double click changes nothing.
        TCusMessagesPage *page = openKovacsPage(&TfrmCustomer::ts_ziz, false);
        // The inner indexOf finds the type's row, and value() reads the "enabled" cell of the same
        // row. If the type were not listed, indexOf would give -1 and value(-1) an empty string,
        // so the comparison would fail without reading outside the list.
        ASSERT_EQ(GridFieldColumn(page->tv_ziz, "enabled").value(GridFieldColumn(page->tv_ziz, "smstype").indexOf(typeName)),
                  QStringLiteral("1"));
        doubleClickCell(page->tv_ziz, "smstype", typeName, "enabled");
        EXPECT_EQ(serverValue(linked), QStringLiteral("1"));
        // The viewed card is closed before the same partner is opened for editing. The block ends
        // here too, so the first page pointer cannot be used once its card is gone.
        window.reset();
    }
    // Opened again, this time with the edit flag set; the same double click that did nothing
    // before must now remove the link row.
    TCusMessagesPage *page = openKovacsPage(&TfrmCustomer::ts_ziz, true);
    doubleClickCell(page->tv_ziz, "smstype", typeName, "enabled");
    EXPECT_EQ(serverValue(linked), QStringLiteral("0"));
    EXPECT_EQ(GridFieldColumn(page->tv_ziz, "enabled").value(GridFieldColumn(page->tv_ziz, "smstype").indexOf(typeName)),
              QStringLiteral("0"));
    // Asking again needs a phone number for a ZIZ type: without any the request is refused
    // with the reason and nothing is written.
    serverSql(QStringLiteral("update customer set cus_tel = null, cus_mobil = null where cus_id = 101"));
    // The number of dialogs is noted because the refusal is recognised by a new dialog and not by
    // its text. The check is "more than before", so the program may show more than one.
    const int before = int(dialogs.records().size());
    doubleClickCell(page->tv_ziz, "smstype", typeName, "enabled");
    EXPECT_EQ(serverValue(linked), QStringLiteral("0"));
    EXPECT_GT(dialogs.records().size(), before);
    // With a mobile number the request is stored.
    serverSql(QStringLiteral("update customer set cus_mobil = '+36 30 555 1101' where cus_id = 101"));
    // The table is updated while the card stays open, and the double click must succeed without
    // opening it again. On failure the recorded messages are printed, since a refusal would give
    // its reason there.
    doubleClickCell(page->tv_ziz, "smstype", typeName, "enabled");
    EXPECT_EQ(serverValue(linked), QStringLiteral("1")) << dialogs.messages().join(u'|').toStdString();
}

// Visits three pages of one open card. The buttons tried here end in the same kind of message, so
// the later steps count the dialogs as well as reading the last one.
TEST_F(CustomerExtrasTest, OuterCodesAreListedAndTheMissingWindowsSaySo)
{
    TCusOuterCodesPage *page = openKovacsPage(&TfrmCustomer::ts_partner_outer, true);
    // The whole column is compared, so the partner must have exactly this one code; a second row
    // would fail the test as well as a different code.
    EXPECT_EQ(GridFieldColumn(page->tv_partner_outer, "customer_code"), QStringList{QStringLiteral("VW-0041187")});
    EXPECT_TRUE(page->P_partner_outer->isVisibleTo(page));
    EXPECT_TRUE(page->bt_partner_outer_mod->isEnabled());
    // The editor belongs to the CRM area, which this program was not built with here.
    click(page->bt_partner_outer_new);
    EXPECT_TRUE(dialogs.messages().last().startsWith(NotAvailable)) << dialogs.messages().last().toStdString();

    // The discount windows and the tender view are in no area of this version.
    window->pc_others->setCurrentWidget(window->ts_custype);
    // Both buttons give a message with the same beginning. The count is therefore taken anew
    // before each click: without it the second button could do nothing and still pass on the
    // message left by the first.
    for (TZButton *b : {window->ts_custype->b_custype_discount, window->ts_custype->b_custype_contract_discount}) {
        // A disabled button swallows the click, which would look like a message that did not
        // appear; this check tells the two cases apart.
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        const int before = int(dialogs.records().size());
        click(b);
        ASSERT_EQ(dialogs.records().size(), before + 1) << b->objectName().toStdString();
        EXPECT_TRUE(dialogs.messages().last().startsWith(NotAvailable)) << b->objectName().toStdString();
    }
    window->pc_others->setCurrentWidget(window->ts_tender);
    // The show button works on a row, so the list is filled by a search and its first row is
    // focused before the button is expected to be enabled.
    click(window->ts_tender->b_tender_search);
    window->ts_tender->tv_tender->setFocus();
    window->ts_tender->tv_tender->SetFocusedRowIndex(0);
    ASSERT_TRUE(window->ts_tender->b_tender_show->isEnabled());
    const int before = int(dialogs.records().size());
    click(window->ts_tender->b_tender_show);
    ASSERT_EQ(dialogs.records().size(), before + 1);
    EXPECT_TRUE(dialogs.messages().last().startsWith(NotAvailable));
}

// Partner 101 has two messages: one to an e-mail address without an event, and one to a mobile
// number that belongs to a work sheet. Each filter below is chosen so that it keeps one of them,
// both or none.
TEST_F(CustomerExtrasTest, SentMessagesOfThePartnerAreFoundResentAndDeleted)
{
    offerMessageInterface();
    TSentMessagesOptions options;
    // Naming the partner in the options fills the recipient criterion in advance, but the list
    // stays for the search button to fill.
    options.recipientId = 101;
    Tsms_allshow_frm w(options);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.RecipientId(), 101);
    EXPECT_TRUE(w.comboe_cus->text().contains(QStringLiteral("Kovács Péter"))) << w.comboe_cus->text().toStdString();
    click(w.btn_search);
    // Order counts here: the e-mail message is row 0 and the one to the mobile number row 1. The
    // resend test picks its message by that position.
    ASSERT_EQ(GridFieldColumn(w.tv, "phonenumber"),
              (QStringList{QStringLiteral("kovacs.peter@example.hu"), QStringLiteral("+36 30 555 1101")}));
    EXPECT_TRUE(GridFieldColumn(w.tv, "event").contains(QStringLiteral("Munkalap: 4790")));

    // Real messages only: the test message without an event goes.
    tick(w.chk_box_test_event);
    // Checked before searching, because a click that missed the box would leave both messages in
    // the result and blame the filter.
    ASSERT_FALSE(w.chk_box_test_event->isChecked());
    click(w.btn_search);
    EXPECT_EQ(GridFieldColumn(w.tv, "phonenumber"), QStringList{QStringLiteral("+36 30 555 1101")});
    // Both boxes cannot be cleared.
    tick(w.chk_box_real_event);
    // The test-message box is already clear, so this click tries to clear the second one. The
    // check accepts either box as the one that stays ticked; what must hold is that at least one
    // does.
    EXPECT_TRUE(w.chk_box_test_event->isChecked() || w.chk_box_real_event->isChecked());
    // Whatever state the pair is in after the refused click, the two setChecked calls leave both
    // boxes ticked, so the date filters below are tried on both messages.
    tick(w.chk_box_test_event);
    w.chk_box_real_event->setChecked(true);
    w.chk_box_test_event->setChecked(true);

    // A to-date takes its whole day; a from-date after the messages finds none.
    w.datee_creadate_to->SetDate(qiro::ToDateTime(QDate(2026, 12, 10)));
    // A bare date means midnight. If it were used as the limit as it stands, a message of 10
    // December at ten in the morning would fall out; it must be found, while the later e-mail
    // message must not.
    click(w.btn_search);
    EXPECT_EQ(GridFieldColumn(w.tv, "phonenumber"), QStringList{QStringLiteral("+36 30 555 1101")});
    // The to-date is emptied before the from-date is set. With both in force, from the 12th to the
    // 10th, the result would be empty whatever the messages are, and the check would prove
    // nothing.
    w.datee_creadate_to->SetDate(NoDate);
    w.datee_creadate_from->SetDate(qiro::ToDateTime(QDate(2026, 12, 12)));
    click(w.btn_search);
    EXPECT_EQ(w.tv->RowCount(), 0);
    w.datee_creadate_from->SetDate(NoDate);

    // Both rows chosen: delete marks them 99 without a question.
    click(w.btn_search);
    // The dates are gone and the search was run again, so both rows are back; without that
    // SelectAll would have nothing to choose.
    ASSERT_TRUE(w.btnDelete->isVisible());
    w.tv->setFocus();
    w.tv->SelectAll();
    const int questions = int(dialogs.records().size());
    click(w.btnDelete);
    // The dialog count must not change: this delete asks for no confirmation, unlike the one in
    // the data-controller register, which the tests there answer with yes.
    EXPECT_EQ(dialogs.records().size(), questions);
    // A deleted message stays in the table and only gets status 99. Counting both keys with that
    // status shows that the whole selection was handled, not just the focused row.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ziz where id in (9101, 9102) and ziz_status = 99")),
              QStringLiteral("2"));
}

// Only one of the partner's two messages is chosen, so the other one serves as the control: it
// must come out unchanged.
TEST_F(CustomerExtrasTest, ResendQueuesTheChosenMessagesAsAServerJob)
{
    QStringList jobs;
    // The server jobs' view is replaced by an opener that only notes the job's name. It holds a
    // reference to the local list, so it has to be taken out of the shared register before that
    // list goes out of scope.
    TModuleOpeners::Register(QStringLiteral("ShowServerJobsView"), [&](QWidget *, const QVariantList &args) {
        jobs << args.value(0).toString();
        return true;
    });
    offerMessageInterface();
    TSentMessagesOptions options;
    options.recipientId = 101;
    Tsms_allshow_frm w(options);
    w.show();
    click(w.btn_search);
    ASSERT_EQ(w.tv->RowCount(), 2);
    w.tv->setFocus();
    // The row is both focused and selected, so the button finds it whichever of the two it goes
    // by. Row 1 is message 9101, the one to the mobile number.
    w.tv->SetFocusedRowIndex(1);
    SelectGridRow(w.tv, 1);
    click(w.btnResend);
    // The opener is removed straight after the click it was meant for, ahead of the checks,
    // because a failed ASSERT would leave the test at once.
    TModuleOpeners::Unregister(QStringLiteral("ShowServerJobsView"));
    ASSERT_EQ(jobs.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(jobs.first().startsWith(QStringLiteral("ziz-")));
    // Two facts in one value: the status and the sending date, with a dash for no date. "10/-"
    // means the message is queued again and its old sending date was cleared; a date left behind
    // would stand after the slash.
    EXPECT_EQ(serverValue(QStringLiteral("select ziz_status || '/' || coalesce(date_sent, '-') from ziz where id = 9101")),
              QStringLiteral("10/-"));
    // The message that was not selected keeps its status 90.
    EXPECT_EQ(serverValue(QStringLiteral("select ziz_status from ziz where id = 9102")), QStringLiteral("90"));
}

// Checks or unchecks a message type as the user does: the row made current, then Space.
void toggleMessageType(Tsms_allshow_frm &w, int type)
{
    // The types are found by the key kept in the item's user data and not by position, so a change
    // in the list's order does no harm. The function returns at the first match, so FAIL is
    // reached only when no item has that key.
    for (int i = 0; i < w.dbccbox_message_type->count(); ++i)
        if (w.dbccbox_message_type->item(i)->data(Qt::UserRole).toInt() == type) {
            w.dbccbox_message_type->setFocus();
            w.dbccbox_message_type->setCurrentRow(i);
            pressKey(w.dbccbox_message_type, Qt::Key_Space);
            return;
        }
    FAIL() << "no message type " << type;
}

// Follows one browser window through the life of the event criterion: disabled, offered but
// without a register, chosen by the button, typed by hand, and cleared together with the message
// types.
TEST_F(CustomerExtrasTest, TheEventIsChosenInItsAreasRegisterAndFindsItsMessages)
{
    TSentMessagesOptions options;
    options.recipientId = 101;
    Tsms_allshow_frm w(options);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Without a single message type there is no event to choose.
    EXPECT_FALSE(w.comboe_event->isEnabled());
    toggleMessageType(w, 1);
    // The function gives the key of the single ticked type, and the check at the end of this test
    // shows that it gives 0 when none is ticked. The event editor is enabled or disabled along
    // with it.
    ASSERT_EQ(w.get_choosed_ziz_type_id(), 1);
    ASSERT_TRUE(w.comboe_event->isEnabled());
    EXPECT_TRUE(w.comboe_event->text().isEmpty());

    // The repair orders are another area's register: until it is built the button says so.
    TModuleOpeners::Unregister(QStringLiteral("ChooseRepairOrder"));
    // The click goes to the button inside the editor, not to its text field. The opener was
    // unregistered just before, so nothing registered earlier can answer the call.
    QTest::mouseClick(w.comboe_event->Button(), Qt::LeftButton);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().startsWith(NotAvailable)) << dialogs.messages().last().toStdString();
    // Zero stands for no event chosen; the failed attempt must leave it so.
    EXPECT_EQ(w.EventId(), 0);

    // With the register: the chosen repair order's event is found by its key and type.
    int chosenOrder = 4790;
    QVariantList asked;
    // This opener answers through its arguments: position 4 carries the address of an int for the
    // key, position 5 that of a QString for the text. A void pointer carries no type, so the casts
    // must match exactly what the caller passes. The order number is captured by reference, which
    // lets the test change the answer later without registering again.
    TModuleOpeners::Register(QStringLiteral("ChooseRepairOrder"), [&](QWidget *, const QVariantList &args) {
        asked = args;
        *static_cast<int *>(args.value(4).value<void *>()) = chosenOrder;
        *static_cast<QString *>(args.value(5).value<void *>()) = QStringLiteral("M-2026/%1").arg(chosenOrder);
        return true;
    });
    QTest::mouseClick(w.comboe_event->Button(), Qt::LeftButton);
    // Six arguments are expected; if the call's shape changes, the two positions written above
    // have to be looked at too.
    ASSERT_EQ(asked.size(), 6);
    EXPECT_EQ(w.comboe_event->text(), QStringLiteral("M-2026/4790"));
    // The editor shows the chosen order, but the criterion holds the key of the event found for
    // it: order 4790 belongs to event 9101.
    EXPECT_EQ(w.EventId(), 9101);
    // After a successful choice the focus moves on to the search button, so the next key press can
    // start the search.
    EXPECT_TRUE(w.btn_search->hasFocus());
    click(w.btn_search);
    EXPECT_EQ(GridFieldColumn(w.tv, "phonenumber"), QStringList{QStringLiteral("+36 30 555 1101")});

    // A typed order is chosen on leaving the editor; one without messages is said so
    // and the editor keeps the focus.
    chosenOrder = 4791;
    // The same opener now answers with order 4791, which has no messages. The count is taken
    // before the typing, so a message shown too early would be noticed as well.
    const int before = int(dialogs.records().size());
    w.comboe_event->setFocus();
    w.comboe_event->selectAll();
    typeText(w.comboe_event, QStringLiteral("4791"));
    // Typing alone already drops event 9101. Otherwise a search started before leaving the field
    // would still use the old event under a new text.
    EXPECT_EQ(w.EventId(), 0);
    pressKey(w.comboe_event, Qt::Key_Tab);
    // The opener must stay registered until Tab has been handled, because leaving the field is
    // what calls it this time.
    TModuleOpeners::Unregister(QStringLiteral("ChooseRepairOrder"));
    // Exactly one new dialog: leaving the field must not raise the same message twice when the
    // focus is sent back.
    ASSERT_EQ(dialogs.records().size(), before + 1);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A választott eseményhez nem tartozik üzenet!"));
    // The order's text stays in the editor although no event belongs to it, so the text alone does
    // not tell whether an event is chosen; the zero key does.
    EXPECT_EQ(w.comboe_event->text(), QStringLiteral("M-2026/4791"));
    EXPECT_EQ(w.EventId(), 0);
    // The focus is waited for, up to 5000 milliseconds, because it may come back only after the
    // key press itself has been handled.
    QIRO_WAIT_TRUE(w.comboe_event->hasFocus(), 5000);

    // The Delete key on the message types clears them and the event with them.
    pressKey(w.dbccbox_message_type, Qt::Key_Delete);
    EXPECT_EQ(w.get_choosed_ziz_type_id(), 0);
    EXPECT_FALSE(w.comboe_event->isEnabled());
    // With no type chosen the label no longer names the register of a type but falls back to the
    // general caption.
    EXPECT_EQ(w.ZLabel_event->text(), GetLangText(1104572, QStringLiteral("Event")));
    EXPECT_EQ(w.EventId(), 0);
}

// The numbers overlap on purpose: 9701 is the key of the wanted order and also the key of an item
// in order 9702. Message 9121 belongs to item 9712 of the wanted order, message 9122 to item 9701
// of the other one. A search that took the order's key for an item's key would find 9122.
TEST_F(CustomerExtrasTest, ABuyerOrdersItemMessagesAreFoundByTheOrder)
{
    // Order 9701 of Kovács Péter has items 9711 and 9712; a notice went out for item 9712,
    // and another for item 9701 of another order.
    for (const char *sql :
         {"insert into ziz_type (ziz_type_id, message_type_id, template) values (5, 1, 'Rendelt tétel "
          "megérkezett')",
          "insert into buyer_order_head (buyer_order_head_id, cus_id, order_prefix, order_year, "
          "order_serial) "
          "values (9701, 101, 'VR', 2026, 57)",
          "insert into buyer_order_head (buyer_order_head_id, cus_id) values (9702, 101)",
          "insert into buyer_order (buyer_order_id, art_id, ordered_quantity, buyer_order_head_id) values "
          "(9711, 4, 1, 9701)",
          "insert into buyer_order (buyer_order_id, art_id, ordered_quantity, buyer_order_head_id) values "
          "(9712, 4, 1, 9701)",
          "insert into buyer_order (buyer_order_id, art_id, ordered_quantity, buyer_order_head_id) values "
          "(9701, 4, 1, 9702)",
          "insert into ziz (id, sender_id, recipient_id, ziz_type_id, ziz_status, ziz_recipient, ziz_text, "
          "date_new) "
          "values (9121, 1, 101, 5, 50, '+36 30 555 1101', 'A rendelt fékbetét megérkezett.', '2026-12-12 "
          "08:00:00')",
          "insert into ziz (id, sender_id, recipient_id, ziz_type_id, ziz_status, ziz_recipient, ziz_text, "
          "date_new) "
          "values (9122, 1, 101, 5, 50, '+36 30 555 1101', 'A másik rendelés tétele megérkezett.', "
          "'2026-12-12 09:00:00')",
          "insert into ziz_event (id, event, ziz_type_id) values (9121, '9712', 5)",
          "insert into ziz_event (id, event, ziz_type_id) values (9122, '9701', 5)",
          "insert into ziz_event_lnk (event_id, ziz_id) values (9121, 9121)",
          "insert into ziz_event_lnk (event_id, ziz_id) values (9122, 9122)"})
        serverSql(QString::fromUtf8(sql));
    // A new session is started after the message type and the orders were written, and the browser
    // is created only then.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TSentMessagesOptions options;
    options.recipientId = 101;
    options.messageType = 5;
    // For message type 5 the option carries the key of the order, although the stored events carry
    // the keys of items.
    options.eventId = 9701;
    Tsms_allshow_frm w(options);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.get_choosed_ziz_type_id(), 5);
    // Opened for the order, the editor shows the order's number.
    EXPECT_EQ(w.comboe_event->text(),
              serverValue(QStringLiteral("select prefix_str(order_prefix, order_year, order_serial) from "
                                         "buyer_order_head where bhead_id = 9701")));
    // Keeps the comparison above from passing on two empty texts.
    EXPECT_FALSE(w.comboe_event->text().trimmed().isEmpty());
    click(w.btn_search);
    // The way to this one result is order 9701, its items 9711 and 9712, the event with the text
    // '9712', then message 9121. The event '9701' leads to the item of order 9702 and must stay
    // out.
    EXPECT_EQ(GridFieldColumn(w.tv, "text"), QStringList{QStringLiteral("A rendelt fékbetét megérkezett.")});

    // Chosen in the buyer orders' register (a stand-in here: that area is not in this
    // program), an item leads to its order's messages: the server gives the item's order.
    TModuleOpeners::Register(QStringLiteral("ChooseBuyerOrderItems"), [](QWidget *, const QVariantList &a) {
        *static_cast<int *>(a.value(3).value<void *>()) = 9712;
        *static_cast<QString *>(a.value(4).value<void *>()) = QStringLiteral("VR-2026/57 fékbetét");
        // Here the key went into argument 3 and the text into argument 4, one place earlier than
        // in the repair orders' opener; the two calls have different argument lists.
        return true;
    });
    // The second window gets the same recipient and message type but no event, so whatever event
    // it ends up with comes from the choice made in it.
    options.eventId = 0;
    Tsms_allshow_frm chosen(options);
    chosen.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chosen));
    chosen.comboe_event->setFocus();
    // A few letters are enough: leaving the field with a typed text calls the register, and the
    // answer comes from the opener above.
    typeText(chosen.comboe_event, QStringLiteral("VR"));
    pressKey(chosen.comboe_event, Qt::Key_Tab);
    TModuleOpeners::Unregister(QStringLiteral("ChooseBuyerOrderItems"));
    // The fragment is part of the message for an event without messages. Its absence shows that
    // item 9712 was turned into something that has messages.
    EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("nem tartozik")))
        << dialogs.messages().join(u'|').toStdString();
    click(chosen.btn_search);
    // The same single message is found as in the window opened for the order, so both ways lead to
    // the same event.
    EXPECT_EQ(GridFieldColumn(chosen.tv, "text"), QStringList{QStringLiteral("A rendelt fékbetét megérkezett.")});
}

// The period is not calculated here: the dates shown in the dialog are noted and compared with
// those that arrive in the browser, so the test holds on any day and for a month of any length.
TEST_F(CustomerExtrasTest, TheCreationDatesTakeAPeriodOfTheDialog)
{
    TSentMessagesOptions options;
    options.recipientId = 101;
    Tsms_allshow_frm w(options);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QDate shownFrom, shownTo;
    // The handler has to exist before the click that opens the dialog: that click does not return
    // until the modal dialog is closed, and the handler is what closes it.
    choosertest::OnModal<TfrmDateInterval> dialog([&](TfrmDateInterval *d) {
        click(d->btnLastMonth);
        // Read while the dialog is still there and after the period button has set both editors.
        // The values are kept outside the handler, since the dialog cannot be used after it
        // closes.
        shownFrom = qiro::partners::CardPageDate(d->medFrom);
        shownTo = qiro::partners::CardPageDate(d->medTo);
        // OK is pressed only if the dialog is still open, so a period button that closes the
        // dialog by itself is accepted too.
        if (d->isVisible())
            click(d->btnOK);
    });
    click(w.rb_date_choi);
    // Without this check a dialog that did not come up would leave both noted dates invalid, and
    // the comparisons below would be made with them.
    ASSERT_TRUE(dialog.answered());
    // A month back from today, as the dialog's own editors had it.
    EXPECT_EQ(qiro::partners::CardPageDate(w.datee_creadate_from), shownFrom);
    EXPECT_EQ(qiro::partners::CardPageDate(w.datee_creadate_to), shownTo);
    // Two limits that hold on any day: the period is longer than a single day and does not reach
    // into the future.
    EXPECT_LT(shownFrom, shownTo);
    EXPECT_LE(shownTo, qiro::ClockToday());
}

// The opening arguments come as a plain list in which the position gives the meaning. The three
// lists differ in length and content to show which position fills which option and what holds when
// the list ends early.
TEST_F(CustomerExtrasTest, TheMainMenuOpensTodaysMessages)
{
    // The 1 at index 2 asks for the default criteria. The list ends at index 4, so the date mode,
    // read from index 7 in the long form, takes its default 0; the -1 at the end is not the date
    // mode.
    const TSentMessagesOptions o = SentMessagesOptionsOf({0, 0, 1, 0, -1});
    EXPECT_TRUE(o.loadDefault);
    EXPECT_EQ(o.dateMode, 0);
    EXPECT_EQ(o.recipientId, 0);
    // The card's form names its partner at index 1. The -1 at index 3 must not be taken for the
    // date mode, which is the 0 at index 7.
    const TSentMessagesOptions card =
        SentMessagesOptionsOf({0, 101, 0, -1, 0, QString(), QString(), 0, false, 0, QString()});
    EXPECT_EQ(card.recipientId, 101);
    EXPECT_EQ(card.dateMode, 0);
    EXPECT_FALSE(card.loadDefault);
    // Here index 7 holds -1, and the text at index 10 becomes the event's text.
    const TSentMessagesOptions vin =
        SentMessagesOptionsOf({0, 0, 0, 0, 0, QString(), QString(), -1, false, 0, QStringLiteral("WVWZZZ")});
    EXPECT_EQ(vin.dateMode, -1);
    EXPECT_EQ(vin.eventText, QStringLiteral("WVWZZZ"));
    // The window is not shown and nothing is searched: the dates are already set when the
    // constructor is done. Date mode 0 gives today for both ends of the period.
    Tsms_allshow_frm w(o);
    EXPECT_EQ(qiro::partners::CardPageDate(w.datee_creadate_from), qiro::ClockToday());
    EXPECT_EQ(qiro::partners::CardPageDate(w.datee_creadate_to), qiro::ClockToday());
}

// Fixture for the register of data controllers. It owns the register window, which each test opens
// itself, so a test can first write the rows that the window should list.
class GdprControllersTest : public PartnerRegisterTest
{
protected:
    void openRegister()
    {
        // The window is waited for because the tests click and focus in it right away. A failed
        // ASSERT here leaves only this method, not the test that called it.
        reg = std::make_unique<Tcustomer_gdpr_data_controller_frm>();
        reg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(reg.get()));
    }
    void focus(const QString &name)
    {
        // Makes the named controller the current row, which the register's buttons then act on.
        // Since the search is by displayed name, a controller hidden by the deleted filter cannot
        // be focused and fails here with the list printed.
        const int row = int(GridFieldColumn(reg->tv, "data_controller_name").indexOf(name));
        ASSERT_GE(row, 0) << GridFieldColumn(reg->tv, "data_controller_name").join(u'|').toStdString();
        reg->tv->setFocus();
        reg->tv->SetFocusedRowIndex(row);
    }
    void TearDown() override
    {
        // The register window is destroyed first, while the session and the data it was opened
        // with still stand; the base class clears up afterwards.
        reg.reset();
        PartnerRegisterTest::TearDown();
    }
    // Empty until openRegister is called; a second call would replace the window with a new one.
    std::unique_ptr<Tcustomer_gdpr_data_controller_frm> reg;
};

// The register lists the own company first, then the controllers by name.
TEST_F(GdprControllersTest, TheOwnCompanyComesFirstThenTheControllersByName)
{
    // A third controller is added whose name comes before that of the second in the alphabet.
    // Since its key is the higher one, a list ordered by key would fail the test.
    serverSql(QStringLiteral("insert into data_controller (controller_id, data_controller_id, self_flag, "
                             "default_retention_time) values (3, 104, NULL, 365)"));
    // The names are read from the server, so the test depends on the partners' keys and not on how
    // they are called.
    const QString own = serverValue(QStringLiteral("select cus_name from customer where cus_id = 1"));
    const QString earlier = serverValue(QStringLiteral("select cus_name from customer where cus_id = 104"));
    openRegister();
    EXPECT_EQ(GridFieldColumn(reg->tv, "data_controller_name"),
              (QStringList{own, earlier, qiro::test::kDunakanyarFlotta}));
}

// One long run on the same register: the refusals come first and change nothing, then the other
// controller is edited, doubled, deleted and restored. The later counts rely on the earlier
// refusals having written nothing.
TEST_F(GdprControllersTest, TheOwnCompanyStaysAndBrandsAndPartnersAreNotShared)
{
    const QString own = serverValue(QStringLiteral("select cus_name from customer where cus_id = 1"));
    const QString other = qiro::test::kDunakanyarFlotta;
    openRegister();
    EXPECT_EQ(GridFieldColumn(reg->tv, "data_controller_name"), (QStringList{own, other}));
    EXPECT_EQ(GridFieldColumn(reg->tv, "data_controller_self_flag").value(0), QStringLiteral("Y"));

    // The own company's record is not deleted.
    focus(own);
    click(reg->b_del_rec);
    // The refusal comes at once, with no question to answer before it. The query then reads a dash
    // for an empty deletion mark, so the record is still live.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("\"Saját cég\" típusú rekord nem törölhető!"));
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from data_controller where controller_id = 1")),
              QStringLiteral("-"));

    // The own company's controller and brands cannot be changed in its editor.
    {
        // The editor is modal, so its checks run in the handler while the click on the modify
        // button is still waiting. reject() closes it without saving.
        choosertest::OnModal<Tcustomer_gdpr_data_controller_insupd_frm> edit(
            [](Tcustomer_gdpr_data_controller_insupd_frm *d) {
                EXPECT_TRUE(d->cmbe_data_controller->isReadOnly());
                EXPECT_FALSE(d->cmbe_brand->isEnabled());
                // As many brands are ticked as are listed, so nothing in the own company's list is
                // left unticked.
                EXPECT_EQ(d->CheckedBrands().size(), d->cmbe_brand->count());
                d->reject();
            });
        click(reg->b_mod_rec);
        ASSERT_TRUE(edit.answered());
    }

    // The other controller: FORD belongs to the own company; KIA is free.
    focus(other);
    {
        choosertest::OnModal<Tcustomer_gdpr_data_controller_insupd_frm> edit(
            [&](Tcustomer_gdpr_data_controller_insupd_frm *d) {
                // The stored retention time is shown first; the last click on OK below changes it
                // from 730 to 365.
                EXPECT_EQ(d->cue_default_retention_time->value(), 730);
                for (int i = 0; i < d->cmbe_brand->count(); ++i)
                    if (d->cmbe_brand->item(i)->text() == QLatin1String("FORD"))
                        d->cmbe_brand->item(i)->setCheckState(Qt::Checked);
                // OK is pressed three times in this one dialog. The first two are refused, for the
                // brand and for the retention time, and must leave the dialog open with its
                // contents; only the third may save and close it.
                click(d->btn_Ok);
                EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Egy márka csak egy adatkezelőnél adható meg!"));
                EXPECT_TRUE(d->isVisible());
                // No retention time is refused too.
                for (int i = 0; i < d->cmbe_brand->count(); ++i)
                    d->cmbe_brand->item(i)->setCheckState(d->cmbe_brand->item(i)->text() == QLatin1String("KIA")
                                                               ? Qt::Checked
                                                               : Qt::Unchecked);
                // The brand held by the own company was cleared just before and the free one
                // ticked, so the zero is the only reason left for a refusal.
                d->cue_default_retention_time->setValue(0);
                click(d->btn_Ok);
                EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Alap érvényességi idő kötelező!"));
                d->cue_default_retention_time->setValue(365);
                click(d->btn_Ok);
            });
        click(reg->b_mod_rec);
        ASSERT_TRUE(edit.answered());
    }
    // group_concat joins the keys of all brands stored for the controller, so a plain "2" means
    // that exactly one was saved; a brand left over from the refused attempt would show as a
    // second key.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(brand_id) from data_controller_brand where "
                                         "controller_id = 2")),
              QStringLiteral("2"));
    EXPECT_EQ(serverValue(QStringLiteral("select default_retention_time from data_controller where controller_id = 2")),
              QStringLiteral("365"));
    // The server holds the same rule: a brand of another controller is refused.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from data_controller_brand where brand_id = 1")),
              QStringLiteral("1"));

    // A new record for a partner that already has a live one: "Duplikált adatkezelő!".
    {
        choosertest::OnModal<Tcustomer_gdpr_data_controller_insupd_frm> edit(
            [&](Tcustomer_gdpr_data_controller_insupd_frm *d) {
                // As the partner chooser leaves the field: the name and the partner's id.
                d->cmbe_data_controller->setText(other);
                // The text alone is not a choice; the partner's key goes with it as the custom
                // value. The retention time below is valid, so that only the duplicate can be
                // refused.
                d->cmbe_data_controller->SetCustomValue(dunakanyarId().toInt());
                d->cue_default_retention_time->setValue(100);
                click(d->btn_Ok);
                EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Duplikált adatkezelő!"));
                d->reject();
            });
        click(reg->b_new_rec);
        ASSERT_TRUE(edit.answered());
    }
    // Still two records, so the refused one was not written.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from data_controller")), QStringLiteral("2"));

    // Deleted, then shown with "Törölt" grey together with the live one, and restored.
    focus(other);
    // The answer is set before the click, because the question is asked and answered while the
    // click is being handled.
    dialogs.answerNext(mrYes);
    click(reg->b_del_rec);
    // Deleting writes a mark into the record and keeps the row, which is what makes the restore
    // below possible.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from data_controller where controller_id = 2")),
              QStringLiteral("y"));
    // With the box unticked the deleted controller leaves the list, and the column with the
    // deletion mark is hidden because it would have nothing to tell.
    EXPECT_EQ(GridFieldColumn(reg->tv, "data_controller_name"), QStringList{own});
    EXPECT_FALSE(reg->tv->ColumnByFieldName(QStringLiteral("deleted_flag"))->Visible());
    // The box goes through three states, one per click: unticked shows the live records, grey
    // shows all, ticked shows only the deleted ones. The mark's column is needed in the grey state
    // to tell the rows apart.
    click(reg->cbx_deleted_too); // grey: all, with the column
    ASSERT_EQ(reg->cbx_deleted_too->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(GridFieldColumn(reg->tv, "data_controller_name").size(), 2);
    EXPECT_TRUE(reg->tv->ColumnByFieldName(QStringLiteral("deleted_flag"))->Visible());
    click(reg->cbx_deleted_too); // ticked: the deleted ones
    ASSERT_EQ(reg->cbx_deleted_too->checkState(), Qt::Checked);
    EXPECT_EQ(GridFieldColumn(reg->tv, "data_controller_name"), QStringList{other});
    // The list was filled again by the filter, so the row is focused anew before the buttons are
    // checked. On a deleted record the delete button becomes the restore button and editing is
    // disabled.
    focus(other);
    EXPECT_EQ(reg->b_del_rec->text(), GetLangText(1000143, QStringLiteral("Visszaállít")));
    EXPECT_FALSE(reg->b_mod_rec->isEnabled());
    dialogs.answerNext(mrYes);
    click(reg->b_del_rec);
    // The restore empties the mark in the same row; the dash stands for the empty value.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from data_controller where controller_id = 2")),
              QStringLiteral("-"));
}

// --- The invoice delivery type after the e-mail list, the hand-over to SAP and the
// tablet, the outside registers' addresses and the web address. --------------------------

TEST(InvoiceTransmissionAfterEmails, FollowsTheNotificationAddress)
{
    // Each row gives the current delivery type, whether there is a notification address and
    // whether it is validated, then the expected type and the end of the message. Printing turns
    // into notification only when both are true; with an address not yet validated it stays and
    // the message announces the change. Without a notification address the two electronic types
    // fall back to printing without a word.
    const struct
    {
        const char *type;
        bool notification, validated;
        const char *result;
        const char *says; // the end of the message, empty: none
    } cases[] = {
        {"print", true, true, "invoice_notification", "állítottuk ,de ez kézzel visszaállítható"},
        {"print", true, false, "print", "fogjuk állítani, ha a validáció megtörténik ,de ez kézzel visszaállítható"},
        {"email", true, true, "email", ""},
        {"email", false, false, "print", ""},
        {"invoice_notification", false, true, "print", ""},
        {"print", false, false, "print", ""},
    };
    for (const auto &c : cases) {
        // The function takes the state and gives back the new type with its message; it asks
        // nothing and stores nothing that the test would have to prepare.
        const TTransmissionAfterEmails t =
            InvoiceTransmissionAfterEmails(QString::fromLatin1(c.type), c.notification, c.validated);
        EXPECT_EQ(t.type, QString::fromLatin1(c.result)) << c.type << c.notification << c.validated;
        // An empty expected text means that no message at all may come. Otherwise only the end is
        // compared, so the beginning of the sentence is free to change.
        if (*c.says)
            EXPECT_TRUE(t.message.endsWith(QString::fromUtf8(c.says))) << t.message.toStdString();
        else
            EXPECT_TRUE(t.message.isEmpty()) << t.message.toStdString();
    }
}

// Shows two different ways of building an address: one register takes its value as a query
// parameter, the other takes the company number as part of the path and only the name as a
// parameter.
TEST(OutsideRegisterAddresses, AreBuiltFromTheSettingsWithEncodedValues)
{
    using qiro::partners::FinstatUrl;
    using qiro::partners::SlovakRegisterUrl;
    const QString orsr = QStringLiteral("https://www.orsr.sk");
    // When both values are given, the company number decides and the name is not used. Its blanks
    // stay in the value and are written as plus signs.
    EXPECT_EQ(SlovakRegisterUrl(orsr, QStringLiteral("12 345 678"), QStringLiteral("Auto Kft")).toString(),
              QStringLiteral("https://www.orsr.sk/hladaj_ico.asp?ICO=12+345+678"));
    EXPECT_EQ(SlovakRegisterUrl(orsr, QString(), QStringLiteral("Auto Kft")).toString(),
              QStringLiteral("https://www.orsr.sk/hladaj_subjekt.asp?OBMENO=Auto+Kft"));
    // Characters with a meaning of their own in a query must be encoded: a bare & would begin
    // another parameter, and a bare + would be read as a blank.
    EXPECT_EQ(SlovakRegisterUrl(orsr, QString(), QStringLiteral("A&B=C+D")).toString(),
              QStringLiteral("https://www.orsr.sk/hladaj_subjekt.asp?OBMENO=A%26B%3DC%2BD"));
    // A number of blanks counts as no number; with no name either there is nothing to look for,
    // and the address given back is invalid.
    EXPECT_FALSE(SlovakRegisterUrl(orsr, QStringLiteral(" "), QString()).isValid());
    // In this register the number stands in the path and its blanks are dropped, so "12 345 678"
    // becomes 12345678.
    EXPECT_EQ(FinstatUrl(QStringLiteral("https://finstat.sk/"), QStringLiteral("12 345 678"), QString()).toString(),
              QStringLiteral("https://finstat.sk/12345678"));
    // The slash is written as %2F, so the value remains one piece of the path and cannot lead to
    // another directory of the site.
    EXPECT_EQ(FinstatUrl(QStringLiteral("https://finstat.sk/"), QStringLiteral("../x"), QString()).toString(),
              QStringLiteral("https://finstat.sk/..%2Fx"));
    EXPECT_EQ(FinstatUrl(QStringLiteral("https://finstat.sk/"), QString(), QStringLiteral("Auto Kft")).toString(),
              QStringLiteral("https://finstat.sk/Hladaj?query=Auto+Kft"));
    // Only a web address is a base.
    EXPECT_FALSE(SlovakRegisterUrl(QStringLiteral("file:///etc"), QStringLiteral("1"), QString()).isValid());
    EXPECT_FALSE(FinstatUrl(QStringLiteral("javascript:alert(1)"), QStringLiteral("1"), QString()).isValid());
}

// In the controller's editor a partner's name typed without choosing is chosen on leaving
// the field.
TEST_F(GdprControllersTest, AControllerTypedInTheEditorIsChosenOnLeaving)
{
    openRegister();
    QString text;
    // Starts at -1, so a failure shows whether the handler ever read the field or found it without
    // a chosen partner.
    int id = -1;
    {
        choosertest::OnModal<Tcustomer_gdpr_data_controller_insupd_frm> edit(
            [&](Tcustomer_gdpr_data_controller_insupd_frm *d) {
                // The editor must be the active window, since the focus events that start the
                // choice on leaving the field depend on it. An ASSERT in a handler leaves the
                // handler only.
                ASSERT_TRUE(qiro::test::showAndActivate(d));
                d->cmbe_data_controller->setFocus();
                typeText(d->cmbe_data_controller, QStringLiteral("Kiss M"));
                pressKey(d->cmbe_data_controller, Qt::Key_Tab);
                // Text and key are copied out while the editor still exists. It is then closed
                // without saving, because only the choice is of interest here.
                text = d->cmbe_data_controller->text();
                id = d->cmbe_data_controller->CustomValue().toInt();
                d->reject();
            });
        click(reg->b_new_rec);
        ASSERT_TRUE(edit.answered());
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Kiss Márta"))) << text.toStdString();
    EXPECT_EQ(id, 112) << dialogs.messages().join(u'|').toStdString();
}

// The same controller criterion is filled by the chooser, dropped by typing, left empty by a
// cancelled choice and removed by the clear button. Text and key have to change together at each
// step.
TEST_F(CustomerExtrasTest, TheSearchTakesItsDataControllerFromTheRegister)
{
    // Kovács Péter made his statement to the other controller too; only he is found by it.
    serverSql(QStringLiteral("insert into customer_gdpr_data (id, partner_id, controller_id, pdp_statement_exists) "
                             "values (9901, 101, 2, 'Y')"));
    // The statements per controller are a setting, so it is switched on and a new session started
    // before the search window is opened.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = "
                             "'customer_gdpr_multi_data_management_active'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString other = qiro::test::kDunakanyarFlotta;
    TfrmCustomer *w = open();
    w->pc_search->setCurrentWidget(w->ts_search_pdp_filters);
    TZComboEdit *field = w->cmbe_customer_gdpr_data_controller_id_search;
    ASSERT_TRUE(field->isVisible());

    // The button opens the register as a chooser; the chosen controller fills the field.
    QStringList listed;
    {
        // The window is the same class as the register of the menu, opened here to choose from: it
        // shows an OK button, and new records can still be added.
        choosertest::OnModal<Tcustomer_gdpr_data_controller_frm> chooser([&](Tcustomer_gdpr_data_controller_frm *c) {
            listed = GridFieldColumn(c->tv, "data_controller_name");
            EXPECT_TRUE(c->b_ok->isVisible());
            EXPECT_TRUE(c->b_new_rec->isVisible());
            const int row = int(listed.indexOf(other));
            ASSERT_GE(row, 0);
            c->tv->setFocus();
            c->tv->SetFocusedRowIndex(row);
            click(c->b_ok);
        });
        QTest::mouseClick(field->Button(), Qt::LeftButton);
        ASSERT_TRUE(chooser.answered());
    }
    EXPECT_EQ(listed.size(), 2);
    EXPECT_EQ(field->text(), other);
    // The field keeps the controller's key, 2, and not the key of the partner behind it, as the
    // controller editor's field does.
    EXPECT_EQ(field->CustomValue().toInt(), 2);
    // The star at the end of the tab's caption marks a page that holds a criterion, also while
    // another page is in front.
    EXPECT_TRUE(w->pc_search->tabText(w->pc_search->indexOf(w->ts_search_pdp_filters)).endsWith(QStringLiteral(" *")));
    // The search may ask whether to go on with so few criteria, and here "no" is the answer that
    // lets it run. The usual default answer is put back right after, so later dialogs are not
    // answered with no.
    dialogs.setDefaultAnswer(mrNo); // few criteria: search anyway
    click(w->btn_search);
    dialogs.setDefaultAnswer(mrOk);
    ASSERT_TRUE(w->qrySearch()->Active()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(column(QStringLiteral("Név")), QStringList{QStringLiteral("Kovács Péter")});
    // The result alone could come from another criterion; the statement sent shows that the
    // controller took part in the search.
    EXPECT_TRUE(w->LastSearchSql().join(u'\n').contains(QLatin1String("gdpr.controller_id")));

    // Typing forgets the chosen one; leaving with a typed name opens the chooser, and
    // cancelling it leaves no controller chosen.
    ASSERT_TRUE(qiro::test::showAndActivate(w));
    field->setFocus();
    field->selectAll();
    typeText(field, QStringLiteral("Sajat"));
    // Written as "not above zero", so an empty value and a zero both count as no controller
    // chosen.
    EXPECT_FALSE(field->CustomValue().toInt() > 0);
    {
        choosertest::OnModal<Tcustomer_gdpr_data_controller_frm> chooser(
            [&](Tcustomer_gdpr_data_controller_frm *c) { c->reject(); });
        pressKey(field, Qt::Key_Tab);
        ASSERT_TRUE(chooser.answered());
    }
    EXPECT_FALSE(w->SearchCriteria().controllerId > 0);

    // Clearing the criteria empties it.
    field->setText(other);
    // Text and key are set directly, as after a choice, because the cancelled chooser left the
    // field without one.
    field->SetCustomValue(2);
    click(w->btnDeleteFilter);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(field->CustomValue().toInt() > 0);
}

// The reply of the server is passed through the function that turns it into an image number and a
// hint, so both the call and the reading of its answer are tested together.
TEST_F(CustomerExtrasTest, TheCzechRegisterAnswerSetsTheImageAndHint)
{
    const auto status = [&](const char *dic) {
        const QVariant reply =
            dm->GetAppSession()->Call(QStringLiteral("Ares.getStatusNespolehlivyPlatce"), {QString::fromLatin1(dic)});
        return qiro::partners::CzVatPayerStatus(reply);
    };
    const auto unreliable = status("CZ27082440");
    EXPECT_EQ(unreliable.image, 2);
    // Three carriage returns make four lines, the last of which ends with the date.
    EXPECT_EQ(unreliable.hint.count(u'\r'), 3);
    EXPECT_TRUE(unreliable.hint.endsWith(QStringLiteral("2026-03-02"))) << unreliable.hint.toStdString();
    EXPECT_EQ(status("CZ25596641").image, 4);
    EXPECT_EQ(status("CZ00000000").image, 0);
    // An empty number gives image 1 and no hint, and so differs from a number for which the answer
    // is image 0.
    EXPECT_EQ(status("").image, 1);
    EXPECT_TRUE(status("").hint.isEmpty());
}

// One button serves two kinds of hand-over, and its caption tells which. The first half tries the
// club's interface, including the refusal of a supplier, the second half the tablet.
TEST_F(CustomerExtrasTest, SapHandOverRefusesASupplierAndTheTabletGetsThePartner)
{
    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('MotorligaInterface', "
                             "'send_customer')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmCustomer *w = open();
    ASSERT_TRUE(w->bt_sap->isVisibleTo(w));
    EXPECT_EQ(w->bt_sap->text(), QStringLiteral("SAP-ba küldés"));
    typeText(w->e_search_full_name, QStringLiteral("Kovács P"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    focusRow(QStringLiteral("Kovács Péter"));
    click(w->bt_sap);
    // Only the beginning is compared, as the identifier that follows is given by the server; the
    // blank in front belongs to the text.
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral(" SAP vevőazonosító: ")))
        << dialogs.messages().last().toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from sap_customer_send where cus_id = 101")),
              QStringLiteral("1"));

    // A supplier (group code 20) is refused before any call.
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, cus_id, custype_id) values "
                             "(9901, null, 101, 2)"));
    // The partner becomes a supplier in the table while the list stays open with its row focused.
    // The refusal must therefore work without a new search or login, and the count below must
    // still be the one from the first sending.
    click(w->bt_sap);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Szállító nem küldhető az SAP-ba!"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from sap_customer_send where cus_id = 101")),
              QStringLiteral("1"));
    // The window is closed before the setting changes and the new session begins; the pointer is
    // filled again by the next open().
    window.reset();

    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'qiroconnect_salesforce_tablet_enabled'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    w = open();
    // The interface entered at the beginning is still installed, so with both hand-overs available
    // the button is the tablet's.
    EXPECT_EQ(w->bt_sap->text(), QStringLiteral("Tablet"));
    typeText(w->e_search_full_name, QStringLiteral("Kovács P"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    focusRow(QStringLiteral("Kovács Péter"));
    click(w->bt_sap);
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("Kontakt bol označený")))
        << dialogs.messages().last().toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from customer_tablet_queue where cus_id = 101")),
              QStringLiteral("1"));
}

// A saved card reaches the club's SAP where its interface is installed, and the sales
// tablet where it is connected; elsewhere a save sends nothing.
TEST_F(CustomerExtrasTest, ASavedCardIsHandedToTheClubsSapAndToTheTablet)
{
    // The three cases run in one test on one database, so each round first brings the settings and
    // both queues to a known state, whatever the previous round left.
    const struct
    {
        const char *name;
        bool club, tablet;
    } cases[] = {{"neither", false, false}, {"the club", true, false}, {"the tablet", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("delete from installed_interface where name = 'MotorligaInterface'"));
        if (c.club)
            serverSql(QStringLiteral("insert into installed_interface (name, method) values ('MotorligaInterface', "
                                     "'send_customer')"));
        // The value is put in with its own quotes because null must stand without them: 'null' in
        // quotes would be a text and not an empty flag.
        serverSql(QStringLiteral("update system_params set flag = %1 where code = "
                                 "'qiroconnect_salesforce_tablet_enabled'")
                      .arg(c.tablet ? QStringLiteral("'y'") : QStringLiteral("null")));
        // Both queues are emptied for the partner, so the counts after the save belong to this
        // round alone.
        serverSql(QStringLiteral("delete from sap_customer_send where cus_id = 101"));
        serverSql(QStringLiteral("delete from customer_tablet_queue where cus_id = 101"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
        w->e_place->setFocus();
        w->e_place->selectAll();
        // The text must differ from the stored one for the save to have a change to write. The
        // rounds alternate between two texts, so each save after the first finds the other one in
        // the field.
        typeText(w->e_place, QString::fromUtf8(c.club ? "osztályvezető" : "ügyvezető"));
        const qsizetype before = dialogs.messages().size();
        click(w->b_save);
        // A finished save returns to the search page; if it was stopped, the card stays in front
        // and the messages printed here tell why.
        ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_search) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from sap_customer_send where cus_id = 101")),
                  QString::fromLatin1(c.club ? "1" : "0"));
        // The count is compared first, so last() is not called on an empty list and an older
        // message is not taken for a new one. Comparing the result with the case's flag also
        // proves that no such message appears where the club is not connected.
        EXPECT_EQ(dialogs.messages().size() > before && dialogs.messages().last().startsWith(
                                                            QStringLiteral(" SAP vevőazonosító: ")),
                  c.club)
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from customer_tablet_queue where cus_id = 101")),
                  QString::fromLatin1(c.tablet ? "1" : "0"));
        window.reset();
    }
    // The interface and the flag are taken back after the last round, so both are off when the
    // test ends.
    serverSql(QStringLiteral("delete from installed_interface where name = 'MotorligaInterface'"));
    serverSql(QStringLiteral("update system_params set flag = null where code = 'qiroconnect_salesforce_tablet_enabled'"));
}

// Where the club's system is connected, a supplier's card is not changed here: neither
// "Módosít" of the list nor "Módosítás" of the card starts an edit; other partners, and
// suppliers elsewhere, are edited.
TEST_F(CustomerExtrasTest, ASuppliersCardIsNotChangedWhereTheClubKeepsTheSuppliers)
{
    // Being a supplier or having the club's interface is not enough by itself; the refusal is
    // expected only in the last row, where both hold.
    const struct
    {
        const char *name;
        bool club, supplier, refused;
    } cases[] = {{"a supplier, no club", false, true, false},
                 {"a partner, with the club", true, false, false},
                 {"a supplier, with the club", true, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("delete from installed_interface where name = 'MotorligaInterface'"));
        if (c.club)
            serverSql(QStringLiteral("insert into installed_interface (name, method) values ('MotorligaInterface', "
                                     "'send_customer')"));
        // The link carries a fixed key, so it can be removed and added again in each round without
        // clashing with itself.
        serverSql(QStringLiteral("delete from custype_link where custype_link_id = 9902"));
        if (c.supplier)
            serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, cus_id, custype_id) "
                                     "values (9902, null, 101, 2)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        TfrmCustomer *w = open();
        typeText(w->e_search_full_name, QStringLiteral("Kovács P"));
        pressKey(w->e_search_full_name, Qt::Key_Return);
        focusRow(QStringLiteral("Kovács Péter"));
        const qsizetype before = dialogs.messages().size();
        // The card's page in front is not enough to speak of editing, because viewing shows the
        // same page; the enabled save button makes the difference.
        const auto editing = [w] {
            return w->pc_main->currentWidget() == w->ts_customer_data && w->b_save->isEnabled();
        };
        click(w->b_customer_update);
        EXPECT_EQ(editing(), !c.refused) << dialogs.messages().join(u'|').toStdString();
        if (c.refused) {
            // Exactly one message must have come before the second button is tried, so that the
            // total of two below counts one refusal for each button.
            ASSERT_EQ(dialogs.messages().size(), before + 1);
            EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Szállító nem módosítható!"));
            // The card viewed: its own modify button refuses the same way.
            pressKey(w->tvSearch, Qt::Key_Return);
            ASSERT_EQ(w->pc_main->currentWidget(), w->ts_customer_data);
            // The button stays enabled for a supplier; the refusal comes when it is pressed.
            ASSERT_TRUE(w->b_update->isEnabled());
            click(w->b_update);
            EXPECT_FALSE(editing());
            // The text of the second refusal equals the first, so only the count shows that the
            // card's own button gave it.
            EXPECT_EQ(dialogs.messages().size(), before + 2);
            EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Szállító nem módosítható!"));
        }
        window.reset();
    }
}

// Where the sales tablet is connected, a partner edited on a tablet is not edited here
// meanwhile: the tablet's answer is shown and no edit starts; another partner is edited.
TEST_F(CustomerExtrasTest, APartnerEditedOnTheTabletIsNotEditedHere)
{
    // Set once before the loop, since the tablet is connected in both cases; only the partner's
    // row in the queue changes from round to round.
    serverSql(QStringLiteral(
        "update system_params set flag = 'y' where code = 'qiroconnect_salesforce_tablet_enabled'"));
    const struct
    {
        const char *name;
        bool onTablet;
    } cases[] = {{"not on a tablet", false}, {"on a tablet", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("delete from customer_tablet_queue where cus_id = 101"));
        if (c.onTablet)
            serverSql(QStringLiteral("insert into customer_tablet_queue (id, cus_id, user_id, queued_at) values "
                                     "(9901, 101, 1, '2026-12-01 10:00:00')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        TfrmCustomer *w = open();
        typeText(w->e_search_full_name, QStringLiteral("Kovács P"));
        pressKey(w->e_search_full_name, Qt::Key_Return);
        focusRow(QStringLiteral("Kovács Péter"));
        const qsizetype before = dialogs.messages().size();
        click(w->b_customer_update);
        // Both conditions are needed, as a card opened only for viewing shows the same page with
        // saving disabled.
        const bool editing = w->pc_main->currentWidget() == w->ts_customer_data && w->b_save->isEnabled();
        EXPECT_EQ(editing, !c.onTablet) << dialogs.messages().join(u'|').toStdString();
        if (c.onTablet) {
            ASSERT_EQ(dialogs.messages().size(), before + 1);
            EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Prebieha editácia na tablete ! pin = y"));
        }
        window.reset();
    }
}

using qiro::test::UrlCatcher;

TEST_F(CustomerExtrasTest, TheWebAddressOpensOnlyAWebPage)
{
    // The catcher has to stand before the first click on the button, since it collects the
    // addresses the program opens and the test reads them from its list.
    UrlCatcher catcher;
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    // The button stands on the address's line, right of it (not loose in a corner of the card).
    const QRect edit(w->e_web_address->mapTo(w, QPoint(0, 0)), w->e_web_address->size());
    // Both rectangles are brought into the card's coordinates, because positions of widgets with
    // different parents cannot be compared directly.
    const QRect button(w->sb_web_address->mapTo(w, QPoint(0, 0)), w->sb_web_address->size());
    EXPECT_TRUE(w->sb_web_address->isVisible());
    // Three conditions place the button: it begins no further left than the field ends, the gap is
    // at most 30 pixels, and the middle of the field lies within the button's height.
    EXPECT_GE(button.left(), edit.right());
    EXPECT_LE(button.left() - edit.right(), 30);
    EXPECT_TRUE(button.top() <= edit.center().y() && edit.center().y() <= button.bottom());
    for (const char *text : {"file:///etc/passwd", "smb://server/share/x.exe"}) {
        w->e_web_address->setText(QString::fromLatin1(text));
        click(w->sb_web_address);
        // The refusal ends with the address it refused, which also ties the message to this round
        // of the loop.
        EXPECT_TRUE(dialogs.messages().last().endsWith(QString::fromLatin1(text))) << text;
    }
    w->e_web_address->setText(QStringLiteral("www.kovacs-peter.hu"));
    click(w->sb_web_address);
    // One address in all: the two refused ones must not have been collected along with the web
    // page.
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.first().toString(), QStringLiteral("http://www.kovacs-peter.hu"));
}

// The mail button hands the mail program the recipients only: a stored text cannot add
// a header field or an attachment, and one with a line break is refused.
TEST_F(CustomerExtrasTest, TheMailButtonOpensTheRecipientsOnly)
{
    // This catcher takes the mail scheme, so the addresses handed to the mail program can be read
    // here.
    UrlCatcher catcher(QStringLiteral("mailto"));
    TfrmCustomer *w = openCardToEdit(QStringLiteral("Kovács P"), QStringLiteral("Kovács Péter"));
    // Semicolons between addresses become commas. A question mark or a number sign stays part of
    // the recipient's text, a line break is refused with a message, and a field of blanks does
    // nothing and says nothing.
    const struct
    {
        const char *stored;
        const char *recipients; // nullptr: nothing opened
        bool refused;
    } cases[] = {
        {"kovacs.peter@example.hu;titkarsag@example.hu", "kovacs.peter@example.hu,titkarsag@example.hu", false},
        {"kovacs.peter@example.hu?attach=/etc/passwd", "kovacs.peter@example.hu?attach=/etc/passwd", false},
        {"kovacs.peter@example.hu#x", "kovacs.peter@example.hu#x", false},
        {"kovacs.peter@example.hu\r\nBcc: idegen@example.com", nullptr, true},
        {"   ", nullptr, false},
    };
    for (const auto &c : cases) {
        // Emptied in each round, so a count of one means that this very click opened one address.
        catcher.urls.clear();
        const int messages = int(dialogs.messages().size());
        w->ce_cus_email->setText(QString::fromUtf8(c.stored));
        click(w->sb_cus_email);
        // Compared with the flag both ways: the refused case must say something, the others must
        // stay silent, the blank one included.
        EXPECT_EQ(int(dialogs.messages().size()) > messages, c.refused) << c.stored;
        if (!c.recipients) {
            EXPECT_TRUE(catcher.urls.isEmpty()) << c.stored;
            continue;
        }
        ASSERT_EQ(catcher.urls.size(), 1) << c.stored;
        const QUrl url = catcher.urls.first();
        EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
        // Neither a query nor a fragment may come out of the stored text: a mail program would
        // read header fields from the query. The question mark has to be encoded to remain in the
        // path.
        EXPECT_FALSE(url.hasQuery()) << url.toString().toStdString();
        EXPECT_FALSE(url.hasFragment()) << url.toString().toStdString();
        // The path is decoded before comparing, so an encoded question mark reads as a question
        // mark again and the stored text can be compared as it was typed.
        EXPECT_EQ(url.path(QUrl::FullyDecoded), QString::fromUtf8(c.recipients));
    }
}

// A consent of one particular brand is kept in an outside system, so its row offers a button to
// open it there in place of the usual editing. The test needs the interface, a controller with
// that brand and the setting for several controllers together.
TEST_F(CustomerExtrasTest, MercedesConsentsOpenInOneDoc)
{
    UrlCatcher catcher(QStringLiteral("https"));
    // "or ignore" lets the statement pass if the interface is already entered.
    serverSql(QStringLiteral("insert or ignore into installed_interface (name, method) values ('MercedesOneDocInterface', "
                             "'get_deeplink_uri')"));
    serverSql(QStringLiteral("insert into data_controller (controller_id, data_controller_id, brand_name, "
                             "default_retention_time) values (3, 104, 'MERCEDES-BENZ', 365)"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = "
                             "'customer_gdpr_multi_data_management_active'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TCusGdprDataPage *page = openKovacsPage(&TfrmCustomer::ts_customer_gdpr_data, true);
    // The row is found by its brand, because the place of the new controller's row in the grid is
    // not fixed here.
    const int row = int(GridFieldColumn(page->tv_customer_gdpr_data, "BRAND_NAME").indexOf(QStringLiteral("MERCEDES-BENZ")));
    ASSERT_GE(row, 0);
    page->tv_customer_gdpr_data->setFocus();
    page->tv_customer_gdpr_data->SetFocusedRowIndex(row);
    // The buttons follow the focused row: here the usual modify button is hidden and the other one
    // shown, and for another brand it is the other way round.
    EXPECT_FALSE(page->btn_customer_gdpr_data_mod->isVisibleTo(page));
    ASSERT_TRUE(page->btn_onedoc->isVisibleTo(page));
    ASSERT_TRUE(page->btn_onedoc->isEnabled());
    click(page->btn_onedoc);
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls.first().toString(),
              QStringLiteral("https://onedoc.example.com/consent?party=B1A0C0DE-0101-4000-8000-000000000101"));
    // The server keeps one record of the request for the partner, so a single click must have made
    // a single call.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from onedoc_request where cus_id = 101")), QStringLiteral("1"));
    // Another brand's row keeps the usual buttons.
    page->tv_customer_gdpr_data->SetFocusedRowIndex(row == 0 ? 1 : 0);
    EXPECT_TRUE(page->btn_customer_gdpr_data_mod->isVisibleTo(page));
    EXPECT_FALSE(page->btn_onedoc->isVisibleTo(page));
}

TEST_F(CustomerExtrasTest, SimilarPartnersLeaveTheArchiveAndAnAttachmentTypeIsAskedFor)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'attachment_enabled'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmCustomer *w = open();
    click(w->cb_search_in_archive);
    ASSERT_TRUE(w->cb_search_in_archive->isChecked());
    // The two searches exclude each other: choosing similar partners clears the archive box and
    // disables it. Switching it off enables the archive box again, and only that is checked, not
    // whether the earlier tick returns.
    click(w->chk_synonym_cus);
    EXPECT_FALSE(w->cb_search_in_archive->isChecked());
    EXPECT_FALSE(w->cb_search_in_archive->isEnabled());
    click(w->chk_synonym_cus);
    EXPECT_TRUE(w->cb_search_in_archive->isEnabled());

    w->pc_search->setCurrentWidget(w->ts_search_validation_filters);
    // Grey means that the attachment is no criterion, and the type field is disabled with it.
    ASSERT_EQ(w->cb_ATTACHMENT_TYPE_EXISTS_search->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(w->cmbeAttachmentType->isEnabled());
    // The page scrolls on a small window: the box is brought into view and its mark
    // clicked (the box is wider than its caption).
    qiro::test::ScrollIntoView(w->cb_ATTACHMENT_TYPE_EXISTS_search);
    // The point lies half the height from the left and from the top: in a box 20 pixels high it is
    // (10, 10), on the mark itself.
    click(w->cb_ATTACHMENT_TYPE_EXISTS_search, {},
          QPoint(w->cb_ATTACHMENT_TYPE_EXISTS_search->height() / 2, w->cb_ATTACHMENT_TYPE_EXISTS_search->height() / 2));
    // checked: the type is asked for
    ASSERT_TRUE(w->cmbeAttachmentType->isEnabled());
    EXPECT_TRUE(w->cmbeAttachmentType->hasFocus());
    // Leaving the empty type field must give one message and bring the focus back, as a search for
    // an attachment needs its type.
    const int before = int(dialogs.records().size());
    pressKey(w->cmbeAttachmentType, Qt::Key_Tab);
    ASSERT_EQ(dialogs.records().size(), before + 1);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Melléklet típusa kötelező !"));
    QIRO_WAIT_TRUE(w->cmbeAttachmentType->hasFocus(), 5000);
    // Grey again: the type is forgotten and the field disabled.
    w->cmbeAttachmentType->setText(QStringLiteral("Forgalmi"));
    // Text and key are filled as a choice would leave them, so that turning the box grey has
    // something to clear.
    w->cmbeAttachmentType->SetCustomValue(2);
    w->cb_ATTACHMENT_TYPE_EXISTS_search->setCheckState(Qt::PartiallyChecked);
    EXPECT_TRUE(w->cmbeAttachmentType->text().isEmpty());
    EXPECT_FALSE(w->cmbeAttachmentType->isEnabled());
}

// A set of criteria is saved, cleared and loaded in one window, then applied by a second window
// opened the way the main menu does it. The saved set has to be the user's default for that last
// step.
TEST_F(CustomerExtrasTest, SentMessageCriteriaAreSavedAndTheDefaultSetOpensFromTheMenu)
{
    TSentMessagesOptions options;
    options.recipientId = 101;
    {
        Tsms_allshow_frm w(options);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        for (int i = 0; i < w.dbccbox_message_type->count(); ++i)
            if (w.dbccbox_message_type->item(i)->data(Qt::UserRole).toInt() == 3)
                w.dbccbox_message_type->item(i)->setCheckState(Qt::Checked);
        choosertest::OnModal<Tssc_saveform> save([](Tssc_saveform *form) {
            form->e_sscname->setFocus();
            typeText(form->e_sscname, QStringLiteral("Kovács e-mailjei"));
            // This mark makes the set the user's default; without it the set could still be loaded
            // by hand, but the menu's window would not apply it.
            click(form->chk_default_user);
            click(form->ZButton1);
            // If the form is still open after the save button, it is closed here, so the modal
            // dialog cannot hold up the whole test.
            if (form->isVisible())
                form->reject();
        });
        click(w.btn_crit_save);
        ASSERT_TRUE(save.answered());
        // The criteria are cleared and checked to be empty before loading, so what is found
        // afterwards comes from the saved set and not from what was left in the window.
        click(w.btn_crit_del);
        EXPECT_EQ(w.RecipientId(), 0);
        EXPECT_EQ(w.get_choosed_ziz_type_id(), 0);
        choosertest::OnModal<Tsscload_frm> load([](Tsscload_frm *form) {
            form->tv->setFocus();
            form->tv->SetFocusedRowIndex(0);
            click(form->b_ok);
        });
        click(w.btn_crits);
        ASSERT_TRUE(load.answered());
        EXPECT_EQ(w.RecipientId(), 101);
        EXPECT_EQ(w.get_choosed_ziz_type_id(), 3);
        click(w.btn_search);
        EXPECT_EQ(GridFieldColumn(w.tv, "phonenumber"), QStringList{QStringLiteral("kovacs.peter@example.hu")});
    }
    // The main menu's opening applies the user's default set.
    Tsms_allshow_frm menu(SentMessagesOptionsOf({0, 0, 1, 0, -1}));
    // The menu's list names no partner, so 101 and type 3 can only come from the saved default
    // set.
    EXPECT_EQ(menu.RecipientId(), 101);
    EXPECT_EQ(menu.get_choosed_ziz_type_id(), 3);
}

TEST_F(CustomerExtrasTest, TheCardAndTheMenuOpenTheirWindows)
{
    // The partners' openers are registered before the windows are asked for, since the menu
    // command below finds its window through them.
    RegisterPartnersModule();
    TCusMessagesPage *page = openKovacsPage(&TfrmCustomer::ts_ziz, false);
    EXPECT_EQ(page->btn_show_sended_messagae->text(), QStringLiteral("Sended messages"));
    int recipient = 0;
    {
        choosertest::OnModal<Tsms_allshow_frm> sent([&](Tsms_allshow_frm *w) {
            // Read inside the handler, because the window cannot be asked for it once it is
            // closed.
            recipient = w->RecipientId();
            w->reject();
        });
        click(page->btn_show_sended_messagae);
        ASSERT_TRUE(sent.answered());
    }
    EXPECT_EQ(recipient, 101);
    QStringList controllers;
    {
        choosertest::OnModal<Tcustomer_gdpr_data_controller_frm> reg([&](Tcustomer_gdpr_data_controller_frm *w) {
            controllers = GridFieldColumn(w->tv, "data_controller_name");
            w->reject();
        });
        TMenuCommand command;
        // The call names the module and the opener and passes no arguments, as the menu would; Run
        // is given no parent window.
        command.calls.append(TMenuCall{QStringLiteral("Open_customer_gdpr_data_controller"), {},
                                       QStringLiteral("partners"), QStringLiteral("Open_customer_gdpr_data_controller")});
        EXPECT_TRUE(TModuleOpeners::Run(nullptr, command));
        ASSERT_TRUE(reg.answered());
    }
    EXPECT_EQ(controllers.size(), 2);
}


TEST_F(CustomerExtrasTest, TheDataProtectionPeriodsOfferNoComingPeriods)
{
    TfrmCustomer *w = open();
    w->pc_search->setCurrentWidget(w->ts_search_pdp_filters);
    for (const int interval :
         {TfrmCustomer::sdiPdpLicenceBegin, TfrmCustomer::sdiPdpLicenceEnd, TfrmCustomer::sdiPdpLicenceRevocation}) {
        // Starts as true, the value that fails, so the test cannot pass unless the dialog was
        // really looked at.
        bool coming = true;
        choosertest::OnModal<TfrmDateInterval> dialog([&](TfrmDateInterval *d) {
            coming = d->btnnext7day->isVisible() || d->btnnext365day->isVisible();
            // Cancelled, so no period is taken over and the next round starts from an untouched
            // search.
            click(d->btnCancel);
        });
        // The three dashes stand for no period chosen, and the & before them marks the button's
        // shortcut letter in Qt.
        EXPECT_EQ(w->SearchDates[size_t(interval)].button->text(), QStringLiteral("&---"));
        click(w->SearchDates[size_t(interval)].button);
        ASSERT_TRUE(dialog.answered()) << interval;
        EXPECT_FALSE(coming) << interval;
    }
}
