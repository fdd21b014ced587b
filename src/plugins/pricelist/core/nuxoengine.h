#pragma once
// The engines of the price-list plug-in. A source engine is one side of a run (a price-list
// workbook, the dealer database or an exchange-file set): it owns that side's data space and
// storage environment and loads the side's models and vehicles. The job engines (import and
// export) drive two sides: they compare the models, then the vehicles of the ticked models,
// and store the differences into the target, or copy every model's vehicles into an exchange
// set. The common data holds what both sides of a run share (the make, the default taxes and
// KSH codes and the database's own lists), so that a workbook's vehicles link to the
// database's objects.

#include "plugins/pricelist/core/nuxoutils.h"
#include "plugins/pricelist/core/vchdataspace.h"
#include "plugins/pricelist/core/vchobjects.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace ade {
class TADCompareObject;
class TADPostOffice;
} // namespace ade

namespace nuxo {

class TNUXOEngine;
class TDataSourceEngine;
class TCorbaEnv;
class TCSVEnv;

// Error codes of the engines (ENUXOError).
namespace nuxoerr {
constexpr int WrongEnvironment = 0x100001, SameSource = 0x100002, NoScript = 0x100003,
              UnsupportedScript = 0x100004, NoBrand = 0x100008, TemplateCancelled = 0x10000A,
              DataErrors = 0x10000B, NoTemplate = 0x10000C, NoTax = 0x10000F, TwoEngines = 0xFFFFFF;
}

// Roles of a source engine.
enum TSourceRole : int { srImportSource = 1, srImportTarget = 2, srExportSource = 3, srExportTarget = 4 };

// Kinds of source (KindID).
enum TSourceKind : int { skNone = 0, skExcel = 1, skDatabase = 2, skCSV = 3 };

// State events of a job engine.
enum TEngineStateEvent : int {
    seReset = 0,
    sePLGReady = 1,
    seReady = 2,
    seDetached = 4,
    seTemplateSet = 5,
    seTemplateRemoved = 6,
    seCompared = 7,
    seStored = 8
};

// Questions a source asks the user interface through its job engine.
enum TSourceQuestion : int { sqChooseBrand = 0, sqSourceLost = 1, sqReadAgain = 2 };

// Asks for a file: the filter ("Name (*.ext)|*.EXT"), the folder to start in and whether the
// file must exist; an empty answer is a cancelled dialog. The windows install a file dialog;
// without one nothing is chosen.
using TFileChooser = std::function<QString(const QString &filter, const QString &folder, bool mustExist)>;
TFileChooser &FileChooser();

// The plug-in's global log array: environments and checks put their log objects there.
ade::TADArray *&GlobalLogArray();

// The master data both sides of a run share.
class TCustomCommonDataEngine
{
public:
    virtual ~TCustomCommonDataEngine() = default;
    virtual TVchBrand *GetBrand(ade::TActiveDataSpace *space) = 0;
    virtual void CopyDesignsTo(ade::TADArray *array) = 0;
    virtual void CopyMotorTypesTo(ade::TADArray *array) = 0;
    virtual void CopyTypesTo(ade::TADArray *array) = 0;
    virtual void CopyModelsTo(ade::TADArray *array) = 0;
    virtual void CopyModelYearsTo(ade::TADArray *array) = 0;
    virtual void CopyFuelsTo(ade::TADArray *array) = 0;
    virtual TKsh *GetKsh(ade::TActiveDataSpace *space, int kind, int index) = 0;
    virtual TTax *GetTax(ade::TActiveDataSpace *space, int kind, int index) = 0;
};

class TCommonDataEngine : public TCustomCommonDataEngine
{
public:
    // The make used when the database gives none.
    static constexpr int kFallbackBrandId = 888;

    TCommonDataEngine();
    ~TCommonDataEngine() override;

    TVchBrand *GetBrand(ade::TActiveDataSpace *space) override;
    void CopyDesignsTo(ade::TADArray *array) override { CopyList(Designs, array); }
    void CopyMotorTypesTo(ade::TADArray *array) override { CopyList(MotorTypes, array); }
    void CopyTypesTo(ade::TADArray *array) override { CopyList(Types, array); }
    void CopyModelsTo(ade::TADArray *array) override { CopyList(Models, array); }
    void CopyModelYearsTo(ade::TADArray *array) override { CopyList(ModelYears, array); }
    void CopyFuelsTo(ade::TADArray *array) override { CopyList(Fuels, array); }
    TKsh *GetKsh(ade::TActiveDataSpace *space, int kind, int index) override;
    TTax *GetTax(ade::TActiveDataSpace *space, int kind, int index) override;

