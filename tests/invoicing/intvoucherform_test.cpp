// The internal voucher window against the reference server, driven by keys and mouse: a
// new voucher between cost centres built from its lines and written in the prefix's next
// number; a zero total refused and the draft's fate asked on closing; a vehicle transfer
// with at most two vehicles and the server's refusal of an unknown vehicle; the windows
// that are not shown; a written voucher viewed, its line corrected, and printed (by type:
// vehicles, cancellation, proforma, prices left off) on the voucher print layout.

#include "chooserfixture.h"
#include "base/clock.h"
#include "textprinters.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/prefixes/prefixchooser.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/intvoucher/intvoucheritems.h"
#include "invoicing/intvoucher/intvoucherlist.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/other/vehicleorderchoice.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace choosertest;
namespace inv = qiro::invoicing;

namespace {

using qiro::test::TextPrinters;

// Fixture that swaps the global printer backend for `printers` while a test runs and remembers the
// vehicle order chooser, which a test may replace. Both earlier values come back in TearDown, so
// what one test installs does not reach the next. Prints then end up as strings in
// `printers.texts`, where the tests look for words.
class IntVoucherFormTest : public ChooserSessionTest
{
protected:
    // The base class comes first, as the module registration and the tests build on its session.
    // The vehicle order chooser is saved here without being replaced; a test that wants its own
    // assigns it in its body.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInvoicingModule();
        // The output path lies in the temporary directory, so the file goes away together with the
        // fixture.
        printers.file = dir.filePath(QStringLiteral("printed.pdf"));
        // Set hands back the backend it replaces, and that pointer is what TearDown needs. Passing
        // the address of a member works because `printers` lives until the fixture is destroyed,
        // which is after TearDown.
        m_previousPrinters = TPrinterBackend::Set(&printers);
        m_savedChooser = inv::VehicleOrderChooser();
    }
    // Undoes SetUp before the base class takes its session down. A chooser installed by a test may
    // capture locals of the test body by reference, as the vehicle transfer does with `order`;
    // those are gone by now, so the saved chooser has to replace it here.
    void TearDown() override
    {
        inv::VehicleOrderChooser() = m_savedChooser;
        // Must happen before the fixture's members are destroyed, otherwise the backend would keep
        // pointing at a dead `printers`.
        TPrinterBackend::Set(m_previousPrinters);
        ChooserSessionTest::TearDown();
    }

    // Sends the text as single key clicks, so the field's own key and leave handling runs, which
    // setText would bypass. QTest::asciiToKey covers ASCII alone; an accented letter therefore
    // goes out as Qt::Key_unknown and is carried by the event's text. The closing Tab moves the
    // focus on, which lets a field take over its value before the next step.
    static void typeInto(QWidget *field, const QString &text)
    {
        // A dialog over another modal window is not activated by the offscreen platform
        // on its own; a person's click would activate it.
        if (!field->window()->isActiveWindow()) {
            EXPECT_TRUE(qiro::test::showAndActivate(field->window()));
        }
        field->setFocus();
        // In a QLineEdit the old content is selected first, so the first key replaces it. Without
        // this the new text would be inserted into what is already there.
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        // Letter by letter, accented ones included.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, field, c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
        // Leaving the field (a memo keeps a Tab as text; it is left by the next click).
        if (!qobject_cast<QPlainTextEdit *>(field))
            QTest::keyClick(field, Qt::Key_Tab);
    }

    // Logged in with this year as the terminal's year and the Ford brand chosen.
    void loginAs(const QString &user, const QString &password, bool withMainWindow = false)
    {
        // The login comes first: the lines below work on `dm` for the session it sets up.
        login(user, password, withMainWindow);
        // Written before getIniFileData is called, so that the settings taken up there already
        // hold this year. The tests build the numbers they expect, such as BK-<year>/000041, from
        // the same clock.
        dm->ProfileWriteInteger(QStringLiteral("VNKINI_STORE"), QStringLiteral("default_year"),
                                qiro::ClockToday().year());
        // A failed ASSERT leaves just the function it stands in, and it needs a void return type.
        // The calling test goes on after it, without the brand being set.
        ASSERT_TRUE(dm->getIniFileData());
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }

    // Prints on the printer the print dialog offers.
    static std::unique_ptr<OnModal<Tfrm_choose_printer>> printOnOffered()
    {
        // The watcher lives on the heap so that it can be returned and later replaced. The caller
        // has to keep the pointer in a variable until the printing call has come back; a discarded
        // result would be destroyed before the print dialog appears.
        return std::make_unique<OnModal<Tfrm_choose_printer>>(
            [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
    }

    // A window a failed step left open is closed, its draft dropped.
    static void closeLeftOpen(Tint_voucher_frm *w)
    {
        // After a successful OK the window is already closed and there is nothing to clean up, so
        // tests can call this unconditionally at the end of their steps.
        if (!w->isVisible())
            return;
        // Set up before reject(), because the question about the draft appears inside that call
        // and blocks it until a button is pressed. ZButton1 is the answer that drops the draft.
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); }, 1000);
        w->reject();
    }

    // The list's column of every row.
    static QStringList column(Tint_voucher_frm *w, const char *name)
    {
        // Goes by the grid's rows, not the dataset's: RowPosition translates a displayed row into
        // its place in `q_mem`, so the values come in the order seen on screen. An unknown field
        // name gives an empty list because the loop condition tests `f`, and a null value becomes
        // an empty string.
        QStringList out;
        const TField *f = w->q_mem->FindField(QString::fromLatin1(name));
        for (int row = 0; f && row < w->tv->RowCount(); ++row)
            out << w->q_mem->ValueAt(w->tv->RowPosition(row), f).toString();
        return out;
    }

    // A written voucher between cost centres (18 500 for cleaning and a memo line), and a
    // vehicle exchange of a new and a used vehicle.
    void seedWritten()
    {
        const int year = qiro::ClockToday().year();
        // Voucher 701 has prefix BK and serial 41, so its number reads BK-<year>/000041 in the
        // tests. Voucher 702 is of type 8 and goes to site 2 instead of a cost centre. The fixed
        // ids let tests add rows of their own, such as 703 or item 7013, without a clash.
        serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                                 "voucher_serial, prefix_id, voucher_date, internal_voucher_type_id, in_out_flag, "
                                 "site_id, other_site_id, other_costcover_id, own_costcover_id, memo, user_id, form_id) "
                                 "values (701, 'BK', %1, 41, 9761, trunc(sysdate), 5, 2, 1, 1, 2, 1, 'Takarítás', 1, "
                                 "9761), (702, 'BGC', %1, 5, 9763, trunc(sysdate), 8, 2, 1, 2, null, null, 'Csere', 1, "
                                 "9761)")
                      .arg(year));
        serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, arv_id, "
                                 "description, memo, quantity, q_multiplayer, price, value, order_no, lst_hide, unitname) "
                                 "values (7011, 701, 1, 7, 9801, 'Bemutatóautó takarítás', null, 2, 1, 9250, 18500, "
                                 "null, 'U', 'DB'), (7012, 701, 2, 8, null, null, 'Átadás hétfőn', 0, 1, 0, 0, null, "
                                 "null, null), (7021, 702, 1, 9, 9802, 'Új Ford Kuga', null, 1, 1, 9100000, 9100000, "
                                 "'UJ-2024-0117', 'U', null), (7022, 702, 2, 10, 9802, 'Beszámított Focus', null, 1, 1, "
                                 "2350000, 2350000, 'HV-2023-0042', 'H', null)"));
    }

    // Declared before `printers`, so it is destroyed after it: the directory still exists while
    // the printers object goes.
    QTemporaryDir dir;
    TextPrinters printers;

