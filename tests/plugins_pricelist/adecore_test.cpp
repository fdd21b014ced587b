// Data objects, logical tables, data spaces, references and arrays of the price-list plug-in's
// object framework.

#include "adetestclasses.h"

#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/ade/adetrace.h"

#include <gtest/gtest.h>

namespace {

using namespace ade;
using namespace adetest;

// Records the action messages a data space posts.
struct ActionRecorder
{
    // The handler keeps GUI messages only, one line each as code, kind, value and text. Other
    // message types fail the cast and leave no line.
    explicit ActionRecorder(TActiveDataSpace &space)
        : office(nullptr, [this](TADMessage &m) {
              if (auto *g = dynamic_cast<TADGUIMessage *>(&m))
                  lines << QStringLiteral("%1 %2 %3 %4").arg(CodeText(g->Code), CodeText(g->Kind)).arg(g->Details.Value).arg(g->Details.Text);
          })
    {
        office.Attach(space.PostOffice());
        m_space = &space;
    }
    // The office stays attached to the space for the recorder's whole life, so a recorder has to
    // be declared after its space: it is then destroyed first, while the space's post office still
    // exists to detach from.
    ~ActionRecorder() { office.Detach(m_space->PostOffice()); }
    TADPostOffice office;
    QStringList lines;
    TActiveDataSpace *m_space;
};

// Makes a car through the space and sets name and price in every case, so even the default price
// of 0 is an assigned value. COUNT and SHORT stay as a new object has them; an untouched SHORT
// shows as 0 in the object's name, as in "Fiesta 0 ".
TCar *NewCar(TActiveDataSpace &space, const QString &name, double price = 0)
{
    auto *c = space.NewObject<TCar>();
    c->FieldByIndex(car::NAME)->SetAsString(name);
    c->FieldByIndex(car::PRICE)->SetAsFloat(price);
    return c;
}

TEST(AdeDataObjects, IdsRunAcrossClassesAndGoOnAfterClear)
{
    TCarSpace space;
    EXPECT_EQ(space.NewObject<TCar>()->GetAsInteger(), 1);
    EXPECT_EQ(space.NewObject<TMake>()->GetAsInteger(), 2);
    EXPECT_EQ(space.CreateObject<TFeature>()->GetAsInteger(), 3);
    // Clear empties the object list but leaves the counter alone. Three IDs were drawn before it,
    // so the next car gets 4 and no ID of a cleared object comes back.
    space.Clear();
    EXPECT_TRUE(space.Objects().isEmpty());
    EXPECT_EQ(space.NewObject<TCar>()->GetAsInteger(), 4);
}

TEST(AdeDataObjects, RefusesAnObjectWithoutDataSpaceOrClass)
{
    try {
        // The exception leaves MakeADObject before there is anything to delete; the delete only
        // matters if an object is returned after all, just before FAIL ends the test.
        delete MakeADObject<TCar>(nullptr);
        FAIL() << "made without a data space";
    } catch (const EADECoreError &e) {
        EXPECT_EQ(e.Code(), 4);
        EXPECT_EQ(e.Message(), QStringLiteral("TCar"));
    }
    TCarSpace space;
    try {
        // A missing class is reported under a code of its own, 11 instead of 4. With no class name
        // to put in the message a fixed text stands there, and it is compared letter by letter.
        space.CreateObject(nullptr);
        FAIL() << "made without a class";
    } catch (const EADECoreError &e) {
        EXPECT_EQ(e.Code(), 11);
        EXPECT_EQ(e.Message(), QStringLiteral("No Class Definied!"));
    }
}

TEST(AdeDataObjects, StatesFollowChangesLoadsAndStores)
{
    TCarSpace space;
    TMemorySqlEnv env;
    space.SetEnvironment(&env);
    auto *c = space.NewObject<TCar>();
    EXPECT_EQ(c->State(), dsEmpty);
    // Store is called with an environment set, so the empty statement list comes from the dsEmpty
    // state and not from a missing storage.
    c->Store();
    EXPECT_TRUE(env.Executed.isEmpty()) << "an empty object is not stored";
    EXPECT_EQ(c->State(), dsEmpty);
    c->SetID(9);
    EXPECT_EQ(c->State(), dsEmpty) << "a new ID is no change of state";
    c->FieldByIndex(car::COUNT)->SetAsInteger(2);
    EXPECT_EQ(c->State(), dsNew);

    // The row that the next Load reads. Its Null values matter for the name check below: "Focus"
    // and its blank are followed by an empty text and another blank, which gives two blanks at the
    // end.
    env.NextResult = {{QStringLiteral("Focus"), 10.5, 3, QVariant(), QVariant(), QVariant(), QVariant()}};
    c->Load(false);
    EXPECT_EQ(c->State(), dsExsisting);
    EXPECT_EQ(c->ObjectName(), QStringLiteral("Focus  ")) << "a Null name field still adds its blank";
    // The same kind of write that makes an empty object dsNew makes a loaded one dsUpdated; Store
    // then brings it back to dsExsisting.
    c->FieldByIndex(car::PRICE)->SetAsFloat(11);
    EXPECT_EQ(c->State(), dsUpdated);
    c->Store();
    EXPECT_EQ(c->State(), dsExsisting);
    // The environment is declared after the space and so is destroyed before it. Taking it out
    // here keeps the space from holding a pointer to a destroyed object while it clears up.
    space.SetEnvironment(nullptr);
}

TEST(AdeDataObjects, FieldRulesCutRoundAndReplaceNull)
{
    TCarSpace space;
    auto *c = space.NewObject<TCar>();
    // Each row is a field, the value written and the value expected back. The first name goes in
    // as 40 characters, a blank, 29 a's and 10 b's, and comes back as the 29 a's alone. The
    // whole-number field rounds halves to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
    struct Case
    {
        int field;
        QVariant in;
        QVariant out;
    } cases[] = {
        {car::NAME, QStringLiteral(" ") + QString(29, QLatin1Char('a')) + QStringLiteral("bbbbbbbbbb"), QString(29, QLatin1Char('a'))},
        {car::NOTE, QString(300, QLatin1Char('x')) + QStringLiteral("  "), QString(300, QLatin1Char('x'))},
        {car::PRICE, 12.3456, 12.35},
        {car::COUNT, 2.5, 2},
        {car::COUNT, 3.5, 4},
        {car::COUNT, QVariant(), 0},
        // Null where null is not allowed is the integer 0, which the text rule keeps as a text.
        {car::NAME, QVariant(), QStringLiteral("0")},
        {car::NOTE, QVariant(), QVariant()},
    };
    for (const Case &k : cases) {
        TCustomDataObject *f = c->FieldByIndex(k.field);
        // Several rows use the same field, so it is cleared first; otherwise the value left by the
        // row before could pass for this one's result.
        f->Clear();
        f->SetData(k.in);
        EXPECT_TRUE(f->Assigned());
        // Null is compared apart from the values: a Null must come back as Null where the field
        // allows it, and as a real value where it does not. In both cases the field counts as
        // assigned.
        EXPECT_EQ(f->RawData().isNull(), k.out.isNull()) << k.field << " " << k.in.toString().toStdString();
        if (!k.out.isNull()) {
            EXPECT_TRUE(VariantEquals(f->RawData(), k.out))
                << k.field << " " << k.in.toString().toStdString() << " -> " << f->RawData().toString().toStdString();
        }
    }
    // A value that is no number: the integer rule fails and leaves 0.
    TCustomDataObject *count = c->FieldByIndex(car::COUNT);
    // SetRawData puts the text in without the field rules, which is why ApplyFieldRules is called
    // by hand here. It returns false, yet still replaces the bad text with 0, so a caller has to
    // look at the result and not at the value.
    count->SetRawData(QStringLiteral("sok"));
    EXPECT_FALSE(count->ApplyFieldRules());
    EXPECT_EQ(count->RawData(), QVariant(0));
}

TEST(AdeDataObjects, StoreRefusesAFieldThatFailsItsRules)
{
    TCarSpace space;
    TMemorySqlEnv env;
    space.SetEnvironment(&env);
    auto *c = NewCar(space, QStringLiteral("Kuga"));
    // The raw write gets the bad text past the rules, so that the environment's own check before
    // storing is what meets it.
    c->FieldByIndex(car::COUNT)->SetRawData(QStringLiteral("három"));
    try {
        env.Store(c);
        FAIL() << "stored a bad field";
    } catch (const EADECoreError &e) {
        EXPECT_EQ(e.Code(), 12);
        EXPECT_EQ(e.Message(), QStringLiteral("Incorrect data in field COUNT!"));
    }
    // The refusal comes before anything is sent: no statement has been executed and none has been
    // logged.
    EXPECT_TRUE(env.Executed.isEmpty());
    EXPECT_TRUE(env.LogLines.isEmpty());
    space.SetEnvironment(nullptr);
}

TEST(AdeDataObjects, NamesEndWithABlankAndFollowFfNameRedefinition)
{
    TCarSpace space;
    TCarSpace other;
    auto *c = NewCar(space, QStringLiteral("A"));
    c->FieldByIndex(car::SHORT)->SetAsString(QStringLiteral("B"));
    EXPECT_EQ(c->ObjectName(), QStringLiteral("A B "));
    // The 0 in this car's name is its untouched SHORT field. If PRICE became a name field in this
    // space too, the name would have a second 0.
    auto *d = NewCar(other, QStringLiteral("C"));

    TADLogicalField *price = space.TableOfClass(&TCar::StaticClass())->FieldByIndex(car::PRICE);
    TLogFieldDef def = price->Def();
    price->Redefine(def);
    EXPECT_EQ(c->ObjectName(), QStringLiteral("A B ")) << "same ffName setting renames nothing";
    // PRICE stands between NAME and SHORT in the field order, so its 0 appears in the middle of
    // the name and not at its end.
    def.Flags |= ffName;
    price->Redefine(def);
    EXPECT_EQ(c->ObjectName(), QStringLiteral("A 0 B "));
    // Every data space renames the class's objects; the other space's own field stays as it was.
    EXPECT_EQ(d->ObjectName(), QStringLiteral("C 0 "));
    // Lookup by the new name works at once, so a redefinition also re-files the objects under
    // their changed names.
    EXPECT_EQ(space.FindByName(QStringLiteral("A 0 B "), &TCar::StaticClass()), c);
}

TEST(AdeDataObjects, AssignToCopiesOnlyWithinOneTable)
{
    TCarSpace space;
    auto *a = NewCar(space, QStringLiteral("Fiesta"), 100);
    auto *b = space.NewObject<TCar>();
    auto *m = space.NewObject<TMake>();
    // Assigning to an object of another table raises no error and changes nothing; the make's name
    // is still the 0 of a new object.
    a->AssignTo(m);
    EXPECT_EQ(m->FieldByIndex(1)->GetAsString(), QStringLiteral("0"));
    a->AssignTo(b);
    // The copy includes the ID, so afterwards two cars in the same space carry the same one.
    EXPECT_EQ(b->GetAsInteger(), a->GetAsInteger());
    EXPECT_EQ(b->ObjectName(), QStringLiteral("Fiesta 0 "));
    EXPECT_DOUBLE_EQ(b->FieldByIndex(car::PRICE)->GetAsFloat(), 100);
}

TEST(AdeLogicalTables, FlagsAndReferenceFields)
{
    EXPECT_EQ(FieldFlagsText(ffKey | ffName), QStringLiteral("[ffKey,ffName]"));
    EXPECT_EQ(FieldFlagsText(0), QStringLiteral("[]"));
    TCarSpace space;
    auto *c = space.NewObject<TCar>();
    EXPECT_NE(dynamic_cast<TADR_MasterDetail *>(c->FieldByIndex(car::MAKE)), nullptr);
    EXPECT_NE(dynamic_cast<TADR_MoreToThis *>(c->FieldByIndex(car::FEATURES)), nullptr);

    // One class without the other gives a plain value, whatever the flags say.
    space.RegisterTable({20, "HALF", &TMake::StaticClass()},
                        {{0, "ID", ffKey}, {1, "A", ffReference, &TCar::StaticClass()}, {2, "B", 0, &TCar::StaticClass(), &TADR_MasterDetail::StaticClass()}});
    // The table just registered is the last one. Its field A has the reference flag but only one
    // of the two classes; its field B has no flag but both classes, and only B becomes a
    // reference.
    TADLogicalTable *half = space.Table(space.TableCount() - 1);
    EXPECT_FALSE(half->FieldByIndex(1)->IsReference());
    EXPECT_TRUE(half->FieldByIndex(2)->IsReference());

    auto *sys = space.NewObject<TADOSystem>();
    EXPECT_EQ(sys->FieldByIndex(3)->GetAsString(), QStringLiteral("No Environment"));
    TMemorySqlEnv env;
    space.SetEnvironment(&env);
    // The same system object is read before and after the change, so its text follows the space's
    // current environment and is not fixed when the object is made.
    EXPECT_EQ(sys->FieldByIndex(3)->GetAsString(), QStringLiteral("TSQLEnv"));
    space.SetEnvironment(nullptr);
}

TEST(AdeLogicalTables, ClassWithoutTableIsMadeWithoutFieldsAndRecorded)
{
    TActiveDataSpace space; // knows the system tables only
    // The log is shared by the whole program, so it is emptied first to keep records of earlier
    // tests out of the check.
    TADMessageLog::Clear();
    // Unlike a missing class or data space, a missing table does not throw: the caller gets a
    // usable pointer to an object without fields, and the log record is the sign of it.
    auto *c = space.NewObject<TCar>();
    EXPECT_EQ(c->LogicalTable(), nullptr);
    EXPECT_EQ(c->Fields().Count(), 0);
    const auto records = TADMessageLog::Records();
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(records.last().Code, 2);
    EXPECT_EQ(records.last().Message, QStringLiteral("TCar"));
}

TEST(AdeDataSpace, LookupsByIdNameAndField)
{
    TCarSpace space;
    auto *a = NewCar(space, QStringLiteral("Puma"));
    auto *b = NewCar(space, QStringLiteral("Puma"));
    auto *s = space.NewObject<TSportCar>();
    s->FieldByIndex(car::NAME)->SetAsString(QStringLiteral("GT"));
    // The first Puma was the first object made and has ID 1, which is what 1.4 becomes.
    EXPECT_EQ(space.FindByID(&TCar::StaticClass(), 1.4), a) << "the ID is made an integer first";
    EXPECT_EQ(space.FindByID(&TCar::StaticClass(), s->GetID()), nullptr) << "exact class only";
    EXPECT_EQ(space.FindByName(QStringLiteral("Puma 0 "), &TCar::StaticClass()), a);
    EXPECT_EQ(space.FindByName(QStringLiteral("GT 0 "), &TCar::StaticClass()), nullptr);
    // The lookups differ in reach: by ID and by name the sports car is not found when asked for as
    // a TCar, while the search by field value does find it.
    EXPECT_EQ(space.FindByField(car::NAME, QStringLiteral("GT"), &TCar::StaticClass()), s) << "descendants included";
    try {
        space.FindByField(99, 1, &TCar::StaticClass());
        FAIL() << "searched a field the class does not have";
    } catch (const EADECoreError &e) {
        EXPECT_EQ(e.Code(), 9);
    }

    // Both Pumas have the same name, but the lookup by name knew the first one. Deleting it
    // removes that entry, and the second does not take its place by itself.
    delete a;
    EXPECT_EQ(space.FindByName(QStringLiteral("Puma 0 "), &TCar::StaticClass()), nullptr)
        << "the second is found only once re-filed";
    // After these two writes the second Puma is found by name, although the name written is the
    // one it already had.
    b->FieldByIndex(car::COUNT)->SetAsInteger(1);
    b->FieldByIndex(car::NAME)->SetAsString(QStringLiteral("Puma"));
    EXPECT_EQ(space.FindByName(QStringLiteral("Puma 0 "), &TCar::StaticClass()), b);
    EXPECT_EQ(space.Objects().size(), 2);
}

TEST(AdeDataSpace, ImportLinksByNameAndCopiesTwice)
{
    TCarSpace source, target;
    auto *make = source.NewObject<TMake>();
    make->FieldByIndex(1)->SetAsString(QStringLiteral("Ford"));
    auto *c = NewCar(source, QStringLiteral("Ranger"), 250);
    c->RefByIndex(car::MAKE)->SetRefObject(make);
    auto *existing = target.NewObject<TMake>();
    existing->FieldByIndex(1)->SetAsString(QStringLiteral("Ford"));

    // Importing makes a new copy on each call, also when the target already holds one with that
    // ID. After these two calls both copies carry the ID of the source car.
    auto *first = dynamic_cast<TCar *>(target.ImportObject(c));
    auto *second = dynamic_cast<TCar *>(target.ImportObject(c));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetID(), c->GetID());
    EXPECT_EQ(second->GetID(), c->GetID());
    EXPECT_EQ(first->RefByIndex(car::MAKE)->Target(), existing);
    EXPECT_EQ(second->RefByIndex(car::MAKE)->Target(), existing);
    EXPECT_DOUBLE_EQ(first->FieldByIndex(car::PRICE)->GetAsFloat(), 250);
    // Two cars and the make that was there before: the import linked to the existing Ford and did
    // not bring a second one.
    EXPECT_EQ(target.Objects().size(), 3);
}

