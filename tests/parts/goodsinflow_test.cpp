// Goods in, end to end, as the parts clerk of the demo (vargae) does it against the demo
// data: a new supplier order made in the order list ("Új"), its line added with
// Insert in the order's grid, the order printed and sent; then the supplier's invoice with
// the order's open lines taken over and finalised. The stock grows by what came in, the
// part's book price follows the receipt, the order is fulfilled and the invoice and its
// stock receipt carry one number.

#include "base/clock.h"
#include "chooserfixture.h"
#include "pdfread.h"
#include "testcups.h"
#include "textprinters.h"

#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/documentsmodule.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/prefixes/prefixchooser.h"
#include "framework/ui/smallhelpers.h"
#include "partners/customerform.h"
#include "parts/certify/certifyform.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/supply/suporderitem.h"
#include "parts/supply/suporderlist.h"
#include "parts/supply/supordv.h"
#include "rpc/clientidentity.h"
#include "rpc/dataset.h"
#include "service/choosergrid.h"
#include "service/chosebrand.h"
#include "service/servicemodule.h"
#include "shell/datamod.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using choosertest::OnModal;

// The demo's wholesaler and its oil filter in the main store.
constexpr int kFlowSupplier = 203, kFlowPart = 107, kFlowStock = 1;

class GoodsInFlowTest : public choosertest::ChooserSessionTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override
    {
        return qiro::test::DemoAsRunMakesIt();
    }
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
    }

    double stock() const
    {
        return const_cast<GoodsInFlowTest *>(this)
            ->serverValue(QStringLiteral("select nvl(sum(quantyty), 0) from store where art_id = %1 and stock_id = %2 "
                                         "and storetype_id = 1")
                              .arg(kFlowPart)
                              .arg(kFlowStock))
            .toDouble();
    }

    // The customer chooser: the rest of the wholesaler's name typed into its name filter,
    // searched, and the wholesaler taken.
    static void takeSupplier(TfrmCustomer *c)
    {
        const auto pick = [c] {
            const QAbstractItemModel *m = c->tvSearch->model();
            for (int r = 0; m && r < m->rowCount(); ++r)
                for (int col = 0; col < m->columnCount(); ++col)
                    if (m->index(r, col).data().toString().contains(QStringLiteral("Autóalkatrész Nagyker"))) {
                        c->tvSearch->SetFocusedRowIndex(r);
                        QTest::mouseClick(c->b_ok, Qt::LeftButton);
                        return true;
                    }
            return false;
        };
        c->e_search_full_name->setFocus();
        c->e_search_full_name->end(false);
        qiro::test::typeText(c->e_search_full_name, QStringLiteral("óalkatrész"));
        QTest::mouseClick(c->btn_search, Qt::LeftButton);
        if (!pick())
            c->reject();
    }
    // The first letters of the supplier typed into its edit, as a person starts; the chooser
    // opens on them (or from the edit's button) and the wholesaler is taken.
    static void chooseSupplier(TZCustomComboEdit *edit)
    {
        edit->setFocus();
        OnModal<TfrmCustomer> chooser(takeSupplier);
        qiro::test::typeText(edit, QStringLiteral("Aut"));
        if (!chooser.answered())
            QTest::mouseClick(edit->Button(), Qt::LeftButton);
    }

    // A new order of the stock-filling type for the wholesaler with one line of the part, printed
    // and sent; its head id.
    int orderFromScratch(double quantity, QStringList *steps, const QString &partNumber = QStringLiteral("04E115561H"),
                         const std::function<void(Tsup_order_voucher_frm *)> &beforeSend = {})
    {
        Tdata_mod::Instance()->SetSessionBrand(1, true, 0);
        OnModal<TPrefix_chose_frm> prefix([](TPrefix_chose_frm *c) {
            for (int row = 0; row < c->tv->RowCount(); ++row) {
                c->tv->SetFocusedRowIndex(row);
                TPrefixChoice choice;
                if (c->CurrentChoice(choice) == QStringLiteral("SZRK"))
                    break;
            }
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        });
        int head = 0;
        OnModal<Tsup_order_voucher_frm> voucher([&](Tsup_order_voucher_frm *w) {
            steps->append(QStringLiteral("voucher"));
            EXPECT_LE(w->frameGeometry().height(), 720);
            chooseSupplier(w->ComboEdit3);
            if (!w->ComboEdit3->text().contains(QStringLiteral("Nagyker")))
                steps->append(QStringLiteral("no supplier: ") + w->ComboEdit3->text());
            w->DbGrid1->setFocus();
            OnModal<Tsup_order_item_frm> item([&](Tsup_order_item_frm *d) {
                steps->append(QStringLiteral("item"));
                d->ce_part->setFocus();
                qiro::test::typeText(d->ce_part, partNumber);
                QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
                // The line proposes the wholesaler's purchase price; the clerk takes it.
                steps->append(QStringLiteral("price %1").arg(d->ne_price->Value()));
                d->ne_q->setFocus();
                d->ne_q->selectAll();
                qiro::test::typeText(d->ne_q, QString::number(quantity));
                QTest::mouseClick(d->bOk, Qt::LeftButton);
                if (d->isVisible()) {
                    steps->append(QStringLiteral("item refused"));
                    d->reject();
                }
            });
            QTest::keyClick(w->DbGrid1, Qt::Key_Insert);
            steps->append(QStringLiteral("lines %1").arg(w->DbGrid1->RowCount()));
            if (beforeSend)
                beforeSend(w);
            QTest::mouseClick(w->b_send, Qt::LeftButton);
            steps->append(QStringLiteral("state %1").arg(w->OrderState()));
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            head = w->SupplierOrderHeadId();
            if (w->isVisible()) {
                steps->append(QStringLiteral("voucher left open"));
                OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
                QTest::mouseClick(w->b_close, Qt::LeftButton);
            }
        });
        OnModal<Tsuporder_frm> list([&](Tsuporder_frm *w) {
            // Room for a title bar and a taskbar on a 1366 × 768 screen.
            EXPECT_LE(w->frameGeometry().height(), 720);
            EXPECT_LE(w->frameGeometry().width(), 1366);
            // The list's "Új" starts the order, as the clerk sees it on the screen.
            EXPECT_TRUE(w->b_new->isVisible() && w->b_new->isEnabled());
            QTest::mouseClick(w->b_new, Qt::LeftButton);
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        ShowSupplierOrderList(nullptr);
        EXPECT_TRUE(list.answered());
        EXPECT_TRUE(voucher.answered()) << "the list's New button opens a new order";
        return head;
    }

    // The supplier's invoice of the given number: the order's open lines taken over, the
    // invoice finalised; its gross as the window showed it, and whether the order's line
    // was offered. False when the invoice window was not shown.
    bool receive(int order, const QString &supplierNumber, QString &gross, bool &chosenFromList, QStringList &offered)
    {
        OnModal<TCertify_frm> invoice([&, this](TCertify_frm *w) {
            chooseSupplier(w->ce_customer);
            if (!w->ce_customer->text().contains(QStringLiteral("Nagyker")))
                ADD_FAILURE() << "no supplier on the invoice: " << w->ce_customer->text().toStdString();
            w->e_invnumber->setFocus();
            qiro::test::typeText(w->e_invnumber, supplierNumber);
            // The lines of this order are picked (the demo has other open orders of the supplier).
            OnModal<Tsuporder_frm> lines([&](Tsuporder_frm *l) {
                const TField *head = l->Rows()->FindField(QStringLiteral("SUPPLIER_ORDER_HEAD_ID"));
                l->tv->ClearSelection();
                for (int r = 0; head && r < l->tv->RowCount(); ++r)
                    if (l->Rows()->ValueAt(l->tv->RowPosition(r), head).toInt() == order) {
                        chosenFromList = true;
                        l->tv->selectionModel()->select(l->tv->model()->index(r, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
                    }
                QTest::mouseClick(l->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_open_orders, Qt::LeftButton);
            gross = w->ne_brutto->text();
            w->ne_inv_brutto->setFocus();
            qiro::test::typeText(w->ne_inv_brutto, gross);
            QTest::keyClick(w->ne_inv_brutto, Qt::Key_Tab);
            w->DBGrid1->SetFocusedRowIndex(0);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            if (w->isVisible())
                QTest::mouseClick(w->b_close, Qt::LeftButton);
            if (w->isVisible()) {
                OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
                QTest::mouseClick(w->b_close, Qt::LeftButton);
            }
        });
        // The clerk picks the incoming-invoice prefix in the chooser the invoice list's New opens:
        // it offers only the invoice types her rights allow.
        OnModal<TPrefix_chose_frm> prefix([&offered](TPrefix_chose_frm *c) {
            int bsz = -1;
            for (int row = 0; row < c->tv->RowCount(); ++row) {
                c->tv->SetFocusedRowIndex(row);
                TPrefixChoice choice;
                offered << c->CurrentChoice(choice);
                if (offered.last() == QStringLiteral("BSZ"))
                    bsz = row;
            }
            if (bsz < 0) {
                c->reject();
                return;
            }
            c->tv->SetFocusedRowIndex(bsz);
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        });
        int prefixId = 0, movementType = 0, payType = 0, invoiceType = 0;
        QString receiptPrefix;
        TSupplierInvoiceRequest request;
        request.prefix = ChoosePrefixForInvTypes(3, 1, InvoiceTypesOfDirection(1, false, 0), prefixId, movementType,
                                                 payType, invoiceType, receiptPrefix);
        if (request.prefix != QStringLiteral("BSZ"))
            return false;
        TPartsServices::OpenSupplierInvoice(request);
        return invoice.answered();
    }
};

TEST_F(GoodsInFlowTest, AnOrderMadeFromScratchIsSentReceivedOnItsInvoiceAndFulfilled)
{
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("order.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    OnModal<Tfrm_choose_printer> printer(
        [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });

    const double before = stock();
    // The part's book price as an earlier receipt left it, and the stock it stands for.
    const double heldBefore =
        serverValue(QStringLiteral("select nvl(sum(quantyty), 0) from store where art_id = %1 "
                                   "and storetype_id between 1 and 5")
                        .arg(kFlowPart))
            .toDouble();
    serverSql(QStringLiteral("update article set storeprice = 14538 where art_id = %1").arg(kFlowPart));
    const double priceBefore = 14538;
    QStringList steps;
    const int order = orderFromScratch(5, &steps);
    ASSERT_GT(order, 0) << steps.join(u'|').toStdString() << " " << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(steps.contains(QStringLiteral("lines 1"))) << steps.join(u'|').toStdString();
    // Proposed at what the wholesaler charges for stock filling, not at the part's sale price,
    // and the order's line keeps it.
    const double purchase = serverValue(QStringLiteral("select price from sup_price where sup_id = %1 and "
                                                       "art_number = '04E115561H' and price_type = 2")
                                            .arg(kFlowSupplier))
                                .toDouble();
    ASSERT_GT(purchase, 0);
    EXPECT_LT(purchase,
              serverValue(QStringLiteral("select list_price from article where art_id = %1").arg(kFlowPart))
                  .toDouble());
    EXPECT_TRUE(steps.contains(QStringLiteral("price %1").arg(purchase))) << steps.join(u'|').toStdString();
    EXPECT_EQ(
        serverValue(QStringLiteral("select order_price from supplier_order where supplier_order_head_id = %1")
                        .arg(order))
            .toDouble(),
        purchase);
    EXPECT_TRUE(steps.contains(QStringLiteral("state 30"))) << steps.join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id || ':' || order_state_id from supplier_order_head where "
                                         "supplier_order_head_id = %1")
                              .arg(order)),
              QStringLiteral("%1:30").arg(kFlowSupplier));
    EXPECT_EQ(serverValue(QStringLiteral("select art_id || ':' || ordered_quantity from supplier_order where "
                                         "supplier_order_head_id = %1")
                              .arg(order)),
              QStringLiteral("%1:5").arg(kFlowPart));

    // The supplier's invoice takes the order's open lines over and is finalised.
    const QString supplierNumber = QStringLiteral("ANK-2026/0042");
    QString gross;
    bool chosenFromList = false;
    QStringList offered;
    ASSERT_TRUE(receive(order, supplierNumber, gross, chosenFromList, offered)) << offered.join(u',').toStdString();
    EXPECT_TRUE(chosenFromList) << "the sent order's line is offered";
    // Five at the order's purchase price, net, with 27 % VAT, in whole forints.
    EXPECT_DOUBLE_EQ(QString(gross).remove(u' ').remove(QChar(0xa0)).replace(u',', u'.').toDouble(),
                     std::round(5 * purchase * 1.27))
        << gross.toStdString();

    EXPECT_DOUBLE_EQ(stock(), before + 5) << dialogs.messages().join(u'|').toStdString();
    // The book price follows the receipt: the average of the stock held and the five at
    // the invoice's price.
    ASSERT_GT(heldBefore, 0);
    ASSERT_NE(priceBefore, purchase);
    EXPECT_NEAR(serverValue(QStringLiteral("select storeprice from article where art_id = %1").arg(kFlowPart))
                    .toDouble(),
                (heldBefore * priceBefore + 5 * purchase) / (heldBefore + 5), 0.0001);
    // The parts landed in the part's row of the store, which stands at the store's site.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(s.store_id || ':' || nvl(s.site_id, '-') || ':' || "
                                         "s.quantyty, ' ') from store s join stock k on k.stock_id = s.stock_id "
                                         "where s.art_id = %1 and s.storetype_id = 1 and nvl(s.site_id, -1) <> "
                                         "nvl(k.site_id, -1)")
                              .arg(kFlowPart)),
              QString());
    EXPECT_EQ(serverValue(QStringLiteral("select order_state_id from supplier_order_head where "
                                         "supplier_order_head_id = %1")
                              .arg(order)),
              QStringLiteral("80"));
    EXPECT_EQ(serverValue(QStringLiteral("select order_state_id || ':' || complete_quantity from supplier_order "
                                         "where supplier_order_head_id = %1")
                              .arg(order)),
              QStringLiteral("80:5"));
    const QString invoiceNumber = serverValue(
        QStringLiteral("select prefix_str(prefix, inv_year, inv_serial) from invoice where cus_id = %1 and "
                       "sup_inv_number = '%2'")
            .arg(kFlowSupplier)
            .arg(supplierNumber));
    const QString receiptNumber = serverValue(
        QStringLiteral("select prefix_str(v.voucher_prefix, v.voucher_year, v.voucher_serial) from voucher v where "
                       "v.voucher_id = (select max(m.voucher_id) from storemove m where m.art_id = %1)")
            .arg(kFlowPart));
    EXPECT_FALSE(invoiceNumber.isEmpty());
    EXPECT_EQ(receiptNumber, invoiceNumber) << "one invoice, one number";
    // The invoice's part line waits on the accountant's tray as parts bought, not as a
    // service used.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(distinct s.k_jogc_id || ':' || "
                                         "s.t_sztorzs_jogcim_szoveg) from tmp_talca_szamla_torzs s join invoice i on "
                                         "s.t_szlafej_id like '%.S' || i.inv_id where i.cus_id = %1 and "
                                         "i.sup_inv_number = '%2'")
                              .arg(kFlowSupplier)
                              .arg(supplierNumber)),
              QStringLiteral("261001:Alkatrész beszerzés"));
    // The summary after writing names that one number only.
    const QStringList summary = dialogs.messages().filter(invoiceNumber);
    ASSERT_EQ(summary.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(summary.first().count(invoiceNumber), 1) << summary.first().toStdString();
}

