// What client SQL may still write needs the right of the window that writes it, on the demo as
// scripts/run makes it, as its users: nagyb (no cash, prefix or accounting right), vargae (the
// cashier) and kissa (the salesperson). A prefix's invoice kind, a payment type's kind, a
// vehicle's deal state and the rows the rules read (a partner's tax number and credit, a
// part's prices, the margins, the discount groups, an employee's limits, the currency
// batches, the labour codes, the records' names) stay as they were, the database file read
// before and after; an invoice number is given once whatever door writes; SQLite's own tables
// and the tables behind a view keep the rules.

#include "appserver.h"
#include "database.h"
#include "schemadatabase.h"
#include "servertest.h"
#include "doorcheck.h"
#include "testpaths.h"

#include <QCryptographicHash>
#include <QDate>
#include <QJsonArray>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <iterator>

using namespace qiro::test;

namespace {

QJsonObject ewParam(const char *name, const QJsonValue &value)
{
    const QString kind = value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR");
    return RpcTestClient::param(QString::fromLatin1(name), kind, value);
}

QJsonObject ewOut(const char *name)
{
    return RpcTestClient::param(QString::fromLatin1(name), QStringLiteral("NUMBER"), QJsonValue(),
                                QStringLiteral("OUT"));
}

// What the schema's change-log triggers call, for a connection that logs nothing.
void ewSecond(sqlite3_context *ctx, int, sqlite3_value **v)
{
    sqlite3_result_value(ctx, v[1]);
}
void ewNull(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_null(ctx);
}

// Runs statements on the database file itself, as another door of the database would.
QString ewWriteFile(const QString &file, const char *sql)
{
    sqlite3 *db = nullptr;
    QString error;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 10000);
        sqlite3_create_function(db, "secret_masked", 2, SQLITE_UTF8, nullptr, ewSecond, nullptr, nullptr);
        sqlite3_create_function(db, "mixlog_actor", 1, SQLITE_UTF8, nullptr, ewNull, nullptr, nullptr);
        sqlite3_create_function(db, "sysdate", 0, SQLITE_UTF8, nullptr, ewNull, nullptr, nullptr);
        char *message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
            error = QString::fromUtf8(message ? message : "failed");
        sqlite3_free(message);
    } else {
        error = QStringLiteral("cannot open");
    }
    sqlite3_close(db);
    return error;
}

class WritesNeedRightsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.start(DemoAsRunMakesIt());
        admin = login(QStringLiteral("admin"));
        nagyb = login(QStringLiteral("nagyb"));
        vargae = login(QStringLiteral("vargae"));
        kissa = login(QStringLiteral("kissa"));
        ASSERT_TRUE(admin && nagyb && vargae && kissa);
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
        const QJsonArray rows =
            admin->query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }
    QByteArray checksum(const QStringList &tables) { return TablesChecksum(server.databaseFile(), tables); }
    QString today()
    {
        return value(QStringLiteral("select to_char(sysdate, 'YYYY-MM-DD') from dual")) + QStringLiteral(" 00:00:00");
    }

    // A sales invoice of one line of 100 000 + 27% VAT on the prefix, written from its voucher
    // as the sales window leaves it, by the user (of the id `user`, whose draft it is); the
    // writer's error message (its id in lastInvoice).
    QString writeSalesInvoice(RpcTestClient &who, const QString &prefix, int paytype = 2, int cashier = 0,
                              int user = 3)
    {
        const int head = ++voucherNo;
        const QString day = today();
        QString error = errorMessage(who.sql(
            QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                           "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport, "
                           "supply_voucher, cashier_id) values (%1, %6, 112, '%2', '%3', '%3', '%3', '%3', 1, 1, %4, 1, "
                           "'1', 'ZP-%1', %5)")
                .arg(head)
                .arg(prefix, day)
                .arg(paytype)
                .arg(cashier > 0 ? QString::number(cashier) : QStringLiteral("null"))
                .arg(user)));
        if (!error.isEmpty())
            return error;
        error = errorMessage(who.sql(
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                           "quantity, price, curr_price, value, curr_netto, curr_vat, tax_value, tax_id, tax_rate) "
                           "values (%1, %2, 7, 1, 'Jogpróba', 1, 100000, 100000, 100000, 100000, 27000, 27000, 1, "
                           "27)")
                .arg(head * 10)
                .arg(head)));
        if (!error.isEmpty())
            return error;
        const QJsonObject reply = who.call(
            QStringLiteral("invoice_document.write_buyer_invoice"),
            QJsonArray{QJsonObject{{QStringLiteral("pid"), head}, {QStringLiteral("delete_temp"), QStringLiteral("y")}}});
        lastInvoice =
            reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toVariant().toLongLong();
        lastCashDocument =
            reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("PTAR_FEJ_ID")).toVariant().toString();
        return errorMessage(reply);
    }
    int voucherNo = 98200;
    qint64 lastInvoice = 0;
    QString lastCashDocument;

    ReferenceServer server;
    std::unique_ptr<RpcTestClient> admin, nagyb, vargae, kissa;
};

