// The depreciation run over the reference server as the demo accountant: the period of
// each asset, the residual value cap, the assets that get no row, the trial run that
// writes only its own table (cleared by the next one), the real run that writes the rows
// with their serials, the heads and the booked day, and the list that follows each run.

#include "accountingsession.h"
#include "controls/zgrid.h"

#include "accounting/assets/assetregister.h"
#include "accounting/core/depreciationrun.h"
#include "accounting/core/kmcalc.h"
#include "accounting/core/kmglobals.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdbgrid.h"
#include "controls/zform.h"
#include "qtwait.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

using accountingtest::SqlDay;

// The server's amount by a straight-line method spread by days, for a period within one
// year: base × rate / 100 × days / the days of that year, to the cent, then to the dealer
// currency's decimals as the client rounds it.
double linear(double base, double rate, const QDate &from, const QDate &to)
{
    const double cents =
        std::round(base * rate / 100.0 * double(from.daysTo(to) + 1) / double(from.daysInYear()) * 100.0) /
        100.0;
    return KMRoundTo(Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal, cents);
}

class DepreciationRun : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        m_locality = KMGlobals().localityVersion;
        KMGlobals().localityVersion = QStringLiteral("HU");
        today = qiro::ClockNow().date();
        // A one-day period depreciates only on the day of activation: on 1 January the
        // run goes up to the next day.
        end = today.dayOfYear() > 1 ? today : today.addDays(1);
        const QDate yearStart(today.year(), 1, 1);
        const QDate lastYearEnd = yearStart.addDays(-1);
        const QDate lastYearStart(today.year() - 1, 1, 1);
        // A: depreciated up to last year's end; B: put into use after the run's day;
        // C: a hundred above its residual value; D: without a key.
        serverSql(
            QStringLiteral(
                "insert into targyi_eszk (id, azonosito, megnevezes, telep, csoport, koltseghely, mennyiseg, "
                "brutto, netto, tnetto, maradvert, torolve, uzhely_dat, ut_ecs) values "
                "(33695, '90101', 'Teszt esztergagep', '001', 33502, '0202', 1, 365000, 292000, 292000, 0, "
                "6, "
                "'%1', '%2'), "
                "(33696, '90102', 'Teszt hegeszto', '001', 33502, '0202', 1, 50000, 50000, 50000, 0, 6, "
                "'%3', "
                "null), "
                "(33697, '90103', 'Teszt kompresszor', '001', 33502, '0202', 1, 100000, 10100, 10100, 10000, "
                "6, '%1', '%2'), "
                "(33698, '90104', 'Teszt polc', '001', 33503, '0102', 1, 20000, 20000, 20000, 0, 6, '%1', "
                "'%2')")
                .arg(SqlDay(lastYearStart), SqlDay(lastYearEnd), SqlDay(end.addDays(10))));
        serverSql(QStringLiteral(
                      "insert into targyi_kulcsok (id, targyi_id, leirasimod, kulcs, leirasimod_ado, "
                      "torvkulcs, mikortol) values (33695, 33695, 1, 20, 1, 20, '%1'), (33696, 33696, 1, "
                      "20, 1, 20, '%2'), (33697, 33697, 1, 100, 1, 100, '%1')")
                      .arg(SqlDay(lastYearStart), SqlDay(end.addDays(10))));
        serverSql(
            QStringLiteral(
                "insert into targyi_forg (id, targyi_id, sorszam, mozgaskod, datumtol, datumig, ertek, "
                "ertekcsokk, tertekcsokk, brutto, netto, tnetto, evesertekcsokk, halmertekcsokk, "
                "tevesertekcsokk, thalmertekcsokk, ut_mod_dat) values "
                "(33695, 33695, 1, 1, '%1', '%1', 365000, 0, 0, 365000, 365000, 365000, 0, 0, 0, 0, '%1'), "
                "(33696, 33695, 2, 7, '%3', '%2', 0, 73000, 73000, 365000, 292000, 292000, 73000, 73000, "
                "73000, 73000, '%2'), "
                "(33697, 33697, 1, 1, '%1', '%1', 100000, 0, 0, 100000, 100000, 100000, 0, 0, 0, 0, '%1'), "
                "(33698, 33697, 2, 7, '%3', '%2', 0, 89900, 89900, 100000, 10100, 10100, 89900, 89900, "
                "89900, "
                "89900, '%2')")
                .arg(SqlDay(lastYearStart), SqlDay(lastYearEnd), SqlDay(lastYearStart.addDays(1))));
        takeSent();
    }
    void TearDown() override
    {
        KMGlobals().localityVersion = m_locality;
        AccountingSession::TearDown();
    }

    // Opens the window from its menu item, types the bounds and presses the button; the
    // list that follows a run hands its rows (identifier/depreciation/tax depreciation)
    // and its subtitle's start over.
    void runFromMenu(const char *buttonName, const QString &from, const QString &to)
    {
        listed.clear();
        listSeen = false;
        QTimer listWatch;
        listWatch.setInterval(10);
        QObject::connect(&listWatch, &QTimer::timeout, [this] {
            auto *list = qobject_cast<TZForm *>(QApplication::activeModalWidget());
            if (!list || list->objectName() != QLatin1String("haviecs") || listSeen)
                return;
            listSeen = true;
            auto *view = list->findChild<TZcxGridDBTableView *>(QStringLiteral("forggrid"));
            const auto value = [view](int r, const char *field) {
                return view->CellValue(r, view->ColumnByFieldName(QLatin1String(field))->Index()).toString();
            };
            for (int r = 0; r < view->RowCount(); ++r)
                if (!view->IsGroupRow(r) && !view->IsGroupFooterRow(r))
                    listed << QStringLiteral("%1/%2/%3")
                                  .arg(value(r, "AZONOSITO"), value(r, "ERTEKCSOKK"), value(r, "TERTEKCSOKK"));
            list->reject();
        });
        listWatch.start();
        qiro::test::OnModal<TZForm> window([&](TZForm *f) {
            ASSERT_EQ(f->objectName(), QStringLiteral("ecssz"));
            auto *datig = f->findChild<TZDateEdit *>(QStringLiteral("datig"));
            EXPECT_EQ(datig->Date(), qiro::ToDateTime(today));
            datig->SetDate(qiro::ToDateTime(end));
            QTest::keyClicks(f->findChild<QLineEdit *>(QStringLiteral("aztol")), from);
            QTest::keyClicks(f->findChild<QLineEdit *>(QStringLiteral("azig")), to);
            QTest::mouseClick(f->findChild<QPushButton *>(QString::fromLatin1(buttonName)), Qt::LeftButton);
            f->reject();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_targy_ecs"), {}, QStringLiteral("accounting"));
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }

    QString rows(const char *table)
    {
        return serverValue(
            QStringLiteral("select count(*) || '/' || nvl(group_concat(targyi_id || ':' || sorszam || "
                           "':' || ertekcsokk || ':' || tertekcsokk, ' '), '') from (select * from %1 "
                           "where targyi_id between 33695 and 33698 order by targyi_id, sorszam)")
                .arg(QLatin1String(table)));
    }
    QString bookedDays()
    {
        return serverValue(
            QStringLiteral("select group_concat(nvl(substr(ut_ecs, 1, 10), '-'), ' ') from (select * "
                           "from targyi_eszk where id between 33695 and 33698 order by id)"));
    }

    QDate today, end;
    QStringList listed;
    bool listSeen = false;
    QString m_locality;
};

TEST_F(DepreciationRun, ABoundThatIsNotAWholeNumberIsRefusedBeforeTheServerIsAsked)
{
    runFromMenu("OkBtn1", QStringLiteral("90x"), QString());
    EXPECT_EQ(countOf(takeSent(), QStringLiteral("accounting.get_head")), 0);
    EXPECT_FALSE(listSeen);
    EXPECT_EQ(dialogs.messages(), QStringList({GetLangText(9860065, QStringLiteral("Az érték nem szám!"))}));
}

TEST_F(DepreciationRun, ATrialWritesOnlyItsTableAndTheRealRunTheRowsHeadsAndDays)
{
    const QDate yearStart(today.year(), 1, 1);
    const double a = linear(365000, 20, yearStart, end);
    const double cTax = qMin(linear(100000, 100, yearStart, end), 10100.0);
    const QString expected = QStringLiteral("2/33695:3:%1:%1 33697:3:100:%2")
                                 .arg(QString::number(a, 'g', 15), QString::number(cTax, 'g', 15));
    const QString before = rows("targyi_forg");
    const QString daysBefore = bookedDays();
    for (int trial = 0; trial < 2; ++trial) {
        runFromMenu("BitBtn1", QStringLiteral("90101"), QStringLiteral("90104"));
        ASSERT_TRUE(listSeen);
        // A second trial starts from an empty trial table.
        EXPECT_EQ(rows("targyi_forg_p"), expected) << trial;
    }
    EXPECT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed.value(0).startsWith(QStringLiteral("90101/"))) << listed.join(u'|').toStdString();
    EXPECT_EQ(rows("targyi_forg"), before);
    EXPECT_EQ(bookedDays(), daysBefore);

    runFromMenu("OkBtn1", QStringLiteral("90101"), QStringLiteral("90104"));
    ASSERT_TRUE(listSeen);
    const QList<QJsonObject> written = procedureCalls(takeSent(), QStringLiteral("TARGYI_FELIRAS_F"));
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written.at(0).value(QStringLiteral("pdatumtol")).toString().left(10),
              yearStart.toString(Qt::ISODate));
    EXPECT_EQ(rows("targyi_forg"),
              QStringLiteral("6/33695:1:0:0 33695:2:73000:73000 %1 33697:1:0:0 33697:2:89900:89900 %2")
                  .arg(expected.section(u' ', 0, 0).section(u'/', 1), expected.section(u' ', 1, 1)));
    // Only the rows of this run are listed, not last year's depreciation.
    EXPECT_EQ(listed.size(), 2) << listed.join(u'|').toStdString();
    // The heads: the net lands on the residual value; every asset of the run is booked up
    // to the day, the one without a key and the one not yet in use too.
    EXPECT_EQ(serverValue(QStringLiteral("select netto || '/' || halmecs from targyi_eszk where id = 33697")),
              QStringLiteral("10000/90000"));
    EXPECT_NEAR(serverValue(QStringLiteral("select netto from targyi_eszk where id = 33695")).toDouble(),
                292000 - a, 0.005);
    const QString day = end.toString(Qt::ISODate);
    EXPECT_EQ(bookedDays(), QStringList({day, day, day, day}).join(u' '));
}

