// The service menus as a person uses them: the tree chooses a menu (origin rules kept),
// headings are added and menus copied, deleted and restored; the menu editor prices its
// items and splits a fixed price; the item editor writes a line under the menu's VAT;
// the VIN-level lookup walks the manufacturer's levels to a menu code.

#include "base/formatsettings.h"
#include "../masterdata/registertestsupport.h"

#include "controls/zcomboedit.h"
#include "masterdata/registers/ksh.h"
#include "service/choosergrid.h"
#include "shell/neighbourservices.h"
#include "service/workshopservices.h"
#include "workshop/fcjeditors.h"
#include "workshop/fcjmenu.h"
#include "workshop/fcjmenues.h"
#include "workshop/fordvlm.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QImage>
#include <QTreeWidget>

using namespace registertest;

namespace {

// The body runs on the window; a window the body left open (a failed check) is closed.
template <class T> std::function<void(T *)> closing(std::function<void(T *)> body)
{
    // The body is copied into the returned function, which runs later than this call. A window
    // that is already closed is left alone, because another reject() would replace the result of
    // an accepted OK.
    return [body](T *w) {
        body(w);
        if (w->isVisible())
            w->reject();
    };
}

class MenuWindows : public RegisterTest
{
protected:
    // Base fixture, login and make in this order; the one test that logs in again has to set the
    // make again too.
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }
};

