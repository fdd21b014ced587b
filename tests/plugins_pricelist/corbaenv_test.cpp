// The vehicle range in the dealer database: the database environment over the reference
// server's range tables, through the session's query.

#include "chooserfixture.h"

#include "plugins/pricelist/ade/adeuniformat.h"
#include "plugins/pricelist/core/corbaenv.h"
#include "plugins/pricelist/core/nuxoutils.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/core/vchdataspace.h"
#include "plugins/pricelist/core/vchobjects.h"
#include "rpc/rpcdataset.h"

#include <gtest/gtest.h>

namespace {

using namespace nuxo;

// Joins the two ends that the tests need: space hands its loads and stores to env, and env talks
// to the session that was logged in just before. Because env is declared after space, it is
// destroyed first, so space must be detached from it in TearDown or it would be left holding a
// dead pointer.
class VchDatabaseEnv : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        env.SetSession(session.get());
        space.SetEnvironment(&env);
        ResetPluginShared();
    }
    void TearDown() override
    {
        space.SetEnvironment(nullptr);
        // The switch and the log are reached through the class, not through env, so they outlive
        // this fixture. Left as they are, the lines of one test would break the check for an empty
        // log in another.
        TCorbaEnv::SqlLogOn() = false;
        TCorbaEnv::SqlLog().clear();
        ResetPluginShared();
        ChooserSessionTest::TearDown();
    }
    // Makes a new object on every call, gives it the id and lets the environment fill in the rest,
    // so loading the same id twice goes through the load twice. A failed load leaves by its
    // exception, and the caller gets no half-filled object.
    template <class T> T *Loaded(int id)
    {
        auto *obj = space.NewObject<T>();
        obj->SetID(id);
        space.LoadObject(obj, false);
        return obj;
    }
    QString Column(const QString &sql, int id)
    {
        TZRpcClientDBQuery q;
        q.SetSession(session.get());
        q.SetSql({sql});
        q.ParamByName(QStringLiteral("pid"))->value = id;
        q.Open();
        return q.RecordCount() ? q.Fields(0)->AsString() : QStringLiteral("<none>");
    }
    // Counts the database requests since the record was last taken. Taking the record empties it,
    // so a second call starts again from zero.
    int SqlRequests()
    {
        int n = 0;
        for (const auto &r : takeSent())
            n += r.method.startsWith(QLatin1String("db."));
        return n;
    }

    TVchDataSpace space;
    TCorbaEnv env;
};

TEST_F(VchDatabaseEnv, LoadsTheSeededRangeFromItsTables)
{
    TVehicle *v = Loaded<TVehicle>(43001);
    EXPECT_DOUBLE_EQ(v->GetPrice(vch::PRICE_GRS), 14000000);
    EXPECT_DOUBLE_EQ(v->GetPrice(vch::PRICE_REGTAX), 450000);
    EXPECT_EQ(v->ManufacturingCode(), "NX53CD");
    EXPECT_TRUE(v->Orderable());
    EXPECT_EQ(v->Kind(), vkPassenger);
    // A reference field read as a number gives the id of the object it points to.
    EXPECT_EQ(v->RefByIndex(vch::MODEL)->GetAsInteger(), 43001);
    // The gross price includes the registration tax: 14000000 + 450000 = 14450000, written without
    // grouping or decimals.
    EXPECT_EQ(v->PriceText(ptGross), "14450000");

    TVchModel *m = Loaded<TVchModel>(43001);
    EXPECT_EQ(m->Name(), "Octavia");
    TVchMotor *motor = Loaded<TVchMotor>(43003);
    EXPECT_EQ(motor->Ccm(), "999");
    EXPECT_EQ(motor->PowerLE(), 95);
    TVchAsgFeature *a = Loaded<TVchAsgFeature>(43001);
    EXPECT_EQ(a->FeatCode(), "PLG");
    EXPECT_EQ(a->Kind(), "E");
    EXPECT_EQ(Loaded<TVchDesign>(43002)->Name(), "Ferdehátú");

    // A missing record is an error of the environment, not an empty object.
    auto *none = space.NewObject<TVchModel>();
    none->SetID(43999);
    EXPECT_THROW(space.LoadObject(none, false), ade::ELoggedException);
}

