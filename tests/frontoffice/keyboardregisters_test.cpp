// The keyboard layouts' and dead keys' registers against the reference server: a layout
// that came with the system keeps its language, name and live state and is refused
// deletion before any question; a new layout needs its language first, then its name,
// and may not take another layout's name, while an unchanged one saves; restoring asks
// and writes an empty deleted mark; a dead key's required fields in their order; the
// registers need the keyboard rights.
#include "../masterdata/registertestsupport.h"

#include "frontoffice/touch/keyboardregisters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using registertest::OnModal;
using registertest::RegisterTest;
using registertest::typeInto;

namespace {

// Works the two keyboard registers through their lists and the shared edit dialog, and finds the
// dialog's fields by their object names. Rows are put straight into the tables with a matching
// params_name entry, since the tests look for them by that description. Refusals and questions are
// gathered from errors and dialogs.messages(), and their order in the joined list is part of what
// is checked. Where a dialog is refused several times, the same open dialog is filled in step by
// step and the messages are copied before it closes. The last test takes the rights away and tries
// both the lists and the server call.
class KeyboardRegisters : public RegisterTest
{
};

} // namespace

TEST_F(KeyboardRegisters, ASystemLayoutKeepsWhatCameWithItAndIsNotDeleted)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Unlike the layout seeded in the next test, this one carries a zentho_code, and it is the one
    // expected to be treated as part of the system.
    serverSql(QStringLiteral("insert into virtual_keyboard (id, lang_id, zentho_code) values (15931, 1, 'SYS_15931')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('VIRTUAL_KEYBOARD', 1, 15931, 'Rendszer 15931')"));
    bool nameFixed = false, languageFixed = false, deletedFixed = false;
    open<Tvirtual_keyboard_frm>([&](Tvirtual_keyboard_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Rendszer 15931")));
        // Clicked before a dialog handler exists, as the refusal must come without an edit window.
        // Its text is compared at the end together with anything the later save might say.
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("ebx_Description"));
            // The name is locked by being read-only, while the language and the deleted box are
            // disabled, so each needs its own test.
            nameFixed = name->isReadOnly();
            languageFixed = !d->findChild<QComboBox *>(QStringLiteral("dbc_lang"))->isEnabled();
            deletedFixed = !d->findChild<QCheckBox *>(QStringLiteral("chk_deleted"))->isEnabled();
            // The memo stays open to change on a system layout. Saving it shows that OK works with
            // the other fields locked.
            d->findChild<QPlainTextEdit *>(QStringLiteral("e_memo"))->setPlainText(QStringLiteral("Pultnál"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    });
    // The joined list must hold this single refusal, so neither a question before it nor a message
    // from the memo's save gets through.
    EXPECT_EQ(errors + dialogs.messages(),
              QStringList{QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!")})
        << "refused without a question";
    EXPECT_TRUE(nameFixed);
    EXPECT_TRUE(languageFixed);
    EXPECT_TRUE(deletedFixed);
    // Reads the flag, language, name and memo in one go: the first three as seeded, the memo as
    // typed. "live" stands for a null deleted mark.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(k.deleted, 'live') || '|' || k.lang_id || '|' || n.description "
                                         "|| '|' || n.memo from virtual_keyboard k join params_name n on n.table_id = "
                                         "'VIRTUAL_KEYBOARD' and n.record_id = k.id and n.lang_id = 1 where k.id = 15931")),
              QStringLiteral("live|1|Rendszer 15931|Pultnál"));
}

TEST_F(KeyboardRegisters, ANewLayoutNeedsLanguageAndAFreeNameAndAnUnchangedOneSaves)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // This layout belongs to language 2, the same one the new layout gets below, and holds the
    // name that the new one tries to take.
    serverSql(QStringLiteral("insert into virtual_keyboard (id, lang_id) values (15932, 2)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('VIRTUAL_KEYBOARD', 1, 15932, 'Foglalt 15932')"));
    QStringList messagesInDialog;
    bool keptOpen = false;
    QString current;
    open<Tvirtual_keyboard_frm>([&](Tvirtual_keyboard_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // The first OK meets an empty dialog. The second comes with a name that is already
            // taken, yet both name the language, so the language is checked before the name.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            typeInto(d, "ebx_Description", QStringLiteral("Foglalt 15932"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            auto *language = d->findChild<QComboBox *>(QStringLiteral("dbc_lang"));
            // With the language chosen the third OK reaches the name check. The saved lang_id of 2
            // shows which id this entry stands for.
            language->setCurrentIndex(language->findText(QStringLiteral("English")));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            keptOpen = d->isVisible();
            // Copied while the dialog is open. The same sum is formed again at the end, and
            // equality then means that neither save added a message.
            messagesInDialog = errors + dialogs.messages();
            // The refused name is emptied first, so the field holds just the new name at the next
            // OK.
            d->findChild<QLineEdit *>(QStringLiteral("ebx_Description"))->clear();
            typeInto(d, "ebx_Description", QStringLiteral("Német 15933"));
            // Ticked to see what happens to the language's earlier default, which the query at the
            // end looks at.
            d->findChild<QCheckBox *>(QStringLiteral("chk_default"))->setChecked(true);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        // Read right after the save and before any row is located, so it shows that the list
        // itself moved to the new layout.
        current = w->CurrentValue(QStringLiteral("DESCRIPTION")).toString();
        // Unchanged, the layout passes its own name test.
        OnModal<TMasterEditDialog> unchanged([](TMasterEditDialog *d) { QTest::mouseClick(d->btn_Ok, Qt::LeftButton); });
        // A name check that did not leave out the layout's own row would report a duplicate here,
        // since the name is already stored.
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(unchanged.answered());
    });
    EXPECT_EQ(messagesInDialog, (QStringList{QStringLiteral("Nyelv kötelező!"), QStringLiteral("Nyelv kötelező!"),
                                             QStringLiteral("Duplicated description!")}))
        << "the language first, then the name's duplicate";
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(current, QStringLiteral("Német 15933")) << "the new layout is current";
    EXPECT_EQ(errors + dialogs.messages(), messagesInDialog) << "the unchanged save said nothing";
    // The inner select reads layout 15402, which this test does not seed. The new layout has the
    // flag "y" and the other one must read empty, hence the closing "|" with nothing after it.
    EXPECT_EQ(serverValue(QStringLiteral("select k.lang_id || '|' || k.default_flg || '|' || (select default_flg from "
                                         "virtual_keyboard where id = 15402) from virtual_keyboard k join params_name n "
                                         "on n.table_id = 'VIRTUAL_KEYBOARD' and n.record_id = k.id where n.description "
                                         "= 'Német 15933'")),
              QStringLiteral("2|y|"))
        << "one default layout per language";
}

