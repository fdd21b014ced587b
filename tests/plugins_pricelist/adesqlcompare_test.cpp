// The SQL environment's statements and log, the comparison of object graphs and the
// phrasers of the price-list plug-in's object framework.

#include "adetestclasses.h"

#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/ade/adeuniformat.h"

#include <gtest/gtest.h>

namespace {

using namespace ade;
using namespace adetest;

// The line that closes a log block, after success as well as after failure.
const QString Hyphens(53, QLatin1Char('-'));

// Couples a data space with an in-memory SQL environment for one test. The environment is declared
// last and so destroyed first; the destructor detaches it beforehand, or the space would be left
// with a pointer to a dead object.
struct SqlSpace
{
    TCarSpace space;
    TMemorySqlEnv env;
    SqlSpace() { space.SetEnvironment(&env); }
    ~SqlSpace() { space.SetEnvironment(nullptr); }
};

// Two errors are involved: the log records the inner one with code 5, while the caller catches
// code 3 with a general message.
TEST(AdeSqlEnv, LoadOfAMissingRowLogsAndFails)
{
    SqlSpace s;
    auto *c = s.space.NewObject<TCar>();
    // The ID alone decides which row is read; it turns up as "car_id = 12" in the statement.
    c->SetID(12);
    try {
        c->Load(false);
        FAIL() << "loaded a missing row";
    } catch (const EADESqlError &e) {
        EXPECT_EQ(e.Code(), 3);
        EXPECT_EQ(e.Message(), QStringLiteral("Load Failed!"));
    }
    const QStringList expected = {
        QStringLiteral("LOAD: TCar 12: ---------------------------"),
        QStringLiteral("->SELECT car_id_is_not_selected"), // replaced below
        QStringLiteral("->RETURNED 0 ROWS"),
        QStringLiteral("->FAILED! Error: EADESqlError: TCar: 12 (5) "),
        Hyphens,
    };
    // Entry 1 of the expected list only holds a place so that the sizes agree. The real SELECT is
    // compared on its own, and mid(2) compares the rest.
    ASSERT_EQ(s.env.LogLines.size(), expected.size());
    EXPECT_EQ(s.env.LogLines[0], expected[0]);
    // The select names neither the key, which stands in the WHERE clause, nor the features, which
    // have no column in the car's table.
    EXPECT_EQ(s.env.LogLines[1], QStringLiteral("->SELECT name,\nprice,\ncnt,\nflag,\nmake_id,\nnote,\nshort\n FROM "
                                                "ncar_car\n WHERE car_id = 12\n"));
    EXPECT_EQ(s.env.LogLines.mid(2), expected.mid(2));
}

TEST(AdeSqlEnv, InsertQuotesTextsAndTakesTheReturnedKey)
{
    SqlSpace s;
    auto *c = s.space.NewObject<TCar>();
    // The quote inside the text must come out doubled, as 'O''Brien; ...', so that the rest stays
    // part of the literal and does not run as SQL.
    c->FieldByIndex(car::NAME)->SetAsString(QStringLiteral("O'Brien; DROP TABLE ncar_car"));
    c->FieldByIndex(car::PRICE)->SetAsFloat(1250.5);
    c->FieldByIndex(car::FLAG)->SetAsInteger(0);
    // An invalid QVariant stands for a null field and must be written as NULL, not as an empty
    // text.
    c->FieldByIndex(car::NOTE)->SetData(QVariant());
    auto *ref = c->RefByIndex(car::FEATURES);
    ASSERT_NE(ref, nullptr);
    c->Store();
    ASSERT_EQ(s.env.Executed.size(), 1);
    // In column order: the text is quoted, 1250.5 is bare, the untouched count gives 0, the flag
    // set to 0 gives '', the unlinked make gives 0, the null note gives NULL and the untouched
    // short field gives '0'.
    EXPECT_EQ(s.env.Executed[0],
              QStringLiteral("INSERT INTO ncar_car ( name,\nprice,\ncnt,\nflag,\nmake_id,\nnote,\nshort\n ) VALUES ( "
                             "'O''Brien; DROP TABLE ncar_car',\n1250.5,\n0,\n'',\n0,\nNULL,\n'0'\n )\n"
                             " RETURNING car_id INTO :PKEYFIELD\n"));
    // The key comes back through the RETURNING clause. The object takes it as its ID, and the
    // space must find the object under the new ID too.
    EXPECT_EQ(c->GetAsInteger(), 500);
    EXPECT_EQ(c->State(), dsExsisting);
    EXPECT_EQ(s.space.FindByID(&TCar::StaticClass(), 500), c);
    EXPECT_EQ(s.env.LogLines.last(), Hyphens);
    EXPECT_TRUE(s.env.LogLines.contains(QStringLiteral("->RETURNED: 500")));

    // Stored: nothing more is written or logged.
    const int logged = int(s.env.LogLines.size());
    c->Store();
    EXPECT_EQ(s.env.Executed.size(), 1);
    EXPECT_EQ(s.env.LogLines.size(), logged);

    // Two fields change, yet the UPDATE writes all mapped columns, with the key only in the WHERE
    // clause. The flag text "yes" is normalised to 'Y'.
    c->FieldByIndex(car::PRICE)->SetAsFloat(1300);
    c->FieldByIndex(car::FLAG)->SetAsString(QStringLiteral("yes"));
    c->Store();
    ASSERT_EQ(s.env.Executed.size(), 2);
    EXPECT_EQ(s.env.Executed[1], QStringLiteral("UPDATE ncar_car SET name = 'O''Brien; DROP TABLE ncar_car', price = "
                                                "1300, cnt = 0, flag = 'Y', make_id = 0, note = NULL, short = '0' "
                                                "WHERE car_id = 500\n"));

    // The removal is sent at once as a DELETE by key and closes its own log block.
    c->Remove();
    EXPECT_EQ(s.env.Executed.last(), QStringLiteral("DELETE FROM ncar_car WHERE car_id = 500\n"));
    EXPECT_EQ(s.env.LogLines.last(), Hyphens);
}

TEST(AdeSqlEnv, StoreFailureRaisesWithTheStatement)
{
    SqlSpace s;
    auto *c = s.space.NewObject<TCar>();
    c->FieldByIndex(car::NAME)->SetAsString(QStringLiteral("Tourneo"));
    // Makes the environment fail the insert, so Store has to report a database error.
    s.env.FailOnExec = QStringLiteral("INSERT");
    try {
        c->Store();
        FAIL() << "a failed insert passed";
    } catch (const EADESqlError &e) {
        // The message joins the database's own text with the statement that failed, so the caller
        // sees both.
        EXPECT_EQ(e.Code(), 4);
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("Exception: ORA-00001: unique constraint violated\nSQL: INSERT INTO ncar_car")))
            << e.Message().toStdString();
    }
    // A failed insert must leave the object new; otherwise it would pass for a stored one. The log
    // block is still closed by the hyphens.
    EXPECT_EQ(c->State(), dsNew);
    EXPECT_EQ(s.env.LogLines.mid(s.env.LogLines.size() - 2),
              (QStringList{QStringLiteral("->FAILED! Error: Exception: ORA-00001: unique constraint violated"), Hyphens}));
}

