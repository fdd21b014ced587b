#pragma once
// The storage environment of a data space whose source is a price-list workbook. The
// workbook is never read cell by cell: its own macros answer (the script version, the named
// cells of the price list's validity and version, the whole range as nested arrays). It never
// writes to the workbook: storing and removing do nothing.
//
// This environment opens the workbook, checks its macros' version, reads its named cells,
// reads and checks the whole range into a variant tree (every data error into the global log
// array) and answers the range's models, types and vehicles from it.

#include "plugins/pricelist/ade/adecore.h"

#include <memory>

namespace nuxo {

class TExcelObj;
class TCustomCommonDataEngine;
class TVarArrayField;
class TBrowserController;
class TRootBrowser;

class TExcelEnv : public ade::TADEnvironment
{
    ADE_CLASS(TExcelEnv)
public:
    // The one version of the workbook macros this program speaks, times 100.
    static constexpr int kSupportedScript = 187;

    TExcelEnv();
    ~TExcelEnv() override;

    void Load(ade::TADObject *obj) override;
    // Models (a model filter) and the types of a model (a type filter) once the range is read.
    void LoadArray(ade::TADArray *arr, ade::TADObject *filter) override;
    void Store(ade::TADObject *) override { PrePass = false; }

    // The macros' version; -1 when the workbook has no such macro.
    double ScriptVersion();
    bool HasScript() { return ScriptVersion() != -1; }
    bool IsSupportedScript();
    double PriceListValidFrom();
    QString PriceListVersion();

    void StartExcel();
    void OpenWorkbook(const QString &fileName);
    void CloseWorkbook(bool save);
    void Disconnect();
    void AttachCommonData(TCustomCommonDataEngine *common);
    // Forgets what was read: a workbook stays open.
    void ResetRange();
    bool IsAlive();
    // Whether the range has been read.
    bool HasRange() const { return Tree != nullptr; }
    // Reads the whole range with "Delphi_GetVehicles" and checks it; the errors go to the
    // global log array. A halt drops the tree.
    void LoadTree();
    void RefreshBrowsers();
    // Reads the range unless it has been read; the browsers then answer the loads.
    void ReadRange(TCustomCommonDataEngine *common);
    void BuildRange();

    TExcelObj *Excel() const { return m_excel.get(); }
    // 0 no workbook, 1 a workbook is open, 2 its range has been read.
    int State = 0;
    TCustomCommonDataEngine *CommonData = nullptr;
    std::unique_ptr<TVarArrayField> Tree;
    std::unique_ptr<TBrowserController> Controller;
    std::unique_ptr<TRootBrowser> RootBrowser;
    // True only while every type's vehicle is built once after reading.
    bool PrePass = false;

private:
    QVariant NamedCell(const QString &name);
    void ReadModels(ade::TADArray *arr);
    void ReadTypes(ade::TADArray *arr, ade::TADObject *filter);
    // The vehicles of the filter's model (or of all models), one per type, of the filter's
    // type when it names one.
    void ReadVehicles(ade::TADArray *arr, class TVehicle *filter);
    void PrepareVehicles();
    std::unique_ptr<TExcelObj> m_excel;
};

} // namespace nuxo