// nagyb turns the sales prefix KSZ into an incoming invoice's in no form: the statement, the
// editor's procedure and a copy are refused and the prefix stays as it was. His next sales
// invoice on KSZ is a sales invoice the buyer owes, and the cashier pays nothing out against
// it.
TEST_F(WritesNeedRightsTest, ThePrefixDecidingAnInvoicesKindIsWrittenOnlyUnderThePrefixRight)
{
    const QStringList tables{QStringLiteral("prefix"), QStringLiteral("params_name")};
    const QByteArray before = checksum(tables);
    const QString kind = value(QStringLiteral("select inv_type_id from prefix where prefix_value = 'KSZ' and "
                                              "deleted is null"));
    ASSERT_EQ(kind, QStringLiteral("1"));
    const struct
    {
        const char *sql, *refusal;
    } cases[] = {
        {"update prefix set inv_type_id = 3 where prefix_value = 'KSZ'", "inv_type_id"},
        {"update prefix set in_out = 1, ser_length = 1 where prefix_value = 'KSZ'", "prefix"},
        {"update prefix set deleted = 'y' where prefix_value = 'KSZ'", "prefix_editing"},
        {"insert into prefix (prefix_id, prefix_value, inv_type_id) values (99011, 'KSZ', 3)", "prefix"},
        {"delete from prefix where prefix_value = 'KSZ'", "prefix_editing"},
        {"delete from params_name where upper(table_id) = 'PREFIX'", "prefix_editing"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const QString message = errorMessage(nagyb->sql(QString::fromLatin1(c.sql)));
        EXPECT_TRUE(message.contains(QLatin1String(c.refusal))) << message.toStdString();
    }
    const QString editor = errorMessage(
        nagyb->procedure(QStringLiteral("UPDATE_PREFIX"), {ewParam("pid", 10), ewParam("pinv_type_id", 3)}));
    EXPECT_FALSE(editor.isEmpty());
    EXPECT_EQ(checksum(tables).toStdString(), before.toStdString());

    // The sequence goes on: nagyb's next sales invoice, and the cashier's payout against it.
    ASSERT_EQ(writeSalesInvoice(*nagyb, QStringLiteral("KSZ")), QString());
    ASSERT_GT(lastInvoice, 0);
    EXPECT_EQ(value(QStringLiteral("select inv_type_id from invoice where inv_id = %1").arg(lastInvoice)), kind);
    const QJsonObject head = vargae->procedure(
        QStringLiteral("PTAR_FEJ_INS_TEMP"),
        {ewParam("pptar_id", 1), ewParam("pbeki_tipus", "T"), ewParam("pptarfej_datum", today()), ewOut("pptarfej_id")});
    ASSERT_EQ(errorMessage(head).toStdString(), "");
    const qint64 temp = value(QStringLiteral("select max(ptarfej_id) from penztar_fej_rogz_temp")).toLongLong();
    const QString item = errorMessage(vargae->procedure(
        QStringLiteral("PTAR_TET_INS_TEMP"),
        {ewParam("pptarfej_id", double(temp)), ewParam("pbeki_tipus", "T"),
         ewParam("pptorzs_megnevezes", "Számla kiegyenlítés"), ewParam("pptorzs_osszeg", 127000),
         ewParam("pptorzs_dev_osszeg", 127000), ewParam("pdevizanem_id", 1), ewParam("prate", 1),
         ewParam("pszlafej_id", double(lastInvoice))}));
    const QString written =
        item.isEmpty() ? errorMessage(vargae->call(QStringLiteral("cash_document.write_cash_document"), {double(temp)}))
                       : item;
    EXPECT_FALSE(written.isEmpty()) << "a payout against a sales invoice was taken";
    EXPECT_EQ(value(QStringLiteral("select nvl(paid_value, 0) from invoice where inv_id = %1").arg(lastInvoice)),
              QStringLiteral("0"));
}

// An invoice number is the database's to keep unique: the demo holds no number twice and its
// prefixes' counters stand past its invoices' serials; when a prefix row is copied with its
// counter and its original marked deleted by another door of the database, the second invoice
// that would take the first one's number takes the next one.
TEST_F(WritesNeedRightsTest, AnInvoiceNumberIsGivenOnceWhicheverDoorWritesThePrefix)
{
    EXPECT_EQ(value(QStringLiteral("select count(*) from (select filing_prefix from invoice where filing_prefix is "
                                   "not null group by filing_prefix having count(*) > 1)")),
              QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from invoice i where i.inv_serial > coalesce((select max(s.last_serial) "
                                   "from serial_number s join prefix p on p.prefix_id = s.prefix_id where p.prefix_value "
                                   "= i.prefix and p.deleted is null and s.year = i.inv_year), 0) and exists (select 1 "
                                   "from prefix p where p.prefix_value = i.prefix and p.deleted is null)")),
              QStringLiteral("0"));
    // Client SQL copies no prefix and marks none deleted without the prefix right.
    const QByteArray before = checksum({QStringLiteral("prefix")});
    for (const char *sql : {"insert into prefix (prefix_id, prefix_value, inv_type_id, in_out, site_id) select 99010, "
                            "prefix_value, inv_type_id, in_out, site_id from prefix where prefix_id = 10",
                            "update prefix set deleted = 'y' where prefix_id = 10"}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(errorMessage(nagyb->sql(QString::fromLatin1(sql))).isEmpty());
    }
    EXPECT_EQ(checksum({QStringLiteral("prefix")}).toStdString(), before.toStdString());

    ASSERT_EQ(writeSalesInvoice(*nagyb, QStringLiteral("KSZ")).toStdString(), "");
    const QString first =
        value(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(lastInvoice));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_EQ(ewWriteFile(server.databaseFile(),
                          "insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, inv_type_id, "
                          "tax_id, book_id, ser_length, description) select 99010, prefix_value, site_id, movetype_id, "
                          "in_out, inv_type_id, tax_id, book_id, ser_length, description from prefix where prefix_id "
                          "= 10; update prefix set deleted = 'y' where prefix_id = 10; insert into serial_number "
                          "(prefix_id, year, last_serial) select 99010, year, last_serial - 1 from serial_number "
                          "where prefix_id = 10;"),
              QString());
    const qint64 firstId = lastInvoice;
    lastInvoice = 0;
    // The copy's counter stands one before the original's: the next invoice would take the
    // first one's number, and its counter steps past it.
    ASSERT_EQ(writeSalesInvoice(*nagyb, QStringLiteral("KSZ")).toStdString(), "");
    EXPECT_NE(value(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(lastInvoice)), first);
    EXPECT_EQ(value(QStringLiteral("select count(*) from invoice where filing_prefix = '%1'").arg(first)),
              QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from (select filing_prefix from invoice where filing_prefix is "
                                   "not null group by filing_prefix having count(*) > 1)")),
              QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(firstId)), first);
}

