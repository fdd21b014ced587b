// The spreadsheet automation object over an office double that records what reached it: one
// workbook per object, shared when another object has it open, closed only by its opener,
// macros run in the workbook, and a lost office reported once as ExcelError.

#include "plugins/pricelist/core/excelenv.h"
#include "plugins/pricelist/core/excelobj.h"
#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/rangebrowsers.h"
#include "plugins/pricelist/ui/nuxoexceloptionsfrm.h"
#include "plugins/pricelist/core/vartree.h"
#include "plugins/pricelist/core/vchdataspace.h"
#include "plugins/pricelist/ade/adecompare.h"
#include "widgets/widgettestsupport.h"

#include "fakeoffice.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace pricelisttest;
using nuxo::ExcelError;
using nuxo::TExcelObj;

// The base brings the test folder with its workbook file, the log of calls and last, the office
// made most recently. Since it is a base class, it is ready before SetUp runs; a failed ASSERT
// there keeps the test body from running without a workbook.
class ExcelAutomation : public ::testing::Test, protected FakeOfficeScope
{
protected:
    void SetUp() override { ASSERT_TRUE(bookMade); }

    // Catches ExcelError and nothing else, so an exception of another type escapes and fails the
    // test. The fixed text for a call that did not throw makes the comparison fail readably.
    static QString MessageOf(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const ExcelError &e) {
            return e.Message();
        }
        return QStringLiteral("<no error>");
    }
};

TEST_F(ExcelAutomation, OpensRunsMacrosInTheWorkbookAndClosesWhatItOpened)
{
    {
        // The block ends the object's life inside the test, so what its destructor does can be
        // read from the log afterwards.
        TExcelObj xl;
        EXPECT_FALSE(xl.Connected());
        xl.Connect(false);
        ASSERT_TRUE(xl.Connected());
        EXPECT_TRUE(xl.CreatedExcel());
        // Connecting starts the office out of sight; it takes an opened workbook to show it.
        EXPECT_EQ(last->state, ovwsHidden);

        xl.OpenWorkbook(book);
        EXPECT_TRUE(xl.WorkbookOpen());
        EXPECT_TRUE(xl.OwnsWorkbook());
        EXPECT_EQ(xl.FileName(), book);
        // Opening shows the office.
        EXPECT_EQ(last->state, ovwsNormal);
        EXPECT_TRUE(last->AllowDocumentMacros);

        // A bare macro name is completed with "Standard.Module1.", while a name that already has
        // dots goes out as it is. An invalid variant counts as no argument: the calls here pass
        // none, one and two values on.
        EXPECT_DOUBLE_EQ(xl.RunMacro(QStringLiteral("GetScriptVersion"), {}, {}).toDouble(), 1.87);
        xl.RunMacro(QStringLiteral("GetRange"), QStringLiteral("Octavia"), {});
        xl.RunMacro(QStringLiteral("Basic.Tools.Both"), 1, 2);
        EXPECT_EQ(log.macros, QStringList({QStringLiteral("Standard.Module1.GetScriptVersion"),
                                           QStringLiteral("Standard.Module1.GetRange"),
                                           QStringLiteral("Basic.Tools.Both")}));
        EXPECT_EQ(log.macroArgs[0], QVariantList());
        EXPECT_EQ(log.macroArgs[1], QVariantList({QStringLiteral("Octavia")}));
        EXPECT_EQ(log.macroArgs[2], QVariantList({1, 2}));

        // The message carries the name the caller gave, without the added module, followed by the
        // office's own error text.
        const QString failed = MessageOf([&] { xl.RunMacro(QStringLiteral("Missing"), {}, {}); });
        EXPECT_TRUE(failed.startsWith(QStringLiteral("Error while trying to run a macro in Microsoft Excel\nMacro name: "
                                                     "Missing\n\nError \"")))
            << failed.toStdString();
        EXPECT_TRUE(failed.contains(QLatin1String("no such macro")));

        const QString copy = dir.filePath(QStringLiteral("masolat.xls"));
        // Saving under another name makes that file the current one. Closing with true then saves
        // once more to it, which is why the copy appears twice in the log.
        xl.SaveWorkbook(copy);
        EXPECT_EQ(xl.FileName(), copy);
        xl.CloseWorkbook(true);
        EXPECT_EQ(log.savedAs, QStringList({copy, copy}));
        EXPECT_FALSE(xl.WorkbookOpen());
        EXPECT_TRUE(xl.FileName().isEmpty());
        EXPECT_EQ(log.closed, 1);
        // The object is still there but has no workbook, so both calls are refused with a text of
        // their own before the office is asked.
        EXPECT_EQ(MessageOf([&] { xl.SaveWorkbook(copy); }),
                  QStringLiteral("Cannot save in Microsoft Excel, because no file is opened."));
        EXPECT_EQ(MessageOf([&] { xl.RunMacro(QStringLiteral("GetScriptVersion"), {}, {}); }),
                  QStringLiteral("Cannot run macro in Microsoft Excel, because no file is opened."));
        // Opened again and left open on purpose, to give the destructor something to close: the
        // count of closed workbooks goes from one to two.
        xl.OpenWorkbook(book);
    }
    // Freed: the workbook closed unsaved and the office let go of, not stopped (other
    // documents of the program share it).
    EXPECT_EQ(log.closed, 2);
    EXPECT_EQ(log.quit, 0);
    EXPECT_EQ(log.released, 1);
}

