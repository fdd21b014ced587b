// The line editors of an internal voucher draft against the reference server: a mixed
// line (booking title, quantity 0 taken as 1, the total of quantity and price in home
// decimals, "U" as its kind) and a vehicle line (the vehicle chosen by its order number,
// quantity 1, price and value the net value, the vehicle's kind letter); the checks that
// keep the editor open with nothing written, and the view mode.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "invoicing/intvoucher/intvoucheritems.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/other/vehicleorderchoice.h"
#include "service/jogcim.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/tempvoucherrecords.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

using namespace choosertest;
namespace inv = qiro::invoicing;

namespace {

// Each test logs in first, makes a draft head through dm, opens a real editor modally, and then
// reads the written row back from the server. The expectations therefore check what was stored,
// not what the window showed.
class IntVoucherItemsTest : public ChooserSessionTest
{
protected:
    // An internal voucher draft of the administrator.
    int newDraft()
    {
        // The id starts at 0 and is filled in by the write. EXPECT is used because a googletest
        // ASSERT can't stand in a function that returns a value, so a caller that depends on the
        // draft has to check the id itself.
        TMoveTempHead head;
        head.prefix = QStringLiteral("BF");
        head.creDate = QDateTime(QDate(2026, 12, 18), QTime(0, 0));
        head.siteId = 1;
        int id = 0;
        EXPECT_TRUE(dm->WriteMoveTempHead(id, 1, head));
        return id;
    }

    // The column text goes into the select unchanged, so a caller can join several columns with
    // ';' and compare a whole row as one string. tempId is the id of the line, not of the draft.
    QString itemOf(int tempId, const QString &columns)
    {
        return serverValue(QStringLiteral("select %1 from move_temp_item where temp_id = %2").arg(columns).arg(tempId));
    }

    // Counts by the draft's head id, which shows that a refused or cancelled editor left no line
    // behind.
    QString countOf(int headId)
    {
        return serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1").arg(headId));
    }

    // Enters text as a user would, with key events and a Tab, so that the field's own handling of
    // typing and leaving runs. A widget that isn't a line edit gets no text, only the focus and
    // the Tab.
    static void leave(QWidget *field, const QString &text)
    {
        // Focus changes reach a widget only in an active window; without this the Tab would cause
        // no real leaving.
        if (!field->window()->isActiveWindow()) {
            EXPECT_TRUE(qiro::test::showAndActivate(field->window()));
        }
        field->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(field)) {
            // The typed text must replace what the field already shows, not be added to it.
            line->selectAll();
            QTest::keyClicks(line, text);
        }
        QTest::keyClick(field, Qt::Key_Tab);
    }
};

} // namespace

TEST_F(IntVoucherItemsTest, AMixedLineIsWrittenWithItsTotal)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const int draft = newDraft();
    ASSERT_GT(draft, 0);
    TIntVoucherMixedItemArgs args;
    args.tempHeadId = draft;
    args.itemNo = 1;
    // No unit is expected to match this name: the row is still written, and its unit_id reads as 0
    // through nvl.
    args.unitName = QStringLiteral("nincs ilyen");
    QStringList seen;
    QString description;
    double net = 0;
    QStringList unmarked;
    // The handler is set up before the editor is called, because that call returns only when the
    // window closes. It just collects values into locals; the assertions come afterwards, since an
    // ASSERT inside the lambda would leave only the lambda.
    OnModal<Tintvitem_1_frm> window([&](Tintvitem_1_frm *w) {
        // Quantity and price are required fields.
        for (QWidget *input : {static_cast<QWidget *>(w->ne_q), static_cast<QWidget *>(w->ne_price)})
            if (!GetRequiredField(input) || !GetRequiredField(input)->Required())
                unmarked << input->objectName();
        // Nothing entered: no amount.
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        // value() gives an empty string for an index out of range, so if no message came the
        // comparison below fails instead of the test crashing.
        seen << dialogs.messages().value(dialogs.messages().size() - 1);
        // Quantity 0 counts as 1; the total follows quantity and price.
        leave(w->ne_q, QStringLiteral("0"));
        // The quantity was left as 0 and counts as 1, so leaving the price gives 1 x 12500 =
        // 12500. The net value is read before OK, which shows that leaving the field is enough to
        // compute it.
        leave(w->ne_price, QStringLiteral("12500"));
        net = w->ne_netto->Value();
        // The amount is now valid and only the booking title is missing. The first click lacked
        // both and reported the amount, so the amount is checked before the title.
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        seen << dialogs.messages().value(dialogs.messages().size() - 1);
        // The title is found by its key, so the test doesn't depend on the order of the list.
        w->jogcim_choi->setCurrentIndex(inv::IndexOfKey(w->jogcim_choi, 9801));
        description = w->Edit2->text();
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        // A refused OK leaves the window open, and the modal call would then never return.
        // Rejecting it turns that case into a failed assertion that prints the messages.
        if (w->isVisible())
            w->reject();
    });
    ASSERT_TRUE(EditInternalVoucherMixedItem(nullptr, args)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(u',').toStdString();
    // Guards the at() calls below, which need both entries.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.at(0), QStringLiteral("A nettó érték nem lehet 0!"));
    EXPECT_EQ(seen.at(1), QStringLiteral("Jogcím kötelező!"));
    EXPECT_DOUBLE_EQ(net, 12500.0);
    EXPECT_EQ(description, QStringLiteral("Belső felhasználás")) << "an empty description takes the title's name";
    ASSERT_GT(args.tempItemId, 0);
    // Read in order: type 7, title 9801, quantity 1, multiplier 1, price 12500, value 12500, kind
    // U, no unit, and the description taken from the title.
    EXPECT_EQ(itemOf(args.tempItemId, QStringLiteral("temptype_id || ';' || arv_id || ';' || quantity || ';' || "
                                                      "q_multiplayer || ';' || price || ';' || value || ';' || "
                                                      "lst_hide || ';' || nvl(unit_id, 0) || ';' || description")),
              QStringLiteral("7;9801;1;1;12500;12500;U;0;Belső felhasználás"));
}

