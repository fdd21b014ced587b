// The part window against the reference server offscreen: New writes a part at once and
// saves it under the question for a created part (typed blanks dropped, pasted ones
// saved as "_", the group's defaults taken), Modify saves under the other question, a
// failed check keeps the editor, Delete refuses a part with stock and restores a deleted
// one, New cancelled drops the empty part, and the choosers return a known part unshown.

#include "chooserfixture.h"
#include "widgets/screenfit.h"
#include "widgets/widgettestsupport.h"

#include "controls/lookuphelpers.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "parts/common/partsmodule.h"
#include "parts/master/article/articleform.h"
#include "parts/master/article/purchpricehistory.h"
#include "parts/master/article/articlesearchdata.h"
#include "parts/master/article/searchcodechose.h"
#include "rpc/rpcdataset.h"
#include "parts/common/partsservices.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "workshop/owspseudocode.h"
#include "shell/runslot.h"
#include "shell/savedsearch.h"
#include "shell/neighbourservices.h"

#include <QScopeGuard>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using choosertest::OnModal;

namespace {

// Runs the part window as a user would and compares the window's fields, the dialogs shown and the
// server's rows. A handler for the window is set up first, then the window is opened by its
// registered name or through ShowArticleWindow, and the handler works in it until it closes; the
// values it stored in locals are checked afterwards. Answers to questions are queued before the
// click that raises them. The neighbouring windows are replaced by slot overrides that record the
// request and hand back a fixed choice. SetUp provides part 57101 with stock and the deleted part
// 57102 without any, both in group 2.
class ArticleFormTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Neither part gets a stock unit here. Tests that save 57101 therefore pick unit 1 in the
        // stock unit list first.
        serverSql(QStringLiteral(
            "insert into article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id, deleted) values "
            "(57101, 'T57-STK', 'Teszt raktári tárcsa', 2, 'Y', 1, NULL), "
            "(57102, 'T57-GONE', 'Teszt törölt betét', 2, 'Y', 1, 'y')"));
        // Three pieces in stock 1 make 57101 the part that may not be deleted or moved freely;
        // 57102 has no such row and serves as the counterpart.
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values "
                                 "(57101, 57101, 1, 1, 3)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    // Types the number key by key over the old text, so the edit's own key handling runs, and then
    // clicks the search. The text matches as a beginning: "T57-" lists both parts of SetUp when
    // deleted ones are included.
    static void search(Tarticle_frm *w, const QString &number)
    {
        w->Esearchcode->setFocus();
        w->Esearchcode->selectAll();
        qiro::test::typeText(w->Esearchcode, number);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
    }
    // Returns the numbers in the order of the grid's rows, so that an index in this list is also a
    // row index; focusRow relies on that.
    static QStringList numbers(Tarticle_frm *w)
    {
        QStringList out;
        TZcxGridDBColumn *col = w->dbgrid->ColumnByFieldName(QStringLiteral("ART_NUMBER"));
        for (int r = 0; r < w->dbgrid->RowCount(); ++r)
            out << w->dbgrid->CellValue(r, col->Index()).toString();
        return out;
    }
    // A number that is not listed gives row -1, and then the clicks that follow do not work on the
    // part the test means.
    static void focusRow(Tarticle_frm *w, const QString &number)
    {
        const QStringList rows = numbers(w);
        w->dbgrid->SetFocusedRowIndex(int(rows.indexOf(number)));
    }
};

// The list's criteria and buttons and the part's base data fit a small screen.
TEST_F(ArticleFormTest, FitsASmallScreen)
{
    // Starts with a text and not empty, because empty is the good result: a window that never
    // opened must not pass.
    QString overflow = QStringLiteral("not shown");
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        overflow = qiro::test::SmallScreenOverflow(w);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    EXPECT_EQ(overflow, QString());
}

// Follows one part from New to a second save. The part exists on the server from the click on New,
// so the values are read at each stage and not just at the end.
TEST_F(ArticleFormTest, NewPartWrittenAtOnceSavedAndModified)
{
    QString blankNumberRows, typed, pasted, afterSave, listed, unitAfterGroup, stockUnitConversion;
    bool halfRefused = false;
    bool editable = false, modifyMode = false;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        // New takes the group from the search criteria, so group 2 is chosen there before the
        // click; the count of parts without a number below looks for the new row in that group.
        CheckComboSelectKeys(w->dcb_ag_search, QStringLiteral("2"), QStringLiteral(","), true);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        editable = w->Ecode->isEnabled() && w->b_save->isEnabled();
        // A new part is already in modify mode, as its row exists; CreatedThisSession() is what
        // tells it from an old part and leads to the other save question.
        modifyMode = w->ModifyMode() && w->CreatedThisSession();
        blankNumberRows = serverValue(QStringLiteral("select count(*) from article where trim(art_number) is null "
                                                     "and artgroup_id = 2"));
        // Read before anything is entered, so the unit 1 can only have come with the group.
        unitAfterGroup = w->dcb_store_unit->currentData().toString();
        // Typed blanks and "%" never reach the number; pasted blanks become "_".
        w->Ecode->setFocus();
        // Blank and percent sign are dropped key by key, so "T57 %X" leaves "T57X".
        qiro::test::typeText(w->Ecode, QStringLiteral("T57 %X"));
        typed = w->Ecode->text();
        // setText goes past the key handling, as a paste does, and does not report the edit as
        // finished, hence the signal sent by hand. The blanks are then replaced: "T57 Y 1" becomes
        // "T57_Y_1".
        w->Ecode->setText(QStringLiteral("T57 Y 1"));
        emit w->Ecode->editingFinished();
        pasted = w->Ecode->text();
        w->Ename->setFocus();
        qiro::test::typeText(w->Ename, QStringLiteral("Teszt új betét"));
        // The stock unit as purchase unit is 1 to 1 and fixed; another unit takes a
        // factor of 1 or more.
        w->dcb_purchase_unit->setCurrentIndex(w->dcb_purchase_unit->findData(1));
        // Multiplier, divider and whether the multiplier can be edited, in one text: "1|1|0" is
        // one to one and locked.
        stockUnitConversion = QStringLiteral("%1|%2|%3")
                                  .arg(w->e_purchase_mult->value())
                                  .arg(w->e_purchase_div->value())
                                  .arg(w->e_purchase_mult->isEnabled());
        w->dcb_purchase_unit->setCurrentIndex(w->dcb_purchase_unit->findData(3));
        w->e_purchase_mult->setFocus();
        // 0.5 is below the smallest factor of 1 and is set back to 0 when the edit is finished. A
        // unit smaller than the stock unit is given by the divider, which is set to 1000 next.
        w->e_purchase_mult->setValue(0.5);
        emit w->e_purchase_mult->editingFinished();
        halfRefused = w->e_purchase_mult->value() == 0;
        w->e_purchase_div->setValue(1000);
        // Queued ahead because the question comes up inside the click and is answered there.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // The tax code, the stock unit and the stock-kept mark are part of the text though the
        // test did not enter them; they come from the group. A null in one of the columns would
        // empty the whole text, so the comparison also shows that they are filled.
        afterSave = serverValue(QStringLiteral("select art_number || '|' || art_name || '|' || tax_id || '|' || "
                                               "unit_id || '|' || stock_kept || '|' || purchase_unit_id || '|' || purchase_unit_divider from article "
                                               "where art_number = "
                                               "'T57_Y_1'"));
        // After the save the list holds the new part alone, which lets the next step focus it by
        // its number.
        listed = numbers(w).join(u',');

        // Modify: the other question, the name written.
        focusRow(w, QStringLiteral("T57_Y_1"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        w->Ename->setFocus();
        w->Ename->selectAll();
        // The old name is selected first, so the typed one replaces it and is not added to it.
        qiro::test::typeText(w->Ename, QStringLiteral("Teszt betét módosítva"));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(editable);
    EXPECT_TRUE(modifyMode);
    EXPECT_EQ(blankNumberRows, QStringLiteral("1"));
    EXPECT_EQ(unitAfterGroup, QStringLiteral("1"));
    EXPECT_EQ(typed, QStringLiteral("T57X"));
    EXPECT_EQ(pasted, QStringLiteral("T57_Y_1"));
    EXPECT_EQ(afterSave, QStringLiteral("T57_Y_1|Teszt új betét|1|1|y|3|1000"));
    EXPECT_EQ(stockUnitConversion, QStringLiteral("1|1|0"));
    EXPECT_TRUE(halfRefused);
    EXPECT_EQ(listed, QStringLiteral("T57_Y_1"));
    const QStringList messages = dialogs.messages();
    EXPECT_EQ(messages.filter(QStringLiteral("Menti az új cikket?")).size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages.filter(QStringLiteral("Menti a cikk módosításait?")).size(), 1);
    EXPECT_EQ(serverValue(QStringLiteral("select art_name from article where art_number = 'T57_Y_1'")),
              QStringLiteral("Teszt betét módosítva")) << messages.join(u'|').toStdString();
}

// One window goes through five actions in a row, and the part focused or edited in one step is the
// starting point of the next, so their order matters.
TEST_F(ArticleFormTest, ChecksKeepTheEditorDeleteRefusesStockAndRestores)
{
    bool stillModifying = false;
    QString droppedEmpty;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        // Without this box the deleted part 57102 would not be listed and could not be focused for
        // restoring.
        w->chk_deleted->setChecked(true);
        search(w, QStringLiteral("T57-"));
        // A part with stock is not deleted.
        focusRow(w, QStringLiteral("T57-STK"));
        // No answer is queued: the refusal because of the stock comes without a question.
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // A deleted part is restored after the question.
        focusRow(w, QStringLiteral("T57-GONE"));
        dialogs.answerNext(mrYes);
        // The same button restores when the focused part is a deleted one.
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);

        // Another part's number is refused and the editor keeps its mode and lock.
        focusRow(w, QStringLiteral("T57-STK"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        w->Ecode->setText(QStringLiteral("T57-GONE"));
        emit w->Ecode->editingFinished();
        // The yes goes to the save question. The duplicate number must stop the save even after
        // it.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // Taken before Cancel, since Cancel ends the modify mode whatever the save did.
        stillModifying = w->ModifyMode() && w->b_save->isEnabled();
        // Cancel without saving (No) leaves the part as it was.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);

        // New cancelled with No: the empty part made for it goes again.
        CheckComboSelectKeys(w->dcb_ag_search, QStringLiteral("2"), QStringLiteral(","), true);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        // Joins two facts: the number of parts without a number and the part current after the
        // cancel. "0 57101" means the empty part is gone and the window is back on the part shown
        // before New.
        droppedEmpty = serverValue(QStringLiteral("select count(*) from article where trim(art_number) is null")) +
                       QStringLiteral(" %1").arg(w->CurrentPartId());
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    const QStringList messages = dialogs.messages();
    EXPECT_EQ(messages.filter(QStringLiteral("van készlete")).size(), 1) << messages.join(u'|').toStdString();
    // nvl turns an empty mark into "-", so the same value means not deleted for both parts: 57101
    // was refused and 57102 restored.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from article where art_id = 57101")),
              QStringLiteral("-"));
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from article where art_id = 57102")),
              QStringLiteral("-"));
    EXPECT_TRUE(stillModifying);
    // Refused on leaving the number and again by the save's checks.
    EXPECT_EQ(messages.filter(QStringLiteral("Ez a cikkszám már létezik!")).size(), 2);
    EXPECT_EQ(serverValue(QStringLiteral("select art_number from article where art_id = 57101")),
              QStringLiteral("T57-STK"));
    EXPECT_EQ(droppedEmpty, QStringLiteral("0 57101")) << messages.join(u'|').toStdString();
}

TEST_F(ArticleFormTest, ChoosersReturnAKnownPartUnshown)
{
    bool shown = false;
    // This handler is expected not to run. It still closes the window, so that one opened by
    // mistake fails the check and does not hold up the test.
    OnModal<Tarticle_frm> never([&](Tarticle_frm *w) {
        shown = true;
        w->reject();
    }, 300);
    TArticleWindowArgs args;
    args.partId = 57101;
    EXPECT_EQ(ShowArticleWindow(args), 57101);
    EXPECT_EQ(args.outNumber, QStringLiteral("T57-STK"));
    EXPECT_EQ(args.outName, QStringLiteral("Teszt raktári tárcsa"));
    // A fresh request, because the call before wrote the number and name of the found part into
    // the old one.
    args = TArticleWindowArgs();
    args.partId = 99999;
    EXPECT_EQ(ShowArticleWindow(args), 0);

    // The opener works on the caller's variables through untyped pointers, so their types must be
    // exactly int and QString and they must outlive the call. It replaces the 0 by the found id
    // and the bare number by number and name.
    int id = 0;
    QString text = QStringLiteral("T57-STK");
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("PickArticleIntoEdit"),
                                     {QVariant::fromValue<void *>(&id), QVariant::fromValue<void *>(&text)},
                                     QStringLiteral("parts")));
    // Lets waiting events run, so that a window opened with a delay would have shown before the
    // check.
    QTest::qWait(0);
    EXPECT_FALSE(shown);
    EXPECT_EQ(id, 57101);
    EXPECT_EQ(text, QStringLiteral("T57-STK Teszt raktári tárcsa"));
}

} // namespace

