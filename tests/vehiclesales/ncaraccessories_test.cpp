// The deal card's accessories: the buttons by the deal's level, the accessory's invoicing
// kind and status; deletion asked and refused once material left the store; the keys of
// the list; a closed work order limiting the change; the separate accessory invoice; and
// the used vehicle's series equipment deleted in place, its buttons on used vehicles only.

#include "../base/logcapture.h"
#include "ncardealsuite.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zdbgrid.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QtTest/QTest>

namespace {

// Every case starts from the same three deals, six accessories and one work order, rewritten in
// SetUp because the cases delete and change them. A deal card is opened through onDeal, which runs
// the steps given to it on the card. The helpers bring up the accessories page, select a row as a
// user would, and read the buttons as a short text. The editor, the invoice and the cancellation
// window are replaced by recording functions where a case only needs to know what the card asked
// for.
class NcarAccessories : public ncartest::NcarDealSuite
{
protected:
    static void SetUpTestSuite()
    {
        NcarDealSuite::SetUpTestSuite();
        // The customer is not changed by the cases, so it is written once for the suite; the
        // contract deletion case refers to it by 18367.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18367, 'Szegedi Tartozékvevő Kft.')"));
    }
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        // Clearing comes before the inserts, because the deals, accessories and options of the
        // previous case are still there: TearDown here removes the work order's rows alone. Fixed
        // ids would otherwise collide.
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 18360 and 18362"));
        serverSql(QStringLiteral("delete from ncar_tartozek where tartozek_id between 18360 and 18369"));
        serverSql(QStringLiteral("delete from ncar_options_price where options_price_id between 18360 and 18369"));
        serverSql(QStringLiteral("delete from work_item where witem_id between 18360 and 18369"));
        serverSql(QStringLiteral("delete from job where job_id between 18360 and 18369"));
        serverSql(QStringLiteral("delete from workform where wkf_id between 18360 and 18369"));
        // A free deal, a finally invoiced one and a contracted one.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, factory_status_id, sell_tax_id) values "
            "(18360, '18360', 'NAC-18360', 'new', 1, 1, 0, 2, 1), (18361, '18361', 'NAC-18361', 'new', 1, 1, 4, 2, 1), "
            "(18362, '18362', 'NAC-18362', 'new', 1, 1, 3, 2, 1)"));
        // Into the total; on its own; on its own but closed; and material taken out for one;
        // on the invoiced deal on its own and itemised.
        serverSql(QStringLiteral(
            "insert into ncar_tartozek (tartozek_id, basic_data_id, fcj_name, chk_szamlara, stat_id, sell_price_ne, "
            "sell_price_br, sell_tax_id) values "
            "(18360, '18360', 'Csomagtértálca', '1', 1, 10000, 12700, 1), "
            "(18361, '18360', 'Riasztó', '3', 1, 100000, 127000, 1), "
            "(18362, '18360', 'Tetőbox', '3', 12, 50000, 63500, 1), "
            "(18363, '18360', 'Vonóhorog', '2', 1, 200000, 254000, 1), "
            "(18364, '18361', 'Sárfogó', '3', 1, 8000, 10160, 1), "
            "(18365, '18361', 'Szőnyeg', '2', 1, 6000, 7620, 1)"));
        // The towbar's job: its work order closed and its part issued from the store.
        serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkstat_id, own_order_no) values "
                                 "(18360, NULL, 9, 'NAC-18360')"));
        // The job is the link between the accessory and the workshop. Without it neither the
        // closed work order nor the issued part would have anything to do with the towbar, 18363.
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, ncar_tartozek_id) values (18360, 18360, 18363)"));
        serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, wkstat_id) values "
                                 "(18360, 18360, 1, 3)"));
    }
    void TearDown() override
    {
        // From the inside out: the items hang on the job and the job on the work order, so the
        // rows that refer to others go first.
        serverSql(QStringLiteral("delete from work_item where witem_id between 18360 and 18369"));
        serverSql(QStringLiteral("delete from job where job_id between 18360 and 18369"));
        serverSql(QStringLiteral("delete from workform where wkf_id between 18360 and 18369"));
        NcarDealSuite::TearDown();
    }
    static void showAccessories(TfrmNcar *w)
    {
        // The accessories page lies inside the sales page, so the outer tab is switched first and
        // the inner one after it.
        w->pctrlCarDataSheets->setCurrentWidget(w->ts_sales);
        w->pcSales->setCurrentWidget(w->ts_accessories);
    }
    // Clicks the list's row showing the accessory; false when it is not listed.
    static bool clickAccessory(TfrmNcar *w, const QString &name)
    {
        QAbstractItemModel *model = w->tvAccessories->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == name) {
                // visualRect counts in the viewport's coordinates, which is why the click goes to
                // the viewport and not to the grid.
                const QRect cell = w->tvAccessories->visualRect(model->index(row, 0));
                QTest::mouseClick(w->tvAccessories->viewport(), Qt::LeftButton, {}, cell.center());
                // The buttons and the deletion work on the dataset's current record, so a click
                // counts as done only when the dataset has followed the grid to the named row.
                return TdmVHC::Instance()->qryAccessories->FieldByName(QStringLiteral("FCJ_NAME"))->AsString() == name;
            }
        return false;
    }
    // Column 0 is the accessory's name; the order of the rows is kept, so a case can check the
    // order as well as the content.
    static QStringList listed(TfrmNcar *w)
    {
        QStringList names;
        QAbstractItemModel *model = w->tvAccessories->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }
    // One digit per button in the order new, change, delete, invoice: "1110" means that everything
    // but the separate invoice can be pressed.
    static QString buttons(TfrmNcar *w)
    {
        QString s;
        for (TZButton *b : {w->btnFCJNew, w->BtnFCJMode, w->BtnFCJDel, w->Btn_FCJ_Inv})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
};

