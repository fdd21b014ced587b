// The settlement files of the dealer-data export over the reference server: the seeded
// compensations written line for line, sent once under their group number, the opening
// offsets in a group of their own, the titles a compensation without one takes; the
// connections of the workshop invoice with the removed one reported once, and the items
// open at the from-date.

#include "chooserfixture.h"

#include "base/clock.h"

#include "exchange/core/q2file.h"
#include "exchange/q2export/q2exportrun.h"
#include "q2filecheck.h"

#include <QRegularExpression>

using namespace choosertest;
using namespace qiro::exchange;

namespace {

struct TSettlementFile
{
    QString name;
    QStringList lines;
};

class Q2SettlementFileTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Only the compensations this case names are still to be sent.
        serverSql(
            QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, "
                           "'37007', to_char(id) from kompenzal where id not between 37201 and 37203"));
    }

    QList<TSettlementFile> run(TQ2VoucherTypes kinds, QDate from = QDate(), QDate to = QDate())
    {
        QList<TSettlementFile> files;
        bool stop = false;
        TQ2ExportRun run(session.get());
        result = run.Run(
            {37001, kinds, from, to},
            [&](const QString &command, const QString &data, const QString &fileName) {
                if (command == kQ2StartSendData)
                    count = data;
                if (command == kQ2DataHeader)
                    files.append({fileName, Q2FileLines(data)});
            },
            stop);
        return files;
    }

    // The body of a file: its lines after the header, the checksum line apart.
    static QStringList body(const TSettlementFile &file) { return file.lines.mid(7, file.lines.size() - 8); }

    static void expectLines(const QStringList &body, const QString &golden)
    {
        const QStringList expected = golden.split(u'\n');
        for (qsizetype i = 0; i < qMax(expected.size(), body.size()); ++i)
            EXPECT_EQ(body.value(i), expected.value(i)) << "line " << i + 8;
    }

    // Only the connections of the workshop invoice are still to be sent.
    void keepOnlyTheInvoiceConnections()
    {
        serverSql(
            QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, "
                           "'37008', to_char(rowid) from customer_account_relation where guid not like "
                           "'{CR-372%'"));
        serverSql(
            QStringLiteral("insert or ignore into items_sent (org_id, table_id, identifier) select 37001, "
                           "'37009', to_char(rel_id) from customer_account_relation_log where rel_id is not "
                           "null and rel_id <> 37290"));
    }

    QString relationId(const char *guid)
    {
        return serverValue(QStringLiteral("select rowid from customer_account_relation where guid = '%1'")
                               .arg(QString::fromLatin1(guid)));
    }

    bool result = false;
    QString count;
};

// The compensations' file after its header: %1 and %2 are the partners' guids, %3 the
// group, %4 the period, %5 the to-date, %6 the fleet partner's id. Sums are rounded to the
// home currency's decimals; the note is the language store's text, which the test program
// does not load.
const char *const kGoldenCompensations = R"([ADDRESS]
{ID	CUS_GUID	NAME	CITY	STREET	ZIPCODE	VATNUMBER	ICO_CODE	PHONE	BANKINVOICENUMBER}
%6	%1	Dunakanyar Flotta Kft.	Szentendre	Dunakanyar krt. 3.	2000	23456789-2-13		+36 26 555 020	
[END]
[ADDRESS]
{ID	CUS_GUID	NAME	CITY	STREET	ZIPCODE	VATNUMBER	ICO_CODE	PHONE	BANKINVOICENUMBER}
3	%2	Alpen Autohandel GmbH	Wien	Ringstraße 8.	1010			+43 1 555 0303	10400000-50505050-00000000
[END]
[COSTCENTER]
{ID	CODE	NAME}
2	SZERV	Szerviz
3	ALK	Alkatrész
[END]
[CODE]
{ID	CODETYPE	INOUTTYPE	CLAIMCODE	OWNCLAIMCODEID	NAME}
37206	E	K	KOMPEGY	K06	Egyéb kompenzálás
[END]
[CODE]
{ID	CODETYPE	INOUTTYPE	CLAIMCODE	OWNCLAIMCODEID	NAME}
37201	E	B	KOMPVT	K01	Vevő tartozás kompenzálása
[END]
[CODE]
{ID	CODETYPE	INOUTTYPE	CLAIMCODE	OWNCLAIMCODEID	NAME}
37202	E	K	KOMPVK	K02	Vevő követelés kompenzálása
[END]
[CODE]
{ID	CODETYPE	INOUTTYPE	CLAIMCODE	OWNCLAIMCODEID	NAME}
37203	E	K	KOMPST	K03	Szállító tartozás kompenzálása
[END]
[CODE]
{ID	CODETYPE	INOUTTYPE	CLAIMCODE	OWNCLAIMCODEID	NAME}
37204	E	B	KOMPSK	K04	Szállító követelés kompenzálása
[END]
[KOMPHEADER]
{COMPNUMBER	NAME	ID	CLOSEDATE	NOTE}
K%3	%4	K%3	%5	
[END]
[COMPENSATE]
{ID	SUM	ADDRESSID	DATE	CODE_ID	HEAD_ID	DESCRIPTION	COMP_VOUCH_TYPE_FIRST	COMP_VOUCH_ID_FIRST	COMP_VOUCH_TYPE_SEC	COMP_VOUCH_ID_SEC	COSTCENTERCODE	SVTK	KOMP_PAIR_ID}
K37201	125001	%6	2026.12.04	37201	K%3	KOMP-2026/0021 Szervizszámla és jóváíró számla beszámítása	S	37141	S	31003	2	1	37202
K37202	48000	3	2026.12.09	37206	K%3	KOMP-2026/0022 Alkatrészszámla és banki részfizetés beszámít	S	31011	B	31012	3	2	37201
[END])";

} // namespace

