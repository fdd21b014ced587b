/*
 * Turns loaded vehicles into nested variant lists and hands them to the workbook's own macros, in
 * a normal and a transit layout. The normal layout groups consecutive vehicles of one type into
 * runs, takes inherited standard equipment out, fixes each group's start row and then runs two
 * macros, types first and model second. The transit layout gives each type one column, sorts the
 * assignments into lists by kind and runs a single macro. Both share the header and the price type
 * of the tasks object. Rows and flags on the group and type objects serve as scratch storage, so a
 * helper that reads them relies on the step that set them.
 */
#include "plugins/pricelist/core/exceltasks.h"

#include "plugins/pricelist/core/excelobj.h"
#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/vchobjects.h"
#include "plugins/pricelist/core/vchsort.h"

#include "base/langtext.h"

#include <QSet>
#include <algorithm>

namespace nuxo {

using ade::TADObject;

namespace {

// A run of consecutive vehicles of one type: a type column of the price list.
struct TRun
{
    // In load order. MakeRuns creates a run only when it has a vehicle to put in, so the list is
    // not empty afterwards and Master() can take the first.
    QList<TVehicle *> Vehicles;
    // Stays null for vehicles without a type; such a run sorts with order 0 and prints an empty
    // name.
    TVchType *Type = nullptr;
    // The standard equipment the type shows (after the series reduction) and all assignments
    // of its first vehicle.
    QList<TVchAsgFeature *> Shown;
    // Not touched by the series reduction, because the model sheet needs the full equipment of
    // each type.
    QList<TVchAsgFeature *> All;
    TVehicle *Master() const { return Vehicles.first(); }
};

// One group of an equipment block; Group is none for the notes group.
struct TBlockGroup
{
    // A null pointer also tells the writer to print the collected note lines instead of feature
    // names.
    TVchFeatGroup *Group = nullptr;
    QString Name;
    // Counted from 1, in rows of the equipment block.
    qint64 Start = 0;
    // The largest number of features one run shows of this group, so that the next group starts on
    // the same row for every type.
    qint64 Count = 0;
};

// A missing vehicle or feature list gives an empty list, so callers can loop without a check.
QList<TVchAsgFeature *> AssignmentsOf(TVehicle *v)
{
    QList<TVchAsgFeature *> out;
    if (TVchFeatures *list = v ? v->Features() : nullptr)
        for (int i = 0; i < list->Count(); ++i)
            out << list->Item(i);
    return out;
}

// Gives -1 when there is no assignment or feature, which makes all assignments without a feature
// compare as the same one.
qint64 FeatureId(TVchAsgFeature *a)
{
    TVchFeature *f = a ? a->Feature() : nullptr;
    return f ? f->GetAsInteger() : -1;
}

// Falls back to 0 without a vehicle or type, but the assignment itself must not be null.
qint64 TypeOrderOf(TVchAsgFeature *a)
{
    TVehicle *v = a->Vehicle();
    TVchType *t = v ? v->VehicleType() : nullptr;
    return t ? t->Order() : 0;
}

// The feature's name for sorting: a feature without a group counts as an empty name.
QString SortName(TVchAsgFeature *a)
{
    TVchFeature *f = a->Feature();
    return f && f->Group() ? f->Name() : QString();
}

// Converts to a list of variants, so that texts nest in the macro arguments in the same form as
// the other rows.
QVariantList Texts(const QStringList &texts)
{
    QVariantList out;
    for (const QString &s : texts)
        out << s;
    return out;
}

// The result is both the printed line and the key by which a type's repeated notes are recognised,
// for example "3: text" for note 3.
QString NoteText(TVchFeatNote *note)
{
    return QStringLiteral("%1: %2").arg(note->GetAsString(), note->Name());
}

// Builds the seven header fields in a fixed order, the code table last. Without a first vehicle or
// a model, the name and footnote are empty but keep their places.
QVariantList Header(TExcelTasks &tasks, TVehicle *first, const TPriceListDetails &details,
                    const QList<TVchAsgFeature *> &codes)
{
    QVariantList codeTable;
    // The row is wrapped in a QVariant because << with a bare QVariantList would append its cells
    // one by one and flatten the table.
    for (TVchAsgFeature *a : codes)
        codeTable << QVariant(Texts({a->Feature() ? a->Feature()->Name() : QString(), a->EocCode(), a->VistaName()}));
    TVchModel *model = first ? first->Model() : nullptr;
    return {model ? model->Name() : QString(), details.ModelYear, details.Version, details.ValidFrom,
            tasks.PriceTypeName(), model ? model->Footnote() : QString(), codeTable};
}

// The runs, in load order, of consecutive vehicles of one type.
QList<TRun> MakeRuns(ade::TADArray *vehicles)
{
    QList<TRun> runs;
    for (int i = 0; vehicles && i < vehicles->Count(); ++i) {
        auto *v = static_cast<TVehicle *>(vehicles->Items(i));
        // Only the previous run is compared, so types loaded as A, A, B, A give three runs: A with
        // two vehicles, B with one and A with one.
        if (runs.isEmpty() || runs.last().Type != v->VehicleType()) {
            TRun run;
            run.Type = v->VehicleType();
            runs << run;
        }
        runs.last().Vehicles << v;
    }
    for (TRun &run : runs) {
        // The first loaded vehicle speaks for the equipment of the whole run; the others add only
        // their car lines.
        run.All = AssignmentsOf(run.Master());
        // Shown takes only assignments with a feature and a group, which is why later steps use
        // Feature()->Group() on it without checking the feature.
        for (TVchAsgFeature *a : run.All)
            if (a->IsStandard() && !a->IsGroupW() && a->Feature() && a->Feature()->Group())
                run.Shown << a;
    }
    // From here the runs follow the type's order instead of load order. The sort is stable, so two
    // runs of one type keep their relative order, and the last of them is the one ReduceSeries
    // finds.
    std::stable_sort(runs.begin(), runs.end(), [](const TRun &a, const TRun &b) {
        return (a.Type ? a.Type->Order() : 0) < (b.Type ? b.Type->Order() : 0);
    });
    return runs;
}

// A type shows only the standard equipment it adds to its series: what a type of its
// ancestor chain (or a later run of its own type) shows is taken out.
void ReduceSeries(QList<TRun> &runs)
{
    // Takes the last match, so of several runs of one type the latest stands for the type; -1
    // means the type has no run.
    auto lastRunOf = [&](TVchType *t) -> int {
        int found = -1;
        for (int i = 0; i < runs.size(); ++i)
            if (runs[i].Type == t)
                found = i;
        return found;
    };
    // The whole chain has to be walked because earlier runs are already reduced. Say Base shows 1,
    // 2, its heir Mid 1, 2, 3 and Mid's heir Top 1, 2, 3, 4, in that order. Mid shrinks to 3. Top
    // loses 3 through Mid and still holds 1, 2, 4; only the step to Base leaves it with 4.
    for (int r = 0; r < runs.size(); ++r) {
        QList<TVchType *> walk; // "SRA for RemoveAncestorSerias"
        TVchType *t = runs[r].Type;
        // The list of visited types ends the walk if the ancestors form a circle.
        while (t && !walk.contains(t)) {
            // An ancestor without a run ends the walk, so types further up the chain are not
            // compared.
            const int other = lastRunOf(t);
            if (other < 0)
                break;
            walk << t;
            // The type's own last run must not be subtracted from itself, as that would empty it.
            if (other != r) {
                QSet<qint64> ids;
                for (TVchAsgFeature *a : std::as_const(runs[other].Shown))
                    ids.insert(FeatureId(a));
                runs[r].Shown.erase(std::remove_if(runs[r].Shown.begin(), runs[r].Shown.end(),
                                                   [&](TVchAsgFeature *a) { return ids.contains(FeatureId(a)); }),
                                    runs[r].Shown.end());
            }
            t = t->Ancestor();
        }
    }
}

// Each group's start row: the groups in ID order, each as many rows as the most a type shows
// of it, two rows apart.
QList<TBlockGroup> LayOutGroups(QList<TVchFeatGroup *> groups, const QList<TRun> &runs)
{
    for (int i = 1; i < groups.size(); ++i)
        groups[i]->SetRow(0);
    // Flag 0 counts one run's features per group, and Row keeps the largest count over the runs.
    // The flag is cleared for each run so that counts do not add up across types.
    for (const TRun &run : runs) {
        for (TVchFeatGroup *g : groups)
            g->SetFlag(0, 0);
        for (TVchAsgFeature *a : run.Shown)
            if (TVchFeatGroup *g = a->Feature()->Group())
                g->SetFlag(0, g->GetFlag(0) + 1);
        for (TVchFeatGroup *g : groups)
            if (g->Row() < g->GetFlag(0))
                g->SetRow(g->GetFlag(0));
    }
    // Sorts this function's own copy, so the caller's list keeps its order.
    std::stable_sort(groups.begin(), groups.end(),
                     [](TVchFeatGroup *a, TVchFeatGroup *b) { return a->GetAsInteger() < b->GetAsInteger(); });
    QList<TBlockGroup> out;
    for (TVchFeatGroup *g : groups) {
        TBlockGroup b{g, g->Name(), 1, g->Row()};
        // With largest counts of 3, 0 and 4 the groups start at rows 1, 6 and 8: 1 + 3 + 2, then 6
        // + 0 + 2. A group nobody shows still takes its place.
        if (!out.isEmpty())
            b.Start = out.last().Start + out.last().Count + 2;
        // The count must be read from Row before this point, since Row now changes its meaning
        // from largest count to start row.
        g->SetFlag(0, int(b.Count));
        g->SetRow(b.Start);
        out << b;
    }
    return out;
}

// Looks through the whole data space, so "W" equipment of a vehicle outside the printed list
// counts too.
bool GroupHasW(ade::TActiveDataSpace *space, TVchFeatGroup *g)
{
    for (TADObject *obj : space->Objects())
        if (auto *a = dynamic_cast<TVchAsgFeature *>(obj))
            if (a->IsGroupW() && a->Feature() && a->Feature()->Group() == g)
                return true;
    return false;
}

} // namespace

// A short code for the header; any type other than net reads as gross.
QString TExcelTasks::PriceTypeName() const
{
    return PriceType() == ptNet ? QStringLiteral("NET") : QStringLiteral("GRS");
}

// Without a template the gross price applies.
int TExcelTasks::PriceType() const
{
    return Template ? int(Template->PriceType) : int(ptGross);
}

// Runs the type macro and then the model macro; an ExcelError from the first leaves the second
// unrun. Without any equipment group nothing is written. An empty or null vehicle list still runs
// both macros, with empty tables.
void WriteNormalPriceList(TExcelTasks &tasks, ade::TADArray *vehicles, const TPriceListDetails &details)
{
    ade::TADArray *groupArray = tasks.DataSpace->ArrayOfClass(&TVchFeatGroup::StaticClass());
    QList<TVchFeatGroup *> groups;
    for (TADObject *g : groupArray->ItemList())
        groups << static_cast<TVchFeatGroup *>(g);
    // Only the array is given up here; the groups copied from it stay in use below.
    delete groupArray;
    if (groups.isEmpty())
        return;

    QList<TRun> runs = MakeRuns(vehicles);
    // The reduction must come before the layout, which counts the rows from what each run still
    // shows.
    ReduceSeries(runs);
    QList<TBlockGroup> blockGroups = LayOutGroups(groups, runs);

    TVehicleSortUtility sorter;
    sorter.SetOptionText(GlobalOptions().PTSortOrder);
    const int priceType = tasks.PriceType();
    QVariantList entries;
    int maxVehicles = 0, maxRows = 0;
    for (int r = 0; r < runs.size(); ++r) {
        TRun &run = runs[r];
        // A copy is sorted, so run.Vehicles stays in load order and Master() keeps naming the same
        // vehicle.
        QList<TVehicle *> sorted = run.Vehicles;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](TVehicle *a, TVehicle *b) { return sorter.CompareVehicles(a, b) < 0; });
        QVariantList cars;
        for (TVehicle *v : sorted)
            cars << QVariant(QVariantList{
                QStringLiteral("%1 %2").arg(v->Design() ? v->Design()->Name() : QString(),
                                            v->Motor() ? v->Motor()->Name() : QString()),
                v->PriceText(priceType)});

