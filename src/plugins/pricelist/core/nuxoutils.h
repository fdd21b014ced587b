#pragma once
// What the vehicle-range classes and the plug-in's engines share: text lookups, workbook
// values, the table of cells, the timed action, comparison counts, name generators, the
// sessions offered as sources and the describers of the plug-in's classes.

#include "plugins/pricelist/ade/adeerrors.h"
#include "plugins/pricelist/ade/ademessages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace nuxo {

// Options of IndexOfText.
enum : int {
    itUpperCase = 0x1, // both sides upper-cased first
    itContains = 0x2,  // an item matches when it contains the text
};

// The position of the first item that matches s, or -1. Without itContains an item matches
// when the user's locale calls the two equal; with it an empty text matches nothing.
int IndexOfText(const QString &s, const QStringList &items, int options);

} // namespace nuxo

namespace ade {
struct TADClass;
class TADObject;
class TADCompareObject;
} // namespace ade

class TZRpcClientDBSession;

namespace nuxo {

ADE_DECLARE_ERROR(ENUXOError, ::ade::ELoggedException)
ADE_DECLARE_ERROR(EMatrixError, ::ade::ELoggedException)
ADE_DECLARE_ERROR(EUserError, ::ade::ELoggedException)

// A question an engine hands its owner; the owner sets the answer.
struct TYesNoObject
{
    explicit TYesNoObject(const QString &subject) : Subject(subject) {}
    bool Answer = false;
    QString Subject;
};

// Workbook values arrive as nested lists: a list is an array, anything else a single value;
// an invalid or null variant is no value.
bool VarHasValue(const QVariant &v);
bool VarIsArrayValue(const QVariant &v);
// Bounds of dimension 1 (the list) or 2 (the first row); 0 and -1 for no array.
int VarLow(const QVariant &v, int dim);
int VarHigh(const QVariant &v, int dim);
int VarLastIndex(const QVariant &v, int dim);
// An array grows by item at its end; no value becomes a one-element array; anything else stays.
void VarArrayAppend(QVariant &a, const QVariant &item);
// Counts v and, for an array, its elements recursively; every 100th node steps control.
void CountVariantNodes(int &n, const QVariant &v, ade::TADActionControl *control);

// The identifier an action begins with: a random number from..to.
int RandomActionId(int from = 0, int to = 99);

// Frees obj and, first, every object its assigned references of class cls lead to.
void FreeObjectTree(ade::TADObject *obj, const ade::TADClass *cls);

// The spreadsheet's column name of a column number from 0: A, B, ... Z, AA, ...
QString ColumnName(int column);

// A table of texts addressed by column x and row y, both from 0, with an object per cell.
class TCustomMatrix
{
public:
    using TConvert = std::function<QString(const QVariant &)>;

    void SetSize(int w, int h);
    void Clear();
    void ClearTexts();
    int Size(int dim) const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Allocated() const { return m_allocated; }
    // EMatrixError 1 outside the table; nothing (an empty text) while not allocated.
    void GetCell(int x, int y, QString &s) const;
    QString Cell(int x, int y) const;
    void SetCell(int x, int y, const QString &s);
    void SetObject(int x, int y, void *obj);
    void *Object(int x, int y) const;
    // The first row from fromRow whose keyColumn cell equals s; -1 when none.
    int FindInColumn(const QString &s, int keyColumn, int fromRow, QString &found, int foundColumn) const;
    int FindObjectInColumn(const QString &s, int keyColumn, int fromRow, void *&obj, int objColumn) const;
    // Rows of columns.
    void ToVariant(QVariant &v) const;
    // A list of rows, each a list of cells; the first row gives the width.
    void LoadFromVariant(const QVariant &v, const TConvert &convert = {});
    void Dump(const QString &prefix, QStringList &lines) const;

private:
    void Check(int x, int y) const;
    bool m_allocated = false;
    std::vector<QStringList> m_cells;
    std::vector<QList<void *>> m_objects;
    int m_width = 0;
    int m_height = 0;
};

// An action control that tells the time still to go.
class TTimedActionControl : public ade::TADActionControl
{
public:
    static constexpr quint32 kCountKind = 0x11100006;
    using ade::TADActionControl::TADActionControl;
    void StartCounted(const QVariant &v, quint32 kind, int every, int msPerStep);
    void Start(int total, quint32 kind, int every, int msPerStep);
    void Step(ade::TADGUIMessageDetails &details) override;
    int Total() const { return m_total; }
    int Counter() const { return m_counter; }
    // "hh:mm:ss" of the time still to go.
    QString RemainingText() const;

private:
    int m_total = 0;
    quint32 m_kind = 0;
    qint64 m_estimateMs = 0;
    int m_counter = 0;
    int m_msPerStep = 0;
    int m_every = 1;
};

// The counts of one comparison's children by result.
class TCompareResultBrowser : public ade::TADRoot
{
    ADE_CLASS(TCompareResultBrowser)
public:
    void Init(ade::TADCompareObject *compare);
    ade::TADCompareObject *CompareObject = nullptr;
    int OldCount = 0, VariantCount = 0, NewCount = 0, EqualCount = 0, Total = 0;
};

// The values of one motor name made from a workbook's motor.
class TXLMotorNameGenerator : public ade::TADRoot
{
    ADE_CLASS(TXLMotorNameGenerator)
public:
    QString Volume, Force, Note, Transmission, Gear;
    // "0.0", or "0.00" when the second decimal is not zero; always with a point.
    static QString VolumeText(double volume);
    void Set(double volume, int force, const QString &note, const QString &transmission, const QString &gear);
    // The name by the template (the options' XLMotorNameFormat).
    QString Name(const QString &format);
};

// The values of one colour-combination name.
class TCCNameGenerator : public ade::TADRoot
{
    ADE_CLASS(TCCNameGenerator)
public:
    static constexpr int kTemplateTextId = 1100117;
    QString CarpetColor, CarpetPattern, ExteriorFill;
    // The name by text 1100117.
    QString Name();
};

// A database offered as a source.
class TSessionStorage : public ade::TADRoot
{
    ADE_CLASS(TSessionStorage)
public:
    QString ServiceName, SystemName, SessionName;
};

using TSessionList = std::vector<std::unique_ptr<TSessionStorage>>;
TSessionStorage *AddSession(TSessionList &list, const QString &service, const QString &system,
                            const QString &session);
// The session's server address, its database name and the server's instance name.
TSessionStorage *AddCurrentSession(TSessionList &list, TZRpcClientDBSession *session, const QVariant &serverInfo);
TSessionStorage *FindBySystem(const TSessionList &list, const QString &name);

// Registers the describers of the plug-in's classes (once).
void RegisterNuxoPhrasers();

} // namespace nuxo
