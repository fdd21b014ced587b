// The colour, upholstery and extra pickers over the reference server: the type's options
// or every option of the kind, the typed gross price written net of the caller's VAT with
// the default sell currency, a direct pick at the list price, the deal's own extras left
// out, and a cancelled extra picker giving nothing back.

#include "../controls/controlstestsupport.h"
#include "../vehicles/vhcsalesfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "vehicles/sales/core/ncaroptionsql.h"
#include "vehiclesales/ordering/ncartypepickers.h"
#include "vehiclesales/ordering/orderingapi.h"

#include <QTest>

using choosertest::OnModal;
using vhcsalestest::VhcSalesSuite;

namespace {

// Every picker here works on deal 19401, which starts without options. What a pick wrote is then
// read straight from the deal's option rows, independently of the dialog.
class NcarTypePickersTest : public VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // Removes what an interrupted run may have left, since the deal is seeded under a fixed
        // id.
        cleanUp();
        seedDeal(19401, QStringLiteral("19401"), 0, 0);
        login();
    }
    void TearDown() override
    {
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    static void cleanUp()
    {
        // Covers the deal's own rows only. A test that writes to other tables has to clear them
        // itself.
        serverSql(QStringLiteral("delete from ncar_options_price where basic_data_id = 19401"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 19401"));
    }
    // The option rows of the deal: "name|net|gross|tax|currency", by name.
    static QString dealRows()
    {
        // Prices are rounded to whole numbers for comparison. A missing VAT or currency shows as a
        // dash and a missing price as nothing, so a row with only a name reads "Téli
        // csomag|||-|-". The inner select sorts by name to give the joined text a steady order.
        return serverValue(
            QStringLiteral("select group_concat(r, ';') from (select options_name || '|' || "
                           "cast(round(sell_price_ne) as integer) || '|' || "
                           "cast(round(sell_price_br) as integer) || '|' || ifnull(sell_tax_id, '-') || '|' "
                           "|| ifnull(sell_currency_id, '-') r "
                           "from ncar_options_price where basic_data_id = 19401 order by options_name)"));
    }
    static QStringList listedNames(TNcarOptionPicker *d)
    {
        // Walks the dialog's own dataset and leaves it past the last row. A caller that goes on to
        // pick must first put the current row back or locate another.
        QStringList names;
        for (d->mdOptions->First(); !d->mdOptions->Eof(); d->mdOptions->Next())
            names << d->mdOptions->FieldByName(QStringLiteral("OPTIONS_NAME"))->AsString();
        return names;
    }
};

TEST_F(NcarTypePickersTest, ATypedGrossPriceIsWrittenNetOfTheCallersVatInTheDefaultCurrency)
{
    QString current;
    bool priceStepShown = false;
    QStringList names;
    OnModal<TfrmNcarTypeColor> user([&](TfrmNcarTypeColor *d) {
        // The current name is read before the list is walked, because the walk moves the row that
        // this check is about.
        current = d->mdOptions->FieldByName(QStringLiteral("OPTIONS_NAME"))->AsString();
        const int row = d->mdOptions->RecNo();
        names = listedNames(d);
        // Returns to the remembered row, so that the pick applies to the colour the dialog opened
        // on.
        d->mdOptions->SetRecNo(row);
        QTest::mouseClick(d->ButtonRendelesIns, Qt::LeftButton);
        // The click does not write yet: it opens the price panel and locks the grid, so the row
        // cannot change while its price is typed.
        priceStepShown = d->PanelRendelesAr->isVisible() && !d->gridOptions->isEnabled();
        d->cueSellPriceBR->setFocus();
        // Selecting the whole content makes the typed digits replace the proposed price instead of
        // adding to it.
        d->cueSellPriceBR->selectAll();
        QTest::keyClicks(d->cueSellPriceBR, QStringLiteral("127000"));
        QTest::mouseClick(d->ButtonRendelesArOK, Qt::LeftButton);
    });
    // A name the list does not have leaves the first row current.
    EXPECT_TRUE(ChooseNcarTypeColor(nullptr, QStringLiteral("19401"), 1, 0, 1,
                                    QStringLiteral("Nincs ilyen szín"), false));
    ASSERT_TRUE(user.answered());
    // Exactly the two colours of the type are offered, although an unknown name was asked for.
    EXPECT_EQ(names, QStringList({QStringLiteral("Fagyfehér"), QStringLiteral("Mélyfekete")}));
    EXPECT_EQ(current, QStringLiteral("Fagyfehér"));
    EXPECT_TRUE(priceStepShown);
    // The colour has no VAT or currency of its own: 27 % of the caller, the default HUF.
    EXPECT_EQ(dealRows(), QStringLiteral("Fagyfehér|100000|127000|1|1"));
}

TEST_F(NcarTypePickersTest, WithoutATypeEveryLiveOptionOfTheKindIsTakenAtNoPrice)
{
    QStringList names;
    OnModal<TfrmNcarTypeCarpet> user([&](TfrmNcarTypeCarpet *d) {
        // The dialog opens on the upholstery named in the call. The position is kept over the
        // walk, otherwise Return would not pick that row.
        const int row = d->mdOptions->RecNo();
        names = listedNames(d);
        d->mdOptions->SetRecNo(row);
        d->tvOptions->setFocus();
        // Return in the grid takes the option at once, with no price step in between.
        QTest::keyClick(d->tvOptions, Qt::Key_Return);
    });
    EXPECT_TRUE(ChooseNcarCarpetWithoutType(nullptr, QStringLiteral("19401"), 1, true,
                                            QStringLiteral("Bőr, ében fekete")));
    ASSERT_TRUE(user.answered());
    // Without a type the list holds whatever live upholstery the reference data has, so single
    // names are checked and not the full list. The one marked (kifutott) must be missing.
    EXPECT_TRUE(names.contains(QStringLiteral("Szövet, antracit")));
    EXPECT_TRUE(names.contains(QStringLiteral("Bőr, ében fekete")));
    EXPECT_FALSE(names.contains(QStringLiteral("Szövet, homok (kifutott)")));
    // With no type there is no list price, so net and gross are 0, while VAT and currency are
    // still filled in.
    EXPECT_EQ(dealRows(), QStringLiteral("Bőr, ében fekete|0|0|1|1"));
}

TEST_F(NcarTypePickersTest, TheDealsExtrasAreLeftOutAndACancelGivesNothing)
{
    // The deal's own extra has just a name and a kind. It must vanish from the picker's list and
    // stay unchanged among the deal's rows.
    serverSql(QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id, options_type, "
                             "options_name) values (19401, 19401, 'E', 'Téli csomag')"));
    // The order of the cases matters. The cancelled one leaves the deal as it was; the second adds
    // Navigációs rendszer, after which a further case could no longer expect it among the offered
    // extras. Its prices agree at 27 percent: 248,001 x 1.27 = 314,961.27.
    const struct
    {
        const char *name;
        bool cancel;
        int sellTaxId;
        bool chosen;
        int optionId;
        const char *optionName, *rows;
    } cases[] = {
        {"cancelled", true, 1, false, 0, "", "Téli csomag|||-|-"},
        // Without a VAT rate the caller takes the net list price.
        {"direct pick without a VAT rate", false, 0, true, 19205, "Navigációs rendszer",
         "Navigációs rendszer|248001|314961|1|1;Téli csomag|||-|-"},
    };
    for (const auto &c : cases) {
        QStringList names;
        OnModal<TfrmNcarTypeExtra> user([&](TfrmNcarTypeExtra *d) {
            names = listedNames(d);
            // Walking the names left the dataset at its end, so the wanted extra is located again
            // before the button is pressed.
            d->mdOptions->Locate(QStringLiteral("OPTIONS_NAME"), QStringLiteral("Navigációs rendszer"), 0);
            if (c.cancel)
                d->reject();
            else
                QTest::mouseClick(d->ButtonRendelesIns, Qt::LeftButton);
        });
        TNcarTypeExtraChoice request;
        request.basicDataId = QStringLiteral("19401");
        request.basicTypeId = 1;
        request.sellTaxId = c.sellTaxId;
        // The request carries the answer back as well. Starting with a name in it shows that a
        // cancel really empties the field, and that a pick replaces it.
        request.optionName = QStringLiteral("Téli csomag");
        // With a direct pick the one click on the button both writes the option and closes the
        // dialog, so the callback has no price to confirm.
        request.directPick = true;
        request.insertAllowed = true;
        EXPECT_EQ(ChooseNcarTypeExtra(request), c.chosen) << c.name;
        ASSERT_TRUE(user.answered()) << c.name;
        EXPECT_EQ(names, QStringList({QStringLiteral("Navigációs rendszer")})) << c.name;
        EXPECT_EQ(request.optionId, c.optionId) << c.name;
        EXPECT_EQ(request.optionName, QString::fromUtf8(c.optionName)) << c.name;
        EXPECT_EQ(dealRows(), QString::fromUtf8(c.rows)) << c.name;
    }
}

// F1 in a picker opens its own page of the help.
TEST_F(NcarTypePickersTest, EachPickerOpensItsOwnHelpPage)
{
    FakeHelpViewer help;
    // Takes the common base of the three dialogs, so one helper serves them all. The reject closes
    // the dialog after F1 and is why every picker call below must return false.
    const auto pressHelp = [](TNcarOptionPicker *d) {
        d->tvOptions->setFocus();
        QTest::keyClick(d->tvOptions, Qt::Key_F1);
        d->reject();
    };
    const struct
    {
        const char *name, *page;
    } cases[] = {{"colour", "html/NcarTypeColor.html"},
                 {"upholstery", "html/NcarTypeKarpit.html"},
                 {"extra", "html/NcarTypeExtra.html"}};
    for (const auto &c : cases) {
        // The fake viewer lives through all three cases, so its record is emptied each time;
        // otherwise the check for exactly one page would fail from the second case on.
        help.shown.clear();
        const QString kind = QLatin1String(c.name);
        // The window class is a template argument of OnModal and each picker has its own call,
        // hence a branch per kind instead of more columns in the table.
        if (kind == u"colour") {
            OnModal<TfrmNcarTypeColor> user([&](TfrmNcarTypeColor *d) { pressHelp(d); });
            EXPECT_FALSE(ChooseNcarColorWithoutType(nullptr, QStringLiteral("19401"), 1, false, QString()));
            EXPECT_TRUE(user.answered()) << c.name;
        } else if (kind == u"upholstery") {
            OnModal<TfrmNcarTypeCarpet> user([&](TfrmNcarTypeCarpet *d) { pressHelp(d); });
            EXPECT_FALSE(ChooseNcarCarpetWithoutType(nullptr, QStringLiteral("19401"), 1, false, QString()));
            EXPECT_TRUE(user.answered()) << c.name;
        } else {
            OnModal<TfrmNcarTypeExtra> user([&](TfrmNcarTypeExtra *d) { pressHelp(d); });
            TNcarTypeExtraChoice request;
            request.basicDataId = QStringLiteral("19401");
            request.basicTypeId = 1;
            request.sellTaxId = 1;
            EXPECT_FALSE(ChooseNcarTypeExtra(request));
            EXPECT_TRUE(user.answered()) << c.name;
        }
        ASSERT_EQ(help.shown.size(), 1) << c.name;
        // Only the end of the path is compared, so the folder the help is opened from does not
        // matter.
        EXPECT_TRUE(help.shown.first().endsWith(QLatin1String(c.page))) << help.shown.first().toStdString();
    }
}

} // namespace