// The counter's rear brake pads, which only the service store keeps, ordered from the
// wholesaler and received on its invoice into the main store: the line proposes the
// wholesaler's purchase price, and the pads land in a row of the main store's site.
TEST_F(GoodsInFlowTest, APartNewToTheMainStoreIsOrderedAtItsPurchasePriceAndLandsAtTheStoresSite)
{
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("order.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    OnModal<Tfrm_choose_printer> printer(
        [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
    const QString part = QStringLiteral("5Q0698151");
    const QString purchase = serverValue(
        QStringLiteral("select price from sup_price where sup_id = %1 and art_number = '%2' and price_type = 2")
            .arg(kFlowSupplier)
            .arg(part));
    ASSERT_GT(purchase.toDouble(), 0);
    QStringList steps;
    const int order = orderFromScratch(2, &steps, part);
    ASSERT_GT(order, 0) << steps.join(u'|').toStdString() << " " << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(steps.contains(QStringLiteral("price %1").arg(purchase.toDouble()))) << steps.join(u'|').toStdString();
    QString gross;
    bool chosenFromList = false;
    QStringList offered;
    ASSERT_TRUE(receive(order, QStringLiteral("ANK-2026/0043"), gross, chosenFromList, offered))
        << offered.join(u',').toStdString();
    EXPECT_TRUE(chosenFromList);
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(ifnull(s.site_id, '-') || ':' || s.quantyty, ' ') from "
                                         "store s join article a on a.art_id = s.art_id where a.art_number = '%1' "
                                         "and s.storetype_id = 1 and s.stock_id = %2")
                              .arg(part)
                              .arg(kFlowStock)),
              QStringLiteral("1:2"))
        << dialogs.messages().join(u'|').toStdString();
}

