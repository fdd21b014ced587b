// The new-vehicle order window over the reference server, as the salesperson uses it: the
// type search lists orderable types only; choosing one makes the temporary order on the
// server and the order page shows its prices; every way out of the page deletes the
// temporary order; extras go onto the order and off it again; confirming without a colour
// is refused naming the colour, and with one it places the orders and lists their numbers.

#include "../vehicles/vhcsalesfixture.h"
#include "waitwindowwatch.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/taxcode.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/logindialog.h"
#include "shell/savedsearch.h"
#include "vehicles/sales/vhcdialogs.h"
#include "vehiclesales/core/ncarordersql.h"
#include "vehiclesales/ordering/ncarorder.h"
#include "vehiclesales/ordering/ncarordernumber.h"
#include "vehiclesales/ordering/ncartypepickers.h"
#include "vehiclesales/ordering/orderingapi.h"
#include <QRadioButton>
#include <QScopeGuard>
#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

using choosertest::OnModal;
using vhcsalestest::VhcSalesSuite;

namespace {

// Selects the row that shows the found type (the list is sorted, so its row is not its
// place in the result).
bool SelectFoundType(TfrmNcarOrder &f, int typeId)
{
    // Locate puts the result on the type. RecNo counts from 1 and RowPosition from 0, hence the
    // subtraction: a type found as the third record has position 2, and the loop looks for the row
    // that shows position 2, which in a sorted list may be row 0.
    if (!f.qrySearch->Locate(QStringLiteral("BASIC_TYPE_ID"), typeId, 0))
        return false;
    const int position = f.qrySearch->RecNo() - 1;
    for (int row = 0; row < f.tvSearch->RowCount(); ++row)
        if (f.tvSearch->RowPosition(row) == position) {
            SelectGridRow(f.tvSearch, row);
            // Selecting a row moves the dataset along with it. Reading the id back makes sure that
            // the current record, the one an order would be made from, is the wanted type.
            return f.qrySearch->FieldByName(QStringLiteral("BASIC_TYPE_ID"))->AsString().toInt() == typeId;
        }
    return false;
}

// The tests work on type 19801, which can be ordered, and 19802, which cannot; two of them add
// 19803 themselves. Orders and temporary records are found again through these type ids, so an
// order made for one of the fixture's types disappears with cleanUp as long as its type is 19801.
class NcarOrderFormTest : public VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        cleanUp();
        // The prices fit together and the tests calculate with them: 10,000,000 net is 12,700,000
        // gross at 27 %. The purchase price of 9,000,000 is 10 % below the list price, and the
        // same 1,000,000 is 11.111111 % of the purchase price; these are the two margin columns.
        serverSql(QStringLiteral(
            "insert into ncar_basic_type (basic_type_id, brand_id, model_id, model_year_id, car_type_id, gear_id, "
            "design_id, ncar_motortype_id, drive_id, rendelheto, type_code, fajta, sell_tax_id, sell_currency_id, "
            "sell_price_ne, sell_price_br, purc_tax_id, purc_currency_id, purc_price_ne, purc_price_br, "
            "arres_lent, arres_fent) values "
            "(19801, 1, 2, 3, 4, 2, 1, 2, 2, 'Y', 'T19-ORD', 0, 1, 1, 10000000, 12700000, 1, 1, 9000000, "
            "11430000, 11.111111, 10), "
            "(19802, 1, 2, 3, 4, 2, 1, 2, 2, 'N', 'T19-OLD', 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0)"));
        // One option of each kind: E is the extra that is put on and taken off, C the colour the
        // picker offers, S the series item that comes with the type. The gross prices of 250,000
        // and 200,000 are the ones seen again in the totals.
        serverSql(QStringLiteral(
            "insert into ncar_options_price2 (options_price2_id, basic_type_id, options_type, options_name, "
            "options_id, sell_tax_id, sell_currency_id, sell_price_ne, sell_price_br, purc_tax_id, "
            "purc_currency_id, purc_price_ne, purc_price_br, options_code) values "
            "(19811, 19801, 'E', 'Téli csomag', 19204, 1, 1, 196850, 250000, 1, 1, 140000, 177800, 'TP1'), "
            "(19812, 19801, 'C', 'Mélyfekete', 2, 1, 1, 157480, 200000, 1, 1, 110000, 139700, 'MF'), "
            "(19813, 19801, 'S', 'ABS', 19205, 1, 1, 0, 0, 1, 1, 0, 0, 'ABS')"));
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        // The salesperson works on the brand chosen in the main window.
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }
    void TearDown() override
    {
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    static void cleanUp()
    {
        // The order of the deletions matters. Option rows and quotations are found through
        // vehicle_order, so the orders go after them.
        serverSql(QStringLiteral("delete from ncar_options_price where basic_data_id in (select basic_data_id "
                                 "from vehicle_order where basic_type_id = 19801)"));
        serverSql(QStringLiteral("delete from ncar_bid where ncar_basic_datas_id in (select basic_data_id from "
                                 "vehicle_order where basic_type_id = 19801)"));
        serverSql(QStringLiteral("delete from vehicle_order where basic_type_id = 19801"));
        // The same holds for the temporary side: the option rows are found through their heads,
        // which are deleted next.
        serverSql(QStringLiteral("delete from ncar_options_price_tmp where head_id in (select head_id from "
                                 "ncar_basic_datas_tmp where basic_type_id in (19801, 19802))"));
        serverSql(QStringLiteral("delete from ncar_basic_datas_tmp where basic_type_id in (19801, 19802, 19803)"));
        serverSql(QStringLiteral("delete from ncar_options_price2 where options_price2_id between 19811 and 19813"));
        serverSql(QStringLiteral("delete from ncar_basic_type where basic_type_id in (19801, 19802, 19803)"));
    }
    static QString tempHeads()
    {
        // The tests' measure of the temporary order: "1" while an order page has its record, "0"
        // once the page was cancelled or confirmed.
        return serverValue(
            QStringLiteral("select count(*) from ncar_basic_datas_tmp where basic_type_id = 19801"));
    }
    // The search's rows of this test's types, by id.
    static QStringList listedTypes(TfrmNcarOrder &f)
    {
        QStringList ids;
        // Walks the whole result and leaves it at its end, so a caller that needs a current record
        // must select one afterwards.
        for (f.qrySearch->First(); !f.qrySearch->Eof(); f.qrySearch->Next()) {
            const QString id = f.qrySearch->FieldByName(QStringLiteral("BASIC_TYPE_ID"))->AsString();
            // Keeps the types of this fixture and skips the rest of the catalogue, for instance
            // the type 19350.
            if (id.startsWith(QStringLiteral("198")))
                ids << id;
        }
        return ids;
    }
    // Searches and chooses the test's orderable type with the mouse.
    void chooseType(TfrmNcarOrder &f)
    {
        // The search runs anew on every call, so the criteria must let type 19801 through. A
        // failed ASSERT in here ends this helper only and not the calling test.
        QTest::mouseClick(f.btn_search, Qt::LeftButton);
        ASSERT_TRUE(f.qrySearch->Active());
        ASSERT_TRUE(SelectFoundType(f, 19801));
        ASSERT_TRUE(f.ButtonRendel->isEnabled());
        QTest::mouseClick(f.ButtonRendel, Qt::LeftButton);
        ASSERT_EQ(f.pctrlNcarOrder->currentWidget(), f.tsOrder);
    }
};

