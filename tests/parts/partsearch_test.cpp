// The part search against the reference server offscreen: the opening search with quick
// return (a single hit returned unshown, first without the stock columns; a replaced
// part and a given part shown), OK on a deleted part (asked, undeleted only on Yes), the
// unrestricted search asked first, typed apostrophes matched literally, the information
// window's automatic lost sale, and the part edit of the invoice item search.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "masterdata/attachments/attachmentframe.h"
#include "masterdata/registers/custype.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/master/search/articledatapage.h"
#include "parts/master/search/articlesearch.h"
#include "parts/master/search/artothersearch.h"
#include "parts/master/search/lostsaleitem.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <initializer_list>

using choosertest::OnModal;

namespace {

// Shared data for the part search: parts whose numbers begin with T57, logged in as admin with the
// parts module registered. Several tests insert the same further ids, such as customer 57001, so
// they rely on each test starting without the rows of the others.
class PartSearchTest : public choosertest::ChooserSessionTest
{
protected:
    // The seeded parts differ in just what the tests look for: one is deleted, one is replaced by
    // another, two names differ only by an apostrophe, and one has no store row. A further part
    // whose number begins with T57-QR or T57-A would change the rows the tests expect.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, "
                                 "stock_kept, tax_id, deleted) values "
                                 "(57001, 'T57-QR1', 'Teszt gyújtógyertya', 1, 'Y', 1, NULL), "
                                 "(57002, 'T57-REP', 'Teszt régi tárcsa', 2, 'Y', 1, NULL), "
                                 "(57003, 'T57-NEW', 'Teszt új tárcsa', 2, 'Y', 1, NULL), "
                                 "(57004, 'T57-DEL', 'Teszt törölt szűrő', 1, 'Y', 1, 'y'), "
                                 "(57005, 'T57-A1', 'O''Neil tömítés', 1, 'Y', 1, NULL), "
                                 "(57006, 'T57-A2', 'ONeil tömítés', 1, 'Y', 1, NULL), "
                                 "(57007, 'T57-ZERO', 'Teszt készlet nélkül', 1, 'Y', 1, NULL)"));
        // Makes T57-NEW the replacement of T57-REP. This is what keeps a single hit on T57-REP
        // from being returned unshown.
        serverSql(QStringLiteral("insert into replace_art (original_art, old_art, new_art) values "
                                 "('T57-REP', NULL, 'T57-NEW')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    // The column lists of the searches sent since the last look.
    QList<QStringList> searchColumns()
    {
        // takeSent hands over the recorded calls and empties the record, calls of other names
        // included. A test that needs those as well has to read them from the same result.
        QList<QStringList> out;
        for (const QJsonArray &p : qiro::test::paramsOf(takeSent(), QStringLiteral("stock.get_article_list"))) {
            QStringList columns;
            // The second parameter of the search call lists the columns asked for; the first holds
            // the criteria.
            for (const QJsonValue &c : p.at(1).toArray())
                columns << c.toString();
            out << columns;
        }
        return out;
    }

    // Reads the part numbers as the grid shows them, top to bottom, so a test can compare both the
    // hits and their order. The position in this list is also used as the row index for
    // SetFocusedRowIndex.
    static QStringList numbers(Tarticle_search_frm *w)
    {
        QStringList out;
        TZcxGridDBColumn *col = w->dbgrid3->ColumnByFieldName(QStringLiteral("ART_NUMBER"));
        for (int r = 0; r < w->dbgrid3->RowCount(); ++r)
            out << w->dbgrid3->CellValue(r, col->Index()).toString();
        return out;
    }
};

// Follows three openings by the calls they send: a single hit (one search, no window), a replaced
// part (two searches, window) and a part given by its id (one search, window).
TEST_F(PartSearchTest, OpeningSearchReturnsASingleHitAtOnceAndShowsTheRest)
{
    // Drops the calls made by the login and the registration, so the counts below start from zero.
    takeSent();
    // One hit without a replacement: returned without the window, the stock columns
    // asked for only by a second search that did not need to run.
    TChooseArticleArgs single;
    // Typed in lower case on purpose: the part is T57-QR1, and the search must find it all the
    // same.
    single.searchText = QStringLiteral("t57-qr1");
    single.quickReturn = true;
    single.stockData = true;
    single.allStoredStates = true;
    bool shown = false;
    {
        // No window is expected. Should one open, the handler closes it, so the test fails at the
        // check below and does not hang in a modal window.
        OnModal<Tarticle_search_frm> never([&](Tarticle_search_frm *w) {
            shown = true;
            w->reject();
        }, 300);
        EXPECT_EQ(ChooseArticle(single), 57001);
        // Lets events still waiting in the queue run while the handler is alive, so a window
        // opened late would be noticed too.
        QTest::qWait(0);
    }
    EXPECT_FALSE(shown);
    EXPECT_EQ(single.outNumber, QStringLiteral("T57-QR1"));
    EXPECT_EQ(single.outName, QStringLiteral("Teszt gyújtógyertya"));
    const QList<QStringList> quick = searchColumns();
    // Exactly one call, without free_store although stockData was set: stock figures cost a
    // further search, which is of use only when the window shows.
    ASSERT_EQ(quick.size(), 1);
    EXPECT_FALSE(quick.at(0).contains(QStringLiteral("free_store")));

    // A number and a name in one text are split; the part's replacement is another
    // number, so the window shows with the stock data asked for.
    QString number, name;
    QStringList rows;
    OnModal<Tarticle_search_frm> replaced([&](Tarticle_search_frm *w) {
        number = w->Esearchcode->text();
        name = w->e_searchname->text();
        rows = numbers(w);
        // OK on the shown row gives back the replaced part itself, 57002, and not its replacement
        // 57003: the window leaves that choice to the user.
        w->b_ok->click();
    });
    TChooseArticleArgs repl;
    repl.searchText = QStringLiteral("T57-REP Teszt régi");
    repl.quickReturn = true;
    repl.stockData = true;
    EXPECT_EQ(ChooseArticle(repl), 57002);
    EXPECT_TRUE(replaced.answered());
    EXPECT_EQ(number, QStringLiteral("T57-REP"));
    EXPECT_EQ(name, QStringLiteral("Teszt régi"));
    EXPECT_EQ(rows, QStringList{QStringLiteral("T57-REP")});
    const QList<QStringList> second = searchColumns();
    // The first call is the quick attempt without the stock columns, the second fills the window
    // with them. The order matters, as the checks below tell them apart by position.
    ASSERT_EQ(second.size(), 2);
    EXPECT_FALSE(second.at(0).contains(QStringLiteral("free_store")));
    EXPECT_TRUE(second.at(1).contains(QStringLiteral("free_store")));

    // A given part is asked for alone and never returned unshown.
    bool givenShown = false;
    OnModal<Tarticle_search_frm> given([&](Tarticle_search_frm *w) {
        givenShown = true;
        rows = numbers(w);
        w->b_ok->click();
    });
    // The text T57 alone would fit all the seeded parts. The id must win, so one row shows, and
    // quickReturn must not keep the window away.
    TChooseArticleArgs byId;
    byId.searchText = QStringLiteral("T57");
    byId.partId = 57003;
    byId.quickReturn = true;
    EXPECT_EQ(ChooseArticle(byId), 57003);
    EXPECT_TRUE(givenShown);
    EXPECT_EQ(rows, QStringList{QStringLiteral("T57-NEW")});
    const QList<QJsonArray> sent = qiro::test::paramsOf(takeSent(), QStringLiteral("stock.get_article_list"));
    ASSERT_EQ(sent.size(), 1);
    // The id has to travel in the criteria; filtering the rows afterwards would pass the check of
    // the grid but not this one.
    EXPECT_EQ(sent.at(0).at(0).toObject().value(QStringLiteral("art_id")).toInt(), 57003);
}

// Runs several searches in one opening of the window, with each answer queued before the click
// that asks. All results are kept in locals and checked after the window has closed.
TEST_F(PartSearchTest, DeletedPartUndeletedOnlyOnYesAndUnrestrictedSearchAsked)
{
    bool stayedOnNo = false;
    QStringList apostropheRows, unrestrictedAsked;
    // Starting at -1 keeps a step that never ran from passing as "no search sent". The two styles
    // below start with values that fail for the same reason.
    int searchesAfterYes = -1, searchesAfterNo = -1;
    int deletedStyle = 0, liveStyle = -1;
    OnModal<Tarticle_search_frm> user([&](Tarticle_search_frm *w) {
        // The opening search has found the deleted part as its only row, so row 0 carries the
        // style of deleted parts, 49. The live part found later has style 0.
        deletedStyle = w->RowStyle(0);
        // OK on the deleted part: No keeps the window and the part deleted.
        dialogs.answerNext(mrNo);
        // The question opens inside this click, so the answer has to be waiting already.
        w->b_ok->click();
        // A result of 0 means that the dialog was neither accepted nor rejected: after No the user
        // can go on searching.
        stayedOnNo = w->isVisible() && w->result() == 0;
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from article where art_id = 57004")),
                  QStringLiteral("y"));

        // A typed apostrophe is a character of the name, nothing more.
        w->clear_search_crit();
        // Typed key by key, as a user would. The text must reach the server as a plain character:
        // only "O'Neil" may come back, not "ONeil", which a search that drops the apostrophe would
        // find as well.
        w->e_searchname->setFocus();
        qiro::test::typeText(w->e_searchname, QStringLiteral("O'Neil"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        apostropheRows = numbers(w);
        liveStyle = w->RowStyle(0);

        // Nothing restricts: the question comes first, Yes gives more criteria instead.
        w->clear_search_crit();
        // Empties the record, so the counts that follow belong to one click each.
        takeSent();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // Yes means that the user wants to add criteria, so no search may go out. No runs the
        // search as it stands, which gives one call.
        searchesAfterYes = int(qiro::test::paramsOf(takeSent(), QStringLiteral("stock.get_article_list")).size());
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        searchesAfterNo = int(qiro::test::paramsOf(takeSent(), QStringLiteral("stock.get_article_list")).size());
        // Taken here and not at the end, so it holds the two questions of the empty searches.
        unrestrictedAsked = dialogs.messages().filter(QStringLiteral("Kevés szűrő feltételt"));

        // Back to the deleted part: Yes undeletes it and chooses it.
        w->clear_search_crit();
        qiro::test::typeText(w->Esearchcode, QStringLiteral("T57-DEL"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // This time Yes clears the deleted mark on the server and accepts the window, so
        // ChooseArticle returns the part's id.
        dialogs.answerNext(mrYes);
        w->b_ok->click();
    });
    TChooseArticleArgs args;
    args.searchText = QStringLiteral("T57-DEL");
    args.storedChoice = 2;
    EXPECT_EQ(ChooseArticle(args), 57004);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(stayedOnNo);
    EXPECT_EQ(deletedStyle, 49);
    EXPECT_EQ(liveStyle, 0);
    // One question for each OK on the deleted part, the first answered No and the second Yes.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Törölt cikk bizonylatra")).size(), 2);
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from article where art_id = 57004")),
              QStringLiteral("-"));
    EXPECT_EQ(apostropheRows, QStringList{QStringLiteral("T57-A1")});
    EXPECT_EQ(unrestrictedAsked.size(), 2);
    EXPECT_EQ(searchesAfterYes, 0);
    EXPECT_EQ(searchesAfterNo, 1);
}

// Three ways into the same window from outside: as information, from the edit of the invoice item
// search, and from an item form. They differ in what they hand back.
TEST_F(PartSearchTest, InformationWindowRecordsTheLostSaleAndPartEditsChooseThroughIt)
{
    // Information: no OK; with stock data one hit without free stock is a lost sale of
    // type 3 with quantity 0.
    bool okShown = true;
    QStringList rows;
    OnModal<Tarticle_search_frm> info([&](Tarticle_search_frm *w) {
        okShown = w->b_ok->isVisible();
        // The free stock is known only if the stock data is asked for, so the box is ticked before
        // the search that is to record the lost sale.
        w->cb_store->setChecked(true);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        rows = numbers(w);
        w->reject();
    });
    // The information call gives false, as nothing is chosen there; the handler leaves the window
    // by rejecting it.
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowPartInfoSearch"), {QStringLiteral("T57-ZERO")},
                                      QStringLiteral("shell")));
    ASSERT_TRUE(info.answered());
    EXPECT_FALSE(okShown);
    EXPECT_EQ(rows, QStringList{QStringLiteral("T57-ZERO")});
    // Count, quantity, type and number are joined into one text, so a single query also shows that
    // there is exactly one record.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '|' || max(quantity) || '|' || max(lost_sale_type_id) "
                                         "|| '|' || max(part_number) from lost_sale_item where art_id = 57007")),
              QStringLiteral("1|0|3|T57-ZERO"));

    // The invoice item search's part edit: a single hit comes back as "number name".
    int id = 0;
    // The opener gets the addresses of id and text and writes its results there. Both have to live
    // until the call returns, and their types must match what it expects behind the bare pointers.
    QString text = QStringLiteral("T57-QR1");
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("PickArticleIntoEdit"),
                                     {QVariant::fromValue<void *>(&id), QVariant::fromValue<void *>(&text)},
                                     QStringLiteral("parts")));
    EXPECT_EQ(id, 57001);
    EXPECT_EQ(text, QStringLiteral("T57-QR1 Teszt gyújtógyertya"));

    // An item form's search: the chosen part and its number come back.
    TPartSearchRequest request;
    // Fits T57-A1 and T57-A2, so the window shows. The second row is then chosen on purpose:
    // falling back to the first row would give 57005.
    request.partNumber = QStringLiteral("T57-A");
    request.acceptMode = 2;
    OnModal<Tarticle_search_frm> item([&](Tarticle_search_frm *w) {
        rows = numbers(w);
        w->dbgrid3->SetFocusedRowIndex(1);
        w->b_ok->click();
    });
    // The request is both input and output: the chosen part comes back in partId and chosenNumber
    // of the same object.
    ASSERT_TRUE(TNeighbourServices::ShowPartSearch(request));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("T57-A1"), QStringLiteral("T57-A2")}));
    EXPECT_EQ(request.partId, 57006);
    EXPECT_EQ(request.chosenNumber, QStringLiteral("T57-A2"));
}

} // namespace

