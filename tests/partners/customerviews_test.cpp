// The partner register's result views and saved criteria against the reference
// server: the pivot grid and its chart built from the result the table shows, and a
// saved set that comes back as the user's default when the criteria are cleared.

#include "partnerregisterfixture.h"
#include "gridprintanswers.h"

#include "base/sessionlocale.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgridcard.h"
#include "controls/zextctrls.h"
#include "controls/zgridhelpers.h"
#include "controls/zpivotchart.h"
#include "controls/zpivotgrid.h"
#include "controls/zstdctrls.h"
#include "documents/documentsmodule.h"
#include "documents/output/gridexportprint.h"
#include "documents/output/printdialog.h"
#include "rpc/rpcdataset.h"
#include "shell/logindialog.h"
#include "shell/savedsearch.h"
#include "textprinters.h"
#include "widgets/onmodal.h"
#include "workbookreadback.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <map>

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

// Searches the postcodes starting with 1 (several partners in two countries).
void searchPostcodesStartingWithOne(TfrmCustomer *w)
{
    // The page with the postcode field is brought to the front first, because a widget on a hidden
    // tab page cannot take the focus and the typed characters are meant for the focused field.
    w->pc_search->setCurrentWidget(w->ts_search_complex);
    w->sme_search_postcode->setFocus();
    typeText(w->sme_search_postcode, QStringLiteral("1"));
    // Return starts the search. Callers check the result query right after this helper, so the
    // rows have to be there by the time the key press returns.
    pressKey(w->sme_search_postcode, Qt::Key_Return);
}

// Checks a field in the pivot grid's customization list and moves it to an area.
void placePivotField(TZcxDBPivotGrid *grid, const QString &caption, TcxPivotGridFieldArea area)
{
    // Works through the customization list, so the caller must have made that list visible. A
    // failed ASSERT in here leaves only this helper; the calling test carries on with its next
    // line.
    QListWidget *list = grid->CustomizationList();
    // The caption is the only link between the list item and the grid field looked up below, so it
    // has to match exactly and just once.
    const QList<QListWidgetItem *> items = list->findItems(caption, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << caption.toStdString();
    list->setFocus();
    list->setCurrentItem(items.first());
    // Space toggles the check mark, so the field is expected to start unchecked. One that was
    // already in the pivot would be switched off here, and the check on the next line would stop
    // the helper.
    pressKey(list, Qt::Key_Space);
    ASSERT_EQ(items.first()->checkState(), Qt::Checked) << caption.toStdString();
    TZcxDBPivotGridField *field = nullptr;
    for (int i = 0; i < grid->FieldCount(); ++i)
        if (grid->Fields(i)->Caption() == caption)
            field = grid->Fields(i);
    ASSERT_NE(field, nullptr);
    // A field that already stands in the wanted area needs no move, so its button and menu are not
    // touched.
    if (field->Area() == area)
        return;
    QToolButton *button = grid->FieldButton(field);
    ASSERT_NE(button, nullptr);
    // The menu action is found by its object name, "MoveTo" followed by the number of the area's
    // enum value. Renumbering the enum or renaming the actions breaks this lookup, and the ASSERT
    // below reports it.
    QAction *move = button->menu()->findChild<QAction *>(QStringLiteral("MoveTo%1").arg(int(area)));
    ASSERT_NE(move, nullptr);
    move->trigger();
}

} // namespace