TEST_F(NcarOrderFormTest, TheSearchListsOrderableTypesAndChoosingOneMakesTheTemporaryOrder)
{
    TfrmNcarOrder f;
    f.show();
    EXPECT_GT(f.lboxFields->count(), 0) << "the default columns";
    EXPECT_EQ(f.pctrlNcarOrder->currentWidget(), f.tsSearch);
    QTest::mouseClick(f.btn_search, Qt::LeftButton);
    // Type 19802 is in the table with rendelheto 'N' and must not appear.
    EXPECT_EQ(listedTypes(f), QStringList{QStringLiteral("19801")});
    // No chosen column: nothing is searched.
    f.lboxFields->clear();
    dialogs.clear();
    QTest::mouseClick(f.btn_search, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nincs megjelenítendő mező kiválasztva")});
    // Besides emptying the criteria this brings back the default columns cleared above, without
    // which the next search would be refused again.
    f.b_criteria_deleteClick();
    // The print's subtitle names each criterion used by its label.
    f.SMotorType->setText(QStringLiteral("T19 nincs ilyen"));
    dialogs.clear();
    QTest::mouseClick(f.btn_search, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nem talált adatot")});
    EXPECT_TRUE(f.CriteriaSummary.contains(QStringLiteral("Motor tipus = T19 nincs ilyen")))
        << f.CriteriaSummary.toStdString();
    // The motor type that matches nothing has to go, or chooseType would find no type.
    f.b_criteria_deleteClick();
    chooseType(f);
    // HeadId is the key of the temporary order on the server; it returns to 0 when the order is
    // cancelled.
    ASSERT_GT(f.HeadId, 0);
    EXPECT_EQ(tempHeads(), QStringLiteral("1"));
    EXPECT_EQ(f.ceLIST_PRICE_BASE_NE->Value(), 10000000);
    EXPECT_EQ(f.cePURCHASE_PRICE_BASE_NE->Value(), 9000000);
    EXPECT_EQ(f.ceLIST_PRICE_FULL_BR->Value(), 12700000);
    ASSERT_EQ(f.memSeries->RecordCount(), 1) << "the type's series";
    EXPECT_EQ(f.memSeries->FieldByName(QStringLiteral("OPTIONS_CODE"))->AsString(), QStringLiteral("ABS"));
    EXPECT_EQ(f.aTipusCode->text(), QStringLiteral("T19-ORD"));
    EXPECT_FALSE(f.Sell.tax->text().isEmpty());
    // The close box does not end the order page.
    f.close();
    EXPECT_TRUE(f.isVisible());
    // "&Mégsem" answered No keeps the page, Yes deletes the temporary order.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(f.ButtonRendelesMegsem, Qt::LeftButton);
    EXPECT_EQ(tempHeads(), QStringLiteral("1"));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(f.ButtonRendelesMegsem, Qt::LeftButton);
    EXPECT_EQ(tempHeads(), QStringLiteral("0"));
    EXPECT_EQ(f.pctrlNcarOrder->currentWidget(), f.tsSearch);
    EXPECT_EQ(f.HeadId, 0);
    // A type change keeps the record until the next type, which replaces it.
    chooseType(f);
    QTest::mouseClick(f.btnOrderModify, Qt::LeftButton);
    // Going back for another type leaves the record in place. After the second choice there is
    // again one and not two, so the first was replaced.
    EXPECT_EQ(tempHeads(), QStringLiteral("1"));
    chooseType(f);
    EXPECT_EQ(tempHeads(), QStringLiteral("1"));
}

// The order of a type without a registration-tax VAT code offers the vehicle class's
// default and names the class: the one the list shows, or, for a class the list lacks,
// the name the defaults give it.
TEST_F(NcarOrderFormTest, TheDefaultRegistrationTaxIsOfferedNamingTheTypesVehicleClass)
{
    // The first two names come from the list of vehicle classes, the third from class_name of the
    // default row inserted below.
    const struct
    {
        int vehicleClass;
        const char *named;
    } cases[] = {{0, "Személygépkocsi"}, {1, "Kishaszonjármű"}, {2, "N1 osztály"}};
    qiro::test::KeptRows defaults(s_server->port(), QStringLiteral("vhc_default_tax"),
                                  QStringLiteral("agazat_id = 4 and vehicle_class_id = 2"));
    serverSql(
        QStringLiteral("insert or ignore into vhc_default_tax (agazat_id, vehicle_class_id, agazat_name, "
                       "class_name, ksh_id, tax_id, regtax_id, regtax_name, regtax_rate, id) values (4, 2, "
                       "'Új gépjármű értékesítés', 'N1 osztály', 11, 1, 42, 'Regisztrációs adó (N1)', 0, "
                       "20082)"));
    for (const auto &c : cases) {
        // Written before the window is made, so that its search already reads the type with this
        // vehicle class.
        serverSql(QStringLiteral("update ncar_basic_type set fajta = %1 where basic_type_id = 19801")
                      .arg(c.vehicleClass));
        TfrmNcarOrder f;
        f.show();
        dialogs.clear();
        // The question about the default comes up while the type is being chosen, so its answer
        // has to be waiting.
        dialogs.answerNext(mrYes);
        chooseType(f);
        const QString asked = QStringLiteral("Beállítsuk a(z) \"%1\" jármű jelleghez tartozó alapértelmezett "
                                             "\"Regadó ÁFA kód\" értéket?")
                                  .arg(QString::fromUtf8(c.named));
        EXPECT_TRUE(dialogs.messages().contains(asked)) << dialogs.messages().join(u'|').toStdString();
        // Class 0 has the default 41 and both other classes 42. Answering yes must put the id into
        // the edit as well as ask the right question.
        EXPECT_EQ(f.RegVat.tax->CustomValue().toInt(), c.vehicleClass == 0 ? 41 : 42) << c.vehicleClass;
        // Cancelling deletes the temporary order, so the next class starts without one.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(f.ButtonRendelesMegsem, Qt::LeftButton);
    }
}

// Rebuilding the search's columns on screen stands under the shared wait window, its bar
// following the chosen fields; the window goes when the columns stand.
TEST_F(NcarOrderFormTest, RebuildingTheSearchColumnsShowsTheWaitWindowAndClosesIt)
{
    TfrmNcarOrder f;
    f.show();
    // More than one field is needed to see the bar move: it runs to the count less one, so a
    // single field would give a maximum of 0.
    ASSERT_GT(f.lboxFields->count(), 1);
    // The watch must stand before the columns are built, since the wait window has come and gone
    // by the time BuildGridColumns returns.
    vhcsalestest::TWaitWindowWatch watch;
    f.BuildGridColumns();
    EXPECT_EQ(watch.shown, QStringList{QStringLiteral("Adatok betöltése...")});
    EXPECT_EQ(watch.maximum, f.lboxFields->count() - 1);
    EXPECT_EQ(watch.position, f.lboxFields->count() - 1);
    EXPECT_FALSE(vhcsalestest::TWaitWindowWatch::anyLeftOpen());
    EXPECT_GE(f.tvSearch->ColumnCount(), f.lboxFields->count());
}

// The series, extras and available grids fit their columns to their width; with one of
// the manufacturer's codes shown they keep the columns' widths and scroll instead.
TEST_F(NcarOrderFormTest, TheOptionGridsScrollWhenTheManufacturersCodesAreShown)
{
    // The empty text is the round without a setting, in which the columns fit the width and no
    // code column shows.
    for (const char *flag : {"", "ncar_use_eoc_code", "ncar_use_doe_code", "ncar_use_vista_name"}) {
        // Declared outside the condition so that the setting lives through the whole round; as a
        // local of the if it would end before the window is made.
        std::optional<qiro::test::FlagSetting> shown;
        if (*flag)
            shown.emplace(s_server->port(), QLatin1String(flag), true);
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
        TfrmNcarOrder f;
        for (TZcxGridDBTableView *tv : {f.tvSeries, f.tvExtras, f.tvOptions}) {
            EXPECT_EQ(tv->OptionsView.ColumnAutoWidth, !*flag)
                << flag << " " << tv->objectName().toStdString();
            for (const char *field : {"EOC_CODE", "DOE_CODE", "VISTA_NAME"}) {
                // The first three letters of the field, in lower case, are looked for in the
                // setting's name: "EOC_CODE" gives "eoc", which "ncar_use_eoc_code" contains,
                // while "VISTA_NAME" gives "vis". So one setting shows one column and leaves the
                // other two hidden.
                const bool expected = *flag && QByteArray(flag).contains(QByteArray(field).left(3).toLower());
                EXPECT_EQ(tv->ColumnByFieldName(QLatin1String(field))->Visible(), expected)
                    << flag << " " << field;
            }
        }
        // The extras and the options keep their purchase prices and margins as hidden columns.
        for (TZcxGridDBTableView *tv : {f.tvExtras, f.tvOptions})
            for (const char *field : {"PURC_PRICE_NE", "PURC_PRICE_BR", "ARRES_LENT", "ARRES_FENT"}) {
                // The column must exist although it is hidden; asserting the pointer first keeps
                // the next line from reading through null.
                const TZcxGridDBColumn *column = tv->ColumnByFieldName(QLatin1String(field));
                ASSERT_NE(column, nullptr) << tv->objectName().toStdString() << " " << field;
                EXPECT_FALSE(column->Visible()) << tv->objectName().toStdString() << " " << field;
            }
    }
}

// A grid layout saved while the codes were off hides their columns; once a code is switched
// on, its column shows again in every grid, whatever the layout says.
TEST_F(NcarOrderFormTest, ACodeSwitchedOnShowsItsColumnOverALayoutSavedWithoutIt)
{
    {
        // This window lives in a block of its own, so it is finished and gone with the codes still
        // off before the setting changes.
        TfrmNcarOrder f;
        f.show();
        f.reject();
    }
    const qiro::test::FlagSetting eoc(s_server->port(), QStringLiteral("ncar_use_eoc_code"), true);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    TfrmNcarOrder f;
    for (TZcxGridDBTableView *tv : {f.tvSeries, f.tvExtras, f.tvOptions}) {
        EXPECT_TRUE(tv->ColumnByFieldName(QStringLiteral("EOC_CODE"))->Visible()) << tv->objectName().toStdString();
        // The second check keeps the rule narrow: only the column of the code switched on is shown
        // over the saved layout.
        EXPECT_FALSE(tv->ColumnByFieldName(QStringLiteral("DOE_CODE"))->Visible()) << tv->objectName().toStdString();
    }
}

TEST_F(NcarOrderFormTest, AForeignCurrencyExtraTakenOffAndPutOnAgainKeepsItsPrice)
{
    // The winter package costs 1000 EUR gross at its own rate of 0.4; the catalogue's price
    // goes on without editing.
    serverSql(QStringLiteral("update ncar_options_price2 set sell_currency_id = 2, sell_currency_rate = 0.4, "
                             "sell_price_br = 1000, sell_price_ne = 787.4 where options_id = 19204"));
    const qiro::test::FlagSetting nch(s_server->port(), QStringLiteral("ncar_price_nch"), true);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    TfrmNcarOrder f;
    f.show();
    chooseType(f);
    ASSERT_FALSE(f.chk_extra_price_edit->isChecked());
    // coalesce turns the null that group_concat gives for no rows into "-", so the same query
    // tells a price from an absent extra. The price is stored converted: 1000 at the rate 0.4 is
    // 400.
    const QString stored = QStringLiteral("select coalesce(group_concat(cast(sell_price_br as integer)), '-') from "
                                          "ncar_options_price_tmp where head_id = %1 and options_type = 'E'")
                               .arg(f.HeadId);
    // Repeated because an error would build up. If the converted 400 went back into the offered
    // row, the second round would store 400 * 0.4 = 160 instead of 400.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(f.memOptions->Locate(QStringLiteral("OPTIONS_ID"), 19204, 0));
        SelectGridRow(f.tvOptions, f.memOptions->RecNo() - 1);
        QTest::mouseClick(f.ButtonExtraIns, Qt::LeftButton);
        // With the price-edit box unticked the extra goes on at once, without the price panel that
        // the test of the forint extra has to confirm.
        EXPECT_FALSE(f.PanelRendelesAr->isVisible());
        EXPECT_EQ(serverValue(stored), QStringLiteral("400"));
        ASSERT_EQ(f.memExtras->RecordCount(), 1);
        SelectGridRow(f.tvExtras, 0);
        QTest::mouseClick(f.ButtonExtraDel, Qt::LeftButton);
        // Nothing of the extra may stay on the server, or the next round would read two prices
        // joined by a comma.
        EXPECT_EQ(serverValue(stored), QStringLiteral("-"));
        // Offered again at the catalogue's own price.
        ASSERT_TRUE(f.memOptions->Locate(QStringLiteral("OPTIONS_ID"), 19204, 0));
        EXPECT_EQ(f.memOptions->FieldByName(QStringLiteral("SELL_PRICE_BR"))->AsFloat(), 1000);
    }
    f.reject();
}

TEST_F(NcarOrderFormTest, ExtrasGoOnAndOffAndConfirmingPlacesTheOrderOnlyWithAColour)
{
    TfrmNcarOrder f;
    f.show();
    chooseType(f);
    const int head = f.HeadId;
    ASSERT_TRUE(f.memOptions->Active());
    ASSERT_TRUE(f.memOptions->Locate(QStringLiteral("OPTIONS_ID"), 19204, 0));
    SelectGridRow(f.tvOptions, f.memOptions->RecNo() - 1);
    // The price panel comes up with the catalogue price; "&Rendben" adds it.
    QTest::mouseClick(f.ButtonExtraIns, Qt::LeftButton);
    ASSERT_TRUE(f.PanelRendelesAr->isVisible());
    // The panel proposes the gross catalogue price, and the next click takes it unchanged.
    EXPECT_EQ(f.aExtraPrice->Value(), 250000);
    QTest::mouseClick(f.ButtonRendelesArOK, Qt::LeftButton);
    // Count and sum in one text: an extra written twice would show as "2:500000".
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || ':' || cast(sum(sell_price_br) as integer) from "
                                         "ncar_options_price_tmp where head_id = %1 and options_type = 'E'")
                              .arg(head)),
              QStringLiteral("1:250000"));
    EXPECT_EQ(f.ceOPTIONS_LIST_PRICE_BR->Value(), 250000);
    // 12,700,000 for the type and 250,000 for the extra.
    EXPECT_EQ(f.ceLIST_PRICE_FULL_BR->Value(), 12950000);
    // At most one extra is on the order at a time, so the highest item id is the id of that extra.
    const QString itemOf =
        QStringLiteral("select max(item_id) from ncar_options_price_tmp where head_id = %1 and "
                       "options_type = 'E'")
            .arg(head);
    const QString firstItem = serverValue(itemOf);
    // Off again: the row leaves the server and the sum.
    const auto takeOff = [&] {
        // Besides checking the removal, the lambda ends with a Locate that leaves memOptions on
        // option 19204. The second adding below relies on this when it works out the row from
        // RecNo.
        SelectGridRow(f.tvExtras, 0);
        QTest::mouseClick(f.ButtonExtraDel, Qt::LeftButton);
        EXPECT_EQ(
            serverValue(QStringLiteral("select count(*) from ncar_options_price_tmp where head_id = %1 and "
                                       "options_type = 'E'")
                            .arg(head)),
            QStringLiteral("0"));
        EXPECT_EQ(f.ceOPTIONS_LIST_PRICE_BR->Value(), 0);
        EXPECT_TRUE(f.memOptions->Locate(QStringLiteral("OPTIONS_ID"), 19204, 0)) << "offered again";
    };
    takeOff();
    // Put on once more, the extra has an item id of its own: the deleted row's is not given again.
    SelectGridRow(f.tvOptions, f.memOptions->RecNo() - 1);
    QTest::mouseClick(f.ButtonExtraIns, Qt::LeftButton);
    QTest::mouseClick(f.ButtonRendelesArOK, Qt::LeftButton);
    const QString secondItem = serverValue(itemOf);
    EXPECT_FALSE(secondItem.isEmpty());
    // A new id shows that the row was inserted afresh and that the number of the deleted one was
    // not used again.
    EXPECT_NE(secondItem, firstItem);
    takeOff();

    // Without a colour the confirmation names it and writes nothing.
    f.dblcmbVehicleClass->SetKeyValue(0);
    dialogs.clear();
    // Answers the question whether to place the order. That question is message 0, so the refusal
    // is looked for at index 1.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(f.ButtonRendelesOK, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().at(1), QStringLiteral("Szín kötelező!"));
    EXPECT_EQ(tempHeads(), QStringLiteral("1"));

    // Two clicks are needed here: the first takes the row the picker stands on, the second
    // confirms its price in the price step.
    OnModal<TfrmNcarTypeColor> picker(
        [](TfrmNcarTypeColor *p) {
            // At its list price, as the price step proposes it.
            QTest::mouseClick(p->ButtonRendelesIns, Qt::LeftButton);
            QTest::mouseClick(p->ButtonRendelesArOK, Qt::LeftButton);
        });
    f.cmbeColorButtonClick();
    ASSERT_TRUE(picker.answered());
    EXPECT_TRUE(f.cmbeColor->text().contains(QStringLiteral("Mélyfekete"))) << f.cmbeColor->text().toStdString();
    // The extra was taken off before, so the options total is the colour's 200,000 alone.
    EXPECT_EQ(f.ceOPTIONS_LIST_PRICE_BR->Value(), 200000);
    // The multiplier: one confirmation places this many equal orders, so two numbers and two rows
    // are expected.
    f.aRendelsSzorzo->SetValue(2);
    QStringList numbers;
    OnModal<TncarOrderNumber> shown([&](TncarOrderNumber *d) {
        // Read before the dialog is closed, while its list is still there.
        numbers = d->OrderNumbers();
        d->reject();
    });
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(f.ButtonRendelesOK, Qt::LeftButton);
    ASSERT_TRUE(shown.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(numbers.size(), 2);
    // The lower of the two prices is compared: 12,700,000 and the colour's 200,000 make
    // 12,900,000, so neither order may have lost the colour.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || ':' || cast(min(list_price_full_br) as integer) from "
                                         "vehicle_order where basic_type_id = 19801")),
              QStringLiteral("2:12900000"));
    EXPECT_EQ(tempHeads(), QStringLiteral("0"));
    EXPECT_EQ(f.pctrlNcarOrder->currentWidget(), f.tsSearch) << "the menu's window goes on searching";
}

