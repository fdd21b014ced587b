#pragma once
// The variant tree: the nested array a price-list workbook hands over, turned into a tree of
// fields, each described by a constant descriptor (the kind of value, the element count of an
// array, whether it may be empty, which failures are only flagged, where its cell lies and
// which extra check and error handler apply). Loading builds the tree and checks its
// structure; validating walks it again, runs the extra checks and turns every failure into an
// entry of the plug-in's global log array that names the element and can select its cell.

#include "plugins/pricelist/ade/adeclass.h"
#include "plugins/pricelist/core/nuxoutils.h"

#include "base/exception.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace ade {
class TADActionControl;
class TADObject;
} // namespace ade

namespace nuxo {

class TExcelObj;
class TVarValueField;
class TVarArrayField;
class TVarMatrixField;

enum TVarType : quint8 { vtString = 0, vtInteger = 1, vtFloat = 2, vtArray = 3, vtMatrix = 4 };
enum : quint8 { vfOptional = 0x1, vfDynamicSize = 0x2 };

struct TVarErrDesc
{
    int Code = 0;
    int Int1 = 0, Int2 = 0, Int3 = 0;
    QString Text1, Text2, Text3;
};

struct TVarFieldDesc
{
    using GetProc = void (*)(TVarArrayField *field, int index, TVarFieldDesc &desc);
    using ErrProc = void (*)(TVarValueField *field, const TVarErrDesc &err);
    using ChkProc = bool (*)(TVarValueField *field);

    int FId = 0;
    const char *FName = "";
    int FNameLangId = -1;
    quint8 FType = vtString;
    quint8 FFlags = 0;
    int FSize = 0;
    bool FCancelOnError = false;
    // The location rule: ancestor level of the location list's holder, the list's position in
    // it, the address's position in the list, the column rule and the row rule.
    int FOwner = 0, FField = 0, FItem = 0, FCol = 0, FRow = 0;
    GetProc FGetProc = nullptr;
    ErrProc FErrProc = nullptr;
    ChkProc FChkProc = nullptr;
};

class EVarTreeError : public Exception
{
public:
    explicit EVarTreeError(const TVarErrDesc &err)
        : Exception(QStringLiteral("Variant Tree Error %1").arg(err.Code)), Error(err)
    {
    }
    const char *ClassName() const override { return "EVarTreeError"; }
    TVarErrDesc Error;
};

// The variant type codes the error messages name.
namespace vartype {
constexpr int Empty = 0, Null = 1, SmallInt = 2, Integer = 3, Single = 4, Double = 5, Currency = 6, Date = 7,
              OleStr = 8, Boolean = 11, Byte = 17, String = 0x100, Array = 0x2000;
}
int VarTypeOf(const QVariant &v);

// While false (reading the workbook), the tree flags its errors without logging them.
bool &ReportErrors();
// The office object of the environment reading or building from a workbook; none otherwise.
TExcelObj *&CurrentExcel();

class TVarValueField
{
public:
    TVarValueField(TVarArrayField *parent, bool registered);
    virtual ~TVarValueField();
    TVarValueField(const TVarValueField &) = delete;
    TVarValueField &operator=(const TVarValueField &) = delete;

    virtual void Dump(int indent, QStringList &lines);
    virtual QString Describe();
    virtual void SetDesc(const TVarFieldDesc &desc) { Desc = desc; }
    virtual bool Check();
    virtual void Load(const QVariant &value, const TVarFieldDesc &desc, ade::TADActionControl *control);
    virtual void ClearDataObjects() { DataObject = nullptr; }
    virtual bool Validate(ade::TADActionControl *control);
    virtual int CountNodes() { return 1; }
    virtual void ClearValue() {}

    void SetFlags(quint8 flags);
    TVarArrayField *ParentArray() const { return Parent; }
    // -1 the field itself, 0 its parent, n the parent's ancestor n-1.
    TVarValueField *Ancestor(int level);
    // Position within the parent; -1 for the root.
    int IndexInParent() const;
    QVariant GetValue() const { return Value; }
    // Sets the error flag and hands the error to the nearest handler up the tree.
    void RaiseError(const TVarErrDesc &err);

