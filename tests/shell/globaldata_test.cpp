// The global data module's services against the reference server (its demo data and
// a fixed clock) and against the scripted peer (the exact requests sent).

#include "globaldatafixture.h"

#include "base/jsondoc.h"
#include "rpc/dataset.h"
#include "rpc/rpcsession.h"
#include "scriptedpeer.h"
#include "shell/basedatasmodul.h"
#include "shell/remoteexecute.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

using shelltest::GlobalDataTest;

// Checks the services of the global data module from two sides: their results against a reference
// server with demo data, and the exact requests they send to a peer with scripted replies. In the
// server tests start() or login() comes first and gives the module; messages to the user are
// collected in dialogs and requests in the server's log. Tests that change a system parameter
// through SQL mostly reload the module's cache before the next check, and tests that count
// requests empty the log first. The peer tests queue their replies before the call that uses them
// up, and count requests from the moment the session is connected.
TEST_F(GlobalDataTest, ServerValuesComeFromTheServer)
{
    Tdata_mod &dm = start();
    // The server's clock stands still at this moment, so "today" in the rate and footer checks is
    // 1 March 2024.
    EXPECT_EQ(dm.GetServerDateTime(), QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9)));
    QString text;
    dm.GetServerDateStr(text);
    EXPECT_TRUE(text.contains(QStringLiteral("2024"))) << text.toStdString();
    QString guid1, guid2;
    dm.GetServerGuid(guid1);
    dm.GetServerGuid(guid2);
    // 32 characters is a GUID written without hyphens. Two calls must differ, so the value may not
    // be kept from one call to the next.
    EXPECT_EQ(guid1.size(), 32);
    EXPECT_NE(guid1, guid2);
    // The synonym form has capitals without accents and drops hyphens and blanks, so different
    // spellings of one name compare equal.
    dm.GetSynonymStr(QStringLiteral("Kovács-János 12"), text);
    EXPECT_EQ(text, QStringLiteral("KOVACSJANOS12"));
    // The typed text travels as a parameter, never in the SQL text.
    const auto requests = server.requests();
    // The log's last entry is the synonym request, so no other server call may come between that
    // call and this line.
    const QJsonArray last = requests.last().params;
    EXPECT_FALSE(last.at(0).toString().contains(QStringLiteral("Kovács")));
    EXPECT_TRUE(QJsonDocument(last).toJson().contains("pSTR"));

    // A tilde letter is what the Hungarian double acute turns into under a Western code page; the
    // conversion puts the right letter back.
    dm.ConvertNlsText(QStringLiteral("õrült"), text);
    EXPECT_EQ(text, QStringLiteral("őrült"));
    EXPECT_EQ(dm.GetCurrencyDecimals(1), 0);
    EXPECT_EQ(dm.GetCurrencyDecimals(2), 2);
    EXPECT_FALSE(dm.IsCountryCZ());
}

// Names are looked up by table, record and language. The four lookups below touch two tables, so
// two requests are expected: a table's list holds its languages and records together, and even the
// missing record 99 is answered from it.
TEST_F(GlobalDataTest, TranslatedNamesUserNamesAndFooters)
{
    Tdata_mod &dm = start();
    QString text;
    dm.GetLingualText(QStringLiteral("STOCK"), 1, 1, QString(), false, text);
    EXPECT_EQ(text, QStringLiteral("Főraktár")); // trimmed
    // The record id is 0 here, so the record is found by its GUID, and language 2 gives the
    // English name.
    dm.GetLingualText(QStringLiteral("STOCK"), 0, 2, QStringLiteral("7d3c1a2e-0001-4b1e-9c55-0a0b0c0d0e01"),
                      false, text);
    EXPECT_EQ(text, QStringLiteral("Main store"));
    dm.GetLingualMemo(QStringLiteral("TAXCODE"), 4, 1, QString(), text);
    EXPECT_EQ(text, QStringLiteral("Közösségen belüli termékértékesítés"));
    // An unknown record empties the text; otherwise the name from the lookup before would remain
    // in it.
    dm.GetLingualText(QStringLiteral("TAXCODE"), 99, 1, QString(), false, text);
    EXPECT_TRUE(text.isEmpty());
    // One list per table, fetched once.
    EXPECT_EQ(
        qiro::test::paramsOf(server.requests(), QStringLiteral("ClientSupportInterface.get_params_name"))
            .size(),
        2);

    QString name;
    dm.GetUserNameById(1, QStringLiteral("def"), name);
    EXPECT_EQ(name, QStringLiteral("Administrator"));
    // Id 0 means no user, and the caller's default is returned.
    dm.GetUserNameById(0, QStringLiteral("def"), name);
    EXPECT_EQ(name, QStringLiteral("def"));
    // With an empty default an unknown user still gets a visible mark, so a missing name shows up
    // on a list.
    dm.GetUserNameById(4711, QString(), name); // the server raises "no data found"
    EXPECT_EQ(name, QStringLiteral(" ? ? ? "));
    dm.GetUserNameById(4711, QStringLiteral("senki"), name);
    EXPECT_EQ(name, QStringLiteral("senki"));

    QStringList lines;
    dm.GetPrintFooterLines(lines);
    // Fatal, since the lines are read by index below.
    ASSERT_EQ(lines.size(), 3);
    // The server's moment with its time: a list printed twice a day tells which is newer.
    EXPECT_EQ(lines.at(0), QStringLiteral("Nyomtatás dátuma: 2024.03.01. 14:05:09"));
    // The bracketed words stay in the text as placeholders; the line holds no numbers yet.
    EXPECT_EQ(lines.at(2), QStringLiteral("Oldalszám: [Total Pages]/[Page #]"));
    dm.GetSiteHeaderLines(lines);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(dm.SiteAddressLines(2),
              (QStringList{QStringLiteral("9021  Győr"), QStringLiteral("Baross út 2.")}));
    // Site 0 stands for the report over the sites together, so its heading replaces a site's name.
    EXPECT_EQ(dm.ReportSiteHeaderLines(0).first(), QStringLiteral("Összes telephely"));
}

