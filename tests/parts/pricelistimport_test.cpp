// The manufacturers' price-list imports against the reference server offscreen: a file
// read line by line with one procedure call per article line and the refused line in the
// log, the checks that stop a run before anything is sent, the layout files of Volvo and
// Kia, the brand's default article group, the whole-file imports handed to the server
// (stored names, the cancel of a running import, the server's error text) and the retail
// list download.

#include "chooserfixture.h"

#include "base/progress.h"
#include "controls/requiredfield.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/znumedit.h"
#include "controls/zcomboedit.h"
#include "partners/customerform.h"
#include "parts/common/partsservices.h"
#include "parts/orderfiles/pricelistimport.h"
#include "parts/orderfiles/serverpricelists.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTimer>

#include "progresscaptions.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include <functional>

using choosertest::OnModal;
using choosertest::Sent;

namespace {

// The supplier under test, created in SetUp. Queries on supplier_ref filter by this id, so
// references of other suppliers cannot disturb a comparison.
constexpr int Supplier = 12901;

// Each test starts with its own supplier stored as the default one, a login and an empty folder
// for the list files. The tests open a make's window, press Button1 inside an OnModal handler and
// compare what the run left: the boxes shown, the requests recorded and the rows at the server.
class PriceListImportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, country_code_id, cus_postcode, cus_firm_flg) "
                                 "values (%1, 'Teszt Alkatrész Nagyker Kft.', 1, '1097', 'Y')")
                      .arg(Supplier));
        // Set before the login, so the session starts with this supplier as its default and the
        // windows come up with it filled in.
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'def_sup'").arg(Supplier));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(m_dir.isValid());
    }

    // Writes the bytes unchanged, line ends included, and replaces a file of that name. The QFile
    // is destroyed, and so closed, before the caller uses the path, so the content is on disk when
    // an import opens it. The opening is checked with EXPECT, because ASSERT cannot be used in a
    // function that returns a value.
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // The supplier references this test's imports made: part=price|name|currency.
    QString references(const char *prefix)
    {
        // The inner select orders the rows so that the joined text is predictable. The currency
        // needs ifnull: joining with NULL gives NULL, and group_concat would drop the whole row. A
        // reference without currency therefore ends in a bare bar, as in H3-MB-001=123.5|BETET
        // MB|.
        return serverValue(QStringLiteral("select group_concat(artnumber || '=' || price || '|' || art_descripion || "
                                          "'|' || ifnull(currency_id, ''), ',') from (select * from supplier_ref "
                                          "where cus_id = %1 and artnumber like '%2%' order by artnumber)")
                               .arg(Supplier)
                               .arg(QLatin1String(prefix)));
    }
    // The lines sent to one procedure since the last look, as [procedure, parameters], whether
    // a call carried one line or many; `calls` counts the calls that carried them.
    QList<QJsonArray> procedureCalls(const QString &procedure, int *calls = nullptr)
    {
        // takeSent hands over the record and empties it, so one copy is taken and both kinds of
        // call are picked from it. Tests also call takeSent just before they press Button1, to
        // leave out what opening the window sent.
        QList<QJsonArray> lines;
        const QList<Sent> sent = takeSent();
        if (calls)
            *calls = 0;
        for (const QJsonArray &p : qiro::test::paramsOf(sent, QStringLiteral("db.execute_procedure")))
            if (p.at(0).toString().compare(procedure, Qt::CaseInsensitive) == 0) {
                lines << p;
                if (calls)
                    ++*calls;
            }
        // A call of many lines carries an array of parameter sets in its second place. Each set is
        // turned into the same pair a single call has, so callers can count lines without knowing
        // which way they went, while calls rises by one per request.
        for (const QJsonArray &p : qiro::test::paramsOf(sent, QStringLiteral("db.execute_procedure_lines")))
            if (p.at(0).toString().compare(procedure, Qt::CaseInsensitive) == 0) {
                for (const QJsonValue &set : p.at(1).toArray())
                    lines << QJsonArray{p.at(0), set};
                if (calls)
                    ++*calls;
            }
        return lines;
    }
    // Counts in a list already taken, so several methods can be counted from the same record.
    int callsOf(const QList<Sent> &sent, const char *method)
    {
        return int(qiro::test::paramsOf(sent, QString::fromLatin1(method)).size());
    }

    QTemporaryDir m_dir;
};

// The columns are recognised by these names: a list whose header lacks VIP is refused with that
// name in the log. The stored price comes from Retail, which is 10 in the first article line of
// the next test.
const QByteArray IvecoHeader = "|CLASS_CODE|VIP  |Subdealer|Retail|Cost |Netto|deschun   |Part_Nr |\r\n";
const QByteArray Dashes = "--------------------------------------------------------------------\r\n";

// The file mixes dashes, a header, blank lines and three article lines. Only the article lines
// count as read, 3; A2 with its price of -5 is refused, so 2 are written, and the run goes on to
// A3 after the refusal.
TEST_F(PriceListImportTest, IvecoSendsEachArticleLineAndLogsTheRefusedOne)
{
    // The byte 8B in the first name has to arrive as ô. The reader must therefore convert the
    // file's character set; taken as Latin-1 or UTF-8 the byte would not give that letter.
    const QString file = write(QStringLiteral("iveco.txt"),
                               Dashes + IvecoHeader + "|A1        |2.5  |3.25     |10    |4    |5    |F\x8b" "KBET    |H3-IV-1 |\r\n" +
                                   Dashes + "|A2        |1    |2        |-5    |1    |1    |ROSSZ     |H3-IV-2 |\r\n" +
                                   "   \r\n\r\n" + "|A3        |1    |2        |7.5   |1    |1    |SZURO     |H3-IV-3 |\r\n");
    const qsizetype seen = dialogs.messages().size();
    QString read, written, log, caption;
    bool openAfterRun = false;
    int result = -1;
    OnModal<Tiveco_conv_Form> user([&](Tiveco_conv_Form *w) {
        // The currency comes preset to EUR.
        EXPECT_EQ(w->cdb_currency->KeyValue().toInt(), 2);
        w->Edit7->setText(file);
        w->ne_rate->SetValue(391.5);
        takeSent();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        read = w->Edit2->text();
        written = w->Edit3->text();
        log = w->Memo1->toPlainText();
        caption = w->Button1->text();
        openAfterRun = w->isVisible();
        EXPECT_FALSE(w->Button2->isEnabled());
        // After the run Button1 has become the Ok button, so this second click closes the window
        // with Accepted instead of starting another run.
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    });
    {
        // exec returns only after the handler above has closed the window, so the handler is set
        // up first. The inner block destroys the window before the results are compared. The tests
        // below repeat this pattern.
        Tiveco_conv_Form w;
        result = w.exec();
    }
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(read, QStringLiteral("3"));
    EXPECT_EQ(written, QStringLiteral("2"));
    // No line break means a single logged line, and the next check finds the refused part number
    // in it.
    EXPECT_EQ(log.count(u'\n'), 0) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("H3-IV-2"))) << log.toStdString();
    EXPECT_TRUE(openAfterRun);
    EXPECT_EQ(caption, QStringLiteral("Ok"));
    // A run with a refused line ends without a closing message.
    EXPECT_EQ(dialogs.messages().size(), seen) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(references("H3-IV-"), QStringLiteral("H3-IV-1=10|FôKBET|2,H3-IV-3=7.5|SZURO|2"));
}