namespace {

// The lost sale dialog: a quantity of 0 is refused, a quantity is recorded as type 1,
// and with a brand required and none chosen nothing is recorded.
TEST_F(PartSearchTest, LostSaleNeedsAQuantityAndABrandWhereRequired)
{
    QStringList shownPart;
    // The installation requires a brand, so one has to be set first; otherwise the quantity checks
    // would not be reached.
    dm->SetCurrentBrand(1, QStringLiteral("VW"));
    OnModal<Tlost_sale_item_frm> dialog([&](Tlost_sale_item_frm *d) {
        shownPart << d->Ecode->text() << d->Ename->text() << d->l_unitname_1->text();
        // A zero quantity brings the message and leaves the dialog open, so the same dialog can be
        // used again with 2.5.
        d->ce_new_store->setValue(0);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        d->ce_new_store->setValue(2.5);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        // Only for the failing case: a dialog still open here would block the test for good.
        if (d->isVisible())
            d->reject();
    });
    EXPECT_TRUE(EnterLostSale(nullptr, 57007, QStringLiteral("T57-ZERO"), QStringLiteral("darab"),
                              QStringLiteral("Teszt készlet nélkül")));
    EXPECT_EQ(shownPart, (QStringList{"T57-ZERO", "Teszt készlet nélkül", "darab"}));
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Mennyiség kötelező!")).size(), 1);
    // Type 1 marks an entry made by the user, unlike the type 3 that the search window records by
    // itself.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '|' || max(quantity) || '|' || max(lost_sale_type_id) "
                                         "from lost_sale_item where art_id = 57007")),
              QStringLiteral("1|2.5|1"));

    // A brand is required (the demo's setting) and the session has none: nothing more
    // is recorded, whatever the quantity.
    ASSERT_TRUE(dm->GetSysParamFlag(QStringLiteral("main_brand_required")));
    // Brand 0 with an empty name stands for no brand chosen.
    dm->SetCurrentBrand(0, QString());
    bool stayed = false;
    OnModal<Tlost_sale_item_frm> noBrand([&](Tlost_sale_item_frm *d) {
        d->ce_new_store->setValue(3);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        stayed = d->isVisible();
        d->reject();
    });
    EXPECT_FALSE(EnterLostSale(nullptr, 57007, QStringLiteral("T57-ZERO"), QString(), QString()));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("A főmenüben válasszon márkát!")).size(), 1);
    // Still the one record from the first dialog: the refused entry of 3 pieces left no trace on
    // the server.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lost_sale_item where art_id = 57007")),
              QStringLiteral("1"));
}

} // namespace

namespace {

// With "Cikk menü szerint is keres" the part menus of the number are rows of their own;
// choosing one hands back the menu, not a part.
TEST_F(PartSearchTest, PartMenusAreListedAndChosenAsMenus)
{
    // The menu's code begins like the number of the spark plug, so one search text finds a part
    // and a menu together.
    serverSql(QStringLiteral("insert into art_menu_head (art_menu_head_id, name, code, description, price) values "
                             "(57501, 'x', 'T57-QRM', 'Teszt gyertya csomag', 12000)"));
    QStringList rows;
    OnModal<Tarticle_search_frm> user([&](Tarticle_search_frm *w) {
        rows = numbers(w);
        // The row is looked up by its number, since parts and menus share the grid and the menu is
        // not the first row.
        w->dbgrid3->SetFocusedRowIndex(int(rows.indexOf(QStringLiteral("T57-QRM"))));
        w->b_ok->click();
    });
    TChooseArticleArgs args;
    args.searchText = QStringLiteral("T57-QR");
    // Works both ways: a value other than 0 asks for the menus on the way in, and the id of the
    // chosen menu replaces it on the way out. The 0 returned by ChooseArticle below says that no
    // part was chosen.
    args.partMenuId = 1;
    args.storedChoice = 2;
    EXPECT_EQ(ChooseArticle(args), 0);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("T57-QR1"), QStringLiteral("T57-QRM")}));
    EXPECT_EQ(args.partMenuId, 57501);
    EXPECT_EQ(args.outNumber, QStringLiteral("T57-QRM"));
}

} // namespace