TEST_F(GlobalDataTest, PrintersAndLayoutLanguages)
{
    {
        // This computer's invoices go to their own printer.
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
        // The row ties computer DEMO-PC and document kind 3 to a printer by name. The block closes
        // this admin connection before the module's own session starts.
        ASSERT_TRUE(qiro::test::errorMessage(admin.seedSql(QStringLiteral(
                        "insert into printer_assignment values ('DEMO-PC', null, 3, null, 'Számla nyomtató')")))
                        .isEmpty());
    }
    Tdata_mod &dm = start();
    // The provider replaces the computer's real printer list, so the expected index does not
    // depend on where the test runs.
    qiro::SetPrinterListProvider([] {
        return QStringList{QStringLiteral("PDF"), QStringLiteral("Számla nyomtató")};
    });
    // The result is a position in the installed list: the assigned printer is second, hence 1.
    EXPECT_EQ(dm.GetAssignedPrinterIndex(3, QString()), 1);
    // No printer is assigned to kind 4, which gives -1. This must stay apart from the values below
    // -1, which mean assigned but not installed.
    EXPECT_EQ(dm.GetAssignedPrinterIndex(4, QString()), -1);
    EXPECT_EQ(dm.GetAssignedPrinterIndex(0, QString()), -1);
    // Neither -1 nor a real index stands for a missing printer, so both give an empty name.
    EXPECT_TRUE(Tdata_mod::MissingPrinterName(-1).isEmpty());
    EXPECT_TRUE(Tdata_mod::MissingPrinterName(1).isEmpty());
    // The assigned printer not installed here: an index that names it, never the default.
    qiro::SetPrinterListProvider([] { return QStringList{QStringLiteral("PDF")}; });
    const int missing = dm.GetAssignedPrinterIndex(3, QString());
    // Values below -1 carry the name of the missing printer and can be turned back into it, so the
    // caller can tell the user which one is needed.
    EXPECT_LT(missing, -1);
    EXPECT_EQ(Tdata_mod::MissingPrinterName(missing), QStringLiteral("Számla nyomtató"));
    // The same name gives the same index again, and another name gets another one.
    EXPECT_EQ(Tdata_mod::MissingPrinterIndex(QStringLiteral("Számla nyomtató")), missing);
    EXPECT_NE(Tdata_mod::MissingPrinterIndex(QStringLiteral("Munkalap nyomtató")), missing);
    // The provider is set for the whole process, not for this test's module; left in place, the
    // fake list would reach later tests.
    qiro::SetPrinterListProvider({});
    const auto sent =
        qiro::test::paramsOf(server.requests(), QStringLiteral("ClientSupportInterface.get_akt_printer"));
    // Kind 3 was asked twice and kind 4 once. The second question for kind 3 goes to the server
    // again, so a changed assignment takes effect at once.
    ASSERT_EQ(sent.size(), 3); // kind 0 asks nothing
    EXPECT_EQ(sent.first().at(0).toString(), QStringLiteral("DEMO-PC"));
    // The kind is the third parameter, after the computer's name and one more value.
    EXPECT_EQ(sent.first().at(2).toInt(), 3);

    int layoutLanguage = 0;
    // Form 1 has a layout in language 2, which is layout 102, so nothing is said to the user.
    dm.ResolveBizFormLanguage(1, 2, layoutLanguage);
    EXPECT_EQ(layoutLanguage, 102);
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // Form 2 has no English layout. The user is told so, and the result is still a usable layout,
    // 201, not 0.
    dm.ResolveBizFormLanguage(2, 2, layoutLanguage);
    EXPECT_EQ(layoutLanguage, 201);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().contains(
        QStringLiteral("\"Szállítói megrendelés\" bizonylathoz nem található \"English\"")));
    EXPECT_EQ(dialogs.types.first(), mtError);
}

TEST_F(GlobalDataTest, CurrenciesAndRates)
{
    Tdata_mod &dm = start();
    QString iso;
    dm.GetCurrencyIsoCode(2, iso);
    EXPECT_EQ(iso, QStringLiteral("EUR"));
    dm.GetCountryIsoCode(2, iso);
    EXPECT_EQ(iso, QStringLiteral("AT"));
    dm.GetCountryIsoCode(6, iso); // no code of its own: the default country's
    EXPECT_EQ(iso, dm.DefaultCountryData().country_code_iso_code);
    dm.GetCountryIsoCode(0, iso);
    EXPECT_EQ(iso, dm.DefaultCountryData().country_code_iso_code);

    // Today is the server's 1 March 2024, not this computer's date.
    EXPECT_TRUE(dm.HasRateForToday(2));
    EXPECT_TRUE(dm.HasRateOnDate(2, QDate(2024, 2, 29)));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // Two rates for one day are refused just like none, because it would be unclear which of them
    // applies.
    EXPECT_FALSE(dm.HasRateOnDate(3, QDate(2024, 3, 1))); // two rows for the day
    EXPECT_FALSE(dm.HasRateOnDate(2, QDate(2024, 3, 2)));
    // Each of the two refusals has shown its own message.
    EXPECT_EQ(dialogs.texts.size(), 2);
    dialogs.texts.clear();

    // Date 0 asks for the server's today.
    EXPECT_DOUBLE_EQ(dm.GetCurrencyRate(2, QStringLiteral("N"), false, QDate(), QStringLiteral("EUR")),
                     392.10);
    // The day before has its own rate: 395.00 against 392.10 for the server's today. An empty
    // currency name asks for silence if no rate is found.
    EXPECT_DOUBLE_EQ(dm.GetCurrencyRate(2, QStringLiteral("N"), true, QDate(2024, 2, 29), QString()), 395.00);
    // Currency 1 is the base the other rates are given in, so its rate is 1 whatever the day.
    EXPECT_DOUBLE_EQ(dm.GetCurrencyRate(1, QStringLiteral("N"), false, QDate(2024, 2, 29), QString()), 1.0);
    EXPECT_TRUE(dialogs.texts.isEmpty());
    const auto requests = server.requests();
    // The first procedure call in the log is the rate asked for without a date. The HasRate checks
    // before it do not go through this method.
    const int first = qiro::test::indexOf(requests, QStringLiteral("db.execute_procedure"));
    ASSERT_GE(first, 0);
    const QJsonObject params = procedureParams(requests.at(first));
    EXPECT_EQ(requests.at(first).params.at(0).toString(), QStringLiteral("akt_rate"));
    EXPECT_EQ(params.value(QStringLiteral("PCURRENCY")).toInt(), 2);
    // The empty date was replaced before sending: the request carries the server's day, not a
    // null.
    EXPECT_TRUE(params.value(QStringLiteral("pdate")).toString().startsWith(QStringLiteral("2024-03-01")));
    EXPECT_EQ(params.value(QStringLiteral("ptype")).toString(), QStringLiteral("N"));
    // The call passed false as its third argument, and that travels as "y" in pinverse. Take care
    // with the direction when changing either side.
    EXPECT_EQ(params.value(QStringLiteral("pinverse")).toString(), QStringLiteral("y"));
    EXPECT_TRUE(params.value(QStringLiteral("pless_good")).isNull());

    // No rate before the first one: 0, silently without a name, else with the day named.
    EXPECT_DOUBLE_EQ(dm.GetCurrencyRate(4, QStringLiteral("N"), false, QDate(2024, 1, 2), QString()), 0.0);
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // The same missing rate, now with a currency name: the result is still 0, but the message
    // names the currency and the day.
    EXPECT_DOUBLE_EQ(
        dm.GetCurrencyRate(4, QStringLiteral("N"), false, QDate(2024, 1, 2), QStringLiteral("CZK")), 0.0);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("A(z) CZK devizának nincs 2024.01.02")))
        << dialogs.texts.first().toStdString();
    EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("\"Törzsadatok/Árfolyam\"  menüpontban!")));
    // The home currency needs no rate row, so this is 1.
    EXPECT_DOUBLE_EQ(dm.GetCountryCurrencyRate(QDate(2024, 3, 1)), 1.0);

    // The rate converts an amount exactly as the rounding rule says: 1 234,56 EUR.
    const double rate = dm.GetCurrencyRate(2, QStringLiteral("N"), false, QDate(2024, 3, 1), QString());
    // The first argument is the number of decimals. 1234.56 * 392.10 is 484070.976, which gives
    // 484071 with none and 484070.98 with two.
    EXPECT_DOUBLE_EQ(Tdata_mod::RoundDecimals(0, 1234.56 * rate), 484071.0); // 484 070,976
    EXPECT_DOUBLE_EQ(Tdata_mod::RoundDecimals(2, 1234.56 * rate), 484070.98);
    // 100 / 392.10 is 0.25503..., so two decimals give 0.26.
    EXPECT_DOUBLE_EQ(Tdata_mod::RoundDecimals(2, 100.0 / 392.10), 0.26);
}

