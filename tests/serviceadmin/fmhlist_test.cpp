// The repair-order list for the make's representative against the reference server
// offscreen: only closed orders of the period (to the last minute of its last day) with
// a VIN, a payer and an owner are listed, and the list goes to a tab-separated file
// through the save dialog (nothing when the dialog is cancelled). Counts only the
// orders it seeds (VINs "T48…").

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/warranty/fmhlist.h"
#include "shell/datamod.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using choosertest::OnModal;

namespace {

// Each test starts with a fresh login, two customers, three cars and six orders, and with the
// grid's open-file hook replaced, so an exported file is noted in m_opened instead of being
// opened. For March 2026 at the session's own site the expected ids are 94821 and 94826.
class FmhList : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The base SetUp and the login must come first: the site and brand read from dm below
        // belong to the logged-in session and go into the seeded rows.
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The session's brand, or the first make of its site when it has none chosen.
        const int site = dm->CurrentSiteId(), brand = dm->CurrentBrandId() > 0 ? dm->CurrentBrandId() : 1;
        // Payer and owner are two different customers, so a list that mixed up the two sets of
        // columns would show the wrong name or city.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, cus_tel, "
                                 "main_email) values (94801, 'Kovács Péter', '1117', 'Budapest', 'Irinyi J. u. 4.', "
                                 "'+36 1 555 0101', 'kovacs.peter@example.hu'), (94802, 'Tóth Anna', '9021', 'Győr', "
                                 "'Baross G. út 12.', '+36 96 555 0202', NULL)"));
        // Cars: with everything, without a VIN, without an existing owner.
        serverSql(QStringLiteral("insert into car (car_id, vin_number, cartype_desc, payer, owner, brand_id) values "
                                 "(94811, 'T48AAAAAAAA000001', 'Focus 1.0 EcoBoost', 94801, 94802, %1), "
                                 "(94812, NULL, 'Kuga 2.0', 94801, 94802, %1), "
                                 "(94813, 'T48AAAAAAAA000003', 'Puma', 94801, 94899, %1)")
                      .arg(brand));
        // The id doubles as the serial number because %1 stands twice in the statement. A null
        // closed becomes an unquoted SQL NULL; a text is put in quotes first and then inserted as
        // %3.
        const auto order = [&](int id, int car, int status, const char *closed, int orderBrand) {
            serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, "
                                     "close_date, wkstat_id, km_no, site_id, brand_id) values (%1, %2, 'MUN', 2026, %1, "
                                     "'2026-03-02 08:00:00', %3, %4, 61200, %5, %6)")
                          .arg(id)
                          .arg(car)
                          .arg(closed ? QStringLiteral("'%1'").arg(QLatin1String(closed)) : QStringLiteral("NULL"))
                          .arg(status)
                          .arg(site)
                          .arg(orderBrand));
        };
        // This order would drop out if the end date were taken as midnight at the start of 31
        // March.
        order(94821, 94811, 12, "2026-03-31 23:59:00", brand); // listed: the last minute of the period
        // One minute later than the order above: the two pin the upper bound from both sides.
        order(94822, 94811, 12, "2026-04-01 00:00:00", brand); // the day after
        order(94823, 94811, 2, nullptr, brand);                // still open
        order(94824, 94812, 12, "2026-03-10 10:00:00", brand); // no VIN
        // Car 94813 has a counted VIN and a valid payer, but its owner 94899 is not among the
        // customers inserted above, so the owner alone keeps this order out.
        order(94825, 94813, 12, "2026-03-10 10:00:00", brand); // no owner
        order(94826, 94811, 12, "2026-03-01 00:00:00", brand); // listed: the first minute
        // The old hook is saved before it is overwritten, otherwise TearDown would have nothing to
        // put back.
        m_previousOpen = GridOpenFileHook();
        GridOpenFileHook() = [this](const QString &file) { m_opened << file; };
    }
    void TearDown() override
    {
        // The installed lambda captures this fixture, so it must be gone before the fixture is
        // destroyed; a later export would otherwise write into a dead m_opened.
        GridOpenFileHook() = m_previousOpen;
        ChooserSessionTest::TearDown();
    }

    // A fixed period keeps the results independent of the clock. Both ends are plain dates without
    // a time, so reaching 23:59 on the last day is left to the window.
    static void setPeriod(Tlist_ugyfk_frm &w)
    {
        w.deDateFrom->SetDate(qiro::ToDateTime(QDate(2026, 3, 1)));
        w.deDateTo->SetDate(qiro::ToDateTime(QDate(2026, 3, 31)));
    }

    // The repair-order ids listed among this test's cars.
    static QSet<int> listed(Tlist_ugyfk_frm &w)
    {
        // A set leaves the order of the rows out of the comparison.
        QSet<int> ids;
        TZRpcClientDBQuery *q = w.qry_report();
        // A closed query gives an empty set, so tests assert Active() first where they need to
        // tell "not run" from "nothing found".
        if (!q->Active())
            return ids;
        // Rows of other cars in the reference database are skipped by their VIN.
        for (int i = 0; i < q->RecordCount(); ++i)
            if (q->ValueAt(i, q->FindField(QStringLiteral("VIN"))).toString().startsWith(QLatin1String("T48")))
                ids << q->ValueAt(i, q->FindField(QStringLiteral("WKFID"))).toInt();
        return ids;
    }

    // Paths handed to the open-file hook, in order of the calls.
    QStringList m_opened;
    std::function<void(const QString &)> m_previousOpen;
};

