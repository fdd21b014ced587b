// The article sales report and the consignment settlement print against the reference
// server, from the menu's openers: the report opens on yesterday, asks the server with
// the request document (a cleared date left out) and shows the articles sold; the print
// waits for a store and a customer and prints the store's positive stock for the
// customer, its header also for an empty store.

#include "chooserfixture.h"
#include "textprinters.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "parts/common/partsmodule.h"
#include "parts/reports/artsellreport.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QComboBox>
#include <QDate>
#include <QJsonObject>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using choosertest::OnModal;

namespace {

// The fixture seeds sales on two different days, a consignment store with stock, an empty one and
// a customer, then logs in and registers the parts module. Both tests open their window through
// the menu's opener and work it from an OnModal callback, keeping what they see for checks after
// it closes. The sales test compares the listed rows with the request documents sent. The print
// test swaps in a printer backend that keeps the printed text, and a customer chooser that answers
// at once.
class ArtSellReportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // One article for each case: sold yesterday, sold three days ago, and held in a store with
        // nothing left.
        serverSql(QStringLiteral(
            "insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values (57401, "
            "'T574-BETET', 'Teszt betét', 2, 1), (57402, 'T574-REGI', 'Teszt régi eladás', 2, 1), (57403, "
            "'T574-NULLA', 'Teszt elfogyott', 2, 1)"));
        // Yesterday's two moves of article 57401 add up to 2 + 3 = 5. The later one is at 17:30,
        // so it is counted only if the closing day is taken as a whole.
        serverSql(QStringLiteral(
            "insert into storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, movetype_id, "
            "move_date, from_site, from_storetype_id) values (57401, 57400, 57401, 2, 100, 4, date('now', '-1 "
            "day') || ' 09:00:00', 1, 1), (57402, 57400, 57401, 3, 100, 4, date('now', '-1 day') || ' 17:30:00', "
            "1, 1), (57403, 57400, 57402, 7, 100, 4, date('now', '-3 days') || ' 12:00:00', 1, 1)"));
        // Both stores have the same storetype_id, but only 57401 receives stock rows below; 57402
        // stays empty for the header-only print.
        serverSql(QStringLiteral("insert into stock (stock_id, code, name, site_id, storetype_id) values (57401, "
                                 "'T574B', 'T574 Bizományi', 1, 4), (57402, 'T574U', 'T574 Üres bizományi', 1, 4)"));
        // The row with quantity 0 is there to prove that the print filters on quantity and not
        // merely on the row being present.
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, site_id) "
                                 "values (57401, 57401, 1, 57401, 5, 1), (57402, 57403, 1, 57401, 0, 1)"));
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address, cus_postcode) values "
                                 "(57401, 'Teszt Bizományos Bt.', 'Kecskemét', 'Rákóczi út 7.', '6000')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    // Values come in grid row order, so lists read from different columns after the same search
    // can be matched by index.
    static QStringList column(TZcxGridDBTableView *grid, const char *field)
    {
        QStringList out;
        TZcxGridDBColumn *col = grid->ColumnByFieldName(QString::fromLatin1(field));
        for (int r = 0; r < grid->RowCount(); ++r)
            out << grid->CellValue(r, col->Index()).toString();
        return out;
    }
};

