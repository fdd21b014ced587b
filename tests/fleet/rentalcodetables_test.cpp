// The rental code tables against the reference server offscreen: every table opened from
// its menu item keeps a name once per language (case-insensitive, deleted rows too) and
// saves a new row as typed; a deleted row is restored but never modified; one price list
// is the default; a fixed interval has no periods; a chooser gives back the chosen row or,
// after "Kilép", the given id; and the other billable items' amounts and required fields.

#include "chooserfixture.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "fleet/common/fleetmodule.h"
#include "fleet/rental/facodeinvitem.h"
#include "fleet/rental/facodetables.h"
#include "masterdata/register/masterregister.h"
#include "service/jogcim.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using choosertest::OnModal;
using namespace qiro::fleet;

namespace {

// Drives the real register windows through their modal loops. An OnModal hook is set up before the
// call that opens its window, because that call returns only once the window is closed. The hook's
// callback therefore has to close what it was given, and anything the test needs later is carried
// out in variables captured by reference. The answered() check afterwards tells a window that
// never came up from one whose checks passed.
class RentalCodeTables : public choosertest::ChooserSessionTest
{
protected:
    // Runs before each test of the fixture. The base part comes first, then the login, so the test
    // bodies can seed rows and open windows straight away.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterFleetModule();
    }
    // Goes the way of the menu: builds a command with a single call, the opener's name standing in
    // both its first and its last member, and runs it without a parent window. A register opened
    // this way is modal, so code after openMenu sees the state left behind by the closed window.
    static void openMenu(const QString &opener)
    {
        TMenuCommand command;
        command.calls.append(TMenuCall{opener, {}, QString(), opener});
        TModuleOpeners::Run(nullptr, command);
    }
    // Types a name into the open dialog and presses OK; whether the dialog closed.
    static bool typeNameAndSave(TMasterEditDialog *d, const QString &name,
                                const std::function<void()> &more = {})
    {
        // Fields are looked up by object name and cast, so a missing field and one of another
        // widget type both give null. The explicit return is needed since EXPECT_NE records the
        // failure but goes on.
        auto *description = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")));
        EXPECT_NE(description, nullptr);
        if (!description)
            return false;
        description->setText(name);
        // Tables without an order string have no such field, and the null cast skips them. A value
        // already there is kept, so modifying a row does not overwrite its order: a row seeded
        // with 98 stays 98, while a new row gets T.
        if (auto *order = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_orderstr"))))
            if (order->text().isEmpty())
                order->setText(QStringLiteral("T"));
        // Runs after the defaults are filled in and just before OK, so a test can replace the T or
        // check the dialog's initial state.
        if (more)
            more();
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        // OK is handled within the click, so visibility right after it tells whether the save was
        // accepted. A refused dialog is still open and is rejected here, otherwise its modal loop
        // would keep the caller waiting.
        const bool closed = !d->isVisible();
        if (!closed)
            d->reject();
        return closed;
    }
    // Presses the register's new-row button and fills the dialog that comes up through
    // typeNameAndSave. Gives false both when the save was refused and when no dialog appeared; the
    // second case also fails the answered() check.
    bool addRow(TMasterRegisterForm *w, const QString &name,
                const std::function<void(TMasterEditDialog *)> &more = {})
    {
        bool closed = false;
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // An empty callback has to be passed on as an empty function. Wrapped in the lambda it
            // would count as set, and calling it would throw std::bad_function_call.
            closed = typeNameAndSave(
                d, name, more ? std::function<void()>([&] { more(d); }) : std::function<void()>());
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        return closed;
    }
};

// One register with what is needed to open it, seed it and query it. The tables differ in key
// column and mandatory columns, so the key's name and the whole insert statement are kept as data.
struct TableCase
{
    const char *opener;
    const char *caption;
    const char *nameTable; // the names' key in params_name
    const char *table;
    const char *key;
    const char *seedRow; // the row seeded under id 35901 (deleted)
};

const TableCase kTables[] = {
    {"Open_u_fa_asset_group", "Állóeszköz csoportok", "FA_ASSET_GROUP", "fa_asset_group", "id",
     "insert into fa_asset_group (id, orderstr, deleted) values (35901, '99', 'y')"},
    {"Open_u_fa_asset_state", "Állapotok", "FA_ASSET_STATE", "fa_asset_state", "asset_state_id",
     "insert into fa_asset_state (asset_state_id, position, deleted) values (35901, 9, 'y')"},
    {"Open_u_fa_price_list", "Árlisták", "FA_PRICE_LIST", "fa_price_list", "price_list_id",
     "insert into fa_price_list (price_list_id, type, deleted) values (35901, 'E', 'y')"},
    {"Tfa_price_type", "Kölcsönzés intervallumok", "FA_PRICE_TYPE", "fa_price_type", "price_type_id",
     "insert into fa_price_type (price_type_id, price_unit_id, orderstr, deleted) values (35901, 1, 'Z', "
     "'y')"},
    {"Open_u_fa_borrow_type", "Kölcsönzés típusok", "FA_BORROW_TYPE", "fa_borrow_type", "borrow_type_id",
     "insert into fa_borrow_type (borrow_type_id, type, deleted) values (35901, 'E', 'y')"},
};

TEST_F(RentalCodeTables, ANameIsTheTablesOncePerLanguageDeletedRowsIncludedAndANewRowIsSavedAsTyped)
{
    // The same id and the same names are used for every table. That works only because names are
    // kept apart by table_id, so the loop also shows that a name taken in one table is free in the
    // next.
    for (const TableCase &c : kTables) {
        SCOPED_TRACE(c.opener);
        serverSql(QString::fromUtf8(c.seedRow));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('%1', 1, 35901, 'Teszt Sor Ötvenkilenc')")
                      .arg(QLatin1String(c.nameTable)));
        // Drops the messages of the previous table, so that the refusal looked for below can only
        // come from this one.
        dialogs.clear();
        bool reached = false;
        // The checks inside are EXPECTs, so a failed one still reaches the reject at the end and
        // the menu call can return.
        OnModal<TMasterRegisterForm> list([&](TMasterRegisterForm *w) {
            reached = true;
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_FALSE(w->b_ok->isVisible()) << "the menu's register chooses nothing";
            // The deleted row's name, in another case, is refused.
            EXPECT_FALSE(addRow(w, QStringLiteral("teszt sor ötvenKILENC")));
            EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("már")))
                << dialogs.messages().join(u'|').toStdString();
            // A free name is saved with its blanks and becomes the current row.
            EXPECT_TRUE(addRow(w, QStringLiteral(" Teszt új sor ")));
            // Compared trimmed because the blanks around the typed name are kept; the query after
            // the window closes looks for them exactly.
            EXPECT_EQ(w->currentDescription.trimmed(), QStringLiteral("Teszt új sor"));
            w->reject();
        });
        openMenu(QString::fromLatin1(c.opener));
        EXPECT_TRUE(reached);
        // Still one match in any case, the seeded deleted row: the refused save left no second
        // name behind. The spellings differ in the accented first letter too, so folding only
        // ASCII letters would not be enough.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from params_name where table_id = '%1' and "
                                             "upper(description) like upper('teszt sor ötvenkilenc')")
                                  .arg(QLatin1String(c.nameTable))),
                  QStringLiteral("1"));
        // The join through the table's own key proves that the row and its name were both written
        // and belong together. A name without its row, or a row without its name, would give 0.
        EXPECT_EQ(
            serverValue(
                QStringLiteral("select count(*) from %1 t join params_name n on n.table_id = '%2' and "
                               "n.record_id = t.%3 and n.lang_id = 1 where n.description = ' Teszt új sor '")
                    .arg(QLatin1String(c.table), QLatin1String(c.nameTable), QLatin1String(c.key))),
            QStringLiteral("1"));
    }
}