TEST_F(IntVoucherItemsTest, AVehicleLineTakesTheChosenVehicle)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const int draft = newDraft();
    // The chooser is a hook shared by the whole program, so the earlier one is kept and put back
    // after the editor closes.
    const auto saved = inv::VehicleOrderChooser();
    inv::TVehicleOrderChoice asked;
    inv::VehicleOrderChooser() = [&](inv::TVehicleOrderChoice &c) {
        // The request is copied before the answer is filled in, so the expectations on it see what
        // the editor asked for. The kind H checked later is the editor's own, not the one set
        // here.
        asked = c;
        c.orderNo = QStringLiteral("HV-2024-0096");
        c.carGuid = QStringLiteral("7E1C0A52-0000-4000-8000-000000009601");
        c.kind = u'H';
        return true;
    };
    TIntVoucherVehicleItemArgs args;
    args.tempHeadId = draft;
    args.itemNo = 2;
    args.itemType = 10;
    args.voucherType = 10;
    args.direction = 2;
    args.bookId = 9802;
    args.net = 2350000;
    args.description = QStringLiteral("Használt gépkocsi");
    QString refusal;
    OnModal<Tintvitem_frm> window([&](Tintvitem_frm *w) {
        // The net value is already given in the arguments, so the missing vehicle is what this
        // first OK is refused for.
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        refusal = dialogs.messages().value(dialogs.messages().size() - 1);
        w->ZEdit1->ClickButton();
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    // The result is kept in a variable so that the hook, which refers to locals of this test, is
    // restored before an ASSERT can leave the function.
    const bool written = EditInternalVoucherVehicleItem(nullptr, args);
    inv::VehicleOrderChooser() = saved;
    ASSERT_TRUE(written) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(refusal, QStringLiteral("Nincs jármű kiválasztva!"));
    // A used vehicle of a restricted voucher type: only used vehicles, closed ones and
    // other sites left out, no handed-over filter, no brand restriction.
    EXPECT_EQ(asked.kind, QChar(u'H'));
    EXPECT_TRUE(asked.excludeClosed);
    EXPECT_FALSE(asked.otherSites);
    EXPECT_FALSE(asked.handedOverEnabled);
    EXPECT_FALSE(asked.brandRestriction);
    EXPECT_EQ(asked.transferMode, 2) << "the direction presets the received and handed-over filters";
    // Price and value both repeat the net value 2350000 with quantity 1. The vehicle's guid is
    // stored in serial_number, next to its order number.
    EXPECT_EQ(itemOf(args.tempItemId, QStringLiteral("temptype_id || ';' || arv_id || ';' || quantity || ';' || price "
                                                      "|| ';' || value || ';' || lst_hide || ';' || serial_number || ';' "
                                                      "|| order_no")),
              QStringLiteral("10;9802;1;2350000;2350000;H;7E1C0A52-0000-4000-8000-000000009601;HV-2024-0096"));
    // Exactly one line: the refused OK wrote none.
    EXPECT_EQ(countOf(draft), QStringLiteral("1"));
}

TEST_F(IntVoucherItemsTest, ViewModeWritesNothingAndARefusedRightOpensNothing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const int draft = newDraft();
    TIntVoucherVehicleItemArgs args;
    args.tempHeadId = draft;
    args.itemType = 9;
    args.bookId = 9802;
    args.editable = false;
    bool okEnabled = true;
    QString focused;
    OnModal<Tintvitem_frm> window([&](Tintvitem_frm *w) {
        okEnabled = w->bOk->isEnabled();
        focused = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        // The click on the disabled button must have no effect, which the count of 0 confirms. The
        // window is still open, so it has to be rejected.
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        w->reject();
    });
    EXPECT_FALSE(EditInternalVoucherVehicleItem(nullptr, args));
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(focused, QStringLiteral("b_cancel"));
    EXPECT_EQ(countOf(draft), QStringLiteral("0"));
    // Without "inv_edit" neither editor opens.
    serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'inv_edit'"));
    // The new login comes after the right is deleted, so the session starts without it.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Waits for a plain QDialog instead of one editor's type, so a dialog of another kind would be
    // noticed as well.
    OnModal<QDialog> none([](QDialog *w) { w->reject(); }, 300);
    TIntVoucherMixedItemArgs mixed;
    mixed.tempHeadId = draft;
    EXPECT_FALSE(EditInternalVoucherMixedItem(nullptr, mixed));
    EXPECT_FALSE(none.answered());
}

TEST_F(IntVoucherItemsTest, TheProjectIsChosenShownAndClearedWhereProjectsAreUsed)
{
    // Set before the login, so that the session starts with projects in use.
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'project_exists'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const int draft = newDraft();
    // The project register's chooser answers with the spring show.
    TSlotOverride chooser(TNeighbourServices::SelectProjectSlot(),
                          [](QWidget *, int, QString &guid, QString &) {
                              // Only the guid is answered and the name is left alone, so the name
                              // expected in the field must be found by the editor from the guid.
                              guid = QStringLiteral("PRJ-BEMUTATO-2024");
                              return true;
                          });
    // A mixed line: the given project shown, another chosen.
    TIntVoucherMixedItemArgs mixed;
    // Title, net value, quantity and price are all given, so OK can succeed without typing and the
    // test is about the project alone.
    mixed.tempHeadId = draft;
    mixed.bookId = 9801;
    mixed.net = 5000;
    mixed.quantity = 1;
    mixed.price = 5000;
    mixed.projectGuid = QStringLiteral("PRJ-FLOTTA-2024");
    QString shown, chosen;
    bool visible = false;
    OnModal<Tintvitem_1_frm> window([&](Tintvitem_1_frm *w) {
        visible = w->e_project->isVisible() && w->b_prjsel->isVisible();
        shown = w->e_project->text();
        QTest::mouseClick(w->b_prjsel, Qt::LeftButton);
        chosen = w->e_project->text();
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    ASSERT_TRUE(EditInternalVoucherMixedItem(nullptr, mixed)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(visible);
    EXPECT_EQ(shown, QStringLiteral("Flotta karbantartás 2024"));
    EXPECT_EQ(chosen, QStringLiteral("Tavaszi bemutató 2024"));
    EXPECT_EQ(itemOf(mixed.tempItemId, QStringLiteral("projectguid")), QStringLiteral("PRJ-BEMUTATO-2024"));

    // A vehicle line: Delete in the project's name forgets it.
    inv::VehicleOrderChooser() = [](inv::TVehicleOrderChoice &c) {
        c.orderNo = QStringLiteral("UJ-2024-0117");
        c.carGuid = QStringLiteral("7E1C0A52-0000-4000-8000-000000000024");
        c.kind = u'U';
        return true;
    };
    TIntVoucherVehicleItemArgs vehicle;
    vehicle.tempHeadId = draft;
    vehicle.itemType = 9;
    vehicle.bookId = 9802;
    vehicle.net = 100;
    vehicle.projectGuid = QStringLiteral("PRJ-FLOTTA-2024");
    // A mark that isn't empty, so the check for an empty name fails if the handler never ran.
    QString afterDelete = QStringLiteral("?");
    OnModal<Tintvitem_frm> car([&](Tintvitem_frm *w) {
        QTest::mouseClick(w->ZEdit1->Button(), Qt::LeftButton);
        w->e_project->setFocus();
        QTest::keyClick(w->e_project, Qt::Key_Delete);
        afterDelete = w->e_project->text();
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    ASSERT_TRUE(EditInternalVoucherVehicleItem(nullptr, vehicle)) << dialogs.messages().join(u'|').toStdString();
    inv::VehicleOrderChooser() = nullptr;
    EXPECT_TRUE(afterDelete.isEmpty());
    // nvl turns the null into '-', so a cleared project is told apart from any stored guid.
    EXPECT_EQ(itemOf(vehicle.tempItemId, QStringLiteral("nvl(projectguid, '-')")), QStringLiteral("-"));

    // Without projects the row is not offered.
    serverSql(QStringLiteral("update system_params set flag = null where code = 'project_exists'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool hidden = false;
    OnModal<Tintvitem_1_frm> plain([&](Tintvitem_1_frm *w) {
        // isHidden() asks whether the widget itself was hidden, whatever the state of its window,
        // so it is stricter here than a negated isVisible().
        hidden = w->e_project->isHidden() && w->l_project->isHidden() && w->b_prjsel->isHidden();
        w->reject();
    });
    TIntVoucherMixedItemArgs again;
    again.tempHeadId = draft;
    EditInternalVoucherMixedItem(nullptr, again);
    EXPECT_TRUE(hidden);
}

TEST_F(IntVoucherItemsTest, LeavingTheBookingTitleWithoutOneOpensTheChooser)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const int draft = newDraft();
    int chooserShown = 0;
    QString title, description;
    OnModal<Tintvitem_1_frm> window([&](Tintvitem_1_frm *w) {
        // Builds a handler for the next chooser window. It is returned by pointer so that it lives
        // on in the caller until the chooser opens, and for the same reason it holds choose by
        // value and the counter by reference.
        const auto answer = [&](bool choose) {
            return std::make_unique<OnModal<TJogcim_frm>>([&chooserShown, choose](TJogcim_frm *c) {
                ++chooserShown;
                if (choose)
                    QTest::mouseClick(c->b_ok, Qt::LeftButton);
                if (c->isVisible())
                    c->reject();
            });
        };
        EXPECT_TRUE(qiro::test::showAndActivate(w));
        // Leaving the empty title: the chooser, whose first title is taken.
        // The chooser opens once the leaving is done; the title is shown as it closes.
        auto first = answer(true);
        // The title must hold the focus before the Tab, or there would be no leaving of it to
        // react to.
        w->jogcim_choi->setFocus();
        QTest::keyClick(w->jogcim_choi, Qt::Key_Tab);
        // The opening is deferred, so the event loop has to run before the chooser can appear.
        QIRO_WAIT_TRUE(first->answered(), 15000);
        title = w->jogcim_szoveg->text();
        description = w->Edit2->text();
        // Alt+Down opens it at any time, at once.
        auto second = answer(false);
        w->jogcim_choi->setFocus();
        QTest::keyClick(w->jogcim_choi, Qt::Key_Down, Qt::AltModifier);
        // There is no wait here: the key press itself opens the chooser and returns after it has
        // closed.
        EXPECT_TRUE(second->answered());
        // With a title chosen, leaving it opens nothing once the leaving is done.
        auto third = answer(false);
        w->jogcim_choi->setFocus();
        QTest::keyClick(w->jogcim_choi, Qt::Key_Tab);
        // Lets deferred work run. Without it the next check would pass even if a chooser were
        // about to open.
        QTest::qWait(0);
        EXPECT_FALSE(third->answered());
        w->reject();
    });
    TIntVoucherMixedItemArgs args;
    args.tempHeadId = draft;
    EditInternalVoucherMixedItem(nullptr, args);
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(chooserShown, 2);
    EXPECT_FALSE(title.isEmpty());
    EXPECT_EQ(description, title) << "an empty description takes the title's name";
}

TEST_F(IntVoucherItemsTest, ACzechInstallationSearchesOtherSitesForRestrictedKindsToo)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const int draft = newDraft();
    const auto saved = inv::VehicleOrderChooser();
    // A guard is used because the ASSERT on the locality can leave the test early, and the hook
    // refers to a local list.
    const auto restore = qScopeGuard([saved] { inv::VehicleOrderChooser() = saved; });
    QList<bool> otherSites;
    inv::VehicleOrderChooser() = [&](inv::TVehicleOrderChoice &c) {
        otherSites << c.otherSites;
        // Reports that no vehicle was chosen; the request alone matters here, and the window is
        // then rejected.
        return false;
    };
    // Opens a vehicle editor of the given voucher type, starts one search and cancels, which adds
    // one entry to otherSites.
    const auto search = [&](int voucherType) {
        TIntVoucherVehicleItemArgs args;
        args.tempHeadId = draft;
        args.itemType = 9;
        args.voucherType = voucherType;
        args.direction = 1;
        OnModal<Tintvitem_frm> window([](Tintvitem_frm *w) {
            w->ZEdit1->ClickButton();
            w->reject();
        });
        EditInternalVoucherVehicleItem(nullptr, args);
    };
    search(9);
    search(6);
    serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
    // The locality is changed on the server, so a new login is needed before the session works
    // with it.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_EQ(dm->LocalityVersion(), QStringLiteral("CZ"));
    search(9);
    // Type 9 leaves other sites out and type 6 includes them; after the change to CZ, type 9
    // includes them too.
    EXPECT_EQ(otherSites, (QList<bool>{false, true, true}));
}
