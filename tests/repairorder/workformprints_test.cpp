// The repair order's prints against the reference server: "Nyomtatás" saves the header of
// an open order, asks the copy and hands the titled copy with its footers to the print;
// "Árajánlat" writes a tender of the whole order or of the current job under a tender
// prefix and prints it from the tenders page; "Print" of the payer sheets prints the
// drafts as proforma documents, which are gone afterwards while the drafts stay. Without a
// screen: the footer, file name, copy and tender-job rules.

#include "workformfixture.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/prefixes/prefixchooser.h"
#include "invoicing/invoicingservices.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/core/printrules.h"
#include "repairorder/neighbours.h"
#include "repairorder/printservices.h"
#include "repairorder/workform/printformatchoice.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QScopeGuard>

using namespace workformtest;
using namespace qiro::repairorder;

namespace {

// Runs without a server or a form: plain data goes into the rule functions and their results are
// compared, so a failure here points at the rules themselves and not at the form that calls them.
TEST(PrintRules, FootersFileNamesCopiesAndTenderJobs)
{
    // A row is a prefix, a brand and a text; an empty prefix or a brand of 0 leaves that side
    // open. The first text holds a bare \n on purpose, since the joined footer is expected with
    // \r\n throughout.
    const QList<TFooterRow> rows = {{QStringLiteral("MU"), 0, QStringLiteral("Előtagé\nmásodik sor")},
                                    {QString(), 5, QStringLiteral("Márkáé")},
                                    {QString(), 0, QStringLiteral("Mindenkié")},
                                    {QStringLiteral("XX"), 0, QStringLiteral("Másé")},
                                    {QString(), 7, QStringLiteral("Más márkáé")}};
    // The order footer joins every matching row in list order. For MU and brand 5 the MU row, the
    // brand 5 row and the general row match, while the XX row and the brand 7 row drop out.
    EXPECT_EQ(WorkformFooterText(rows, QStringLiteral("MU"), 5),
              QStringLiteral("Előtagé\r\nmásodik sor\r\nMárkáé\r\nMindenkié"));
    // Neither ZZ nor brand 9 has a row of its own, so the general row alone remains and no line
    // break is put before or after it.
    EXPECT_EQ(WorkformFooterText(rows, QStringLiteral("ZZ"), 9), QStringLiteral("Mindenkié"));
    // A tender's footer is one row, not a join. The cases walk down the precedence: the order's
    // prefix, then the tender's prefix, then the brand, then the general row. In the first case
    // all four could match and the order's XX row wins.
    const struct
    {
        const char *orderPrefix, *tenderPrefix;
        int brand;
        const char *footer;
    } tenders[] = {{"XX", "MU", 5, "Másé"},
                   {"ZZ", "MU", 5, "Előtagé\r\nmásodik sor"},
                   {"ZZ", "AJ", 7, "Más márkáé"},
                   {"ZZ", "AJ", 9, "Mindenkié"}};
    for (const auto &t : tenders) {
        SCOPED_TRACE(t.footer);
        EXPECT_EQ(TenderFooterText(rows, QLatin1String(t.orderPrefix), QLatin1String(t.tenderPrefix), t.brand),
                  QString::fromUtf8(t.footer));
    }
    // The slashes of the number become underscores, so one order gives one file directly in the
    // folder and no subfolders.
    EXPECT_EQ(WorkformPdfPath(QStringLiteral("/srv/att"), QStringLiteral("MU/2026/12")),
              QStringLiteral("/srv/att/MU_2026_12.pdf"));
    // Dots are replaced as well as slashes: the six characters of "../../" become six underscores,
    // then "etc", an underscore and "x". The ".pdf" is added after the replacement, so its dot
    // survives.
    EXPECT_EQ(WorkformPdfPath(QStringLiteral("/srv/att"), QStringLiteral("../../etc/x")),
              QStringLiteral("/srv/att/______etc_x.pdf"))
        << "the number never leaves the folder";
    // Without a folder the path is empty, even for a valid number; a file name alone would point
    // into the current directory.
    EXPECT_TRUE(WorkformPdfPath(QString(), QStringLiteral("MU/1")).isEmpty());

    // Copies: origin 2 or 3 without a copy text prints the service copy unasked; status 14
    // the closed order's copy with items; the two-copy switch both; else the dialog.
    const struct
    {
        // The facts are given by position: the origin first, the order's status third and the
        // two-copy switch fourth. With the fifth set, the service copy takes the claim title, as
        // in the third and fifth rows.
        TWorkformCopyFacts facts;
        // The dialog's answer: 1 customer, 2 service, 3 complaint, 0 cancelled, and a larger value
        // such as 57 is the id of a print format. Where no dialog is due the answer must not
        // matter: the first row passes 1 and still gets the service copy.
        int answer;
        bool asked;
        QList<TWorkformCopy::Title> titles;
        // What the first copy shows. The service copies list items without the item detail, the
        // customer copies of an open order the reverse, and the complaint copy leaves out the jobs
        // too.
        bool items, detail, jobs;
        // 0 stands for the built-in layouts. Answer 57 comes back here as format 57, while the
        // title falls back to the plain service title although the fifth fact is set.
        int format;
    } copies[] = {
        {{2, true, 9, false, false}, 1, false, {TWorkformCopy::ServiceTitle}, true, false, true, 0},
        {{1, true, 14, false, false}, 1, false, {TWorkformCopy::CustomerTitle}, true, false, true, 0},
        {{1, false, 9, true, true}, 0, false, {TWorkformCopy::CustomerTitle, TWorkformCopy::ClaimServiceTitle}, false,
         true, true, 0},
        {{1, false, 9, false, false}, 1, true, {TWorkformCopy::CustomerTitle}, false, true, true, 0},
        {{1, false, 9, false, true}, 2, true, {TWorkformCopy::ClaimServiceTitle}, true, false, true, 0},
        {{1, false, 9, false, false}, 3, true, {TWorkformCopy::ComplaintTitle}, false, true, false, 0},
        {{1, false, 9, false, false}, 0, true, {TWorkformCopy::ServiceTitle}, true, false, true, 0},
        {{1, false, 9, false, true}, 57, true, {TWorkformCopy::ServiceTitle}, true, false, true, 57},
    };
    for (const auto &c : copies) {
        // The trace packs answer and status into one number: answer 57 at status 9 reads 5709.
        SCOPED_TRACE(c.answer * 100 + c.facts.status);
        EXPECT_EQ(WorkformCopyAsked(c.facts), c.asked);
        const QList<TWorkformCopy> made = WorkformCopies(c.facts, c.answer);
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same counter and the checks after it call first(), which needs a non-empty list.
        ASSERT_EQ(made.size(), c.titles.size());
        for (qsizetype i = 0; i < made.size(); ++i)
            EXPECT_EQ(made[i].title, c.titles[i]);
        // From here on the contents of the first copy are checked; of a second copy, as in the
        // two-copy row, the title alone is compared.
        EXPECT_EQ(made.first().items, c.items);
        // Items alone do not make a service copy: the closed order of status 14 lists its items on
        // the customer's copy, so there the flag must stay off.
        EXPECT_EQ(made.first().serviceFlag, c.items && c.facts.status != 14);
        EXPECT_EQ(made.first().itemDetail, c.detail);
        EXPECT_EQ(made.first().jobs, c.jobs);
        EXPECT_EQ(made.first().formatId, c.format);
    }

    // Tender jobs: a full tender takes every open job with items; a partial one the chosen,
    // with the deferred and rejected statuses too.
    const QList<TTenderJob> jobs = {{1, 4, 2, true}, {2, 9, 1, false}, {3, 16, 1, true}, {4, 4, 0, true}, {5, 2, 1, false}};
    // An output of TenderJobList, which reports through it how many jobs went into the returned
    // list.
    int collected = 0;
    // A job is given as id, status, number of items and whether it was chosen. The full tender
    // ignores the choice, so job 5 is in; job 2 falls out by status 9, job 3 by status 16 and job
    // 4 because it has no items.
    EXPECT_EQ(TenderJobList(jobs, true, collected), QStringLiteral("1,5"));
    EXPECT_EQ(collected, 2);
    // The partial tender takes job 3 in spite of its status 16, leaves out job 5 as not chosen,
    // and still drops job 4, which is chosen but has no items.
    EXPECT_EQ(TenderJobList(jobs, false, collected), QStringLiteral("1,3"));
    // Still 2 and not 4: the count is set anew by each call and does not add up over calls made
    // with the same variable.
    EXPECT_EQ(collected, 2);
    // Status 16 counts as open here although the full tender above passes over it, so this test by
    // itself does not decide what a full tender collects.
    EXPECT_TRUE(TenderJobOpen(16));
    EXPECT_FALSE(TenderJobOpen(9));
}

// Base of the tests that open the real form against the reference server. They replace the print
// slots with lambdas that record what would have been printed, then compare the records and the
// server's tables once the form is closed.
class WorkformPrintTest : public WorkformSuite
{
protected:
    // The suite's own setup runs first, then the module is registered, so both are in place before
    // a test logs in and opens an order.
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // One recorded print. The values are copied out while the print slot runs, and of the datasets
    // just their presence is noted, so the later checks do not depend on the request or its
    // pointers still being alive.
    struct TPrinted
    {
        QString title, footer;
        bool jobs = false, items = false, service = false;
        int format = -1;
        bool firstPrint = false;
    };
};

TEST_F(WorkformPrintTest, ThePrintSavesAnOpenOrderAndPrintsTheChosenCopies)
{
    login();
    QList<TPrinted> printed;
    // Takes the place of the printer; returning true reports a successful print to the form.
    TSlotOverride printer(TRepairOrderNeighbours::PrintWorkformSlot(), [&](const TWorkformPrintRequest &r) {
        printed.append({r.header->documentTitle, r.header->footerText, r.jobs != nullptr, r.workItems != nullptr,
                        r.serviceCopy, r.formatId, r.header->firstPrint.isValid()});
        return true;
    });
    // Puts the switch back even when an ASSERT leaves the test early. The value is reread as well
    // as reset, since the session would otherwise go on with the one it has already read. The
    // instance is checked because the guard runs during the test's exit.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'ml_print_cust_serv_copy'"));
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->GetSysParamFlag(QStringLiteral("ml_print_cust_serv_copy"), 0, 0, true);
    });
    const struct
    {
        // The status decides the save and the footer: an order at 9 is saved before the print and
        // carries the footer, the closed one at 12 gets neither but still prints.
        int id, status;
        bool bothCopies;
        // The copy dialog's choice: 1 customer, 2 service, 0 cancelled.
        int choice;
        // The expected titles in print order. Cancelling the dialog does not cancel the print:
        // order 12983 still gets its service copy.
        QStringList titles;
        bool saved, footer;
    } cases[] = {
        {12981, 9, false, 2, {QStringLiteral("MUNKALAP - SZERVIZ PÉLDÁNY")}, true, true},
        {12982, 9, false, 1, {QStringLiteral("MUNKALAP")}, true, true},
        {12983, 9, false, 0, {QStringLiteral("MUNKALAP - SZERVIZ PÉLDÁNY")}, true, true},
        {12984, 12, false, 1, {QStringLiteral("MUNKALAP")}, false, false},
        {12985, 9, true, -1, {QStringLiteral("MUNKALAP"), QStringLiteral("MUNKALAP - SZERVIZ PÉLDÁNY")}, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // The job follows the order's status, 12 for the closed order and 4 otherwise. The running
        // number is the id's last three digits, so 12981 becomes 981 and the cases do not collide.
        seedWorkform(c.id, site(), c.status, {c.status == 12 ? 12 : 4}, c.id % 1000);
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'ml_print_cust_serv_copy'")
                      .arg(c.bothCopies ? QStringLiteral("'y'") : QStringLiteral("null")));
        // The session reads the switch anew.
        Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("ml_print_cust_serv_copy"), 0, 0, true);
        printed.clear();
        bool asked = false;
        // Has to be armed before the click, because the modal dialog runs inside it. In the
        // two-copy case it should never fire; if it did, it would still close the dialog, and the
        // test would fail on the asked check instead of hanging.
        choosertest::OnModal<Tchoose_wkf_format_frm> dialog([&](Tchoose_wkf_format_frm *d) {
            asked = true;
            if (c.choice == 0) {
                QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
                return;
            }
            (c.choice == 1 ? d->rb_customer : d->rb_service)->setChecked(true);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        // Read here and thrown away, so that the read after the print holds the requests of this
        // case alone and not those of the seeding or of the case before.
        s_server->requests(true);
        // An ASSERT inside the lambda leaves the lambda, not the test. That is why m_shown and the
        // recorded prints are checked again after the form has closed.
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_jobs);
            ASSERT_TRUE(w->b_print->isEnabled());
            QTest::mouseClick(w->b_print, Qt::LeftButton);
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        // A choice of -1 stands for no dialog at all; the cancelled dialog has choice 0 and still
        // counts as asked.
        EXPECT_EQ(asked, c.choice >= 0);
        QStringList titles;
        for (const TPrinted &p : printed)
            titles << p.title;
        EXPECT_EQ(titles, c.titles) << dialogs.messages().join(u'|').toStdString();
        const auto sent = s_server->requests(true);
        // The save is recognised by its request to the server. The closed order must not send it,
        // or printing would write to a finished order.
        EXPECT_EQ(!paramsOf(sent, QStringLiteral("service.update_workform_status")).isEmpty(), c.saved);
        for (const TPrinted &p : printed) {
            // The service copy is told by its title; item list and service flag must go together
            // with it, also for the second copy of the two-copy case.
            const bool service = p.title.contains(QStringLiteral("SZERVIZ"));
            EXPECT_EQ(p.items, service);
            EXPECT_EQ(p.service, service);
            EXPECT_TRUE(p.jobs);
            EXPECT_EQ(p.format, 0);
            // The date of the first print must be in the header by the time the print gets it, not
            // just in the table afterwards, which the query below checks, for the closed order
            // too.
            EXPECT_TRUE(p.firstPrint);
            EXPECT_EQ(p.footer.contains(QStringLiteral("kiszerelt alkatrészeket")), c.footer) << p.footer.toStdString();
        }
        EXPECT_EQ(serverValue(QStringLiteral("select first_print_date is not null from workform where wkf_id = %1")
                                  .arg(c.id)),
                  QStringLiteral("1"));
        // Saving and printing must leave no lock behind once the form is closed, or the order
        // would stay blocked for other users.
        EXPECT_EQ(lockCount(c.id), 0);
    }
}

