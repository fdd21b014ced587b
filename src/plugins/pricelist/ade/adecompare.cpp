/*
 * Compares two object graphs and records the outcome as a tree of compare objects, one for each
 * pair that is visited. TActiveDataSpace::Compare starts a fresh Comparer, whose CompareItems
 * makes the node for a pair and hands it on to field, array or mixed comparison; these call
 * CompareItems again for linked targets and array items. The caller of CompareItems appends the
 * returned node to the parent's children, while CompareItems itself sets only the link upwards. A
 * node starts as Unknown and gets its final code once its fields or items are done, and setting
 * either side puts it back to Unknown. The log object at the end keeps its data in numbered fields
 * and builds its text from them on reading.
 */
#include "plugins/pricelist/ade/adecompare.h"

namespace ade {

ADE_DEFINE_CLASS(TADCompareObject, TADObject, &MakeADObject<TADCompareObject>)
ADE_DEFINE_CLASS(TADLogObject, TADObject, &MakeADObject<TADLogObject>)

QString CompareResultText(int result)
{
    // A code outside the five known ones yields a null string, not an error.
    switch (result) {
    case cmp::Equal: return QStringLiteral("Equal");
    case cmp::Variant: return QStringLiteral("Variant");
    case cmp::Differ: return QStringLiteral("Differ");
    case cmp::Unknown: return QStringLiteral("Unknown");
    case cmp::NotPaired: return QStringLiteral("NotPaired");
    default: return QString();
    }
}

// ---- compare objects --------------------------------------------------------------------------

void TADCompareObject::AfterCreate()
{
    // The base call comes first because it files the object in the data space and gives it its ID.
    // Unknown marks a pair that is not yet decided; CompareItems replaces it at the end.
    TADObject::AfterCreate();
    SetResult(cmp::Unknown);
    SetChildren(DataSpace()->NewObject<TADArray>());
    SetParent(nullptr);
}

// Runs whenever a calculated field is read, because GetData asks the owner again each time. While
// the object is under construction its fields may not exist yet, so the reads of SUM and of the
// side references below must not happen then.
QVariant TADCompareObject::GetCalculatedValue(int fieldIndex)
{
    if (State() == dsConstructing)
        return QString();
    if (fieldIndex == cmp::RESULT)
        return CompareResultText(Result());
    if (fieldIndex == cmp::FIELDS) {
        // The per-field results are filled only when two objects' fields, or an object and an
        // array, were compared. Until then the text is empty.
        if (m_fieldResults.empty())
            return QString();
        // The left object supplies the field names; the right one steps in when there is no left.
        TADObject *side = Obj(1) ? Obj(1) : Obj(2);
        if (!side)
            return QString();
        QString text;
        for (int i = 0; i < side->Fields().Count(); ++i) {
            // Results go by position in the field list, not by logical index. A position past the
            // end of the results reads as Differ. Two fields A and B with results true and false
            // give "A: Equal"|"B: Differ"| with the quotes included.
            const bool equal = i < int(m_fieldResults.size()) && m_fieldResults[size_t(i)];
            TADLogicalField *lf = side->Fields().At(i)->LogicalField();
            text += QStringLiteral("\"%1: %2\"|")
                        .arg(lf ? lf->Name() : QString(),
                             equal ? QStringLiteral("Equal") : QStringLiteral("Differ"));
        }
        return text;
    }
    return TADObject::GetCalculatedValue(fieldIndex);
}

// Refuses only the two side references; every other field index is accepted.
bool TADCompareObject::AcceptsField(int fieldIndex)
{
    return fieldIndex != cmp::OBJ1 && fieldIndex != cmp::OBJ2;
}

// The numeric code lives in the SUM field. RESULT is only its text, worked out on reading, so a
// change of result must go through SUM.
int TADCompareObject::Result()
{
    return int(FieldByIndex(cmp::SUM)->GetAsInteger());
}

void TADCompareObject::SetResult(int r)
{
    FieldByIndex(cmp::SUM)->SetAsInteger(r);
}

// Sides are numbered 1 for left and 2 for right; another number gives null. A raw value of null or
// -1 means that no object is named, so only the link is read and no lookup by ID is tried. With a
// real ID RefObject may still find the target.
TADObject *TADCompareObject::Obj(int i)
{
    if (i != 1 && i != 2)
        return nullptr;
    TADReference *ref = RefByIndex(i == 1 ? cmp::OBJ1 : cmp::OBJ2);
    return ref->RawData().isNull() || ref->RawData() == QVariant(-1) ? ref->Target() : ref->RefObject();
}

void TADCompareObject::SetObj(int i, TADObject *obj)
{
    if (i != 1 && i != 2)
        return;
    // A new side makes the old result meaningless. Callers must therefore set both sides first and
    // the result last, or the result is lost.
    SetResult(cmp::Unknown);
    TADReference *ref = RefByIndex(i == 1 ? cmp::OBJ1 : cmp::OBJ2);
    ref->SetRefObject(obj);
    // SetRefObject has just stored a null value; -1 replaces it as the mark of an empty side,
    // which Obj checks for.
    if (!obj)
        ref->SetRawData(-1);
}

// Works as a bit mask: 0 for no side, 1 for left only, 2 for right only, 3 for both.
int TADCompareObject::Sides()
{
    return (Obj(1) ? 1 : 0) + (Obj(2) ? 2 : 0);
}

void TADCompareObject::SetParent(TADCompareObject *parent)
{
    RefByIndex(cmp::PARENT)->SetRefObject(parent);
}

// Reads the link as it stands without a lookup, so the root of the tree, whose parent was set to
// null, gives null.
TADCompareObject *TADCompareObject::Parent()
{
    return dynamic_cast<TADCompareObject *>(RefByIndex(cmp::PARENT)->Target());
}

void TADCompareObject::SetChildren(TADArray *arr)
{
    RefByIndex(cmp::REFERENCES)->SetRefObject(arr);
}

TADArray *TADCompareObject::Children()
{
    return dynamic_cast<TADArray *>(RefByIndex(cmp::REFERENCES)->RefObject());
}

// A missing array or an index out of range gives null, so a caller may pass the -1 of a failed
// search straight in.
TADCompareObject *TADCompareObject::Child(int i)
{
    TADArray *children = Children();
    if (!children || i < 0 || i >= children->Count())
        return nullptr;
    return dynamic_cast<TADCompareObject *>(children->Items(i));
}

int TADCompareObject::ChildCount()
{
    TADArray *children = Children();
    return children ? children->Count() : 0;
}

// Turns a logical field index into a count of the compared references in front of it, or -1 if the
// field is absent, is no reference or carries ffNotCompared. With a plain field 1, a reference 2,
// a reference 3 with ffNotCompared and a reference 4, field 2 gives 0, field 4 gives 1, and fields
// 1 and 3 give -1.
int TADCompareObject::ChildIndexOfField(int fieldIndex)
{
    // The right object's fields are used unless the left one stands alone.
    TADObject *side = Sides() == 1 ? Obj(1) : Obj(2);
    if (!side)
        return -1;
    int count = 0;
    for (int i = 0; i < side->Fields().Count(); ++i) {
        TCustomDataObject *f = side->Fields().At(i);
        const bool counted = dynamic_cast<TADReference *>(f) && !f->LogicalField()->Has(ffNotCompared);
        if (f->LogicalField()->Index() == fieldIndex)
            return counted ? count : -1;
        if (counted)
            ++count;
    }
    return -1;
}

TADCompareObject *TADCompareObject::ChildForField(int fieldIndex)
{
    return Child(ChildIndexOfField(fieldIndex));
}

// Splits NotPaired by the side that is present. Unknown and Differ share rtDiffer, so an undecided
// pair is reported as differing.
TADCompareResult TADCompareObject::Outcome()
{
    switch (Result()) {
    case cmp::Equal: return rtEqual;
    case cmp::Variant: return rtVariant;
    case cmp::NotPaired: {
        const int sides = Sides();
        if (sides == 1)
            return rtLeftOnly;
        if (sides == 2)
            return rtRightOnly;
        return rtDiffer;
    }
    default: return rtDiffer;
    }
}

int TADCompareObject::SyncMode()
{
    return int(FieldByIndex(cmp::SYNC_MODE)->GetAsInteger());
}

void TADCompareObject::SetSyncMode(int mode)
{
    FieldByIndex(cmp::SYNC_MODE)->SetAsInteger(mode);
}

// ---- the comparison ---------------------------------------------------------------------------

namespace {

// Holds the state of one comparison run: the objects now being compared and the nesting depth.
// Compare makes a new one for each call, so nothing carries over between runs.
class Comparer
{
public:
    explicit Comparer(TActiveDataSpace *space) : m_space(space) {}

