// The log entries' texts, the environments' describers and the difference list's painter.

#include "fakeoffice.h"
#include "languagefilescope.h"

#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/ade/adeuniformat.h"
#include "plugins/pricelist/core/corbaenv.h"
#include "plugins/pricelist/core/csvenv.h"
#include "plugins/pricelist/core/difflistpaint.h"
#include "plugins/pricelist/core/excelenv.h"
#include "plugins/pricelist/core/nuxodescribe.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoutils.h"
#include "plugins/pricelist/core/vchdataspace.h"
#include "plugins/pricelist/core/vchobjects.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace nuxo;

// Every row builds its own log entry with the data value C7 and reads three placeholders from it.
// The source alone settles the ERR_SOURCE text, while the error's name and message depend on
// source and code together.
TEST(NuxoLogTexts, EntriesBySourceAndCode)
{
    // The expected messages are Hungarian, so the language scope has to stay open for all the
    // formatting below.
    choosertest::LanguageFileScope language(0);
    RegisterNuxoPhrasers();
    TVchDataSpace space;
    auto *model = space.NewObject<TVchModel>();
    model->SetName("Octavia");
    auto *v = space.NewObject<TVehicle>();
    // The messages reach the names through the reference: the vehicle has no name of its own here
    // and yields "Octavia" by way of its model, as the feature yields "Kényelem" by way of its
    // group.
    v->SetModel(model);
    auto *group = space.NewObject<TVchFeatGroup>();
    group->SetName("Kényelem");
    auto *feature = space.NewObject<TVchFeature>();
    feature->SetGroup(group);

    // A null reference means that SetReference is not called at all. The source and the name must
    // match in full, the message need only contain msgPart.
    struct Case
    {
        int source, code;
        ade::TADObject *reference;
        const char *source_, *name, *msgPart;
    };
    // An unknown code does not look the same everywhere: 1/9 gives the unknown text for both name
    // and message, 1/3 lacks a name but still has a message, and 4/7 has an empty name with C7
    // still in the message.
    const Case cases[] = {
        {1, 1, nullptr, "PROC_READ_XL_MODELS", "ERR_NO_FEATURE_COLUMN_FOUND", "oszlopa: C7"},
        {1, 3, v, "PROC_READ_XL_MODELS", "<ismeretlen>", "Octavia"},
        {1, 5, v, "PROC_READ_XL_MODELS", "ERR_NO_CCM_FOR_TYPE", "Octavia"},
        {1, 9, nullptr, "PROC_READ_XL_MODELS", "<ismeretlen>", "<ismeretlen>"},
        {3, 1, feature, "PROC_WRITE_XL_STPL", "ERR_UNKNOWN_SERIA_GROUP", "Kényelem"},
        {3, 2, nullptr, "PROC_WRITE_XL_STPL", "ERR_NO_SERIA_GROUP", "C7"},
        {4, 1, nullptr, "CHECK MODELS", "type mismatch", "C7"},
        {4, 7, nullptr, "CHECK MODELS", "", "C7"},
        {2, 1, nullptr, "PROC_WRITE_XL_CHECK", "<ismeretlen>", "<ismeretlen>"},
    };
    ade::TADEUniversalFormater f;
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.source).arg(c.code).toStdString());
        auto *log = space.NewObject<ade::TADLogObject>();
        log->SetSource(c.source);
        log->SetCode(c.code);
        log->SetDataValue(QStringLiteral("C7"));
        if (c.reference)
            log->SetReference(c.reference);
        EXPECT_EQ(f.FormatWith("$(ERR_SOURCE)", log), QString::fromUtf8(c.source_));
        EXPECT_EQ(f.FormatWith("$(ERR_NAME)", log), QString::fromUtf8(c.name));
        // An empty msgPart would be contained in any text and prove nothing, so each row names a
        // real part.
        EXPECT_TRUE(f.FormatWith("$(MSG)", log).contains(QString::fromUtf8(c.msgPart)))
            << f.FormatWith("$(MSG)", log).toStdString();
    }
    // %b takes no argument and becomes a line break: the two %s use "a" and "b", and %d then takes
    // the third argument, "3".
    EXPECT_EQ(FormatArgs("%s és %s%b%d", {"a", "b", "3"}), "a és b\n3");
}

TEST(NuxoEnvironmentTexts, NamesOfTheEnvironments)
{
    // Each test that formats objects registers the phrasers itself, so it can run alone. This one
    // opens no language scope and expects English texts.
    RegisterNuxoPhrasers();
    ade::TADEUniversalFormater f;
    TCSVEnv csv;
    TCorbaEnv db;
    EXPECT_EQ(f.FormatObject(&csv, true), "Exchange file");
    EXPECT_EQ(f.FormatObject(&db, true), "Database");
    // Without a session the database's values are unknown, not an error.
    EXPECT_EQ(f.FormatWith("$(ENV_SYSTEM)|$(ENV_DESC)", &db), "<unknown>|<unknown>");
}

