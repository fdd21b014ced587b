// The price-list plug-in's shared helpers: the table of cells, the timed action, the
// comparison counts, the name generators, the sessions offered as sources and the vehicle's
// describer.

#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/ade/adeuniformat.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoutils.h"
#include "plugins/pricelist/core/vchdataspace.h"
#include "plugins/pricelist/core/vchobjects.h"

#include <gtest/gtest.h>

namespace {

using namespace nuxo;

QVariantList Row(std::initializer_list<const char *> cells)
{
    QVariantList row;
    for (const char *c : cells)
        row << QString::fromUtf8(c);
    return row;
}

TEST(NuxoMatrix, CellsRowsAndBounds)
{
    TCustomMatrix m;
    QString s = "x";
    m.GetCell(3, 3, s); // nothing allocated: empty, no error
    EXPECT_EQ(s, "");
    m.LoadFromVariant(QVariantList{Row({"Octavia", "Style", "14000000"}), Row({"Fabia", "Essence", "8000000"})});
    EXPECT_EQ(m.Size(0), 3);
    EXPECT_EQ(m.Size(1), 2);
    EXPECT_EQ(m.Size(2), 0);
    EXPECT_EQ(m.Cell(1, 1), "Essence");
    QString found;
    EXPECT_EQ(m.FindInColumn("Fabia", 0, 0, found, 2), 1);
    EXPECT_EQ(found, "8000000");
    EXPECT_EQ(m.FindInColumn("Fabia", 0, 2, found, 2), -1);
    EXPECT_EQ(m.FindInColumn("Kamiq", 0, 0, found, 2), -1);
    int marker = 7;
    m.SetObject(2, 1, &marker);
    void *obj = nullptr;
    EXPECT_EQ(m.FindObjectInColumn("Fabia", 0, 0, obj, 2), 1);
    EXPECT_EQ(obj, &marker);
    try {
        m.Cell(3, 0);
        ADD_FAILURE() << "no error";
    } catch (const EMatrixError &e) {
        EXPECT_EQ(e.Code(), 1);
        EXPECT_TRUE(e.Message().contains("X: 3 Y: 0"));
        EXPECT_TRUE(e.Message().contains("W: 3 H: 2"));
    }
    QVariant v;
    m.ToVariant(v);
    EXPECT_EQ(v.toList()[1].toList()[0].toString(), "Fabia");
    m.ClearTexts();
    EXPECT_EQ(m.Cell(0, 0), "");

    // The first row gives the width; a longer row does not fit.
    TCustomMatrix ragged;
    EXPECT_THROW(ragged.LoadFromVariant(QVariantList{Row({"a", "b"}), Row({"c"}), Row({"d", "e", "f"})}), EMatrixError);
    TCustomMatrix converted;
    converted.LoadFromVariant(QVariantList{QVariantList{1.5, 2}},
                              [](const QVariant &x) { return QStringLiteral("<%1>").arg(x.toString()); });
    EXPECT_EQ(converted.Cell(0, 0), "<1.5>");

    QStringList lines;
    TCustomMatrix two;
    two.SetSize(2, 1);
    two.SetCell(1, 0, "B1");
    two.Dump("|   ", lines);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "|   -1\t0 (A)\t1 (B)\t");
    EXPECT_EQ(lines[1], "|   0\t\tB1\t");
    EXPECT_EQ(ColumnName(25), "Z");
    EXPECT_EQ(ColumnName(26), "AA");
}

