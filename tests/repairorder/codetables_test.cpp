// The service module's code tables against the reference server offscreen: colour codes
// refused in any letter case but kept on their own row, deleted and restored; the OWS
// program codes of one claim type, chosen and refused twice; the product types with the
// Suzuki rule and a type that may not be its own original; the complaint code tree that
// only lets a last-level entry be taken.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/jobs/colour.h"
#include "repairorder/jobs/complient.h"
#include "repairorder/jobs/owsprogramcode.h"
#include "repairorder/jobs/wkfproductline.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

using choosertest::OnModal;

namespace {

// Gives each test a session logged in as admin with the repair order module registered, plus
// helpers that drive the real windows. The pattern throughout is to arm an OnModal handler first
// and only then do what opens the window. The handler runs while that window is open, so it has to
// close it, and results come back through variables captured by reference.
class CodeTables : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterRepairOrderModule();
    }
    // A main menu command as the menu runs it.
    static void runMenu(const char *opener)
    {
        // Opens with no parent and no arguments, in the "service" context. An opener that Call
        // does not accept fails the test here, at the name, and not later at a window that did not
        // come.
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QLatin1String(opener), {}, QStringLiteral("service")));
    }
    // Reads one field of every row the register currently lists, as text. The answer is also empty
    // when the query is missing or closed or has no such field, so a check that a value is absent
    // means something only beside one that finds a value.
    static QStringList column(TMasterRegisterForm *w, const char *field)
    {
        QStringList out;
        TZRpcClientDBQuery *q = w->q_list.get();
        const TField *f = q && q->Active() ? q->FindField(QLatin1String(field)) : nullptr;
        // A null f stops the loop before q is touched, and f is null whenever q is null or
        // inactive.
        for (int i = 0; f && i < q->RecordCount(); ++i)
            out << q->ValueAt(i, f).toString();
        return out;
    }
    // Fills the dialog the click opens (field name -> text) and presses OK; whether it closed.
    bool edit(QAbstractButton *button, const QList<QPair<QString, QString>> &texts)
    {
        bool closed = false;
        // Armed before the click further down, because that click returns only when the dialog is
        // gone. That is also why a refused dialog is rejected here: left open, it would hold up
        // the test.
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            for (const auto &t : texts) {
                auto *e = qobject_cast<QLineEdit *>(d->Field(t.first));
                // ASSERT returns from the lambda only, not from edit or from the test.
                ASSERT_NE(e, nullptr) << t.first.toStdString();
                e->setText(t.second);
            }
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            closed = !d->isVisible();
            if (!closed)
                d->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        return closed;
    }
    // Looks through every message since the test began, not just the last, so a text that has
    // already appeared once will match again. The expected text goes through GetLangText by its
    // id: 1002037 is asked for with an English text in one test and a Hungarian one in another.
    bool messageShown(int id, const char *text)
    {
        return dialogs.messages().join(u'|').contains(GetLangText(id, QString::fromUtf8(text)));
    }
};

