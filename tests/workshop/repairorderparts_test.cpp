// The parts taken onto a repair order, the job chooser and the service adviser's memo
// against the reference server offscreen: the demo repair order MSZ-2026/000501 with
// two brake parts (one with 10 % off), three wiper blades of which one came back and a
// reversed issue that does not count, summed per job and part with net, gross, cost
// and margin, then listed per stock voucher; a number that cannot be split; the jobs
// another line can move to (no service-menu job, no finished job, not the current one);
// a repair order with only finished jobs; the single memo window.

#include "../masterdata/registertestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "qirotryrun.h"
#include "rpc/rpcdataset.h"
#include "workshop/repairorderparts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace registertest;

namespace {

TEST(RepairOrderParts, MarginOfNetAndCost)
{
    struct Case
    {
        double net, cost, margin;
    } cases[] = {{74180, 58000, (74180.0 - 58000) / 74180 * 100}, {1000, 1000, 0}, {0, 500, 0}, {1000, 1200, -20},
                 {-500, -250, 50}};
    for (const Case &c : cases)
        EXPECT_NEAR(RepairOrderMargin(c.net, c.cost), c.margin, 1e-9) << c.net << " " << c.cost;
}

TEST(RepairOrderParts, TheStatementTakesTheRepairOrderOnlyAsParameters)
{
    for (const bool perVoucher : {false, true}) {
        const QString sql = RepairOrderPartsSql(perVoucher);
        for (const char *part : {"w.wkf_prefix = :wprefix", "w.wkf_year = :wyear", "w.wkf_serial = :wserial",
                                 "sm.movetype_id = 19", "sm.ref_id is null", "wi.witype_id = 1"})
            EXPECT_TRUE(sql.contains(QLatin1String(part))) << part << " " << perVoucher;
        EXPECT_EQ(sql.contains(QStringLiteral(":pdec")), !perVoucher);
    }
}

class RepairOrderPartsTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // The list's rows as "field=value" texts of the fields asked for.
    static QStringList rows(Tworkmovelist_frm *w, std::initializer_list<const char *> fields)
    {
        QStringList out;
        TZRpcClientDBQuery *q = w->q_list();
        for (int r = 0; r < w->tv->RowCount(); ++r) {
            const int position = w->tv->RowPosition(r);
            QStringList cells;
            for (const char *f : fields) {
                const QVariant v = q->ValueAt(position, q->FindField(QLatin1String(f)));
                const bool numeric = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                                     v.typeId() == QMetaType::LongLong;
                cells << (numeric ? QString::number(v.toDouble(), 'f', 2) : v.toString());
            }
            out << cells.join(u'|');
        }
        return out;
    }
    static double number(QLineEdit *e) { return e->text().replace(u',', u'.').toDouble(); }
};

TEST_F(RepairOrderPartsTest, IssuedAndReturnedPartsPerJobAndPerVoucher)
{
    QStringList summary, perVoucher, header;
    double net = 0, gross = 0, cost = 0, margin = 0;
    bool totalsShown = false, viewShown = true, totalsHidden = false, viewShownPerVoucher = false,
         netHiddenPerVoucher = false, voucherHiddenInSummary = false;
    OnModal<Tworkmovelist_frm> user([&](Tworkmovelist_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        header = QStringList{w->e_wnumber->text(), w->e_regnum->text(), w->e_km->text(), w->e_first_install->text()};
        summary = rows(w, {"JOB_ID", "FINISCODE", "ART_NAME", "UNITNAME", "QTY", "NETTO", "BRUTTO", "ELABE"});
        net = number(w->e_netto);
        gross = number(w->e_brutto);
        cost = number(w->e_elabe);
        margin = number(w->e_arres);
        totalsShown = w->p_totals->isVisible();
        viewShown = w->b_view->isVisible();
        voucherHiddenInSummary = !w->tv->ColumnByFieldName(QStringLiteral("VOUCHER_NUMBER"))->Visible();
        w->cb_by_voucher->setFocus();
        QTest::keyClick(w->cb_by_voucher, Qt::Key_Space);
        perVoucher = rows(w, {"VOUCHER_NUMBER", "FINISCODE", "QTY", "CUSLINKNAME", "USR_NAME"});
        totalsHidden = !w->p_totals->isVisible();
        viewShownPerVoucher = w->b_view->isVisible() && w->b_view->isDefault();
        netHiddenPerVoucher = !w->tv->ColumnByFieldName(QStringLiteral("NETTO"))->Visible();
        w->reject();
    });
    ShowRepairOrderParts(QStringLiteral("BRL-104"), QStringLiteral("WF0DXXGCBD7654321"), QStringLiteral("Focus"),
                         QStringLiteral("MSZ-2026/000501"), 61250, QDateTime(QDate(2022, 3, 1), QTime(0, 0)));
    ASSERT_TRUE(user.answered()) << errors.join(u'|').toStdString();
    EXPECT_EQ(header, (QStringList{"MSZ-2026/000501", "BRL-104", "61250", "2022.03.01."}));
    // Net = quantity × price × (1 − discount), gross with 27 % VAT, cost at the
    // certified purchase price; the blade taken back counts −1, the reversal not at all.
    ASSERT_EQ(summary.size(), 3) << summary.join(u'\n').toStdString();
    EXPECT_EQ(summary.at(0), QStringLiteral("9501.00|1K0615301AA|Féktárcsa első|DB|2.00|51300.00|65151.00|42000.00"));
    EXPECT_EQ(summary.at(1), QStringLiteral("9501.00|5Q0698151|Fékbetét hátsó|DB|1.00|12900.00|16383.00|9800.00"));
    EXPECT_TRUE(summary.at(2).startsWith(QStringLiteral("9502.00|3397007297|Ablaktörlő lapát 600 mm|DB|2.00|9980.00|")))
        << summary.at(2).toStdString();
    EXPECT_TRUE(summary.at(2).endsWith(QStringLiteral("|6200.00"))) << summary.at(2).toStdString();
    EXPECT_DOUBLE_EQ(net, 74180);
    EXPECT_DOUBLE_EQ(cost, 58000);
    EXPECT_NEAR(gross, 65151 + 16383 + 12674.6, 0.51);
    EXPECT_NEAR(margin, 21.81, 0.005);
    EXPECT_TRUE(totalsShown);
    EXPECT_FALSE(viewShown);
    EXPECT_TRUE(voucherHiddenInSummary);

    // The voucher number carries the site whose numbering it was booked in.
    EXPECT_EQ(perVoucher, (QStringList{"001:KIA-2026/000077|1K0615301AA|2.00|Tóth Péter|Kiss Anna",
                                       "001:KIA-2026/000077|3397007297|3.00|Tóth Péter|Kiss Anna",
                                       "001:KIA-2026/000077|5Q0698151|1.00|Tóth Péter|Kiss Anna",
                                       "001:VIS-2026/000012|3397007297|-1.00|Tóth Péter|Nagy Béla"}));
    EXPECT_TRUE(totalsHidden);
    EXPECT_TRUE(viewShownPerVoucher);
    EXPECT_TRUE(netHiddenPerVoucher);
}