namespace {

// Sending to the importer's portal: never with system type 3 (the button hidden), after
// each save with type 4; the group of the selected parts changes through the group
// chooser, a part with stock keeping its stock-kept property.
TEST_F(ArticleFormTest, PortalSendAndTheGroupOfSelectedParts)
{
    // One full round of opening the window, renaming part 57101, saving and closing, so that the
    // two system types are compared over the same steps. The name differs between the calls, which
    // gives both saves a real change.
    const auto saveOnce = [this](const QString &name) {
        OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
            search(w, QStringLiteral("T57-STK"));
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            w->Ename->setText(name);
            w->dcb_store_unit->setCurrentIndex(w->dcb_store_unit->findData(1));
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->b_save, Qt::LeftButton);
            w->reject();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts"));
    };
    serverSql(QStringLiteral("update system_params set num_value = 3 where code = 'SYSTEM_TYPE'"));
    // The result is not used. The call with true at the end makes the session read the parameter
    // again; the update on the server alone would leave the value read earlier in force.
    dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE"), 0, 0, true);
    saveOnce(QStringLiteral("Teszt tárcsa 3"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from article_portal_send")), QStringLiteral("0"));
    serverSql(QStringLiteral("update system_params set num_value = 4 where code = 'SYSTEM_TYPE'"));
    dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE"), 0, 0, true);
    saveOnce(QStringLiteral("Teszt tárcsa 4"));
    // The count and the part in one text: one row in total, so the save under type 3 left nothing
    // and the one under type 4 sent the part once.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '|' || max(art_id) from article_portal_send")),
              QStringLiteral("1|57101"));

    // Both test parts selected, moved to a group that is not stock-kept: the part with
    // stock stays where it is.
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description) values (57101, 'T57NK', "
                             "'Teszt nem készletezett')"));
    // The group change below searches without the box for deleted parts, so 57102 has to be live
    // to be listed.
    serverSql(QStringLiteral("update article set deleted = null where art_id = 57102"));
    const auto previous = TNeighbourServices::PartGroupChooserHook();
    // The 57101 returned here is the id of the group inserted above, which has the same number as
    // the part with stock.
    TNeighbourServices::PartGroupChooserHook() = [](const TPartGroupChoice &) { return 57101; };
    // The hook is shared by the whole program. The guard puts the old one back on every way out of
    // the test, also after a failed ASSERT.
    const auto restore = qScopeGuard([previous] { TNeighbourServices::PartGroupChooserHook() = previous; });
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        search(w, QStringLiteral("T57-"));
        w->chk_all->setChecked(true);
        w->changeSelectedPartGroup();
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts"));
    // The inner query sorts first so that the joined text has a fixed order. "57101:2" is the part
    // with stock in its old group, "57102:57101" the one without stock in the new group.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(art_id || ':' || artgroup_id, ',') from (select * "
                                         "from article where art_id in (57101, 57102) order by art_id)")),
              QStringLiteral("57101:2,57102:57101"));
    // The part that stayed behind is named in exactly one message.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("T57-STK")).size(), 1) << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

// The editor's search data: a substitute added with "Kölcsönös" when the reverse pair
// exists already is written once, the part itself is refused, and a new barcode search
// value shows in the barcode edit at once.
TEST_F(ArticleFormTest, SearchDataSubstitutesAndBarcode)
{
    serverSql(QStringLiteral("update article set deleted = null where art_id = 57102"));
    // The reverse direction, 57102 to 57101, is there beforehand. A mutual substitute added from
    // 57101 must then write the missing direction only.
    serverSql(QStringLiteral("insert into synonym_article (art_id, art_id1) values (57102, 57101)"));
    const auto chooseInList = [](const QString &number) {
        // The list opened as chooser is the same window class as the one being tested. Its handler
        // is therefore created just around the click and handed out as a pointer, so that it ends
        // with the block and cannot take a later window.
        return std::make_unique<OnModal<Tarticle_frm>>([number](Tarticle_frm *list) {
            list->Esearchcode->setText(number);
            QTest::mouseClick(list->btn_search, Qt::LeftButton);
            list->b_ok->click();
        });
    };
    QStringList substitutes, substituted;
    QString barcode;
    bool tabShown = false;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        search(w, QStringLiteral("T57-STK"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        tabShown = w->pg_art_data->isTabVisible(w->pg_art_data->indexOf(w->ts_search_data));
        w->pg_art_data->setCurrentWidget(w->ts_search_data);
        TArticleSearchDataPage *page = w->ts_search_data;
        // With this box set the substitute is added in both directions, which is what brings up
        // the pair that exists already.
        page->chk_subs_d->setChecked(true);
        {
            auto chooser = chooseInList(QStringLiteral("T57-GONE"));
            QTest::mouseClick(page->b_subs_new, Qt::LeftButton);
        }
        {
            // Second round with the edited part itself as the choice; it leads to the one
            // "Duplicate part" message and to no row.
            auto chooser = chooseInList(QStringLiteral("T57-STK"));
            QTest::mouseClick(page->b_subs_new, Qt::LeftButton);
        }
        for (int r = 0; r < page->dbg_subs->RowCount(); ++r)
            substitutes << page->dbg_subs->CellText(r, 0);
        for (int r = 0; r < page->dbg_subs_d->RowCount(); ++r)
            substituted << page->dbg_subs_d->CellText(r, 0);
        OnModal<TSearchcode_chose_frm> code([](TSearchcode_chose_frm *d) {
            // Type 3 is the type whose value the barcode edit shows, as the read after the click
            // confirms.
            d->SetSearchType(3);
            d->Edit1->setText(QStringLiteral("599057101"));
            QTest::mouseClick(d->Button11, Qt::LeftButton);
        });
        QTest::mouseClick(page->b_search_new, Qt::LeftButton);
        barcode = w->e_barcode->text();
        // The no drops the changes of the part itself. The substitutes and the search value are
        // still found on the server below, as the page writes them at once and not with the save.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts"));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(tabShown);
    EXPECT_EQ(substitutes, QStringList{QStringLiteral("T57-GONE")});
    EXPECT_EQ(substituted, QStringList{QStringLiteral("T57-GONE")});
    // Two rows are the reverse pair inserted at the start and the direction added here; a third
    // would be the reverse pair written again.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from synonym_article where art_id in (57101, 57102)")),
              QStringLiteral("2"));
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Duplicate part")).size(), 1);
    EXPECT_EQ(barcode, QStringLiteral("599057101"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from art_search where art_id = 57101 and searchvalue = "
                                         "'599057101'")),
              QStringLiteral("1"));
}

} // namespace

