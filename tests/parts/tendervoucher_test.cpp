// The customer tender window and its item dialog against the reference server: a new
// tender written with its number and lines; a written tender viewed (nothing changes, no
// copy stays) or saved as a new one (a line taken out stays as "Storno" and leaves the
// sums, the original keeps its lines); the line values of a temporary voucher as the
// grid and the sums show them; Ok without buyer; the item dialog's refusals. The tender
// list by lines, heads and sums, its filters, "Order" and the chooser. A printed tender
// counts each print; a cancelled print counts nothing.

#include "chooserfixture.h"
#include "programprints.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/prefixes/prefixchooser.h"
#include "parts/buyorder/buyordv.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/tenderlist.h"
#include "parts/tender/tenderitem.h"
#include "invoicing/sell/sellform.h"
#include "partners/customerform.h"
#include "parts/tender/tenderlist.h"
#include "parts/tender/tendervoucher.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "widgets/widgettestsupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

using choosertest::OnModal;

// Fixed keys of the two buyers that SetUp inserts for each test. A tender may carry the same
// number, as 9662 does below, because buyers and tenders are keyed in different tables.
constexpr int kBuyer = 9661;
constexpr int kOtherBuyer = 9662;

// Data is seeded and checked by SQL on the server, while the windows are driven through OnModal
// callbacks. Opening a window blocks until it closes, so a callback is set up first, clicks inside
// the window and stores what it saw in local variables for the checks afterwards.
class TenderVoucherTest : public choosertest::ChooserSessionTest
{
protected:
    // Only the buyers are seeded here and nobody is logged in. Each test logs in itself, so it can
    // first change the user's or the server's data, or ask for a login with the main window.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                                 "(%1, 'Teszt Ajánlatkérő Kft.', '2600', 'Vác', 'Széchenyi u. 9.')")
                      .arg(kBuyer));
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                                 "(%1, 'Teszt Másik Ajánlatkérő Bt.', '6720', 'Szeged', 'Kárász u. 4.')")
                      .arg(kOtherBuyer));
    }
    // The module is registered after the login; the tests reach the windows through the services
    // of the parts area, one of which, the tender source of the sales invoice, is checked for
    // being filled.
    void loginAdmin()
    {
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    // A written tender of the buyer: part 1 twice at 10 000 less 10 %, part 3 four times at 2 500.
    void seedTender(int id, int buyer = kBuyer, int workOrder = 0)
    {
        // The id also serves as the tender's serial number, so tender 9671 is number 9671 of 2026
        // under prefix AJ. A work order of 0 is written as null, which makes it a parts tender.
        serverSql(QStringLiteral("insert into tender_head (ten_id, ten_prefix, ten_year, ten_serial, cus_id, site_id, "
                                 "cre_date, usr, memo, valid_to, export_type, wkf_id) values (%1, 'AJ', 2026, %1, %2, "
                                 "1, '2026-12-01 00:00:00', 1, 'Teszt ajánlat', '2026-12-31 00:00:00', 1, %3)")
                      .arg(id)
                      .arg(buyer)
                      .arg(workOrder > 0 ? QString::number(workOrder) : QStringLiteral("null")));
        serverSql(QStringLiteral("insert into tender_item (tenitem_id, ten_id, item_no, art_id, quantity, price, "
                                 "discount, tax_rate, unit_id) values (%1, %1, 1, 1, 2, 10000, 10, 27, 1), (%1 + 1, "
                                 "%1, 2, 3, 4, 2500, 0, 27, 1)")
                      .arg(id));
    }
    // Gives each line as part:quantity:price:discount in the order of the item numbers, for
    // example "1:2:10000:10". The inner select sorts before the texts are joined.
    QStringList tenderLines(int tender)
    {
        const QString text = serverValue(
            QStringLiteral("select group_concat(art_id || ':' || quantity || ':' || price || ':' || discount, ' ') "
                           "from (select * from tender_item where ten_id = %1 order by item_no)")
                .arg(tender));
        // Splitting an empty text would give a list with one empty entry, and a tender without
        // lines would then look as if it had one.
        return text.isEmpty() ? QStringList() : text.split(u' ');
    }
    // Reads a whole column by row number without moving the dataset's current row. A closed
    // dataset gives an empty list.
    static QStringList column(TZRpcClientDBQuery *q, const char *name)
    {
        QStringList out;
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            out << q->ValueAt(r, q->FindField(QString::fromLatin1(name))).toString();
        return out;
    }
    // Unlike column() this does not look whether the dataset is open or the row exists, so the
    // caller has to check the record count first.
    static double cell(TZRpcClientDBQuery *q, int row, const char *name)
    {
        return q->ValueAt(row, q->FindField(QString::fromLatin1(name))).toDouble();
    }
};

