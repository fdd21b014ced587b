// The consignment settlement list against the reference server, opened from the menu's
// opener: the settlements of a period are generated for the chosen buyer (once: a second
// run settles nothing again), listed under "Not assigned" or "Assigned", one day's
// vouchers found whatever their time, and each selected voucher printed on its own.

#include "base/datetext.h"
#include "base/numbertext.h"
#include "chooserfixture.h"
#include "textprinters.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "parts/core/consignlist.h"
#include "parts/registers/registeropeners.h"
#include "parts/reports/consignlist.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDate>
#include <QDateTime>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using choosertest::OnModal;

namespace {

// Seeds the reference server with one consignment buyer, five stock issues and a finished February
// settlement, and holds the helpers that fill the window's dates and read its grid. The ids from
// 69501 on and the "Teszt Bizományos 695" name keep these rows apart from other data, so a test
// can count its own vouchers.
class ConsignListTest : public choosertest::ChooserSessionTest
{
protected:
    // The openers are registered here because the tests reach the window by its opener name, and
    // that name has to be known before the first call.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The name and the address parts are printed on the settlement; the first test looks for
        // each of them on February's page.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address, cus_postcode) values "
                                 "(69501, 'Teszt Bizományos 695 Kft.', 'Szeged', 'Tisza Lajos krt. 9.', '6720')"));
        // Two articles, so that March's sheet has one line summed from two issues (T695-SZURO) and
        // one taken from a single issue (T695-GYERTYA).
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) "
                                 "values (69501, 'T695-SZURO', 'Teszt olajszűrő', 2, 1), (69502, 'T695-GYERTYA', "
                                 "'Teszt gyertya', 2, 1)"));
        // Three issues from a consignment warehouse in March 2019 (one of another buyer),
        // one from an ordinary warehouse.
        serverSql(QStringLiteral(
            "insert into storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, movetype_id, "
            "move_date, from_site, from_storetype_id, from_cus_id) values (69501, 69500, 69501, 2, 1500, 4, "
            "'2019-03-05 09:00:00', 1, 4, 69501), (69502, 69500, 69501, 3, 1500, 4, '2019-03-20 16:00:00', 1, 4, "
            "69501), (69503, 69500, 69502, 4, 800, 4, '2019-03-31 18:30:00', 1, 4, 69501), (69504, 69500, 69502, "
            "9, 800, 4, '2019-03-12 10:00:00', 1, 4, 8301), (69505, 69500, 69502, 7, 800, 4, '2019-03-12 "
            "10:00:00', 1, 1, 69501)"));
        // February's settlement, fully assigned, dated late in its day.
        serverSql(QStringLiteral(
            "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id, movetype, "
            "voucher_date, site_id, supply_voucher_number) values (69510, 'BIZ', 2019, 69510, 69501, 15, "
            "'2019-02-28 23:10:00', 1, '2019.02.01 - 2019.02.28')"));
        // certified_quantity equals quantity, 5 of 5, so no part of this voucher is left open and
        // the list shows it as assigned.
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, "
                                 "certified_quantity, certified_purchprice, movetype_id, move_date, from_site) values "
                                 "(69510, 69510, 69502, 5, 5, 800, 15, '2019-02-28 00:00:00', 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsRegisterOpeners();
    }

    // Fills both ends of the period with the midnight of the given days, converted to the date
    // type the edits take.
    static void setDates(Tconsign_list_frm *w, const QDate &from, const QDate &to)
    {
        w->de_from->SetDate(qiro::ToDateTime(from.startOfDay()));
        w->de_to->SetDate(qiro::ToDateTime(to.startOfDay()));
    }

    // Reads one column as displayed text in row order, so two lists taken from the same grid match
    // by index. The field has to belong to a column of the view, since that column's index is used
    // for each row. An empty grid gives an empty list.
    static QStringList column(TZcxGridDBTableView *grid, const char *field)
    {
        QStringList out;
        TZcxGridDBColumn *col = grid->ColumnByFieldName(QString::fromLatin1(field));
        for (int r = 0; r < grid->RowCount(); ++r)
            out << grid->CellText(r, col->Index());
        return out;
    }

    // The test buyer's vouchers among the rows.
    static QStringList ours(TZcxGridDBTableView *grid)
    {
        QStringList out;
        // Both lists have one entry per grid row, which is why one index serves for the name and
        // the number.
        const QStringList names = column(grid, "CUS_NAME"), numbers = column(grid, "VOUCHER_NUMBER");
        for (int r = 0; r < names.size(); ++r)
            if (names.at(r).startsWith(QStringLiteral("Teszt Bizományos 695")))
                out << numbers.at(r);
        return out;
    }
};