namespace {

// "Sell price modify" hands the part to the sale prices window and then shows the price
// valid now; the default supplier comes from the part supplier chooser.
TEST_F(ArticleFormTest, SalePriceWindowAndSupplierChooser)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (57101, 'Teszt Alkatrész Kft.')"));
    TArticleSellPricesRequest seen;
    // Stands in for the sale prices window until the end of the test. It keeps a copy of the
    // request for the checks and returns true, after which the editor shows the price it wrote.
    TSlotOverride prices(TPartsServices::EditArticleSellPricesSlot(), [&](TArticleSellPricesRequest &r) {
        seen = r;
        // The window writes a new price valid from today.
        serverSql(QStringLiteral("insert into sell_price (art_id, margin_id, price, valid_from) values (57101, 1, "
                                 "12345.678, datetime('now', '-1 hour'))"));
        return true;
    });
    // The chosen supplier goes back in two ways: the name in the request and the id as the result.
    TSlotOverride supplier(TPartsServices::ChoosePartSupplierSlot(), [](TPartSupplierChoice &c) {
        c.supplierName = QStringLiteral("Teszt Alkatrész Kft.");
        return 57101;
    });
    QString priceShown, supplierShown, historyOf, storePrice;
    QStringList proposals;
    bool historyWhileLocked = true;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        search(w, QStringLiteral("T57-STK"));
        // The stock price's history opens from the data page for the shown part.
        w->pg_main->setCurrentWidget(w->ts_art_data);
        storePrice = w->ce_storeprice->text();
        OnModal<Tpurchprice_history_frm> history([&](Tpurchprice_history_frm *h) {
            historyOf = h->ComboEdit1->text() + u'#' + QString::number(h->art_id);
            h->reject();
        });
        QTest::mouseClick(w->rb_date_choi, Qt::LeftButton);
        EXPECT_TRUE(history.answered());
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        // Read after Modify, when the part is locked for editing; before it the same button opened
        // the history.
        historyWhileLocked = w->rb_date_choi->isVisible();
        QTest::mouseClick(w->b_sellprice, Qt::LeftButton);
        // The price written was 12345.678 and the edit shows two decimals, so 12345.68 is
        // expected.
        priceShown = w->ce_sellprice->text();
        QTest::mouseClick(w->b_defsup, Qt::LeftButton);
        supplierShown = w->e_defsup->text();
        // A higher maximum supplier price proposes the price of the group's margin (35 %),
        // or of the part's own one (25 %), in whole forints; a lower one nothing.
        w->ce_max_supl_price->setValue(1000);
        // The margin is a share of the sale price, not an addition to the purchase price: 1000 /
        // (1 - 0.35) = 1538.46, shown as 1538.
        proposals << w->ce_sellprice->text();
        w->dbc_margin->setCurrentIndex(w->dbc_margin->findData(101));
        // One more than before, because only a rise makes a proposal. The part's own margin now
        // counts before the group's: 1001 / (1 - 0.25) = 1334.67, rounded to 1335.
        w->ce_max_supl_price->setValue(1001);
        proposals << w->ce_sellprice->text();
        // A fall to 0 proposes nothing, so the third value is still 1335. The 0 itself is saved
        // with the part.
        w->ce_max_supl_price->setValue(0);
        proposals << w->ce_sellprice->text();
        w->dcb_store_unit->setCurrentIndex(w->dcb_store_unit->findData(1));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts"));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(seen.partId, 57101);
    EXPECT_EQ(seen.partText, QStringLiteral("T57-STK Teszt raktári tárcsa"));
    EXPECT_TRUE(seen.modifyPrices);
    EXPECT_EQ(priceShown, QStringLiteral("12345.68"));
    EXPECT_EQ(historyOf, QStringLiteral("T57-STK Teszt raktári tárcsa#57101"));
    EXPECT_FALSE(historyWhileLocked) << "not while the part is locked for editing";
    EXPECT_EQ(supplierShown, QStringLiteral("Teszt Alkatrész Kft."));
    EXPECT_EQ(proposals, (QStringList{"1538", "1335", "1335"}));
    EXPECT_EQ(serverValue(QStringLiteral("select def_supplier || '|' || margin_id || '|' || max_supl_price from "
                                         "article where art_id = 57101")),
              QStringLiteral("57101|101|0"));
}

// A number in the default supplier's price list is taken from it: a new part gives
// way to the price list's part, an existing part takes the entry over; a barcode is one
// part's only, and generated from the number; the replacement code is saved with the part.
TEST_F(ArticleFormTest, PriceListEntriesBarcodesAndTheReplacementCode)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (57111, 'Teszt Árlista Kft.')"));
    // Two entries of one supplier's list: T57-ADOPT is taken by a new part and T57-MIX by the
    // existing part 57101.
    serverSql(QStringLiteral("insert into supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, price, "
                             "artgroup_id, tax_id, art_unit) values (57111, 57111, 'T57-ADOPT', 'Árlistás féktárcsa', "
                             "1000, 2, 1, 1), (57112, 57111, 'T57-MIX', 'Árlistás betét', 800, 2, 1, 1)"));
    // Gives the barcode BC-57 to the other part, 57102, so that typing it for the edited part is a
    // duplicate.
    serverSql(QStringLiteral("insert into art_search (art_id, searchtype_code, searchvalue) values (57102, '3', "
                             "'BC-57')"));
    TSlotOverride supplier(TPartsServices::ChoosePartSupplierSlot(), [](TPartSupplierChoice &c) {
        c.supplierName = QStringLiteral("Teszt Árlista Kft.");
        return 57111;
    });
    QString question, adoptedList, generated, duplicateMessage;
    bool adoptedInModify = false, generateShownEmpty = false, generateHiddenFilled = true;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        CheckComboSelectKeys(w->dcb_ag_search, QStringLiteral("2"), QStringLiteral(","), true);
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        // The supplier has to be chosen before the number is typed, since the number is looked up
        // in the default supplier's list when the edit is left.
        QTest::mouseClick(w->b_defsup, Qt::LeftButton);
        w->Ecode->setFocus();
        qiro::test::typeText(w->Ecode, QStringLiteral("T57-ADOPT"));
        // Marks where the messages stood, so that mid() below gives only what this step showed.
        const qsizetype before = dialogs.messages().size();
        dialogs.answerNext(mrYes);
        emit w->Ecode->editingFinished();
        question = dialogs.messages().mid(before).join(u'|');
        // The list now holds the part made from the entry, and the editor has moved over to it.
        // The empty part from New is gone, which the count after the window confirms.
        adoptedList = numbers(w).join(u',');
        adoptedInModify = w->ModifyMode() && w->Ecode->text() == QStringLiteral("T57-ADOPT");
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);

        // An existing part takes over another entry of the list.
        search(w, QStringLiteral("T57-STK"));
        // From here on the edited part has an id and a number of its own, so the entry is taken
        // into this part and no other one is made.
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        QTest::mouseClick(w->b_defsup, Qt::LeftButton);
        w->Ecode->setFocus();
        w->Ecode->selectAll();
        qiro::test::typeText(w->Ecode, QStringLiteral("T57-MIX"));
        dialogs.answerNext(mrYes);
        emit w->Ecode->editingFinished();

        // The barcode: generated from the number while empty, refused when another part has it.
        search(w, QStringLiteral("T57-MIX"));
        // The search by the new number found the part though no save was clicked in between:
        // taking over an entry writes it at once.
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        w->e_barcode->clear();
        // isVisibleTo(w) asks whether the button would show inside the window, so a page that is
        // not in front does not distort the answer. The button is offered only while the barcode
        // is empty.
        generateShownEmpty = w->b_barcode_gen->isVisibleTo(w);
        QTest::mouseClick(w->b_barcode_gen, Qt::LeftButton);
        generated = w->e_barcode->text();
        generateHiddenFilled = w->b_barcode_gen->isVisibleTo(w);
        w->e_barcode->setFocus();
        w->e_barcode->selectAll();
        qiro::test::typeText(w->e_barcode, QStringLiteral("BC-57"));
        const qsizetype beforeDuplicate = dialogs.messages().size();
        emit w->e_barcode->editingFinished();
        duplicateMessage = dialogs.messages().mid(beforeDuplicate).join(u'|');
        // Removes the refused barcode, so that the save below is not stopped by it.
        w->e_barcode->clear();
        // The replacement code is saved with the part once its page was seen.
        w->pg_art_data->setCurrentWidget(w->ts_replacement);
        w->dbc_replacement->setCurrentIndex(w->dbc_replacement->findData(1));
        w->pg_art_data->setCurrentWidget(w->ts_base_data);
        w->dcb_store_unit->setCurrentIndex(w->dcb_store_unit->findData(1));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(question.contains(QStringLiteral("Teszt Árlista Kft."))) << question.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from article where trim(art_number) is null and artgroup_id "
                                         "= 2")),
              QStringLiteral("0"))
        << "the empty new part gave way";
    EXPECT_EQ(serverValue(QStringLiteral("select art_name from article where art_number = 'T57-ADOPT'")),
              QStringLiteral("Árlistás féktárcsa"));
    EXPECT_EQ(adoptedList, QStringLiteral("T57-ADOPT"));
    EXPECT_TRUE(adoptedInModify);
    // Part 57101 kept its id and took the entry's number together with the supplier whose list it
    // came from.
    EXPECT_EQ(serverValue(QStringLiteral("select art_number || '|' || def_supplier from article where art_id = 57101")),
              QStringLiteral("T57-MIX|57111")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(generateShownEmpty);
    EXPECT_EQ(generated, QStringLiteral("T57-MIX"));
    EXPECT_FALSE(generateHiddenFilled);
    EXPECT_TRUE(duplicateMessage.contains(QStringLiteral("másik cikknél"))) << duplicateMessage.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select replacement_id from article where art_id = 57101")), QStringLiteral("1"));
}

