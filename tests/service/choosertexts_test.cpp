// The choosers' texts come from the program's own language file: every text id they
// carry is in it (no "Language id not found" box) and the active language shows.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "rpc/memtable.h"
#include "service/choosergrid.h"
#include "service/chosebrand.h"
#include "service/picksite.h"

using namespace choosertest;

namespace {

// One chooser's visible texts. The same type holds the expected values of a case and the values
// read from a form, so the two sides are compared field by field.
struct Texts
{
    QString title;
    QString ok;
    QString cancel;
    QString firstColumn;
};

TEST(ChooserTexts, TheLanguageFileHoldsEveryTextInEachLanguage)
{
    // The site column is expected as "Név" in both languages, while the brand column changes from
    // "Márka" to "Brand".
    const struct
    {
        int language;
        Texts site;
        Texts brand;
    } cases[] = {
        {0,
         {"Válasszon Telephelyet!", "Ok", "Mégsem", "Név"},
         {"Válasszon márkát!", "Ok", "Mégsem", "Márka"}},
        {1, {"Choose a site!", "Ok", "Cancel", "Név"}, {"Choose a brand!", "Ok", "Cancel", "Brand"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // Made anew in each round and declared before the forms, so it outlives them and its
        // messages belong to this language alone.
        LanguageFileScope language(c.language);
        ASSERT_EQ(language.source->ActiveLanguage(), c.language);
        // The grids need rows for their captions: the columns come from the data set.
        TZMemTable sites;
        // Only fields are defined and no record is added, because the captions are read from the
        // header.
        for (const char *field : {"SITE_ID", "SITE_NAME", "CYTY", "ADDRESS"})
            sites.FieldDefs().Add(QString::fromLatin1(field), ftString, 40);
        sites.Open();
        TDataSource siteSource;
        siteSource.SetDataSet(&sites);
        TZMemTable brands;
        brands.FieldDefs().Add(QStringLiteral("BRAND_ID"), ftInteger);
        brands.FieldDefs().Add(QStringLiteral("BRAND"), ftString, 40);
        brands.Open();
        TDataSource brandSource;
        brandSource.SetDataSet(&brands);

        TPickSite_frm site;
        site.SetSites(&siteSource, 0);
        // SectionOf finds the column by field name, so the check does not depend on the column
        // order.
        const Texts siteTexts{
            site.windowTitle(), site.b_ok->text(), site.b_cancel->text(),
            site.tv->model()->headerData(site.tv->SectionOf("SITE_NAME"), Qt::Horizontal).toString()};
        Tchose_brand_frm brand;
        brand.SetBrands(&brandSource, 0);
        const Texts brandTexts{
            brand.windowTitle(), brand.b_ok->text(), brand.b_cancel->text(),
            brand.tv->model()->headerData(brand.tv->SectionOf("BRAND"), Qt::Horizontal).toString()};

        // Only the start of the title is compared, so a form may add more text after it.
        EXPECT_TRUE(siteTexts.title.startsWith(c.site.title)) << siteTexts.title.toStdString();
        EXPECT_EQ(siteTexts.ok, c.site.ok);
        EXPECT_EQ(siteTexts.cancel, c.site.cancel);
        EXPECT_EQ(siteTexts.firstColumn, c.site.firstColumn);
        EXPECT_TRUE(brandTexts.title.startsWith(c.brand.title)) << brandTexts.title.toStdString();
        EXPECT_EQ(brandTexts.ok, c.brand.ok);
        EXPECT_EQ(brandTexts.cancel, c.brand.cancel);
        EXPECT_EQ(brandTexts.firstColumn, c.brand.firstColumn);
        // Checked last, when both forms have been built and read, so a message raised by either
        // one is caught here.
        EXPECT_TRUE(language.messages.isEmpty()) << language.messages.join(u'|').toStdString();
    }
}

} // namespace
