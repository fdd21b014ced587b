// The on-screen input windows against the reference server, tapped with the mouse: the
// text keyboard on the Hungarian layout (Shift for one key, a dead key on AltGr, Done
// and the close picture, Enter closing), the keyboard switched off; the numeric pad and
// the date picker; the keys of a layout defined in key-edit mode, the key editor keeping
// what was typed when the server refuses it.
#include "../masterdata/registertestsupport.h"
#include "base/clock.h"

#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/touch/virtualkeyboardform.h"
#include "frontoffice/touch/virtualkeyboardkey.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSpinBox>

using registertest::OnModal;
using registertest::RegisterTest;

namespace {

// Opens the real input windows on a logged-in session and uses them with mouse clicks. The windows
// are modal, so each test first registers a handler that does the tapping, then makes the call
// that shows the window, and checks the results once that call has returned. The first two tests
// take the windows from the checklist data module, which they create after the login and delete at
// their end. The last one opens the keyboard as an editor of its own layouts and compares the rows
// it wrote.
class VirtualKeyboardWindows : public RegisterTest
{
protected:
    Tchecklist_data_mod *module()
    {
        // EXPECT and not ASSERT, as the method returns a value; a test that needs the module to
        // exist has to check what it gets.
        EXPECT_TRUE(CreateChecklistDataModule());
        return Tchecklist_data_mod::Instance();
    }

    static void tap(QWidget *window, const char *name)
    {
        auto *button = window->findChild<QPushButton *>(QLatin1String(name));
        // A missing or hidden button is recorded as a failure. The ASSERT leaves only this method,
        // so the handler that called it carries on with its other taps and can still close the
        // window.
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

} // namespace

TEST_F(VirtualKeyboardWindows, TheTextKeyboardTypesWithShiftAndADeadKeyAndDoneGivesTheText)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Set before the module exists: the instance is looked up when the test ends, also when an
    // ASSERT ends it early. Deleting null does nothing, so a module that was not created is no
    // problem.
    const auto dropModule = qScopeGuard([] { delete Tchecklist_data_mod::Instance(); });
    Tvirtual_keyboard_form_frm *keyboard = module()->virtual_keyboard_form;
    ASSERT_NE(keyboard, nullptr);
    bool shiftDown = true, shiftAfter = true;
    QString header;
    // Typed after Szia: a space, K with Shift, ö, then the acute dead key that turns the first e
    // into é, and a second e which Backspace takes away. That leaves Szia Köé.
    OnModal<Tvirtual_keyboard_form_frm> user([&](Tvirtual_keyboard_form_frm *w) {
        header = w->l_r_header->text();
        tap(w, "btn_space");
        tap(w, "btn_shift_l");
        // The left Shift was tapped and the right one is read, since the two must show the same
        // state. After the K it is the left one that is read.
        shiftDown = w->btn_shift_r->isChecked();
        tap(w, "btn_3_K");
        shiftAfter = w->btn_shift_l->isChecked();
        tap(w, "btn_100");   // ö
        tap(w, "btn_altgr_r");
        tap(w, "btn_109");   // the acute dead key
        tap(w, "btn_2_E");
        tap(w, "btn_2_E");
        tap(w, "btn_backspace");
        tap(w, "b_done");
    });
    QString text = QStringLiteral("Szia");
    EXPECT_TRUE(keyboard->EditText(QStringLiteral("Megjegyzés"), text, false));
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(header, QStringLiteral("Megjegyzés"));
    EXPECT_TRUE(shiftDown) << "both Shift keys show down";
    EXPECT_FALSE(shiftAfter) << "Shift acts for one key";
    EXPECT_EQ(text, QStringLiteral("Szia Köé"));

    // An a is typed before closing, so there is a change to throw away. EditText returns false and
    // the caller's text stays as it was.
    OnModal<Tvirtual_keyboard_form_frm> closer([&](Tvirtual_keyboard_form_frm *w) {
        tap(w, "btn_3_A");
        tap(w, "img_close");
    });
    EXPECT_FALSE(keyboard->EditText(QStringLiteral("Megjegyzés"), text, false));
    EXPECT_TRUE(closer.answered());
    EXPECT_EQ(text, QStringLiteral("Szia Köé")) << "the close picture keeps the text";