TEST_F(FmhList, OnlyClosedOrdersOfThePeriodWithVinPayerAndOwnerAreListed)
{
    Tlist_ugyfk_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The last calendar month by default.
    const QDate first = qiro::ClockToday().addMonths(-1);
    // Only the year and month of the shifted date count. On 31 March 2026 addMonths(-1) gives 28
    // February, so the expected range is 1 to 28 February.
    EXPECT_EQ(qiro::ToQDate(w.deDateFrom->Date()), QDate(first.year(), first.month(), 1));
    EXPECT_EQ(qiro::ToQDate(w.deDateTo->Date()), QDate(first.year(), first.month(), first.daysInMonth()));
    setPeriod(w);
    QTest::mouseClick(w.btn_ok, Qt::LeftButton);
    // The messages of the dialogs are printed on failure, because a refused query would otherwise
    // look like an empty list.
    ASSERT_TRUE(w.qry_report()->Active()) << dialogs.messages().join(u'|').toStdString();
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(listed(w), (QSet<int>{94821, 94826}));
    // The row shows the payer, the owner and the dealer's own codes.
    TZRpcClientDBQuery *q = w.qry_report();
    // The checks in this loop run only if row 94821 exists, which the comparison above has already
    // established.
    for (int i = 0; i < q->RecordCount(); ++i)
        if (q->ValueAt(i, q->FindField(QStringLiteral("WKFID"))).toInt() == 94821) {
            EXPECT_EQ(q->ValueAt(i, q->FindField(QStringLiteral("PAYERCUSNAME"))).toString(), QStringLiteral("Kovács Péter"));
            EXPECT_EQ(q->ValueAt(i, q->FindField(QStringLiteral("OWNERCUSCITY"))).toString(), QStringLiteral("Győr"));
            EXPECT_EQ(q->ValueAt(i, q->FindField(QStringLiteral("WKFKMNO"))).toInt(), 61200);
            EXPECT_FALSE(q->ValueAt(i, q->FindField(QStringLiteral("WKFNUMBER"))).toString().isEmpty());
            EXPECT_FALSE(q->ValueAt(i, q->FindField(QStringLiteral("DEALERZENTHOCODE"))).toString().isEmpty());
        }
    // Changing a date closes the list.
    w.deDateTo->SetDate(qiro::ToDateTime(QDate(2026, 4, 1)));
    // The old rows must not stay on show under a period they were not queried for.
    EXPECT_FALSE(w.qry_report()->Active());
    QTest::mouseClick(w.btn_ok, Qt::LeftButton);
    // Order 94822, closed at 00:00 on 1 April, now falls on the last day of the period and joins
    // the other two.
    EXPECT_EQ(listed(w), (QSet<int>{94821, 94822, 94826}));
}

