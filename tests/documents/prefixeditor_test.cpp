// The prefix editor against the reference server: a new prefix and a copy exist as
// placeholders that a cancel removes, the save checks refuse a duplicate text and a
// number too wide, a used prefix cannot be deleted, a deleted one can be restored.

#include "chooserfixture.h"

#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "documents/formats/copytexts.h"
#include "documents/prefixes/prefixeditor.h"
#include "documents/prefixes/prefixpages.h"
#include "service/workshopservices.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

using namespace choosertest;

namespace {

// Each test starts with an admin session and an open editor window. What the window did is checked
// by reading the server's tables and not only the window's own fields.
class PrefixEditorTest : public ChooserSessionTest
{
protected:
    // The base fixture goes first because the login needs what it sets up, and the editor is built
    // after the login because it works in that session.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        editor = std::make_unique<Tprefix_editor_frm>();
        editor->show();
    }
    // The editor is destroyed before the base fixture ends, so a window still in a change can
    // clean up while its session exists.
    void TearDown() override
    {
        editor.reset();
        ChooserSessionTest::TearDown();
    }
    // Rows of a query on the server as "a|b" lines.
    QStringList rows(const QString &sql)
    {
        // A separate client asks the server, so the rows are what is really stored and not what
        // the editor remembers. The helper returns a value, which rules out an ASSERT here.
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        QStringList out;
        // A NULL cell becomes an empty text, so queries that must tell NULL apart wrap it in nvl
        // with a '-'. An answer without rows gives an empty list.
        for (const QJsonValue &row :
             admin.query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray()) {
            QStringList cells;
            for (const QJsonValue &v : row.toArray())
                cells << v.toVariant().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // Picks the group by its id, so the caption and its language do not matter. Choosing alone
    // does not fill the grid, which is why the search button is clicked too. Group 0 is used by
    // the tests that need the prefixes of all kinds.
    void chooseGroup(int group)
    {
        editor->dbcb_prefix_group->setCurrentIndex(editor->dbcb_prefix_group->findData(group));
        QTest::mouseClick(editor->btn_search, Qt::LeftButton);
    }
    // Looks for the text in the first column of the listed rows. A prefix that is not listed
    // leaves the focus where it was, so the right group has to be searched first.
    void focusPrefix(const QString &prefix)
    {
        for (int r = 0; r < editor->tv->RowCount(); ++r)
            if (editor->tv->CellText(r, 0) == prefix)
                editor->tv->SetFocusedRowIndex(r);
    }
    // Held by pointer so that a test can close the window, change the login or the tables and open
    // a new one that reads the new state.
    std::unique_ptr<Tprefix_editor_frm> editor;
};

} // namespace

// A new prefix is written to the server at once with a blank as its text, which is how the queries
// below find it.
TEST_F(PrefixEditorTest, ANewPrefixIsAPlaceholderUntilSavedAndACancelRemovesIt)
{
    // Puts a placeholder in the table as if an earlier editing had been broken off. It is in group
    // 3, the one searched next, and its id 90 tells it apart from the new one.
    serverSql(QStringLiteral("INSERT INTO prefix (prefix_id, prefix_value, prefix_group_id) VALUES (90, ' ', 3)"));
    chooseGroup(3);
    // The new row takes its group from the search filter, here 3, and starts with a number width
    // of 6.
    QTest::mouseClick(editor->b_new_rec, Qt::LeftButton);
    EXPECT_TRUE(editor->isNew);
    EXPECT_EQ(editor->pctrl_main->currentWidget(), editor->ts_Prefix_data);
    EXPECT_TRUE(editor->b_save->isEnabled());
    // The leftover placeholder went; the new one stands in its place.
    EXPECT_EQ(rows(QStringLiteral("select prefix_id, prefix_group_id, ser_length from prefix where prefix_value = ' '")),
              QStringList{QStringLiteral("%1|3|6").arg(editor->currentId)});
    EXPECT_NE(editor->currentId, 90);
    // Cancelling has to remove the row on the server as well as return to the search page.
    QTest::mouseClick(editor->b_cancel, Qt::LeftButton);
    EXPECT_TRUE(rows(QStringLiteral("select prefix_id from prefix where prefix_value = ' '")).isEmpty());
    EXPECT_EQ(editor->pctrl_main->currentWidget(), editor->ts_Prefix_search);
}

// The Delete key empties the filter but does not search by itself, so the grid is compared after a
// click on the search button.
TEST_F(PrefixEditorTest, DeleteEmptiesThePrefixGroupFilter)
{
    chooseGroup(3);
    // The count for one group is the baseline. It must not be zero, and the unfiltered list has to
    // be longer than it.
    const int invoicePrefixes = editor->tv->RowCount();
    ASSERT_GT(invoicePrefixes, 0);
    QTest::keyClick(editor->dbcb_prefix_group, Qt::Key_Delete);
    EXPECT_EQ(editor->dbcb_prefix_group->currentIndex(), 0);
    EXPECT_TRUE(editor->dbcb_prefix_group->currentText().isEmpty());
    EXPECT_TRUE(editor->btn_search->isEnabled()) << "an emptied filter asks for a new search";
    QTest::mouseClick(editor->btn_search, Qt::LeftButton);
    EXPECT_GT(editor->tv->RowCount(), invoicePrefixes) << "every group's prefixes";
}

// A new prefix is tried with one mistake at a time and saved properly at the end. After each
// refusal the window is still in the new state, so the next case goes on with the same
// placeholder.
TEST_F(PrefixEditorTest, SavingChecksTheTextTheNameTheWidthAndDuplicates)
{
    chooseGroup(3);
    QTest::mouseClick(editor->b_new_rec, Qt::LeftButton);
    // The id is kept now, because the saved row is read back by it once the window has left the
    // new state.
    const int id = editor->currentId;
    ASSERT_TRUE(editor->isNew) << dialogs.messages().join(u'|').toStdString();
    // An invoice series names its invoice type.
    auto *invoiceType = editor->page->findChild<QComboBox *>(QStringLiteral("invoice_dbcb_inv_type"));
    ASSERT_TRUE(invoiceType);
    // The invoice type and the layout are filled first, so that the refusals below come from the
    // text, the name or the number width and not from one of these required lists.
    invoiceType->setCurrentIndex(invoiceType->findText(QStringLiteral("Normál számla")));
    // Its layout is required while the installation has invoice layouts.
    auto *format = editor->page->findChild<QComboBox *>(QStringLiteral("invoice_dbcb_default_format"));
    ASSERT_TRUE(format);
    format->setCurrentIndex(format->findText(QStringLiteral("Számla A4")));
    // Each case has a single mistake. The third has ten letters, which together with six digits is
    // too wide, and "T2" is refused for its text although it is short and unused.
    const struct
    {
        const char *prefix, *name;
        int serLength;
        const char *message;
    } refused[] = {
        {"", "Teszt", 6, "A prefix megadása kötelező!"},
        {"sz", "Teszt", 6, "Ilyen prefix már létezik!"},       // SZ in another letter case
        {"ABCDEFGHIJ", "Teszt", 6, "A prefix hossza + a sorszám együtt túl hosszú"},
        {"T2", "Teszt", 6, "Hibás prefix!"},
        {"TSZ", "", 6, "A megnevezés megadása kötelező!"},
        {"TSZ", "Teszt", 0, "A sorszám hossza 1 és 10 között lehet!"},
    };
    // The dialogs add up over the loop, so the newest one is compared. The six expected messages
    // all differ, which means that a message left from the case before cannot satisfy the check.
    for (const auto &r : refused) {
        editor->eb_prefix->setText(QString::fromUtf8(r.prefix));
        editor->eb_description->setText(QString::fromUtf8(r.name));
        editor->ce_ser_length->setValue(r.serLength);
        QTest::mouseClick(editor->b_save, Qt::LeftButton);
        ASSERT_FALSE(dialogs.messages().isEmpty()) << r.prefix << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(dialogs.messages().last(), QString::fromUtf8(r.message)) << r.prefix;
        EXPECT_TRUE(editor->isNew);
    }
    // The text is typed in small letters and stored as "TSZ", the counterpart of the duplicate
    // check that finds SZ for "sz".
    editor->eb_prefix->setText(QStringLiteral("tsz"));
    editor->eb_description->setText(QStringLiteral("Teszt számla"));
    editor->ce_ser_length->setValue(5);
    editor->rb_out->setChecked(true);
    QTest::mouseClick(editor->b_save, Qt::LeftButton);
    EXPECT_FALSE(editor->isNew);
    // The row shows the width 5, the outgoing direction as 2 and the group 3. The name is not a
    // column of the row, so it is read through the paramsname function.
    EXPECT_EQ(rows(QStringLiteral("select prefix_value, ser_length, in_out, prefix_group_id, "
                                  "paramsname('PREFIX', 1, prefix_id) from prefix where prefix_id = %1")
                       .arg(id)),
              QStringList{QStringLiteral("TSZ|5|2|3|Teszt számla")});
}

// The copy part compares the number of rows, since the id of the copied row is not known
// beforehand. The second part changes the name alone and then reads columns that have to stay as
// they were.
TEST_F(PrefixEditorTest, ACopyCancelledLeavesNothingAndAChangeKeepsWhatThePageDoesNotShow)
{
    chooseGroup(3);
    focusPrefix(QStringLiteral("SZ"));
    const int before = rows(QStringLiteral("select count(*) from prefix")).first().toInt();
    // The copy exists on the server as soon as the button is clicked, which is why the count goes
    // up by one before anything is saved.
    QTest::mouseClick(editor->b_copy_rec, Qt::LeftButton);
    EXPECT_TRUE(editor->isNew);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from prefix")).first().toInt(), before + 1);
    QTest::mouseClick(editor->b_cancel, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from prefix")).first().toInt(), before);

    // The focus is set again, because the copy and its cancelling may have moved it.
    focusPrefix(QStringLiteral("SZ"));
    QTest::mouseClick(editor->b_mod_rec, Qt::LeftButton);
    ASSERT_TRUE(editor->isModify);
    EXPECT_EQ(editor->eb_prefix->text(), QStringLiteral("SZ"));
    editor->eb_description->setText(QStringLiteral("Kimenő számla (új)"));
    QTest::mouseClick(editor->b_save, Qt::LeftButton);
    EXPECT_FALSE(editor->isModify);
    // The movement type 10, the invoice type 1, the automatic printing and the site 1 have to
    // survive the save. A save that wrote these columns from empty fields would show up here.
    EXPECT_EQ(rows(QStringLiteral("select movetype_id, inv_type_id, autoprint, prefix_sites(1), "
                                  "paramsname('PREFIX', 1, 1) from prefix where prefix_id = 1")),
              QStringList{QStringLiteral("10|1|y|1|Kimenő számla (új)")});
}

// Follows the lock row of prefix 1 through a change: taken on opening, lost behind the window's
// back, and taken and released again on closing.
TEST_F(PrefixEditorTest, AModifyHoldsThePrefixAndAStaleWindowsSaveKeepsTheEdits)
{
    // The lock table names the holder by table and record, so an empty answer means that nobody
    // holds the prefix.
    const QString lockRows =
        QStringLiteral("select username from lock_table where table_name = 'PREFIX' and record_id = '1'");
    const QString name = QStringLiteral("select paramsname('PREFIX', 1, 1) from prefix where prefix_id = 1");
    // The stored name is taken before any editing and is the reference for both halves of the
    // test.
    const QStringList before = rows(name);
    chooseGroup(3);
    focusPrefix(QStringLiteral("SZ"));
    QTest::mouseClick(editor->b_mod_rec, Qt::LeftButton);
    ASSERT_TRUE(editor->isModify);
    EXPECT_EQ(rows(lockRows), QStringList{QStringLiteral("admin")});
    // The text is typed and not set, so the field changes the way it does for a user. The result
    // is kept to compare with after the refused save.
    QTest::keyClicks(editor->eb_description, QStringLiteral(" (elavult)"));
    const QString typed = editor->eb_description->text();
    // The window's lock ends behind its back and another user has the prefix open meanwhile.
    ASSERT_TRUE(qiro::test::EndRecordLockElsewhere(server.port(), QStringLiteral("PREFIX"), QStringLiteral("1")));
    // Without its lock the save must not write. The window stays on the data page in the change
    // state and keeps the typed text, so the user loses nothing, while the stored name is the old
    // one.
    QTest::mouseClick(editor->b_save, Qt::LeftButton);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().contains(QLatin1String("no longer locked")))
        << dialogs.messages().last().toStdString();
    EXPECT_TRUE(editor->isModify);
    EXPECT_EQ(editor->pctrl_main->currentWidget(), editor->ts_Prefix_data);
    EXPECT_EQ(editor->eb_description->text(), typed);
    EXPECT_EQ(rows(name), before);
    QTest::mouseClick(editor->b_cancel, Qt::LeftButton);

    // Opened again, the prefix is held until the window closes.
    focusPrefix(QStringLiteral("SZ"));
    QTest::mouseClick(editor->b_mod_rec, Qt::LeftButton);
    ASSERT_TRUE(editor->isModify);
    EXPECT_EQ(rows(lockRows), QStringList{QStringLiteral("admin")});
    // Closing the window in the middle of a change has to release the lock without saving.
    editor->close();
    EXPECT_TRUE(rows(lockRows).isEmpty());
    EXPECT_EQ(rows(name), before);
}

// The same button deletes a live prefix and restores a deleted one, and a prefix in use is refused
// with a message that names its user.
TEST_F(PrefixEditorTest, AUsedPrefixIsNotDeletedAndADeletedOneIsRestored)
{
    // Makes BB the value of a system parameter. The description given here is what the refusal has
    // to quote.
    serverSql(QStringLiteral("INSERT INTO system_params (param_id, ref_id, code, params_type, str_value, description, "
                             "sql_str) VALUES (4390, 100, 'def_tender_prefix', 'S', 'BB', 'Alapértelmezett prefix', "
                             "'select prefix_value from prefix')"));
    chooseGroup(0);
    // The box is ticked and the search repeated, so that the list also holds RSZ, which has to be
    // restored.
    editor->cb_deleted->setChecked(true);
    QTest::mouseClick(editor->btn_search, Qt::LeftButton);
    // The first three cases are refused for three different users: a system parameter, the items
    // of another prefix and invoice footers. AJ is deleted and gets "y", and RSZ is restored and
    // ends empty.
    const struct
    {
        const char *prefix;
        const char *message; // empty: deleted or restored
        const char *after;
    } cases[] = {
        {"BB", "A prefixet a(z) \"Alapértelmezett prefix\" rendszerparaméter használja!", ""},
        {"RE", "A prefixet a(z) SZ prefix tételei használják!", ""},
        {"EX", "A prefixet számla láblécek használják!", ""},
        {"AJ", "", "y"},
        {"RSZ", "", ""},
    };
    for (const auto &c : cases) {
        // The prefix is looked up again for each case, since a deletion or a restore may change
        // the rows of the grid.
        focusPrefix(QString::fromLatin1(c.prefix));
        const int messages = int(dialogs.messages().size());
        // The answer is queued before the click, because the dialog opens and is answered inside
        // it.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(editor->b_del_rec, Qt::LeftButton);
        if (*c.message)
            EXPECT_EQ(dialogs.messages().last(), QString::fromUtf8(c.message));
        else
            EXPECT_EQ(dialogs.messages().size(), messages + 1); // only the question
        // The deleted flag is read for the refused prefixes too, so a message that came together
        // with a deletion would be noticed.
        EXPECT_EQ(rows(QStringLiteral("select nvl(deleted, '') from prefix where prefix_value = '%1'")
                           .arg(QString::fromLatin1(c.prefix))),
                  QStringList{QString::fromLatin1(c.after)})
            << c.prefix;
    }
}

// Enter opens the focused prefix to look at, Ctrl+Enter opens it for changes, Insert
// starts a new one and Delete asks to delete it.
TEST_F(PrefixEditorTest, TheGridsKeysOpenChangeCreateAndDelete)
{
    // Key presses go by keyboard focus, so the window has to be shown and active before the grid
    // can receive them.
    ASSERT_TRUE(qiro::test::showAndActivate(editor.get()));
    chooseGroup(3);
    focusPrefix(QStringLiteral("SZ"));
    editor->tv->setFocus();
    // A plain Enter opens the data page without the change state, so the save button stays
    // disabled.
    QTest::keyClick(editor->tv, Qt::Key_Return);
    EXPECT_EQ(editor->pctrl_main->currentWidget(), editor->ts_Prefix_data);
    EXPECT_FALSE(editor->isModify);
    EXPECT_FALSE(editor->b_save->isEnabled()) << "looked at, not changed";
    QTest::mouseClick(editor->b_cancel, Qt::LeftButton);
    ASSERT_EQ(editor->pctrl_main->currentWidget(), editor->ts_Prefix_search);

    focusPrefix(QStringLiteral("SZ"));
    editor->tv->setFocus();
    // The same key with Ctrl opens the change at once, with no stop at the view.
    QTest::keyClick(editor->tv, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(editor->isModify);
    EXPECT_EQ(editor->pctrl_main->currentWidget(), editor->ts_Prefix_data);
    QTest::mouseClick(editor->b_cancel, Qt::LeftButton);

    editor->tv->setFocus();
    // The new prefix gets the group of the current search, and its placeholder is found by the
    // blank text.
    QTest::keyClick(editor->tv, Qt::Key_Insert);
    EXPECT_TRUE(editor->isNew);
    EXPECT_EQ(rows(QStringLiteral("select prefix_group_id from prefix where prefix_value = ' '")),
              QStringList{QStringLiteral("3")});
    QTest::mouseClick(editor->b_cancel, Qt::LeftButton);
    EXPECT_TRUE(rows(QStringLiteral("select prefix_id from prefix where prefix_value = ' '")).isEmpty());

    focusPrefix(QStringLiteral("KSZ"));
    editor->tv->setFocus();
    // The question is answered with No. One more dialog proves that the key reached the deletion,
    // and the empty flag proves that nothing was done.
    const int messages = int(dialogs.messages().size());
    dialogs.answerNext(mrNo);
    QTest::keyClick(editor->tv, Qt::Key_Delete);
    EXPECT_EQ(dialogs.messages().size(), messages + 1) << "the question";
    EXPECT_EQ(rows(QStringLiteral("select nvl(deleted, '') from prefix where prefix_value = 'KSZ'")),
              QStringList{QString()});
}

// The main pages are reached by their tabs too: the data tab shows the focused prefix to
// look at, and going back to the search tab during a change cancels it and frees the lock.
TEST_F(PrefixEditorTest, TheMainTabsOpenTheFocusedPrefixAndLeavingTheDataTabCancelsAChange)
{
    // Both queries are about prefix 1, which is SZ: the first tells who holds it and the second
    // what it is called.
    const QString lockRows =
        QStringLiteral("select username from lock_table where table_name = 'PREFIX' and record_id = '1'");
    const QString name = QStringLiteral("select paramsname('PREFIX', 1, 1) from prefix where prefix_id = 1");
    const QStringList before = rows(name);
    QTabBar *tabs = editor->pctrl_main->tabBar();
    // Clicks the middle of the tab itself, so the switch goes through the same path as a user's
    // and not through a direct change of the current page.
    const auto clickTab = [tabs](QWidget *page, QTabWidget *owner) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(owner->indexOf(page)).center());
    };
    chooseGroup(3);
    focusPrefix(QStringLiteral("SZ"));
    // A hidden tab could not be clicked, so its visibility is a condition for the rest.
    ASSERT_TRUE(editor->pctrl_main->isTabVisible(editor->pctrl_main->indexOf(editor->ts_Prefix_data)));
    clickTab(editor->ts_Prefix_data, editor->pctrl_main);
    ASSERT_EQ(editor->pctrl_main->currentWidget(), editor->ts_Prefix_data);
    EXPECT_EQ(editor->eb_prefix->text(), QStringLiteral("SZ"));
    EXPECT_FALSE(editor->isModify);
    EXPECT_FALSE(editor->b_save->isEnabled()) << "looked at, not changed";
    clickTab(editor->ts_Prefix_search, editor->pctrl_main);
    ASSERT_EQ(editor->pctrl_main->currentWidget(), editor->ts_Prefix_search);