TEST_F(Q2SettlementFileTest, TheSeededCompensationsAreWrittenLineForLineAndSentOnceInTheirGroup)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString group = serverValue(QStringLiteral("select nvl(max(fej_id), 0) + 1 from kompenzal"));
    const QString today = Q2Date(qiro::ClockNow().date());
    const QList<TSettlementFile> files = run(Q2Bit(EQ2Kind::AccountCompensations));
    ASSERT_TRUE(result);
    EXPECT_EQ(count, QStringLiteral("2\r\n"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.at(0).name, QStringLiteral("KOMP_37201"));
    const QStringList &lines = files.at(0).lines;
    ASSERT_GT(lines.size(), 8);
    EXPECT_EQ(lines.at(1), QStringLiteral("EXPORT_ID=0"));
    // Without dates both become today's.
    expectLines(
        body(files.at(0)),
        QString::fromUtf8(kGoldenCompensations)
            .arg(
                serverValue(QStringLiteral("select cus_guid from customer where cus_id = ") + dunakanyarId()),
                serverValue(QStringLiteral("select cus_guid from customer where cus_id = 3")), group,
                today + QStringLiteral("-tól ") + today + QStringLiteral("-ig "), today, dunakanyarId()));
    EXPECT_TRUE(Q2FileChecksumVerifies(lines));
    EXPECT_EQ(serverValue(
                  QStringLiteral("select group_concat(id || ':' || fej_id, ',') from (select id, fej_id from "
                                 "kompenzal where id between 37201 and 37203 order by id)")),
              QStringLiteral("37201:%1,37202:%1,37203:").arg(group));
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select count(*) from items_sent where org_id = 37001 and table_id = '37007' "
                  "and identifier in ('37201', '37202', '37203')")),
              QStringLiteral("2"));
    EXPECT_TRUE(run(Q2Bit(EQ2Kind::AccountCompensations)).isEmpty());
    EXPECT_EQ(count, QStringLiteral("0\r\n"));
}