TEST(AdeSqlEnv, ATextHoldingNulIsRefusedBeforeAnyStatementRuns)
{
    SqlSpace s;
    auto *c = s.space.NewObject<TCar>();
    // QString keeps its length separately, so the NUL and the text behind it really are in the
    // field.
    c->FieldByIndex(car::NAME)->SetAsString(QStringLiteral("Tourneo") + QChar(0) +
                                            QStringLiteral("'; DELETE"));
    try {
        c->Store();
        FAIL() << "a text with NUL was written";
    } catch (const EADESqlError &e) {
        EXPECT_EQ(e.Code(), 4);
        EXPECT_TRUE(e.Message().contains(QLatin1String("NUL character"))) << e.Message().toStdString();
    }
    // An empty list proves that the check comes before execution and not from a database error,
    // though the code is 4 as for a failed insert.
    EXPECT_TRUE(s.env.Executed.isEmpty());
    EXPECT_EQ(c->State(), dsNew);
}

TEST(AdeSqlEnv, ArrayLoadFiltersAndLoadsItemStates)
{
    // Both values run the same load in a fresh space. The statement and the row values must agree;
    // the item states and the links back to the car differ.
    for (const bool loadRefs : {false, true}) {
        SqlSpace s;
        auto *c = s.space.NewObject<TCar>();
        c->SetID(7);
        TADR_MoreToThis *details = dynamic_cast<TADR_MoreToThis *>(c->RefByIndex(car::FEATURES));
        // InitRef gives the reference its target array, which the next line reads. The array is
        // tied to car 7, and that is where "car_id = 7" in the statement comes from.
        details->InitRef();
        auto *arr = dynamic_cast<TADArray *>(details->Target());
        ASSERT_NE(arr, nullptr);
        // The filter is an object of the item class whose fields act as conditions. A null price
        // becomes "is NULL", because a comparison with = NULL would match no row.
        TADObject *filter = arr->GetFilter();
        filter->FieldByIndex(feature::PRICE)->SetData(QVariant());
        // The values follow the select's columns: name, car_id, price, feature_id. Unlike the load
        // of a single object, the key is selected too, as the last column, since each item needs
        // its own ID.
        s.env.NextResult = {{QStringLiteral("Tolatóradar"), 7, 120000.0, 31}, {QStringLiteral("Navigáció"), 7, QVariant(), 32}};
        arr->Load(loadRefs);
        EXPECT_EQ(s.env.Prepared.last(),
                  QStringLiteral("SELECT TBL0.name,\nTBL0.car_id,\nTBL0.price,\nTBL0.feature_id\n FROM ncar_feature TBL0\n "
                                 "WHERE TBL0.car_id = 7 AND \nTBL0.price  is  NULL\n"));
        ASSERT_EQ(arr->Count(), 2);
        auto *first = arr->Items(0);
        EXPECT_EQ(first->GetAsInteger(), 31);
        EXPECT_EQ(first->ObjectName(), QStringLiteral("Tolatóradar "));
        EXPECT_DOUBLE_EQ(first->FieldByIndex(feature::PRICE)->GetAsFloat(), 120000);
        // Without references the items stay dsNew and their CAR link is empty. With them they
        // become dsExsisting and point to the same car object, not to a second copy of car 7.
        EXPECT_EQ(first->State(), loadRefs ? dsExsisting : dsNew);
        EXPECT_EQ(first->RefByIndex(feature::CAR)->Target(), loadRefs ? c : nullptr);
        // The second row has no price, and the field must keep the null and not turn it into 0.
        EXPECT_TRUE(arr->Items(1)->FieldByIndex(feature::PRICE)->RawData().isNull());
    }
}