    // Builds the node for one pair and recurses through the helpers below. A pair with a missing
    // side comes back as Unknown and without children, and OneSided then marks it NotPaired. Two
    // objects that are neither arrays must be of exactly the same class, otherwise the whole
    // comparison ends with an exception.
    TADCompareObject *CompareItems(TADObject *a, TADObject *b, TADCompareObject *parent)
    {
        // Counts the open calls; the destructor lowers the count on every way out, exceptions
        // included. The root pair runs at depth 1 and the pairs directly below it at depth 2.
        struct Depth
        {
            int &d;
            explicit Depth(int &x) : d(x) { ++d; }
            ~Depth() { --d; }
        } depth(m_depth);
        auto *c = m_space->NewObject<TADCompareObject>();
        c->SetParent(parent);
        c->SetObj(1, a);
        c->SetObj(2, b);
        if (!a || !b)
            return c;
        // One object on both sides is equal by definition, so its fields are not walked.
        if (a == b) {
            c->SetResult(cmp::Equal);
            return c;
        }
        // Stays true as long as no difference has turned up. The helpers take it by reference and
        // only ever lower it.
        bool running = true;
        auto *arrA = dynamic_cast<TADArray *>(a);
        auto *arrB = dynamic_cast<TADArray *>(b);
        // The array tests must come before the class test, since an array may be compared with a
        // plain object. In that mixed case the plain object becomes the left side of each child,
        // even if the array stood on the left here.
        if (arrA && arrB)
            CompareArrays(arrA, arrB, c, running);
        else if (arrA)
            CompareArrayWithObject(b, arrA, c, running);
        else if (arrB)
            CompareArrayWithObject(a, arrB, c, running);
        else if (&a->ClassType() != &b->ClassType())
            throw EADECompareError(m_space, QStringLiteral("Object Class Differ"), 14);
        else
            CompareFields(a, b, c, running);
        // CompareFields may already have set Variant, which must stay. Only an undecided node
        // takes its result from the running flag.
        if (c->Result() == cmp::Unknown)
            c->SetResult(running ? cmp::Equal : cmp::Differ);
        return c;
    }

private:
    // The type of the left field chooses the way to compare. Floats and dates must match exactly,
    // with no tolerance. LocaleCompare gives 0 for identical texts only, so texts that the
    // collator ranks as equal still differ here. A value that cannot be converted counts as a
    // difference and does not stop the run.
    static bool FieldsEqual(TCustomDataObject *a, TCustomDataObject *b)
    {
        try {
            switch (a->LogicalField()->Def().FieldType) {
            case lfFloat:
            case lfDateTime: return a->GetAsFloat() == b->GetAsFloat();
            case lfInteger: return a->GetAsInteger() == b->GetAsInteger();
            case lfBoolean: return a->HasValue() == b->HasValue();
            default: return LocaleCompare(a->GetAsString(), b->GetAsString()) == 0;
            }
        } catch (const EVariantError &) {
            return false;
        }
    }

