// The vehicle range's data space and data objects: tables, prices and margins, kinds, feature
// kinds, design names, fuels and model-year choice.

#include "plugins/pricelist/core/nuxoutils.h"
#include "plugins/pricelist/core/vchdataspace.h"
#include "plugins/pricelist/core/vchobjects.h"

#include <gtest/gtest.h>

namespace {

using namespace ade;
using namespace nuxo;

// The tables the vehicle data space adds to the framework's own.
QList<TADLogicalTable *> RangeTables(const TVchDataSpace &space)
{
    const int own = TActiveDataSpace().TableCount();
    QList<TADLogicalTable *> tables;
    for (int i = own; i < space.TableCount(); ++i)
        tables << space.Table(i);
    return tables;
}

TEST(VchDataSpace, RegistersFifteenTablesInOrderWithTheirFieldCounts)
{
    TVchDataSpace space;
    const QList<TADLogicalTable *> tables = RangeTables(space);
    ASSERT_EQ(tables.size(), 15);
    const QStringList names = {"VEHICLE", "FEAT_NOTE", "FEAT_GROUP", "BRAND", "MODEL", "MODELYEAR", "MOTOR", "DESIGN",
                               "TYPE", "FEATURE", "AFEATURE", "FEATURES", "KSH", "TAX", "FUEL"};
    const QList<int> counts = {20, 2, 3, 5, 6, 4, 11, 4, 8, 6, 15, 4, 5, 5, 5};
    for (int i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(tables[i]->Name(), names[i]);
        EXPECT_EQ(tables[i]->FieldCount(), counts[i]);
        // The key leads every table, so exchange-file headers and lines line up.
        EXPECT_TRUE(tables[i]->Field(0)->Has(ffKey));
        EXPECT_EQ(tables[i]->KeyField(), tables[i]->Field(0));
        EXPECT_EQ(space.TableOfClass(tables[i]->ObjClass()), tables[i]);
    }
    // Logical indexes do not follow positions.
    TADLogicalTable *years = space.TableOfClass(&TVchModelYear::StaticClass());
    EXPECT_EQ(years->Field(0)->Index(), 0);
    EXPECT_EQ(years->Field(1)->Index(), 5);
    EXPECT_EQ(years->Field(2)->Index(), 3);
    EXPECT_EQ(years->Field(3)->Index(), 4);
    EXPECT_EQ(years->FieldByIndex(modelyear::STR)->Name(), "MODELYEAR_STR");
    TADLogicalField *prc = space.TableOfClass(&TVehicle::StaticClass())->FieldByIndex(vch::PRICE_PRC);
    EXPECT_EQ(prc->Def().Decimals, 2);
    EXPECT_EQ(space.TableOfClass(&TVehicle::StaticClass())->FieldByIndex(vch::MARGIN_UP)->Def().Decimals, 6);
    EXPECT_TRUE(space.TableOfClass(&TVchFeatures::StaticClass())->FieldByIndex(feats::FILTER)->Has(ffFilter));
}

TEST(VchDataSpace, VehicleHasItsFieldObjectsInTableOrder)
{
    TVchDataSpace space;
    auto *v = space.NewObject<TVehicle>();
    ASSERT_EQ(v->Fields().Count(), 19);
    EXPECT_EQ(v->Fields().At(3)->LogicalField()->Index(), vch::TYPE);
    EXPECT_EQ(v->Fields().At(3)->LogicalField()->Name(), "VCH_TYPE_ID");
    EXPECT_NE(dynamic_cast<TADR_MoreToThis *>(v->RefByIndex(vch::FEATURES)), nullptr);
    EXPECT_NE(dynamic_cast<TADR_MasterDetail *>(v->RefByIndex(vch::KSH)), nullptr);
}

TEST(VchObjects, NetPriceKeepsTheMarginsInStepWithThePurchasePrice)
{
    TVchDataSpace space;
    auto *v = space.NewObject<TVehicle>();
    v->SetPrice(vch::MARGIN_UP, 10);
    const double dn = v->GetPrice(vch::MARGIN_DN);
    v->SetPrice(vch::PRICE_NET, 100);
    EXPECT_DOUBLE_EQ(v->GetPrice(vch::MARGIN_UP), 10);
    EXPECT_DOUBLE_EQ(v->GetPrice(vch::MARGIN_DN), dn);

    v->SetPrice(vch::PRICE_PRC, 80);
    v->SetPrice(vch::PRICE_NET, 100);
    EXPECT_NEAR(v->GetPrice(vch::MARGIN_DN), 25, 1e-9);
    EXPECT_NEAR(v->GetPrice(vch::MARGIN_UP), 20, 1e-9);
    v->SetPrice(vch::PRICE_GRS, 127);
    EXPECT_DOUBLE_EQ(v->GetPrice(vch::PRICE_GRS), 127);
    EXPECT_NEAR(v->GetPrice(vch::MARGIN_DN), 25, 1e-9);

    // Other indexes read 0 and write nothing.
    v->SetPrice(vch::KIND, 5);
    EXPECT_EQ(v->GetPrice(vch::KIND), 0);
    EXPECT_EQ(v->GetPrice(9), 0);

    auto *a = space.NewObject<TVchAsgFeature>();
    a->SetPrice(afeat::PRICE_PRC, 50);
    a->SetPrice(afeat::PRICE_NET, 100);
    EXPECT_NEAR(a->GetPrice(afeat::MARGIN_DN), 100, 1e-9);
    EXPECT_NEAR(a->GetPrice(afeat::MARGIN_UP), 50, 1e-9);
    const QString eoc = a->EocCode();
    a->SetPrice(vch::PRICE_REGTAX, 7);
    EXPECT_EQ(a->EocCode(), eoc);
}

TEST(VchObjects, MarginsBelowOneAreFractionsAndFromOneOnPercentages)
{
    EXPECT_DOUBLE_EQ(MarginFraction(0.5), 0.5);
    EXPECT_DOUBLE_EQ(MarginFraction(1), 0.01);
    EXPECT_DOUBLE_EQ(MarginFraction(25), 0.25);

    TVchDataSpace space;
    auto *v = space.NewObject<TVehicle>();
    // A margin up of 50 % is a cost margin of 100 %, whichever way it is stored.
    for (double given : {0.5, 50.0}) {
        v->SetPrice(vch::MARGIN_UP, given);
        EXPECT_DOUBLE_EQ(v->GetPrice(vch::MARGIN_UP), given);
        EXPECT_NEAR(v->GetPrice(vch::MARGIN_DN), 100, 1e-9);
    }
    v->SetPrice(vch::MARGIN_UP, 1);
    EXPECT_NEAR(v->GetPrice(vch::MARGIN_DN), (1 / 0.99 - 1) * 100, 1e-6); // a stored 1 is 1 %
    v->SetPrice(vch::MARGIN_DN, 25);
    EXPECT_NEAR(v->GetPrice(vch::MARGIN_UP), 20, 1e-9);
}

TEST(VchObjects, VehicleKindFromCodesAndNames)
{
    struct Case
    {
        const char *text;
        int kind;
    };
    const Case cases[] = {{"tgk", 1}, {"1", 1}, {"TGK", 1}, {"SZGK", 0}, {"0", 0}, {"xyz", 0},
                          {"TGKX", 0}, {"GK", 0}, {"", 0}};
    TVchDataSpace space;
    auto *v = space.NewObject<TVehicle>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        v->FieldByIndex(vch::KIND)->SetAsString(QString::fromLatin1(c.text));
        EXPECT_EQ(v->Kind(), c.kind);
        EXPECT_EQ(v->KindName(), c.kind ? "TGK" : "SZGK");
    }
    v->SetKind(1);
    EXPECT_EQ(v->FieldByIndex(vch::KIND)->GetAsString(), "1");
    v->SetKindText("xyz");
    EXPECT_EQ(v->FieldByIndex(vch::KIND)->GetAsString(), "1");
    v->SetKindText("szgk");
    EXPECT_EQ(v->FieldByIndex(vch::KIND)->GetAsString(), "0");
    v->SetKindText("tg");
    EXPECT_EQ(v->FieldByIndex(vch::KIND)->GetAsString(), "1");
}