// Runs one register window through refusals, a new row, a change of letter case and a deletion,
// then reads the server to see what was really stored.
TEST_F(CodeTables, ColourCodesAreOnceInAnyCaseAndDeletedRowsComeBack)
{
    serverSql(QStringLiteral("insert into colour (colour_id, colour_code) values (13901, 'AB1'), (13902, 'ZZ9')"));
    // A colour's name is not in its own table but in params_name, found by table name, language
    // and record id. Both inserts are needed for a row with a code and a description.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('COLOUR', 1, 13901, 'Teszt kék'), ('COLOUR', 1, 13902, 'Teszt zöld')"));
    // Shows that the handler ran at all. Without it a window that did not open would skip every
    // check inside and the test would pass.
    bool reached = false;
    OnModal<TMasterRegisterForm> drive([&](TMasterRegisterForm *w) {
        reached = true;
        EXPECT_TRUE(column(w, "COLOUR_ID").contains(QStringLiteral("13901")));
        // Each case has one thing wrong. The first gives two blanks as description, which must
        // count as empty although the code X1 is good. The second leaves out the code, and the
        // third gives "ab1" while AB1 is stored.
        const QList<QPair<QString, QString>> cases[] = {
            {{QStringLiteral("ebx_Description"), QStringLiteral("  ")}, {QStringLiteral("ebx_Code"), QStringLiteral("X1")}},
            {{QStringLiteral("ebx_Description"), QStringLiteral("Teszt lila")}, {QStringLiteral("ebx_Code"), QString()}},
            {{QStringLiteral("ebx_Description"), QStringLiteral("Teszt lila")}, {QStringLiteral("ebx_Code"), QStringLiteral("ab1")}},
        };
        // Paired with cases by index, so the two arrays must stay in the same order and of the
        // same length.
        const std::pair<int, const char *> refusals[] = {
            {1000275, "Description required !"}, {1000273, "Code required !"}, {1002037, "Code already exists !"}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(edit(w->b_new_rec, cases[i])) << i;
            EXPECT_TRUE(messageShown(refusals[i].first, refusals[i].second)) << i;
        }
        EXPECT_TRUE(edit(w->b_new_rec, {{QStringLiteral("ebx_Description"), QStringLiteral("Teszt lila")},
                                        {QStringLiteral("ebx_Code"), QStringLiteral("LI7")}}));
        // Its own code, in another case, is no duplicate.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("COLOUR_ID"), 13901));
        // Changes the code of 13901 from AB1 to "ab1". The duplicate check has to leave out the
        // row being edited, or this would be refused like the third case above.
        EXPECT_TRUE(edit(w->b_mod_rec, {{QStringLiteral("ebx_Code"), QStringLiteral("ab1")}}));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("COLOUR_ID"), 13902));
        // The answer is queued before the click, because the question is asked and answered within
        // it.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // The list hides deleted rows by default, so the row leaves it although it is still in the
        // table.
        EXPECT_FALSE(column(w, "COLOUR_ID").contains(QStringLiteral("13902")));
        // With deleted rows shown, 13902 can be located again.
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("COLOUR_ID"), 13902));
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        // On a deleted row the delete button turns into the restore button. Only its caption is
        // read and it is not pressed, so the row is still deleted when the server is asked at the
        // end.
        EXPECT_EQ(w->b_del_rec->text(), GetLangText(1000143, QStringLiteral("Visszaállít")));
        w->reject();
    });
    runMenu("Tcolour_frm");
    EXPECT_TRUE(reached);
    // coalesce turns a null deleted flag into "-". Without it the null would make the whole
    // concatenated value null and hide the other two parts.
    EXPECT_EQ(serverValue(QStringLiteral("select c.colour_code || '/' || p.description || '/' || coalesce(c.deleted, "
                                         "'-') from colour c join params_name p on p.table_id = 'COLOUR' and "
                                         "p.record_id = c.colour_id and p.lang_id = 1 where c.colour_code = 'LI7'")),
              QStringLiteral("LI7/Teszt lila/-"));
    // The code is stored as typed. Ignoring letter case belongs to the duplicate check and does
    // not convert the value.
    EXPECT_EQ(serverValue(QStringLiteral("select colour_code from colour where colour_id = 13901")), QStringLiteral("ab1"));
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from colour where colour_id = 13902")), QStringLiteral("y"));
}

// Two ways out of the same chooser, both started from 13901: cancelled, and answered with OK on
// another row.
TEST_F(CodeTables, TheColourChooserAnswersTheChosenColourOrTheGivenOne)
{
    serverSql(QStringLiteral("insert into colour (colour_id, colour_code) values (13901, 'AB1'), (13902, 'ZZ9')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('COLOUR', 1, 13901, 'Teszt kék'), ('COLOUR', 1, 13902, 'Teszt zöld')"));
    // Moves to 13902 before cancelling, so the 13901 expected below can only be the value passed
    // in and not the row the window was left on.
    OnModal<TMasterRegisterForm> cancel([](TMasterRegisterForm *w) {
        EXPECT_EQ(w->CurrentValue(QStringLiteral("COLOUR_ID")).toInt(), 13901);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("COLOUR_ID"), 13902));
        w->reject();
    });
    EXPECT_EQ(TRepairOrderNeighbours::ChooseColourCode(nullptr, 13901, false, false), 13901);
    // b_ok is visible here because the register was opened to choose. Opened from the menu, the
    // program code register hides it.
    OnModal<TMasterRegisterForm> choose([](TMasterRegisterForm *w) {
        EXPECT_TRUE(w->b_ok->isVisible());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("COLOUR_ID"), 13902));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    QString name;
    // The id is the return value and the name comes back through the reference, which starts empty
    // so that a filled name must come from the chosen row.
    EXPECT_EQ(ChooseColourCodeWithName(13901, name, false, false), 13902);
    EXPECT_EQ(name, QStringLiteral("Teszt zöld"));
}