TEST_F(NcarAccessories, ButtonsFollowTheLevelTheKindAndTheStatus)
{
    // New, change, delete, invoice for each row.
    struct Case
    {
        const char *order, *accessory, *expected;
    };
    // On the free deal the kind decides the last digit: kind 1 cannot be invoiced apart ("1110"),
    // kind 3 can ("1111"), and status 12 closes the row so that adding is all that is left
    // ("1000"). On the finally invoiced deal nothing can be added or changed; the kind 3 row can
    // still be deleted and invoiced ("0011"), the kind 2 row neither ("0000").
    const Case cases[] = {
        {"NAC-18360", "Csomagtértálca", "1110"}, {"NAC-18360", "Riasztó", "1111"},
        {"NAC-18360", "Tetőbox", "1000"},        {"NAC-18361", "Sárfogó", "0011"},
        {"NAC-18361", "Szőnyeg", "0000"},
    };
    for (const Case &c : cases)
        onDeal(c.order, [&](TfrmNcar *w) {
            showAccessories(w);
            ASSERT_TRUE(clickAccessory(w, QString::fromUtf8(c.accessory))) << c.accessory;
            EXPECT_EQ(buttons(w), QLatin1String(c.expected)) << c.accessory;
        });
    // After the final invoice a new accessory only with the setting.
    const auto setting = flagSetting(18360, "add_tart_after_invoice");
    // The same row as the last one above, now with the setting on: "0000" becomes "1000", so the
    // setting opens adding and nothing else.
    onDeal("NAC-18361", [&](TfrmNcar *w) {
        showAccessories(w);
        ASSERT_TRUE(clickAccessory(w, QStringLiteral("Szőnyeg")));
        EXPECT_EQ(buttons(w), QStringLiteral("1000"));
    });
}

