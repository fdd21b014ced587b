// The lookup and check-combo helpers, the control helpers and the window and data-set
// helpers, as tables of cases over real controls.
#include "controls/controlhelpers.h"
#include "controls/formhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "base/jsondoc.h"
#include "base/programerror.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"

#include "../framework/sessionvalues_fixture.h"
#include "../support/widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Gives each test three banks with the keys 7, 8 and 9. The check combo is already attached to
// them, but the plain combo gets only its field names, so a test can also see it without a list
// source. Program errors are collected in a list.
class HelperTest : public qiro::test::SessionValuesFixture
{
protected:
    void SetUp() override
    {
        SessionValuesFixture::SetUp();
        banks.FieldDefs().Add("BANK_ID", ftInteger);
        banks.FieldDefs().Add("NAME", ftString, 40);
        banks.Open();
        banks.AppendRecord({7, QStringLiteral("OTP Bank")});
        banks.AppendRecord({8, QStringLiteral("K&H Bank")});
        banks.AppendRecord({9, QStringLiteral("Erste Bank")});
        source.SetDataSet(&banks);
        combo.setObjectName(QStringLiteral("lkp_bank"));
        combo.SetKeyField("BANK_ID");
        combo.SetListField("NAME");
        check.SetKeyField("BANK_ID");
        check.SetListField("NAME");
        check.SetExclusiveSelect(false);
        check.SetListSource(&source);
        // The handler captures the fixture, so TearDown has to put the previous one back before
        // this object goes away.
        previousError = qiro::setProgramErrorHandler([this](const QString &m) { errors << m; });
    }
    void TearDown() override
    {
        qiro::setProgramErrorHandler(previousError);
        SessionValuesFixture::TearDown();
    }

    // The order of these members matters: C++ destroys them in reverse, so the combos go before
    // the source they may use, and the source before the table it points to.
    TZMemTable banks;
    TDataSource source;
    TZDBLookupComboBox combo;
    TZDBCheckComboBox check;
    QStringList errors;
    qiro::ProgramErrorHandler previousError;
};

TEST_F(HelperTest, OpenLookupListWithoutSourceShowsTheErrorAndKeepsTheKey)
{
    combo.SetKeyValue(5);
    OpenLookupList(&combo);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Error! ListSource not defined for \"lkp_bank\""));
    EXPECT_EQ(combo.KeyValue(), 5);
}

// The table is closed first to show that the helper opens it. With no key set the result is -1;
// key 8 then stays through a close and a second opening.
TEST_F(HelperTest, OpenLookupListOpensAndKeepsTheKey)
{
    banks.Close();
    combo.SetListSource(&source);
    OpenLookupList(&combo);
    EXPECT_TRUE(banks.Active());
    EXPECT_EQ(combo.KeyValue(), -1) << "a null key becomes -1 without NullValue";
    combo.SetKeyValue(8);
    banks.Close();
    OpenLookupList(&combo);
    EXPECT_EQ(combo.KeyValue(), 8) << "the key survives the reopening";
}

// Sets both the key and NullValue to 0 without a signal. The later change to 9 must give exactly
// one signal, which shows that the silence ends with the call, and a reopening keeps the 9.
TEST_F(HelperTest, OpenLookupListQuietSetsZeroWithoutEvents)
{
    combo.SetListSource(&source);
    QSignalSpy changed(&combo, &TZDBLookupControl::OnKeyValueChanged);
    OpenLookupListQuiet(&combo);
    EXPECT_EQ(combo.KeyValue(), 0);
    EXPECT_EQ(combo.NullValue(), 0);
    EXPECT_EQ(changed.size(), 0);
    combo.SetKeyValue(9);
    EXPECT_EQ(changed.size(), 1) << "the event is attached again";
    ReopenLookupList(&combo);
    EXPECT_EQ(combo.KeyValue(), 9);
}