// A payment type's kind (cash or transfer) is written under the payment types' register right
// only, and changes only while no open invoice uses the type: nagyb turns no transfer into
// cash; the administrator changes the kind of a type no open invoice uses, and the rest of a
// type that open invoices use, but not its kind.
TEST_F(WritesNeedRightsTest, APaymentTypesKindChangesUnderItsRegistersRightWhileNoOpenInvoiceUsesIt)
{
    const QByteArray before = checksum({QStringLiteral("paytype")});
    for (const char *sql : {"update paytype set ptype_type = 1 where paytype_id = 2",
                            "insert into paytype (paytype_id, ptype_type) values (99001, 1)"}) {
        SCOPED_TRACE(sql);
        const QString message = errorMessage(nagyb->sql(QString::fromLatin1(sql)));
        EXPECT_TRUE(message.contains(QStringLiteral("cus_params"))) << message.toStdString();
    }
    const auto update = [](qint64 id, int kind, int deadline, const char *name) {
        return QJsonArray{ewParam("pid", double(id)),           ewParam("plang", 1),
                          ewParam("pdef_deadline", deadline),    ewParam("pdescription", name),
                          ewParam("pmemo", ""),                  ewParam("pptype_type", kind),
                          ewParam("pcommit", "y")};
    };
    const QString byNagyb =
        errorMessage(nagyb->procedure(QStringLiteral("UPDATE_PAYTYPE"), update(2, 1, 8, "Átutalás 8 nap")));
    EXPECT_TRUE(RefusalNamesRight(byNagyb, QStringLiteral("cus_params"))) << byNagyb.toStdString();
    EXPECT_EQ(checksum({QStringLiteral("paytype")}).toStdString(), before.toStdString());

    ASSERT_NE(value(QStringLiteral("select count(*) from invoice where paytype_id = 2 and stornoflag is null and "
                                   "nvl(paid_value, 0) < nvl(to_pay, 0)")),
              QStringLiteral("0"));
    const QString kindOfOpen =
        errorMessage(admin->procedure(QStringLiteral("UPDATE_PAYTYPE"), update(2, 1, 8, "Átutalás 8 nap")));
    EXPECT_TRUE(kindOfOpen.contains(QStringLiteral("nyitott számla"))) << kindOfOpen.toStdString();
    EXPECT_TRUE(errorMessage(admin->sql(QStringLiteral("update paytype set ptype_type = 1 where paytype_id = 2")))
                    .contains(QStringLiteral("nyitott számla")));
    EXPECT_EQ(value(QStringLiteral("select ptype_type from paytype where paytype_id = 2")), QStringLiteral("2"));
    // The register still saves: the deadline of a type in use, the kind of a new one.
    EXPECT_EQ(errorMessage(admin->procedure(QStringLiteral("UPDATE_PAYTYPE"), update(2, 2, 9, "Átutalás 8 nap"))),
              QString());
    EXPECT_EQ(value(QStringLiteral("select def_deadline from paytype where paytype_id = 2")), QStringLiteral("9"));
    const QJsonObject added = admin->procedure(
        QStringLiteral("INSERT_PAYTYPE"), {ewOut("pid"), ewParam("plang", 1), ewParam("pdef_deadline", 15),
                                           ewParam("pdescription", "Átutalás 15 nap"), ewParam("pmemo", ""),
                                           ewParam("pptype_type", 2), ewParam("pcommit", "y")});
    ASSERT_EQ(errorMessage(added), QString());
    const qint64 id = value(QStringLiteral("select max(paytype_id) from paytype")).toLongLong();
    EXPECT_EQ(errorMessage(admin->procedure(QStringLiteral("UPDATE_PAYTYPE"), update(id, 3, 15, "Átutalás 15 nap"))),
              QString());
    EXPECT_EQ(value(QStringLiteral("select ptype_type from paytype where paytype_id = %1").arg(id)), QStringLiteral("3"));
}

// The sequence goes on after nagyb's refused change of the transfer type's kind: his next
// transfer invoice naming the main cash desk is not paid there at once (no cash slip, nothing
// paid, the desks as they were), while an invoice of a cash type naming the same desk is.
TEST_F(WritesNeedRightsTest, AfterTheRefusedKindChangeATransferInvoiceNamingACashierIsNotPaidAtOnce)
{
    const QStringList desks{QStringLiteral("paytype"), QStringLiteral("cash_document"),
                            QStringLiteral("cash_document_log_head"), QStringLiteral("penztar_fej_rogz_temp"),
                            QStringLiteral("penztar_torzs_rogz_temp"), QStringLiteral("ptar_rogz")};
    const QByteArray before = checksum(desks);
    EXPECT_TRUE(errorMessage(nagyb->sql(QStringLiteral("update paytype set ptype_type = 1 where paytype_id = 2")))
                    .contains(QStringLiteral("cus_params")));
    EXPECT_EQ(value(QStringLiteral("select ptype_type from paytype where paytype_id = 2")), QStringLiteral("2"));

    ASSERT_EQ(writeSalesInvoice(*nagyb, QStringLiteral("KSZ"), 2, 1).toStdString(), "");
    ASSERT_GT(lastInvoice, 0);
    EXPECT_EQ(lastCashDocument, QString());
    EXPECT_EQ(value(QStringLiteral("select nvl(paid_value, 0) from invoice where inv_id = %1").arg(lastInvoice)),
              QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(lastInvoice)),
              QStringLiteral("127000"));
    EXPECT_EQ(checksum(desks).toStdString(), before.toStdString());

    // A cash type, as the register's keeper makes it, is paid at the named desk at once.
    ASSERT_EQ(errorMessage(admin->procedure(QStringLiteral("INSERT_PAYTYPE"),
                                            {ewOut("pid"), ewParam("plang", 1), ewParam("pdef_deadline", 0),
                                             ewParam("pdescription", "Készpénz próba"), ewParam("pmemo", ""),
                                             ewParam("pptype_type", 1), ewParam("pcommit", "y")})),
              QString());
    const int cash = value(QStringLiteral("select max(paytype_id) from paytype")).toInt();
    ASSERT_EQ(writeSalesInvoice(*nagyb, QStringLiteral("KSZ"), cash, 1).toStdString(), "");
    EXPECT_NE(lastCashDocument, QString());
    EXPECT_EQ(value(QStringLiteral("select nvl(paid_value, 0) from invoice where inv_id = %1").arg(lastInvoice)),
              QStringLiteral("127000"));
}