        // The group list: a group listing "W" equipment gives way, and the first run adds
        // the notes group below the last group.
        for (int g = int(blockGroups.size()) - 1; g >= 0; --g) {
            if (blockGroups[g].Group && GroupHasW(tasks.DataSpace, blockGroups[g].Group)) {
                blockGroups.removeAt(g);
                break;
            }
        }
        if (r == 0) {
            TBlockGroup notes{nullptr, GetLangText(TExcelTasks::kNotesGroupTextId, QStringLiteral("Megjegyzések")), 1, 0};
            // Continues the row rule of the layout: after a last group starting at row 8 with 4
            // rows, the notes start at 14. With no group left they start at 1.
            if (!blockGroups.isEmpty())
                notes.Start = blockGroups.last().Start + blockGroups.last().Count + 2;
            blockGroups << notes;
        }
        QList<TVchAsgFeature *> shown = run.Shown;
        std::stable_sort(shown.begin(), shown.end(), [](TVchAsgFeature *a, TVchAsgFeature *b) {
            return ade::LocaleCompare(a->Feature()->ObjectName(), b->Feature()->ObjectName()) < 0;
        });
        QVariantList block;
        QStringList noteLines;
        // The notes group has to stay last, because its lines are gathered while the groups before
        // it are walked.
        for (const TBlockGroup &bg : std::as_const(blockGroups)) {
            QStringList names;
            if (bg.Group) {
                for (TVchAsgFeature *a : shown) {
                    if (a->Feature()->Group() != bg.Group)
                        continue;
                    names << a->Feature()->DisplayName();
                    // Several features may share a note; it is listed once per type, in the order
                    // of first use.
                    if (TVchFeatNote *note = a->Feature()->Note())
                        if (!noteLines.contains(NoteText(note)))
                            noteLines << NoteText(note);
                }
            } else {
                names = noteLines;
            }
            block << QVariant(QVariantList{bg.Name, bg.Start, Texts(names)});
        }
        // The notes group is the last one, so this is the row where the notes begin, without the
        // note lines themselves.
        const int rows = int(blockGroups.last().Start);
        TVchType *ancestor = run.Type ? run.Type->Ancestor() : nullptr;
        entries << QVariant(QVariantList{run.Type ? run.Type->Name() : QString(), cars, block,
                                         ancestor ? ancestor->Name() : QString()});
        maxVehicles = std::max(maxVehicles, int(sorted.size()));
        maxRows = std::max(maxRows, rows);
    }
    QVariantList typeArgument = entries;
    // The closing pair of maxima travels as one more element after the type entries; with no runs
    // it is the only one and holds 0 and 0.
    typeArgument << QVariant(QVariantList{maxVehicles, maxRows});
    // The second argument is an invalid variant, which RunMacro strips, so the macro receives one
    // argument.
    tasks.Excel->RunMacro(QStringLiteral("Delphi_Write_ST_Type"), typeArgument, {});

    // The model sheet: every optional, package or "W" assignment once per feature and price.
    QList<TVchAsgFeature *> optional;
    for (const TRun &run : std::as_const(runs)) {
        for (TVchAsgFeature *a : run.All) {
            if (!(a->IsOptional() || a->IsGroupW() || a->IsPackage()))
                continue;
            // A feature priced 100 on one type and 120 on another enters twice here; the table
            // below still makes one row of it.
            const bool known = std::any_of(optional.begin(), optional.end(), [&](TVchAsgFeature *o) {
                return FeatureId(o) == FeatureId(a) && o->GetPrice(afeat::PRICE_GRS) == a->GetPrice(afeat::PRICE_GRS);
            });
            if (!known)
                optional << a;
        }
    }
    // Type order settles equal names, so the entry that leads a feature's row comes from the type
    // that is first in order.
    std::stable_sort(optional.begin(), optional.end(), [](TVchAsgFeature *a, TVchAsgFeature *b) {
        const int c = ade::LocaleCompare(SortName(a), SortName(b));
        return c != 0 ? c < 0 : TypeOrderOf(a) < TypeOrderOf(b);
    });
    QVariantList typeNames, options, packages, wRows;
    QSet<qint64> done;
    for (TVchAsgFeature *a : std::as_const(optional)) {
        if (done.contains(FeatureId(a)))
            continue;
        // Must be read before the insert. The type names are collected during the first feature
        // only, so without any listed feature they stay empty.
        const bool firstRow = done.isEmpty();
        done.insert(FeatureId(a));
        QList<TVchAsgFeature *> perRun;
        QSet<double> prices;
        for (const TRun &run : std::as_const(runs)) {
            if (firstRow)
                typeNames << (run.Type ? run.Type->Name() : QString());
            TVchAsgFeature *found = nullptr;
            for (TVchAsgFeature *b : run.All)
                if (FeatureId(b) == FeatureId(a))
                    found = found ? found : b;
            // One entry per run, null where the type lacks the feature, which keeps the cells
            // aligned with the type names.
            perRun << found;
            if (found)
                prices.insert(found->GetPrice(afeat::PRICE_GRS));
        }
        // Gross prices decide, even on a net list, and a type that has the feature as standard
        // counts with its price too. With 100 on both types the row shows one price and "O" twice;
        // with 100 and 120 the common cell is empty and each optional cell carries its own price.
        const bool pricesDiffer = prices.size() > 1;
        QVariantList row{a->IsPackage() ? 1 : 0, a->Feature() ? a->Feature()->DisplayName() : QString(),
                         pricesDiffer ? QString() : a->PriceText(tasks.PriceType())};
        for (TVchAsgFeature *b : std::as_const(perRun)) {
            if (b && b->IsStandard())
                row << QStringLiteral("S");
            else if (b && b->IsOptional())
                row << (pricesDiffer ? b->PriceText(tasks.PriceType()) : QStringLiteral("O"));
            else
                row << QStringLiteral("-");
        }
        // "W" is tested first, so a package that is also "W" goes to the "W" rows and gets no
        // description row.
        if (a->IsGroupW()) {
            wRows << QVariant(row);
        } else if (a->IsPackage()) {
            packages << QVariant(row);
            // The description follows its package as a two-cell row; the leading 0 sets it apart
            // from the package's 1.
            if (a->Feature() && !a->Feature()->Description().isEmpty())
                packages << QVariant(QVariantList{0, a->Feature()->Description()});
        } else {
            options << QVariant(row);
        }
    }
    // Every note of the data space is listed here, in ID order, whereas a type's block lists only
    // the notes of the features it shows.
    QList<TVchFeatNote *> notes;
    for (TADObject *obj : tasks.DataSpace->Objects())
        if (auto *n = dynamic_cast<TVchFeatNote *>(obj))
            notes << n;
    std::stable_sort(notes.begin(), notes.end(),
                     [](TVchFeatNote *a, TVchFeatNote *b) { return a->GetAsInteger() < b->GetAsInteger(); });
    QStringList noteTexts;
    for (TVchFeatNote *n : std::as_const(notes))
        noteTexts << NoteText(n);
    const QVariantList matrix{typeNames, options, packages, wRows, Texts(noteTexts)};
    // The header's model comes from the first loaded vehicle, not from the first run after
    // sorting.
    TVehicle *first = vehicles && vehicles->Count() ? static_cast<TVehicle *>(vehicles->Items(0)) : nullptr;
    tasks.Excel->RunMacro(QStringLiteral("Delphi_Write_ST_Model"), Header(tasks, first, details, optional), matrix);
}

