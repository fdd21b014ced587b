// Nothing is done to a document before it exists, and what a user keeps is his: a print
// stored for an invoice not written yet, a draft line for a head nobody made, a print
// counted for a delivery note to come, a draft handed to no one or another's cash draft are
// refused; the cash desks' upkeep keeps to the user's sites, open days and amounts; a
// supplier order moves only the way its window moves it. Tried on the demo as scripts/run
// makes it over the real transport, the touched tables compared before and after.

#include "cashdraft.h"
#include "servertest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>

using namespace qiro::test;

namespace {

class DocumentsThatExistTest : public DemoUsersTest
{
protected:
    QByteArray checksum(const QStringList &tables) { return TablesChecksum(server.databaseFile(), tables); }

    QString value(RpcTestClient &client, const QString &sql)
    {
        const QJsonArray rows = client.query(sql)
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }
    // Every file of the store and a hash of its content.
    QString storeListing()
    {
        const QString root = server.filesDir();
        QStringList out;
        for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            QFile f(path);
            const QByteArray data = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
            out << QDir(root).relativeFilePath(path) + u' ' +
                       QString::fromLatin1(
                           QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().left(16));
        }
        out.sort();
        return out.join(u'\n');
    }
    int upload(const RpcTestClient &client, const QString &folder, const QString &name,
               const QByteArray &data)
    {
        const QByteArray boundary = "----qiro-exist";
        const QByteArray body =
            "--" + boundary + "\r\nContent-Disposition: form-data; name=\"data\"; filename=\"x\"\r\n\r\n" +
            data + "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"basepath\"\r\n\r\n" +
            folder.toUtf8() + "\r\n--" + boundary +
            "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\n" + name.toUtf8() + "\r\n--" +
            boundary + "--\r\n";
        return httpExchange(server.port(), "POST", "/files/upload/",
                            {{"Content-Type", "multipart/form-data; boundary=" + boundary},
                             {"Cookie", client.cookie()}},
                            body)
            .status;
    }
    static bool succeeded(const QJsonObject &reply)
    {
        return reply.contains(QStringLiteral("error")) && reply.value(QStringLiteral("error")).isNull();
    }
};

} // namespace

// The e-mail delivery sends the PDF stored for an invoice, and the reminders its print:
// neither is stored for an invoice not written yet (the next one, none, 0), nor for one of
// a site the user does not work at; the cashier still stores the print of her own site's
// invoice, as the delivery window does before sending it.
TEST_F(DocumentsThatExistTest, AnInvoicesPdfIsStoredOnlyForAnInvoiceThatExists)
{
    auto vargae = login(QStringLiteral("vargae"));
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(vargae && admin);
    const qint64 next = value(*admin, QStringLiteral("select max(inv_id) + 1 from invoice")).toLongLong();
    ASSERT_GT(next, 1);
    // An invoice of site 2, where the cashier does not work.
    ASSERT_EQ(
        errorMessage(admin->seedSql(QStringLiteral(
                         "insert into invoice (inv_id, inv_type_id, prefix, filing_prefix, site_id, usr_id, "
                         "cus_id) values (990300, 1, 'KSZ', 'KSZ-2027/990300', 2, 1, 2)")))
            .toStdString(),
        "");
    const QString siteTwo = QStringLiteral("990300");
    const QString nextKsz =
        value(*admin, QStringLiteral("select 'KSZ-' || (max(inv_year)) || '_' || "
                                     "substr('000000' || (max(inv_serial) + 1), -6) from invoice "
                                     "where prefix = 'KSZ' and inv_year = (select max(inv_year) "
                                     "from invoice where prefix = 'KSZ')"));
    ASSERT_FALSE(nextKsz.isEmpty());
    const QString before = storeListing();
    const struct
    {
        const char *folder;
        QString name;
    } planted[] = {
        {"invoice_pdf", QStringLiteral("invoice_%1.pdf").arg(next)},
        {"invoice_pdf", QStringLiteral("invoice_%1.pdf").arg(next + 1)},
        {"invoice_pdf", QStringLiteral("invoice_0.pdf")},
        {"invoice_pdf", QStringLiteral("invoice_.pdf")},
        {"invoice_pdf", QStringLiteral("invoice_%1.pdf").arg(siteTwo)},
        {"invoice", nextKsz + QStringLiteral(".pdf")},
        {"invoice", QStringLiteral("KSZ-2027_990300.pdf")},
        {"invoice", QStringLiteral("KSZ-2099_000001.pdf")},
    };
    for (const auto &p : planted) {
        SCOPED_TRACE(p.name.toStdString());
        EXPECT_EQ(upload(*vargae, QString::fromLatin1(p.folder), p.name, "planted"), 403);
        const QJsonObject exists =
            vargae->call(QStringLiteral("files.exists"), {QString::fromLatin1(p.folder) + u'/' + p.name});
        EXPECT_FALSE(exists.value(QStringLiteral("result")).toBool());
    }
    EXPECT_EQ(storeListing(), before);

}