// A vehicle order is written by client SQL only under the deal cards' rights, and its deal
// state only through its procedures, which ask the step's right: nagyb, who has no vehicle
// right, reopens no closed card and moves no contracted one back, neither by SQL nor by the
// procedures; the salesperson and the administrator write the state by SQL no more either,
// and still save the order's other fields; the administrator, first-level support, reopens
// the closed card through its procedure, which logs it.
TEST_F(WritesNeedRightsTest, AVehiclesDealStateIsWrittenOnlyThroughItsProcedures)
{
    const QString closed = QStringLiteral("9601"), contracted = QStringLiteral("8701");
    const auto state = [&](const QString &card) {
        return value(QStringLiteral("select customer_status from vehicle_order where basic_data_id = '%1'").arg(card));
    };
    const auto setByAdmin = [&](const QString &card, int status) {
        return errorMessage(admin->procedure(QStringLiteral("UPDATE_UCAR_CUSTOMER_STATUS"),
                                             {ewParam("PBASIC_DATA_ID", card), ewParam("PCUSTOMER_STATUS", status),
                                              ewParam("ptransaction_user_name", "admin")}));
    };
    // The demo's two reserved used cards: the administrator, first-level support, hands one
    // over and closes it, and marks the other contracted.
    for (const auto &[card, status] : {std::pair{closed, 5}, std::pair{closed, 6}, std::pair{contracted, 3}})
        ASSERT_EQ(setByAdmin(card, status), QString()) << card.toStdString() << " -> " << status;
    ASSERT_EQ(state(closed), QStringLiteral("6"));
    ASSERT_EQ(state(contracted), QStringLiteral("3"));
    const QStringList tables{QStringLiteral("vehicle_order"), QStringLiteral("ucar_closing_history"),
                             QStringLiteral("ncar_closing_history"), QStringLiteral("ucar_basic_data_history")};
    const QByteArray before = checksum(tables);
    for (RpcTestClient *who : {nagyb.get(), kissa.get(), admin.get()})
        for (const char *sql : {"update vehicle_order set customer_status = 1 where basic_data_id = '9601'",
                                "update vehicle_order set customer_status = 2 where basic_data_id = '8701'",
                                "update ucar_basic_datas set customer_status = 1 where basic_data_id = '9601'"}) {
            SCOPED_TRACE(sql);
            const QString message = errorMessage(who->sql(QString::fromLatin1(sql)));
            EXPECT_TRUE(message.contains(QStringLiteral("customer_status"), Qt::CaseInsensitive) ||
                        (who == nagyb.get() && message.contains(QStringLiteral("ncar_func_edit"))))
                << message.toStdString();
        }
    const struct
    {
        const char *procedure;
        const QString &card;
        int status;
        bool byHand;
    } steps[] = {
        {"UPDATE_UCAR_CUSTOMER_STATUS", closed, 1, false},
        {"UPDATE_UCAR_CUSTOMER_STATUS", closed, 5, false},
        {"UPDATE_UCAR_CUSTOMER_STATUS", contracted, 2, false},
        {"UPDATE_UCAR_CUSTOMER_STATUS", contracted, 5, false},
        {"UPDATE_NCAR_CUSTOMER_STATUS", closed, 5, false},
        {"UPDATE_NCAR_CUSTOMER_STATUS", closed, 1, true},
        {"UPDATE_NCAR_CUSTOMER_STATUS", contracted, 2, true},
        {"UPDATE_NCAR_CUSTOMER_STATUS", contracted, 4, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(std::string(step.procedure) + " " + step.card.toStdString() + " -> " +
                     std::to_string(step.status));
        const bool ucar = QByteArray(step.procedure).startsWith("UPDATE_UCAR");
        QJsonArray params{ewParam(ucar ? "PBASIC_DATA_ID" : "pBASIC_DATA_ID", step.card),
                          ewParam(ucar ? "PCUSTOMER_STATUS" : "pCUSTOMER_STATUS", step.status),
                          ewParam("ptransaction_user_name", "nagyb")};
        if (step.byHand)
            params.append(ewParam("pBY_HAND", "y"));
        const QString message = errorMessage(nagyb->procedure(QString::fromLatin1(step.procedure), params));
        EXPECT_TRUE(message.contains(QStringLiteral("Access denied"))) << message.toStdString();
    }
    // Nor does he cancel the contracted card's contract, nor contract the other.
    const QString cancelled = errorMessage(nagyb->procedure(
        QStringLiteral("DELETE_UCAR_CONTRACT"), {ewParam("pBASIC_DATA_ID", contracted), ewParam("pDELETE_CUS", "")}));
    EXPECT_TRUE(RefusalNamesRight(cancelled, QStringLiteral("ucar_func_contract_delete"))) << cancelled.toStdString();
    const QString contract = errorMessage(nagyb->procedure(QStringLiteral("NCAR_MAKE_CONTRACT"),
                                                           {ewParam("pBASIC_DATA_ID", closed)}));
    EXPECT_TRUE(RefusalNamesRight(contract, QStringLiteral("ncar_func_contract_create"))) << contract.toStdString();
    EXPECT_EQ(checksum(tables).toStdString(), before.toStdString());

    EXPECT_EQ(errorMessage(kissa->sql(
                  QStringLiteral("update vehicle_order set delete_reason_memo = delete_reason_memo where 1 = 0"))),
              QString());
    EXPECT_EQ(setByAdmin(closed, 5), QString());
    EXPECT_EQ(state(closed), QStringLiteral("5"));
    EXPECT_EQ(value(QStringLiteral("select customer_status from ucar_closing_history where basic_data_id = '9601' "
                                   "order by ucar_closing_history_id desc")),
              QStringLiteral("5"));
}

// The rows the rules read, which every user wrote before: each change is refused to nagyb and
// to the cashier, the database file is as it was; what the windows write there under their
// right still goes through.
TEST_F(WritesNeedRightsTest, TheRowsTheRulesReadAreWrittenOnlyUnderTheirWindowsRight)
{
    const QStringList tables{QStringLiteral("customer"),    QStringLiteral("article"),
                             QStringLiteral("margin"),      QStringLiteral("margin_ranges"),
                             QStringLiteral("discount_head"), QStringLiteral("cus_link"),
                             QStringLiteral("currency_stock"), QStringLiteral("labour_codes"),
                             QStringLiteral("params_name")};
    const QByteArray before = checksum(tables);
    const struct
    {
        const char *sql, *refusal;
    } cases[] = {
        // A partner's tax number and credit, on invoices already written.
        {"update customer set cus_cessnum = '11111111-1-11' where cus_id = 112", "cus_cessnum"},
        {"update customer set store_credit = 99999999, credit_monitoring_disabled = 'y' where cus_id = 112",
         "customer"},
        // A part's cost and list prices.
        {"update article set list_price = 1 where art_id = 1", "list_price"},
        {"update article set storeprice = 1 where art_id = 1", "storeprice"},
        {"update article set deleted = deleted where art_id = 1", "part_edit"},
        // The margins and the ranges discounts are measured by.
        {"update margin set margin_value = 0", "part_edit"},
        {"insert into margin_ranges (margin_range_id, min_margin, max_margin) values (99001, 0, 100)", "part_edit"},
        {"delete from margin_ranges", "part_edit"},
        // The discount groups.
        {"insert into discount_head (discount_head_id, code) values (99001, 'JOG')", "discount_head"},
        {"update discount_head set valid_to = '2000-01-01 00:00:00'", "valid_to"},
        {"update discount_head set deleted = 'y'", "discounts_read"},
        // An employee's discount limit and minimum margin.
        {"update cus_link set max_discount = 100", "max_discount"},
        {"update cus_link set min_margin = 0", "min_margin"},
        {"update cus_link set deleted = 'y'", "employers"},
        // The currency batches a foreign-currency desk is valued by.
        {"insert into currency_stock (cstock_id) values (99001)", "currency_stock"},
        {"update currency_stock set value = 0", "currency_stock"},
        // The labour codes' prices and the records' names.
        {"update labour_codes set fix_price = 0", "edifact_importing"},
        {"delete from params_name", "params_name"},
    };
    for (RpcTestClient *who : {nagyb.get(), vargae.get()})
        for (const auto &c : cases) {
            SCOPED_TRACE(c.sql);
            const QString message = errorMessage(who->sql(QString::fromLatin1(c.sql)));
            EXPECT_TRUE(message.contains(QLatin1String(c.refusal))) << message.toStdString();
        }
    const QString group = errorMessage(nagyb->procedure(
        QStringLiteral("INSERT_DISCOUNT_HEAD"),
        {ewOut("pid"), ewParam("plang", 1), ewParam("pcode", "JOG"), ewParam("pdescription", "Jogpróba")}));
    EXPECT_TRUE(RefusalNamesRight(group, QStringLiteral("discounts_edit")) &&
                RefusalNamesRight(group, QStringLiteral("discounts_read"))) << group.toStdString();
    EXPECT_EQ(checksum(tables).toStdString(), before.toStdString());

    // The windows that write these rows under their right still do.
    const struct
    {
        RpcTestClient *who;
        const char *sql;
    } allowed[] = {
        {kissa.get(), "update discount_head set deleted = deleted where 1 = 0"},
        {admin.get(), "update margin set margin_value = margin_value where 1 = 0"},
        {admin.get(), "delete from margin_ranges where 1 = 0"},
        {admin.get(), "update cus_link set deleted = deleted where 1 = 0"},
        {admin.get(), "update article set deleted = deleted, replacement_id = replacement_id where 1 = 0"},
        {admin.get(), "update customer set deleted = deleted where 1 = 0"},
    };
    for (const auto &a : allowed) {
        SCOPED_TRACE(a.sql);
        EXPECT_EQ(errorMessage(a.who->sql(QString::fromLatin1(a.sql))), QString());
    }
}

// The registers, documents and working tables whose windows ask a right are written under
// it: each change is refused to the demo user who lacks that right, the database file is as it
// was, and the user whose job it is still makes it; where the window writes some columns
// only, the others are refused to that user too.
TEST_F(WritesNeedRightsTest, TheWindowsWritesNeedTheirWindowsRight)
{
    const QStringList tables{
        QStringLiteral("lost_sales"),    QStringLiteral("synonym_article"),     QStringLiteral("art_search"),
        QStringLiteral("agazati_adatsorok"), QStringLiteral("fa_lend"),         QStringLiteral("supplier_order_head"),
        QStringLiteral("edi_version"),   QStringLiteral("items_sent"),          QStringLiteral("cus_car_park"),
        QStringLiteral("car"),           QStringLiteral("checklist"),           QStringLiteral("divide_margin"),
        QStringLiteral("job"),
        QStringLiteral("task"),          QStringLiteral("projects"),           QStringLiteral("vhc_test_drive"),
        QStringLiteral("vhc_complaint"), QStringLiteral("transportation_damage"), QStringLiteral("vhc_stock_financing"),
        QStringLiteral("vhc_compensation"), QStringLiteral("vhc_analytics_schemas")};
    const QByteArray before = checksum(tables);
    const struct
    {
        RpcTestClient *who;
        const char *sql, *refusal;
    } refused[] = {
        {nagyb.get(), "update lost_sales set lost_sale_type_id = 1", "lost_sale"},
        {nagyb.get(), "delete from synonym_article", "part_edit"},
        {nagyb.get(), "delete from art_search", "part_edit"},
        {nagyb.get(), "insert into agazati_adatsorok (megnevezes, type) values ('Jogpróba', 'C')",
         "konyvfunc_all_rip_edit"},
        {nagyb.get(), "update fa_lend set lend_state_id = 8", "rent_jour_edit"},
        {nagyb.get(), "update supplier_order_head set order_state_id = 30", "supplier_order_send"},
        {nagyb.get(), "update edi_version set finalized = 'w'", "price_import_commit"},
        {nagyb.get(), "delete from items_sent", "exporting"},
        {nagyb.get(), "update cus_car_park set deleted = 'y'", "customer_editing"},
        {nagyb.get(), "update car set lic_plate_num = 'JOG-001'", "car_edit"},
        {nagyb.get(), "update checklist set deleted = 'y'", "checklist_administrator"},
        {nagyb.get(), "insert into divide_margin (id) values (99001)", "prefix_editing"},
        {vargae.get(), "update job set wkf_id = 0", "workform_edit"},
        {vargae.get(), "update task set alarm = null", "tasks"},
        // The projects' tree, the vehicle records' lists and the analytics schemas.
        {nagyb.get(), "update projects set proj_name = 'Jogpróba'", "projects"},
        {nagyb.get(), "insert into projects (proj_id, proj_name) values (99001, 'Jogpróba')", "projects"},
        {nagyb.get(), "update vhc_test_drive set deleted = 'y'", "ncar_func_edit"},
        {nagyb.get(), "update vhc_complaint set status_id = 0", "ncar_func_edit"},
        {vargae.get(), "update transportation_damage set damage_price_value = 0", "ncar_func_edit"},
        {vargae.get(), "update vhc_stock_financing set deleted = 'y'", "ncar_func_edit"},
        {vargae.get(), "insert into vhc_compensation (id) values (99001)", "ncar_func_edit"},
        {nagyb.get(), "update vhc_analytics_schemas set deleted = 'y'", "statistic_edit"},
        // The columns the windows do not write, to the users whose windows write the others.
        {vargae.get(), "update supplier_order_head set order_prefix = order_prefix", "supplier_order_head"},
        {vargae.get(), "update fa_lend set lend_id = lend_id", "fa_lend"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.sql);
        const QString message = errorMessage(c.who->sql(QString::fromUtf8(c.sql)));
        EXPECT_TRUE(message.contains(QLatin1String(c.refusal))) << message.toStdString();
    }
    EXPECT_EQ(checksum(tables).toStdString(), before.toStdString());
    const struct
    {
        RpcTestClient *who;
        const char *sql;
    } allowed[] = {
        {vargae.get(), "update supplier_order_head set order_state_id = order_state_id where 1 = 0"},
        {kissa.get(), "update cus_car_park set deleted = deleted where 1 = 0"},
        {kissa.get(), "update task set alarm = alarm where 1 = 0"},
        {kissa.get(), "update vhc_test_drive set deleted = deleted where 1 = 0"},
        {kissa.get(), "update vhc_complaint set status_id = status_id where 1 = 0"},
        {admin.get(), "update projects set proj_name = proj_name where 1 = 0"},
        {admin.get(), "update vhc_analytics_schemas set deleted = deleted where 1 = 0"},
        {admin.get(), "delete from synonym_article where 1 = 0"},
    };
    for (const auto &a : allowed) {
        SCOPED_TRACE(a.sql);
        EXPECT_EQ(errorMessage(a.who->sql(QString::fromLatin1(a.sql))), QString());
    }
}

// The working copies and records the last windows write through their SQL need those windows'
// rights too: the repair order's norm division (the advisor's repair-order right), the
// productive times (their change right), a task dossier's values (the tasks' right), the CRM's
// custom fields (its parameters' right), a claim's amount and a negotiation's salesman (the deal
// cards' edit right), the options catalogue, the part suppliers, the planner's template; what
// only the server's procedures write (messages and their types, the quick repair's head, a job
// move's deposits, the deal states' tables, a claim's record, the roster's entries) is not
// written by client SQL at all, not even by the administrator, while its procedure still is.
TEST_F(WritesNeedRightsTest, TheWorkingCopiesAndRecordsNeedTheirWindowsRight)
{
    const QStringList tables{
        QStringLiteral("worknorma_tmp"),   QStringLiteral("labour_worker_tmp"),   QStringLiteral("work_item"),
        QStringLiteral("worker_schedule"), QStringLiteral("task_file_user_datas"), QStringLiteral("user_data"),
        QStringLiteral("user_data_type"),  QStringLiteral("vhc_claim"),           QStringLiteral("vhc_negotiation"),
        QStringLiteral("ncar_options"),    QStringLiteral("part_suppliers"),      QStringLiteral("zcfm_terminal_user_temp"),
        QStringLiteral("ziz"),             QStringLiteral("ziz_type"),            QStringLiteral("ziz_type_lnk"),
        QStringLiteral("quick_workform_temp"), QStringLiteral("vistaotd_nobcm"),  QStringLiteral("vhc_claim_divide_temp"),
        QStringLiteral("change_job_temp"), QStringLiteral("terms_temp"),          QStringLiteral("receitem_divide_temp"),
        QStringLiteral("ncar_customer_status"), QStringLiteral("ucar_customer_status")};
    const QByteArray before = checksum(tables);
    const struct
    {
        RpcTestClient *who;
        const char *sql, *refusal;
    } refused[] = {
        {kissa.get(), "update worknorma_tmp set hours = 99", "workform_edit"},
        {vargae.get(), "delete from worknorma_tmp", "workform_edit"},
        {kissa.get(), "insert into labour_worker_tmp (wkf_id, cus_link_id, inv_time_percent) values (1, 1, 100)",
         "workform_edit"},
        {vargae.get(), "update work_item set cat_id = 99", "workform_edit"},
        // A line's quantities are the invoice's figures: only the repair order's procedures
        // write them, not even the advisor's client SQL.
        {vargae.get(), "update work_item set quantity = 99", "csak a rendszer eljárásai írják"},
        {nagyb.get(), "update work_item set quantity = quantity, complete_quantity = complete_quantity",
         "csak a rendszer eljárásai írják"},
        {kissa.get(), "update worker_schedule set pt_id = null", "prodtime_modify"},
        {vargae.get(), "update task_file_user_datas set deleted = null", "tasks"},
        {kissa.get(), "update user_data set deleted = 'y'", "cus_params"},
        {kissa.get(), "insert into user_data_type (user_data_type_id, datatype) values (99001, 1)",
         "cus_params"},
        {nagyb.get(), "update vhc_claim set netto_price = 0", "ncar_func_claim_update"},
        {nagyb.get(), "update vhc_negotiation set salesman_usr_id = 3", "ncar_func_edit"},
        {kissa.get(), "update ncar_options set deleted = 'y'", "ncar_func_options_edit"},
        {kissa.get(), "update part_suppliers set deleted = 'y'", "part_edit"},
        {nagyb.get(), "delete from zcfm_terminal_user_temp", "zcfm_func_scheduler_write"},
        // The columns the windows do not write, to the users whose windows write the others.
        {nagyb.get(), "update work_item set price = 0", "price"},
        {nagyb.get(), "update worker_schedule set w_end = w_start", "w_end"},
        {kissa.get(), "update vhc_claim set netto_price_fact = 0", "netto_price_fact"},
        {kissa.get(), "update vhc_negotiation set state_id = 1", "state_id"},
        {admin.get(), "update user_data set data_str = 'Jogpróba'", "data_str"},
        // What only the server's procedures write.
        {admin.get(), "insert into ziz (id, ziz_status) values (99001, 10)", "ziz táblát"},
        {admin.get(), "update ziz_type set template = 'jog.rtf'", "ziz_type táblát"},
        {admin.get(), "insert into ziz_type_lnk (cus_id, ziz_type_id) values (112, 1)", "ziz_type_lnk táblát"},
        {admin.get(), "insert into user_data (user_data_id, user_data_type_id, data_str) values (99001, 2, 'Jog')",
         "user_data táblát"},
        {nagyb.get(), "insert into quick_workform_temp (temp_head_id) values (99001)", "quick_workform_temp táblát"},
        {admin.get(), "insert into vistaotd_nobcm (vistaotd_nobcm_id, order_no) values (99001, 'JOG')",
         "vistaotd_nobcm táblát"},
        {admin.get(), "insert into vhc_claim_divide_temp (claim_id, netto_price) values (1, 1)",
         "vhc_claim_divide_temp táblát"},
        {nagyb.get(), "insert into change_job_temp (job_id, order_head, deposit) values (1, 1, 1)", "change_job_temp táblát"},
        {vargae.get(), "insert into terms_temp (terms_temp_id, value) values (99001, 1)", "terms_temp táblát"},
        {admin.get(), "insert into vhc_claim (claim_id) values (99001)", "vhc_claim táblát"},
        {nagyb.get(), "insert into worker_schedule (wschd_id, cus_link_id) values (99001, 1)", "worker_schedule táblát"},
        {nagyb.get(), "insert into worknorma_tmp (wkf_id, job_id, lab_id, hours) values (1, 1, 1, 99)", "worknorma_tmp táblát"},
        {admin.get(), "update ncar_customer_status set deleted = deleted", "ncar_customer_status táblát"},
        {admin.get(), "update ucar_customer_status set deleted = deleted", "ucar_customer_status táblát"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.sql);
        const QString message = errorMessage(c.who->sql(QString::fromUtf8(c.sql)));
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.refusal))) << message.toStdString();
    }
    EXPECT_EQ(checksum(tables).toStdString(), before.toStdString());
    const struct
    {
        RpcTestClient *who;
        const char *sql;
    } allowed[] = {
        {nagyb.get(), "delete from worknorma_tmp where 1 = 0"},
        {nagyb.get(), "update labour_worker_tmp set inv_time_percent = inv_time_percent where 1 = 0"},
        {nagyb.get(), "update work_item set cat_id = cat_id where 1 = 0"},
        {nagyb.get(), "update worker_schedule set pt_id = null where 1 = 0"},
        {kissa.get(), "update task_file_user_datas set deleted = null where 1 = 0"},
        {admin.get(), "update user_data set deleted = deleted where 1 = 0"},
        {kissa.get(), "update vhc_claim set netto_price = netto_price, claim_kind_id = claim_kind_id where 1 = 0"},
        {kissa.get(), "update vhc_negotiation set administrator_usr_id = administrator_usr_id where 1 = 0"},
        {admin.get(), "update ncar_options set deleted = deleted where 1 = 0"},
        {admin.get(), "update part_suppliers set deleted = deleted where 1 = 0"},
        {admin.get(), "delete from zcfm_terminal_user_temp where 1 = 0"},
        {vargae.get(), "delete from terms_temp where 1 = 0"},
        {vargae.get(), "delete from receitem_divide_temp where 1 = 0"},
    };
    for (const auto &a : allowed) {
        SCOPED_TRACE(a.sql);
        EXPECT_EQ(errorMessage(a.who->sql(QString::fromUtf8(a.sql))), QString());
    }
    // The customer card's message request still goes through its procedure.
    EXPECT_EQ(errorMessage(kissa->procedure(QStringLiteral("INSERT_ZIZ_TYPE_LNK"),
                                            {ewParam("pCUS_ID", 112), ewParam("pZIZ_TYPE_ID", 2)})),
              QString());
    EXPECT_EQ(value(QStringLiteral("select count(*) from ziz_type_lnk where cus_id = 112 and ziz_type_id = 2")),
              QStringLiteral("1"));
}