private:
    TPrinterBackend *m_previousPrinters = nullptr;
    inv::TVehicleOrderChooser m_savedChooser;
};

} // namespace

// The call that shows the window returns once the window has closed, so the user's steps run in a
// watcher set up beforehand. The watcher copies what it sees into `seen`, and the checks follow
// when the window is gone. The written rows are then read back from the server and compared with
// the typed values.
TEST_F(IntVoucherFormTest, ANewVoucherBetweenCostCentresIsWrittenFromItsLines)
{
    loginAs(QStringLiteral("admin"), QStringLiteral("admin"));
    // The flags start at the opposite of the expected value, for example okBefore = true where
    // false is expected, so a step that was skipped shows up as a failure.
    struct Seen
    {
        QString title;
        QList<int> itemTypes;
        bool costCentres = false, okBefore = true, printVisible = true;
        int draft = 0;
        QStringList descriptions, nets;
        double total = 0;
        QString ownBox, otherBox;
        QStringList messages;
    } seen;
    OnModal<Tint_voucher_frm> window([&](Tint_voucher_frm *w) {
        seen.title = w->windowTitle();
        for (int i = 0; i < w->LCombo_itemtype->count(); ++i)
            seen.itemTypes << w->LCombo_itemtype->itemData(i).toInt();
        seen.costCentres = w->LCombo_Other_costcover->isVisible() && w->LCombo_Own_costcover->isVisible();
        seen.okBefore = w->b_Ok->isEnabled();
        seen.printVisible = w->b_print->isVisible();
        seen.ownBox = w->GBox_owndata->title();
        seen.otherBox = w->GBox_otherdata->title();
        typeInto(w->edit_memo, QStringLiteral("Bemutatóautó felkészítése"));
        // Chosen by key, not by list position; the same 2 is expected back as other_costcover_id
        // in the written head.
        inv::SelectByKey(w->LCombo_Other_costcover, 2);
        // A mixed line: two cleanings at 5 000.
        OnModal<Tintvitem_1_frm> mixed([&](Tintvitem_1_frm *m) {
            // No description is typed in this editor. The text expected for the line, "Belső
            // felhasználás", has to come with the booking title chosen here.
            m->jogcim_choi->setCurrentIndex(inv::IndexOfKey(m->jogcim_choi, 9801));
            typeInto(m->ne_q, QStringLiteral("2"));
            typeInto(m->ne_price, QStringLiteral("5000"));
            QTest::mouseClick(m->bOk, Qt::LeftButton);
            // If OK was refused the editor is still open, and its modal loop would hold up the
            // test. Rejecting it lets the steps go on, and the missing line then fails the checks.
            if (m->isVisible())
                m->reject();
        });
        // The key is sent to the grid, so the grid gets the focus first. Insert opens the line
        // editor and comes back after the editor has closed, which is why the draft id can be read
        // straight afterwards.
        w->tv->setFocus();
        QTest::keyClick(w->tv, Qt::Key_Insert);
        seen.draft = w->DraftId();
        // A memo line, by the item type chosen first.
        w->LCombo_itemtype->setCurrentIndex(1);
        // The type at index 1 is 8, the memo line, as the type list is expected to be 7, 8. That
        // type opens a different editor, so the watcher waits for Tsell_memo_frm.
        OnModal<Tsell_memo_frm> memo([&](Tsell_memo_frm *m) {
            typeInto(m->Edit1, QStringLiteral("Átadás hétfőn"));
            QTest::mouseClick(m->bOk, Qt::LeftButton);
            if (m->isVisible())
                m->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        seen.descriptions = column(w, "DESCRIPTION");
        // Copied before OK is pressed, so a failing line check prints the messages that came up
        // while the lines were entered, without the one about the written voucher.
        seen.messages << dialogs.messages();
        seen.nets = column(w, "NETTO");
        seen.total = w->ItemTotal();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        closeLeftOpen(w);
    });
    // Passed by reference: 0 asks for a new voucher, and after a successful write it holds the new
    // voucher's id, which the queries below use.
    int voucherId = 0;
    const bool written = ShowInternalVoucherOfType(nullptr, 0, voucherId, QStringLiteral("BK"), true, true, 5, QString());
    ASSERT_TRUE(window.answered());
    // An ASSERT, since without a written voucher the id stays unusable and the server queries
    // below would say nothing.
    ASSERT_TRUE(written) << seen.messages.join(u'|').toStdString();
    EXPECT_EQ(seen.title, QStringLiteral("Költséghelyek közötti bizonylat - Belső bizonylat"));
    EXPECT_EQ(seen.itemTypes, QList<int>({7, 8})) << "mixed and memo lines, as the prefix admits";
    EXPECT_TRUE(seen.costCentres);
    EXPECT_FALSE(seen.okBefore);
    EXPECT_FALSE(seen.printVisible);
    EXPECT_EQ(seen.ownBox, QStringLiteral("From")) << "the own site issues";
    EXPECT_EQ(seen.otherBox, QStringLiteral("To"));
    EXPECT_GT(seen.draft, 0) << "the first line made the draft";
    EXPECT_EQ(seen.descriptions, QStringList({QStringLiteral("Belső felhasználás"), QStringLiteral("Átadás hétfőn")}))
        << seen.messages.join(u'|').toStdString();
    // 2 pieces at 5000 make 10000. The memo line contributes 0, so the total is the same 10000.
    EXPECT_EQ(seen.nets.value(0).toDouble(), 10000.0);
    EXPECT_DOUBLE_EQ(seen.total, 10000.0) << "memo lines do not count";
    const QString year = QString::number(qiro::ClockToday().year());
    // The serial depends on what the database already holds, so the server is asked to format the
    // number. The test fixes its start, "BK-", the year and a slash, and then expects the message
    // to name the very same number.
    const QString number = serverValue(QStringLiteral("select prefix_str(voucher_prefix, voucher_year, voucher_serial) "
                                                      "from internal_voucher_head where voucher_id = %1")
                                           .arg(voucherId));
    EXPECT_TRUE(number.startsWith(QStringLiteral("BK-") + year + u'/')) << number.toStdString();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A következő bizonylat keletkezett:\r%1\r").arg(number));
    // Read in order: voucher type 5, direction flag 2, the typed memo, other cost centre 2, own
    // site 1, user 1.
    EXPECT_EQ(serverValue(QStringLiteral("select internal_voucher_type_id || ';' || in_out_flag || ';' || memo || ';' || "
                                         "other_costcover_id || ';' || site_id || ';' || user_id from "
                                         "internal_voucher_head where voucher_id = %1")
                              .arg(voucherId)),
              QStringLiteral("5;2;Bemutatóautó felkészítése;2;1;1"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(temptype_id || ':' || value || ':' || quantity || ':' || "
                                         "price, ' ') from (select * from internal_voucher_item where voucher_id = %1 "
                                         "order by item_no)")
                              .arg(voucherId)),
              QStringLiteral("7:10000:2:5000 8:0:0:0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_id = %1").arg(seen.draft)),
              QStringLiteral("0"))
        << "the draft went with the write";
}

// A lone memo line is enough to make a draft, yet its value is 0, so OK has to refuse the voucher
// and leave the window open. Closing is then tried twice, by the button and by Escape, and both
// lead to the question about the draft.
TEST_F(IntVoucherFormTest, AZeroTotalIsRefusedAndClosingAsksAboutTheDraft)
{
    loginAs(QStringLiteral("admin"), QStringLiteral("admin"));
    struct Seen
    {
        QString refusal;
        bool stayed = false, stayedAfterCancel = false;
        int draft = 0;
    } seen;
    OnModal<Tint_voucher_frm> window([&](Tint_voucher_frm *w) {
        // Index 1 is the memo type, the one whose lines do not count in the total.
        w->LCombo_itemtype->setCurrentIndex(1);
        OnModal<Tsell_memo_frm> memo([&](Tsell_memo_frm *m) {
            typeInto(m->Edit1, QStringLiteral("Csak megjegyzés"));
            QTest::mouseClick(m->bOk, Qt::LeftButton);
            if (m->isVisible())
                m->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        seen.draft = w->DraftId();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        // value() with an index of -1 gives an empty string, whereas last() must not be called on
        // an empty list. If no message came up, the comparison below fails instead of stopping the
        // program.
        seen.refusal = dialogs.messages().value(dialogs.messages().size() - 1);
        seen.stayed = w->isVisible();
        // Close: "Mégsem" keeps the window, then "Igen" drops the draft.
        OnModal<Tbigqfrm> cancel([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton3, Qt::LeftButton); });
        // The question appears within this click, so when it returns the answer has taken effect
        // and isVisible() tells whether the window stayed.
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        seen.stayedAfterCancel = w->isVisible();
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::keyClick(w, Qt::Key_Escape);
        closeLeftOpen(w);
    });
    // The database may already hold BK vouchers, so the count is taken before the window opens and
    // compared afterwards instead of being expected to be 0.
    const QString vouchersBefore =
        serverValue(QStringLiteral("select count(*) from internal_voucher_head where voucher_prefix = 'BK'"));
    int voucherId = 0;
    EXPECT_FALSE(ShowInternalVoucherOfType(nullptr, 0, voucherId, QStringLiteral("BK"), true, true, 5, QString()));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(seen.refusal, QStringLiteral("A bizonylat végösszege nem lehet 0!"));
    EXPECT_TRUE(seen.stayed);
    EXPECT_TRUE(seen.stayedAfterCancel);
    // The reference argument keeps its 0 when nothing is written.
    EXPECT_EQ(voucherId, 0);
    ASSERT_GT(seen.draft, 0);
    // Asks for the draft by its own id, which proves that this one was deleted. The ASSERT above
    // makes sure that there was a draft; with id 0 the count would be 0 for the wrong reason.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_id = %1").arg(seen.draft)),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from internal_voucher_head where voucher_prefix = 'BK'")),
              vouchersBefore)
        << "no voucher was written";
}

// An order number the server does not know gets through the line editor and is refused at OK, when
// the voucher is written. After that the same window must still be usable: the bad line is
// deleted, valid ones are entered, and OK is pressed again.
TEST_F(IntVoucherFormTest, AVehicleTransferTakesTwoVehiclesAndTheServerRefusesAnUnknownOne)
{
    loginAs(QStringLiteral("admin"), QStringLiteral("admin"));
    // The chooser below captures this by reference, so the steps pick the next vehicle by
    // assigning a new order number before they call addVehicle.
    QString order = QStringLiteral("UJ-2024-0117");
    // Stands in for the window in which a user would look up a vehicle; returning true means one
    // was chosen. Between the calls only the order number changes, the guid and kind stay the
    // same, so the refusal is tied to NINCS-0001.
    inv::VehicleOrderChooser() = [&](inv::TVehicleOrderChoice &c) {
        c.orderNo = order;
        c.carGuid = QStringLiteral("7E1C0A52-0000-4000-8000-000000000024");
        c.kind = u'U';
        return true;
    };
    struct Seen
    {
        QString otherSite;
        int editorsOpened = 0;
        QStringList orders;
        QString refusal;
        bool stayed = false;
        QString headOrder;
    } seen;
    // Adds one vehicle line, if the window lets it. When no editor opens, the click returns, the
    // watcher ends with this lambda, and editorsOpened stays as it was, which is how the refused
    // third vehicle is recognised.
    const auto addVehicle = [&](Tint_voucher_frm *w) {
        OnModal<Tintvitem_frm> editor(
            [&](Tintvitem_frm *e) {
                ++seen.editorsOpened;
                // Pressing the field's button runs the chooser installed above, which fills in the
                // order number. The price is typed afterwards.
                e->ZEdit1->ClickButton();
                typeInto(e->ne_netto, QStringLiteral("9100000"));
                QTest::mouseClick(e->bOk, Qt::LeftButton);
                if (e->isVisible())
                    e->reject();
            },
            800);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
    };
    OnModal<Tint_voucher_frm> window([&](Tint_voucher_frm *w) {
        // Read before anything is selected, so this is the site the window proposes by itself.
        seen.otherSite = w->ce_other_data->currentText();
        inv::SelectByKey(w->LCombo_itemtype, 9);
        order = QStringLiteral("NINCS-0001");
        addVehicle(w);
        // The first attempt to write, with the unknown vehicle as the only line.
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        seen.refusal = dialogs.messages().value(dialogs.messages().size() - 1);
        seen.stayed = w->isVisible();
        // The unknown vehicle goes; two known ones come, a third is not taken.
        dialogs.answerNext(mrYes);
        w->tv->setFocus();
        // The grid asks before it deletes, and the question is answered inside this key press;
        // that is why the yes had to be queued beforehand.
        QTest::keyClick(w->tv, Qt::Key_Delete);
        order = QStringLiteral("UJ-2024-0117");
        addVehicle(w);
        addVehicle(w);
        addVehicle(w);
        // The same order number was entered twice and both lines are expected in the list;
        // entering a vehicle again is not refused here.
        seen.orders = column(w, "OWN_ORDER_NUMBER");
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        closeLeftOpen(w);
    });
    int voucherId = 0;
    const bool written = ShowInternalVoucherOfType(nullptr, 0, voucherId, QStringLiteral("BGA"), true, true, 6, QString());
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(seen.otherSite, QStringLiteral("Győr")) << "the first site that is not the own one";
    EXPECT_TRUE(seen.refusal.startsWith(QStringLiteral("Raktári mozgás hiba:"))) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(seen.refusal.contains(QStringLiteral("NINCS-0001")));
    EXPECT_TRUE(seen.stayed);
    // One editor for the unknown vehicle and two for the known ones make 3; the fourth call of
    // addVehicle opened none.
    EXPECT_EQ(seen.editorsOpened, 3) << "the third vehicle is refused without a word";
    EXPECT_EQ(seen.orders, QStringList({QStringLiteral("UJ-2024-0117"), QStringLiteral("UJ-2024-0117")}));
    ASSERT_TRUE(written) << dialogs.messages().join(u'|').toStdString();
    // Voucher type 6, other site 2 (Győr), and 2 lines of item type 9 with booking title 9802. The
    // steps choose no title in the editor, so 9802 has to be supplied by the prefix.
    EXPECT_EQ(serverValue(QStringLiteral("select internal_voucher_type_id || ';' || other_site_id || ';' || "
                                         "(select count(*) from internal_voucher_item i where i.voucher_id = h.voucher_id "
                                         "and i.arv_id = 9802 and i.temptype_id = 9) from internal_voucher_head h where "
                                         "voucher_id = %1")
                              .arg(voucherId)),
              QStringLiteral("6;2;2"))
        << "the vehicles carry the prefix's booking title";
}

// Two conditions are checked before the window is shown, and each gives a message and false as the
// result. The last part proves that the missing site matters by voucher type: with site 2 still
// deleted, type 5 opens.
TEST_F(IntVoucherFormTest, NoWindowWithoutItemTypesOrAnotherSite)
{
    loginAs(QStringLiteral("admin"), QStringLiteral("admin"));
    int id = 0;
    {
        // Expected to stay unanswered. It rejects all the same, so a window opened by mistake
        // would fail the test and not block it. The block around it ends this watcher before
        // `opened` is created, so the two do not wait for the same window.
        OnModal<Tint_voucher_frm> none([](Tint_voucher_frm *w) { w->reject(); });
        // The workshop prefix has no item types.
        EXPECT_FALSE(ShowInternalVoucherOfType(nullptr, 0, id, QStringLiteral("BB"), true, true, 2, QString()));
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A(z) BB prefixhez nincs tételtípus beállítva!"));
        // Marking site 2 as deleted leaves no site besides the own one, which a type 6 voucher
        // needs.
        serverSql(QStringLiteral("update site set deleted = 'y' where site_id = 2"));
        EXPECT_FALSE(ShowInternalVoucherOfType(nullptr, 0, id, QStringLiteral("BGA"), true, true, 6, QString()));
        EXPECT_EQ(dialogs.messages().last(),
                  QStringLiteral("Ehhez a bizonylattípushoz másik telephely kell, de nincs másik telephely!"));
        // Lets pending events run, so that a window just appearing would have been noticed before
        // answered() is read.
        QTest::qWait(0);
        EXPECT_FALSE(none.answered());
    }
    // A voucher between cost centres needs no other site.
    OnModal<Tint_voucher_frm> opened([](Tint_voucher_frm *w) { w->reject(); });
    // The result is false although the window opened, because the watcher rejects it.
    EXPECT_FALSE(ShowInternalVoucherOfType(nullptr, 0, id, QStringLiteral("BK"), true, true, 5, QString()));
    EXPECT_TRUE(opened.answered());
}

// Opens voucher 701 twice. The first pass only views: the line editor is locked, one print is
// cancelled and one carried out, and a column is moved. The second pass corrects the price, and
// also checks that the column order from the first has been kept.
TEST_F(IntVoucherFormTest, AWrittenVoucherIsViewedCorrectedAndPrinted)
{
    loginAs(QStringLiteral("admin"), QStringLiteral("admin"));
    seedWritten();
    const QString year = QString::number(qiro::ClockToday().year());
    // Shared by both windows. The fields up to countAfterCancel are filled in while viewing,
    // except for modifyEnabledEdit, the two asked values, netsAfter and firstColumn, which belong
    // to the modification.
    struct Seen
    {
        bool newEnabled = true, modifyEnabled = true, printVisible = false, headEnabled = true;
        QString user, number;
        QStringList descriptions;
        bool modifyEnabledEdit = false;
        QString priceAsked, quantityAsked;
        QStringList netsAfter;
        QString viewCaption, linePrice;
        bool lineShown = false, lineOkEnabled = true, linePriceEnabled = true;
        QString firstColumn;
        QString countAfterCancel;
    } seen;
    // Viewing: nothing can be changed, printing can.
    OnModal<Tint_voucher_frm> view([&](Tint_voucher_frm *w) {
        seen.newEnabled = w->B_new_rec->isEnabled();
        seen.modifyEnabled = w->b_mod_rec->isEnabled();
        seen.printVisible = w->b_print->isVisible();
        seen.headEnabled = w->Panel4->isEnabled();
        seen.user = w->e_user->text();
        seen.number = w->Edit_invoicenumber->text();
        seen.descriptions = column(w, "DESCRIPTION");
        seen.viewCaption = w->b_mod_rec->text();
        // The line is shown read-only in its editor, by the button and by a double click.
        w->tv->SetFocusedRowIndex(0);
        OnModal<Tintvitem_1_frm> line([&](Tintvitem_1_frm *m) {
            seen.lineOkEnabled = m->bOk->isEnabled();
            seen.linePriceEnabled = m->ne_price->isEnabled();
            seen.linePrice = QString::number(m->ne_price->Value());
            // OK is disabled in the read-only editor, so Cancel is the button that ends it.
            QTest::mouseClick(m->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        seen.lineShown = line.answered();
        // The column order the user set is kept for the next opening.
        w->tv->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->SetIndex(0);
        {
            // A print whose dialog is cancelled is no print.
            OnModal<Tfrm_choose_printer> cancel([](Tfrm_choose_printer *p) { p->reject(); });
            // The dialog's watcher sits in an inner block, so it is gone before the second print,
            // whose dialog must be accepted and not rejected.
            QTest::mouseClick(w->b_print, Qt::LeftButton);
            // Has to be read between the two prints; afterwards the count is 1 and the cancelled
            // print could no longer be told apart. nvl turns a head that was not yet printed into
            // 0.
            seen.countAfterCancel = serverValue(QStringLiteral(
                "select nvl(print_count, 0) from internal_voucher_head where voucher_id = 701"));
        }
        OnModal<Tfrm_choose_printer> chooser([](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
        QTest::mouseClick(w->b_print, Qt::LeftButton);
        w->reject();
    });
    int id = 701;
    EXPECT_FALSE(ShowInternalVoucher(nullptr, 0, id, QString(), false, true, QString()));
    ASSERT_TRUE(view.answered());
    EXPECT_FALSE(seen.newEnabled);
    EXPECT_TRUE(seen.modifyEnabled) << "a line can be viewed";
    EXPECT_EQ(seen.viewCaption, QStringLiteral("View"));
    EXPECT_TRUE(seen.lineShown);
    EXPECT_FALSE(seen.lineOkEnabled);
    EXPECT_FALSE(seen.linePriceEnabled);
    EXPECT_EQ(seen.linePrice, QStringLiteral("9250"));
    // A draft is made for changes. Looking at a line must not leave one behind, even though the
    // same editor is used.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where prefix = 'BK'")), QStringLiteral("0"))
        << "viewing a line makes no draft";
    // The moved column is stored per user under the grid's form name when the window has been
    // used; the second window below reads it back.
    EXPECT_NE(serverValue(QStringLiteral("select count(*) from saved_form_datas where form_name = 'INTVOUCHER_GRID' and "
                                         "usr_id = 1")),
              QStringLiteral("0"));
    EXPECT_TRUE(seen.printVisible);
    EXPECT_FALSE(seen.headEnabled);
    EXPECT_EQ(seen.user, QStringLiteral("Administrator"));
    EXPECT_EQ(seen.number, QStringLiteral("BK-%1/000041").arg(year));
    EXPECT_EQ(seen.descriptions, QStringList({QStringLiteral("Bemutatóautó takarítás"), QStringLiteral("Átadás hétfőn")}));
    // Exactly one text: the cancelled print reached no printer, the accepted one did.
    ASSERT_EQ(printers.texts.size(), 1);
    for (const char *word : {"BELSŐ BIZONYLAT", "Bemutatóautó takarítás", "Takarítás", "Eredeti"})
        EXPECT_TRUE(printers.texts.first().contains(QString::fromUtf8(word))) << word << " in " << printers.texts.first().toStdString();
    EXPECT_TRUE(printers.texts.first().contains(QStringLiteral("BK-%1/000041").arg(year)));
    // The print is recorded in two places, as a row here under the procedure's name and as a
    // number on the voucher's head, and the two have to agree.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from voucher_print_count where proc_name = "
                                         "'STEP_INTVOUCHER_PCOUNT' and record_id = 701")),
              QStringLiteral("1"));
    // The voucher counts the print on its head too, where the repair order's documents read it;
    // the cancelled print before it counted nothing.
    EXPECT_EQ(seen.countAfterCancel, QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select nvl(print_count, 0) from internal_voucher_head where voucher_id = 701")),
              QStringLiteral("1"));

    // The price modification: the line's editor with the line's values; OK writes it back.
    OnModal<Tint_voucher_frm> modify([&](Tint_voucher_frm *w) {
        // DESCRIPTION was moved to index 0 in the first window, so finding it there again shows
        // that the stored order is applied on opening.
        seen.firstColumn = w->tv->GetColumn(0)->FieldName();
        w->tv->SetFocusedRowIndex(0);
        seen.modifyEnabledEdit = w->b_mod_rec->isEnabled();
        OnModal<Tintvitem_1_frm> mixed([&](Tintvitem_1_frm *m) {
            // Read before typing, to show that the editor starts with the stored values, 9250 and
            // 2. The price alone is then changed, so the new net value is 2 × 9000 = 18000.
            seen.priceAsked = QString::number(m->ne_price->Value());
            seen.quantityAsked = QString::number(m->ne_q->Value());
            typeInto(m->ne_price, QStringLiteral("9000"));
            QTest::mouseClick(m->bOk, Qt::LeftButton);
            if (m->isVisible())
                m->reject();
        });
        w->tv->setFocus();
        // Ctrl+Enter on the grid opens the focused line for correction, the keyboard counterpart
        // of the button used while viewing.
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        seen.netsAfter = column(w, "NETTO");
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        closeLeftOpen(w);
    });
    // The id is passed by reference and so may have been changed by the earlier call; it is set
    // again before it is reused.
    id = 701;
    EXPECT_TRUE(ShowInternalVoucherOfType(nullptr, 0, id, QString(), true, true, 5, QString()));
    ASSERT_TRUE(modify.answered());
    EXPECT_EQ(seen.firstColumn, QStringLiteral("DESCRIPTION"));
    EXPECT_TRUE(seen.modifyEnabledEdit);
    EXPECT_EQ(seen.priceAsked, QStringLiteral("9250"));
    EXPECT_EQ(seen.quantityAsked, QStringLiteral("2"));
    EXPECT_EQ(seen.netsAfter.value(0).toDouble(), 18000.0);
    // Asked by item_id 7011: the existing row must carry the new price and value, not a newly
    // inserted one.
    EXPECT_EQ(serverValue(QStringLiteral("select value || ';' || price || ';' || quantity from internal_voucher_item "
                                         "where item_id = 7011")),
              QStringLiteral("18000;9000;2"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where prefix = 'BK'")), QStringLiteral("0"))
        << "the modification draft went";
}

// Prints three vouchers without working in a window and reads the resulting text. The vouchers
// build on one another: 703 cancels 701, and 701 is later turned into a proforma, so the order of
// the steps matters.
TEST_F(IntVoucherFormTest, PrintsFollowTheVoucherTypeCancellationProformaAndPriceSetting)
{
    loginAs(QStringLiteral("admin"), QStringLiteral("admin"));
    seedWritten();
    int id = 702;
    // Printing only: a vehicle exchange prints both vehicles.
    auto chooser = printOnOffered();
    ASSERT_TRUE(ShowInternalVoucherForm(nullptr, 0, id, QString(), false, true, false, 0, QString(), false))
        << dialogs.messages().join(u'|').toStdString();
    // Makes sure there is a text before last() is called on the list.
    ASSERT_EQ(printers.texts.size(), 1);
    const QString exchange = printers.texts.last();
    for (const char *word : {"Új gépjármű: FORD Kuga", "WF0AXXWPMARB54321", "rend.sz.: UJ-2024-0117", "Használt gépjármű: FORD Kuga",
                             "Új Ford Kuga", "Hová: Győr"})
        EXPECT_TRUE(exchange.contains(QString::fromUtf8(word))) << word << " in " << exchange.toStdString();

    // A cancelling voucher prints its banner and the cancelled number; prices left off.
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, prefix_id, voucher_date, internal_voucher_type_id, in_out_flag, site_id, "
                             "other_site_id, memo, user_id, form_id, vou_std_id) select 703, 'BK', voucher_year, 42, "
                             "9761, voucher_date, 5, 2, 1, 1, 'Sztornó', 1, 9761, 701 from internal_voucher_head where "
                             "voucher_id = 701"));
    // The link is stored on both heads: 703 names 701 in vou_std_id, and 701 points back to 703 in
    // vou_st_id.
    serverSql(QStringLiteral("update internal_voucher_head set vou_st_id = 703 where voucher_id = 701"));
    // A returned piece has a negative quantity: -1 at 18500 gives -18500. These are the figures
    // that must not show up on paper once the price setting is on.
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, arv_id, "
                             "description, quantity, price, value) values (7031, 703, 1, 7, 9801, 'Visszavét', -1, "
                             "18500, -18500)"));
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'Not_print_price_intvoucher'"));
    // Logs in again after the system parameter was changed, so that the session works with the new
    // flag. The same is done below when the flag is cleared.
    loginAs(QStringLiteral("admin"), QStringLiteral("admin"));
    id = 703;
    // The assignment builds a new watcher and then destroys the one from the previous print.
    chooser = printOnOffered();
    ASSERT_TRUE(ShowInternalVoucherForm(nullptr, 0, id, QString(), false, true, false, 0, QString(), false));
    const QString storno = printers.texts.last();
    const QString year = QString::number(qiro::ClockToday().year());
    // Voucher 703 itself has serial 42; the number after STORNO is that of the voucher it cancels,
    // 41.
    EXPECT_TRUE(storno.contains(QStringLiteral("STORNO BK-%1/000041").arg(year))) << storno.toStdString();
    // The amount is looked for both with and without the thousands separator, since either form
    // would give the price away.
    EXPECT_FALSE(storno.contains(QStringLiteral("18 500"))) << storno.toStdString();
    EXPECT_FALSE(storno.contains(QStringLiteral("18500"))) << storno.toStdString();

    // A proforma prints "PROFORMA" in place of its number.
    serverSql(QStringLiteral("update system_params set flag = null where code = 'Not_print_price_intvoucher'"));
    loginAs(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("update internal_voucher_head set proforma = 'y' where voucher_id = 701"));
    id = 701;
    chooser = printOnOffered();
    ASSERT_TRUE(ShowInternalVoucherForm(nullptr, 0, id, QString(), false, true, false, 0, QString(), false));
    const QString proforma = printers.texts.last();
    EXPECT_TRUE(proforma.contains(QStringLiteral("PROFORMA"))) << proforma.toStdString();
    EXPECT_FALSE(proforma.contains(QStringLiteral("BK-%1/000041").arg(year))) << proforma.toStdString();
}

// This user lacks the right to see purchase prices. Hiding the columns alone is not enough: they
// must not be offered for customization either, and the dataset behind the grid must hold no
// amounts.
TEST_F(IntVoucherFormTest, WithoutThePurchasePriceRightPricesAreHiddenAndEmpty)
{
    loginAs(QStringLiteral("kissa"), QStringLiteral("secret"));
    seedWritten();
    struct Seen
    {
        bool priceColumn = true, netColumn = true, customizable = true;
        QStringList nets;
    } seen;
    OnModal<Tint_voucher_frm> view([&](Tint_voucher_frm *w) {
        seen.priceColumn = w->tv->ColumnByFieldName(QStringLiteral("PRICE"))->Visible();
        seen.netColumn = w->tv->ColumnByFieldName(QStringLiteral("NETTO"))->Visible();
        seen.customizable = w->tv->ColumnByFieldName(QStringLiteral("NETTO"))->VisibleForCustomization();
        // column() reads the dataset, so it would find a value even in a hidden column. Two empty
        // strings mean that both lines were loaded, without their net values.
        seen.nets = column(w, "NETTO");
        w->reject();
    });
    int id = 701;
    // The result is not checked, as the watcher closes the window by reject().
    ShowInternalVoucher(nullptr, 0, id, QString(), false, true, QString());
    ASSERT_TRUE(view.answered());
    EXPECT_FALSE(seen.priceColumn);
    EXPECT_FALSE(seen.netColumn);
    EXPECT_FALSE(seen.customizable);
    EXPECT_EQ(seen.nets, QStringList({QString(), QString()}));
}

// Four windows are nested here: the register, the prefix chooser, the voucher and its line editor.
// Each watcher is set up inside the handler of the window that leads to it, before the click that
// opens the next one.
TEST_F(IntVoucherFormTest, TheRegisterOpensANewVoucherAndFocusesItAfterwards)
{
    loginAs(QStringLiteral("admin"), QStringLiteral("admin"));
    struct Seen
    {
        QString focused, numberCriterion;
        bool datesCleared = false;
    } seen;
    OnModal<Tint_voucherst_frm> list([&](Tint_voucherst_frm *r) {
        OnModal<TPrefix_chose_frm> chooser([](TPrefix_chose_frm *c) {
            // Goes down the rows until the focused one is BK, so the test does not depend on the
            // prefix's place in the list.
            for (int row = 0; row < c->tv->RowCount(); ++row) {
                c->tv->SetFocusedRowIndex(row);
                TPrefixChoice choice;
                if (c->CurrentChoice(choice) == QStringLiteral("BK"))
                    break;
            }
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
            if (c->isVisible())
                c->reject();
        });
        OnModal<Tint_voucher_frm> form([&](Tint_voucher_frm *w) {
            OnModal<Tintvitem_1_frm> mixed([&](Tintvitem_1_frm *m) {
                m->jogcim_choi->setCurrentIndex(inv::IndexOfKey(m->jogcim_choi, 9801));
                // The quantity is left as the editor proposes it. It must not be 0, as a voucher
                // with a zero total would be refused.
                typeInto(m->ne_price, QStringLiteral("3000"));
                QTest::mouseClick(m->bOk, Qt::LeftButton);
            });
            QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            if (w->isVisible())
                w->reject();
        });
        // Choosing the prefix, entering the line and writing the voucher all take place within
        // this click. When it returns, the register has already been set to the new voucher.
        QTest::mouseClick(r->b_new, Qt::LeftButton);
        seen.numberCriterion = r->e_number_from->text();
        seen.datesCleared = r->de_from->text().trimmed().remove(u'.').remove(u' ').isEmpty();
        // The field is looked up only in an open dataset, and a focused row index below 0 means no
        // row; in both cases `focused` stays empty and the comparison below fails cleanly.
        const TField *f = r->q_list->Active() ? r->q_list->FindField(QStringLiteral("VOUCHER_NUMBER")) : nullptr;
        if (f && r->tv->FocusedRowIndex() >= 0)
            seen.focused = r->q_list->ValueAt(r->tv->RowPosition(r->tv->FocusedRowIndex()), f).toString();
        r->reject();
    });
    // Opened by its registered name, the way another module would, so the registration from SetUp
    // is covered as well.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tint_voucherst_frm"), {}, QStringLiteral("invoicing")));
    ASSERT_TRUE(list.answered());
    EXPECT_TRUE(seen.numberCriterion.startsWith(QStringLiteral("BK-"))) << dialogs.messages().join(u'|').toStdString();
    // The register narrows its list to the new number and also has to stand on that row.
    EXPECT_EQ(seen.focused, seen.numberCriterion);
}

// The key is pressed on a line with a part and on one without, and a hook records the part number
// that each press asks for.
TEST_F(IntVoucherFormTest, ThePartSearchKeyAsksForTheCurrentLinesPart)
{
    // The main window gives the part search its key (F12).
    loginAs(QStringLiteral("admin"), QStringLiteral("admin"), true);
    seedWritten();
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, art_id, "
                             "description, quantity, q_multiplayer, price, value) values (7013, 701, 3, 1, 2, "
                             "'Olajszűrő', 1, 1, 1450, 1450)"));
    QStringList asked;
    // Takes the place of the part search window and notes the requested number; true reports the
    // request as handled.
    TNeighbourServices::PartInfoSearchHook() = [&](const TPartInfoSearchRequest &r) {
        asked << r.partNumber;
        return true;
    };
    // The hook is global and captures `asked` by reference. The guard is declared after `asked`,
    // so it clears the hook before that list is destroyed, also when an ASSERT ends the test
    // early.
    const auto hookGone = qScopeGuard([] { TNeighbourServices::PartInfoSearchHook() = {}; });
    OnModal<Tint_voucher_frm> view([&](Tint_voucher_frm *w) {
        const QStringList numbers = column(w, "ART_NUMBER");
        // The row is found by its part number and not by a fixed position, so another line order
        // does not matter.
        w->tv->SetFocusedRowIndex(int(numbers.indexOf(QStringLiteral("03L115562"))));
        w->tv->setFocus();
        QTest::keyClick(w->tv, Qt::Key_F12);
        // On a line without a part the search opens empty.
        w->tv->SetFocusedRowIndex(int(numbers.indexOf(QString())));
        QTest::keyClick(w->tv, Qt::Key_F12);
        w->reject();
    });
    int id = 701;
    ShowInternalVoucher(nullptr, 0, id, QString(), false, true, QString());
    ASSERT_TRUE(view.answered());
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma in the list would split the macro's arguments.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("03L115562"), QString()})) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(IntVoucherFormTest, TheVehiclesOptionListsAndTheRentalArePrinted)
{
    loginAs(QStringLiteral("admin"), QStringLiteral("admin"));
    seedWritten();
    // A used vehicle handed to another site.
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, prefix_id, voucher_date, internal_voucher_type_id, in_out_flag, site_id, "
                             "other_site_id, memo, user_id, form_id) values (704, 'BGA', 2026, 9, 9762, "
                             "trunc(sysdate), 7, 2, 1, 2, 'Használt átadás', 1, 9761)"));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, arv_id, "
                             "description, quantity, q_multiplayer, price, value, order_no, lst_hide) values (7041, 704, "
                             "1, 10, 9802, 'Kia Ceed átadás', 1, 1, 3100000, 3100000, 'HV-2023-0042', 'H')"));
    // Prints one voucher and returns its text. The id is copied into a local because the function
    // takes it by non-const reference and so accepts no literal.
    const auto print = [this](int voucherId) {
        int id = voucherId;
        auto chooser = printOnOffered();
        EXPECT_TRUE(ShowInternalVoucherForm(nullptr, 0, id, QString(), false, true, false, 0, QString(), false))
            << dialogs.messages().join(u'|').toStdString();
        // EXPECT does not stop on a failed print, so the list may still be empty here, and last()
        // must not be called then.
        return printers.texts.isEmpty() ? QString() : printers.texts.last();
    };
    // The new vehicle: its colour and its extra equipment.
    const QString exchange = print(702);
    for (const char *words : {"Szín: Fehér", "Extrák: Téli csomag, Tolatókamera"})
        EXPECT_TRUE(exchange.contains(QString::fromUtf8(words))) << words << " in " << exchange.toStdString();
    // The used vehicle: its options; no new-vehicle colour.
    const QString used = print(704);
    for (const char *words : {"Klímaberendezés, Tolatóradar hátul", "Téli kerékgarnitúra"})
        EXPECT_TRUE(used.contains(QString::fromUtf8(words))) << words << " in " << used.toStdString();
    // Both vehicle lines use title 9802, so this shows that the colour is printed by item type:
    // present for the new vehicle, left out for the used one.
    EXPECT_FALSE(used.contains(QStringLiteral("Fehér"))) << used.toStdString();
    // Between cost centres: the rental the voucher settles (the demo's Focus, a fuel
    // level of 0 left unsaid).
    serverSql(QStringLiteral("update fa_lend set fuel_in = 0 where lend_id = 9701"));
    // Voucher 2 is part of the demo data and is not inserted here. Its rental was given out with
    // fuel level 8, which is printed, while the 0 on return leaves the place after "üzemanyag:"
    // empty.
    const QString rental = print(2);
    for (const char *words : {"Szerződés: BSZ-2026/0012", "eszköz: Ford Focus Trend BRL-104", "08:30 (12480 km, üzemanyag: 8)",
                              "17:15 (13215 km, üzemanyag: )"})
        EXPECT_TRUE(rental.contains(QString::fromUtf8(words))) << words << " in " << rental.toStdString();
    // A voucher without a rental line prints none, nor one whose lend was billed without
    // its details.
    EXPECT_FALSE(print(701).contains(QStringLiteral("Szerződés:")));
    // The same voucher is printed again after this change, so the missing contract line can only
    // be due to print_details.
    serverSql(QStringLiteral("update fa_lend set print_details = null where lend_id = 9701"));
    EXPECT_FALSE(print(2).contains(QStringLiteral("Szerződés:")));
}

