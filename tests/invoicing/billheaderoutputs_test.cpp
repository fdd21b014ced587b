// The invoice header search's outputs and batch actions against the reference server,
// driven by mouse: the list print with its criteria in words, invoices printed by type,
// envelopes per invoice (A6) or in one call, the dealer system's refusal stopping the
// batch, the accounting queue, CEIP and online-invoice queue each sending every selected
// invoice once, the debtor deposit made and refused, and the Lease Plan refusal.

#include "chooserfixture.h"

#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "formatscope.h"
#include "invoicing/cash/invoicehistory.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/search/billheadersearch.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "widgets/projectdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <functional>

using namespace choosertest;

namespace {

class BillHeaderOutputsTest : public ChooserSessionTest
{
protected:
    void TearDown() override
    {
        TInvoicingServices::InvoicePrinterSlot() = m_printer;
        TModuleOpeners::Unregister(QStringLiteral("PrintEnvelopes"));
        ChooserSessionTest::TearDown();
    }

    // Invoices of the batch, all with the order number HD-BATCH: id, type, customer,
    // vehicle (0 none), gross.
    void seed(const QList<std::tuple<int, int, int, int, int>> &invoices)
    {
        for (const auto &[id, type, customer, car, gross] : invoices)
            serverSql(
                QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, "
                               "create_date, perform_date, currency_id, rate, inv_year, inv_serial, site_id, "
                               "inv_value, tax_value, curr_netto, curr_vat, to_pay, gross_value, inv_guid, "
                               "car_id, order_no) values (%1, %2, 'KSZ', %3, 'KSZ-2026/00%1', '2026-12-01', "
                               "'2026-12-01', 1, 1, 2026, %1, 1, %5, 0, %5, 0, %5, %5, '{HD-%1}', %4, "
                               "'HD-BATCH')")
                    .arg(id)
                    .arg(type)
                    .arg(customer)
                    .arg(car > 0 ? QString::number(car) : QStringLiteral("null"))
                    .arg(gross));
    }

    // The search over the batch, every row selected by mouse (the first by a click, the
    // others with Ctrl).
    void search(TBillheader_search_frm &w)
    {
        w.show();
        qiro::test::typeText(w.e_order_no, QStringLiteral("HD-BATCH"));
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        ASSERT_GT(w.q_inv->RecordCount(), 0) << dialogs.messages().join(u'|').toStdString();
        for (int row = 0; row < w.tv->RowCount(); ++row)
            QTest::mouseClick(w.tv->viewport(), Qt::LeftButton,
                              row == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              w.tv->visualRect(w.tv->model()->index(row, 0)).center());
        ASSERT_EQ(w.tv->SelectedRows().size(), w.tv->RowCount());
    }

    // The two settings under which debtor deposits are made.
    void setDebtorDepositFlags(bool withVat, bool unpaid)
    {
        serverSql(QStringLiteral("delete from system_params where code = 'manual_deposit_with_vat'"));
        serverSql(
            QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, "
                           "description) values (99430, 100, 'manual_deposit_with_vat', 'F', %1, 'teszt')")
                .arg(withVat ? QStringLiteral("'y'") : QStringLiteral("null")));
        serverSql(QStringLiteral(
                      "update system_params set flag = %1 where code = 'manual_deposit_with_vat_unpaind'")
                      .arg(unpaid ? QStringLiteral("'y'") : QStringLiteral("null")));
    }

    QStringList sent(const QString &kind)
    {
        QStringList out;
        const QString ids = serverValue(
            QStringLiteral(
                "select group_concat(inv_id, ',') from (select inv_id from inv_batch_send where kind = '%1' "
                "order by send_id)")
                .arg(kind));
        return ids == QLatin1String("<none>") || ids.isEmpty() ? out : ids.split(u',');
    }

    void recordPrints()
    {
        m_printer = TInvoicingServices::InvoicePrinterSlot();
        TInvoicingServices::InvoicePrinterSlot() = [this](QWidget *, int id, bool param) {
            printed << QStringLiteral("%1:%2").arg(id).arg(param ? 1 : 0);
            return true;
        };
    }

    QStringList printed;

private:
    TInvoicingServices::InvoicePrinter m_printer;
};

} // namespace

