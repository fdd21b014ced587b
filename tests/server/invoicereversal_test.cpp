// Every way an issued invoice is cancelled or corrected, on the demo as scripts/run makes it,
// over the real transport, as its users: the invoice search's cancellation and correction,
// the one-amount invoices' cancellation, the repair order's and the rental contract's. Each
// asks what a rewrite asks: the rights of the original's kind, its site among the user's,
// the cancelling right, and days that are open. A refused reversal changes none of the
// tables a reversal touches; the user whose job it is still cancels and corrects.

#include "doorcheck.h"
#include "servertest.h"

#include <QJsonArray>

using namespace qiro::test;

namespace {

// The ways an issued invoice is cancelled or corrected.
enum class Path
{
    Cancel,              // INVOICE_STORNO: the one-amount invoices' cancellation
    BuyerCancel,         // invoice_document.storno_buyer_invoice: the invoice search's
    CorrectionDraft,     // READ_INVOICE_STORNO_TEMP: the search's correction draft
    CorrectionWrite,     // that draft written by the sales writer
    WorkshopCancel,      // service.service_inv_storno: a repair order invoice's
    WorkshopDraft,       // read_wkf_invoice_storno_temp: its credit draft
    WorkshopCreditWrite, // service.wkf_invoice_storno: that draft written
    RentalCancel,        // fa_inv_storno: a rental invoice's, through INVOICE_STORNO
};

const char *pathName(Path p)
{
    switch (p) {
    case Path::Cancel:
        return "INVOICE_STORNO";
    case Path::BuyerCancel:
        return "storno_buyer_invoice";
    case Path::CorrectionDraft:
        return "READ_INVOICE_STORNO_TEMP";
    case Path::CorrectionWrite:
        return "write_buyer_invoice (correction)";
    case Path::WorkshopCancel:
        return "service_inv_storno";
    case Path::WorkshopDraft:
        return "read_wkf_invoice_storno_temp";
    case Path::WorkshopCreditWrite:
        return "wkf_invoice_storno";
    case Path::RentalCancel:
        return "fa_inv_storno";
    }
    return "";
}

// The tables a reversal touches: the invoices and their lines, the drafts, the stock and its
// vouchers, the repair orders' jobs, the rental lends, the accounting's tray.
const QStringList kReversalTables{QStringLiteral("invoice"),
                                  QStringLiteral("inv_item"),
                                  QStringLiteral("move_temp_head"),
                                  QStringLiteral("move_temp_item"),
                                  QStringLiteral("store"),
                                  QStringLiteral("storemove"),
                                  QStringLiteral("voucher"),
                                  QStringLiteral("job"),
                                  QStringLiteral("workform"),
                                  QStringLiteral("witem_divide"),
                                  QStringLiteral("fa_lend"),
                                  QStringLiteral("fa_lend_inv"),
                                  QStringLiteral("tmp_talca_szamla_fej"),
                                  QStringLiteral("tmp_talca_szamla_torzs")};

// Demo invoices: kissa's advance, a used vehicle's invoice, a repair order's two, the
// rental desk's invoice and deposit invoice.
constexpr qint64 kAdvance = 10;          // ESZ-2024/000003
constexpr qint64 kUsedVehicle = 30113;   // HG-2026/030113
constexpr qint64 kRepairOrder = 14091;   // MSZ-2026/014091
constexpr qint64 kRepairOrder2 = 7301;   // MSZ-7301
constexpr qint64 kRental = 35862;        // SZ-2026/035862
constexpr qint64 kRentalDeposit = 35401; // KBE-2026/000031
constexpr qint64 kRentalBill = 35991;    // SZ-2026/035501, of the rental billing's kind

class InvoiceReversalTest : public DemoUsersTest
{
protected:
    QByteArray touched() { return TablesChecksum(server.databaseFile(), kReversalTables); }

