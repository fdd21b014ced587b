/*
 * Reads a vehicle range out of a workbook through its macros and answers requests for models,
 * types and vehicles from it. StartExcel and OpenWorkbook come first, then ReadRange loads the
 * cells into a tree, puts browsers over it and builds every vehicle once as a trial. State follows
 * this: 0 after the workbook is closed, 1 when it is open without a range, 2 when the range is
 * ready, and LoadArray fills nothing before 2. The browsers point into the tree and the
 * controller, so all three are made and dropped together.
 */
#include "plugins/pricelist/core/excelenv.h"

#include "plugins/pricelist/core/excelobj.h"
#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/core/rangebrowsers.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/core/nuxoutils.h"
#include "plugins/pricelist/core/rangeprotocol.h"
#include "plugins/pricelist/core/vartree.h"

#include <QDateTime>
#include <QWidget>
#include <cmath>

namespace nuxo {

ADE_DEFINE_CLASS(TExcelEnv, ade::TADEnvironment, nullptr)

TExcelEnv::TExcelEnv() : m_excel(std::make_unique<TExcelObj>()) {}

TExcelEnv::~TExcelEnv() = default;

double TExcelEnv::ScriptVersion()
{
    // A macro that cannot be run gives -1 instead of an error, while an answer that is not a
    // number throws.
    QVariant v;
    try {
        v = m_excel->RunMacro(QStringLiteral("GetScriptVersion"), {}, {});
    } catch (const ExcelError &) {
        return -1;
    }
    bool ok = false;
    const double version = v.toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
    return version;
}

bool TExcelEnv::IsSupportedScript()
{
    // The version is compared in whole hundredths and rounded, because 1.15 * 100 falls just below
    // 115 in floating point and would be cut to 114. The -1 of a failed macro becomes -100.
    return int(std::lround(ScriptVersion() * 100)) == kSupportedScript;
}

QVariant TExcelEnv::NamedCell(const QString &name)
{
    return m_excel->RunMacro(QStringLiteral("Delphi_GetNamedCell"), name, {});
}

double TExcelEnv::PriceListValidFrom()
{
    // A numeric cell is returned as it is, as a day count with the time of day as its fraction.
    const QVariant v = NamedCell(QStringLiteral("PL_VALIDFROM"));
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok)
        return d;
    // A date cell may arrive as a date: days since 30 December 1899.
    const QDateTime dt = v.toDateTime();
    if (!dt.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(v.toString()));
    // Noon on 1 January 1900 gives 2.5: two whole days, plus 43200000 of the day's 86400000
    // milliseconds.
    return double(QDate(1899, 12, 30).daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QString TExcelEnv::PriceListVersion()
{
    return NamedCell(QStringLiteral("PL_VERSION")).toString();
}

void TExcelEnv::StartExcel()
{
    m_excel->Connect(false);
}

void TExcelEnv::OpenWorkbook(const QString &fileName)
{
    m_excel->OpenWorkbook(fileName);
    State = 1;
    // Opening showed the office: the user goes on in the plug-in's window, so it comes back
    // to the front.
    if (QWidget *main = PluginShared().MainWindow) {
        main->raise();
        main->activateWindow();
    }
}

void TExcelEnv::CloseWorkbook(bool save)
{
    // The range goes before its workbook. ResetRange leaves State at 1, so the 0 below has to be
    // set after it.
    ResetRange();
    m_excel->CloseWorkbook(save);
    State = 0;
}

void TExcelEnv::Disconnect()
{
    m_excel->Disconnect();
}

void TExcelEnv::ResetRange()
{
    State = 1;
    // Users go before what they use: the root browser holds plain pointers to the controller and
    // the tree.
    RootBrowser.reset();
    Controller.reset();
    Tree.reset();
}

void TExcelEnv::AttachCommonData(TCustomCommonDataEngine *common)
{
    // Swaps the provider under a range already built, without reading the workbook again.
    CommonData = common;
    if (Controller)
        Controller->Provider = common;
}

void TExcelEnv::ReadRange(TCustomCommonDataEngine *common)
{
    CommonData = common;
    // A finished range is kept, so ResetRange is needed before the workbook is read afresh.
    if (State != 2)
        BuildRange();
}

void TExcelEnv::BuildRange()
{
    // A tree left by a build that stopped in a later step is used again, which spares the slow
    // read of the workbook.
    if (!Tree)
        LoadTree();
    Controller = std::make_unique<TBrowserController>(CommonData, DataSpace());
    RootBrowser = std::make_unique<TRootBrowser>(Controller.get(), Tree.get());
    // State becomes 2 only after the trial run. If that throws, LoadArray keeps returning nothing
    // and the next ReadRange builds again.
    PrepareVehicles();
    State = 2;
}

void TExcelEnv::PrepareVehicles()
{
    // Every type's vehicle is built once, so that the browsers' checks log their errors
    // before anyone chooses a model.
    ade::TActiveDataSpace *space = DataSpace();
    if (!space)
        return;
    auto *arr = space->NewObject<ade::TADArray>();
    // An empty vehicle as filter names neither model nor type, so ReadVehicles goes through all of
    // them.
    auto *probe = space->NewObject<TVehicle>();
    // Cleans up when an exception ends the run as well. Lists are copied and emptied before their
    // items are deleted, so no list is left pointing to a deleted object. Assigned features go
    // first, then their list, then the vehicle.
    struct Done
    {
        bool &prePass;
        ade::TADArray *arr;
        TVehicle *probe;
        ~Done()
        {
            prePass = false;
            const QList<ade::TADObject *> built = arr->ItemList();
            arr->ItemList().clear();
            for (ade::TADObject *v : built) {
                if (auto *vehicle = dynamic_cast<TVehicle *>(v))
                    if (TVchFeatures *features = vehicle->Features()) {
                        const QList<ade::TADObject *> assigned = features->ItemList();
                        features->ItemList().clear();
                        qDeleteAll(assigned);
                        delete features;
                    }
                delete v;
            }
            delete arr;
            delete probe;
        }
    } done{PrePass, arr, probe};
    PrePass = true;
    // Called directly because LoadArray would refuse while State is not yet 2, and would also
    // clear PrePass.
    ReadVehicles(arr, probe);
}

void TExcelEnv::Load(ade::TADObject *obj)
{
    PrePass = false;
    // The make is the common data's: a brand asked of the workbook is only a reference.
    if (State == 2 && obj->LogicalTable() && obj->LogicalTable()->Index() == tbl::BRAND)
        obj->FieldByIndex(brand::NAME)->SetAsString(QStringLiteral("ref brand"));
}

void TExcelEnv::LoadArray(ade::TADArray *arr, ade::TADObject *filter)
{
    PrePass = false;
    if (State != 2 || !arr)
        return;
    // Old entries go first, so a filter of a class not handled below leaves the array empty. The
    // filter's class decides what is read, and its contents narrow the result.
    arr->ItemList().clear();
    if (dynamic_cast<TVchModel *>(filter))
        ReadModels(arr);
    else if (dynamic_cast<TVchType *>(filter))
        ReadTypes(arr, filter);
    else if (auto *vehicle = dynamic_cast<TVehicle *>(filter))
        ReadVehicles(arr, vehicle);
}

void TExcelEnv::ReadVehicles(ade::TADArray *arr, TVehicle *filter)
{
    // Makes this workbook the current one for the code called below and clears it on every way
    // out, including the early return for an unknown model.
    struct Current
    {
        explicit Current(TExcelObj *e) { CurrentExcel() = e; }
        ~Current() { CurrentExcel() = nullptr; }
    } current(m_excel.get());
    // Without a model in the filter, all are visited; an empty range makes last -1 and the loop
    // does not run. A named model narrows both bounds to its index.
    int first = 0, last = RootBrowser->ModelCount() - 1;
    if (TVchModel *model = filter->Model()) {
        first = last = RootBrowser->IndexOfModel(model->Name());
        if (first < 0)
            return;
    }
    Controller->Seed();
    TVehicleWraper wrapper;
    wrapper.DataSpace = DataSpace();
    wrapper.Provider = CommonData;
    // The data shared by all models is the tree's last child. Its items are, in order, the groups,
    // carpet colours, carpet patterns and exterior colours. If it is not an array, the groups get
    // null and the colour tables stay unset.
    auto *common = dynamic_cast<TVarArrayField *>(Tree->Item(Tree->ChildCount() - 1));
    TGroupBrowser groups(Controller.get(), common ? dynamic_cast<TVarMatrixField *>(common->Item(0)) : nullptr);
    const QString wantedType = filter->VehicleType() ? filter->VehicleType()->Name() : QString();
    // The progress names the model at hand when many are built, and each model's types.
    ade::TActiveDataSpace *space = DataSpace();
    ade::TADPostOffice *office = space ? space->PostOffice() : PostOffice();
    ade::TADActionControl models(this, office);
    // Progress per model starts at three models; with one or two, only their types are reported.
    const bool manyModels = last - first + 1 > 2;
    if (manyModels)
        models.Begin(0x11100002, RandomActionId(), last - first + 1, QStringLiteral("ACTION_LOAD_MODEL_XL"));
    for (int i = first; i <= last; ++i) {
        if (RootBrowser->IsTemplateModel(i))
            continue;
        std::unique_ptr<TModelBrowser> model = RootBrowser->ModelBrowserAt(i);
        if (!model)
            continue;
        if (manyModels)
            models.StepText(RootBrowser->ModelName(i));
        // These live for one pass of the loop, and the wrapper keeps plain pointers to them, so it
        // is pointed at the new ones for each model.
        std::unique_ptr<TNoteBrowser> notes = model->NoteBrowser();
        std::unique_ptr<TFeatListBrowser> features = model->FeatListBrowser();
        features->Groups = &groups;
        features->Notes = notes.get();
        features->Combinations = dynamic_cast<TVarArrayField *>(model->Node->Item(4));
        if (common) {
            features->CarpetColours = dynamic_cast<TVarMatrixField *>(common->Item(1));
            features->CarpetPatterns = dynamic_cast<TVarMatrixField *>(common->Item(2));
            features->ExteriorColours = dynamic_cast<TVarMatrixField *>(common->Item(3));
        }
        wrapper.ModelBrowser = model.get();
        wrapper.FeatList = features.get();
        ade::TADActionControl types(this, office);
        types.Begin(0x11100003, RandomActionId(), model->TypeCount());
        for (int t = 0; t < model->TypeCount(); ++t) {
            std::unique_ptr<TTypeBrowser> type = model->TypeBrowserAt(t);
            // Types without a name, or whose first cell is marked as faulty, are left out.
            if (!type || !type->HasName() || (type->Node->Item(0) && type->Node->Item(0)->ErrorFlag))
                continue;
            if (!wantedType.isEmpty() && type->TypeName() != wantedType)
                continue;
            types.StepText(type->TypeName());
            // The rebuild must run for each type, as the feature list is shared by the model's
            // types. When it returns false, the trial run skips the vehicle, but a normal load
            // still builds it.
            const bool rebuilt = features->RebuildForType(*type);
            if (PrePass && !rebuilt)
                continue;
            wrapper.TypeBrowser = type.get();
            wrapper.BuildVehicle(arr);
        }
    }
}

void TExcelEnv::ReadModels(ade::TADArray *arr)
{
    Controller->Seed();
    for (int i = 0; i < RootBrowser->ModelCount(); ++i) {
        if (RootBrowser->IsTemplateModel(i))
            continue;
        std::unique_ptr<TModelBrowser> model = RootBrowser->ModelBrowserAt(i);
        // Here a model without a browser is an error, whereas ReadVehicles passes over it.
        if (!model)
            throw ENUXOError(nullptr, QStringLiteral("Index not found"), 0x100007);
        model->ModelYear();
        arr->Append(model->Model());
    }
}

void TExcelEnv::ReadTypes(ade::TADArray *arr, ade::TADObject *filter)
{
    Controller->Seed();
    // The plain cast relies on LoadArray having checked the filter's class. A filter without a
    // model, or with an unknown one, leaves the array empty.
    TVchModel *wanted = static_cast<TVchType *>(filter)->Model();
    if (!wanted)
        return;
    std::unique_ptr<TModelBrowser> model = RootBrowser->FindModelBrowser(wanted->Name());
    if (!model)
        return;
    // A type the model lists twice (its columns repeat a name) is offered once.
    QString lastAdded;
    for (int i = 0; i < model->TypeCount(); ++i) {
        std::unique_ptr<TTypeBrowser> type = model->TypeBrowserAt(i);
        if (!type || !type->HasName())
            continue;
        const QString name = type->TypeName();
        // The last name catches neighbouring repeats without a search, and FindItem the distant
        // ones: A, A, B, A gives A, B.
        if (name.isEmpty() || name == lastAdded || arr->FindItem(type::NAME, name))
            continue;
        arr->Append(model->VehicleType(*type));
        lastAdded = name;
    }
}

void TExcelEnv::RefreshBrowsers()
{
    // The data space was cleared: nothing made from the tree is left.
    if (!Tree)
        return;
    // Only the objects made from the cells are forgotten. The tree itself and State stay, so the
    // next request makes new objects without going back to the workbook.
    Tree->ClearDataObjects();
    if (Controller)
        Controller->ResetArrays();
}

void TExcelEnv::LoadTree()
{
    // An exception during the load would skip the line that turns error reporting back on, so the
    // guard does it too, and clears the current workbook.
    struct Current
    {
        explicit Current(TExcelObj *e) { CurrentExcel() = e; }
        ~Current()
        {
            CurrentExcel() = nullptr;
            ReportErrors() = true;
        }
    } current(m_excel.get());
    ade::TActiveDataSpace *space = DataSpace();
    ade::TADActionControl action(this, space ? space->PostOffice() : PostOffice());
    action.Begin(0x11100032, RandomActionId(), 3);
    action.StepValue(0x1110003D);
    Tree = std::make_unique<TVarArrayField>(nullptr, true);
    try {
        const QVariant range = m_excel->RunMacro(QStringLiteral("Delphi_GetVehicles"), {}, {});
        TTimedActionControl timed(this, space ? space->PostOffice() : PostOffice());
        action.StepValue(0x11100001);
        timed.StartCounted(range, 0x11100001, 1000, 6);
        // Errors are muted while the tree is still being filled and reported again for Validate,
        // which sees it whole.
        ReportErrors() = false;
        Tree->Load(range, RangeRootDesc(), &timed);
        ReportErrors() = true;
        timed.EndAction();
        action.StepValue(0x11100033);
        // The expected number of steps is 15 percent above the node count: 1000 nodes give 1150.
        timed.Start(int(std::lround(Tree->CountNodes() * 1.15)), 0x11100033, 1000, 3);
        Tree->Validate(&timed);
        action.StepText(QString());
        Tree->ClearValue();
    } catch (const ade::EHalt &) {
        // A halted load leaves a partial tree, which BuildRange would take for a finished one;
        // dropping it makes the next attempt load again.
        Tree.reset();
        throw;
    }
}

bool TExcelEnv::IsAlive()
{
    try {
        // An error while asking counts as not alive, so callers get a plain answer.
        return m_excel->IsAlive();
    } catch (const ExcelError &) {
        return false;
    }
}

} // namespace nuxo