// Types a value into a price edit and takes it with Enter.
void typePrice(TZCurrencyEdit *edit, const QString &value)
{
    // Selecting first lets the typed digits replace the old amount. Enter makes the edit take the
    // value, which starts the calculation of the prices that depend on it.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, value);
    QTest::keyClick(edit, Qt::Key_Return);
}

TEST_F(NcarOrderFormTest, AChangedOrderIsWrittenBackAndAQuotationGivesItsVehicleKey)
{
    // The deal card's "Rendelés módosítás": the order's own record, priced again from the
    // list price (the purchase price is the calculated one: 10 % from above).
    TfrmNcarOrder f;
    f.show();
    chooseType(f);
    OnModal<TfrmNcarTypeColor> picker([](TfrmNcarTypeColor *p) {
        QTest::mouseClick(p->ButtonRendelesIns, Qt::LeftButton);
        QTest::mouseClick(p->ButtonRendelesArOK, Qt::LeftButton);
    });
    f.cmbeColorButtonClick();
    f.dblcmbVehicleClass->SetKeyValue(0);
    OnModal<TncarOrderNumber> numbers([](TncarOrderNumber *d) { d->reject(); });
    dialogs.answerNext(mrYes);
    QTest::mouseClick(f.ButtonRendelesOK, Qt::LeftButton);
    ASSERT_TRUE(numbers.answered()) << dialogs.messages().join(u'|').toStdString();
    // There is one order of this type at this point, so the query needs no further condition.
    const QString key = serverValue(QStringLiteral("select basic_data_id from vehicle_order where basic_type_id = 19801"));

    QString result;
    bool priced = false;
    OnModal<TfrmNcarOrder> edit([&](TfrmNcarOrder *e) {
        // Mode 1 is the window working on an existing order: it opens on that order's own prices
        // and colour instead of a search.
        EXPECT_EQ(e->OrderFormMode, 1);
        EXPECT_EQ(e->ceLIST_PRICE_BASE_NE->Value(), 10000000);
        EXPECT_TRUE(e->cmbeColor->text().contains(QStringLiteral("Mélyfekete")));
        // From 11,000,000 net the window works out 11,000,000 * 1.27 = 13,970,000 gross, and a
        // purchase price 10 % lower, 9,900,000. Both must follow without being typed.
        typePrice(e->ceLIST_PRICE_BASE_NE, QStringLiteral("11000000"));
        priced = e->ceLIST_PRICE_BASE_BR->Value() == 13970000 && e->cePURCHASE_PRICE_BASE_NE->Value() == 9900000;
        EXPECT_EQ(e->ceLIST_PRICE_BASE_BR->Value(), 13970000);
        EXPECT_EQ(e->cePURCHASE_PRICE_BASE_NE->Value(), 9900000);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(e->ButtonRendelesOK, Qt::LeftButton);
    });
    EXPECT_TRUE(EditNcarOrder(nullptr, key, result, false, false, true, 0)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(edit.answered());
    EXPECT_TRUE(priced);
    // The same key comes back, so the order was changed in place; the count of 1 in the next check
    // says the same of the table.
    EXPECT_EQ(result, key);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || ':' || cast(max(list_price_base_ne) as integer) || ':' "
                                         "|| cast(max(purchase_price_base_ne) as integer) from vehicle_order where "
                                         "basic_type_id = 19801")),
              QStringLiteral("1:11000000:9900000"));
    // Writing back replaces the order's options. One colour row shows that the colour was not
    // added a second time.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_options_price where basic_data_id = %1 and "
                                         "options_type = 'C'")
                              .arg(key)),
              QStringLiteral("1"));
    EXPECT_EQ(tempHeads(), QStringLiteral("0"));

    // The quotation search's new quotation: the type search in quotation mode; no numbers
    // dialog, and the key of the quotation's vehicle comes back.
    OnModal<TfrmNcarOrder> quote([&](TfrmNcarOrder *q) {
        // The window opens on its type search here, so the type, the colour and the vehicle class
        // are chosen as for a new order before confirming.
        chooseType(*q);
        OnModal<TfrmNcarTypeColor> colour([](TfrmNcarTypeColor *p) {
            QTest::mouseClick(p->ButtonRendelesIns, Qt::LeftButton);
            QTest::mouseClick(p->ButtonRendelesArOK, Qt::LeftButton);
        });
        q->cmbeColorButtonClick();
        q->dblcmbVehicleClass->SetKeyValue(0);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(q->ButtonRendelesOK, Qt::LeftButton);
    });
    QString quotation;
    ASSERT_TRUE(ShowNcarOrderForBid(nullptr, 2, 0, quotation, 0, QString(), 0, QString(), 0, QString(), 0, QString(),
                                    QString()));
    ASSERT_TRUE(quote.answered());
    // The key returned must lead to both halves of a quotation: the vehicle row marked as a bid
    // and the bid row that points to it.
    EXPECT_EQ(serverValue(QStringLiteral("select o.bid || ':' || b.bid_status from vehicle_order o, ncar_bid b where "
                                         "o.basic_data_id = %1 and b.ncar_basic_datas_id = o.basic_data_id")
                              .arg(quotation)),
              QStringLiteral("1:1"));
    EXPECT_EQ(tempHeads(), QStringLiteral("0"));
}