    // The focus is set again before the change, and the lock is checked to be there, or its
    // absence later would prove nothing.
    focusPrefix(QStringLiteral("SZ"));
    QTest::mouseClick(editor->b_mod_rec, Qt::LeftButton);
    ASSERT_TRUE(editor->isModify);
    EXPECT_EQ(rows(lockRows), QStringList{QStringLiteral("admin")});
    QTest::keyClicks(editor->eb_description, QStringLiteral(" (elavult)"));
    // Leaving by the tab counts as a cancel: the change state ends, the lock row goes and the
    // typed text is not saved.
    clickTab(editor->ts_Prefix_search, editor->pctrl_main);
    EXPECT_EQ(editor->pctrl_main->currentWidget(), editor->ts_Prefix_search);
    EXPECT_FALSE(editor->isModify);
    EXPECT_TRUE(rows(lockRows).isEmpty());
    EXPECT_EQ(rows(name), before);

    // A new prefix left by its tab leaves no placeholder behind.
    focusPrefix(QStringLiteral("SZ"));
    QTest::mouseClick(editor->b_new_rec, Qt::LeftButton);
    ASSERT_TRUE(editor->isNew);
    clickTab(editor->ts_Prefix_search, editor->pctrl_main);
    EXPECT_FALSE(editor->isNew);
    EXPECT_TRUE(rows(QStringLiteral("select prefix_id from prefix where prefix_value = ' '")).isEmpty());
}

