// The calls that several data-exchange windows share: expimp.uni_expimp_ext hands a run to
// the converter of its format code or of its format's process type, expimp.expimp_jobs
// lists the user's jobs by its filters, a job of a test fault fails with its log, the
// demo's jobs are the administrator's, and the seeded BMI procedures answer what is
// seeded for them.

#include "servertest.h"

#include <QDateTime>
#include <QJsonDocument>

using namespace qiro::test;

namespace {

// Builds the one argument of expimp.uni_expimp_ext; just the format differs between the cases. The
// order number must be one that no order has, since the test recognises the converter by its
// refusal of a missing order.
QJsonObject exportRequest(const QString &format)
{
    return QJsonObject{{QStringLiteral("file_name"), QStringLiteral("rendeles.txt")},
                       {QStringLiteral("file_format_head_id"), format},
                       {QStringLiteral("file_format_version"), QStringLiteral("1")},
                       {QStringLiteral("options"), QJsonObject{{QStringLiteral("order_head_id"), 99999999}}},
                       {QStringLiteral("brand_id"), 1},
                       {QStringLiteral("site_id"), 1},
                       {QStringLiteral("terminal_id"), 1},
                       {QStringLiteral("user_id"), 1}};
}

// A reply without a result gives an undefined value here, which the chained toObject, toArray and
// toString turn into empty ones. A failed call therefore reads as empty, so callers compare with a
// non-empty expectation or check the error message first.
QJsonValue replyResult(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("result"));
}

