// The parts issue to a repair order against the reference server: the reserved part of a
// job goes onto the repair order's temporary voucher by "Get all", Ok needs a worker and
// writes the issue to him (the stock goes down, the line counts its issued quantity), a
// store move is taken back by "Cancel" and Ok; a voucher kept on closing comes back at the
// next opening; a repair order of another site does not open.

#include "textprinters.h"
#include "workformfixture.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/numbertext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "parts/common/partsservices.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/jobs/workmove.h"
#include "repairorder/jobs/workmovesearch.h"
#include "partners/customerform.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "shell/shareddatamod.h"
#include "shell/texteditordialog.h"
#include "workshop/partsmove.h"
#include "workshop/repairorderparts.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QLocale>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

using namespace workformtest;

namespace {

class WorkmoveTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        // The parts issue of a repair order posts stock vouchers: its user edits them.
        serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (3, 'voucher_edit')"));
        RegisterRepairOrderModule();
    }
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = 'voucher_edit'"));
        WorkformSuite::TearDown();
    }

    // The store the parts of this site's orders leave from: the default one where it stands
    // at the site, else the site's first own store.
    QString siteStore(int site) const
    {
        return serverValue(QStringLiteral("select coalesce((select stock_id from stock where site_id = %1 and stock_id = "
                                          "(select num_value from system_params where code = 'def_store')), (select "
                                          "min(stock_id) from stock where site_id = %1 and deleted is null and "
                                          "coalesce(storetype_id, 1) = 1)) from dual")
                               .arg(site));
    }

    // A repair order in work (status 4) with one job and a part line of its own article
    // reserved for two pieces, five of which lie in the site's store.
    void seedPartLine(int id, int serial, int site)
    {
        seedWorkform(id, site, 4, {4}, serial);
        const int job = id * 10 + 1, article = id;
        serverSql(QStringLiteral("update job set wkstat_id = 4 where job_id = %1").arg(job));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, "
                                 "storeprice) values (%1, 'WM-%1', 'Féktárcsa %1', 2, 1, 12000)")
                      .arg(article));
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values (%1, "
                                 "%2, 1, %3, 5)")
                      .arg(article * 10)
                      .arg(article)
                      .arg(siteStore(site)));
        serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_id, description, quantity, "
                                 "reserved_quantity, complete_quantity, price, discount, tax_rate, item_no, wkstat_id) "
                                 "values (%1, %2, 1, %3, 'Féktárcsa', 2, 2, 0, 20000, 0, 27, 2, 4)")
                      .arg(id * 10 + 2)
                      .arg(job)
                      .arg(article));
    }

    // One more part line of the repair order's job: its own article, two reserved, five in stock.
    void addPartLine(int id, int article, int line)
    {
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, "
                                 "storeprice) values (%1, 'WM-%1', 'Fékbetét %1', 2, 1, 8000)")
                      .arg(article));
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values (%1, "
                                 "%2, 1, %3, 5)")
                      .arg(article * 10)
                      .arg(article)
                      .arg(siteStore(this->site())));
        serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_id, description, quantity, "
                                 "reserved_quantity, complete_quantity, price, discount, tax_rate, item_no, wkstat_id) "
                                 "values (%1, %2, 1, %3, 'Fékbetét', 2, 2, 0, 15000, 0, 27, 3, 4)")
                      .arg(line)
                      .arg(id * 10 + 1)
                      .arg(article));
    }

    // Everything reserved on the repair order issued to the worker.
    void issueAll(int id, int worker)
    {
        openMove(id, [&](Tworkmove_frm *w) {
            QTest::mouseClick(w->b_getall, Qt::LeftButton);
            qiro::repairorder::JobSelect(w->cb_worker, worker);
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
            EXPECT_EQ(w->HeadId(), 0) << dialogs.messages().join(u'|').toStdString();
        });
    }

    bool openMove(int id, const std::function<void(Tworkmove_frm *)> &action)
    {
        choosertest::OnModal<Tworkmove_frm> driver([&](Tworkmove_frm *w) {
            action(w);
            if (w->isVisible())
                w->reject();
        });
        TWorkformPartsMoveArgs args;
        args.workOrderId = id;
        return TPartsServices::OpenWorkformPartsMove(args);
    }

    static void choosePartLine(Tworkmove_frm *w)
    {
        w->g_jobitem->SetFocusedRowIndex(0);
        w->JobItems()->First();
    }
};

TEST_F(WorkmoveTest, AReservedPartIsIssuedToTheWorkerAndTakenBack)
{
    login();
    // Taking an issue back needs the storno right.
    SetUserRights(UserRights() + QStringLiteral("VOUCHER_STORNO,"));
    seedPartLine(13110, 110, site());
    const QString line = QStringLiteral("131102");
    // The line's two pieces are held for it in the store by its buyer order.
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, art_id, ordered_quantity, reserved_quantity, "
                             "complete_quantity, order_state_id, site_id, witem_id) values (131102, (select art_id "
                             "from work_item where witem_id = 131102), 2, 2, 0, 20, %1, 131102)")
                  .arg(site()));
    int itemsOnVoucher = 0;
    bool refusedWithoutWorker = false;
    EXPECT_TRUE(openMove(13110, [&](Tworkmove_frm *w) {
        EXPECT_TRUE(w->b_getall->isEnabled());
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        itemsOnVoucher = w->Items()->RecordCount();
        EXPECT_EQ(w->pc_main->currentWidget(), w->ts_voucher);
        qiro::repairorder::JobSelect(w->cb_worker, 0);
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        refusedWithoutWorker = dialogs.messages().size() == before + 1 && w->HeadId() != 0;
        qiro::repairorder::JobSelect(w->cb_worker, 3);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_EQ(w->HeadId(), 0) << dialogs.messages().join(u'|').toStdString();
    }));
    EXPECT_EQ(itemsOnVoucher, 1);
    EXPECT_TRUE(refusedWithoutWorker);
    EXPECT_EQ(serverValue(QStringLiteral("select s.quantity || '|' || s.to_cus_link_id || '|' || v.wkf_id from storemove "
                                         "s, voucher v where v.voucher_id = s.voucher_id and s.witem_id = %1 and "
                                         "s.movetype_id = 19")
                              .arg(line)),
              QStringLiteral("2|3|13110"));
    EXPECT_EQ(serverValue(QStringLiteral("select complete_quantity || '|' || reserved_quantity from work_item where "
                                         "witem_id = %1")
                              .arg(line)),
              QStringLiteral("2|0"));
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 131100")), QStringLiteral("3"));
    EXPECT_EQ(serverValue(QStringLiteral("select reserved_quantity from buyer_order where buyer_order_id = 131102")),
              QStringLiteral("0"))
        << "what was issued is held in the store no longer";
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = 13110")),
              QStringLiteral("0"));

    // The issue is taken back by the same worker.
    bool cancelEnabled = false, returnMode = false;
    double issuedValue = 0;
    openMove(13110, [&](Tworkmove_frm *w) {
        // Two pieces at 20 000 with 27 % VAT went out.
        issuedValue = w->ne_issued->Value();
        choosePartLine(w);
        cancelEnabled = w->b_srm_cancel->isEnabled();
        QTest::mouseClick(w->b_srm_cancel, Qt::LeftButton);
        returnMode = w->ReturnMode();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_EQ(w->HeadId(), 0) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_TRUE(cancelEnabled);
    EXPECT_TRUE(returnMode);
    EXPECT_DOUBLE_EQ(issuedValue, 50800);
    EXPECT_EQ(serverValue(QStringLiteral("select complete_quantity from work_item where witem_id = %1").arg(line)),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 131100")), QStringLiteral("5"));
    EXPECT_EQ(serverValue(QStringLiteral("select storno_quantity from storemove where witem_id = %1 and "
                                         "from_storetype_id = 1")
                              .arg(line)),
              QStringLiteral("2"));
}

// A voucher line that names a store of another site (here put there behind the window's
// back) is refused by the write: a part of this site's order never leaves another site's
// store, and no stock moves.
// Purchase prices and margin groups of the voucher's lines are for those with the rights to
// see them: without them the two columns are neither shown nor offered in the field chooser.
TEST_F(WorkmoveTest, WithoutTheRightsThePurchasePriceAndMarginGroupColumnsAreNeitherShownNorOffered)
{
    login();
    seedPartLine(13190, 190, site());
    const auto columns = [this] {
        QStringList seen;
        openMove(13190, [&](Tworkmove_frm *w) {
            for (const char *field : {"STOREPRICE", "MARGIN_NAME"}) {
                TZcxGridDBColumn *c = w->g_items->ColumnByFieldName(QLatin1String(field));
                if (c && c->Visible())
                    seen << QLatin1String(field) + QStringLiteral(" shown");
                if (c && c->VisibleForCustomization())
                    seen << QLatin1String(field) + QStringLiteral(" offered");
            }
        });
        return seen;
    };
    EXPECT_EQ(columns(), QStringList());
    SetUserRights(UserRights() + QStringLiteral(",CAN_VIEW_BESZERZAR,VIEW_RABBAT_CODE,"));
    EXPECT_EQ(columns(), (QStringList{QStringLiteral("STOREPRICE shown"), QStringLiteral("STOREPRICE offered"),
                                      QStringLiteral("MARGIN_NAME shown"), QStringLiteral("MARGIN_NAME offered")}));
}

TEST_F(WorkmoveTest, AnIssueFromAnotherSitesStoreIsRefusedAndNothingMoves)
{
    login();
    seedPartLine(13135, 135, site());
    const QString otherStore =
        serverValue(QStringLiteral("select min(stock_id) from stock where site_id = %1").arg(otherSite()));
    ASSERT_NE(otherStore, QStringLiteral("<null>"));
    QString shown;
    int headAfter = 0;
    bool shownWindow = false;
    // Nothing is written, so the window reports no change.
    EXPECT_FALSE(openMove(13135, [&](Tworkmove_frm *w) {
        shownWindow = true;
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        ASSERT_GT(w->HeadId(), 0) << dialogs.messages().join(u'|').toStdString();
        // The issue starts from this site's own store.
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(k.site_id) from move_temp_item t join stock k on "
                                             "k.stock_id = t.from_id where t.temp_head_id = %1")
                                  .arg(w->HeadId())),
                  QString::number(site()));
        serverSql(QStringLiteral("update move_temp_item set from_id = %1 where temp_head_id = %2")
                      .arg(otherStore)
                      .arg(w->HeadId()));
        qiro::repairorder::JobSelect(w->cb_worker, 3);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        shown = dialogs.messages().mid(before).join(u'|');
        headAfter = w->HeadId();
    }));
    EXPECT_TRUE(shownWindow);
    EXPECT_TRUE(shown.contains(QStringLiteral("raktára másik telephelyé"))) << shown.toStdString();
    EXPECT_GT(headAfter, 0) << "the voucher stays";
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from storemove where witem_id = 131352")), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 131350")), QStringLiteral("5"));
}