TEST_F(ArtSellReportTest, OpensOnYesterdayAndLeavesAClearedDateOut)
{
    const QDate today = qiro::ClockToday();
    QDate from, to;
    QString monthCaption;
    QStringList stockCaptions;
    QStringList firstNumbers, firstQuantities, secondNumbers;
    takeSent();
    OnModal<Tart_sell_report_frm> user([&](Tart_sell_report_frm *w) {
        // The optional conversion leaves an empty date edit as an invalid QDate, which could not
        // equal yesterday below.
        from = qiro::ToOptionalQDate(w->de_from->Date());
        to = qiro::ToOptionalQDate(w->de_to->Date());
        // The caption of S0 is set at run time to the current month, for example 2026.03 for a day
        // in March 2026.
        monthCaption = w->dbgrid->ColumnByFieldName(QStringLiteral("S0"))->Caption();
        for (const char *field : {"MIN_STORE", "MAX_STORE", "SERVICE_MIN_STORE"})
            stockCaptions << w->dbgrid->ColumnByFieldName(QString::fromLatin1(field))->Caption();
        // This window waits for the button: two clicks give the two requests counted below, with
        // none on opening.
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        firstNumbers = column(w->dbgrid, "ART_NUMBER");
        firstQuantities = column(w->dbgrid, "SELL_QUANTITY");
        // The from date cleared by the user: the period is open at its start.
        w->de_from->setFocus();
        // The date is removed with the keyboard as a user would do it; the text is then emptied as
        // well, so the field is blank whatever the Delete key left in it.
        w->de_from->selectAll();
        QTest::keyClick(w->de_from, Qt::Key_Delete);
        w->de_from->setText(QString());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        secondNumbers = column(w->dbgrid, "ART_NUMBER");
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_art_sell_report"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(from, today.addDays(-1));
    EXPECT_EQ(to, today.addDays(-1));
    EXPECT_EQ(monthCaption, today.toString(QStringLiteral("yyyy.MM")));
    EXPECT_EQ(stockCaptions, (QStringList{QStringLiteral("Min. készlet"), QStringLiteral("Max. készlet"),
                                          QStringLiteral("Szerviz min.")}));
    // Yesterday's two sales of the pad in one row; the sale of three days ago only once
    // the start is open.
    const qsizetype pad = firstNumbers.indexOf(QStringLiteral("T574-BETET"));
    // Stops the test when the article is missing, since the index would be -1 and the quantity
    // below could not be read.
    ASSERT_GE(pad, 0) << firstNumbers.join(u',').toStdString();
    // The quantity is taken at the same index as the article number. 5 is the sum of the two
    // moves, so the report groups by article and does not list moves.
    EXPECT_EQ(firstQuantities.at(pad).toDouble(), 5.0);
    EXPECT_FALSE(firstNumbers.contains(QStringLiteral("T574-REGI")));
    EXPECT_TRUE(secondNumbers.contains(QStringLiteral("T574-REGI")));
    const QList<QJsonArray> sent = qiro::test::paramsOf(takeSent(), QStringLiteral("stock.art_sell_report"));
    ASSERT_EQ(sent.size(), 2);
    const QJsonObject first = sent.at(0).at(0).toObject();
    const QString day = today.addDays(-1).toString(QStringLiteral("yyyy.MM.dd"));
    // Both ends are sent as yesterday's midnight, yet the sale at 17:30 is in the sum of 5: the
    // server takes the end date as the whole day.
    EXPECT_EQ(first.value(QStringLiteral("pfrom")).toString(), day + QStringLiteral(" 00:00:00"));
    EXPECT_EQ(first.value(QStringLiteral("pto")).toString(), day + QStringLiteral(" 00:00:00"));
    // A missing key would read as 0, so -1 shows that the site is really sent.
    EXPECT_EQ(first.value(QStringLiteral("psite_id")).toInt(), -1);
    EXPECT_EQ(first.value(QStringLiteral("pLangId")).toInt(), 1);
    EXPECT_EQ(first.value(QStringLiteral("pLastChange")).toString(), QStringLiteral("Utolsó csere"));
    EXPECT_FALSE(first.value(QStringLiteral("ShortDateFormat")).toString().isEmpty());
    const QJsonObject second = sent.at(1).at(0).toObject();
    // Only the cleared end of the period goes; the other date is still sent.
    EXPECT_FALSE(second.contains(QStringLiteral("pfrom")));
    EXPECT_TRUE(second.contains(QStringLiteral("pto")));
}

TEST_F(ArtSellReportTest, ConsignmentPrintWaitsForAStoreAndACustomer)
{
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("consignment.pdf"));
    // Set hands back the backend it replaces. The guard below puts that one back on every way out,
    // including a failed ASSERT, because the replacement is a local object that must not stay
    // installed after the test. The temporary directory is declared first and so outlives both.
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    // Answers the customer chooser without a window: the returned id and the text written through
    // the reference become the choice.
    TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(), [](QWidget *, int, QString &text, int) {
        text = QStringLiteral("Teszt Bizományos Bt.");
        return 57401;
    });
    QStringList stores;
    bool listBeforeCustomer = true, listAfterCustomer = false, listAfterTyping = true;
    OnModal<Trep_selejt_list> user([&](Trep_selejt_list *w) {
        for (int i = 0; i < w->cb_store->count(); ++i)
            stores << w->cb_store->itemText(i);
        // The store is picked by its name, since its position depends on the other stores the
        // server has.
        w->cb_store->setCurrentIndex(w->cb_store->findText(QStringLiteral("T574 Bizományi")));
        // A store alone must not enable the list button.
        listBeforeCustomer = w->b_list->isEnabled();
        // Alt+Down in the customer field calls the chooser, which the override answers with
        // customer 57401.
        QTest::keyClick(w->ce_customer, Qt::Key_Down, Qt::AltModifier);
        listAfterCustomer = w->b_list->isEnabled();
        {
            // The click on the list button returns only after the printer dialog closes, so the
            // answer has to be waiting beforehand. The block ends this helper before the next
            // print sets up its own.
            OnModal<Tfrm_choose_printer> choose([](Tfrm_choose_printer *d) { d->b_printerClick(); });
            QTest::mouseClick(w->b_list, Qt::LeftButton);
            EXPECT_TRUE(choose.answered());
        }
        // The empty store prints its header alone.
        w->cb_store->setCurrentIndex(w->cb_store->findText(QStringLiteral("T574 Üres bizományi")));
        {
            OnModal<Tfrm_choose_printer> choose([](Tfrm_choose_printer *d) { d->b_printerClick(); });
            QTest::mouseClick(w->b_list, Qt::LeftButton);
            EXPECT_TRUE(choose.answered());
        }
        // Typing drops the customer.
        QTest::keyClicks(w->ce_customer, QStringLiteral("x"));
        // The store is still selected here, so a disabled button can only come from the customer
        // being dropped by the typed letter.
        listAfterTyping = w->b_list->isEnabled();
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_rep_selejt"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(stores.contains(QStringLiteral("T574 Bizományi")));
    // The main store must not be offered for a consignment settlement.
    EXPECT_FALSE(stores.contains(QStringLiteral("Főraktár"))) << stores.join(u',').toStdString();
    EXPECT_FALSE(listBeforeCustomer);
    EXPECT_TRUE(listAfterCustomer);
    EXPECT_FALSE(listAfterTyping);
    // Two prints are expected, one for each store. On failure the dialog messages are shown, as
    // they may tell why a print did not happen.
    ASSERT_EQ(printers.texts.size(), 2) << dialogs.messages().join(u'|').toStdString();
    const QString full = printers.texts.at(0);
    // The text must hold the fixed headings, the customer's name and address from the customer
    // table, and the one article with stock together with its unit.
    for (const char *expected : {"Bizományosi elszámolás", "Eladó", "Vevő", "Teszt Bizományos Bt.", "Kecskemét",
                                 "Rákóczi út 7.", "6000", "Cikkszám", "T574-BETET", "Teszt betét", "darab"})
        EXPECT_TRUE(full.contains(QString::fromUtf8(expected))) << expected << " in " << full.toStdString();
    // Only positive stock is listed.
    EXPECT_FALSE(full.contains(QStringLiteral("T574-NULLA"))) << full.toStdString();
    const QString empty = printers.texts.at(1);
    EXPECT_TRUE(empty.contains(QStringLiteral("Cikkszám"))) << empty.toStdString();
    EXPECT_TRUE(empty.contains(QStringLiteral("Teszt Bizományos Bt."))) << empty.toStdString();
    // The three seeded article numbers all begin with T574 and a hyphen, so one check rules them
    // all out. The store names have a space there and cannot trigger it.
    EXPECT_FALSE(empty.contains(QStringLiteral("T574-"))) << empty.toStdString();
}

} // namespace