TEST_F(RentalCodeTables, ADeletedRowIsRestoredButNeverModifiedAndItsOwnNameMayChangeCase)
{
    serverSql(QStringLiteral("insert into fa_asset_group (id, orderstr, deleted) values (35902, '98', 'y')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('FA_ASSET_GROUP', 1, 35902, 'Teszt terepjáró')"));
    // Walks one row through its states in order: hidden, shown as deleted, restored, renamed. Each
    // step relies on the row being current, hence the repeated LocateBy with ASSERT.
    OnModal<TMasterRegisterForm> list([&](TMasterRegisterForm *w) {
        EXPECT_FALSE(w->LocateBy(QStringLiteral("ASSET_GROUP_ID"), 35902)) << "deleted rows are hidden";
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ASSET_GROUP_ID"), 35902));
        // The button is disabled and the keyboard shortcut is tried separately, since a disabled
        // button alone does not stop a key handled by the grid.
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        // Ctrl+Enter modifies nothing on a deleted row.
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        // On a deleted row the delete button turns into the restore button. The ampersand that
        // marks the shortcut letter is removed before comparing.
        EXPECT_EQ(w->b_del_rec->text().remove(u'&'), QStringLiteral("Visszaállít"));
        // The answer is queued before the click, because the question is asked and answered while
        // the click is still being handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ASSET_GROUP_ID"), 35902));
        ASSERT_TRUE(w->b_mod_rec->isEnabled());
        // Its own name in another case is no duplicate.
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // The duplicate check must leave out the row being edited, or no name could ever be
            // changed in case only.
            EXPECT_TRUE(typeNameAndSave(d, QStringLiteral("Teszt TEREPJÁRÓ")));
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ShowFaCodeTable(TFaCodeTable::AssetGroup);
    EXPECT_TRUE(list.answered());
    // The restored row has NULL in deleted, which coalesce turns into the dash: NULL and the new
    // name give "-/Teszt TEREPJÁRÓ". A row still deleted would begin with y.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select coalesce(g.deleted, '-') || '/' || n.description from fa_asset_group g "
                  "join params_name n on n.table_id = 'FA_ASSET_GROUP' and n.record_id = g.id "
                  "where g.id = 35902")),
              QStringLiteral("-/Teszt TEREPJÁRÓ"));
    // The server keeps a deleted row as it is too.
    serverSql(QStringLiteral("update fa_asset_group set deleted = 'y' where id = 35902"));
    // Calls the procedure directly, past the disabled button, so the refusal tested here is the
    // server's own and reaches the caller as an exception.
    EXPECT_THROW(qiro::masterdata::RunRegisterProc(QStringLiteral("FA_UPDATE_asset_group"),
                                                   {{QStringLiteral("pID"), 35902},
                                                    {QStringLiteral("pNAME"), QStringLiteral("Teszt más")},
                                                    {QStringLiteral("pLANG"), 1},
                                                    {QStringLiteral("pORDERSTR"), QStringLiteral("97")}}),
                 std::exception);
    // The seeded 98 outlived both attempts: the form's save kept it because the field was not
    // empty, and the refused call did not put 97 in its place.
    EXPECT_EQ(serverValue(QStringLiteral("select orderstr from fa_asset_group where id = 35902")),
              QStringLiteral("98"));
}