TEST(VchObjects, PriceTextAddsTheRegistrationTaxOfPassengerCars)
{
    TVchDataSpace space;
    auto *v = space.NewObject<TVehicle>();
    EXPECT_EQ(v->PriceText(ptGross), "-");
    v->SetPrice(vch::PRICE_GRS, 1000);
    v->SetPrice(vch::PRICE_NET, 787.4);
    v->SetPrice(vch::PRICE_REGTAX, 200);
    v->SetKind(vkPassenger);
    EXPECT_EQ(v->PriceText(ptGross), "1200");
    EXPECT_EQ(v->PriceText(ptNet), "987");
    v->SetKind(vkCommercial);
    EXPECT_EQ(v->PriceText(ptGross), "1000");
    EXPECT_EQ(v->PriceText(ptNet), "787");

    auto *a = space.NewObject<TVchAsgFeature>();
    EXPECT_EQ(a->PriceText(ptGross), "-");
    a->SetPrice(afeat::PRICE_GRS, 127000);
    a->SetPrice(afeat::PRICE_NET, 100000.5);
    EXPECT_EQ(a->PriceText(ptGross), "127000");
    EXPECT_EQ(a->PriceText(ptNet), "100000.5");
}

TEST(VchObjects, SourceKindLettersSetTheAssignmentKind)
{
    struct Case
    {
        const char *given, *orig, *kind;
    };
    const Case cases[] = {{"ps", "PS", "S"}, {"P", "P", "E"}, {"WS", "WS", "S"}, {"W", "W", "E"},
                          {"PSX", "PSX", "E"}, {"Q", "S", "S"}, {"o", "O", "E"}, {"E", "E", "E"},
                          {"s", "S", "S"}, {"k", "K", "K"}, {"C", "C", "C"}};
    TVchDataSpace space;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        auto *a = space.NewObject<TVchAsgFeature>();
        a->SetOrigKind(QString::fromLatin1(c.given));
        EXPECT_EQ(a->OrigKind(), c.orig);
        EXPECT_EQ(a->Kind(), c.kind);
    }
    auto *a = space.NewObject<TVchAsgFeature>();
    a->SetKind("E");
    a->SetOrigKind("");
    EXPECT_EQ(a->OrigKind(), "");
    EXPECT_EQ(a->Kind(), "E");
    EXPECT_TRUE(a->IsOptional());
    EXPECT_FALSE(a->IsPackage());

    auto *f = space.NewObject<TVchFeature>();
    f->SetFeatType("E");
    a->SetFeature(f);
    a->SetOrigKind("K");
    EXPECT_EQ(f->FeatType(), "K");
    EXPECT_TRUE(a->IsKindK());
    a->SetOrigKind("PS");
    EXPECT_TRUE(a->IsPackage());
    EXPECT_TRUE(a->IsStandard());
    EXPECT_EQ(f->FeatType(), "K");
    a->SetOrigKind("W");
    EXPECT_TRUE(a->IsGroupW());
    EXPECT_FALSE(a->IsKindC());
}