namespace {

// Information on one part opens its data page at once: the part, its stock figures and
// its stock places; the locator of an empty place changes, a too long one is refused.
TEST_F(PartSearchTest, DataPageShowsThePartAndChangesAnEmptyPlacesLocator)
{
    // A store row with quantity 0: the place exists but is empty, the case in which its locator
    // can be changed here.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values "
                             "(57007, 57007, 1, 1, 0)"));
    // Adds the setting only where it is missing; the update after it sets 6 in either case. So the
    // test does not depend on what the demo data holds.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                             "str_value, description) select 57001, 100, 'max_locator_length', 'N', null, 6, null, "
                             "'Lokátor hossza' where not exists (select 1 from system_params where code = "
                             "'max_locator_length')"));
    serverSql(QStringLiteral("update system_params set num_value = 6 where code = 'max_locator_length'"));
    // The result is dropped. The call is made right after the row was changed, so that the page
    // works with the new length of 6.
    dm->GetSysParamInt(QStringLiteral("max_locator_length"), 0, 0, true);
    bool onDataPage = false, locatorOffered = false, lastCurrent = false, backToStore = false;
    QString number, places, locatorAfter, memo;
    int moves = 0, historyRows = -1, movesOfType = -1, withArchive = -1;
    bool memoPanel = false, memoOpened = false, searchAfterFilter = false;
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                             "str_value, description) values (57003, 100, 'old_storemoves_enabled', 'F', 'y', null, "
                             "null, 'Régi mozgások')"));
    dm->GetSysParamFlag(QStringLiteral("old_storemoves_enabled"), 0, 0, true);
    // One archived receipt of 2019. It lies apart from the current moves and may show only when
    // the archive is asked for.
    serverSql(QStringLiteral("insert into old_voucher (v_id, voucher_prefix, voucher_year, voucher_serial, movetype_id) "
                             "values (57001, 'BEV', 2019, 57001, 2)"));
    serverSql(QStringLiteral("insert into old_storemove (old_storemove_id, v_id, art_id, quantity, move_date, "
                             "to_stock_id) values (57001, 57001, 57007, 3, '2019-05-02 10:00:00', 1)"));
    double monthsTotal = 0;
    serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, usr_id) "
                             "values (57001, 'BEV', 2023, 57001, 1), (57002, 'SZL', 2023, 57002, 1)"));
    // Dates count back from today, so the test does not age. A receipt 400 days ago lies outside
    // the last twelve months, the sale 300 days ago inside them.
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, move_date, "
                             "to_stock_id, movetype_id) values (57001, 57001, 57007, 2, datetime('now', '-400 days'), "
                             "1, 2)"));
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, move_date, "
                             "from_stock_id, from_site, from_storetype_id, movetype_id) values (57002, 57002, 57007, 2, "
                             "datetime('now', '-300 days'), 1, 1, 1, 1)"));
    // A partner's slow-moving stock list offers the part.
    serverSql(QStringLiteral("insert into hospice_customer (hcus_id, site_name) values (57007, 'Teszt Partner')"));
    serverSql(QStringLiteral("insert into hospice_head (hhead_id, hcus_id) values (57007, 57007)"));
    // The code is stored in lower case while the part is T57-ZERO; the partner's 5 pieces must be
    // found in spite of that.
    serverSql(QStringLiteral("insert into hospice_items (hhead_id, zentho_code, quantity, special_price) values "
                             "(57007, 't57-zero', 5, 100)"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'hospice'"));
    dm->GetSysParamFlag(QStringLiteral("hospice"), 0, 0, true);
    QString partnerStock;
    OnModal<Tarticle_search_frm> info([&](Tarticle_search_frm *w) {
        // The search has a single hit, so the window opens on its second page without a click.
        onDataPage = w->PageControl1->currentWidget() == w->TabSheet2;
        TArticleDataPage *page = w->TabSheet2;
        number = page->e_number->text();
        // isVisibleTo asks whether the field would show if the page did. It does not depend on the
        // page itself being on the screen at that moment.
        partnerStock = page->ce_hospice_q->isVisibleTo(page) ? page->ce_hospice_q->text() : QStringLiteral("hidden");
        places = QString::number(page->wDBGrid->RowCount());
        // The sale 300 days ago counts in its month of the last twelve; the receipt not.
        historyRows = page->dbg_history->RowCount();
        // Which of S0 to S11 holds the sale depends on the day of the run, so the twelve are added
        // up. The sum must be 2, the sale alone; with the receipt of 2 pieces it would be 4.
        for (int i = 0; i < 12 && historyRows == 1; ++i)
            monthsTotal += page->q_history()->FieldByName(QStringLiteral("S%1").arg(i))->AsFloat();
        locatorOffered = page->btn_mod_loc->isEnabled();
        {
            // Ten characters against a limit of 6, so a message comes and the locator stays. The
            // handler lives only in its block, so the next click gets the dialog of the next
            // block.
            OnModal<QInputDialog> tooLong([](QInputDialog *d) {
                d->setTextValue(QStringLiteral("a-01-02-03"));
                d->accept();
            });
            QTest::mouseClick(page->btn_mod_loc, Qt::LeftButton);
        }
        {
            // Four characters fit. The grid then shows B-02: the locator is turned into capitals
            // on its way.
            OnModal<QInputDialog> fits([](QInputDialog *d) {
                d->setTextValue(QStringLiteral("b-02"));
                d->accept();
            });
            QTest::mouseClick(page->btn_mod_loc, Qt::LeftButton);
        }
        TZcxGridDBColumn *col = page->wDBGrid->ColumnByFieldName(QStringLiteral("LOCATION"));
        locatorAfter = page->wDBGrid->CellValue(0, col->Index()).toString();
        // The store's moves: none since the period start, so the whole history, the last
        // one current; its memo names who made it.
        QTest::mouseClick(page->btn_storemove, Qt::LeftButton);
        moves = page->dbg_move->RowCount();
        // The record numbers start at 1, so the last record has the number of the count.
        lastCurrent = page->q_move()->RecNo() == page->q_move()->RecordCount();
        page->dbg_move->setFocus();
        QTest::keyClick(page->dbg_move, Qt::Key_Return);
        memo = page->m_move_memo->toPlainText();
        memoOpened = page->p_move_memo->isVisibleTo(page);
        QTest::mouseClick(page->b_memo_cancel, Qt::LeftButton);
        // True only if the panel was open before and is closed now, so a panel that never opened
        // cannot pass.
        memoPanel = memoOpened && !page->p_move_memo->isVisibleTo(page);
        // A move type narrows the moves once searched again; the archive comes with its box.
        page->dbc_movetype->setCurrentIndex(page->dbc_movetype->findData(1));
        searchAfterFilter = page->btn_move_search->isEnabled();
        QTest::mouseClick(page->btn_move_search, Qt::LeftButton);
        movesOfType = page->dbg_move->RowCount();
        // Back to the first entry, which stands for no restriction: the archive is then added to
        // both moves, 2 + 1 = 3.
        page->dbc_movetype->setCurrentIndex(0);
        QTest::mouseClick(page->chk_old, Qt::LeftButton);
        QTest::mouseClick(page->btn_move_search, Qt::LeftButton);
        withArchive = page->dbg_move->RowCount();
        QTest::mouseClick(page->b_cancel, Qt::LeftButton);
        // Cancel of the moves leads back to the stock places on the same page and does not close
        // the window.
        backToStore = page->store_group->isVisibleTo(page) && !page->storemove_group->isVisibleTo(page);
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("ShowPartInfoSearch"), {QStringLiteral("T57-ZERO")},
                         QStringLiteral("shell"));
    ASSERT_TRUE(info.answered());
    EXPECT_TRUE(onDataPage);
    EXPECT_EQ(number, QStringLiteral("T57-ZERO"));
    EXPECT_EQ(places, QStringLiteral("1"));
    EXPECT_TRUE(locatorOffered);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("A lokátor túl hosszú!")).size(), 1);
    EXPECT_EQ(locatorAfter, QStringLiteral("B-02"));
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(historyRows, 1);
    EXPECT_EQ(monthsTotal, 2);
    EXPECT_TRUE(lastCurrent);
    // The name is read from the server and not written here, so the check holds for whatever name
    // user 1 has in the demo data.
    EXPECT_TRUE(memo.contains(serverValue(QStringLiteral("select coalesce(displayname, username) from users where "
                                                         "user_id = 1"))))
        << memo.toStdString();
    EXPECT_TRUE(memoOpened) << "Enter opens the memo panel";
    EXPECT_TRUE(memoPanel) << "its Cancel closes it";
    EXPECT_TRUE(searchAfterFilter);
    EXPECT_EQ(movesOfType, 1) << "the sale alone";
    EXPECT_EQ(withArchive, 3) << "the two moves and the archived receipt";
    EXPECT_TRUE(backToStore);
    EXPECT_EQ(partnerStock.toDouble(), 5) << partnerStock.toStdString();
}

