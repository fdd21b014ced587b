// The catalogue's shopping list read for a repair order over the reference server: the
// file's lines, the vehicle check, and the part and labour names reconciled with the
// dealer's names (the answer decides which name stays and what the server keeps).

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "controls/zfileutil.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/core/fordecatlist.h"
#include "interfaces/ford/ecat/fordecat.h"
#include "repairorder/neighbours.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;
using namespace qiro::ford;

// The parsing rules are checked on plain strings, with no session or server, so a failure here
// points to the parser and not to the import window.
TEST(EcatListRules, LinesAndFields)
{
    // CR LF, a lone CR and a lone LF each end one line, and the ending after the last line adds no
    // empty entry.
    EXPECT_EQ(EcatListLines("a\r\nb\rc\nd\n"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(EcatListLines(""), QStringList());
    // Quotes go wherever they stand and cannot protect a comma.
    EXPECT_EQ(EcatListFields(QStringLiteral(" Part , \"A1\" ,x,\"Szűrő, nagy\", \"2\" ")),
              QStringList({"Part", "A1", "x", "Szűrő", "nagy", "2"}));
    // The quantity's place depends on the type. A part takes its fifth field (2.5, not the 9 after
    // it), a labour its sixth (0.8, not the 1 before it). A line that stops early leaves the
    // remaining fields empty, as L11 shows. The type word is matched with its letter case, so
    // "part" gives an empty item just as "Text" does.
    struct Case
    {
        QString line, type, code, description, quantity;
    } cases[] = {
        {QStringLiteral("Part,4M5J-1,x,Olajszűrő,2.5,9"), "SPN", "4M5J-1", QStringLiteral("Olajszűrő"),
         "2.5"},
        {QStringLiteral("Labour,L10,x,Olajcsere,1,0.8"), "LON", "L10", "Olajcsere", "0.8"},
        {QStringLiteral("Labour,L11"), "LON", "L11", "", ""},
        {QStringLiteral("Text,megjegyzés,x,y,1"), "", "", "", ""},
        {QStringLiteral("part,A1,x,y,1"), "", "", "", ""},
    };
    for (const Case &c : cases) {
        const TEcatListItem item = EcatListItem(EcatListFields(c.line));
        EXPECT_EQ(item.type, c.type) << c.line.toStdString();
        EXPECT_EQ(item.code, c.code) << c.line.toStdString();
        EXPECT_EQ(item.description, c.description) << c.line.toStdString();
        EXPECT_EQ(item.quantity, c.quantity) << c.line.toStdString();
    }
    // The vehicle number is the ninth field of the line, taken without its quotes.
    EXPECT_EQ(EcatListVin(EcatListFields(QStringLiteral("1,2,3,4,5,6,7,8,\"WF0A\",10"))),
              QStringLiteral("WF0A"));
}

constexpr auto kVin = "WF0XXXGCDX8B40861";

// Each test sets m_chosen and runs the import window against the seeded articles and labour codes.
// The ids are fixed, so what the import stored can be read back and then removed.
class EcatShoppingListTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        // Without a valid directory every list file would fail to open, so the set-up stops here.
        ASSERT_TRUE(m_dir.isValid());
        serverSql(QStringLiteral(
            "insert into article (art_id, art_number, art_name) values "
            "(40861, 'H24-ECAT-A', 'Pollenszűrő betét'), (40862, 'H24-ECAT-B', 'Fékbetét első')"));
        // The second code has no description at all, which gives the import a labour without a
        // name to reconcile.
        serverSql(QStringLiteral("insert into labour_codes (lab_id, code, description) values "
                                 "(40863, 'H24L-OLAJ', 'Olajcsere'), (40864, 'H24L-URES', null)"));
        // The oil change has a name here as well as in labour_codes; this is the row that a "yes"
        // is later seen to overwrite.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('LABOUR_CODES', 1, 40863, 'Motorolaj csere')"));
        // The stub stands in for the file dialog. It reads m_chosen when it is called, not when it
        // is set, so a test can fill it in after SetUp.
        m_previousChooser = SetFileChooser([this](const QString &, const QString &, const QString &, bool) {
            ++m_chooserCalls;
            return m_chosen;
        });
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    void TearDown() override
    {
        // The stub captures this fixture, so it must be taken out before the object goes away.
        SetFileChooser(m_previousChooser);
        // The import can write art_name and params_name rows of its own, so these are removed
        // together with the seeded rows.
        serverSql(QStringLiteral("delete from art_name where art_id in (40861, 40862)"));
        serverSql(QStringLiteral("delete from article where art_id in (40861, 40862)"));
        serverSql(
            QStringLiteral("delete from params_name where table_id = 'LABOUR_CODES' and record_id in (40863, "
                           "40864)"));
        serverSql(QStringLiteral("delete from labour_codes where lab_id in (40863, 40864)"));
        ChooserSessionTest::TearDown();
    }
    // Each call numbers a new file, lista1.txt and then lista2.txt, so two lists in one test do
    // not overwrite each other. The "lista" in the name is what import() waits for in the file
    // field. The QFile closes on return, so the content is on disk before the import reads it.
    QString listFile(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("lista%1.txt").arg(++m_files));
        QFile file(path);
        // EXPECT is used because googletest allows ASSERT only in functions that return void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // Runs the import as the repair order does; the window is accepted with the chosen file.
    bool import(const QString &vin, TEcatShoppingListFile &result)
    {
        // Nothing here clicks to choose a file: the window calls the chooser itself, and the
        // handler waits for that call and for the path to reach the field. The count is not reset,
        // so waiting for 1 fits the first import of a test.
        OnModal<Tford_ecat_import_frm> user([this](Tford_ecat_import_frm *w) {
            QIRO_WAIT_EQ(m_chooserCalls, 1, 5000);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Bevásárló lista import"));
            QIRO_WAIT_TRUE(w->feFile->text().contains(QStringLiteral("lista")), 5000);
            QTest::mouseClick(w->bOk, Qt::LeftButton);
            // After a refused list the window may still be up; rejecting it lets the import call
            // return false instead of blocking.
            if (w->isVisible())
                w->reject();
        });
        return TRepairOrderNeighbours::ImportEcatShoppingListFile(nullptr, vin, result);
    }

    // The directory removes itself and the list files in it when the fixture is destroyed.
    QTemporaryDir m_dir;
    QString m_chosen;
    // googletest builds a new fixture object for each test, so both counters start from zero every
    // time.
    int m_chooserCalls = 0, m_files = 0;
    FileChooser m_previousChooser;
};

TEST_F(EcatShoppingListTest, ReconcilesNamesByTheAnswers)
{
    // The list mixes quoted and bare fields, includes a Text line that must be skipped, and has
    // one part number the server does not know.
    m_chosen = listFile("h1,h2,h3,h4,h5,h6,h7,h8,\"WF0XXXGCDX8B40861\"\r\n"
                        "Part,\"H24-ECAT-A\",1,\"Pollenszűrő\",\"2\"\r\n"
                        "Text,megjegyzés\r\n"
                        "Part,H24-ECAT-B,1,Fékbetét készlet,1.5\r\n"
                        "Part,H24-NINCS,1,Ismeretlen alkatrész,3\r\n"
                        "Labour,H24L-OLAJ,1,Olajcsere szűrővel,0,0.6\r\n"
                        "Labour,H24L-URES,1,Átvizsgálás,0,1\r\n");
    // Part A keeps the dealer's name, part B and the oil change take the list's, the
    // unnamed labour keeps its blank.
    dialogs.answerNext(mrNo);
    // The answers are used in the order of the questions: H24-ECAT-A, H24-ECAT-B, H24L-OLAJ,
    // H24L-URES. The unknown H24-NINCS raises no question, so five items need four answers.
    dialogs.answerNext(mrYes);
    dialogs.answerNext(mrYes);
    dialogs.answerNext(mrNo);
    TEcatShoppingListFile result;
    // An old entry is left in the result to show that the import replaces the lists and does not
    // append to them.
    result.codes << QStringLiteral("régi");
    ASSERT_TRUE(import(QString::fromLatin1(kVin), result));
    EXPECT_EQ(result.types, QStringList({"SPN", "SPN", "SPN", "LON", "LON"}));
    EXPECT_EQ(result.codes, QStringList({"H24-ECAT-A", "H24-ECAT-B", "H24-NINCS", "H24L-OLAJ", "H24L-URES"}));
    // "No" keeps the dealer's name and "yes" takes the list's. The unknown part has only the
    // list's name, and the unnamed labour comes back as a single space, not as an empty string.
    EXPECT_EQ(
        result.descriptions,
        QStringList({QStringLiteral("Pollenszűrő betét"), QStringLiteral("Fékbetét készlet"),
                     QStringLiteral("Ismeretlen alkatrész"), QStringLiteral("Olajcsere szűrővel"), " "}));
    EXPECT_EQ(result.quantities, QStringList({"2", "1.5", "3", "0.6", "1"}));
    const QStringList asked = dialogs.messages();
    // This has to be an ASSERT, because at(3) below would read past the end of a shorter list.
    ASSERT_EQ(asked.size(), 4) << asked.join(u'|').toStdString();
    EXPECT_TRUE(asked.at(0).contains(QStringLiteral("Pollenszűrő betét")) &&
                asked.at(0).contains(QStringLiteral("H24-ECAT-A")))
        << asked.at(0).toStdString();
    EXPECT_TRUE(asked.at(3).contains(QStringLiteral("H24L-URES")) &&
                asked.at(3).contains(QStringLiteral("Átvizsgálás")))
        << asked.at(3).toStdString();
    // What the server keeps.
    EXPECT_EQ(serverValue(QStringLiteral("select art_name from article where art_id = 40861")),
              QStringLiteral("Pollenszűrő betét"));
    // A "no" must leave no trace, not even a row that repeats the old name.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from art_name where art_id = 40861")),
              QStringLiteral("0"));
    // A "yes" for a part is stored twice: as a name row marked user_modified 'y', and in
    // article.art_name, which is checked next.
    EXPECT_EQ(
        serverValue(QStringLiteral("select name || '/' || user_modified from art_name where art_id = 40862")),
        QStringLiteral("Fékbetét készlet/y"));
    EXPECT_EQ(serverValue(QStringLiteral("select art_name from article where art_id = 40862")),
              QStringLiteral("Fékbetét készlet"));
    EXPECT_EQ(
        serverValue(QStringLiteral("select description from params_name where table_id = 'LABOUR_CODES' and "
                                   "record_id = 40863 and lang_id = 1")),
        QStringLiteral("Olajcsere szűrővel"));
    // Refusing the list's name for the unnamed labour must not create a name row for it.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from params_name where table_id = 'LABOUR_CODES' and "
                                   "record_id = 40864")),
        QStringLiteral("0"));
}

