#include "plugins/pricelist/core/nuxoengine.h"
#include "base/serviceslots.h"

#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/core/corbaenv.h"
#include "plugins/pricelist/core/csvenv.h"
#include "plugins/pricelist/core/excelenv.h"
#include "plugins/pricelist/core/excelobj.h"
#include "plugins/pricelist/core/exceltasks.h"
#include "plugins/pricelist/core/nuxodescribe.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoshared.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/zsession.h"

#include <QFile>
#include <QFileInfo>

namespace nuxo {

using ade::TADArray;
using ade::TADCompareObject;
using ade::TActiveDataSpace;

namespace {

// Action codes the main window turns into texts.
constexpr quint32 kActionLoading = 0x11100001, kActionLoadModels = 0x11100032, kActionCompare = 0x11100000,
                  kActionCompareNext = 0x11100005, kActionStore = 0x1110000A, kActionSync = 0x1110000B,
                  kActionCheck = 0x1110000C, kActionStoreArray = 0x1110000D, kActionExport = 0x11100046;

// The session the plug-in works in: the host's, else the application core's current one.
TZApplicationSession *CurrentSession()
{
    if (TZApplicationSession *s = PluginShared().Session)
        return s;
    return qiro::ApplicationCore() ? qiro::ApplicationCore()->CurrentSession() : nullptr;
}

TADArray *NewArray(TActiveDataSpace *space, const QString &name)
{
    auto *arr = space->NewObject<TADArray>();
    arr->SetName(name);
    return arr;
}

QString FolderOf(const QString &fileName)
{
    return QFileInfo(fileName).absolutePath();
}

// The folder of a chosen file becomes the start folder of the next dialog unless the options
// keep the work folder.
void RememberFolder(const QString &fileName)
{
    TZAOptions &o = GlobalOptions();
    if (!o.XLUseWorkDir)
        o.SetXLDir(FolderOf(fileName));
}

} // namespace

TFileChooser &FileChooser()
{
    static TFileChooser chooser;
    QIRO_NOTE_SLOT(chooser);
    return chooser;
}

TADArray *&GlobalLogArray()
{
    static TADArray *log = nullptr;
    return log;
}

// ---- common data ------------------------------------------------------------------------------

TCommonDataEngine::TCommonDataEngine() : DataSpace(std::make_unique<TVchDataSpace>())
{
    MakeLists();
}

TCommonDataEngine::~TCommonDataEngine() = default;

void TCommonDataEngine::MakeLists()
{
    Models = NewArray(DataSpace.get(), QStringLiteral("CommonData->Models"));
    ModelYears = NewArray(DataSpace.get(), QStringLiteral("CommonData->ModelYears"));
    Types = NewArray(DataSpace.get(), QStringLiteral("CommonData->Types"));
    Designs = NewArray(DataSpace.get(), QStringLiteral("CommonData->Designs"));
    MotorTypes = NewArray(DataSpace.get(), QStringLiteral("CommonData->MotorTypes"));
    Fuels = NewArray(DataSpace.get(), QStringLiteral("CommonData->Fuels"));
}

void TCommonDataEngine::ResetCommonData()
{
    DataSpace->Clear();
    Ksh[0] = Ksh[1] = nullptr;
    for (auto &row : Taxes)
        row[0] = row[1] = nullptr;
    Brand = nullptr;
    MakeLists();
}

TADObject *TCommonDataEngine::CloneInto(TActiveDataSpace *space, TADObject *obj)
{
    if (!obj)
        return nullptr;
    if (TADObject *found = space->FindByID(&obj->ClassType(), obj->GetID()))
        return found;
    TADObject *copy = space->ImportObject(obj);
    copy->SetID(obj->GetID());
    return copy;
}

TADObject *TCommonDataEngine::Keep(TADObject *obj)
{
    return CloneInto(DataSpace.get(), obj);
}

void TCommonDataEngine::CopyList(TADArray *from, TADArray *to)
{
    if (!from || !to)
        return;
    for (TADObject *obj : from->ItemList()) {
        TADObject *copy = CloneInto(to->DataSpace(), obj);
        copy->SetState(ade::dsExsisting);
        to->Append(copy);
    }
}

TVchBrand *TCommonDataEngine::GetBrand(TActiveDataSpace *space)
{
    if (!Brand) {
        auto *b = space->NewObject<TVchBrand>();
        b->SetID(kFallbackBrandId);
        b->SetName(QStringLiteral("Ford"));
        b->SetDefault(true);
        b->SetFromService(false);
        b->SetState(ade::dsNew);
        return b;
    }
    auto *b = static_cast<TVchBrand *>(CloneInto(space, Brand));
    b->SetState(ade::dsExsisting);
    return b;
}

TTax *TCommonDataEngine::GetTax(TActiveDataSpace *space, int kind, int index)
{
    if (kind < 0 || kind > 1 || index < 0 || index > 1 || !Taxes[kind][index])
        return nullptr;
    auto *t = static_cast<TTax *>(CloneInto(space, Taxes[kind][index]));
    t->SetState(ade::dsExsisting);
    return t;
}

TKsh *TCommonDataEngine::GetKsh(TActiveDataSpace *space, int kind, int)
{
    if (kind < 0 || kind > 1 || !Ksh[kind])
        return nullptr;
    return static_cast<TKsh *>(CloneInto(space, Ksh[kind]));
}

void TCommonDataEngine::GetAllTaxes(TActiveDataSpace *space)
{
    for (int kind = 0; kind < 2; ++kind)
        for (int index = 0; index < 2; ++index)
            GetTax(space, kind, index);
}

// ---- source infos -----------------------------------------------------------------------------

QString TDataSourceInfo::Caption() const
{
    return GetLangText(1100124, QStringLiteral("<unknown>"));
}

bool TDataSourceInfo::IsSame(const TDataSourceInfo *other) const
{
    return other && typeid(*other) == typeid(*this);
}

bool TDatabaseSourceInfo::Choose(int role)
{
    if (role != srImportTarget || !Owner)
        return false;
    TZApplicationSession *session = CurrentSession();
    Session = session ? FindBySystem(Owner->SessionList(), session->DatabaseName()) : nullptr;
    return Session != nullptr;
}

QString TDatabaseSourceInfo::Caption() const
{
    return Session ? Session->SystemName : TDataSourceInfo::Caption();
}

bool TDatabaseSourceInfo::IsSame(const TDataSourceInfo *other) const
{
    return TDataSourceInfo::IsSame(other) && static_cast<const TDatabaseSourceInfo *>(other)->Session == Session;
}

bool TCSVSourceInfo::Choose(int)
{
    const TFileChooser &choose = FileChooser();
    if (!choose)
        return false;
    const QString name = choose(QStringLiteral("Vehicle Range eXchange Files (*.vrx)|*.VRX"), GlobalOptions().XLDir, false);
    if (name.isEmpty())
        return false;
    // A typed extension is dropped: the set adds ".vrx" to its base name itself.
    FileName = name.endsWith(QLatin1String(".vrx"), Qt::CaseInsensitive) ? name.chopped(4) : name;
    RememberFolder(name);
    return true;
}

QString TCSVSourceInfo::Caption() const
{
    return QFileInfo(FileName).fileName() + QStringLiteral(".vrx");
}

bool TCSVSourceInfo::IsSame(const TDataSourceInfo *other) const
{
    return TDataSourceInfo::IsSame(other) && static_cast<const TCSVSourceInfo *>(other)->FileName == FileName;
}

// ---- source engines ---------------------------------------------------------------------------

TDataSourceEngine::~TDataSourceEngine()
{
    if (Owner)
        SetOwner(nullptr);
    if (DataSpace)
        DataSpace->SetEnvironment(nullptr);
}

void TDataSourceEngine::Shutdown() noexcept
{
    // A destructor calls this: a document whose link died unnoticed (the office ended, the
    // workbook closed by hand) cannot be closed any more, and that must not end the program.
    // What the engine holds is let go all the same, and its job engine told.
    try {
        Close();
    } catch (...) {
        try {
            if (Owner)
                Owner->SourceClosed(this);
            ClearData();
        } catch (...) {
        }
    }
    try {
        SetOwner(nullptr);
    } catch (...) {
        Owner = nullptr;
    }
}

void TDataSourceEngine::Create()
{
    Environment = CreateEnvironment();
    DataSpace = std::make_unique<TVchDataSpace>();
    DataSpace->SetNextID(kFirstObjectId);
    DataSpace->SetEnvironment(Environment.get());
    Opened = false;
    ClearData();
}

void TDataSourceEngine::ClearData()
{
    if (DataSpace)
        DataSpace->Clear();
    Models = SelectedModels = Vehicles = nullptr;
    TemplateVehicle = nullptr;
}

void TDataSourceEngine::SetInfo(TDataSourceInfo *info)
{
    if (!info)
        return;
    Info = info;
    Info->ApplyTo(Environment.get());
}

void TDataSourceEngine::SetOwner(TNUXOEngine *engine)
{
    if (Owner) {
        TNUXOEngine *old = Owner;
        Owner = nullptr;
        old->DetachSource(this);
        CommonData = nullptr;
    }
    Owner = engine;
    if (Owner) {
        Owner->AttachSource(this);
        if (Opened)
            Owner->SourceOpened(this);
    }
}

void TDataSourceEngine::Open()
{
    if (!Info)
        return;
    if (Owner)
        Owner->BeforeSourceOpen(this);
    DoOpen();
    Opened = true;
    if (Owner)
        Owner->SourceOpened(this);
}

void TDataSourceEngine::Close()
{
    if (!Info)
        return;
    const bool wasOpen = Opened;
    Opened = false;
    if (wasOpen)
        DoClose();
    if (Owner)
        Owner->SourceClosed(this);
    ClearData();
}

TVchBrand *TDataSourceEngine::CommonBrand()
{
    return CommonData ? CommonData->GetBrand(DataSpace.get()) : nullptr;
}

ade::TADArray *TDataSourceEngine::GetModels()
{
    if (!Models)
        LoadModels();
    return Models;
}

void TDataSourceEngine::LoadWithFilter(TADArray *arr, TADObject *filter)
{
    // The filter is a template made for this load only.
    struct Drop
    {
        TADArray *arr;
        TADObject *filter;
        ~Drop()
        {
            arr->SetFilter(nullptr);
            delete filter;
        }
    } drop{arr, filter};
    arr->SetFilter(filter);
    DataSpace->LoadArray(arr, true);
}

void TDataSourceEngine::LoadModels()
{
    Models = NewArray(DataSpace.get(), QStringLiteral("Models Array->DoGetModels"));
    auto *filter = DataSpace->NewObject<TVchModel>();
    filter->SetDeleted(false);
    filter->SetFromService(false);
    filter->SetBrand(CommonBrand());
    LoadWithFilter(Models, filter);
}

void TDataSourceEngine::LoadVehicles()
{
    Vehicles = NewArray(DataSpace.get(), QStringLiteral("Vehicles->DoLoad"));
    TVehicle *templ = TemplateVehicle ? TemplateVehicle : DataSpace->NewObject<TVehicle>();
    templ->SetBrand(CommonBrand());
    TADArray *filterArray = NewArray(DataSpace.get(), QStringLiteral("Vehicles->Filter"));
    struct Drop
    {
        TADArray *arr;
        TVehicle *made;
        ~Drop()
        {
            arr->SetFilter(nullptr);
            arr->ItemList().clear();
            delete arr;
            delete made;
        }
    } drop{filterArray, TemplateVehicle ? nullptr : templ};
    filterArray->SetFilter(templ);
    if (SelectedModels) {
        for (TADObject *obj : SelectedModels->ItemList()) {
            auto *model = static_cast<TVchModel *>(obj);
            filterArray->ItemList().clear();
            templ->SetModel(model);
            if (GlobalOptions().CPCheckModelYear) {
                if (Role == srImportSource)
                    templ->SetModelYear(model->YearWithFlag(1, 1));
                else if (Role == srImportTarget)
                    templ->SetModelYear(model->YearWithFlag(1, 0));
            }
            DataSpace->LoadArray(filterArray, true);
            for (TADObject *v : filterArray->ItemList())
                Vehicles->Append(v);
        }
    }
}

void TDataSourceEngine::LoadVehiclesOfModels(TADArray *models)
{
    PrepareModels();
    SelectedModels = models && models->DataSpace() != DataSpace.get()
                         ? static_cast<TADArray *>(DataSpace->ImportObject(models))
                         : models;
    struct Forget
    {
        TADArray *&selected;
        ~Forget() { selected = nullptr; }
    } forget{SelectedModels};
    LoadVehicles();
}

void TDataSourceEngine::SelectModels(TADCompareObject *modelsCompare)
{
    PrepareModels();
    SelectedModels = NewArray(DataSpace.get(), QStringLiteral("SelectedModels"));
    struct Forget
    {
        TADArray *&selected;
        ~Forget() { selected = nullptr; }
    } forget{SelectedModels};
    const int side = Role == srImportTarget ? 2 : 1;
    for (int i = 0; modelsCompare && i < modelsCompare->ChildCount(); ++i) {
        TADCompareObject *item = modelsCompare->Child(i);
        if (!item || item->GetFlag(0) <= 0)
            continue;
        const int sides = item->Sides();
        if (sides != 3 && sides != side)
            continue;
        auto *model = static_cast<TVchModel *>(item->Obj(side));
        if (!model)
            continue;
        if (Role == srImportTarget && GlobalOptions().CPCheckModelYear && sides == 3) {
            auto *sourceModel = static_cast<TVchModel *>(item->Obj(1));
            if (!model->FlagMatchingYear(sourceModel ? sourceModel->YearWithFlag(1, 1) : nullptr, 1))
                continue;
        }
        SelectedModels->Append(model);
    }
    LoadVehicles();
}

void TDataSourceEngine::LoadVehiclesOfTypes(TADArray *types)
{
    PrepareModels();
    TADArray *collected = NewArray(DataSpace.get(), QStringLiteral("Vehicles of types"));
    const bool madeTemplate = types && types->Count() > 0;
    if (madeTemplate)
        TemplateVehicle = DataSpace->NewObject<TVehicle>();
    struct Forget
    {
        TVehicle *&templ;
        bool made;
        ~Forget()
        {
            if (made) {
                delete templ;
                templ = nullptr;
            }
        }
    } forget{TemplateVehicle, madeTemplate};
    for (int i = 0; types && i < types->Count(); ++i) {
        auto *type = static_cast<TVchType *>(types->Items(i));
        TADArray *one = NewArray(DataSpace.get(), QStringLiteral("Model of type"));
        if (TVchModel *m = type->Model())
            one->Append(m);
        TemplateVehicle->SetVehicleType(type);
        LoadVehiclesOfModels(one);
        for (TADObject *v : Vehicles->ItemList())
            collected->Append(v);
    }
    Vehicles = collected;
}

ade::TADArray *TDataSourceEngine::TypesOfModel(TVchModel *model)
{
    TADArray *arr = NewArray(DataSpace.get(), QStringLiteral("TypesOfModel"));
    auto *filter = DataSpace->NewObject<TVchType>();
    filter->SetBrand(CommonBrand());
    filter->SetModel(model);
    LoadWithFilter(arr, filter);
    return arr;
}

bool TDataSourceEngine::TryChoose(TDataSourceInfo *info, int role)
{
    try {
        return info && info->Choose(role);
    } catch (...) {
        return false;
    }
}

// ---- the workbook ------------------------------------------------------------------------------

void TExcelSourceInfo::ApplyTo(ade::TADEnvironment *environment)
{
    auto *env = dynamic_cast<TExcelEnv *>(environment);
    if (!env)
        throw ENUXOError(nullptr, environment ? environment->ClassName() : QStringLiteral("nil"),
                         nuxoerr::WrongEnvironment);
    env->StartExcel();
}

bool TExcelSourceInfo::Choose(int)
{
    const TFileChooser &choose = FileChooser();
    if (!choose)
        return false;
    const QString name = choose(QStringLiteral("Microsoft Excel files (*.xls)|*.XLS"), GlobalOptions().XLDir, true);
    if (name.isEmpty())
        return false;
    if (name.contains(QLatin1Char('\''))) {
        MessageDlgById(1101311, {}, mtError, mbOK);
        return false;
    }
    FileName = name;
    RememberFolder(name);
    return true;
}

QString TExcelSourceInfo::Caption() const
{
    return QFileInfo(FileName).fileName();
}

bool TExcelSourceInfo::IsSame(const TDataSourceInfo *other) const
{
    return TDataSourceInfo::IsSame(other) && static_cast<const TExcelSourceInfo *>(other)->FileName == FileName;
}

TExcelSourceEngine::~TExcelSourceEngine()
{
    Shutdown();
}

std::unique_ptr<ade::TADEnvironment> TExcelSourceEngine::CreateEnvironment()
{
    return std::make_unique<TExcelEnv>();
}

TExcelEnv *TExcelSourceEngine::Env() const
{
    return static_cast<TExcelEnv *>(Environment.get());
}

void TExcelSourceEngine::DoOpen()
{
    auto *info = dynamic_cast<TExcelSourceInfo *>(Info);
    Env()->StartExcel();
    Env()->OpenWorkbook(info ? info->FileName : QString());
    if (!Env()->HasScript())
        throw ENUXOError(nullptr, QString(), nuxoerr::NoScript);
    if (!Env()->IsSupportedScript())
        throw ENUXOError(nullptr, QString::number(Env()->ScriptVersion(), 'f', 2), nuxoerr::UnsupportedScript);
}

void TExcelSourceEngine::DoClose()
{
    Env()->ResetRange();
    Env()->CloseWorkbook(false);
    Env()->Disconnect();
}

void TExcelSourceEngine::PrepareModels()
{
    // The range is read and checked once; its data errors are in the log array by then.
    Env()->ReadRange(CommonData);
}

void TExcelSourceEngine::ReloadDocument(bool askFirst)
{
    if (Env()->HasRange() && askFirst) {
        TYesNoObject question(Info ? Info->Caption() : QString());
        if (Owner)
            Owner->EngineEvent(this, sqReadAgain, &question);
        if (!question.Answer)
            return;
    }
    Env()->ResetRange();
    DataSpace->Clear();
    Models = SelectedModels = Vehicles = nullptr;
    PrepareModels();
}

void TExcelSourceEngine::SetCommonData(TCustomCommonDataEngine *engine)
{
    TDataSourceEngine::SetCommonData(engine);
    Env()->AttachCommonData(engine);
}

bool TExcelSourceEngine::HasData()
{
    return Env()->HasRange();
}

void TExcelSourceEngine::ClearData()
{
    TDataSourceEngine::ClearData();
    if (Environment)
        Env()->RefreshBrowsers();
}

bool TExcelSourceEngine::IsAlive()
{
    return Env()->IsAlive();
}

// ---- the database -----------------------------------------------------------------------------

TDatabaseSourceEngine::~TDatabaseSourceEngine()
{
    Shutdown();
}

std::unique_ptr<ade::TADEnvironment> TDatabaseSourceEngine::CreateEnvironment()
{
    return std::make_unique<TCorbaEnv>();
}

TCorbaEnv *TDatabaseSourceEngine::Env() const
{
    return static_cast<TCorbaEnv *>(Environment.get());
}

TCommonDataEngine *TDatabaseSourceEngine::Common() const
{
    return dynamic_cast<TCommonDataEngine *>(CommonData);
}

void TDatabaseSourceEngine::DoOpen()
{
    Env()->SetSession(CurrentSession());
    if (Role == srImportTarget)
        LoadCommonData();
}

void TDatabaseSourceEngine::DoClose()
{
    Env()->SetSession(nullptr);
    if (Role == srImportTarget)
        if (TCommonDataEngine *common = Common())
            common->ResetCommonData();
    CommonModels = nullptr;
}

void TDatabaseSourceEngine::LoadModels()
{
    Models = NewArray(DataSpace.get(), QStringLiteral("Models Array->DoGetModels"));
    if (Role == srImportTarget && CommonModels)
        CommonModels->AppendTo(Models);
}

TADArray *TDatabaseSourceEngine::LoadFiltered(const QString &name, TADObject *filter)
{
    TADArray *arr = NewArray(DataSpace.get(), name);
    LoadWithFilter(arr, filter);
    return arr;
}

void TDatabaseSourceEngine::LoadCommonData()
{
    TCommonDataEngine *common = Common();
    if (!common)
        return;
    // A second load replaces the first: the clones of an earlier load would otherwise stand
    // for the rows read now (a clone is found by its ID) and every list would hold both.
    common->ResetCommonData();
    TActiveDataSpace *space = DataSpace.get();
    const TPluginShared &shared = PluginShared();

    // The make: the one the main window has chosen, else the only default make, else the
    // user's choice.
    TVchBrand *brand = nullptr;
    if (shared.ActiveBrandId != -1) {
        brand = space->NewObject<TVchBrand>();
        brand->SetID(shared.ActiveBrandId);
        space->LoadObject(brand, false);
    } else {
        auto *filter = space->NewObject<TVchBrand>();
        filter->SetDefault(true);
        filter->SetDeleted(false);
        filter->SetFromService(false);
        TADArray *brands = LoadFiltered(QStringLiteral("GetCommonData->Brands"), filter);
        if (brands->Count() == 1) {
            brand = static_cast<TVchBrand *>(brands->Items(0));
        } else {
            brands->SetFlag(0, -1);
            if (Owner)
                Owner->EngineEvent(this, sqChooseBrand, brands);
            const int pos = brands->GetFlag(0);
            if (pos < 0 || pos > brands->LastIndex())
                throw ENUXOError(nullptr, QStringLiteral("NOBRAND"), nuxoerr::NoBrand);
            brand = static_cast<TVchBrand *>(brands->Items(pos));
        }
    }
    common->Brand = static_cast<TVchBrand *>(common->Keep(brand));

    // KSH codes: a missing or unreadable one leaves its slot empty.
    for (int kind = 0; kind < 2; ++kind) {
        const int id = shared.DefaultKshIds[kind];
        if (id == -1)
            break;
        try {
            auto *k = space->NewObject<TKsh>();
            k->SetID(id);
            space->LoadObject(k, false);
            common->Ksh[kind] = static_cast<TKsh *>(common->Keep(k));
        } catch (const ade::EADESqlError &) {
            break;
        }
    }

    // Taxes: every kind needs its VAT, a kind with a registration tax its VAT as well.
    for (int kind = 0; kind < 2; ++kind) {
        for (int index = 0; index < (KindHasRegTax(kind) ? 2 : 1); ++index) {
            const int id = shared.DefaultTaxIds[kind][index];
            if (id == -1)
                throw ENUXOError(nullptr, QStringLiteral("NO TAX"), nuxoerr::NoTax);
            try {
                auto *t = space->NewObject<TTax>();
                t->SetID(id);
                space->LoadObject(t, false);
                common->Taxes[kind][index] = static_cast<TTax *>(common->Keep(t));
            } catch (const ade::EADESqlError &) {
                throw ENUXOError(nullptr, QStringLiteral("NO TAX"), nuxoerr::NoTax);
            }
        }
    }

    // The make's models with their years and types.
    auto *modelFilter = space->NewObject<TVchModel>();
    modelFilter->SetBrand(brand);
    modelFilter->SetDeleted(false);
    modelFilter->SetFromService(false);
    CommonModels = LoadFiltered(QStringLiteral("GetCommonData->CommonDataModels"), modelFilter);
    Models = nullptr;
    for (TADObject *m : CommonModels->ItemList())
        common->Models->Append(common->Keep(m));
    {
        ade::TADActionControl action(nullptr, space->PostOffice());
        action.Begin(kActionLoading, 1234, CommonModels->Count(), QStringLiteral("Loading"));
        for (TADObject *obj : CommonModels->ItemList()) {
            auto *model = static_cast<TVchModel *>(obj);
            action.StepText(model->ObjectName());
            auto *yearFilter = space->NewObject<TVchModelYear>();
            yearFilter->SetModel(model);
            yearFilter->SetDeleted(false);
            for (TADObject *y : LoadFiltered(QStringLiteral("GetCommonData->ModelYears"), yearFilter)->ItemList())
                common->ModelYears->Append(common->Keep(y));
            auto *typeFilter = space->NewObject<TVchType>();
            typeFilter->SetBrand(brand);
            typeFilter->SetModel(model);
            typeFilter->SetDeleted(false);
            typeFilter->SetFromService(false);
            for (TADObject *t : LoadFiltered(QStringLiteral("GetCommonData->Types"), typeFilter)->ItemList())
                common->Types->Append(common->Keep(t));
        }
    }

    auto *designFilter = space->NewObject<TVchDesign>();
    designFilter->SetDeleted(false);
    designFilter->SetFromService(false);
    for (TADObject *d : LoadFiltered(QStringLiteral("GetCommonData->Designs"), designFilter)->ItemList())
        common->Designs->Append(common->Keep(d));
    auto *fuelFilter = space->NewObject<TFuel>();
    fuelFilter->SetDeleted(false);
    for (TADObject *f : LoadFiltered(QStringLiteral("GetCommonData->Fuels"), fuelFilter)->ItemList())
        common->Fuels->Append(common->Keep(f));
    auto *motorFilter = space->NewObject<TVchMotor>();
    motorFilter->SetBrand(brand);
    motorFilter->SetDeleted(false);
    motorFilter->SetFromService(false);
    for (TADObject *m : LoadFiltered(QStringLiteral("GetCommonData->MotorTypes"), motorFilter)->ItemList())
        common->MotorTypes->Append(common->Keep(m));
}

// ---- the exchange set -------------------------------------------------------------------------

TCSVSourceEngine::~TCSVSourceEngine()
{
    Shutdown();
}

std::unique_ptr<ade::TADEnvironment> TCSVSourceEngine::CreateEnvironment()
{
    return std::make_unique<TCSVEnv>();
}

TCSVEnv *TCSVSourceEngine::Env() const
{
    return static_cast<TCSVEnv *>(Environment.get());
}

void TCSVSourceEngine::DoOpen()
{
    if (auto *info = dynamic_cast<TCSVSourceInfo *>(Info))
        Env()->Open(info->FileName);
}

void TCSVSourceEngine::FinishStore()
{
    Env()->WriteFiles();
    Env()->CloseSource();
}

void TCSVSourceEngine::AbandonStore()
{
    Env()->CloseSource();
}

// ---- job engines ------------------------------------------------------------------------------

TNUXOEngine::TNUXOEngine()
    : DataSpace(std::make_unique<TVchDataSpace>()), CommonData(std::make_unique<TCommonDataEngine>())
{
    State = 0;
    BaseClearData();
}

TNUXOEngine::~TNUXOEngine()
{
    if (GlobalLogArray() == LogArray)
        GlobalLogArray() = nullptr;
}

void TNUXOEngine::StateEvent(int code)
{
    if (OnStateChange)
        OnStateChange(this, code);
}

void TNUXOEngine::SetState(int s)
{
    State = s;
}

void TNUXOEngine::AttachSource(TDataSourceEngine *engine)
{
    if (Progress && engine->DataSpace)
        Progress->Attach(engine->DataSpace->PostOffice());
    engine->SetCommonData(CommonData.get());
}

void TNUXOEngine::DetachSource(TDataSourceEngine *engine)
{
    if (Progress && engine->DataSpace)
        Progress->Detach(engine->DataSpace->PostOffice());
    engine->SetCommonData(nullptr);
}

void TNUXOEngine::SetProgress(ade::TADPostOffice *office)
{
    if (Progress)
        Progress->Detach(DataSpace->PostOffice());
    Progress = office;
    if (Progress)
        Progress->Attach(DataSpace->PostOffice());
}

void TNUXOEngine::Reset()
{
    State = 0;
    ClearData();
    StateEvent(seReset);
}

void TNUXOEngine::BaseClearData()
{
    if (GlobalLogArray() == LogArray)
        GlobalLogArray() = nullptr;
    DataSpace->Clear();
    LogArray = NewArray(DataSpace.get(), QStringLiteral("Global Log Array"));
    GlobalLogArray() = LogArray;
}

void TNUXOEngine::ClearData()
{
    BaseClearData();
}

void TNUXOEngine::ClearLog()
{
    if (!LogArray)
        return;
    const QList<TADObject *> items = LogArray->ItemList();
    LogArray->ItemList().clear();
    for (TADObject *obj : items)
        delete obj;
}

void TNUXOEngine::EngineEvent(TDataSourceEngine *sender, int code, void *data)
{
    if (OnEngineEvent)
        OnEngineEvent(sender, code, data);
}

TSessionList &TNUXOEngine::SessionList()
{
    if (!m_sessionsMade) {
        m_sessionsMade = true;
        AddCurrentSession(m_sessions, CurrentSession(), qiro::LastServerInfo());
    }
    return m_sessions;
}

TNUXOTwoSidedEngine::~TNUXOTwoSidedEngine()
{
    // The frames own the sources: they must not tell a freed engine of their closing.
    for (TDataSourceEngine *side : {Source, Target})
        if (side) {
            side->Owner = nullptr;
            side->CommonData = nullptr;
        }
}

void TNUXOTwoSidedEngine::AttachSource(TDataSourceEngine *engine)
{
    if (engine->Role == m_sourceRole && Source && Source != engine)
        throw ENUXOError(nullptr, QStringLiteral("Two Source Engine?"), nuxoerr::TwoEngines);
    if (engine->Role == m_targetRole && Target && Target != engine)
        throw ENUXOError(nullptr, QStringLiteral("Two Target Engine?"), nuxoerr::TwoEngines);
    TNUXOEngine::AttachSource(engine);
    if (engine->Role == m_sourceRole)
        Source = engine;
    else if (engine->Role == m_targetRole)
        Target = engine;
}

void TNUXOTwoSidedEngine::DetachSource(TDataSourceEngine *engine)
{
    TNUXOEngine::DetachSource(engine);
    if (Source == engine)
        Source = nullptr;
    if (Target == engine)
        Target = nullptr;
    SetState(0);
    ClearData();
    StateEvent(seDetached);
}

void TNUXOTwoSidedEngine::SourceOpened(TDataSourceEngine *)
{
    if (Source && Target && Source->Opened && Target->Opened)
        SetState(1);
}

void TNUXOTwoSidedEngine::SourceClosed(TDataSourceEngine *)
{
    SetState(0);
}

void TNUXOTwoSidedEngine::SetState(int s)
{
    TNUXOEngine::SetState(s);
    if (s == 1 || s == 4)
        StateEvent(seReady);
}

void TNUXOTwoSidedEngine::BeforeSourceOpen(TDataSourceEngine *engine)
{
    TDataSourceEngine *other = OtherSide(engine);
    if (other && other->Info && engine->Info && engine->Info->IsSame(other->Info))
        throw ENUXOError(nullptr, QString(), nuxoerr::SameSource);
}

void TNUXOTwoSidedEngine::Reset()
{
    if (Source)
        Source->Close();
    if (Target)
        Target->Close();
    TNUXOEngine::Reset();
}

void TNUXOTwoSidedEngine::ClearData()
{
    if (Source)
        Source->ClearData();
    if (Target)
        Target->ClearData();
    TNUXOEngine::ClearData();
}

void TNUXOTwoSidedEngine::CheckSources()
{
    for (TDataSourceEngine *side : {Source, Target})
        if (side && !side->IsAlive())
            EngineEvent(side, sqSourceLost, nullptr);
}

void TNUXOTwoSidedEngine::ReloadSources(bool askFirst)
{
    for (TDataSourceEngine *side : {Source, Target})
        if (side)
            side->ReloadDocument(askFirst);
}

TDataSourceEngine *TNUXOTwoSidedEngine::OtherSide(TDataSourceEngine *engine) const
{
    if (engine == Source)
        return Target;
    if (engine == Target)
        return Source;
    return nullptr;
}

void TNUXOTwoSidedEngine::CheckLog()
{
    if (LogArray && LogArray->Count() > 0)
        throw ENUXOError(nullptr, QString(), nuxoerr::DataErrors);
}

// ---- import -----------------------------------------------------------------------------------

TNUXOImportEngine::TNUXOImportEngine()
    : TNUXOTwoSidedEngine(srImportSource, srImportTarget), ResultBrowser(std::make_unique<TCompareResultBrowser>())
{
}

TNUXOImportEngine::~TNUXOImportEngine() = default;

void TNUXOImportEngine::ClearData()
{
    // The compare objects live in the engine's data space, which the common part clears.
    ModelsCompare = VehiclesCompare = nullptr;
    if (ResultBrowser)
        ResultBrowser->Init(nullptr);
    TNUXOTwoSidedEngine::ClearData();
}

void TNUXOImportEngine::FreeCompare(TADCompareObject *&compare)
{
    if (compare)
        FreeObjectTree(compare, &TADCompareObject::StaticClass());
    compare = nullptr;
}

void TNUXOImportEngine::CompareModels()
{
    FreeCompare(ModelsCompare);
    if (State < 1 || State > 5 || !Source || !Target)
        return;
    if (auto *db = dynamic_cast<TDatabaseSourceEngine *>(Target)) {
        CommonData->ResetCommonData();
        db->LoadCommonData();
    }
    ade::TADActionControl action(nullptr, DataSpace->PostOffice());
    action.Begin(kActionLoadModels, RandomActionId(), 1, QStringLiteral("OPERATION_EXCEL_LOADMODELS"));
    action.StepText(Source->Info ? Source->Info->Caption() : QString());
    Source->PrepareModels();
    TADArray *left = Source->GetModels();
    action.StepText(Target->Info ? Target->Info->Caption() : QString());
    Target->PrepareModels();
    TADArray *right = Target->GetModels();
    ModelsCompare = DataSpace->Compare(left, right, 6);
}

void TNUXOImportEngine::CompareVehicles()
{
    if (State <= 1 || !Source || !Target)
        return;
    FreeCompare(VehiclesCompare);
    ClearLog();
    ade::TADActionControl action(nullptr, DataSpace->PostOffice());
    action.Begin(kActionCompare, RandomActionId(), 3, QStringLiteral("OPERATION_COMPARE"));
    action.StepTextValue(int(kActionLoading), Source->Info ? Source->Info->Caption() : QString());
    Source->SelectModels(ModelsCompare);
    CheckLog();
    action.StepTextValue(int(kActionLoading), Target->Info ? Target->Info->Caption() : QString());
    Target->SelectModels(ModelsCompare);
    CheckLog();
    action.StepValue(int(kActionCompareNext));

    // The model year names a vehicle (and is compared) only where the options say so.
    const bool withYear = GlobalOptions().CPCheckModelYear;
    for (TDataSourceEngine *side : {Source, Target}) {
        ade::TADLogicalTable *table = side->DataSpace->TableOfClass(&TVehicle::StaticClass());
        if (!table)
            continue;
        ade::TADLogicalField *field = table->FieldByIndex(vch::MODELYEAR);
        ade::TLogFieldDef def = field->Def();
        def.Flags = withYear ? quint16((def.Flags | ade::ffName) & ~ade::ffNotCompared)
                             : quint16((def.Flags & ~ade::ffName) | ade::ffNotCompared);
        field->Redefine(def);
        side->DataSpace->RenameAllOfClass(&TVehicle::StaticClass());
    }

    VehiclesCompare = DataSpace->Compare(Source->Vehicles, Target->Vehicles, 7);
    TNUXOEngine::SetState(4);
    ResultBrowser->Init(VehiclesCompare);
    StateEvent(seCompared);
}

TVehicle *TNUXOImportEngine::CopyNewVehicle(TVehicle *source)
{
    auto *copy = static_cast<TVehicle *>(Target->DataSpace->ImportObject(source));
    if (!KindHasRegTax(copy->Kind())) {
        copy->FieldByIndex(vch::PRICE_REGTAX)->SetData(QVariant());
        copy->RefByIndex(vch::REGTAX_TAX)->SetRefObject(nullptr);
        copy->RefByIndex(vch::REGTAX_TAX)->SetData(QVariant());
    }
    ade::TADReference *ksh = copy->RefByIndex(vch::KSH);
    if (!ksh->RefAssigned() || ksh->GetAsInteger() == 0)
        ksh->SetRawData(QVariant());
    const int sourceCount = source->Features() ? source->Features()->Count() : 0;
    const int copyCount = copy->Features() ? copy->Features()->Count() : 0;
    if (sourceCount != copyCount)
        throw ENUXOError(nullptr, QStringLiteral("PANIC! Cloned vehicle does not match!"), 0);
    copy->SetState(ade::dsNew);
    return copy;
}

void TNUXOImportEngine::SyncVehicle(TVehicle *source, TVehicle *target, TADCompareObject *features)
{
    for (int index : {vch::PRICE_PRC, vch::PRICE_NET, vch::PRICE_GRS, vch::PRICE_REGTAX, vch::MARGIN_UP,
                      vch::MARGIN_DN})
        target->SetPrice(index, source->GetPrice(index));
    target->SetKind(source->Kind());
    target->SetState(ade::dsUpdated);
    if (!features)
        return;
    ade::TADActionControl action(nullptr, DataSpace->PostOffice());
    action.Begin(kActionSync, RandomActionId(100, 199), features->ChildCount(),
                 QStringLiteral("ACTION_SYNC"));
    TVchFeatures *targetList = target->Features();
    for (int i = 0; i < features->ChildCount(); ++i) {
        TADCompareObject *item = features->Child(i);
        action.StepObject(item);
        if (!item)
            continue;
        auto *left = static_cast<TVchAsgFeature *>(item->Obj(1));
        auto *right = static_cast<TVchAsgFeature *>(item->Obj(2));
        if (!left && right) {
            if (targetList)
                targetList->ItemList().removeAll(right);
            right->Remove();
        } else if (left && !right) {
            auto *copy = static_cast<TVchAsgFeature *>(Target->DataSpace->ImportObject(left));
            copy->RefByIndex(afeat::VCH)->SetRefObject(target);
            copy->SetState(ade::dsNew);
            if (targetList)
                targetList->Append(copy);
        } else if (left && right && item->Result() == ade::cmp::Variant) {
            for (int index = afeat::PRICE_PRC; index <= afeat::MARGIN_DN; ++index)
                right->SetPrice(index, left->GetPrice(index));
            right->SetKind(left->Kind());
            auto *lf = dynamic_cast<TADObject *>(left->RefByIndex(afeat::FEAT)->RefObject());
            auto *rf = dynamic_cast<TADObject *>(right->RefByIndex(afeat::FEAT)->RefObject());
            if (lf && rf) {
                rf->FieldByIndex(feat::TYPE)->SetData(lf->FieldByIndex(feat::TYPE)->GetData());
                rf->FieldByIndex(feat::DESC)->SetData(lf->FieldByIndex(feat::DESC)->GetData());
            }
            right->RefByIndex(afeat::TAX)->SetRefObject(target->Tax());
            right->SetState(ade::dsUpdated);
        } else {
            continue;
        }
        target->SetState(ade::dsUpdated);
    }
}

void TNUXOImportEngine::StoreDifferences()
{
    if (!Source || !Target || !VehiclesCompare)
        return;
    try {
        TADArray *toStore = NewArray(Target->DataSpace.get(), QStringLiteral("Vehicles to be stored"));
        ade::TADActionControl outer(nullptr, DataSpace->PostOffice());
        outer.Begin(kActionStore, RandomActionId(), 4, QStringLiteral("OPERATION_COMPARE"));
        outer.StepValue(int(kActionSync));
        {
            ade::TADActionControl inner(nullptr, DataSpace->PostOffice());
            inner.Begin(kActionSync, RandomActionId(), VehiclesCompare->ChildCount(),
                        QStringLiteral("ACTION_SYNC"));
            const bool deleteInvalid = GlobalOptions().FNDeleteInvalidData;
            for (int i = 0; i < VehiclesCompare->ChildCount(); ++i) {
                TADCompareObject *item = VehiclesCompare->Child(i);
                inner.StepObject(item);
                if (!item)
                    continue;
                auto *left = static_cast<TVehicle *>(item->Obj(1));
                auto *right = static_cast<TVehicle *>(item->Obj(2));
                if (!left && right) {
                    if (deleteInvalid) {
                        if (TVchFeatures *list = right->Features())
                            for (TADObject *asg : list->ItemList())
                                asg->Remove();
                        right->Remove();
                    }
                } else if (left && !right) {
                    toStore->Append(CopyNewVehicle(left));
                } else if (left && right && item->Result() == ade::cmp::Variant) {
                    SyncVehicle(left, right, item->ChildForField(vch::FEATURES));
                    toStore->Append(right);
                }
            }
        }
        outer.StepValue(int(kActionCheck));
        {
            ade::TADActionControl check(nullptr, DataSpace->PostOffice());
            check.Begin(kActionCheck, RandomActionId(), 1, QStringLiteral("ACTION_CHECK"));
            CommonData->GetBrand(Target->DataSpace.get());
            CommonData->GetAllTaxes(Target->DataSpace.get());
        }
        outer.StepValue(int(kActionStoreArray));
        Target->DataSpace->StoreArray(toStore);
        Target->FinishStore();
    } catch (...) {
        Target->AbandonStore();
        throw;
    }
    SetState(5);
    StateEvent(seStored);
}

// ---- export -----------------------------------------------------------------------------------

void TNUXOExportEngine::Export()
{
    if (!Source || !Target)
        return;
    ClearLog();
    TADArray *models = Source->GetModels();
    ade::TADActionControl action(nullptr, DataSpace->PostOffice());
    action.Begin(kActionExport, RandomActionId(), models ? models->Count() : 0,
                 QStringLiteral("OPERATION_EXPORT"));
    try {
        for (int i = 0; models && i < models->Count(); ++i) {
            TADObject *model = models->Items(i);
            action.StepText(model->ObjectName());
            TADArray *one = NewArray(Source->DataSpace.get(), QStringLiteral("Export model"));
            one->Append(model);
            Source->LoadVehiclesOfModels(one);
            CheckLog();
            TADArray *copies = NewArray(Target->DataSpace.get(), QStringLiteral("Exported vehicles"));
            for (TADObject *v : Source->Vehicles->ItemList()) {
                TADObject *copy = Target->DataSpace->ImportObject(v);
                copy->SetState(ade::dsNew);
                copies->Append(copy);
            }
            Target->Vehicles = copies;
            Target->DataSpace->StoreArray(copies);
        }
        Target->FinishStore();
    } catch (...) {
        Target->AbandonStore();
        throw;
    }
}

// ---- price-list generation -------------------------------------------------------------------

TTemplateSourceEngine::TTemplateSourceEngine(TNUXOPLGEngine *owner) : Owner(owner)
{
    if (Owner)
        Owner->SetTemplate(this);
}

TTemplateSourceEngine::~TTemplateSourceEngine()
{
    if (Owner && Owner->Template == this)
        Owner->SetTemplate(nullptr);
}

void TTemplateSourceEngine::ChooseFile(const QString &name)
{
    if (!name.isEmpty()) {
        FileName = name;
        return;
    }
    const TFileChooser &choose = FileChooser();
    const QString chosen = choose ? choose(QStringLiteral("Microsoft Excel Template files (*.xlt)|*.XLT"),
                                           GlobalOptions().XLDir, true)
                                  : QString();
    if (chosen.isEmpty())
        throw ENUXOError(nullptr, QString(), nuxoerr::TemplateCancelled);
    FileName = chosen;
}

TNUXOPLGEngine::~TNUXOPLGEngine()
{
    if (Source) {
        Source->Owner = nullptr;
        Source->CommonData = nullptr;
    }
    if (Template)
        Template->Owner = nullptr;
}

void TNUXOPLGEngine::AttachSource(TDataSourceEngine *engine)
{
    TNUXOEngine::AttachSource(engine);
    Source = engine;
}

void TNUXOPLGEngine::DetachSource(TDataSourceEngine *engine)
{
    TNUXOEngine::DetachSource(engine);
    Models = Types = nullptr;
    if (Source == engine)
        Source = nullptr;
    StateEvent(seDetached);
}

void TNUXOPLGEngine::SourceOpened(TDataSourceEngine *)
{
    if (!Source)
        return;
    SetState(1);
    StateEvent(sePLGReady);
}

void TNUXOPLGEngine::SourceClosed(TDataSourceEngine *)
{
    Models = Types = nullptr;
    StateEvent(seDetached);
}

void TNUXOPLGEngine::ClearData()
{
    TNUXOEngine::ClearData();
    if (Source)
        Source->ClearData();
    Models = Types = nullptr;
}

void TNUXOPLGEngine::CheckSources()
{
    if (Source && !Source->IsAlive())
        EngineEvent(Source, sqSourceLost, nullptr);
}

void TNUXOPLGEngine::ReloadSources(bool askFirst)
{
    if (Source)
        Source->ReloadDocument(askFirst);
}

ade::TADArray *TNUXOPLGEngine::GetModels()
{
    if (!Models && Source) {
        Source->PrepareModels();
        Models = Source->GetModels();
    }
    return Models;
}

ade::TADArray *TNUXOPLGEngine::TypesOfModel(TVchModel *model)
{
    delete Types;
    Types = Source ? Source->TypesOfModel(model) : nullptr;
    return Types;
}

void TNUXOPLGEngine::SetTemplate(TTemplateSourceEngine *engine)
{
    Template = engine;
    StateEvent(engine ? seTemplateSet : seTemplateRemoved);
}

QString TNUXOPLGEngine::PriceListFileName(const QString &folder, const QDate &day, const QString &model)
{
    const QString base = QStringLiteral("%1%2_%3").arg(folder, day.toString(QStringLiteral("yyyyMMdd")), model);
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1_v%2.xls").arg(base).arg(n, 2, 10, QLatin1Char('0'));
        if (!QFile::exists(name))
            return name;
    }
}

