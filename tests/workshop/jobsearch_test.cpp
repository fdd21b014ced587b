// The repair history of a vehicle: the statements as a table (typed values only as
// parameters, the car id only without plate and VIN, one origin for a single repair
// order), and the window offscreen against the reference server: both versions of the
// Focus with their repair orders and the imported ones, a reversed repair order never
// listed, the lines of an open, an invoiced and an imported repair order, the payment
// type filter, a plate with an apostrophe, one row per line grouped by repair order,
// and an imported repair order opened alone.

#include "../masterdata/registertestsupport.h"

#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "workshop/jobsearch.h"
#include "workshop/jobsearchsql.h"
#include "shell/neighbourservices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QScopeGuard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QComboBox>
#include <QLineEdit>

using namespace registertest;
using qiro::test::typeText;

namespace {

// Gives a marker text instead of an empty QVariant when the name is absent, so that a missing
// parameter can't pass for one bound to an empty value.
QVariant paramOf(const TRepairHistorySql &s, const QString &name)
{
    for (const auto &[n, v] : s.params)
        if (n == name)
            return v;
    return QStringLiteral("<none>");
}

// Each case names the SQL fragments a filter must bring in and those it must keep out. The plate
// case searches for the typed text itself among the forbidden ones: NFR may appear in a parameter,
// not in the statement.
TEST(RepairHistorySql, TypedValuesAreParametersAndTheCarIdOnlyStandsAlone)
{
    struct Case
    {
        const char *name;
        TRepairHistoryFilter filter;
        bool byItems;
        QStringList contains, lacks;
    };
    // Car id and plate are set together, and the plate wins: :pplate is expected and :pcar_id must
    // be absent. The next filter has the car id alone and expects the opposite.
    TRepairHistoryFilter plate;
    plate.carId = 21;
    plate.plate = QStringLiteral("NFR'31");
    TRepairHistoryFilter car;
    car.carId = 21;
    car.payTypeId = 2;
    // The same id 7 is used with both origins. "S" compares it with workform.wkf_id, "I" with
    // old_workform.old_wkf_id, and each statement leaves out the other table, since an id means
    // nothing without its origin.
    TRepairHistoryFilter onlyS;
    onlyS.onlyWkfId = 7;
    onlyS.onlyOrigin = QStringLiteral("S");
    TRepairHistoryFilter onlyI = onlyS;
    onlyI.onlyOrigin = QStringLiteral("I");
    // Both ends of the range are compared with trunc, so the last day counts in full: an order of
    // 2024-12-31 15:00 is cut to midnight and still meets the upper limit.
    TRepairHistoryFilter dates;
    dates.vin = QStringLiteral("WF0");
    dates.from = QDate(2020, 1, 1);
    dates.to = QDate(2024, 12, 31);
    const Case cases[] = {
        {"plate", plate, false, {QStringLiteral(":pplate"), QStringLiteral("old_workform")},
         {QStringLiteral("NFR"), QStringLiteral(":pcar_id")}},
        {"car", car, false, {QStringLiteral(":pcar_id"), QStringLiteral("w.paytype_id = :ppaytype_id")},
         {QStringLiteral(":pplate")}},
        {"onlyS", onlyS, false, {QStringLiteral("w.wkf_id = :pwkf_id")}, {QStringLiteral("old_workform")}},
        {"onlyI", onlyI, true, {QStringLiteral("o.old_wkf_id = :pold_wkf_id"), QStringLiteral("old_work_item")},
         {QStringLiteral("from workform")}},
        {"dates", dates, true, {QStringLiteral("trunc(w.cre_date) >= :pdate_from"),
                                QStringLiteral("trunc(o.wkf_date) <= :pdate_to"), QStringLiteral("work_item wi")},
         {}},
    };
    for (const Case &c : cases) {
        const TRepairHistorySql s = BuildRepairHistorySql(c.filter, c.byItems);
        for (const QString &part : c.contains)
            EXPECT_TRUE(s.sql.contains(part)) << c.name << ": " << part.toStdString();
        for (const QString &part : c.lacks)
            EXPECT_FALSE(s.sql.contains(part)) << c.name << ": " << part.toStdString();
    }
    // The plate is matched by its beginning, hence the percent sign added to the value. The
    // apostrophe is not doubled, because a bound value needs no escaping.
    EXPECT_EQ(paramOf(BuildRepairHistorySql(plate, false), QStringLiteral("pplate")).toString(),
              QStringLiteral("NFR'31%"));
    // The limit is bound as a date and not as formatted text, which keeps it independent of date
    // formats.
    EXPECT_EQ(paramOf(BuildRepairHistorySql(dates, false), QStringLiteral("pdate_from")).toDate(), QDate(2020, 1, 1));
}

// Helpers that read the window the way a user sees it and move through it with keys, so the
// window's own reactions to a change of row take part in the tests.
class RepairHistoryTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // Texts of one column in displayed order, without the group rows. An unknown field gives an
    // empty list instead of a crash, so a renamed column shows up as a failed comparison.
    static QStringList column(TZcxGridDBTableView *view, const char *field)
    {
        QStringList out;
        TZcxGridDBColumn *c = view->ColumnByFieldName(QLatin1String(field));
        for (int r = 0; c && r < view->RowCount(); ++r)
            if (!view->IsGroupRow(r))
                out << view->CellText(r, c->Index());
        return out;
    }
    // A field of the list's rows that no column shows.
    static QStringList rowField(Tjob_search_frm *w, const char *field)
    {
        QStringList out;
        // A closed dataset has no field to look up, so the result is then an empty list.
        const TField *f = w->q_head()->Active() ? w->q_head()->FindField(QLatin1String(field)) : nullptr;
        for (int r = 0; f && r < w->tv_head->RowCount(); ++r)
            if (const int position = w->tv_head->RowPosition(r); position >= 0)
                out << w->q_head()->ValueAt(position, f).toString();
        return out;
    }
    // Moves the focus to the row whose cell shows the text, with the arrow keys.
    static bool goTo(TZcxGridDBTableView *view, const char *field, const QString &text)
    {
        TZcxGridDBColumn *c = view->ColumnByFieldName(QLatin1String(field));
        view->setFocus();
        // Goes up for as many steps as there are rows, which reaches the top from wherever the
        // focus was, then down through the list. With 4 rows that is 4 steps up and at most 6
        // down, and the limit ends the search when the text is not there.
        for (int guard = 0; guard < 2 * view->RowCount() + 2 && c; ++guard) {
            // The check comes before the key press, so a row that already has the focus is
            // accepted without moving.
            if (view->CellText(view->FocusedRowIndex(), c->Index()) == text)
                return true;
            QTest::keyClick(view, guard < view->RowCount() ? Qt::Key_Up : Qt::Key_Down);
        }
        return false;
    }
};

