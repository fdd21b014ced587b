// The Iveco labour-time import: the code-page letters of the descriptions, which record
// of which file goes to which procedure, and the window against the reference server
// with small generated dBase files: a whole run (closing by itself), a refused record
// listed while the run goes on, a missing file and a non-character field stopping the
// run before its later steps, and a run not started after No. Counts only the catalogue
// rows of its files (codes "T14…").

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "serviceadmin/core/ivecoimport.h"
#include "serviceadmin/warranty/ivecoimport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace qiro::serviceadmin;

namespace {

TEST(IvecoImport, DescriptionsTakeTheCodePage1250Letters)
{
    // The length is given explicitly and the literal is split before the A, since A is a
    // hexadecimal digit and would otherwise be read as part of the escape in front of it. The last
    // three bytes must come out unchanged.
    const QByteArray cp852("\xA0\xB5\x82\x90\xA1\xD6\xA2\xE0\x94\x99\x8B\x8A\xA3\xE9\x81\x9A\xFB\xEB" "A-\x84", 21);
    const QByteArray cp1250("\xE1\xC1\xE9\xC9\xED\xCD\xF3\xD3\xF6\xD6\xF5\xD5\xFA\xDA\xFC\xDC\xFB\xDB" "A-\x84", 21);
    EXPECT_EQ(IvecoCp852ToCp1250(cp852), cp1250);
    // Whether a field is a description is decided by its name.
    EXPECT_TRUE(IvecoIsDescription(QStringLiteral("DESCR_OS")));
    EXPECT_FALSE(IvecoIsDescription(QStringLiteral("COD")));
}

TEST(IvecoImport, EachFileSendsItsRecordsToItsProcedure)
{
    // Flattens a call into one line, the procedure followed by its parameters in order, so that a
    // single comparison covers names, values and sequence. A dash stands for a record that sends
    // nothing.
    const auto call = [](const char *file, QHash<QString, QString> fields) {
        const std::optional<TIvecoCall> c = IvecoRecordCall(QLatin1String(file), fields);
        if (!c)
            return QStringLiteral("-");
        QStringList parts{c->procedure};
        for (const auto &[name, value] : c->params)
            parts << name + u'=' + value.toString();
        return parts.join(u' ');
    };
    // Two separate reasons to skip a record of this file: a language other than 17, and an empty
    // key even when the language is right.
    EXPECT_EQ(call("TEMPI.DBF", {{"C_LINGUA", "18"}, {"IND_TEMPI", "T1"}}), QStringLiteral("-"));
    EXPECT_EQ(call("TEMPI.DBF", {{"C_LINGUA", "17"}, {"IND_TEMPI", ""}}), QStringLiteral("-"));
    // DESCR_OS is absent from the record and still appears as an empty parameter, so the procedure
    // gets its full parameter list.
    EXPECT_EQ(call("TEMPI.DBF", {{"C_LINGUA", "17"}, {"IND_TEMPI", "T1"}, {"DESCR_OP", "a"}, {"TEMPO_UW", "1.5"}}),
              QStringLiteral("IMPORT_TEMP_IVECO_LABOUR pIND_TEMPI=T1 pDESCR_OP=a pDESCR_OS= pTEMPO_UW=1.5"));
    EXPECT_EQ(call("TELAIO.DBF", {{"PIC_S", "M1"}, {"TELAIO", "T"}, {"COD", "V"}}),
              QStringLiteral("INSERT_IVECO_VIN pTELAIO=T pVIN=V pPIC_S=M1"));
    // The code is built by joining the parts: P and G give PG at level 2, with P alone as the code
    // of the parent.
    EXPECT_EQ(call("GRUPPI.DBF", {{"C_LINGUA", "17"}, {"C_PROD", "P"}, {"C_GRUP", "G"}, {"DESCR", "d"}}),
              QStringLiteral("IMPORT_IVECO_LABOUR pcode_ref=P pcode=PG pDESCR=d plevel=2 pIND_TEMPI= pPIC_P="));
    EXPECT_EQ(call("COMP_DES.DBF", {{"C_LINGUA", "16"}, {"C_PROD", "P"}}), QStringLiteral("-"));
    // The last level whatever its language.
    EXPECT_EQ(call("MODELLI.DBF", {{"C_LINGUA", "16"}, {"C_PROD", "P"}, {"C_GRUP", "G"}, {"C_COMP", "C"}, {"C_OPER", "O"},
                                   {"IND_TEMPI", "T1"}, {"PIC_P", "M1"}}),
              QStringLiteral("IMPORT_IVECO_LABOUR pcode_ref=PGC pcode=PGCO pDESCR= plevel=4 pIND_TEMPI=T1 pPIC_P=M1"));
    // Without a product there is no code to build, so the record is skipped even at the level that
    // ignores the language.
    EXPECT_EQ(call("MODELLI.DBF", {{"C_PROD", ""}}), QStringLiteral("-"));
}

// A dBase III table of fields (name, type, length) and records (their values).
QByteArray dbfTable(const QList<std::tuple<const char *, char, int>> &fields, const QList<QList<QByteArray>> &records)
{
    // The count starts at one for the deletion mark that precedes the fields of each record.
    int recordLength = 1;
    for (const auto &f : fields)
        recordLength += std::get<2>(f);
    // The header is a 32-byte block, one 32-byte descriptor per field and the closing 0x0D. Two
    // fields give 32 + 64 + 1 = 97, which is where the first record begins.
    const int headerLength = 32 + 32 * int(fields.size()) + 1;
    QByteArray out(32, '\0');
    // The version byte of a dBase III table, followed by the date of the last update, whose year
    // is counted from 1900.
    out[0] = 0x03;
    out[1] = 126;
    out[2] = 5;
    out[3] = 1;
    // The record count is stored in four bytes, lowest first. The header and record lengths below
    // follow the same order in two bytes each.
    for (int i = 0; i < 4; ++i)
        out[4 + i] = char((records.size() >> (8 * i)) & 0xFF);
    out[8] = char(headerLength & 0xFF);
    out[9] = char(headerLength >> 8);
    out[10] = char(recordLength & 0xFF);
    out[11] = char(recordLength >> 8);
    for (const auto &[name, type, length] : fields) {
        // The name is padded with zeros by the blank descriptor; the type belongs at offset 11 and
        // the length at offset 16. The length has one byte, so a field can be at most 255 wide.
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(name)), name);
        d[11] = type;
        d[16] = char(length);
        out += d;
    }
    out += '\x0D';
    for (const QList<QByteArray> &r : records) {
        // A blank here marks the record as not deleted.
        out += ' ';
        // Values are padded with blanks and also cut to the field width, because one value of the
        // wrong length would shift the records after it. A value left out of the list becomes
        // blanks.
        for (int i = 0; i < fields.size(); ++i)
            out += r.value(i).leftJustified(std::get<2>(fields.at(i)), ' ', true);
    }
    out += '\x1A';
    return out;
}

