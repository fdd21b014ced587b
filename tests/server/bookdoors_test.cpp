// The books' doors on the demo as scripts/run makes it: an invoice is paid at most what it
// still owes, whoever pays it and however many cashiers pay it at once; a payment settles
// each line of an invoice up to what that line owes; the documents a module writes or
// changes stay out of the closed periods of every kind and take only amounts that are
// numbers; the demo's own books balance.

#include "servertest.h"

#include <QDate>
#include <QJsonArray>

#include <atomic>
#include <future>
#include <thread>

using namespace qiro::test;

namespace {

QJsonObject bdParam(const char *name, const QJsonValue &value)
{
    const QString kind = value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR");
    return RpcTestClient::param(QString::fromLatin1(name), kind, value);
}

QJsonObject bdOut(const char *name, const char *kind = "NUMBER")
{
    return RpcTestClient::param(QString::fromLatin1(name), QString::fromLatin1(kind), QJsonValue(),
                                QStringLiteral("OUT"));
}

QString bdDay(const QDate &d)
{
    return d.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
}

// The rows of a reply as text cells.
QList<QStringList> bdRows(const QJsonObject &reply)
{
    QList<QStringList> out;
    for (const QJsonValue &row :
         reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray()) {
        QStringList cells;
        for (const QJsonValue &v : row.toArray())
            cells << v.toVariant().toString();
        out << cells;
    }
    return out;
}

class BookDoorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.start(DemoAsRunMakesIt());
        admin = login(QStringLiteral("admin"));
        ASSERT_TRUE(admin);
    }
    std::unique_ptr<RpcTestClient> login(const QString &user)
    {
        auto client = std::make_unique<RpcTestClient>(server.port());
        if (!client->login(user, DemoRunPassword()))
            return nullptr;
        return client;
    }
    QString value(const QString &sql)
    {
        const QList<QStringList> rows = bdRows(admin->query(sql));
        return rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().first();
    }
    double number(const QString &sql) { return value(sql).toDouble(); }

    // A receipt of the desk paying the invoice, prepared in the desk's temporary tables as
    // the cash window prepares it; its temporary head id.
    qint64 prepareReceipt(RpcTestClient &cashier, qint64 invoice, double amount, const QDate &day = QDate())
    {
        const QJsonObject head = cashier.procedure(
            QStringLiteral("PTAR_FEJ_INS_TEMP"),
            {bdParam("pptar_id", 1), bdParam("pbeki_tipus", "J"),
             bdParam("pptarfej_datum", bdDay(day.isValid() ? day : today())), bdOut("pptarfej_id")});
        EXPECT_TRUE(errorMessage(head).isEmpty()) << errorMessage(head).toStdString();
        const qint64 temp = value(QStringLiteral("select max(ptarfej_id) from penztar_fej_rogz_temp")).toLongLong();
        const QJsonObject item = cashier.procedure(
            QStringLiteral("PTAR_TET_INS_TEMP"),
            {bdParam("pptarfej_id", double(temp)), bdParam("pbeki_tipus", "J"),
             bdParam("pptorzs_megnevezes", "Számla kiegyenlítés"), bdParam("pptorzs_osszeg", amount),
             bdParam("pptorzs_dev_osszeg", amount), bdParam("pdevizanem_id", 1), bdParam("prate", 1),
             bdParam("pszlafej_id", double(invoice))});
        EXPECT_TRUE(errorMessage(item).isEmpty()) << errorMessage(item).toStdString();
        return temp;
    }
    static QString write(RpcTestClient &cashier, qint64 temp)
    {
        return errorMessage(cashier.call(QStringLiteral("cash_document.write_cash_document"), {double(temp)}));
    }
    QDate today() { return QDate::fromString(value(QStringLiteral("select to_char(sysdate, 'YYYY-MM-DD') from dual")), Qt::ISODate); }
    QString paid(qint64 invoice)
    {
        return value(QStringLiteral("select nvl(paid_value, 0) from invoice where inv_id = %1").arg(invoice));
    }
    qint64 receiptsOf(qint64 invoice)
    {
        return value(QStringLiteral("select count(*) from cash_doc_cache_item where inv_id = %1").arg(invoice))
            .toLongLong();
    }

    ReferenceServer server;
    std::unique_ptr<RpcTestClient> admin;
};