// The importer's invoice query of the menu opens the header search, modally.
TEST_F(BillHeaderOutputsTest, TheImportersInvoiceQueryOpensTheHeaderSearch)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    RegisterInvoicingModule();
    bool modal = false;
    OnModal<TBillheader_search_frm> search([&](TBillheader_search_frm *w) {
        modal = w->isModal();
        w->close();
    });
    const qsizetype before = dialogs.messages().size();
    EXPECT_TRUE(
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_billsearch"), {}, QStringLiteral("invoicing")));
    EXPECT_TRUE(search.answered());
    EXPECT_TRUE(modal);
    EXPECT_EQ(dialogs.messages().size(), before) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(BillHeaderOutputsTest, InvoicesAndEnvelopesArePrintedForTheSelectedRows)
{
    seed({{9901, 1, 2, 0, 1000}, {9902, 11, 2, 0, 2000}, {9903, 14, 2, 0, 3000}});
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    recordPrints();
    QStringList envelopes;
    TModuleOpeners::Register(QStringLiteral("PrintEnvelopes"), [&](QWidget *, const QVariantList &args) {
        QStringList ids;
        for (const QVariant &id : args.value(1).toList())
            ids << id.toString();
        envelopes << QStringLiteral("%1|%2|%3|%4")
                         .arg(args.value(0).toInt())
                         .arg(ids.join(u','))
                         .arg(args.value(3).toBool())
                         .arg(args.value(5).toString());
        return true;
    });
    TBillheader_search_frm w;
    // The other site's invoice is listed when asked for.
    w.chk_other_sites->setChecked(true);
    search(w);
    ASSERT_EQ(w.tv->RowCount(), 3);
    // A type-11 invoice prints nothing, a received one (14) only with the approval flag.
    QTest::mouseClick(w.b_print, Qt::LeftButton);
    EXPECT_EQ(printed, QStringList{QStringLiteral("9901:1")});
    serverSql(
        QStringLiteral("update system_params set flag = 'Y' where code = 'received_inv_approval_enable'"));
    dm->GetSysParamFlag(QStringLiteral("received_inv_approval_enable"), 0, 0, true);
    printed.clear();
    QTest::mouseClick(w.b_print, Qt::LeftButton);
    EXPECT_EQ(printed, (QStringList{QStringLiteral("9901:1"), QStringLiteral("9903:0")}));

    // A6 envelopes: one per invoice for its customer; another format: one call with the ids.
    dm->ProfileWriteString(QStringLiteral("ENVELOP"), QStringLiteral("envelop"), QStringLiteral("A6"));
    QTest::mouseClick(w.b_boritek, Qt::LeftButton);
    EXPECT_EQ(envelopes, QStringList(3, QStringLiteral("2||1|A6")));
    envelopes.clear();
    dm->ProfileWriteString(QStringLiteral("ENVELOP"), QStringLiteral("envelop"), QStringLiteral("LC5"));
    QTest::mouseClick(w.b_boritek, Qt::LeftButton);
    EXPECT_EQ(envelopes, QStringList{QStringLiteral("0|9901,9902,9903|1|LC5")});
}

// The row's outputs: a proforma has no settlements, spreadsheet or envelope; every row has its
// event log.
TEST_F(BillHeaderOutputsTest, TheOutputsFollowTheFocusedRow)
{
    seed({{9918, 1, 2, 0, 1000}, {9919, 1, 2, 0, 2000}, {9920, 3, 2, 0, 3000}});
    serverSql(QStringLiteral("update invoice set proforma = 'y' where inv_id = 9918"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TBillheader_search_frm w;
    w.chk_proforma->setChecked(true);
    search(w);
    ASSERT_EQ(w.tv->RowCount(), 3);
    const auto state = [&w] {
        QString out;
        for (QPushButton *b : {w.b_log, w.bt_kiegy, w.b_xls, w.b_boritek})
            out += b->isEnabled() ? u'1' : u'0';
        return out;
    };
    QMap<int, QString> seen;
    for (int row = 0; row < w.tv->RowCount(); ++row) {
        QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w.tv->visualRect(w.tv->model()->index(row, 0)).center());
        const int id = w.q_inv
                           ->ValueAt(w.tv->RowPosition(w.tv->FocusedRowIndex()),
                                     w.q_inv->FindField(QStringLiteral("INV_ID")))
                           .toInt();
        seen[id] = state();
    }
    // event log, settlements, spreadsheet, envelope
    const QMap<int, QString> expected{
        {9918, QStringLiteral("1000")}, {9919, QStringLiteral("1111")}, {9920, QStringLiteral("1111")}};
    EXPECT_EQ(seen, expected);
}

// The reminders of the focused row: offered, in red, while an item about it waits to be
// printed; the payability only for a received invoice of the own site.
TEST_F(BillHeaderOutputsTest, TheRemindersAndThePayabilityFollowTheFocusedRow)
{
    seed({{9921, 1, 2, 0, 1000}, {9922, 1, 2, 0, 2000}, {9923, 4, 3, 0, 3000}, {9924, 4, 3, 0, 4000}});
    serverSql(QStringLiteral("update invoice set site_id = 2 where inv_id = 9924"));
    // 9921 has a reminder item still to be printed, 9922 only a printed one.
    serverSql(QStringLiteral("insert into ert_tet (id, ert_fej_id, kintlevoseg, nyomtatando, invoice_document_guid) "
                             "values (99211, 9301, 1000, null, '{HD-9921}'), (99221, 9301, 2000, 'y', '{HD-9922}')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TBillheader_search_frm w;
    w.chk_other_sites->setChecked(true);
    search(w);
    ASSERT_EQ(w.tv->RowCount(), 4);
    const QColor normal = w.b_log->palette().color(QPalette::ButtonText);
    ASSERT_NE(normal, QColor(Qt::red));
    QMap<int, QString> seen;
    for (int row = 0; row < w.tv->RowCount(); ++row) {
        QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w.tv->visualRect(w.tv->model()->index(row, 0)).center());
        const int id = w.q_inv
                           ->ValueAt(w.tv->RowPosition(w.tv->FocusedRowIndex()),
                                     w.q_inv->FindField(QStringLiteral("INV_ID")))
                           .toInt();
        const QColor text = w.b_demand_note->palette().color(QPalette::ButtonText);
        seen[id] = QString(w.b_demand_note->isEnabled() ? u'1' : u'0') +
                   (text == QColor(Qt::red) ? u'r' : text == normal ? u'-' : u'?') +
                   (w.btnInvPayableInfo->isEnabled() ? u'1' : u'0');
    }
    // reminders, their colour, payability
    const QMap<int, QString> expected{{9921, QStringLiteral("1r0")},
                                      {9922, QStringLiteral("0-0")},
                                      {9923, QStringLiteral("0-1")},
                                      {9924, QStringLiteral("0-0")}};
    EXPECT_EQ(seen, expected);
}

// A search that no longer finds the focused invoice comes back to the one after it, or,
// at the end of the list, to the one before it.
TEST_F(BillHeaderOutputsTest, TheListComesBackToANeighbourWhenTheFocusedInvoiceIsGone)
{
    seed({{9925, 1, 2, 0, 1000}, {9926, 1, 2, 0, 2000}, {9927, 1, 2, 0, 3000}, {9928, 1, 2, 0, 4000}});
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TBillheader_search_frm w;
    w.show();
    qiro::test::typeText(w.e_order_no, QStringLiteral("HD-BATCH"));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.tv->RowCount(), 4);
    const auto idAt = [&w](int row) {
        return w.q_inv->ValueAt(w.tv->RowPosition(row), w.q_inv->FindField(QStringLiteral("INV_ID"))).toInt();
    };
    const auto focusedId = [&] { return idAt(w.tv->FocusedRowIndex()); };
    const struct
    {
        const char *name;
        int row;        // the focused row whose invoice goes
        int neighbour;  // the row (before the search) that is focused after it
    } cases[] = {{"inside the list", 1, 2}, {"at its end", 2, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w.tv->visualRect(w.tv->model()->index(c.row, 0)).center());
        ASSERT_EQ(w.tv->FocusedRowIndex(), c.row);
        const int gone = idAt(c.row), expected = idAt(c.neighbour);
        serverSql(QStringLiteral("delete from invoice where inv_id = %1").arg(gone));
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        EXPECT_EQ(focusedId(), expected);
    }
    EXPECT_EQ(w.tv->RowCount(), 2);
}

// A deposit invoice offset to the last unit is not cancelled from the list where the list
// shows the free deposit; one with something left, and any deposit in a list without the
// column, keeps its Storno (the correction follows the same rule, InvoiceSearchSql).
TEST_F(BillHeaderOutputsTest, AnOffsetDepositIsNotCancelledWhereTheListShowsItsFreeDeposit)
{
    seed({{9941, 5, 2, 0, 1000}, {9942, 5, 2, 0, 500}, {9943, 1, 2, 0, 0}});
    // 9943 offsets the whole of 9941.
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, curr_netto, curr_vat, "
                             "original_inv_id) values (99431, 9943, 20, 1, -1000, 0, 9941)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const struct
    {
        const char *name;
        bool column;
        const char *expected; // per deposit: storno
    } cases[] = {{"with the free deposit", true, "9941:0 9942:1"}, {"without it", false, "9941:1 9942:1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TBillheader_search_frm w;
        w.fields = qiro::invoicing::DefaultInvoiceSearchFields();
        if (c.column)
            w.fields << 23;
        w.show();
        qiro::test::typeText(w.e_order_no, QStringLiteral("HD-BATCH"));
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        ASSERT_EQ(w.tv->RowCount(), 3) << dialogs.messages().join(u'|').toStdString();
        QStringList seen;
        for (int row = 0; row < w.tv->RowCount(); ++row) {
            QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                              w.tv->visualRect(w.tv->model()->index(row, 0)).center());
            const int id = w.q_inv
                               ->ValueAt(w.tv->RowPosition(w.tv->FocusedRowIndex()),
                                         w.q_inv->FindField(QStringLiteral("INV_ID")))
                               .toInt();
            if (id != 9943)
                seen << QStringLiteral("%1:%2").arg(id).arg(w.b_storno->isEnabled() ? 1 : 0);
        }
        seen.sort();
        EXPECT_EQ(seen.join(u' '), QString::fromLatin1(c.expected));
        EXPECT_EQ(w.tv->ColumnByFieldName(QStringLiteral("FREE_DEPOSIT")) != nullptr, c.column);
    }
}

// An installation with the importer connection's menu, whose dealer is partner 2.
class BillHeaderDealerTest : public BillHeaderOutputsTest
{
protected:
    void loginWithDealer(bool dealerMenu)
    {
        serverSql(QStringLiteral("delete from system_params where code = 'QDP_QDL_customer'"));
        serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value, "
                                 "description) values (99110, 100, 'QDP_QDL_customer', 'E', 2, 'teszt')"));
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'qiroconnect_enabled'")
                      .arg(dealerMenu ? QStringLiteral("'y'") : QStringLiteral("null")));
        serverSql(QStringLiteral(
            "delete from zsm_user_right where user_id = 1 and function_code = 'yrc_buyer_order'"));
        serverSql(QStringLiteral(
            "insert into zsm_user_right (user_id, function_code) values (1, 'yrc_buyer_order')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    }
    void focusRow(TBillheader_search_frm &w, int row)
    {
        QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w.tv->visualRect(w.tv->model()->index(row, 0)).center());
    }
    int focusedInvoice(TBillheader_search_frm &w)
    {
        return w.q_inv
            ->ValueAt(w.tv->RowPosition(w.tv->FocusedRowIndex()),
                      w.q_inv->FindField(QStringLiteral("INV_ID")))
            .toInt();
    }
};

// "Dealernek elküld" is offered on the dealer's own outgoing invoices only, and only where the
// main menu has the importer connection's items.
TEST_F(BillHeaderDealerTest, TheDealerButtonShowsOnTheDealersOutgoingInvoicesOnly)
{
    for (const bool dealerMenu : {true, false}) {
        serverSql(QStringLiteral("delete from invoice where inv_id between 9915 and 9917"));
        seed({{9915, 1, 2, 11, 1000}, {9916, 1, 3, 11, 2000}, {9917, 3, 2, 11, 3000}});
        loginWithDealer(dealerMenu);
        TBillheader_search_frm w;
        search(w);
        ASSERT_EQ(w.tv->RowCount(), 3);
        QMap<int, bool> shown;
        for (int row = 0; row < w.tv->RowCount(); ++row) {
            focusRow(w, row);
            shown[focusedInvoice(w)] = w.b_send2QDL->isVisible();
        }
        const QMap<int, bool> expected{{9915, dealerMenu}, {9916, false}, {9917, false}};
        EXPECT_EQ(shown, expected) << dealerMenu;
    }
}

TEST_F(BillHeaderDealerTest, TheDealerSystemsRefusalStopsTheBatchAndEarlierRowsStaySent)
{
    seed({{9911, 1, 2, 11, 1000}, {9912, 1, 2, 0, 2000}, {9913, 1, 2, 12, 3000}});
    loginWithDealer(true);
    TBillheader_search_frm w;
    search(w);
    ASSERT_TRUE(w.b_send2QDL->isVisible());
    QTest::mouseClick(w.b_send2QDL, Qt::LeftButton);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("A számlához nem tartozik gépjármű, nem küldhető a dealer rendszerbe!"));
    EXPECT_EQ(sent(QStringLiteral("QDL")), QStringList{QStringLiteral("9911")});
    // Again: the first is refused as sent before, and nothing else goes.
    QTest::mouseClick(w.b_send2QDL, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A számla már el lett küldve a dealer rendszerbe!"));
    EXPECT_EQ(sent(QStringLiteral("QDL")), QStringList{QStringLiteral("9911")});
}

TEST_F(BillHeaderOutputsTest, QueueActionsSendEverySelectedInvoiceOnce)
{
    seed({{9921, 1, 2, 11, 1000}, {9922, 7, 2, 0, 2000}, {9923, 1, 3, 0, 3000}});
    serverSql(QStringLiteral("update invoice set cash_doc_guid = '{HD-CASH}' where inv_id = 9923"));
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'receipt_not_to_account'"));
    serverSql(QStringLiteral("insert into zsm_user_right values (1, 'konyvfunc_szla_kontirozhat')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TBillheader_search_frm w;
    search(w);
    const auto run = [&](QAction *action) {
        const int before = dialogs.messages().size();
        action->trigger();
        EXPECT_EQ(dialogs.messages().size(), before + 1);
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Elküldve"));
    };
    run(w.mi_send_to_ceip);
    EXPECT_EQ(sent(QStringLiteral("CEIP")),
              (QStringList{QStringLiteral("9921"), QStringLiteral("9922"), QStringLiteral("9923")}));
    EXPECT_EQ(serverValue(
                  QStringLiteral("select car_id from inv_batch_send where kind = 'CEIP' and inv_id = 9921")),
              QStringLiteral("11"));
    // The cash-paid invoice goes as its cash document.
    run(w.mi_sync_to_book);
    EXPECT_EQ(sent(QStringLiteral("BOOK")), (QStringList{QStringLiteral("9921"), QStringLiteral("9922")}));
    EXPECT_EQ(serverValue(QStringLiteral("select cash_doc_guid from inv_batch_send where kind = 'CASH'")),
              QStringLiteral("{HD-CASH}"));
    // The Romanian resend needs the incoming direction off.
    w.chk_in->setChecked(false);
    run(w.inv_ro);
    EXPECT_EQ(sent(QStringLiteral("NAVQ")).size(), 3);
    run(w.inv_ro);
    EXPECT_EQ(sent(QStringLiteral("NAVQ")).size(), 3);
}

TEST_F(BillHeaderOutputsTest, TheListPrintDescribesTheCriteria)
{
    seed({{9931, 1, 2, 0, 1000}});
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<TGridExportPrintArgs> calls;
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { calls << args; });
    TBillheader_search_frm w;
    QTest::mouseClick(w.chk_in, Qt::LeftButton); // only outgoing
    search(w);
    QTest::mouseClick(w.b_print_list, Qt::LeftButton);
    QTest::mouseClick(w.b_xls, Qt::LeftButton);
    SetGridExportPrintHandler(previous);
    ASSERT_EQ(calls.size(), 2);
    EXPECT_TRUE(calls.at(0).reportTitle.startsWith(QStringLiteral("Alaptípus: Kimenő; ")))
        << calls.at(0).reportTitle.toStdString();
    EXPECT_TRUE(calls.at(0).reportTitle.contains(QStringLiteral("Rendelésszám: HD-BATCH; ")));
    EXPECT_TRUE(calls.at(0).printAllowed);
    EXPECT_FALSE(calls.at(0).exportAllowed);
    EXPECT_EQ(calls.at(0).title, w.windowTitle());
    EXPECT_FALSE(calls.at(1).printAllowed);
    EXPECT_TRUE(calls.at(1).exportAllowed);
    EXPECT_TRUE(calls.at(1).reportTitle.isEmpty());
}

TEST_F(BillHeaderOutputsTest, TheListPrintNamesEveryCriterionTheSearchHas)
{
    seed({{9936, 1, 2, 0, 1000}});
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<TGridExportPrintArgs> calls;
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { calls << args; });
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    TBillheader_search_frm w;
    search(w);
    // The criteria a person adds after the search are described as they stand.
    qiro::test::typeText(w.ne_amount_from, QStringLiteral("1000"));
    qiro::test::typeText(w.e_memo2, QStringLiteral("garancia"));
    w.cdb_currency->setFocus();
    for (int i = 0; i < w.cdb_currency->count() && w.cdb_currency->currentText() != QLatin1String("EUR"); ++i)
        QTest::keyClick(w.cdb_currency, Qt::Key_Down);
    ASSERT_EQ(w.cdb_currency->currentText(), QStringLiteral("EUR"));
    const QList<QCheckBox *> storno{w.chk_only_cancelled, w.chk_no_cancelled, w.chk_only_cancels,
                                    w.chk_no_cancels};
    for (QCheckBox *c : storno)
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
    QTest::mouseClick(w.b_print_list, Qt::LeftButton);
    // One storno box less: the three ticked ones are named.
    QTest::mouseClick(w.chk_no_cancels, Qt::LeftButton, {}, QPoint(4, w.chk_no_cancels->height() / 2));
    QTest::mouseClick(w.b_print_list, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 2);
    const QString all = calls.at(0).reportTitle, three = calls.at(1).reportTitle;
    for (const QString &part :
         {QStringLiteral("Bruttó: 1000 - -; "), QStringLiteral("Belső megjegyzés: garancia; "),
          QStringLiteral("Deviza: EUR; "), QStringLiteral("Rendelésszám: HD-BATCH; ")}) {
        EXPECT_TRUE(all.contains(part)) << part.toStdString() << " in " << all.toStdString();
        EXPECT_TRUE(three.contains(part)) << part.toStdString() << " in " << three.toStdString();
    }
    for (QCheckBox *c : storno) {
        EXPECT_FALSE(all.contains(c->text() + u';')) << all.toStdString();
        EXPECT_EQ(three.contains(c->text() + u';'), c != w.chk_no_cancels) << three.toStdString();
    }
    // Nothing chosen, nothing said: the currency's empty line and no amounts.
    w.cdb_currency->setCurrentIndex(0);
    w.ne_amount_from->clear();
    QTest::mouseClick(w.b_print_list, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 3);
    EXPECT_FALSE(calls.at(2).reportTitle.contains(QStringLiteral("Deviza")))
        << calls.at(2).reportTitle.toStdString();
    EXPECT_FALSE(calls.at(2).reportTitle.contains(QStringLiteral("Bruttó")))
        << calls.at(2).reportTitle.toStdString();
}

TEST_F(BillHeaderOutputsTest, TheAmountLimitsTakeOnlyNumbers)
{
    seed({{9937, 1, 2, 0, 1000}});
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<TGridExportPrintArgs> calls;
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { calls << args; });
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    TBillheader_search_frm w;
    w.show();
    // Typed key by key as a person would: what cannot make a number is refused.
    const struct
    {
        const char *typed;
        const char *shown;
    } cases[] = {
        {"abc", ""}, {"12,5e", "12,5"}, {"-1 500.25", "-1 500.25"}, {"1x0y0z0", "1000"}, {"1,2,3", "1,23"}};
    for (QLineEdit *amount : {w.ne_amount_from, w.ne_amount_to})
        for (const auto &c : cases) {
            amount->clear();
            amount->setFocus();
            QTest::keyClicks(amount, QString::fromUtf8(c.typed));
            EXPECT_EQ(amount->text(), QString::fromUtf8(c.shown))
                << amount->objectName().toStdString() << " " << c.typed;
        }
    // A limit given with a stray letter is still the limit the list names.
    w.ne_amount_from->clear();
    w.ne_amount_to->clear();
    QTest::keyClicks(w.ne_amount_from, QStringLiteral("5x00"));
    qiro::test::typeText(w.e_order_no, QStringLiteral("HD-BATCH"));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    QTest::mouseClick(w.b_print_list, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(
        calls.at(0).reportTitle.contains(w.cb_amount_kind->currentText() + QStringLiteral(": 500 - -; ")))
        << calls.at(0).reportTitle.toStdString();
}

TEST_F(BillHeaderOutputsTest, ActionsOfAnAreaNotInTheProgramSayTheyAreNotAvailable)
{
    // The finance area fills the settlements and envelopes in the program; this executable
    // does not link it, as an installation without the area would not: the invoice search
    // then says so instead of failing.
    // An outgoing invoice and two incoming ones, one of another site; the payability is
    // offered for the own site's incoming one only.
    seed({{9937, 1, 2, 0, 1000}, {9938, 4, 3, 0, 2000}, {9940, 4, 3, 0, 3000}});
    serverSql(QStringLiteral("update invoice set site_id = 2 where inv_id = 9940"));
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'project_exists'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(dm->GetSysParamFlag(QStringLiteral("project_exists"), 0, 0, true));
    const QString finance = TModuleOpeners::NotAvailableText({QStringLiteral("finance")});
    TBillheader_search_frm w;
    // The other site's invoice is listed when asked for.
    w.chk_other_sites->setChecked(true);
    search(w);
    ASSERT_EQ(w.tv->RowCount(), 3);
    struct Case
    {
        const char *name;
        const char *opener;
        std::function<void()> press;
        QString expected;
    };
    const QList<Case> cases{
        {"settlements", "ShowDocumentSettlement", [&] { QTest::mouseClick(w.bt_kiegy, Qt::LeftButton); },
         finance},
        {"envelopes", "PrintEnvelopes", [&] { QTest::mouseClick(w.b_boritek, Qt::LeftButton); }, finance},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(TModuleOpeners::IsRegistered(QLatin1String(c.opener)));
        const qsizetype before = dialogs.messages().size();
        c.press();
        // Said once, however many rows are selected.
        ASSERT_EQ(dialogs.messages().size(), before + 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(dialogs.messages().last(), c.expected);
    }
    // The payability is the invoicing area's own window: opened for the own site's
    // incoming invoice, left unchanged. The area's openers are in place as the program
    // registers them at start-up, whichever case ran before in this process.
    RegisterInvoicingModule();
    ASSERT_TRUE(TModuleOpeners::IsRegistered(QStringLiteral("EditInvoicePayableInfo")));
    QString shownNumber;
    OnModal<Tinvoice_payable_info_frm> payable([&](Tinvoice_payable_info_frm *p) {
        shownNumber = p->l_number->text();
        QTest::mouseClick(p->b_cancel, Qt::LeftButton);
    });
    // The payability is offered on the own site's received invoice.
    for (int row = 0; row < w.tv->RowCount(); ++row)
        if (w.q_inv->ValueAt(w.tv->RowPosition(row), w.q_inv->FindField(QStringLiteral("INV_ID"))).toInt() == 9938)
            QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                              w.tv->visualRect(w.tv->model()->index(row, 0)).center());
    ASSERT_TRUE(w.btnInvPayableInfo->isEnabled());
    QTest::mouseClick(w.btnInvPayableInfo, Qt::LeftButton);
    EXPECT_TRUE(payable.answered());
    EXPECT_FALSE(shownNumber.isEmpty());
}

TEST_F(BillHeaderOutputsTest, TheProjectDialogSetsTheProjectOfEveryItem)
{
    seed({{9939, 1, 2, 0, 3000}});
    serverSql(QStringLiteral(
        "insert into inv_item (invitem_id, inv_id, temptype_id, curr_netto, curr_vat, projectguid) "
        "values (99391, 9939, 1, 1000, 0, '{PRJ-A}'), (99392, 9939, 1, 1000, 0, '{PRJ-B}'), "
        "(99393, 9939, 1, 1000, 0, null)"));
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'project_exists'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(dm->GetSysParamFlag(QStringLiteral("project_exists"), 0, 0, true));
    // The partner area's project dialog, through its registration: headed with the invoice
    // number, it shows the first project and gives back the one picked in it.
    serverSql(QStringLiteral("insert into projects (proj_id, proj_name) values ('{PRJ-A}', 'Projekt A'), "
                             "('{PRJ-B}', 'Projekt B'), ('{PRJ-C}', 'Projekt C')"));
    qiro::test::ProjectDialogAnswer dialog(QStringLiteral("{PRJ-C}"), QStringLiteral("Projekt C"));
    TBillheader_search_frm w;
    search(w);
    const auto projects = [&] {
        return serverValue(
            QStringLiteral("select group_concat(nvl(projectguid, '-'), ',') from (select projectguid from "
                           "inv_item where inv_id = 9939 order by invitem_id)"));
    };
    // Two projects on the lines: No keeps them.
    dialogs.answerNext(mrNo);
    w.itemmenuPopup();
    w.m_mod_project->trigger();
    EXPECT_FALSE(dialog.answered());
    EXPECT_EQ(projects(), QStringLiteral("{PRJ-A},{PRJ-B},-"));
    dialogs.answerNext(mrYes);
    w.m_mod_project->trigger();
    ASSERT_TRUE(dialog.answered());
    EXPECT_TRUE(dialog.shownBefore == QStringLiteral("Projekt A") ||
                dialog.shownBefore == QStringLiteral("Projekt B"))
        << dialog.shownBefore.toStdString();
    EXPECT_EQ(dialog.document, QStringLiteral("KSZ-2026/009939"));
    EXPECT_TRUE(dialog.item.isEmpty()) << dialog.item.toStdString();
    EXPECT_EQ(projects(), QStringLiteral("{PRJ-C},{PRJ-C},{PRJ-C}"));
}

// "Adós előleg" is offered on a deposit with VAT (type 13) where either debtor-deposit
// setting is on.
TEST_F(BillHeaderOutputsTest, TheDebtorDepositShowsOnDepositsWithVatWhereTheInstallationMakesThem)
{
    seed({{9943, 13, 2, 0, 1000}, {9944, 1, 2, 0, 2000}});
    struct Case
    {
        bool withVat, unpaid;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        setDebtorDepositFlags(c.withVat, c.unpaid);
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        TBillheader_search_frm w;
        search(w);
        ASSERT_EQ(w.tv->RowCount(), 2);
        QMap<int, bool> shown;
        for (int row = 0; row < w.tv->RowCount(); ++row) {
            QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                              w.tv->visualRect(w.tv->model()->index(row, 0)).center());
            shown[w.rowValue(QStringLiteral("INV_ID")).toInt()] = w.btn_manual_deposit->isVisible();
        }
        const QMap<int, bool> expected{{9943, c.withVat || c.unpaid}, {9944, false}};
        EXPECT_EQ(shown, expected) << c.withVat << c.unpaid;
    }
}