// A refusal of the write that the window has no text of its own for (here the site the
// advisor no longer works at) is shown; the voucher stays open with its items, and the
// write goes through once the site is the advisor's again.
TEST_F(WorkmoveTest, ARefusalWithoutATextOfItsOwnIsShownAndTheVoucherStays)
{
    login();
    seedPartLine(13134, 134, site());
    const QString siteRow = QStringLiteral("usr_site where user_id = 3 and site_id = %1").arg(site());
    ASSERT_EQ(serverValue(QStringLiteral("select count(*) from ") + siteRow), QStringLiteral("1"));
    bool refusedAndKept = false, writtenAfter = false;
    QString shown;
    EXPECT_TRUE(openMove(13134, [&](Tworkmove_frm *w) {
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        qiro::repairorder::JobSelect(w->cb_worker, 3);
        serverSql(QStringLiteral("delete from ") + siteRow);
        const qiro::MessageBoxHook previous =
            qiro::SetMessageBoxHook([&](qiro::MessageBoxKind, const QString &text) { shown += text; });
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        qiro::SetMessageBoxHook(previous);
        serverSql(QStringLiteral("insert into usr_site (user_id, site_id) values (3, %1)").arg(site()));
        refusedAndKept = w->HeadId() != 0 && w->Items()->RecordCount() == 1 && w->b_ok->isEnabled();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        writtenAfter = w->HeadId() == 0;
    }));
    EXPECT_TRUE(shown.contains(QStringLiteral("does not work at the site"))) << shown.toStdString();
    EXPECT_TRUE(refusedAndKept);
    EXPECT_TRUE(writtenAfter) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select count(*) from storemove where witem_id = 131342 and movetype_id = 19")),
              QStringLiteral("1"));
}

TEST_F(WorkmoveTest, AVoucherKeptOnClosingComesBackAndOtherSitesStayShut)
{
    login();
    seedPartLine(13111, 111, site());
    bool asked = false;
    openMove(13111, [&](Tworkmove_frm *w) {
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        w->pc_main->setCurrentWidget(w->ts_jobs);
        // "Nem": the voucher is kept for the next opening.
        choosertest::OnModal<Tbigqfrm> keep([&](Tbigqfrm *q) {
            asked = true;
            QTest::mouseClick(q->ZButton2, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item i, move_temp_head h where "
                                         "h.temp_head_id = i.temp_head_id and h.original_id = 13111")),
              QStringLiteral("1"));
    int kept = 0;
    openMove(13111, [&](Tworkmove_frm *w) { kept = w->Items()->RecordCount(); });
    EXPECT_EQ(kept, 1);

    seedPartLine(13112, 112, otherSite());
    bool shown = false;
    choosertest::OnModal<Tworkmove_frm> driver([&](Tworkmove_frm *w) {
        shown = true;
        w->reject();
    });
    TWorkformPartsMoveArgs args;
    args.workOrderId = 13112;
    EXPECT_FALSE(TPartsServices::OpenWorkformPartsMove(args));
    EXPECT_FALSE(shown);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("telephely"))) << dialogs.messages().join(u'|').toStdString();
}

// A voucher kept for the next opening comes back with its own date, and its prefix decides
// again whether it prints after writing and how a part without a sale price is met.
TEST_F(WorkmoveTest, AKeptVoucherComesBackWithItsDateAndItsPrefixsRules)
{
    login();
    seedPartLine(13198, 198, site());
    const QDate day = qiro::ClockToday().addDays(-3);
    openMove(13198, [&](Tworkmove_frm *w) {
        w->de_date->setDate(day);
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        w->pc_main->setCurrentWidget(w->ts_jobs);
        choosertest::OnModal<Tbigqfrm> keep([&](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ASSERT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = 13198")),
              QStringLiteral("1"));
    const QString former = serverValue(QStringLiteral("select coalesce(autoprint, '-') || coalesce(warning_if_nullprice, "
                                                      "'-') from prefix where prefix_value = 'RJ'"));
    serverSql(QStringLiteral("update prefix set autoprint = 'y', warning_if_nullprice = 'y' where prefix_value = 'RJ'"));
    const auto restore = qScopeGuard([this, former] {
        serverSql(QStringLiteral("update prefix set autoprint = nullif('%1', '-'), warning_if_nullprice = nullif('%2', "
                                 "'-') where prefix_value = 'RJ'")
                      .arg(former.left(1), former.mid(1, 1)));
    });
    serverSql(QStringLiteral("update work_item set price = 0 where witem_id = 131982"));
    dialogs.setDefaultAnswer(mrCancel);
    QDate shown;
    bool printAfterWrite = false;
    int headAfterOk = 0;
    QString asked;
    openMove(13198, [&](Tworkmove_frm *w) {
        shown = w->de_date->date();
        printAfterWrite = w->chk_print->isChecked();
        qiro::repairorder::JobSelect(w->cb_worker, 3);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        asked = dialogs.messages().mid(before).join(u'|');
        headAfterOk = w->HeadId();
    });
    EXPECT_EQ(shown, day);
    EXPECT_TRUE(printAfterWrite);
    EXPECT_TRUE(asked.contains(QStringLiteral("eladási ára"))) << asked.toStdString();
    EXPECT_GT(headAfterOk, 0) << "a part without a sale price is not issued when the question is declined";
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from storemove where witem_id = 131982")), QStringLiteral("0"));
}

// New items come from the voucher's default warehouse: the site's default store at first,
// another of the site's stores when chosen.
TEST_F(WorkmoveTest, NewItemsComeFromTheChosenDefaultWarehouse)
{
    login();
    seedPartLine(13194, 194, site());
    serverSql(QStringLiteral("insert into stock (stock_id, code, name, site_id) values (13194, 'R94', 'Gumiraktár', %1)")
                  .arg(site()));
    const auto drop = qScopeGuard([this] { serverSql(QStringLiteral("delete from stock where stock_id = 13194")); });
    int shown = -1, source = -1;
    openMove(13194, [&](Tworkmove_frm *w) {
        w->pc_main->setCurrentWidget(w->ts_voucher);
        auto *box = w->findChild<QComboBox *>(QStringLiteral("cb_def_stock"));
        if (!box)
            return;
        shown = box->currentData().toInt();
        box->setCurrentIndex(box->findData(13194));
        choosertest::OnModal<Tworkmove_item_frm> editor([&](Tworkmove_item_frm *e) {
            source = e->SourceId();
            e->reject();
        });
        w->b_new_itemClick();
    });
    EXPECT_EQ(QString::number(shown), siteStore(site()));
    EXPECT_EQ(source, 13194);
}

// "All" selects every required part; a selection changed by hand unchecks it.
TEST_F(WorkmoveTest, ASelectionChangedByHandUnchecksAll)
{
    login();
    seedPartLine(13195, 195, site());
    addPartLine(13195, 131951, 131953);
    int selectedWithAll = 0;
    bool allAfterHand = true;
    openMove(13195, [&](Tworkmove_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        ASSERT_EQ(w->JobItems()->RecordCount(), 2);
        QTest::mouseClick(w->chk_all, Qt::LeftButton);
        selectedWithAll = w->g_jobitem->SelectedRows().size();
        const QRect row = w->g_jobitem->visualRect(w->g_jobitem->model()->index(1, 0));
        QTest::mouseClick(w->g_jobitem->viewport(), Qt::LeftButton, {}, row.center());
        allAfterHand = w->chk_all->isChecked();
    });
    EXPECT_EQ(selectedWithAll, 2);
    EXPECT_FALSE(allAfterHand);
}

// The voucher's worker is one of the repair order's site: a worker of another site only is
// not offered.
TEST_F(WorkmoveTest, OnlyTheSitesWorkersAreOfferedForTheVoucher)
{
    login();
    seedPartLine(13196, 196, site());
    serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name) values (13992, 2, 'Távoli "
                             "Raktáros')"));
    serverSql(QStringLiteral("insert into cus_link_site (cus_link_id, site_id, def_site) values (13992, %1, 'y')")
                  .arg(otherSite()));
    int found = -2, own = -1;
    openMove(13196, [&](Tworkmove_frm *w) {
        found = w->cb_worker->findData(13992);
        own = w->cb_worker->findData(3);
    });
    EXPECT_EQ(found, -1);
    EXPECT_GT(own, 0);
}

// Each page opens where the work goes on: the voucher at its worker while none is chosen,
// else at its items; the jobs page at "Get" while it can take a part, else at the jobs.
TEST_F(WorkmoveTest, EachPageOpensWhereTheWorkGoesOn)
{
    login();
    seedPartLine(13197, 197, site());
    QStringList focused;
    openMove(13197, [&](Tworkmove_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        const auto at = [&] {
            QWidget *f = QApplication::focusWidget();
            focused << (f ? f->objectName() : QStringLiteral("-"));
        };
        choosePartLine(w);
        w->pc_main->setCurrentWidget(w->ts_voucher);
        at();
        w->pc_main->setCurrentWidget(w->ts_jobs);
        at();
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        qiro::repairorder::JobSelect(w->cb_worker, 0);
        // The part is on the voucher: "Get" has nothing more to take.
        w->pc_main->setCurrentWidget(w->ts_jobs);
        at();
        w->pc_main->setCurrentWidget(w->ts_voucher);
        at();
        qiro::repairorder::JobSelect(w->cb_worker, 3);
        w->pc_main->setCurrentWidget(w->ts_jobs);
        w->pc_main->setCurrentWidget(w->ts_voucher);
        at();
    });
    EXPECT_EQ(focused, (QStringList{QStringLiteral("cb_worker"), QStringLiteral("b_get"), QStringLiteral("g_job"),
                                    QStringLiteral("cb_worker"), QStringLiteral("g_items")}));
}

// A voucher dated into a closed period of its store is refused with the closing's own
// text, and stays to be corrected.
TEST_F(WorkmoveTest, AVoucherInAClosedStorePeriodIsRefusedWithTheClosingsText)
{
    login();
    seedPartLine(13199, 199, site());
    serverSql(QStringLiteral("insert into store_close_head (store_close_id, stock_id, close_date) values (13199, %1, '%2')")
                  .arg(siteStore(site()), qiro::ClockToday().addDays(-5).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))));
    const auto reopen = qScopeGuard([this] { serverSql(QStringLiteral("delete from store_close_head where store_close_id = 13199")); });
    QString said;
    int head = 0;
    openMove(13199, [&](Tworkmove_frm *w) {
        w->de_date->setDate(qiro::ClockToday().addDays(-10));
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        qiro::repairorder::JobSelect(w->cb_worker, 3);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        said = dialogs.messages().mid(before).join(u'|');
        head = w->HeadId();
    });
    EXPECT_EQ(said, QStringLiteral("Zárás megsértése"));
    EXPECT_GT(head, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from storemove where witem_id = 131992")), QStringLiteral("0"));
}