// The data page's lower area shows the part's open buyer orders (a reservation proposed
// from the free stock), its supplier orders and its search data, and goes back to the
// stock places.
TEST_F(PartSearchTest, DataPageListsOrdersAndSearchDataAndProposesAReservation)
{
    // Ten pieces in stock, more than the orders ask for, so the free stock does not cut the
    // proposed quantity.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values "
                             "(57008, 57007, 1, 1, 10)"));
    // Two orders from two sites, the earlier one first. The session's own site must not limit the
    // list.
    serverSql(
        QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, order_prefix, order_year, "
                       "order_serial, site_id, order_cre_date) values (57001, %1, 'VR', 2026, 57001, 1, "
                       "'2026-11-02 09:00:00'), (57002, %2, 'VR', 2026, 57002, 2, '2026-11-05 09:00:00')")
            .arg(kovacsJanosId(), dunakanyarId()));
    // Of the first order's 3 pieces one is reserved already. The third row is delivered in full
    // and has another state, so it must not show.
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, art_id, ordered_quantity, complete_quantity, "
                             "reserved_quantity, buyer_order_head_id, site_id, order_state_id, unit_multiplayer) values "
                             "(57001, 57007, 3, 0, 1, 57001, 1, 1, 1), (57002, 57007, 2, 0, 0, 57002, 2, 1, 1), "
                             "(57003, 57007, 4, 4, 0, 57001, 1, 3, 1)"));
    serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                             "order_serial, cus_id, site_id, order_cre_date) values (57001, 'SZR', 2026, 57001, 3, 1, "
                             "'2026-11-03 10:00:00')"));
    serverSql(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, art_id, "
                             "ordered_quantity, complete_quantity) values (57001, 57001, 57007, 5, 2)"));
    serverSql(QStringLiteral("insert into synonym_article (art_id, art_id1) values (57007, 57001)"));
    serverSql(QStringLiteral("insert into art_search (art_id, searchtype_code, searchvalue) values (57007, 'T57', "
                             "'gyertya-57')"));
    // Takes the rights of the logged-in user as they stand. The test of the stock correction sets
    // chosen lists in the same way.
    SetUserRights(dm->UserRightsText());
    TBuyerReserveRequest reserve;
    int reserveCalls = 0;
    // Stands in for the reservation window: it keeps the request and counts the calls, so the test
    // can see what the page proposes. It returns false, as a user who leaves without reserving.
    TSlotOverride reserving(TPartsServices::OpenBuyerReserveSlot(), [&](const TBuyerReserveRequest &r) {
        reserve = r;
        ++reserveCalls;
        return false;
    });
    QString buyers, suppliers, substitutes, searchValues;
    bool storeEnabledInOrders = false, backToStore = false, reserveEnabled = false;
    OnModal<Tarticle_search_frm> info([&](Tarticle_search_frm *w) {
        TArticleDataPage *page = w->TabSheet2;
        QTest::mouseClick(page->btn_buyorder, Qt::LeftButton);
        // Turns a grid into one text, with "/" between the fields and "," between the rows, so one
        // comparison covers the values, the order and the number of rows. The named columns have
        // to exist in the grid.
        const auto cells = [](TZcxGridDBTableView *g, std::initializer_list<const char *> fields) {
            QStringList rows;
            for (int r = 0; r < g->RowCount(); ++r) {
                QStringList row;
                for (const char *f : fields)
                    row << g->CellValue(r, g->ColumnByFieldName(QLatin1String(f))->Index()).toString();
                rows << row.join(u'/');
            }
            return rows.join(u',');
        };
        buyers = cells(page->dbg_border, {"CUS_NAME", "OQ", "COQ", "RQ"});
        // From the orders the way back to the stock places must be open while their group is
        // hidden.
        storeEnabledInOrders = page->btn_store->isEnabled() && !page->store_group->isVisibleTo(page);
        // The reservation works on the focused row, so the first order is focused before the
        // button is looked at.
        page->dbg_border->SetFocusedRowIndex(0);
        reserveEnabled = page->b_reserve->isEnabled();
        QTest::mouseClick(page->b_reserve, Qt::LeftButton);
        QTest::mouseClick(page->btn_suporder, Qt::LeftButton);
        suppliers = cells(page->dbg_suporder, {"CUS_NAME", "OQ", "COQ"});
        QTest::mouseClick(page->btn_searchdata, Qt::LeftButton);
        substitutes = cells(page->dbg_subs, {"ART_NUMBER"});
        searchValues = cells(page->dbg_search, {"SEARCHVALUE"});
        QTest::mouseClick(page->b_cancel, Qt::LeftButton);
        backToStore = page->store_group->isVisibleTo(page) && !page->search_group->isVisibleTo(page);
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("ShowPartInfoSearch"), {QStringLiteral("T57-ZERO")},
                         QStringLiteral("shell"));
    ASSERT_TRUE(info.answered());
    EXPECT_EQ(buyers, QStringLiteral("Kovács János/3/0/1,Dunakanyar Flotta Kft./2/0/0"))
        << "the open orders of every site, a completed one left out";
    EXPECT_TRUE(storeEnabledInOrders);
    EXPECT_TRUE(reserveEnabled);
    ASSERT_EQ(reserveCalls, 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(reserve.buyerOrderItemId, 57001);
    // The quantity is the new total and not an addition: 1 reserved plus 3 - 0 - 1 = 2 open ones
    // give 3.
    EXPECT_DOUBLE_EQ(reserve.proposedQuantity, 3) << "the reserved one and the two still open, free stock allowing";
    EXPECT_DOUBLE_EQ(reserve.reservedQuantity, 1);
    // Several lines in one text: the address comes ready for a multi-line field.
    EXPECT_TRUE(reserve.buyerAddress.contains(u'\n')) << reserve.buyerAddress.toStdString();
    EXPECT_EQ(suppliers, QStringLiteral("Alpen Autohandel GmbH/5/2"));
    EXPECT_EQ(substitutes, QStringLiteral("T57-QR1"));
    EXPECT_EQ(searchValues, QStringLiteral("gyertya-57"));
    EXPECT_TRUE(backToStore);
}

// The correction of a stock place opens as far as the user's rights reach: without
// either right only the message naming both, with the locator right the message naming
// the quantity right and the window without quantity changes, with the quantity right
// the window with them.
TEST_F(PartSearchTest, StockCorrectionOpensAsFarAsTheRightsReach)
{
    // The place holds 4 pieces at K-01. Both values must arrive unchanged in the request that the
    // page sends.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, location) values "
                             "(57009, 57007, 1, 1, 4, 'K-01')"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                             "str_value, description) select 57002, 100, 'stock_correction_enabled', 'F', 'y', null, "
                             "null, 'Készletkorrekció' where not exists (select 1 from system_params where code = "
                             "'stock_correction_enabled')"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'stock_correction_enabled'"));
    dm->GetSysParamFlag(QStringLiteral("stock_correction_enabled"), 0, 0, true);
    struct Case
    {
        const char *name, *rights;
        int messages;
        bool opened, quantityAllowed;
    };
    // The rights are names separated by commas. The first two let the page and its stock show and
    // are the same in all rows; the last one decides how far the correction goes.
    const Case cases[] = {
        {"neither right", "PART_INF,STORE_INF", 1, false, false},
        {"locator only", "PART_INF,STORE_INF,STOCK_CORRECTION_LOCATOR", 1, true, false},
        {"quantity", "PART_INF,STORE_INF,STOCK_CORRECT_QANTITYLOCATOR", 0, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the window opens, as the page is built with the rights of that moment.
        SetUserRights(QString::fromLatin1(c.rights));
        TStockCorrectionRequest seen;
        int calls = 0;
        // Replaces the correction window for this row only. Calls and request are new in each
        // round, so one case cannot lend its result to the next.
        TSlotOverride correcting(TPartsServices::ShowStockCorrectionSlot(), [&](const TStockCorrectionRequest &r) {
            seen = r;
            ++calls;
            return false;
        });
        bool shown = false;
        qsizetype messages = -1;
        OnModal<Tarticle_search_frm> info([&](Tarticle_search_frm *w) {
            TArticleDataPage *page = w->TabSheet2;
            shown = page->b_store_mod->isVisibleTo(page);
            // The message list grows through the whole loop, so the messages of one click are the
            // difference before and after it.
            const qsizetype before = dialogs.messages().size();
            page->wDBGrid->SetFocusedRowIndex(0);
            QTest::mouseClick(page->b_store_mod, Qt::LeftButton);
            messages = dialogs.messages().size() - before;
            w->reject();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("ShowPartInfoSearch"), {QStringLiteral("T57-ZERO")},
                             QStringLiteral("shell"));
        ASSERT_TRUE(info.answered());
        // The button shows in all three cases, even with neither right; the rights are asked about
        // only on the click.
        EXPECT_TRUE(shown);
        EXPECT_EQ(messages, c.messages) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(calls, c.opened ? 1 : 0);
        // Without a call the request still has its default values and says nothing, so it is
        // checked only where the window opened.
        if (c.opened) {
            EXPECT_EQ(seen.quantityAllowed, c.quantityAllowed);
            EXPECT_EQ(seen.location, QStringLiteral("K-01"));
            EXPECT_DOUBLE_EQ(seen.quantity, 4);
        }
    }
}

// Stock shown in the purchase unit: the page's figures and stock places in it, every
// detail list asked in it, and no correction while it is chosen.
TEST_F(PartSearchTest, AnAlternativeUnitShowsTheStockInItAndTheDetailsAskInIt)
{
    // One purchase unit stands for 10 pieces. The 20 in stock thus become 2, and the 30 ordered
    // become 3.
    serverSql(QStringLiteral("update article set purchase_unit_id = 9011, purchase_mp = 10 where art_id = 57007"));
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values "
                             "(57010, 57007, 1, 1, 20)"));
    serverSql(
        QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, order_prefix, order_year, "
                       "order_serial, site_id) values (57011, %1, 'VR', 2026, 57011, 1)")
            .arg(kovacsJanosId()));
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, art_id, ordered_quantity, complete_quantity, "
                             "reserved_quantity, buyer_order_head_id, site_id) values (57011, 57007, 30, 0, 0, 57011, "
                             "1)"));
    SetUserRights(dm->UserRightsText());
    QString before, after, ordered, unitShown, otherCleared;
    bool boxEnabled = false, correctionWhileChosen = true;
    int unitSent = -1;
    OnModal<Tarticle_search_frm> info([&](Tarticle_search_frm *w) {
        TArticleDataPage *page = w->TabSheet2;
        // Joins the page's total and the first store row, because both have to change together; a
        // page that converted only one of them would give "2/20".
        const auto quantity = [page] {
            TZcxGridDBColumn *q = page->wDBGrid->ColumnByFieldName(QStringLiteral("QUANTITY"));
            return page->ce_full_store->text() + u'/' + page->wDBGrid->CellValue(0, q->Index()).toString();
        };
        before = quantity();
        unitShown = page->e_purchase_unit->text() + u'/' + page->e_purchase_mult->text();
        // The part has a purchase unit but no package unit, so only the first box may be open to
        // the user.
        boxEnabled = page->chk_purchase_unit->isEnabled() && !page->chk_package_unit->isEnabled();
        QTest::mouseClick(page->chk_purchase_unit, Qt::LeftButton);
        after = quantity();
        page->wDBGrid->SetFocusedRowIndex(0);
        // Read with a row focused, so the chosen unit is the reason why the button is off, and not
        // a missing row.
        correctionWhileChosen = page->b_store_mod->isEnabled();
        // Empties the record, so the unit read below comes from the click on the orders. With no
        // such call unitSent stays at -1 and the test fails.
        takeSent();
        QTest::mouseClick(page->btn_buyorder, Qt::LeftButton);
        for (const QJsonArray &p : qiro::test::paramsOf(takeSent(), QStringLiteral("stock.get_article_buyorders")))
            unitSent = p.at(0).toObject().value(QStringLiteral("unit_id")).toInt();
        TZcxGridDBColumn *oq = page->dbg_border->ColumnByFieldName(QStringLiteral("OQ"));
        ordered = page->dbg_border->CellValue(0, oq->Index()).toString();
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("ShowPartInfoSearch"), {QStringLiteral("T57-ZERO")},
                         QStringLiteral("shell"));
    ASSERT_TRUE(info.answered());
    EXPECT_EQ(before, QStringLiteral("20/20"));
    EXPECT_EQ(unitShown, QStringLiteral("csomag/10")) << "the unit by its name";
    EXPECT_TRUE(boxEnabled) << "only a unit the part has can be chosen";
    EXPECT_EQ(after, QStringLiteral("2/2"));
    EXPECT_FALSE(correctionWhileChosen);
    EXPECT_EQ(unitSent, 9011);
    // The server's answer comes in the unit that was sent: 30 pieces ordered are 3 units.
    EXPECT_EQ(ordered, QStringLiteral("3"));
}

