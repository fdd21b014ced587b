// The message template windows against the reference server: the list of types, the
// editor with its field chooser, and the test sending, driven by keys and clicks.

#include "../shell/crmfixture.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "crm/ziztemplates.h"
#include "rpc/rpcdataset.h"
#include "shell/zizdm.h"
#include "widgets/widgettestsupport.h"
#include "qtwait.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using shelltest::CrmServerSuite;

namespace {

// Drives the template list, the editor and the test window as a user would, then checks what the
// widgets show, what the ziz_type table holds and which requests reached the sending hook. Tests
// log in before they build a window, open it with a type's number and send it keys and clicks.
// Message boxes are answered from dialogs.answers and their wording is gathered in dialogs.texts,
// so a test clears or sets both before the step it looks at. The database outlives a single test,
// which is why the right, the flag and the template text changed here are put back.
class ZizTemplateWindows : public CrmServerSuite
{
protected:
    void SetUp() override
    {
        CrmServerSuite::SetUp();
        // The templates are the partners' settings, kept under their right.
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, 'cus_params')"));
        // The messaging area's sending dialog stands in as a recorder.
        TsmsDM::SendZizDialogHook() = [this](QWidget *, const TZizSendRequest &r) {
            // Keeping the request lets a test tell a refused send, which leaves the list empty,
            // from one that got through to the dialog.
            sent << r;
            return true;
        };
    }
    void TearDown() override
    {
        // The hook is reached through a static call and its lambda holds this fixture's pointer,
        // so it has to be cleared before the fixture object goes.
        TsmsDM::SendZizDialogHook() = nullptr;
        // SetUp inserts the row without looking for an old one, so a row left here would be there
        // twice, or refused, at the next test.
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'cus_params'"));
        CrmServerSuite::TearDown();
    }
    static QString storedTemplate(int type)
    {
        // Reads the table directly instead of asking a window, so the answer is the stored form,
        // with field numbers such as [ 1 ] in place of names.
        return serverRow(QStringLiteral("select template from ziz_type where ziz_type_id = %1").arg(type)).at(0).toString();
    }
    // GoogleTest builds a new fixture object for each test, so the list starts empty without being
    // cleared.
    QList<TZizSendRequest> sent;
};

// Walks the rows as the view shows them and maps each to its place in the data set through
// RowPosition. The result is in grid order, so it can be compared for sorting and its indexes
// serve as row indexes.
QStringList gridTexts(TZcxGridDBTableView *view, TDataSet *set, const QString &field)
{
    QStringList texts;
    for (int row = 0; row < view->RowCount(); ++row)
        texts << set->ValueAt(view->RowPosition(row), set->FieldByName(field)).toString();
    return texts;
}

TEST_F(ZizTemplateWindows, TheListShowsLiveTypesAndTheInvoiceTypeOnlyWithItsFlag)
{
    login();
    Tsms_template_frm list;
    // Only the CRM's own demo types are compared: other areas seed types of their own.
    const QStringList own{"1", "2", "3", "15", "18", "19", "20"};
    // Filtering keeps the grid's order, so the comparison checks the sorting as well as the choice
    // of types. Type 18 is among the own ones but not among the expected ones, because its flag is
    // not set yet.
    QStringList listed;
    for (const QString &id : gridTexts(list.cxGrid_templatesDBTableView1, list.qr_ziz_type(), QStringLiteral("id")))
        if (own.contains(id))
            listed << id;
    EXPECT_EQ(listed, (QStringList{"15", "2", "20", "19", "1", "3"}));
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'legacy_send_invoice_by_email'"));
    // The window was filled on construction, before the flag changed, so it has to read the types
    // again.
    list.Reload();
    EXPECT_TRUE(gridTexts(list.cxGrid_templatesDBTableView1, list.qr_ziz_type(), QStringLiteral("id")).contains("18"));
    // With the flag left at 'Y' the first comparison would find 18 in the list on the next run.
    serverSql(QStringLiteral("update system_params set flag = null where code = 'legacy_send_invoice_by_email'"));
}

