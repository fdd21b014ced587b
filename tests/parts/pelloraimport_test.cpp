// The importer's article database: a row's values by the installation type, the table
// looked up by name, the database reader refusing what is no database, and the window
// against the reference server offscreen (rows sent as supplier references, the euro
// required for type 4, nothing for another type).

#include "chooserfixture.h"

#include "base/exception.h"
#include "controls/zfiledit.h"
#include "parts/core/pelloraarticles.h"
#include "parts/orderfiles/pelloraimport.h"
#include "shell/datamod.h"

#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

using choosertest::OnModal;
using namespace qiro::parts;

namespace {

// One source row with every cell as text, as the importer receives it. The amounts all differ, so
// a result tells which column it came from; the decimal comma in MOC and the trailing blank in
// POPIS are there to be converted and trimmed.
QHash<QString, QString> articleRow(const char *part)
{
    return {{QStringLiteral("SKUPINA"), QStringLiteral("FEK")},  {QStringLiteral("FINIS"), QString::fromLatin1(part)},
            {QStringLiteral("POPIS"), QStringLiteral("Betét ")}, {QStringLiteral("MOC"), QStringLiteral("1250,50")},
            {QStringLiteral("MARZA"), QStringLiteral("12.5")},   {QStringLiteral("RABAT"), QStringLiteral("7")},
            {QStringLiteral("QMB-PRICE"), QStringLiteral("900")}, {QStringLiteral("VOC"), QStringLiteral("1000")}};
}

TEST(PelloraArticles, RowValuesByInstallationTypeAndTheReader)
{
    // Puts the name and value pairs into a hash so that they can be checked by name; their order
    // is not tested.
    const auto params = [](int type, int currency) {
        QHash<QString, QVariant> out;
        for (const auto &[name, value] : PelloraArticleParams(articleRow("1234567"), type, currency))
            out.insert(name, value);
        return out;
    };
    // Type 4 takes the margin from MARZA (12.5) and the purchase price from QMB-PRICE (900), while
    // VOC (1000) becomes the recommended price.
    const QHash<QString, QVariant> four = params(4, 2);
    EXPECT_EQ(four.value(QStringLiteral("pcikkszam")).toString(), QStringLiteral("1234567"));
    EXPECT_EQ(four.value(QStringLiteral("pcikknev")).toString(), QStringLiteral("Betét"));
    EXPECT_EQ(four.value(QStringLiteral("peladar")).toDouble(), 1250.5);
    // The margin travels twice, as text and as a number, and both must come from the same cell.
    EXPECT_EQ(four.value(QStringLiteral("pmargin")).toString(), QStringLiteral("12.5"));
    EXPECT_EQ(four.value(QStringLiteral("pmarginvalue")).toDouble(), 12.5);
    EXPECT_EQ(four.value(QStringLiteral("pbeszerz_ar")).toDouble(), 900);
    EXPECT_EQ(four.value(QStringLiteral("pQMB_RECOMMENDED_PRICE")).toDouble(), 1000);
    EXPECT_EQ(four.value(QStringLiteral("pcurrency_id")).toInt(), 2);
    const QHash<QString, QVariant> five = params(5, 2);
    // Type 5 takes its margin from RABAT (7) instead of MARZA.
    EXPECT_EQ(five.value(QStringLiteral("pmargin")).toString(), QStringLiteral("7"));
    EXPECT_EQ(five.value(QStringLiteral("pbeszerz_ar")).toDouble(), 1000) << "type 5 buys at VOC";
    // Currency 2 was passed in here too, but type 5 drops it.
    EXPECT_TRUE(five.value(QStringLiteral("pcurrency_id")).isNull());

    // A missing column or a cell that is no number ends the run with its name.
    QHash<QString, QString> broken = articleRow("X");
    broken.remove(QStringLiteral("MARZA"));
    EXPECT_THROW(PelloraArticleParams(broken, 4, 2), Exception);
    EXPECT_NO_THROW(PelloraArticleParams(broken, 5, 0)) << "type 5 does not read MARZA";
    broken = articleRow("X");
    broken[QStringLiteral("MOC")] = QStringLiteral("n/a");
    EXPECT_THROW(PelloraArticleParams(broken, 5, 0), Exception);

    // The reader: no file and a file that is no database give no source.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(OpenAccessDatabase(dir.filePath(QStringLiteral("missing.mdb"))), nullptr);
    QFile text(dir.filePath(QStringLiteral("prices.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The file exists and can be read, so only its content can be the reason for the refusal. It
    // is closed before the reader opens it so that the bytes are on disk.
    text.write(QByteArray(8192, 'x'));
    text.close();
    EXPECT_EQ(OpenAccessDatabase(text.fileName()), nullptr);
}

// A database of tables given by the test.
class FakeArticles : public IArticleTableSource
{
public:
    // Table name to rows, each row being column name to cell text. An unknown table gives no rows,
    // because value() returns an empty list.
    QHash<QString, QList<QHash<QString, QString>>> data;
    QStringList tables() const override { return data.keys(); }
    int rowCount(const QString &table) override { return int(data.value(table).size()); }
    // Returning false from the callback ends the walk after that row, yet the result is still
    // true: a walk stopped on request is not a failed read.
    bool rows(const QString &table, const std::function<bool(const QHash<QString, QString> &)> &row) override
    {
        for (const auto &r : data.value(table))
            if (!row(r))
                break;
        return true;
    }
};

// The window gets its article database through a replaceable static opener. This fixture swaps in
// one that notes the file name and serves m_database, so no real database file is needed; an empty
// m_database stands for a file that cannot be opened.
class PelloraImportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // Supplier 6901 is the one refs() filters on, so the imported rows can be found again.
        serverSql(QStringLiteral("update system_params set num_value = 6901 where code = 'def_sup'"));
        // The opener is shared by all windows of the process, so it is kept here and put back in
        // TearDown. The replacement captures this fixture and must not outlive it.
        m_opener = Tpellora_srs_artimport_frm::SourceOpener();
        Tpellora_srs_artimport_frm::SourceOpener() = [this](const QString &file) -> std::unique_ptr<IArticleTableSource> {
            m_files << file;
            if (!m_database)
                return nullptr;
            // The caller takes ownership of what it gets, so it receives a copy and m_database
            // stays usable for the next run.
            auto copy = std::make_unique<FakeArticles>();
            copy->data = m_database->data;
            return copy;
        };
    }
    void TearDown() override
    {
        Tpellora_srs_artimport_frm::SourceOpener() = m_opener;
        // The type is set back while the base fixture is still up, because setType() needs the
        // server and the data module.
        setType(1);
        ChooserSessionTest::TearDown();
    }
    void setType(int type)
    {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'").arg(type));
        // The result is dropped; the read is made for its side effect and has to follow the update
        // to see the new type.
        Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("SYSTEM_TYPE"), 0, 0, true);
    }
    // Runs the import on the file name; what was sent.
    int run(const QString &file)
    {
        // Stays -1 if the handler never gets to read the count, which keeps that apart from a run
        // that sent 0 rows.
        int sent = -1;
        OnModal<Tpellora_srs_artimport_frm> user([&](Tpellora_srs_artimport_frm *w) {
            w->ef_filename->setText(file);
            QTest::mouseClick(w->b_start, Qt::LeftButton);
            // The click returns only when the import is over, so the count and the buttons can be
            // read straight after it.
            sent = w->sent();
            EXPECT_TRUE(w->b_start->isEnabled());
            EXPECT_FALSE(w->b_stop->isEnabled());
            QTest::mouseClick(w->b_exit, Qt::LeftButton);
        });
        Tpellora_srs_artimport_frm w;
        w.exec();
        EXPECT_TRUE(user.answered());
        return sent;
    }
    QString refs()
    {
        // Gives "number:price:currency" items in article order, joined by commas. Joining a null
        // with || would make the whole item null, so a missing currency becomes empty text, as in
        // "H7P-3:1250.5:".
        return serverValue(QStringLiteral("select group_concat(r, ',') from (select artnumber || ':' || price || ':' "
                                          "|| ifnull(currency_id, '') r from supplier_ref where cus_id = 6901 and "
                                          "artnumber like 'H7P-%' order by artnumber)"));
    }

    std::unique_ptr<FakeArticles> m_database;
    QStringList m_files;
    TArticleSourceOpener m_opener;
};

TEST_F(PelloraImportTest, RowsOfTheFordTableBecomeSupplierReferences)
{
    m_database = std::make_unique<FakeArticles>();
    // The table is called "ford" here and "FORD" in the stop test, so the lookup must not depend
    // on case.
    m_database->data.insert(QStringLiteral("ford"), {articleRow("H7P-1"), articleRow("H7P-2")});
    setType(4);
    EXPECT_EQ(run(QStringLiteral("/data/pellora.mdb")), 2);
    EXPECT_EQ(m_files, QStringList{QStringLiteral("/data/pellora.mdb")});
    EXPECT_EQ(refs(), QStringLiteral("H7P-1:1250.5:2,H7P-2:1250.5:2"));

    // Type 5 sends no currency; another type sends nothing and says nothing.
    m_database->data[QStringLiteral("ford")] = {articleRow("H7P-3")};
    setType(5);
    EXPECT_EQ(run(QStringLiteral("/data/pellora.mdb")), 1);
    // The two rows of the first run are still stored, and H7P-3 sorts last, so only the end of the
    // list is compared.
    EXPECT_TRUE(refs().endsWith(QStringLiteral("H7P-3:1250.5:"))) << refs().toStdString();
    const qsizetype seen = dialogs.messages().size();
    // Cleared so that an empty list afterwards proves that type 1 does not even open the file.
    m_files.clear();
    setType(1);
    EXPECT_EQ(run(QStringLiteral("/data/pellora.mdb")), 0);
    EXPECT_TRUE(m_files.isEmpty());
    EXPECT_EQ(dialogs.messages().size(), seen);
}

TEST_F(PelloraImportTest, NoEuroNoTableOrNoDatabaseSendNothing)
{
    setType(4);
    m_database = std::make_unique<FakeArticles>();
    m_database->data.insert(QStringLiteral("Other"), {articleRow("H7P-9")});
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        QString message;
    };
    // The cases build on each other and their order matters. The first uses the table "Other"
    // prepared above, the second removes the database, and the third still has none: that it
    // reports the euro shows that the currency is checked before the file is opened.
    const Case cases[] = {
        {"no table Ford", [] {}, QStringLiteral("Invalid file !")},
        {"no database", [this] { m_database.reset(); },
         QStringLiteral("Error opening /data/x.mdb, or invalid file!")},
        {"no euro", [this] { serverSql(QStringLiteral("update currency set iso_code = 'XEU' where iso_code = 'EUR'")); },
         QStringLiteral("Cannot find EURO !")},
    };
    for (const Case &c : cases) {
        c.prepare();
        const qsizetype seen = dialogs.messages().size();
        EXPECT_EQ(run(QStringLiteral("/data/x.mdb")), 0) << c.name;
        // Only the messages added by this run are compared, and there must be exactly one.
        EXPECT_EQ(dialogs.messages().mid(seen), QStringList{c.message}) << c.name;
    }
    EXPECT_EQ(refs(), QString());
}

} // namespace

