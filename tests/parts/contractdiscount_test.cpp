// Contract discounts against the reference server offscreen: the start page chosen by
// what the beneficiary has, the uniform discount written in group 1 with the two sides
// linked, a grid cell asked through the one-value dialog (kept within 0 to 100) and
// written under its margin group, fixed prices through their dialog (OK only with a
// price and a part or category), the page refused without a beneficiary, an open edit
// answered before the grouping or the page changes, and the customer-type links.

#include "chooserfixture.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "controls/currencyinput.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcxedit.h"
#include "controls/zgrid.h"
#include "framework/appevents.h"
#include "masterdata/attachments/attachmentform.h"
#include "masterdata/registers/custypelink.h"
#include "parts/common/partsmodule.h"
#include "parts/master/discounts/contractdiscount.h"
#include "crm/customerevents.h"
#include "parts/master/discounts/discountform.h"
#include "parts/master/discounts/fixpriceedit.h"
#include "partners/customerform.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QScopeGuard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

using choosertest::OnModal;

namespace {

// Seeds three customers who differ in what they hold: 97301 a discount on a margin group, 97302 a
// fixed labour price, 97303 nothing. The tests open the modal window for one of them, act inside
// an OnModal handler and then compare the stored records. Several tests rely on these exact
// holdings, so a record added here can change the start page they expect.
class ContractDiscountTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (97301, 'Teszt97 Flotta Kft.'), "
                                 "(97302, 'Teszt97 Szerviz Bt.'), (97303, 'Teszt97 Üres Zrt.')"));
        serverSql(QStringLiteral("insert into margin (margin_id, code, description) values (97301, 'T97K', "
                                 "'Teszt97 kiemelt')"));
        serverSql(QStringLiteral("insert into labour_category (cat_id, description, hourprice) values (97301, "
                                 "'Teszt97 óradíj', 15000)"));
        // 6 is the counter discount and 4 the service part discount of margin group T97K. Tests
        // that change the first check that the second is still 4.
        serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, cus_id, margin_id, "
                                 "sell_discount, service_part_disc) values (97301, 1, 97301, 97301, 6, 4)"));
        serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, cus_id, cat_id, "
                                 "fixed_price_service) values (97302, 1, 97302, 97301, 12500)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    // Builds a query that joins the customer's live records under discount head 1 with ';', in
    // discount_id order. columns is an SQL expression giving one text per record: "discount_id ||
    // '/' || sell_discount" reads 97301/6 for customer 97301. A null operand makes the whole ||
    // text null, so callers wrap columns that may be empty in coalesce.
    static QString rowsOf(int customer, const char *columns)
    {
        return QStringLiteral("select group_concat(x, ';') from (select %1 x from discount where cus_id = %2 and "
                              "discount_head_id = 1 and deleted is null order by discount_id)")
            .arg(QLatin1String(columns))
            .arg(customer);
    }
};

// Opens the window once per customer and notes which page is in front before anything is touched.
TEST_F(ContractDiscountTest, TheStartPageFollowsWhatTheBeneficiaryHas)
{
    struct Case
    {
        int customer;
        const char *page;
        // The grouping expected on the part page; 0 means that it is not checked for this case.
        int mode;
    } cases[] = {{97301, "tsArticle", 1}, {97302, "ts_fixhours", 0}, {97303, "tsGlobal", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.customer);
        QString page, customer;
        int mode = -1, rows = -1;
        OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
            page = w->pctrlDiscountMatrix->currentWidget() == w->tsArticle     ? QStringLiteral("tsArticle")
                   : w->pctrlDiscountMatrix->currentWidget() == w->ts_fixhours ? QStringLiteral("ts_fixhours")
                   : w->pctrlDiscountMatrix->currentWidget() == w->tsGlobal    ? QStringLiteral("tsGlobal")
                                                                               : QStringLiteral("other");
            mode = w->dbcmbArtGrouppingMode->currentData().toInt();
            // The fixed labour list may not have been opened at all, and then it counts as 0 rows.
            rows = w->q_fixhours()->Active() ? w->q_fixhours()->RecordCount() : 0;
            customer = w->ceCustomer->text();
            w->reject();
        });
        // Returns after the handler has rejected the window, so the locals are filled from here
        // on.
        ShowContractDiscountsForCustomer(c.customer);
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(page, QString::fromLatin1(c.page));
        EXPECT_TRUE(customer.startsWith(QStringLiteral("Teszt97")));
        if (c.mode) {
            EXPECT_EQ(mode, c.mode);
        }
        // This customer's seeded fixed labour price has to be loaded along with its page, not just
        // the page brought to the front.
        if (c.customer == 97302) {
            EXPECT_EQ(rows, 1);
        }
    }
}

// The value columns of the part and labour grids are headed by the discount each holds.
TEST_F(ContractDiscountTest, TheGridsValueColumnsAreHeadedByTheirDiscounts)
{
    QStringList article, labour;
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        // Pairs each grid with the list that takes its captions. A column without a header item
        // adds an empty text, so the positions in the list stay the column numbers.
        for (const auto &[grid, captions] : {std::pair{w->strgDiscountArticle, &article},
                                             std::pair{w->strgDiscountLabourPrice, &labour}})
            for (int c = 0; c < grid->columnCount(); ++c)
                *captions << (grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString());
        w->reject();
    });
    ShowContractDiscountsForCustomer(97301);
    ASSERT_TRUE(user.answered());
    // The first two columns identify the group. Column 2 holds the counter discount and column 3
    // the service part discount, which is why other tests edit column 2 for sell_discount.
    EXPECT_EQ(article.mid(2), (QStringList{QStringLiteral("Pulti engedmény"), QStringLiteral("Szervíz cikk eng.")}))
        << article.join(u'|').toStdString();
    EXPECT_EQ(labour.last(), QStringLiteral("Szervíz munka eng.")) << labour.join(u'|').toStdString();
}