// A pseudo part is linked only when it is counted in one of the part's units; the link
// is saved with the part and shown again.
TEST_F(ArticleFormTest, APseudoPartInOneOfThePartsUnitsIsLinked)
{
    // The chooser lists the pseudo parts of the session's make (Ford's are make 0).
    for (int make : {0, 1, 2, 3})
        serverSql(QStringLiteral("insert into ows_pseudo_code (id, part_number, art_name, unit_id, brand_id) values "
                                 "(%1, 'T57P-L', 'Teszt liter', 2, %2), (%3, 'T57P-DB', 'Teszt darab', 1, %2)")
                      .arg(57110 + make * 2)
                      .arg(make)
                      .arg(57111 + make * 2));
    // Builds the handler for a chooser from the number to be picked. The row is focused by its
    // number, as the position in the list depends on what else it holds.
    const auto pick = [](const QString &number) {
        return [number](Tford_ows_pseudocode_frm *c) {
            TZcxGridDBTableView *g = c->tv;
            TZcxGridDBColumn *col = g->ColumnByFieldName(QStringLiteral("PART_NUMBER"));
            for (int r = 0; r < g->RowCount(); ++r)
                if (g->CellValue(r, col->Index()).toString() == number)
                    g->SetFocusedRowIndex(r);
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        };
    };
    QString refused, linked, shownAgain;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        search(w, QStringLiteral("T57-STK"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        // The part is counted in unit 1. T57P-L is counted in unit 2 and is refused; T57P-DB, in
        // unit 1, is linked.
        w->dcb_store_unit->setCurrentIndex(w->dcb_store_unit->findData(1));
        // The beginning shared by both pseudo parts, so the chooser can offer either of them.
        w->ce_pseudocode->setText(QStringLiteral("T57P"));
        {
            OnModal<Tford_ows_pseudocode_frm> chooser(pick(QStringLiteral("T57P-L")));
            const qsizetype before = dialogs.messages().size();
            w->ce_pseudocode->setFocus();
            // Asks the edit for its own key and does not fix one here, so the test holds if the
            // key is changed.
            QTest::keySequence(w->ce_pseudocode, w->ce_pseudocode->ClickKey());
            // The messages stand before the "#" and the linked name after it. A text that ends in
            // "#" therefore means the refused part left no name behind.
            refused = dialogs.messages().mid(before).join(u'|') + u'#' + w->e_pseudo_name->text();
        }
        {
            OnModal<Tford_ows_pseudocode_frm> chooser(pick(QStringLiteral("T57P-DB")));
            w->ce_pseudocode->setFocus();
            QTest::keySequence(w->ce_pseudocode, w->ce_pseudocode->ClickKey());
        }
        linked = w->ce_pseudocode->text() + u'|' + w->e_pseudo_name->text();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // Searching again loads the record anew, so the texts read next come from the saved part
        // and not from what was left in the edits.
        search(w, QStringLiteral("T57-STK"));
        w->pg_main->setCurrentWidget(w->ts_art_data);
        shownAgain = w->ce_pseudocode->text() + u'|' + w->e_pseudo_name->text();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(refused.startsWith(QStringLiteral("A(z) T57P-L pszeudo cikk"))) << refused.toStdString();
    EXPECT_TRUE(refused.endsWith(u'#')) << "nothing taken from the refused one";
    EXPECT_EQ(linked, QStringLiteral("T57P-DB|Teszt darab"));
    // Just being set is checked, not a certain id: T57P-DB exists once for each of the makes 0 to
    // 3, as 57111, 57113, 57115 and 57117, and the session's make decides which is linked.
    EXPECT_TRUE(serverValue(QStringLiteral("select pseudo_part_id from article where art_id = 57101")).toInt() > 0);
    EXPECT_EQ(shownAgain, QStringLiteral("T57P-DB|Teszt darab"));
}

// Insert on the group or a unit list opens its register as a chooser and takes the
// choice; an empty stock unit opens its list when entered.
TEST_F(ArticleFormTest, InsertOnTheGroupAndUnitListsChoosesFromTheirRegisters)
{
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description) values (57121, 'T57G', 'Teszt "
                             "új csoport')"));
    // Starts at -1 because 0 is a real value here: the empty package unit is handed to the chooser
    // as 0.
    int unitAsked = -1, groupAsked = -1;
    TSlotOverride units(TPartsServices::ChooseArtUnitSlot(), [&](QWidget *, int current, bool, bool) {
        unitAsked = current;
        return 3;
    });
    // The group chooser is told the part's present group, 2, and answers with the one inserted
    // above.
    TSlotOverride groups(TNeighbourServices::PartGroupChooserHook(), [&](const TPartGroupChoice &c) {
        groupAsked = c.currentId;
        return 57121;
    });
    QString package, group;
    bool popupOnEmptyUnit = false;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        search(w, QStringLiteral("T57-STK"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        w->dcb_package_unit->setFocus();
        QTest::keyClick(w->dcb_package_unit, Qt::Key_Insert);
        package = w->dcb_package_unit->currentData().toString();
        w->Dcb_artgroup->setFocus();
        QTest::keyClick(w->Dcb_artgroup, Qt::Key_Insert);
        // The list must hold the chosen group's id as its data; a text alone would not be enough
        // for the save.
        group = w->Dcb_artgroup->currentData().toString();
        w->dcb_store_unit->setCurrentIndex(0);
        // The focus goes elsewhere first, so that the stock unit is really entered afterwards. It
        // is entered with the reason Tab, as from the keyboard.
        w->Ename->setFocus();
        QTest::keyClick(w->Ename, Qt::Key_Tab, Qt::NoModifier);
        w->dcb_store_unit->setFocus(Qt::TabFocusReason);
        // The list may open only after the focus event has been handled, so the test waits up to
        // two seconds for it and does not look once.
        popupOnEmptyUnit = QTest::qWaitFor([w] { return w->dcb_store_unit->view()->isVisible(); }, 2000);
        w->dcb_store_unit->hidePopup();
        w->dcb_store_unit->setCurrentIndex(w->dcb_store_unit->findData(1));
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        w->reject();
    });
    // Queued before the window opens; the question of Cancel is the first one asked in it and
    // takes this no.
    dialogs.answerNext(mrNo);
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(unitAsked, 0) << "the package unit was empty";
    EXPECT_EQ(package, QStringLiteral("3"));
    EXPECT_EQ(groupAsked, 2);
    EXPECT_EQ(group, QStringLiteral("57121"));
    EXPECT_TRUE(popupOnEmptyUnit);
}

} // namespace