TEST_F(ExcelAutomation, AWorkbookOpenInAnotherObjectIsSharedAndLeftOpen)
{
    TExcelObj first;
    first.OpenWorkbook(book);
    // last moves on whenever another office is made, so the first one is kept by a pointer of its
    // own.
    TFakeOffice *firstOffice = last;
    {
        TExcelObj second;
        // Another case of the path names the same workbook.
        QString other = book;
        other.replace(QStringLiteral("arlista"), QStringLiteral("ARLISTA"));
        second.OpenWorkbook(other);
        // The second object borrows the office and the workbook of the first. Having opened
        // neither, it reports no ownership and no file name, yet it can run macros in the
        // workbook.
        EXPECT_FALSE(second.CreatedExcel());
        EXPECT_TRUE(second.WorkbookOpen());
        EXPECT_FALSE(second.OwnsWorkbook());
        EXPECT_TRUE(second.FileName().isEmpty());
        // One opening for two objects: the second call found the workbook open and did not send
        // another.
        EXPECT_EQ(log.opened, 1);
        second.RunMacro(QStringLiteral("GetScriptVersion"), {}, {});
        EXPECT_EQ(log.macros.size(), 1);
    }
    // The second object neither closed the workbook nor let go of the office.
    EXPECT_EQ(log.closed, 0);
    EXPECT_EQ(log.released, 0);
    // Leaving the block destroyed the borrower, and the owner must still be able to work.
    EXPECT_TRUE(firstOffice->docOpen);
    EXPECT_TRUE(first.IsAlive());
}

// Each round opens a workbook, breaks one part of the office behind the object's back and calls
// IsSaved, which has to notice the loss before it can answer.
TEST_F(ExcelAutomation, ALostOfficeIsReportedOnceAndForgotten)
{
    enum Loss { OfficeGone, WorkbookGone, WorkbookUnreadable };
    struct Case
    {
        const char *name;
        Loss loss;
        const char *message;
        // A check that raises names its cause after the text.
        const char *cause;
    };
    const Case cases[] = {
        {"office gone", OfficeGone, "Fatal error, lost connection to Microsoft Excel", nullptr},
        {"workbook gone", WorkbookGone, "Fatal error, lost connection to a Microsoft Excel Workbook", nullptr},
        {"workbook unreadable", WorkbookUnreadable, "Fatal error, lost connection to a Microsoft Excel Workbook",
         "document gone away"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TExcelObj xl;
        xl.OpenWorkbook(book);
        if (c.loss == OfficeGone)
            last->lost = true;
        else if (c.loss == WorkbookGone)
            last->docOpen = false;
        else
            last->docCheckFails = true;
        // Losing the office takes the workbook with it, so both are forgotten. Losing the workbook
        // alone leaves the connection standing, and Connected() must stay true.
        const bool loseApp = c.loss == OfficeGone;
        const QString message = MessageOf([&] { xl.IsSaved(); });
        // A check that simply answers "gone" gives the bare text, compared in full. A check that
        // raises adds its own error after a blank line, so there the beginning and the cause are
        // looked for separately.
        if (!c.cause) {
            EXPECT_EQ(message, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.message) + QStringLiteral("\n\nError \"")))
                << message.toStdString();
            EXPECT_TRUE(message.contains(QLatin1String(c.cause))) << message.toStdString();
        }
        EXPECT_FALSE(xl.WorkbookOpen());
        EXPECT_EQ(xl.Connected(), !loseApp);
        // Once reported, the next call finds nothing to check.
        EXPECT_FALSE(xl.IsSaved());
    }
}