TEST_F(BillHeaderOutputsTest, TheDebtorDepositIsMadeFromTheFreeDepositOrRefused)
{
    seed({{9941, 13, dunakanyarId().toInt(), 0, 127000}, {9942, 13, 3, 0, 50800}});
    // The second deposit is fully offset on an invoice.
    serverSql(
        QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, site_id) "
                       "values (9931, 1, 'KSZ', 3, 'KSZ-2026/009931', 1)"));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, curr_netto, curr_vat, "
                             "original_inv_id) values (99421, 9931, 20, -40000, -10800, 9942)"));
    setDebtorDepositFlags(true, false);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    recordPrints();
    TBillheader_search_frm w;
    search(w);
    ASSERT_EQ(w.tv->RowCount(), 2);
    // The first deposit: Yes, the date as offered, then the new invoice's number and its print.
    QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w.tv->visualRect(w.tv->model()->index(0, 0)).center());
    ASSERT_EQ(w.rowValue(QStringLiteral("INV_ID")).toInt(), 9941);
    OnModal<QDialog> date([](QDialog *d) {
        if (auto *box = d->findChild<QDialogButtonBox *>())
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.btn_manual_deposit, Qt::LeftButton);
    EXPECT_TRUE(date.answered());
    const QString number =
        serverValue(QStringLiteral("select filing_prefix from invoice where cus_id = %1 and "
                                   "memo1 = 'Adós előleg'")
                        .arg(dunakanyarId()));
    ASSERT_NE(number, QStringLiteral("<none>")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(
        serverValue(QStringLiteral("select gross_value from invoice where filing_prefix = '%1'").arg(number)),
        QStringLiteral("127000"));
    EXPECT_TRUE(dialogs.messages().last().endsWith(u' ' + number)) << dialogs.messages().last().toStdString();
    ASSERT_EQ(printed.size(), 1);

    // The offset deposit has nothing free: refused with the flag set.
    serverSql(
        QStringLiteral("update system_params set flag = 'Y' where code = 'manual_deposit_with_vat_unpaind'"));
    dm->GetSysParamFlag(QStringLiteral("manual_deposit_with_vat_unpaind"), 0, 0, true);
    w.refresh();
    ASSERT_TRUE(w.reposition(9942));
    QTest::mouseClick(w.btn_manual_deposit, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Nincsen szabad érték a adós előleg készítéséhez."));
    EXPECT_EQ(printed.size(), 1);
}

// A debtor deposit of a euro deposit is made of what is free of it in euros: the deposit of
// 100 + 27 EUR at 399 Ft, paid, gives a debtor deposit of 127 EUR at 399, not the refusal of
// its 50 673 Ft paid taken for euros.
TEST_F(BillHeaderOutputsTest, TheDebtorDepositOfAEuroDepositIsMadeInEuros)
{
    seed({{9945, 13, 3, 0, 127}});
    serverSql(QStringLiteral(
        "update invoice set currency_id = 2, rate = 399, inv_value = 39900, tax_value = 10773, "
        "curr_netto = 100, curr_vat = 27 where inv_id = 9945"));
    const auto cleanUp = qScopeGuard([this] {
        serverSql(QStringLiteral(
            "delete from inv_item where inv_id in (select inv_id from invoice where cus_id = 3 and "
            "memo1 = 'Adós előleg')"));
        serverSql(QStringLiteral("delete from invoice where cus_id = 3 and memo1 = 'Adós előleg'"));
    });
    setDebtorDepositFlags(true, false);
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    recordPrints();
    TBillheader_search_frm w;
    search(w);
    ASSERT_TRUE(w.reposition(9945));
    OnModal<QDialog> date([](QDialog *d) {
        if (auto *box = d->findChild<QDialogButtonBox *>())
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.btn_manual_deposit, Qt::LeftButton);
    EXPECT_TRUE(date.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select currency_id || ' ' || rate || ' ' || gross_value || ' ' || inv_value "
                              "|| ' ' || tax_value from invoice where cus_id = 3 and memo1 = 'Adós előleg'"))
                  .toStdString(),
              "2 399 127 39900 10773")
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(BillHeaderOutputsTest, TheLeasePlanExportOfAnEmptyListIsRefused)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TBillheader_search_frm w;
    w.show();
    qiro::test::typeText(w.e_order_no, QStringLiteral("NINCS-ILYEN"));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.q_inv->RecordCount(), 0);
    bool opened = false;
    OnModal<QDialog> window(
        [&](QDialog *d) {
            opened = true;
            d->reject();
        },
        500);
    QTest::mouseClick(w.b_leaseplan, Qt::LeftButton);
    EXPECT_FALSE(opened);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Nincs exportálandó számla!"));
}