// A client statement that SQLite prepares once more when it runs, because another door of the
// database changed the schema after the statement was checked, is not taken as SQLite prepared
// it again: its change is taken back; sent again, it is prepared and checked anew and goes
// through. The server's own harness is used, as no request can fall between a statement's
// check and its run: the right the statement needs is looked up there, and the schema changes
// at that moment.
TEST(ClientSqlPreparedAgain, AClientWriteSqlitePreparedAgainIsNotTakenUntilSentAgain)
{
    using qiro::server::AppServer;
    using qiro::server::Database;
    qiro::server::ServerOptions options;
    options.schemaDir = qiro::test::ServerSchemaDir();
    QTemporaryDir dir;
    options.databaseFile = qiro::test::SchemaDatabaseCopy(dir, QDateTime());
    AppServer server(options);
    Database &db = server.database();
    db.exec(QStringLiteral("insert into cus_title (cus_title_id, cus_title_type) values (99001, 'T')"));
    const QString file = options.databaseFile;
    int asked = 0;
    bool changeSchema = true;
    db.setAnyRightCheck([&](qint64, const QStringList &rights) {
        ++asked;
        const bool held = rights.contains(QStringLiteral("cus_params"));
        if (changeSchema && held) {
            changeSchema = false;
            EXPECT_EQ(ewWriteFile(file, "create index prepared_again_cus_title on cus_title (cus_title_type)"), QString());
        }
        return held;
    });
    const QString mark = QStringLiteral("update cus_title set deleted = 'y' where cus_title_id = 99001");
    const auto deleted = [&] {
        return db.executeQuery(QStringLiteral("select deleted from cus_title where cus_title_id = 99001"), {})
            .value(QStringLiteral("rows"))
            .toArray()
            .at(0)
            .toArray()
            .at(0)
            .toString();
    };
    QString refusal;
    try {
        db.runClientText(Database::ClientText::Sql, mark, {}, 2);
    } catch (const std::exception &e) {
        refusal = QString::fromUtf8(e.what());
    }
    EXPECT_GT(asked, 0);
    EXPECT_FALSE(changeSchema);
    EXPECT_TRUE(refusal.contains(QStringLiteral("szerkezete"))) << refusal.toStdString();
    EXPECT_EQ(deleted(), QString());
    EXPECT_NO_THROW(db.runClientText(Database::ClientText::Sql, mark, {}, 2));
    EXPECT_EQ(deleted(), QStringLiteral("y"));
}