// Null, -1, integer 0, floating 0.0 and an empty text count as empty, as does a key equal to
// NullValue, such as 3 with 3. The type matters: a qlonglong 0 and a true are values, although an
// int 0 is not.
TEST_F(HelperTest, LookupValueIsEmptyTable)
{
    const struct
    {
        QVariant key, nullValue;
        bool empty;
    } cases[] = {{QVariant(), QVariant(), true},   {-1, QVariant(), true},        {5, QVariant(), false},
                 {0, QVariant(), true},            {QStringLiteral(""), 3, true}, {QStringLiteral("A"), 3, false},
                 {3, 3, true},                     {2.0, 3, false},               {0.0, 3, true},
                 {qlonglong(0), QVariant(), false}, {true, QVariant(), false}};
    for (const auto &c : cases) {
        // A new control for each row, so that no NullValue or key is carried over from the row
        // before.
        TZDBLookupComboBox lookup;
        lookup.SetNullValue(c.nullValue);
        lookup.SetKeyValue(c.key);
        EXPECT_EQ(LookupValueIsEmpty(&lookup), c.empty) << c.key.toString().toStdString();
    }
}

TEST_F(HelperTest, LookupKeyExistsAndBadKeys)
{
    combo.SetListSource(&source);
    combo.SetKeyValue(9);
    EXPECT_TRUE(LookupKeyExists(&combo));
    combo.SetKeyValue(99);
    EXPECT_FALSE(LookupKeyExists(&combo));
    combo.SetKeyValue(QStringLiteral("OTP"));
    EXPECT_FALSE(LookupKeyExists(&combo)) << "a key of the wrong type finds no row";
}

// Follows one selection through its forms. "9, 7,42" ticks the rows 9 and 7, ignoring the space
// and the unknown 42. Two ticks come out as a JSON array in a document, one as a plain text, and
// none as an empty text.
TEST_F(HelperTest, CheckComboKeysInAndOut)
{
    CheckComboSelectKeys(&check, QStringLiteral("9, 7,42"), QStringLiteral(","), true);
    EXPECT_EQ(CheckComboSelectedKeys(&check), (QStringList{"7", "9"})) << "bookmark order, missing key skipped";
    QVariant value;
    LookupSelectionToVariant(&check, value);
    ASSERT_TRUE(qiro::holdsDocument(value));
    EXPECT_EQ(qiro::documentOf(value).toJson(), QStringLiteral("[\"7\",\"9\"]"));
    // The failed conversion must not disturb the selection: the count of 2 checked below is still
    // that of keys 7 and 9.
    EXPECT_THROW(CheckComboSelectKeys(&check, QStringLiteral("x"), QStringLiteral(","), true), EConvertError);
    // Key code 45 leaves the two ticks alone; only 46 clears them.
    ClearCheckedOnDeleteKey(&check, 45);
    EXPECT_EQ(check.GetCheckedList()->Count(), 2);
    ClearCheckedOnDeleteKey(&check, 46);
    EXPECT_EQ(check.GetCheckedList()->Count(), 0);
    LookupSelectionToVariant(&check, value);
    EXPECT_EQ(value, QVariant(QString()));
    // With false as the last argument the key is found as well, and the earlier list is empty by
    // now, so 8 is the only tick.
    CheckComboSelectKeys(&check, QStringLiteral("8"), QStringLiteral(","), false);
    LookupSelectionToVariant(&check, value);
    EXPECT_EQ(value, QVariant(QStringLiteral("8"))) << "one row gives a plain text";
    SelectAllCheckCombo(&check);
    EXPECT_EQ(check.GetCheckedList()->Count(), 3);
    EXPECT_EQ(check.Text(), QStringLiteral("<Több kiválasztva>"));
}

// Payment mode 1 passes although no bank has been chosen yet. Mode 2 needs one: bank 8 passes
// silently, while key 0 is refused with a message. The recorder is created first so that it sees
// all the calls.
TEST_F(HelperTest, CheckBankForPayMode)
{
    qiro::test::MessageDialogRecorder recorder;
    TZDBLookupComboBox payMode;
    combo.SetListSource(&source);
    payMode.SetKeyValue(1);
    EXPECT_TRUE(CheckBankForPayMode(&payMode, &combo));
    payMode.SetKeyValue(2);
    combo.SetKeyValue(8);
    EXPECT_TRUE(CheckBankForPayMode(&payMode, &combo));
    EXPECT_TRUE(recorder.messages().isEmpty());
    combo.SetKeyValue(0);
    EXPECT_FALSE(CheckBankForPayMode(&payMode, &combo));
    EXPECT_EQ(recorder.messages(), QStringList{QStringLiteral("Nincs bank megadva!")});
}