// The criteria a person sets on the further rows: customer types, filing numbers, the
// record-create dates, the settlement boxes and the open deposits each narrow the list
// on the server, and the list print names them.
TEST_F(BillHeaderOutputsTest, CustomerTypeFilingRecordSettlementAndDepositCriteriaFilterAndAreNamed)
{
    // 9941 and 9942 of the fleet partner (customer type 3), 9943 of Kovács János; 9942 paid
    // in full; 9944 a deposit of the fleet partner not offset yet. Dates are named in the
    // program's format settings.
    const qiro::test::HungarianFormatScope formats;
    const int fleet = dunakanyarId().toInt(), kovacs = kovacsJanosId().toInt();
    seed({{9941, 1, fleet, 0, 1000},
          {9942, 1, fleet, 0, 2000},
          {9943, 1, kovacs, 0, 3000},
          {9944, 13, fleet, 0, 5000}});
    serverSql(
        QStringLiteral("update invoice set record_create_date = '2026-11-20' where inv_id in (9941, 9943)"));
    serverSql(
        QStringLiteral("update invoice set record_create_date = '2026-12-05' where inv_id in (9942, 9944)"));
    serverSql(QStringLiteral("insert into inv_payment (inv_payment_id, inv_id, pay_date, amount) values "
                             "(99421, 9942, '2026-12-06', 2000)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<TGridExportPrintArgs> calls;
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { calls << args; });
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    TBillheader_search_frm w;
    w.show();
    qiro::test::typeText(w.e_order_no, QStringLiteral("HD-BATCH"));
    const auto listed = [&w] {
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        QStringList out;
        const TField *id = w.q_inv->Active() ? w.q_inv->FindField(QStringLiteral("INV_ID")) : nullptr;
        for (int r = 0; id && r < w.tv->RowCount(); ++r)
            out << w.q_inv->ValueAt(w.tv->RowPosition(r), id).toString();
        out.sort();
        return out.join(u',');
    };
    ASSERT_EQ(listed(), QStringLiteral("9941,9942,9943,9944")) << dialogs.messages().join(u'|').toStdString();
    // The filing number typed once is one number; a range takes both ends.
    qiro::test::typeText(w.e_filing_from, QStringLiteral("KSZ-2026/009942"));
    EXPECT_EQ(w.e_filing_to->text(), QStringLiteral("KSZ-2026/009942"));
    EXPECT_EQ(listed(), QStringLiteral("9942"));
    QTest::keyClick(w.e_filing_to, Qt::Key_A, Qt::ControlModifier);
    qiro::test::typeText(w.e_filing_to, QStringLiteral("KSZ-2026/009943"));
    EXPECT_EQ(listed(), QStringLiteral("9942,9943"));
    QTest::mouseClick(w.b_print_list, Qt::LeftButton);
    w.e_filing_from->clear();
    w.e_filing_to->clear();
    // Record-create dates.
    qiro::invoicing::SetOptionalDate(w.de_record_from, QDate(2026, 12, 1));
    EXPECT_EQ(listed(), QStringLiteral("9942,9944"));
    QTest::mouseClick(w.b_print_list, Qt::LeftButton);
    qiro::invoicing::SetOptionalDate(w.de_record_from, QDate());
    // Only unsettled: the paid invoice and the deposit (counted as paid) drop out.
    QTest::mouseClick(w.chk_settled, Qt::LeftButton, {}, QPoint(4, w.chk_settled->height() / 2));
    EXPECT_EQ(listed(), QStringLiteral("9941,9943"));
    QTest::mouseClick(w.b_print_list, Qt::LeftButton);
    // Unticking the last box ticks it back.
    QTest::mouseClick(w.chk_unsettled, Qt::LeftButton, {}, QPoint(4, w.chk_unsettled->height() / 2));
    EXPECT_TRUE(w.chk_unsettled->isChecked());
    QTest::mouseClick(w.chk_settled, Qt::LeftButton, {}, QPoint(4, w.chk_settled->height() / 2));
    // Open deposits at a day: the deposit issued by then is free (the reference server
    // counts any invoice's gross as free, so the day is what tells here).
    QTest::mouseClick(w.chk_open_deposit, Qt::LeftButton, {}, QPoint(4, w.chk_open_deposit->height() / 2));
    qiro::invoicing::SetOptionalDate(w.de_deposit_date, QDate(2026, 12, 10));
    EXPECT_TRUE(listed().contains(QStringLiteral("9944")));
    QTest::mouseClick(w.b_print_list, Qt::LeftButton);
    // A day before the deposit was issued nothing was free.
    qiro::invoicing::SetOptionalDate(w.de_deposit_date, QDate(2026, 11, 30));
    EXPECT_EQ(listed(), QString());
    QTest::mouseClick(w.chk_open_deposit, Qt::LeftButton, {}, QPoint(4, w.chk_open_deposit->height() / 2));
    // Customer type 3 (the fleet partner's), chosen in the list.
    CheckComboSelectKeys(w.dbc_custypes, QStringLiteral("3"), QStringLiteral(","), true);
    EXPECT_EQ(listed(), QStringLiteral("9941,9942,9944"));
    QTest::mouseClick(w.b_print_list, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 5);
    const struct
    {
        int call;
        QString part;
    } named[] = {
        {0, QStringLiteral("Iktatószám: KSZ-2026/009942 - KSZ-2026/009943; ")},
        {1, QStringLiteral("Felírás dátuma: 2026.12.01 - -; ")},
        {2, QStringLiteral("Kiegyenlítés: kiegyenlitetlenek; ")},
        {0, QStringLiteral("Kiegyenlítés: kiegyenlitettek, kiegyenlitetlenek; ")},
        {3, QStringLiteral("Nyitott előlegszámla: 2026.12.10; ")},
        {4, QStringLiteral("Partner típus: ")},
    };
    for (const auto &n : named)
        EXPECT_TRUE(calls.at(n.call).reportTitle.contains(n.part))
            << n.part.toStdString() << " in " << calls.at(n.call).reportTitle.toStdString();
    // The subcontractor boxes filter (not all three ticked) and are named with incoming invoices.
    EXPECT_TRUE(
        calls.at(0).reportTitle.contains(QStringLiteral("Alvállalkozói igazolás: Igazolt, Nem igazolt; ")))
        << calls.at(0).reportTitle.toStdString();
    EXPECT_FALSE(calls.at(1).reportTitle.contains(QStringLiteral("Iktatószám")));
}

// The criteria grew beyond what a window of ordinary size holds: they scroll, and the
// result grid below keeps room for ten rows instead of being squeezed to two.
TEST_F(BillHeaderOutputsTest, TheCriteriaScrollAndTheGridKeepsRoomForItsRows)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Also with the larger font of a desktop, where the criteria's natural height grows
    // with the font.
    const QFont before = QApplication::font();
    for (const int pixels : {0, 17}) {
        SCOPED_TRACE(pixels);
        if (pixels > 0) {
            QFont larger = before;
            larger.setPixelSize(pixels);
            QApplication::setFont(larger);
        }
        TBillheader_search_frm sized;
        sized.show();
        QCoreApplication::processEvents();
        const int rows = sized.tv->verticalHeader()->defaultSectionSize();
        EXPECT_GE(sized.tv->viewport()->height(), 10 * rows)
            << sized.tv->viewport()->height() << " px for rows of " << rows;
    }
    QApplication::setFont(before);
    TBillheader_search_frm w;
    w.show();
    QCoreApplication::processEvents();
    // Every criterion stays reachable: the last one comes into view when it takes the focus.
    auto *scroll = w.findChild<QScrollArea *>(QStringLiteral("criteria_scroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    QWidget *last = w.criteria_panel;
    for (QWidget *child : w.criteria_panel->findChildren<QWidget *>())
        if (child->isVisibleTo(&w) && child->focusPolicy() != Qt::NoFocus &&
            child->mapTo(w.criteria_panel, QPoint()).y() > last->mapTo(w.criteria_panel, QPoint()).y())
            last = child;
    ASSERT_NE(last, w.criteria_panel);
    scroll->ensureWidgetVisible(last);
    const QRect shown = QRect(last->mapTo(scroll->viewport(), QPoint()), last->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown));
}

TEST_F(BillHeaderOutputsTest, ASavedSetKeepsTheDatesOnlyAsTheirPresets)
{
    seed({{9951, 1, 2, 0, 1000}});
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TBillheader_search_frm w;
    w.show();
    namespace inv = qiro::invoicing;
    const QDate today = qiro::ToQDate(TodayDate());
    // Performance dates and deadlines chosen in the period dialog ("previous 30 days",
    // "today"); VAT dates typed by hand.
    const auto choosePreset = [&](QPushButton *dots, int preset) {
        OnModal<TfrmDateInterval> period([&](TfrmDateInterval *d) {
            QTest::mouseClick(d->PresetButton(preset), Qt::LeftButton);
            if (d->isVisible())
                QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(dots, Qt::LeftButton);
        ASSERT_TRUE(period.answered());
    };
    choosePreset(w.b_perform_dates, 5);
    EXPECT_EQ(inv::OptionalDate(w.de_perform_to), today);
    EXPECT_EQ(inv::OptionalDate(w.de_perform_from), today.addDays(-30));
    choosePreset(w.b_deadline_dates, 0);
    EXPECT_EQ(inv::OptionalDate(w.de_deadline_from), today);
    choosePreset(w.b_vat_dates, 0);
    w.de_vat_from->setFocus();
    inv::SetOptionalDate(w.de_vat_from, QDate(2026, 1, 5)); // typed over the preset
    inv::SetOptionalDate(w.de_vat_to, QDate(2026, 1, 9));
    QTest::mouseClick(w.chk_part_settled, Qt::LeftButton, {}, QPoint(4, w.chk_part_settled->height() / 2));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_TRUE(w.b_sscsave->isEnabled());
    // Which columns show is part of the set.
    ASSERT_GT(w.tv->ColumnCount(), 1);
    const QString hidden = w.tv->GetColumn(1)->FieldName();
    const auto column = [&w](const QString &field) -> TZcxGridDBColumn * {
        for (int c = 0; c < w.tv->ColumnCount(); ++c)
            if (w.tv->GetColumn(c)->FieldName() == field)
                return w.tv->GetColumn(c);
        return nullptr;
    };
    column(hidden)->SetVisible(false);
    OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
        qiro::test::typeText(d->e_sscname, QStringLiteral("Friss határidők"));
        QTest::mouseClick(d->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_sscsave, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    const struct
    {
        int field;
        QString value;
    } stored[] = {{260, QStringLiteral("5")}, {261, QStringLiteral("-1")}, {270, QStringLiteral("-1")},
                  {280, QStringLiteral("0")}, {281, QStringLiteral("-1")}, {90, QStringLiteral("0")},
                  {171, QStringLiteral("Y")}};
    for (const auto &s : stored)
        EXPECT_EQ(serverValue(
                      QStringLiteral("select ssc_field_value from saved_search_crit where ssc_form_id = 100 "
                                     "and ssc_field_id = %1")
                          .arg(s.field)),
                  s.value)
            << s.field;

    // Back to the defaults without a default set: performance dates of the last 30 days,
    // the rest empty; the two settlement boxes it does not name stay as they were.
    inv::SetOptionalDate(w.de_perform_from, QDate(2025, 3, 1));
    QTest::mouseClick(w.b_delete_crit, Qt::LeftButton);
    EXPECT_EQ(inv::OptionalDate(w.de_perform_from), today.addDays(-30));
    EXPECT_FALSE(inv::OptionalDate(w.de_deadline_from).isValid());
    EXPECT_TRUE(w.chk_part_settled->isChecked());
    EXPECT_EQ(w.date_presets[TBillheader_search_frm::drPerform], 5);
    EXPECT_EQ(w.date_presets[TBillheader_search_frm::drDeadline], -1);

    // Dates and a partner set by hand before loading: the set's presets give their
    // dates of today, its dates typed by hand bring nothing back, its partner 0 clears
    // nothing.
    inv::SetOptionalDate(w.de_perform_from, QDate(2025, 3, 1));
    inv::SetOptionalDate(w.de_perform_to, QDate(2025, 3, 31));
    inv::SetOptionalDate(w.de_vat_from, QDate(2025, 6, 1));
    qiro::test::typeText(w.ce_customer, QStringLiteral("Kovács"));
    EXPECT_EQ(w.date_presets[TBillheader_search_frm::drPerform], -1);
    OnModal<Tsscload_frm> load([&](Tsscload_frm *d) {
        ASSERT_EQ(d->tv->RowCount(), 1);
        QTest::mouseClick(d->tv->viewport(), Qt::LeftButton, {},
                          d->tv->visualRect(d->tv->GridModel()->index(0, 0)).center());
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.ZButton1, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_EQ(inv::OptionalDate(w.de_perform_from), today.addDays(-30));
    EXPECT_EQ(inv::OptionalDate(w.de_perform_to), today);
    EXPECT_EQ(inv::OptionalDate(w.de_deadline_from), today);
    EXPECT_EQ(inv::OptionalDate(w.de_deadline_to), today);
    EXPECT_EQ(inv::OptionalDate(w.de_vat_from), QDate(2025, 6, 1));
    EXPECT_EQ(w.ce_customer->text(), QStringLiteral("Kovács"));
    EXPECT_EQ(w.date_presets[TBillheader_search_frm::drPerform], 5);
    EXPECT_EQ(w.date_presets[TBillheader_search_frm::drVat], -1);
    EXPECT_EQ(w.loaded_ssc_name, QStringLiteral("Friss határidők"));
    // The set's layout is laid over each search's list.
    ASSERT_NE(column(hidden), nullptr);
    column(hidden)->SetVisible(true);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_FALSE(column(hidden)->Visible());
    // The list print names the loaded set first.
    QList<TGridExportPrintArgs> prints;
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { prints << args; });
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    QTest::mouseClick(w.b_print_list, Qt::LeftButton);
    ASSERT_EQ(prints.size(), 1);
    EXPECT_TRUE(prints.first().reportTitle.startsWith(QStringLiteral("Friss határidők; ")))
        << prints.first().reportTitle.toStdString();
    // Back to the defaults drops the set's layout.
    QTest::mouseClick(w.b_delete_crit, Qt::LeftButton);
    column(hidden)->SetVisible(true);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_TRUE(column(hidden)->Visible());
}

// The criteria scroll only up and down: every period button shows whole in the
// scrolled area when it is scrolled into view.
TEST_F(BillHeaderOutputsTest, ThePeriodButtonsShowWholeInTheCriteria)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TBillheader_search_frm w;
    w.show();
    w.resize(800, w.height()); // as narrow as the user may make it
    QCoreApplication::processEvents();
    auto *scroll = w.findChild<QScrollArea *>(QStringLiteral("criteria_scroll"));
    ASSERT_NE(scroll, nullptr);
    // Nothing lies beyond the right edge, where no scroll bar reaches.
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
    for (QPushButton *b :
         {w.b_perform_dates, w.b_create_dates, w.b_vat_dates, w.b_deadline_dates, w.b_record_dates}) {
        scroll->ensureWidgetVisible(b);
        const QRect shown(b->mapTo(scroll->viewport(), QPoint()), b->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown))
            << b->objectName().toStdString() << " at " << shown.x() << "+" << shown.width() << " in "
            << scroll->viewport()->width();
    }
}