// Four reasons to refuse, told in two ways. A missing rate, currency or file brings a box and
// Button1 keeps its start caption. A missing column shows only when the header is read, so it goes
// to the log and the caption turns to Ok. In all four no article line may be sent.
TEST_F(PriceListImportTest, IvecoChecksStopTheRunBeforeAnythingIsSent)
{
    const QString good = write(QStringLiteral("good.txt"), IvecoHeader + "|A1        |1    |2        |3     |4    |5    |X         |H3-IC-1 |\r\n");
    const QString noVip = write(QStringLiteral("novip.txt"),
                                "|CLASS_CODE|Subdealer|Retail|Cost |Netto|deschun   |Part_Nr |\r\n"
                                "|A1        |2        |3     |4    |5    |X         |H3-IC-2 |\r\n");
    struct Case
    {
        const char *name;
        QString file;
        double rate;
        bool clearCurrency;
        QString message; // shown in a box
        QString log;
        QString caption;
    } cases[] = {
        {"no rate", good, 0, false, QStringLiteral("Nem adott árfolyamot"), QString(), QStringLiteral("Indítás")},
        {"no currency", good, 390, true, QStringLiteral("Nem adott deviza kódot"), QString(), QStringLiteral("Indítás")},
        {"missing file", m_dir.filePath(QStringLiteral("none.txt")), 390, false,
         m_dir.filePath(QStringLiteral("none.txt")) + QStringLiteral(" file nem található!"), QString(),
         QStringLiteral("Indítás")},
        {"missing column", noVip, 390, false, QString(),
         QStringLiteral("A \"VIP\" mezo nem létezik az import adatfájlban! "), QStringLiteral("Ok")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype seen = dialogs.messages().size();
        QString log, caption;
        OnModal<Tiveco_conv_Form> user([&](Tiveco_conv_Form *w) {
            w->Edit7->setText(c.file);
            w->ne_rate->SetValue(c.rate);
            // The window presets the currency, so this case has to clear it; left alone, the run
            // would go on with EUR.
            if (c.clearCurrency)
                w->cdb_currency->SetKeyValue(0);
            takeSent();
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            log = w->Memo1->toPlainText();
            caption = w->Button1->text();
            w->reject();
        });
        {
            Tiveco_conv_Form w;
            w.exec();
        }
        ASSERT_TRUE(user.answered());
        EXPECT_TRUE(procedureCalls(QStringLiteral("IVECO_CIKK_IMPORT")).isEmpty());
        const QStringList shown = dialogs.messages().mid(seen);
        // Compares the whole list of new boxes. A case without message text expects an empty list,
        // not a list that holds an empty string.
        EXPECT_EQ(shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(caption, c.caption);
    }
    EXPECT_EQ(references("H3-IC-"), QStringLiteral(""));
}

TEST_F(PriceListImportTest, CleanRunTellsSuccessAndClosesItself)
{
    // Mercedes: lines of one character are skipped; a finished clean file is told and closes.
    QString line = QString(80, u' ');
    // Positions count from 0: the mark at 0, the part number from 1, the name from 19, the price
    // from 37. Each replacement is as long as what it replaces, so the line stays 80 characters
    // wide and later columns do not shift. The price has a decimal comma in the file, 123,50, and
    // is stored as 123.5.
    line.replace(0, 1, QStringLiteral("A")).replace(1, 9, QStringLiteral("H3-MB-001")).replace(19, 8, QStringLiteral("BETET MB"));
    line.replace(37, 6, QStringLiteral("123,50"));
    const QString file = write(QStringLiteral("mb.txt"), "x\r\n" + line.toLatin1() + "\r\n");
    const qsizetype seen = dialogs.messages().size();
    int result = -1;
    // The handler does not close the window. The Accepted result has to come from the run itself.
    OnModal<Tmercedes_conv_Form> user([&](Tmercedes_conv_Form *w) {
        w->Edit7->setText(file);
        takeSent();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    });
    {
        Tmercedes_conv_Form w;
        result = w.exec();
    }
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(result, int(QDialog::Accepted));
    const QList<QJsonArray> calls = procedureCalls(QStringLiteral("mercedes_cikk_import"));
    EXPECT_EQ(calls.size(), 1);
    EXPECT_EQ(dialogs.messages().mid(seen),
              QStringList{QStringLiteral("\"%1\" import fájl betöltése sikeresen befejeződött!").arg(file)});
    EXPECT_EQ(references("H3-MB-"), QStringLiteral("H3-MB-001=123.5|BETET MB|"));
}

// The same pair of files goes to both windows. Kia expects Gross_Price where this layout has
// Pr_Grp and stops there; Volvo knows the group column and takes both articles.
TEST_F(PriceListImportTest, KiaRefusesAVolvoLayoutThatVolvoTakes)
{
    // The layout file's name differs from the price list's in case only.
    write(QStringLiteral("parts.ini"), "Part_Id=1,8\r\nDescription=9,18\r\nPr_Grp=19,20\r\nGross_Price=21,28\r\n"
                                       "Net_Stock_Price=29,36\r\nNet_Daily_Price=37,44\r\n");
    // Builds a line that fits the layout above, whose positions count from 1 and include the last
    // one: 1,8 is 8 characters, 9,18 is 10, 19,20 is 2 and 21,28 is 8. The closing literal holds
    // the two remaining fields of 8. A longer value would push the rest out of place, since
    // leftJustified only pads here.
    const auto row = [](const char *part, const char *name, const char *group, const char *gross) {
        return QString::fromLatin1(part).leftJustified(8) + QString::fromLatin1(name).leftJustified(10) +
               QString::fromLatin1(group).leftJustified(2) + QString::fromLatin1(gross).leftJustified(8) +
               QStringLiteral("90,25   9500    \r\n");
    };
    const QString file = write(QStringLiteral("PARTS.TXT"),
                               ("Part Id Description\r\n--------\r\n" + row("H3-VO-1", "FEKTARCSA", "A1", "3000,5") +
                                "\r\n" + row("H3-VO-2", "SZURO", "B2", "100"))
                                   .toLatin1());
    QString kiaLog;
    OnModal<Tkia_conv_Form> kia([&](Tkia_conv_Form *w) {
        w->Edit7->setText(file);
        takeSent();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        kiaLog = w->Memo1->toPlainText();
        w->reject();
    });
    {
        Tkia_conv_Form w;
        w.exec();
    }
    ASSERT_TRUE(kia.answered());
    EXPECT_EQ(kiaLog, QStringLiteral("Hibás ini sor: Gross_Price Pr_Grp=19,20"));
    EXPECT_TRUE(procedureCalls(QStringLiteral("KIA_CIKK_IMPORT")).isEmpty());

    QString read;
    int result = -1;
    OnModal<Tvolvo_conv_Form> volvo([&](Tvolvo_conv_Form *w) {
        w->Edit7->setText(file);
        // Volvo refuses a run without a rate. With 1 the stored price equals the one in the list,
        // 3000,5 becoming 3000.5.
        w->ne_rate->SetValue(1);
        takeSent();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        read = w->Edit2->text();
    });
    {
        Tvolvo_conv_Form w;
        result = w.exec();
    }
    ASSERT_TRUE(volvo.answered());
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(read, QStringLiteral("2"));
    // Counts lines, however many requests carried them. The two heading lines and the blank one
    // between the articles must not appear among them.
    const QList<QJsonArray> calls = procedureCalls(QStringLiteral("VOLVO_CIKK_IMPORT"));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(references("H3-VO-"), QStringLiteral("H3-VO-1=3000.5|FEKTARCSA|2,H3-VO-2=100|SZURO|2"));
}

// Selecting a group asks whether to store it as the default. On no the field goes back to empty
// and nothing is stored; on yes the field and the parameter both hold the new group.
TEST_F(PriceListImportTest, TheDefaultArticleGroupIsStoredOnlyOnYes)
{
    // An installation that has no default article group yet.
    serverSql(QStringLiteral("update system_params set num_value = null where code = 'def_artgroup'"));
    // The results are dropped: the reads are made so that the session takes up the cleared value,
    // for the general brand 0 and for its own brand. Without them the window could start with the
    // group known before the SQL change.
    for (const int brand : {0, dm->CurrentBrandId()})
        dm->GetSysParamInt(QStringLiteral("def_artgroup"), brand, 0, true);
    // The session's brand, or the general value when the session works without one.
    const QString stored =
        dm->CurrentBrandId() > 0
            ? QStringLiteral("select ifnull(max(b.num_value), '') from system_params p, system_params_brand b where "
                             "p.code = 'def_artgroup' and b.param_id = p.param_id and b.brand_id = %1")
                  .arg(dm->CurrentBrandId())
            : QStringLiteral("select ifnull(num_value, '') from system_params where code = 'def_artgroup'");
    const qsizetype seen = dialogs.records().size();
    int afterNo = -1, afterYes = -1;
    QString storedAfterNo;
    OnModal<TFiat_conv_Form> user([&](TFiat_conv_Form *w) {
        // Each answer is queued before its selection, because the question comes up inside
        // SelectKeyValue. The no goes first, while there is no default yet; after the yes an
        // unchanged empty value could no longer be shown.
        dialogs.answerNext(mrNo);
        w->dcb_artgroup->SelectKeyValue(2);
        afterNo = w->dcb_artgroup->KeyValue().toInt();
        // Read right after the no, before the second selection stores group 3. The query gives an
        // empty text when no value is set, which keeps that apart from a stored 0.
        storedAfterNo = serverValue(stored);
        dialogs.answerNext(mrYes);
        w->dcb_artgroup->SelectKeyValue(3);
        afterYes = w->dcb_artgroup->KeyValue().toInt();
        w->reject();
    });
    {
        TFiat_conv_Form w;
        w.exec();
    }
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(afterNo, 0);
    EXPECT_EQ(storedAfterNo, QString());
    EXPECT_EQ(afterYes, 3);
    EXPECT_EQ(serverValue(stored).toDouble(), 3);
    // Both answers came from the questions the window asked.
    EXPECT_EQ(dialogs.records().size(), seen + 2);
}

// The name at the server is built from the local one: the quotes are dropped and the blanks become
// underscores, giving tmp/HAL_dec_2026.txt. The same name must turn up in the call, in the
// server's folder and in the stored rows.
TEST_F(PriceListImportTest, DealerStockFileIsStoredUnderACleanName)
{
    const QString file = write(QStringLiteral("HAL \"dec\" 2026.txt"), "HU0101;H3-HAL-1;3\r\nHU0101;;2\r\n");
    // The mixed case shows that the extension is refused however it is written. The refusal comes
    // before the server is asked, so the import call count stays 0 and Button1 keeps its caption.
    const QString zip = write(QStringLiteral("hal.Zip"), "PK\x03\x04");
    const qsizetype seen = dialogs.messages().size();
    QString log;
    OnModal<TNissan_hal_Form> refused([&](TNissan_hal_Form *w) {
        w->Edit7->setText(zip);
        takeSent();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        EXPECT_EQ(w->Button1->text(), QStringLiteral("Indítás"));
        w->reject();
    });
    {
        TNissan_hal_Form w;
        w.exec();
    }
    ASSERT_TRUE(refused.answered());
    EXPECT_EQ(callsOf(takeSent(), "stock.Nissan_hal"), 0);
    EXPECT_EQ(dialogs.messages().mid(seen),
              QStringList{QStringLiteral("\".zip\" fájlt nem lehet feldolgozni! Csomagolja ki!")});

    OnModal<TNissan_hal_Form> user([&](TNissan_hal_Form *w) {
        w->Edit7->setText(file);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        log = w->Memo1->toPlainText();
        // After this import Button2 is enabled and Button1 is not, the reverse of what the Iveco
        // window shows after its run.
        EXPECT_TRUE(w->Button2->isEnabled());
        EXPECT_FALSE(w->Button1->isEnabled());
        w->reject();
    });
    {
        TNissan_hal_Form w;
        w.exec();
    }
    ASSERT_TRUE(user.answered());
    const QList<QJsonArray> calls = qiro::test::paramsOf(takeSent(), QStringLiteral("stock.Nissan_hal"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.at(0).at(0).toString(), QStringLiteral("tmp/HAL_dec_2026.txt"));
    EXPECT_TRUE(QFile::exists(server.filesDir() + QStringLiteral("/tmp/HAL_dec_2026.txt")));
    // The second line has no part number. It is reported with its line number, the first line is
    // stored all the same, and the import as a whole is told as failed.
    EXPECT_EQ(log, QStringLiteral("2. sor hibás: HU0101;;2"));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(part_number || '=' || quantity) from nissan_hal_stock "
                                         "where file_name = 'HAL_dec_2026.txt'")),
              QStringLiteral("H3-HAL-1=3"));
    // seen was taken before the attempt with the ZIP file, so one is added to pass over that box.
    EXPECT_EQ(dialogs.messages().mid(seen + 1),
              QStringList{QStringLiteral("\"%1\" import fájl letöltése sikertelen!").arg(file)});
}