// What the delivery sends and the reminders attach is the print stored for the invoice: kissa's
// KSZ-2024/000041 of site 1, which the cashier's desk settles and prints. The first print is
// stored by whoever prints it there; from then on it is replaced or removed only by the user
// whose bytes it holds or by the invoice's maker, never by another printer of the site (his
// reprint is printed from his own run and the store keeps the stored one).
TEST_F(DocumentsThatExistTest, AStoredInvoicePrintIsReplacedOnlyByItsWriterOrTheInvoicesMaker)
{
    auto vargae = login(QStringLiteral("vargae"));
    auto nagyb = login(QStringLiteral("nagyb"));
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(vargae && nagyb && kissa);
    const QString own =
        value(*kissa, QStringLiteral("select inv_id from invoice where filing_prefix = 'KSZ-2024/000041'"));
    ASSERT_FALSE(own.isEmpty());
    const auto stored = [&](const QString &name) {
        QFile f(server.filesDir() + u'/' + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("none");
    };
    const struct
    {
        QString folder, name;
    } prints[] = {{QStringLiteral("invoice_pdf"), QStringLiteral("invoice_%1.pdf").arg(own)},
                  {QStringLiteral("invoice"), QStringLiteral("KSZ-2024_000041.pdf")}};
    for (const auto &p : prints) {
        const QString name = p.folder + u'/' + p.name;
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(upload(*vargae, p.folder, p.name, "first"), 200);
        EXPECT_TRUE(vargae->call(QStringLiteral("files.exists"), {name}).value(QStringLiteral("result")).toBool());
        EXPECT_EQ(upload(*nagyb, p.folder, p.name, "nagyb"), 403);
        EXPECT_FALSE(succeeded(nagyb->call(QStringLiteral("files.remove"), {name})));
        EXPECT_EQ(stored(name), "first");
        EXPECT_EQ(upload(*vargae, p.folder, p.name, "again"), 200);
        EXPECT_EQ(upload(*kissa, p.folder, p.name, "maker"), 200);
        EXPECT_EQ(upload(*vargae, p.folder, p.name, "vargae"), 403);
        EXPECT_EQ(upload(*nagyb, p.folder, p.name, "nagyb"), 403);
        EXPECT_EQ(stored(name), "maker");
        EXPECT_TRUE(nagyb->call(QStringLiteral("files.exists"), {name}).value(QStringLiteral("result")).toBool())
            << "another printer of the site still reads it";
    }
}

// A draft line goes onto an existing head of the user who writes it: a line for the next
// head, for none or for head 0 is refused, and a head made as nobody's is its maker's.
TEST_F(DocumentsThatExistTest, ADraftLineBelongsToAnExistingHeadOfItsMaker)
{
    auto vargae = login(QStringLiteral("vargae"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(vargae && nagyb);
    const QStringList tables{QStringLiteral("move_temp_head"), QStringLiteral("move_temp_item")};
    const qint64 next =
        value(*vargae, QStringLiteral("select nvl(max(temp_head_id), 0) + 1 from move_temp_head"))
            .toLongLong();
    const QByteArray before = checksum(tables);
    for (const QString &head :
         {QString::number(next), QString::number(next + 5), QStringLiteral("0"), QStringLiteral("null")}) {
        SCOPED_TRACE(head.toStdString());
        const QJsonObject reply = vargae->sql(
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, quantity) values "
                           "(990501, %1, 1, 1)")
                .arg(head));
        EXPECT_FALSE(errorMessage(reply).isEmpty());
    }
    EXPECT_EQ(checksum(tables), before);

    // A head given to no one (0) is its maker's, and nobody else changes it or adds to it.
    const QJsonObject made = vargae->sql(QStringLiteral(
        "insert into move_temp_head (temp_head_id, usr_id, memo) values (990500, 0, 'nobody''s')"));
    ASSERT_EQ(errorMessage(made).toStdString(), "");
    const QString vargaeId =
        value(*vargae, QStringLiteral("select user_id from users where username = 'vargae'"));
    EXPECT_EQ(value(*vargae, QStringLiteral("select usr_id from move_temp_head where temp_head_id = 990500")),
              vargaeId);
    const QByteArray made0 = checksum(tables);
    EXPECT_FALSE(errorMessage(nagyb->sql(QStringLiteral(
                                  "update move_temp_head set memo = 'mine' where temp_head_id = 990500")))
                     .isEmpty());
    EXPECT_FALSE(
        errorMessage(nagyb->sql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, "
                                               "temptype_id, quantity) values (990502, 990500, 1, 1)")))
            .isEmpty());
    EXPECT_EQ(checksum(tables), made0);
    // Her own line on her own head goes in.
    EXPECT_EQ(errorMessage(vargae->sql(QStringLiteral(
                               "insert into move_temp_item (temp_id, temp_head_id, temptype_id, "
                               "quantity) values (990503, 990500, 1, 1)")))
                  .toStdString(),
              "");
}