QString TNUXOPLGEngine::GeneratePriceList()
{
    if (!Template)
        throw ENUXOError(nullptr, QString(), nuxoerr::NoTemplate);
    if (!QFileInfo(Template->FileName).isFile())
        throw ENUXOError(nullptr, Template->FileName, nuxoerr::NoTemplate);
    if (!Source)
        return QString();
    TExcelObj excel;
    excel.Connect(false);
    TExcelTasks tasks(Source->DataSpace.get(), &excel, Template);

    TADArray *ticked = NewArray(Source->DataSpace.get(), QStringLiteral("PLG types"));
    for (int i = 0; Types && i < Types->Count(); ++i)
        if (Types->Items(i)->GetFlag(0) == 1)
            ticked->Append(Types->Items(i));
    Source->LoadVehiclesOfTypes(ticked);
    if (LogArray && LogArray->Count() > 0)
        throw ENUXOError(nullptr, QString(), nuxoerr::DataErrors);
    TADArray *vehicles = Source->Vehicles;
    if (ticked->Count() == 0 || !vehicles || vehicles->Count() == 0)
        return QString();

    auto *first = static_cast<TVehicle *>(vehicles->Items(0));
    TPriceListDetails details;
    details.ModelYear = first->ModelYear() ? first->ModelYear()->Text() : QString();
    if (auto *env = dynamic_cast<TExcelEnv *>(Source->Environment.get())) {
        const QDate from = QDate(1899, 12, 30).addDays(qint64(env->PriceListValidFrom()));
        details.ValidFrom = from.toString(QStringLiteral("yyyy. MM. dd"));
        details.Version = env->PriceListVersion();
    }
    const QString fileName = PriceListFileName(GlobalOptions().PLWorkDir, qiro::ClockNow().date(),
                                               first->Model() ? first->Model()->Name() : QString());
    excel.NewWorkbook(Template->FileName);
    if (Template->TemplateKind == 1)
        WriteTransitPriceList(tasks, vehicles, details);
    else
        WriteNormalPriceList(tasks, vehicles, details);
    excel.ShowExcel();
    excel.SaveWorkbook(fileName);
    return fileName;
}

} // namespace nuxo