    RpcTestClient &adminClient()
    {
        if (!admin)
            admin = login(QStringLiteral("admin"));
        return *admin;
    }
    QString value(const QString &sql)
    {
        const QJsonArray rows = adminClient()
                                    .query(sql)
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }
    void seed(const QString &sql)
    {
        ASSERT_EQ(errorMessage(adminClient().seedSql(sql)).toStdString(), "") << sql.toStdString();
    }

    static QJsonObject param(const char *name, const QJsonValue &value)
    {
        return RpcTestClient::param(QString::fromLatin1(name),
                                    value.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"),
                                    value);
    }
    static QJsonObject outParam(const char *name)
    {
        return RpcTestClient::param(QString::fromLatin1(name), QStringLiteral("NUMBER"), QJsonValue(),
                                    QStringLiteral("OUT"));
    }
    static qint64 outOf(const QJsonObject &reply, const char *name)
    {
        const QJsonValue result = reply.value(QStringLiteral("result"));
        const QJsonObject outputs = result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
        for (auto it = outputs.begin(); it != outputs.end(); ++it)
            if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return it.value().toVariant().toLongLong();
        return 0;
    }

    // A one-line invoice the user writes through the sales writer, at the site; its id.
    qint64 issue(RpcTestClient &user, const QString &prefix, int site)
    {
        const qint64 head = ++nextHead;
        const QString sqls[] = {
            QStringLiteral(
                "insert into move_temp_head (temp_head_id, customer, prefix, cre_date, perform_date, "
                "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (%1, 10002, "
                "'%2', sysdate, sysdate, sysdate, sysdate, 1, 1, 2, %3, '2')")
                .arg(head)
                .arg(prefix)
                .arg(site),
            QStringLiteral(
                "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                "quantity, curr_price, price, curr_netto, tax_id) values (%1, %2, 7, 1, 'Munkadíj', 1, "
                "100000, 100000, 100000, 1)")
                .arg(head * 10)
                .arg(head)};
        for (const QString &sql : sqls)
            if (const QString e = errorMessage(user.sql(sql)); !e.isEmpty()) {
                ADD_FAILURE() << sql.toStdString() << ": " << e.toStdString();
                return 0;
            }
        const QJsonObject reply =
            user.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                      QJsonArray{QJsonObject{{QStringLiteral("pid"), head},
                                             {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                             {QStringLiteral("pproforma"), QString()}}});
        EXPECT_EQ(errorMessage(reply).toStdString(), "") << prefix.toStdString();
        return reply.value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("INVID"))
            .toVariant()
            .toLongLong();
    }

    // The sales writer's correction draft of the invoice, as the invoice search reads it.
    QJsonObject correctionDraft(RpcTestClient &user, qint64 invoice)
    {
        return user.procedure(QStringLiteral("READ_INVOICE_STORNO_TEMP"),
                              {param("phead", double(invoice)), param("ps1", QStringLiteral("Helyesbítés")),
                               param("ps2", QStringLiteral("Eredeti")), outParam("ptemp"),
                               outParam("prefixid")});
    }
    QJsonObject writeCorrection(RpcTestClient &user, qint64 draft)
    {
        return user.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                         QJsonArray{QJsonObject{{QStringLiteral("pid"), draft},
                                                {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                                {QStringLiteral("pproforma"), QString()}}});
    }
    // The repair order's credit draft of the invoice with every line of it, as the repair
    // order window takes them.
    QJsonObject workshopDraft(RpcTestClient &user, qint64 invoice)
    {
        const QJsonObject reply =
            user.procedure(QStringLiteral("read_wkf_invoice_storno_temp"),
                           {param("phead", double(invoice)), param("ps1", QStringLiteral("Helyesbítés")),
                            outParam("ptemp")});
        const qint64 draft = outOf(reply, "ptemp");
        if (draft <= 0)
            return reply;
        const QJsonArray lines =
            adminClient()
                .query(QStringLiteral("select invitem_id from inv_item where inv_id = %1 order by "
                                      "invitem_id")
                           .arg(invoice))
                .value(QStringLiteral("result"))
                .toObject()
                .value(QStringLiteral("rows"))
                .toArray();
        for (const QJsonValue &line : lines) {
            const QJsonObject taken =
                user.procedure(QStringLiteral("READ_WKF_INV_STORNO_ITEM"),
                               {param("pinvitemid", double(line.toArray().at(0).toVariant().toLongLong())),
                                param("phead", double(draft)), outParam("ptemp")});
            if (!errorMessage(taken).isEmpty())
                return taken;
        }
        return reply;
    }
    QJsonObject writeWorkshopCredit(RpcTestClient &user, qint64 draft)
    {
        return user.call(QStringLiteral("service.wkf_invoice_storno"),
                         QJsonArray{QJsonObject{{QStringLiteral("ptemphead"), draft},
                                                {QStringLiteral("pproforma"), QString()}}});
    }

