/*
 * Turns objects into text by filling $(NAME) placeholders in a template. A phraser knows the names
 * available for one class and gives the value for a name's position; the registered phrasers sit
 * in a global list guarded by a mutex. The formatter looks up a phraser for the object's class,
 * Prepare reduces the template to "%S" markers plus a record per name, and FormatObject fetches
 * the values and merges them. ObjectFieldList and ObjectDump work without templates and walk the
 * fields directly.
 */
#include "plugins/pricelist/ade/adeuniformat.h"

#include <QMutex>
#include <QMutexLocker>
#include <mutex>

namespace ade {

const char *const TableTemplate =
    "Table $(TABLE_INDEX): $(TABLE_NAME)   ADObjectClass: $(TABLE_CLASS)  FieldCount: $(TABLE_FIELDCOUNT))";
const char *const FieldTemplate = "Field $(FIELD_INDEX): $(FIELD_NAME)   RefClass: $(FIELD_REFCLASS)  RefADOClass: "
                                  "$(FIELD_ADOCLASS)  Flags: $(FIELD_FLAGS)";
const char *const DataSpaceTemplate =
    "$(OBJECT_CLASS)@$(OBJECT_ADDRESS)  Environment: $(DATASPACE_ENVCLASS)  ObjectCount: $(DATASPACE_OBJCOUNT)";
const char *const ObjectTemplate = "$(OBJECT_CLASS) $(OBJECT_ID): $(OBJECT_NAME)";

namespace {
QMutex &ListMutex()
{
    static QMutex m;
    return m;
}
// Returns a reference to the pointer so that Register can create the list. The pointer is null
// until the first registration, which FindPhraser reports as error 1. The list is never deleted
// here, so it outlasts other static objects.
std::vector<std::unique_ptr<TADObjectPhraser>> *&PhraserList()
{
    static std::vector<std::unique_ptr<TADObjectPhraser>> *list = nullptr;
    return list;
}

QString Address(const void *p)
{
    // Only the low 32 bits are shown, so the text identifies an object for a reader but cannot be
    // turned back into a pointer. Null gives $00000000.
    return QLatin1Char('$') + QString::number(quintptr(p) & 0xFFFFFFFFu, 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

// The template's own format: "%S" takes the next argument, "%%" is one percent sign.
QString ApplyFormat(const QString &text, const QStringList &args)
{
    QString out;
    int arg = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%') && i + 1 < text.size()) {
            const QChar n = text.at(i + 1);
            if (n == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            if (n == QLatin1Char('S') || n == QLatin1Char('s')) {
                // A marker without an argument becomes empty text. Inserted values are not scanned
                // again, so a percent sign inside a value stays as it is.
                out += arg < args.size() ? args.at(arg) : QString();
                ++arg;
                ++i;
                continue;
            }
        }
        // A percent sign at the end, or before any other character, is copied unchanged.
        out += c;
    }
    return out;
}

class TOP_LogicalTable : public TADObjectPhraser
{
public:
    const TADClass *ObjectClass() const override { return &TADLogicalTable::StaticClass(); }
    void DefineNames() override
    {
        TADObjectPhraser::DefineNames();
        // Must be taken after the inherited names are added and before the own ones. The base adds
        // two, so m_base is 2 and TABLE_INDEX gets index 2, which GetValue turns back into case 0.
        m_base = NameCount();
        for (const char *n : {"TABLE_INDEX", "TABLE_NAME", "TABLE_CLASS", "TABLE_FIELDCOUNT"})
            AddName(QString::fromLatin1(n));
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        auto *t = dynamic_cast<TADLogicalTable *>(obj);
        if (!t || index < m_base)
            return QString();
        switch (index - m_base) {
        case 0: return QString::number(t->Index());
        case 1: return t->Name();
        case 2: return t->ObjClass() ? t->ObjClass()->Name() : QString();
        case 3: return QString::number(t->FieldCount());
        default: return QString();
        }
    }
};

class TOP_LogicalField : public TADObjectPhraser
{
public:
    const TADClass *ObjectClass() const override { return &TADLogicalField::StaticClass(); }
    void DefineNames() override
    {
        TADObjectPhraser::DefineNames();
        m_base = NameCount();
        // The order of these names must match the cases in GetValue, which go by position.
        for (const char *n : {"FIELD_INDEX", "FIELD_NAME", "FIELD_ADOCLASS", "FIELD_REFCLASS", "FIELD_FLAGS", "FIELD_TYPE"})
            AddName(QString::fromLatin1(n));
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        auto *f = dynamic_cast<TADLogicalField *>(obj);
        // Inherited names are answered even if obj is not a logical field; the names defined here
        // then give empty text.
        if (index < m_base || !f)
            return index < m_base ? TADObjectPhraser::GetValue(obj, index) : QString();
        const TLogFieldDef &d = f->Def();
        switch (index - m_base) {
        case 0: return QString::number(d.Index);
        case 1: return f->Name();
        case 2: return d.ADOClass ? d.ADOClass->Name() : QStringLiteral("nil");
        case 3: return d.RefClass ? d.RefClass->Name() : QStringLiteral("nil");
        case 4: return FieldFlagsText(d.Flags);
        case 5: return FieldTypeText(d.FieldType);
        default: return QString();
        }
    }
};

// Describes a data space by its environment and object count, and gives the inherited names
// captions of its own.
class TOP_DataSpace : public TADObjectPhraser
{
public:
    const TADClass *ObjectClass() const override { return &TActiveDataSpace::StaticClass(); }
    void DefineNames() override
    {
        TADObjectPhraser::DefineNames();
        m_base = NameCount();
        AddName(QStringLiteral("DATASPACE_ENVCLASS"));
        AddName(QStringLiteral("DATASPACE_OBJCOUNT"));
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        auto *s = dynamic_cast<TActiveDataSpace *>(obj);
        if (!s)
            return QStringLiteral("<n/a>");
        if (index < m_base)
            return TADObjectPhraser::GetValue(obj, index);
        if (index == m_base)
            return s->Environment() ? s->Environment()->ClassName() : QStringLiteral("<no environment>");
        if (index == m_base + 1)
            return QString::number(s->Objects().size());
        return QString();
    }
    void Describe(TFormatRec &rec) override
    {
        // The base call fills the whole record first; the caption and Shown are then replaced. The
        // four captions cover the two inherited names followed by the two added here.
        TADObjectPhraser::Describe(rec);
        static const char *const captions[] = {"Dataspace Class:", "Dataspace Address:", "Environment Class:",
                                               "Object Count:"};
        if (rec.Index >= 0 && rec.Index < 4)
            rec.Caption = QString::fromLatin1(captions[rec.Index]);
        rec.Shown = true;
    }
};

// Writes one line per plain field and descends into assigned references and array items. If an
// ORDER object's CUSTOMER field refers to a CLIENT object, the client's name appears as
// "ORDER.CUSTOMER.CLIENT.NAME: ...".
void DumpInto(TADObject *o, const QString &prefix, bool refs, bool arrays, QSet<TADObject *> &visited,
              QStringList &lines)
{
    // Entered before the fields are walked, so a loop back to this object is noticed. Nothing is
    // ever taken out, so an object is expanded once per dump, and a second path to a merely shared
    // object also gets the marker line.
    visited.insert(o);
    const QString path = prefix + (o->LogicalTable() ? o->LogicalTable()->Name() : QString()) + QLatin1Char('.');
    for (int i = 0; i < o->Fields().Count(); ++i) {
        TCustomDataObject *f = o->Fields().At(i);
        const QString name = path + (f->LogicalField() ? f->LogicalField()->Name() : QString());
        auto *ref = dynamic_cast<TADReference *>(f);
        if (!ref) {
            lines << QStringLiteral("%1: %2").arg(name, f->GetAsString());
        } else if (ref->RefAssigned() && refs) {
            if (!visited.contains(ref->Target()))
                DumpInto(ref->Target(), name + QLatin1Char('.'), refs, arrays, visited, lines);
            else
                lines << name + QStringLiteral(": Circual reference!");
        } else {
            lines << name + QStringLiteral(": Reference unassigned");
        }
    }
    if (auto *arr = dynamic_cast<TADArray *>(o); arr && arrays) {
        for (int j = 0; j < arr->Count(); ++j) {
            const QString itemPath = path + QStringLiteral("ITEMS[%1]").arg(j);
            if (visited.contains(arr->Items(j)))
                lines << itemPath + QStringLiteral(": Circual reference!");
            else
                DumpInto(arr->Items(j), itemPath, refs, arrays, visited, lines);
        }
    }
}
} // namespace

// ---- phrasers ---------------------------------------------------------------------------------

QString TADObjectPhraser::DefaultTemplate() const
{
    QString s;
    // Describe is not const, though the records it fills here are local.
    auto *self = const_cast<TADObjectPhraser *>(this);
    for (int i = 0; i < NameCount(); ++i) {
        TFormatRec rec;
        self->DescribeIndex(i, rec);
        // Each name gives its caption and a quoted placeholder, for example Class:
        // "$(OBJECT_CLASS)" followed by a blank.
        s += rec.Caption + QStringLiteral(": \"$(") + m_names[i] + QStringLiteral(")\" ");
    }
    return s;
}

// A descendant must call this before adding names of its own: GetValue and Describe below
// recognise class and address by the positions 0 and 1.
void TADObjectPhraser::DefineNames()
{
    AddName(QStringLiteral("OBJECT_CLASS"));
    AddName(QStringLiteral("OBJECT_ADDRESS"));
}

QString TADObjectPhraser::GetValue(TADRoot *obj, int index)
{
    if (index == 0)
        return obj ? obj->ClassName() : QStringLiteral("<unassigned>");
    if (index == 1)
        return Address(obj);
    return QString();
}

void TADObjectPhraser::Describe(TFormatRec &rec)
{
    // A name without a caption of its own shows the name itself; an index out of range gives an
    // empty caption.
    rec.Caption = rec.Index >= 0 && rec.Index < NameCount() ? m_names[rec.Index] : QString();
    rec.ControlClass = fcLabel;
    rec.Shown = false;
    if (rec.Index == 0)
        rec.Caption = QStringLiteral("Class");
    else if (rec.Index == 1)
        rec.Caption = QStringLiteral("Address");
}

void TADObjectPhraser::DescribeIndex(int i, TFormatRec &rec)
{
    rec.Index = i;
    Describe(rec);
}

// Takes ownership and returns a plain pointer that stays valid until Unregister. The names are
// defined before the phraser enters the list, so FindPhraser cannot hand out one without names.
TADObjectPhraser *TADObjectPhraser::Register(std::unique_ptr<TADObjectPhraser> phraser)
{
    phraser->DefineNames();
    QMutexLocker lock(&ListMutex());
    auto *&list = PhraserList();
    if (!list)
        list = new std::vector<std::unique_ptr<TADObjectPhraser>>;
    list->push_back(std::move(phraser));
    return list->back().get();
}

void TADObjectPhraser::Unregister(TADObjectPhraser *phraser)
{
    QMutexLocker lock(&ListMutex());
    auto *list = PhraserList();
    if (!list)
        return;
    for (auto it = list->begin(); it != list->end(); ++it)
        if (it->get() == phraser) {
            // Erasing destroys the phraser, so no formatter may still hold this pointer. An
            // unknown pointer is ignored.
            list->erase(it);
            return;
        }
}

// Looks for the exact class first and then for a phraser of an ancestor. Both passes run from the
// newest entry back, so a later registration for the same class takes precedence. A class with no
// match raises error 2; the result is never null.
TADObjectPhraser *TADObjectPhraser::FindPhraser(const TADClass *cls)
{
    QMutexLocker lock(&ListMutex());
    auto *list = PhraserList();
    if (!list)
        throw EUNIFormatError(nullptr, QStringLiteral("FatalError: Global Phraser List Not Available."), 1);
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if ((*it)->ObjectClass() == cls)
            return it->get();
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (cls && cls->InheritsFrom((*it)->ObjectClass()))
            return it->get();
    throw EUNIFormatError(nullptr, QStringLiteral("Error: Object Phraser Not Found for Class."), 2);
}

void RegisterStandardPhrasers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Order matters: among ancestors the one registered last wins, not the nearest. A phraser
        // for a broad class must therefore come before one for a class derived from it.
        TADObjectPhraser::Register(std::make_unique<TOP_LogicalTable>());
        TADObjectPhraser::Register(std::make_unique<TOP_LogicalField>());
        TADObjectPhraser::Register(std::make_unique<TOP_DataSpace>());
        TADObjectPhraser::Register(std::make_unique<TOP_CustomDataObject>());
        TADObjectPhraser::Register(std::make_unique<TOP_ADObject>());
    });
}

