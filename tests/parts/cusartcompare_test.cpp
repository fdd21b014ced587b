// The received price-list comparison: the change boxes' condition, a side's price as of
// a day, the query's parameters, and the window against the reference server offscreen
// (old and new prices side by side, the missing side, finalising and what follows it).

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "parts/common/partsgrid.h"
#include "parts/core/cusartcompare.h"
#include "parts/orderfiles/cusartcompare.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using choosertest::OnModal;
using namespace qiro::parts;

namespace {

// Tests the comparison at two levels. The first test calls the plain functions for the condition,
// the price and the query directly; the fixture tests seed the server with their own rows, log in
// and drive the real windows. ShowReceivedPriceListCompare returns only once its window has
// closed, so these tests set up an OnModal handler before the call. The handler clicks, copies
// what it sees into locals and closes the window. Most assertions then run on those locals after
// the call, or read the server's tables back through serverValue.
TEST(CusartCompare, ChangeBoxesPricesAndParameters)
{
    struct Case
    {
        bool price, margin, supersession;
        const char *condition;
    };
    // The table holds all eight settings of the three boxes. None ticked and all ticked both mean
    // no restriction, so both give an empty string. Otherwise the ticked columns are joined with
    // "or" in the order price, margin, supersession, inside one pair of brackets. The comparison
    // is exact, so spacing and order count too.
    const Case cases[] = {
        {false, false, false, ""},
        {true, true, true, ""},
        {true, true, false, "(srdiff.modified_price is not null or srdiff.modified_margin is not null)"},
        {true, false, true, "(srdiff.modified_price is not null or srdiff.modified_supersession is not null)"},
        {false, true, true, "(srdiff.modified_margin is not null or srdiff.modified_supersession is not null)"},
        {true, false, false, "(srdiff.modified_price is not null)"},
        {false, true, false, "(srdiff.modified_margin is not null)"},
        {false, false, true, "(srdiff.modified_supersession is not null)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CusartChangeCondition(c.price, c.margin, c.supersession), QString::fromLatin1(c.condition))
            << c.price << c.margin << c.supersession;

    // The day is passed in as an argument, so the expected prices do not depend on the clock.
    const QDate today(2026, 12, 20);
    struct Price
    {
        QDate validFrom;
        double price, future;
        bool dated;
    };
    // The current price is 100 and the future price 120 throughout. Valid from today or from five
    // days ago, 120 has become the price and neither a future price nor a date is left. Valid from
    // tomorrow, 100 still applies and 120 is reported with its date. Without a date, 120 stays a
    // future price and can never take over.
    for (const Price &p : {Price{today, 120, 0, false}, Price{today.addDays(-5), 120, 0, false},
                           Price{today.addDays(1), 100, 120, true}, Price{QDate(), 100, 120, false}}) {
        const TCusartPrice got = CusartPriceAsOf(100, 120, p.validFrom, today);
        EXPECT_EQ(got.price, p.price) << p.validFrom.toString().toStdString();
        EXPECT_EQ(got.future, p.future) << p.validFrom.toString().toStdString();
        EXPECT_EQ(got.validFrom.isValid(), p.dated) << p.validFrom.toString().toStdString();
    }

    TCusartCompareFilter f;
    // The article number starts with a space and contains a quote. The space must be gone from the
    // parameter, while the quote must arrive unchanged because the value is never part of the SQL
    // text.
    f.supplierId = 7;
    f.artNumber = QStringLiteral(" 1K0' or 1=1 --");
    f.mliCode = QStringLiteral("M1");
    const TCusartCompareQuery q = BuildCusartCompareQuery(f);
    EXPECT_FALSE(q.sql.contains(QStringLiteral("1=1"))) << "values travel as parameters";
    // Comparing whole lists fixes the names, the values and the order, and shows that filter
    // fields left unset add no parameter.
    EXPECT_EQ(q.params, (QList<QPair<QString, QVariant>>{{QStringLiteral("pcus_id"), 7},
                                                        {QStringLiteral("partnumber"), QStringLiteral("1K0' or 1=1 --")},
                                                        {QStringLiteral("pmli"), QStringLiteral("M1")}}));
    // A filter without a supplier must not mention the supplier's parameter, since nothing would
    // be bound to it.
    EXPECT_FALSE(BuildCusartCompareQuery(TCusartCompareFilter()).sql.contains(QStringLiteral(":pcus_id")));
}

class CusartCompareTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // This case's supplier and articles: one only in the received list, one whose new
        // future price is valid from today, one from tomorrow, one unchanged in price.
        serverSql(QStringLiteral(
            "insert into supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, recomended_price, "
            "last_modified) values (12901, 6901, 'H7C-OLD', 'Régi szűrő', 1000, '2026-05-01 00:00:00'), (12902, 6901, "
            "'H7C-TOMORROW', 'Régi betét', 2000, '2026-05-01 00:00:00'), (12903, 6901, 'H7C-SAME', 'Régi olaj', 3000, "
            "'2026-05-01 00:00:00')"));
        // The validity dates are computed by the database relative to the current day, so "today"
        // and "tomorrow" hold whenever the test runs.
        serverSql(QStringLiteral(
            "insert into supplier_ref_temp (supplier_ref_temp_id, cus_id, artnumber, art_descripion, "
            "current_recomended_price, future_recomended_price, future_price_valid_from, last_modified) values "
            "(12901, 6901, 'H7C-OLD', 'Új szűrő', 1100, 1150, date('now'), datetime('now')), (12902, 6901, "
            "'H7C-TOMORROW', 'Új betét', 2100, 2200, date('now', '+1 days'), datetime('now')), (12903, 6901, "
            "'H7C-NEW', 'Új gyertya', 500, null, null, datetime('now')), (12904, 6901, 'H7C-SAME', 'Új olaj', 3000, "
            "null, null, datetime('now'))"));
        // These marks decide which rows the boxes find. Price is marked on three articles, margin
        // on H7C-TOMORROW and H7C-SAME, supersession on H7C-NEW alone. H7C-SAME has a margin mark
        // but no price mark, which lets the tests see that it stays out of the list.
        serverSql(QStringLiteral(
            "insert into supplier_ref_temp_diff (artnumber, cus_id, modified_price, modified_margin, "
            "modified_supersession) values ('H7C-OLD', 6901, 'y', null, null), ('H7C-TOMORROW', 6901, 'y', 'y', null), "
            "('H7C-NEW', 6901, 'y', null, 'y'), ('H7C-SAME', 6901, null, 'y', null)"));
    }

    // A plain copy of one listed row, so the values can still be checked after the window has
    // gone. The prices default to 0.
    struct Row
    {
        QString article, oldName, newName;
        double oldPrice = 0, newPrice = 0, newFuture = 0;
    };
    // Reads the list in the order the grid shows it. It moves the dataset's current record as it
    // goes, and returns an empty list when the dataset is closed.
    static QList<Row> listed(Tcusart_compare_frm *w)
    {
        QList<Row> rows;
        TDataSet *d = w->rows();
        for (int r = 0; d->Active() && r < w->tv->RowCount(); ++r) {
            // RowPosition counts from zero and SetRecNo from one, so position 0 becomes record 1.
            const int p = w->tv->RowPosition(r);
            d->SetRecNo(p + 1);
            const auto v = [d](const char *f) { return d->FieldByName(QString::fromLatin1(f))->Value(); };
            rows.append({v("ARTNUMBER").toString(), v("CALC_SR_ART_DESCRIPION").toString(),
                         v("CALC_SRTMP_ART_DESCRIPION").toString(), v("CALC_SR_PRICE").toDouble(),
                         v("CALC_SRTMP_PRICE").toDouble(), v("CALC_SRTMP_FUTURE_PRICE").toDouble()});
        }
        return rows;
    }
};

TEST_F(CusartCompareTest, PricesSideBySideAndTheChangeBoxes)
{
    QList<Row> all, marginOnly, allBoxes;
    OnModal<Tcusart_compare_frm> user([&](Tcusart_compare_frm *w) {
        EXPECT_EQ(w->supplierId(), 6901);
        EXPECT_TRUE(w->ce_customer->text().contains(QStringLiteral("Rába-Parts")));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        all = listed(w);
        EXPECT_FALSE(w->b_search->isEnabled());
        // The window opens with no box ticked, so this click leaves margin as the only one. It
        // must also enable the search button again, otherwise the next click on it would do
        // nothing and marginOnly would stay empty.
        QTest::mouseClick(w->chk_margin, Qt::LeftButton);
        EXPECT_FALSE(w->rows()->Active()) << "a filter change closes the list";
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        marginOnly = listed(w);
        // Margin is still ticked, so these two clicks complete the set of three, which restricts
        // as little as no box at all.
        QTest::mouseClick(w->chk_price, Qt::LeftButton);
        QTest::mouseClick(w->chk_supersession, Qt::LeftButton);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        allBoxes = listed(w);
        // The details of the row only the received list has.
        const int row = [&] {
            // ValueAt takes the zero-based position as it is, without the +1 that SetRecNo needs
            // in listed(). The result is the grid row, which is what SetFocusedRowIndex expects,
            // or -1 if the article is absent.
            for (int r = 0; r < w->tv->RowCount(); ++r)
                if (w->rows()->ValueAt(w->tv->RowPosition(r), w->rows()->FindField(QStringLiteral("ARTNUMBER")))
                        .toString() == QLatin1String("H7C-NEW"))
                    return r;
            return -1;
        }();
        ASSERT_GE(row, 0);
        w->tv->SetFocusedRowIndex(row);
        QString oldCaption, article;
        // This handler has to exist before the details button is clicked, because the details
        // window opens and closes within that click.
        OnModal<Tcusart_compare_insupd_frm> details([&](Tcusart_compare_insupd_frm *d) {
            oldCaption = d->oldCaption;
            article = d->l_artnumber->text();
            EXPECT_FALSE(d->p_edit->isEnabled());
            d->accept();
        });
        QTest::mouseClick(w->b_details, Qt::LeftButton);
        EXPECT_TRUE(details.answered());
        EXPECT_EQ(article, QStringLiteral("H7C-NEW"));
        EXPECT_EQ(oldCaption, QStringLiteral("Régi adatok ( not found, price not valid ) "));
        w->reject();
    });
    ShowReceivedPriceListCompare(nullptr, 6901);
    EXPECT_TRUE(user.answered());
    // Four articles were received; H7C-SAME is missing because its price did not change.
    ASSERT_EQ(all.size(), 3) << "only rows with a price change";
    // Returns an empty Row when the article is not listed, so a missing article fails on its names
    // or non-zero prices instead of crashing.
    const auto at = [](const QList<Row> &rows, const char *article) {
        for (const Row &r : rows)
            if (r.article == QLatin1String(article))
                return r;
        return Row();
    };
    EXPECT_EQ(at(all, "H7C-NEW").oldName, QStringLiteral("not found, price not valid"));
    EXPECT_EQ(at(all, "H7C-NEW").oldPrice, 0);
    EXPECT_EQ(at(all, "H7C-NEW").newName, QStringLiteral("Új gyertya"));
    EXPECT_EQ(at(all, "H7C-OLD").newPrice, 1150) << "a future price valid from today is the price";
    EXPECT_EQ(at(all, "H7C-OLD").oldPrice, 1000);
    EXPECT_EQ(at(all, "H7C-TOMORROW").newPrice, 2100) << "one valid from tomorrow is still to come";
    EXPECT_EQ(at(all, "H7C-TOMORROW").newFuture, 2200);
    // H7C-SAME has a margin change as well, but the margin box only narrows the rows with a price
    // change.
    ASSERT_EQ(marginOnly.size(), 1);
    EXPECT_EQ(marginOnly.first().article, QStringLiteral("H7C-TOMORROW"));
    EXPECT_EQ(allBoxes.size(), all.size());
}

TEST_F(CusartCompareTest, FinalisingHandsTheListToTheServerAndStaysDone)
{
    // Marks the existing versions as finalised, so the one inserted next is the only one still
    // open.
    serverSql(QStringLiteral("update edi_version set finalized = 'y'"));
    serverSql(QStringLiteral("insert into edi_version (edi_version_id, edi_import_date, finalized) values (12902, "
                             "datetime('now'), null)"));
    // Both flags start at the opposite of what is expected, so a handler that never ran cannot
    // pass the checks.
    bool enabledBefore = false, enabledAfter = true;
    QString captionAfter;
    OnModal<Tcusart_compare_frm> user([&](Tcusart_compare_frm *w) {
        enabledBefore = w->b_finalize->isEnabled();
        // The answer is queued before the click because the confirmation is asked during it.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_finalize, Qt::LeftButton);
        enabledAfter = w->b_finalize->isEnabled();
        captionAfter = w->b_finalize->text();
        w->reject();
    });
    ShowReceivedPriceListCompare(nullptr, 6901);
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(enabledBefore);
    EXPECT_FALSE(enabledAfter);
    EXPECT_EQ(captionAfter, GetLangText(1002354, QStringLiteral("Véglegesítés folyamatban")));
    EXPECT_EQ(serverValue(QStringLiteral("select finalized from edi_version where edi_version_id = 12902")),
              QStringLiteral("y"));
    // The price valid from tomorrow is carried over as a future price: 2100 stays the price and
    // 2200 waits beside it. The ifnull keeps a missing future price from turning the whole joined
    // text into null.
    EXPECT_EQ(serverValue(QStringLiteral("select recomended_price || '|' || ifnull(future_price, '') from "
                                         "supplier_ref where cus_id = 6901 and artnumber = 'H7C-TOMORROW'")),
              QStringLiteral("2100|2200"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from supplier_ref where cus_id = 6901 and artnumber = "
                                         "'H7C-NEW'")),
              QStringLiteral("1"));

