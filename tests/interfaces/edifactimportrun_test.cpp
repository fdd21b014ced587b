// The workstation's EDIFACT import run on the reference server: the interchanges of a file
// cut apart, ordered and filtered by the last imported version, the two passes with their
// counters, what each family's records send to the server, and the refusals.

#include "chooserfixture.h"
#include "languagefilescope.h"
#include "shell/datamod.h"

#include "base/clock.h"
#include "base/cp1250.h"
#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"
#include "exchange/core/edifactreader.h"
#include "exchange/edi/editranslator.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/edifact/edifactimporter.h"
#include "interfaces/ford/edifact/edifactimportrun.h"
#include "interfaces/ford/react/edifactdm.h"
#include "rpc/memtable.h"

#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;

QString day(int offset)
{
    return qiro::ClockNow().date().addDays(offset).toString(QStringLiteral("yyyyMMdd"));
}

// Each message's UNT counts the message's segments, its UNH and UNT among them, and
// names the message its UNH opened; the UNZ counts the messages.
QString countedMessages(const QString &text)
{
    QStringList segments = text.split(u'\'');
    int count = 0, messages = 0;
    QString reference;
    for (QString &segment : segments) {
        if (segment.startsWith(QLatin1String("UNH+"))) {
            count = 0;
            ++messages;
            reference = segment.section(u'+', 1, 1);
        }
        ++count;
        if (segment.startsWith(QLatin1String("UNT+")))
            segment = QStringLiteral("UNT+%1+%2").arg(count).arg(reference);
        if (segment.startsWith(QLatin1String("UNZ+")))
            segment = QStringLiteral("UNZ+%1+").arg(messages) + segment.section(u'+', 2);
    }
    return segments.join(u'\'');
}

// An interchange of the message, one segment per line; the third segment after the UNB
// carries its date.
QByteArray interchange(const char *address, const QString &date, const QString &body,
                       const QString &bgm = QStringLiteral("BGM+380"))
{
    QString text = countedMessages(QStringLiteral("UNA:+.? 'UNB+UNOA:1+FORD:ZZ+DEALER:ZZ:%1+261201:1200+1'UNH+1+MSG:D:96A'%4'"
                                                  "DTM+137:%2:102'%3UNT+0+1'UNZ+1+1'")
                                       .arg(QLatin1String(address), date, body, bgm));
    return UnicodeToCp1250(text.replace(QLatin1String("'"), QLatin1String("'\r\n")));
}

// Two billing items: a return of five (shipment code 6) with its net price, and one whose
// quantity is no number.
QString billingItems(const QString &date)
{
    return QStringLiteral("LIN+1'PIA+5+1234567+MOT'QTY+47:5'FTX+DEL++6'PRI+AAA:12.5'RFF+IV:S%1'DTM+171:%1:102'"
                          "LIN+2'PIA+5+7654321'PIA+4+1111111'QTY+47:sok'")
        .arg(date);
}

class EdifactImportRunTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The demo's own default supplier and article group: the import runs without asking.
        ASSERT_TRUE(folder.isValid());
        qiro::exchange::EdiResetTranslator();
    }
    void TearDown() override
    {
        qiro::exchange::EdiResetTranslator();
        ChooserSessionTest::TearDown();
    }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The values of the procedure's recorded calls, oldest first.
    QList<QJsonObject> calls(const QString &procedure)
    {
        QList<QJsonObject> out;
        const int count = serverValue(QStringLiteral("select count(*) from ford_edifact_import_call where "
                                                     "procedure_name = '%1'")
                                          .arg(procedure))
                              .toInt();
        for (int i = 0; i < count; ++i)
            out << QJsonDocument::fromJson(serverValue(QStringLiteral("select params from ford_edifact_import_call "
                                                                      "where procedure_name = '%1' order by call_id "
                                                                      "limit 1 offset %2")
                                                           .arg(procedure)
                                                           .arg(i))
                                               .toUtf8())
                       .object();
        return out;
    }
    // Ticks the boxes by key and starts the import; the messages it showed. With `abort`,
    // the Abort button is clicked (and its question answered Yes) as soon as the run lets
    // events through.
    QStringList run(const QList<TZCheckBox *Tedifact_importer_frm::*> &boxes, bool abort = false)
    {
        QStringList shown;
        OnModal<Tedifact_importer_frm> user([&](Tedifact_importer_frm *w) {
            if (abort)
                QTimer::singleShot(0, w, [this, w] {
                    dialogs.answerNext(mrYes);
                    QTest::mouseClick(w->bBreak, Qt::LeftButton);
                });
            for (auto box : boxes) {
                EXPECT_TRUE((w->*box)->isEnabled() && (w->*box)->isVisible()) << (w->*box)->objectName().toStdString();
                if (!(w->*box)->isChecked())
                    QTest::keyClick(w->*box, Qt::Key_Space);
            }
            dialogs.clear();
            QTest::mouseClick(w->bNewImport, Qt::LeftButton);
            shown = dialogs.messages();
            QTest::mouseClick(w->bClose, Qt::LeftButton);
        });
        OpenEdifactImporter(0xFFFF, 0, QString(), folder.path());
        EXPECT_TRUE(user.answered());
        return shown;
    }
    QString programLog() const
    {
        QFile file(QDir(folder.path())
                       .filePath(QStringLiteral("edilog_prg") + day(0) + QStringLiteral(".LOG")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir folder;
};

TEST(EdifactSplit, InterchangesOrderedOldestFirstAndOnlyNewerKeptUnderTheCheck)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("three.ihs"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(interchange("PARTSBILL1", day(-1), {}) + interchange("PARTSBILL1", day(-10), {}) +
               interchange("PARTSBILL1", day(-3), {}).replace("UNA:+", "una:+"));
    file.close();
    const struct
    {
        bool check;
        int last;
        QStringList dates;
    } cases[] = {
        {false, -5, {day(-10), day(-3), day(-1)}},
        {true, -5, {day(-3), day(-1)}},
        {true, -1, {}},
    };
    for (const auto &c : cases) {
        QStringList parts;
        EXPECT_TRUE(qiro::ford::SplitInterchanges(path, parts, c.check, qiro::ClockNow().date().addDays(c.last)));
        QStringList dates;
        for (const QString &part : std::as_const(parts)) {
            EXPECT_TRUE(QFileInfo(part).fileName().startsWith(QLatin1String("edifact")));
            dates << qiro::exchange::EdiFileDate(part).toString(QStringLiteral("yyyyMMdd"));
            QFile::remove(part);
        }
        EXPECT_EQ(dates, c.dates) << c.check << c.last;
    }
    // A file that does not start with an interchange is refused; nothing is cut from it.
    QFile other(QDir(folder.path()).filePath(QStringLiteral("other.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("UNB+UNOA:1'\r\n");
    other.close();
    QStringList parts;
    EXPECT_FALSE(qiro::ford::SplitInterchanges(other.fileName(), parts, false, QDate()));
    EXPECT_TRUE(parts.isEmpty());
}

TEST_F(EdifactImportRunTest, PartsBillingImportsTheNewerInterchangesAndCountsTheBadRecord)
{
    serverSql(QStringLiteral("insert into edi_version (edi_version_id, edi_version_date, edi_import_date, "
                             "edi_file_type_id) values (99001, '%1', sysdate, 6)")
                  .arg(qiro::ClockNow().date().addDays(-5).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))));
    write(QStringLiteral("szamla.ihs"), interchange("PARTSBILL1", day(-1), billingItems(day(-1))) +
                                            interchange("PARTSBILL1", day(-10), billingItems(day(-10))) +
                                            interchange("PARTSBILL1", day(-3), billingItems(day(-3))));
    write(QStringLiteral("readme.txt"), "Nem EDIFACT fájl\r\n");
    const QString lastVersionBefore =
        serverValue(QStringLiteral("select max(edi_version_id) from edi_version"));
    // The run cuts the interchanges apart in a temporary folder of this case's own, so that
    // what other processes leave in theirs does not count.
    QTemporaryDir ownTemp;
    ASSERT_TRUE(ownTemp.isValid());
    const QByteArray tempBeforeCase = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(ownTemp.path()));
    const auto restoreTemp = qScopeGuard([&] { qputenv("TMPDIR", tempBeforeCase); });
    ASSERT_EQ(QDir::tempPath(), QDir(ownTemp.path()).absolutePath());
    const QStringList shown = run({&Tedifact_importer_frm::cb_parts_billing_data});
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    const QString report = QString(shown.first()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_TRUE(report.contains(QStringLiteral("Billing Data import:4\n\n\t- inserted record:2\n\t- skipped record:0\n"
                                               "\t- bad record:2\n\t- unknown error:0\n")))
        << report.toStdString();
    // The two newer interchanges, oldest first, each a version of its own.
    EXPECT_EQ(
        serverValue(QStringLiteral("select group_concat(strftime('%Y%m%d', edi_version_date)) from (select "
                                   "edi_version_date from edi_version where edi_file_type_id = 6 and "
                                   "edi_version_id > %1 order by edi_version_id)")
                        .arg(lastVersionBefore)),
        day(-3) + u',' + day(-1));
    const QList<QJsonObject> stored = calls(QStringLiteral("IMPORT_PARTS_BILLING_DATA"));
    ASSERT_EQ(stored.size(), 2);
    const QJsonObject &first = stored.first();
    EXPECT_EQ(first.value(QStringLiteral("pFINISCODE")).toString(), QStringLiteral("1234567"));
    EXPECT_EQ(first.value(QStringLiteral("pMOTORCRAFT_NUMBER")).toString(), QStringLiteral("MOT"));
    EXPECT_EQ(first.value(QStringLiteral("pINVOICED_QUANTITY")).toDouble(), -5);
    EXPECT_EQ(first.value(QStringLiteral("pSHIPMENT_CODE")).toString(), QStringLiteral("6"));
    EXPECT_EQ(first.value(QStringLiteral("pNSHIPMENT_CODE")).toDouble(), 6);
    EXPECT_TRUE(first.value(QStringLiteral("pNREPLACEMENT_TYPE")).isNull());
    EXPECT_EQ(first.value(QStringLiteral("pUNIT_NET_PRICE")).toDouble(), 12.5);
    EXPECT_EQ(first.value(QStringLiteral("pRETAIL_PRICE")).toDouble(), 0);
    EXPECT_EQ(first.value(QStringLiteral("pINVOICE_NUMBER")).toString(), QStringLiteral("S") + day(-3));
    EXPECT_TRUE(first.value(QStringLiteral("pINVOICE_DATE")).toString().startsWith(
        qiro::ClockNow().date().addDays(-3).toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(quantity || '/' || price) from billing_data where make "
                                         "= 'FORD' and art_number = '1234567'")),
              QStringLiteral("-5/12.5,-5/12.5"));
    const QString log = programLog();
    EXPECT_TRUE(log.contains(QStringLiteral("'sok' is not a valid floating point value"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("PARTSBILL: 2\r\n"))) << log.toStdString();
    // The interchanges cut apart are gone again.
    EXPECT_TRUE(QDir(ownTemp.path()).entryList({QStringLiteral("edifact*")}, QDir::Files).isEmpty())
        << QDir(ownTemp.path()).entryList(QDir::Files).join(u',').toStdString();
}

TEST_F(EdifactImportRunTest, MissingFamilyFilesAndMissingDefaultsAreTold)
{
    write(QStringLiteral("vista.ihs"), interchange("VISTAOTD1", day(-1), {}));
    const struct
    {
        TZCheckBox *Tedifact_importer_frm::*box;
        const char *sql;
        QString message;
    } cases[] = {
        {&Tedifact_importer_frm::cb_parts_billing_data, nullptr, "Missing Billing data file (PARTSBILL)"},
        {&Tedifact_importer_frm::cb_vistaodt, "update system_params set num_value = null where code = 'def_sup'",
         "Alap szállító nincs beállítva!\nKérem adja meg a Rendszerkapcsolók - Raktári rendszerparaméterek - "
         "Cikktörzs paraméterek között!"},
    };
    for (const auto &c : cases) {
        if (c.sql)
            serverSql(QString::fromLatin1(c.sql));
        const QStringList shown = run({c.box});
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first(), c.message);
    }
    EXPECT_TRUE(calls(QStringLiteral("INSERT_VISTAOTD")).isEmpty());
}

TEST_F(EdifactImportRunTest, VistaOrdersAndReactSrInvoicesReachTheirPlaces)
{
    const QString vista = QStringLiteral(
        "RFF+AKG:WF0AXXGCDA1234567'DTM+9:%1:102'DOC+352+ORB001'DTM+9:%1:102'NAD+BY+DEALER01'"
        "LIN+3'PIA+5+SPEC1:GU'IMD+++:::Magnetic grey'LIN+4'UNT+30+1'"
        "UNH+2+OTD'BGM+9'DTM+137:%1:102'LIN+3'PIA+5+SPEC2:GU'IMD+++:::Tetoablak'");
    write(QStringLiteral("vista1.ihs"), interchange("VISTAOTD1", day(-2), vista.arg(day(-2))));
    write(QStringLiteral("vista2.ihs"), interchange("VISTAOTD1", day(-1), vista.arg(day(-1))));
    const QString react = QStringLiteral("PIA+5+L1:L'MOA+66:10'UNS+S'MOA+79:10'UNT+6+1'"
                                         "UNH+2+SR'BGM+380:::SR+%1B'UNS+S'MOA+79:5'");
    for (const char *invoice : {"R1", "R2"})
        write(QStringLiteral("react%1.ihs").arg(QLatin1String(invoice)),
              interchange("REACTSR1", day(invoice[1] == '1' ? -2 : -1), react.arg(QLatin1String(invoice)),
                          QStringLiteral("BGM+380:::SR+") + QLatin1String(invoice)));
    const QStringList shown = run({&Tedifact_importer_frm::cb_vistaodt, &Tedifact_importer_frm::cb_reactsr});
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    // Each VISTA file holds one order with an ORBIT date and one without: two stored.
    const QList<QJsonObject> orders = calls(QStringLiteral("INSERT_VISTAOTD"));
    ASSERT_EQ(orders.size(), 2);
    EXPECT_EQ(orders[0].value(QStringLiteral("pVIN")).toString(), QStringLiteral("WF0AXXGCDA1234567"));
    EXPECT_EQ(orders[0].value(QStringLiteral("pORBITNUMBER")).toString(), QStringLiteral("ORB001"));
    EXPECT_TRUE(orders[0].value(QStringLiteral("pAVAILFORLOCATOR")).isNull());
    EXPECT_TRUE(orders[0].value(QStringLiteral("pDELAYENDDATE")).isNull());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '/' || max(orbitnumber) || '/' || max(equipment_codes) "
                                         "from vistaotd where vin = 'WF0AXXGCDA1234567'")),
              QStringLiteral("2/ORB001/Magnetic grey"));
    // The equipment items once per code, whatever the number of files.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(code || '=' || defstr) from (select * from vistaspec "
                                         "where code like 'SPEC%' order by code)")),
              QStringLiteral("SPEC1=Magnetic grey,SPEC2=Tetoablak"));
    EXPECT_EQ(calls(QStringLiteral("INSERT_VISTASPEC")).size(), 4);
    // Only the last REACT SR file's invoices stay in the tables.
    qiro::ford::TedifactDM *dm = qiro::ford::edifactDM();
    ASSERT_NE(dm, nullptr);
    QStringList invoices;
    for (dm->mtREACTSR_Record->First(); !dm->mtREACTSR_Record->Eof(); dm->mtREACTSR_Record->Next())
        invoices << dm->mtREACTSR_Record->FieldByName(QStringLiteral("InvoiceNumber"))->AsString();
    EXPECT_EQ(invoices, (QStringList{"R2", "R2B"}));
    EXPECT_EQ(dm->mtREACTSR_LabourLine_Record->RecordCount(), 1);
}

