// A repair order's checklist at the desk against the reference server: it opens on the
// first checklist (by name) the order has filled in; another checklist is generated
// from its undeleted items, ticked and remarked in the grid, "Mind OK" leaves headers
// alone, print saves first and shows "OK " before a ticked item's remark only, and the
// save writes every row; read-only when the order may not be edited.
#include "../documents/documentstestsupport.h"
#include "pdfread.h"
#include "../masterdata/registertestsupport.h"
#include "../base/testlanguagesource.h"

#include "controls/zbuttons.h"
#include "controls/zkioskbtn.h"
#include "controls/zstdctrls.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "documents/report/textmeasure.h"
#include "frontoffice/checklists/wkfchecklist.h"
#include "repairorder/neighbours.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCursor>

#include <algorithm>

using registertest::RegisterTest;

namespace {

// Drives the desk checklist window, its touch chooser and its print report against the reference
// server. Each test logs in and registers a handler for the modal window, then opens the window.
// The handler copies what it sees into locals, and the expectations run after the window has
// closed. Tests that need stored rows call seed, which writes one repair order with three
// checklists, and hand drop to a scope guard. The fixed ids tie seed, drop, request and the
// expected values together, so they have to change as one.
class WorkOrderChecklist : public RegisterTest
{
protected:
    // Clears leftovers first, so that rows of an interrupted run do not collide with the fixed
    // ids. Car 21 is only referred to; it is neither created nor dropped here.
    void seed()
    {
        drop();
        serverSql(QStringLiteral("insert into workform (wkf_id, car_id, visit_date) values (15975, 21, '2026-12-18 "
                                 "00:00:00')"));
        serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_kind) values (15975, 1), (15976, 1), "
                                 "(15977, 1)"));
        // By name the order is 15975, 15976, 15977. Since 15975 gets no instance on the order, a
        // window that simply took the first name would open on the wrong list.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('CHECKLIST', 1, 15975, 'Asztali lista 15975'), ('CHECKLIST', 1, 15976, 'Asztali "
                                 "lista 15976'), ('CHECKLIST', 1, 15977, 'Zárt lista 15977'), ('CHECKLIST_ITEM', 1, "
                                 "159751, 'Fékek'), ('CHECKLIST_ITEM', 1, 159752, 'Fékbetét'), ('CHECKLIST_ITEM', 1, "
                                 "159753, 'Ablaktörlő'), ('CHECKLIST_ITEM', 1, 159754, 'Régi tétel')"));
        // Item 159751 is the header and the others point to it through ref_id. Item 159754 is
        // marked deleted, so generating has to give three rows out of four.
        serverSql(QStringLiteral("insert into checklist_item (checklist_item_id, checklist_id, position, header, ref_id, "
                                 "item_type_id, deleted) values (159751, 15975, 1, 'y', 0, 0, null), (159752, 15975, 2, "
                                 "null, 159751, 1, null), (159753, 15975, 3, null, 159751, 1, null), (159754, 15975, 4, "
                                 "null, 159751, 1, 'y')"));
        // Instances of the two other checklists already stand on the order.
        serverSql(QStringLiteral("insert into wkf_checklist (wkf_checklist_id, wkf_id, checklist_id, create_date, "
                                 "other_memo, attachment_list) values (159760, 15975, 15976, '2026-12-18 09:00:00', "
                                 "'Gumicsere tavasszal', 'Pótkulcs'), (159770, 15975, 15977, '2026-12-18 09:00:00', "
                                 "null, null)"));
        // Only instance 159760 gets item rows; 159770 stands on the order without any. The ticked
        // row with the remark 'jó' is what the read-only test looks for.
        serverSql(QStringLiteral("insert into wkf_checklist_item (id, wkf_checklist_id, checklist_item_id, position, "
                                 "header, name, checked, text) values (1597601, 159760, 159751, 1, 'y', 'Fékek', null, "
                                 "null), (1597602, 159760, 159752, 2, null, 'Fékbetét', 'y', 'jó')"));
    }

    // Deletes by order id and not by instance id, which also takes the instance that the window
    // itself saves for checklist 15975. The item rows go first because their subselect needs the
    // wkf_checklist rows still in place.
    void drop()
    {
        serverSql(QStringLiteral("delete from wkf_checklist_item where wkf_checklist_id in (select wkf_checklist_id "
                                 "from wkf_checklist where wkf_id = 15975)"));
        serverSql(QStringLiteral("delete from wkf_checklist where wkf_id = 15975"));
        serverSql(QStringLiteral("delete from checklist_item where checklist_id = 15975"));
        serverSql(QStringLiteral("delete from params_name where (table_id = 'CHECKLIST' and record_id in (15975, 15976, "
                                 "15977)) or (table_id = 'CHECKLIST_ITEM' and record_id between 159751 and 159754)"));
        serverSql(QStringLiteral("delete from checklist where checklist_id in (15975, 15976, 15977)"));
        serverSql(QStringLiteral("delete from workform where wkf_id = 15975"));
    }

    // Builds what the caller hands to the window. Plate, VIN, order number and adviser are given
    // here and not seeded, so their appearance on the print shows that they came through the
    // request.
    static TWorkOrderChecklist request(bool editable)
    {
        TWorkOrderChecklist r;
        r.workOrderId = 15975;
        r.editable = editable;
        r.licencePlate = QStringLiteral("PRT-975");
        r.vin = QStringLiteral("WF0XXXGCDX1597500");
        r.carType = QStringLiteral("Focus");
        r.mileage = QStringLiteral("61250");
        r.workOrderNumber = QStringLiteral("MSZ/2026/975");
        r.adviserName = QStringLiteral("Kovács Péter");
        return r;
    }

    // Looks a row up by its plain name in Items(), since the grid text of a child item is
    // indented. Callers use the index as the grid row too, so both must keep the same order. Gives
    // -1 when nothing matches.
    static int rowOf(TWKF_Checklist_frm *w, const QString &name)
    {
        for (int r = 0; r < w->Items().size(); ++r)
            if (w->Items().at(r).name == name)
                return r;
        return -1;
    }

    // F2 on a remark cell opens its editor (a new one: a closed editor may linger until
    // it is deleted); the text is typed there and Tab keeps it.
    static void typeIntoCell(QTableWidget *grid, int row, const QString &text)
    {
        // Remembers the editors that exist before F2; the one not in this list afterwards is the
        // editor just opened.
        const QList<QLineEdit *> before = grid->viewport()->findChildren<QLineEdit *>();
        grid->setFocus();
        // Column 0 holds the name, column 1 the tick and column 2 the remark.
        grid->setCurrentCell(row, 2);
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            if (!before.contains(e))
                editor = e;
        // A failed assertion returns from this helper only; the calling handler goes on with its
        // next step.
        ASSERT_TRUE(editor) << "F2 opens the remark's editor";
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
    }

    // Joins the name column into one string with B for a bold row and - for a plain one, for
    // example "Fékek|B;     Fékbetét|-". The five blanks are the indentation of an item under its
    // header, so one comparison covers order, text, indentation and weight.
    static QString columnValues(TWKF_Checklist_frm *w)
    {
        QStringList out;
        for (int r = 0; r < w->grid->rowCount(); ++r)
            out << w->grid->item(r, 0)->text() + u'|' + (w->grid->item(r, 0)->font().bold() ? u'B' : u'-');
        return out.join(u';');
    }
};

} // namespace

