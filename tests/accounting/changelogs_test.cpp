// The ledger's change lists against the reference server as the demo accountant, on rows
// this case seeds: the account changes of the turnover log (insertions, moved and deleted
// lines listed, an amount correction on the same account not), and the logged conditions
// of accounting queries by user, one expanded group per query run, and a run of the query
// window leaving its conditions there.

#include "accountingsession.h"

#include "accounting/ledger/ledgerchecks.h"
#include "accounting/reports/kmlekerdezes.h"
#include "accounting/reports/repeditdatam.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "finance/desks/deskgrid.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRandomGenerator>

namespace {

// The windows here are not modal: a case opens one, sets its filters, presses the search button,
// reads the rows from the window's query and closes it itself. All dates are offsets from one day
// taken when the case starts. Two cases seed rows under fixed ids and read them back through a
// filter on those ids; the third runs a real query and finds its rows by a random document number.
class LedgerChangeLists : public accountingtest::AccountingSession
{
protected:
    // Calls the opener and returns the first visible top-level window of the type asked, or null
    // if none came up. The visibility test passes over windows that are closed but not yet
    // deleted.
    template <class Form> Form *open(const char *opener)
    {
        TModuleOpeners::Call(nullptr, QString::fromLatin1(opener), {}, QStringLiteral("accounting"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<Form *>(w); f && f->isVisible())
                return f;
        return nullptr;
    }
    // "field=field2" of the rows whose key field is one of the case's own.
    static QStringList rows(TKMLedgerCheckForm *f, const char *key, const char *a, const char *b)
    {
        // Each row becomes one text, such as 97021:Új/311 for id 97021, type Új and account 311.
        // Rows with equal texts are kept, so the number of rows is compared too.
        QStringList out;
        TZRpcClientDBQuery *q = f->Query();
        for (q->First(); q->Active() && !q->Eof(); q->Next()) {
            const int id = q->FieldByName(QString::fromLatin1(key))->AsInteger();
            // Leaves out whatever else the server's tables hold, so the expected lists name the
            // seeded rows alone.
            if (id >= 97021 && id <= 97039)
                out << QString::number(id) + u':' + q->FieldByName(QString::fromLatin1(a))->AsString().trimmed() +
                           u'/' + q->FieldByName(QString::fromLatin1(b))->AsString().trimmed();
        }
        // Makes the result independent of the order in the window. The comparison is by character
        // code, so Módosított and Törölt come before Új for the same id.
        out.sort();
        return out;
    }
    QString account(const char *number)
    {
        return serverValue(QStringLiteral("select fkv_id from fokonyvi_karton where fkv_szamlaszam = '%1' and "
                                          "fkv_ervenyessegiev = %2")
                               .arg(QLatin1String(number))
                               .arg(day.year()));
    }
    // Read once for each case, so the seeded dates and the filter dates agree even if midnight
    // passes in between.
    QDate day = qiro::ClockNow().date();
};

TEST_F(LedgerChangeLists, AccountChangesAfterADay)
{
    const QString a311 = account("311"), a454 = account("454");
    ASSERT_NE(a311, QStringLiteral("<none>"));
    ASSERT_NE(a454, QStringLiteral("<none>"));
    // Four lines booked two days ago on account 311. Odd ids go to side T and even ones to side K,
    // and the id fills all three %1 places: 97021 gets side T, number LOG-97021 and key H-97021.
    for (int id : {97021, 97022, 97023, 97024})
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, bizonylattipus, "
                                 "t_szlafej_id) values (%1, '%2', 'LOG-%1', 1000, 'K', %3, '311', '%4', '001', 'S', "
                                 "'H-%1')")
                      .arg(id)
                      .arg(id % 2 ? QLatin1String("T") : QLatin1String("K"))
                      .arg(a311)
                      .arg(accountingtest::SqlDay(day.addDays(-2))));
    // Moved to 454, corrected amount on the same account, deleted.
    serverSql(QStringLiteral("update fkv_forgalom set fkv_id = %1, dim1_kont_fkv_szam = '454' where kont_id = 97022")
                  .arg(a454));
    // A new amount on an unchanged account is the change that must not appear in the list.
    serverSql(QStringLiteral("update fkv_forgalom set kont_osszeg = 1200 where kont_id = 97023"));
    serverSql(QStringLiteral("delete from fkv_forgalom where kont_id = 97024"));

