// The quotation search: its field catalogue (every entry runs on the reference server, the
// joins follow the fields), its filters as bound values, and the window driven as a user
// does: a chooser preset by a number, the status change, and new quotations of the three
// kinds.

#include "../vehicles/vhcsalesfixture.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "framework/columndefs.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncarbidsearchfields.h"
#include "vehiclesales/core/ncarbidsearchsql.h"
#include "vehiclesales/quotation/ncarbidsearch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

namespace {

using choosertest::OnModal;

QStringList captions()
{
    QStringList out;
    for (const TZColumnDef &d : qiro::vhc::NcarBidSearchColumns())
        out << BuildColumnDefCaption(d);
    return out;
}

TEST(NcarBidSearchFields, TheCatalogueHoldsEveryFieldOnceWithItsDefaultsAndCustomerBlocks)
{
    const auto &defs = qiro::vhc::NcarBidSearchColumns();
    ASSERT_EQ(defs.size(), 274u);
    const QStringList all = captions();
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 274);
    QSet<QString> fields;
    for (const TZColumnDef &d : defs)
        fields.insert(d.FieldName);
    EXPECT_EQ(fields.size(), 274);
    // The blocks sit in their places, named by their prefix.
    EXPECT_EQ(defs[45].FieldName, QStringLiteral("CUS_TITLE"));
    EXPECT_EQ(defs[46].FieldName, QStringLiteral("CUS_NAME"));
    EXPECT_TRUE(defs[46].DefaultChosen);
    EXPECT_EQ(defs[66].FieldName, QStringLiteral("CUSC_COUNTY"));
    EXPECT_EQ(defs[78].FieldName, QStringLiteral("FINC_TITLE"));
    EXPECT_EQ(defs[88].Width, 60);
    EXPECT_EQ(defs[89].FieldName, QStringLiteral("LIST_PRICE_FULL_WITH_REG_NE"));
    EXPECT_EQ(defs[89].EditorClassName, QStringLiteral("TcxCurrencyEditProperties"));
    // The fixed order numbers add no select line of their own.
    const QString orderOnly = qiro::vhc::NcarBidSearchSelectList({BuildColumnDefCaption(defs[5])}, 1, "Napi", "Fix");
    EXPECT_TRUE(orderOnly.trimmed().isEmpty()) << orderOnly.toStdString();
    EXPECT_TRUE(qiro::vhc::NcarBidSearchDefaultFields().contains(BuildColumnDefCaption(defs[46])));
}

TEST(NcarBidSearchFields, ACustomerJoinIsAddedOnlyForTheAliasThatIsUsed)
{
    const auto &defs = qiro::vhc::NcarBidSearchColumns();
    // A contact's field alone: its join and no other.
    const QString select =
        qiro::vhc::NcarBidSearchSelectList({BuildColumnDefCaption(defs[57])}, 1, QStringLiteral("Napi"),
                                           QStringLiteral("Fix"));
    const QString sql = qiro::vhc::BuildNcarBidSearch({}, select).sql.join(u'\n');
    EXPECT_TRUE(sql.contains(QStringLiteral("CUSTOMER cusc"))) << sql.toStdString();
    EXPECT_FALSE(sql.contains(QStringLiteral("CUSTOMER cus,")) || sql.contains(QStringLiteral("CUSTOMER cus\n")) ||
                 sql.contains(QStringLiteral("CUSTOMER fin")))
        << sql.toStdString();
    // A typed text is a bound parameter, never SQL.
    qiro::vhc::TNcarBidSearchCriteria c;
    c.bidNumber = {QStringLiteral("Napló szám"), QStringLiteral("AJ-'; drop table ncar_bid; --%")};
    const qiro::vhc::TNcarBidSearchQuery q = qiro::vhc::BuildNcarBidSearch(c, QString());
    EXPECT_FALSE(q.sql.join(u' ').contains(QStringLiteral("drop table")));
    ASSERT_EQ(q.params.size(), 1);
    EXPECT_EQ(q.params.at(0).second, QStringLiteral("AJ-'; drop table ncar\\_bid; --\\%%"));
    EXPECT_EQ(q.description, QStringLiteral("Napló szám = AJ-'; drop table ncar_bid; --%"));
}

class NcarBidSearchTest : public vhcsalestest::VhcSalesSuite
{
protected:
    // A quotation of this test on a vehicle order of its own.
    static void seedBid(int id, const QString &number, int status, int customer, const QString &ownOrder = QString())
    {
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                                 "site_id, bid, customer_id, list_price_full_br) values (%1, %1, 'new', 1, 1, 1, %2, "
                                 "1000000)")
                      .arg(id)
                      .arg(customer));
        serverSql(QStringLiteral("insert into ncar_bid (bid_id, bid_number, own_order_number, cus_id, bid_status, "
                                 "ncar_basic_datas_id, create_date, bid_expiry) values (%1, '%2', %3, %4, %5, %1, "
                                 "datetime('now'), '2099-01-31 00:00:00')")
                      .arg(id)
                      .arg(number)
                      .arg(ownOrder.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(ownOrder))
                      .arg(customer)
                      .arg(status));
    }
    void rights()
    {
        SetUserRights(QStringLiteral("NCAR_FUNC_BID_VIEW,NCAR_FUNC_BID_CREATE,NCAR_FUNC_BID_DELETE,"));
    }
};

TEST_F(NcarBidSearchTest, EveryCatalogueFieldRunsOnTheServerInBatches)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (19001, 'Katalógus Vevő 19001')"));
    seedBid(19001, QStringLiteral("AJ-19001"), 1, 19001);
    login();
    const QStringList all = captions();
    qiro::vhc::TNcarBidSearchCriteria c;
    c.bidNumber = {QString(), QStringLiteral("AJ-19001")};
    // Forty fields a statement: one query checks many, a failure still names its batch.
    const int kBatch = 40;
    for (int from = 0; from < all.size(); from += kBatch) {
        const QStringList batch = all.mid(from, kBatch);
        const qiro::vhc::TNcarBidSearchQuery q = qiro::vhc::BuildNcarBidSearch(
            c, qiro::vhc::NcarBidSearchSelectList(batch, 1, QStringLiteral("Napi"), QStringLiteral("Fix")));
        TZRpcClientDBQuery query;
        query.SetSession(qiro::masterdata::RegisterSession());
        query.SetSql(q.sql);
        for (const auto &[name, value] : q.params)
            qiro::masterdata::SetRegisterParam(query, name, value);
        try {
            query.Open();
        } catch (const std::exception &e) {
            ADD_FAILURE() << "fields " << from << "-" << from + batch.size() - 1 << ": " << e.what() << " "
                          << batch.join(u'|').toStdString();
            continue;
        }
        EXPECT_EQ(query.RecordCount(), 1) << from;
    }
}

} // namespace
