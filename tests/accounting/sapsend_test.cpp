// The SAP exchange window against the reference server's stand-in, on status records this
// case seeds: the status list by page and filter, sending a waiting document and a
// customer (and the refusal of a document already booked), and a stored message shown.

#include "accountingsession.h"

#include "accounting/common/accountingservices.h"
#include "accounting/ledger/sapsend.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "qtwait.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QFile>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// The fixture seeds five status records, ids 97081 to 97085, whose interface names all begin with
// "T-", so that rows() can tell them from whatever else the server holds. Their interface types
// spread them over the window's pages, and their statuses cover a booked, a waiting and a failed
// exchange. The tests open the window through its module opener and do their checks inside a
// handler that runs while the window is up.
class SapSend : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal failure in the base SetUp() returns from that method alone, so without this
        // check the seeding would go on without a working session.
        if (HasFatalFailure())
            return;
        // The code of customer 6 is fixed here because the tests expect it back as text: in the
        // message after the customer is sent and from PartnerCode().
        serverSql(QStringLiteral("update customer set cus_code = 'T-CUS-6' where cus_id = 6"));
        serverSql(QStringLiteral(
            "insert into lga_status (lga_id, interface_type, interface_name, document_name, interface_status, "
            "sap_number, create_date, doc_type, cus_id, request_text, response_text) values "
            "(97081, 'response_qiro_sap_ledger', 'T-97081', 'TSZ-81', 'OK', '5100097081', sysdate, 'Kimenő számla', "
            "null, '<ledger doc=\"T-97081\"/>', '<result sap=\"5100097081\"/>'), "
            "(97082, 'response_qiro_sap_ledger', 'T-97082', 'TSZ-82', 'CAN_BE_SENT', null, sysdate, 'Kimenő számla', "
            "null, '<ledger doc=\"T-97082\"/>', null), "
            "(97083, 'request_qiro_sap_customer', 'T-CUS-6', 'Nagy Bt.', 'ERROR', 'T-CUS-6', sysdate, 'Vevő', 6, "
            "'<customer code=\"6\"/>', null), "
            "(97084, 'request_sap_qiro_vendor', 'T-SZ/84', 'Szállító Kft.', 'OK', 'V84', sysdate, 'Szállító', null, "
            "'<vendor code=\"84\"/>', null), "
            "(97085, 'request_sap_qiro_customer', 'T-VE/85', 'Vevő Zrt.', 'OK', 'C85', sysdate, 'Vevő', null, "
            "'<customer code=\"85\"/>', null)"));
        // Empties the record of calls, so that the next takeSent() in a test starts after the
        // seeding.
        takeSent();
    }
    // "name:status" of the case's rows in the list.
    static QStringList rows(Tfrm_motorliga_SAP *w)
    {
        // Walks the dataset with its own cursor, so the result follows the dataset's order rather
        // than the grid's, and the cursor is left at the end. A list that is not open gives an
        // empty result.
        QStringList out;
        TZRpcClientDBDataset *l = w->List();
        for (l->First(); l->Active() && !l->Eof(); l->Next()) {
            const QString name = l->FieldByName(QStringLiteral("INTERFACE_NAME"))->AsString();
            if (name.startsWith(QLatin1String("T-")))
                out << name + u':' + l->FieldByName(QStringLiteral("INTERFACE_STATUS"))->AsString();
        }
        return out;
    }
    // `at` chooses the grid alone, while the names come from List(), which takes no page. The
    // caller therefore has to switch to that page and search there first.
    static void focus(Tfrm_motorliga_SAP *w, int at, const QString &name)
    {
        TZcxGridDBTableView *tv = w->page.at(at).tv;
        TZRpcClientDBDataset *l = w->List();
        // The grid row is translated by RowPosition() before the dataset is read, since a row
        // number in the grid need not be the record's position in the dataset.
        for (int row = 0; row < tv->RowCount(); ++row)
            if (l->ValueAt(tv->RowPosition(row), l->FindField(QStringLiteral("INTERFACE_NAME"))).toString() == name) {
                tv->SetFocusedRowIndex(row);
                tv->ClearSelection();
                tv->SelectAll();
                return;
            }
        // Without a match the failure is recorded but not fatal: the focus stays where it was and
        // the test goes on with that row.
        ADD_FAILURE() << name.toStdString();
    }
};