namespace {

// Stop during the walk: the row under way is the last one sent, the rows sent stay sent,
// and the window is idle again with its progress reset.
TEST_F(PelloraImportTest, StopEndsTheWalkAfterTheCurrentRow)
{
    m_database = std::make_unique<FakeArticles>();
    m_database->data.insert(QStringLiteral("FORD"), {articleRow("H7P-S1"), articleRow("H7P-S2"), articleRow("H7P-S3")});
    setType(5);
    // The starting values differ from the idle state expected below (0 and an empty label), so a
    // window that was never read cannot pass.
    int sent = -1, progress = -1;
    bool idle = false;
    QString label = QStringLiteral("(not read)");
    OnModal<Tpellora_srs_artimport_frm> user([&](Tpellora_srs_artimport_frm *w) {
        w->ef_filename->setText(QStringLiteral("/data/pellora.mdb"));
        // Comes at the first pause the walk makes after its first row.
        QTimer::singleShot(0, w, [w] { QTest::mouseClick(w->b_stop, Qt::LeftButton); });
        // This call stays inside the walk until it ends, so the click on Stop had to be scheduled
        // beforehand.
        QTest::mouseClick(w->b_start, Qt::LeftButton);
        sent = w->sent();
        progress = w->pgbar->value();
        label = w->lbl_data->text();
        idle = w->b_start->isEnabled() && !w->b_stop->isEnabled() && w->b_exit->isEnabled() && w->ef_filename->isEnabled();
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    Tpellora_srs_artimport_frm w;
    w.exec();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(label, QString());
    EXPECT_TRUE(idle);
    // Of the three rows only the first is stored, with an empty currency because the run is of
    // type 5.
    EXPECT_EQ(refs(), QStringLiteral("H7P-S1:1250.5:"));
}

} // namespace
