// The partner card's pages against the reference server, opened on Kovács Péter's
// card and driven by keys and mouse: balances, partner groups, relations, purchases,
// tenders and tasks.

#include "partnerregisterfixture.h"
#include "shell/shareddatamod.h"

#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/registers/custype.h"
#include "partners/customerpages.h"
#include "partners/customerpdppage.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QComboBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QApplication>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVariantList>
#include <QWheelEvent>

#include <algorithm>
#include <initializer_list>

namespace {

using qiro::test::click;
using qiro::test::pressKey;

// Focuses the first row whose shown text in the field equals the text, so a key or button that
// follows acts on that record. With duplicates the topmost row wins. The name has to be the whole
// cell text: a title in front of it, as in "Dr. Kovácsné Szabó Éva", is no match.
void cptFocus(TZcxGridDBTableView *tv, const char *field, const QString &text)
{
    const int row = int(GridFieldColumn(tv, field).indexOf(text));
    // A fatal assertion leaves only this helper, not the test that called it: the caller goes on
    // with the row focused before. The message prints the whole column, so a changed order or a
    // missing row can be read from the log.
    ASSERT_GE(row, 0) << text.toStdString() << " in " << GridFieldColumn(tv, field).join(u'|').toStdString();
    tv->setFocus();
    tv->SetFocusedRowIndex(row);
}

} // namespace

// Adds a typed way to open one sub-page to the register fixture. The pages belong to the fixture's
// window, so a page pointer is good only until window is reset.
class CustomerPagesTest : public PartnerRegisterTest
{
protected:
    // The page type is deduced from the member pointer, so a test gets its own page class back
    // without a cast. With modify false the card is only viewed and its insert and delete buttons
    // stay disabled; tests that change links pass true.
    template <class Page> Page *openPage(Page *TfrmCustomer::*page, bool modify = false)
    {
        return openKovacsPage(page, modify);
    }
};

TEST_F(CustomerPagesTest, BalancesShowTotalOverdueAndNotDue)
{
    TCusBalancePage *page = openPage(&TfrmCustomer::ts_account);
    // Each row holds one balance as total, overdue part and part not yet due, and the two parts
    // add up to the total: 85,000 + 30,000 = 115,000 for the incoming one, 500,000 + 1,250,000 =
    // 1,750,000 for the vehicles.
    const struct
    {
        TZCurrencyEdit *total, *overdue, *notDue;
        double t, o, n;
    } rows[] = {
        // 157,000 invoiced, 42,000 settled; the invoice of February 2025 is overdue.
        {page->cue_incoming_ballance, page->cue_incoming_ballance_lej, page->cue_incoming_ballance_nem, 115000, 85000,
         30000},
        {page->cue_outgoing_ballance, page->cue_outgoing_ballance_lej, page->cue_outgoing_ballance_nem, 60960, 60960, 0},
        {page->cue_service_balance, page->cue_service_balance_lej, page->cue_service_balance_nem, 160655, 0, 160655},
        // Both vehicle ledgers together.
        {page->cue_car_balance, page->cue_car_balance_lej, page->cue_car_balance_nem, 1750000, 500000, 1250000},
        // An advance in the partner's favour is never overdue.
        {page->cue_eloleg, page->cue_eloleg_lej, page->cue_eloleg_nem, -200000, 0, -200000},
        {page->cue_kim_nyit, page->cue_kim_nyit_lej, page->cue_kim_nyit_nem, 12000, 12000, 0},
        {page->cue_egyeb, page->cue_egyeb_lej, page->cue_egyeb_nem, 5000, 0, 5000},
    };
    // The object name is printed with each value, since one loop checks all rows and the line
    // number alone would not tell which field differs.
    for (const auto &r : rows) {
        EXPECT_DOUBLE_EQ(r.total->Value(), r.t) << r.total->objectName().toStdString();
        EXPECT_DOUBLE_EQ(r.overdue->Value(), r.o) << r.overdue->objectName().toStdString();
        EXPECT_DOUBLE_EQ(r.notDue->Value(), r.n) << r.notDue->objectName().toStdString();
        EXPECT_TRUE(r.total->ReadOnly());
    }
    // The rental balance is read but not shown.
    EXPECT_DOUBLE_EQ(page->qry()->FindField(QStringLiteral("rentcar"))->AsFloat(), 35000);
}