// The whole file is handed to the server, and the window shows the counts that come back: 3 lines
// read, 2 processed, the third reported in the log. The second half repeats the run against a slow
// server in order to cancel it.
TEST_F(PriceListImportTest, KawasakiImportShowsTheServersCountsAndCanBeCancelled)
{
    const QString file = write(QStringLiteral("kawa.txt"), "H3-KW-1;LANCKERK;100\r\nH3-KW-2;FEKBETET;20,5\r\nrossz sor\r\n");
    const qsizetype seen = dialogs.messages().size();
    QString read, processed, log;
    bool open = false;
    OnModal<Tkawasaki_conv_Form> user([&](Tkawasaki_conv_Form *w) {
        w->Edit7->setText(file);
        w->ne_rate->SetValue(1);
        w->ce_rush_order_multiplayer->SetValue(10);
        takeSent();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        read = w->Edit2->text();
        processed = w->Edit3->text();
        log = w->Memo1->toPlainText();
        open = w->isVisible();
        w->reject();
    });
    {
        Tkawasaki_conv_Form w;
        w.exec();
    }
    ASSERT_TRUE(user.answered());
    const QList<QJsonArray> calls = qiro::test::paramsOf(takeSent(), QStringLiteral("stock.kawasaki_cikk_import"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.at(0).at(0).toString(), QStringLiteral("tmp/"));
    EXPECT_EQ(calls.at(0).at(1).toInt(), 2);
    // The multiplier set in the window travels as the fifth parameter; the first is the folder of
    // the copied file, without its name.
    EXPECT_DOUBLE_EQ(calls.at(0).at(4).toDouble(), 10);
    EXPECT_EQ(read, QStringLiteral("3"));
    EXPECT_EQ(processed, QStringLiteral("2"));
    EXPECT_EQ(log, QStringLiteral("3. sor hibás: rossz sor"));
    // One line of errors is the server's summary: success is told, the window stays open.
    EXPECT_TRUE(open);
    EXPECT_EQ(dialogs.messages().mid(seen),
              QStringList{QStringLiteral("\"%1\" import fájl betöltése sikeresen befejeződött!").arg(file)});
    EXPECT_EQ(references("H3-KW-"), QStringLiteral("H3-KW-1=100|LANCKERK|2,H3-KW-2=20.5|FEKBETET|2"));

    // Stop or the close box while the server works: one cancel after the call, the window
    // closes as Cancel.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "stop");
        // Holds the one import call back for 1500 ms. The timer below fires after 300 ms, well
        // inside that span, so the cancel meets a call still at work. A delay shorter than the
        // timer would let the run finish first.
        server.injectFault(QStringLiteral("delay"), 1, 1500, QString(), 0, QStringLiteral("kawasaki_cikk_import"));
        int result = -1;
        bool stopped = false;
        bool okDuringWork = true;
        OnModal<Tkawasaki_conv_Form> cancel([&](Tkawasaki_conv_Form *w) {
            w->Edit7->setText(file);
            w->ne_rate->SetValue(1);
            // Started before the click on Button1, since that click returns only when the run is
            // over. It can fire because the window goes on handling events while it waits. Tied to
            // w, it cannot fire once the window is gone.
            QTimer::singleShot(300, w, [w, &stopped, &okDuringWork, closeBox] {
                stopped = true;
                okDuringWork = w->Button1->isEnabled();
                if (closeBox)
                    w->close();
                else
                    QTest::mouseClick(w->Button2, Qt::LeftButton);
            });
            QTest::mouseClick(w->Button1, Qt::LeftButton);
        });
        {
            Tkawasaki_conv_Form w;
            result = w.exec();
        }
        ASSERT_TRUE(cancel.answered());
        EXPECT_TRUE(stopped);
        EXPECT_FALSE(okDuringWork);
        EXPECT_EQ(result, int(QDialog::Rejected));
        const QList<Sent> sent = takeSent();
        EXPECT_EQ(callsOf(sent, "stock.kawasaki_cikk_import"), 1);
        EXPECT_EQ(callsOf(sent, "stock.cancel_import"), 1);
        // The order counts as well as the number: the cancel has to follow the import call, and
        // nothing may be sent after it.
        EXPECT_EQ(sent.last().method, QStringLiteral("stock.cancel_import"));
    }
}

