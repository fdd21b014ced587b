// The part selection of the item forms against the reference server: the direct lookup
// and its acceptance modes, the part search window (its hook), the article data filled
// into real controls, supplier articles and their units, service menu packages, and the
// customer articles of supplier numbers.

#include "globaldatafixture.h"

#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"
#include "shell/partselection.h"

#include <QLabel>

namespace {

using shelltest::GlobalDataTest;

// An item form: part-number edit, name label, price, discount, tax, free stock and
// service minimum edits, a unit lookup over the data module's units and a locator.
struct ItemForm
{
    explicit ItemForm(Tdata_mod &dm)
    {
        context.partEdit = &part;
        context.nameLabel = &name;
        context.priceEdit = &price;
        context.discountEdit = &discount;
        context.taxEdit = &tax;
        context.freeEdit = &free;
        context.serviceMinEdit = &serviceMin;
        context.locatorLabel = &locator;
        units.SetListSource(dm.ds_art_unit());
        units.SetKeyField(QStringLiteral("art_unit_id"));
        units.SetListField(QStringLiteral("description"));
        context.unitLookup = &units;
    }
    TZComboEdit part;
    QLabel name, locator;
    TZCustomNumEdit price, discount, tax, free, serviceMin;
    TZDBLookupComboBox units;
    TItemFormContext context;
};

struct PartSearchFake
{
    PartSearchFake()
    {
        TNeighbourServices::PartSearchHook() = [this](TPartSearchRequest &request) {
            requests.append(request);
            request.partId = partId;
            request.serviceMenuPackageId = packageId;
            request.chosenNumber = number;
            return partId > 0 || packageId > 0;
        };
    }
    ~PartSearchFake() { TNeighbourServices::PartSearchHook() = {}; }
    QList<TPartSearchRequest> requests;
    int partId = 0, packageId = 0;
    QString number;
};

TEST_F(GlobalDataTest, TypedNumbersAreAcceptedByTheFormsMode)
{
    Tdata_mod &dm = start();
    const struct
    {
        const char *typed;
        int mode;
        bool accepted;
        int partId;
    } cases[] = {{"1K0615301AA", 0, true, 1}, {"1K0615301AA", 2, true, 1}, {"1K0615301AA", 1, false, 0},
                 {"3397007297", 1, true, 5},  {"3397007297", 0, false, 0}, {"1k0615301aa", -1, true, 1},
                 {"NINCS-ILYEN", 2, false, 0}};
    for (const auto &c : cases) {
        PartSearchFake search;
        ItemForm form(dm);
        form.part.setText(QString::fromLatin1(c.typed));
        server.requests(true);
        dm.SelectPartForItem(form.context, c.mode, TPartSelectOptions());
        const QList<QJsonObject> calls = procedureCalls(QStringLiteral("ARTICLE_DATAS"));
        ASSERT_FALSE(calls.isEmpty()) << c.typed;
        EXPECT_EQ(calls.first().value(QStringLiteral("first_search")).toString(), QStringLiteral("y"));
        EXPECT_EQ(calls.first().value(QStringLiteral("wnumber")).toString(), QString::fromLatin1(c.typed));
        EXPECT_EQ(search.requests.isEmpty(), c.accepted) << c.typed << " mode " << c.mode;
        if (c.accepted) {
            EXPECT_EQ(form.context.partId, c.partId) << c.typed;
            EXPECT_EQ(form.name.text().isEmpty(), false);
        } else {
            EXPECT_EQ(search.requests.first().partNumber, form.part.text().section(u' ', 0, 0));
        }
    }

    // Whatever is typed, "always_return_1" opens the search window without a lookup.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'always_return_1'"));
    dm.ReloadSysParamCache();
    PartSearchFake search;
    ItemForm form(dm);
    form.part.setText(QStringLiteral("1K0615301AA"));
    server.requests(true);
    dm.SelectPartForItem(form.context, 2, TPartSelectOptions());
    EXPECT_EQ(search.requests.size(), 1);
    const QList<QJsonObject> calls = procedureCalls(QStringLiteral("ARTICLE_DATAS"));
    ASSERT_EQ(calls.size(), 1); // only the reread after the window
    EXPECT_TRUE(calls.first().value(QStringLiteral("first_search")).isNull());
}

TEST_F(GlobalDataTest, ArticleDataFillTheItemForm)
{
    Tdata_mod &dm = start();
    {
        // Motor oil: stock part in litres, bought in millilitres, packed by 4 litres.
        ItemForm form(dm);
        form.part.setText(QStringLiteral("G052195M2"));
        dm.SelectPartForItem(form.context, 0, TPartSelectOptions());
        EXPECT_EQ(form.context.partId, 3);
        EXPECT_TRUE(form.context.stored);
        EXPECT_EQ(form.part.text(), QStringLiteral("G052195M2"));
        EXPECT_EQ(form.name.text(), QStringLiteral("Motorolaj 5W-30"));
        EXPECT_EQ(form.locator.text(), QStringLiteral("C-00-01"));
        EXPECT_DOUBLE_EQ(form.price.Value(), 4490.0);
        EXPECT_DOUBLE_EQ(form.tax.Value(), 27.0);
        EXPECT_EQ(form.context.taxId, 1);
        EXPECT_EQ(form.context.partGroupId, 1);
        EXPECT_EQ(form.context.dateTime, QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9)));
        TZRpcClientDBQuery *units = dm.q_art_unit();
        ASSERT_TRUE(units->Active());
        QList<QPair<QString, double>> rows;
        for (units->First(); !units->Eof(); units->Next())
            rows.append({units->FieldByName(QStringLiteral("description"))->AsString(),
                         units->FieldByName(QStringLiteral("mp"))->AsFloat()});
        const QList<QPair<QString, double>> expected{
            {dm.GetArtUnitName(2, 1), 1}, {dm.GetArtUnitName(3, 1), 0.001}, {dm.GetArtUnitName(2, 1), 4}};
        EXPECT_EQ(rows, expected);
        EXPECT_EQ(form.units.KeyValue().toInt(), 2);
    }
    {
        // A surcharge of 10% for the Győr branch goes into the price: 8990 * 1.1.
        ItemForm form(dm);
        form.context.customerId = 7;
        form.part.setText(QStringLiteral("3397007297"));
        dm.SelectPartForItem(form.context, 2, TPartSelectOptions());
        EXPECT_DOUBLE_EQ(form.price.Value(), 9889.0);
        EXPECT_DOUBLE_EQ(form.discount.Value(), 0.0);
        EXPECT_FALSE(form.context.stored);
    }
    {
        // A supplier's number that is no article: red, the supplier's unit, the tax fixed.
        ItemForm form(dm);
        form.part.setText(QStringLiteral("3397118983"));
        dm.SelectPartForItem(form.context, 2, TPartSelectOptions());
        EXPECT_EQ(form.context.partId, 0);
        // The demo wholesaler's part number.
        EXPECT_EQ(form.context.supplierId, 203);
        EXPECT_DOUBLE_EQ(form.price.Value(), 6120.0);
        EXPECT_EQ(form.part.palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_TRUE(form.tax.SoftDisabled());
        TZRpcClientDBQuery *units = dm.q_art_unit();
        ASSERT_EQ(units->RecordCount(), 1);
        EXPECT_EQ(units->FieldByName(QStringLiteral("description"))->AsString(), QStringLiteral("darab"));
    }
}

