/*
 * Turns a nested variant into a tree of typed fields, checks it and reports each error with the
 * cell it came from. Load builds the nodes as the descriptors dictate and checks sizes and keys;
 * Validate, run on a loaded tree, makes the extra checks and converts the single values. A failure
 * goes through RaiseError to the nearest handler above the field, and Report turns it into a log
 * entry with the help of FormatErrorLocation and TLocationBrowser. The list of registered fields,
 * the generation counter, the reporting switch and the current workbook are shared by the whole
 * process.
 */
#include "plugins/pricelist/core/vartree.h"

#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/core/excelobj.h"
#include "plugins/pricelist/core/nuxodescribe.h"
#include "plugins/pricelist/core/nuxoengine.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"

#include <QDateTime>
#include <QHash>
#include <cmath>
#include <typeinfo>

namespace nuxo {

ADE_DEFINE_CLASS(TLocationBrowser, ade::TADRoot, nullptr)

namespace {

// Holds plain pointers and owns none; the constructor and destructor of TVarValueField keep it up
// to date.
QList<TVarValueField *> &FieldList()
{
    static QList<TVarValueField *> fields;
    return fields;
}

// Grows by one with each destroyed field, so a number saved earlier that still matches proves that
// no field has gone since.
quint64 &Generation()
{
    static quint64 generation = 0;
    return generation;
}

// The tree's own texts, as the language file has them in Hungarian.
QString Text(int id)
{
    static const QHash<int, const char *> defaults{
        {1101029, "Üres érték"},
        {1101030, "Hibás adattípus: %s helyett %s"},
        {1101033, "Hibás tömbméret: %s"},
        {1101035, "szöveg"},
        {1101036, "egész szám"},
        {1101037, "valós szám"},
        {1101048, "Közös adatok"},
        {1101260, "A(z) %s tételnek nincs felismerhető hozzárendelési kódja"},
        {1101278, "A tétel neve túl hosszú: %s (legfeljebb %s karakter)"},
    };
    // An id without a default gets an empty fallback and depends on the language file alone.
    const char *fallback = defaults.value(id, nullptr);
    return GetLangText(id, fallback ? QString::fromUtf8(fallback) : QString());
}

QString KindName(int kind)
{
    switch (kind & 0x7F) {
    case vtString:
        return Text(1101035);
    case vtInteger:
        return Text(1101036);
    case vtFloat:
        return Text(1101037);
    case vtArray:
        return QStringLiteral("<array>");
    case vtMatrix:
        return QStringLiteral("<matrix>");
    default:
        return QString();
    }
}

// Names the type found, in the same few words KindName uses for the type wanted, so that both fit
// one message: dates and currency count as real numbers, a byte as a whole one.
QString VarTypeName(int type)
{
    switch (type & 0xFFF) {
    case vartype::Empty:
    case vartype::Null:
        return Text(1101029);
    case vartype::SmallInt:
    case vartype::Integer:
    case vartype::Byte:
        return Text(1101036);
    case vartype::Single:
    case vartype::Double:
    case vartype::Currency:
    case vartype::Date:
        return Text(1101037);
    case vartype::OleStr:
    case vartype::String:
        return Text(1101035);
    default:
        return Text(1100124);
    }
}

bool IsEmptyValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

bool IsIntegerType(int t)
{
    return t == vartype::SmallInt || t == vartype::Integer;
}

bool IsRealType(int t)
{
    return t == vartype::Single || t == vartype::Double;
}

// Removes every apostrophe, also inside the text: "D'or" becomes "Dor".
QString WithoutApostrophes(QString s)
{
    return s.remove(QLatin1Char('\''));
}

// A table's low half counts rows, its high half columns; a negative half is not checked.
int RowsRequired(int size)
{
    // The cast to 16 bits keeps the sign, so a half of 0xFFFF gives -1 and is skipped. A size of
    // 0x00050003 asks for 3 rows and 5 columns.
    return qint16(size & 0xFFFF);
}
int ColumnsRequired(int size)
{
    return qint16((size >> 16) & 0xFFFF);
}

} // namespace

// Validity is tested first, which keeps Empty and Null apart. 64-bit numbers count as Integer,
// which matters because ValueCheck itself stores qint64 values. A type not listed gives 0xFFF,
// which equals none of the others.
int VarTypeOf(const QVariant &v)
{
    if (!v.isValid())
        return vartype::Empty;
    if (v.isNull())
        return vartype::Null;
    switch (v.typeId()) {
    case QMetaType::Short:
        return vartype::SmallInt;
    case QMetaType::Int:
    case QMetaType::LongLong:
        return vartype::Integer;
    case QMetaType::UChar:
        return vartype::Byte;
    case QMetaType::Float:
        return vartype::Single;
    case QMetaType::Double:
        return vartype::Double;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return vartype::Date;
    case QMetaType::Bool:
        return vartype::Boolean;
    case QMetaType::QString:
        return vartype::String;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return vartype::Array | 0x0C;
    default:
        return 0xFFF;
    }
}

// Callers switch it through the reference. It starts as false, and until it is set Report does
// nothing.
bool &ReportErrors()
{
    static bool report = false;
    return report;
}

// This is the live list, not a copy: creating or destroying a registered field changes it under a
// running loop.
const QList<TVarValueField *> &RegisteredFields()
{
    return FieldList();
}

quint64 FieldGeneration()
{
    return Generation();
}

// Gives a reference to the pointer itself, so callers set the workbook by assignment. Nothing here
// deletes it, and null means that no workbook is at hand.
TExcelObj *&CurrentExcel()
{
    static TExcelObj *excel = nullptr;
    return excel;
}

// ---- value fields -----------------------------------------------------------------------------

TVarValueField::TVarValueField(TVarArrayField *parent, bool registered) : Registered(registered), Parent(parent)
{
    // Load makes the children of an array unregistered, so the list does not grow with the cells
    // of a workbook.
    if (Registered)
        FieldList().append(this);
}

TVarValueField::~TVarValueField()
{
    // Counts unregistered fields too, so the destruction of any node of a tree changes the
    // generation.
    ++Generation();
    if (Registered)
        FieldList().removeOne(this);
    Value = QVariant();
}

void TVarValueField::Dump(int indent, QStringList &lines)
{
    lines << QStringLiteral("|   ").repeated(indent) + QStringLiteral("+ ") + Describe();
}

QString TVarValueField::Describe()
{
    const QString head = QStringLiteral("%1 (%2): ").arg(QString::fromLatin1(Desc.FName)).arg(Desc.FId);
    // A list has no text form, so a fixed marker is written in place of the value.
    if (VarIsArrayValue(Value))
        return head + QStringLiteral("<EXCEPTION> Invalid variant type conversion");
    return head + QLatin1Char('"') + Value.toString() + QLatin1Char('"');
}

// Goes through SetDesc instead of writing the flags directly, because an array passes its optional
// flag on to its children there.
void TVarValueField::SetFlags(quint8 flags)
{
    TVarFieldDesc d = Desc;
    d.FFlags = flags;
    SetDesc(d);
}

// Level -1 is the field itself, 0 its parent, 1 the parent's parent; climbing past the root gives
// null.
TVarValueField *TVarValueField::Ancestor(int level)
{
    if (level < 0)
        return this;
    if (!Parent)
        return nullptr;
    return level == 0 ? Parent : Parent->Ancestor(level - 1);
}

// Searches by identity, so the time grows with the number of siblings. The root, having no parent,
// gives -1.
int TVarValueField::IndexInParent() const
{
    if (!Parent)
        return -1;
    for (int i = 0; i < Parent->ChildCount(); ++i)
        if (Parent->Item(i) == this)
            return i;
    return -1;
}

void TVarValueField::RaiseError(const TVarErrDesc &err)
{
    ErrorFlag = true;
    // A key reports nothing itself: its flag stays set, and the Load of the parent array sees the
    // failed Check and stops there.
    if (Desc.FCancelOnError)
        return;
    for (TVarValueField *f = this; f; f = f->Parent) {
        if (f->Desc.FErrProc) {
            // The handler gets the field that failed, not the one that holds the handler, so the
            // location is worked out from the right cell.
            f->Desc.FErrProc(this, err);
            return;
        }
    }
    throw EVarTreeError(err);
}

// The bounds are inclusive: six elements give 0 to 5, an empty list 0 to -1, a single value 0 to
// 0. They must be set before the elements are described, since the root's handler reads HighBound.
void TVarValueField::TakeValue(const QVariant &value, const TVarFieldDesc &desc)
{
    Value = value;
    LowBound = 0;
    HighBound = VarIsArrayValue(value) ? int(value.toList().size()) - 1 : 0;
    SetDesc(desc);
}

void TVarValueField::Step(ade::TADActionControl *control, const QString &text)
{
    if (control)
        control->StepText(text);
}

// A single value is only stored here. It is checked later, by the parent if it is a key or else by
// Validate.
void TVarValueField::Load(const QVariant &value, const TVarFieldDesc &desc, ade::TADActionControl *control)
{
    TakeValue(value, desc);
    ErrorFlag = false;
    if (control && value.typeId() == QMetaType::QString)
        control->StepText(value.toString());
}

// Works in two steps: first it converts Value in place towards the kind the descriptor wants, then
// it tests what came out. Code that reads the field after a good check therefore sees the
// converted value.
bool TVarValueField::ValueCheck()
{
    if (IsEmptyValue(Value)) {
        // An optional field stays empty; it is not given a zero or a text.
        if (Desc.FFlags & vfOptional)
            return true;
        RaiseError({2});
        return false;
    }
    const int before = VarTypeOf(Value);
    switch (Desc.FType) {
    case vtString:
        if (IsIntegerType(before))
            Value = QString::number(Value.toLongLong());
        else if (IsRealType(before))
            Value = QString::number(Value.toDouble(), 'g', 15);
        else if (before != vartype::String)
            Value = QString();
        Value = WithoutApostrophes(Value.toString());
        break;
    case vtInteger:
        if (IsRealType(before)) {
            // In the usual rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5
            // gives 4.
            Value = qint64(std::nearbyint(Value.toDouble()));
        } else if (before == vartype::String) {
            bool ok = false;
            // Text that is not a whole number stays text and is refused below: " 12 " becomes 12,
            // while "12a" raises error 1.
            const qint64 n = Value.toString().trimmed().toLongLong(&ok);
            if (ok)
                Value = n;
        } else if (!IsIntegerType(before)) {
            Value = QVariant();
        }
        break;
    case vtFloat:
        if (IsIntegerType(before) || IsRealType(before)) {
            Value = Value.toDouble();
        } else if (before == vartype::String) {
            bool ok = false;
            const qint64 n = Value.toString().trimmed().toLongLong(&ok);
            if (ok)
                Value = double(n);
        } else {
            Value = QVariant();
        }
        break;
    default:
        break;
    }
    // Read again, as the conversion may have changed the type.
    const int t = VarTypeOf(Value);
    bool accepted = false;
    switch (Desc.FType) {
    case vtString:
        accepted = t == vartype::String || IsIntegerType(t) || IsRealType(t) || t == vartype::Date ||
                   t == vartype::Boolean || t == vartype::Byte || t == vartype::OleStr;
        break;
    case vtInteger:
    case vtFloat:
        accepted = IsIntegerType(t) || IsRealType(t) || t == vartype::Byte || t == vartype::Date;
        break;
    default:
        // Arrays and tables need only be lists here; their sizes are tested by their own Check.
        accepted = (t & vartype::Array) != 0;
        break;
    }
    if (!accepted) {
        // The type found goes first and the kind wanted second; VarErrorMessage relies on this
        // order.
        RaiseError({1, (Desc.FType == vtArray || Desc.FType == vtMatrix) ? (t & vartype::Array) : (t & 0xFFF),
                    Desc.FType});
        // Done after the report, so a handler still sees the refused value; from here on the field
        // holds 0.
        Value = 0;
        return false;
    }
    return true;
}

// Only a key has its error flag cleared by a good check; another single value keeps it until the
// next Load.
bool TVarValueField::Check()
{
    const bool ok = ValueCheck();
    if (ok && Desc.FCancelOnError)
        ErrorFlag = false;
    return ok;
}

bool TVarValueField::Validate(ade::TADActionControl *control)
{
    if (control)
        control->StepValue(0);
    // The extra check runs before the value check, on the value as loaded. If it answers false,
    // the value check is skipped and no error is raised here, so the check procedure must raise
    // its own.
    if (Desc.FChkProc && !Desc.FChkProc(this))
        return false;
    return Check();
}

// ---- arrays -----------------------------------------------------------------------------------

void TVarArrayField::Dump(int indent, QStringList &lines)
{
    TVarValueField::Dump(indent, lines);
    for (const auto &child : Children)
        child->Dump(indent + 1, lines);
}

QString TVarArrayField::Describe()
{
    return QStringLiteral("%1 (%2): array[%3]").arg(QString::fromLatin1(Desc.FName)).arg(Desc.FId).arg(ChildCount());
}

void TVarArrayField::SetDesc(const TVarFieldDesc &desc)
{
    // Compares with the old descriptor, so this must happen before Desc is replaced. Only the
    // optional flag goes down, and only when it changes; the children keep their other flags, and
    // nested arrays pass it on in the same way.
    if ((desc.FFlags & vfOptional) != (Desc.FFlags & vfOptional)) {
        for (const auto &child : Children) {
            TVarFieldDesc d = child->Desc;
            d.FFlags = quint8((d.FFlags & ~vfOptional) | (desc.FFlags & vfOptional));
            child->SetDesc(d);
        }
    }
    Desc = desc;
}

bool TVarArrayField::Check()
{
    if (!ValueCheck())
        return false;
    // Both bounds belong to the array: 0 to 5 gives 6, and 0 to -1 gives 0 for an empty list.
    Count = HighBound - LowBound + 1;
    bool ok = true;
    // With a fixed size any other number of elements makes Check answer false, and Load then
    // creates no children at all.
    if (!(Desc.FFlags & vfDynamicSize) && Count != Desc.FSize) {
        TVarErrDesc err{3, Desc.FSize, Count};
        ErrorFlag = false;
        RaiseError(err);
        ok = false;
    }
    ErrorFlag = false;
    return ok;
}

void TVarArrayField::Load(const QVariant &value, const TVarFieldDesc &desc, ade::TADActionControl *control)
{
    if (control)
        control->StepText(QString());
    TakeValue(value, desc);
    if (!Check())
        return;
    const QVariantList items = Value.toList();
    // Lives outside the loop, so if a handler leaves it untouched the element gets the descriptor
    // of the one before it.
    TVarFieldDesc d;
    for (int i = LowBound; i <= HighBound && i < items.size(); ++i) {
        if (Desc.FGetProc)
            Desc.FGetProc(this, i, d);
        std::unique_ptr<TVarValueField> child;
        // The node class follows the descriptor, not the value. A single value where an array
        // belongs is found by the Check of the new child.
        if (d.FType == vtArray)
            child = std::make_unique<TVarArrayField>(this, false);
        else if (d.FType == vtMatrix)
            child = std::make_unique<TVarMatrixField>(this, false);
        else
            child = std::make_unique<TVarValueField>(this, false);
        TVarValueField *c = child.get();
        // Added before it is loaded, so that IndexInParent finds the child if its loading raises
        // an error. The child stays in the tree even when that loading fails.
        Children.push_back(std::move(child));
        try {
            c->Load(items[i], d, control);
        } catch (const ade::EHalt &) {
            // A halt ends the whole load. Its handler has to stand before the general one, which
            // shows the message and goes on with the next element.
            throw;
        } catch (const std::exception &e) {
            const auto *qe = dynamic_cast<const Exception *>(&e);
            AppMessageDlg(qe ? qe->Message() : QString::fromLocal8Bit(e.what()), mtCustom, mbOK);
        }
        // A bad key cancels the array: the elements after it are not created, and Count becomes 0
        // although the children made so far remain. Code that walks the children must therefore
        // respect Count as well as ChildCount.
        if (d.FCancelOnError && !c->Check()) {
            Count = 0;
            break;
        }
    }
}

void TVarArrayField::ClearDataObjects()
{
    TVarValueField::ClearDataObjects();
    for (const auto &child : Children)
        child->ClearDataObjects();
}

bool TVarArrayField::Validate(ade::TADActionControl *control)
{
    // The array's own check comes first because it may change what the children must satisfy:
    // FeatureCheck sets the flags of the prices before they are validated.
    bool ok = TVarValueField::Validate(control);
    for (const auto &child : Children)
        ok = child->Validate(control) && ok;
    return ok;
}

int TVarArrayField::CountNodes()
{
    // Counts the array itself and then the children within Count, so an array cancelled by a bad
    // key counts as 1.
    int n = 1;
    for (int i = 0; i < Count && i < ChildCount(); ++i)
        n += Children[size_t(i)]->CountNodes();
    return n;
}

// Drops the values but keeps the nodes, their descriptors and the shape of the tree.
void TVarArrayField::ClearValue()
{
    for (const auto &child : Children)
        child->ClearValue();
    Value = QVariant();
}

// Throws for a missing element as well as for one of another kind, so the result is never null.
TVarArrayField *TVarArrayField::ArrayItem(int i) const
{
    auto *f = dynamic_cast<TVarArrayField *>(Item(i));
    if (!f)
        throw std::bad_cast();
    return f;
}

// Follows the same rule as ArrayItem, for tables.
TVarMatrixField *TVarArrayField::MatrixItem(int i) const
{
    auto *f = dynamic_cast<TVarMatrixField *>(Item(i));
    if (!f)
        throw std::bad_cast();
    return f;
}

// ---- tables -----------------------------------------------------------------------------------

void TVarMatrixField::Dump(int indent, QStringList &lines)
{
    TVarValueField::Dump(indent, lines);
    Matrix.Dump(QStringLiteral("|   ").repeated(indent + 1), lines);
}

QString TVarMatrixField::Describe()
{
    return QStringLiteral("%1 (%2): matrix(w:%3; h:%4)")
        .arg(QString::fromLatin1(Desc.FName))
        .arg(Desc.FId)
        .arg(Matrix.Width())
        .arg(Matrix.Height());
}

void TVarMatrixField::ClearDataObjects()
{
    TVarValueField::ClearDataObjects();
    for (int y = 0; y < Matrix.Height(); ++y)
        for (int x = 0; x < Matrix.Width(); ++x)
            Matrix.SetObject(x, y, nullptr);
}

bool TVarMatrixField::Check()
{
    if (!ValueCheck())
        return false;
    const QVariantList rows = Value.toList();
    // Each row must itself be a list. An empty list passes, as there is no row to fail.
    const bool twoDimensional =
        std::all_of(rows.begin(), rows.end(), [](const QVariant &r) { return VarIsArrayValue(r); });
    if (!twoDimensional) {
        RaiseError({11});
        return true;
    }
    // Tables of free size leave here, before Rows and Columns are set; their real size is that of
    // Matrix.
    if (Desc.FFlags & vfDynamicSize)
        return true;
    Rows = int(rows.size());
    Columns = rows.isEmpty() ? 0 : int(rows.first().toList().size());
    bool ok = true;
    // Rows and columns are tested apart, so a table wrong in both raises two errors when the
    // handler returns.
    if (RowsRequired(Desc.FSize) >= 0 && RowsRequired(Desc.FSize) != Rows) {
        RaiseError({12, RowsRequired(Desc.FSize), Rows});
        ok = false;
    }
    if (ColumnsRequired(Desc.FSize) >= 0 && ColumnsRequired(Desc.FSize) != Columns) {
        RaiseError({13, ColumnsRequired(Desc.FSize), Columns});
        ok = false;
    }
    return ok;
}

void TVarMatrixField::Load(const QVariant &value, const TVarFieldDesc &desc, ade::TADActionControl *control)
{
    if (control)
        control->StepText(QString());
    TakeValue(value, desc);
    if (!Check())
        return;
    try {
        // Cleared first, so that loading again starts from an empty table.
        Matrix.Clear();
        Matrix.LoadFromVariant(Value, [](const QVariant &v) { return WithoutApostrophes(v.toString()); });
    } catch (const std::exception &e) {
        const auto *qe = dynamic_cast<const Exception *>(&e);
        TVarErrDesc err{10};
        err.Text1 = qe ? qe->Message() : QString::fromLocal8Bit(e.what());
        RaiseError(err);
    }
}

// ---- reporting --------------------------------------------------------------------------------

QString VarErrorMessage(const TVarErrDesc &e)
{
    // The meaning of the numbers and texts in an error depends on its code, so whoever raises one
    // must fill them in the order used here.
    auto fmt = [](int id, const QStringList &args) { return FormatArgs(Text(id), args); };
    switch (e.Code) {
    case 0:
        return QStringLiteral("no error");
    case 1:
        return fmt(1101030, {KindName(e.Int2), VarTypeName(e.Int1)});
    case 2:
        return Text(1101029);
    case 3:
        // Int1 is the size wanted and Int2 the size found: {3, 6, 5} reads "5 elements, but 6
        // required". Code 1 has them the other way round, with the wanted kind in Int2.
        return fmt(1101033, {QStringLiteral("Array size mismatch: %1 elements, but %2 required").arg(e.Int2).arg(e.Int1)});
    case 14:
        return fmt(1101032, {e.Text1});
    case 15:
        return fmt(1101258, {e.Text1, e.Text2});
    case 16:
        return fmt(1101246, {QString::number(e.Int1)});
    case 17:
        return fmt(1100213, {e.Text1});
    case 18:
        return fmt(1100211, {e.Text1});
    case 19:
        return fmt(1100215, {e.Text1});
    case 20:
        return fmt(1100217, {e.Text2, e.Text1});
    case 21:
        return fmt(1101260, {e.Text1});
    case 22:
        return fmt(1101278, {e.Text1, QString::number(kFeatureNameSize)});
    case 23:
        return fmt(1101293, {e.Text1});
    case 24:
        return fmt(1101057, {e.Text1, e.Text2, e.Text3});
    case 25:
        return fmt(1101058, {e.Text1, e.Text2, e.Text3});
    case 26:
        return fmt(1101061, {e.Text1});
    case 27:
        // Text1 is not shown; it only chooses between the two messages.
        return fmt(e.Text1 == QLatin1String("height") ? 1101312 : 1101313, {QString::number(e.Int2), QString::number(e.Int3)});
    case -3:
        // The text comes ready-made from the place that raised the error and is not looked up in
        // the language file.
        return e.Text1;
    default:
        return QString();
    }
}

namespace {

// These ids have descriptors that lead to a cell. A new descriptor with a cell position must be
// added here too, or its errors are reported as structural ones.
bool IsCellNumber(int id)
{
    static const QList<int> cells{2,  5,  6,  8,  9,  10, 11, 12, 14, 15, 16, 17, 19, 22, 23, 26, 27, 28,
                                  32, 33, 34, 45, 46, 47, 48, 49, 50, 51, 53, 54, 55, 57};
    return cells.contains(id);
}

} // namespace

// The caller owns the result, which is null for the common data and for structural errors. The
// field must not be null; the two strings are cleared first and then filled as far as the place is
// known.
std::unique_ptr<TLocationBrowser> FormatErrorLocation(TVarValueField *field, const TVarErrDesc &err,
                                                      ade::TADObject *dataObject, QString &locStr,
                                                      QString &locName)
{
    locStr.clear();
    locName.clear();
    const TVarFieldDesc &d = field->Desc;
    std::unique_ptr<TLocationBrowser> location;
    if (IsCellNumber(d.FId)) {
        QVariant address;
        // Follows the level, list and item of the descriptor to the address of the range. If a
        // step is missing, the address stays empty and only the offsets are left.
        if (auto *holder = dynamic_cast<TVarArrayField *>(field->Ancestor(d.FOwner)))
            if (auto *list = dynamic_cast<TVarArrayField *>(holder->Item(d.FField)))
                if (TVarValueField *item = list->Item(d.FItem))
                    address = item->GetValue().toString();
        location = std::make_unique<TLocationBrowser>(CurrentExcel(), address);
        // The offsets count from the top left cell of the range. Negative rules take them from the
        // field's own index, from the error or from the flags of the data object.
        int col = 0, row = 0;
        if (d.FCol >= 0)
            col = d.FCol;
        else if (d.FCol == -1)
            col = field->IndexInParent();
        else if (d.FCol == -2)
            col = err.Int3;
        else if (d.FCol == -3)
            col = dataObject ? dataObject->GetFlag(2) : 0;
        if (d.FRow == -1)
            row = 0;
        else if (d.FRow == -2)
            row = err.Int2;
        else if (d.FRow == -3)
            row = dataObject ? dataObject->GetFlag(1) : 0;
        else if (d.FRow >= 0)
            row = field->Ancestor(d.FRow - 1) ? field->Ancestor(d.FRow - 1)->IndexInParent() : 0;
        // IndexInParent may answer -1, which must not point above the range.
        locStr = location->Locate(col, std::max(0, row));
        if (d.FNameLangId >= 0)
            locName = Text(d.FNameLangId);
    } else if (d.FId == 3 || d.FId == 18 || d.FId == 29 || d.FId == 31 || d.FId == 35) {
        // These parts belong to the model as a whole. Their descriptors keep level and list at 0,
        // which leads to the model's first element, its name, and that is used as the name of the
        // sheet.
        QString sheet;
        if (auto *holder = dynamic_cast<TVarArrayField *>(field->Ancestor(d.FOwner)))
            if (TVarValueField *item = holder->Item(d.FField))
                sheet = item->GetValue().toString();
        location = std::make_unique<TLocationBrowser>(CurrentExcel(), QVariant());
        location->Sheet = sheet;
        locStr = sheet;
        locName = Text(d.FNameLangId);
    } else if (d.FId >= 37 && d.FId <= 40) {
        locStr = Text(1101048);
        locName = Text(d.FNameLangId);
    } else {
        locName = QStringLiteral("STRUCTURAL ERROR IN ") + QString::fromLatin1(d.FName);
    }
    return location;
}

void Report(TVarValueField *field, const TVarErrDesc &err, ade::TADObject *dataObject)
{
    // Tested before anything is built, so checks can run silently while reporting is off.
    if (!ReportErrors() || !field)
        return;
    QString where, caption;
    std::unique_ptr<TLocationBrowser> location = FormatErrorLocation(field, err, dataObject, where, caption);
    ade::TADArray *log = GlobalLogArray();
    // Without a log nothing is kept; the location is deleted when its pointer goes out of scope.
    if (!log)
        return;
    auto *entry = log->DataSpace()->NewObject<ade::TADLogObject>();
    entry->SetCode(err.Code);
    entry->SetSource(4);
    entry->SetDataValue(caption);
    entry->SetMessageText(VarErrorMessage(err));
    // The entry keeps the workbook and the located cell (its sheet and selection), so that the
    // log window can show the one and select the other.
    if (CurrentExcel())
        entry->AddRelated(CurrentExcel(), false);
    // The location is released because it now belongs to the entry; otherwise it would be deleted
    // at the end of this function.
    if (location)
        entry->AddRelated(location.release(), true);
    log->Append(entry);
}

// ---- locations --------------------------------------------------------------------------------

namespace {

// The column counts from 0 and the row from 1, as on the sheet: "AB12" gives 27 and 12. Text
// without a row number gives 0 for both.
void ParseCell(const QString &cell, int &column, int &row)
{
    column = row = 0;
    int digit = -1;
    // The first digit from 1 to 9 ends the letters, as a row number does not begin with 0.
    for (int i = 0; i < cell.size(); ++i)
        if (cell[i] >= QLatin1Char('1') && cell[i] <= QLatin1Char('9')) {
            digit = i;
            break;
        }
    if (digit < 0)
        return;
    const QString letters = cell.left(digit).toUpper();
    for (int c = 0; c < 256; ++c)
        if (ColumnName(c) == letters) {
            column = c;
            break;
        }
    row = cell.mid(digit, 10).toInt();
}

} // namespace

TLocationBrowser::TLocationBrowser(TExcelObj *excel, const QVariant &location) : Excel(excel)
{
    const QString text = IsEmptyValue(location) ? QString() : location.toString();
    if (text.isEmpty())
        return;
    // "[Prices.xls]Sheet1!B5:D9" gives the workbook Prices.xls, the sheet Sheet1 and the corners
    // (1, 5) and (3, 9). Without brackets the workbook stays empty; without an exclamation mark
    // the rest of the text is the sheet.
    const int close = int(text.indexOf(QLatin1Char(']')));
    const int bang = int(text.indexOf(QLatin1Char('!')));
    Workbook = text.mid(1, close > 0 ? close - 1 : 0);
    Sheet = text.mid(close + 1, bang > close ? bang - close - 1 : -1);
    Sheet.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    const QString cells = bang >= 0 ? text.mid(bang + 1) : QString();
    const int colon = int(cells.indexOf(QLatin1Char(':')));
    ParseCell(colon >= 0 ? cells.left(colon) : cells, Column, Row);
    if (colon >= 0)
        ParseCell(cells.mid(colon + 1), Column2, Row2);
    else {
        // A single cell is a range whose two corners are the same.
        Column2 = Column;
        Row2 = Row;
    }
}

// Also remembers the offsets, which SelectedCell and Select use later. For a range starting at
// C10, offsets 1 and 4 give D14.
QString TLocationBrowser::Locate(int colOffset, int rowOffset)
{
    SelColumn = colOffset;
    SelRow = rowOffset;
    HasSelection = true;
    return QStringLiteral("[%1]%2!%3").arg(Workbook, Sheet, SelectedCell());
}

QString TLocationBrowser::SelectedCell() const
{
    // Before Locate is called there is no cell to name, as with a location that knows only its
    // sheet.
    if (!HasSelection)
        return QString();
    // Past the last named column the cell keeps the last name.
    return ColumnName(std::min(Column + SelColumn, 255)) + QString::number(Row + SelRow);
}

void TLocationBrowser::Select()
{
    if (!Excel)
        return;
    try {
        Excel->ShowExcel();
        Excel->RunMacro(QStringLiteral("Delphi_SelectRange"), Sheet, SelectedCell());
    } catch (const std::exception &) {
        // Selecting is a help to the user; a workbook that cannot select stays as it is.
    }
}

void TLocationBrowser::ShowWorkbook()
{
    if (Excel)
        Excel->ShowExcel();
}

// ---- the extra checks -------------------------------------------------------------------------

bool ModelNameCheck(TVarValueField *field)
{
    const QString name = field->GetValue().toString();
    // A placeholder name makes Validate answer false without raising an error, so nothing is
    // logged for it. The comparison is exact and respects case.
    return name != QLatin1String("<newmodel>") && name != QLatin1String("<new model>") && name != QLatin1String("<new>");
}

bool FeatureCheck(TVarValueField *field)
{
    auto *feature = dynamic_cast<TVarArrayField *>(field);
    // An array that failed its size check has no children and was reported then, so it is not
    // reported again.
    if (!feature || feature->ChildCount() == 0)
        return true;
    // Collects the letters of all the codes into one set of bits, whichever column they stand in.
    int flags = 0;
    try {
        TVarArrayField *codes = feature->ArrayItem(2);
        for (int i = 0; i < codes->Count && i < codes->ChildCount(); ++i) {
            const QString code = codes->Item(i)->GetValue().toString().toUpper();
            // Only the first two characters count: "se1" is read as S and E and sets bits 1 and 2.
            for (int k = 0; k < 2 && k < code.size(); ++k) {
                switch (code[k].unicode()) {
                case 'S':
                    flags |= 1;
                    break;
                case 'E':
                case 'O':
                    flags |= 2;
                    break;
                case 'C':
                    flags |= 4;
                    break;
                case 'K':
                    flags |= 8;
                    break;
                case 'P':
                    flags |= 16;
                    break;
                case 'W':
                    flags |= 32;
                    break;
                default:
                    break;
                }
            }
        }
    } catch (const std::exception &e) {
        // ArrayItem throws when the codes are not an array; the failure becomes an ordinary error
        // of this feature, and the other features are still checked.
        const auto *qe = dynamic_cast<const Exception *>(&e);
        TVarErrDesc err{-3};
        err.Text1 = FormatArgs(QStringLiteral("Exception raised in isFeatureSerial%b  Class: %s%b  Message: %s"),
                               {qe ? QString::fromLatin1(qe->ClassName()) : QStringLiteral("std::exception"),
                                qe ? qe->Message() : QString::fromLocal8Bit(e.what())});
        feature->RaiseError(err);
        return false;
    }
    if (flags == 0) {
        // No known letter in any column, which includes a feature whose codes are all empty.
        TVarErrDesc err{21};
        err.Text1 = feature->Item(0) ? feature->Item(0)->GetValue().toString() : QString();
        feature->RaiseError(err);
        return false;
    }
    if (TVarValueField *prices = feature->Item(1)) {
        // The order decides when both groups occur: with S in one column and E in another the
        // flags are first set to 1 and then to 0, so E or O wins. P or W alone leaves the flags as
        // the descriptor has them.
        if (flags & (1 | 4 | 8))
            prices->SetFlags(1);
        if (flags & 2)
            prices->SetFlags(0);
    }
    return true;
}

bool FeatureNameCheck(TVarValueField *field)
{
    const QString name = field->GetValue().toString();
    // A name of exactly kFeatureNameSize characters still passes.
    if (name.size() > kFeatureNameSize) {
        TVarErrDesc err{22};
        err.Text1 = name;
        field->RaiseError(err);
    }
    return true;
}

} // namespace nuxo
