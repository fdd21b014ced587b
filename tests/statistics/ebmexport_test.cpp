// The statistics workbook: the cell table, the error list and the file names, and the
// export window over the reference server with the file-based workbook package: the
// Start button's enabling, the refusals, the error list beside the workbook and the
// figures in their cells.

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "controls/zstdctrls.h"
#include "office/ovproviders.h"
#include "office/workbookfile.h"
#include "shell/moduleopeners.h"
#include "statistics/common/statisticsmodule.h"
#include "statistics/core/ebmworkbook.h"
#include "statistics/ebm/bmiparameters.h"
#include "statistics/ebm/ebmexport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <set>

using namespace choosertest;
using namespace qiro::statistics;

namespace {

// Pins the cell table to fixed counts, so a cell added, dropped or moved to another sheet fails
// here first. It also checks that no two cells share a place on a sheet and that addresses are in
// lower case.
TEST(EbmCells, TheTableHoldsEveryCellOnItsSheet)
{
    const QList<TEbmCell> &cells = EbmCells();
    EXPECT_EQ(cells.size(), 596);
    std::map<int, int> perSheet;
    std::set<QString> codes, addresses;
    for (const TEbmCell &c : cells) {
        ++perSheet[c.sheet];
        // Counted together with its department, so a code used by two departments counts twice,
        // while the several values of one code count once. The 596 cells come down to 262 such
        // names.
        codes.insert(c.department + u'.' + c.code);
        // The insert's second is false when the sheet and address pair is already in the set, so
        // two cells aimed at the same place fail here with that place printed.
        EXPECT_TRUE(addresses.insert(QString::number(c.sheet) + u'!' + c.address).second)
            << c.sheet << " " << c.address.toStdString();
        // The run test below derives the column number as the letter minus 'a' plus one, so an
        // upper-case letter would give a negative column in its expected figure.
        EXPECT_EQ(c.address, c.address.toLower());
    }
    EXPECT_EQ(codes.size(), 262u);
    // The whole map is compared, so a cell on a sheet without an entry, such as 1 or 8, fails even
    // if the total still fits. The counts add up: 348 + 70 + 42 + 66 + 58 + 8 + 4 = 596.
    EXPECT_EQ(perSheet, (std::map<int, int>{{2, 348}, {3, 70}, {4, 42}, {5, 66}, {6, 58}, {7, 8}, {11, 4}}));
    // Spot checks of the table: a second variant and the last sheet of the new vehicles.
    auto find = [&](const char *code, const char *value) {
        // The first match in table order wins and the department is not looked at, so this suits
        // only pairs of code and value that are known well enough to spot check.
        for (const TEbmCell &c : cells)
            if (c.code == QLatin1String(code) && c.value == QLatin1String(value))
                return QString::number(c.sheet) + u'!' + c.address;
        // A pair the table does not hold gives an empty text, which fails the comparison instead
        // of stopping the test.
        return QString();
    };
    EXPECT_EQ(find("C10b", "netto"), QStringLiteral("3!h25"));
    EXPECT_EQ(find("C10b", "elabe"), QStringLiteral("3!i25"));
    EXPECT_EQ(find("L81", "remain"), QStringLiteral("11!e136"));
    EXPECT_EQ(find("F1", "invtime"), QStringLiteral("5!m5"));
    EXPECT_EQ(find("H18", "count"), QStringLiteral("7!c37"));
}

TEST(EbmWorkbook, FileNamesAndPeriodTexts)
{
    // The folder's closing slash must not be doubled. The error list's name drops a final ".xls"
    // and nothing else: "ebm.xls" gives "ebm_errors.txt", but "ebm.xlsx" keeps its ending and
    // gives "ebm.xlsx_errors.txt". A name without an ending gets none added.
    const struct
    {
        const char *folder, *name, *workbook, *errors;
    } cases[] = {
        {"/stat", "ebm.xls", "/stat/ebm.xls", "/stat/ebm_errors.txt"},
        {"/stat/", "ebm.xls", "/stat/ebm.xls", "/stat/ebm_errors.txt"},
        {"/stat", "stat2024", "/stat/stat2024", "/stat/stat2024_errors.txt"},
        {"/stat", "ebm.xlsx", "/stat/ebm.xlsx", "/stat/ebm.xlsx_errors.txt"},
    };
    for (const auto &c : cases) {
        const QString workbook = EbmWorkbookPath(QString::fromLatin1(c.folder), QString::fromLatin1(c.name));
        EXPECT_EQ(workbook, QString::fromLatin1(c.workbook));
        EXPECT_EQ(EbmErrorListPath(workbook), QString::fromLatin1(c.errors));
    }
    // One day taken as both ends must cover itself wholly, from 00:00:00 to 23:59:59. A month
    // below ten shows that the parts are padded to two digits.
    const QDate day(2027, 2, 28);
    EXPECT_EQ(EbmPeriodFrom(day), QStringLiteral("2027.02.28 00:00:00"));
    EXPECT_EQ(EbmPeriodTo(day), QStringLiteral("2027.02.28 23:59:59"));
}

// Turns a JSON literal into the variant form the workbook functions take. The check inside must be
// an EXPECT, since an ASSERT returns without a value and cannot stand in a function that returns
// one; after a bad literal the caller therefore goes on with whatever v holds.
QVariant Reply(const char *json)
{
    QVariant v;
    EXPECT_TRUE(JsonParseVar(QString::fromUtf8(json), v));
    return v;
}

// The list gives each member with a count above zero a heading, then one line for each row,
// indented by four spaces. Every line ends in LF and then CR, in that order, and the comparisons
// below are exact about it.
TEST(EbmWorkbook, TheErrorListHasAHeadingPerMemberAndLfCrLines)
{
    // Six members without rows give an empty text, with no headings left standing.
    const char *empty = R"({"ncar_modell":{"rowcount":0,"rows":[]},"ncar_costs":{"rowcount":0,"rows":[]},
        "ucar_costs":{"rowcount":0,"rows":[]},"part_costs":{"rowcount":0,"rows":[]},
        "service_costs":{"rowcount":0,"rows":[]},"body_costs":{"rowcount":0,"rows":[]}})";
    EXPECT_EQ(EbmErrorList(Reply(empty)), QString());
    const char *one = R"({"ncar_modell":{"rowcount":1,"rows":[["X"]]},"ncar_costs":{"rowcount":0,"rows":[]},
        "ucar_costs":{"rowcount":0,"rows":[]},"part_costs":{"rowcount":0,"rows":[]},
        "service_costs":{"rowcount":0,"rows":[]},"body_costs":{"rowcount":0,"rows":[]}})";
    EXPECT_EQ(EbmErrorList(Reply(one)), QStringLiteral("Új gépkocsi modellek\n\r    X\n\r"));
    // The heading follows rowcount and not the rows: ncar_costs counts 3 but brings no rows, and
    // still gets its heading. Only the first column of a row is listed, so ["A1","x"] gives "A1".
    const char *two = R"({"ncar_modell":{"rowcount":0,"rows":[]},"ncar_costs":{"rowcount":3,"rows":[]},
        "ucar_costs":{"rowcount":0,"rows":[]},"part_costs":{"rowcount":0,"rows":[]},
        "service_costs":{"rowcount":0,"rows":[]},"body_costs":{"rowcount":2,"rows":[["A1","x"],["B2"]]}})";
    EXPECT_EQ(EbmErrorList(Reply(two)),
              QStringLiteral("Új gépkocsi jogcímek\n\rKarosszéria műhely költségek\n\r    A1\n\r    B2\n\r"));
}