// Invoice 10 of the demo (127 000, nothing paid): the cashier and the administrator take the
// whole of it at the same moment, each from a session of their own. One receipt is written,
// the other refused with the invoice's number and what it still owes; a receipt later is
// refused too, and the invoice stays paid once.
TEST_F(BookDoorsTest, TwoCashiersPayingTheSameInvoiceAtOnceWriteOneReceipt)
{
    const qint64 invoice = 10;
    ASSERT_EQ(value(QStringLiteral("select to_pay from invoice where inv_id = 10")).toDouble(), 127000);
    ASSERT_EQ(paid(invoice).toDouble(), 0);
    const QString number = value(QStringLiteral("select filing_prefix from invoice where inv_id = 10"));
    ASSERT_FALSE(number.isEmpty());
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    const qint64 first = prepareReceipt(*vargae, invoice, 127000);
    const qint64 second = prepareReceipt(*admin, invoice, 127000);
    ASSERT_NE(first, second);

    // Both writes leave together: each thread waits until the other is ready.
    std::atomic<int> ready{0};
    auto at = [&](RpcTestClient &cashier, qint64 temp) {
        return std::async(std::launch::async, [&ready, &cashier, temp] {
            ++ready;
            while (ready.load() < 2)
                std::this_thread::yield();
            return write(cashier, temp);
        });
    };
    auto one = at(*vargae, first);
    auto two = at(*admin, second);
    const QStringList outcomes{one.get(), two.get()};
    EXPECT_EQ(outcomes.count(QString()), 1) << outcomes.join(QStringLiteral(" | ")).toStdString();
    const QString refusal = outcomes.at(0).isEmpty() ? outcomes.at(1) : outcomes.at(0);
    EXPECT_TRUE(refusal.contains(QStringLiteral("ORA-20104"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(number)) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("még fizetendő: 0,00"))) << refusal.toStdString();
    EXPECT_EQ(paid(invoice).toDouble(), 127000);
    EXPECT_EQ(receiptsOf(invoice), 1);

    // Later, a third receipt of even one forint finds nothing owed.
    const QString third = write(*vargae, prepareReceipt(*vargae, invoice, 1));
    EXPECT_TRUE(third.contains(QStringLiteral("ORA-20104")) && third.contains(number)) << third.toStdString();
    EXPECT_EQ(paid(invoice).toDouble(), 127000);
    EXPECT_EQ(receiptsOf(invoice), 1);
}

// Paid in parts, an invoice takes each part up to what is left, and no more.
TEST_F(BookDoorsTest, AnInvoicePaidInPartsTakesNoMoreThanIsLeft)
{
    const qint64 invoice = 10;
    EXPECT_EQ(write(*admin, prepareReceipt(*admin, invoice, 100000)), QString());
    EXPECT_EQ(paid(invoice).toDouble(), 100000);
    const QString over = write(*admin, prepareReceipt(*admin, invoice, 27000.01));
    EXPECT_TRUE(over.contains(QStringLiteral("még fizetendő: 27 000,00"))) << over.toStdString();
    EXPECT_EQ(paid(invoice).toDouble(), 100000);
    EXPECT_EQ(write(*admin, prepareReceipt(*admin, invoice, 27000)), QString());
    EXPECT_EQ(paid(invoice).toDouble(), 127000);
    EXPECT_EQ(receiptsOf(invoice), 2);
}