namespace {

// The user's default criteria set of the part list is loaded when the menu opens it.
TEST_F(ArticleFormTest, DefaultCriteriaSetFromTheMenu)
{
    // Two openings are needed: the first stores the criteria as the user's default, the second
    // does nothing but read them.
    OnModal<Tarticle_frm> first([&](Tarticle_frm *w) {
        w->Esearchcode->setText(QStringLiteral("T57-"));
        w->chk_deleted->setChecked(true);
        // The save dialog opens inside the click on the save button below, so its handler has to
        // exist by then.
        OnModal<Tssc_saveform> save([](Tssc_saveform *f) {
            f->e_sscname->setText(QStringLiteral("T57 törzs"));
            f->chk_default_user->setChecked(true);
            f->ZButton1->click();
        });
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts"));
    ASSERT_TRUE(first.answered());
    QString number;
    bool deleted = false;
    OnModal<Tarticle_frm> second([&](Tarticle_frm *w) {
        // No search or load was clicked in this window, so the values can only come from the
        // default set.
        number = w->Esearchcode->text();
        deleted = w->chk_deleted->isChecked();
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts"));
    EXPECT_EQ(number, QStringLiteral("T57-"));
    EXPECT_TRUE(deleted);
}

// The neighbouring windows of the part: the stock list and the stock movements from the
// list row and from the editor, the supplier part data (its number taken into the
// editor) and the buyer part numbers of the edited part.
TEST_F(ArticleFormTest, NeighbouringWindowsOpenForTheCurrentPart)
{
    // The overrides write into one shared list in the order they are called, so the comparison
    // checks the order of the windows as well as what they were given.
    QStringList asked;
    TSlotOverride store(TPartsServices::ChooseStoreItemsSlot(), [&](TStoreItemsRequest &r) {
        asked << QStringLiteral("store %1 %2 %3 %4").arg(r.partId).arg(r.partNumber, r.partName, r.columnItems);
        return false;
    });
    TSlotOverride moves(TPartsServices::ShowArticleStoreMovesSlot(), [&](TArticleStoreMovesRequest &r) {
        QStringList fields;
        // The field numbers are joined as they come, so their order is part of the expected text
        // too.
        for (int f : r.fieldList)
            fields << QString::number(f);
        asked << QStringLiteral("moves %1 %2 %3").arg(r.articleId).arg(r.partNumber, fields.join(u','));
        return false;
    });
    TSlotOverride supplier(TPartsServices::ShowSupplierPartDataSlot(), [&](TSupplierPartDataRequest &r) {
        asked << QStringLiteral("supplier %1 %2 %3").arg(r.partNumber).arg(r.select).arg(r.modify);
        // Answers with another number and true, as if the user had chosen it in the supplier part
        // data.
        r.partNumber = QStringLiteral("T57-SUP");
        return true;
    });
    TSlotOverride buyers(TPartsServices::OpenCustomerPartDataSlot(), [&](TCustomerPartDataRequest &r) {
        asked << QStringLiteral("buyers %1 %2").arg(r.articleId).arg(r.articleText);
        return false;
    });
    QString numberAfterSupplier;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        search(w, QStringLiteral("T57-STK"));
        focusRow(w, QStringLiteral("T57-STK"));
        QTest::mouseClick(w->b_store, Qt::LeftButton);
        QTest::mouseClick(w->b_storemove, Qt::LeftButton);
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        // The same stock window as from the list row, now from the editor; the two expected
        // "store" entries are equal.
        QTest::mouseClick(w->b_store_data, Qt::LeftButton);
        QTest::mouseClick(w->b_buyer_numbers, Qt::LeftButton);
        // Comes last because it changes the number in the editor, while the buyer numbers before
        // it are expected under T57-STK.
        QTest::mouseClick(w->b_supplier_data, Qt::LeftButton);
        numberAfterSupplier = w->Ecode->text();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(asked, QStringList({QStringLiteral("store 57101 T57-STK Teszt raktári tárcsa 0,6,7"),
                                  QStringLiteral("moves 57101 T57-STK 17,16,18,2,4,0"),
                                  QStringLiteral("store 57101 T57-STK Teszt raktári tárcsa 0,6,7"),
                                  QStringLiteral("buyers 57101 T57-STK Teszt raktári tárcsa"),
                                  QStringLiteral("supplier T57-STK 1 1")}))
        << asked.join(u'\n').toStdString();
    EXPECT_EQ(numberAfterSupplier, QStringLiteral("T57-SUP"));
    // The new number was in the editor only. Cancel with no leaves the stored one, in contrast to
    // a number found in a supplier's price list, which is written at once.
    EXPECT_EQ(serverValue(QStringLiteral("select art_number from article where art_id = 57101")),
              QStringLiteral("T57-STK"));
}

// User statistical codes as a criterion: a type alone lists the parts without a code of
// it, chosen or typed codes those with them, the competitor box those with a competitor
// code; with the slow-moving type the selected parts lose that status in one call.
TEST_F(ArticleFormTest, StatisticalCodeCriteriaAndClearingTheSlowMovingStatus)
{
    serverSql(QStringLiteral("insert into statcode_type (statcodetype_id, name, code) values (10960, 'T109 típus', 'T109')"));
    // 10961 belongs to the slow-moving type, whose id is looked up by its code HOSPICE. 10962 is
    // marked as a competitor's code, 10963 is not; both belong to the new type.
    serverSql(QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode, name, pdp) values "
                             "(10961, (select statcodetype_id from statcode_type where code = 'HOSPICE'), 'T109E', "
                             "'Teszt elfekvő', NULL), (10962, 10960, 'T109A', 'Teszt konkurens', 'y'), "
                             "(10963, 10960, 'T109B', 'Teszt saját', NULL)"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id) values "
                             "(10971, 'T109-H1', 'Teszt elfekvő egy', 2, 'Y', 1), (10972, 'T109-H2', 'Teszt elfekvő "
                             "kettő', 2, 'Y', 1), (10973, 'T109-N', 'Teszt rendes', 2, 'Y', 1)"));
    // H1 has the slow-moving code and the competitor's, H2 the slow-moving one alone, N the plain
    // code of the new type alone. With type 10960 and no code chosen this leaves H2, the single
    // part without a code of that type.
    serverSql(QStringLiteral("insert into article_statcode (art_id, statcode_id) values (10971, 10961), "
                             "(10971, 10962), (10972, 10961), (10973, 10963)"));
    // One line of criteria and the numbers they must list. Type 0 means no type, an empty text
    // means that this criterion is not used.
    struct Case
    {
        const char *name;
        int type;
        const char *codes;
        const char *typed;
        bool competitor;
        const char *expected;
    };
    // The typed code is in small letters while T109A is stored, so case must not matter. The last
    // line joins its two criteria with "or": N has the chosen code and H1 the competitor's, and no
    // part has both.
    const Case cases[] = {
        {"a type alone", 10960, "", "", false, "T109-H2"},
        {"a chosen code", 10960, "10963", "", false, "T109-N"},
        {"a typed code", 10960, "", "t109a", false, "T109-H1"},
        {"the competitor box", 0, "", "", true, "T109-H1"},
        {"a chosen code or a competitor", 10960, "10963", "", true, "T109-H1,T109-N"},
    };
    QStringList found;
    bool hospiceOffered = true, hospiceOfferedForItsType = false;
    QString afterClearing;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        for (const Case &c : cases) {
            w->dcb_statcodetype_search->setCurrentIndex(w->dcb_statcodetype_search->findData(c.type));
            hospiceOffered = hospiceOffered && w->a_clear_hospice->isVisible();
            // This box decides whether the typed text or the list of codes is used, so it is set
            // anew for every case and does not carry over.
            w->chk_hand_statcode->setChecked(QByteArray(c.typed).size() > 0);
            if (QByteArray(c.typed).size() > 0) {
                w->e_statcode->setText(QString::fromUtf8(c.typed));
            } else if (QByteArray(c.codes).size() > 0) {
                CheckComboSelectKeys(w->dbc_statcode, QString::fromUtf8(c.codes), QStringLiteral(","), true);
            }
            w->chk_pdp->setChecked(c.competitor);
            search(w, QStringLiteral("T109-"));
            // The case's name stands in front of its result, so a difference in the lists tells
            // which case failed.
            found << QString::fromUtf8(c.name) + QStringLiteral(": ") + numbers(w).join(u',');
        }
        // The slow-moving type offers the clearing; the selected parts lose the status.
        w->chk_pdp->setChecked(false);
        // The type's id is asked from the server by code, because it is not one of the test's own
        // rows.
        w->dcb_statcodetype_search->setCurrentIndex(w->dcb_statcodetype_search->findData(
            serverValue(QStringLiteral("select statcodetype_id from statcode_type where code = 'HOSPICE'")).toInt()));
        hospiceOfferedForItsType = w->a_clear_hospice->isVisible();
        CheckComboSelectKeys(w->dbc_statcode, QStringLiteral("10961"), QStringLiteral(","), true);
        search(w, QStringLiteral("T109-H"));
        w->chk_all->setChecked(true);
        w->a_clear_hospice->trigger();
        // The list is empty because it still asks for code 10961, which neither part has any more.
        afterClearing = numbers(w).join(u',');
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    QStringList expected;
    for (const Case &c : cases)
        expected << QString::fromUtf8(c.name) + QStringLiteral(": ") + QString::fromUtf8(c.expected);
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(hospiceOffered);
    EXPECT_TRUE(hospiceOfferedForItsType);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from article_statcode where statcode_id = 10961")),
              QStringLiteral("0"));
    // H1 had two codes and keeps the competitor's one: the clearing removes the slow-moving status
    // and not the part's other codes.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from article_statcode where art_id = 10971")),
              QStringLiteral("1"));
    EXPECT_EQ(afterClearing, QString()) << afterClearing.toStdString();
}

} // namespace