    OnModal<Tvirtual_keyboard_form_frm> enter([&](Tvirtual_keyboard_form_frm *w) {
        EXPECT_EQ(w->e_string->toPlainText(), QStringLiteral("Szia Köé")) << "the box starts with the given text";
        tap(w, "btn_4_C");
        // Sends a Return key press to the text box itself, not a tap on a button of the window.
        // The last argument of EditText below, true here and false before, is what makes it close.
        QTest::keyClick(w->e_string, Qt::Key_Return);
    });
    EXPECT_TRUE(keyboard->EditText(QStringLiteral("Rendszám"), text, true));
    EXPECT_TRUE(enter.answered());
    EXPECT_EQ(text, QStringLiteral("Szia Köéc")) << "Enter closes and adds no line break";

    Tchecklist_data_mod::Instance()->UseVirtualKeyboard = false;
    // A window that showed would be answered (and closed) by this before the call returned.
    OnModal<QDialog> none([](QDialog *d) { d->reject(); });
    EXPECT_FALSE(keyboard->EditText(QStringLiteral("Rendszám"), text, true));
    // Starts at a value other than zero, so that a pad which wrote to it in spite of returning
    // false would show.
    double number = 3;
    EXPECT_FALSE(Tchecklist_data_mod::Instance()->virtual_keyboard_numpad->EditNumber(QStringLiteral("Km"), number, false));
    EXPECT_EQ(number, 3);
    EXPECT_FALSE(none.answered()) << "with the keyboard off nothing shows";
}

TEST_F(VirtualKeyboardWindows, TheNumericPadAndTheDatePicker)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto dropModule = qScopeGuard([] { delete Tchecklist_data_mod::Instance(); });
    Tchecklist_data_mod *dm = module();
    // Each flag starts with the opposite of what is expected, so a handler that did not run can't
    // pass the checks.
    bool decimalShown = true, frameless = false, framedLater = false;
    QString shownAfterKeys;
    OnModal<Tvirtual_keyboard_numpad_frm> pad([&](Tvirtual_keyboard_numpad_frm *w) {
        frameless = w->windowFlags().testFlag(Qt::FramelessWindowHint);
        decimalShown = w->btn_decimal->isVisible();
        tap(w, "btn_1");
        tap(w, "btn_2");
        shownAfterKeys = w->e_number->text();
        tap(w, "b_done");
    });
    double value = 0;
    // The last argument says whether decimals are allowed; with false the decimal button is
    // hidden. The shown 0 is replaced by the 1, and the 2 makes it 12.
    EXPECT_TRUE(dm->virtual_keyboard_numpad->EditNumber(QStringLiteral("Km óra"), value, false));
    EXPECT_TRUE(pad.answered());
    EXPECT_FALSE(decimalShown);
    EXPECT_EQ(shownAfterKeys, QStringLiteral("12"));
    EXPECT_EQ(value, 12);

    QString afterDelete;
    // Changed between two showings of the same pad window, which has to take the new setting at
    // the second one.
    dm->ShowWindowFrame = true;
    // The 5 is deleted to 0, the separator is added behind it, and the 7 gives 0.7.
    OnModal<Tvirtual_keyboard_numpad_frm> remove([&](Tvirtual_keyboard_numpad_frm *w) {
        framedLater = !w->windowFlags().testFlag(Qt::FramelessWindowHint);
        EXPECT_TRUE(w->btn_decimal->isVisible());
        tap(w, "btn_delete");
        afterDelete = w->e_number->text();
        tap(w, "btn_decimal");
        tap(w, "btn_7");
        tap(w, "b_done");
    });
    value = 5;
    EXPECT_TRUE(dm->virtual_keyboard_numpad->EditNumber(QStringLiteral("Mélység"), value, true));
    EXPECT_EQ(afterDelete, QStringLiteral("0"));
    EXPECT_TRUE(frameless) << "no frame while the touch setting asks for none";
    EXPECT_TRUE(framedLater) << "the setting is read at every showing";
    EXPECT_DOUBLE_EQ(value, 0.7);