TEST_F(CodeTables, ProgramCodesAreListedPerClaimTypeChosenAndKeptOnceInAnyCase)
{
    // Two codes of claim type 31 and one of type 11, so the filter has something to keep and
    // something to drop.
    serverSql(QStringLiteral("insert into guar_programcode (guar_programcode_id, program_code, description, "
                             "guar_claim_type_code) values (13901, 'PX1', 'Teszt kampány egy', '31'), (13902, 'PX2', "
                             "'Teszt kampány kettő', '31'), (13903, 'PY1', 'Teszt javítás', '11')"));
    OnModal<TMasterRegisterForm> choose([&](TMasterRegisterForm *w) {
        const QStringList codes = column(w, "PROGRAM_CODE");
        EXPECT_TRUE(codes.contains(QStringLiteral("PX1")) && codes.contains(QStringLiteral("PX2")));
        EXPECT_FALSE(codes.contains(QStringLiteral("PY1"))) << "of another claim type";
        // The code passed in, PX2, is the row the window opens on.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("PROGRAM_CODE")).toString(), QStringLiteral("PX2"));
        // "-" starts a new code; "px1" is PX1 in another case.
        bool refused = false;
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("ebx_Description")))->setText(QStringLiteral("Teszt"));
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("ebx_Code")))->setText(QStringLiteral("px1"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refused = d->isVisible();
            // The refused dialog is still open and has to be closed here, or the key click that
            // opened it would not return.
            d->reject();
        });
        QTest::keyClick(w->tv, Qt::Key_Minus);
        EXPECT_TRUE(dialog.answered());
        EXPECT_TRUE(refused);
        EXPECT_TRUE(messageShown(1002037, "Van már ilyen kód!"));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("GUAR_PROGRAMCODE_ID"), 13901));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // Starts as PX2 while the handler takes PX1, so the check on code fails if the chooser merely
    // hands back what it was given.
    QString code = QStringLiteral("PX2"), description;
    ASSERT_TRUE(ChooseOwsProgramCode(QStringLiteral("31"), code, description));
    EXPECT_TRUE(choose.answered());
    EXPECT_EQ(code, QStringLiteral("PX1"));
    EXPECT_EQ(description, QStringLiteral("Teszt kampány egy"));
    // Compared in upper case, so a stored "px1" would make the count 2. One row shows that the
    // refused code did not reach the table.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from guar_programcode where upper(program_code) = 'PX1'")),
              QStringLiteral("1"));
}

// A deleted program code, or a claim type without codes, offers nothing to choose.
TEST_F(CodeTables, OnlyALiveProgramCodeCanBeChosen)
{
    // Both codes belong to claim type 32 and differ in the deleted flag, so that flag alone
    // decides whether OK is enabled.
    serverSql(QStringLiteral("insert into guar_programcode (guar_programcode_id, program_code, description, "
                             "guar_claim_type_code, deleted) values (13904, 'PZ1', 'Teszt régi', '32', 'y'), (13905, "
                             "'PZ2', 'Teszt új', '32', null)"));
    // Each flag starts as the opposite of what is expected. If the handler leaves early at an
    // ASSERT, the flags it did not reach fail the test and do not pass by default.
    struct {
        bool live = false, deleted = true, none = true;
    } choose;
    OnModal<TMasterRegisterForm> drive([&](TMasterRegisterForm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("GUAR_PROGRAMCODE_ID"), 13905));
        choose.live = w->b_ok->isEnabled();
        // The deleted code can be located only after this click adds deleted rows to the list.
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("GUAR_PROGRAMCODE_ID"), 13904));
        choose.deleted = w->b_ok->isEnabled();
        auto *type = w->findChild<QComboBox *>(QStringLiteral("dbc_claim_type"));
        ASSERT_NE(type, nullptr);
        // A claim type of the list the codes do not name.
        for (int i = 1; i < type->count(); ++i)
            if (type->itemData(i).toString() != QLatin1String("32")) {
                // Changing the type lists its codes at once, so column can be read on the next
                // line. The loop goes on until it meets a type with an empty list.
                type->setCurrentIndex(i);
                if (column(w, "PROGRAM_CODE").isEmpty())
                    break;
            }
        // Checked again because the loop may also end without finding an empty type. In that case
        // none stays true and the test fails.
        if (column(w, "PROGRAM_CODE").isEmpty())
            choose.none = w->b_ok->isEnabled();
        w->reject();
    });
    QString code, description;
    // The return value is of no interest, since the handler cancels the window.
    ChooseOwsProgramCode(QStringLiteral("32"), code, description);
    ASSERT_TRUE(drive.answered());
    EXPECT_TRUE(choose.live);
    EXPECT_FALSE(choose.deleted);
    EXPECT_FALSE(choose.none);
}

