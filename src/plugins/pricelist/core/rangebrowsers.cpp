#include "plugins/pricelist/core/rangebrowsers.h"

#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/core/vartree.h"

namespace nuxo {

namespace {

ade::TADArray *NamedArray(ade::TActiveDataSpace *space, const char *name)
{
    auto *arr = space->NewObject<ade::TADArray>();
    arr->SetName(QStringLiteral("TBrowserController.") + QString::fromLatin1(name));
    return arr;
}

QString TextOf(TVarValueField *field)
{
    return field ? field->GetValue().toString() : QString();
}

} // namespace

TBrowserController::TBrowserController(TCustomCommonDataEngine *provider, ade::TActiveDataSpace *space)
    : Provider(provider), DataSpace(space)
{
    MakeArrays();
}

TBrowserController::~TBrowserController()
{
    FreeArrays();
}

void TBrowserController::MakeArrays()
{
    FModels = NamedArray(DataSpace, "FModels");
    FModelYears = NamedArray(DataSpace, "FModelYears");
    FTypes = NamedArray(DataSpace, "FTypes");
    FDesigns = NamedArray(DataSpace, "FDesigns");
    FMotors = NamedArray(DataSpace, "FMotors");
    FNotes = NamedArray(DataSpace, "FNotes");
    FGroups = NamedArray(DataSpace, "FGroups");
    FFuels = NamedArray(DataSpace, "FFuels");
}

void TBrowserController::FreeArrays()
{
    // The arrays go; their objects belong to the data space.
    for (ade::TADArray *&arr : {std::ref(FModels), std::ref(FModelYears), std::ref(FTypes), std::ref(FDesigns),
                                std::ref(FMotors), std::ref(FNotes), std::ref(FGroups), std::ref(FFuels)}) {
        if (arr && !DataSpace->Clearing()) {
            arr->ItemList().clear();
            delete arr;
        }
        arr = nullptr;
    }
}

void TBrowserController::Seed()
{
    if (Seeded)
        return;
    if (Provider) {
        Provider->CopyDesignsTo(FDesigns);
        Provider->CopyMotorTypesTo(FMotors);
        Provider->CopyModelsTo(FModels);
        Provider->CopyModelYearsTo(FModelYears);
        Provider->CopyTypesTo(FTypes);
        Provider->CopyFuelsTo(FFuels);
    }
    Seeded = true;
}

void TBrowserController::ResetArrays()
{
    FreeArrays();
    MakeArrays();
    Seeded = false;
    Seed();
}

TVchBrand *TBrowserController::Brand()
{
    return Provider ? Provider->GetBrand(DataSpace) : nullptr;
}

TVchModel *TBrowserController::FindOrMakeModel(const QString &name)
{
    if (auto *m = static_cast<TVchModel *>(FModels->FindItem(model::NAME, name)))
        return m;
    auto *m = DataSpace->NewObject<TVchModel>();
    m->SetName(name);
    m->SetBrand(Brand());
    m->SetDeleted(false);
    m->SetFromService(false);
    FModels->Append(m);
    return m;
}

TVchModelYear *TBrowserController::FindOrMakeModelYear(const QString &yearText, const QString &modelName)
{
    TVchModelYear *found = nullptr;
    for (TADObject *obj : FModelYears->ItemList()) {
        auto *y = static_cast<TVchModelYear *>(obj);
        if (y->Text() == yearText && y->Model() && y->Model()->Name() == modelName)
            found = y;
    }
    if (found)
        return found;
    auto *y = DataSpace->NewObject<TVchModelYear>();
    y->SetText(yearText);
    y->SetModel(FindOrMakeModel(modelName));
    FModelYears->Append(y);
    return y;
}

TVchType *TBrowserController::FindOrMakeType(const QString &typeName, const QString &modelName, bool make)
{
    for (TADObject *obj : FTypes->ItemList()) {
        auto *t = static_cast<TVchType *>(obj);
        if (t->Name() == typeName && t->Model() && t->Model()->Name() == modelName)
            return t;
    }
    if (!make)
        return nullptr;
    auto *t = DataSpace->NewObject<TVchType>();
    t->SetName(typeName);
    t->SetModel(FindOrMakeModel(modelName));
    t->SetBrand(Brand());
    FTypes->Append(t);
    return t;
}

TVchDesign *TBrowserController::FindOrMakeDesign(const QString &name)
{
    if (auto *d = static_cast<TVchDesign *>(FDesigns->FindItem(design::NAME, name)))
        return d;
    auto *d = DataSpace->NewObject<TVchDesign>();
    d->SetName(name);
    FDesigns->Append(d);
    return d;
}

// ---- types ------------------------------------------------------------------------------------

bool TTypeBrowser::HasName() const
{
    TVarValueField *name = Node ? Node->Item(0) : nullptr;
    return name && name->GetValue().isValid() && !name->GetValue().isNull() && !TextOf(name).isEmpty();
}

QString TTypeBrowser::TypeName() const
{
    return TextOf(Node ? Node->Item(0) : nullptr);
}

TVchDesign *TTypeBrowser::Design() const
{
    return Controller->FindOrMakeDesign(TextOf(Node ? Node->Item(1) : nullptr));
}

// ---- models -----------------------------------------------------------------------------------

TModelBrowser::TModelBrowser(TBrowserController *controller, TVarArrayField *node)
    : Controller(controller), Node(node)
{
    FTypes = controller->DataSpace->NewObject<ade::TADArray>();
    FTypes->SetName(QStringLiteral("TModelBrowser.FTypes"));
}

TModelBrowser::~TModelBrowser()
{
    if (FTypes && !Controller->DataSpace->Clearing()) {
        FTypes->ItemList().clear();
        delete FTypes;
    }
}

QString TModelBrowser::Name() const
{
    return TextOf(Node->Item(0));
}

TVchModel *TModelBrowser::Model()
{
    if (auto *bound = dynamic_cast<TVchModel *>(Node->DataObject))
        return bound;
    TVchModel *m = Controller->FindOrMakeModel(Name());
    if (Node->ChildCount() == 8)
        m->SetFootnote(TextOf(Node->Item(7)));
    Node->DataObject = m;
    return m;
}

TVchModelYear *TModelBrowser::ModelYear()
{
    TVarValueField *item = Node->Item(5);
    if (!item)
        return nullptr;
    if (auto *bound = dynamic_cast<TVchModelYear *>(item->DataObject))
        return bound;
    TVchModelYear *y = Controller->FindOrMakeModelYear(TextOf(item), Name());
    y->SetFlag(1, 1);
    item->DataObject = y;
    return y;
}

int TModelBrowser::TypeCount() const
{
    auto *types = dynamic_cast<TVarArrayField *>(Node->Item(1));
    return types ? types->ChildCount() : 0;
}

std::unique_ptr<TTypeBrowser> TModelBrowser::TypeBrowserAt(int i) const
{
    auto *types = dynamic_cast<TVarArrayField *>(Node->Item(1));
    auto *type = types ? dynamic_cast<TVarArrayField *>(types->Item(i)) : nullptr;
    return type ? std::make_unique<TTypeBrowser>(Controller, type) : nullptr;
}

TVchType *TModelBrowser::VehicleType(const TTypeBrowser &type)
{
    if (auto *t = static_cast<TVchType *>(FTypes->FindItem(type::NAME, type.TypeName())))
        return t;
    TVchType *t = Controller->FindOrMakeType(type.TypeName(), Name(), true);
    FTypes->Append(t);
    return t;
}

// ---- the root ---------------------------------------------------------------------------------

int TRootBrowser::ModelCount() const
{
    return Node ? Node->ChildCount() - 1 : 0;
}

QString TRootBrowser::ModelName(int i) const
{
    if (i < 0 || i >= ModelCount())
        return QString();
    auto *model = dynamic_cast<TVarArrayField *>(Node->Item(i));
    return model ? TextOf(model->Item(0)) : QString();
}

int TRootBrowser::IndexOfModel(const QString &name) const
{
    for (int i = 0; i < ModelCount(); ++i)
        if (ModelName(i) == name)
            return i;
    return -1;
}

std::unique_ptr<TModelBrowser> TRootBrowser::FindModelBrowser(const QString &name) const
{
    return ModelBrowserAt(IndexOfModel(name));
}

std::unique_ptr<TModelBrowser> TRootBrowser::ModelBrowserAt(int i) const
{
    if (i < 0 || i >= ModelCount())
        return nullptr;
    auto *model = dynamic_cast<TVarArrayField *>(Node->Item(i));
    return model ? std::make_unique<TModelBrowser>(Controller, model) : nullptr;
}

} // namespace nuxo
