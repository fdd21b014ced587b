// The new-vehicle accessory editor and the accessory list: amounts kept in step through
// the VAT rate, an accessory rolled into the final invoice taking the deal's codes back,
// the writes of a new and a changed accessory (a closed one refused), the workshop
// defaults the editor needs, and the chooser's car-type filter.

#include "../vehicles/vhcsalesfixture.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/requiredfield.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/ordering/ncaraccessoryedit.h"
#include "vehiclesales/ordering/vhcaccessories.h"
#include "vehiclesales/records/vhcrecordhelpers.h"
#include "workshop/fcjmenu.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QtTest/QTest>

namespace {

// Fixture shared by the accessory tests. Each test starts from one deal, 19621, holding two
// accessories, with a super user logged in. The dialogs under test are modal, so a test first sets
// up an OnModal handler that will work the dialog, then makes the call that opens it, and
// afterwards checks answered() together with the database row. Rows made here use fixed ids from
// 19621 upwards or T19 names, which is how cleanUp finds them again.
class NcarAccessoryEdit : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // Cleaning before seeding as well as after the test lets the inserts below succeed when an
        // interrupted run left rows with the same fixed ids.
        cleanUp();
        RegisterNcarAccessoryEditor();
        seedDeal(19621, QStringLiteral("19621"), 0, 6);
        // Two rows with different roles. 19621 is of kind '2' at tax code 2, 1000 net and 1180
        // gross, which is 18 %. 19622 is of kind '1' at tax code 1, 500 net and 635 gross, which
        // is 27 %, and its stat_id of 12 is what makes it the closed accessory that must not
        // change.
        serverSql(QStringLiteral("insert into ncar_tartozek (tartozek_id, fcj_id, basic_data_id, fcj_name, "
                                 "chk_szamlara, stat_id, sell_price_ne, sell_price_br, sell_tax_id) values (19621, null, "
                                 "'19621', 'T19 tetőbox', '2', null, 1000, 1180, 2), (19622, null, '19621', 'T19 "
                                 "lezárt', '1', 12, 500, 635, 1)"));
        login();
        SetIsSuperUser(true);
    }
    void TearDown() override
    {
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    // Runs from both SetUp and TearDown, so it has to work whether or not the rows exist. The
    // fcj_head rows go before their names in params_name, because the first name delete looks for
    // names whose head row is gone.
    static void cleanUp()
    {
        serverSql(QStringLiteral("delete from ncar_tartozek where basic_data_id = '19621'"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 19621"));
        // Besides the fixed id range this catches rows the menu editor creates itself, whose ids a
        // test cannot know: the accessory NT19 and a level 1 root with code N. Root 6 is spared
        // because it belongs to the demo data and the tests hang their own accessories under it.
        serverSql(QStringLiteral("delete from fcj_head where fcj_id between 19631 and 19639 or (orign_id = 4 and (code = "
                                 "'NT19' or (code = 'N' and menu_level = 1 and fcj_id <> 6)))"));
        // Clears names by missing head row instead of by id, so the names of accessories and roots
        // created through the editor go too.
        serverSql(QStringLiteral("delete from params_name where table_id = 'FCJ_HEAD' and record_id not in (select fcj_id "
                                 "from fcj_head)"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'FCJ_HEAD' and record_id between 19631 and "
                                 "19639"));
        serverSql(QStringLiteral("delete from car_type where cartype_id between 19631 and 19639"));
    }
    // A new accessory of the test's deal, the deal at 27 % VAT in its home currency.
    static TNcarAccessoryEdit request(int accessoryId = 0)
    {
        TNcarAccessoryEdit r;
        r.basicDataId = QStringLiteral("19621");
        r.accessoryId = accessoryId;
        r.sellCurrencyId = 1;
        r.vehicleSellTaxId = 1;
        r.vehicleSellTaxName = QStringLiteral("27%");
        r.vehicleSellTaxValue = 27;
        r.vehicleKshId = 11;
        r.vehicleKshName = QStringLiteral("8708");
        r.kshId = 11;
        r.kshName = QStringLiteral("8708");
        r.sellTaxId = 1;
        r.sellTaxName = QStringLiteral("27%");
        r.sellTaxValue = 27;
        return r;
    }
    // Sends real key presses instead of setting the value, so the edit reacts as it would to a
    // user. Selecting everything first makes the text replace the old amount; otherwise typing
    // 2540 into a field showing 1270 could mix the two.
    static void typeInto(TZCurrencyEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

TEST_F(NcarAccessoryEdit, NetAndGrossFollowEachOtherAndANewItemIsWritten)
{
    // A typed name stays an item outside the price list: leaving it opens no chooser.
    qiro::test::KeptRows kept(s_server->port(), QStringLiteral("system_params"),
                              QStringLiteral("code = 'ncar_tartozek_no_from_list'"));
    logout();
    // Changed between logout and login so that the new session starts with the flag already set.
    // The super user state is then set again, as SetUp does after its own login.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'ncar_tartozek_no_from_list'"));
    login();
    SetIsSuperUser(true);
    int choosers = 0;
    // Stands by for a chooser that should not appear. If one does open it is counted and rejected,
    // so the test fails on the count instead of hanging in a modal dialog.
    choosertest::OnModal<TfrmVHC_Accessories> noChooser([&](TfrmVHC_Accessories *w) {
        ++choosers;
        w->reject();
    });
    QStringList shown;
    choosertest::OnModal<TfrmNcarFCJEdit> dialog([&](TfrmNcarFCJEdit *d) {
        // Rejects the dialog if it is still visible when the handler ends, for instance because OK
        // was refused. Without this the modal call would never return to the test.
        const auto closeLeftOpen = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Új járművek tartozék szerkesztő"));
        EXPECT_EQ(d->ebFcjCode->text(), QStringLiteral("Árjegyzéken kívüli tétel"));
        // The home currency without a fixed rate: the daily rate, shown as 1.
        EXPECT_TRUE(d->rbtnSellCurrencyRateDaily->isChecked());
        EXPECT_EQ(d->cueSellCurrencyRate->Value(), 1.0);
        EXPECT_FALSE(d->cmbeSellTax->isEnabled());
        // The sale currency, read-only here, is marked required.
        const TZCustomRequiredField *currency = GetRequiredField(d->dblcmbSellCurrency);
        EXPECT_TRUE(currency && currency->Required());
        // At 27 % a net of 1000 gives 270 tax and 1270 gross, recorded as "1270/270".
        typeInto(d->ceSellPriceNE, QStringLiteral("1000"));
        shown << QString::number(d->ceSellPriceBR->Value()) + u'/' + QString::number(d->ceSellPriceTax->Value());
        // The other direction: 2540 gross divided by 1.27 is 2000 net with 540 tax. These last
        // amounts are the ones expected in the saved row, not the 1000 typed first.
        typeInto(d->ceSellPriceBR, QStringLiteral("2540"));
        shown << QString::number(d->ceSellPriceNE->Value()) + u'/' + QString::number(d->ceSellPriceTax->Value());
        // Without a name the dialog stays open.
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
        // Stores the message at this moment, as the third entry of the list, to show that the
        // first OK was refused before the name was typed.
        shown << dialogs.messages().join(u'|');
        // Naming the item and clicking OK again takes the focus out of the name field, which is
        // the moment a chooser could open; the count of choosers must remain 0.
        d->cmbeAccessories->setFocus();
        QTest::keyClicks(d->cmbeAccessories, QStringLiteral("T19 csomagtarto"));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    TNcarAccessoryEdit r = request();
    ASSERT_TRUE(TVehicleSalesServices::EditNcarAccessory(r)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1270/270"), QStringLiteral("2000/540"),
                                  QStringLiteral("Választott, felvett tartozék kötelező!")}));
    EXPECT_EQ(choosers, 0);
    // The nvl calls make missing values visible as -1. The expected text reads: no price list
    // item, kind 1, 2000 net, 2540 gross, tax code 1, and no stored rate even though the dialog
    // displayed 1.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(fcj_id, -1) || '/' || chk_szamlara || '/' || sell_price_ne || '/' || "
                                         "sell_price_br || '/' || sell_tax_id || '/' || nvl(sell_currency_rate, -1) from "
                                         "ncar_tartozek where basic_data_id = '19621' and fcj_name = 'T19 csomagtarto'")),
              QStringLiteral("-1/1/2000/2540/1/-1"));
}

// An accessory with its own tax and KSH codes is switched from kind 2 to kind 1. The tax field
// becomes locked, the deal's codes replace the accessory's, and the gross is worked out again from
// the unchanged net.
TEST_F(NcarAccessoryEdit, BackToTheFinalInvoiceTheDealsCodesReturn)
{
    QString before, after;
    choosertest::OnModal<TfrmNcarFCJEdit> dialog([&](TfrmNcarFCJEdit *d) {
        const auto closeLeftOpen = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
        EXPECT_EQ(d->GetAccessoryType(), QStringLiteral("2"));
        EXPECT_TRUE(d->cmbeSellTax->isEnabled());
        before = QString::number(d->cmbeSellTax->CustomValue().toInt()) + u'/' + QString::number(d->TaxRate()) + u'/' +
                 QString::number(d->ceSellPriceBR->Value());
        // The first button of the group stands for kind 1. With net 1000 kept, the rate moves from
        // 18 to 27, so the gross goes from 1180 to 1270, and the KSH code goes from 12 back to the
        // deal's 11.
        d->accessoryTypes->button(0)->click();
        after = QString::number(d->cmbeSellTax->CustomValue().toInt()) + u'/' + QString::number(d->TaxRate()) + u'/' +
                QString::number(d->ceSellPriceNE->Value()) + u'/' + QString::number(d->ceSellPriceBR->Value()) + u'/' +
                QString::number(d->cmbeKSH->CustomValue().toInt());
        EXPECT_FALSE(d->cmbeSellTax->isEnabled());
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    // The request must describe row 19621 as seeded. The accessory's codes are set apart from the
    // deal's, tax 2 against 1 and KSH 12 against 11, since with equal codes the switch would show
    // no difference.
    TNcarAccessoryEdit r = request(19621);
    r.fcjName = QStringLiteral("T19 tetőbox");
    r.accTypeId = QStringLiteral("2");
    r.sellTaxId = 2;
    r.sellTaxName = QStringLiteral("18%");
    r.sellTaxValue = 18;
    r.kshId = 12;
    r.kshName = QStringLiteral("4011");
    r.sellPriceNe = 1000;
    r.sellPriceBr = 1180;
    r.sellPriceTax = 180;
    ASSERT_TRUE(TVehicleSalesServices::EditNcarAccessory(r)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(before, QStringLiteral("2/18/1180"));
    EXPECT_EQ(after, QStringLiteral("1/27/1000/1270/11"));
    EXPECT_EQ(serverValue(QStringLiteral("select chk_szamlara || '/' || sell_tax_id || '/' || sell_price_br || '/' || "
                                         "ksh_id from ncar_tartozek where tartozek_id = 19621")),
              QStringLiteral("1/1/1270/11"));
}

// The editor still opens for a closed accessory and accepts typing; the call as a whole then
// returns false with the message, and the row keeps its old price.
TEST_F(NcarAccessoryEdit, AnAccessoryOfAClosedWorkOrderIsNotChanged)
{
    choosertest::OnModal<TfrmNcarFCJEdit> dialog([&](TfrmNcarFCJEdit *d) {
        const auto closeLeftOpen = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
        typeInto(d->ceSellPriceNE, QStringLiteral("600"));
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    TNcarAccessoryEdit r = request(19622);
    r.fcjName = QStringLiteral("T19 lezárt");
    r.sellPriceNe = 500;
    r.sellPriceBr = 635;
    r.priceAndKindOnly = true;
    EXPECT_FALSE(TVehicleSalesServices::EditNcarAccessory(r));
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(dialogs.messages().join(u'|'),
              VhcRecordText(1005539, "A tartozék munkalapja már lezárt, nem módosítható!"));
    // 500 is the seeded net; finding 600 here would mean the typed price had been written despite
    // the message.
    EXPECT_EQ(serverValue(QStringLiteral("select sell_price_ne from ncar_tartozek where tartozek_id = 19622")),
              QStringLiteral("500"));
}

TEST_F(NcarAccessoryEdit, WithoutTheMenuDefaultsNoEditorOpens)
{
    qiro::test::KeptRows kept(s_server->port(), QStringLiteral("system_params"),
                              QStringLiteral("code in ('def_menu_TAX', 'def_menu_ksh')"));
    // Pairs the code of the parameter set to 0 with the part of its description that the message
    // must contain.
    struct Case
    {
        const char *cleared, *named;
    };
    // The message names the parameter by its description.
    for (const Case c : {Case{"def_menu_ksh", "alapértelmezett KSH száma"}, Case{"def_menu_TAX", "alap ÁFA kódja"}}) {
        logout();
        serverSql(QStringLiteral("update system_params set num_value = 0 where code = '%1'").arg(QLatin1String(c.cleared)));
        login();
        SetIsSuperUser(true);
        // Drops the messages of the previous round, so that the second parameter cannot pass on
        // text left by the first.
        dialogs.clear();
        int opened = 0;
        // Counts and rejects an editor that opens although a default is missing, which keeps a
        // failure from blocking the run.
        choosertest::OnModal<TfrmNcarFCJEdit> dialog([&](TfrmNcarFCJEdit *d) {
            ++opened;
            d->reject();
        }, 300);
        TNcarAccessoryEdit r = request();
        EXPECT_FALSE(TVehicleSalesServices::EditNcarAccessory(r));
        EXPECT_EQ(opened, 0) << c.cleared;
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QString::fromUtf8(c.named)))
            << dialogs.messages().join(u'|').toStdString();
        // A non-zero value goes back before the next round, so def_menu_ksh holds 11 while
        // def_menu_TAX is 0 and the message can be tied to a single missing parameter.
        serverSql(QStringLiteral("update system_params set num_value = 11 where code = '%1'").arg(QLatin1String(c.cleared)));
    }
}

// Covers both ways into the list: as a chooser limited to one car type, and from the menu, where
// nothing is filtered and the row of the other car type can be deleted.
TEST_F(NcarAccessoryEdit, TheChooserOffersTheDealsCarTypeAndEveryTypesAccessories)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    ASSERT_TRUE(dm);
    const int brand = dm->CurrentBrandId();
    // The first code is T19'A, with the apostrophe doubled for the SQL literal. It makes the test
    // also prove that the chooser's filter copes with a quote in the car type code. Both types
    // belong to the current brand.
    serverSql(QStringLiteral("insert into car_type (cartype_id, code, description, brand) values (19631, 'T19''A', "
                             "'T19 egyik', %1), (19632, 'T19B', 'T19 másik', %1)")
                  .arg(brand));
    // Three accessories under root 6: 19631 for the deal's car type, 19632 for another one, and
    // 19633 with a null car_id, which counts as fitting all types. The tax amounts are 27 % of the
    // prices, so 3000 carries 810.
    serverSql(QStringLiteral(
        "insert into fcj_head (fcj_id, ref_id, menu_level, code, orign_id, job_type_id, last_level, fixed_price, "
        "tax_value, tax_id, ksh_id, car_id, description) values (19631, 6, 2, 'N91', 4, 1, 'y', 1000, 270, 1, 11, 19631, "
        "'T19 saját'), (19632, 6, 2, 'N92', 4, 1, 'y', 2000, 540, 1, 11, 19632, 'T19 idegen'), (19633, 6, 2, 'N93', 4, 1, "
        "'y', 3000, 810, 1, 11, null, 'T19 mindegyik')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('FCJ_HEAD', 1, "
                             "19631, 'T19 saját'), ('FCJ_HEAD', 1, 19632, 'T19 idegen'), ('FCJ_HEAD', 1, 19633, 'T19 "
                             "mindegyik')"));
    QStringList listed;
    choosertest::OnModal<TfrmVHC_Accessories> chooser([&](TfrmVHC_Accessories *w) {
        const auto closeLeftOpen = qScopeGuard([w] { if (w->isVisible()) w->reject(); });
        // Position on an id that is not listed leaves some other row current, or none, so the id
        // is compared before it is counted as listed. 19632 is the one that must be absent.
        for (int id : {19631, 19632, 19633}) {
            w->Position(id, QString());
            if (w->CurrentValue("FCJ_ID").toInt() == id)
                listed << QString::number(id);
        }
        EXPECT_TRUE(w->b_ok->isVisible());
        // With id 0 the row is looked up by text; the lower case beginning "t19 mind" has to find
        // 'T19 mindegyik'. Enter then chooses it, which is where the expected 19633, 3000 and 27
        // come from.
        w->Position(0, QStringLiteral("t19 mind"));
        QTest::keyClick(w->tv, Qt::Key_Return);
    });
    TVhcAccessoryChoice choice;
    choice.carTypeCode = QStringLiteral("T19'A");
    ASSERT_TRUE(ChooseVhcAccessory(choice)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("19631"), QStringLiteral("19633")}));
    EXPECT_EQ(choice.fcjId, 19633);
    EXPECT_EQ(choice.priceNe, 3000.0);
    EXPECT_EQ(choice.taxRate, 27.0);

    // From the menu every accessory is listed and a childless one is deleted.
    ASSERT_TRUE(TModuleOpeners::IsRegistered(QStringLiteral("Open_vhc_accessories")));
    // Starts as true, so the check after the call cannot pass unless the handler really saw the
    // select button hidden.
    bool selectShown = true;
    choosertest::OnModal<TfrmVHC_Accessories> list([&](TfrmVHC_Accessories *w) {
        const auto closeLeftOpen = qScopeGuard([w] { if (w->isVisible()) w->reject(); });
        selectShown = w->b_ok->isVisible();
        w->Position(19632, QString());
        // An ASSERT inside a handler leaves just the handler, not the test. The guard above still
        // closes the list in that case, and the delete below is not clicked on a wrong row.
        ASSERT_EQ(w->CurrentValue("FCJ_ID").toInt(), 19632);
        QTest::mouseClick(w->b_torl_rec, Qt::LeftButton);
        w->Position(19632, QString());
        EXPECT_NE(w->CurrentValue("FCJ_ID").toInt(), 19632);
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_accessories"), {}, QStringLiteral("vehicles"));
    ASSERT_TRUE(list.answered());
    EXPECT_FALSE(selectShown);
    // Deleting marks the row with 'y' and keeps it in the table, although the list no longer shows
    // it.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from fcj_head where fcj_id = 19632")), QStringLiteral("y"));
}

TEST_F(NcarAccessoryEdit, TheFirstNewAccessoryMakesTheTreesRootOnce)
{
    // No accessory tree yet: the demo's roots are set aside for this case.
    qiro::test::KeptRows kept(s_server->port(), QStringLiteral("fcj_head"), QStringLiteral("fcj_id in (1, 6)"));
    // Moving both roots to another orign_id and lengthening their codes hides them from a search
    // by origin and from one by code, so New has to create a root of its own.
    serverSql(QStringLiteral("update fcj_head set orign_id = 94, code = code || 'X' where fcj_id in (1, 6)"));
    QString mainCode;
    choosertest::OnModal<TfrmVHC_Accessories> list([&](TfrmVHC_Accessories *w) {
        const auto closeLeftOpen = qScopeGuard([w] { if (w->isVisible()) w->reject(); });
        // Set up inside the list's handler because the menu editor opens on top of the list, and
        // the click on New does not return until that editor is closed.
        choosertest::OnModal<Tfcjmenu_frm> editor([&](Tfcjmenu_frm *e) {
            const auto closeEditor = qScopeGuard([e] { if (e->isVisible()) e->reject(); });
            mainCode = e->ebCodeMain->text();
            e->ebCodeSub->setText(QStringLiteral("T19"));
            e->ebDescription->setText(QStringLiteral("T19 Csomagtartó"));
            QTest::mouseClick(e->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        // The saved code joins the main part N, offered by the editor, with the typed sub code
        // T19. The list also has to stand on the new row.
        EXPECT_EQ(w->CurrentValue("CODE").toString(), QStringLiteral("NT19"));
        // A second New finds the root made by the first.
        choosertest::OnModal<Tfcjmenu_frm> again([](Tfcjmenu_frm *e) { e->reject(); });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(again.answered());
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_accessories"), {}, QStringLiteral("vehicles"));
    ASSERT_TRUE(list.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(mainCode, QStringLiteral("N"));
    // A second root would turn the count into 2, so this covers the repeated New as well. The name
    // comes from fcjname with language 1.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '/' || max(fcjname(1, fcj_id)) from fcj_head where orign_id = "
                                         "4 and menu_level = 1 and code = 'N'")),
              QStringLiteral("1/Jármű menü"));
    // Joins the accessory to its parent through ref_id, showing that it hangs under the new root N
    // and is itself marked as a last level.
    EXPECT_EQ(serverValue(QStringLiteral("select r.code || '/' || c.last_level from fcj_head c join fcj_head r on r.fcj_id "
                                         "= c.ref_id where c.code = 'NT19'")),
              QStringLiteral("N/y"));
}

TEST_F(NcarAccessoryEdit, OnAnEmptyListEnterStillClosesTheChooserAndNothingIsChosen)
{
    // No accessory at all: the demo's tree is set aside for this case.
    qiro::test::KeptRows kept(s_server->port(), QStringLiteral("fcj_head"), QStringLiteral("orign_id = 4"));
    serverSql(QStringLiteral("update fcj_head set deleted = 'y' where orign_id = 4"));
    QStringList enabled;
    bool closedByEnter = false;
    choosertest::OnModal<TfrmVHC_Accessories> chooser([&](TfrmVHC_Accessories *w) {
        const auto closeLeftOpen = qScopeGuard([w] { if (w->isVisible()) w->reject(); });
        // On an empty list there is no row to change, delete, print or choose, so the names of
        // buttons found enabled are collected and the list must end up empty.
        for (TZButton *b : {w->b_mod_rec, w->b_torl_rec, w->b_list, w->b_ok})
            if (b->isEnabled())
                enabled << b->objectName();
        // Enter closes the dialog as accepted even though the OK button is disabled, so the caller
        // cannot take an accepted result as proof that something was chosen.
        QTest::keyClick(w->tv, Qt::Key_Return);
        closedByEnter = !w->isVisible() && w->result() == QDialog::Accepted;
    });
    TVhcAccessoryChoice choice;
    // A stale id is put in beforehand to show that the failed choice resets it to 0 and does not
    // leave the caller with an earlier accessory.
    choice.fcjId = 19639;
    EXPECT_FALSE(ChooseVhcAccessory(choice));
    ASSERT_TRUE(chooser.answered());
    EXPECT_EQ(enabled, QStringList());
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(choice.fcjId, 0);
}

TEST_F(NcarAccessoryEdit, CtrlEnterOpensTheAccessoryInTheMenuEditor)
{
    serverSql(QStringLiteral("insert into fcj_head (fcj_id, ref_id, menu_level, code, orign_id, job_type_id, last_level, "
                             "fixed_price, tax_value, tax_id, description) values (19634, 6, 2, 'N94', 4, 1, 'y', 500, "
                             "135, 1, 'T19 szelepsapka')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('FCJ_HEAD', 1, "
                             "19634, 'T19 szelepsapka')"));
    QString shown;
    choosertest::OnModal<TfrmVHC_Accessories> list([&](TfrmVHC_Accessories *w) {
        const auto closeLeftOpen = qScopeGuard([w] { if (w->isVisible()) w->reject(); });
        w->Position(19634, QString());
        ASSERT_EQ(w->CurrentValue("FCJ_ID").toInt(), 19634);
        choosertest::OnModal<Tfcjmenu_frm> editor([&](Tfcjmenu_frm *e) {
            // The editor shows the stored code in two parts, so N94 appears as N and 94; the
            // expected text is those parts and the description.
            shown = e->ebCodeMain->text() + u'|' + e->ebCodeSub->text() + u'|' + e->ebDescription->text();
            e->reject();
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(editor.answered());
        // Enter without Ctrl would choose; the menu's list has nothing to choose for.
        EXPECT_TRUE(w->isVisible());
        w->reject();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_accessories"), {}, QStringLiteral("vehicles"));
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(shown, QStringLiteral("N|94|T19 szelepsapka"));
}

} // namespace
