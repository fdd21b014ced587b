// The plug-in's engines against the reference server: the database side loads the make's
// common data, the import compares a price list's models and vehicles with the database's and
// stores the differences, the export writes a range into an exchange set. The price-list side
// is an in-memory range built from the seeded one, as a read workbook would give it.

#include "skodarangefixture.h"

#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/core/corbaenv.h"
#include "plugins/pricelist/core/csvenv.h"
#include "plugins/pricelist/core/excelobj.h"
#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "rpc/rpcdataset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The titles of the engine's own actions as they begin, on the engine's post office.
struct EngineActionTitles
{
    // Listens on another post office through one of its own. The handler writes to titles, which
    // is constructed after office; that works because messages can arrive only once the
    // constructor's body has attached the office, when all members exist.
    explicit EngineActionTitles(ade::TADPostOffice *watched)
        : office(nullptr,
                 [this](ade::TADMessage &m) {
                     // Other kinds of message pass here too, so the cast may give null. Of the
                     // beginnings, only kinds whose upper 16 bits are 0x1110 are kept: 0x11100032
                     // passes, 0x11200001 would not.
                     auto *g = dynamic_cast<ade::TADGUIMessage *>(&m);
                     if (g && g->Code == ade::msg::ACTION_BEGIN && (g->Kind & 0xFFFF0000u) == 0x11100000u)
                         titles << QStringLiteral("%1 %2").arg(g->Kind, 0, 16).arg(g->Details.Text);
                 }),
          m_watched(watched)
    {
        office.Attach(watched);
    }
    // The watched office must outlive this object, and detaching comes before the members go, so
    // that no message reaches a handler whose titles are already destroyed.
    ~EngineActionTitles() { office.Detach(m_watched); }
    ade::TADPostOffice office;
    // One entry for each action begun, in order: the kind in hexadecimal, a space and the title,
    // as in "11100001 Loading".
    QStringList titles;

private:
    ade::TADPostOffice *m_watched;
};

} // namespace

namespace {

using namespace nuxo;
using ade::TADArray;
using ade::TADCompareObject;

using pricelisttest::kOctavia;
using pricelisttest::kSkoda;

// A document that is always there.
class TMemoryInfo : public TDataSourceInfo
{
public:
    TMemoryInfo(TNUXOEngine *owner, const QString &name) : TDataSourceInfo(owner), Name(name) {}
    // The objects are already in the data space, so the environment needs nothing from the info.
    void ApplyTo(ade::TADEnvironment *) override {}
    bool Choose(int) override { return true; }
    QString Caption() const override { return Name; }
    // The cast is reached only after the base class has found the two alike. Two separate infos
    // with equal names count as the same document, which is what the test with the same document
    // on both sides relies on.
    bool IsSame(const TDataSourceInfo *other) const override
    {
        return TDataSourceInfo::IsSame(other) && static_cast<const TMemoryInfo *>(other)->Name == Name;
    }
    QString Name;
};

// A range held in its data space: the models are every model there, the vehicles of a model
// those whose model (and, for the import source checking model years, the chosen year) match.
class TMemorySourceEngine : public TDataSourceEngine
{
public:
    // Shutdown is called here, while the overrides of this class can still be reached; in the base
    // class's destructor virtual calls would no longer arrive at DoClose and the others below.
    ~TMemorySourceEngine() override { Shutdown(); }
    // The kind of a workbook source, so the engines treat this range as a price list read from
    // Excel.
    int KindID() const override { return skExcel; }
    void PrepareModels() override { ++Prepared; }
    void ReloadDocument(bool) override {}
    // Builds a new array on each call. The array lives in the same space it collects from, and the
    // class check leaves it out along with everything else that is not a model.
    void LoadModels() override
    {
        Models = DataSpace->NewObject<TADArray>();
        for (ade::TADObject *obj : DataSpace->Objects())
            if (obj->InheritsFrom(TVchModel::StaticClass()))
                Models->Append(obj);
    }
    // Collects the vehicles of all selected models into one array, model by model, so a model that
    // is not in SelectedModels contributes nothing.
    void LoadVehicles() override
    {
        Vehicles = DataSpace->NewObject<TADArray>();
        // The list is taken once, after the result array was made, and then serves every selected
        // model.
        QList<ade::TADObject *> all = DataSpace->Objects();
        for (ade::TADObject *m : SelectedModels->ItemList()) {
            auto *model = static_cast<TVchModel *>(m);
            // The chosen year is the one whose flag 1 has the value 1. With the option off, or
            // with no year flagged, year is null and vehicles of every year are taken.
            TVchModelYear *year = GlobalOptions().CPCheckModelYear ? model->YearWithFlag(1, 1) : nullptr;
            for (ade::TADObject *obj : all) {
                // The space holds objects of many classes, so the cast picks out the vehicles.
                // Model and year are compared by pointer, which works because they belong to the
                // same data space.
                auto *v = dynamic_cast<TVehicle *>(obj);
                if (v && v->Model() == model && (!year || v->ModelYear() == year))
                    Vehicles->Append(v);
            }
        }
    }
    int Prepared = 0;

protected:
    // A plain environment is enough, as nothing is loaded through it.
    std::unique_ptr<ade::TADEnvironment> CreateEnvironment() override
    {
        return std::make_unique<ade::TADEnvironment>();
    }
    void DoOpen() override {}
    void DoClose() override {}
};

// Keeps both sides' engines and their infos for the length of a test; the job engine itself is a
// local of each test and is passed to the helpers.
class PriceListEngines : public pricelisttest::SkodaRangeTest
{
protected:
    // Both sides are freed before the base fixture tears down, so that no data source is still
    // alive by then.
    void TearDown() override
    {
        source.reset();
        target.reset();
        SkodaRangeTest::TearDown();
    }

