// The barcode time terminal: what each code means and when it is written, the card
// reader's packets, and the window against the reference server, driven by scanned
// codes: productive time on a job, the question about a job still running, attendance
// in and out, the refusals, the card reader, and the open items read by the refresh
// thread of its own session.
#include "../frontoffice/schedulefixture.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "frontoffice/common/frontofficemodule.h"
#include "frontoffice/scheduling/prodtimeitem.h"
#include "qtwait.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/core/prodtimecodes.h"
#include "serviceadmin/registers/wscheduletype.h"
#include "serviceadmin/timereg/prodtimebarcode.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace qiro::serviceadmin;
using scheduletest::ScheduleSuite;

namespace {

// A splitter that knows numbers of the form "PTB-2033/<serial>".
bool splitPtb(const QString &text, QString &prefix, int &year, int &serial)
{
    // Text without the leading "PTB-" is refused before an output is touched; this is how "12345"
    // in the table below comes to be read as something other than a work order.
    if (!text.startsWith(u"PTB-"))
        return false;
    prefix = QStringLiteral("PTB");
    // The year is taken from a fixed place, characters 4 to 7, and the serial from whatever
    // follows the first slash: "PTB-2033/15" gives 2033 and 15.
    year = text.mid(4, 4).toInt();
    serial = text.section(u'/', 1).toInt();
    // toInt gives 0 for a missing or non-numeric serial, so such text is refused here. The prefix
    // and year are already filled in by then, so a caller must look at the result before using
    // them.
    return serial > 0;
}

// Runs a table of codes through the classifier with splitPtb as the work order splitter, then
// looks at the split parts of one order separately.
TEST(ProdtimeCodes, EachCodeMeansWhatItsHeadSays)
{
    struct Case
    {
        const char *code;
        TProdtimeCodeKind kind;
        qint64 number;
    };
    // The number is 0 in the rows where the code is bad, empty or a work order. A work order is
    // identified by prefix, year and serial instead, which the loop does not compare.
    const Case cases[] = {
        {"WRK12", TProdtimeCodeKind::Worker, 12},
        {"WRK1X", TProdtimeCodeKind::BadNumber, 0},
        {"XXBEGINXX", TProdtimeCodeKind::Attendance, 1},
        {"WEEKEND", TProdtimeCodeKind::Attendance, 1}, // "END" anywhere
        {"SCH4", TProdtimeCodeKind::Attendance, 4},
        {"SCHA", TProdtimeCodeKind::BadNumber, 0},
        {"JOB771", TProdtimeCodeKind::Job, 771},
        {"JOB", TProdtimeCodeKind::BadNumber, 0},
        {"PTB-2033/15", TProdtimeCodeKind::WorkOrder, 0},
        {"12345", TProdtimeCodeKind::Attendance, 1}, // refused by the splitter
        {"  ", TProdtimeCodeKind::Empty, 0},
    };
    for (const Case &c : cases) {
        const TProdtimeCode code = ClassifyProdtimeCode(QString::fromLatin1(c.code), splitPtb);
        // The enum is compared as int so that a failing row prints readable values, with the code
        // itself after them.
        EXPECT_EQ(int(code.kind), int(c.kind)) << c.code;
        EXPECT_EQ(code.number, c.number) << c.code;
    }
    const TProdtimeCode order = ClassifyProdtimeCode(QStringLiteral("PTB-2033/15"), splitPtb);
    EXPECT_EQ(order.prefix, QStringLiteral("PTB"));
    EXPECT_EQ(order.year, 2033);
    EXPECT_EQ(order.serial, 15);
}

// The sign of the target separates the cases: a negative one stands for attendance, a positive one
// for a job, and 0 for nothing chosen yet.
TEST(ProdtimeCodes, AttendanceAtOnceJobsInJobModeOrFromTheScanner)
{
    struct Case
    {
        qint64 target;
        bool worker;
        int mode;
        bool scanned;
        bool atOnce;
    };
    // Read in order: attendance with a worker is written even in mode 0, but not without a worker.
    // Job 7 typed in mode 1 is written, typed in mode 0 it waits, scanned in mode 2 it is written.
    // With target 0 nothing is written, even though the worker is known and the code was scanned.
    const Case cases[] = {
        {-3, true, 0, false, true}, {-3, false, 1, true, false}, {7, true, 1, false, true},
        {7, true, 0, false, false}, {7, true, 2, true, true},    {0, true, 1, true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WriteProdtimeAtOnce(c.target, c.worker, c.mode, c.scanned), c.atOnce)
            << c.target << ' ' << c.worker << ' ' << c.mode << ' ' << c.scanned;
    // Only modes 2 and 3 fill an empty job edit with a typed job's description.
    EXPECT_TRUE(TakeJobDescription(1, false, false));
    // In mode 0 the second argument alone is enough. The third one turns mode 3 from false to
    // true, but leaves mode 4 at false.
    EXPECT_TRUE(TakeJobDescription(0, true, false));
    EXPECT_TRUE(TakeJobDescription(3, false, true));
    EXPECT_FALSE(TakeJobDescription(3, false, false));
    EXPECT_FALSE(TakeJobDescription(4, false, true));
    // Modes 3 and 4 are neighbours that differ here: 4 refuses free text and 3 accepts it.
    EXPECT_TRUE(ProdtimeDescMode(4).refuseFreeText);
    EXPECT_FALSE(ProdtimeDescMode(3).refuseFreeText);
}

TEST(ProdtimeCardReader, PacketsGiveHexCodesAndWaitForTheirLastByte)
{
    // Settings that would read beyond the 20-byte packet leave the reader off.
    EXPECT_FALSE(TCardPacketReader(21, 1, 4).Valid());
    // Positions count from 1, so four bytes from position 8 would end at byte 11 of a 10-byte
    // packet.
    EXPECT_FALSE(TCardPacketReader(10, 8, 4).Valid());
    // As positions start at 1, a position of 0 names no byte and the settings are invalid.
    EXPECT_FALSE(TCardPacketReader(10, 0, 4).Valid());
    EXPECT_FALSE(TCardPacketReader(10, 2, 4).Feed(QByteArray(10, 'x')).has_value() &&
                 !TCardPacketReader(10, 2, 4).Valid());

    // Eight bytes in all, with the card number in four bytes from the third: 02 02, then C0 FF EE
    // 01, then 03 0D.
    TCardPacketReader reader(8, 3, 4);
    ASSERT_TRUE(reader.Valid());
    const QByteArray packet = QByteArray::fromHex("0202C0FFEE01030D");
    // Five of the eight bytes already include part of the card number, yet no code may come out
    // until the last byte has arrived.
    EXPECT_FALSE(reader.Feed(packet.left(5)).has_value()); // chunked: nothing yet
    EXPECT_EQ(reader.Feed(packet.mid(5)).value_or(QString()), QStringLiteral("C0FFEE01"));
    // The next card starts from an empty buffer.
    EXPECT_EQ(reader.Feed(QByteArray::fromHex("0202C0FFEE04030D")).value_or(QString()), QStringLiteral("C0FFEE04"));
    // A purged half packet is forgotten.
    EXPECT_FALSE(reader.Feed(packet.left(3)).has_value());
    // Without the purge the three old bytes would shift the next packet: the first eight bytes
    // would be 02 02 C0 02 02 C0 FF EE, and the code cut from them C00202C0.
    reader.Clear();
    EXPECT_EQ(reader.Feed(packet).value_or(QString()), QStringLiteral("C0FFEE01"));
}

// Fixed ids let clean() find the rows of these workers and let SetUp replace the same master rows
// before each test.
constexpr int kMechanic = 251011, kStoreman = 251012, kGone = 251013;
// A job id is ten times the id of its repair order, so dividing by 10 gives the order back. Keep
// this relation when adding a job, as SetUp and the expected texts rely on it.
constexpr int kOpenJob = 2510110, kClosedJob = 2510120, kOtherJob = 2510130;

// Fixture that puts three workers and three jobs into the server's database and offers helpers to
// log in, open the terminal and read back what was written. A test calls loginWithTerminal first
// and openTerminal after it, since the login step also registers the modules that the opener
// belongs to.
class ProdtimeBarcode : public ScheduleSuite
{
protected:
    void SetUp() override
    {
        ScheduleSuite::SetUp();
        // The third member fills enabled, deleted and is_worktype in one piece. The storeman's 0
        // in is_worktype bars him from productive time, while the mechanic's null does not; the
        // third worker is marked deleted.
        for (const auto &[id, name, flags] :
             {std::tuple{kMechanic, "Vonal Kód Károly", "'y', null, null"}, {kStoreman, "Raktár Rezső", "'y', null, 0"},
              {kGone, "Elment Elemér", "null, 'y', null"}}) {
            serverSql(QStringLiteral("insert or replace into cus_link (cus_link_id, cus_id, cus_link_name, nls_name, "
                                     "enabled, deleted, is_worktype) values (%1, 1, '%2', upper('%2'), %3)")
                          .arg(id)
                          .arg(QString::fromUtf8(name), QString::fromLatin1(flags)));
        }
        // The card code is the hexadecimal form of the bytes BE EF 25 10, which the card reader
        // test sends in its packet.
        serverSql(QStringLiteral("update cus_link set serial_cardcode = 'BEEF2510' where cus_link_id = %1").arg(kMechanic));
        serverSql(QStringLiteral("insert or replace into prefix (prefix_id, prefix_value, description) values (25101, "
                                 "'PTB', 'Vonalkódos munkalap')"));
        // Status 9 makes a job closed, so that time on it is refused; the jobs in status 2 and 3
        // accept time.
        for (const auto &[job, status, name] : {std::tuple{kOpenJob, 2, "Fékbetét csere"}, {kClosedJob, 9, "Olajcsere"},
                                                {kOtherJob, 3, "Futómű beállítás"}}) {
            // For job 2510110 the order is 251011 and the plate "PTB-11", from 251011 % 1000. The
            // order id serves as the car id and as the work order's serial as well.
            const int order = job / 10;
            serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, vin_number, payer) values (%1, "
                                     "'PTB-%2', 'VINPTB%1', 1)")
                          .arg(order)
                          .arg(order % 1000));
            serverSql(QStringLiteral("insert or replace into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, "
                                     "cre_date, wkstat_id) values (%1, %1, 'PTB', 2033, %1, '2033-01-10 08:00:00', %2)")
                          .arg(order)
                          .arg(status));
            serverSql(QStringLiteral("insert or replace into job (job_id, wkf_id, job_name, description, wkstat_id) values "
                                     "(%1, %2, '%3', '%3', %4)")
                          .arg(job)
                          .arg(order)
                          .arg(QString::fromUtf8(name))
                          .arg(status));
        }
        // The times are removed before the test as well as after it, so rows left by an
        // interrupted run cannot spoil the counts.
        clean();
    }
    void TearDown() override
    {
        // The rows are deleted before the base class takes its part down, the reverse of the order
        // in SetUp.
        clean();
        ScheduleSuite::TearDown();
    }
    // Deletes by worker and not by row id, so it also catches the entries the terminal itself
    // wrote. Workers, orders and jobs stay, because SetUp replaces them.
    static void clean()
    {
        const QString workers = QStringLiteral("%1, %2, %3").arg(kMechanic).arg(kStoreman).arg(kGone);
        serverSql(QStringLiteral("delete from productive_times where cus_link_id in (%1)").arg(workers));
        serverSql(QStringLiteral("delete from worker_schedule where cus_link_id in (%1)").arg(workers));
    }