// The search for parts movement lists the open repair orders of the own site by number
// and by how far their parts are issued; a malformed number is refused and lists nothing;
// a scanned job code opens the parts issue of that job.
TEST_F(WorkmoveTest, TheSearchListsOpenRepairOrdersByNumberAndPartsState)
{
    login();
    seedPartLine(13113, 113, site());
    seedWorkform(13114, site(), 5, {4}, 114);
    struct Case
    {
        const char *from, *to;
        int state;
        int rows;
        bool refused;
    } cases[] = {{"MU-2026/113", "", 0, 1, false},   {"MU-2026/113", "MU-2026/114", 0, 1, false},
                 {"MU-2026/113", "", 1, 0, false},   {"MU-2026/113", "", 2, 1, false},
                 {"MU-2026/113", "", 3, 0, false},   {"2026/MU/x", "", 0, 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        Tworkform_search_for_move_frm w(false);
        qiro::test::typeText(w.e_wkf_from, QString::fromLatin1(c.from));
        if (*c.to) {
            w.e_wkf_to->clear();
            qiro::test::typeText(w.e_wkf_to, QString::fromLatin1(c.to));
        }
        w.cb_items_state->setCurrentIndex(c.state);
        EXPECT_EQ(w.b_searchClick(), !c.refused);
        const int rows = w.Result()->Active() ? w.Result()->RecordCount() : 0;
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(w.b_move->isEnabled(), c.rows > 0);
    }
    // Further filters narrow the same number: work type, damage number, an own order number
    // with an apostrophe that no vehicle has (bound as one value).
    serverSql(QStringLiteral("update workform set damage_no = 'D-13113' where wkf_id = 13113"));
    struct Narrow
    {
        int workType;
        const char *damage, *ownOrder;
        int rows;
    } narrows[] = {{1, "", "", 1}, {2, "", "", 0}, {0, "d-131", "", 1}, {0, "X", "", 0}, {0, "", "O'Brien", 0}};
    for (const Narrow &n : narrows) {
        SCOPED_TRACE(n.damage);
        Tworkform_search_for_move_frm w(false);
        qiro::test::typeText(w.e_wkf_from, QStringLiteral("MU-2026/113"));
        if (n.workType > 0)
            qiro::repairorder::JobSelect(w.cdb_worktype, n.workType);
        qiro::test::typeText(w.e_damage, QString::fromLatin1(n.damage));
        qiro::test::typeText(w.e_own_order, QString::fromLatin1(n.ownOrder));
        ASSERT_TRUE(w.b_searchClick());
        EXPECT_EQ(w.Result()->RecordCount(), n.rows) << n.workType << n.ownOrder;
    }
    int openedJob = 0;
    TSlotOverride<TPartsServices::OpenWorkformPartsMoveFn> move(TPartsServices::OpenWorkformPartsMoveSlot(),
                                                               [&](TWorkformPartsMoveArgs &args) {
                                                                   openedJob = args.jobId;
                                                                   return false;
                                                               });
    Tworkform_search_for_move_frm w(false);
    w.ScanCode(QStringLiteral("JOB131131"));
    EXPECT_EQ(openedJob, 131131);
}

// "New item" opens the parts move editor for the current job; a job past status 5 takes
// no new part and the editor stays shut.
TEST_F(WorkmoveTest, NewItemOpensThePartsMoveEditorOnlyForAnOpenJob)
{
    login();
    seedPartLine(13115, 115, site());
    for (const int jobStatus : {4, 6}) {
        SCOPED_TRACE(jobStatus);
        serverSql(QStringLiteral("update job set wkstat_id = %1 where job_id = 131151").arg(jobStatus));
        bool editorShown = false;
        QString said;
        openMove(13115, [&](Tworkmove_frm *w) {
            choosertest::OnModal<Tworkmove_item_frm> editor([&](Tworkmove_item_frm *e) {
                editorShown = true;
                e->reject();
            });
            const int before = dialogs.messages().size();
            w->b_new_itemClick();
            said = dialogs.messages().mid(before).join(u'|');
        });
        EXPECT_EQ(editorShown, jobStatus == 4) << said.toStdString();
        EXPECT_EQ(said.isEmpty(), jobStatus == 4) << said.toStdString();
    }
}

// In the importer's own system a new line starts with the importer's supplier customer;
// elsewhere with none.
TEST_F(WorkmoveTest, ANewLineStartsWithTheImportersSupplierInItsSystem)
{
    const QString formerType =
        serverValue(QStringLiteral("select nvl(num_value, 0) from system_params where code = 'SYSTEM_TYPE'"));
    const auto restore = qScopeGuard([formerType] {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'").arg(formerType));
        serverSql(QStringLiteral("delete from system_params where code = 'QDP_QDL_customer' and param_id = 13157"));
        serverSql(QStringLiteral("delete from customer where cus_id = 13157"));
    });
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (13157, 'Importőr Kft.')"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value) select 13157, "
                             "100, 'QDP_QDL_customer', 'N', 13157 where not exists (select 1 from system_params where "
                             "code = 'QDP_QDL_customer')"));
    serverSql(QStringLiteral("update system_params set num_value = 13157 where code = 'QDP_QDL_customer'"));
    seedPartLine(13157, 157, site());
    serverSql(QStringLiteral("update job set wkstat_id = 4 where job_id = 131571"));
    for (const int systemType : {5, 1}) {
        SCOPED_TRACE(systemType);
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'").arg(systemType));
        base.reset();
        dm.reset();
        session.reset();
        login();
        int supplier = -1;
        QString name;
        openMove(13157, [&](Tworkmove_frm *w) {
            choosertest::OnModal<Tworkmove_item_frm> editor([&](Tworkmove_item_frm *e) {
                supplier = e->ce_supplier->CustomValue().toInt();
                name = e->ce_supplier->text();
                e->reject();
            });
            w->b_new_itemClick();
        });
        EXPECT_EQ(supplier, systemType == 5 ? 13157 : 0) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(name, systemType == 5 ? QStringLiteral("Importőr Kft.") : QString());
    }
}

// Scanned codes: "JOB" and a job id opens the Voucher page with fast input for an open job, "WRK" and a
// worker id chooses the worker (an unknown one is refused), "OK" writes the voucher and
// closes the window. "Delete" of a required part without issues removes its work item.
TEST_F(WorkmoveTest, ScannedCodesChooseTheJobAndWorkerAndWriteTheVoucher)
{
    login();
    seedPartLine(13116, 116, site());
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_id, description, quantity, "
                             "reserved_quantity, complete_quantity, price, item_no, wkstat_id) values (131163, 131161, 1, "
                             "13116, 'Felesleges', 1, 0, 0, 100, 3, 4)"));
    QString pageAfterJob, unknownWorker;
    int worker = 0;
    bool closedByOk = false, fastInputAfterJob = false;
    openMove(13116, [&](Tworkmove_frm *w) {
        w->chk_rapid->setChecked(false);
        w->ScanCode(QStringLiteral("JOB131161"));
        pageAfterJob = w->pc_main->currentWidget() == w->ts_voucher ? QStringLiteral("voucher") : QStringLiteral("jobs");
        fastInputAfterJob = w->chk_rapid->isChecked();
        const int before = dialogs.messages().size();
        w->ScanCode(QStringLiteral("WRK9999"));
        unknownWorker = dialogs.messages().mid(before).join(u'|');
        w->ScanCode(QStringLiteral("WRK3"));
        worker = qiro::repairorder::JobComboId(w->cb_worker);
        w->pc_main->setCurrentWidget(w->ts_jobs);
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        w->ScanCode(QStringLiteral("OK"));
        closedByOk = !w->isVisible();
    });
    EXPECT_EQ(pageAfterJob, QStringLiteral("voucher"));
    EXPECT_TRUE(fastInputAfterJob) << "a scanned job is taken by scanning its parts";
    EXPECT_FALSE(unknownWorker.isEmpty());
    EXPECT_EQ(worker, 3);
    EXPECT_TRUE(closedByOk) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select complete_quantity from work_item where witem_id = 131162")),
              QStringLiteral("2"));

    // The line nothing was issued for goes; the issued one stays.
    dialogs.setDefaultAnswer(mrYes);
    openMove(13116, [&](Tworkmove_frm *w) {
        ASSERT_TRUE(w->JobItems()->Locate(QStringLiteral("witem_id"), 131163, {}));
        EXPECT_TRUE(w->b_del_witem->isEnabled());
        QTest::mouseClick(w->b_del_witem, Qt::LeftButton);
    });
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(witem_id) from work_item where witem_id in (131162, "
                                         "131163)")),
              QStringLiteral("131162"));
}

// Fast input: the same part scanned three times is one row of three; "Ellenőrzés" puts it
// on the voucher against the job's line of that part; an unknown part number is refused
// and its rows stay for another check.
TEST_F(WorkmoveTest, FastInputGathersScannedPartsAndChecksThemOnTheServer)
{
    login();
    seedPartLine(13117, 117, site());
    TSlotOverride<TPartsServices::BarcodeToPartNumberFn> barcode(TPartsServices::BarcodeToPartNumberSlot(),
                                                                [](const QString &code, bool) { return code; });
    int rowsAfterScans = 0, rowsLeftAfterRefusal = 0;
    double quantity = 0;
    QString refusal;
    QList<QJsonObject> checks;
    openMove(13117, [&](Tworkmove_frm *w) {
        qiro::repairorder::JobSelect(w->cb_worker, 3);
        w->pc_main->setCurrentWidget(w->ts_voucher);
        w->chk_rapid->setChecked(true);
        for (int i = 0; i < 3; ++i)
            w->ScanCode(QStringLiteral("WM-13117"));
        rowsAfterScans = w->RapidRowCount();
        s_server->requests(true);
        QTest::mouseClick(w->b_check, Qt::LeftButton);
        checks = procedureCalls(s_server->requests(true), QStringLiteral("verify_workmove_items"));
        if (w->Items()->Locate(QStringLiteral("art_id"), 13117, {}))
            quantity = qiro::repairorder::JobFieldValue(w->Items(), "quantity").toDouble();
        w->ScanCode(QStringLiteral("NINCS-13117"));
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->b_check, Qt::LeftButton);
        refusal = dialogs.messages().mid(before).join(u'|');
        rowsLeftAfterRefusal = w->RapidRowCount();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(rowsAfterScans, 1);
    // The lists hold exactly their values, and the check knows the repair order's vehicle.
    const QString carGuid =
        serverValue(QStringLiteral("select c.car_guid from workform w, car c where c.car_id = w.car_id and w.wkf_id = "
                                   "13117"));
    ASSERT_FALSE(carGuid.isEmpty());
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0].value(QStringLiteral("partnumber_s")).toString(), QStringLiteral("WM-13117"));
    EXPECT_EQ(checks[0].value(QStringLiteral("pquantity_s")).toString(), QStringLiteral("3"));
    EXPECT_EQ(checks[0].value(QStringLiteral("pcarguid")).toString(), carGuid);
    EXPECT_DOUBLE_EQ(quantity, 3);
    EXPECT_TRUE(refusal.contains(QStringLiteral("NINCS-13117"))) << refusal.toStdString();
    EXPECT_EQ(rowsLeftAfterRefusal, 1);
    EXPECT_EQ(serverValue(QStringLiteral("select sum(quantity) from storemove where witem_id = 131172 and movetype_id = "
                                         "19")),
              QStringLiteral("3"));
}

// The voucher is dated by the server's day, whatever the workstation's clock says.
TEST_F(WorkmoveTest, TheVoucherIsDatedByTheServersDay)
{
    login();
    seedPartLine(13193, 193, site());
    const QDate serverDay = qiro::ClockToday();
    const QDateTime shifted = qiro::ClockNow().addDays(2);
    const qiro::DateClock previous = qiro::SetDateClock([shifted] { return shifted; });
    const auto restore = qScopeGuard([previous] { qiro::SetDateClock(previous); });
    QDate shown;
    int head = 0;
    openMove(13193, [&](Tworkmove_frm *w) {
        shown = w->de_date->date();
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        head = w->HeadId();
    });
    ASSERT_GT(head, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shown, serverDay);
    EXPECT_EQ(serverValue(QStringLiteral("select substr(cre_date, 1, 10) || '|' || prefix_year from move_temp_head "
                                         "where temp_head_id = %1")
                              .arg(head)),
              serverDay.toString(QStringLiteral("yyyy-MM-dd")) + u'|' + QString::number(serverDay.year()));
}