// The direction column speaks the desk's language.
TEST_F(PrefixEditorTest, TheDirectionColumnIsInTheDesksLanguage)
{
    // The language is set before the search, so that the grid is filled in it. The scope object
    // holds the setting for the length of the test.
    LanguageFileScope language(0);
    chooseGroup(3);
    QStringList shown;
    // One outgoing and one incoming series are read, so both words of the column are covered. The
    // second column is the direction.
    for (const char *prefix : {"SZ", "BSZ"}) {
        focusPrefix(QString::fromLatin1(prefix));
        shown << editor->tv->CellText(editor->tv->FocusedRowIndex(), 1);
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Kimenő"), QStringLiteral("Bejövő")}));
}

// A series tied to one site and to a brand that site does not sell is not listed.
TEST_F(PrefixEditorTest, ASeriesOfABrandItsSiteDoesNotSellIsNotListed)
{
    // Brands that site 1 does not sell are looked up and not written in, so the test does not
    // depend on which brands the demo data gives to which site.
    const QStringList foreign = rows(QStringLiteral("select brand_id from ncar_brand where brand_id not in (select "
                                                    "brand_id from site_brand where site_id = 1) order by 1"));
    ASSERT_FALSE(foreign.isEmpty());
    const QStringList sold = rows(QStringLiteral("select brand_id from site_brand where site_id = 2 order by 1"));
    ASSERT_FALSE(sold.isEmpty());
    // SZ is site 1's alone, EX is every site's.
    serverSql(QStringLiteral("INSERT INTO prefix_brand VALUES (1, %1)").arg(foreign.first()));
    // EX gets the same brand as SZ and differs from it in its sites alone. DSZ, with the id 11,
    // gets a brand that its own site 2 does sell, so both stay in the list.
    serverSql(QStringLiteral("INSERT INTO prefix_brand VALUES (4, %1)").arg(foreign.first()));
    serverSql(QStringLiteral("INSERT INTO prefix_brand VALUES (11, %1)").arg(sold.first()));
    chooseGroup(3);
    QStringList prefixes;
    for (int r = 0; r < editor->tv->RowCount(); ++r)
        prefixes << editor->tv->CellText(r, 0);
    EXPECT_FALSE(prefixes.contains(QStringLiteral("SZ")));
    EXPECT_TRUE(prefixes.contains(QStringLiteral("EX")));
    EXPECT_TRUE(prefixes.contains(QStringLiteral("DSZ"))) << "site 2 sells it";
}

// Internal-voucher prefixes that print list prices are listed only in the list-price
// voucher mode of the main window.
TEST_F(PrefixEditorTest, ListPriceInternalVoucherPrefixesBelongToTheListPriceMode)
{
    // BB becomes an internal voucher that prints list prices. The mode is then switched while this
    // flag stays the same.
    serverSql(QStringLiteral("UPDATE prefix SET print_sellprice = 'y' WHERE prefix_value = 'BB'"));
    const bool before = ListPriceVoucherMode();
    // The mode outlives the editor, so the guard puts the old value back even when a check ends
    // the test early.
    const auto restore = qScopeGuard([before] { SetListPriceVoucherMode(before); });
    const auto listed = [this] {
        QStringList prefixes;
        for (int r = 0; r < editor->tv->RowCount(); ++r)
            prefixes << editor->tv->CellText(r, 0);
        return prefixes.contains(QStringLiteral("BB"));
    };
    SetListPriceVoucherMode(false);
    chooseGroup(7);
    EXPECT_FALSE(listed());
    SetListPriceVoucherMode(true);
    // The group stays the same for the second search, so the change handler of the description
    // filter is called by hand before the button is clicked again.
    editor->eb_search_descriptionChange();
    QTest::mouseClick(editor->btn_search, Qt::LeftButton);
    EXPECT_TRUE(listed());
}

// Where the main window offers its brand and site choices the search has them too,
// preset to the session's brand and the own site, and lists only the prefixes valid
// for the ticked ones; elsewhere neither filter nor the brand column is there.
TEST_F(PrefixEditorTest, TheBrandAndSiteFiltersFollowTheMainWindowsChoices)
{
    // The editor from SetUp belongs to the first session, so it is closed before the login that
    // also brings the main window.
    editor.reset();
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    SetUserRights(dm->UserRightsText());
    TMainForm *main = TMainForm::Instance();
    ASSERT_TRUE(main && main->e_brand && main->e_site);
    const int site = dm->OwnSiteId();
    // The brand is taken from those the own site sells, in the order of their ids. Each line holds
    // the id and the name, which are split apart below.
    const QStringList siteBrands = rows(
        QStringLiteral("select b.brand_id, b.brand from ncar_brand b, site_brand s where s.brand_id = b.brand_id and "
                       "s.site_id = %1 order by 1")
            .arg(site));
    ASSERT_FALSE(siteBrands.isEmpty());
    const int brand = siteBrands.first().section(u'|', 0, 0).toInt();
    dm->SetCurrentBrand(brand, siteBrands.first().section(u'|', 1));
    // Another brand's invoice series, and one of another site.
    serverSql(QStringLiteral("INSERT INTO prefix_brand VALUES (5, %1)").arg(brand + 1));
    // DSZ is tied to the next site alone, so its old site rows go before the new one is added.
    serverSql(QStringLiteral("DELETE FROM prefix_site WHERE prefix_id = 11"));
    serverSql(QStringLiteral("INSERT INTO prefix_site VALUES (11, %1)").arg(site + 1));
    // The texts are sorted, which makes the result independent of the grid's own order.
    const auto listed = [](Tprefix_editor_frm &w) {
        QStringList prefixes;
        for (int r = 0; r < w.tv->RowCount(); ++r)
            prefixes << w.tv->CellText(r, 0);
        prefixes.sort();
        return prefixes;
    };
    // The editor goes by whether these two boxes are visible, so they are shown before it is
    // opened.
    main->e_brand->setVisible(true);
    main->e_site->setVisible(true);
    {
        // The window lives in a block of its own, so it is gone before the boxes are hidden and
        // the second window is built.
        Tprefix_editor_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(w.dbc_brands->isVisible());
        ASSERT_TRUE(w.dbc_site->isVisible());
        // The filters start from the session: the current brand and the own site are ticked and
        // nothing else.
        EXPECT_EQ(CheckComboSelectedKeys(w.dbc_brands), QStringList{QString::number(brand)});
        EXPECT_EQ(CheckComboSelectedKeys(w.dbc_site), QStringList{QString::number(site)});
        // The brand list can be changed only with the right for it, so the expected state is read
        // from the rights and not assumed for the admin.
        EXPECT_EQ(w.dbc_brands->isEnabled(), HasRight(QStringLiteral("modify_system_brand"), false));
        EXPECT_TRUE(w.tv->GetColumn(3)->Visible());
        w.dbcb_prefix_group->setCurrentIndex(w.dbcb_prefix_group->findData(3));
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        const QStringList shown = listed(w);
        EXPECT_TRUE(shown.contains(QStringLiteral("SZ")));
        EXPECT_FALSE(shown.contains(QStringLiteral("BSZ"))) << "another brand's";
        EXPECT_FALSE(shown.contains(QStringLiteral("DSZ"))) << "another site's";
    }
    main->e_brand->setVisible(false);
    main->e_site->setVisible(false);
    // This window is not shown, so its children are asked with isVisibleTo. A plain isVisible
    // would be false for them in any case and prove nothing.
    Tprefix_editor_frm hidden;
    EXPECT_FALSE(hidden.dbc_brands->isVisibleTo(&hidden));
    EXPECT_FALSE(hidden.dbc_site->isVisibleTo(&hidden));
    EXPECT_FALSE(hidden.tv->GetColumn(3)->Visible());
    hidden.dbcb_prefix_group->setCurrentIndex(hidden.dbcb_prefix_group->findData(3));
    QTest::mouseClick(hidden.btn_search, Qt::LeftButton);
    const QStringList all = listed(hidden);
    // Without the filters the other brand's and the other site's series are both listed, so it was
    // the filters that held them back above.
    EXPECT_TRUE(all.contains(QStringLiteral("BSZ")) && all.contains(QStringLiteral("DSZ")));
}

namespace {

// Adds helpers for the page that the editor builds for the kind of the opened prefix. The tests
// fetch the page again after each opening and do not keep the old pointer.
class PrefixPagesTest : public PrefixEditorTest
{
protected:
    // Opens the prefix for changes on the page of its kind.
    TPrefixKindPage *modify(const QString &prefix)
    {
        // The search runs without a group, so a prefix of any kind can be found by its text.
        chooseGroup(0);
        focusPrefix(prefix);
        QTest::mouseClick(editor->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(editor->isModify) << prefix.toStdString();
        // A prefix that could not be opened for changes has already been reported by the check
        // above, so the caller need not repeat it.
        return editor->page;
    }
    template <typename T> T *child(const QString &name) { return editor->page->findChild<T *>(name); }
    void save() { QTest::mouseClick(editor->b_save, Qt::LeftButton); }
    // Setting the check state makes the list signal the change at once. The page may therefore
    // open a chooser, take a prefix or set the box back before this call returns.
    static void tick(QListWidget *list, int row, bool on)
    {
        list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // The entries of page->items stand in the same order as the rows of the item list, so the
    // index serves for both. A type that the page does not offer gives -1.
    static int rowOfType(TPrefixKindPage *page, int type)
    {
        for (int r = 0; r < page->items.size(); ++r)
            if (page->items[r].itemType == type)
                return r;
        return -1;
    }
};

} // namespace

// Goes through one prefix of each kind and then saves a cash-desk prefix with flags set that its
// page does not have.
TEST_F(PrefixPagesTest, EachKindShowsItsPageAndWritesWhatItDoesNotShowEmpty)
{
    const struct
    {
        const char *prefix, *page, *shown, *notShown;
    } kinds[] = {
        {"SZ", "ts_invoice", "INV_TYPE_ID", "ORDER_TYPE_ID"},
        {"AJ", "ts_tender", "WKF_TENDER_PREFIX", "INV_TYPE_ID"},
        {"RE", "ts_order", "ORDER_TYPE_ID", "MOVETYPE_ID"},
        {"MU", "ts_workform", "CAR_ORIGN_ID", "AUTOPRINT_X"},
        {"BB", "ts_voucher", "INTERNAL_VOUCHER_TYPE_ID", "INV_TYPE_ID"},
        {"BL", "tab_bursary", "IS_RECEIPT", "AUTOPRINT"},
    };
    // The change is cancelled at the end of each pass, which returns the window to the search and
    // lets the next prefix be opened.
    for (const auto &k : kinds) {
        TPrefixKindPage *page = modify(QString::fromLatin1(k.prefix));
        ASSERT_TRUE(page);
        EXPECT_EQ(editor->pctrl_prefix->currentWidget()->objectName(), QString::fromLatin1(k.page)) << k.prefix;
        EXPECT_TRUE(page->Shows(QString::fromLatin1(k.shown))) << k.prefix;
        EXPECT_FALSE(page->Shows(QString::fromLatin1(k.notShown))) << k.prefix;
        QTest::mouseClick(editor->b_cancel, Qt::LeftButton);
    }
    // A cash-desk prefix: its page has no CRM, REACT or consent flags, so they go off;
    // its single site is written as one id.
    serverSql(QStringLiteral("update prefix set export_to_mb_crm_enabled = 'y', export_to_react_enabled = 'y', "
                             "print_cus_pdp_react_enabled = 'y', autoprint = 'y' where prefix_value = 'BL'"));
    TPrefixKindPage *bursary = modify(QStringLiteral("BL"));
    // This kind has a single-choice site list and not a list with ticks, so the choice is made by
    // the site's id.
    bursary->dbc_site->setCurrentIndex(bursary->dbc_site->findData(2));
    save();
    EXPECT_FALSE(editor->isModify) << dialogs.messages().join(u'|').toStdString();
    // The '-' stands for NULL, so the first four columns are really emptied and not set to some
    // other letter. The receipt flag "y" and the site 2 are what the page does show and write.
    EXPECT_EQ(rows(QStringLiteral("select nvl(export_to_mb_crm_enabled, '-'), nvl(export_to_react_enabled, '-'), "
                                  "nvl(print_cus_pdp_react_enabled, '-'), nvl(autoprint, '-'), is_receipt, "
                                  "use_fix_price, prefix_sites(prefix_id) from prefix where prefix_value = 'BL'")),
              QStringList{QStringLiteral("-|-|-|-|y|c|2")});
}

// The first half turns SZ into an incoming customer return and follows what each choice switches
// off. The second half takes a vehicle invoice of type 7 and marks it as issued elsewhere.
TEST_F(PrefixPagesTest, TheInvoicePageFollowsDirectionTypeAndNullPriceFlags)
{
    // A prefix whose numbering has not started yet: its direction may still change.
    serverSql(QStringLiteral("delete from serial_number where prefix_id in (select prefix_id from prefix where "
                             "prefix_value = 'SZ')"));
    TPrefixKindPage *page = modify(QStringLiteral("SZ"));
    auto *invType = page->Combo(QStringLiteral("INV_TYPE_ID"));
    auto *moveType = page->Combo(QStringLiteral("MOVETYPE_ID"));
    EXPECT_EQ(invType->currentText(), QStringLiteral("Normál számla"));
    // A stored movement type the kind does not offer stays as it is.
    EXPECT_EQ(moveType->currentData().toInt(), 10);
    // The stronger flag includes the weaker one: forbidding a null price ticks the warning and
    // locks it, and taking the ban away makes the warning free again.
    QCheckBox *prohibit = page->Flag(QStringLiteral("PROHIBIT_IF_NULLPRICE"));
    QCheckBox *warning = page->Flag(QStringLiteral("WARNING_IF_NULLPRICE"));
    ASSERT_TRUE(prohibit->isVisibleTo(page)); // invoice type 1 has them
    QTest::mouseClick(prohibit, Qt::LeftButton);
    EXPECT_TRUE(warning->isChecked());
    EXPECT_FALSE(warning->isEnabled());
    QTest::mouseClick(prohibit, Qt::LeftButton);
    EXPECT_TRUE(warning->isEnabled());
    // The creation-date flag is set while the series is outgoing, so that its loss on the change
    // of direction can be seen.
    QTest::keyClick(page->Flag(QStringLiteral("CRE_DATE_SYSDATE")), Qt::Key_Space);
    EXPECT_TRUE(page->Flag(QStringLiteral("CRE_DATE_SYSDATE"))->isChecked());
    // Incoming: the types of the other direction go, and so does the creation-date flag.
    QTest::mouseClick(page->rb_in, Qt::LeftButton);
    // The chosen types do not fit the new direction, so both lists go back to their empty entry
    // with the value 0.
    EXPECT_EQ(invType->currentData().toInt(), 0);
    EXPECT_EQ(moveType->currentData().toInt(), 0);
    EXPECT_FALSE(page->Flag(QStringLiteral("CRE_DATE_SYSDATE"))->isChecked());
    EXPECT_EQ(invType->findText(QStringLiteral("Normál számla")), -1);
    // The return invoice has to be among the incoming types, and choosing it by index stands for
    // the user's choice in the list.
    ASSERT_GE(invType->findText(QStringLiteral("Vevői visszáru számla")), 0);
    invType->setCurrentIndex(invType->findText(QStringLiteral("Vevői visszáru számla")));
    // The used-vehicle invoice is an outgoing type.
    EXPECT_EQ(invType->findText(QStringLiteral("Használt jármű számla")), -1);
    // Setting the index from code is not a closing of the drop-down list, so the handler that
    // reacts to the closing is called by hand.
    page->dbcb_inv_typeCloseUp();
    // The invoice type brings its movement type; a customer return is not issued elsewhere.
    EXPECT_EQ(moveType->currentData().toInt(), 4);
    EXPECT_FALSE(page->Flag(QStringLiteral("EXTERNAL_INVOICE"))->isVisibleTo(page));
    // A cash invoice with an automatic receipt links no receipt or export prefix.
    QTest::mouseClick(page->Flag(QStringLiteral("IS_RECEIPT")), Qt::LeftButton);
    EXPECT_FALSE(page->Flag(QStringLiteral("IS_EXPORT"))->isEnabled());
    EXPECT_FALSE(page->Combo(QStringLiteral("RECEIPT_PREFIX"))->isEnabled());
    // Paying in cash leaves no customer credit to check, so the flag for it is disabled.
    page->Combo(QStringLiteral("DEFAULT_PAYTYPE_ID"))->setCurrentIndex(
        page->Combo(QStringLiteral("DEFAULT_PAYTYPE_ID"))->findText(QStringLiteral("Készpénz")));
    EXPECT_FALSE(page->Flag(QStringLiteral("CHECK_CUSTOMER_CREDIT_OFF"))->isEnabled());
    save();
    EXPECT_FALSE(editor->isModify) << dialogs.messages().join(u'|').toStdString();
    // The row reads incoming 1, invoice type 16, movement type 4, not issued elsewhere, printed
    // and receipted automatically, payment type 1, and no creation-date flag.
    EXPECT_EQ(rows(QStringLiteral("select in_out, inv_type_id, movetype_id, nvl(external_invoice, '-'), "
                                  "nvl(autoprint, '-'), nvl(is_receipt, '-'), default_paytype_id, "
                                  "nvl(cre_date_sysdate, '-') from prefix where prefix_value = 'SZ'")),
              QStringList{QStringLiteral("1|16|4|-|y|y|1|-")});

    // A vehicle invoice of type 7 may be issued elsewhere, and then it is not printed here.
    page = modify(QStringLiteral("KJSZ"));
    EXPECT_EQ(page->Combo(QStringLiteral("INV_TYPE_ID"))->currentData().toInt(), 7);
    QCheckBox *autoprint = page->Flag(QStringLiteral("AUTOPRINT"));
    // Automatic printing is switched on first, so that its going off is the work of the other
    // flag.
    autoprint->setChecked(true);
    QCheckBox *external = page->Flag(QStringLiteral("EXTERNAL_INVOICE"));
    ASSERT_TRUE(external->isVisibleTo(page));
    QTest::mouseClick(external, Qt::LeftButton);
    EXPECT_FALSE(autoprint->isChecked());
    EXPECT_FALSE(autoprint->isEnabled());
    save();
    EXPECT_FALSE(editor->isModify) << dialogs.messages().join(u'|').toStdString();
    // The stored row has the external flag and no automatic printing, so the page's change reached
    // the table as well.
    EXPECT_EQ(
        rows(QStringLiteral("select inv_type_id, nvl(external_invoice, '-'), nvl(autoprint, '-') from prefix "
                            "where prefix_value = 'KJSZ'")),
        QStringList{QStringLiteral("7|y|-")});
}

// Works through adding, moving, deleting and cancelling, and ends with more entries than there are
// slots. The texts have the ids 1 for the original, 2 for the copy and 3 for the warehouse copy.
TEST_F(PrefixPagesTest, CopyTextsCloseTheirGapsAndAreStoredInListOrder)
{
    // BB holds copy texts in slots 01 and 03.
    TPrefixKindPage *page = modify(QStringLiteral("BB"));
    ASSERT_TRUE(page->lb_copy_text);
    // Slot 02 is empty in the table, yet the list has two entries next to each other, so the gap
    // is closed already on loading.
    ASSERT_EQ(page->lb_copy_text->count(), 2);
    EXPECT_EQ(page->lb_copy_text->item(0)->text(), QStringLiteral("Eredeti példány"));
    EXPECT_EQ(page->lb_copy_text->item(1)->text(), QStringLiteral("Másolat"));
    // In the add mode the buttons change places, and the save button is no longer the default one.
    // Enter in the box then adds the text and does not save the prefix.
    QTest::mouseClick(page->b_copytext_new, Qt::LeftButton);
    EXPECT_TRUE(page->b_copytext_ok->isVisibleTo(page));
    EXPECT_FALSE(page->b_copytext_new->isVisibleTo(page));
    EXPECT_FALSE(editor->b_save->isDefault());
    page->dbcb_COPY_TEXT->setCurrentIndex(page->dbcb_COPY_TEXT->findText(QStringLiteral("Raktári példány")));
    QTest::keyClick(page->dbcb_COPY_TEXT, Qt::Key_Return);
    EXPECT_TRUE(editor->b_save->isDefault());
    ASSERT_EQ(page->lb_copy_text->count(), 3);
    // The new entry is the current one, which the move by Alt+Up relies on. The ids go from 1, 2,
    // 3 to 1, 3, 2.
    EXPECT_EQ(page->lb_copy_text->currentRow(), 2);
    QTest::keyClick(page->lb_copy_text, Qt::Key_Up, Qt::AltModifier);
    // Removing the first entry leaves 3, 2 in the list.
    page->lb_copy_text->setCurrentRow(0);
    QTest::mouseClick(page->b_copytext_delete, Qt::LeftButton);
    // Cancelling the add mode adds nothing.
    QTest::mouseClick(page->b_copytext_new, Qt::LeftButton);
    // A text is chosen before the cancel, so the check shows that a choice alone does not add it.
    page->dbcb_COPY_TEXT->setCurrentIndex(1);
    QTest::mouseClick(page->b_copytext_cancel, Qt::LeftButton);
    ASSERT_EQ(page->lb_copy_text->count(), 2);
    // Eleven entries: the first ten are stored.
    for (int i = 0; i < 9; ++i) {
        QTest::mouseClick(page->b_copytext_new, Qt::LeftButton);
        page->dbcb_COPY_TEXT->setCurrentIndex(page->dbcb_COPY_TEXT->findText(QStringLiteral("Eredeti példány")));
        QTest::mouseClick(page->b_copytext_ok, Qt::LeftButton);
    }
    EXPECT_EQ(page->lb_copy_text->count(), 11);
    save();
    EXPECT_FALSE(editor->isModify) << dialogs.messages().join(u'|').toStdString();
    // The list is 3, 2 and then nine times 1. Slots 01 to 03 hold 3, 2 and 1, slot 10 holds 1, and
    // the count is 11 although the last entry has no slot.
    EXPECT_EQ(rows(QStringLiteral("select copy_text_id01, copy_text_id02, copy_text_id03, copy_text_id10, copy_count "
                                  "from prefix where prefix_value = 'BB'")),
              QStringList{QStringLiteral("3|2|1|1|11")});
}

// The box already shows a text when F2 is pressed, so both directions are tested: the register
// opens on that text and the box takes the one chosen there.
TEST_F(PrefixPagesTest, F2InTheCopyTextBoxChoosesFromTheCopyTextRegister)
{
    TPrefixKindPage *page = modify(QStringLiteral("BB"));
    ASSERT_TRUE(page->lb_copy_text);
    QTest::mouseClick(page->b_copytext_new, Qt::LeftButton);
    page->dbcb_COPY_TEXT->setCurrentIndex(page->dbcb_COPY_TEXT->findText(QStringLiteral("Másolat")));
    QStringList offered;
    bool openedOnTheBoxsText = false;
    // The handler is prepared before the key press, because the register is modal and holds up the
    // test until it is answered.
    OnModal<Tcopy_text_frm> chooser([&](Tcopy_text_frm *w) {
        openedOnTheBoxsText = w->RowAt(w->tv->FocusedRowIndex()).value(QStringLiteral("code")).toString() ==
                              QLatin1String("MASOLAT");
        // The loop notes the codes of all rows and puts the focus on RAKTAR on the way, so that
        // the choose button takes that one.
        for (int r = 0; r < w->tv->RowCount(); ++r) {
            offered << w->RowAt(r).value(QStringLiteral("code")).toString();
            if (offered.last() == QLatin1String("RAKTAR"))
                w->tv->SetFocusedRowIndex(r);
        }
        QTest::mouseClick(w->b_choose, Qt::LeftButton);
    });
    QTest::keyClick(page->dbcb_COPY_TEXT, Qt::Key_F2);
    ASSERT_TRUE(chooser.answered());
    EXPECT_TRUE(openedOnTheBoxsText) << "the register opens on the box's copy text";
    EXPECT_FALSE(offered.contains(QStringLiteral("VEVO"))) << "copy texts of the voucher's group only";
    EXPECT_EQ(page->dbcb_COPY_TEXT->currentText(), QStringLiteral("Raktári példány"));
    // F2 only fills the box. The text joins the list by Enter, as when it is picked from the
    // drop-down.
    QTest::keyClick(page->dbcb_COPY_TEXT, Qt::Key_Return);
    ASSERT_EQ(page->lb_copy_text->count(), 3);
    EXPECT_EQ(page->lb_copy_text->item(2)->text(), QStringLiteral("Raktári példány"));
    // The earlier texts stay in front and the new one takes slot 03, which now follows slot 02
    // without a gap.
    save();
    EXPECT_EQ(rows(QStringLiteral("select copy_text_id01, copy_text_id02, copy_text_id03 from prefix "
                                  "where prefix_value = 'BB'")),
              QStringList{QStringLiteral("1|2|3")});
}

// Three rows of the item list are changed in one go: one is filled without a window, one through a
// chooser, and one is removed.
TEST_F(PrefixPagesTest, ItemsAreChosenThroughTheChooserAndUntickedOnesRemoved)
{
    // The quotation prefix alone among the tender prefixes (other areas' demos add theirs).
    serverSql(QStringLiteral("update prefix set deleted = 'y' where prefix_group_id = 1 and prefix_value <> 'AJ'"));
    TPrefixKindPage *page = modify(QStringLiteral("SZ"));
    ASSERT_TRUE(page->clb_items);
    // The rows are found by their item type, 3, 6 and 7, since their places in the list are not
    // fixed by the test.
    const int order = rowOfType(page, 3), tender = rowOfType(page, 6), booking = rowOfType(page, 7);
    ASSERT_GE(order, 0);
    EXPECT_EQ(page->clb_items->item(order)->checkState(), Qt::Checked);
    EXPECT_TRUE(page->clb_items->item(order)->text().endsWith(QStringLiteral("RE")));
    // The quotation prefix is the only one that fits: taken without a window.
    tick(page->clb_items, tender, true);
    EXPECT_EQ(page->items[tender].itemPrefixText, QStringLiteral("AJ"));
    // A booking code from its chooser.
    qiro::test::clickInNextModal(QStringLiteral("b_ok"), editor.get());
    tick(page->clb_items, booking, true);
    EXPECT_EQ(page->items[booking].bookCode, QStringLiteral("466"));
    // Unticking drops the linked prefix from the item as well, so the save has nothing to write
    // for this row.
    tick(page->clb_items, order, false);
    EXPECT_EQ(page->items[order].itemPrefixId, 0);
    save();
    EXPECT_FALSE(editor->isModify) << dialogs.messages().join(u'|').toStdString();
    // Type 6 has the prefix with the id 6 and no booking code, type 7 has the booking code 3 and
    // no prefix, and type 3 has no row any more.
    EXPECT_EQ(rows(QStringLiteral("select temptype_id, nvl(item_prefix_id, 0), nvl(book_id, 0) from prefix_items "
                                  "where prefix_id = 1 order by temptype_id")),
              (QStringList{QStringLiteral("6|6|0"), QStringLiteral("7|0|3")}));

    // A chooser left without a choice leaves the row unticked.
    page = modify(QStringLiteral("SZ"));
    int asked = 0;
    // Replaces the chooser with one that counts its calls and returns 0, which stands for a window
    // left without a choice. It also checks what the page asks for: the group 2 and the order
    // types "(1)".
    page->SetChoosers({[&asked](int group, int, const QString &, const QString &, const QString &, const QString &,
                                const QString &orderTypes, QString &) {
                           ++asked;
                           EXPECT_EQ(group, 2);
                           EXPECT_EQ(orderTypes, QStringLiteral("(1)"));
                           return 0;
                       },
                       {}});
    // The row is ticked by the test and set back by the page, and exactly one question was asked
    // on the way.
    tick(page->clb_items, rowOfType(page, 3), true);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(page->clb_items->item(rowOfType(page, 3))->checkState(), Qt::Unchecked);
}

// Each refused save leaves the window in the change state, so the test corrects one thing after
// another on the same page until the save goes through.
TEST_F(PrefixPagesTest, RepairOrderAndNegotiationChecksOfSaving)
{
    TPrefixKindPage *page = modify(QStringLiteral("MU"));
    // Printing by itself needs copy texts or a count; this series has neither.
    ASSERT_TRUE(page->Flag(QStringLiteral("AUTOPRINT"))->isChecked());
    save();
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("Automatikus nyomtatáshoz példányszöveg vagy példányszám szükséges!"));
    // Automatic printing is switched off, so that the next refusals are about something else than
    // missing copies.
    QTest::keyClick(page->Flag(QStringLiteral("AUTOPRINT")), Qt::Key_Space);
    ASSERT_FALSE(page->Flag(QStringLiteral("AUTOPRINT"))->isChecked());
    const int customerPays = rowOfType(page, 1);
    ASSERT_EQ(page->clb_items->item(customerPays)->checkState(), Qt::Checked);
    // The default closing type stays an item.
    tick(page->clb_items, customerPays, false);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Az alapértelmezett végbizonylat típus nem vehető ki!"));
    EXPECT_EQ(page->clb_items->item(customerPays)->checkState(), Qt::Checked);
    // A warranty partner without a warranty closing is refused.
    QComboBox *partner = page->Combo(QStringLiteral("GUAR_CUSTOMER"));
    const int nagy = rows(QStringLiteral("select cus_id from customer where cus_name = 'Nagy Bt.'")).value(0).toInt();
    ASSERT_GT(nagy, 0);
    {
        // The hook is shared by the whole program, so the block clears it as soon as the partner
        // is chosen.
        const auto restore = qScopeGuard([] { TNeighbourServices::CustomerChooserHook() = nullptr; });
        // The chooser gives back the customer's id and writes the name into the text it was
        // handed. The box has to take over both.
        TNeighbourServices::CustomerChooserHook() = [nagy](QWidget *, int, QString &text, int) {
            text = QStringLiteral("Nagy Bt.");
            return nagy;
        };
        // The key goes to the box, so the box gets the focus first.
        partner->setFocus();
        QTest::keyClick(partner, Qt::Key_F2);
    }
    ASSERT_EQ(partner->currentText(), QStringLiteral("Nagy Bt."));
    save();
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("Ha garanciát fizető partnert adnak, akkor garanciális végbizonylat típus kötelező!"));
    EXPECT_TRUE(editor->isModify);
    // The empty entry withdraws the partner, which leaves the origin as the one change still to be
    // saved.
    partner->setCurrentIndex(0);
    // The origin decides the UGK flag.
    QComboBox *origin = page->Combo(QStringLiteral("CAR_ORIGN_ID"));
    origin->setCurrentIndex(origin->findData(2));
    save();
    EXPECT_FALSE(editor->isModify) << dialogs.messages().join(u'|').toStdString();
    // The origin 2 makes ugk_prefix "y" without a field of its own being touched.
    EXPECT_EQ(rows(QStringLiteral("select car_orign_id, ugk_prefix, def_wkstat_id, use_fix_price from prefix where "
                                  "prefix_value = 'MU'")),
              QStringList{QStringLiteral("2|y|2|c")});

    page = modify(QStringLiteral("TN"));
    ASSERT_EQ(page->clb_items->item(rowOfType(page, 1))->checkState(), Qt::Checked);
    // A negotiation prefix needs at least one item. Its only ticked type is taken away, the save
    // is refused, and another type makes it valid again.
    tick(page->clb_items, rowOfType(page, 1), false);
    save();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Prefix tétel választása kötelező!"));
    tick(page->clb_items, rowOfType(page, 2), true);
    save();
    EXPECT_FALSE(editor->isModify) << dialogs.messages().join(u'|').toStdString();
    // The single row left is type 2, so the item that was unticked has been removed from the table
    // too.
    EXPECT_EQ(rows(QStringLiteral("select vhc_neg_item_type_id from prefix_items where prefix_id = 14")),
              QStringList{QStringLiteral("2")});
}

// An empty required field stops the save with the required-fields message naming it, and
// the focus goes to it.
TEST_F(PrefixPagesTest, AnEmptyRequiredFieldIsNamedOnSaving)
{
    // The first entry of the list is the empty one, so choosing it withdraws a value that was
    // there on opening.
    TPrefixKindPage *page = modify(QStringLiteral("SZ"));
    QComboBox *type = page->Combo(QStringLiteral("INV_TYPE_ID"));
    ASSERT_TRUE(type);
    type->setCurrentIndex(0);
    save();
    // The field is named by its caption, on a line of its own below the general sentence.
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Kérem, töltse ki a kötelező mezőket!\nSzámla típus"));
    EXPECT_TRUE(editor->isModify);
    QTest::mouseClick(editor->b_cancel, Qt::LeftButton);
}

TEST_F(PrefixPagesTest, TheLogButtonOpensThePrefixsChangeLog)
{
    QVariantList opened;
    TModuleOpeners::Register(QStringLiteral("ShowMixedLog"), [&opened](QWidget *, const QVariantList &args) {
        opened = args;
        return true;
    });
    modify(QStringLiteral("SZ"));
    QTest::mouseClick(editor->b_log, Qt::LeftButton);
    TModuleOpeners::Unregister(QStringLiteral("ShowMixedLog"));
    // The log is asked for by table and record id, and the third argument is the title made of the
    // prefix and its name.
    EXPECT_EQ(opened, (QVariantList{QStringLiteral("PREFIX"), 1, QStringLiteral("SZ Kimenő számla")}));
}

// The layout applies to all numbers, so it can be set only before the first prefix exists. The
// test first sees it locked and then empties the tables.
TEST_F(PrefixPagesTest, TheNumberLayoutIsSetOnlyWhileNoPrefixExists)
{
    // With prefixes the layout is fixed (and a Hungarian installation does not show it).
    EXPECT_FALSE(editor->pctrl_main->isTabVisible(2));
    EXPECT_FALSE(editor->rb_prfix_mod->isEnabled());
    // The window is closed before its rows are deleted, and a new one is opened later because this
    // one has read the old state.
    editor.reset();
    // The rows that refer to prefixes go first and the prefixes last.
    serverSql(QStringLiteral("delete from prefix_items"));
    serverSql(QStringLiteral("delete from serial_number"));
    serverSql(QStringLiteral("delete from prefix_site"));
    serverSql(QStringLiteral("delete from prefix_brand"));
    serverSql(QStringLiteral("delete from prefix"));
    // The default country is changed as well, since the page stays hidden for the Hungarian one.
    // This has to happen before the editor is built.
    QVariant czech;
    ASSERT_TRUE(JsonParseVar(QStringLiteral(R"({"country_code_id": 3, "country_code_guid": "", "country_code_iso_code":
        "CZ", "country_code_eu_member": "y", "country_code_deleted": "", "country_code_description": "Csehország",
        "country_code_memo": ""})"),
                             czech));
    Tdata_mod::Instance()->SetDefaultCountryData(czech);
    editor = std::make_unique<Tprefix_editor_frm>();
    editor->show();
    ASSERT_TRUE(editor->pctrl_main->isTabVisible(2));
    ASSERT_TRUE(editor->rb_prfix_mod->isEnabled());
    // Reached by its tab.
    QTabBar *tabs = editor->pctrl_main->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(editor->pctrl_main->indexOf(editor->ts_prefix)).center());
    ASSERT_EQ(editor->pctrl_main->currentWidget(), editor->ts_prefix);
    // The prefix gets a length of 2, the site code the third place, the year no place within the
    // prefix and two digits at the end.
    editor->ce_prefix_full_length->setValue(2);
    editor->ce_prefix_site->setValue(3);
    editor->ce_prefix_year->setValue(0);
    editor->ce_prefix_year_length->setValue(2);
    qiro::test::typeText(editor->eb_prefix_char, QStringLiteral("/"));
    // Padded to four, the site code third, six serial digits, the separator, two year places.
    const QString site = Tdata_mod::Instance()->OwnSiteData().prefix_code.left(1);
    ASSERT_FALSE(site.isEmpty());
    EXPECT_EQ(editor->lbl_sample->text(), QStringLiteral("XX") + site + QStringLiteral("X999999/YY"));
    // The click on this button is what stores the layout. Up to here the fields changed the sample
    // alone.
    QTest::mouseClick(editor->rb_prfix_mod, Qt::LeftButton);
    // The numbers are stored in num_value and the separator in str_value, so one of the two
    // columns is empty in each row.
    EXPECT_EQ(rows(QStringLiteral("select p.code, nvl(b.num_value, ''), nvl(b.str_value, '') from system_params p, "
                                  "system_params_brand b where b.param_id = p.param_id and p.code in "
                                  "('prefix_full_length', 'prefix_site', 'prefix_char') order by p.code")),
              (QStringList{QStringLiteral("prefix_char||/"), QStringLiteral("prefix_full_length|2|"),
                           QStringLiteral("prefix_site|3|")}));
}

