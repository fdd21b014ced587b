// The supplier order voucher against the reference server: a written order copied into a
// temporary voucher, a line changed in the item dialog and the order written back with its
// locks released; "Delete all" on a recorded order takes the lines out, on a sent order
// keeps them as "Storno" (in the sums, out of the print); Print/send moves a recorded order
// to sent; a head without a supplier is refused; a read-only window takes no lock. Also the
// export-button and channel rules of the makes, and the split of an order by buyer orders.

#include "chooserfixture.h"
#include "pdfread.h"
#include "qtwait.h"
#include "base/clock.h"
#include "controls/zhtmlhelp.h"
#include "textprinters.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zfileutil.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "parts/common/partsmodule.h"
#include "parts/core/suporderrules.h"
#include "parts/orderfiles/makeorderforms.h"
#include "parts/orderfiles/orderexport.h"
#include "parts/orderfiles/rapidexport.h"
#include "parts/supply/suporderbuyersplit.h"
#include "parts/supply/suporderitem.h"
#include "parts/supply/supordv.h"
#include "partners/customerform.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"
#include "workshop/wsdata.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using choosertest::OnModal;

constexpr int kSupplier = 9611;

class SupOrderVoucherTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, "
                                 "cus_address) values (9611, 'Teszt "
                                 "Alkatrész Nagyker Kft.', '9027', 'Győr', 'Kandó Kálmán u. 3.')"));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id, tax_id) "
                                 "values (9611, 'SZR-9611', "
                                 "'Teszt féktárcsa', 1, 1), (9612, 'SZR-9612', 'Teszt fékbetét', 1, 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    // An order of the two test parts in the state: 2 × 10,000 and 4 × 2,500.
    int seedOrder(int id, int state)
    {
        serverSql(QStringLiteral(
                      "insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                      "order_serial, order_state_id, cus_id, site_id, order_cre_date, cre_usr) values (%1, "
                      "'SZR', 2026, %1, %2, 9611, 1, '2026-12-18 00:00:00', 1)")
                      .arg(id)
                      .arg(state));
        serverSql(QStringLiteral(
                      "insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, "
                      "art_id, ordered_quantity, order_price, order_state_id) values (%1, %1, 1, 9611, 2, "
                      "10000, %2), (%1 + 1, %1, 2, 9612, 4, 2500, %2)")
                      .arg(id)
                      .arg(state));
        return id;
    }
    QString lines(int order)
    {
        return serverValue(QStringLiteral("select group_concat(art_id || ':' || ordered_quantity || ':' || "
                                          "order_state_id, ' ') from (select * from supplier_order where "
                                          "supplier_order_head_id = %1 order by item_no)")
                               .arg(order));
    }
    QString locks(int order)
    {
        return serverValue(
            QStringLiteral("select count(*) from lock_table where (table_name = "
                           "'SUPPLIER_ORDER_HEAD' and record_id = '%1') or (table_name = "
                           "'MOVE_TEMP_HEAD' and record_id in (select cast(temp_head_id as text) "
                           "from move_temp_head where original_id = %1))")
                .arg(order));
    }
    QString copies(int order)
    {
        return serverValue(
            QStringLiteral("select count(*) from move_temp_head where original_id = %1").arg(order));
    }
    static QStringList column(TDataSet *q, const char *name)
    {
        QStringList out;
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            out << q->ValueAt(r, q->FindField(QString::fromLatin1(name))).toString();
        return out;
    }
    static bool open(int order, bool editable = true)
    {
        TSupplierOrderVoucherArgs args;
        args.supplierOrderHeadId = order;
        args.editable = editable;
        return OpenSupplierOrderVoucher(args);
    }
};

