/*
 * Turns the parsed tree of a price-list workbook into data-space objects: models, model years,
 * types, designs, motors, features and whole vehicles. Small browser objects wrap one tree node
 * each and read its children by fixed position, while one shared controller looks up or creates
 * the objects, so equal names lead to the same object. Nodes remember what was made from them in
 * DataObject, which lets a second pass reuse it. Control runs from the root browser to a model
 * browser, then to its types; the feature list must be rebuilt for a type before a vehicle of that
 * type is built, because the vehicle copies the list's current assignments. Contradictions in the
 * workbook are raised on the node concerned with a numeric code.
 */
#include "plugins/pricelist/core/rangebrowsers.h"
#include "base/sessionlocale.h"
#include "base/numbertext.h"

#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoutils.h"
#include "plugins/pricelist/core/vartree.h"

#include <QLocale>
#include <cmath>

namespace nuxo {

namespace {

// The array is created in the data space, and its name carries the controller's prefix, so FModels
// becomes TBrowserController.FModels.
ade::TADArray *NamedArray(ade::TActiveDataSpace *space, const char *name)
{
    auto *arr = space->NewObject<ade::TADArray>();
    arr->SetName(QStringLiteral("TBrowserController.") + QString::fromLatin1(name));
    return arr;
}

// A missing cell reads as an empty text, so callers can pass the result of Item() without checking
// it.
QString TextOf(TVarValueField *field)
{
    return field ? field->GetValue().toString() : QString();
}

// A missing cell and a value that does not convert to a number both give 0, so callers cannot tell
// them from a real zero.
double FloatOf(TVarValueField *field)
{
    return field ? field->GetValue().toDouble() : 0;
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The
// price checks round both sides this way before comparing.
qint64 RoundEven(double x)
{
    return qint64(std::nearbyint(x));
}

// Raises an error on a tree node. A null field drops the error silently, so callers may pass the
// result of a failed cast. The texts and integers fill the descriptor in the order t1 to t3 and i1
// to i3.
void RaiseOn(TVarValueField *field, int code, const QString &t1 = QString(), const QString &t2 = QString(),
             const QString &t3 = QString(), int i1 = 0, int i2 = 0, int i3 = 0)
{
    if (!field)
        return;
    TVarErrDesc err{code, i1, i2, i3, t1, t2, t3};
    field->RaiseError(err);
}

// A rate of 1 or more is a percentage.
double Multiplier(TTax *tax)
{
    // A value of 19 and a value of 0.19 both give 1.19. Exactly 1 counts as one percent and gives
    // 1.01.
    const double rate = tax->Value();
    return 1 + (rate >= 1 ? rate / 100 : rate);
}

} // namespace

TBrowserController::TBrowserController(TCustomCommonDataEngine *provider, ade::TActiveDataSpace *space)
    : Provider(provider), DataSpace(space)
{
    MakeArrays();
}

TBrowserController::~TBrowserController()
{
    FreeArrays();
}

// Only overwrites the pointers and frees nothing, so arrays still alive must be released by
// FreeArrays or left to the data space.
void TBrowserController::MakeArrays()
{
    FModels = NamedArray(DataSpace, "FModels");
    FModelYears = NamedArray(DataSpace, "FModelYears");
    FTypes = NamedArray(DataSpace, "FTypes");
    FDesigns = NamedArray(DataSpace, "FDesigns");
    FMotors = NamedArray(DataSpace, "FMotors");
    FNotes = NamedArray(DataSpace, "FNotes");
    FGroups = NamedArray(DataSpace, "FGroups");
    FFuels = NamedArray(DataSpace, "FFuels");
}

void TBrowserController::FreeArrays()
{
    // The arrays go; their objects belong to the data space.
    for (ade::TADArray *&arr : {std::ref(FModels), std::ref(FModelYears), std::ref(FTypes), std::ref(FDesigns),
                                std::ref(FMotors), std::ref(FNotes), std::ref(FGroups), std::ref(FFuels)}) {
        // While the data space is clearing, the arrays made in it are left to it and only the
        // pointers are dropped here.
        if (arr && !DataSpace->Clearing()) {
            arr->ItemList().clear();
            delete arr;
        }
        arr = nullptr;
    }
}

// Loads the provider's known objects once, so that the FindOrMake methods find these before they
// create new ones. Groups and notes are not loaded and start empty. Without a provider the arrays
// stay empty, yet still count as seeded.
void TBrowserController::Seed()
{
    if (Seeded)
        return;
    if (Provider) {
        Provider->CopyDesignsTo(FDesigns);
        Provider->CopyMotorTypesTo(FMotors);
        Provider->CopyModelsTo(FModels);
        Provider->CopyModelYearsTo(FModelYears);
        Provider->CopyTypesTo(FTypes);
        Provider->CopyFuelsTo(FFuels);
    }
    Seeded = true;
}

void TBrowserController::ResetArrays()
{
    // The old arrays may have gone with a cleared data space; live ones stay there until it
    // is cleared.
    MakeArrays();
    // The flag must fall before Seed, which would otherwise return at once and leave the new
    // arrays empty.
    Seeded = false;
    Seed();
}

TVchBrand *TBrowserController::Brand()
{
    return Provider ? Provider->GetBrand(DataSpace) : nullptr;
}

// Looks the model up by name and creates it on a miss. The new object is appended to FModels, so
// the next call with the same name returns it instead of making a second one.
TVchModel *TBrowserController::FindOrMakeModel(const QString &name)
{
    if (auto *m = static_cast<TVchModel *>(FModels->FindItem(model::NAME, name)))
        return m;
    auto *m = DataSpace->NewObject<TVchModel>();
    m->SetName(name);
    m->SetBrand(Brand());
    m->SetDeleted(false);
    m->SetFromService(false);
    FModels->Append(m);
    return m;
}

// A model year is identified by its text together with its model's name, so the same year text
// under two models gives two objects. The search does not stop at a hit; if several match, the
// last one is returned.
TVchModelYear *TBrowserController::FindOrMakeModelYear(const QString &yearText, const QString &modelName)
{
    TVchModelYear *found = nullptr;
    for (TADObject *obj : FModelYears->ItemList()) {
        auto *y = static_cast<TVchModelYear *>(obj);
        if (y->Text() == yearText && y->Model() && y->Model()->Name() == modelName)
            found = y;
    }
    if (found)
        return found;
    auto *y = DataSpace->NewObject<TVchModelYear>();
    y->SetText(yearText);
    // Creates the model too if it is not known yet, so a new year is not left without one.
    y->SetModel(FindOrMakeModel(modelName));
    FModelYears->Append(y);
    return y;
}

// A type is identified by its name and its model's name. With make false the method is a pure
// lookup that returns null on a miss; Rebuild uses this for ancestors, which must not come into
// being just because they are mentioned.
TVchType *TBrowserController::FindOrMakeType(const QString &typeName, const QString &modelName, bool make)
{
    for (TADObject *obj : FTypes->ItemList()) {
        auto *t = static_cast<TVchType *>(obj);
        if (t->Name() == typeName && t->Model() && t->Model()->Name() == modelName)
            return t;
    }
    if (!make)
        return nullptr;
    auto *t = DataSpace->NewObject<TVchType>();
    t->SetName(typeName);
    t->SetModel(FindOrMakeModel(modelName));
    t->SetBrand(Brand());
    FTypes->Append(t);
    return t;
}

TVchDesign *TBrowserController::FindOrMakeDesign(const QString &name)
{
    if (auto *d = static_cast<TVchDesign *>(FDesigns->FindItem(design::NAME, name)))
        return d;
    auto *d = DataSpace->NewObject<TVchDesign>();
    d->SetName(name);
    FDesigns->Append(d);
    return d;
}

// The key is the generated name, not the single values: two workbook motors that the name template
// renders alike share one object, and the values of the first stay in it.
TVchMotor *TBrowserController::FindOrMakeMotor(const TMotorBrowser &motor)
{
    const QString name = motor.MotorName();
    if (auto *m = static_cast<TVchMotor *>(FMotors->FindItem(motor::TYPE, name)))
        return m;
    auto *m = DataSpace->NewObject<TVchMotor>();
    m->SetName(name);
    // Size() is in the thousands-reduced form, so 1.998 is stored as 1998.
    m->SetCcm(RoundEven(motor.Size() * 1000));
    m->SetPowerLE(motor.Power());
    // Converts the stored power figure to kilowatts: 150 gives 110.4, stored as 110.
    m->SetPowerKW(RoundEven(motor.Power() * 0.736));
    m->SetBrand(Brand());
    m->SetGear(qiro::SessionLocale().toUpper(motor.Text(4)));
    m->SetTrans(motor.Text(3));
    m->SetFuel(FindOrMakeFuel(motor.FuelText()));
    FMotors->Append(m);
    return m;
}

// Matches by kind rather than by text, so different spellings that FuelKindOfText maps to one kind
// share a fuel. Codes run one above kinds: kind 0 is found as code 1.
TFuel *TBrowserController::FindOrMakeFuel(const QString &fuelText)
{
    const int kind = FuelKindOfText(fuelText);
    for (TADObject *obj : FFuels->ItemList())
        if (static_cast<TFuel *>(obj)->Code() == kind + 1)
            return static_cast<TFuel *>(obj);
    auto *f = DataSpace->NewObject<TFuel>();
    f->SetKind(kind);
    FFuels->Append(f);
    return f;
}

// The number alone decides. If the group already exists, the name passed in is ignored and the
// existing one stays.
TVchFeatGroup *TBrowserController::FindOrMakeGroup(int number, const QString &name)
{
    for (TADObject *obj : FGroups->ItemList())
        if (static_cast<TVchFeatGroup *>(obj)->Row() == number)
            return static_cast<TVchFeatGroup *>(obj);
    auto *g = DataSpace->NewObject<TVchFeatGroup>();
    g->SetID(number);
    g->SetName(name);
    g->SetRow(number);
    FGroups->Append(g);
    return g;
}

// Creates a note on each call and does not add it to FNotes. Reuse is up to the caller;
// TNoteBrowser::Note keeps the result on the workbook item.
TVchFeatNote *TBrowserController::MakeNote(int number, const QString &text)
{
    auto *n = DataSpace->NewObject<TVchFeatNote>();
    n->SetID(number);
    n->SetName(text);
    return n;
}

// ---- motors, groups, notes --------------------------------------------------------------------

double TMotorBrowser::Size() const
{
    const double size = FloatOf(Node ? Node->Item(0) : nullptr);
    // The workbook may give the size in either unit: 1998 becomes 1.998, while 2.0 stays as it is.
    return size > 1000 ? size / 1000 : size;
}

int TMotorBrowser::Power() const
{
    const int power = int(FloatOf(Node ? Node->Item(1) : nullptr));
    // A power above 500 is treated as no usable value and becomes 0, which then also enters the
    // generated name and the motor lookup.
    return power > 500 ? 0 : power;
}

QString TMotorBrowser::Text(int item) const
{
    return TextOf(Node ? Node->Item(item) : nullptr);
}

QString TMotorBrowser::MotorName() const
{
    TXLMotorNameGenerator generator;
    // Items 2, 3 and 4 of the motor node are note, transmission and gear, in the order Set
    // expects. The format comes from the global options, so changing it changes the key by which
    // motors are found.
    generator.Set(Size(), Power(), Text(2), Text(3), Text(4));
    return generator.Name(GlobalOptions().XLMotorNameFormat);
}

// Finds the row whose first column holds the number as text and returns its group. Zero, a
// negative number or a missing node means no group and is no error; a positive number without a
// row raises error 16.
TVchFeatGroup *TGroupBrowser::Group(int number)
{
    if (number <= 0 || !Node)
        return nullptr;
    const QString key = QString::number(number);
    TCustomMatrix &m = Node->Matrix;
    for (int y = 0; y < m.Height(); ++y) {
        if (m.Cell(0, y) != key)
            continue;
        // The group is kept as the object of cell (1, y), so later features with this number skip
        // the controller's search.
        if (auto *kept = static_cast<TVchFeatGroup *>(m.Object(1, y)))
            return kept;
        TVchFeatGroup *g = Controller->FindOrMakeGroup(number, m.Width() > 1 ? m.Cell(1, y) : QString());
        m.SetObject(1, y, g);
        return g;
    }
    RaiseOn(Node, 16, {}, {}, {}, number);
    return nullptr;
}

// Notes are numbered from 1 and their items from 0, so note 3 is item 2. A number beyond the items
// gives null without raising an error.
TVchFeatNote *TNoteBrowser::Note(int number)
{
    if (number <= 0 || !Node)
        return nullptr;
    TVarValueField *item = Node->Item(number - 1);
    if (!item)
        return nullptr;
    if (auto *bound = dynamic_cast<TVchFeatNote *>(item->DataObject))
        return bound;
    TVchFeatNote *n = Controller->MakeNote(number, TextOf(item));
    // Binding the note to the item makes repeated calls return the same object, although MakeNote
    // creates a new one each time.
    item->DataObject = n;
    return n;
}

// ---- types ------------------------------------------------------------------------------------

bool TTypeBrowser::HasName() const
{
    TVarValueField *name = Node ? Node->Item(0) : nullptr;
    return name && name->GetValue().isValid() && !name->GetValue().isNull() && !TextOf(name).isEmpty();
}

QString TTypeBrowser::TypeName() const
{
    return TextOf(Node ? Node->Item(0) : nullptr);
}

TVchDesign *TTypeBrowser::Design() const
{
    return Controller->FindOrMakeDesign(TextOf(Node ? Node->Item(1) : nullptr));
}

// If the motor item is missing or not an array, the browser gets a null node and reads size and
// power as 0 and texts as empty. A motor is still found or made from those values.
TVchMotor *TTypeBrowser::Motor() const
{
    TMotorBrowser motor(Node ? dynamic_cast<TVarArrayField *>(Node->Item(2)) : nullptr);
    return Controller->FindOrMakeMotor(motor);
}

QString TTypeBrowser::KindText() const
{
    return TextOf(Node ? Node->Item(4) : nullptr);
}

QString TTypeBrowser::ManufacturingCode() const
{
    return TextOf(Node ? Node->Item(5) : nullptr);
}

TVarArrayField *TTypeBrowser::Prices() const
{
    return Node ? dynamic_cast<TVarArrayField *>(Node->Item(3)) : nullptr;
}

// ---- the feature list -------------------------------------------------------------------------

namespace {

// Decides whether a feature row applies to a type at all. Case does not matter, so ws passes like
// WS; an empty cell or another code excludes the row.
bool IsAvailableCode(const QString &code)
{
    static const QStringList codes{QStringLiteral("S"),  QStringLiteral("O"), QStringLiteral("C"),
                                   QStringLiteral("K"),  QStringLiteral("W"), QStringLiteral("P"),
                                   QStringLiteral("WS"), QStringLiteral("PS")};
    return codes.contains(code.toUpper());
}

} // namespace

TFeatListBrowser::TFeatListBrowser(TBrowserController *controller, TVarArrayField *node, const QString &modelName)
    : Controller(controller), Node(node), ModelName(modelName)
{
    FAssignment = controller->DataSpace->NewObject<ade::TADArray>();
    FAssignment->SetName(QStringLiteral("TFeatListBrowser.FAssignment"));
}

// While the data space is being cleared nothing is touched, since the assignments and the array
// were made in it. Otherwise the browser deletes both; the features they refer to stay in the
// space.
TFeatListBrowser::~TFeatListBrowser()
{
    if (Controller->DataSpace->Clearing())
        return;
    FreeAssignments();
    delete FAssignment;
}

void TFeatListBrowser::FreeAssignments()
{
    // The list is copied and emptied before the deletions, so neither FAssignment nor m_rows holds
    // a pointer to a deleted assignment while they run.
    const QList<TADObject *> items = FAssignment->ItemList();
    FAssignment->ItemList().clear();
    m_rows.clear();
    for (TADObject *a : items)
        delete a;
}

// Does the costly rebuild only when the type name changes, so vehicles of one type in a row share
// one list. Returns whether it rebuilt.
bool TFeatListBrowser::RebuildForType(const TTypeBrowser &type)
{
    if (type.TypeName() == TypeName)
        return false;
    TypeName = type.TypeName();
    Rebuild();
    return true;
}

// Fills FAssignment for TypeName and m_rows with the workbook node behind each assignment. Item 0
// of the node is the type header and item 1 the feature rows. If the type has no column, error 14
// is raised and the list stays empty with TypeColumn at -1.
void TFeatListBrowser::Rebuild()
{
    FreeAssignments();
    Controller->FNotes->ItemList().clear();
    TypeColumn = -1;
    if (!Node || Node->ChildCount() == 0)
        return;
    auto *head = dynamic_cast<TVarMatrixField *>(Node->Item(0));
    if (head)
        for (int x = 0; x < head->Matrix.Width(); ++x)
            if (head->Matrix.Cell(x, 0) == TypeName)
                TypeColumn = x;
    if (TypeColumn < 0) {
        RaiseOn(Node, 14, TypeName);
        return;
    }
    TVchType *type = Controller->FindOrMakeType(TypeName, ModelName, true);
    // The second header row names the type this one builds on. A type naming itself has no
    // ancestor, which avoids a link to itself.
    AncestorName = head->Matrix.Height() > 1 ? head->Matrix.Cell(TypeColumn, 1) : QString();
    if (AncestorName == TypeName)
        AncestorName.clear();
    TVchType *ancestor = nullptr;
    if (!AncestorName.isEmpty()) {
        // The ancestor must already be known to the controller, so its type has to be loaded or
        // handled before this one; otherwise error 15 is raised.
        ancestor = Controller->FindOrMakeType(AncestorName, ModelName, false);
        if (!ancestor)
            RaiseOn(Node, 15, TypeName, AncestorName);
    }
    type->SetAncestor(ancestor);

    auto *rows = dynamic_cast<TVarArrayField *>(Node->Item(1));
    for (int i = 0; rows && i < rows->ChildCount(); ++i) {
        auto *row = dynamic_cast<TVarArrayField *>(rows->Item(i));
        // Rows without a name, such as blank lines, are skipped without an error.
        if (!row || TextOf(row->Item(0)).isEmpty())
            continue;
        auto *codes = dynamic_cast<TVarArrayField *>(row->Item(2));
        const QString code = codes ? TextOf(codes->Item(TypeColumn)) : QString();
        if (!IsAvailableCode(code))
            continue;
        // The feature: the row's, the data space's of that name, or a new one.
        auto *feature = dynamic_cast<TVchFeature *>(row->DataObject);
        if (!feature)
            feature = static_cast<TVchFeature *>(
                Controller->DataSpace->FindByField(feat::NAME, TextOf(row->Item(0)), &TVchFeature::StaticClass()));
        // Note, group, feature type and description are set only on a new feature. One found by
        // name or bound to the row keeps its own values.
        if (!feature) {
            feature = Controller->DataSpace->NewObject<TVchFeature>();
            feature->SetName(TextOf(row->Item(0)));
            if (Notes)
                feature->SetNote(Notes->Note(int(FloatOf(row->Item(4)))));
            if (Groups)
                feature->SetGroup(Groups->Group(int(FloatOf(row->Item(3)))));
            feature->SetFeatType(QStringLiteral("S"));
            feature->SetDescription(TextOf(row->Item(6)));
        }
        // The binding lets the rebuild for the next type reuse this feature. What differs by type,
        // such as the code, goes into the assignment instead.
        row->DataObject = feature;
        auto *a = Controller->DataSpace->NewObject<TVchAsgFeature>();
        a->SetFeature(feature);
        auto *prices = dynamic_cast<TVarArrayField *>(row->Item(1));
        a->SetPrice(afeat::PRICE_PRC, FloatOf(prices ? prices->Item(0) : nullptr));
        a->SetPrice(afeat::PRICE_NET, FloatOf(prices ? prices->Item(1) : nullptr));
        a->SetPrice(afeat::PRICE_GRS, FloatOf(prices ? prices->Item(2) : nullptr));
        a->SetFeatCode(TextOf(row->Item(5)));
        a->SetEocCode(TextOf(row->Item(7)));
        a->SetDoeCode(TextOf(row->Item(8)));
        a->SetVistaName(TextOf(row->Item(9)));
        // Stored in upper case, so the workbook's spelling does not matter to later readers.
        a->SetOrigKind(code.toUpper());
        FAssignment->Append(a);
        m_rows.insert(a, row);
    }
    AddColourCombinations();
    // Orders by name in the user's locale, then by integer value. The duplicate check below
    // compares neighbours only and so depends on this order.
    FAssignment->SortWith([](TADObject *x, TADObject *y) {
        const int c = ade::LocaleCompare(x->ObjectName(), y->ObjectName());
        return c != 0 ? c : int(x->GetAsInteger() - y->GetAsInteger());
    });
    for (int i = 1; i < FAssignment->Count(); ++i)
        if (FAssignment->Items(i)->ObjectName() == FAssignment->Items(i - 1)->ObjectName())
            RaiseOn(m_rows.value(FAssignment->Items(i)), 23, FAssignment->Items(i)->ObjectName());
}

namespace {

// The name of a code in a code/name table; found tells whether there is one.
QString NameOfCode(TVarMatrixField *table, const QString &code, bool &found)
{
    found = false;
    if (!table)
        return QString();
    for (int y = 0; y < table->Matrix.Height(); ++y)
        if (table->Matrix.Cell(0, y) == code) {
            found = true;
            return table->Matrix.Width() > 1 ? table->Matrix.Cell(1, y) : QString();
        }
    return QString();
}

} // namespace

// Items 0, 1 and 2 of the combinations are the block list, the exterior header and the table of
// marks. The table must match the header in width and the block list in height, since row and
// column numbers are carried from one to the other; a mismatch raises error 27.
void TFeatListBrowser::AddColourCombinations()
{
    auto *block = Combinations ? dynamic_cast<TVarMatrixField *>(Combinations->Item(0)) : nullptr;
    auto *head = Combinations ? dynamic_cast<TVarMatrixField *>(Combinations->Item(1)) : nullptr;
    auto *table = Combinations ? dynamic_cast<TVarMatrixField *>(Combinations->Item(2)) : nullptr;
    if (!block || !head || !table)
        return;
    if (table->Matrix.Width() != head->Matrix.Width())
        RaiseOn(block, 27, QStringLiteral("width"), {}, {}, 0, table->Matrix.Width(), head->Matrix.Width());
    if (table->Matrix.Height() != block->Matrix.Height())
        RaiseOn(block, 27, QStringLiteral("height"), {}, {}, 0, table->Matrix.Height(), block->Matrix.Height());
    int blocks = 0;
    bool typeFound = false;
    // Blocks may be keyed by the model, for all its types, or by a single type; both kinds are
    // added. Error 20 is raised only when neither key occurs.
    for (const QString &key : {ModelName, TypeName}) {
        for (int r = 0; r < block->Matrix.Height(); ++r) {
            if (block->Matrix.Cell(0, r) != key)
                continue;
            ++blocks;
            typeFound |= key == TypeName;
            AddBlock(r);
        }
    }
    if (!typeFound && blocks == 0)
        RaiseOn(block, 20, TypeName, ModelName);
}

void TFeatListBrowser::AddBlock(int r)
{
    auto *block = dynamic_cast<TVarMatrixField *>(Combinations->Item(0));
    const QString patternCode = block->Matrix.Width() > 1 ? block->Matrix.Cell(1, r) : QString();
    bool found = false;
    const QString pattern = NameOfCode(CarpetPatterns, patternCode, found);
    if (!found) {
        // An empty pattern code without an entry skips the block quietly; only a code that is
        // given but unknown is an error.
        if (!patternCode.isEmpty())
            RaiseOn(CarpetPatterns, 18, patternCode, {}, {}, 0, 1, r - 1);
        return;
    }
    // The carpet colours lie from the row above the key down to five rows below it; a key in
    // the first row starts at that row.
    for (int y = std::max(0, r - 1); y <= r + 5 && y < block->Matrix.Height(); ++y) {
        const QString colourCode = block->Matrix.Width() > 2 ? block->Matrix.Cell(2, y) : QString();
        if (colourCode.isEmpty())
            continue;
        const QString colour = NameOfCode(CarpetColours, colourCode, found);
        if (!found) {
            // An unknown colour costs only its own row; the loop goes on with the rest of the
            // block.
            RaiseOn(CarpetColours, 17, colourCode, {}, {}, 0, 2, y);
            continue;
        }
        AddCombinationsOfRow(y, colour, pattern);
    }
}

// Adds one feature for each non-empty cell of table row y. The row stands for the carpet colour
// found at the same row of the block list, the column for the exterior colour whose code heads it.
void TFeatListBrowser::AddCombinationsOfRow(int y, const QString &colour, const QString &pattern)
{
    auto *head = dynamic_cast<TVarMatrixField *>(Combinations->Item(1));
    auto *table = dynamic_cast<TVarMatrixField *>(Combinations->Item(2));
    if (y >= table->Matrix.Height())
        return;
    for (int x = 0; x < table->Matrix.Width() && x < head->Matrix.Width(); ++x) {
        if (table->Matrix.Cell(x, y).isEmpty())
            continue;
        const QString code = head->Matrix.Height() > 0 ? head->Matrix.Cell(x, 0) : QString();
        bool found = false;
        const QString exterior = NameOfCode(ExteriorColours, code, found);
        if (!found) {
            if (!code.isEmpty())
                RaiseOn(ExteriorColours, 19, code, {}, {}, 0, x, 0);
            continue;
        }
        TCCNameGenerator names;
        names.ExteriorFill = exterior;
        names.CarpetColor = colour;
        names.CarpetPattern = pattern;
        auto *feature = Controller->DataSpace->NewObject<TVchFeature>();
        feature->SetName(names.Name());
        feature->SetFeatType(QStringLiteral("C"));
        auto *a = Controller->DataSpace->NewObject<TVchAsgFeature>();
        a->SetFeature(feature);
        a->SetKind(QStringLiteral("C"));
        // The flags keep the cell's column and row. Together with the table noted in m_rows they
        // lead back to the mark this assignment came from.
        a->SetFlag(1, x);
        a->SetFlag(2, y);
        FAssignment->Append(a);
        m_rows.insert(a, table);
    }
}

// Gives the vehicle its own imported copies of the current assignments. It reads the vehicle's ID,
// margins and tax, so these must be set before the call.
void TFeatListBrowser::AssignFeatures(TVehicle *vehicle)
{
    ade::TActiveDataSpace *space = Controller->DataSpace;
    // The vehicle's list is an array of assignments like one loaded from the database: an
    // assignment of its own is its filter.
    auto *filter = space->NewObject<TVchAsgFeature>();
    auto *list = space->NewObject<TVchFeatures>();
    list->SetID(vehicle->GetID());
    list->SetFilter(filter);
    vehicle->SetFeatures(list);
    for (TADObject *item : FAssignment->ItemList()) {
        auto *copy = static_cast<TVchAsgFeature *>(space->ImportObject(item));
        copy->SetVehicle(vehicle);
        list->Append(copy);
        // Only kinds beginning with S or C take over the vehicle's margins; other kinds keep what
        // the assignment has.
        if (copy->Kind().startsWith(QLatin1Char('S')) || copy->Kind().startsWith(QLatin1Char('C'))) {
            copy->SetPrice(afeat::MARGIN_UP, vehicle->GetPrice(vch::MARGIN_UP));
            copy->SetPrice(afeat::MARGIN_DN, vehicle->GetPrice(vch::MARGIN_DN));
        }
        copy->SetTax(vehicle->Tax());
        // The map is keyed by the assignments of FAssignment, so the lookup takes item and not the
        // imported copy.
        auto *row = dynamic_cast<TVarArrayField *>(m_rows.value(item));
        TTax *tax = copy->Tax();
        if ((copy->Kind().startsWith(QLatin1Char('E')) || copy->Kind().startsWith(QLatin1Char('O'))) && row && tax &&
            tax->GetAsInteger() != 0) {
            try {
                const double net = copy->GetPrice(afeat::PRICE_NET), gross = copy->GetPrice(afeat::PRICE_GRS);
                const double m = Multiplier(tax);
                // Net times tax must equal gross after rounding to whole units. Net 100 at a rate
                // of 19 gives 119: a gross of 119.3 passes, 120 raises error 25.
                if (RoundEven(net * m) != RoundEven(gross)) {
                    auto *prices = dynamic_cast<TVarArrayField *>(row->Item(1));
                    RaiseOn(prices ? prices->Item(1) : nullptr, 25, QString::number(net, 'f', 0),
                            qiro::AmountText(m, 4), QString::number(gross, 'f', 0));
                }
            } catch (const std::exception &) {
                // A feature whose prices cannot be checked is built as it is.
            }
        }
    }
}

// ---- models -----------------------------------------------------------------------------------

TModelBrowser::TModelBrowser(TBrowserController *controller, TVarArrayField *node)
    : Controller(controller), Node(node)
{
    FTypes = controller->DataSpace->NewObject<ade::TADArray>();
    FTypes->SetName(QStringLiteral("TModelBrowser.FTypes"));
}

TModelBrowser::~TModelBrowser()
{
    if (FTypes && !Controller->DataSpace->Clearing()) {
        FTypes->ItemList().clear();
        delete FTypes;
    }
}

// The node is used without a null check here and in the other methods, so a model browser needs a
// real node; ModelBrowserAt creates one only for an array node.
QString TModelBrowser::Name() const
{
    return TextOf(Node->Item(0));
}

TVchModel *TModelBrowser::Model()
{
    if (auto *bound = dynamic_cast<TVchModel *>(Node->DataObject))
        return bound;
    TVchModel *m = Controller->FindOrMakeModel(Name());
    // The footnote is item 7 and is read only from a node with exactly eight children. It is set
    // when the model is first bound to this node.
    if (Node->ChildCount() == 8)
        m->SetFootnote(TextOf(Node->Item(7)));
    Node->DataObject = m;
    return m;
}

TVchModelYear *TModelBrowser::ModelYear()
{
    TVarValueField *item = Node->Item(5);
    if (!item)
        return nullptr;
    if (auto *bound = dynamic_cast<TVchModelYear *>(item->DataObject))
        return bound;
    TVchModelYear *y = Controller->FindOrMakeModelYear(TextOf(item), Name());
    // Set once, when the year is first bound to this item, whether the object was found or newly
    // made.
    y->SetFlag(1, 1);
    item->DataObject = y;
    return y;
}

int TModelBrowser::TypeCount() const
{
    auto *types = dynamic_cast<TVarArrayField *>(Node->Item(1));
    return types ? types->ChildCount() : 0;
}

std::unique_ptr<TTypeBrowser> TModelBrowser::TypeBrowserAt(int i) const
{
    auto *types = dynamic_cast<TVarArrayField *>(Node->Item(1));
    auto *type = types ? dynamic_cast<TVarArrayField *>(types->Item(i)) : nullptr;
    return type ? std::make_unique<TTypeBrowser>(Controller, type) : nullptr;
}

// Keeps the types already met in this model. The order is taken from the feature list's column on
// the first call for a type only, so the list must have been rebuilt for that type by then.
TVchType *TModelBrowser::VehicleType(const TTypeBrowser &type)
{
    if (auto *t = static_cast<TVchType *>(FTypes->FindItem(type::NAME, type.TypeName())))
        return t;
    TVchType *t = Controller->FindOrMakeType(type.TypeName(), Name(), true);
    if (FeatList)
        t->SetOrder(FeatList->TypeColumn);
    FTypes->Append(t);
    return t;
}

std::unique_ptr<TFeatListBrowser> TModelBrowser::FeatListBrowser()
{
    auto list = std::make_unique<TFeatListBrowser>(Controller, dynamic_cast<TVarArrayField *>(Node->Item(2)), Name());
    // The caller owns the list and the model browser keeps only a plain pointer, so the list must
    // outlive any call of VehicleType. A second call redirects the pointer to the newer list.
    FeatList = list.get();
    return list;
}

std::unique_ptr<TNoteBrowser> TModelBrowser::NoteBrowser()
{
    return std::make_unique<TNoteBrowser>(Controller, dynamic_cast<TVarArrayField *>(Node->Item(3)));
}

// ---- the vehicle builder ----------------------------------------------------------------------

void TVehicleWraper::BuildVehicle(ade::TADArray *target)
{
    auto *v = DataSpace->NewObject<TVehicle>();
    v->SetBrand(Provider ? Provider->GetBrand(DataSpace) : nullptr);
    v->SetModel(ModelBrowser->Model());
    v->SetModelYear(ModelBrowser->ModelYear());
    v->SetVehicleType(ModelBrowser->VehicleType(*TypeBrowser));
    v->SetDesign(TypeBrowser->Design());
    v->SetMotor(TypeBrowser->Motor());
    v->SetOrderable(true);
    v->SetKindText(TypeBrowser->KindText());
    v->SetManufacturingCode(TypeBrowser->ManufacturingCode());
    // Read after the kind text is set, because the kind selects the tax objects below and decides
    // whether registration tax applies.
    const int kind = v->Kind();
    if (Provider) {
        v->SetKsh(Provider->GetKsh(DataSpace, kind, 0));
        v->SetTax(Provider->GetTax(DataSpace, kind, 0));
        v->SetRegTaxTax(Provider->GetTax(DataSpace, kind, 1));
    }
    TVarArrayField *prices = TypeBrowser->Prices();
    v->SetPrice(vch::PRICE_PRC, FloatOf(prices ? prices->Item(0) : nullptr));
    v->SetPrice(vch::PRICE_NET, FloatOf(prices ? prices->Item(1) : nullptr));
    v->SetPrice(vch::PRICE_GRS, FloatOf(prices ? prices->Item(2) : nullptr));
    v->SetPrice(vch::PRICE_REGTAX, FloatOf(prices ? prices->Item(3) : nullptr));
    if (TTax *tax = v->Tax(); tax && tax->GetAsInteger() != 0) {
        const double net = v->GetPrice(vch::PRICE_NET), gross = v->GetPrice(vch::PRICE_GRS);
        const double m = Multiplier(tax);
        // Looser than the check on features: a difference up to a thousandth of the gross passes.
        // With net 16800 at 19 percent the result is 19992, which is accepted against a gross of
        // 20000, where up to 20 is allowed.
        if (std::abs(double(RoundEven(net * m) - RoundEven(gross))) > gross * 0.001)
            RaiseOn(prices ? prices->Item(1) : nullptr, 25, QString::number(net, 'f', 0), qiro::AmountText(m, 3),
                    QString::number(gross, 'f', 0));
    }
    // For kinds without registration tax both the reference and the price read from the workbook
    // are emptied, so no leftover amount stays on the vehicle.
    if (!KindHasRegTax(kind)) {
        v->RefByIndex(vch::REGTAX_TAX)->SetRefObject(nullptr);
        v->FieldByIndex(vch::PRICE_REGTAX)->SetData(QVariant());
        v->RefByIndex(vch::REGTAX_TAX)->SetData(QVariant());
    }
    ade::TADReference *ksh = v->RefByIndex(vch::KSH);
    // A reference that is unassigned or has the integer value 0 is stored as null rather than as
    // zero.
    if (!ksh->RefAssigned() || ksh->GetAsInteger() == 0)
        ksh->SetRawData(QVariant());
    // Comes after prices and taxes because the feature copies take margins and tax from the
    // finished vehicle.
    if (FeatList)
        FeatList->AssignFeatures(v);
    target->Append(v);
    LastVehicle = v;
}

// ---- the root ---------------------------------------------------------------------------------

int TRootBrowser::ModelCount() const
{
    // The last child of the root is not a model: four children mean models 0 to 2. A root without
    // children gives -1, which the loops and range checks here treat like 0.
    return Node ? Node->ChildCount() - 1 : 0;
}

QString TRootBrowser::ModelName(int i) const
{
    if (i < 0 || i >= ModelCount())
        return QString();
    auto *model = dynamic_cast<TVarArrayField *>(Node->Item(i));
    return model ? TextOf(model->Item(0)) : QString();
}

int TRootBrowser::IndexOfModel(const QString &name) const
{
    for (int i = 0; i < ModelCount(); ++i)
        if (ModelName(i) == name)
            return i;
    return -1;
}

std::unique_ptr<TModelBrowser> TRootBrowser::FindModelBrowser(const QString &name) const
{
    // An unknown name gives index -1, which ModelBrowserAt answers with null, so callers must test
    // the result.
    return ModelBrowserAt(IndexOfModel(name));
}

std::unique_ptr<TModelBrowser> TRootBrowser::ModelBrowserAt(int i) const
{
    if (i < 0 || i >= ModelCount())
        return nullptr;
    auto *model = dynamic_cast<TVarArrayField *>(Node->Item(i));
    return model ? std::make_unique<TModelBrowser>(Controller, model) : nullptr;
}

} // namespace nuxo