TEST_F(TenderVoucherTest, ANewTenderIsWrittenWithItsNumberAndItsLines)
{
    loginAdmin();
    // Filled inside the window and checked after it has closed. The part's price is read from the
    // dialog and not fixed here, so the expected net value follows whatever price the server
    // offers.
    double price = 0, net = 0;
    int temp = 0, rows = 0;
    OnModal<Tten_vou_frm> form([&](Tten_vou_frm *w) {
        EXPECT_EQ(w->Edit2->text(), QStringLiteral("AJ"));
        EXPECT_FALSE(w->b_print->isVisible());
        EXPECT_EQ(w->ce_cus_name->text(), QStringLiteral("Teszt Ajánlatkérő Kft."));
        // Has to exist before b_new is clicked, because the click opens the item dialog and
        // returns only when that dialog is closed.
        OnModal<TTen_order_item_frm> item([&](TTen_order_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("1K0615301AA"));
            // The click on the field's button looks the typed number up; the price is read right
            // after it, when the part is known.
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            price = d->ne_price->Value();
            d->ne_q->setFocus();
            // Selecting the old content makes the typed digits replace it instead of being added
            // to it.
            d->ne_q->selectAll();
            qiro::test::typeText(d->ne_q, QStringLiteral("3"));
            d->ne_disc->setFocus();
            d->ne_disc->selectAll();
            qiro::test::typeText(d->ne_disc, QStringLiteral("5"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            // If the dialog refused Ok it would stay open and block the test for good; closing it
            // lets the checks below report the failure.
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        // Read before Ok: the line just added needed a temporary head, and writing the tender
        // removes that head again.
        temp = w->TempHeadId();
        rows = w->Items()->RecordCount();
        net = w->ne_netto->Value();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TTenderVoucherRequest request;
    request.customerId = kBuyer;
    request.prefix = QStringLiteral("AJ");
    ASSERT_TRUE(TPartsServices::OpenTenderVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    // With a price of 0 the expected net value would be 0 as well and the comparison below would
    // prove nothing.
    ASSERT_GT(price, 0);
    EXPECT_GT(temp, 0);
    EXPECT_EQ(rows, 1);
    // The net value rounded to the home currency's decimals.
    const double scale = std::pow(10, Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal);
    // Three pieces less 5 %, rounded as the window does it. With a price of 1000 and two decimals
    // this is 3 * 1000 * 0.95 = 2850.
    EXPECT_DOUBLE_EQ(net, std::round(3 * price * 0.95 * scale) / scale);
    ASSERT_GT(request.tenderId, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id || ':' || ten_prefix from tender_head where ten_id = %1")
                              .arg(request.tenderId)),
              QStringLiteral("%1:AJ").arg(kBuyer));
    // The price is put in as the server writes it, so this comparison covers part, quantity and
    // discount only and does not depend on the number format; the price itself is compared as a
    // number just below.
    EXPECT_EQ(tenderLines(request.tenderId),
              QStringList{QStringLiteral("1:3:%1:5").arg(serverValue(
                  QStringLiteral("select price from tender_item where ten_id = %1").arg(request.tenderId)))});
    EXPECT_DOUBLE_EQ(serverValue(QStringLiteral("select price from tender_item where ten_id = %1")
                                     .arg(request.tenderId))
                         .toDouble(),
                     price);
    const QString number = serverValue(
        QStringLiteral("select prefix_str(ten_prefix, ten_year, ten_serial) from tender_head where ten_id = %1")
            .arg(request.tenderId));
    // The user learns the number of the new tender from a message, so the formatted number has to
    // occur among the messages shown.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(number)) << dialogs.messages().join(u'|').toStdString();
    // The temporary voucher went with the write.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(temp)),
              QStringLiteral("0"));
}

// The window works on a temporary copy of the written tender, so deleting a line and pressing Ok
// must change the copy and the new tender only. Tender 9662 still has both lines afterwards.
TEST_F(TenderVoucherTest, ATenderSavedAsNewLeavesTheOriginalAsItWas)
{
    seedTender(9662);
    loginAdmin();
    QStringList storno;
    double before = 0, after = 0;
    OnModal<Tten_vou_frm> form([&](Tten_vou_frm *w) {
        EXPECT_EQ(w->ce_cus_name->text(), QStringLiteral("Teszt Ajánlatkérő Kft."));
        EXPECT_EQ(w->e_memo->text(), QStringLiteral("Teszt ajánlat"));
        EXPECT_TRUE(w->b_print->isVisibleTo(w));
        before = w->ne_netto->Value();
        w->DbGrid1->setFocus();
        // Row 1 is the second seeded line, part 3 with a value of 10000. Taking it out must lower
        // the sum from 28000 to 18000.
        w->DbGrid1->SetFocusedRowIndex(1);
        // The answer must be waiting before the key is pressed, since the question about deleting
        // comes up while the key is handled.
        dialogs.answerNext(mrYes);
        QTest::keyClick(w->DbGrid1, Qt::Key_Delete);
        // The line is still in the grid after the deletion and only marked, so the column has two
        // entries, the second being "Storno".
        storno = column(w->Items(), "STRNO");
        after = w->ne_netto->Value();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TTenderVoucherRequest request;
    request.tenderId = 9662;
    ASSERT_TRUE(TPartsServices::OpenTenderVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(before, 18000 + 10000);
    EXPECT_EQ(storno, (QStringList{QString(), QStringLiteral("Storno")}));
    EXPECT_DOUBLE_EQ(after, 18000);
    // The request goes in with the id of the opened tender and comes back with the id of the one
    // just written, so both must differ.
    EXPECT_NE(request.tenderId, 9662);
    // Only the line still valid is written to the new tender; the marked one stays behind with the
    // temporary copy.
    EXPECT_EQ(tenderLines(request.tenderId), QStringList{QStringLiteral("1:2:10000:10")});
    EXPECT_EQ(tenderLines(9662).size(), 2);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = 9662")),
              QStringLiteral("0"));
}

TEST_F(TenderVoucherTest, AViewedTenderIsReadOnlyAndLeavesNoCopy)
{
    seedTender(9663);
    loginAdmin();
    // Viewing makes a temporary copy too. Its id is taken while the window is open, so that the
    // test can ask the server for it once the window is gone.
    int copy = 0;
    OnModal<Tten_vou_frm> form([&](Tten_vou_frm *w) {
        copy = w->TempHeadId();
        EXPECT_EQ(w->Items()->RecordCount(), 2);
        for (QWidget *b : std::initializer_list<QWidget *>{w->b_new, w->b_delete, w->b_delete_all, w->b_Ok})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(w->ce_cus_name->isReadOnly());
        // The lines open for viewing only.
        bool viewed = false;
        OnModal<TTen_order_item_frm> item([&](TTen_order_item_frm *d) {
            viewed = true;
            EXPECT_FALSE(d->bOk->isEnabled());
            EXPECT_FALSE(d->ne_q->isEnabled());
            d->reject();
        });
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        EXPECT_TRUE(viewed);
        // The number of messages before the click is the measure: leaving must not add one,
        // whatever was shown earlier.
        const int asked = dialogs.messages().size();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().size(), asked) << "no question on leaving a viewed tender";
    });
    TTenderVoucherRequest request;
    request.tenderId = 9663;
    request.editable = false;
    // False is the right result here, as nothing was written; it does not mean that the window
    // failed to open, which the copy's id proves.
    EXPECT_FALSE(TPartsServices::OpenTenderVoucher(request));
    EXPECT_GT(copy, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(copy)),
              QStringLiteral("0"));
    EXPECT_EQ(tenderLines(9663).size(), 2);
}

// The main window's part-information key asks about the focused line's part.
TEST_F(TenderVoucherTest, PartInformationKeyAsksAboutTheFocusedLinesPart)
{
    seedTender(9664);
    // The third argument asks for a login with the main window, which holds the menu and its
    // shortcut; the test relies on TMainForm::Instance() being there.
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    RegisterPartsModule();
    TMainForm *main = TMainForm::Instance();
    ASSERT_TRUE(main);
    main->EnsureMenu();
    QAction *partInfo = main->MenuItem(QStringLiteral("mi_partsearch"));
    ASSERT_TRUE(partInfo);
    // The shortcut is set by the test itself, so it does not depend on the key configured for the
    // menu item.
    partInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    QStringList asked;
    // Stands in for the part information while this object lives. It notes the number asked about
    // and returns true, so no window of the other area is needed.
    TSlotOverride infoSlot(TNeighbourServices::PartInfoSearchHook(), [&asked](const TPartInfoSearchRequest &r) {
        asked << r.partNumber;
        return true;
    });
    QString second;
    OnModal<Tten_vou_frm> form([&](Tten_vou_frm *w) {
        ASSERT_EQ(w->DbGrid1->RowCount(), 2);
        w->DbGrid1->SetFocusedRowIndex(1);
        w->DbGrid1->setFocus();
        // The number is read from the same grid row that has the focus and trimmed of padding. It
        // is compared with the number asked about after the window has closed.
        second = w->DbGrid1->CellText(1, w->DbGrid1->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->Index()).trimmed();
        QTest::keyClick(w->DbGrid1, Qt::Key_F9, Qt::ControlModifier);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TTenderVoucherRequest request;
    request.tenderId = 9664;
    request.editable = false;
    TPartsServices::OpenTenderVoucher(request);
    // The result of the call above cannot tell whether the window opened, since a viewed tender
    // gives false in any case; answered() does.
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(asked, QStringList{second});
}

// A repair order's tender is viewed in its repair order, not as a parts tender; typing the
// set number of characters of a buyer's name opens the buyer chooser by itself.
TEST_F(TenderVoucherTest, TheListShowsARepairOrdersTenderInItsRepairOrderAndSearchesTheBuyerAsTyped)
{
    // The work order must exist before the tender that refers to it. Both carry the number 9697
    // here, so the expected {9697, 9697, 0} reads as work order, tender, not for changing.
    serverSql(QStringLiteral("insert into workform (wkf_id, car_id, visit_date, wkf_prefix, wkf_year, wkf_serial) "
                             "values (9697, null, '2026-11-30 00:00:00', 'MU', 2026, 9697)"));
    seedTender(9697, kBuyer, 9697);
    loginAdmin();
    QList<int> opened;
    bool openedTender = false;
    TSlotOverride workform(TNeighbourServices::OpenWorkformSlot(), [&opened](TWorkformOpenRequest &r) {
        opened = {r.workOrderId, r.tenderId, r.modify ? 1 : 0};
        return true;
    });
    // Waits for the window that must not open. Should it come up after all, it is closed at once,
    // so the test fails on openedTender and does not hang.
    OnModal<Tten_vou_frm> tender([&](Tten_vou_frm *t) {
        openedTender = true;
        QTest::mouseClick(t->b_cancel, Qt::LeftButton);
    });
    Ttender_frm w;
    w.show();
    w.cb_type->setCurrentIndex(1);
    w.ce_cus->setText(QStringLiteral("Teszt Ajánlatkérő"));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_TRUE(w.List()->Active()) << dialogs.messages().join(u'|').toStdString();
    const TField *id = w.List()->FindField(QStringLiteral("TEN_ID"));
    int at = -1;
    // Goes through the grid's rows and turns each into a dataset position by RowPosition, because
    // the order of the grid need not be that of the dataset.
    for (int row = 0; row < w.tv->RowCount(); ++row)
        if (w.List()->ValueAt(w.tv->RowPosition(row), id).toInt() == 9697)
            at = row;
    ASSERT_GE(at, 0);
    w.tv->SetFocusedRowIndex(at);
    ASSERT_TRUE(w.b_view->isEnabled());
    QTest::mouseClick(w.b_view, Qt::LeftButton);
    EXPECT_EQ(opened, (QList<int>{9697, 9697, 0}));
    EXPECT_FALSE(openedTender);

    // The number of characters is a system parameter, so the test reads it and types exactly that
    // many. With 0 there would be nothing to type, hence the check that follows.
    const int setting =
        serverValue(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'")).toInt();
    ASSERT_GT(setting, 0);
    bool chooserOpened = false;
    OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
        chooserOpened = true;
        c->reject();
    });
    w.ce_cus->clear();
    w.ce_cus->setFocus();
    QTest::keyClicks(w.ce_cus, QString(setting, u'T'));
    EXPECT_TRUE(chooserOpened);
}

// The list keeps the size the user gave it.
TEST_F(TenderVoucherTest, TheListKeepsTheSizeItWasLeftWith)
{
    loginAdmin();
    {
        Ttender_frm w;
        w.show();
        // Only the height is changed, to a value that is easy to tell from a default one. The size
        // is stored when the window is left by reject().
        w.resize(w.width(), 777);
        w.reject();
    }
    EXPECT_EQ(serverValue(QStringLiteral("select data_value from saved_form_datas where form_name = 'tender_frm' and "
                                         "key_value = 'height'")),
              QStringLiteral("777"));
    // The stored height must be there as soon as the window is constructed; it is not shown here
    // at all.
    Ttender_frm again;
    EXPECT_EQ(again.height(), 777);
}

// Shown from the menu the list waits for a tender number; a from-date changed by the user
// becomes the to-date as well, so one day is searched until the to-date is changed too.
TEST_F(TenderVoucherTest, TheListStartsAtTheTenderNumberAndTheFromDateCarriesTheToDate)
{
    loginAdmin();
    Ttender_frm w;
    // The focus can be asked about only in an active window, so showing it alone would not be
    // enough for the check of e_from.
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    const QString focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    EXPECT_EQ(focused, QStringLiteral("e_from"));
    ASSERT_TRUE(w.b_search->isEnabled());
    w.chk_valid->setChecked(true);
    // Kept so that the step below can prove the from-date really moved away from the old to-date.
    // Otherwise two dates that were equal all along would pass as one following the other.
    const QDate toBefore = w.de_valid_to->date();
    w.de_valid_from->setFocus();
    QTest::keyClick(w.de_valid_from, Qt::Key_Up);
    ASSERT_NE(w.de_valid_from->date(), toBefore);
    EXPECT_EQ(w.de_valid_to->date(), w.de_valid_from->date());
    w.reject();
}

// The tender window printing as the program prints.
class TenderPrintTest : public partstest::ProgramPrintsTest<TenderVoucherTest>
{
protected:
    // Gives the printing base the same login and module registration that the other tender tests
    // use.
    void loggedIn() override { loginAdmin(); }
};

// "Print" with the print dialog cancelled counts nothing; each print raises the tender's count
// by one. A supplier tender of the same id keeps its own count.
TEST_F(TenderPrintTest, EachPrintCountsOnTheTenderACancelledOneDoesNot)
{
    seedTender(9664);
    // Shares the id 9664 with the parts tender, so a count raised in the wrong table would show up
    // in the second number of counts().
    serverSql(
        QStringLiteral("insert into sup_tender_head (sup_tender_head_id, tender_prefix, tender_year, "
                       "tender_serial, cus_id, site_id, cre_date, usr_id, print_count) values (9664, 'SZAJ', "
                       "2026, 964, %1, 1, '2026-12-01 00:00:00', 1, 0)")
            .arg(kBuyer));
    // Reads both counts at once as "tender:supplier tender". The seeded tender has no count yet,
    // so nvl makes its null a 0 and the first reading is "0:0" instead of an empty text.
    const auto counts = [this] {
        return serverValue(
            QStringLiteral("select nvl(t.print_count, 0) || ':' || nvl(s.print_count, 0) from tender_head "
                           "t, sup_tender_head s where t.ten_id = 9664 and s.sup_tender_head_id = "
                           "9664"));
    };
    QStringList seen;
    OnModal<Tten_vou_frm> form([&](Tten_vou_frm *w) {
        EXPECT_TRUE(w->b_print->isVisibleTo(w));
        // Three presses: the first is cancelled at the print dialog, the next two go through, and
        // the counts are taken after each. So the first number goes 0, 1, 2 and the second stays
        // 0.
        seen = pressPrint(w->b_print, {false, true, true}, counts);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TTenderVoucherRequest request;
    request.tenderId = 9664;
    request.editable = false;
    TPartsServices::OpenTenderVoucher(request);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0:0"), QStringLiteral("1:0"), QStringLiteral("2:0")}));
    const QString number = serverValue(QStringLiteral("select prefix_str('AJ', 2026, 9664) from dual"));
    // Two jobs are expected from three presses, as the cancelled one prints nothing. Each has to
    // carry the tender's number and the buyer's name.
    const QStringList jobs = printedTexts(2);
    ASSERT_EQ(jobs.size(), 2);
    for (const QString &text : jobs)
        EXPECT_TRUE(text.contains(number) && text.contains(QStringLiteral("Teszt Ajánlatkérő")))
            << number.toStdString() << "\n"
            << text.toStdString();
}

// A temporary voucher without buyer whose lines show each way a line is valued.
TEST_F(TenderVoucherTest, TheLinesAreValuedAsTheirDiscountKindSaysAndOkNeedsTheBuyer)
{
    // The head is seeded without a buyer, which is what Ok has to refuse further down.
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, cre_date, prefix, site_id) values "
                             "(9664, 1, '2026-12-10 00:00:00', 'AJ', 1)"));
    // Four lines: 10 % off in the usual way, the same discount marked as already in the price,
    // quantity 0, and one marked as deleted.
    serverSql(QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, quantity, price, discount, "
        "tax_rate, dicount_to_price, deleted) values (96641, 9664, 6, 1, 1, 2, 1000, 10, 27, null, null), (96642, "
        "9664, 6, 2, 1, 2, 1000, 10, 27, 'y', null), (96643, 9664, 6, 3, 1, 0, 1000, 0, 27, null, null), (96644, "
        "9664, 6, 4, 1, 1, 5000, 0, 27, null, 'y')"));
    loginAdmin();
    // The values each line must show on its own, whether or not it counts in the sums below.
    struct Expected
    {
        const char *what;
        double value, tax, grossPrice;
        const char *storno;
    };
    // The first line gives 2 * 1000 less 10 % = 1800, 27 % tax 486, and a gross unit price of 900
    // * 1.27 = 1143. With the discount already in the price nothing is taken off again: 2000, 540
    // and 1270. Quantity 0 brings the gross unit price to 0 as well.
    const Expected expected[] = {{"discounted", 1800, 486, 1143, ""},
                                 {"discount built into the price", 2000, 540, 1270, ""},
                                 {"no quantity", 0, 0, 0, ""},
                                 {"taken out", 5000, 1350, 6350, "Storno"}};
    bool shown = false;
    OnModal<Tten_vou_frm> form([&](Tten_vou_frm *w) {
        shown = true;
        TZRpcClientDBQuery *q = w->Items();
        ASSERT_EQ(q->RecordCount(), 4);
        for (int row = 0; row < 4; ++row) {
            const Expected &e = expected[row];
            EXPECT_DOUBLE_EQ(cell(q, row, "VALUE"), e.value) << e.what;
            EXPECT_DOUBLE_EQ(cell(q, row, "TAX_VALUE"), e.tax) << e.what;
            EXPECT_DOUBLE_EQ(cell(q, row, "BRUTTO_PRICE"), e.grossPrice) << e.what;
            EXPECT_EQ(column(q, "STRNO").at(row), QString::fromLatin1(e.storno)) << e.what;
        }
        // Only the first two lines add to the sums: 1800 + 2000 = 3800 net, 486 + 540 = 1026 tax,
        // together 4826. The line taken out shows its 5000 but is not counted.
        EXPECT_DOUBLE_EQ(w->ne_netto->Value(), 3800);
        EXPECT_DOUBLE_EQ(w->ne_afa->Value(), 1026);
        EXPECT_DOUBLE_EQ(w->ne_brutto->Value(), 4826);
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        // A new message must have come from this click; last() on its own could return an older
        // one, or fail on an empty list.
        ASSERT_GT(dialogs.messages().size(), before);
        EXPECT_EQ(dialogs.messages().last(), GetLangText(1004409, QStringLiteral("A vevőt meg kell adni!")));
        // Dropped on leaving: the question answered "drop".
        OnModal<Tbigqfrm> drop([](Tbigqfrm *b) { QTest::mouseClick(b->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        EXPECT_TRUE(drop.answered());
    });
    TTenderVoucherRequest request;
    request.tempHeadId = 9664;
    // Opened by the id of the temporary voucher, not of a tender. Dropping it writes nothing, so
    // the call gives false and the head is gone from the server.
    EXPECT_FALSE(TPartsServices::OpenTenderVoucher(request));
    EXPECT_TRUE(shown);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = 9664")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from tender_head where cus_id is null")), QStringLiteral("0"));
}

TEST_F(TenderVoucherTest, TheItemDialogRefusesALineWithoutPartQuantityOrWithinTheDiscountLimit)
{
    // Sets the limit before the login, so the session starts with 10 % as the most this user may
    // give; the third case then tries 15 %.
    serverSql(QStringLiteral("update usr_data set service_max_discount = 10 where user_id = 1"));
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, site_id) values "
                             "(9665, 1, %1, 'AJ', 1)")
                  .arg(kBuyer));
    loginAdmin();
    struct Case
    {
        const char *what, *part, *quantity, *discount;
        int textId;
        const char *text;
    };
    // An empty part or discount leaves that field untouched, while the quantity is typed in every
    // case. So each case breaks one rule only and the message can be tied to it.
    const Case cases[] = {{"no part", "", "1", "", 1003456, "Cikk kötelező!"},
                          {"no quantity", "1K0615301AA", "0", "", 1003457, "Mennyiség kötelező!"},
                          {"discount above the user's limit", "1K0615301AA", "1", "15", 2000005,
                           "Az engedmény túllépi a megengedettet!"}};
    for (const Case &c : cases) {
        QString shownMessage;
        bool stayed = false;
        OnModal<TTen_order_item_frm> item([&](TTen_order_item_frm *d) {
            if (*c.part) {
                d->ce_part->setFocus();
                qiro::test::typeText(d->ce_part, QString::fromLatin1(c.part));
                QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            }
            d->ne_q->setFocus();
            d->ne_q->selectAll();
            qiro::test::typeText(d->ne_q, QString::fromLatin1(c.quantity));
            if (*c.discount) {
                d->ne_disc->setFocus();
                d->ne_disc->selectAll();
                qiro::test::typeText(d->ne_disc, QString::fromLatin1(c.discount));
            }
            // shownMessage is filled only if the click brought a new message. Otherwise it stays
            // empty and the comparison fails, instead of matching the message of an earlier case.
            const int before = dialogs.messages().size();
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            // A refusal leaves the dialog open for correction, so it is still visible here and the
            // callback has to close it.
            stayed = d->isVisible();
            if (dialogs.messages().size() > before)
                shownMessage = dialogs.messages().last();
            d->reject();
        });
        TTenderItemEdit request;
        request.tempHeadId = 9665;
        request.customerId = kBuyer;
        EXPECT_FALSE(TPartsServices::EditTenderItem(request)) << c.what;
        EXPECT_TRUE(stayed) << c.what;
        // The expected text goes through GetLangText with the same id and default text, so the
        // test does not depend on the session's language.
        EXPECT_EQ(shownMessage, GetLangText(c.textId, QString::fromUtf8(c.text))) << c.what;
        // The line id stays 0 as long as no line was written; the count after the loop confirms it
        // on the server.
        EXPECT_EQ(request.lineId, 0) << c.what;
    }
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 9665")),
              QStringLiteral("0"));
}

