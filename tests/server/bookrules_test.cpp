// The books' rules on the reference server: no posting, reversal, booking, deletion,
// depreciation movement or settlement lands in a closed period (the close dates are read
// from their table, whichever close moved them), and the amounts written are finite
// numbers in the currency's decimals whose sides agree.

#include "servertest.h"

#include <QDate>

using namespace qiro::test;

namespace {

// The type sent to the server follows the JSON value: a number goes as NUMBER, anything else as
// CHAR. An amount such as 1000.5 is therefore a NUMBER while "1000,25" or "abc" travels as text,
// which lets the amount tests send input that no JSON number could hold. An id read through
// value() is text and has to be converted first if the procedure should get a NUMBER.
QJsonObject brParam(const char *name, const QJsonValue &value)
{
    const QString kind = value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR");
    return RpcTestClient::param(QString::fromLatin1(name), kind, value);
}

// Dates are sent as text with a midnight time, 30 June 2025 becoming "2025-06-30 00:00:00". An
// invalid date would leave only the time part, so the close dates are checked for validity in
// SetUp before a test counts days from them.
QString brDay(const QDate &d)
{
    return d.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
}

// The two texts tell which close refused a call. They are matched with contains(), because the
// server's message goes on with the close date and the date asked for.
const QString kYearClosed = QStringLiteral("A dátum a könyvelési év zárása előtti");
const QString kPeriodClosed = QStringLiteral("A dátum a könyvelési időszak zárása előtti");

// Fixture for the tests below: it adds SQL helpers, a posting helper and the seeded close dates to
// the session that LoggedInTest provides. Tests place their documents by counting days from
// yearClose and periodClose instead of using fixed dates, so most of them follow the demo data if
// its closes change.
class BookRulesTest : public LoggedInTest
{
protected:
    // Gives the first column of the first row as text. No row and an SQL null both come back as an
    // empty string, so callers that go on to use the result as an id assert that it is not empty
    // or not zero. The query has to select at least one column.
    QString value(const QString &sql)
    {
        const QJsonArray rows = client->query(sql)
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }
    // Must stay a void function, since ASSERT_TRUE returns without a value. A failure here ends
    // this helper and marks the test failed, but the calling test body itself runs on.
    void adminSql(const QString &sql)
    {
        const QJsonObject reply = client->seedSql(sql);
        ASSERT_TRUE(errorMessage(reply).isEmpty())
            << sql.toStdString() << ": " << errorMessage(reply).toStdString();
    }
    // Cuts the stored timestamp to its first ten characters so that it parses as an ISO date.
    // Without a row of the given type the result is an invalid QDate, which SetUp catches.
    QDate closeDay(int kind)
    {
        return QDate::fromString(
            value(
                QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = %1").arg(kind)),
            Qt::ISODate);
    }
    // A posting line of a document of its own on the first ledger account.
    QJsonObject post(const char *procedure, const QString &document, const QDate &day,
                     const QJsonValue &amount, const char *side = "T")
    {
        // The procedure is a parameter because the final and the temporary posting procedures take
        // the same arguments. The amount is a QJsonValue so that malformed text can be sent as
        // well as numbers. Side T is the debit and K the credit; the line's own id is the document
        // id with ".1" appended, so two postings to one document share it.
        return client->procedure(
            QString::fromLatin1(procedure),
            {brParam("pT_SZLAFEJ_ID", document), brParam("pT_SZTORZS_ID", document + QStringLiteral(".1")),
             brParam("pBIZONYLATTIPUS", "S"), brParam("pDIM2_KONT_DATUM", brDay(day)),
             brParam("pFKV_ID", account), brParam("pKONT_T_K", QString::fromLatin1(side)),
             brParam("pKONT_OSSZEG", amount), brParam("pKONT_MEGJEGYZES", "könyvelési szabályok")});
    }
    // Counts by document id, which is why each case below uses an id of its own: a leftover line
    // of another case would otherwise be counted too. The table is named by the caller because
    // temporary postings land in tmp_fkv_forgalom.
    qint64 lines(const QString &document, const char *table = "fkv_forgalom")
    {
        return value(QStringLiteral("select count(*) from %1 where t_szlafej_id = '%2'")
                         .arg(QLatin1String(table), document))
            .toLongLong();
    }
    void SetUp() override
    {
        // The base class has to be set up first, as value() and closeDay() send their queries
        // through its client.
        LoggedInTest::SetUp();
        account = value(QStringLiteral("select min(fkv_id) from fokonyvi_karton")).toLongLong();
        ASSERT_GT(account, 0);
        // Type 7 is the close of the year and type 6 that of the periods. Both are read from the
        // table, as the tests compare the server's messages with these very dates.
        yearClose = closeDay(7);
        periodClose = closeDay(6);
        ASSERT_TRUE(yearClose.isValid() && periodClose.isValid());
        // The order matters to the expected messages: the period's close day must lie after the
        // year's close, or a posting on it would be refused with the year's text instead of the
        // period's.
        ASSERT_GT(periodClose, yearClose) << "the demo closes its periods after its year";
    }
    qint64 account = 0;
    // These keep the values found in SetUp. A test that moves a close date in the table does not
    // change them, so offsets still count from the seeded dates.
    QDate yearClose, periodClose;
};

TEST_F(BookRulesTest, PostingLinesStayOutOfClosedPeriods)
{
    // A close date is itself closed and the next day is open: with a period close of 30 June,
    // offset 0 is refused and offset 1, 1 July, is taken. The days counted from the year's close
    // also lie before the later period close, and the year's text is expected for them, so the
    // year's refusal takes precedence where both apply.
    const struct
    {
        const char *procedure;
        const char *table;
        int days;  // from the period's close date
        bool year; // counted from the year's close instead
        // An empty text marks a case that must be accepted.
        QString refusal;
    } cases[] = {
        {"fkv_forgalom_new_ins", "fkv_forgalom", -30, true, kYearClosed},
        {"fkv_forgalom_new_ins", "fkv_forgalom", 0, true, kYearClosed}, // the close day itself
        {"fkv_forgalom_new_ins", "fkv_forgalom", -1, false, kPeriodClosed},
        {"fkv_forgalom_new_ins", "fkv_forgalom", 0, false, kPeriodClosed},
        {"tmp_fkv_forgalom_new_ins", "tmp_fkv_forgalom", -30, true, kYearClosed},
        {"tmp_fkv_forgalom_new_ins", "tmp_fkv_forgalom", 0, false, kPeriodClosed},
        {"fkv_forgalom_new_ins", "fkv_forgalom", 1, false, QString()},
        {"tmp_fkv_forgalom_new_ins", "tmp_fkv_forgalom", 1, false, QString()},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QDate day = (c.year ? yearClose : periodClose).addDays(c.days);
        SCOPED_TRACE(std::string(c.procedure) + " " + day.toString(Qt::ISODate).toStdString());
        // The running number gives the eight cases the ids 001.S93100 to 001.S93107, so each count
        // of lines belongs to one case only.
        const QString document = QStringLiteral("001.S9310%1").arg(n++);
        const QJsonObject reply = post(c.procedure, document, day, 1000);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
            EXPECT_EQ(lines(document, c.table), 1);
            // An accepted posting has no message to examine, so the checks of the refusal's
            // wording are skipped.
            continue;
        }
        const QString message = errorMessage(reply);
        EXPECT_TRUE(message.contains(c.refusal)) << message.toStdString();
        // The message names the close and the day asked, as the posting window shows them.
        const QDate closed = c.year ? yearClose : periodClose;
        EXPECT_TRUE(message.contains(QStringLiteral("Zárás dátuma: ") +
                                     closed.toString(QStringLiteral("yyyy.MM.dd."))))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Megadott dátum: ") +
                                     day.toString(QStringLiteral("yyyy.MM.dd."))))
            << message.toStdString();
        // A refusal has to leave nothing behind in the table the procedure writes to, not merely
        // return an error.
        EXPECT_EQ(lines(document, c.table), 0);
    }
}

