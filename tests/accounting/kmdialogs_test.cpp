// The accounting period dialog, the wait message and the list options, shown offscreen
// and driven by clicks and keys: presets of the working year, month boxes, the close-date
// limit of presets 20 to 31, the site, the refusals of OK, and the file name questions.

#include "accountingsession.h"

#include "accounting/core/kmglobals.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmlistoptions.h"
#include "accounting/dialogs/kmwaitmessage.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zstdctrls.h"
#include "qtwait.h"
#include "rpc/dataset.h"

#include <QTemporaryDir>

namespace {

using accountingtest::AccountingSession;

// A click on a box's mark, where a click ticks it.
void tick(QAbstractButton *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

QDate shown(TZDateEdit *e)
{
    return qiro::ToOptionalQDate(e->Date());
}

// The working year moved for a case, put back at its end.
struct WorkingYear
{
    explicit WorkingYear(int year) : saved(KMGlobals().workingYear) { KMGlobals().workingYear = year; }
    ~WorkingYear() { KMGlobals().workingYear = saved; }
    int saved;
};

// Opens the period dialog, runs the check on it and presses the button the check leaves
// to press; the dialog's answer and dates come back.
struct PeriodRun
{
    bool accepted = false;
    QDate from, to, priorFrom, priorTo;
    QString site;
    bool answered = false;
};

PeriodRun runPeriod(int preset, QDate from, QDate to, const std::function<void(TKMDateEditForm *)> &check,
                    bool withSite = false, const QString &site = QString(), bool withPrior = false)
{
    PeriodRun run;
    run.from = from;
    run.to = to;
    run.site = site;
    qiro::test::OnModal<TKMDateEditForm> modal([&](TKMDateEditForm *d) { check(d); });
    if (withPrior)
        run.accepted = KMSelectPeriodWithPrior(nullptr, QString(), run.from, run.to, withSite, run.site,
                                               preset, run.priorFrom, run.priorTo);
    else
        run.accepted = KMSelectPeriod(nullptr, QString(), run.from, run.to, withSite, run.site, preset);
    run.answered = modal.answered();
    return run;
}

TEST(KMPeriodDialog, PresetsWorkInTheWorkingYearWithTodaysMonthAndDay)
{
    qiro::test::MessageDialogRecorder dialogs;
    const QDate today = qiro::ClockToday();
    // Another working year than the calendar's: the label shows it, the presets use it.
    const int year = today.year() - 1;
    WorkingYear working(year);
    const QDate thisMonth(year, today.month(), 1);
    const PeriodRun run = runPeriod(2, QDate(), QDate(), [&](TKMDateEditForm *d) {
        EXPECT_TRUE(d->LabAktev->isVisible());
        EXPECT_EQ(d->LabAktev->text(), QString::number(year));
        EXPECT_FALSE(d->pnlDateLast->isVisible());
        EXPECT_FALSE(d->telepbox->isVisible());
        EXPECT_EQ(shown(d->medFrom), thisMonth);
        EXPECT_EQ(shown(d->medTo), thisMonth.addMonths(1).addDays(-1));
        QTest::mouseClick(d->btnLastMonth, Qt::LeftButton);
        EXPECT_EQ(shown(d->medFrom), thisMonth.addMonths(-1));
        EXPECT_EQ(shown(d->medTo), thisMonth.addDays(-1));
        QTest::mouseClick(d->btnActualDay, Qt::LeftButton);
        EXPECT_EQ(shown(d->medFrom).month(), today.month());
        EXPECT_EQ(shown(d->medFrom).year(), year);
        EXPECT_EQ(shown(d->medFrom), shown(d->medTo));
        QTest::mouseClick(d->btnLastYear, Qt::LeftButton);
        EXPECT_EQ(shown(d->medFrom), QDate(year - 1, 1, 1));
        EXPECT_EQ(shown(d->lastTo), QDate(year - 2, 12, 31));
        QTest::mouseClick(d->btnActualYear, Qt::LeftButton);
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(run.answered);
    EXPECT_TRUE(run.accepted);
    EXPECT_EQ(run.from, QDate(year, 1, 1));
    EXPECT_EQ(run.to, QDate(year, 12, 31));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(KMPeriodDialog, MonthBoxesFillTheMonthsBetweenAndTheComparisonYear)
{
    const int year = KMGlobals().workingYear;
    const PeriodRun run = runPeriod(
        0, QDate(), QDate(),
        [&](TKMDateEditForm *d) {
            EXPECT_TRUE(d->pnlDateLast->isVisible());
            tick(d->MonthBoxes.at(2));
            tick(d->MonthBoxes.at(5));
            EXPECT_TRUE(d->MonthBoxes.at(3)->isChecked());
            EXPECT_TRUE(d->MonthBoxes.at(4)->isChecked());
            EXPECT_FALSE(d->MonthBoxes.at(6)->isChecked());
            // A preset clears the boxes again, and the boxes run in the from date's year.
            QTest::mouseClick(d->btnActualYear, Qt::LeftButton);
            EXPECT_FALSE(d->MonthBoxes.at(3)->isChecked());
            d->medFrom->SetDate(qiro::ToDateTime(QDate(year - 3, 8, 8)));
            tick(d->MonthBoxes.at(2));
            tick(d->MonthBoxes.at(5));
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        },
        false, QString(), true);
    ASSERT_TRUE(run.answered);
    ASSERT_TRUE(run.accepted);
    EXPECT_EQ(run.from, QDate(year - 3, 3, 1));
    EXPECT_EQ(run.to, QDate(year - 3, 6, 30));
    EXPECT_EQ(run.priorFrom, QDate(year - 4, 3, 1));
    EXPECT_EQ(run.priorTo, QDate(year - 4, 6, 30));
}

TEST(KMPeriodDialog, OkRefusesAnEmptyOrReversedRangeAndTakesAnOpenEnd)
{
    qiro::test::MessageDialogRecorder dialogs;
    const QDate today = qiro::ClockToday();
    bool stayed = false;
    const PeriodRun run = runPeriod(0, QDate(), QDate(), [&](TKMDateEditForm *d) {
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        d->medFrom->SetDate(qiro::ToDateTime(today));
        d->medTo->SetDate(qiro::ToDateTime(today.addDays(-1)));
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
        stayed = d->isVisible() && d->focusWidget() == d->medFrom;
        d->medTo->SetDate(NoDate);
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(run.answered);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(run.accepted);
    EXPECT_EQ(run.from, today);
    EXPECT_FALSE(run.to.isValid());
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().at(0),
              GetLangText(9001179, QStringLiteral("Adja meg az időszak kezdő vagy záró dátumát!")));
    EXPECT_EQ(dialogs.messages().at(1),
              GetLangText(9001180, QStringLiteral("A kezdő dátum nem lehet későbbi a záró dátumnál!")));
}

TEST(KMPeriodDialog, GivenDatesWinOverThePresetAndCancelKeepsThem)
{
    const QDate today = qiro::ClockToday();
    const PeriodRun run = runPeriod(3, today.addDays(-5), today, [&](TKMDateEditForm *d) {
        EXPECT_EQ(shown(d->medFrom), today.addDays(-5));
        // Enter moves on rather than closing the dialog.
        d->medFrom->setFocus();
        QTest::keyClick(d->medFrom, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d->btnActualYear, Qt::LeftButton);
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    ASSERT_TRUE(run.answered);
    EXPECT_FALSE(run.accepted);
    EXPECT_EQ(run.from, today.addDays(-5));
    EXPECT_EQ(run.to, today);
}

TEST(KMPeriodDialog, ClosePresetsWithoutCloseDatesLeaveTheFromDateEmpty)
{
    const PeriodRun run = runPeriod(20, QDate(), QDate(), [&](TKMDateEditForm *d) {
        EXPECT_FALSE(shown(d->medFrom).isValid());
        EXPECT_TRUE(shown(d->medTo).isValid());
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(run.answered);
    EXPECT_TRUE(run.accepted);
}

class KMPeriodDialogOnTheBooks : public AccountingSession
{
};

TEST_F(KMPeriodDialogOnTheBooks, ClosePresetsStartAfterTheLatestCloseAndTheSiteIsChosen)
{
    const QDate today = qiro::ClockToday();
    serverSql(
        QStringLiteral("update acc_close_date set c_date = case type when 7 then '%1' when 6 then '%2' else "
                       "c_date end where type in (6, 7)")
            .arg(accountingtest::SqlDay(today.addDays(-60)), accountingtest::SqlDay(today.addDays(-30))));
    serverSql(QStringLiteral("update acc_module_close_date set c_date = '%1'")
                  .arg(accountingtest::SqlDay(today.addDays(-3))));
    km()->KMLoadCloseDates();
    struct Case
    {
        int preset;
        int limitDaysAgo;
        bool wholeYear;
    };
    for (const Case &c : {Case{20, 30, false}, Case{21, 30, true}, Case{30, 3, false}, Case{31, 3, true}}) {
        const PeriodRun run = runPeriod(c.preset, QDate(), QDate(), [&](TKMDateEditForm *d) {
            EXPECT_EQ(shown(d->medFrom), today.addDays(-c.limitDaysAgo)) << c.preset;
            EXPECT_EQ(d->Limit(), today.addDays(-c.limitDaysAgo));
            // A from date typed before the limit goes back to it when left: a field is left
            // only in the active window, as the user's click on the dialog makes it.
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            d->medFrom->setFocus();
            d->medFrom->SetDate(qiro::ToDateTime(today.addDays(-c.limitDaysAgo - 5)));
            QTest::keyClick(d->medFrom, Qt::Key_Tab);
            EXPECT_EQ(shown(d->medFrom), today.addDays(-c.limitDaysAgo)) << c.preset;
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        ASSERT_TRUE(run.answered) << c.preset;
        EXPECT_EQ(run.to, c.wholeYear ? QDate(KMGlobals().workingYear, 12, 31) : run.to) << c.preset;
    }

    // The site box lists the sites; Delete clears the choice.
    PeriodRun run = runPeriod(
        1, QDate(), QDate(),
        [&](TKMDateEditForm *d) {
            EXPECT_TRUE(d->telepbox->isVisible());
            EXPECT_EQ(d->Site(), QStringLiteral("001"));
            d->telepbox->SetKeyValue(QStringLiteral("002"));
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        },
        true, QStringLiteral("001"));
    ASSERT_TRUE(run.answered);
    EXPECT_EQ(run.site, QStringLiteral("002"));
    run = runPeriod(
        1, QDate(), QDate(),
        [&](TKMDateEditForm *d) {
            d->telepbox->setFocus();
            QTest::keyClick(d->telepbox, Qt::Key_Delete);
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        },
        true, QStringLiteral("002"));
    ASSERT_TRUE(run.answered);
    EXPECT_TRUE(run.site.isEmpty());
}

// The site box lists every site with its company data and the site's own columns: the
// own-company mark, the status and export status, the type, the real address, the
// settlement status and the AIM code.
TEST_F(KMPeriodDialogOnTheBooks, TheSiteBoxListsEachSiteWithItsOwnColumns)
{
    serverSql(QStringLiteral("update k_telephely set export_status = 'X', valodi_cim = 'Fő utca 1.', "
                             "telepules_status_id = 3, aim_kod = 'AIM02' where telephely = '002'"));
    QStringList shown;
    const PeriodRun run = runPeriod(
        1, QDate(), QDate(),
        [&](TKMDateEditForm *d) {
            TDataSet *sites = d->telepbox->ListDataSet();
            ASSERT_NE(sites, nullptr);
            ASSERT_TRUE(sites->Locate(QStringLiteral("TELEPHELY"), QStringLiteral("002"), 0));
            for (const char *f : {"nev", "cegnev", "sajat_ceg", "status", "export_status", "tipus",
                                  "valodi_cim", "telepules_status_id", "aim_kod"}) {
                TField *field = sites->FieldByName(QLatin1String(f));
                shown << (field ? field->AsString() : QStringLiteral("<none>"));
            }
            QTest::mouseClick(d->btnCancel, Qt::LeftButton);
        },
        true, QStringLiteral("001"));
    ASSERT_TRUE(run.answered);
    EXPECT_EQ(shown,
              (QStringList{
                  QStringLiteral("Győr"),
                  serverValue(QStringLiteral("select cegnev from sajat_cegadatok where telephely = '002'")),
                  QStringLiteral("Y"), QStringLiteral("E"), QStringLiteral("X"), QStringLiteral("K"),
                  QStringLiteral("Fő utca 1."), QStringLiteral("3"), QStringLiteral("AIM02")}));
}

TEST(KMWaitMessage, OneWaitWindowAtATimeClosedAlsoWhenTheWorkFails)
{
    QWidget owner;
    owner.show();
    ShowWaitMessage(&owner, QStringLiteral("Főkönyvi kivonat készül"));
    QPointer<Tfrm_wait> first = CurrentWaitMessage();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(first->lblMessage->text(), QStringLiteral("Főkönyvi kivonat készül"));
    ShowWaitMessage(&owner, QStringLiteral("Második"));
    QIRO_WAIT_TRUE(first.isNull(), 2000);
    try {
        TKMWaitScope scope(&owner, QStringLiteral("Harmadik"));
        EXPECT_EQ(CurrentWaitMessage()->lblMessage->text(), QStringLiteral("Harmadik"));
        throw std::runtime_error("server error");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(CurrentWaitMessage(), nullptr);
    CloseWaitMessage();
}

TEST(KMListOptions, TheChoicesAskedForAreShownAndReturned)
{
    qiro::test::OnModal<TLista_KezdoForm> modal([](TLista_KezdoForm *d) {
        EXPECT_TRUE(d->sorvezeto->isVisible());
        EXPECT_FALSE(d->mind->isVisible());
        EXPECT_TRUE(d->ossz->isVisible());
        EXPECT_FALSE(d->rchk_tabtext->isVisible());
        EXPECT_FALSE(d->sorvezeto->isChecked());
        tick(d->sorvezeto);
        QTest::mouseClick(d->bbtnOK, Qt::LeftButton);
    });
    bool lineGuide = true, noDataEntry = false, listAll = true;
    ASSERT_TRUE(ShowKMListOptions(nullptr, lineGuide, noDataEntry, listAll));
    ASSERT_TRUE(modal.answered());
    EXPECT_TRUE(lineGuide);
    EXPECT_FALSE(noDataEntry);
    EXPECT_FALSE(listAll);
}

TEST(KMListOptions, AnExistingFileIsWrittenOverOnlyWhenTheUserSaysSo)
{
    qiro::test::MessageDialogRecorder dialogs;
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("fokonyv.txt"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString other = dir.filePath(QStringLiteral("uj.txt"));
    auto previous = TLista_KezdoForm::SaveFileChooser();
    QStringList offered;
    // The save dialog picks the existing file first, the other one after No.
    TLista_KezdoForm::SaveFileChooser() = [&](QWidget *, const QString &start) {
        offered << start;
        return offered.size() == 1 ? existing : other;
    };
    qiro::test::OnModal<TLista_KezdoForm> modal([&](TLista_KezdoForm *d) {
        EXPECT_FALSE(d->Editsavefile->isEnabled());
        EXPECT_FALSE(d->mind->isEnabled());
        tick(d->rchk_tabtext);
        EXPECT_TRUE(d->Editsavefile->isEnabled());
        dialogs.answerNext(mrNo);
        QTest::mouseClick(d->BtnSavefile, Qt::LeftButton);
        EXPECT_EQ(d->Editsavefile->text(), other);
        d->Editsavefile->setText(existing);
        dialogs.answerNext(mrNo);
        QTest::mouseClick(d->bbtnOK, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        dialogs.answerNext(mrYes);
        QTest::mouseClick(d->bbtnOK, Qt::LeftButton);
    });
    bool lineGuide = true, noDataEntry = false, listAll = true;
    QString fileName = dir.filePath(QStringLiteral("kezdo.txt"));
    const bool accepted = ShowKMListOptionsFile(nullptr, lineGuide, noDataEntry, listAll, fileName);
    TLista_KezdoForm::SaveFileChooser() = previous;
    ASSERT_TRUE(modal.answered());
    ASSERT_TRUE(accepted);
    EXPECT_EQ(fileName, existing);
    EXPECT_EQ(offered.value(0), dir.filePath(QStringLiteral("kezdo.txt")));
    EXPECT_EQ(dialogs.messages().size(), 3);

    // Without the text-file box no name comes back.
    qiro::test::OnModal<TLista_KezdoForm> plain(
        [](TLista_KezdoForm *d) { QTest::mouseClick(d->bbtnOK, Qt::LeftButton); });
    ASSERT_TRUE(ShowKMListOptionsFile(nullptr, lineGuide, noDataEntry, listAll, fileName));
    EXPECT_TRUE(fileName.isEmpty());
}

} // namespace
