// The store's code tables against the reference server offscreen: margins entered from
// the top or the bottom and stored from the top, margin codes unique among the live
// groups; statistical codes unique within their type in any letter case, a code an
// article carries kept, a type the system uses never deleted, a compact code made of
// the name; quantity units merged (not into themselves, the articles moved over).

#include "../masterdata/registertestsupport.h"

#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/masterdata/artunits.h"
#include "parts/masterdata/margins.h"
#include "parts/masterdata/statcodes.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/moduleopeners.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QScopeGuard>

#include <cmath>

using namespace registertest;
using qiro::test::pressKey;

namespace {

// A margin from the top is a share of the selling price, one from the bottom a surcharge on the
// cost. So m from the top equals 100*m/(100-m) from the bottom, and m from the bottom equals
// 100*m/(100+m) from the top. The values expected below follow from these two formulas.
TEST(MarginDirections, TotalsAndConversions)
{
    using qiro::parts::ConvertShownMargin;
    using qiro::parts::MarginFromTop;
    using qiro::parts::MarginTotal;
    // Each part is turned into the direction of the total by itself and only then added. In the
    // second row 20 becomes 20/80 = 25 and 5 becomes 5/95 = 5.2632, together 30.2632; converting
    // the finished sum of 25 would give 33.3333 instead. In the third row 25 from the bottom is
    // 25/125 = 20 from the top, and 20 + 5 = 25.
    const struct
    {
        qiro::parts::TShownMargin basic, additional;
        bool totalFromTop;
        double total;
    } cases[] = {
        {{20, true}, {5, true}, true, 25},
        {{20, true}, {5, true}, false, 30.2632},
        {{25, false}, {5, true}, true, 25},
        {{0, true}, {0, true}, false, 0},
    };
    for (const auto &c : cases)
        EXPECT_NEAR(MarginTotal(c.basic, c.additional, c.totalFromTop), c.total, 0.0001)
            << c.basic.value << " " << c.additional.value << " " << c.totalFromTop;
    EXPECT_NEAR(ConvertShownMargin(25, true, false), 33.3333, 0.0001);
    // The way back from the second row above: 30.2632/130.2632 = 23.2323, not the 25 that the
    // plain sum of the parts gives from the top.
    EXPECT_NEAR(MarginFromTop({30.2632, false}), 23.2323, 0.0001);
    // At 100 the divisor 100-100 is zero and above it negative, so no margin from the bottom
    // exists. The function answers 0 for both instead of infinity or a negative number.
    EXPECT_EQ(ConvertShownMargin(100, true, false), 0);
    EXPECT_EQ(ConvertShownMargin(120, true, false), 0);
    EXPECT_EQ(ConvertShownMargin(12, true, true), 12);
}

TEST(StatcodeCompactMode, TheCodeIsTheNameWithoutBlanks)
{
    // The double blank inside the name goes as well as the single one, and the accented é must
    // become É, which an upper-casing limited to ASCII letters would miss.
    EXPECT_EQ(qiro::parts::CompactStatcode(QStringLiteral("Téli  gumi extra")), QStringLiteral("TÉLIGUMIEXTRA"));
    // Blanks at both ends are dropped too, and digits pass unchanged.
    EXPECT_EQ(qiro::parts::CompactStatcode(QStringLiteral(" 205 55 R16 ")), QStringLiteral("20555R16"));
}

// Shared start for the margin, unit and statistical code tests: a logged-in admin session with the
// parts module registered, plus helpers to drive the number fields of a dialog by object name.
class StoreCodeTablesTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The tests open windows by name through TModuleOpeners in the "parts" area, so the module
        // has to be registered before the first such call.
        RegisterPartsModule();
    }
    // findChild gives null for a name the dialog does not have, and setSpin uses the result
    // unchecked, so the names must match the object names in the dialog.
    static QDoubleSpinBox *spin(QWidget *d, const char *name) { return d->findChild<QDoubleSpinBox *>(name); }
    static void setSpin(QWidget *d, const char *name, double value)
    {
        QDoubleSpinBox *s = spin(d, name);
        s->setFocus();
        s->setValue(value);
        // setValue announces only the changed value, not the end of the edit. The signal is sent
        // by hand so that what the dialog does when a user leaves the field happens here too.
        emit s->editingFinished();
    }
};