TEST_F(SupOrderVoucherTest, ALineChangedInTheItemDialogIsWrittenBackAndTheLocksGo)
{
    const int order = seedOrder(9611, 10);
    QString lockedWhileOpen, netBefore, netAfter;
    bool dialogShown = false, partEditable = false;
    OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
        lockedWhileOpen = locks(order);
        EXPECT_EQ(column(w->Rows(), "ART_NUMBER"),
                  (QStringList{QStringLiteral("SZR-9611"), QStringLiteral("SZR-9612")}));
        EXPECT_EQ(w->ComboEdit3->text().contains(QStringLiteral("Teszt Alkatrész Nagyker Kft.")), true);
        netBefore = QString::number(w->Number_edit6->Value());
        w->DbGrid1->SetFocusedRowIndex(1);
        OnModal<Tsup_order_item_frm> item([&](Tsup_order_item_frm *d) {
            dialogShown = true;
            partEditable = d->ce_part->isEnabled();
            d->ne_q->setFocus();
            d->ne_q->selectAll();
            qiro::test::typeText(d->ne_q, QStringLiteral("8"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        netAfter = QString::number(w->Number_edit6->Value());
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    ASSERT_TRUE(open(order)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(partEditable) << "a recorded order's part may change";
    EXPECT_EQ(lockedWhileOpen, QStringLiteral("2"));
    EXPECT_EQ(netBefore, QStringLiteral("30000"));
    EXPECT_EQ(netAfter, QStringLiteral("40000"));
    EXPECT_EQ(lines(order), QStringLiteral("9611:2:10 9612:8:10"));
    EXPECT_EQ(copies(order), QStringLiteral("0"));
    EXPECT_EQ(locks(order), QStringLiteral("0"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'SUPPLIER_ORDER_HEAD' "
                                   "and record_id = '%1'")
                        .arg(order)),
        QStringLiteral("0"));
}

// The order's VAT follows its supplier: a domestic one charges the parts' rate, one with an EU
// tax number none, as the receipt of its invoice reckons.
TEST_F(SupOrderVoucherTest, AnOrderFromAnEuSupplierCountsNoVat)
{
    const struct
    {
        int exportType;
        const char *vat, *gross;
    } cases[] = {{1, "8100", "38100"}, {2, "0", "30000"}};
    int id = 9800;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.exportType);
        serverSql(QStringLiteral("update customer set default_export_type = %1 where cus_id = 9611")
                      .arg(c.exportType));
        const int order = seedOrder(id += 10, 20);
        QString net, vat, gross;
        OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
            net = QString::number(w->Number_edit6->Value());
            vat = QString::number(w->Number_edit7->Value());
            gross = QString::number(w->Number_edit8->Value());
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        open(order, false);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(net, QStringLiteral("30000"));
        EXPECT_EQ(vat, QLatin1String(c.vat));
        EXPECT_EQ(gross, QLatin1String(c.gross));
    }
    serverSql(QStringLiteral("update customer set default_export_type = null where cus_id = 9611"));
}

// Delete all: the open lines come back from the server cancelled, still counted in the sums;
// written, a recorded order loses them and a sent order keeps them cancelled. The fully
// received line stays untouched either way.
TEST_F(SupOrderVoucherTest, DeleteAllRemovesOrCancelsTheOpenLines)
{
    struct Case
    {
        int order, state;
        QStringList strno;
        QString written;
    } cases[] = {
        {9621, 10, {QStringLiteral(""), QStringLiteral("Storno")}, QStringLiteral("9611:2:10")},
        {9631, 30, {QStringLiteral(""), QStringLiteral("Storno")}, QStringLiteral("9611:2:30 9612:4:90")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        seedOrder(c.order, c.state);
        // The first line came in whole.
        serverSql(
            QStringLiteral("update supplier_order set complete_quantity = 2 where supplier_order_id = %1")
                .arg(c.order));
        QStringList strno;
        double net = 0;
        OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
            // The Delete key asks the question of "Delete all".
            dialogs.answerNext(mrYes);
            w->DbGrid1->setFocus();
            QTest::keyClick(w->DbGrid1, Qt::Key_Delete);
            strno = column(w->Rows(), "STRNO");
            net = w->Number_edit6->Value();
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        });
        ASSERT_TRUE(open(c.order)) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(strno, c.strno);
        EXPECT_DOUBLE_EQ(net, 30000);
        EXPECT_EQ(lines(c.order), c.written);
    }
}

TEST_F(SupOrderVoucherTest, PrintSendMovesARecordedOrderToSentAndLeavesCancelledLinesOut)
{
    const int order = seedOrder(9641, 20);
    serverSql(QStringLiteral("update supplier_order set order_state_id = 90 where supplier_order_id = 9642"));
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("order.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    OnModal<Tfrm_choose_printer> chooser(
        [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
    int stateAfter = 0;
    OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
        EXPECT_EQ(column(w->Rows(), "STRNO"), (QStringList{QString(), QStringLiteral("Storno")}));
        QTest::mouseClick(w->b_send, Qt::LeftButton);
        stateAfter = w->OrderState();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(open(order)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(stateAfter, 30);
    EXPECT_EQ(
        serverValue(
            QStringLiteral("select order_state_id from supplier_order_head where supplier_order_head_id = %1")
                .arg(order)),
        QStringLiteral("30"));
    EXPECT_EQ(lines(order), QStringLiteral("9611:2:30 9612:4:90"));
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(printers.texts.first().contains(QStringLiteral("SZR-9611")))
        << printers.texts.first().toStdString();
    EXPECT_FALSE(printers.texts.first().contains(QStringLiteral("SZR-9612")))
        << printers.texts.first().toStdString();
    EXPECT_EQ(copies(order), QStringLiteral("0"));
}

// The print window writes the order's PDF by its "PDF" button or by "Export" with the PDF
// format: the same file either way, and either way the order has gone out to the supplier:
// sent, its print counted once. Closed without a file or a print, it stays recorded.
TEST_F(SupOrderVoucherTest, APdfWrittenByEitherButtonSendsTheOrderAndCountsItsPrint)
{
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("printed.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto previousOpen = Tfrm_choose_printer::OpenFileHook();
    Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
    const auto restore = qScopeGuard([&] {
        TPrinterBackend::Set(previous);
        Tfrm_choose_printer::OpenFileHook() = previousOpen;
    });
    enum Way { PdfButton, Export, Closed };
    const struct
    {
        Way way;
        const char *name;
        const char *state; // order_state_id | print_count afterwards
    } cases[] = {{PdfButton, "pdf button", "30|1"}, {Export, "export", "30|1"}, {Closed, "closed", "10|0"}};
    int id = 9671;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int order = seedOrder(id, 10);
        id += 2; // the order's two lines take its id and the next
        const QString file = dir.filePath(QStringLiteral("order-%1.pdf").arg(order));
        OnModal<Tfrm_choose_printer> chooser([&](Tfrm_choose_printer *p) {
            p->e_filename->setText(file);
            if (c.way == PdfButton) {
                QTest::mouseClick(p->b_pdf, Qt::LeftButton);
            } else if (c.way == Export) {
                p->rb_pdf->setChecked(true);
                QTest::mouseClick(p->exportbtn, Qt::LeftButton);
            }
            if (p->isVisible())
                p->reject();
        });
        OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
            QTest::mouseClick(w->b_send, Qt::LeftButton);
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        EXPECT_TRUE(open(order)) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(form.answered());
        EXPECT_TRUE(chooser.answered());
        EXPECT_EQ(serverValue(QStringLiteral("select order_state_id || '|' || coalesce(print_count, 0) from "
                                             "supplier_order_head where supplier_order_head_id = %1")
                                  .arg(order)),
                  QString::fromLatin1(c.state));
        if (c.way == Closed) {
            EXPECT_FALSE(QFile::exists(file));
            continue;
        }
        const QString text = qiro::test::PdfText(file);
        EXPECT_TRUE(text.contains(QStringLiteral("SZR-9611")) && text.contains(QStringLiteral("SZR-9612")))
            << text.toStdString();
    }
    EXPECT_TRUE(printers.texts.isEmpty());
}


// An export whose file name cannot be written sent nothing: the order stays recorded, its
// print uncounted, and the user is warned what is wrong with the name, whichever button
// wrote it and however the window is left afterwards.
TEST_F(SupOrderVoucherTest, AFailedExportLeavesTheOrderRecordedAndSaysWhatIsWrongWithTheName)
{
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("printed.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto previousOpen = Tfrm_choose_printer::OpenFileHook();
    QStringList opened;
    Tfrm_choose_printer::OpenFileHook() = [&opened](const QString &f) { opened << f; };
    const auto restore = qScopeGuard([&] {
        TPrinterBackend::Set(previous);
        Tfrm_choose_printer::OpenFileHook() = previousOpen;
    });
    QDir(dir.path()).mkdir(QStringLiteral("folder.pdf"));
    const struct
    {
        const char *name;
        QString file;
        bool pdfButton;
        const char *told; // a word the warning carries
    } cases[] = {
        {"missing folder, export", dir.filePath(QStringLiteral("nincs/ilyen/order.pdf")), false, "mappa"},
        {"missing folder, pdf button", dir.filePath(QStringLiteral("nincs/order.pdf")), true, "mappa"},
        {"a folder's name", dir.filePath(QStringLiteral("folder.pdf")), false, "mappa"},
        {"only a folder", dir.path() + QLatin1Char('/'), false, "mappa"},
    };
    int id = 9691;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        opened.clear();
        const int order = seedOrder(id, 10);
        id += 2;
        bool stillOpen = false;
        OnModal<Tfrm_choose_printer> chooser([&](Tfrm_choose_printer *p) {
            p->rb_pdf->setChecked(true);
            p->e_filename->setText(c.file);
            QTest::mouseClick(c.pdfButton ? p->b_pdf : p->exportbtn, Qt::LeftButton);
            stillOpen = p->isVisible();
            if (p->isVisible())
                QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        });
        int stateShown = 0;
        bool receiptOffered = true;
        OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
            QTest::mouseClick(w->b_send, Qt::LeftButton);
            stateShown = w->OrderState();
            receiptOffered = w->b_receipt->isVisible() && w->b_receipt->isEnabled();
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        EXPECT_TRUE(open(order)) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(form.answered());
        ASSERT_TRUE(chooser.answered());
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(stateShown, 10);
        EXPECT_FALSE(receiptOffered);
        EXPECT_EQ(serverValue(QStringLiteral("select order_state_id || '|' || coalesce(print_count, 0) from "
                                             "supplier_order_head where supplier_order_head_id = %1")
                                  .arg(order)),
                  QStringLiteral("10|0"));
        EXPECT_TRUE(opened.isEmpty()) << opened.join(u'|').toStdString();
        ASSERT_FALSE(dialogs.records().isEmpty());
        const auto &warning = dialogs.records().last();
        EXPECT_EQ(warning.DlgType, mtWarning) << warning.Message.toStdString();
        EXPECT_TRUE(warning.Message.contains(QString::fromUtf8(c.told))) << warning.Message.toStdString();
    }
    EXPECT_TRUE(printers.texts.isEmpty());
}
// A kept order shows its supplier's phones as the chooser shows them: marked once.
TEST_F(SupOrderVoucherTest, AKeptOrdersSupplierAddressMarksItsPhonesOnce)
{
    serverSql(QStringLiteral("update customer set cus_tel = '+36 1 555 9611', cus_fax = '+36 1 555 9612' "
                             "where cus_id = %1")
                  .arg(kSupplier));
    const int order = seedOrder(9656, 10);
    QString address;
    OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
        address = w->Memo1->toPlainText();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    open(order);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(address.count(QStringLiteral("T: ")), 1) << address.toStdString();
    EXPECT_TRUE(address.contains(QStringLiteral("T: +36 1 555 9611"))) << address.toStdString();
    EXPECT_TRUE(address.contains(QStringLiteral("Fax: +36 1 555 9612"))) << address.toStdString();
}

// Typing another supplier's first letters keeps them for the chooser; only the chosen
// supplier and its address go.
TEST_F(SupOrderVoucherTest, TypingASupplierKeepsTheLetters)
{
    const int order = seedOrder(9646, 10);
    QString typed, address;
    OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
        w->ComboEdit3->setFocus();
        w->ComboEdit3->selectAll();
        qiro::test::typeText(w->ComboEdit3, QStringLiteral("Te"));
        typed = w->ComboEdit3->text();
        address = w->Memo1->toPlainText();
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    open(order);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(typed, QStringLiteral("Te"));
    EXPECT_EQ(address, QString());
    EXPECT_EQ(copies(order), QStringLiteral("0"));
}

// The supplier typed at speed: the third letter opens the chooser, and the letters typed on
// while it makes its first search still reach the field. They go on to the chooser's search,
// accented ones too, and open no second chooser over the first.
TEST_F(SupOrderVoucherTest, ASupplierTypedAtSpeedOpensOneChooserWithAllItsLetters)
{
    const int order = seedOrder(9647, 10);
    struct ChooserCount : QObject
    {
        int shown = 0;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Show && qobject_cast<TfrmCustomer *>(o))
                ++shown;
            return false;
        }
    } count;
    QStringList searched;
    OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
            searched << c->e_search_full_name->text();
            c->reject();
        });
        w->ComboEdit3->setFocus();
        w->ComboEdit3->selectAll();
        // "óalkatrész" is on its way while "Aut" is typed.
        for (const QChar c : QStringLiteral("óalkatrész")) {
            const int key = int(c.toUpper().unicode());
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(w->ComboEdit3, new QKeyEvent(type, key, Qt::NoModifier, QString(c)));
        }
        qApp->installEventFilter(&count);
        QTest::keyClicks(w->ComboEdit3, QStringLiteral("Aut"));
        QCoreApplication::processEvents();
        qApp->removeEventFilter(&count);
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    open(order);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(count.shown, 1);
    EXPECT_EQ(searched, QStringList{QStringLiteral("Autóalkatrész")});
}