TEST_F(BookRulesTest, LinesOfAClosedPeriodAreNeitherChangedReversedDeletedNorBooked)
{
    // A booked document and an unbooked one of the closed period, as a close finds them.
    const QDate closedDay = yearClose.addDays(-10);
    const QString booked = QStringLiteral("001.S93201"), unbooked = QStringLiteral("001.S93202");
    // The lines are inserted by SQL because the posting procedure would refuse this date. Each
    // document has a debit and a credit of 500, so the unbooked one balances and only its date
    // stands in the way of booking. The first arg() fills each %1 with the account; the second
    // call then fills %2, %3 and %4 in order with the booked id, the day and the unbooked id.
    adminSql(QStringLiteral(
                 "insert into fkv_forgalom (kont_id, kont_status, kont_t_k, kont_osszeg, fkv_id, "
                 "t_szlafej_id, bizonylattipus, dim2_kont_datum) values (93201, 'K', 'T', 500, %1, '%2', "
                 "'S', '%3'), (93204, 'K', 'K', 500, %1, '%2', 'S', '%3'), (93202, 'N', 'T', 500, %1, '%4', "
                 "'S', '%3'), (93203, 'N', 'K', 500, %1, '%4', 'S', '%3')")
                 .arg(account)
                 .arg(booked, brDay(closedDay), unbooked));
    const struct
    {
        const char *procedure;
        QJsonArray params;
    } cases[] = {
        {"fkv_forgalom_upd",
         {brParam("pKONT_ID", 93202), brParam("pFKV_ID", account), brParam("pKONT_T_K", "T"),
          brParam("pKONT_OSSZEG", 600), brParam("pdim2_kont_datum", brDay(closedDay.addDays(1)))}},
        {"FKV_FORG_STORNO", {brParam("pKONT_ID", 93201)}},
        {"FKV_FORGALOM_DEL", {brParam("pKONT_ID", 93202)}},
        {"CHK_AND_KONTIR", {brParam("pBizTipus", "S"), brParam("pBizID", unbooked)}},
    };
    // One text holds the id, status, amount and ki_javit of the lines of both documents, so a
    // single comparison shows a change, a reversal mark, a deletion or a booking. The coalesce is
    // needed because joining a null makes the whole text null, and group_concat leaves nulls out,
    // which would hide the line. The inner ordering keeps the text comparable between calls.
    const QString state =
        QStringLiteral("select group_concat(kont_id || kont_status || kont_osszeg || "
                       "coalesce(ki_javit, '-'), ',') from (select * from fkv_forgalom where "
                       "t_szlafej_id in ('%1', '%2') order by kont_id)")
            .arg(booked, unbooked);
    const QString before = value(state);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.procedure);
        const QString message = errorMessage(client->procedure(QString::fromLatin1(c.procedure), c.params));
        EXPECT_TRUE(message.contains(kYearClosed)) << message.toStdString();
        // Compared after each call and not once at the end, so that the trace names the procedure
        // that altered a line.
        EXPECT_EQ(value(state), before);
    }
    // Once the close dates are moved back, the same calls go through.
    adminSql(QStringLiteral("update acc_close_date set c_date = '%1' where type in (6, 7)")
                 .arg(brDay(closedDay.addDays(-1))));
    // Both close dates now lie eleven days before the old year's close, which makes closedDay, ten
    // days before it, the first open day. The status is set on every row of acc_year, so the
    // repeated calls do not depend on which year the day falls in.
    adminSql(QStringLiteral("update acc_year set status = 'E'"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.procedure);
        const QString message = errorMessage(client->procedure(QString::fromLatin1(c.procedure), c.params));
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    }
    // An empty message alone would not show that anything was done; the lines must also differ
    // from their first state.
    EXPECT_NE(value(state), before);
}

