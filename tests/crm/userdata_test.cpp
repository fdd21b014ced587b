// Custom fields against the reference server: the type register's kinds, the value
// lists of the text types and a dossier's numbered value, driven by keys and clicks.

#include "../shell/crmfixture.h"
#include "crmmodal.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "crm/userdata.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using shelltest::CrmServerSuite;

namespace {


// A click on the button's own box (a wide check or radio button takes no click beside its text).
void clickBox(QAbstractButton *button)
{
    // Six pixels from the left edge at half height falls on the indicator, whatever the width of
    // the widget.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Cases sign in with login() as user 2, the salesperson, and rely on the right that SetUp adds.
class CustomFields : public CrmServerSuite
{
protected:
    // The custom fields' registers stand in the CRM's maintenance, whose right is the CRM
    // parameters' ("cus_params"): the salesperson holds it here, for the case alone.
    void SetUp() override
    {
        // The base class comes first, because the insert needs the server it prepares.
        CrmServerSuite::SetUp();
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, 'CUS_PARAMS')"));
    }
    void TearDown() override
    {
        // Undone in reverse order, before the base class cleans up. TearDown also runs after a
        // failed ASSERT, so the right does not pass to another case.
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'CUS_PARAMS'"));
        CrmServerSuite::TearDown();
    }
    // Numbers come back as text too, so an id of 2 is compared with "2".
    static QString stored(const QString &sql) { return serverRow(sql).at(0).toVariant().toString(); }
};

// Finds the field by its object name. If it is missing, only this helper ends and the test goes on
// with the field unfilled.
void typeInto(QWidget *window, const char *name, const QString &text)
{
    auto *edit = window->findChild<QLineEdit *>(QLatin1String(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->clear();
    edit->setFocus();
    qiro::test::typeText(edit, text);
}

// Reads the text as the grid displays it, top to bottom, so a comparison also checks the row
// order. An unknown field gives an empty list, because the loop condition tests the column first.
QStringList columnTexts(TMasterRegisterForm *w, const QString &field)
{
    QStringList out;
    TZcxGridDBColumn *column = w->tv->ColumnByFieldName(field);
    for (int row = 0; column && row < w->tv->RowCount(); ++row)
        out << w->tv->CellText(row, column->Index());
    return out;
}

// One register session covers two editors: Insert opens one for a new type, Ctrl+Enter one for
// type 2, which already has values.
TEST_F(CustomFields, ANumberTypeIsAlwaysTypedInANameIsUniqueInAnyCaseAndAListInUseKeepsItsKind)
{
    login();
    QStringList refusals;
    // Starts false, so the later check fails if the handler never reaches the line that sets it.
    bool baseDataLocked = false;
    OnModalWindow<Tuserdata_type_frm> user([&](Tuserdata_type_frm *w) {
        EXPECT_EQ(columnTexts(w, QStringLiteral("DATATYPE_NAME")), (QStringList{"Szöveg", "Szöveg"}));
        OnModalWindow<Tuserdata_type_insupd_frm> dialog([&](Tuserdata_type_insupd_frm *d) {
            // A new type starts as the first kind, text, with the "cbx_basedata" box free.
            // Choosing the second kind, number, locks the box.
            EXPECT_TRUE(d->rb_kind[0]->isChecked());
            EXPECT_TRUE(d->Field(QStringLiteral("cbx_basedata"))->isEnabled());
            // "Foglalkozás" in capitals: the uniqueness check must ignore letter case.
            typeInto(d, "ebx_Description", QStringLiteral("FOGLALKOZÁS"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Taken while the refused dialog is still open, before the valid name is typed.
            refusals = dialogs.texts;
            typeInto(d, "ebx_Description", QStringLiteral("Vásárlási keret"));
            clickBox(d->rb_kind[1]);
            baseDataLocked = !d->Field(QStringLiteral("cbx_basedata"))->isEnabled();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        qiro::test::pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());

        // "Foglalkozás" has values: its kind and "Felvihető" stay as they are.
        dialogs.texts.clear();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("USER_DATA_TYPE_ID"), 2));
        // The messages were cleared above, so after this editor dialogs.texts holds just the
        // notice that the kind is fixed. A duplicate message would show up there if the type were
        // compared with its own name.
        OnModalWindow<Tuserdata_type_insupd_frm> change([&](Tuserdata_type_insupd_frm *d) {
            EXPECT_FALSE(d->rg_datatype->isEnabled());
            EXPECT_FALSE(d->Field(QStringLiteral("cbx_basedata"))->isEnabled());
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // its own name is kept
        });
        qiro::test::pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(change.answered());
        w->reject();
    });
    qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tuserdata_type_frm(owner); });
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(refusals, QStringList{"Duplicated description!"});
    EXPECT_TRUE(baseDataLocked);
    EXPECT_EQ(dialogs.texts, QStringList{"Az adattípus nem módosítható, mert van már hivatkozás erre a tételre"});
    // The second kind is stored as "1", and basedata is "y" although the test never ticked the
    // box.
    EXPECT_EQ(serverRow(QStringLiteral("select t.datatype, t.basedata from user_data_type t, params_name p where "
                                       "upper(p.table_id) = 'USER_DATA_TYPE' and p.record_id = t.user_data_type_id "
                                       "and p.description = 'Vásárlási keret'")),
              (QJsonArray{"1", "y"}));
}

// The list types are the text types whose basedata is not "y"; number types have no value list.
// Only type 2 qualifies here, so it is the one selected when the window opens.
TEST_F(CustomFields, TheValueListsShowListTypesOnlyAndAddAValueThroughTheValueEditor)
{
    login();
    QStringList types, values;
    OnModalWindow<Tuserdata_frm> user([&](Tuserdata_frm *w) {
        for (int i = 0; i < w->cb_type->count(); ++i)
            types << w->cb_type->itemText(i);
        // Read before the new value is added, hence three names in the expectation and not four.
        values = columnTexts(w, QStringLiteral("DATA_STR"));
        OnModalWindow<Tuserdata_insupd_frm> editor([](Tuserdata_insupd_frm *d) {
            // The editor is shared by all kinds and shows only the field that fits; for a text
            // that is the one limited to 100 characters.
            EXPECT_FALSE(d->ebx_text->isHidden());
            EXPECT_TRUE(d->ebx_num->isHidden());
            EXPECT_EQ(d->ebx_text->maxLength(), 100);
            qiro::test::typeText(d->ebx_text, QStringLiteral("Pilota"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        qiro::test::pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(editor.answered());
        // The list must stand on the value just added.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DATA_STR")).toString(), QStringLiteral("Pilota"));
        w->reject();
    });
    qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tuserdata_frm(owner); });
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(types, QStringList{"Foglalkozás"});
    EXPECT_EQ(values, (QStringList{"Mérnök", "Tanár", "Vállalkozó"}));
    // The editor asks for no type: the new value belongs to the type chosen in the window, 2.
    EXPECT_EQ(stored(QStringLiteral("select user_data_type_id from user_data where data_str = 'Pilota'")),
              QStringLiteral("2"));
    // Removed because this case expects exactly three values when it starts.
    serverSql(QStringLiteral("delete from user_data where data_str = 'Pilota'"));
}

// A value another user holds is not changed; the refusal starts with the value lists' own
// words for a locked record.
TEST_F(CustomFields, AValueAnotherUserHoldsIsRefusedWithTheListsOwnWords)
{
    login();
    const QString id = stored(QStringLiteral("select user_data_id from user_data where data_str = 'Tanár'"));
    // The same parameters serve for locking and unlocking, so both calls name the same record.
    const QJsonArray lock{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("USER_DATA")},
                                      {QStringLiteral("record_id"), id},
                                      {QStringLiteral("info"), QStringLiteral("Tanár")}}};
    // A second client with a session of its own holds the lock, so the window meets a lock that it
    // did not take.
    qiro::test::RpcTestClient kissa(s_server->port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    ASSERT_TRUE(qiro::test::errorMessage(kissa.call(QStringLiteral("ClientSupportInterface.lock_record"), lock)).isEmpty());
    bool editorOpened = false;
    OnModalWindow<Tuserdata_frm> user([&](Tuserdata_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("USER_DATA_ID"), id.toInt()));
        // This handler should never run, so the flag is checked and not answered(). If the editor
        // did open, reject() keeps the test from hanging in it.
        OnModalWindow<Tuserdata_insupd_frm> editor([&](Tuserdata_insupd_frm *d) {
            editorOpened = true;
            d->reject();
        });
        // Several answers are queued because only the first message is checked; how many questions
        // follow it is left open.
        dialogs.answers = {mrNo, mrCancel, mrOk};
        qiro::test::pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        w->reject();
    });
    qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tuserdata_frm(owner); });
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(editorOpened);
    ASSERT_FALSE(dialogs.texts.isEmpty());
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("A rekord zárolt."))) << dialogs.texts.first().toStdString();
    // Released only after the window is closed, so the lock holds through the whole attempt.
    ASSERT_TRUE(qiro::test::errorMessage(kissa.call(QStringLiteral("ClientSupportInterface.unlock_record"), lock)).isEmpty());
}

