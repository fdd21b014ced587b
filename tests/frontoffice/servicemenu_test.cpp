// The tablet's service-menu code tree against the reference server: from a node code
// "Next" descends into a heading and chooses a menu, a menu whose fluid has no article
// is refused, "FIX ár" (only for a fixed price) gives the fixed prices; without
// navigation any row is chosen; the e-catalogue's code list is listed as it came; the
// details show the parts with the service fee always in stock, and the labour hours.
#include "../masterdata/registertestsupport.h"

#include "controls/zbuttons.h"
#include "frontoffice/checklists/servicemenu.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTableWidget>

using registertest::RegisterTest;

namespace {

// Fixture for the cases that need the code tree on the server. Its rows use fixed ids from 159600
// up, so a case that calls seed() pairs it with a scope guard calling drop(). The guard also runs
// when an ASSERT returns from the test body early.
class ServiceMenuTree : public RegisterTest
{
protected:
    // Builds three levels: root 159600, heading 159601 below it, and two leaves with last_level
    // 'y'. Leaf 159602 has the fixed price 1000 with tax 270; leaf 159603 has 0 in both. The cases
    // tell the two apart by that price and by their items.
    void seed()
    {
        // Clears rows left by a run that was stopped halfway, because the inserts below reuse the
        // same ids.
        drop();
        serverSql(QStringLiteral(
            "insert into fcj_head (fcj_id, ref_id, menu_level, code, orign_id, last_level, car_id, fixed_price, "
            "tax_value, description) values (159600, null, 1, 'T15960', 4, null, null, 0, 0, 'Teszt menük'), (159601, "
            "159600, 2, 'T1596001', 4, null, null, 0, 0, 'Teszt szervizek'), (159602, 159601, 3, 'T159600101', 4, "
            "'y', null, 1000, 270, 'Olajcsere 15960'), (159603, 159601, 3, 'T159600102', 4, 'y', null, 0, 0, "
            "'Fékfolyadék 15960')"));
        // The article number equals the partnumber of item 159620, and that match gives the part
        // its name in the details window.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name) values (159610, 'ART-15960', "
                                 "'Olajszűrő 15960')"));
        // The oil change gets two parts and half an hour of labour. Part '80' has no article
        // inserted here. The brake fluid menu's only item names a fluid code that no inserted
        // article serves, and this is what makes the tree refuse that menu.
        serverSql(QStringLiteral(
            "insert into fcj_item (id, fcj_id, item_no, code, partnumber, fluid_code, labour_code, quantity) values "
            "(159620, 159602, 1, 'P', 'ART-15960', null, null, 1), (159621, 159602, 2, 'P', '80', null, null, 1), "
            "(159622, 159602, 3, 'L', null, null, 'X15960', 0.5), (159623, 159603, 1, 'F', null, 'NOFLUID15960', "
            "null, 1)"));
    }
    // Deletes by id range, not by the exact ids, so a row added to seed() is covered as long as
    // its id stays inside the range for its table. A row in another table needs a delete of its
    // own, as the later cases do in their guards.
    void drop()
    {
        // Items go before the heads because they point to them through fcj_id.
        serverSql(QStringLiteral("delete from fcj_item where id between 159620 and 159629"));
        serverSql(QStringLiteral("delete from article where art_id = 159610"));
        serverSql(QStringLiteral("delete from fcj_head where fcj_id between 159600 and 159609"));
    }
    // Finds the index in Rows() of the first row with this code, or -1 when the tree's present
    // level does not list it. The callers pass the index to tap() as a grid row, so they depend on
    // Rows() and the grid having the same order.
    static int rowOfCode(Tchecklist_tablet_ford_fcj_frm *w, const QString &code)
    {
        for (int r = 0; r < w->Rows().size(); ++r)
            if (w->Rows().at(r).value(QStringLiteral("CODE")).toString() == code)
                return r;
        return -1;
    }
    // Clicks the middle of the row's cell in column 1. The click goes to the viewport because
    // visualItemRect() gives viewport coordinates. The row must exist and have an item in that
    // column. In the repair window column 0 holds the tick, so a tap reaches the row without
    // touching the check box itself.
    static void tap(QTableWidget *grid, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 1)).center());
    }
};

} // namespace