TEST_F(RentalCodeTables, OnePriceListIsTheDefault)
{
    serverSql(
        QStringLiteral("insert into fa_price_list (price_list_id, type, def) values (35903, 'E', NULL)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('FA_PRICE_LIST', 1, 35903, 'Teszt nyári árlista')"));
    // A list without a name in the language is not listed.
    serverSql(QStringLiteral("insert into fa_price_list (price_list_id, type) values (35904, 'E')"));
    // Uses the button that only this register is asked for, b_alap, which makes the current list
    // the default.
    OnModal<TMasterRegisterForm> list([&](TMasterRegisterForm *w) {
        auto *alap = w->findChild<TZButton *>(QStringLiteral("b_alap"));
        ASSERT_NE(alap, nullptr);
        EXPECT_FALSE(w->LocateBy(QStringLiteral("PRICE_LIST_ID"), 35904));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PRICE_LIST_ID"), 35903));
        ASSERT_TRUE(alap->isEnabled());
        QTest::mouseClick(alap, Qt::LeftButton);
        // Located again after the press, so that the button's state is read for the list just made
        // default and not for whichever row is current then.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PRICE_LIST_ID"), 35903));
        EXPECT_FALSE(alap->isEnabled()) << "the default list is the default already";
        w->reject();
    });
    ShowFaCodeTable(TFaCodeTable::PriceList);
    EXPECT_TRUE(list.answered());
    // Collects the ids of all default lists into one string. Only "35903" passes: a former default
    // left marked would add a second id, and no default at all would give no id.
    EXPECT_EQ(
        serverValue(QStringLiteral("select group_concat(price_list_id) from fa_price_list where def = 'y'")),
        QStringLiteral("35903"));
}