TEST_F(Q2SettlementFileTest, OpeningOffsetsGoInAGroupOfTheirOwnAndTheCzechVersionDatesByCreation)
{
    serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const qint64 group =
        serverValue(QStringLiteral("select nvl(max(fej_id), 0) + 1 from kompenzal")).toLongLong();
    const QList<TSettlementFile> files =
        run(Q2Bit(EQ2Kind::AccountCompensations) | Q2Bit(EQ2Kind::OpeningMiscellanousItems),
            QDate(2026, 1, 1), QDate(2026, 12, 31));
    ASSERT_TRUE(result);
    EXPECT_EQ(count, QStringLiteral("3\r\n"));
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(0).name, QStringLiteral("KOMP_37201"));
    EXPECT_EQ(files.at(1).name, QStringLiteral("KOMP_37203"));
    const QStringList first = body(files.at(0));
    // A supplier's fixed titles book the other way round; dates are those of creation.
    EXPECT_TRUE(first.contains(QStringLiteral("37203\tE\tB\tKOMPST\tK03\tSzállító tartozás kompenzálása")));
    EXPECT_TRUE(first.contains(QStringLiteral("37204\tE\tK\tKOMPSK\tK04\tSzállító követelés kompenzálása")));
    EXPECT_TRUE(first.contains(QStringLiteral("37201\tE\tB\tKOMPVT\tK01\tVevő tartozás kompenzálása")));
    const qsizetype at = first.indexOf(QStringLiteral("[COMPENSATE]"));
    ASSERT_GT(at, 0);
    EXPECT_TRUE(first.value(at + 2).startsWith(QStringLiteral("K37201\t125001\t%1\t2026.12.05\t37201\tK%2\t")
                                                   .arg(dunakanyarId(), QString::number(group))))
        << first.value(at + 2).toStdString();
    EXPECT_TRUE(
        first.contains(QStringLiteral("K%1\t2026.01.01-tól 2026.12.31-ig \tK%1\t2026.12.31\t").arg(group)));
    // The opening offset: its own group, its partner, its title, no cost centre.
    const QStringList opening = body(files.at(1));
    EXPECT_EQ(opening.count(QStringLiteral("[ADDRESS]")), 1);
    EXPECT_FALSE(opening.contains(QStringLiteral("[COSTCENTER]")));
    EXPECT_TRUE(opening.contains(QStringLiteral("37205\tE\tB\tNYITKOMP\tK05\tNyitó kompenzálás")));
    EXPECT_EQ(opening.value(opening.indexOf(QStringLiteral("[COMPENSATE]")) + 2),
              QStringLiteral(
                  "K37203\t350000\t%1\t2026.01.02\t37205\tK%2\tKOMP-2026/0001 Nyitó beszámítás\tS\t31001\tE\t"
                  "31001\t\t1\t")
                  .arg(dunakanyarId(), QString::number(group + 1)));
    EXPECT_TRUE(Q2FileChecksumVerifies(files.at(1).lines));
    EXPECT_EQ(serverValue(
                  QStringLiteral("select group_concat(id || ':' || fej_id, ',') from (select id, fej_id from "
                                 "kompenzal where id between 37201 and 37203 order by id)")),
              QStringLiteral("37201:%1,37202:%1,37203:%2").arg(group).arg(group + 1));
}

TEST_F(Q2SettlementFileTest, OutsideTheDatesNothingIsSelected)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QList<TSettlementFile> files =
        run(Q2Bit(EQ2Kind::AccountCompensations) | Q2Bit(EQ2Kind::OpeningMiscellanousItems),
            QDate(2026, 12, 5), QDate(2026, 12, 8));
    ASSERT_TRUE(result);
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(count, QStringLiteral("0\r\n"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from kompenzal where fej_id is not null")),
              QStringLiteral("0"));
}

TEST(Q2CompensationCode, TheSideAndTheSignNameTheTitleParameter)
{
    const struct
    {
        const char *side;
        double amount;
        const char *param;
    } cases[] = {{"V", 10, "VT"}, {"V", -10, "VK"},   {"V", 0, "VK"},
                 {"S", 10, "SK"}, {"S", -0.01, "ST"}, {"S", 0, "ST"}};
    for (const auto &c : cases)
        EXPECT_EQ(Q2CompensationCodeParam(QString::fromLatin1(c.side), c.amount),
                  QString::fromLatin1(c.param))
            << c.side << ' ' << c.amount;
}