TEST(AdeReferences, LockedAndWrongClassLinksAreIgnored)
{
    TCarSpace space;
    auto *c = space.NewObject<TCar>();
    auto *ford = space.NewObject<TMake>();
    auto *other = space.NewObject<TCar>();
    TADReference *make = c->RefByIndex(car::MAKE);
    // A target of the wrong class is dropped without an exception, so a caller learns of it only
    // by asking whether the reference is assigned.
    make->SetRefObject(other);
    EXPECT_FALSE(make->RefAssigned()) << "a car is no make";
    make->SetRefObject(ford);
    EXPECT_EQ(make->Target(), ford);
    EXPECT_EQ(make->RawData(), ford->GetID());
    EXPECT_TRUE(ford->Referrers().contains(make));

    auto *opel = space.NewObject<TMake>();
    make->SetLocked(true);
    // The state is set by hand, so that the dsUpdated seen below can only come from the write to
    // the locked reference.
    c->SetState(dsExsisting);
    make->SetData(opel->GetID());
    EXPECT_EQ(make->Target(), ford);
    EXPECT_EQ(make->RawData(), ford->GetID()) << "the old value is kept";
    EXPECT_EQ(c->State(), dsUpdated) << "the owner still hears of it";
    make->SetLocked(false);

    // A value not in the data space keeps the old link.
    make->SetData(999);
    // No object here has the ID 999. The link stays on ford, just as it does when the reference is
    // locked, and nothing is thrown.
    EXPECT_EQ(make->Target(), ford);
    // Setting no object is the way to undo a link: it empties the stored value and also takes the
    // reference off the target's list of referrers.
    make->SetRefObject(nullptr);
    EXPECT_TRUE(make->RawData().isNull());
    EXPECT_FALSE(ford->Referrers().contains(make));

    // The ID follows into the referrers; destroying the target detaches them.
    make->SetRefObject(ford);
    ford->SetID(77);
    EXPECT_EQ(make->RawData(), QVariant(77));
    // Only the link goes with the target; the stored ID remains. So after this the reference holds
    // 77 without being assigned, and the value alone does not prove that there is an object behind
    // it.
    delete ford;
    EXPECT_FALSE(make->RefAssigned());
    EXPECT_EQ(make->RawData(), QVariant(77));
}