// F2 in the service category, labour category and cost centre boxes opens the register's
// chooser with the box's value and takes what it chooses.
TEST_F(PrefixPagesTest, F2ChoosesTheServiceCategoryLabourCategoryAndCostCentre)
{
    // The first map notes the value each chooser was opened with and the second holds the answer
    // it has to give, both under the column's name.
    QHash<QString, int> asked;
    QHash<QString, int> chosen;
    const auto savedWorkType = TWorkshopServices::WorkTypeHook();
    const auto savedCategory = TWorkshopServices::LabourCategoryHook();
    const auto savedCostCover = TNeighbourServices::ChooseCostCoverSlot();
    const auto restore = qScopeGuard([&] {
        TWorkshopServices::WorkTypeHook() = savedWorkType;
        TWorkshopServices::LabourCategoryHook() = savedCategory;
        TNeighbourServices::ChooseCostCoverSlot() = savedCostCover;
    });
    TWorkshopServices::WorkTypeHook() = [&](int current) {
        asked.insert(QStringLiteral("WORKTYPE_ID"), current);
        return chosen.value(QStringLiteral("WORKTYPE_ID"));
    };
    TWorkshopServices::LabourCategoryHook() = [&](int current, bool, bool) {
        asked.insert(QStringLiteral("CAT_ID"), current);
        return chosen.value(QStringLiteral("CAT_ID"));
    };
    TNeighbourServices::ChooseCostCoverSlot() = [&](int current) {
        asked.insert(QStringLiteral("COSTCOVER_ID"), current);
        return chosen.value(QStringLiteral("COSTCOVER_ID"));
    };
    // The repair order's prefix has the two categories, the invoice's the cost centre.
    const struct
    {
        const char *prefix;
        QList<const char *> columns;
    } kinds[] = {{"MU", {"WORKTYPE_ID", "CAT_ID"}}, {"SZ", {"COSTCOVER_ID"}}};
    for (const auto &k : kinds) {
        // The SetUp window serves the first kind. For the second a new one is opened, since the
        // first is still in the middle of a change.
        if (k.prefix != kinds[0].prefix) {
            editor.reset();
            editor = std::make_unique<Tprefix_editor_frm>();
            editor->show();
        }
        TPrefixKindPage *page = modify(QString::fromLatin1(k.prefix));
        for (const char *column : k.columns) {
            const QString name = QLatin1String(column);
            QComboBox *box = page->Combo(name);
            ASSERT_TRUE(box) << column;
            ASSERT_GT(box->count(), 1) << column;
            // The chooser answers with the box's last entry, another than the one shown.
            const int last = box->itemData(box->count() - 1).toInt();
            // The box starts on its empty entry, so the chooser has to be given 0. The lookup
            // below falls back to -1, which tells a chooser that was not asked from one that was
            // asked with 0.
            box->setCurrentIndex(0);
            chosen.insert(name, last);
            QTest::keyClick(box, Qt::Key_F2);
            EXPECT_EQ(asked.value(name, -1), 0) << column;
            EXPECT_EQ(box->currentData().toInt(), last) << column;
        }
    }
}