    // A draft of the path's first step made by the administrator and handed to the user, so
    // that the user's write is the step refused or taken.
    qint64 draftHandedTo(qint64 userId, Path path, qint64 invoice)
    {
        const QJsonObject reply = path == Path::CorrectionWrite ? correctionDraft(adminClient(), invoice)
                                                                : workshopDraft(adminClient(), invoice);
        EXPECT_EQ(errorMessage(reply).toStdString(), "") << pathName(path);
        const qint64 draft = outOf(reply, "ptemp");
        seed(QStringLiteral("update move_temp_head set usr_id = %1 where temp_head_id = %2")
                 .arg(userId)
                 .arg(draft));
        return draft;
    }

    // The user's call of the path's reversal of the invoice on the day ("" for today); for a
    // write of a draft, the draft is made before (`draft`).
    QJsonObject reverse(RpcTestClient &user, Path path, qint64 invoice, const QString &day, qint64 draft = 0)
    {
        const QJsonValue when = day.isEmpty() ? QJsonValue() : QJsonValue(day);
        switch (path) {
        case Path::Cancel:
            return user.procedure(
                QStringLiteral("INVOICE_STORNO"),
                {param("pinv", double(invoice)), param("pstornodat", when), outParam("end_inv")});
        case Path::BuyerCancel:
            return user.call(
                QStringLiteral("invoice_document.storno_buyer_invoice"),
                QJsonArray{QJsonObject{{QStringLiteral("pinv"), invoice},
                                       {QStringLiteral("pmemo"), QStringLiteral("Téves számlázás")},
                                       {QStringLiteral("pstornodat"), when}}});
        case Path::CorrectionDraft:
            return correctionDraft(user, invoice);
        case Path::CorrectionWrite:
            return writeCorrection(user, draft);
        case Path::WorkshopCancel:
            return user.call(QStringLiteral("service.service_inv_storno"),
                             QJsonArray{QJsonObject{{QStringLiteral("pinv"), invoice},
                                                    {QStringLiteral("pstornodat"), when}}});
        case Path::WorkshopDraft:
            return workshopDraft(user, invoice);
        case Path::WorkshopCreditWrite:
            return writeWorkshopCredit(user, draft);
        case Path::RentalCancel:
            return user.procedure(QStringLiteral("fa_inv_storno"),
                                  {param("pinv", double(invoice)), param("pstornodat", when),
                                   param("pmemo", QStringLiteral("Téves számlázás")), outParam("pstorno")});
        }
        return {};
    }
    static bool writesDraft(Path p) { return p == Path::CorrectionWrite || p == Path::WorkshopCreditWrite; }

    // What reverses the invoice: its cancellation or a credit note naming it.
    QString reversals(qint64 invoice)
    {
        return value(
            QStringLiteral("select count(*) from invoice where inv_id <> %1 and proforma is null and "
                           "(inv_std_id = %1 or original_inv_id = %1 or inv_id = (select inv_st_id from "
                           "invoice where inv_id = %1))")
                .arg(invoice));
    }

