// The books' doors on the demo as scripts/run makes it: an invoice is paid at most what it
// still owes, whoever pays it and however many cashiers pay it at once; a payment settles
// each line of an invoice up to what that line owes; the documents a module writes or
// changes stay out of the closed periods of every kind and take only amounts that are
// numbers; the demo's own books balance.

#include "doorcheck.h"
#include "servertest.h"

#include <QCryptographicHash>
#include <QDate>
#include <QJsonArray>

#include <cmath>

#include <sqlite3.h>

#include <functional>
#include <iterator>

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

// The tables of the books: the ledger and its log, the staging trays and the tray, the
// close dates and years, the desks, cash and bank documents and their lines, statements,
// settlements and account items, asset movements, the VAT closes, misc documents.
const char *const kBooksTables[] = {
    "fkv_forgalom", "tmp_fkv_forgalom", "fkv_forg_log", "fkv_kiegyenlites", "talca_szamla_fej",
    "talca_szamla_torzs", "talca_penztar_fej", "talca_penztar_torzs", "talca_bank_fej", "talca_bank_torzs",
    "talca_belsobiz_fej", "talca_belsobiz_torzs", "talca_egyeb_fej", "talca_egyeb_torzs",
    "tmp_talca_szamla_fej", "tmp_talca_szamla_torzs", "tmp_talca_penztar_fej", "tmp_talca_penztar_torzs",
    "tmp_talca_bank_fej", "tmp_talca_bank_torzs", "tmp_talca_belsobiz_fej", "tmp_talca_belsobiz_torzs",
    "tmp_talca_egyeb_fej", "tmp_talca_egyeb_torzs", "talca_kapcsolo", "torolt_talca_sor", "acc_close_date",
    "acc_module_close_date", "acc_year", "ptar_rogz", "cash_doc_cache", "cash_doc_cache_item", "cash_document",
    "invoice", "bank_document", "bank_fej_rogz_temp", "bank_torzs_rogz_temp", "ebank_statement_head",
    "ebank_statement_item", "customer_account", "customer_account_relation", "misc_document", "kompenzal",
    "targyi_eszk", "targyi_forg", "vat_list_rec", "k_vegyes_fej", "k_vegyes_torzs",
};

// The registers the books read and who books: what client SQL must not change.
const char *const kBookRegisters[] = {"k_ugyintezok", "fokonyvi_karton", "k_afakodok", "konyvelesi_cimek",
                                      "invoice", "fkv_forgalom", "fkv_forg_log"};

QByteArray bdChecksumOf(const QString &file, const char *const *tables, size_t count);

// A checksum of every row of the books' tables, read from the server's database file.
QByteArray bdBooksChecksum(const QString &file)
{
    return bdChecksumOf(file, kBooksTables, std::size(kBooksTables));
}

QByteArray bdRegistersChecksum(const QString &file)
{
    return bdChecksumOf(file, kBookRegisters, std::size(kBookRegisters));
}

QByteArray bdChecksumOf(const QString &file, const char *const *tables, size_t count)
{
    QStringList names;
    for (size_t t = 0; t < count; ++t)
        names << QString::fromLatin1(tables[t]);
    return TablesChecksum(file, names);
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

    // Moves the close of a kind (4 module, 5 VAT, 6 period, 7 year) to the day, as the
    // close-date window does.
    void moveClose(int kind, const QDate &day)
    {
        const QJsonObject moved = admin->call(
            QStringLiteral("acc_document.upd_closedate"),
            {QJsonObject{{QStringLiteral("pdate_type"), kind}, {QStringLiteral("pdate"), bdDay(day)}}});
        ASSERT_TRUE(errorMessage(moved).isEmpty()) << errorMessage(moved).toStdString();
    }
    QByteArray books() { return bdBooksChecksum(server.databaseFile()); }
    // The answer of a procedure as admin, its error message.
    QString run(const char *procedure, const QJsonArray &params)
    {
        return errorMessage(admin->procedure(QString::fromLatin1(procedure), params));
    }

    // An invoice of one non-article line of the net amount at 27% written from its voucher as
    // the sales (a counter sale) or the goods-in window (a supplier's transfer invoice)
    // leaves it: the day its performance and VAT date, the amount in the voucher's columns as
    // it comes (a number, or a text the column keeps as it is). The writer's error message.
    QString writeInvoice(bool received, const QDate &day, const QJsonValue &amount, int currency = 1,
                         double rate = 1)
    {
        const int head = ++voucherNo;
        const QString literal = amount.isDouble() ? QString::number(amount.toDouble(), 'g', 17)
                                                  : u'\'' + amount.toString() + u'\'';
        const QString vat =
            amount.isDouble() ? QString::number(std::round(amount.toDouble() * 27) / 100, 'g', 17) : literal;
        const QString written = errorMessage(admin->sql(
            QStringLiteral(
                "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport, "
                "supply_voucher) values (%1, 1, %2, '%3', '%4', '%4', '%4', '%4', %6, %7, %5, 1, '1', "
                "'ZP-%1')")
                .arg(head)
                .arg(received ? 203 : 112)
                .arg(received ? QStringLiteral("BSZ") : QStringLiteral("PU"), bdDay(day))
                .arg(received ? 2 : 1)
                .arg(currency)
                .arg(rate, 0, 'g', 17)));
        if (!written.isEmpty())
            return written;
        const QString line = errorMessage(admin->sql(
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                           "quantity, price, curr_price, value, curr_netto, curr_vat, tax_value, tax_id, tax_rate) "
                           "values (%1, %2, 7, 1, 'Záráspróba', 1, %3, %3, %3, %3, %4, %4, 1, 27)")
                .arg(head * 10)
                .arg(head)
                .arg(literal, vat)));
        if (!line.isEmpty())
            return line;
        const QJsonObject reply = admin->call(
            received ? QStringLiteral("invoice_document.write_supplier_invoice")
                     : QStringLiteral("invoice_document.write_buyer_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"), head}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        lastInvoice = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toVariant().toLongLong();
        return errorMessage(reply);
    }
    int voucherNo = 97500;
    qint64 lastInvoice = 0;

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