// A vehicle invoice: its lines reach the server before the invoice itself, a line date that
// is no date goes as the zero date (the invoice's as null), a blank delivery date as null.
TEST_F(EdifactImportRunTest, VehicleBillingSendsTheLinesBeforeTheInvoice)
{
    const QString body = QStringLiteral(
        "DTM+137:2026xx01:102'FTX+AAI+++Szallitas:i megjegyzes'DTM+35:'CUX+2:EUR'NAD+SE+FORDCO::9'NAD+BY+DEALER1::9'"
        "LIN+1'PIA+1+85:PW'IMD+F++:::Focus :Titanium'QTY+47:1'RFF+AKG:WF0XXXGCDX5R26001'"
        "LIN+2+++:1'PIA+5+MAGNETIC:V1'MOA+38:600'UNS+S'MOA+128:24200'MOA+9:30734'");
    write(QStringLiteral("jarmu.ihs"),
          interchange("VEHICBILL1", day(-1), body, QStringLiteral("BGM+380+SZ-26001+N")));
    const QStringList shown = run({&Tedifact_importer_frm::cb_vehicle_billing_data});
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(procedure_name) from (select procedure_name from "
                                         "ford_edifact_import_call order by call_id)")),
              QStringLiteral("IMPORT_VEHICLE_BILLING_TXTLINE,IMPORT_VEHICLE_BILLING_INVLINE,IMPORT_VEHICLE_BILLING"));
    const QJsonObject text = calls(QStringLiteral("IMPORT_VEHICLE_BILLING_TXTLINE")).value(0);
    EXPECT_TRUE(text.value(QStringLiteral("pInvoiceDate")).toString().startsWith(QLatin1String("1899-12-30")))
        << QJsonDocument(text).toJson().toStdString();
    EXPECT_EQ(text.value(QStringLiteral("pFreeText")).toString(), QStringLiteral("Szallitasi megjegyzes"));
    const QJsonObject invoice = calls(QStringLiteral("IMPORT_VEHICLE_BILLING")).value(0);
    EXPECT_EQ(invoice.value(QStringLiteral("pInvoiceNumber")).toString(), QStringLiteral("SZ-26001"));
    EXPECT_EQ(invoice.value(QStringLiteral("pVehicleIdentificationNum")).toString(),
              QStringLiteral("WF0XXXGCDX5R26001"));
    EXPECT_EQ(invoice.value(QStringLiteral("pVehicleKilowatt")).toDouble(), 85);
    EXPECT_EQ(invoice.value(QStringLiteral("pTotalInvoiceAmountInclVAT")).toDouble(), 30734);
    EXPECT_TRUE(invoice.value(QStringLiteral("pNSCDeliveryDate")).isNull());
    EXPECT_TRUE(invoice.value(QStringLiteral("pInvoiceDate")).isNull());
    // The invoice and its lines are in the vehicle billing tables.
    EXPECT_EQ(serverValue(QStringLiteral("select vehicleidentificationnum || '/' || totalinvoiceamountinclvat from "
                                         "vehicle_billing where invoicenumber = 'SZ-26001'")),
              QStringLiteral("WF0XXXGCDX5R26001/30734"));
    EXPECT_EQ(serverValue(QStringLiteral("select optioncode || '/' || lineamount from vehicle_billing_inv_line "
                                         "where invoicenumber = 'SZ-26001'")),
              QStringLiteral("MAGNETIC/600"));
}

