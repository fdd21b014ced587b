// The profit-sharing rules over the reference server: the rules of one document kind, a new
// rule with its refusals, and deleting and restoring a rule.

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "documents/prefixes/prefixeditor.h"
#include "documents/prefixes/prefixpages.h"
#include "shell/moduleopeners.h"
#include "statistics/common/statisticsmodule.h"
#include "statistics/profit/dividemargin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace choosertest;

namespace {

// Seeds four profit-sharing rules on the reference server, then works the rules window as a user
// would and checks both what it shows and what the database holds. Each test sets up its OnModal
// callback before the window opens, because the callback is what reads the window and closes it.
// Values gathered inside go into locals of the test and are compared once answered() confirms that
// the callback ran. The grid is read through ids(), the stored row through rule(), so a display
// error and a storage error show up separately.
class DivideMarginTest : public ChooserSessionTest
{
protected:
    // The base set-up comes first because the statements below already need the server. Deleting
    // the id range before the insert lets the same fixed ids be used again.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterStatisticsModule();
        // Rules of this test only: invoice type 3 alone, with an internal voucher type, a
        // deleted one, and one of internal voucher type 2.
        serverSql(QStringLiteral("delete from divide_margin where id between 38101 and 38199"));
        // Each rule has its own share, so a share seen in the grid identifies its row: 30 is
        // 38101, 20 is 38102, 10 is the deleted 38103 and 40 is 38104.
        serverSql(QStringLiteral("insert into divide_margin (id, inv_type_id, wptype_id, temptype_id, "
                                 "worktype_id, agazat_1, margin_1, "
                                 "agazat_2, deleted) values (38101, 3, null, null, null, 1, 30, 2, null), "
                                 "(38102, 3, 2, null, null, 1, 20, "
                                 "2, null), (38103, 3, null, 1, null, 2, 10, 1, 'y'), (38104, null, 2, null, "
                                 "null, 2, 40, 1, null)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // Returns the texts of the MARGIN_1 column, not record ids. They are sorted as text, so
    // expectations don't depend on the grid's row order. The column must exist, since its index is
    // taken directly.
    static QStringList ids(TMasterRegisterForm *w)
    {
        QStringList out;
        TZcxGridDBColumn *margin = w->tv->ColumnByFieldName(QStringLiteral("MARGIN_1"));
        for (int row = 0; row < w->tv->RowCount(); ++row)
            out << w->tv->CellText(row, margin->Index());
        out.sort();
        return out;
    }

    // Packs six columns of a rule into one text, with '-' for a null type or deletion mark; the
    // untouched 38101 reads 3/-/1/30/2/-. The condition is appended as it stands, so it must be
    // complete SQL that picks a single row.
    QString rule(const QString &where)
    {
        return serverValue(
            QStringLiteral("select nvl(inv_type_id, '-') || '/' || nvl(wptype_id, '-') || '/' || "
                           "agazat_1 || '/' || margin_1 || '/' || agazat_2 || '/' || nvl(deleted, '-') "
                           "from divide_margin where ") +
            where);
    }
};

TEST_F(DivideMarginTest, AnInvoiceTypeListsItsRulesWithoutAnInternalVoucherType)
{
    QStringList shown, withDeleted;
    // Starts as the opposite of the expected value, so the check can't pass unless the callback
    // has really set it.
    bool voucherColumn = true;
    OnModal<Tdivide_margin_frm> user([&](Tdivide_margin_frm *w) {
        shown = ids(w);
        voucherColumn = w->tv->ColumnByFieldName(QStringLiteral("WORKFORM_PAYTYPE_NAME"))->Visible();
        // Showing deleted rules too adds 38103, so the second reading holds 10,00 besides 30,00.
        w->cbx_deleted_too->click();
        withDeleted = ids(w);
        w->reject();
    });
    // Here -1 stands for no internal voucher type. With invoice type 3 the list holds 38101 but
    // not 38102, which has voucher type 2 as well.
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowDivideMargin"), {3, -1, 0, 0},
                                     QStringLiteral("statistics")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(shown, QStringList{QStringLiteral("30,00")}) << shown.join(u'|').toStdString();
    EXPECT_EQ(withDeleted, (QStringList{QStringLiteral("10,00"), QStringLiteral("30,00")}));
    EXPECT_FALSE(voucherColumn);

    // From an internal voucher prefix: its type without an invoice type.
    OnModal<Tdivide_margin_frm> voucher([&](Tdivide_margin_frm *w) {
        shown = ids(w);
        w->reject();
    });
    // The reverse case: 38102 also has voucher type 2, but its invoice type 3 keeps it out, so
    // only the 40 of 38104 is left.
    ShowDivideMargin(-1, 2, 0, 0);
    ASSERT_TRUE(voucher.answered());
    EXPECT_EQ(shown, QStringList{QStringLiteral("40,00")});
}

TEST_F(DivideMarginTest, ANewRuleNeedsAKeyAndBothDepartments)
{
    bool voucherField = true, invoiceField = false;
    QString besideShare;
    QStringList leftAligned;
    QStringList refusals;
    OnModal<Tdivide_margin_frm> user([&](Tdivide_margin_frm *w) {
        // The inner callback must be in place before the new-record button is clicked, because the
        // edit dialog opens during that click.
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            invoiceField = d->Field(QStringLiteral("dbc_inv_type"))->isVisible();
            voucherField = d->Field(QStringLiteral("dbc_wptype"))->isVisible();
            // The share's unit stands right of it; the labels stand right against their fields.
            int row = -1, column = 0, rows = 0, columns = 0;
            // Finds the cell just right of the field, whatever its width: a field in column 1
            // spanning 2 columns has its neighbour in column 3.
            d->editLayout->getItemPosition(d->editLayout->indexOf(d->Field(QStringLiteral("e_margin_1"))), &row,
                                           &column, &rows, &columns);
            if (QLayoutItem *item = d->editLayout->itemAtPosition(row, column + columns))
                if (auto *label = qobject_cast<QLabel *>(item->widget()))
                    besideShare = label->text();
            // Collects the names of fields whose label isn't right-aligned, so a failure tells
            // which ones. A field without a label is passed over.
            for (const char *field : {"dbc_inv_type", "dbc_temptype", "dbc_worktype", "dbc_wptype", "dbc_agazat_1",
                                      "dbc_agazat_2", "e_margin_1"})
                if (QLabel *label = d->FieldLabel(QLatin1String(field));
                    label && !(d->editLayout->itemAt(d->editLayout->indexOf(label))->alignment() & Qt::AlignRight))
                    leftAligned << QLatin1String(field);
            // Only the first department is filled before the first OK. The refusal leaves the
            // dialog open, so the same dialog can be completed below.
            d->SetValue(QStringLiteral("dbc_agazat_1"), 1);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            d->SetValue(QStringLiteral("dbc_agazat_2"), 2);
            // 150 is above the upper limit on purpose; the stored rule read back below has 100.
            d->SetValue(QStringLiteral("e_margin_1"), 150);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        refusals = dialogs.messages();
        w->reject();
    });
    ShowDivideMargin(3, -1, 0, 0);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(invoiceField);
    EXPECT_FALSE(voucherField);
    EXPECT_EQ(besideShare, QStringLiteral("%"));
    EXPECT_EQ(leftAligned, QStringList()) << leftAligned.join(u'|').toStdString();
    // Exactly one message is expected: the first OK is refused for the missing department, the
    // second is accepted silently.
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Mindkét ágazatot meg kell adni!")});
    // The share stops at 100.
    EXPECT_EQ(rule(QStringLiteral("id not between 38101 and 38199 and inv_type_id = 3")),
              QStringLiteral("3/-/1/100/2/-"));

    // Without any key the rule is refused.
    dialogs.clear();
    // Both departments are given this time, so the only thing left to refuse is the missing key.
    OnModal<Tdivide_margin_frm> keyless([&](Tdivide_margin_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            d->SetValue(QStringLiteral("dbc_agazat_1"), 1);
            d->SetValue(QStringLiteral("dbc_agazat_2"), 2);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // The refused OK leaves the dialog open, so the callback has to close it itself.
            d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ShowDivideMargin(-1, -1, 0, 0);
    ASSERT_TRUE(keyless.answered());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Legalább egy mezőt meg kell adni!")});
}

TEST_F(DivideMarginTest, ARuleIsDeletedAndRestored)
{
    QString afterDelete, afterRestore;
    OnModal<Tdivide_margin_frm> user([&](Tdivide_margin_frm *w) {
        // The delete button works on the current row, so the rule is located first.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 38101));
        // The answer is queued before the click because the confirmation is asked while the click
        // is being handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // Read from the database while the window is still open. Deletion only sets the mark to
        // 'y'; the row and its values stay.
        afterDelete = rule(QStringLiteral("id = 38101"));
        // A deleted rule is listed only with this box ticked. It must be located again in the new
        // list, and the same button then restores it.
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 38101));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        afterRestore = rule(QStringLiteral("id = 38101"));
        w->reject();
    });
    ShowDivideMargin(3, -1, 0, 0);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(afterDelete, QStringLiteral("3/-/1/30/2/y"));
    // The mark is null again, which rule() shows as '-', and the other values match those seeded.
    EXPECT_EQ(afterRestore, QStringLiteral("3/-/1/30/2/-"));
}

TEST_F(DivideMarginTest, AChangedRuleKeepsItsKindsAndIsNoLongerLocked)
{
    bool invoiceField = false, voucherField = false;
    int current = 0;
    QString lockedDuring;
    OnModal<Tdivide_margin_frm> user([&](Tdivide_margin_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 38104));
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            invoiceField = d->Field(QStringLiteral("dbc_inv_type"))->isVisible();
            voucherField = d->Field(QStringLiteral("dbc_wptype"))->isVisible();
            // Asked while the dialog is open, since the lock exists only during the edit; the last
            // check of this test finds none left.
            lockedDuring = serverValue(QStringLiteral("select record_id from lock_table where table_name = "
                                                      "'DIVIDE_MARGIN'"));
            d->SetValue(QStringLiteral("e_margin_1"), 45.5);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        // After saving, the window must still stand on the changed rule.
        current = w->CurrentValue(QStringLiteral("ID")).toInt();
        w->reject();
    });
    ShowDivideMargin(-1, 2, 0, 0);
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(invoiceField); // the rule has no invoice type
    EXPECT_TRUE(voucherField);
    EXPECT_EQ(current, 38104);
    EXPECT_EQ(lockedDuring, QStringLiteral("38104"));
    // Only the share differs from the seeded row, 45.5 instead of 40. The database text has a
    // decimal point where the grid shows a comma.
    EXPECT_EQ(rule(QStringLiteral("id = 38104")), QStringLiteral("-/2/2/45.5/1/-"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'DIVIDE_MARGIN'")),
        QStringLiteral("0"));
}

// A rule another user holds is neither changed nor deleted, and the refusal names the rule.
TEST_F(DivideMarginTest, ARuleHeldByAnotherUserIsRefusedWithTheRulesMessage)
{
    // Plants a lock on 38101 under user 2 and another session, so the logged-in admin meets a
    // record held by someone else.
    serverSql(QStringLiteral("insert into lock_table (table_name, record_id, backend, info, user_id, username, "
                             "session_id, lock_begin_date) values ('DIVIDE_MARGIN', '38101', 'default', "
                             "'Nyereség megosztás', 2, 'kissa', 'elsewhere', sysdate)"));
    bool dialogOpened = false;
    OnModal<Tdivide_margin_frm> user([&](Tdivide_margin_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 38101));
        // This callback isn't expected to run. It is there so that a dialog opened by mistake is
        // recorded and closed instead of holding up the test.
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            dialogOpened = true;
            d->reject();
        });
        dialogs.clear();
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        w->reject();
    });
    ShowDivideMargin(3, -1, 0, 0);
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(dialogOpened);
    // Looks for the text within the joined messages, so further wording around it doesn't matter.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(
        GetLangText(1011261, QStringLiteral("A nyereség megosztás szabályt egy másik felhasználó foglalja!"))))
        << dialogs.messages().join(u'|').toStdString();
    // The refused change must leave the stored rule as it was seeded.
    EXPECT_EQ(rule(QStringLiteral("id = 38101")), QStringLiteral("3/-/1/30/2/-"));
}