    void CompareFields(TADObject *a, TADObject *b, TADCompareObject *c, bool &running)
    {
        // Fields are paired by position, and a longer list on one side is cut to the shorter.
        const int n = std::min(a->Fields().Count(), b->Fields().Count());
        c->FieldResults().assign(size_t(n), false);
        // Notes whether this call is the one that puts the object into the set. An outer call may
        // already have it there, and its entry must survive when this call ends.
        const bool addedA = !m_visited.contains(a), addedB = !m_visited.contains(b);
        m_visited.insert(a);
        m_visited.insert(b);
        // Takes out only what this call put in, also when a nested comparison throws.
        struct Unvisit
        {
            QSet<TADObject *> &v;
            TADObject *a, *b;
            bool ra, rb;
            ~Unvisit()
            {
                if (ra)
                    v.remove(a);
                if (rb)
                    v.remove(b);
            }
        } unvisit{m_visited, a, b, addedA, addedB};
        for (int i = 0; i < n; ++i) {
            TCustomDataObject *fa = a->Fields().At(i);
            TCustomDataObject *fb = b->Fields().At(i);
            const TADLogicalField *lf = fa->LogicalField();
            bool entry = false;
            auto *ra = dynamic_cast<TADReference *>(fa);
            if (ra) {
                auto *rb = dynamic_cast<TADReference *>(fb);
                // Target reads the present link, so comparing never looks up or loads further
                // objects.
                TADObject *ta = ra->Target();
                TADObject *tb = rb ? rb->Target() : nullptr;
                // The visited test ends cycles: an item that refers back to the object now being
                // compared is not entered again. Without it two objects that point at each other
                // would recurse without end.
                if (!lf->Has(ffExternal | ffNotCompared) && ta && tb && &ta->ClassType() == &tb->ClassType() &&
                    !m_visited.contains(ta) && !m_visited.contains(tb)) {
                    TADCompareObject *child = CompareItems(ta, tb, c);
                    c->Children()->Append(child);
                    entry = child->Result() == cmp::Equal;
                } else {
                    // The reference is not followed, so it adds no child node and does not lower
                    // the running flag.
                    entry = true;
                }
            } else if (lf->Has(ffExternal | ffNotCompared)) {
                entry = true;
            } else {
                entry = FieldsEqual(fa, fb);
            }
            c->FieldResults()[size_t(i)] = entry;
            running = running && entry;
            // A difference in a plain field makes the pair a Variant: same name, other content.
            // The flag is not raised again, so later fields without ffName set Variant too. Differ
            // is left for a difference in a name field with no such field after it.
            if (!running && !lf->Has(ffName))
                c->SetResult(cmp::Variant);
        }
    }