// The blank flag matters only for an unchecked box: it gives a space for a two-state box and "N"
// for a tristate one, where without it a two-state box gives an empty text. A half-checked box
// gives an empty text as well.
TEST_F(HelperTest, CheckBoxesAndYNTexts)
{
    QCheckBox box;
    const struct
    {
        bool tristate;
        Qt::CheckState state;
        bool blank;
        QString yn;
    } cases[] = {{false, Qt::Checked, false, "Y"},        {false, Qt::Unchecked, true, " "},
                 {false, Qt::Unchecked, false, ""},       {true, Qt::Unchecked, true, "N"},
                 {true, Qt::PartiallyChecked, false, ""}};
    for (const auto &c : cases) {
        box.setTristate(c.tristate);
        box.setCheckState(c.state);
        EXPECT_EQ(CheckBoxToYN(&box, c.blank), c.yn);
    }
    box.setTristate(false);
    CheckBoxFromYN(&box, QStringLiteral("y"));
    EXPECT_EQ(GetCheckBoxState(&box), 1);
    // A text that is not a yes means unchecked (0) on a two-state box, but undecided (-1) on a
    // tristate one. The "y" above shows that lower case is accepted.
    CheckBoxFromYN(&box, QStringLiteral("?"));
    EXPECT_EQ(GetCheckBoxState(&box), 0);
    box.setTristate(true);
    CheckBoxFromYN(&box, QStringLiteral("?"));
    EXPECT_EQ(GetCheckBoxState(&box), -1);
    SetCheckBoxState(1, &box);
    EXPECT_EQ(GetCheckBoxState(&box), 1);
}

// Two lines of input fill only the first two edits; the third keeps its old text instead of being
// cleared. The line break is CR LF, and no CR may stay at the end of the first line.
TEST_F(HelperTest, EditTextHelpers)
{
    QLineEdit a, b, c, d;
    c.setText(QStringLiteral("keep"));
    d.setText(QStringLiteral("keep"));
    SplitFourLines(QStringLiteral("Fő utca 1.\r\n9021 Győr"), &a, &b, &c, &d);
    EXPECT_EQ(a.text(), QStringLiteral("Fő utca 1."));
    EXPECT_EQ(b.text(), QStringLiteral("9021 Győr"));
    EXPECT_EQ(c.text(), QStringLiteral("keep"));
    const struct
    {
        QString in, out;
    } digits[] = {{"12-34", "1234"}, {"1234", "1234"}, {"a1b", "1b"}, {"", ""}};
    // One character at most is removed: "a1b" loses the a but keeps the b, and a text of digits
    // alone is unchanged.
    for (const auto &c2 : digits) {
        a.setText(c2.in);
        DeleteFirstNonDigit(&a);
        EXPECT_EQ(a.text(), c2.out);
    }
}

// Level 2 recommends, 3 requires and 0 does neither. The clear flag wins over level 3, and the
// force flag requires even at level 0. All rows use the same edit, so each call also has to undo
// the marks of the row before.
TEST_F(HelperTest, RequiredSettingsFollowTheSystemParameter)
{
    QWidget window;
    auto *edit = new TZEdit(&window);
    window.show();
    const struct
    {
        int level;
        bool clear, force;
        bool required, recommended;
    } cases[] = {{2, false, false, false, true}, {3, false, false, true, false}, {0, false, false, false, false},
                 {3, true, false, false, false}, {0, false, true, true, false}};
    for (const auto &c : cases) {
        values.sysParamInts.insert(QStringLiteral("req_partner_tax"), c.level);
        Install();
        ApplyRequiredSetting(edit, QStringLiteral("req_partner_tax"), c.clear, c.force);
        EXPECT_EQ(edit->Required()->Required(), c.required) << c.level;
        EXPECT_EQ(edit->Required()->Recommended(), c.recommended) << c.level;
    }
    // The last row left the edit required, so the mark is cleared first. The forced call after it
    // would set the mark again if Tag were not -1.
    ApplyRequiredSetting(edit, QStringLiteral("req_partner_tax"), true, false);
    edit->setProperty("Tag", -1);
    ApplyRequiredSetting(edit, QStringLiteral("req_partner_tax"), false, true);
    EXPECT_FALSE(edit->Required()->Required()) << "Tag -1 is left alone";
}