// Customer 97303 has no record yet, so this save creates one. The test checks the stored values
// and also the request that carried them.
TEST_F(ContractDiscountTest, TheUniformDiscountIsWrittenWithTheSidesLinked)
{
    // Forgets the earlier requests, so the loop at the end counts this window's writes alone.
    takeSent();
    double mirrored = -1;
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        QTest::mouseClick(w->bGlobalModify, Qt::LeftButton);
        // Linking comes before the value is entered, since it is the change of the counter
        // discount that is carried to the service side.
        w->chk_counter_service->setChecked(true);
        w->ceSellDiscount->setValue(9);
        mirrored = w->ceServicePartDiscount->value();
        // The labour discount has no counterpart on the counter side and keeps its own value, 15
        // beside the linked 9 and 9.
        w->ceServiceWorkDiscount->setValue(15);
        QTest::mouseClick(w->bGlobalOK, Qt::LeftButton);
        w->reject();
    });
    ShowContractDiscountsForCustomer(97303);
    ASSERT_TRUE(user.answered());
    EXPECT_DOUBLE_EQ(mirrored, 9);
    // Five parts per record: counter, service part and labour discounts, then the maximum, shown
    // as '-' when null, and the number of sites attached to the discount. Nothing was entered for
    // the last two, hence 9/9/15/-/0.
    EXPECT_EQ(serverValue(rowsOf(97303, "sell_discount || '/' || service_part_disc || '/' || service_work_disc || "
                                        "'/' || coalesce(max_discount, '-') || '/' || (select count(*) from "
                                        "discount_site s where s.discount_id = discount.discount_id)")),
              QStringLiteral("9/9/15/-/0"));
    int writes = 0;
    // Looks through the sent requests for calls of WRITE_DISCOUNT. Parameter 0 is the procedure's
    // name and parameter 1 an array of objects with a name and a value.
    for (const choosertest::Sent &r : takeSent())
        if (r.method == QLatin1String("db.execute_procedure") && r.params.at(0).toString() == QLatin1String("WRITE_DISCOUNT"))
            for (const QJsonValue &p : r.params.at(1).toArray()) {
                const QJsonObject o = p.toObject();
                // Without sites the parameter is a single blank, not an empty text. Each call
                // carries it once, so it also serves to count the calls.
                if (o.value(QStringLiteral("name")).toString() == QLatin1String("psite_ids")) {
                    EXPECT_EQ(o.value(QStringLiteral("value")).toString(), QStringLiteral(" "));
                    ++writes;
                }
                if (o.value(QStringLiteral("name")).toString() == QLatin1String("pDISCOUNT_HEAD_ID")) {
                    EXPECT_EQ(o.value(QStringLiteral("value")).toVariant().toInt(), 1);
                }
            }
    EXPECT_EQ(writes, 1);
}

// The own margin stands in for the part discount of its side: entering the edit brings a
// loaded record in line with its boxes; with the sides linked a box ticks the other side's
// too and the rental discount carries the counter discount over; a part discount left
// with a value gives up the own margin; a new beneficiary starts with the sides linked.
TEST_F(ContractDiscountTest, TheOwnMarginReplacesThePartDiscountOfItsSide)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (97304, 'Teszt97 Árrés Kft.')"));
    // The two sides differ in both pairs, 6 and 2 against 4 and 3, so the window cannot show them
    // as linked and a value taken from the wrong side would be noticed.
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, cus_id, sell_discount, own_margin, "
                             "service_part_disc, own_margin_service) values (97304, 1, 97304, 6, 2, 4, 3)"));
    double loadedSell = -1, sellAfterModify = -1, serviceOwnAfterModify = -1, serviceAfterRent = -1;
    bool linkedLoaded = true, serviceTicked = false, counterAfterLeaving = true, serviceEnabledTicked = false;
    bool linkedAfterNewName = false;
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        // The own margin is given up when a field is left, and focus moves between fields just in
        // an active window.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // Read before editing starts: the loaded 6 is still shown here and becomes 0 once Modify
        // is clicked.
        loadedSell = w->ceSellDiscount->value();
        linkedLoaded = w->chk_counter_service->isChecked();
        QTest::mouseClick(w->bGlobalModify, Qt::LeftButton);
        // Counter own margin set: its part discount is 0; service own margin not: its margin is 0.
        sellAfterModify = w->ceSellDiscount->value();
        // The record has a service own margin, so its box is ticked and the loaded 3 stays through
        // the start of the edit.
        serviceOwnAfterModify = w->ce_service_own_margin->value();
        // Linked: the counter box ticks the service one.
        w->chk_counter_service->setChecked(false);
        // Both boxes are cleared while the sides are unlinked. When the service box turns up
        // ticked afterwards, the tick can have come from the link alone.
        w->chk_own_margin_flag->setChecked(false);
        w->chk_service_own_margin_flag->setChecked(false);
        w->chk_counter_service->setChecked(true);
        w->chk_own_margin_flag->setChecked(true);
        serviceTicked = w->chk_service_own_margin_flag->isChecked();
        // A ticked own margin must leave the part discount open to typing, because typing there is
        // the way to give the margin up.
        serviceEnabledTicked = w->ceServicePartDiscount->isEnabled();
        // A counter discount typed and left: the own margin goes.
        w->chk_counter_service->setChecked(false);
        w->ceSellDiscount->setFocus();
        // Selecting the text first makes the typed 7 replace the old value instead of being added
        // to it.
        w->ceSellDiscount->selectAll();
        qiro::test::typeText(w->ceSellDiscount, QStringLiteral("7"));
        // Moving the focus away ends the entry; the own margin box is read after that, not while
        // the value is being typed.
        w->ceServiceWorkDiscount->setFocus();
        counterAfterLeaving = w->chk_own_margin_flag->isChecked();
        // Linked again: a rental discount carries the counter discount to the service side.
        w->ceServicePartDiscount->setValue(3);
        // The service side was set to 3 just before, so the 7 expected later shows that the
        // counter discount was carried over. The rental discount of 5 starts the carrying but is
        // not the value carried.
        w->chk_counter_service->setChecked(true);
        w->ce_rent_discount->setValue(5);
        serviceAfterRent = w->ceServicePartDiscount->value();
        // Drops the edit, so the beneficiary can be typed over without an open change in the way.
        QTest::mouseClick(w->bGlobalCancel, Qt::LeftButton);
        // Another beneficiary typed: the sides start linked.
        w->ceCustomer->setFocus();
        w->ceCustomer->selectAll();
        qiro::test::typeText(w->ceCustomer, QStringLiteral("X"));
        linkedAfterNewName = w->chk_counter_service->isChecked();
        w->reject();
    });
    ShowContractDiscountsForCustomer(97304);
    ASSERT_TRUE(user.answered());
    EXPECT_DOUBLE_EQ(loadedSell, 6);
    EXPECT_FALSE(linkedLoaded);
    EXPECT_DOUBLE_EQ(sellAfterModify, 0);
    EXPECT_DOUBLE_EQ(serviceOwnAfterModify, 3) << "the service own margin is ticked and kept";
    EXPECT_TRUE(serviceTicked);
    EXPECT_TRUE(serviceEnabledTicked) << "a part discount stays open to typing";
    EXPECT_FALSE(counterAfterLeaving);
    EXPECT_DOUBLE_EQ(serviceAfterRent, 7);
    EXPECT_TRUE(linkedAfterNewName);
}

