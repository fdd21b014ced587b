// Kinds of public place per country, the parts of an address composed by the server,
// and the note templates edited in the text editor and chosen into a text.

#include "registertestsupport.h"

#include "controls/zstdctrls.h"
#include "masterdata/contacts/addresskinds.h"
#include "masterdata/contacts/memostrings.h"
#include "shell/texteditordialog.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace registertest;
using namespace qiro::masterdata;
using qiro::test::pressKey;

namespace {

// Adds nothing to RegisterTest; the name only puts the address tests in a group of their own.
class AddressKindTest : public RegisterTest
{
};

TEST_F(AddressKindTest, OpensOnTheSessionsCountryAndKeepsSystemKinds)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString country;
    QStringList listed;
    // Both start as true, the opposite of what is expected, so a modify dialog that never opens
    // cannot pass for one with its fields locked.
    bool nameEditable = true, deletedBoxEditable = true;
    // The handler is set up before the call that opens the window, and its body runs while
    // Open_cus_address_kind() is still waiting. What it finds therefore goes into variables
    // outside the lambda and is compared after the window has closed.
    OnModal<Tcus_address_kind_frm> user([&](Tcus_address_kind_frm *w) {
        country = w->e_country->text();
        listed = columnTexts(w, QStringLiteral("DESCRIPTION"));
        // A failed ASSERT_TRUE leaves only this lambda, not the test. The test body goes on after
        // the window, which is why it asks user.answered() first.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("utca")));
        // The answer is queued before the key press, because the box comes up inside pressKey.
        // With Yes waiting, a delete that was let through would be carried out and show in the
        // count of deleted rows below.
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Delete);
        OnModal<Tcus_address_kind_insupd_frm> modify([&](Tcus_address_kind_insupd_frm *d) {
            nameEditable = d->Field(QStringLiteral("ebx_Description"))->isEnabled();
            deletedBoxEditable = d->Field(QStringLiteral("chk_deleted"))->isEnabled();
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(modify.answered());
        w->reject();
    });
    Open_cus_address_kind();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(country, QStringLiteral("Magyarország"));
    // In Hungarian order ("út" before "utca"), on every machine.
    EXPECT_EQ(listed, (QStringList{"körút", "tér", "út", "utca"}));
    // The whole list is compared, so one more message than the refusal fails the test too.
    EXPECT_EQ(dialogs.messages(), QStringList{"\"Rendszer kategória\" típusú rekord nem törölhető!"});
    EXPECT_FALSE(nameEditable);
    EXPECT_FALSE(deletedBoxEditable);
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from cus_address_kind where deleted is not null")),
              QStringList{"0"});
    // The modify dialog was left with reject(), so this checks that a cancelled edit leaves no
    // record lock behind either.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from lock_table")), QStringList{"0"});
}