TEST_F(BookRulesTest, APostingsVatDateStaysOutOfTheClosedVatPeriods)
{
    // The VAT close is the later of the books' and the module close window's dates.
    adminSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 5")
                 .arg(brDay(periodClose.addDays(20))));
    adminSql(QStringLiteral("update acc_module_close_date set c_date = '%1' where type = 5")
                 .arg(brDay(periodClose.addDays(40))));
    // Hides the fixture's post() because these postings also need a VAT date. The posting date is
    // fixed at 60 days after the period close, beyond both VAT closes, so that a refusal can only
    // come from the VAT date.
    const auto post = [&](const QString &document, const QDate &vatDay) {
        return client->procedure(QStringLiteral("fkv_forgalom_new_ins"),
                                 {brParam("pT_SZLAFEJ_ID", document), brParam("pBIZONYLATTIPUS", "S"),
                                  brParam("pDIM2_KONT_DATUM", brDay(periodClose.addDays(60))),
                                  brParam("pkont_afadat", brDay(vatDay)), brParam("pFKV_ID", account),
                                  brParam("pKONT_T_K", "T"), brParam("pKONT_OSSZEG", 100)});
    };
    // Day 30 lies after the books' date of day 20 but before the module's of day 40, so it is
    // refused only if the later of the two decides. Day 41 below is the first day open under both.
    const QString message = errorMessage(post(QStringLiteral("001.S93501"), periodClose.addDays(30)));
    EXPECT_TRUE(message.contains(QStringLiteral("ÁFA"))) << message.toStdString();
    EXPECT_EQ(lines(QStringLiteral("001.S93501")), 0);
    EXPECT_TRUE(errorMessage(post(QStringLiteral("001.S93502"), periodClose.addDays(41))).isEmpty());
    EXPECT_EQ(lines(QStringLiteral("001.S93502")), 1);
}

TEST_F(BookRulesTest, AMonthCloseClosesItsMonthsToPostings)
{
    // The new close is four months after the seeded one, so a posting eleven days before it was
    // still in an open period until the call below. Its refusal therefore shows the effect of the
    // month close.
    const QDate close = periodClose.addMonths(4);
    const QJsonObject closed = client->procedure(QStringLiteral("fkv_havi_zaras"),
                                                 {brParam("pclose_date", close.toString(Qt::ISODate))});
    ASSERT_TRUE(errorMessage(closed).isEmpty()) << errorMessage(closed).toStdString();
    const QString message =
        errorMessage(post("fkv_forgalom_new_ins", QStringLiteral("001.S93301"), close.addDays(-11), 10));
    EXPECT_TRUE(message.contains(kPeriodClosed)) << message.toStdString();
    EXPECT_EQ(lines(QStringLiteral("001.S93301")), 0);
    // The day after the new close must stay open, which shows that the close reaches no further
    // than its own date.
    EXPECT_TRUE(errorMessage(post("fkv_forgalom_new_ins", QStringLiteral("001.S93302"), close.addDays(1), 10))
                    .isEmpty());
}

TEST_F(BookRulesTest, ARevaluationIsNeitherPostedNorReversedInAClosedPeriod)
{
    // The comparison leaves out accounts marked Y and, as SQL comparisons with null are not true,
    // also those without a value. The same account serves as debit and credit, since the call is
    // expected to stop at its date.
    const QString ledger =
        value(QStringLiteral("select min(fkv_id) from fokonyvi_karton where fkv_gyujtoszam <> 'Y'"));
    ASSERT_FALSE(ledger.isEmpty());
    const QString heads = QStringLiteral("select count(*) from k_vegyes_fej");
    const QString before = value(heads);
    const QString closedDay = periodClose.addDays(-3).toString(Qt::ISODate);
    const QString revalued = errorMessage(client->procedure(
        QStringLiteral("fkv_forgalom_atert"),
        {brParam("pdate", closedDay), brParam("piso_code", "EUR"), brParam("prate", 400),
         brParam("pFKV_ID_T", ledger.toLongLong()), brParam("pFKV_ID_K", ledger.toLongLong())}));
    EXPECT_TRUE(revalued.contains(kPeriodClosed)) << revalued.toStdString();
    // A revaluation head of the period as the seed might hold one.
    adminSql(QStringLiteral(
                 "insert into k_vegyes_fej (k_vegyes_fejid, sorszam, konyvdat, iso) values (93801, 'R93801', "
                 "'%1', 'EUR')")
                 .arg(brDay(periodClose.addDays(-3))));
    const QString reversed = errorMessage(client->procedure(
        QStringLiteral("fkv_forgalom_atert_storno"), {brParam("pid", 93801), brParam("pDATE", closedDay)}));
    EXPECT_TRUE(reversed.contains(kPeriodClosed)) << reversed.toStdString();
    // The one additional head is the row inserted above by SQL. A higher count would mean that the
    // refused revaluation or the refused reversal had written a head.
    EXPECT_EQ(value(heads).toLongLong(), before.toLongLong() + 1);
}

