// Pasted customer-type discounts against the reference server offscreen: the reading of
// a pasted row, pasted rows saved and read back with their ids (an existing one
// changed, not doubled), a bad row named with nothing sent, and a user who may only
// read discounts refused by the server.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/formhelpers.h"
#include "controls/zgrid.h"
#include "parts/master/discounts/discountimport.h"
#include "rpc/memtable.h"

#include <QApplication>
#include <QClipboard>

using choosertest::OnModal;

namespace {

// Checks the discount import at two levels: the row reader is called directly with texts, then the
// dialog is run modally against a server session. The fixture seeds a customer type, two margin
// groups and a discount on the first of them. Each dialog test sets up an OnModal callback before
// ShowModalForm, because that call does not return until the callback has pasted, clicked Save and
// closed the window. What the callback saw is kept in local variables and compared afterwards,
// together with the discounts then stored on the server.
TEST(DiscountImportRow, PastedTextsAreReadAsTheSpreadsheetWroteThem)
{
    struct Case
    {
        const char *code, *margin, *percent;
        bool ok;
        int custype;
        double value;
    } cases[] = {
        {"10", "A1", "12,5%", true, 10, 12.5},
        {" 20 ", "B", "$ 7.25", true, 20, 7.25},
        {"10.5", "A1", "3", false, 0, 3},
        {"X1", "A1", "3", false, 0, 3},
        {"10", "A1", "sok", false, 10, 0},
        {"10", "  ", "3", false, 10, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        // A decimal comma, a percent sign or a currency sign is accepted in the percent, so
        // "12,5%" gives 12.5 and "$ 7.25" gives 7.25. The customer type must be a whole number,
        // which is why "10.5" is refused, and a margin code of blanks alone is refused too.
        const TDiscountImportRow row =
            ReadDiscountImportRow(QString::fromUtf8(c.code), QString::fromUtf8(c.margin), QString::fromUtf8(c.percent));
        EXPECT_EQ(row.ok, c.ok);
        // The fields are compared for accepted rows only; in a refused case the numbers in the
        // table are not asserted.
        if (c.ok) {
            EXPECT_EQ(row.custypeCode, c.custype);
            EXPECT_DOUBLE_EQ(row.percent, c.value);
            EXPECT_EQ(row.marginCode, QString::fromUtf8(c.margin).trimmed());
        }
    }
}

class DiscountImportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Pasted rows name the customer type by the number 97101, not by the text code 'T97P'.
        serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code, standard_flag) "
                                 "values (97101, 'T97P', 'Teszt97 csoport', 97101, 'R')"));
        serverSql(QStringLiteral("insert into margin (margin_id, code, description) values (97101, 'T97M', "
                                 "'Teszt97 árrés'), (97102, 'T97N', 'Teszt97 árrés 2')"));
        // Only T97M starts with a discount, 4 percent. A pasted T97M row therefore has to change a
        // record, and a pasted T97N row has to create one.
        serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, custype_id, margin_id, "
                                 "sell_discount) values (97101, 1, 97101, 97101, 4)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // Gives the live discounts of the seeded customer type as one text, "T97M=4" right after
    // SetUp. The inner select sorts by margin_id so that T97M comes before T97N, which the
    // expected strings rely on. A doubled discount would show as a second entry for the same
    // margin code.
    static QString own()
    {
        return QStringLiteral("select group_concat(m.code || '=' || d.sell_discount, ',') from (select * from discount "
                              "order by margin_id) d, margin m where m.margin_id = d.margin_id and d.custype_id = "
                              "97101 and d.discount_head_id = 1 and d.deleted is null");
    }
    // Counts the rows without a server id. An empty discount_id converts to 0, so it counts as
    // unsaved just as a 0 does.
    static int unsaved(Tdiscount_import_frm *w)
    {
        int n = 0;
        const TField *id = w->Rows()->FindField(QStringLiteral("discount_id"));
        for (int r = 0; r < w->Rows()->RecordCount(); ++r)
            n += w->Rows()->ValueAt(r, id).toInt() > 0 ? 0 : 1;
        return n;
    }
};

