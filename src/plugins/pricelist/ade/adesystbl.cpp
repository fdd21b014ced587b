/*
 * Defines the system object and registers the built-in tables of a data space, with indices 0, -1,
 * -2 and -3. RegisterSystemTables gives each table its class and field list; the object in SYSTEM
 * answers its calculated fields from the data space it belongs to.
 */
#include "plugins/pricelist/ade/adesystbl.h"

#include "plugins/pricelist/ade/adecompare.h"

namespace ade {

ADE_DEFINE_CLASS(TADOSystem, TADObject, &MakeADObject<TADOSystem>)

QVariant TADOSystem::GetCalculatedValue(int fieldIndex)
{
    // Both numbers are the indices that SYSTEM gives its calculated fields in
    // RegisterSystemTables, so the two places must change together. The values are worked out on
    // each call and need a data space; other indices go to the base class.
    if (fieldIndex == 2)
        return int(DataSpace()->Objects().size());
    if (fieldIndex == 3)
        return DataSpace()->Environment() ? DataSpace()->Environment()->ClassName()
                                          : QStringLiteral("No Environment");
    return TADObject::GetCalculatedValue(fieldIndex);
}

// Only the class of the FILTER reference varies between tables of this shape; the indices and
// flags are the same for all.
QList<TLogFieldDef> ArrayTableFields(const TADClass *filterClass)
{
    return {
        {0, "ID", ffKey},
        {1, "NAME", quint16(ffExternal | ffName), nullptr, nullptr, lfString},
        {2, "OBJECT_COUNT", quint16(ffCalculated | ffName)},
        {3, "FILTER", quint16(ffReference | ffFilter), filterClass, &TADR_Filter::StaticClass()},
    };
}

void RegisterSystemTables(TActiveDataSpace &space)
{
    // Shared by the COMPARE and LOG fields that refer to other objects.
    const TADClass *md = &TADR_MasterDetail::StaticClass();
    space.RegisterTable({0, "SYSTEM", &TADOSystem::StaticClass()},
                        {
                            {0, "ID", quint16(ffKey | ffName)},
                            {1, "NAME"},
                            {2, "OBJECT_COUNT", quint16(ffCalculated | ffName)},
                            {3, "SYS_ENVCLASS", quint16(ffCalculated | ffName)},
                        });
    space.RegisterTable({-1, "ARRAY", &TADArray::StaticClass()}, ArrayTableFields(&TADObject::StaticClass()));
    space.RegisterTable({-2, "COMPARE", &TADCompareObject::StaticClass()},
                        {
                            {cmp::ID, "ID", ffKey},
                            {cmp::SUM, "SUM"},
                            {cmp::PARENT, "PARENT", 0, &TADCompareObject::StaticClass(), md},
                            {cmp::REFERENCES, "REFERENCES", 0, &TADArray::StaticClass(), md},
                            {cmp::FIELDS, "FIELDS", ffCalculated},
                            {cmp::RESULT, "RESULT", quint16(ffCalculated | ffName)},
                            {cmp::SYNC_MODE, "SYNC_MODE"},
                            {cmp::OBJ1, "OBJ1", ffName, &TADObject::StaticClass(), md},
                            {cmp::OBJ2, "OBJ2", ffName, &TADObject::StaticClass(), md},
                        });
    // REFERENCE, index 5, stands before MESSAGE, index 4, so a field's place in this list is not
    // its index.
    space.RegisterTable({-3, "LOG", &TADLogObject::StaticClass()},
                        {
                            {0, "ID", ffKey},
                            {1, "SOURCE"},
                            {2, "CODE"},
                            {3, "DATA"},
                            {5, "REFERENCE", 0, &TADObject::StaticClass(), md},
                            {4, "MESSAGE"},
                        });
}

} // namespace ade