// Delete works on the booking code list but leaves the bank list alone, where the entry stays
// chosen.
TEST_F(PrefixPagesTest, DeleteEmptiesALinkedListAndF2ChoosesABookingCode)
{
    TPrefixKindPage *page = modify(QStringLiteral("SZ"));
    QComboBox *book = page->Combo(QStringLiteral("DEF_INV_BOOK_ID"));
    QComboBox *bank = page->Combo(QStringLiteral("DEF_BANK_ID"));
    bank->setCurrentIndex(1);
    QTest::keyClick(bank, Qt::Key_Delete);
    EXPECT_EQ(bank->currentIndex(), 1);
    // The click for the chooser is prepared before F2 opens it, and the chooser's focused row is
    // the one taken.
    qiro::test::clickInNextModal(QStringLiteral("b_ok"), editor.get());
    QTest::keyClick(book, Qt::Key_F2);
    EXPECT_EQ(book->currentText(), QStringLiteral("911 Alkatrész értékesítés"));
    // After the choice the list holds a value, so the Delete that follows has something to empty.
    QTest::keyClick(book, Qt::Key_Delete);
    EXPECT_EQ(book->currentData().toInt(), 0);
}

// The invoice page offers repair-order issues as a movement type only where the club
// interface is installed, and its export captions name imports on an incoming series.
TEST_F(PrefixPagesTest, TheInvoicePagesMovementTypesAndExportCaptionsFollowTheInstallationAndTheDirection)
{
    // A series that has already given numbers keeps its direction, so its numbering is removed
    // before the direction is switched below.
    serverSql(QStringLiteral("delete from serial_number where prefix_id in (select prefix_id from prefix where "
                             "prefix_value = 'SZ')"));
    TPrefixKindPage *page = modify(QStringLiteral("SZ"));
    QComboBox *moveType = page->Combo(QStringLiteral("MOVETYPE_ID"));
    EXPECT_EQ(moveType->findData(16), -1) << "the demo installation has no club interface";
    // The other movement types are there, so the missing one is left out on its own and the list
    // is not simply empty.
    EXPECT_GE(moveType->findData(1), 0);
    auto *form = page->box->findChild<QFormLayout *>();
    ASSERT_TRUE(form);
    // Reads the caption from the form each time, because the label's text changes with the
    // direction.
    const auto exportLabel = [&] {
        auto *label = qobject_cast<QLabel *>(form->labelForField(page->Combo(QStringLiteral("EXPORT_PREFIX"))));
        return label ? label->text() : QString();
    };
    EXPECT_EQ(exportLabel(), QStringLiteral("Export prefix"));
    QTest::mouseClick(page->rb_in, Qt::LeftButton);
    EXPECT_EQ(exportLabel(), QStringLiteral("Import prefix"));
    EXPECT_EQ(page->Flag(QStringLiteral("IS_EXPORT"))->text(), QStringLiteral("Ez import prefix"));
    // Switching back has to restore the export wording, so the captions follow the direction both
    // ways.
    QTest::mouseClick(page->rb_out, Qt::LeftButton);
    EXPECT_EQ(exportLabel(), QStringLiteral("Export prefix"));
    QTest::mouseClick(editor->b_cancel, Qt::LeftButton);

    // The interface is added while no editor is open, and a new login follows, so both the session
    // and the page start with it installed.
    editor.reset();
    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('MotorligaInterface', "
                             "'send_customer')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    editor = std::make_unique<Tprefix_editor_frm>();
    editor->show();
    page = modify(QStringLiteral("SZ"));
    EXPECT_GE(page->Combo(QStringLiteral("MOVETYPE_ID"))->findData(16), 0);
}

// The brand and site lists of a kind page show where the main window shows those
// choices and offer the site's brands; a stored brand of another site stays checked.
TEST_F(PrefixPagesTest, TheBrandAndSiteListsOfAPageFollowTheMainWindow)
{
    // The expected names come from the server, sorted by name like the list they are compared
    // with.
    const QStringList offered =
        rows(QStringLiteral("select b.brand from ncar_brand b, site_brand s where s.brand_id = b.brand_id and "
                            "s.site_id = %1 order by 1")
                 .arg(dm->CurrentSiteId()));
    const QStringList other = rows(QStringLiteral("select brand_id from ncar_brand where brand_id not in (select "
                                                  "brand_id from site_brand where site_id = %1) order by 1")
                                       .arg(dm->CurrentSiteId()));
    ASSERT_FALSE(other.isEmpty());
    // Series 6, which is AJ, gets a brand that the session's site does not sell, in addition to
    // its own.
    serverSql(QStringLiteral("INSERT INTO prefix_brand VALUES (6, %1)").arg(other.first()));
    TPrefixKindPage *page = modify(QStringLiteral("AJ"));
    EXPECT_FALSE(page->dbc_brands->isVisibleTo(page)) << "no main window";
    EXPECT_FALSE(page->dbc_sites->isVisibleTo(page));
    QTest::mouseClick(editor->b_cancel, Qt::LeftButton);

    // The first part ran without a main window. This login brings one, and its two boxes are shown
    // before the editor is built.
    editor.reset();
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    TMainForm *main = TMainForm::Instance();
    ASSERT_TRUE(main && main->e_brand && main->e_site);
    main->e_brand->setVisible(true);
    main->e_site->setVisible(true);
    editor = std::make_unique<Tprefix_editor_frm>();
    editor->show();
    page = modify(QStringLiteral("AJ"));
    ASSERT_TRUE(page->dbc_brands->isVisibleTo(page));
    EXPECT_TRUE(page->dbc_sites->isVisibleTo(page));
    QStringList listed, checked;
    // An entry whose text starts with '#' is the stored brand that the site does not sell. It is
    // kept out of the offered names but still counts among the checked ones.
    for (int i = 0; i < page->dbc_brands->count(); ++i) {
        const QListWidgetItem *item = page->dbc_brands->item(i);
        if (!item->text().startsWith(u'#'))
            listed << item->text();
        if (item->checkState() == Qt::Checked)
            checked << item->data(Qt::UserRole).toString();
    }
    listed.sort();
    EXPECT_EQ(listed, offered);
    EXPECT_EQ(checked, (QStringList{QStringLiteral("1"), other.first()}));
    // Saved without a change to the list, both brands have to be in the table, so the foreign one
    // is not lost because it is not on offer.
    save();
    EXPECT_FALSE(editor->isModify) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows(QStringLiteral("select brand_id from prefix_brand where prefix_id = 6 order by 1")),
              (QStringList{QStringLiteral("1"), other.first()}));
}