// A lost database connection while a record is stored is told and ends the program; a
// refused record is only logged and counted.
TEST_F(EdifactImportRunTest, ALostConnectionEndsTheProgramAndARefusedRecordIsCounted)
{
    const struct
    {
        int code;
        bool ends;
        int day;
    } cases[] = {{3113, true, -2}, {20001, false, -1}};
    for (const auto &c : cases) {
        // Each run registers its interchange's version: the next one comes a day later.
        write(QStringLiteral("szamla.ihs"), interchange("PARTSBILL1", day(c.day), billingItems(day(c.day))));
        int ended = 0;
        Tdata_mod::TerminateApplication() = [&ended] { ++ended; };
        server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-%1: kapcsolat").arg(c.code), c.code,
                           QStringLiteral("IMPORT_PARTS_BILLING_DATA"));
        const QStringList shown = run({&Tedifact_importer_frm::cb_parts_billing_data});
        server.clearFaults();
        EXPECT_EQ(ended, c.ends ? 1 : 0) << c.code;
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.first() ==
                      QStringLiteral("Error accessing database, please contact your system administrator."),
                  c.ends)
            << shown.first().toStdString();
        if (!c.ends) {
            EXPECT_TRUE(QString(shown.first()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                            .contains(QStringLiteral("\t- inserted record:0\n\t- skipped record:0\n\t- bad record:2\n")))
                << shown.first().toStdString();
            EXPECT_TRUE(programLog().contains(QStringLiteral("SQL Error")));
        }
    }
}