TEST(AdeArrays, DetailArrayTakesTheOwnersIdAndANegativeFilter)
{
    TCarSpace space;
    auto *c = space.NewObject<TCar>();
    // The ID is set before InitRef because the array takes it over at that point: owner 7 gives
    // array 7 and filter -7.
    c->SetID(7);
    auto *details = c->RefByIndex(car::FEATURES);
    // InitRef returns false here although it does its work: the array is there right afterwards.
    EXPECT_FALSE(details->InitRef());
    auto *arr = dynamic_cast<TFeatureArray *>(details->Target());
    ASSERT_NE(arr, nullptr);
    EXPECT_EQ(arr->GetAsInteger(), 7);
    TADObject *filter = arr->GetFilter();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetAsInteger(), -7);
    EXPECT_EQ(filter->RefByIndex(feature::CAR)->Target(), c);
    EXPECT_EQ(arr->FieldByIndex(1)->GetAsString(), QStringLiteral("Array of TFeature 7"));

    auto *f3 = space.CreateObject<TFeature>();
    // A filter's ID ends up negative either way: -3 is left as it is, and the 3 further down is
    // turned into -3.
    f3->SetID(-3);
    arr->SetFilter(f3);
    EXPECT_EQ(f3->GetAsInteger(), -3);
    auto *f4 = space.CreateObject<TFeature>();
    f4->SetID(3);
    // The name is fixed before the second filter is set, so the last check shows that SetFilter
    // does not write its own "Array of" text over it.
    arr->SetName(QStringLiteral("Extras"));
    arr->SetFilter(f4);
    EXPECT_EQ(f4->GetAsInteger(), -3);
    EXPECT_EQ(arr->FieldByIndex(1)->GetAsString(), QStringLiteral("Extras")) << "a fixed name stays";
}

