// Writing a generated price list: the arrays the template's macros receive for a small range
// of two types (one the ancestor of the other), and the generation run around them.

#include "plugins/pricelist/core/excelobj.h"
#include "plugins/pricelist/core/exceltasks.h"
#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/core/nuxooptions.h"

#include "base/clock.h"
#include "fakeoffice.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace nuxo;
using namespace pricelisttest;
using ade::TADArray;

// A range held in the source's space; the vehicles of a type are those of the filter's type.
class TRangeSource : public TDataSourceEngine
{
public:
    // Shut down while the object is still a TRangeSource: once the base destructor runs, virtual
    // calls no longer reach the overrides below.
    ~TRangeSource() override { Shutdown(); }
    void PrepareModels() override {}
    void ReloadDocument(bool) override {}
    void LoadVehicles() override
    {
        // A fresh array on each call, so loading again does not add the same vehicles twice.
        Vehicles = DataSpace->NewObject<TADArray>();
        // The space holds objects of many classes, so the cast below picks out the vehicles. The
        // template vehicle itself is skipped, since it stands for the filter. Without a template
        // vehicle nothing matches and Vehicles stays an empty array, not a null pointer.
        const QList<ade::TADObject *> all = DataSpace->Objects();
        for (ade::TADObject *obj : all)
            if (auto *v = dynamic_cast<TVehicle *>(obj); v && v != TemplateVehicle && TemplateVehicle && v->VehicleType() == TemplateVehicle->VehicleType())
                Vehicles->Append(v);
    }

protected:
    std::unique_ptr<ade::TADEnvironment> CreateEnvironment() override { return std::make_unique<ade::TADEnvironment>(); }
    void DoOpen() override {}
    void DoClose() override {}
};