// The steps build on each other: the group linked first is the one the second attempt trips over,
// and its link is the one later deleted and revived. Moving a step changes what the next ones
// find.
TEST_F(CustomerPagesTest, GroupsAreLinkedRefusedRemovedAndRevived)
{
    TCusGroupsPage *page = openPage(&TfrmCustomer::ts_custype, true);
    EXPECT_EQ(GridFieldColumn(page->tv_custype, "description"), QStringList{QStringLiteral("Magánszemély")});
    ASSERT_TRUE(page->b_custype_sales_insert->isEnabled());

    // A marketing group chosen in the small chooser.
    const auto choose = [](int typeId) {
        // The handler runs later, when the dialog is up, so the type id is captured by value; a
        // reference to the parameter of choose would be dead by then.
        return [typeId](Tcustype_chose_frm *d) {
            // Selects by the id stored with the entry, not by position, so the order of the groups
            // in the chooser does not matter.
            d->cb_custype->setCurrentIndex(d->cb_custype->findData(typeId));
            click(d->b_ok);
        };
    };
    {
        // Has to stand before the click: the dialog is modal, so the click returns only after it
        // has been closed. The check of answered() then proves that the chooser really came up.
        choosertest::OnModal<Tcustype_chose_frm> chosen(choose(3));
        click(page->b_custype_sales_insert);
        ASSERT_TRUE(chosen.answered());
    }
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from custype_link where cus_id = 101 and custype_id = 3 "
                                         "and deleted is null")),
              QStringLiteral("1"));
    // The new group is listed ahead of the older one, so the rows are not in the order of linking.
    EXPECT_EQ(GridFieldColumn(page->tv_custype, "description"),
              (QStringList{QStringLiteral("Flottaügyfél"), QStringLiteral("Magánszemély")}));
    EXPECT_EQ(page->q_types()->RecordCount(), 2);

    // A second marketing group: the message names the one the partner has; no chooser.
    click(page->b_custype_sales_insert);
    // Fatal, because last() on an empty list must not be called.
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("maximum 1 lehet hozzárendelve")))
        << dialogs.messages().last().toStdString();
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Flottaügyfél")));

    // A group the partner already has.
    {
        // Unlike the second marketing group, this one is refused only after the choice: the
        // chooser opens, is confirmed, and then the message comes.
        choosertest::OnModal<Tcustype_chose_frm> chosen(choose(1));
        click(page->b_custype_insert);
        ASSERT_TRUE(chosen.answered());
    }
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Group already linked."));

    // Removed with the Delete key, then added again as the same link.
    const QString linkId = serverValue(
        QStringLiteral("select custype_link_id from custype_link where cus_id = 101 and custype_id = 3"));
    cptFocus(page->tv_custype, "description", QStringLiteral("Flottaügyfél"));
    // No answer is queued here, whereas deleting a relation on the contacts page asks first.
    pressKey(page->tv_custype, Qt::Key_Delete);
    // Deleting only marks the link with 'y'; the row stays in the table, which is what lets it be
    // revived below.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from custype_link where custype_link_id = ") + linkId),
              QStringLiteral("y"));
    EXPECT_EQ(GridFieldColumn(page->tv_custype, "description"), QStringList{QStringLiteral("Magánszemély")});
    {
        choosertest::OnModal<Tcustype_chose_frm> chosen(choose(3));
        click(page->b_custype_sales_insert);
        ASSERT_TRUE(chosen.answered());
    }
    // One text checks three things: the number of rows, the id and the mark, with '-' for null.
    // Reviving gives "1:<linkId>:-". A newly inserted second row would give a count of 2, and the
    // 'y' of the old row would show as well, because max() passes over nulls.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || ':' || max(custype_link_id) || ':' || "
                                         "coalesce(max(deleted), '-') from custype_link where cus_id = 101 and "
                                         "custype_id = 3")),
              QStringLiteral("1:") + linkId + QStringLiteral(":-"));
}