TEST_F(SapSend, ListsSendsAndShowsTheStoredMessages)
{
    QString shownText;
    // The override takes the place of the message viewer while it is in scope. It reads the file
    // at the moment of the call, so shownText holds what the viewer would have been given to show.
    TSlotOverride viewer(TAccountingServices::ShowVatLogViewSlot(), [&](const QString &file, const QString &) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            shownText = QString::fromUtf8(f.readAll());
    });
    // The checks live in the handler, so a window that never opened would let the test pass with
    // nothing checked. This flag turns that case into a failure at the end.
    bool ran = false;
    qiro::test::OnModal<Tfrm_motorliga_SAP> window([&](Tfrm_motorliga_SAP *w) {
        ran = true;
        const auto &ledger = w->page.at(Tfrm_motorliga_SAP::pgLedger);
        QTest::mouseClick(ledger.btnSearch, Qt::LeftButton);
        // No filter is set, yet the customer and vendor records are missing: the ledger page lists
        // its own interface type.
        EXPECT_EQ(rows(w), (QStringList{QStringLiteral("T-97081:OK"), QStringLiteral("T-97082:CAN_BE_SENT")}));
        // "Küldhető" only.
        ledger.status->SetItemIndex(2);
        QTest::mouseClick(ledger.btnSearch, Qt::LeftButton);
        EXPECT_EQ(rows(w), QStringList{QStringLiteral("T-97082:CAN_BE_SENT")});
        // Index -1 takes the status filter off again. With "Küldhető" still chosen, the booked
        // T-97081 searched for next would not be found.
        ledger.status->SetItemIndex(-1);
        // Typed in lower case on purpose: the box itself turns the text into upper case, as the
        // next check shows.
        QTest::keyClicks(ledger.registration, QStringLiteral("t-97081"));
        EXPECT_EQ(ledger.registration->text(), QStringLiteral("T-97081"));
        QTest::mouseClick(ledger.btnSearch, Qt::LeftButton);
        EXPECT_EQ(rows(w), QStringList{QStringLiteral("T-97081:OK")});

        // The stored response of a booked document.
        focus(w, Tfrm_motorliga_SAP::pgLedger, QStringLiteral("T-97081"));
        QTest::mouseClick(ledger.btnResponse, Qt::LeftButton);
        // This is the response_text seeded for 97081, so the text has gone from the record through
        // the written file to the viewer.
        EXPECT_EQ(shownText, QStringLiteral("<result sap=\"5100097081\"/>"));
        // Already booked: nothing is sent again.
        dialogs.clear();
        QTest::mouseClick(ledger.btnSend, Qt::LeftButton);
        EXPECT_EQ(w->LastMessage(), QStringLiteral("Nem sikerült a küldés!"));

        // The box still holds T-97081, which would keep the waiting document out of the list.
        ledger.registration->clear();
        QTest::mouseClick(ledger.btnSearch, Qt::LeftButton);
        focus(w, Tfrm_motorliga_SAP::pgLedger, QStringLiteral("T-97082"));
        QTest::mouseClick(ledger.btnSend, Qt::LeftButton);
        // The server gives out the rest of the SAP number, so the check stops at its first two
        // digits.
        EXPECT_TRUE(w->LastMessage().startsWith(QStringLiteral(" T-97082 SAP bizonylatszám: 51")))
            << w->LastMessage().toStdString();
        // Read from the table and not from the window: the record itself has to move from
        // CAN_BE_SENT to OK.
        EXPECT_EQ(serverValue(QStringLiteral("select interface_status from lga_status where lga_id = 97082")),
                  QStringLiteral("OK"));

        // A customer sent from its page: the SAP code reported and kept.
        w->pages->setCurrentIndex(Tfrm_motorliga_SAP::pgCustomerSend);
        // Changing the page leaves the list closed, so a search is needed before rows() or focus()
        // can find anything.
        EXPECT_FALSE(w->List()->Active());
        const auto &customers = w->page.at(Tfrm_motorliga_SAP::pgCustomerSend);
        QTest::mouseClick(customers.btnSearch, Qt::LeftButton);
        EXPECT_EQ(rows(w), QStringList{QStringLiteral("T-CUS-6:ERROR")});
        focus(w, Tfrm_motorliga_SAP::pgCustomerSend, QStringLiteral("T-CUS-6"));
        // Customer 6 may have been sent before, so the test compares the count with its earlier
        // value instead of expecting a fixed one.
        const int before =
            serverValue(QStringLiteral("select count(*) from sap_customer_send where cus_id = 6")).toInt();
        QTest::mouseClick(customers.btnSend, Qt::LeftButton);
        EXPECT_EQ(w->LastMessage(), QStringLiteral(" SAP vevőazonosító: T-CUS-6"));
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from sap_customer_send where cus_id = 6")).toInt(),
                  before + 1);
        // Closing the window ends the modal run and lets the opener call below return.
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_motorliga_SAP"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
}