TEST_F(GlobalDataTest, AutomaticRateDifferenceSettings)
{
    Tdata_mod &dm = start();
    EXPECT_TRUE(dm.CheckAutoRateSettings()); // switched on, every account set
    serverSql(QStringLiteral("update system_params set flag = null where code = 'aut_rate_enable'"));
    // The account is spoilt while the feature is off. The check still passes, which shows that the
    // accounts matter only when it is on.
    serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'aut_rate_diff_in_s'"));
    // The module answers from its cached system parameters. Without this reload it would go on
    // seeing the values from before the SQL change.
    dm.ReloadSysParamCache();
    EXPECT_TRUE(dm.CheckAutoRateSettings()); // switched off
    EXPECT_TRUE(dialogs.texts.isEmpty());
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'aut_rate_enable'"));
    dm.ReloadSysParamCache();
    // The same zero account now fails, because the feature has been switched on again.
    EXPECT_FALSE(dm.CheckAutoRateSettings()); // aut_rate_diff_in_s is 0
    ASSERT_EQ(dialogs.texts.size(), 1);
    serverSql(QStringLiteral("update system_params set num_value = 9682 where code = 'aut_rate_diff_in_s'"));
    dm.ReloadSysParamCache();
    EXPECT_TRUE(dm.CheckAutoRateSettings());
    // Still the one message from the failed check: a successful check says nothing.
    EXPECT_EQ(dialogs.texts.size(), 1);

    // The database's separator, whatever the workstation writes.
    QString number;
    dm.FloatToSqlNumber(number, 1234.5);
    // The first character of the language setting is the decimal separator, and an empty setting
    // falls back to a dot. A setting of ",." would give 1234,5.
    const QString separator = dm.CurrentLanguageData().language_nls_numeric_character.left(1);
    EXPECT_EQ(number, QStringLiteral("1234") + (separator.isEmpty() ? QStringLiteral(".") : separator) +
                          QStringLiteral("5"));
}

// Both missing values give the same message, and the focus shows the difference: a missing
// currency moves it to the currency box, a missing rate does not. The check is static, but it
// needs the login for its translated text.
TEST_F(GlobalDataTest, ACurrencyAndARateAreBothNeeded)
{
    start();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *currency = new QComboBox(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(currency);
    layout->addWidget(other);
    // A widget gets the keyboard focus only in an active window, so the focus checks depend on
    // this step.
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    const struct
    {
        const char *name;
        int currencyId;
        double rate;
        bool ok;
        bool focusesCurrency;
    } cases[] = {
        {"no currency", 0, 392.1, false, true},
        {"no rate", 2, 0.0, false, false},
        {"both", 2, 392.1, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The focus starts on the other field, so finding it on the currency box proves that the
        // check moved it there.
        other->setFocus();
        QCoreApplication::processEvents();
        dialogs.texts.clear();
        EXPECT_EQ(Tdata_mod::CheckCurrencyAndRate(c.currencyId, c.rate, currency), c.ok);
        // The language table's text: the program's own wording stays translatable.
        EXPECT_EQ(dialogs.texts,
                  c.ok ? QStringList() : QStringList{QStringLiteral("Nincs minden adat megadva! !")});
        // Lets a pending focus change arrive before it is tested.
        QCoreApplication::processEvents();
        EXPECT_EQ(currency->hasFocus(), c.focusesCurrency);
    }
}

TEST_F(GlobalDataTest, VoucherNumbersAndPrefixes)
{
    Tdata_mod &dm = start();
    // A marker that shows whether the call wrote to the text.
    QString text = QStringLiteral("unchanged");
    // The server joins prefix, year and serial, the serial filled up to six digits: 123 becomes
    // 000123.
    dm.GetPrefixStr(QStringLiteral("SZ"), 2024, 123, text);
    EXPECT_EQ(text, QStringLiteral("SZ-2024/000123"));
    text = QStringLiteral("unchanged");
    dm.GetPrefixStr(QString(), 2024, 1, text); // refused: shown, the text stays
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    ASSERT_EQ(dialogs.texts.size(), 1);
    // The server's own error reaches the user, as this prefix was refused there.
    EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("ORA-20100")));
    dialogs.texts.clear();

    // Numbers without a year take this one, so it is set before the table: "SZ123" is read as
    // serial 123 of 2024.
    dm.SetCurrentYear(2024);
    // A site may stand before a colon, the prefix is put in capitals and leading zeros of the
    // serial are dropped: "sz-2023/000017" gives SZ, 2023 and 17. An empty number is valid and
    // gives empty parts and zeros.
    const struct
    {
        const char *number;
        bool ok;
        const char *site, *prefix;
        int year, serial;
    } cases[] = {
        {"", true, "", "", 0, 0},
        {"sz-2023/000017", true, "", "SZ", 2023, 17},
        {"001:MU-2024/5", true, "001", "MU", 2024, 5},
        {"SZ123", true, "", "SZ", 2024, 123},       // no year: the session's
        {"123/", true, "", "", 2024, 123},          // no prefix from the server
        {"MU/2026/952", true, "", "MU", 2026, 952}, // a repair order's number
        {"SZ?12", false, "", "", 0, 0},
    };
    for (const auto &c : cases) {
        QString site, prefix;
        // The start value -1 cannot be mistaken for a result, so the zeros of the empty number
        // must have been written.
        int year = -1, serial = -1;
        EXPECT_EQ(dm.SplitVoucherNumberSite(QString::fromLatin1(c.number), site, prefix, year, serial, true),
                  c.ok)
            << c.number;
        EXPECT_EQ(prefix, QString::fromLatin1(c.prefix)) << c.number;
        // After a refusal just the prefix is checked, which comes back empty; the other parts are
        // not relied on.
        if (c.ok) {
            EXPECT_EQ(site, QString::fromLatin1(c.site)) << c.number;
            EXPECT_EQ(year, c.year) << c.number;
            EXPECT_EQ(serial, c.serial) << c.number;
        }
    }
    // One message for the whole table: the refused number alone has caused it.
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Bad prefix!")});

    int direction = -1, book = -1, store = -1, autoPrint = -1, barcodes = -1, invoiceType = -1;
    // The return value is the prefix's type, here 1, and the settings come back through the
    // reference arguments.
    EXPECT_EQ(dm.GetPrefixMoveSettings(QStringLiteral("BE"), direction, book, store, autoPrint, barcodes), 1);
    EXPECT_EQ(direction, 1);
    EXPECT_EQ(store, 7);
    EXPECT_EQ(autoPrint, 0);
    EXPECT_EQ(barcodes, 0); // null counts as 0
    EXPECT_EQ(dm.GetPrefixMoveSettings(QStringLiteral("MU"), direction, book, store, autoPrint, barcodes),
              30);
    EXPECT_EQ(autoPrint, 1);
    EXPECT_EQ(barcodes, 2);
    // The invoice variant likewise returns the type, 10 for SZ, but fills an invoice type instead
    // of a store.
    EXPECT_EQ(dm.GetPrefixInvoiceSettings(QStringLiteral("SZ"), direction, invoiceType, book, autoPrint), 10);
    EXPECT_EQ(invoiceType, 1);
    EXPECT_EQ(book, 3);
    // A prefix with quotes in it is compared as plain text. No prefix matches, so the type is 0.
    EXPECT_EQ(
        dm.GetPrefixInvoiceSettings(QStringLiteral("x' or '1'='1"), direction, invoiceType, book, autoPrint),
        0);
    // The direction is reset to 0 and not left over from the call before, so a caller cannot go on
    // with another prefix's settings.
    EXPECT_EQ(direction, 0);
}

