// The tablet's pick dialogs, tapped with the mouse: the value chooser through the
// front-office service (the current row ticked, a tap moving the tick, the same row
// untapped, Delete, Enter, the close picture, a current id not in the list); six of seven
// denial reasons with Done following the pressed button; body damage marks sharing a
// character; the initial request without its options and with the keyboard on the
// request box; the tyre stock of a size from the server, Done hidden for good after an
// empty search.
#include "qtwait.h"
#include "../masterdata/registertestsupport.h"

#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/touch/tabletpicks.h"
#include "frontoffice/touch/virtualkeyboardform.h"
#include "rpc/memtable.h"
#include "shell/runslot.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableWidget>

using registertest::OnModal;
using registertest::RegisterTest;

namespace {

// Three tyre brands, every row ticked before the chooser opens.
void fillBrands(TZMemTable &table)
{
    // The fields are defined before Open(), and AppendRecord() fills them by position, so the
    // order here must match the values below. With "y" in all three rows the chooser has to clear
    // the ticks itself: opened on 15942 it must show "-x-", not "xxx".
    table.FieldDefs().Add(QStringLiteral("id"), ftInteger);
    table.FieldDefs().Add(QStringLiteral("code"), ftString, 20);
    table.FieldDefs().Add(QStringLiteral("description"), ftString, 60);
    table.FieldDefs().Add(QStringLiteral("chk_box"), ftString, 1);
    table.Open();
    table.AppendRecord({15941, "MICH", "Michelin", "y"});
    table.AppendRecord({15942, "CONTI", "Continental", "y"});
    table.AppendRecord({15943, "BRID", "Bridgestone", "y"});
}

// Turns the tick column into one character per row, 'x' for a cell with text and '-' for an empty
// one, so a whole grid can be compared as a short string such as "-x-".
QString ticks(Tchecklist_tablet_choose_value_frm *w)
{
    QString out;
    for (int r = 0; r < w->grid->rowCount(); ++r)
        out += w->grid->item(r, 0)->text().isEmpty() ? u'-' : u'x';
    return out;
}

void tapRow(QTableWidget *grid, int row)
{
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the grid. Column 2 is used because the code in column 1 may be hidden, and a hidden cell has
    // no area to tap.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 2)).center());
}

class TabletPicks : public RegisterTest
{
protected:
    // The request points to the caller's table, which must live until the chooser has closed. id,
    // code and description are left alone, because the chooser fills them as its answer.
    TTabletValueChoice choice(TZMemTable &values, int currentId)
    {
        TTabletValueChoice c;
        c.caption = QStringLiteral("Gumi márka");
        c.currentId = currentId;
        c.values = &values;
        return c;
    }
};

} // namespace