// The first file has no ZIP extension and is stopped in the window, without a call. The second has
// the extension but plain text inside, which the server finds out, so one call is made. Only the
// third is taken, and its run closes the window with Accepted.
TEST_F(PriceListImportTest, SuzukiArchiveNames)
{
    const QString noExtension = write(QStringLiteral("suzuki"), "PK\x03\x04");
    const QString notZip = write(QStringLiteral("arak.zip"), "cikk;ar\r\n");
    // Four signature bytes and 18 zeros make the 22-byte end record of an archive without entries,
    // the shortest valid ZIP file.
    const QString archive = write(QStringLiteral("arlista 2026.zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    struct Case
    {
        QString file;
        QString message;
        QString log;
        int calls;
        int result;
    } cases[] = {
        {noExtension, QStringLiteral("Hibás fájlnév! (nem ZIP kiterjesztés)"), QString(), 0, QDialog::Rejected},
        {notZip, QStringLiteral("\"%1\" import fájl letöltése sikertelen!").arg(notZip),
         QStringLiteral("A fájl nem ZIP archívum: tmp/arak.zip"), 1, QDialog::Rejected},
        {archive, QStringLiteral("\"\"%1\"\" import fájl betöltése sikeresen befejeződött!").arg(archive), QString(), 1,
         QDialog::Accepted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const qsizetype seen = dialogs.messages().size();
        QString log;
        int result = -1;
        OnModal<Tsuzuki_conv_Form> user([&](Tsuzuki_conv_Form *w) {
            w->Edit7->SetFileName(c.file);
            takeSent();
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            log = w->Memo1->toPlainText();
            // A successful run has already closed the window. Only one that is still open is
            // rejected, so the Accepted result stays untouched.
            if (w->isVisible())
                w->reject();
        });
        {
            Tsuzuki_conv_Form w;
            result = w.exec();
        }
        ASSERT_TRUE(user.answered());
        const QList<QJsonArray> calls = qiro::test::paramsOf(takeSent(), QStringLiteral("stock.suzuki_cikk_import"));
        EXPECT_EQ(calls.size(), c.calls);
        EXPECT_EQ(dialogs.messages().mid(seen), QStringList{c.message});
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(result, c.result);
    }
}

// The list is made from the supplier's references with the price multiplied by the rate: 1250 at
// rate 2 gives 2500.00. An earlier file of the same name is replaced, not appended to.
TEST_F(PriceListImportTest, RetailListReplacesTheEarlierDownload)
{
    serverSql(QStringLiteral("insert into supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, price) "
                             "values (12901, %1, 'H3-KL-1', 'OLAJSZURO', 1250)")
                  .arg(Supplier));
    const QString target = write(QStringLiteral("kawasaki_pricelist.txt"), "regi lista\r\n");
    int result = -1;
    OnModal<Tkawasaki_pricelist_Form> user([&](Tkawasaki_pricelist_Form *w) {
        // The folder starts at the temporary folder.
        EXPECT_FALSE(w->e_outputdir->text().isEmpty());
        // Redirected into the test's own folder, where the old list waits under the name the
        // download uses.
        w->e_outputdir->setText(m_dir.path());
        w->ne_rate->SetValue(2);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    });
    {
        Tkawasaki_pricelist_Form w;
        result = w.exec();
    }
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(result, int(QDialog::Accepted));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    EXPECT_FALSE(content.contains("regi lista"));
    EXPECT_TRUE(content.contains("H3-KL-1;OLAJSZURO;2500.00")) << content.toStdString();
    // No .part file may remain beside the finished list; a leftover would be the trace of a
    // download that was not completed.
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".part")));
}