// Counts the same result three ways and compares them: the cities tallied from the table's column,
// the rows of the pivot, and the values of the chart. The table's tally is the reference, so it is
// taken before the view changes.
TEST_F(PartnerRegisterTest, ThePivotAndItsChartCountThePartnersTheTableShowsPerCity)
{
    TfrmCustomer *w = open();
    searchPostcodesStartingWithOne(w);
    ASSERT_TRUE(w->qrySearch()->Active()) << dialogs.messages().join(u'|').toStdString();
    std::map<QString, int> perCity;
    for (const QString &city : column(QStringLiteral("Város")))
        ++perCity[city];
    // With a single city the chart would have one category and one series whichever way it is
    // turned, so the switch from rows to columns further down would prove nothing.
    ASSERT_GE(perCity.size(), 2u);

    // The view button walks table, cards, pivot and chart.
    click(w->btnSetViewType);
    EXPECT_EQ(w->pctrlSearchGrids->currentWidget(), static_cast<QWidget *>(w->CardView));
    click(w->btnSetViewType);
    ASSERT_EQ(w->pctrlSearchGrids->currentWidget(), w->tsPivotView);
    EXPECT_EQ(w->btnSetViewType->text(), QStringLiteral("Pivot nézet"));

    // The customization list has to be open before the fields are placed, since the helper gives
    // it the focus and presses keys in it.
    click(w->btnPivotCustomizationSetVisible);
    ASSERT_TRUE(w->PivotGrid->CustomizationVisible());
    placePivotField(w->PivotGrid, QStringLiteral("Város"), faRow);
    placePivotField(w->PivotGrid, QStringLiteral("Név"), faData);
    std::map<QString, int> shown;
    // Column 0 holds the row's caption and column 1 its count. The map is keyed by caption, so the
    // grand total lands in it beside the cities.
    for (int r = 0; r < w->PivotGrid->RowCount(); ++r)
        shown[w->PivotGrid->CellText(r, 0)] = w->PivotGrid->CellText(r, 1).toInt();
    const int total = w->qrySearch()->RecordCount();
    // If the grand total row were missing, the map's operator[] would create it with 0 and the
    // comparison would fail. Example: cities with 3 and 2 partners need a total of 5.
    EXPECT_EQ(shown[QStringLiteral("Végösszeg")], total);
    // The total is no city, and left in the map it would be an extra key that the table's tally
    // does not have.
    shown.erase(QStringLiteral("Végösszeg"));
    EXPECT_EQ(shown, perCity);

    click(w->btnSetViewType);
    ASSERT_EQ(w->pctrlSearchGrids->currentWidget(), w->tsPivotChartView);
    EXPECT_EQ(w->btnSetViewType->text(), QStringLiteral("Grafikon nézet"));
    // Categories from the rows: one bar per city, its height the count.
    std::map<QString, int> charted;
    const QStringList categories = w->PivotChartView->Categories();
    ASSERT_EQ(w->PivotChartView->SeriesNames().size(), 1);
    const QList<double> values = w->PivotChartView->SeriesValues(0);
    // Names and heights are paired by index below, so both lists must be equally long before
    // values.at(i) may be used.
    ASSERT_EQ(values.size(), categories.size());
    for (int i = 0; i < categories.size(); ++i)
        charted[categories.at(i)] = int(values.at(i));
    // Equality of the maps also shows that the grand total is not drawn as a bar, because it would
    // appear as one key too many.
    EXPECT_EQ(charted, perCity);

    // Categories from the columns: the one column (the grand total) is the category,
    // each city a series.
    w->cbSourceForCategorites->setFocus();
    // One Down moves the combo box from its first entry to the second; the index check makes sure
    // that the chart is read in the intended mode.
    pressKey(w->cbSourceForCategorites, Qt::Key_Down);
    ASSERT_EQ(w->cbSourceForCategorites->currentIndex(), 1);
    EXPECT_EQ(w->PivotChartView->Categories().size(), 1);
    // The chart is now turned round: with three cities there would be one category and three
    // series, where the row mode gave three categories and one series.
    EXPECT_EQ(w->PivotChartView->SeriesNames().size(), int(perCity.size()));

    // Only the selected cells: the first city's count alone.
    pressKey(w->cbSourceForCategorites, Qt::Key_Up);
    w->cbSourceData->setFocus();
    pressKey(w->cbSourceData, Qt::Key_Down);
    ASSERT_EQ(w->cbSourceData->currentIndex(), 1);
    // Checked before anything is selected in the grid: in this mode no selection means an empty
    // chart, not a fallback to all the rows.
    EXPECT_TRUE(w->PivotChartView->Categories().isEmpty());
    // Model index (0, 1) is the count cell of the first row. The chart takes the category name
    // from column 0 of that row, although that cell is not selected itself.
    w->PivotGrid->View()->selectionModel()->select(w->PivotGrid->View()->model()->index(0, 1),
                                                   QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(w->PivotChartView->Categories(), QStringList{w->PivotGrid->CellText(0, 0)});
    // begin() is the smallest key in QString's own order, so this line relies on the pivot's first
    // row being that same city.
    EXPECT_EQ(w->PivotChartView->SeriesValues(0), QList<double>{double(perCity.begin()->second)});
}

// The pivot the user arranged goes to paper and to files as it shows, through the print
// and export window the program's start installs: "Listáz" prints it portrait with every
// city and the grand total, "Export" writes the workbook with the counts as numbers and
// the text file with a tab between the fields.
TEST_F(PartnerRegisterTest, ThePivotIsPrintedAndExportedWithEveryLineItShows)
{
    RegisterDocumentsModule();
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("partnerek.pdf"));
    // Set returns the backend that was in place, which is kept so that the guard below can put it
    // back.
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    QStringList opened;
    // The hook records the path instead of opening the finished file; exchange installs it and
    // hands back the previous one in a single step.
    const auto previousOpen =
        std::exchange(Tfrm_choose_printer::OpenFileHook(), [&opened](const QString &f) { opened << f; });
    // Backend and hook both refer to locals of this test. The guard is declared after them and
    // therefore runs before they are destroyed, also when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] {
        TPrinterBackend::Set(previousPrinters);
        Tfrm_choose_printer::OpenFileHook() = previousOpen;
    });

    TfrmCustomer *w = open();
    searchPostcodesStartingWithOne(w);
    ASSERT_TRUE(w->qrySearch()->Active()) << dialogs.messages().join(u'|').toStdString();
    // Two clicks go from the table past the cards to the pivot.
    click(w->btnSetViewType);
    click(w->btnSetViewType);
    ASSERT_EQ(w->pctrlSearchGrids->currentWidget(), w->tsPivotView);
    click(w->btnPivotCustomizationSetVisible);
    placePivotField(w->PivotGrid, QStringLiteral("Város"), faRow);
    placePivotField(w->PivotGrid, QStringLiteral("Név"), faData);
    TZcxDBPivotGrid *pivot = w->PivotGrid;
    ASSERT_GE(pivot->RowCount(), 3); // two cities or more and the grand total
    // One caption column and one count column: the paper, text and workbook checks below read
    // columns 0 and 1 and nothing else.
    ASSERT_EQ(pivot->ColumnCount(), 2);

    // The answer is prepared before the click, because the click opens a modal window and does not
    // return until that window is closed.
    qiro::test::OnModal<Tfrm_cxGridExportPrint> print(
        [](Tfrm_cxGridExportPrint *d) { EXPECT_TRUE(qiro::test::PrintFromGridWindow(d)); });
    click(w->b_customer_list);
    ASSERT_TRUE(print.answered());
    // Comparing the whole list checks two things at once: there was exactly one print, and it was
    // not landscape.
    ASSERT_EQ(printers.landscape, QList<bool>{false});
    const QString printed = printers.texts.value(0);
    for (int r = 0; r < pivot->RowCount(); ++r)
        EXPECT_TRUE(printed.contains(pivot->CellText(r, 0) + u' ' + pivot->CellText(r, 1)))
            << pivot->CellText(r, 0).toStdString() << "\n" << printed.toStdString();

    // Exports once in the given format and returns the path that was opened last. The format is a
    // pointer to member because the window with its radio buttons does not exist until the button
    // is clicked. If nothing was ever opened, value() gives an empty string instead of failing.
    const auto exportAs = [&](QRadioButton *Tfrm_cxGridExportPrint::*format) {
        qiro::test::OnModal<Tfrm_cxGridExportPrint> answer([&](Tfrm_cxGridExportPrint *d) {
            // A radio button reacts only over its indicator and label. The click goes near the top
            // left corner, since the middle of a wide button can lie beyond a short label.
            QTest::mouseClick(d->*format, Qt::LeftButton, {}, QPoint(4, 4));
            // The name is given without an extension; the paths expected below show that the
            // window adds the one of the chosen format.
            d->e_fname->setText(dir.filePath(QStringLiteral("varosok")));
            QTest::mouseClick(d->exportbtn, Qt::LeftButton);
        });
        click(w->b_customer_xls);
        EXPECT_TRUE(answer.answered());
        return opened.value(opened.size() - 1);
    };
    const QString text = exportAs(&Tfrm_cxGridExportPrint::rb_text);
    ASSERT_EQ(text, dir.filePath(QStringLiteral("varosok.txt"))) << dialogs.messages().join(u'|').toStdString();
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::ReadOnly));
    // Skipping empty parts drops the piece after a closing line break, which would otherwise count
    // as a line.
    const QStringList lines = QString::fromUtf8(textFile.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header line and one line for each pivot row, so three rows make four lines. Row r of the
    // pivot is therefore line r + 1 here, and likewise in the workbook.
    ASSERT_EQ(lines.size(), pivot->RowCount() + 1);
    EXPECT_EQ(lines.first(), pivot->ColumnHeaderText(0) + u'\t' + pivot->ColumnHeaderText(1));
    for (int r = 0; r < pivot->RowCount(); ++r)
        EXPECT_EQ(lines.at(r + 1), pivot->CellText(r, 0) + u'\t' + pivot->CellText(r, 1));

    const QString workbook = exportAs(&Tfrm_cxGridExportPrint::rb_xls);
    // The prefix test accepts both .xls and .xlsx. It also fails if this export opened nothing,
    // because the last path would then still be the text file's.
    ASSERT_TRUE(workbook.startsWith(dir.filePath(QStringLiteral("varosok.xls"))))
        << workbook.toStdString() << dialogs.messages().join(u'|').toStdString();
    const QList<QList<qiro::test::XlsxCell>> cells = qiro::test::readWorkbookCells(workbook);
    ASSERT_EQ(cells.size(), pivot->RowCount() + 1);
    for (int r = 0; r < pivot->RowCount(); ++r) {
        ASSERT_EQ(cells[r + 1].size(), 2) << r;
        EXPECT_EQ(cells[r + 1][0].value, pivot->CellText(r, 0));
        // The comparison of values alone would also accept a count stored as text, so the cell's
        // type is checked separately.
        EXPECT_TRUE(cells[r + 1][1].isNumber()) << r;
        EXPECT_EQ(cells[r + 1][1].value, pivot->CellText(r, 1));
    }
    // The grand total is the pivot's last row and has to stay last in the workbook, with the
    // number of records found as its count.
    EXPECT_EQ(cells.last()[0].value, QStringLiteral("Végösszeg"));
    EXPECT_EQ(cells.last()[1].value.toInt(), w->qrySearch()->RecordCount());
}