TEST_F(NcarOrderFormTest, ARecordTheImporterMadeOpensOnTheOrderPageAndGivesTheFirstNewNumber)
{
    // Calls the server procedure directly, without any order window, which leaves a temporary
    // order for type 19801. The value phead_id that comes back is its key and the only thing
    // handed to the window later.
    const int head = qiro::masterdata::RunRegisterProc(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_READ_ORD"),
                                                       {{QStringLiteral("pBASIC_TYPE_ID"), 19801},
                                                        {QStringLiteral("pbid"), QVariant()},
                                                        {QStringLiteral("pBASIC_DATA_ID"), QString()}},
                                                       {QStringLiteral("phead_id")})
                         .value(QStringLiteral("phead_id"))
                         .toInt();
    ASSERT_GT(head, 0);
    // The window must open on the order page straight away, with the prices of the record made
    // above. Each dialog inside gets its handler before the click that opens it, since such a
    // click returns only when the dialog has closed.
    OnModal<TfrmNcarOrder> form([](TfrmNcarOrder *f) {
        EXPECT_EQ(f->pctrlNcarOrder->currentWidget(), f->tsOrder);
        EXPECT_EQ(f->ceLIST_PRICE_BASE_NE->Value(), 10000000);
        OnModal<TfrmNcarTypeColor> colour([](TfrmNcarTypeColor *p) {
            QTest::mouseClick(p->ButtonRendelesIns, Qt::LeftButton);
            QTest::mouseClick(p->ButtonRendelesArOK, Qt::LeftButton);
        });
        f->cmbeColorButtonClick();
        f->dblcmbVehicleClass->SetKeyValue(0);
        OnModal<TncarOrderNumber> numbers([](TncarOrderNumber *d) { d->reject(); });
        QTest::mouseClick(f->ButtonRendelesOK, Qt::LeftButton);
    });
    // Nothing is queued inside the handler, so every question of this run is answered with this
    // default.
    dialogs.setDefaultAnswer(mrYes);
    TNcarOrderFromBasicData request;
    // The request works in both directions: the head id goes in, and ownOrderNumber holds the
    // number of the placed order afterwards.
    request.tempBasicDataHeadId = head;
    EXPECT_TRUE(OpenNcarOrderFromBasicData(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(request.ownOrderNumber,
              serverValue(QStringLiteral("select own_order_number from vehicle_order where basic_type_id = 19801")));
    EXPECT_TRUE(request.ownOrderNumber.startsWith(QStringLiteral("UJ-"))) << request.ownOrderNumber.toStdString();
    // The record made outside the window is used up by the confirmation just as one made by
    // choosing a type.
    EXPECT_EQ(tempHeads(), QStringLiteral("0"));
}

TEST_F(NcarOrderFormTest, APurchaseCurrencyChangeConvertsTheDerivedPriceAndTheOptionRows)
{
    TfrmNcarOrder f;
    f.show();
    chooseType(f);
    const int head = f.HeadId;
    ASSERT_TRUE(f.memOptions->Locate(QStringLiteral("OPTIONS_ID"), 19204, 0));
    SelectGridRow(f.tvOptions, f.memOptions->RecNo() - 1);
    QTest::mouseClick(f.ButtonExtraIns, Qt::LeftButton);
    QTest::mouseClick(f.ButtonRendelesArOK, Qt::LeftButton);
    // The purchase price still follows the list price at this point, which is what the conversion
    // below rests on.
    ASSERT_TRUE(f.Purc.modify->isEnabled()) << "the purchase price is the calculated one";
    // Read once and thrown away, so that the second reading holds only the calls made by the
    // currency change.
    procedureCalls(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_UPD_CUR"));
    OnModal<TfrmVhcCurrency> dialog([](TfrmVhcCurrency *d) {
        d->dblcmbCurrency->SetKeyValue(2);
        // The fixed rate is chosen before the rate is entered, so 400 is the rate agreed for this
        // order and not one of the day.
        d->rbtnCurrencyRateFix->click();
        d->cueCurrencyRate->SetValue(400);
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(f.Purc.modify, Qt::LeftButton);
    ASSERT_TRUE(dialog.answered());
    const QList<QJsonObject> calls = procedureCalls(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_UPD_CUR"));
    // One call converts all option rows of the order together.
    ASSERT_EQ(calls.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(calls[0].value(QStringLiteral("PFIELD_ID_TO_RECALCULATE")).toInt(), 3);
    // With a fixed rate no daily rate is passed; the parameter is there but null.
    EXPECT_TRUE(calls[0].value(QStringLiteral("PPURC_CURRENCY_RATE_DAILY")).isNull());
    // 140,000 HUF at 400 HUF/EUR on the server; the list price 10,000,000 HUF less 10 % in EUR.
    EXPECT_EQ(serverValue(QStringLiteral("select purc_currency_id || ':' || purc_price_ne from ncar_options_price_tmp "
                                         "where head_id = %1 and options_type = 'E'")
                              .arg(head)),
              QStringLiteral("2:350"));
    // The purchase price is derived again from the list price: 10,000,000 less 10 % is 9,000,000,
    // and divided by 400 that is 22,500. The option's 140,000 becomes 350 in the same way.
    EXPECT_EQ(f.cePURCHASE_PRICE_BASE_NE->Value(), 22500);
    EXPECT_EQ(f.ceOPTIONS_PURCHASE_PRICE_NE->Value(), 350);
    EXPECT_EQ(f.lbPURCHASE_CURRENCY[0]->text(), QStringLiteral("EUR"));
    EXPECT_EQ(f.ceLIST_PRICE_BASE_NE->Value(), 10000000) << "the list side stays";
    // Each side shows its amounts with its own currency's decimals and no currency sign
    // of the desk (the label beside it names the currency).
    const auto shown = [](TZCurrencyEdit *e) {
        // Keeps the digits and drops separators, so the check does not depend on how thousands and
        // decimals are marked. A letter becomes a question mark, which makes a currency sign
        // written in letters fail the comparison.
        QString digits;
        for (const QChar c : e->DisplayText())
            if (c.isDigit())
                digits += c;
            else if (c.isLetter())
                digits += u'?';
        return digits;
    };
    // As many zeros as the currency has decimals. With two decimals the expected text for 22,500
    // is "2250000", with none it is "22500".
    const auto zeros = [](int currency) {
        return QString(serverValue(QStringLiteral("select dec from currency where currency_id = %1")
                                       .arg(currency))
                           .toInt(),
                       u'0');
    };
    EXPECT_EQ(shown(f.ceLIST_PRICE_BASE_NE), QStringLiteral("10000000") + zeros(1));
    EXPECT_EQ(shown(f.cePURCHASE_PRICE_BASE_NE), QStringLiteral("22500") + zeros(2));
}

TEST_F(NcarOrderFormTest, AnOrderNotToBeRepricedOpensReadOnlyAndCancellingLeavesItAsItWas)
{
    // Written straight into the table as an order already placed, with customer status 3 and no
    // option rows. Its type is 19801, so cleanUp removes it with the others.
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
        "site_id, customer_status, basic_type_id, model_id, model_year_id, sell_tax_id, sell_currency_id, "
        "purc_tax_id, purc_currency_id, list_price_base_ne, list_price_base_br, purchase_price_base_ne, fajta) "
        "values (19821, 19821, 'T19-19821', 'new', 1, 1, 3, 19801, 2, 3, 1, 1, 1, 1, 10000000, 12700000, "
        "9000000, 1)"));
    bool readOnly = false;
    OnModal<TfrmNcarOrder> edit([&](TfrmNcarOrder *e) {
        // All conditions are gathered into one flag that starts as false, so the test also fails
        // if the window never opened. The price edits are asked for their soft-disabled state, the
        // buttons for the ordinary one.
        readOnly = e->ceLIST_PRICE_BASE_NE->SoftDisabled() && e->cePURCHASE_PRICE_BASE_NE->SoftDisabled() &&
                   e->tArreslent->SoftDisabled() && !e->ButtonExtraIns->isEnabled() && !e->cmbeColor->isEnabled() &&
                   !e->ChB_PriceMayChange->isChecked();
        EXPECT_EQ(e->ceLIST_PRICE_BASE_NE->Value(), 10000000);
        // Neither the colour picker nor the extras take anything.
        e->cmbeColorButtonClick();
        // The handlers are called directly because a disabled button would swallow a click. They
        // have to refuse by themselves, whichever way they are reached.
        e->ButtonExtraInsClick();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(e->ButtonRendelesMegsem, Qt::LeftButton);
    });
    QString result;
    // The last of the three flags is false here and true in the tests that change an order. It
    // makes the window read-only, and the message checked below gives the user the reason.
    EXPECT_FALSE(EditNcarOrder(nullptr, QStringLiteral("19821"), result, false, false, false, 0));
    ASSERT_TRUE(edit.answered());
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(dialogs.messages().contains(
        QStringLiteral("Csak szabad, foglalt, előszerződött státuszú jármű ára módosítható!")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(tempHeads(), QStringLiteral("0"));
    // The order had no option rows before, so any row found now would come from the refused extras
    // or colour.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_options_price where basic_data_id = 19821")),
              QStringLiteral("0"));
}

// A placed order's type is changed from its order page only where the installation allows the
// type's equipment to change after the order: the page's "change type" button and the search's
// order button stay off otherwise, whatever other setting is on.
TEST_F(NcarOrderFormTest, APlacedOrdersTypeChangesOnlyWhereTheInstallationLetsItChangeAfterOrdering)
{
    // The order starts on type 19801; the type 19803 inserted next is the one it may be changed
    // to.
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
        "site_id, customer_status, basic_type_id, model_id, model_year_id, sell_tax_id, sell_currency_id, "
        "purc_tax_id, purc_currency_id, list_price_base_ne, list_price_base_br, purchase_price_base_ne, fajta) "
        "values (19822, 19822, 'T19-19822', 'new', 1, 1, 3, 19801, 2, 3, 1, 1, 1, 1, 10000000, 12700000, "
        "9000000, 1)"));
    serverSql(QStringLiteral(
        "insert into ncar_basic_type (basic_type_id, brand_id, model_id, model_year_id, car_type_id, gear_id, "
        "design_id, ncar_motortype_id, drive_id, rendelheto, type_code, fajta, sell_tax_id, sell_currency_id, "
        "sell_price_ne, sell_price_br, purc_tax_id, purc_currency_id, purc_price_ne, purc_price_br, arres_lent, "
        "arres_fent) values (19803, 1, 2, 3, 4, 2, 1, 2, 2, 'Y', 'T19-NEW', 0, 1, 1, 11000000, 13970000, 1, 1, "
        "9900000, 12573000, 11.111111, 10)"));
    // cleanUp knows nothing of system_params, so this guard removes the setting and reloads the
    // cache, also when an ASSERT leaves the test early. Otherwise the following tests would run
    // with the setting still on.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from system_params where param_id = 19822"));
        Tdata_mod::Instance()->ReloadSysParamCache();
    });
    // The first round has no setting at all. The second switches on one with a similar name, which
    // must not open the type change; only the third may.
    const struct
    {
        const char *flag;
        bool changeable;
    } cases[] = {{nullptr, false},
                 {"enable_post_modification_of_equipment", false},
                 {"enable_post_modification_of_specification", true}};
    for (const auto &c : cases) {
        const QString named = QString::fromLatin1(c.flag ? c.flag : "none");
        // Every round uses the same param_id, so the row of the round before has to go before the
        // next is inserted.
        serverSql(QStringLiteral("delete from system_params where param_id = 19822"));
        if (c.flag)
            serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                                     "(19822, 100, '%1', 'F', 'y')")
                          .arg(QLatin1String(c.flag)));
        // The client reads its settings from a cache, so the change in the table counts only after
        // this reload.
        dm->ReloadSysParamCache();
        // Both start as the opposite of what is expected, so a handler that did not run cannot
        // pass for a right answer.
        bool modifyOffered = !c.changeable, orderOffered = !c.changeable;
        QString chosenType;
        OnModal<TfrmNcarOrder> edit([&](TfrmNcarOrder *e) {
            modifyOffered = e->btnOrderModify->isEnabled();
            if (modifyOffered) {
                QTest::mouseClick(e->btnOrderModify, Qt::LeftButton);
                EXPECT_EQ(e->pctrlNcarOrder->currentWidget(), e->tsSearch) << named.toStdString();
                QTest::mouseClick(e->btn_search, Qt::LeftButton);
                // The search page is reached through the change button only, so without that
                // button the order button counts as not offered.
                orderOffered = e->ButtonRendel->isEnabled();
                if (orderOffered && SelectFoundType(*e, 19803)) {
                    // The warning that prices and equipment may change, answered yes.
                    dialogs.answerNext(mrYes);
                    QTest::mouseClick(e->ButtonRendel, Qt::LeftButton);
                    EXPECT_EQ(e->pctrlNcarOrder->currentWidget(), e->tsOrder) << named.toStdString();
                    // Stays empty unless the order page came back with the newly chosen type,
                    // whose code is then read from the page itself.
                    chosenType = e->aTipusCode->text();
                }
            } else {
                orderOffered = false;
            }
            dialogs.answerNext(mrYes);
            // Each round ends by cancelling, so the order in the table keeps type 19801 and the
            // next round starts from the same state.
            QTest::mouseClick(e->ButtonRendelesMegsem, Qt::LeftButton);
        });
        QString result;
        EditNcarOrder(nullptr, QStringLiteral("19822"), result, false, false, true, 0);
        ASSERT_TRUE(edit.answered()) << named.toStdString();
        EXPECT_EQ(modifyOffered, c.changeable) << named.toStdString();
        EXPECT_EQ(orderOffered, c.changeable) << named.toStdString();
        EXPECT_EQ(chosenType, c.changeable ? QStringLiteral("T19-NEW") : QString()) << named.toStdString();
        // Both types are counted because changing the type replaces the temporary record of 19801
        // by one of 19803; neither may stay after the cancel.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_basic_datas_tmp where basic_type_id in "
                                             "(19801, 19803)")),
                  QStringLiteral("0"))
            << named.toStdString();
    }
}