// ---- the formatter ----------------------------------------------------------------------------

void TADEUniversalFormater::SetTemplate(const QString &s)
{
    // Setting the same template again keeps the prepared records, so repeated calls of FormatWith
    // need not parse it anew.
    if (s == m_template)
        return;
    m_template = s;
    m_prepared = false;
}

void TADEUniversalFormater::SetObjClass(const TADClass *cls)
{
    if (cls == m_preparedClass && m_phraser)
        return;
    m_preparedClass = cls;
    // The records hold positions in the names of one phraser and mean nothing for another, so a
    // change of class makes them stale.
    m_prepared = false;
    m_phraser = TADObjectPhraser::FindPhraser(cls);
}

// Splits the template into m_formatText and m_recs, one record per placeholder in order of
// appearance. "ID $(OBJECT_ID)" becomes "ID %S" with one record. An empty template is replaced by
// the phraser's default.
void TADEUniversalFormater::Prepare(const QString &s)
{
    m_prepared = false;
    if (!m_phraser)
        return;
    QString text = s.isEmpty() ? m_phraser->DefaultTemplate() : s;
    QStringList names;
    for (;;) {
        const qsizetype start = text.indexOf(QStringLiteral("$("));
        if (start < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char(')'), start + 2);
        QString name;
        qsizetype end; // one past the placeholder
        if (close < 0) {
            name = text.mid(start + 2, text.size() - start - 3);
            end = text.size();
        } else {
            name = text.mid(start + 2, close - start - 2);
            end = close + 1;
        }
        // The marker contains no "$(", so each pass removes one placeholder and the search from
        // the start comes to an end.
        text.replace(start, end - start, QStringLiteral("%S"));
        // An empty name, "$()", ends the scan. Its marker has no argument and prints as nothing,
        // and later placeholders stay in the text as typed.
        if (name.isEmpty())
            break;
        names << name.toUpper();
    }
    m_formatText = text;
    // With no names there is nothing to look up, and m_prepared stays false; FormatObject then
    // returns the fixed text without arguments.
    if (names.isEmpty())
        return;
    m_recs.clear();
    for (const QString &n : std::as_const(names)) {
        TFormatRec rec;
        const int index = int(m_phraser->Names().indexOf(n));
        // An unknown name still gets a record, with index -1. Without it the values that follow
        // would move into the wrong markers; with it the placeholder prints as empty text.
        if (index < 0) {
            rec.Index = -1;
            rec.NameState = -1;
            rec.Caption = n;
        } else {
            m_phraser->DescribeIndex(index, rec);
        }
        m_recs << rec;
    }
    m_prepared = true;
}

