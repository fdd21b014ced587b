#pragma once
// Read-only views over parts of a workbook's variant tree that turn them into range objects:
// the controller finds or makes the shared objects once (seeded with the database's own, so
// that a workbook's name resolves to the existing object and its ID), the root browser lists
// the models, a model browser gives its model, model year and types, and the vehicle builder
// puts a vehicle together from a model and a type with the features and colour combinations
// the type has.

#include "plugins/pricelist/core/vchobjects.h"

#include <QHash>
#include <QString>
#include <memory>

namespace nuxo {

class TCustomCommonDataEngine;
class TVarArrayField;
class TVarMatrixField;
class TVarValueField;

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
    TVchMotor *FindOrMakeMotor(const class TMotorBrowser &motor);
    TFuel *FindOrMakeFuel(const QString &fuelText);
    TVchFeatGroup *FindOrMakeGroup(int number, const QString &name);
    // Every call makes a note: notes of one number in two models are two objects.
    TVchFeatNote *MakeNote(int number, const QString &text);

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

class TMotorBrowser
{
public:
    explicit TMotorBrowser(TVarArrayField *node) : Node(node) {}
    // Litres: a size in cubic centimetres is divided by 1000.
    double Size() const;
    // A power above 500 counts as 0.
    int Power() const;
    QString Text(int item) const;
    QString FuelText() const { return Text(5); }
    // By the options' motor-name template.
    QString MotorName() const;

    TVarArrayField *Node;
};

// The feature groups of the common data: number and name per row.
class TGroupBrowser
{
public:
    TGroupBrowser(TBrowserController *controller, TVarMatrixField *node) : Controller(controller), Node(node) {}
    TVchFeatGroup *Group(int number);

    TBrowserController *Controller;
    TVarMatrixField *Node;
};

// A model's notes: item k is note number k+1.
class TNoteBrowser
{
public:
    TNoteBrowser(TBrowserController *controller, TVarArrayField *node) : Controller(controller), Node(node) {}
    TVchFeatNote *Note(int number);

    TBrowserController *Controller;
    TVarArrayField *Node;
};

class TTypeBrowser
{
public:
    TTypeBrowser(TBrowserController *controller, TVarArrayField *node) : Controller(controller), Node(node) {}
    bool HasName() const;
    QString TypeName() const;
    TVchDesign *Design() const;
    TVchMotor *Motor() const;
    QString KindText() const;
    QString ManufacturingCode() const;
    // The type's price array: list price, net, gross, registration tax.
    TVarArrayField *Prices() const;

    TBrowserController *Controller;
    TVarArrayField *Node;
};

// The features of a model and which of them a type has, at which code and price.
class TFeatListBrowser
{
public:
    TFeatListBrowser(TBrowserController *controller, TVarArrayField *node, const QString &modelName);
    ~TFeatListBrowser();
    TFeatListBrowser(const TFeatListBrowser &) = delete;
    TFeatListBrowser &operator=(const TFeatListBrowser &) = delete;

    // Rebuilds the assignments when the type's name differs from the last one.
    bool RebuildForType(const TTypeBrowser &type);
    // Copies the assignments onto the vehicle as its features.
    void AssignFeatures(TVehicle *vehicle);

    TBrowserController *Controller;
    TVarArrayField *Node;
    QString TypeName, ModelName, AncestorName;
    ade::TADArray *FAssignment = nullptr;
    int TypeColumn = 0;
    TGroupBrowser *Groups = nullptr;
    TNoteBrowser *Notes = nullptr;
    // The model's colour combinations and the common data's colour tables.
    TVarArrayField *Combinations = nullptr;
    TVarMatrixField *ExteriorColours = nullptr, *CarpetPatterns = nullptr, *CarpetColours = nullptr;

private:
    void Rebuild();
    void AddColourCombinations();
    void AddBlock(int row);
    void AddCombinationsOfRow(int y, const QString &colour, const QString &pattern);
    void FreeAssignments();
    // The tree item each assignment came from, for errors found later: a feature's row, or
    // the combination matrix of a colour combination.
    QHash<ade::TADObject *, TVarValueField *> m_rows;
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
    std::unique_ptr<TFeatListBrowser> FeatListBrowser();
    std::unique_ptr<TNoteBrowser> NoteBrowser();

    TBrowserController *Controller;
    TVarArrayField *Node;
    ade::TADArray *FTypes = nullptr;
    TFeatListBrowser *FeatList = nullptr;
};

// Puts one vehicle together from a model and one of its types.
class TVehicleWraper
{
public:
    void BuildVehicle(ade::TADArray *target);

    ade::TActiveDataSpace *DataSpace = nullptr;
    TCustomCommonDataEngine *Provider = nullptr;
    TModelBrowser *ModelBrowser = nullptr;
    TTypeBrowser *TypeBrowser = nullptr;
    TFeatListBrowser *FeatList = nullptr;
    TVehicle *LastVehicle = nullptr;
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