TEST_F(CustomerPagesTest, AViewedCardListsGroupsWithoutChanges)
{
    TCusGroupsPage *page = openPage(&TfrmCustomer::ts_custype);
    EXPECT_EQ(page->tv_custype->RowCount(), 1);
    // The buttons that change links are off on a viewed card, while the log, which only reads,
    // stays on.
    for (TZButton *b : {page->b_custype_insert, page->b_custype_disc_insert, page->b_custype_sales_insert,
                        page->b_custype_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(page->b_custype_log->isEnabled());
    // Switching back to the page does not read the list again.
    window->pc_others->setCurrentWidget(window->sa_finance);
    // Throws away what was sent so far, including the reads made by the first opening and by the
    // finance page. What the loop below sees was therefore sent by switching back alone.
    takeSent();
    window->pc_others->setCurrentWidget(window->ts_custype);
    for (const auto &sent : takeSent()) {
        // The parameters are searched as JSON text, so a query naming the link table is found
        // wherever it stands in the request.
        const QString body = QString::fromUtf8(QJsonDocument(sent.params).toJson());
        EXPECT_FALSE(body.contains(QStringLiteral("custype_link"))) << body.toStdString();
    }
}

// Runs one relation through delete and restore, then adds a second one of the other direction to
// reach the refusal. Ids: 8602 is the relation to Kovácsné Szabó Éva, 8601 the one to Tóth és
// Társa Bt., 8610 the one inserted here.
TEST_F(CustomerPagesTest, RelationsAreListedByDirectionAndDeletedOrRestored)
{
    TCusContactsPage *page = openPage(&TfrmCustomer::ts_contact, true);
    EXPECT_EQ(GridFieldColumn(page->tv_contact, "cus_name"),
              (QStringList{QStringLiteral("Kovácsné Szabó Éva"), QStringLiteral("Tóth és Társa Bt.")}));
    // Read together with the names above, row by row: Kovácsné Szabó Éva is the "Alárendelt" one,
    // Tóth és Társa Bt. the "Fölérendelt" one.
    EXPECT_EQ(GridFieldColumn(page->tv_contact, "cus_link_cat_name"),
              (QStringList{QStringLiteral("Alárendelt"), QStringLiteral("Fölérendelt")}));

    // Deleted relations are listed from here on, which brings in Kiss Márta. The box must stay
    // checked for the next steps, as the relation deleted below has to remain in the list to be
    // focused and restored.
    click(page->cb_contact_deleted);
    EXPECT_EQ(GridFieldColumn(page->tv_contact, "cus_name"),
              (QStringList{QStringLiteral("Kiss Márta"), QStringLiteral("Kovácsné Szabó Éva"),
                           QStringLiteral("Tóth és Társa Bt.")}));

    // The only live relation of its kind may be deleted although it is the default one.
    cptFocus(page->tv_contact, "cus_name", QStringLiteral("Kovácsné Szabó Éva"));
    // The answer is queued before the key is pressed, because the question is put while the key
    // press is still being handled.
    dialogs.answerNext(mrYes);
    pressKey(page->tv_contact, Qt::Key_Delete);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Marking record to delete - are you sure?"));
    // Expected "y/-/y": marked as deleted, default flag cleared, postal mark kept. The coalesce
    // calls are needed because joining a null with || would turn the whole text into null.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted || '/' || coalesce(default_flag, '-') || '/' || "
                                         "coalesce(postal_contact_type, '-') from cus_tree where id = 8602")),
              QStringLiteral("y/-/y"));
    // Restored again: it comes back as the default one.
    EXPECT_EQ(page->q_contacts()->Active(), true);
    cptFocus(page->tv_contact, "cus_name", QStringLiteral("Kovácsné Szabó Éva"));
    dialogs.answerNext(mrYes);
    // The same button deletes a live row and restores a deleted one; the question tells which of
    // the two is about to happen.
    click(page->b_contact_delete);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Restoring deleted record - are you sure?"));
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') || '/' || default_flag from cus_tree where "
                                         "id = 8602")),
              QStringLiteral("-/y"));

    // A second live relation above: the default one stays.
    serverSql(QStringLiteral("insert into cus_tree (id, cus_contact_type_id, cus_1, cus_2) values (8610, 1, 103, 101)"));
    click(page->cb_contact_deleted); // reloads
    cptFocus(page->tv_contact, "cus_name", QStringLiteral("Tóth és Társa Bt."));
    // The questions are recorded among the messages too. Exactly one more message therefore means
    // that the refusal came at once, without the "are you sure?" before it.
    const int before = int(dialogs.messages().size());
    click(page->b_contact_delete);
    ASSERT_EQ(dialogs.messages().size(), before + 1);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Alapértelmezett rekord nem törölhető!"));
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from cus_tree where id = 8601")),
              QStringLiteral("-"));
    // No on the question changes nothing.
    cptFocus(page->tv_contact, "cus_name", QStringLiteral("Nagy Gábor e.v."));
    dialogs.answerNext(mrNo);
    click(page->b_contact_delete);
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from cus_tree where id = 8610")),
              QStringLiteral("-"));
}