// Builds a reply that answers every cell with 7.5, takes one department, code or value out of it,
// and checks both results of EbmCellValues: the names reported as lacking and the zeros put in
// their cells.
TEST(EbmWorkbook, WhatTheReplyLacksIsListedOnceAndGivesZero)
{
    // One department of every cell, each code and value given, so that a case can take
    // one away.
    const QList<TEbmCell> &cells = EbmCells();
    const auto whole = [&](const QString &skipDepartment, const QString &skipCode, const QString &skipValue) {
        QVariant reply;
        JsonNewObject(reply);
        for (const QString &department : EbmDepartments()) {
            // The department gets no member at all, so it should be reported by its bare name and
            // not once for each of its codes.
            if (department == skipDepartment)
                continue;
            QVariant codes;
            JsonNewObject(codes);
            for (const TEbmCell &c : cells) {
                if (c.department != department || c.code == skipCode)
                    continue;
                // Several cells share a code, each with its own value name. The code's object is
                // read back and extended; starting a new one for each cell would keep just the
                // last value.
                QVariant values = JsonReadVar(codes, c.code);
                if (!values.isValid())
                    JsonNewObject(values);
                // The code's object stays in the reply even when this value is left out, so the
                // lacking name has all three parts: department, code and value.
                if (c.value != skipValue)
                    JsonPut(values, c.value, 7.5);
                JsonPut(codes, c.code, values);
            }
            JsonPut(reply, department, codes);
        }
        return reply;
    };
    const struct
    {
        const char *department, *code, *value;
        // The names in the order they should be reported. The largest lacking part is named: a
        // department alone, or department and code when the department is there.
        QStringList missing;
    } cases[] = {
        {"", "", "", {}},
        {"rent", "", "", {QStringLiteral("rent")}},
        {"", "D39", "", {QStringLiteral("part.D39")}},
        {"ucar", "D39", "", {QStringLiteral("ucar"), QStringLiteral("part.D39")}},
        {"", "", "tamogatas", {}}, // filled below from the cells that read it
    };
    for (const auto &c : cases) {
        const QString department = QString::fromLatin1(c.department), code = QString::fromLatin1(c.code),
                      value = QString::fromLatin1(c.value);
        QStringList expected = c.missing;
        // The names are gathered in table order and without repeats, because the lists are
        // compared element by element and a value read by two cells must be named once.
        if (!value.isEmpty())
            for (const TEbmCell &cell : cells)
                if (cell.value == value &&
                    !expected.contains(cell.department + u'.' + cell.code + u'.' + value))
                    expected << cell.department + u'.' + cell.code + u'.' + value;
        // A leftover entry goes in on purpose: the function has to empty the list before it fills
        // it, or "stale" would show up in the comparison.
        QStringList missing{QStringLiteral("stale")};
        const QList<double> values = EbmCellValues(whole(department, code, value), missing);
        EXPECT_EQ(missing, expected) << c.department << " " << c.code << " " << c.value;
        // The loop below reads the values by the cell's index, so a shorter list must stop the
        // test here.
        ASSERT_EQ(values.size(), cells.size());
        int zeros = 0;
        for (int i = 0; i < cells.size(); ++i) {
            // Mirrors the three ways in which whole() leaves something out. Exact comparison is
            // fine for these doubles, since 7.5 and 0 have exact binary forms.
            const bool lacking = cells.at(i).department == department || cells.at(i).code == code ||
                                 cells.at(i).value == value;
            EXPECT_EQ(values.at(i), lacking ? 0.0 : 7.5) << cells.at(i).address.toStdString();
            zeros += lacking ? 1 : 0;
        }
        // Zeros and reported names must come together. A case that names a department or code no
        // cell uses would have an expected name but no zero, and fails here.
        EXPECT_EQ(zeros > 0, !expected.isEmpty()) << c.department << " " << c.code << " " << c.value;
    }
    QStringList missing{QStringLiteral("stale")};
    // A reply that is no object at all gives a zero for every cell but names nothing; the list is
    // still emptied.
    EXPECT_EQ(EbmCellValues(QVariant(), missing), QList<double>(cells.size(), 0.0));
    EXPECT_TRUE(missing.isEmpty());
}