// The uniform discount's price shifts start from the price its type names: the type is
// shown as stored, chosen from the server's types and written with the shifts.
TEST_F(ContractDiscountTest, TheUniformPriceShiftKeepsAndChangesItsType)
{
    // The stored type is LIST_PRICE, which the box has to show by its caption "Listaár" while it
    // keeps the code as its data.
    serverSql(
        QStringLiteral("insert into discount (discount_id, discount_head_id, cus_id, "
                       "sellprice_multiplayer_stock, sellprice_multiplayer_service, price_multiplier_type) "
                       "values (97303, 1, 97303, 3, 3, 'LIST_PRICE')"));
    QString shown, shownText;
    int types = -1;
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        // The box is looked up by its object name among the children of the uniform page, so
        // renaming it would fail the next assertion.
        auto *type = w->tsGlobal->findChild<QComboBox *>(QStringLiteral("dbcmb_multiplayer"));
        ASSERT_NE(type, nullptr);
        shown = type->currentData().toString();
        shownText = type->currentText();
        types = type->count();
        QTest::mouseClick(w->bGlobalModify, Qt::LeftButton);
        EXPECT_TRUE(type->isEnabled());
        // Chosen by the stored code, so the test depends neither on the order of the types nor on
        // the caption of this one.
        const int index = type->findData(QStringLiteral("INVENTORY_PRICE"));
        ASSERT_GE(index, 0);
        type->setCurrentIndex(index);
        w->ce_sell_multiplayer->setValue(6);
        QTest::mouseClick(w->bGlobalOK, Qt::LeftButton);
        // The type can be changed during an edit and is locked again as soon as OK has saved it.
        EXPECT_FALSE(type->isEnabled());
        w->reject();
    });
    ShowContractDiscountsForCustomer(97303);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(shown, QStringLiteral("LIST_PRICE"));
    EXPECT_EQ(shownText, QStringLiteral("Listaár"));
    EXPECT_GE(types, 5);
    // The shift and its type come from one save: 3 with LIST_PRICE has become 6 with
    // INVENTORY_PRICE.
    EXPECT_EQ(serverValue(rowsOf(97303, "sellprice_multiplayer_stock || '/' || price_multiplier_type")),
              QStringLiteral("6/INVENTORY_PRICE"));
}

// Follows one value from the cell through the input dialog to the database, with an entry above
// the permitted range.
TEST_F(ContractDiscountTest, AGridCellIsAskedKeptWithinRangeAndWrittenUnderItsKey)
{
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        // 1 is the grouping by margin groups. Column 0 holds the group's code there, which the
        // search for T97K relies on.
        ASSERT_EQ(w->dbcmbArtGrouppingMode->currentData().toInt(), 1);
        int row = -1;
        // The row is found by its code, as the grid also lists margin groups that the test did not
        // add.
        for (int r = 0; r < w->strgDiscountArticle->rowCount(); ++r)
            if (w->strgDiscountArticle->item(r, 0)->text() == QLatin1String("T97K"))
                row = r;
        ASSERT_GE(row, 0);
        EXPECT_EQ(w->strgDiscountArticle->item(row, 2)->text().toDouble(), 6);
        QTest::mouseClick(w->bArticleModify, Qt::LeftButton);
        // The handler is created before EditCell, which opens the dialog and waits until it is
        // closed.
        OnModal<TfrmCurrencyInput> counter([](TfrmCurrencyInput *d) {
            d->ceValue->selectAll();
            // 150 is above the upper end, so 100 has to arrive in the cell. The stored record then
            // reads 97301/97301/100/4: the same discount id, the same group and an untouched
            // service part discount.
            QTest::keyClicks(d->ceValue, QStringLiteral("150"));
            QTest::mouseClick(d->bOK, Qt::LeftButton);
        });
        w->EditCell(w->strgDiscountArticle, row, 2);
        ASSERT_TRUE(counter.answered());
        // The dialog's OK changes the cell; it is this button that writes the record to the
        // server.
        QTest::mouseClick(w->bArticleOK, Qt::LeftButton);
        w->reject();
    });
    ShowContractDiscountsForCustomer(97301);
    ASSERT_TRUE(user.answered());
    // The one record of the margin group changed; nothing else was written.
    EXPECT_EQ(serverValue(rowsOf(97301, "discount_id || '/' || margin_id || '/' || sell_discount || '/' || "
                                        "service_part_disc")),
              QStringLiteral("97301/97301/100/4"));
}