    // Empties the data space and every slot.
    void ResetCommonData();
    void GetAllTaxes(ade::TActiveDataSpace *space);
    // A clone of obj in the common data space, kept with obj's ID.
    TADObject *Keep(TADObject *obj);

    std::unique_ptr<TVchDataSpace> DataSpace;
    TKsh *Ksh[2] = {nullptr, nullptr};
    TTax *Taxes[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    TVchBrand *Brand = nullptr;
    ade::TADArray *Models = nullptr, *ModelYears = nullptr, *Types = nullptr, *Designs = nullptr,
                  *MotorTypes = nullptr, *Fuels = nullptr;

private:
    void MakeLists();
    static void CopyList(ade::TADArray *from, ade::TADArray *to);
    static TADObject *CloneInto(ade::TActiveDataSpace *space, TADObject *obj);
};

// Which document one side is.
class TDataSourceInfo
{
public:
    explicit TDataSourceInfo(TNUXOEngine *owner) : Owner(owner) {}
    virtual ~TDataSourceInfo() = default;
    TDataSourceInfo(const TDataSourceInfo &) = delete;
    TDataSourceInfo &operator=(const TDataSourceInfo &) = delete;

    virtual void ApplyTo(ade::TADEnvironment *environment) = 0;
    // Whether a document was chosen.
    virtual bool Choose(int role) = 0;
    virtual QString Caption() const;
    // Of exactly the same class; the descendants compare their document as well.
    virtual bool IsSame(const TDataSourceInfo *other) const;

    TNUXOEngine *Owner = nullptr;
};

class TDataSourceEngine
{
public:
    // Objects made in a source's data space never take the small IDs of database rows.
    static constexpr int kFirstObjectId = 1000000;

    TDataSourceEngine() = default;
    virtual ~TDataSourceEngine();
    TDataSourceEngine(const TDataSourceEngine &) = delete;
    TDataSourceEngine &operator=(const TDataSourceEngine &) = delete;

    // The construction the virtual operations need: environment, data space, empty lists.
    void Create();

    virtual void LoadVehicles();
    virtual void ClearData();
    virtual void PrepareModels() = 0;
    virtual void ReloadDocument(bool askFirst) = 0;
    virtual void LoadModels();
    virtual void SetCommonData(TCustomCommonDataEngine *engine) { CommonData = engine; }
    virtual int KindID() const { return skNone; }
    virtual bool HasData() { return true; }
    virtual void FinishStore() {}
    virtual void AbandonStore() {}
    virtual bool IsAlive() { return true; }

    void SetInfo(TDataSourceInfo *info);
    void SetOwner(TNUXOEngine *engine);
    void Open();
    void Close();
    ade::TADArray *GetModels();
    void LoadVehiclesOfModels(ade::TADArray *models);
    void SelectModels(ade::TADCompareObject *modelsCompare);
    void LoadVehiclesOfTypes(ade::TADArray *types);
    ade::TADArray *TypesOfModel(TVchModel *model);
    static bool TryChoose(TDataSourceInfo *info, int role);

    std::unique_ptr<ade::TADEnvironment> Environment;
    TDataSourceInfo *Info = nullptr;
    TNUXOEngine *Owner = nullptr;
    int Role = srImportSource;
    std::unique_ptr<TVchDataSpace> DataSpace;
    ade::TADArray *Models = nullptr;
    ade::TADArray *SelectedModels = nullptr;
    ade::TADArray *Vehicles = nullptr;
    TVehicle *TemplateVehicle = nullptr;
    TCustomCommonDataEngine *CommonData = nullptr;
    bool Opened = false;

protected:
    virtual std::unique_ptr<ade::TADEnvironment> CreateEnvironment() = 0;
    virtual void DoOpen() = 0;
    virtual void DoClose() = 0;
    // What a descendant's destructor calls while its own operations still exist.
    void Shutdown() noexcept;
    TVchBrand *CommonBrand();
    // Loads arr through filter, a template made for this load, and frees the template.
    void LoadWithFilter(ade::TADArray *arr, TADObject *filter);
};

class TExcelEnv;

// A price-list workbook chosen in a file dialog.
class TExcelSourceInfo : public TDataSourceInfo
{
public:
    using TDataSourceInfo::TDataSourceInfo;
    // Connects the workbook environment's office (the wrong-environment code otherwise).
    void ApplyTo(ade::TADEnvironment *environment) override;
    // A name with an apostrophe is refused with a message: the macros address the workbook by
    // a quoted name.
    bool Choose(int role) override;
    QString Caption() const override;
    bool IsSame(const TDataSourceInfo *other) const override;