// Gives each test a logged-in session, the statistics module registered and a temporary folder of
// its own for the workbook and the error list.
class EbmExportTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test tries to export
        // into a folder that was not made.
        ASSERT_TRUE(folder.isValid());
        RegisterStatisticsModule();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // The number in a cell of the written workbook (sheet counted from 1).
    static QVariant cell(const qiro::office::WorkbookData &data, int sheet, const QString &address)
    {
        int col = 0, row = 0;
        if (sheet > int(data.sheets.size()) || !qiro::office::WorkbookParseCell(address, col, row))
            return QStringLiteral("<none>");
        const qiro::office::WorkbookCell *c = data.sheets[size_t(sheet - 1)]->Cell(row, col);
        return c ? c->value : QVariant();
    }

    // Removed with its contents when the fixture object is destroyed after the test.
    QTemporaryDir folder;
};

TEST_F(EbmExportTest, StartNeedsBothFieldsAndAMissingSpreadsheetIsRefused)
{
    // withName, withBoth and cleared start as the opposite of what is expected, so they fail their
    // checks if the handler never gets to set them.
    bool atStart = true, withName = true, withBoth = false, cleared = true;
    QStringList refusals;
    // Set up before the window is opened, because the opening call returns only once the window is
    // closed; the reject at the end of the handler is what lets the test go on.
    OnModal<Tebm_export_frm> user([&](Tebm_export_frm *w) {
        atStart = w->button1->isEnabled();
        // Emptied first, so that the file name is the only field filled when the button is
        // checked.
        w->e_outputdir->setText(QString());
        QTest::keyClicks(w->e_file_name, QStringLiteral("ebm.xls"));
        withName = w->button1->isEnabled();
        w->e_outputdir->setText(folder.path());
        withBoth = w->button1->isEnabled();
        // The window starts on the Office package, which this system does not have.
        QTest::mouseClick(w->button1, Qt::LeftButton);
        refusals = dialogs.messages();
        w->e_file_name->clear();
        cleared = w->button1->isEnabled();
        w->reject();
    });
    // Goes through the opener's registered name, where the other tests call ShowEbmExport
    // directly, so the name itself is covered too.
    ASSERT_TRUE(
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_ebm_export"), {}, QStringLiteral("statistics")));
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(withName);
    EXPECT_TRUE(withBoth);
    EXPECT_FALSE(cleared);
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Nincs \"Táblázatkezelő\" alkalmazás telepítve.")});
    // The refusal has to come before any file is made: neither a workbook nor an error list may be
    // left in the folder.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    // The folder is kept for the user.
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("ebm_exp_dir"), QString()),
              folder.path());
}

