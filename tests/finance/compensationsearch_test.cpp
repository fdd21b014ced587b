// The compensation letter search against the reference server: its criteria as sent and
// the letters they find, the status changes from a row (with their questions and what the
// server keeps), the letter opened from a row, and the logs of a letter's head and items.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/bigquestion.h"
#include "finance/letters/compensationletter.h"
#include "finance/letters/compensationsearch.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "qtwait.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace choosertest;

namespace {

// Four letters of one partner, one in each status; the generated one balanced.
class CompensationSearchTest : public ChooserSessionTest
{
protected:
    // The base set-up runs first, then the rows are written straight into the server's tables, and
    // the login comes last. The serials 97631 to 97634 and the ids in braces are the fixed values
    // that every later expectation refers to.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Kept in a member because the letters' own numbers contain it: the numbers typed into the
        // search must be built with the same year as the rows written below.
        year = qiro::ClockNow().date().year();
        // Midnight four days ago. It becomes both cus_date and comp_date, and the date range check
        // further down counts from the same offset, so the two must change together.
        const QString day = qiro::ClockNow().date().addDays(-4).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address) values "
                                 "(97631, 'Keresett Beszámító Bt.', 'Győr', 'Baross út 4.')"));
        // The generated letter is the only one with in_out 2. The serials follow the order G, A,
        // S, R, which decides which letters a range of own numbers takes in.
        const struct
        {
            const char *id, *status;
            int inOut, serial;
            const char *partnerNumber;
        } letters[] = {{"{KS-G}", "G", 2, 97631, "KS-1"},
                       {"{KS-A}", "A", 1, 97632, "KS-2"},
                       {"{KS-S}", "S", 1, 97633, "KS-3"},
                       {"{KS-R}", "R", 1, 97634, "KS-4"}};
        // The first arg call fills %1 to %3 together and each later one fills the lowest marker
        // left. The year goes into both places of %4, the serial into %5, and the serial padded to
        // six digits into %6, so 97632 gives a number ending in /097632. The status fills %7 and
        // %8, and in_out fills %9. Reordering the calls would shift the values into the wrong
        // columns.
        for (const auto &l : letters)
            serverSql(QStringLiteral("insert into comp_letter_head (comp_letter_head_id, cus_id, cus_id_sup, cus_date, "
                                     "comp_date, cus_doc_num, prefix, prefix_year, prefix_serial, prefixstr, memo, "
                                     "total, status, in_out) values ('%1', 97631, 97631, '%2', '%2', '%3', 'KOMP', %4, "
                                     "%5, 'KOMP-%4/%6', 'Keresési próba %7', 1000, '%8', %9)")
                          .arg(QLatin1String(l.id), day, QLatin1String(l.partnerNumber))
                          .arg(year)
                          .arg(l.serial)
                          .arg(l.serial, 6, 10, QLatin1Char('0'))
                          .arg(QLatin1String(l.status), QLatin1String(l.status))
                          .arg(l.inOut));
        // Gives each head one comp_letter row with its own id: 97631 plus the number of heads
        // whose id sorts lower. {KS-A} gets 97631, {KS-G} 97632, {KS-R} 97633 and {KS-S} 97634.
        serverSql(QStringLiteral("insert into comp_letter (comp_letter_id, docnum, cus_id, deleted, comp_letter_head_id) "
                                 "select 97631 + (select count(*) from comp_letter_head x where x.cus_id = 97631 and "
                                 "x.comp_letter_head_id < h.comp_letter_head_id), prefixstr, 97631, null, "
                                 "comp_letter_head_id from comp_letter_head h where cus_id = 97631"));
        // Two items of 1000, one of each acc_type, balance the generated letter. No other letter
        // has items, so a search by item number can find only this one, and the first item written
        // to {KS-R} later is its only one.
        serverSql(QStringLiteral("insert into comp_letter_item (comp_letter_item_id, comp_letter_id, inv_guid, "
                                 "comp_letter_head_id, acc_type, cus_id, comp_value, doc_num) values "
                                 "(97631, 0, '-', '{KS-G}', 2, 97631, 1000, 'KS-V/1'), "
                                 "(97632, 0, '-', '{KS-G}', 1, 97631, 1000, 'KS-S/1')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // Reads one field of every shown row through the grid's own row order. An unknown field or a
    // closed dataset gives an empty list too, not a failure.
    static QStringList column(Tfrm_comp_search &w, const char *field)
    {
        QStringList out;
        const TField *f = w.Rows()->FindField(QLatin1String(field));
        for (int r = 0; f && w.Rows()->Active() && r < w.tv->RowCount(); ++r)
            out << w.Rows()->ValueAt(w.tv->RowPosition(r), f).toString();
        // Sorting makes the comparison independent of the order in the grid, so expected lists
        // must be written in ascending order: {KS-A}, {KS-G}, {KS-R}, {KS-S}.
        out.sort();
        return out;
    }
    // Asks the server's table and not the grid, so it shows what was really stored after a button
    // was pressed.
    QString status(const char *id)
    {
        return serverValue(
            QStringLiteral("select status from comp_letter_head where comp_letter_head_id = '%1'").arg(QLatin1String(id)));
    }
    // The search's values as the server received them.
    QJsonObject lastSearch()
    {
        // Takes the calls sent so far and gives the first parameter of the last search among them,
        // or an empty object when there was none. Call takeSent() just before the click, so that
        // an earlier search cannot be mistaken for the new one.
        const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("compensal.get_comp_lett"));
        return calls.isEmpty() ? QJsonObject() : calls.last().at(0).toObject();
    }
    // Makes the letter's row the current one, which the row buttons then work on. A missing letter
    // is recorded as a failure but does not stop the test, so the steps after it run with whatever
    // row was focused before.
    void focus(Tfrm_comp_search &w, const char *id)
    {
        const TField *f = w.Rows()->FindField(QStringLiteral("comp_letter_head_id"));
        for (int r = 0; f && r < w.tv->RowCount(); ++r)
            if (w.Rows()->ValueAt(w.tv->RowPosition(r), f).toString() == QLatin1String(id)) {
                // The grid takes the shown row's index here, while the value above is read at the
                // dataset position that RowPosition gives for it.
                w.tv->SetFocusedRowIndex(r);
                return;
            }
        ADD_FAILURE() << "no row " << id;
    }
    int year = 0;
};

} // namespace