namespace {

// 0 stands for a missing feature or group, so such assignments form one group of their own.
qint64 GroupId(TVchAsgFeature *a)
{
    TVchFeature *f = a->Feature();
    return f && f->Group() ? f->Group()->GetAsInteger() : 0;
}

// Group, feature name, rounded gross price, then the type's order.
bool TransitLess(TVchAsgFeature *a, TVchAsgFeature *b)
{
    // The group comes first because TransitBlock writes a heading at each change of group and
    // needs a group's assignments side by side.
    if (GroupId(a) != GroupId(b))
        return GroupId(a) < GroupId(b);
    const int c = ade::LocaleCompare(SortName(a), SortName(b));
    if (c != 0)
        return c < 0;
    auto rounded = [](TVchAsgFeature *x) {
        return x->Feature() && x->Feature()->Group() ? qRound64(x->GetPrice(afeat::PRICE_GRS)) : 0;
    };
    // Prices of 100.3 and 100.4 both round to 100, so the type's order decides between them.
    if (rounded(a) != rounded(b))
        return rounded(a) < rounded(b);
    return TypeOrderOf(a) < TypeOrderOf(b);
}

QVariant OneRow(const QStringList &cells)
{
    // The nested list makes a table of one row out of the cells.
    return QVariantList{QVariant(Texts(cells))};
}

// The assignments of the third and later groups (in list order) leave the list.
QList<TVchAsgFeature *> SplitFurtherGroups(QList<TVchAsgFeature *> &list)
{
    // Groups count in the order they appear, so the list must be sorted already. With groups 3, 3,
    // 5, 8, 9 the entries of 3 and 5 stay and those of 8 and 9 are returned.
    QList<qint64> seen;
    QList<TVchAsgFeature *> first, further;
    for (TVchAsgFeature *a : std::as_const(list)) {
        if (!seen.contains(GroupId(a)))
            seen << GroupId(a);
        (seen.indexOf(GroupId(a)) < 2 ? first : further) << a;
    }
    list = first;
    return further;
}

// Makes one row per feature, with a heading before each new group. The list must be sorted with
// TransitLess, and flag 0 of each type must already hold its column.
QVariantList TransitBlock(const QList<TVchAsgFeature *> &list, bool withPrice, int typeCount, int priceType)
{
    QVariantList rows;
    QList<qint64> done;
    // -1 differs from the 0 of assignments without a group, so those get a heading too, with an
    // empty name.
    qint64 group = -1;
    for (TVchAsgFeature *a : list) {
        const qint64 id = FeatureId(a);
        if (done.contains(id))
            continue;
        done << id;
        if (GroupId(a) != group) {
            group = GroupId(a);
            TVchFeatGroup *g = a->Feature() ? a->Feature()->Group() : nullptr;
            rows << QVariant(QVariantList{trGroup, g ? g->Name() : QString()});
        }
        QList<TVchAsgFeature *> same;
        QSet<double> prices;
        for (TVchAsgFeature *b : list)
            if (FeatureId(b) == id) {
                same << b;
                prices.insert(b->GetPrice(afeat::PRICE_GRS));
            }
        const bool differ = prices.size() > 1;
        QStringList cells{a->Feature() ? a->Feature()->Name() : QString()};
        if (withPrice)
            cells << (differ ? QString() : a->PriceText(priceType));
        QStringList typeCells;
        // "-" remains where no assignment of the feature fills the type's column.
        for (int i = 0; i < typeCount; ++i)
            typeCells << QStringLiteral("-");
        for (TVchAsgFeature *b : std::as_const(same)) {
            TVchType *t = b->Vehicle() ? b->Vehicle()->VehicleType() : nullptr;
            const int column = t ? t->GetFlag(0) : -1;
            // An assignment without a vehicle or type has no column and is skipped.
            if (column < 0 || column >= typeCount)
                continue;
            // An assignment that is neither standard nor optional blanks its cell, which tells it
            // from the "-" of a type without the feature. Entries repeated in the list just write
            // the same cell again.
            if (b->IsStandard())
                typeCells[column] = QStringLiteral("S");
            else if (b->IsOptional())
                typeCells[column] = differ && withPrice ? b->PriceText(priceType) : QStringLiteral("O");
            else
                typeCells[column] = QString();
        }
        cells << typeCells;
        rows << QVariant(QVariantList{a->IsPackage() ? trPackage : trFeature, OneRow(cells)});
        if (a->IsPackage() && a->Feature() && !a->Feature()->Description().isEmpty())
            rows << QVariant(QVariantList{trDescription, a->Feature()->Description()});
    }
    return rows;
}

} // namespace

