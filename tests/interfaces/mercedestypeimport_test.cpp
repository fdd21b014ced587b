// The Mercedes-Benz type import on the reference server: the row rules of the five tables,
// a whole run from the menu item (options, models, prices and the model year's option
// prices built by the server, refused rows logged), the tables checked before anything is
// written, a file that cannot be opened, and "Stop" ending the run after the current row.

#include "chooserfixture.h"

#include "base/clock.h"
#include "framework/sessionvalues.h"

#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "controls/zstdctrls.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/core/mercedestyperules.h"
#include "interfaces/mercedes/mercedestypeimport.h"
#include "shell/moduleopeners.h"

#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using choosertest::OnModal;
using namespace qiro::mercedes;
using TRow = QHash<QString, QString>;

// Calls MercedesTypeRowParams directly, without window or server. The table number picks the
// rules: 0 colours and upholsteries, 1 series items, 2 models, 3 model prices, 4 equipment prices.
// The return value says whether the row is to be written, and the parameters come back through the
// last argument.
TEST(MercedesTypeRules, RowsAndTheirParameters)
{
    struct Case
    {
        const char *name;
        int table;
        TRow row;
        bool written;
        // A subset of the parameters: the loop below looks up the names listed here and ignores
        // the rest. Refused rows list none, so for them just the return value counts.
        QList<QPair<const char *, QVariant>> expected;
    };
    // What the cases pin down: the kind is recognised from "lack" as well as "L", and the finish
    // from "Metall" as well as "M". Codes and names are trimmed (" 101 " becomes "101"), yet
    // BMS_BAUMUSTER_DATUM passes through with its spaces. A decimal comma becomes a point
    // ("12345,67" to "12345.67"), and "Sa" is shortened to "S". A blank kind, a model code of
    // spaces and an equipment kind "X" refuse the row.
    const QList<Case> cases{
        {"an upholstery with its velour note", 0,
         {{"LAC_LACK_POLSTERUNG", "P1"}, {"LAC_LACK_POLSTERUNGS_ART", "V"}, {"LAC_BEZEICHNUNG", " Fekete "},
          {"LAC_LACK_POL_NUMMER", " 101 "}, {"LAC_BAUMUSTER", "2050041 "}},
         true,
         {{"pBRAND_ID", 7}, {"pOPTIONS_TYPE", "K"}, {"pOPTIONS_NOTE", "Velúr bőr"}, {"pOPTIONS_NAME", "Fekete"},
          {"pOPTIONS_CODE", "101"}, {"pOPTIONS_CODE2", "2050041"}, {"pCOMMIT", "y"}}},
        {"a metallic colour", 0, {{"LAC_LACK_POLSTERUNG", "lack"}, {"LAC_LACK_POLSTERUNGS_ART", "Metall"}}, true,
         {{"pOPTIONS_TYPE", "C"}, {"pOPTIONS_NOTE", "Metál fényezés"}}},
        {"a finish of no known kind has no note", 0, {{"LAC_LACK_POLSTERUNG", "L"}, {"LAC_LACK_POLSTERUNGS_ART", "X"}},
         true, {{"pOPTIONS_NOTE", ""}}},
        {"a colour row without a kind", 0, {{"LAC_LACK_POLSTERUNG", ""}, {"LAC_BEZEICHNUNG", "x"}}, false, {}},
        {"a series item", 1, {{"SA_BEZEICHNUNG", "Tolatókamera "}, {"SA_SA_CODE", " 218"}}, true,
         {{"pOPTIONS_TYPE", "S"}, {"pOPTIONS_NAME", "Tolatókamera"}, {"pOPTIONS_CODE", "218"}}},
        {"a model without its code", 2, {{"BMS_BAUMUSTER", "  "}}, false, {}},
        {"a model", 2, {{"BMS_BAUMUSTER", " 2050041"}, {"BMS_BAUMUSTER_DATUM", " 2027 "}, {"BMS_CCM", "1991"}}, true,
         {{"pbrand_id", 7}, {"BMS_BAUMUSTER", "2050041"}, {"BMS_BAUMUSTER_DATUM", " 2027 "}, {"BMS_CCM", "1991"}}},
        {"model prices with a decimal comma", 3,
         {{"PR1_BAUMUSTER", "2050041"}, {"PR1_HW1_EINKAUFSPREIS", "12345,67"}, {"PR1_MEHRWERTSTEUER", "27"}}, true,
         {{"PR1_HW1_EINKAUFSPREIS", "12345.67"}, {"PR1_MEHRWERTSTEUER", "27"}}},
        {"an equipment price of a series item", 4,
         {{"PR2_BAUMUSTER", "2050041"}, {"PR2_SA_CODE_KZ", "Sa"}, {"PR2_HW1_VERKAUF", "99,5"}}, true,
         {{"PR2_SA_CODE_KZ", "S"}, {"PR2_HW1_VERKAUF", "99.5"}}},
        {"an equipment price of another kind", 4, {{"PR2_BAUMUSTER", "2050041"}, {"PR2_SA_CODE_KZ", "X"}}, false, {}},
    };
    for (const Case &c : cases) {
        // A fresh list for each case, so a parameter left by an earlier row cannot satisfy a later
        // lookup.
        TTypeParams params;
        EXPECT_EQ(MercedesTypeRowParams(c.table, c.row, 7, params), c.written) << c.name;
        for (const auto &[name, value] : c.expected) {
            // The parameters are a sequence of name and value pairs, hence the search. The
            // comparison is case-sensitive, which matters here: tables 0 and 1 send pBRAND_ID
            // while the models send pbrand_id.
            const auto at = std::find_if(params.cbegin(), params.cend(),
                                         [&](const auto &p) { return p.first == QLatin1String(name); });
            // Must be an ASSERT, as the iterator is dereferenced on the next line.
            ASSERT_NE(at, params.cend()) << c.name << ": " << name;
            // Compared as text, so the number 7 and the string "7" count as equal; the variant's
            // type is not checked.
            EXPECT_EQ(at->second.toString(), value.toString()) << c.name << ": " << name;
        }
    }
    TTypeParams params;
    // The row has to be accepted first, otherwise the loop below could pass over an empty list.
    // Kind "L" is the other accepted spelling besides the series item of the case table.
    ASSERT_TRUE(MercedesTypeRowParams(4, {{"PR2_BAUMUSTER", "2050041"}, {"PR2_SA_CODE_KZ", "L"}}, 7, params));
    // The equipment prices carry no make.
    for (const auto &p : params)
        EXPECT_FALSE(p.first.contains(QLatin1String("brand"), Qt::CaseInsensitive)) << p.first.toStdString();
}