TEST_F(PartnerRegisterTest, ASavedSetComesBackAsTheUsersDefaultWhenTheCriteriaAreCleared)
{
    TfrmCustomer *w = open();
    w->e_search_full_name->setFocus();
    typeText(w->e_search_full_name, QStringLiteral("kovacs"));
    click(w->cb_include_inactive);
    w->pdpSearchBoxes.first()->setCheckState(Qt::Checked);
    click(w->btnSetViewType); // the card view
    // The name is kept instead of the pointer, so that after the criteria are cleared the box is
    // looked up afresh on the form.
    const QString pdpName = w->pdpSearchBoxes.first()->objectName();

    const QString setId = saveCriteriaSet(QStringLiteral("Kovacsok"));
    ASSERT_NE(setId, QStringLiteral("<none>"));
    const auto stored = [&](int fieldId) { return storedCriterion(setId, fieldId); };
    EXPECT_EQ(stored(20), QStringLiteral("kovacs"));
    EXPECT_EQ(stored(261), QStringLiteral("Y"));
    EXPECT_EQ(stored(1300), QStringLiteral("1"));
    EXPECT_FALSE(stored(1100).isEmpty());

    // An everybody's default as well: the user's own one outranks it.
    serverSql(QStringLiteral("insert into saved_search_crit (ssc_id, ssc_form_id, ssc_field_value, user_id) "
                             "values ('ALL-105', 105, 'Mindenkié', 1)"));
    // The set consists of a head row with its title and user and this row with one criterion, tied
    // together by ssc_id. Field 20 is the one that held the typed name in the set saved above.
    serverSql(QStringLiteral("insert into saved_search_crit (ssc_id, ssc_form_id, ssc_field_id, ssc_field_value) "
                             "values ('ALL-105', 105, 20, 'szabo')"));
    // The user number -1 marks the default that applies to everybody.
    serverSql(QStringLiteral(
        "insert into default_ssc_user (ssc_guid, ssc_form_id, ssc_user) values ('ALL-105', 105, -1)"));

    click(w->btnDeleteFilter);
    EXPECT_EQ(w->e_search_full_name->text(), QStringLiteral("kovacs"));
    EXPECT_TRUE(w->cb_include_inactive->isChecked());
    EXPECT_EQ(w->findChild<QCheckBox *>(pdpName)->checkState(), Qt::Checked);
    EXPECT_EQ(w->pctrlSearchGrids->currentWidget(), static_cast<QWidget *>(w->CardView));

    // Without the user's own default the everybody's one applies.
    serverSql(QStringLiteral("delete from default_ssc_user where ssc_user <> -1"));
    // Now only the row for -1 is left. That set stores nothing but a name, so the inactive box and
    // the view must fall back to their initial state and not keep the values of the user's own
    // set.
    click(w->btnDeleteFilter);
    EXPECT_EQ(w->e_search_full_name->text(), QStringLiteral("szabo"));
    EXPECT_FALSE(w->cb_include_inactive->isChecked());
    EXPECT_EQ(w->pctrlSearchGrids->currentWidget(), static_cast<QWidget *>(w->tvSearch));
}