// The four lines of voucher 701 are split by three filters: one for "A", one for "K" and two for
// "*". Together they give back all four, so no line is lost between the groups.
TEST_F(IntVoucherFormTest, APartsFilterListsTheLinesOfThatBookingGroupType)
{
    loginAs(QStringLiteral("admin"), QStringLiteral("admin"));
    seedWritten();
    // A part (booking group "A") and a lubricant ("K") beside the mixed and memo lines.
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, art_id, "
                             "description, quantity, q_multiplayer, price, value) values (7013, 701, 3, 1, 1, "
                             "'Féktárcsa első', 1, 1, 9800, 9800), (7014, 701, 4, 1, 3, 'Motorolaj 5W-30', 4, 1, 2100, "
                             "8400)"));
    const auto lines = [this](const QString &filter) {
        QStringList out;
        // Starts as true, so a window that did not open fails this check as well as the one on
        // answered().
        bool listPriceBox = true;
        OnModal<Tint_voucher_frm> view([&](Tint_voucher_frm *w) {
            out = column(w, "DESCRIPTION");
            listPriceBox = w->chk_vt_2->isVisible();
            w->reject();
        });
        int id = 701;
        // The last argument is the filter; the other tests pass an empty string there and see the
        // unfiltered list.
        ShowInternalVoucher(nullptr, 0, id, QString(), false, true, filter);
        EXPECT_TRUE(view.answered());
        EXPECT_FALSE(listPriceBox) << "a filtered list has no list-price box";
        return out;
    };
    EXPECT_EQ(lines(QStringLiteral("A")), QStringList{QStringLiteral("Féktárcsa első")});
    EXPECT_EQ(lines(QStringLiteral("K")), QStringList{QStringLiteral("Motorolaj 5W-30")});
    EXPECT_EQ(lines(QStringLiteral("*")),
              (QStringList{QStringLiteral("Bemutatóautó takarítás"), QStringLiteral("Átadás hétfőn")}))
        << "lines without a booking-group type count as \"*\"";
}