TEST_F(DivideMarginTest, TheInvoicePrefixOpensTheRulesOfItsInvoiceType)
{
    // Ties the prefix to invoice type 3 before the editor reads it, so its button should lead to
    // the seeded rules.
    serverSql(QStringLiteral("update prefix set inv_type_id = 3 where prefix_value = 'SZ'"));
    Tprefix_editor_frm editor;
    editor.show();
    // The group is chosen by its stored value 0, not by its position in the list.
    editor.dbcb_prefix_group->setCurrentIndex(editor.dbcb_prefix_group->findData(0));
    QTest::mouseClick(editor.btn_search, Qt::LeftButton);
    // Focuses the row whose first column is SZ, because the modify button acts on the focused row.
    for (int r = 0; r < editor.tv->RowCount(); ++r)
        if (editor.tv->CellText(r, 0) == QLatin1String("SZ"))
            editor.tv->SetFocusedRowIndex(r);
    QTest::mouseClick(editor.b_mod_rec, Qt::LeftButton);
    // The editing page must exist after the click, since the button is looked up inside it by
    // object name.
    ASSERT_TRUE(editor.page);
    auto *button = editor.page->findChild<QPushButton *>(QStringLiteral("invoice_b_divide_margin"));
    ASSERT_TRUE(button);
    QStringList shown;
    OnModal<Tdivide_margin_frm> rules([&](Tdivide_margin_frm *w) {
        shown = ids(w);
        w->reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(rules.answered());
    // The same single rule as when the window is opened directly with invoice type 3 and no
    // voucher type.
    EXPECT_EQ(shown, QStringList{QStringLiteral("30,00")});
    QTest::mouseClick(editor.b_cancel, Qt::LeftButton);
}

} // namespace