TEST_F(PartnerRegisterTest, WithWarningsOnAPartnerWithAWarningIsRedAndEqualCellsMerge)
{
    // Kovács Péter (101) has his birthday today; Kovácsné Szabó Éva, Kovács János (whose
    // vehicles' documents are made valid here) and the firm Kovács és Társa Bt. have nothing
    // to be warned about.
    serverSql(QStringLiteral(
        "update customer set birthday_month = cast(strftime('%m', 'now', 'localtime') as integer), "
        "birthday_day = cast(strftime('%d', 'now', 'localtime') as integer) where cus_id = 101"));
    serverSql(QStringLiteral("update car set green_valid = null, car_valid = trunc(sysdate) + 365 "
                             "where owner = 10001 or payer = 10001"));
    TfrmCustomer *w = open();
    // The text is selected first so that typing replaces it. Without that, the second search would
    // look for "kovacskovacs".
    const auto search = [w] {
        w->e_search_full_name->setFocus();
        w->e_search_full_name->selectAll();
        typeText(w->e_search_full_name, QStringLiteral("kovacs"));
        pressKey(w->e_search_full_name, Qt::Key_Return);
    };
    // Calls the grid's row painting handler directly and looks at the brush it returns, so no
    // pixels have to be read from the screen. Row r of the grid is paired with entry r of the name
    // column.
    const auto redRows = [this, w] {
        QStringList out;
        const QStringList names = column(QStringLiteral("Név"));
        for (int r = 0; r < w->tvSearch->RowCount(); ++r) {
            // Both colours start afresh for each row; otherwise a row the handler leaves alone
            // would inherit the red of the row before it.
            QColor text(Qt::black), brush(Qt::white);
            w->tvSearch->OnCustomDrawRow(r, false, text, brush);
            if (brush == QColor(Qt::red))
                out << names.value(r);
        }
        return out;
    };
    click(w->cb_search_alert);
    search();
    // All four partners named above must be in the result, so that a single red row also means
    // three rows that were left unpainted.
    ASSERT_EQ(w->tvSearch->RowCount(), 4);
    EXPECT_EQ(redRows(), QStringList{QStringLiteral("Kovács Péter")});
    // Switched off: the column goes and no row is painted.
    click(w->cb_search_alert);
    search();
    EXPECT_TRUE(redRows().isEmpty());

    // The three private persons stand together: merging joins their partner-type cells, and
    // only those columns whose neighbouring cells are equal.
    const auto spans = [w] {
        // Counts the columns whose top cell spans more than one row. Only row 0 is looked at, so a
        // merge starting further down does not add to the number.
        int merged = 0;
        for (int c = 0; c < w->tvSearch->ColumnCount(); ++c)
            merged += w->tvSearch->rowSpan(0, c) > 1;
        return merged;
    };
    EXPECT_EQ(spans(), 0);
    click(w->chkCellMerging);
    EXPECT_GT(spans(), 0);
    // Not every column may be joined: the partners' names differ, so at least the name column
    // keeps its separate cells.
    EXPECT_LT(spans(), w->tvSearch->ColumnCount());
    // A search keeps merging the new rows while the box is on.
    search();
    EXPECT_GT(spans(), 0);
    click(w->chkCellMerging);
    EXPECT_EQ(spans(), 0);
}