TEST_F(Q2SettlementFileTest, ConnectionsOfDifferentDocumentsAndTheRemovedOneAreReportedOnce)
{
    keepOnlyTheInvoiceConnections();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString bank = relationId("{CR-37201}"), cash = relationId("{CR-37202}"),
                  same = relationId("{CR-37203}"), misc = relationId("{CR-37204}");
    const QList<TSettlementFile> files = run(Q2Bit(EQ2Kind::AccountConnections));
    ASSERT_TRUE(result);
    EXPECT_EQ(count, QStringLiteral("4\r\n"));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.at(0).name, QStringLiteral("KAP_") + bank);
    EXPECT_EQ(files.at(0).lines.value(1), QStringLiteral("EXPORT_ID=0"));
    // The connection of two items of the same invoice is left out.
    expectLines(
        body(files.at(0)),
        QStringLiteral("[SWITCH_DEL]\n{ID}\n37290\n[END]\n[SWITCH]\n"
                       "{ID\tTABLE1\tTABLE1TYPE\tCASHEADER\tTABLE2\tTABLE2TYPE\tCASHEADER_1\tSUM\tUSERID\t"
                       "FULFILLDATE}\n"
                       "%1\t37141\tS\t\t37141\tB\t\t331000\t1\t2026.12.07\n"
                       "%2\t37141\tS\t\t30001\tP\t%4\t50000\t1\t2026.12.08\n"
                       "%3\t30001\tP\t%4\t37201\tE\t\t120\t1\t2026.12.08\n[END]")
            .arg(bank, cash, misc,
                 serverValue(QStringLiteral("select rowid from cash_doc_cache where document_guid = "
                                            "'{30000001-0000-4000-8000-000000030001}'"))));
    EXPECT_TRUE(Q2FileChecksumVerifies(files.at(0).lines));
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select count(*) from items_sent where org_id = 37001 and table_id = '37008' "
                              "and identifier in ('%1', '%2', '%3', '%4')")
                              .arg(bank, cash, same, misc)),
              QStringLiteral("4"));
    EXPECT_EQ(serverValue(
                  QStringLiteral("select count(*) from items_sent where table_id = '37009' and identifier = "
                                 "'37290'")),
              QStringLiteral("1"));
    EXPECT_TRUE(run(Q2Bit(EQ2Kind::AccountConnections)).isEmpty());
    EXPECT_EQ(count, QStringLiteral("0\r\n"));

    // A new connection later: the removed one is not reported again, the section stays.
    serverSql(QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                             "relation_date) values ('{CR-37299}', '{CA-37204}', '{CA-37203}', 10, "
                             "'2026-12-09 00:00:00')"));
    const QList<TSettlementFile> later = run(Q2Bit(EQ2Kind::AccountConnections));
    ASSERT_EQ(later.size(), 1);
    const QStringList lines = body(later.at(0));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 3),
              (QStringList{QStringLiteral("[SWITCH_DEL]"), QStringLiteral("{ID}"), QStringLiteral("[END]")}));
}

TEST_F(Q2SettlementFileTest, TheCzechVersionPassesAWriteOffThroughAndCountsASingleCashItemWhole)
{
    serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
    keepOnlyTheInvoiceConnections();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString cashHead =
        serverValue(QStringLiteral("select rowid from cash_doc_cache where document_guid = "
                                   "'{30000001-0000-4000-8000-000000030001}'"));
    const QList<TSettlementFile> files = run(Q2Bit(EQ2Kind::AccountConnections));
    ASSERT_EQ(files.size(), 1);
    const QStringList lines = body(files.at(0));
    // The same invoice on both sides is written too; the cash item, settled by this
    // connection alone on its side, counts with its whole amount; the write-off under an
    // automatic title takes the invoice the cash item settles in its place.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("%1\t37141\tS\t\t37141\tS\t\t0\t1\t2026.12.08").arg(relationId("{CR-37203}"))));
    EXPECT_TRUE(lines.contains(QStringLiteral("%1\t37141\tS\t\t30001\tP\t%2\t86400\t1\t2026.12.08")
                                   .arg(relationId("{CR-37202}"), cashHead)))
        << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(
        QStringLiteral("%1\t37141\tS\t\t37201\tE\t\t120\t1\t2026.12.08").arg(relationId("{CR-37204}"))))
        << lines.join(u'|').toStdString();
}