    QString FileName;
};

// The workbook side: opens the workbook and refuses one whose macros are missing or of
// another version, reads and checks its range and answers its models, types and vehicles.
class TExcelSourceEngine : public TDataSourceEngine
{
public:
    ~TExcelSourceEngine() override;
    int KindID() const override { return skExcel; }
    void PrepareModels() override;
    void ReloadDocument(bool askFirst) override;
    void ClearData() override;
    void SetCommonData(TCustomCommonDataEngine *engine) override;
    bool HasData() override;
    bool IsAlive() override;
    TExcelEnv *Env() const;

protected:
    std::unique_ptr<ade::TADEnvironment> CreateEnvironment() override;
    void DoOpen() override;
    void DoClose() override;
};

// The dealer database of the session the plug-in runs in.
class TDatabaseSourceInfo : public TDataSourceInfo
{
public:
    using TDataSourceInfo::TDataSourceInfo;
    void ApplyTo(ade::TADEnvironment *) override {}
    // Only the import target is the database.
    bool Choose(int role) override;
    QString Caption() const override;
    bool IsSame(const TDataSourceInfo *other) const override;

    TSessionStorage *Session = nullptr;
};

class TDatabaseSourceEngine : public TDataSourceEngine
{
public:
    ~TDatabaseSourceEngine() override;
    int KindID() const override { return skDatabase; }
    void LoadModels() override;
    void PrepareModels() override {}
    void ReloadDocument(bool) override { CommonModels = nullptr; }

    // Fills the common data from the database (the make, its KSH codes and taxes, models,
    // years, types, designs, fuels and motor types).
    void LoadCommonData();
    TCorbaEnv *Env() const;

    ade::TADArray *CommonModels = nullptr;

protected:
    std::unique_ptr<ade::TADEnvironment> CreateEnvironment() override;
    void DoOpen() override;
    void DoClose() override;

private:
    TCommonDataEngine *Common() const;
    ade::TADArray *LoadFiltered(const QString &name, TADObject *filter);
};

// An exchange-file set; only ever a target.
class TCSVSourceInfo : public TDataSourceInfo
{
public:
    using TDataSourceInfo::TDataSourceInfo;
    void ApplyTo(ade::TADEnvironment *) override {}
    bool Choose(int role) override;
    QString Caption() const override;
    bool IsSame(const TDataSourceInfo *other) const override;

    QString FileName;
};

class TCSVSourceEngine : public TDataSourceEngine
{
public:
    ~TCSVSourceEngine() override;
    int KindID() const override { return skCSV; }
    void PrepareModels() override {}
    void ReloadDocument(bool) override {}
    void FinishStore() override;
    void AbandonStore() override;
    TCSVEnv *Env() const;

protected:
    std::unique_ptr<ade::TADEnvironment> CreateEnvironment() override;
    void DoOpen() override;
    void DoClose() override {}
};

// The common part of the job engines.
class TNUXOEngine
{
public:
    using StateHandler = std::function<void(TNUXOEngine *, int)>;
    using EventHandler = std::function<void(TDataSourceEngine *, int, void *)>;

    TNUXOEngine();
    virtual ~TNUXOEngine();
    TNUXOEngine(const TNUXOEngine &) = delete;
    TNUXOEngine &operator=(const TNUXOEngine &) = delete;

    virtual void SetState(int s);
    virtual void DetachSource(TDataSourceEngine *engine);
    virtual void AttachSource(TDataSourceEngine *engine);
    virtual void SourceOpened(TDataSourceEngine *engine) = 0;
    virtual void SourceClosed(TDataSourceEngine *engine) = 0;
    virtual void BeforeSourceOpen(TDataSourceEngine *) {}
    virtual void Reset();
    virtual void ClearData();
    virtual void CheckSources() {}
    virtual void ReloadSources(bool) {}

    // The progress indicator's office receives the messages of every attached data space.
    void SetProgress(ade::TADPostOffice *office);
    void ClearLog();
    void SetOnStateChange(StateHandler h) { OnStateChange = std::move(h); }
    void SetOnEngineEvent(EventHandler h) { OnEngineEvent = std::move(h); }
    // A source's question to the user interface.
    void EngineEvent(TDataSourceEngine *sender, int code, void *data);
    // The databases offered as sources: the session of the program's run.
    TSessionList &SessionList();