// The printed order's footer takes the rows of its prefix's brand besides the general ones;
// an order of a prefix without a brand only the general ones.
TEST_F(WorkformPrintTest, TheFooterTakesThePrefixsBrandRows)
{
    login();
    seedOrderPrefix(42991, QStringLiteral("MF"));
    // The link from prefix to brand is what the footer is chosen by; the order itself is given no
    // brand here.
    serverSql(QStringLiteral("insert into prefix_brand (prefix_id, brand_id) values (42991, 1)"));
    // The row has a brand and no prefix, so it can reach the print through the brand link alone
    // and not by a direct match on MF.
    serverSql(QStringLiteral("insert into wkf_footer (id, prefix_value, brand_id, wkf_tender, description) values "
                             "(42991, null, 1, null, 'Márkaszerviz segélyvonal: 0-24')"));
    // The row applies to every prefix linked to brand 1, so it must not stay behind for the
    // footers of other tests.
    const auto removeRow = qScopeGuard([] { serverSql(QStringLiteral("delete from wkf_footer where id = 42991")); });
    // The last argument is extra SQL that moves this order to the linked prefix; the second order
    // keeps the prefix it is seeded with and serves as the counter-example.
    seedWorkform(12991, site(), 9, {4}, 991, QStringLiteral("update workform set wkf_prefix = 'MF' where wkf_id = 12991"));
    seedWorkform(12992, site(), 9, {4}, 992);
    QStringList footers;
    TSlotOverride printer(TRepairOrderNeighbours::PrintWorkformSlot(), [&](const TWorkformPrintRequest &r) {
        footers << r.header->footerText;
        return true;
    });
    // The order of the ids fixes the meaning of the list: footers[0] belongs to MF, footers[1] to
    // the prefix without a brand.
    for (int id : {12991, 12992}) {
        choosertest::OnModal<Tchoose_wkf_format_frm> dialog([](Tchoose_wkf_format_frm *d) {
            d->rb_customer->setChecked(true);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        open(id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_jobs);
            QTest::mouseClick(w->b_print, Qt::LeftButton);
        });
    }
    // Both prints must have happened before the list is indexed; a missing one would also shift
    // the second footer into the first place.
    ASSERT_EQ(footers.size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(footers[0].contains(QStringLiteral("segélyvonal"))) << footers[0].toStdString();
    // The brand row is added to the general text and must not replace it.
    EXPECT_TRUE(footers[0].contains(QStringLiteral("kiszerelt alkatrészeket"))) << footers[0].toStdString();
    EXPECT_FALSE(footers[1].contains(QStringLiteral("segélyvonal"))) << footers[1].toStdString();
}

// The print head carries the vehicle's guarantee dates as the vehicle record holds them:
// the corrosion guarantee beside the guarantee's validity.
TEST_F(WorkformPrintTest, ThePrintHeadCarriesTheVehiclesCorrosionGuarantee)
{
    login();
    // Two different dates, so that a header with the two fields swapped would fail the checks.
    serverSql(QStringLiteral("update car set corrosion_guarantee_date = '2031-05-31 00:00:00', "
                             "guarantee_validity_date = '2029-03-15 00:00:00' where car_id = 12002"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update car set corrosion_guarantee_date = null, guarantee_validity_date = null "
                                 "where car_id = 12002"));
    });
    seedWorkform(12993, site(), 9, {4}, 993);
    QList<QDate> corrosion, validity;
    TSlotOverride printer(TRepairOrderNeighbours::PrintWorkformSlot(), [&](const TWorkformPrintRequest &r) {
        // The server stores a time of day as well; just the day is compared.
        corrosion << r.header->corrosionGuaranteeUntil.date();
        validity << r.header->guaranteeValidUntil.date();
        return true;
    });
    choosertest::OnModal<Tchoose_wkf_format_frm> dialog([](Tchoose_wkf_format_frm *d) {
        d->rb_customer->setChecked(true);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    open(12993, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        QTest::mouseClick(w->b_print, Qt::LeftButton);
    });
    ASSERT_EQ(corrosion.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(corrosion.first(), QDate(2031, 5, 31));
    EXPECT_EQ(validity.first(), QDate(2029, 3, 15));
}

TEST_F(WorkformPrintTest, TendersOfTheWholeOrderOrOfTheCurrentJobAreWrittenListedAndPrinted)
{
    login();
    // Two open jobs, so that a tender for the current job is really a partial one and the form has
    // reason to ask. Each job comes to 12 700 gross, which the totals below build on.
    seedWorkform(12986, site(), 4, {4, 4}, 986);
    struct TTenderPrint
    {
        QString number, footer;
        double gross = 0;
        int items = 0, order = 0;
    };
    QList<TTenderPrint> printed;
    // The item count is taken inside the slot while the dataset is open; a missing or closed
    // dataset counts as 0 and fails the checks below.
    TSlotOverride printer(TRepairOrderNeighbours::PrintWorkformTenderSlot(),
                          [&](const THeadRec_workform_tender &h, TDataSet *items, int order) {
                              printed.append({h.voucherPrefix, h.footerText, h.grossTotal,
                                              items && items->Active() ? items->RecordCount() : 0, order});
                              return true;
                          });
    // Returns a handler that answers the next prefix chooser. It is held by pointer so that its
    // lifetime can be limited to one tender, and it has to exist before the action is triggered.
    const auto choosePrefix = [] {
        return std::make_unique<choosertest::OnModal<TPrefix_chose_frm>>([](TPrefix_chose_frm *c) {
            // Looks for the tender prefix by its value, not by a fixed row, so other prefixes in
            // the list do not matter.
            for (int row = 0; row < c->tv->RowCount(); ++row) {
                c->tv->SetFocusedRowIndex(row);
                TPrefixChoice choice;
                if (c->CurrentChoice(choice) == QStringLiteral("AJ"))
                    break;
            }
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
            // If OK did not close the chooser, rejecting it ends the modal loop; the test then
            // fails on its results and does not hang.
            if (c->isVisible())
                c->reject();
        });
    };
    // Collected while the form lives, as its widgets may not be touched after open(). The flags
    // start with the opposite of what is expected, so a lambda that ends early cannot pass.
    struct
    {
        bool onTenders = false, printEnabled = false, markedBefore = true, markedAfter = false;
        int listed = 0, askedBefore = 0;
        double gross = 0;
    } seen;
    open(12986, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        seen.markedBefore = w->cb_tender_exist->isChecked();
        ASSERT_TRUE(w->b_print_aj->isEnabled());
        {
            // The inner block ends this handler before the next one is armed, so the two cannot
            // both answer the later chooser.
            const auto chooser = choosePrefix();
            w->mntender_full->trigger();
        }
        seen.onTenders = w->PageControl1->currentWidget() == w->ts_tenders;
        seen.listed = w->q_tenders->Active() ? w->q_tenders->RecordCount() : 0;
        seen.printEnabled = w->b_print_wkf_tender->isEnabled();
        auto *gross = w->findChild<TZCustomNumEdit *>(QStringLiteral("ne_ten_brutto"));
        ASSERT_TRUE(gross);
        seen.gross = gross->Value();
        // One job of two open ones asks first; No writes nothing, Yes writes its tender.
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        // The answer is queued before the trigger because the question is asked inside it. No
        // prefix handler is armed for this round: after No, the chooser must not come up.
        dialogs.answerNext(mrNo);
        seen.askedBefore = int(dialogs.messages().size());
        w->mntender_job->trigger();
        dialogs.answerNext(mrYes);
        const auto chooser = choosePrefix();
        w->mntender_job->trigger();
        // The tenders page prints the chosen tender again.
        QTest::mouseClick(w->b_print_wkf_tender, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(seen.onTenders);
    EXPECT_EQ(seen.listed, 1);
    EXPECT_TRUE(seen.printEnabled);
    // Two jobs at 12 700 each.
    EXPECT_DOUBLE_EQ(seen.gross, 25400);
    EXPECT_GE(dialogs.messages().size(), seen.askedBefore + 2) << "the partial tender asked both times";
    // Two tenders: 25 400 for the whole order plus 12 700 for the one job make 38 100. A tender
    // written after the No would raise both count and sum.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '/' || sum(brutto) from wkf_tender where wkf_id = 12986")),
              QStringLiteral("2/38100"))
        << "the full tender and one of one job; the refused one wrote nothing";
    // The limit keeps the first two rows of the first tender: the job's name with type 3 and no
    // price, then its item of 10 000 net with an empty type. A null type would make the whole
    // expression null, and group_concat would skip the row.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(menutype || ':' || coalesce(netto, 0), ',') from (select "
                                         "i.menutype, i.netto from wkf_tender_item i join wkf_tender t on t.ten_id = "
                                         "i.ten_id where t.wkf_id = 12986 order by t.ten_id, i.item_no limit 2)")),
              QStringLiteral("3:0,:10000"))
        << "each job's name as the work ordered, then its priced items";
    // The full tender, the job's tender and the reprint from the list, in that order.
    ASSERT_EQ(printed.size(), 3);
    // The year comes from the program's own clock and not from the system date, so the check
    // follows the clock the program works with.
    EXPECT_TRUE(printed[0].number.contains(QStringLiteral("AJ-%1/").arg(qiro::ClockToday().year())))
        << printed[0].number.toStdString();
    // Two jobs, each with its name row and one priced item; the tender of one job below has 2.
    EXPECT_EQ(printed[0].items, 4);
    EXPECT_DOUBLE_EQ(printed[0].gross, 25400);
    EXPECT_EQ(printed[0].order, 12986);
    EXPECT_TRUE(printed[0].footer.contains(QStringLiteral("30 napig")));
    EXPECT_EQ(printed[1].items, 2);
    EXPECT_EQ(printed[2].number, printed[1].number) << "the list's print prints the tender positioned on";
    EXPECT_EQ(lockCount(12986), 0);
    // Read again, the order shows that a tender was made for it, and the weekly report counts it.
    EXPECT_FALSE(seen.markedBefore);
    open(12986, false, [&](Tworkform_frm *w) { seen.markedAfter = w->cb_tender_exist->isChecked(); });
    EXPECT_TRUE(seen.markedAfter);
    EXPECT_EQ(serverValue(QStringLiteral("select tender_exist from workform where wkf_id = 12986")), QStringLiteral("y"));
}