// A print is counted for a document that exists: the next delivery note's, stock voucher's
// or invoice's first print is no copy because someone counted it beforehand, nor one of no
// document or of document 0.
TEST_F(DocumentsThatExistTest, APrintIsCountedOnlyForADocumentThatExists)
{
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    const QStringList tables{QStringLiteral("voucher_print_count"), QStringLiteral("voucher"),
                             QStringLiteral("invoice")};
    const struct
    {
        const char *procedure;
        const char *key; // the parameter naming the document
        const char *next;
    } steps[] = {
        {"step_shipment_print_count", "pid", "select max(shipment_id) + 1 from shipment_head"},
        {"STEP_VOUCHER_PRINT_COUNT", "pid", "select max(voucher_id) + 1 from voucher"},
        {"inv_nyomtsz", "pinv_id", "select max(inv_id) + 1 from invoice"},
    };
    const QByteArray before = checksum(tables);
    for (const auto &s : steps) {
        const qint64 next = value(*vargae, QString::fromLatin1(s.next)).toLongLong();
        ASSERT_GT(next, 1) << s.procedure;
        for (const QJsonValue &id : {QJsonValue(double(next)), QJsonValue(0.0), QJsonValue()}) {
            SCOPED_TRACE(std::string(s.procedure) + " " + QString::number(id.toDouble()).toStdString());
            const QJsonObject reply = vargae->procedure(
                QString::fromLatin1(s.procedure),
                {RpcTestClient::param(QString::fromLatin1(s.key), QStringLiteral("NUMBER"), id),
                 CallParam("pform_id", 1)});
            EXPECT_FALSE(succeeded(reply));
            EXPECT_FALSE(errorMessage(reply).isEmpty());
        }
    }
    EXPECT_EQ(checksum(tables), before);
}