TEST_F(NcarAccessories, TheListShowsItsPricesInTheAmountFormat)
{
    QStringList shown;
    onDeal("NAC-18360", [&](TfrmNcar *w) {
        showAccessories(w);
        QAbstractItemModel *model = w->tvAccessories->model();
        // The alarm is used because its prices, 100000 net and 127000 gross, are long enough to be
        // grouped; columns 1 and 3 show them in that order.
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == QStringLiteral("Riasztó"))
                for (int column : {1, 3})
                    shown << model->index(row, column).data().toString();
    });
    // Asserted first, because the loop below would check nothing on an empty list and the case
    // would pass without having seen a price.
    ASSERT_EQ(shown.size(), 2);
    // Grouped in thousands as every amount of the card, not the bare number.
    for (const QString &text : shown) {
        // Dropping everything but the digits leaves the bare number. A grouped text loses its
        // separators and so differs from it, whatever the separator is, while an ungrouped one
        // equals it and fails.
        QString digits = text;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        EXPECT_NE(text, digits) << text.toStdString();
    }
    // The leading digits tie the texts to the right columns: 100 for the net price and 127 for the
    // gross.
    EXPECT_TRUE(shown.value(0).startsWith(QStringLiteral("100"))) << shown.value(0).toStdString();
    EXPECT_TRUE(shown.value(1).startsWith(QStringLiteral("127"))) << shown.value(1).toStdString();
}

TEST_F(NcarAccessories, TheListsReadingIsTracedStageByStageInTheProgramLog)
{
    QStringList stages;
    onDeal("NAC-18360", [&](TfrmNcar *w) {
        showAccessories(w);
        // Capturing starts after the page is shown, so the lines written while the card was
        // opening are left out and one explicit refresh gives one set of stages.
        LogCapture capture;
        w->RefreshAccessories();
        // Each line is cut at the marker, which drops whatever the log puts in front of it.
        for (const QString &line : capture.linesWith(QStringLiteral("refreshAccessories.")))
            stages << line.mid(line.indexOf(QStringLiteral("refreshAccessories.")));
        // The four accessories of the free deal, 18360 to 18363; the two others belong to the
        // invoiced one.
        EXPECT_EQ(listed(w).size(), 4);
    });
    // Each stage is written before it runs, in the order the list is read.
    EXPECT_EQ(stages, (QStringList{QStringLiteral("refreshAccessories.logSQL"), QStringLiteral("refreshAccessories.Open"),
                                   QStringLiteral("refreshAccessories.setcxGridDisplayFormat"),
                                   QStringLiteral("refreshAccessories.Set_acc_functions_Enabled")}));
}

TEST_F(NcarAccessories, DeletionAsksAndKeepsWhatLeftTheStore)
{
    onDeal("NAC-18360", [&](TfrmNcar *w) {
        showAccessories(w);
        // The towbar's part has been issued, so the deletion is refused outright. No answer is
        // queued for it, as it does not get as far as the question.
        ASSERT_TRUE(clickAccessory(w, QStringLiteral("Vonóhorog")));
        QTest::mouseClick(w->BtnFCJDel, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().constLast(),
                  QStringLiteral("Tartozék nem törölhető, mert az anyagot már kivették a raktárból!"));
        ASSERT_TRUE(clickAccessory(w, QStringLiteral("Riasztó")));
        // The VAT code shows by its name.
        EXPECT_EQ(TdmVHC::Instance()->qryAccessories->FieldByName(QStringLiteral("SELL_TAX_NAME"))->AsString(),
                  serverValue(QStringLiteral("select description from params_name where table_id = 'TAXCODE' and "
                                             "record_id = 1 and lang_id = 1")));
        // Without this the comparison above would also hold when both sides are empty.
        EXPECT_FALSE(TdmVHC::Instance()->qryAccessories->FieldByName(QStringLiteral("SELL_TAX_NAME"))->AsString().isEmpty());
        // Answering no first shows that the row stays on the server; the same click answered with
        // yes then removes it. The row is still selected for the second attempt.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->BtnFCJDel, Qt::LeftButton);
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_tartozek where tartozek_id = 18361")),
                  QStringLiteral("1"));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->BtnFCJDel, Qt::LeftButton);
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_tartozek where tartozek_id = 18361")),
                  QStringLiteral("0"));
        EXPECT_EQ(listed(w), (QStringList{QStringLiteral("Csomagtértálca"), QStringLiteral("Tetőbox"),
                                          QStringLiteral("Vonóhorog")}));
        // The totals are the rows left, read from the server.
        EXPECT_EQ(w->ceACCESSORIES_PRICE_FULL_BR->Value(), 12700 + 63500 + 254000);
        // Without the alarm's 100000 the net total is 260000, and without its 127000 the gross
        // total is 330200. The closed roof box and the towbar still count, whatever their kind or
        // status.
        EXPECT_EQ(w->ceACCESSORIES_PRICE_FULL_NE->Value(), 10000 + 50000 + 200000);
    });
}