TEST_F(CustomerPagesTest, WithoutBothDirectionsOnlyPartnersOfTheSameTaxNumberShowWithTheirTitles)
{
    // Both updates have to come before the card is opened, since the page reads its rows then.
    // Partners 101 and 110 now share a tax number, although 110 was not among the relations listed
    // for 101.
    serverSql(QStringLiteral("update customer set cus_cessnum = '11223344-1-41' where cus_id in (101, 110)"));
    // A related partner is named with the title before the name.
    serverSql(QStringLiteral("update customer set cus_title_id = 1 where cus_id in (102, 110)"));
    TCusContactsPage *page = openPage(&TfrmCustomer::ts_contact);
    // Only looks for the one name, as other relations are listed at this point too.
    EXPECT_TRUE(GridFieldColumn(page->tv_contact, "cus_name").contains(QStringLiteral("Dr. Kovácsné Szabó Éva")))
        << GridFieldColumn(page->tv_contact, "cus_name").join(u'|').toStdString();
    EXPECT_FALSE(page->b_contact_insert->isEnabled());
    // Both direction boxes start checked; the two clicks clear them. The linked partners go and
    // only the one found by the tax number is left, shown as "Telephely" instead of a relation
    // type.
    click(page->cb_contact_inferior);
    click(page->cb_contact_superior);
    EXPECT_EQ(GridFieldColumn(page->tv_contact, "cus_name"), QStringList{QStringLiteral("Dr. Kováč Ján")});
    EXPECT_EQ(GridFieldColumn(page->tv_contact, "cus_contact_type_name"), QStringList{QStringLiteral("Telephely")});
    // Nothing to change or delete on such a row; it can be looked at.
    EXPECT_FALSE(page->b_contact_delete->isEnabled());
    EXPECT_FALSE(page->b_contact_log->isEnabled());
    EXPECT_TRUE(page->b_contact_show->isEnabled());
}

TEST_F(CustomerPagesTest, PurchasesAreSearchedBySalesAreaAndPeriod)
{
    // Falls inside the whole history and also after 2024.05.01, yet no expected list below holds
    // it: the search must leave it out whatever the boxes and the period say.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, inv_value, tax_value) values (8601, 3, 'SZB', 101, 'SZB-2024/000201', "
                             "'2024-07-01 00:00:00', '2024-07-01 00:00:00', 1000, 270)"));
    TCusSalesPage *page = openPage(&TfrmCustomer::ts_sale);
    // Over the whole history (the page starts on the last year).
    page->de_sale_from->SetDate(NoDate);
    page->de_sale_to->SetDate(NoDate);
    EXPECT_EQ(page->tv_sale->RowCount(), 0); // read only by the search
    EXPECT_FALSE(page->b_sale_show->isEnabled());
    click(page->b_sale_search);
    EXPECT_EQ(GridFieldColumn(page->tv_sale, "invoice_number"),
              (QStringList{QStringLiteral("MSZ-2024/000055"), QStringLiteral("KSZ-2024/000101")}));
    // Strips everything but digits, so the grid's separators do not matter. value(0) gives an
    // empty text when there is no row, which fails the comparison instead of stopping the run.
    EXPECT_EQ(GridFieldColumn(page->tv_sale, "value_brutto").value(0).remove(QRegularExpression(QStringLiteral("\\D"))),
              QStringLiteral("160655"));
    EXPECT_TRUE(page->b_sale_show->isEnabled());

    // A changed box empties the list; with no box checked nothing is found.
    const struct
    {
        std::vector<TZCheckBox *> off;
        const char *from;
        QStringList numbers;
    } cases[] = {
        {{page->cb_sale_service}, nullptr, {QStringLiteral("KSZ-2024/000101")}},
        {{}, "2024.05.01", {QStringLiteral("MSZ-2024/000055")}},
        {{page->cb_sale_new_vehicle, page->cb_sale_used_vehicle, page->cb_sale_rent_vehicle, page->cb_sale_parts,
          page->cb_sale_service, page->cb_sale_others},
         nullptr,
         {}},
    };
    for (const auto &c : cases) {
        // All six boxes are set in each round, not just those to clear, so no case inherits the
        // state left by the one before.
        for (TZCheckBox *box : {page->cb_sale_new_vehicle, page->cb_sale_used_vehicle, page->cb_sale_rent_vehicle,
                                page->cb_sale_parts, page->cb_sale_service, page->cb_sale_others})
            box->setChecked(std::find(c.off.begin(), c.off.end(), box) == c.off.end());
        page->de_sale_from->SetDate(c.from ? qiro::ToDateTime(QDate::fromString(QString::fromLatin1(c.from),
                                                                                 QStringLiteral("yyyy.MM.dd")))
                                           : NoDate);
        // Each case differs from the state before it in at least one box or in the date, so the
        // list must have been emptied before the search button is pressed.
        EXPECT_EQ(page->tv_sale->RowCount(), 0);
        click(page->b_sale_search);
        EXPECT_EQ(GridFieldColumn(page->tv_sale, "invoice_number"), c.numbers) << page->LastCondition().toStdString();
    }
    // This is the condition of the last case, with no box checked. A comparison with null is never
    // true in SQL, so the query stays valid and finds nothing.
    EXPECT_TRUE(page->LastCondition().contains(QStringLiteral("in (null)")));
    EXPECT_TRUE(page->LastCondition().contains(QStringLiteral("inv.own = 'Y'")));
}