TEST_F(BookRulesTest, AClosedYearTakesNoDepreciationMovement)
{
    const QString asset = value(QStringLiteral("select min(id) from targyi_eszk where torolve <> 1"));
    ASSERT_FALSE(asset.isEmpty());
    const QString count = QStringLiteral("select count(*) from targyi_forg where targyi_id = %1").arg(asset);
    const QString before = value(count);
    // The day given is the end of the movement, and its start is set 30 days earlier.
    const auto movement = [&](const QDate &day) {
        return client->procedure(QStringLiteral("TARGYI_FELIRAS_F"),
                                 {brParam("pfejid", asset.toLongLong()), brParam("pmozgaskod", 1),
                                  brParam("pdatumtol", brDay(day.addDays(-30))),
                                  brParam("pdatumig", brDay(day)), brParam("pertek", 1000),
                                  brParam("pbrutto", 1000)});
    };
    const QString message = errorMessage(movement(yearClose.addDays(-100)));
    EXPECT_TRUE(message.contains(kYearClosed)) << message.toStdString();
    EXPECT_EQ(value(count), before);
    // The movement ends three days after the period close and so starts 27 days before it, inside
    // the closed period. It is still expected to be taken: the end of the movement decides, not
    // its start.
    const QJsonObject open = movement(periodClose.addDays(3));
    EXPECT_TRUE(errorMessage(open).isEmpty()) << errorMessage(open).toStdString();
    EXPECT_EQ(value(count).toLongLong(), before.toLongLong() + 1);
}