namespace {

// The equipment page's available options: the type's extras without those the head has, or
// every live option but colours and upholsteries without a type.
TEST_F(NcarTypePickersTest, TheOrderStillOffersTheOptionsItHasNoRowOf)
{
    // The fixture's cleanUp does not touch the temporary options, so this test clears its head at
    // the start and again at the end.
    serverSql(QStringLiteral("delete from ncar_options_price_tmp where head_id = 19402"));
    serverSql(
        QStringLiteral("insert into ncar_options_price_tmp (item_id, head_id, options_type, options_id, "
                       "options_name) values (19402, 19402, 'E', 19204, 'Téli csomag')"));
    // Opens the select into a memory table without any dialog and gives each row as "kind:name". A
    // type of 0 stands for no type, and a head of 0 has no option rows to leave out.
    const auto names = [](int type, int head) {
        TZMemTable table;
        OpenNcarOptionsSelectInto(table, qiro::vhc::BuildNcarOrderOptionsSelect(type, head));
        QStringList out;
        for (table.First(); !table.Eof(); table.Next())
            out << table.FieldByName(QStringLiteral("OPTIONS_TYPE"))->AsString() + u':' +
                       table.FieldByName(QStringLiteral("OPTIONS_NAME"))->AsString();
        return out;
    };
    // The type has two extras and the head already holds Téli csomag, so one is left. With head 0
    // both come back, which shows that the head's row made the difference.
    EXPECT_EQ(names(1, 19402), QStringList({QStringLiteral("E:Navigációs rendszer")}));
    EXPECT_EQ(names(1, 0),
              QStringList({QStringLiteral("E:Navigációs rendszer"), QStringLiteral("E:Téli csomag")}));
    // Without a type the head's own option must still be left out, and neither colours (C) nor
    // upholsteries (K) may appear. The kind stands first in each text, so its first letter is
    // enough to tell.
    const QStringList untyped = names(0, 19402);
    EXPECT_TRUE(untyped.contains(QStringLiteral("E:Navigációs rendszer")));
    EXPECT_FALSE(untyped.contains(QStringLiteral("E:Téli csomag")));
    for (const QString &n : untyped)
        EXPECT_FALSE(n.startsWith(u'C') || n.startsWith(u'K')) << n.toStdString();
    serverSql(QStringLiteral("delete from ncar_options_price_tmp where head_id = 19402"));
}

} // namespace
