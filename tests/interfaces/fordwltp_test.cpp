// The WLTP windows over the reference server, whose interface asks a scripted stand-in
// of the manufacturer's service: the catalogue search and its choice into the emission
// window, the emission rows in their order, and the refusals before anything is sent.

#include "chooserfixture.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/core/fordwltprows.h"
#include "interfaces/ford/wltp/fordwltpwindows.h"
#include "rpc/memtable.h"
#include "scriptedpeer.h"
#include "shell/moduleopeners.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;
using namespace qiro::ford;

// The reply is a pair: an object with the count, then the list of catalogues. The two entries
// differ in nameplate and in both markets, so a value taken from the wrong row is noticed.
const QByteArray kCatalogs =
    R"([{"count":2},[{"catalogId":"WF0-KUGA-25-ST","engineeringIdentity":{"specMarket":"EU6"},)"
    R"("marketingIdentity":{"marketingModelYear":"2025","nameplate":"Kuga","salesMarket":"HUN"}},)"
    R"({"catalogId":"WF0-PUMA-25","engineeringIdentity":{"specMarket":"EU7"},)"
    R"("marketingIdentity":{"marketingModelYear":"2025","nameplate":"Puma","salesMarket":"AUT"}}]])";
// Three lists in a fixed order: the NEDC items, empty here, the WLTP items with fe and co2 as
// numbers, and further name and value pairs whose values are texts.
const QByteArray kEmissions =
    R"([[],[{"name":"OVERALL","fe":6.4,"co2":145},{"name":"LOW","fe":8.1,"co2":183}],)"
    R"([{"name":"WLTP CO2 HIGH","value":"131"},{"name":"Hatótáv","value":"612"}]])";

// Feeds both canned replies to the row functions without a window or server, so a failure here
// points at the reading of the reply and not at the windows.
TEST(WltpRows, EmissionRowsComeInTheirOrder)
{
    QVariant reply;
    ASSERT_TRUE(JsonParseVar(QString::fromUtf8(kEmissions), reply));
    QStringList rows;
    // The two WLTP items make four rows, with both consumption rows before both CO2 rows, and the
    // two further values follow without a unit: six rows in all.
    for (const TWltpEmissionRow &r : FordWltpEmissionRows(reply))
        rows << r.key + u'|' + r.value + u'|' + r.unit;
    // No NEDC items: the WLTP rows come first; a further value keyed like a WLTP row stays one.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("WLTP FE OVERALL|6.4|l/100 km"), QStringLiteral("WLTP FE LOW|8.1|l/100 km"),
                                 QStringLiteral("WLTP CO2 OVERALL|145|g/km"), QStringLiteral("WLTP CO2 LOW|183|g/km"),
                                 QStringLiteral("WLTP CO2 HIGH|131|"), QStringLiteral("Hatótáv|612|")}));
    ASSERT_TRUE(JsonParseVar(QString::fromUtf8(kCatalogs), reply));
    const QList<TWltpCatalogRow> catalogs = FordWltpCatalogRows(reply);
    // An ASSERT, because the lines below index the second entry.
    ASSERT_EQ(catalogs.size(), 2);
    // The markets sit in different nested objects of the reply, specMarket under
    // engineeringIdentity and salesMarket under marketingIdentity; the row brings them to one
    // level.
    EXPECT_EQ(catalogs.at(1).catalogId, QStringLiteral("WF0-PUMA-25"));
    EXPECT_EQ(catalogs.at(1).specMarket, QStringLiteral("EU7"));
    EXPECT_EQ(catalogs.at(1).salesMarket, QStringLiteral("AUT"));
}

