// The inter-site move list over the reference server (filters, description, a changed
// filter closing the result, the demo's moves naming their receiving store) and the split
// of the offset deposits (explanation by year, the run reaching the server, a refused run
// keeping the dialog open).

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/clock.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/reports/sitemoves.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace choosertest;

// The year passed in is the open one, and the following year is derived from it: 2024 must also
// bring 2025 into the text.
TEST(SplitDeposit, TheExplanationNamesTheOpenYearAndTheNext)
{
    const QString text = SplitDepositExplanation(2024);
    EXPECT_TRUE(text.contains(QStringLiteral("a 2025 évi folyószámla nyitó tétleket törli"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("a 2024 és a 2025 évi folyószámlán"))) << text.toStdString();
    // The placeholder's name must not survive in the finished text.
    EXPECT_FALSE(text.contains(QLatin1String("akt_year")));
    // Three line breaks: filling in the years keeps the layout of the text.
    EXPECT_EQ(text.count(u'\n'), 3);
}

namespace {

// Puts two moves of one voucher on a day of their own, so a search for that day returns known rows
// whatever else the server holds.
class SiteMoveListTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Moves of a day three years back, where no move of the start-up data lies: one
        // taken in whole, one taken in short.
        day = qiro::ClockToday().addYears(-3);
        // The digits of the time are literal text in the format, so each move lies at ten in the
        // morning, inside the searched day and not on its edge.
        const QString d = day.toString(QStringLiteral("yyyy-MM-dd 10:00:00"));
        // Both items belong to voucher SMT-1 with 5 sent. ART-1 has 5 received and so nothing
        // open; ART-2 has 3 received, which leaves 2 open.
        serverSql(QStringLiteral("insert into site_move_item (item_id, voucher_id, out_date, v_number_out, from_site_id, "
                                 "to_site_id, to_worker_id, art_number, out_quantity, in_quantity, v_number_in) values "
                                 "(937901, 937901, '%1', 'SMT-1', 1, 2, 3, 'ART-1', 5, 5, 'SMB-1'), "
                                 "(937902, 937901, '%1', 'SMT-1', 1, 2, 3, 'ART-2', 5, 3, 'SMB-1')")
                      .arg(d));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
    }

    // Condenses the result into one string of article numbers in row order. A closed result gives
    // a marker of its own, so it cannot be confused with an open result without rows, which gives
    // an empty string.
    static QString articles(Tfrm_site_move_list *w)
    {
        QStringList out;
        TZRpcClientDBDataset *rows = w->Rows();
        if (!rows->Active())
            return QStringLiteral("<closed>");
        // Walks the window's own dataset, so its cursor stands at the end afterwards.
        for (rows->First(); !rows->Eof(); rows->Next())
            out << rows->FieldByName(QStringLiteral("art_number"))->AsString();
        return out.join(u',');
    }

    // The day of the two moves, used both as the filter and to build the expected texts.
    QDate day;
};

} // namespace