TEST(NuxoVariants, ListsAreArrays)
{
    EXPECT_FALSE(VarHasValue(QVariant()));
    EXPECT_FALSE(VarHasValue(QVariant::fromValue(nullptr)));
    EXPECT_TRUE(VarHasValue(0));
    const QVariant table = QVariantList{QVariantList{1, 2, 3}, QVariantList{4, 5, 6}};
    EXPECT_TRUE(VarIsArrayValue(table));
    EXPECT_FALSE(VarIsArrayValue("abc"));
    EXPECT_EQ(VarHigh(table, 1), 1);
    EXPECT_EQ(VarHigh(table, 2), 2);
    EXPECT_EQ(VarLastIndex(table, 2), 2);
    EXPECT_EQ(VarLastIndex(5, 1), 0);
    QVariant a;
    VarArrayAppend(a, "x");
    VarArrayAppend(a, "y");
    EXPECT_EQ(a.toList(), QVariantList({"x", "y"}));
    QVariant scalar = 3;
    VarArrayAppend(scalar, "z");
    EXPECT_EQ(scalar, QVariant(3));
    int n = 0;
    CountVariantNodes(n, table, nullptr);
    EXPECT_EQ(n, 9);
}

TEST(NuxoTimedAction, EstimatesTheTimeToGo)
{
    QStringList texts;
    QList<int> sizes;
    ade::TADPostOffice office(nullptr, [&](ade::TADMessage &m) {
        if (auto *g = dynamic_cast<ade::TADGUIMessage *>(&m)) {
            texts << g->Details.Text;
            sizes << g->Details.Value;
        }
    });
    TTimedActionControl control(nullptr, &office);
    QVariantList nodes;
    for (int i = 0; i < 999; ++i)
        nodes << i;
    control.StartCounted(nodes, 0x11100007, 1, 10);
    EXPECT_EQ(control.Total(), 720);
    EXPECT_EQ(control.Size(), 720);
    control.EndAction();

    control.Start(1000, 0x11100007, 1000, 6);
    EXPECT_EQ(control.Size(), 1);
    EXPECT_EQ(control.RemainingText(), "00:00:06");
    texts.clear();
    ade::TADGUIMessageDetails d;
    for (int i = 0; i < 999; ++i)
        control.Step(d);
    EXPECT_TRUE(texts.filter("00:00:").isEmpty()); // only every 1000th step is told
    control.Step(d);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.last().endsWith("00:00:00"));
    control.EndAction();
}

