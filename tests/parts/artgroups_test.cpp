// The article groups against the reference server offscreen: a new group refused for a
// code another group has (a deleted one too), for a stored group without unit and for a
// statistical-code type chosen twice, then written with its flags; a group with live
// parts kept; a brand link refused while the group's parts lie in a stock of other
// brands; the part lookup's group chooser on the preset group's type; F2 on a type or
// the unit taking a type or unit made after the dialog had its lists; leaving the code or
// a typed supplier.

#include "../masterdata/registertestsupport.h"
#include "partnerleave.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "controls/zdbctrls.h"
#include "masterdata/register/mergedialog.h"
#include "masterdata/sites/brands.h"
#include "parts/common/partsmodule.h"
#include "parts/masterdata/artgroups.h"
#include "parts/masterdata/artunits.h"
#include "parts/masterdata/statcodes.h"
#include "rpc/dataset.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

using namespace registertest;
using qiro::test::pressKey;

namespace {

// Drives the article group register, its insert and modify dialog and the merge dialog as a user
// would, then checks what the server stored. An OnModal handler stands ready before the call or
// key that opens its window, and fills, clicks and closes that window while the opening call
// waits. What a handler sees goes into locals of the test, compared after the call has returned,
// together with a look at the tables. The tests share the rows of SetUp: group 9601 with one part,
// the deleted group 9602 and group 9603 of another type.
class ArtGroupsTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // Each row serves another check: 9601 is the live group that is kept or merged away, 9602
        // is marked deleted and holds the code T96D that a new group may not take, and 9603 has
        // type 3 where the others have 2.
        serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, deleted, artgroup_type_code, "
                                 "stored) values (9601, 'T96A', 'Teszt élő', NULL, 2, 'y'), (9602, 'T96D', 'Teszt "
                                 "törölt', 'y', 2, 'y'), (9603, 'T96K', 'Teszt kenőanyag', NULL, 3, 'y')"));
        // The descriptions go in a second time because the names are kept in params_name by table
        // and record id; the test of a new group reads its description back from there.
        serverSql(QStringLiteral("insert into params_name values ('ARTGROUP', 1, 9601, NULL, 'Teszt élő', NULL), "
                                 "('ARTGROUP', 1, 9602, NULL, 'Teszt törölt', NULL), ('ARTGROUP', 1, 9603, NULL, "
                                 "'Teszt kenőanyag', NULL)"));
        // This one part makes 9601 a group that cannot be deleted, and its artgroup_id shows after
        // a merge whether the parts moved.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id) values "
                                 "(9601, 'T96-CIKK', 'Teszt cikk', 9601)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    // Picks by the id stored with the item, not by row or text, so the order of the list does not
    // matter. An id that is not in the list gives findData -1, which leaves nothing selected.
    static void choose(QWidget *d, const char *name, int id)
    {
        auto *combo = d->findChild<QComboBox *>(QLatin1String(name));
        combo->setCurrentIndex(combo->findData(id));
    }
};