// The workbook's describer: its name, the macros' version, the price list's version and start
// and who saved it last, each with its caption; nothing while the office is not there, the
// unknown text when the office fails to answer, nothing for a value that does not convert.
TEST(NuxoEnvironmentTexts, AWorkbookTellsItsVersionsStartAndLastModifier)
{
    choosertest::LanguageFileScope language(0);
    RegisterNuxoPhrasers();
    pricelisttest::FakeOfficeScope office;
    ASSERT_TRUE(office.bookMade);
    office.log.lastModifier = QStringLiteral("Kiss Anna");
    ade::TADEUniversalFormater f;
    // The bars keep empty values visible: a name followed by four bars means that all four
    // workbook values came out empty.
    const QString all = QStringLiteral("$(ENV_NAME)|$(ENV_XL_VBVER)|$(ENV_XL_PLVERSION)|$(ENV_XL_PLVALIDFROM)|"
                                       "$(ENV_XL_LASTMODIFIER)");
    TExcelEnv env;
    EXPECT_EQ(f.FormatWith(all, &env), QStringLiteral("Excel munkafüzet||||"));
    env.StartExcel();
    env.OpenWorkbook(office.book);
    // 46388 days after 30 December 1899.
    EXPECT_EQ(f.FormatWith(all, &env), QStringLiteral("Excel munkafüzet|1.87|2027/1|2027 január 01.|Kiss Anna"));

    // The phraser is looked up by class rather than by object; the null check has to stop the
    // test, as the pointer is used in the loop.
    ade::TADObjectPhraser *phraser = ade::TADObjectPhraser::FindPhraser(&TExcelEnv::StaticClass());
    ASSERT_NE(phraser, nullptr);
    QStringList captions;
    for (const char *name : {"ENV_NAME", "ENV_XL_VBVER", "ENV_XL_PLVERSION", "ENV_XL_PLVALIDFROM",
                             "ENV_XL_LASTMODIFIER"}) {
        ade::TFormatRec rec;
        // DescribeIndex works by position, so the name is first turned into its index in Names().
        // A new record for each name keeps one caption from carrying over to the next.
        phraser->DescribeIndex(int(phraser->Names().indexOf(QString::fromLatin1(name))), rec);
        EXPECT_TRUE(rec.Shown) << name;
        captions << rec.Caption;
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Környezet"), QStringLiteral("Makrók verziója"),
                                     QStringLiteral("Árlista verziója"), QStringLiteral("Érvényesség kezdete"),
                                     QStringLiteral("Utoljára módosította")}));

    // Macros of a version below 1 are not the price list's.
    office.log.scriptVersion = 0.5;
    // 0.5 is a readable number below the limit and gives a text; "x" further down is no number and
    // gives an empty string.
    EXPECT_EQ(f.FormatWith("$(ENV_XL_VBVER)", &env), GetLangText(9654002, QString()));
    office.log.scriptVersion = QStringLiteral("x");
    EXPECT_EQ(f.FormatWith("$(ENV_XL_VBVER)", &env), QString());
    // An office that stops answering the macros.
    office.last->AllowDocumentMacros = false;
    EXPECT_EQ(f.FormatWith("$(ENV_XL_PLVERSION)|$(ENV_XL_PLVALIDFROM)", &env),
              QStringLiteral("<ismeretlen>|<ismeretlen>"));
}

TEST(NuxoDiffListPaint, CategoriesColoursAndFonts)
{
    TZAOptions options;
    options.SetStorage(nullptr);
    TVchDataSpace space;
    auto *a = space.NewObject<TVchType>();
    auto *b = space.NewObject<TVchType>();
    auto *compare = space.NewObject<ade::TADCompareObject>();
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TDiffListColorController c(&painter, &options);
    // Before the first SetCurrent there is no category.
    EXPECT_EQ(c.Category(), -1);
    c.SetCurrent(compare, a);
    compare->SetObj(1, a);
    compare->SetObj(2, b);
    struct Case
    {
        int result;
        bool left, right;
        ade::TADObject *cell;
        int category;
    };
    // Results 1 and 2 both count as different. At -2 the side that is present decides: left only
    // is new, right only is old, and a null cell changes nothing in that. Result -1 has no
    // category even with both sides there.
    const Case cases[] = {{0, 1, 1, a, dlEqualType},  {1, 1, 1, a, dlDifferentType}, {2, 1, 1, a, dlDifferentType},
                          {-2, 1, 0, a, dlNewType},   {-2, 0, 1, b, dlOldType},       {-2, 1, 0, nullptr, dlNewType},
                          {-2, 0, 1, nullptr, dlOldType}, {-1, 1, 1, a, -1}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.result);
        // Both sides are set again for each row, so that an object from the row before cannot
        // decide the category.
        compare->SetObj(1, k.left ? a : nullptr);
        compare->SetObj(2, k.right ? b : nullptr);
        compare->SetResult(k.result);
        c.SetCurrent(compare, k.cell);
        EXPECT_EQ(c.Category(), k.category);
    }
    // The last row left the result at -1, which has no category, so a differing pair is set up
    // again before painting.
    compare->SetObj(1, a);
    compare->SetObj(2, b);
    compare->SetResult(2);
    c.SetCurrent(compare, a);
    c.DrawBackground(QRect(0, 0, 40, 40), false);
    // The drawing is finished before the image's pixels are read.
    painter.end();
    // The centre pixel lies away from the outline and shows the fill; the pixel at x = 0 shows the
    // outline.
    EXPECT_EQ(image.pixelColor(20, 20), ColorOfValue(210)); // the different-type colour
    // An unselected cell is outlined too: its pen is the thinnest, not none.
    EXPECT_EQ(image.pixelColor(0, 20), QColor(Qt::black));
    // 47360 is 0xB900: the second byte, 0xB9 = 185, is the green part, and the other two are zero.
    EXPECT_EQ(ColorOfValue(47360), QColor(0, 185, 0));
}

} // namespace