// The database file's tables as a test gives them.
class FakeTypeTables : public qiro::parts::IArticleTableSource
{
public:
    // Names come out in the hash's own arbitrary order, so the window cannot take its reading
    // order from here. A test simulates a missing table by removing its key.
    QStringList tables() const override { return m_tables.keys(); }
    // An unknown table counts as 0 rows, because value() gives an empty list for a missing key.
    int rowCount(const QString &table) override { return int(m_tables.value(table).size()); }
    // Hands the rows over one by one until the callback returns false. Stopping early is no error:
    // the result is false just for the table named in failing, whatever the callback answered.
    bool rows(const QString &table, const std::function<bool(const QHash<QString, QString> &)> &row) override
    {
        // Noted once per call and before the first row, so a table without rows still shows up as
        // read.
        if (read)
            *read << table;
        for (const TRow &r : m_tables.value(table)) {
            // The hook runs before its row is handed over. A "Stop" clicked from it therefore
            // arrives while that row is still to be processed, which is what the stop test relies
            // on.
            if (onRow)
                onRow(table);
            if (!row(r))
                break;
        }
        // A failing table delivers its rows first and reports the failure afterwards, so they are
        // already written when the stage turns out to have failed.
        return table != failing;
    }

    // Rows by table name, each row a map from column name to text.
    QHash<QString, QList<TRow>> m_tables;
    // A table whose reading breaks off after its rows.
    QString failing;
    // Points at the list of the fixture and is not owned; null switches the recording off.
    QStringList *read = nullptr;
    std::function<void(const QString &)> onRow;
};