// Two kinds of voucher the window shows without having made them: one received from another site,
// read from its own pair of tables, and one that belongs to a repair order.
TEST_F(IntVoucherFormTest, AReceivedVoucherAndARepairOrderVoucherAreShown)
{
    loginAs(QStringLiteral("admin"), QStringLiteral("admin"));
    // A voucher Győr sent, reversing an earlier one.
    serverSql(QStringLiteral("insert into internal_voucher_received (voucher_received_id, site_code, voucher_prefix, "
                             "voucher_year, voucher_serial, voucher_date, supply_voucher_number, "
                             "internal_voucher_type_id, in_out_flag, memo, vou_std_id) values (801, '002', 'GYA', 2026, "
                             "4, '2026-12-03 00:00:00', 'SZ-77', 6, 1, 'Kuga visszaküldése', 800), (800, '002', 'GYA', "
                             "2026, 3, '2026-12-01 00:00:00', null, 6, 1, 'Kuga átadás', null)"));
    // The second line has no description, only a memo; the window is expected to show
    // "Sérülésmentes" in the DESCRIPTION column all the same.
    serverSql(QStringLiteral("insert into internal_voucher_received_item (item_id, voucher_received_id, temptype_id, "
                             "order_no, value, item_no, description, memo) values (8011, 801, 9, 'UJ-2024-0117', "
                             "-9100000, 1, 'Új Ford Kuga', null), (8012, 801, 8, null, 0, 2, null, 'Sérülésmentes')"));
    struct Seen
    {
        QString number, memo, otherSite, reverses, title;
        QStringList descriptions;
        bool printShown = true, okEnabled = true, headEnabled = true, stornoBanner = false;
    } seen;
    OnModal<Tint_voucher_frm> view([&](Tint_voucher_frm *w) {
        seen.number = w->Edit_invoicenumber->text();
        seen.memo = w->edit_memo->text();
        seen.otherSite = w->ce_other_data->currentText();
        seen.reverses = w->ZLabel3->text();
        seen.title = w->windowTitle();
        seen.descriptions = column(w, "DESCRIPTION");
        seen.printShown = w->b_print->isVisible();
        seen.okEnabled = w->b_Ok->isEnabled();
        seen.headEnabled = w->Panel4->isEnabled();
        // isHidden() asks about the label itself, whereas isVisible() would also be false if a
        // parent were not shown.
        seen.stornoBanner = !w->lb_storno_caption->isHidden();
        w->reject();
    });
    ShowReceivedInternalVoucher(nullptr, 801);
    ASSERT_TRUE(view.answered());
    EXPECT_TRUE(seen.number.startsWith(QStringLiteral("GYA"))) << seen.number.toStdString();
    EXPECT_EQ(seen.memo, QStringLiteral("Kuga visszaküldése"));
    EXPECT_EQ(seen.otherSite, QStringLiteral("Győr"));
    // Voucher 801 refers to 800 through vou_std_id. That voucher is also inserted above, since its
    // prefix, year and serial are what the label has to show.
    EXPECT_TRUE(seen.reverses.startsWith(QStringLiteral("GYA"))) << seen.reverses.toStdString();
    EXPECT_TRUE(seen.stornoBanner);
    EXPECT_TRUE(seen.title.startsWith(QStringLiteral("Új gépjármű átadás telephelyek között"))) << seen.title.toStdString();
    EXPECT_EQ(seen.descriptions, (QStringList{QStringLiteral("Új Ford Kuga"), QStringLiteral("Sérülésmentes")}));
    EXPECT_FALSE(seen.printShown);
    EXPECT_FALSE(seen.okEnabled);
    EXPECT_FALSE(seen.headEnabled);

    // A repair order's voucher names the car and the repair order in its car-data line.
    serverSql(QStringLiteral("update workform set wkf_prefix = 'MLB', wkf_year = 2026, wkf_serial = 15 where wkf_id = 1"));
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, prefix_id, voucher_date, internal_voucher_type_id, in_out_flag, site_id, "
                             "other_site_id, memo, user_id, car_id, wkf_id) values (705, 'BK', 2026, 43, 9761, "
                             "trunc(sysdate), 2, 2, 1, 1, 'Munkalap', 1, 21, 1)"));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, arv_id, "
                             "description, quantity, q_multiplayer, price, value) values (7051, 705, 1, 7, 9801, "
                             "'Garanciális javítás', 1, 1, 5000, 5000)"));
    // The plate is read from the server, so the check holds whatever the demo data has for car 21.
    const QString plate = serverValue(QStringLiteral("select lic_plate_num from car where car_id = 21"));
    QString carData;
    bool carDataShown = false;
    OnModal<Tint_voucher_frm> workshop([&](Tint_voucher_frm *w) {
        carData = w->ZEdit2->text();
        carDataShown = !w->ZEdit2->isHidden();
        w->reject();
    });
    int id = 705;
    ShowInternalVoucher(nullptr, 0, id, QString(), false, true, QString());
    ASSERT_TRUE(workshop.answered());
    EXPECT_TRUE(carDataShown);
    EXPECT_TRUE(carData.contains(plate)) << carData.toStdString();
    EXPECT_TRUE(carData.contains(QStringLiteral("MLB-2026/"))) << carData.toStdString();
}