TEST_F(DepreciationRun, ALowerBoundAloneCoversTheAssetsFromItAndTheListFollowsTheRun)
{
    runFromMenu("BitBtn1", QStringLiteral("90102"), QString());
    ASSERT_TRUE(listSeen);
    EXPECT_TRUE(rows("targyi_forg_p").startsWith(QStringLiteral("1/33697:3:100:")))
        << rows("targyi_forg_p").toStdString();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed.first().startsWith(QStringLiteral("90103/100/"))) << listed.first().toStdString();
}

TEST(DepreciationRunRules, TheKeyTypesAndTheReserveDecideThePeriodsAmounts)
{
    const QDate end(2030, 6, 30);
    TDepreciationRunSettings run;
    run.start = QDate(2030, 1, 1);
    run.end = end;
    run.workingYear = end.year();
    run.depreciationKind = 7;
    TDepreciationAsset asset;
    asset.head = {{QStringLiteral("ID"), 5},
                  {QStringLiteral("BRUTTO"), 1000.0},
                  {QStringLiteral("NETTO"), 1000.0},
                  {QStringLiteral("TNETTO"), 1000.0},
                  {QStringLiteral("MARADVERT"), 100.0},
                  {QStringLiteral("fejl_tartertek"), 950.0},
                  {QStringLiteral("uzhely_dat"), QStringLiteral("2029-12-31 00:00:00")}};
    asset.keys = {{{QStringLiteral("mikortol"), QStringLiteral("2029-12-31")},
                   {QStringLiteral("KULCS"), 10.0},
                   {QStringLiteral("torvKULCS"), 10.0},
                   {QStringLiteral("ev"), 0}}};
    QList<QString> asked;
    const TDepreciationAmount amount = [&asked](const QDate &f, int, const QString &kind, qint64,
                                                const QDate &, double, double, const QDate &t,
                                                const QDate &) {
        asked << kind + f.toString(QStringLiteral("MMdd")) + t.toString(QStringLiteral("MMdd"));
        return 2000.0;
    };
    TDepreciationOutcome out = DepreciateAsset(asset, run, amount);
    // Never depreciated: the period runs from the start of the year; the amounts are
    // capped at the residual value and the development reserve.
    EXPECT_EQ(asked, QStringList({QStringLiteral("a01010630"), QStringLiteral("t01010630")}));
    ASSERT_EQ(out.calls.size(), 2);
    QVariantMap row;
    for (const auto &p : out.calls.at(0).params)
        row.insert(p.first, p.second);
    EXPECT_EQ(out.calls.at(0).procedure, QStringLiteral("TARGYI_FELIRAS_F"));
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("pertekcsokk")).toDouble(), 900.0);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("ptertekcsokk")).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("pnetto")).toDouble(), 100.0);
    // The row's annual depreciation grows by its amount, as its accumulated one does.
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("pevesertekcsokk")).toDouble(), 900.0);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("phalmertekcsokk")).toDouble(), 900.0);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("ptevesertekcsokk")).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("pthalmertekcsokk")).toDouble(), 50.0);
    EXPECT_EQ(row.value(QStringLiteral("psorszam")).toInt(), 1);
    EXPECT_EQ(out.calls.at(1).procedure, QStringLiteral("TARGYI_FELIRAS_FEJ_ECS"));
    EXPECT_EQ(out.depreciatedUpTo, end);

    // Already at its residual value: nothing is written, the day still moves.
    asset.head[QStringLiteral("NETTO")] = 100.0;
    asset.head[QStringLiteral("TNETTO")] = 950.0;
    out = DepreciateAsset(asset, run, amount);
    EXPECT_TRUE(out.calls.isEmpty());
    EXPECT_EQ(out.depreciatedUpTo, end);

    // Depreciated past the end by its last row: no period, and its day stays.
    asset.head[QStringLiteral("NETTO")] = 1000.0;
    asset.items = {{{QStringLiteral("SORSZAM"), 4},
                    {QStringLiteral("DATUMTOL"), QStringLiteral("2030-01-01")},
                    {QStringLiteral("DATUMIG"), QStringLiteral("2030-12-31")},
                    {QStringLiteral("BRUTTO"), 1000.0},
                    {QStringLiteral("netto"), 900.0},
                    {QStringLiteral("ERTEKCSOKK"), 100.0}}};
    asked.clear();
    out = DepreciateAsset(asset, run, amount);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(out.calls.isEmpty());
    EXPECT_FALSE(out.depreciatedUpTo.isValid());

    // Without a key nothing is asked either.
    asset.items.clear();
    asset.keys.clear();
    out = DepreciateAsset(asset, run, amount);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(out.calls.isEmpty());
}

} // namespace
