// The margin-code import against the reference server offscreen: pasted codes saved with
// their values as pasted, a second save sending nothing, and a refused row ending the
// save with the rows before it written and the list read back.

#include "chooserfixture.h"

#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "framework/appevents.h"
#include "parts/orderfiles/nissanmargin.h"
#include "rpc/memtable.h"
#include "shownerrors.h"

#include <QScopeGuard>

using choosertest::OnModal;

namespace {

// Gives each test one stored code, H3MA with the value 10, and counts what the window still has to
// save and what it sends.
class NissanMarginTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into margin (margin_id, code, description, margin_value) values "
                                 "(12301, 'H3MA', 'Teszt árrés A', 10)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // This test's codes: code=value|name.
    QString codes()
    {
        return serverValue(QStringLiteral("select group_concat(code || '=' || margin_value || '|' || description, ',') "
                                          "from (select * from margin where code like 'H3M%' and deleted is null "
                                          "order by code)"));
    }
    // A row counts as unsaved while its margin_id is empty or not above zero; an empty value
    // converts to 0.
    static int unsaved(Tnissan_margin_frm *w)
    {
        int n = 0;
        const TField *id = w->Rows()->FindField(QStringLiteral("margin_id"));
        for (int r = 0; r < w->Rows()->RecordCount(); ++r)
            n += w->Rows()->ValueAt(r, id).toInt() > 0 ? 0 : 1;
        return n;
    }
    // Taking the sent list also empties it, so each call counts only the imports since the last
    // one.
    int importCalls()
    {
        int n = 0;
        for (const QJsonArray &p : qiro::test::paramsOf(takeSent(), QStringLiteral("db.execute_procedure")))
            n += p.at(0).toString().compare(QLatin1String("IMPORT_MARGIN"), Qt::CaseInsensitive) == 0;
        return n;
    }
};

TEST_F(NissanMarginTest, PastedCodesAreSavedOnceWithTheirValuesAsPasted)
{
    // The starting values are the opposite of what is expected or impossible, so a handler that
    // never ran cannot pass.
    bool saveBefore = true, saveAfterPaste = false, saveAfterSave = true;
    int pendingAfterPaste = -1, pendingAfterSave = -1, firstCalls = -1, secondCalls = -1;
    OnModal<Tnissan_margin_frm> user([&](Tnissan_margin_frm *w) {
        saveBefore = w->b_save->isEnabled();
        // Tab-separated code, value and name, one row per line. H3MB is new and has a decimal
        // comma; H3MA is already stored with 10.
        w->tv_item->PasteText(QStringLiteral("H3MB\t12,5\tTeszt árrés B\nH3MA\t7\tTeszt árrés A új\n"));
        saveAfterPaste = w->b_save->isEnabled();
        pendingAfterPaste = unsaved(w);
        takeSent();
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        firstCalls = importCalls();
        pendingAfterSave = unsaved(w);
        // With nothing left to save the button is disabled and would ignore a click, so the second
        // save calls the handler directly.
        saveAfterSave = w->b_save->isEnabled();
        // Saving again sends nothing: every row read back has its id.
        w->b_saveClick();
        secondCalls = importCalls();
        w->reject();
    });
    ShowModalForm<Tnissan_margin_frm>();
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(saveBefore);
    EXPECT_TRUE(saveAfterPaste);
    // Both rows wait, H3MA too: a pasted row has no id even when its code is already stored.
    EXPECT_EQ(pendingAfterPaste, 2);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(pendingAfterSave, 0);
    EXPECT_FALSE(saveAfterSave);
    EXPECT_EQ(secondCalls, 0);
    // The stored code took the new value and name; the pasted comma arrived as text.
    EXPECT_EQ(codes(), QStringLiteral("H3MA=7|Teszt árrés A új,H3MB=12.5|Teszt árrés B"));
}

TEST_F(NissanMarginTest, ARefusedRowEndsTheSaveAndTheListIsReadBack)
{
    qiro::test::ShownErrors errors;
    const QStringList &shown = errors.refusals;
    int pendingAfter = -1, calls = -1, rows = -1;
    bool saveAfter = true;
    OnModal<Tnissan_margin_frm> user([&](Tnissan_margin_frm *w) {
        // The list may hold other codes, so growth is measured from here.
        const int before = w->Rows()->RecordCount();
        // The middle row has a word where the number belongs, with a good row on each side.
        w->tv_item->PasteText(QStringLiteral("H3MC\t5\tElső\nH3MD\tsok\tRossz\nH3ME\t6\tUtána\n"));
        takeSent();
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        calls = importCalls();
        pendingAfter = unsaved(w);
        rows = w->Rows()->RecordCount() - before;
        saveAfter = w->b_save->isEnabled();
        w->reject();
    });
    ShowModalForm<Tnissan_margin_frm>();
    ASSERT_TRUE(user.answered());
    // H3MC and H3MD are sent; the refusal of H3MD ends the loop before H3ME.
    EXPECT_EQ(calls, 2);
    // Reading the list back drops the two unsaved rows, so nothing is pending and only H3MC is
    // added. H3MD and H3ME have to be pasted again.
    EXPECT_EQ(pendingAfter, 0);
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(saveAfter);
    // Rows are saved one by one: H3MC stays although the next row failed, and H3MA keeps its 10.
    EXPECT_EQ(codes(), QStringLiteral("H3MA=10|Teszt árrés A,H3MC=5|Első"));
    // Stops here unless there is exactly one message, since the next line reads the first.
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.at(0).contains(QStringLiteral("Hibás árrés: sok"))) << shown.at(0).toStdString();
}

} // namespace