namespace {

// The record as the editor keeps it: the manufacturer data and the flags without a
// control survive a save; a group change takes the group's KSH number, margin, tax
// and name case, shows the manufacturer box only for a manufacturer group, and a part
// without a code of a required type is not saved.
TEST_F(ArticleFormTest, ASaveKeepsTheManufacturerDataAndAGroupChangeTakesItsDefaults)
{
    serverSql(QStringLiteral("insert into margin (margin_id, code, description) values (57130, 'T57M', 'Teszt árrés')"));
    // Group 57130 is of type 1, wants upper-case names and has a margin group and a tax code.
    // 57131 lacks them and has tax 0, so a change from one to the other shows the differences.
    serverSql(QStringLiteral(
        "insert into artgroup (artgroup_id, code, description, stored, artgroup_type_code, art_name_upper_case, "
        "def_tax_id, margin_id, art_unit_id) values (57130, 'T57GY', 'Teszt gyári csoport', 'Y', 1, 'y', 1, 57130, "
        "1), (57131, 'T57AD', 'Teszt adótlan csoport', 'Y', NULL, NULL, 0, NULL, 1)"));
    serverSql(QStringLiteral("insert into statcode_type (statcodetype_id, name) values (57130, 'Teszt kötelező')"));
    // Parts of this group need a code of type 57130, which the test part does not have, so saving
    // in this group must fail.
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, stored, def_tax_id, "
                             "statcodetype1_id, user_statcode1_required) values (57132, 'T57KT', 'Teszt kódos "
                             "csoport', 'Y', 1, 57130, 'y')"));
    // Fills columns the editor shows but the test does not change, and flags it has no control
    // for. They must come back the same after the save.
    serverSql(QStringLiteral(
        "insert into article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id, art_unit_id, eurocode, "
        "ford_return_price, sprint_order, groupped_barcode, need_print_barcode, price_valid, create_date, "
        "create_user) values (57130, 'T57-GYARI', 'Teszt gyári tárcsa', 57130, 'Y', 1, 1, 'E5713', 12.5, 'y', 'y', "
        "'y', 'y', '2024-03-05', 'kovacsj')"));
    // The starting values are the opposite of the expected ones, so a handler that stops early
    // cannot pass.
    bool fordShownOnGyari = false, fordShownAfterChange = true, sprintShown = false;
    QString euroShown, marginShown, upperTyped, taxAfterChange, pageAfterRefusal, stamps;
    bool flaggedPrice = false;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        search(w, QStringLiteral("T57-GYARI"));
        focusRow(w, QStringLiteral("T57-GYARI"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        fordShownOnGyari = w->gb_ford->isVisibleTo(w);
        euroShown = w->e_ford_eurocode->text();
        sprintShown = w->chk_sprint_order->isChecked();
        marginShown = w->e_group_margin->text();
        stamps = w->l_stamps->text();
        // The mark on the stock price is just a colour, so the label's style sheet is searched for
        // red.
        flaggedPrice = w->l_storeprice->styleSheet().contains(QStringLiteral("red"));
        // The group asks for upper-case names: typing gives upper case.
        w->Ename->setFocus();
        w->Ename->selectAll();
        // Typed in small letters with an accent, "tárcsa gy" must become "TÁRCSA GY", accent
        // included.
        qiro::test::typeText(w->Ename, QStringLiteral("tárcsa gy"));
        upperTyped = w->Ename->text();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_save, Qt::LeftButton);

        // Another group: no manufacturer box, and its missing tax code is told.
        focusRow(w, QStringLiteral("T57-GYARI"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        // Setting the index is enough to make the editor take the group's defaults; nothing has to
        // be saved for it.
        w->Dcb_artgroup->setCurrentIndex(w->Dcb_artgroup->findData(57131));
        fordShownAfterChange = w->gb_ford->isVisibleTo(w);
        // The group's tax 0 is taken as it is, and one message names the group because of it.
        taxAfterChange = w->dcb_tax->currentData().toString();
        // A group whose required code type the part has no code of: the save stops on
        // the search-data page.
        w->Dcb_artgroup->setCurrentIndex(w->Dcb_artgroup->findData(57132));
        // The yes answers the save question; the missing code stops the save all the same.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // The refusal brings the page to the front where the missing code can be entered.
        pageAfterRefusal = w->pg_art_data->currentWidget()->objectName();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    const QStringList messages = dialogs.messages();
    EXPECT_TRUE(fordShownOnGyari);
    EXPECT_EQ(euroShown, QStringLiteral("E5713"));
    EXPECT_TRUE(sprintShown);
    EXPECT_EQ(marginShown, QStringLiteral("T57M Teszt árrés"));
    EXPECT_TRUE(stamps.contains(QStringLiteral("2024.03.05 kovacsj"))) << stamps.toStdString();
    EXPECT_TRUE(flaggedPrice);
    EXPECT_EQ(upperTyped, QStringLiteral("TÁRCSA GY"));
    // The three flags are joined without a separator, so "yyy" means that sprint_order,
    // groupped_barcode and need_print_barcode are still set.
    EXPECT_EQ(serverValue(QStringLiteral("select art_name || '|' || eurocode || '|' || ford_return_price || '|' || "
                                         "sprint_order || groupped_barcode || need_print_barcode from article where "
                                         "art_id = 57130")),
              QStringLiteral("TÁRCSA GY|E5713|12.5|yyy"))
        << messages.join(u'|').toStdString();
    EXPECT_FALSE(fordShownAfterChange);
    EXPECT_EQ(taxAfterChange, QStringLiteral("0"));
    EXPECT_EQ(messages.filter(QStringLiteral("T57AD Teszt adótlan csoport")).size(), 1)
        << messages.join(u'|').toStdString();
    EXPECT_EQ(messages.filter(QStringLiteral("Teszt kötelező")).size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(pageAfterRefusal, QStringLiteral("ts_search_data"));
    // Both group changes were made in the editor alone and ended with the cancel, so the stored
    // group is still the first one.
    EXPECT_EQ(serverValue(QStringLiteral("select artgroup_id from article where art_id = 57130")),
              QStringLiteral("57130"));
}

// A stock-kept group asks for a stock unit: the unit is marked required while the part's
// group is stock-kept, and not otherwise.
TEST_F(ArticleFormTest, TheStockUnitIsRequiredInAStockKeptGroupOnly)
{
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, stored, def_tax_id, art_unit_id) "
                             "values (57140, 'T57KE', 'Teszt készletezett', 'Y', 1, 1), (57141, 'T57NK', "
                             "'Teszt nem készletezett', NULL, 1, 1)"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id, "
                             "art_unit_id) values (57140, 'T57-EGYSEG', 'Teszt egység', 57140, 'Y', 1, 1)"));
    QList<bool> required;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        search(w, QStringLiteral("T57-EGYSEG"));
        focusRow(w, QStringLiteral("T57-EGYSEG"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        // Reads the mark from the helper attached to the list. No helper at all counts as not
        // required.
        const auto marked = [w] {
            const TZCustomRequiredField *mark = GetRequiredField(w->dcb_store_unit);
            return mark && mark->Required();
        };
        required << marked();
        w->Dcb_artgroup->setCurrentIndex(w->Dcb_artgroup->findData(57141));
        required << marked();
        // Back to the first group, because the mark has to return as well and not just go away.
        w->Dcb_artgroup->setCurrentIndex(w->Dcb_artgroup->findData(57140));
        required << marked();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(required, (QList<bool>{true, false, true})) << dialogs.messages().join(u'|').toStdString();
}

// Stock received, returned or counted in (movement types 1, 2 and 8) keeps the part's stock
// unit and its chosen purchase unit; another movement leaves them free to change.
TEST_F(ArticleFormTest, SupplyMovementsKeepTheStockUnit)
{
    // The three parts differ in id, number and name alone and have the same units, so the movement
    // type of the next insert is the one thing that can make a difference.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id, "
                             "art_unit_id, purchase_unit_id, purchase_mp) values (57160, 'T57-MOZ1', 'Teszt mozgás 1', "
                             "2, 'Y', 1, 1, 2, 2), (57161, 'T57-MOZ8', 'Teszt mozgás 8', 2, 'Y', 1, 1, 2, 2), (57162, "
                             "'T57-MOZ3', 'Teszt mozgás 3', 2, 'Y', 1, 1, 2, 2)"));
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, movetype_id) values "
                             "(57160, 57160, 57160, 1, 1), (57161, 57161, 57161, 1, 8), (57162, 57162, 57162, 1, 3)"));
    const struct
    {
        const char *number;
        bool unitsFree;
    } cases[] = {{"T57-MOZ1", false}, {"T57-MOZ8", false}, {"T57-MOZ3", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        // Both start as the opposite of the case's expectation, so a handler that did not run
        // shows up as a failure.
        bool opened = false, storeUnit = !c.unitsFree, purchaseUnit = !c.unitsFree;
        OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
            search(w, QString::fromLatin1(c.number));
            focusRow(w, QString::fromLatin1(c.number));
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            // Confirms that the part really is in the editor. Lists that are disabled because no
            // part was opened would look the same as units that are kept.
            opened = w->Ecode->text() == QString::fromLatin1(c.number);
            storeUnit = w->dcb_store_unit->isEnabled();
            purchaseUnit = w->dcb_purchase_unit->isEnabled();
            dialogs.answerNext(mrNo);
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
            w->reject();
        });
        ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
        ASSERT_TRUE(user.answered());
        // Without the part in the editor the two comparisons below mean nothing, so the test ends
        // here with the messages shown.
        ASSERT_TRUE(opened) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(storeUnit, c.unitsFree);
        EXPECT_EQ(purchaseUnit, c.unitsFree);
    }
}