TEST_F(GlobalDataTest, LookupGettersAskOnceAndKeepTheirSource)
{
    // The quantity units' register table: its live rows (asked before the requests are watched).
    const int liveUnits =
        serverRow(QStringLiteral("select count(*) from art_unit where deleted is null")).at(0).toInt();
    start();
    TDataSource *taxes = lists->GetTaxcodeDS();
    ASSERT_NE(taxes, nullptr);
    // The demo's tax codes: six of its own, and whatever later areas' demo data add.
    EXPECT_GE(taxes->DataSet()->RecordCount(), 6);
    // The same source object comes back, and the request list below shows a single question for
    // it. Controls bound to the source therefore stay connected.
    EXPECT_EQ(lists->GetTaxcodeDS(), taxes);
    TDataSource *units = lists->GetArtUnitDS();
    // The number of rows is compared with the server's own count of units not marked as deleted,
    // so later demo data cannot break the check.
    EXPECT_EQ(units->DataSet()->RecordCount(), liveUnits);
    EXPECT_EQ(lists->GetArtUnitDS(true), units); // reloaded in place
    // Other arguments make another list: three banks here, two with the arguments left empty, and
    // a request for each.
    EXPECT_EQ(lists->GetBankDS(QStringLiteral("a,b"), QString(), QString(), QStringLiteral("*"))
                  ->DataSet()
                  ->RecordCount(),
              3);
    EXPECT_EQ(lists->GetBankDS(QString(), QString(), QString(), QString())->DataSet()->RecordCount(), 2);
    // Id 0 can match no text, so there is no source, and the list below shows no request for it
    // either.
    EXPECT_EQ(lists->GetCopytextByIdDS(0), nullptr);
    EXPECT_NE(lists->GetVolmServiceCategoryDS(), nullptr);
    // The -1 means no choice and is sent as null, as the parameters checked below show.
    lists->GetLabourCategoryDS(-1, QStringLiteral("y"), 3);
    lists->GetCashDS(true, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    lists->GetVersionedDataValueDS(1, QStringLiteral("t"), 2);

    const auto requests = server.requests();
    QStringList methods;
    for (const auto &r : requests)
        methods << r.method;
    // Nine requests: the second question for tax codes is missing, the forced reload of the units
    // is there, and the text with id 0 has left no trace.
    EXPECT_EQ(methods, (QStringList{QStringLiteral("ClientSupportInterface.get_taxcode"),
                                    QStringLiteral("ClientSupportInterface.get_art_unit"),
                                    QStringLiteral("ClientSupportInterface.get_art_unit"),
                                    QStringLiteral("ClientSupportInterface.get_bank"),
                                    QStringLiteral("ClientSupportInterface.get_bank"),
                                    QStringLiteral("VolmInterface.get_volm_service_category"),
                                    QStringLiteral("ClientSupportInterface.get_labour_category"),
                                    QStringLiteral("ClientSupportInterface.get_cash"),
                                    QStringLiteral("ClientSupportInterface.get_versioned_data_value")}));
    EXPECT_EQ(requests.at(6).params, (QJsonArray{QJsonValue(), QStringLiteral("y"), 3}));
    EXPECT_EQ(requests.at(7).params, (QJsonArray{QString(), QStringLiteral("a"), QStringLiteral("b")}));
    // The order on the wire differs from the order in the call: the first argument, 1, is sent
    // last.
    EXPECT_EQ(requests.at(8).params, (QJsonArray{QStringLiteral("t"), 2, 1}));

    // Empties the log, so the count below sees just what follows.
    server.requests(true);
    // The list is named by its server method without the interface. Without this step the bank
    // list fetched above with the same empty arguments could be used again and nothing would be
    // sent.
    lists->InvalidateLookupDSAll(QStringLiteral("get_bank"));
    lists->GetBankDS(QString(), QString(), QString(), QString());
    EXPECT_EQ(
        qiro::test::paramsOf(server.requests(), QStringLiteral("ClientSupportInterface.get_bank")).size(), 1);
}

TEST_F(GlobalDataTest, RustFeeErrorsClearTheBox)
{
    Tdata_mod &dm = start();
    QCheckBox box;
    // A marker: an unticked box must leave the amount alone.
    double amount = -1;
    EXPECT_TRUE(dm.ApplyRustFee(&box, amount)); // not ticked: nothing asked
    EXPECT_EQ(amount, -1);
    box.setChecked(true);
    // The failure also unticks the box, so the form does not show a fee that was not applied.
    EXPECT_FALSE(dm.ApplyRustFee(&box, amount)); // the reason is not set up
    EXPECT_FALSE(box.isChecked());
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts.first(),
              QStringLiteral("Nincs megadva a Sürgősségi felár jogcím\" rendszerparaméter"));
    // There is no cache reload here, unlike with the automatic rate settings; the next call sees
    // the new value all the same.
    serverSql(QStringLiteral("update system_params set num_value = 5 where code = 'rust_fee_reason'"));
    // Ticked again, because the failed call has cleared it; an unticked box would return true
    // without an amount.
    box.setChecked(true);
    EXPECT_TRUE(dm.ApplyRustFee(&box, amount));
    EXPECT_DOUBLE_EQ(amount, 10.0);
    EXPECT_TRUE(box.isChecked());
}