// Drags the first row of one grid and lets it go over the other.
void dragFirstRow(TZcxGridDBTableView *from, TZcxGridDBTableView *to)
{
    // Index (0, 1) is the cell in the first row and second column; its middle is where the drag
    // starts.
    const QPoint start = from->visualRect(from->model()->index(0, 1)).center();
    // The release is sent to the grid where the press began, so the middle of the target is turned
    // into screen coordinates and then into those of the source. The point may well lie outside
    // the source, and that is how the drop on another grid is told.
    const QPoint end = from->viewport()->mapFromGlobal(to->viewport()->mapToGlobal(to->viewport()->rect().center()));
    QTest::mousePress(from->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseRelease(from->viewport(), Qt::LeftButton, Qt::NoModifier, end);
}

TEST_F(NcarOrderFormTest, AnExtraDraggedOntoTheOrderIsAddedAndDraggedBackRemoved)
{
    TfrmNcarOrder f;
    // A fixed size gives both grids room, so the first row and the middle of the target are real
    // places to press and release.
    f.resize(1340, 720);
    f.show();
    chooseType(f);
    const QString rows = QStringLiteral("select count(*) from ncar_options_price_tmp where head_id = %1 and "
                                        "options_type = 'E'")
                             .arg(f.HeadId);
    // Option 19204 is the only one offered, so the first row is known without searching for it.
    ASSERT_EQ(f.memOptions->RecordCount(), 1);
    dragFirstRow(f.tvOptions, f.tvExtras);
    // Dropping does the same as the insert button: the price panel comes up first and the extra is
    // written only when it is confirmed.
    ASSERT_TRUE(f.PanelRendelesAr->isVisible());
    QTest::mouseClick(f.ButtonRendelesArOK, Qt::LeftButton);
    EXPECT_EQ(serverValue(rows), QStringLiteral("1"));
    // A drag that ends on its own grid does nothing.
    dragFirstRow(f.tvExtras, f.tvExtras);
    EXPECT_EQ(serverValue(rows), QStringLiteral("1"));
    dragFirstRow(f.tvExtras, f.tvOptions);
    EXPECT_EQ(serverValue(rows), QStringLiteral("0"));
    // Dragged back, the option is offered again, and once only.
    EXPECT_EQ(f.memOptions->RecordCount(), 1);
}

// Clicks a grid's column header until the rows no longer stand in the order of the data;
// returns a row that shows another record than the one at its own place.
int SortUntilARowMoves(TZcxGridDBTableView *view, const char *field)
{
    // Gives -1 for a grid without the column, and also when no click moved a row, so callers
    // assert a result of 0 or more.
    const int column = GridColumnIndexByField(view, QLatin1String(field));
    if (column < 0)
        return -1;
    QHeaderView *header = view->horizontalHeader();
    // Two clicks are enough: the second reverses the order. If the names happen to stand in the
    // order of the data after the first click, they cannot after the second, provided there are at
    // least two different names.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
        // RowPosition gives the record's place in the data. A row where it differs from the row
        // number is the telling one: code that took the row number for the record would pick
        // another option there.
        for (int row = 0; row < view->RowCount(); ++row)
            if (view->RowPosition(row) != row)
                return row;
    }
    return -1;
}