TEST_F(RentalCodeTables, AFixedIntervalHasNoPeriodsAndABorrowTypeKeepsItsKindAndWorkformSwitch)
{
    // Switching to the fixed kind clears and locks the periods, and switching back to days unlocks
    // them without bringing the old values back: 2 and 3 become 0 and stay 0. The last click
    // returns to fixed, which is what gets saved.
    OnModal<TMasterRegisterForm> types([&](TMasterRegisterForm *w) {
        EXPECT_TRUE(addRow(w, QStringLiteral("Teszt hétvége"), [](TMasterEditDialog *d) {
            // Replaces the T that typeNameAndSave has just filled in, so the saved W shows that
            // the order string is the one typed here.
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_orderstr")))->setText(QStringLiteral("W"));
            auto *from = qobject_cast<QSpinBox *>(d->Field(QStringLiteral("ce_from")));
            auto *to = qobject_cast<QSpinBox *>(d->Field(QStringLiteral("ce_to")));
            from->setValue(2);
            to->setValue(3);
            // click() is used and not setChecked() because it also emits clicked, as a user's
            // press would.
            d->findChild<QRadioButton *>(QStringLiteral("rb_fix"))->click();
            EXPECT_EQ(from->value(), 0);
            EXPECT_FALSE(to->isEnabled());
            d->findChild<QRadioButton *>(QStringLiteral("rb_day"))->click();
            EXPECT_TRUE(to->isEnabled());
            EXPECT_EQ(to->value(), 0);
            d->findChild<QRadioButton *>(QStringLiteral("rb_fix"))->click();
        }));
        w->reject();
    });
    openMenu(QStringLiteral("Tfa_price_type"));
    EXPECT_TRUE(types.answered());
    // Reads as order string W, price unit 2 for the fixed kind, and 0 for both ends of the period,
    // although 2 and 3 had been typed before the switch.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select t.orderstr || '/' || t.price_unit_id || '/' || t.period_from || '/' || "
                  "t.period_to from fa_price_type t join params_name n on n.table_id = "
                  "'FA_PRICE_TYPE' and n.record_id = t.price_type_id where n.description = "
                  "'Teszt hétvége'")),
              QStringLiteral("W/2/0/0"));

    OnModal<TMasterRegisterForm> borrow([&](TMasterRegisterForm *w) {
        EXPECT_TRUE(addRow(w, QStringLiteral("Teszt belső használat"), [](TMasterEditDialog *d) {
            // Checked before anything is clicked, so it is the new dialog's own default that is
            // seen.
            EXPECT_TRUE(d->findChild<QRadioButton *>(QStringLiteral("rb_E"))->isChecked())
                << "a new type is external";
            d->findChild<QRadioButton *>(QStringLiteral("rb_I"))->click();
            qobject_cast<QCheckBox *>(d->Field(QStringLiteral("cbx_need_wkf")))->setChecked(true);
        }));
        // Set up only after addRow has finished, since that one waits for the same dialog class.
        // Enter on the grid then opens the row just added, the current one, for viewing: its
        // values are filled in but the edit panel is disabled.
        OnModal<TMasterEditDialog> view([&](TMasterEditDialog *d) {
            EXPECT_TRUE(d->findChild<QRadioButton *>(QStringLiteral("rb_I"))->isChecked());
            EXPECT_TRUE(qobject_cast<QCheckBox *>(d->Field(QStringLiteral("cbx_need_wkf")))->isChecked());
            EXPECT_FALSE(d->pnl_edit->isEnabled());
            d->reject();
        });
        QTest::keyClick(w->tv, Qt::Key_Return);
        EXPECT_TRUE(view.answered());
        w->reject();
    });
    openMenu(QStringLiteral("Open_u_fa_borrow_type"));
    EXPECT_TRUE(borrow.answered());
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select b.type || '/' || b.wkf_not_empty from fa_borrow_type b join params_name "
                  "n on n.table_id = 'FA_BORROW_TYPE' and n.record_id = b.borrow_type_id where "
                  "n.description = 'Teszt belső használat'")),
              QStringLiteral("I/y"));
}