    qint64 nextHead = 97900;
    std::unique_ptr<RpcTestClient> admin;
};

constexpr qint64 kNagyb = 3;
constexpr qint64 kKissa = 2;

// nagyb holds the cancelling right and the sales and workshop invoicing rights, at both
// sites; kissa, without her cancelling right, invoices but may not cancel. Whatever path they take, nagyb cancels no kind
// his writers refuse him (an advance, a used vehicle's, the rental desk's), nothing of a site
// taken away from him and nothing into a closed period, and kissa corrects nothing: each is
// refused with a sentence and the tables stay as they were.
TEST_F(InvoiceReversalTest, EveryCancellationAndCorrectionAsksKindSiteCancellingRightAndAnOpenDay)
{
    // The demo's salesperson may cancel what she writes; here she stands for an invoicing
    // user without the cancelling right.
    seed(QStringLiteral("delete from zsm_user_right where function_code = 'inv_storno' and user_id = (select user_id "
                        "from users where username = 'kissa')"));
    auto nagyb = login(QStringLiteral("nagyb"));
    auto kissa = login(QStringLiteral("kissa"));
    ASSERT_TRUE(nagyb && kissa);
    // nagyb's invoice at site 2 (KSZ-2026/…, site 2), his own at site 1, kissa's at site 1.
    const qint64 site2 = issue(*nagyb, QStringLiteral("KSZ"), 2);
    const qint64 own = issue(*nagyb, QStringLiteral("KSZ"), 1);
    const qint64 kissas = issue(*kissa, QStringLiteral("SZ"), 1);
    ASSERT_TRUE(site2 > 0 && own > 0 && kissas > 0);
    ASSERT_EQ(value(QStringLiteral("select site_id from invoice where inv_id = %1").arg(site2)), "2");

    struct Case
    {
        const char *user;
        Path path;
        qint64 invoice;
        int siteTaken; // the site taken from the user for the case, 0 for none
        const char *day;
        int code;
    };
    const Case cases[] = {
        // kinds whose writers refuse nagyb: kissa's advance, the used vehicle, a rental deposit
        // and a rental bill
        {"nagyb", Path::Cancel, kAdvance, 0, "", -20403},
        {"nagyb", Path::BuyerCancel, kAdvance, 0, "", -20403},
        {"nagyb", Path::CorrectionDraft, kAdvance, 0, "", -20403},
        {"nagyb", Path::CorrectionWrite, kAdvance, 0, "", -20403},
        {"nagyb", Path::Cancel, kUsedVehicle, 0, "", -20403},
        {"nagyb", Path::BuyerCancel, kUsedVehicle, 0, "", -20403},
        {"nagyb", Path::CorrectionDraft, kUsedVehicle, 0, "", -20403},
        {"nagyb", Path::CorrectionWrite, kUsedVehicle, 0, "", -20403},
        {"nagyb", Path::RentalCancel, kRentalDeposit, 0, "", -20403},
        {"nagyb", Path::RentalCancel, kRentalBill, 0, "", -20403},
        // a site taken away from him
        {"nagyb", Path::Cancel, site2, 2, "", -20403},
        {"nagyb", Path::BuyerCancel, site2, 2, "", -20403},
        {"nagyb", Path::CorrectionDraft, site2, 2, "", -20403},
        {"nagyb", Path::CorrectionWrite, site2, 2, "", -20403},
        {"nagyb", Path::WorkshopCancel, kRepairOrder, 1, "", -20403},
        {"nagyb", Path::WorkshopDraft, kRepairOrder, 1, "", -20403},
        {"nagyb", Path::WorkshopCreditWrite, kRepairOrder, 1, "", -20403},
        {"nagyb", Path::RentalCancel, kRental, 1, "", -20403},
        // a day of a closed period (January 2026)
        {"nagyb", Path::Cancel, own, 0, "2026.01.15", -20100},
        {"nagyb", Path::BuyerCancel, own, 0, "2026.01.15", -20100},
        {"nagyb", Path::WorkshopCancel, kRepairOrder, 0, "2026.01.15", -20100},
        {"nagyb", Path::RentalCancel, kRental, 0, "2026.01.15", -20100},
        // kissa holds no cancelling right
        {"kissa", Path::Cancel, kissas, 0, "", -20111},
        {"kissa", Path::BuyerCancel, kissas, 0, "", -20111},
        {"kissa", Path::CorrectionDraft, kissas, 0, "", -20111},
        {"kissa", Path::CorrectionWrite, kissas, 0, "", -20111},
    };
    for (const Case &c : cases) {
        const std::string what =
            std::string(c.user) + " " + pathName(c.path) + " " + std::to_string(c.invoice) +
            (c.siteTaken ? " without site " + std::to_string(c.siteTaken) : "") + " " + c.day;
        SCOPED_TRACE(what);
        const qint64 userId = QLatin1String(c.user) == QLatin1String("nagyb") ? kNagyb : kKissa;
        if (c.siteTaken)
            seed(QStringLiteral("delete from usr_site where user_id = %1 and site_id = %2")
                     .arg(userId)
                     .arg(c.siteTaken));
        auto user = login(QString::fromLatin1(c.user));
        ASSERT_TRUE(user);
        const qint64 draft = writesDraft(c.path) ? draftHandedTo(userId, c.path, c.invoice) : 0;
        const QString before = reversals(c.invoice);
        const QByteArray tables = touched();
        const QJsonObject reply = reverse(*user, c.path, c.invoice, QString::fromLatin1(c.day), draft);
        EXPECT_EQ(ReplyErrorCode(reply), c.code) << errorMessage(reply).toStdString();
        EXPECT_FALSE(errorMessage(reply).trimmed().isEmpty());
        EXPECT_EQ(touched().toStdString(), tables.toStdString());
        EXPECT_EQ(reversals(c.invoice), before);
        if (draft > 0)
            seed(QStringLiteral("delete from move_temp_head where temp_head_id = %1").arg(draft));
        if (c.siteTaken)
            seed(QStringLiteral("insert into usr_site (user_id, site_id) values (%1, %2)")
                     .arg(userId)
                     .arg(c.siteTaken));
    }
}