// A bar-code reader types its prefix, the code and its suffix: the code is the part number,
// looked up at once; a suffix typed after a number in the part field does the same and is not
// kept in the field. Either way the quantity is next.
TEST_F(TenderVoucherTest, TheItemDialogLooksUpAScannedOrSuffixedPartNumberAndGoesToTheQuantity)
{
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, site_id) values "
                             "(9667, 1, %1, 'AJ', 1)")
                  .arg(kBuyer));
    loginAdmin();
    // The insert adds the parameter only where it is missing, so the update always finds a row to
    // change. The value goes into the SQL as it stands, which is why a text brings its own quotes
    // and a number does not. The login came earlier, so the values are read again through dm.
    const auto setParam = [this](const char *code, const char *column, const QString &value) {
        serverSql(
            QStringLiteral("insert into system_params (param_id, code, params_type) select (select "
                           "max(param_id) from system_params) + 1, '%1', 'F' where not exists (select 1 "
                           "from system_params where code = '%1')")
                .arg(QLatin1String(code)));
        serverSql(QStringLiteral("update system_params set %1 = %2 where code = '%3'")
                      .arg(QLatin1String(column), value, QLatin1String(code)));
        dm->GetSysParamFlag(QString::fromLatin1(code), 0, 0, true);
        dm->GetSysParamInt(QString::fromLatin1(code), 0, 0, true);
    };
    setParam("use_barcode", "flag", QStringLiteral("'y'"));
    // 35 and 36 are the character codes of "#" and "$", the signs that open and close the typed
    // text in the first case below.
    setParam("barcode_prefix", "num_value", QStringLiteral("35"));
    setParam("barcode_suffix", "num_value", QStringLiteral("36"));
    // A scope guard puts the parameters back even when an ASSERT leaves the test early. It uses
    // setParam by reference and must therefore be declared after it.
    const auto restore = qScopeGuard([&] {
        setParam("use_barcode", "flag", QStringLiteral("null"));
        setParam("barcode_prefix", "num_value", QStringLiteral("0"));
        setParam("barcode_suffix", "num_value", QStringLiteral("0"));
    });
    // The scanned text has both signs, the other only the closing one. Both must lead to the same
    // part.
    const struct
    {
        const char *how, *typed;
    } cases[] = {{"scanned", "#1K0615301AA$"}, {"suffix typed", "1K0615301AA$"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        QString part, next;
        OnModal<TTen_order_item_frm> item([&](TTen_order_item_frm *d) {
            d->ce_part->setFocus();
            // No button is clicked here, unlike in the other tests: the closing sign alone has to
            // start the lookup.
            qiro::test::typeText(d->ce_part, QString::fromLatin1(c.typed));
            part = d->ce_part->text();
            next = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            d->reject();
        });
        TTenderItemEdit request;
        request.tempHeadId = 9667;
        request.customerId = kBuyer;
        TPartsServices::EditTenderItem(request);
        ASSERT_TRUE(item.answered());
        // After the lookup the field holds more than the number, so only its beginning is
        // compared. The blank behind the number shows that the part was found and not just typed.
        EXPECT_TRUE(part.startsWith(QStringLiteral("1K0615301AA "))) << part.toStdString();
        EXPECT_FALSE(part.contains(u'$')) << part.toStdString();
        EXPECT_EQ(next, QStringLiteral("ne_q"));
    }
}