// A voucher that takes the repair order past its maximum price asks once; No leaves Ok off.
TEST_F(WorkmoveTest, AVoucherPastTheMaximumPriceAsksFirst)
{
    login();
    seedPartLine(13118, 118, site());
    serverSql(QStringLiteral("update workform set max_price = 1000 where wkf_id = 13118"));
    dialogs.setDefaultAnswer(mrNo);
    bool okEnabled = true;
    QString asked;
    openMove(13118, [&](Tworkmove_frm *w) {
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        asked = dialogs.messages().mid(before).join(u'|');
        okEnabled = w->b_ok->isEnabled();
    });
    EXPECT_TRUE(asked.contains(QStringLiteral("összeghatár"))) << asked.toStdString();
    EXPECT_FALSE(okEnabled);
}

// Modify opens the voucher item in the parts move editor with its quantity; a scan of a
// part already on the voucher offers one more of it.
TEST_F(WorkmoveTest, ModifyOpensTheVoucherItemAndAScanOffersOneMore)
{
    login();
    seedPartLine(13119, 119, site());
    QList<double> offered;
    openMove(13119, [&](Tworkmove_frm *w) {
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        choosertest::OnModal<Tworkmove_item_frm> first([&](Tworkmove_item_frm *e) {
            offered << e->ne_q->Value();
            e->reject();
        });
        // Ctrl+Enter in the voucher list changes the item as Modify does.
        w->g_items->setFocus();
        QTest::keyClick(w->g_items, Qt::Key_Return, Qt::ControlModifier);
        choosertest::OnModal<Tworkmove_item_frm> second([&](Tworkmove_item_frm *e) {
            offered << e->ne_q->Value();
            e->reject();
        });
        w->ScanCode(QStringLiteral("WM-13119"));
    });
    EXPECT_EQ(offered, (QList<double>{2, 3}));
}

// The parts issued take the vehicle's age band: its years from first installation to the
// order's arrival under the order's brand; where the setting asks, only an order marked for
// the old-vehicle discount has one.
TEST_F(WorkmoveTest, ThePartsEditorGetsTheVehiclesAgeBand)
{
    struct Case
    {
        int id;
        bool markedOnly, marked;
        const char *firstInstall;
        int band; // 0: none
    };
    const Case cases[] = {
        {13250, false, false, "'2022-06-01 00:00:00'", 11002},
        {13251, true, false, "'2022-06-01 00:00:00'", 0},
        {13252, true, true, "'2022-06-01 00:00:00'", 11002},
        {13253, false, false, "null", 0},
    };
    const auto restore = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from system_params where code = 'vhc_ageing_discount_flag_in_workform'")); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        serverSql(QStringLiteral("delete from system_params where code = 'vhc_ageing_discount_flag_in_workform'"));
        if (c.markedOnly)
            serverSql(QStringLiteral("insert into system_params (code, params_type, flag) values "
                                     "('vhc_ageing_discount_flag_in_workform', 'F', 'y')"));
        base.reset();
        dm.reset();
        session.reset();
        login();
        seedPartLine(c.id, c.id % 1000, site());
        serverSql(QStringLiteral("insert into car (car_id, ref_id, vin_number, lic_plate_num, brand_id, first_install_date) "
                                 "values (%1, %1, 'WF0AXXGCDA76%1', 'AGE-%1', 1, %2)")
                      .arg(c.id)
                      .arg(QLatin1String(c.firstInstall)));
        serverSql(QStringLiteral("update workform set car_id = %1, brand_id = 1, visit_date = '2026-12-15 08:00:00', "
                                 "ageing_discont = %2 where wkf_id = %1")
                      .arg(c.id)
                      .arg(c.marked ? QStringLiteral("'y'") : QStringLiteral("null")));
        QList<QJsonObject> asked;
        openMove(c.id, [&](Tworkmove_frm *w) {
            // A new item of the order's part: its lookup prices it for the vehicle.
            choosertest::OnModal<Tworkmove_item_frm> editor([&](Tworkmove_item_frm *e) {
                e->ce_part->setText(QStringLiteral("WM-%1").arg(c.id));
                s_server->requests(true);
                emit e->ce_part->OnButtonClick();
                asked = procedureCalls(s_server->requests(true), QStringLiteral("ARTICLE_DATAS"));
                e->reject();
            });
            w->b_new_itemClick();
        });
        ASSERT_FALSE(asked.isEmpty()) << dialogs.messages().join(u'|').toStdString();
        for (const QJsonObject &call : std::as_const(asked))
            EXPECT_EQ(call.value(QStringLiteral("pvhc_age_category_id")).toInt(), c.band);
    }
}

// Modify offers at most what is free in the stock for an item without a buyer order (other
// customers' reservations kept), and for an item reserved by an order what the order holds;
// the editor adds what the item itself already takes.
TEST_F(WorkmoveTest, ModifyOffersTheFreeStockOrTheOrdersReservation)
{
    login();
    seedPartLine(13171, 171, site());
    // Another customer's order holds one of the five in the stock.
    serverSql(QStringLiteral(
                  "insert into buyer_order (buyer_order_id, art_id, ordered_quantity, reserved_quantity, "
                  "complete_quantity, order_state_id, site_id) values (131711, 13171, 1, 1, 0, 20, %1)")
                  .arg(site()));
    serverSql(QStringLiteral(
                  "insert into buyer_order (buyer_order_id, art_id, ordered_quantity, reserved_quantity, "
                  "complete_quantity, order_state_id, site_id, witem_id) values (131712, 13171, 3, 3, 0, 20, "
                  "%1, 131712)")
                  .arg(site()));
    QList<double> offered;
    openMove(13171, [&](Tworkmove_frm *w) {
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        ASSERT_EQ(w->Items()->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
        const auto modify = [&] {
            choosertest::OnModal<Tworkmove_item_frm> editor([&](Tworkmove_item_frm *e) {
                offered << e->ne_freesum->Value();
                e->reject();
            });
            QTest::mouseClick(w->b_modify, Qt::LeftButton);
        };
        modify();
        // The same item once an order reserves it.
        serverSql(QStringLiteral("update move_temp_item set buyer_order = 131712 where temp_head_id = %1")
                      .arg(w->HeadId()));
        // "Nem": the voucher is kept for the next opening.
        w->pc_main->setCurrentWidget(w->ts_jobs);
        choosertest::OnModal<Tbigqfrm> keep(
            [](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    openMove(13171, [&](Tworkmove_frm *w) {
        ASSERT_EQ(w->Items()->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
        choosertest::OnModal<Tworkmove_item_frm> editor([&](Tworkmove_item_frm *e) {
            offered << e->ne_freesum->Value();
            e->reject();
        });
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
    });
    // Five on hand, four reserved by the two orders: one free, and the item's own two; the
    // order's three, and the item's own two.
    EXPECT_EQ(offered, (QList<double>{3, 5}));
}

// A line issuing more than its stock holds is refused by name at "Ok": the part, what is
// free of it and what the line has; the line opens in its editor and nothing is written.
TEST_F(WorkmoveTest, AnIssuePastTheStockNamesThePartAndItsFreeQuantity)
{
    login();
    seedPartLine(13279, 279, site());
    serverSql(QStringLiteral("update store set quantyty = 1 where art_id = 13279"));
    QStringList told;
    QList<TMsgDlgType> kinds;
    bool edited = false;
    int head = 0;
    openMove(13279, [&](Tworkmove_frm *w) {
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        ASSERT_EQ(w->Items()->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
        qiro::repairorder::JobSelect(w->cb_worker, 3);
        choosertest::OnModal<Tworkmove_item_frm> editor([&](Tworkmove_item_frm *e) {
            edited = true;
            e->reject();
        });
        const qsizetype before = dialogs.records().size();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        for (qsizetype i = before; i < dialogs.records().size(); ++i) {
            told << dialogs.records().at(i).Message;
            kinds << dialogs.records().at(i).DlgType;
        }
        head = w->HeadId();
    });
    EXPECT_EQ(told, QStringList{QStringLiteral("Nincs elegendő készlet: a(z) WM-13279 cikkből 1 szabad, a tételen 2.")});
    EXPECT_EQ(kinds, QList<TMsgDlgType>{mtWarning});
    EXPECT_TRUE(edited);
    EXPECT_NE(head, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from storemove where witem_id = 132792")), QStringLiteral("0"));
}

// The voucher items take the colours of the shared style table: a part sold below its store
// price (the server's price check) is marked on a job the customer pays, not on an internal
// one; a line short of stock is marked on any job.
TEST_F(WorkmoveTest, VoucherItemsAreColouredByStockAndThePriceCheck)
{
    login();
    const TestStyleSheet styles({{"Beszerzési ár alatt", 0x00FF00, 43}, {"Nincs ár", 0x0000FF, 148}});
    struct Case
    {
        int id, payType;
        double price, stock;
        bool marked;
    } cases[] = {
        {13172, 1, 100, 5, true},
        {13173, 6, 100, 5, false},
        {13174, 1, 20000, 5, false},
        {13175, 6, 20000, 1, true},
    };
    for (const Case &c : cases) {
        seedPartLine(c.id, c.id - 13000, site());
        serverSql(QStringLiteral("update job set wptype_id = %1 where job_id = %2")
                      .arg(c.payType)
                      .arg(c.id * 10 + 1));
        serverSql(QStringLiteral("update work_item set price = %1 where witem_id = %2")
                      .arg(c.price)
                      .arg(c.id * 10 + 2));
        serverSql(QStringLiteral("update store set quantyty = %1 where art_id = %2").arg(c.stock).arg(c.id));
        openMove(c.id, [&](Tworkmove_frm *w) {
            QTest::mouseClick(w->b_getall, Qt::LeftButton);
            ASSERT_EQ(w->Items()->RecordCount(), 1) << c.id << dialogs.messages().join(u'|').toStdString();
            const QColor plainText(Qt::black), plainBrush(Qt::white);
            QColor text = plainText, brush = plainBrush;
            w->g_items->OnCustomDrawCell(0, 0, false, text, brush);
            EXPECT_EQ(text != plainText || brush != plainBrush, c.marked) << c.id;
            if (c.marked) {
                QColor arrivedText = plainText, arrivedBrush = plainBrush;
                ApplyGridRowStyle(arrivedText, arrivedBrush, 43, false, false);
                EXPECT_EQ(brush, arrivedBrush) << c.id;
            }
        });
    }
}

// "New job" opens the job editor for the repair order; the new job becomes current.
TEST_F(WorkmoveTest, NewJobOpensTheJobEditorForTheRepairOrder)
{
    login();
    seedPartLine(13120, 120, site());
    int askedFor = 0, status = 0, current = 0;
    TSlotOverride<TRepairOrderNeighbours::EditWorkshopJobFn> editor(TRepairOrderNeighbours::EditWorkshopJobSlot(),
                                                                   [&](JobEditRequest &r) {
                                                                       askedFor = r.workOrderId;
                                                                       status = r.status;
                                                                       serverSql(QStringLiteral(
                                                                           "insert into job (job_id, wkf_id, job_name, "
                                                                           "description, job_status, wkstat_id, orign_id) "
                                                                           "values (131202, 13120, 'Új', 'Új', 5, 5, 3)"));
                                                                       r.jobId = 131202;
                                                                       return true;
                                                                   });
    openMove(13120, [&](Tworkmove_frm *w) {
        QTest::mouseClick(w->b_new_job, Qt::LeftButton);
        current = qiro::repairorder::JobFieldValue(w->Jobs(), "job_id").toInt();
    });
    EXPECT_EQ(askedFor, 13120);
    EXPECT_EQ(status, 5);
    EXPECT_EQ(current, 131202);
}

// "To other job" moves a required part not on the voucher to the job chosen.
TEST_F(WorkmoveTest, ARequiredPartMovesToAnotherJob)
{
    login();
    seedPartLine(13121, 121, site());
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id) "
                             "values (131219, 13121, 'Másik', 'Másik', 4, 4, 3)"));
    choosertest::OnModal<Tjob_chose_frm> chooser([&](Tjob_chose_frm *c) {
        c->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
    });
    bool enabled = false;
    openMove(13121, [&](Tworkmove_frm *w) {
        ASSERT_TRUE(w->Jobs()->Locate(QStringLiteral("job_id"), 131211, {}));
        w->g_jobitem->SetFocusedRowIndex(0);
        enabled = w->b_other_job->isEnabled();
        QTest::mouseClick(w->b_other_job, Qt::LeftButton);
    });
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(chooser.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select job_id from work_item where witem_id = 131212")),
              QStringLiteral("131219"));
}

// A required part whose buyer orders are two, both with a deposit, moves to a job of
// another repair order without a deposit, and the user is told so.
TEST_F(WorkmoveTest, AnItemOfTwoDepositedBuyerOrdersMovesToAnotherRepairOrderWithoutADeposit)
{
    login();
    seedPartLine(13191, 191, site());
    // The button offers itself where the repair order has another job too.
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id) "
                             "values (131919, 13191, 'Másik', 'Másik', 4, 4, 3)"));
    seedWorkform(13192, site(), 4, {4}, 192);
    for (int head : {13191, 13192}) {
        serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, order_prefix, order_year, "
                                 "order_serial, order_state_id, wkf_id, print_count, order_deposit_sum) values (%1, 2, "
                                 "'VR', 2026, %1, 10, 13191, 1, 4000)")
                      .arg(head));
        serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, ordered_quantity, "
                                 "complete_quantity, reserved_quantity, order_state_id, witem_id) values (%1, %2, 1, "
                                 "0, 1, 10, 131912)")
                      .arg(head * 10 + 1)
                      .arg(head));
    }
    TModuleOpeners::Register(QStringLiteral("ChooseRepairOrder"), [](QWidget *, const QVariantList &args) {
        *static_cast<int *>(args.value(4).value<void *>()) = 13192;
        *static_cast<QString *>(args.value(5).value<void *>()) = QStringLiteral("MU-2026/000192");
        return true;
    });
    const auto unregister = qScopeGuard([] { TModuleOpeners::Unregister(QStringLiteral("ChooseRepairOrder")); });
    choosertest::OnModal<Tjob_chose_frm> chooser([&](Tjob_chose_frm *c) {
        QTest::mouseClick(c->b_other, Qt::LeftButton);
        c->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
    });
    QString told;
    QList<QJsonObject> moves;
    openMove(13191, [&](Tworkmove_frm *w) {
        ASSERT_TRUE(w->Jobs()->Locate(QStringLiteral("job_id"), 131911, {}));
        w->g_jobitem->SetFocusedRowIndex(0);
        s_server->requests(true);
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->b_other_job, Qt::LeftButton);
        told = dialogs.messages().mid(before).join(u'|');
        for (const QJsonArray &params : qiro::test::paramsOf(s_server->requests(true), QStringLiteral("service.change_jobs")))
            moves << params.at(0).toObject();
    });
    EXPECT_TRUE(chooser.answered());
    EXPECT_TRUE(told.contains(QStringLiteral("Több vevői rendelés előlege nem vihető át"))) << told.toStdString();
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0].value(QStringLiteral("pstore_id_s")).toString(), QStringLiteral("131912"));
    EXPECT_FALSE(moves[0].contains(QStringLiteral("deposit")));
    EXPECT_EQ(serverValue(QStringLiteral("select job_id from work_item where witem_id = 131912")),
              QStringLiteral("131921"));
}