// A second client holds the lock on discount 97301 while the window tries to save it. The first OK
// has to fail without losing the entry, and the second, after the lock is released, has to
// succeed.
TEST_F(ContractDiscountTest, ADiscountAnotherUserHoldsOpenIsNotWrittenOverAndTheEditStays)
{
    // The same parameters serve for taking the lock and for giving it back, so both calls name the
    // same record.
    const QJsonArray lock{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("DISCOUNT")},
                                      {QStringLiteral("record_id"), QStringLiteral("97301")},
                                      {QStringLiteral("info"), QStringLiteral("Akciós engedmények - 97301")}}};
    qiro::test::RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    // Taken before the window opens. The window can still load the record and start an edit; the
    // lock makes itself felt at the save.
    ASSERT_TRUE(qiro::test::errorMessage(kissa.call(QStringLiteral("ClientSupportInterface.lock_record"), lock)).isEmpty());
    QString refused;
    bool editKept = false;
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        int row = -1;
        for (int r = 0; r < w->strgDiscountArticle->rowCount(); ++r)
            if (w->strgDiscountArticle->item(r, 0)->text() == QLatin1String("T97K"))
                row = r;
        ASSERT_GE(row, 0);
        QTest::mouseClick(w->bArticleModify, Qt::LeftButton);
        OnModal<TfrmCurrencyInput> counter([](TfrmCurrencyInput *d) {
            d->ceValue->selectAll();
            QTest::keyClicks(d->ceValue, QStringLiteral("11"));
            QTest::mouseClick(d->bOK, Qt::LeftButton);
        });
        w->EditCell(w->strgDiscountArticle, row, 2);
        ASSERT_TRUE(counter.answered());
        // The failure reaches the error trap.
        TZAppEventsList::SetStandardExceptionDisplay([&](QObject *, const Exception &e) { refused += e.Message(); });
        // The display function refers to locals of this handler, so it has to be taken out again
        // before they go, also when an assertion leaves the handler early.
        const auto restore = qScopeGuard([] { TZAppEventsList::SetStandardExceptionDisplay({}); });
        QTest::mouseClick(w->bArticleOK, Qt::LeftButton);
        // OK is visible during an edit, and the cell still shows the typed 11 rather than the
        // stored 6.
        editKept = w->bArticleOK->isVisible() && w->strgDiscountArticle->item(row, 2)->text().toDouble() == 11;
        // Given back by its holder, the discount is written (and held only for the write).
        ASSERT_TRUE(
            qiro::test::errorMessage(kissa.call(QStringLiteral("ClientSupportInterface.unlock_record"), lock)).isEmpty());
        // No value is entered again: the edit that survived the refusal is what gets saved.
        QTest::mouseClick(w->bArticleOK, Qt::LeftButton);
        w->reject();
    });
    ShowContractDiscountsForCustomer(97301);
    ASSERT_TRUE(user.answered());
    // The message names the user who holds the record.
    EXPECT_TRUE(refused.contains(QLatin1String("kissa"))) << refused.toStdString();
    EXPECT_TRUE(editKept);
    EXPECT_EQ(serverValue(rowsOf(97301, "discount_id || '/' || sell_discount")), QStringLiteral("97301/11"));
    // Neither the refused save nor the successful one may leave a lock behind.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where upper(table_name) = 'DISCOUNT'")),
              QStringLiteral("0"));
}

// A save is refused when its record changed since the window read it (another user, an
// import), or was made meanwhile where the window read none: the message names the
// record, nothing is written, the edit stays open with what the user typed; loaded
// again, the same change goes through.
TEST_F(ContractDiscountTest, ARecordChangedSinceItWasReadIsNotWrittenOver)
{
    // One case per way a record can get out of step: changed after reading, or created where the
    // window had found none. The cases share one database; the third returns to customer 97301,
    // whose grid row then holds the 11 saved by the first, but it looks at the uniform record
    // alone.
    struct Case
    {
        const char *name;
        int customer;
        const char *page;
        const char *meanwhile;  // what another user writes after the window read the record
        const char *stored;     // the record's values afterwards, kept by the refusal
        const char *written;    // the values once the window saved after loading again
        const char *named;      // how the message names the record
    } cases[] = {
        {"grid row changed", 97301, "article", "update discount set sell_discount = 7 where discount_id = 97301",
         "7/4", "11/4", "T97K - Teszt97 kiemelt"},
        {"grid row made meanwhile", 97303, "labour",
         "insert into discount (discount_id, discount_head_id, cus_id, cat_id, service_work_disc) values (97311, 1, "
         "97303, 97301, 3)",
         "3", "11", "Teszt97 óradíj"},
        {"uniform discount made meanwhile", 97301, "global",
         "insert into discount (discount_id, discount_head_id, cus_id, sell_discount) values (97312, 1, 97301, 2)",
         "2", "11", "Egyéges engedmény"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const bool global = qstrcmp(c.page, "global") == 0, labour = qstrcmp(c.page, "labour") == 0;
        const QString columns = global ? QStringLiteral("sell_discount")
                                : labour ? QStringLiteral("service_work_disc")
                                         : QStringLiteral("sell_discount || '/' || service_part_disc");
        // Picks the one record a case is about. The uniform discount is the record with neither a
        // margin group nor a labour category, which keeps 97301's T97K record out of the third
        // case.
        const QString condition = global ? QStringLiteral("margin_id is null and cat_id is null")
                                  : labour ? QStringLiteral("cat_id = 97301")
                                           : QStringLiteral("margin_id = 97301");
        // Run twice with the same text, right after the refusal and at the end, so the two results
        // can be compared directly.
        const QString stored =
            QStringLiteral("select group_concat(%1, ';') from discount where cus_id = %2 and discount_head_id = 1 and "
                           "deleted is null and %3")
                .arg(columns)
                .arg(c.customer)
                .arg(condition);
        QString refused, storedAfterRefusal;
        bool typedKept = false, editKept = false;
        OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
            QTableWidget *grid = labour ? w->strgDiscountLabourPrice : w->strgDiscountArticle;
            TZButton *modify = global ? w->bGlobalModify : labour ? w->bLabourPriceModify : w->bArticleModify;
            TZButton *ok = global ? w->bGlobalOK : labour ? w->bLabourPriceOK : w->bArticleOK;
            const int column = 2; // the value cell of both grids' first kind
            // Starts an edit and enters 11 on the page under test. It is called once for the save
            // that is refused and again after loading anew.
            const auto change = [&] {
                QTest::mouseClick(modify, Qt::LeftButton);
                if (global) {
                    // Unlinked, so that 11 goes into the counter discount alone and the service
                    // side is left as it was.
                    w->chk_counter_service->setChecked(false);
                    w->ceSellDiscount->setValue(11);
                    return;
                }
                int row = -1;
                // The first column tells the rows apart on both pages: the group's code on the
                // part page, the category's name on the labour page.
                for (int r = 0; r < grid->rowCount(); ++r)
                    if (grid->item(r, 0)->text() == QString::fromUtf8(labour ? "Teszt97 óradíj" : "T97K"))
                        row = r;
                ASSERT_GE(row, 0);
                OnModal<TfrmCurrencyInput> value([](TfrmCurrencyInput *d) {
                    d->ceValue->selectAll();
                    QTest::keyClicks(d->ceValue, QStringLiteral("11"));
                    QTest::mouseClick(d->bOK, Qt::LeftButton);
                });
                w->EditCell(grid, row, column);
                ASSERT_TRUE(value.answered());
            };
            // The part page needs no switch, because customer 97301 opens on it.
            if (labour)
                w->pctrlDiscountMatrix->setCurrentWidget(w->tsLabourPrice);
            else if (global)
                w->pctrlDiscountMatrix->setCurrentWidget(w->tsGlobal);
            // The edit has to be open before the other user's statement runs. The other way round,
            // a record read after the change would match the stored one and the save would go
            // through.
            change();
            serverSql(QString::fromUtf8(c.meanwhile));
            {
                TZAppEventsList::SetStandardExceptionDisplay([&](QObject *, const Exception &e) { refused += e.Message(); });
                const auto restore = qScopeGuard([] { TZAppEventsList::SetStandardExceptionDisplay({}); });
                // Inside the block, so the display function catches this refusal and is gone again
                // before the second save.
                QTest::mouseClick(ok, Qt::LeftButton);
            }
            // Read while the window is still open, since the second save replaces these values.
            storedAfterRefusal = serverValue(stored);
            editKept = ok->isVisible();
            if (global) {
                typedKept = w->ceSellDiscount->value() == 11;
            } else {
                // The typed value is looked for in the whole column, as the row number found in
                // change() is not known here.
                for (int r = 0; r < grid->rowCount(); ++r)
                    if (grid->item(r, column)->text().toDouble() == 11)
                        typedKept = true;
            }
            // Loaded again (Cancel reads the page anew), the change is made once more and saved.
            QTest::mouseClick(global ? w->bGlobalCancel : labour ? w->bLabourPriceCancel : w->bArticleCancel,
                              Qt::LeftButton);
            change();
            QTest::mouseClick(ok, Qt::LeftButton);
            w->reject();
        });
        ShowContractDiscountsForCustomer(c.customer);
        ASSERT_TRUE(user.answered());
        // The record's name stands in quotation marks in the message, for example "T97K - Teszt97
        // kiemelt" for the grid row of the first case.
        EXPECT_TRUE(refused.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.named))))
            << refused.toStdString();
        EXPECT_TRUE(refused.contains(QString::fromUtf8("időközben más módosította"))) << refused.toStdString();
        EXPECT_EQ(storedAfterRefusal, QString::fromLatin1(c.stored));
        EXPECT_TRUE(editKept);
        EXPECT_TRUE(typedKept);
        // In the first case 7/4 has become 11/4: the other user's 7 is replaced after it was
        // loaded, and the service part discount is still 4.
        EXPECT_EQ(serverValue(stored), QString::fromLatin1(c.written));
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where upper(table_name) = 'DISCOUNT'")),
                  QStringLiteral("0"));
    }
}