// Four clicks on OK in one dialog: the first three are refused and leave it open with its fields,
// so each step corrects just what the last refusal was about, and the fourth writes the group.
TEST_F(ArtGroupsTest, ANewGroupIsCheckedAndWritten)
{
    QStringList refusals;
    OnModal<Tart_group_frm> user([&](Tart_group_frm *w) {
        OnModal<Tart_group_insupd_frm> dialog([&](Tart_group_insupd_frm *d) {
            typeInto(d, "ebx_code", QStringLiteral("T96D")); // a deleted group's code
            typeInto(d, "ebx_Description", QStringLiteral("Teszt új csoport"));
            choose(d, "cb_tax", 1);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            typeInto(d, "ebx_code", QStringLiteral("T96N"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // stored, without a unit
            choose(d, "cb_unit", 1);
            // The repeated type stands in the first and third list with the second left alone, so
            // the check has to compare lists that are not neighbours.
            choose(d, "cb_stat1", 9001);
            choose(d, "cb_stat3", 9001);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // the same type twice
            // Item 0 takes the repeat away again, which leaves 9001 as the group's single type.
            choose(d, "cb_stat3", 0);
            d->findChild<QCheckBox *>(QStringLiteral("chk_req1"))->setChecked(true);
            d->findChild<QCheckBox *>(QStringLiteral("chk_req2"))->setChecked(true); // no type: sent empty
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        // The refusals are collected from both places they can land in. The joined list has the
        // contents of errors first and the dialog messages after them, and the comparison below is
        // with that order.
        refusals = errors + dialogs.messages();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tart_group_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("Van már ilyen kód!"),
                                     QStringLiteral("Készletezett cikkcsoporthoz mennyiségi egység kell!"),
                                     QStringLiteral("Ugyanaz a statisztikai kód típus többször szerepel!")}));
    // Read as type 2, stored y, unit 1, first code type 9001 and required, second flag empty, no
    // booking group, tax 1. Type and stored were not picked in the test. The coalesce calls are
    // needed because one null would turn the whole joined text into null.
    EXPECT_EQ(serverValues(QStringLiteral(
                  "select artgroup_type_code || ' ' || stored || ' ' || art_unit_id || ' ' || statcodetype1_id || ' ' "
                  "|| user_statcode1_required || ' ' || coalesce(user_statcode2_required, '-') || ' ' || "
                  "coalesce(book_id, '-') || ' ' || def_tax_id from artgroup where code = 'T96N'")),
              QStringList{QStringLiteral("2 y 1 9001 y - - 1")});
    EXPECT_EQ(serverValues(QStringLiteral("select description from params_name where table_id = 'ARTGROUP' and "
                                          "record_id = (select artgroup_id from artgroup where code = 'T96N')")),
              QStringList{QStringLiteral("Teszt új csoport")});
}

TEST_F(ArtGroupsTest, F2OnATypeOrTheUnitTakesTheRegistersChoice)
{
    QString type2, unit;
    bool sharedList = false;
    OnModal<Tart_group_frm> user([&](Tart_group_frm *w) {
        OnModal<Tart_group_insupd_frm> dialog([&](Tart_group_insupd_frm *d) {
            typeInto(d, "ebx_code", QStringLiteral("T96F"));
            typeInto(d, "ebx_Description", QStringLiteral("Teszt F2"));
            choose(d, "cb_tax", 1);
            // A type and a unit made after the dialog had its lists.
            serverSql(QStringLiteral(
                "insert into statcode_type (statcodetype_id, name) values (9690, 'T96 típus')"));
            serverSql(QStringLiteral("insert into art_unit (unit_id, code) values (9690, 'T96E')"));
            serverSql(QStringLiteral(
                "insert into params_name values ('STATCODE_TYPE', 1, 9690, NULL, 'T96 új típus', "
                "NULL), ('ART_UNIT', 1, 9690, NULL, 'T96 egység', NULL)"));
            {
                OnModal<Tstatcode_type_frm> chooser([&](Tstatcode_type_frm *t) {
                    // A failed ASSERT leaves just this lambda, not the test, which is why the
                    // answered() checks and the comparisons after the call are still needed.
                    ASSERT_TRUE(t->LocateBy(QStringLiteral("STATCODETYPE_ID"), 9690));
                    QTest::mouseClick(t->b_ok, Qt::LeftButton);
                });
                // The key goes to the second type list, so that the saved row can show that the
                // choice landed in the list that asked and not in the first one.
                auto *combo = d->findChild<QComboBox *>(QStringLiteral("cb_stat2"));
                combo->setFocus();
                QTest::keyClick(combo, Qt::Key_F2);
                EXPECT_TRUE(chooser.answered());
            }
            // The text expected is the params_name one, "T96 új típus", and not the name "T96
            // típus" of the type's own row, so the two texts differ on purpose of telling which
            // was shown.
            type2 = d->findChild<QComboBox *>(QStringLiteral("cb_stat2"))->currentText();
            // The fourth list was not touched, so finding 9690 in it means the new type reached
            // the other type lists as well as the one F2 was pressed on.
            sharedList = d->findChild<QComboBox *>(QStringLiteral("cb_stat4"))->findData(9690) >= 0;
            {
                OnModal<Tart_unit_frm> chooser([&](Tart_unit_frm *u) {
                    // The register's field is ART_UNIT_ID, while the column filled by the insert
                    // above is unit_id.
                    ASSERT_TRUE(u->LocateBy(QStringLiteral("ART_UNIT_ID"), 9690));
                    QTest::mouseClick(u->b_ok, Qt::LeftButton);
                });
                auto *combo = d->findChild<QComboBox *>(QStringLiteral("cb_unit"));
                combo->setFocus();
                QTest::keyClick(combo, Qt::Key_F2);
                EXPECT_TRUE(chooser.answered());
            }
            unit = d->findChild<QComboBox *>(QStringLiteral("cb_unit"))->currentText();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ShowArtGroupRegister(nullptr);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(type2, QStringLiteral("T96 új típus"));
    EXPECT_TRUE(sharedList);
    EXPECT_EQ(unit, QStringLiteral("T96 egység"));
    EXPECT_EQ(serverValues(QStringLiteral(
                  "select coalesce(statcodetype1_id, '-') || ' ' || statcodetype2_id || ' ' || "
                  "art_unit_id from artgroup where code = 'T96F'")),
              QStringList{QStringLiteral("- 9690 9690")});
}

// Leaving the code takes the booking group of that code; leaving a typed supplier that
// nobody chose opens the partner chooser, but not on the way to "Mégsem".
TEST_F(ArtGroupsTest, LeavingTheCodeOrATypedSupplierLooksThemUp)
{
    // The booking group has the same code that is typed into the dialog below; its id 9690 is what
    // the booking group field must then hold.
    serverSql(
        QStringLiteral("insert into art_booking_group (artgroup_id, code, description) values (9690, 'T96B', "
                       "'Teszt könyvelési csoport')"));
    int bookingGroup = 0;
    // Both start as the opposite of what is expected, so the test fails if the helper never gets
    // to set them.
    bool chosenTowardsCancel = true, chosenOnLeave = false;
    OnModal<Tart_group_frm> user([&](Tart_group_frm *w) {
        OnModal<Tart_group_insupd_frm> dialog([&](Tart_group_insupd_frm *d) {
            // Focus events reach a widget only in the active window, and this test depends on what
            // happens when a field loses the focus.
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            typeInto(d, "ebx_code", QStringLiteral("T96B"));
            d->Field(QStringLiteral("ebx_Description"))->setFocus();
            // Read straight after the focus moved, so the lookup has to be finished within the
            // focus change itself.
            bookingGroup = d->Value(QStringLiteral("cb_booking_group")).toInt();
            LeaveTypedPartner(d->ce_supplier, d->btn_Cancel, d->Field(QStringLiteral("ebx_Description")),
                              QStringLiteral("T96 szállító"), chosenTowardsCancel, chosenOnLeave);
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ShowArtGroupRegister(nullptr);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(bookingGroup, 9690);
    EXPECT_FALSE(chosenTowardsCancel);
    EXPECT_TRUE(chosenOnLeave);
}

TEST_F(ArtGroupsTest, AGroupWithLivePartsStaysAndABrandOfAnotherStockIsRefused)
{
    // Puts two pieces of the group's part into stock 3, which the next insert ties to brand 2.
    // Without both rows there would be no conflict for brand 1 to run into.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values "
                             "(9691, 9601, 1, 3, 2)"));
    serverSql(QStringLiteral("insert into stock_brand (stock_id, brand_id) values (3, 2)"));
    QStringList messages;
    QStringList linked;
    OnModal<Tart_group_frm> user([&](Tart_group_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ARTGROUP_ID"), 9601));
        // The answer must be queued before the key, since the question is asked while the key is
        // being handled. The yes leads on to the refusal, which is the second message.
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Delete);
        OnModal<Tart_group_insupd_frm> dialog([&](Tart_group_insupd_frm *d) {
            // Brand 1: the group's part lies in stock 3, which is kept for brand 2.
            OnModal<Tncar_brand_frm> brand([&](Tncar_brand_frm *chooser) {
                ASSERT_TRUE(chooser->LocateBy(QStringLiteral("BRAND_ID"), 1));
                QTest::mouseClick(chooser->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(d->b_brand_new, Qt::LeftButton);
            EXPECT_TRUE(brand.answered());
            for (int i = 0; i < d->lb_brands->count(); ++i)
                linked << d->lb_brands->item(i)->text();
            d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        messages = dialogs.messages();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tart_group_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    ASSERT_EQ(messages.size(), 3);
    // The first two messages are fixed texts in a fixed order. The third has names filled in, so
    // it is checked by its beginning and by the brand it must mention.
    EXPECT_EQ(messages.mid(0, 2), (QStringList{QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"),
                                               QStringLiteral("A cikkcsoportban élő cikkek vannak, nem törölhető!")}));
    EXPECT_TRUE(messages.at(2).startsWith(QStringLiteral("A cikkcsoport cikkei a(z) ")));
    EXPECT_TRUE(messages.at(2).contains(QStringLiteral("FORD"))) << messages.at(2).toStdString();
    // "<null>" is how serverValues writes an empty column: the yes to the question did not set the
    // deletion mark.
    EXPECT_EQ(serverValues(QStringLiteral("select deleted from artgroup where artgroup_id = 9601")),
              QStringList{QStringLiteral("<null>")});
    EXPECT_TRUE(linked.isEmpty());
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from artgroup_brand where artgroup_id = 9601")),
              QStringList{QStringLiteral("0")});
}

TEST_F(ArtGroupsTest, ThePartLookupChoosesOnThePresetGroupsType)
{
    int shownType = 0;
    OnModal<Tart_group_frm> user([&](Tart_group_frm *w) {
        shownType = w->TypeCode();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    TPartGroupChoice choice;
    choice.currentId = 9603;
    // The handler clicks OK without moving in the list, so getting 9603 back shows that the
    // chooser opened with the preset group already focused.
    EXPECT_EQ(TNeighbourServices::ChoosePartGroup(choice), 9603);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(shownType, 3);
}

// Empty required fields give one message, with the focus on the first of them; a merge
// the server refuses with one of its known codes shows that code's text and the dialog
// stays open.
TEST_F(ArtGroupsTest, RequiredFieldsAndAMergeTheServerRefuses)
{
    QStringList refusals;
    QString focused;
    OnModal<Tart_group_frm> user([&](Tart_group_frm *w) {
        OnModal<Tart_group_insupd_frm> dialog([&](Tart_group_insupd_frm *d) {
            typeInto(d, "ebx_Description", QStringLiteral("Teszt kód nélkül"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // no code and no VAT code
            refusals = errors + dialogs.messages();
            // focusWidget() gives the child that last got setFocus inside the dialog, even when
            // the dialog is not the active window.
            if (QWidget *f = d->focusWidget())
                focused = f->objectName();
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ShowArtGroupRegister(nullptr);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Kérem, töltse ki a kötelező mezőket!")});
    EXPECT_EQ(focused, QStringLiteral("ebx_code"));

    // Empties what the first half collected, so that the count of the merge message below sees
    // just the merge.
    errors.clear();
    // Makes the server's concatenate_artgroup call fail with code -20111. The dialog has to answer
    // with its own text for that code, "nem vonhatók össze", and not close.
    server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20111: teszt"), -20111,
                       QStringLiteral("concatenate_artgroup"));
    bool stayedOpen = false;
    int chosenInDropDown = 0;
    OnModal<Tartgroup_abridgement_frm> merge([&](Tartgroup_abridgement_frm *d) {
        OnModal<Tart_group_frm> source([&](Tart_group_frm *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("ARTGROUP_ID"), 9601));
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        d->ceSourceButtonClick();
        // Without a drop-down the value is 0, which fails the comparison with 9601 below where a
        // null pointer would end the run.
        chosenInDropDown = d->dbcSource ? d->dbcSource->KeyValue().toInt() : 0;
        dialogs.answerNext(mrYes);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        stayedOpen = d->isVisible();
        d->reject();
    });
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, artgroup_type_code) values "
                             "(9604, 'T96M', 'Teszt megmaradó', 2)"));
    EXPECT_FALSE(MergeArtGroups(9604, QStringLiteral("Teszt megmaradó")));
    ASSERT_TRUE(merge.answered());
    EXPECT_EQ(chosenInDropDown, 9601); // the group list's choice is set in the drop-down
    EXPECT_TRUE(stayedOpen);
    // Counts the text in both places and wants a sum of 1, so it must be shown once, whichever way
    // it comes.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("nem vonhatók össze")).size() +
                  errors.filter(QStringLiteral("nem vonhatók össze")).size(),
              1)
        << (errors + dialogs.messages()).join(u'|').toStdString();
    EXPECT_EQ(serverValues(QStringLiteral("select artgroup_id from article where art_id = 9601")),
              QStringList{QStringLiteral("9601")});
}

// The merge dialog offers every group in its drop-down: the remaining group itself is
// refused, another one chosen there is merged into it after the question.
TEST_F(ArtGroupsTest, TheGroupToMergeAwayIsChosenFromTheDropDown)
{
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, artgroup_type_code) values "
                             "(9605, 'T96R', 'Teszt maradó', 2)"));
    QStringList listed, refusals;
    bool closed = false;
    OnModal<Tartgroup_abridgement_frm> merge([&](Tartgroup_abridgement_frm *d) {
        ASSERT_NE(d->dbcSource, nullptr);
        EXPECT_FALSE(d->ceSource->isVisible());
        // Walks the data set behind the drop-down, since the offered groups are to be checked and
        // not just the selected one.
        if (TDataSet *list = d->dbcSource->ListDataSet())
            for (list->First(); !list->Eof(); list->Next())
                listed << list->FieldByName(QStringLiteral("ARTGROUP_ID"))->AsString();
        d->dbcSource->SelectKeyValue(9605); // the remaining group itself
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        refusals = errors + dialogs.messages();
        d->dbcSource->SelectKeyValue(9601);
        // The answer is queued only for the second click: the first one is refused for naming the
        // same group twice, before any question is asked.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        // A successful merge closes the dialog by itself. The reject below is for the other case,
        // where the modal call would otherwise not return.
        closed = !d->isVisible();
        if (!closed)
            d->reject();
    });
    EXPECT_TRUE(MergeArtGroups(9605, QStringLiteral("Teszt maradó")));
    ASSERT_TRUE(merge.answered());
    EXPECT_TRUE(listed.contains(QStringLiteral("9601"))) << listed.join(u',').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("9605")));
    ASSERT_FALSE(refusals.isEmpty());
    EXPECT_EQ(refusals.first(), QStringLiteral("Az összevezetendő és akire össze kell vezetni azonos!"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(serverValues(QStringLiteral("select artgroup_id from article where art_id = 9601")),
              QStringList{QStringLiteral("9605")});
}

} // namespace