// Where the site asks for it, a worker without a started productive time on the job is
// refused and cleared; one clocked on it is kept.
TEST_F(WorkmoveTest, TheWorkerMustBeClockedOnTheJobWhereTheSiteAsks)
{
    serverSql(QStringLiteral("insert or replace into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(13122, 100, 'workmove_prodtime', 'F', 'y')"));
    login();
    seedPartLine(13122, 122, site());
    serverSql(QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end) values (13122, "
                             "4, 131221, '2026-12-15 09:00:00', '2026-12-15 09:00:00')"));
    QList<int> kept;
    openMove(13122, [&](Tworkmove_frm *w) {
        for (int worker : {3, 4}) {
            const int index = w->cb_worker->findData(worker);
            w->cb_worker->setCurrentIndex(index);
            emit w->cb_worker->activated(index);
            kept << qiro::repairorder::JobComboId(w->cb_worker);
        }
    });
    serverSql(QStringLiteral("delete from system_params where param_id = 13122"));
    EXPECT_EQ(kept, (QList<int>{0, 4}));
}

// The service notes are changed in the text editor and written to the repair order.
TEST_F(WorkmoveTest, TheServiceNotesAreChangedInTheTextEditor)
{
    login();
    seedPartLine(13123, 123, site());
    serverSql(QStringLiteral("update workform set memo = 'Régi jegyzet' where wkf_id = 13123"));
    QString shown;
    openMove(13123, [&](Tworkmove_frm *w) {
        shown = w->m_service_notes->toPlainText();
        choosertest::OnModal<TfrmTextEditor> editor([](TfrmTextEditor *e) {
            e->mData->setPlainText(QStringLiteral("Ügyfél: hívjuk vissza"));
            QTest::mouseClick(e->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_service_notes, Qt::LeftButton);
    });
    EXPECT_EQ(shown, QStringLiteral("Régi jegyzet"));
    EXPECT_EQ(serverValue(QStringLiteral("select memo from workform where wkf_id = 13123")),
              QStringLiteral("Ügyfél: hívjuk vissza"));
}

// The incomplete vouchers resume a parts issue by the opener name with the repair order.
TEST_F(WorkmoveTest, TheIncompleteVouchersResumeThePartsIssueByItsRepairOrder)
{
    login();
    seedPartLine(13124, 124, site());
    int opened = 0;
    choosertest::OnModal<Tworkmove_frm> driver([&](Tworkmove_frm *w) {
        opened = qiro::repairorder::JobFieldValue(w->Jobs(), "job_id").toInt();
        w->reject();
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenWorkformPartsMove"), {13124}, QStringLiteral("repairorder")));
    EXPECT_EQ(opened, 131241);
}

} // namespace

// "Cancel" with several required parts chosen takes back the current store move of each,
// but only those of the worker of the first one; a half returned move gives back the rest,
// never more than its line has issued.
TEST_F(WorkmoveTest, AReturnRunTakesBackTheChosenLinesOfOneWorkerOnly)
{
    login();
    SetUserRights(UserRights() + QStringLiteral("VOUCHER_STORNO,"));
    seedPartLine(13125, 125, site());
    addPartLine(13125, 131255, 131253);
    issueAll(13125, 3);
    addPartLine(13125, 131256, 131254);
    issueAll(13125, 4);
    serverSql(QStringLiteral("update storemove set storno_quantity = 1 where witem_id = 131252 and movetype_id = 19"));
    serverSql(QStringLiteral("update work_item set complete_quantity = 1 where witem_id = 131253"));
    QStringList onVoucher;
    openMove(13125, [&](Tworkmove_frm *w) {
        QTest::mouseClick(w->chk_all, Qt::LeftButton);
        ASSERT_EQ(w->g_jobitem->SelectedRows().size(), 3);
        ASSERT_TRUE(w->b_srm_cancel->isEnabled());
        QTest::mouseClick(w->b_srm_cancel, Qt::LeftButton);
        EXPECT_TRUE(w->ReturnMode());
        EXPECT_EQ(w->pc_main->currentWidget(), w->ts_voucher);
        for (w->Items()->First(); !w->Items()->Eof(); w->Items()->Next())
            onVoucher << qiro::repairorder::JobFieldValue(w->Items(), "wkfitem").toString() + u'|' +
                             QString::number(qiro::repairorder::JobFieldValue(w->Items(), "quantity").toDouble());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_EQ(w->HeadId(), 0) << dialogs.messages().join(u'|').toStdString();
    });
    onVoucher.sort();
    EXPECT_EQ(onVoucher, (QStringList{QStringLiteral("131252|-1"), QStringLiteral("131253|-1")}));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(witem_id || ':' || coalesce(storno_quantity, 0), ',') from "
                                         "(select witem_id, storno_quantity from storemove where witem_id in (131252, "
                                         "131253, 131254) and movetype_id = 19 and from_storetype_id = 1 order by "
                                         "witem_id)")),
              QStringLiteral("131252:2,131253:1,131254:0"));
    // What came back is in stock again; the other worker keeps his part.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(quantyty, ',') from (select quantyty from store where "
                                         "store_id in (131250, 1312550, 1312560) order by store_id)")),
              QStringLiteral("4,4,3"));
}

// A Mercedes service user known at the diagnostic system works with its parts list: "EPC
// hívás" opens the list for the voucher and its page, the import puts the list's parts on
// the voucher (an unknown number named), a quantity of three decimals is refused on Ok, a
// voucher kept with its list shows the list again, and writing it deletes the list.
TEST_F(WorkmoveTest, TheXentryPartsListFillsTheVoucherAndGoesWithItsWrite)
{
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('MercedesXentryDmsInterface')"));
    for (const char *part : {"user_name", "user_pass", "service_endpoint_url"})
        serverSql(QStringLiteral("update system_params set str_value = 'x' where code = 'mercedes_xentry_srsds_%1_prod'")
                      .arg(QLatin1String(part)));
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (13131, 'MERCEDES')"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'main_brand_required'"));
    serverSql(QStringLiteral("update usr_data set daimleruserid = 'D13126' where user_id = (select user_id from users "
                             "where username = 'nagyb')"));
    login();
    dm->SetCurrentBrand(13131, QStringLiteral("MERCEDES"));
    seedPartLine(13126, 126, site());
    serverSql(QStringLiteral("update work_item set reserved_quantity = 0 where witem_id = 131262"));
    QList<QUrl> opened;
    const qiro::UrlOpener previous = qiro::SetUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    const auto restoreOpener = qScopeGuard([&] { qiro::SetUrlOpener(previous); });
    bool boxChecked = false, importBefore = true, epcAfter = true, importAfter = false, refusedDecimals = false;
    QString listShown, imported, named;
    openMove(13126, [&](Tworkmove_frm *w) {
        w->pc_main->setCurrentWidget(w->ts_voucher);
        boxChecked = w->chk_xentry->isVisibleTo(w) && w->chk_xentry->isChecked();
        importBefore = w->b_import->isEnabled();
        QTest::mouseClick(w->b_epc, Qt::LeftButton);
        listShown = w->e_xentry_list->isVisibleTo(w) ? w->e_xentry_list->text() : QString();
        epcAfter = w->b_epc->isEnabled();
        importAfter = w->b_import->isEnabled();
        serverSql(QStringLiteral("insert into xentry_parts_list_item values ('PL-%1-%2', 1, 'WM-13126', 1.255), "
                                 "('PL-%1-%2', 2, 'NINCS-13126', 1)")
                      .arg(site())
                      .arg(w->HeadId()));
        qiro::repairorder::JobSelect(w->cb_worker, 3);
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->b_import, Qt::LeftButton);
        named = dialogs.messages().mid(before).join(u'|');
        for (w->Items()->Active() ? w->Items()->First() : void(); w->Items()->Active() && !w->Items()->Eof();
             w->Items()->Next())
            imported += qiro::repairorder::JobFieldValue(w->Items(), "art_number").toString() + u' ' +
                        QString::number(qiro::repairorder::JobFieldValue(w->Items(), "quantity").toDouble());
        const int head = w->HeadId();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        refusedDecimals = w->HeadId() == head && dialogs.messages().join(u'|').contains(QStringLiteral("tizedesjegy"));
        // Kept for the next opening.
        w->pc_main->setCurrentWidget(w->ts_jobs);
        choosertest::OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(boxChecked);
    EXPECT_FALSE(importBefore);
    EXPECT_FALSE(listShown.isEmpty());
    EXPECT_FALSE(epcAfter);
    EXPECT_TRUE(importAfter);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().toString().startsWith(QStringLiteral("https://")));
    EXPECT_EQ(imported, QStringLiteral("WM-13126 1.255"));
    EXPECT_TRUE(named.contains(QStringLiteral("NINCS-13126"))) << named.toStdString();
    EXPECT_TRUE(refusedDecimals) << dialogs.messages().join(u'|').toStdString();

    serverSql(QStringLiteral("update move_temp_item set quantity = 1.25 where temp_head_id = (select temp_head_id from "
                             "move_temp_head where original_id = 13126)"));
    bool listAgain = false;
    openMove(13126, [&](Tworkmove_frm *w) {
        listAgain = w->e_xentry_list->isVisibleTo(w);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_EQ(w->HeadId(), 0) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_TRUE(listAgain);
    EXPECT_EQ(serverValue(QStringLiteral("select quantity from storemove where witem_id = 131262 and movetype_id = 19")),
              QStringLiteral("1.25"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from xentry_parts_list where order_id is not null and "
                                         "deleted is null and partslistid like 'PL-%'")),
              QStringLiteral("0"));
}