    // The database as the import target, opened.
    void OpenDatabase(TNUXOEngine &engine)
    {
        // The order matters: the role is set before the owner, since the engine takes a side by
        // its role, and the info is chosen before it is handed over. Open comes last and may throw
        // ENUXOError; target then still exists with Opened false.
        target = std::make_unique<TDatabaseSourceEngine>();
        target->Create();
        target->Role = srImportTarget;
        dbInfo = std::make_unique<TDatabaseSourceInfo>(&engine);
        // A failed ASSERT leaves only this helper, not the test that called it, which is why
        // callers check Opened or the engine's state afterwards.
        ASSERT_TRUE(TDataSourceEngine::TryChoose(dbInfo.get(), srImportTarget));
        target->SetOwner(&engine);
        target->SetInfo(dbInfo.get());
        target->Open();
    }

    // The price list: the seeded Octavia range as the database holds it, read into the source's
    // space, the Style priced higher, a new Sportline and a model the database lacks.
    void OpenPriceList(TNUXOEngine &engine, int role)
    {
        auto *memory = new TMemorySourceEngine;
        source.reset(memory);
        source->Create();
        source->Role = role;
        // A passing space and environment, used just to read the rows. Both end with this
        // function, so the source works on what ImportObject brought into its own space.
        TVchDataSpace db;
        TCorbaEnv env;
        env.SetSession(session.get());
        db.SetEnvironment(&env);
        // For each vehicle the row is loaded first, then the objects it refers to, and only then
        // is it brought over, so that model, type, motor and the rest come with it.
        for (int id : {43001, 43002}) {
            auto *v = db.NewObject<TVehicle>();
            v->SetID(id);
            db.LoadObject(v, true);
            db.LoadReferences(v);
            source->DataSpace->ImportObject(v);
        }
        // env is declared after db and therefore destroyed first; without this line db would end
        // while still pointing to a dead environment.
        db.SetEnvironment(nullptr);
        // The import keeps the database's ID, so the Style can be found again by 43001.
        auto *style = static_cast<TVehicle *>(source->DataSpace->FindByID(&TVehicle::StaticClass(), 43001));
        // The one change to the Style: the comparison must report it as a variant, and the stored
        // row must then hold 14500000.
        style->SetPrice(vch::PRICE_GRS, 14500000);
        auto *octavia = style->Model();
        // The new vehicle shares brand, model, year, type, motor and taxes with the Style. Its
        // design, its empty feature set, its code and its prices are its own, so storing it must
        // also create the design.
        auto *sportline = source->DataSpace->NewObject<TVehicle>();
        auto *design = source->DataSpace->NewObject<TVchDesign>();
        design->SetName(QStringLiteral("Sportline"));
        sportline->SetBrand(style->Brand());
        sportline->SetModel(octavia);
        sportline->SetModelYear(style->ModelYear());
        sportline->SetVehicleType(style->VehicleType());
        sportline->SetMotor(style->Motor());
        sportline->SetDesign(design);
        sportline->SetTax(style->Tax());
        sportline->SetRegTaxTax(style->RegTaxTax());
        sportline->SetKind(vkPassenger);
        sportline->SetFeatures(source->DataSpace->NewObject<TVchFeatures>());
        sportline->SetManufacturingCode(QStringLiteral("NX54SL"));
        sportline->SetPrice(vch::PRICE_GRS, 16200000);
        sportline->SetPrice(vch::PRICE_REGTAX, 410000);
        // The Kamiq gets no vehicle, so it counts in a comparison of models but adds no row to an
        // export.
        auto *kamiq = source->DataSpace->NewObject<TVchModel>();
        kamiq->SetName(QStringLiteral("Kamiq"));
        kamiq->SetBrand(style->Brand());
        // The year the user chose for the Octavia.
        style->ModelYear()->SetFlag(1, 1);
        // The fixture keeps the info because the source receives a bare pointer to it, which must
        // stay valid after this function returns.
        info = std::make_unique<TMemoryInfo>(&engine, QStringLiteral("skoda_2026.xls"));
        source->SetOwner(&engine);
        source->SetInfo(info.get());
        source->Open();
    }

    QString Column(const QString &sql, int id)
    {
        TZRpcClientDBQuery q;
        q.SetSession(session.get());
        q.SetSql({sql});
        q.ParamByName(QStringLiteral("pid"))->value = id;
        q.Open();
        return q.RecordCount() ? q.Fields(0)->AsString() : QStringLiteral("<none>");
    }