TEST_F(AddressKindTest, ANameTakenInAnyCountryIsRefusedAndANewKindJoinsTheChosenCountry)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals, austrian;
    int chosen = 0;
    OnModal<Tcus_address_kind_frm> user([&](Tcus_address_kind_frm *w) {
        // The list is switched to Austria, while "utca" is a Hungarian kind. The refusal of "UTCA"
        // below thus shows two things: the name is compared across countries, and without regard
        // to case.
        w->SetCountry(2, QStringLiteral("Ausztria"));
        OnModal<Tcus_address_kind_insupd_frm> add([&](Tcus_address_kind_insupd_frm *d) {
            typeInto(d, "ebx_Description", QStringLiteral("UTCA"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            typeInto(d, "ebx_Description", QString());
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Read after the two refused attempts and before the valid one, so the list holds just
            // their messages. The dialog stays open after a refusal, which lets all three attempts
            // use the same d.
            refusals = dialogs.messages();
            typeInto(d, "ebx_Description", QStringLiteral("Gasse"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(add.answered());
        austrian = columnTexts(w, QStringLiteral("DESCRIPTION"));
        // No row is located first: the kind just added is the current one, and OK chooses it. The
        // description "Gasse" checked below depends on this.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    QString countryName, description;
    int countryId = 0;
    chosen = ChooseAddressKind(0, countryName, description, countryId, true, true, false, false);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(refusals, (QStringList{"Duplicated description!", "Megnevezés kötelező!"}));
    EXPECT_EQ(austrian, (QStringList{"Gasse", "Straße"}));
    EXPECT_EQ(description, QStringLiteral("Gasse"));
    EXPECT_EQ(countryId, 2);
    // A kind is stored in two tables under one id: its name in params_name as record_id, its
    // country in cus_address_kind. The returned id is checked against both.
    EXPECT_EQ(QString::number(chosen),
              serverValue(QStringLiteral("select record_id from params_name where table_id = 'CUS_ADDRESS_KIND' and "
                                         "description = 'Gasse'")));
    EXPECT_EQ(serverValue(QStringLiteral("select country_code_id from cus_address_kind where cus_address_kind_id = ") +
                          QString::number(chosen)),
              QStringLiteral("2"));
}

TEST_F(AddressKindTest, TheServerComposesTheAddressOnlyWhenAddressesAreKeptInParts)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TAddressDetails details;
    details.composed = QStringLiteral("Fehérvári út 12.");
    // Shared by both halves of the test, so the same typed parts give a composed line with the
    // flag set and none with it cleared.
    const auto fill = [&](Tcus_address_details_insupd_frm *d) {
        typeInto(d, "e_district", QStringLiteral("XI. kerület"));
        typeInto(d, "e_street_name", QStringLiteral("Fehérvári"));
        typeInto(d, "e_building_number", QStringLiteral("12"));
        typeInto(d, "e_floor", QStringLiteral("3"));
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    };
    // Only the name of the kind is given, not its id; the dialog has to find the id from it.
    details.kindDescription = QStringLiteral("út");
    {
        OnModal<Tcus_address_details_insupd_frm> dialog(fill);
        ASSERT_TRUE(EditAddressDetails(0, 1, details));
    }
    // The old line is replaced, not extended: district and comma, street name, kind, number with a
    // point, then floor 3 as "3 em.".
    EXPECT_EQ(details.composed, QStringLiteral("XI. kerület, Fehérvári út 12. 3 em."));
    EXPECT_EQ(details.kindId, 2); // found by its name
    serverSql(QStringLiteral("update system_params set flag = null where code = 'cus_partner_address_fields_separated'"));
    // The update above goes straight to the server's database, so the parameter is read again here
    // before the dialog opens a second time.
    dm->GetSysParamFlag(QStringLiteral("cus_partner_address_fields_separated"), 0, 0, true);
    // A text that no composition of these parts could give, so finding it unchanged shows that the
    // line was left alone.
    details.composed = QStringLiteral("as given");
    {
        OnModal<Tcus_address_details_insupd_frm> dialog(fill);
        ASSERT_TRUE(EditAddressDetails(0, 1, details));
    }
    EXPECT_EQ(details.composed, QStringLiteral("as given"));
    EXPECT_EQ(details.floor, QStringLiteral("3"));
}

// The composition writes nothing: a salesperson who keeps partners' addresses but not the
// partner registers gets the address line as the administrator does.
TEST_F(AddressKindTest, ASalespersonWithoutThePartnerRegistersRightGetsTheAddressComposed)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TAddressDetails details;
    details.kindDescription = QStringLiteral("utca");
    {
        OnModal<Tcus_address_details_insupd_frm> dialog([&](Tcus_address_details_insupd_frm *d) {
            typeInto(d, "e_street_name", QStringLiteral("Fő"));
            typeInto(d, "e_building_number", QStringLiteral("5"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        ASSERT_TRUE(EditAddressDetails(0, 1, details));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    // District and floor were left empty, and neither a comma nor "em." appears for them.
    EXPECT_EQ(details.composed, QStringLiteral("Fő utca 5."));
}

class MemoTemplateTest : public RegisterTest
{
};

TEST_F(MemoTemplateTest, ATemplateIsChosenIntoTheTextAndDeletedOnesOnRequest)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList messages, withDeleted;
    OnModal<Tmemo_strings_frm> user([&](Tmemo_strings_frm *w) {
        messages = columnTexts(w, QStringLiteral("DESCRIPTION"));
        // "Kérjük" is only the beginning of the template's text; the searches by ID leave out the
        // third argument and give the full value.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Kérjük"), true));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    QString text = QStringLiteral("előző");
    const int id = ChooseMemoTemplate(15, 0, true, true, false, text);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(id, 6);
    // The chosen template takes the place of the caller's text; nothing of "előző" remains.
    EXPECT_EQ(text, QStringLiteral("Kérjük, egyeztessen időpontot ügyfélszolgálatunkkal."));
    EXPECT_EQ(messages.size(), 2);

    OnModal<Tmemo_strings_frm> deleted([&](Tmemo_strings_frm *w) {
        w->cbx_deleted_too->click();
        withDeleted = columnTexts(w, QStringLiteral("DELETED_IND"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 3));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(ChooseMemoTemplate(6, 0, true, true, false, text), 3);
    EXPECT_EQ(text, QStringLiteral("Gumiabroncsok tárolása a telephelyen."));
    EXPECT_EQ(withDeleted.count(QStringLiteral("Y")), 1);
}

// The chooser opens on the template whose text equals the caller's text, not on one that
// only begins with it; a template's cell grows with its lines, up to ten of them.
TEST_F(MemoTemplateTest, TheListOpensOnTheSameTextAndACellShowsUpToTenLines)
{
    QStringList twenty;
    for (int i = 1; i <= 20; ++i)
        twenty << QStringLiteral("Sor %1").arg(i);
    // The second column is the group that ChooseMemoTemplate gets as its first argument, here 6.
    // Row 41 begins with "Olajcsere" for the prefix case; rows 42 and 43 have twenty lines and
    // two.
    serverSql(QStringLiteral("insert into memo_strings values (41, 6, 'Olajcsere és szűrőcsere', null), "
                             "(42, 6, '%1', null), (43, 6, 'Első sor\nMásodik sor', null)")
                  .arg(twenty.join(u'\n')));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto currentText = [](Tmemo_strings_frm *w) {
        return w->CurrentValue(QStringLiteral("DESCRIPTION")).toString();
    };
    QString onPrefix, onSame;
    int oneLine = 0, twoLines = 0, twentyLines = 0;
    OnModal<Tmemo_strings_frm> prefix([&](Tmemo_strings_frm *w) {
        onPrefix = currentText(w);
        const auto heightOf = [w](int id) {
            // EXPECT_TRUE, not ASSERT_TRUE: this lambda returns a value, and ASSERT_TRUE can only
            // stand in a function returning void. The search also moves the focus, which the
            // height on the next line is read from.
            EXPECT_TRUE(w->LocateBy(QStringLiteral("ID"), id));
            return w->tv->rowHeight(w->tv->FocusedRowIndex());
        };
        oneLine = heightOf(41);
        twoLines = heightOf(43);
        twentyLines = heightOf(42);
        w->reject();
    });
    QString text = QStringLiteral("Olajcsere");
    ChooseMemoTemplate(6, 0, true, true, false, text);
    ASSERT_TRUE(prefix.answered());
    OnModal<Tmemo_strings_frm> same([&](Tmemo_strings_frm *w) {
        onSame = currentText(w);
        w->reject();
    });
    text = QStringLiteral("Olajcsere és szűrőcsere");
    ChooseMemoTemplate(6, 0, true, true, false, text);
    ASSERT_TRUE(same.answered());
    // "Olajcsere" must not open the list on row 41, though that row begins with it; the full text
    // in the second call must.
    EXPECT_NE(onPrefix, QStringLiteral("Olajcsere és szűrőcsere"));
    EXPECT_EQ(onSame, QStringLiteral("Olajcsere és szűrőcsere"));
    EXPECT_GT(twoLines, oneLine);
    EXPECT_GT(twentyLines, twoLines);
    // Ten lines are the limit, and twelve single-line heights leave some slack over it without
    // admitting a cell that grew to all twenty lines.
    EXPECT_LT(twentyLines, oneLine * 12);
}

TEST_F(MemoTemplateTest, ModifyWritesOnlyAChangedTextAndReleasesTheLock)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Starts at -1 so that a handler that stops before counting cannot pass for zero calls.
    int callsUnchanged = -1;
    OnModal<Tmemo_strings_frm> user([&](Tmemo_strings_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 1));
        {
            // The inner block ends this handler before the next one is set up, so each of the two
            // editors is answered by its own.
            OnModal<TfrmTextEditor> editor([](TfrmTextEditor *e) { QTest::mouseClick(e->btnOk, Qt::LeftButton); });
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            EXPECT_TRUE(editor.answered());
        }
        // Counted between the two edits: the first closed with OK on an unchanged text and must
        // have sent no write, while the second will send one.
        callsUnchanged = int(paramsOf(server.requests(), QStringLiteral("db.execute_procedure")).size());
        OnModal<TfrmTextEditor> editor([](TfrmTextEditor *e) {
            e->mData->setPlainText(QStringLiteral("A cserélt alkatrészeket az ügyfél elvitte."));
            QTest::mouseClick(e->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        // After the write the list still stands on the edited record.
        EXPECT_EQ(current(w, QStringLiteral("ID")), QStringLiteral("1"));
        w->reject();
    });
    Open_memo_strings();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(callsUnchanged, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select memo from memo_strings where id = 1")),
              QStringLiteral("A cserélt alkatrészeket az ügyfél elvitte."));
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from lock_table")), QStringList{"0"});
}

TEST_F(MemoTemplateTest, WithoutEitherRightBothAreReportedAndTheTextStays)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QString text = QStringLiteral("saját szöveg");
    // No handler is set up for the list window, as the call is expected to return without opening
    // it. It gives back the id passed in, 5, and leaves the text as it was.
    EXPECT_EQ(ChooseMemoTemplate(15, 5, true, true, false, text), 5);
    EXPECT_EQ(text, QStringLiteral("saját szöveg"));
    // One message for each lacking right: the check does not stop at the first.
    EXPECT_EQ(dialogs.messages().size(), 2);
}

} // namespace