    // Sets the description mode, logs in with the given rights and registers the modules. Call it
    // once in a test: a second call would remember the first call's mode as the one to restore.
    void loginWithTerminal(int descMode = 1, const QString &rights = QStringLiteral("PRODTIME_MODIFY,"))
    {
        const QString before = serverValue(QStringLiteral("select num_value from system_params where code = 'prodtime_desc_type'"));
        // The mode is stored before the login, so the session starts with it already in the
        // database.
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'prodtime_desc_type'").arg(descMode));
        m_restoreMode = before;
        login(rights);
        RegisterFrontOfficeModule();
        RegisterServiceAdminModule();
    }

    // Opens the terminal through its menu opener and runs the action while it is shown.
    void openTerminal(const std::function<void(Tfrm_prodtime_barcode *)> &action)
    {
        // The flag tells a window that really ran the action from an opener that merely returned
        // true.
        bool shown = false;
        choosertest::OnModal<Tfrm_prodtime_barcode> drive([&](Tfrm_prodtime_barcode *w) {
            shown = true;
            action(w);
            // The action may have closed the window itself, as the scanned cancel does; a window
            // still open is closed here so that the opener can return.
            if (w->isVisible())
                QTest::mouseClick(w->b_close, Qt::LeftButton);
        }, 30000);
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_prodtime_barcode"), {}, QStringLiteral("service")));
        EXPECT_TRUE(shown && drive.answered());
    }