    auto *log = open<Tfkvforg_logfrom>("Open_fkvforg_log");
    ASSERT_NE(log, nullptr) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(log->btnBizonylat, nullptr);
    // The first two dates bound the booking day of the lines, two days back. The third is the day
    // from which changes are asked, and the changes were made just now.
    log->edDatTol->SetDate(qiro::ToDateTime(day.addDays(-2)));
    log->edDatIg->SetDate(qiro::ToDateTime(day.addDays(-2)));
    log->edVDat->SetDate(qiro::ToDateTime(day));
    QTest::mouseClick(log->btnKereses, Qt::LeftButton);
    // Every insertion; the moved line by its logged (old) account against the current
    // one; the deleted one with no current account; the amount correction not at all.
    EXPECT_EQ(rows(log, "KONT_ID", "MTYPE", "REGI_FKV_SZAM"),
              (QStringList{QStringLiteral("97021:Új/311"), QStringLiteral("97022:Módosított/454"),
                           QStringLiteral("97022:Új/454"), QStringLiteral("97023:Új/311"),
                           QStringLiteral("97024:Törölt/311"), QStringLiteral("97024:Új/311")}));
    EXPECT_EQ(rows(log, "KONT_ID", "TART", "KOV").filter(QStringLiteral("97022:")),
              (QStringList{QStringLiteral("97022:/311"), QStringLiteral("97022:/311")}));
    // 97021 was only inserted, so it has a single row and sorts first. Its document type S is
    // shown as Számla.
    EXPECT_EQ(rows(log, "KONT_ID", "BIZ_TYPE", "K_UGYI_NEV").first(), QStringLiteral("97021:Számla/Rendszergazda"));

    // A change before the day asked is not listed.
    log->edVDat->SetDate(qiro::ToDateTime(day.addDays(1)));
    QTest::mouseClick(log->btnKereses, Qt::LeftButton);
    // Only the seeded ids are looked at, so other rows in the window would not matter.
    EXPECT_TRUE(rows(log, "KONT_ID", "MTYPE", "REGI_FKV_SZAM").isEmpty());
    log->close();
}

// Three logged runs are seeded: 97031 by kissa today with two conditions, 97032 by admin today,
// and 97033 by kissa five days ago. The first search uses the window's defaults, the second
// narrows the user and widens the period.
TEST_F(LedgerChangeLists, QueryConditionsByUser)
{
    const QString kiss = serverValue(QStringLiteral("select k_ugyi_id from k_ugyintezok where login_name = 'kissa'"));
    const QString admin = serverValue(QStringLiteral("select k_ugyi_id from k_ugyintezok where login_name = 'admin'"));
    ASSERT_NE(kiss, QStringLiteral("<none>"));
    ASSERT_NE(admin, QStringLiteral("<none>"));
    // Only the date part is kept, because the insert appends its own time of day.
    const QString today = accountingtest::SqlDay(day).left(10);
    serverSql(QStringLiteral("insert into k_riport_where_temp_log (lk_id, sor, cre_date, nev, ugyi_id, ugyi_id_sid, "
                             "kepernyonev1, kepernyonev2) values (97031, 1, '%1 08:00:00', 'Teszt lista', %2, '11', "
                             "'311', 'Főkönyvi szám'), (97031, 2, '%1 08:00:00', 'Teszt lista', %2, '11', '001', "
                             "'Telephely'), (97032, 1, '%1 10:00:00', 'Másik lista', %3, '12', '454', 'Főkönyvi szám'), "
                             "(97033, 1, '%4 10:00:00', 'Régi lista', %2, '13', '9', 'Főkönyvi szám')")
                  .arg(today, kiss, admin, accountingtest::SqlDay(day.addDays(-5)).left(10)));

    auto *log = open<Tlekerd_logfrom>("Open_lekerd_log");
    ASSERT_NE(log, nullptr) << dialogs.messages().join(u'|').toStdString();
    // By default the period starts today and the user is 0, which means everyone. The first search
    // therefore finds 97031 and 97032 but not 97033.
    EXPECT_EQ(DeskDay(log->edDatTol), day);
    EXPECT_EQ(log->cbUgyintezo->currentData().toInt(), 0);
    QTest::mouseClick(log->btnKereses, Qt::LeftButton);
    EXPECT_EQ(rows(log, "LK_ID", "KEPERNYONEV2", "K_UGYI_NEV"),
              (QStringList{QStringLiteral("97031:Főkönyvi szám/Kiss Anna"), QStringLiteral("97031:Telephely/Kiss Anna"),
                           QStringLiteral("97032:Főkönyvi szám/Rendszergazda")}));
    // Grouped by the query run and opened: every data row shows under its group row.
    ASSERT_TRUE(log->tv->IsGrouped());
    // Rows inside a closed group are not counted by the grid, so the data rows equal the query's
    // records only when every group is open.
    int dataRows = 0;
    for (int row = 0; row < log->tv->RowCount(); ++row)
        dataRows += log->tv->IsGroupRow(row) ? 0 : 1;
    EXPECT_EQ(dataRows, log->Query()->RecordCount());

    log->cbUgyintezo->setCurrentIndex(log->cbUgyintezo->findData(kiss.toInt()));
    // Five days back brings in 97033, while the user filter drops 97032.
    log->edDatTol->SetDate(qiro::ToDateTime(day.addDays(-5)));
    QTest::mouseClick(log->btnKereses, Qt::LeftButton);
    // Run 97031 appears twice, once for each of its conditions, as NEV and UGYI_ID_SID are the
    // same in both rows.
    EXPECT_EQ(rows(log, "LK_ID", "NEV", "UGYI_ID_SID"),
              (QStringList{QStringLiteral("97031:Teszt lista/11"), QStringLiteral("97031:Teszt lista/11"),
                           QStringLiteral("97033:Régi lista/13")}));
    log->close();
}