// Reads the OK button of the fixed price dialog at three stages: empty, with a price, and with a
// price and a labour category.
TEST_F(ContractDiscountTest, FixedPricesNeedAPriceAndAPartOrCategory)
{
    bool okAtStart = true, okWithPriceOnly = true, okWithCategory = false;
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        // Nested in the window's handler, because the dialog opens from a click made there and has
        // to be answered before that click returns.
        OnModal<Tfixprice_edit_frm> dialog([&](Tfixprice_edit_frm *d) {
            okAtStart = d->BitBtn13->isEnabled();
            d->ne_disc->setValue(9900);
            // 9900 alone says nothing about what the price is for, so OK has to stay disabled.
            okWithPriceOnly = d->BitBtn13->isEnabled();
            d->dcb_oradij->setCurrentIndex(d->dcb_oradij->findData(97301));
            okWithCategory = d->BitBtn13->isEnabled();
            QTest::mouseClick(d->BitBtn13, Qt::LeftButton);
        });
        QTest::mouseClick(w->B_fixhours_new, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        w->reject();
    });
    ShowContractDiscountsForCustomer(97303);
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(okAtStart);
    EXPECT_FALSE(okWithPriceOnly);
    EXPECT_TRUE(okWithCategory);
    // The price lands in fixed_price_service of a new record whose category is the one chosen.
    EXPECT_EQ(serverValue(rowsOf(97303, "cat_id || '/' || fixed_price_service")), QStringLiteral("97301/9900"));
}