TEST_F(CustomerPagesTest, TendersAreSearchedByState)
{
    TCusTenderPage *page = openPage(&TfrmCustomer::ts_tender);
    page->de_tender_from->SetDate(NoDate);
    page->de_tender_to->SetDate(NoDate);
    click(page->b_tender_search);
    EXPECT_EQ(GridFieldColumn(page->tv_tender, "bid_number"),
              (QStringList{QStringLiteral("AJ-2025-0011"), QStringLiteral("AJ-2026-0031"),
                           QStringLiteral("AJ-2026-0038")}));
    // In the same row order as the numbers above: the Focus belongs to AJ-2025-0011.
    EXPECT_EQ(GridFieldColumn(page->tv_tender, "model"),
              (QStringList{QStringLiteral("Focus"), QStringLiteral("Kuga"), QStringLiteral("Kuga")}));
    EXPECT_EQ(page->q_tender()->FindField(QStringLiteral("orig_guid"))->AsInteger(), 3);
    // A state box changed empties the list until it is searched with the new states.
    click(page->cb_tender_live);
    EXPECT_EQ(page->tv_tender->RowCount(), 0);
    EXPECT_FALSE(page->b_tender_show->isEnabled());
    click(page->b_tender_search);
    // Without the live state AJ-2026-0038 drops out, and the other two stay in their order.
    EXPECT_EQ(GridFieldColumn(page->tv_tender, "bid_number"),
              (QStringList{QStringLiteral("AJ-2025-0011"), QStringLiteral("AJ-2026-0031")}));
    // A date after every tender empties the list.
    page->de_tender_from->SetDate(qiro::ToDateTime(QDate(2099, 1, 1)));
    // The button goes off with the date change itself, before the search has run.
    EXPECT_FALSE(page->b_tender_show->isEnabled());
    click(page->b_tender_search);
    EXPECT_EQ(page->tv_tender->RowCount(), 0);
}