// Views the same voucher twice, outside and inside the list-price mode. In the mode the purchase
// price is shown at first, and ticking the box switches the price and the net value over.
TEST_F(IntVoucherFormTest, ListPricesAreOfferedInTheListPriceVoucherMode)
{
    loginAs(QStringLiteral("admin"), QStringLiteral("admin"));
    seedWritten();
    serverSql(QStringLiteral("update internal_voucher_item set list_price = 9900 where item_id = 7011"));
    // The mode is a global switch, so it is turned off again when the test ends, also after a
    // failed check.
    const auto restore = qScopeGuard([] { SetListPriceVoucherMode(false); });
    struct Seen
    {
        bool boxShown = false;
        QStringList pricesBefore, pricesAfter, netsAfter;
    };
    // Opens voucher 701 once and returns what it showed. The box is ticked if it is there; outside
    // the mode the prices before and after are simply read twice.
    const auto view = [this] {
        Seen seen;
        OnModal<Tint_voucher_frm> window([&](Tint_voucher_frm *w) {
            seen.boxShown = w->chk_vt_2->isVisible();
            seen.pricesBefore = column(w, "VIEW_PRICE");
            if (seen.boxShown)
                QTest::mouseClick(w->chk_vt_2, Qt::LeftButton);
            // Read straight after the click, so the lines have to be loaded again by the time the
            // click returns.
            seen.pricesAfter = column(w, "VIEW_PRICE");
            seen.netsAfter = column(w, "INV_NETTO");
            w->reject();
        });
        int id = 701;
        ShowInternalVoucher(nullptr, 0, id, QString(), false, true, QString());
        EXPECT_TRUE(window.answered());
        return seen;
    };
    // Outside the mode there is no box.
    EXPECT_FALSE(view().boxShown);
    // In the mode ticking it reads the lines again at list price.
    SetListPriceVoucherMode(true);
    const Seen seen = view();
    EXPECT_TRUE(seen.boxShown);
    EXPECT_EQ(seen.pricesBefore.value(0).toDouble(), 9250.0);
    EXPECT_EQ(seen.pricesAfter.value(0).toDouble(), 9900.0);
    // The quantity of 2 at the list price of 9900 gives 19800, against 2 × 9250 = 18500 at the
    // purchase price.
    EXPECT_EQ(seen.netsAfter.value(0).toDouble(), 19800.0);
}