// The stock at buyers (issued on delivery notes, not invoiced yet) is its own figure, apart
// from the own stock, and follows the unit the page shows the stock in.
TEST_F(PartSearchTest, TheDataPageShowsTheStockAtBuyersApartFromTheOwnStock)
{
    // Two places of store type 3 hold 6 and 8 pieces, which make the 14 at buyers. The 4 of type 1
    // stay the own stock. With 2 pieces to a purchase unit, 14 turns into 7.
    serverSql(QStringLiteral("update article set purchase_unit_id = 9011, purchase_mp = 2 where art_id = 57007"));
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values "
                             "(57020, 57007, 1, 1, 4), (57021, 57007, 3, 1, 6), (57022, 57007, 3, 1, 8)"));
    QString own, atBuyers, atBuyersInPurchaseUnit, caption;
    OnModal<Tarticle_search_frm> info([&](Tarticle_search_frm *w) {
        TArticleDataPage *page = w->TabSheet2;
        own = page->ce_own_store->text();
        atBuyers = page->ce_get_sale->text();
        // The caption has no name to reach it by, so the labels of the group are searched for its
        // text. Without a hit the caption stays empty and the last check fails.
        for (QLabel *label : page->store_group->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("Vevőnél lévő készlet"))
                caption = label->text();
        QTest::mouseClick(page->chk_purchase_unit, Qt::LeftButton);
        atBuyersInPurchaseUnit = page->ce_get_sale->text();
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("ShowPartInfoSearch"), {QStringLiteral("T57-ZERO")},
                         QStringLiteral("shell"));
    ASSERT_TRUE(info.answered());
    EXPECT_EQ(own, QStringLiteral("4"));
    EXPECT_EQ(atBuyers, QStringLiteral("14"));
    EXPECT_EQ(atBuyersInPurchaseUnit, QStringLiteral("7"));
    EXPECT_FALSE(caption.isEmpty());
}

// The demo's first part as the data page's stock grid shows it at the Budapest site: each
// store of the site once, under its own name, with all that store holds of it, and the
// buyer its reservation is for; a part counted by the piece in whole pieces.
TEST_F(PartSearchTest, TheStockGridNamesEachStoreOfThePartOnce)
{
    QStringList places;
    OnModal<Tarticle_search_frm> info([&](Tarticle_search_frm *w) {
        TArticleDataPage *page = w->TabSheet2;
        const TZcxGridDBColumn *place = page->wDBGrid->ColumnByFieldName(QStringLiteral("PLACENAME"));
        const TZcxGridDBColumn *quantity = page->wDBGrid->ColumnByFieldName(QStringLiteral("QUANTITY"));
        // The two columns are part of the loop's condition: if one is missing, the list stays
        // empty and the comparison fails, with no access through a null pointer.
        for (int row = 0; place && quantity && row < page->wDBGrid->RowCount(); ++row)
            places << page->wDBGrid->CellText(row, place->Index()).trimmed() + u'=' +
                          page->wDBGrid->CellText(row, quantity->Index()).trimmed();
        w->reject();
    });
    // A part of the demo data, not one of the fixture's. The expected places below depend on that
    // stock.
    TModuleOpeners::Call(nullptr, QStringLiteral("ShowPartInfoSearch"), {QStringLiteral("1K0615301AA")},
                         QStringLiteral("shell"));
    ASSERT_TRUE(info.answered());
    EXPECT_EQ(places, (QStringList{QStringLiteral("Főraktár=6"), QStringLiteral("Kovács János=2")}));
}

// A price-list row shows on the data page by its number, without the sales history and
// the groups a part record has; the next part record shows them again.
TEST_F(PartSearchTest, APriceListRowOnTheDataPageHasNoHistoryOrGroups)
{
    // The price lists of every supplier, not only the installation's default supplier's.
    serverSql(QStringLiteral("update system_params set num_value = null where code = 'def_sup'"));
    // The setting is kept for each brand, so after the change it is read anew both for brand 0 and
    // for the brand of the session. With either value left old, the price list of supplier 57001
    // could stay hidden.
    for (const int brand : {0, Tdata_mod::Instance()->CurrentBrandId()})
        Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("def_sup"), brand, 0, true);
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (57001, 'Teszt Szállító Kft.')"));
    // The list number has no part of its own, so its row can show nothing that comes from a part
    // record.
    serverSql(QStringLiteral("insert into supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, price) "
                             "values (57002, 57001, 'T57-QRX', 'Árlistás gyertya', 950)"));
    QString priceListRow, partRow;
    OnModal<Tarticle_search_frm> user([&](Tarticle_search_frm *w) {
        // Goes back to the list first, focuses the row there and then turns to the data page, as a
        // user would; the page shows the row that is focused at that moment. The result is
        // "number|history|groups", with "-" for what is hidden.
        const auto showRow = [w](const QString &number) {
            const QStringList shown = numbers(w);
            w->PageControl1->setCurrentIndex(0);
            w->dbgrid3->SetFocusedRowIndex(int(shown.lastIndexOf(number)));
            w->PageControl1->setCurrentWidget(w->TabSheet2);
            TArticleDataPage *page = w->TabSheet2;
            return page->e_number->text() + u'|' +
                   (page->dbg_history->isVisibleTo(page) ? QStringLiteral("history") : QStringLiteral("-")) + u'|' +
                   (page->e_artgroup->isVisibleTo(page) ? QStringLiteral("groups") : QStringLiteral("-"));
        };
        // The price-list row comes first and the part second. Only in this order does the test
        // show that the hidden fields come back.
        priceListRow = showRow(QStringLiteral("T57-QRX"));
        partRow = showRow(QStringLiteral("T57-QR1"));
        w->reject();
    });
    TChooseArticleArgs args;
    args.searchText = QStringLiteral("T57-QR");
    args.storedChoice = 2;
    // The returned id is of no use here: the handler closes the window by rejecting it, and what
    // counts is what it read before.
    ChooseArticle(args);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(priceListRow, QStringLiteral("T57-QRX|-|-"));
    EXPECT_EQ(partRow, QStringLiteral("T57-QR1|history|groups"));
}

} // namespace