TEST_F(SupOrderVoucherTest, AHeadWithoutSupplierIsNotWritten)
{
    const int order = seedOrder(9651, 10);
    bool stillOpen = false;
    OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
        w->ComboEdit3->setFocus();
        w->ComboEdit3->selectAll();
        QTest::keyClick(w->ComboEdit3, Qt::Key_Backspace);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        stillOpen = w->isVisible();
        // Dropped without writing.
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_FALSE(open(order));
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Nem adott szállítót!")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(
        serverValue(QStringLiteral("select cus_id from supplier_order_head where supplier_order_head_id = %1")
                        .arg(order)),
        QString::number(kSupplier));
    EXPECT_EQ(copies(order), QStringLiteral("0"));
    EXPECT_EQ(locks(order), QStringLiteral("0"));
}

// A refused write keeps what the user has: "Print/send" leaves the order in its state (the
// next press writes it instead of printing an order the server never got), and keeping the
// voucher on closing stays open when its head cannot be written.
TEST_F(SupOrderVoucherTest, ARefusedWriteLeavesTheStateAndTheWindow)
{
    const int order = seedOrder(9656, 10);
    int stateAfterRefusal = 0;
    bool openAfterKeep = false;
    QStringList refusals;
    OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
        w->ComboEdit3->setFocus();
        w->ComboEdit3->selectAll();
        QTest::keyClick(w->ComboEdit3, Qt::Key_Backspace);
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->b_send, Qt::LeftButton);
        stateAfterRefusal = w->OrderState();
        {
            OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
            openAfterKeep = w->isVisible();
        }
        refusals = dialogs.messages().mid(before);
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_FALSE(open(order));
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(stateAfterRefusal, 10);
    EXPECT_TRUE(openAfterKeep);
    EXPECT_EQ(refusals.filter(QStringLiteral("Nem adott szállítót!")).size(), 2) << refusals.join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select order_state_id || ':' || cus_id from supplier_order_head where supplier_order_head_id = %1")
                  .arg(order)),
              QStringLiteral("10:%1").arg(kSupplier));
    EXPECT_EQ(copies(order), QStringLiteral("0"));
    EXPECT_EQ(locks(order), QStringLiteral("0"));
}

// The demo's stock-replenishment proposal (head 11160) has no order number yet: opened to
// edit, its locks still name it for whoever meets them, instead of the window refusing
// itself with a programmer's error.
TEST_F(SupOrderVoucherTest, AnOrderWithoutANumberIsLockedUnderItsNameAndOpens)
{
    ASSERT_EQ(serverValue(QStringLiteral("select coalesce(order_prefix, '') from supplier_order_head where "
                                         "supplier_order_head_id = 11160")),
              QString());
    QString infos, title;
    OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
        title = w->windowTitle();
        infos = serverValue(QStringLiteral("select group_concat(table_name || '=' || info, '|') from (select * from "
                                           "lock_table where (table_name = 'SUPPLIER_ORDER_HEAD' and record_id = "
                                           "'11160') or (table_name = 'MOVE_TEMP_HEAD' and record_id in (select "
                                           "cast(temp_head_id as text) from move_temp_head where original_id = "
                                           "11160)) order by table_name)"));
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    open(11160);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("Programmer Error")))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(infos, QStringLiteral("MOVE_TEMP_HEAD=%1 11160|SUPPLIER_ORDER_HEAD=%1 11160").arg(title));
    EXPECT_EQ(locks(11160), QStringLiteral("0"));
}

TEST_F(SupOrderVoucherTest, AReadOnlyOrderTakesNoLockAndChangesNothing)
{
    const int order = seedOrder(9661, 30);
    QString lockedWhileOpen;
    OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
        lockedWhileOpen = serverValue(QStringLiteral("select count(*) from lock_table where table_name in "
                                                     "('SUPPLIER_ORDER_HEAD', 'MOVE_TEMP_HEAD')"));
        for (TZButton *b : {w->b_mod_rec, w->b_deleteall, w->b_receipt, w->b_Ok, w->btn_suppl_date})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(w->b_send->isEnabled());
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_FALSE(open(order, false));
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(lockedWhileOpen, QStringLiteral("0"));
    EXPECT_EQ(copies(order), QStringLiteral("0"));
    EXPECT_EQ(lines(order), QStringLiteral("9611:2:30 9612:4:30"));
}