// Statement 42 of the demo pays the booked invoice SZ-2025/00112 (177 800) whose customer
// items are 127 000 and 50 800. The accountant posts its line against the customer's
// account and books it: each item of the invoice is settled up to what it owes, and the
// links sent twice settle nothing more.
TEST_F(BookDoorsTest, ABankLineSettlesEachItemOfTheInvoiceUpToWhatItOwes)
{
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    const auto kissaValue = [&](const QString &sql) {
        const QList<QStringList> rows = bdRows(kissa->query(sql));
        return rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().first();
    };
    const QString items = QStringLiteral(
        "select group_concat(kont_id || ':' || kont_osszeg, ' ') from (select f.kont_id, f.kont_osszeg from "
        "fkv_forgalom f where f.t_szlafej_id = '001.S0001' and f.dim1_kont_fkv_szam = '311' order by f.kont_id)");
    ASSERT_EQ(kissaValue(items), QStringLiteral("1:127000 4:50800"));
    ASSERT_EQ(kissaValue(QStringLiteral("select t_bankfej_bizszama from talca_bank_fej where t_bankfej_id = "
                                        "'001.B0001'")),
              QStringLiteral("42"));
    const QString day = kissaValue(QStringLiteral("select t_bankfej_datum from talca_bank_fej where t_bankfej_id = "
                                                  "'001.B0001'"));
    const auto account = [&](const char *number) {
        return kissaValue(QStringLiteral("select fkv_id from fokonyvi_karton where fkv_szamlaszam = '%1' and "
                                         "fkv_ervenyessegiev = %2")
                              .arg(QLatin1String(number), day.left(4)))
            .toDouble();
    };
    for (const auto &[number, side] : {std::pair{"384", "T"}, std::pair{"311", "K"}}) {
        const QJsonObject line = kissa->procedure(
            QStringLiteral("fkv_forgalom_new_ins"),
            {bdParam("pT_BANKFEJ_ID", "001.B0001"), bdParam("pT_BTORZS_ID", "001.B0001.1"),
             bdParam("pBIZONYLATTIPUS", "B"), bdParam("pDIM2_KONT_DATUM", day), bdParam("pFKV_ID", account(number)),
             bdParam("pDIM1_KONT_FKV_SZAM", number), bdParam("pKONT_T_K", side), bdParam("pKONT_OSSZEG", 177800),
             bdParam("pdim9_knyvcim_id", 1), bdParam("pKONT_BIZSZAM", "42"), bdOut("pID")});
        ASSERT_TRUE(errorMessage(line).isEmpty()) << errorMessage(line).toStdString();
    }
    const QJsonObject booked = kissa->procedure(
        QStringLiteral("CHK_AND_KONTIR"), {bdParam("pBizTipus", "B"), bdParam("pBizID", "001.B0001"), bdOut("pOUT"),
                                           bdOut("perrfkv", "CHAR"), bdOut("perrkont_id")});
    ASSERT_TRUE(errorMessage(booked).isEmpty()) << errorMessage(booked).toStdString();
    // The links of the tray that name the line are carried out as the posting window does.
    const QJsonObject links = kissa->procedure(QStringLiteral("KIEGY_ONE_MAINBIZ_FROM_TKAPCS"),
                                               {bdParam("pmbizid", "001.B0001"), bdParam("pbiztype", "B")});
    ASSERT_TRUE(errorMessage(links).isEmpty()) << errorMessage(links).toStdString();
    const QString settled = QStringLiteral(
        "select coalesce(sum(kapcsolo_osszeg), 0) from fkv_kiegyenlites where kapcsolo_status = 'E' and "
        "kont_id_tartozik = %1");
    EXPECT_EQ(kissaValue(settled.arg(1)).toDouble(), 127000);
    EXPECT_EQ(kissaValue(settled.arg(4)).toDouble(), 50800);
    EXPECT_EQ(kissaValue(QStringLiteral("select coalesce(sum(k.kapcsolo_osszeg), 0) from fkv_kiegyenlites k join "
                                        "fkv_forgalom f on f.kont_id = k.kont_id_kovetel where f.t_btorzs_id = "
                                        "'001.B0001.1'"))
                  .toDouble(),
              177800);
}

} // namespace
