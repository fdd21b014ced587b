// The delivery notes received from other sites: the bound number range rule, and the
// chooser against the reference server: notes of other sites not yet taken in are listed
// (never the own site's, never a fully taken-in one), a number finds exactly its note
// whatever its date, the to-date takes in its whole day, and a note already on a
// temporary voucher is refused.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zstdctrls.h"
#include "parts/core/receivedvouchers.h"
#include "parts/documents/sitemove/voucherreceived.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>

namespace {

using namespace qiro::parts;

TEST(ReceivedNotes, TheNumberRangeIsBound)
{
    const struct
    {
        TVoucherNumberRange range;
        const char *conditions;
    } cases[] = {
        {{"TKK", "TKK", 2026, 2026, 5, 5}, "p = :xprefix1 and y = :xyear1 and s = :xserial1"},
        {{"TKK", "", 2026, 0, 5, 0}, "p = :xprefix1 and y >= :xyear1 and s >= :xserial1"},
        {{"AAA", "TKK", 2025, 2026, 0, 9},
         "p >= :xprefix1 and p <= :xprefix2 and y >= :xyear1 and y <= :xyear2 and "
         "s <= :xserial2"},
        {{"", "TKK", 0, 0, 0, 0}, "p <= :xprefix2"},
        {{}, ""},
    };
    for (const auto &c : cases) {
        QVariantMap params;
        EXPECT_EQ(BoundRangeConditions(c.range, QStringLiteral("p"), QStringLiteral("y"), QStringLiteral("s"),
                                       QStringLiteral("x"), params),
                  QLatin1String(c.conditions));
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            EXPECT_TRUE(QString::fromLatin1(c.conditions).contains(u':' + it.key()))
                << it.key().toStdString();
    }
    // A typed prefix with an apostrophe stays a value.
    QVariantMap params;
    TVoucherNumberRange odd{QStringLiteral("O'B"), QString(), 0, 0, 0, 0};
    EXPECT_FALSE(BoundRangeConditions(odd, QStringLiteral("p"), QStringLiteral("y"), QStringLiteral("s"),
                                      QStringLiteral("x"), params)
                     .contains(u'\''));
    EXPECT_EQ(params.value(QStringLiteral("xprefix1")).toString(), QStringLiteral("O'B"));
}

class ReceivedNotesTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Two notes of the second site to the first (one of them fully taken in) and one
        // the first site sent itself.
        serverSql(QStringLiteral(
            "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
            "prefix_id, movetype, voucher_date, site_id, other_site_id) values (9571, 'TKK', 2026, "
            "971, 5601, 26, '2026-12-10 00:00:00', 2, 1), (9572, 'TKK', 2026, 972, 5601, 26, "
            "'2026-12-11 00:00:00', 2, 1), (9573, 'TKK', 2026, 973, 5601, 26, '2026-12-11 "
            "00:00:00', 1, 1)"));
        serverSql(QStringLiteral(
            "insert into storemove (storemove_id, voucher_id, art_id, quantity, "
            "certified_quantity, movetype_id, move_date, from_site, to_site, to_cus_link_id) "
            "values (9571, 9571, 101, 2, null, 26, '2026-12-10 15:30:00', 2, 1, 3), (9572, 9572, "
            "101, 2, 2, 26, '2026-12-11 00:00:00', 2, 1, 3), (9573, 9573, 101, 2, 0, 26, "
            "'2026-12-11 00:00:00', 1, 1, 3)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    static QStringList ids(TZRpcClientDBQuery *q)
    {
        QStringList out;
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            out << q->ValueAt(r, q->FindField(QStringLiteral("VOUCHER_RECEIVED_ID"))).toString();
        return out;
    }
};

TEST_F(ReceivedNotesTest, NotesOfOtherSitesNotYetTakenIn)
{
    Tvoucher_received_frm w;
    // Any other site, from the 10th to the 10th: the whole day counts.
    w.cdb_site->setCurrentIndex(0);
    w.de_from->SetDate(qiro::ToDateTime(QDate(2026, 12, 10)));
    w.de_to->SetDate(qiro::ToDateTime(QDate(2026, 12, 10)));
    ASSERT_TRUE(w.refresh_billingdata()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(ids(w.Result()), QStringList{QStringLiteral("9571")});
    EXPECT_TRUE(w.b_ok->isEnabled());
    // A number finds exactly its note whatever the dates were.
    w.de_from->SetDate(qiro::ToDateTime(QDate(2026, 1, 1)));
    qiro::test::typeText(w.e_from_vou, QStringLiteral("TKK-2026/971"));
    EXPECT_FALSE(w.Result()->Active());
    EXPECT_TRUE(qiro::ToOptionalQDate(w.de_from->Date()).isNull());
    w.de_to->SetDate(NoDate);
    ASSERT_TRUE(w.refresh_billingdata());
    EXPECT_EQ(ids(w.Result()), QStringList{QStringLiteral("9571")});
    // The fully taken-in note and the own site's are never listed.
    w.e_from_vou->clear();
    w.e_to_vou->clear();
    w.de_from->SetDate(qiro::ToDateTime(QDate(2026, 12, 9)));
    w.de_to->SetDate(qiro::ToDateTime(QDate(2026, 12, 12)));
    ASSERT_TRUE(w.refresh_billingdata());
    EXPECT_EQ(ids(w.Result()), QStringList{QStringLiteral("9571")});
}

// The carriers are the workers of the inter-site carriers' group; a chosen one lists only
// the notes he carried.
TEST_F(ReceivedNotesTest, TheCarriersOfTheirGroupNarrowTheNotes)
{
    serverSql(QStringLiteral(
        "insert into custype (custype_id, code, description, custype_code, standard_flag) values "
        "(9571, 'TSZ9571', 'Telepközi szállítók', 190, 'D')"));
    serverSql(
        QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name) values (9571, 1, 'Teszt "
                       "Fuvaros'), (9572, 1, 'Teszt Sofőr')"));
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, custype_id) values "
                             "(9571, 9571, 9571), (9572, 9572, 9571), "
                             "(9573, 3, 9571)"));
    serverSql(QStringLiteral("update storemove set to_cus_link_id = 9571 where storemove_id = 9571"));
    // The lists are read afresh for this session.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tvoucher_received_frm w;
    QStringList carriers;
    for (int i = 1; i < w.dbc_from_worker->count(); ++i)
        carriers << w.dbc_from_worker->itemText(i);
    EXPECT_TRUE(carriers.contains(QStringLiteral("Teszt Fuvaros"))) << carriers.join(u',').toStdString();
    EXPECT_TRUE(carriers.contains(QStringLiteral("Teszt Sofőr"))) << carriers.join(u',').toStdString();
    w.cdb_site->setCurrentIndex(0);
    w.de_from->SetDate(qiro::ToDateTime(QDate(2026, 12, 9)));
    w.de_to->SetDate(qiro::ToDateTime(QDate(2026, 12, 12)));
    w.dbc_from_worker->setCurrentIndex(w.dbc_from_worker->findData(9571));
    ASSERT_TRUE(w.refresh_billingdata()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(ids(w.Result()), QStringList{QStringLiteral("9571")});
    w.dbc_from_worker->setCurrentIndex(w.dbc_from_worker->findData(9572));
    ASSERT_TRUE(w.refresh_billingdata());
    EXPECT_TRUE(ids(w.Result()).isEmpty());
}