// Gives each test a logged-in session and a fresh directory holding all seven files of a run that
// succeeds. A test that needs a fault overwrites or removes a file before it starts the run.
class IvecoImportWindow : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the login needs the session it prepares.
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        ASSERT_TRUE(m_dir.isValid());
        // The record in language 16 must be read but not written; the same pair is used in the
        // product file below.
        write("TEMPI.DBF", dbfTable({{"C_LINGUA", 'C', 2}, {"IND_TEMPI", 'C', 10}, {"DESCR_OP", 'C', 30},
                                     {"DESCR_OS", 'C', 30}, {"TEMPO_UW", 'C', 8}},
                                    {{"17", "T14T1", "F\x82kt\xA0rcsa csere", "", "1.5"}, {"16", "T14T2", "x", "", "9"}}));
        // The second model has a blank code and must be skipped.
        write("DESMODEL.DBF", dbfTable({{"PIC_S", 'C', 10}, {"PIC_P", 'C', 30}}, {{"T14M1", "Daily 35S"}, {"", "none"}}));
        write("TELAIO.DBF", dbfTable({{"TELAIO", 'C', 10}, {"COD", 'C', 17}, {"PIC_S", 'C', 10}},
                                     {{"T14TEL1", "ZCFC35A0005123456", "T14M1"}}));
        write("PRODOT.DBF", dbfTable({{"C_LINGUA", 'C', 2}, {"C_PROD", 'C', 4}, {"DESCR", 'C', 30}},
                                     {{"17", "T14P", "F\x82kek"}, {"16", "T14X", "nem"}}));
        write("GRUPPI.DBF", dbfTable({{"C_LINGUA", 'C', 2}, {"C_PROD", 'C', 4}, {"C_GRUP", 'C', 2}, {"DESCR", 'C', 30}},
                                     {{"17", "T14P", "01", "Els\x8B f\x82k"}}));
        write("COMP_DES.DBF", dbfTable({{"C_LINGUA", 'C', 2}, {"C_PROD", 'C', 4}, {"C_GRUP", 'C', 2}, {"C_COMP", 'C', 2},
                                        {"DESCR", 'C', 30}},
                                       {{"17", "T14P", "01", "03", "T\xA0rcsa"}}));
        // This file has no description field, and its record is in language 16 on purpose. T14T1
        // leads to the record in TEMPI.DBF and T14M1 to the model in DESMODEL.DBF.
        write("MODELLI.DBF", dbfTable({{"C_LINGUA", 'C', 2}, {"C_PROD", 'C', 4}, {"C_GRUP", 'C', 2}, {"C_COMP", 'C', 2},
                                       {"C_OPER", 'C', 2}, {"IND_TEMPI", 'C', 10}, {"PIC_P", 'C', 10}},
                                      {{"16", "T14P", "01", "03", "05", "T14T1", "T14M1"}}));
    }

    void write(const char *name, const QByteArray &bytes)
    {
        // Opening for writing truncates, so a second call with the same name replaces the file
        // made in the set-up.
        QFile f(m_dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Starts the run after Yes; whether the window closed itself.
    bool start(Tiveco_labour_imort_Form &w)
    {
        w.edit7->setText(m_dir.path());
        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled.
        dialogs.answerNext(mrYes);
        bool closed = false;
        QObject::connect(&w, &QDialog::accepted, &w, [&closed] { closed = true; });
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        return closed;
    }

    QString codes()
    {
        // The rows are sorted in the inner select so that the joined text has a fixed order. Each
        // reads code:level:description, with a dash where the description is null.
        return serverValue(QStringLiteral("select group_concat(code || ':' || labour_level || ':' || nvl(description, "
                                          "'-'), '|') from (select * from labour_codes where code like 'T14%' order "
                                          "by code)"));
    }

    QTemporaryDir m_dir;
};

TEST_F(IvecoImportWindow, AWholeRunRebuildsTheCatalogueAndClosesTheWindow)
{
    Tiveco_labour_imort_Form w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The run goes on inside the click, so the window has already closed when the helper returns.
    // On failure the listed errors and the dialog messages are printed.
    EXPECT_TRUE(start(w)) << w.Memo1->toPlainText().toStdString() << dialogs.messages().join(u'|').toStdString();
    // One row is left of the two records, and the code-page bytes of its description have become
    // the accented letters.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(ind_tempi || ':' || descr_op || ':' || tempo_uw) from "
                                         "temp_iveco_labour")),
              QStringLiteral("T14T1:Féktárcsa csere:1.5"));
    EXPECT_EQ(serverValue(QStringLiteral("select description || ':' || nvl(deleted, '-') from car_type where code = "
                                         "'T14M1'")),
              QStringLiteral("Daily 35S:-"));
    EXPECT_EQ(serverValue(QStringLiteral("select vin from iveco_vin where telaio = 'T14TEL1'")),
              QStringLiteral("ZCFC35A0005123456"));
    // Each level appends its own part to the code above it: T14P, then 01, 03 and 05. The text of
    // level 4 is the one TEMPI.DBF holds under T14T1, since MODELLI.DBF brings none.
    EXPECT_EQ(codes(), QStringLiteral("T14P:1:Fékek|T14P01:2:Első fék|T14P0103:3:Tárcsa|T14P010305:4:Féktárcsa csere"));
    // The labour and the car type are separate rows, so the link between them is checked by
    // joining through both keys. A count of 1 also excludes a duplicate link.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from labour_cartype c join labour_codes l on l.lab_id = "
                                         "c.lab_id join car_type t on t.cartype_id = c.cartype_id where l.code = "
                                         "'T14P010305' and t.code = 'T14M1'")),
              QStringLiteral("1"));
    // Counted over all files: 2 + 2 + 1 + 2 + 1 + 1 + 1 records, seven of them written.
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("10"));
    EXPECT_EQ(w.Edit3->text(), QStringLiteral("7"));
    // The name of the last step stays on display after the run.
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("BUILD_LABOUR_CARTYPE"));
}