TEST_F(Q2SettlementFileTest, TheItemsOpenAtTheFromDateGoInOneFileByPartner)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QList<TSettlementFile> files =
        run(Q2Bit(EQ2Kind::OpeningFolyoszamla), QDate(2026, 12, 8), QDate(2026, 12, 31));
    ASSERT_TRUE(result);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.at(0).name, QStringLiteral("NF_20261208"));
    EXPECT_TRUE(Q2FileChecksumVerifies(files.at(0).lines));
    const QStringList lines = body(files.at(0));
    const qsizetype at = lines.indexOf(QStringLiteral("[OPENYEAR]"));
    ASSERT_GT(at, 0);
    EXPECT_EQ(count, QString::number(lines.size() - at - 3) + QStringLiteral("\r\n"));
    QStringList ids, customers;
    for (qsizetype i = at + 2; i < lines.size() - 1; ++i) {
        const QStringList values = lines.at(i).split(u'\t');
        ASSERT_EQ(values.size(), 7) << lines.at(i).toStdString();
        ids.append(values.at(0));
        if (customers.isEmpty() || customers.last() != values.at(2))
            customers.append(values.at(2));
    }
    // The workshop invoice is open by what the cash desk paid after the from-date; the
    // bank item settled it before, the cash item and the correction came on the day.
    const QString date = Q2Date(QDate(qiro::ClockNow().date().year(), 1, 1));
    const QString title =
        serverValue(QStringLiteral("select num_value from system_params where code = 'VNT'"));
    qint64 largest = 0;
    for (const QString &id : std::as_const(ids))
        largest = qMax(largest, id.mid(1).toLongLong());
    EXPECT_TRUE(
        lines.contains(QStringLiteral("F37201\t50000\t%4\t%1\t%2\tNF%3\tGYJ-2026/000001 - GYJ-2026/000001")
                           .arg(date, title)
                           .arg(largest)
                           .arg(dunakanyarId())))
        << lines.join(u'|').toStdString();
    EXPECT_FALSE(ids.contains(QStringLiteral("F37202")));
    EXPECT_FALSE(ids.contains(QStringLiteral("F37203")));
    EXPECT_FALSE(ids.contains(QStringLiteral("F37204")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("NF20261208\t2026.12.08-tól 2026.12.31-ig \tNF%1\t2026.12.31\t\tN").arg(largest)));
    // One address per run of a partner's items, in partner order.
    EXPECT_EQ(lines.count(QStringLiteral("[ADDRESS]")), customers.size());
    EXPECT_EQ(customers.size(), QSet<QString>(customers.begin(), customers.end()).size());
    // Nothing is entered in the register: the next run sends the same file.
    const QList<TSettlementFile> again =
        run(Q2Bit(EQ2Kind::OpeningFolyoszamla), QDate(2026, 12, 8), QDate(2026, 12, 31));
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(body(again.at(0)), lines);
}

TEST_F(Q2SettlementFileTest, APartnerAfterAnotherRepeatsItsAddressAndATitleIsWrittenOnce)
{
    // A third compensation of the fleet partner under the same title as the supplier's,
    // with a note of exactly sixty characters.
    const QString note = QStringLiteral("KOMP-2026/0023") + QString(46, u'x');
    serverSql(QStringLiteral(
                  "insert into kompenzal (id, guid, document_number, customer_id, customer_account_type_id, "
                  "document_date, document_amount, memo, jogcim_id, record_create_date) values (37290, "
                  "'{KO-37290}', 'KOMP-2026/0023', %2, 1, '2026-12-10 00:00:00', 1000, '%1', 37206, "
                  "'2026-12-10 00:00:00')")
                  .arg(note.mid(14), dunakanyarId()));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QList<TSettlementFile> files = run(Q2Bit(EQ2Kind::AccountCompensations));
    ASSERT_EQ(files.size(), 1);
    const QStringList lines = body(files.at(0));
    QStringList addressIds;
    for (qsizetype i = 0; i + 2 < lines.size(); ++i)
        if (lines.at(i) == QStringLiteral("[ADDRESS]"))
            addressIds.append(lines.at(i + 2).section(u'\t', 0, 0));
    EXPECT_EQ(addressIds, (QStringList{dunakanyarId(), QStringLiteral("3"), dunakanyarId()}));
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^37206\t"))).size(), 1);
    const qsizetype at = lines.indexOf(QStringLiteral("[COMPENSATE]"));
    ASSERT_GT(at, 0);
    ASSERT_EQ(lines.value(at + 5), QStringLiteral("[END]"));
    EXPECT_EQ(lines.value(at + 4).section(u'\t', 6, 6), note);
}