TEST(AdeSqlEnv, ReferencedObjectsLoadWithTheirOwnerAndMissingOnesKeepTheirId)
{
    SqlSpace s;
    auto *c = s.space.NewObject<TCar>();
    c->SetID(3);
    // The car row names make 8; the make's row is missing; the features array comes empty.
    s.env.NextResult = {{QStringLiteral("Transit"), 9000000.0, 1, QStringLiteral("Y"), 8, QVariant(), QVariant()}};
    // Load(true) must not throw here, although the make's row is missing: a failed referenced
    // object does not fail its owner.
    c->Load(true);
    auto *make = c->RefByIndex(car::MAKE)->Target();
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(make->GetAsInteger(), 8);
    EXPECT_EQ(make->State(), dsEmpty) << "the make could not be loaded and keeps its ID only";
    EXPECT_TRUE(s.env.LogLines.contains(QStringLiteral("LOAD: TMake 8: ---------------------------")));
    EXPECT_TRUE(s.env.LogLines.contains(QStringLiteral("LOAD ARRAY: TFeatureArray 3: Array of TFeature 3 0  ---------------------------")));
    EXPECT_EQ(c->State(), dsExsisting);
}

TEST(AdeSqlEnv, UnmappedTablesAndColumnsRaiseTheirCodes)
{
    SqlSpace s;
    // This class has no table in the environment. The error reaches the caller directly with code
    // 1, and even the opening log line is not written.
    auto *sport = s.space.NewObject<TSportCar>();
    sport->FieldByIndex(car::NAME)->SetAsString(QStringLiteral("GT"));
    try {
        sport->Store();
        FAIL() << "stored a class without a table";
    } catch (const EADESqlError &e) {
        EXPECT_EQ(e.Code(), 1);
        EXPECT_EQ(e.Message(), QStringLiteral("12"));
    }
    EXPECT_TRUE(s.env.LogLines.isEmpty()) << "raised before the log block begins";

    struct NoPrice : TMemorySqlEnv
    {
        // Maps the car with just its key and name, so the load fails at the first field without a
        // column.
        NoPrice() : TMemorySqlEnv(0) { AddTable({11, "ncar_car"}, {{car::ID, "car_id"}, {car::NAME, "name"}}); }
    } env;
    s.space.SetEnvironment(&env);
    auto *c = s.space.NewObject<TCar>();
    try {
        c->Load(false);
        FAIL() << "loaded with a column missing";
    } catch (const EADESqlError &e) {
        // The caller gets the general load code 3; the error that names the field, with code 2, is
        // in the log.
        EXPECT_EQ(e.Code(), 3);
    }
    // value(1) returns an empty string when the log is too short, so the check fails without an
    // out-of-range access.
    EXPECT_EQ(env.LogLines.value(1), QStringLiteral("->FAILED! Error: EADESqlError: 2 (2) "));
    // The local environment is declared after s and dies before it. The space is switched back so
    // that it does not keep a pointer to it.
    s.space.SetEnvironment(&s.env);
}