    // Searches the direct children only and returns the first whose name contains the text, or
    // null if none does.
    static TADCompareObject *ChildNamed(TADCompareObject *compare, const QString &name)
    {
        for (int i = 0; i < compare->ChildCount(); ++i) {
            TADCompareObject *c = compare->Child(i);
            // A pair that exists on one side has a null object on the other, so the name comes
            // from side 1 if there is one and otherwise from side 2.
            ade::TADObject *obj = c->Obj(1) ? c->Obj(1) : c->Obj(2);
            if (obj && obj->ObjectName().contains(name))
                return c;
        }
        return nullptr;
    }

    // The infos must outlive the engines that point to them; TearDown sees to that by freeing the
    // engines first.
    std::unique_ptr<TDataSourceEngine> source, target;
    std::unique_ptr<TDataSourceInfo> info, dbInfo;
};

TEST_F(PriceListEngines, TheDatabaseSideLoadsTheChosenMakesCommonData)
{
    TNUXOImportEngine engine;
    OpenDatabase(engine);
    ASSERT_TRUE(target->Opened);
    EXPECT_EQ(dbInfo->Caption(), session->DatabaseName());

    TCommonDataEngine &common = *engine.CommonData;
    ASSERT_NE(common.Brand, nullptr);
    EXPECT_EQ(common.Brand->Name(), QStringLiteral("ŠKODA"));
    // The seeded make has two models, Octavia and Fabia, with three types between them. Years and
    // motors are checked against a lower limit only, so further rows there do no harm.
    EXPECT_EQ(common.Models->Count(), 2);
    EXPECT_EQ(common.Types->Count(), 3);
    EXPECT_GE(common.ModelYears->Count(), 2);
    EXPECT_GE(common.MotorTypes->Count(), 3);
    // The first index is the vehicle's kind, 0 for passenger and 1 for commercial; the second is
    // the tax's, where 1 is the registration tax. The null check must stop the test, since the
    // next line uses the pointer.
    ASSERT_NE(common.Taxes[0][0], nullptr);
    EXPECT_DOUBLE_EQ(common.Taxes[0][0]->FieldByIndex(tax::VALUE)->GetAsFloat(), 27);
    // The commercial kind has no registration tax: no such VAT is asked for.
    EXPECT_EQ(common.Taxes[1][1], nullptr);
    EXPECT_NE(common.Ksh[0], nullptr);
    EXPECT_EQ(common.Ksh[1], nullptr);
    EXPECT_EQ(target->GetModels()->Count(), 2);
    // Loaded again (as before a models comparison), the models' years and types are loaded
    // under the "Loading" action.
    {
        // The listener is attached only in this block, so the titles of the first opening are not
        // among those compared.
        EngineActionTitles actions(target->DataSpace->PostOffice());
        common.ResetCommonData();
        static_cast<TDatabaseSourceEngine *>(target.get())->LoadCommonData();
        EXPECT_EQ(actions.titles, QStringList{QStringLiteral("11100001 Loading")});
        EXPECT_EQ(common.Models->Count(), 2);
    }
    // Loaded again without a reset in between, the common data hold what the database holds
    // now, each object once.
    serverSql(QStringLiteral("update ncar_brand set brand = 'ŠKODA AUTO' where brand_id = %1").arg(kSkoda));
    // The name is changed, loaded and put back before anything is checked. The brand object keeps
    // what was read in between, so it must say "ŠKODA AUTO" although the row is restored;
    // unchanged counts show that nothing was added twice.
    static_cast<TDatabaseSourceEngine *>(target.get())->LoadCommonData();
    serverSql(QStringLiteral("update ncar_brand set brand = 'ŠKODA' where brand_id = %1").arg(kSkoda));
    EXPECT_EQ(common.Brand->Name(), QStringLiteral("ŠKODA AUTO"));
    EXPECT_EQ(common.Models->Count(), 2);
    EXPECT_EQ(common.Types->Count(), 3);

    // The brand and taxes reach another data space as existing clones, once.
    TVchDataSpace other;
    TVchBrand *b = common.GetBrand(&other);
    EXPECT_EQ(b->GetID().toInt(), kSkoda);
    EXPECT_EQ(b->State(), ade::dsExsisting);
    // A second request for the same space must return the clone already there, hence the
    // comparison of pointers.
    EXPECT_EQ(common.GetBrand(&other), b);
    common.GetAllTaxes(&other);
    EXPECT_NE(other.FindByID(&TTax::StaticClass(), 1), nullptr);

    // Closing the target empties the common data and leaves the session.
    auto *env = static_cast<TCorbaEnv *>(target->Environment.get());
    // The environment stays with the target after Close, which is why the same pointer can be
    // asked again below; only its session is taken away.
    EXPECT_NE(env->Session(), nullptr);
    target->Close();
    EXPECT_EQ(env->Session(), nullptr);
    EXPECT_EQ(common.Brand, nullptr);
    EXPECT_EQ(common.Models->Count(), 0);
    EXPECT_EQ(engine.State, 0);
    EXPECT_EQ(target->GetModels()->Count(), 0);
}

TEST_F(PriceListEngines, WithoutMakeOrTaxTheDatabaseRefusesToOpen)
{
    // brand and tax are the shared settings for the run, where a brand of -1 means that none is
    // preset. answer is the reply to the question, and a code of 0 means that the database must
    // open.
    struct Case
    {
        const char *name;
        int brand;
        int tax;
        int answer;
        int code;
    };
    // Two default makes: the user is asked (-2 answers the ŠKODA's position).
    serverSql(QStringLiteral("update ncar_brand set default_type = 'Y' where brand_id in (1, 43001)"));
    // The two tax cases have a preset brand, so they fail without a question. Cancelling (-1) and
    // a position beyond the list (9999) both end in NoBrand.
    const Case cases[] = {
        {"no default tax", kSkoda, -1, 0, nuxoerr::NoTax},
        {"unreadable tax", kSkoda, 999999, 0, nuxoerr::NoTax},
        {"brand question cancelled", -1, 1, -1, nuxoerr::NoBrand},
        {"brand question answered outside", -1, 1, 9999, nuxoerr::NoBrand},
        {"brand chosen", -1, 1, -2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The shared settings must be in place before the database is opened, as they are read
        // during opening.
        PluginShared().ActiveBrandId = c.brand;
        PluginShared().DefaultTaxIds[1][0] = c.tax;
        TNUXOImportEngine engine;
        int asked = 0;
        // The question arrives with the array of makes as its data, and the reply goes back on
        // that same array: flag 0 takes the position of the chosen make.
        engine.SetOnEngineEvent([&](TDataSourceEngine *, int code, void *data) {
            ASSERT_EQ(code, sqChooseBrand);
            ++asked;
            auto *brands = static_cast<TADArray *>(data);
            EXPECT_EQ(brands->Count(), 2);
            int answer = c.answer;
            // Runs only while the answer is still -2. If the ŠKODA is at position 1, answer
            // becomes 1 and the loop ends; the other answers skip it and are passed on as they
            // are.
            for (int i = 0; answer == -2 && i < brands->Count(); ++i)
                if (brands->Items(i)->GetID().toInt() == kSkoda)
                    answer = i;
            brands->SetFlag(0, answer);
        });
        try {
            OpenDatabase(engine);
            // Reached only when nothing was thrown, so it fails for each case that should have
            // been refused.
            EXPECT_EQ(c.code, 0) << "opened";
            EXPECT_EQ(engine.CommonData->Brand->Name(), QStringLiteral("ŠKODA"));
        } catch (const ENUXOError &e) {
            EXPECT_EQ(e.Code(), c.code);
        }
        EXPECT_EQ(target->Opened, c.code == 0);
        // With no preset brand the user is asked exactly once; with one, not at all, even if the
        // tax then stops the opening.
        EXPECT_EQ(asked, c.brand == -1 ? 1 : 0);
        // Frees the database side while the engine of this pass still exists.
        target.reset();
    }
}

TEST_F(PriceListEngines, TheDatabaseIsOnlyEverTheImportTarget)
{
    TNUXOImportEngine engine;
    TDatabaseSourceInfo dbSource(&engine);
    // The same info is refused or accepted by role alone; no side has to be open for that.
    EXPECT_FALSE(TDataSourceEngine::TryChoose(&dbSource, srImportSource));
    EXPECT_FALSE(TDataSourceEngine::TryChoose(&dbSource, srExportSource));
    EXPECT_TRUE(TDataSourceEngine::TryChoose(&dbSource, srImportTarget));

    // Objects a source makes stay clear of database rows' IDs.
    TDatabaseSourceEngine db;
    // Create is enough for the data space to give out IDs; no owner, info or opening is needed.
    db.Create();
    EXPECT_GE(db.DataSpace->NewObject<TVchModel>()->GetID().toInt(), TDataSourceEngine::kFirstObjectId);
}

TEST_F(PriceListEngines, ImportComparesModelsThenTheTickedModelsVehiclesAndStoresTheDifferences)
{
    // With this option on, only vehicles of the flagged model year are loaded from the price list.
    // The next one off means that vehicles found only in the database are kept.
    GlobalOptions().CPCheckModelYear = true;
    GlobalOptions().FNDeleteInvalidData = false;
    TNUXOImportEngine engine;
    QList<int> events;
    // Set before either side is opened, so that seReady, which comes with the opening of the
    // second side, is recorded.
    engine.SetOnStateChange([&](TNUXOEngine *, int code) { events << code; });
    OpenPriceList(engine, srImportSource);
    // One open side is not enough: the state stays 0 until the database is open too, and then
    // becomes 1.
    EXPECT_EQ(engine.State, 0);
    OpenDatabase(engine);
    ASSERT_EQ(engine.State, 1);
    EXPECT_TRUE(events.contains(seReady));

    // Models: Octavia on both sides, Kamiq only in the price list, Fabia only in the database.
    EngineActionTitles actions(engine.DataSpace->PostOffice());
    // Fills ModelsCompare with one child for each model found on either side.
    engine.CompareModels();
    TADCompareObject *models = engine.ModelsCompare;
    ASSERT_NE(models, nullptr);
    ASSERT_EQ(models->ChildCount(), 3);
    TADCompareObject *octavia = ChildNamed(models, QStringLiteral("Octavia"));
    ASSERT_NE(octavia, nullptr);
    // Sides is a sum: 1 for the price list and 2 for the database, so 3 means that the model is on
    // both.
    EXPECT_EQ(octavia->Sides(), 3);
    EXPECT_EQ(ChildNamed(models, QStringLiteral("Kamiq"))->Sides(), 1);
    EXPECT_EQ(ChildNamed(models, QStringLiteral("Fabia"))->Sides(), 2);

    // Vehicles of the ticked Octavia: the Style differs in price, the Sportline is new, the
    // Selection is equal.
    octavia->SetFlag(0, 1);
    engine.SetState(2);
    engine.CompareVehicles();
    ASSERT_EQ(engine.State, 4);
    EXPECT_TRUE(events.contains(seCompared));
    const TCompareResultBrowser &r = *engine.ResultBrowser;
    // The counts add up: one variant, one new and one equal vehicle make the total of three.
    EXPECT_EQ(r.Total, 3);
    EXPECT_EQ(r.VariantCount, 1);
    EXPECT_EQ(r.NewCount, 1);
    EXPECT_EQ(r.EqualCount, 1);

    engine.StoreDifferences();
    EXPECT_EQ(engine.State, 5);
    EXPECT_TRUE(events.contains(seStored));
    // Each step of the import begins its action under its own title.
    EXPECT_EQ(
        actions.titles,
        (QStringList{QStringLiteral("11100032 OPERATION_EXCEL_LOADMODELS"),
                     QStringLiteral("11100000 OPERATION_COMPARE"),
                     QStringLiteral("1110000a OPERATION_COMPARE"), QStringLiteral("1110000b ACTION_SYNC"),
                     QStringLiteral("1110000b ACTION_SYNC"), QStringLiteral("1110000c ACTION_CHECK")}));
    // The price given to the Style in OpenPriceList must have reached its existing row.
    EXPECT_EQ(Column("select sell_price_br from ncar_basic_type where basic_type_id = :pid", 43001), "14500000");
    // Here :pid is the model's ID: the new vehicle has no ID known to the test, so it is found by
    // its code.
    EXPECT_EQ(Column("select count(*) from ncar_basic_type where model_id = :pid and type_code = 'NX54SL'",
                     kOctavia),
              "1");
    // The search goes by name, so :pid gets 0 just to satisfy Column and rules out no real design.
    EXPECT_EQ(Column("select count(*) from ncar_design where design = 'Sportline' and design_id <> :pid", 0), "1");
    // The Style's features were equal: its assignments stay as they were.
    EXPECT_EQ(Column("select count(*) from ncar_options_price2 where basic_type_id = :pid", 43001), "3");
    // The Fabia was not ticked: its vehicle is untouched and still there.
    EXPECT_EQ(Column("select type_code from ncar_basic_type where basic_type_id = :pid", 43003), "PJ33BZ");
}

TEST_F(PriceListEngines, ANewCommercialVehicleArrivesWithoutRegistrationTax)
{
    TNUXOImportEngine engine;
    OpenPriceList(engine, srImportSource);
    TVehicle *sportline = nullptr;
    // The Sportline has no fixed ID, so it is looked for by its manufacturing code among all the
    // objects of the space.
    for (ade::TADObject *obj : source->DataSpace->Objects())
        if (auto *v = dynamic_cast<TVehicle *>(obj); v && v->ManufacturingCode() == QLatin1String("NX54SL"))
            sportline = v;
    ASSERT_NE(sportline, nullptr);
    // Only the kind changes, and it must change before the comparison. The registration tax and
    // its price stay on the object, so their absence from the stored row is due to the kind.
    sportline->SetKind(vkCommercial);
    OpenDatabase(engine);
    engine.CompareModels();
    ChildNamed(engine.ModelsCompare, QStringLiteral("Octavia"))->SetFlag(0, 1);
    engine.SetState(2);
    engine.CompareVehicles();
    engine.StoreDifferences();
    const QString where = QStringLiteral(" from ncar_basic_type where type_code = 'NX54SL' and model_id = :pid");
    // Kind 1 in this column is the commercial one.
    EXPECT_EQ(Column(QStringLiteral("select fajta") + where, kOctavia), "1");
    EXPECT_EQ(Column(QStringLiteral("select coalesce(reg_vat_price_ne, 'none')") + where, kOctavia), "none");
    EXPECT_EQ(Column(QStringLiteral("select coalesce(reg_vat_tax_id, 'none')") + where, kOctavia), "none");
}

TEST_F(PriceListEngines, VehiclesOnlyInTheDatabaseGoWhenTheOptionsSaySo)
{
    // The order counts: the first pass leaves the Selection in the database, so the second still
    // finds it there to delete.
    for (bool deleteInvalid : {false, true}) {
        SCOPED_TRACE(deleteInvalid);
        GlobalOptions().FNDeleteInvalidData = deleteInvalid;
        TNUXOImportEngine engine;
        OpenPriceList(engine, srImportSource);
        // The price list no longer offers the Selection.
        auto *selection = source->DataSpace->FindByID(&TVehicle::StaticClass(), 43002);
        ASSERT_NE(selection, nullptr);
        // Deleting the object also takes it out of its data space, so LoadVehicles no longer finds
        // it.
        delete selection;
        OpenDatabase(engine);
        engine.CompareModels();
        ChildNamed(engine.ModelsCompare, QStringLiteral("Octavia"))->SetFlag(0, 1);
        engine.SetState(2);
        engine.CompareVehicles();
        // The vehicle is counted as old in both passes; the option has its effect in storing, not
        // in comparing.
        EXPECT_EQ(engine.ResultBrowser->OldCount, 1);
        engine.StoreDifferences();
        EXPECT_EQ(Column("select count(*) from ncar_basic_type where basic_type_id = :pid", 43002),
                  deleteInvalid ? "0" : "1");
        // Both sides are freed while this pass's engine still exists, and the next pass opens new
        // ones.
        source.reset();
        target.reset();
    }
}

TEST_F(PriceListEngines, TheSameDocumentCannotBeBothSidesAndEachSideIsTakenOnce)
{
    TNUXOImportEngine engine;
    OpenPriceList(engine, srImportSource);
    TMemorySourceEngine second;
    second.Create();
    second.Role = srImportSource;
    try {
        // The price list already holds the source's place, so taking a second owner with the same
        // role must throw.
        second.SetOwner(&engine);
        ADD_FAILURE() << "a second source was taken";
    } catch (const ENUXOError &e) {
        EXPECT_EQ(e.Code(), nuxoerr::TwoEngines);
        EXPECT_EQ(e.Message(), QStringLiteral("Two Source Engine?"));
    }
    // Cleared directly instead of through SetOwner, as the engine never accepted this source.
    second.Owner = nullptr;

    TMemorySourceEngine other;
    other.Create();
    other.Role = srImportTarget;
    // A different object with the same name as the open price list's, which IsSame treats as the
    // same document.
    TMemoryInfo same(&engine, QStringLiteral("skoda_2026.xls"));
    other.SetOwner(&engine);
    other.SetInfo(&same);
    try {
        // The comparison of the two documents happens at opening: SetInfo accepts the info, and a
        // refused Open leaves the side closed and the engine at state 0.
        other.Open();
        ADD_FAILURE() << "opened the same workbook twice";
    } catch (const ENUXOError &e) {
        EXPECT_EQ(e.Code(), nuxoerr::SameSource);
    }
    EXPECT_FALSE(other.Opened);
    EXPECT_EQ(engine.State, 0);
    // Taken off the engine before the local objects go out of scope.
    other.SetOwner(nullptr);
}

TEST_F(PriceListEngines, ExportWritesEveryModelsVehiclesIntoAnExchangeSet)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TNUXOExportEngine engine;
    OpenPriceList(engine, srExportSource);
    auto csv = std::make_unique<TCSVSourceEngine>();
    csv->Create();
    csv->Role = srExportTarget;
    TCSVSourceInfo setInfo(&engine);
    const QString chosen = dir.filePath(QStringLiteral("skoda.vrx"));
    // Stands in for the file dialog and answers with the prepared path. It holds references to
    // locals of this test, so it is removed as soon as the choice is made.
    FileChooser() = [&](const QString &filter, const QString &, bool) {
        EXPECT_TRUE(filter.contains(QLatin1String("*.vrx")));
        return chosen;
    };
    ASSERT_TRUE(TDataSourceEngine::TryChoose(&setInfo, srExportTarget));
    FileChooser() = nullptr;
    EXPECT_EQ(setInfo.Caption(), QStringLiteral("skoda.vrx"));
    csv->SetOwner(&engine);
    csv->SetInfo(&setInfo);
    csv->Open();
    ASSERT_EQ(engine.State, 1);

    EngineActionTitles actions(engine.DataSpace->PostOffice());
    engine.Export();
    EXPECT_EQ(actions.titles, QStringList{QStringLiteral("11100046 OPERATION_EXPORT")});
    ASSERT_TRUE(QFile::exists(chosen));
    // The set's tables lie beside the chosen file and begin with its name: skoda.vrx leads to
    // skoda_vehicle.csv.
    QFile vehicles(dir.filePath(QStringLiteral("skoda_vehicle.csv")));
    ASSERT_TRUE(vehicles.open(QIODevice::ReadOnly));
    // Splitting at LF leaves a CR at each line's end and an empty piece after the last one, so the
    // lines are trimmed before the empty ones are left out. One header and three vehicles make 4.
    const QList<QByteArray> lines = vehicles.readAll().split('\n');
    // The header and the three Octavia vehicles (the Kamiq has none), each line ending CR LF.
    int rows = 0;
    for (const QByteArray &l : lines)
        rows += !l.trimmed().isEmpty();
    EXPECT_EQ(rows, 4);
    EXPECT_TRUE(vehicles.fileName().endsWith(QLatin1String(".csv")));
    csv->SetOwner(nullptr);
}

TEST_F(PriceListEngines, PriceListGenerationTakesOneSourceTheTypesOfAModelAndATemplate)
{
    TNUXOPLGEngine engine;
    QList<int> events;
    engine.SetOnStateChange([&](TNUXOEngine *, int code) { events << code; });
    OpenDatabase(engine);
    // This engine has a single data side: the database becomes its Source although OpenDatabase
    // gives it the import target's role, and it is ready at once, with no second side.
    EXPECT_EQ(engine.Source, target.get());
    EXPECT_EQ(engine.State, 1);
    EXPECT_TRUE(events.contains(sePLGReady));

    TADArray *models = engine.GetModels();
    ASSERT_NE(models, nullptr);
    EXPECT_EQ(models->Count(), 2);
    // The models are loaded once and kept: a second call returns the same array.
    EXPECT_EQ(engine.GetModels(), models);
    TVchModel *octavia = nullptr;
    for (ade::TADObject *m : models->ItemList())
        if (m->GetID().toInt() == kOctavia)
            octavia = static_cast<TVchModel *>(m);
    ASSERT_NE(octavia, nullptr);
    TADArray *types = engine.TypesOfModel(octavia);
    ASSERT_NE(types, nullptr);
    QStringList names;
    for (ade::TADObject *t : types->ItemList())
        names << static_cast<TVchType *>(t)->Name();
    // Sorted because the order in which the types arrive is not part of the check.
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("Selection"), QStringLiteral("Style")}));

    // The template registers itself and goes again; a cancelled dialog is its own code.
    {
        // The template registers in its constructor and leaves in its destructor, so the block's
        // end is what triggers the removal checked after it.
        TTemplateSourceEngine templ(&engine);
        EXPECT_EQ(engine.Template, &templ);
        EXPECT_EQ(events.last(), seTemplateSet);
        // An empty path is the answer of a cancelled dialog.
        FileChooser() = [](const QString &filter, const QString &, bool mustExist) {
            EXPECT_TRUE(filter.contains(QLatin1String("*.xlt")));
            EXPECT_TRUE(mustExist);
            return QString();
        };
        try {
            // An empty name makes ChooseFile ask through the dialog; a given name, as further
            // down, is taken without asking.
            templ.ChooseFile(QString());
            ADD_FAILURE() << "a cancelled dialog chose a template";
        } catch (const ENUXOError &e) {
            EXPECT_EQ(e.Code(), nuxoerr::TemplateCancelled);
        }
        FileChooser() = nullptr;
        templ.ChooseFile(QStringLiteral("ZPLTemplate_03_typ.xlt"));
        EXPECT_EQ(templ.FileName, QStringLiteral("ZPLTemplate_03_typ.xlt"));
    }
    EXPECT_EQ(engine.Template, nullptr);
    EXPECT_EQ(events.last(), seTemplateRemoved);

    // Closing the source drops its models and types.
    target->Close();
    EXPECT_EQ(events.last(), seDetached);
    EXPECT_EQ(engine.Types, nullptr);
    EXPECT_EQ(engine.Models, nullptr);
    target->SetOwner(nullptr);
    EXPECT_EQ(engine.Source, nullptr);
}

