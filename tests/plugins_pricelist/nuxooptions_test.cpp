// The vehicle sort keys, the plug-in's options kept in the terminal profile on the reference
// server, the language object and the values the host hands the plug-in.

#include "chooserfixture.h"

#include "controls/zduallist.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/core/vchdataspace.h"
#include "plugins/pricelist/core/vchobjects.h"
#include "plugins/pricelist/core/vchsort.h"

#include <gtest/gtest.h>

namespace {

using namespace nuxo;

// A small range: vehicles with a motor, a design, a type and a net price each.
struct SortRange
{
    TVchDataSpace space;
    TFuel *Fuel(int code)
    {
        auto *f = space.NewObject<TFuel>();
        f->SetCode(code);
        return f;
    }
    TVehicle *Vehicle(const QString &design, qint64 ccm, qint64 le, double net, TFuel *fuel = nullptr)
    {
        auto *v = space.NewObject<TVehicle>();
        if (!design.isEmpty()) {
            auto *d = space.NewObject<TVchDesign>();
            d->SetName(design);
            v->SetDesign(d);
        }
        auto *m = space.NewObject<TVchMotor>();
        m->SetCcm(ccm);
        m->SetPowerLE(le);
        if (fuel)
            m->SetFuel(fuel);
        v->SetMotor(m);
        v->SetPrice(vch::PRICE_NET, net);
        return v;
    }
};

TEST(VchSort, OptionTextSelectsKnownNamesInOrder)
{
    TVehicleSortUtility sort;
    EXPECT_EQ(sort.AllItems().Count(), 20);
    sort.SetOptionText(" MOTOR_KIND_A motor_force_a,,PRICE_A ");
    ASSERT_EQ(sort.Selected().Count(), 2);
    EXPECT_EQ(sort.OptionText(), "MOTOR_KIND_A,PRICE_A");
    sort.SetOptionText("\"PRICE_D\", DESIGN_A,PRICE_D");
    EXPECT_EQ(sort.OptionText(), "PRICE_D,DESIGN_A,PRICE_D");
    sort.SetOptionText("   ");
    EXPECT_EQ(sort.Selected().Count(), 0);
    EXPECT_EQ(sort.OptionText(), "");

    EXPECT_EQ(SplitCommaText("a b,\"c, d\",,e,"), QStringList({"a", "b", "c, d", "", "e", ""}));
    EXPECT_EQ(sort.AllItems().FindItemByName("price_a"), nullptr);
    EXPECT_EQ(sort.AllItems().FindItemByName("PRICE_A")->FieldIndex, vch::PRICE_NET);
}

TEST(VchSort, ComparesVehiclesByTheChosenKeys)
{
    SortRange r;
    TVehicle *small = r.Vehicle("Kombi", 999, 90, 100.2);
    TVehicle *big = r.Vehicle("Kombi", 1598, 110, 100.4);
    TVehicle *dear = r.Vehicle("Ferdehátú", 1598, 110, 101);
    TVehicle *bare1 = r.Vehicle("", 1598, 110, 100);
    TVehicle *bare2 = r.Vehicle("", 1598, 110, 100);

    TVehicleSortUtility sort;
    EXPECT_EQ(sort.CompareVehicles(small, big), 0); // nothing chosen
    sort.SetOptionText("MOTOR_SIZE_A");
    EXPECT_GT(sort.CompareVehicles(small, big), 0); // the capacity is text: "999" after "1598"
    sort.SetOptionText("MOTOR_FORCE_A");
    EXPECT_LT(sort.CompareVehicles(small, big), 0);
    sort.SetOptionText("PRICE_A");
    EXPECT_EQ(sort.CompareVehicles(small, big), 0); // within one half
    EXPECT_LT(sort.CompareVehicles(bare1, dear), 0);
    sort.SetOptionText("PRICE_D");
    EXPECT_GT(sort.CompareVehicles(bare1, dear), 0);
    for (const char *key : {"DESIGN_A", "DESIGN_D"}) {
        SCOPED_TRACE(key);
        sort.SetOptionText(QString::fromLatin1(key));
        EXPECT_EQ(sort.CompareVehicles(bare1, bare2), 0);
        EXPECT_LT(sort.CompareVehicles(bare1, dear), 0);
        EXPECT_GT(sort.CompareVehicles(dear, bare1), 0);
    }
    sort.SetOptionText("DESIGN_D");
    EXPECT_LT(sort.CompareVehicles(small, dear), 0);
    sort.SetOptionText("PRICE_A,MOTOR_FORCE_D");
    EXPECT_GT(sort.CompareVehicles(small, big), 0);

    // Not a vehicle: equal.
    auto *d = r.space.NewObject<TVchDesign>();
    EXPECT_EQ(sort.CompareVehicles(d, small), 0);

    // The fuel is compared by the fuel object's ID, not by its code.
    TFuel *diesel = r.Fuel(2);
    TFuel *petrol = r.Fuel(1);
    TVehicle *p = r.Vehicle("Kombi", 1000, 80, 1, diesel);
    TVehicle *q = r.Vehicle("Kombi", 1000, 80, 1, petrol);
    sort.SetOptionText("MOTOR_KIND_A");
    ASSERT_LT(diesel->GetID().toInt(), petrol->GetID().toInt());
    EXPECT_LT(sort.CompareVehicles(p, q), 0);

    // Sorting an array of vehicles with the utility.
    auto *list = r.space.NewObject<TADArray>();
    for (TVehicle *v : {dear, small, big})
        list->Append(v);
    sort.SetOptionText("MOTOR_FORCE_A,DESIGN_A");
    list->SortWith([&](ade::TADObject *a, ade::TADObject *b) { return sort.CompareVehicles(a, b); });
    EXPECT_EQ(list->Items(0), small);
    EXPECT_EQ(list->Items(1), dear);
    EXPECT_EQ(list->Items(2), big);
}

TEST(VchSort, DialogListsTheFreeAndTheChosenKeys)
{
    choosertest::LanguageFileScope language(0);
    TVehicleSortUtility sort;
    sort.SetOptionText("MOTOR_KIND_A,PRICE_A");
    EXPECT_EQ(sort.Selected().At(1)->Caption(), "Nettó ár (növekvő)");
    TZDualListDialog dialog;
    sort.FillDialog(&dialog);
    EXPECT_EQ(dialog.SrcItems.size(), 18);
    EXPECT_EQ(dialog.DstItems, QStringList({"Motor fajta (növekvő)", "Nettó ár (növekvő)"}));
    EXPECT_TRUE(dialog.SrcItems.contains("Kivitel (csökkenő)"));
    EXPECT_FALSE(dialog.SrcItems.contains("Nettó ár (növekvő)"));

    // What the user chose in the dialog comes back as keys.
    dialog.DstItems = {"Nettó ár (csökkenő)", "Típus sorrend (növekvő)"};
    sort.ReadDialog(&dialog);
    EXPECT_EQ(sort.OptionText(), "PRICE_D,TYPE_ORDER_A");
}

TEST(NuxoOptions, DefaultsAndIndexesOutsideTheCategories)
{
    TZAOptions o;
    o.SetStorage(nullptr);
    EXPECT_EQ(o.PTSortOrder, "MOTOR_KIND_A,MOTOR_FORCE_A,DESIGN_A,PRICE_A");
    EXPECT_EQ(o.XLMotorNameFormat, "$(VOLUME)L $(NOTE) [$(FORCE) Le] $(TRANSMISSION)");
    EXPECT_TRUE(o.XLDir.endsWith('/'));
    EXPECT_EQ(o.GetColor(3), 47360u);
    EXPECT_EQ(o.GetColor(9), TZAOptions::kNoColor);
    o.SetColor(9, 5);
    o.SetColor(-1, 5);
    EXPECT_EQ(o.GetFont(9), nullptr);
    EXPECT_TRUE(o.GetFont(dlOldFeature)->Bold && o.GetFont(dlOldFeature)->StrikeOut);
    EXPECT_EQ(o.GetFont(dlOldFeature)->Color, 0x00FFFFu);
    EXPECT_EQ(o.GetFont(dlEqualFeature)->Face, "Arial");

    o.SetXLDir("/srv/arlista/");
    EXPECT_EQ(o.XLDir, "/srv/arlista/");
    o.SetDLDir("/srv/elteres");
    EXPECT_EQ(o.DLDir, "/srv/elteres/");

    QString name = "x";
    o.SetPTName(0, "nulla.xlt");
    o.GetPTName(0, name);
    EXPECT_EQ(name, "");
    o.SetPTName(5, "ot.xlt");
    EXPECT_EQ(o.PTNameCount(), 6);
    o.GetPTName(5, name);
    EXPECT_EQ(name, "ot.xlt");
    o.GetPTName(6, name);
    EXPECT_EQ(name, "");
    o.SetPTName(-1, "transit.xlt");
    o.GetPTName(-1, name);
    EXPECT_EQ(name, "transit.xlt");
    o.SetPTName(-2, "semmi.xlt");
    EXPECT_EQ(o.PTNameCount(), 6);

    TZAOptions copy;
    copy.SetStorage(nullptr);
    o.DLColors[1] = 77;
    o.AssignTo(copy);
    EXPECT_EQ(copy.PTNames, o.PTNames);
    EXPECT_EQ(copy.DLDir, "/srv/elteres/");
    EXPECT_EQ(copy.GetColor(1), 77u);
    copy.SetDefaults();
    EXPECT_EQ(copy.PTNameCount(), 0);

    EXPECT_EQ(o.CreateSortUtility(1)->OptionText(), "TYPE_ORDER_A,DESIGN_A,PRICE_A");
    EXPECT_EQ(o.CreateSortUtility(0)->OptionText(), o.PTSortOrder);
    EXPECT_EQ(o.CreateSortUtility(2)->OptionText(), "");
}

TEST(NuxoShared, StartsWithoutHostValues)
{
    ResetPluginShared();
    EXPECT_EQ(TranslateName("KSH_NUMBER", 7, 1), "");
    EXPECT_EQ(PluginShared().DefaultTaxIds[0][0], -1);
    EXPECT_EQ(PluginShared().DefaultTaxIds[1][1], -1);
    EXPECT_EQ(PluginShared().DefaultKshIds[1], -1);
    EXPECT_EQ(PluginShared().Session, nullptr);
    SetNameTranslator([](const QString &field, int id, int lang, QString &text, int, void *) {
        text = QStringLiteral("%1/%2/%3").arg(field).arg(id).arg(lang);
    });
    EXPECT_EQ(TranslateName("KSH_NUMBER", 7, 1), "KSH_NUMBER/7/1");
    PluginShared().DefaultTaxIds[0][0] = 3;
    ResetPluginShared();
    EXPECT_EQ(TranslateName("KSH_NUMBER", 7, 1), "");
    EXPECT_EQ(PluginShared().DefaultTaxIds[0][0], -1);

    TZAOptions o;
    o.SetStorage(nullptr);
    TCRLangCommObject lang;
    int changes = 0;
    lang.OnChange = [&](TCRLangCommObject *) { ++changes; };
    o.OHLangID = 4;
    lang.SetOptions(&o);
    EXPECT_EQ(changes, 1);
    lang.SetLanguageID(1);
    EXPECT_EQ(o.OHLangID, 1);
    EXPECT_EQ(changes, 2);
    {
        choosertest::LanguageFileScope language(0);
        EXPECT_EQ(lang.GetLanguageID(), 0);
        EXPECT_EQ(lang.LanguageData(), language.source.get());
        QString name;
        lang.GetLanguageName(name);
        EXPECT_FALSE(name.isEmpty());
    }
}

class NuxoOptionsProfile : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    QString Stored(const QString &key)
    {
        return dm->ProfileReadString(QString::fromLatin1(TZAOptions::kSection), key, QStringLiteral("<none>"));
    }
};