TEST_F(ServiceMenuTree, NextDescendsIntoAHeadingRefusesAMenuWithoutFluidArticleAndGivesTheFixedPrice)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seed();
    const auto cleanup = qScopeGuard([&] { drop(); });
    QString topHeader, levelHeader;
    // Each flag starts at the opposite of what is expected below, so the case fails if the handler
    // never runs or stops before it sets them.
    bool prevOnTop = true, prevBelow = false, fixShownForFixed = false, fixShownForOther = true, stayedAfterFluid = false;
    // The handler is set up before ChooseServiceMenuCode because that call returns only once the
    // window has closed; everything the user does has to happen in here. An ASSERT inside leaves
    // the handler, not the test.
    registertest::OnModal<Tchecklist_tablet_ford_fcj_frm> user([&](Tchecklist_tablet_ford_fcj_frm *w) {
        topHeader = w->l_r_header->text();
        prevOnTop = w->b_prev->isVisible();
        ASSERT_EQ(w->Rows().size(), 1);
        // No row is tapped first: the level holds a single row, the heading T1596001, and Next
        // works on it. The header then shows that heading, and the way back appears.
        QTest::mouseClick(w->b_next, Qt::LeftButton);
        levelHeader = w->l_r_header->text();
        prevBelow = w->b_prev->isVisible();
        // Both leaves are looked up by code, so the case does not depend on the order in which the
        // level lists them.
        const int fluid = rowOfCode(w, QStringLiteral("T159600102")), oil = rowOfCode(w, QStringLiteral("T159600101"));
        ASSERT_GE(fluid, 0);
        ASSERT_GE(oil, 0);
        tap(w->grid, fluid);
        // Read before Next is pressed: this menu's fixed price is 0, so the fixed-price box must
        // be hidden as soon as the row is selected.
        fixShownForOther = w->chk_fix->isVisible();
        QTest::mouseClick(w->b_next, Qt::LeftButton);
        // A refused choice must leave the window open, otherwise the second choice below could not
        // be made.
        stayedAfterFluid = w->isVisible();
        tap(w->grid, oil);
        fixShownForFixed = w->chk_fix->isVisible();
        // Ticking the box makes the choice carry the stored prices, and calculatedPrice becomes
        // false. Next then closes the window with the result.
        w->chk_fix->click();
        QTest::mouseClick(w->b_next, Qt::LeftButton);
    });
    TServiceMenuChoice choice;
    // The tree starts at the node given by code, with an empty code list. The last flag turns
    // navigation on; the next case passes false there and gets the heading itself.
    ASSERT_TRUE(ChooseServiceMenuCode(0, 0, QStringLiteral("T15960"), QString(), false, true, choice));
    EXPECT_EQ(topHeader, QStringLiteral("T15960 Teszt menük"));
    EXPECT_FALSE(prevOnTop) << "the start node came by code";
    EXPECT_EQ(levelHeader, QStringLiteral("T1596001 Teszt szervizek"));
    EXPECT_TRUE(prevBelow);
    EXPECT_FALSE(fixShownForOther);
    EXPECT_TRUE(stayedAfterFluid);
    EXPECT_TRUE(fixShownForFixed);
    EXPECT_EQ(choice.code, QStringLiteral("T159600101"));
    EXPECT_EQ(choice.description, QStringLiteral("Olajcsere 15960"));
    EXPECT_DOUBLE_EQ(choice.netto, 1000);
    // Net price plus the stored tax: 1000 + 270 = 1270.
    EXPECT_DOUBLE_EQ(choice.brutto, 1270);
    EXPECT_FALSE(choice.calculatedPrice);
    // Both places where a message may be recorded are joined, so the refusal is found in either,
    // and a size of 1 shows that the accepted menu raised none.
    const QStringList messages = errors + dialogs.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("A menü nem választható mert a menüben szereplő "
                                                           "NOFLUID15960 folyadákkódhoz nincs cikk rendelve!")))
        << messages.first().toStdString();
}