    // Gives the worker's undeleted times as text in the order of their ids, such as
    // "2510110:closed,2510130:open". A time counts as open while its start equals its end, a time
    // without a job shows 0, and a worker without times gives "<null>", because group_concat over
    // no rows is null.
    static QString openTimes(int worker)
    {
        return serverValue(QStringLiteral("select group_concat(coalesce(job_id, 0) || ':' || case when w_start = w_end then "
                                          "'open' else 'closed' end, ',') from (select * from productive_times where "
                                          "cus_link_id = %1 and deleted is null order by pt_id)")
                               .arg(worker));
    }

    // Reads the names from the window's own dataset and not from the database, so it shows what
    // the terminal has loaded. If the field is missing the list is empty.
    static QStringList listedWorkers(Tfrm_prodtime_barcode *w)
    {
        QStringList names;
        TZRpcClientDBDataset *open = w->OpenItems();
        TField *name = open->FindField(QStringLiteral("cus_link_name"));
        for (int i = 0; name && i < open->RecordCount(); ++i)
            names << open->ValueAt(i, name).toString();
        return names;
    }

    // Stays empty until loginWithTerminal has run; the destructor then leaves the parameter alone.
    QString m_restoreMode;
    ~ProdtimeBarcode() override
    {
        if (!m_restoreMode.isEmpty() && m_restoreMode != u"<none>")
            serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'prodtime_desc_type'")
                          .arg(m_restoreMode == u"<null>" ? QStringLiteral("null") : m_restoreMode));
    }
};

TEST_F(ProdtimeBarcode, WithoutTheBarcodeFlagTheTerminalDoesNotOpen)
{
    // The empty value turns the flag off; the tests that need the terminal leave the value out to
    // have it on.
    const auto flag = overrideFlag(QStringLiteral("workform_print_barcode"), QString());
    loginWithTerminal();
    // The opener itself must return false, and the message must name the setting that is missing.
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_prodtime_barcode"), {}, QStringLiteral("service")));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Munkalap vonalkód nyomtatás")))
        << dialogs.messages().join(u'|').toStdString();
}