TEST_F(RepairHistoryTest, BothVersionsAndTheImportedOrdersWithTheLinesOfEachKind)
{
    QStringList numbers, origins, openLines, invoicedLines, invoicedValues, importedLines;
    QString focused, model;
    // Both flags start at the opposite of the expected value, so a callback that never got as far
    // as reading the button fails the test.
    bool workformForImported = true, workformForOpen = false;
    OnModal<Tjob_search_frm> user([&](Tjob_search_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        numbers = column(w->tv_head, "WORKFORM_NUMBER");
        origins = rowField(w, "ORIGN");
        TZcxGridDBColumn *number = w->tv_head->ColumnByFieldName(QStringLiteral("WORKFORM_NUMBER"));
        // Read before any key is pressed: this is the row the window chooses on opening, expected
        // to be the newest order, at the end of the list.
        focused = w->tv_head->CellText(w->tv_head->FocusedRowIndex(), number->Index());
        model = w->e_model->text();
        openLines = column(w->tv_items, "DESCRIPTION");
        workformForOpen = w->b_workform->isEnabled();
        // The numbers and the lines are read whole, not cut off by their columns.
        for (const auto &[view, field] : {std::pair{w->tv_head, "WORKFORM_NUMBER"}, std::pair{w->tv_head, "JOBS"},
                                          std::pair{w->tv_items, "DESCRIPTION"}}) {
            // Compares the column's width in pixels with the width of each text in the view's own
            // font, so a longer number in the test data also widens what is required.
            const int shown = view->columnWidth(view->ColumnByFieldName(QLatin1String(field))->Index());
            for (const QString &text : column(view, field))
                EXPECT_GE(shown, view->fontMetrics().horizontalAdvance(text)) << field << ": " << text.toStdString();
        }
        // Moving the focus is what loads the lines below, so they must be read after each goTo and
        // before the next one.
        ASSERT_TRUE(goTo(w->tv_head, "WORKFORM_NUMBER", QStringLiteral("MSZ-2022/000118")));
        invoicedLines = column(w->tv_items, "DESCRIPTION");
        invoicedValues = column(w->tv_items, "VALUE");
        ASSERT_TRUE(goTo(w->tv_head, "WORKFORM_NUMBER", QStringLiteral("R-16/0412")));
        importedLines = column(w->tv_items, "DESCRIPTION");
        workformForImported = w->b_workform->isEnabled();
        w->reject();
    });
    TRepairHistoryRequest request;
    request.carId = 21;
    request.plate = QStringLiteral("NFR-311");
    ShowRepairHistory(request);
    ASSERT_TRUE(user.answered()) << errors.join(u'|').toStdString();
    // The old version's invoiced service and both imported orders; the reversed one never.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("R-16/0412"), QStringLiteral("R-19/1107"),
                                    QStringLiteral("MSZ-2022/000118"), QStringLiteral("MSZ-2024/000311")}));
    // Matches the numbers above index by index: the two R- orders are imported (I), the two MSZ-
    // orders belong to the system (S).
    EXPECT_EQ(origins, (QStringList{QStringLiteral("I"), QStringLiteral("I"), QStringLiteral("S"), QStringLiteral("S")}));
    EXPECT_EQ(focused, QStringLiteral("MSZ-2024/000311"));
    EXPECT_EQ(model, QStringLiteral("FORD Focus Trend 5 ajtós"));
    EXPECT_TRUE(workformForOpen);
    EXPECT_TRUE(openLines.contains(QStringLiteral("1916367 Első fékbetét készlet"))) << openLines.join(u'|').toStdString();
    EXPECT_TRUE(openLines.contains(QStringLiteral("Hátsó fékek 40%-on, fél év múlva cserélendő.")))
        << openLines.join(u'|').toStdString();
    EXPECT_EQ(invoicedLines.size(), 2) << invoicedLines.join(u'|').toStdString();
    EXPECT_TRUE(invoicedLines.contains(QStringLiteral("Szerviz munkadíj")));
    EXPECT_EQ(importedLines, (QStringList{QStringLiteral("Vezérműszíj készlet"), QStringLiteral("Vízpumpa")}));
    // An imported order has no repair order of the system behind it to open, so its button is
    // disabled, while it was enabled for the open order.
    EXPECT_FALSE(workformForImported);
}