// As the attack went: nagyb (the workshop) and vargae (the cashier), with no right of the
// accounting users' register, register themselves, or shut the accountant out by marking her
// row deleted, through client SQL and its generic procedures. Each is refused and nothing
// changes; the accountant stays the accounting user she was.
TEST_F(BookDoorsTest, ClientSqlMakesNoOneAnAccountingUser)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(nagyb && vargae);
    const QByteArray before = bdRegistersChecksum(server.databaseFile());
    const struct
    {
        RpcTestClient *who;
        QString sql;
    } cases[] = {
        {nagyb.get(), QStringLiteral("insert into k_ugyintezok (k_ugyi_id, login_name, k_ugyi_nev, status) values (77, "
                                     "'nagyb', 'N B', 'E')")},
        {vargae.get(), QStringLiteral("insert into k_ugyintezok (k_ugyi_id, login_name, k_ugyi_nev, status) values "
                                      "(78, 'vargae', 'V E', 'E')")},
        {nagyb.get(), QStringLiteral("update k_ugyintezok set deleted = 'Y' where login_name = 'kissa'")},
        {nagyb.get(), QStringLiteral("update k_ugyintezok set login_name = 'nagyb' where login_name = 'kissa'")},
        {vargae.get(), QStringLiteral("delete from k_ugyintezok where login_name = 'kissa'")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const QString message = errorMessage(c.who->sql(c.sql));
        EXPECT_TRUE(message.contains(QStringLiteral("k_ugyintezok"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("konyvfunc_ugyintezok_edit"))) << message.toStdString();
    }
    const QString generic = errorMessage(nagyb->procedure(
        QStringLiteral("INSERT_K_UGYINTEZOK"),
        {bdParam("pk_ugyi_id", 79), bdParam("plogin_name", "nagyb"), bdParam("pk_ugyi_nev", "N B"),
         bdParam("pstatus", "E")}));
    EXPECT_TRUE(generic.contains(QStringLiteral("k_ugyintezok"))) << generic.toStdString();
    EXPECT_EQ(bdRegistersChecksum(server.databaseFile()).toStdString(), before.toStdString());
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    EXPECT_EQ(bdRows(kissa->query(QStringLiteral("select get_ugyi_id from dual"))).value(0).value(0),
              QStringLiteral("12"));
}

// A row in the accounting users' register says who books, not that he may: nagyb, registered
// there (as an administrator's tool would), neither posts, books nor reverses a line, since
// he holds the right of no window that does.
TEST_F(BookDoorsTest, TheLedgerIsPostedBookedAndReversedOnlyUnderTheRightOfAWindowThatDoes)
{
    ASSERT_TRUE(errorMessage(admin->seedSql(QStringLiteral(
                                 "insert into k_ugyintezok (k_ugyi_id, login_name, k_ugyi_nev, status) values (77, "
                                 "'nagyb', 'N B', 'E')")))
                    .isEmpty());
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    ASSERT_EQ(bdRows(nagyb->query(QStringLiteral("select get_ugyi_id from dual"))).value(0).value(0),
              QStringLiteral("77"));
    const QString day = bdDay(today());
    // A booked line of the open months.
    const QString booked = value(QStringLiteral(
        "select max(kont_id) from fkv_forgalom where kont_status = 'K' and ki_javit is null and kit_javit is null and "
        "dim2_kont_datum > (select max(c_date) from acc_close_date where type in (4, 6, 7))"));
    ASSERT_FALSE(booked.isEmpty());
    const QByteArray before = books();
    const QString number = QStringLiteral("PR-77");
    const QStringList refusals{
        errorMessage(nagyb->procedure(
            QStringLiteral("FKV_FORGALOM_NEW_INS"),
            {bdParam("pBIZONYLATTIPUS", "E"), bdParam("pKONT_BIZSZAM", number), bdParam("pDIM2_KONT_DATUM", day),
             bdParam("pFKV_ID", 33001), bdParam("pKONT_T_K", "T"), bdParam("pKONT_OSSZEG", 55555), bdOut("pID")})),
        errorMessage(nagyb->procedure(
            QStringLiteral("tmp_fkv_forgalom_new_ins"),
            {bdParam("pBIZONYLATTIPUS", "E"), bdParam("pKONT_BIZSZAM", number), bdParam("pDIM2_KONT_DATUM", day),
             bdParam("pFKV_ID", 33002), bdParam("pKONT_T_K", "K"), bdParam("pKONT_OSSZEG", 55555), bdOut("pID")})),
        errorMessage(nagyb->procedure(QStringLiteral("CHK_AND_KONTIR"),
                                      {bdParam("pBizTipus", "E"), bdParam("pBizID", number), bdOut("pOUT"),
                                       bdOut("perrfkv", "CHAR"), bdOut("perrkont_id")})),
        errorMessage(nagyb->procedure(QStringLiteral("FKV_FORG_STORNO"),
                                      {bdParam("pKONT_ID", booked.toDouble()), bdOut("pID")})),
        errorMessage(nagyb->procedure(QStringLiteral("FKV_FORGALOM_DEL"), {bdParam("pKONT_ID", booked.toDouble())})),
        // The own items' document.
        errorMessage(nagyb->procedure(QStringLiteral("K_EGYEB_FEJ_INSERT"),
                                      {bdParam("pk_egyebfej_bizszam", number), bdParam("pk_egyebfej_datum", day),
                                       bdOut("pk_egyebfej_id")})),
        errorMessage(nagyb->procedure(QStringLiteral("k_egyeb_sztorno"),
                                      {bdParam("p_egyebfej_id", 1), bdParam("pminus", "-"), bdOut("w_egyebfej_id")})),
    };
    for (const QString &refusal : refusals) {
        EXPECT_TRUE(IsRightRefusal(refusal) &&
                    RefusalNamesRight(refusal, QStringLiteral("konyvfunc_szla_kontirozhat")))
            << refusal.toStdString();
    }
    EXPECT_EQ(books().toStdString(), before.toStdString());
    EXPECT_EQ(value(QStringLiteral("select count(*) from fkv_forg_log where del_ugyi_id = 77 or bizszam = 'PR-77'")),
              QStringLiteral("0"));
}

// Invoice 10 of the demo paid whole at the desk stays paid once: the amounts and the payment
// state an invoice's payment reads are the procedures' alone, so neither nagyb (no cash
// right) nor the cashier herself resets what was paid or raises what is owed, and a second
// whole receipt is refused.
TEST_F(BookDoorsTest, AnInvoicePaidWholeStaysPaidWhateverClientSqlSends)
{
    auto vargae = login(QStringLiteral("vargae"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(vargae && nagyb);
    ASSERT_EQ(write(*vargae, prepareReceipt(*vargae, 10, 127000)), QString());
    ASSERT_EQ(paid(10).toDouble(), 127000);
    const QByteArray before = bdRegistersChecksum(server.databaseFile());
    const struct
    {
        RpcTestClient *who;
        const char *sql, *column;
    } cases[] = {
        {nagyb.get(), "update invoice set paid_value = 0 where inv_id = 10", "paid_value"},
        {vargae.get(), "update invoice set paid_value = null where inv_id = 10", "paid_value"},
        {nagyb.get(), "update invoice set to_pay = to_pay + 1000000 where inv_id = 10", "to_pay"},
        {admin.get(), "update invoice set gross_value = gross_value * 2, to_pay = to_pay * 2 where inv_id = 10",
         "invoice"},
        {nagyb.get(), "delete from invoice where inv_id = 10", "invoice"},
        {nagyb.get(), "insert into invoice (inv_id, cus_id, to_pay) values (990010, 1, 1000000)", "invoice"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const QString message = errorMessage(c.who->sql(QString::fromLatin1(c.sql)));
        EXPECT_TRUE(message.contains(QStringLiteral("Hozzáférés megtagadva")) &&
                    message.contains(QLatin1String(c.column)))
            << message.toStdString();
    }
    const QString generic = errorMessage(
        nagyb->procedure(QStringLiteral("UPDATE_INVOICE"), {bdParam("pinv_id", 10), bdParam("ppaid_value", 0)}));
    EXPECT_TRUE(generic.contains(QStringLiteral("paid_value"))) << generic.toStdString();
    EXPECT_EQ(bdRegistersChecksum(server.databaseFile()).toStdString(), before.toStdString());
    // No window changes an invoice through client SQL: not even the administrator's SQL does.
    EXPECT_TRUE(errorMessage(admin->sql(QStringLiteral("update invoice set memo1 = memo1 where inv_id = 10")))
                    .contains(QStringLiteral("invoice")));
    const QString second = write(*vargae, prepareReceipt(*vargae, 10, 127000));
    EXPECT_TRUE(second.contains(QStringLiteral("ORA-20104"))) << second.toStdString();
    EXPECT_EQ(paid(10).toDouble(), 127000);
    EXPECT_EQ(receiptsOf(10), 1);
}

// A document's print count, which tells a reprint from the original, is raised by the print
// steps only: client SQL sets none (not even the administrator's), while the column a window
// writes of the same table it still writes.
TEST_F(BookDoorsTest, APrintCountIsRaisedByThePrintStepsAloneNotByClientSql)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    for (const char *table : {"voucher", "internal_voucher_head", "tender_head", "sup_tender_head", "buyer_order_head",
                              "supplier_order_head"})
        for (RpcTestClient *who : {nagyb.get(), admin.get()}) {
            SCOPED_TRACE(table);
            const QString message =
                errorMessage(who->sql(QStringLiteral("update %1 set print_count = 0").arg(QLatin1String(table))));
            EXPECT_TRUE(message.contains(QStringLiteral("Hozzáférés megtagadva")) &&
                        message.contains(QStringLiteral("print_count")))
                << message.toStdString();
        }
    // Nor does it mark a voucher as someone's pro-forma print, which its deletion would take.
    for (RpcTestClient *who : {nagyb.get(), admin.get()}) {
        const QString message = errorMessage(
            who->sql(QStringLiteral("update internal_voucher_head set proforma_usr_id = 1")));
        EXPECT_TRUE(message.contains(QStringLiteral("Hozzáférés megtagadva")) &&
                    message.contains(QStringLiteral("proforma_usr_id")))
            << message.toStdString();
    }
    // The supplier order's sending marks its state, under the sending right (the buyer's).
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    EXPECT_EQ(errorMessage(vargae->sql(QStringLiteral("update supplier_order_head set order_state_id = order_state_id"))),
              QString());
}

// The tables the procedures' rules read, which only the server writes.
const char *const kRuleTables[] = {"invoice", "inv_item", "inv_type", "store", "store_close_head", "k_jogcimek",
                                   "kontir_sor", "kontir_fej", "kontir_torzs", "fix_jogcimek", "jogcim_fkv",
                                   "k_tax_type", "k_tax_type_dimension", "taxcode", "rate", "lock_table",
                                   "usr_maxdiscount"};

// What the rules of the server's procedures read is out of reach of client SQL: nagyb (and
// the administrator) flips no invoice's direction or kind, raises no line a credit is
// measured by, moves no stock, lifts or sets no stock close, changes no title's or
// template's account, no tax kind, VAT code or rate, frees no other user's lock and raises
// no discount limit, by SQL of any form nor by the generic procedures; the database file
// is as it was. What a window changes of those tables through its own SQL it still
// changes, under its window's right.
TEST_F(BookDoorsTest, WhatTheProceduresRulesReadIsWrittenOnlyByTheServer)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const QString file = server.databaseFile();
    const QByteArray before = bdChecksumOf(file, kRuleTables, std::size(kRuleTables));
    // The refusal names the table, the column or the right that is missing; of a change a
    // window makes under its right (the posting templates, the VAT codes), the
    // administrator, who holds it, is not asked.
    const struct
    {
        const char *sql, *table;
        bool underRight = false;
    } cases[] = {
        // An invoice's direction and kind, and the kinds themselves: a payout would count as
        // a payment again.
        {"update invoice set in_out = 1 where inv_id = 10", "invoice"},
        {"update invoice set inv_type_id = 2 where inv_id = 10", "invoice"},
        {"update inv_type set in_out = 1 where inv_type_id = 1", "inv_type"},
        {"insert or replace into inv_type select * from inv_type where inv_type_id = 1", "inv_type"},
        // An invoice's dates, number, buyer, links and payment approval.
        {"update invoice set perform_date = '2025-06-15 00:00:00', vat_date = '2025-06-15 00:00:00' where inv_id = "
         "10",
         "invoice"},
        {"update invoice set filing_prefix = 'X-1' where inv_id = 10", "invoice"},
        {"update invoice set cus_id = 1 where inv_id = 10", "invoice"},
        {"update invoice set payable_flag = 'Y'", "invoice"},
        {"update invoice set inv_st_id = 1, original_inv_id = null, end_inv_id = null where inv_id = 10", "invoice"},
        {"delete from invoice where inv_id = 10", "invoice"},
        // The lines a credit is measured by.
        {"update inv_item set quantity = 5 where invitem_id = 1", "quantity"},
        {"replace into inv_item select * from inv_item where invitem_id = 1", "inv_item"},
        {"delete from inv_item where invitem_id = 1", "inv_item"},
        // Stock and the stock closes: REPLACE deletes the row it displaces.
        {"replace into store (store_id, art_id, storetype_id, stock_id, quantyty) values (1, 1, 1, 1, 99999)",
         "store"},
        {"insert or replace into store (store_id, art_id, storetype_id, stock_id, quantyty) values (1, 1, 1, 1, 9)",
         "store"},
        {"delete from store where store_id = 1", "store"},
        {"insert into store_close_head (store_close_id, stock_id, close_date) values (990001, 1, "
         "'2099-12-31 00:00:00')",
         "store_close_head"},
        {"delete from store_close_head", "store_close_head"},
        // The accounts the booking, the pre-posting and the VAT lists take.
        {"update k_jogcimek set k_jogc_fkvszam = '96' where k_jogc_id = '913001'", "k_jogc_fkvszam"},
        {"update kontir_torzs set dim1_kont_fkv_szam = '96'", "konyvfunc_kontirozasok_edit", true},
        {"delete from kontir_sor", "kontir_sor"},
        {"delete from kontir_fej", "kontir_fej"},
        {"delete from fix_jogcimek", "fix_jogcimek"},
        {"delete from jogcim_fkv", "jogcim_fkv"},
        {"delete from k_tax_type", "k_tax_type"},
        {"delete from k_tax_type_dimension", "k_tax_type_dimension"},
        {"update taxcode set tax_value = 0", "vat_code", true},
        {"delete from rate", "rate"},
        // Another user's lock, and one's own discount limit.
        {"delete from lock_table", "lock_table"},
        {"update usr_maxdiscount set maxdiscount = 100", "usr_maxdiscount"},
        {"insert into usr_maxdiscount (usr_id, artgroup_id, maxdiscount) values (3, 1, 100)", "usr_maxdiscount"},
    };
    for (RpcTestClient *who : {nagyb.get(), admin.get()})
        for (const auto &c : cases) {
            if (who == admin.get() && c.underRight)
                continue;
            SCOPED_TRACE(c.sql);
            const QString message = errorMessage(who->sql(QString::fromLatin1(c.sql)));
            EXPECT_TRUE(message.contains(QLatin1String(c.table))) << message.toStdString();
        }
    // The generic procedures write what the client sends: as client SQL.
    const struct
    {
        const char *procedure;
        QJsonArray params;
        const char *column;
    } generic[] = {
        {"UPDATE_INVOICE", {bdParam("pinv_id", 10), bdParam("pin_out", 1)}, "invoice"},
        {"UPDATE_INVOICE", {bdParam("pinv_id", 10), bdParam("pinv_type_id", 2)}, "invoice"},
        {"UPDATE_INVOICE", {bdParam("pinv_id", 10), bdParam("pvat_date", "2025-06-15 00:00:00")}, "invoice"},
        {"UPDATE_INV_TYPE", {bdParam("pinv_type_id", 1), bdParam("pin_out", 1)}, "inv_type"},
        {"UPDATE_INV_ITEM", {bdParam("pinvitem_id", 1), bdParam("pquantity", 5)}, "quantity"},
        {"INSERT_STORE_CLOSE_HEAD",
         {bdParam("pstore_close_id", 990002), bdParam("pstock_id", 1), bdParam("pclose_date", "2099-12-31 00:00:00")},
         "store_close_head"},
        {"UPDATE_USR_MAXDISCOUNT", {bdParam("pusr_id", 3), bdParam("partgroup_id", 1), bdParam("pmaxdiscount", 100)},
         "usr_maxdiscount"},
    };
    for (const auto &g : generic) {
        SCOPED_TRACE(g.procedure);
        const QString message = errorMessage(nagyb->procedure(QString::fromLatin1(g.procedure), g.params));
        EXPECT_TRUE(message.contains(QLatin1String(g.column))) << message.toStdString();
    }
    EXPECT_EQ(bdChecksumOf(file, kRuleTables, std::size(kRuleTables)).toStdString(), before.toStdString());
    // The bill list's agent of a line, under the invoicing right nagyb holds; the titles'
    // status under the titles' right he does not.
    EXPECT_EQ(errorMessage(nagyb->sql(QStringLiteral("update inv_item set agent_id = agent_id where invitem_id = 1"))),
              QString());
    EXPECT_TRUE(errorMessage(nagyb->sql(QStringLiteral("update k_jogcimek set status = status where 1 = 0")))
                    .contains(QStringLiteral("konyvfunc_jogcimek_edit")));
    EXPECT_EQ(errorMessage(admin->sql(QStringLiteral("update k_jogcimek set status = status where 1 = 0"))), QString());
    // The function replace() is no REPLACE.
    EXPECT_EQ(errorMessage(nagyb->sql(
                  QStringLiteral("update inv_item set agent_id = replace(agent_id, 'x', 'x') where invitem_id = 1"))),
              QString());
}

// Client SQL writes no table but as a window of the client writes it through its own SQL,
// under that window's right: nagyb writes no table no window writes, none whose window's
// right he lacks, and replaces no row where the window deletes none; what every user may
// write (his own search memo) he still writes.
TEST_F(BookDoorsTest, ClientSqlWritesOnlyWhatAWindowWritesUnderItsRight)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const char *const tables[] = {"cus_link_history", "sales_plan", "riport_form_uj", "move_temp_head",
                                  "params_name"};
    const QString file = server.databaseFile();
    const QByteArray before = bdChecksumOf(file, tables, std::size(tables));
    const struct
    {
        const char *sql, *refusal;
    } cases[] = {
        // Tables no window writes through its SQL.
        {"delete from cus_link_history", "cus_link_history"},
        {"insert into sales_plan default values", "sales_plan"},
        // The accounting reports' register, under its window's right.
        {"delete from riport_form_uj where 1 = 0", "konyvfunc_all_rip_edit"},
        // The temporary vouchers: written and changed by the windows, never replaced.
        {"insert or replace into move_temp_head select * from move_temp_head", "REPLACE"},
        {"replace into move_temp_head select * from move_temp_head", "REPLACE"},
        {"delete from move_temp_head", "move_temp_head"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const QString message = errorMessage(nagyb->sql(QString::fromLatin1(c.sql)));
        EXPECT_TRUE(message.contains(QLatin1String(c.refusal))) << message.toStdString();
    }
    EXPECT_EQ(bdChecksumOf(file, tables, std::size(tables)).toStdString(), before.toStdString());
    EXPECT_EQ(errorMessage(nagyb->sql(QStringLiteral("delete from quick_search_memo where 1 = 0"))), QString());
}

// A named procedure of the server that hands the call on to the generic writer writes its
// own table under the right it asks, though client SQL writes no row there: the internal
// cost centres' INSERT_B_KTS (internal_costcovers), which adds a row of belso_kts.
TEST_F(BookDoorsTest, ANamedProcedureWritesItsOwnTableThroughTheGenericWriter)
{
    using P = RpcTestClient;
    const QJsonArray params{P::param(QStringLiteral("pid"), QStringLiteral("NUMBER"), QJsonValue(), QStringLiteral("OUT")),
                            P::param(QStringLiteral("plang"), QStringLiteral("NUMBER"), 1),
                            P::param(QStringLiteral("pcode"), QStringLiteral("CHAR"), QStringLiteral("xq1")),
                            P::param(QStringLiteral("pdescription"), QStringLiteral("CHAR"), QStringLiteral("Teszt"))};
    EXPECT_TRUE(errorMessage(admin->sql(QStringLiteral("insert into belso_kts (b_kts_id, b_kts_code) values "
                                                       "(99001, 'XQ2')")))
                    .contains(QLatin1String("belso_kts")));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    EXPECT_TRUE(errorMessage(nagyb->procedure(QStringLiteral("INSERT_B_KTS"), params))
                    .contains(QLatin1String("internal_costcovers")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from belso_kts where b_kts_code in ('XQ1', 'XQ2')")),
              QStringLiteral("0"));
    EXPECT_EQ(errorMessage(admin->procedure(QStringLiteral("INSERT_B_KTS"), params)), QString());
    EXPECT_EQ(value(QStringLiteral("select count(*) from belso_kts where b_kts_code = 'XQ1'")), QStringLiteral("1"));
}

// The registers the books read (the chart, the VAT codes, the accounting partners) are
// written through client SQL only under the right of the window that keeps each: nagyb
// renumbers no account, zeroes no VAT rate and changes no partner's tax number; the
// accountant, who keeps the chart and the partners, still may.
TEST_F(BookDoorsTest, TheRegistersTheBooksReadAreWrittenOnlyUnderTheRightOfTheirWindow)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(nagyb && kissa);
    const QByteArray before = bdRegistersChecksum(server.databaseFile());
    const struct
    {
        const char *sql, *right;
    } cases[] = {
        {"update fokonyvi_karton set fkv_szamlaszam = '999' where fkv_szamlaszam = '311'", "konyvfunc_szlatuk_edit"},
        {"delete from fokonyvi_karton where fkv_szamlaszam = '311'", "konyvfunc_szlatuk_edit"},
        {"update k_afakodok set k_afakod_erteke = 0", "konyvfunc_afakod_edit"},
        {"update konyvelesi_cimek set knyvcim_adoszam = '11111111-1-11' where knyvcim_id = 1",
         "konyvfunc_partnerek_edit"},
        {"insert into konyvelesi_cimek (knyvcim_id, knyvcim_nev) values (990001, 'Álpartner')",
         "konyvfunc_partnerek_edit"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const QString message = errorMessage(nagyb->sql(QString::fromLatin1(c.sql)));
        EXPECT_TRUE(message.contains(QLatin1String(c.right))) << message.toStdString();
    }
    const QString generic = errorMessage(nagyb->procedure(
        QStringLiteral("UPDATE_K_AFAKODOK"), {bdParam("pk_afakod_id", 1), bdParam("pk_afakod_erteke", 0)}));
    EXPECT_TRUE(generic.contains(QStringLiteral("konyvfunc_afakod_edit"))) << generic.toStdString();
    EXPECT_EQ(bdRegistersChecksum(server.databaseFile()).toStdString(), before.toStdString());
    for (const char *sql : {"update fokonyvi_karton set fkv_megnevezes = fkv_megnevezes where 1 = 0",
                            "update konyvelesi_cimek set knyvcim_adoszam = knyvcim_adoszam where 1 = 0"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(errorMessage(kissa->sql(QString::fromLatin1(sql))), QString());
    }
}

// The server's SQL functions that read the ledger read it for the statement that calls them:
// under the books' read rule, as the statement's own reads are.
TEST_F(BookDoorsTest, TheServersFunctionsReadTheBooksUnderTheBooksReadRule)
{
    auto kissa = login(QStringLiteral("kissa"));
    auto nagyb = login(QStringLiteral("nagyb"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(kissa && nagyb && vargae);
    const QString row = value(QStringLiteral("select min(k_bm98_id) from k_bm98_riport_new where adat_tipus = 'F'"));
    ASSERT_FALSE(row.isEmpty());
    const QString sums[] = {
        QStringLiteral("select fkv_forg_sum('311', '2000-01-01', '2099-12-31', 1) from dual"),
        QStringLiteral("select get_fkv_bmiline_sumosszeg(%1, '2000-01-01', '2099-12-31') from dual").arg(row),
    };
    for (const QString &sql : sums) {
        SCOPED_TRACE(sql.toStdString());
        for (RpcTestClient *who : {nagyb.get(), vargae.get()}) {
            const QJsonObject reply = who->query(sql);
            const QString message = errorMessage(reply);
            EXPECT_TRUE(message.contains(QStringLiteral("fkv_forgalom")) &&
                        message.contains(QStringLiteral("könyvelés része")))
                << message.toStdString();
            EXPECT_TRUE(bdRows(reply).isEmpty());
        }
        const QList<QStringList> rows = bdRows(kissa->query(sql));
        ASSERT_EQ(rows.size(), 1) << errorMessage(kissa->query(sql)).toStdString();
    }
    const double direct = bdRows(kissa->query(QStringLiteral(
                                     "select coalesce(sum(case when kont_t_k = 'T' then kont_osszeg else -kont_osszeg "
                                     "end), 0) from fkv_forgalom where kont_status = 'K' and ki_javit is null and "
                                     "kit_javit is null and dim1_kont_fkv_szam like '311%'")))
                              .value(0)
                              .value(0)
                              .toDouble();
    EXPECT_EQ(bdRows(kissa->query(sums[0])).value(0).value(0).toDouble(), direct);
    // A statement that calls no such function is as it was for a user without the right.
    EXPECT_EQ(errorMessage(nagyb->query(QStringLiteral("select nvl(max(name), '-') from demo_country"))), QString());
}

// A part of a negative account item (a credit of the customer) moves to another partner with
// the negative amount the transfer window sends: the source item is offset by the part and
// the target partner gets it as a credit. A part of the other sign is refused.
TEST_F(BookDoorsTest, APartOfANegativeAccountItemMovesToAnotherPartner)
{
    const QJsonObject credit = admin->procedure(
        QStringLiteral("pkg_comp_misc_document.insert_misc_document"),
        {bdParam("pcustomer_account_type_id", 1), bdParam("pcustomer_id", 10001), bdParam("ppretence_id", 31002),
         bdParam("pdocument_date", bdDay(today())), bdParam("pdocument_amount", -30000),
         bdParam("pcurrency_iso_code", "HUF"), bdParam("pmemo", "Túlfizetés"), bdOut("pguid", "CHAR")});
    ASSERT_TRUE(errorMessage(credit).isEmpty()) << errorMessage(credit).toStdString();
    const QString item =
        value(QStringLiteral("select acc_guid from misc_document where id = (select max(id) from misc_document)"));
    ASSERT_FALSE(item.isEmpty());
    const auto transfer = [&](double amount) {
        return errorMessage(admin->procedure(
            QStringLiteral("pkg_comp_misc_document.write_comp_to_other_customer"),
            {bdParam("psource_account_guid", item), bdParam("pcustomer_id", 10001),
             bdParam("pcustomer_id_to_comp", 10002), bdParam("pamount", amount), bdParam("pamount_curr", amount), bdParam("pcurrency_iso_code", "HUF"),
             bdParam("pdate", bdDay(today())), bdParam("pkomp_type", "K"), bdParam("pdescription", "Átvezetés")}));
    };
    const QByteArray before = books();
    const QString wrongSign = transfer(10000);
    EXPECT_TRUE(wrongSign.contains(QStringLiteral("ORA-20110"))) << wrongSign.toStdString();
    EXPECT_EQ(books().toStdString(), before.toStdString());
    EXPECT_EQ(transfer(-10000), QString());
    const QString moved = QStringLiteral(
        "select nvl(sum(cus_debit_amount), 0) || '/' || nvl(sum(cus_credit_amount), 0) from customer_account where "
        "customer_id = %1 and document_type_id = 6 and comp_document_item_guid = (select max(guid) from kompenzal "
        "where source_account_guid = '%2')");
    EXPECT_EQ(value(moved.arg(10002).arg(item)), QStringLiteral("0/10000"));
    EXPECT_EQ(value(moved.arg(10001).arg(item)), QStringLiteral("10000/0"));
    EXPECT_EQ(value(QStringLiteral("select document_amount from kompenzal where source_account_guid = '%1'").arg(item)),
              QStringLiteral("10000"));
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
              QStringLiteral("OTP-2025/042"));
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
             bdParam("pdim9_knyvcim_id", 1), bdParam("pKONT_BIZSZAM", "OTP-2025/042"), bdOut("pID")});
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

// One door of the books: a write with its day and its amount, the amount it is written
// with when right, and the amount of the wrong sign (none where either sign is right: a
// posting's side gives its direction, a red reversal is negative).
struct BdDoor
{
    const char *name;
    std::function<QString(const QDate &day, const QJsonValue &amount)> write;
    QJsonValue good;
    QJsonValue wrongSign;
    // The text a refused module close gives (the settlement's own, or the module's).
    const char *moduleText;
};

// Every procedure that writes a dated record of the books, with a day of each kind of closed
// period and with amounts that are no numbers: each is refused with a clear error, and the
// books are as they were; with an open day and a right amount the same write goes through.
TEST_F(BookDoorsTest, EveryDatedWriteOfTheBooksKeepsTheClosesAndTakesOnlyNumbers)
{
    const auto closeOf = [&](int kind) {
        return QDate::fromString(
            value(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = %1").arg(kind)),
            Qt::ISODate);
    };
    const QDate yearClose = closeOf(7), periodClose = closeOf(6);
    ASSERT_TRUE(yearClose.isValid() && periodClose > yearClose);
    // The module is closed a little after the ledger's months, so that its days are closed
    // by it alone.
    const QDate moduleClose = periodClose.addDays(20);
    const QJsonObject moved = admin->call(
        QStringLiteral("acc_document.upd_closedate"),
        {QJsonObject{{QStringLiteral("pdate_type"), 4}, {QStringLiteral("pdate"), bdDay(moduleClose)}}});
    ASSERT_TRUE(errorMessage(moved).isEmpty()) << errorMessage(moved).toStdString();
    const QDate open = std::max(moduleClose.addDays(3), today().addDays(-5));
    ASSERT_GT(open, moduleClose);
    const struct
    {
        QDate day;
        const char *text; // nullptr: the door's module close text
    } closed[] = {
        {yearClose.addDays(-10), "A dátum a könyvelési év zárása előtti"},
        {yearClose, "A dátum a könyvelési év zárása előtti"},
        {periodClose, "A dátum a könyvelési időszak zárása előtti"},
        {moduleClose.addDays(-5), nullptr},
    };
    const QJsonValue badAmounts[] = {QStringLiteral("abc"), QStringLiteral(""), QStringLiteral("inf"),
                                     QStringLiteral("nan"), 1e300, QStringLiteral("1.23e29"), 0.001};

    const auto account = [&](const char *number, const QDate &day) {
        return value(QStringLiteral("select fkv_id from fokonyvi_karton where fkv_szamlaszam = '%1' and "
                                    "fkv_ervenyessegiev = %2")
                         .arg(QLatin1String(number))
                         .arg(day.year()))
            .toDouble();
    };
    int serial = 0;
    const auto post = [&](const char *procedure) {
        return [&, procedure](const QDate &day, const QJsonValue &amount) {
            return errorMessage(admin->procedure(
                QString::fromLatin1(procedure),
                {bdParam("pT_SZLAFEJ_ID", QStringLiteral("001.S9520%1").arg(++serial)), bdParam("pBIZONYLATTIPUS", "S"),
                 bdParam("pDIM2_KONT_DATUM", bdDay(day)), bdParam("pFKV_ID", account("311", day)),
                 bdParam("pKONT_T_K", "T"), bdParam("pKONT_OSSZEG", amount), bdOut("pID")}));
        };
    };
    const qint64 bank = value(QStringLiteral("select min(bank_id) from bank_rogz")).toLongLong();
    // The cashier keeps the bank statements.
    auto banker = login(QStringLiteral("vargae"));
    ASSERT_TRUE(banker);
    // A statement whose head states a credit of 300, for its lines.
    const QJsonObject statement = banker->procedure(
        QStringLiteral("EBANK_STATEMENT_HEAD_INS"),
        {bdParam("pBANK_ID", double(bank)), bdParam("pSTATEMENT_NUMBER", 95200), bdParam("pSTATEMENT_DATE", bdDay(open)),
         bdParam("pOPEN_VALUE", 1000), bdParam("pCREDIT", 300), bdParam("pDEBIT", 0), bdParam("pCLOSE_VALUE", 1300),
         bdOut("pHEAD_ID")});
    ASSERT_TRUE(errorMessage(statement).isEmpty()) << errorMessage(statement).toStdString();
    const double statementId = value(QStringLiteral("select max(head_id) from ebank_statement_head")).toDouble();
    const auto misc = [&](const QDate &day, const QJsonValue &amount, int title = 31001) {
        const QJsonObject reply = admin->procedure(
            QStringLiteral("pkg_comp_misc_document.insert_misc_document"),
            {bdParam("pcustomer_account_type_id", 1), bdParam("pcustomer_id", 10001), bdParam("ppretence_id", title),
             bdParam("pdocument_date", bdDay(day)), bdParam("pdocument_amount", amount),
             bdParam("pcurrency_iso_code", "HUF"), bdParam("pmemo", "Záráspróba"), bdOut("pguid", "CHAR")});
        return errorMessage(reply);
    };
    // A customer's debit and credit, open, for the settlement and the transfer.
    ASSERT_EQ(misc(open, 5000), QString());
    const QString debitItem = value(QStringLiteral("select acc_guid from misc_document where id = (select max(id) "
                                                   "from misc_document)"));
    ASSERT_EQ(misc(open, -5000, 31002), QString());
    const QString creditItem = value(QStringLiteral("select acc_guid from misc_document where id = (select max(id) "
                                                    "from misc_document)"));
    const QString asset = value(QStringLiteral("select min(id) from targyi_eszk where torolve <> 1"));

    const BdDoor doors[] = {
        {"invoice_document.write_buyer_invoice",
         [&](const QDate &day, const QJsonValue &amount) { return writeInvoice(false, day, amount); }, 1000,
         QJsonValue(), "Zárás megsértése"},
        {"invoice_document.write_supplier_invoice",
         [&](const QDate &day, const QJsonValue &amount) { return writeInvoice(true, day, amount); }, 1000,
         QJsonValue(), "Zárás megsértése"},
        {"fkv_forgalom_new_ins", post("fkv_forgalom_new_ins"), 1000, QJsonValue(), "Zárás megsértése"},
        {"tmp_fkv_forgalom_new_ins", post("tmp_fkv_forgalom_new_ins"), 1000, QJsonValue(), "Zárás megsértése"},
        {"cash_document.write_cash_document",
         [&](const QDate &day, const QJsonValue &amount) {
             const QJsonObject head = admin->procedure(
                 QStringLiteral("PTAR_FEJ_INS_TEMP"),
                 {bdParam("pptar_id", 1), bdParam("pbeki_tipus", "J"), bdParam("pptarfej_datum", bdDay(day)),
                  bdOut("pptarfej_id")});
             if (!errorMessage(head).isEmpty())
                 return errorMessage(head);
             const double temp = value(QStringLiteral("select max(ptarfej_id) from penztar_fej_rogz_temp")).toDouble();
             const QJsonObject item = admin->procedure(
                 QStringLiteral("PTAR_TET_INS_TEMP"),
                 {bdParam("pptarfej_id", temp), bdParam("pbeki_tipus", "J"), bdParam("pptorzs_megnevezes", "Próba"),
                  bdParam("pptorzs_osszeg", amount), bdParam("pptorzs_dev_osszeg", amount), bdParam("pdevizanem_id", 1)});
             if (!errorMessage(item).isEmpty())
                 return errorMessage(item);
             return write(*admin, qint64(temp));
         },
         1000, -1000, "Zárás megsértése"},
        {"BANK_FEJ_INS_TEMP",
         [&](const QDate &day, const QJsonValue &amount) {
             return errorMessage(banker->procedure(
                 QStringLiteral("BANK_FEJ_INS_TEMP"),
                 {bdParam("pbank_id", double(bank)), bdParam("pbankfej_bizszama", 95300 + ++serial),
                  bdParam("pbankfej_datum", bdDay(day)), bdParam("pbankfej_nyitoegyenleg", 1000),
                  bdParam("pbankfej_terheles", amount), bdParam("pbankfej_jovairas", 0)}));
         },
         100, -5, "Zárás megsértése"},
        {"EBANK_STATEMENT_HEAD_INS",
         [&](const QDate &day, const QJsonValue &amount) {
             return errorMessage(banker->procedure(
                 QStringLiteral("EBANK_STATEMENT_HEAD_INS"),
                 {bdParam("pBANK_ID", double(bank)), bdParam("pSTATEMENT_NUMBER", 95400 + ++serial),
                  bdParam("pSTATEMENT_DATE", bdDay(day)), bdParam("pOPEN_VALUE", 1000), bdParam("pCREDIT", amount),
                  bdParam("pDEBIT", 0), bdParam("pCLOSE_VALUE", 1300), bdOut("pHEAD_ID")}));
         },
         300, -5, "Zárás megsértése"},
        {"EBANK_STATEMENT_ITEM_INS",
         [&](const QDate &day, const QJsonValue &amount) {
             return errorMessage(banker->procedure(
                 QStringLiteral("EBANK_STATEMENT_ITEM_INS"),
                 {bdParam("pHEAD_ID", statementId), bdParam("pPOSITION", 1), bdParam("pACCOUNTING_CODE", "J"),
                  bdParam("pACCOUNTING_VALUE", amount), bdParam("pACCOUNTING_CURR_CODE", "HUF"),
                  bdParam("pVALUTA_DATE", bdDay(day)), bdParam("pPROCESS_DATE", bdDay(day)), bdOut("pITEM_ID")}));
         },
         300, -5, "Zárás megsértése"},
        {"pkg_comp_misc_document.insert_misc_document",
         [&](const QDate &day, const QJsonValue &amount) { return misc(day, amount); }, 1500, -1500,
         "Zárás megsértése"},
        {"current_accounting.a_insert_settlement",
         [&](const QDate &day, const QJsonValue &amount) {
             return errorMessage(admin->call(
                 QStringLiteral("current_accounting.a_insert_settlement"),
                 {QJsonObject{{QStringLiteral("pacc_guid_1"), debitItem},
                              {QStringLiteral("pacc_guid_2"), creditItem},
                              {QStringLiteral("pamount"), amount},
                              {QStringLiteral("pcompensate_date"), day.toString(QStringLiteral("yyyy.MM.dd"))}}}));
         },
         1000, -1000, "A kiegyenlítés dátuma lezárt időszakba esik"},
        {"pkg_comp_misc_document.write_comp_to_other_customer",
         [&](const QDate &day, const QJsonValue &amount) {
             return errorMessage(admin->procedure(
                 QStringLiteral("pkg_comp_misc_document.write_comp_to_other_customer"),
                 {bdParam("psource_account_guid", debitItem), bdParam("pcustomer_id", 10001),
                  bdParam("pcustomer_id_to_comp", 10002), bdParam("pamount", amount), bdParam("pdate", bdDay(day)),
                  bdParam("pkomp_type", "K"), bdParam("pdescription", "Átvezetés")}));
         },
         1000, -1000, "A kiegyenlítés dátuma lezárt időszakba esik"},
        {"TARGYI_FELIRAS_F",
         [&](const QDate &day, const QJsonValue &amount) {
             return errorMessage(admin->procedure(
                 QStringLiteral("TARGYI_FELIRAS_F"),
                 {bdParam("pfejid", asset.toDouble()), bdParam("pmozgaskod", 1),
                  bdParam("pdatumtol", bdDay(day.addDays(-30))), bdParam("pdatumig", bdDay(day)),
                  bdParam("pertek", amount), bdParam("pbrutto", amount)}));
         },
         1000, QJsonValue(), "Zárás megsértése"},
    };
    for (const BdDoor &door : doors) {
        SCOPED_TRACE(door.name);
        for (const auto &c : closed) {
            SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
            const QByteArray before = bdBooksChecksum(server.databaseFile());
            const QString message = door.write(c.day, door.good);
            const QString expected = QString::fromUtf8(c.text ? c.text : door.moduleText);
            EXPECT_TRUE(message.contains(expected)) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("Megadott dátum: ") +
                                         c.day.toString(QStringLiteral("yyyy.MM.dd."))))
                << message.toStdString();
            EXPECT_EQ(bdBooksChecksum(server.databaseFile()).toStdString(), before.toStdString()) << "nothing written";
        }
        QList<QJsonValue> amounts(std::begin(badAmounts), std::end(badAmounts));
        if (!door.wrongSign.isNull())
            amounts << door.wrongSign;
        for (const QJsonValue &amount : amounts) {
            SCOPED_TRACE(amount.toVariant().toString().toStdString());
            const QByteArray before = bdBooksChecksum(server.databaseFile());
            const QString message = door.write(open, amount);
            EXPECT_TRUE(message.contains(QStringLiteral("ORA-201"))) << message.toStdString();
            EXPECT_FALSE(message.contains(QStringLiteral("constraint"), Qt::CaseInsensitive)) << message.toStdString();
            EXPECT_EQ(bdBooksChecksum(server.databaseFile()).toStdString(), before.toStdString()) << "nothing written";
        }
        // The same door open: the refusals were the day's and the amount's.
        const QByteArray before = bdBooksChecksum(server.databaseFile());
        const QString message = door.write(open, door.good);
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        EXPECT_NE(bdBooksChecksum(server.databaseFile()).toStdString(), before.toStdString()) << "written";
    }
}

// A document booked before a close and looked at after it: neither booked with a VAT date
// of the closed VAT period, nor put back after its deletion, nor overwritten by a copy
// received again, nor given another title; the module's changed document of a closed
// period stays as it was. The books are as they were after each refusal.
TEST_F(BookDoorsTest, DocumentsOfAPeriodClosedSinceTheyWereBookedStayAsBooked)
{
    const QDate day = today().addDays(-5);
    const auto account = [&](const char *number) {
        return value(QStringLiteral("select fkv_id from fokonyvi_karton where fkv_szamlaszam = '%1' and "
                                    "fkv_ervenyessegiev = %2")
                         .arg(QLatin1String(number))
                         .arg(day.year()))
            .toDouble();
    };
    const auto book = [&](const char *kind, const QString &id) {
        return run("CHK_AND_KONTIR", {bdParam("pBizTipus", kind), bdParam("pBizID", id), bdOut("pOUT"),
                                      bdOut("perrfkv", "CHAR"), bdOut("perrkont_id")});
    };
    QByteArray before;
    QString message;
    // A miscellaneous document booked in the open period: its copy on the tray, its lines booked.
    const QJsonObject inserted = admin->procedure(
        QStringLiteral("pkg_comp_misc_document.insert_misc_document"),
        {bdParam("pcustomer_account_type_id", 1), bdParam("pcustomer_id", 10001), bdParam("ppretence_id", 31001),
         bdParam("pdocument_date", bdDay(day)), bdParam("pdocument_amount", 777.77),
         bdParam("pcurrency_iso_code", "HUF"), bdParam("pmemo", "Vegyes tétel"), bdOut("pguid", "CHAR")});
    ASSERT_TRUE(errorMessage(inserted).isEmpty()) << errorMessage(inserted).toStdString();
    const QString id = value(QStringLiteral("select max(id) from misc_document"));
    const QString guid = value(QStringLiteral("select guid from misc_document where id = %1").arg(id));
    const QString key = value(QStringLiteral("select t_egyebfej_id from tmp_talca_egyeb_fej where t_egyebfej_kulsoid = 'E%1'").arg(id));
    ASSERT_FALSE(key.isEmpty());
    ASSERT_EQ(run("tmp_EGYEB_KONTIROZO", {bdParam("pt_egyebfej_id", key)}), QString());
    ASSERT_EQ(book("E", key), QString());
    ASSERT_EQ(value(QStringLiteral("select count(*) from fkv_forgalom where t_egyebfej_id = '%1' and kont_status = 'K'").arg(key)).toInt(), 2);
    const QString item = key + QStringLiteral(".1");

    // Changed by the module, it comes to the tray again beside its booked copy, and the
    // differences search shows the change; the ledger keeps what was booked.
    const auto change = [&](const QDate &on, double amount) {
        return run("pkg_comp_misc_document.update_misc_document",
                   {bdParam("pguid", guid), bdParam("pcustomer_id", 10001), bdParam("ppretence_id", 31001),
                    bdParam("pdocument_date", bdDay(on)), bdParam("pdocument_amount", amount),
                    bdParam("pcurrency_iso_code", "HUF"), bdParam("pmemo", "Vegyes tétel"), bdOut("pguid", "CHAR")});
    };
    ASSERT_EQ(change(day, 999.99), QString());
    EXPECT_EQ(value(QStringLiteral("select rtrim(t_biz_all_azonosito) from tmp_talca_egyeb_fej where t_egyebfej_id = '%1'").arg(key)),
              QStringLiteral("T"));
    ASSERT_EQ(run("BIZONYLAT_ELTERES_KERESO", {bdParam("PTYPE", "E"), bdParam("PID", key), bdParam("Plang_id", 1)}),
              QString());
    EXPECT_EQ(value(QStringLiteral("select count(*) from alter_data_table where data_type = 'E' and rec_id = '%1' and "
                                   "torzs_rec_id = '%1.1' and alter_data_sold = '999.99' and alter_data_snew = "
                                   "'777.77' and alter_scol = 't_etorzs_osszeg'")
                        .arg(key))
                  .toInt(),
              1) // the item's amount, received against booked
        << value(QStringLiteral("select group_concat(alter_scol || '=' || alter_data_sold || '/' || alter_data_snew, '; ') "
                                "from alter_data_table where rec_id = '%1'")
                     .arg(key))
               .toStdString();
    EXPECT_EQ(value(QStringLiteral("select sum(kont_osszeg) from fkv_forgalom where t_egyebfej_id = '%1' and kont_t_k = 'T'").arg(key)).toDouble(),
              777.77);

    // An invoice's two lines with their VAT date, open when posted.
    for (const auto &[number, side] : {std::pair{"311", "T"}, std::pair{"911", "K"}}) {
        const QString message =
            run("fkv_forgalom_new_ins",
                {bdParam("pT_SZLAFEJ_ID", "001.S95601"), bdParam("pBIZONYLATTIPUS", "S"),
                 bdParam("pDIM2_KONT_DATUM", bdDay(day)), bdParam("pkont_afadat", bdDay(day)),
                 bdParam("pFKV_ID", account(number)), bdParam("pKONT_T_K", side), bdParam("pKONT_OSSZEG", 1270),
                 bdOut("pID")});
        ASSERT_EQ(message, QString());
    }
    moveClose(5, day);
    before = books();
    message = book("S", QStringLiteral("001.S95601"));
    EXPECT_TRUE(message.contains(QStringLiteral("Az ÁFA dátum lezárt ÁFA időszakba esik!"))) << message.toStdString();
    EXPECT_EQ(books(), before);

    // The period closes over the documents' day.
    moveClose(6, day);
    const QString periodClosed = QStringLiteral("A dátum a könyvelési időszak zárása előtti");
    struct
    {
        const char *what;
        std::function<QString()> call;
    } const refused[] = {
        {"move_tmp_2_BOOK", [&] { return run("move_tmp_2_BOOK", {bdParam("pTYPE", "E"), bdParam("pid", key)}); }},
        {"UPDATE_BIZONYLAT_JOGCIM",
         [&] {
             return run("UPDATE_BIZONYLAT_JOGCIM",
                        {bdParam("pfej_ID", key), bdParam("pbiz_id", item), bdParam("ptype", "E"),
                         bdParam("pk_jogc_id", value(QStringLiteral("select min(k_jogc_id) from k_jogcimek")))});
         }},
        {"update_misc_document", [&] { return change(day.addDays(3), 555.55); }},
        {"tmp_EGYEB_KONTIROZO", [&] { return run("tmp_EGYEB_KONTIROZO", {bdParam("pt_egyebfej_id", key)}); }},
        {"DELETE_TALCA_BIZONYLAT",
         [&] {
             return run("DELETE_TALCA_BIZONYLAT",
                        {bdParam("pKTS_ID", key), bdParam("pTYPE", "E"), bdParam("pfej", "F"), bdParam("pTMP", "N")});
         }},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.what);
        before = books();
        message = r.call();
        EXPECT_TRUE(message.contains(periodClosed)) << message.toStdString();
        EXPECT_EQ(books(), before);
    }
}

// A deleted document asked for again comes back only into an open period.
TEST_F(BookDoorsTest, ADeletedDocumentIsNotPutBackIntoAPeriodClosedSinceItsDeletion)
{
    const QString key = QStringLiteral("001.S0001");
    const QString day = value(QStringLiteral("select substr(max(dim2_kont_datum), 1, 10) from fkv_forgalom where t_szlafej_id = '%1'").arg(key));
    ASSERT_FALSE(day.isEmpty());
    const auto remove = [&] {
        return run("DELETE_TALCA_BIZONYLAT",
                   {bdParam("pKTS_ID", key), bdParam("pTYPE", "S"), bdParam("pfej", "F"), bdParam("pTMP", "N")});
    };
    ASSERT_EQ(remove(), QString());
    ASSERT_EQ(value(QStringLiteral("select count(*) from fkv_forgalom where t_szlafej_id = '%1'").arg(key)).toInt(), 0);
    moveClose(6, QDate::fromString(day, Qt::ISODate));
    const QByteArray before = books();
    const QString message = remove();
    EXPECT_TRUE(message.contains(QStringLiteral("A dátum a könyvelési időszak zárása előtti"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("ORA-20001"))) << message.toStdString();
    EXPECT_EQ(books(), before);
    EXPECT_EQ(value(QStringLiteral("select count(*) from fkv_forgalom where t_szlafej_id = '%1'").arg(key)).toInt(), 0);
}

// A written cash document: only a manual one is redated or renumbered, never out of or into
// a closed period; an item keeps its amount, whatever is sent for it.
TEST_F(BookDoorsTest, AWrittenCashDocumentIsChangedOnlyWithinItsRules)
{
    const QDate day = today().addDays(-2);
    const QJsonObject head = admin->procedure(
        QStringLiteral("PTAR_FEJ_INS_TEMP"),
        {bdParam("pptar_id", 1), bdParam("pbeki_tipus", "J"), bdParam("pptarfej_datum", bdDay(day)),
         bdParam("pkezi_bizonylat", "y"), bdParam("pptarfej_bizszama", "KEZI-95701"), bdOut("pptarfej_id")});
    ASSERT_TRUE(errorMessage(head).isEmpty()) << errorMessage(head).toStdString();
    const qint64 temp = value(QStringLiteral("select max(ptarfej_id) from penztar_fej_rogz_temp")).toLongLong();
    ASSERT_EQ(run("PTAR_TET_INS_TEMP",
                  {bdParam("pptarfej_id", double(temp)), bdParam("pbeki_tipus", "J"), bdParam("pptorzs_megnevezes", "Befizetés"),
                   bdParam("pptorzs_osszeg", 2500), bdParam("pptorzs_dev_osszeg", 2500), bdParam("pdevizanem_id", 1)}),
              QString());
    ASSERT_EQ(write(*admin, temp), QString());
    const QString guid = value(QStringLiteral("select document_guid from cash_doc_cache where document_number = 'KEZI-95701'"));
    const QString itemGuid = value(QStringLiteral("select guid from cash_doc_cache_item where document_guid = '%1'").arg(guid));
    ASSERT_FALSE(guid.isEmpty() || itemGuid.isEmpty());
    const auto redate = [&](const QString &document, const QDate &on, const char *number) {
        return run("pkg_cash_document.update_cash_document",
                   {bdParam("pguid", document), bdParam("pdocument_number", number), bdParam("pdocument_date", bdDay(on)),
                    bdParam("pmemo", "Átírva")});
    };
    const QDate yearClosed = QDate::fromString(
        value(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = 7")), Qt::ISODate);
    QByteArray before = books();
    QString message = redate(guid, yearClosed.addDays(-3), "KEZI-95701");
    EXPECT_TRUE(message.contains(QStringLiteral("A dátum a könyvelési év zárása előtti"))) << message.toStdString();
    EXPECT_EQ(books(), before);
    // The desk's own document keeps its number and date.
    const QString own = value(QStringLiteral("select min(document_guid) from cash_doc_cache where "
                                             "is_manually_recorded_document is null"));
    message = redate(own, day, "PB-KEZI");
    EXPECT_TRUE(message.contains(QStringLiteral("ORA-20444"))) << message.toStdString();
    EXPECT_EQ(books(), before);
    EXPECT_EQ(redate(guid, day.addDays(1), "KEZI-95702"), QString());
    EXPECT_EQ(value(QStringLiteral("select document_number || ' ' || substr(document_date, 1, 10) from cash_doc_cache "
                                   "where document_guid = '%1'").arg(guid)),
              QStringLiteral("KEZI-95702 ") + day.addDays(1).toString(Qt::ISODate));

    const auto item = [&](const QJsonValue &amount) {
        return run("pkg_cash_document.update_cash_document_item",
                   {bdParam("pguid", itemGuid), bdParam("pitem_description", "Befizetés"), bdParam("prate_amount", 1),
                    bdParam("pitem_amount", amount), bdParam("pcommit", "y")});
    };
    for (const QJsonValue &amount : {QJsonValue(QStringLiteral("abc")), QJsonValue(QStringLiteral("inf")),
                                     QJsonValue(QStringLiteral("nan")), QJsonValue(1e300), QJsonValue(1.23e29),
                                     QJsonValue(0.001), QJsonValue(-5), QJsonValue(2600)}) {
        SCOPED_TRACE(amount.toVariant().toString().toStdString());
        before = books();
        message = item(amount);
        EXPECT_TRUE(message.contains(QStringLiteral("ORA-20110"))) << message.toStdString();
        EXPECT_EQ(books(), before);
    }
    EXPECT_EQ(item(2500), QString());
    EXPECT_EQ(value(QStringLiteral("select document_amount || '/' || (select sum(item_amount_f) from cash_doc_cache_item "
                                   "where document_guid = '%1') from cash_doc_cache where document_guid = '%1'")
                        .arg(guid)),
              QStringLiteral("2500/2500"));
}

// The demo's books as scripts/run makes them: every booked document's debits equal its
// credits, and every document waiting on the staging tray (an incomplete one, and a copy of
// one the books hold booked, which the differences window takes, aside) is taken over by
// the pre-posting with lines proposed for each item, balanced and ready to book.
TEST_F(BookDoorsTest, TheDemosBooksBalanceAndItsStagedDocumentsProposeTheirLines)
{
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    const auto rows = [&](const QString &sql) { return bdRows(kissa->query(sql)); };
    // A document is its tray key, else its kind and number.
    const QString documents = QStringLiteral(
        "select coalesce(t_szlafej_id, t_ptarfej_id, t_bankfej_id, t_befej_id, t_egyebfej_id, 'V' || "
        "k_vegyes_fejid, bizonylattipus || ':' || kont_bizszam) d, sum(case when kont_t_k = 'T' then kont_osszeg "
        "else 0 end) t, sum(case when kont_t_k = 'K' then kont_osszeg else 0 end) k from fkv_forgalom where "
        "kont_status = 'K' and coalesce(t_szlafej_id, t_ptarfej_id, t_bankfej_id, t_befej_id, t_egyebfej_id, "
        "k_vegyes_fejid, bizonylattipus) is not null group by 1");
    const QList<QStringList> booked = rows(documents);
    ASSERT_GT(booked.size(), 10);
    QStringList unbalanced;
    for (const QStringList &d : booked)
        if (std::abs(d.at(1).toDouble() - d.at(2).toDouble()) > 0.005)
            unbalanced << d.join(u' ');
    EXPECT_TRUE(unbalanced.isEmpty()) << unbalanced.join(QStringLiteral("; ")).toStdString();
    // The booked lines of no tray document and no kind, if any, balance by their number, on
    // both sides.
    const QList<QStringList> loose = rows(QStringLiteral(
        "select kont_bizszam, sum(case when kont_t_k = 'T' then kont_osszeg else 0 end), sum(case when "
        "kont_t_k = "
        "'K' then kont_osszeg else 0 end), count(distinct kont_t_k) from fkv_forgalom where kont_status = "
        "'K' and "
        "coalesce(t_szlafej_id, t_ptarfej_id, t_bankfej_id, t_befej_id, t_egyebfej_id, k_vegyes_fejid, "
        "bizonylattipus) is null group by 1 order by 1"));
    QStringList looseNumbers;
    for (const QStringList &d : loose) {
        looseNumbers << d.at(0);
        EXPECT_NEAR(d.at(1).toDouble(), d.at(2).toDouble(), 0.005) << d.join(u' ').toStdString();
        EXPECT_EQ(d.at(3), QStringLiteral("2")) << d.join(u' ').toStdString();
    }
    // The VAT items of the month before (BE-0077, SZ-0412, SZ-0419) are booked as invoices of
    // the tray, as the other seeded invoices are: each balances under its tray document.
    for (const char *number : {"BE-0077", "SZ-0412", "SZ-0419"})
        EXPECT_FALSE(looseNumbers.contains(QLatin1String(number))) << number;
    for (const char *named : {"001.S34201", "001.S34202", "37501", "37503", "37505", "37506", "001.S31006",
                              "001.S31011", "001.S34901", "001.S34902", "001.S34903"}) {
        SCOPED_TRACE(named);
        const QList<QStringList> sides = rows(
            QStringLiteral("select count(distinct kont_t_k) from fkv_forgalom where kont_status = 'K' and "
                           "t_szlafej_id = '%1'")
                .arg(QLatin1String(named)));
        ASSERT_FALSE(sides.isEmpty());
        EXPECT_EQ(sides.first().first(), QStringLiteral("2"));
    }

    const struct
    {
        const char *procedure, *param, *head, *items, *key;
    } kinds[] = {
        {"tmp_SZAMLA_KONTIROZO", "pt_szlafej_id", "talca_szamla_fej", "talca_szamla_torzs", "t_szlafej_id"},
        {"tmp_PENZTAR_KONTIROZO", "pt_ptarfej_id", "talca_penztar_fej", "talca_penztar_torzs", "t_ptarfej_id"},
        {"tmp_BANK_KONTIROZO", "pt_bankfej_id", "talca_bank_fej", "talca_bank_torzs", "t_bankfej_id"},
        {"tmp_BELSOBIZ_KONTIROZO", "pt_befej_id", "talca_belsobiz_fej", "talca_belsobiz_torzs", "t_befej_id"},
        {"tmp_EGYEB_KONTIROZO", "pt_egyebfej_id", "talca_egyeb_fej", "talca_egyeb_torzs", "t_egyebfej_id"},
    };
    int staged = 0;
    for (const auto &k : kinds) {
        for (const QStringList &doc :
             rows(QStringLiteral("select h.%1, (select count(*) from tmp_%2 i where i.%1 = h.%1) from tmp_%3 h "
                                 "where nvl(rtrim(h.t_biz_all_azonosito), ' ') <> 'H' and not exists (select 1 "
                                 "from fkv_forgalom f where f.%1 = h.%1 and f.kont_status = 'K') order by 1")
                      .arg(QLatin1String(k.key), QLatin1String(k.items), QLatin1String(k.head)))) {
            const QString id = doc.at(0);
            SCOPED_TRACE(id.toStdString());
            ++staged;
            EXPECT_GT(doc.at(1).toInt(), 0) << "a staged document without items";
            const QJsonObject taken =
                kissa->procedure(QString::fromLatin1(k.procedure), {bdParam(k.param, id)});
            ASSERT_TRUE(errorMessage(taken).isEmpty()) << errorMessage(taken).toStdString();
            const QList<QStringList> lines = rows(
                QStringLiteral("select count(*), sum(case when kont_t_k = 'T' then kont_osszeg else 0 end), "
                               "sum(case when kont_t_k = 'K' then kont_osszeg else 0 end), count(distinct %2), "
                               "(select count(*) from %3 where %1 = '%4') from fkv_forgalom where %1 = '%4' and "
                               "kont_status = 'N'")
                    .arg(QLatin1String(k.key))
                    .arg(QLatin1String(k.key) == QLatin1String("t_szlafej_id")   ? QStringLiteral("t_sztorzs_id")
                         : QLatin1String(k.key) == QLatin1String("t_ptarfej_id") ? QStringLiteral("t_ptorzs_id")
                         : QLatin1String(k.key) == QLatin1String("t_bankfej_id") ? QStringLiteral("t_btorzs_id")
                         : QLatin1String(k.key) == QLatin1String("t_befej_id")   ? QStringLiteral("t_betorz_id")
                                                                                 : QStringLiteral("t_etorzs_id"))
                    .arg(QLatin1String(k.items), id));
            ASSERT_FALSE(lines.isEmpty());
            const QStringList &l = lines.first();
            EXPECT_GE(l.at(0).toInt(), 2);
            EXPECT_NEAR(l.at(1).toDouble(), l.at(2).toDouble(), 0.005);
            EXPECT_GT(l.at(1).toDouble(), 0);
            // Every item has its lines.
            EXPECT_EQ(l.at(3), l.at(4));
        }
    }
    EXPECT_GE(staged, 7);
}

// The demo's VAT lines as scripts/run makes them: each names the invoice of its number on
// the tray, that invoice's partner and its site, and no document number is booked twice: the
// booked lines of a number are one document's, of one day, and an invoice's customer or
// supplier side is booked once.
TEST_F(BookDoorsTest, EachBookedVatLineNamesItsInvoiceAndPartnerAndNoNumberIsBookedTwice)
{
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    const auto rows = [&](const QString &sql) { return bdRows(kissa->query(sql)); };
    const QList<QStringList> vat =
        rows(QStringLiteral("select f.kont_id, f.kont_bizszam, f.dim9_knyvcim_id, f.t_szlafej_id, "
                            "h.t_szlafej_bizszama, h.knyvcim_id, f.dim4_kont_telephely, h.t_szlafej_telephely "
                            "from fkv_forgalom f left join talca_szamla_fej h on h.t_szlafej_id = "
                            "f.t_szlafej_id where f.kont_status = "
                            "'K' and f.dim1_kont_fkv_szam in ('466', '467') order by f.kont_id"));
    ASSERT_GE(vat.size(), 10);
    QStringList numbers;
    for (const QStringList &line : vat) {
        SCOPED_TRACE(line.join(u' ').toStdString());
        numbers << line.at(1);
        EXPECT_FALSE(line.at(2).isEmpty()) << "no partner";
        EXPECT_FALSE(line.at(3).isEmpty()) << "no tray document";
        EXPECT_EQ(line.at(4), line.at(1)) << "the tray document of another number, or none";
        EXPECT_EQ(line.at(5), line.at(2)) << "another partner than its invoice's";
        EXPECT_FALSE(line.at(6).isEmpty()) << "no site";
        EXPECT_EQ(line.at(6), line.at(7)) << "another site than its invoice's";
    }
    const QList<QStringList> twice = rows(QStringLiteral(
        "select kont_bizszam, count(distinct coalesce(t_szlafej_id, t_ptarfej_id, t_bankfej_id, t_befej_id, "
        "t_egyebfej_id, 'V' || k_vegyes_fejid, '-')), count(distinct substr(dim2_kont_datum, 1, 10)) from "
        "fkv_forgalom where kont_status = 'K' group by kont_bizszam having count(distinct "
        "coalesce(t_szlafej_id, "
        "t_ptarfej_id, t_bankfej_id, t_befej_id, t_egyebfej_id, 'V' || k_vegyes_fejid, '-')) > 1 or "
        "count(distinct "
        "substr(dim2_kont_datum, 1, 10)) > 1 order by 1"));
    QStringList bookedTwice;
    for (const QStringList &d : twice)
        bookedTwice << d.join(u' ');
    EXPECT_TRUE(bookedTwice.isEmpty()) << bookedTwice.join(QStringLiteral("; ")).toStdString();
    // The invoices of the customer accounts and of the partner balance report.
    for (const char *number :
         {"SZ-2026/00412", "SZ-2026/00455", "SZ-2026/00477", "SZ-2026/00489", "SZ-2026/00502", "AT-88231"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(numbers.count(QLatin1String(number)), 1);
        EXPECT_EQ(rows(QStringLiteral(
                           "select count(*) from fkv_forgalom where kont_status = 'K' and kont_bizszam = "
                           "'%1' and dim1_kont_fkv_szam in ('311', '454')")
                           .arg(QLatin1String(number)))
                      .value(0)
                      .value(0),
                  QStringLiteral("1"));
    }
}

// The period check over every day the demo's booked invoices lie on, as the VAT list and the
// period close run it: none of them is booked with another VAT than its items carry, nor
// with unequal sides, nor left unbooked.
TEST_F(BookDoorsTest, ThePeriodCheckFindsEveryBookedInvoiceOfTheDemoSound)
{
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    const QString first = value(QStringLiteral("select substr(min(t_szlafej_teljdat), 1, 10) from talca_szamla_fej"));
    const QString last = value(QStringLiteral("select substr(max(t_szlafej_teljdat), 1, 10) from talca_szamla_fej"));
    ASSERT_FALSE(first.isEmpty());
    // The booked invoices the check reads, the supplier invoices of the unsettled list among them.
    const QStringList booked =
        value(QStringLiteral("select group_concat(t_szlafej_bizszama, '|') from (select h.t_szlafej_bizszama from "
                             "talca_szamla_fej h where exists (select 1 from fkv_forgalom f where f.t_szlafej_id = "
                             "h.t_szlafej_id and f.kont_status = 'K') order by 1)"))
            .split(u'|');
    for (const char *number : {"RL-2210", "SZA-4471", "SZA-4502", "SZ-2026/00412", "AT-88231"})
        EXPECT_TRUE(booked.contains(QLatin1String(number))) << number;
    const QJsonObject reply = kissa->call(
        QStringLiteral("acc_document.get_Incorrect_accounting"),
        {QJsonObject{{QStringLiteral("date_from"), first},
                     {QStringLiteral("date_to"), last},
                     {QStringLiteral("pname"), QStringLiteral("Hibás könyvelés")},
                     {QStringLiteral("pname_n"), QStringLiteral("Nem könyvelt")},
                     {QStringLiteral("pname_a"), QStringLiteral("Hibás ÁFA érték")},
                     {QStringLiteral("pname_h"), QStringLiteral("Modulból nem került át")}}});
    ASSERT_TRUE(errorMessage(reply).isEmpty()) << errorMessage(reply).toStdString();
    // A corrected copy of a booked invoice that waits on the staging tray (SZ-2025/00133 of the
    // demo's waiting tray) is listed as not taken over yet: no fault of the booking.
    QStringList found;
    for (const QStringList &row : bdRows(reply))
        if (booked.contains(row.value(0)) && row.value(1) != u"Modulból nem került át")
            found << row.value(0) + u'/' + row.value(1);
    EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral("; ")).toStdString();
}

// The change of a written invoice's head (fulfilment, creation and VAT dates, pay type,
// bank) keeps the closes of its old days and of its new ones, and hands the invoice to the
// accounting again: its copy waits on the staging tray with the new head, also after the
// batch took the first one over. A refusal leaves the books as they were.
TEST_F(BookDoorsTest, AWrittenInvoicesHeadChangeKeepsTheClosesAndWaitsOnTheTrayAgain)
{
    const QDate day = today().addDays(-3);
    ASSERT_EQ(writeInvoice(false, day, 1000), QString());
    const qint64 invoice = lastInvoice;
    ASSERT_GT(invoice, 0);
    const QString key =
        value(QStringLiteral("select t_szlafej_id from tmp_talca_szamla_fej where t_szlafej_kulsoid = 'S%1'").arg(invoice));
    ASSERT_FALSE(key.isEmpty());
    // The batch takes it over.
    ASSERT_EQ(run("tmp_SZAMLA_KONTIROZO", {bdParam("pt_szlafej_id", key)}), QString());
    ASSERT_EQ(value(QStringLiteral("select count(*) from tmp_talca_szamla_fej where t_szlafej_id = '%1'").arg(key)),
              QStringLiteral("0"));
    const auto change = [&](const QDate &perform, const QDate &vat) {
        return run("UPDATE_INVOICE_HEAD",
                   {bdParam("pinv_id", double(invoice)), bdParam("pPAYTYPE_ID", 2), bdParam("pMEMO1", "Fejváltozás"),
                    bdParam("pPERFORM_DATE", bdDay(perform)), bdParam("pCREATE_DATE", bdDay(perform)),
                    bdParam("pVAT_DATE", bdDay(vat)), bdParam("pDEADLINE_DATE", bdDay(perform.addDays(8)))});
    };
    const QDate yearClose = QDate::fromString(
        value(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = 7")), Qt::ISODate);
    const QDate periodClose = QDate::fromString(
        value(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = 6")), Qt::ISODate);
    ASSERT_TRUE(yearClose.isValid() && periodClose.isValid());
    // Into a closed year, onto the period's close, a VAT date into a closed VAT period.
    const struct
    {
        QDate perform, vat;
        const char *text;
    } intoClosed[] = {
        {yearClose.addDays(-40), day, "A dátum a könyvelési év zárása előtti"},
        {periodClose, day, "A dátum a könyvelési időszak zárása előtti"},
        {day, yearClose, "Az ÁFA dátum lezárt ÁFA időszakba esik"},
    };
    moveClose(5, yearClose);
    for (const auto &c : intoClosed) {
        SCOPED_TRACE(c.text);
        const QByteArray before = books();
        const QString message = change(c.perform, c.vat);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.text))) << message.toStdString();
        EXPECT_EQ(books().toStdString(), before.toStdString()) << "nothing written";
    }
    // Into an open day: changed, and waiting on the staging tray with the new head.
    const QDate later = today().addDays(-1);
    ASSERT_EQ(change(later, later), QString());
    EXPECT_EQ(value(QStringLiteral("select substr(perform_date, 1, 10) || '/' || paytype_id from invoice where inv_id = %1")
                        .arg(invoice)),
              later.toString(Qt::ISODate) + QStringLiteral("/2"));
    EXPECT_EQ(value(QStringLiteral("select substr(t_szlafej_teljdat, 1, 10) from tmp_talca_szamla_fej where "
                                   "t_szlafej_id = '%1'")
                        .arg(key)),
              later.toString(Qt::ISODate));
    // Out of a day closed since it was written: the module closed on the invoice's day.
    moveClose(4, later);
    const QByteArray before = books();
    const QString message = change(today(), today());
    EXPECT_TRUE(message.contains(QStringLiteral("Zárás megsértése"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Megadott dátum: ") + later.toString(QStringLiteral("yyyy.MM.dd."))))
        << message.toStdString();
    EXPECT_EQ(books().toStdString(), before.toStdString()) << "nothing written";
}

// An opening invoice of the former system (and a vehicle purchase voucher) keeps the closes
// the accounting keeps, not a day of its own: one dated in the closed year or on the period's
// close is refused with the close's breach (-20100), one after them is written.
TEST_F(BookDoorsTest, AnOpeningInvoiceKeepsTheClosesTheAccountingKeeps)
{
    const QDate yearClose = QDate::fromString(
        value(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = 7")), Qt::ISODate);
    const QDate periodClose = QDate::fromString(
        value(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = 6")), Qt::ISODate);
    ASSERT_TRUE(yearClose.isValid() && periodClose.isValid());
    int number = 0;
    const auto opening = [&](const QDate &day) {
        return run("INSERT_OPEN_INVOICE",
                   {bdParam("PINV_TYPE_ID", 21), bdParam("piktatszam", "NYV"),
                    bdParam("pszlaszam", QStringLiteral("R-ZP/%1").arg(++number)), bdParam("pcustomer", 2),
                    bdParam("pperform_date", bdDay(day)), bdParam("pcreate_date", bdDay(day)),
                    bdParam("pDeadline_date", bdDay(day)), bdParam("pPAYTYPE_ID", 2), bdParam("psite", 1),
                    bdParam("pNetto", 10000), bdParam("pbrutto", 12700), bdParam("pcurr_Netto", 10000),
                    bdParam("pcurr_brutto", 12700), bdParam("pcurrency_id", 1), bdParam("prate", 1),
                    bdParam("pbookid", 9602), bdParam("ptax_id", 1), bdParam("pCikknev", "Nyitó vevő tétel"),
                    bdOut("OINVID")});
    };
    for (const QDate &closed : {yearClose.addDays(-100), yearClose, periodClose}) {
        SCOPED_TRACE(closed.toString(Qt::ISODate).toStdString());
        const QByteArray before = books();
        const QString message = opening(closed);
        EXPECT_TRUE(message.contains(QStringLiteral("ORA-20100"))) << message.toStdString();
        EXPECT_EQ(books().toStdString(), before.toStdString()) << "nothing written";
    }
    EXPECT_EQ(opening(periodClose.addDays(1)), QString());
}

// The VAT lists of a closed year are declared for good: neither closed again, reopened nor
// deleted, and the VAT close never goes back before the year's or the period's close (the
// demo's lists of last year, as the VAT list window sends them); a list of an open month
// closes, reopens and goes as before. A posting's VAT date in a closed year is refused even
// where the VAT close lies earlier. Each refusal leaves the books as they were.
TEST_F(BookDoorsTest, TheVatClosesKeepTheClosedYearAndPeriodsDeclared)
{
    const auto closeOf = [&](int kind) {
        return QDate::fromString(
            value(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = %1").arg(kind)),
            Qt::ISODate);
    };
    const QDate yearClose = closeOf(7), periodClose = closeOf(6), vatClose = closeOf(5);
    ASSERT_TRUE(yearClose.isValid() && periodClose > yearClose && vatClose >= periodClose);
    const auto dot = [](const QDate &d) { return d.toString(QStringLiteral("yyyy.MM.dd")); };
    const auto answer = [&](const char *method, const QJsonObject &doc) {
        const QJsonObject reply = admin->call(QString::fromLatin1(method), {doc});
        const QString error = errorMessage(reply);
        return error.isEmpty() ? reply.value(QStringLiteral("result")).toVariant().toString() : error;
    };
    // A list of the closed year of each kind of the register, by its first day.
    const auto listOf = [&](const char *status) {
        return value(QStringLiteral("select list_id from vat_list_rec where tax_head_id = 0 and status = '%1' and "
                                    "substr(from_date, 1, 10) <= '%2' order by from_date desc limit 1")
                         .arg(QLatin1String(status), yearClose.toString(Qt::ISODate)))
            .toDouble();
    };
    const double closedList = listOf("C"), openList = listOf("O");
    ASSERT_GT(closedList, 0);
    ASSERT_GT(openList, 0);
    const QDate nextStart = vatClose.addDays(1);
    const QDate nextEnd = QDate(nextStart.year(), nextStart.month(), nextStart.daysInMonth());
    const auto closeList = [&](double list, const QDate &from, const QDate &to, const QDate &newClose) {
        return answer("acc_document.set_vat_datas",
                      QJsonObject{{QStringLiteral("pdate_from"), dot(from)}, {QStringLiteral("pdate_to"), dot(to)},
                                  {QStringLiteral("phead_tax_id"), 0}, {QStringLiteral("plistupdate"), list > 0 ? 1 : 0},
                                  {QStringLiteral("plist_id"), list}, {QStringLiteral("acc"), QStringLiteral("y")},
                                  {QStringLiteral("pdate_type"), 5}, {QStringLiteral("pdate"), dot(newClose)}});
    };
    const auto listStart = [&](double list) {
        return QDate::fromString(
            value(QStringLiteral("select substr(from_date, 1, 10) from vat_list_rec where list_id = %1").arg(list)),
            Qt::ISODate);
    };
    const QDate openStart = listStart(openList);
    const struct
    {
        const char *what;
        std::function<QString()> call;
    } refused[] = {
        {"the closed year's open list closed, the VAT close into that year",
         [&] { return closeList(openList, openStart, openStart.addMonths(1).addDays(-1), QDate(yearClose.year() - 1, 1, 31)); }},
        {"the closed year's closed list reopened",
         [&] {
             return answer("acc_document.set_reopenvat_datas",
                           QJsonObject{{QStringLiteral("plist_id"), closedList}, {QStringLiteral("plistupdate"), 0},
                                       {QStringLiteral("acc"), QStringLiteral("y")}, {QStringLiteral("pdate_type"), 5},
                                       {QStringLiteral("pdate_v"), dot(listStart(closedList).addDays(-1))}});
         }},
        {"the closed year's closed list deleted",
         [&] {
             return answer("acc_document.vat_listrec_delete",
                           QJsonObject{{QStringLiteral("plist_id"), closedList}, {QStringLiteral("acc"), QStringLiteral("y")},
                                       {QStringLiteral("pdate"), dot(listStart(closedList).addDays(-1))}});
         }},
        {"an open month's list closed, the VAT close into the closed year",
         [&] { return closeList(0, nextStart, nextEnd, yearClose.addDays(-20)); }},
        {"an open month's list closed, the VAT close before the period's close",
         [&] { return closeList(0, nextStart, nextEnd, periodClose.addDays(-1)); }},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.what);
        const QByteArray before = books();
        const QString message = r.call();
        EXPECT_NE(message, QStringLiteral("OK"));
        EXPECT_TRUE(message.contains(QStringLiteral("zárása előtti"))) << message.toStdString();
        EXPECT_EQ(books().toStdString(), before.toStdString()) << "nothing written";
        EXPECT_EQ(closeOf(5), vatClose);
    }
    // The open month's list closes with the VAT close at its end, reopens back to the day
    // before it, and goes with the VAT close on the period's close day itself.
    ASSERT_EQ(closeList(0, nextStart, nextEnd, nextEnd), QStringLiteral("OK"));
    EXPECT_EQ(closeOf(5), nextEnd);
    const double made = value(QStringLiteral("select list_id from vat_list_rec where tax_head_id = 0 and "
                                             "substr(from_date, 1, 10) = '%1'")
                                  .arg(nextStart.toString(Qt::ISODate)))
                            .toDouble();
    ASSERT_GT(made, 0);
    EXPECT_EQ(answer("acc_document.set_reopenvat_datas",
                     QJsonObject{{QStringLiteral("plist_id"), made}, {QStringLiteral("plistupdate"), 0},
                                 {QStringLiteral("acc"), QStringLiteral("y")}, {QStringLiteral("pdate_type"), 5},
                                 {QStringLiteral("pdate_v"), dot(vatClose)}}),
              QStringLiteral("OK"));
    EXPECT_EQ(closeOf(5), vatClose);
    EXPECT_EQ(answer("acc_document.vat_listrec_delete",
                     QJsonObject{{QStringLiteral("plist_id"), made}, {QStringLiteral("acc"), QStringLiteral("y")},
                                 {QStringLiteral("pdate"), dot(periodClose)}}),
              QStringLiteral("OK"));
    EXPECT_EQ(closeOf(5), periodClose);

    EXPECT_EQ(closeOf(6), periodClose);
}

// A posting's VAT date keeps the ledger's closes as well as the VAT close: with the
// period closed past the VAT close, a VAT month after the VAT close but inside the closed
// period takes no posting (it is declared with the period), one after both does.
TEST_F(BookDoorsTest, APostingsVatDateKeepsThePeriodCloseBeyondTheVatClose)
{
    const auto closeOf = [&](int kind) {
        return QDate::fromString(
            value(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = %1").arg(kind)),
            Qt::ISODate);
    };
    const QDate vatClose = closeOf(5), day = today();
    ASSERT_TRUE(vatClose.isValid());
    ASSERT_GE(vatClose.daysTo(day), 4);
    const QDate periodClose = vatClose.addDays(vatClose.daysTo(day) / 2);
    moveClose(6, periodClose);
    const double account = value(QStringLiteral("select fkv_id from fokonyvi_karton where fkv_szamlaszam = '311' and "
                                                "fkv_ervenyessegiev = %1")
                                     .arg(day.year()))
                               .toDouble();
    int serial = 0;
    for (const char *procedure : {"fkv_forgalom_new_ins", "tmp_fkv_forgalom_new_ins"}) {
        SCOPED_TRACE(procedure);
        const auto post = [&](const QDate &vatDay) {
            return run(procedure, {bdParam("pT_SZLAFEJ_ID", QStringLiteral("001.S9570%1").arg(++serial)),
                                   bdParam("pBIZONYLATTIPUS", "S"), bdParam("pDIM2_KONT_DATUM", bdDay(day)),
                                   bdParam("pkont_afadat", bdDay(vatDay)), bdParam("pFKV_ID", account),
                                   bdParam("pKONT_T_K", "T"), bdParam("pKONT_OSSZEG", 1270), bdOut("pID")});
        };
        const QByteArray before = books();
        const QString message = post(vatClose.addDays(1));
        EXPECT_TRUE(message.contains(QStringLiteral("A dátum a könyvelési időszak zárása előtti"))) << message.toStdString();
        EXPECT_EQ(books().toStdString(), before.toStdString()) << "nothing written";
        EXPECT_EQ(post(day), QString());
    }
}

// vargae, given a row in the accounting users' register but the right of no window of the
// trays or the ledger, changes neither the trays nor the books through their procedures: the
// booked cash document 002.P0001 and its two ledger lines stay, its item keeps its title. The
// accountant, whose posting window calls them, deletes it.
TEST_F(BookDoorsTest, TheTraysAreChangedOnlyUnderTheRightOfTheWindowThatChangesThem)
{
    ASSERT_TRUE(
        errorMessage(admin->seedSql(QStringLiteral(
                         "insert into k_ugyintezok (k_ugyi_id, login_name, k_ugyi_nev, status) values (78, "
                         "'vargae', 'V E', 'E')")))
            .isEmpty());
    auto vargae = login(QStringLiteral("vargae"));
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(vargae && kissa);
    const QString lines = QStringLiteral(
        "select count(*) from fkv_forgalom where t_ptarfej_id = '002.P0001' and kont_status = 'K'");
    ASSERT_EQ(value(lines), QStringLiteral("2"));
    const QString differences = QStringLiteral("select count(*) from alter_data_table");
    const QString differencesBefore = value(differences);
    const QByteArray before = books();
    const struct
    {
        const char *procedure;
        QJsonArray params;
    } calls[] = {
        {"DELETE_TALCA_BIZONYLAT",
         {bdParam("pKTS_ID", "002.P0001"), bdParam("pTYPE", "P"), bdParam("pfej", "F"),
          bdParam("pTMP", "N")}},
        {"delete_dup_tmp_talca_bizonylat",
         {bdParam("pKTS_ID", "002.P0001"), bdParam("pTYPE", "P"), bdParam("pfej", "F"),
          bdParam("pTMP", "N")}},
        {"UPDATE_BIZONYLAT_JOGCIM",
         {bdParam("pfej_ID", "002.P0001"), bdParam("pbiz_id", "002.P0001.1"), bdParam("ptype", "P"),
          bdParam("pk_jogc_id", "913001")}},
        {"TMP_UPDATE_BIZONYLAT_JOGCIM",
         {bdParam("pfej_ID", "002.P0001"), bdParam("pbiz_id", "002.P0001.1"), bdParam("ptype", "P"),
          bdParam("pk_jogc_id", "913001")}},
        {"ELOKONTIROZ_EGYBIZ",
         {bdParam("pfej_ID", "002.P0001"), bdParam("pbiz_id", "002.P0001.1"), bdParam("ptype", "P"),
          bdParam("ptmp", "N")}},
        {"move_tmp_2_BOOK", {bdParam("pTYPE", "P"), bdParam("pid", "002.P0001")}},
        {"BIZONYLAT_ELTERES_KERESO",
         {bdParam("PTYPE", "P"), bdParam("PID", "002.P0001"), bdParam("Plang_id", 1)}},
        {"DEL_ALTER_DATA", {bdParam("pRec_id", "002.P0001"), bdParam("pData_TYPE", "P")}},
        {"KIEGY_ONE_MAINBIZ_FROM_TKAPCS", {bdParam("pmbizid", "002.P0001"), bdParam("pbiztype", "P")}},
        // The ledger's virtual closing and opening items, which the ledger's reports have made.
        {"VIRT_FKV_NYITAS_ZARAS", {bdParam("pev", today().year() - 1)}},
    };
    for (const auto &c : calls) {
        SCOPED_TRACE(c.procedure);
        const QString message = errorMessage(vargae->procedure(QString::fromLatin1(c.procedure), c.params));
        EXPECT_TRUE(IsRightRefusal(message) &&
                    RefusalNamesRight(message, QStringLiteral("konyvfunc_szla_kontirozhat")))
            << message.toStdString();
    }
    EXPECT_EQ(books().toStdString(), before.toStdString()) << "nothing changed";
    EXPECT_EQ(value(differences), differencesBefore);
    EXPECT_EQ(value(QStringLiteral("select nvl(k_jogc_id, '-') from talca_penztar_torzs where t_ptorzs_id = "
                                   "'002.P0001.1'")),
              QStringLiteral("-"));
    // The accountant deletes the booked document from the books, its lines with it.
    EXPECT_EQ(errorMessage(kissa->procedure(QStringLiteral("DELETE_TALCA_BIZONYLAT"), calls[0].params)),
              QString());
    EXPECT_EQ(value(lines), QStringLiteral("0"));
}

// The opening invoices of the former system are written only by a user holding the rights
// their window asks (neither the workshop's nagyb nor the cashier vargae), with amounts and
// days the books' rules read: each one that is none is refused with a sentence and nothing
// is written; a day in any form of a closed period is refused as closed; a day written
// with spaces around it is taken, stored as the books keep a day.
TEST_F(BookDoorsTest, AnOpeningInvoiceIsWrittenUnderItsWindowsRightWithDaysAndAmountsTheBooksRead)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(nagyb && vargae);
    const QDate yearClose = QDate::fromString(
        value(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = 7")),
        Qt::ISODate);
    ASSERT_TRUE(yearClose.isValid());
    // A day of the closed year whose month and day have one digit each.
    const QDate inClosedYear(yearClose.year(), 6, 5);
    ASSERT_LE(inClosedYear, yearClose);
    const QDate open = today().addDays(-1);
    int number = 0;
    // The window's parameters, one of them replaced; with an invoice, its change.
    const auto opening = [&](RpcTestClient &who, const char *replaced, const QJsonValue &with,
                             qint64 changed = 0) {
        QJsonArray params;
        if (changed > 0)
            params.append(bdParam("pinv_id", double(changed)));
        const std::pair<const char *, QJsonValue> given[] = {
            {"PINV_TYPE_ID", 21},
            {"piktatszam", QStringLiteral("NYV")},
            {"pszlaszam", QStringLiteral("R-OI/%1").arg(++number)},
            {"pcustomer", 2},
            {"pperform_date", bdDay(open)},
            {"pcreate_date", bdDay(open)},
            {"pDeadline_date", bdDay(open.addDays(8))},
            {"pPAYTYPE_ID", 2},
            {"psite", 1},
            {"pNetto", 10000},
            {"pbrutto", 12700},
            {"pcurr_Netto", 10000},
            {"pcurr_brutto", 12700},
            {"pcurrency_id", 1},
            {"prate", 1},
            {"pbookid", 9602},
            {"ptax_id", 1},
            {"pCikknev", QStringLiteral("Nyitó vevő tétel")},
        };
        for (const auto &[name, v] : given)
            params.append(bdParam(name, qstrcmp(name, replaced) == 0 ? with : v));
        if (changed == 0)
            params.append(bdOut("OINVID"));
        return errorMessage(who.procedure(changed > 0 ? QStringLiteral("UPDATE_OPEN_INVOICE")
                                                      : QStringLiteral("INSERT_OPEN_INVOICE"),
                                          params));
    };
    for (RpcTestClient *who : {nagyb.get(), vargae.get()}) {
        const QByteArray before = books();
        const QString message = opening(*who, "", QJsonValue());
        EXPECT_TRUE(IsRightRefusal(message)) << message.toStdString();
        EXPECT_EQ(books().toStdString(), before.toStdString()) << "nothing written";
    }
    const struct
    {
        const char *param;
        QJsonValue value;
        const char *refusal;
    } refused[] = {
        {"pNetto", QStringLiteral("abc"), "ORA-20110: A nettó összeg: az összeg nem szám"},
        {"pbrutto", QStringLiteral(""), "ORA-20110: A bruttó összeg: az összeg hiányzik"},
        {"pcurr_brutto", QStringLiteral("inf"), "ORA-20110: A devizás bruttó összeg: az összeg nem szám"},
        {"pcurr_Netto", QStringLiteral("nan"), "ORA-20110: A devizás nettó összeg: az összeg nem szám"},
        {"pbrutto", QStringLiteral("1e300"), "ORA-20110: A bruttó összeg: az összeg túl nagy"},
        {"pNetto", 1e300, "ORA-20110: A nettó összeg: az összeg túl nagy"},
        {"pcurr_brutto", 0.001, "ORA-20110: A devizás bruttó összeg: az összeg legfeljebb 2 tizedesjegyű"},
        {"prate", QStringLiteral("abc"), "ORA-20110: Az árfolyam: az összeg nem szám"},
        {"prate", 0, "ORA-20110: Az árfolyam: az összegnek nullánál nagyobbnak kell lennie"},
        {"pperform_date", QStringLiteral("abc"),
         "ORA-20114: A teljesítés dátuma: \"abc\" nem érvényes dátum"},
        {"pperform_date", QStringLiteral(""), "ORA-20114: Nincs megadva: A teljesítés dátuma"},
        {"pperform_date", QStringLiteral("2026-02-30"), "ORA-20114: A teljesítés dátuma: \"2026-02-30\" nem"},
        {"pperform_date", open.toString(QStringLiteral("dd.MM.yyyy")), "ORA-20114: A teljesítés dátuma"},
        {"pperform_date", inClosedYear.toString(QStringLiteral("yyyyMMdd")),
         "ORA-20114: A teljesítés dátuma"},
        {"pperform_date", inClosedYear.toString(QStringLiteral("yyyy-M-d")),
         "ORA-20114: A teljesítés dátuma"},
        {"pDeadline_date", QStringLiteral("abc"),
         "ORA-20114: A fizetési határidő: \"abc\" nem érvényes dátum"},
        {"pcreate_date", QStringLiteral("2026-13-01"), "ORA-20114: A kiállítás dátuma"},
        // A day of the closed year in the other form the clients write.
        {"pperform_date", yearClose.toString(QStringLiteral("yyyy.MM.dd.")), "ORA-20100"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(std::string(c.param) + " " + c.value.toVariant().toString().toStdString());
        const QByteArray before = books();
        const QString message = opening(*admin, c.param, c.value);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.refusal))) << message.toStdString();
        EXPECT_EQ(books().toStdString(), before.toStdString()) << "nothing written";
    }
    // A day with spaces around it is written, the day as the books keep it; so is an amount
    // given as a text in its decimals.
    ASSERT_EQ(opening(*admin, "pperform_date", QStringLiteral("  %1 ").arg(open.toString(Qt::ISODate))),
              QString());
    const QString written = QStringLiteral("R-OI/%1").arg(number);
    EXPECT_EQ(
        value(QStringLiteral("select perform_date || '|' || vat_date || '|' || to_pay from invoice where "
                             "filing_prefix = '%1'")
                  .arg(written)),
        bdDay(open) + u'|' + bdDay(open) + QStringLiteral("|12700"));
    ASSERT_EQ(opening(*admin, "pNetto", QStringLiteral("10000.00")), QString());
    // Its change keeps the same rules, and once its day is closed it stays as it is.
    const qint64 invoice =
        value(QStringLiteral("select inv_id from invoice where filing_prefix = '%1'").arg(written))
            .toLongLong();
    ASSERT_GT(invoice, 0);
    const struct
    {
        RpcTestClient *who;
        const char *param;
        QJsonValue value;
        const char *refusal;
    } changes[] = {
        {nagyb.get(), "", QJsonValue(), "Nincsen jogosultsága a(z) \""},
        {admin.get(), "pperform_date", QStringLiteral("abc"), "ORA-20114"},
        {admin.get(), "pcurr_brutto", QStringLiteral("inf"), "ORA-20110"},
        // The module closed on its day: not even moved to today.
        {admin.get(), "pperform_date", bdDay(today()), "ORA-20100"},
    };
    for (const auto &c : changes) {
        if (qstrcmp(c.refusal, "ORA-20100") == 0)
            moveClose(4, open);
        const QByteArray before = books();
        const QString message = opening(*c.who, c.param, c.value, invoice);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.refusal))) << message.toStdString();
        EXPECT_EQ(books().toStdString(), before.toStdString()) << "nothing written";
    }
    EXPECT_EQ(value(QStringLiteral("select perform_date || '|' || to_pay from invoice where inv_id = %1")
                        .arg(invoice)),
              bdDay(open) + QStringLiteral("|12700"));
}

// A written head changes only under the right of the window that changes it, and its days
// go through the books' day rule: what is no day is refused with a sentence and nothing
// changes; a closed year's day is refused in every form it is written in; a day with a space
// before it is taken and stored as the books keep a day.
TEST_F(BookDoorsTest, AWrittenInvoicesHeadTakesOnlyDaysAndKeepsTheClosesInEveryForm)
{
    const QDate day = today().addDays(-3);
    ASSERT_EQ(writeInvoice(false, day, 1000), QString());
    const qint64 invoice = lastInvoice;
    ASSERT_GT(invoice, 0);
    const QDate yearClose = QDate::fromString(
        value(QStringLiteral("select substr(c_date, 1, 10) from acc_close_date where type = 7")),
        Qt::ISODate);
    ASSERT_TRUE(yearClose.isValid());
    const auto change = [&](const char *which, const QJsonValue &given) {
        QJsonArray params{bdParam("pinv_id", double(invoice)), bdParam("pPAYTYPE_ID", 2),
                          bdParam("pMEMO1", "Fejváltozás")};
        for (const char *name : {"pPERFORM_DATE", "pCREATE_DATE", "pVAT_DATE", "pDEADLINE_DATE"})
            params.append(bdParam(name, qstrcmp(name, which) == 0 ? given : QJsonValue(bdDay(day))));
        return run("UPDATE_INVOICE_HEAD", params);
    };
    // A day of the closed year whose month and day have one digit each.
    const QDate closed(yearClose.year(), 6, 5);
    ASSERT_LE(closed, yearClose);
    const struct
    {
        const char *param;
        QString given;
        const char *refusal;
    } refused[] = {
        {"pPERFORM_DATE", QStringLiteral("abc"),
         "ORA-20114: A teljesítés dátuma: \"abc\" nem érvényes dátum"},
        {"pPERFORM_DATE", QString(), "ORA-20114: Nincs megadva: A teljesítés dátuma"},
        {"pPERFORM_DATE", QStringLiteral("2026-02-30"), "ORA-20114: A teljesítés dátuma"},
        {"pPERFORM_DATE", QStringLiteral("31.12.2026"), "ORA-20114: A teljesítés dátuma"},
        {"pPERFORM_DATE", closed.toString(QStringLiteral("yyyyMMdd")), "ORA-20114: A teljesítés dátuma"},
        {"pPERFORM_DATE", closed.toString(QStringLiteral("yyyy-M-d")), "ORA-20114: A teljesítés dátuma"},
        {"pPERFORM_DATE", closed.toString(QStringLiteral("yyyy.MM.dd.")),
         "A dátum a könyvelési év zárása előtti"},
        {"pPERFORM_DATE", closed.toString(Qt::ISODate) + QStringLiteral("T10:00"),
         "A dátum a könyvelési év zárása előtti"},
        {"pVAT_DATE", QStringLiteral("abc"), "ORA-20114: Az ÁFA dátuma"},
        {"pVAT_DATE", closed.toString(QStringLiteral("yyyy.MM.dd.")),
         "Az ÁFA dátum lezárt ÁFA időszakba esik"},
        {"pCREATE_DATE", QStringLiteral("2026-02-30"), "ORA-20114: A kiállítás dátuma"},
        {"pDEADLINE_DATE", QStringLiteral("abc"), "ORA-20114: A fizetési határidő"},
    };
    // nagyb, the invoices' change right withdrawn from him, changes no head.
    ASSERT_EQ(errorMessage(admin->seedSql(QStringLiteral(
                  "insert into zsm_user_function_d (sm_user_id, sm_function_id) values (3, 'inv_edit')"))),
              QString());
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    {
        const QByteArray before = books();
        QJsonArray params{bdParam("pinv_id", double(invoice)), bdParam("pPAYTYPE_ID", 2)};
        for (const char *name : {"pPERFORM_DATE", "pCREATE_DATE", "pVAT_DATE", "pDEADLINE_DATE"})
            params.append(bdParam(name, bdDay(today())));
        const QString message = errorMessage(nagyb->procedure(QStringLiteral("UPDATE_INVOICE_HEAD"), params));
        EXPECT_TRUE(IsRightRefusal(message) &&
                    RefusalNamesRight(message, QStringLiteral("inv_edit")))
            << message.toStdString();
        EXPECT_EQ(books().toStdString(), before.toStdString()) << "nothing written";
    }
    moveClose(5, yearClose);
    const QString head =
        QStringLiteral("select perform_date || '|' || create_date || '|' || vat_date || '|' || "
                       "deadline_date || '|' || memo1 from invoice where inv_id = %1")
            .arg(invoice);
    const QString headBefore = value(head);
    for (const auto &c : refused) {
        SCOPED_TRACE(std::string(c.param) + " " + c.given.toStdString());
        const QByteArray before = books();
        const QString message = change(c.param, c.given);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.refusal))) << message.toStdString();
        EXPECT_EQ(books().toStdString(), before.toStdString()) << "nothing written";
        EXPECT_EQ(value(head), headBefore);
    }
    const QDate later = today().addDays(-1);
    ASSERT_EQ(change("pPERFORM_DATE", QStringLiteral(" %1").arg(later.toString(Qt::ISODate))), QString());
    EXPECT_EQ(value(QStringLiteral("select perform_date from invoice where inv_id = %1").arg(invoice)),
              bdDay(later));
}

// An invoice paid whole by a bank statement stands paid on the customer's account, as one
// paid at the cash desk does: the statement's item against the invoice's, linked by the
// amount; the statement written again from its copy pays it once.
TEST_F(BookDoorsTest, ABankStatementPayingAnInvoiceStandsOnTheCustomersAccountAsTheDesksPaymentDoes)
{
    ASSERT_EQ(writeInvoice(false, today(), 1000), QString());
    const qint64 invoice = lastInvoice;
    ASSERT_GT(invoice, 0);
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    const QJsonObject head =
        vargae->procedure(QStringLiteral("BANK_FEJ_INS_TEMP"),
                          {bdParam("pbank_id", 1), bdParam("pbankfej_bizszama", 9511),
                           bdParam("pbankfej_datum", bdDay(today())), bdParam("pbankfej_nyitoegyenleg", 0),
                           bdParam("pbankfej_terheles", 0), bdParam("pbankfej_jovairas", 1270)});
    ASSERT_TRUE(errorMessage(head).isEmpty()) << errorMessage(head).toStdString();
    const qint64 headId =
        value(QStringLiteral("select max(bankfej_id) from bank_fej_rogz_temp")).toLongLong();
    const QJsonObject line = vargae->procedure(
        QStringLiteral("BANK_TET_INS_TEMP"),
        {bdParam("pbankfej_id", double(headId)), bdParam("pbeki_tipus", "J"), bdParam("pbtorzs_osszeg", 1270),
         bdParam("pbtorzs_dev_osszeg", 1270), bdParam("pdevizanem_id", 1),
         bdParam("pszlafej_id", double(invoice)), bdParam("psorsz", 1)});
    ASSERT_TRUE(errorMessage(line).isEmpty()) << errorMessage(line).toStdString();
    const auto writeStatement = [&](qint64 id) {
        return errorMessage(vargae->call(QStringLiteral("bank_document.write_bank_document_from_tmp"),
                                         {QString::number(id)}));
    };
    ASSERT_EQ(writeStatement(headId), QString());
    ASSERT_EQ(paid(invoice), QStringLiteral("1270"));
    // The invoice's item and the statement's, and the link between them.
    const QString account = QStringLiteral("select group_concat(document_type_id || ':' || cus_debit_amount "
                                           "|| '/' || cus_credit_amount, ' ') from (select "
                                           "a.document_type_id, a.cus_debit_amount, a.cus_credit_amount from "
                                           "customer_account a where a.inv_id = %1 or "
                                           "a.guid in (select r.acc_guid_2 from customer_account_relation r "
                                           "join customer_account i on i.guid = "
                                           "r.acc_guid_1 where i.inv_id = %1) order by a.account_id)")
                                .arg(invoice);
    const QString linked = QStringLiteral("select count(*) || ':' || nvl(sum(r.amount), 0) from "
                                          "customer_account_relation r join customer_account i on "
                                          "i.guid = r.acc_guid_1 where i.inv_id = %1")
                               .arg(invoice);
    EXPECT_EQ(value(account), QStringLiteral("1:1270/0 3:0/1270"));
    EXPECT_EQ(value(linked), QStringLiteral("1:1270"));
    const QJsonObject copy = vargae->procedure(
        QStringLiteral("pkg_bank_document.copy_bank_documet_to_temp"),
        {bdParam("pbank_id", 1), bdParam("psorszam", "9511"), bdParam("pev", today().year())});
    ASSERT_TRUE(errorMessage(copy).isEmpty()) << errorMessage(copy).toStdString();
    ASSERT_EQ(
        writeStatement(value(QStringLiteral("select max(bankfej_id) from bank_fej_rogz_temp")).toLongLong()),
        QString());
    EXPECT_EQ(value(account), QStringLiteral("1:1270/0 3:0/1270"));
    EXPECT_EQ(value(linked), QStringLiteral("1:1270"));
}

// A euro invoice stands on the customer's account at the forints the invoice itself gives
// (its amount times its rate rounded to the forint, not to the fillér), and the euro desk's
// receipt paying it whole leaves nothing open in either currency.
TEST_F(BookDoorsTest, AEuroInvoiceStandsOnTheCustomersAccountAtTheForintsTheInvoiceGives)
{
    // 100 EUR + 27 % at 395.0727: 127 EUR, 50 174.2329 forints, on the invoice 39 507 + 10 667.
    ASSERT_EQ(writeInvoice(false, today(), 100, 2, 395.0727), QString());
    const qint64 invoice = lastInvoice;
    ASSERT_GT(invoice, 0);
    ASSERT_EQ(
        value(QStringLiteral("select to_pay || '|' || (inv_value + tax_value) from invoice where inv_id = %1")
                  .arg(invoice)),
        QStringLiteral("127|50174"));
    const QString item =
        QStringLiteral("select cus_debit_amount || '|' || cus_debit_amount_curr from customer_account "
                       "where inv_id = %1 and document_type_id = 1")
            .arg(invoice);
    EXPECT_EQ(value(item), QStringLiteral("50174|127"));
    const QJsonObject head =
        admin->procedure(QStringLiteral("PTAR_FEJ_INS_TEMP"),
                         {bdParam("pptar_id", 3), bdParam("pbeki_tipus", "J"),
                          bdParam("pptarfej_datum", bdDay(today())), bdOut("pptarfej_id")});
    ASSERT_TRUE(errorMessage(head).isEmpty()) << errorMessage(head).toStdString();
    const qint64 temp =
        value(QStringLiteral("select max(ptarfej_id) from penztar_fej_rogz_temp")).toLongLong();
    const QJsonObject receipt =
        admin->procedure(QStringLiteral("PTAR_TET_INS_TEMP"),
                         {bdParam("pptarfej_id", double(temp)), bdParam("pbeki_tipus", "J"),
                          bdParam("pptorzs_megnevezes", "Számla kiegyenlítés"),
                          bdParam("pptorzs_osszeg", 50174), bdParam("pptorzs_dev_osszeg", 127),
                          bdParam("pdevizanem_id", 2), bdParam("pszlafej_id", double(invoice))});
    ASSERT_TRUE(errorMessage(receipt).isEmpty()) << errorMessage(receipt).toStdString();
    ASSERT_EQ(write(*admin, temp), QString());
    EXPECT_EQ(
        value(
            QStringLiteral(
                "select sum(a.cus_debit_amount - a.cus_credit_amount) || '|' || sum(a.cus_debit_amount_curr "
                "- "
                "a.cus_credit_amount_curr) || '|' || count(*) from customer_account a where a.inv_id = %1 or "
                "a.guid in (select r.acc_guid_2 from customer_account_relation r join customer_account i on "
                "i.guid = r.acc_guid_1 where i.inv_id = %1)")
                .arg(invoice)),
        QStringLiteral("0|0|2"));
}

// A storno takes back the lines booked together, as the accountant's reversal asks for one
// of them: the line's tray item where its booked lines balance, else its document's; a line
// whose booked set does not balance is refused and the books stay as they were.
TEST_F(BookDoorsTest, AStornoTakesBackTheLinesBookedTogetherAndNeverUnbalancesADocument)
{
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    const QString day =
        value(QStringLiteral("select date(c_date, '+1 day') from acc_close_date where type = 6"));
    const QString account = value(QStringLiteral("select min(fkv_id) from fokonyvi_karton"));
    // 93901: item 1 booked as T 1000 / K 1000, items 2 and 3 as T 300 against K 300; 93902: a
    // K 50 booked alone.
    const QJsonObject seeded = admin->seedSql(
        QStringLiteral(
            "insert into fkv_forgalom (kont_id, kont_status, kont_t_k, kont_osszeg, fkv_id, t_szlafej_id, "
            "t_sztorzs_id, bizonylattipus, dim2_kont_datum) values "
            "(939011, 'K', 'T', 1000, %1, '001.S93901', '001.S93901.1', 'S', '%2'), "
            "(939012, 'K', 'K', 1000, %1, '001.S93901', '001.S93901.1', 'S', '%2'), "
            "(939013, 'K', 'T', 300, %1, '001.S93901', '001.S93901.2', 'S', '%2'), "
            "(939014, 'K', 'K', 300, %1, '001.S93901', '001.S93901.3', 'S', '%2'), "
            "(939021, 'K', 'K', 50, %1, '001.S93902', '001.S93902.1', 'S', '%2')")
            .arg(account, day));
    ASSERT_TRUE(errorMessage(seeded).isEmpty()) << errorMessage(seeded).toStdString();
    const QString reversed =
        QStringLiteral("select coalesce(group_concat(x, ' '), '') from (select kit_javit || kont_t_k || "
                       "cast(kont_osszeg as integer) "
                       "x from fkv_forgalom where kit_javit between 939011 and 939021 order by kit_javit)");
    const QString lines = QStringLiteral(
        "select group_concat(x, ' ') from (select kont_id || kont_t_k || coalesce(ki_javit, '-') || "
        "coalesce(kit_javit, "
        "'-') x from fkv_forgalom where t_szlafej_id in ('001.S93901', '001.S93902') order by kont_id)");
    const struct
    {
        int line;
        bool refused;
        const char *reversed;
    } cases[] = {
        {939012, false, "939011K1000 939012T1000"},
        {939014, false, "939011K1000 939012T1000 939013K300 939014T300"},
        {939021, true, "939011K1000 939012T1000 939013K300 939014T300"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const QString before = value(lines);
        const QString message = errorMessage(
            kissa->procedure(QStringLiteral("FKV_FORG_STORNO"), {bdParam("pKONT_ID", c.line), bdOut("pID")}));
        EXPECT_EQ(message.contains(QStringLiteral("egyenlegtelenül")), c.refused) << message.toStdString();
        EXPECT_EQ(message.isEmpty(), !c.refused) << message.toStdString();
        EXPECT_EQ(value(reversed), QString::fromLatin1(c.reversed));
        if (c.refused) {
            EXPECT_EQ(value(lines), before);
        }
        // Whatever was reversed, each document's booked lines still balance as they did.
        EXPECT_EQ(value(QStringLiteral(
                      "select cast(sum(t_osszeg) - sum(k_osszeg) as integer) from fkv_forgalom where "
                      "t_szlafej_id = '001.S93901' and kont_status = 'K'")),
                  QStringLiteral("0"));
    }
}

} // namespace