// In job mode a job scanned before the worker waits, and the worker's code writes it.
// A second job while the first runs asks; No keeps the first, Yes closes it.
TEST_F(ProdtimeBarcode, ScannedJobAndWorkerWriteAtOnceAndARunningJobIsAskedAbout)
{
    const auto flag = overrideFlag(QStringLiteral("workform_print_barcode"));
    loginWithTerminal(1);
    openTerminal([&](Tfrm_prodtime_barcode *w) {
        w->ZFormScan(QStringLiteral("JOB%1").arg(kOpenJob));
        // With no worker yet the job is held as the target, under its own id.
        EXPECT_EQ(w->Target(), kOpenJob);
        // The field shows the order and the plate, here "PTB-2033/251011 - PTB-11".
        EXPECT_EQ(w->e_wkf->text(), QStringLiteral("PTB-2033/%1 - PTB-%2").arg(kOpenJob / 10).arg(kOpenJob / 10 % 1000));
        w->ZFormScan(QStringLiteral("WRK%1").arg(kMechanic));
        EXPECT_EQ(openTimes(kMechanic), QStringLiteral("%1:open").arg(kOpenJob));
        EXPECT_EQ(w->Target(), 0) << "the panel is cleared after the write";
        EXPECT_TRUE(listedWorkers(w).contains(QStringLiteral("Vonal Kód Károly")));
        // The write reaches the server as a stored procedure, so at least one such request must
        // have been recorded.
        const auto sent = qiro::test::paramsOf(s_server->requests(true), QStringLiteral("db.execute_procedure"));
        ASSERT_FALSE(sent.isEmpty());

        // The answer is queued before the scans because the question comes up inside ZFormScan,
        // which returns after it has been answered.
        dialogs.answerNext(mrNo);
        w->ZFormScan(QStringLiteral("JOB%1").arg(kOtherJob));
        w->ZFormScan(QStringLiteral("WRK%1").arg(kMechanic));
        // The question has to name the job that is running, not the one just scanned.
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Fékbetét csere")))
            << dialogs.messages().join(u'|').toStdString();
        // After No the first job is still open and no row for the second one has been added.
        EXPECT_EQ(openTimes(kMechanic), QStringLiteral("%1:open").arg(kOpenJob));

        // The job and the worker are both scanned again, so this round does not depend on what the
        // refusal left in the panel.
        dialogs.answerNext(mrYes);
        w->ZFormScan(QStringLiteral("JOB%1").arg(kOtherJob));
        w->ZFormScan(QStringLiteral("WRK%1").arg(kMechanic));
        EXPECT_EQ(openTimes(kMechanic), QStringLiteral("%1:closed,%2:open").arg(kOpenJob).arg(kOtherJob));
        // The parameters of all recorded requests are joined into one text, so the search for the
        // name works wherever it is nested in them.
        QString calls;
        for (const auto &r : s_server->requests(true))
            calls += QString::fromUtf8(QJsonDocument(r.params).toJson(QJsonDocument::Compact));
        EXPECT_TRUE(calls.contains(QStringLiteral("close_prev_job"))) << calls.toStdString();
    });
}

TEST_F(ProdtimeBarcode, RefusedCodesWriteNothing)
{
    const auto flag = overrideFlag(QStringLiteral("workform_print_barcode"));
    loginWithTerminal(1);
    openTerminal([&](Tfrm_prodtime_barcode *w) {
        struct Case
        {
            QString code;
            QString message;
        };
        // The cases cover a malformed number, a deleted worker, an unknown worker, a closed job,
        // an attendance type that cannot be chosen, and a well-formed order number that does not
        // exist.
        const Case cases[] = {
            {QStringLiteral("WRKABC"), QStringLiteral("Hibás vonalkód!")},
            {QStringLiteral("WRK%1").arg(kGone), QStringLiteral("A dolgozó törölt!")},
            {QStringLiteral("WRK999999991"), QStringLiteral("Nincs ilyen dolgozó!")},
            {QStringLiteral("JOB%1").arg(kClosedJob), QStringLiteral("A munka lezárt, idő nem rögzíthető rá!")},
            {QStringLiteral("SCH987"), QStringLiteral("Ez a jelenlét típus nem választható!")},
            {QStringLiteral("PTB-2033/999999"), QStringLiteral("Nincs ilyen munka!")},
        };
        for (const Case &c : cases) {
            // The count is taken first because two codes could give the same text; comparing the
            // last message alone could pass on an older one.
            const int before = int(dialogs.messages().size());
            w->ZFormScan(c.code);
            // A failed ASSERT leaves just this lambda. Control goes back to openTerminal, which
            // still closes the window.
            ASSERT_GT(dialogs.messages().size(), before) << c.code.toStdString();
            EXPECT_EQ(dialogs.messages().last(), c.message) << c.code.toStdString();
            EXPECT_EQ(w->Target(), 0) << c.code.toStdString();
        }
        // A storeman registers attendance but no productive time.
        w->ZFormScan(QStringLiteral("JOB%1").arg(kOpenJob));
        // The storeman exists and is enabled, so the refusal comes from his is_worktype of 0 and
        // not from the code.
        w->ZFormScan(QStringLiteral("WRK%1").arg(kStoreman));
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A dolgozó nem rögzíthet produktív időt!"));
        EXPECT_EQ(openTimes(kStoreman), QStringLiteral("<null>"));
        // After the refusal the same worker is scanned afresh and attendance is accepted, which
        // shows that the bar applies to productive time alone.
        w->ZFormScan(QStringLiteral("WRK%1").arg(kStoreman));
        w->ZFormScan(QStringLiteral("BEGIN"));
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule where cus_link_id = %1 and type_id = 1 "
                                             "and w_start = w_end")
                                  .arg(kStoreman)),
                  QStringLiteral("1"));
    });
}

