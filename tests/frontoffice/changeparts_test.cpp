// Exchange parts against the reference server: the settings keep each site's used-parts
// store and refuse missing booking codes; the store dialog needs a store; the monitor
// counts the receipts, sales, take-backs and returns of a part, lists the movements and
// the stock still to return with its deadline, and opens the document behind a move.
#include "../masterdata/registertestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "frontoffice/scheduling/changeparts.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>
#include <QGroupBox>
#include <QJsonObject>
#include <QSpinBox>
#include <QTableWidget>

using namespace registertest;

namespace {

// The fixture behind both tests. The seed uses fixed ids from 16701 to 16734, so expected values
// can name a voucher, store or part directly.
class ChangeParts : public RegisterTest
{
protected:
    // An exchange-part group of the test's own with its used-parts store on site 1, and
    // a part of it: 5 received from its default supplier, 3 sold, 2 taken back, 1 of
    // them returned.
    void seedPart()
    {
        serverSql(QStringLiteral(
            "insert into artgroup (artgroup_id, code, description) values (16701, 'CS16701', 'Csere 16701')"));
        serverSql(QStringLiteral("insert into stock (stock_id, code, name, site_id, storetype_id) values (16702, "
                                 "'U16702', 'Használt 16702', 1, 1)"));
        // The ten days set here as the default supplier's deadline are what the monitor test later
        // adds to the take-back day.
        serverSql(QStringLiteral("update changepart_params set def_changepart_artgroup = 16701, "
                                 "changepart_deadline_def_sup = 10 where params_id = 1"));
        // Site 1 may already have a row in changepart_stock, so the seed replaces it instead of
        // adding a second one.
        serverSql(QStringLiteral("insert or replace into changepart_stock (site_id, stock_id) values (1, 16702)"));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, "
                                 "def_supplier) values (16711, 'CP16711', 'Turbó 16711', 16701, 1, 203)"));
        // Each voucher carries the same movement kind as its move below: 2 for the receipt, 12 for
        // the sale, 4 for the take-back, 5 for the return to the supplier. The voucher ids are
        // what the detail list and the view slot are checked against.
        serverSql(QStringLiteral(
            "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, movetype, in_out_flag, "
            "voucher_date, site_id, cus_id) values (16721, 'BE', 2026, 16721, 2, 1, '2026-10-01 00:00:00', 1, 203), "
            "(16722, 'SZ', 2026, 16722, 12, 2, '2026-10-05 00:00:00', 1, 1), (16723, 'BE', 2026, 16723, 4, 1, "
            "'2026-10-06 00:00:00', 1, 1), (16724, 'BE', 2026, 16724, 5, 2, '2026-10-20 00:00:00', 1, 203)"));
        // The take-back puts 2 pieces into the used-parts store 16702 and the return takes 1 out
        // of it, so 1 stays there to be returned. The receipt and the sale touch store 1 only.
        serverSql(QStringLiteral(
            "insert into storemove (storemove_id, voucher_id, item_no, art_id, movetype_id, quantity, move_date, "
            "record_create_date, from_storetype_id, from_stock_id, from_cus_id, to_storetype_id, to_stock_id, "
            "to_cus_id, invitem_id) values "
            "(16731, 16721, 1, 16711, 2, 5, '2026-10-01 00:00:00', '2026-10-01 08:00:00', null, null, 203, 1, 1, null, null), "
            "(16732, 16722, 1, 16711, 12, 3, '2026-10-05 00:00:00', '2026-10-05 09:00:00', 1, 1, null, null, null, 1, 12001), "
            "(16733, 16723, 1, 16711, 4, 2, '2026-10-06 00:00:00', '2026-10-06 10:00:00', null, null, 1, 1, 16702, null, null), "
            "(16734, 16724, 1, 16711, 5, 1, '2026-10-20 00:00:00', '2026-10-20 11:00:00', 1, 16702, null, null, null, 203, null)"));
    }

    // Collects one field of all rows as text, in row order. A closed dataset or an unknown field
    // gives an empty list, so a caller's comparison fails with a readable difference instead of a
    // crash on a null field.
    static QStringList column(TZRpcClientDBDataset &rows, const char *field)
    {
        QStringList out;
        const TField *f = rows.Active() ? rows.FindField(QLatin1String(field)) : nullptr;
        for (int r = 0; f && r < rows.RecordCount(); ++r)
            out << rows.ValueAt(r, f).toString();
        return out;
    }
};

} // namespace

