// A written invoice changed where it stands, on the demo as scripts/run makes it, over the
// real transport, as its users: its deletion (the search's deletion of an opening or marked
// invoice, of a pro-forma, the return of a received invoice), its head's change (the head
// window's and the print's correction) and the days the sales writer takes. Each asks what a
// cancellation asks: the rights of the kind's writer, the cancelling right for a deletion, the
// user's site, days that are days and lie in open periods, and that the books have not taken
// it; a refusal says why and changes none of the tables; the user whose job it is still does it.

#include "doorcheck.h"
#include "servertest.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

const QStringList kIcInvoiceTables{QStringLiteral("invoice"),
                                 QStringLiteral("inv_item"),
                                 QStringLiteral("voucher"),
                                 QStringLiteral("storemove"),
                                 QStringLiteral("store"),
                                 QStringLiteral("tmp_talca_szamla_fej"),
                                 QStringLiteral("tmp_talca_szamla_torzs"),
                                 QStringLiteral("talca_szamla_fej")};

// Demo invoices.
constexpr qint64 kIcOpeningCustomer = 37145; // NYV-2026/000001, of the closed year 2025
constexpr qint64 kIcOpeningSupplier = 37146; // NYS-2026/000001, of the closed year 2025
constexpr qint64 kIcBookedWorkshop = 7301;   // MSZ-7301, booked
constexpr qint64 kIcSite2Received = 71607;   // RL-2210, a received invoice of site 2
constexpr qint64 kIcUsedVehicle = 30113;     // HG-2026/030113
constexpr qint64 kIcProforma = 40504;        // FRS-2026/000104, nobody's pro-forma

class InvoiceChangesTest : public DemoUsersTest
{
protected:
    void SetUp() override
    {
        DemoUsersTest::SetUp();
        admin = login(QStringLiteral("admin"));
        ASSERT_TRUE(admin);
    }
    QByteArray tables() { return TablesChecksum(server.databaseFile(), kIcInvoiceTables); }
    QString value(const QString &sql)
    {
        const QJsonArray rows =
            admin->query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }
    void seed(const QString &sql)
    {
        ASSERT_EQ(errorMessage(admin->seedSql(sql)).toStdString(), "") << sql.toStdString();
    }
    void lock(RpcTestClient &who, qint64 id)
    {
        const QJsonObject reply = who.call(
            QStringLiteral("ClientSupportInterface.lock_record"),
            QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("INVOICE")},
                                   {QStringLiteral("record_id"), QString::number(id)},
                                   {QStringLiteral("info"), QStringLiteral("teszt")}}});
        ASSERT_EQ(errorMessage(reply).toStdString(), "");
    }

    // The user's draft of one labour line on the prefix with the head's days as given; its
    // write through the sales writer.
    QJsonObject write(RpcTestClient &user, const QString &prefix, const QString &days, bool proforma = false)
    {
        const qint64 head = ++nextHead;
        const QString sqls[] = {
            QStringLiteral("insert into move_temp_head (temp_head_id, customer, prefix, cre_date, perform_date, "
                           "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (%1, 10002, "
                           "'%2', %3, 1, 1, 2, 1, '2')")
                .arg(head)
                .arg(prefix, days),
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                           "quantity, curr_price, price, curr_netto, tax_id) values (%1, %2, 7, 1, 'Munkadíj', 1, "
                           "100000, 100000, 100000, 1)")
                .arg(head * 10)
                .arg(head)};
        for (const QString &sql : sqls)
            if (const QString e = errorMessage(user.sql(sql)); !e.isEmpty())
                return QJsonObject{{QStringLiteral("error"), e}};
        return user.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                         QJsonArray{QJsonObject{{QStringLiteral("pid"), head},
                                                {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                                {QStringLiteral("pproforma"), proforma ? QStringLiteral("P") : QString()}}});
    }
    qint64 issue(RpcTestClient &user, const QString &prefix, bool proforma = false)
    {
        const QJsonObject reply = write(user, prefix, QStringLiteral("sysdate, sysdate, sysdate, sysdate"), proforma);
        EXPECT_EQ(errorMessage(reply).toStdString(), "");
        return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toVariant().toLongLong();
    }

    QJsonObject deleteInvoice(RpcTestClient &user, qint64 id)
    {
        return user.procedure(QStringLiteral("DELETE_INVOICE"), {CallParam("pinv_id", double(id))});
    }
    QJsonObject deleteProforma(RpcTestClient &user, qint64 id)
    {
        return user.procedure(QStringLiteral("delete_proforma_invoice"),
                              {CallParam("pinv_id", double(id)), CallParam("delete_p", QStringLiteral("y"))});
    }
    QJsonObject giveBack(RpcTestClient &user, qint64 id)
    {
        lock(user, id);
        return user.procedure(QStringLiteral("DELETE_SUPLIER_INVOICE"),
                              {CallParam("pinv_id", double(id)), CallParam("puser", 1.0)});
    }
    // The print's correction of the pay type and the performance day.
    QJsonObject printCorrection(RpcTestClient &user, qint64 id, double payType, const QString &perform)
    {
        return user.procedure(QStringLiteral("STEP_INVOICE_PRINT_COUNT"),
                              {CallParam("pid", double(id)), CallParam("pform_id", 1.0),
                               CallParam("pPAYTYPE_ID", payType),
                               CallParam("pPERFORM_DATE", perform.isEmpty() ? QJsonValue() : QJsonValue(perform)),
                               CallParam("pCREATE_DATE", QJsonValue()), CallParam("pDEADLINE_DATE", QJsonValue())});
    }
    // The head window's change: cash, the days given.
    QJsonObject headChange(RpcTestClient &user, qint64 id, const QString &day)
    {
        return user.procedure(QStringLiteral("UPDATE_INVOICE_HEAD"),
                              {CallParam("pinv_id", double(id)), CallParam("pPAYTYPE_ID", 1.0),
                               CallParam("pMEMO1", QStringLiteral("Fejváltozás")), CallParam("pPERFORM_DATE", day),
                               CallParam("pCREATE_DATE", day), CallParam("pVAT_DATE", day),
                               CallParam("pDEADLINE_DATE", QStringLiteral("2099-12-31"))});
    }

    std::unique_ptr<RpcTestClient> admin;
    qint64 nextHead = 97700;
};