// Two levels of rights: with none the chooser does not open, and with the view right it opens and
// can be answered but edits nothing.
TEST_F(CodeTables, AViewerChoosesAProgramCodeButChangesNone)
{
    serverSql(QStringLiteral("insert into guar_programcode (guar_programcode_id, program_code, description, "
                             "guar_claim_type_code) values (13901, 'PX1', 'Teszt kampány egy', '31')"));
    const QString before = UserRights();
    // The guard puts the rights back however the test ends, including an ASSERT that returns
    // early.
    const auto restore = qScopeGuard([&] { SetUserRights(before); });
    SetUserRights(QString());
    QString code, description;
    EXPECT_FALSE(ChooseOwsProgramCode(QStringLiteral("31"), code, description)) << "no right at all: no window";
    EXPECT_FALSE(dialogs.messages().isEmpty()) << "the missing rights are named";
    SetUserRights(QStringLiteral("SERVICE_PARAMS_VIEW"));
    OnModal<TMasterRegisterForm> choose([&](TMasterRegisterForm *w) {
        // Counted after the refusal above has already left its message, so only messages from the
        // two clicks make up the difference.
        const int shown = dialogs.messages().size();
        // The casts give both list elements one type, which the braced list needs for the loop.
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(w->b_new_rec), static_cast<QAbstractButton *>(w->b_mod_rec)})
            QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().size(), shown + 2) << "New and Modify name the missing right";
        EXPECT_TRUE(QApplication::activeModalWidget() == w) << "no edit dialog opened";
        // The refused clicks leave the window usable, and choosing needs no more than the view
        // right.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("GUAR_PROGRAMCODE_ID"), 13901));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    ASSERT_TRUE(ChooseOwsProgramCode(QStringLiteral("31"), code, description));
    EXPECT_EQ(code, QStringLiteral("PX1"));
}

// The same register opened from the menu: no claim type is preset and there is nothing to choose,
// but rows can be added, renamed and deleted.
TEST_F(CodeTables, ProgramCodesAreWrittenAndDeletedFromTheMenuRegister)
{
    serverSql(QStringLiteral("insert into guar_programcode (guar_programcode_id, program_code, description, "
                             "guar_claim_type_code) values (13901, 'PX1', 'Teszt kampány egy', '31')"));
    OnModal<TMasterRegisterForm> drive([&](TMasterRegisterForm *w) {
        auto *types = w->findChild<QComboBox *>(QStringLiteral("dbc_claim_type"));
        ASSERT_NE(types, nullptr);
        EXPECT_TRUE(types->currentData().toString().isEmpty()) << "every type from the menu";
        EXPECT_FALSE(w->b_ok->isVisible());
        // Typing in the list finds a code by its description, though the list is in code order.
        w->tv->setFocus();
        // Lower case "teszt" has to find "Teszt kampány egy", so this search ignores letter case
        // too.
        QTest::keyClicks(w->tv, QStringLiteral("teszt"));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("GUAR_PROGRAMCODE_ID")).toInt(), 13901);
        EXPECT_TRUE(edit(w->b_new_rec, {{QStringLiteral("ebx_Description"), QStringLiteral("Teszt új kód")},
                                        {QStringLiteral("ebx_Code"), QStringLiteral("PN5")}}));
        // Modify and delete act on the current row, so 13901 is located again before each of them.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("GUAR_PROGRAMCODE_ID"), 13901));
        EXPECT_TRUE(edit(w->b_mod_rec, {{QStringLiteral("ebx_Description"), QStringLiteral("Teszt átnevezve")}}));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("GUAR_PROGRAMCODE_ID"), 13901));
        dialogs.answerNext(mrYes);
        // The period key deletes the current row as the delete button does, and asks the same kind
        // of question, answered by the queued yes. The minus key is its counterpart for a new row.
        QTest::keyClick(w->tv, Qt::Key_Period);
        EXPECT_FALSE(column(w, "GUAR_PROGRAMCODE_ID").contains(QStringLiteral("13901")));
        w->reject();
    });
    runMenu("Open_ford_ows_guar_program_code");
    EXPECT_TRUE(drive.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select description from guar_programcode where program_code = 'PN5'")),
              QStringLiteral("Teszt új kód"));
    // No coalesce is needed here: if the row were not deleted, the null flag would make the whole
    // value null and the comparison would fail. The new description must survive the deletion.
    EXPECT_EQ(serverValue(QStringLiteral("select description || '/' || deleted from guar_programcode where "
                                         "guar_programcode_id = 13901")),
              QStringLiteral("Teszt átnevezve/y"));
}