// ImportKiaPartList has two ways to go. Without a KIA_PARTLIST row in file_format_head it opens
// the Kia window; with one it passes the format's code and version to the slot and leaves the rest
// to the handler there.
TEST_F(PriceListImportTest, AFileFormatWithALiveVersionTakesTheImport)
{
    TFileFormatStart started;
    int starts = 0;
    const auto previous = TPartsServices::ShowFileFormatStartSlot();
    // The handler refers to locals of this test, so the slot must not keep it any longer than they
    // live. The guard below puts the former handler back on every way out.
    TPartsServices::ShowFileFormatStartSlot() = [&](const TFileFormatStart &request) {
        started = request;
        ++starts;
    };
    const auto restore = qScopeGuard([&] { TPartsServices::ShowFileFormatStartSlot() = previous; });
    // Without a live version the make's own window opens.
    OnModal<Tkia_conv_Form> own([](Tkia_conv_Form *w) { w->reject(); });
    ImportKiaPartList();
    EXPECT_TRUE(own.answered());
    EXPECT_EQ(starts, 0);
    serverSql(QStringLiteral("insert into file_format_head (format_head_id, file_format_version, description) values "
                             "('KIA_PARTLIST', 4, 'Kia árlista')"));
    // No handler for a window is prepared, because this time the request must go to the slot. The
    // version 4 expected below comes from the row just inserted.
    ImportKiaPartList();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(started.formatCode, QStringLiteral("KIA_PARTLIST"));
    EXPECT_EQ(started.formatVersion, 4);
}

} // namespace

namespace {

// A long list goes to the server in calls of many lines: every line is written or logged
// once, a refused line costs only itself, and the counts are the lines'. A server that
// serves no call of many lines is sent the lines one call each, with the same outcome.
TEST_F(PriceListImportTest, ALongListGoesInCallsOfManyLinesAndARefusedLineCostsOnlyItself)
{
    // A Fiat line by widths: 5 blanks, the part number in 10, the price in 11, 14 blanks, a code
    // in 11, then the name. The fields have no separator, so the padding is what keeps them apart.
    const auto fiatLine = [](const QString &part, const QString &price) {
        return (QString(5, u' ') + part.leftJustified(10) + price.leftJustified(11) + QString(14, u' ') +
                QStringLiteral("N2").leftJustified(11) + QStringLiteral("FEKBETET\r\n"))
            .toLatin1();
    };
    // At 500 lines a call, 1203 lines make 500, 500 and 203, so full calls and a last one that is
    // not full are both covered.
    constexpr int lines = 1203;
    // The requests expected in each case. A server that does not know the call of many lines is
    // still asked 3 times, once per bundle, and every refused bundle then goes out line by line,
    // which adds up to 1203 single calls.
    const struct
    {
        const char *name;
        const char *prefix;
        bool served;
        int manyLineCalls;
        int singleCalls;
    } cases[] = {{"served", "H3-FB", true, 3, 0}, {"not served", "H3-FN", false, 3, lines}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray content;
        for (int i = 1; i <= lines; ++i)
            content += fiatLine(QStringLiteral("%1%2").arg(QLatin1String(c.prefix)).arg(i, 4, 10, QLatin1Char('0')),
                                i == 700 ? QStringLiteral("-5") : QStringLiteral("%1").arg(100 + i));
        const QString file = write(QStringLiteral("fiat_%1.txt").arg(QLatin1String(c.prefix)), content);
        // The count of 3 matches the three bundles. The text at the end limits the fault to the
        // call of many lines, so the single calls that replace it go through.
        if (!c.served)
            server.injectFault(QStringLiteral("error"), 3, 0,
                               QStringLiteral("Method not found: db.execute_procedure_lines"), -32601,
                               QStringLiteral("db.execute_procedure_lines"));
        QString read, written, log;
        OnModal<TFiat_conv_Form> user([&](TFiat_conv_Form *w) {
            w->Edit7->setText(file);
            takeSent();
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            read = w->Edit2->text();
            written = w->Edit3->text();
            log = w->Memo1->toPlainText();
            if (w->isVisible())
                w->reject();
        });
        {
            TFiat_conv_Form w;
            w.exec();
        }
        // A fault that was not used up must not reach the next case.
        server.clearFaults();
        ASSERT_TRUE(user.answered());
        const QList<Sent> sent = takeSent();
        int manyLineCalls = 0, singleCalls = 0;
        for (const QJsonArray &p : qiro::test::paramsOf(sent, QStringLiteral("db.execute_procedure_lines")))
            manyLineCalls += p.at(0).toString() == QLatin1String("FIAT_CIKK_IMPORT") ? 1 : 0;
        for (const QJsonArray &p : qiro::test::paramsOf(sent, QStringLiteral("db.execute_procedure")))
            singleCalls += p.at(0).toString() == QLatin1String("FIAT_CIKK_IMPORT") ? 1 : 0;
        EXPECT_EQ(manyLineCalls, c.manyLineCalls) << "500, 500 and 203 lines a call";
        EXPECT_EQ(singleCalls, c.singleCalls);
        EXPECT_EQ(read, QString::number(lines));
        EXPECT_EQ(written, QString::number(lines - 1));
        EXPECT_TRUE(log.contains(QLatin1String(c.prefix) + QStringLiteral("0700"))) << log.toStdString();
        EXPECT_EQ(log.count(QStringLiteral("Stored procedure error in \"FIAT_CIKK_IMPORT\"")), 1) << log.toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '|' || sum(price) from supplier_ref where cus_id = %1 "
                                             "and artnumber like '%2%'")
                                  .arg(Supplier)
                                  .arg(QLatin1String(c.prefix))),
                  QStringLiteral("%1|%2").arg(lines - 1).arg(lines * 100 + lines * (lines + 1) / 2 - 800));
    }
}