// Calls exec() directly, since the window is expected to close by itself without a handler.
TEST_F(CustomFields, WithoutAListTypeTheValueListsSaySoAndClose)
{
    login();
    // Type 2 is the only list type, so setting its basedata leaves the window nothing to offer.
    serverSql(QStringLiteral("update user_data_type set basedata = 'y' where user_data_type_id = 2"));
    std::unique_ptr<Tuserdata_frm> window = std::make_unique<Tuserdata_frm>();
    // The window is the timer's context object, so the call is dropped if the window is destroyed
    // before the two seconds are over.
    QTimer::singleShot(2000, window.get(), [&] { window->reject(); }); // only if it stayed open
    const int result = window->exec();
    // Put back at once, as the dossier case picks from the list of type 2.
    serverSql(QStringLiteral("update user_data_type set basedata = null where user_data_type_id = 2"));
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_EQ(dialogs.texts, QStringList{"Nincs választható listás adattípus!"});
}

// First a new value is stored (id 0), then the same row is changed by passing the id that came
// back.
TEST_F(CustomFields, ADossierValueOfAListIsPickedFromTheListAndStoredUnderTheNextNumber)
{
    login();
    OnModalWindow<Tuserdata_task_insupd_frm> user([&](Tuserdata_task_insupd_frm *d) {
        // OK stays disabled until a type is chosen.
        EXPECT_FALSE(d->b_ok->isEnabled());
        d->cb_type->setCurrentIndex(d->cb_type->findText(QStringLiteral("Foglalkozás")));
        // The call below passes 3 as the highest number and 0 as the current one, so the editor
        // proposes 3.
        EXPECT_EQ(d->spe_order->value(), 3) << "item 0 becomes the highest allowed";
        // A list type's text cannot be typed; it comes only from the list behind b_choose.
        EXPECT_TRUE(d->ebx_text->isReadOnly());
        EXPECT_FALSE(d->b_choose->isHidden());
        // OK without a value gives the "Description required!" message and must keep the editor
        // open.
        QTest::mouseClick(d->b_ok, Qt::LeftButton); // empty
        EXPECT_TRUE(d->isVisible());
        OnModalWindow<Tuserdata_frm> list([](Tuserdata_frm *w) {
            ASSERT_TRUE(w->LocateBy(QStringLiteral("DATA_STR"), QStringLiteral("Vállalkozó")));
            // Return picks the current row and closes the list, and its text then appears in the
            // editor's field.
            qiro::test::pressKey(w->tv, Qt::Key_Return);
        });
        qiro::test::click(d->b_choose);
        EXPECT_TRUE(list.answered());
        EXPECT_EQ(d->ebx_text->text(), QStringLiteral("Vállalkozó"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    const int id = EditTaskUserData(0, 3, 0, QStringLiteral("DOSSIER-1"), 0, QString(), 0, QDate(), false);
    ASSERT_TRUE(user.answered());
    EXPECT_GT(id, 0);
    EXPECT_EQ(dialogs.texts, QStringList{"Description required!"});
    // The row holds the chosen text itself in data_str, next to the number 3 and the type 2.
    EXPECT_EQ(serverRow(QStringLiteral("select task_file_guid, order_no, user_data_type_id, data_str from "
                                       "task_file_user_datas where task_file_user_data_id = %1")
                            .arg(id)),
              (QJsonArray{"DOSSIER-1", 3, 2, "Vállalkozó"}));

    // A number type shows its number editor alone; a change keeps the row.
    serverSql(QStringLiteral("insert into user_data_type values (60, '1', 'y', null)"));
    serverSql(QStringLiteral("insert into params_name values ('USER_DATA_TYPE', 1, 60, null, 'Keret', null)"));
    OnModalWindow<Tuserdata_task_insupd_frm> number([&](Tuserdata_task_insupd_frm *d) {
        EXPECT_TRUE(d->ebx_text->isHidden());
        EXPECT_FALSE(d->ebx_num->isHidden());
        d->ebx_num->clear();
        // The decimal sign is taken from the field's own locale, so the text is valid with a comma
        // or a point; either way 1234.5 is stored.
        qiro::test::typeText(d->ebx_num, QStringLiteral("1234") + d->ebx_num->locale().decimalPoint() + QStringLiteral("5"));
        // Makes the spin box turn the typed text into its value now, without relying on the click
        // to take the focus away.
        d->ebx_num->interpretText();
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    // The same id must come back: the row is updated in place, although its type changes from 2 to
    // 60.
    EXPECT_EQ(EditTaskUserData(id, 3, 3, QStringLiteral("DOSSIER-1"), 60, QString(), 0, QDate(), false), id);
    EXPECT_EQ(serverRow(QStringLiteral("select user_data_type_id, data_num from task_file_user_datas where "
                                       "task_file_user_data_id = %1")
                            .arg(id)),
              (QJsonArray{60, 1234.5}));
    // The value goes first, then the name and the type it refers to.
    serverSql(QStringLiteral("delete from task_file_user_datas"));
    serverSql(QStringLiteral("delete from params_name where upper(table_id) = 'USER_DATA_TYPE' and record_id = 60"));
    serverSql(QStringLiteral("delete from user_data_type where user_data_type_id = 60"));
}

// The first argument chooses the editor: 2 shows the date, 3 the flag. The four variables are
// passed together, and the test checks which of them change. It needs no login().
TEST_F(CustomFields, TheOneValueEditorWritesBackOnlyOnOk)
{
    QString text = QStringLiteral("régi");
    double number = 1;
    QDate date(2026, 3, 1);
    bool flag = false;
    OnModalWindow<Tuserdata_insupd_frm> cancel([](Tuserdata_insupd_frm *d) {
        EXPECT_FALSE(d->de_date->isHidden());
        EXPECT_TRUE(d->ebx_text->isHidden());
        // The date is really changed before Cancel, so an unwanted write-back would be seen in the
        // check below.
        d->de_date->setDate(QDate(2027, 1, 1));
        QTest::mouseClick(d->b_cancel, Qt::LeftButton);
    });
    EXPECT_FALSE(EditUserDataValue(2, text, number, date, flag));
    EXPECT_EQ(date, QDate(2026, 3, 1));
    OnModalWindow<Tuserdata_insupd_frm> ok([](Tuserdata_insupd_frm *d) {
        EXPECT_FALSE(d->cbx_flag->isHidden());
        clickBox(d->cbx_flag);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(EditUserDataValue(3, text, number, date, flag));
    EXPECT_TRUE(flag);
    // The flag editor must leave the text as it was.
    EXPECT_EQ(text, QStringLiteral("régi"));
}

} // namespace