// Takes one window through generating, searching, generating again and printing. The window is
// modal: the opener call further down returns after the handler has rejected it, so the handler
// stores what it sees in locals and most expectations follow after the call.
TEST_F(ConsignListTest, GeneratesListsAndPrintsTheSettlementsOfAPeriod)
{
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("consign.pdf"));
    // The backend is shared by the whole program, so the guard puts the previous one back. It is
    // declared after printers and therefore runs before printers is destroyed, which leaves no
    // pointer to a dead object behind.
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    // Stands in for the customer chooser: it hands the name back through text and returns the id
    // 69501, so no chooser window has to be driven.
    TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(), [](QWidget *, int, QString &text, int) {
        text = QStringLiteral("Teszt Bizományos 695 Kft.");
        return 69501;
    });
    QDate openFrom, openTo;
    // Each flag starts as the opposite of what is expected, so a handler that stopped early cannot
    // pass by its defaults.
    bool generateWithoutFrom = true, generateWithDates = false, printBeforeSearch = true;
    QStringList notAssigned, assigned, both, oneDay, afterSecondRun;
    int prints = 0;
    // Has to exist before the opener is called, because that call does not come back while the
    // window is open.
    OnModal<Tconsign_list_frm> user([&](Tconsign_list_frm *w) {
        openFrom = qiro::ToOptionalQDate(w->de_from->Date());
        openTo = qiro::ToOptionalQDate(w->de_to->Date());
        // Alt+Down calls up the chooser from the edit, and the override answers it with the test
        // buyer.
        QTest::keyClick(w->ce_cus, Qt::Key_Down, Qt::AltModifier);
        w->de_from->setText(QString());
        // An emptied start date has to disable generating; the button is read again once both
        // dates are in.
        generateWithoutFrom = w->b_generate->isEnabled();
        setDates(w, QDate(2019, 3, 1), QDate(2019, 3, 31));
        generateWithDates = w->b_generate->isEnabled();
        // Read before the first search, while there is no row to print.
        printBeforeSearch = w->b_print->isEnabled();
        QTest::mouseClick(w->b_generate, Qt::LeftButton);
        // The period's settlement is not assigned yet; February's is.
        setDates(w, QDate(2019, 2, 1), QDate(2019, 3, 31));
        // Both boxes start checked, so this click takes the assigned vouchers out and leaves
        // March's new one.
        QTest::mouseClick(w->chk_assigned, Qt::LeftButton);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        notAssigned = ours(w->tv);
        // Unchecking the other one too checks the first again.
        QTest::mouseClick(w->chk_notassigned, Qt::LeftButton);
        // With the second box cleared as well, the window turns this one back on, so "Assigned"
        // alone is in force and February's voucher is expected.
        EXPECT_TRUE(w->chk_assigned->isChecked());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        assigned = ours(w->tv);
        // Checks the box again; with both on, the list is not narrowed by assignment and has two
        // vouchers.
        QTest::mouseClick(w->chk_notassigned, Qt::LeftButton);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        both = ours(w->tv);
        // One day: February's voucher dated late that evening.
        setDates(w, QDate(2019, 2, 28), QDate(2019, 2, 28));
        // The voucher is dated 23:10, so comparing it with the midnight of 28 February would miss
        // it.
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        oneDay = ours(w->tv);
        // Running March again settles nothing twice.
        setDates(w, QDate(2019, 3, 1), QDate(2019, 3, 31));
        QTest::mouseClick(w->b_generate, Qt::LeftButton);
        // February is put back into the range so that the count can be compared with the two
        // vouchers found before the second run.
        setDates(w, QDate(2019, 2, 1), QDate(2019, 3, 31));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        afterSecondRun = ours(w->tv);
        QTest::mouseClick(w->b_selectall, Qt::LeftButton);
        {
            // The printer is asked for once per voucher. Two vouchers are selected, so two
            // handlers have to be waiting before b_print is clicked.
            OnModal<Tfrm_choose_printer> choose([&](Tfrm_choose_printer *d) {
                ++prints;
                d->b_printerClick();
            });
            OnModal<Tfrm_choose_printer> second([&](Tfrm_choose_printer *d) {
                ++prints;
                d->b_printerClick();
            });
            QTest::mouseClick(w->b_print, Qt::LeftButton);
        }
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_consign_list"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    // The window opens on the previous whole month. On 15 January 2020 first would be 2020-01-01,
    // which gives 2019-12-01 for the start and 2019-12-31 for the end.
    const QDate first(qiro::ClockToday().year(), qiro::ClockToday().month(), 1);
    EXPECT_EQ(openFrom, first.addMonths(-1));
    EXPECT_EQ(openTo, first.addDays(-1));
    EXPECT_FALSE(generateWithoutFrom);
    EXPECT_TRUE(generateWithDates);
    EXPECT_FALSE(printBeforeSearch);
    ASSERT_EQ(notAssigned.size(), 1) << dialogs.messages().join(u'|').toStdString();
    // The number is prefix, year and the serial padded to six digits: BIZ, 2019 and 69510 give
    // BIZ-2019/069510.
    EXPECT_EQ(assigned, QStringList{QStringLiteral("BIZ-2019/069510")}) << assigned.join(u',').toStdString();
    EXPECT_EQ(both.size(), 2);
    EXPECT_EQ(oneDay, assigned);
    EXPECT_EQ(afterSecondRun.size(), 2);
    // The settlement took the three consignment issues of the buyer, not the ordinary one
    // nor the other buyer's.
    const QString settled = QStringLiteral("(select voucher_id from voucher where movetype = 15 and cus_id = 69501 "
                                           "and voucher_id <> 69510)");
    // February's seeded voucher and one from the first March run. A second run that settled again
    // would make it three.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from voucher where movetype = 15 and cus_id = 69501")),
              QStringLiteral("2"));
    // Each generated line keeps the id of the issue it settles in original_id. The inner query
    // sorts them so that the joined text has a fixed order.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(original_id) from (select original_id from storemove "
                                         "where voucher_id in ") +
                          settled + QStringLiteral(" order by original_id)")),
              QStringLiteral("69501,69502,69503"));
    // The settlement is dated the last day of its period at midnight and keeps the period as text,
    // in the form of February's seeded voucher.
    EXPECT_EQ(serverValue(QStringLiteral("select voucher_date || '|' || supply_voucher_number from voucher where "
                                         "voucher_id in ") +
                          settled),
              QStringLiteral("2019-03-31 00:00:00|2019.03.01 - 2019.03.31"));
    // Asserted rather than expected, because the two texts are read by index right after.
    ASSERT_EQ(printers.texts.size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(prints, 2);
    // One print per voucher in grid order (by serial: March's new one comes first), March's
    // with the lines of an article summed: 5 x 1500 and 4 x 800.
    const QString march = printers.texts.at(0), feb = printers.texts.at(1);
    // The literals hold accented letters, so they are decoded as UTF-8. The period line joins the
    // voucher number with the stored supply_voucher_number.
    for (const char *expected : {"Bizományosi elszámolás", "Eladó", "Vevő", "Teszt Bizományos 695 Kft.", "Szeged",
                                 "Tisza Lajos krt. 9.", "6720", "Elszámolási időszak: BIZ-2019/069510 2019.02.01 - "
                                 "2019.02.28", "T695-GYERTYA", "Összérték:"})
        EXPECT_TRUE(feb.contains(QString::fromUtf8(expected))) << expected << " in " << feb.toStdString();
    EXPECT_TRUE(march.contains(QStringLiteral("T695-SZURO"))) << march.toStdString();
    EXPECT_TRUE(march.contains(QStringLiteral("2019.03.01 - 2019.03.31"))) << march.toStdString();
    // The session's number format, whatever the machine's locale (its no-break thousands
    // separator read back from the page as a blank).
    EXPECT_TRUE(march.contains(qiro::AmountText(10700, 2).simplified())) << march.toStdString();
    // The line of T695-SZURO: 2 x 1500 and 3 x 1500 make 7500. With 3200 for T695-GYERTYA the
    // sheet totals 10700.
    EXPECT_TRUE(march.contains(qiro::AmountText(7500, 2).simplified())) << march.toStdString();
    EXPECT_TRUE(march.contains(QStringLiteral("Nyomtatás dátuma ") + qiro::ShortDateText(qiro::ClockToday())))
        << march.toStdString();
}