// Windows are nested three deep here: the register, its edit dialog, and a second register that
// chooses the original. Each handler is armed inside the one that opens its window.
TEST_F(CodeTables, ProductTypesKeepTheSuzukiRuleAndAreNeverTheirOwnOriginal)
{
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (13901, 'SUZUKI')"));
    // The interfaces are read at login.
    serverSql(QStringLiteral("insert into installed_interface (name) values ('brand_suzuki_service_report')"));
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Vitara and Swift have no original, while "Teszt Swift flotta" points to Swift (13902). That
    // gives one row for each side of the rule and a known starting original to compare with.
    serverSql(QStringLiteral("insert into work_order_product_line (id, brand_id, description, original_id) values "
                             "(13901, 13901, 'Teszt Vitara', null), (13902, 13901, 'Teszt Swift', null), (13903, "
                             "13901, 'Teszt Swift flotta', 13902)"));
    serverSql(QStringLiteral("insert into workform (wkf_id) values (13901)"));
    // The job refers to the product type by its description, not its id. That is why the name of a
    // used type is locked: renaming it would leave the job with a name no type has.
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, wkf_product_line) values (13901, 13901, 'Teszt Swift "
                             "flotta')"));
    OnModal<TMasterRegisterForm> drive([&](TMasterRegisterForm *w) {
        auto *brands = w->findChild<QWidget *>(QStringLiteral("dbc_brands"));
        ASSERT_NE(brands, nullptr);
        EXPECT_FALSE(brands->isEnabled()) << "a chooser for one brand keeps to it";
        EXPECT_FALSE(w->cbx_deleted_too->isEnabled());
        // The brand filter leaves exactly the three types inserted above.
        EXPECT_EQ(column(w, "ID").size(), 3) << column(w, "ID").join(u',').toStdString();
        // A Suzuki type without its original can be neither changed nor deleted.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 13901));
        // The buttons are hidden on such a row, not just disabled as Modify is on a deleted
        // colour, so visibility is what to test.
        EXPECT_FALSE(w->b_mod_rec->isVisible());
        EXPECT_FALSE(w->b_del_rec->isVisible());
        // A used type keeps its name; its original is not itself.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 13903));
        EXPECT_TRUE(w->b_mod_rec->isVisible());
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            EXPECT_FALSE(d->Field(QStringLiteral("ebx_Description"))->isEnabled()) << "used on a job";
            auto *original = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_original_code")));
            ASSERT_NE(original, nullptr);
            EXPECT_TRUE(original->isVisibleTo(d));
            EXPECT_EQ(original->text(), QStringLiteral("Teszt Swift"));
            // The inner register answers 13903, the very type being edited.
            OnModal<TMasterRegisterForm> self([](TMasterRegisterForm *c) {
                ASSERT_TRUE(c->LocateBy(QStringLiteral("ID"), 13903));
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            });
            // Calls the button's handler directly. The static_cast is unchecked and relies on
            // Modify in this register opening a Twkf_product_line_insupd_frm.
            static_cast<Twkf_product_line_insupd_frm *>(d)->e_original_codeButtonClick();
            EXPECT_TRUE(self.answered());
            EXPECT_TRUE(messageShown(0, "Az eredeti kód nem lehet azonos a saját kóddal!"));
            EXPECT_EQ(original->text(), QStringLiteral("Teszt Swift")) << "the previous original stays";
            // A second try, with another type of the brand, shows that the refusal did not block
            // the field. Vitara has no original itself and is still accepted as one.
            OnModal<TMasterRegisterForm> other([](TMasterRegisterForm *c) {
                ASSERT_TRUE(c->LocateBy(QStringLiteral("ID"), 13901));
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            });
            static_cast<Twkf_product_line_insupd_frm *>(d)->e_original_codeButtonClick();
            EXPECT_EQ(original->text(), QStringLiteral("Teszt Vitara"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        // A new Suzuki type needs its original.
        OnModal<TMasterEditDialog> fresh([&](TMasterEditDialog *d) {
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("ebx_Description")))->setText(QStringLiteral("Teszt Jimny"));
            auto *brand = qobject_cast<QComboBox *>(d->Field(QStringLiteral("dbc_brand")));
            ASSERT_NE(brand, nullptr);
            // Looks the brand up by its id, which the combo keeps as item data, not by its shown
            // name.
            brand->setCurrentIndex(brand->findData(13901));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
            d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(fresh.answered());
        // The two spaces are part of the text searched for and must stay for the match.
        EXPECT_TRUE(messageShown(0, "Eredeti  terméktípus"));
        w->reject();
    });
    // As the job editor asks for its brand's types.
    TProductLineChoice choice;
    choice.brandFilter = QStringLiteral("13901");
    // Without these two permissions the New and Modify steps in the handler could not be counted
    // on.
    choice.newAllowed = choice.modifyAllowed = true;
    choice.description = QStringLiteral("Teszt");
    // A value no type here has, so the 0 expected after the cancel must have been set by the
    // chooser.
    choice.id = 77;
    // Cancelling means only that no type was chosen. What the edit dialog wrote meanwhile stays,
    // as the select on 13903 shows.
    EXPECT_FALSE(TPartsServices::ChooseWorkOrderProductLine(choice));
    EXPECT_TRUE(drive.answered());
    EXPECT_EQ(choice.id, 0) << "a cancelled chooser answers no type";
    EXPECT_EQ(serverValue(QStringLiteral("select description || '/' || original_id from work_order_product_line where "
                                         "id = 13903")),
              QStringLiteral("Teszt Swift flotta/13901"));
    // The dialog for Jimny was refused and then rejected, so nothing of it may be on the server.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from work_order_product_line where description = 'Teszt "
                                         "Jimny'")),
              QStringLiteral("0"));
}