// QJsonDocument takes an array or an object at its top, so the value is wrapped in an array.
// Expected texts carry that extra pair of brackets: the object {"pvalue":"125000"} comes out as
// [{"pvalue":"125000"}].
QString replyJson(const QJsonValue &value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

// The supplier-order converter refuses an order that does not exist in words of its own,
// so its message shows that the call reached it.
TEST_F(LoggedInTest, ExpimpRunGoesToTheConverterOfItsFormatOrProcessType)
{
    // This format's own code names no converter; its process type does. Without the row the
    // HU_ORDER_TXT case would get the "nem érhető el" message, so the test stops here if the
    // seeding fails.
    ASSERT_EQ(errorMessage(client->seedSql(QStringLiteral(
                  "insert into file_format_head (format_head_id, file_format_version, description, process_type) "
                  "values ('HU_ORDER_TXT', 1, 'Rendelés szövegfájl', 'cz_hyundai_order')"))),
              QString());
    // The first two cases reach the same converter, one by format code and one by process type.
    // Kawasaki_order in small letters is refused, so codes are matched with their case. The
    // refusal names the code it was given; for the empty code there is none to look for, and just
    // the general words are checked.
    const struct
    {
        const char *format;
        const char *message;
    } cases[] = {
        {"Kawasaki_order", "A szállítói rendelés nem létezik"},
        {"HU_ORDER_TXT", "A szállítói rendelés nem létezik"},
        {"kawasaki_order", "nem érhető el: kawasaki_order"},
        {"NO_SUCH_FORMAT", "nem érhető el: NO_SUCH_FORMAT"},
        {"", "nem érhető el"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        const QString message = errorMessage(client->call(
            QStringLiteral("expimp.uni_expimp_ext"), QJsonArray{exportRequest(QString::fromUtf8(c.format))}));
        // Compared by part, so the wording around the expected text may change. Both texts are
        // read as UTF-8 because of their accented letters.
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    }
}

TEST_F(LoggedInTest, JobListFiltersTheUsersOwnJobs)
{
    // Starts a job and returns its id, the first element of the result. The third argument holds
    // the steps the job has yet to take, the fourth its result file. A refused start gives an
    // empty id, which the assertions below catch for this user's jobs.
    const auto start = [](RpcTestClient &c, const char *resultFile, const QJsonArray &steps) {
        return replyResult(c.call(QStringLiteral("test.start_job"),
                               {QStringLiteral("UNI_EXPIMP"), QJsonObject(), steps, QString::fromLatin1(resultFile),
                                QStringLiteral("x")}))
            .toArray()
            .at(0)
            .toString();
    };
    const QString done = start(*client, "export/szamlak_2024.txt", QJsonArray());
    // The one step left keeps this job running while the list is read. The explicit QJsonValue
    // keeps the steps nested as [["log","első sor"]]; with plain nested braces a compiler may copy
    // the inner array and lose one level.
    const QString running =
        start(*client, "export/keszlet.txt", QJsonArray{QJsonValue(QJsonArray{QStringLiteral("log"), QStringLiteral("első sor")})});
    ASSERT_FALSE(done.isEmpty());
    ASSERT_FALSE(running.isEmpty());
    // The finished job takes its last step when it is looked at.
    ASSERT_EQ(errorMessage(client->call(QStringLiteral("ClientSupportInterface.get_server_job"), {done})),
              QString());
    RpcTestClient other(server.port());
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    // Has the same result file name as the first user's finished job, so a file name filter that
    // overlooked the owner would show it.
    const QString othersJob = start(other, "export/szamlak_2024.txt", QJsonArray());
    // Of what the list holds, the jobs this case started (the demo has jobs of its own).
    const QStringList started{done, running, othersJob};

    // The bounds are a day either side of FixedClock, not of the machine's time, so the interval
    // cases give the same answer on any day.
    const QDateTime clock = QDateTime::fromString(QString::fromLatin1(FixedClock), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString dayBefore = clock.addDays(-1).toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    const QString dayAfter = clock.addDays(1).toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    // The arguments are positional: job id, start from, start to, one that stays empty here, part
    // of the file name, states parted by commas, file type. An empty string leaves its filter off.
    // SZAMLAK finds szamlak_2024.txt, so case does not count in file names.
    const struct
    {
        const char *what;
        QJsonArray args;
        QStringList jobs;
    } cases[] = {
        {"all", {"", "", "", "", "", "", ""}, {done, running}},
        {"by id", {running, "", "", "", "", "", ""}, {running}},
        {"in the interval", {"", dayBefore, dayAfter, "", "", "", ""}, {done, running}},
        {"started later", {"", dayAfter, "", "", "", "", ""}, {}},
        {"by file name", {"", "", "", "", "SZAMLAK", "", ""}, {done}},
        {"by states", {"", "", "", "", "", "failed,finished", ""}, {done}},
        {"by file type", {"", "", "", "", "", "", "EDIFACT"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonObject reply = client->call(QStringLiteral("expimp.expimp_jobs"), c.args);
        ASSERT_EQ(errorMessage(reply), QString());
        const QJsonObject set = replyResult(reply).toObject();
        const QJsonArray cols = set.value(QStringLiteral("cols")).toArray();
        // Columns are found by name, in any case, whether the reply gives them as plain strings or
        // as objects with a name. The order of the columns is thus free to change.
        int jid = -1, state = -1;
        for (int i = 0; i < cols.size(); ++i) {
            const QJsonValue col = cols.at(i);
            const QString name = (col.isObject() ? col.toObject().value(QStringLiteral("name")) : col).toString();
            if (name.compare(QLatin1String("jid"), Qt::CaseInsensitive) == 0)
                jid = i;
            if (name.compare(QLatin1String("state"), Qt::CaseInsensitive) == 0)
                state = i;
        }
        // With no jid column each row would read as an empty id and be skipped, and the cases that
        // expect no job would pass without having tested anything.
        ASSERT_GE(jid, 0);
        QStringList jobs;
        for (const QJsonValue &row : set.value(QStringLiteral("rows")).toArray()) {
            // The other user's job is among the started ones on purpose: were it listed, it would
            // land in jobs and break the comparison, while the demo's own jobs are passed over.
            if (!started.contains(row.toArray().at(jid).toString()))
                continue;
            jobs << row.toArray().at(jid).toString();
            // A status is shown by its lingual name.
            const QString shown = row.toArray().at(state).toString();
            EXPECT_TRUE(shown == QStringLiteral("Befejeződött") || shown == QStringLiteral("Fut")) << shown.toStdString();
        }
        // Order counts in this comparison: the jobs must come in the order in which they were
        // started.
        EXPECT_EQ(jobs, c.jobs);
    }
    // A date written with dashes is answered with an error; it is not dropped as if the filter
    // were empty.
    EXPECT_NE(errorMessage(client->call(QStringLiteral("expimp.expimp_jobs"),
                                        {"", "2024-03-01", "", "", "", "", ""})),
              QString());
}

// Returns the whole result of the start, not just the id: element 0 is the job id and element 1
// the status at the start, which the fault test needs.
QJsonArray exStartJob(RpcTestClient &c, const char *resultFile, const QJsonArray &steps = QJsonArray())
{
    return replyResult(c.call(QStringLiteral("test.start_job"),
                              {QStringLiteral("UNI_EXPIMP"), QJsonObject(), steps, QString::fromLatin1(resultFile),
                               QStringLiteral("x")}))
        .toArray();
}

// Asking for the status is itself a look at the job, and a job may take its next step when it is
// looked at. Call it after the checks that depend on the job's earlier state. An error reply gives
// an empty status.
QString exJobStatus(RpcTestClient &c, const QString &job)
{
    return replyResult(c.call(QStringLiteral("ClientSupportInterface.get_server_job"), {job}))
        .toObject()
        .value(QStringLiteral("status"))
        .toString();
}

// A job fault takes the next job whose texts hold its match, once: that job still starts
// as running, then logs the fault's message and fails with its code, and makes no file.
TEST_F(LoggedInTest, AJobOfATestFaultFailsWithItsLogAndNotifiesIt)
{
    // The fault is set before any of the three jobs starts. Of all the texts they are given, just
    // the result file names of the second and third hold "hibas".
    ASSERT_EQ(errorMessage(client->call(
                  QStringLiteral("test.fault"),
                  {QJsonObject{{QStringLiteral("kind"), QStringLiteral("job")},
                               {QStringLiteral("match"), QStringLiteral("hibas")},
                               {QStringLiteral("message"), QStringLiteral("A fájl nem írható")},
                               {QStringLiteral("code"), -20901}}})),
              QString());
    // Started first to show that a job without the match leaves the fault waiting for the next
    // one.
    const QJsonArray unmatched = exStartJob(*client, "export/jo.txt");
    const QJsonArray faulted = exStartJob(*client, "export/hibas_1.txt",
                                        {QJsonValue(QJsonArray{QStringLiteral("log"), QStringLiteral("első sor")})});
    // Matches as well, but comes after the fault has been used up, so it must run as usual. The
    // order of these three starts is what the test rests on.
    const QJsonArray later = exStartJob(*client, "export/hibas_2.txt");
    ASSERT_EQ(faulted.at(1).toString(), QStringLiteral("running"));
    const QString job = faulted.at(0).toString();
    // Subscribed before the job is looked at again, because the check below expects its notices
    // from the first log line on.
    ASSERT_EQ(errorMessage(client->call(QStringLiteral("notifications.subscribe"), {job})), QString());

    QStringList kinds;
    QJsonValue outcome;
    // Notices may be spread over several replies, so the kinds are gathered over three looks and
    // compared as one sequence. In the data of a notice element 0 is the kind and element 1 its
    // content: the code for an error, an object with the outcome for a result.
    for (int look = 0; look < 3; ++look)
        for (const QJsonValue &n : replyResult(client->call(QStringLiteral("notifications.listen"))).toArray()) {
            const QJsonArray data = n.toObject().value(QStringLiteral("data")).toArray();
            kinds << data.at(0).toString();
            if (kinds.last() == QLatin1String("error")) {
                EXPECT_EQ(data.at(1).toInt(), -20901);
            }
            if (kinds.last() == QLatin1String("result"))
                outcome = data.at(1).toObject().value(QStringLiteral("outcome"));
        }
    // The exact list also rules out repeated notices and a second log line.
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("log"), QStringLiteral("error"), QStringLiteral("state"),
                                  QStringLiteral("result")}));
    EXPECT_EQ(outcome.toString(), QStringLiteral("failed"));
    EXPECT_EQ(exJobStatus(*client, job), QStringLiteral("failed"));
    // The log holds the fault's message and then its code. The job's own step, "első sor", is
    // absent: the fault took the place of the steps.
    EXPECT_EQ(replyResult(client->call(QStringLiteral("ClientSupportInterface.get_job_log"), {job, QStringLiteral("UTF-8")}))
                  .toString(),
              QStringLiteral("A fájl nem írható\nError -20901"));
    // The job that did not match and the one after the fault was used up finish with their files.
    EXPECT_EQ(exJobStatus(*client, unmatched.at(0).toString()), QStringLiteral("finished"));
    EXPECT_EQ(exJobStatus(*client, later.at(0).toString()), QStringLiteral("finished"));
    const auto stored = [this](const char *name) {
        return replyResult(client->call(QStringLiteral("files.exists"), {QString::fromLatin1(name)})).toBool();
    };
    // The file that does exist shows that the lookup works, which gives the missing one below its
    // meaning.
    EXPECT_TRUE(stored("export/hibas_2.txt"));
    EXPECT_FALSE(stored("export/hibas_1.txt"));
}

// The demo's three jobs are the administrator's: listed and read by him, unknown to another
// user; the finished one's result file is in the store, the failed one keeps its log.
TEST_F(LoggedInTest, TheDemoJobsAreTheAdministratorsOnly)
{
    RpcTestClient other(server.port());
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    const struct
    {
        const char *job, *status;
    } cases[] = {{"901", "running"}, {"902", "finished"}, {"903", "failed"}};
    // Each job is looked up by id from both sessions, so the same filter gives one row to its
    // owner and none to the other user.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.job);
        const QJsonArray filter{QString::fromLatin1(c.job), "", "", "", "", "", ""};
        const QJsonObject mine = replyResult(client->call(QStringLiteral("expimp.expimp_jobs"), filter)).toObject();
        const QJsonArray rows = mine.value(QStringLiteral("rows")).toArray();
        ASSERT_EQ(rows.size(), 1);
        // The status is searched in the whole row in its raw form, such as "finished"; the state
        // column shows the lingual name instead.
        EXPECT_TRUE(rows.at(0).toArray().contains(QString::fromLatin1(c.status)));
        EXPECT_EQ(replyResult(other.call(QStringLiteral("expimp.expimp_jobs"), filter))
                      .toObject()
                      .value(QStringLiteral("rows"))
                      .toArray()
                      .size(),
                  0);
        // Read directly, another user's job gets the answer of an unknown id, so the reply does
        // not tell that the job exists.
        EXPECT_TRUE(errorMessage(other.call(QStringLiteral("ClientSupportInterface.get_server_job"),
                                            {QString::fromLatin1(c.job)}))
                        .contains(QStringLiteral("no such job")));
    }
    EXPECT_EQ(exJobStatus(*client, QStringLiteral("902")), QStringLiteral("finished"));
    EXPECT_TRUE(
        replyResult(client->call(QStringLiteral("files.exists"), {QStringLiteral("export/szamlak_2025_10.txt")})).toBool());
    EXPECT_TRUE(replyResult(client->call(QStringLiteral("ClientSupportInterface.get_job_log"),
                                         {QStringLiteral("903"), QStringLiteral("UTF-8")}))
                    .toString()
                    .contains(QStringLiteral("ismeretlen: KIA-99999")));
}

TEST_F(LoggedInTest, SeededBmiProceduresAnswerTheirSeededOutputs)
{
    ASSERT_EQ(errorMessage(client->seedSql(
                  QStringLiteral("insert or replace into bmi_seeded_output (procedure, output, value) values "
                                 "('BMI_PART_SALE', 'PVALUE', '125000')"))),
              QString());
    // The helpers build a procedure's parameters: an input carries its value, an output is sent
    // with an empty value and marked OUT.
    const auto in = [](const char *name, const QJsonValue &value) {
        return RpcTestClient::param(QString::fromLatin1(name), QStringLiteral("CHAR"), value);
    };
    const auto out = [](const char *name) {
        return RpcTestClient::param(QString::fromLatin1(name), QStringLiteral("NUMBER"), QJsonValue(),
                                    QStringLiteral("OUT"));
    };
    const QJsonObject sale = client->procedure(QStringLiteral("BMI_PART_SALE"), {in("psite", 1), out("pvalue")});
    // Seeded as PVALUE and asked for as pvalue: names match without regard to case and the answer
    // uses the caller's spelling. The value stays the text that was seeded, although the parameter
    // is declared a NUMBER.
    EXPECT_EQ(replyJson(sale.value(QStringLiteral("result"))), QStringLiteral(R"([{"pvalue":"125000"}])"));

    // An output without a seeded value is named, not answered as null.
    const QString missing =
        errorMessage(client->procedure(QStringLiteral("BMI_PART_SALE"), {out("pvalue"), out("pcount")}));
    // pvalue has its seeded value from above, so pcount alone can cause the error, and the message
    // has to name it.
    EXPECT_TRUE(missing.contains(QStringLiteral("pcount"))) << missing.toStdString();
}

} // namespace