TEST_F(GlobalDataTest, TheRemoteCallReachesTheServerOnItsOwnSession)
{
    Tdata_mod &dm = start();
    // Returns at once, while the call itself runs on a thread with its own login.
    dm.RemoteExecute(
        nullptr, QStringLiteral("Qexchange.upload_document"),
        QVariant::fromValue(*qiro::NamedValueDocument::parse(QByteArray(R"({"document_id": 77})"))));
    QElapsedTimer waited;
    waited.start();
    // The end of the thread is reported through this thread's event loop, so events must be
    // processed while waiting. The limit of ten seconds turns a hang into a failed check.
    while (dm.RunningRemoteExecutes() > 0 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(dm.RunningRemoteExecutes(), 0);
    const auto requests = server.requests();
    // The call is searched for by name, since the thread's own login may stand in the log as well.
    const int call = qiro::test::indexOf(requests, QStringLiteral("Qexchange.upload_document"));
    ASSERT_GE(call, 0);
    EXPECT_EQ(requests.at(call).params.at(0).toObject().value(QStringLiteral("document_id")).toInt(), 77);
    // A separate client looks into the table, so the check does not depend on the module under
    // test.
    qiro::test::RpcTestClient check(server.port());
    ASSERT_TRUE(check.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    const QJsonObject rows = check.query(QStringLiteral("select user_id from exchange_request"));
    const QJsonArray found =
        rows.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(found.size(), 1) << QJsonDocument(rows).toJson().constData();
    EXPECT_EQ(found.at(0).toArray().at(0).toInt(), 2); // kissa's, through the thread's own login
}

// CheckScheduleConflict returns true when the time is taken, whereas CheckScheduleMove returns
// true when the move is allowed. The conflict check shows no message of its own; the move check
// tells its reason.
TEST_F(GlobalDataTest, ScheduleEmailAndOnlineInvoiceChecks)
{
    Tdata_mod &dm = start();
    // This day must lie ahead of the present. The move check calls 4 March 2024 past although the
    // server's clock stands at 1 March 2024, so it does not measure against that clock.
    const QDateTime nine(QDate(2030, 3, 4), QTime(9, 0));
    // Worker 11 is busy in these two hours, and 0 leaves no entry out of the comparison.
    EXPECT_TRUE(dm.CheckScheduleConflict(11, QDateTime(QDate(2024, 3, 4), QTime(9, 0)),
                                         QDateTime(QDate(2024, 3, 4), QTime(11, 0)), 0));
    // The last argument is the entry being moved. Without leaving it out, an entry would stand in
    // its own way whenever it is changed.
    EXPECT_FALSE(dm.CheckScheduleConflict(11, QDateTime(QDate(2024, 3, 4), QTime(9, 0)),
                                          QDateTime(QDate(2024, 3, 4), QTime(11, 0)), 901)); // itself
    EXPECT_FALSE(dm.CheckScheduleConflict(12, QDateTime(QDate(2024, 3, 4), QTime(9, 0)),
                                          QDateTime(QDate(2024, 3, 4), QTime(11, 0)), 0));
    EXPECT_TRUE(dm.CheckScheduleMove(12, 0, nine, nine.addSecs(3600)));
    // The end lies two days after the start; an entry has to stay within one day.
    EXPECT_FALSE(dm.CheckScheduleMove(12, 0, nine, nine.addDays(2)));
    // The past is named first, even where the place is also taken.
    EXPECT_FALSE(dm.CheckScheduleMove(11, 0, QDateTime(QDate(2024, 3, 4), QTime(9, 0)),
                                      QDateTime(QDate(2024, 3, 4), QTime(11, 0))));
    EXPECT_EQ(dialogs.texts, (QStringList{QStringLiteral("Több napos bejegyzést nem készíthet!"),
                                          QStringLiteral("Múlt idöbe nem mozgathat!")}));
    dialogs.texts.clear();
    // This parameter allows a worker to be booked twice, so the conflict found above is no longer
    // one.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'schedule_worker_duplicate'"));
    dm.ReloadSysParamCache();
    // Emptied after the reload, so that the reload's own requests are not counted.
    server.requests(true);
    EXPECT_FALSE(dm.CheckScheduleConflict(11, QDateTime(QDate(2024, 3, 4), QTime(9, 0)),
                                          QDateTime(QDate(2024, 3, 4), QTime(11, 0)), 0));
    // When double booking is allowed the answer is known beforehand, and the server is not asked.
    EXPECT_TRUE(server.requests().isEmpty());

    EXPECT_TRUE(dm.ConfirmInvoiceNotificationEmail(500)); // no notification: no question
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // The answer is prepared before the call, because the question is asked inside it.
    dialogs.answers = {mrNo};
    EXPECT_FALSE(dm.ConfirmInvoiceNotificationEmail(501));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("szamla@dunakanyarflotta.example. Megfelelő")));
    // Online invoicing is not active in the demo: no call.
    server.requests(true);
    EXPECT_TRUE(dm.ValidateOnlineInvoice(9));
    // -1 says the method does not occur in the log: the invoice was accepted without being sent
    // for validation.
    EXPECT_EQ(qiro::test::indexOf(server.requests(),
                                  QStringLiteral("nav_online_invoice_interface.validateInvoice")),
              -1);
}