TEST_F(PartnerRegisterTest, ASwitchTurnedOffTakesItsColumnsOutAgain)
{
    TfrmCustomer *w = open();
    // Only visible columns are listed, so a column counts as gone whether it was removed or merely
    // hidden.
    const auto captions = [w] {
        QStringList out;
        for (int c = 0; c < w->tvSearch->ColumnCount(); ++c)
            if (w->tvSearch->GetColumn(c)->Visible())
                out << w->tvSearch->GetColumn(c)->Caption();
        return out;
    };
    const auto search = [w] {
        w->e_search_full_name->setFocus();
        w->e_search_full_name->selectAll();
        typeText(w->e_search_full_name, QStringLiteral("kovacs"));
        pressKey(w->e_search_full_name, Qt::Key_Return);
    };
    const struct
    {
        // A pointer to member lets the table be written without a form at hand; the box itself is
        // fetched with w->*c.box in the loop.
        TZCheckBox *TfrmCustomer::*box;
        QStringList columns;
    } cases[] = {
        {&TfrmCustomer::cb_include_deleted, {QStringLiteral("Törölt")}},
        {&TfrmCustomer::cb_include_inactive, {QStringLiteral("Inaktív")}},
        {&TfrmCustomer::cb_search_alert, {QStringLiteral("Figyelmeztetés")}},
        {&TfrmCustomer::cb_search_in_archive,
         {QStringLiteral("Azonosító (GUID)"), QStringLiteral("Azonosító (ID)"), QStringLiteral("Érvényes")}},
    };
    for (const auto &c : cases) {
        TZCheckBox *box = w->*c.box;
        // All the cases share the same lines, so the trace puts the box's name into a failure
        // message.
        SCOPED_TRACE(box->objectName().toStdString());
        click(box);
        search();
        for (const QString &column : c.columns)
            EXPECT_TRUE(captions().contains(column)) << captions().join(u'|').toStdString();
        // The second click and search also return the form to its starting state, so the next case
        // does not begin with this one's columns.
        click(box);
        search();
        for (const QString &column : c.columns)
            EXPECT_FALSE(captions().contains(column)) << captions().join(u'|').toStdString();
    }
    // Turning the archive on forgets the sorting of the result.
    ASSERT_GE(FirstSortedVisibleColumnIndex(w->tvSearch), 0);
    // No search follows this click, so the sorting has to go at the switch itself. The check
    // before it matters because -1 would say nothing if no column had been sorted.
    click(w->cb_search_in_archive);
    EXPECT_EQ(FirstSortedVisibleColumnIndex(w->tvSearch), -1);
}