TEST_F(RentalCodeTables, AChooserGivesTheChosenRowAndAfterKilepTheGivenId)
{
    serverSql(QStringLiteral("insert into fa_asset_state (asset_state_id, position) values (35905, 5)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('FA_ASSET_STATE', 1, 35905, 'Teszt fényezésre vár')"));
    // Enter means something else here than in a register opened from the menu: it chooses the
    // current row and closes the window, where the other one opens the row for viewing.
    OnModal<TMasterRegisterForm> choose([&](TMasterRegisterForm *w) {
        EXPECT_TRUE(w->b_ok->isVisible());
        // No id was given (0), so the row was found by the text alone: "teszt fény" is the start
        // of "Teszt fényezésre vár" in another case.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("ASSET_STATE_ID")).toInt(), 35905)
            << "found by the name's start";
        QTest::keyClick(w->tv, Qt::Key_Return);
    });
    // The name works both ways: it goes in as the text to search for and comes back as the chosen
    // row's full name.
    QString name = QStringLiteral("teszt fény");
    EXPECT_EQ(SelectFaCode(TFaCodeTable::AssetState, 0, name), 35905);
    EXPECT_TRUE(choose.answered());
    EXPECT_EQ(name, QStringLiteral("Teszt fényezésre vár"));

    OnModal<TMasterRegisterForm> cancel(
        [&](TMasterRegisterForm *w) { QTest::mouseClick(w->b_exit, Qt::LeftButton); });
    QString kept = QStringLiteral("Teszt fényezésre vár");
    // Leaving by the exit button hands back the id passed in, 35301, and not 0 or the row the list
    // stood on. The name must stay untouched as well, so that a caller can store both results
    // without asking whether something was chosen.
    EXPECT_EQ(SelectFaCode(TFaCodeTable::AssetState, 35301, kept), 35301);
    EXPECT_TRUE(cancel.answered());
    EXPECT_EQ(kept, QStringLiteral("Teszt fényezésre vár"));
}

// On an empty list there is nothing to list or to show the log of; an empty group list
// offers nothing to choose either (the state chooser's button stays as it is).
TEST_F(RentalCodeTables, AnEmptyListOffersNoListNoLogAndNoGroupToChoose)
{
    serverSql(QStringLiteral("update fa_asset_group set deleted = 'y'"));
    serverSql(QStringLiteral("update fa_asset_state set deleted = 'y'"));
    struct Case
    {
        TFaCodeTable table;
        bool okEnabled;
    } cases[] = {{TFaCodeTable::AssetGroup, false}, {TFaCodeTable::AssetState, true}};
    // Both lists are emptied by marking their rows as deleted, so ticking the box for deleted rows
    // can fill them again within the same window.
    for (const Case &c : cases) {
        // Each flag starts as the opposite of what is expected, so a callback that stopped early
        // could not pass by accident. For the group list ok starts true and must become false, for
        // the state list the other way round.
        bool list = true, log = true, ok = !c.okEnabled, restoredList = false;
        OnModal<TMasterRegisterForm> window([&](TMasterRegisterForm *w) {
            list = w->b_list->isEnabled();
            log = w->b_log->isEnabled();
            ok = w->b_ok->isEnabled();
            // With the deleted rows shown there is something to list again.
            QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton, {}, QPoint(6, w->cbx_deleted_too->height() / 2));
            restoredList = w->b_list->isEnabled() && w->b_log->isEnabled();
            QTest::mouseClick(w->b_exit, Qt::LeftButton);
        });
        QString name;
        SelectFaCode(c.table, 0, name);
        ASSERT_TRUE(window.answered());
        EXPECT_FALSE(list) << int(c.table);
        EXPECT_FALSE(log) << int(c.table);
        EXPECT_EQ(ok, c.okEnabled) << int(c.table);
        EXPECT_TRUE(restoredList) << int(c.table);
    }
}