// A missing value lands in the list its parameter asks for: blanks under level 2 are recommended,
// a null under level 3 is required. An empty code makes the field required outright, so 0 is
// reported. False counts as an answer, and a code without a parameter reports nothing. The caption
// loses its ampersand.
TEST_F(HelperTest, CheckRequiredValueTable)
{
    values.sysParamInts.insert(QStringLiteral("rec"), 2);
    values.sysParamInts.insert(QStringLiteral("req"), 3);
    Install();
    const struct
    {
        QVariant value;
        QString code;
        int recommended, required;
    } cases[] = {{0, "", 0, 1},     {false, "", 0, 0},   {QStringLiteral("  "), "rec", 1, 0},
                 {QVariant(), "req", 0, 1}, {5, "req", 0, 0}, {0.0, "other", 0, 0}};
    for (const auto &c : cases) {
        QStringList recommended, required;
        QList<QWidget *> controls;
        TZEdit edit;
        CheckRequiredValue(recommended, required, QStringLiteral("&Adószám"), c.code, &controls, nullptr, c.value);
        EXPECT_EQ(recommended.size(), c.recommended) << c.value.toString().toStdString();
        EXPECT_EQ(required.size(), c.required) << c.value.toString().toStdString();
        if (!required.isEmpty()) {
            EXPECT_EQ(required.first(), QStringLiteral("Adószám"));
        }
    }
}

// Controls of the two windows are paired by object name. "Kiss" and "Nagy" differ, while the keys
// 3 and "3" count as equal despite their types, so only the edit is listed.
TEST_F(HelperTest, HighlightDifferencesCompareOnlyAndPaint)
{
    QWidget a, b;
    auto *ea = new TZEdit(&a);
    auto *eb = new TZEdit(&b);
    ea->setObjectName("ebx_name");
    eb->setObjectName("ebx_name");
    auto *la = new TZDBLookupComboBox(&a);
    auto *lb = new TZDBLookupComboBox(&b);
    la->setObjectName("lkp_city");
    lb->setObjectName("lkp_city");
    ea->setText("Kiss");
    eb->setText("Nagy");
    la->SetKeyValue(3);
    lb->SetKeyValue(QStringLiteral("3"));
    // Taken before any painting, so that it can prove both that comparing alone changes nothing
    // and that restoring brings the old colour back.
    const QColor before = ea->palette().color(ea->backgroundRole());
    EXPECT_EQ(HighlightDifferences(&a, &b, CompareOnlyColor()), QStringList{"ebx_name"});
    EXPECT_EQ(ea->palette().color(ea->backgroundRole()), before);
    EXPECT_EQ(HighlightDifferences(&a, &b, Qt::yellow), QStringList{"ebx_name"});
    EXPECT_EQ(ea->palette().color(ea->backgroundRole()), QColor(Qt::yellow));
    RestoreHighlightColors(&a, Qt::yellow);
    EXPECT_EQ(ea->palette().color(ea->backgroundRole()), before);
}

// Mode 6 must leave the geometry untouched, whereas mode 4 stretches the window to the full
// available height of its screen.
TEST_F(HelperTest, PlaceFormInWorkAreaUnknownModeKeepsTheWindow)
{
    QWidget window;
    window.setGeometry(50, 60, 300, 200);
    PlaceFormInWorkArea(&window, 6, 0.5, 0.5);
    EXPECT_EQ(window.geometry(), QRect(50, 60, 300, 200));
    PlaceFormInWorkArea(&window, 4, 0.5, 0.5);
    EXPECT_EQ(window.height(), window.screen()->availableGeometry().height());
}

