/*
 * Compares vehicles by a chosen, ordered list of sort keys. A fixed table of keys is turned into
 * sort items once, and the chosen ones are kept as pointers to those items, in order of priority.
 * The choice comes in and goes out as comma-separated key names or through the two lists of a
 * dialog. A comparison asks the chosen items in turn until one finds a difference.
 */
#include "plugins/pricelist/core/vchsort.h"

#include "plugins/pricelist/core/vchobjects.h"

#include "base/langtext.h"
#include "controls/zduallist.h"

#include <cmath>

namespace nuxo {

using namespace ade;

namespace {

constexpr int kAscendingTextId = 1101070;
constexpr int kDescendingTextId = 1101071;

struct KeyDef
{
    const char *name;
    // A subField of -1 compares the vehicle's own field; otherwise field is a reference and
    // subField a field of the object it points at. The direction, 1 or -1, multiplies the result.
    int field, subField, direction, textId;
};

// The names are what OptionText returns and SetOptionText looks up, so a renamed key drops out of
// option texts that hold the old name.
const KeyDef kKeys[] = {
    {"DESIGN_A", vch::DESIGN, design::NAME, 1, 1101010},
    {"DESIGN_D", vch::DESIGN, design::NAME, -1, 1101010},
    {"MOTOR_SIZE_A", vch::MOTOR, motor::CCM, 1, 1101012},
    {"MOTOR_SIZE_D", vch::MOTOR, motor::CCM, -1, 1101012},
    {"MOTOR_FORCE_A", vch::MOTOR, motor::LE, 1, 1101013},
    {"MOTOR_FORCE_D", vch::MOTOR, motor::LE, -1, 1101013},
    {"MOTOR_KIND_A", vch::MOTOR, motor::FUEL, 1, 1101065},
    {"MOTOR_KIND_D", vch::MOTOR, motor::FUEL, -1, 1101065},
    {"MOTOR_GEAR_A", vch::MOTOR, motor::GEAR, 1, 1101016},
    {"MOTOR_TRANS_A", vch::MOTOR, motor::TRANS, 1, 1101015},
    {"PRICE_A", vch::PRICE_NET, -1, 1, 1101017},
    {"PRICE_D", vch::PRICE_NET, -1, -1, 1101017},
    {"PRICE_REGTAX_A", vch::PRICE_REGTAX, -1, 1, 1101059},
    {"PRICE_REGTAX_D", vch::PRICE_REGTAX, -1, -1, 1101059},
    {"KIND_A", vch::KIND, -1, 1, 1101054},
    {"KIND_D", vch::KIND, -1, -1, 1101054},
    {"MANUCODE_A", vch::MANUFACTORING_CODE, -1, 1, 1101066},
    {"MANUCODE_D", vch::MANUFACTORING_CODE, -1, -1, 1101066},
    {"TYPE_ORDER_A", vch::TYPE, type::ORDER, 1, 1101009},
    {"TYPE_ORDER_D", vch::TYPE, type::ORDER, -1, 1101009},
};

int CompareValues(TCustomDataObject *a, TCustomDataObject *b, int direction)
{
    // The type is taken from a alone, so both values must come from the same logical field.
    const TADLogicalField *lf = a->LogicalField();
    const int type = lf ? lf->Def().FieldType : lfVariant;
    // The result can go beyond 1, so callers may use only its sign: 10 against 12 gives -2, or 2
    // when descending, and 10.4 against 10 gives 0.
    if (type == lfFloat || type == lfInteger) {
        // Differences of at most one half count as equal (halves to the even neighbour).
        return int(std::nearbyint(a->GetAsFloat() - b->GetAsFloat())) * direction;
    }
    const int c = LocaleCompare(a->GetAsString(), b->GetAsString());
    return (c < 0 ? -1 : (c > 0 ? 1 : 0)) * direction;
}

} // namespace

// Splits at commas and at blanks or control characters. Double quotes protect both, and a doubled
// quote inside them stands for one. The text A, "b,c" D gives three items: A, then b,c, then D;
// A,,B has an empty item in the middle. An unclosed quote runs to the end of the text.
QStringList SplitCommaText(const QString &text)
{
    QStringList items;
    int i = 0;
    const int n = int(text.size());
    auto isSep = [](QChar c) { return c == QLatin1Char(',') || c.unicode() <= ' '; };
    while (i < n && text[i].unicode() <= ' ')
        ++i;
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && !isSep(text[i]))
                item += text[i++];
        }
        items << item;
        while (i < n && text[i].unicode() <= ' ')
            ++i;
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            while (i < n && text[i].unicode() <= ' ')
                ++i;
            // A comma at the end still closes an (empty) item.
            if (i == n)
                items << QString();
        }
    }
    return items;
}

