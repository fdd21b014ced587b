// The marketing action register against the reference server: nothing listed before a
// category is chosen, the category taken through its chooser, expired and deleted
// actions on request, a new action written with its scope and discounts, a code that
// differs only in letter case refused, "Rendben és új" reporting the last action written,
// the scope look-ups that need a make or a model first, and the chooser handing back the
// chosen action's four discounts.

#include "ncardealsuite.h"
#include "qtwait.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/marketing/actioncategories.h"
#include "vehiclesales/marketing/chooseaction.h"
#include "vehiclesales/marketing/marketingactions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>

namespace {

using choosertest::OnModal;

// The same number stands as a literal in the statements that write and delete the rows, so the two
// must be changed together.
constexpr int kCategory = 18360;

// The category and its four actions are written once for the suite, and each case opens its own
// register or chooser on them. A modal dialog is driven by an OnModal handler set before the click
// or call that opens it, and answered() afterwards proves that it came up. Actions a case adds are
// recognised by an id above 18364, the highest one written here, so new fixed rows need that limit
// moved in TearDown as well.
class MarketingActions : public ncartest::NcarDealSuite
{
protected:
    static void SetUpTestSuite()
    {
        NcarDealSuite::SetUpTestSuite();
        serverSql(QStringLiteral("insert into action_category (action_category_id) values (18360)"));
        // The rows differ in one respect each: 18361 is live and carries a customer rate of 2.5
        // and a supplier amount of 90000, 18362 is expired, 18363 is deleted, and 18364 is live
        // but belongs to category 1. The list sizes 1, 2 and 3 expected further down follow from
        // this.
        serverSql(QStringLiteral(
            "insert into action (action_id, action_category_id, action_code, cus_discount_rate, "
            "sup_discount_price, expired, deleted) values (18361, 18360, 'MA18361', 2.5, 90000, NULL, NULL), "
            "(18362, 18360, 'MA18362', NULL, NULL, 'y', NULL), (18363, 18360, 'MA18363', NULL, NULL, NULL, 'y'), "
            "(18364, 1, 'MA18364', NULL, NULL, NULL, NULL)"));
        serverSql(QStringLiteral(
            "insert into params_name (table_id, lang_id, record_id, description) values "
            "('ACTION_CATEGORY', 1, 18360, 'Kecskeméti akciók 18360'), ('ACTION', 1, 18361, 'Őszi szervizakció'), "
            "('ACTION', 1, 18362, 'Lejárt nyári akció'), ('ACTION', 1, 18363, 'Törölt tavaszi akció'), "
            "('ACTION', 1, 18364, 'Másik kategória akciója')"));
    }
    void TearDown() override
    {
        // The register is destroyed first, so no open list still stands on rows that are about to
        // be deleted.
        window.reset();
        // The actions a case wrote go again: the next case counts only the seeded ones.
        serverSql(QStringLiteral("delete from params_name where table_id = 'ACTION' and record_id in (select action_id "
                                 "from action where action_category_id = 18360 and action_id > 18364)"));
        // The names had to go before this: their statement finds the ids through the action table,
        // and with the actions already deleted it would match nothing and leave the names behind.
        serverSql(QStringLiteral("delete from action where action_category_id = 18360 and action_id > 18364"));
        NcarDealSuite::TearDown();
    }
    void open()
    {
        window = std::make_unique<Taction_frm>();
        window->resize(900, 520);
        window->show();
        // The cases click and move the focus, which needs a window that is really on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Column 0 carries the action's name, so the result can be compared with the descriptions
    // written for the suite, in the order of the rows.
    QStringList shown() const
    {
        QStringList out;
        for (int r = 0; r < window->tv->RowCount(); ++r)
            out << window->tv->CellText(r, 0);
        return out;
    }
    // Types a category name and leaves the field: the category chooser takes the one named.
    void chooseCategory(const QString &typed, const QString &name)
    {
        // The typed text may be just the beginning of a name, so the handler picks the row by the
        // full name rather than trusting the row the chooser stands on.
        OnModal<Taction_category_frm> chooser([&](Taction_category_frm *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), name));
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        window->ce_action_category->setFocus();
        // Selecting the old text makes the typed name replace it instead of being added to it.
        window->ce_action_category->selectAll();
        qiro::test::typeText(window->ce_action_category, typed);
        // Leaving the field is what opens the chooser; the wait after it covers a chooser that
        // comes up from the event loop.
        window->tv->setFocus();
        QIRO_WAIT_TRUE(chooser.answered(), 5000);
    }
    static QString lineText(QWidget *w) { return qobject_cast<QLineEdit *>(w)->text(); }
    std::unique_ptr<Taction_frm> window;
};

TEST_F(MarketingActions, ListsNothingBeforeACategoryAndThenItsLiveActions)
{
    open();
    EXPECT_EQ(window->tv->RowCount(), 0);
    EXPECT_FALSE(window->b_new_rec->isEnabled());
    EXPECT_TRUE(window->ce_action_category->hasFocus());

    chooseCategory(QStringLiteral("Kecskem"), QStringLiteral("Kecskeméti akciók 18360"));
    EXPECT_EQ(window->ce_action_category->text(), QStringLiteral("Kecskeméti akciók 18360"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Őszi szervizakció")});
    EXPECT_TRUE(window->b_new_rec->isEnabled());
    // The column that tells expired actions apart is shown only along with them; in a list of live
    // ones it stays hidden.
    EXPECT_FALSE(window->tv->ColumnByFieldName(QStringLiteral("EXPIRED"))->Visible());

    // Ticking this adds 18362, so the list grows from one row to two; the deleted box below adds
    // 18363 on top and makes three. The two boxes add up and do not replace each other.
    QTest::mouseClick(window->cbx_expired_too, Qt::LeftButton);
    EXPECT_EQ(shown().size(), 2);
    EXPECT_TRUE(shown().contains(QStringLiteral("Lejárt nyári akció")));
    EXPECT_TRUE(window->tv->ColumnByFieldName(QStringLiteral("EXPIRED"))->Visible());
    QTest::mouseClick(window->cbx_deleted_too, Qt::LeftButton);
    EXPECT_EQ(shown().size(), 3);
    EXPECT_TRUE(shown().contains(QStringLiteral("Törölt tavaszi akció")));
    // Even with both boxes ticked the list keeps to its category, so 18364 stays out.
    EXPECT_FALSE(shown().contains(QStringLiteral("Másik kategória akciója")));

    // Typing in the category field leaves no category: the list and "Új" wait for one.
    window->ce_action_category->setFocus();
    // One deleted letter is enough. The rest of the name still stands in the field, but the chosen
    // category is dropped with the first change.
    QTest::keyClick(window->ce_action_category, Qt::Key_Backspace);
    EXPECT_EQ(window->tv->RowCount(), 0);
    EXPECT_FALSE(window->b_new_rec->isEnabled());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(MarketingActions, TheListAndLogButtonsWaitForARow)
{
    open();
    // Two digits, the list button first and the log button second: "10" would mean that the list
    // button alone can be pressed.
    const auto buttons = [&] {
        return QString::number(window->b_list->isEnabled()) + QString::number(window->b_log->isEnabled());
    };
    // The three states are collected first and compared at the end, so a failure shows which stage
    // differs while the others are still reported.
    const QString empty = buttons();
    chooseCategory(QStringLiteral("Kecskem"), QStringLiteral("Kecskeméti akciók 18360"));
    const QString listed = buttons();
    window->ce_action_category->setFocus();
    QTest::keyClick(window->ce_action_category, Qt::Key_Backspace);
    const QString emptiedAgain = buttons();
    EXPECT_EQ(empty, QStringLiteral("00"));
    EXPECT_EQ(listed, QStringLiteral("11"));
    EXPECT_EQ(emptiedAgain, QStringLiteral("00"));
}

TEST_F(MarketingActions, ANewActionIsWrittenWithItsScopeAndDiscountsAndItsCodeIsUnique)
{
    open();
    chooseCategory(QStringLiteral("Kecskem"), QStringLiteral("Kecskeméti akciók 18360"));
    bool shownBrand = false;
    // The handler fills in the new action's dialog while the click on b_new_rec below is still
    // waiting for it.
    OnModal<Taction_insupd_frm> dialog([&](Taction_insupd_frm *d) {
        EXPECT_EQ(d->e_category->text(), QStringLiteral("Kecskeméti akciók 18360"));
        // The session's make is the new action's.
        shownBrand = d->ce_brand->text() == QStringLiteral("FORD") && d->ce_brand->CustomValue().toInt() == 1;
        // Neither button checked: no discount edit is shown.
        EXPECT_FALSE(d->ne_rate[0]->isVisibleTo(d));
        EXPECT_FALSE(d->ne_amount[0]->isVisibleTo(d));
        // Field gives the edit by its name as a general widget, so it is cast to a line edit
        // before its text can be set.
        qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")))->setText(QStringLiteral("Flotta kedvezmény"));
        // Written in small letters on purpose: the second dialog tries the same code in capitals.
        qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_code")))->setText(QStringLiteral("abc18"));
        d->e_vin->setText(QStringLiteral("WF0XXXGCDX8318365"));
        // Index 1 is the supplier's side and index 0 the customer's, as the columns read back
        // below show. Checking the amount button shows the amount edit, leaves the rate edit
        // hidden and brings page 2 to the front.
        QTest::mouseClick(d->rb_amount[1], Qt::LeftButton);
        EXPECT_EQ(d->pc_pages->currentIndex(), 2);
        EXPECT_TRUE(d->ne_amount[1]->isVisibleTo(d));
        EXPECT_FALSE(d->ne_rate[1]->isVisibleTo(d));
        d->ne_amount[1]->SetValue(50000);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_new_rec, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered());
    EXPECT_TRUE(shownBrand);
    // The row is read back as one text, with a dash for a discount that is NULL, so an unset
    // discount cannot pass for a zero. Here the customer's amount and rate are both dashes, the
    // supplier's amount is 50000 and its rate a dash. The make 1 was not typed: it came from the
    // session.
    const QString row = serverValue(QStringLiteral(
        "select action_code || '|' || brand_id || '|' || vin_number || '|' || nvl(cus_discount_price, '-') || '|' || "
        "nvl(cus_discount_rate, '-') || '|' || sup_discount_price || '|' || nvl(sup_discount_rate, '-') || '|' || "
        "syncronisable || '|' || paramsname('ACTION', 1, action_id) from action where action_code = 'abc18'"));
    EXPECT_EQ(row, QStringLiteral("abc18|1|WF0XXXGCDX8318365|-|-|50000|-|y|Flotta kedvezmény")) << row.toStdString();
    EXPECT_TRUE(shown().contains(QStringLiteral("Flotta kedvezmény")));

    // The same code in capitals belongs to that action already.
    bool stayedOpen = false;
    OnModal<Taction_insupd_frm> second([&](Taction_insupd_frm *d) {
        qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")))->setText(QStringLiteral("Másik akció"));
        qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_code")))->setText(QStringLiteral("ABC18"));
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        // Taken right after OK, this tells a refusal from a write, as an accepted dialog would
        // have closed. The dialog then has to be rejected by hand to end its modal loop.
        stayedOpen = d->isVisible();
        d->reject();
    });
    QTest::mouseClick(window->b_new_rec, Qt::LeftButton);
    ASSERT_TRUE(second.answered());
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Duplicated code !"))) << dialogs.messages().join(u'|').toStdString();
    // Counting over the capitals finds either spelling, so 1 means that the first action is there
    // and the second was not written.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from action where upper(action_code) = 'ABC18'")),
              QStringLiteral("1"));
}

TEST_F(MarketingActions, OkAndNewTwiceThenCancelReportsTheSecondAction)
{
    open();
    chooseCategory(QStringLiteral("Kecskem"), QStringLiteral("Kecskeméti akciók 18360"));
    OnModal<Taction_insupd_frm> dialog([&](Taction_insupd_frm *d) {
        auto *description = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")));
        description->setText(QStringLiteral("Első sablonos akció"));
        // Index 0 is the customer's side; the 4 set here is looked for later in cus_discount_rate.
        QTest::mouseClick(d->rb_rate[0], Qt::LeftButton);
        d->ne_rate[0]->SetValue(4);
        QTest::mouseClick(d->btn_OKNEW, Qt::LeftButton);
        ASSERT_TRUE(d->isVisible());
        // An id of 0 means that the dialog holds a new action again. If it kept the id just
        // written, the next press would change the first action instead of adding a second, and
        // the first name would be missing from the list at the end.
        EXPECT_EQ(d->recordId, 0);
        // The fields stay as the template of the next one.
        EXPECT_EQ(description->text(), QStringLiteral("Első sablonos akció"));
        description->setText(QStringLiteral("Második sablonos akció"));
        QTest::mouseClick(d->btn_OKNEW, Qt::LeftButton);
        ASSERT_TRUE(d->isVisible());
        // Cancelling now does not undo the two writes, and the register must still be told of the
        // second one.
        QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_new_rec, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered());
    // The id is given out during the write, so it is looked up by name. A name that is not found
    // turns into 0, which the next check catches.
    const int second = serverValue(QStringLiteral("select record_id from params_name where table_id = 'ACTION' and "
                                                  "description = 'Második sablonos akció'"))
                           .toInt();
    ASSERT_GT(second, 0);
    // No discount was entered for the second action, so its 4 proves that the template carried the
    // discount over and not just the texts.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_discount_rate from action where action_id = %1").arg(second)),
              QStringLiteral("4"));
    // The register went to the action written last.
    EXPECT_EQ(window->currentId, second);
    EXPECT_TRUE(shown().contains(QStringLiteral("Első sablonos akció")));
    EXPECT_TRUE(shown().contains(QStringLiteral("Második sablonos akció")));
}

TEST_F(MarketingActions, ScopeLookupsWaitForTheMakeAndTheModel)
{
    open();
    chooseCategory(QStringLiteral("Kecskem"), QStringLiteral("Kecskeméti akciók 18360"));
    QStringList opened;
    OnModal<Taction_insupd_frm> dialog([&](Taction_insupd_frm *d) {
        // Any list a look-up opens over the dialog is noted and closed.
        QTimer guard;
        // A look-up that opens a list does not return until the list is closed. The timer keeps
        // ticking inside that modal loop, every 50 ms, and closes the list, so the direct
        // LookupClick calls below cannot block the case.
        guard.setInterval(50);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != d)
                if (auto *list = qobject_cast<QDialog *>(modal)) {
                    // The name is noted before the list is closed, so a failing check can say
                    // which list came up unasked.
                    opened << list->objectName();
                    list->reject();
                }
        });
        guard.start();
        d->ce_brand->clear();
        // The make is held twice, as the text shown and as the id in CustomValue. Both are cleared
        // here and both are set again below, so the look-ups see one consistent state.
        d->ce_brand->SetCustomValue(0);
        d->LookupClick(d->ce_model);
        d->LookupClick(d->ce_type);
        d->LookupClick(d->ce_motortype);
        EXPECT_TRUE(opened.isEmpty()) << opened.join(u'|').toStdString();
        // With the make the model's list does open.
        d->ce_brand->setText(QStringLiteral("FORD"));
        d->ce_brand->SetCustomValue(1);
        d->LookupClick(d->ce_model);
        // Exactly one list: the earlier look-ups left the collection empty, so this is the model's
        // own.
        EXPECT_EQ(opened.size(), 1);
        // Stopped before the dialog closes, so no tick runs while it is going away.
        guard.stop();
        d->reject();
    });
    QTest::mouseClick(window->b_new_rec, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered());
}

TEST_F(MarketingActions, TheChooserGivesTheFourDiscountsAndKilepLeavesThemAsTheyWere)
{
    // The structure goes both ways: the category and the permissions go in, the description and
    // the four discounts come back in it, and the action's id is the return value.
    TMarketingActionChoice choice;
    choice.categoryId = kCategory;
    choice.categoryName = QStringLiteral("Kecskeméti akciók 18360");
    choice.newAllowed = choice.editAllowed = true;
    OnModal<Taction_frm> pick([&](Taction_frm *w) {
        EXPECT_EQ(w->ce_action_category->text(), QStringLiteral("Kecskeméti akciók 18360"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Őszi szervizakció")));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(TVehicleSalesServices::ChooseMarketingAction(choice), 18361);
    ASSERT_TRUE(pick.answered());
    EXPECT_EQ(choice.description, QStringLiteral("Őszi szervizakció"));
    // These are the figures written for 18361. Its customer amount and supplier rate are NULL on
    // the server and arrive as 0.
    EXPECT_EQ(choice.customerDiscountRate, 2.5);
    EXPECT_EQ(choice.customerDiscountAmount, 0);
    EXPECT_EQ(choice.supplierDiscountAmount, 90000);
    EXPECT_EQ(choice.supplierDiscountRate, 0);

    // "Kilép": the given id, the rest unchanged.
    TMarketingActionChoice left;
    left.actionId = 18361; // its category is found from the action
    left.description = QStringLiteral("előző");
    // The 7 and the old description differ from what 18361 holds (2.5 and its own name), so a
    // value taken over in spite of leaving would be noticed.
    left.customerDiscountRate = 7;
    bool opened = false;
    OnModal<Taction_frm> leave([&](Taction_frm *w) {
        // Two things are noted at once: the category was found although none was given, and the
        // register stands on the given action.
        opened = w->ce_action_category->text() == QStringLiteral("Kecskeméti akciók 18360") &&
                 w->CurrentValue(QStringLiteral("ACTION_ID")).toInt() == 18361;
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    EXPECT_EQ(TVehicleSalesServices::ChooseMarketingAction(left), 18361);
    ASSERT_TRUE(leave.answered());
    EXPECT_TRUE(opened);
    EXPECT_EQ(left.description, QStringLiteral("előző"));
    EXPECT_EQ(left.customerDiscountRate, 7);
}

TEST_F(MarketingActions, WithoutTheRightsTheChooserReportsBothAndOpensNothing)
{
    // Both the superuser mark and the rights are taken away; with the mark left on, the empty
    // rights alone would not show the refusal. No handler is set, since no window is expected, and
    // the given id comes back as it was.
    SetIsSuperUser(false);
    SetUserRights(QString());
    TMarketingActionChoice choice;
    choice.actionId = 18361;
    choice.categoryId = kCategory;
    EXPECT_EQ(TVehicleSalesServices::ChooseMarketingAction(choice), 18361);
    EXPECT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
}

// Given no action but a description, the applicable-action chooser opens on the first
// action whose name begins with it, whatever the letter case.
TEST_F(MarketingActions, TheApplicableChooserOpensOnTheActionTheTypedNameBegins)
{
    // The start value -1 is told apart from 0, which stands for no action, so a handler that did
    // not run cannot look like a result.
    int current = -1;
    OnModal<Tchoose_action_frm> chooser([&](Tchoose_action_frm *c) {
        current = c->ActionId;
        QTest::mouseClick(c->b_cancel, Qt::LeftButton);
    });
    // The case is turned round in both words, and the first letter is an accented one, so a
    // comparison that folds plain Latin letters alone would miss "Őszi szervizakció".
    QString description = QStringLiteral("őszi SZERV");
    double cp = 0, cr = 0, sp = 0, sr = 0;
    TActionVehicle vehicle;
    // The id 0 leaves the description as the one hint for the starting row.
    ChooseApplicableAction(0, vehicle, description, cp, cr, sp, sr);
    ASSERT_TRUE(chooser.answered());
    EXPECT_EQ(current, 18361);
}

// The action picked in the register that "Karbantartás" opens becomes the chooser's current one.
TEST_F(MarketingActions, TheActionPickedInTheMaintenanceRegisterBecomesTheCurrentOne)
{
    serverSql(QStringLiteral("insert into action (action_id, action_category_id, action_code) values "
                             "(18365, 18360, 'MA18365')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ACTION', 1, 18365, 'Téli gumiakció')"));
    // The name is removed when the case ends, also when an ASSERT leaves it early. The action row
    // itself has an id above 18364 and goes in TearDown.
    const auto name = qScopeGuard([] {
        serverSql(QStringLiteral("delete from params_name where table_id = 'ACTION' and record_id = 18365"));
    });
    int before = -1, after = -1;
    OnModal<Tchoose_action_frm> chooser([&](Tchoose_action_frm *c) {
        before = c->ActionId;
        // Three levels deep: the register's handler is set inside the chooser's, before the button
        // that opens the register is pressed.
        OnModal<Taction_frm> maintain([&](Taction_frm *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Téli gumiakció")));
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(c->btnMaintain, Qt::LeftButton);
        EXPECT_TRUE(maintain.answered());
        // The click returned when the register closed, so the chooser has already taken over the
        // picked action.
        after = c->ActionId;
        QTest::mouseClick(c->b_cancel, Qt::LeftButton);
    });
    QString description;
    double cp = 0, cr = 0, sp = 0, sr = 0;
    ChooseApplicableAction(18361, TActionVehicle(), description, cp, cr, sp, sr);
    ASSERT_TRUE(chooser.answered());
    EXPECT_EQ(before, 18361);
    EXPECT_EQ(after, 18365);
}

// "Megtekint" of the applicable-action chooser shows the current action in its own dialog,
// read-only, with the fields the chooser's list does not carry (the category, the VIN).
TEST_F(MarketingActions, TheApplicableChoosersViewShowsTheActionReadOnly)
{
    serverSql(QStringLiteral("update action set vin_number = 'WF0XXXGCDX18361' where action_id = 18361"));
    const auto vin = qScopeGuard([] { serverSql(QStringLiteral("update action set vin_number = NULL where action_id = 18361")); });
    // The number of actions and the sum of their customer rates serve as a fingerprint: an action
    // added or removed, or a changed customer rate, makes the text differ when it is read again at
    // the end.
    const QString before = serverValue(QStringLiteral("select count(*) || '|' || sum(cus_discount_rate) from action"));
    TActionVehicle vehicle;
    // The action has just been tied to one VIN, so the vehicle passed in carries the same one to
    // be matched by it.
    vehicle.vin = QStringLiteral("WF0XXXGCDX18361");
    bool viewed = false;
    OnModal<Tchoose_action_frm> chooser([&](Tchoose_action_frm *c) {
        QAbstractItemModel *model = c->tvSearch->model();
        // The row is looked up by name because the order of the list is not assumed; -1 remains
        // when the action is not offered, and the case stops there.
        int mine = -1;
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == QStringLiteral("Őszi szervizakció"))
                mine = row;
        ASSERT_GE(mine, 0);
        // A real click on the middle of the cell, sent to the viewport because visualRect counts
        // in its coordinates.
        QTest::mouseClick(c->tvSearch->viewport(), Qt::LeftButton, {}, c->tvSearch->visualRect(model->index(mine, 0)).center());
        ASSERT_TRUE(c->btnView->isEnabled());
        OnModal<Taction_insupd_frm> view([&](Taction_insupd_frm *d) {
            viewed = true;
            // Mode 2 goes with the disabled pages below: the values are filled in, but nothing on
            // them can be changed.
            EXPECT_EQ(d->mode, 2);
            EXPECT_EQ(d->e_category->text(), QStringLiteral("Kecskeméti akciók 18360"));
            EXPECT_EQ(d->e_vin->text(), QStringLiteral("WF0XXXGCDX18361"));
            EXPECT_FALSE(d->pc_pages->isEnabled());
            EXPECT_DOUBLE_EQ(d->ne_rate[0]->Value(), 2.5);
            d->reject();
        });
        // The count is taken just before the click, so messages from earlier steps do not matter
        // and the view itself must add none.
        const qsizetype shown = dialogs.messages().size();
        QTest::mouseClick(c->btnView, Qt::LeftButton);
        EXPECT_TRUE(view.answered());
        EXPECT_EQ(dialogs.messages().size(), shown) << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(c->b_cancel, Qt::LeftButton);
    });
    QString description;
    double cp = 0, cr = 0, sp = 0, sr = 0;
    ChooseApplicableAction(0, vehicle, description, cp, cr, sp, sr);
    EXPECT_TRUE(chooser.answered());
    EXPECT_TRUE(viewed);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '|' || sum(cus_discount_rate) from action")), before);
}

// Without a discount the chooser says "összegben" with 0; on an empty list neither
// "&Kiválaszt" nor "Megtekint" can be pressed and cancelling gives back the given action
// with no discounts; the grid has the focus when the list is shown.
TEST_F(MarketingActions, TheApplicableChooserMarksAnEmptyDiscountAsAmountAndWaitsForARow)
{
    // The start values are the opposite of what is expected, so a handler that did not run fails
    // the checks instead of passing them.
    bool focused = false, amount = false, rate = true, viewOnRow = false;
    OnModal<Tchoose_action_frm> chooser([&](Tchoose_action_frm *c) {
        focused = c->focusWidget() == c->tvSearch;
        amount = c->rbSupAmount->isChecked();
        rate = c->rbSupRate->isChecked();
        viewOnRow = c->btnView->isEnabled();
        QTest::mouseClick(c->b_cancel, Qt::LeftButton);
    });
    QString description;
    double cp = 0, cr = 0, sp = 0, sr = 0;
    // Action 18364 was written without discounts, which makes it the one to show how an empty
    // discount is marked.
    ChooseApplicableAction(18364, TActionVehicle(), description, cp, cr, sp, sr);
    ASSERT_TRUE(chooser.answered());
    EXPECT_TRUE(focused);
    EXPECT_TRUE(amount);
    EXPECT_FALSE(rate);
    EXPECT_TRUE(viewOnRow);

    // Every live action out of date for a moment: nothing applies.
    serverSql(QStringLiteral("update action set expired = 'z' where expired is null"));
    // The "z" tells the rows changed here from those that were expired before, such as 18362 with
    // its "y", so putting them back touches no other row. The guard does it also when an ASSERT
    // ends the case early.
    const auto live = qScopeGuard([] { serverSql(QStringLiteral("update action set expired = NULL where expired = 'z'")); });
    bool choose = true, view = true;
    int rows = -1;
    OnModal<Tchoose_action_frm> empty([&](Tchoose_action_frm *c) {
        rows = c->tvSearch->model()->rowCount();
        choose = c->b_choose->isEnabled();
        view = c->btnView->isEnabled();
        QTest::mouseClick(c->b_cancel, Qt::LeftButton);
    });
    description = QStringLiteral("Őszi");
    // Four sevens go in so that the zeros at the end can only come from the call; the description,
    // in contrast, must come back untouched.
    cp = cr = sp = sr = 7;
    EXPECT_EQ(ChooseApplicableAction(18361, TActionVehicle(), description, cp, cr, sp, sr), 18361);
    ASSERT_TRUE(empty.answered());
    EXPECT_EQ(rows, 0);
    EXPECT_FALSE(choose);
    EXPECT_FALSE(view);
    EXPECT_EQ(description, QStringLiteral("Őszi"));
    EXPECT_EQ(QList<double>({cp, cr, sp, sr}), QList<double>({0, 0, 0, 0}));
}

} // namespace
