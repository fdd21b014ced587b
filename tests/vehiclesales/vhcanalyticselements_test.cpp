// The analytics schema elements editor: who may edit, the tree and the element lists,
// new and deleted elements, items through the item dialog with its checks, and the help
// texts kept on one line.

#include "ncardealsuite.h"
#include "widgets/onmodal.h"

#include "controls/zbuttons.h"
#include "controls/zgridtree.h"
#include "controls/zstdctrls.h"
#include "shell/shareddatamod.h"
#include "shell/texteditordialog.h"
#include "vehiclesales/analytics/vhcanalyticselements.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

namespace {

// Runs the real editor window against rows written straight to the server tables. A test opens the
// window through onElements, picks a tree node with select, works the buttons, then checks both
// the widgets and what was stored. All the fixture's rows hang on schema ids 35301 to 35399, which
// is the range that cleanUp empties, so a test that needs another schema has to take an id inside
// it.
class VhcAnalyticsElements : public ncartest::NcarDealSuite
{
protected:
    // Cleans before inserting as well as after the test, because rows left by a run that broke off
    // would get in the way of the same fixed ids.
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        cleanUp();
        // 35301 is a user schema and gets the whole tree below. 35302 is marked standard and stays
        // without elements, so its tree is expected to be empty.
        serverSql(QStringLiteral("insert into vhc_analytics_schemas (id, guid, vhc_type, standard) values "
                                 "(35301, 'G35E35301', 1, null), (35302, 'G35E35302', 1, 'y')"));
        // A heading with a sub-heading over one element with items, and an empty element.
        serverSql(QStringLiteral("insert into vhc_analytics_schema (id, code, parent_id, schemas_id, sequence, vhc_type) "
                                 "values (35301, 'A', null, 35301, 1, 1), (35302, 'B', 35301, 35301, 2, 1), "
                                 "(35303, 'C', 35302, 35301, 3, 1), (35304, 'D', 35301, 35301, 4, 1)"));
        // Element names are kept apart from the elements, keyed by table and record id. The tests
        // find tree nodes by these names, so each must stay unique within the tree.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('VHC_ANALYTICS_SCHEMA', 1, 35301, 'T35 fedezet'), ('VHC_ANALYTICS_SCHEMA', 1, 35302, "
                                 "'T35 bevetel'), ('VHC_ANALYTICS_SCHEMA', 1, 35303, 'T35 eladas'), "
                                 "('VHC_ANALYTICS_SCHEMA', 1, 35304, 'T35 ures')"));
        // Both items belong to element 35303: a plan item (plan_fact 1) of type 11 and a fact item
        // (plan_fact 2) of type 12. The other elements have none.
        serverSql(QStringLiteral("insert into vhc_analytics_schema_item (schema_item_id, schema_id, schemas_id, "
                                 "plan_fact, vhc_type, schema_item_cat_id, schema_item_type_id) values "
                                 "(35301, 35303, 35301, 1, 1, 1, 11), (35302, 35303, 35301, 2, 1, 1, 12)"));
    }
    void TearDown() override
    {
        cleanUp();
        NcarDealSuite::TearDown();
    }
    // The order matters: names carry no schema id and are found only through the rows they
    // describe, so they must go before those rows. If the elements went first, the subquery would
    // find nothing and their names would stay behind.
    static void cleanUp()
    {
        const QString elements = QStringLiteral("(select id from vhc_analytics_schema where schemas_id between 35301 and "
                                                "35399)");
        // The same text serves as table name and as table_id value, since arg() fills every %1 in
        // the statement. Here too the names go first, then the help rows they are found by.
        for (const char *help : {"VHC_ANALYTICS_HELP_PLAN", "VHC_ANALYTICS_HELP_FACT"}) {
            serverSql(QStringLiteral("delete from params_name where table_id = '%1' and record_id in (select id from %1 "
                                     "where schemas_id between 35301 and 35399)")
                          .arg(QLatin1String(help)));
            serverSql(QStringLiteral("delete from %1 where schemas_id between 35301 and 35399").arg(QLatin1String(help)));
        }
        serverSql(QStringLiteral("delete from params_name where table_id = 'VHC_ANALYTICS_SCHEMA' and record_id in %1")
                      .arg(elements));
        serverSql(QStringLiteral("delete from vhc_analytics_schema_item where schemas_id between 35301 and 35399"));
        serverSql(QStringLiteral("delete from vhc_analytics_schema where schemas_id between 35301 and 35399"));
        serverSql(QStringLiteral("delete from vhc_analytics_schemas where id between 35301 and 35399"));
    }
    // Opens the editor, runs the check while it is open and then closes it. An ASSERT that fails
    // inside the check returns only from the check, so the closing click still comes and the test
    // does not hang on an open window.
    void onElements(int schema, bool standard, const std::function<void(TfrmVhcAnalyticsSchemaElements *)> &check)
    {
        bool checked = false;
        // Has to exist before the opener is called, since the check must run while that call is
        // still busy with the window.
        choosertest::OnModal<TfrmVhcAnalyticsSchemaElements> window([&](TfrmVhcAnalyticsSchemaElements *w) {
            check(w);
            checked = true;
            QTest::mouseClick(w->btnClose, Qt::LeftButton);
        });
        ShowVhcAnalyticsSchemaElements(1, schema, standard);
        // If the editor never came up, the messages collected so far are printed, as they may tell
        // why. The ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(checked);
    }
    // Searches all levels by the text in the first column. Gives null when there is no such node,
    // which the deletion test relies on, and the first match if a name occurs twice. Look the node
    // up again after a change instead of keeping the pointer.
    static QTreeWidgetItem *node(TfrmVhcAnalyticsSchemaElements *w, const QString &name)
    {
        const auto found = w->tl->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }
    // Making the node current is what brings its lists, group title and help into the editor. If
    // the name is missing, only this helper returns, and the test goes on with whatever node was
    // current before.
    static void select(TfrmVhcAnalyticsSchemaElements *w, const char *name)
    {
        QTreeWidgetItem *n = node(w, QString::fromUtf8(name));
        ASSERT_NE(n, nullptr) << name;
        w->tl->setCurrentItem(n);
    }
    // One text per top-level row, the first two columns joined by a colon, such as "Eladási
    // ár:Számlázott eladási ár". An empty grid gives an empty list.
    static QStringList list(QTreeWidget *grid)
    {
        QStringList rows;
        for (int i = 0; i < grid->topLevelItemCount(); ++i)
            rows << grid->topLevelItem(i)->text(0) + QStringLiteral(":") + grid->topLevelItem(i)->text(1);
        return rows;
    }
    // The stored items of an element in id order, each as plan_fact/type/booking code, with "-"
    // for no code. The prepared element 35303 would read "1/11/- 2/12/-".
    static QString items(int element)
    {
        return serverValue(QStringLiteral("select group_concat(x, ' ') from (select plan_fact || '/' || "
                                          "schema_item_type_id || '/' || nvl(to_char(book_id), '-') x from "
                                          "vhc_analytics_schema_item where schema_id = %1 order by schema_item_id)")
                               .arg(element));
    }
};