TEST_F(StoreCodeTablesTest, MarginsAreEnteredEitherWayAndStoredFromTheTop)
{
    // One live and one deleted group. The same dialog later tries both codes, which shows that
    // only the live one blocks a new group.
    serverSql(QStringLiteral("insert into margin (margin_id, code, description, deleted) values "
                             "(9301, 'T9L', 'Teszt élő', NULL), (9302, 'T9D', 'Teszt törölt', 'y')"));
    // The names of the records are kept apart in params_name, keyed by table and record id, so a
    // seeded group needs a row here as well. The values are given without a column list and must
    // follow the column order of the table.
    serverSql(QStringLiteral("insert into params_name values ('MARGIN', 1, 9301, NULL, 'Teszt élő', NULL), "
                             "('MARGIN', 1, 9302, NULL, 'Teszt törölt', NULL)"));
    double totalShownFromBottom = 0, rushFollowing = 0;
    QStringList refusals;
    bool menuOpened = false;
    // The handlers are set up before the windows they answer: the call that opens a modal window
    // returns only after the window was closed, so nothing placed after that call could drive it.
    OnModal<Tmargin_frm> user([&](Tmargin_frm *w) {
        menuOpened = true;
        OnModal<Tmargin_insupd_frm> dialog([&](Tmargin_insupd_frm *d) {
            typeInto(d, "ebx_Description", QStringLiteral("Teszt árrés"));
            typeInto(d, "ebx_code", QStringLiteral("t9l")); // a live group's code in small letters
            setSpin(d, "ne_basic", 20);
            setSpin(d, "ne_additional", 5);
            // Read before anything was entered in the rush field, so it shows the value the dialog
            // filled in itself: 20 + 5 = 25.
            rushFollowing = d->ne_rush->value();
            setSpin(d, "ne_rush", 0); // cleared: it follows the total again
            QTest::mouseClick(d->rb_total_bottom, Qt::LeftButton);
            totalShownFromBottom = d->ne_total->value();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Taken between the two clicks, so the list holds what the first Ok said and nothing
            // from the second one, which has to succeed.
            refusals = dialogs.messages();
            typeInto(d, "ebx_code", QStringLiteral("T9D")); // a deleted group's code is free
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        // The insert dialog must have come up for the key press; otherwise the checks on the
        // captured values would only compare their starting values.
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tmargin_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered() && menuOpened);
    EXPECT_NEAR(rushFollowing, 25, 0.0001);
    // Switching the direction restates the total on display: 25 from the top is 25/75 = 33.3333
    // from the bottom.
    EXPECT_NEAR(totalShownFromBottom, 33.3333, 0.0001);
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Van már ilyen kód!")});
    // The row is stored from the top whatever direction was shown. With the total counted from the
    // bottom the parts give 25 + 5.2632 = 30.2632, which is 30.2632/130.2632 = 23.2323 from the
    // top. The rush margin, left at 0, gets the same value, while the two parts keep the 20 and 5
    // entered from the top. The filter on deleted skips the seeded row with the same code.
    EXPECT_EQ(serverValues(QStringLiteral("select round(margin_value, 4) || ' ' || round(margin_value_basic, 4) || ' ' "
                                          "|| round(margin_value_additional, 4) || ' ' || round(margin_value_rush, 4) "
                                          "from margin where code = 'T9D' and deleted is null")),
              QStringList{QStringLiteral("23.2323 20.0 5.0 23.2323")});
    // The new group's name has to land in params_name under the id the server gave it, hence the
    // subselect by code.
    EXPECT_EQ(serverValues(QStringLiteral("select description from params_name where table_id = 'MARGIN' and "
                                          "record_id = (select margin_id from margin where code = 'T9D' and "
                                          "deleted is null)")),
              QStringList{QStringLiteral("Teszt árrés")});
}

// A rush margin that was entered stays when the total changes.
TEST_F(StoreCodeTablesTest, AnEnteredRushMarginStays)
{
    // The total is the sum of its parts, 25 + 5 = 30, while the rush margin of 40 differs from it.
    // That difference is what marks it as entered and not as following.
    serverSql(QStringLiteral("insert into margin (margin_id, code, description, margin_value, margin_value_basic, "
                             "margin_value_additional, margin_value_rush) values (9303, 'T9R', 'Teszt gyors', 30, 25, "
                             "5, 40)"));
    serverSql(QStringLiteral("insert into params_name values ('MARGIN', 1, 9303, NULL, 'Teszt gyors', NULL)"));
    double totalAfter = 0, rushAfter = 0;
    OnModal<Tmargin_frm> user([&](Tmargin_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("MARGIN_ID"), 9303));
        OnModal<Tmargin_insupd_frm> dialog([&](Tmargin_insupd_frm *d) {
            // Raising the basic margin by one moves the total to 26 + 5 = 31; a rush margin that
            // followed would move to 31 as well, so 40 afterwards proves that it was kept.
            setSpin(d, "ne_basic", 26);
            totalAfter = d->ne_total->value();
            rushAfter = d->ne_rush->value();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ShowMarginRegister(nullptr);
    ASSERT_TRUE(user.answered());
    EXPECT_NEAR(totalAfter, 31, 0.0001);
    EXPECT_NEAR(rushAfter, 40, 0.0001);
    // The value on display is not enough: saving could still replace the rush margin, so both
    // values are read back from the table.
    EXPECT_EQ(serverValues(QStringLiteral("select round(margin_value, 4) || ' ' || round(margin_value_rush, 4) from "
                                          "margin where margin_id = 9303")),
              QStringList{QStringLiteral("31.0 40.0")});
}

// Adds two types, with a live and a deleted code under the first one and none under the second,
// and an article that carries the live code. The tests rely on this: the carried code cannot be
// deleted, and the second type is free to take the same code again.
class StatcodesTest : public StoreCodeTablesTest
{
protected:
    void SetUp() override
    {
        StoreCodeTablesTest::SetUp();
        serverSql(QStringLiteral("insert into statcode_type (statcodetype_id, name, deleted, code) values "
                                 "(9301, 'Teszt típus A', NULL, NULL), (9302, 'Teszt típus B', NULL, NULL)"));
        serverSql(QStringLiteral("insert into params_name values ('STATCODE_TYPE', 1, 9301, NULL, 'Teszt típus A', "
                                 "NULL), ('STATCODE_TYPE', 1, 9302, NULL, 'Teszt típus B', NULL)"));
        serverSql(QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode, name, deleted) "
                                 "values (9301, 9301, 'T9-HASZN', 'Használt', NULL), (9302, 9301, 'T9-TOROLT', "
                                 "'Törölt', 'y')"));
        serverSql(QStringLiteral("insert into params_name values ('USER_STATCODE', 1, 9301, NULL, 'Használt', NULL), "
                                 "('USER_STATCODE', 1, 9302, NULL, 'Törölt', NULL)"));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name) values (9301, 'T9-CIKK', "
                                 "'Teszt cikk')"));
        // This link is what makes code 9301 count as used; without it the delete in the next test
        // would go through.
        serverSql(QStringLiteral("insert into article_statcode (art_id, statcode_id) values (9301, 9301)"));
    }
};

TEST_F(StatcodesTest, CodesAreUniqueWithinTheirTypeAndACarriedCodeStays)
{
    QStringList refusals, codes;
    // Starts with the opposite of the expected value, so a handler that never ran cannot pass the
    // check.
    bool typeFixed = true;
    OnModal<Tstatcode_frm> user([&](Tstatcode_frm *w) {
        typeFixed = !w->dbc_statcode_type->isEnabled();
        codes = columnTexts(w, QStringLiteral("STATCODE"));
        // An article carries it.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("STATCODE_ID"), 9301));
        // The answer to the delete question is queued before the key press, because the question
        // is asked and answered while the press is still being handled.
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Delete);
        OnModal<Tstatcode_insupd_frm> dialog([&](Tstatcode_insupd_frm *d) {
            typeInto(d, "ebx_Description", QStringLiteral("Új kód"));
            typeInto(d, "ebx_code", QStringLiteral("t9-torolt")); // a deleted code of the type still holds it
            // The refused save leaves the dialog open, so the second code is typed into the same
            // dialog and the description does not have to be entered again.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            typeInto(d, "ebx_code", QStringLiteral("t9-uj"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        // Read once at the end, so the list shows the three messages in their order: the delete
        // question, the refusal because the code is in use, and the refusal of the code already
        // taken.
        refusals = dialogs.messages();
        w->reject();
    });
    TUserStatcodeChoice choice;
    // Only a code is named, no type. The window then opens on the type of that code and the user
    // may still change the type, as the enabled type box shows.
    choice.codeId = 9301;
    EXPECT_EQ(TPartsServices::ChooseUserStatcode(choice), 9301); // cancelled: the preset
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(typeFixed);
    // The deleted code is not listed, although it still blocks its code for new entries.
    EXPECT_EQ(codes, QStringList{QStringLiteral("T9-HASZN")});
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"),
                                     QStringLiteral("A pseudo kód használatban van, nem törölhető!"),
                                     QStringLiteral("Van már ilyen kód!")}));
    // serverValues writes a database null as "<null>", so this says the row was not marked as
    // deleted despite the confirmed question.
    EXPECT_EQ(serverValues(QStringLiteral("select deleted from user_statcode where statcode_id = 9301")),
              QStringList{QStringLiteral("<null>")});
    // Typed as t9-uj, stored in capitals, and filed under the type the list was showing.
    EXPECT_EQ(serverValues(QStringLiteral("select statcodetype_id || ' ' || statcode from user_statcode where "
                                          "statcode like 'T9-UJ%'")),
              QStringList{QStringLiteral("9301 T9-UJ")});
    // The same code under another type is another code.
    TStatcodeEditArgs other;
    other.typeId = 9302;
    OnModal<Tstatcode_insupd_frm> dialog([&](Tstatcode_insupd_frm *d) {
        typeInto(d, "ebx_Description", QStringLiteral("Másik"));
        typeInto(d, "ebx_code", QStringLiteral("T9-HASZN"));
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    EXPECT_TRUE(EditStatcode(other));
    // The edit hands back the id of the saved row through its argument; it stays above zero only
    // when something was really written.
    EXPECT_GT(other.savedId, 0);
}

// A code another user holds open is refused with the code register's own lock message.
TEST_F(StatcodesTest, ACodeAnotherUserHoldsIsRefusedWithItsOwnMessage)
{
    // The lock is written straight into the server's table under another user and another session,
    // so the admin session of this test meets a lock that is not its own.
    serverSql(QStringLiteral("insert into lock_table (table_name, record_id, backend, info, user_id, username, "
                             "session_id, lock_begin_date) values ('USER_STATCODE', '9301', 'default', 'Használt', 2, "
                             "'kissa', 'a-session-of-kissa', '2026-12-18 09:05:00')"));
    // The guard runs on the early return of a failed ASSERT as well, so the lock row does not
    // outlive this test.
    const auto unlock = qScopeGuard([this] { serverSql(QStringLiteral("delete from lock_table where table_name = "
                                                                      "'USER_STATCODE' and record_id = '9301'")); });
    QStringList said;
    bool opened = false;
    OnModal<Tstatcode_frm> user([&](Tstatcode_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("STATCODE_ID"), 9301));
        // This handler is only a trap: the edit dialog must not open on a locked record, and if it
        // did it would be closed at once and noted in opened.
        OnModal<Tstatcode_insupd_frm> dialog([&](Tstatcode_insupd_frm *d) {
            opened = true;
            d->reject();
        }, 300);
        // The lock's question to try again is answered No.
        dialogs.answerNext(mrNo);
        dialogs.answerNext(mrNo);
        // Earlier messages stay in the list, so the count before the click marks where the
        // messages of this click begin.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        said = dialogs.messages().mid(before);
        w->reject();
    });
    TUserStatcodeChoice choice;
    choice.codeId = 9301;
    TPartsServices::ChooseUserStatcode(choice);
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(opened);
    ASSERT_FALSE(said.isEmpty());
    // Only the beginning is compared, as the text after it may differ from case to case.
    EXPECT_TRUE(said.first().startsWith(QStringLiteral("Record is locked."))) << said.join(u'|').toStdString();
}