// A fixed part price holds for the counter and the service sale alike, and the list comes
// back to the price that was changed.
TEST_F(ContractDiscountTest, AFixedPartPriceHoldsForBothSalesAndTheListReturnsToIt)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (97305, 'Teszt97 Fix Kft.')"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name) values (97301, 'T97-FIX1', 'Teszt97 "
                             "első'), (97302, 'T97-FIX2', 'Teszt97 második')"));
    // Two fixed prices, so there is a second row to return to. A list that went back to the other
    // row after saving would show T97-FIX1.
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, cus_id, art_id, fixed_price, "
                             "fixed_price_service) values (97305, 1, 97305, 97301, 100, 100), (97306, 1, 97305, 97302, "
                             "200, 200)"));
    QString page, focusedAfter;
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        // A beneficiary with nothing but fixed part prices opens on their page, beside the start
        // pages checked for the seeded customers.
        page = w->pctrlDiscountMatrix->currentWidget() == w->ts_fixart ? QStringLiteral("ts_fixart") : QString();
        TZcxGridDBTableView *tv = w->tv_fixart;
        const int number = tv->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->Index();
        // The row is focused through its part number, since Modify works on the focused row and
        // the order of the list is not assumed.
        for (int r = 0; r < tv->RowCount(); ++r)
            if (tv->CellValue(r, number).toString() == QLatin1String("T97-FIX2"))
                tv->SetFocusedRowIndex(r);
        OnModal<Tfixprice_edit_frm> dialog([&](Tfixprice_edit_frm *d) {
            // One price is entered, and 250 has to appear in both fixed_price and
            // fixed_price_service.
            d->ne_disc->setValue(250);
            QTest::mouseClick(d->BitBtn13, Qt::LeftButton);
        });
        QTest::mouseClick(w->B_fixart_mod, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        // A negative index means that no row is focused; focusedAfter then stays empty and the
        // last expectation fails.
        if (tv->FocusedRowIndex() >= 0)
            focusedAfter = tv->CellValue(tv->FocusedRowIndex(), number).toString();
        w->reject();
    });
    ShowContractDiscountsForCustomer(97305);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(page, QStringLiteral("ts_fixart"));
    EXPECT_EQ(serverValue(rowsOf(97305, "art_id || '/' || fixed_price || '/' || coalesce(fixed_price_service, '-')")),
              QStringLiteral("97301/100/100;97302/250/250"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(focusedAfter, QStringLiteral("T97-FIX2"));
}

// The customer beneficiary shows its address under the name and its "!" opens the
// customer's events; a fixed price is taken off after the item question.
TEST_F(ContractDiscountTest, TheCustomerShowsItsAddressAndEventsAndAFixedPriceGoesAfterTheItemQuestion)
{
    // 97302 was seeded without an address, so the memo can show these parts just if the window
    // reads them from the customer.
    serverSql(QStringLiteral("update customer set cus_postcode = '9021', cus_city = 'Győr', cus_address = "
                             "'Baross út 3.' where cus_id = 97302"));
    QString memo;
    bool eventsShown = false;
    QStringList questions;
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        memo = w->mCustomer->toPlainText();
        {
            // Answers the events window that the button opens; the block ends this handler before
            // the fixed price is dealt with.
            OnModal<Tcustomer_events_frm> events([&](Tcustomer_events_frm *e) {
                eventsShown = true;
                e->reject();
            });
            QTest::mouseClick(w->ZSpb_cusevents, Qt::LeftButton);
        }
        w->pctrlDiscountMatrix->setCurrentWidget(w->ts_fixhours);
        // Deleting needs a selected price, and the customer's single fixed labour price has to
        // provide it.
        ASSERT_TRUE(w->btn_fixhours_del->isEnabled());
        // Marks the end of the messages so far, so the question of this deletion can be compared
        // alone.
        const qsizetype before = dialogs.messages().size();
        // The answer is queued before the click, because the question comes up and is answered
        // while the click is being handled.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_fixhours_del, Qt::LeftButton);
        questions = dialogs.messages().mid(before);
        w->reject();
    });
    ShowContractDiscountsForCustomer(97302);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(memo.contains(QStringLiteral("Győr"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Baross út 3."))) << memo.toStdString();
    EXPECT_TRUE(eventsShown);
    EXPECT_EQ(questions, QStringList{QStringLiteral("Valóban törli a kijelölt tételt?")});
    // Deleting marks the record with 'y' and keeps it in the table. rowsOf would skip it, so it is
    // read by its id.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from discount where discount_id = 97302")),
              QStringLiteral("y"));
}

// A name typed over the chosen partner forgets it and what was shown for it; leaving the
// field with the typed name and no partner chosen looks the name up: one partner found is
// the new beneficiary, several open the partner chooser.
TEST_F(ContractDiscountTest, ATypedPartnerNameForgetsTheBeneficiaryAndIsLookedUpOnLeaving)
{
    // Gives the first beneficiary a visible address, so an empty memo after typing proves that it
    // was cleared.
    serverSql(QStringLiteral("update customer set cus_postcode = '7621', cus_city = 'Pécs' where cus_id = 97301"));
    int rowsBefore = -1, rowsAfter = -1;
    bool attachmentsAfter = true, chooserOpened = false, fixedLabourShown = false;
    QString memoBefore, memoAfter = QStringLiteral("?"), found;
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        rowsBefore = w->strgDiscountArticle->rowCount();
        memoBefore = w->mCustomer->toPlainText();
        w->ceCustomer->setFocus();
        w->ceCustomer->selectAll();
        // "Teszt97 Sz" fits one of the seeded customers, Teszt97 Szerviz Bt.; "Teszt97" further
        // down fits all three and so leads to the chooser.
        qiro::test::typeText(w->ceCustomer, QStringLiteral("Teszt97 Sz"));
        // Read while the focus is still in the field: the old beneficiary has to be gone from the
        // first typing, not from the look-up.
        rowsAfter = w->strgDiscountArticle->rowCount();
        memoAfter = w->mCustomer->toPlainText();
        attachmentsAfter = w->b_attachments->isEnabled();
        // One partner of that name: taken at once, and its contract opens.
        w->mCustomer->setFocus();
        // The look-up is waited for, up to 5000 ms, instead of being expected at once. 97302 has a
        // fixed labour price, so its arrival shows in the change to that page.
        QIRO_WAIT_TRUE(w->pctrlDiscountMatrix->currentWidget() == w->ts_fixhours, 5000);
        found = w->ceCustomer->text();
        fixedLabourShown = w->q_fixhours()->Active() && w->q_fixhours()->RecordCount() == 1;
        // Several: the chooser opens on the typed name.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // Set up before the field is left, as the chooser may open as soon as the look-up has its
        // result. Rejecting it picks nobody.
        OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
            chooserOpened = true;
            c->reject();
        });
        w->ceCustomer->setFocus();
        w->ceCustomer->selectAll();
        qiro::test::typeText(w->ceCustomer, QStringLiteral("Teszt97"));
        w->mCustomer->setFocus();
        QIRO_WAIT_TRUE(chooser.answered(), 5000);
        w->reject();
    });
    ShowContractDiscountsForCustomer(97301);
    ASSERT_TRUE(user.answered());
    EXPECT_GT(rowsBefore, 0);
    EXPECT_TRUE(memoBefore.contains(QStringLiteral("Pécs"))) << memoBefore.toStdString();
    EXPECT_EQ(rowsAfter, 0);
    EXPECT_TRUE(memoAfter.isEmpty()) << memoAfter.toStdString();
    EXPECT_FALSE(attachmentsAfter);
    EXPECT_EQ(found, QStringLiteral("Teszt97 Szerviz Bt."));
    EXPECT_TRUE(fixedLabourShown);
    EXPECT_TRUE(chooserOpened);
}

