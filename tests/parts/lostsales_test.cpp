// The lost sales analysis: the query built from the dimensions and values (the file name
// only with single rows, free stock only after the article, the whole last day, the
// grouping and its commas), the rules that keep one value ticked, and the window against
// the reference server from the menu's opener: the rows of a typed article grouped or
// single, and a provisional row reclassified.

#include "chooserfixture.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "parts/core/lostsales.h"
#include "parts/registers/losttran.h"
#include "parts/registers/registeropeners.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using choosertest::OnModal;
using namespace qiro::parts;

namespace {

// Compares the built statement line by line, without a server. A dimension adds its columns to the
// outer and the inner select, and in grouped queries to the group by as well; the values follow
// the dimensions.
TEST(LostSalesQuery, DimensionsValuesAndGroupingFollowTheChoice)
{
    const struct
    {
        const char *name;
        QList<int> dimensions;
        bool byItems, quantity, searchCount;
        const char *outer, *values, *inner, *innerValues, *from, *grouping;
        // The result columns in display order: those of the dimensions first, then quantity and
        // selno as asked for. One dimension may give several, as the article gives number, name
        // and unit.
        QStringList fields;
    } cases[] = {
        {"file name with single rows",
         {lsdDate, lsdFile},
         true,
         true,
         false,
         "x.lost_date, x.file_name,",
         "x.q quantity, x.id",
         "l.lost_date, sl.file_name,",
         "l.quantyty q, l.id",
         "lost_sales l , sprint_log sl",
         "",
         {"lost_date", "file_name", "quantity"}},
        {"file name ignored when grouped",
         {lsdDate, lsdFile},
         false,
         true,
         true,
         "x.lost_date,",
         "x.q quantity, x.selno",
         "l.lost_date,",
         "sum(l.quantyty) q, count(*) selno",
         "lost_sales l",
         "group by l.lost_date",
         {"lost_date", "quantity", "selno"}},
        {"free stock before the article adds nothing",
         {lsdFreeStock, lsdUser, lsdArticle},
         false,
         false,
         true,
         "GET_USER_NAME(x.usr_id ) username, artnumber(x.art_id) artnumber, artname(def_language,x.art_id) "
         "artname, unitname(def_language, x.art_id) unitname,",
         "x.selno",
         "l.usr_id, l.art_id,",
         "count(*) selno",
         "lost_sales l",
         "group by l.usr_id, l.art_id",
         {"username", "artnumber", "artname", "unitname", "selno"}},
        {"free stock after the article",
         {lsdArticle, lsdFreeStock},
         true,
         true,
         false,
         "artnumber(x.art_id) artnumber, artname(def_language,x.art_id) artname, unitname(def_language, x.art_id) "
         "unitname, freestore(x.art_id) freestore,",
         "x.q quantity, x.id",
         "l.art_id,",
         "l.quantyty q, l.id",
         "lost_sales l",
         "",
         {"artnumber", "artname", "unitname", "freestore", "quantity"}},
        {"no dimension, grouped: one total row",
         {},
         false,
         true,
         false,
         "",
         "x.q quantity",
         "",
         "sum(l.quantyty) q",
         "lost_sales l",
         "",
         {"quantity"}},
    };
    for (const auto &c : cases) {
        // Names the case in every failure below, as the compared texts alone would not tell which
        // one it was.
        SCOPED_TRACE(c.name);
        TLostSalesCriteria criteria;
        criteria.dimensions = c.dimensions;
        criteria.byItems = c.byItems;
        criteria.quantity = c.quantity;
        criteria.searchCount = c.searchCount;
        const TLostSalesQuery q = BuildLostSalesQuery(criteria);
        // Stops here if the number of lines is wrong, because at() below must not be given an
        // index past the end. A part that is not needed leaves an empty line, so the positions
        // stay the same in all cases.
        ASSERT_EQ(q.lines.size(), 12);
        EXPECT_EQ(q.lines.at(1), QString::fromUtf8(c.outer));
        EXPECT_EQ(q.lines.at(2), QString::fromUtf8(c.values));
        EXPECT_EQ(q.lines.at(5), QString::fromUtf8(c.inner));
        EXPECT_EQ(q.lines.at(6), QString::fromUtf8(c.innerValues));
        EXPECT_EQ(q.lines.at(8), QString::fromUtf8(c.from));
        EXPECT_EQ(q.lines.at(10), QString::fromUtf8(c.grouping));
        QStringList fields;
        for (const TLostSalesColumn &col : q.columns)
            fields << col.field;
        EXPECT_EQ(fields, c.fields);
        // Single rows carry l.id along, while a grouped row stands for several sales and has no id
        // to give.
        EXPECT_EQ(q.hasId, c.byItems);
    }
}

// Free text and dates must reach the server as parameters, while the numeric ids stand in the
// statement itself.
TEST(LostSalesQuery, ConditionsAreBoundAndTheLastDayCountsWhole)
{
    TLostSalesCriteria c;
    // The quote would end a literal early if this text were pasted into the statement. It has to
    // arrive unchanged in the part parameter and leave no trace in the where line.
    c.articleText = QStringLiteral("1K0' or 1=1");
    // Brands are tested on the article's group, so the article table has to join the from line and
    // be tied to the sales by art_id.
    c.brandIds = {2, 5};
    c.from = QDate(2024, 3, 1);
    c.to = QDate(2024, 3, 31);
    c.userIds = {7};
    c.typeIds = {3, 7};
    c.dimensions = {lsdType};
    const TLostSalesQuery q = BuildLostSalesQuery(c);
    EXPECT_EQ(q.lines.at(8), QStringLiteral("article a, lost_sales l"));
    const QString where = q.lines.at(9);
    EXPECT_FALSE(where.contains(QStringLiteral("1=1")));
    EXPECT_TRUE(where.startsWith(QStringLiteral("where l.site_id = self_site and ")));
    EXPECT_TRUE(where.contains(QStringLiteral("(is_artgroup_brand(a.artgroup_id, 2) is not null or "
                                              "is_artgroup_brand(a.artgroup_id, 5) is not null)")));
    EXPECT_TRUE(where.contains(QStringLiteral("a.art_id = l.art_id")));
    // A single id is compared with an equals sign, several with an in list, as the types 3 and 7
    // on the next line.
    EXPECT_TRUE(where.contains(QStringLiteral("l.usr_id = 7")));
    EXPECT_TRUE(where.contains(QStringLiteral("l.lost_sale_type_id in (3,7)")));
    EXPECT_EQ(q.params.value(QStringLiteral("part")).toString(), QStringLiteral("1K0' or 1=1"));
    EXPECT_EQ(q.params.value(QStringLiteral("date_from")).toDateTime(), QDate(2024, 3, 1).startOfDay());
    // The end of the period is the last second of 31 March and not its midnight, or the sales of
    // that day would be lost. Comparing the formatted time leaves the milliseconds open.
    EXPECT_EQ(q.params.value(QStringLiteral("date_to")).toDateTime().time().toString(QStringLiteral("HH:mm:ss")),
              QStringLiteral("23:59:59"));
    EXPECT_EQ(q.params.value(QStringLiteral("date_to")).toDateTime().date(), QDate(2024, 3, 31));
    EXPECT_TRUE(q.hasType);

    // A chosen article is the key alone; brands then narrow nothing.
    c.articleId = 42;
    // The typed text and the brands are still set in the criteria, yet the id wins over both: the
    // article table leaves the from line and no brand condition remains.
    const TLostSalesQuery byId = BuildLostSalesQuery(c);
    EXPECT_EQ(byId.lines.at(8), QStringLiteral("lost_sales l"));
    EXPECT_TRUE(byId.lines.at(9).contains(QStringLiteral("l.art_id = :part_id")));
    EXPECT_FALSE(byId.lines.at(9).contains(QStringLiteral("is_artgroup_brand")));
}

// Two rules work together here. Single rows and the search count exclude each other, so the box
// just clicked wins, and when no value is left ticked another one is ticked in its place.
TEST(LostSalesQuery, OneValueStaysTicked)
{
    const struct
    {
        // The state with the click already applied: a box that reads false here has just been
        // unticked.
        TLostSalesValues before;
        // The box that was clicked. It decides which value gives way when all are ticked and which
        // one steps in when none is: unticking byItems or quantity brings searchCount, unticking
        // searchCount brings quantity.
        TLostSalesValueBox box;
        TLostSalesValues after;
    } cases[] = {
        {{true, true, true}, lsvByItems, {true, true, false}},
        {{false, false, false}, lsvByItems, {false, false, true}},
        {{false, true, false}, lsvByItems, {false, true, false}},
        {{true, true, true}, lsvSearchCount, {false, true, true}},
        {{false, false, false}, lsvSearchCount, {false, true, false}},
        {{false, false, false}, lsvQuantity, {false, false, true}},
        {{true, false, false}, lsvQuantity, {true, false, false}},
    };
    // In the third case quantity alone is still ticked after byItems was cleared, so nothing has
    // to step in and the state stays as it was.
    for (const auto &c : cases) {
        const TLostSalesValues v = ApplyLostSalesValueRule(c.before, c.box);
        EXPECT_EQ(v.byItems, c.after.byItems) << int(c.box);
        EXPECT_EQ(v.quantity, c.after.quantity) << int(c.box);
        EXPECT_EQ(v.searchCount, c.after.searchCount) << int(c.box);
    }
    // Reclassifying needs a row id other than 0, the kind among the result's columns, and a kind
    // of 3 or 7. The calls below spoil one of these conditions at a time.
    TLostSalesQuery q;
    q.hasId = q.hasType = true;
    EXPECT_TRUE(CanReclassifyLostSale(q, 5, 3));
    EXPECT_TRUE(CanReclassifyLostSale(q, 5, 7));
    EXPECT_FALSE(CanReclassifyLostSale(q, 5, 1));
    EXPECT_FALSE(CanReclassifyLostSale(q, 0, 7));
    q.hasType = false;
    EXPECT_FALSE(CanReclassifyLostSale(q, 5, 7));
}

// Runs the window against real rows. The session works on site 1, so the row of site 2 with
// quantity 9 would show up in the sums at once if the site condition were lost.
class LostSalesWindowTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values "
                                 "(11701, 'LS117-TARCSA', 'Teszt féktárcsa', 2, 1), (11702, 'LS117-DOB', 'Teszt "
                                 "fékdob', 2, 1)"));
        // The import file has to exist before the sale that refers to it through sprint_log_id.
        serverSql(QStringLiteral("insert into sprint_log (id, file_name) values (11701, 'teszt_117.csv')"));
        // Three rows of the first part on two days (one imported, of kind 7), one of the
        // second, and one of another site that never counts.
        serverSql(QStringLiteral(
            "insert into lost_sales (id, art_id, site_id, lost_date, quantyty, usr_id, lost_sale_type_id, "
            "sprint_log_id) values (11701, 11701, 1, '2023-04-03 09:00:00', 2, 1, 1, null), (11702, 11701, 1, "
            "'2023-04-03 15:00:00', 3, 1, 7, 11701), (11703, 11701, 1, '2023-04-05 23:30:00', 1, 1, 2, null), "
            "(11704, 11702, 1, '2023-04-04 10:00:00', 5, 1, 1, null), (11705, 11701, 2, '2023-04-04 10:00:00', 9, "
            "1, 1, null)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsRegisterOpeners();
    }

    // A field of the row the list shows at the row index, shown or not.
    static QString cell(Tlosttran_frm *w, int row, const char *field)
    {
        const TField *f = w->q_sum()->FindField(QString::fromLatin1(field));
        // RowPosition turns the grid's row into the dataset's row, as the two need not be in the
        // same order.
        return f ? w->q_sum()->ValueAt(w->tv->RowPosition(row), f).toString() : QStringLiteral("<none>");
    }

    // Sets an article text that fits both test parts, in lower case on purpose, and the days from
    // 1 to 5 April. The last date is given as midnight, so the sale of 23:30 on that day counts
    // only if the window extends the period to its end.
    static void period(Tlosttran_frm *w)
    {
        w->ce_part->setText(QStringLiteral("ls117"));
        w->DateEdit1->SetDate(qiro::ToDateTime(QDate(2023, 4, 1).startOfDay()));
        w->DateEdit2->SetDate(qiro::ToDateTime(QDate(2023, 4, 5).startOfDay()));
    }
};