// A suspended voucher opened only to be viewed stays suspended when the window closes.
TEST_F(SupOrderVoucherTest, ViewingASuspendedVoucherKeepsIt)
{
    const int order = seedOrder(9676, 10);
    OnModal<Tsup_order_voucher_frm> edit([&](Tsup_order_voucher_frm *w) {
        w->Memo2->setFocus();
        qiro::test::typeText(w->Memo2, QStringLiteral("Sürgős"));
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    open(order);
    ASSERT_TRUE(edit.answered());
    ASSERT_EQ(copies(order), QStringLiteral("1"));
    const int temp =
        serverValue(QStringLiteral("select temp_head_id from move_temp_head where original_id = %1").arg(order))
            .toInt();
    QString memoShown;
    OnModal<Tsup_order_voucher_frm> view([&](Tsup_order_voucher_frm *w) {
        memoShown = w->Memo2->toPlainText();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierOrderVoucherArgs args;
    args.tempHeadId = temp;
    args.editable = false;
    EXPECT_FALSE(OpenSupplierOrderVoucher(args));
    ASSERT_TRUE(view.answered());
    EXPECT_EQ(memoShown, QStringLiteral("Sürgős"));
    EXPECT_EQ(copies(order), QStringLiteral("1"));
    EXPECT_EQ(locks(order), QStringLiteral("0"));
}

// A supplier order line of 10 with buyer order lines of 3 and 4: two customers and the
// stock replenishment of 3.
TEST_F(SupOrderVoucherTest, TheBuyerSplitShowsEachCustomerAndTheStockReplenishment)
{
    serverSql(QStringLiteral(
        "insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
        "order_serial, order_state_id, cus_id, site_id, cre_usr) values (9671, 'SZR', 2026, 9671, "
        "30, 9611, 1, null)"));
    serverSql(QStringLiteral(
        "insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
        "ordered_quantity, order_price, usr_id) values (9671, 9671, 1, 9611, 10, 10000, 1), (9672, 9671, 2, "
        "9612, 2, 2500, 1)"));
    // The first customer's line was ordered for a repair order of the own site.
    serverSql(QStringLiteral("insert into workform (wkf_id, wkf_prefix, wkf_year, wkf_serial, site_id) values "
                             "(9671, 'M', 2026, 9671, 1)"));
    serverSql(QStringLiteral("insert into job (job_id, wkf_id) values (9671, 9671)"));
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id) values (9671, 9671, 1)"));
    serverSql(
        QStringLiteral("insert into customer (cus_id, cus_name, cus_code) values (9672, 'Kovács Péter', "
                       "'K9672'), (9673, 'Szabó Anna', 'S9673')"));
    serverSql(QStringLiteral(
        "insert into buyer_order_head (buyer_order_head_id, cus_id, order_prefix, order_year, "
        "order_serial) values (9672, 9672, 'VR', 2026, 9672), (9673, 9673, 'VR', 2026, 9673)"));
    serverSql(QStringLiteral(
        "insert into buyer_order (buyer_order_id, buyer_order_head_id, art_id, ordered_quantity, "
        "reserved_quantity, complete_quantity, cus_id, supplier_order_id, witem_id) values (9672, 9672, "
        "9611, 3, 2, 1, 9672, 9671, 9671), (9673, 9673, 9611, 4, 0, 0, 9673, 9671, null), (9674, 9673, 9612, "
        "2, 0, 0, 9673, 9672, null)"));
    Tsup_buyer_order_report_frm w;
    w.Load(9671);
    QStringList rows;
    for (int r = 0; r < w.Items()->RecordCount(); ++r)
        rows << column(w.Items(), "ART_NUMBER").at(r) + u'|' + column(w.Items(), "CUS_NAME").at(r) + u'|' +
                    QString::number(column(w.Items(), "ORDERED_QUANTITY").at(r).toDouble());
    rows.sort();
    EXPECT_EQ(
        rows,
        (QStringList{QStringLiteral("SZR-9611|Kovács Péter|3"), QStringLiteral("SZR-9611|Raktár feltoltés|3"),
                     QStringLiteral("SZR-9611|Szabó Anna|4"), QStringLiteral("SZR-9612|Szabó Anna|2")}));
    const QStringList memos = column(w.Items(), "MEMO");
    EXPECT_TRUE(memos.join(u'|').contains(QStringLiteral("Foglalt:"))) << memos.join(u'|').toStdString();
    EXPECT_TRUE(memos.join(u'|').contains(QStringLiteral("Szálított:"))) << memos.join(u'|').toStdString();
    EXPECT_TRUE(w.l_sordernum->text().endsWith(
        serverValue(QStringLiteral("select prefix_str('SZR', 2026, 9671) from dual"))))
        << w.l_sordernum->text().toStdString();
    // The repair order's number with its site, and the user who ordered the line, on every row.
    const QStringList customers = column(w.Items(), "CUS_NAME"), wkf = column(w.Items(), "WKF_NUMBER");
    const QString expectedWkf =
        serverValue(QStringLiteral("select prefix_str('M', 2026, 9671, get_site_code(1)) from dual"));
    ASSERT_FALSE(expectedWkf.isEmpty());
    EXPECT_EQ(wkf.at(customers.indexOf(QStringLiteral("Kovács Péter"))), expectedWkf);
    EXPECT_TRUE(wkf.at(customers.indexOf(QStringLiteral("Szabó Anna"))).isEmpty());
    const QString user = serverValue(QStringLiteral("select get_user_name(1) from dual"));
    ASSERT_FALSE(user.isEmpty());
    EXPECT_EQ(column(w.Items(), "USERNAME"), QStringList(w.Items()->RecordCount(), user));

    // Once the buyer orders claim the whole line no replenishment is left; an order without
    // lines shows nothing and a heading without a number.
    serverSql(QStringLiteral("update supplier_order set ordered_quantity = 7 where supplier_order_id = 9671"));
    w.Load(9671);
    EXPECT_FALSE(column(w.Items(), "CUS_NAME").contains(QStringLiteral("Raktár feltoltés")));
    EXPECT_EQ(w.Items()->RecordCount(), 3);
    serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                             "order_serial, order_state_id, cus_id, site_id, cre_usr) values (9672, 'SZR', 2026, "
                             "9672, 10, 9611, 1, 1)"));
    w.Load(9672);
    EXPECT_EQ(w.Items()->RecordCount(), 0);
    EXPECT_EQ(w.l_sordernum->text().trimmed(), GetLangText(2002243, QStringLiteral("Szálítói rendelés szám :")));

    // The customer code stands to the right; leaving by the exit button keeps the column
    // layout for the user as closing the window does.
    EXPECT_EQ(w.tv->ColumnByFieldName(QStringLiteral("CUS_CODE"))->ContentAlignment &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    serverSql(QStringLiteral("delete from saved_form_datas where form_name = 'SUP_BUYER_ORDER_REPORT'"));
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    QTest::mouseClick(w.btn_exit, Qt::LeftButton);
    QIRO_WAIT_TRUE(!w.isVisible(), 5000);
    EXPECT_NE(serverValue(QStringLiteral("select count(*) from saved_form_datas where form_name = "
                                         "'SUP_BUYER_ORDER_REPORT'")),
              QStringLiteral("0"));
}

// Which make shows the export button in which state, and where the export goes.
TEST(SupplierOrderRules, ExportButtonAndChannelByMake)
{
    struct Case
    {
        const char *brand, *locality, *systemType;
        bool mainDealer, bcm, connect;
        int state, orderType;
        bool visible, sap;
        TSupplierOrderChannel channel;
    } cases[] = {
        {"SUZUKI", "", "", false, false, false, 20, 0, true, false, TSupplierOrderChannel::Suzuki},
        {"SUZUKI", "", "", false, false, false, 10, 0, false, false, TSupplierOrderChannel::Suzuki},
        {"NISSAN", "", "", false, false, false, 30, 0, true, false, TSupplierOrderChannel::Nissan},
        {"PEUGEOT", "", "", false, false, false, 40, 0, false, false, TSupplierOrderChannel::Peugeot},
        {"HYUNDAI", "CZ", "", false, false, false, 20, 0, true, false, TSupplierOrderChannel::CzHyundai},
        {"HYUNDAI", "HU", "", false, false, false, 20, 0, false, false, TSupplierOrderChannel::None},
        {"KAWASAKI", "", "KAWASAKI", true, false, false, 30, 0, true, false, TSupplierOrderChannel::Kawasaki},
        {"KAWASAKI", "", "KAWASAKI", false, false, false, 30, 0, false, false,
         TSupplierOrderChannel::Kawasaki},
        {"FORD", "HU", "", false, false, false, 20, 6, true, true, TSupplierOrderChannel::Rapid},
        {"FORD", "HU", "", false, false, false, 20, 5, false, true, TSupplierOrderChannel::Rapid},
        {"FORD", "HU", "", false, true, false, 30, 5, true, true, TSupplierOrderChannel::Rapid},
        {"FORD", "SK", "", false, false, false, 20, 6, true, true, TSupplierOrderChannel::Portal},
        {"FORD", "HU", "", false, false, true, 20, 6, true, true, TSupplierOrderChannel::Portal},
        {"FORD", "HU", "4", false, false, true, 20, 6, true, true, TSupplierOrderChannel::Rapid},
        {"VOLVO", "", "", false, false, false, 20, 6, true, false, TSupplierOrderChannel::Volvo},
        {"TOYOTA", "", "", false, true, false, 20, 6, false, false, TSupplierOrderChannel::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.brand) + " " + c.locality + " state " + std::to_string(c.state));
        TSupplierOrderExportRules r;
        r.brand = QString::fromLatin1(c.brand);
        r.locality = QString::fromLatin1(c.locality);
        r.systemType = QString::fromLatin1(c.systemType);
        r.systemTypeNumber = r.systemType.toInt();
        r.mainDealerCode = c.mainDealer;
        r.anyOrderToBcm = c.bcm;
        r.qiroConnect = c.connect;
        r.orderState = c.state;
        r.orderType = c.orderType;
        EXPECT_EQ(SupplierOrderExportVisible(r), c.visible);
        EXPECT_EQ(SupplierOrderSapVisible(r), c.sap);
        EXPECT_EQ(SupplierOrderChannel(r), c.channel);
    }
    // The installation kind is the parameter's number, its text is the make's installation:
    // a Ford order of kind 4 goes to RAPID whatever the text says.
    TSupplierOrderExportRules ford;
    ford.brand = QStringLiteral("FORD");
    ford.locality = QStringLiteral("SK");
    ford.systemTypeNumber = 4;
    EXPECT_EQ(SupplierOrderChannel(ford), TSupplierOrderChannel::Rapid);
    ford.systemType = QStringLiteral("4");
    ford.systemTypeNumber = 1;
    EXPECT_EQ(SupplierOrderChannel(ford), TSupplierOrderChannel::Portal);
    EXPECT_EQ(SupplierOrderExportCaption(QStringLiteral("SUZUKI")), QStringLiteral("Suzuki Rendelés"));
    EXPECT_EQ(SupplierOrderExportCaption(QStringLiteral("CITROEN")), QStringLiteral("Citroen Rendelés"));
    EXPECT_EQ(SupplierOrderExportCaption(QStringLiteral("FORD")), QString());
    EXPECT_EQ(
        ServerExportFileName(TSupplierOrderChannel::Kawasaki, QStringLiteral("SZR/2026/00012"), QString()),
        QStringLiteral("SZR2026/00012.txt"));
    EXPECT_EQ(ServerExportFileName(TSupplierOrderChannel::CzHyundai, QStringLiteral("SZR/2026/00012"),
                                   QStringLiteral("CZ123")),
              QStringLiteral("CZ123HOD.026/0"));
    // Names built from order data never leave their folder.
    for (const char *name : {"SZR2026/00012.txt", "..", "a\\b.txt", "x\x01.txt", "", "a:b"})
        EXPECT_FALSE(IsSafeOrderFileName(QString::fromLatin1(name))) << name;
    for (const char *name : {"SZR202600012.txt", "CZ123HOD.02600", "H12345D20.DAT"})
        EXPECT_TRUE(IsSafeOrderFileName(QString::fromLatin1(name))) << name;
}

} // namespace