// The file has five lines, but the click ends the run after the first, so read and written are 1
// in each case. The cases differ in what becomes of the window: Stop leaves it open, Ok accepts
// it, the close box rejects it.
TEST_F(PriceListImportTest, StopOkAndCloseDuringARunEndItAfterTheCurrentLine)
{
    QByteArray content;
    for (int i = 1; i <= 5; ++i)
        content += (QString(5, u' ') + QStringLiteral("H3-FS-%1").arg(i).leftJustified(10) +
                    QStringLiteral("12345").leftJustified(11) + QString(14, u' ') + QStringLiteral("N2").leftJustified(11) +
                    QStringLiteral("FEKBETET\r\n"))
                       .toLatin1();
    const QString file = write(QStringLiteral("fiat.txt"), content);
    enum Action
    {
        Stop,
        Ok,
        Close
    };
    struct Case
    {
        const char *name;
        Action action;
        int result; // -1: the window stays open after the run
    } cases[] = {{"stop", Stop, -1}, {"ok", Ok, QDialog::Accepted}, {"close box", Close, QDialog::Rejected}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype seen = dialogs.messages().size();
        QString read, written;
        bool openAfterRun = false;
        int result = -1;
        OnModal<TFiat_conv_Form> user([&](TFiat_conv_Form *w) {
            w->Edit7->setText(file);
            // Comes at the first pause the loop makes after its first line.
            QTimer::singleShot(0, w, [w, &c] {
                // Button1 has two uses: clicked while a run is under way, it ends the run and
                // accepts the window instead of starting a second run.
                if (c.action == Stop)
                    QTest::mouseClick(w->Button2, Qt::LeftButton);
                else if (c.action == Ok)
                    QTest::mouseClick(w->Button1, Qt::LeftButton);
                else
                    w->close();
            });
            // The timer's event is delivered inside this click, while the run pauses between
            // lines. The fields can be read afterwards even when the window has closed, because
            // the object lives until the block around exec ends.
            QTest::mouseClick(w->Button1, Qt::LeftButton);
            read = w->Edit2->text();
            written = w->Edit3->text();
            openAfterRun = w->isVisible();
            if (openAfterRun)
                w->reject();
        });
        {
            TFiat_conv_Form w;
            result = w.exec();
        }
        ASSERT_TRUE(user.answered());
        EXPECT_EQ(read, QStringLiteral("1"));
        EXPECT_EQ(written, QStringLiteral("1"));
        EXPECT_EQ(openAfterRun, c.result < 0);
        // Compared only where the run closed the window. In the Stop case the result comes from
        // the handler's own reject and says nothing about the run.
        if (c.result >= 0) {
            EXPECT_EQ(result, c.result);
        }
        // A stopped run tells nothing.
        EXPECT_EQ(dialogs.messages().size(), seen);
    }
    // All three runs sent the same first line, yet one row is left: importing a number again does
    // not add a second reference. None of the later lines got through.
    EXPECT_EQ(references("H3-FS-"), QStringLiteral("H3-FS-1=12345|FEKBETET|"));
}

} // namespace