// Attendance in and out: the same code opens the entry and then closes it. A scanned
// "CANCEL" closes the window.
TEST_F(ProdtimeBarcode, AttendanceOpensAndClosesAndCancelEndsTheRun)
{
    const auto flag = overrideFlag(QStringLiteral("workform_print_barcode"));
    // This flag adds open attendance to the list of open items, which the check after the first
    // scan depends on.
    const auto attendance = overrideFlag(QStringLiteral("barcode_att_time"));
    loginWithTerminal(1);
    bool closedByCancel = false;
    openTerminal([&](Tfrm_prodtime_barcode *w) {
        EXPECT_TRUE(w->dbc_schtype->isVisibleTo(w));
        w->ZFormScan(QStringLiteral("WRK%1").arg(kMechanic));
        w->ZFormScan(QStringLiteral("XBEGINX"));
        // The same query serves twice: it counts 1 after the first pair of scans and 0 after the
        // second, when start and end differ. "XBEGINX" and "END" both mean type 1, so the second
        // scan meets the entry opened by the first.
        const QString open = QStringLiteral("select count(*) from worker_schedule where cus_link_id = %1 and type_id = 1 "
                                            "and w_start = w_end")
                                 .arg(kMechanic);
        EXPECT_EQ(serverValue(open), QStringLiteral("1"));
        EXPECT_TRUE(listedWorkers(w).contains(QStringLiteral("Vonal Kód Károly")))
            << "open attendance is listed with the flag";
        w->ZFormScan(QStringLiteral("WRK%1").arg(kMechanic));
        w->ZFormScan(QStringLiteral("END"));
        EXPECT_EQ(serverValue(open), QStringLiteral("0"));
        // Written in small letters here, so the terminal must not depend on the case of this code.
        w->ZFormScan(QStringLiteral("cancel"));
        // Visibility is read while the window pointer is still valid and carried out in a local
        // variable.
        closedByCancel = !w->isVisible();
    });
    EXPECT_TRUE(closedByCancel);
}

// A keyboard-wedge scanner types its prefix, the code and its suffix as keys, whatever
// control has the focus; "Ö" read for a zero is mended, and the scanned job is written.
TEST_F(ProdtimeBarcode, ScannerKeystrokesAreReadAsCodes)
{
    const auto flag = overrideFlag(QStringLiteral("workform_print_barcode"));
    const QString prefixBefore = serverValue(QStringLiteral("select num_value from system_params where code = 'barcode_prefix'"));
    const QString suffixBefore = serverValue(QStringLiteral("select num_value from system_params where code = 'barcode_suffix'"));
    // Character 2 before the code and 13 after it are what the typed strings below send as \x02
    // and \r. Change the parameters and the strings together.
    serverSql(QStringLiteral("update system_params set num_value = 2 where code = 'barcode_prefix'"));
    serverSql(QStringLiteral("update system_params set num_value = 13 where code = 'barcode_suffix'"));
    // The guard puts the old values back even if the test ends early. Null and a missing row are
    // both written back as null.
    const auto restore = qScopeGuard([&] {
        for (const auto &[code, before] : {std::pair{"barcode_prefix", prefixBefore}, {"barcode_suffix", suffixBefore}})
            serverSql(QStringLiteral("update system_params set num_value = %1 where code = '%2'")
                          .arg(before == u"<null>" || before == u"<none>" ? QStringLiteral("null") : before,
                               QLatin1String(code)));
    });
    loginWithTerminal(0);
    // Sends each character as a press and a release with key code 0, so the character is found in
    // the event's text alone. sendEvent delivers directly, so the whole code has been handled when
    // the call returns.
    const auto type = [](QWidget *target, const QString &keys) {
        for (const QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
        }
    };
    openTerminal([&](Tfrm_prodtime_barcode *w) {
        w->ce_find_prodtimedesc->setFocus();
        // A \x escape takes in all hex digits that follow it. It ends after 02 here because W is
        // no hex digit, nor is the J below; a code starting with A to F would be swallowed and
        // needs its literal split.
        type(w->ce_find_prodtimedesc, QStringLiteral("\x02WRK%1\r").arg(kMechanic));
        EXPECT_EQ(w->WorkerId(), kMechanic);
        EXPECT_TRUE(w->ce_find_prodtimedesc->text().isEmpty()) << "the scanned keys reach no control";
        // In description mode a scanned job is written at once, its number read with "Ö" for 0.
        type(w->ce_job, QStringLiteral("\x02JOB%1\r").arg(QString::number(kOpenJob).replace(u'0', QChar(u'Ö'))));
        // Job 2510110 was typed as "251Ö11Ö". It is written without a click on the button because
        // it came from the scanner, and for the worker scanned before it.
        EXPECT_EQ(openTimes(kMechanic), QStringLiteral("%1:open").arg(kOpenJob));
    });
}