TEST_F(RepairOrderPartsTest, ANumberThatCannotBeSplitShowsNoWindow)
{
    OnModal<Tworkmovelist_frm> user([](Tworkmovelist_frm *w) { w->reject(); });
    ShowRepairOrderParts(QStringLiteral("BRL-104"), QString(), QString(), QStringLiteral("MSZ 2026 ötszázegy!"), 0,
                         QDateTime());
    EXPECT_FALSE(user.answered());
}

TEST_F(RepairOrderPartsTest, TheJobChooserOffersOnlyOpenJobsTypedOrFromTheCatalogue)
{
    QStringList offered;
    bool otherShown = true, okEnabled = false;
    OnModal<Tjob_chose_frm> user([&](Tjob_chose_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        TZcxGridDBColumn *c = w->tv->ColumnByFieldName(QStringLiteral("DESCRIPTION"));
        for (int r = 0; r < w->tv->RowCount(); ++r)
            offered << w->tv->CellText(r, c->Index());
        otherShown = w->b_other->isVisible();
        okEnabled = w->b_ok->isEnabled();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(ChooseRepairOrderJob(9501, 9501, 1, QStringLiteral("MSZ-2026/000501"), QString(), QString(), 0), 9502);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(offered, QStringList{"Ablaktörlő lapátok cseréje"});
    EXPECT_FALSE(otherShown);
    EXPECT_TRUE(okEnabled);

    // Only finished jobs: nothing to choose, OK stays off, Cancel gives -1.
    bool emptyOkEnabled = true, otherWithPlate = false;
    int rowsOfFinished = -1;
    OnModal<Tjob_chose_frm> cancel([&](Tjob_chose_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        rowsOfFinished = w->tv->RowCount();
        emptyOkEnabled = w->b_ok->isEnabled();
        otherWithPlate = w->b_other->isVisible();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    EXPECT_EQ(ChooseRepairOrderJob(0, 9502, 2, QStringLiteral("MSZ-2026/000502"), QStringLiteral("BRL-104"), QString(),
                                   9502),
              -1);
    ASSERT_TRUE(cancel.answered());
    EXPECT_EQ(rowsOfFinished, 0);
    EXPECT_FALSE(emptyOkEnabled);
    EXPECT_TRUE(otherWithPlate);
}

TEST_F(RepairOrderPartsTest, OneMemoWindowAtATime)
{
    ShowServiceAdvisorMemo(9501);
    TfrmServiceAdvisorMemo *first = TfrmServiceAdvisorMemo::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->m_memo->isReadOnly());
    EXPECT_EQ(first->m_memo->toPlainText(),
              QStringLiteral("Az ügyfél kéri a kiszerelt alkatrészeket visszaadni. Délután 4-re kész legyen."));
    // Opened again: the same window, its memo not read again.
    serverSql(QStringLiteral("update workform set memo = 'Módosított megjegyzés' where wkf_id = 9501"));
    ShowServiceAdvisorMemo(9501);
    EXPECT_EQ(TfrmServiceAdvisorMemo::Current(), first);
    EXPECT_EQ(first->m_memo->toPlainText().left(9), QStringLiteral("Az ügyfél"));
    QTest::mouseClick(first->b_ok, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return TfrmServiceAdvisorMemo::Current() == nullptr; }, 2000));
    ShowServiceAdvisorMemo(9501);
    ASSERT_NE(TfrmServiceAdvisorMemo::Current(), nullptr);
    EXPECT_EQ(TfrmServiceAdvisorMemo::Current()->m_memo->toPlainText(), QStringLiteral("Módosított megjegyzés"));
    TfrmServiceAdvisorMemo::Current()->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return TfrmServiceAdvisorMemo::Current() == nullptr; }, 2000));
}

#ifdef QIRO_HAVE_QIRO_TRY
// The memo shows without waiting: the developer launcher keeps it for the person (with
// --check it names it and closes it) instead of ending under it.
TEST_F(RepairOrderPartsTest, TheDeveloperLauncherKeepsTheMemoWindow)
{
    const QiroTryRun run = RunQiroTry(server.url(), {QStringLiteral("--check"), QStringLiteral("ShowServiceAdvisorMemo"),
                                                     QStringLiteral("9501")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("shown TfrmServiceAdvisorMemo"))) << run.out.toStdString();
}
#endif

} // namespace