// Showing takes two steps, visibility first and window state second. A hidden office fails at the
// first. A minimised one is visible already, so the first step has nothing to do and the failure
// comes from the second.
TEST_F(ExcelAutomation, ShowingNamesTheStepThatFailed)
{
    struct Case
    {
        TOVWindowState state;
        const char *message;
    };
    const Case cases[] = {
        {ovwsHidden, "Error while setting Microsoft Excel to visible\n\nError \""},
        {ovwsMinimized, "Error while setting window state in Microsoft Excel\n\nError \""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        TExcelObj xl;
        xl.Connect(false);
        last->state = c.state;
        last->windowFails = true;
        const QString message = MessageOf([&] { xl.ShowExcel(); });
        EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.message))) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String("window refused"))) << message.toStdString();
        // The failure must not spoil the object: with the obstacle gone the same call succeeds and
        // ends in the normal window state.
        last->windowFails = false;
        xl.ShowExcel();
        EXPECT_EQ(last->state, ovwsNormal);
    }
}

TEST_F(ExcelAutomation, NewWorkbooksComeFromTheTemplateAndAMissingFileIsRefused)
{
    const QString templateFile = dir.filePath(QStringLiteral("ZPLTemplate_01_typ.xlt"));
    QFile t(templateFile);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    // An empty file is enough, since the template has to exist on disk but the test's office does
    // not read its contents.
    t.close();
    TExcelObj xl;
    xl.NewWorkbook(templateFile);
    EXPECT_EQ(log.created, 1);
    EXPECT_TRUE(xl.WorkbookOpen());
    // A workbook made from a template has no file of its own yet. Were the template's name
    // reported here, a later save could overwrite the template.
    EXPECT_TRUE(xl.FileName().isEmpty());
    const QString missing = dir.filePath(QStringLiteral("nincs.xls"));
    const QString text = MessageOf([&] { xl.OpenWorkbook(missing); });
    EXPECT_TRUE(text.startsWith(QStringLiteral("Error while opening a Microsoft Excel file:\n") + missing))
        << text.toStdString();
    // The template's workbook was closed before the open was tried.
    EXPECT_EQ(log.closed, 1);
    // The failed open does not bring the earlier workbook back: the object is left with none.
    EXPECT_FALSE(xl.WorkbookOpen());

    // An office that cannot be made shows as an empty pointer from the factory, which Connect has
    // to turn into an ExcelError. The object xl got its office earlier and is not affected.
    TExcelObj::OfficeFactory() = [] { return std::unique_ptr<TOVAbstractOffice>(); };
    TExcelObj none;
    EXPECT_TRUE(MessageOf([&] { none.Connect(false); }).startsWith(QStringLiteral("Error while trying to open Microsoft Excel")));
    EXPECT_FALSE(none.Connected());
}

using ExcelWorkbookSource = ExcelAutomation;