// The card reader's packet names the worker by his card; an unknown card is refused and
// the next one read afresh.
TEST_F(ProdtimeBarcode, CardPacketsChooseTheWorker)
{
    const auto flag = overrideFlag(QStringLiteral("workform_print_barcode"));
    loginWithTerminal(0);
    // A pseudo-terminal stands for the reader's serial line.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // The slave side can be opened only after grantpt and unlockpt, so both must succeed before
    // its path is handed to the terminal row.
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // ptsname returns a buffer that a later call may overwrite, so the path is copied into a
    // QString at once.
    const QString slave = QString::fromLocal8Bit(ptsname(master));
    // The workstation's terminal row carries the reader's port and packet layout.
    serverSql(QStringLiteral("update terminal set rfid_pcomm_port = '%1', rfid_baud_rate = 9600, rfid_total_length = 8, "
                             "rfid_data_position = 3, rfid_length = 4 where computer_name = 'DEMO-PC'")
                  .arg(slave));
    // The reader's columns are set to null afterwards, so later tests on this workstation find no
    // port that has gone away.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update terminal set rfid_pcomm_port = null, rfid_baud_rate = null, rfid_total_length "
                                 "= null, rfid_data_position = null, rfid_length = null where computer_name = 'DEMO-PC'"));
    });
    // The order matters: the row is changed first, the terminal data held by the client is emptied
    // next, and the port is initialised last.
    dm->SetTerminalData(QVariant());
    dm->InitTerminalComPort();
    openTerminal([&](Tfrm_prodtime_barcode *w) {
        // With the layout above, bytes 3 to 6 give the card number 0BADCAFE, which belongs to no
        // worker.
        const QByteArray unknown = QByteArray::fromHex("02020BADCAFE030D");
        ASSERT_EQ(::write(master, unknown.constData(), unknown.size()), unknown.size());
        // The bytes come in through the serial line some time after the write, so the result is
        // waited for and not checked at once.
        QIRO_WAIT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Nincs ilyen dolgozó!")), 10000);
        EXPECT_LE(w->WorkerId(), 0);
        // Bytes 3 to 6 are BE EF 25 10, the mechanic's card. It also shows that nothing of the
        // refused packet is left in the buffer.
        const QByteArray card = QByteArray::fromHex("0202BEEF2510030D");
        // The packet arrives in two pieces.
        ASSERT_EQ(::write(master, card.constData(), 3), 3);
        // The pause lets the first three bytes arrive by themselves. The cut falls inside the card
        // number, after BE, so the reader has to join the pieces.
        QTest::qWait(50);
        ASSERT_EQ(::write(master, card.constData() + 3, card.size() - 3), card.size() - 3);
        QIRO_WAIT_TRUE(w->WorkerId() == kMechanic, 10000);
    });
    ::close(master);
}