// An invoiced repair order lists what its lines went onto: the invoice items in their
// units' quantity, the internal voucher's items at their net value and the delivery note's
// items with their VAT.
TEST_F(RepairHistoryTest, AnInvoicedOrderListsItsInvoiceVoucherAndDeliveryNoteItems)
{
    // With a multiplier of 4 the oil filter is expected with quantity 4 in the result.
    serverSql(QStringLiteral("update inv_item set q_multiplayer = 4 where invitem_id = 8702"));
    // The warranty labour carries a tax rate of 27, yet its line is expected at 16000 and not at
    // 20320, because it goes onto an internal voucher, which is listed net.
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_number, description, quantity, "
                             "price, discount, tax_rate) values (8711, 8701, 1, null, 'Garanciális munkadíj', 1, "
                             "16000, 0, 27)"));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, description, quantity, "
                             "q_multiplayer, price, value) values (8711, null, 1, 'Garanciális munkadíj', 1, 1, 16000, "
                             "16000)"));
    // Ties work item 8711 to voucher item 8711. The invoice item is 0, so this line must come from
    // the voucher and not from the invoice.
    serverSql(QStringLiteral("insert into witem_divide (witem_id, invitem_id, witdivide_id, intvitem_id) values "
                             "(8711, 0, 8711, 8711)"));
    serverSql(QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                             "shipment_serial, cus_id, shipment_date, wkf_id) values (8711, 'SZL', 2022, 87, 1, "
                             "'2022-03-15 00:00:00', 8701)"));
    // Value 2000 and tax 540 are stored apart; the list is expected to show their sum, 2540.
    serverSql(QStringLiteral("insert into shipment_item (sh_item_id, shipment_id, art_number, quantity, description, "
                             "price, value, tax_rate, tax_value, job_id) values (8711, 8711, 'FF-DOT4', 1, "
                             "'Fékfolyadék DOT4', 2000, 2000, 27, 540, 8701)"));
    QStringList lines;
    OnModal<Tjob_search_frm> user([&](Tjob_search_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        ASSERT_TRUE(goTo(w->tv_head, "WORKFORM_NUMBER", QStringLiteral("MSZ-2022/000118")));
        // Reads the dataset instead of the grid, so that quantities and values are compared as
        // numbers, free of the cells' formatting.
        TZRpcClientDBQuery *q = w->q_items();
        ASSERT_TRUE(q->Active());
        for (int r = 0; r < q->RecordCount(); ++r)
            lines << QStringLiteral("%1|%2|%3")
                         .arg(q->ValueAt(r, q->FindField(QStringLiteral("DESCRIPTION"))).toString())
                         .arg(q->ValueAt(r, q->FindField(QStringLiteral("QUANTITY"))).toDouble())
                         .arg(q->ValueAt(r, q->FindField(QStringLiteral("VALUE"))).toDouble());
        w->reject();
    });
    TRepairHistoryRequest request;
    request.carId = 21;
    request.plate = QStringLiteral("NFR-311");
    ShowRepairHistory(request);
    ASSERT_TRUE(user.answered()) << errors.join(u'|').toStdString();
    // The order in which the three sources are joined is not part of the test. After sorting, the
    // expected rows stand by their first characters: 1, F, G, S.
    lines.sort();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("1883037 Olajszűrő|4|4064"),
                                  QStringLiteral("FF-DOT4 Fékfolyadék DOT4|1|2540"),
                                  QStringLiteral("Garanciális munkadíj|1|16000"),
                                  QStringLiteral("Szerviz munkadíj|2|40640")}));
}