// A cash document's draft is its maker's: the cashier neither moves admin's draft to
// another desk, adds a line to it, drops it nor writes it; her own she moves to another
// desk of her site.
TEST_F(DocumentsThatExistTest, ACashDraftIsItsMakers)
{
    auto admin = login(QStringLiteral("admin"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(admin && vargae);
    QString refused;
    const qint64 his = WriteCashDraft(*admin, 1, QStringLiteral("J"), 1500, &refused);
    ASSERT_NE(his, 0) << refused.toStdString();
    const QStringList tables{QStringLiteral("penztar_fej_rogz_temp"),
                             QStringLiteral("penztar_torzs_rogz_temp"), QStringLiteral("cash_doc_cache")};
    const QByteArray before = checksum(tables);
    EXPECT_FALSE(errorMessage(vargae->sql(QStringLiteral("update penztar_fej_rogz_temp set ptar_id = 4 where "
                                                         "ptarfej_id = %1")
                                              .arg(his)))
                     .isEmpty());
    EXPECT_FALSE(succeeded(vargae->procedure(
        QStringLiteral("PTAR_TET_INS_TEMP"),
        {CallParam("pptarfej_id", double(his)), CallParam("pbeki_tipus", QStringLiteral("J")),
         CallParam("pptorzs_megnevezes", QStringLiteral("Befizetés")), CallParam("pptorzs_osszeg", 100.0),
         CallParam("pptorzs_dev_osszeg", 100.0), CallParam("pdevizanem_id", 1.0)})));
    EXPECT_FALSE(succeeded(vargae->procedure(QStringLiteral("pkg_cash_document.delete_cash_temp"),
                                             {CallParam("ptar_fej_id_tmp", double(his))})));
    EXPECT_FALSE(succeeded(vargae->call(QStringLiteral("cash_document.write_cash_document"), {double(his)})));
    EXPECT_EQ(checksum(tables), before);

    const qint64 hers = WriteCashDraft(*vargae, 1, QStringLiteral("J"), 1500, &refused);
    ASSERT_NE(hers, 0) << refused.toStdString();
    EXPECT_EQ(
        errorMessage(
            vargae->sql(QStringLiteral("update penztar_fej_rogz_temp set ptar_id = 2 where ptarfej_id = %1")
                            .arg(hers)))
            .toStdString(),
        "");
    EXPECT_EQ(
        value(*vargae,
              QStringLiteral("select ptar_id from penztar_fej_rogz_temp where ptarfej_id = %1").arg(hers)),
        QStringLiteral("2"));
}

// The opening amount of a desk is written for a desk of the user's sites, on an open day
// not before the desk's own days, as a finite amount of 0 or more; a desk is made and moved
// only among the user's sites. The cashier of site 1 still opens her site's desk today.
TEST_F(DocumentsThatExistTest, TheCashDesksUpkeepKeepsToTheUsersSitesDaysAndAmounts)
{
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    const QStringList tables{QStringLiteral("ny_zaro_rek"), QStringLiteral("ptar_rogz"),
                             QStringLiteral("params_name")};
    const QString today = value(*vargae, QStringLiteral("select to_char(sysdate, 'YYYY-MM-DD') from dual"));
    ASSERT_EQ(today.size(), 10);
    const auto open = [&](int desk, const QJsonValue &day, const QJsonValue &amount) {
        return vargae->procedure(
            QStringLiteral("pkg_cash_document.cash_desk_open"),
            {CallParam("ppenz_hely_id", desk), CallParam("pdate", day), CallParam("pkezelo", 11001),
             CallParam("pindulo_ossz", 0),
             RpcTestClient::param(QStringLiteral("pzaro_ossz"), QStringLiteral("NUMBER"), amount)});
    };
    const struct
    {
        const char *what;
        int desk;
        QJsonValue day, amount;
    } refusedOpenings[] = {
        {"a day of the closed year before the desk's closing", 1, QStringLiteral("2024-02-10"), 0.0},
        {"a day of a closed period after the desk's closing", 2, QStringLiteral("2026-01-15"), 100.0},
        {"the desk of another site", 4, today, 100.0},
        {"a negative amount", 2, today, -500.0},
        {"an amount that is no number", 2, today, QStringLiteral("abc")},
        {"an infinite amount", 2, today, QStringLiteral("inf")},
        {"no amount", 2, today, QJsonValue()},
        {"a day that is none", 2, QStringLiteral("2026-02-30"), 100.0},
    };
    const QByteArray before = checksum(tables);
    for (const auto &c : refusedOpenings) {
        SCOPED_TRACE(c.what);
        const QJsonObject reply = open(c.desk, c.day, c.amount);
        EXPECT_FALSE(succeeded(reply));
        EXPECT_FALSE(errorMessage(reply).isEmpty());
    }
    EXPECT_EQ(checksum(tables), before);

    const auto desk = [&](const char *procedure, const QJsonValue &id, int site) {
        QJsonArray params{CallParam("pdescription", QStringLiteral("Pénztár %1").arg(site)),
                          CallParam("psite_id", site), CallParam("plang", 1)};
        if (!id.isNull())
            params.append(CallParam("pid", id));
        return vargae->procedure(QString::fromLatin1(procedure), params);
    };
    EXPECT_FALSE(succeeded(desk("UPDATE_PTAR_ROGZ", 4.0, 1))) << "site 2's desk moved to site 1";
    EXPECT_FALSE(succeeded(desk("UPDATE_PTAR_ROGZ", 2.0, 2))) << "her desk moved to site 2";
    EXPECT_FALSE(succeeded(desk("INSERT_PTAR_ROGZ", QJsonValue(), 2))) << "a desk made at site 2";
    EXPECT_EQ(checksum(tables), before);

    const QJsonObject opened = open(2, today, 40000.0);
    EXPECT_TRUE(succeeded(opened)) << errorMessage(opened).toStdString();
    EXPECT_EQ(
        value(*vargae,
              QStringLiteral("select zaro_ossz from ny_zaro_rek where penz_hely_id = 2 and napsorszam = 0")),
        QStringLiteral("40000"));
    // Once the desk has been closed its documents' balance runs from that opening: a new
    // amount on an open day after the closing is refused and changes nothing; the same amount,
    // as the window sends every desk, is answered as before.
    auto admin = login(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    ASSERT_EQ(errorMessage(admin->seedSql(QStringLiteral(
                               "insert into ny_zaro_rek (id, penz_hely_id, napsorszam, datum, indulo_ossz, zaro_ossz, "
                               "ki_db, be_db, ki_ossz, be_ossz) values (97701, 2, 1, date('now', '-1 day'), 40000, "
                               "52000, 0, 1, 0, 12000)")))
                  .toStdString(),
              "");
    const QStringList deskTables{QStringLiteral("ny_zaro_rek"), QStringLiteral("ptar_rogz")};
    const QByteArray closed = checksum(deskTables);
    const QJsonObject reset = open(2, today, 0.0);
    EXPECT_FALSE(succeeded(reset));
    EXPECT_TRUE(errorMessage(reset).contains(QStringLiteral("zárás"))) << errorMessage(reset).toStdString();
    EXPECT_EQ(checksum(deskTables), closed);
    const QJsonObject unchanged = open(2, today, 40000.0);
    EXPECT_TRUE(succeeded(unchanged)) << errorMessage(unchanged).toStdString();
    EXPECT_EQ(checksum(deskTables), closed);
    const QJsonObject made = desk("INSERT_PTAR_ROGZ", QJsonValue(), 1);
    EXPECT_TRUE(succeeded(made)) << errorMessage(made).toStdString();
}

// A supplier order moves only as its window moves it: sent from recorded (20 to 30), its
// sending taken back while nothing has come (30 to 20), a marker set in its state; never
// back to an arbitrary state, to fulfilled or to cancelled.
TEST_F(DocumentsThatExistTest, ASupplierOrderMovesOnlyAsItsWindowMovesIt)
{
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    const QStringList tables{QStringLiteral("supplier_order_head"), QStringLiteral("supplier_order")};
    ASSERT_EQ(value(*vargae,
                    QStringLiteral(
                        "select order_state_id from supplier_order_head where supplier_order_head_id = 1")),
              QStringLiteral("20"));
    const auto set = [&](int state, const char *marker, const char *send) {
        return vargae->procedure(QStringLiteral("SET_SUPPLIER_ORDER_STATUS"),
                                 {CallParam("headid", 1), CallParam("pstatus", state),
                                  CallParam("psended_to_manufacturer", QString::fromLatin1(marker)),
                                  CallParam("psend", QString::fromLatin1(send)),
                                  CallParam("pcommit", QStringLiteral("y"))});
    };
    const QByteArray before = checksum(tables);
    for (int state : {1, 0, 10, 40, 80, 90, 31}) {
        SCOPED_TRACE(state);
        const QJsonObject reply = set(state, "", "");
        EXPECT_FALSE(succeeded(reply));
        EXPECT_FALSE(errorMessage(reply).isEmpty());
    }
    EXPECT_EQ(checksum(tables), before);

    EXPECT_TRUE(succeeded(set(20, "S", ""))) << "a marker in its state";
    EXPECT_TRUE(succeeded(set(30, "", "y"))) << "sent";
    EXPECT_EQ(value(*vargae,
                    QStringLiteral(
                        "select order_state_id from supplier_order_head where supplier_order_head_id = 1")),
              QStringLiteral("30"));
    EXPECT_TRUE(succeeded(set(20, "", ""))) << "its sending taken back";
    EXPECT_EQ(value(*vargae,
                    QStringLiteral(
                        "select order_state_id from supplier_order_head where supplier_order_head_id = 1")),
              QStringLiteral("20"));
}