TEST_F(VhcAnalyticsElements, OnlyTheEditRightOnAUserSchemaShowsTheEditingButtons)
{
    // The third case combines an edit right of the other prefix with a mere view right of this
    // one: neither is enough. The second shows that even a superuser cannot edit a standard
    // schema.
    struct Case
    {
        int schema;
        bool standard;
        const char *rights; // null: superuser
        bool editable;
    } const cases[] = {
        {35301, false, nullptr, true},
        {35302, true, nullptr, false},
        {35301, false, "UCAR_FUNC_STATISTIC_EDIT,NCAR_FUNC_STATISTIC_VIEW,", false},
        {35301, false, "NCAR_FUNC_STATISTIC_EDIT,", true},
    };
    for (const Case &c : cases) {
        SetIsSuperUser(c.rights == nullptr);
        SetUserRights(c.rights ? QString::fromLatin1(c.rights) : QString());
        onElements(c.schema, c.standard, [&](TfrmVhcAnalyticsSchemaElements *w) {
            // One button is checked from each group: elements, items and help texts.
            EXPECT_EQ(w->btnInsertNode->isVisible(), c.editable) << c.schema << c.rights;
            EXPECT_EQ(w->btnInsertItemPlan->isVisible(), c.editable);
            EXPECT_EQ(w->btnModifyHelpFact->isVisible(), c.editable);
            // The tree is shown to everyone.
            EXPECT_EQ(w->tl->topLevelItemCount(), c.schema == 35301 ? 1 : 0);
        });
    }
}