// "Abort?" answered Yes stops the family that runs: its interchanges are skipped and
// removed; the next ticked family runs.
TEST_F(EdifactImportRunTest, AbortStopsTheRunningFamilyOnly)
{
    write(QStringLiteral("szamla.ihs"), interchange("PARTSBILL1", day(-2), billingItems(day(-2))) +
                                            interchange("PARTSBILL1", day(-1), billingItems(day(-1))));
    write(QStringLiteral("vista.ihs"),
          interchange("VISTAOTD1", day(-1),
                      QStringLiteral("RFF+AKG:WF0AXXGCDA7654321'DOC+352+ORB002'DTM+9:%1:102'").arg(day(-1))));
    // A temporary folder of this case's own: other test processes write theirs beside it.
    QTemporaryDir ownTemp;
    ASSERT_TRUE(ownTemp.isValid());
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(ownTemp.path()));
    const auto restore = qScopeGuard([previousTemp] {
        if (previousTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previousTemp);
    });
    const QStringList tempBefore = QDir::temp().entryList({QStringLiteral("edifact*")}, QDir::Files);
    const QStringList shown =
        run({&Tedifact_importer_frm::cb_parts_billing_data, &Tedifact_importer_frm::cb_vistaodt}, true);
    ASSERT_FALSE(shown.isEmpty());
    const QString report = QString(shown.last()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_TRUE(report.contains(QStringLiteral("Billing Data import:0\n"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("VISTA import:1\n"))) << report.toStdString();
    EXPECT_TRUE(calls(QStringLiteral("IMPORT_PARTS_BILLING_DATA")).isEmpty());
    EXPECT_EQ(calls(QStringLiteral("INSERT_VISTAOTD")).size(), 1);
    EXPECT_TRUE(programLog().contains(QStringLiteral("     - Megszakítás kérése: igen.")));
    for (const QString &name : QDir::temp().entryList({QStringLiteral("edifact*")}, QDir::Files))
        EXPECT_TRUE(tempBefore.contains(name)) << name.toStdString();
}

} // namespace