void ClickGridRow(TZcxGridDBTableView *view, int row)
{
    const QModelIndex cell =
        view->model()->index(row, GridColumnIndexByField(view, QStringLiteral("OPTIONS_NAME")));
    // Scrolled into view first, since a click on the middle of a cell outside the viewport would
    // miss it.
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
}

// The extras a salesperson picks from a grid sorted by name are the ones the rows show,
// both going onto the order and coming off it.
TEST_F(NcarOrderFormTest, AnExtraPickedFromASortedGridIsTheOneItsRowShows)
{
    TfrmNcarOrder f;
    f.resize(1340, 720);
    ASSERT_TRUE(qiro::test::showAndActivate(&f));
    chooseType(f);
    // Switches the offered options from those of the type to the whole catalogue, because the
    // fixture's type has a single extra and one row cannot be out of order.
    QTest::mouseClick(f.RGrpExtrakButtons->button(1), Qt::LeftButton);
    ASSERT_TRUE(f.memOptions->Active());
    ASSERT_GE(f.memOptions->RecordCount(), 3) << "every option of the catalogue";
    const int name = GridColumnIndexByField(f.tvOptions, QStringLiteral("OPTIONS_NAME"));
    QStringList added;
    // Two extras are put on so that the extras grid, sorted in its turn, has rows that can change
    // places.
    for (int pick = 0; pick < 2; ++pick) {
        const int row = SortUntilARowMoves(f.tvOptions, "OPTIONS_NAME");
        ASSERT_GE(row, 0) << "a sorted row away from its place";
        // The name is read from the cell before anything is clicked: it is what the user sees, and
        // it is compared with what was really added.
        const QString shown = f.tvOptions->CellText(row, name);
        ClickGridRow(f.tvOptions, row);
        QTest::mouseClick(f.ButtonExtraIns, Qt::LeftButton);
        ASSERT_TRUE(f.PanelRendelesAr->isVisible());
        QTest::mouseClick(f.ButtonRendelesArOK, Qt::LeftButton);
        added << shown;
        ASSERT_TRUE(f.memExtras->Locate(QStringLiteral("OPTIONS_NAME"), shown, 0)) << shown.toStdString();
    }
    ASSERT_EQ(f.memExtras->RecordCount(), 2);
    // Off again: the row clicked in the sorted extras goes, the other stays.
    const int row = SortUntilARowMoves(f.tvExtras, "OPTIONS_NAME");
    ASSERT_GE(row, 0);
    // Read before the delete button is pressed, because afterwards this row shows another extra or
    // none.
    const QString removed =
        f.tvExtras->CellText(row, GridColumnIndexByField(f.tvExtras, QStringLiteral("OPTIONS_NAME")));
    ClickGridRow(f.tvExtras, row);
    QTest::mouseClick(f.ButtonExtraDel, Qt::LeftButton);
    added.removeOne(removed);
    // One name is left only if the removed one was among the two added, so this also checks the
    // name read from the grid.
    ASSERT_EQ(added.size(), 1) << removed.toStdString();
    // The name is fetched from ncar_options through the option id. That proves the id of the
    // remaining row is right and not merely a name copied into it.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select o.options_name from ncar_options_price_tmp t join ncar_options o on "
                                 "o.options_id = t.options_id where t.head_id = %1 and t.options_type = 'E'")
                      .arg(f.HeadId)),
              added.first());
    EXPECT_TRUE(f.memOptions->Locate(QStringLiteral("OPTIONS_NAME"), removed, 0));
}