TEST(VchObjects, DesignNameCarriesCaptionCodeAndNumber)
{
    struct Case
    {
        const char *name, *caption, *code;
        int number;
    };
    const Case cases[] = {{"Kombi|KB|3", "Kombi", "KB", 3}, {"Ferdehátú", "Ferdehátú", "", 0},
                          {"Szedán|SD", "Szedán", "", 0}, {"Kupé|CP|x", "Kupé", "CP", 0}, {"|C|12", "", "C", 12}};
    TVchDataSpace space;
    auto *d = space.NewObject<TVchDesign>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        d->SetName(QString::fromUtf8(c.name));
        EXPECT_EQ(d->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(d->Code(), QString::fromUtf8(c.code));
        EXPECT_EQ(d->Number(), c.number);
    }
}

TEST(VchObjects, FuelsByCodeAndByText)
{
    TVchDataSpace space;
    auto *f = space.NewObject<TFuel>();
    for (int code : {0, 10}) {
        f->FieldByIndex(fuel::CODE)->SetAsInteger(code);
        EXPECT_EQ(f->FieldByIndex(fuel::NAME)->GetAsString(), "n/a");
    }
    f->SetCode(2);
    EXPECT_EQ(f->FieldByIndex(fuel::NAME)->GetAsString(), "Diesel");
    f->SetCode(10);
    EXPECT_EQ(f->Code(), 2);
    f->SetKind(8);
    EXPECT_EQ(f->FieldByIndex(fuel::NAME)->GetAsString(), "Flexi-Fuel");
    EXPECT_TRUE(f->ObjectName().startsWith("Flexi-Fuel 9"));

    struct Case
    {
        const char *text;
        int kind;
    };
    const Case cases[] = {{"Diesel", 1}, {"Elektric", 0}, {"", 0}, {"DIZEL", 1}, {"p/lpg", 2}, {"Gaz", 3},
                          {"elektromos", 4}, {"HBRD", 5}, {"hi", 6}, {"eth", 7}, {"Flexi Fuel", 8}, {"petrol", 0},
                          {"kerozin", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FuelKindOfText(QString::fromLatin1(c.text)), c.kind);
    }
}