// Puts FakeTypeTables in place of the database file by swapping the window's static SourceOpener,
// and gives the tests a default set of five tables. A test adjusts tables, onRow or failingTable
// first and then calls run(), since the opener copies them into the source at the moment the
// window opens the file.
class MercedesTypeImportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        ASSERT_TRUE(dir.isValid());
        // The run's log goes to the temporary folder: this case's own.
        m_previousTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", dir.path().toLocal8Bit());
        // The file has to exist but its content is irrelevant: the window refuses a missing file
        // before it asks the opener, and the fake opener looks at nothing but the name.
        file = dir.filePath(QStringLiteral("pkw.mdb"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("adatbázis");
        // std::exchange installs the fake and keeps the previous opener for TearDown; the slot is
        // static and would otherwise carry a lambda with a dead fixture pointer into the next
        // test.
        m_opener = std::exchange(Tmercedes_type_import_frm::SourceOpener(), [this](const QString &name) {
            opened << name;
            auto source = std::make_unique<FakeTypeTables>();
            // Copied at opening time, not in SetUp, so changes a test makes before run() take
            // effect.
            source->m_tables = tables;
            source->onRow = onRow;
            source->read = &read;
            source->failing = failingTable;
            // The explicit conversion to the interface's pointer gives the lambda the return type
            // the opener expects.
            return std::unique_ptr<qiro::parts::IArticleTableSource>(std::move(source));
        });
        // The demo make's range of this test, in a model year of its own.
        year = QString::number(qiro::ClockNow().date().year() + 50);
        // Each table mixes rows that are written with rows that are not. Of four colour rows two
        // are written: one has no kind, one has status D. The price of T999999 passes the row
        // rules but names a model the server does not know, and the equipment price of kind "X" is
        // refused before it is sent. Names start with "TI " and codes with "T" so that the queries
        // can pick out this range.
        tables = {
            {QStringLiteral("pkwlacpf"),
             {{{"LAC_STATUS", "A"}, {"LAC_LACK_POLSTERUNG", "L"}, {"LAC_LACK_POLSTERUNGS_ART", "M"},
               {"LAC_BEZEICHNUNG", "TI Obszidiánfekete"}, {"LAC_LACK_POL_NUMMER", "T197"}, {"LAC_BAUMUSTER", "T205004"}},
              {{"LAC_STATUS", "A"}, {"LAC_LACK_POLSTERUNG", "P"}, {"LAC_LACK_POLSTERUNGS_ART", "V"},
               {"LAC_BEZEICHNUNG", "TI Velúr fekete"}, {"LAC_LACK_POL_NUMMER", "T101"}, {"LAC_BAUMUSTER", "T205004"}},
              {{"LAC_STATUS", "A"}, {"LAC_LACK_POLSTERUNG", ""}, {"LAC_BEZEICHNUNG", "TI Nincs fajta"},
               {"LAC_LACK_POL_NUMMER", "T999"}},
              {{"LAC_STATUS", "D"}, {"LAC_LACK_POLSTERUNG", "L"}, {"LAC_BEZEICHNUNG", "TI Törölt"},
               {"LAC_LACK_POL_NUMMER", "T998"}}}},
            {QStringLiteral("pkwsapf"),
             {{{"SA_STATUS", "A"}, {"SA_BEZEICHNUNG", "TI Tolatókamera"}, {"SA_SA_CODE", "T218"},
               {"SA_BAUMUSTER", "T205004"}}}},
            // Two model-year dates: the last model row written names the year that is built.
            {QStringLiteral("pkwbmspf"),
             {{{"BMS_STATUS", "A"}, {"BMS_BAUMUSTER", "T205003"}, {"BMS_MOTORCODE", "TM264"},
               {"BMS_BAUMUSTER_DATUM", QString::number(qiro::ClockNow().date().year() + 51)}, {"BMS_TYP", "TI C 180"}},
              {{"BMS_STATUS", "A"}, {"BMS_BAUMUSTER", "T205004"}, {"BMS_MOTORCODE", "TM274"},
               {"BMS_BAUMUSTER_DATUM", year}, {"BMS_TYP", "TI C 200"}, {"BMS_CCM", "1991"}, {"BMS_KW", "135"},
               {"BMS_PS", "184"}}}},
            {QStringLiteral("pkwpr1pf"),
             {{{"PR1_SATZART", "A"}, {"PR1_BAUMUSTER", "T205004"}, {"PR1_MOTORCODE", "TM274"},
               {"PR1_HW1_EINKAUFSPREIS", "11000000,456"}, {"PR1_HW1_VERKAUFSPREIS", "13500000,5"},
               {"PR1_MEHRWERTSTEUER", "27"}},
              {{"PR1_SATZART", "A"}, {"PR1_BAUMUSTER", "T999999"}, {"PR1_MOTORCODE", "TM000"}}}},
            {QStringLiteral("pkwpr2pf"),
             {{{"PR2_STATUS", "A"}, {"PR2_BAUMUSTER", "T205004"}, {"PR2_MOTORCODE", "TM274"}, {"PR2_SA_CODE_KZ", "L"},
               {"PR2_SA_CODE", "T197"}, {"PR2_HW1_EINKAUF", "250000,4"}, {"PR2_HW1_VERKAUF", "310000,6"}},
              {{"PR2_STATUS", "A"}, {"PR2_BAUMUSTER", "T205004"}, {"PR2_SA_CODE_KZ", "X"}, {"PR2_SA_CODE", "T555"}}}},
        };
    }
    // The menu items are shown for the make: the window writes the current one.
    void login(const QString &user, const QString &password)
    {
        ChooserSessionTest::login(user, password);
        // Has to follow the login, which sets up the session's data module state that the make is
        // written into.
        dm->SetCurrentBrand(42701, QStringLiteral("MERCEDES-BENZ"));
    }
    void TearDown() override
    {
        // Undone before the base class closes the session, in the reverse order of SetUp.
        Tmercedes_type_import_frm::SourceOpener() = m_opener;
        // A null value means the variable was not set at all; it is then removed rather than set
        // to an empty text.
        if (m_previousTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_previousTmp);
        ChooserSessionTest::TearDown();
    }

    // Copies of what the window showed at the end of the run, taken while it is open, because the
    // tests look at them after it has closed.
    struct Shown
    {
        QString memo, processed, caption, title;
        // Starts as true so that a run whose window did not appear cannot pass for one that
        // disabled the button.
        bool stopEnabled = true;
        QStringList labelColours;
    };
    // Runs the import of the file from the (Smart) menu item and closes the window with the
    // start button, now "Ok".
    Shown run(const QString &name, int smart = 0)
    {
        Shown shown;
        // The handler has to be in place before Call, which returns once the modal window is
        // closed; everything in the lambda happens while Call is still waiting.
        OnModal<Tmercedes_type_import_frm> user([&](Tmercedes_type_import_frm *w) {
            // Published so that an onRow hook, which runs in the middle of the import, can reach
            // the window's "Stop" button.
            window = w;
            shown.title = w->windowTitle();
            QTest::keyClicks(w->Edit7, name);
            // The whole import runs within this click, so the fields can be read right after it
            // without waiting.
            QTest::mouseClick(w->button1, Qt::LeftButton);
            shown.memo = w->Memo1->toPlainText();
            shown.processed = w->Edit3->text();
            shown.caption = w->button1->text();
            shown.stopEnabled = w->Button2->isEnabled();
            for (QLabel *label : w->stageLabels)
                shown.labelColours << label->palette().color(QPalette::WindowText).name();
            QTest::mouseClick(w->button1, Qt::LeftButton);
            // Reset before the window goes away; hooks test the pointer before using it.
            window = nullptr;
        });
        // An ordinary run passes no argument at all, a Smart one passes its number.
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_type_import"),
                                         smart ? QVariantList{smart} : QVariantList{}, QStringLiteral("interfaces")));
        // Shows that the handler really met the window; without it the default values in shown
        // could be mistaken for results.
        EXPECT_TRUE(user.answered());
        return shown;
    }

    QStringList procedures(const QList<choosertest::Sent> &sent)
    {
        // The first parameter of db.execute_procedure is the procedure's name. The order of the
        // calls is kept, so a test may check which one came last.
        QStringList names;
        for (const QJsonArray &call : choosertest::paramsOf(sent, QStringLiteral("db.execute_procedure")))
            names << call.at(0).toString();
        return names;
    }

    QString options()
    {
        // One text such as "C:T197:TI Obszidiánfekete:Metál fényezés" per option, joined in order
        // of creation. The coalesce is needed because a null note would make the whole
        // concatenation null, and group_concat skips nulls, so the option would vanish from the
        // result.
        return serverValue(QStringLiteral(
            "select group_concat(o, ',') from (select options_type || ':' || options_code || ':' || options_name || ':' "
            "|| coalesce(options_note, '') o from ncar_options where options_name like 'TI %' order by options_id)"));
    }

    QTemporaryDir dir;
    QString file, year;
    QHash<QString, QList<TRow>> tables;
    QStringList opened;
    // The tables the window read, in their order.
    QStringList read;
    std::function<void(const QString &)> onRow;
    QString failingTable;
    Tmercedes_type_import_frm *window = nullptr;
    qiro::parts::TArticleSourceOpener m_opener;
    QByteArray m_previousTmp;
};

