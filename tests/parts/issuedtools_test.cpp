// The tools issued to a worker against the reference server offscreen: a tool issued
// twice and returned once shows two issues and a return by voucher and one holding; a
// tool returned in full is no holding; the chooser gives the worker's store rows.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "parts/common/partsmodule.h"
#include "parts/store/master/issuedtools.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>

using choosertest::OnModal;

namespace {

// Gives one worker two tools with a known balance. T95-KULCS is issued on two vouchers and
// returned on a third, 1 + 1 - 1 = 1, while T95-FOGO is issued once and returned, 1 - 1 = 0.
class IssuedToolsTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name) values "
                                 "(9501, 2, 'Teszt Szerelő')"));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name) values "
                                 "(9501, 'T95-KULCS', 'Teszt nyomatékkulcs'), (9502, 'T95-FOGO', 'Teszt fogó')"));
        serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                                 "voucher_date) values (9501, 'SZK', 2026, 1, '2026-03-01'), (9502, 'SZK', 2026, 2, "
                                 "'2026-04-01'), (9503, 'SZV', 2026, 1, '2026-05-01')"));
        // All moves have the same type and a positive quantity. The direction lies in which link
        // is filled: to_cus_link_id for an issue, from_cus_link_id for a return.
        serverSql(QStringLiteral(
            "insert into storemove (storemove_id, voucher_id, art_id, quantity, movetype_id, to_cus_link_id, "
            "from_cus_link_id) values (9501, 9501, 9501, 1, 23, 9501, null), (9502, 9502, 9501, 1, 23, 9501, "
            "null), (9503, 9503, 9501, 1, 23, null, 9501), (9504, 9501, 9502, 1, 23, 9501, null), "
            "(9505, 9503, 9502, 1, 23, null, 9501)"));
        // The stock rows agree with the balance of the moves above, one of the first tool and none
        // of the second.
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, cus_link_id, quantyty) values "
                                 "(9501, 9501, 2, 9501, 1), (9502, 9502, 2, 9501, 0)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    // Reads the dataset and not the grid, as "number quantity" in the order of the records.
    // Active() is tested before RecordCount(), so a query not yet opened gives an empty list.
    static QStringList rows(Tszerszam_frm *w)
    {
        QStringList out;
        TZRpcClientDBQuery *q = w->q_list();
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            out << q->ValueAt(r, q->FindField(QStringLiteral("ART_NUMBER"))).toString() + u' ' +
                       q->ValueAt(r, q->FindField(QStringLiteral("QUANTITY"))).toString();
        return out;
    }
};

TEST_F(IssuedToolsTest, HoldingsAndMovementsOfAWorker)
{
    QStringList empty, holdings, movements;
    bool dateShown = false;
    OnModal<Tszerszam_frm> user([&](Tszerszam_frm *w) {
        empty = rows(w);
        // Setting the worker has to load the list by itself, as no search is pressed before the
        // rows are read.
        w->SetWorkerId(9501);
        holdings = rows(w);
        QTest::mouseClick(w->chk_by_voucher, Qt::LeftButton);
        movements = rows(w);
        dateShown = w->tv->ColumnByFieldName(QStringLiteral("VOUCHER_DATE"))->Visible();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tszerszam_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(holdings, QStringList{QStringLiteral("T95-KULCS 1")});
    // A return shows as a negative quantity though it is stored as 1. The order is compared too:
    // by article number, with the issues of a tool before its return.
    EXPECT_EQ(movements, (QStringList{QStringLiteral("T95-FOGO 1"), QStringLiteral("T95-FOGO -1"),
                                      QStringLiteral("T95-KULCS 1"), QStringLiteral("T95-KULCS 1"),
                                      QStringLiteral("T95-KULCS -1")}));
    EXPECT_TRUE(dateShown);
}

TEST_F(IssuedToolsTest, TheChooserGivesTheWorkersStoreRows)
{
    bool workerFixed = false, selectAllShown = false;
    OnModal<Tszerszam_frm> user([&](Tszerszam_frm *w) {
        workerFixed = !w->dbc_worker->isEnabled();
        // isHidden() tells whether the box itself was hidden, whatever the state of its parents.
        selectAllShown = !w->chk_all->isHidden();
        QTest::mouseClick(w->chk_all, Qt::LeftButton);
        // Choosing also closes the window, so the handler needs no reject().
        QTest::mouseClick(w->b_choose, Qt::LeftButton);
    });
    QStringList ids;
    EXPECT_TRUE(ChooseIssuedTools(9501, false, ids));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(workerFixed);
    EXPECT_TRUE(selectAllShown);
    // The result holds store ids. Store row 9502 belongs to the same worker, but its quantity is
    // 0, so selecting all must not include it.
    EXPECT_EQ(ids, QStringList{QStringLiteral("9501")});
}

} // namespace