TEST_F(ZizTemplateWindows, TheEditorShowsNamesStoresNumbersAndAsksBeforeLosingAChange)
{
    login();
    // Kept for two uses: to show that a refused save wrote nothing, and to put the row back at the
    // end.
    const QString original = storedTemplate(2);
    Tsms_temp_edit_frm editor;
    editor.Open(2, QStringLiteral("Gépjármű megérkezett"), QString(), original, 1, QString(), QString());
    ASSERT_TRUE(qiro::test::showAndActivate(&editor));
    // The replace makes [RENDELESSZAM] the name expected in the text. The same field comes back as
    // number 12 when the template is stored below.
    EXPECT_EQ(editor.m_template->toPlainText(),
              QStringLiteral("Tisztelt [UGYFEL]! Megrendelt gépjárműve ([RENDSZAM]) megérkezett. Értékesítő: "
                             "[ERTEKESITO] ([ERTEKESITO_TEL]), [TELEPHELY]")
                  .replace(QStringLiteral("[RENDSZAM]"), QStringLiteral("[RENDELESSZAM]")));
    EXPECT_TRUE(editor.m_subject->isHidden());
    // Opening turns numbers into names in the text, and that must not count as a change by the
    // user.
    EXPECT_FALSE(editor.btn_save->isEnabled());
    EXPECT_EQ(editor.focusWidget(), editor.m_template) << "the editor opens in the template";

    // New text typed, a field inserted at the cursor from the chooser.
    editor.m_template->setFocus();
    // With everything selected the typing replaces the old template and leaves the cursor behind
    // "Kedves", where the chooser then inserts.
    editor.m_template->selectAll();
    qiro::test::typeText(editor.m_template, QStringLiteral("Kedves"));
    EXPECT_TRUE(editor.btn_save->isEnabled());
    qiro::test::click(editor.btn_edit);
    // The click returns while the chooser is still open, so the test can go on working in it
    // through this pointer.
    Tsms_field_frm *chooser = editor.FieldChooser();
    ASSERT_NE(chooser, nullptr);
    TZcxGridDBTableView *fields = chooser->cxGrid_fiekldsDBTableView1;
    EXPECT_EQ(chooser->focusWidget(), fields) << "the chooser opens in its grid";
    const QStringList variables = gridTexts(fields, chooser->qr_fields(), QStringLiteral("variable"));
    EXPECT_EQ(variables.size(), 5);
    // The index in the list is also the row in the view, since gridTexts went through the rows in
    // that order.
    fields->SetFocusedRowIndex(int(variables.indexOf(QStringLiteral("UGYFEL"))));
    qiro::test::click(chooser->btn_insert);
    // No blank was typed after "Kedves", so the one before the bracket comes from the insertion.
    EXPECT_EQ(editor.m_template->toPlainText(), QStringLiteral("Kedves [UGYFEL]"));
    // The wait lets events run until the editor has let go of the chooser. The chooser and fields
    // pointers must not be used from here on.
    QIRO_WAIT_TRUE(editor.FieldChooser() == nullptr, 5000);

    // An unknown name is refused; the close check then asks, and Cancel keeps the window.
    qiro::test::typeText(editor.m_template, QStringLiteral("! [NINCS]"));
    dialogs.texts.clear();
    // The answers are used in turn: OK for the refusal, then Cancel for the question about
    // closing. Two texts below prove that both were shown.
    dialogs.answers = {mrOk, mrCancel};
    qiro::test::click(editor.btn_save);
    ASSERT_EQ(dialogs.texts.size(), 2);
    // The unknown name is left selected without its brackets, so the user can type the right one
    // over it.
    EXPECT_EQ(editor.m_template->textCursor().selectedText(), QStringLiteral("NINCS"));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(storedTemplate(2), original);

    // Unbalanced brackets are refused the same way.
    editor.m_template->setPlainText(QStringLiteral("Kedves [UGYFEL [RENDELESSZAM]]"));
    dialogs.texts.clear();
    dialogs.answers = {mrOk, mrCancel};
    qiro::test::click(editor.btn_save);
    // There are two opening and two closing brackets, so counting them would find nothing; what is
    // refused is the second one opening before the first has closed.
    EXPECT_EQ(dialogs.texts.size(), 2);
    EXPECT_TRUE(editor.isVisible());

    editor.m_template->setPlainText(QStringLiteral("Kedves [UGYFEL]! Rendelés: [RENDELESSZAM] [ UGYFEL ]"));
    dialogs.texts.clear();
    // No answers are prepared, because a valid template has to be saved without a question.
    dialogs.answers = {};
    editor.m_template->setPlainText(QStringLiteral("Kedves [UGYFEL]! Rendelés: [RENDELESSZAM]"));
    qiro::test::click(editor.btn_save);
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    // UGYFEL is stored as 1 and RENDELESSZAM as 12, each with a blank inside the brackets.
    EXPECT_EQ(storedTemplate(2), QStringLiteral("Kedves [ 1 ]! Rendelés: [ 12 ]"));
    // Apostrophes are doubled for the SQL literal. The replace works in place, hence the copy of
    // the constant original.
    serverSql(QStringLiteral("update ziz_type set template = '%1' where ziz_type_id = 2").arg(QString(original).replace("'", "''")));
}

