// The variant tree: a workbook's nested array checked against its descriptors, each failure
// flagged, handed to the nearest handler and, while errors are reported, logged with the
// cell it came from.

#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/core/vartree.h"
#include "plugins/pricelist/core/vchdataspace.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using namespace nuxo;

QList<TVarErrDesc> &Seen()
{
    static QList<TVarErrDesc> errors;
    return errors;
}

void Record(TVarValueField *field, const TVarErrDesc &err)
{
    Seen() << err;
    Report(field, err, nullptr);
}

// A model of a price list: name (key), types, location list.
constexpr TVarFieldDesc kName{2, "xModelNameField", -1, vtString, 0, 20, true, 0, 2, 0, 0, 0};
constexpr TVarFieldDesc kCount{9, "xMotorForceField", 1101013, vtInteger, 0, 0, false, 0, 2, 1, 0, 1};
constexpr TVarFieldDesc kPrice{16, "xTypePriceGrs", 1101021, vtFloat, vfOptional, 0, false, 0, 2, 1, 0, 1};
constexpr TVarFieldDesc kText{10, "xMotorNoteField", 1101014, vtString, 0, 0, false, 0, 2, 1, 0, 1};
constexpr TVarFieldDesc kLocation{42, "xLocationItem", -1, vtString, vfOptional, 10, false};
void LocationElement(TVarArrayField *, int, TVarFieldDesc &d)
{
    d = kLocation;
}
constexpr TVarFieldDesc kLocations{41, "xModelLocationField", -1, vtArray, vfDynamicSize, 0, true,
                                   0, 0, 0, 0, 0, LocationElement};

void ModelElement(TVarArrayField *, int index, TVarFieldDesc &d)
{
    static const TVarFieldDesc byIndex[] = {kName, kCount, kLocations, kPrice, kText};
    if (index >= 0 && index < 5)
        d = byIndex[index];
}
TVarFieldDesc ModelDesc(int size)
{
    TVarFieldDesc d{1, "xModelRootField", 1101008, vtArray, 0, size, false};
    d.FGetProc = ModelElement;
    d.FErrProc = Record;
    return d;
}

class VariantTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Seen().clear();
        log = space.NewObject<ade::TADArray>();
        GlobalLogArray() = log;
        ReportErrors() = true;
    }
    void TearDown() override
    {
        GlobalLogArray() = nullptr;
        ReportErrors() = false;
    }
    std::unique_ptr<TVarArrayField> Load(const QVariantList &model, int size = 5)
    {
        auto root = std::make_unique<TVarArrayField>(nullptr, true);
        root->Load(model, ModelDesc(size), nullptr);
        return root;
    }
    static QVariantList Locations() { return {QStringLiteral("[PL.xls]'Octavia'!A1"), QStringLiteral("[PL.xls]'Octavia'!C7:C9")}; }

    TVchDataSpace space;
    ade::TADArray *log = nullptr;
};