TEST(CompSearchDayTextTest, AFromDayIsTheDayAndAToDayEndsAtTheDaysLastPart)
{
    EXPECT_EQ(CompSearchDayText(QDate(2024, 3, 31), false), QStringLiteral("2024.03.31"));
    // A "to" day carries a time, so that letters dated later on that day still fall inside the
    // range. A "from" day needs none, because the bare day is its beginning.
    EXPECT_EQ(CompSearchDayText(QDate(2024, 3, 31), true), QStringLiteral("2024.03.31 23:59:51"));
    EXPECT_EQ(CompSearchDayText(QDate(2024, 2, 29), true), QStringLiteral("2024.02.29 23:59:51"));
    // An empty date must give no text at all; the time must not be left standing alone as a
    // condition.
    EXPECT_TRUE(CompSearchDayText(QDate(), true).isEmpty());
}

TEST_F(CompensationSearchTest, TheStatusBoxesChooseTheLettersAndNoneSendsNoCondition)
{
    Tfrm_comp_search w(nullptr);
    w.SetCustomer(97631);
    w.show();
    // A customer given by the caller is fixed: the field is locked here, while the window opened
    // from the menu without one leaves it open.
    EXPECT_FALSE(w.CE_cus->isEnabled());
    EXPECT_TRUE(w.cb_accepted->isChecked());
    // The sent text joins the letters of the ticked boxes, so generated and cancelled give "GS". A
    // null means that the status key must be missing from the request, and then all four letters
    // are found.
    const struct
    {
        bool g, a, s, r;
        const char *sent;
        QStringList found;
    } cases[] = {
        {false, true, false, false, "A", {QStringLiteral("{KS-A}")}},
        {true, false, true, false, "GS", {QStringLiteral("{KS-G}"), QStringLiteral("{KS-S}")}},
        {false, false, false, true, "R", {QStringLiteral("{KS-R}")}},
        {false, false, false, false, nullptr,
         {QStringLiteral("{KS-A}"), QStringLiteral("{KS-G}"), QStringLiteral("{KS-R}"), QStringLiteral("{KS-S}")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sent ? c.sent : "none");
        w.cb_generated->setChecked(c.g);
        w.cb_accepted->setChecked(c.a);
        w.cb_cancelled->setChecked(c.s);
        w.cb_recording->setChecked(c.r);
        // Drops what was sent before, so the criteria read below belong to this click.
        takeSent();
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        const QJsonObject sent = lastSearch();
        EXPECT_EQ(sent.value(QStringLiteral("pcus_id")).toInt(), 97631);
        if (c.sent)
            EXPECT_EQ(sent.value(QStringLiteral("status")).toString(), QLatin1String(c.sent));
        else
            EXPECT_FALSE(sent.contains(QStringLiteral("status")));
        // The collected messages are added to the failure text, so a search stopped by a dialog
        // shows its reason.
        EXPECT_EQ(column(w, "comp_letter_head_id"), c.found) << dialogs.messages().join(u'|').toStdString();
    }
    // The status is shown with the language's text the search sent for it.
    w.cb_generated->setChecked(true);
    w.cb_accepted->setChecked(false);
    w.cb_cancelled->setChecked(false);
    w.cb_recording->setChecked(false);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(column(w, "status_n"), QStringList{QStringLiteral("Generált")});
}

TEST_F(CompensationSearchTest, TheOwnNumberPartnersNumberDatesAndItemNarrowTheSearch)
{
    Tfrm_comp_search w(nullptr);
    w.SetCustomer(97631);
    w.show();
    // The accepted box starts ticked and would hide three of the four letters. With all boxes off,
    // only the criterion being tried narrows the result.
    for (QCheckBox *b : {w.cb_generated, w.cb_accepted, w.cb_cancelled, w.cb_recording})
        b->setChecked(false);
    const QString own = QStringLiteral("KOMP-%1/097632").arg(year);
    // An empty "to" searches the "from" number's prefix range.
    w.ed_prefix_from->setText(own);
    takeSent();
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    const QJsonObject sent = lastSearch();
    EXPECT_EQ(sent.value(QStringLiteral("prefix")).toString(), QStringLiteral("KOMP"));
    // The typed number is split into its prefix and serial. The upper bound is the prefix with a z
    // added, so the range runs from KOMP to KOMPz, and the serial 97632 then leaves one letter.
    EXPECT_EQ(sent.value(QStringLiteral("prefix_to")).toString(), QStringLiteral("KOMPz"));
    EXPECT_EQ(sent.value(QStringLiteral("pser")).toInt(), 97632);
    EXPECT_EQ(column(w, "comp_letter_head_id"), QStringList{QStringLiteral("{KS-A}")});
    // Both ends belong to the range: 097632 to 097633 finds {KS-A} and {KS-S}, and leaves out
    // 097631 and 097634 on either side.
    w.ed_prefix_to->setText(QStringLiteral("KOMP-%1/097633").arg(year));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(column(w, "comp_letter_head_id"), (QStringList{QStringLiteral("{KS-A}"), QStringLiteral("{KS-S}")}));
    // Each criterion is cleared before the next is tried, because filled fields are applied
    // together.
    w.ed_prefix_from->clear();
    w.ed_prefix_to->clear();

    w.ed_doc_number->setText(QStringLiteral("KS-4"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(column(w, "comp_letter_head_id"), QStringList{QStringLiteral("{KS-R}")});
    w.ed_doc_number->clear();
    // This number stands on an item, not on the head: the search gives the letter that holds the
    // item.
    w.ed_item->setText(QStringLiteral("KS-S/1"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(column(w, "comp_letter_head_id"), QStringList{QStringLiteral("{KS-G}")});
    w.ed_item->clear();

    // The letters are dated four days ago: a range ending the day before finds none of them.
    const QDate dated = qiro::ClockNow().date().addDays(-4);
    // The range runs from fourteen to five days ago, so it stops one day short of the letters.
    w.de_comp_from->SetDate(qiro::ToDateTime(dated.addDays(-10)));
    w.de_comp_to->SetDate(qiro::ToDateTime(dated.addDays(-1)));
    takeSent();
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(lastSearch().value(QStringLiteral("pvalid_to")).toString(),
              dated.addDays(-1).toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 23:59:51"));
    EXPECT_TRUE(column(w, "comp_letter_head_id").isEmpty());
    // Moving only the end to the letters' own day brings in all four, which shows that the last
    // day is included.
    w.de_comp_to->SetDate(qiro::ToDateTime(dated));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(column(w, "comp_letter_head_id").size(), 4);

    // A number the server cannot split is refused before any search.
    w.ed_prefix_from->setText(QStringLiteral("??"));
    dialogs.clear();
    takeSent();
    // Called directly, not through the button, because the returned value is checked as well.
    EXPECT_FALSE(w.Search());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Bad prefix!")});
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("compensal.get_comp_lett")).isEmpty());
}

TEST_F(CompensationSearchTest, RowsAreAcceptedCancelledAndReopenedAfterTheirQuestions)
{
    Tfrm_comp_search w(nullptr);
    w.SetCustomer(97631);
    w.show();
    // The accepted box is still ticked from the start, so both {KS-G} and {KS-A} are in the grid
    // for the steps below.
    w.cb_generated->setChecked(true);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    focus(w, "{KS-G}");
    EXPECT_TRUE(w.btn_accept->isEnabled());
    // Changing is offered for a letter being recorded, not for a generated one; that has to be
    // reopened first.
    EXPECT_FALSE(w.btn_modify->isEnabled());
    // No keeps the letter as it is.
    dialogs.answerNext(mrNo);
    // The answer has to be queued before the click, because the question comes up while the click
    // is being handled.
    QTest::mouseClick(w.btn_accept, Qt::LeftButton);
    EXPECT_EQ(status("{KS-G}"), QStringLiteral("G"));
    // A refused question leaves the boxes alone as well. After the yes below, the same box is
    // found ticked.
    EXPECT_FALSE(w.cb_recording->isChecked());
    // Empties the collected messages, so that value(0) below is the question of the second click
    // and not of the first.
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.btn_accept, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Elfogadja a kompenzáló levelet?"));
    EXPECT_EQ(status("{KS-G}"), QStringLiteral("A"));
    EXPECT_TRUE(w.cb_recording->isChecked());
    // The changed letter is still the current row.
    EXPECT_EQ(w.currentId, QStringLiteral("{KS-G}"));
    // The buttons follow the new status without the row being chosen again: an accepted letter can
    // be cancelled but not accepted twice.
    EXPECT_FALSE(w.btn_accept->isEnabled());
    EXPECT_TRUE(w.btn_cancel->isEnabled());

    focus(w, "{KS-A}");
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.btn_cancel, Qt::LeftButton);
    EXPECT_EQ(status("{KS-A}"), QStringLiteral("S"));
    // A cancelled letter takes no status any more.
    EXPECT_THROW(qiro::masterdata::RunRegisterProc(QStringLiteral("pkg_comp_letter.WRITE_COMP_LETTER_HEAD"),
                                                   {{QStringLiteral("pcomp_letter_head_id"), QStringLiteral("{KS-A}")},
                                                    {QStringLiteral("pcus_id"), 97631},
                                                    {QStringLiteral("pcomp_date"), qiro::ClockNow().date()},
                                                    {QStringLiteral("pcus_doc_num"), QStringLiteral("KS-2")},
                                                    {QStringLiteral("pstatus"), QStringLiteral("R")},
                                                    {QStringLiteral("pin_out"), 1}}),
                 std::exception);
    // The refused write must leave the stored status as it was, not only report an error.
    EXPECT_EQ(status("{KS-A}"), QStringLiteral("S"));

    // Reopening a generated letter says it went out; the letter opens for changing.
    w.cb_cancelled->setChecked(false);
    // Searches again without the cancelled letters. {KS-G} is an accepted letter by now, and it is
    // the one reopened.
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    focus(w, "{KS-G}");
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.btn_reopen, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().value(0),
              QStringLiteral("A levelet már elküldték a partnernek! Visszanyitja a kompenzáló levelet?"));
    EXPECT_EQ(status("{KS-G}"), QStringLiteral("R"));
    // Reopening shows the letter in a window that does not block, so it is looked up after the
    // click. The QPointer turns null if the window is deleted.
    QPointer<Tfrm_compensation> letter = OpenCompLetter();
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->letterId, QStringLiteral("{KS-G}"));
    EXPECT_EQ(letter->mode, QStringLiteral("R"));
    EXPECT_TRUE(letter->btn_close->isEnabled());
    // Closing the letter asks whether to keep it: kept, it stays being recorded.
    OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
    // The handler above must already be in place, because close() does not return until its
    // question has been answered.
    letter->close();
    EXPECT_TRUE(keep.answered());
    // The window may go only after events have been processed, so its disappearance is awaited for
    // up to five seconds.
    QIRO_WAIT_TRUE(OpenCompLetter() == nullptr, 5000);
    EXPECT_EQ(status("{KS-G}"), QStringLiteral("R"));
}

TEST_F(CompensationSearchTest, TheLogsShowEveryChangeOfTheHeadAndTheItems)
{
    Tfrm_comp_search w(nullptr);
    w.SetCustomer(97631);
    w.show();
    w.cb_generated->setChecked(true);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    focus(w, "{KS-G}");
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.btn_accept, Qt::LeftButton);
    // Stops the test here if the accept failed, since the log read below depends on that one
    // change.
    ASSERT_EQ(status("{KS-G}"), QStringLiteral("A"));
    QStringList shown;
    // Set up before the click because the log form is modal: the handler runs while the click is
    // still waiting, copies the cells and then closes the form.
    OnModal<TZForm> log([&](TZForm *f) {
        EXPECT_EQ(f->objectName(), QStringLiteral("frm_comp_head_log"));
        auto *tv = f->findChild<TZcxGridDBTableView *>(QStringLiteral("tv"));
        ASSERT_TRUE(tv);
        for (int r = 0; r < tv->RowCount(); ++r)
            for (int c = 0; c < tv->ColumnCount(); ++c)
                if (tv->GetColumn(c)->FieldName() == QLatin1String("status") ||
                    tv->GetColumn(c)->FieldName() == QLatin1String("usr_name"))
                    shown << tv->CellText(r, c);
        f->reject();
    });
    QTest::mouseClick(w.btn_log, Qt::LeftButton);
    ASSERT_TRUE(log.answered());
    // Two cells mean a single log row, the user's name followed by the status. The letter was put
    // in by plain SQL and has no entry for that; only the accept was logged.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(1), QStringLiteral("A"));
    EXPECT_FALSE(shown.at(0).isEmpty());

    // An item changed in a letter being recorded keeps its old and new values.
    qiro::masterdata::RunRegisterProc(QStringLiteral("pkg_comp_letter.WRITE_COMP_LETTER_ITEM"),
                                      {{QStringLiteral("pcomp_letter_head_id"), QStringLiteral("{KS-R}")},
                                       {QStringLiteral("pacc_type"), 2},
                                       {QStringLiteral("pcus_id"), 97631},
                                       {QStringLiteral("pcomp_value"), 700},
                                       {QStringLiteral("pdoc_num"), QStringLiteral("KS-SZABAD")}});
    // The call above gave no item id, so the server made a new item. {KS-R} had none before, so
    // this finds exactly that one.
    const QString item = serverValue(
        QStringLiteral("select comp_letter_item_id from comp_letter_item where comp_letter_head_id = '{KS-R}'"));
    // With the item's id the same procedure changes the item instead of adding one: its value goes
    // from 700 to 650.
    qiro::masterdata::RunRegisterProc(QStringLiteral("pkg_comp_letter.WRITE_COMP_LETTER_ITEM"),
                                      {{QStringLiteral("pcomp_letter_item_id"), item.toInt()},
                                       {QStringLiteral("pcomp_letter_head_id"), QStringLiteral("{KS-R}")},
                                       {QStringLiteral("pacc_type"), 2},
                                       {QStringLiteral("pcomp_value"), 650}});
    QStringList items;
    OnModal<TZForm> itemLog([&](TZForm *f) {
        EXPECT_EQ(f->objectName(), QStringLiteral("frm_comp_item_log"));
        auto *tv = f->findChild<TZcxGridDBTableView *>(QStringLiteral("tv"));
        ASSERT_TRUE(tv);
        for (int r = 0; r < tv->RowCount(); ++r)
            for (int c = 0; c < tv->ColumnCount(); ++c)
                if (tv->GetColumn(c)->FieldName() == QLatin1String("action"))
                    items << tv->CellText(r, c);
        f->reject();
    });
    // Opened directly by the item's id, with no button involved. The call returns once the handler
    // has closed the form.
    ShowCompItemLog(&w, item.toInt());
    ASSERT_TRUE(itemLog.answered());
    // The list is not sorted here, so the order counts: the new item first, then its change.
    EXPECT_EQ(items, (QStringList{QStringLiteral("Új"), QStringLiteral("Módosítás")}));
    // The values are read from the log table in the order they were written. The cast to integer
    // drops any decimals, so the text compares as plain 700 and 650.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(cast(comp_value as integer), ' ') from (select comp_value "
                                         "from comp_letter_item_log where comp_letter_item_id = %1 order by log_id)")
                              .arg(item)),
              QStringLiteral("700 650"));
}