TEST_F(NcarAccessories, KeysAndAClosedWorkOrderLimitTheEditor)
{
    QList<TNcarAccessoryEdit> asked;
    // The editor is replaced while this object lives. Each request is copied for the checks, and
    // the answer false leaves the rows as they were, so the next step starts from the same list.
    TSlotOverride editor(TVehicleSalesServices::EditNcarAccessorySlot(), [&](TNcarAccessoryEdit &request) {
        asked << request;
        return false;
    });
    onDeal("NAC-18360", [&](TfrmNcar *w) {
        showAccessories(w);
        // A closed accessory: Delete does nothing, Insert still adds.
        ASSERT_TRUE(clickAccessory(w, QStringLiteral("Tetőbox")));
        // The number of messages is remembered, so the check shows that the keys do nothing at
        // all, not even say why.
        const int shown = dialogs.messages().size();
        QTest::keyClick(w->tvAccessories, Qt::Key_Delete);
        QTest::keyClick(w->tvAccessories, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(dialogs.messages().size(), shown);
        EXPECT_TRUE(asked.isEmpty());
        QTest::keyClick(w->tvAccessories, Qt::Key_Insert);
        ASSERT_EQ(asked.size(), 1);
        // An id of 0 asks for a new accessory. Kind 1 and the deal's VAT code are filled in
        // beforehand and do not come from the selected row, whose kind is 3.
        EXPECT_EQ(asked[0].accessoryId, 0);
        EXPECT_EQ(asked[0].basicDataId, QStringLiteral("18360"));
        EXPECT_EQ(asked[0].sellTaxId, 1);
        EXPECT_EQ(asked[0].accTypeId, QStringLiteral("1"));
        // Ctrl+Enter changes the row: all of it while its work order is open.
        ASSERT_TRUE(clickAccessory(w, QStringLiteral("Riasztó")));
        QTest::keyClick(w->tvAccessories, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_EQ(asked.size(), 2);
        // For a change the request carries the row's own values: the id 18361, the gross price
        // 127000 and the kind 3.
        EXPECT_EQ(asked[1].accessoryId, 18361);
        EXPECT_EQ(asked[1].sellPriceBr, 127000);
        EXPECT_EQ(asked[1].accTypeId, QStringLiteral("3"));
        EXPECT_FALSE(asked[1].priceAndKindOnly);
        // The towbar's work order is closed: said, then only the price and the kind if wanted.
        ASSERT_TRUE(clickAccessory(w, QStringLiteral("Vonóhorog")));
        // Two answers are queued in the order they are used up: OK for the notice about the closed
        // work order, then no to the question whether to go on with the limited change.
        dialogs.answerNext(mrOk);
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->BtnFCJMode, Qt::LeftButton);
        // Still two requests, so after a no the editor was not asked for.
        EXPECT_EQ(asked.size(), 2);
        EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Már lezárt munkalap! Vissza kell nyitni!")));
        dialogs.answerNext(mrOk);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->BtnFCJMode, Qt::LeftButton);
        ASSERT_EQ(asked.size(), 3);
        EXPECT_EQ(asked[2].accessoryId, 18363);
        // The request itself carries the limit, so the editor learns from it that the rest of the
        // row is not to be changed.
        EXPECT_TRUE(asked[2].priceAndKindOnly);
    });
}