TEST_F(WorkformPrintTest, TheProformaPrintLeavesNoDocumentAndKeepsTheDrafts)
{
    login();
    seedWorkform(12987, site(), 9, {9}, 987);
    QList<int> printed;
    QString printedNumber = QStringLiteral("-");
    // The document must be read here, inside the print: once the print is over the proforma is
    // deleted, and a query after open() would find nothing.
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [&](QWidget *, int id, bool) {
        printed << id;
        printedNumber = serverValue(QStringLiteral("select coalesce(proforma, '') || '/' || to_pay from invoice where "
                                                   "inv_id = %1")
                                        .arg(id));
        return true;
    });
    // Both start with the wrong value, so the checks fail unless the lambda really reads the
    // button.
    bool enabledBefore = true, enabledAfter = false;
    open(12987, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        // Lets pending events of the page change run before the button's state is read.
        QCoreApplication::processEvents();
        enabledBefore = w->btn_proforma->isEnabled();
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
        // Fills in a pay type where the sheet came without one, and leaves one that is already
        // set.
        if (v.payType->KeyValue().toInt() <= 0)
            v.payType->SetKeyValue(1);
        enabledAfter = w->btn_proforma->isEnabled();
        // Clicked only when enabled; the ASSERT after the form has closed reports the other case
        // with a clear cause.
        if (enabledAfter)
            QTest::mouseClick(w->btn_proforma, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(enabledBefore) << "no draft, nothing to print";
    ASSERT_TRUE(enabledAfter);
    ASSERT_EQ(printed.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(printedNumber, QStringLiteral("y/12700"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where wkf_id = 12987")), QStringLiteral("0"));
    // The draft has to survive the print, since the real invoice is still to be made from it; the
    // order's status must not move for the same reason.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = 12987")),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select wkstat_id from workform where wkf_id = 12987")), QStringLiteral("9"));
    EXPECT_EQ(lockCount(12987), 0);
}

// An invoice prefix with a receipt pair offers "Blokk": the receipt prefix comes with the
// cash pay type; above the receipt's limit Generate Bills refuses and returns to the
// invoice with the pay type it had.
TEST_F(WorkformPrintTest, TheReceiptChoiceSwitchesPrefixAndPayTypeAndKeepsToTheLimit)
{
    login();
    // The limit of 10 000 lies below the seeded order's 12 700, so the refusal is certain to be
    // reached.
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, "
                             "prefix_group_id, ser_length, is_receipt, receipt_limit) values (12988, 'MBL', 1, 2, 1, "
                             "'Szerviz blokk', 3, 6, 'y', 10000)"));
    // This link is what makes the invoice prefix offer a receipt.
    serverSql(QStringLiteral("update prefix set receipt_prefix = 12988 where prefix_id = 1"));
    // The link is cleared before the receipt prefix is deleted, so that at no point does prefix 1
    // refer to a missing row.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update prefix set receipt_prefix = null where prefix_id = 1"));
        serverSql(QStringLiteral("delete from prefix where prefix_id = 12988"));
    });
    seedWorkform(12988, site(), 9, {9}, 988);
    struct
    {
        bool offered = false, depositsBefore = false, depositsInReceipt = true;
        QString receiptPrefix, invoicePrefix;
        int receiptPayType = 0, invoicePayType = 0, payTypeBack = 0, statusAfter = 0;
    } seen;
    qsizetype before = 0;
    open(12988, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QCoreApplication::processEvents();
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
        // Must differ from cash, which is 1; otherwise neither the switch to cash nor the return
        // to the earlier pay type could be seen.
        v.payType->SetKeyValue(2);
        seen.invoicePayType = v.payType->KeyValue().toInt();
        seen.invoicePrefix = v.prefixList->currentText();
        seen.offered = w->rgrp_receipt->isEnabled();
        seen.depositsBefore = w->DepositSheet(0).openButton->isEnabled();
        // Guards the index used in the next line: button 0 is the invoice and button 1 the
        // receipt.
        ASSERT_EQ(w->rgrp_receipt->Buttons().size(), 2);
        QTest::mouseClick(w->rgrp_receipt->Buttons().at(1), Qt::LeftButton);
        seen.receiptPrefix = v.prefixList->currentText();
        seen.receiptPayType = v.payType->KeyValue().toInt();
        seen.depositsInReceipt = w->DepositSheet(0).openButton->isEnabled();
        // Marks where the messages of Generate Bills begin, so that an earlier message cannot
        // satisfy the search for the limit.
        before = dialogs.messages().size();
        QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
        seen.statusAfter = w->State().status;
        seen.payTypeBack = v.payType->KeyValue().toInt();
        // Appends the prefix after the refusal to the one before it, so a single comparison with
        // "SZ/SZ" proves both the start and the return.
        seen.invoicePrefix += QLatin1Char('/') + v.prefixList->currentText();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(seen.offered);
    EXPECT_TRUE(seen.depositsBefore);
    EXPECT_EQ(seen.receiptPrefix, QStringLiteral("MBL"));
    EXPECT_EQ(seen.receiptPayType, 1) << "a receipt is paid in cash";
    EXPECT_FALSE(seen.depositsInReceipt) << "a receipt offsets no deposit";
    // The unchanged status shows that the refusal came before the order was moved on; the invoice
    // count below shows that nothing was written either.
    EXPECT_EQ(seen.statusAfter, 9) << "12 700 is above the receipt's limit of 10 000";
    EXPECT_NE(dialogs.messages().mid(before).join(u'|').indexOf(QStringLiteral("limit")), -1)
        << dialogs.messages().mid(before).join(u'|').toStdString();
    EXPECT_EQ(seen.invoicePrefix, QStringLiteral("SZ/SZ")) << "back on the invoice prefix";
    EXPECT_EQ(seen.payTypeBack, seen.invoicePayType);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where wkf_id = 12988")), QStringLiteral("0"));
    EXPECT_EQ(lockCount(12988), 0);
}

// With the PDF copy switched on the print gets a file in the attachment folder named after
// the order, which the other-data page's attachments then keep as the order's print.
TEST_F(WorkformPrintTest, ThePdfCopyIsNamedAfterTheOrderAndAttached)
{
    // The service adviser may keep attachments for this case.
    serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (3, "
                             "'attachment_view'), (3, 'attachment_edit')"));
    const auto rights = qScopeGuard([] {
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code in "
                                 "('attachment_view', 'attachment_edit')"));
    });
    login();
    // Makes the session read both parameters again. It is needed after the change and after the
    // reset, as an update in the table alone does not reach values already read.
    const auto reread = [] {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            dm->GetSysParamFlag(QStringLiteral("save_workform_print_pdf"), 0, 0, true);
            dm->GetSysParamStr(QStringLiteral("attachment_server_dir"), 0, 0, true);
        }
    };
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'save_workform_print_pdf'"));
    // Declared before the guard below and so destroyed after it: the parameter stops naming the
    // folder before the folder is removed.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'attachment_server_dir'")
                  .arg(folder.path()));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'save_workform_print_pdf'"));
        serverSql(QStringLiteral("update system_params set str_value = null where code = 'attachment_server_dir'"));
        reread();
    });
    reread();
    seedWorkform(12989, site(), 9, {4}, 989);
    QStringList paths;
    TSlotOverride printer(TRepairOrderNeighbours::PrintWorkformSlot(), [&](const TWorkformPrintRequest &r) {
        paths << r.header->pdfFilePath;
        // The print writes its PDF copy where it is told.
        QFile pdf(r.header->pdfFilePath);
        // The file closes itself when the lambda returns, so its content is complete before the
        // form goes on to attach it.
        if (pdf.open(QIODevice::WriteOnly))
            pdf.write("%PDF-1.4\n%%EOF\n");
        return true;
    });
    choosertest::OnModal<Tchoose_wkf_format_frm> dialog([](Tchoose_wkf_format_frm *d) {
        d->rb_customer->setChecked(true);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    // Kept for comparing addresses after the form has closed; they must not be dereferenced there.
    QWidget *pageAfter = nullptr, *otherData = nullptr;
    open(12989, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        QTest::mouseClick(w->b_print, Qt::LeftButton);
        pageAfter = w->PageControl1->currentWidget();
        otherData = w->ts_marketing;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    // The slash before the running number becomes an underscore while the hyphen stays, so serial
    // 989 gives MU-2026_000989.pdf. Comparing the whole list also proves that there was a single
    // print.
    EXPECT_EQ(paths, QStringList{QDir(folder.path()).filePath(QStringLiteral("MU-2026_000989.pdf"))});
    // Attaching the print leaves the form on the other-data page although the click was made on
    // the jobs page.
    EXPECT_EQ(pageAfter, otherData);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from attachment a join attachment_type t on "
                                         "t.attachment_type_id = a.attachment_type_id where a.wkf_id = 12989 and "
                                         "t.attachment_type_code = 'REPAIT_ORDER_PDF'")),
              QStringLiteral("1"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lockCount(12989), 0);
}

} // namespace