// ---- comparison -------------------------------------------------------------------------------

TCar *Car(TActiveDataSpace &space, const QString &name, double price)
{
    // Only name and price are set. Two cars made this way agree in the remaining fields, so a test
    // controls which field differs.
    auto *c = space.NewObject<TCar>();
    c->FieldByIndex(car::NAME)->SetAsString(name);
    c->FieldByIndex(car::PRICE)->SetAsFloat(price);
    return c;
}

TADArray *ArrayOf(TActiveDataSpace &space, const QList<TADObject *> &items)
{
    // Appends in the order given and allows the same object more than once.
    auto *arr = space.NewObject<TADArray>();
    for (TADObject *o : items)
        arr->Append(o);
    return arr;
}

TEST(AdeCompare, SelfNoneAndClassMismatch)
{
    TCarSpace space;
    auto *c = Car(space, QStringLiteral("Kuga"), 1);
    // The same object on both sides is equal at once and has no children.
    TADCompareObject *self = space.Compare(c, c);
    EXPECT_EQ(self->Result(), cmp::Equal);
    EXPECT_EQ(self->ChildCount(), 0);
    // With nothing on the right the result is Unknown and the outcome rtDiffer; Sides() of 1 tells
    // that only the left object is there. No exception is raised, unlike for two different
    // classes.
    TADCompareObject *none = space.Compare(c, nullptr);
    EXPECT_EQ(none->Result(), cmp::Unknown);
    EXPECT_EQ(none->Outcome(), rtDiffer);
    EXPECT_EQ(none->Sides(), 1);
    try {
        space.Compare(c, space.NewObject<TMake>());
        FAIL() << "compared a car with a make";
    } catch (const EADECompareError &e) {
        EXPECT_EQ(e.Code(), 14);
        EXPECT_EQ(e.Message(), QStringLiteral("Object Class Differ"));
    }
}