// The stored message of a row as a page asks the server to write it: file, key and kind.
TEST_F(SapSend, EveryPageAsksForItsOwnStoredMessages)
{
    // The viewer is replaced by one that does nothing, because this test looks at the calls to the
    // server and not at the text.
    TSlotOverride viewer(TAccountingServices::ShowVatLogViewSlot(), [](const QString &, const QString &) {});
    QStringList written;
    // Takes the calls recorded since the last takeSent() and keeps the file writes as
    // "file|key|kind". Taking them empties the record, so one write is not counted twice.
    const auto fileWrites = [&] {
        for (const accountingtest::Sent &s : takeSent())
            if (s.method == u"MotorligaInterface.file_write")
                written << s.params.at(0).toString() + u'|' + s.params.at(1).toVariant().toString() + u'|' +
                               s.params.at(2).toString();
    };
    bool ran = false;
    qiro::test::OnModal<Tfrm_motorliga_SAP> window([&](Tfrm_motorliga_SAP *w) {
        ran = true;
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // Only the vendor reception shows its sent data as a button; every page its response.
        for (int at = 0; at < 4; ++at) {
            // A widget on a tab that is not current counts as not visible, so the page has to be
            // opened before its buttons are asked.
            w->pages->setCurrentIndex(at);
            EXPECT_EQ(w->page.at(at).btnSent->isVisible(), at == Tfrm_motorliga_SAP::pgVendorReception) << at;
            EXPECT_TRUE(w->page.at(at).btnResponse->isVisible()) << at;
        }
        const struct
        {
            int at;
            const char *name;
        } pages[] = {{Tfrm_motorliga_SAP::pgVendorReception, "T-SZ/84"}, {Tfrm_motorliga_SAP::pgCustomerReception, "T-VE/85"}};
        for (const auto &c : pages) {
            w->pages->setCurrentIndex(c.at);
            const auto &p = w->page.at(c.at);
            QTest::mouseClick(p.btnSearch, Qt::LeftButton);
            focus(w, c.at, QString::fromUtf8(c.name));
            // Drops what the search and the focusing sent, so that the writes collected below come
            // from the two buttons.
            takeSent();
            // The vendor page gives two writes, the sent data first, and the customer page one.
            // The expected list at the end depends on this order.
            if (p.btnSent->isVisible())
                QTest::mouseClick(p.btnSent, Qt::LeftButton);
            QTest::mouseClick(p.btnResponse, Qt::LeftButton);
            fileWrites();
        }
        // Entering the ledger grid shows the row's sent data.
        w->pages->setCurrentIndex(Tfrm_motorliga_SAP::pgLedger);
        const auto &ledger = w->page.at(Tfrm_motorliga_SAP::pgLedger);
        QTest::mouseClick(ledger.btnSearch, Qt::LeftButton);
        focus(w, Tfrm_motorliga_SAP::pgLedger, QStringLiteral("T-97081"));
        // The grid reacts to gaining the focus, so the focus is first put elsewhere. Otherwise
        // setFocus() on a grid that already has it would bring no event.
        ledger.registration->setFocus();
        QIRO_WAIT_TRUE(ledger.registration->hasFocus(), 5000);
        takeSent();
        ledger.tv->setFocus(Qt::MouseFocusReason);
        QIRO_WAIT_TRUE(ledger.tv->hasFocus(), 5000);
        fileWrites();
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_motorliga_SAP"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
    // The file name is the key without its slash, T-SZ/84 giving T-SZ84, as a slash would point
    // into another directory. The key sent along keeps the slash. For the ledger row the key is
    // the interface name followed directly by the document type.
    EXPECT_EQ(written, (QStringList{QStringLiteral("/tmp/T-SZ84response.txt|T-SZ/84|response_sap_qiro_vendor"),
                                    QStringLiteral("/tmp/T-SZ84response.txt|T-SZ/84|request_sap_qiro_vendor"),
                                    QStringLiteral("/tmp/T-VE85response.txt|T-VE/85|response_sap_qiro_customer"),
                                    QStringLiteral("/tmp/T-97081request.txt|T-97081Kimenő számla|response_qiro_sap_customer")}));
}

// A name typed into a page's customer box is looked up on leaving it, as the button does.
TEST_F(SapSend, ACustomerNameTypedIntoThePartnerBoxIsChosenOnLeavingIt)
{
    QStringList asked;
    // Stands for the customer chooser: it notes the text it was asked with, writes the full name
    // back through the reference and returns the customer's id.
    TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(), [&](QWidget *, int, QString &text, int) {
        asked << text;
        text = QStringLiteral("Nagy Bt.");
        return 6;
    });
    bool ran = false;
    qiro::test::OnModal<Tfrm_motorliga_SAP> window([&](Tfrm_motorliga_SAP *w) {
        ran = true;
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->pages->setCurrentIndex(Tfrm_motorliga_SAP::pgCustomerSend);
        const auto &p = w->page.at(Tfrm_motorliga_SAP::pgCustomerSend);
        // The lookup hangs on leaving the box, so the box must really have the focus before the
        // typing and lose it afterwards. Both moves are waited for.
        p.partner->setFocus();
        QIRO_WAIT_TRUE(p.partner->hasFocus(), 5000);
        QTest::keyClicks(p.partner, QStringLiteral("Nagy"));
        p.btnSearch->setFocus();
        QIRO_WAIT_TRUE(p.btnSearch->hasFocus(), 5000);
        EXPECT_EQ(asked, QStringList{QStringLiteral("Nagy")});
        EXPECT_EQ(p.partner->text(), QStringLiteral("Nagy Bt."));
        // The hook returned nothing but the id 6 and a name, so the code must have been looked up
        // from the customer record that SetUp() changed.
        EXPECT_EQ(w->PartnerCode(), QStringLiteral("T-CUS-6"));
        // Leaving it again untouched asks nothing.
        p.partner->setFocus();
        QIRO_WAIT_TRUE(p.partner->hasFocus(), 5000);
        p.btnSearch->setFocus();
        QIRO_WAIT_TRUE(p.btnSearch->hasFocus(), 5000);
        // Still one question: the box was entered and left a second time, but its text had not
        // changed.
        EXPECT_EQ(asked.size(), 1);
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_motorliga_SAP"), {}, QStringLiteral("accounting"));
    EXPECT_TRUE(ran) << dialogs.messages().join(u'|').toStdString();
}

} // namespace