// nagyb's job lets him cancel and correct the counter's invoices of his sites and the
// workshop's, and the rental desk's invoices: every path still does it, in an open period.
TEST_F(InvoiceReversalTest, TheUserWhoseJobItIsStillCancelsAndCorrectsOnEveryPath)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    struct Case
    {
        Path path;
        qint64 invoice;
    };
    const Case cases[] = {
        {Path::Cancel, issue(*nagyb, QStringLiteral("KSZ"), 1)},
        {Path::BuyerCancel, issue(*nagyb, QStringLiteral("KSZ"), 2)},
        {Path::CorrectionWrite, issue(*nagyb, QStringLiteral("KSZ"), 1)},
        {Path::WorkshopCancel, kRepairOrder},
        {Path::WorkshopCreditWrite, kRepairOrder2},
        {Path::RentalCancel, kRental},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(pathName(c.path));
        ASSERT_GT(c.invoice, 0);
        ASSERT_EQ(reversals(c.invoice), "0");
        qint64 draft = 0;
        if (c.path == Path::CorrectionWrite) {
            const QJsonObject read = correctionDraft(*nagyb, c.invoice);
            ASSERT_EQ(errorMessage(read).toStdString(), "");
            draft = outOf(read, "ptemp");
        } else if (c.path == Path::WorkshopCreditWrite) {
            const QJsonObject read = workshopDraft(*nagyb, c.invoice);
            ASSERT_EQ(errorMessage(read).toStdString(), "");
            draft = outOf(read, "ptemp");
            // The draft proposes the original's days, whose VAT period is closed: the advisor
            // dates the correction today, as its form lets him.
            seed(QStringLiteral(
                     "update move_temp_head set perform_date = trunc(sysdate), vat_date = trunc(sysdate) "
                     "where temp_head_id = %1")
                     .arg(draft));
        }
        const QJsonObject reply = reverse(*nagyb, c.path, c.invoice, QString(), draft);
        EXPECT_EQ(errorMessage(reply).toStdString(), "");
        EXPECT_EQ(reversals(c.invoice), "1");
        // The reversal is the original's site's document, whatever site the session names.
        EXPECT_EQ(value(QStringLiteral("select r.site_id || ' of ' || o.site_id from invoice r join invoice o on "
                                       "o.inv_id = %1 where r.inv_id <> o.inv_id and r.proforma is null and "
                                       "(r.inv_std_id = o.inv_id or r.original_inv_id = o.inv_id or r.inv_id = "
                                       "o.inv_st_id)")
                            .arg(c.invoice))
                      .toStdString(),
                  value(QStringLiteral("select site_id || ' of ' || site_id from invoice where inv_id = %1")
                            .arg(c.invoice))
                      .toStdString());
    }
}