TEST(AdeArrays, FindItemUsesEachClassesOwnFieldPosition)
{
    TCarSpace space;
    auto *arr = space.NewObject<TADArray>();
    auto *make = space.NewObject<TMake>();
    make->FieldByIndex(1)->SetAsString(QStringLiteral("Ford"));
    auto *c = NewCar(space, QStringLiteral("Focus"));
    arr->Append(make);
    arr->Append(c);
    EXPECT_EQ(arr->FindItem(1, QStringLiteral("Focus")), c);
    EXPECT_EQ(arr->FindItem(1, QStringLiteral("Ford")), make);
    EXPECT_EQ(arr->FindItem(1, QStringLiteral("Opel")), nullptr);
    // The car behind the make has price 0 and would match. Getting null shows that the search does
    // not skip an item lacking the field but stops there, so the order of the items decides the
    // result.
    EXPECT_EQ(arr->FindItem(car::PRICE, 0), nullptr) << "a make has no price: the search ends";
    auto *empty = space.NewObject<TADArray>();
    EXPECT_EQ(empty->FindItem(1, QStringLiteral("Ford")), nullptr);
}

TEST(AdeArrays, SortsAndReportsEvenAnEmptyArray)
{
    TCarSpace space;
    ActionRecorder rec(space);
    auto *empty = space.NewObject<TADArray>();
    empty->Sort(1);
    // Sorting nothing is still reported as a full action, with one begin and one end message; the
    // begin carries the value 0.
    ASSERT_EQ(rec.lines.size(), 2);
    EXPECT_EQ(rec.lines[0], QStringLiteral("GUI.ACTION_BEGIN ACTION.SORT 0 ACTION.SORT"));
    EXPECT_TRUE(rec.lines[1].startsWith(QLatin1String("GUI.ACTION_END ACTION.SORT")));

    auto *arr = space.NewObject<TADArray>();
    for (double p : {30.0, 10.0, 20.0, 10.0})
        arr->Append(NewCar(space, QStringLiteral("c%1").arg(p), p));
    // Field 2 is the price: 30, 10, 20, 10 becomes 10, 10, 20, 30, and the equal prices both stay.
    // Sorting by field 1 afterwards orders by name.
    arr->Sort(2);
    QList<double> prices;
    for (TADObject *o : arr->ItemList())
        prices << o->FieldByIndex(car::PRICE)->GetAsFloat();
    EXPECT_EQ(prices, (QList<double>{10, 10, 20, 30}));
    arr->Sort(1);
    EXPECT_EQ(arr->Items(0)->ObjectName(), QStringLiteral("c10 0 "));
    arr->Append(space.NewObject<TMake>());
    try {
        arr->Sort(2);
        FAIL() << "sorted objects that cannot compare";
    } catch (const EADECoreError &e) {
        EXPECT_EQ(e.Code(), 13);
        // Which of the two classes is named first depends on the pair the sort happens to compare
        // first, so both orders are accepted.
        EXPECT_TRUE(e.Message() == QStringLiteral("TMake><TCar") || e.Message() == QStringLiteral("TCar><TMake"))
            << e.Message().toStdString();
    }
}