namespace {

// The RAPID export of an order's rows: the file written into the folder under the number
// typed, the number taken over on the server; a number another open order of the make
// carries is refused, and a part number the file cannot carry cancels the export.
TEST_F(SupOrderVoucherTest, ARapidFileIsWrittenUnderAFreeNumber)
{
    serverSql(QStringLiteral(
        "insert into article (art_id, art_number, art_name, art_unit_id, tax_id) values (9691, "
        "'F123456', 'Ford olajszűrő', 1, 1), (9692, 'F765432', 'Ford levegőszűrő', 1, 1), (9693, "
        "'F1234567', 'Ford túl hosszú', 1, 1)"));
    serverSql(QStringLiteral(
        "insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
        "order_serial, order_state_id, order_type_id, cus_id, site_id, cre_usr, rapid_ord_num) values "
        "(9691, 'SZR', 2026, 9691, 20, 6, 9611, 1, 1, null), (9692, 'SZR', 2026, 9692, 30, 6, 9611, "
        "1, 1, '00043'), (9693, 'SZR', 2026, 9693, 80, 6, 9611, 1, 1, '00044')"));
    serverSql(QStringLiteral(
        "insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
        "ordered_quantity, order_price, order_state_id, locator) values (9691, 9691, 1, 9691, 2, "
        "1000, 20, 'A1.2'), (9692, 9691, 2, 9692, 3, 500, 20, null)"));
    // A session of the make that has a dealer code at the own site.
    Tdata_mod::Instance()->SetSessionBrand(1, true, 0);
    ASSERT_EQ(qiro::workshop::WsBrandId(), 1);
    QTemporaryDir dir;
    bool written = false, refusedTaken = false, stayedOpen = false;
    QStringList asked;
    OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
        TRapidExportArgs args;
        args.owner = w;
        args.supplierOrderHeadId = 9691;
        args.orderType = 6;
        args.items = w->Rows();
        OnModal<Trapid_ip_felad_frm> dialog([&](Trapid_ip_felad_frm *d) {
            for (QLineEdit *e : {d->main_dlrcodeedt, d->ilnedt, d->expdiredt, d->rapidnumedt})
                if (!e->isReadOnly())
                    e->clear();
            qiro::test::typeText(d->main_dlrcodeedt, QStringLiteral("H0001"));
            qiro::test::typeText(d->ilnedt, QStringLiteral("5998765432109"));
            qiro::test::typeText(d->expdiredt, dir.path());
            d->rapidnumedt->setReadOnly(false);
            d->rapidnumedt->clear();
            // The number of an open order of the make is refused, that of a completed one is free.
            qiro::test::typeText(d->rapidnumedt, QStringLiteral("00043"));
            const int before = dialogs.messages().size();
            QTest::mouseClick(d->okbtn, Qt::LeftButton);
            stayedOpen = d->isVisible();
            refusedTaken = dialogs.messages().size() > before;
            d->rapidnumedt->clear();
            qiro::test::typeText(d->rapidnumedt, QStringLiteral("00044"));
            QTest::mouseClick(d->okbtn, Qt::LeftButton);
        });
        written = ExportRapidOrder(args);
        asked = dialogs.messages();
        EXPECT_EQ(args.rapidNumber, QStringLiteral("00044"));
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    // Only exported, the voucher itself wrote nothing.
    EXPECT_FALSE(open(9691));
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(refusedTaken) << asked.join(u'|').toStdString();
    EXPECT_TRUE(written) << asked.join(u'|').toStdString();
    QFile file(QDir(dir.path()).filePath(QStringLiteral("00044.dat")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll().replace("\r\n", "");
    EXPECT_TRUE(bytes.contains("BGM+220+00044+9'")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("NAD+BY+5998765432109::9'")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("LIN+1'PIA+5+F123456:SA'QTY+21:2'LOC+7+  A1_2'")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("LIN+2'PIA+5+F765432:SA'QTY+21:3'")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("CNT+2:2'UNT+18+1'")) << bytes.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select rapid_ord_num from supplier_order_head where supplier_order_head_id = 9691")),
              QStringLiteral("00044"));

    // A part number of eight characters: the export is cancelled and no file written.
    serverSql(QStringLiteral("update supplier_order set art_id = 9693 where supplier_order_id = 9692"));
    bool cancelled = false;
    OnModal<Tsup_order_voucher_frm> again([&](Tsup_order_voucher_frm *w) {
        TRapidExportArgs args;
        args.owner = w;
        args.supplierOrderHeadId = 9691;
        args.rapidNumber = QStringLiteral("00045");
        args.items = w->Rows();
        OnModal<Trapid_ip_felad_frm> dialog([&](Trapid_ip_felad_frm *d) {
            if (!d->ilnedt->isReadOnly()) {
                d->ilnedt->clear();
                qiro::test::typeText(d->ilnedt, QStringLiteral("5998765432109"));
            }
            if (!d->main_dlrcodeedt->isReadOnly() && d->main_dlrcodeedt->text().isEmpty())
                qiro::test::typeText(d->main_dlrcodeedt, QStringLiteral("H0001"));
            d->expdiredt->clear();
            qiro::test::typeText(d->expdiredt, dir.path());
            QTest::mouseClick(d->okbtn, Qt::LeftButton);
            cancelled = !d->isVisible();
        });
        EXPECT_FALSE(ExportRapidOrder(args));
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    open(9691);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("00045.dat"))));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("F1234567")))
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