TEST(VchObjects, VehicleNamesFollowTheModelYearSwitch)
{
    TVchDataSpace space;
    auto *m = space.NewObject<TVchModel>();
    m->SetName("Octavia");
    auto *y1 = space.NewObject<TVchModelYear>();
    y1->SetText("2026");
    y1->SetModel(m);
    auto *y2 = space.NewObject<TVchModelYear>();
    y2->SetText("2027");
    y2->SetModel(m);
    EXPECT_NE(y1->ObjectName(), y2->ObjectName());
    auto *t = space.NewObject<TVchType>();
    t->SetName("Style");
    auto *d = space.NewObject<TVchDesign>();
    d->SetName("Kombi");
    auto *mo = space.NewObject<TVchMotor>();
    mo->SetName("1.5 TSI");
    TVehicle *v[2];
    TVchModelYear *years[2] = {y1, y2};
    for (int i = 0; i < 2; ++i) {
        v[i] = space.NewObject<TVehicle>();
        v[i]->SetModel(m);
        v[i]->SetModelYear(years[i]);
        v[i]->SetVehicleType(t);
        v[i]->SetDesign(d);
        v[i]->SetMotor(mo);
    }
    EXPECT_NE(v[0]->ObjectName(), v[1]->ObjectName());
    EXPECT_TRUE(v[0]->ObjectName().contains("Style"));

    TADLogicalField *yearField = space.TableOfClass(&TVehicle::StaticClass())->FieldByIndex(vch::MODELYEAR);
    TLogFieldDef def = yearField->Def();
    def.Flags = quint16(def.Flags & ~ffName);
    yearField->Redefine(def);
    EXPECT_EQ(v[0]->ObjectName(), v[1]->ObjectName());
    EXPECT_EQ(v[0]->ModelYear(), y1);
}