// The part's free stock is the system's free stock: what its own stores hold less what
// buyer orders keep, as every other window shows it.
TEST_F(ArticleFormTest, TheRecordShowsTheSystemsFreeStock)
{
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id, "
                             "art_unit_id) values (57170, 'T57-SZAB', 'Teszt szabad', 2, 'Y', 1, 1)"));
    // Three pieces in a store of type 1 and five in one of type 4. Just the three count as free,
    // so a plain sum of 8 would be noticed.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values (57170, "
                             "57170, 1, 1, 3), (57171, 57170, 4, 1, 5)"));
    // The window is held to the server's own function. The check for 3 further down makes sure
    // that this function gives the value meant here.
    const QString expected = serverValue(QStringLiteral("select freestore(57170) from dual"));
    QString stamps;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        search(w, QStringLiteral("T57-SZAB"));
        focusRow(w, QStringLiteral("T57-SZAB"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        stamps = w->l_stamps->text();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    ASSERT_EQ(expected, QStringLiteral("3"));
    // The number is searched with the signs around it, so that a 3 elsewhere in the text, in a
    // date for example, does not count.
    EXPECT_TRUE(stamps.contains(QStringLiteral(": 3 / "))) << stamps.toStdString();
}

// Coming back to the part window with no KSH type chosen brings the installation's default
// type back into the criteria; a type the user chose stays.
TEST_F(ArticleFormTest, ReturningToTheWindowChoosesTheDefaultKshTypeWhenNoneIsChosen)
{
    int afterReturn = -1, keptAfterReturn = -1;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // A second window that takes the activation away, so that the part window can be activated
        // again.
        QWidget other;
        const auto returnToWindow = [&] {
            ASSERT_TRUE(qiro::test::showAndActivate(&other));
            ASSERT_TRUE(qiro::test::showAndActivate(w));
        };
        // If the list has an item 0 it is chosen, otherwise nothing is; in both cases the data
        // reads as 0, which the ASSERT makes sure of before going on.
        w->dcb_kshtype_search->setCurrentIndex(w->dcb_kshtype_search->findData(0));
        ASSERT_LE(w->dcb_kshtype_search->currentData().toInt(), 0);
        returnToWindow();
        afterReturn = w->dcb_kshtype_search->currentData().toInt();
        // Type 2 is not the default 1, so a return that sets the default every time would be
        // noticed.
        w->dcb_kshtype_search->setCurrentIndex(w->dcb_kshtype_search->findData(2));
        returnToWindow();
        keptAfterReturn = w->dcb_kshtype_search->currentData().toInt();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(afterReturn, 1);
    EXPECT_EQ(keptAfterReturn, 2);
}

// The chooser's presets: a search value or type runs the search at once; with numbers
// unique per site and supplier the caller's supplier must be a part supplier, and is
// then fixed in the criteria.
TEST_F(ArticleFormTest, ChooserPresetsAndTheCallersSupplier)
{
    serverSql(QStringLiteral("insert into art_search (art_id, searchtype_code, searchvalue) values (57101, '3', "
                             "'T57BAR')"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (57140, 'Teszt Nemszállító Kft.')"));
    bool searchEnabled = true;
    QString listed, euroPreset;
    // Nothing is clicked in this handler: the list it reads was filled by the preset search alone.
    OnModal<Tarticle_frm> look([&](Tarticle_frm *w) {
        searchEnabled = w->btn_search->isEnabled();
        listed = numbers(w).join(u',');
        euroPreset = w->e_eurocode_search->text();
        w->reject();
    });
    TArticleWindowArgs args;
    args.searchValue = QStringLiteral("T57BAR");
    args.searchTypeId = 3;
    // The result is 0 because the handler rejects the window without choosing.
    EXPECT_EQ(ShowArticleWindow(args), 0);
    ASSERT_TRUE(look.answered());
    EXPECT_FALSE(searchEnabled);
    EXPECT_EQ(listed, QStringLiteral("T57-STK"));

    Tdata_mod *dm = Tdata_mod::Instance();
    ASSERT_NE(dm, nullptr);
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'partnumber_unique_site_supplier'"));
    dm->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier"), 0, 0, true);
    // Sets the parameter back on the server and in the session's cache. With just one of the two,
    // later tests would run with a mixed state.
    const auto restore = qScopeGuard([this, dm] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'partnumber_unique_site_supplier'"));
        dm->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier"), 0, 0, true);
    });
    args = TArticleWindowArgs();
    args.supplierId = 57140;
    args.euroCode = QStringLiteral("E1");
    {
        bool opened = false;
        OnModal<Tarticle_frm> never([&](Tarticle_frm *w) {
            opened = true;
            w->reject();
        }, 300);
        // The supplier is a customer but not yet in part_suppliers. The call returns 0 and shows
        // its name in a message before a window is opened.
        EXPECT_EQ(ShowArticleWindow(args), 0);
        QTest::qWait(0);
        EXPECT_FALSE(opened);
    }
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Teszt Nemszállító Kft.")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();

    // The one thing that changes before the second call with the same request, so this row alone
    // decides whether the window opens.
    serverSql(QStringLiteral("insert into part_suppliers (sup_id, name) values (57140, 'Teszt Nemszállító Kft.')"));
    bool fixed = false;
    QString shownSupplier;
    OnModal<Tarticle_frm> locked([&](Tarticle_frm *w) {
        // Neither typing nor the chooser's button may change the supplier, so both are checked.
        fixed = w->ce_def_suppl_search->isReadOnly() && !w->b_def_suppl_search->isEnabled();
        shownSupplier = w->ce_def_suppl_search->text();
        euroPreset = w->e_eurocode_search->text();
        w->reject();
    });
    EXPECT_EQ(ShowArticleWindow(args), 0);
    ASSERT_TRUE(locked.answered());
    EXPECT_TRUE(fixed);
    EXPECT_EQ(shownSupplier, QStringLiteral("Teszt Nemszállító Kft."));
    EXPECT_EQ(euroPreset, QStringLiteral("E1"));
}

} // namespace

namespace {

// Where parts are kept per brand, a part with stock moves only to a group of one of
// its group's brands; without stock it moves anywhere.
TEST_F(ArticleFormTest, APartWithStockMovesOnlyToAGroupOfItsBrand)
{
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, stored) values (57150, 'T57B1', "
                             "'Teszt márka 1', 'Y'), (57151, 'T57B2', 'Teszt márka 2', 'Y'), (57152, 'T57B1B', "
                             "'Teszt márka 1 másik', 'Y')"));
    // Groups 57150 and 57152 share brand 1 and 57151 has brand 2, which gives one move within the
    // brand and one out of it.
    serverSql(QStringLiteral("insert into artgroup_brand (artgroup_id, brand_id) values (57150, 1), (57151, 2), "
                             "(57152, 1)"));
    serverSql(QStringLiteral("update article set artgroup_id = 57150 where art_id in (57101, 57102)"));
    // Asks the server's check directly, without the window. An empty answer allows the move; a
    // text is the reason against it.
    const auto reason = [this](int part, int group) {
        return serverValue(QStringLiteral("select change_artcile_artgroup(%1, %2) from dual").arg(part).arg(group));
    };
    // The part with stock goes from brand 1 to brand 2, which is refused; the next line moves it
    // to the other group of brand 1, which is allowed.
    EXPECT_FALSE(reason(57101, 57151).isEmpty());
    EXPECT_TRUE(reason(57101, 57152).isEmpty());
    // 57102 has no stock.
    EXPECT_TRUE(reason(57102, 57151).isEmpty());
}

} // namespace