// An order without jobs prints and takes a tender only when its pay type is one that needs
// no jobs: 5 and 10 do, a customer's order waits for its first job.
TEST_F(WorkformPrintTest, AnOrderWithoutJobsPrintsByItsPayType)
{
    login();
    const struct
    {
        int id, payType;
        bool enabled;
    } cases[] = {{43220, 5, true}, {43221, 10, true}, {43222, 1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.payType);
        // The empty list seeds an order without jobs; the extra SQL then sets the pay type, the
        // one thing in which the three cases differ apart from their ids.
        seedWorkform(c.id, site(), 4, {}, c.id % 1000,
                     QStringLiteral("update workform set wptype_id = %1 where wkf_id = %2").arg(c.payType).arg(c.id));
        // Start with the opposite of the expected value, so a state that was never read fails.
        bool print = !c.enabled, tender = !c.enabled;
        int shownPayType = 0;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_jobs);
            // Proves that the form really works with the pay type written by the seed, so the
            // button states below are judged for the right case.
            shownPayType = w->dbc_wptype->KeyValue().toInt();
            print = w->b_print->isEnabled();
            tender = w->b_print_aj->isEnabled();
        });
        ASSERT_TRUE(m_shown);
        EXPECT_EQ(shownPayType, c.payType);
        EXPECT_EQ(print, c.enabled);
        EXPECT_EQ(tender, c.enabled);
    }
}