// Opened without a customer, the window may show neither labour rows nor a grouping. Each of the
// two attempts has to bring the message that asks for the beneficiary.
TEST_F(ContractDiscountTest, APageWithoutABeneficiaryIsRefused)
{
    // The position from which the messages are counted at the end.
    const qsizetype seen = dialogs.messages().size();
    bool labourLoaded = true, modeFocused = false;
    int modeAfter = -1;
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The first refused attempt: the labour page comes up but its grid has to stay empty.
        w->pctrlDiscountMatrix->setCurrentWidget(w->tsLabourPrice);
        labourLoaded = w->strgDiscountLabourPrice->rowCount() > 0;
        // The part page takes the user to its grouping; a grouping without a beneficiary
        // is refused and goes back to none.
        w->pctrlDiscountMatrix->setCurrentWidget(w->tsArticle);
        modeFocused = QApplication::focusWidget() == w->dbcmbArtGrouppingMode;
        // The second refused attempt: grouping 2 is chosen with no beneficiary, and the box has to
        // fall back to 0.
        w->dbcmbArtGrouppingMode->setCurrentIndex(w->dbcmbArtGrouppingMode->findData(2));
        modeAfter = w->dbcmbArtGrouppingMode->currentData().toInt();
        w->reject();
    });
    ShowContractDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(labourLoaded);
    EXPECT_TRUE(modeFocused);
    EXPECT_EQ(modeAfter, 0);
    // One message for the labour page and one for the grouping; moving to the part page in between
    // adds none.
    EXPECT_EQ(dialogs.messages().mid(seen).filter(QStringLiteral("Kedvezményezettet")).size(), 2);
}

// The menus' items and the customer card's two buttons reach their windows by name.
TEST_F(ContractDiscountTest, TheMenuAndTheCustomerCardOpenTheDiscountWindows)
{
    int customer = 0;
    OnModal<TfrmContractDiscount> contract([&](TfrmContractDiscount *w) {
        customer = w->CustomerId();
        w->reject();
    });
    // Opens the window by its registered name and passes the customer's id as the one parameter,
    // as a caller does that does not link to the window.
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowContractDiscounts"), {97301}, QStringLiteral("parts")));
    ASSERT_TRUE(contract.answered());
    EXPECT_EQ(customer, 97301);
    // The menu items' names lead to their windows.
    for (const char *name : {"Tdiscount_head_frm", "Open_discount", "Open_uContractDiscount", "Tdiscount_import_frm"})
        EXPECT_TRUE(TModuleOpeners::IsRegistered(QString::fromLatin1(name))) << name;

    // The customer type gets 97301, the same number as a customer. A list that took the id for a
    // customer's would show that customer's discount instead.
    serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code, standard_flag) values "
                             "(97301, 'T97R', 'Teszt97 csoport', 97301, 'R')"));
    // Bound to the type and to no customer, so this record alone is expected in the list.
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, custype_id, sell_discount) values "
                             "(97311, 1, 97301, 7)"));
    QList<int> listed;
    OnModal<Tdiscount_frm> promotions([&](Tdiscount_frm *w) {
        // The loop runs just if the field exists; otherwise listed stays empty and the comparison
        // at the end fails.
        const TField *id = w->q_list()->FindField(QStringLiteral("DISCOUNT_ID"));
        for (int r = 0; id && r < w->q_list()->RecordCount(); ++r)
            listed << w->q_list()->ValueAt(r, id).toInt();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowPromotionDiscounts"), {97301}, QStringLiteral("parts")));
    ASSERT_TRUE(promotions.answered());
    EXPECT_EQ(listed, QList<int>{97311});
}

// A customer's contract documents: the customer's attachments of the contract type.
TEST_F(ContractDiscountTest, TheContractDocumentsAreTheCustomersContractAttachments)
{
    // Both files belong to the customer. The type 10401 marks the one to be shown, and the photo
    // with type 1 has to be filtered out.
    serverSql(QStringLiteral("insert into attachment (attachment_id, attachment_guid, attachment_type_id, "
                             "attachment_name, cus_id) values (97301, 'T97-ATT-1', 10401, 'szerzodes97.pdf', 97301), "
                             "(97302, 'T97-ATT-2', 1, 'foto97.jpg', 97301)"));
    bool enabledWithCustomer = false;
    QStringList names;
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        enabledWithCustomer = w->b_attachments->isEnabled();
        OnModal<Tattachment_frm> attachments([&](Tattachment_frm *a) {
            // A list that is not open gives no field, so the loop is skipped and names stays
            // empty.
            const TField *name = a->List()->Active() ? a->List()->FindField(QStringLiteral("ATTACHMENT_NAME")) : nullptr;
            for (int r = 0; name && r < a->List()->RecordCount(); ++r)
                names << a->List()->ValueAt(r, name).toString();
            a->reject();
        });
        // Returns once the attachments window is closed, so it can be checked right after whether
        // that window appeared.
        QTest::mouseClick(w->b_attachments, Qt::LeftButton);
        EXPECT_TRUE(attachments.answered());
        w->reject();
    });
    ShowContractDiscountsForCustomer(97301);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(enabledWithCustomer);
    EXPECT_EQ(names, QStringList{QStringLiteral("szerzodes97.pdf")});
}

} // namespace

namespace {

// The links button opens the customer-type links on the chosen contract type.
TEST_F(ContractDiscountTest, TheLinksButtonOpensTheChosenTypesPartners)
{
    // The flag 'R' is also the category that the links window has to have selected when it opens.
    serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code, standard_flag) values "
                             "(97302, 'T97L', 'Teszt97 kapcsolt', 97302, 'R')"));
    int shownType = 0;
    QString shownCategory;
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        // Switches the beneficiary from a customer to a customer type; the type is then chosen
        // from its box by id.
        w->rbCustype->setChecked(true);
        const int at = w->dbcmbCustype->findData(97302);
        ASSERT_GE(at, 0);
        w->dbcmbCustype->setCurrentIndex(at);
        OnModal<Tlink_custype_customer_frm> links([&](Tlink_custype_customer_frm *l) {
            // Type and category are both read, since the window has to arrive on the chosen type
            // and on the category it belongs to.
            shownType = l->cb_custype->currentData().toInt();
            shownCategory = l->cb_category->currentData().toString();
            l->reject();
        });
        QTest::mouseClick(w->bLinkCustypeCustomer, Qt::LeftButton);
        EXPECT_TRUE(links.answered());
        w->reject();
    });
    ShowContractDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(shownType, 97302);
    EXPECT_EQ(shownCategory, QStringLiteral("R"));
}

} // namespace