TEST_F(CompensationSearchTest, TheMenuRowOpensOneSearchWindowThatViewsALetter)
{
    // The opener has to be registered before Call can find it by its name.
    RegisterCompensationLetterSearch();
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_compensation_s"), {}, QStringLiteral("finance")));
    QPointer<Tfrm_comp_search> w = CompLetterSearchWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->CE_cus->isEnabled());
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_compensation_s"), {}, QStringLiteral("finance")));
    // The second call must bring back the window already open, not a second one.
    EXPECT_EQ(CompLetterSearchWindow(), w.data());
    w->SetCustomer(97631);
    w->cb_recording->setChecked(true);
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    focus(*w, "{KS-R}");
    EXPECT_TRUE(w->btn_modify->isEnabled());
    QString mode, shownId;
    // Starts as true so that the false expected below can only come from the handler having read
    // the button.
    bool closeEnabled = true;
    // Viewing opens the letter as a modal window, unlike reopening, so it has to be read and
    // closed from a handler.
    OnModal<Tfrm_compensation> view([&](Tfrm_compensation *l) {
        mode = l->mode;
        shownId = l->letterId;
        closeEnabled = l->btn_close->isEnabled();
        QTest::mouseClick(l->btn_exit, Qt::LeftButton);
    });
    // Clears the search made by the button, so the single call counted below is the one made when
    // the letter closed.
    takeSent();
    QTest::mouseClick(w->btn_view, Qt::LeftButton);
    ASSERT_TRUE(view.answered());
    // The letter window's closing runs the search again.
    EXPECT_EQ(paramsOf(takeSent(), QStringLiteral("compensal.get_comp_lett")).size(), 1);
    EXPECT_EQ(mode, QStringLiteral("S"));
    EXPECT_EQ(shownId, QStringLiteral("{KS-R}"));
    // In view mode the letter's closing button is disabled, while the reopened letter in mode R
    // has it enabled.
    EXPECT_FALSE(closeEnabled);
    EXPECT_EQ(status("{KS-R}"), QStringLiteral("R")); // viewing changes nothing
    // The window was opened without a parent and is shared through CompLetterSearchWindow, so it
    // is deleted here and not left for a later test to find.
    delete w.data();
}