// Without the vehicle's VIN the diagnostic system's parts list cannot be asked for: the
// VIN is named as required, and no voucher is begun for it.
TEST_F(WorkmoveTest, TheXentryPartsListNeedsTheVehiclesVin)
{
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('MercedesXentryDmsInterface')"));
    for (const char *part : {"user_name", "user_pass", "service_endpoint_url"})
        serverSql(QStringLiteral("update system_params set str_value = 'x' where code = 'mercedes_xentry_srsds_%1_prod'")
                      .arg(QLatin1String(part)));
    serverSql(QStringLiteral("insert or ignore into ncar_brand (brand_id, brand) values (13131, 'MERCEDES')"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'main_brand_required'"));
    serverSql(QStringLiteral("update usr_data set daimleruserid = 'D13187' where user_id = (select user_id from users "
                             "where username = 'nagyb')"));
    login();
    dm->SetCurrentBrand(13131, QStringLiteral("MERCEDES"));
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, lic_plate_num) values (13187, "
                             "'car-13187', null, 'WMV-187')"));
    seedPartLine(13187, 187, site());
    serverSql(QStringLiteral("update workform set car_id = 13187 where wkf_id = 13187"));
    QList<QUrl> opened;
    const qiro::UrlOpener previous = qiro::SetUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    const auto restoreOpener = qScopeGuard([&] { qiro::SetUrlOpener(previous); });
    QString said;
    int head = -1;
    openMove(13187, [&](Tworkmove_frm *w) {
        w->pc_main->setCurrentWidget(w->ts_voucher);
        ASSERT_TRUE(w->chk_xentry->isChecked());
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->b_epc, Qt::LeftButton);
        said = dialogs.messages().mid(before).join(u'|');
        head = w->HeadId();
        EXPECT_TRUE(w->b_epc->isEnabled());
    });
    EXPECT_EQ(said, QStringLiteral("Alvázszám kötelező"));
    EXPECT_EQ(head, 0);
    EXPECT_TRUE(opened.isEmpty());
}

// "Márka" lists the repair orders whose number's prefix belongs to a checked brand.
TEST_F(WorkmoveTest, TheSearchListsTheRepairOrdersOfTheCheckedBrands)
{
    login();
    seedPartLine(13127, 127, site());
    const auto found = [&] {
        Tworkform_search_for_move_frm w(false);
        // Shown as where the main window shows its brand.
        w.cl_brand->show();
        int checked = 0;
        for (int row = 0; row < w.cl_brand->count(); ++row) {
            const bool on = w.cl_brand->item(row)->text() == QLatin1String("KIA");
            w.cl_brand->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            checked += on ? 1 : 0;
        }
        EXPECT_EQ(checked, 1);
        qiro::test::typeText(w.e_wkf_from, QStringLiteral("MU-2026/127"));
        EXPECT_TRUE(w.b_searchClick());
        return w.Result()->Active() ? w.Result()->RecordCount() : -1;
    };
    // The repair orders' prefix is not one of the brand's.
    EXPECT_EQ(found(), 0);
    serverSql(QStringLiteral("insert into prefix_brand values (3, 2)"));
    EXPECT_EQ(found(), 1);
    serverSql(QStringLiteral("delete from prefix_brand where prefix_id = 3 and brand_id = 2"));
}

// A required part with a buyer order: "Reserves" proposes its reserved quantity and what is
// still open of the order as far as the free stock goes; the "?" legend names the two
// colours of the list.
TEST_F(WorkmoveTest, ReservesOfARequiredPartProposeWhatTheFreeStockCovers)
{
    login();
    SetUserRights(UserRights() + QStringLiteral("RESERVE_EDIT,"));
    seedPartLine(13128, 128, site());
    serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, order_prefix, order_year, "
                             "order_serial, order_state_id) values (13128, 1, 'VR', 2026, 128, 20)"));
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, art_id, ordered_quantity, reserved_quantity, "
                             "complete_quantity, order_state_id, buyer_order_head_id, witem_id) values (13128, 13128, 4, "
                             "1, 0, 20, 13128, 131282)"));
    QList<TBuyerReserveRequest> asked;
    TSlotOverride<TPartsServices::OpenBuyerReserveFn> reserve(TPartsServices::OpenBuyerReserveSlot(),
                                                             [&](const TBuyerReserveRequest &r) {
                                                                 asked << r;
                                                                 return true;
                                                             });
    QList<int> legend;
    TSlotOverride<TPartsServices::ShowStyleHelpFn> help(
        TPartsServices::ShowStyleHelpSlot(),
        [&](QWidget *, const QList<int> &styles, const QStringList &) { legend = styles; });
    bool enabled = false, sendShown = true;
    openMove(13128, [&](Tworkmove_frm *w) {
        choosePartLine(w);
        enabled = w->b_reserves->isEnabled();
        sendShown = w->b_order_send->isVisibleTo(w);
        QTest::mouseClick(w->b_reserves, Qt::LeftButton);
        QTest::mouseClick(w->b_legend, Qt::LeftButton);
    });
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(sendShown);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().buyerOrderItemId, 13128);
    EXPECT_EQ(asked.first().orderNumber, QStringLiteral("VR/2026/128"));
    // One reserved, three still open, five free: four proposed.
    EXPECT_DOUBLE_EQ(asked.first().proposedQuantity, 4);
    EXPECT_EQ(asked.first().partText, QStringLiteral("WM-13128 Féktárcsa"));
    EXPECT_EQ(legend, (QList<int>{43, 34}));
}

// "N&ew not stored" opens the work item editor for a part kept in no stock of the current
// job, again while the editor asks for the next one.
TEST_F(WorkmoveTest, ANewPartNotStoredOpensTheItemEditorWhileItAsksForMore)
{
    login();
    seedPartLine(13129, 129, site());
    QList<QPair<int, int>> opened;
    TSlotOverride<TPartsServices::EditJobWorkItemFn> editor(TPartsServices::EditJobWorkItemSlot(),
                                                           [&](TWorkItemEditRequest &r) {
                                                               opened << qMakePair(r.kind, r.jobId);
                                                               r.nextItem = opened.size() < 2;
                                                               return true;
                                                           });
    bool enabled = false;
    openMove(13129, [&](Tworkmove_frm *w) {
        enabled = w->b_new_not_stored->isEnabled();
        QTest::mouseClick(w->b_new_not_stored, Qt::LeftButton);
    });
    EXPECT_TRUE(enabled);
    EXPECT_EQ(opened, (QList<QPair<int, int>>{{10, 131291}, {10, 131291}}));
}

// "&Modosít" changes a required part kept in no stock in the work item editor, and one
// kept in stock only while its status or its buyer order allows.
TEST_F(WorkmoveTest, ARequiredPartNotStoredIsChangedInTheWorkItemEditor)
{
    login();
    seedPartLine(13130, 130, site());
    QList<int> edited;
    TSlotOverride<TPartsServices::EditJobWorkItemFn> editor(TPartsServices::EditJobWorkItemSlot(),
                                                           [&](TWorkItemEditRequest &r) {
                                                               edited << r.itemId;
                                                               EXPECT_EQ(r.partNumber, QStringLiteral("WM-13130"));
                                                               return true;
                                                           });
    bool stockedEnabled = true;
    openMove(13130, [&](Tworkmove_frm *w) {
        choosePartLine(w);
        stockedEnabled = w->b_witem_modify->isEnabled();
    });
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description) values (13130, 'NK', "
                             "'Nem készletezett')"));
    serverSql(QStringLiteral("update article set artgroup_id = 13130 where art_id = 13130"));
    bool enabled = false;
    openMove(13130, [&](Tworkmove_frm *w) {
        choosePartLine(w);
        enabled = w->b_witem_modify->isEnabled();
        QTest::mouseClick(w->b_witem_modify, Qt::LeftButton);
    });
    EXPECT_FALSE(stockedEnabled);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(edited, QList<int>{131302});
}

// "&---" beside the arrival dates takes the period chosen in the period dialog.
TEST_F(WorkmoveTest, TheArrivalPeriodComesFromThePeriodDialog)
{
    login();
    Tworkform_search_for_move_frm w(false);
    choosertest::OnModal<TfrmDateInterval> period([](TfrmDateInterval *d) {
        QTest::mouseClick(d->btnActualDay, Qt::LeftButton);
        if (d->isVisible())
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_arrived_interval, Qt::LeftButton);
    ASSERT_TRUE(period.answered());
    const QDate today = qiro::ToQDate(TodayDate());
    EXPECT_EQ(w.de_arrived_from->date(), today);
    EXPECT_EQ(w.de_arrived_to->date(), today);
}

// The Jobs page's "Bevásárló lista import" writes the part numbers of the payer's ECAT
// shopping list as required parts of the current job, names the unknown ones, and deletes
// the list when asked.
TEST_F(WorkmoveTest, AnEcatShoppingListBecomesRequiredPartsOfTheJob)
{
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('ECATInterface')"));
    login();
    seedPartLine(13132, 132, site());
    serverSql(QStringLiteral("insert into ecat_shoppinglist_head (head_id, name, cus_id) values (13132, 'Lista "
                             "13132', 1)"));
    serverSql(QStringLiteral("insert into ecat_shoppinglist_item (item_id, head_id, item_type, item_code, quantity) "
                             "values (131321, 13132, 'SPN', 'wm-13132', 3), (131322, 13132, 'SPN', 'NINCS-13132', 1), "
                             "(131323, 13132, 'TXT', 'Megjegyzés', 0)"));
    int askedFor = 0;
    TSlotOverride<TPartsServices::ChooseEcatShoppingListFn> lists(
        TPartsServices::ChooseEcatShoppingListSlot(), [&](QWidget *, int customer, int &head, QString &name) {
            askedFor = customer;
            head = 13132;
            name = QStringLiteral("Lista 13132");
            return true;
        });
    bool shown = false;
    QString said;
    openMove(13132, [&](Tworkmove_frm *w) {
        shown = w->b_ecat_import->isVisibleTo(w) && w->b_ecat_import->isEnabled();
        dialogs.answerNext(mrOk);
        dialogs.answerNext(mrYes);
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->b_ecat_import, Qt::LeftButton);
        said = dialogs.messages().mid(before).join(u'|');
    });
    EXPECT_TRUE(shown);
    EXPECT_GT(askedFor, 0);
    EXPECT_TRUE(said.contains(QStringLiteral("NINCS-13132"))) << said.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(quantity, ',') from (select quantity from work_item where "
                                         "job_id = 131321 and art_id = 13132 order by quantity)")),
              QStringLiteral("2,3"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ecat_shoppinglist_head where head_id = 13132")),
              QStringLiteral("0"));
}