TEST_F(SiteMoveListTest, FiltersReachTheServerAndAChangeClosesTheResult)
{
    QString all, differing, description, afterChange;
    QJsonObject sent;
    bool searchAfterChange = false;
    OnModal<Tfrm_site_move_list> shown([&](Tfrm_site_move_list *w) {
        w->de_to->SetDate(qiro::ToDateTime(day));
        w->de_from->SetDate(qiro::ToDateTime(day));
        // Typed in lower case on purpose: the request and the description are expected to carry
        // SMT.
        QTest::keyClicks(w->e_voucher_number, QStringLiteral("smt"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        all = articles(w);
        // The result on screen matches the filters, so there is nothing to search for until one of
        // them changes.
        EXPECT_FALSE(w->btn_search->isEnabled());
        // The change alone must close the result and enable the button again; no search has run
        // yet when the next two values are read.
        QTest::mouseClick(w->chk_other_site, Qt::LeftButton);
        afterChange = articles(w);
        searchAfterChange = w->btn_search->isEnabled();
        w->dbc_from_site->SetKeyValue(1);
        // Discards the first search's requests, so the loop below finds only the one with the
        // changed filters.
        takeSent();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // The parameters are picked out by method name, since the search may send other requests
        // too.
        for (const Sent &s : takeSent())
            if (s.method == QLatin1String("stock.get_sitemove_items"))
                sent = s.params.at(0).toObject();
        // Only the move received short is left: ART-1 with 5 of 5 drops out, ART-2 with 3 of 5
        // stays.
        differing = articles(w);
        // Read before the window is rejected, as the description belongs to the window.
        description = w->FilterText();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_site_move_list"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(all, QStringLiteral("ART-1,ART-2"));
    EXPECT_EQ(afterChange, QStringLiteral("<closed>"));
    EXPECT_TRUE(searchAfterChange);
    EXPECT_EQ(differing, QStringLiteral("ART-2"));
    const QString d = day.toString(QStringLiteral("yyyy.MM.dd"));
    EXPECT_EQ(sent.value(QStringLiteral("from_date")).toString(), d);
    // The last day counts in full: its end is sent with 23:59:59, while the start goes without a
    // time. Otherwise moves made during that day, such as these at ten o'clock, could fall
    // outside.
    EXPECT_EQ(sent.value(QStringLiteral("to_date")).toString(), d + QStringLiteral(" 23:59:59"));
    EXPECT_EQ(sent.value(QStringLiteral("from_site")).toInt(), 1);
    // The ticked box arrives as the text "y", not as a boolean.
    EXPECT_EQ(sent.value(QStringLiteral("open_items")).toString(), QStringLiteral("y"));
    EXPECT_EQ(sent.value(QStringLiteral("voucher_number")).toString(), QStringLiteral("SMT"));
    // A filter left empty is omitted from the request, not sent as an empty value.
    EXPECT_FALSE(sent.contains(QStringLiteral("to_site")));
    // The period comes first and the voucher number last; the part between them is not checked.
    EXPECT_TRUE(description.startsWith(d + QStringLiteral("-") + d + QStringLiteral("; "))) << description.toStdString();
    EXPECT_TRUE(description.endsWith(QStringLiteral("SMT"))) << description.toStdString();
}

TEST_F(SiteMoveListTest, TheSplitRunsOnceAndARefusalKeepsTheDialogOpen)
{
    // The runs are counted relative to this number, so earlier runs on the server do not matter.
    const QString before = serverValue(QStringLiteral("select count(*) from split_deposit_run"));
    // The handler does not close the dialog: after a successful run it has to close by itself, or
    // the opener would not return.
    OnModal<Tsplit_deposit_invoice_items_Form> run([](Tsplit_deposit_invoice_items_Form *w) {
        QTest::mouseClick(w->btn_ok, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_split_deposit_invoice_items"), {},
                                     QStringLiteral("exchange")));
    ASSERT_TRUE(run.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from split_deposit_run")), QString::number(before.toInt() + 1));

    // Without the year-change right the server refuses: the button stays off, the dialog open.
    serverSql(QStringLiteral("delete from zsm_function_functiongroup where sm_function_id = 'konyvfunc_evvaltas'"));
    // The rows tying this function to its groups were deleted just before, so none is left
    // pointing to it.
    serverSql(QStringLiteral("delete from zsm_function where function_code = 'konyvfunc_evvaltas'"));
    // Both start at the opposite of what a refusal should give.
    bool stillOpen = false, okEnabled = true;
    // Messages of the successful run are dropped before the refused one.
    dialogs.clear();
    OnModal<Tsplit_deposit_invoice_items_Form> refused([&](Tsplit_deposit_invoice_items_Form *w) {
        QTest::mouseClick(w->btn_ok, Qt::LeftButton);
        stillOpen = w->isVisible();
        okEnabled = w->btn_ok->isEnabled();
        // The refused dialog stays open, so it must be closed here for the opener to return.
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_split_deposit_invoice_items"), {},
                                     QStringLiteral("exchange")));
    ASSERT_TRUE(refused.answered());
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(okEnabled);
    // Still one more than at the start: the refused attempt added no run.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from split_deposit_run")), QString::number(before.toInt() + 1));
}

// The demo's moves from Budapest to Győr, as the list shows them: each names as its target
// the store the Győr site has, by that store's name.
TEST_F(SiteMoveListTest, TheDemosMovesNameTheReceivingSitesStore)
{
    // The server joins the names into a single value, which is split again here. The separator is
    // a bar, so a comma within a name does no harm.
    const QStringList stores =
        serverValue(
            QStringLiteral("select group_concat(name, '|') from stock where site_id = 2 and deleted is null"))
            .split(u'|');
    QStringList targets;
    OnModal<Tfrm_site_move_list> shown([&](Tfrm_site_move_list *w) {
        // The period covers the last ten days up to today.
        w->de_from->SetDate(qiro::ToDateTime(qiro::ClockToday().addDays(-10)));
        w->de_to->SetDate(qiro::ToDateTime(qiro::ClockToday()));
        QTest::keyClicks(w->e_voucher_number, QStringLiteral("tkb"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // The column is looked up by field name, so its place in the grid does not matter. If it
        // is absent, the loop does not run and the count below fails instead of a null pointer
        // being used.
        const TZcxGridDBColumn *target = w->grid->ColumnByFieldName(QStringLiteral("to_placename"));
        for (int row = 0; target && row < w->grid->RowCount(); ++row)
            targets << w->grid->CellText(row, target->Index());
        w->reject();
    });
    ASSERT_TRUE(
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_site_move_list"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    // The count is asserted first, because the loop that follows would pass without checking
    // anything on an empty list.
    ASSERT_EQ(targets.size(), 3);
    for (const QString &target : targets)
        EXPECT_TRUE(stores.contains(target))
            << target.toStdString() << " of " << stores.join(u',').toStdString();
}

// The list keeps the size the user left it at, under the window's own name.
TEST_F(SiteMoveListTest, TheListKeepsTheSizeItWasLeftAt)
{
    OnModal<Tfrm_site_move_list> shown([&](Tfrm_site_move_list *w) {
        // The maximized state is cleared first, so that the size set next is the one the window
        // really has when it closes.
        w->setWindowState(w->windowState() & ~Qt::WindowMaximized);
        w->resize(720, 520);
        // Rejecting is enough: the size is kept however the list is left, with no confirmation
        // needed.
        w->reject();
    });
    ASSERT_TRUE(
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_site_move_list"), {}, QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    // One query serves both values; only the key is filled in. Reading the table shows that the
    // size reached the server and was not just held in memory.
    const QString key =
        QStringLiteral("select data_value from saved_form_datas where form_name = 'frm_site_move_list' and key_value = '%1'");
    EXPECT_EQ(serverValue(key.arg(QStringLiteral("width"))), QStringLiteral("720"));
    EXPECT_EQ(serverValue(key.arg(QStringLiteral("height"))), QStringLiteral("520"));
}