// Where the own site has no dealer code of the make, no ship-to dealer is chosen for it:
// OK is refused instead of sending the order to the first dealer of the list. Where the
// interchange reference is the order number itself, a given number that is not a whole
// number opens no window.
TEST_F(SupOrderVoucherTest, ARapidExportShipsToNoDealerItWasNotGiven)
{
    serverSql(QStringLiteral("update site_brand set dealercode = null where site_id = 1 and brand_id = 1"));
    serverSql(QStringLiteral("insert into site_brand (site_id, brand_id, dealercode) values (2, 1, 'H9697')"));
    serverSql(QStringLiteral(
        "insert into article (art_id, art_number, art_name, art_unit_id, tax_id) values (9697, "
        "'F123497', 'Ford pollenszűrő', 1, 1)"));
    Tdata_mod::Instance()->SetSessionBrand(1, true, 0);
    QTemporaryDir dir;
    TZMemTable rows;
    rows.AddField(QStringLiteral("ART_NUMBER"), ftString, 30);
    rows.AddField(QStringLiteral("ART_ID"), ftInteger);
    rows.AddField(QStringLiteral("QUANTITY"), ftFloat);
    rows.Open();
    rows.AppendRecord({QStringLiteral("F123497"), 9697, 2.0});
    TRapidExportArgs args;
    args.supplierOrderHeadId = 9697;
    args.orderType = 6;
    args.items = &rows;
    QString shown;
    bool enabled = true, stayedOpen = false;
    QStringList asked;
    OnModal<Trapid_ip_felad_frm> dialog([&](Trapid_ip_felad_frm *d) {
        shown = d->dbl_shipsitecode->currentText();
        enabled = d->dbl_shipsitecode->isEnabled();
        for (QLineEdit *e : {d->main_dlrcodeedt, d->ilnedt, d->expdiredt, d->rapidnumedt}) {
            e->setReadOnly(false);
            e->clear();
        }
        qiro::test::typeText(d->main_dlrcodeedt, QStringLiteral("H0001"));
        qiro::test::typeText(d->ilnedt, QStringLiteral("5998765432109"));
        qiro::test::typeText(d->expdiredt, dir.path());
        qiro::test::typeText(d->rapidnumedt, QStringLiteral("00097"));
        const int before = dialogs.messages().size();
        QTest::mouseClick(d->okbtn, Qt::LeftButton);
        asked = dialogs.messages().mid(before);
        stayedOpen = d->isVisible();
        QTest::mouseClick(d->cancelbtn, Qt::LeftButton);
    });
    EXPECT_FALSE(ExportRapidOrder(args));
    ASSERT_TRUE(dialog.answered());
    EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.join(u'|').contains(GetLangText(1003629, QStringLiteral("A szállítási dealer kód kötelező!")))) << asked.join(u'|').toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    const QString systemType =
        serverValue(QStringLiteral("select num_value from system_params where code = 'SYSTEM_TYPE'"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'")
                      .arg(systemType.isEmpty() ? QStringLiteral("NULL") : systemType));
        Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("SYSTEM_TYPE"), 0, 0, true);
    });
    serverSql(QStringLiteral("update system_params set num_value = 4 where code = 'SYSTEM_TYPE'"));
    ASSERT_EQ(Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("SYSTEM_TYPE"), 0, 0, true), 4);
    args.rapidNumber = QStringLiteral("R-97");
    bool opened = false;
    OnModal<Trapid_ip_felad_frm> none([&](Trapid_ip_felad_frm *d) {
        opened = true;
        d->reject();
    });
    const int before = dialogs.messages().size();
    EXPECT_FALSE(ExportRapidOrder(args));
    EXPECT_FALSE(opened);
    EXPECT_TRUE(dialogs.messages().mid(before).join(u'|').contains(QStringLiteral("R-97")))
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