// A store move is taken back only into a stock the user may move parts of.
TEST_F(WorkmoveTest, AnIssueIsTakenBackOnlyIntoAStockOfTheUsersRight)
{
    login();
    SetUserRights(UserRights() + QStringLiteral("VOUCHER_STORNO,"));
    seedPartLine(13133, 133, site());
    issueAll(13133, 3);
    const auto cancelEnabled = [&] {
        bool enabled = false;
        openMove(13133, [&](Tworkmove_frm *w) {
            choosePartLine(w);
            enabled = w->b_srm_cancel->isEnabled();
        });
        return enabled;
    };
    EXPECT_TRUE(cancelEnabled());
    // The advisor's stock rights name another stock only.
    serverSql(QStringLiteral("insert into zsm_record_right select user_id, 'STOCK', 13133, 'y' from users where "
                             "username = 'nagyb'"));
    EXPECT_FALSE(cancelEnabled());
    serverSql(QStringLiteral("delete from zsm_record_right where table_id = 'STOCK' and record_id = 13133"));
}

namespace {

// A repair order not yet started takes the deposit of the session's buyer order when it is
// left: "No" keeps the window open on the amount, "Yes" invoices the deposit and the order
// holds it.
TEST_F(WorkmoveTest, LeavingAnOrderNotYetStartedTakesTheDepositOfItsBuyerOrder)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'invoice_print_from_cashier'"));
    const auto restore = qScopeGuard([this] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'invoice_print_from_cashier'"));
    });
    login();
    seedWorkform(13160, site(), 3, {3}, 160);
    serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, order_prefix, order_year, "
                             "order_serial, order_state_id, wkf_id, print_count, order_deposit_sum) values (13160, 2, "
                             "'VR', 2026, 160, 10, 13160, 1, 0)"));
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, ordered_quantity, "
                             "complete_quantity, reserved_quantity, order_state_id) values (131601, 13160, 2, 0, 0, 10)"));
    bool stayed = false, deposited = false;
    QString askedFirst;
    openMove(13160, [&](Tworkmove_frm *w) {
        w->TakeOrderHead(13160);
        w->ne_issued->SetValue(5000);
        const int before = dialogs.messages().size();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        askedFirst = dialogs.messages().mid(before).join(u'|');
        stayed = w->isVisible() && w->pc_main->currentWidget() == w->ts_jobs;
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        deposited = !w->isVisible();
    });
    EXPECT_TRUE(askedFirst.contains(QStringLiteral("5000"))) << askedFirst.toStdString();
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(deposited);
    EXPECT_EQ(serverValue(QStringLiteral("select order_deposit_sum from buyer_order_head where buyer_order_head_id = "
                                         "13160")).toDouble(),
              5000.0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where deposit_order_id = 13160 and "
                                         "deposit_value = 5000")),
              QStringLiteral("1"));
    const QString number =
        serverValue(QStringLiteral("select filing_prefix from invoice where deposit_order_id = 13160"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(number)) << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

// A voucher written with "Felírás után nyomtat" is printed on its prefix's layout with the
// copy texts of its group: the user who wrote it, and the lines in part-number order where
// the site keeps its parts lists so, else in the order of the locators the parts come from;
// the print is counted for the voucher.
TEST_F(WorkmoveTest, TheWrittenVoucherPrintsInTheSitesPartsListOrder)
{
    login();
    serverSql(QStringLiteral("update prefix set voucher_format_id = 6302 where prefix_value = 'RJ'"));
    serverSql(QStringLiteral("insert into copy_text values (13161, 'KIADAS', NULL, 5, NULL)"));
    serverSql(QStringLiteral(
        "insert into params_name values ('COPY_TEXT', 1, 13161, NULL, 'Műhely példány', NULL)"));
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("issue.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restorePrinters = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    struct Case
    {
        int id;
        bool byPartNumber;
    } cases[] = {{13161, true}, {13162, false}};
    for (const Case &c : cases) {
        // The session reads the flag again as it changes on the server.
        const auto reload = [] {
            Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("wkf_partlist_order"), 0, 0, true);
        };
        if (c.byPartNumber)
            serverSql(QStringLiteral("insert or replace into system_params (param_id, ref_id, code, params_type, "
                                     "flag) values (13161, 100, 'wkf_partlist_order', 'F', 'y')"));
        reload();
        const auto restore = qScopeGuard([this, reload] {
            serverSql(QStringLiteral("delete from system_params where param_id = 13161"));
            reload();
        });
        // The first part number lies last in the store.
        seedPartLine(c.id, c.id - 13000, site());
        addPartLine(c.id, c.id + 100, c.id * 10 + 3);
        serverSql(QStringLiteral("update article set locator = 'Z-9' where art_id = %1").arg(c.id));
        serverSql(QStringLiteral("update article set locator = 'A-1' where art_id = %1").arg(c.id + 100));
        printers.texts.clear();
        choosertest::OnModal<Tfrm_choose_printer> chooser(
            [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
        openMove(c.id, [&](Tworkmove_frm *w) {
            QTest::mouseClick(w->b_getall, Qt::LeftButton);
            qiro::repairorder::JobSelect(w->cb_worker, 4);
            w->chk_print->setChecked(true);
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        const int voucher = serverValue(QStringLiteral("select max(voucher_id) from storemove where witem_id = %1")
                                            .arg(c.id * 10 + 2))
                                .toInt();
        ASSERT_GT(voucher, 0) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(printers.texts.size(), 1) << c.id << dialogs.messages().join(u'|').toStdString();
        const QString printed = printers.texts.first();
        const QString first = QStringLiteral("WM-%1").arg(c.id),
                      second = QStringLiteral("WM-%1").arg(c.id + 100);
        ASSERT_TRUE(printed.contains(first) && printed.contains(second)) << printed.toStdString();
        EXPECT_EQ(printed.indexOf(first) < printed.indexOf(second), c.byPartNumber) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("Műhely példány"))) << printed.toStdString();
        EXPECT_TRUE(
            printed.contains(serverValue(QStringLiteral("select coalesce(displayname, username) from users "
                                                        "where user_id = %1")
                                             .arg(dm->LoggedUserData().id))))
            << printed.toStdString();
        EXPECT_EQ(
            serverValue(QStringLiteral("select count(*) from voucher_print_count where record_id = %1 and "
                                       "form_id = 6302")
                            .arg(voucher)),
            QStringLiteral("1"));
    }
}

} // namespace

namespace {

// The repair order chosen in the list stays chosen when the filters change and the list is
// searched again; "Search" then waits for the next change.
// A payer typed as long as the installation's automatic search opens the customer chooser;
// Delete empties the pay type chosen and closes the list.
TEST_F(WorkmoveTest, TheSearchsCustomerAndListFiltersAsTyped)
{
    login();
    Tworkform_search_for_move_frm w(false);
    w.show();
    bool chosen = false;
    {
        choosertest::OnModal<TfrmCustomer> chooser([](TfrmCustomer *c) { c->close(); });
        w.ce_payer->setFocus();
        QTest::keyClicks(w.ce_payer, QStringLiteral("Dun"));
        chosen = chooser.answered();
        w.b_close->setFocus();
    }
    EXPECT_TRUE(chosen);
    w.cdb_paytype->setCurrentIndex(w.cdb_paytype->count() - 1);
    ASSERT_GT(w.cdb_paytype->currentData().toInt(), 0);
    ASSERT_TRUE(w.b_searchClick());
    ASSERT_TRUE(w.Result()->Active());
    w.cdb_paytype->setFocus();
    QTest::keyClick(w.cdb_paytype, Qt::Key_Delete);
    EXPECT_EQ(w.cdb_paytype->currentData().toInt(), 0);
    EXPECT_FALSE(w.Result()->Active());
    EXPECT_TRUE(w.b_search->isDefault());
}

TEST_F(WorkmoveTest, SearchingAgainKeepsTheChosenRepairOrder)
{
    login();
    seedWorkform(13163, site(), 4, {4}, 163);
    seedWorkform(13164, site(), 4, {4}, 164);
    serverSql(QStringLiteral(
                  "update workform set advisor = 4, memo = 'Hívja vissza' , payer = %1 where wkf_id = 13164")
                  .arg(dunakanyarId()));
    Tworkform_search_for_move_frm w(false);
    qiro::test::typeText(w.e_wkf_from, QStringLiteral("MU-2026/163"));
    w.e_wkf_to->clear();
    qiro::test::typeText(w.e_wkf_to, QStringLiteral("MU-2026/164"));
    ASSERT_TRUE(w.b_searchClick());
    ASSERT_EQ(w.Result()->RecordCount(), 2);
    EXPECT_EQ(qiro::repairorder::JobFieldValue(w.Result(), "wkf_id").toInt(), 13163);
    EXPECT_TRUE(w.b_search->isEnabled());
    w.tv->SetFocusedRowIndex(1);
    ASSERT_EQ(qiro::repairorder::JobFieldValue(w.Result(), "wkf_id").toInt(), 13164);
    // The row names its advisor, the advisor's note and the payer with its code.
    EXPECT_EQ(qiro::repairorder::JobFieldValue(w.Result(), "cus_link_name").toString(),
              serverValue(QStringLiteral("select cus_link_name from cus_link where cus_link_id = 4")));
    EXPECT_EQ(qiro::repairorder::JobFieldValue(w.Result(), "memo").toString(), QStringLiteral("Hívja vissza"));
    EXPECT_EQ(qiro::repairorder::JobFieldValue(w.Result(), "payer").toString(),
              serverValue(QStringLiteral("select cus_name || ' (' || cus_code || ')' from customer c, workform w where "
                                         "c.cus_id = w.payer and w.wkf_id = 13164")));
    // A filter typed and taken back again closes the list; searching finds the same two.
    qiro::test::typeText(w.e_plate, QStringLiteral("X"));
    EXPECT_FALSE(w.Result()->Active());
    w.e_plate->clear();
    ASSERT_TRUE(w.b_searchClick());
    EXPECT_EQ(qiro::repairorder::JobFieldValue(w.Result(), "wkf_id").toInt(), 13164);
    EXPECT_FALSE(w.b_search->isEnabled());
    EXPECT_TRUE(w.b_move->isDefault());
}

} // namespace

namespace {

// The Jobs page names the repair order's vehicle: its model, engine number, kilometres
// and first installation as the server keeps them.
// The required part shows its unit, buyer order and picking; the voucher item its unit and the
// store it comes from; the job its pay type.
TEST_F(WorkmoveTest, TheListsShowThePickingTheOrderAndTheStore)
{
    login();
    seedPartLine(13176, 176, site());
    serverSql(QStringLiteral("update job set wptype_id = 1 where job_id = 131761"));
    serverSql(
        QStringLiteral("update work_item set picking_code = 'SZ-176', picking_date = '2026-12-18 09:30:00' "
                       "where witem_id = 131762"));
    serverSql(
        QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, order_prefix, order_year, "
                       "order_serial, order_state_id) values (13176, 1, 'VR', 2026, 176, 20)"));
    serverSql(QStringLiteral(
        "insert into buyer_order (buyer_order_id, art_id, ordered_quantity, reserved_quantity, "
        "complete_quantity, order_state_id, buyer_order_head_id, witem_id) values (13176, 13176, 2, "
        "0, 0, 20, 13176, 131762)"));
    const auto cell = [](TZcxGridDBTableView *grid, const char *field) {
        const TZcxGridDBColumn *column = grid->ColumnByFieldName(QString::fromLatin1(field));
        return column && grid->RowCount() > 0 ? grid->CellText(0, column->Index()) : QStringLiteral("<none>");
    };
    QStringList shown;
    openMove(13176, [&](Tworkmove_frm *w) {
        shown << cell(w->g_job, "PAYTYPE_NAME") << cell(w->g_jobitem, "UNITNAME")
              << cell(w->g_jobitem, "ORDER_PREFIX") << cell(w->g_jobitem, "PICKING_CODE");
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        shown << cell(w->g_items, "UNITNAME") << cell(w->g_items, "STOCKNAME") << cell(w->g_items, "WIPRICE");
    });
    const QString unit =
        serverValue(QStringLiteral("select description from code_list where list_name = 'art_unit' "
                                   "and item_id = 1"));
    const QString payType =
        serverValue(QStringLiteral("select paramsname('WORKFORM_PAYTYPE', %1, 1) from dual")
                        .arg(qiro::workshop::WsLangId()));
    EXPECT_FALSE(unit.isEmpty());
    EXPECT_EQ(shown,
              (QStringList{payType, unit, QStringLiteral("VR/2026/176"), QStringLiteral("SZ-176"), unit,
                           serverValue(QStringLiteral("select name from stock where stock_id = %1").arg(siteStore(site()))),
                           // The price with its thousands grouped as the session writes amounts.
                           QStringLiteral("20\u00a0000,00")}));
}

// The store moves go with their list: a job not yet started shows neither the list nor its
// "Cancel" and "Nyomtatás", and beside the list each button is as wide as its caption needs,
// not a bar across the window.
TEST_F(WorkmoveTest, TheStoreMovesButtonsShowWithTheirListAndAreSizedByTheirCaptions)
{
    login();
    struct
    {
        int id, jobStatus;
        bool shown;
    } cases[] = {{13166, 3, false}, {13167, 4, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.jobStatus);
        seedPartLine(c.id, c.id - 13000, site());
        serverSql(QStringLiteral("update job set wkstat_id = %1 where job_id = %2").arg(c.jobStatus).arg(c.id * 10 + 1));
        bool listShown = !c.shown, cancelShown = !c.shown, printShown = !c.shown;
        int widest = 0, pageWidth = 0, widestHint = 0;
        bool opened = false;
        openMove(c.id, [&](Tworkmove_frm *w) {
            opened = true;
            listShown = w->g_srm->isVisibleTo(w);
            cancelShown = w->b_srm_cancel->isVisibleTo(w);
            printShown = w->b_srm_print->isVisibleTo(w);
            widest = std::max(w->b_srm_cancel->width(), w->b_srm_print->width());
            widestHint = std::max(w->b_srm_cancel->sizeHint().width(), w->b_srm_print->sizeHint().width());
            pageWidth = w->ts_jobs->width();
        });
        ASSERT_TRUE(opened) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(listShown, c.shown);
        EXPECT_EQ(cancelShown, c.shown);
        EXPECT_EQ(printShown, c.shown);
        if (c.shown) {
            EXPECT_LE(widest, widestHint + 8) << pageWidth;
        }
    }
}

TEST_F(WorkmoveTest, TheJobsPageShowsTheVehicle)
{
    login();
    seedPartLine(13165, 165, site());
    serverSql(QStringLiteral("update workform set km_no = 123456 where wkf_id = 13165"));
    QString model, motor, km, installed;
    openMove(13165, [&](Tworkmove_frm *w) {
        model = w->l_model->text();
        motor = w->l_motor->text();
        km = w->l_km->text();
        installed = w->l_first_install->text();
    });
    const QString car = QStringLiteral("(select car_id from workform where wkf_id = 13165)");
    EXPECT_EQ(model, serverValue(QStringLiteral("select cartype_desc from car where car_id = ") + car));
    EXPECT_EQ(motor, serverValue(QStringLiteral("select motor_serial from car where car_id = ") + car));
    // The program's own number and date forms, not the system locale's.
    EXPECT_EQ(km, qiro::GroupedNumberText(123456));
    EXPECT_FALSE(km.contains(u',')) << km.toStdString();
    EXPECT_FALSE(model.isEmpty());
    const QString firstInstall = serverValue(QStringLiteral("select first_install_date from car where car_id = ") + car);
    EXPECT_EQ(installed.isEmpty(), firstInstall.isEmpty()) << firstInstall.toStdString();
    if (!firstInstall.isEmpty()) {
        EXPECT_EQ(installed, qiro::ShortDateText(QDate::fromString(firstInstall.left(10), Qt::ISODate)))
            << firstInstall.toStdString();
    }
}

} // namespace

namespace {

// "Modosít" on the required part the mouse chose opens that line and writes onto it alone:
// the other line keeps its part and quantity, and each buyer order still reserves the part of
// its own line. The server takes no other part onto a line under its reservation.
TEST_F(WorkmoveTest, ModifyOpensAndWritesTheRequiredPartChosenInTheList)
{
    login();
    seedPartLine(13183, 183, site());
    addPartLine(13183, 13184, 131833);
    // Each line's part arrived on an order of the repair order, reserved for it.
    for (const int line : {131832, 131833})
        serverSql(QStringLiteral(
                      "insert into buyer_order (buyer_order_id, art_id, ordered_quantity, reserved_quantity, "
                      "complete_quantity, order_state_id, site_id, witem_id) select %1, art_id, 2, 2, 0, "
                      "20, %2, witem_id from work_item where witem_id = %1")
                      .arg(line)
                      .arg(site()));
    serverSql(QStringLiteral("update work_item set tax_id = 1 where witem_id in (131832, 131833)"));
    const QString lines = QStringLiteral("select group_concat(x, ' ') from (select w.witem_id || ':' || "
                                         "w.art_id || 'x' || cast(w.quantity as integer) || "
                                         "'/' || b.art_id x from work_item w left join buyer_order b on "
                                         "b.witem_id = w.witem_id where w.witem_id in "
                                         "(131832, 131833) order by w.witem_id)");
    ASSERT_EQ(serverValue(lines), QStringLiteral("131832:13183x2/13183 131833:13184x2/13184"));
    QString opened;
    bool editorShown = false;
    openMove(13183, [&](Tworkmove_frm *w) {
        w->pc_main->setCurrentWidget(w->ts_jobs);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The list shows the job's lines by their item number: the Fékbetét second.
        int row = -1;
        for (int r = 0; r < w->g_jobitem->model()->rowCount(); ++r)
            if (w->g_jobitem->model()->index(r, 0).data().toString() == QStringLiteral("WM-13184"))
                row = r;
        ASSERT_GE(row, 0);
        QTest::mouseClick(w->g_jobitem->viewport(), Qt::LeftButton, Qt::NoModifier,
                          w->g_jobitem->visualRect(w->g_jobitem->model()->index(row, 1)).center());
        ASSERT_TRUE(w->b_witem_modify->isEnabled());
        choosertest::OnModal<Tworkmove_item_frm> editor([&](Tworkmove_item_frm *e) {
            editorShown = true;
            opened = e->ce_part->text();
            e->ne_q->SetValue(1);
            QTest::mouseClick(e->b_ok, Qt::LeftButton);
            EXPECT_FALSE(e->isVisible()) << dialogs.messages().join(u'|').toStdString();
            if (e->isVisible())
                e->reject();
        });
        QTest::mouseClick(w->b_witem_modify, Qt::LeftButton);
    });
    ASSERT_TRUE(editorShown);
    EXPECT_EQ(opened, QStringLiteral("WM-13184 Fékbetét"));
    EXPECT_EQ(serverValue(lines), QStringLiteral("131832:13183x2/13183 131833:13184x1/13184"))
        << dialogs.messages().join(u'|').toStdString();
    // The line reserved for the Fékbetét does not take the Féktárcsa.
    using qiro::test::RpcTestClient;
    RpcTestClient rpc(s_server->port());
    ASSERT_TRUE(rpc.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    const QString refusal = qiro::test::errorMessage(
        rpc.procedure(QStringLiteral("UPDATE_JOBITEM"),
                      {RpcTestClient::param(QStringLiteral("pWITEM_ID"), QStringLiteral("NUMBER"), 131833),
                       RpcTestClient::param(QStringLiteral("pART_ID"), QStringLiteral("NUMBER"), 13183),
                       RpcTestClient::param(QStringLiteral("pQUANTITY"), QStringLiteral("NUMBER"), 2)}));
    EXPECT_TRUE(refusal.contains(QStringLiteral("nem cserélhető"))) << refusal.toStdString();
    EXPECT_EQ(serverValue(lines), QStringLiteral("131832:13183x2/13183 131833:13184x1/13184"));
}

} // namespace

namespace {

// The line refused at "Ok" for want of stock is mended in its own editor: it offers what the
// refusal named free, prices the gross with the line's VAT, and saves the quantity that fits.
TEST_F(WorkmoveTest, TheLineRefusedForWantOfStockIsMendedInItsEditor)
{
    login();
    seedPartLine(13281, 281, site());
    serverSql(QStringLiteral("update store set quantyty = 1 where art_id = 13281"));
    serverSql(QStringLiteral("update work_item set tax_id = 1 where witem_id = 132812"));
    double offered = -1, net = 0, gross = 0;
    bool closed = false;
    int head = 0;
    openMove(13281, [&](Tworkmove_frm *w) {
        QTest::mouseClick(w->b_getall, Qt::LeftButton);
        ASSERT_EQ(w->Items()->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
        qiro::repairorder::JobSelect(w->cb_worker, 3);
        head = w->HeadId();
        choosertest::OnModal<Tworkmove_item_frm> editor([&](Tworkmove_item_frm *e) {
            offered = e->ne_freesum->Value();
            net = e->ne_price->Value();
            gross = e->ne_bprice->Value();
            e->ne_q->setFocus();
            e->ne_q->selectAll();
            QTest::keyClicks(e->ne_q, QStringLiteral("1"));
            QTest::mouseClick(e->b_ok, Qt::LeftButton);
            closed = !e->isVisible();
            if (!closed)
                e->reject();
        });
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    const QString said = dialogs.messages().join(u'|');
    EXPECT_TRUE(said.contains(QStringLiteral("cikkből 1 szabad"))) << said.toStdString();
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(net, 20000);
    EXPECT_EQ(gross, 25400);
    EXPECT_TRUE(closed) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("ÁFA kód"))) << said.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select quantity || '/' || tax_id from move_temp_item where temp_head_id = %1")
                              .arg(head)),
              QStringLiteral("1/1"));
}

} // namespace