TEST_F(GlobalDataTest, SearchWindowChoicesAndEurocodeWarning)
{
    Tdata_mod &dm = start();
    {
        // A service menu package: its price and free quantity, counted as stock.
        PartSearchFake search;
        search.packageId = 1;
        ItemForm form(dm);
        form.part.setText(QStringLiteral("KIS SZERVIZ"));
        EXPECT_TRUE(dm.SelectPartForItem(form.context, 1, TPartSelectOptions()));
        EXPECT_DOUBLE_EQ(form.price.Value(), 29990.0);
        EXPECT_DOUBLE_EQ(form.free.Value(), 12.0);
        EXPECT_TRUE(form.context.stored);
        EXPECT_EQ(search.requests.first().partNumber, QStringLiteral("KIS"));
    }
    const struct
    {
        const char *eurocode;
        bool warned;
        const char *kept;
    } codes[] = {{"0102030", true, "123"}, {"000", false, ""}};
    for (const auto &c : codes) {
        serverSql(QStringLiteral("update article set eurocode = '%1' where art_id = 1")
                      .arg(QLatin1String(c.eurocode)));
        PartSearchFake search;
        search.partId = 1;
        search.number = QStringLiteral("1K0615301AA");
        ItemForm form(dm);
        form.context.warnEurocode = true;
        form.part.setText(QStringLiteral("FEKTARCSA"));
        dialogs.texts.clear();
        EXPECT_TRUE(dm.SelectPartForItem(form.context, 1, TPartSelectOptions()));
        EXPECT_EQ(form.context.partId, 1);
        EXPECT_EQ(form.context.fordEurocode, QString::fromLatin1(c.kept));
        EXPECT_EQ(dialogs.texts.size(), c.warned ? 1 : 0) << c.eurocode;
        if (c.warned) {
            EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("0102030")));
        }
    }
}

TEST_F(GlobalDataTest, SupplierNumbersBecomeArticlesWithTheirGroup)
{
    Tdata_mod &dm = start();
    int chooserCalls = 0;
    TNeighbourServices::PartGroupChooserHook() = [&](const TPartGroupChoice &request) {
        ++chooserCalls;
        // A new article's group may be made or changed in the register.
        EXPECT_TRUE(request.newAllowed && request.modifyAllowed);
        EXPECT_EQ(request.currentId, 0);
        return 2;
    };
    TZCustomNumEdit discount;
    int discountId = 0, marketingId = 0;
    // A part number of the demo's wholesaler (Autóalkatrész Nagyker), not of the own firm.
    const int id = dm.ResolveItemArticle(203, dunakanyarId(), QStringLiteral("3397118983"),
                                         &discount, discountId, marketingId);
    TNeighbourServices::PartGroupChooserHook() = {};
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_TRUE(dialogs.texts.contains(QStringLiteral("Choose part group for new item!")));
    EXPECT_GT(id, 5);
    const QJsonArray row = serverRow(QStringLiteral("select art_number, art_name, artgroup_id from article "
                                                    "where art_id = %1")
                                         .arg(id));
    EXPECT_EQ(row.at(0).toString(), QStringLiteral("3397118983"));
    EXPECT_EQ(row.at(1).toString(), QStringLiteral("Ablaktörlő lapát hátsó"));
    EXPECT_EQ(row.at(2).toInt(), 2);
    // Group 2 has the fleet partner's discount.
    EXPECT_EQ(discountId, 2);
    EXPECT_DOUBLE_EQ(discount.Value(), 15.0);
    // A number that is an article already needs no group.
    EXPECT_EQ(dm.InsertCustomerArticle(2, QStringLiteral("03L115562"), 0), 2);
    EXPECT_EQ(dm.InsertCustomerArticle(2, QStringLiteral("UJ-SZAM-1"), 0), -100);
}

} // namespace