// Generating is tied to site 1, the user's own, and to a complete period. The handler switches the
// site there and back before it empties a date, so each condition is seen alone.
TEST_F(ConsignListTest, GeneratesOnlyForTheOwnSiteAndWithBothDates)
{
    serverSql(QStringLiteral("insert into site (site_id, code, name, site_name) values (69502, '695', 'Teszt "
                             "telephely 695', 'Teszt telephely 695')"));
    bool otherSite = true, backToOwn = false;
    int sites = 0;
    QStringList shown;
    // Drops the requests recorded so far, so the check at the end sees just what this window sent.
    takeSent();
    OnModal<Tconsign_list_frm> user([&](Tconsign_list_frm *w) {
        // The site box as a main window with its site field shows it.
        w->l_site->show();
        w->dbc_site->show();
        sites = w->dbc_site->count();
        // Selects the added site by its id; the own site comes back the same way with id 1.
        w->dbc_site->setCurrentIndex(w->dbc_site->findData(69502));
        otherSite = w->b_generate->isEnabled();
        // Without both dates the button says so and leaves the server alone.
        w->dbc_site->setCurrentIndex(w->dbc_site->findData(1));
        backToOwn = w->b_generate->isEnabled();
        w->de_to->setText(QString());
        // The handler is called directly, so its own check of the dates runs whatever the button's
        // enabled state is.
        w->b_generateClick();
        shown = dialogs.messages();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_consign_list"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    // The own site and the added one. Without the second entry findData would give -1, and the
    // button would have been read with no site selected.
    ASSERT_GE(sites, 2);
    EXPECT_FALSE(otherSite);
    EXPECT_TRUE(backToOwn);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.at(0).contains(QStringLiteral("mindkét dátumát"))) << shown.at(0).toStdString();
    EXPECT_TRUE(qiro::test::paramsOf(takeSent(), QStringLiteral("CONSIGNATION_LIST")).isEmpty());
}

// The conditions of the list: one day matched on its day, an open start, the assignment
// boxes and a typed buyer name.
TEST(ConsignListSql, BuildsItsConditionsAsParameters)
{
    using qiro::parts::ConsignListSql;
    using qiro::parts::TConsignListFilter;
    const QDate day(2019, 3, 5);
    // The text has to contain each fragment in present and none of those in absent; name tells the
    // cases apart in a failure message.
    struct Case
    {
        const char *name;
        TConsignListFilter filter;
        QStringList present, absent;
    };
    TConsignListFilter sameDay;
    // Equal ends fold into one equality on :pdate1. Cutting the time off the voucher's date lets
    // any hour of that day match.
    sameDay.dateFrom = sameDay.dateTo = day;
    TConsignListFilter onlyTo;
    onlyTo.dateTo = day;
    TConsignListFilter assignedOnly;
    // Leaves the assigned vouchers, those for which the storemove subquery finds no row; clearing
    // assigned instead turns the condition into a plain exists.
    assignedOnly.notAssigned = false;
    TConsignListFilter openOnly;
    openOnly.assigned = false;
    TConsignListFilter typed;
    // The blanks around the name and the quote inside it test the trimming and that the text
    // travels as a parameter.
    typed.customerText = QStringLiteral(" O'Brien ");
    // The same-day case also covers the default boxes: with both on, no exists condition may
    // appear.
    const Case cases[] = {
        {"same day", sameDay, {"trunc(v.voucher_date) = :pdate1"}, {":pdate2", "exists"}},
        {"only to", onlyTo, {"trunc(v.voucher_date) <= :pdate2"}, {":pdate1"}},
        {"assigned", assignedOnly, {"not exists (select 1 from storemove m"}, {}},
        {"not assigned", openOnly, {"and exists (select 1 from storemove m"}, {"not exists"}},
        {"typed buyer", typed, {"nls_upper(c.cus_name) like nls_upper(:pcus_name)"}, {"O'Brien"}},
    };
    for (const Case &c : cases) {
        const qiro::parts::TPartsSql q = ConsignListSql(c.filter);
        for (const QString &p : c.present)
            EXPECT_TRUE(q.sql.contains(p)) << c.name << ": " << q.sql.toStdString();
        for (const QString &a : c.absent)
            EXPECT_FALSE(q.sql.contains(a)) << c.name << ": " << q.sql.toStdString();
    }
    // " O'Brien " is trimmed and gets a closing %, so the search matches names that begin with the
    // text. The quote stays single, as a parameter needs no escaping.
    EXPECT_EQ(ConsignListSql(typed).params.value(QStringLiteral("pcus_name")).toString(), QStringLiteral("O'Brien%"));
    EXPECT_EQ(ConsignListSql(sameDay).params.value(QStringLiteral("pdate1")).toDateTime(), day.startOfDay());
}

} // namespace