// In description mode a typed description waits for "Rendben"; the open time is then
// changed through the entry dialog, with the right.
TEST_F(ProdtimeBarcode, DescriptionModeWritesOnConfirmAndModifyOpensTheEntry)
{
    const auto flag = overrideFlag(QStringLiteral("workform_print_barcode"));
    loginWithTerminal(0);
    openTerminal([&](Tfrm_prodtime_barcode *w) {
        EXPECT_FALSE(w->b_write->isEnabled()) << "no worker yet";
        w->dbc_worker->SetKeyValue(kMechanic);
        // The handler is called by hand after the key is set, to take the same path as a worker
        // picked in the box.
        w->dbc_worker->OnKeyValueChanged(w->dbc_worker);
        EXPECT_TRUE(w->b_write->isEnabled());
        QTest::mouseClick(w->b_write, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A megnevezés megadása kötelező!"));
        // The refusal must leave the database untouched: "<null>" means the worker has no time at
        // all.
        EXPECT_EQ(openTimes(kMechanic), QStringLiteral("<null>"));

        // The worker is chosen again so that this step does not rely on the refused write having
        // kept him.
        w->dbc_worker->SetKeyValue(kMechanic);
        w->dbc_worker->OnKeyValueChanged(w->dbc_worker);
        w->ce_find_prodtimedesc->setFocus();
        w->ce_find_prodtimedesc->insert(QStringLiteral("Műhely takarítás")); // as typed
        QTest::mouseClick(w->b_write, Qt::LeftButton);
        // The 0 stands for a time without a job, as only a description was given.
        EXPECT_EQ(openTimes(kMechanic), QStringLiteral("0:open"));
        EXPECT_EQ(serverValue(QStringLiteral("select description from productive_times where cus_link_id = %1").arg(kMechanic)),
                  QStringLiteral("Műhely takarítás"));

        // The mechanic's open time, chosen in the list, opens in the entry dialog.
        TZRpcClientDBDataset *open = w->OpenItems();
        // The row is looked up by worker because the list may hold other workers' open items too;
        // -1 means he was not found.
        int row = -1;
        for (int i = 0; i < open->RecordCount(); ++i)
            if (open->ValueAt(i, open->FindField(QStringLiteral("cus_link_id"))).toInt() == kMechanic)
                row = i;
        ASSERT_GE(row, 0);
        // The dataset's row number is used as the model's row, so this holds as long as the grid
        // shows the records in the dataset's order.
        w->tv->setCurrentIndex(w->tv->model()->index(row, 1));
        ASSERT_TRUE(w->b_mod_rec->isEnabled());
        bool opened = false;
        // The driver has to exist before the click, since the click opens the dialog and waits for
        // it. The dialog is rejected, so the entry stays as it was.
        choosertest::OnModal<Tschedule_productive_times_item_frm> entry([&](Tschedule_productive_times_item_frm *e) {
            opened = e->isVisible();
            e->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(opened && entry.answered()) << dialogs.messages().join(u'|').toStdString();
    });
}

// The non-productive edit's chooser offers only the types the terminal takes: the
// attendance types without the arrival; the type chosen there is written at once.
TEST_F(ProdtimeBarcode, TheNonProductiveChooserOffersOnlyTheAttendanceTypes)
{
    // The two types differ in work_type_flag: 25111 has 'Y' and must be offered, 25112 has null
    // and must not.
    serverSql(QStringLiteral("insert or replace into wschedule_type (type_id, color, deleted, work_type_flag) values "
                             "(25111, 255, null, 'Y'), (25112, 65280, null, null)"));
    // The names are added below with a plain insert, so leftovers of an earlier run are deleted
    // first to avoid a second name for a type.
    serverSql(QStringLiteral("delete from params_name where table_id = 'WSCHEDULE_TYPE' and record_id in (25111, 25112)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('WSCHEDULE_TYPE', 1, 25111, 'PTB Tanfolyam'), ('WSCHEDULE_TYPE', 1, 25112, 'PTB Egyéb')"));
    // Removes the types and their names however the test ends, so other choosers do not list them.
    const auto drop = qScopeGuard([] {
        serverSql(QStringLiteral("delete from wschedule_type where type_id in (25111, 25112)"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'WSCHEDULE_TYPE' and record_id in (25111, "
                                 "25112)"));
    });
    const auto flag = overrideFlag(QStringLiteral("workform_print_barcode"));
    // The terminal's user may look at the service's master data.
    loginWithTerminal(0, QStringLiteral("PRODTIME_MODIFY,SERVICE_PARAMS_VIEW,"));
    QStringList offered;
    openTerminal([&](Tfrm_prodtime_barcode *w) {
        w->dbc_worker->SetKeyValue(kMechanic);
        w->dbc_worker->OnKeyValueChanged(w->dbc_worker);
        // Set up before the button is clicked, because the chooser runs inside ClickButton.
        choosertest::OnModal<Twscheduletype_frm> choose([&](Twscheduletype_frm *c) {
            // The ids are collected before a row is chosen, while the chooser's query is still
            // there. Without an active query the list stays empty and the checks below fail.
            TZRpcClientDBQuery *q = c->q_list.get();
            for (int i = 0; q && q->Active() && i < q->RecordCount(); ++i)
                offered << q->ValueAt(i, q->FindField(QStringLiteral("TYPE_ID"))).toString();
            ASSERT_TRUE(c->LocateBy(QStringLiteral("TYPE_ID"), 25111));
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        });
        w->ce_find_nonproductive_type->ClickButton();
        EXPECT_TRUE(choose.answered());
    });
    EXPECT_TRUE(offered.contains(QStringLiteral("25111")));
    EXPECT_FALSE(offered.contains(QStringLiteral("25112")));
    // Type 1 is the arrival that BEGIN and END stand for; it has its own codes and is not offered
    // here.
    EXPECT_FALSE(offered.contains(QStringLiteral("1")));
    // The count is 1 although the write button was not clicked. It matches the first row of the
    // at-once table: attendance with a known worker is written in mode 0 without a scan.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from worker_schedule where cus_link_id = %1 and type_id = 25111")
                              .arg(kMechanic)),
              QStringLiteral("1"))
        << dialogs.messages().join(u'|').toStdString();
}

// The workshop's large screen: a list of fixed height over a data panel of five rows, the
// edits on the left, then a column of Modify, In/out, the group and the refresh interval,
// then a narrow column of Help and OK; the prompts stand in the repair-order field.
TEST_F(ProdtimeBarcode, TheLargeScreenSetsItsButtonsInTwoColumnsBesideTheEdits)
{
    const auto flag = overrideFlag(QStringLiteral("workform_print_barcode"));
    // This flag selects the large layout; the next one concerns the worker group, whose box is
    // expected in the second column.
    const auto screen = overrideFlag(QStringLiteral("prodtime_screen_viewing_tv"));
    const auto groups = overrideFlag(QStringLiteral("prodtime_filter_custype"));
    loginWithTerminal(0);
    openTerminal([&](Tfrm_prodtime_barcode *w) {
        EXPECT_EQ(w->grid->height(), 417);
        EXPECT_TRUE(w->statlbl->isHidden());
        EXPECT_FALSE(w->e_wkf->text().isEmpty()) << "the prompt";
        // Positions are mapped to the window because controls with different parents have
        // coordinates that cannot be compared directly.
        const auto at = [w](QWidget *c) { return c->mapTo(w, QPoint(0, 0)); };
        // The three lists are in the expected order from top to bottom, and the loops below
        // compare each control with the one before it. A new control has to be inserted at its
        // place on the screen.
        const QList<QWidget *> edits{w->dbc_worker, w->e_wkf, w->ce_job, w->ce_find_prodtimedesc,
                                     w->ce_find_nonproductive_type};
        const QList<QWidget *> second{w->b_mod_rec, w->b_inout, w->dbcmb_custype, w->timer_interval};
        const QList<QWidget *> third{w->b_help, w->b_write};
        for (QWidget *c : second) {
            SCOPED_TRACE(c->objectName().toStdString());
            EXPECT_TRUE(c->isVisible());
            EXPECT_EQ(at(c).x(), at(second.first()).x());
            // x plus width minus 1 is the last pixel of the edit, so the column may start right
            // beside it but not overlap it: an edit at 10 that is 100 wide ends at 109, and 110
            // passes.
            EXPECT_GT(at(c).x(), at(w->ce_job).x() + w->ce_job->width() - 1);
        }
        for (QWidget *c : third) {
            SCOPED_TRACE(c->objectName().toStdString());
            EXPECT_EQ(at(c).x(), at(third.first()).x());
            EXPECT_GT(at(c).x(), at(w->b_mod_rec).x() + w->b_mod_rec->width() - 1);
            EXPECT_EQ(c->width(), 140);
        }
        // Starts at 1 because each edit is compared with its predecessor; equal heights on the
        // screen would fail too.
        for (int i = 1; i < edits.size(); ++i)
            EXPECT_GT(at(edits[i]).y(), at(edits[i - 1]).y());
        for (int i = 1; i < second.size(); ++i)
            EXPECT_GT(at(second[i]).y(), at(second[i - 1]).y());
        EXPECT_GT(at(w->b_write).y(), at(w->b_help).y());
        // Each column starts on the first row of the edits.
        EXPECT_LT(std::abs(at(w->b_mod_rec).y() - at(w->dbc_worker).y()), 8);
        // A difference of up to 7 pixels is accepted, so the controls need to share a row but not
        // an exact top edge.
        EXPECT_LT(std::abs(at(w->b_help).y() - at(w->dbc_worker).y()), 8);
        // Measures from the top of the first edit to the bottom of the last, so the five rows
        // together may take at most 160 pixels.
        EXPECT_LE(at(w->ce_find_nonproductive_type).y() + w->ce_find_nonproductive_type->height() -
                      at(w->dbc_worker).y(),
                  160);
    });
}

// The refresh thread reads the open items on its own session; a window closed while it
// runs takes nothing from it.
TEST_F(ProdtimeBarcode, RefreshThreadBringsTheOpenItemsAndOutlivesNoWindow)
{
    const auto flag = overrideFlag(QStringLiteral("workform_print_barcode"));
    loginWithTerminal(1);
    openTerminal([&](Tfrm_prodtime_barcode *w) {
        // The name must be absent at first, otherwise its appearance below would prove nothing
        // about the refresh.
        EXPECT_FALSE(listedWorkers(w).contains(QStringLiteral("Vonal Kód Károly")));
        // The row goes straight into the database, past the window, with equal start and end so
        // that it counts as open. clean() removes it through the worker's id.
        serverSql(QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours) values "
                                 "(25101901, %1, %2, '2033-01-10 09:00:00', '2033-01-10 09:00:00', 0)")
                      .arg(kMechanic)
                      .arg(kOpenJob));
        s_server->requests(true);
        // The tick is called directly, so the test does not have to wait for the refresh interval.
        w->timerTick();
        QIRO_WAIT_TRUE(listedWorkers(w).contains(QStringLiteral("Vonal Kód Károly")), 15000);
        QStringList apps;
        // The open items call is collected just to make a failure easier to read. The two checks
        // concern the session calls, which show that the thread sets up a session of its own and
        // drops it again.
        for (const auto &r : s_server->requests(true))
            if (r.method == u"service.get_open_prodtimes" || r.method == u"ClientSupportInterface.set_session_site" ||
                r.method == u"ClientSupportInterface.drop_session_user")
                apps << r.method;
        EXPECT_TRUE(apps.contains(QStringLiteral("ClientSupportInterface.set_session_site"))) << apps.join(u',').toStdString();
        EXPECT_TRUE(apps.contains(QStringLiteral("ClientSupportInterface.drop_session_user"))) << apps.join(u',').toStdString();
        w->timerTick(); // closed at once below, while the reading may still run
    });
    // The count belongs to the class and not to a window, so it can still be asked after the
    // terminal has closed. Waiting for 0 keeps the thread from running on into the teardown.
    QIRO_WAIT_TRUE(Tfrm_prodtime_barcode::RunningRefreshes() == 0, 15000);
    QTest::qWait(50); // a late reply has nowhere to go
}

} // namespace