// The tax checks can be silent, refuse with a message, or ask. Code 1 is a live code at 27%, code
// 6 an old one marked as deleted, and both are used throughout.
TEST_F(GlobalDataTest, TaxCodesExportTypesAndPartnerTaxChecks)
{
    Tdata_mod &dm = start();
    EXPECT_TRUE(dm.CheckTaxCodeValidOnDate(1, true, true, QDate(2024, 3, 1), 0));
    EXPECT_FALSE(dm.CheckTaxCodeValidOnDate(6, false, false, QDate(2024, 3, 1), 0)); // silent
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // A row number above 0 opens the message with that row; 0 leaves the row out.
    EXPECT_FALSE(dm.CheckTaxCodeValidOnDate(6, true, true, QDate(2024, 3, 1), 3));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("A 3. soron a(z) \"25% ÁFA (régi)\"")))
        << dialogs.texts.first().toStdString();
    // With the second flag false the expired code is a question instead of a refusal, and Yes lets
    // it pass.
    dialogs.answers = {mrYes};
    EXPECT_TRUE(dm.CheckTaxCodeValidOnDate(6, true, false, QDate(2024, 3, 1), 0)); // the user accepts
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_TRUE(dialogs.texts.last().endsWith(QStringLiteral("Ennek ellenére folytatja?")))
        << dialogs.texts.last().toStdString();
    // A code the server does not know has no name: the message says none was given.
    dialogs.texts.clear();
    EXPECT_FALSE(dm.CheckTaxCodeValidOnDate(987654, true, true, QDate(2024, 3, 1), 0));
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Nincs ÁFA kód megadva!")});
    dialogs.texts.clear();
    // Here true means deleted, the opposite sense of the validity check above.
    EXPECT_TRUE(dm.IsTaxCodeDeleted(6, true, 2));
    EXPECT_FALSE(dm.IsTaxCodeDeleted(1, true, 0));
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral(
                                 "A 2. soron a(z) \"25% ÁFA (régi)\" megnevezésű ÁFA törölt állapotú!")});
    dialogs.texts.clear();
    EXPECT_DOUBLE_EQ(dm.GetTaxRate(1), 27.0);
    EXPECT_DOUBLE_EQ(dm.GetTaxRate(3), 5.0);

    // VAT of a gross amount, rounded to forints: 12 700 gross at 27% holds 2 700.
    const double rate = dm.GetTaxRate(1);
    // The tax is taken out of a gross amount by rate / (100 + rate): 12700 * 27 / 127 = 2700.
    // Added to a net amount it is rate / 100: 99.99 * 0.27 = 26.9973, rounded to 27.00.
    EXPECT_DOUBLE_EQ(Tdata_mod::RoundDecimals(0, 12700.0 * rate / (100.0 + rate)), 2700.0);
    EXPECT_DOUBLE_EQ(Tdata_mod::RoundDecimals(2, 99.99 * rate / 100.0), 27.0);
    EXPECT_DOUBLE_EQ(Tdata_mod::RoundDecimals(0, 1001.0 * 0.27), 270.0);

    // The exempt tax code depends on the kind of sale: 4 for an EU partner with a tax number, 5
    // for one in a third country.
    EXPECT_EQ(dm.GetVatExemptionTaxId(dm.etEuWithTaxNumber, 0, 0, 0, false), 4);
    EXPECT_EQ(dm.GetVatExemptionTaxId(dm.etThirdCountryWithTaxNumber, 0, 0, 0, false), 5);
    EXPECT_EQ(dm.GetVatExemptionTaxId(dm.etDomestic, 0, 0, 2, false), 2);
    // Partner 0 means none chosen and gets the default type 1.
    EXPECT_EQ(dm.GetDefaultExportType(0), 1);
    EXPECT_EQ(dm.GetDefaultExportType(3), 2);
    EXPECT_TRUE(dialogs.texts.isEmpty());

    int book = 0, tax = 0, ksh = 0;
    double taxValue = 0;
    QString account, kshNumber, description;
    // Without an export type the prefix's own tax code applies: SZ gives code 1 with 27%.
    dm.GetPrefixTaxAndBooking(QStringLiteral("SZ"), book, tax, ksh, taxValue, account, kshNumber, description,
                              false, 0, 0);
    EXPECT_EQ(book, 3);
    EXPECT_EQ(tax, 1);
    EXPECT_DOUBLE_EQ(taxValue, 27.0);
    EXPECT_EQ(account, QStringLiteral("911"));
    // Now the exemption takes the place of the prefix's own tax: code 5, as found above for a
    // third country, and a rate of 0.
    dm.GetPrefixTaxAndBooking(QStringLiteral("EX"), book, tax, ksh, taxValue, account, kshNumber, description,
                              true, dm.etThirdCountryWithTaxNumber, 4);
    EXPECT_EQ(tax, 5);
    // The variable still held 27 from the call before, so the 0 must have been written.
    EXPECT_DOUBLE_EQ(taxValue, 0.0);

    Tdata_mod::TPartnerTaxData data;
    ASSERT_TRUE(dm.ReadPartnerTaxData(3, data));
    EXPECT_EQ(data.name, QStringLiteral("Alpen Autohandel GmbH"));
    EXPECT_TRUE(data.isFirm && data.isEu && data.isForeign && data.hasRegionalTaxNumber);
    // The same structure is filled again; the firm and foreign flags from the partner before must
    // not survive.
    ASSERT_TRUE(dm.ReadPartnerTaxData(kovacsJanosId(), data));
    EXPECT_FALSE(data.isFirm);
    EXPECT_FALSE(data.isForeign);
    ASSERT_TRUE(dm.ReadPartnerTaxData(dunakanyarId(), data));
    EXPECT_TRUE(data.taxNumberValidated && data.taxNumberApproved);
    // An unknown partner gives false, so the data must not be used without looking at the result.
    EXPECT_FALSE(dm.ReadPartnerTaxData(999, data));

    // A domestic partner cannot get an EU invoice: the type becomes domestic.
    int exportType = dm.etEuWithTaxNumber;
    // The export type is passed by reference and changed on refusal, so the form falls back to a
    // type the partner may have. The text given here goes into the message.
    EXPECT_FALSE(dm.CheckExportTypeForPartner(2, exportType, QStringLiteral("EU adószámos"), false, false));
    EXPECT_EQ(exportType, dm.etDomestic);
    EXPECT_EQ(dialogs.texts.last(),
              QStringLiteral("Belföldi partnernek nem állíthat ki EU adószámos számlát!"));
    // Set again, because the refusal above has changed it to domestic.
    exportType = dm.etEuWithTaxNumber;
    EXPECT_TRUE(dm.CheckExportTypeForPartner(3, exportType, QString(), false, false));
    exportType = dm.etTaxWarehouse;
    EXPECT_TRUE(dm.CheckExportTypeForPartner(5, exportType, QString(), false, false));
    exportType = dm.etTaxWarehouse;
    // Partner 5 may have a tax warehouse invoice and partner 2 may not; the refusal falls back to
    // domestic again.
    EXPECT_FALSE(dm.CheckExportTypeForPartner(2, exportType, QString(), false, false));
    EXPECT_EQ(exportType, dm.etDomestic);

    // A Hungarian firm whose tax number was never recorded.
    serverSql(QStringLiteral("update customer set cus_cessnum = null where cus_id = 6"));
    dialogs.texts.clear();
    EXPECT_TRUE(dm.CheckPartnerTaxDataForInvoice(1, false)); // a private person
    EXPECT_TRUE(dm.CheckPartnerTaxDataForInvoice(2, false)); // a validated firm
    EXPECT_TRUE(dm.CheckPartnerTaxDataForInvoice(4, false)); // a third-country firm with its number
    EXPECT_FALSE(dm.CheckPartnerTaxDataForInvoice(6, true)); // a Hungarian firm without one, even skipped
    // Four partners were checked, and only the refused one has caused a message.
    EXPECT_EQ(dialogs.texts.size(), 1);
}

TEST_F(GlobalDataTest, InterfaceCallsAndServerFiles)
{
    Tdata_mod &dm = start();
    // An empty document is enough here; success is reported by the return value alone, without a
    // message.
    EXPECT_TRUE(dm.RunInterfaceCall(QStringLiteral("Qexchange"), QStringLiteral("start_validate"),
                                    QVariant::fromValue(*qiro::NamedValueDocument::parse(QByteArray("{}")))));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // An unknown interface fails on the server. The caller gets false and the user an error
    // message, so the caller need not show its own.
    EXPECT_FALSE(dm.RunInterfaceCall(QStringLiteral("NoSuchInterface"), QStringLiteral("run"), QVariant()));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.types.first(), mtError);
    dialogs.texts.clear();

    // Takes the downloads and is removed with its contents at the end of the test.
    QTemporaryDir folder;
    dm.CopyServerFileToLocalDir(folder.path(), QStringLiteral("expimp/output"),
                                QStringLiteral("missing.csv"));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts.first(), QStringLiteral("A(z) expimp/output/missing.csv file nem tallhat"));
    dialogs.texts.clear();
    // An empty path tells the caller that there is no file to open.
    EXPECT_TRUE(dm.DownloadServerFile(QStringLiteral("bmp/nothing.bmp"), false, folder.path()).isEmpty());
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("A(z) bmp/nothing.bmp file nem tallhat")});
    // A failed download must not leave an empty or partial file that looks like a good one.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    // Compares the two functions with each other, so the check holds whatever brands are
    // installed.
    EXPECT_EQ(dm.SystemBrandsContain(QStringLiteral("FORD")),
              dm.SystemBrandsStr().contains(QStringLiteral("FORD")));
    QString path;
    Tdata_mod::AddPathDelimiterCopy(QStringLiteral("/tmp/x"), path);
    EXPECT_EQ(path, QStringLiteral("/tmp/x/"));
}