    // The picker shows even with the keyboard off; the year moves the date.
    dm->UseVirtualKeyboard = false;
    QDate shown;
    // One year on from 29 February 2024 there is no such day, so the date comes back as 28
    // February 2025.
    OnModal<Tvirtual_keyboard_date_frm> picker([&](Tvirtual_keyboard_date_frm *w) {
        shown = w->calendar->selectedDate();
        tap(w, "btn_year_up");
        tap(w, "b_done");
    });
    QDate date = QDate(2024, 2, 29);
    EXPECT_TRUE(dm->virtual_keyboard_date->EditDate(QStringLiteral("Első forgalomba helyezés"), date));
    EXPECT_TRUE(picker.answered());
    EXPECT_EQ(shown, QDate(2024, 2, 29));
    EXPECT_EQ(date, QDate(2025, 2, 28));

    OnModal<Tvirtual_keyboard_date_frm> deleting([&](Tvirtual_keyboard_date_frm *w) { tap(w, "btn_delete"); });
    // Delete closes the picker without Done and returns true with an invalid date. The caller has
    // to tell this from false, which means that the date was left alone.
    EXPECT_TRUE(dm->virtual_keyboard_date->EditDate(QStringLiteral("Műszaki"), date));
    EXPECT_FALSE(date.isValid()) << "Delete gives no date";

    QDate today;
    // The date is still invalid from the deletion above, so the calendar has to choose a day of
    // its own. Closing must not hand that day back.
    OnModal<Tvirtual_keyboard_date_frm> closing([&](Tvirtual_keyboard_date_frm *w) {
        today = w->calendar->selectedDate();
        tap(w, "img_close");
    });
    EXPECT_FALSE(dm->virtual_keyboard_date->EditDate(QStringLiteral("Műszaki"), date));
    EXPECT_EQ(today, qiro::ClockToday()) << "no date shows today";
    EXPECT_FALSE(date.isValid());
}