TEST_F(ServiceMenuTree, WithoutNavigationAnyRowIsChosenAndTheCatalogueListIsShownAsItCame)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seed();
    const auto cleanup = qScopeGuard([&] { drop(); });
    // With navigation off, the same click on Next that descended in the case above returns the
    // heading and ends the call.
    registertest::OnModal<Tchecklist_tablet_ford_fcj_frm> heading(
        [](Tchecklist_tablet_ford_fcj_frm *w) { QTest::mouseClick(w->b_next, Qt::LeftButton); });
    TServiceMenuChoice choice;
    ASSERT_TRUE(ChooseServiceMenuCode(0, 0, QStringLiteral("T15960"), QString(), false, false, choice));
    EXPECT_EQ(choice.code, QStringLiteral("T1596001")) << "a heading is chosen when navigation is off";
    // Nothing ticked the fixed-price box, so the price is left to be calculated.
    EXPECT_TRUE(choice.calculatedPrice);

    QStringList listed;
    // The codes are recorded in row order before the choice, because the comparison below checks
    // their order as well as their presence.
    registertest::OnModal<Tchecklist_tablet_ford_fcj_frm> catalogue([&](Tchecklist_tablet_ford_fcj_frm *w) {
        for (const QVariantMap &row : w->Rows())
            listed << row.value(QStringLiteral("CODE")).toString();
        tap(w->grid, rowOfCode(w, QStringLiteral("T159600101")));
        QTest::mouseClick(w->b_next, Qt::LeftButton);
    });
    // Here the start code is empty and the list, separated by semicolons, supplies the rows.
    // Navigation is on, yet one Next is enough because the tapped row is a last-level menu.
    ASSERT_TRUE(ChooseServiceMenuCode(0, 0, QString(), QStringLiteral("T159600101;T159600102"), true, true, choice));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("T159600101"), QStringLiteral("T159600102")}));
    EXPECT_EQ(choice.code, QStringLiteral("T159600101"));
    EXPECT_TRUE(choice.calculatedPrice) << "FIX ár left unticked";

    registertest::OnModal<Tchecklist_tablet_ford_fcj_frm> closed(
        [](Tchecklist_tablet_ford_fcj_frm *w) { QTest::mouseClick(w->img_close, Qt::LeftButton); });
    // Closing by the cross must return false. The choice still holds the values of the previous
    // call, so only the return value is checked.
    EXPECT_FALSE(ChooseServiceMenuCode(0, 0, QStringLiteral("T15960"), QString(), false, true, choice));
}

TEST_F(ServiceMenuTree, TheDetailsShowThePartsWithTheServiceFeeInStockAndTheHours)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seed();
    const auto cleanup = qScopeGuard([&] { drop(); });
    QStringList parts;
    QString hours;
    // Turns each parts row into one string of number, name and stock tick, for example "80|FSzA
    // szolg.|y", so that a single list comparison covers the row count, the order and all three
    // columns.
    registertest::OnModal<Tchecklist_tablet_fcj_details_frm> user([&](Tchecklist_tablet_fcj_details_frm *w) {
        hours = w->l_hours->text();
        for (int r = 0; r < w->grid_parts->rowCount(); ++r)
            parts << w->grid_parts->item(r, 0)->text() + u'|' + w->grid_parts->item(r, 1)->text() + u'|' +
                         (w->grid_parts->item(r, 2)->checkState() == Qt::Checked ? u'y' : u'n');
        QTest::mouseClick(w->img_close, Qt::LeftButton);
    });
    ShowServiceMenuDetails(QStringLiteral("T159600101"));
    // The call gives no result to check, so this is the proof that the window opened and the
    // handler ran.
    ASSERT_TRUE(user.answered());
    // The labour item's quantity 0.5 appears with two decimals. That item must not show up among
    // the parts.
    EXPECT_EQ(hours, QStringLiteral("0.50"));
    // The seeded part is unticked because no stock is inserted for it. Part '80' is ticked and has
    // a name although seed() adds no article for it.
    EXPECT_EQ(parts, (QStringList{QStringLiteral("ART-15960|Olajszűrő 15960|n"), QStringLiteral("80|FSzA szolg.|y")}));
}

// Needs no fixture: the text depends only on the code and the string passed in.
TEST(ServiceMenuCatalogue, EachRefusalOfTheCatalogueHasItsText)
{
    // Code 0 means no error and gives an empty text even when a detail string is passed.
    EXPECT_EQ(EcatErrorText(0, QStringLiteral("x")), QString());
    EXPECT_EQ(EcatErrorText(100, QString()), QStringLiteral("VIN is invalid/not found"));
    EXPECT_EQ(EcatErrorText(230, QString()), QStringLiteral("FCJCode is not unique. No service menu is added to shoppinglist"));
    // The lines of this text are parted by a lone carriage return. With a line feed after it, the
    // last piece would begin with that line feed and the startsWith check below would fail. The
    // fallback text for code 999 does use both characters.
    const QStringList lines = EcatErrorText(225, QString()).split(u'\r');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.first(), QStringLiteral("Az e-Cat rendszerben hiba keletkezett."));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("3. Törölni kell a bevásárló listát")));
    // A code without a text of its own gets a general heading followed by the detail passed in.
    EXPECT_EQ(EcatErrorText(999, QStringLiteral("timeout")), QStringLiteral("E-cat komunikáció hiba keletkezett:\r\ntimeout"));
}