TEST_F(VhcAnalyticsElements, AnElementHasEitherChildrenOrItems)
{
    onElements(35301, false, [&](TfrmVhcAnalyticsSchemaElements *w) {
        // Levels 0 to 2 open by default.
        EXPECT_TRUE(node(w, QStringLiteral("T35 fedezet"))->isExpanded());
        EXPECT_TRUE(node(w, QStringLiteral("T35 bevetel"))->isExpanded());
        EXPECT_TRUE(node(w, QStringLiteral("T35 fedezet"))->font(0).bold());
        // This element has a child and no items, so both lists show the same child row, labelled
        // "Altétel", and the item buttons are off. The next selection is the reverse: its items
        // fill the lists, and no child may be added under it.
        select(w, "T35 bevetel");
        EXPECT_EQ(list(w->tvPlan), QStringList{QStringLiteral("Altétel:T35 eladas")});
        EXPECT_EQ(list(w->tvFact), QStringList{QStringLiteral("Altétel:T35 eladas")});
        EXPECT_EQ(w->gbPlan->title(), QStringLiteral("Séma elem tételek (terv) - T35 bevetel"));
        EXPECT_TRUE(w->btnInsertNode->isEnabled());
        EXPECT_FALSE(w->btnInsertItemPlan->isEnabled());
        EXPECT_FALSE(w->btnDeleteItemFact->isEnabled());
        select(w, "T35 eladas");
        EXPECT_EQ(list(w->tvPlan), QStringList{QStringLiteral("Eladási ár:Tervezett eladási ár")});
        EXPECT_EQ(list(w->tvFact), QStringList{QStringLiteral("Eladási ár:Számlázott eladási ár")});
        EXPECT_FALSE(w->btnInsertNode->isEnabled());
        EXPECT_TRUE(w->btnInsertItemFact->isEnabled());
        EXPECT_TRUE(w->btnDeleteItemFact->isEnabled());
    });
}

TEST_F(VhcAnalyticsElements, ElementsAreAddedUnderTheCurrentOneAndDeletedAfterTheQuestion)
{
    onElements(35301, false, [&](TfrmVhcAnalyticsSchemaElements *w) {
        select(w, "T35 ures");
        int asked = 0;
        QStringList captions;
        // The click on the insert button does not return while an input box is open, so the boxes
        // are answered from a timer that fires inside their event loop. It is declared after the
        // counter and the captions, so it is destroyed before them.
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            // The editor itself is modal too; the cast passes over it, so only input boxes are
            // answered.
            if (!box || !box->isVisible() || asked >= 2)
                return;
            captions << box->windowTitle();
            // The first box gets a single space, which is refused with a message and asked again;
            // the second gets a real name. The counter moves on with each box, so two boxes leave
            // it at 2.
            box->setTextValue(asked++ == 0 ? QStringLiteral(" ") : QStringLiteral("T35 uj elem"));
            box->accept();
        });
        answer.start();
        QTest::mouseClick(w->btnInsertNode, Qt::LeftButton);
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(captions.value(0), QStringLiteral("Szülő: T35 ures"));
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Elem megnevezés kötelező!")});
        // The added element becomes the current one. The null check guards the two lines that
        // follow.
        ASSERT_NE(w->tl->currentItem(), nullptr);
        EXPECT_EQ(w->tl->currentItem()->text(0), QStringLiteral("T35 uj elem"));
        EXPECT_EQ(w->tl->currentItem()->parent(), node(w, QStringLiteral("T35 ures")));
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_analytics_schema e join params_name p on "
                                             "p.table_id = 'VHC_ANALYTICS_SCHEMA' and p.record_id = e.id where "
                                             "e.parent_id = 35304 and p.description = 'T35 uj elem'")),
                  QStringLiteral("1"));
        // The sub-heading goes with its element and items; "No" keeps it.
        select(w, "T35 bevetel");
        // The answer has to be queued before the click, because the question is asked and answered
        // while the click is being handled.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->btnDeleteNode, Qt::LeftButton);
        EXPECT_NE(node(w, QStringLiteral("T35 bevetel")), nullptr);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btnDeleteNode, Qt::LeftButton);
        EXPECT_EQ(node(w, QStringLiteral("T35 bevetel")), nullptr);
        EXPECT_EQ(node(w, QStringLiteral("T35 eladas")), nullptr);
        // After a deletion the parent of the removed element becomes current.
        EXPECT_EQ(w->tl->currentItem()->text(0), QStringLiteral("T35 fedezet"));
    });
    // Only 35302 was deleted by hand; its child 35303 and that child's items must be gone from the
    // server as well, not just from the tree.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_analytics_schema where id in (35302, 35303)")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_analytics_schema_item where schema_id = 35303")),
              QStringLiteral("0"));
}