    bool Registered = false;
    TVarFieldDesc Desc;
    QVariant Value;
    TVarArrayField *Parent = nullptr;
    bool ErrorFlag = true;
    ade::TADObject *DataObject = nullptr;
    int LowBound = 0, HighBound = 0;

protected:
    void TakeValue(const QVariant &value, const TVarFieldDesc &desc);
    bool ValueCheck();
    void Step(ade::TADActionControl *control, const QString &text);
};

class TVarArrayField : public TVarValueField
{
public:
    using TVarValueField::TVarValueField;
    void Dump(int indent, QStringList &lines) override;
    QString Describe() override;
    void SetDesc(const TVarFieldDesc &desc) override;
    bool Check() override;
    void Load(const QVariant &value, const TVarFieldDesc &desc, ade::TADActionControl *control) override;
    void ClearDataObjects() override;
    bool Validate(ade::TADActionControl *control) override;
    int CountNodes() override;
    void ClearValue() override;

    int ChildCount() const { return int(Children.size()); }
    TVarValueField *Item(int i) const { return i >= 0 && i < ChildCount() ? Children[size_t(i)].get() : nullptr; }
    // The platform's invalid cast when the item is of another class.
    TVarArrayField *ArrayItem(int i) const;
    TVarMatrixField *MatrixItem(int i) const;

    std::vector<std::unique_ptr<TVarValueField>> Children;
    int Count = 0;
};

class TVarMatrixField : public TVarValueField
{
public:
    using TVarValueField::TVarValueField;
    void Dump(int indent, QStringList &lines) override;
    QString Describe() override;
    bool Check() override;
    void Load(const QVariant &value, const TVarFieldDesc &desc, ade::TADActionControl *control) override;
    void ClearValue() override { Value = QVariant(); }
    // Also the objects kept per cell.
    void ClearDataObjects() override;

    TCustomMatrix Matrix;
    int Rows = 0, Columns = 0;
};

// The text of an error as the log shows it.
QString VarErrorMessage(const TVarErrDesc &err);
// Writes a log entry for an error of field (nothing while ReportErrors is false).
void Report(TVarValueField *field, const TVarErrDesc &err, ade::TADObject *dataObject);

class TLocationBrowser;
// Where an error of field lies, as its log entry names it: the location text, the caption
// of the place and, for a cell or a sheet, the location in the workbook (none otherwise).
std::unique_ptr<TLocationBrowser> FormatErrorLocation(TVarValueField *field, const TVarErrDesc &err,
                                                      ade::TADObject *dataObject, QString &locStr,
                                                      QString &locName);

// The registered fields (the roots of the trees read from workbooks), in the order made.
const QList<TVarValueField *> &RegisteredFields();
// Changes whenever a field is freed: a viewer holding fields of a tree sees that they may be
// gone when the number differs from the one it noted.
quint64 FieldGeneration();

// The place of an error in a workbook: "[book]sheet!C7" or a range "...!C7:C9".
class TLocationBrowser : public ade::TADRoot
{
    ADE_CLASS(TLocationBrowser)
public:
    TLocationBrowser(TExcelObj *excel, const QVariant &location);
    QString Locate(int colOffset, int rowOffset);
    QString SelectedCell() const;
    // Shows the office and selects the cell through the workbook's "Delphi_SelectRange".
    void Select();
    void ShowWorkbook();

    int Column = 0, Row = 0, Column2 = 0, Row2 = 0;
    QString Workbook, Sheet;
    TExcelObj *Excel = nullptr;
    int SelColumn = 0, SelRow = 0;
    bool HasSelection = false;
};

// The extra checks of the model name, the feature and the feature name.
bool ModelNameCheck(TVarValueField *field);
bool FeatureCheck(TVarValueField *field);
bool FeatureNameCheck(TVarValueField *field);
// The longest feature name the range stores.
constexpr int kFeatureNameSize = 700;

} // namespace nuxo
