#pragma once
// Read-only views over parts of a workbook's variant tree that turn them into range objects:
// the controller finds or makes the shared objects once (seeded with the database's own, so
// that a workbook's name resolves to the existing object and its ID), the root browser lists
// the models, a model browser gives its model, model year and types.

#include "plugins/pricelist/core/vchobjects.h"

#include <QString>
#include <memory>

namespace nuxo {

class TCustomCommonDataEngine;
class TVarArrayField;

class TBrowserController
{
public:
    TBrowserController(TCustomCommonDataEngine *provider, ade::TActiveDataSpace *space);
    ~TBrowserController();
    TBrowserController(const TBrowserController &) = delete;
    TBrowserController &operator=(const TBrowserController &) = delete;

    // Copies the provider's known designs, motors, models, model years, types and fuels (once).
    void Seed();
    void ResetArrays();
    TVchModel *FindOrMakeModel(const QString &name);
    TVchModelYear *FindOrMakeModelYear(const QString &yearText, const QString &modelName);
    TVchType *FindOrMakeType(const QString &typeName, const QString &modelName, bool make);
    TVchDesign *FindOrMakeDesign(const QString &name);

    TCustomCommonDataEngine *Provider = nullptr;
    ade::TActiveDataSpace *DataSpace = nullptr;
    ade::TADArray *FModels = nullptr, *FModelYears = nullptr, *FTypes = nullptr, *FDesigns = nullptr,
                  *FMotors = nullptr, *FNotes = nullptr, *FGroups = nullptr, *FFuels = nullptr;
    bool Seeded = false;

private:
    void MakeArrays();
    void FreeArrays();
    TVchBrand *Brand();
};

class TTypeBrowser
{
public:
    TTypeBrowser(TBrowserController *controller, TVarArrayField *node) : Controller(controller), Node(node) {}
    bool HasName() const;
    QString TypeName() const;
    TVchDesign *Design() const;

    TBrowserController *Controller;
    TVarArrayField *Node;
};

class TModelBrowser
{
public:
    TModelBrowser(TBrowserController *controller, TVarArrayField *node);
    ~TModelBrowser();
    TModelBrowser(const TModelBrowser &) = delete;
    TModelBrowser &operator=(const TModelBrowser &) = delete;

    QString Name() const;
    TVchModel *Model();
    TVchModelYear *ModelYear();
    int TypeCount() const;
    std::unique_ptr<TTypeBrowser> TypeBrowserAt(int i) const;
    TVchType *VehicleType(const TTypeBrowser &type);

    TBrowserController *Controller;
    TVarArrayField *Node;
    ade::TADArray *FTypes = nullptr;
};

class TRootBrowser
{
public:
    TRootBrowser(TBrowserController *controller, TVarArrayField *node) : Controller(controller), Node(node) {}
    int ModelCount() const;
    QString ModelName(int i) const;
    int IndexOfModel(const QString &name) const;
    std::unique_ptr<TModelBrowser> FindModelBrowser(const QString &name) const;
    std::unique_ptr<TModelBrowser> ModelBrowserAt(int i) const;
    // A row whose name holds "<" is a placeholder of the workbook.
    bool IsTemplateModel(int i) const { return ModelName(i).contains(QLatin1Char('<')); }

    TBrowserController *Controller;
    TVarArrayField *Node;
};

} // namespace nuxo