TEST_F(NcarAccessories, ASeparateAccessoryIsInvoicedOnItsOwnInvoice)
{
    QStringList invoiced;
    // In place of the invoice window the deal's own order number is recorded, which is how the
    // card says what to invoice.
    TSlotOverride invoice(TVehicleSalesServices::OpenVhcAccessoryInvoiceSlot(),
                          [&](QWidget *, const QString &order, bool) { invoiced << order; });
    // Accessories are invoiced on their own only where the installation does so.
    const auto ownInvoice = flagSetting(43620, "inv_tart");
    onDeal("NAC-18360", [&](TfrmNcar *w) {
        showAccessories(w);
        ASSERT_TRUE(w->Btn_FCJ_Inv->isVisibleTo(w));
        ASSERT_TRUE(clickAccessory(w, QStringLiteral("Csomagtértálca")));
        // The trunk tray is of kind 1, whose invoice button is disabled, so this click must have
        // no effect; the alarm of kind 3 is the counterpart below.
        QTest::mouseClick(w->Btn_FCJ_Inv, Qt::LeftButton);
        EXPECT_TRUE(invoiced.isEmpty());
        ASSERT_TRUE(clickAccessory(w, QStringLiteral("Riasztó")));
        QTest::mouseClick(w->Btn_FCJ_Inv, Qt::LeftButton);
        // The number handed over is the deal's, not the accessory's, and it came exactly once.
        EXPECT_EQ(invoiced, QStringList{QStringLiteral("NAC-18360")});
    });
}

TEST_F(NcarAccessories, AUsedVehiclesSeriesRowIsDeletedAndTheLastRowFocused)
{
    // The series equipment is the dealer's to change on used vehicles only.
    serverSql(QStringLiteral("update vehicle_order set new_used_flag = 'used' where vehicle_order_id in (18360, 18362)"));
    // Two options on the used deal, so one is left after the deletion, and one on the contracted
    // deal that must survive. The option on 18361 belongs to neither and must not turn up in the
    // lists.
    serverSql(QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id, options_type, "
                             "options_name, options_code, eoc_code) values (18360, '18360', 'S', 'Klíma', 'S1', 'E1'), "
                             "(18361, '18360', 'S', 'ABS', 'S2', 'E2'), (18362, '18362', 'S', 'Ülésfűtés', 'S3', 'E3'), "
                             "(18363, '18361', 'S', 'Tempomat', 'S4', 'E4')"));
    // Unlike in the accessories list, the name stands in column 1 here.
    const auto seriesNames = [](TfrmNcar *w) {
        QStringList names;
        QAbstractItemModel *model = w->tvSeries->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 1).data().toString();
        return names;
    };
    onDeal("NAC-18360", [&](TfrmNcar *w) {
        w->pctrlCarDataSheets->setCurrentWidget(w->ts_felszereltsegek);
        ASSERT_EQ(seriesNames(w), (QStringList{QStringLiteral("Klíma"), QStringLiteral("ABS")}));
        // Row 1 is the last of the two, "ABS". Deleting the last row is the delicate case, as no
        // following row can take the focus.
        const QRect last = w->tvSeries->visualRect(w->tvSeries->model()->index(1, 1));
        QTest::mouseClick(w->tvSeries->viewport(), Qt::LeftButton, {}, last.center());
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btnOptionsDelete, Qt::LeftButton);
        EXPECT_EQ(seriesNames(w), QStringList{QStringLiteral("Klíma")});
        // The dataset has to stand on the row that is left and not past the end, or the next
        // button press would have no record to work on.
        EXPECT_EQ(w->qrySeries->FieldByName(QStringLiteral("OPTIONS_NAME"))->AsString(), QStringLiteral("Klíma"));
    }, "used");
    // A contracted deal's series stays as it is, without a question.
    onDeal("NAC-18362", [&](TfrmNcar *w) {
        w->pctrlCarDataSheets->setCurrentWidget(w->ts_felszereltsegek);
        // No answer is queued for the contracted deal: the click must end without a question,
        // which the unchanged number of messages shows, and the option must still be on the
        // server.
        const int shown = dialogs.messages().size();
        QTest::mouseClick(w->btnOptionsDelete, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().size(), shown);
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_options_price where options_price_id = 18362")),
                  QStringLiteral("1"));
    }, "used");
}

