// The part merge: the statistical-code pairs that ask (pure), and the window against the
// reference server: nothing chosen, the kept part itself, a mismatch answered No (both
// parts stay) and Yes (the chosen part's search codes move over and it is deleted).

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "parts/core/partmerge.h"
#include "parts/master/article/artabridgement.h"
#include "parts/master/article/articleform.h"

#include <QLineEdit>

using choosertest::OnModal;

namespace {

// Each entry is a type and a value in one string. An entry of the chosen part is a mismatch when
// the kept part has the same type but not that value.
TEST(PartMergeCodes, MismatchPairsAndTheQuestion)
{
    const QStringList kept{"Termékcsoport 1", "Konkurencia 5"};
    EXPECT_EQ(StatcodeMismatches(kept, {"Termékcsoport 1", "Konkurencia 5"}), QStringList());
    // The kept part has nothing of type "Egyéb", so there is no conflict to ask about.
    EXPECT_EQ(StatcodeMismatches(kept, {"Egyéb 9"}), QStringList());
    // Counted per entry and not per type: values 2 and 3 both differ from the kept 1, so the type
    // is returned twice, while the equal "Konkurencia 5" adds nothing.
    EXPECT_EQ(StatcodeMismatches(kept, {"Termékcsoport 2", "Termékcsoport 3", "Konkurencia 5"}),
              (QStringList{"Termékcsoport", "Termékcsoport"}));
    EXPECT_EQ(StatcodeMismatches({}, {"Termékcsoport 2"}), QStringList());
    // The types go in right after the colon; a text without a colon, as in the next case, gets
    // them at its front.
    EXPECT_EQ(StatcodeMismatchQuestion(QStringLiteral("Eltérés: folytatja?"), QStringLiteral("MLI")),
              QStringLiteral("Eltérés:MLI folytatja?"));
    EXPECT_EQ(StatcodeMismatchQuestion(QStringLiteral(" mismatch?"), QStringLiteral("MLI")),
              QStringLiteral("MLI mismatch?"));
}

// Seeds two live parts that differ in a code of the same type, which is what makes the merge ask.
// The helper picks the part to delete through the part list, as a user would.
class PartMergeTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id) values "
                                 "(57301, 'T57-MG1', 'Teszt megmaradó', 1, 1), (57302, 'T57-MG2', 'Teszt törlendő', "
                                 "1, 1)"));
        // Both codes belong to type 1 and have different values; with equal ones the question
        // would never come.
        serverSql(QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode, name) values "
                                 "(57301, 1, 'T57A', 'Teszt A'), (57302, 1, 'T57B', 'Teszt B')"));
        serverSql(QStringLiteral("insert into article_statcode (art_id, statcode_id) values (57301, 57301), "
                                 "(57302, 57302)"));
        // Only the part to be deleted has this search code, so finding it on the kept part later
        // proves that it moved.
        serverSql(QStringLiteral("insert into art_search (art_id, searchtype_code, searchvalue) values "
                                 "(57302, '2', 'F-57302')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // Types a number into the part to delete and chooses the listed part.
    static void choose(Tart_abridgement_frm *w, const QString &number)
    {
        // Has to stand before the button is clicked, since the list opens inside that click. It
        // accepts the list without selecting a row, so the typed number should match a single
        // part.
        OnModal<Tarticle_frm> chooser([](Tarticle_frm *list) { list->b_ok->click(); });
        w->ceSource->setFocus();
        w->ceSource->selectAll();
        qiro::test::typeText(w->ceSource, number);
        QTest::mouseClick(w->b_source, Qt::LeftButton);
    }
};

// All attempts happen in one window: no part, the kept part itself, then the right part answered
// first No and then Yes.
TEST_F(PartMergeTest, RefusalsAMismatchAskedAndTheMerge)
{
    bool stayedAfterNo = false;
    int chosenAfterNo = 0;
    OnModal<Tart_abridgement_frm> user([&](Tart_abridgement_frm *w) {
        w->ceSource->clear();
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        choose(w, QStringLiteral("T57-MG1"));
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        choose(w, QStringLiteral("T57-MG2"));
        // Read right after the choice, before the question comes up.
        chosenAfterNo = w->SourcePartId();
        // The answer is queued ahead of the click, because the question is asked and answered
        // within it.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        stayedAfterNo = w->isVisible();
        dialogs.answerNext(mrYes);
        // Pressed again without choosing anew: after a No the window keeps the part and the merge
        // can be tried once more.
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        // A successful merge closes the window by itself. Should it stay open, this ends it, so
        // that the test fails on its expectations rather than hanging.
        if (w->isVisible())
            w->reject();
    });
    TPartMergeArgs args;
    args.keptPartId = 57301;
    args.keptNumber = QStringLiteral("T57-MG1");
    args.keptName = QStringLiteral("Teszt megmaradó");
    EXPECT_TRUE(OpenPartMerge(args));
    ASSERT_TRUE(user.answered());
    const QStringList messages = dialogs.messages();
    EXPECT_EQ(messages.filter(QStringLiteral("Nincs kiválasztva összevezetendő!")).size(), 1)
        << messages.join(u'|').toStdString();
    EXPECT_EQ(messages.filter(QStringLiteral("Duplicate part")).size(), 1);
    // The text may come in either language, so both are counted; the sum of 2 stands for the
    // question before the No and the one before the Yes.
    EXPECT_EQ(messages.filter(QStringLiteral("Stat. code mismatch")).size() +
                  messages.filter(QStringLiteral("Stat. kód eltérés")).size(),
              2);
    EXPECT_EQ(chosenAfterNo, 57302);
    EXPECT_TRUE(stayedAfterNo);
    // One value shows both effects: 'y' for the deleted mark on the chosen part, and 1 for its
    // search code now found once on the kept part.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') || '|' || (select count(*) from art_search where "
                                         "art_id = 57301 and searchvalue = 'F-57302') from article where art_id = "
                                         "57302")),
              QStringLiteral("y|1"));
    // The kept part must not get the mark; nvl turns its NULL into '-' so that there is a text to
    // compare.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from article where art_id = 57301")),
              QStringLiteral("-"));
}

} // namespace