// Unlike the normal list, vehicles of one type need not follow each other in the load order: types
// are collected once each, and the first vehicle found supplies the type's equipment.
void WriteTransitPriceList(TExcelTasks &tasks, ade::TADArray *vehicles, const TPriceListDetails &details)
{
    const int priceType = tasks.PriceType();
    QList<TVchType *> types;
    QList<TVehicle *> firstOfType, fwd, rwd;
    for (int i = 0; vehicles && i < vehicles->Count(); ++i) {
        auto *v = static_cast<TVehicle *>(vehicles->Items(i));
        if (!types.contains(v->VehicleType())) {
            types << v->VehicleType();
            firstOfType << v;
        }
        // A vehicle with any other gear gets no vehicle row, though its type has already been
        // given a column.
        const QString gear = v->Motor() ? v->Motor()->Gear() : QString();
        if (gear == QLatin1String("FWD"))
            fwd << v;
        else if (gear == QLatin1String("RWD"))
            rwd << v;
    }
    TVehicleSortUtility sorter;
    sorter.SetOptionText(GlobalOptions().PTSortOrderTransit);
    auto bySorter = [&](TVehicle *a, TVehicle *b) { return sorter.CompareVehicles(a, b) < 0; };
    std::stable_sort(fwd.begin(), fwd.end(), bySorter);
    std::stable_sort(rwd.begin(), rwd.end(), bySorter);
    // Indexes are sorted instead of the types, so that types and firstOfType stay parallel. Type
    // orders 30, 10, 20 give the indexes 1, 2, 0, which puts the second type in column 0.
    QList<int> order;
    for (int i = 0; i < types.size(); ++i)
        order << i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return (types[a] ? types[a]->Order() : 0) < (types[b] ? types[b]->Order() : 0);
    });
    QVariantList typeNames;
    QList<TVehicle *> columnVehicles;
    for (int column = 0; column < order.size(); ++column) {
        TVchType *t = types[order[column]];
        // TransitBlock reads the column back from this flag. A missing type keeps its column, but
        // no assignment can find it, so its cells stay "-".
        if (t)
            t->SetFlag(0, column);
        typeNames << (t ? t->Name() : QString());
        columnVehicles << firstOfType[order[column]];
    }

    QVariantList vehicleRows;
    for (const auto &[drive, list] : {std::pair{QStringLiteral("RWD"), rwd}, std::pair{QStringLiteral("FWD"), fwd}}) {
        if (list.isEmpty())
            continue;
        vehicleRows << QVariant(QVariantList{trHeading, drive});
        TVchType *current = nullptr;
        bool started = false;
        for (TVehicle *v : list) {
            // The started flag is needed because a first vehicle without a type would equal the
            // initial null and get no heading. If the sort order mixes types, a heading returns at
            // each change.
            if (!started || v->VehicleType() != current) {
                current = v->VehicleType();
                started = true;
                vehicleRows << QVariant(QVariantList{trHeading, current ? current->Name() : QString()});
            }
            TVchDesign *d = v->Design();
            vehicleRows << QVariant(QVariantList{
                trFeature, OneRow({current ? current->Name() : QString(), d ? d->Caption() : QString(),
                                   v->Motor() ? v->Motor()->Name() : QString(), d ? d->Code() : QString(),
                                   d && d->Number() != 0 ? QString::number(d->Number()) : QString(),
                                   v->PriceText(priceType)})});
        }
    }

    QList<TVchAsgFeature *> optional, packages, standard, wList;
    for (TVehicle *v : std::as_const(columnVehicles)) {
        for (TVchAsgFeature *a : AssignmentsOf(v)) {
            // The first letter alone decides, in either case; an empty kind or another letter
            // leaves the assignment out of all four lists.
            const QChar letter = a->OrigKind().isEmpty() ? QChar() : a->OrigKind().at(0).toUpper();
            if (letter == QLatin1Char('O'))
                optional << a;
            else if (letter == QLatin1Char('P'))
                packages << a;
            else if (letter == QLatin1Char('S'))
                standard << a;
            else if (letter == QLatin1Char('W'))
                wList << a;
        }
    }
    // A feature standard on one type and optional on another shows in both lists.
    const QList<TVchAsgFeature *> standardBefore = standard, optionalBefore = optional;
    // The loops run over copies because the originals grow inside them, which would invalidate
    // their iterators. Pairs can append an assignment more than once, and TransitBlock absorbs the
    // repeats.
    for (TVchAsgFeature *s : standardBefore)
        for (TVchAsgFeature *o : optionalBefore)
            if (FeatureId(s) == FeatureId(o)) {
                standard << o;
                optional << s;
            }
    // Sorting has to wait for the exchange above and come before the split and the blocks, which
    // rely on the order.
    for (QList<TVchAsgFeature *> *list : {&optional, &packages, &standard, &wList})
        std::stable_sort(list->begin(), list->end(), TransitLess);
    // Collected before the split, as that cuts the optional list down to two groups and the codes
    // of the others would be lost.
    QList<TVchAsgFeature *> codes;
    for (TVchAsgFeature *a : std::as_const(optional))
        if (std::none_of(codes.begin(), codes.end(), [&](TVchAsgFeature *c) { return FeatureId(c) == FeatureId(a); }))
            codes << a;
    QList<TVchAsgFeature *> furtherStandard = SplitFurtherGroups(standard);
    QList<TVchAsgFeature *> furtherOptional = SplitFurtherGroups(optional);
    const int typeCount = int(typeNames.size());
    // The order of the eight parts is fixed. The two standard blocks carry no price column; the
    // other equipment blocks do.
    const QVariantList list{vehicleRows,
                            typeNames,
                            TransitBlock(standard, false, typeCount, priceType),
                            TransitBlock(furtherStandard, false, typeCount, priceType),
                            TransitBlock(optional, true, typeCount, priceType),
                            TransitBlock(furtherOptional, true, typeCount, priceType),
                            TransitBlock(packages, true, typeCount, priceType),
                            TransitBlock(wList, true, typeCount, priceType)};
    TVehicle *first = vehicles && vehicles->Count() ? static_cast<TVehicle *>(vehicles->Items(0)) : nullptr;
    // The table goes first and the header second, the reverse of the normal list's model macro.
    tasks.Excel->RunMacro(QStringLiteral("Delphi_WritePricelist"), list, Header(tasks, first, details, codes));
}

} // namespace nuxo