TEST(AdeArrays, DestroyAllFreesAReachableGraphOnceAlsoInCycles)
{
    TCarSpace space;
    auto *keep = NewCar(space, QStringLiteral("Kept"));
    auto *c = NewCar(space, QStringLiteral("Mustang"));
    c->SetID(40);
    auto *details = c->RefByIndex(car::FEATURES);
    details->InitRef();
    auto *arr = dynamic_cast<TADArray *>(details->Target());
    ASSERT_NE(arr, nullptr);
    for (const char *n : {"ABS", "ESP"}) {
        auto *f = space.NewObject<TFeature>();
        f->FieldByIndex(feature::NAME)->SetAsString(QString::fromLatin1(n));
        f->RefByIndex(feature::CAR)->SetRefObject(c); // back to the owner
        arr->Append(f);
    }
    auto *make = space.NewObject<TMake>();
    c->RefByIndex(car::MAKE)->SetRefObject(make);
    // The kept car points into the graph, but nothing in the graph points back to it. DestroyAll
    // follows references outwards from its object, so this car survives and only loses its link to
    // the make.
    keep->RefByIndex(car::MAKE)->SetRefObject(make);
    // Two cars, the array, its filter, two features and the make. The features and the filter
    // refer back to the car, so the walk meets it again and must not free it twice.
    ASSERT_EQ(space.Objects().size(), 7);
    c->DestroyAll();
    // The car, its array, the filter, both features and the make are gone.
    EXPECT_EQ(space.Objects(), QList<TADObject *>{keep});
    EXPECT_FALSE(keep->RefByIndex(car::MAKE)->RefAssigned());
}