QString TVehicleSortItem::Caption() const
{
    QString field;
    QString direction;
    LookupLangText(CaptionTextId, field);
    LookupLangText(Direction < 0 ? kDescendingTextId : kAscendingTextId, direction);
    return QStringLiteral("%1 (%2)").arg(field, direction);
}

int TVehicleSortItem::Compare(TADObject *a, TADObject *b) const
{
    TCustomDataObject *fa = a->FieldByIndex(FieldIndex);
    TCustomDataObject *fb = b->FieldByIndex(FieldIndex);
    if (SubFieldIndex == -1)
        return CompareValues(fa, fb, Direction);
    auto *ra = dynamic_cast<TADReference *>(fa);
    auto *rb = dynamic_cast<TADReference *>(fb);
    if (!ra || !rb)
        return 0;
    TADObject *ta = ra->Target();
    TADObject *tb = rb->Target();
    if (!ta && !tb)
        return 0;
    // These results aren't multiplied by Direction, so a vehicle without the linked object comes
    // first in ascending and descending order alike.
    if (!ta)
        return -1;
    if (!tb)
        return 1;
    return CompareValues(ta->FieldByIndex(SubFieldIndex), tb->FieldByIndex(SubFieldIndex), Direction);
}

TVehicleSortItem *TSortItemList::FindItemByName(const QString &name) const
{
    for (TVehicleSortItem *item : m_items)
        if (item->Name == name)
            return item;
    return nullptr;
}

TVehicleSortUtility::TVehicleSortUtility()
{
    for (const KeyDef &k : kKeys) {
        auto item = std::make_unique<TVehicleSortItem>();
        item->Name = QString::fromLatin1(k.name);
        item->FieldIndex = k.field;
        item->SubFieldIndex = k.subField;
        item->Direction = k.direction;
        item->CaptionTextId = k.textId;
        // The pointer is taken before the move, which empties item. m_owned keeps the object alive
        // for the lists that point to it.
        m_all.Append(item.get());
        m_owned.push_back(std::move(item));
    }
}

void TVehicleSortUtility::SetOptionText(const QString &text)
{
    m_selected.Clear();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    // Unknown names are skipped, so "PRICE_A,FOO,KIND_D" reads back as "PRICE_A,KIND_D". The order
    // of the names is the priority.
    for (const QString &name : SplitCommaText(trimmed))
        if (TVehicleSortItem *item = m_all.FindItemByName(name))
            m_selected.Append(item);
}

QString TVehicleSortUtility::OptionText() const
{
    QStringList names;
    for (int i = 0; i < m_selected.Count(); ++i)
        names << m_selected.At(i)->Name;
    return names.join(QLatin1Char(','));
}

void TVehicleSortUtility::FillDialog(TZDualListDialog *dialog) const
{
    dialog->ClearLists();
    for (int i = 0; i < m_all.Count(); ++i)
        if (!m_selected.Contains(m_all.At(i)))
            dialog->SrcItems << m_all.At(i)->Caption();
    for (int i = 0; i < m_selected.Count(); ++i)
        dialog->DstItems << m_selected.At(i)->Caption();
}

void TVehicleSortUtility::ReadDialog(TZDualListDialog *dialog)
{
    // The dialog keeps captions only: each is matched to a key not taken yet, in the order
    // of all keys, so that keys of the same caption are still told apart.
    m_selected.Clear();
    QList<TVehicleSortItem *> free;
    for (int i = 0; i < m_all.Count(); ++i)
        free << m_all.At(i);
    // Captions are built again here and compared as text, so the language must be the one
    // FillDialog used. A caption that matches no key is dropped.
    for (const QString &caption : std::as_const(dialog->DstItems)) {
        for (int i = 0; i < free.size(); ++i) {
            if (free[i]->Caption() == caption) {
                m_selected.Append(free.takeAt(i));
                break;
            }
        }
    }
}

int TVehicleSortUtility::CompareVehicles(TADObject *a, TADObject *b) const
{
    if (!dynamic_cast<TVehicle *>(a) || !dynamic_cast<TVehicle *>(b))
        return 0;
    // The first key with a difference decides; with no keys chosen, all vehicles count as equal.
    for (int i = 0; i < m_selected.Count(); ++i)
        if (const int c = m_selected.At(i)->Compare(a, b))
            return c;
    return 0;
}

} // namespace nuxo