// The internal voucher's list-price flag shows in the list-price voucher mode only; the
// repair order without its brand list takes the session's brand for the format offset;
// a service category brings its default labour category to an empty one.
TEST_F(PrefixPagesTest, TheListPriceFlagTheOffsetBrandAndTheDefaultLabourCategory)
{
    const bool before = ListPriceVoucherMode();
    const auto restore = qScopeGuard([before] { SetListPriceVoucherMode(before); });
    // The prefix is opened again for each mode, since the flag is shown or hidden for the mode in
    // force at the time.
    for (const bool mode : {false, true}) {
        SetListPriceVoucherMode(mode);
        TPrefixKindPage *page = modify(QStringLiteral("BB"));
        EXPECT_EQ(page->Flag(QStringLiteral("PRINT_SELLPRICE"))->isVisibleTo(page), mode) << mode;
        QTest::mouseClick(editor->b_cancel, Qt::LeftButton);
    }

    // The brand is set before the page is opened. The page has no visible brand list here, so it
    // can only go by the session's brand.
    dm->SetCurrentBrand(1, QStringLiteral("PEUGEOT"));
    TPrefixKindPage *page = modify(QStringLiteral("MU"));
    ASSERT_FALSE(page->dbc_brands->isVisibleTo(page));
    auto *form = page->box->findChild<QFormLayout *>();
    // For this brand the row of the format offset is visible and the row of the default format is
    // hidden.
    EXPECT_TRUE(form->isRowVisible(page->Field(QStringLiteral("SHIFT_HOR"))));
    EXPECT_FALSE(form->isRowVisible(page->Field(QStringLiteral("DEFAULT_FORMAT_ID"))));

    // Only categories with a default are read, as lines of the category and its default.
    const QStringList defaults = rows(QStringLiteral("select worktype_id, def_category from work_type where "
                                                     "def_category is not null order by 1"));
    ASSERT_FALSE(defaults.isEmpty());
    QComboBox *category = page->Combo(QStringLiteral("CAT_ID"));
    QComboBox *worktype = page->Combo(QStringLiteral("WORKTYPE_ID"));
    // Both boxes are emptied, because the default is taken over only where no labour category is
    // chosen yet.
    worktype->setCurrentIndex(0);
    category->setCurrentIndex(0);
    worktype->setFocus();
    // The choice is made by key, so it reaches the page as a user's choice. Down moves from the
    // empty entry to the first category.
    QTest::keyClick(worktype, Qt::Key_Down);
    const QString chosen = QString::number(worktype->currentData().toInt());
    // Finds the default of the category that the key has reached. An empty result would mean that
    // this category has none, and the test stops there.
    QString expected;
    for (const QString &d : defaults)
        if (d.section(u'|', 0, 0) == chosen)
            expected = d.section(u'|', 1);
    ASSERT_FALSE(expected.isEmpty()) << chosen.toStdString();
    EXPECT_EQ(QString::number(category->currentData().toInt()), expected);
}