// A user who may give no discount at all changes neither the discount nor the price of a
// line; with a limit above 0 both stay open.
TEST_F(TenderVoucherTest, TheItemDialogLocksDiscountAndPriceForAUserWithoutDiscount)
{
    serverSql(
        QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, site_id) values "
                       "(9666, 1, %1, 'AJ', 1)")
            .arg(kBuyer));
    struct Case
    {
        const char *what;
        int maxDiscount;
        bool open;
    };
    const Case cases[] = {{"no discount allowed", 0, false}, {"a limit of 10 %", 10, true}};
    for (const Case &c : cases) {
        serverSql(QStringLiteral("update usr_data set service_max_discount = %1 where user_id = 1")
                      .arg(c.maxDiscount));
        // Logs in again for each case, because the limit was changed on the server just before.
        loginAdmin();
        // Both start as the opposite of what the case expects, and the quantity as locked. If the
        // callback did not run, the checks below would fail and not pass by chance.
        bool discountOpen = !c.open, priceOpen = !c.open, quantityOpen = false;
        OnModal<TTen_order_item_frm> item([&](TTen_order_item_frm *d) {
            discountOpen = d->ne_disc->isEnabled();
            priceOpen = d->ne_price->isEnabled();
            quantityOpen = d->ne_q->isEnabled();
            d->reject();
        });
        TTenderItemEdit request;
        request.tempHeadId = 9666;
        request.customerId = kBuyer;
        EXPECT_FALSE(TPartsServices::EditTenderItem(request)) << c.what;
        ASSERT_TRUE(item.answered()) << c.what;
        EXPECT_EQ(discountOpen, c.open) << c.what;
        EXPECT_EQ(priceOpen, c.open) << c.what;
        EXPECT_TRUE(quantityOpen) << c.what;
    }
}