TEST_F(FmhList, AHiddenSiteBoxStillKeepsTheListToTheSessionsOwnSite)
{
    // A closed order of the period at another site of the same make.
    const int brand = dm->CurrentBrandId() > 0 ? dm->CurrentBrandId() : 1;
    // The brand above uses the same fallback as SetUp, so the new order shares the make of the
    // seeded ones and cannot be left out for its make.
    serverSql(QStringLiteral("insert into site (site_id, code, name, site_name, city) values (94890, '948', "
                             "'Másik telep', 'Másik telep', 'Pécs')"));
    serverSql(QStringLiteral("insert into site_brand (site_id, brand_id, dealercode) values (94890, %1, 'D9489')")
                  .arg(brand));
    // Car 94811 has a VIN, a payer and an owner, and 12 March lies in the period, so only site
    // 94890 can keep this order off the list.
    serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, "
                             "close_date, wkstat_id, km_no, site_id, brand_id) values (94827, 94811, 'MUN', 2026, "
                             "94827, '2026-03-02 08:00:00', '2026-03-12 10:00:00', 12, 61300, 94890, %1)")
                  .arg(brand));
    Tlist_ugyfk_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Without the main window's site box the user does not choose a site: the own one counts.
    ASSERT_TRUE(w.dbc_site->isHidden());
    setPeriod(w);
    QTest::mouseClick(w.btn_ok, Qt::LeftButton);
    ASSERT_TRUE(w.qry_report()->Active()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(listed(w), (QSet<int>{94821, 94826}));
}

TEST_F(FmhList, TheTextExportWritesTabSeparatedRowsAndACancelledDialogWritesNothing)
{
    // Declared before the window, and removed with its files when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Tlist_ugyfk_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    setPeriod(w);
    QTest::mouseClick(w.btn_ok, Qt::LeftButton);
    ASSERT_EQ(listed(w).size(), 2);

    const QString cancelled = dir.filePath(QStringLiteral("nem.txt"));
    {
        // The handler is set up before the click, because the click does not return until the
        // modal dialog is closed. The block ends this helper's life before the next one is
        // created.
        OnModal<QFileDialog> dialog([&](QFileDialog *d) {
            // "fileNameEdit" is the name edit inside Qt's own file dialog; a native dialog would
            // not have this child.
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // A name is filled in even though the dialog is rejected, so a file written by mistake
            // would turn up at a known path.
            name->setText(cancelled);
            d->reject();
        });
        QTest::mouseClick(w.btn_txt, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    }
    EXPECT_FALSE(QFile::exists(cancelled));
    EXPECT_TRUE(m_opened.isEmpty());

    const QString file = dir.filePath(QStringLiteral("fmh.txt"));
    {
        OnModal<QFileDialog> dialog([&](QFileDialog *d) {
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(w.btn_txt, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    }
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    // Exactly one entry: the cancelled attempt added none.
    EXPECT_EQ(m_opened, QStringList{file}) << "the written file is opened";
    QStringList ours;
    // The file is opened without text mode, so line ends arrive as written and the pattern accepts
    // both kinds. The VIN then picks out the two orders of car 94811 and skips any other line.
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r?\n"))))
        if (line.contains(QLatin1String("T48AAAAAAAA000001")))
            ours << line;
    ASSERT_EQ(ours.size(), 2) << text.toStdString();
    const QStringList cells = ours.first().split(u'\t');
    // Empty values count too, since split keeps empty parts: 23 cells mean 22 tabs.
    EXPECT_EQ(cells.size(), 23) << ours.first().toStdString();
    EXPECT_TRUE(cells.contains(QStringLiteral("Kovács Péter"))) << ours.first().toStdString();
    EXPECT_TRUE(cells.contains(QStringLiteral("Tóth Anna")));
    EXPECT_FALSE(ours.first().contains(u'"')) << "nothing around the values";
}

} // namespace
