// The part number of a scanned code: which sources the settings search (pure), and the
// lookup against the reference server: zeros scanned as "ö", a barcode search code, the
// part number alone where barcodes are part numbers, and a miss returned or reported.

#include "chooserfixture.h"

#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/barcodesources.h"
#include "parts/master/search/barcodelookup.h"

#include <QLineEdit>

namespace {

// The first test runs without a server: it turns each generated select into a short table name and
// compares the list, order included, with the one expected for the settings. The fixture tests
// then look up a seeded article by its number and by its barcode search code, first through the
// lookup functions and then through the parts services. A settings change in the database is
// followed by a forced read of the flag, so that the lookup works with the new value.
TEST(BarcodeSources, SettingsChooseTheSources)
{
    struct Case
    {
        TBarcodeSettings settings;
        QStringList tables;
    };
    // Each row differs little from another, so the effect of one setting can be read off: the
    // second flag adds art_search after the number, the third takes it away again, and the fourth
    // puts billing_data at the end.
    const Case cases[] = {
        {{false, false, false, false}, {"art_search"}},
        {{true, false, false, false}, {"number"}},
        {{true, true, false, false}, {"number", "art_search"}},
        {{true, true, true, false}, {"number"}},
        {{false, true, false, true}, {"number", "art_search", "billing_data"}},
    };
    for (const Case &c : cases) {
        QStringList tables;
        // A select that names neither table counts as the search by part number.
        for (const QString &select : BarcodeLookupSelects(c.settings))
            tables << (select.contains(QLatin1String("billing_data")) ? QStringLiteral("billing_data")
                       : select.contains(QLatin1String("art_search")) ? QStringLiteral("art_search")
                                                                       : QStringLiteral("number"));
        EXPECT_EQ(tables, c.tables) << c.settings.barcodePartNumber << c.settings.mainWindowShowsBrand
                                    << c.settings.mainBrandRequired << c.settings.uniqueBarcodeSuppliers;
    }
    // Both cases of the letter become zero: 4ö5Ö1 gives 40501.
    EXPECT_EQ(CleanScannedCode(QStringLiteral("4ö5Ö1")), QStringLiteral("40501"));
}

class BarcodeLookupTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id) values "
                                 "(57601, 'T57-BC', 'Teszt vonalkódos', 1, 1)"));
        // This search code is the only link between the scanned code and the article, whose own
        // number is T57-BC.
        serverSql(QStringLiteral("insert into art_search (art_id, searchtype_code, searchvalue) values (57601, '3', "
                                 "'5990057601')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
};

TEST_F(BarcodeLookupTest, CodesFoundMissesReturnedOrReported)
{
    serverSql(QStringLiteral("update system_params set flag = null where code = 'barcode_partnumber'"));
    // The flag was changed straight in the database, so it is asked for again with the last
    // argument true before the lookup relies on it.
    dm->GetSysParamFlag(QStringLiteral("barcode_partnumber"), 0, 0, true);
    int id = -1;
    QString number;
    FindArticleByBarcode(QStringLiteral("599ö057601"), false, id, number);
    EXPECT_EQ(id, 57601);
    EXPECT_EQ(number, QStringLiteral("T57-BC"));
    FindArticleByBarcode(QStringLiteral("599ö099999"), false, id, number);
    // A miss overwrites both results: the id found before becomes 0, and the number becomes the
    // cleaned code, so the caller can still show what was scanned.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(number, QStringLiteral("5990099999"));
    // With true the miss is reported and the number emptied. The count of one message below also
    // proves that the silent miss before it showed nothing.
    BarcodeToPartNumber(QStringLiteral("5990099999"), true, number);
    EXPECT_TRUE(number.isEmpty());
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Hibás vonalkód!")).size(), 1);

    // Barcodes as part numbers in a single-brand installation: the barcode search code
    // is not searched any more, the part number is.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                             "str_value, description) select 57002, 100, 'barcode_partnumber', 'F', 'y', null, null, "
                             "'Vonalkód a cikkszám' where not exists (select 1 from system_params where code = "
                             "'barcode_partnumber')"));
    // The insert above works only where the parameter is missing; this update covers the database
    // that already has it.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'barcode_partnumber'"));
    dm->GetSysParamFlag(QStringLiteral("barcode_partnumber"), 0, 0, true);
    // The same code found the article a moment ago; now id 0 is the expected answer.
    FindArticleByBarcode(QStringLiteral("5990057601"), false, id, number);
    EXPECT_EQ(id, 0);
    FindArticleByBarcode(QStringLiteral("T57-BC"), false, id, number);
    EXPECT_EQ(id, 57601);
}

// The other areas reach the lookup and the part search through the parts services.
TEST_F(BarcodeLookupTest, TheServicesOfOtherAreas)
{
    RegisterPartsModule();
    EXPECT_EQ(TPartsServices::BarcodeToPartNumber(QStringLiteral("599ö057601"), false), QStringLiteral("T57-BC"));
    QLineEdit edit;
    edit.setText(QStringLiteral("T57-BC"));
    TArticleIntoEdit request;
    request.edit = &edit;
    // The text matches one part number exactly, so the request is answered without a window: the
    // id is filled in and the edit is rewritten as number and name.
    EXPECT_TRUE(TPartsServices::SearchArticleIntoEdit(request));
    EXPECT_EQ(request.articleId, 57601);
    EXPECT_EQ(edit.text(), QStringLiteral("T57-BC Teszt vonalkódos"));
}

} // namespace