TEST_F(GlobalDataTest, MasterDataLookups)
{
    Tdata_mod &dm = start();
    QString town, postcode, countryName, countyName;
    int countryId = 0, countyId = 0;
    // The blanks around the postcode are dropped before the search; the town, county and country
    // come back through the references.
    EXPECT_TRUE(
        dm.FindPostcode(1, QStringLiteral(" 9021 "), town, countryId, countyId, countryName, countyName));
    EXPECT_EQ(town, QStringLiteral("Győr"));
    EXPECT_EQ(countyName, QStringLiteral("Győr-Moson-Sopron"));
    EXPECT_EQ(countryName, QStringLiteral("Magyarország"));
    EXPECT_FALSE(
        dm.FindPostcode(1, QStringLiteral("1033"), town, countryId, countyId, countryName, countyName));
    // The quotes are part of the searched text, and no postcode is written like that, so nothing
    // is found.
    EXPECT_FALSE(dm.FindPostcode(1, QStringLiteral("9021' or '1'='1"), town, countryId, countyId, countryName,
                                 countyName));
    // The opposite direction: the town is found in spite of its small first letter.
    EXPECT_TRUE(dm.FindZipByTown(1, postcode, QStringLiteral("szentendre"), countryId, countyId, countryName,
                                 countyName));
    EXPECT_EQ(postcode, QStringLiteral("2000"));
    // The country's and the county's names are those of the country's own language.
    serverSql(QStringLiteral("update params_name set description = 'Győr-Moson-Sopron vármegye' "
                             "where table_id = 'COUNTY' and lang_id = 1 and record_id = 2"));
    // Deleted before the insert, so that there is just one name for this country and language.
    serverSql(QStringLiteral("delete from params_name where table_id = 'COUNTRY_CODE' and lang_id = 1 and "
                             "record_id = 1"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) "
                             "values ('COUNTRY_CODE', 1, 1, 'Magyar Köztársaság')"));
    EXPECT_TRUE(
        dm.FindPostcode(1, QStringLiteral("9021"), town, countryId, countyId, countryName, countyName));
    EXPECT_EQ(countyName, QStringLiteral("Győr-Moson-Sopron vármegye"));
    EXPECT_EQ(countryName, QStringLiteral("Magyar Köztársaság"));
    // Empties the log for the next check: a blank postcode must be refused without asking the
    // server.
    server.requests(true);
    EXPECT_FALSE(
        dm.FindPostcode(1, QStringLiteral("  "), town, countryId, countyId, countryName, countyName));
    EXPECT_TRUE(server.requests().isEmpty());

    int taskType = 0;
    QString name;
    // With neither a code nor an id the default task type is filled in.
    dm.GetTaskTypeIdName(taskType, name, QString(), QString());
    EXPECT_EQ(taskType, 1);
    EXPECT_EQ(name, QStringLiteral("Telefonhívás"));
    server.requests(true);
    dm.GetTaskTypeIdName(taskType, name, QStringLiteral("EMAIL"), QString()); // already filled: nothing asked
    EXPECT_EQ(taskType, 1);
    EXPECT_TRUE(server.requests().isEmpty());
    taskType = 0;
    // The id was set back to 0 just before, because a filled one is left as it is.
    dm.GetTaskTypeIdName(taskType, name, QString(), QStringLiteral("2"));
    EXPECT_EQ(taskType, 2);

    EXPECT_FALSE(dm.IsZizSystemEnabled());
    EXPECT_TRUE(dm.IsEmailSystemEnabled());
    // One of the two systems is enough: the first is off and e-mail is on.
    EXPECT_TRUE(dm.IsZizOrEmailEnabled());
    EXPECT_TRUE(dm.IsMultiSite());
    EXPECT_FALSE(dm.CheckMasterDataFromAccounting(true));
    EXPECT_TRUE(dm.UserHasCustype(2, 30, true));
    EXPECT_FALSE(dm.UserHasCustype(2, 20, true));
    EXPECT_FALSE(dm.UserHasCustype(3, 20, true)); // the link is deleted
    EXPECT_EQ(dm.GetCustypeId(30), 3);
    dm.GetCustypeName(30, name);
    EXPECT_EQ(name, QStringLiteral("Flottaügyfél"));
    EXPECT_EQ(dm.GetBizFormLangId(102), 2);

    // A known brand gets the spelling of the master data, and an unknown one is returned as typed,
    // so the user's text is not lost.
    dm.NormalizeVehicleBrand(QStringLiteral("ford"), name);
    EXPECT_EQ(name, QStringLiteral("FORD"));
    dm.NormalizeVehicleBrand(QStringLiteral("Lada"), name);
    EXPECT_EQ(name, QStringLiteral("Lada"));
    dm.NormalizeVehicleModel(QStringLiteral("cx-5"), name);
    EXPECT_EQ(name, QStringLiteral("CX-5"));
    // The search ignores case, and an unknown brand gives 0.
    EXPECT_EQ(dm.GetVehicleBrandId(QStringLiteral("Kia")), 2);
    EXPECT_EQ(dm.GetVehicleBrandId(QStringLiteral("Lada")), 0);
    EXPECT_EQ(dm.GetVehicleModelId(QStringLiteral("KUGA")), 2);
    EXPECT_EQ(dm.GetFuelId(QStringLiteral("2")), 2);   // the diesel kind
    EXPECT_EQ(dm.GetFuelId(QStringLiteral("d")), 0);   // a letter is no fuel kind
    EXPECT_EQ(dm.GetFuelId(QStringLiteral("LPG")), 0); // deleted

    int company = -1;
    // One company fits the user's stores, so it can be returned without a question.
    EXPECT_TRUE(dm.GetUserCompany(company, name));
    // The user is a worker of the own firm's stores (its record 2).
    EXPECT_EQ(company, 2);
    EXPECT_EQ(name, QStringLiteral("Demo Autóház Kft."));
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_F(GlobalDataTest, AUserOfTwoCompaniesIsTold)
{
    // Another user is needed, so this test logs in itself and takes the module of the latest
    // client.
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    Tdata_mod &dm = *clients.back().dataModule;
    dialogs.texts.clear();
    int company = -1;
    QString name;
    EXPECT_FALSE(dm.GetUserCompany(company, name));
    // With two companies neither is picked: the id becomes 0 and the user is told.
    EXPECT_EQ(company, 0);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Ön több céghez is tartozik !")});
}

// --- Exact requests, against the scripted peer ----------------------------------------

struct PeerClient
{
    // Members are destroyed in reverse order: first the module, then the session it uses, then the
    // peer the session talks to.
    qiro::test::ScriptedPeer peer;
    TZRpcClientDBSession session;
    std::unique_ptr<Tdata_mod> dm;

    PeerClient()
    {
        session.SetServerUrl(peer.url());
        session.SetReconnectDelay(1);
        // No second attempts: a repeated request would use up a reply meant for the next one and
        // spoil the counts.
        session.SetMaxReconnectCount(0);
        session.Connect(); // asks for the server information, which the default reply answers
        // Taken after connecting, so the session's own first request is not counted by sent() or
        // reached by request().
        base = peer.requestCount();
        dm = std::make_unique<Tdata_mod>(&session);
    }
    int sent() const { return peer.requestCount() - base; }
    // The index counts from the connection on, and it must be below sent().
    QJsonObject request(int index) const
    {
        return QJsonDocument::fromJson(peer.requests().at(base + index).body).object();
    }
    int base = 0;
};

TEST(GlobalDataPeerTest, ALookupWithOnlyItsLastParameterSendsNullsBeforeIt)
{
    PeerClient c;
    Tbase_datas_modul lists(&c.session, c.dm.get());
    // The reply is queued before the call, because the call waits for it.
    c.peer.enqueue(qiro::test::ScriptedPeer::result(
        R"({"cols":[{"name":"id","kind":"INTEGER","size":0}],"rows":[[1]]})"));
    lists.FetchLookupDS(QStringLiteral("get_part_suppliers"), QVariant(), {}, {}, {}, QStringLiteral("x"));
    ASSERT_EQ(c.sent(), 1);
    const QJsonObject sent = c.request(0);
    EXPECT_EQ(sent.value(QStringLiteral("method")).toString(),
              QStringLiteral("ClientSupportInterface.get_part_suppliers"));
    // Parameters are told apart by position, so the three empty ones are sent as nulls; left out,
    // "x" would arrive as the first.
    EXPECT_EQ(sent.value(QStringLiteral("params")).toArray(),
              (QJsonArray{QJsonValue(), QJsonValue(), QJsonValue(), QStringLiteral("x")}));
}