TEST_F(EbmExportTest, ARunListsTheUnassignedItemsAndFillsTheCells)
{
    // A model of the session's brand without a category, and a stale error list to replace.
    serverSql(QStringLiteral("update ncar_model set bmi_model_category = null where model_id = 7"));
    const QString errors = QDir(folder.path()).filePath(QStringLiteral("ebm_errors.txt"));
    {
        // The block closes the file, and so flushes it, before the window replaces it. Its 4096
        // bytes are more than the new list takes, which lets the size check below tell replacing
        // from appending.
        QFile stale(errors);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(4096, 'x'));
    }
    QStringList messages;
    bool parametersOpened = false;
    QString caption;
    OnModal<Tebm_export_frm> user([&](Tebm_export_frm *w) {
        w->Provider->SetOfficeKind(ovWorkbookFile);
        w->e_outputdir->setText(folder.path());
        QTest::keyClicks(w->e_file_name, QStringLiteral("ebm.xls"));
        // The parameters window opens during the click on Start, while the outer handler is still
        // running, so its own handler has to be in place before that click.
        OnModal<Tbmi_parameters_frm> parameters([&](Tbmi_parameters_frm *p) {
            parametersOpened = true;
            dialogs.answerNext(mrNo);
            p->reject();
        });
        QTest::mouseClick(w->button1, Qt::LeftButton);
        messages = dialogs.messages();
        // Taken after the run and before the window closes: a finished run leaves "Ok" on the
        // button, while the refused write in the last test leaves "Indítás".
        caption = w->button1->text();
        w->reject();
    });
    ShowEbmExport();
    ASSERT_TRUE(user.answered());
    // The two messages below are read by index, so fewer than two must stop the test.
    ASSERT_GE(messages.size(), 2) << messages.join(u'|').toStdString();
    EXPECT_TRUE(
        messages.at(0).startsWith(QStringLiteral("Az alábbi új jármű modellek illetve jogcímek nincsenek "
                                                 "besorolva EBM jármű kastágóriához:\n\rÚj gépkocsi "
                                                 "modellek\n\r")))
        << messages.at(0).toStdString();
    EXPECT_TRUE(messages.at(0).contains(QStringLiteral("    Fiesta\n\r"))) << messages.at(0).toStdString();
    EXPECT_EQ(messages.at(1), QStringLiteral("A hibalista a %1 fájlba mentve.").arg(errors));
    EXPECT_TRUE(parametersOpened);
    EXPECT_EQ(caption, QStringLiteral("Ok"));
    QFile list(errors);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray bytes = list.readAll();
    // One byte a letter, in the program's single-byte code page, whatever the machine's locale.
    EXPECT_TRUE(bytes.startsWith("\xDAj g\xE9pkocsi modellek\n\r")) << bytes.left(40).toHex().toStdString();
    EXPECT_LT(bytes.size(), 4096); // the stale file was replaced, not appended to

    qiro::office::WorkbookData data;
    qiro::office::ReadWorkbookFile(QDir(folder.path()).filePath(QStringLiteral("ebm.xls")), data);
    ASSERT_EQ(data.sheets.size(), 11u);
    // Each seeded figure is its cell's sheet, row and column; every cell holds a number.
    int checked = 0;
    for (const TEbmCell &c : EbmCells()) {
        const QVariant v = cell(data, c.sheet, c.address);
        int col = 0, row = 0;
        qiro::office::WorkbookParseCell(c.address, col, row);
        // For "h25" on sheet 3 this is 300000 + 25 * 100 + 8 = 302508. No two places share a
        // figure, so a value written to a neighbouring cell is noticed. It relies on addresses
        // having one column letter.
        const double expected =
            c.sheet * 100000.0 + (c.address.mid(1).toInt()) * 100 + (c.address.at(0).unicode() - 'a' + 1);
        ASSERT_TRUE(v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                    v.typeId() == QMetaType::LongLong)
            << c.sheet << " " << c.address.toStdString() << " " << v.toString().toStdString();
        EXPECT_DOUBLE_EQ(v.toDouble(), expected) << c.sheet << " " << c.address.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 596);
    // The first sheet is not written.
    EXPECT_FALSE(cell(data, 1, QStringLiteral("c5")).isValid());
}