TEST_F(PriceListEngines, AWorkbookIsCheckedAndItsModelsComparedWithTheDatabases)
{
    pricelisttest::OfficeLog office;
    office.range = pricelisttest::PriceListRange(150);
    // The factory is shared by the whole program, so the earlier one is kept and put back at the
    // end.
    const TExcelObj::TOfficeFactory previous = TExcelObj::OfficeFactory();
    TExcelObj::OfficeFactory() = [&] { return std::unique_ptr<TOVAbstractOffice>(new pricelisttest::TFakeOffice(office)); };
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("skoda_2027.xls"));
    QFile f(book);
    // The file stays empty; the cells come from office.range through the fake office.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    {
        // The block ends the engine and the workbook while the fake factory and the log it writes
        // to are still in place.
        TNUXOImportEngine engine;
        auto workbook = std::make_unique<TExcelSourceEngine>();
        workbook->Create();
        workbook->Role = srImportSource;
        TExcelSourceInfo bookInfo(&engine);
        // The name is set directly, so no file dialog is involved.
        bookInfo.FileName = book;
        workbook->SetOwner(&engine);
        workbook->SetInfo(&bookInfo);
        workbook->Open();
        OpenDatabase(engine);
        ASSERT_EQ(engine.State, 1);

        // Check: the range is read and has no data errors.
        workbook->PrepareModels();
        EXPECT_EQ(engine.LogArray->Count(), 0);
        // Models: the workbook's Octavia pairs with the database's, the Fabia is the database's.
        engine.CompareModels();
        ASSERT_NE(engine.ModelsCompare, nullptr);
        ASSERT_EQ(engine.ModelsCompare->ChildCount(), 2);
        TADCompareObject *octavia = ChildNamed(engine.ModelsCompare, QStringLiteral("Octavia"));
        ASSERT_NE(octavia, nullptr);
        EXPECT_EQ(octavia->Sides(), 3);
        // Side 2 is the database's object, so it must carry the ID of the seeded row.
        EXPECT_EQ(octavia->Obj(2)->GetID().toInt(), kOctavia);
        EXPECT_EQ(ChildNamed(engine.ModelsCompare, QStringLiteral("Fabia"))->Sides(), 2);
        // bookInfo is declared after the workbook and would be destroyed first, so the workbook
        // that points to it is freed here.
        workbook.reset();
    }
    TExcelObj::OfficeFactory() = previous;
}