// The code list is the list of one type: without a type it says so and asks nothing of the server.
TEST_F(StatcodesTest, WithoutATypeTheCodeListSaysSoAndQueriesNothing)
{
    QStringList told;
    bool active = true;
    int queries = -1;
    OnModal<Tstatcode_frm> user([&](Tstatcode_frm *w) {
        w->dbc_statcode_type->setCurrentIndex(-1);
        // Changing the type may itself send requests or show messages. Both records are emptied
        // after it, so that what is counted below comes from RefreshList alone.
        takeSent();
        dialogs.clear();
        w->RefreshList();
        told = dialogs.messages();
        active = w->q_list->Active();
        // Goes from -1 to 0 here, so a handler that did not run leaves -1 and fails the check for
        // zero.
        queries = 0;
        // The text searched for is the table with its alias as the query of the code list names
        // it; other requests are not counted.
        for (const choosertest::Sent &sent : takeSent())
            if (QJsonDocument(sent.params).toJson().contains("user_statcode s"))
                ++queries;
        w->reject();
    });
    TUserStatcodeChoice choice;
    choice.codeId = 9301;
    TPartsServices::ChooseUserStatcode(choice);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(told, QStringList{QStringLiteral("Válassza ki a statisztikai kód típusát!")});
    EXPECT_FALSE(active);
    EXPECT_EQ(queries, 0);
}