// Sets up an office double and a small range for each test. The office factory and the options are
// shared by the whole process, so both are saved before they are changed and put back afterwards;
// a test may therefore alter the global options freely.
class PriceListWriting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = TExcelObj::OfficeFactory();
        // The factory captures the fixture, so each office it makes writes to this fixture's log.
        // It must not outlive the test, which is why TearDown puts the earlier factory back.
        TExcelObj::OfficeFactory() = [this] { return std::unique_ptr<TOVAbstractOffice>(new TFakeOffice(log)); };
        GlobalOptions().AssignTo(m_options);
        // An empty order keeps a sort setting left in the process from deciding the sequences the
        // tests expect.
        GlobalOptions().SetPTSortOrder(QString());
        // Create comes before BuildRange, because the range is built in the source's data space.
        source.Create();
        BuildRange(*source.DataSpace);
    }
    void TearDown() override
    {
        TExcelObj::OfficeFactory() = m_previous;
        m_options.AssignTo(GlobalOptions());
    }

    // Ties a feature to a vehicle from both sides: the assignment points to the vehicle and the
    // vehicle's feature list holds the assignment. The vehicle must already have its Features
    // object, as the append goes through it.
    TVchAsgFeature *Assign(TVehicle *v, TVchFeature *f, const QString &kind, double gross)
    {
        auto *a = v->DataSpace()->NewObject<TVchAsgFeature>();
        a->SetOrigKind(kind);
        // A package keeps "P" as its original kind while its kind becomes "E". For the other
        // letters only the original kind is set here.
        if (kind == QLatin1String("P"))
            a->SetKind(QStringLiteral("E"));
        a->SetFeature(f);
        a->SetVehicle(v);
        a->SetPrice(afeat::PRICE_GRS, gross);
        v->Features()->Append(a);
        return a;
    }

    // Two types of the Octavia: the Ambition derives from the Active and adds leather seats.
    void BuildRange(ade::TActiveDataSpace &space)
    {
        auto *model = space.NewObject<TVchModel>();
        model->SetName(QStringLiteral("Octavia"));
        model->SetFootnote(QStringLiteral("Az árak az áfát tartalmazzák."));
        auto *year = space.NewObject<TVchModelYear>();
        year->SetText(QStringLiteral("2027"));
        year->SetModel(model);
        // The groups are expected in ID order, so safety is created before comfort; swapping the
        // two would swap the blocks the tests index.
        auto *safety = space.NewObject<TVchFeatGroup>();
        safety->SetName(QStringLiteral("Biztonság"));
        auto *comfort = space.NewObject<TVchFeatGroup>();
        comfort->SetName(QStringLiteral("Kényelem"));
        auto *note = space.NewObject<TVchFeatNote>();
        note->SetName(QStringLiteral("Kétzónás"));
        auto feature = [&](const QString &name, TVchFeatGroup *g) {
            auto *f = space.NewObject<TVchFeature>();
            f->SetName(name);
            f->SetGroup(g);
            return f;
        };
        abs = feature(QStringLiteral("ABS"), safety);
        climate = feature(QStringLiteral("Klíma"), comfort);
        // The only feature with a note, so it alone accounts for the notes expected at the end of
        // the sheets.
        climate->SetNote(note);
        leather = feature(QStringLiteral("Bőr ülés"), comfort);
        navi = feature(QStringLiteral("Navigáció"), comfort);
        // The package has no group, which covers the null case of the grouping, and its
        // description is expected as a row of its own below it.
        pack = feature(QStringLiteral("Téli csomag"), nullptr);
        pack->SetDescription(QStringLiteral("Fűthető ülések és kormány"));
        active = space.NewObject<TVchType>();
        active->SetName(QStringLiteral("Active"));
        active->SetOrder(1);
        active->SetModel(model);
        ambition = space.NewObject<TVchType>();
        ambition->SetName(QStringLiteral("Ambition"));
        ambition->SetOrder(2);
        ambition->SetModel(model);
        // The ancestor decides what the normal layout leaves out: equipment standard in the Active
        // is not repeated for the Ambition.
        ambition->SetAncestor(active);
        // Each vehicle gets a design and a motor of its own, so a test can change the gear of one
        // motor without touching the other vehicle.
        auto vehicle = [&](TVchType *t, const QString &motorName, double gross) {
            auto *v = space.NewObject<TVehicle>();
            auto *d = space.NewObject<TVchDesign>();
            d->SetName(QStringLiteral("Combi"));
            auto *m = space.NewObject<TVchMotor>();
            m->SetName(motorName);
            v->SetModel(model);
            v->SetModelYear(year);
            v->SetVehicleType(t);
            v->SetDesign(d);
            v->SetMotor(m);
            v->SetKind(vkPassenger);
            // Assign appends to this object, so it has to be set before any feature is assigned.
            v->SetFeatures(space.NewObject<TVchFeatures>());
            v->SetPrice(vch::PRICE_GRS, gross);
            return v;
        };
        // The Ambition first: the runs are ordered by the types' order, not by loading.
        TVehicle *v2 = vehicle(ambition, QStringLiteral("1.5 TSI"), 10000000);
        TVehicle *v1 = vehicle(active, QStringLiteral("1.0 TSI"), 8000000);
        // Standard in both types: the normal layout shows these two for the Active only, the
        // transit layout marks them in both columns.
        for (TVehicle *v : {v1, v2}) {
            Assign(v, abs, QStringLiteral("S"), 0);
            Assign(v, climate, QStringLiteral("S"), 0);
        }
        // 300000 here against 350000 for the Ambition: the differing prices force a price per type
        // instead of one for the row.
        Assign(v1, navi, QStringLiteral("E"), 300000);
        Assign(v2, leather, QStringLiteral("S"), 0);
        Assign(v2, navi, QStringLiteral("E"), 350000);
        // Only the Ambition has the package, so the Active's cell is expected to be "-".
        Assign(v2, pack, QStringLiteral("P"), 200000);
        vehicles = space.NewObject<TADArray>();
        vehicles->Append(v2);
        vehicles->Append(v1);
        // The Ambition's vehicle, also item 0 of the array; item 1 is the Active's.
        first = v2;
    }

    // The macros run, without their library and module.
    QStringList Names() const
    {
        // Section -1 is the text after the last dot, so "Lib.Module.Macro" gives "Macro"; a name
        // without a dot is kept whole.
        QStringList out;
        for (const QString &m : log.macros)
            out << m.section(QLatin1Char('.'), -1);
        return out;
    }

    // Flattens one level of a macro argument to text. A variant that holds no list gives an empty
    // result, and a null element gives an empty string.
    static QStringList Strings(const QVariant &v)
    {
        QStringList out;
        for (const QVariant &x : v.toList())
            out << x.toString();
        return out;
    }

    // The offices hold a reference to this log, so it has to outlive them.
    OfficeLog log;
    TRangeSource source;
    TVchFeature *abs = nullptr, *climate = nullptr, *leather = nullptr, *navi = nullptr, *pack = nullptr;
    TVchType *active = nullptr, *ambition = nullptr;
    TADArray *vehicles = nullptr;
    TVehicle *first = nullptr;
    TZAOptions m_options;

private:
    TExcelObj::TOfficeFactory m_previous;
};