TEST_F(NcarOrderFormTest, ASavedDefaultSetComesBackWithItsCriteriaAndColumnsWhenTheWindowOpens)
{
    QString setId;
    const auto cleanup = qScopeGuard([&setId] {
        if (!setId.isEmpty() && setId != QLatin1String("<none>")) {
            serverSql(QStringLiteral("delete from saved_search_crit where ssc_id = '%1'").arg(setId));
            serverSql(QStringLiteral("delete from default_ssc_user where ssc_guid = '%1'").arg(setId));
        }
    });
    // Any single default field would do; choosing only one makes the saved column list differ
    // clearly from the defaults.
    const QString field = qiro::vhc::NcarOrderDefaultFields().at(2);
    {
        // The first window is gone before the second is made, so whatever the second shows has
        // been read back from the server.
        TfrmNcarOrder f;
        f.SModel->setText(QStringLiteral("Kuga"));
        f.SGear->setText(QStringLiteral("Automata"));
        f.SDrive->setText(QStringLiteral("Összkerék"));
        f.eTypeCodeSearch->setText(QStringLiteral("T19"));
        f.lboxFields->clear();
        f.lboxFields->addItem(field);
        f.BuildGridColumns();
        OnModal<Tssc_saveform> save([](Tssc_saveform *d) {
            d->e_sscname->setText(QStringLiteral("Típus halmaz 19801"));
            // Marks the set as this user's default, which is why the next window loads it without
            // being asked.
            d->chk_default_user->setChecked(true);
            QTest::mouseClick(d->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(f.b_sscsave, Qt::LeftButton);
        ASSERT_TRUE(save.answered());
    }
    // The row with a null field id carries the set's name. Its ssc_id is shared by the rows of the
    // set, so the guard can delete by that id alone.
    setId = serverValue(QStringLiteral("select ssc_id from saved_search_crit where ssc_field_id is null and "
                                       "ssc_field_value = 'Típus halmaz 19801'"));
    ASSERT_NE(setId, QStringLiteral("<none>"));
    TfrmNcarOrder g;
    EXPECT_EQ(g.SModel->text(), QStringLiteral("Kuga"));
    EXPECT_EQ(g.SGear->text(), QStringLiteral("Automata"));
    EXPECT_EQ(g.SDrive->text(), QStringLiteral("Összkerék"));
    EXPECT_EQ(g.eTypeCodeSearch->text(), QStringLiteral("T19"));
    // The columns are compared as a whole: the saved list replaces the defaults and is not added
    // to them.
    EXPECT_EQ(g.ChosenFields(), QStringList{field});
    // Clearing brings the defaults back.
    g.b_criteria_deleteClick();
    EXPECT_TRUE(g.SModel->text().isEmpty());
    EXPECT_EQ(g.ChosenFields(), qiro::vhc::NcarOrderDefaultFields());
}

TEST_F(NcarOrderFormTest, OnlyADealerOfSeveralBrandsSearchesAnotherBrandOfTheCatalogue)
{
    {
        TfrmNcarOrder single;
        // Without the setting the brand edit still shows the brand of the main window but cannot
        // be changed.
        EXPECT_TRUE(single.dbc_brand->SoftDisabled());
        EXPECT_EQ(single.dbc_brand->Text(), QStringLiteral("FORD"));
    }
    // The setting is followed by a new login and the brand is chosen again, so the next window
    // starts from the changed installation.
    const qiro::test::FlagSetting multiBrand(s_server->port(), QStringLiteral("ncar_vehicle_multibrand_sales"), true);
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    TfrmNcarOrder f;
    f.show();
    EXPECT_FALSE(f.dbc_brand->SoftDisabled());
    EXPECT_EQ(f.dbc_brand->Text(), QStringLiteral("FORD"));
    f.dbc_brand->SetKeyValue(2);
    EXPECT_EQ(f.dbc_brand->Text(), QStringLiteral("KIA")) << "a brand the catalogue has";
    QTest::mouseClick(f.btn_search, Qt::LeftButton);
    ASSERT_TRUE(f.qrySearch->Active());
    // All types of this fixture belong to brand 1, so none may be listed for brand 2. The next
    // check finds a type of that brand, which rules out that the list is simply empty.
    EXPECT_TRUE(listedTypes(f).isEmpty()) << "the FORD types are not listed";
    EXPECT_TRUE(f.qrySearch->Locate(QStringLiteral("BASIC_TYPE_ID"), 19350, 0));
}

// The found types show in the order of the first column (the model), whatever order the
// catalogue holds them in; going back into the criteria puts the result away, so an order
// is never placed from a list the criteria no longer describe.
TEST_F(NcarOrderFormTest, TheFoundTypesShowByTheirFirstColumnAndEnteringTheCriteriaPutsThemAway)
{
    // This type has the higher id but model 1, while 19801 has model 2. By id it would come last
    // and by model name first, so the two orders cannot be confused.
    serverSql(QStringLiteral(
        "insert into ncar_basic_type (basic_type_id, brand_id, model_id, model_year_id, car_type_id, "
        "gear_id, "
        "design_id, ncar_motortype_id, drive_id, rendelheto, type_code, fajta, sell_tax_id, "
        "sell_currency_id, "
        "sell_price_ne, sell_price_br, purc_tax_id, purc_currency_id, purc_price_ne, purc_price_br) values "
        "(19803, 1, 1, 3, 4, 2, 1, 2, 2, 'Y', 'T19-FOC', 0, 1, 1, 100, 127, 1, 1, 90, 114)"));
    TfrmNcarOrder f;
    ASSERT_TRUE(qiro::test::showAndActivate(&f));
    QTest::mouseClick(f.btn_search, Qt::LeftButton);
    ASSERT_TRUE(f.qrySearch->Active());
    // The rows are recognised by their type code, while the order under test is that of the first
    // visible column, the model.
    const int code = GridColumnIndexByField(f.tvSearch, QStringLiteral("MODEL_CODE"));
    ASSERT_GE(code, 0);
    ASSERT_GT(f.tvSearch->VisibleColumnCount(), 0);
    EXPECT_EQ(f.tvSearch->VisibleColumns(0)->FieldName(), QStringLiteral("MODEL"));
    // The value -1 means not seen; both types must be found before their places are compared.
    int focus = -1, kuga = -1;
    QStringList models;
    for (int row = 0; row < f.tvSearch->RowCount(); ++row) {
        const QString shown = f.tvSearch->CellText(row, code);
        if (shown == u"T19-FOC")
            focus = row;
        if (shown == u"T19-ORD")
            kuga = row;
        // Collected for the failure message only. Index() turns the visible column into the column
        // number that CellText takes.
        models << f.tvSearch->CellText(row, f.tvSearch->VisibleColumns(0)->Index());
    }
    ASSERT_GE(focus, 0);
    ASSERT_GE(kuga, 0);
    EXPECT_LT(focus, kuga) << "the Focus before the Kuga: " << models.join(u'|').toStdString();
    EXPECT_TRUE(f.ButtonRendel->isEnabled());
    // Back into the criteria: the list goes and nothing can be ordered from it.
    QTest::mouseClick(f.SModel, Qt::LeftButton);
    EXPECT_TRUE(f.SModel->hasFocus());
    // Entering the criteria closes the result itself, so the order button has no record left to
    // work on and goes off with it.
    EXPECT_FALSE(f.qrySearch->Active());
    EXPECT_FALSE(f.ButtonRendel->isEnabled());
    // A new search lists them again.
    QTest::mouseClick(f.btn_search, Qt::LeftButton);
    ASSERT_TRUE(f.qrySearch->Active());
    EXPECT_TRUE(f.ButtonRendel->isEnabled());
    // The new search must really bring the rows back, not just switch the button on.
    EXPECT_TRUE(f.qrySearch->Locate(QStringLiteral("BASIC_TYPE_ID"), 19803, 0));
}

TEST_F(NcarOrderFormTest, TypingOverTheSellVatCodeTakesItAwayUntilOneIsChosenOnLeaving)
{
    TfrmNcarOrder f;
    f.show();
    chooseType(f);
    ASSERT_EQ(f.Sell.tax->CustomValue().toInt(), 1);
    f.Sell.tax->setFocus();
    // One typed letter is enough: the text no longer stands for the chosen code, so the stored id
    // drops to 0 at once and not only on leaving.
    QTest::keyClicks(f.Sell.tax, QStringLiteral("x"));
    EXPECT_EQ(f.Sell.tax->CustomValue().toInt(), 0);
    // Sent to the edit directly, so that leaving can be played twice without moving the focus to
    // another field.
    QFocusEvent leave(QEvent::FocusOut);
    {
        // The handler lives in its own block, so it is gone before the next leaving and cannot
        // answer the second register window.
        OnModal<TMasterRegisterForm> cancelled([](TMasterRegisterForm *r) { r->reject(); });
        QApplication::sendEvent(f.Sell.tax, &leave);
        ASSERT_TRUE(cancelled.answered()) << "leaving asks for a code";
    }
    // Closing the register without a choice does not bring the old code back. It stays at 0, which
    // is why the second leaving asks again.
    EXPECT_EQ(f.Sell.tax->CustomValue().toInt(), 0);
    // Discards the calls made so far, so that only those caused by the new code are counted below.
    procedureCalls(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_UPD_TAX"));
    QString chosenName;
    OnModal<TMasterRegisterForm> chosen([&chosenName](TMasterRegisterForm *r) {
        // The name has to be read while the register is open; it is then compared with the text
        // the edit shows.
        chosenName = r->q_list->FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
        QTest::mouseClick(r->b_ok, Qt::LeftButton);
    });
    QApplication::sendEvent(f.Sell.tax, &leave);
    ASSERT_TRUE(chosen.answered());
    const int chosenId = f.Sell.tax->CustomValue().toInt();
    EXPECT_GT(chosenId, 0);
    EXPECT_EQ(f.Sell.tax->text(), chosenName);
    // The option rows are told of the sell side's code only.
    const QList<QJsonObject> calls = procedureCalls(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_UPD_TAX"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].value(QStringLiteral("PSELL_TAX_ID")).toInt(), chosenId);
    // A null for the purchase side, so the server can tell that only the sell side's code changed.
    EXPECT_TRUE(calls[0].value(QStringLiteral("PPURC_TAX_ID")).isNull());
}

TEST_F(NcarOrderFormTest, WhatCannotBeOrderedIsRefusedWithItsTabAndTheRecordStays)
{
    // No brand in the main window: no window opens.
    dm->SetCurrentBrand(0, QString());
    // This handler is expected not to run; it is there to close the window should one open after
    // all, so that the test does not hang.
    OnModal<TfrmNcarOrder> opened([](TfrmNcarOrder *w) { w->reject(); }, 300);
    ShowNcarOrder(nullptr);
    EXPECT_FALSE(opened.answered());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kérem előbb válasszon márkát a főablakban!")});
    // Puts the brand back, since the window made next needs one to open and search.
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));

    TfrmNcarOrder f;
    f.show();
    chooseType(f);
    const int head = f.HeadId;
    // Asks the server and not the grid, so a refused extra is shown to have written nothing.
    const auto extraRows = [head] {
        return serverValue(
            QStringLiteral("select count(*) from ncar_options_price_tmp where head_id = %1 and options_type = 'E'")
                .arg(head));
    };
    // An extra needs the sell VAT code: its tab comes up.
    const int sellTax = f.Sell.tax->CustomValue().toInt();
    f.Sell.tax->SetCustomValue(0);
    // Another tab is brought to the front first; otherwise the sell tab might be on top already
    // and the check below would prove nothing.
    f.pctrlAdditionalDatas->setCurrentWidget(f.tsAdditionalOtherDatas);
    dialogs.clear();
    QTest::mouseClick(f.ButtonExtraIns, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Eladás - ÁFA kód kötelező!")});
    EXPECT_EQ(f.pctrlAdditionalDatas->currentWidget(), f.tsAdditionalSellDatas);
    EXPECT_EQ(extraRows(), QStringLiteral("0"));
    // Given back its code so that the following refusals have one cause each.
    f.Sell.tax->SetCustomValue(sellTax);

    // A registration tax without its VAT code stops the confirmation on its tab.
    f.dblcmbVehicleClass->SetKeyValue(0);
    const int regTax = f.RegVat.tax->CustomValue().toInt();
    f.RegVat.tax->SetCustomValue(0);
    // The VAT code is demanded only where there is a registration tax, so an amount is needed to
    // set the check off.
    f.ceREG_VAT_PRICE_NE->SetValue(100000);
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(f.ButtonRendelesOK, Qt::LeftButton);
    // The question whether to place the order and then the refusal, so the check runs after the
    // user has agreed.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().at(1), QStringLiteral("Ha van regisztrációs adó, Regadó ÁFA is kötelező!"));
    EXPECT_EQ(f.pctrlAdditionalDatas->currentWidget(), f.tsAdditionalRegVatDatas);
    f.RegVat.tax->SetCustomValue(regTax);
    // Both values go back to where they were; left as they are, they would stop the later
    // confirmations before the step each is meant for.
    f.ceREG_VAT_PRICE_NE->SetValue(0);

    OnModal<TfrmNcarTypeColor> picker([](TfrmNcarTypeColor *p) {
        QTest::mouseClick(p->ButtonRendelesIns, Qt::LeftButton);
        QTest::mouseClick(p->ButtonRendelesArOK, Qt::LeftButton);
    });
    f.cmbeColorButtonClick();
    ASSERT_TRUE(picker.answered());
    // A gross list price 11 off its net at 27 % asks; No writes nothing.
    const double gross = f.ceLIST_PRICE_FULL_BR->Value();
    // One beyond the difference of 10 that the question names as its limit, hence "11 > 10" in its
    // text.
    f.ceLIST_PRICE_FULL_BR->SetValue(gross + 11);
    dialogs.clear();
    dialogs.answerNext(mrYes);
    // Two answers in the order of the questions: yes to placing the order, no to going on in spite
    // of the difference.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(f.ButtonRendelesOK, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().at(1).contains(QStringLiteral("(Diff.: 11 > 10)"))) << dialogs.messages().at(1).toStdString();
    // The amounts read as money of the sell currency, grouped in thousands.
    const int sellDecimals =
        serverValue(QStringLiteral("select dec from currency where currency_id = %1").arg(f.Sell.currency->KeyValue().toInt()))
            .toInt();
    EXPECT_TRUE(dialogs.messages().at(1).contains(QStringLiteral("(%1)").arg(FormatMoneyValue(sellDecimals, gross + 11))))
        << dialogs.messages().at(1).toStdString();
    // The plain run of digits must not occur, which shows that the amount is grouped and not
    // merely present.
    EXPECT_FALSE(dialogs.messages().at(1).contains(QString::number(gross + 11, 'f', 0)));
    EXPECT_EQ(tempHeads(), QStringLiteral("1"));
    // The right gross price returns, so the next confirmation gets as far as the server.
    f.ceLIST_PRICE_FULL_BR->SetValue(gross);

    // The server's refusal of the write keeps the page and its record for another try.
    s_server->injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20900: A gyári keret betelt"), -20900,
                          QStringLiteral("NCAR_BASIC_DATAS_TMP_WRITE"));
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(f.ButtonRendelesOK, Qt::LeftButton);
    // Cleared before the first ASSERT, so a failing check cannot leave the fault in place for the
    // tests that follow.
    s_server->clearFaults();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().at(1).contains(QStringLiteral("A gyári keret betelt")));
    EXPECT_EQ(f.pctrlNcarOrder->currentWidget(), f.tsOrder);
    // The same head id and one record on the server: the user can confirm again without entering
    // the order a second time.
    EXPECT_EQ(f.HeadId, head);
    EXPECT_EQ(tempHeads(), QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vehicle_order where basic_type_id = 19801")),
              QStringLiteral("0"));
}

} // namespace