// Follows one checklist through its whole life in a single window: empty, generated, filled in,
// printed, all ticked, saved. The order of the steps matters, because the print is expected to
// show the state before "Mind OK" and the server the state after it.
TEST_F(WorkOrderChecklist, OpensOnTheFirstFilledGeneratesAnotherTicksPrintsAndSavesEveryRow)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seed();
    // The guard also runs when an assertion leaves the test early.
    const auto cleanup = qScopeGuard([&] { drop(); });
    doctest::FakePrinters printers;
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    // Declared after printers, so it is destroyed before it, and the backend never points to a
    // fake that is already gone.
    const auto restorePrinters = qScopeGuard([previousPrinters] { TPrinterBackend::Set(previousPrinters); });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("checklist.pdf"));

    QString openedOn, openedAttachments, gridAfterGenerate, gridBeforeGenerate;
    // The flags start at the opposite of what is expected, so a handler that never ran cannot pass
    // for a good result.
    bool generateEnabledBefore = false, saveEnabledBefore = true, printed = false, closedBySave = false;
    QStringList checkedAfterAllOk;
    registertest::OnModal<TWKF_Checklist_frm> user([&](TWKF_Checklist_frm *w) {
        openedOn = w->lcb_chceklist->currentText();
        openedAttachments = w->m_attachments->toPlainText();
        // This checklist has no instance on the order, which gives the state before generating: an
        // empty grid, generating allowed, saving not.
        w->lcb_chceklist->setCurrentIndex(w->lcb_chceklist->findText(QStringLiteral("Asztali lista 15975")));
        generateEnabledBefore = w->b_generate->isEnabled();
        saveEnabledBefore = w->b_save->isEnabled();
        gridBeforeGenerate = QString::number(w->grid->rowCount());
        QTest::mouseClick(w->b_generate, Qt::LeftButton);
        ASSERT_TRUE(w->Generated());
        gridAfterGenerate = columnValues(w);
        // Fékbetét ticked with a remark; Ablaktörlő only remarked.
        const int pads = rowOf(w, QStringLiteral("Fékbetét")), wiper = rowOf(w, QStringLiteral("Ablaktörlő"));
        // Here -1 would mean that the item was not generated; the grid calls below need a real
        // row.
        ASSERT_GE(pads, 0);
        ASSERT_GE(wiper, 0);
        w->grid->setFocus();
        w->grid->setCurrentCell(pads, 1);
        // Space on the current tick cell toggles it the way a user does from the keyboard.
        QTest::keyClick(w->grid, Qt::Key_Space);
        typeIntoCell(w->grid, pads, QStringLiteral("kopott"));
        typeIntoCell(w->grid, wiper, QStringLiteral("csikos"));
        w->m_attachments->setFocus();
        QTest::keyClicks(w->m_attachments, QStringLiteral("Forgalmi, kulcs"));
        {
            // The print dialog opens on top of the checklist window, so it needs a handler of its
            // own. The block ends that handler before the next buttons are clicked.
            registertest::OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *d) {
                d->e_filename->setText(pdf);
                QTest::mouseClick(d->b_pdf, Qt::LeftButton);
            });
            // Printed while Ablaktörlő has a remark but no tick yet. Moving this below "Mind OK"
            // would put "OK" before both remarks and break the expectations on the page.
            QTest::mouseClick(w->b_print, Qt::LeftButton);
            printed = print.answered();
        }
        QTest::mouseClick(w->b_all_ok, Qt::LeftButton);
        // Reads the rows and not the grid. The header has to stay "Fékek=" with nothing after the
        // sign, while both items become y.
        for (const TWKF_Checklist_frm::TItemRow &row : w->Items())
            checkedAfterAllOk << row.name + u'=' + row.checked;
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // A successful save closes the window, so no reject is needed in this handler.
        closedBySave = !w->isVisible();
    });
    ShowWorkOrderChecklist(request(true));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(openedOn, QStringLiteral("Asztali lista 15976")) << "the first in name order with values";
    EXPECT_EQ(openedAttachments, QStringLiteral("Pótkulcs"));
    EXPECT_TRUE(generateEnabledBefore);
    EXPECT_FALSE(saveEnabledBefore);
    EXPECT_EQ(gridBeforeGenerate, QStringLiteral("0"));
    EXPECT_EQ(gridAfterGenerate, QStringLiteral("Fékek|B;     Fékbetét|-;     Ablaktörlő|-")) << "no deleted item";
    EXPECT_EQ(checkedAfterAllOk,
              (QStringList{QStringLiteral("Fékek="), QStringLiteral("Fékbetét=y"), QStringLiteral("Ablaktörlő=y")}));
    EXPECT_TRUE(closedBySave);

    ASSERT_TRUE(printed);
    // Collapses the blanks and line ends of the page layout, so that name, "OK" and remark from
    // separate columns can be matched as one phrase.
    const QString page = qiro::test::PdfLayoutText(pdf).simplified();
    for (const char *expected : {"Asztali lista 15975", "PRT-975", "WF0XXXGCDX1597500", "MSZ/2026/975", "Fékbetét OK kopott",
                                 "Ablaktörlő csikos", "Forgalmi, kulcs", "Kovács Péter"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected << " in " << page.toStdString();
    // The check above would also pass if another place on the page showed the remark after an
    // "OK"; this one rules that out.
    EXPECT_FALSE(page.contains(QStringLiteral("OK csikos")));

    // Finds the instance by order and checklist, as its own id is not known here. nvl turns an
    // empty tick or remark into '-', so the header reads "Fékek|-|-". Exactly three rows also show
    // that printing and then saving did not store the items twice.
    EXPECT_EQ(serverValues(QStringLiteral("select i.name || '|' || nvl(i.checked, '-') || '|' || nvl(i.text, '-') from "
                                          "wkf_checklist_item i join wkf_checklist w on w.wkf_checklist_id = "
                                          "i.wkf_checklist_id where w.wkf_id = 15975 and w.checklist_id = 15975 order by "
                                          "i.position")),
              (QStringList{QStringLiteral("Fékek|-|-"), QStringLiteral("Fékbetét|y|kopott"),
                           QStringLiteral("Ablaktörlő|y|csikos")}));
    // A list of exactly one value means that both saves ended in a single instance.
    EXPECT_EQ(serverValues(QStringLiteral("select attachment_list from wkf_checklist where wkf_id = 15975 and "
                                          "checklist_id = 15975")),
              QStringList{QStringLiteral("Forgalmi, kulcs")});
}

// The request alone makes the window read-only; the seeded data are the same as in the editable
// case.
TEST_F(WorkOrderChecklist, AnOrderThatMayNotBeEditedShowsItsChecklistReadOnly)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seed();
    const auto cleanup = qScopeGuard([&] { drop(); });
    bool anyEnabled = true, memoEditable = true, cellEditable = true, tickable = true;
    QString shownRemark;
    registertest::OnModal<TWKF_Checklist_frm> user([&](TWKF_Checklist_frm *w) {
        // The window opens on 15976, whose instance already exists, so there is something to show
        // without generating.
        ASSERT_TRUE(w->Generated());
        anyEnabled = w->b_generate->isEnabled() || w->b_save->isEnabled() || w->b_all_ok->isEnabled();
        // Either a read-only or a disabled memo counts as not editable.
        memoEditable = !w->m_other_memo->isReadOnly() && w->m_other_memo->isEnabled();
        const int pads = rowOf(w, QStringLiteral("Fékbetét"));
        ASSERT_GE(pads, 0);
        shownRemark = w->grid->item(pads, 2)->text();
        // Edit and tick are separate item flags in separate columns, so each is checked on its own
        // cell.
        cellEditable = w->grid->item(pads, 2)->flags() & Qt::ItemIsEditable;
        tickable = w->grid->item(pads, 1)->flags() & Qt::ItemIsUserCheckable;
        // Saving is not available here, so the handler leaves through reject, which ends the modal
        // call.
        w->reject();
    });
    ShowWorkOrderChecklist(request(false));
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(anyEnabled);
    EXPECT_FALSE(memoEditable);
    EXPECT_FALSE(cellEditable);
    EXPECT_FALSE(tickable);
    EXPECT_EQ(shownRemark, QStringLiteral("jó"));
}