QString TADEUniversalFormater::FormatObject(TADRoot *obj, bool useDefault)
{
    if (!obj)
        return QString();
    // The object's class is looked at only here. Once prepared, the formatter uses the same
    // phraser for later objects until the template or class is set anew or useDefault is passed.
    if (useDefault || !m_prepared) {
        SetObjClass(&obj->ClassType());
        // The default replaces the stored template, so it stays in force for later calls too.
        if (useDefault && m_phraser)
            m_template = m_phraser->DefaultTemplate();
        Prepare(m_template);
    }
    if (!m_prepared)
        return ApplyFormat(m_formatText, {});
    QStringList args;
    for (const TFormatRec &rec : std::as_const(m_recs))
        args << (rec.Index < 0 || !m_phraser ? QString() : m_phraser->GetValue(obj, rec.Index));
    return ApplyFormat(m_formatText, args);
}

QString TADEUniversalFormater::FormatWith(const QString &tmpl, TADRoot *obj)
{
    SetTemplate(tmpl);
    return FormatObject(obj, false);
}

QStringList FillStrings(const QList<TADRoot *> &objects, const QString &tmpl)
{
    TADEUniversalFormater f;
    f.SetTemplate(tmpl);
    QStringList lines;
    // A null object gives an empty line, so lines and objects match by position.
    for (TADRoot *o : objects)
        lines << f.FormatObject(o);
    return lines;
}

QString ObjectFieldList(TADObject *obj)
{
    QString s;
    for (int i = 0; i < obj->Fields().Count(); ++i) {
        TCustomDataObject *f = obj->Fields().At(i);
        // Each field ends with a carriage return, the last one included. References are not
        // followed; the field's own value is printed.
        s += QStringLiteral("%1: %2").arg(f->LogicalField() ? f->LogicalField()->Name() : QString(),
                                          f->GetData().toString()) +
             QLatin1Char('\r');
    }
    return s;
}

QString ObjectDump(TADObject *obj, bool followRefs, bool expandArrays)
{
    // A new set for each call, so an earlier dump does not hide objects from this one. obj must
    // not be null, as its fields are read at once.
    QSet<TADObject *> visited;
    QStringList lines;
    DumpInto(obj, QString(), followRefs, expandArrays, visited, lines);
    return lines.join(QLatin1Char('\n'));
}

} // namespace ade