TEST_F(VariantTree, ValuesAreConvertedToTheirKindOrFailWithTheTypeFound)
{
    struct Case
    {
        const char *name;
        QVariant count, price, text;
        int errors;
        QVariant countAfter, priceAfter, textAfter;
    };
    const QDateTime date(QDate(2027, 1, 1), QTime(0, 0));
    const Case cases[] = {
        {"plain", 150, 8.5, QStringLiteral("TSI"), 0, 150, 8.5, QStringLiteral("TSI")},
        {"apostrophes go", 150, 1, QStringLiteral("O'Brien"), 0, 150, 1.0, QStringLiteral("OBrien")},
        {"an array where a text is", 150, 1, QVariantList{1, 2}, 0, 150, 1.0, QString()},
        {"reals round half to even", 2.5, QStringLiteral("2"), 7, 0, 2, 2.0, QStringLiteral("7")},
        {"a date where an integer is", date, 1, QStringLiteral("x"), 1, 0, 1.0, QStringLiteral("x")},
        {"a decimal text where a real is", 1, QStringLiteral("1.5"), QStringLiteral("x"), 1, 1, 0, QStringLiteral("x")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Seen().clear();
        auto root = Load({QStringLiteral("Octavia"), c.count, Locations(), c.price, c.text});
        EXPECT_TRUE(root->Validate(nullptr) == (c.errors == 0));
        EXPECT_EQ(Seen().size(), c.errors);
        EXPECT_EQ(root->Item(1)->GetValue(), c.countAfter);
        EXPECT_EQ(root->Item(3)->GetValue(), c.priceAfter);
        EXPECT_EQ(root->Item(4)->GetValue(), c.textAfter);
        if (c.errors) {
            EXPECT_EQ(Seen()[0].Code, 1);
            if (c.count.typeId() == QMetaType::QDateTime)
                EXPECT_EQ(Seen()[0].Int1, vartype::Empty);
            else
                EXPECT_EQ(Seen()[0].Int1, vartype::String);
        }
    }
}

TEST_F(VariantTree, AModelOfTheWrongSizeOrWithoutNameIsNotRead)
{
    auto seven = Load({QStringLiteral("Octavia"), 150, Locations()}, 4);
    EXPECT_EQ(seven->ChildCount(), 0);
    ASSERT_EQ(Seen().size(), 1);
    EXPECT_EQ(Seen()[0].Code, 3);
    EXPECT_EQ(Seen()[0].Int1, 4);
    EXPECT_EQ(Seen()[0].Int2, 3);
    EXPECT_TRUE(VarErrorMessage(Seen()[0]).contains(QLatin1String("Array size mismatch: 3 elements, but 4 required")));

    // An empty key: flagged, not logged, and the model counts as empty.
    Seen().clear();
    const int logged = log->Count();
    auto unnamed = Load({QVariant(), 150, Locations(), 1.0, QStringLiteral("x")});
    EXPECT_EQ(unnamed->ChildCount(), 1);
    EXPECT_TRUE(unnamed->Item(0)->ErrorFlag);
    EXPECT_EQ(unnamed->Count, 0);
    EXPECT_EQ(unnamed->CountNodes(), 1);
    EXPECT_TRUE(Seen().isEmpty());
    EXPECT_EQ(log->Count(), logged);
}

TEST_F(VariantTree, ErrorsAreLoggedWithTheirCellOnlyWhileReporting)
{
    ReportErrors() = false;
    auto root = Load({QStringLiteral("Octavia"), QStringLiteral("sok"), Locations(), 1.0, QStringLiteral("x")});
    EXPECT_EQ(log->Count(), 0);
    ReportErrors() = true;
    EXPECT_FALSE(root->Validate(nullptr));
    ASSERT_EQ(log->Count(), 1);
    auto *entry = static_cast<ade::TADLogObject *>(log->Items(0));
    EXPECT_EQ(entry->GetCode(), 1);
    EXPECT_EQ(entry->GetSource(), 4);
    ASSERT_EQ(entry->RelatedCount(), 1);
    auto *where = dynamic_cast<TLocationBrowser *>(entry->RelatedItem(0));
    ASSERT_NE(where, nullptr);
    // The force's address is the list's second item; the row is the model's position.
    EXPECT_EQ(where->Sheet, QStringLiteral("Octavia"));
    EXPECT_EQ(where->SelectedCell(), QStringLiteral("C7"));
    EXPECT_EQ(root->CountNodes(), 1 + 5 + 2);
    QStringList dump;
    root->Dump(0, dump);
    EXPECT_EQ(dump.value(0), QStringLiteral("+ xModelRootField (1): array[5]"));
    EXPECT_EQ(dump.value(1), QStringLiteral("|   + xModelNameField (2): \"Octavia\""));
}

TEST_F(VariantTree, LocationsNameTheWorkbookSheetAndCells)
{
    TLocationBrowser range(nullptr, QStringLiteral("[PL.xls]'Astra'!C7:C9"));
    EXPECT_EQ(range.Workbook, QStringLiteral("PL.xls"));
    EXPECT_EQ(range.Sheet, QStringLiteral("Astra"));
    EXPECT_EQ(range.Column, 2);
    EXPECT_EQ(range.Row, 7);
    EXPECT_EQ(range.Column2, 2);
    EXPECT_EQ(range.Row2, 9);
    EXPECT_TRUE(range.SelectedCell().isEmpty());
    EXPECT_EQ(range.Locate(1, 2), QStringLiteral("[PL.xls]Astra!D9"));
    EXPECT_EQ(range.SelectedCell(), QStringLiteral("D9"));

    TLocationBrowser cell(nullptr, QStringLiteral("[PL.xls]Astra!AB12"));
    EXPECT_EQ(cell.Column, 27);
    EXPECT_EQ(cell.Row2, 12);
    EXPECT_EQ(cell.Column2, 27);
    TLocationBrowser none(nullptr, QVariant());
    EXPECT_TRUE(none.Workbook.isEmpty());
    EXPECT_EQ(none.Row, 0);
}

TEST_F(VariantTree, AFeatureNeedsAnAssignmentCodeAndStandardOnesMayLackPrices)
{
    TVarFieldDesc feature{22, "xFeatureField", 1101023, vtArray, vfDynamicSize, 0, false, 1, 2, 0, 0, 0};
    feature.FErrProc = Record;
    feature.FChkProc = FeatureCheck;
    feature.FGetProc = [](TVarArrayField *, int index, TVarFieldDesc &d) {
        static const TVarFieldDesc name{23, "xFeatureNameField", 1101024, vtString, 0, 50, false};
        static const TVarFieldDesc prices{24, "xFeaturePricesField", 1101017, vtArray, 0, 4, false};
        static const TVarFieldDesc codes{25, "xFeatureAssignField", 1101025, vtArray, vfDynamicSize, 0, false};
        static const TVarFieldDesc elements[] = {name, prices, codes};
        if (index < 3)
            d = elements[index];
        if (index == 2)
            d.FGetProc = [](TVarArrayField *, int, TVarFieldDesc &c) {
                c = TVarFieldDesc{26, "xFeatureAssignmentField", -1, vtString, vfOptional, 0, false};
            };
    };
    struct Case
    {
        const char *name;
        QVariantList codes;
        bool valid;
        bool pricesOptional;
    };
    const Case cases[] = {
        {"s and x are standard", {QStringLiteral("s"), QStringLiteral("x")}, true, true},
        {"an option needs prices", {QStringLiteral("S"), QStringLiteral("E")}, true, false},
        {"no code", {QStringLiteral("x"), QString()}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Seen().clear();
        TVarArrayField f(nullptr, false);
        f.Load(QVariantList{QStringLiteral("Téli csomag"), QVariantList{1, 2, 3, 4}, c.codes}, feature, nullptr);
        EXPECT_EQ(f.Validate(nullptr), c.valid);
        EXPECT_EQ((f.Item(1)->Desc.FFlags & vfOptional) != 0, c.pricesOptional);
        if (!c.valid) {
            ASSERT_EQ(Seen().size(), 1);
            EXPECT_EQ(Seen()[0].Code, 21);
            EXPECT_EQ(Seen()[0].Text1, QStringLiteral("Téli csomag"));
        }
    }
    // A name longer than the range stores is reported; the model's template rows are refused.
    TVarValueField longName(nullptr, false);
    TVarFieldDesc nameDesc{23, "xFeatureNameField", 1101024, vtString, 0, 50, false};
    nameDesc.FErrProc = Record;
    longName.Load(QString(kFeatureNameSize + 1, QLatin1Char('a')), nameDesc, nullptr);
    Seen().clear();
    EXPECT_TRUE(FeatureNameCheck(&longName));
    ASSERT_EQ(Seen().size(), 1);
    EXPECT_EQ(Seen()[0].Code, 22);
    TVarValueField model(nullptr, false);
    model.Load(QStringLiteral("<new model>"), kName, nullptr);
    EXPECT_FALSE(ModelNameCheck(&model));
    model.Load(QStringLiteral("Octavia"), kName, nullptr);
    EXPECT_TRUE(ModelNameCheck(&model));
}

} // namespace