// The alias gives the tests of the workbook source a suite name of their own over the same
// fixture. Here the version that the macro returns is compared after rounding to two decimals, so
// 1.869 is accepted as 1.87 while 1.86 and 1.88 are refused in both directions.
TEST_F(ExcelWorkbookSource, OpensOnlyAWorkbookWhoseMacrosSpeakVersion187)
{
    // A code of 0 means that the workbook must open. Otherwise code and text are those of the
    // expected ENUXOError; the text is the version found, or empty if the macro gave none.
    struct Case
    {
        const char *name;
        QVariant version;
        int code;
        QString text;
    };
    const Case cases[] = {
        {"1.87", 1.87, 0, {}},
        {"1.869 rounds to 1.87", 1.869, 0, {}},
        {"1.86", 1.86, nuxo::nuxoerr::UnsupportedScript, QStringLiteral("1.86")},
        {"1.88", 1.88, nuxo::nuxoerr::UnsupportedScript, QStringLiteral("1.88")},
        {"no version macro", QVariant(), nuxo::nuxoerr::NoScript, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the engine opens, because Open is what asks the workbook for its version.
        log.scriptVersion = c.version;
        nuxo::TExcelSourceEngine engine;
        engine.Create();
        nuxo::TExcelSourceInfo info(nullptr);
        info.FileName = book;
        // The file name has to be in info by now. Handing it over connects the office, but the
        // workbook is not opened until Open.
        engine.SetInfo(&info);
        EXPECT_TRUE(engine.Env()->Excel()->Connected());
        try {
            engine.Open();
            // Reached when Open did not throw, so a case that expects an error fails here.
            EXPECT_EQ(c.code, 0) << "opened";
            EXPECT_TRUE(engine.Opened);
            EXPECT_EQ(engine.Env()->State, 1);
            // Opening reads no vehicles; that is left to PrepareModels.
            EXPECT_FALSE(engine.HasData());
            EXPECT_TRUE(engine.IsAlive());
            EXPECT_DOUBLE_EQ(engine.Env()->PriceListValidFrom(), 46388.0);
            EXPECT_EQ(engine.Env()->PriceListVersion(), QStringLiteral("2027/1"));
            engine.Close();
            EXPECT_FALSE(engine.Env()->Excel()->Connected());
        } catch (const nuxo::ENUXOError &e) {
            EXPECT_EQ(e.Code(), c.code);
            EXPECT_EQ(e.Message(), c.text);
            // A refused workbook must not leave the engine looking open.
            EXPECT_FALSE(engine.Opened);
        }
    }
}

TEST_F(ExcelWorkbookSource, ChoosingRefusesANameWithAnApostropheAndKeepsTheFolder)
{
    // The options are shared by the whole program, so the two values this test changes are noted
    // here and put back at its end.
    nuxo::TZAOptions &options = nuxo::GlobalOptions();
    const QString folder = options.XLDir;
    const bool useWork = options.XLUseWorkDir;
    options.XLUseWorkDir = false;
    QString answer;
    // Takes the place of the file dialog and returns whatever answer holds at the moment of the
    // call, so each step sets answer first. The function refers to a local variable and is
    // therefore removed before the test ends.
    nuxo::FileChooser() = [&](const QString &filter, const QString &, bool mustExist) {
        EXPECT_TRUE(filter.contains(QLatin1String("*.xls")));
        EXPECT_TRUE(mustExist);
        return answer;
    };
    // Records the message boxes, so that a refusal can be checked without anyone having to press a
    // button.
    qiro::test::MessageDialogRecorder dialogs;
    nuxo::TExcelSourceInfo info(nullptr);

    answer = dir.filePath(QStringLiteral("o'neil.xls"));
    EXPECT_FALSE(info.Choose(nuxo::srImportSource));
    // The user is told of the refusal once, and the file name stays as it was.
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_EQ(dialogs.records()[0].DlgType, mtError);
    EXPECT_TRUE(info.FileName.isEmpty());

    // An empty name is how a cancelled dialog answers. That is no error: Choose returns false
    // without a message, so the number of records is still one at the end.
    answer = QString();
    EXPECT_FALSE(info.Choose(nuxo::srImportSource));

    answer = book;
    EXPECT_TRUE(info.Choose(nuxo::srImportSource));
    EXPECT_EQ(info.FileName, book);
    EXPECT_EQ(info.Caption(), QStringLiteral("arlista.xls"));
    // The folder of the accepted file is remembered with its closing slash.
    EXPECT_EQ(options.XLDir, dir.path() + QLatin1Char('/'));
    EXPECT_EQ(dialogs.records().size(), 1);

    // Applied to an environment of another kind the workbook is refused.
    ade::TADEnvironment other;
    // The plain environment has no workbook to receive the file, so ApplyTo must throw; getting
    // past the call is itself the failure.
    try {
        info.ApplyTo(&other);
        ADD_FAILURE() << "applied to a plain environment";
    } catch (const nuxo::ENUXOError &e) {
        EXPECT_EQ(e.Code(), nuxo::nuxoerr::WrongEnvironment);
    }
    nuxo::FileChooser() = nullptr;
    options.SetXLDir(folder);
    options.XLUseWorkDir = useWork;
}

TEST_F(ExcelWorkbookSource, CheckingTheRangeLogsEveryDataErrorWithItsCell)
{
    // The log lives in a space of its own, declared before the engines, so its entries outlast
    // each of them. The global pointer has to be cleared before this space goes.
    nuxo::TVchDataSpace logSpace;
    ade::TADArray *logArray = logSpace.NewObject<ade::TADArray>();
    nuxo::GlobalLogArray() = logArray;
    for (bool withError : {false, true}) {
        SCOPED_TRACE(withError);
        // Entries of the round before would otherwise be counted again.
        logArray->ItemList().clear();
        // The argument is the motor's power: 150 is valid, the word "sok" is no number and must
        // give exactly one entry.
        log.range = PriceListRange(withError ? QVariant(QStringLiteral("sok")) : QVariant(150));
        nuxo::TExcelSourceEngine engine;
        engine.Create();
        nuxo::TExcelSourceInfo info(nullptr);
        info.FileName = book;
        engine.SetInfo(&info);
        engine.Open();
        EXPECT_FALSE(engine.HasData());
        engine.PrepareModels();
        // Even with the bad power the range counts as read: a data error is logged and does not
        // stop the loading.
        EXPECT_TRUE(engine.HasData());
        // The models come from the read range, each with its model year chosen.
        ade::TADArray *models = engine.GetModels();
        // The count is asserted first because the next line takes the first item unasked, and its
        // static_cast would not notice a wrong class.
        ASSERT_EQ(models->Count(), 1);
        auto *octavia = static_cast<nuxo::TVchModel *>(models->Items(0));
        EXPECT_EQ(octavia->Name(), QStringLiteral("Octavia"));
        ASSERT_NE(octavia->YearWithFlag(1, 1), nullptr);
        EXPECT_EQ(octavia->YearWithFlag(1, 1)->Text(), QStringLiteral("2027"));
        ade::TADArray *types = engine.TypesOfModel(octavia);
        ASSERT_EQ(types->Count(), 1);
        EXPECT_EQ(static_cast<nuxo::TVchType *>(types->Items(0))->Name(), QStringLiteral("Style"));
        // Cleared (as when the other side closes), the read range gives its objects anew.
        engine.ClearData();
        // ClearData drops the objects but not the values read from the workbook, so preparing
        // again builds new ones from them. The model and type pointers taken above are stale from
        // here on, which is why the lists are fetched anew.
        engine.PrepareModels();
        ASSERT_EQ(engine.GetModels()->Count(), 1);
        EXPECT_EQ(engine.TypesOfModel(static_cast<nuxo::TVchModel *>(engine.GetModels()->Items(0)))->Count(), 1);
        EXPECT_TRUE(log.macros.contains(QStringLiteral("Standard.Module1.Delphi_GetVehicles")));
        // One entry although the models were prepared twice: building the objects again from the
        // same range does not log its errors a second time.
        ASSERT_EQ(logArray->Count(), withError ? 1 : 0);
        if (withError) {
            auto *entry = static_cast<ade::TADLogObject *>(logArray->Items(0));
            EXPECT_EQ(entry->GetCode(), 1);
            // The workbook the error was found in, then its cell.
            ASSERT_EQ(entry->RelatedCount(), 2);
            // The related items are of different classes, so dynamic_cast also checks that the
            // right kind stands in each place.
            auto *workbook = dynamic_cast<TExcelObj *>(entry->RelatedItem(0));
            ASSERT_NE(workbook, nullptr);
            EXPECT_EQ(workbook->FileName(), book);
            auto *where = dynamic_cast<nuxo::TLocationBrowser *>(entry->RelatedItem(1));
            ASSERT_NE(where, nullptr);
            EXPECT_EQ(where->Workbook, QStringLiteral("arlista.xls"));
            EXPECT_EQ(where->Sheet, QStringLiteral("Octavia"));
            // The motor's first column is D; the power is the next one, in the type's row.
            EXPECT_EQ(where->SelectedCell(), QStringLiteral("E5"));
        }
        engine.Close();
        EXPECT_FALSE(engine.HasData());
    }
    nuxo::GlobalLogArray() = nullptr;
}

// Runs one vehicle through the build with a different disagreement in each case. A disagreement is
// logged under its code but does not stop the build, so the vehicle is looked at in every round.
TEST_F(ExcelWorkbookSource, CheckingBuildsEveryTypeOnceAndLogsWhatTheBuildFinds)
{
    nuxo::TVchDataSpace logSpace;
    ade::TADArray *logArray = logSpace.NewObject<ade::TADArray>();
    nuxo::GlobalLogArray() = logArray;
    // The database's VAT of passenger cars, 27 %.
    nuxo::TCommonDataEngine common;
    auto *vat = common.DataSpace->NewObject<nuxo::TTax>();
    // The id matters: it is the key under which the engine's own space is later asked for the tax.
    vat->SetID(1);
    vat->SetValue(27);
    common.Taxes[0][0] = vat;
    // The last two members are derived from the code unless a case gives them. A code means one
    // entry. Features are 2 by default, 0 for code 14, where the type has no column, and 1 for
    // code 20, where the sunroof remains without a colour. They read earlier members, so the order
    // of declaration has to stay.
    struct Case
    {
        const char *name;
        QString headType;
        QVariantList prices;
        int code;
        QString colourModel = QStringLiteral("Octavia");
        QString secondColourKey = QString();
        int logged = code ? 1 : 0;
        int features = code == 14 ? 0 : (code == 20 ? 1 : 2);
    };
    // The net price is 1000, and with 27 % it gives 1270, so a gross of 1300 is logged as 25. The
    // vehicle's type is Style, so a heading of Ambition finds no column for it. In the last case
    // the repeats are logged but kept: the sunroof and four combinations make five features.
    const Case cases[] = {
        {"prices agree with the VAT", QStringLiteral("Style"), {800.0, 1000.0, 1270.0, 0.0}, 0},
        {"gross does not agree", QStringLiteral("Style"), {800.0, 1000.0, 1300.0, 0.0}, 25},
        {"the type has no feature column", QStringLiteral("Ambition"), {800.0, 1000.0, 1270.0, 0.0}, 14},
        {"no colours for the model or type", QStringLiteral("Style"), {800.0, 1000.0, 1270.0, 0.0}, 20,
         QStringLiteral("Fabia")},
        // Blocks of the model and of the type give one combination four times (two carpet
        // rows each): the three repeats are reported on the combination matrix.
        {"a colour combination given twice", QStringLiteral("Style"), {800.0, 1000.0, 1270.0, 0.0}, 23,
         QStringLiteral("Octavia"), QStringLiteral("Style"), 3, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logArray->ItemList().clear();
        log.range = PriceListRange(150, c.headType, c.prices, c.colourModel, c.secondColourKey);
        nuxo::TExcelSourceEngine engine;
        engine.Create();
        // Given before the models are prepared, since the price check during the build needs the
        // VAT.
        engine.SetCommonData(&common);
        nuxo::TExcelSourceInfo info(nullptr);
        info.FileName = book;
        engine.SetInfo(&info);
        engine.Open();
        engine.PrepareModels();
        // The case with repeats expects three entries, and the loop below wants the same code on
        // every one of them.
        ASSERT_EQ(logArray->Count(), c.logged);
        for (int i = 0; i < logArray->Count(); ++i)
            EXPECT_EQ(static_cast<ade::TADLogObject *>(logArray->Items(i))->GetCode(), c.code);
        // The vehicle is built all the same.
        auto *filter = engine.DataSpace->NewObject<nuxo::TVehicle>();
        ade::TADArray *vehicles = engine.DataSpace->NewObject<ade::TADArray>();
        vehicles->SetFilter(filter);
        engine.DataSpace->LoadArray(vehicles, true);
        // The filter has done its work and is taken off before the list is used as a plain result.
        vehicles->SetFilter(nullptr);
        ASSERT_EQ(vehicles->Count(), 1);
        auto *v = static_cast<nuxo::TVehicle *>(vehicles->Items(0));
        // Pointers are compared: the vehicle must refer to the very object that the engine's space
        // holds under id 1, not to another tax with the same value.
        EXPECT_EQ(v->Tax(), engine.DataSpace->FindByID(&nuxo::TTax::StaticClass(), 1));
        EXPECT_DOUBLE_EQ(v->GetPrice(nuxo::vch::PRICE_NET), 1000);
        // The sunroof and the colour combination; a type without a column has neither.
        EXPECT_EQ(v->Features()->Count(), c.features);
        // The list is an array of assignments: an assignment of its own is its filter and
        // names it, and the filter is no item of it.
        auto *listFilter = dynamic_cast<nuxo::TVchAsgFeature *>(v->Features()->GetFilter());
        ASSERT_NE(listFilter, nullptr);
        EXPECT_LT(listFilter->GetAsInteger(), 0);
        EXPECT_FALSE(v->Features()->ItemList().contains(listFilter));
        // The list's own name ends with the number of the vehicle it belongs to, so lists of
        // different vehicles can be told apart.
        EXPECT_EQ(v->Features()->FieldByIndex(1)->GetAsString(),
                  QStringLiteral("Array of TVchAsgFeature %1").arg(v->GetAsString()));
        engine.SetCommonData(nullptr);
    }
    nuxo::GlobalLogArray() = nullptr;
}

TEST_F(ExcelWorkbookSource, BuildingTheVehiclesOfSeveralModelsReportsEachModelAndItsTypes)
{
    nuxo::TVchDataSpace logSpace;
    nuxo::GlobalLogArray() = logSpace.NewObject<ade::TADArray>();
    // Three models of the same make, each with its one type.
    QVariantList range = PriceListRange(150).toList();
    // The range holds the models first and the common data last. Both are taken out, which leaves
    // it empty, and it is refilled in the same order: three models, then the common part.
    const QVariant common = range.takeLast();
    const QVariantList octavia = range.takeFirst().toList();
    for (const char *name : {"Octavia", "Fabia", "Kodiaq"}) {
        // A copy, so the pattern keeps its name and every round starts from the same model. The
        // name is the first element.
        QVariantList model = octavia;
        model[0] = QString::fromLatin1(name);
        // The wrapping is needed: adding a QVariantList to another one appends its elements one by
        // one, while a QVariant goes in as a single nested entry.
        range << QVariant(model);
    }
    range << common;
    log.range = range;
    nuxo::TExcelSourceEngine engine;
    engine.Create();
    nuxo::TExcelSourceInfo info(nullptr);
    info.FileName = book;
    engine.SetInfo(&info);
    engine.Open();
    // What the progress window is told while the vehicles are built.
    QStringList seen;
    // Every message of the space passes through here. Those of the two kinds are kept if they
    // begin an action or move it on; anything else would make the expected list depend on
    // unrelated messages.
    ade::TADPostOffice office(nullptr, [&seen](ade::TADMessage &m) {
        auto *g = dynamic_cast<ade::TADGUIMessage *>(&m);
        if (g && (g->Kind == 0x11100002 || g->Kind == 0x11100003) &&
            (g->Code == ade::msg::ACTION_BEGIN || g->Code == ade::msg::ACTION_NEXT))
            seen << QStringLiteral("%1 %2 %3 %4")
                        .arg(g->Kind == 0x11100002 ? QStringLiteral("models") : QStringLiteral("types"))
                        .arg(g->Code == ade::msg::ACTION_BEGIN ? QStringLiteral("begin")
                                                               : QStringLiteral("next"))
                        .arg(g->Details.Value)
                        .arg(g->Details.Text);
    });
    // Attached around PrepareModels alone, so messages from opening and closing the workbook do
    // not get into the list.
    office.Attach(engine.DataSpace->PostOffice());
    engine.PrepareModels();
    office.Detach(engine.DataSpace->PostOffice());
    // The text is asked from the library rather than written out, so the test follows the wording
    // that CodeText gives for this kind.
    const QString typesBegin = QStringLiteral("types begin 1 ") + ade::CodeText(0x11100003);
    // The two counts are nested: the models begin once with 3, and after each model's name its
    // types begin anew with 1. A begin message carries the total as its value, a next message
    // carries 0 and the name of the item.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("models begin 3 ACTION_LOAD_MODEL_XL"),
                                 QStringLiteral("models next 0 Octavia"), typesBegin,
                                 QStringLiteral("types next 0 Style"), QStringLiteral("models next 0 Fabia"),
                                 typesBegin, QStringLiteral("types next 0 Style"),
                                 QStringLiteral("models next 0 Kodiaq"), typesBegin,
                                 QStringLiteral("types next 0 Style")}));
    engine.Close();
    nuxo::GlobalLogArray() = nullptr;
}