TEST_F(ZizTemplateWindows, SubjectChangesOfAnEmailTypeAreNotDroppedUnasked)
{
    login();
    Tsms_temp_edit_frm editor;
    // The subject is handed over in stored form, [ 16 ], and shown as [RENDELESEK]. The 2 after
    // the template goes with a visible subject line, where the 1 in the previous test left it
    // hidden.
    editor.Open(3, QStringLiteral("Rendelés megérkezett"), QString(), storedTemplate(3), 2,
                QStringLiteral("Rendelése megérkezett ([ 16 ])"), QString());
    ASSERT_TRUE(qiro::test::showAndActivate(&editor));
    EXPECT_FALSE(editor.m_subject->isHidden());
    EXPECT_EQ(editor.m_subject->text(), QStringLiteral("Rendelése megérkezett ([RENDELESEK])"));
    editor.m_subject->setFocus();
    // Moves to the end without selecting, so the typed mark is added and the subject is not
    // replaced.
    editor.m_subject->end(false);
    qiro::test::typeText(editor.m_subject, QStringLiteral("!"));
    EXPECT_TRUE(editor.btn_save->isEnabled());
    // Closing asks; Yes saves the subject in its stored form.
    dialogs.texts.clear();
    dialogs.answers = {mrYes};
    qiro::test::click(editor.btn_exit);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_FALSE(editor.isVisible());
    // The name went back to number 16 on saving, and the typed mark stayed behind the bracket.
    EXPECT_EQ(serverRow(QStringLiteral("select subject from ziz_type where ziz_type_id = 3")).at(0).toString(),
              QStringLiteral("Rendelése megérkezett ([ 16 ])!"));
}