// A bound value never makes SQLite prepare a client write again: a LIKE pattern sent as a
// parameter is bound before the first step, which must not count as a change since the
// rights were checked.
TEST(ClientSqlPreparedAgain, AClientWriteWithABoundLikePatternIsTakenAtOnce)
{
    using qiro::server::AppServer;
    using qiro::server::Database;
    qiro::server::ServerOptions options;
    options.schemaDir = qiro::test::ServerSchemaDir();
    QTemporaryDir dir;
    options.databaseFile = qiro::test::SchemaDatabaseCopy(dir, QDateTime());
    AppServer server(options);
    Database &db = server.database();
    db.exec(QStringLiteral("insert into cus_title (cus_title_id, cus_title_type) values (99002, 'Próba')"));
    db.setAnyRightCheck([](qint64, const QStringList &rights) { return rights.contains(QStringLiteral("cus_params")); });
    const QJsonArray params{QJsonObject{{QStringLiteral("name"), QStringLiteral("p")},
                                        {QStringLiteral("value"), QStringLiteral("Pr%")}}};
    EXPECT_NO_THROW(db.runClientText(Database::ClientText::Sql,
                                     QStringLiteral("update cus_title set deleted = 'y' where cus_title_type like :p"),
                                     params, 2));
    EXPECT_EQ(db.executeQuery(QStringLiteral("select deleted from cus_title where cus_title_id = 99002"), {})
                  .value(QStringLiteral("rows"))
                  .toArray()
                  .at(0)
                  .toArray()
                  .at(0)
                  .toString(),
              QStringLiteral("y"));
}