TEST_F(IvecoImportWindow, ARefusedRecordIsListedAndTheRunGoesOn)
{
    // A group whose product is not in the catalogue.
    write("GRUPPI.DBF", dbfTable({{"C_LINGUA", 'C', 2}, {"C_PROD", 'C', 4}, {"C_GRUP", 'C', 2}, {"DESCR", 'C', 30}},
                                 {{"17", "T14Q", "01", "Nincs"}, {"17", "T14P", "01", "Els\x8B f\x82k"}}));
    Tiveco_labour_imort_Form w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A refused record keeps the window open, so that the list can be read.
    EXPECT_FALSE(start(w));
    EXPECT_TRUE(w.Memo1->toPlainText().contains(QLatin1String("T14Q"))) << w.Memo1->toPlainText().toStdString();
    // The catalogue equals that of a clean run: the good group after the refused one was written,
    // and so were the two levels below it.
    EXPECT_EQ(codes(), QStringLiteral("T14P:1:Fékek|T14P01:2:Első fék|T14P0103:3:Tárcsa|T14P010305:4:Féktárcsa csere"));
    EXPECT_TRUE(w.Button1->isEnabled());
    EXPECT_EQ(w.Button1->text(), QStringLiteral("Ok"));
    // The button now has a second role: with the caption Ok, a click accepts the window.
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

TEST_F(IvecoImportWindow, AMissingFileOrANonCharacterFieldStopsTheRunBeforeTheLaterSteps)
{
    // The file is taken away after the set-up wrote it, so the steps before it still succeed.
    ASSERT_TRUE(QFile::remove(m_dir.filePath(QStringLiteral("GRUPPI.DBF"))));
    {
        // The inner block destroys this window before the second one is created.
        Tiveco_labour_imort_Form w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_FALSE(start(w));
        EXPECT_TRUE(dialogs.messages().constLast().contains(m_dir.filePath(QStringLiteral("GRUPPI.DBF"))))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(codes(), QStringLiteral("T14P:1:Fékek")); // COMP_DES and MODELLI were not read
        EXPECT_FALSE(w.Button1->isEnabled());
        // The step shown is the one where the run stopped, which tells the user which file to look
        // at.
        EXPECT_EQ(w.Edit1->text(), QStringLiteral("GRUPPI.DBF"));
    }
    // The product field is declared numeric here. Its content would pass as text, so it is the
    // type in the descriptor that causes the refusal.
    write("GRUPPI.DBF", dbfTable({{"C_LINGUA", 'C', 2}, {"C_PROD", 'N', 4}, {"C_GRUP", 'C', 2}, {"DESCR", 'C', 30}},
                                 {{"17", "1234", "01", "x"}}));
    Tiveco_labour_imort_Form w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(start(w));
    // The message names the offending field.
    EXPECT_TRUE(dialogs.messages().constLast().contains(QLatin1String("C_PROD"))) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(codes(), QStringLiteral("T14P:1:Fékek"));
}

TEST_F(IvecoImportWindow, StopEndsTheRunAfterTheCurrentRecord)
{
    // A car type that is in none of the files. Its deleted mark must still be empty at the end,
    // which shows that the stopped run did not reach a step that would set it.
    serverSql(QStringLiteral("insert into car_type (cartype_id, code, description) values (14801, 'T14K', 'Kept')"));
    Tiveco_labour_imort_Form w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Pressed while the first record's messages are processed.
    QTimer::singleShot(0, &w, [&w] { QTest::mouseClick(w.Button2, Qt::LeftButton); });
    // The timer above has to be set first, because this call does not return until the run has
    // ended.
    EXPECT_FALSE(start(w));
    EXPECT_EQ(w.Edit2->text(), QStringLiteral("1"));
    // The record being handled when Stop was pressed is completed: it is counted and its row is in
    // the table.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from temp_iveco_labour")), QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from car_type where cartype_id = 14801")),
              QStringLiteral("-"));
    EXPECT_FALSE(w.Button1->isEnabled());
}

TEST_F(IvecoImportWindow, NoMeansNothingIsEmptied)
{
    // A row left over from earlier shows whether the table was emptied, which the run would do
    // after Yes.
    serverSql(QStringLiteral("insert into temp_iveco_labour (ind_tempi, descr_op) values ('T14OLD', 'régi')"));
    Tiveco_labour_imort_Form w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The steps are written out here because the start helper answers Yes.
    w.edit7->setText(m_dir.path());
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from temp_iveco_labour where ind_tempi = 'T14OLD'")),
              QStringLiteral("1"));
    // The unchanged caption and the empty counter show that the window is still in its state
    // before a run.
    EXPECT_EQ(w.Button1->text(), QStringLiteral("Start"));
    EXPECT_TRUE(w.Edit2->text().isEmpty());
}

} // namespace