// A part whose book price stands only on its store rows (the part itself has none): the
// receipt averages what those rows hold at their price with what came in, and the part and
// its rows then carry that one price.
TEST_F(GoodsInFlowTest, AReceiptAveragesTheStoreRowsPriceWhereThePartHasNoneOfItsOwn)
{
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("order.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    OnModal<Tfrm_choose_printer> printer(
        [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
    const QString own = QStringLiteral("art_id = %1 and storetype_id between 1 and 5").arg(kFlowPart);
    const double held = serverValue(QStringLiteral("select nvl(sum(quantyty), 0) from store where ") + own).toDouble();
    ASSERT_GT(held, 0);
    serverSql(QStringLiteral("update article set storeprice = null where art_id = %1").arg(kFlowPart));
    serverSql(QStringLiteral("update store set storeprice = 6846 where ") + own);
    QStringList steps;
    const int order = orderFromScratch(1, &steps);
    ASSERT_GT(order, 0) << steps.join(u'|').toStdString() << " " << dialogs.messages().join(u'|').toStdString();
    const double purchase = serverValue(QStringLiteral("select order_price from supplier_order where "
                                                       "supplier_order_head_id = %1")
                                            .arg(order))
                                .toDouble();
    ASSERT_GT(purchase, 0);
    ASSERT_NE(purchase, 6846);
    QString gross;
    bool chosenFromList = false;
    QStringList offered;
    ASSERT_TRUE(receive(order, QStringLiteral("ANK-2026/0044"), gross, chosenFromList, offered))
        << offered.join(u',').toStdString();
    const double average = (held * 6846 + purchase) / (held + 1);
    EXPECT_NEAR(serverValue(QStringLiteral("select storeprice from article where art_id = %1").arg(kFlowPart))
                    .toDouble(),
                average, 0.0001)
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from store where abs(nvl(storeprice, 0) - %1) > 0.0001 and ")
                              .arg(average, 0, 'f', 4) +
                          own),
              QStringLiteral("0"));
}