// Points the server's WLTP settings at a scripted peer owned by the fixture. GoogleTest builds a
// new fixture object for each test, so the queued replies and the request count start afresh each
// time.
class FordWltpWindowTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        // With "or ignore" an entry that is already there does no harm.
        serverSql(QStringLiteral("insert or ignore into installed_interface (name, method) values "
                                 "('ford_wltp_interface', 'get_catalogs')"));
        serverSql(QStringLiteral("update system_params set str_value = '%1wltp' where code = 'ford_wltp_endpoint_url_prod'")
                      .arg(service.url()));
        serverSql(QStringLiteral("update system_params set str_value = 'dealer-7' where code = 'ford_wltp_client_id_prod'"));
        serverSql(QStringLiteral("update system_params set str_value = 'titok' where code = 'ford_wltp_client_secret_prod'"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // As a member it is built before SetUp runs, so its address is ready for the endpoint setting.
    qiro::test::ScriptedPeer service;
};

TEST_F(FordWltpWindowTest, CatalogueChosenIntoTheEmissionWindowAndItsValues)
{
    // Replies are handed out in the order they are queued, so the catalogue has to come before the
    // emissions.
    service.enqueue(qiro::test::ScriptedPeer::raw(kCatalogs));
    service.enqueue(qiro::test::ScriptedPeer::raw(kEmissions));
    bool shown = false;
    OnModal<Tfrm_ford_wltp_emission> user([&](Tfrm_ford_wltp_emission *w) {
        shown = true;
        // Nothing is sent without a catalogue, nor without features.
        dialogs.clear();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // Only the end of the message is compared, nine characters, which leaves the part before
        // it free.
        EXPECT_EQ(dialogs.messages().value(0).right(9), QStringLiteral("required!"));
        // The refusal has to come before any request; one sent here would also use up the
        // catalogue reply.
        EXPECT_EQ(service.requestCount(), 0);

        // The second handler has to stand before ChooseCatalog is called, as that opens another
        // modal window on top of this one.
        OnModal<Tfrm_ford_wltp_catalog> chooser([](Tfrm_ford_wltp_catalog *c) {
            // The choose button is shown because the window was opened to pick a value; opened
            // from the menu call in the next test, it is hidden.
            EXPECT_TRUE(c->b_choose->isVisible());
            EXPECT_FALSE(c->b_print->isEnabled());
            QTest::keyClicks(c->eb_nameplate, QStringLiteral("Kuga"));
            QTest::mouseClick(c->b_search, Qt::LeftButton);
            // Both rows come although the search asks for Kuga, since the peer sends its canned
            // reply whatever the filter. The filter itself is checked further down, in the path of
            // the request.
            ASSERT_EQ(c->tv->RowCount(), 2);
            EXPECT_TRUE(c->b_print->isEnabled());
            // The second row is taken, so a choice that merely returned the first one would fail.
            c->tv->SetFocusedRowIndex(1);
            EXPECT_EQ(c->SelCatalogId, QStringLiteral("WF0-PUMA-25"));
            QTest::mouseClick(c->b_choose, Qt::LeftButton);
        });
        w->ChooseCatalog();
        EXPECT_TRUE(chooser.answered());
        EXPECT_EQ(w->eb_catalogId->text(), QStringLiteral("WF0-PUMA-25"));
        // The features field receives the specMarket of the catalogue and the country field its
        // salesMarket.
        EXPECT_EQ(w->eb_features->text(), QStringLiteral("EU7"));
        EXPECT_EQ(w->eb_country->text(), QStringLiteral("AUT"));
        EXPECT_EQ(w->eb_nameplate->text(), QStringLiteral("Puma"));
        // Exactly one request so far: the catalogue search, with nothing from the refused click
        // before it.
        ASSERT_EQ(service.requestCount(), 1);
        EXPECT_TRUE(service.requests().at(0).path.contains("nameplate=Kuga")) << service.requests().at(0).path.constData();

        // A typed catalogue id drops the chosen value.
        QTest::keyClicks(w->eb_catalogId, QStringLiteral("x"));
        EXPECT_TRUE(w->eb_catalogId->CustomValue().toString().isEmpty());
        // Puts the id back without the typed x, so the next request carries a catalogue the test
        // can name.
        w->eb_catalogId->setText(QStringLiteral("WF0-PUMA-25"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        ASSERT_EQ(service.requestCount(), 2);
        EXPECT_TRUE(service.requests().at(1).path.contains("catalogId=WF0-PUMA-25"));
        // The same six rows as in the row test above, this time through the server and the grid.
        ASSERT_EQ(w->tv->RowCount(), 6);
        QStringList keys;
        for (int r = 0; r < w->tv->RowCount(); ++r)
            keys << w->tv->CellText(r, 0);
        EXPECT_TRUE(keys.contains(QStringLiteral("WLTP CO2 OVERALL")));
        EXPECT_TRUE(keys.contains(QStringLiteral("Hatótáv")));
        // The values stand right-aligned in their cells.
        const int value = w->tv->ColumnByFieldName(QStringLiteral("value"))->Index();
        // The role holds horizontal and vertical flags together, so the single bit is tested and
        // not the whole value.
        EXPECT_TRUE(w->tv->model()->index(0, value).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_wltp_emission"), {}, QStringLiteral("interfaces")));
    EXPECT_TRUE(shown);
}

// Uses two searches in one window: the first gets an empty list, the second a 401 status from the
// peer.
TEST_F(FordWltpWindowTest, NoRowsKeepPrintOffAndARefusalIsTold)
{
    service.enqueue(qiro::test::ScriptedPeer::raw(R"([{"count":0},[]])"));
    service.enqueue(qiro::test::ScriptedPeer::status(401, "{}"));
    bool shown = false;
    OnModal<Tfrm_ford_wltp_catalog> user([&](Tfrm_ford_wltp_catalog *c) {
        shown = true;
        EXPECT_FALSE(c->b_choose->isVisible());
        QTest::mouseClick(c->b_search, Qt::LeftButton);
        EXPECT_EQ(c->tv->RowCount(), 0);
        // Printing and exporting stay off as long as the grid has no rows; in the test above, rows
        // turned printing on.
        EXPECT_FALSE(c->b_print->isEnabled());
        EXPECT_FALSE(c->b_export->isEnabled());
        dialogs.clear();
        QTest::mouseClick(c->b_search, Qt::LeftButton);
        // The messages are joined first, so the text is found in whichever dialog it was shown.
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Authorization Error")))
            << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(c->b_close, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_wltp_catalog"), {}, QStringLiteral("interfaces")));
    EXPECT_TRUE(shown);
}

} // namespace