TEST_F(ServiceMenuTree, ARepairIsAProposedJobsMenuAFreeJobOrTheCataloguesCodesForTheVin)
{
    seed();
    // One checklist item with one proposed job. Its fcj_node is the oil change leaf, and its
    // prices are 0, so a price in the result cannot come from the job.
    serverSql(QStringLiteral("insert into checklist_item (checklist_item_id, checklist_id, item_type_id) values (159630, "
                             "15980, 1)"));
    serverSql(QStringLiteral("insert into checklist_item_job (id, checklist_item_id, name, fcj_node, netto, brutto) values "
                             "(159631, 159630, 'Olajcsere', 'T159600101', 0, 0)"));
    // The host lies in the reserved .invalid domain, which does not resolve, so the expected codes
    // cannot come from a live catalogue. The row inserted next holds the answer for the VIN, with
    // its codes separated by semicolons like the list the tree accepts.
    serverSql(QStringLiteral("insert into system_params (param_id, code, str_value) values (159640, 'ecat_url', "
                             "'https://ecat.invalid'), (159641, 'ecat_username', 'szerviz'), (159642, 'ecat_password', "
                             "'titok')"));
    serverSql(QStringLiteral("insert into fo_ecat_answer (vin, error_code, fcj_list) values ('TESTVIN000015960', 0, "
                             "'T159600101;T159600102')"));
    // drop() knows only the menu tables, so the other rows are deleted here, the job before the
    // item it belongs to.
    const auto cleanup = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from fo_ecat_answer where vin = 'TESTVIN000015960'"));
        serverSql(QStringLiteral("delete from system_params where param_id between 159640 and 159642"));
        serverSql(QStringLiteral("delete from checklist_item_job where checklist_item_id = 159630"));
        serverSql(QStringLiteral("delete from checklist_item where checklist_item_id = 159630"));
        drop();
    });
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Ticks the first job and presses Done. A tap toggles, so this works only on a freshly opened
    // window whose first row is still unticked.
    const auto pickJob = [](Tchecklist_tablet_ford_repair_frm *w) {
        tap(w->grid, 0);
        QTest::mouseClick(w->b_done, Qt::LeftButton);
    };
    TRepairJobChoice choice;

    // A tap on the ticked job takes its tick away again, and Done with it.
    {
        QStringList seen;
        registertest::OnModal<Tchecklist_tablet_ford_repair_frm> user([&](Tchecklist_tablet_ford_repair_frm *w) {
            // Writes the tick and the visibility of Done as one short string: "x/D" is ticked with
            // Done shown, "-/-" is neither.
            const auto state = [w] {
                return QString(w->grid->item(0, 0)->checkState() == Qt::Checked ? QLatin1Char('x') : QLatin1Char('-')) +
                       u'/' + (w->b_done->isVisible() ? QLatin1Char('D') : QLatin1Char('-'));
            };
            tap(w->grid, 0);
            seen << state();
            tap(w->grid, 0);
            seen << state();
            tap(w->grid, 0);
            seen << state();
            // The job is ticked again at this point, yet closing without Done must still make the
            // call return false.
            w->reject();
        });
        EXPECT_FALSE(ChooseRepairJob(QStringLiteral("OPEL"), QString(), 0, 159630, true, true, QString(), choice));
        EXPECT_EQ(seen, (QStringList{QStringLiteral("x/D"), QStringLiteral("-/-"), QStringLiteral("x/D")}));
    }

    // Another make: the job's own menu, chosen in the tree.
    {
        // Done opens the tree while this handler is still inside its click, so the handlers for
        // both windows must exist before the call. The block's end removes them before the next
        // part sets up its own.
        registertest::OnModal<Tchecklist_tablet_ford_repair_frm> user(pickJob);
        registertest::OnModal<Tchecklist_tablet_ford_fcj_frm> tree(
            [](Tchecklist_tablet_ford_fcj_frm *w) { QTest::mouseClick(w->b_next, Qt::LeftButton); });
        ASSERT_TRUE(ChooseRepairJob(QStringLiteral("OPEL"), QString(), 0, 159630, true, true, QString(), choice));
        EXPECT_TRUE(tree.answered());
    }
    EXPECT_EQ(choice.code, QStringLiteral("T159600101"));
    // The name comes from the menu's description, not from the job, which is stored as plain
    // 'Olajcsere'.
    EXPECT_EQ(choice.jobName, QStringLiteral("Olajcsere 15960"));
    EXPECT_TRUE(choice.calculatedPrice);

    // FORD without a VIN: refused, nothing chosen.
    bool stayed = false;
    {
        registertest::OnModal<Tchecklist_tablet_ford_repair_frm> user([&](Tchecklist_tablet_ford_repair_frm *w) {
            pickJob(w);
            // Without a VIN, Done must leave the window open. The message it raises is checked at
            // the end of the case.
            stayed = w->isVisible();
            w->reject();
        });
        EXPECT_FALSE(ChooseRepairJob(QStringLiteral("FORD"), QString(), 0, 159630, true, true, QString(), choice));
    }
    EXPECT_TRUE(stayed);

    // FORD with a VIN the catalogue knows: its codes in the tree.
    QStringList listed;
    {
        // Closing the tree leaves the selection open, with nothing chosen.
        registertest::OnModal<Tchecklist_tablet_ford_repair_frm> user([&](Tchecklist_tablet_ford_repair_frm *w) {
            pickJob(w);
            // pickJob returns only after the tree it opened has been closed, so this reads the
            // state the user comes back to.
            stayed = w->isVisible();
            w->reject();
        });
        registertest::OnModal<Tchecklist_tablet_ford_fcj_frm> tree([&](Tchecklist_tablet_ford_fcj_frm *w) {
            for (const QVariantMap &row : w->Rows())
                listed << row.value(QStringLiteral("CODE")).toString();
            QTest::mouseClick(w->img_close, Qt::LeftButton);
        });
        // The flag is still true from the part before; without the reset the check below would
        // pass even if the handler never ran.
        stayed = false;
        ChooseRepairJob(QStringLiteral("FORD"), QStringLiteral("TESTVIN000015960"), 0, 159630, true, true, QString(), choice);
        EXPECT_TRUE(tree.answered());
    }
    EXPECT_EQ(listed, (QStringList{QStringLiteral("T159600101"), QStringLiteral("T159600102")}));
    EXPECT_TRUE(stayed);

    // A free job: no code, the typed prices.
    {
        // No row is ticked and no tree is expected: the typed name and prices are the whole
        // result.
        registertest::OnModal<Tchecklist_tablet_ford_repair_frm> user([](Tchecklist_tablet_ford_repair_frm *w) {
            w->chk_other->click();
            QTest::keyClicks(w->e_other, QStringLiteral("Ablakmoso pumpa"));
            w->e_netto->setValue(8000);
            w->e_brutto->setValue(10160);
            QTest::mouseClick(w->b_done, Qt::LeftButton);
        });
        ASSERT_TRUE(ChooseRepairJob(QStringLiteral("FORD"), QString(), 0, 159630, true, true, QString(), choice));
    }
    EXPECT_EQ(choice.jobName, QStringLiteral("Ablakmoso pumpa"));
    // The same choice object is passed to each call in this case, so an empty code shows that the
    // menu code chosen earlier was not carried over.
    EXPECT_TRUE(choice.code.isEmpty());
    EXPECT_DOUBLE_EQ(choice.brutto, 10160);
    // The list covers the whole case: the one message belongs to the attempt without a VIN, and
    // the other parts must have raised none.
    EXPECT_EQ(errors + dialogs.messages(),
              QStringList{QStringLiteral("Alvászám nincsen megadva a alapadatok képernyon!")});
}