// The list by lines and by heads of the buyer's tenders, one number typed, an unknown
// prefix refused, and the chooser handing back the picked line.
TEST_F(TenderVoucherTest, TheTenderListFindsTheBuyersTendersAndHandsBackAChosenLine)
{
    // Ids two apart, as each seeded tender also takes the next number for its second line.
    // Together they give four lines, 9671 to 9674, and two heads.
    seedTender(9671);
    seedTender(9673);
    loginAdmin();
    {
        // This window lives in a block of its own and is gone before the chooser, a window of the
        // same class, is opened.
        Ttender_frm w;
        w.SetCustomer(kBuyer, QStringLiteral("Teszt Ajánlatkérő Kft."));
        struct Case
        {
            const char *what;
            bool byItems;
            const char *number;
            int rows;
        };
        const QString second = serverValue(QStringLiteral("select prefix_str('AJ', 2026, 9673) from dual"));
        // The word "second" is only a mark: when number is not empty, the formatted number of
        // tender 9673 is typed. Two tenders of two lines give 4 rows by lines and 2 by heads, and
        // the single number leaves 1.
        const Case cases[] = {{"lines", true, "", 4}, {"heads", false, "", 2}, {"one number", false, "second", 1}};
        for (const Case &c : cases) {
            w.chk_by_items->setChecked(c.byItems);
            w.e_from->clear();
            if (*c.number) {
                w.e_from->setFocus();
                qiro::test::typeText(w.e_from, second);
                // Typing the from-number fills the to-number as well, so a single tender is found
                // without touching the second field.
                EXPECT_EQ(w.e_to->text(), second) << c.what;
            }
            EXPECT_TRUE(w.b_search->isEnabled()) << c.what;
            QTest::mouseClick(w.b_search, Qt::LeftButton);
            ASSERT_TRUE(w.List()->Active()) << c.what;
            EXPECT_EQ(w.List()->RecordCount(), c.rows) << c.what;
            EXPECT_TRUE(w.b_view->isEnabled()) << c.what;
            EXPECT_TRUE(w.b_save_new->isEnabled()) << c.what;
        }
        EXPECT_EQ(column(w.List(), "TEN_ID"), QStringList{QStringLiteral("9673")});
        // An unknown prefix searches nothing.
        w.e_from->setFocus();
        w.e_from->selectAll();
        qiro::test::typeText(w.e_from, QStringLiteral("QQX/2026/1"));
        // The refused search has to close the list of the previous one and say why, so that old
        // rows are not taken for its result.
        const int before = dialogs.messages().size();
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        EXPECT_FALSE(w.List()->Active());
        EXPECT_GT(dialogs.messages().size(), before);
    }
    int offered = 0, picked = 0;
    // The list has searched for the buyer by the time the callback runs; the test presses no
    // search button in the chooser.
    OnModal<Ttender_frm> chooser([&](Ttender_frm *w) {
        EXPECT_TRUE(w->b_ok->isVisible());
        EXPECT_FALSE(w->b_new->isVisible());
        // -1 stands for a list that was not opened, to keep it apart from one that found nothing.
        offered = w->List()->Active() ? w->List()->RecordCount() : -1;
        w->tv->SetFocusedRowIndex(1);
        // Takes the line id of the focused row, by way of its dataset position, so that the
        // returned id can be compared with what the user really picked.
        picked = w->List()->ValueAt(w->tv->RowPosition(1), w->List()->FindField(QStringLiteral("TENITEM_ID"))).toInt();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    TTenderItemsChoice choice;
    choice.customerId = kBuyer;
    choice.customerText = QStringLiteral("Teszt Ajánlatkérő Kft.");
    ASSERT_TRUE(TPartsServices::ChooseTenderItems(choice)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(offered, 4);
    ASSERT_EQ(choice.chosen.size(), 1);
    EXPECT_GT(picked, 0);
    EXPECT_EQ(choice.chosen.first(), picked);
    EXPECT_TRUE(QList<int>({9671, 9672, 9673, 9674}).contains(picked));
}

// The sales invoice's "from a parts quotation" as the parts area fills it when the program
// starts: the tender list chooses among the buyer's tender lines at the invoice's site and
// the chosen line's id goes back to the invoice.
TEST_F(TenderVoucherTest, TheSalesInvoicesTenderSourceChoosesFromTheBuyersTenders)
{
    seedTender(9675);
    loginAdmin();
    // The source is a function object that may be empty; calling an empty one would throw, so the
    // test stops here if it was not filled.
    ASSERT_TRUE(bool(TSellItemSources::TenderItems()));
    int offered = 0, picked = 0;
    OnModal<Ttender_frm> chooser([&](Ttender_frm *w) {
        EXPECT_TRUE(w->b_ok->isVisible());
        offered = w->List()->Active() ? w->List()->RecordCount() : -1;
        w->tv->SetFocusedRowIndex(0);
        picked = w->List()->ValueAt(w->tv->RowPosition(0), w->List()->FindField(QStringLiteral("TENITEM_ID"))).toInt();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // The arguments are the parent window, the site, the buyer and the buyer's name. The ids come
    // back as texts, hence the comparison with QString::number below.
    const QStringList ids = TSellItemSources::TenderItems()(nullptr, 1, kBuyer, QStringLiteral("Teszt Ajánlatkérő Kft."));
    ASSERT_TRUE(chooser.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(offered, 2);
    ASSERT_GT(picked, 0);
    EXPECT_EQ(ids, QStringList{QString::number(picked)});
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// The rows of the list that belong to the tenders a case seeded (the demo has its own).
QStringList seededRows(TZRpcClientDBQuery *q, const QStringList &fields, const QStringList &buyers)
{
    // Stays empty if the list is closed or has no CUS_NAME column. A row is kept if its buyer's
    // name begins with one of the given texts, and its fields are joined by "|", for example
    // "9701" for one field or name|part|quantity for three.
    QStringList out;
    const TField *buyer = q->FindField(QStringLiteral("CUS_NAME"));
    for (int r = 0; q->Active() && buyer && r < q->RecordCount(); ++r) {
        const QString name = q->ValueAt(r, buyer).toString();
        if (!std::any_of(buyers.begin(), buyers.end(), [&](const QString &b) { return name.startsWith(b); }))
            continue;
        QStringList cells;
        for (const QString &f : fields)
            cells << q->ValueAt(r, q->FindField(f)).toString();
        out << cells.join(u'|');
    }
    return out;
}

// Names the visible columns in the grid's column order, in upper case so that the spelling of the
// field names does not matter.
QStringList gridFields(TZcxGridDBTableView *tv)
{
    QStringList out;
    for (int i = 0; i < tv->ColumnCount(); ++i)
        if (tv->GetColumn(i)->Visible())
            out << tv->GetColumn(i)->FieldName().toUpper();
    return out;
}

// The summed modes add the quantities per buyer and part in the order the mode names and
// allow no opening; the tender type tells parts tenders from a repair order's, whose
// number then narrows the list; a typed part number finds its lines.
TEST_F(TenderVoucherTest, TheListSumsPerBuyerAndPartAndFiltersByTypeWorkOrderAndPart)
{
    // Two parts tenders for the first buyer and one for the second, then two tenders of the second
    // buyer that belong to repair orders. The summed rows below leave those last two out, as the
    // expected quantities show.
    seedTender(9681);
    seedTender(9683);
    seedTender(9685, kOtherBuyer);
    serverSql(
        QStringLiteral("insert into workform (wkf_id, car_id, visit_date, wkf_prefix, wkf_year, wkf_serial) "
                       "values (9687, null, '2026-11-30 00:00:00', 'MU', 2026, 9687), (9688, null, "
                       "'2026-11-30 00:00:00', 'MU', 2026, 9688)"));
    seedTender(9687, kOtherBuyer, 9687);
    seedTender(9689, kOtherBuyer, 9688);
    loginAdmin();
    const QString part1 = serverValue(QStringLiteral("select art_number from article where art_id = 1"));
    const QString part3 = serverValue(QStringLiteral("select art_number from article where art_id = 3"));
    const QStringList buyers{QStringLiteral("Teszt Ajánlatkérő"), QStringLiteral("Teszt Másik")};
    Ttender_frm w;
    // Returns whether the list opened. It expects the search button to be enabled each time, so a
    // filter that locks the button is noticed at once.
    const auto search = [&] {
        EXPECT_TRUE(w.b_search->isEnabled());
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        return w.List()->Active();
    };
    struct Case
    {
        const char *what;
        int mode;
        QStringList columns, rows;
    };
    const QStringList cols{QStringLiteral("CUS_NAME"), QStringLiteral("ART_NUMBER"), QStringLiteral("OQ")};
    const QString a = QStringLiteral("Teszt Ajánlatkérő Kft."),
                  b = QStringLiteral("Teszt Másik Ajánlatkérő Bt.");
    // The first buyer has two parts tenders, so part 1 adds up to 2 + 2 = 4 and part 3 to 4 + 4 =
    // 8; the second has one, giving 2 and 4. Both modes yield the same four sums, but sorted by
    // buyer first or by part first.
    const Case cases[] = {
        {"buyer + part",
         1,
         {QStringLiteral("CUS_NAME"), QStringLiteral("ART_NUMBER"), QStringLiteral("DESCRIPTION"),
          QStringLiteral("OQ"), QStringLiteral("UNITNAME")},
         {a + u'|' + part1 + QStringLiteral("|4"), a + u'|' + part3 + QStringLiteral("|8"),
          b + u'|' + part1 + QStringLiteral("|2"), b + u'|' + part3 + QStringLiteral("|4")}},
        {"part + buyer",
         2,
         {QStringLiteral("ART_NUMBER"), QStringLiteral("DESCRIPTION"), QStringLiteral("CUS_NAME"),
          QStringLiteral("OQ"), QStringLiteral("UNITNAME")},
         {a + u'|' + part1 + QStringLiteral("|4"), b + u'|' + part1 + QStringLiteral("|2"),
          a + u'|' + part3 + QStringLiteral("|8"), b + u'|' + part3 + QStringLiteral("|4")}},
    };
    w.chk_by_items->setChecked(false);
    for (const Case &c : cases) {
        w.lb_mode->setCurrentRow(c.mode);
        ASSERT_TRUE(search()) << c.what;
        EXPECT_EQ(gridFields(w.tv), c.columns) << c.what;
        // The rows are always read as buyer, part, quantity, whatever the column order of the
        // mode, so one kind of text serves both cases and only the row order differs.
        QStringList rows = seededRows(w.List(), cols, buyers);
        // The server may give a summed quantity as "4.0"; the ending is cut off to match the plain
        // "4" expected.
        for (QString &r : rows)
            r.replace(QStringLiteral(".0"), QString());
        EXPECT_EQ(rows, c.rows) << c.what;
        // A summed row stands for several lines, perhaps of several tenders, so there is no single
        // tender to view, copy or order from.
        for (TZButton *button : {w.b_view, w.b_save_new, w.b_order})
            EXPECT_FALSE(button->isEnabled()) << c.what << ' ' << button->objectName().toStdString();
        EXPECT_TRUE(w.b_xls->isEnabled()) << c.what;
    }
    // The heads: the part filters are emptied and locked; the type picks the tenders.
    w.ce_art->setText(part1);
    // The part number was typed before the switch, so the empty field afterwards shows that
    // changing the mode clears it.
    w.lb_mode->setCurrentRow(0);
    EXPECT_TRUE(w.ce_art->text().isEmpty());
    EXPECT_FALSE(w.ce_art->isEnabled());
    EXPECT_FALSE(w.cb_artgroup->isEnabled());
    EXPECT_FALSE(w.e_wkf_from->isEnabled());
    struct TypeCase
    {
        const char *what;
        int type;
        const char *workOrder;
        QStringList tenders;
        bool workOrderColumn;
    };
    // The number of work order 9688, to which tender 9689 belongs. It is typed where workOrder is
    // not empty; the word in the case is only a mark.
    const QString mu = serverValue(QStringLiteral("select prefix_str('MU', 2026, 9688) from dual"));
    const TypeCase types[] = {
        {"parts tenders", 0, "", {"9681", "9683", "9685"}, false},
        {"repair-order tenders", 1, "", {"9687", "9689"}, true},
        {"every tender", 2, "", {"9681", "9683", "9685", "9687", "9689"}, true},
        {"one work order", 2, "second", {"9689"}, true},
    };
    for (const TypeCase &c : types) {
        // The type is set first, as it decides whether the work order fields can be typed in at
        // all; with parts tenders only they are locked.
        w.cb_type->setCurrentIndex(c.type);
        w.e_wkf_from->clear();
        w.e_wkf_to->clear();
        if (*c.workOrder) {
            ASSERT_TRUE(w.e_wkf_from->isEnabled()) << c.what;
            w.e_wkf_from->setFocus();
            qiro::test::typeText(w.e_wkf_from, mu.toLower());
            EXPECT_EQ(w.e_wkf_from->text(), mu) << c.what << ": the number is upper case";
            w.e_wkf_to->setText(mu);
        }
        ASSERT_TRUE(search()) << c.what;
        QStringList ids = seededRows(w.List(), {QStringLiteral("TEN_ID")}, buyers);
        // Sorted to make the comparison independent of the list's order. Sorting as text is enough
        // because all the ids have four digits.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.tenders) << c.what;
        EXPECT_EQ(gridFields(w.tv).contains(QStringLiteral("WKF_PREFIX")), c.workOrderColumn) << c.what;
    }
    // A repair order's tender is not saved as a new one here.
    w.tv->SetFocusedRowIndex(0);
    // Walks over every row found, including those the demo data brings, and compares the button
    // with the row's own work order id.
    for (int r = 0; r < w.List()->RecordCount(); ++r) {
        w.tv->SetFocusedRowIndex(r);
        const bool repair =
            !w.List()
                 ->ValueAt(w.tv->RowPosition(r), w.List()->FindField(QStringLiteral("WKF_ID")))
                 .toString()
                 .isEmpty();
        EXPECT_EQ(w.b_save_new->isEnabled(), !repair) << r;
        EXPECT_TRUE(w.b_view->isEnabled()) << r;
    }
    // By items, a typed part number with a wildcard finds that part's lines of every tender.
    w.cb_type->setCurrentIndex(2);
    w.e_wkf_from->clear();
    w.e_wkf_to->clear();
    w.chk_by_items->setChecked(true);
    ASSERT_TRUE(w.ce_art->isEnabled());
    // Replaces the last character of the number by "*", so the part can be found only if the
    // search treats the sign as a wildcard.
    w.ce_art->setText(part3.left(part3.size() - 1) + u'*');
    ASSERT_TRUE(search());
    QStringList lines = seededRows(w.List(), {QStringLiteral("TENITEM_ID")}, buyers);
    std::sort(lines.begin(), lines.end());
    // The seeded line of part 3 has the tender's id plus one, so the five tenders 9681 to 9689
    // give the five even numbers.
    EXPECT_EQ(lines, QStringList({"9682", "9684", "9686", "9688", "9690"}));
}

// The site lookup, shown because the main window shows the site, narrows the site's own
// tenders to the chosen site: the own site lists them, another site none, a tender kept
// at another site never. The validity period comes from the date-interval dialog too.
TEST_F(TenderVoucherTest, TheSiteLookupAndTheValidityPeriodNarrowTheList)
{
    seedTender(9701);
    seedTender(9703);
    // Moves the second tender to another site; it must not turn up in any of the cases, not even
    // when site 2 is chosen.
    serverSql(QStringLiteral("update tender_head set site_id = 2 where ten_id = 9703"));
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    RegisterPartsModule();
    // form is the fixture's main window. The lookup appears in the list only when the main window
    // shows its site, so this condition is checked before the list is made.
    ASSERT_TRUE(form && !form->e_site->isHidden());
    Ttender_frm w;
    ASSERT_FALSE(w.cb_site->isHidden());
    w.SetCustomer(kBuyer, QStringLiteral("Teszt Ajánlatkérő Kft."));
    w.chk_by_items->setChecked(false);
    const QStringList buyers{QStringLiteral("Teszt Ajánlatkérő")};
    struct Case
    {
        const char *what;
        int site;
        QStringList tenders;
    };
    const Case cases[] = {{"no site", 0, {"9701"}}, {"own site", 1, {"9701"}}, {"other site", 2, {}}};
    for (const Case &c : cases) {
        // Finds the entry by the site id stored with it, not by its position; id 0 is the entry
        // without a site.
        const int index = w.cb_site->findData(c.site);
        ASSERT_GE(index, 0) << c.what;
        w.cb_site->setCurrentIndex(index);
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        ASSERT_TRUE(w.List()->Active()) << c.what;
        EXPECT_EQ(seededRows(w.List(), {QStringLiteral("TEN_ID")}, buyers), c.tenders) << c.what;
    }
    // "&---" picks the validity period in the date-interval dialog; one day searches the
    // tenders valid to that day.
    w.cb_site->setCurrentIndex(0);
    w.chk_valid->setChecked(false);
    struct Period
    {
        const char *what;
        QDate from, to;
        QStringList tenders;
    };
    // The tender is valid to 31 December 2026 and is found when that day lies within the period,
    // both ends included. So 31 to 31 December finds it, 30 to 30 December does not, and 20
    // December to 10 January does.
    const Period periods[] = {{"its last day", {2026, 12, 31}, {2026, 12, 31}, {"9701"}},
                              {"the day before", {2026, 12, 30}, {2026, 12, 30}, {}},
                              {"a period around it", {2026, 12, 20}, {2027, 1, 10}, {"9701"}}};
    for (const Period &p : periods) {
        OnModal<TfrmDateInterval> dialog([&](TfrmDateInterval *d) {
            d->medFrom->SetDate(qiro::ToDateTime(p.from));
            d->medTo->SetDate(qiro::ToDateTime(p.to));
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_valid_interval, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered()) << p.what;
        // The box was unticked before the first period. Accepting the dialog has to tick it, as
        // otherwise the chosen dates would not filter anything.
        EXPECT_TRUE(w.chk_valid->isChecked()) << p.what;
        EXPECT_EQ(w.de_valid_from->date(), p.from) << p.what;
        EXPECT_EQ(w.de_valid_to->date(), p.to) << p.what;
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        ASSERT_TRUE(w.List()->Active()) << p.what;
        EXPECT_EQ(seededRows(w.List(), {QStringLiteral("TEN_ID")}, buyers), p.tenders) << p.what;
    }
    // Cancel leaves the period as it was.
    OnModal<TfrmDateInterval> cancelled([](TfrmDateInterval *d) {
        // Changes the from-date in the dialog and then cancels. The list must still show 20
        // December 2026, the start of the last period accepted above.
        d->medFrom->SetDate(qiro::ToDateTime(QDate(2025, 1, 1)));
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_valid_interval, Qt::LeftButton);
    ASSERT_TRUE(cancelled.answered());
    EXPECT_EQ(w.de_valid_from->date(), QDate(2026, 12, 20));
}

// "Order": the chosen lines of the focused row's buyer become the lines of a new buyer
// order, each linked to its tender line; the other buyer's lines are told and left out.
// The chooser leaves out the lines a voucher has taken over already.
TEST_F(TenderVoucherTest, OrderMakesTheFocusedBuyersChosenLinesABuyerOrder)
{
    seedTender(9691);
    seedTender(9693, kOtherBuyer);
    loginAdmin();
    // An order needs the session's brand where the installation requires one.
    const std::pair<int, QString> brand{dm->CurrentBrandId(), dm->CurrentBrandName()};
    const auto restoreBrand = qScopeGuard([&] { dm->SetCurrentBrand(brand.first, brand.second); });
    dm->SetCurrentBrand(1, QStringLiteral("Volkswagen"));
    QString prefixOffered;
    // Moves the focus down the rows until the current choice is prefix VR and then accepts it. If
    // no row offers VR, the last one is accepted and prefixOffered stays empty, which the check
    // below reports.
    OnModal<TPrefix_chose_frm> prefix([&](TPrefix_chose_frm *c) {
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == QStringLiteral("VR")) {
                prefixOffered = QStringLiteral("VR");
                break;
            }
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
    });
    int head = 0, orderRows = -1;
    QString orderBuyer, headRow, lines;
    OnModal<TBuyer_order_vou_frm> order([&](TBuyer_order_vou_frm *o) {
        // Closes the order window on every way out of the callback; left open, it would block the
        // click on b_order for good.
        const auto closeLeftOpen = qScopeGuard([o] {
            if (o->isVisible())
                o->done(QDialog::Rejected);
        });
        head = o->temp_head_id;
        orderRows = o->q_mem()->Active() ? o->q_mem()->RecordCount() : -1;
        orderBuyer = o->ce_cus_name->text();
        headRow = serverValue(
            QStringLiteral("select customer || ':' || prefix from move_temp_head where temp_head_id = %1")
                .arg(head));
        // Each line reads type:part:quantity:tender line. The expected "3:1:2:9691 3:3:4:9692"
        // holds the first buyer's two lines, each with the id of the tender line it came from.
        lines = serverValue(
            QStringLiteral("select group_concat(temptype_id || ':' || art_id || ':' || quantity || "
                           "':' || tender, ' ') from (select * from move_temp_item where "
                           "temp_head_id = %1 order by item_no)")
                .arg(head));
    });
    Ttender_frm w;
    const QString from = serverValue(QStringLiteral("select prefix_str('AJ', 2026, 9691) from dual"));
    const QString to = serverValue(QStringLiteral("select prefix_str('AJ', 2026, 9693) from dual"));
    w.e_from->setFocus();
    qiro::test::typeText(w.e_from, from);
    w.e_to->setText(to);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_TRUE(w.List()->Active());
    ASSERT_EQ(w.List()->RecordCount(), 4);
    // Looks for any row of the first buyer, since it is the focused row that decides whose lines
    // go into the order.
    int focused = -1;
    for (int r = 0; r < 4 && focused < 0; ++r)
        if (w.List()->ValueAt(w.tv->RowPosition(r), w.List()->FindField(QStringLiteral("CUS_ID"))).toInt() ==
            kBuyer)
            focused = r;
    ASSERT_GE(focused, 0);
    w.tv->SelectAll();
    w.tv->SetFocusedRowIndex(focused);
    // All rows are selected again after the focus has moved, so the selection is complete whatever
    // that move did to it. The two lines of the other buyer must be in it, or there would be
    // nothing to tell the user.
    w.tv->SelectAll();
    ASSERT_TRUE(w.b_order->isEnabled());
    const int told = dialogs.messages().size();
    QTest::mouseClick(w.b_order, Qt::LeftButton);
    ASSERT_TRUE(order.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(prefix.answered());
    EXPECT_EQ(prefixOffered, QStringLiteral("VR"));
    ASSERT_GT(head, 0);
    EXPECT_EQ(orderBuyer, QStringLiteral("Teszt Ajánlatkérő Kft."));
    EXPECT_EQ(orderRows, 2);
    EXPECT_EQ(headRow, QStringLiteral("%1:VR").arg(kBuyer));
    EXPECT_EQ(lines, QStringLiteral("3:1:2:9691 3:3:4:9692"));
    // Each line of the other buyer is named in its own message.
    const QStringList messages = dialogs.messages().mid(told);
    EXPECT_EQ(
        std::count_if(messages.begin(), messages.end(),
                      [](const QString &m) { return m.contains(QStringLiteral("Teszt Másik Ajánlatkérő")); }),
        2)
        << messages.join(u'|').toStdString();

    // A line another voucher holds is not offered again.
    serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1").arg(head));
    // The order's own lines were deleted just above, so from here on only this new voucher can
    // hold a line of the tender.
    serverSql(
        QStringLiteral("insert into move_temp_head (temp_head_id, customer, prefix) values (9694, %1, 'SZ')")
            .arg(kBuyer));
    serverSql(
        QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                       "quantity, tender) values (9694, 9694, 1, 1, 3, 4, 9692)"));
    QStringList offered;
    OnModal<Ttender_frm> chooser([&](Ttender_frm *c) {
        // The short text "Teszt" fits both seeded buyers, so a line of the wrong buyer would show
        // up here as well.
        offered = seededRows(c->List(), {QStringLiteral("TENITEM_ID")}, {QStringLiteral("Teszt")});
        EXPECT_TRUE(c->b_select_all->isVisible());
        QTest::mouseClick(c->b_select_all, Qt::LeftButton);
        EXPECT_EQ(c->tv->SelectedRows().size(), c->List()->RecordCount());
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
    });
    TTenderItemsChoice choice;
    choice.customerId = kBuyer;
    choice.customerText = QStringLiteral("Teszt Ajánlatkérő Kft.");
    ASSERT_TRUE(TPartsServices::ChooseTenderItems(choice)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(offered, QStringList{QStringLiteral("9691")});
    EXPECT_EQ(choice.chosen, QList<int>{9691});
}

// Outside Mercedes sessions the tender imports a chosen ECAT shopping list: its part items
// become tender lines (a number no article carries is told), the list is deleted when the
// user agrees, and the written tender keeps the lines. A list without parts makes no
// voucher but is still offered for deletion.
TEST_F(TenderVoucherTest, AnEcatShoppingListBecomesTenderLines)
{
    // The ECAT button depends on this interface being installed; "or ignore" keeps the insert from
    // failing where the row is there already.
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('ECATInterface')"));
    serverSql(QStringLiteral(
                  "insert into ecat_shoppinglist_head (head_id, name, cus_id) values (9695, 'L-9695', %1), "
                  "(9696, 'L-9696', %1)")
                  .arg(kBuyer));
    // List 9695 has a known part, a text and a part number that no article has; list 9696 has only
    // a text. So the first can give exactly one tender line and the second none.
    serverSql(QStringLiteral(
        "insert into ecat_shoppinglist_item (item_id, head_id, item_type, item_code, quantity) "
        "values (9695, 9695, 'SPN', '1K0615301AA', 2), (9696, 9695, 'TXT', 'megjegyzés', 1), "
        "(9697, 9695, 'SPN', 'T96-NINCS-ILYEN', 1), (9698, 9696, 'TXT', 'csak szöveg', 1)"));
    loginAdmin();
    // answer is the reply to the question about deleting the list. head tells whether a temporary
    // voucher, and with it a written tender, is expected, and itemsLeft how many items of the list
    // remain on the server.
    struct Case
    {
        const char *what;
        int list;
        int answer;
        bool head;
        const char *lines;
        const char *itemsLeft;
    };
    const Case cases[] = {{"parts", 9695, mrYes, true, "1*2", "0"}, {"no parts", 9696, mrNo, false, "", "1"}};
    for (const Case &c : cases) {
        int askedFor = -1;
        // Takes the place of the shopping list chooser while the case runs. It notes which buyer
        // it was asked for and hands back the list's id and name through its reference arguments.
        TSlotOverride chooser(TPartsServices::ChooseEcatShoppingListSlot(),
                              [&](QWidget *, int customerId, int &listHeadId, QString &listName) {
                                  askedFor = customerId;
                                  listHeadId = c.list;
                                  listName = QStringLiteral("L-%1").arg(c.list);
                                  return true;
                              });
        bool shown = false;
        int temp = -1;
        QString lines;
        const int before = dialogs.messages().size();
        OnModal<Tten_vou_frm> form([&](Tten_vou_frm *w) {
            // In the case without parts nothing is written and Ok is not pressed, so this guard is
            // what closes the window.
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            shown = w->btnECAT->isVisibleTo(w) && w->btnECAT->isEnabled() && !w->b_start_EPC->isVisibleTo(w);
            // Answers are used up in the order they were queued. A list with parts first tells the
            // unknown number, which needs an Ok, and then asks about deletion; a list without
            // parts goes straight to that question.
            if (c.head)
                dialogs.answerNext(mrOk);
            dialogs.answerNext(c.answer);
            QTest::mouseClick(w->btnECAT, Qt::LeftButton);
            temp = w->TempHeadId();
            lines = serverValue(
                QStringLiteral("select group_concat(art_id || '*' || quantity, ',') from (select * "
                               "from move_temp_item where temp_head_id = %1 and temptype_id = 6 order "
                               "by item_no)")
                    .arg(temp));
            // Ok is pressed only when exactly one line arrived, so an import that went wrong is
            // not written as a tender.
            if (c.head && w->Items()->RecordCount() == 1)
                QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        });
        TTenderVoucherRequest request;
        request.customerId = kBuyer;
        request.prefix = QStringLiteral("AJ");
        const bool written = TPartsServices::OpenTenderVoucher(request);
        ASSERT_TRUE(form.answered()) << c.what;
        EXPECT_TRUE(shown) << c.what;
        EXPECT_EQ(askedFor, kBuyer) << c.what;
        EXPECT_EQ(temp > 0, c.head) << c.what;
        EXPECT_EQ(lines, QString::fromLatin1(c.lines)) << c.what;
        const QString told = dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(told.contains(QStringLiteral("T96-NINCS-ILYEN")), c.head)
            << c.what << ' ' << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("Törli a \"L-%1\" számú ECAT").arg(c.list))) << c.what;
        // Yes removes the list's items from the server, so 0 are left of list 9695; No leaves the
        // single text item of list 9696.
        EXPECT_EQ(
            serverValue(
                QStringLiteral("select count(*) from ecat_shoppinglist_item where head_id = %1").arg(c.list)),
            QString::fromLatin1(c.itemsLeft))
            << c.what;
        EXPECT_EQ(written, c.head) << c.what << ' ' << told.toStdString();
        if (written) {
            EXPECT_EQ(
                serverValue(QStringLiteral("select group_concat(art_id || '*' || quantity) from tender_item "
                                           "where ten_id = %1")
                                .arg(request.tenderId)),
                QStringLiteral("1*2"))
                << c.what;
        }
    }
}

// A line shows the free stock its tender kept when it was written (a line without one, the
// stock now); an exchange part of a group the server adds by itself cannot be changed or
// deleted by hand; the list price handed to the item dialog is per the line's unit; writing
// keeps each line's free stock again.
TEST_F(TenderVoucherTest, TheLinesKeepTheirFreeStockAndAnExchangePartFollowsItsPart)
{
    // Marks the group as one of exchange parts. Article 9691 belongs to it, and its line is the
    // one that must not be changed by hand.
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, changepart) values (9691, "
                             "'T-CSERE', 'Teszt cseredarabok', 'y')"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id, tax_id, artgroup_id, "
                             "list_price) values (9691, 'CSR-9691', 'Teszt csere önindító', 1, 1, 9691, 40000), "
                             "(9692, 'LIT-9692', 'Teszt hűtőfolyadék', 1, 1, null, 1000)"));
    // Ten of the store unit in one can.
    serverSql(QStringLiteral("insert into art_unit_conv (art_id, unit_id, to_unit_id, multiplier) values (9692, 2, 1, "
                             "10)"));
    seedTender(9691);
    // Gives only the first line a kept stock; the second has none and must therefore show the
    // stock of the moment.
    serverSql(QStringLiteral("update tender_item set freestore = 7 where tenitem_id = 9691"));
    // Adds rows 2 to 4 of the grid: the exchange part, then article 9692 once in its store unit
    // and once in the can of ten.
    serverSql(QStringLiteral("insert into tender_item (tenitem_id, ten_id, item_no, art_id, quantity, price, discount, "
                             "tax_rate, unit_id) values (9693, 9691, 3, 9691, 1, 40000, 0, 27, 1), (9694, 9691, 4, "
                             "9692, 3, 1000, 0, 27, 1), (9695, 9691, 5, 9692, 3, 10000, 0, 27, 2)"));
    // The server adds exchange parts by itself only with this parameter set, so the test stops if
    // the demo data does not have it.
    ASSERT_EQ(serverValue(QStringLiteral("select flag from system_params where code = 'auto_changepart'")),
              QStringLiteral("y"));
    loginAdmin();
    const QString nowFree = serverValue(QStringLiteral("select freestore(3) from dual"));
    QStringList free;
    QList<bool> modifiable, deletable;
    double perStoreUnit = 0, perCan = 0;
    OnModal<Tten_vou_frm> form([&](Tten_vou_frm *w) {
        TDataSet *items = w->Items();
        const TField *field = items->FindField(QStringLiteral("FREESTORE"));
        for (int r = 0; r < 2; ++r)
            free << QString::number(items->ValueAt(r, field).toDouble());
        // Row 0 is an ordinary part and row 2 the exchange part. The buttons follow the focused
        // row, so they are read after each move.
        for (int row : {0, 2}) {
            w->DbGrid1->SetFocusedRowIndex(row);
            modifiable << w->b_modify->isEnabled();
            deletable << w->b_delete->isEnabled();
        }
        // Row 3 is in the store unit and row 4 in cans. Each one's list price is read from its
        // dialog into the variable paired with it.
        for (const auto &[row, price] : {std::pair{3, &perStoreUnit}, std::pair{4, &perCan}}) {
            w->DbGrid1->SetFocusedRowIndex(row);
            // The pointer is captured under a name of its own, because capturing a structured
            // binding directly is not allowed before C++20.
            OnModal<TTen_order_item_frm> item([&, p = price](TTen_order_item_frm *d) {
                *p = d->ne_listprice->Value();
                d->reject();
            });
            QTest::mouseClick(w->b_modify, Qt::LeftButton);
        }
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TTenderVoucherRequest request;
    request.tenderId = 9691;
    EXPECT_TRUE(TPartsServices::OpenTenderVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(form.answered());
    // The server's number is turned into a double and back, so that both sides are written in the
    // same form.
    EXPECT_EQ(free, (QStringList{QStringLiteral("7"), QString::number(nowFree.toDouble())}));
    EXPECT_EQ(modifiable, (QList<bool>{true, false}));
    EXPECT_EQ(deletable, (QList<bool>{true, false}));
    // With a price of 0 the tenfold price would be 0 too, and the comparison that follows would
    // always hold.
    ASSERT_GT(perStoreUnit, 0);
    EXPECT_DOUBLE_EQ(perCan, perStoreUnit * 10);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from tender_item where ten_id = %1 and freestore is null")
                              .arg(request.tenderId)),
              QStringLiteral("0"));
    // The line came without a kept stock and showed the current one; writing the new tender stores
    // just that value with it.
    EXPECT_EQ(serverValue(QStringLiteral("select freestore from tender_item where ten_id = %1 and art_id = 3")
                              .arg(request.tenderId)),
              QString::number(nowFree.toDouble()));
}

// The colours of the lines: a missing price where the prefix cares, else the price check.
TEST(TenderRowStyles, APricelessLineOrThePriceChecksVerdictColoursTheRow)
{
    // The flag matters only while the price is 0: verdict 1 then gives 148 with it and 70 without.
    // With a price of 5 the verdict alone decides, 2 giving 67 and 3 giving 73, while 0 and -1
    // leave the row at style 0.
    struct Case
    {
        bool nullPriceFlag;
        double price;
        int verify, style;
    } cases[] = {{true, 0, 1, 148}, {false, 0, 1, 70}, {true, 5, 2, 67}, {false, 5, 3, 73}, {false, 5, 0, 0},
                 {false, 5, -1, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(qiro::parts::TenderRowStyle(c.nullPriceFlag, c.price, c.verify), c.style)
            << c.nullPriceFlag << ' ' << c.price << ' ' << c.verify;
}

} // namespace