TEST_F(CompensationSearchTest, ASavedDefaultSetGivesTheNewSearchWindowItsStatusBoxes)
{
    {
        // This window lives only inside the block. What the next one shows must therefore come
        // from the saved set and not from boxes still ticked here.
        Tfrm_comp_search w(nullptr);
        w.cb_generated->setChecked(true);
        w.cb_accepted->setChecked(false);
        w.cb_recording->setChecked(true);
        OnModal<Tssc_saveform> save([](Tssc_saveform *f) {
            f->e_sscname->setText(QStringLiteral("Rögzítés alatt és generált"));
            // The default mark is what makes a new window load the set by itself. The other test
            // of saved sets leaves it off and picks the set from the list.
            f->chk_default_user->setChecked(true);
            QTest::mouseClick(f->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w.btn_sscsave, Qt::LeftButton);
        ASSERT_TRUE(save.answered());
    }
    ASSERT_EQ(CompLetterSearchWindow(), nullptr);
    ShowCompLetterSearch(nullptr, 97631);
    QPointer<Tfrm_comp_search> w = CompLetterSearchWindow();
    ASSERT_TRUE(w);
    // A filled id shows that the window really took up a saved set and did not merely start with
    // similar boxes.
    EXPECT_FALSE(w->setId.isEmpty());
    EXPECT_TRUE(w->cb_generated->isChecked());
    EXPECT_FALSE(w->cb_accepted->isChecked());
    EXPECT_FALSE(w->cb_cancelled->isChecked());
    EXPECT_TRUE(w->cb_recording->isChecked());
    QTest::mouseClick(w->btn_search, Qt::LeftButton);
    // The customer came from the opening call and the statuses from the set, so a search with
    // nothing more entered finds the generated letter and the one being recorded.
    EXPECT_EQ(column(*w, "comp_letter_head_id"), (QStringList{QStringLiteral("{KS-G}"), QStringLiteral("{KS-R}")}));
    delete w.data();
}

TEST_F(CompensationSearchTest, ACriteriaSetChosenFromTheListBringsItsBoxesAndGridLayout)
{
    Tfrm_comp_search w(nullptr);
    w.show();
    TZcxGridDBColumn *memo = w.tv->ColumnByFieldName(QStringLiteral("memo"));
    ASSERT_TRUE(memo);
    // Hidden before saving, because the set keeps the grid's layout together with the boxes.
    memo->SetVisible(false);
    w.cb_cancelled->setChecked(true);
    w.cb_accepted->setChecked(false);
    {
        OnModal<Tssc_saveform> save([](Tssc_saveform *f) {
            f->e_sscname->setText(QStringLiteral("Sztornózottak megjegyzés nélkül"));
            QTest::mouseClick(f->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w.btn_sscsave, Qt::LeftButton);
        ASSERT_TRUE(save.answered());
    }
    // Everything is turned back to the opposite of what was saved, so the checks after loading
    // cannot pass unless the set is really applied.
    memo->SetVisible(true);
    w.cb_cancelled->setChecked(false);
    w.cb_accepted->setChecked(true);
    {
        OnModal<Tsscload_frm> load([](Tsscload_frm *d) {
            int row = -1;
            // Looks for the set's name in every cell, so neither its column nor its place among
            // other saved sets matters.
            for (int r = 0; r < d->tv->RowCount(); ++r)
                for (int c = 0; c < d->tv->ColumnCount(); ++c)
                    if (d->tv->CellText(r, c) == QStringLiteral("Sztornózottak megjegyzés nélkül"))
                        row = r;
            ASSERT_GE(row, 0);
            // The click goes to the viewport, which is the widget that receives the mouse in an
            // item view, at the middle of the row's first cell. That chooses the row for the OK
            // button.
            QTest::mouseClick(d->tv->viewport(), Qt::LeftButton, {},
                              d->tv->visualRect(d->tv->GridModel()->index(row, 0)).center());
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w.btn_sscload, Qt::LeftButton);
        ASSERT_TRUE(load.answered());
    }
    EXPECT_EQ(w.setName, QStringLiteral("Sztornózottak megjegyzés nélkül"));
    EXPECT_TRUE(w.cb_cancelled->isChecked());
    EXPECT_FALSE(w.cb_accepted->isChecked());
    EXPECT_FALSE(memo->Visible());
    w.SetCustomer(97631);
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_EQ(column(w, "comp_letter_head_id"), QStringList{QStringLiteral("{KS-S}")});
    // The search fills the grid again, and this must not bring the hidden column back.
    EXPECT_FALSE(memo->Visible());
}