TEST_F(LedgerChangeLists, AQueryRunLogsItsConditions)
{
    // A random number, for example L123456 followed by the year, so that the condition matches the
    // one posting inserted here.
    const QString number = QStringLiteral("L%1/%2")
                               .arg(QRandomGenerator::global()->bounded(100000, 999999))
                               .arg(day.year());
    serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                             "dim1_kont_fkv_szam, dim4_kont_telephely, bizonylattipus) values ((select max(kont_id) + 1 "
                             "from fkv_forgalom), 'T', '%1', 1500, 'K', '311', '001', 'S')")
                  .arg(number));
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_KMLekerdezes_3"), {}, QStringLiteral("accounting"));
    TKMLekerdezesForm *w = TKMLekerdezesForm::Instance();
    ASSERT_NE(w, nullptr);
    // Answers with the number of different runs and the number of rows, joined by a colon, for
    // this screen id only. Two runs with one condition each give 2:2.
    const QString logged = QStringLiteral("select count(distinct lk_id) || ':' || count(*) from k_riport_where_temp_log "
                                          "where ugyi_id_sid = '%1'")
                               .arg(TDMRepedit::ScreenId().left(12));
    // Without a condition a run leaves nothing to log.
    QTest::mouseClick(w->btnFrissites, Qt::LeftButton);
    EXPECT_EQ(serverValue(logged), QStringLiteral("0:0"));

    // The dimension is found by how its trimmed label ends. The loop stops at the first match, and
    // row stays -1 if there is none, which the assertion below catches.
    int row = -1;
    for (int i = 0; i < w->lbDim->count() && row < 0; ++i)
        row = w->lbDim->item(i)->text().trimmed().endsWith(QStringLiteral("Bizonylatszám")) ? i : -1;
    ASSERT_GE(row, 0);
    w->lbDim->setCurrentRow(row);
    QTest::keyClick(w->lbDim, Qt::Key_Right);
    QTest::keyClicks(w->edSearch, number);
    // Checked before Insert is pressed, so that a value which did not arrive is reported here and
    // not as a wrong record count later.
    ASSERT_EQ(w->Rows().at(w->lbDim->currentRow()).value, number);
    QTest::keyClick(w->lbDim, Qt::Key_Insert);
    QTest::mouseClick(w->btnFrissites, Qt::LeftButton);
    ASSERT_EQ(w->Result()->RecordCount(), 1);
    // The same condition is run a second time on purpose: it must be logged again under a key of
    // its own.
    QTest::mouseClick(w->btnFrissites, Qt::LeftButton);
    // One numbered row per condition under a key of each run, named by the loaded list.
    EXPECT_EQ(serverValue(logged), QStringLiteral("2:2"));
    const QString kiss = serverValue(QStringLiteral("select k_ugyi_id from k_ugyintezok where login_name = 'kissa'"));
    // Condition numbering starts at 1, and the name logged is the part of the window title after
    // the first separator.
    EXPECT_EQ(serverValue(QStringLiteral("select min(sor) || '|' || max(nev) || '|' || max(ugyi_id) || '|' || "
                                         "max(kepernyonev1) from k_riport_where_temp_log where ugyi_id_sid = '%1'")
                              .arg(TDMRepedit::ScreenId().left(12))),
              QStringLiteral("1|%1|%2|%3")
                  .arg(w->windowTitle().section(QStringLiteral(" - "), 1), kiss, number));
    EXPECT_NE(serverValue(QStringLiteral("select min(lk_id) from k_riport_where_temp_log where ugyi_id_sid = '%1'")
                              .arg(TDMRepedit::ScreenId().left(12))),
              serverValue(QStringLiteral("select max(lk_id) from k_riport_where_temp_log where ugyi_id_sid = '%1'")
                              .arg(TDMRepedit::ScreenId().left(12))));
    // Any question asked on closing is answered with No, so the window can go without saving.
    dialogs.setDefaultAnswer(mrNo);
    w->close();
    QIRO_WAIT_TRUE(TKMLekerdezesForm::Instance() == nullptr, 5000);

    // The log window lists the run under the accountant.
    auto *log = open<Tlekerd_logfrom>("Open_lekerd_log");
    ASSERT_NE(log, nullptr) << dialogs.messages().join(u'|').toStdString();
    QTest::mouseClick(log->btnKereses, Qt::LeftButton);
    QStringList shown;
    TZRpcClientDBQuery *q = log->Query();
    // The run's ids are given by the program and lie outside the range rows() accepts, so the rows
    // are picked by the random number.
    for (q->First(); q->Active() && !q->Eof(); q->Next())
        if (q->FieldByName(QStringLiteral("KEPERNYONEV1"))->AsString().trimmed() == number)
            shown << q->FieldByName(QStringLiteral("K_UGYI_NEV"))->AsString().trimmed() + u'/' +
                         q->FieldByName(QStringLiteral("KEPERNYONEV2"))->AsString().trimmed();
    // One row for each of the two runs, both found with the window's default filters.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Kiss Anna/Bizonylatszám"), QStringLiteral("Kiss Anna/Bizonylatszám")}));
    log->close();
    // The closed window goes now: the next case's session opens its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