TEST_F(PriceListWriting, TheNormalLayoutShowsWhatEachTypeAddsToItsSeries)
{
    TExcelObj excel;
    // The double throws from CallMacro while no document is open, so the workbook must exist
    // before anything is written.
    excel.NewWorkbook(QString());
    TExcelTasks tasks(source.DataSpace.get(), &excel, nullptr);
    WriteNormalPriceList(tasks, vehicles, {QStringLiteral("2027"), QStringLiteral("2027. 01. 01"), QStringLiteral("v3")});
    // Names and arguments are logged in step, so macroArgs[0] belongs to the type macro and
    // macroArgs[1] to the model macro. The assertion stops the test before those indexes are used
    // on a shorter log.
    ASSERT_EQ(Names(), QStringList({QStringLiteral("Delphi_Write_ST_Type"), QStringLiteral("Delphi_Write_ST_Model")}));

    const QVariantList types = log.macroArgs[0].value(0).toList();
    // One entry for each of the two types and a closing entry of numbers.
    ASSERT_EQ(types.size(), 3);
    const QVariantList activeEntry = types[0].toList(), ambitionEntry = types[1].toList();
    EXPECT_EQ(activeEntry[0].toString(), QStringLiteral("Active"));
    EXPECT_EQ(activeEntry[3].toString(), QString());
    EXPECT_EQ(ambitionEntry[0].toString(), QStringLiteral("Ambition"));
    EXPECT_EQ(ambitionEntry[3].toString(), QStringLiteral("Active"));
    const QVariantList car = activeEntry[1].toList().value(0).toList();
    // The design's name and the motor's name, joined by a space.
    EXPECT_EQ(car.value(0).toString(), QStringLiteral("Combi 1.0 TSI"));
    // Groups in ID order, rows as many as a type shows, two apart; the notes group last.
    const QVariantList activeBlock = activeEntry[2].toList();
    ASSERT_EQ(activeBlock.size(), 3);
    EXPECT_EQ(activeBlock[0].toList()[0].toString(), QStringLiteral("Biztonság"));
    // The first group starts at row 1. The fullest type shows one row in it and two more separate
    // the groups, so the next starts at 1 + 1 + 2 = 4. The comfort group is also one row tall,
    // which puts the notes at 4 + 1 + 2 = 7.
    EXPECT_EQ(activeBlock[0].toList()[1].toInt(), 1);
    EXPECT_EQ(Strings(activeBlock[0].toList()[2]), QStringList({QStringLiteral("ABS")}));
    EXPECT_EQ(activeBlock[1].toList()[1].toInt(), 4);
    EXPECT_EQ(Strings(activeBlock[1].toList()[2]), QStringList({climate->DisplayName()}));
    EXPECT_EQ(activeBlock[2].toList()[1].toInt(), 7);
    EXPECT_EQ(Strings(activeBlock[2].toList()[2]), QStringList({climate->Note()->DisplayText()}));
    // The Ambition shows only its leather seats: the rest is its ancestor's.
    const QVariantList ambitionBlock = ambitionEntry[2].toList();
    // The safety group stays in the Ambition's block with an empty list, so index 1 is the comfort
    // group for both types.
    EXPECT_TRUE(Strings(ambitionBlock[0].toList()[2]).isEmpty());
    EXPECT_EQ(Strings(ambitionBlock[1].toList()[2]), QStringList({QStringLiteral("Bőr ülés")}));
    EXPECT_EQ(types[2].toList(), QVariantList({1, 7}));

    // The model sheet: the package (no group sorts first), then the navigation whose prices
    // differ between the types.
    const QVariantList header = log.macroArgs[1].value(0).toList();
    ASSERT_EQ(header.size(), 7);
    EXPECT_EQ(header[0].toString(), QStringLiteral("Octavia"));
    EXPECT_EQ(header[2].toString(), QStringLiteral("v3"));
    EXPECT_EQ(header[4].toString(), QStringLiteral("GRS"));
    EXPECT_EQ(header[5].toString(), QStringLiteral("Az árak az áfát tartalmazzák."));
    EXPECT_EQ(header[6].toList().size(), 3);
    const QVariantList matrix = log.macroArgs[1].value(1).toList();
    ASSERT_EQ(matrix.size(), 5);
    EXPECT_EQ(Strings(matrix[0]), QStringList({QStringLiteral("Active"), QStringLiteral("Ambition")}));
    const QVariantList options = matrix[1].toList();
    // The navigation alone: the leather seats are standard equipment and the package has its own
    // part of the matrix.
    ASSERT_EQ(options.size(), 1);
    const QVariantList naviRow = options[0].toList();
    EXPECT_EQ(naviRow[1].toString(), QStringLiteral("Navigáció"));
    // Cell 2 is the price common to the row, empty here because the types' prices differ; cells 3
    // and 4 then carry a price each, not the "O" mark.
    EXPECT_EQ(naviRow[2].toString(), QString());
    EXPECT_NE(naviRow[3].toString(), naviRow[4].toString());
    EXPECT_NE(naviRow[3].toString(), QStringLiteral("O"));
    const QVariantList packages = matrix[2].toList();
    ASSERT_EQ(packages.size(), 2);
    EXPECT_EQ(packages[0].toList()[0].toInt(), 1);
    // From cell 3 on there is one cell per type, Active first. The package has a single price in
    // the range, so the Ambition gets the mark "O" instead of an amount.
    EXPECT_EQ(packages[0].toList().mid(3), QVariantList({QStringLiteral("-"), QStringLiteral("O")}));
    // The description is a separate, shorter row, told from the package row by 0 in its first cell
    // where the package has 1.
    EXPECT_EQ(packages[1].toList(), QVariantList({0, QStringLiteral("Fűthető ülések és kormány")}));
    EXPECT_TRUE(matrix[3].toList().isEmpty());
    EXPECT_EQ(Strings(matrix[4]), QStringList({climate->Note()->DisplayText()}));
}