// A broken interchange is told with its reason in the run's report and imports nothing: a
// file cut off inside a segment, a message whose UNT counts wrongly, an interchange
// without its UNZ.
TEST_F(EdifactImportRunTest, ABrokenInterchangeIsToldWithItsReasonAndImportsNothing)
{
    const QByteArray whole = interchange("PARTSBILL1", day(-1), billingItems(day(-1)));
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"csonka", whole.left(whole.indexOf("QTY+47:5") + 6), "A fájl csonka: a(z) QTY szegmens közepén ér véget."},
        {"unt", QByteArray(whole).replace("UNT+15+1", "UNT+14+1"),
         "A(z) 1 üzenet UNT szegmense 14 szegmenst jelez, az üzenet 15 szegmensből áll."},
        {"unz", whole.left(whole.indexOf("UNZ+")), "Az interchange UNZ szegmens nélkül ér véget."},
    };
    ASSERT_TRUE(whole.contains("UNT+15+1")) << whole.toStdString();
    for (const auto &c : cases) {
        for (const QString &f : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(QDir(folder.path()).filePath(f));
        write(QStringLiteral("%1.ihs").arg(QLatin1String(c.name)), c.bytes);
        const QStringList shown = run({&Tedifact_importer_frm::cb_parts_billing_data});
        ASSERT_EQ(shown.size(), 1) << c.name << ": " << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown.first().contains(QStringLiteral("- nem importálva: %1.ihs: ").arg(QLatin1String(c.name)) +
                                           QString::fromUtf8(c.reason)))
            << c.name << ": " << shown.first().toStdString();
        EXPECT_TRUE(calls(QStringLiteral("IMPORT_PARTS_BILLING_DATA")).isEmpty()) << c.name;
    }
}