TEST_F(StatcodesTest, ASystemTypeStaysAndACompactCodeIsItsName)
{
    bool deleteEnabled = true, codeShown = true, located = false;
    OnModal<Tstatcode_type_frm> user([&](Tstatcode_type_frm *w) {
        // The window closes whatever is found, or the modal loop would wait for ever.
        located = w->LocateBy(QStringLiteral("STATCODETYPE_ID"), 9001); // "HOSPICE"
        // Read from the button and not by trying to delete: the window has to forbid the step
        // before the server is asked.
        deleteEnabled = w->b_del_rec->isEnabled();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tstatcode_type_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    // Checked only now, outside the handler, so that a missing row cannot keep the window from
    // closing.
    ASSERT_TRUE(located);
    EXPECT_FALSE(deleteEnabled);
    TUserStatCodeEdit edit;
    edit.shortForm = true;
    edit.statcodeTypeId = 9302;
    OnModal<Tstatcode_insupd_frm> dialog([&](Tstatcode_insupd_frm *d) {
        // Typed keys reach the dialog only once it is active (a loaded machine shows it late).
        EXPECT_TRUE(qiro::test::showAndActivate(d));
        // isHidden tells whether the field itself was hidden; isVisible would also be false when
        // just a parent is not shown.
        codeShown = !d->Field(QStringLiteral("ebx_code"))->isHidden();
        typeInto(d, "ebx_Description", QStringLiteral("Téli gumi  extra"));
        // Moving the focus ends the edit of the description before Ok is pressed, and the code is
        // made from that text.
        d->btn_Ok->setFocus();
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    ASSERT_TRUE(TPartsServices::EditUserStatCode(edit)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(codeShown);
    // The id was filled in by the edit. The stored code is the typed name in capitals, without its
    // single and its double blank.
    EXPECT_EQ(serverValues(QStringLiteral("select statcode from user_statcode where statcode_id = %1").arg(edit.id)),
              QStringList{QStringLiteral("TÉLIGUMIEXTRA")});
}

TEST_F(StoreCodeTablesTest, AUnitIsMergedIntoAnotherNotIntoItself)
{
    // 9301 is the unit that stays, 9302 the one to be merged into it; the article below uses 9302,
    // so moving it can be seen.
    serverSql(QStringLiteral("insert into art_unit (unit_id, code) values (9301, 'T9A'), (9302, 'T9B')"));
    serverSql(QStringLiteral("insert into params_name values ('ART_UNIT', 1, 9301, NULL, 'Teszt doboz', NULL), "
                             "('ART_UNIT', 1, 9302, NULL, 'Teszt karton', 'Nagy doboz')"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id) values (9302, "
                             "'T9-DOBOZOS', 'Dobozos cikk', 9302)"));
    QStringList offered, refusals;
    bool stayedAfterRefusal = false;
    OnModal<Tart_unit_concatenate_frm> merge([&](Tart_unit_concatenate_frm *d) {
        d->sourceId = d->targetId; // the same unit on both sides
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        // Taken before the merge goes on, so that it holds the refusal of the equal units and none
        // of the later questions or errors.
        refusals = dialogs.messages();
        OnModal<Tart_unit_frm> source([&](Tart_unit_frm *w) {
            offered = columnTexts(w, QStringLiteral("DESCRIPTION"));
            ASSERT_TRUE(w->LocateBy(QStringLiteral("ART_UNIT_ID"), 9302));
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        // Opens the unit register as a chooser, and the unit picked there replaces the equal id
        // set above, so the next Ok has two different units.
        d->ceSourceButtonClick();
        // A refusal of the server's (-20001) is shown and the dialog stays for another try.
        server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20001: teszt egység hiba"), -20001,
                           QStringLiteral("concatenate_art_unit"));
        // Both attempts ask for confirmation, so an answer is queued before each click. The fault
        // is set for one call: the first attempt meets it, the second goes through.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        stayedAfterRefusal = d->isVisible();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
    });
    EXPECT_TRUE(MergeArtUnits(9301, QStringLiteral("Teszt doboz"), QString()));
    ASSERT_TRUE(merge.answered());
    EXPECT_TRUE(stayedAfterRefusal);
    // The message may be recorded as a dialog or as an error, so both lists are searched together;
    // it has to appear exactly once.
    EXPECT_EQ((dialogs.messages() + errors).filter(QStringLiteral("teszt egység hiba")).size(), 1)
        << (dialogs.messages() + errors).join(u'|').toStdString();
    // The target unit is left out of the chooser, so a user cannot pick the equal pair that the
    // first click had to force.
    EXPECT_FALSE(offered.contains(QStringLiteral("Teszt doboz")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Teszt karton")));
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Az összevezetendő és akire össze kell vezetni azonos!")});
    // A merge does two things: the article moves to the unit that stays, and the merged unit is
    // marked as deleted but keeps its row.
    EXPECT_EQ(serverValues(QStringLiteral("select art_unit_id from article where art_id = 9302")),
              QStringList{QStringLiteral("9301")});
    EXPECT_EQ(serverValues(QStringLiteral("select deleted from art_unit where unit_id = 9302")),
              QStringList{QStringLiteral("y")});
}

// The other windows' cached lists of units, margins and statistical codes come from the
// registers' own tables: a unit entered in its register shows in the list after the
// register's write, a deleted one is gone, and the codes list keeps to its type.
TEST_F(StoreCodeTablesTest, TheCachedListsShowWhatTheRegistersKeep)
{
    // Turns a cached list into a map from id to text, so that a single record can be looked up
    // without regard to the order of the list. A missing source or data set gives an empty map,
    // which fails the comparison instead of crashing.
    const auto texts = [](TDataSource *source, const QString &keyField, const QString &textField) {
        QMap<int, QString> out;
        TDataSet *rows = source ? source->DataSet() : nullptr;
        if (!rows)
            return out;
        for (rows->First(); !rows->Eof(); rows->Next())
            out.insert(rows->FieldByName(keyField)->AsInteger(), rows->FieldByName(textField)->AsString());
        return out;
    };
    serverSql(QStringLiteral("insert into art_unit (unit_id, code, deleted) values (9311, 'T9T', 'y')"));
    serverSql(QStringLiteral("insert into params_name values ('ART_UNIT', 1, 9311, NULL, 'Teszt törölt egység', "
                             "NULL)"));
    // The description in the table and the name in params_name differ on purpose. The cached list
    // has to show the second, so a list read from the wrong column is noticed.
    serverSql(QStringLiteral("insert into margin (margin_id, code, description, margin_value) values "
                             "(9311, 'T9M', 'régi név', 12)"));
    serverSql(QStringLiteral("insert into params_name values ('MARGIN', 1, 9311, NULL, 'Teszt árrés név', NULL)"));
    serverSql(QStringLiteral("insert into statcode_type (statcodetype_id, name) values (9311, 'Teszt T'), "
                             "(9312, 'Teszt U')"));
    serverSql(QStringLiteral("insert into params_name values ('STATCODE_TYPE', 1, 9311, NULL, 'Teszt típus T', "
                             "NULL)"));
    serverSql(QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode, name) values "
                             "(9311, 9311, 'T9-EGY', 'Egyes'), (9312, 9312, 'T9-KETTO', 'Kettes')"));
    ASSERT_NE(base, nullptr);
    // Passing true asks for a fresh read. The rows above were written behind the client's back, so
    // a list cached earlier would not have them.
    const QMap<int, QString> unitsBefore = texts(base->GetArtUnitDS(true), QStringLiteral("ID"),
                                                 QStringLiteral("DESCRIPTION"));
    EXPECT_FALSE(unitsBefore.contains(9311)); // deleted
    EXPECT_EQ(texts(base->GetMarginDS(true), QStringLiteral("MARGIN_ID"), QStringLiteral("DESCRIPTION")).value(9311),
              QStringLiteral("Teszt árrés név"));
    EXPECT_EQ(texts(base->GetStatcodeTypeDS(true), QStringLiteral("STATCODE_TYPE_ID"), QStringLiteral("DESCRIPTION"))
                  .value(9311),
              QStringLiteral("Teszt típus T"));
    // Both types have a code, so the missing 9312 shows that the list was limited to the requested
    // type.
    const QMap<int, QString> typed = texts(base->GetUserStatcodeDS(9311), QStringLiteral("STATCODE_ID"),
                                           QStringLiteral("STATCODE"));
    EXPECT_EQ(typed.value(9311), QStringLiteral("T9-EGY"));
    EXPECT_FALSE(typed.contains(9312));

    // A new unit through the register: the cached list is reloaded without asking for it.
    OnModal<Tart_unit_frm> user([&](Tart_unit_frm *w) {
        OnModal<Tart_unit_insupd_frm> dialog([&](Tart_unit_insupd_frm *d) {
            typeInto(d, "ebx_Description", QStringLiteral("Teszt tekercs"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ShowArtUnitRegister(nullptr);
    ASSERT_TRUE(user.answered());
    // The register gives the new unit its id, so it is looked up by name. Exactly one row must
    // come back, because the next check takes the first one.
    const QStringList newId = serverValues(QStringLiteral(
        "select record_id from params_name where table_id = 'ART_UNIT' and description = 'Teszt tekercs'"));
    ASSERT_EQ(newId.size(), 1) << dialogs.messages().join(u'|').toStdString();
    // Called without true, unlike before: the new unit can be there only if saving in the register
    // made the cache stale or reloaded it.
    const QMap<int, QString> unitsAfter = texts(base->GetArtUnitDS(), QStringLiteral("ID"),
                                                QStringLiteral("DESCRIPTION"));
    EXPECT_EQ(unitsAfter.value(newId.first().toInt()), QStringLiteral("Teszt tekercs"));
    // One more than before, so the reload neither lost a unit nor brought in the deleted one.
    EXPECT_EQ(unitsAfter.size(), unitsBefore.size() + 1);
}

} // namespace