TEST(AdeMessages, OfficesForwardTransitivelyAndTwiceWhenAttachedTwice)
{
    int atB = 0, atC = 0;
    TADPostOffice a(nullptr), b(nullptr, [&](TADMessage &) { ++atB; }), c(nullptr, [&](TADMessage &) { ++atC; });
    EXPECT_EQ(atB, 1) << "an office's handler hears its own creation";
    // Making the offices has already been counted, so the counters are reset before anything is
    // attached.
    atB = atC = 0;
    b.Attach(&a);
    c.Attach(&b);
    // The second attachment is kept as a separate one. A message posted at the first office
    // therefore reaches the last one twice, through the office in the middle.
    c.Attach(&b);
    PostMessage(&a, nullptr, 0, msg::CREATE_OBJECT);
    EXPECT_EQ(atB, 1);
    EXPECT_EQ(atC, 2);
    // One Detach takes away one attachment: the last office goes from 2 to 3 with the next
    // message, not to 4, and still needs its second Detach below.
    c.Detach(&b);
    PostMessage(&a, nullptr, 0, msg::CREATE_OBJECT);
    EXPECT_EQ(atB, 2);
    EXPECT_EQ(atC, 3);
    c.Detach(&b);
    b.Detach(&a);
    PostMessage(&a, nullptr, 0, msg::CREATE_OBJECT);
    EXPECT_EQ(atB, 2);
}