TEST_F(PriceListWriting, TheTransitLayoutListsTheVehiclesByDriveAndOneColumnPerType)
{
    // The navigation is an option of the transit list; drives decide the vehicle lists.
    for (ade::TADObject *obj : source.DataSpace->Objects())
        if (auto *a = dynamic_cast<TVchAsgFeature *>(obj); a && a->Feature() == navi)
            a->SetOrigKind(QStringLiteral("O"));
    // The gear is given in small letters on purpose of the check below, where the heading is
    // expected as "RWD".
    first->Motor()->SetGear(QStringLiteral("rwd"));
    static_cast<TVehicle *>(vehicles->Items(1))->Motor()->SetGear(QStringLiteral("FWD"));
    TExcelObj excel;
    excel.NewWorkbook(QString());
    TExcelTasks tasks(source.DataSpace.get(), &excel, nullptr);
    WriteTransitPriceList(tasks, vehicles, {QStringLiteral("2027"), QString(), QString()});
    ASSERT_EQ(Names(), QStringList({QStringLiteral("Delphi_WritePricelist")}));
    const QVariantList list = log.macroArgs[0].value(0).toList();
    ASSERT_EQ(list.size(), 8);

    // A heading row is a kind and a text, while a data row is a kind and a list of lines, of which
    // the cells helper takes the first. value() gives an empty variant for a missing position, so
    // a short row fails a comparison instead of going out of bounds.
    auto heading = [](const QVariant &row) { return row.toList().value(1).toString(); };
    auto cells = [](const QVariant &row) { return Strings(row.toList().value(1).toList().value(0)); };
    const QVariantList cars = list[0].toList();
    // Two drives with three rows each: the drive, the type and its one vehicle.
    ASSERT_EQ(cars.size(), 6);
    EXPECT_EQ(heading(cars[0]), QStringLiteral("RWD"));
    EXPECT_EQ(heading(cars[1]), QStringLiteral("Ambition"));
    EXPECT_EQ(cells(cars[2]).mid(0, 3), QStringList({QStringLiteral("Ambition"), QStringLiteral("Combi"),
                                                     QStringLiteral("1.5 TSI")}));
    EXPECT_EQ(heading(cars[3]), QStringLiteral("FWD"));
    EXPECT_EQ(cars[5].toList()[0].toInt(), int(trFeature));
    // The columns follow the types' order, although the vehicle list above starts with the
    // Ambition.
    EXPECT_EQ(Strings(list[1]), QStringList({QStringLiteral("Active"), QStringLiteral("Ambition")}));

    const QVariantList standard = list[2].toList();
    // Two group headings and three standard features: ABS, leather seats and climate control.
    ASSERT_EQ(standard.size(), 5);
    EXPECT_EQ(standard[0].toList(), QVariantList({int(trGroup), QStringLiteral("Biztonság")}));
    // Unlike the normal layout, equipment shared with the ancestor is marked in the descendant's
    // column too.
    EXPECT_EQ(cells(standard[1]), QStringList({QStringLiteral("ABS"), QStringLiteral("S"), QStringLiteral("S")}));
    EXPECT_EQ(cells(standard[3]), QStringList({QStringLiteral("Bőr ülés"), QStringLiteral("-"), QStringLiteral("S")}));
    EXPECT_TRUE(list[3].toList().isEmpty());
    // Two prices: no row price, each type its own.
    const QVariantList options = list[4].toList();
    ASSERT_EQ(options.size(), 2);
    const QStringList naviCells = cells(options[1]);
    // The name, the row's price and one cell for each of the two types.
    ASSERT_EQ(naviCells.size(), 4);
    EXPECT_EQ(naviCells[1], QString());
    EXPECT_NE(naviCells[2], naviCells[3]);
    const QVariantList packs = list[6].toList();
    ASSERT_EQ(packs.size(), 3);
    EXPECT_EQ(packs[1].toList()[0].toInt(), int(trPackage));
    // The first two cells, name and row price, are skipped; what remains is one cell per type.
    EXPECT_EQ(cells(packs[1]).mid(2), QStringList({QStringLiteral("-"), QStringLiteral("O")}));
    EXPECT_EQ(packs[2].toList(), QVariantList({int(trDescription), QStringLiteral("Fűthető ülések és kormány")}));
    EXPECT_TRUE(list[7].toList().isEmpty());
    EXPECT_EQ(log.macroArgs[0].value(1).toList().value(6).toList().size(), 1);
}