TEST_F(PartnerRegisterTest, TheResultIsSortedByNameAndAPartnersVehiclesShareItsNameCell)
{
    TfrmCustomer *w = open();
    w->e_search_full_name->setFocus();
    typeText(w->e_search_full_name, QStringLiteral("kovacs"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    QStringList names = column(QStringLiteral("Név"));
    ASSERT_GT(names.size(), 2);
    QStringList sorted = names;
    // The expected order uses the session's collation and not QString's operator<, which compares
    // code units and would put "á" after "z".
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return qiro::SessionCollator().compare(a, b) < 0; });
    EXPECT_EQ(names, sorted);

    // Two vehicles of one payer: one row each, the partner's name and code cells joined.
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, payer) values "
                             "(6821, 'ZMX-001', 'VIN6821', 102), (6822, 'ZMX-002', 'VIN6822', 102)"));
    // The plate number is typed on the vehicle page, and the name is emptied so that the plate
    // alone picks the rows.
    w->pc_search->setCurrentWidget(w->ts_search_car_filters);
    w->e_search_full_name->clear();
    typeText(w->e_search_registration_number, QStringLiteral("ZMX"));
    click(w->btn_search);
    ASSERT_EQ(w->tvSearch->RowCount(), 2);
    const int name = GridColumnIndexByField(w->tvSearch, QStringLiteral("NAME"));
    const int code = GridColumnIndexByField(w->tvSearch, QStringLiteral("CODE"));
    const int city = GridColumnIndexByField(w->tvSearch, QStringLiteral("CITY"));
    ASSERT_GE(name, 0);
    EXPECT_EQ(w->tvSearch->rowSpan(0, name), 2);
    EXPECT_EQ(w->tvSearch->rowSpan(0, code), 2);
    // Both rows belong to partner 102 and so show the same city, yet these cells stay apart: while
    // the merging box is off, equal text alone does not join cells.
    EXPECT_EQ(w->tvSearch->rowSpan(0, city), 1);
}