TEST_F(TabletPicks, TheValueChooserTicksOneRowAndGivesItBack)
{
    // Connects the service to the real dialog for the length of this test, so the calls below go
    // the way other modules use.
    TSlotOverride chooser(TFrontOfficeServices::ChooseTabletValueSlot(), &ChooseTabletValueFor);
    TZMemTable brands;
    fillBrands(brands);
    QString opened, afterTap, header;
    bool codeHidden = false;
    // The handler answers the modal dialog from inside the service call. What it sees is copied
    // into locals, because the dialog is no longer open when the expectations run.
    OnModal<Tchecklist_tablet_choose_value_frm> user([&](Tchecklist_tablet_choose_value_frm *w) {
        header = w->l_r_header->text();
        codeHidden = w->grid->isColumnHidden(1);
        opened = ticks(w);
        tapRow(w->grid, 2);
        afterTap = ticks(w);
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    TTabletValueChoice request = choice(brands, 15942);
    EXPECT_TRUE(TFrontOfficeServices::ChooseTabletValue(request));
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(header, QStringLiteral("Gumi márka"));
    EXPECT_TRUE(codeHidden);
    EXPECT_EQ(opened, QStringLiteral("-x-")) << "only the current row is ticked";
    EXPECT_EQ(afterTap, QStringLiteral("--x")) << "a tap moves the tick";
    EXPECT_EQ(request.id, 15943);
    EXPECT_EQ(request.code, QStringLiteral("BRID"));
    EXPECT_EQ(request.description, QStringLiteral("Bridgestone"));

    // Tapping the focused row again unticks it: Done gives none.
    OnModal<Tchecklist_tablet_choose_value_frm> untick([&](Tchecklist_tablet_choose_value_frm *w) {
        EXPECT_FALSE(w->grid->isColumnHidden(1));
        // Row 0 is the current row for 15941, so this single tap takes its tick away. Done then
        // still returns true with id 0 and empty texts: choosing none is an answer, unlike
        // cancelling.
        tapRow(w->grid, 0);
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    request = choice(brands, 15941);
    request.showCode = true;
    EXPECT_TRUE(TFrontOfficeServices::ChooseTabletValue(request));
    EXPECT_EQ(request.id, 0);
    EXPECT_TRUE(request.code.isEmpty());
    EXPECT_TRUE(request.description.isEmpty());

    // An id not in the list ticks nothing; Enter in the grid is Done.
    QString unknown;
    // Starts at -1, so the 0 expected below proves that the view did pick its first row on taking
    // the focus. That the ticks are still "---" shows that the current row and the tick are
    // separate things.
    int currentAfterFocus = -1;
    OnModal<Tchecklist_tablet_choose_value_frm> enter([&](Tchecklist_tablet_choose_value_frm *w) {
        // The view picks a first row of its own when it takes the focus: that ticks nothing.
        QApplication::setActiveWindow(w);
        w->grid->setFocus(Qt::TabFocusReason);
        QIRO_WAIT_TRUE(w->grid->hasFocus(), 5000);
        currentAfterFocus = w->grid->currentRow();
        unknown = ticks(w);
        QTest::keyClick(w->grid, Qt::Key_Return);
    });
    request = choice(brands, 15949);
    EXPECT_TRUE(TFrontOfficeServices::ChooseTabletValue(request));
    EXPECT_EQ(currentAfterFocus, 0);
    EXPECT_EQ(unknown, QStringLiteral("---"));
    EXPECT_EQ(request.id, 0);

    // Delete clears the ticks; the close picture cancels and gives nothing back.
    QString afterDelete;
    OnModal<Tchecklist_tablet_choose_value_frm> clear([&](Tchecklist_tablet_choose_value_frm *w) {
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        afterDelete = ticks(w);
        QTest::mouseClick(w->img_close, Qt::LeftButton);
    });
    request = choice(brands, 15941);
    // 77 is no id of the list. It must survive the cancel even though Delete has already cleared
    // the ticks in the dialog.
    request.id = 77;
    EXPECT_FALSE(TFrontOfficeServices::ChooseTabletValue(request));
    EXPECT_EQ(afterDelete, QStringLiteral("---"));
    EXPECT_EQ(request.id, 77);
}

TEST_F(TabletPicks, SixOfSevenReasonsAndBodyMarksThatShareACharacter)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The guard stands before the ASSERT, so the module is dropped however the test ends and the
    // next test can create its own.
    const auto dropModule = qScopeGuard([] { delete Tchecklist_data_mod::Instance(); });
    ASSERT_TRUE(CreateChecklistDataModule());
    TZMemTable *reasons = Tchecklist_data_mod::Instance()->mem_denial_reasons.get();
    reasons->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    reasons->FieldDefs().Add(QStringLiteral("DESCRIPTION"), ftString, 80);
    reasons->Open();
    // Seven reasons with ids 15961 to 15967, one more than the dialog offers. They go straight
    // into the module's table, so no server rows are needed.
    for (int k = 1; k <= 7; ++k)
        reasons->AppendRecord({15960 + k, QStringLiteral("Ok %1").arg(k)});
    int shown = 0;
    // The starting values are the opposite of what is expected, so a handler that did not run
    // cannot pass.
    bool doneAfterSecond = false, doneAfterUntap = true;
    OnModal<TChecklist_tablet_ford_denial_rsns_frm> user([&](TChecklist_tablet_ford_denial_rsns_frm *w) {
        for (TZButton *b : w->reasonButtons)
            shown += b->isVisible() ? 1 : 0;
        QTest::mouseClick(w->reasonButtons.at(1), Qt::LeftButton);
        doneAfterSecond = w->b_done->isVisible();
        QTest::mouseClick(w->reasonButtons.at(1), Qt::LeftButton);
        doneAfterUntap = w->b_done->isVisible();
        // Two different reasons are pressed one after the other and the later one counts. Index 5
        // is the sixth button, hence id 15966 and "Ok 6".
        QTest::mouseClick(w->reasonButtons.at(4), Qt::LeftButton);
        QTest::mouseClick(w->reasonButtons.at(5), Qt::LeftButton);
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    QString reason;
    EXPECT_EQ(ChooseDenialReason(reason), 15966);
    EXPECT_EQ(reason, QStringLiteral("Ok 6"));
    EXPECT_EQ(shown, 6) << "reasons after the sixth are not offered";
    EXPECT_TRUE(doneAfterSecond);
    EXPECT_FALSE(doneAfterUntap) << "Done only while a reason is pressed";

    QString pressed;
    OnModal<TChecklist_tablet_ford_bodychk_frm> body([&](TChecklist_tablet_ford_bodychk_frm *w) {
        for (TZButton *b : w->markButtons)
            pressed += b->isChecked() ? u'x' : u'-';
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    // Two characters press three of the seven buttons, because 'o' belongs to both the first and
    // the sixth and '#' to the second. Done writes one character per pressed button in button
    // order, so "o#" comes back as "o#o" although nothing was tapped.
    QString marks = QStringLiteral("o#");
    EXPECT_TRUE(EditBodyDamage(marks));
    EXPECT_EQ(pressed, QStringLiteral("xx---x-")) << "dents, paint damages and lamps";
    EXPECT_EQ(marks, QStringLiteral("o#o"));

    // The seventh mark is pressed and the dialog then closed by its picture: the call returns
    // false and the text stays as it was.
    OnModal<TChecklist_tablet_ford_bodychk_frm> cancel([&](TChecklist_tablet_ford_bodychk_frm *w) {
        QTest::mouseClick(w->markButtons.at(6), Qt::LeftButton);
        QTest::mouseClick(w->img_close, Qt::LeftButton);
    });
    EXPECT_FALSE(EditBodyDamage(marks));
    EXPECT_EQ(marks, QStringLiteral("o#o"));
}

TEST_F(TabletPicks, TheInitialRequestWithoutOptionsTakesItsTextFromTheKeyboard)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto dropModule = qScopeGuard([] { delete Tchecklist_data_mod::Instance(); });
    ASSERT_TRUE(CreateChecklistDataModule());
    bool optionsHidden = false, otherShown = false, typedIntoBox = false;
    OnModal<TChecklist_tablet_ford_initreq_frm> user([&](TChecklist_tablet_ford_initreq_frm *w) {
        optionsHidden = !w->cb_regular->isVisible() && !w->cb_maintenance59->isVisible();
        otherShown = w->cb_other->isVisible();
        QTest::mouseClick(w->cb_other, Qt::LeftButton);
        // A second handler inside the first: the tap on the box opens the keyboard modally on top
        // of this dialog, so its handler must be ready before the tap. Space and btn_2_Y add " z"
        // to the text already there.
        OnModal<Tvirtual_keyboard_form_frm> keyboard([](Tvirtual_keyboard_form_frm *k) {
            QTest::mouseClick(k->findChild<QPushButton *>(QStringLiteral("btn_space")), Qt::LeftButton);
            QTest::mouseClick(k->findChild<QPushButton *>(QStringLiteral("btn_2_Y")), Qt::LeftButton);
            QTest::mouseClick(k->b_done, Qt::LeftButton);
        });
        QTest::mouseClick(w->e_request->viewport(), Qt::LeftButton);
        typedIntoBox = keyboard.answered();
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    // regular and m59 go in as true while their boxes are hidden, and must come back false: a
    // hidden option is not kept. other goes in as false and is set by the tap.
    bool regular = true, m59 = true, other = false;
    QString text = QStringLiteral("Zörög a futómű");
    EXPECT_TRUE(EditInitialCustomerRequest(false, regular, m59, other, text));
    EXPECT_TRUE(optionsHidden);
    EXPECT_TRUE(otherShown);
    EXPECT_TRUE(typedIntoBox) << "tapping the box opens the keyboard";
    EXPECT_FALSE(regular);
    EXPECT_FALSE(m59);
    EXPECT_TRUE(other);
    EXPECT_EQ(text, QStringLiteral("Zörög a futómű z"));

    OnModal<TChecklist_tablet_ford_initreq_frm> exclusive([&](TChecklist_tablet_ford_initreq_frm *w) {
        EXPECT_FALSE(w->cb_maintenance59->isEnabled());
        QTest::mouseClick(w->cb_other, Qt::LeftButton);
        QTest::mouseClick(w->cb_regular, Qt::LeftButton);
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    });
    // The variables carry the first dialog's answers into this one: regular and m59 false, other
    // true. The first argument is now true, which offers the options.
    EXPECT_TRUE(EditInitialCustomerRequest(true, regular, m59, other, text));
    EXPECT_TRUE(regular);
    EXPECT_FALSE(other) << "ticking one option unticks the others";
}

TEST_F(TabletPicks, TheTyreStockOfASizeAndDoneHiddenAfterAnEmptySearch)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id) values (15971, "
                             "'GUMI-15971', 'Téli gumi 205/55 R16 15971', 1), (15972, 'GUMI-15972', 'Nyári gumi 205/55 "
                             "R16 15972', 1), (15973, 'GUMI-15973', 'Téli gumi 195/65 R15 15973', 1)"));
    // Articles 15971 and 15972 share size 15981, 15973 has another size, and 15971 alone also has
    // 15983, the code passed as the brand. A search that used the brand would find one row, one by
    // size finds two.
    serverSql(QStringLiteral("insert into article_statcode (art_id, statcode_id) values (15971, 15981), (15972, 15981), "
                             "(15973, 15982), (15971, 15983)"));
    serverSql(QStringLiteral("insert into sell_price (sell_price_id, art_id, margin_id, price, valid_from) values "
                             "(15971, 15971, 1, 18500, '2026-01-01 00:00:00')"));
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values (15971, 15971, "
                             "1, 1, 4)"));
    int rows = -1;
    bool doneAtStart = false, doneAfterTick = false, doneAfterUntick = true, hiddenForGood = false, doneAfterMove = false;
    QString firstPart, movedTick;
    OnModal<Tchecklist_tablet_ford_tyres_search_frm> user([&](Tchecklist_tablet_ford_tyres_search_frm *w) {
        QApplication::setActiveWindow(w);
        w->grid->setFocus(Qt::TabFocusReason);
        QIRO_WAIT_TRUE(w->grid->hasFocus(), 5000);
        rows = w->grid->rowCount();
        // Number, free stock and price of the first row. The price is stripped to digits, comma
        // and point, so a currency sign or a space between thousands does not matter and 18500
        // remains.
        firstPart = w->grid->item(0, 1)->text() + u'|' + w->grid->item(0, 3)->text() + u'|' + QString(w->grid->item(0, 4)->text()).remove(QRegularExpression(QStringLiteral("[^0-9,.]")));
        doneAtStart = w->b_done->isVisible();
        tapRow(w->grid, 1);
        doneAfterTick = w->b_done->isVisible();
        tapRow(w->grid, 1);
        doneAfterUntick = w->b_done->isVisible();
        // A move of the focus takes the tick along, as in the value chooser.
        QTest::keyClick(w->grid, Qt::Key_Up);
        // The tick cells of rows 0 and 1 with a bar between them. A bar at the start would mean
        // that row 0 is unticked, a bar at the end means that row 1 is.
        movedTick = w->grid->item(0, 0)->text() + u'|' + w->grid->item(1, 0)->text();
        doneAfterMove = w->b_done->isVisible();
        // No article has size 15989, so this search comes back empty. The next one finds the two
        // rows again and one is tapped, yet Done must stay hidden; the row count of 2 shows that
        // the list really was refilled.
        w->sizeId = 15989;
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        w->sizeId = 15981;
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        tapRow(w->grid, 0);
        hiddenForGood = !w->b_done->isVisible() && w->grid->rowCount() == 2;
        QTest::mouseClick(w->img_close, Qt::LeftButton);
    });
    // False because the handler leaves by the close picture.
    EXPECT_FALSE(ShowTyreStock(15001, 15983, 15981, 0, QStringLiteral("Michelin"), QStringLiteral("205/55 R16"),
                               QString()));
    EXPECT_EQ(rows, 2) << "the size alone, whatever brand the page shows";
    EXPECT_EQ(firstPart, QStringLiteral("GUMI-15971|4|18500")) << "the free stock and the price";
    EXPECT_TRUE(doneAtStart) << "Done starts visible, also when the list takes the focus";
    EXPECT_TRUE(doneAfterTick);
    EXPECT_FALSE(doneAfterUntick);
    EXPECT_FALSE(movedTick.startsWith(u'|')) << "the row reached is ticked: " << movedTick.toStdString();
    EXPECT_TRUE(movedTick.endsWith(u'|')) << "the row left is not: " << movedTick.toStdString();
    EXPECT_TRUE(doneAfterMove);
    EXPECT_TRUE(hiddenForGood);
    // The record also holds the login and other calls, so it is filtered by method. Three searches
    // remain: the one on opening and the two button presses. The second parameter is 0 although
    // 15983 was passed in, so the brand does not go to the server.
    const QList<choosertest::Sent> sent = takeSent();
    QStringList searches;
    for (const choosertest::Sent &s : sent)
        if (s.method == QStringLiteral("EvhcInterfaceGUI.tabletTyresSearch"))
            searches << QString::fromUtf8(QJsonDocument(s.params).toJson(QJsonDocument::Compact));
    EXPECT_EQ(searches, (QStringList{QStringLiteral("[15001,0,15981,0]"), QStringLiteral("[15001,0,15989,0]"),
                                     QStringLiteral("[15001,0,15981,0]")}));
}