TEST(AdeCompare, ArraysPairByName)
{
    TCarSpace space;
    // The arrays hold Y, X and Z, Y, so a comparison by position would pair nothing. Matching by
    // name gives three children in name order: X left only, Y equal, Z right only.
    TADArray *left = ArrayOf(space, {Car(space, QStringLiteral("Y"), 1), Car(space, QStringLiteral("X"), 1)});
    TADArray *right = ArrayOf(space, {Car(space, QStringLiteral("Z"), 1), Car(space, QStringLiteral("Y"), 1)});
    TADCompareObject *root = space.Compare(left, right);
    ASSERT_EQ(root->ChildCount(), 3);
    EXPECT_EQ(root->Child(0)->Outcome(), rtLeftOnly);
    // Obj(1) is the left object and Obj(2) the right one, so a child with one side has to be read
    // through the matching number.
    EXPECT_EQ(root->Child(0)->Obj(1)->ObjectName(), QStringLiteral("X 0 "));
    EXPECT_EQ(root->Child(1)->Outcome(), rtEqual);
    EXPECT_EQ(root->Child(2)->Outcome(), rtRightOnly);
    EXPECT_EQ(root->Child(2)->Result(), cmp::NotPaired);
    EXPECT_EQ(root->Child(2)->Obj(2)->ObjectName(), QStringLiteral("Z 0 "));
    EXPECT_NE(root->Result(), cmp::Equal);
    EXPECT_EQ(root->Child(1)->Parent(), root);

    TADCompareObject *empties = space.Compare(space.NewObject<TADArray>(), space.NewObject<TADArray>());
    EXPECT_EQ(empties->Result(), cmp::Equal);
    // An empty array against two items gives Differ, with a one-sided child for each item, while
    // two empty arrays are equal.
    TADCompareObject *oneSided = space.Compare(space.NewObject<TADArray>(), right);
    EXPECT_EQ(oneSided->Result(), cmp::Differ);
    ASSERT_EQ(oneSided->ChildCount(), 2);
    EXPECT_EQ(oneSided->Child(0)->Outcome(), rtRightOnly);
}

TEST(AdeCompare, FieldDifferencesGiveVariantWithTheFieldsText)
{
    TCarSpace space;
    auto *a = Car(space, QStringLiteral("Focus"), 100);
    auto *b = Car(space, QStringLiteral("Focus"), 120);
    TADCompareObject *c = space.Compare(a, b);
    // Same name but prices of 100 and 120: the pair counts as two variants of one thing.
    EXPECT_EQ(c->Result(), cmp::Variant);
    EXPECT_EQ(c->Outcome(), rtVariant);
    // Each field gives a quoted "name: result" followed by a bar, the last one included. The key
    // is not listed, so two cars with different IDs can still be equal.
    EXPECT_EQ(c->FieldByIndex(cmp::FIELDS)->GetAsString(),
              QStringLiteral("\"NAME: Equal\"|\"PRICE: Differ\"|\"COUNT: Equal\"|\"FLAG: Equal\"|\"MAKE: Equal\"|"
                             "\"FEATURES: Equal\"|\"NOTE: Equal\"|\"SHORT: Equal\"|"));
    EXPECT_EQ(c->FieldByIndex(cmp::RESULT)->GetAsString(), QStringLiteral("Variant"));

    // Differences only in name fields at the end leave the pair Differ.
    auto *d = Car(space, QStringLiteral("Focus"), 100);
    d->FieldByIndex(car::SHORT)->SetAsString(QStringLiteral("ST"));
    EXPECT_EQ(space.Compare(a, d)->Result(), cmp::Differ);
}