// The workshop's credit of a repair order invoice writes lines that name the lines they take
// back, as every credit line does: nagyb's credit of MSZ-2026/014091 whole leaves nothing of its
// line to credit, so his sales credit note of the same line afterwards is refused with a
// sentence and nothing of it written.
TEST_F(InvoiceReversalTest, TheWorkshopsCreditNamesTheLinesItTakesBack)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const QJsonObject read = workshopDraft(*nagyb, kRepairOrder);
    ASSERT_EQ(errorMessage(read).toStdString(), "");
    const qint64 draft = outOf(read, "ptemp");
    seed(QStringLiteral("update move_temp_head set perform_date = trunc(sysdate), vat_date = trunc(sysdate) where "
                        "temp_head_id = %1")
             .arg(draft));
    ASSERT_EQ(errorMessage(writeWorkshopCredit(*nagyb, draft)).toStdString(), "");
    const QString credit = value(QStringLiteral("select inv_id from invoice where original_inv_id = %1 and "
                                                "stornoflag = 'h'")
                                     .arg(kRepairOrder));
    ASSERT_FALSE(credit.isEmpty());
    EXPECT_EQ(value(QStringLiteral("select group_concat(original_id || ':' || quantity) from inv_item where inv_id = "
                                   "%1 and temptype_id <> 8")
                        .arg(credit)),
              QStringLiteral("1409101:-1.5"));
    // The same line credited once more by the sales writer.
    const qint64 head = ++nextHead;
    seed(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
                        "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (%1, %2, 201, "
                        "'KSZ', sysdate, sysdate, sysdate, sysdate, 1, 1, 2, 1, '2')")
             .arg(head)
             .arg(kNagyb));
    seed(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, quantity, "
                        "curr_price, price, curr_netto, value, tax_id, tax_rate, original_id) values (%1, %2, 7, 1, "
                        "'Munkadíj', -1.5, 18000, 18000, -27000, -27000, 1, 27, 1409101)")
             .arg(head * 10)
             .arg(head));
    const QByteArray before = touched();
    const QJsonObject again =
        nagyb->call(QStringLiteral("invoice_document.write_buyer_invoice"),
                    QJsonArray{QJsonObject{{QStringLiteral("pid"), head},
                                           {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                           {QStringLiteral("pproforma"), QString()}}});
    EXPECT_EQ(ReplyErrorCode(again), -20106) << errorMessage(again).toStdString();
    EXPECT_TRUE(errorMessage(again).contains(QStringLiteral("maradt (0)"))) << errorMessage(again).toStdString();
    EXPECT_EQ(touched().toStdString(), before.toStdString());
}