// The chooser works only from the rows it is given, so nothing is seeded. The same three rows are
// opened three times: tapped, cancelled and accepted as they stand.
TEST_F(WorkOrderChecklist, TheTouchChoiceStandsOnTheDefaultAndGivesTheTappedChecklist)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // HAS_VALUES takes each of its three values once: y becomes Checked, x PartiallyChecked and n
    // Unchecked. DEF stands on the middle row, so a chooser that merely starts on row 0 would
    // fail.
    const QList<QVariantMap> rows{
        {{QStringLiteral("ID"), 15301}, {QStringLiteral("DESCRIPTION"), QStringLiteral("Ford állapotfelmérés")},
         {QStringLiteral("HAS_VALUES"), QStringLiteral("y")}, {QStringLiteral("FILLED_ITEM_RATE"), QStringLiteral("3/8")}},
        {{QStringLiteral("ID"), 15302}, {QStringLiteral("DESCRIPTION"), QStringLiteral("Téli átvizsgálás")},
         {QStringLiteral("HAS_VALUES"), QStringLiteral("x")}, {QStringLiteral("DEF"), QStringLiteral("y")}},
        {{QStringLiteral("ID"), 15303}, {QStringLiteral("DESCRIPTION"), QStringLiteral("Nyári átvizsgálás")},
         {QStringLiteral("HAS_VALUES"), QStringLiteral("n")}}};
    int shownOn = -1;
    QList<Qt::CheckState> states;
    registertest::OnModal<TWKF_Checklist_choose_frm> tap([&](TWKF_Checklist_choose_frm *d) {
        // Read before any click, as tapping moves the current row.
        shownOn = d->CurrentRow();
        for (int r = 0; r < d->grid->rowCount(); ++r)
            states << d->grid->item(r, 1)->checkState();
        // The rectangle is in viewport coordinates, which is why both clicks go to the viewport
        // and not to the grid.
        const QRect cell = d->grid->visualItemRect(d->grid->item(2, 0));
        QTest::mouseClick(d->grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(d->grid->viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_EQ(ChooseWorkOrderChecklist(nullptr, rows), 15303);
    ASSERT_TRUE(tap.answered());
    EXPECT_EQ(shownOn, 1) << "the default checklist";
    EXPECT_EQ(states, (QList<Qt::CheckState>{Qt::Checked, Qt::PartiallyChecked, Qt::Unchecked}));
    registertest::OnModal<TWKF_Checklist_choose_frm> leave(
        [](TWKF_Checklist_choose_frm *d) { QTest::mouseClick(d->b_cancel, Qt::LeftButton); });
    // Leaving without a choice gives 0, so 0 cannot serve as a checklist id.
    EXPECT_EQ(ChooseWorkOrderChecklist(nullptr, rows), 0);
    EXPECT_TRUE(leave.answered());
    registertest::OnModal<TWKF_Checklist_choose_frm> choose(
        [](TWKF_Checklist_choose_frm *d) { QTest::mouseClick(d->b_choose, Qt::LeftButton); });
    EXPECT_EQ(ChooseWorkOrderChecklist(nullptr, rows), 15302) << "Kiválaszt takes the row it stands on";
}

// The window's and the choice's own captions come from the language store by their ids.
TEST_F(WorkOrderChecklist, TheCloseButtonAndTheNameColumnTakeTheirTextsFromTheLanguageStore)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TestLanguageSource language;
    // Each id gets two texts. The active language counts from 0, so 1 picks the second, "Exit
    // -10003".
    language.Put(-10003, {QStringLiteral("Kilép -10003"), QStringLiteral("Exit -10003")});
    language.Put(-30030, {QStringLiteral("Megnevezés -30030"), QStringLiteral("Name -30030")});
    language.SetActiveLanguage(1);
    // The captions are read from windows that are built but never shown, so they have to be set by
    // the constructor.
    TWKF_Checklist_frm window(request(true));
    EXPECT_EQ(window.b_close->text(), QStringLiteral("Exit -10003"));
    TWKF_Checklist_choose_frm choice({{{QStringLiteral("ID"), 1}, {QStringLiteral("DESCRIPTION"), QStringLiteral("A")}}},
                                     0);
    EXPECT_EQ(choice.grid->horizontalHeaderItem(0)->text(), QStringLiteral("Name -30030"));
}

// The attachments and the other suggestions are as long as the adviser wrote them: on the
// print they wrap within their boxes, whole, and the box grows with them.
// What is typed into the two memos keeps its lines within 110 characters, on the screen
// and in what is saved.
TEST_F(WorkOrderChecklist, TypedAttachmentsAndSuggestionsBreakTheirLinesAt110Characters)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seed();
    const auto cleanup = qScopeGuard([&] { drop(); });
    // Nine words of 13 characters with their blank make 117, and "vege" brings it to 121, so at
    // least one break is needed even without the seeded text before it.
    QString typed;
    for (int n = 1; n <= 9; ++n)
        typed += QStringLiteral("fekfolyadek%1 ").arg(n);
    typed += QStringLiteral("vege");
    ASSERT_GT(typed.size(), 110);
    // The blank a line was broken at may stay at its end.
    const auto longest = [](const QString &text) {
        qsizetype most = 0;
        for (QString line : QString(text).remove(u'\r').split(u'\n')) {
            while (line.endsWith(u' '))
                line.chop(1);
            most = std::max(most, line.size());
        }
        return most;
    };
    qsizetype shownAttachments = 0, shownSuggestions = 0;
    registertest::OnModal<TWKF_Checklist_frm> user([&](TWKF_Checklist_frm *w) {
        ASSERT_TRUE(w->Generated());
        for (TZMemo *memo : {w->m_attachments, w->m_other_memo}) {
            memo->setFocus();
            // The typed text follows the seeded one, so the limit must also hold for a line that
            // was partly there: "Pótkulcs", a blank and 121 characters make 130.
            memo->moveCursor(QTextCursor::End);
            QTest::keyClicks(memo, u' ' + typed);
        }
        shownAttachments = longest(w->m_attachments->toPlainText());
        shownSuggestions = longest(w->m_other_memo->toPlainText());
        QTest::mouseClick(w->b_save, Qt::LeftButton);
    });
    ShowWorkOrderChecklist(request(true));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_LE(shownAttachments, 110);
    EXPECT_LE(shownSuggestions, 110);
    // Neither memo contains '#', so the split below gives exactly two parts.
    const QStringList saved = serverValues(QStringLiteral(
        "select attachment_list || '#' || other_memo from wkf_checklist where wkf_id = 15975 and checklist_id = 15976"));
    ASSERT_EQ(saved.size(), 1);
    const QStringList memos = saved.first().split(u'#');
    ASSERT_EQ(memos.size(), 2);
    // With the breaks turned back into blanks the text must equal what was typed: breaking may add
    // line ends but not lose or split a word.
    EXPECT_EQ(QString(memos.at(0)).replace(u'\n', u' ').simplified(), QStringLiteral("Pótkulcs ") + typed);
    EXPECT_EQ(QString(memos.at(1)).replace(u'\n', u' ').simplified(), QStringLiteral("Gumicsere tavasszal ") + typed);
    EXPECT_LE(longest(memos.at(0)), 110);
    EXPECT_LE(longest(memos.at(1)), 110);
}

// Looks at the prepared report items and not at a PDF, because only they give the box sizes next
// to the wrapped text.
TEST_F(WorkOrderChecklist, LongAttachmentsAndSuggestionsWrapWithinThePrint)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seed();
    const auto cleanup = qScopeGuard([&] { drop(); });
    const QString attachments = QStringLiteral("Forgalmi engedély, pótkulcs, szervizkönyv, téli gumi garnitúra a "
                                               "csomagtartóban, gyerekülés, tetőcsomagtartó és a rádió kódkártyája");
    QString suggestions;
    for (int n = 1; n <= 12; ++n)
        suggestions += QStringLiteral("A %1. javaslat: fékfolyadék csere a következő szervizen. ").arg(n);
    // The comparison below is made with simplified text, which has no blank at its end.
    suggestions = suggestions.trimmed();
    QList<qiro::report::TReportItem> items;
    registertest::OnModal<TWKF_Checklist_frm> user([&](TWKF_Checklist_frm *w) {
        ASSERT_TRUE(w->Generated());
        w->m_attachments->setPlainText(attachments);
        w->m_other_memo->setPlainText(suggestions);
        std::unique_ptr<qiro::report::TZBandReport> report = w->BuildPrintReport();
        // The items are read only after Prepare. They are copied out because the report is
        // destroyed when the handler returns.
        report->Prepare();
        items = report->Items();
        w->reject();
    });
    ShowWorkOrderChecklist(request(true));
    ASSERT_TRUE(user.answered());
    // The widths are measured in this font and size, so the check means something only while the
    // print sets these two texts in the same one.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(9);
    const qiro::report::TTextMeasurer &measure = qiro::report::CurrentTextMeasurer();
    for (const QString &written : {attachments, suggestions}) {
        // Matches an item whose text, with the breaks undone, is the whole memo. A text that was
        // cut short or spread over several items would not be found.
        const auto item = std::find_if(items.cbegin(), items.cend(), [&](const qiro::report::TReportItem &i) {
            return QString(i.text).replace(u'\n', u' ').simplified() == written;
        });
        ASSERT_NE(item, items.cend()) << written.toStdString();
        const QStringList lines = item->text.split(u'\n');
        EXPECT_GT(lines.size(), 1);
        for (const QString &line : lines)
            EXPECT_LE(measure.TextWidth(font, line), item->rect.width()) << line.toStdString();
        // The line height is rounded before it is multiplied: at 10.4 a line, three lines ask for
        // 30 and not 31.2.
        EXPECT_GE(item->rect.height(), lines.size() * std::lround(measure.LineHeight(font))) << "every line has room";
    }
}