TEST(NuxoCompareCounts, CountsTheChildrenByResult)
{
    TVchDataSpace space;
    auto *root = space.NewObject<ade::TADCompareObject>();
    auto *children = space.NewObject<ade::TADArray>();
    root->SetChildren(children);
    auto *left = space.NewObject<TVchModel>();
    auto *right = space.NewObject<TVchModel>();
    struct Child
    {
        int result;
        bool l, r;
    };
    const Child kids[] = {{0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {1, 1, 1}, {-2, 1, 0}, {-2, 1, 0}, {2, 1, 1}};
    for (const Child &k : kids) {
        auto *c = space.NewObject<ade::TADCompareObject>();
        if (k.l)
            c->SetObj(1, left);
        if (k.r)
            c->SetObj(2, right);
        c->SetResult(k.result); // pairing the sides resets the result
        children->Append(c);
    }
    TCompareResultBrowser b;
    b.Init(root);
    EXPECT_EQ(b.Total, 7);
    EXPECT_EQ(b.EqualCount, 3);
    EXPECT_EQ(b.NewCount, 2);
    EXPECT_EQ(b.OldCount, 0);
    RegisterNuxoPhrasers();
    ade::TADEUniversalFormater f;
    EXPECT_EQ(f.FormatObject(&b, true), "7: 3 E / 1 V / 2 N / 0 R");
}

TEST(NuxoNames, MotorAndColourCombinationNames)
{
    TXLMotorNameGenerator g;
    g.Set(1.6, 92, "TDCi", "M5", "FWD");
    EXPECT_EQ(g.Name(TZAOptions().XLMotorNameFormat), "1.6L TDCi [92 Le] M5");
    EXPECT_EQ(g.Name("$(gear) $(Volume)"), "FWD 1.6");
    EXPECT_EQ(TXLMotorNameGenerator::VolumeText(1.25), "1.25");
    EXPECT_EQ(TXLMotorNameGenerator::VolumeText(2), "2.0");
    EXPECT_EQ(TXLMotorNameGenerator::VolumeText(1.2), "1.2");
    EXPECT_EQ(TXLMotorNameGenerator::VolumeText(1.598), "1.60");

    TCCNameGenerator cc;
    cc.CarpetColor = "fekete";
    cc.CarpetPattern = "szövet";
    cc.ExteriorFill = "Holdfehér";
    const QString name = cc.Name();
    EXPECT_TRUE(name.contains("Holdfehér"));
    EXPECT_TRUE(name.contains("fekete"));
    EXPECT_TRUE(name.contains("(szövet)"));
}

TEST(NuxoSessions, SourcesBySystemName)
{
    TSessionList list;
    AddSession(list, "https://szerver:8443", "DEMO", "Bemutató");
    AddSession(list, "https://szerver:8443", "ELES", "Éles");
    EXPECT_EQ(FindBySystem(list, "ELES")->SessionName, "Éles");
    EXPECT_EQ(FindBySystem(list, "eles"), nullptr);
    EXPECT_EQ(AddCurrentSession(list, nullptr, {}), nullptr);
    RegisterNuxoPhrasers();
    ade::TADEUniversalFormater f;
    EXPECT_EQ(f.FormatObject(list[1].get(), true), "ELES (Éles)");
}

TEST(NuxoDescribers, VehicleDataAndModelName)
{
    RegisterNuxoPhrasers();
    TVchDataSpace space;
    auto *v = space.NewObject<TVehicle>();
    ade::TADEUniversalFormater f;
    EXPECT_EQ(f.FormatWith("$(ALLVCHDATA)", v), "incomplette object!");
    auto named = [&](auto *o, const char *name) {
        o->SetName(QString::fromUtf8(name));
        return o;
    };
    auto *brand = named(space.NewObject<TVchBrand>(), "ŠKODA");
    auto *model = named(space.NewObject<TVchModel>(), "Octavia");
    auto *type = named(space.NewObject<TVchType>(), "Style");
    auto *design = named(space.NewObject<TVchDesign>(), "Kombi");
    auto *motor = named(space.NewObject<TVchMotor>(), "1.5 TSI");
    auto *year = space.NewObject<TVchModelYear>();
    year->SetText("2026");
    auto *features = space.NewObject<TVchFeatures>();
    auto *tax = space.NewObject<TTax>();
    auto *ksh = space.NewObject<TKsh>();
    v->SetBrand(brand);
    v->SetModel(model);
    v->SetModelYear(year);
    v->SetVehicleType(type);
    v->SetDesign(design);
    v->SetMotor(motor);
    v->SetFeatures(features);
    v->SetTax(tax);
    v->SetRegTaxTax(tax);
    v->SetKsh(ksh);
    v->SetPrice(vch::PRICE_PRC, 80);
    v->SetPrice(vch::PRICE_NET, 100);
    v->SetPrice(vch::PRICE_GRS, 127);
    auto *feature = named(space.NewObject<TVchFeature>(), "Napfénytető");
    auto *a = space.NewObject<TVchAsgFeature>();
    a->SetFeature(feature);
    a->SetKind("E");
    a->SetPrice(afeat::PRICE_GRS, 500.5);
    features->Append(a);
    ASSERT_TRUE(v->AllRefsAssigned());
    const QString all = f.FormatWith("$(ALLVCHDATA)", v);
    EXPECT_TRUE(all.startsWith("ŠKODA\tOctavia\tStyle\tKombi\t1.5 TSI\t127\t0\t0\t20\t25\t\tNapfénytető\tE "))
        << all.toStdString();
    EXPECT_EQ(f.FormatWith("$(MODEL) / $(MARGIN_DN)", v), "Octavia / 25.00%");
    EXPECT_EQ(f.FormatWith("$(VM_NAME)", model), "Octavia");
}

} // namespace