// A Ford order sent to SAP: the file named by the own order number in the folder chosen,
// the order marked as gone to SAP, and the RAPID export closed to it.
TEST_F(SupOrderVoucherTest, AFordOrderExportedToSapCannotGoToRapid)
{
    Tdata_mod::Instance()->SetSessionBrand(1, true, 0);
    const int order = seedOrder(9701, 20);
    serverSql(
        QStringLiteral("update supplier_order_head set order_type_id = 6 where supplier_order_head_id = %1")
            .arg(order));
    QTemporaryDir dir;
    const FolderChooser previous =
        SetFolderChooser([&dir](const QString &, const QString &) { return dir.path(); });
    const auto restore = qScopeGuard([previous] { SetFolderChooser(previous); });
    bool sapShown = false, rapidAfter = true;
    OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
        sapShown = w->b_send_sap->isVisible() && w->b_send_sap->isEnabled();
        w->e_own_order_number->setFocus();
        qiro::test::typeText(w->e_own_order_number, QStringLiteral("SAP77"));
        OnModal<Tsap_order_frm> sap([&](Tsap_order_frm *d) {
            QTest::mouseClick(d->ZButton3, Qt::LeftButton);
            QTest::mouseClick(d->okbtn, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_send_sap, Qt::LeftButton);
        rapidAfter = w->Rapidbtn->isEnabled();
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(open(order)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(sapShown);
    EXPECT_FALSE(rapidAfter);
    QFile file(QDir(dir.path()).filePath(QStringLiteral("SAP77.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(file.readAll(), QByteArray("SZR-9611;2;      \r\nSZR-9612;4;      \r\n"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select casco from supplier_order_head where supplier_order_head_id = %1")
                        .arg(order)),
        QStringLiteral("S"));
}

// A part number the file's code page cannot hold is refused by name: no file, the order
// not marked as sent.
TEST_F(SupOrderVoucherTest, ASapFileRefusesAPartNumberOutsideTheCodePage)
{
    Tdata_mod::Instance()->SetSessionBrand(1, true, 0);
    const int order = seedOrder(9702, 20);
    serverSql(QStringLiteral("update article set art_number = 'SZR-\u03a9612' where art_id = 9612"));
    QTemporaryDir dir;
    const FolderChooser previous =
        SetFolderChooser([&dir](const QString &, const QString &) { return dir.path(); });
    const auto restore = qScopeGuard([previous] { SetFolderChooser(previous); });
    bool stillOpen = false;
    OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
        w->e_own_order_number->setFocus();
        qiro::test::typeText(w->e_own_order_number, QStringLiteral("SAP78"));
        OnModal<Tsap_order_frm> sap([&](Tsap_order_frm *d) {
            QTest::mouseClick(d->ZButton3, Qt::LeftButton);
            QTest::mouseClick(d->okbtn, Qt::LeftButton);
            stillOpen = d->isVisible();
            QTest::mouseClick(d->cancelbtn, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_send_sap, Qt::LeftButton);
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    open(order);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("SAP78.csv"))));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("SZR-\u03a9612")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_NE(serverValue(QStringLiteral("select coalesce(casco, '') from supplier_order_head where "
                                         "supplier_order_head_id = %1")
                              .arg(order)),
              QStringLiteral("S"));
}

} // namespace

namespace {

// The Peugeot file of an order: UP0053.dat in the folder chosen, every row with the site's
// dealer code and the number typed; the site's numbering then holds that number.
TEST_F(SupOrderVoucherTest, APeugeotOrderFileCarriesEveryRow)
{
    logout();
    serverSql(QStringLiteral("update site set self_dealer_code = '12345' where site_id = 1"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tdata_mod::Instance()->SetSessionBrand(1, true, 0);
    const int order = seedOrder(9711, 20);
    serverSql(QStringLiteral("update supplier_order set order_state_id = 90 where supplier_order_id = 9712"));
    QTemporaryDir dir;
    const FolderChooser previous =
        SetFolderChooser([&dir](const QString &, const QString &) { return dir.path(); });
    const auto restore = qScopeGuard([previous] { SetFolderChooser(previous); });
    bool written = false;
    QString number;
    OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
        TMakeOrderExportArgs args;
        args.owner = w;
        args.supplierOrderHeadId = order;
        args.items = w->Rows();
        args.brandLetter = u'P';
        args.dateText = QStringLiteral("2026.12.18");
        OnModal<Tfrm_peugeot_list> peugeot([&](Tfrm_peugeot_list *d) {
            QTest::mouseClick(d->ZButton3, Qt::LeftButton);
            if (d->rapidnumedt->isEnabled()) {
                d->rapidnumedt->clear();
                qiro::test::typeText(d->rapidnumedt, QStringLiteral("77"));
            }
            QTest::mouseClick(d->okbtn, Qt::LeftButton);
        });
        written = ExportPeugeotOrder(args);
        number = args.ownNumber;
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    open(order);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(written) << dialogs.messages().join(u'|').toStdString();
    QFile file(QDir(dir.path()).filePath(QStringLiteral("UP0053.dat")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << dialogs.messages().join(u'|').toStdString();
    const QString padded = number.rightJustified(7, u' ');
    EXPECT_EQ(file.readAll(), (QStringLiteral("HUAP") + padded + QStringLiteral(" 26121812345  ") +
                               QStringLiteral("SZR-9611     00002\r\n"))
                                      .toLatin1() +
                                  (QStringLiteral("HUAP") + padded + QStringLiteral(" 26121812345  ") +
                                   QStringLiteral("SZR-9612     00004\r\n"))
                                      .toLatin1());
    EXPECT_EQ(
        serverValue(
            QStringLiteral("select rapid_ord_num from supplier_order_head where supplier_order_head_id = %1")
                .arg(order)),
        number);
}

// The Nissan export: the day's next number, the record file in the folder, the order sent.
TEST_F(SupOrderVoucherTest, NissanExportWritesTheRecordFileAndSendsTheOrder)
{
    seedOrder(9681, 20);
    serverSql(QStringLiteral("update supplier_order_head set rapid_ord_num = '%1' where supplier_order_head_id = 101")
                  .arg(qiro::ClockToday().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("04")));
    Tdata_mod::Instance()->SetSessionBrand(1, true, 0);
    QTemporaryDir dir;
    bool written = false;
    QString fileNumber, ownNumber;
    OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
        TMakeOrderExportArgs args;
        args.owner = w;
        args.supplierOrderHeadId = 9681;
        args.orderType = 6;
        args.items = w->Rows();
        OnModal<Tnissan_order_frm> dialog([&](Tnissan_order_frm *d) {
            fileNumber = d->e_ordnum->text();
            // Codes the site lacks are typed here and kept for the make.
            if (!d->e_site->isReadOnly())
                qiro::test::typeText(d->e_site, QStringLiteral("H0001"));
            if (!d->main_dlrcodeedt->isReadOnly())
                qiro::test::typeText(d->main_dlrcodeedt, QStringLiteral("N0042"));
            d->expdiredt->setText(dir.path());
            QTest::mouseClick(d->okbtn, Qt::LeftButton);
        });
        written = ExportNissanOrder(args);
        ownNumber = args.ownNumber;
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    // Only exported, the voucher itself wrote nothing.
    EXPECT_FALSE(open(9681));
    ASSERT_TRUE(form.answered());
    ASSERT_TRUE(written) << dialogs.messages().join(u'|').toStdString();
    const QString today = qiro::ClockToday().toString(QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(fileNumber, QStringLiteral("H0001-") + today + QStringLiteral("-005"));
    EXPECT_EQ(ownNumber, today + QStringLiteral("05"));
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.dat")}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(u',').toStdString();
    QFile file(QDir(dir.path()).filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> records = file.readAll().split('\n');
    ASSERT_GE(records.size(), 4);
    EXPECT_TRUE(records.at(0).startsWith('A'));
    EXPECT_TRUE(records.at(1).startsWith("BH00012  " + today.toLatin1()));
    EXPECT_TRUE(records.at(2).startsWith('C'));
    EXPECT_EQ(serverValue(QStringLiteral("select order_state_id || ':' || rapid_ord_num from supplier_order_head where "
                                         "supplier_order_head_id = 9681")),
              QStringLiteral("30:") + ownNumber);
}

// A server-side export runs as a finished job of the server that sends the order; a make
// the reference server keeps no export of is refused.
TEST_F(SupOrderVoucherTest, AServerExportRunsAsAFinishedJobAndSendsTheOrder)
{
    seedOrder(9671, 20);
    TSupplierOrderExport request;
    request.channel = TSupplierOrderChannel::Kawasaki;
    request.supplierOrderHeadId = 9671;
    request.voucherNumber = QStringLiteral("SZR-2026/009671");
    EXPECT_TRUE(ExportSupplierOrder(request)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select order_state_id from supplier_order_head where "
                                         "supplier_order_head_id = 9671")),
              QStringLiteral("30"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from server_job where job_id like 'uni_expimp-%' and result "
                                         "= 'SZR-2026009671.txt'")),
              QStringLiteral("1"));
    EXPECT_EQ(lines(9671), QStringLiteral("9611:2:30 9612:4:30"));
}

} // namespace

namespace {

// The Volvo and SAP order files open the help page of the RAPID export, which tells them; the
// supplier order voucher opens its own.
TEST_F(SupOrderVoucherTest, TheMakesOrderFileWindowsOpenTheRapidExportsHelp)
{
    struct Viewer : qiro::HelpViewer
    {
        QStringList topics;
        bool ShowTopic(QWidget *, const QString &, const QString &topic) override
        {
            topics << topic;
            return true;
        }
    } viewer;
    qiro::HelpViewer *previous = qiro::SetHelpViewer(&viewer);
    const auto restore = qScopeGuard([previous] { qiro::SetHelpViewer(previous); });
    const auto askHelp = [](TOrderFileForm *d) {
        QTest::keyClick(d, Qt::Key_F1);
        QTest::mouseClick(d->cancelbtn, Qt::LeftButton);
    };
    TMakeOrderExportArgs args;
    args.ownNumber = QStringLiteral("SZR9731");
    {
        OnModal<Tvolvo_order_frm> volvo([&](Tvolvo_order_frm *d) { askHelp(d); });
        EXPECT_FALSE(ExportVolvoOrder(args));
        EXPECT_TRUE(volvo.answered());
    }
    {
        OnModal<Tsap_order_frm> sap([&](Tsap_order_frm *d) { askHelp(d); });
        EXPECT_FALSE(ExportSapOrder(args));
        EXPECT_TRUE(sap.answered());
    }
    EXPECT_EQ(viewer.topics,
              (QStringList{QStringLiteral("html/rapidip_felad.html"), QStringLiteral("html/rapidip_felad.html")}));
    // The voucher itself has its own page.
    viewer.topics.clear();
    const int order = seedOrder(9731, 10);
    OnModal<Tsup_order_voucher_frm> voucher([&](Tsup_order_voucher_frm *w) {
        QTest::keyClick(w, Qt::Key_F1);
        w->done(QDialog::Rejected);
    });
    open(order, false);
    EXPECT_TRUE(voucher.answered());
    EXPECT_EQ(viewer.topics, QStringList{QStringLiteral("html/supordv.html")});
}

// The folder an export wrote to is where the next export of the same session starts, and it
// is kept for the user.
TEST_F(SupOrderVoucherTest, TheNextExportOfTheSessionStartsInTheFolderLastWritten)
{
    using Ini = Tdata_mod::TIniFileValues;
    // Runs the make's export once: with write, the folder is chosen and the file written;
    // without, the folder shown is taken and the window cancelled.
    using Run = std::function<bool(TMakeOrderExportArgs &, bool write, QString &shown)>;
    const auto answer = [](TOrderFileForm *d, bool write, QString &shown) {
        shown = d->expdiredt->text();
        if (!write) {
            QTest::mouseClick(d->cancelbtn, Qt::LeftButton);
            return;
        }
        if (d->main_dlrcodeedt->isVisible() && d->main_dlrcodeedt->text().trimmed().isEmpty())
            qiro::test::typeText(d->main_dlrcodeedt, QStringLiteral("V0042"));
        QTest::mouseClick(d->ZButton3, Qt::LeftButton);
        QTest::mouseClick(d->okbtn, Qt::LeftButton);
    };
    struct Case
    {
        const char *make, *key;
        QString Ini::*value;
        Run run;
    };
    const Case cases[] = {
        {"Volvo", "rapidip_dir_v", &Ini::rapidip_dir_v,
         [&](TMakeOrderExportArgs &args, bool write, QString &shown) {
             OnModal<Tvolvo_order_frm> d([&](Tvolvo_order_frm *f) { answer(f, write, shown); });
             return ExportVolvoOrder(args);
         }},
        {"SAP", "sap_export_dir", &Ini::sap_export_dir,
         [&](TMakeOrderExportArgs &args, bool write, QString &shown) {
             OnModal<Tsap_order_frm> d([&](Tsap_order_frm *f) { answer(f, write, shown); });
             return ExportSapOrder(args);
         }},
        {"Suzuki", "rapidip_dir_s", &Ini::rapidip_dir_s,
         [&](TMakeOrderExportArgs &args, bool write, QString &shown) {
             // The window stays open after its export to print; it is closed then.
             OnModal<Tsuzuki_order_list> d([&](Tsuzuki_order_list *f) {
                 answer(f, write, shown);
                 if (write && f->isVisible())
                     QTest::mouseClick(f->cancelbtn, Qt::LeftButton);
             });
             ExportSuzukiOrder(args);
             return true;
         }},
    };
    Tdata_mod *dm = Tdata_mod::Instance();
    dm->SetSessionBrand(1, true, 0);
    const int order = seedOrder(9721, 20);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.make);
        const QString key = QString::fromLatin1(c.key);
        const QString profileBefore = dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), key, QString());
        const QString sessionBefore = dm->IniFileValues().*c.value;
        const auto restore = qScopeGuard([&] {
            dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), key, profileBefore);
            dm->EditIniFileValues().*c.value = sessionBefore;
        });
        QTemporaryDir oldDir, newDir;
        dm->EditIniFileValues().*c.value = oldDir.path();
        const FolderChooser previous =
            SetFolderChooser([&newDir](const QString &, const QString &) { return newDir.path(); });
        const auto chooser = qScopeGuard([previous] { SetFolderChooser(previous); });
        QString firstShown, nextShown;
        bool written = false;
        OnModal<Tsup_order_voucher_frm> form([&](Tsup_order_voucher_frm *w) {
            TMakeOrderExportArgs args;
            args.owner = w;
            args.supplierOrderHeadId = order;
            args.items = w->Rows();
            args.ownNumber = QStringLiteral("SZR9721");
            args.voucherNumber = QStringLiteral("SZR9721");
            written = c.run(args, true, firstShown);
            TMakeOrderExportArgs next = args;
            c.run(next, false, nextShown);
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        open(order);
        ASSERT_TRUE(form.answered());
        EXPECT_TRUE(written) << dialogs.messages().join(u'|').toStdString();
        EXPECT_FALSE(QDir(newDir.path()).isEmpty()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(firstShown, oldDir.path());
        EXPECT_EQ(nextShown, newDir.path());
        EXPECT_EQ(dm->IniFileValues().*c.value, newDir.path());
        EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), key, QString()), newDir.path());
    }
}

} // namespace