// Reads a filled row and then a row of nulls. A null gives "Nem" and an empty date text, and where
// the filled amount came back as 1234.5, the null amount comes back as an int. An unknown field
// throws.
TEST_F(HelperTest, FieldPrintReaders)
{
    TZMemTable t;
    t.FieldDefs().Add("AMOUNT", ftFloat);
    t.FieldDefs().Add("PLATE", ftString, 10);
    t.FieldDefs().Add("DAY", ftDate);
    t.Open();
    t.AppendRecord({1234.5, QStringLiteral("ABC-123"), QDate(2026, 3, 4)});
    t.AppendRecord({QVariant(), QVariant(), QVariant()});
    // Appending leaves the cursor on the row of nulls, so the filled row must be selected again
    // before reading.
    t.First();
    EXPECT_EQ(FieldTextWithSuffix(&t, "PLATE", "db", " "), QStringLiteral("ABC-123db"));
    EXPECT_EQ(FieldTextWithSuffix(&t, "PLATE", "", " "), QStringLiteral("ABC-123"));
    EXPECT_EQ(FieldYesNoText(&t, "PLATE"), QStringLiteral("Igen"));
    EXPECT_EQ(FieldDateText(&t, "DAY"), QStringLiteral("2026.03.04"));
    QVariant v;
    FieldPrintValue2Dec(&t, "AMOUNT", 1, v);
    EXPECT_EQ(v.toString(), QStringLiteral("1 234,50"));
    FieldPrintValue(&t, "AMOUNT", 6, v);
    EXPECT_EQ(v.toDouble(), 1234.5);
    t.Next();
    EXPECT_EQ(FieldYesNoText(&t, "PLATE"), QStringLiteral("Nem"));
    EXPECT_TRUE(FieldDateText(&t, "DAY").isEmpty());
    FieldPrintValue(&t, "AMOUNT", 6, v);
    EXPECT_EQ(v.typeId(), QMetaType::Int);
    EXPECT_THROW(FieldYesNoText(&t, "NOPE"), EDatabaseError);
    EXPECT_TRUE(DataSetHasField(&t, "plate"));
    // Done last because it removes the fields that the readers above depend on. The lookup before
    // it shows that field names are matched without regard to case.
    ResetDataSetFields(&t);
    EXPECT_FALSE(DataSetHasField(&t, "PLATE"));
}

TEST_F(HelperTest, ResetQueryEmptiesEverything)
{
    TZRpcClientDBQuery query;
    query.SetSql({QStringLiteral("select * from partner where id = :id")});
    query.FieldDefs().Add("ID", ftInteger);
    ResetQuery(&query);
    EXPECT_TRUE(query.Sql().isEmpty());
    EXPECT_EQ(query.FieldDefs().Count(), 0);
    EXPECT_EQ(query.Params().count(), 0);
}

// Two failures followed by a success take three attempts. A factory that keeps failing is called
// six times, then the result is false and one error with the class name and the exception is
// reported. Any other exception, here EDatabaseError, passes straight to the caller.
TEST_F(HelperTest, CreateFormRetryingOnlyRetriesResourceFailures)
{
    int attempts = 0;
    QWidget *window = nullptr;
    EXPECT_TRUE(CreateFormRetrying(
        "TPartnerForm",
        [&attempts](QWidget *) -> QWidget * {
            if (++attempts < 3)
                throw EOutOfResources(QStringLiteral("Not enough storage"));
            return new QWidget;
        },
        window));
    EXPECT_EQ(attempts, 3);
    ASSERT_NE(window, nullptr);
    // The factory ignores the owner it is given, so the window has no parent and the test deletes
    // it. The variable still holds the old address when the second call starts, so the later null
    // check proves that a failed call resets it.
    delete window;
    attempts = 0;
    EXPECT_FALSE(CreateFormRetrying(
        "TPartnerForm",
        [&attempts](QWidget *) -> QWidget * {
            ++attempts;
            throw EOutOfResources(QStringLiteral("Not enough storage"));
        },
        window));
    EXPECT_EQ(attempts, 6);
    EXPECT_EQ(window, nullptr);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("\"TPartnerForm\" képernyő létrehozása sikertelen")));
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Error EOutOfResources with message Not enough storage")));
    EXPECT_TRUE(errors[0].endsWith(QStringLiteral("    * Szoftver fájl sérülés vagy korrupció")));
    EXPECT_THROW(CreateFormRetrying(
                     "TPartnerForm", [](QWidget *) -> QWidget * { throw EDatabaseError(QStringLiteral("x")); }, window),
                 EDatabaseError);
}

// QPointer turns null when its object is deleted, which lets the test see that the dialog is gone
// once the call returns.
TEST_F(HelperTest, ShowModalFormFreesTheWindow)
{
    QPointer<QDialog> shown;
    qiro::test::ModalAnswerer answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    ShowModalForm([&shown](QWidget *owner) {
        shown = new QDialog(owner);
        return shown.data();
    });
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(shown.isNull());
}

} // namespace