// A type the workbook lists twice in a model, next to each other or apart, is one type.
TEST_F(ExcelWorkbookSource, ATypeListedTwiceInAModelIsOfferedOnce)
{
    nuxo::TVchDataSpace logSpace;
    nuxo::GlobalLogArray() = logSpace.NewObject<ade::TADArray>();
    // offered is listed with the repeats removed, each name at the place of its first mention.
    struct Case
    {
        const char *name;
        QStringList listed;
        QStringList offered;
    };
    const Case cases[] = {
        {"next to each other", {QStringLiteral("Style"), QStringLiteral("Style")}, {QStringLiteral("Style")}},
        {"apart",
         {QStringLiteral("Style"), QStringLiteral("RS"), QStringLiteral("Style")},
         {QStringLiteral("Style"), QStringLiteral("RS")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantList range = PriceListRange(150).toList();
        // A QVariant gives out its list by value, so every level is copied out, changed and
        // written back: type into types, types into model[1], model into range[0]. Leaving out one
        // step would lose the change.
        QVariantList model = range[0].toList();
        // The first type is the pattern for all the listed ones, so they differ in nothing but
        // their names.
        const QVariantList type = model[1].toList().first().toList();
        QVariantList types;
        for (const QString &name : c.listed) {
            QVariantList t = type;
            t[0] = name;
            types << QVariant(t);
        }
        model[1] = types;
        range[0] = model;
        log.range = range;
        nuxo::TExcelSourceEngine engine;
        engine.Create();
        nuxo::TExcelSourceInfo info(nullptr);
        info.FileName = book;
        engine.SetInfo(&info);
        engine.Open();
        engine.PrepareModels();
        ade::TADArray *models = engine.GetModels();
        ASSERT_EQ(models->Count(), 1);
        ade::TADArray *offered = engine.TypesOfModel(static_cast<nuxo::TVchModel *>(models->Items(0)));
        QStringList names;
        // Comparing the names in order catches both a type offered twice and one that lost its
        // place.
        for (ade::TADObject *t : offered->ItemList())
            names << static_cast<nuxo::TVchType *>(t)->Name();
        EXPECT_EQ(names, c.offered);
        engine.Close();
    }
    nuxo::GlobalLogArray() = nullptr;
}

// Works on rows given directly as values, so it needs neither an office nor a workbook.
TEST(RangeBrowsers, MotorsAreNamedAndSizedFromTheirWorkbookRow)
{
    nuxo::TZAOptions saved;
    // The motor's name is built by a format from the shared options. They are copied before the
    // change and copied back at the end.
    nuxo::GlobalOptions().AssignTo(saved);
    nuxo::GlobalOptions().XLMotorNameFormat = QStringLiteral("$(VOLUME) $(NOTE) $(FORCE)");
    nuxo::TVarFieldDesc desc{7, "xTypeMotorField", -1, nuxo::vtArray, nuxo::vfDynamicSize, 0, false};
    // Called with the index of a value to describe it: the first two, volume and power, are
    // numbers and the rest are texts. All are optional, so a row with empty texts loads as well.
    desc.FGetProc = [](nuxo::TVarArrayField *, int index, nuxo::TVarFieldDesc &d) {
        d = nuxo::TVarFieldDesc{8, "xMotorItem", -1, index < 2 ? nuxo::vtFloat : nuxo::vtString, nuxo::vfOptional, 0, false};
    };
    nuxo::TVchDataSpace space;
    nuxo::TBrowserController controller(nullptr, &space);
    nuxo::TVarArrayField tdi(nullptr, false);
    tdi.Load(QVariantList{1598, 116, QStringLiteral("TDI"), QString(), QStringLiteral("fwd"), QStringLiteral("Dízel")},
             desc, nullptr);
    const nuxo::TMotorBrowser motor(&tdi);
    // A volume of 1598 is taken as cubic centimetres and given in litres, 1.598.
    EXPECT_DOUBLE_EQ(motor.Size(), 1.598);
    // The name follows the format: the size with two decimals (1.598 becomes 1.60), the note and
    // the power.
    EXPECT_EQ(motor.MotorName(), QStringLiteral("1.60 TDI 116"));
    nuxo::TVchMotor *m = controller.FindOrMakeMotor(motor);
    EXPECT_EQ(m->Ccm(), QStringLiteral("1598"));
    // The row gives horsepower: 116 is about 85.3 kW, kept as 85.
    EXPECT_EQ(m->PowerKW(), 85);
    // The drive is put in capitals, whatever the spelling in the workbook.
    EXPECT_EQ(m->Gear(), QStringLiteral("FWD"));
    // The same row gives the same object, so vehicles with one motor share it instead of each
    // getting a copy.
    EXPECT_EQ(controller.FindOrMakeMotor(motor), m);
    nuxo::TVarArrayField strong(nullptr, false);
    // A power of 600 is not accepted as plausible and reads as 0, as if none had been given.
    strong.Load(QVariantList{2.0, 600, QString(), QString(), QString(), QString()}, desc, nullptr);
    EXPECT_EQ(nuxo::TMotorBrowser(&strong).Power(), 0);
    saved.AssignTo(nuxo::GlobalOptions());
}

TEST_F(ExcelWorkbookSource, ItsOptionsFrameBringsTheWorkbookToTheFront)
{
    nuxo::TExcelSourceEngine engine;
    engine.Create();
    nuxo::TExcelSourceInfo info(nullptr);
    info.FileName = book;
    engine.SetInfo(&info);
    engine.Open();
    // Opening has already put the window in its normal state, so it is minimised here; otherwise
    // the last check would pass without the click.
    last->state = ovwsMinimized;
    QWidget box;
    // The frame becomes a child of box and is deleted with it. As box is declared after the
    // engine, the frame goes before the engine it works on.
    nuxo::TExcelOptionsFrm *frame = nuxo::CreateExcelOptionsFrame(&engine, &box);
    EXPECT_EQ(frame->parentWidget(), &box);
    // The box is not on screen, so isVisible would be false for any child. isVisibleTo asks
    // whether the button would appear if the box were shown.
    EXPECT_FALSE(frame->CheckBtn->isVisibleTo(&box));
    EXPECT_FALSE(frame->ShowBtn->text().isEmpty());
    QTest::mouseClick(frame->ShowBtn, Qt::LeftButton);
    EXPECT_EQ(last->state, ovwsNormal);
}

} // namespace