TEST_F(VirtualKeyboardWindows, KeysOfALayoutAreDefinedInKeyEditModeAndARefusedWriteKeepsTheDialog)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A layout with a single defined key, 3_A, so that key 201 is free to be defined and 3_A is
    // there for a refused change.
    serverSql(QStringLiteral("insert into virtual_keyboard (id, lang_id) values (15921, 2)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('VIRTUAL_KEYBOARD', 1, 15921, 'Teszt 15921')"));
    serverSql(QStringLiteral("insert into virtual_keyboard_keys (keyboard_id, key_code, keybord_label, "
                             "keybord_label_shift) values (15921, '3_A', 'a', 'A')"));
    bool hiddenWhileTyping = false, shownWhileEditing = false;
    QString typedInTestMode, captionAfterWrite, codeShown;
    bool codeReadOnly = false, keptOpen = false;
    int fontAfterChange = 0;
    OnModal<Tvirtual_keyboard_form_frm> admin([&](Tvirtual_keyboard_form_frm *w) {
        ASSERT_TRUE(w->btn_testMode->isVisible());
        w->spneFontSize->setValue(19);
        // Compares two keys in one number: it stays 0 unless the space bar has taken size 19, and
        // otherwise holds the size of the first key button.
        fontAfterChange = w->btn_space->font().pixelSize() == 19 ? w->keyButtons.first()->font().pixelSize() : 0;
        // Chosen by id; from here on the keys show the test layout.
        w->cb_keyboard->setCurrentIndex(w->cb_keyboard->findData(15921));
        // Found once by its object name, btn_ and the key code, and the same button is read again
        // after the mode changes and after the write.
        auto *undefined = w->findChild<QPushButton *>(QStringLiteral("btn_201"));
        shownWhileEditing = undefined->isVisible() && undefined->text().isEmpty();
        // The window opens in key-edit mode, where a tap opens the key editor. This button
        // switches to typing, and the second tap on it switches back.
        tap(w, "btn_testMode");
        hiddenWhileTyping = !undefined->isVisible();
        tap(w, "btn_3_A");
        typedInTestMode = w->e_string->toPlainText();
        tap(w, "btn_testMode");
        // Registered inside the outer handler, because the tap on btn_201 does not return until
        // the editor has closed.
        OnModal<Tvirtual_keyboard_key_insupd_frm> editor([&](Tvirtual_keyboard_key_insupd_frm *d) {
            codeShown = d->e_KEY_CODE->text();
            codeReadOnly = d->e_KEY_CODE->isReadOnly();
            d->e_KEYBORD_LABEL->setText(QStringLiteral("["));
            d->e_KEYBORD_LABEL_SHIFT->setText(QStringLiteral("{"));
            // Picked by its name in the box; what gets stored is its id, the 15412 in the row
            // compared at the end.
            d->cb_DIACRITIC_ID_ALTGR->setCurrentIndex(d->cb_DIACRITIC_ID_ALTGR->findText(QStringLiteral("Umlaut")));
            QTest::mouseClick(d->btn_ok, Qt::LeftButton);
        });
        tap(w, "btn_201");
        EXPECT_TRUE(editor.answered());
        captionAfterWrite = undefined->text();
        // The layout goes away meanwhile: the server refuses, the dialog keeps the text.
        serverSql(QStringLiteral("delete from virtual_keyboard where id = 15921"));
        OnModal<Tvirtual_keyboard_key_insupd_frm> refused([&](Tvirtual_keyboard_key_insupd_frm *d) {
            d->e_KEYBORD_LABEL->setText(QStringLiteral("q"));
            QTest::mouseClick(d->btn_ok, Qt::LeftButton);
            // Read between OK and Cancel: after a refused write the dialog must still be open with
            // the typed q in it. Cancel then closes it, so that the tap which opened it can
            // return.
            keptOpen = d->isVisible() && d->e_KEYBORD_LABEL->text() == QStringLiteral("q");
            QTest::mouseClick(d->btn_cancel, Qt::LeftButton);
        });
        tap(w, "btn_3_A");
        EXPECT_TRUE(refused.answered());
        tap(w, "img_close");
    });
    // Everything in the handler above happens during this call.
    ShowVirtualKeyboardKeys();
    EXPECT_TRUE(admin.answered());
    EXPECT_EQ(fontAfterChange, 19) << "every key takes the size box's value";
    EXPECT_TRUE(shownWhileEditing) << "an undefined key can be tapped to define it";
    EXPECT_TRUE(hiddenWhileTyping);
    EXPECT_EQ(typedInTestMode, QStringLiteral("a"));
    EXPECT_EQ(codeShown, QStringLiteral("201"));
    EXPECT_TRUE(codeReadOnly);
    EXPECT_EQ(captionAfterWrite, QStringLiteral("[")) << "the layout was applied again";
    EXPECT_TRUE(keptOpen);
    // The refused write is the one error expected; the write of key 201 and the changes of mode
    // must add none.
    EXPECT_EQ(errors.size(), 1) << errors.join(u'|').toStdString();
    // In SQL a null joined with || makes the whole value null, so the AltGr label, which was left
    // empty, goes through coalesce. The result reads as the labels [ and {, no AltGr label, 0 for
    // the plain dead key and the id chosen for AltGr.
    EXPECT_EQ(serverValue(QStringLiteral("select keybord_label || keybord_label_shift || coalesce(keybord_label_altgr, "
                                         "'') || '|' || diacritic_id || '|' || diacritic_id_altgr from "
                                         "virtual_keyboard_keys where keyboard_id = 15921 and key_code = '201'")),
              QStringLiteral("[{|0|15412"));
    // The key's row can still be read after its layout was deleted, and it holds the a of the
    // setup and not the refused q.
    EXPECT_EQ(serverValue(QStringLiteral("select keybord_label from virtual_keyboard_keys where keyboard_id = 15921 and "
                                         "key_code = '3_A'")),
              QStringLiteral("a"))
        << "the refused write changed nothing";
}