// An item's series is chosen among those of the brands ticked on the page: with only
// brand 2 ticked the quotation series of brand 1 is not offered, and the one series
// left is taken without a window.
TEST_F(PrefixPagesTest, AnItemsSeriesIsChosenForTheBrandsTickedOnThePage)
{
    // The brand list shows only with the main window's brand box, so the session and the editor
    // are started again with it.
    editor.reset();
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    TMainForm *main = TMainForm::Instance();
    ASSERT_TRUE(main && main->e_brand);
    main->e_brand->setVisible(true);
    editor = std::make_unique<Tprefix_editor_frm>();
    editor->show();
    // Exactly two live quotation series are expected. With a third one the page might have to ask,
    // and the check below would fail for another reason.
    ASSERT_EQ(rows(QStringLiteral("select prefix_value from prefix where prefix_group_id = 1 and deleted is null "
                                  "order by 1")),
              (QStringList{QStringLiteral("AJ"), QStringLiteral("SZAJ")}));
    TPrefixKindPage *page = modify(QStringLiteral("SZ"));
    ASSERT_TRUE(page->dbc_brands->isVisibleTo(page));
    // The ticks are set by brand id for the whole list, so whatever was stored for the prefix is
    // replaced by brand 2 alone.
    for (int i = 0; i < page->dbc_brands->count(); ++i)
        page->dbc_brands->item(i)->setCheckState(page->dbc_brands->item(i)->data(Qt::UserRole).toInt() == 2
                                                     ? Qt::Checked
                                                     : Qt::Unchecked);
    const int quotation = rowOfType(page, 6);
    ASSERT_GE(quotation, 0);
    {
        // A window would mean both series were offered: it is left without a choice.
        QObject scope;
        // The prepared answer is tied to an object of this block and ends with it, so it cannot
        // close a later dialog. If a window did open, it would be rejected and the row would stay
        // unticked.
        qiro::test::answerNextModal(QDialog::Rejected, &scope);
        tick(page->clb_items, quotation, true);
    }
    EXPECT_EQ(page->clb_items->item(quotation)->checkState(), Qt::Checked);
    // The tick alone would not show which series was taken, so its text is checked too.
    EXPECT_EQ(page->items[quotation].itemPrefixText, QStringLiteral("SZAJ"));
}