// A workbook whose office went away unnoticed is let go when its side is freed: the
// destructor raises nothing (which would end the program), and the job engine is told.
TEST_F(PriceListEngines, AWorkbookWhoseOfficeDiedUnnoticedIsLetGoQuietly)
{
    for (const bool officeGone : {true, false}) {
        SCOPED_TRACE(officeGone ? "office gone" : "workbook gone");
        // A new fake for each pass, so the count of closed workbooks starts afresh.
        pricelisttest::FakeOfficeScope office;
        ASSERT_TRUE(office.bookMade);
        office.log.range = pricelisttest::PriceListRange(150);
        TNUXOImportEngine engine;
        QList<int> events;
        engine.SetOnStateChange([&](TNUXOEngine *, int code) { events << code; });
        TExcelSourceInfo bookInfo(&engine);
        bookInfo.FileName = office.book;
        auto workbook = std::make_unique<TExcelSourceEngine>();
        workbook->Create();
        workbook->Role = srImportSource;
        workbook->SetOwner(&engine);
        workbook->SetInfo(&bookInfo);
        workbook->Open();
        ASSERT_TRUE(workbook->Opened);
        ASSERT_EQ(engine.Source, workbook.get());
        ASSERT_NE(office.last, nullptr);
        // The two passes differ here: either the application itself is gone, or it is there and
        // the workbook is lost. The engine is not told of either.
        if (officeGone)
            office.last->appOpen = false;
        else
            office.last->lost = true;
        EXPECT_NO_THROW(workbook.reset());
        EXPECT_EQ(engine.Source, nullptr);
        // Must stop the test when the list is empty, since last() needs at least one element.
        ASSERT_FALSE(events.isEmpty());
        EXPECT_EQ(events.last(), seDetached);
        // Nothing was closed in an office that is gone.
        EXPECT_EQ(office.log.closed, 0);
    }
}

