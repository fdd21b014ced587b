// What a door's reason says is kept by the code behind it, tried on the demo as scripts/run
// makes it over the real transport: the trip log keeps its settled trips and its cars with
// trips and takes only finite positive prices, a look-up and an act of a window ask that
// window's right, and an invoice marked replaced is not cancelled again. A refused call
// changes none of the tables it would write; the user whose job it is still goes through.

#include "doorcheck.h"
#include "servertest.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

class StatedReasonsTest : public DemoUsersTest
{
protected:
    QByteArray checksum(const QStringList &tables) { return TablesChecksum(server.databaseFile(), tables); }
    static QJsonArray petrolParams(const QJsonValue &price)
    {
        return {CallParam("PID", 35001), CallParam("PNAME", QStringLiteral("Benzin 95")), CallParam("PPRICE", price),
                CallParam("PVALIDFROM", QStringLiteral("2026-01-01")), CallParam("PLANGID", 1)};
    }
};

// The trip log's rules hold for every user: the shared fuel price is a finite positive
// amount, a trip on a written settlement voucher stays on it, a car with trips is kept.
TEST_F(StatedReasonsTest, TheTripLogKeepsItsSettledTripsItsCarsAndItsPrices)
{
    auto admin = login(QStringLiteral("admin"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(admin && vargae);
    // A settlement voucher written for the demo car's first trip; the second is marked with a
    // voucher never written.
    for (const char *sql : {"insert into ptraficbiz values (35990, 35001, '2026-12-01 00:00:00', '2026-11-01 "
                            "00:00:00', '2026-11-30 00:00:00')",
                            "update ptrafic set trf_biz = 'Y', trf_biz_id = 35990 where trf_id = 35001",
                            "update ptrafic set trf_biz = 'Y', trf_biz_id = 35999 where trf_id = 35002"})
        ASSERT_EQ(errorMessage(admin->seedSql(QString::fromLatin1(sql))).toStdString(), "") << sql;
    const QStringList tables{QStringLiteral("ppetrol"), QStringLiteral("ptrafic"), QStringLiteral("ptraficbiz"),
                             QStringLiteral("pcars")};
    const QByteArray before = checksum(tables);
    for (const QJsonValue &price : {QJsonValue(QStringLiteral("inf")), QJsonValue(QStringLiteral("nan")),
                                    QJsonValue(1e300), QJsonValue(0), QJsonValue(-1), QJsonValue(1e8)})
        EXPECT_NE(errorMessage(vargae->procedure(QStringLiteral("PUPDATE_PETROL"), petrolParams(price))), QString())
            << price.toVariant().toString().toStdString();
    EXPECT_NE(errorMessage(vargae->procedure(QStringLiteral("PDELETETRIPX"),
                                             {CallParam("PTRAFID", 35001), CallParam("PUNBIZ", QStringLiteral("Y"))})),
              QString());
    EXPECT_NE(errorMessage(vargae->procedure(QStringLiteral("PDELETE_CAR"), {CallParam("PID", 35001)})), QString());
    EXPECT_EQ(checksum(tables), before);

    // A price of the fuel, a mark of a voucher never written and a car without trips go.
    EXPECT_EQ(errorMessage(vargae->procedure(QStringLiteral("PUPDATE_PETROL"), petrolParams(640.5))).toStdString(), "");
    const QJsonObject off = vargae->procedure(QStringLiteral("PDELETETRIPX"),
                                              {CallParam("PTRAFID", 35002), CallParam("PUNBIZ", QStringLiteral("Y"))});
    EXPECT_EQ(errorMessage(off).toStdString(), "");
    EXPECT_EQ(errorMessage(vargae->procedure(QStringLiteral("PDELETE_CAR"), {CallParam("PID", 35002)})).toStdString(),
              "");
    const QJsonArray rows = admin->query(QStringLiteral("select (select pet_price from ppetrol where pet_id = 35001) || "
                                                        "'|' || (select trf_biz || trf_biz_id from ptrafic where trf_id "
                                                        "= 35002) || '|' || (select car_flgdel from pcars where car_id = "
                                                        "35002) from dual"))
                               .value(QStringLiteral("result"))
                               .toObject()
                               .value(QStringLiteral("rows"))
                               .toArray();
    EXPECT_EQ(rows.at(0).toArray().at(0).toString(), QStringLiteral("640.5|N0|Y"));
}

// A look-up reads under the read right of the window that shows it, and an act under the
// right of the window that makes it: a user without it is refused, its holder goes through.
TEST_F(StatedReasonsTest, ALookUpAndAnActAskTheRightOfTheirWindow)
{
    const struct
    {
        const char *method;
        QJsonArray params;
        const char *refused; // a demo user without the window's right
        const char *holder;  // one with it
    } cases[] = {
        // The docketing window's mailbox.
        {"imap.get_messages", {QJsonObject{}}, "vargae", "kissa"},
        // The VAT list's M-sheet reads the ledger.
        {"vat_interface_65.get_vat_form_data_M2", {QStringLiteral("2026.01.01"), QStringLiteral("2026.01.31")}, "nagyb",
         "kissa"},
        {"vat_interface_65.get_vat_form_data_M2K", {QStringLiteral("2026.01.01"), QStringLiteral("2026.01.31")},
         "nagyb", "kissa"},
        // A fiscal receipt is issued by the cash document's windows.
        {"ekasa_portos.printDocument", {QStringLiteral("{00000000-0000-0000-0000-000000000000}")}, "nagyb", "vargae"},
        {"ekasa_fiskalpro.printDocument", {QStringLiteral("{00000000-0000-0000-0000-000000000000}")}, "nagyb",
         "vargae"},
        // The job-move dialog's working rows, under the repair order's right.
        {"service.insert_change_job_temp", {1, QJsonValue(), QJsonValue()}, "vargae", "nagyb"},
    };
    const QStringList tables{QStringLiteral("change_job_temp"), QStringLiteral("ekasa_print_reply")};
    for (const auto &c : cases) {
        auto refused = login(QString::fromLatin1(c.refused));
        auto holder = login(QString::fromLatin1(c.holder));
        ASSERT_TRUE(refused && holder);
        const QByteArray before = checksum(tables);
        const QJsonObject reply = refused->call(QString::fromLatin1(c.method), c.params);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << c.method << " as " << c.refused << ": "
                                                 << errorMessage(reply).toStdString();
        EXPECT_EQ(checksum(tables), before) << c.method;
        const QJsonObject held = holder->call(QString::fromLatin1(c.method), c.params);
        EXPECT_NE(ReplyErrorCode(held), -20403) << c.method << " as " << c.holder << ": "
                                                << errorMessage(held).toStdString();
    }
    // The warranty export window's claim file number, under the rights its sending asks.
    auto vargae = login(QStringLiteral("vargae"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(vargae && nagyb);
    const QStringList numbers{QStringLiteral("qwe_ident_number")};
    const QByteArray before = checksum(numbers);
    const QJsonArray brand{CallParam("pbrand_id", 1)};
    EXPECT_EQ(ReplyErrorCode(vargae->procedure(QStringLiteral("get_qwe_ident_number"), brand)), -20403);
    EXPECT_EQ(checksum(numbers), before);
    EXPECT_EQ(errorMessage(nagyb->procedure(QStringLiteral("get_qwe_ident_number"), brand)).toStdString(), "");
    EXPECT_NE(checksum(numbers), before);
}

// An invoice marked replaced by its rewrite (or cancelled) is not cancelled once more.
TEST_F(StatedReasonsTest, AnInvoiceMarkedReplacedIsNotCancelledAgain)
{
    auto admin = login(QStringLiteral("admin"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(admin && nagyb);
    for (const char *flag : {"m", "S"}) {
        ASSERT_EQ(errorMessage(admin->seedSql(
                                   QStringLiteral("update invoice set stornoflag = '%1' where inv_id = 1").arg(QLatin1String(flag))))
                      .toStdString(),
                  "");
        const QStringList tables{QStringLiteral("invoice"), QStringLiteral("inv_item"), QStringLiteral("serial_number")};
        const QByteArray before = checksum(tables);
        const QJsonObject reply = nagyb->procedure(QStringLiteral("INVOICE_STORNO"),
                                                   {CallParam("pinv", 1), CallParam("pstornodat", QStringLiteral("2026-12-15"))});
        EXPECT_EQ(ReplyErrorCode(reply), -20444) << flag << ": " << errorMessage(reply).toStdString();
        EXPECT_EQ(checksum(tables), before) << flag;
    }
}

// A cancelled invoice is owed nothing: the cashier takes no receipt against it.
TEST_F(StatedReasonsTest, NoReceiptIsTakenAgainstACancelledInvoice)
{
    auto admin = login(QStringLiteral("admin"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(admin && vargae);
    const auto cell = [&](const QString &sql) {
        return admin->query(sql)
            .value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("rows"))
            .toArray()
            .at(0)
            .toArray()
            .at(0);
    };
    // A sales invoice of the desk's site, not yet paid, in forints.
    const qint64 invoice =
        cell(QStringLiteral("select min(inv_id) from invoice where in_out = '2' and nvl(paid_value, 0) = 0 and to_pay "
                            "> 0 and inv_st_id is null and inv_std_id is null and proforma is null and site_id = 1 "
                            "and nvl(currency_id, 1) = 1"))
            .toVariant()
            .toLongLong();
    ASSERT_GT(invoice, 0);
    const double due = cell(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(invoice)).toDouble();
    ASSERT_EQ(errorMessage(admin->seedSql(QStringLiteral("update invoice set inv_st_id = (select max(inv_id) from "
                                                         "invoice) where inv_id = %1")
                                              .arg(invoice)))
                  .toStdString(),
              "");
    const QString today =
        cell(QStringLiteral("select to_char(sysdate, 'YYYY-MM-DD') from dual")).toString() + QStringLiteral(" 00:00:00");
    const QStringList tables{QStringLiteral("invoice"), QStringLiteral("cash_document"),
                             QStringLiteral("cash_document_log_head"), QStringLiteral("customer_account")};
    const QByteArray before = checksum(tables);
    const QJsonObject head = vargae->procedure(
        QStringLiteral("PTAR_FEJ_INS_TEMP"),
        {CallParam("pptar_id", 1), CallParam("pbeki_tipus", QStringLiteral("J")), CallParam("pptarfej_datum", today),
         RpcTestClient::param(QStringLiteral("pptarfej_id"), QStringLiteral("NUMBER"), QJsonValue(),
                              QStringLiteral("OUT"))});
    ASSERT_EQ(errorMessage(head).toStdString(), "");
    const qint64 temp = cell(QStringLiteral("select max(ptarfej_id) from penztar_fej_rogz_temp")).toVariant().toLongLong();
    const QString item = errorMessage(vargae->procedure(
        QStringLiteral("PTAR_TET_INS_TEMP"),
        {CallParam("pptarfej_id", double(temp)), CallParam("pbeki_tipus", QStringLiteral("J")),
         CallParam("pptorzs_megnevezes", QStringLiteral("Számla kiegyenlítés")), CallParam("pptorzs_osszeg", due),
         CallParam("pptorzs_dev_osszeg", due), CallParam("pdevizanem_id", 1), CallParam("prate", 1),
         CallParam("pszlafej_id", double(invoice))}));
    const QString written =
        item.isEmpty() ? errorMessage(vargae->call(QStringLiteral("cash_document.write_cash_document"), {double(temp)}))
                       : item;
    EXPECT_TRUE(written.contains(QStringLiteral("sztornózott"))) << written.toStdString();
    EXPECT_EQ(checksum(tables), before);
}

} // namespace