TEST(AdeCompare, BooleansCountPresenceAndReferencesFollowOnce)
{
    TCarSpace space;
    // For the boolean flag only presence counts: null against "Y" differs, "Y" against "N" is
    // equal, and so is null against null.
    struct Case
    {
        QVariant left, right;
        bool equal;
    } cases[] = {{QVariant(), QStringLiteral("Y"), false}, {QStringLiteral("Y"), QStringLiteral("N"), true},
                 {QVariant(), QVariant(), true}};
    for (const Case &k : cases) {
        auto *a = Car(space, QStringLiteral("Puma"), 1);
        auto *b = Car(space, QStringLiteral("Puma"), 1);
        // SetData stores the variant as it is, so the null case really leaves the field without a
        // value.
        a->FieldByIndex(car::FLAG)->SetData(k.left);
        b->FieldByIndex(car::FLAG)->SetData(k.right);
        EXPECT_EQ(space.Compare(a, b)->Result() == cmp::Equal, k.equal) << k.left.toString().toStdString();
    }

    // Linked on one side only: equal, no child. Both sides: a child per reference.
    auto *ford = space.NewObject<TMake>();
    // Two separate make objects with the same name: the comparison has to go by content, not by
    // pointer.
    ford->FieldByIndex(1)->SetAsString(QStringLiteral("Ford"));
    auto *ford2 = space.NewObject<TMake>();
    ford2->FieldByIndex(1)->SetAsString(QStringLiteral("Ford"));
    auto *a = Car(space, QStringLiteral("Puma"), 1);
    auto *b = Car(space, QStringLiteral("Puma"), 1);
    a->RefByIndex(car::MAKE)->SetRefObject(ford);
    TADCompareObject *oneSide = space.Compare(a, b);
    EXPECT_EQ(oneSide->Result(), cmp::Equal);
    EXPECT_EQ(oneSide->ChildCount(), 0);
    b->RefByIndex(car::MAKE)->SetRefObject(ford2);
    TADCompareObject *both = space.Compare(a, b);
    ASSERT_EQ(both->ChildCount(), 1);
    // A child can be reached by position or by the index of the reference field it belongs to.
    EXPECT_EQ(both->ChildForField(car::MAKE), both->Child(0));
    EXPECT_EQ(both->Child(0)->Obj(1), ford);

    // A feature pointing back at the car being compared counts as equal without descending.
    auto *fa = space.NewObject<TFeature>();
    auto *fb = space.NewObject<TFeature>();
    fa->RefByIndex(feature::CAR)->SetRefObject(a);
    fb->RefByIndex(feature::CAR)->SetRefObject(b);
    TADCompareObject *pair = space.Compare(fa, fb);
    // The features give one child, the cars a and b. That child has one of its own, the two makes;
    // without the stop at objects already under way, the comparison could run in circles between
    // car and feature.
    ASSERT_EQ(pair->ChildCount(), 1);
    EXPECT_EQ(pair->Child(0)->ChildCount(), 1) << "the car's make is compared, the way back is not";
}

TEST(AdeCompare, CancelStopsAnArrayAgainstAnObjectAtTheNextItem)
{
    TCarSpace space;
    auto *one = Car(space, QStringLiteral("Ka"), 1);
    // All three items share the name "Ka", so each could be compared with the single car, and an
    // uncancelled run would go beyond the first.
    TADArray *many = ArrayOf(space, {Car(space, QStringLiteral("Ka"), 1), Car(space, QStringLiteral("Ka"), 2),
                                     Car(space, QStringLiteral("Ka"), 3)});
    // Listens to the comparison's own progress messages and asks for the cancel when item 1 is
    // announced. The code is tested first, because the static_cast is only valid for a message of
    // that kind.
    TADPostOffice canceller(nullptr, [&](TADMessage &m) {
        if (m.Code == msg::ACTION_NEXT && static_cast<TADGUIMessage &>(m).Details.Obj == many->Items(1))
            PostMessage(space.PostOffice(), nullptr, 2, msg::CANCEL_REQUEST);
    });
    // Attached before Compare, since the messages arrive while it runs, and detached right after,
    // because the handler refers to local variables of this test.
    canceller.Attach(space.PostOffice());
    TADCompareObject *root = space.Compare(one, many);
    canceller.Detach(space.PostOffice());
    // Item 0 was finished before the request; items 1 and 2 must add no child.
    EXPECT_EQ(root->ChildCount(), 1);
}

// ---- phrasers ---------------------------------------------------------------------------------

TEST(AdePhrasers, TemplatesNameTheirValuesCaseInsensitively)
{
    // Registered here so that the test does not depend on another one having run first.
    RegisterStandardPhrasers();
    TCarSpace space;
    auto *c = Car(space, QStringLiteral("Mondeo"), 10);
    TADEUniversalFormater f;
    // The cases cover names in mixed case, a doubled percent sign that gives one, an unknown name
    // that gives an empty text, and a name that is never closed.
    struct Case
    {
        const char *tmpl;
        QString out;
    } cases[] = {
        {"$(OBJECT_CLASS) $(object_id): $(Object_Name)", QStringLiteral("TCar %1: Mondeo 0 ").arg(c->GetAsInteger())},
        {"100%% kész", QStringLiteral("100% kész")},
        {"[$(NO_SUCH_NAME)] $(OBJECT_STATE)", QStringLiteral("[] dsNew")},
        // Unclosed: the name loses the text's last character (DAT), which no phraser offers.
        {"$(DATA", QString()},
    };
    for (const Case &k : cases)
        EXPECT_EQ(f.FormatWith(QString::fromUtf8(k.tmpl), c), k.out) << k.tmpl;

    TADEUniversalFormater tables;
    // The count of 9 is the key plus the eight fields that the comparison lists.
    EXPECT_EQ(tables.FormatWith(QString::fromLatin1(TableTemplate), space.TableOfClass(&TCar::StaticClass())),
              QStringLiteral("Table 11: CAR   ADObjectClass: TCar  FieldCount: 9)"));
    TADEUniversalFormater spaces;
    // Only the end of the text is compared; the one car made above gives the count of 1.
    EXPECT_TRUE(spaces.FormatWith(QString::fromLatin1(DataSpaceTemplate), &space)
                    .endsWith(QStringLiteral("Environment: <no environment>  ObjectCount: 1")));
}