TEST_F(LostSalesWindowTest, GroupsSingleRowsAndReclassifiesAProvisionalOne)
{
    QStringList grouped, single;
    // The starting values are the opposite of the expected ones, so they have to be really read
    // from the window.
    bool searchAfterChange = false, typeModOnOrdinary = true, typeModOnProvisional = false;
    OnModal<Tlosttran_frm> user([&](Tlosttran_frm *w) {
        period(w);
        // Article and kind, grouped: the number of searches per part.
        w->SetDimensions({lsdArticle, lsdType});
        // Ticking the number of searches must clear the single rows box, which turns the query
        // into a grouped one.
        QTest::mouseClick(w->chk_searchno, Qt::LeftButton);
        EXPECT_FALSE(w->chk_by_item->isChecked());
        searchAfterChange = w->b_search->isEnabled();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        for (int r = 0; r < w->tv->RowCount(); ++r)
            grouped << cell(w, r, "ARTNUMBER") + u'|' + cell(w, r, "LOST_SALE_TYPE_ID") + u'|' +
                           cell(w, r, "QUANTITY") + u'|' + cell(w, r, "SELNO");
        // Sorted because the order of the grid is not what is tested here.
        grouped.sort();
        // A grouped row has no id, so there is no single sale to reclassify.
        EXPECT_FALSE(w->b_type_mod->isEnabled());

        // Single rows: the import file shows, and only kinds 3 and 7 can be reclassified.
        QTest::mouseClick(w->chk_by_item, Qt::LeftButton);
        EXPECT_FALSE(w->chk_searchno->isChecked());
        // The file dimension has an effect here because the rows are now single; in a grouped
        // query it would be left out.
        w->SetDimensions({lsdArticle, lsdDate, lsdType, lsdFile});
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        int provisional = -1;
        for (int r = 0; r < w->tv->RowCount(); ++r) {
            single << cell(w, r, "ID") + u'|' + cell(w, r, "FILE_NAME");
            if (cell(w, r, "ID") == QLatin1String("11702"))
                provisional = r;
            else if (cell(w, r, "ID") == QLatin1String("11701")) {
                // Moving the focus is what updates the button, so its state is read right after
                // the ordinary row gets the focus.
                w->tv->SetFocusedRowIndex(r);
                typeModOnOrdinary = w->b_type_mod->isEnabled();
            }
        }
        single.sort();
        ASSERT_GE(provisional, 0);
        // The focus is set after the loop, since the loop may have moved it to the ordinary row
        // later than it met the provisional one.
        w->tv->SetFocusedRowIndex(provisional);
        typeModOnProvisional = w->b_type_mod->isEnabled();
        QTest::mouseClick(w->b_type_mod, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tlosttran_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(searchAfterChange);
    // One line per article and kind with its quantity and number of searches. The sale of the
    // other site would turn LS117-TARCSA|1|2|1 into LS117-TARCSA|1|11|2.
    EXPECT_EQ(grouped, (QStringList{QStringLiteral("LS117-DOB|1|5|1"), QStringLiteral("LS117-TARCSA|1|2|1"),
                                    QStringLiteral("LS117-TARCSA|2|1|1"), QStringLiteral("LS117-TARCSA|7|3|1")}))
        << grouped.join(u',').toStdString();
    // The late row of the last day counts; the other site's does not.
    EXPECT_EQ(single, (QStringList{QStringLiteral("11701|"), QStringLiteral("11702|teszt_117.csv"),
                                   QStringLiteral("11703|"), QStringLiteral("11704|")}))
        << single.join(u',').toStdString();
    EXPECT_FALSE(typeModOnOrdinary);
    EXPECT_TRUE(typeModOnProvisional);
    // Reclassifying rewrites more than the kind. Kind 7 becomes 1, the quantity 3 becomes 1, the
    // link to the import file is cleared, and the date moves from 2023 to after the start of 2024,
    // which the comparison gives as 1.
    EXPECT_EQ(serverValue(QStringLiteral("select lost_sale_type_id || '|' || quantyty || '|' || usr_id || '|' || "
                                         "coalesce(sprint_log_id, '-') || '|' || (lost_date > '2024-01-01') from "
                                         "lost_sales where id = 11702")),
              QStringLiteral("1|1|1|-|1"));
}

// What the part search records without a sale counts as a search of the own site.
TEST_F(LostSalesWindowTest, ThePartSearchsRecordsCountAsSearches)
{
    // The quantity is 0, so this row can raise the number of searches but not the amount.
    serverSql(QStringLiteral("insert into lost_sale_item (art_id, part_number, quantity, lost_date, "
                             "lost_sale_type_id, usr_id) values (11702, 'LS117-DOB', 0, '2023-04-04 16:00:00', 1, 1)"));
    QStringList grouped;
    OnModal<Tlosttran_frm> user([&](Tlosttran_frm *w) {
        period(w);
        // With the article as the only dimension the kinds are added together, one line per part.
        w->SetDimensions({lsdArticle});
        QTest::mouseClick(w->chk_searchno, Qt::LeftButton);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        for (int r = 0; r < w->tv->RowCount(); ++r)
            grouped << cell(w, r, "ARTNUMBER") + u'|' + cell(w, r, "QUANTITY") + u'|' + cell(w, r, "SELNO");
        grouped.sort();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tlosttran_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    // LS117-DOB has 5 + 0 pieces in 1 + 1 searches, the second from the row added above.
    // LS117-TARCSA has 2 + 3 + 1 = 6 pieces in 3 searches.
    EXPECT_EQ(grouped, (QStringList{QStringLiteral("LS117-DOB|5|2"), QStringLiteral("LS117-TARCSA|6|3")}))
        << grouped.join(u',').toStdString();
}

TEST_F(LostSalesWindowTest, ASavedSetBringsBackItsDimensionsValuesAndArticle)
{
    QList<int> afterReset, afterLoad;
    bool byItemsAfterReset = false, byItemsAfterLoad = true, countAfterLoad = false;
    // The text starts as "?" because an empty one is expected after the reset and would also match
    // a variable that was never set.
    QString textAfterReset = QStringLiteral("?"), textAfterLoad;
    OnModal<Tlosttran_frm> user([&](Tlosttran_frm *w) {
        period(w);
        // The user comes before the article, unlike in the window's default order, so the check
        // after loading also proves that the order is saved.
        w->SetDimensions({lsdUser, lsdArticle});
        QTest::mouseClick(w->chk_searchno, Qt::LeftButton);
        {
            // The inner block limits the handler to this one dialog, so it is gone before the load
            // dialog gets its own.
            OnModal<Tssc_saveform> save([](Tssc_saveform *d) {
                QTest::keyClicks(d->e_sscname, QStringLiteral("Teszt 117 felhasznalok"));
                QTest::mouseClick(d->ZButton1, Qt::LeftButton);
            });
            QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
            EXPECT_TRUE(save.answered());
        }
        // Resetting between saving and loading makes sure that what is read after the load comes
        // from the saved set and is not left over from before.
        QTest::mouseClick(w->b_reset, Qt::LeftButton);
        afterReset = w->Dimensions();
        byItemsAfterReset = w->chk_by_item->isChecked();
        textAfterReset = w->ce_part->text();
        {
            OnModal<Tsscload_frm> load([](Tsscload_frm *d) {
                // Without a row the index used below would be invalid and the click would land
                // nowhere useful.
                ASSERT_GE(d->tv->RowCount(), 1);
                // An item view takes mouse events on its viewport, so the click goes there, at the
                // centre of the first cell, to select the saved set.
                QTest::mouseClick(d->tv->viewport(), Qt::LeftButton, {},
                                  d->tv->visualRect(d->tv->GridModel()->index(0, 0)).center());
                QTest::mouseClick(d->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(w->b_sscload, Qt::LeftButton);
            EXPECT_TRUE(load.answered());
        }
        afterLoad = w->Dimensions();
        byItemsAfterLoad = w->chk_by_item->isChecked();
        countAfterLoad = w->chk_searchno->isChecked();
        textAfterLoad = w->ce_part->text();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tlosttran_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    // The default choice: five dimensions with single rows ticked and no article. The file name is
    // not among them.
    EXPECT_EQ(afterReset, (QList<int>{lsdArticle, lsdDate, lsdType, lsdUser, lsdFreeStock}));
    EXPECT_TRUE(byItemsAfterReset);
    EXPECT_TRUE(textAfterReset.isEmpty());
    // The saved two dimensions replace the five defaults instead of being added to them.
    EXPECT_EQ(afterLoad, (QList<int>{lsdUser, lsdArticle}));
    EXPECT_FALSE(byItemsAfterLoad);
    EXPECT_TRUE(countAfterLoad);
    EXPECT_EQ(textAfterLoad, QStringLiteral("ls117"));
}

} // namespace