TEST_F(MercedesTypeImportTest, AWholeRunWritesTheRangeAndTheServerBuildsTheModelYear)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const int brand = dm->CurrentBrandId();
    ASSERT_EQ(brand, 42701);
    // Throws away what the login sent, so the calls examined later belong to the run.
    takeSent();
    const Shown shown = run(file);
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_EQ(shown.caption, QStringLiteral("Ok"));
    EXPECT_FALSE(shown.stopEnabled);
    // The unknown model's price was refused: logged, and the run went on.
    EXPECT_TRUE(shown.memo.contains(QStringLiteral("Ismeretlen típus: T999999 TM000"))) << shown.memo.toStdString();
    EXPECT_TRUE(Tmercedes_type_import_frm::LogFileName().startsWith(dir.path()));
    QFile log(Tmercedes_type_import_frm::LogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // One line for the one unknown model; the equipment price of kind "X" leaves no such line.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count(QStringLiteral("Ismeretlen típus")), 1);
    // The last table: both rows counted, one written.
    EXPECT_EQ(shown.processed, QStringLiteral("2"));
    // Needed before the next check, which an empty list would pass as well.
    ASSERT_EQ(shown.labelColours.size(), 6);
    EXPECT_FALSE(shown.labelColours.contains(QColor(Qt::red).name()));
    EXPECT_EQ(options(), QStringLiteral("C:T197:TI Obszidiánfekete:Metál fényezés,K:T101:TI Velúr fekete:Velúr bőr,"
                                        "S:T218:TI Tolatókamera:"));
    const QList<choosertest::Sent> sent = takeSent();
    const QStringList calls = procedures(sent);
    // Two colour rows and one series item; the row without a kind and the one with status D lead
    // to no call.
    EXPECT_EQ(calls.count(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_INS_NOT_EXIST")), 3);
    EXPECT_EQ(calls.count(QStringLiteral("import_mercedes_options_temp")), 1);
    // The build comes after every row has been sent, since it works from what the earlier calls
    // left on the server.
    EXPECT_EQ(calls.last(), QStringLiteral("build_mercedes_options"));
    // The unfinished equipment prices are cleared before the first one is sent.
    int cleared = -1, firstPrice = -1;
    // Both texts are searched in the serialised parameters, as one is an SQL statement and the
    // other a procedure name sent by a different method.
    for (int i = 0; i < sent.size(); ++i) {
        const QByteArray params = QJsonDocument(sent.at(i).params).toJson();
        if (cleared < 0 && params.contains("delete ncar_options_price2_tmp"))
            cleared = i;
        if (firstPrice < 0 && params.contains("import_mercedes_options_temp"))
            firstPrice = i;
    }
    // Without this check a cleared of -1, meaning not found, would satisfy the comparison below. A
    // missing first price fails there by itself.
    EXPECT_GE(cleared, 0);
    EXPECT_LT(cleared, firstPrice);
    // Prices are rounded to the home currency's decimals; compared in hundredths.
    const int decimals = qiro::CurrentSessionValues()->HomeCurrencyDecimals();
    // With 2 decimals 11000000.456 becomes 11000000.46 and then 1100000046; with 0 decimals it
    // becomes 11000000 and 1100000000. Whole numbers avoid comparing the text of floating-point
    // values.
    const auto cents = [decimals](double v) {
        const double scale = std::pow(10.0, decimals);
        return QString::number(std::llround(std::round(v * scale) / scale * 100));
    };
    EXPECT_EQ(serverValue(QStringLiteral("select t.type || '/' || m.motortype || '/' || m.ccm || '/' || "
                                         "cast(round(b.purc_price_ne * 100) as integer) || '/' || "
                                         "cast(round(b.sell_price_ne * 100) as integer) || '/' || y.model_year_str from ncar_basic_type b "
                                         "join ncar_type t on t.car_type_id = b.car_type_id join ncar_motortype m on "
                                         "m.ncar_motortype_id = b.ncar_motortype_id join ncar_model_year y on "
                                         "y.model_year_id = b.model_year_id where b.type_code = 'T205004' and b.brand_id "
                                         "= %1")
                              .arg(brand)),
              QStringLiteral("TI C 200/TM274/1991/%1/%2/%3").arg(cents(11000000.456), cents(13500000.5), year));
    // The price row held just the code T197 and kind "L"; the name comes from the colour row with
    // that code and the kind is stored as "C". The single entry also shows that "X" produced
    // nothing.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(p.options_type || ':' || p.options_name || ':' || "
                                         "cast(round(p.purc_price_ne * 100) as integer) || ':' || "
                                         "cast(round(p.sell_price_ne * 100) as integer), ',') from ncar_options_price2 p "
                                         "join ncar_basic_type b on b.basic_type_id = p.basic_type_id where b.type_code "
                                         "= 'T205004'")),
              QStringLiteral("C:TI Obszidiánfekete:%1:%2").arg(cents(250000.4), cents(310000.6)));
    // The row of T205003 carried the year after this one. It still lands in the year of T205004,
    // the last model row.
    EXPECT_EQ(serverValue(QStringLiteral("select y.model_year_str from ncar_basic_type b join ncar_model_year y on "
                                         "y.model_year_id = b.model_year_id where b.type_code = 'T205003'")),
              year);
    // Nothing of the range waits on the server any more.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from mb_type_import_model where baumuster like 'T%'")),
              QStringLiteral("0"));
}