TEST(AdeMessages, CodeTexts)
{
    // An unknown number keeps its group as far as that is known: 0xF0010063 gives STRUCTURE.OTHER,
    // while 1 fits no group and gives OTHER.OTHER.
    const QPair<quint32, const char *> cases[] = {
        {0xF0010004u, "STRUCTURE.LOAD_ARRAY"}, {1u, "OTHER.OTHER"}, {msg::SORT, "ACTION.SORT"},
        {msg::ACTION_END, "GUI.ACTION_END"}, {0xF0010063u, "STRUCTURE.OTHER"}, {msg::DETACH_OFFICE, "POST.DETACH_OFFICE"}};
    for (const auto &c : cases)
        EXPECT_EQ(CodeText(c.first), QString::fromLatin1(c.second));
}

TEST(AdeMessages, ActionsBeginWithTheirKindAndHaltWithTheListenersCode)
{
    TCarSpace space;
    QStringList texts;
    TADPostOffice listener(nullptr, [&](TADMessage &m) {
        auto *g = dynamic_cast<TADGUIMessage *>(&m);
        if (!g)
            return;
        texts << CodeText(g->Code) + QLatin1Char(' ') + g->Details.Text;
        // A listener stops an action by writing into the message itself. The first step passes,
        // and the second, with value 2, comes back with the halt set and is thrown as EHalt with
        // code 7.
        if (g->Code == msg::ACTION_NEXT && g->Details.Value == 2) {
            g->Details.Halt = true;
            g->Details.HaltCode = 7;
        }
    });
    listener.Attach(space.PostOffice());
    try {
        // The action lives inside the try block, so it is gone by the time the catch runs. The
        // expected list shows that the end message is posted even when the action is halted.
        TADActionControl action(&space, space.PostOffice());
        action.Begin(msg::STORE_ARRAY, space.NextActionID(), 3);
        action.StepValue(1);
        action.StepValue(2);
        FAIL() << "the halt did not stop the action";
    } catch (const EHalt &e) {
        EXPECT_EQ(e.Code(), 7);
        EXPECT_EQ(e.Message(), QStringLiteral("HALT"));
    }
    listener.Detach(space.PostOffice());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("GUI.ACTION_BEGIN STRUCTURE.STORE_ARRAY"), QStringLiteral("GUI.ACTION_NEXT "),
                                  QStringLiteral("GUI.ACTION_NEXT "), QStringLiteral("GUI.ACTION_END ")}));
}

TEST(AdeMessages, TheMessageLogKeepsTheLast254)
{
    TADMessageLog::Clear();
    // Constructing the exception is enough to log it; nothing is thrown. Of 300 records the oldest
    // 46 are dropped, so the first one left has code 47.
    for (int i = 1; i <= 300; ++i)
        EADECoreError(nullptr, QString::number(i), i);
    const auto records = TADMessageLog::Records();
    ASSERT_EQ(records.size(), 254);
    EXPECT_EQ(records.first().Code, 47);
    EXPECT_EQ(records.last().Message, QStringLiteral("300"));
    EXPECT_EQ(records.last().ExceptionClass, QStringLiteral("EADECoreError"));
}

TEST(AdeMessages, CancelRequestStopsTheSpaceAndItsEnvironmentUntilTheNextArrayLoad)
{
    TCarSpace space;
    TMemorySqlEnv env;
    space.SetEnvironment(&env);
    // The request goes to the space's post office and not to the environment, which shows as
    // cancelled all the same because it belongs to the space.
    PostMessage(space.PostOffice(), nullptr, 2, msg::CANCEL_REQUEST);
    EXPECT_TRUE(space.Cancelled());
    EXPECT_TRUE(env.Cancelled());
    auto *c = space.NewObject<TCar>();
    c->RefByIndex(car::FEATURES)->InitRef();
    // The target is the feature array that InitRef has just made. Loading an array starts a new
    // piece of work and so takes back the earlier cancel.
    c->RefByIndex(car::FEATURES)->Target()->Load(false);
    EXPECT_FALSE(space.Cancelled());
    space.SetEnvironment(nullptr);
}

} // namespace