TEST_F(VhcAnalyticsElements, TheItemDialogAsksForWhatTheTypeNeeds)
{
    onElements(35301, false, [&](TfrmVhcAnalyticsSchemaElements *w) {
        select(w, "T35 ures");
        // The fact list is empty: no type preset; none chosen, then 61 without its
        // booking code, both refused; then "Számlázott eladási ár".
        choosertest::OnModal<Tvhc_analytics_schema_elements_insupd_frm> first(
            [&](Tvhc_analytics_schema_elements_insupd_frm *d) {
                // 0 is what the box holds when no type is chosen.
                EXPECT_EQ(d->cmbItemType->currentData().toInt(), 0);
                QTest::mouseClick(d->btnOk, Qt::LeftButton);
                // Type 61 needs a booking code, so choosing it turns the extra fields to page 2.
                // Type 12 below needs nothing more and turns them back to page 0.
                d->cmbItemType->setCurrentIndex(d->cmbItemType->findData(61));
                EXPECT_EQ(d->pcExtra->currentIndex(), 2);
                QTest::mouseClick(d->btnOk, Qt::LeftButton);
                EXPECT_TRUE(d->isVisible());
                d->cmbItemType->setCurrentIndex(d->cmbItemType->findData(12));
                EXPECT_EQ(d->pcExtra->currentIndex(), 0);
                QTest::mouseClick(d->btnOk, Qt::LeftButton);
            });
        QTest::mouseClick(w->btnInsertItemFact, Qt::LeftButton);
        ASSERT_TRUE(first.answered());
        // Exactly two messages in this order: the missing type, then the missing booking code. The
        // third OK is accepted and adds none.
        EXPECT_EQ(dialogs.messages(),
                  QStringList({QStringLiteral("Tétel típus kötelező!"), QStringLiteral("Jogcím kötelező!")}));
        EXPECT_EQ(list(w->tvFact), QStringList{QStringLiteral("Eladási ár:Számlázott eladási ár")});
        // The element was empty and could take either kind; with its first item it can no longer
        // take children.
        EXPECT_FALSE(w->btnInsertNode->isEnabled());
        // A second item presets the type of the list's current row; plan types are not offered.
        choosertest::OnModal<Tvhc_analytics_schema_elements_insupd_frm> second(
            [&](Tvhc_analytics_schema_elements_insupd_frm *d) {
                EXPECT_EQ(d->cmbItemType->currentData().toInt(), 12);
                // findData gives -1 for a value that is not in the box. Type 11 is the plan price,
                // so it must be missing from the fact list's dialog.
                EXPECT_EQ(d->cmbItemType->findData(11), -1);
                d->cmbItemType->setCurrentIndex(d->cmbItemType->findData(22));
                QTest::mouseClick(d->btnOk, Qt::LeftButton);
            });
        QTest::mouseClick(w->btnInsertItemFact, Qt::LeftButton);
        ASSERT_TRUE(second.answered());
        // Deleting works on the list's current row, so the first one, of type 12, is picked
        // explicitly. The item of type 22 is what remains.
        w->tvFact->setCurrentItem(w->tvFact->topLevelItem(0));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btnDeleteItemFact, Qt::LeftButton);
    });
    EXPECT_EQ(items(35304), QStringLiteral("2/22/-"));
}

TEST_F(VhcAnalyticsElements, AHelpTextOnSeveralLinesIsKeptOnOne)
{
    onElements(35301, false, [&](TfrmVhcAnalyticsSchemaElements *w) {
        select(w, "T35 eladas");
        choosertest::OnModal<TfrmTextEditor> editor([&](TfrmTextEditor *e) {
            // Holds both kinds of line break. Each becomes one space, and the two-character break
            // must not leave two.
            e->mData->setPlainText(QStringLiteral("Első sor\r\nmásodik sor\nharmadik"));
            QTest::mouseClick(e->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnModifyHelpPlan, Qt::LeftButton);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(w->mHelpPlan->toPlainText(), QStringLiteral("Első sor második sor harmadik"));
        // The tree's second column follows the change at once, without the window being reopened.
        EXPECT_EQ(node(w, QStringLiteral("T35 eladas"))->text(1), QStringLiteral("Első sor második sor harmadik"));
    });
    // The text is stored as the memo of the help row's name record, and the help row also carries
    // the element's code, hence the "/C" after the text.
    EXPECT_EQ(serverValue(QStringLiteral("select p.memo || '/' || h.schema_code from vhc_analytics_help_plan h join "
                                         "params_name p on p.table_id = 'VHC_ANALYTICS_HELP_PLAN' and p.record_id = h.id "
                                         "where h.vhc_analytics_schema_id = 35303")),
              QStringLiteral("Első sor második sor harmadik/C"));
    // Shown again from the server.
    onElements(35301, false, [&](TfrmVhcAnalyticsSchemaElements *w) {
        select(w, "T35 eladas");
        EXPECT_EQ(w->mHelpPlan->toPlainText(), QStringLiteral("Első sor második sor harmadik"));
    });
}

} // namespace