namespace {

// What a user can see of one run: the boxes it brought, the text of the log and the caption of
// Button1 at its end.
struct RunOutcome
{
    QStringList shown;
    QString log;
    QString caption;
};

// Opens the make's window, gives it the file (and the rate where it has one), presses
// Start and closes it again.
template <class Form>
RunOutcome startImport(choosertest::ChooserSessionTest *, qiro::test::MessageDialogRecorder &dialogs,
                       const QString &file, double rate)
{
    RunOutcome out;
    const qsizetype seen = dialogs.messages().size();
    OnModal<Form> user([&](Form *w) {
        w->Edit7->setText(file);
        // A window without a rate field leaves ne_rate null, and the rate given is then ignored.
        if (w->ne_rate)
            w->ne_rate->SetValue(rate);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        out.log = w->Memo1->toPlainText();
        out.caption = w->Button1->text();
        // A clean run closes the window itself, so the reject is for one that stayed open. Without
        // it exec would go on waiting.
        if (w->isVisible())
            w->reject();
    });
    {
        Form w;
        w.exec();
    }
    EXPECT_TRUE(user.answered());
    out.shown = dialogs.messages().mid(seen);
    return out;
}

// Each refused case breaks one condition, and the windows tell it in different places: Volvo
// reports a missing layout in a box, Kia in the log, and for a missing price list Kia uses both.
// The layout is looked for beside the list, with ini as its extension: NOINI.TXT leads to
// NOINI.ini.
TEST_F(PriceListImportTest, EachMakesChecksRefuseBeforeAnyLine)
{
    const QString noDot = write(QStringLiteral("ARLISTA"), "x\r\ny\r\nH3-MC-1 LINE\r\n");
    const QString noLayout = write(QStringLiteral("NOINI.TXT"), "x\r\ny\r\nH3-MC-2 LINE\r\n");
    const QString list = write(QStringLiteral("LIST.TXT"), "H3-MC-3;NEV;12.5;1\r\n");
    struct Case
    {
        const char *name;
        // The lambda hides which window type is started, so one loop can treat them alike. It also
        // holds the run back until the loop has emptied the record of requests.
        std::function<RunOutcome()> run;
        QStringList shown;
        QString log;
    } cases[] = {
        {"Hyundai without extension",
         [&] { return startImport<Thyundai_conv_Frm>(this, dialogs, noDot, 0); },
         {QStringLiteral("Hibás filenam!")}, QString()},
        {"Volvo without rate", [&] { return startImport<Tvolvo_conv_Form>(this, dialogs, list, 0); }, {},
         QStringLiteral("Nincs árfolyam megadva!")},
        {"Volvo without extension", [&] { return startImport<Tvolvo_conv_Form>(this, dialogs, noDot, 1); },
         {QStringLiteral("Hibás fájlnév!")}, QString()},
        {"Volvo without layout", [&] { return startImport<Tvolvo_conv_Form>(this, dialogs, noLayout, 1); },
         {m_dir.filePath(QStringLiteral("NOINI.ini")) + QStringLiteral(" file nem található!")}, QString()},
        {"Kia without extension", [&] { return startImport<Tkia_conv_Form>(this, dialogs, noDot, 0); }, {},
         QStringLiteral("Hibás fájlnév!")},
        {"Kia without layout", [&] { return startImport<Tkia_conv_Form>(this, dialogs, noLayout, 0); }, {},
         m_dir.filePath(QStringLiteral("NOINI.ini")) + QStringLiteral(" file nem található!")},
        {"Kia without price list",
         [&] { return startImport<Tkia_conv_Form>(this, dialogs, m_dir.filePath(QStringLiteral("NONE.TXT")), 0); },
         {m_dir.filePath(QStringLiteral("NONE.TXT")) + QStringLiteral(" file nem található!")},
         m_dir.filePath(QStringLiteral("NONE.TXT")) + QStringLiteral(" file nem található!")},
        {"Chrysler without rate", [&] { return startImport<Tchrysler_conv_Form>(this, dialogs, list, 0); },
         {QStringLiteral("Nincs árfolyam megadva!")}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        takeSent();
        const RunOutcome out = c.run();
        EXPECT_EQ(out.shown, c.shown);
        EXPECT_EQ(out.log, c.log);
        int lines = 0;
        // Matches the ending of the procedure name regardless of case, so one condition covers the
        // procedures of several makes.
        for (const QJsonArray &p : qiro::test::paramsOf(takeSent(), QStringLiteral("db.execute_procedure")))
            lines += p.at(0).toString().endsWith(QLatin1String("_cikk_import"), Qt::CaseInsensitive) ? 1 : 0;
        EXPECT_EQ(lines, 0);
    }
    // The same list with its extension and a rate goes through.
    const RunOutcome hyundai = startImport<Thyundai_conv_Frm>(this, dialogs, list, 0);
    EXPECT_EQ(hyundai.shown,
              QStringList{QStringLiteral("\"%1\" import fájl betöltése sikeresen befejeződött!").arg(list)});
    EXPECT_EQ(references("H3-MC-"), QStringLiteral("H3-MC-3=12.5|NEV|"));
}

} // namespace

namespace {

// With a refused line this import tells a failure in a box, where the Iveco window stays silent.
// The window remains open and the other two lines are written all the same.
TEST_F(PriceListImportTest, NissanLogsItsRequiredFieldsAndTellsTheFailure)
{
    // The first line needs two conversions: the underscores in H3_NI_1 become hyphens, and the
    // apostrophe in the name becomes a double quote. The second line has an English name only,
    // which is not accepted in place of the empty name field before it. The stored price is the
    // seventh field, 4590 in the first line.
    const QString file = write(QStringLiteral("nissan.txt"), "H3_NI_1|F1||x|LEVEGO'SZURO|AIR FILTER|4590|3100|3500\r\n"
                                                             "H3-NI-2|F1||x||NO NAME|100|1|1\r\n"
                                                             "H3-NI-3|F2||x|OLAJSZURO|OIL FILTER|2100|1500|1800\r\n");
    const qsizetype seen = dialogs.messages().size();
    QString read, written, log;
    bool open = false;
    OnModal<TNissan_conv_Form> user([&](TNissan_conv_Form *w) {
        w->Edit7->setText(file);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        read = w->Edit2->text();
        written = w->Edit3->text();
        log = w->Memo1->toPlainText();
        open = w->isVisible();
        w->reject();
    });
    {
        TNissan_conv_Form w;
        w.exec();
    }
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(read, QStringLiteral("3"));
    EXPECT_EQ(written, QStringLiteral("2"));
    EXPECT_EQ(log, QStringLiteral("Nincs megnevezés!"));
    EXPECT_TRUE(open);
    EXPECT_EQ(dialogs.messages().mid(seen),
              QStringList{QStringLiteral("\"%1\" import fájl letöltése sikertelen!").arg(file)});
    EXPECT_EQ(references("H3-NI-"), QStringLiteral("H3-NI-1=4590|LEVEGO\"SZURO|,H3-NI-3=2100|OLAJSZURO|"));
}

} // namespace

namespace {

// The fields a run needs are marked required from the moment the window shows, and their
// marks follow what the field holds.
template <class Form> QStringList unmarkedFields(const QStringList &names, const std::function<void(Form *)> &more = {})
{
    // Starts with an entry that is no field name. Only a handler that ran clears it, so a window
    // that never showed cannot pass for one with all its marks.
    QStringList unmarked{QStringLiteral("(window not shown)")};
    OnModal<Form> user([&](Form *w) {
        unmarked.clear();
        for (const QString &name : names) {
            // A field that is not found is listed like one without a mark, so a changed object
            // name fails the test too. The keyword template is required here, because the type of
            // w depends on Form.
            QWidget *field = w->template findChild<QWidget *>(name);
            const TZCustomRequiredField *mark = field ? GetRequiredField(field) : nullptr;
            if (!mark || !mark->Required())
                unmarked << name;
        }
        // The extra step may change the fields, so it runs after the marks were collected and
        // before the window closes. With no function given it is passed over.
        if (more)
            more(w);
        w->reject();
    });
    Form w;
    w.exec();
    EXPECT_TRUE(user.answered());
    return unmarked;
}

// Each case returns the names that lack their mark, and the answer must be an empty list. The two
// flags need the live window, so they are set in the extra step and checked after the loop.
TEST_F(PriceListImportTest, TheFieldsARunNeedsAreMarkedRequired)
{
    const QString supplier = QStringLiteral("ComboEdit3"), group = QStringLiteral("dcb_artgroup");
    bool supplierShownFilled = false;
    bool clearedFolderEmpty = false;
    const struct
    {
        const char *window;
        std::function<QStringList()> unmarked;
    } cases[] = {
        {"Fiat",
         [&] {
             return unmarkedFields<TFiat_conv_Form>({supplier, group}, [&](TFiat_conv_Form *w) {
                 // The stored default supplier fills its field.
                 supplierShownFilled = !GetRequiredField(w->ComboEdit3)->Empty();
             });
         }},
        {"Iveco", [&] { return unmarkedFields<Tiveco_conv_Form>({supplier}); }},
        {"Kawasaki",
         [&] {
             return unmarkedFields<Tkawasaki_conv_Form>({supplier, group, QStringLiteral("ce_rush_order_multiplayer")});
         }},
        {"Suzuki", [&] { return unmarkedFields<Tsuzuki_conv_Form>({supplier, group}); }},
        {"retail list",
         [&] {
             return unmarkedFields<Tkawasaki_pricelist_Form>(
                 {QStringLiteral("e_outputdir"), QStringLiteral("ne_rate")}, [&](Tkawasaki_pricelist_Form *w) {
                     // The folder comes filled in, so clearing it shows that the mark follows the
                     // content and is not settled once at opening.
                     w->e_outputdir->clear();
                     const TZCustomRequiredField *mark = GetRequiredField(w->e_outputdir);
                     clearedFolderEmpty = mark && mark->Empty();
                 });
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        const QStringList unmarked = c.unmarked();
        EXPECT_EQ(unmarked, QStringList()) << unmarked.join(u' ').toStdString();
    }
    EXPECT_TRUE(supplierShownFilled);
    EXPECT_TRUE(clearedFolderEmpty);
}

} // namespace

namespace {

// The default supplier is chosen through the partner chooser and stored for the brand only
// on yes; on no the Fiat window keeps the chosen partner on screen, the Mercedes window
// shows the stored one again.
TEST_F(PriceListImportTest, TheDefaultSupplierIsStoredOnlyOnYes)
{
    const int Other = dunakanyarId().toInt();
    // Takes the brand's own value first and falls back to the general one. SetUp wrote the general
    // value, so a session with a brand can read Supplier through the fallback until a yes stores
    // something for the brand.
    const QString stored =
        dm->CurrentBrandId() > 0
            ? QStringLiteral("select coalesce((select b.num_value from system_params p, system_params_brand b where "
                             "p.code = 'def_sup' and b.param_id = p.param_id and b.brand_id = %1), (select "
                             "num_value from system_params where code = 'def_sup'))")
                  .arg(dm->CurrentBrandId())
            : QStringLiteral("select num_value from system_params where code = 'def_sup'");
    // Plays the partner chooser from its opening to OK. An ASSERT in the nested handler returns
    // from that handler only; the test itself goes on to its comparisons.
    const auto choose = [Other](TZComboEdit *edit) {
        OnModal<TfrmCustomer> chooser([Other](TfrmCustomer *c) {
            // The chooser opens on the supplier shown; the name typed is searched at Enter.
            ASSERT_TRUE(qiro::test::showAndActivate(c));
            // It opens on the card of the supplier shown: the user goes to the search page.
            QWidget *search = c->findChild<QWidget *>(QStringLiteral("ts_customer_search"));
            ASSERT_TRUE(search);
            // A QTabWidget keeps its pages in an inner stacked widget, so the tab widget is two
            // parents up from the page.
            auto *pages = qobject_cast<QTabWidget *>(search->parentWidget()->parentWidget());
            ASSERT_TRUE(pages);
            QTabBar *bar = pages->tabBar();
            // Until the tab bar is laid out the tab's rectangle is empty, and a click at its
            // centre would miss the tab.
            QIRO_WAIT_TRUE(!bar->tabRect(pages->indexOf(search)).isEmpty(), 5000);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(pages->indexOf(search)).center());
            c->e_search_full_name->setFocus();
            c->e_search_full_name->clear();
            qiro::test::typeText(c->e_search_full_name, qiro::test::kDunakanyarFlotta);
            QTest::mouseClick(c->btn_search, Qt::LeftButton);
            // The result may come later than the click on the search button. Waiting for the right
            // partner together with an enabled button prevents an OK on the partner shown before.
            QIRO_WAIT_TRUE(c->CurrentCusId == Other && c->b_ok->isEnabled(), 5000);
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        });
        edit->setFocus();
        edit->ClickButton();
        EXPECT_TRUE(chooser.answered());
    };
    struct Case
    {
        const char *window;
        std::function<void(const std::function<void(TPriceListImportForm *)> &)> open;
        int answer;
        bool showsChosen;
        int storedAfter;
    };
    // Ties a window type to a plain function. The action gets the common base
    // TPriceListImportForm, so the loop's one body serves Fiat and Mercedes.
    const auto openFiat = [](const std::function<void(TPriceListImportForm *)> &act) {
        OnModal<TFiat_conv_Form> user([&](TFiat_conv_Form *w) { act(w); });
        TFiat_conv_Form w;
        w.exec();
        EXPECT_TRUE(user.answered());
    };
    const auto openMercedes = [](const std::function<void(TPriceListImportForm *)> &act) {
        OnModal<Tmercedes_conv_Form> user([&](Tmercedes_conv_Form *w) { act(w); });
        Tmercedes_conv_Form w;
        w.exec();
        EXPECT_TRUE(user.answered());
    };
    // The order of the rows matters: each run expects the original supplier in the field at the
    // start, and the yes replaces it in the database. A row added after the last one would open
    // with the other partner.
    const Case cases[] = {
        {"Fiat, no", openFiat, mrNo, true, Supplier},
        {"Mercedes, no", openMercedes, mrNo, false, Supplier},
        {"Mercedes, yes", openMercedes, mrYes, true, Other},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        const qsizetype asked = dialogs.records().size();
        QString before, after;
        c.open([&](TPriceListImportForm *w) {
            before = w->ComboEdit3->text();
            // Queued before the choice, since the question comes up while the chosen partner is
            // being taken over, before choose returns.
            dialogs.answerNext(c.answer);
            choose(w->ComboEdit3);
            after = w->ComboEdit3->text();
            w->reject();
        });
        EXPECT_TRUE(before.contains(QStringLiteral("Nagyker"))) << before.toStdString();
        EXPECT_EQ(after.contains(QStringLiteral("Dunakanyar")), c.showsChosen) << after.toStdString();
        // One question per choice: a window that stored or put back the supplier without asking
        // would leave the count unchanged.
        EXPECT_EQ(dialogs.records().size(), asked + 1);
        EXPECT_EQ(serverValue(stored).toInt(), c.storedAfter);
    }
}

} // namespace

namespace {

// A Suzuki archive whose copy is cancelled in the progress window: nothing more happens,
// neither the import nor a cancel of an import that the server is not running for this
// user (its cancel would stop whichever import runs there).
TEST_F(PriceListImportTest, ACancelledSuzukiCopyAsksTheServerNothingMore)
{
    const QString archive = write(QStringLiteral("arlista.zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    const qsizetype seen = dialogs.messages().size();
    // The copy's task as the progress window reads it; its Cancel comes while the copy is
    // held by the server, which answers nothing until it resumes.
    qiro::test::EnsureProgressManager();
    qiro::test::TaskCaptions progress;
    bool cancelled = false;
    QTimer canceller;
    canceller.setInterval(5);
    // Ticks every 5 ms until the copy's caption appears, so the Cancel is not given before there
    // is a copy to stop. The flag goes up first and makes later ticks do nothing. The server
    // resumes only after the Cancel, so the copy cannot finish ahead of it.
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        if (cancelled || !progress.Captions().contains(QStringLiteral("Fájl másolás")))
            return;
        cancelled = true;
        TAdvProgressHandler::Instance().Cancel();
        server.resume();
    });
    bool open = false;
    // Differs from the empty log expected below, so a log that was never read cannot pass.
    QString log = QStringLiteral("(not read)");
    OnModal<Tsuzuki_conv_Form> user([&](Tsuzuki_conv_Form *w) {
        w->Edit7->SetFileName(archive);
        takeSent();
        // The polling starts before the click, because the click does not return while the copy
        // waits for the paused server. The pause comes after the window has opened, so it holds up
        // only what the click sends.
        canceller.start();
        server.pause();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        // Resumes once more in case no Cancel was given, so that the server is not left paused for
        // what follows.
        server.resume();
        canceller.stop();
        open = w->isVisible();
        log = w->Memo1->toPlainText();
        w->reject();
    });
    {
        Tsuzuki_conv_Form w;
        w.exec();
    }
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(cancelled);
    // A cancelled copy leaves the window open with an empty log, and the last check allows no box
    // either: the user's own cancel is not reported back as a failure.
    EXPECT_TRUE(open);
    EXPECT_EQ(log, QString());
    const QList<Sent> sent = takeSent();
    EXPECT_EQ(callsOf(sent, "stock.suzuki_cikk_import"), 0);
    EXPECT_EQ(callsOf(sent, "stock.cancel_import"), 0);
    EXPECT_EQ(dialogs.messages().mid(seen), QStringList());
}

} // namespace