TEST_F(VchDatabaseEnv, StoresNewAndChangedObjectsButNeverTaxesOrKshNumbers)
{
    TVchBrand *brand = Loaded<TVchBrand>(43001);
    auto *m = space.NewObject<TVchModel>();
    m->SetName("Kodiaq");
    m->SetBrand(brand);
    m->SetState(ade::dsNew);
    space.StoreObject(m);
    // Storing has given the new object its database key, so from here its number can be used to
    // look the row up.
    const int key = int(m->GetAsInteger());
    EXPECT_GT(key, 0);
    EXPECT_NE(key, 43001);
    EXPECT_EQ(Column("select model from ncar_model where model_id = :pid", key), "Kodiaq");
    EXPECT_EQ(Column("select brand_id from ncar_model where model_id = :pid", key), "43001");

    TVchType *t = Loaded<TVchType>(43002);
    t->SetName("Selection Plus");
    // The state decides what a store does: dsNew above led to a row under a new key, dsUpdated
    // changes the row of the key the object already has.
    t->SetState(ade::dsUpdated);
    space.StoreObject(t);
    EXPECT_EQ(Column("select type from ncar_type where car_type_id = :pid", 43002), "Selection Plus");

    // A tax and a KSH number stay as the database has them: no statement at all.
    takeSent();
    // A load serves as the counterproof: if the counter saw nothing even here, the zero expected
    // after the two stores would mean nothing. Counting it also clears the record for them.
    Loaded<TVchDesign>(43001);
    ASSERT_GT(SqlRequests(), 0); // the requests are seen

    auto *tax = space.NewObject<TTax>();
    tax->SetValue(27);
    tax->SetState(ade::dsNew);
    auto *k = space.NewObject<TKsh>();
    k->SetNumber("8703");
    k->SetState(ade::dsNew);
    space.StoreObject(tax);
    space.StoreObject(k);
    // Both objects end up marked as existing although nothing was sent, so this state alone is no
    // proof that a row was written.
    EXPECT_EQ(tax->State(), ade::dsExsisting);
    EXPECT_EQ(k->State(), ade::dsExsisting);
    EXPECT_EQ(SqlRequests(), 0);

    // A text with a quote reaches the database as it was given.
    auto *d = space.NewObject<TVchDesign>();
    d->SetName("Scout 4x4 'off-road'");
    d->SetState(ade::dsNew);
    space.StoreObject(d);
    EXPECT_EQ(Column("select design from ncar_design where design_id = :pid", int(d->GetAsInteger())),
              "Scout 4x4 'off-road'");
}

TEST_F(VchDatabaseEnv, KshDescriptionIsTheHostsTranslationAndTheLogFollowsTheSwitch)
{
    EXPECT_EQ(Loaded<TKsh>(11)->Description(), ""); // no translator installed
    int asked = 0;
    // The translator fills in the text for number 11 and leaves it untouched otherwise, which is
    // why number 12 keeps an empty description. It holds a reference to the local counter and must
    // not be called after this test has returned.
    SetNameTranslator([&](const QString &field, int id, int lang, QString &text, int, void *) {
        ++asked;
        if (field == QLatin1String("KSH_NUMBER") && id == 11 && lang >= 1)
            text = QStringLiteral("Gépjármű alkatrészek (fordítás)");
    });
    TKsh *k = Loaded<TKsh>(11);
    EXPECT_EQ(k->Number(), "8708");
    EXPECT_EQ(k->Description(), "Gépjármű alkatrészek (fordítás)");
    // One load asks once; reading the number and the description afterwards does not ask again.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Loaded<TKsh>(12)->Description(), "");

    // The loads above ran with the switch off and must have left no line.
    EXPECT_TRUE(TCorbaEnv::SqlLog().isEmpty());
    TCorbaEnv::SqlLogOn() = true;
    Loaded<TVchModel>(43002);
    const QStringList log = TCorbaEnv::SqlLog();
    ASSERT_GE(log.size(), 3);
    EXPECT_TRUE(log[0].startsWith("LOAD: TVchModel"));
    // The statement and the row count are looked for in the joined log, so the check does not
    // depend on which line they stand in.
    EXPECT_TRUE(log.join('\n').contains("FROM NCAR_MODEL"));
    EXPECT_TRUE(log.join('\n').contains("->RETURNED 1 ROWS"));
}

TEST_F(VchDatabaseEnv, DescribesItsSession)
{
    RegisterNuxoPhrasers();
    ade::TADEUniversalFormater f;
    // With an empty name the comparison below could pass on an empty result.
    ASSERT_FALSE(session->DatabaseName().isEmpty());
    EXPECT_EQ(f.FormatWith("$(ENV_SYSTEM)", &env), session->DatabaseName());
    // The reference server has no system-description procedure: the value is unknown.
    EXPECT_EQ(f.FormatWith("$(ENV_DESC)", &env), "<unknown>");
}

} // namespace