TEST_F(NcarAccessories, TheSeriesPageOffersItsButtonsAndCodesByTheVehiclesKind)
{
    serverSql(QStringLiteral("update vehicle_order set new_used_flag = 'used' where vehicle_order_id = 18360"));
    // All three codes are switched on, so what is hidden below is hidden because of the vehicle's
    // kind or the prices and not by the installation.
    const auto eoc = flagSetting(43621, "ncar_use_eoc_code");
    const auto doe = flagSetting(43622, "ncar_use_doe_code");
    const auto vista = flagSetting(43623, "ncar_use_vista_name");
    // A missing column gives null and not an invisible one, so the check for null can tell the two
    // apart.
    const auto column = [](TZDBGrid *grid, const char *field) -> TZColumn * {
        for (int i = 0; i < grid->ColumnCount(); ++i)
            if (grid->Columns(i)->FieldName() == QLatin1String(field))
                return grid->Columns(i);
        return nullptr;
    };
    struct Case
    {
        const char *deal, *kind;
        bool buttons, eoc;
    };
    // The two kinds are opposites: a used vehicle has the buttons but no EOC column, a new one the
    // column but no buttons.
    for (const Case &c : {Case{"NAC-18360", "used", true, false}, Case{"NAC-18361", "new", false, true}}) {
        onDeal(c.deal, [&](TfrmNcar *w) {
            w->pctrlCarDataSheets->setCurrentWidget(w->ts_felszereltsegek);
            w->pcEquipment->setCurrentIndex(0);
            EXPECT_EQ(w->btnOptionsInsert->isVisibleTo(w), c.buttons) << c.deal;
            EXPECT_EQ(w->btnOptionsDelete->isVisibleTo(w), c.buttons) << c.deal;
            ASSERT_NE(column(w->tvSeries, "EOC_CODE"), nullptr);
            EXPECT_EQ(column(w->tvSeries, "EOC_CODE")->Visible(), c.eoc) << c.deal;
            // The DOE and VISTA names go with the extras' net prices.
            for (const bool prices : {false, true}) {
                // Showing or hiding the price column does not reach the series grid by itself. The
                // card is turned to the sales page and back so that entering the equipment page
                // works out the columns anew.
                column(w->tvExtras, "SELL_PRICE_NE")->SetVisible(prices);
                w->pctrlCarDataSheets->setCurrentWidget(w->ts_sales);
                w->pctrlCarDataSheets->setCurrentWidget(w->ts_felszereltsegek);
                EXPECT_EQ(column(w->tvSeries, "DOE_CODE")->Visible(), prices) << c.deal;
                EXPECT_EQ(column(w->tvSeries, "VISTA_NAME")->Visible(), prices) << c.deal;
            }
        }, c.kind);
    }
}