TEST_F(PriceListWriting, WithoutFeatureGroupsNothingIsWritten)
{
    // A space of its own, without groups. The workbook is still opened, so an empty macro log
    // means that the writer called nothing, not that the double refused.
    TVchDataSpace empty;
    TExcelObj excel;
    excel.NewWorkbook(QString());
    TExcelTasks tasks(&empty, &excel, nullptr);
    WriteNormalPriceList(tasks, empty.NewObject<TADArray>(), {});
    EXPECT_TRUE(Names().isEmpty());
}

TEST_F(PriceListWriting, GenerationWritesTheTickedTypesIntoANumberedWorkbook)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GlobalOptions().SetPLWorkDir(dir.path());
    TNUXOPLGEngine engine;
    // The engine is local to this test while the source belongs to the fixture and lives longer,
    // so the link is cut again at the end.
    source.SetOwner(&engine);
    try {
        engine.GeneratePriceList();
        ADD_FAILURE() << "generated without a template";
    } catch (const ENUXOError &e) {
        EXPECT_EQ(e.Code(), nuxoerr::NoTemplate);
    }
    TTemplateSourceEngine templ(&engine);
    // The name is chosen before the file exists, so the next run fails with the same code as
    // having no template, but with the file's name as its message.
    templ.ChooseFile(dir.filePath(QStringLiteral("ZPLTemplate_01_typ.xlt")));
    try {
        engine.GeneratePriceList();
        ADD_FAILURE() << "generated from a missing template";
    } catch (const ENUXOError &e) {
        EXPECT_EQ(e.Code(), nuxoerr::NoTemplate);
        EXPECT_EQ(e.Message(), templ.FileName);
    }
    // An empty file is enough: the double only notes the template's name and does not read it.
    QFile t(templ.FileName);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.close();

    engine.Types = source.DataSpace->NewObject<TADArray>();
    engine.Types->Append(active);
    engine.Types->Append(ambition);
    // Nothing ticked: nothing written, nothing saved.
    EXPECT_TRUE(engine.GeneratePriceList().isEmpty());
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_TRUE(log.savedAs.isEmpty());

    // Flag 0 is the tick. With the Active alone ticked, the Ambition must stay out of the type
    // macro's argument although it is in Types.
    active->SetFlag(0, 1);
    // The day is taken from qiro's clock and not written out, so the expected name holds on
    // whatever day the test runs.
    const QString day = qiro::ClockNow().date().toString(QStringLiteral("yyyyMMdd"));
    const QString expected = dir.filePath(day + QStringLiteral("_Octavia_v01.xls"));
    EXPECT_EQ(engine.GeneratePriceList(), expected);
    EXPECT_EQ(log.savedAs, QStringList({expected}));
    ASSERT_EQ(Names().size(), 2);
    EXPECT_EQ(log.macroArgs[0].value(0).toList().size(), 2); // one type and the two counts

    // The next one of the day takes the next number.
    QFile taken(expected);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    EXPECT_EQ(engine.GeneratePriceList(), dir.filePath(day + QStringLiteral("_Octavia_v02.xls")));
    source.SetOwner(nullptr);
}

} // namespace