TEST_F(ZizTemplateWindows, TheTestWindowFillsTheTemplateAndHandsItToTheSendingDialog)
{
    login();
    Tsms_test_frm window;
    window.Open(1, QStringLiteral("Munka elkészült"));
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    // One row for each field of the template, with the label in column 0 and the value to type in
    // column 1.
    ASSERT_EQ(window.cxGrid1->rowCount(), 6);
    EXPECT_EQ(window.cxGrid1->item(0, 0)->text(), QStringLiteral("Ügyfél neve"));
    EXPECT_EQ(window.cxGrid1->item(1, 0)->text(), QStringLiteral("Rendszám"));
    EXPECT_TRUE(window.e_mail_a->isHidden());

    // Values are typed into the grid; at most 20 characters go in.
    window.cxGrid1->setFocus();
    // editItem opens an editor that takes the focus, so the editor is found through focusWidget. A
    // failed ASSERT leaves only this lambda, not the test.
    const auto typeValue = [&window](int row, const QString &text) {
        QApplication::processEvents(); // the previous cell's editor goes first
        window.cxGrid1->setCurrentCell(row, 1);
        window.cxGrid1->editItem(window.cxGrid1->item(row, 1));
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        qiro::test::typeText(editor, text);
        qiro::test::pressKey(editor, Qt::Key_Return);
    };
    typeValue(0, QStringLiteral("Kiss Anna"));
    typeValue(1, QStringLiteral("ABC-123456789012345678901"));
    QApplication::processEvents();
    EXPECT_EQ(window.cxGrid1->item(0, 1)->text(), QStringLiteral("Kiss Anna"));
    // 25 characters were typed, "ABC-" and 21 digits; the first 20 remain, which is "ABC-" and 16
    // digits.
    EXPECT_EQ(window.cxGrid1->item(1, 1)->text(), QStringLiteral("ABC-1234567890123456"));

    // A number without the country code is refused.
    window.me_tel->setFocus();
    window.me_tel->selectAll();
    qiro::test::typeText(window.me_tel, QStringLiteral("06 30 1234567"));
    dialogs.texts.clear();
    qiro::test::click(window.btn_send);
    EXPECT_EQ(dialogs.texts.size(), 1);
    // One message and no request: the number is checked before the dialog is called.
    EXPECT_TRUE(sent.isEmpty());

    window.me_tel->selectAll();
    qiro::test::typeText(window.me_tel, QStringLiteral("+36 30 123-4567"));
    qiro::test::click(window.btn_send);
    ASSERT_EQ(sent.size(), 1);
    // Blanks and the hyphen may be typed, but the recipient is handed over without them.
    EXPECT_EQ(sent.first().recipient, QStringLiteral("+36301234567"));
    EXPECT_EQ(sent.first().zizTypeId, 1);
    EXPECT_EQ(sent.first().senderEmail, QStringLiteral("kissa@demo.example"));
    // The four values left blank become empty texts, which is why the full stop follows
    // "fizetendő: " directly and the brackets are empty.
    EXPECT_EQ(sent.first().text, QStringLiteral("Tisztelt Kiss Anna! Gépjárművének (ABC-1234567890123456) javítása "
                                                "elkészült, fizetendő: . Ügyintéző:  (), "));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ZizTemplateWindows, EnterInTheTestWindowsGridGoesOnToTheNextValue)
{
    login();
    Tsms_test_frm window;
    window.Open(1, QStringLiteral("Munka elkészült"));
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    ASSERT_GE(window.cxGrid1->rowCount(), 2);
    window.cxGrid1->setFocus();
    window.cxGrid1->setCurrentCell(0, 1);
    window.cxGrid1->editItem(window.cxGrid1->item(0, 1));
    QWidget *first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    qiro::test::typeText(first, QStringLiteral("Kiss Anna"));
    qiro::test::pressKey(first, Qt::Key_Return);
    // The next field's value is typed at once, without choosing its cell.
    QWidget *next = nullptr;
    // The assignment inside the condition looks up the focus again at each poll. Comparing with
    // first and asking for a line edit skips the moments when the old editor or some other widget
    // has the focus.
    QIRO_WAIT_TRUE((next = QApplication::focusWidget()) && next != first && qobject_cast<QLineEdit *>(next), 5000);
    ASSERT_TRUE(qobject_cast<QLineEdit *>(next));
    qiro::test::typeText(next, QStringLiteral("ABC-123"));
    qiro::test::pressKey(next, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(window.cxGrid1->item(0, 1)->text(), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(window.cxGrid1->item(1, 1)->text(), QStringLiteral("ABC-123"));
}

TEST_F(ZizTemplateWindows, AnEmailTypeAsksForAnAddress)
{
    login();
    Tsms_test_frm window;
    window.Open(3, QStringLiteral("Rendelés megérkezett"));
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    EXPECT_TRUE(window.me_tel->isHidden());
    EXPECT_FALSE(window.e_mail_a->isHidden());
    window.e_mail_a->setFocus();
    window.e_mail_a->selectAll();
    qiro::test::typeText(window.e_mail_a, QStringLiteral("kiss@demo"));
    dialogs.texts.clear();
    qiro::test::click(window.btn_send);
    // "kiss@demo" has an @ but no dot in its domain, and that is enough for a refusal.
    EXPECT_EQ(dialogs.texts.size(), 1);
    window.e_mail_a->selectAll();
    qiro::test::typeText(window.e_mail_a, QStringLiteral("vevo@demo.example"));
    qiro::test::click(window.btn_send);
    // Both clicks add to the same list, so exactly one entry also proves that the refused address
    // was not handed over.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().recipient, QStringLiteral("vevo@demo.example"));
}

} // namespace