TEST_F(NuxoOptionsProfile, SavedSettingsComeBackFromTheServer)
{
    TZAOptions o;
    o.SetXLDir("/home/arlista");
    o.XLUseWorkDir = true;
    o.CPCheckModelYear = false;
    o.SetColor(dlEqualType, 0);     // black: a stored 0 reads as the default
    o.SetColor(dlNewType, 0x123456);
    o.SetPTName(5, "ZPLTemplate_5.xlt");
    TZAFont f;
    f.Face = "DejaVu Sans";
    f.Size = 10;
    f.Color = 0xFF;
    f.Bold = true;
    f.StrikeOut = true;
    o.SetFont(dlEqualType, f);
    o.PTSortOrder = "PRICE_D";
    o.Save();

    EXPECT_EQ(Stored("XL_DIR"), "/home/arlista/");
    EXPECT_EQ(Stored("PT_NAME_ITEM_5"), "ZPLTemplate_5.xlt");
    EXPECT_EQ(Stored("PT_NAME_ITEM_0"), "<none>");
    EXPECT_EQ(dm->ProfileReadInteger(QString::fromLatin1(TZAOptions::kSection), "PT_NAME_COUNT", -1), 6);
    EXPECT_EQ(Stored("DL_FONT_1_FACE"), "DejaVu Sans");

    TZAOptions back;
    back.Load();
    EXPECT_EQ(back.XLDir, "/home/arlista/");
    EXPECT_TRUE(back.XLUseWorkDir);
    EXPECT_FALSE(back.CPCheckModelYear);
    EXPECT_EQ(back.GetColor(dlEqualType), 0xFFFFFFu);
    EXPECT_EQ(back.GetColor(dlNewType), 0x123456u);
    EXPECT_EQ(back.PTNameCount(), 6);
    EXPECT_EQ(back.PTNames[5], "ZPLTemplate_5.xlt");
    EXPECT_EQ(back.PTNames[4], "");
    EXPECT_EQ(*back.GetFont(dlEqualType), f);
    EXPECT_EQ(back.PTSortOrder, "PRICE_D");
    EXPECT_EQ(back.PTSortOrderTransit, "TYPE_ORDER_A,DESIGN_A,PRICE_A");
}

TEST_F(NuxoOptionsProfile, FontsWithoutStoredKeysLoseTheirStyles)
{
    TZAOptions o;
    ASSERT_TRUE(o.GetFont(dlHeader)->Bold);
    o.Load();
    for (int i = 0; i < dlCategoryCount; ++i) {
        SCOPED_TRACE(i);
        const TZAFont *f = o.GetFont(i);
        EXPECT_FALSE(f->Bold || f->Italic || f->Underline || f->StrikeOut);
        EXPECT_EQ(f->Face, "Arial");
    }
    EXPECT_EQ(o.GetFont(dlNewFeature)->Color, 0x00FF00u);
    EXPECT_TRUE(o.FNDeleteInvalidData);
    EXPECT_EQ(o.OHLangID, 2);
}

} // namespace