// Every deletion and head change refused: the opening invoices of the closed year, a booked
// invoice, another site's received invoice, another user's pro-forma, a kind the user does
// not write, days that are no days or lie in a closed period. Nothing is written.
TEST_F(InvoiceChangesTest, DeletionsAndHeadChangesAskWhatACancellationAsks)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    auto kissa = login(QStringLiteral("kissa"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(nagyb && kissa && vargae);
    const qint64 own = issue(*nagyb, QStringLiteral("KSZ"));
    ASSERT_GT(own, 0);
    // Site 2's received invoice dated in open periods, so that only its site stands between.
    seed(QStringLiteral("update invoice set vat_date = '2026-12-10 00:00:00', perform_date = '2026-12-10 00:00:00' "
                        "where inv_id = %1")
             .arg(kIcSite2Received));
    // The booked workshop invoice marked for deletion, as the search's deletion takes such.
    seed(QStringLiteral("update invoice set stornoflag = '*' where inv_id = %1").arg(kIcBookedWorkshop));
    ASSERT_NE(value(QStringLiteral("select count(*) from fkv_forgalom where t_szlafej_id = '001.S%1' and "
                                   "kont_status = 'K'")
                        .arg(kIcBookedWorkshop)),
              "0");
    struct Case
    {
        const char *what;
        std::function<QJsonObject()> call;
        int code;
    };
    const Case cases[] = {
        {"the customers' opening invoice of the closed year", [&] { return deleteInvoice(*admin, kIcOpeningCustomer); },
         -20100},
        {"the suppliers' opening invoice of the closed year", [&] { return deleteInvoice(*admin, kIcOpeningSupplier); },
         -20100},
        {"a booked invoice", [&] { return deleteInvoice(*admin, kIcBookedWorkshop); }, -20005},
        {"another site's received invoice given back", [&] { return giveBack(*vargae, kIcSite2Received); }, -20403},
        {"another user's pro-forma", [&] { return deleteProforma(*kissa, kIcProforma); }, -20005},
        {"a print's correction to a day that is no day", [&] { return printCorrection(*nagyb, own, 0, "abc"); },
         -20114},
        {"a print's correction into a closed period",
         [&] { return printCorrection(*nagyb, own, 1, QStringLiteral("2024-02-10")); }, -20100},
        {"a print's correction of a booked invoice",
         [&] { return printCorrection(*admin, kIcBookedWorkshop, 1, QString()); }, -20005},
        {"another site's head", [&] { return headChange(*vargae, kIcSite2Received, QStringLiteral("2026-12-20")); },
         -20403},
        {"a kind the user does not write",
         [&] { return headChange(*vargae, kIcUsedVehicle, QStringLiteral("2026-12-20")); }, -20403},
        {"a booked invoice's head",
         [&] { return headChange(*admin, kIcBookedWorkshop, QStringLiteral("2026-12-20")); }, -20005},
        {"a head day the calendar lacks", [&] { return headChange(*nagyb, own, QStringLiteral("2027-02-30")); },
         -20114},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = tables();
        const QJsonObject reply = c.call();
        EXPECT_EQ(ReplyErrorCode(reply), c.code) << errorMessage(reply).toStdString();
        EXPECT_FALSE(errorMessage(reply).trimmed().isEmpty());
        EXPECT_EQ(tables().toStdString(), before.toStdString());
    }
}

// The sales writer (and the vehicle desk through it) stores no head day that is no day: a
// text, a day the calendar lacks, an empty one. Nothing is written.
TEST_F(InvoiceChangesTest, TheSalesWriterTakesOnlyHeadDaysThatAreDays)
{
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(kissa);
    const char *days[] = {
        "'abc', sysdate, sysdate, sysdate",
        "sysdate, '2027-02-30', sysdate, sysdate",
        "sysdate, sysdate, '', sysdate",
        "sysdate, sysdate, sysdate, null",
    };
    for (const char *d : days) {
        SCOPED_TRACE(d);
        const QByteArray before = tables();
        const QJsonObject reply = write(*kissa, QStringLiteral("SZ"), QString::fromLatin1(d));
        EXPECT_EQ(ReplyErrorCode(reply), -20114) << errorMessage(reply).toStdString();
        EXPECT_EQ(tables().toStdString(), before.toStdString());
    }
    EXPECT_GT(issue(*kissa, QStringLiteral("SZ")), 0);
}

// The users whose job it is still change and delete: nagyb corrects his invoice's head and
// its print's pay type and day, kissa deletes her own pro-forma, the administrator gives back
// a received invoice of his site and deletes an opening invoice of an open year.
TEST_F(InvoiceChangesTest, TheUserWhoseJobItIsStillChangesAndDeletes)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(nagyb && kissa);
    const qint64 own = issue(*nagyb, QStringLiteral("KSZ"));
    ASSERT_GT(own, 0);
    const QString day = value(QStringLiteral("select substr(perform_date, 1, 10) from invoice where inv_id = %1").arg(own));
    EXPECT_EQ(errorMessage(headChange(*nagyb, own, day)).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select paytype_id || '/' || deadline_date from invoice where inv_id = %1").arg(own)),
              "1/2099-12-31 00:00:00");
    EXPECT_EQ(errorMessage(printCorrection(*nagyb, own, 2, day)).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select paytype_id || '/' || print_count from invoice where inv_id = %1").arg(own)),
              "2/1");

    const qint64 proforma = issue(*kissa, QStringLiteral("SZ"), true);
    ASSERT_GT(proforma, 0);
    EXPECT_EQ(errorMessage(deleteProforma(*kissa, proforma)).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select count(*) from invoice where inv_id = %1").arg(proforma)), "0");

    EXPECT_EQ(errorMessage(giveBack(*admin, 71604)).toStdString(), ""); // BE-2026/0175 of site 1
    EXPECT_EQ(value(QStringLiteral("select count(*) from invoice where inv_id = 71604")), "0");

    seed(QStringLiteral("update invoice set perform_date = '2026-12-15 00:00:00', create_date = '2026-12-15 "
                        "00:00:00' where inv_id = %1")
             .arg(kIcOpeningCustomer));
    EXPECT_EQ(errorMessage(deleteInvoice(*admin, kIcOpeningCustomer)).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select count(*) from invoice where inv_id = %1").arg(kIcOpeningCustomer)), "0");
}

} // namespace