TEST_F(EbmExportTest, ADepartmentOrCodeTheServerLacksIsToldOnceForTheRun)
{
    // With every model in a category and the cost codes gone there is nothing to list as
    // unassigned, so no error list messages mix with the two expected below.
    serverSql(
        QStringLiteral("update ncar_model set bmi_model_category = 1 where bmi_model_category is null"));
    serverSql(QStringLiteral("delete from ebm_cost_code"));
    // Takes away a whole department and a single code of another one, so that both forms of name
    // appear in the message.
    serverSql(QStringLiteral("delete from ebm_stat_value where department = 'rent' or "
                             "(department = 'part' and code = 'D39')"));
    QStringList messages;
    OnModal<Tebm_export_frm> user([&](Tebm_export_frm *w) {
        w->Provider->SetOfficeKind(ovWorkbookFile);
        w->e_outputdir->setText(folder.path());
        QTest::keyClicks(w->e_file_name, QStringLiteral("ebm.xls"));
        // Queued before the click, as the question about unfilled settings comes up during the
        // run; No goes on without opening them.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->button1, Qt::LeftButton);
        messages = dialogs.messages();
        w->reject();
    });
    ShowEbmExport();
    ASSERT_TRUE(user.answered());
    // The settings question, then one message for every lacking name.
    EXPECT_EQ(messages,
              (QStringList{QStringLiteral("Nincs minden statisztika paraméter kitöltve! Megnyitja a "
                                          "kitöltetlen beállításokat?"),
                           QStringLiteral("A statisztika válaszából hiányzik, 0 került a helyére: "
                                          "part.D39, rent")}));
    qiro::office::WorkbookData data;
    qiro::office::ReadWorkbookFile(QDir(folder.path()).filePath(QStringLiteral("ebm.xls")), data);
    ASSERT_EQ(data.sheets.size(), 11u);
    int zeros = 0;
    for (const TEbmCell &c : EbmCells()) {
        // D39 is matched without its department. That works because the table uses it under "part"
        // alone, as the case in the reply test shows by expecting just "part.D39".
        const bool lacking = c.department == QLatin1String("rent") || c.code == QLatin1String("D39");
        const double expected = lacking ? 0.0
                                        : c.sheet * 100000.0 + (c.address.mid(1).toInt()) * 100 +
                                              (c.address.at(0).unicode() - 'a' + 1);
        EXPECT_DOUBLE_EQ(cell(data, c.sheet, c.address).toDouble(), expected) << c.address.toStdString();
        zeros += lacking ? 1 : 0;
    }
    // More than one cell got a zero although a single message was shown, so the message is per run
    // and not per cell.
    EXPECT_GT(zeros, 1);
}

TEST_F(EbmExportTest, AWorkbookPathThatIsALinkIsNotWritten)
{
    const QString target = QDir(folder.path()).filePath(QStringLiteral("other.txt"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    // The workbook's name leads to other.txt, so a write that followed the link would change that
    // file's "keep".
    ASSERT_TRUE(QFile::link(target, QDir(folder.path()).filePath(QStringLiteral("ebm.xls"))));
    serverSql(
        QStringLiteral("update ncar_model set bmi_model_category = 1 where bmi_model_category is null"));
    serverSql(QStringLiteral("delete from ebm_cost_code"));
    QStringList messages;
    QString caption;
    OnModal<Tebm_export_frm> user([&](Tebm_export_frm *w) {
        w->Provider->SetOfficeKind(ovWorkbookFile);
        w->e_outputdir->setText(folder.path());
        QTest::keyClicks(w->e_file_name, QStringLiteral("ebm.xls"));
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->button1, Qt::LeftButton);
        messages = dialogs.messages();
        caption = w->button1->text();
        w->reject();
    });
    ShowEbmExport();
    ASSERT_TRUE(user.answered());
    // Searched for among all messages, since the settings question is shown in the same run.
    EXPECT_TRUE(
        messages.contains(QStringLiteral("A fájl (%1) foglalt, vagy a mappa írásvédett, ezért nem írható")
                              .arg(QDir(folder.path()).filePath(QStringLiteral("ebm.xls")))))
        << messages.join(u'|').toStdString();
    EXPECT_EQ(caption, QStringLiteral("Indítás"));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The refusal alone is not enough: the file behind the link must hold its four bytes
    // unchanged.
    EXPECT_EQ(f.readAll(), QByteArray("keep"));
}

} // namespace