// The purchases and the tenders start on the last year; their "&---" button chooses
// another period in the date-interval dialog, and the list is read again by the search.
TEST_F(CustomerPagesTest, PurchasesAndTendersStartOnTheLastYearAndTheirPeriodIsChosen)
{
    const QDate today = qiro::ClockToday();
    const auto day = [](TZDateEdit *e) { return qiro::partners::CardPageDate(e); };
    const struct
    {
        const char *page, *button;
    } cases[] = {{"ts_sale", "ZButton1"}, {"ts_tender", "ZButton2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        // The two page types differ, and the conditional operator needs a common type: one branch
        // is cast to QWidget and the other converts to it.
        QWidget *page = c.page == std::string("ts_sale") ? static_cast<QWidget *>(openPage(&TfrmCustomer::ts_sale))
                                                          : openPage(&TfrmCustomer::ts_tender);
        // The fields are found by object name, so the names here have to match those given to the
        // widgets.
        auto *from = page->findChild<TZDateEdit *>(c.page == std::string("ts_sale") ? "de_sale_from" : "de_tender_from");
        auto *to = page->findChild<TZDateEdit *>(c.page == std::string("ts_sale") ? "de_sale_to" : "de_tender_to");
        ASSERT_TRUE(from && to);
        // The period counts both ends, so 364 days back makes 365 days in all: for 10 March 2026
        // it starts on 11 March 2025.
        EXPECT_EQ(day(from), today.addDays(-364));
        EXPECT_EQ(day(to), today);
        auto *button = page->findChild<TZButton *>(QLatin1String(c.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("&---"));
        // Chooses the current day and confirms. The start then moves from 364 days ago to today,
        // which shows that the dialog's choice was written back into the page's fields.
        choosertest::OnModal<TfrmDateInterval> dialog([](TfrmDateInterval *d) {
            QTest::mouseClick(d->btnActualDay, Qt::LeftButton);
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        click(button);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(day(from), today);
        EXPECT_EQ(day(to), today);
        // Closes the card so that the next round opens one of its own. The page, field and button
        // pointers of this round are dead after it.
        window.reset();
    }
}

TEST_F(CustomerPagesTest, TasksAreSearchedByStateAndOwner)
{
    TCusTaskPage *page = openPage(&TfrmCustomer::ts_task, true);
    EXPECT_EQ(page->dbcmb_task_category->currentText(), QStringLiteral("Nyitott"));
    EXPECT_TRUE(page->b_task_insert->isEnabled());
    // The calendar button needs a task in the list; it comes on after the search below.
    EXPECT_FALSE(page->b_task_calendar->isEnabled());
    click(page->b_task_search);
    EXPECT_EQ(GridFieldColumn(page->tv_task, "subject"), QStringList{QStringLiteral("Téligumi ajánlat")});
    EXPECT_TRUE(page->b_task_calendar->isEnabled());

    // The first entry does not limit the state: the same search then finds the done task besides
    // the open one. As on the other pages, the change alone empties the list.
    page->dbcmb_task_category->setCurrentIndex(0);
    EXPECT_EQ(page->tv_task->RowCount(), 0);
    click(page->b_task_search);
    EXPECT_EQ(GridFieldColumn(page->tv_task, "subject"),
              (QStringList{QStringLiteral("Téligumi ajánlat"), QStringLiteral("Szervizidőpont egyeztetése")}));
    // The administrator's own tasks: he is the worker of the done one.
    click(page->cb_task_just_own);
    click(page->b_task_search);
    EXPECT_EQ(GridFieldColumn(page->tv_task, "subject"), QStringList{QStringLiteral("Szervizidőpont egyeztetése")});
    EXPECT_EQ(GridFieldColumn(page->tv_task, "cus_link_name"), QStringList{QStringLiteral("Kiss Anna")});
}

namespace {

// The widgets a layout places, through its nested layouts.
void cptLaidOut(QLayout *layout, QList<QWidget *> &out)
{
    // The null check ends the recursion: a spacer is neither widget nor layout, so it arrives here
    // as a null layout and adds nothing. Hidden widgets are collected as well; the caller sorts
    // them out.
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget())
            out << item->widget();
        else
            cptLaidOut(item->layout(), out);
    }
}

// The visible widgets the container's layout places keep at least their minimum
// height and lie apart; the same inside each of them that lays out widgets of its own.
// Gives the widgets placed directly.
QList<QWidget *> cptExpectRowsApart(QWidget *container)
{
    QList<QWidget *> placed, shown;
    cptLaidOut(container->layout(), placed);
    // Visibility is asked relative to the container, so a row counts as shown even if the
    // container's own page is not the current one.
    for (QWidget *c : placed)
        if (c->isVisibleTo(container))
            shown << c;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // The smaller of the two hints is the limit, for widgets whose preferred height lies below
        // their minimum hint: with hints of 24 and 20, a height of 20 still passes.
        EXPECT_GE(shown[i]->height(), std::min(shown[i]->minimumSizeHint().height(), shown[i]->sizeHint().height()))
            << container->objectName().toStdString() << ": " << shown[i]->objectName().toStdString();
        // Starting at i + 1 compares each pair once. The geometries can be compared directly
        // because widgets placed by one layout and its nested layouts share the same parent. Rows
        // that merely touch do not intersect.
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << container->objectName().toStdString() << ": " << shown[i]->objectName().toStdString() << " / "
                << shown[j]->objectName().toStdString();
        // Goes down into group boxes and the like; the widgets found there are checked but not
        // added to the result, so the row counts of the caller hold the direct ones only.
        if (shown[i]->layout())
            cptExpectRowsApart(shown[i]);
    }
    return shown;
}

} // namespace

// The finance, others and data-protection pages carry more rows than a 1000 pixel high
// card shows: their rows keep their heights and the page scrolls, instead of captions
// and fields lying over each other.
TEST_F(CustomerPagesTest, TallPagesKeepTheirRowsApartInAShortWindow)
{
    openPage(&TfrmCustomer::sa_finance, true);
    TfrmCustomer *w = window.get();
    w->resize(1600, 1000);
    w->show();
    // For the finance page the tab is itself the scroll area and the body is the widget inside it;
    // for the other two the scroll area lies within the tab. The loop reaches it from the body, so
    // both arrangements are handled alike.
    const struct
    {
        QWidget *tab, *body;
        QList<QWidget *> fields; // among the rows shown
        int rows;                // at least this many widgets placed on the body
    } pages[] = {
        {w->sa_finance,
         w->ts_finance,
         {w->dbcmb_finance_paytype, w->m_finance_bank_accounts, w->cue_finance_def_transit_time, w->e_tax_stock_place,
          w->cb_SHIPMENT_NOTE_WITHOUT_PRICE},
         21},
        {w->ts_others, w->ts_others_body, {w->grpb_approach, w->grpb_shipment, w->grpb_fleet, w->cb_DEAD_FLAG}, 6},
        {w->ts_personal_data_protection,
         w->findChild<QWidget *>(QStringLiteral("ts_personal_data_protection_body")),
         {w->ts_personal_data_protection->grpbPersonalDataProtection},
         1},
    };
    for (const auto &page : pages) {
        ASSERT_NE(page.body, nullptr) << page.tab->objectName().toStdString();
        w->pc_others->setCurrentWidget(page.tab);
        // Sizes are settled only after the page is current and the posted layout requests have
        // been handled. Measuring without these steps could read the heights of an earlier layout.
        QApplication::processEvents();
        w->layout()->activate();
        QApplication::processEvents();
        ASSERT_EQ(w->pc_others->currentWidget(), page.tab);
        // A scroll area keeps its widget inside a viewport, so the area is the parent's parent.
        // The cast gives null if the body is not placed that way.
        auto *area = qobject_cast<QScrollArea *>(page.body->parentWidget()->parentWidget());
        ASSERT_NE(area, nullptr) << page.tab->objectName().toStdString();
        ASSERT_EQ(area->widget(), page.body);
        EXPECT_GE(page.body->height(), page.body->minimumSizeHint().height()) << page.tab->objectName().toStdString();
        const QList<QWidget *> shown = cptExpectRowsApart(page.body);
        for (QWidget *field : page.fields)
            EXPECT_TRUE(shown.contains(field)) << field->objectName().toStdString();
        EXPECT_GE(shown.size(), page.rows) << page.tab->objectName().toStdString();
        // What does not fit is reached by scrolling.
        if (page.body->height() > area->viewport()->height()) {
            EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << page.tab->objectName().toStdString();
        }
    }

    // The wheel over a choice without the focus scrolls the page and leaves the choice.
    w->pc_others->setCurrentWidget(w->sa_finance);
    QApplication::processEvents();
    QComboBox *paytype = w->dbcmb_finance_paytype;
    ASSERT_GT(paytype->count(), 1);
    // Starts on the first entry, so that a downward step taken by mistake would show as index 1.
    // That is also why at least two entries are required above.
    paytype->setCurrentIndex(0);
    w->b_save->setFocus();
    QScrollBar *bar = w->sa_finance->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the finance page fits; nothing to scroll";
    bar->setValue(0);
    const QPoint at = paytype->rect().center();
    // One notch of an ordinary wheel, turned downwards: 120 units of angle, the negative sign
    // meaning down. The pixel delta is left empty, as with a plain mouse.
    QWheelEvent down(at, paytype->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(paytype, &down);
    EXPECT_EQ(paytype->currentIndex(), 0);
    EXPECT_FALSE(paytype->hasFocus());
    EXPECT_GT(bar->value(), 0);
    // With the focus the wheel chooses, as in any combo box.
    paytype->setFocus();
    // A second event is built instead of sending the first again: the page has scrolled since, so
    // the global position of the box is another one.
    QWheelEvent focused(at, paytype->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(paytype, &focused);
    EXPECT_EQ(paytype->currentIndex(), 1);
}

// "Partner sablonok" opens the partner templates for the partner shown on the card.
TEST_F(CustomerPagesTest, PartnerTemplatesOpenForThePartnerShown)
{
    QVariantList opened;
    int calls = 0;
    // Takes the place of the opener that the button looks up by name, and records the call. Calls
    // are counted besides keeping the arguments, since a second opening would overwrite them
    // unnoticed.
    TModuleOpeners::Register(QStringLiteral("ShowCustomerPrintTemplates"), [&](QWidget *, const QVariantList &args) {
        ++calls;
        opened = args;
        return true;
    });
    openPage(&TfrmCustomer::sa_finance);
    TfrmCustomer *w = window.get();
    ASSERT_TRUE(w->btnReports->isVisibleTo(w));
    click(w->btnReports);
    TModuleOpeners::Unregister(QStringLiteral("ShowCustomerPrintTemplates"));
    EXPECT_EQ(calls, 1);
    // The partner's id is the only argument passed; 101 is the card opened by the fixture.
    EXPECT_EQ(opened, (QVariantList{101}));
}

// The task dates start empty; their "&---" button chooses the period in the same dialog.
TEST_F(CustomerPagesTest, TheTaskPeriodIsChosenInTheDateIntervalDialog)
{
    TCusTaskPage *page = openPage(&TfrmCustomer::ts_task, true);
    const auto day = [](TZDateEdit *e) { return qiro::partners::CardPageDate(e); };
    // An invalid date is how an empty date field reads, in contrast to the purchases and tenders,
    // which start with a period filled in.
    EXPECT_FALSE(day(page->de_task_from).isValid());
    auto *button = page->findChild<TZButton *>(QStringLiteral("rb_regdate"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("&---"));
    choosertest::OnModal<TfrmDateInterval> dialog([](TfrmDateInterval *d) {
        QTest::mouseClick(d->btnActualDay, Qt::LeftButton);
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    click(button);
    EXPECT_TRUE(dialog.answered());
    EXPECT_EQ(day(page->de_task_from), qiro::ClockToday());
    EXPECT_EQ(day(page->de_task_to), qiro::ClockToday());
}

// The incoming balance belongs to the supplier side, the others to the customer side:
// each shows with a right of its side.
TEST_F(CustomerPagesTest, EachBalanceShowsWithARightOfItsSide)
{
    // Ends with a comma on purpose: the right under test is appended to it as the last item of the
    // list.
    const QString basic = QStringLiteral("customer_view,cus_gdpr_basic_doc_data_read,cus_gdpr_sales_contact_read,"
                                         "cus_gdpr_contract_data_read,");
    // One right is a query right and the other a modifying one, so either sort is enough to show
    // the balances of its own side. Each round also checks that the other side stays hidden.
    for (const char *right : {"account_query_supplier", "account_mod_customer"}) {
        SCOPED_TRACE(right);
        const bool supplier = std::string(right) == "account_query_supplier";
        SetIsSuperUser(false);
        // The rights are set before the card is opened, and the card is closed at the end of each
        // round, so that each opening meets its own set of rights.
        SetUserRights(basic + QLatin1String(right));
        TCusBalancePage *page = openPage(&TfrmCustomer::ts_account);
        // isVisible() is false for a field on a hidden page too. Without this check the fields
        // expected to be hidden would pass for the wrong reason.
        ASSERT_TRUE(page->isVisible());
        for (TZCurrencyEdit *e : {page->cue_incoming_ballance, page->cue_incoming_ballance_lej})
            EXPECT_EQ(e->isVisible(), supplier) << e->objectName().toStdString();
        for (TZCurrencyEdit *e : {page->cue_outgoing_ballance, page->cue_service_balance_nem, page->cue_car_balance,
                                  page->cue_eloleg, page->cue_kim_nyit_lej, page->cue_egyeb})
            EXPECT_EQ(e->isVisible(), !supplier) << e->objectName().toStdString();
        window.reset();
    }
}

TEST_F(CustomerPagesTest, TheCardOpensAgainOnTheSubPageLastShownAndANewPartnerOnTheFinances)
{
    TCusContactsPage *page = openPage(&TfrmCustomer::ts_contact);
    click(window->b_back);
    ASSERT_EQ(window->pc_main->currentWidget(), window->ts_customer_search);
    // Enter in the search list opens the partner of the focused row again. The window is the same
    // one, so the page pointer taken at the start can still be compared.
    pressKey(window->tvSearch, Qt::Key_Return);
    ASSERT_EQ(window->pc_main->currentWidget(), window->ts_customer_data);
    EXPECT_EQ(window->pc_others->currentWidget(), page);
    // The page shown is read for the partner, as if the user had chosen it.
    EXPECT_EQ(GridFieldColumn(page->tv_contact, "cus_name"),
              (QStringList{QStringLiteral("Kovácsné Szabó Éva"), QStringLiteral("Tóth és Társa Bt.")}));

    click(window->b_back);
    click(window->b_customer_insert);
    // An enabled save button shows that the new card is really being edited; if it was refused,
    // the recorded messages tell why.
    ASSERT_TRUE(window->b_save->isEnabled()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(window->pc_others->currentWidget(), window->sa_finance);
    dialogs.answerNext(mrNo);
    click(window->b_cancel);
    // Abandoned, the next card opens on the finances too.
    pressKey(window->tvSearch, Qt::Key_Return);
    EXPECT_EQ(window->pc_others->currentWidget(), window->sa_finance);
}