// A missing choice is tried twice, once in the store dialog and once in the settings window. Each
// refusal must leave its window open, and the chosen store must stay in the window until the final
// OK writes everything.
TEST_F(ChangeParts, TheSettingsKeepTheSitesStoreAndRefuseAMissingBookingCode)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("insert into stock (stock_id, code, name, site_id, storetype_id) values (16741, "
                             "'U16741', 'Visszavett 16741', 1, 1)"));
    Tchangepart_params_frm w;
    w.show();
    const QStringList sites = serverValues(QStringLiteral("select site_name from site order by site_id"));
    // This has to stop the test on a mismatch, because the lines below read cells of row 0.
    ASSERT_EQ(w.tv_stock->rowCount(), sites.size()) << "one row per site, none to add";
    EXPECT_EQ(w.tv_stock->item(0, 0)->text(), sites.value(0));
    w.tv_stock->setCurrentCell(0, 0);
    {
        // The handler is set up before the click on b_modify, since the dialog opens and is
        // answered while that click is still running. Entry 0 stands for no store, so the first OK
        // must be refused; the second goes through with the store picked by its id.
        registertest::OnModal<Tchangepart_stock_frm> store([&](Tchangepart_stock_frm *d) {
            d->dbc_stock->setCurrentIndex(0);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            ASSERT_TRUE(d->isVisible()) << "a store is needed";
            d->dbc_stock->setCurrentIndex(d->dbc_stock->findData(16741));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_modify, Qt::LeftButton);
        ASSERT_TRUE(store.answered());
    }
    EXPECT_EQ(w.tv_stock->item(0, 1)->text(), QStringLiteral("Visszavett 16741"));
    // The code is remembered before the box is emptied, so that the same one can be chosen again
    // for the accepted save.
    const int sellBook = w.dbc_sell_invoice->currentData().toInt();
    w.dbc_sell_invoice->setCurrentIndex(0);
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible()) << "the sale's invoice code is missing";
    // The grid already shows store 16741, but the server must still hold 88101, because the
    // refused OK writes neither the codes nor the stores.
    EXPECT_EQ(serverValues(QStringLiteral("select stock_id from changepart_stock where site_id = 1")).value(0),
              QStringLiteral("88101"))
        << "nothing written yet";
    // findData gives -1 when the remembered code is not in the list. The lower bound of 1 then
    // picks the first real entry and keeps clear of the empty entry 0.
    w.dbc_sell_invoice->setCurrentIndex(std::max(1, w.dbc_sell_invoice->findData(sellBook)));
    w.e_deadline_other_sup->setValue(60);
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    // Read back from the box and not taken from sellBook, since the line above may have fallen
    // back to another code.
    const QString kept = QString::number(w.dbc_sell_invoice->currentData().toInt());
    // Comparing the whole list also proves that the site's row was replaced and not joined by a
    // second one.
    EXPECT_EQ(serverValues(QStringLiteral("select stock_id from changepart_stock where site_id = 1")),
              QStringList{QStringLiteral("16741")});
    EXPECT_EQ(serverValues(QStringLiteral("select changepart_deadline_other_sup || '|' || book_sell_invoice from "
                                          "changepart_params")),
              QStringList{QStringLiteral("60|") + kept});
    const QStringList shown = errors + dialogs.messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], shown[1]) << "the same required-field message both times";
}