TEST_F(NcarAccessories, TheOptionListsShowOnlyTheCodesTheInstallationKeeps)
{
    const auto column = [](TZDBGrid *grid, const char *field) {
        for (int i = 0; i < grid->ColumnCount(); ++i)
            if (grid->Columns(i)->FieldName() == QLatin1String(field))
                return grid->Columns(i)->Visible();
        // A missing column is reported as a failure here, because the false returned after it
        // would satisfy the checks that expect a hidden column.
        ADD_FAILURE() << field;
        return false;
    };
    // The DOE code only: the extras follow the series, and a new vehicle's series page with
    // its prices shown still keeps the codes the installation does not use hidden.
    const auto doe = flagSetting(43624, "ncar_use_doe_code");
    onDeal("NAC-18361", [&](TfrmNcar *w) {
        // Both grids are checked as the card opens, before the equipment page is turned to; the
        // same columns are checked again afterwards, since entering that page sets them once more.
        for (TZDBGrid *grid : {w->tvSeries, w->tvExtras}) {
            EXPECT_FALSE(column(grid, "EOC_CODE")) << grid->objectName().toStdString();
            EXPECT_TRUE(column(grid, "DOE_CODE")) << grid->objectName().toStdString();
            EXPECT_FALSE(column(grid, "VISTA_NAME")) << grid->objectName().toStdString();
        }
        w->pctrlCarDataSheets->setCurrentWidget(w->ts_felszereltsegek);
        w->pcEquipment->setCurrentIndex(0);
        // The DOE column of the series goes with the net price of the extras, so the prices must
        // be shown for the checks below to say anything about the settings.
        ASSERT_TRUE(column(w->tvExtras, "SELL_PRICE_NE"));
        EXPECT_FALSE(column(w->tvSeries, "EOC_CODE"));
        EXPECT_TRUE(column(w->tvSeries, "DOE_CODE"));
        EXPECT_FALSE(column(w->tvSeries, "VISTA_NAME"));
    });
}

TEST_F(NcarAccessories, TheContractDeletionOffersTheAccessoriesOnlyWhenDeletable)
{
    serverSql(QStringLiteral("update vehicle_order set contract_number = 'SZ-18362', customer_id = 18367 where "
                             "vehicle_order_id = 18362"));
    serverSql(QStringLiteral("insert into ncar_tartozek (tartozek_id, basic_data_id, fcj_name, chk_szamlara, stat_id, "
                             "sell_price_ne, sell_price_br, sell_tax_id) values "
                             "(18366, '18362', 'Kerékőr', '1', 1, 1000, 1270, 1)"));
    QList<bool> offered;
    // The cancellation window is replaced by a function that notes whether the accessories may be
    // chosen. Its answer false calls the deletion off, so the contract is still there for the
    // second attempt.
    TSlotOverride cancellation(TVehicleSalesServices::ShowVhcCancellationSlot(), [&](TVhcCancellation &request) {
        offered << request.accessoriesEnabled;
        return false;
    });
    const auto askDeletion = [&] {
        // The card is opened afresh for each attempt, so the second one sees the job and the item
        // written in between.
        onDeal("NAC-18362", [&](TfrmNcar *w) {
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnContractDelete, Qt::LeftButton);
        });
    };
    askDeletion();
    // Its part taken from the store, the accessory stays with the deal.
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, ncar_tartozek_id) values (18361, 18360, 18366)"));
    // Status 4 counts as taken from the store just as the 3 of the towbar's item does. The ids lie
    // between 18360 and 18369, so TearDown clears these rows too.
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, wkstat_id) values "
                             "(18361, 18361, 1, 4)"));
    askDeletion();
    // Offered while nothing had been issued for the wheel guard, withheld once its part was out.
    EXPECT_EQ(offered, (QList<bool>{true, false}));
    EXPECT_EQ(dialogs.messages().constLast(),
              QStringLiteral("Tartozék nem törölhető, mert az anyagot már kivették a raktárból!"));
    // Status 3 is the one the deal was written with, so neither attempt changed the contract.
    EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = 18362")),
              QStringLiteral("3"));
}

} // namespace