namespace {

// Counts what reaches the storage.
class CountingEnv : public TADEnvironment
{
public:
    void Store(TADObject *obj) override
    {
        // The object is noted after the base class returns. One stored from within another's store
        // therefore stands before it in the list, and one whose store throws is not listed.
        TADEnvironment::Store(obj);
        stored << obj;
    }
    QList<TADObject *> stored;
};

TEST(AdeCycles, NamesAndStoresOfObjectsThatReferToEachOtherEnd)
{
    TCarSpace space;
    // Compare objects are named by the objects they hold: two holding each other.
    auto *a = space.NewObject<TADCompareObject>();
    auto *b = space.NewObject<TADCompareObject>();
    a->SetObj(1, b);
    b->SetObj(1, a);
    EXPECT_TRUE(a->ObjectName().startsWith(QLatin1String("Unknown ")));
    // The bound on the length shows that naming does not keep going round the two objects, each of
    // which takes the other's name into its own.
    EXPECT_LT(a->ObjectName().size(), 200);

    CountingEnv env;
    space.SetEnvironment(&env);
    auto *x = space.NewObject<TADLogObject>();
    auto *y = space.NewObject<TADLogObject>();
    x->SetReference(y);
    y->SetReference(x);
    // Only x is told to store itself. It reaches y through its reference, and y's reference back
    // to x must not start x a second time.
    x->Store();
    EXPECT_EQ(env.stored, (QList<TADObject *>{y, x})) << "the referenced one first, each once";
    EXPECT_EQ(x->State(), dsExsisting);
    EXPECT_EQ(y->State(), dsExsisting);
    space.SetEnvironment(nullptr);
}

TEST(AdeTrace, RecordsTracedOperationsWhileSwitchedOn)
{
    // The trace is kept outside any space, so it is emptied before use and again after reading, to
    // leave nothing for other tests.
    ClearTrace();
    TCarSpace space;
    space.NewObject<TMake>();
    EXPECT_TRUE(TraceEntries().isEmpty()) << "off unless switched on";
    SetCallTrace(true);
    space.NewObject<TMake>();
    // Tracing is switched off before the entries are read, so that the destruction of the space
    // later adds nothing to them.
    SetCallTrace(false);
    const QString all = TraceEntries().join(QLatin1Char('\n'));
    ClearTrace();
    EXPECT_TRUE(all.contains(QStringLiteral("call constructor ade_core.TMake._Create ( ADataSpace: TActiveDataSpace; Dummy: integer = 0 );\n")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("  instance address: $")));
    EXPECT_TRUE(all.contains(QStringLiteral("%% \n"))) << "the memory-load line keeps both percent signs";
}

TEST(AdeTrace, AnObjectsTwoFieldListsComeAndGoWithItAndEachEntryGivesItsOwnSize)
{
    ClearTrace();
    TCarSpace space;
    SetCallTrace(true);
    // A make refers to nothing else, so DestroyAll frees just this object, and the traced stretch
    // holds exactly one life from construction to destruction.
    space.NewObject<TMake>()->DestroyAll();
    SetCallTrace(false);
    const QStringList entries = TraceEntries();
    ClearTrace();
    // Entries are added in the order things happen, so comparing the positions found here compares
    // times.
    auto positions = [&](const QString &head) {
        QList<int> at;
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].startsWith(head))
                at << int(i);
        return at;
    };
    const QList<int> made = positions(QStringLiteral("call constructor ade_core.TMake._Create "));
    const QList<int> listsMade =
        positions(QStringLiteral("call constructor ade_core.TDataObjectList.Create ( AOwnsObjects: Boolean )\n"));
    const QList<int> listsFreed = positions(QStringLiteral("call destructor ade_core.TDataObjectList.Destroy \n"));
    const QList<int> freed = positions(QStringLiteral("call destructor ade_core.TMake.Destroy ()\n"));
    // The sizes are asserted and not merely expected, because first() and last() below need lists
    // that are not empty.
    ASSERT_EQ(made.size(), 1) << entries.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(freed.size(), 1);
    // The fields and the referrers: made after the object's construction is reported, freed
    // before its destruction is.
    ASSERT_EQ(listsMade.size(), 2);
    ASSERT_EQ(listsFreed.size(), 2);
    // The earliest list made is compared with the object, and below the latest list freed, so each
    // check covers both lists.
    EXPECT_GT(listsMade.first(), made.first());
    EXPECT_LT(listsFreed.last(), freed.first());
    EXPECT_TRUE(entries[made.first()].contains(QStringLiteral("  instance size: %1 bytes\n").arg(sizeof(TMake))))
        << entries[made.first()].toStdString();
}

} // namespace