namespace {

// Price-list rows ("*") come with the parts: choosing one whose number is a part gives
// that part, one without a part its number and supplier; a buyer's own part number finds
// the part.
TEST_F(PartSearchTest, PriceListRowsAndCustomerPartNumbers)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (57001, 'Teszt Szállító Kft.'), "
                             "(57002, 'Teszt Vevő Bt.')"));
    // The first list row has the number of an existing part, the second a number without one. This
    // gives the two outcomes: a part's id, or only a number and a supplier.
    serverSql(QStringLiteral("insert into supplier_ref (supplier_ref_id, cus_id, artnumber, e_part_number, "
                             "art_descripion, price) values (57001, 57001, 'T57-QR1', 'FR-57001', 'Gyertya árlista', "
                             "900), (57002, 57001, 'T57-QRX', 'FR-57002', 'Árlistás gyertya', 950)"));
    serverSql(QStringLiteral("insert into cus_article (cus_id, art_id, cus_part_number) values (57002, 57005, "
                             "'VEVO-57')"));
    QStringList rows, refs;
    int styleOfRef = 0;
    // Opens the search, chooses the row with the given number and mark, and returns the id, the
    // number and the supplier. What the window showed is left in rows, refs and styleOfRef, which
    // the next call overwrites, so they are checked between the two calls.
    const auto choose = [&](const QString &number, const QString &supRef) {
        OnModal<Tarticle_search_frm> user([&, number, supRef](Tarticle_search_frm *w) {
            rows = numbers(w);
            refs.clear();
            TZcxGridDBColumn *ref = w->dbgrid3->ColumnByFieldName(QStringLiteral("SUP_REF"));
            int target = 0;
            for (int r = 0; r < w->dbgrid3->RowCount(); ++r) {
                refs << w->dbgrid3->CellValue(r, ref->Index()).toString();
                // T57-QR1 stands in the list twice, as a part and as a price-list row. The number
                // alone would not tell them apart, so the mark is compared as well.
                if (rows.at(r) == number && refs.last() == supRef)
                    target = r;
            }
            w->dbgrid3->SetFocusedRowIndex(target);
            // RowStyle wants the position in the view, while target is a row index, so it is
            // converted first.
            styleOfRef = w->RowStyle(w->dbgrid3->RowPosition(target));
            w->b_ok->click();
        });
        TChooseArticleArgs args;
        args.searchText = QStringLiteral("T57-QR");
        args.storedChoice = 2;
        const int id = ChooseArticle(args);
        return std::make_tuple(id, args.outNumber, args.supplierId);
    };
    const auto [partOfRef, numberOfRef, supplierOfRef] = choose(QStringLiteral("T57-QR1"), QStringLiteral("*"));
    EXPECT_EQ(rows, (QStringList{"T57-QR1", "T57-QR1", "T57-QRX"}));
    // A row of the part register has a single blank here, not an empty text; price-list rows have
    // the star.
    EXPECT_EQ(refs, (QStringList{" ", "*", "*"}));
    EXPECT_EQ(styleOfRef, 31);
    // The price-list row was chosen, yet the id of the part with the same number comes back.
    EXPECT_EQ(partOfRef, 57001);
    EXPECT_EQ(numberOfRef, QStringLiteral("T57-QR1"));
    const auto [noPart, priceListNumber, priceListSupplier] = choose(QStringLiteral("T57-QRX"), QStringLiteral("*"));
    EXPECT_EQ(noPart, 0);
    EXPECT_EQ(priceListNumber, QStringLiteral("T57-QRX"));
    // The supplier is known from the chosen list row. Its id happens to equal that of the part
    // T57-QR1; they are numbers of different tables, and the 0 above shows that no part is meant.
    EXPECT_EQ(priceListSupplier, 57001);

    // A default supplier from the part supplier chooser restricts the parts and the
    // price lists to that supplier.
    TSlotOverride chooser(TPartsServices::ChoosePartSupplierSlot(), [](TPartSupplierChoice &c) {
        // The chooser hands back the name through its argument and the id as its result; the
        // window needs both, one to show and one to search with.
        c.supplierName = QStringLiteral("Teszt Szállító Kft.");
        return 57001;
    });
    QStringList ofSupplier;
    QString supplierShown;
    OnModal<Tarticle_search_frm> bySupplier([&](Tarticle_search_frm *w) {
        QTest::mouseClick(w->b_defsup, Qt::LeftButton);
        supplierShown = w->ce_defsup->text();
        // The supplier is chosen first and the text set after it, so the search below runs with
        // both criteria.
        w->Esearchcode->setText(QStringLiteral("T57-QR"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ofSupplier = numbers(w);
        w->reject();
    });
    TChooseArticleArgs supplierArgs;
    supplierArgs.storedChoice = 2;
    ChooseArticle(supplierArgs);
    EXPECT_EQ(supplierShown, QStringLiteral("Teszt Szállító Kft."));
    // Two rows where the search without a supplier gave three.
    EXPECT_EQ(ofSupplier, (QStringList{"T57-QR1", "T57-QRX"}));

    // The buyer's own number.
    QStringList byCustomer;
    OnModal<Tarticle_search_frm> user([&](Tarticle_search_frm *w) {
        // The box is shown and enabled by hand, so this check covers the search itself and not the
        // rules for offering the box.
        w->cb_cuspartnumber->setVisible(true);
        w->cb_cuspartnumber->setEnabled(true);
        w->cb_cuspartnumber->setChecked(true);
        // Only the beginning of VEVO-57. The buyer comes from buyerId below; the row shown has the
        // part's own number, T57-A1.
        w->Esearchcode->setText(QStringLiteral("VEVO-5"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        byCustomer = numbers(w);
        w->reject();
    });
    TChooseArticleArgs args;
    args.buyerId = 57002;
    args.storedChoice = 2;
    ChooseArticle(args);
    EXPECT_EQ(byCustomer, QStringList{QStringLiteral("T57-A1")});
}

// The price boxes bring their columns: the promotional price with its share of the sell
// price, and the buyer's discounted gross price with the buyer's percent; the margin
// group and the minimum order quantity come where the user's layout shows them.
TEST_F(PartSearchTest, PriceBoxesAndTheLayoutBringTheirColumns)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (57301, 'Kedvezményes Vevő Bt.')"));
    // The figures below start from this price of 2000. The buyer's 10 percent gives 1800, and the
    // fixed promotional price of 1500 is 25 percent below it: (2000 - 1500) / 2000.
    serverSql(QStringLiteral("insert into sell_price (sell_price_id, art_id, margin_id, price, valid_from) values "
                             "(57301, 57001, 2, 2000, '2020-01-01 00:00:00')"));
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, art_id, cus_id, sell_discount, "
                             "fixed_price) values (57301, 1, 57001, 57301, 10, NULL), (57302, 10002, 57001, NULL, 0, "
                             "1500)"));
    serverSql(QStringLiteral("update article set min_order_quantity = 5 where art_id = 57001"));
    // The first opening only changes the layout, which is kept for the user. The second one then
    // has to ask for these two columns because they are visible.
    OnModal<Tarticle_search_frm> layout([](Tarticle_search_frm *w) {
        w->dbgrid3->ColumnByFieldName(QStringLiteral("margin_code"))->SetVisible(true);
        w->dbgrid3->ColumnByFieldName(QStringLiteral("min_order_quantity"))->SetVisible(true);
        w->reject();
    });
    TChooseArticleArgs first;
    ChooseArticle(first);
    ASSERT_TRUE(layout.answered());
    // The first opening sent its own calls; they must not count as the search with the price
    // boxes.
    takeSent();

    QMap<QString, QVariant> shown;
    QMap<QString, bool> visible;
    OnModal<Tarticle_search_frm> user([&](Tarticle_search_frm *w) {
        // The box is clicked before the search: the promotional price is a column asked from the
        // server, so a box ticked later would have no data to show.
        QTest::mouseClick(w->chk_akc_ar, Qt::LeftButton);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        for (const char *f : {"ACTION_PRICE", "DISCOUNT_PERCENT", "DISCOUNT_PRICE", "DISCOUNT_PERCENT_CUS", "margin_code",
                              "margin_name", "min_order_quantity"}) {
            TZcxGridDBColumn *col = w->dbgrid3->ColumnByFieldName(QString::fromLatin1(f));
            // The visibility is noted even for an empty result, the value only if there is a row.
            // A search without hits thus fails on the values and does not read a row that is not
            // there.
            visible.insert(QString::fromLatin1(f), col->Visible());
            if (w->dbgrid3->RowCount() > 0)
                shown.insert(QString::fromLatin1(f), w->dbgrid3->CellValue(0, col->Index()));
        }
        w->reject();
    });
    TChooseArticleArgs args;
    args.searchText = QStringLiteral("T57-QR1");
    args.buyerId = 57301;
    args.storedChoice = 2;
    ChooseArticle(args);
    ASSERT_TRUE(user.answered());
    for (const QString &f : {QStringLiteral("ACTION_PRICE"), QStringLiteral("DISCOUNT_PERCENT"),
                             QStringLiteral("DISCOUNT_PRICE"), QStringLiteral("DISCOUNT_PERCENT_CUS"),
                             QStringLiteral("margin_code"), QStringLiteral("min_order_quantity")})
        EXPECT_TRUE(visible.value(f)) << f.toStdString();
    // The counterpart: the layout made margin_code visible but not margin_name, so this one has to
    // stay hidden.
    EXPECT_FALSE(visible.value(QStringLiteral("margin_name")));
    EXPECT_DOUBLE_EQ(shown.value(QStringLiteral("ACTION_PRICE")).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(shown.value(QStringLiteral("DISCOUNT_PERCENT")).toDouble(), 25);
    EXPECT_DOUBLE_EQ(shown.value(QStringLiteral("DISCOUNT_PRICE")).toDouble(), 1800);
    EXPECT_DOUBLE_EQ(shown.value(QStringLiteral("DISCOUNT_PERCENT_CUS")).toDouble(), 10);
    EXPECT_EQ(shown.value(QStringLiteral("margin_code")).toString(), QStringLiteral("GYORS"));
    EXPECT_DOUBLE_EQ(shown.value(QStringLiteral("min_order_quantity")).toDouble(), 5);
    // Only the last call counts, the one with the promotional price box ticked. It shows that the
    // visible columns are really asked for and not just displayed empty.
    const QList<QStringList> sent = searchColumns();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_TRUE(sent.last().contains(QStringLiteral("action_price_b")));
    EXPECT_TRUE(sent.last().contains(QStringLiteral("discount_price_b")));
    EXPECT_TRUE(sent.last().contains(QStringLiteral("min_order_quantity")));
}

// F8: a factory number of one part gives its number at once, one of a supplier's
// price-list references its number from the list, a prefix of several the candidates.
TEST_F(PartSearchTest, FactoryNumberSearch)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (57001, 'Teszt Szállító Kft.')"));
    // Three sources of factory numbers with a common beginning: two parts here and one price-list
    // row below. "FX-5700" fits all three, the full numbers one each.
    serverSql(QStringLiteral("insert into art_search (art_id, searchtype_code, searchvalue) values (57001, '2', "
                             "'FX-570011'), (57002, '2', 'FX-570022')"));
    serverSql(QStringLiteral("insert into supplier_ref (supplier_ref_id, cus_id, artnumber, e_part_number, "
                             "art_descripion) values (57003, 57001, 'T57-REF', 'FX-570033', 'Árlistás cikk')"));
    // Types the text, searches, and returns whether a number was chosen, which one, and whether it
    // came from the price list. The list of candidates is read only where the caller passes a
    // place for it.
    const auto search = [](const QString &text, QStringList *candidates = nullptr) {
        QString number;
        bool fromList = false;
        OnModal<Tmotorcraft_search_frm> user([&, text](Tmotorcraft_search_frm *w) {
            qiro::test::typeText(w->e_search, text);
            QTest::mouseClick(w->b_search, Qt::LeftButton);
            // A single hit has closed the window already. If it is still open, there are several
            // candidates, and the second click on the same button takes the focused one.
            if (w->isVisible() && candidates) {
                TZcxGridDBColumn *col = w->resultgrid->ColumnByFieldName(QStringLiteral("FINIS"));
                for (int r = 0; r < w->resultgrid->RowCount(); ++r)
                    *candidates << w->resultgrid->CellValue(r, col->Index()).toString().trimmed();
                QTest::mouseClick(w->b_search, Qt::LeftButton);
            }
            // Closes a window that neither search nor choice has closed, so a failing case does
            // not hang.
            if (w->isVisible())
                w->reject();
        });
        const bool chosen = ChooseOtherPartNumber(number, fromList, 57001, 1);
        return std::make_tuple(chosen, number, fromList);
    };
    EXPECT_EQ(search(QStringLiteral("fx-570011")), std::make_tuple(true, QStringLiteral("T57-QR1"), false));
    // The last value is true here: the number comes from the supplier's list, and there is no part
    // behind it.
    EXPECT_EQ(search(QStringLiteral("FX-570033")), std::make_tuple(true, QStringLiteral("T57-REF"), true));
    QStringList candidates;
    const auto [chosen, number, fromList] = search(QStringLiteral("FX-5700"), &candidates);
    // Sorted, because the test is about which numbers are offered and not about their order.
    candidates.sort();
    EXPECT_EQ(candidates, (QStringList{"T57-QR1", "T57-REF", "T57-REP"}));
    EXPECT_TRUE(chosen);
}

} // namespace