// The one-amount cancellation takes each line back as every cancellation does: its quantity
// turned at the price it was charged, naming the line, so that no more is taken back than is
// left of it. nagyb's cancellation of his one-line KSZ invoice writes its line as -1 of it;
// of one whose line his sales credit note has taken back whole, it is refused with a sentence
// and nothing written.
TEST_F(InvoiceReversalTest, TheOneAmountCancellationTakesBackTheQuantityOfEachLine)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const auto lineOf = [&](qint64 invoice) {
        return value(QStringLiteral("select invitem_id from inv_item where inv_id = %1").arg(invoice));
    };
    const qint64 invoice = issue(*nagyb, QStringLiteral("KSZ"), 1);
    ASSERT_GT(invoice, 0);
    const QString line = lineOf(invoice);
    ASSERT_FALSE(line.isEmpty());
    ASSERT_EQ(errorMessage(reverse(*nagyb, Path::Cancel, invoice, QString())).toStdString(), "");
    EXPECT_EQ(value(QStringLiteral("select group_concat(l.original_id || ':' || l.quantity || ' x ' || l.price || ' = ' "
                                   "|| l.netto) from inv_item l join invoice c on c.inv_id = l.inv_id where "
                                   "c.inv_id = (select inv_st_id from invoice where inv_id = %1)")
                        .arg(invoice))
                  .toStdString(),
              (line + QStringLiteral(":-1 x 100000 = -100000")).toStdString());

    const qint64 credited = issue(*nagyb, QStringLiteral("KSZ"), 1);
    ASSERT_GT(credited, 0);
    const qint64 head = ++nextHead;
    seed(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
                        "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (%1, %2, 10002, "
                        "'KSZ', sysdate, sysdate, sysdate, sysdate, 1, 1, 2, 1, '2')")
             .arg(head)
             .arg(kNagyb));
    seed(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, quantity, "
                        "curr_price, price, curr_netto, value, tax_id, original_id) values (%1, %2, 7, 1, "
                        "'Munkadíj', -1, 100000, 100000, -100000, -100000, 1, %3)")
             .arg(head * 10)
             .arg(head)
             .arg(lineOf(credited)));
    ASSERT_EQ(errorMessage(writeCorrection(*nagyb, head)).toStdString(), "");
    const QByteArray before = touched();
    const QJsonObject again = reverse(*nagyb, Path::Cancel, credited, QString());
    EXPECT_EQ(ReplyErrorCode(again), -20106) << errorMessage(again).toStdString();
    EXPECT_TRUE(errorMessage(again).contains(QStringLiteral("maradt (0)"))) << errorMessage(again).toStdString();
    EXPECT_EQ(touched().toStdString(), before.toStdString());
}

} // namespace

namespace {

// A cancellation is dated by a day of the calendar: nagyb's cancellation of his own invoice on
// every path, dated 'abc' or 30 February, is refused with a sentence and nothing of it is
// written, the invoice left uncancelled (no path takes another day in its place).
TEST_F(InvoiceReversalTest, EveryCancellationIsDatedByADayThatIsADay)
{
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(nagyb);
    const qint64 own = issue(*nagyb, QStringLiteral("KSZ"), 1);
    ASSERT_GT(own, 0);
    const struct
    {
        Path path;
        qint64 invoice;
    } paths[] = {{Path::Cancel, own}, {Path::BuyerCancel, own}, {Path::WorkshopCancel, kRepairOrder}, {Path::RentalCancel, kRental}};
    for (const auto &p : paths)
        for (const char *day : {"abc", "2027-02-30", "2027.13.01"}) {
            SCOPED_TRACE(std::string(pathName(p.path)) + " " + day);
            const QByteArray tables = touched();
            const QJsonObject reply = reverse(*nagyb, p.path, p.invoice, QString::fromLatin1(day));
            EXPECT_NE(ReplyErrorCode(reply), 0);
            EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("dátum"))) << errorMessage(reply).toStdString();
            EXPECT_EQ(touched().toStdString(), tables.toStdString());
            EXPECT_EQ(reversals(p.invoice), "0");
        }
}

} // namespace