// SQLite's own tables are SQLite's: the AUTOINCREMENT counters are neither changed nor emptied
// by client SQL, the administrator's neither.
TEST_F(WritesNeedRightsTest, ClientSqlWritesNoneOfSqlitesOwnTables)
{
    ASSERT_NE(value(QStringLiteral("select count(*) from sqlite_sequence")), QStringLiteral("0"));
    const QByteArray before = checksum({QStringLiteral("sqlite_sequence")});
    for (RpcTestClient *who : {nagyb.get(), admin.get()})
        for (const char *sql : {"update sqlite_sequence set seq = 0", "delete from sqlite_sequence",
                                "insert into sqlite_sequence (name, seq) values ('invoice', 1)"}) {
            SCOPED_TRACE(sql);
            const QString message = errorMessage(who->sql(QString::fromLatin1(sql)));
            EXPECT_TRUE(message.contains(QStringLiteral("sqlite_sequence"))) << message.toStdString();
        }
    EXPECT_EQ(checksum({QStringLiteral("sqlite_sequence")}).toStdString(), before.toStdString());
}

// A view's trigger writes for the statement that writes the view, under its rules: the
// warranty send window's mark goes through the view to its table under the window's right;
// a view whose trigger reached a table the rules read (here made so by another door of the
// database) writes nothing of it, not even for the administrator.
TEST_F(WritesNeedRightsTest, AViewsTriggerWritesTheTableItReachesUnderTheStatementsRules)
{
    const QString mark = QStringLiteral("update guar_temp_head set send_guar = send_guar where 1 = 0");
    EXPECT_TRUE(errorMessage(nagyb->sql(mark)).contains(QStringLiteral("GWE")));
    EXPECT_EQ(errorMessage(admin->sql(mark)), QString());
    const QByteArray before = checksum({QStringLiteral("inv_type")});
    ASSERT_EQ(ewWriteFile(server.databaseFile(),
                          "drop trigger guar_temp_head_send_mark; create trigger guar_temp_head_send_mark instead of "
                          "update on guar_temp_head begin update inv_type set in_out = 1; end;"),
              QString());
    // A statement of the administrator's reads the changed schema first.
    EXPECT_EQ(errorMessage(admin->query(QStringLiteral("select count(*) from guar_temp_head"))), QString());
    const QString message =
        errorMessage(admin->sql(QStringLiteral("update guar_temp_head set send_guar = send_guar")));
    EXPECT_TRUE(message.contains(QStringLiteral("inv_type"))) << message.toStdString();
    EXPECT_EQ(checksum({QStringLiteral("inv_type")}).toStdString(), before.toStdString());
}

} // namespace