    void CompareArrayWithObject(TADObject *obj, TADArray *arr, TADCompareObject *c, bool &running)
    {
        TADActionControl action(m_space, m_space->PostOffice());
        // Progress is reported for the two outermost levels only; deeper arrays run silently.
        const bool report = m_depth <= 2;
        if (report)
            action.Begin(msg::COMPARE, m_space->NextActionID(), arr->Count());
        // There is one entry per array item here, not per field. Each starts as false, so items
        // that a cancel leaves out keep false.
        c->FieldResults().assign(size_t(arr->Count()), false);
        const QList<TADObject *> items = arr->ItemList();
        for (int i = 0; i < items.size(); ++i) {
            if (report)
                action.StepObject(items[i]);
            if (m_space->Cancelled())
                break;
            TADCompareObject *child = CompareItems(obj, items[i], c);
            c->Children()->Append(child);
            const bool entry = child->Result() == cmp::Equal;
            c->FieldResults()[size_t(i)] = entry;
            running = running && entry;
        }
    }

    // Records an item that has no partner. CompareItems returns at once because one side is null.
    // SetObj puts the result back to Unknown, so NotPaired has to be set after it.
    TADCompareObject *OneSided(TADObject *item, int side, TADCompareObject *c)
    {
        TADCompareObject *child = CompareItems(side == 1 ? item : nullptr, side == 2 ? item : nullptr, c);
        child->SetObj(side == 1 ? 2 : 1, nullptr);
        child->SetResult(cmp::NotPaired);
        c->Children()->Append(child);
        return child;
    }