// Plain arithmetic without the session fixture, so it needs neither a login nor a window.
TEST(RentalInvItemAmounts, NetAndGrossFollowEachOtherAtTheRate)
{
    struct Case
    {
        const char *name;
        bool fromGross;
        // The amount is read as gross or as net depending on fromGross; the last three are the
        // expected results.
        double amount, rate, net, vat, gross;
    };
    // The last two rows show the rounding to two decimals. 1000 / 1.27 is 787.4016, so the net is
    // 787.40 and the VAT is the rest, 212.60, which keeps the sum at 1000. 5 % of 33.33 is 1.6665,
    // so the VAT is 1.67 and the gross 35.00.
    const Case cases[] = {
        {"gross at 27 %", true, 127.00, 27, 100.00, 27.00, 127.00},
        {"net at 27 %", false, 100.00, 27, 100.00, 27.00, 127.00},
        {"rate 0 from the net", false, 250.50, 0, 250.50, 0, 250.50},
        {"rate 0 from the gross", true, 250.50, 0, 250.50, 0, 250.50},
        {"rounded net of a gross", true, 1000.00, 27, 787.40, 212.60, 1000.00},
        {"5 % of an odd net", false, 33.33, 5, 33.33, 1.67, 35.00},
    };
    for (const Case &c : cases) {
        const TInvItemAmounts a =
            c.fromGross ? InvItemFromGross(c.amount, c.rate) : InvItemFromNet(c.amount, c.rate);
        // The comparison allows only a few units in the last place of a double, so an unrounded
        // 787.4016 would fail against 787.40.
        EXPECT_DOUBLE_EQ(a.net, c.net) << c.name;
        EXPECT_DOUBLE_EQ(a.vat, c.vat) << c.name;
        EXPECT_DOUBLE_EQ(a.gross, c.gross) << c.name;
    }
}

TEST_F(RentalCodeTables, AnOtherBillableItemNeedsItsBookingTitleAndVatCodeAndTakesTheTitlesVatCode)
{
    // Filled in by the dialog's callback and used after the window has closed, as the title chosen
    // is whichever one the chooser stands on and its id is not known beforehand.
    QString bookId;
    OnModal<TMasterRegisterForm> list([&](TMasterRegisterForm *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Egyéb számlázható tételek"));
        bool closed = true;
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // The name, the booking title and the VAT code, each refused while missing, are
            // marked as required.
            for (const char *field : {"e_description", "jogcim_choi", "lc_vat_code"})
                EXPECT_NE(GetRequiredField(d->Field(QString::fromLatin1(field))), nullptr) << field;
            qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")))
                ->setText(QStringLiteral("Teszt mosás"));
            // The first OK is pressed with the name alone. The dialog has to stay open with what
            // was typed, since the same dialog is completed and saved below.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
            EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Jogcím kötelező!")));
            // The title chosen brings its booking code's VAT code, replacing the one set.
            auto *vat = qobject_cast<QComboBox *>(d->Field(QStringLiteral("lc_vat_code")));
            // Picked by its stored code, not by its place in the list. Setting a code beforehand
            // lets the check below show that choosing a title overwrites it.
            vat->setCurrentIndex(vat->findData(3));
            // Choosing may take two steps: if the lower panel is not hidden after the first OK,
            // its own OK has to be pressed as well.
            OnModal<TJogcim_frm> titles([](TJogcim_frm *j) {
                QTest::mouseClick(j->b_ok, Qt::LeftButton);
                if (!j->pnl_lower->isHidden())
                    QTest::mouseClick(j->b_ok_lower, Qt::LeftButton);
            });
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("b_jogcim")), Qt::LeftButton);
            ASSERT_TRUE(titles.answered());
            bookId = d->extra.value(QStringLiteral("BOOK_ID")).toString();
            // An ASSERT because the id is put into the query below and into the final expected
            // value; an empty one counts as 0 and stops here.
            ASSERT_GT(bookId.toInt(), 0);
            EXPECT_FALSE(
                qobject_cast<QLineEdit *>(d->Field(QStringLiteral("jogcim_szoveg")))->text().isEmpty());
            const QString defaultVat = serverValue(
                QStringLiteral("select coalesce(def_tax_id, 0) from inv_booking_codes where book_id = ") +
                bookId);
            // A booking code without a default VAT code gives 0 from the query, and a combo box
            // with nothing selected also reads as 0, so the comparison holds in that case too.
            EXPECT_EQ(vat->currentData().toInt(), defaultVat.toInt());
            // Sets a known code again, so the amounts below do not depend on the title that was
            // chosen.
            vat->setCurrentIndex(vat->findData(1));
            auto *gross = qobject_cast<QDoubleSpinBox *>(d->Field(QStringLiteral("ce_brutto")));
            gross->setValue(127);
            // setValue() does not emit editingFinished, which normally comes with Enter or loss of
            // focus, so it is sent by hand. The net must then follow: 127 gross becomes 100 at 27
            // %.
            emit gross->editingFinished();
            EXPECT_DOUBLE_EQ(qobject_cast<QDoubleSpinBox *>(d->Field(QStringLiteral("ce_netto")))->value(),
                             100.0);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            closed = !d->isVisible();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        EXPECT_TRUE(closed);
        w->reject();
    });
    openMenu(QStringLiteral("Tfa_invitem_maintance"));
    EXPECT_TRUE(list.answered());
    // With the chosen title's id in front, the rest is VAT code 1, price 100 and tax value 27. The
    // stored price is therefore the net one, not the 127 typed as gross.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select i.book_id || '/' || i.tax_id || '/' || i.price || '/' || i.tax_value "
                  "from fa_invitem_maintance i join params_name n on n.table_id = "
                  "'FA_INVITEM_MAINTANCE' and n.record_id = i.invitem_maintance_id where "
                  "n.description = 'Teszt mosás'")),
              bookId + QStringLiteral("/1/100/27"));
}