// The number in the file differs from kVin only in its letter case, and that is enough for a
// refusal. The part carries the dealer's own name, so no question about names can get in before
// the vehicle message.
TEST_F(EcatShoppingListTest, RefusesAListOfAnotherVehicleAlsoByLetterCase)
{
    m_chosen = listFile("h1,h2,h3,h4,h5,h6,h7,h8,wf0xxxgcdx8b40861\nPart,H24-ECAT-A,1,Pollenszűrő betét,1\n");
    TEcatShoppingListFile result;
    EXPECT_FALSE(import(QString::fromLatin1(kVin), result));
    // A refused list must hand nothing to the repair order, even though its part line could be
    // read.
    EXPECT_TRUE(result.codes.isEmpty());
    EXPECT_EQ(dialogs.messages().value(0),
              QStringLiteral("A munkalap nem a(z) WF0XXXGCDX8B40861 járműhöz tartozik!"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(EcatShoppingListTest, AMissingFileKeepsTheWindowOpen)
{
    // Only the path is made; no file is written there, so the first OK has nothing to open.
    m_chosen = m_dir.filePath(QStringLiteral("nincs.txt"));
    const QString good =
        listFile("h1,h2,h3,h4,h5,h6,h7,h8,WF0XXXGCDX8B40861\nPart,H24-NINCS,1,Ismeretlen alkatrész,4\n");
    bool stayed = false;
    // The import() helper is of no use here, since it presses OK once and then rejects a window
    // that stayed open. This handler needs a second try in the same window.
    OnModal<Tford_ecat_import_frm> user([&](Tford_ecat_import_frm *w) {
        QIRO_WAIT_EQ(m_chooserCalls, 1, 5000);
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        // The state is noted between the two clicks, because after the second one the window is
        // expected to be gone.
        stayed = w->isVisible();
        EXPECT_EQ(dialogs.messages().value(0), w->feFile->text() + QStringLiteral(" file nem található!"));
        // The path is typed straight into the field, so the chooser is not needed again.
        w->feFile->setText(good);
        QTest::mouseClick(w->bOk, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    TEcatShoppingListFile result;
    // The part is unknown to the server, so no question about its name arises and no answer has to
    // be queued.
    EXPECT_TRUE(
        TRepairOrderNeighbours::ImportEcatShoppingListFile(nullptr, QString::fromLatin1(kVin), result));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result.codes, QStringList({"H24-NINCS"}));
    EXPECT_EQ(result.quantities, QStringList({"4"}));
}

} // namespace
