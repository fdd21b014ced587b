// The stock and locator correction against the reference server: a quantity change
// (typed negative, taken as its size) prepares a mixed moves voucher of the inventory
// prefix and opens it; a locator-only change asks a move-type-9 prefix and opens the site
// move voucher; the checks before anything is sent; a store change after typing asks and
// Cancel returns to the store the window was opened with.

#include "chooserfixture.h"

#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/prefixes/prefixchooser.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/master/search/stockcorrection.h"
#include "shell/datamod.h"
#include "shell/runslot.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using choosertest::OnModal;

namespace {

class StockCorrectionTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values "
                                 "(57190, 'T57-KORR', 'Teszt számolt tárcsa', 2, 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
        // The installation wants a brand chosen in the main window.
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    }

    static TStockCorrectionRequest request()
    {
        TStockCorrectionRequest r;
        r.partId = 57190;
        r.partNumber = QStringLiteral("T57-KORR");
        r.partName = QStringLiteral("Teszt számolt tárcsa");
        r.stockId = 1;
        r.quantity = 4;
        r.location = QStringLiteral("K-01");
        r.unitName = QStringLiteral("db");
        r.quantityAllowed = true;
        r.rows = {{1, 4, QStringLiteral("K-01")}};
        return r;
    }

    static void typeQuantity(Tstock_correction_frm *w, const QString &text)
    {
        w->activateWindow();
        w->ce_new_store->setFocus();
        w->ce_new_store->selectAll();
        qiro::test::typeText(w->ce_new_store, text);
        QTest::keyClick(w->ce_new_store, Qt::Key_Tab);
    }
};

TEST_F(StockCorrectionTest, AQuantityChangeOpensTheMixedMovesVoucherOfTheInventoryPrefix)
{
    TMixedMoveVoucherRequest opened;
    int calls = 0;
    TSlotOverride mixed(TPartsServices::OpenMixedMoveVoucherSlot(), [&](TMixedMoveVoucherRequest &r) {
        opened = r;
        ++calls;
        return true;
    });
    double taken = 0;
    takeSent();
    OnModal<Tstock_correction_frm> user([&](Tstock_correction_frm *w) {
        typeQuantity(w, QStringLiteral("-2"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        taken = w->ce_new_store->Value();
        if (w->isVisible())
            w->reject();
    });
    EXPECT_TRUE(OpenStockCorrection(request()));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(taken, 2);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(opened.freeOnRefusal);
    EXPECT_TRUE(opened.dropTempOnClose);
    EXPECT_TRUE(opened.prefix.isEmpty());
    const QList<QJsonArray> sent = qiro::test::paramsOf(takeSent(), QStringLiteral("stock.create_stock_correction_temp"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).at(0).toString(), QString());
    EXPECT_EQ(sent.at(0).at(5).toDouble(), 2);
    // Two short of four: a shortage voucher taking two out of the store.
    EXPECT_EQ(serverValue(QStringLiteral("select h.prefix || '|' || i.quantity || '|' || i.from_id || '|' || "
                                         "coalesce(i.to_id, '-') from move_temp_head h join move_temp_item i on "
                                         "i.temp_head_id = h.temp_head_id where h.temp_head_id = %1")
                              .arg(opened.tempHeadId)),
              QStringLiteral("LTH|2|1|-"));
}

TEST_F(StockCorrectionTest, ALocatorChangeAsksAPrefixAndOpensTheSiteMoveVoucher)
{
    TSiteMoveVoucherRequest opened;
    TSlotOverride site(TPartsServices::OpenSiteMoveVoucherSlot(), [&](TSiteMoveVoucherRequest &r) {
        opened = r;
        return false;
    });
    OnModal<TPrefix_chose_frm> chooser([](TPrefix_chose_frm *c) {
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == QStringLiteral("LOK"))
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        if (c->isVisible())
            c->reject();
    });
    OnModal<Tstock_correction_frm> user([&](Tstock_correction_frm *w) {
        w->e_new_location->setFocus();
        w->e_new_location->selectAll();
        qiro::test::typeText(w->e_new_location, QStringLiteral("k-02"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    // Not written: the correction ends with Cancel.
    EXPECT_FALSE(OpenStockCorrection(request()));
    ASSERT_TRUE(user.answered());
    ASSERT_TRUE(chooser.answered());
    EXPECT_TRUE(opened.dropOnCancel);
    EXPECT_EQ(serverValue(QStringLiteral("select h.prefix || '|' || i.locator1 || '>' || i.locator from "
                                         "move_temp_head h join move_temp_item i on i.temp_head_id = h.temp_head_id "
                                         "where h.temp_head_id = %1")
                              .arg(opened.tempHeadId)),
              QStringLiteral("LOK|K-01>K-02"));
}

// The checks before the server is asked, and the store change.
TEST_F(StockCorrectionTest, ChecksAndTheStoreChange)
{
    int calls = 0;
    TSlotOverride mixed(TPartsServices::OpenMixedMoveVoucherSlot(), [&](TMixedMoveVoucherRequest &) {
        ++calls;
        return false;
    });
    QString afterCancel, afterOk, emptyLocation;
    double emptyQuantity = -1;
    takeSent();
    OnModal<Tstock_correction_frm> user([&](Tstock_correction_frm *w) {
        // Nothing changed.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // A typed value, then another store: asked; Cancel goes back to the first store.
        typeQuantity(w, QStringLiteral("7"));
        dialogs.answerNext(mrCancel);
        w->dbc_stock->setCurrentIndex(w->dbc_stock->findData(3));
        afterCancel = w->dbc_stock->currentData().toString();
        // OK takes the service store's row; it has none: nothing on hand, no locator.
        dialogs.answerNext(mrOk);
        w->dbc_stock->setCurrentIndex(w->dbc_stock->findData(3));
        afterOk = w->dbc_stock->currentData().toString();
        emptyQuantity = w->ce_old_store->Value();
        emptyLocation = w->e_old_location->text();
        // Zero before and after.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        w->reject();
    });
    EXPECT_FALSE(OpenStockCorrection(request()));
    ASSERT_TRUE(user.answered());
    const QStringList messages = dialogs.messages();
    EXPECT_EQ(messages.filter(QStringLiteral("Nem módosított semmit.")).size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages.filter(QStringLiteral("beírt tényleges értékek")).size(), 2);
    EXPECT_EQ(messages.filter(QStringLiteral("Mennyiség kötelező!")).size(), 1);
    EXPECT_EQ(afterCancel, QStringLiteral("1"));
    EXPECT_EQ(afterOk, QStringLiteral("3"));
    EXPECT_EQ(emptyQuantity, 0);
    EXPECT_TRUE(emptyLocation.isEmpty());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(qiro::test::paramsOf(takeSent(), QStringLiteral("stock.create_stock_correction_temp")).isEmpty());
}

} // namespace