TEST_F(RentalCodeTables, LeavingTheBookingTitleWithoutOneOpensItsChooserAndThenAsksForIt)
{
    int chooserOpened = 0;
    // Both start at the failing value, so they pass only if the callback got as far as setting
    // them.
    bool focusBack = false, cancelAsks = true;
    OnModal<TMasterRegisterForm> list([&](TMasterRegisterForm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // A widget reports focus only in the active window, so the dialog is activated first
            // and again after the chooser and the message have taken the activation away.
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            QWidget *title = d->Field(QStringLiteral("jogcim_choi"));
            title->setFocus();
            // The title must really hold the focus first, otherwise moving to the name field would
            // not be leaving it and nothing would open.
            QIRO_WAIT_TRUE(title->hasFocus(), 5000);
            OnModal<TJogcim_frm> titles([&](TJogcim_frm *j) {
                ++chooserOpened;
                j->reject();
            });
            d->Field(QStringLiteral("e_description"))->setFocus();
            // The chooser need not open within setFocus() itself, so the test waits for it.
            // Rejecting it leaves the title empty, which brings the message and then the focus
            // back to the title.
            QIRO_WAIT_TRUE(titles.answered(), 5000);
            // The chooser and the message were active meanwhile.
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            QIRO_WAIT_TRUE(title->hasFocus(), 5000);
            focusBack = dialogs.messages().join(u'|').contains(QStringLiteral("Jogcímet kötelező megadni!"));
            // Towards Cancel nothing is asked.
            dialogs.clear();
            // The title is still empty and focused, so this is the same leaving as before with
            // only the target changed. The messages were cleared just above, so anything found
            // afterwards comes from this move.
            d->btn_Cancel->setFocus();
            QTest::qWait(0); // the leaving is done
            cancelAsks = !dialogs.messages().isEmpty();
            d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    openMenu(QStringLiteral("Tfa_invitem_maintance"));
    EXPECT_TRUE(list.answered());
    // Exactly one: neither the focus returning to the title nor the move to Cancel opened the
    // chooser again.
    EXPECT_EQ(chooserOpened, 1);
    EXPECT_TRUE(focusBack) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(cancelAsks);
}

} // namespace