// Without a checklist item the jobs are the normal-service menus the preselection finds:
// by checklist or brand, service year, mileage, first registration and kind; deleted rows
// and rows outside their registration period never come. A found menu is chosen through
// the code tree like an item's job.
TEST_F(ServiceMenuTree, WithoutAnItemTheJobsAreThePreselectionsMenusForTheVehicle)
{
    seed();
    // The second checklist has another brand, so that the brand filter has a row to leave out.
    serverSql(QStringLiteral("insert into checklist (checklist_id, brand_id) values (159650, 159659), (159651, 159658)"));
    // Each row tests one condition: 159652 starts in 2020, 159653 has no name of its own, 159654
    // is deleted, 159655 ends with 2019 and 159656 belongs to the other checklist. No head is
    // seeded for T159600103, so its row can be listed only under its own name.
    serverSql(QStringLiteral(
        "insert into checklist_fcj_preselect (id, checklist_id, fcj_code, name, year, km, csp, major, reg_from, reg_to, "
        "deleted) values (159652, 159650, 'T159600102', 'Első éves 15960', 1, 20000, 'y', null, '2020-01-01 00:00:00', "
        "null, null), (159653, 159650, 'T159600101', '', 2, 40000, null, 'y', null, null, null), (159654, 159650, "
        "'T159600102', 'Törölt 15960', 1, 20000, null, null, null, null, 'y'), (159655, 159650, 'T159600103', 'Korai "
        "15960', 1, null, null, null, null, '2019-12-31 00:00:00', null), (159656, 159651, 'T159600101', 'Másik márka "
        "15960', null, null, null, null, null, null, null)"));
    const auto cleanup = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from checklist_fcj_preselect where id between 159652 and 159656"));
        serverSql(QStringLiteral("delete from checklist where checklist_id in (159650, 159651)"));
        drop();
    });
    login(QStringLiteral("admin"), QStringLiteral("admin"));

    struct Case
    {
        const char *what;
        TServicePreselection preselection;
        QStringList names;
    };
    // Fills a preselection by position: checklist, year, mileage and brand in numbers, the
    // registration date in texts[0] and the kind's flag after it. Kind 2 sets texts[3], the major
    // service; -1 sets no flag. As the cases show, 0 or an empty text does not restrict.
    const auto presel = [](int checklist, int year, int km, int brand, const QString &registered, int kind = -1) {
        TServicePreselection p;
        p.numbers[0] = checklist;
        p.numbers[1] = year;
        p.numbers[2] = km;
        p.numbers[3] = brand;
        p.texts[0] = registered;
        if (kind >= 0)
            p.texts[1 + kind] = QStringLiteral("y");
        return p;
    };
    // In the last case 30000 km is past the first row's 20000 and still finds nothing, so reaching
    // a mileage is not enough. Row 159655 has no mileage, but its period ended before 2021. In the
    // brand case the order is part of the check: 159653 was inserted second and is expected last.
    const QList<Case> cases{
        {"the first year's service of a car registered in 2021", presel(159650, 1, 20000, 0, QStringLiteral("2021.05.01.")),
         {QStringLiteral("Első éves 15960")}},
        {"every live row of the brand's checklists", presel(0, 0, 0, 159659, QString()),
         {QStringLiteral("Első éves 15960"), QStringLiteral("Korai 15960"), QStringLiteral("Olajcsere 15960")}},
        {"a major service: the menu's own name where the row has none", presel(159650, 0, 0, 0, QString(), 2),
         {QStringLiteral("Olajcsere 15960")}},
        {"registered before the first row's period", presel(159650, 1, 0, 0, QStringLiteral("2019.06.01.")),
         {QStringLiteral("Korai 15960")}},
        {"a mileage no row is due at", presel(159650, 1, 30000, 0, QStringLiteral("2021.05.01.")), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList shown;
        {
            registertest::OnModal<Tchecklist_tablet_ford_repair_frm> user([&](Tchecklist_tablet_ford_repair_frm *w) {
                for (int r = 0; r < w->grid->rowCount(); ++r)
                    shown << w->grid->item(r, 2)->text();
                w->reject();
            });
            TRepairJobChoice choice;
            EXPECT_FALSE(ChooseRepairJob(QStringLiteral("OPEL"), QString(), 0, 0, false, false, QString(), choice,
                                         c.preselection));
            // Needed for the case that expects no rows: an empty list would also match if the
            // window had never opened.
            EXPECT_TRUE(user.answered());
        }
        EXPECT_EQ(shown, c.names);
    }

    // The major service chosen: its menu through the tree.
    TRepairJobChoice choice;
    {
        // The filter is that of the third case above, which finds one row, so row 0 is certain to
        // be the major service.
        registertest::OnModal<Tchecklist_tablet_ford_repair_frm> user([](Tchecklist_tablet_ford_repair_frm *w) {
            tap(w->grid, 0);
            QTest::mouseClick(w->b_done, Qt::LeftButton);
        });
        registertest::OnModal<Tchecklist_tablet_ford_fcj_frm> tree(
            [](Tchecklist_tablet_ford_fcj_frm *w) { QTest::mouseClick(w->b_next, Qt::LeftButton); });
        ASSERT_TRUE(ChooseRepairJob(QStringLiteral("OPEL"), QString(), 0, 0, false, false, QString(), choice,
                                    presel(159650, 0, 0, 0, QString(), 2)));
        EXPECT_TRUE(tree.answered());
    }
    EXPECT_EQ(choice.code, QStringLiteral("T159600101"));
    EXPECT_EQ(choice.jobName, QStringLiteral("Olajcsere 15960"));
}
