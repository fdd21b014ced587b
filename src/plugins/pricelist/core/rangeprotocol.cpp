/*
 * Describes the expected shape of the workbook's array as descriptors that unfold while the values
 * are walked. TVarArrayField::Load calls an array descriptor's FGetProc for each element, and the
 * descriptor it gets back may carry the next FGetProc, from the root down to single cells. The
 * tables are static, built on first use and copied out, so the trees share no changeable
 * descriptor. Position is the contract: an element's place in a table must match its place in the
 * array, and other code reads the elements by the same indexes.
 */
#include "plugins/pricelist/core/rangeprotocol.h"

namespace nuxo {

namespace {

// O lets an empty value pass the value check; D turns off the size check of an array or table.
constexpr quint8 O = vfOptional, D = vfDynamicSize;

// Returns normally, so loading goes on after the entry is logged. No data object is passed, so a
// column or row rule of -3 gives offset 0 here.
void LogError(TVarValueField *field, const TVarErrDesc &err)
{
    Report(field, err, nullptr);
}

// (number, name, caption, kind, flags, size, key, level, list, item, column rule, row rule)
TVarFieldDesc Make(int id, const char *name, int caption, quint8 kind, quint8 flags, int size, bool key,
                   int level = 0, int list = 0, int item = 0, int col = 0, int row = 0)
{
    // Level, list and item say where the address of the field's range is found: climb to
    // Ancestor(level), take its child number list, and in that the child number item. The column
    // and row rules then give the offset inside that range. The handlers are added by the callers.
    TVarFieldDesc d;
    d.FId = id;
    d.FName = name;
    d.FNameLangId = caption;
    d.FType = kind;
    d.FFlags = flags;
    d.FSize = size;
    d.FCancelOnError = key;
    d.FOwner = level;
    d.FField = list;
    d.FItem = item;
    d.FCol = col;
    d.FRow = row;
    return d;
}

// Errors climb from the failing field to the nearest descriptor with a handler, so one handler on
// an array also serves the elements below it that have none.
TVarFieldDesc WithHandler(TVarFieldDesc d)
{
    d.FErrProc = LogError;
    return d;
}

// An index outside the table leaves d as it was. The fixed sizes given to the arrays equal the
// lengths of their tables, so an array that passes its size check stays inside.
void Pick(const QList<TVarFieldDesc> &elements, int index, TVarFieldDesc &d)
{
    if (index >= 0 && index < elements.size())
        d = elements[index];
}

// Each item is the address of a range and may be empty; the item numbers in the other descriptors
// count into this list.
void LocationItems(TVarArrayField *, int, TVarFieldDesc &d)
{
    static const TVarFieldDesc item = Make(42, "xLocationItem", -1, vtString, O, 10, false);
    d = item;
}

// The six values lie side by side in one range, so the column offset equals the position. Example:
// a wrong power (index 1) of the type at index 4 climbs to the model, takes item 3 of its child 6
// and, if that range starts at C10, points to D14.
void MotorElements(TVarArrayField *, int index, TVarFieldDesc &d)
{
    static const QList<TVarFieldDesc> e{
        Make(8, "xMotorVolField", 1101012, vtFloat, 0, 0, false, 3, 6, 3, 0, 2),
        Make(9, "xMotorForceField", 1101013, vtInteger, 0, 0, false, 3, 6, 3, 1, 2),
        Make(10, "xMotorNoteField", 1101014, vtString, O, 0, false, 3, 6, 3, 2, 2),
        Make(11, "xMotorTransField", 1101015, vtString, O, 0, false, 3, 6, 3, 3, 2),
        Make(12, "xMotorGearField", 1101016, vtString, 0, 0, false, 3, 6, 3, 4, 2),
        Make(56, "xMotorKindField", 1101065, vtString, 0, 0, false, 3, 6, 3, 5, 2),
    };
    Pick(e, index, d);
}

// Unlike the motor's values, each price names an item of its own with column offset 0; the row is
// again the index of the type, two levels up.
void TypePriceElements(TVarArrayField *, int index, TVarFieldDesc &d)
{
    static const QList<TVarFieldDesc> e{
        Make(14, "xTypePricePrc", 1101018, vtFloat, 0, 0, false, 3, 6, 4, 0, 2),
        Make(15, "xTypePriceNet", 1101020, vtFloat, 0, 0, false, 3, 6, 6, 0, 2),
        Make(16, "xTypePriceGrs", 1101021, vtFloat, 0, 0, false, 3, 6, 7, 0, 2),
        Make(17, "xPriceRegTax", 1101059, vtFloat, O, 0, false, 3, 6, 9, 0, 2),
    };
    Pick(e, index, d);
}

void TypeElements(TVarArrayField *, int index, TVarFieldDesc &d)
{
    static const QList<TVarFieldDesc> e = [] {
        TVarFieldDesc motor = WithHandler(Make(7, "xTypeMotorField", 1101011, vtArray, 0, 6, false));
        motor.FGetProc = MotorElements;
        TVarFieldDesc prices = WithHandler(Make(13, "xTypePricesField", 1101017, vtArray, 0, 4, false));
        prices.FGetProc = TypePriceElements;
        // The list stores copies, so the handlers of motor and prices must be set before this
        // point.
        return QList<TVarFieldDesc>{
            Make(5, "xTypeNameField", 1101009, vtString, 0, 20, true, 2, 6, 1, 0, 1),
            Make(6, "xTypeDesignField", 1101010, vtString, 0, 20, false, 2, 6, 2, 0, 1),
            motor,
            prices,
            Make(49, "xTypeKindField", 1101054, vtString, 0, 6, false, 2, 6, 8, 0, 1),
            Make(57, "xTypeManufactoringCodeField", 1101066, vtString, O, 50, false, 2, 6, 6, 0, 1),
        };
    }();
    Pick(e, index, d);
}

// The index does not matter: each element is one type with the same layout.
void TypesElements(TVarArrayField *, int, TVarFieldDesc &d)
{
    static const TVarFieldDesc type = [] {
        TVarFieldDesc t = WithHandler(Make(4, "xModelTypeField", -1, vtArray, 0, 6, false));
        t.FGetProc = TypeElements;
        return t;
    }();
    d = type;
}

// The order differs from a type's prices: registration tax is second here and last there, so an
// index into one must not be used for the other.
void FeaturePriceElements(TVarArrayField *, int index, TVarFieldDesc &d)
{
    static const QList<TVarFieldDesc> e{
        Make(45, "xFeaturesPricePrc", 1101018, vtFloat, 0, 0, false, 3, 2, 1, 0, 2),
        Make(46, "xFeaturesPriceRegTax", 1101059, vtFloat, O, 0, false, 3, 2, 2, 0, 2),
        Make(47, "xFeaturesPriceNet", 1101020, vtFloat, 0, 0, false, 3, 2, 3, 0, 2),
        Make(48, "xFeaturesPriceGrs", 1101021, vtFloat, 0, 0, false, 3, 2, 4, 0, 2),
    };
    Pick(e, index, d);
}

// Column rule -1 takes the element's own index, one code per column. Code 2 of feature 5 in a
// range starting at F8 is cell H13.
void AssignmentElements(TVarArrayField *, int, TVarFieldDesc &d)
{
    static const TVarFieldDesc code = Make(26, "xFeatureAssignmentField", -1, vtString, O, 0, false, 3, 2, 6, -1, 2);
    d = code;
}

void FeatureElements(TVarArrayField *, int index, TVarFieldDesc &d)
{
    // FeatureCheck reads name, prices and codes as elements 0, 1 and 2, and resets the flags of
    // the prices from the codes, so these three must keep their places.
    static const QList<TVarFieldDesc> e = [] {
        TVarFieldDesc name = WithHandler(Make(23, "xFeatureNameField", 1101024, vtString, 0, 50, true, 2, 2, 0, 0, 1));
        name.FChkProc = FeatureNameCheck;
        TVarFieldDesc prices = Make(24, "xFeaturePricesField", 1101017, vtArray, 0, 4, false);
        prices.FGetProc = FeaturePriceElements;
        TVarFieldDesc assign = WithHandler(Make(25, "xFeatureAssignField", 1101025, vtArray, D, 0, false));
        assign.FGetProc = AssignmentElements;
        return QList<TVarFieldDesc>{
            name,
            prices,
            assign,
            Make(27, "xFeatureGroupField", 1101026, vtInteger, 0, 0, false, 2, 2, 7, 0, 1),
            Make(28, "xFeatureNoteField", 1101027, vtInteger, O, 0, false, 2, 2, 8, 0, 1),
            Make(50, "xFeatureCodeField", 1101055, vtString, 0, 20, false, 2, 2, 9, 0, 1),
            Make(51, "xFeatureDescField", 1101056, vtString, O, 500, false, 2, 2, 10, 0, 1),
            Make(53, "xFeatureEOCCodeField", 1101062, vtString, O, 50, false, 2, 2, 11, 0, 1),
            Make(54, "xFeatureDOECodeField", 1101063, vtString, O, 50, false, 2, 2, 12, 0, 1),
            Make(55, "xFeatureVistaNameField", 1101064, vtString, O, 50, false, 2, 2, 13, 0, 1),
        };
    }();
    Pick(e, index, d);
}

void FeatureListElements(TVarArrayField *, int, TVarFieldDesc &d)
{
    static const TVarFieldDesc feature = [] {
        TVarFieldDesc f = WithHandler(Make(22, "xFeatureField", 1101023, vtArray, 0, 10, false, 1, 2, 0, 0, 0));
        f.FGetProc = FeatureElements;
        f.FChkProc = FeatureCheck;
        return f;
    }();
    d = feature;
}

void FeaturesElements(TVarArrayField *, int index, TVarFieldDesc &d)
{
    // The location list must stay at index 2, since the descriptors of the features and their
    // values name it as list 2.
    static const QList<TVarFieldDesc> e = [] {
        TVarFieldDesc list = Make(21, "xFeaturesRootField", -1, vtArray, D, 0, false);
        list.FGetProc = FeatureListElements;
        TVarFieldDesc locations = Make(44, "xFeaturesLocationField", -1, vtArray, D, 0, true);
        locations.FGetProc = LocationItems;
        return QList<TVarFieldDesc>{Make(19, "xFeaturesHeadField", -1, vtMatrix, D, 0, false, 0, 2, 5, 0, -1), list,
                                    locations};
    }();
    Pick(e, index, d);
}

void NotesElements(TVarArrayField *, int, TVarFieldDesc &d)
{
    static const TVarFieldDesc note = Make(30, "xModelNoteField", -1, vtString, O, 0, false);
    d = note;
}

// A table is a single node, so its cells have no index of their own: rule -2 takes the offsets
// from the error, rule -3 from the flags of the data object reported with it.
void ColourCombinationElements(TVarArrayField *, int index, TVarFieldDesc &d)
{
    static const QList<TVarFieldDesc> e = [] {
        TVarFieldDesc locations = Make(43, "xCCMLocationField", -1, vtArray, D, 0, true);
        locations.FGetProc = LocationItems;
        return QList<TVarFieldDesc>{
            Make(32, "xCCMTypesField", 1101049, vtMatrix, D, 0, false, 0, 3, 0, -2, -2),
            Make(33, "xCCMExtColorsField", 1101050, vtMatrix, D, 0, false, 0, 3, 1, -2, -2),
            Make(34, "xCCMTableField", 1101051, vtMatrix, D, 0, false, 0, 3, 2, -3, -3),
            locations,
        };
    }();
    Pick(e, index, d);
}

void ModelElements(TVarArrayField *, int index, TVarFieldDesc &d)
{
    // The name comes first and is a key, so a bad one stops the loading of the model at once. The
    // locations must stay at index 6, where the type descriptors look for them.
    static const QList<TVarFieldDesc> e = [] {
        TVarFieldDesc name = Make(2, "xModelNameField", -1, vtString, 0, 20, true, 0, 0, 0, 0, 0);
        name.FChkProc = ModelNameCheck;
        TVarFieldDesc types = Make(3, "xModelTypesRootField", 1101008, vtArray, D, 0, false);
        types.FGetProc = TypesElements;
        TVarFieldDesc features = WithHandler(Make(18, "xModelFeaturesRootField", 1101023, vtArray, 0, 3, false));
        features.FGetProc = FeaturesElements;
        TVarFieldDesc notes = Make(29, "xModelNotesField", 1101028, vtArray, D, 0, false);
        notes.FGetProc = NotesElements;
        TVarFieldDesc ccm = WithHandler(Make(31, "xModelCCMField", 1101049, vtArray, 0, 4, false));
        ccm.FGetProc = ColourCombinationElements;
        TVarFieldDesc locations = Make(41, "xModelLocationField", -1, vtArray, D, 0, true);
        locations.FGetProc = LocationItems;
        return QList<TVarFieldDesc>{name,
                                    types,
                                    features,
                                    notes,
                                    ccm,
                                    Make(35, "xModelYearField", 1101022, vtString, 0, 20, false),
                                    locations,
                                    Make(52, "xModelPLFootNote", -1, vtString, O, 100, false)};
    }();
    Pick(e, index, d);
}

void CommonDataElements(TVarArrayField *, int index, TVarFieldDesc &d)
{
    static const QList<TVarFieldDesc> e{
        Make(37, "xOptionGroupField", 1101001, vtMatrix, D, 0, false),
        Make(38, "xCarpetPatternField", 1101002, vtMatrix, D, 0, false),
        Make(39, "xCarpetColorField", 1101003, vtMatrix, D, 0, false),
        Make(40, "xExternalColorField", 1101004, vtMatrix, D, 0, false),
    };
    Pick(e, index, d);
}

// Models up to the last element, which is the common data.
void RootElements(TVarArrayField *root, int index, TVarFieldDesc &d)
{
    static const TVarFieldDesc model = [] {
        TVarFieldDesc m = WithHandler(Make(1, "xModelRootField", 1101008, vtArray, 0, 8, false));
        m.FGetProc = ModelElements;
        return m;
    }();
    static const TVarFieldDesc common = [] {
        TVarFieldDesc c = Make(36, "xCommonDataField", 1101001, vtArray, 0, 4, false);
        c.FGetProc = CommonDataElements;
        return c;
    }();
    // TakeValue sets HighBound before any element is asked for. With four elements, 0 to 2 are
    // models and 3 is the common data; a single element is the common data alone.
    d = index == root->HighBound ? common : model;
}

} // namespace

// The reference stays valid until the program ends. The root's handler is the last one on the
// climb, so errors that meet no nearer handler are logged instead of thrown.
const TVarFieldDesc &RangeRootDesc()
{
    static const TVarFieldDesc root = [] {
        TVarFieldDesc r = WithHandler(Make(0, "xRootField", -1, vtArray, D, 0, false));
        r.FGetProc = RootElements;
        return r;
    }();
    return root;
}

} // namespace nuxo
