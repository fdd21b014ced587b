// The calls that several data-exchange windows share: expimp.uni_expimp_ext hands a run to
// the converter of its format code or of its format's process type, expimp.expimp_jobs
// lists the user's jobs by its filters, and the seeded BMI procedures answer what is
// seeded for them.

#include "servertest.h"

#include <QDateTime>
#include <QJsonDocument>

using namespace qiro::test;

namespace {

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

QJsonValue replyResult(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("result"));
}

QString replyJson(const QJsonValue &value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

// The supplier-order converter refuses an order that does not exist in words of its own,
// so its message shows that the call reached it.
TEST_F(LoggedInTest, ExpimpRunGoesToTheConverterOfItsFormatOrProcessType)
{
    ASSERT_EQ(errorMessage(client->sql(QStringLiteral(
                  "insert into file_format_head (format_head_id, file_format_version, description, process_type) "
                  "values ('HU_ORDER_TXT', 1, 'Rendelés szövegfájl', 'cz_hyundai_order')"))),
              QString());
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
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    }
}

TEST_F(LoggedInTest, JobListFiltersTheUsersOwnJobs)
{
    const auto start = [](RpcTestClient &c, const char *resultFile, const QJsonArray &steps) {
        return replyResult(c.call(QStringLiteral("test.start_job"),
                               {QStringLiteral("UNI_EXPIMP"), QJsonObject(), steps, QString::fromLatin1(resultFile),
                                QStringLiteral("x")}))
            .toArray()
            .at(0)
            .toString();
    };
    const QString done = start(*client, "export/szamlak_2024.txt", QJsonArray());
    const QString running =
        start(*client, "export/keszlet.txt", QJsonArray{QJsonValue(QJsonArray{QStringLiteral("log"), QStringLiteral("első sor")})});
    ASSERT_FALSE(done.isEmpty());
    ASSERT_FALSE(running.isEmpty());
    // The finished job takes its last step when it is looked at.
    ASSERT_EQ(errorMessage(client->call(QStringLiteral("ClientSupportInterface.get_server_job"), {done})),
              QString());
    RpcTestClient other(server.port());
    ASSERT_TRUE(other.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    start(other, "export/szamlak_2024.txt", QJsonArray());

    const QDateTime clock = QDateTime::fromString(QString::fromLatin1(FixedClock), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString dayBefore = clock.addDays(-1).toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    const QString dayAfter = clock.addDays(1).toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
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
        int jid = -1, state = -1;
        for (int i = 0; i < cols.size(); ++i) {
            const QJsonValue col = cols.at(i);
            const QString name = (col.isObject() ? col.toObject().value(QStringLiteral("name")) : col).toString();
            if (name.compare(QLatin1String("jid"), Qt::CaseInsensitive) == 0)
                jid = i;
            if (name.compare(QLatin1String("state"), Qt::CaseInsensitive) == 0)
                state = i;
        }
        ASSERT_GE(jid, 0);
        QStringList jobs;
        for (const QJsonValue &row : set.value(QStringLiteral("rows")).toArray()) {
            jobs << row.toArray().at(jid).toString();
            // A status is shown by its lingual name.
            const QString shown = row.toArray().at(state).toString();
            EXPECT_TRUE(shown == QStringLiteral("Befejeződött") || shown == QStringLiteral("Fut")) << shown.toStdString();
        }
        EXPECT_EQ(jobs, c.jobs);
    }
    EXPECT_NE(errorMessage(client->call(QStringLiteral("expimp.expimp_jobs"),
                                        {"", "2024-03-01", "", "", "", "", ""})),
              QString());
}

TEST_F(LoggedInTest, SeededBmiProceduresAnswerTheirSeededOutputs)
{
    ASSERT_EQ(errorMessage(client->sql(QStringLiteral(
                  "insert into bmi_seeded_output (procedure, output, value) values ('PRE_BMI_DATA', 'pbmi_id', '39001'), "
                  "('BMI_PART_SALE', 'PVALUE', '125000')"))),
              QString());
    const auto in = [](const char *name, const QJsonValue &value) {
        return RpcTestClient::param(QString::fromLatin1(name), QStringLiteral("CHAR"), value);
    };
    const auto out = [](const char *name) {
        return RpcTestClient::param(QString::fromLatin1(name), QStringLiteral("NUMBER"), QJsonValue(),
                                    QStringLiteral("OUT"));
    };
    const QJsonObject bmi = client->procedure(
        QStringLiteral("PRE_BMI_DATA"),
        {in("psite", 1), in("pfromdate", QStringLiteral("2025-01-01")), in("ptodate", QStringLiteral("2025-01-31")),
         out("pBMI_ID")});
    ASSERT_EQ(errorMessage(bmi), QString());
    EXPECT_EQ(replyJson(bmi.value(QStringLiteral("result"))), QStringLiteral(R"([{"pBMI_ID":"39001"}])"));
    const QJsonObject sale = client->procedure(QStringLiteral("BMI_PART_SALE"), {in("psite", 1), out("pvalue")});
    EXPECT_EQ(replyJson(sale.value(QStringLiteral("result"))), QStringLiteral(R"([{"pvalue":"125000"}])"));

    // An output without a seeded value is named, not answered as null.
    const QString missing =
        errorMessage(client->procedure(QStringLiteral("BMI_PART_SALE"), {out("pvalue"), out("pcount")}));
    EXPECT_TRUE(missing.contains(QStringLiteral("pcount"))) << missing.toStdString();
}

} // namespace