TEST_F(MenuWindows, TheChooserKeepsToOrigins4And5AndGivesTheMenuOfAnItemLine)
{
    QString caption;
    OnModal<Tfcjmenues_frm> user(closing<Tfcjmenues_frm>([&](Tfcjmenues_frm *w) {
        w->ed_code->setText(QStringLiteral("S0102"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_EQ(Tfcjmenues_frm::NodeCode(w->tv->currentItem()), QStringLiteral("S0102"));
        // S0102 can be selected, but the caller wants origins 4 and 5 only. OK is refused with a
        // message and the window stays open.
        QTest::mouseClick(w->b_ok, Qt::LeftButton); // origin 2
        EXPECT_TRUE(w->isVisible());
        w->ed_code->setText(QStringLiteral("S0101"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTreeWidgetItem *menu = w->tv->currentItem();
        caption = menu->text(0);
        // The item lines of a menu are asked for explicitly here, because the next steps need them
        // as children of the node.
        w->tv_expand(menu, false);
        ASSERT_EQ(menu->childCount(), 4);
        w->tv->setCurrentItem(menu->child(1)); // the oil line: its menu, but no choosing from it
        EXPECT_EQ(Tfcjmenues_frm::NodeId(w->ChosenNode()), 3);
        EXPECT_FALSE(w->b_ok->isEnabled());
        // Back on the menu itself, since OK is disabled while an item line is current.
        w->tv->setCurrentItem(menu);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    }));
    TFcjMenuJobRequest request;
    request.onlyOrigins45 = true;
    ASSERT_TRUE(ChooseFcjMenuJob(request));
    EXPECT_TRUE(user.answered());
    // The one message is the refusal of S0102; choosing S0101 adds none.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(request.fcjId, 3);
    EXPECT_EQ(request.code, QStringLiteral("S0101"));
    // The request gets the net price while the caption shows the gross one: 40000 with 27% VAT is
    // 50800.
    EXPECT_DOUBLE_EQ(request.fixedPrice, 40000);
    EXPECT_TRUE(caption.startsWith(QLatin1String("S0101 - Kis szerviz,Ford Focus,Focus,"))) << caption.toStdString();
    // The price in the program's format settings, whatever separates its thousands.
    QString digits = caption;
    // Takes out the separator and the blanks, so that "50 800" and "50800" compare alike.
    digits.remove(TFormatSettings::Current().ThousandSeparator).remove(u' ');
    EXPECT_TRUE(digits.contains(QStringLiteral("50800"))) << caption.toStdString();
}

TEST_F(MenuWindows, HeadingsAreAddedAndMenusCopiedDeletedAndRestored)
{
    OnModal<Tfcjmenues_frm> user(closing<Tfcjmenues_frm>([&](Tfcjmenues_frm *w) {
        w->ed_code->setText(QStringLiteral("S01"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_EQ(Tfcjmenues_frm::NodeCode(w->tv->currentItem()), QStringLiteral("S01"));
        OnModal<Tfcj_item_frm> heading(closing<Tfcj_item_frm>([&](Tfcj_item_frm *d) {
            // The heading's code is the fixed first part; the typed 09 makes it S0109.
            EXPECT_EQ(d->ZComboEdit1->text(), QStringLiteral("S01"));
            typeInto(d, "Edit3", QStringLiteral("09"));
            typeInto(d, "Edit1", QStringLiteral("Klíma szerviz"));
            QTest::mouseClick(d->BitBtn13, Qt::LeftButton);
        }));
        QTest::mouseClick(w->b_newsub, Qt::LeftButton);
        EXPECT_TRUE(heading.answered());
        EXPECT_EQ(Tfcjmenues_frm::NodeCode(w->tv->currentItem()), QStringLiteral("S0109"));
        // Copy the small service beside itself, delete the copy and take it back.
        w->ed_code->setText(QStringLiteral("S0101"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // The copy gets the original's code with a 1 added, S0101 becoming S01011, and is found
        // below by that code.
        QTest::mouseClick(w->b_cpy, Qt::LeftButton);
        // Checked before deleting: the deleted menu has to stay in the tree for its mark to be
        // seen and for it to be restored.
        w->chk_deleted->setChecked(true);
        w->ed_code->setText(QStringLiteral("S01011"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_EQ(Tfcjmenues_frm::NodeCode(w->tv->currentItem()), QStringLiteral("S01011"));
        QTest::mouseClick(w->b_del, Qt::LeftButton);
        EXPECT_TRUE(w->tv->currentItem()->text(0).endsWith(QStringLiteral(" Törölt"))) << w->tv->currentItem()->text(0).toStdString();
        EXPECT_EQ(w->b_del->text(), QStringLiteral("Visszaállít"));
        // The same button works both ways: its caption has changed, and a second click takes the
        // deletion back.
        QTest::mouseClick(w->b_del, Qt::LeftButton);
        EXPECT_FALSE(w->tv->currentItem()->text(0).contains(QStringLiteral("Törölt")));
        // A heading with children stays.
        w->ed_code->setText(QStringLiteral("S01"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTest::mouseClick(w->b_del, Qt::LeftButton);
        w->reject();
    }));
    ShowFcjMenus();
    EXPECT_TRUE(user.answered());
    // This is the test's only message, so copying, deleting and restoring went through without
    // one.
    EXPECT_EQ(dialogs.messages(), QStringList{"Nem törölhető, mert van almenűje."});
    // The copy is at level 3 like the new heading, although its code is longer, because it stands
    // beside its original. The copy carries the mark of a last level; the heading has none, which
    // nvl shows as a dash.
    EXPECT_EQ(serverValues(QStringLiteral("select code || '/' || menu_level || '/' || orign_id || '/' || nvl(last_level, "
                                          "'-') from fcj_head where code in ('S0109', 'S01011') order by code")),
              (QStringList{"S01011/3/4/y", "S0109/3/4/-"}));
}

TEST_F(MenuWindows, TheMenuEditorPricesItsItemsAndSplitsAFixedPrice)
{
    double calculated = 0;
    OnModal<Tfcjmenu_frm> editor(closing<Tfcjmenu_frm>([&](Tfcjmenu_frm *d) {
        EXPECT_EQ(d->tv->rowCount(), 4);
        calculated = d->menu_sum->value();
        EXPECT_TRUE(d->chk_fix_price->isChecked());
        // The price fields work out the others when the focus leaves them, and focus moves only in
        // the active window.
        QApplication::setActiveWindow(d);
        d->cuePriceNetto->setFocus();
        d->cuePriceNetto->setValue(50000);
        // 27% of 50000 is 13500, which makes 63500 gross.
        d->cuePriceBrutto->setFocus(); // leaving the net splits it
        EXPECT_DOUBLE_EQ(d->cuePriceTax->value(), 13500);
        EXPECT_DOUBLE_EQ(d->cuePriceBrutto->value(), 63500);
        d->cuePriceBrutto->setValue(12700);
        // The way back takes the VAT out of the gross: 12700 * 27 / 127 = 2700, leaving 10000 net.
        // These last values are the ones saved.
        d->cuePriceNetto->setFocus(); // a typed gross goes through the VAT share
        EXPECT_DOUBLE_EQ(d->cuePriceTax->value(), 2700);
        EXPECT_DOUBLE_EQ(d->cuePriceNetto->value(), 10000);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    }));
    int id = 3, origin = 4, jobType = 0, instrument = 0;
    // The code goes in as the heading's and comes back as the menu's: S01 and the separate part 01
    // give S0101.
    QString code = QStringLiteral("S01"), description, price;
    ASSERT_TRUE(EditFcjMenu(1, id, 2, 2, origin, jobType, instrument, QStringLiteral("01"), code, description, price));
    EXPECT_TRUE(editor.answered());
    // Labour 0.5 h and 0.3 h at 18 000, 4.5 l of oil and a filter, with 27% VAT.
    EXPECT_GT(calculated, 0);
    EXPECT_EQ(code, QStringLiteral("S0101"));
    EXPECT_EQ(serverValues(QStringLiteral("select fixed_price || '/' || tax_value || '/' || tax_id from fcj_head where "
                                          "fcj_id = 3")),
              QStringList{"10000/2700/1"});
}

TEST_F(MenuWindows, TheItemEditorWritesALineUnderTheMenusVat)
{
    QStringList refusals;
    OnModal<Tfcj_menu_item_frm> editor(closing<Tfcj_menu_item_frm>([&](Tfcj_menu_item_frm *d) {
        // The type is chosen by its stored id. The line saved with it carries the code F and the
        // fluid's own code.
        d->cb_itemtype->setCurrentIndex(d->cb_itemtype->findData(6));
        QTest::mouseClick(d->bOk, Qt::LeftButton); // no fluid
        // The entry is found by the start of its text, as the test knows just the fluid's code.
        d->dbc_fluid->setCurrentIndex(d->dbc_fluid->findText(QStringLiteral("FF4"), Qt::MatchStartsWith));
        QTest::mouseClick(d->bOk, Qt::LeftButton); // no quantity
        d->ne_q->setValue(1.5);
        d->dbc_unit->setCurrentIndex(d->dbc_unit->findData(2));
        // The two refusals come one by one, fluid before quantity. They are copied before the OK
        // that saves.
        refusals = dialogs.messages();
        QTest::mouseClick(d->bOk, Qt::LeftButton);
    }));
    int vat = 1, itemId = 0;
    ASSERT_TRUE(EditFcjMenuItem(1, 0, 4, 0, 2, 0, vat, 0, QString(), QString(), QString(), QString(), QString(),
                                QString(), 0, itemId));
    EXPECT_TRUE(editor.answered());
    EXPECT_EQ(refusals, (QStringList{"Folyadék kötelező!", "Mennyiség kötelező!"}));
    EXPECT_GT(itemId, 0);
    // The parts are line number, item code, fluid code, quantity and unit id, so the row shows
    // that all the choices of the dialog were written.
    EXPECT_EQ(serverValues(QStringLiteral("select item_no || '/' || code || '/' || fluid_code || '/' || quantity || '/' "
                                          "|| art_unit_id from fcj_item where id = %1")
                               .arg(itemId)),
              QStringList{"2/F/FF4/1.5/2"});
}

TEST_F(MenuWindows, TheVinLevelLookupWalksToAMenuCode)
{
    int contentRows = -1;
    QString refusedVin;
    OnModal<Tfrm_ford_vlm_menu> user(closing<Tfrm_ford_vlm_menu>([&](Tfrm_ford_vlm_menu *w) {
        typeInto(w, "eb_vin", QStringLiteral("VF1AAAAAAAA000001"));
        ASSERT_TRUE(w->btn_check_vin->isEnabled());
        // Called directly and not by a click, so that an exception ends here as a failed check. Qt
        // does not support exceptions thrown through its event loop.
        try {
            w->CheckVin();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
        // Kept now, while the messages are those of the refused VIN; the accepted one follows.
        refusedVin = dialogs.messages().join(u'|');
        EXPECT_TRUE(w->im_vin_error->isVisible());
        typeInto(w, "eb_vin", QStringLiteral("WF0XXXGCDXJR12345"));
        QTest::mouseClick(w->btn_check_vin, Qt::LeftButton);
        EXPECT_TRUE(w->im_vin_ok->isVisible());
        // The levels are walked from the top, as the list of a level depends on the choice above
        // it. Entry 1 is taken each time, so a list needs at least two entries.
        for (int level = 0; level < 4; ++level) {
            QComboBox *combo = w->dblcmb_f[level];
            combo->hidePopup();
            ASSERT_GT(combo->count(), 1) << level;
            combo->setCurrentIndex(1);
            try {
                // A choice made by setCurrentIndex() does not send the signal activated(), as a
                // user's choice does, so the step is called by hand.
                w->LevelChosen(level);
            } catch (const std::exception &e) {
                ADD_FAILURE() << "level " << level << ": " << e.what();
            }
        }
        // Read after the fourth level, when the content of the menu found is listed and OK becomes
        // available.
        contentRows = w->tv->model()->rowCount();
        EXPECT_TRUE(w->b_ok->isEnabled());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    }));
    QString vin, code;
    ASSERT_TRUE(ChooseFordVlmMenu(vin, code, false));
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(refusedVin.contains(QLatin1String("   - message: VIN not found"))) << refusedVin.toStdString();
    // Errors are collected apart from messages: the refused VIN may give a message but must not
    // leave an error.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(contentRows, 3);
    EXPECT_EQ(vin, QStringLiteral("WF0XXXGCDXJR12345"));
    EXPECT_EQ(code, QStringLiteral("SV01A001"));
}

// The brand filter offers the brands of the session's site and shows only where the main
// window offers its brand (none here); Delete in the vehicle-type filter takes it off; every
// node carries the mark of its origin.
TEST_F(MenuWindows, TheFiltersKeepToTheSitesBrandsAndEachNodeShowsItsOrigin)
{
    QStringList brands, siteBrands;
    bool brandShown = true;
    int typeBefore = -1, typeAfter = -1;
    bool marksDiffer = false, everyMarked = true;
    OnModal<Tfcjmenues_frm> user(closing<Tfcjmenues_frm>([&](Tfcjmenues_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        for (int i = 0; i < w->dbc_brand->count(); ++i)
            if (!w->dbc_brand->itemText(i).isEmpty())
                brands << w->dbc_brand->itemText(i);
        brandShown = !w->dbc_brand->isHidden();
        w->DBLookupComboBox1->setCurrentIndex(w->DBLookupComboBox1->count() - 1);
        typeBefore = w->CarTypeId();
        w->DBLookupComboBox1->setFocus();
        QTest::keyClick(w->DBLookupComboBox1, Qt::Key_Delete);
        typeAfter = w->CarTypeId();
        w->ZCheckBox1->setChecked(true);
        // Icons can't be compared directly, so they are drawn at one size and compared as images.
        // The first mark is the reference; one that differs is enough to show that the origins
        // have different marks.
        QImage first;
        for (int i = 0; i < w->tv->topLevelItemCount(); ++i) {
            const QImage image = w->tv->topLevelItem(i)->icon(0).pixmap(16, 16).toImage();
            everyMarked = everyMarked && !image.isNull();
            if (first.isNull())
                first = image;
            else if (image != first)
                marksDiffer = true;
        }
    }));
    // The expected brands come from the table that ties brands to sites, for the site the workshop
    // code itself works with.
    siteBrands = serverValues(QStringLiteral("select b.brand from ncar_brand b, site_brand s where s.brand_id = "
                                             "b.brand_id and s.site_id = %1 order by b.brand")
                                  .arg(qiro::workshop::WsSiteId()));
    TFcjMenuJobRequest request;
    // The test works with the vehicle-type filter, so the request has to ask for it.
    request.showCarTypeFilter = true;
    ChooseFcjMenuJob(request);
    ASSERT_TRUE(user.answered());
    // The filter's own order is not part of this test; sorting brings the names into line with the
    // query.
    brands.sort();
    EXPECT_EQ(brands, siteBrands);
    EXPECT_FALSE(brandShown);
    EXPECT_GT(typeBefore, 0);
    EXPECT_EQ(typeAfter, 0);
    EXPECT_TRUE(everyMarked);
    EXPECT_TRUE(marksDiffer);
}

// The menu's statistical number is chosen in its edit and written with the menu; the menu
// read again shows it as kind, number and name.
TEST_F(MenuWindows, TheMenuEditorChoosesAndKeepsTheStatisticalNumber)
{
    QString shown, reread;
    OnModal<Tfcjmenu_frm> editor(closing<Tfcjmenu_frm>([&](Tfcjmenu_frm *d) {
        ASSERT_FALSE(d->cmbeKSH->isHidden());
        // Set up inside the editor's body, because the edit's button opens this register as a
        // modal window. Return on the located row chooses it.
        OnModal<Tksh_number_frm> chooser([](Tksh_number_frm *w) {
            w->LocateBy(QStringLiteral("KSH_ID"), 12);
            qiro::test::pressKey(w->tv, Qt::Key_Return);
        });
        d->cmbeKSH->ClickButton();
        EXPECT_TRUE(chooser.answered());
        shown = d->cmbeKSH->text();
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    }));
    int id = 3, origin = 4, jobType = 0, instrument = 0;
    QString code = QStringLiteral("S01"), description, price;
    ASSERT_TRUE(EditFcjMenu(1, id, 2, 2, origin, jobType, instrument, QStringLiteral("01"), code, description, price));
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(shown, QStringLiteral("VTSZ, 4011, Gumiabroncsok"));
    // The menu stores the id of the statistical number; the text with kind, number and name is
    // built from it when the menu is read.
    EXPECT_EQ(serverValues(QStringLiteral("select ksh_id from fcj_head where fcj_id = 3")), QStringList{"12"});
    // The second opening only reads the text. Its body leaves the window open, so the wrapper
    // closes it without saving.
    OnModal<Tfcjmenu_frm> again(closing<Tfcjmenu_frm>([&](Tfcjmenu_frm *d) { reread = d->cmbeKSH->text(); }));
    EditFcjMenu(1, id, 2, 2, origin, jobType, instrument, QStringLiteral("01"), code, description, price);
    ASSERT_TRUE(again.answered());
    EXPECT_TRUE(reread.contains(QStringLiteral("4011"))) << reread.toStdString();
}

// A part line brings the part's own VAT code, which the menu's VAT code then binds; Delete
// in the fluid list takes its choice off; searching parts by name is kept for the next item.
TEST_F(MenuWindows, APartLineBringsThePartsVatAndTheEditorKeepsItsSearchMode)
{
    const QString part = serverValues(QStringLiteral("select art_number from article where deleted is null "
                                                     "and art_number = '03L115562'"))
                             .value(0);
    // Stops the test if the part is absent, since the change of its VAT code below would then do
    // nothing.
    ASSERT_EQ(part, QStringLiteral("03L115562"));
    // The menu is opened with VAT code 1, so a part with code 2 has to be refused at OK.
    serverSql(QStringLiteral("update article set tax_id = 2 where art_number = '03L115562'"));
    QStringList refusals;
    int fluidAfterDelete = -1;
    OnModal<Tfcj_menu_item_frm> editor(closing<Tfcj_menu_item_frm>([&](Tfcj_menu_item_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        d->cb_itemtype->setCurrentIndex(d->cb_itemtype->findData(6));
        d->dbc_fluid->setCurrentIndex(d->dbc_fluid->findText(QStringLiteral("FF4"), Qt::MatchStartsWith));
        d->dbc_fluid->setFocus();
        QTest::keyClick(d->dbc_fluid, Qt::Key_Delete);
        // An empty choice has no data, which reads as 0.
        fluidAfterDelete = d->dbc_fluid->currentData().toInt();
        d->cb_itemtype->setCurrentIndex(d->cb_itemtype->findData(1));
        d->chk_by_name->setChecked(true);
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("03L115562"));
        // The part typed is looked up when the focus leaves its field, and its VAT code comes with
        // it. Without this move OK would meet a part not yet resolved.
        d->ne_q->setFocus(); // leaving the part resolves it
        d->ne_q->setValue(1);
        // Clears whatever the earlier steps said, so that the list holds what OK alone reports.
        dialogs.clear();
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        refusals = dialogs.messages();
    }));
    int vat = 1, itemId = 0;
    EXPECT_FALSE(EditFcjMenuItem(1, 0, 4, 0, 2, 0, vat, 0, QString(), QString(), QString(), QString(), QString(),
                                 QString(), 0, itemId));
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(fluidAfterDelete, 0);
    EXPECT_EQ(refusals, QStringList{QStringLiteral("A tétel ÁFA kódja eltér a menü ÁFA kódjától!")});
    EXPECT_EQ(itemId, 0);
    bool byNameAgain = false;
    OnModal<Tfcj_menu_item_frm> again(closing<Tfcj_menu_item_frm>([&](Tfcj_menu_item_frm *d) {
        // The first editor was closed without saving, yet its search mode is back. It is switched
        // off again so that the choice does not stay on after the test.
        byNameAgain = d->chk_by_name->isChecked();
        d->chk_by_name->setChecked(false);
    }));
    EditFcjMenuItem(1, 0, 4, 0, 2, 0, vat, 0, QString(), QString(), QString(), QString(), QString(), QString(), 0,
                    itemId);
    ASSERT_TRUE(again.answered());
    EXPECT_TRUE(byNameAgain);
}

// In the menu editor Ctrl+Delete asks before a line goes and the main window's part
// information key (F12) asks for the current part line's part; in the item editor the same key
// searches the typed part while none is resolved.
TEST_F(MenuWindows, TheEditorsKeysActAsTheirButtonsAndThePartInformationKeyAsksForTheLinesPart)
{
    // A second login with a further argument replaces the one from SetUp, so the make is set once
    // more.
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    QStringList information, searched;
    // The two hooks stand in for windows of the main program and note the part number they are
    // asked for. The search returns false, nothing chosen, so the typed part stays unresolved.
    TNeighbourServices::PartInfoSearchHook() = [&](const TPartInfoSearchRequest &r) {
        information << r.partNumber;
        return true;
    };
    TNeighbourServices::PartSearchHook() = [&](TPartSearchRequest &r) {
        searched << r.partNumber;
        return false;
    };
    // With No as the answer Ctrl+Delete is tested for its question, and the menu keeps its line.
    dialogs.setDefaultAnswer(mrNo);
    QStringList asked;
    QString partOfLine;
    OnModal<Tfcjmenu_frm> editor(closing<Tfcjmenu_frm>([&](Tfcjmenu_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        for (int r = 0; r < d->tv->rowCount(); ++r) {
            // The record of a line is kept as a map on its first cell. The first line of type P is
            // selected, and its part number is what F12 must ask for.
            const QVariantMap item = d->tv->item(r, 0)->data(Qt::UserRole + 1).toMap();
            if (item.value(QStringLiteral("TYPE")).toString() == QLatin1String("P")) {
                d->tv->selectRow(r);
                partOfLine = item.value(QStringLiteral("PARTNUMBER")).toString();
                break;
            }
        }
        d->tv->setFocus();
        QTest::keyClick(d->tv, Qt::Key_F12);
        QTest::keyClick(d->tv, Qt::Key_Delete, Qt::ControlModifier);
        asked = dialogs.messages();
        d->reject();
    }));
    int id = 3, origin = 4, jobType = 0, instrument = 0;
    QString code = QStringLiteral("S01"), description, price;
    EditFcjMenu(1, id, 2, 2, origin, jobType, instrument, QStringLiteral("01"), code, description, price);
    ASSERT_TRUE(editor.answered());
    // Without a part line in the menu both sides of the next check could be empty, so its presence
    // is checked first.
    EXPECT_FALSE(partOfLine.isEmpty());
    EXPECT_EQ(information, QStringList{partOfLine});
    EXPECT_EQ(asked, QStringList{QStringLiteral("Biztos hogy törli a rekordot?")});

    QStringList searchedByKey;
    OnModal<Tfcj_menu_item_frm> item(closing<Tfcj_menu_item_frm>([&](Tfcj_menu_item_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        d->cb_itemtype->setCurrentIndex(d->cb_itemtype->findData(1));
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, QStringLiteral("ZZ-NINCS"));
        QTest::keyClick(d->ce_part, Qt::Key_F12);
        // Copied before the dialog closes, so it holds what the key asked for and not a search
        // that leaving the field might start.
        searchedByKey = searched;
        d->reject();
    }));
    int vat = 0, itemId = 0;
    EditFcjMenuItem(1, 0, 4, 0, 2, 0, vat, 0, QString(), QString(), QString(), QString(), QString(), QString(), 0,
                    itemId);
    ASSERT_TRUE(item.answered());
    EXPECT_EQ(searchedByKey, QStringList{QStringLiteral("ZZ-NINCS")});
    // Both lambdas refer to local lists of this test, so the hooks are taken off before the lists
    // go.
    TNeighbourServices::PartInfoSearchHook() = nullptr;
    TNeighbourServices::PartSearchHook() = nullptr;
}

} // namespace