TEST_F(KeyboardRegisters, RestoringADeadKeyAsksAndClearsTheMarkAndANewOneNeedsItsFieldsInOrder)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Seeded with the deleted mark "y", so the list hides the dead key until deleted rows are
    // switched on.
    serverSql(QStringLiteral("insert into virtual_keyboard_diacritics (id, keybord_label, convert_from, convert_to, "
                             "deleted) values (15934, '^', 'aeiou', 'âêîôû', 'y')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('VIRTUAL_KEYBOARD_DIACRITICS', 1, 15934, 'Kalap 15934')"));
    QStringList required;
    open<Tvirtual_keyboard_diacritic_frm>([&](Tvirtual_keyboard_diacritic_frm *w) {
        EXPECT_FALSE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Kalap 15934"))) << "deleted rows hidden";
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("DESCRIPTION"), QStringLiteral("Kalap 15934")));
        // The answer is queued before the click, because the question appears and is answered
        // within that click.
        dialogs.answerNext(mrYes);
        // On a row already marked as deleted the delete button restores it.
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            typeInto(d, "ebx_Description", QStringLiteral("Hacsek 15935"));
            // Each round presses OK before it fills the field, so the refusal names the field
            // about to be typed. The three rounds give three refusals: the label, the characters
            // to convert, and their replacements.
            for (const auto &[field, text] : {std::pair{"e_keybord_label", "ˇ"}, std::pair{"e_convert_from", "cs"},
                                              std::pair{"e_convert_to", "čš"}}) {
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                typeInto(d, field, QString::fromUtf8(text));
            }
            // The fourth OK finds all fields filled and saves; it must add no message to the list
            // copied next.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            required = errors + dialogs.messages();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    });
    // One restore question and three refusals make four entries. mid(1) below leaves the question
    // out and compares the refusals alone.
    ASSERT_GE(required.size(), 4);
    EXPECT_EQ(required.mid(1), (QStringList{QStringLiteral("Jel kötelező!"), QStringLiteral("Eredeti charakterek kötelező!"),
                                            QStringLiteral("Új chakakterek kötelező!")}));
    // "live" comes from coalesce, so the mark must read as null after the restore, while
    // convert_to is as it was seeded.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, 'live') || '|' || convert_to from "
                                         "virtual_keyboard_diacritics where id = 15934")),
              QStringLiteral("live|âêîôû"))
        << "restored with its characters";
    EXPECT_EQ(serverValue(QStringLiteral("select d.keybord_label || d.convert_from || d.convert_to from "
                                         "virtual_keyboard_diacritics d join params_name n on n.table_id = "
                                         "'VIRTUAL_KEYBOARD_DIACRITICS' and n.record_id = d.id where n.description = "
                                         "'Hacsek 15935'")),
              QStringLiteral("ˇcsčš"));
}

TEST_F(KeyboardRegisters, WithoutTheKeyboardRightsTheListsDoNotOpen)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Takes the keyboard functions from user 1. The login that follows starts a session after the
    // change, so the lists are tried with the reduced rights.
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code like 'virtual_keyboard%'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    int id = 0;
    QString description;
    // No modal handler is set up here: both calls must return false before a window opens.
    EXPECT_FALSE(ShowVirtualKeyboardList(id, 0, description, true, true, true));
    EXPECT_FALSE(ShowDiacriticList(id, description, true, true, true));
    EXPECT_FALSE((errors + dialogs.messages()).isEmpty()) << "the missing rights were named";
    // Calls the server directly, past the client's own check, and expects an exception instead of
    // a written row.
    EXPECT_ANY_THROW(qiro::masterdata::RegisterCall(
        QStringLiteral("VirtualKeyboardInterface.writeDiacritic"),
        {0, QStringLiteral("Tilos 15936"), QString(), 1, QString(), QStringLiteral("x"), QStringLiteral("a"),
         QStringLiteral("b"), QString()}))
        << "the server asks for the edit right too";
}