TEST_F(PartnerRegisterTest, TheDownKeyInTheNameGoesToTheResultOnceItMatches)
{
    TfrmCustomer *w = open();
    w->e_search_full_name->setFocus();
    typeText(w->e_search_full_name, QStringLiteral("kovacs"));
    // The criteria changed since the last search: the key stays in the field.
    pressKey(w->e_search_full_name, Qt::Key_Down);
    EXPECT_TRUE(w->e_search_full_name->hasFocus());
    pressKey(w->e_search_full_name, Qt::Key_Return);
    // The focus is put back explicitly, so the Down key starts from the name field wherever the
    // search left the focus.
    w->e_search_full_name->setFocus();
    pressKey(w->e_search_full_name, Qt::Key_Down);
    EXPECT_TRUE(w->tvSearch->hasFocus());
}

// A search stands under the shared wait window, which goes when the rows are there; the
// name field keeps the focus for the next letters.
TEST_F(PartnerRegisterTest, ASearchShowsTheWaitWindowAndClosesIt)
{
    // Installed on the application object, the filter sees the events of every object in the main
    // thread, so the wait window is caught without any pointer to it. The text is copied at the
    // Show event, because the window is closed again before the test regains control.
    struct Watch : QObject
    {
        QStringList shown;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (auto *w = qobject_cast<Tfrm_Connecting *>(o); w && e->type() == QEvent::Show)
                shown << w->Label2->text();
            // Returning false lets each event go on to its receiver; true would swallow it.
            return false;
        }
    } watch;
    TfrmCustomer *w = open();
    w->e_search_full_name->setFocus();
    typeText(w->e_search_full_name, QStringLiteral("kovacs"));
    // Installed only after the form is open and the name typed, so exactly one entry is expected,
    // the one from the search.
    qApp->installEventFilter(&watch);
    const auto remove = qScopeGuard([&watch] { qApp->removeEventFilter(&watch); });
    pressKey(w->e_search_full_name, Qt::Key_Return);
    EXPECT_EQ(watch.shown, QStringList{QStringLiteral("Adatok betöltése...")});
    // A closed window may still exist as a hidden object, so it is the visibility that is tested
    // and not the existence.
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<Tfrm_Connecting *>(top) && top->isVisible());
    EXPECT_GT(w->tvSearch->RowCount(), 0);
}

// Rebuilding the result's columns stands under the wait window, its bar running over the
// catalogue and then over the chosen fields.
TEST_F(PartnerRegisterTest, RebuildingTheResultColumnsShowsTheWaitWindowAndClosesIt)
{
    struct Watch : QObject
    {
        QStringList shown;
        // The value -1 means that the window was never seen closing, which cannot be mistaken for
        // a bar standing at 0.
        int maximum = -1, position = -1;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (auto *w = qobject_cast<Tfrm_Connecting *>(o)) {
                if (e->type() == QEvent::Show)
                    shown << w->Label2->text();
                // The bar is read as the window goes away, when it holds its final state. Hiding
                // and deferred deletion are both watched, and the later of them overwrites the
                // earlier.
                if (e->type() == QEvent::Hide || e->type() == QEvent::DeferredDelete) {
                    maximum = w->ZProgressBar1->maximum();
                    position = w->ZProgressBar1->value();
                }
            }
            return false;
        }
    } watch;
    TfrmCustomer *w = open();
    qApp->installEventFilter(&watch);
    const auto remove = qScopeGuard([&watch] { qApp->removeEventFilter(&watch); });
    w->BuildSearchViews();
    EXPECT_EQ(watch.shown, QStringList{QStringLiteral("Adatok betöltése...")});
    // The button's tooltip lists the chosen fields one to a line, so its number of lines is the
    // number of fields: "A\nB\nC" gives 3.
    const int chosen = w->btnDefineFieldsTableView->toolTip().split(u'\n').size();
    // The bar's last run is the one over the chosen fields. Maximum and position both equal to
    // their number mean that this run was set up for them and reached its end.
    EXPECT_EQ(watch.maximum, chosen);
    EXPECT_EQ(watch.position, chosen);
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<Tfrm_Connecting *>(top) && top->isVisible());
}