// The warranty partner of a repair-order series is chosen in the customer chooser (its
// button or F2), starting from the partner shown, not from a list of the whole register;
// a stored partner shows its name.
TEST_F(PrefixPagesTest, TheWarrantyPartnerComesFromTheCustomerChooser)
{
    // The customer is found by name, since ids may differ between data sets.
    const int nagy = rows(QStringLiteral("select cus_id from customer where cus_name = 'Nagy Bt.'")).value(0).toInt();
    ASSERT_GT(nagy, 0);
    serverSql(QStringLiteral("UPDATE prefix SET guar_customer = %1 WHERE prefix_value = 'MU'").arg(nagy));
    TPrefixKindPage *page = modify(QStringLiteral("MU"));
    QComboBox *partner = page->Combo(QStringLiteral("GUAR_CUSTOMER"));
    EXPECT_EQ(partner->currentText(), QStringLiteral("Nagy Bt."));
    EXPECT_LE(partner->count(), 2) << "the empty entry and the stored partner";
    // Any other customer will do for the answer, as long as its id differs from the stored
    // partner's.
    const int other = rows(QStringLiteral("select max(cus_id) from customer where cus_id <> %1").arg(nagy)).value(0).toInt();
    ASSERT_GT(other, 0);
    QList<int> asked;
    const auto restore = qScopeGuard([] { TNeighbourServices::CustomerChooserHook() = nullptr; });
    TNeighbourServices::CustomerChooserHook() = [&asked, other](QWidget *, int current, QString &text, int) {
        asked << current;
        text = QStringLiteral("Másik partner");
        return other;
    };
    auto *button = page->findChild<QPushButton *>(QStringLiteral("workform_b_guar_customer"));
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // The chooser was opened once and started from the stored partner.
    EXPECT_EQ(asked, QList<int>{nagy});
    EXPECT_EQ(partner->currentData().toInt(), other);
    EXPECT_EQ(partner->currentText(), QStringLiteral("Másik partner"));
}

// Where the page shows no brand list the item's series is chosen for the session's brand:
// the quotation series of brand 2 is not offered to a brand 1 session.
TEST_F(PrefixPagesTest, WithoutThePagesBrandListAnItemsSeriesKeepsToTheSessionsBrand)
{
    // The series 5501 is tied to brand 2 and the session is set to brand 1, which leaves one
    // quotation series to choose from.
    serverSql(QStringLiteral("INSERT INTO prefix_brand VALUES (5501, 2)"));
    dm->SetCurrentBrand(1, QStringLiteral("VW"));
    TPrefixKindPage *page = modify(QStringLiteral("SZ"));
    ASSERT_FALSE(page->dbc_brands->isVisibleTo(page));
    const int quotation = rowOfType(page, 6);
    ASSERT_GE(quotation, 0);
    {
        QObject scope;
        // As no window should open, the prepared answer is a rejection. It would leave the row
        // without a series and so fail the check on AJ.
        qiro::test::answerNextModal(QDialog::Rejected, &scope);
        tick(page->clb_items, quotation, true);
    }
    EXPECT_EQ(page->items[quotation].itemPrefixText, QStringLiteral("AJ"));
}

// The ordered job types of a repair-order series are those of its service category, the
// first five of them, or the first eight for PEUGEOT; choosing another category lists its own.
TEST_F(PrefixPagesTest, TheOrderedJobTypesAreTheServiceCategorysFirstOnes)
{
    // Category 2 gets seven types, 11 to 17, which is more than five and fewer than eight.
    // Category 3 gets the type 18 alone.
    for (int id = 11; id <= 17; ++id)
        serverSql(QStringLiteral("INSERT INTO job_type (job_type_id, job_type_name, worktype_id) VALUES (%1, 'Típus %1', 2)")
                      .arg(id));
    serverSql(QStringLiteral("INSERT INTO job_type (job_type_id, job_type_name, worktype_id) VALUES (18, 'Típus 18', 3)"));
    // The added types are recognised by their ids above 10 and removed at the end, also when the
    // test stops early.
    const auto cleanup = qScopeGuard([this] { serverSql(QStringLiteral("DELETE FROM job_type WHERE job_type_id > 10")); });
    // The limit shows in the first case, which ends at 15. With PEUGEOT all seven types fit under
    // the limit of eight, and category 3 lists its single type.
    const struct
    {
        const char *brand;
        int category;
        QList<int> listed;
    } cases[] = {
        {"VW", 2, {11, 12, 13, 14, 15}},
        {"VW", 3, {18}},
        {"PEUGEOT", 2, {11, 12, 13, 14, 15, 16, 17}},
    };
    for (const auto &c : cases) {
        // The brand is set before the prefix is opened, so the page is built with the limit that
        // belongs to it.
        dm->SetCurrentBrand(1, QString::fromLatin1(c.brand));
        TPrefixKindPage *page = modify(QStringLiteral("MU"));
        QComboBox *worktype = page->Combo(QStringLiteral("WORKTYPE_ID"));
        QComboBox *jobType = page->Combo(QStringLiteral("JOB_TYPE_ID"));
        worktype->setCurrentIndex(worktype->findData(c.category));
        ASSERT_EQ(worktype->currentData().toInt(), c.category) << c.brand;
        QList<int> listed;
        // The empty entry has no positive id and is skipped, so the list holds real job types
        // only.
        for (int i = 0; i < jobType->count(); ++i)
            if (jobType->itemData(i).toInt() > 0)
                listed << jobType->itemData(i).toInt();
        EXPECT_EQ(listed, c.listed) << c.brand << " " << c.category;
        // For category 3 the type 11 is not found, and the text of a missing entry is empty. For
        // category 2 the entry has to show a name and not just carry an id.
        EXPECT_EQ(jobType->itemText(jobType->findData(11)).isEmpty(), c.category != 2) << c.brand;
        QTest::mouseClick(editor->b_cancel, Qt::LeftButton);
    }
}