TEST_F(ChangeParts, TheMonitorCountsAPartsMovesAndOpensTheDocumentBehindOne)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedPart();
    QList<int> viewed;
    // The slot is reached through a reference, so the assignment swaps the shared handler. The
    // replacement only records the voucher id, which shows what would have been opened without
    // opening it.
    auto previous = TPartsServices::ViewMoveVoucherSlot();
    TPartsServices::ViewMoveVoucherSlot() = [&viewed](QWidget *, int id) { viewed << id; };
    {
        Tchangepart_summary_frm w;
        w.show();
        EXPECT_TRUE(w.gb_detail->isHidden());
        // The beginning of the number is enough to find CP16711, and typing it is what enables the
        // search button. After a search the button stays off until the criteria change.
        QTest::keyClicks(w.e_art_number, QStringLiteral("CP1671"));
        ASSERT_TRUE(w.b_search->isEnabled());
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        EXPECT_FALSE(w.b_search->isEnabled());
        EXPECT_EQ(column(*w.q_summary, "ART_NUMBER"), QStringList{QStringLiteral("CP16711")});
        QStringList figures;
        for (const char *f : {"AVAILABLE_Q", "RECEIVED_FROM_DEF_SUP", "RECEIVED_FROM_OTHER_SUP", "SELL_Q", "RETURN_Q"})
            figures << column(*w.q_summary, f).value(0);
        // In the order of the loop: 5 available, 5 received from the default supplier, 0 from
        // others, 3 sold. RETURN_Q is 2, the pieces taken back from the customer, and not the 1
        // sent on to the supplier.
        EXPECT_EQ(figures, (QStringList{"5", "5", "0", "3", "2"}));
        // The take-back of 2026-10-06 plus the seeded 10 days gives 2026-10-16; left(10) cuts off
        // the time of day.
        EXPECT_EQ(column(*w.q_summary, "MIN_DEADLINE").value(0).left(10), QStringLiteral("2026-10-16"))
            << "one taken-back part still waits: its take-back day plus ten days";

        QTest::mouseClick(w.b_taken_back, Qt::LeftButton);
        EXPECT_FALSE(w.gb_detail->isHidden());
        EXPECT_EQ(w.gb_detail->title(), QStringLiteral("Visszavételek"));
        EXPECT_EQ(column(*w.q_detail, "VOUCHER_ID"), QStringList{QStringLiteral("16723")});
        EXPECT_FALSE(w.tv_detail->ColumnByFieldName(QStringLiteral("DEADLINE"))->Visible());

        QTest::mouseClick(w.b_return_store, Qt::LeftButton);
        EXPECT_EQ(column(*w.q_detail, "AVAIBLE_QUANTITY"), QStringList{QStringLiteral("1")})
            << "of the two taken back, one went back to the supplier";
        // The two lists share one grid, so switching between them must show and hide columns: the
        // deadline matters only for stock waiting to be returned.
        EXPECT_TRUE(w.tv_detail->ColumnByFieldName(QStringLiteral("DEADLINE"))->Visible());
        EXPECT_FALSE(w.tv_detail->ColumnByFieldName(QStringLiteral("MOVETYPE"))->Visible());

        // A sale of kind 12 carries an invoice id, yet its stock voucher is what opens.
        QTest::mouseClick(w.b_sold, Qt::LeftButton);
        EXPECT_EQ(column(*w.q_detail, "MOVETYPE_ID"), QStringList{QStringLiteral("12")});
        ASSERT_TRUE(w.b_view->isEnabled());
        QTest::mouseClick(w.b_view, Qt::LeftButton);
        EXPECT_EQ(viewed, QList<int>{16722});

        // Moving to new criteria closes the figures and the details.
        QTest::keyClicks(w.e_art_number, QStringLiteral("X"));
        EXPECT_FALSE(w.q_summary->Active());
        EXPECT_TRUE(w.gb_detail->isHidden());
        EXPECT_FALSE(w.b_all->isEnabled());

        // Nothing chosen sends an empty document.
        w.e_art_number->clear();
        w.dbc_site->setCurrentIndex(0);
        // Drops the calls recorded so far, so that the next takeSent holds only what the empty
        // search sends.
        takeSent();
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        const QList<QJsonArray> sent = paramsOf(takeSent(), QStringLiteral("stock.get_changepart_summary"));
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].at(0).toObject(), QJsonObject());
        w.close();
    }
    TPartsServices::ViewMoveVoucherSlot() = previous;
    EXPECT_EQ(errors + dialogs.messages(), QStringList());
}