// A site that was closed sends nothing any more: it is not offered as the sender, nor
// taken as the first other site (its name sorts first here).
TEST_F(ReceivedNotesTest, AClosedSiteIsNeitherOfferedNorPreselected)
{
    serverSql(QStringLiteral("insert into site (site_id, code, name, deleted) values (9571, 'T9571', "
                             "'AAA lezárt telephely', 'y')"));
    Tvoucher_received_frm w;
    EXPECT_EQ(w.cdb_site->findData(9571), -1);
    ASSERT_GT(w.cdb_site->currentIndex(), 0);
    EXPECT_NE(w.cdb_site->currentData().toInt(), 9571);
    EXPECT_NE(w.cdb_site->currentData().toInt(), 1);
}

TEST_F(ReceivedNotesTest, ANoteOnATemporaryVoucherIsNotChosenAgain)
{
    serverSql(
        QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix) values (9571, 1, 'TKK')"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, art_id, "
                             "quantity, site_srm_id) values "
                             "(9571, 9571, 1, 101, 2, 9571)"));
    Tvoucher_received_frm w;
    w.show();
    w.cdb_site->setCurrentIndex(w.cdb_site->findData(2));
    w.de_from->SetDate(qiro::ToDateTime(QDate(2026, 12, 10)));
    w.de_to->SetDate(qiro::ToDateTime(QDate(2026, 12, 10)));
    ASSERT_TRUE(w.refresh_billingdata());
    ASSERT_EQ(ids(w.Result()), QStringList{QStringLiteral("9571")});
    const int before = dialogs.messages().size();
    w.b_okClick();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(dialogs.messages().size(), before + 1);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("folyamatban")));
}

} // namespace