namespace {

// A criteria set saved as the user's default is loaded when the chooser opens.
TEST_F(PartSearchTest, DefaultCriteriaSetLoadsOnOpening)
{
    // Changes two criteria, saves them as the user's default and leaves. The second opening gets
    // fresh arguments, so the two settings can come only from the saved set.
    OnModal<Tarticle_search_frm> first([&](Tarticle_search_frm *w) {
        w->cb_by_part->setChecked(true);
        w->rg_stored[1]->setChecked(true);
        // The save form opens inside the handler of the search window, so its own handler is set
        // up here, just before the click that opens it.
        OnModal<Tssc_saveform> save([](Tssc_saveform *f) {
            f->e_sscname->setText(QStringLiteral("T57 alap"));
            f->chk_default_user->setChecked(true);
            f->ZButton1->click();
        });
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        w->reject();
    });
    TChooseArticleArgs args;
    ChooseArticle(args);
    ASSERT_TRUE(first.answered());
    // Checked on the server before the window opens again: if saving failed, the test shows it
    // here and not only through the boxes.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from default_ssc_user where ssc_form_id = 153")),
              QStringLiteral("1"));

    bool byPart = false, notStored = false;
    OnModal<Tarticle_search_frm> second([&](Tarticle_search_frm *w) {
        byPart = w->cb_by_part->isChecked();
        notStored = w->rg_stored[1]->isChecked();
        w->reject();
    });
    TChooseArticleArgs again;
    ChooseArticle(again);
    ASSERT_TRUE(second.answered());
    EXPECT_TRUE(byPart);
    EXPECT_TRUE(notStored);
}

} // namespace

namespace {

// The result grid keeps the user's layout from one opening to the next.
TEST_F(PartSearchTest, GridLayoutIsKeptForTheUser)
{
    OnModal<Tarticle_search_frm> first([](Tarticle_search_frm *w) {
        // The window is left by rejecting it, so the layout must be kept without a choice having
        // been made.
        w->dbgrid3->ColumnByFieldName(QStringLiteral("SUP_REF"))->SetVisible(false);
        w->reject();
    });
    TChooseArticleArgs args;
    ChooseArticle(args);
    // Starts as true, so a second window that never came cannot pass for a hidden column.
    bool supRefVisible = true;
    OnModal<Tarticle_search_frm> second([&](Tarticle_search_frm *w) {
        supRefVisible = w->dbgrid3->ColumnByFieldName(QStringLiteral("SUP_REF"))->Visible();
        w->reject();
    });
    TChooseArticleArgs again;
    ChooseArticle(again);
    ASSERT_TRUE(second.answered());
    EXPECT_FALSE(supRefVisible);
}

} // namespace

namespace {

// The brand box keeps the search to the brand's part groups (a group without a brand
// serves every brand), lists only those groups, and changes only where the caller allows.
TEST_F(PartSearchTest, TheChosenBrandKeepsTheSearchToItsPartGroups)
{
    // One group for each of two brands, with one part each. The common beginning T57B- finds both
    // parts unless the brand restricts the search.
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, brand_id) values "
                             "(57501, 'T57F', 'Teszt Ford csoport', 1), (57502, 'T57K', 'Teszt Kia csoport', 2)"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id) values "
                             "(57501, 'T57B-F', 'Teszt Ford betét', 57501, 'Y', 1), "
                             "(57502, 'T57B-K', 'Teszt Kia betét', 57502, 'Y', 1)"));
    // The brand box shows where the main window shows its brand.
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    // Without the brand box the checks below would say nothing, so the test stops here if the
    // login did not bring it.
    ASSERT_TRUE(qiro::masterdata::MainWindowShowsBrand());
    TChooseArticleArgs fixedBrand;
    fixedBrand.searchText = QStringLiteral("T57B-");
    fixedBrand.allStoredStates = true;
    bool lockedWithoutLeave = false;
    {
        OnModal<Tarticle_search_frm> look([&](Tarticle_search_frm *w) {
            // Both conditions matter: the box shows which brand is in force, but it is locked.
            lockedWithoutLeave = w->dbc_brand->isVisibleTo(w) && !w->dbc_brand->isEnabled();
            w->reject();
        });
        ChooseArticle(fixedBrand);
    }
    EXPECT_TRUE(lockedWithoutLeave) << "the caller did not let the brand change";

    // The same arguments with one difference, so the change from locked to open can only come from
    // brandMayChange.
    TChooseArticleArgs args = fixedBrand;
    args.brandMayChange = true;
    QString kiaParts, kiaGroups, agsql;
    OnModal<Tarticle_search_frm> user([&](Tarticle_search_frm *w) {
        takeSent();
        w->dbc_brand->setCurrentIndex(w->dbc_brand->findData(2));
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex. It is
        // sent by hand here, so the window reacts as to a real choice.
        emit w->dbc_brand->activated(w->dbc_brand->currentIndex());
        QStringList groups;
        // An entry begins with the group's code, so the part before the first blank is compared.
        for (int i = 0; i < w->dbc_artgroup_search->count(); ++i)
            groups << w->dbc_artgroup_search->itemText(i).section(u' ', 0, 0);
        // Names the groups found: ",kia" means that the Kia group is listed and the Ford group is
        // not, "ford,kia" would mean both.
        kiaGroups = QStringList{groups.contains(QStringLiteral("T57F")) ? QStringLiteral("ford") : QString(),
                                groups.contains(QStringLiteral("T57K")) ? QStringLiteral("kia") : QString()}
                        .join(u',');
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        kiaParts = numbers(w).join(u',');
        for (const QJsonArray &p : qiro::test::paramsOf(takeSent(), QStringLiteral("stock.get_article_list")))
            agsql = p.at(0).toObject().value(QStringLiteral("agsql")).toString();
        w->reject();
    });
    ChooseArticle(args);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(kiaGroups, QStringLiteral(",kia"));
    EXPECT_EQ(kiaParts, QStringLiteral("T57B-K"));
    // The restriction has to go to the server with the search; the criteria carry the brand's id,
    // 2.
    EXPECT_TRUE(agsql.contains(QStringLiteral("2"))) << agsql.toStdString();
}