// Each file of the folder is told by its own fault: an interchange behind a UTF-8
// byte-order mark is imported, while an empty file, random bytes and a 50 MB message
// without its UNT are each named with what is wrong with them, in the user's words.
TEST_F(EdifactImportRunTest, EachFileOfTheFolderIsToldByItsOwnFault)
{
    QByteArray random;
    for (int i = 0; i < 4096; ++i)
        random.append(char((i * 7919 + 13) % 251));
    QByteArray large("UNA:+.? '\r\nUNB+UNOA:1+FORD:ZZ+DEALER:ZZ:PARTSBILL1+261201:1200+1'\r\nUNH+1+MSG:D:96A'\r\n");
    const QByteArray text = QByteArray("FTX+DEL++A'\r\n").repeated(1 << 16);
    while (large.size() < 50 * (1 << 20))
        large += text;
    const QString missing = QStringLiteral("Missing Billing data file (PARTSBILL)");
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString told; // the first message, empty for an import
    } cases[] = {
        {"bom.ihs", "\xEF\xBB\xBF" + interchange("PARTSBILL1", day(-1), billingItems(day(-1))), QString()},
        {"ures.ihs", QByteArray(), missing + QStringLiteral("\nures.ihs: A fájl üres.")},
        {"zaj.ihs", random,
         missing + QStringLiteral("\nzaj.ihs: A fájl nem EDIFACT üzenet: nem UNA vagy UNB szegmenssel kezdődik.")},
        {"nagy.ihs", large, missing + QStringLiteral("\nnagy.ihs: A(z) 1 üzenet UNT szegmens nélkül ér véget.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &f : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(QDir(folder.path()).filePath(f));
        write(QString::fromLatin1(c.name), c.bytes);
        const int before = int(calls(QStringLiteral("IMPORT_PARTS_BILLING_DATA")).size());
        const QStringList shown = run({&Tedifact_importer_frm::cb_parts_billing_data});
        // A family without its file shows that first, then the run's report.
        EXPECT_EQ(shown.size(), c.told.isEmpty() ? 1 : 2) << shown.join(u'|').toStdString();
        if (shown.isEmpty())
            continue;
        const int imported = int(calls(QStringLiteral("IMPORT_PARTS_BILLING_DATA")).size()) - before;
        if (c.told.isEmpty()) {
            EXPECT_TRUE(shown.first().contains(QStringLiteral("- inserted record:1"))) << shown.first().toStdString();
            EXPECT_EQ(imported, 1);
        } else {
            EXPECT_EQ(QString(shown.first()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString(),
                      c.told.toStdString());
            EXPECT_EQ(imported, 0);
        }
    }
}

// In a Hungarian session the run's report is the user's language throughout: its unknown
// errors counted under their own label like the other counts, an interchange imported
// before told as such when the version check leaves it out, and an interchange whose UNB
// names no routing of its recipient told in words, not with the reader's message.
TEST_F(EdifactImportRunTest, TheReportTellsInTheUsersWordsWhatCameOfEachFile)
{
    choosertest::LanguageFileScope language(0);
    const QDate today = qiro::ClockNow().date();
    serverSql(QStringLiteral("insert into edi_version (edi_version_id, edi_version_date, edi_import_date, "
                             "edi_file_type_id) values ((select max(edi_version_id) + 1 from edi_version), '%1', "
                             "sysdate, 6)")
                  .arg(today.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))));
    write(QStringLiteral("ujra.ihs"), interchange("PARTSBILL1", day(-1), billingItems(day(-1))));
    write(QStringLiteral("cimzett.ihs"),
          QByteArray(interchange("PARTSBILL1", day(-1), billingItems(day(-1)))).replace("DEALER:ZZ:PARTSBILL1",
                                                                                       "DEALER:ZZ"));
    const qsizetype before = calls(QStringLiteral("IMPORT_PARTS_BILLING_DATA")).size();
    const QStringList shown = run({&Tedifact_importer_frm::cb_parts_billing_data});
    ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
    const QString report = QString(shown.first()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_TRUE(report.contains(QStringLiteral("\t- ismeretlen hiba:0\n"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("hiba0"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("- nem importálva: ujra.ihs: Az interchange kelte (%1) nem későbbi a "
                                               "legutóbb importáltnál (%2): már importálva.")
                                    .arg(today.addDays(-1).toString(QStringLiteral("yyyy.MM.dd")),
                                         today.toString(QStringLiteral("yyyy.MM.dd")))))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("- nem importálva: cimzett.ihs: A(z) UNB+UNOA:1+FORD:ZZ+DEALER:ZZ+")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral(" szegmensnek nincs 3. adateleme 3. összetevővel."))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("no element"))) << report.toStdString();
    // Neither file gave a record.
    EXPECT_EQ(calls(QStringLiteral("IMPORT_PARTS_BILLING_DATA")).size(), before);
}