TEST_F(DiscountImportTest, PastedRowsAreSavedAndComeBackWithTheirIds)
{
    // Each starting value is the opposite of what is expected, or impossible as a count, so a
    // value the callback never set cannot pass.
    bool saveBefore = true, saveAfterPaste = false, saveAfterSave = true;
    int pendingBefore = -1, pendingAfter = -1;
    OnModal<Tdiscount_import_frm> user([&](Tdiscount_import_frm *w) {
        saveBefore = w->b_save->isEnabled();
        // Tabs part the columns and line ends part the rows. The lower-case t97n must still find
        // the margin group T97N.
        w->tv_list->PasteText(QStringLiteral("97101\tT97M\t12,5%\n97101\tt97n\t7\n"));
        saveAfterPaste = w->b_save->isEnabled();
        pendingBefore = unsaved(w);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        pendingAfter = unsaved(w);
        saveAfterSave = w->b_save->isEnabled();
        w->reject();
    });
    ShowModalForm<Tdiscount_import_frm>();
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(saveBefore);
    EXPECT_TRUE(saveAfterPaste);
    EXPECT_EQ(pendingBefore, 2);
    EXPECT_EQ(pendingAfter, 0);
    EXPECT_FALSE(saveAfterSave);
    // The existing discount of the margin group changed; the other one is new.
    EXPECT_EQ(serverValue(own()), QStringLiteral("T97M=12.5,T97N=7"));
}

TEST_F(DiscountImportTest, ABadRowIsNamedAndNothingIsSent)
{
    // Messages shown earlier stay in the list, so the size is noted here and only those after it
    // are looked at.
    const qsizetype seen = dialogs.messages().size();
    OnModal<Tdiscount_import_frm> user([&](Tdiscount_import_frm *w) {
        // The first row is good and the second has the text T97 where the customer type's number
        // belongs. The good row must be held back as well.
        w->tv_list->PasteText(QStringLiteral("97101\tT97N\t5\nT97\tT97M\t3\n"));
        // Empties the record of calls, so that the count below starts at the click on Save.
        takeSent();
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        w->reject();
    });
    ShowModalForm<Tdiscount_import_frm>();
    ASSERT_TRUE(user.answered());
    int calls = 0;
    for (const choosertest::Sent &r : takeSent())
        calls += r.method == QLatin1String("db.execute_procedure") ? 1 : 0;
    EXPECT_EQ(calls, 0);
    const QStringList shown = dialogs.messages().mid(seen);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QStringLiteral("T97"))) << shown.first().toStdString();
    EXPECT_EQ(serverValue(own()), QStringLiteral("T97M=4"));
}

TEST_F(DiscountImportTest, AReaderMayNotSave)
{
    // SetUp has logged in as admin, so that session is ended before the restricted user's begins.
    logout();
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    int pendingAfter = -1;
    OnModal<Tdiscount_import_frm> user([&](Tdiscount_import_frm *w) {
        w->tv_list->PasteText(QStringLiteral("97101\tT97N\t5\n"));
        takeSent();
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        pendingAfter = unsaved(w);
        w->reject();
    });
    ShowModalForm<Tdiscount_import_frm>();
    ASSERT_TRUE(user.answered());
    // The row reached the server, which refused it.
    int sent = 0;
    // The first parameter is read only once the method has matched, so other calls may have no
    // parameters at all.
    for (const choosertest::Sent &r : takeSent())
        sent += r.method == QLatin1String("db.execute_procedure") &&
                        r.params.at(0).toString() == QLatin1String("IMPORT_DISCOUNT")
                    ? 1
                    : 0;
    EXPECT_EQ(sent, 1);
    // After the refusal the list is read again: the pasted row is gone, nothing written.
    EXPECT_EQ(pendingAfter, 0);
    EXPECT_EQ(serverValue(own()), QStringLiteral("T97M=4"));
}

} // namespace