namespace {

// An open edit of the part grid is answered before its grouping fields or another page
// take over: Cancel keeps it, No drops the typed value, Yes writes it and moves on.
TEST_F(ContractDiscountTest, AnOpenEditIsAnsweredBeforeTheGroupingOrThePageChanges)
{
    // One attempt to move away from an open edit: what triggers it, how the question is answered,
    // and the state expected afterwards.
    struct Step
    {
        const char *what;
        int answer;
        bool byPage;
        bool editAfter, pageKept;
        // The value expected in the cell. It is compared just while the part page is kept, so it
        // has no effect in the last step.
        double shown;
    };
    // The order matters. Cancel leaves the edit open for the next step, so the first two steps
    // share one edit and the last two another. No brings the stored 6 back, and the final Yes
    // saves 50 and lets the page change.
    const Step steps[] = {{"grouping, Cancel", mrCancel, false, true, true, 50},
                          {"grouping, No", mrNo, false, false, true, 6},
                          {"page, Cancel", mrCancel, true, true, true, 50},
                          {"page, Yes", mrYes, true, false, false, 50}};
    const qsizetype seen = dialogs.records().size();
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        ASSERT_EQ(w->pctrlDiscountMatrix->currentWidget(), w->tsArticle);
        // Focus moves only within the active window.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        int row = -1;
        for (int r = 0; r < w->strgDiscountArticle->rowCount(); ++r)
            if (w->strgDiscountArticle->item(r, 0)->text() == QLatin1String("T97K"))
                row = r;
        ASSERT_GE(row, 0);
        for (const Step &step : steps) {
            SCOPED_TRACE(step.what);
            // After a Cancel the edit is still there with its 50, so a new one is started just
            // when none is open.
            if (!w->EditMode()) {
                QTest::mouseClick(w->bArticleModify, Qt::LeftButton);
                OnModal<TfrmCurrencyInput> value([](TfrmCurrencyInput *d) {
                    d->ceValue->selectAll();
                    QTest::keyClicks(d->ceValue, QStringLiteral("50"));
                    QTest::mouseClick(d->bOK, Qt::LeftButton);
                });
                w->EditCell(w->strgDiscountArticle, row, 2);
                ASSERT_TRUE(value.answered());
            }
            // Queued before the attempt, because the question is answered while the page or the
            // grouping is being changed.
            dialogs.answerNext(step.answer);
            if (step.byPage) {
                w->pctrlDiscountMatrix->setCurrentWidget(w->tsGlobal);
            } else {
                // The focus starts in the grid, so it can be checked that Cancel gives it back
                // there.
                w->strgDiscountArticle->setFocus();
                QTest::mouseClick(w->dbcmbArtGrouppingMode, Qt::LeftButton);
                // Kept: the grid has the focus back and no list opened.
                if (step.editAfter) {
                    EXPECT_TRUE(w->focusWidget() == w->strgDiscountArticle &&
                                !w->dbcmbArtGrouppingMode->view()->isVisible());
                }
            }
            EXPECT_EQ(w->EditMode(), step.editAfter);
            EXPECT_EQ(w->pctrlDiscountMatrix->currentWidget() == w->tsArticle, step.pageKept);
            if (step.pageKept) {
                // 50 while the edit is kept, 6 once No has dropped it.
                EXPECT_EQ(w->strgDiscountArticle->item(row, 2)->text().toDouble(), step.shown);
            }
            // Closes the list that may have opened after the No, so the next step starts without
            // it.
            w->dbcmbArtGrouppingMode->hidePopup();
        }
        w->reject();
    });
    ShowContractDiscountsForCustomer(97301);
    ASSERT_TRUE(user.answered());
    // One question a step, and only the Yes wrote the margin group's record.
    EXPECT_EQ(dialogs.messages().mid(seen).filter(QStringLiteral("Save Changes - Are You Sure?")).size(), 4)
        << dialogs.messages().mid(seen).join(u'|').toStdString();
    // The record held 6 until the last step; Cancel and No left no trace in it.
    EXPECT_EQ(serverValue(rowsOf(97301, "discount_id || '/' || sell_discount")), QStringLiteral("97301/50"));
}

} // namespace

namespace {

// A margin group or part group no longer kept is still offered while live parts belong
// to it (a contract discount may still be given for those parts); one no part uses is not.
TEST_F(ContractDiscountTest, AGroupGoneFromTheRegisterIsListedWhileLivePartsUseIt)
{
    // Both groups are marked deleted. They differ in that a part refers to 97311 and none to
    // 97312.
    serverSql(QStringLiteral("insert into margin (margin_id, code, description, deleted) values (97311, 'T97HASZ', "
                             "'Teszt97 használt', 'y'), (97312, 'T97URES', 'Teszt97 üres', 'y')"));
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, deleted) values (97311, "
                             "'T97GH', 'Teszt97 használt csoport', 'y'), (97312, 'T97GU', 'Teszt97 üres csoport', "
                             "'y')"));
    // The one part keeps the margin group and the part group in use at once; it is not deleted
    // itself, which is what makes them count.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, margin_id, tax_id) "
                             "values (97311, 'T97-ELO', 'Teszt97 élő cikk', 97311, 97311, 1)"));
    QStringList margins, groups;
    OnModal<TfrmContractDiscount> user([&](TfrmContractDiscount *w) {
        // Collects the codes of this test's groups from the first column, in grid order. Cells
        // without an item are passed over, and other groups of the server are left out by the T97
        // prefix.
        const auto codes = [w] {
            QStringList out;
            for (int r = 0; r < w->strgDiscountArticle->rowCount(); ++r)
                if (w->strgDiscountArticle->item(r, 0) &&
                    w->strgDiscountArticle->item(r, 0)->text().startsWith(QLatin1String("T97")))
                    out << w->strgDiscountArticle->item(r, 0)->text();
            return out;
        };
        // The window opens on margin groups for this customer, so the first reading needs no
        // change of grouping.
        margins = codes();
        // 2 is the grouping by part groups; the grid is filled anew and the same helper then reads
        // their codes.
        w->dbcmbArtGrouppingMode->setCurrentIndex(w->dbcmbArtGrouppingMode->findData(2));
        groups = codes();
        w->reject();
    });
    ShowContractDiscountsForCustomer(97301);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(margins.contains(QStringLiteral("T97HASZ"))) << margins.join(u'|').toStdString();
    EXPECT_FALSE(margins.contains(QStringLiteral("T97URES"))) << margins.join(u'|').toStdString();
    EXPECT_TRUE(groups.contains(QStringLiteral("T97GH"))) << groups.join(u'|').toStdString();
    EXPECT_FALSE(groups.contains(QStringLiteral("T97GU"))) << groups.join(u'|').toStdString();
}

} // namespace