    void CompareArrays(TADArray *a, TADArray *b, TADCompareObject *c, bool &running)
    {
        // Two empty arrays leave the running flag true, and the pair ends as Equal.
        if (a->Count() == 0 && b->Count() == 0)
            return;
        // With one side empty no matching is needed: each item of the other array becomes a
        // NotPaired child, and the arrays count as different.
        if (a->Count() == 0 || b->Count() == 0) {
            TADArray *other = a->Count() ? a : b;
            const int side = a->Count() ? 1 : 2;
            for (TADObject *item : other->ItemList()) {
                auto *child = m_space->NewObject<TADCompareObject>();
                child->SetParent(c);
                child->SetObj(side, item);
                child->SetResult(cmp::NotPaired);
                c->Children()->Append(child);
            }
            running = false;
            return;
        }
        TADActionControl action(m_space, m_space->PostOffice());
        if (m_depth <= 2)
            action.Begin(msg::COMPARE, m_space->NextActionID(), a->Count() + b->Count());
        // Sorting by name reorders the two given arrays themselves, not copies. The walk below
        // needs the order, because it searches the right side only from the last match onwards.
        a->Sort(1);
        b->Sort(1);
        const QList<TADObject *> left = a->ItemList();
        const QList<TADObject *> right = b->ItemList();
        // First right item that has not been used. For left A, C and right A, B, C: A pairs and n
        // becomes 1; C is found at 2, is paired, B is added as right only, and n becomes 3. The
        // children then stand in the order A, C, B.
        int n = 0;
        for (int xi = 0; xi < left.size(); ++xi) {
            TADObject *x = left[xi];
            int m = -1;
            for (int k = n; k < right.size(); ++k)
                if (LocaleCompare(right[k]->ObjectName(), x->ObjectName()) == 0) {
                    m = k;
                    break;
                }
            TADCompareObject *last = nullptr;
            action.StepObject(x);
            // No partner from n onwards, so the item is left only and n stays. A second left A
            // against a single right A ends here, since the first one has used up the match.
            if (m < 0) {
                last = OneSided(x, 1, c);
            } else {
                action.StepObject(right[m]);
                last = CompareItems(x, right[m], c);
                c->Children()->Append(last);
                for (int k = n; k < m; ++k) {
                    action.StepObject(right[k]);
                    last = OneSided(right[k], 2, c);
                }
                n = m + 1;
            }
            // After the last left item whatever remains on the right has no partner. The left list
            // is not empty here, so this step is always reached.
            if (xi == left.size() - 1) {
                for (int k = n; k < right.size(); ++k) {
                    action.StepObject(right[k]);
                    last = OneSided(right[k], 2, c);
                }
                n = int(right.size());
            }
            // Looking at the latest child is enough: a one-sided child overwrites the paired one,
            // and its NotPaired result is never Equal.
            if (last->Result() != cmp::Equal)
                running = false;
        }
    }

    TActiveDataSpace *m_space;
    // Objects whose fields are being compared in calls that are still open.
    QSet<TADObject *> m_visited;
    int m_depth = 0;
};

} // namespace

// Returns the root node, which has no parent. An earlier cancel is cleared first, or it would stop
// the new run at its first array item. The unnamed third argument is not used.
TADCompareObject *TActiveDataSpace::Compare(TADObject *left, TADObject *right, int)
{
    m_cancelled = false;
    Comparer comparer(this);
    return comparer.CompareItems(left, right, nullptr);
}

// ---- log objects ------------------------------------------------------------------------------

QVariant TADLogObject::GetCalculatedValue(int fieldIndex)
{
    // The message is put together from the other fields. Source 1, code 2, value x and no linked
    // object give "Source: 1 Code 2: x Ref: <unassigned>".
    if (fieldIndex == 4) {
        TADObject *ref = GetReference();
        return QStringLiteral("Source: %1 Code %2: %3 Ref: %4")
            .arg(FieldByIndex(1)->GetAsString(), FieldByIndex(2)->GetAsString(), FieldByIndex(3)->GetAsString(),
                 ref ? ref->ObjectName() : QStringLiteral("<unassigned>"));
    }
    return TADObject::GetCalculatedValue(fieldIndex);
}

int TADLogObject::GetSource()
{
    return int(FieldByIndex(1)->GetAsInteger());
}
int TADLogObject::GetCode()
{
    return int(FieldByIndex(2)->GetAsInteger());
}
QVariant TADLogObject::GetDataValue()
{
    return FieldByIndex(3)->GetData();
}
QString TADLogObject::GetMessageText()
{
    return FieldByIndex(4)->GetAsString();
}
TADObject *TADLogObject::GetReference()
{
    // Gives the linked object only; a stored ID without a link is not looked up and yields null.
    return RefByIndex(5)->Target();
}
void TADLogObject::SetSource(int n)
{
    FieldByIndex(1)->SetAsInteger(n);
}
void TADLogObject::SetCode(int n)
{
    FieldByIndex(2)->SetAsInteger(n);
}
void TADLogObject::SetDataValue(const QVariant &v)
{
    FieldByIndex(3)->SetData(v);
}
void TADLogObject::SetMessageText(const QString &s)
{
    FieldByIndex(4)->SetAsString(s);
}
void TADLogObject::SetReference(TADObject *obj)
{
    RefByIndex(5)->SetRefObject(obj);
}

// Null is ignored. An owned object is also held by a unique pointer, so it must be handed over as
// owned only once, or it would be freed twice. An object that is not owned must outlive its use
// through this list.
void TADLogObject::AddRelated(TADRoot *obj, bool owned)
{
    if (!obj)
        return;
    m_related.append(obj);
    if (owned)
        m_owned.emplace_back(obj);
}

} // namespace ade