// The clerk starts without a make in the main window: the supplier order list's "Új" says
// what it waits for and offers the make chooser, as the counter does, and opens the new
// order on the make chosen.
TEST_F(GoodsInFlowTest, NewWithoutAMakeOffersTheMakeChooserAndOpensTheOrder)
{
    RegisterServiceModule();
    Tdata_mod::Instance()->SetCurrentBrand(0, QString());
    int brandOfOrder = -1;
    OnModal<Tchose_brand_frm> chooser([&](Tchose_brand_frm *c) {
        ASSERT_TRUE(c->tv->LocateRow(QStringLiteral("BRAND_ID"), 1));
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
    });
    OnModal<TPrefix_chose_frm> prefix([](TPrefix_chose_frm *c) { QTest::mouseClick(c->b_ok, Qt::LeftButton); });
    OnModal<Tsup_order_voucher_frm> voucher([&](Tsup_order_voucher_frm *w) {
        brandOfOrder = Tdata_mod::Instance()->CurrentBrandId();
        w->done(QDialog::Rejected);
    });
    QStringList said;
    OnModal<Tsuporder_frm> list([&](Tsuporder_frm *w) {
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        said = dialogs.messages();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    ShowSupplierOrderList(nullptr);
    ASSERT_TRUE(list.answered());
    EXPECT_TRUE(said.join(u'|').contains(QStringLiteral("A főmenüben válasszon márkát!"))) << said.join(u'|').toStdString();
    EXPECT_TRUE(chooser.answered()) << said.join(u'|').toStdString();
    EXPECT_EQ(brandOfOrder, 1) << "the order opens on the make chosen";
    EXPECT_TRUE(voucher.answered()) << said.join(u'|').toStdString();
}

// The order sent as a PDF file from the print dialog on a workstation with no program for
// PDF files: the file is written where the dialog named it, and the failed opening says so
// and names the file, instead of saying nothing.
TEST_F(GoodsInFlowTest, AnOrderSavedAsPdfThatCannotBeOpenedNamesItsFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("SZRK-rendeles.pdf"));
    const auto previousViewer = Tfrm_choose_printer::ViewerHook();
    QStringList viewed;
    Tfrm_choose_printer::ViewerHook() = [&viewed](const QString &name) {
        viewed << name;
        return false;
    };
    const auto restore = qScopeGuard([previousViewer] { Tfrm_choose_printer::ViewerHook() = previousViewer; });
    // A workstation without printers, as the demo's: the dialog offers the PDF file.
    const bool offered = PdfFilePrinterOffered();
    PdfFilePrinterOffered() = true;
    const auto restoreOffered = qScopeGuard([offered] { PdfFilePrinterOffered() = offered; });
    QStringList steps, said;
    QString proposed;
    // "Nyomtatás/küldés": the clerk types the file's name over the one proposed, then "PDF".
    OnModal<Tfrm_choose_printer> pdf([&](Tfrm_choose_printer *p) {
        proposed = p->e_filename->text();
        p->e_filename->setFocus();
        p->e_filename->selectAll();
        QTest::keyClicks(p->e_filename, file);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(p->b_pdf, Qt::LeftButton);
        said << dialogs.messages().mid(before);
        if (p->isVisible())
            p->reject();
    });
    const int order = orderFromScratch(1, &steps);
    ASSERT_GT(order, 0) << steps.join(u'|').toStdString() << " " << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo(proposed).fileName().startsWith(QStringLiteral("SZRK-"))) << proposed.toStdString();
    EXPECT_TRUE(QFileInfo(file).size() > 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(viewed, QStringList{file});
    EXPECT_EQ(said, QStringList{QStringLiteral("A(z) %1 fájl elkészült, de megnyitni nem sikerült.").arg(file)});
}

// The sent order opened again for changes: "Bevételezés" picks the receipt among the part's
// stock movements, which the clerk may not query, so it is not offered to her and points to
// the receipt on the supplier's invoice; a user who may query the stock is offered it.
TEST_F(GoodsInFlowTest, TheReceiptButtonIsOfferedOnlyToAUserWhoMaySeeTheStockMovements)
{
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("order.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    OnModal<Tfrm_choose_printer> printer(
        [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
    QStringList steps;
    const int order = orderFromScratch(1, &steps);
    ASSERT_GT(order, 0) << steps.join(u'|').toStdString() << " " << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(steps.contains(QStringLiteral("state 30"))) << steps.join(u'|').toStdString();
    const QString clerksRights = dm->UserRightsText();
    const auto restoreRights = qScopeGuard([clerksRights] { SetUserRights(clerksRights); });
    const struct
    {
        const char *name;
        QString rights;
        bool offered;
    } cases[] = {{"the clerk", clerksRights, false},
                 {"with the stock query", clerksRights + QStringLiteral(",STORE_INF,"), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUserRights(c.rights);
        bool enabled = !c.offered;
        QString tip;
        OnModal<Tsup_order_voucher_frm> voucher([&](Tsup_order_voucher_frm *w) {
            w->DbGrid1->SetFocusedRowIndex(0);
            enabled = w->b_receipt->isVisible() && w->b_receipt->isEnabled();
            tip = w->b_receipt->toolTip();
            if (enabled && !c.offered)
                QTest::mouseClick(w->b_receipt, Qt::LeftButton);
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        const qsizetype before = dialogs.messages().size();
        TSupplierOrderVoucherArgs args;
        args.supplierOrderHeadId = order;
        args.editable = true;
        OpenSupplierOrderVoucher(args);
        ASSERT_TRUE(voucher.answered());
        EXPECT_EQ(enabled, c.offered);
        EXPECT_EQ(tip.isEmpty(), c.offered) << tip.toStdString();
        if (!c.offered) {
            EXPECT_TRUE(tip.contains(QStringLiteral("BSZ")) && tip.contains(QStringLiteral("Nyitott rendelések")))
                << tip.toStdString();
        }
        for (const QString &said : dialogs.messages().mid(before))
            EXPECT_FALSE(said.startsWith(QStringLiteral("Nincsen jogosultsága"))) << said.toStdString();
    }
}

// "Nyomtatás/küldés" on a workstation without printers, the export's file name typed so that it
// cannot be written: nothing went out, so the order stays recorded and offers no receipt, and
// the clerk is warned what is wrong with the name.
TEST_F(GoodsInFlowTest, AnOrderWhoseExportFailsStaysRecordedAndTheNameIsBlamed)
{
    QTemporaryDir dir;
    const bool offered = PdfFilePrinterOffered();
    PdfFilePrinterOffered() = true;
    const auto restoreOffered = qScopeGuard([offered] { PdfFilePrinterOffered() = offered; });
    const QString file = dir.filePath(QStringLiteral("nincs/SZRK-rendeles.pdf"));
    QString afterExport, stateShown;
    bool receiptOffered = true, chooserLeftOpen = false;
    QStringList steps, said;
    std::unique_ptr<OnModal<Tfrm_choose_printer>> later;
    const int order = orderFromScratch(1, &steps, QStringLiteral("04E115561H"), [&](Tsup_order_voucher_frm *w) {
        OnModal<Tfrm_choose_printer> chooser([&](Tfrm_choose_printer *p) {
            p->e_filename->setFocus();
            p->e_filename->selectAll();
            QTest::keyClicks(p->e_filename, file);
            p->rb_pdf->setChecked(true);
            const qsizetype before = dialogs.records().size();
            QTest::mouseClick(p->exportbtn, Qt::LeftButton);
            for (qsizetype i = before; i < dialogs.records().size(); ++i)
                said << QStringLiteral("%1:%2").arg(int(dialogs.records().at(i).DlgType)).arg(dialogs.records().at(i).Message);
            chooserLeftOpen = p->isVisible();
            if (p->isVisible())
                QTest::keyClick(p, Qt::Key_Escape);
        });
        QTest::mouseClick(w->b_send, Qt::LeftButton);
        EXPECT_TRUE(chooser.answered());
        afterExport = serverValue(QStringLiteral("select order_state_id || ':' || coalesce(print_count, 0) from "
                                                 "supplier_order_head where supplier_order_head_id = %1")
                                      .arg(w->SupplierOrderHeadId()));
        stateShown = QString::number(w->OrderState());
        receiptOffered = w->b_receipt->isVisible() && w->b_receipt->isEnabled();
        // The flow's own press afterwards is left unprinted.
        later = std::make_unique<OnModal<Tfrm_choose_printer>>([](Tfrm_choose_printer *p) { p->reject(); });
    });
    ASSERT_GT(order, 0) << steps.join(u'|').toStdString() << " " << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(chooserLeftOpen);
    EXPECT_EQ(afterExport, QStringLiteral("10:0"));
    EXPECT_EQ(stateShown, QStringLiteral("10"));
    EXPECT_FALSE(receiptOffered);
    EXPECT_FALSE(QFileInfo::exists(file));
    ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_TRUE(said.first().startsWith(QStringLiteral("%1:").arg(int(mtWarning)))) << said.first().toStdString();
    EXPECT_TRUE(said.first().contains(QStringLiteral("mappa"))) << said.first().toStdString();
}

// "Nyomtatás/küldés" with the print dialog cancelled: the order has not gone out, so it is
// not sent and has no send date; printed, it is sent, dated the day it went.
TEST_F(GoodsInFlowTest, AnOrderWhosePrintIsCancelledStaysUnsentAndASentOneIsDated)
{
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("order.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    std::unique_ptr<OnModal<Tfrm_choose_printer>> printer;
    QString afterCancel, statusShown;
    QStringList steps;
    const auto head = [this](int order) {
        return serverValue(QStringLiteral("select order_state_id || ':' || ifnull(sended, '-') || ':' || "
                                          "ifnull(substr(permit_date, 1, 10), '-') from supplier_order_head where "
                                          "supplier_order_head_id = %1")
                               .arg(order));
    };
    const int order = orderFromScratch(1, &steps, QStringLiteral("04E115561H"), [&](Tsup_order_voucher_frm *w) {
        OnModal<Tfrm_choose_printer> cancel([](Tfrm_choose_printer *p) { p->reject(); });
        QTest::mouseClick(w->b_send, Qt::LeftButton);
        EXPECT_TRUE(cancel.answered());
        afterCancel = head(w->SupplierOrderHeadId());
        statusShown = QString::number(w->OrderState());
        // The second press prints.
        printer = std::make_unique<OnModal<Tfrm_choose_printer>>(
            [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
    });
    ASSERT_GT(order, 0) << steps.join(u'|').toStdString() << " " << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(afterCancel, QStringLiteral("10:-:-"));
    EXPECT_EQ(statusShown, QStringLiteral("10"));
    EXPECT_TRUE(steps.contains(QStringLiteral("state 30"))) << steps.join(u'|').toStdString();
    const QString sent = head(order);
    EXPECT_EQ(sent.section(u':', 0, 0) + u':' + sent.section(u':', 2), QStringLiteral("30:%1").arg(qiro::ClockToday().toString(Qt::ISODate)))
        << sent.toStdString();
}

// Goods in as the program prints it: the print's area registered as at start (the
// workstation's printers listed for the print dialog and the printer assignments) and a print
// system of the test's own, whose default queue keeps each job's PDF.
class GoodsInPrintTest : public GoodsInFlowTest
{
protected:
    void SetUp() override
    {
        cups = std::make_unique<qiro::test::TestCups>();
        if (!cups->Ok())
            GTEST_SKIP() << "no CUPS scheduler: " << cups->Reason().toStdString();
        ASSERT_TRUE(cups->AddQueue(QStringLiteral("Qiro_PDF"), true)) << cups->Reason().toStdString();
        GoodsInFlowTest::SetUp();
        RegisterDocumentsModule();
    }
    void TearDown() override
    {
        qiro::SetPrinterListProvider({});
        GoodsInFlowTest::TearDown();
        cups.reset();
    }
    int printCount(int order)
    {
        return serverValue(
                   QStringLiteral(
                       "select print_count from supplier_order_head where supplier_order_head_id = %1")
                       .arg(order))
            .toInt();
    }

    std::unique_ptr<qiro::test::TestCups> cups;
};

// "Nyomtatás/küldés" with the print dialog cancelled prints nothing and counts nothing; the
// second press prints the order on the default printer, naming the clerk who issued it as the
// program names her, and the order's head counts the one print.
TEST_F(GoodsInPrintTest, APrintedOrderNamesItsIssuerAndCountsThePrintACancelledOneDoesNot)
{
    std::unique_ptr<OnModal<Tfrm_choose_printer>> printer;
    int afterCancel = -1;
    QStringList steps;
    const int order =
        orderFromScratch(1, &steps, QStringLiteral("04E115561H"), [&](Tsup_order_voucher_frm *w) {
            OnModal<Tfrm_choose_printer> cancel([](Tfrm_choose_printer *p) { p->reject(); });
            QTest::mouseClick(w->b_send, Qt::LeftButton);
            EXPECT_TRUE(cancel.answered());
            afterCancel = printCount(w->SupplierOrderHeadId());
            printer = std::make_unique<OnModal<Tfrm_choose_printer>>([](Tfrm_choose_printer *p) {
                EXPECT_EQ(p->cb_printers->currentText(), QStringLiteral("Qiro_PDF"));
                QTest::mouseClick(p->b_printer, Qt::LeftButton);
            });
        });
    ASSERT_GT(order, 0) << steps.join(u'|').toStdString() << " "
                        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(printer && printer->answered());
    EXPECT_EQ(afterCancel, 0);
    ASSERT_TRUE(cups->WaitForJobs(QStringLiteral("Qiro_PDF"), 1));
    const auto jobs = cups->Jobs(QStringLiteral("Qiro_PDF"));
    ASSERT_EQ(jobs.size(), 1);
    const QString number =
        serverValue(QStringLiteral("select prefix_str(order_prefix, order_year, order_serial) from "
                                   "supplier_order_head where supplier_order_head_id = %1")
                        .arg(order));
    const QString text = qiro::test::PdfText(jobs.first().file);
    EXPECT_TRUE(text.contains(number)) << number.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Kiállította: Varga Éva"))) << text.toStdString();
    EXPECT_EQ(printCount(order), 1);
}

} // namespace
