// The stock query without its window: the article number patterns, which extra article
// branches stay, the store table a closing reads, the having part of free stock, the
// dead-stock branch switched on and off and lined up with the stock branch, the value
// sums, the refusals, the statistical code type names reduced to identifiers, typed
// texts kept out of the SQL text, and the id lists cut for the dead-stock status.

#include "parts/core/stockquery.h"

#include <gtest/gtest.h>

using namespace qiro::parts;

namespace {

// Starting criteria for the query tests, returned by value so that what one test changes does not
// reach another. The four fields give article, unit, place and locator columns; a test that needs
// another layout assigns or extends fields, and what is not set here keeps the defaults of the
// struct.
TStockQueryCriteria base()
{
    TStockQueryCriteria c;
    c.fields = {slfArticle, slfUnit, slfPlace, slfLocator};
    c.workerCaption = QStringLiteral("Worker");
    c.customerCaption = QStringLiteral("Custoner");
    return c;
}

// The columns of a select list written over the given lines: commas outside brackets
// and quotes separate them.
int columnCount(const QStringList &lines, int from, int to)
{
    // Both ends are included, and at() needs them to be valid indexes of lines. The blank after
    // each entry keeps the words of neighbouring entries apart.
    QString text;
    for (int i = from; i <= to; ++i)
        text += lines.at(i) + u' ';
    // Counting starts at one because n separators part n + 1 columns, so text without a comma
    // gives 1. For "a, nvl(b,0), 'x,y'" the comma in the brackets and the one in the quotes are
    // passed over, the other two count, and the result is 3.
    int depth = 0, count = 1;
    bool quoted = false;
    // The quote is tested first, so brackets and commas within a literal change nothing. A doubled
    // quote inside a literal toggles twice and leaves the state as it was.
    for (QChar ch : text) {
        if (ch == u'\'')
            quoted = !quoted;
        else if (!quoted && ch == u'(')
            ++depth;
        else if (!quoted && ch == u')')
            --depth;
        else if (!quoted && depth == 0 && ch == u',')
            ++count;
    }
    return count;
}

TEST(StockQuery, ArticleNumberPatterns)
{
    // The expected patterns show the rules: a star turns into %, a question mark into _, and a %
    // is added at the end unless one stands there, so "*ABC*" gives "%ABC%" and "AB?C" gives
    // "AB_C%". Searching by part puts a % in front as well.
    struct Case
    {
        const char *text;
        bool byPart;
        const char *pattern;
    } cases[] = {
        {"ABC", false, "ABC%"},   {"ABC", true, "%ABC%"},   {"*ABC*", false, "%ABC%"},
        {"%ABC", false, "%ABC%"}, {"AB?C", false, "AB_C%"},
    };
    for (const Case &k : cases) {
        TStockQueryCriteria c = base();
        c.artNumber = QString::fromUtf8(k.text);
        c.searchByPart = k.byPart;
        const TStockQuery q = BuildStockQuery(c);
        EXPECT_EQ(q.params.value(QStringLiteral("art_number_pattern")).toString(),
                  QString::fromUtf8(k.pattern))
            << k.text;
        // The condition is looked up by its fixed position in q.sql, as in the tests below. An
        // entry that is not needed must stay in the list as an empty text, or the indexes after it
        // would move.
        EXPECT_TRUE(q.sql.at(11).contains(QStringLiteral("a.art_number like :art_number_pattern"))) << k.text;
        // The search is case-sensitive and covers the whole statement, so a new case needs a text
        // that the SQL itself does not contain.
        EXPECT_FALSE(q.text().contains(QString::fromUtf8(k.text))) << k.text;
    }
}

TEST(StockQuery, SynonymAndReplacementBranches)
{
    TStockQueryCriteria c = base();
    c.artNumber = QStringLiteral("W712");
    c.synonymsToo = true;
    TStockQuery q = BuildStockQuery(c);
    // The number 34 is the length of the expected literal with its trailing blank, so the start of
    // the entry is compared and the rest is left open. Change the two together.
    EXPECT_EQ(q.sql.at(13).left(34), QStringLiteral("select distinct s.art_id1 art_id, "));
    EXPECT_TRUE(q.sql.at(17).startsWith(QStringLiteral("and ")));
    EXPECT_TRUE(q.sql.at(17).endsWith(QStringLiteral("a.art_number like :art_number_pattern")));
    // The replacement branches are still off here: their entries are blank but present, which
    // keeps the positions of the stock branch further down.
    for (int i = 18; i <= 29; ++i)
        EXPECT_TRUE(q.sql.at(i).isEmpty()) << i;

    c.replacementToo = true;
    q = BuildStockQuery(c);
    EXPECT_TRUE(q.sql.at(22).contains(QStringLiteral("r.old_art")));
    EXPECT_TRUE(q.sql.at(28).contains(QStringLiteral("r.new_art")));
    // Synonyms are still on from the first half, and the replacement part ends with the very same
    // restriction as the synonym branch.
    EXPECT_EQ(q.sql.at(29), q.sql.at(17));

    // A KSH number (or a code, margin or special search) withdraws all three branches.
    c.kshTypeId = 2;
    c.kshNumber = QStringLiteral("8708");
    q = BuildStockQuery(c);
    for (int i = 12; i <= 29; ++i)
        EXPECT_TRUE(q.sql.at(i).isEmpty()) << i;
    EXPECT_EQ(q.sql.at(9), QStringLiteral("from ksh_number k, "));
    EXPECT_EQ(q.params.value(QStringLiteral("ksh_number_pattern")).toString(), QStringLiteral("8708%"));

    // A name search alone never opens them.
    TStockQueryCriteria byName = base();
    byName.artName = QStringLiteral("fékbetét");
    // Both switches are on, yet the branches stay blank because no article number is given to look
    // up synonyms or replacements for.
    byName.synonymsToo = byName.replacementToo = true;
    q = BuildStockQuery(byName);
    EXPECT_TRUE(q.sql.at(13).isEmpty());
    // The name is upper-cased, accented letters included, before the % is added.
    EXPECT_EQ(q.params.value(QStringLiteral("art_name_pattern")).toString(), QStringLiteral("FÉKBETÉT%"));
}

TEST(StockQuery, FreeStockSumsPerArticleWithHaving)
{
    TStockQueryCriteria c = base();
    c.fields = {slfArticle};
    // base() leaves the quantity and value sums on, as the test of the sums shows, so both are
    // switched off here to have free stock alone.
    c.sumQuantity = false;
    c.sumValue = false;
    c.sumFree = true;
    c.multiSite = true;
    TStockQuery q = BuildStockQuery(c);
    // Per article and site: the site entry joins the field list, the site is the row's.
    EXPECT_TRUE(q.siteColumn);
    // With several sites the function gets the site of the row, m.site_id; with one site, further
    // down, the same place holds the chosen number, 1.
    EXPECT_TRUE(
        q.sql.at(6).contains(QStringLiteral("sum(freestore(m.art_id,Null, Null,m.site_id)) free_store")));
    EXPECT_TRUE(
        q.sql.at(33).endsWith(QStringLiteral(" having sum(freestore(a.art_id,Null, Null, m.site_id)) > 0")))
        << q.sql.at(33).toStdString();
    // No place filters with free stock.
    EXPECT_FALSE(q.sql.at(32).contains(QStringLiteral("m.cus_link_id is null")));
    EXPECT_FALSE(q.sql.at(32).contains(QStringLiteral("m.stock_id in")));
    EXPECT_FALSE(q.placeColumn);

    c.multiSite = false;
    c.siteId = 1;
    // The limit replaces the plain "> 0": free stock is now compared with the minimum of the
    // article on site 1. It is switched off again before the maximum value is tested, so that each
    // having part is seen by itself.
    c.underMin = true;
    q = BuildStockQuery(c);
    EXPECT_TRUE(q.sql.at(33).endsWith(
        QStringLiteral(" having sum(freestore(a.art_id,Null, Null, 1)) < minstore(a.art_id, 1)")))
        << q.sql.at(33).toStdString();
    c.underMin = false;
    c.maxValue = true;
    q = BuildStockQuery(c);
    EXPECT_TRUE(q.sql.at(33).endsWith(QStringLiteral(")) * a.storeprice > maxstore_value(a.art_id, 1)")));
}

TEST(StockQuery, ClosingReadsTotalsOrPlaces)
{
    TStockQueryCriteria c = base();
    c.closeId = 7;
    c.fields = {slfArticle, slfUnit};
    // With every kind of place ticked and no place among the fields, the closing's totals per
    // article are enough and store_close is read. Adding the place field below is sufficient to
    // turn the query to store_close_stock.
    c.placeStore = c.placeWorker = c.placeCustomer = c.placeSiteMoveWorker = true;
    TStockQuery q = BuildStockQuery(c);
    EXPECT_TRUE(q.closingTotals);
    EXPECT_EQ(q.sql.at(31), QStringLiteral("store_close m"));
    // A closing has entries 0 to 36 and thus no dead-stock branch, not even a commented one;
    // at(37) would be out of range here.
    EXPECT_EQ(q.sql.size(), 37);
    EXPECT_EQ(q.params.value(QStringLiteral("closedate")).toInt(), 7);
    EXPECT_TRUE(q.sql.at(6).contains(QStringLiteral("sum(m.own_store) quantity")));
    EXPECT_TRUE(q.sql.at(6).contains(QStringLiteral("sum(m.own_store * m.storeprice) value")));

    c.fields << slfPlace;
    q = BuildStockQuery(c);
    EXPECT_FALSE(q.closingTotals);
    EXPECT_TRUE(q.sql.at(31).endsWith(QStringLiteral("store_close_stock m")));
    EXPECT_TRUE(q.sql.at(32).startsWith(
        QStringLiteral("where m.store_close_id = :closedate  and nvl(m.modify_flag,' ') <> 'O'")));
    // The value reads the closing's prices.
    EXPECT_TRUE(q.sql.at(31).startsWith(QStringLiteral("store_close sc, ")));

    // The registered price of a closing comes from store_close too.
    TStockQueryCriteria p = base();
    p.closeId = 7;
    // The value sum joins store_close for its prices too. It is switched off so that the join
    // found below can come from the price field alone.
    p.sumValue = false;
    p.canViewPurchasePrice = true;
    p.fields = {slfArticle, slfPlace, slfStorePrice};
    q = BuildStockQuery(p);
    EXPECT_EQ(q.sql.at(31), QStringLiteral("store_close sc, store_close_stock m"));
    EXPECT_TRUE(q.sql.at(5).contains(QStringLiteral("sc.storeprice, sc.valid_flag price_valid")));
    EXPECT_TRUE(q.hasColumn(QStringLiteral("price_valid")));
}

TEST(StockQuery, DeadStockBranchSwitchedAndLinedUp)
{
    TStockQueryCriteria c = base();
    c.fields = {slfSite,
                slfStoreType,
                slfArtGroup,
                slfArticle,
                slfUnit,
                slfPlace,
                slfLocator,
                slfOldNumbers,
                slfSellPrice,
                slfMinStore,
                slfMaxStore,
                slfGrossSellPrice,
                slfFactoryCode,
                slfLastSupply,
                slfLastSale,
                slfHospiceDate,
                slfHospiceDeprecate,
                slfHospiceMemo,
                slfHospiceState,
                slfFactoryPartNumber,
                slfBookingGroup,
                slfBrand,
                slfInvoicePartNumber,
                slfInvoicePartName};
    c.canViewPurchasePrice = true;
    // The price goes between store type and article group, so the lining up is tested with it in
    // the middle of the list. It needs the right set above, without which the column would be left
    // out.
    c.fields.insert(2, slfStorePrice);
    c.sumSellValue = true;
    c.returnStoreIds = true;

    // Both branches are built in each mode and comment marks switch them. Mode 0 encloses the
    // dead-stock branch between entries 37 and 45, mode 1 joins the two with union, and mode 2
    // opens the comment at entry 0 and closes it at 37, which leaves the dead stock alone.
    struct Case
    {
        int mode;
        const char *line0, *line37, *line45;
    } cases[] = {{0, "select 0 h", "/*", "*/"}, {1, "select 0 h", "union", ""}, {2, "/*", "*/", ""}};
    for (const Case &k : cases) {
        c.hospiceMode = k.mode;
        const TStockQuery q = BuildStockQuery(c);
        EXPECT_EQ(q.sql.at(0), QString::fromUtf8(k.line0)) << k.mode;
        EXPECT_EQ(q.sql.at(37), QString::fromUtf8(k.line37)) << k.mode;
        EXPECT_EQ(q.sql.at(45), QString::fromUtf8(k.line45)) << k.mode;
        EXPECT_EQ(q.sql.at(38), QStringLiteral("select 1 h"));
        // Both branches of the union give as many columns.
        EXPECT_EQ(columnCount(q.sql, 0, 2), columnCount(q.sql, 38, 40)) << q.text().toStdString();
        EXPECT_TRUE(q.sql.at(41).contains(QStringLiteral("hospice_head h")));
        EXPECT_TRUE(q.sql.at(43).contains(QStringLiteral("h.delete_date is null")));
    }
}

TEST(StockQuery, ValueAndQuantitySums)
{
    TStockQueryCriteria c = base();
    const TStockQuery q = BuildStockQuery(c);
    EXPECT_TRUE(q.sql.at(6).contains(QStringLiteral(",sum(m.quantyty * m.storeprice) value")));
    EXPECT_TRUE(q.sql.at(6).startsWith(QStringLiteral(",sum(m.quantyty) quantity")));
    // Without these flags the loop would pass even if neither column existed, since its checks run
    // on a match only.
    bool value = false, quantity = false;
    for (const TStockQueryColumn &col : q.columns) {
        if (col.field == QLatin1String("VALUE")) {
            value = true;
            EXPECT_TRUE(col.sumSummary);
            EXPECT_EQ(col.displayFormat, QStringLiteral(",##0.00;-,##0.00"));
        }
        if (col.field == QLatin1String("QUANTITY")) {
            quantity = true;
            EXPECT_FALSE(col.sumSummary);
        }
    }
    EXPECT_TRUE(value && quantity);
    // The first column is the hidden "h", the article's id hidden too.
    ASSERT_FALSE(q.columns.isEmpty());
    // first() may not be called on an empty list, hence the ASSERT before it, which ends the test
    // instead of going on.
    EXPECT_EQ(q.columns.first().field, QStringLiteral("h"));
    EXPECT_FALSE(q.columns.first().visible);
    EXPECT_TRUE(q.hasColumn(QStringLiteral("art_id")));
    EXPECT_TRUE(q.placeColumn && q.locatorColumn && q.articleColumns);
    // The place captions travel as parameters.
    EXPECT_TRUE(q.sql.at(1).contains(QStringLiteral(":worker_caption, :customer_caption")));
    EXPECT_EQ(q.params.value(QStringLiteral("customer_caption")).toString(), QStringLiteral("Custoner"));
}

TEST(StockQuery, Refusals)
{
    TStockQueryCriteria c = base();
    c.lastSale = true;
    TStockQuery q = BuildStockQuery(c);
    EXPECT_EQ(q.refusal, 2204784);
    EXPECT_EQ(q.refusalFocus, QStringLiteral("sale"));
    EXPECT_TRUE(q.sql.isEmpty());
    // With both boxes ticked the supply is checked before the sale, so the focus goes to "supply".
    c.lastSupply = true;
    q = BuildStockQuery(c);
    EXPECT_EQ(q.refusalFocus, QStringLiteral("supply"));

    TStockQueryCriteria s = base();
    // The field asks for a second statistical code while no type is chosen for it, which is
    // refused with no SQL built.
    s.fields << slfStatcode2;
    q = BuildStockQuery(s);
    EXPECT_EQ(q.refusal, 1011708);
    EXPECT_EQ(q.refusalFocus, QStringLiteral("statcode2"));
    EXPECT_TRUE(q.sql.isEmpty());

    // Without the right the registered price is left out and the search goes on.
    TStockQueryCriteria p = base();
    p.fields << slfStorePrice;
    q = BuildStockQuery(p);
    EXPECT_EQ(q.refusal, 0);
    EXPECT_TRUE(q.purchasePriceRefused);
    // The comma matters: the value sum still reads "m.storeprice)", so the bare column name would
    // be found even with the price column left out.
    EXPECT_FALSE(q.text().contains(QStringLiteral("storeprice,")));
    EXPECT_FALSE(q.hasColumn(QStringLiteral("STOREPRICE")));
}

TEST(StockQuery, StatcodeTypeNamesBecomePlainIdentifiers)
{
    // The code is used if there is one, otherwise the display text. Accents are dropped, letters
    // upper-cased, a hyphen becomes an underscore and other signs vanish, so "Elfekvő-kód" gives
    // ELFEKVO_KOD. Where nothing remains, as with quotes and brackets only, the name is T and the
    // type id, T7.
    struct Case
    {
        const char *code, *display;
        const char *name;
    } cases[] = {
        {"Elfekvő-kód", "", "ELFEKVO_KOD"},
        {"", "Gyári csoport", "GYARICSOPORT"},
        {"X'); drop table store;--", "", "XDROPTABLESTORE__"},
        {"'\"()", "", "T7"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(StatcodeCodeName(QString::fromUtf8(k.code), QString::fromUtf8(k.display), 7),
                  QString::fromUtf8(k.name));

    TStockQueryCriteria c = base();
    c.fields << slfStatcode1;
    c.statcode1.typeId = 7;
    // The quote is dropped and "AB" is left; the id column is then named AB_id and the text column
    // lAB, in both the SQL and the column list.
    c.statcode1.code = QStringLiteral("A'B");
    c.statcode1.displayText = QStringLiteral("A'B");
    const TStockQuery q = BuildStockQuery(c);
    EXPECT_EQ(q.refusal, 0);
    EXPECT_TRUE(q.sql.at(5).contains(QStringLiteral("get_art_statcode(m.art_id,7, '') AB_id")));
    EXPECT_TRUE(q.sql.at(2).endsWith(QStringLiteral(" lAB")));
    EXPECT_TRUE(q.hasColumn(QStringLiteral("lAB")));
}

TEST(StockQuery, TypedTextsOnlyAsParameters)
{
    TStockQueryCriteria c = base();
    c.artName = QStringLiteral("O'Neil");
    c.locator = QStringLiteral("A-1'");
    c.invPartNumber = QStringLiteral("X' or 1=1");
    c.hospicePartner = QStringLiteral("Kft'");
    c.searchTypeId = 3;
    c.searchValue = QStringLiteral("v'");
    c.statcode1.typeId = 4;
    c.statcode1.manual = true;
    c.statcode1.manualCode = QStringLiteral("z'");
    const TStockQuery q = BuildStockQuery(c);
    EXPECT_FALSE(q.text().contains(QLatin1Char('\'') + QStringLiteral(" or 1=1")));
    // Some texts are upper-cased before they are bound, so both sides are compared in upper case
    // to find them in either form.
    for (const char *typed : {"O'Neil", "A-1'", "KFT'", "V'", "Z'"})
        EXPECT_FALSE(q.text().toUpper().contains(QString::fromUtf8(typed).toUpper())) << typed;
    EXPECT_EQ(q.params.value(QStringLiteral("locator_pattern")).toString(), QStringLiteral("A-1'%"));
    EXPECT_EQ(q.params.value(QStringLiteral("statcode_pattern")).toString(), QStringLiteral("Z'%"));
    EXPECT_EQ(q.params.value(QStringLiteral("inv_partnumber_pattern")).toString(),
              QStringLiteral("X' or 1=1%"));
    EXPECT_EQ(q.params.value(QStringLiteral("hospice_site_pattern")).toString(), QStringLiteral("KFT'%"));

    // The session's sort name goes into the text only as a plain identifier.
    c.sortName = QStringLiteral("x') or 1=1 --");
    // A name with other signs is replaced by BINARY as a whole; it is not cut down to its letters.
    EXPECT_TRUE(BuildStockQuery(c).text().contains(QStringLiteral("'nls_sort = BINARY')")));
    c.sortName = QStringLiteral("HUNGARIAN");
    EXPECT_TRUE(BuildStockQuery(c).text().contains(QStringLiteral("'nls_sort = HUNGARIAN')")));
}

TEST(StockQuery, PlaceGroups)
{
    // One store gives "=", several give "in". Workers and customers both mean a link that is set,
    // less those in a sub-select, and with the site movers added the sub-select goes and cus_id is
    // accepted as well. A chosen customer, 9, narrows the group to that id without a link.
    struct Case
    {
        bool store, worker, customer, siteMover;
        QList<int> stocks;
        int customerId;
        const char *expected;
    } cases[] = {
        {true, false, false, false, {3}, 0, "(m.stock_id = 3)"},
        {true, false, false, false, {3, 4}, 0, "(m.stock_id in(3,4))"},
        {false, true, true, false, {}, 0, "(m.cus_link_id is not null and m.cus_link_id not in(select"},
        {false, false, true, false, {}, 9, "((m.cus_id = 9 and m.cus_link_id is null))"},
        {false, true, true, true, {}, 0, "(m.cus_link_id is not null or m.cus_id is not null)"},
    };
    for (const Case &k : cases) {
        TStockQueryCriteria c = base();
        c.placeStore = k.store;
        c.placeWorker = k.worker;
        c.placeCustomer = k.customer;
        c.placeSiteMoveWorker = k.siteMover;
        c.stockIds = k.stocks;
        c.customerId = k.customerId;
        const TStockQuery q = BuildStockQuery(c);
        EXPECT_TRUE(q.sql.at(32).contains(QString::fromUtf8(k.expected))) << q.sql.at(32).toStdString();
    }
}

TEST(StockQuery, ArticleFunctionsWithoutTheArticleStillGroupByIt)
{
    // Old numbers or the invoice part number alone still need the rows per article (the
    // sub-query's own m.art_id does not count).
    for (int entry : {int(slfOldNumbers), int(slfInvoicePartNumber), int(slfFactoryPartNumber)}) {
        TStockQueryCriteria c = base();
        c.fields = {entry};
        const TStockQuery q = BuildStockQuery(c);
        // The column must open the entry or follow a comma directly. As an argument, in
        // "(m.art_id", it does not match, which keeps function calls from passing the test.
        EXPECT_TRUE(q.sql.at(5).startsWith(QStringLiteral("m.art_id")) ||
                    q.sql.at(5).contains(QStringLiteral(",m.art_id")))
            << entry << ": " << q.sql.at(5).toStdString();
        EXPECT_TRUE(q.sql.at(33).contains(QStringLiteral("m.art_id")))
            << entry << ": " << q.sql.at(33).toStdString();
    }
}

TEST(StockQuery, IdListsCutAtTheLimit)
{
    // Each id has seven digits, so with the commas the list is 500 * 7 + 499 = 3999 characters
    // long, too much for one text of 2000. 250 ids take 1999, so two texts can hold them all.
    QStringList ids;
    for (int i = 0; i < 500; ++i)
        ids << QString::number(1000000 + i);
    const QStringList chunks = ChunkIdLists(ids);
    ASSERT_GT(chunks.size(), 1);
    QStringList back;
    for (const QString &chunk : chunks) {
        EXPECT_LE(chunk.size(), 2000);
        back << chunk.split(QLatin1Char(','));
    }
    // Joining the pieces again proves that no id was lost, split or moved.
    EXPECT_EQ(back, ids);
    // "1,22" is four characters long: it just fits a limit of 4, and with 3 it has to be parted.
    EXPECT_EQ(ChunkIdLists({QStringLiteral("1"), QStringLiteral("22")}, 4),
              QStringList({QStringLiteral("1,22")}));
    EXPECT_EQ(ChunkIdLists({QStringLiteral("1"), QStringLiteral("22")}, 3),
              QStringList({QStringLiteral("1"), QStringLiteral("22")}));
    // The list is filled up with zeros to seven entries: four types are followed by three zeros.
    EXPECT_EQ(StockMoveTypeList({4, 5, 7, 16}), QStringLiteral("4,5,7,16,0,0,0"));
}

} // namespace