// A parts billing record names the language of the session the importer runs in, not the
// installation's default print language: an English session sends language 2.
TEST_F(EdifactImportRunTest, PartsBillingNamesTheLanguageOfTheSession)
{
    choosertest::LanguageFileScope language(1);
    ASSERT_EQ(Tdata_mod::Instance()->GetDefLangIndex(), 0);
    write(QStringLiteral("angol.ihs"), interchange("PARTSBILL1", day(-1), billingItems(day(-1))));
    const qsizetype before = calls(QStringLiteral("IMPORT_PARTS_BILLING_DATA")).size();
    run({&Tedifact_importer_frm::cb_parts_billing_data});
    const QList<QJsonObject> stored = calls(QStringLiteral("IMPORT_PARTS_BILLING_DATA"));
    ASSERT_GT(stored.size(), before);
    EXPECT_EQ(stored.last().value(QStringLiteral("plang")).toInt(), 2);
}

// An unterminated segment of 50 MB is refused when it outgrows any segment, not read whole.
TEST(EdifactReader, AnOverlongSegmentIsRefusedWithItsReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nagy.ihs"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("UNA:+.? 'UNB+UNOA:1+FORD:ZZ+DEALER:ZZ:PARTSBILL1+261201:1200+1'UNH+1+MSG:D:96A'FTX+DEL++");
        const QByteArray block(1 << 20, 'A');
        for (int i = 0; i < 50; ++i)
            file.write(block);
    }
    EXPECT_EQ(qiro::exchange::EdifactInterchangeProblem(path),
              QStringLiteral("A(z) FTX szegmense hosszabb 1048576 bájtnál: a fájl nem EDIFACT üzenet."));
}