    // Opened again: the button stays off, and with nothing staged the search says so.
    const qsizetype seen = dialogs.messages().size();
    OnModal<Tcusart_compare_frm> again([&](Tcusart_compare_frm *w) {
        enabledBefore = w->b_finalize->isEnabled();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        EXPECT_FALSE(w->rows()->Active());
        w->reject();
    });
    ShowReceivedPriceListCompare(nullptr, 6901);
    EXPECT_TRUE(again.answered());
    EXPECT_FALSE(enabledBefore);
    ASSERT_EQ(dialogs.messages().size(), seen + 1);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("nem volt újabb árlista importálás")))
        << dialogs.messages().last().toStdString();
}

// Counts the comparison windows that were shown, however briefly.
class ShownWindows : public QObject
{
public:
    // A filter on the application object sees the events of every widget, so windows created later
    // are counted without being known beforehand.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    // Returning false lets every event continue to its receiver, so watching does not change how
    // the windows behave.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<Tcusart_compare_frm *>(watched))
            ++shown;
        return false;
    }
};

TEST_F(CusartCompareTest, TheFinalisingRightAloneOpensNoList)
{
    const bool superUser = IsSuperUser();
    const QString rights = UserRights();
    // The rights are shared by the whole process. The guard puts them back however the test is
    // left, so later tests start with the original ones.
    const auto restore = qScopeGuard([&] {
        SetIsSuperUser(superUser);
        SetUserRights(rights);
    });
    SetIsSuperUser(false);
    struct Case
    {
        const char *rights;
        int shown, messages;
        bool stays;
    };
    // The finalising right passes the opener, but the window closes as it shows; no
    // right opens nothing; the information right opens the list.
    for (const Case &c : {Case{"PRICE_IMPORT_COMMIT,", 1, 1, false}, Case{"", 0, 1, false},
                          Case{"PART_INF,", 1, 0, true}}) {
        SetUserRights(QString::fromLatin1(c.rights));
        const qsizetype seen = dialogs.messages().size();
        // A new spy for each case starts its count at zero. It notices a window that closes as it
        // shows, while stayed becomes true only if the window remained open long enough for the
        // handler to answer it.
        ShownWindows spy;
        bool stayed = false;
        OnModal<Tcusart_compare_frm> user([&](Tcusart_compare_frm *w) {
            stayed = true;
            w->reject();
        }, c.stays ? 15000 : 500);
        // The call returns when the window has closed, by itself or by the answer.
        ShowReceivedPriceListCompare(nullptr, 6901);
        EXPECT_EQ(spy.shown, c.shown) << c.rights;
        EXPECT_EQ(stayed, c.stays) << c.rights;
        EXPECT_EQ(dialogs.messages().size(), seen + c.messages) << c.rights;
    }
}

} // namespace