namespace {

// A scanned code goes into the barcode of the part being edited, whatever field has the
// focus.
TEST_F(ArticleFormTest, AScannedCodeBecomesTheBarcodeOfTheEditedPart)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    ASSERT_NE(dm, nullptr);
    // The values are character codes: 35 is "#" and 36 is "$", the signs around the scanned text
    // below.
    serverSql(QStringLiteral("update system_params set num_value = 35 where code = 'barcode_prefix'"));
    serverSql(QStringLiteral("update system_params set num_value = 36 where code = 'barcode_suffix'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'use_barcode'"));
    // Needed after every change of the three parameters, at the start and in the guard, because
    // the session keeps the values it has read.
    const auto reload = [dm] {
        dm->GetSysParamInt(QStringLiteral("barcode_prefix"), 0, 0, true);
        dm->GetSysParamInt(QStringLiteral("barcode_suffix"), 0, 0, true);
        dm->GetSysParamFlag(QStringLiteral("use_barcode"), 0, 0, true);
    };
    reload();
    // Without this, "#" and "$" would still be taken as the ends of a scan in later tests.
    const auto restore = qScopeGuard([this, reload] {
        serverSql(QStringLiteral("update system_params set num_value = 0 where code in ('barcode_prefix', "
                                 "'barcode_suffix')"));
        serverSql(QStringLiteral("update system_params set flag = null where code = 'use_barcode'"));
        reload();
    });
    QString nameAfterScan, barcodeBeforeModify;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        search(w, QStringLiteral("T57-STK"));
        focusRow(w, QStringLiteral("T57-STK"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        w->Ename->setFocus();
        // The scanner is imitated by typing: start sign, code, end sign, while the name has the
        // focus.
        qiro::test::typeText(w->Ename, QStringLiteral("#t57scan9$"));
        // The name is unchanged, so neither the code nor its two signs reached the field that had
        // the focus.
        nameAfterScan = w->Ename->text();
        barcodeBeforeModify = w->e_barcode->text();
        w->dcb_store_unit->setCurrentIndex(w->dcb_store_unit->findData(1));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(nameAfterScan, QStringLiteral("Teszt raktári tárcsa"));
    // Compared in upper case, since only the characters of the code matter here and not their
    // case.
    EXPECT_EQ(barcodeBeforeModify.toUpper(), QStringLiteral("T57SCAN9"));
    EXPECT_EQ(serverValue(QStringLiteral("select upper(searchvalue) from art_search where art_id = 57101 and "
                                         "searchtype_code = '3'")),
              QStringLiteral("T57SCAN9"))
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

// A number chosen in the supplier part data window is taken over from the price list
// without the question a typed one gets.
TEST_F(ArticleFormTest, ANumberFromTheSupplierPartDataIsTakenOverWithoutAsking)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (57160, 'Teszt Adatlap Kft.')"));
    serverSql(QStringLiteral("insert into supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, price, "
                             "artgroup_id, tax_id, art_unit) values (57160, 57160, 'T57-LAP', 'Adatlapos betét', 900, "
                             "2, 1, 1)"));
    // Answers with a supplier and a number from that supplier's price list, which is what allows
    // the entry to be found.
    TSlotOverride data(TPartsServices::ShowSupplierPartDataSlot(), [](TSupplierPartDataRequest &r) {
        r.supplierId = 57160;
        r.partNumber = QStringLiteral("T57-LAP");
        return true;
    });
    QString questions, listed;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        search(w, QStringLiteral("T57-STK"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_supplier_data, Qt::LeftButton);
        questions = dialogs.messages().mid(before).join(u'|');
        // The list has been filled again with the part under its new number, without a save.
        listed = numbers(w).join(u',');
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(questions.contains(QStringLiteral("árlistájában"))) << questions.toStdString();
    EXPECT_EQ(listed, QStringLiteral("T57-LAP")) << questions.toStdString();
    // The window was left by reject and not saved, so the number must have been written when it
    // was taken over.
    EXPECT_EQ(serverValue(QStringLiteral("select art_number from article where art_id = 57101")),
              QStringLiteral("T57-LAP"));
}

} // namespace

namespace {

// The base data names the group's margin group and the alternative units under their
// own captions; an installation without statistical (KSH) numbers hides the KSH row,
// and only that row.
TEST_F(ArticleFormTest, TheBaseDataCaptionsAndTheKshRow)
{
    serverSql(QStringLiteral("update system_params set flag = null where code = 'use_KSH'"));
    // The change was made on the server directly, so the cached parameters are dropped before the
    // rights are applied again and the window is opened.
    dm->ReloadSysParamCache();
    SetUserRights(dm->UserRightsText());
    QString marginCaption, unitsCaption;
    bool kshLabelShown = true, kshShown = true, stockPriceLabelShown = false;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        // The labels are found by the field they belong to and not by a name of their own, so the
        // check covers the caption next to that field.
        for (QLabel *l : w->findChildren<QLabel *>()) {
            if (l->buddy() == w->e_group_margin)
                marginCaption = l->text();
            if (l->buddy() == w->ce_ksh)
                kshLabelShown = !l->isHidden();
        }
        unitsCaption = w->l_alt_units->text();
        // The base data page may lie behind another tab: what counts is what is hidden.
        kshShown = !w->ce_ksh->isHidden();
        // The counterpart to the hidden row: a label that has nothing to do with KSH must not be
        // hidden along with it.
        stockPriceLabelShown = !w->l_storeprice->isHidden();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(marginCaption, QStringLiteral("Cikkcsoprt árrés csoportja"));
    EXPECT_EQ(unitsCaption, QStringLiteral("Alternatív mennyiségi egységek"));
    EXPECT_FALSE(kshShown);
    EXPECT_FALSE(kshLabelShown);
    EXPECT_TRUE(stockPriceLabelShown);
}

} // namespace

namespace {

// The default supplier is typed into its edit: the chooser opens on the typed text once
// the installation's number of characters is reached, and the chosen one is saved.
TEST_F(ArticleFormTest, ADefaultSupplierTypedIsLookedUpAndSaved)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (57121, 'Teszt Gépész Kft.')"));
    QStringList asked;
    // Records the text it was opened with, so the list shows both how often the chooser was asked
    // and after how many characters.
    TSlotOverride supplier(TPartsServices::ChoosePartSupplierSlot(), [&asked](TPartSupplierChoice &c) {
        asked << c.searchText;
        c.supplierName = QStringLiteral("Teszt Gépész Kft.");
        return 57121;
    });
    // The threshold is read from the server and not fixed here, so the test follows the
    // installation's setting.
    const QString autoChars =
        serverValue(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'"));
    bool editable = false;
    QString shown;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        search(w, QStringLiteral("T57-STK"));
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        editable = !w->e_defsup->isReadOnly();
        w->e_defsup->setFocus();
        // Typing must wait until the edit really has the focus, as the activation of the window
        // may take a moment.
        QIRO_WAIT_TRUE(w->e_defsup->hasFocus(), 5000);
        w->e_defsup->selectAll();
        // Types exactly as many characters as the setting asks for. With 3 that would be "Tes",
        // and the chooser has to open on the third key.
        qiro::test::typeText(w->e_defsup, QStringLiteral("Teszt").left(autoChars.toInt()));
        shown = w->e_defsup->text();
        w->dcb_store_unit->setCurrentIndex(w->dcb_store_unit->findData(1));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts"));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(editable);
    // One entry with the full text: not opened too early, and not a second time for the same
    // input.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Teszt").left(autoChars.toInt())});
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Teszt Gépész Kft."))) << shown.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select def_supplier from article where art_id = 57101")),
              QStringLiteral("57121"));
}

} // namespace

namespace {

// Next and Prev record on the editor page (and PgDn / PgUp there) step through the list's
// parts, each loaded into the editor; neither reaches past the list's ends.
TEST_F(ArticleFormTest, NextAndPrevRecordStepThroughTheList)
{
    // T57-STL shares the beginning "T57-ST" with T57-STK and is expected after it, so the search
    // gives a list of two parts with a known first and last.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id) "
                             "values (57103, 'T57-STL', 'Teszt harmadik tárcsa', 2, 'Y', 1)"));
    QStringList shown;
    bool prevAtFirst = true, nextAtLast = true;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        search(w, QStringLiteral("T57-ST"));
        focusRow(w, QStringLiteral("T57-STK"));
        w->pg_main->setCurrentWidget(w->ts_art_data);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        shown << w->Ecode->text();
        // The first part is shown, so there is nothing before it and the button must be off.
        prevAtFirst = w->b_prev_record->isEnabled();
        QTest::mouseClick(w->b_next_record, Qt::LeftButton);
        shown << w->Ecode->text();
        // One step on is already the last of the two parts, so now the other button must be off.
        nextAtLast = w->b_next_record->isEnabled();
        // Takes the focus to a button, so that Page Up is not meant for an edit or a list; the key
        // itself is sent to the window.
        w->b_cancel->setFocus();
        QTest::keyClick(w, Qt::Key_PageUp);
        shown << w->Ecode->text();
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts"));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("T57-STK"), QStringLiteral("T57-STL"), QStringLiteral("T57-STK")}));
    EXPECT_FALSE(prevAtFirst);
    EXPECT_FALSE(nextAtLast);
}

} // namespace