TEST_F(PartSearchTest, PhotosOfTheCurrentPartShowBelowTheList)
{
    // Three attachments of one part, two of type 4 and one of type 1. Only type 4 counts as a
    // photo here, so two rows are expected.
    serverSql(QStringLiteral(
        "insert into attachment (attachment_id, attachment_guid, attachment_type_id, attachment_name, "
        "art_id) values "
        "(57601, 'T57-PH-1', 4, 'Tárcsa elölről', 57002), (57602, 'T57-PH-2', 4, 'Tárcsa oldalról', 57002), "
        "(57603, 'T57-PH-3', 1, 'Számla másolat', 57002)"));
    TChooseArticleArgs args;
    args.searchText = QStringLiteral("T57-");
    args.allStoredStates = true;
    int rowHeight = 0;
    bool boxShownChecked = false;
    int withPhotos = -1, withoutPhotos = -1, afterUncheck = -1, photoRows = -1;
    QString photoNames;
    QList<QStringList> columnsAfterUncheck;
    OnModal<Tarticle_search_frm> user([&](Tarticle_search_frm *w) {
        boxShownChecked = w->cb_foto->isVisibleTo(w) && w->cb_foto->isChecked();
        rowHeight = GridRowHeight();
        // The numbers are read once. The rows stay as they are until the next search, so the
        // positions hold for all three changes of the focus.
        const QStringList shown = numbers(w);
        w->dbgrid3->SetFocusedRowIndex(int(shown.indexOf(QStringLiteral("T57-REP"))));
        // The panel below the list is opened and closed through its maximum height, so the height
        // tells whether it shows: 0 means closed.
        withPhotos = w->p_attachment->maximumHeight();
        // The frame is checked first, as it need not exist. photoRows then stays at -1 and the
        // comparison below fails without a crash.
        if (w->attachment_frame) {
            TZcxGridDBTableView *g = w->attachment_frame->gridDBTView;
            photoRows = g->RowCount();
            if (TZcxGridDBColumn *name = g->ColumnByFieldName(QStringLiteral("ATTACHMENT_NAME")))
                for (int r = 0; r < g->RowCount(); ++r)
                    photoNames += g->CellValue(r, name->Index()).toString() + u'|';
        }
        w->dbgrid3->SetFocusedRowIndex(int(shown.indexOf(QStringLiteral("T57-NEW"))));
        withoutPhotos = w->p_attachment->maximumHeight();
        // Back to the part with photos: the height of 0 after the click then comes from the
        // cleared box and not from a part without photos.
        w->dbgrid3->SetFocusedRowIndex(int(shown.indexOf(QStringLiteral("T57-REP"))));
        takeSent();
        QTest::mouseClick(w->cb_foto, Qt::LeftButton);
        afterUncheck = w->p_attachment->maximumHeight();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // With the box cleared the search must not ask for the number of photos any more. The
        // record was emptied before, so this list has one entry.
        columnsAfterUncheck = searchColumns();
        w->reject();
    });
    ChooseArticle(args);
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(boxShownChecked) << "attachments are on and the installation shows part photos";
    EXPECT_EQ(withPhotos, 3 * rowHeight + 45) << "two photos: three rows of the grid and the frame";
    EXPECT_EQ(photoRows, 2) << "only the part's photos, not its other attachments";
    EXPECT_TRUE(photoNames.contains(QStringLiteral("Tárcsa elölről"))) << photoNames.toStdString();
    EXPECT_EQ(withoutPhotos, 0);
    EXPECT_EQ(afterUncheck, 0);
    ASSERT_EQ(columnsAfterUncheck.size(), 1);
    EXPECT_FALSE(columnsAfterUncheck.first().contains(QStringLiteral("part_foto_no")));
}

} // namespace

// The default supplier handed to the part search comes from the part-supplier list: a
// partner who is no part supplier is refused, named by the partner's name.
TEST_F(PartSearchTest, ADefaultSupplierMustBeAPartSupplierAndItsRefusalNamesIt)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (57190, 'Kereső Nemszállító Bt.')"));
    // Takes the rows away however the test ends. The entry in the supplier list goes first, then
    // the partner it refers to.
    const auto cleanup = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from part_suppliers where sup_id = 57190"));
        serverSql(QStringLiteral("delete from customer where cus_id = 57190"));
    });
    TChooseArticleArgs args;
    args.searchText = QStringLiteral("t57-qr1");
    args.supplierId = 57190;
    {
        bool shown = false;
        // As in the first test, this handler only keeps an unexpected window from blocking the
        // run.
        OnModal<Tarticle_search_frm> never([&](Tarticle_search_frm *w) {
            shown = true;
            w->reject();
        }, 300);
        // The refusal comes before any search: the result is 0 although the text fits a part.
        EXPECT_EQ(ChooseArticle(args), 0);
        QTest::qWait(0);
        EXPECT_FALSE(shown);
    }
    // The message must carry the partner's name, since only the id was handed in; the name has to
    // be looked up for it.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("A Kereső Nemszállító Bt. partner nem található az alkatrész "
                                                       "szállítók törzsben!"))
                  .size(),
              1)
        << dialogs.messages().join(u'|').toStdString();

    // Once on the list it is the search's default supplier.
    serverSql(QStringLiteral("insert into part_suppliers (sup_id, name) values (57190, 'Kereső Nemszállító Bt.')"));
    // Empties the messages, so the refusal above cannot be taken for a new one in the last check.
    dialogs.clear();
    QString shownSupplier;
    OnModal<Tarticle_search_frm> look([&](Tarticle_search_frm *w) {
        shownSupplier = w->ce_defsup->text();
        w->reject();
    });
    // The window has to show here, as its supplier field is what the test reads.
    args.quickReturn = false;
    ChooseArticle(args);
    EXPECT_TRUE(look.answered());
    EXPECT_TRUE(shownSupplier.contains(QStringLiteral("Kereső Nemszállító Bt."))) << shownSupplier.toStdString();
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("nem található")).isEmpty());
}

// The Euro code, its return price and the factory part-group code of the part, the first
// two while the brand warns of Euro codes, the last under the brand's own title.
TEST_F(PartSearchTest, EuroCodeAndFactoryCodeColumnsFollowTheBrand)
{
    serverSql(QStringLiteral("update article set eurocode = 'EC57', ford_return_price = 350 where art_id = 57001"));
    serverSql(QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode, name) values "
                             "(57601, 9002, 'MLI57', 'Teszt gyári csoport')"));
    // Three rows bring the factory code to the part: the code itself, its link to the part, and
    // the brand's title for the column. The session is then set to brand 2, whose title it is.
    serverSql(QStringLiteral("insert into article_statcode (art_id, statcode_id) values (57001, 57601)"));
    serverSql(QStringLiteral("update ncar_brand set factory_statcode = 'T57 gyári kód' where brand_id = 2"));
    dm->SetCurrentBrand(2, QStringLiteral("KIA"));
    struct Seen
    {
        QMap<QString, bool> visible;
        QMap<QString, QString> shown;
        QString factoryCaption;
    };
    // Opens the search and notes the three columns as the user sees them. It is run twice, before
    // and after the settings change, so both runs look in the same way.
    const auto look = [this] {
        Seen seen;
        OnModal<Tarticle_search_frm> user([&](Tarticle_search_frm *w) {
            for (const char *f : {"ford_eurocode", "ford_return_price", "factory_statcode"}) {
                TZcxGridDBColumn *col = w->dbgrid3->ColumnByFieldName(QString::fromLatin1(f));
                // A missing column is left out of the map; the checks below then take the default
                // value given to them.
                if (!col)
                    continue;
                seen.visible.insert(QString::fromLatin1(f), col->Visible());
                if (w->dbgrid3->RowCount() > 0)
                    seen.shown.insert(QString::fromLatin1(f), w->dbgrid3->CellValue(0, col->Index()).toString());
                if (qstrcmp(f, "factory_statcode") == 0)
                    seen.factoryCaption = col->Caption();
            }
            w->reject();
        });
        TChooseArticleArgs args;
        args.searchText = QStringLiteral("T57-QR");
        args.allStoredStates = true;
        ChooseArticle(args);
        EXPECT_TRUE(user.answered());
        return seen;
    };
    const Seen warned = look();
    EXPECT_TRUE(warned.visible.value(QStringLiteral("ford_eurocode")));
    EXPECT_TRUE(warned.visible.value(QStringLiteral("ford_return_price")));
    EXPECT_TRUE(warned.visible.value(QStringLiteral("factory_statcode")));
    EXPECT_EQ(warned.shown.value(QStringLiteral("ford_eurocode")), QStringLiteral("EC57"));
    EXPECT_DOUBLE_EQ(warned.shown.value(QStringLiteral("ford_return_price")).toDouble(), 350);
    EXPECT_EQ(warned.shown.value(QStringLiteral("factory_statcode")), QStringLiteral("MLI57"));
    EXPECT_EQ(warned.factoryCaption, QStringLiteral("T57 gyári kód"));

    // Takes away both reasons for the columns: the warning for the first two, the brand's title
    // for the third.
    serverSql(QStringLiteral("update system_params set flag = null where code = 'warning_on_eurocode'"));
    serverSql(QStringLiteral("update ncar_brand set factory_statcode = null"));
    // The session keeps the settings in memory, so without this it would go on with the old flag.
    dm->ReloadSysParamCache();
    const Seen quiet = look();
    for (const char *f : {"ford_eurocode", "ford_return_price", "factory_statcode"})
        EXPECT_FALSE(quiet.visible.value(QString::fromLatin1(f), true)) << f;
}

namespace {

// The default supplier's edit looks the supplier up by itself once the installation's
// number of characters is typed.
TEST_F(PartSearchTest, TheSupplierIsLookedUpAfterTheTypedCharacters)
{
    // Three characters are set here, and exactly three are typed below, so the search has to start
    // by itself with the last one.
    serverSql(QStringLiteral("update system_params set num_value = 3 where code = 'auto_cussearch_char'"));
    dm->ReloadSysParamCache();
    QStringList asked;
    // Notes each text it is asked with. One entry shows that the lookup came neither too early,
    // with "T" or "Te", nor twice.
    TSlotOverride chooser(TPartsServices::ChoosePartSupplierSlot(), [&asked](TPartSupplierChoice &c) {
        asked << c.searchText;
        c.supplierName = QStringLiteral("Teszt Szállító Kft.");
        return 57001;
    });
    QString shown;
    OnModal<Tarticle_search_frm> user([&](Tarticle_search_frm *w) {
        // The keys have to go to a field that really has the focus, so the window is activated
        // first and the focus is waited for.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->ce_defsup->setFocus();
        QIRO_WAIT_TRUE(w->ce_defsup->hasFocus(), 5000);
        qiro::test::typeText(w->ce_defsup, QStringLiteral("Tes"));
        // Read without Enter or a change of field: the name found has already replaced the three
        // typed characters.
        shown = w->ce_defsup->text();
        w->reject();
    });
    TChooseArticleArgs args;
    args.storedChoice = 2;
    ChooseArticle(args);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(asked, QStringList{QStringLiteral("Tes")});
    EXPECT_EQ(shown, QStringLiteral("Teszt Szállító Kft."));
}

} // namespace