TEST_F(BookRulesTest, SettlementsReadTheModulesCloseDateFromItsTable)
{
    // The module's full close moved past the seeded link of 2026-10-18.
    adminSql(QStringLiteral("update acc_close_date set c_date = '2026-10-31 00:00:00' where type = 4"));
    // Counts the links between account items. A settlement adds one and a deletion removes one, so
    // the same count serves both calls.
    const QString links = QStringLiteral("select count(*) from customer_account_relation");
    const QString before = value(links);
    const auto settle = [&](const char *day) {
        return client->call(QStringLiteral("current_accounting.a_insert_settlement"),
                            {QJsonObject{{QStringLiteral("pacc_guid_1"), QStringLiteral("{CA-31001}")},
                                         {QStringLiteral("pacc_guid_2"), QStringLiteral("{CA-31003}")},
                                         {QStringLiteral("pamount"), 1},
                                         {QStringLiteral("pcompensate_date"), QString::fromLatin1(day)}}});
    };
    // The call passes only the link's guid and no date, so the server has to judge it by the date
    // stored with the link, 18 October.
    const auto unlink = [&] {
        return client->call(QStringLiteral("current_accounting.delete_cus_acc_relation"),
                            {QJsonObject{{QStringLiteral("pguid"), QStringLiteral("{CR-31001}")}}});
    };
    // A bank statement of the module is dated by the same close (the demo's bank clerk types it).
    RpcTestClient vargae(server.port());
    ASSERT_TRUE(vargae.login(QStringLiteral("vargae"), QStringLiteral("secret3")));
    const QString bank = value(QStringLiteral("select min(bank_id) from bank_rogz"));
    // The serial number is a parameter so that the refused and the accepted statement carry
    // different numbers, 9301 and 9302.
    const auto statement = [&](int serial) {
        return vargae.procedure(QStringLiteral("BANK_FEJ_INS_TEMP"),
                                {brParam("pbank_id", bank.toLongLong()), brParam("pbankfej_bizszama", serial),
                                 brParam("pbankfej_datum", "2026-10-20")});
    };
    // The three calls are made in the order written while the list is built, before the first
    // check runs. Each must give the same error code and name the moved date, 31 October, which
    // shows that the date comes from the table.
    for (const QString &message :
         {errorMessage(settle("2026.10.20")), errorMessage(unlink()), errorMessage(statement(9301))}) {
        EXPECT_TRUE(message.contains(QStringLiteral("ORA-20100"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Zárás dátuma: 2026.10.31."))) << message.toStdString();
    }
    EXPECT_EQ(value(links), before);
    // The close moved back: both go through.
    adminSql(QStringLiteral("update acc_close_date set c_date = '2026-10-01 00:00:00' where type = 4"));
    // With the close at 1 October, the settlement and the statement of 20 October and the link of
    // 18 October are all open again.
    EXPECT_TRUE(errorMessage(settle("2026.10.20")).isEmpty());
    EXPECT_TRUE(errorMessage(unlink()).isEmpty());
    EXPECT_TRUE(errorMessage(statement(9302)).isEmpty());
    // The count is back at its first value because the settlement added one link and the deletion
    // removed one.
    EXPECT_EQ(value(links), before);
}

TEST_F(BookRulesTest, PostingAmountsAreFiniteNumbersInTheirDecimals)
{
    // An open day, so that a refusal can only be due to the amount.
    const QDate open = periodClose.addDays(2);
    const struct
    {
        // Infinity and not-a-number are given as text since JSON has no numbers for them. The
        // value 1000.004 fails for its third decimal, while 1000.5, the text "1000,25" with a
        // decimal comma and the negative -250 are valid amounts.
        QJsonValue amount;
        bool taken;
    } cases[] = {
        {QStringLiteral("abc"), false},    {QStringLiteral("inf"), false},
        {QStringLiteral("nan"), false},    {1e300, false},
        {QStringLiteral("1e300"), false},  {1000.004, false},
        {QStringLiteral("12,5x"), false},  {1000.5, true},
        {QStringLiteral("1000,25"), true}, {-250, true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount.toVariant().toString().toStdString());
        const QString document = QStringLiteral("001.S9340%1").arg(n++);
        const QString message = errorMessage(post("fkv_forgalom_new_ins", document, open, c.amount));
        EXPECT_EQ(message.isEmpty(), c.taken) << message.toStdString();
        if (!c.taken) {
            // ORA-20110 is the code for an unacceptable amount; checking it rules out a refusal
            // for some other reason.
            EXPECT_TRUE(message.contains(QStringLiteral("ORA-20110"))) << message.toStdString();
        }
        EXPECT_EQ(lines(document), c.taken ? 1 : 0);
    }
    // Sides that differ by a cent are not booked.
    const QString document = QStringLiteral("001.S93420");
    // Both lines are valid one by one, 1000.01 debit and 1000 credit, so they are taken. The
    // difference of 0.01 matters only when the document is booked.
    ASSERT_TRUE(errorMessage(post("fkv_forgalom_new_ins", document, open, 1000.01, "T")).isEmpty());
    ASSERT_TRUE(errorMessage(post("fkv_forgalom_new_ins", document, open, 1000, "K")).isEmpty());
    const QJsonObject booking = client->procedure(QStringLiteral("CHK_AND_KONTIR"),
                                                  {brParam("pBizTipus", "S"), brParam("pBizID", document)});
    // Booking reports unequal sides through pOUT, where 2 stands for a difference, and not through
    // an error message. The text searched for has a space after the colon, as in the indented form
    // that toJson() writes by default; the compact form would not match.
    EXPECT_TRUE(QJsonDocument(booking).toJson().contains("\"pOUT\": 2"))
        << QJsonDocument(booking).toJson().toStdString();
    EXPECT_EQ(value(QStringLiteral(
                        "select count(*) from fkv_forgalom where t_szlafej_id = '%1' and kont_status = 'K'")
                        .arg(document)),
              QStringLiteral("0"));
}

} // namespace

namespace {

// The value of a column (by name, in any case) of each row of a query reply.
QStringList brColumn(const QJsonObject &reply, const QString &name)
{
    // The column list may hold objects with a name or plain strings, and both are understood. If
    // two columns share the name, the last one is used.
    const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    const QJsonArray columns = result.value(QStringLiteral("cols")).toArray();
    int at = -1;
    for (int i = 0; i < columns.size(); ++i) {
        const QJsonValue c = columns.at(i);
        const QString column =
            c.isObject() ? c.toObject().value(QStringLiteral("name")).toString() : c.toString();
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            at = i;
    }
    // A column that is not in the reply gives a question mark for each row, so a test can tell a
    // missing column from an empty value. A reply without rows gives an empty list either way.
    QStringList out;
    for (const QJsonValue &row : result.value(QStringLiteral("rows")).toArray())
        out << (at < 0 ? QStringLiteral("?") : row.toArray().at(at).toVariant().toString());
    return out;
}

TEST_F(BookRulesTest, TheBooksAreReadWithTheRightsOfTheirWindows)
{
    // vargae keeps the suppliers' accounts only: the customers' items stay hidden from her.
    adminSql(QStringLiteral(
        "delete from zsm_user_right where user_id = 11001 and function_code like 'account_%'"));
    // The function groups go as well as the single rights, so that the supplier right inserted
    // next is what decides which accounts she sees.
    adminSql(QStringLiteral("delete from zsm_user_functiongroup where user_id = 11001"));
    adminSql(QStringLiteral(
        "insert into zsm_user_right (user_id, function_code) values (11001, 'account_query_supplier_all')"));
    // The login follows the changes of her rights, so the test does not depend on whether a
    // running session would notice them.
    RpcTestClient vargae(server.port());
    ASSERT_TRUE(vargae.login(QStringLiteral("vargae"), QStringLiteral("secret3")));
    const QJsonObject items = vargae.call(QStringLiteral("current_accounting.get_account"), {QJsonObject()});
    ASSERT_TRUE(errorMessage(items).isEmpty()) << errorMessage(items).toStdString();
    // Type 2 marks the suppliers' items and type 1 the customers'. Both checks are needed: an
    // empty list would pass the second but not the first.
    const QStringList kinds = brColumn(items, QStringLiteral("customer_account_type_id"));
    EXPECT_TRUE(kinds.contains(QStringLiteral("2"))) << kinds.join(u',').toStdString();
    EXPECT_FALSE(kinds.contains(QStringLiteral("1"))) << kinds.join(u',').toStdString();
    EXPECT_FALSE(kinds.contains(QStringLiteral("?")));

    // nagyb is no accounting user and holds no VAT list right.
    RpcTestClient nagyb(server.port());
    ASSERT_TRUE(nagyb.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    const struct
    {
        const char *method;
        QJsonArray params;
    } reads[] = {
        {"acc_document.get_account_classes",
         {QJsonObject{{QStringLiteral("pdate_to"), QStringLiteral("2025.01.01")},
                      {QStringLiteral("pdate_from"), QStringLiteral("2025.12.31")}}}},
        {"accounting.get_vat", {QJsonObject()}},
        {"acc_document.get_vat_close", {QJsonObject()}},
        {"accounting.get_vat_60_items", {QJsonObject()}},
    };
    // Each read is sent twice with the same parameters, first by nagyb and then by the
    // administrator. The second call shows that the refusal comes from the user's rights and not
    // from the method or its parameters; it is checked only for not being a refusal of rights.
    for (const auto &r : reads) {
        SCOPED_TRACE(r.method);
        const QString message = errorMessage(nagyb.call(QString::fromLatin1(r.method), r.params));
        EXPECT_TRUE(IsRightRefusal(message) || message.startsWith(QStringLiteral("Access denied"))) << message.toStdString();
        // The administrator's same call is answered.
        const QString answered = errorMessage(client->call(QString::fromLatin1(r.method), r.params));
        EXPECT_FALSE(IsRightRefusal(answered) || answered.contains(QStringLiteral("Access denied")))
            << answered.toStdString();
    }
}

TEST_F(BookRulesTest, ACashDocumentTakesOnlyAmountsItsKindAllows)
{
    // Sums the documents of cash register 1 with receipts positive and payouts negative: a receipt
    // of 500 and a payout of 200 give 300. The results are compared as text, so the sum must be
    // exactly the same after each refused document.
    const auto balance = [&] {
        return value(QStringLiteral(
            "select sum(case in_out when 1 then document_amount_curr else -document_amount_curr "
            "end) from cash_doc_cache where ptar_id = 1"));
    };
    const QString before = balance();
    // The sign belongs to the kind and not to the amount, so a payout of -1000 is refused, and so
    // is a receipt of 0. The others fail as text, by size, or by a third decimal as in 10.555.
    const struct
    {
        const char *kind; // J receipt, T payout
        QJsonValue amount;
    } cases[] = {
        {"T", -1000},  {"J", 0}, {"J", QStringLiteral("abc")}, {"J", 1e300}, {"J", QStringLiteral("inf")},
        {"J", 10.555},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.amount.toVariant().toString().toStdString());
        const QJsonObject head =
            client->procedure(QStringLiteral("PTAR_FEJ_INS_TEMP"),
                              {brParam("pptar_id", 1), brParam("pbeki_tipus", QString::fromLatin1(c.kind)),
                               brParam("pptarfej_datum", brDay(periodClose.addDays(3)))});
        ASSERT_TRUE(errorMessage(head).isEmpty()) << errorMessage(head).toStdString();
        // The new head is found as the highest id in the temporary table, which holds as long as
        // nothing else adds a head between the two calls.
        const QString temp = value(QStringLiteral("select max(ptarfej_id) from penztar_fej_rogz_temp"));
        const QJsonObject item = client->procedure(
            QStringLiteral("PTAR_TET_INS_TEMP"),
            {brParam("pptarfej_id", temp.toLongLong()), brParam("pbeki_tipus", QString::fromLatin1(c.kind)),
             brParam("pptorzs_megnevezes", "Teszt"), brParam("pptorzs_osszeg", c.amount),
             brParam("pptorzs_dev_osszeg", c.amount), brParam("pdevizanem_id", 1)});
        // An amount may be refused when the item is entered or only when the document is written.
        // Writing is tried only if the item was taken, and the first refusal must carry the
        // amount's error code.
        QString message = errorMessage(item);
        if (message.isEmpty())
            message = errorMessage(
                client->call(QStringLiteral("cash_document.write_cash_document"), {temp.toLongLong()}));
        EXPECT_TRUE(message.contains(QStringLiteral("ORA-20110"))) << message.toStdString();
        EXPECT_EQ(balance(), before);
    }
}

} // namespace

namespace {

TEST_F(BookRulesTest, ATypedBankStatementIsWrittenOnlyWhenItsLinesGiveItsHead)
{
    RpcTestClient vargae(server.port());
    ASSERT_TRUE(vargae.login(QStringLiteral("vargae"), QStringLiteral("secret3")));
    const QString bank = value(QStringLiteral("select min(bank_id) from bank_rogz"));
    // The head announces an opening balance of 1000, no debits and 300 in credits. The lines
    // entered below have to add up to these 300 before the statement can be written.
    const QJsonObject head = vargae.procedure(
        QStringLiteral("BANK_FEJ_INS_TEMP"),
        {brParam("pbank_id", bank.toLongLong()), brParam("pbankfej_bizszama", 9311),
         brParam("pbankfej_datum", brDay(periodClose.addDays(5))), brParam("pbankfej_nyitoegyenleg", 1000),
         brParam("pbankfej_terheles", 0), brParam("pbankfej_jovairas", 300)});
    ASSERT_TRUE(errorMessage(head).isEmpty()) << errorMessage(head).toStdString();
    const qint64 headId =
        value(QStringLiteral("select max(bankfej_id) from bank_fej_rogz_temp")).toLongLong();
    // Enters a credit line on the head above and returns the error text, which is empty if the
    // line was taken.
    const auto line = [&](const QJsonValue &amount) {
        return errorMessage(vargae.procedure(QStringLiteral("BANK_TET_INS_TEMP"),
                                             {brParam("pbankfej_id", headId), brParam("pbeki_tipus", "J"),
                                              brParam("pbtorzs_osszeg", amount), brParam("psorsz", 1)}));
    };
    // These are refused as soon as they are typed. None of them may stay on the head, or the sum
    // reached at the end would not be 300.
    for (const QJsonValue &bad : {QJsonValue(QStringLiteral("abc")), QJsonValue(1e300), QJsonValue(10.001)}) {
        const QString message = line(bad);
        EXPECT_TRUE(message.contains(QStringLiteral("ORA-20110"))) << message.toStdString();
    }
    ASSERT_TRUE(line(290).isEmpty());
    const QString documents = QStringLiteral("select count(*) from bank_document");
    const QString before = value(documents);
    // Only 290 of the announced 300 have been entered, so writing fails with ORA-20111, a code of
    // its own for lines that do not give their head.
    const QString message = errorMessage(
        vargae.call(QStringLiteral("bank_document.write_bank_document_from_tmp"), {QString::number(headId)}));
    EXPECT_TRUE(message.contains(QStringLiteral("ORA-20111"))) << message.toStdString();
    EXPECT_EQ(value(documents), before);
    // The failed attempt must have kept the temporary head and its line: 10 more bring 290 to 300,
    // and the same head can then be written.
    ASSERT_TRUE(line(10).isEmpty());
    const QString written = errorMessage(
        vargae.call(QStringLiteral("bank_document.write_bank_document_from_tmp"), {QString::number(headId)}));
    EXPECT_TRUE(written.isEmpty()) << written.toStdString();
    EXPECT_EQ(value(documents).toLongLong(), before.toLongLong() + 1);
}

} // namespace

// Opening postings (kind N) are booked by their year: the year's lines only when their
// debits equal their credits, none of another year or another kind; once booked, the
// ledger holds them balanced account by account, and nothing is left to book.
TEST_F(BookRulesTest, OpeningPostingsAreBookedByTheirYearWhenTheirSidesAgree)
{
    // The highest id gives a second account beside the fixture's lowest one. The two must differ,
    // because the final check expects the debit and the credit on separate accounts.
    const qint64 other = value(QStringLiteral("select max(fkv_id) from fokonyvi_karton")).toLongLong();
    ASSERT_NE(other, account);
    // Five years on, the dates are well past both closes. The year must hold no opening lines yet,
    // since the statuses below are compared as complete lists.
    const int year = periodClose.year() + 5;
    // No document id is sent: opening lines are found again by their kind N and the year of their
    // date.
    const auto opening = [&](int y, qint64 onAccount, const char *side, double amount) {
        const QJsonObject reply = client->procedure(
            QStringLiteral("fkv_forgalom_new_ins"),
            {brParam("pBIZONYLATTIPUS", "N"), brParam("pDIM2_KONT_DATUM", brDay(QDate(y, 1, 1))),
             brParam("pFKV_ID", double(onAccount)), brParam("pKONT_T_K", QString::fromLatin1(side)),
             brParam("pKONT_OSSZEG", amount), brParam("pKONT_MEGJEGYZES", "Nyitó tétel")});
        EXPECT_EQ(errorMessage(reply), QString());
    };
    // For kind N the id parameter carries the year as text, where kind S takes a document id. The
    // result is pOUT: 0 when the lines were booked, 1 when there was nothing to book and 2 when
    // the sides differ. If the reply has no such value, -1 is returned, which matches none of the
    // expected results.
    const auto book = [&](int y) {
        const QJsonObject reply =
            client->procedure(QStringLiteral("CHK_AND_KONTIR"),
                              {brParam("pBizTipus", "N"), brParam("pBizID", QString::number(y)),
                               RpcTestClient::param(QStringLiteral("pOUT"), QStringLiteral("NUMBER"),
                                                    QJsonValue(), QStringLiteral("OUT"))});
        EXPECT_EQ(errorMessage(reply), QString());
        const QJsonValue result = reply.value(QStringLiteral("result"));
        // The result may be an object or an array whose first element is that object, and the name
        // is compared without regard to case, so the helper accepts each of these forms.
        const QJsonObject out = result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            if (it.key().compare(QLatin1String("pOUT"), Qt::CaseInsensitive) == 0)
                return it.value().toVariant().toInt();
        return -1;
    };
    const QString ofYear = QStringLiteral("from fkv_forgalom where bizonylattipus = 'N' and "
                                          "substr(dim2_kont_datum, 1, 4) = '%1'");
    // Gives one status letter per opening line in the order of their ids, N for unbooked and K for
    // booked, so three booked lines read KKK.
    const auto statuses = [&](int y) {
        return value(QStringLiteral("select group_concat(kont_status, '') from (select kont_status ") +
                     ofYear.arg(y) + QStringLiteral(" order by kont_id)"));
    };
    opening(year, account, "T", 1000);
    opening(year, other, "K", 600);
    opening(year, other, "K", 400);
    opening(year + 1, account, "T", 500);
    // A line of an invoice in the same year is no opening posting.
    ASSERT_EQ(errorMessage(post("fkv_forgalom_new_ins", QStringLiteral("001.S93201"), QDate(year, 1, 1), 70)),
              QString());
    // The next year's lone debit: not booked, sides differ.
    EXPECT_EQ(book(year + 1), 2);
    EXPECT_EQ(statuses(year + 1), QStringLiteral("N"));
    EXPECT_EQ(book(year), 0);
    EXPECT_EQ(statuses(year), QStringLiteral("KKK"));
    // Booking one year must leave the next year's debit of 500 untouched.
    EXPECT_EQ(statuses(year + 1), QStringLiteral("N"));
    EXPECT_EQ(value(QStringLiteral("select kont_status from fkv_forgalom where t_szlafej_id = '001.S93201'")),
              QStringLiteral("N"));
    // The ledger's figures of the year's openings: the debit account 1000, the credit one 1000.
    EXPECT_EQ(
        value(QStringLiteral(
                  "select group_concat(a, ' ') from (select fkv_id || ':' || cast(sum(case when kont_t_k "
                  "= 'T' then kont_osszeg else 0 end) as integer) || '/' || cast(sum(case when "
                  "kont_t_k = 'K' then kont_osszeg else 0 end) as integer) a ") +
              ofYear.arg(year) + QStringLiteral(" and kont_status = 'K' group by fkv_id order by fkv_id)")),
        QStringLiteral("%1:1000/0 %2:0/1000").arg(account).arg(other));
    // Booking again is no error but gives a result of its own, and lines already booked are not
    // taken a second time.
    EXPECT_EQ(book(year), 1) << "nothing is left to book";
}

// A supplier's receipt is taken onto an invoice only after the supplier invoices' close
// date as the accounting keeps it: moved past the receipt's day the same receipt is
// refused, by its delivery note and chosen by itself; moved back, it is taken.
TEST_F(BookRulesTest, AReceiptInTheClosedSupplierInvoicePeriodIsNotTakenOntoAnInvoice)
{
    // The receipt is built from three rows: voucher 44901 with the delivery note number, its stock
    // movement 44902 of 2 pieces with none certified, and the temporary invoice head 44903 that
    // should take it. Voucher and head have the same partner, which the search by note also
    // passes.
    const QString article = value(QStringLiteral("select min(art_id) from article"));
    const QString partner = value(QStringLiteral("select min(cus_id) from customer"));
    ASSERT_FALSE(article.isEmpty() || partner.isEmpty());
    adminSql(QStringLiteral(
                 "insert into voucher (voucher_id, voucher_prefix, cus_id, site_id, supply_voucher_number, "
                 "voucher_date) values (44901, 'BEV', %1, 1, 'SZL-44901', '2024-02-10 00:00:00')")
                 .arg(partner));
    adminSql(QStringLiteral(
                 "insert into storemove (storemove_id, voucher_id, item_no, art_id, quantity, "
                 "certified_quantity, certified_purchprice, to_storetype_id, to_id, to_stock_id, move_date) "
                 "values (44902, 44901, 1, %1, 2, 0, 1500, 1, 1, 1, '2024-02-10 00:00:00')")
                 .arg(article));
    adminSql(QStringLiteral(
                 "insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, currency_id, "
                 "rate) values (44903, 1, 'BSZ', %1, 1, 1, 1)")
                 .arg(partner));
    // The note is typed in lower case while it is stored as SZL-44901, so finding it also depends
    // on a search that ignores case.
    const auto byNote = [&] {
        return client->procedure(QStringLiteral("READ_CERTIFY_VOUCHER"),
                                 {brParam("vsupl", "szl-44901"), brParam("cusid", partner.toDouble()),
                                  brParam("phead", 44903), brParam("pstock", 1), brParam("pdec", 2),
                                  brParam("pcdec", 2), brParam("prate", 1)});
    };
    const auto chosen = [&] {
        return client->procedure(QStringLiteral("READ_CERTIFY_ITEMS"),
                                 {brParam("pstore_id_s", "44902"), brParam("pstock_id_s", "1"),
                                  brParam("phead", 44903), brParam("pdec", 2), brParam("pcdec", 2),
                                  brParam("prate", 1)});
    };
    // Counts only items not marked as deleted, so an item that was taken and then withdrawn would
    // not count.
    const QString taken = QStringLiteral("select count(*) from move_temp_item where temp_head_id = 44903 and "
                                         "store_move = 44902 and deleted is null");
    adminSql(QStringLiteral("update acc_close_date set c_date = '2024-02-29 00:00:00' where type = 2"));
    // The two ways refuse differently. The search by note reports no error and simply takes
    // nothing, whereas choosing the movement directly must say that the period is closed. The
    // count after both calls is what proves the silent one.
    EXPECT_EQ(errorMessage(byNote()), QString());
    EXPECT_TRUE(errorMessage(chosen()).contains(QStringLiteral("lezárt")))
        << errorMessage(chosen()).toStdString();
    EXPECT_EQ(value(taken), QStringLiteral("0"));
    // Closed up to the day before: the receipt is open to an invoice.
    adminSql(QStringLiteral("update acc_close_date set c_date = '2024-02-09 00:00:00' where type = 2"));
    // The close is now 9 February and the receipt is dated the 10th, the first open day. The same
    // search that took nothing before now adds the one item.
    EXPECT_EQ(errorMessage(byNote()), QString());
    EXPECT_EQ(value(taken), QStringLiteral("1"));
}
