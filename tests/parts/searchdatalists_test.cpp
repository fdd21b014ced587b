// The part editor against the reference server offscreen: on the search data page a code
// type the part group requires shows as a row without a code that can be set but not
// deleted, and the replacement group links the part's number to a chosen part, refuses
// the part itself and a number already in the group, and loses a number on Delete; on
// the base data, a conversion shows one row and a part with supply movements keeps its
// stock unit.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/master/article/articleform.h"
#include "parts/master/article/articlesearchdata.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>

using choosertest::OnModal;

namespace {

// Both tests share two seeded parts: T57S-A in a group that requires a code type, and T57S-B in
// group 2, which the seed gives no such requirement. The tests drive the part window from inside a
// modal handler, copy what it shows into locals, and compare after it has closed.
class SearchDataListsTest : public choosertest::ChooserSessionTest
{
protected:
    // Seeds run before login and module registration, so the session starts with the rows and the
    // flag in place. Id 57401 is used for the code type, its code, the part group and part T57S-A
    // alike; a failing 57401 has to be read by its table.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into statcode_type (statcodetype_id, name, code) values (57401, 'Teszt "
                                 "kötelező', 'T57KOT')"));
        serverSql(QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode, name) values "
                                 "(57401, 57401, 'R1', 'Raktári')"));
        // This row makes the code compulsory: it names code type 57401 and sets the required flag,
        // and T57S-A belongs to this group.
        serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, stored, statcodetype1_id, "
                                 "user_statcode1_required) values (57401, 'T57', 'Teszt csoport', 'y', 57401, 'y')"));
        serverSql(QStringLiteral(
            "insert into article (art_id, art_number, art_name, artgroup_id, tax_id, stock_kept) values "
            "(57401, 'T57S-A', 'Teszt keresési adat', 57401, 1, 'Y'), (57402, 'T57S-B', 'Teszt csere cél', 2, 1, 'Y')"));
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'change_group_enable'"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    // One string per grid row, cells joined by a bar in column order. An empty cell stays visible
    // as two adjacent bars, as in "Teszt kötelező||y", and an empty grid gives an empty list.
    static QStringList rows(TZcxGridDBTableView *grid)
    {
        QStringList out;
        for (int r = 0; r < grid->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->ColumnCount(); ++c)
                cells << grid->CellText(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    // The returned handler must be alive while the caller clicks the button that opens the list,
    // so callers keep it in a local. The number is captured by copy because the lambda runs after
    // this function has returned.
    static std::unique_ptr<OnModal<Tarticle_frm>> chooseInList(const QString &number)
    {
        return std::make_unique<OnModal<Tarticle_frm>>([number](Tarticle_frm *list) {
            list->Esearchcode->setText(number);
            QTest::mouseClick(list->btn_search, Qt::LeftButton);
            list->b_ok->click();
        });
    }
};

TEST_F(SearchDataListsTest, RequiredCodeRowsAndTheReplacementGroup)
{
    QStringList codesBefore, codesAfter, groupAfterLink, groupAfterDelete;
    // These start at the opposite of the expected values, so a step that is never reached fails
    // its check.
    bool deleteBefore = true, modifyBefore = false, deleteAfter = true;
    int askedType = 0;
    // Stands in for the code chooser: it records which code type the page asks for and answers
    // with the seeded code 57401.
    TSlotOverride statcodes(TPartsServices::ChooseUserStatcodeSlot(), [&](TUserStatcodeChoice &c) {
        askedType = c.codeTypeId;
        return 57401;
    });
    // Installed before the window is opened further down, because that call returns only after the
    // window has closed.
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        w->Esearchcode->setText(QStringLiteral("T57S-A"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        w->pg_art_data->setCurrentWidget(w->ts_search_data);
        TArticleSearchDataPage *page = w->ts_search_data;
        codesBefore = rows(page->dbg_statcode);
        deleteBefore = page->b_stat_del->isEnabled();
        modifyBefore = page->b_stat_mod->isEnabled();
        QTest::mouseClick(page->b_stat_mod, Qt::LeftButton);
        codesAfter = rows(page->dbg_statcode);
        deleteAfter = page->b_stat_del->isEnabled();

        {
            auto chooser = chooseInList(QStringLiteral("T57S-B"));
            QTest::mouseClick(page->b_repl_new, Qt::LeftButton);
        }
        // Only T57S-B was chosen, yet two rows are expected: the edited part enters the new group
        // as number 1.
        groupAfterLink = rows(page->dbg_replace);
        {
            // A number already in the group and the part itself are refused.
            auto chooser = chooseInList(QStringLiteral("T57S-B"));
            QTest::mouseClick(page->b_repl_new, Qt::LeftButton);
        }
        {
            auto chooser = chooseInList(QStringLiteral("T57S-A"));
            QTest::mouseClick(page->b_repl_new, Qt::LeftButton);
        }
        // Row indexes count from 0, so 1 is T57S-B. The answer is queued before the click because
        // the question comes up during it.
        page->dbg_replace->SetFocusedRowIndex(1);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(page->b_repl_del, Qt::LeftButton);
        groupAfterDelete = rows(page->dbg_replace);
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    // Without this, a window that never opened would leave the locals at their starting values.
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(codesBefore, QStringList{QStringLiteral("Teszt kötelező||y")});
    EXPECT_FALSE(deleteBefore) << "a required row is not deleted";
    EXPECT_TRUE(modifyBefore) << "the missing code can be set";
    EXPECT_EQ(askedType, 57401);
    EXPECT_EQ(codesAfter, QStringList{QStringLiteral("Teszt kötelező|R1 Raktári|y")});
    EXPECT_FALSE(deleteAfter);
    // The test clicks no save and leaves through Cancel, yet expects the chosen code on the
    // server.
    EXPECT_EQ(serverValue(QStringLiteral("select statcode_id from article_statcode where art_id = 57401")),
              QStringLiteral("57401"));
    EXPECT_EQ(groupAfterLink, (QStringList{QStringLiteral("1|T57S-A|Teszt keresési adat"),
                                           QStringLiteral("2|T57S-B|Teszt csere cél")}));
    // The list covers the whole run, so a count of 1 also shows that neither refusal was repeated.
    const QStringList messages = dialogs.messages();
    EXPECT_EQ(messages.filter(QStringLiteral("csere csoportjában van")).size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages.filter(QStringLiteral("Duplicate part")).size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(groupAfterDelete.isEmpty()) << "a group of one number is no group";
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from artnumber_change_group where art_number like 'T57S-%'")),
              QStringLiteral("0"));
}

TEST_F(SearchDataListsTest, ConversionRowsAndTheUnitOfAPartWithSupplies)
{
    serverSql(QStringLiteral("update article set purchase_unit_id = 3, purchase_unit_divider = 1000, purchase_mp = 0 "
                             "where art_id = 57401"));
    // This movement of 5 pieces is what sets T57S-B apart; T57S-A gets none and its stock unit
    // stays open.
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, movetype_id, quantity) values "
                             "(57401, 1, 57402, 2, 5)"));
    QString loadedRows, afterSwap, afterHalf, halfMessage;
    bool stockUnitOpen = false, suppliedUnitOpen = true, suppliedPurchaseOpen = false;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        // Packs the conversion into one string: x if the multiplier row is shown, d for the
        // divider row, then both values. A divider of 1000 alone reads "d:0/1000". isHidden looks
        // at the row's own state, whether or not its page is showing.
        const auto rows = [w] {
            return QStringLiteral("%1%2:%3/%4")
                .arg(w->p_purchase_multiply->isHidden() ? QString() : QStringLiteral("x"),
                     w->p_purchase_divider->isHidden() ? QString() : QStringLiteral("d"))
                .arg(w->e_purchase_mult->value())
                .arg(w->e_purchase_div->value());
        };
        w->Esearchcode->setText(QStringLiteral("T57S-A"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        loadedRows = rows();
        stockUnitOpen = w->dcb_store_unit->isEnabled();
        // "<->" turns the divider into a multiplier, which then takes 0.5 the other way round.
        QTest::mouseClick(w->b_purchase_swap, Qt::LeftButton);
        afterSwap = rows();
        // Remembers the message count so that only messages raised by entering 0.5 are collected.
        const qsizetype before = dialogs.messages().size();
        w->e_purchase_mult->setFocus();
        w->e_purchase_mult->setValue(0.5);
        // setValue does not emit editingFinished, so the end of the entry is signalled by hand.
        emit w->e_purchase_mult->editingFinished();
        afterHalf = rows();
        halfMessage = dialogs.messages().mid(before).join(u'|');
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        w->pg_main->setCurrentWidget(w->ts_artsearch);
        w->Esearchcode->setText(QStringLiteral("T57S-B"));
        // setText does not emit textEdited either, so typing is imitated here before the second
        // search in the same window.
        emit w->Esearchcode->textEdited(w->Esearchcode->text());
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        suppliedUnitOpen = w->dcb_store_unit->isEnabled();
        suppliedPurchaseOpen = w->dcb_purchase_unit->isEnabled();
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(loadedRows, QStringLiteral("d:0/1000")) << "only the divider row has a value";
    EXPECT_TRUE(stockUnitOpen);
    // The swap does not carry the 1000 over: the multiplier row appears with both values at 0.
    EXPECT_EQ(afterSwap, QStringLiteral("x:0/0"));
    EXPECT_EQ(afterHalf, QStringLiteral("d:0/0")) << "a factor below 1 goes the other way round";
    EXPECT_FALSE(halfMessage.isEmpty());
    EXPECT_FALSE(suppliedUnitOpen) << "received stock keeps its unit";
    // The seed gives T57S-B no purchase unit, so that field stays open despite the movement.
    EXPECT_TRUE(suppliedPurchaseOpen) << "a purchase unit not set yet may be chosen";
}

} // namespace