TEST_F(MercedesTypeImportTest, AMissingTableOrAnUnreadableFileWritesNothing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The four other tables stay, so the message has to name exactly the one that is gone.
    tables.remove(QStringLiteral("pkwpr2pf"));
    takeSent();
    Shown shown = run(file, 1);
    EXPECT_TRUE(shown.title.startsWith(QStringLiteral("Smart"))) << shown.title.toStdString();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Hiányzik a pkwpr2pf Tábla!")});
    EXPECT_EQ(opened, QStringList{file});
    // The file was opened, but the missing name was noticed before a single table was read.
    EXPECT_TRUE(read.isEmpty());
    EXPECT_TRUE(procedures(takeSent()).isEmpty());

    // The second run's messages are counted, so those of the first must go.
    dialogs.clear();
    const QString missing = dir.filePath(QStringLiteral("nincs.mdb"));
    opened.clear();
    run(missing);
    // The opener is not even asked: a file that does not exist is turned away beforehand.
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith(QStringLiteral("Hiba az adatbázishoz történő kapcsolódáskor: ")));
    EXPECT_TRUE(dialogs.messages().at(0).contains(missing));
    EXPECT_TRUE(procedures(takeSent()).isEmpty());
    EXPECT_EQ(options(), QString());
}

TEST_F(MercedesTypeImportTest, StopEndsTheRunAfterTheCurrentRow)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    int colours = 0;
    // Clicks "Stop" as the second colour row is about to be handed over. The counter moves for
    // this one table only, because the name is tested first.
    onRow = [&](const QString &table) {
        if (table == QLatin1String("pkwlacpf") && ++colours == 2 && window)
            QTest::mouseClick(window->Button2, Qt::LeftButton);
    };
    takeSent();
    const Shown shown = run(file);
    // The second colour row was the current one: it is written, nothing after it.
    EXPECT_EQ(shown.processed, QStringLiteral("2"));
    // Neither the remaining rows nor the next table follow, and the two procedure calls below show
    // that the closing build is left out as well.
    EXPECT_EQ(read, QStringList{QStringLiteral("pkwlacpf")});
    EXPECT_EQ(procedures(takeSent()), QStringList(2, QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_INS_NOT_EXIST")));
    EXPECT_EQ(options(), QStringLiteral("C:T197:TI Obszidiánfekete:Metál fényezés,K:T101:TI Velúr fekete:Velúr bőr"));
}

TEST_F(MercedesTypeImportTest, AFailingStageEndsTheRunAndItsLabelStaysRed)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The second table in reading order; its one row is delivered before the failure is reported.
    failingTable = QStringLiteral("pkwsapf");
    takeSent();
    const Shown shown = run(file);
    // The failure is shown by the label's colour and not by a message box.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(read, (QStringList{QStringLiteral("pkwlacpf"), QStringLiteral("pkwsapf")}));
    const QStringList calls = procedures(takeSent());
    EXPECT_FALSE(calls.contains(QStringLiteral("import_mercedes_types")));
    EXPECT_FALSE(calls.contains(QStringLiteral("build_mercedes_options")));
    // What was written stays written; the stage that failed shows which one it was.
    EXPECT_EQ(options(), QStringLiteral("C:T197:TI Obszidiánfekete:Metál fényezés,K:T101:TI Velúr fekete:Velúr bőr,"
                                        "S:T218:TI Tolatókamera:"));
    const QString red = QColor(Qt::red).name();
    ASSERT_EQ(shown.labelColours.size(), 6);
    // Exactly the second label, at index 1 like the failing table, may be red; the one before it
    // has been finished and those after it were not reached.
    for (int i = 0; i < shown.labelColours.size(); ++i)
        EXPECT_EQ(shown.labelColours.at(i) == red, i == 1) << i;
}

} // namespace
