// The supplier tender voucher against the reference server: a written tender copied into a
// temporary voucher, a line of it taken out (kept as "Storno", out of the sums) and the
// tender written back; a viewed tender changes nothing and leaves no copy; Ok needs the
// supplier; a new tender's first "New itm" makes its temporary voucher, which closing may
// keep, and the kept voucher resumes and is written as a new tender of its prefix. A printed
// tender counts each print on its own head; a cancelled print counts nothing.

#include "chooserfixture.h"
#include "programprints.h"
#include "textprinters.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "parts/common/partsmodule.h"
#include "parts/supply/suporderitem.h"
#include "parts/supply/suptendervoucher.h"
#include "rpc/rpcdataset.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QSpinBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

using choosertest::OnModal;

// Seeds one supplier, two articles and one two-line tender, 9581, then drives the real voucher
// window against the server. A test registers handlers for the modal windows it expects, calls the
// opener, which runs the window, and checks what the handlers recorded once the opener has
// returned. Handlers must therefore exist before the call or click that opens their window.
// Results are read from two sides: column() from the window's dataset while it is open, lines()
// from the server's tables after it has closed.
class SupTenderVoucherTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral(
            "insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
            "(9581, 'Teszt Szállító Kft.', '1097', 'Budapest', 'Könyves Kálmán krt. 12.')"));
        serverSql(QStringLiteral(
            "insert into article (art_id, art_number, art_name, art_unit_id, tax_id) values "
            "(9581, 'SZT-9581', 'Teszt féktárcsa', 1, 1), (9582, 'SZT-9582', 'Teszt fékbetét', 1, "
            "1)"));
        // The supplier must exist first, as the head refers to it by cus_id. The head gives no
        // print_count, so a query on that column has to allow for null.
        serverSql(QStringLiteral(
            "insert into sup_tender_head (sup_tender_head_id, tender_prefix, tender_year, "
            "tender_serial, cus_id, site_id, cre_date, usr_id, memo) values (9581, 'SZAJ', 2026, "
            "981, 9581, 1, '2026-12-01 00:00:00', 1, 'Teszt ajánlat')"));
        serverSql(
            QStringLiteral("insert into sup_tender_item (sup_tender_item_id, sup_tender_head_id, item_no, "
                           "art_id, quantity, price, temptype_id) values (9581, 9581, 1, 9581, 2, 10000, 6), "
                           "(9582, 9581, 2, 9582, 4, 2500, 6)"));
        // Granted before the login below, so that the session starts with the edit right already
        // stored.
        serverSql(QStringLiteral(
            "insert into zsm_user_right (user_id, function_code) values (1, 'sup_tender_edit')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    // Reads the stored lines of a tender as "article:quantity:price" in item order; the seeded
    // tender gives "9581:2:10000" and "9582:4:2500". The inner select does the ordering, because
    // group_concat joins rows as they reach it.
    QStringList lines(const QString &tender)
    {
        QStringList out;
        const QString text =
            serverValue(QStringLiteral("select group_concat(art_id || ':' || quantity || ':' || "
                                       "price, ' ') from (select * from sup_tender_item where "
                                       "sup_tender_head_id = %1 order by item_no)")
                            .arg(tender));
        // Splitting an empty string would give a list with one empty entry, so a tender without
        // lines is returned as an empty list instead.
        return text.isEmpty() ? out : text.split(u' ');
    }
    // Collects one field over the rows of the window's dataset, cancelled lines included. An
    // inactive dataset gives an empty list, and a null value comes out as an empty string.
    static QStringList column(TZRpcClientDBQuery *q, const char *name)
    {
        QStringList out;
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            out << q->ValueAt(r, q->FindField(QString::fromLatin1(name))).toString();
        return out;
    }
};

// Runs the whole edit path: open, cancel a line, write back, print. The second article serves as
// the marker: it must be missing from both the stored lines and the printed text.
TEST_F(SupTenderVoucherTest, ALineTakenOutOfATenderIsCancelledAndTheTenderWrittenBack)
{
    // The prefix prints what is written: the tender as it now stands.
    serverSql(QStringLiteral("update prefix set autoprint = 'Y' where prefix_value = 'SZAJ'"));
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("tender.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    // Puts the earlier backend back even when an ASSERT leaves the test early. The guard is
    // declared after the local printers object and so runs before that object is destroyed, which
    // keeps the global backend from pointing at a dead one.
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    // The automatic print asks for a printer while the tender is being written, so this handler
    // has to be in place before Ok is clicked.
    OnModal<Tfrm_choose_printer> chooser(
        [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
    // Set inside the handler, so that a window which did not open is told apart from one that
    // showed wrong values.
    bool shown = false;
    QStringList storno;
    double netBefore = 0, netAfter = 0, gross = 0;
    OnModal<Tsup_ten_vou_frm> form([&](Tsup_ten_vou_frm *w) {
        shown = true;
        EXPECT_EQ(w->ce_cus_name->text(), QStringLiteral("Teszt Szállító Kft."));
        EXPECT_EQ(column(w->Items(), "ART_NUMBER"),
                  (QStringList{QStringLiteral("SZT-9581"), QStringLiteral("SZT-9582")}));
        netBefore = w->ne_netto->Value();
        // The second line taken out: it stays listed as cancelled and leaves the sums.
        w->tv->SetFocusedRowIndex(1);
        // The answer is queued before the click, because the question comes up and is answered
        // while the click is still being processed.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        // Read before Ok, while the cancelled line is still in the window's dataset; the write
        // leaves it out of the tender.
        storno = column(w->Items(), "STRNO");
        netAfter = w->ne_netto->Value();
        gross = w->ne_brutto->Value();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TSupplierTenderArgs args;
    args.tenderId = 9581;
    args.editable = true;
    ASSERT_TRUE(OpenSupplierTenderVoucher(args)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(shown);
    // The id is still that of the opened tender: the voucher was written back into it and did not
    // become another one.
    EXPECT_EQ(args.tenderId, 9581);
    EXPECT_DOUBLE_EQ(netBefore, 30000);
    // Both rows remain listed; the untouched line has an empty mark.
    EXPECT_EQ(storno, (QStringList{QString(), QStringLiteral("Storno")}));
    // 30000 less the cancelled 4 x 2500 leaves 20000. The gross sum is checked just for being
    // larger, so the test does not depend on the tax rate.
    EXPECT_DOUBLE_EQ(netAfter, 20000);
    EXPECT_GT(gross, netAfter);
    EXPECT_EQ(lines(QStringLiteral("9581")), QStringList{QStringLiteral("9581:2:10000")});
    // The expected number is formatted by the server's own prefix_str, so the test does not repeat
    // the layout of a tender number.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(
        serverValue(QStringLiteral("select prefix_str('SZAJ', 2026, 981) from dual"))))
        << dialogs.messages().join(u'|').toStdString();
    // Must stop the test on failure, since first() below needs a non-empty list.
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    const QString printed = printers.texts.first();
    EXPECT_TRUE(printed.contains(QStringLiteral("SZÁLLÍTÓI ÁRAJÁNLAT"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Teszt Szállító Kft."))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("SZT-9581"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("SZT-9582"))) << printed.toStdString();
    // The copy went with the write.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = 9581")),
              QStringLiteral("0"));
}

TEST_F(SupTenderVoucherTest, AViewedTenderChangesNothingAndLeavesNoCopy)
{
    int copy = 0;
    OnModal<Tsup_ten_vou_frm> form([&](Tsup_ten_vou_frm *w) {
        // Viewing works on a temporary copy too. Its id is noted here because the window is gone
        // by the time the server is asked about it.
        copy = w->TempHeadId();
        EXPECT_EQ(w->Items()->RecordCount(), 2);
        for (TZButton *b : {w->b_new, w->b_modify, w->b_delete, w->b_delete_all, w->b_Ok})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // The count before the click is the base line: a question raised by Cancel would add a
        // message.
        const int asked = dialogs.messages().size();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().size(), asked) << "no question on leaving a viewed tender";
    });
    TSupplierTenderArgs args;
    args.tenderId = 9581;
    args.editable = false;
    EXPECT_FALSE(OpenSupplierTenderVoucher(args));
    // Without this check the next one could pass for nothing: had the handler not run, copy would
    // be 0 and the count for that id could be 0 as well.
    EXPECT_GT(copy, 0);
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(copy)),
        QStringLiteral("0"));
    EXPECT_EQ(lines(QStringLiteral("9581")).size(), 2);
}

// The main window's part-information key in the line grid asks about the focused line's part.
TEST_F(SupTenderVoucherTest, ThePartInformationKeyAsksAboutTheFocusedLinesPart)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    RegisterPartsModule();
    TMainForm *main = TMainForm::Instance();
    ASSERT_TRUE(main);
    main->EnsureMenu();
    QAction *partInfo = main->MenuItem(QStringLiteral("mi_partsearch"));
    ASSERT_TRUE(partInfo);
    // The test sets the shortcut itself, so the key sent to the grid below matches whatever the
    // program would assign. The two must be changed together.
    partInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    QStringList asked;
    // Stands in for the part search while this object lives and notes the part number it is asked
    // for. Returning true reports the request as handled.
    TSlotOverride infoSlot(TNeighbourServices::PartInfoSearchHook(), [&asked](const TPartInfoSearchRequest &r) {
        asked << r.partNumber;
        return true;
    });
    bool shown = false;
    OnModal<Tsup_ten_vou_frm> form([&](Tsup_ten_vou_frm *w) {
        shown = true;
        ASSERT_EQ(w->tv->RowCount(), 2);
        // Row 1 is SZT-9582. Choosing it over the first row shows that the request follows the
        // focus.
        w->tv->SetFocusedRowIndex(1);
        // The key is sent to the grid, so the grid must hold the focus for the shortcut to be
        // taken as coming from the lines.
        w->tv->setFocus();
        QTest::keyClick(w->tv, Qt::Key_F9, Qt::ControlModifier);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TSupplierTenderArgs args;
    args.tenderId = 9581;
    args.editable = false;
    OpenSupplierTenderVoucher(args);
    ASSERT_TRUE(shown) << dialogs.messages().join(u'|').toStdString();
    // Comparing the whole list also shows that one key press made one request.
    EXPECT_EQ(asked, QStringList{QStringLiteral("SZT-9582")});
}

// The supplier tender window printing as the program prints (the fixture logs in).
using SupTenderPrintTest = partstest::ProgramPrintsTest<SupTenderVoucherTest>;

// "Print" with the print dialog cancelled counts nothing; each print raises the supplier
// tender's count by one. A customer tender of the same id keeps its own count.
TEST_F(SupTenderPrintTest, EachPrintCountsOnTheSupplierTenderACancelledOneDoesNot)
{
    // Shares the id 9581 with the supplier tender on purpose: a print counted in the wrong table
    // would show up in this row.
    serverSql(
        QStringLiteral("insert into tender_head (ten_id, ten_prefix, ten_year, ten_serial, cus_id, site_id, "
                       "cre_date, usr, print_count) values (9581, 'AJ', 2026, 981, 9581, 1, '2026-12-01 "
                       "00:00:00', 1, 0)"));
    // Gives both counts as "supplier:customer", for example "1:0" after one supplier tender print.
    // nvl turns the supplier head's unset count into 0; otherwise the joined text would be null.
    const auto counts = [this] {
        return serverValue(
            QStringLiteral("select nvl(s.print_count, 0) || ':' || nvl(t.print_count, 0) from "
                           "sup_tender_head s, tender_head t where s.sup_tender_head_id = 9581 and "
                           "t.ten_id = 9581"));
    };
    QStringList seen;
    OnModal<Tsup_ten_vou_frm> form([&](Tsup_ten_vou_frm *w) {
        EXPECT_TRUE(w->b_print->isVisibleTo(w));
        // One press per entry, where false cancels the print dialog and true prints; the counts
        // are read after each press. The three presses should give 0:0, 1:0 and 2:0.
        seen = pressPrint(w->b_print, {false, true, true}, counts);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TSupplierTenderArgs args;
    args.tenderId = 9581;
    args.editable = false;
    OpenSupplierTenderVoucher(args);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0:0"), QStringLiteral("1:0"), QStringLiteral("2:0")}));
    // Three presses, one of them cancelled, leave two jobs.
    const QStringList jobs = printedTexts(2);
    ASSERT_EQ(jobs.size(), 2);
    for (const QString &text : jobs)
        EXPECT_TRUE(text.contains(QStringLiteral("SZÁLLÍTÓI ÁRAJÁNLAT")) &&
                    text.contains(QStringLiteral("SZT-9581")))
            << text.toStdString();
}

// Typing another supplier's first letters keeps them for the chooser; only the chosen
// supplier goes.
TEST_F(SupTenderVoucherTest, TypingASupplierKeepsTheLetters)
{
    QString typed;
    // Starts at -1 so that the expected 0 can come only from the window, not from a handler that
    // did not run.
    int supplier = -1;
    OnModal<Tsup_ten_vou_frm> form([&](Tsup_ten_vou_frm *w) {
        w->ce_cus_name->setFocus();
        // With the whole name selected, the first typed letter replaces it, and the old supplier
        // has to go with it.
        w->ce_cus_name->selectAll();
        qiro::test::typeText(w->ce_cus_name, QStringLiteral("Te"));
        typed = w->ce_cus_name->text();
        supplier = w->SupplierId();
        w->b_cancel->setFocus();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TSupplierTenderArgs args;
    args.tenderId = 9581;
    OpenSupplierTenderVoucher(args);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(typed, QStringLiteral("Te"));
    // 0 means no supplier is chosen. The letters stay in the field, but the id of the former
    // supplier must not stay behind them.
    EXPECT_EQ(supplier, 0);
}

TEST_F(SupTenderVoucherTest, OkNeedsTheSupplier)
{
    OnModal<Tsup_ten_vou_frm> form([&](Tsup_ten_vou_frm *w) {
        w->ce_cus_name->setFocus();
        w->ce_cus_name->selectAll();
        // Deletes the selected name in one key press, which must also clear the supplier id before
        // Ok is tried.
        QTest::keyClick(w->ce_cus_name, Qt::Key_Backspace);
        ASSERT_EQ(w->SupplierId(), 0);
        // Calls the handler directly, so the supplier check is reached whatever state the button
        // is in.
        w->b_OkClick();
        // A refused Ok leaves the window open, so the user can still choose a supplier.
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("szállító"), Qt::CaseInsensitive))
            << dialogs.messages().join(u'|').toStdString();
        w->b_cancel->setFocus();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TSupplierTenderArgs args;
    args.tenderId = 9581;
    EXPECT_FALSE(OpenSupplierTenderVoucher(args));
    EXPECT_EQ(lines(QStringLiteral("9581")).size(), 2);
    // The supplier was cleared in the window alone; the stored tender must still name 9581.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id from sup_tender_head where ten_id = 9581")),
              QStringLiteral("9581"));
}

TEST_F(SupTenderVoucherTest, ANewTenderKeptOnClosingResumesAndIsWrittenWithTheNextNumber)
{
    int kept = 0;
    bool asked = false;
    OnModal<Tsup_ten_vou_frm> form([&](Tsup_ten_vou_frm *w) {
        EXPECT_EQ(w->Edit2->text(), QStringLiteral("SZAJ"));
        EXPECT_FALSE(w->b_print->isVisible());
        // The first "New itm" makes the temporary voucher before the item window opens;
        // the item window is left without a line.
        bool itemWindow = false;
        // Registered inside the outer handler, because the item window opens from within the click
        // on b_new and blocks it until it is closed.
        OnModal<Tsup_order_item_frm> item([&](Tsup_order_item_frm *d) {
            itemWindow = true;
            QTest::mouseClick(d->bCancel, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        EXPECT_TRUE(itemWindow);
        kept = w->TempHeadId();
        // Closing now raises a question, since a temporary voucher exists. ZButton2 is the answer
        // that keeps it.
        OnModal<Tbigqfrm> keep([&](Tbigqfrm *q) {
            asked = true;
            QTest::mouseClick(q->ZButton2, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TSupplierTenderArgs args;
    // No tenderId is given, which makes this a new tender; the supplier and prefix come from the
    // arguments.
    args.supplierId = 9581;
    args.prefix = QStringLiteral("SZAJ");
    // Keeping the voucher is not writing a tender, so the opener still returns false.
    EXPECT_FALSE(OpenSupplierTenderVoucher(args));
    // Stops here if no voucher was made, as the statements below put this id into their SQL.
    ASSERT_GT(kept, 0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select customer || ':' || prefix from move_temp_head where temp_head_id = %1")
                              .arg(kept)),
              QStringLiteral("9581:SZAJ"));

    // A line added to the kept voucher; it resumes through its opener and is written.
    serverSql(
        QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                       "quantity, price, unit_id) values (95811, %1, 6, 1, 9582, 3, 2400, 1)")
            .arg(kept));
    // 3 x 2400 = 7200, so the resumed window has read the line inserted above; the supplier comes
    // from the kept voucher's head.
    OnModal<Tsup_ten_vou_frm> resumed([&](Tsup_ten_vou_frm *w) {
        EXPECT_EQ(w->SupplierId(), 9581);
        EXPECT_DOUBLE_EQ(w->ne_netto->Value(), 7200);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    // Resumes by the opener's registered name with the temporary voucher's id as its argument, the
    // way another module would reach it without the window's header.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenSupplierTenderVoucher"), {kept},
                                     QStringLiteral("parts")))
        << dialogs.messages().join(u'|').toStdString();
    // Leaves out the seeded tender of the same supplier; what remains is the one just written. No
    // such tender gives an empty text, caught by the next check.
    const QString tender =
        serverValue(QStringLiteral("select max(ten_id) from sup_tender_head where cus_id = 9581 and "
                                   "ten_id <> 9581"));
    ASSERT_FALSE(tender.isEmpty());
    EXPECT_EQ(lines(tender), QStringList{QStringLiteral("9582:3:2400")});
    EXPECT_EQ(serverValue(
                  QStringLiteral("select tender_prefix from sup_tender_head where ten_id = %1").arg(tender)),
              QStringLiteral("SZAJ"));
    // Checks that a serial was given without fixing its value, which depends on the numbers
    // already used.
    EXPECT_GT(
        serverValue(QStringLiteral("select tender_serial from sup_tender_head where ten_id = %1").arg(tender))
            .toInt(),
        0);
}

// "New itm" adds a line through the supplier order item dialog in its tender form, and
// "Modify" changes it there; the tender is written with the changed line.
TEST_F(SupTenderVoucherTest, ALineAddedAndChangedInTheItemDialogIsWritten)
{
    serverSql(QStringLiteral(
        "insert into article (art_id, art_number, art_name, art_unit_id, tax_id, artgroup_id) values "
        "(9583, 'SZT-9583', 'Teszt kuplung', 1, 1, 2)"));
    // Fills the item dialog and presses Ok. An empty part leaves the part as it is, which the
    // change of an existing line relies on. Each number field is selected first, so that typing
    // replaces its content instead of adding to it.
    const auto fill = [](Tsup_order_item_frm *d, const QString &part, const QString &quantity,
                         const QString &price) {
        if (!part.isEmpty()) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, part);
            // Typing alone does not pick the article; the field's button looks up the typed
            // number.
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
        }
        d->ne_q->setFocus();
        d->ne_q->selectAll();
        qiro::test::typeText(d->ne_q, quantity);
        d->ne_price->setFocus();
        d->ne_price->selectAll();
        qiro::test::typeText(d->ne_price, price);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        // If Ok was refused the dialog would stay open and block the test, so it is dismissed; the
        // missing or unchanged line then fails the checks that follow.
        if (d->isVisible())
            d->reject();
    };
    QStringList afterNew, afterModify;
    int editedItemNo = 0;
    // Starts as true, the failing value, so the later check holds only if the dialog was really
    // inspected.
    bool partLocked = true;
    OnModal<Tsup_ten_vou_frm> form([&](Tsup_ten_vou_frm *w) {
        {
            // The inner block ends this handler's life before the next one is registered for the
            // same window type.
            OnModal<Tsup_order_item_frm> item([&](Tsup_order_item_frm *d) {
                fill(d, QStringLiteral("SZT-9583"), QStringLiteral("5"), QStringLiteral("1500"));
            });
            QTest::mouseClick(w->b_new, Qt::LeftButton);
            EXPECT_TRUE(item.answered());
        }
        afterNew = column(w->Items(), "ART_NUMBER");
        // The new line is current: it is changed in the dialog, which shows what it holds.
        {
            OnModal<Tsup_order_item_frm> item([&](Tsup_order_item_frm *d) {
                editedItemNo = d->ne_item_no->value();
                partLocked = !d->ce_part->isEnabled();
                EXPECT_TRUE(d->ce_part->text().startsWith(QStringLiteral("SZT-9583")))
                    << d->ce_part->text().toStdString();
                EXPECT_DOUBLE_EQ(d->ne_q->Value(), 5);
                fill(d, QString(), QStringLiteral("7"), QStringLiteral("1400"));
            });
            QTest::mouseClick(w->b_modify, Qt::LeftButton);
            EXPECT_TRUE(item.answered());
        }
        afterModify = column(w->Items(), "QUANTITY");
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TSupplierTenderArgs args;
    args.tenderId = 9581;
    args.editable = true;
    ASSERT_TRUE(OpenSupplierTenderVoucher(args)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(afterNew, (QStringList{QStringLiteral("SZT-9581"), QStringLiteral("SZT-9582"),
                                     QStringLiteral("SZT-9583")}));
    // The new line was numbered 3, after the two seeded lines.
    EXPECT_EQ(editedItemNo, 3);
    EXPECT_FALSE(partLocked) << "a tender's part may change";
    // value(2) gives an empty string when the third row is missing, so the check fails without
    // reading past the list.
    EXPECT_EQ(afterModify.value(2), QStringLiteral("7"));
    // The third line is stored as 7 at 1400, not as the 5 at 1500 first entered, and the two
    // seeded lines are unchanged.
    EXPECT_EQ(lines(QStringLiteral("9581")),
              (QStringList{QStringLiteral("9581:2:10000"), QStringLiteral("9582:4:2500"),
                           QStringLiteral("9583:7:1400")}));
}

} // namespace