// The product types' log is a row's and their list needs rows: a brand without types
// offers neither.
TEST_F(CodeTables, ProductTypesOfferTheirListAndLogOnlyWithRows)
{
    // Only 13904 gets a product type below, and 13905 stays empty.
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (13904, 'TESZTMÁRKA'), (13905, 'ÜRESMÁRKA')"));
    serverSql(QStringLiteral("insert into work_order_product_line (id, brand_id, description) values (13904, 13904, "
                             "'Teszt típus')"));
    for (const int brand : {13904, 13905}) {
        SCOPED_TRACE(brand);
        // Set to the opposite of the expected result for each brand: false for 13904, true for
        // 13905. Values the handler did not overwrite therefore fail.
        bool list = brand != 13904, log = brand != 13904;
        OnModal<TMasterRegisterForm> drive([&](TMasterRegisterForm *w) {
            list = w->b_list->isEnabled();
            log = w->b_log->isEnabled();
            w->reject();
        });
        TProductLineChoice choice;
        choice.brandFilter = QString::number(brand);
        TPartsServices::ChooseWorkOrderProductLine(choice);
        ASSERT_TRUE(drive.answered());
        EXPECT_EQ(list, brand == 13904);
        EXPECT_EQ(log, brand == 13904);
    }
}

TEST_F(CodeTables, TheServerRefusesAProductTypeAsItsOwnOriginal)
{
    serverSql(QStringLiteral("insert into work_order_product_line (id, brand_id, description) values (13901, 1, "
                             "'Teszt Ranger')"));
    // Calls the stored procedure without the dialog, giving 13901 as both the row and its
    // original. The rule has to hold on the server as well, not only in the window.
    EXPECT_ANY_THROW(qiro::masterdata::RunRegisterProc(QStringLiteral("write_work_order_product_line"),
                                     {{QStringLiteral("pid"), 13901},
                                      {QStringLiteral("pcode"), QStringLiteral("Teszt Ranger")},
                                      {QStringLiteral("poriginal_id"), 13901}}));
    // EXPECT_ANY_THROW takes any exception, so the row is read too: original_id is still null,
    // shown as 0.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(original_id, 0) from work_order_product_line where id = 13901")),
              QStringLiteral("0"));
}