TEST_F(RepairHistoryTest, APaymentTypeNarrowsTheSystemsOrdersAndAnApostropheIsJustText)
{
    QStringList afterWarranty, afterApostrophe;
    OnModal<Tjob_search_frm> user([&](Tjob_search_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The type is chosen by its stored id 2 and not by its place in the list, which may change
        // with the payment types.
        w->cb_paytype->setCurrentIndex(w->cb_paytype->findData(2));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        afterWarranty = rowField(w, "ORIGN");
        // The payment type is put back to the first entry, so that the second search depends on
        // the plate alone.
        w->cb_paytype->setCurrentIndex(0);
        w->e_lic_plate->setFocus();
        w->e_lic_plate->selectAll();
        typeText(w->e_lic_plate, QStringLiteral("NFR'3"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        afterApostrophe = rowField(w, "ORIGN");
        w->reject();
    });
    TRepairHistoryRequest request;
    request.plate = QStringLiteral("NFR-311");
    ShowRepairHistory(request);
    ASSERT_TRUE(user.answered());
    // Imported orders are not narrowed by the payment type: both remain, and the two orders of the
    // system drop out.
    EXPECT_EQ(afterWarranty, (QStringList{QStringLiteral("I"), QStringLiteral("I")}));
    EXPECT_TRUE(afterApostrophe.isEmpty());
    // An SQL error would also leave the list empty. Only together do the empty list and the
    // absence of errors show that the apostrophe was searched for as text.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(RepairHistoryTest, OneRowPerLineIsGroupedByRepairOrder)
{
    int lines = 0;
    bool linePanel = true, grouped = false;
    QStringList descriptions;
    OnModal<Tjob_search_frm> user([&](Tjob_search_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // A check box reacts to clicks on its indicator and label, not on the empty space after
        // them, so the click goes 6 pixels from the left edge instead of the middle of a possibly
        // wide control.
        QTest::mouseClick(w->cb_items, Qt::LeftButton, {}, QPoint(6, w->cb_items->height() / 2));
        // Read as the total, not as RowCount, since grouping adds header rows and the number of
        // lines is what is compared.
        lines = w->tv_head->TotalRowCount();
        linePanel = w->p_items->isVisible();
        grouped = w->tv_head->IsGrouped();
        descriptions = column(w->tv_head, "DESCRIPTION");
        w->reject();
    });
    TRepairHistoryRequest request;
    request.vin = QStringLiteral("WF0DXXGCBD1234567");
    ShowRepairHistory(request);
    ASSERT_TRUE(user.answered());
    // Three lines of the open order, two of the invoiced one, three imported.
    EXPECT_EQ(lines, 8) << descriptions.join(u'|').toStdString();
    // The separate panel of lines is hidden in this mode, as the main list already holds one row
    // per line.
    EXPECT_FALSE(linePanel);
    EXPECT_TRUE(grouped);
    EXPECT_TRUE(descriptions.contains(QStringLiteral("Fékfolyadék DOT4")));
}

TEST_F(RepairHistoryTest, AnImportedOrderOpenedAloneShowsOnlyItself)
{
    QStringList numbers, lines;
    bool workform = true;
    OnModal<Tjob_search_frm> user([&](Tjob_search_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        numbers = column(w->tv_head, "WORKFORM_NUMBER");
        lines = column(w->tv_items, "DESCRIPTION");
        workform = w->b_workform->isEnabled();
        w->reject();
    });
    // The id needs its origin, because 8702 is looked up among the imported orders here;
    // onlyThisOrder then leaves out the vehicle's other history.
    TRepairHistoryRequest request;
    request.plate = QStringLiteral("NFR-310");
    request.wkfId = 8702;
    request.origin = QStringLiteral("I");
    request.onlyThisOrder = true;
    ShowRepairHistory(request);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(numbers, QStringList{QStringLiteral("R-19/1107")});
    EXPECT_EQ(lines, QStringList{QStringLiteral("Fékfolyadék DOT4")});
    // Starts as true above, so this also proves that the window was reached and the button read.
    EXPECT_FALSE(workform);
}

TEST_F(RepairHistoryTest, FetchingFromTheImporterSendsTheSiteAndTheVinAsADocument)
{
    QStringList numbers;
    OnModal<Tjob_search_frm> user([&](Tjob_search_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        numbers = column(w->tv_head, "WORKFORM_NUMBER");
        w->reject();
    });
    // Drops the requests recorded so far, those of the login among them, so that the count below
    // covers just this window.
    takeSent();
    TRepairHistoryRequest request;
    // The spaces around the number are there on purpose: the document sent must hold it trimmed.
    request.vin = QStringLiteral(" WF0DXXGCBD1234567 ");
    request.fetchFromByd = true;
    ShowRepairHistory(request);
    ASSERT_TRUE(user.answered());
    const QList<QJsonArray> calls =
        qiro::test::paramsOf(takeSent(), QStringLiteral("BydDmsInterface.get_repair_history"));
    ASSERT_EQ(calls.size(), 1);
    // The first parameter must be a JSON object itself, not a string containing JSON.
    ASSERT_TRUE(calls.first().at(0).isObject()) << QJsonDocument(calls.first()).toJson().toStdString();
    const QJsonObject doc = calls.first().at(0).toObject();
    EXPECT_EQ(doc.value(QStringLiteral("vin")).toString(), QStringLiteral("WF0DXXGCBD1234567"));
    // Goes through QVariant, so the site id is accepted whether it travels as a number or as text.
    EXPECT_EQ(doc.value(QStringLiteral("site_id")).toVariant().toInt(), Tdata_mod::Instance()->CurrentSiteId());
    // A missing site_id would convert to 0, so the comparison above proves something only if the
    // current site is not 0 itself.
    EXPECT_GT(Tdata_mod::Instance()->CurrentSiteId(), 0);
    // Whatever the importer answers, the vehicle's history is listed.
    EXPECT_TRUE(numbers.contains(QStringLiteral("MSZ-2024/000311"))) << numbers.join(u'|').toStdString();

    // Without the flag nothing is asked of the importer.
    OnModal<Tjob_search_frm> again([](Tjob_search_frm *w) { w->reject(); });
    // The same request is sent again with just the flag changed, and the earlier calls have
    // already been taken, so a call found now could come from this second window alone.
    request.fetchFromByd = false;
    ShowRepairHistory(request);
    ASSERT_TRUE(again.answered());
    EXPECT_TRUE(qiro::test::paramsOf(takeSent(), QStringLiteral("BydDmsInterface.get_repair_history")).isEmpty());
}

} // namespace

// The filters as a person uses them: the Delete key clears the work type (and closes the
// list), a payer typed to the installation's length opens the customer chooser, and "Copy"
// of the list's menu puts the last clicked cell on the clipboard.
TEST_F(RepairHistoryTest, DeleteClearsTheWorkTypeTypingOpensTheChooserAndCopyTakesTheCell)
{
    // Sets the length at which typing opens the chooser to 3 characters. SetUp has already logged
    // in by then, so a second login follows to start a session with the new value.
    serverSql(QStringLiteral("update system_params set num_value = 3 where code = 'auto_cussearch_char'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList asked;
    const auto previous = TNeighbourServices::CustomerChooserHook();
    // Stands in for the chooser window: it notes the text it was called with and returns 0, so no
    // second modal window opens over the first.
    TNeighbourServices::CustomerChooserHook() = [&](QWidget *, int, QString &text, int) {
        asked << text;
        return 0;
    };
    // The replacement refers to a local list, so the earlier hook has to come back on every way
    // out, including the return a failed ASSERT makes.
    const auto restore = qScopeGuard([&] { TNeighbourServices::CustomerChooserHook() = previous; });
    QString workTypeAfterDelete, copied, clicked;
    bool listOpenAfterDelete = true;
    OnModal<Tjob_search_frm> user([&](Tjob_search_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        TZcxGridDBColumn *number = w->tv_head->ColumnByFieldName(QStringLiteral("WORKFORM_NUMBER"));
        ASSERT_GT(w->tv_head->RowCount(), 0);
        // visualRect answers in the viewport's coordinates, so the click has to go to the viewport
        // and not to the view around it.
        const QRect cell = w->tv_head->visualRect(w->tv_head->model()->index(0, number->Index()));
        QTest::mouseClick(w->tv_head->viewport(), Qt::LeftButton, {}, cell.center());
        clicked = w->tv_head->CellText(0, number->Index());
        auto *copy = w->tv_head->findChild<QAction *>(QStringLiteral("mi_copy"));
        ASSERT_NE(copy, nullptr);
        // The action is triggered directly, since opening the context menu would start an event
        // loop of its own.
        copy->trigger();
        copied = QApplication::clipboard()->text();
        // Selects a real work type first, so that Delete has something to clear.
        w->cb_work_type->setCurrentIndex(1);
        w->cb_work_type->setFocus();
        QTest::keyClick(w->cb_work_type, Qt::Key_Delete);
        workTypeAfterDelete = w->cb_work_type->currentText();
        // Changing a filter closes the list, so rows found with the old filter don't stay beside
        // the new one.
        listOpenAfterDelete = w->q_head()->Active();
        w->cmbe_payer->setFocus();
        typeText(w->cmbe_payer, QStringLiteral("Kov"));
        w->reject();
    });
    TRepairHistoryRequest request;
    request.plate = QStringLiteral("NFR-311");
    ShowRepairHistory(request);
    ASSERT_TRUE(user.answered());
    // Guards the next check: an empty cell and an empty clipboard would also be equal.
    EXPECT_FALSE(clicked.isEmpty());
    EXPECT_EQ(copied, clicked);
    EXPECT_TRUE(workTypeAfterDelete.isEmpty()) << workTypeAfterDelete.toStdString();
    EXPECT_FALSE(listOpenAfterDelete);
    // Exactly one call with the whole text: "K" and "Ko" are below the length of 3 and must not
    // open the chooser.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Kov")});
}