TEST(GlobalDataPeerTest, VatExemptionErrorsAreShownAndGiveZero)
{
    PeerClient c;
    shelltest::DialogRecorder dialogs;
    // The replies are used in this order: the error meets the first call, the result 4 the second.
    c.peer.enqueue(
        qiro::test::ScriptedPeer::error("ORA-20602: vat_exemption_eu_tax_id\\nORA-06512: at line 3", -20602));
    c.peer.enqueue(qiro::test::ScriptedPeer::result(R"({"result": 4})"));
    EXPECT_EQ(c.dm->GetVatExemptionTaxId(2, 1, 0, 0, false), 0);
    EXPECT_EQ(c.dm->GetVatExemptionTaxId(2, 0, 0, 0, false), 4);
    ASSERT_EQ(dialogs.texts.size(), 1);
    // The message keeps the parameter's code from the first line of the server's error and drops
    // the line that gives the place in the server's program.
    EXPECT_EQ(dialogs.texts.first(),
              QStringLiteral("ERROR! system_params_value is undefined! code:  vat_exemption_eu_tax_id"));
    const QByteArray second = QJsonDocument(c.request(1)).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(second.contains(R"("name":"pinvoice_type_id")")) << second.constData();
}

TEST(GlobalDataPeerTest, TheRemoteCallRunsOnItsOwnThreadAndStopsWithoutAHang)
{
    PeerClient c;
    QJsonObject doc{{QStringLiteral("document_id"), 12}};
    // The thread sends two requests, its session check and then the call, so it needs two replies
    // in this order.
    c.peer.enqueue(qiro::test::ScriptedPeer::result("{}")); // the thread's own login
    c.peer.enqueue(qiro::test::ScriptedPeer::result("null"));
    c.dm->RemoteExecute(nullptr, QStringLiteral("Qexchange.upload_document"),
                        QVariant::fromValue(*qiro::NamedValueDocument::parse(QJsonDocument(doc).toJson())));
    // The thread reports to this thread through its event loop.
    QElapsedTimer waited;
    waited.start();
    while (c.dm->RunningRemoteExecutes() > 0 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(c.dm->RunningRemoteExecutes(), 0);
    // Fatal, because the two requests are read by index next.
    ASSERT_EQ(c.sent(), 2);
    EXPECT_EQ(c.request(0).value(QStringLiteral("method")).toString(),
              QStringLiteral("ClientSupportInterface.check_session"));
    const QJsonObject sent = c.request(1);
    EXPECT_EQ(sent.value(QStringLiteral("method")).toString(), QStringLiteral("Qexchange.upload_document"));
    EXPECT_EQ(sent.value(QStringLiteral("params")).toArray(), QJsonArray{doc});

    // A server that does not answer: stopping the session ends the thread at once.
    c.peer.enqueue(qiro::test::ScriptedPeer::result("{}"));
    // The delay of four seconds is longer than the three allowed below, so the test passes only if
    // the wait is cut short.
    qiro::test::ScriptedPeer::Reply slow = qiro::test::ScriptedPeer::result("null");
    slow.delayMs = 4000;
    c.peer.enqueue(slow);
    c.dm->RemoteExecute(nullptr, QStringLiteral("Qexchange.start_validate"), QVariant());
    waited.restart();
    // Waits until the second thread's call has reached the peer: two requests from before plus its
    // login and its call. Stopping earlier would not meet the thread in its wait for the answer.
    while (c.sent() < 4 && waited.elapsed() < 10000)
        QThread::msleep(5);
    ASSERT_EQ(c.sent(), 4);
    waited.restart();
    // Destroying the module has to end the thread that is still waiting.
    c.dm.reset();
    EXPECT_LT(waited.elapsed(), 3000);
}

TEST(RemoteExecuteThreadTest, TheResultArrivesAsAQueuedCall)
{
    qiro::test::ScriptedPeer peer;
    // An error is the one reply queued, so the run ends in failure and the signal must carry
    // false.
    peer.enqueue(qiro::test::ScriptedPeer::error("boom"));
    TRemoteExecuteThread thread(peer.url(), QStringLiteral("Qexchange.start_validate"), QVariant());
    // Null until the signal arrives; afterwards it holds the thread on which the slot ran.
    Qt::HANDLE receivedOn = nullptr;
    bool ok = true;
    QObject receiver;
    // The receiver belongs to this thread and the signal is sent from the other one, so Qt queues
    // the call here. Without the receiver as context the lambda would run on the sending thread.
    QObject::connect(&thread, &TRemoteExecuteThread::Executed, &receiver, [&](const QString &, bool result) {
        receivedOn = QThread::currentThreadId();
        ok = result;
    });
    thread.start();
    // Blocks without processing events, so the thread has ended while its signal is still
    // undelivered.
    ASSERT_TRUE(thread.wait(10000));
    EXPECT_EQ(receivedOn, nullptr); // not yet: it waits in this thread's queue
    // Delivers the queued call, which now runs on this thread.
    QCoreApplication::processEvents();
    EXPECT_EQ(receivedOn, QThread::currentThreadId());
    EXPECT_FALSE(ok);
}

} // namespace

// The server may block a line of a voucher without naming its item (no temp_id): the
// check still says it blocks, with -1, so that the sale or the invoice stops.
TEST(GlobalDataPeerTest, AStockMoveBlockedWithoutAnItemStillBlocks)
{
    PeerClient c;
    shelltest::DialogRecorder dialogs;
    // The columns are shared by both replies; just the rows differ.
    const char *columns = R"("cols":[{"name":"temp_id","kind":"INTEGER","size":0},{"name":"item_no","kind":"INTEGER","size":0},)"
                          R"({"name":"artname","kind":"CHAR","size":60},{"name":"validtax","kind":"CHAR","size":1},)"
                          R"({"name":"taxname","kind":"CHAR","size":60}])";
    c.peer.enqueue(qiro::test::ScriptedPeer::result(
        QByteArray("{") + columns + R"(,"rows":[[null,1,"Féktárcsa első","Y",""]]})"));
    EXPECT_EQ(c.dm->VerifyMoveTempOnServer(7, true, false, QDateTime()), -1);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("A(z) Féktárcsa első tétel nem véglegesíthető!")});
    // An item named after it is the one to go to.
    c.peer.enqueue(qiro::test::ScriptedPeer::result(
        QByteArray("{") + columns + R"(,"rows":[[null,1,"Féktárcsa első","Y",""],[12,2,"Olajszűrő","Y",""]]})"));
    // The line without an id comes first, so the check has to read on past it to find 12. The -1
    // is for the case where no blocked line has an id.
    EXPECT_EQ(c.dm->VerifyMoveTempOnServer(7, true, false, QDateTime()), 12);
}