TEST(VchObjects, ModelYearsChosenByFlags)
{
    TVchDataSpace space;
    auto *m = space.NewObject<TVchModel>();
    m->SetName("Fabia");
    auto *other = space.NewObject<TVchModel>();
    other->SetName("Kamiq");
    auto newYear = [&](TVchModel *model, const char *text) {
        auto *y = space.NewObject<TVchModelYear>();
        y->SetText(QString::fromLatin1(text));
        y->SetModel(model);
        return y;
    };
    TVchModelYear *a = newYear(m, "2026");
    TVchModelYear *b = newYear(m, "2027");
    TVchModelYear *c = newYear(other, "2026");

    EXPECT_EQ(m->YearWithFlag(1, 0), nullptr);
    EXPECT_FALSE(m->FlagMatchingYear(nullptr, 1));
    EXPECT_FALSE(m->FlagMatchingYear(c, 1)); // the same text under another model is another year
    EXPECT_EQ(a->GetFlag(0), 0);
    EXPECT_TRUE(m->FlagMatchingYear(b, 1));
    EXPECT_EQ(m->YearWithFlag(1, 0), b);
    EXPECT_EQ(m->YearWithFlag(0, 0), a);
    EXPECT_EQ(other->YearWithFlag(1, 0), nullptr);
    a->SetFlag(1, 1);
    b->SetFlag(1, 1);
    EXPECT_EQ(m->YearWithFlag(1, 1), b);
    EXPECT_EQ(a->Model(), m);
}

TEST(VchObjects, FeaturesTypesNotesAndSums)
{
    TVchDataSpace space;
    auto *note = space.NewObject<TVchFeatNote>();
    note->SetName("csak automata váltóval");
    auto *f = space.NewObject<TVchFeature>();
    f->SetName("Napfénytető");
    EXPECT_EQ(f->DisplayName(), "Napfénytető");
    f->SetNote(note);
    EXPECT_EQ(f->DisplayName(), QStringLiteral("Napfénytető (%1)").arg(note->GetAsString()));
    EXPECT_EQ(note->DisplayText(), QStringLiteral("%1: csak automata váltóval").arg(note->GetAsString()));
    EXPECT_EQ(f->Note(), note);

    auto *list = space.NewObject<TVchFeatures>();
    EXPECT_EQ(list->FieldByIndex(feats::PRICE)->GetAsFloat(), 0);
    for (double gross : {120000.0, 35000.5}) {
        auto *a = space.NewObject<TVchAsgFeature>();
        a->SetFeature(f);
        a->SetPrice(afeat::PRICE_GRS, gross);
        list->Append(a);
    }
    EXPECT_DOUBLE_EQ(list->FieldByIndex(feats::PRICE)->GetAsFloat(), 155000.5);
    EXPECT_EQ(list->Item(1)->GetPrice(afeat::PRICE_GRS), 35000.5);

    auto *t = space.NewObject<TVchType>();
    auto *series = space.NewObject<TVchType>();
    t->SetAncestor(series);
    EXPECT_EQ(t->Ancestor(), series);
    t->SetAncestor(t);
    EXPECT_EQ(t->RefByIndex(type::ANCESTOR)->Target(), nullptr);

    auto *mo = space.NewObject<TVchMotor>();
    mo->SetGear("fwd");
    EXPECT_EQ(mo->Gear(), "FWD");
    mo->SetCcm(1498);
    EXPECT_EQ(mo->Ccm(), "1498");

    // A reference refuses an object of another class.
    auto *v = space.NewObject<TVehicle>();
    v->RefByIndex(vch::MODEL)->SetRefObject(t);
    EXPECT_EQ(v->RefByIndex(vch::MODEL)->Target(), nullptr);
    v->SetOrderable(true);
    EXPECT_TRUE(v->Orderable());
    v->SetOrderable(false);
    EXPECT_EQ(v->FieldByIndex(vch::ORDERABLE)->GetData(), QVariant(0));
}

TEST(NuxoUtils, IndexOfTextOptions)
{
    const QStringList items = {"PRICE_NET", "PRICE_GRS", "Margin"};
    EXPECT_EQ(IndexOfText("GRS", items, itContains), 1);
    EXPECT_EQ(IndexOfText("grs", items, itContains), -1);
    EXPECT_EQ(IndexOfText("grs", items, itContains | itUpperCase), 1);
    EXPECT_EQ(IndexOfText("", items, itContains | itUpperCase), -1);
    EXPECT_EQ(IndexOfText("Margin", items, 0), 2);
    EXPECT_EQ(IndexOfText("margin", items, 0), -1);
    EXPECT_EQ(IndexOfText("margin", items, itUpperCase), 2);
}

} // namespace