    StateHandler OnStateChange;
    int State = 0;
    std::unique_ptr<TVchDataSpace> DataSpace;
    ade::TADPostOffice *Progress = nullptr;
    ade::TADArray *LogArray = nullptr;
    std::unique_ptr<TCommonDataEngine> CommonData;
    EventHandler OnEngineEvent;

protected:
    void StateEvent(int code);
    void BaseClearData();

private:
    TSessionList m_sessions;
    bool m_sessionsMade = false;
};

// Import and export: one source and one target.
class TNUXOTwoSidedEngine : public TNUXOEngine
{
public:
    ~TNUXOTwoSidedEngine() override;
    void AttachSource(TDataSourceEngine *engine) override;
    void DetachSource(TDataSourceEngine *engine) override;
    void SourceOpened(TDataSourceEngine *engine) override;
    void SourceClosed(TDataSourceEngine *engine) override;
    void SetState(int s) override;
    void BeforeSourceOpen(TDataSourceEngine *engine) override;
    void Reset() override;
    void ClearData() override;
    void CheckSources() override;
    void ReloadSources(bool askFirst) override;
    TDataSourceEngine *OtherSide(TDataSourceEngine *engine) const;

    TDataSourceEngine *Source = nullptr;
    TDataSourceEngine *Target = nullptr;

protected:
    TNUXOTwoSidedEngine(int sourceRole, int targetRole) : m_sourceRole(sourceRole), m_targetRole(targetRole) {}
    // Raises the data-error code when a load left log objects.
    void CheckLog();

private:
    int m_sourceRole;
    int m_targetRole;
};

class TNUXOImportEngine : public TNUXOTwoSidedEngine
{
public:
    TNUXOImportEngine();
    ~TNUXOImportEngine() override;
    void ClearData() override;

    void CompareModels();
    void CompareVehicles();
    void StoreDifferences();

    ade::TADCompareObject *ModelsCompare = nullptr;
    ade::TADCompareObject *VehiclesCompare = nullptr;
    std::unique_ptr<TCompareResultBrowser> ResultBrowser;

private:
    void FreeCompare(ade::TADCompareObject *&compare);
    void SyncVehicle(TVehicle *source, TVehicle *target, ade::TADCompareObject *features);
    TVehicle *CopyNewVehicle(TVehicle *source);
};

class TNUXOExportEngine : public TNUXOTwoSidedEngine
{
public:
    TNUXOExportEngine() : TNUXOTwoSidedEngine(srExportSource, srExportTarget) {}
    void Export();
};

class TNUXOPLGEngine;

// The price-list template of a PLG run.
class TTemplateSourceEngine
{
public:
    // Registers itself as the engine's template.
    explicit TTemplateSourceEngine(TNUXOPLGEngine *owner);
    ~TTemplateSourceEngine();
    TTemplateSourceEngine(const TTemplateSourceEngine &) = delete;
    TTemplateSourceEngine &operator=(const TTemplateSourceEngine &) = delete;

    // A given name is kept; an empty one asks for a template file (a cancelled dialog raises
    // the template-cancelled code).
    void ChooseFile(const QString &name);
    void SetTemplateKind(int kind) { TemplateKind = quint8(kind); }

    TNUXOPLGEngine *Owner = nullptr;
    QString FileName;
    // 0 gross, 1 net prices.
    quint8 PriceType = 0;
    // 0 normal, 1 transit price list.
    quint8 TemplateKind = 0;
};

// Price-list generation: the chosen types of one source and a template.
class TNUXOPLGEngine : public TNUXOEngine
{
public:
    ~TNUXOPLGEngine() override;
    void AttachSource(TDataSourceEngine *engine) override;
    void DetachSource(TDataSourceEngine *engine) override;
    void SourceOpened(TDataSourceEngine *engine) override;
    void SourceClosed(TDataSourceEngine *engine) override;
    void ClearData() override;
    void CheckSources() override;
    void ReloadSources(bool askFirst) override;

    // The source's models, prepared on first request.
    ade::TADArray *GetModels();
    // The types of a model of the source; the previous answer is dropped.
    ade::TADArray *TypesOfModel(TVchModel *model);
    void SetTemplate(TTemplateSourceEngine *engine);
    // Writes the ticked types' vehicles into a new workbook from the template and saves it;
    // answers its file name, empty when nothing was written.
    QString GeneratePriceList();
    // "<folder><yyyymmdd>_<model>_vNN.xls" with the first number from 01 not yet taken.
    static QString PriceListFileName(const QString &folder, const QDate &day, const QString &model);

    TDataSourceEngine *Source = nullptr;
    TTemplateSourceEngine *Template = nullptr;
    ade::TADArray *Models = nullptr;
    ade::TADArray *Types = nullptr;
};

} // namespace nuxo