TEST_F(PriceListEngines, AWorkbooksVehiclesAreComparedAndStoredIntoTheDatabase)
{
    GlobalOptions().CPCheckModelYear = true;
    GlobalOptions().FNDeleteInvalidData = false;
    // The motor names of the workbook as the database writes them.
    GlobalOptions().XLMotorNameFormat = QStringLiteral("$(VOLUME) $(NOTE) $(FORCE) LE $(TRANSMISSION)");
    pricelisttest::OfficeLog office;
    office.range = pricelisttest::OctaviaPriceList();
    const TExcelObj::TOfficeFactory previous = TExcelObj::OfficeFactory();
    TExcelObj::OfficeFactory() = [&] { return std::unique_ptr<TOVAbstractOffice>(new pricelisttest::TFakeOffice(office)); };
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("skoda_2027.xls"));
    QFile f(book);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    {
        TNUXOImportEngine engine;
        auto workbook = std::make_unique<TExcelSourceEngine>();
        workbook->Create();
        workbook->Role = srImportSource;
        TExcelSourceInfo bookInfo(&engine);
        bookInfo.FileName = book;
        workbook->SetOwner(&engine);
        workbook->SetInfo(&bookInfo);
        workbook->Open();
        OpenDatabase(engine);
        // The range has to be read before the models can be compared, and an entry in the log here
        // would mean that the later counts rest on faulty data.
        workbook->PrepareModels();
        ASSERT_EQ(engine.LogArray->Count(), 0);
        engine.CompareModels();
        TADCompareObject *octavia = ChildNamed(engine.ModelsCompare, QStringLiteral("Octavia"));
        ASSERT_NE(octavia, nullptr);
        octavia->SetFlag(0, 1);
        engine.SetState(2);
        engine.CompareVehicles();
        ASSERT_EQ(engine.State, 4);
        const TCompareResultBrowser &r = *engine.ResultBrowser;
        // One variant, one new and one old vehicle make up the total; nothing is equal in this
        // price list.
        EXPECT_EQ(r.Total, 3);
        EXPECT_EQ(r.VariantCount, 1);
        EXPECT_EQ(r.NewCount, 1);
        EXPECT_EQ(r.OldCount, 1);
        engine.StoreDifferences();
        EXPECT_EQ(Column("select sell_price_br from ncar_basic_type where basic_type_id = :pid", 43001), "14500000");
        // The new vehicle is found through its type's name, since the test knows no ID for it; the
        // join also shows that it was stored with the right type.
        EXPECT_EQ(Column("select count(*) from ncar_basic_type b join ncar_type t on t.car_type_id = b.car_type_id "
                         "where t.type = 'RS' and b.model_id = :pid",
                         kOctavia),
                  "1");
        // The RS type is new in the database.
        EXPECT_EQ(Column("select count(*) from ncar_type where type = 'RS' and model_id = :pid", kOctavia), "1");
        // Freed before bookInfo, to which it points, and while the fake office is still there to
        // be closed.
        workbook.reset();
    }
    TExcelObj::OfficeFactory() = previous;
}

} // namespace