TEST(AdePhrasers, DefaultTemplateAndLaterRegistrationWins)
{
    RegisterStandardPhrasers();
    TCarSpace space;
    auto *c = Car(space, QStringLiteral("Galaxy"), 10);
    // Remembered before the new registration, so the end of the test can prove that the old
    // phraser is back in force.
    TADObjectPhraser *p = TADObjectPhraser::FindPhraser(&TCar::StaticClass());
    EXPECT_TRUE(p->DefaultTemplate().contains(QStringLiteral("Data:: \"$(DATA)\" ")));
    TADEUniversalFormater f;
    EXPECT_TRUE(f.FormatObject(c, true).contains(QStringLiteral("Name:: \"Galaxy 0 \"")));

    // Names the base class TADObject as its target, so it also applies to TCar, but not to the
    // logical table checked below.
    struct Mine : TADObjectPhraser
    {
        const TADClass *ObjectClass() const override { return &TADObject::StaticClass(); }
    };
    // Register takes over ownership, and the returned pointer serves to recognise the phraser and
    // to remove it.
    TADObjectPhraser *mine = TADObjectPhraser::Register(std::make_unique<Mine>());
    EXPECT_EQ(TADObjectPhraser::FindPhraser(&TCar::StaticClass()), mine);
    EXPECT_NE(TADObjectPhraser::FindPhraser(&TADLogicalTable::StaticClass()), mine);
    // The registry outlives this test. A phraser left in it would also answer for the objects of
    // tests that run later.
    TADObjectPhraser::Unregister(mine);
    EXPECT_EQ(TADObjectPhraser::FindPhraser(&TCar::StaticClass()), p);
}

TEST(AdePhrasers, DumpsShowACircularReferenceOnce)
{
    TCarSpace space;
    auto *make = space.NewObject<TMake>();
    make->FieldByIndex(1)->SetAsString(QStringLiteral("Ford"));
    auto *c = Car(space, QStringLiteral("Edge"), 5);
    c->RefByIndex(car::MAKE)->SetRefObject(make);
    auto *f = space.NewObject<TFeature>();
    f->FieldByIndex(feature::NAME)->SetAsString(QStringLiteral("ABS"));
    f->RefByIndex(feature::CAR)->SetRefObject(c);
    // The same feature stands in the array twice. The first entry is dumped in full; the second is
    // reported as circular, since the dump has already visited that object.
    auto *arr = ArrayOf(space, {f, f});
    const QStringList lines = ObjectDump(arr, true, true).split(QLatin1Char('\n'));
    // The path follows the links: item 0 is the feature, its CAR leads to the car, and that car's
    // MAKE leads to the name "Ford".
    EXPECT_TRUE(lines.contains(QStringLiteral("ARRAY.ITEMS[0]FEATURE.CAR.CAR.MAKE.MAKE.NAME: Ford")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ARRAY.ITEMS[1]: Circual reference!")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ARRAY.ITEMS[0]FEATURE.CAR.CAR.FEATURES: Reference unassigned")));
    // With both switches off the dump does not follow the link, and the MAKE line reads as
    // unassigned although the car has a make.
    EXPECT_TRUE(ObjectDump(c, false, false).split(QLatin1Char('\n')).contains(QStringLiteral("CAR.MAKE: Reference unassigned")));
}

} // namespace