TEST_F(CodeTables, ComplaintSearchWordsMustAllOccurInAnyCase)
{
    using qiro::repairorder::ComplientNameMatches;
    // Each line of the memo is one search word, and blanks around it are dropped. "motor\nrángat"
    // fails because only the first word occurs in the name. A memo with no word in it matches
    // nothing, although "all words occur" would be true of an empty list. ZÖRÖG against zörög
    // shows that accented letters are folded as well.
    const struct
    {
        const char *memo, *name;
        bool match;
    } cases[] = {
        {"motor\nINDUL", "Motor nehezen indul", true},
        {"motor\nrángat", "Motor nehezen indul", false},
        {"  ajtó  ", "Ajtó zörög menet közben", true},
        {"\n  \n", "Ajtó zörög menet közben", false},
        {"", "Ajtó", false},
        {"ZÖRÖG", "ajtó zörög", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ComplientNameMatches(QString::fromUtf8(c.memo), QString::fromUtf8(c.name)), c.match) << c.memo;
}

TEST_F(CodeTables, OnlyALastLevelComplaintCodeCanBeChosen)
{
    // A small tree: 13901 has ref_id 0 and is the group, and the other two name it as their parent
    // in ref_id. Only those two carry last_level 'y', which is what makes a code choosable.
    serverSql(QStringLiteral("insert into complient (complient_id, ref_id, complient_code, last_level) values (13901, 0, "
                             "'TX', null), (13902, 13901, 'TX1', 'y'), (13903, 13901, 'TX2', 'y')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('COMPLIENT', 1, "
                             "13901, 'Tesztcsoport'), ('COMPLIENT', 1, 13902, 'Teszt fék csikorog'), ('COMPLIENT', 1, "
                             "13903, 'Teszt fék remeg')"));
    OnModal<Tcomplient_frm> drive([](Tcomplient_frm *w) {
        // The window opens on the code passed in, here the group TX, so the disabled OK can be
        // checked without moving.
        EXPECT_EQ(w->CurrentCode(), QStringLiteral("TX"));
        EXPECT_FALSE(w->b_ok->isEnabled()) << "a group";
        // The click goes to the viewport at the centre of the current item, since item rectangles
        // are in viewport coordinates.
        QTest::mouseDClick(w->grid->viewport(), Qt::LeftButton, {},
                           w->grid->visualItemRect(w->grid->currentItem()).center());
        EXPECT_TRUE(w->isVisible()) << "a double click on a group chooses nothing";
        // Both words must occur: "Teszt fék csikorog" has only the first, so one of the two
        // entries is left.
        w->e_search->setPlainText(QStringLiteral("FÉK\nremeg"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_EQ(w->grid_search->count(), 1);
        EXPECT_EQ(w->grid_search->item(0)->text(), QStringLiteral("Teszt fék remeg"));
        QCoreApplication::processEvents(); // the list lays out its new rows
        QTest::mouseClick(w->grid_search->viewport(), Qt::LeftButton, {},
                          w->grid_search->visualItemRect(w->grid_search->item(0)).center());
        // A double click on a result takes the tree to that entry, which CurrentCode then shows as
        // TX2. The window stays open, and OK is still needed to choose it.
        QTest::mouseDClick(w->grid_search->viewport(), Qt::LeftButton, {},
                           w->grid_search->visualItemRect(w->grid_search->item(0)).center());
        EXPECT_EQ(w->CurrentCode(), QStringLiteral("TX2"));
        EXPECT_TRUE(w->b_ok->isEnabled());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // code is both input and output: it sets the starting row and receives the chosen one.
    QString code = QStringLiteral("TX"), description;
    ASSERT_TRUE(ChooseComplientCode(code, description));
    EXPECT_EQ(code, QStringLiteral("TX2"));
    EXPECT_EQ(description, QStringLiteral("Teszt fék remeg"));
    // Closing the window answers false and leaves code as the earlier choice had set it.
    OnModal<Tcomplient_frm> cancel([](Tcomplient_frm *w) { QTest::mouseClick(w->b_close, Qt::LeftButton); });
    EXPECT_FALSE(ChooseComplientCode(code, description));
    EXPECT_EQ(code, QStringLiteral("TX2"));
}

} // namespace
