// One-column changes of a negotiation (stamped, with their version written in the same
// block), the server's price working state, and the media links of a deal.

#include "vhcsalesfixture.h"

#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"

namespace {

// Both cases share the suite's one server, so rows written by the first are still there for the
// second; that is why they seed under separate ids, 97801 and 97901.
class VhcNegotiationFields : public vhcsalestest::VhcSalesSuite
{
};

TEST_F(VhcNegotiationFields, AOneColumnChangeIsStampedAndVersionedAndOtherColumnsAreRefused)
{
    // The salesman is left out and the memo filled in, so the history row can later show both the
    // changed column and one carried over untouched.
    serverSql(QStringLiteral("insert into vhc_negotiation (id, serial_number, cus_id, state_id, memo) values "
                             "(97801, 'TN/97/801', 5, 1, 'Első egyeztetés')"));
    login();
    // The negotiations' bulk change of the salesman, the column the windows set so.
    UpdateVhcNegotiationField(97801, QStringLiteral("salesman_usr_id"), 2, ftInteger);
    EXPECT_TRUE(dialogs.records().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The comparison with the admin's id comes out as 1 when it holds, so the text reads salesman,
    // name, 1. The name falls back to the username where the user has no display name.
    EXPECT_EQ(
        serverValue(
            QStringLiteral("select salesman_usr_id || '|' || record_modify_usr_name || '|' || "
                           "(record_modify_usr_id = (select user_id from users where username = 'admin')) "
                           "from vhc_negotiation where id = 97801")),
        QStringLiteral("2|%1|1")
            .arg(serverValue(QStringLiteral("select nvl(displayname, username) from users where username = "
                                            "'admin'"))));
    // The count of 1 shows a single version was written; with one row, max simply reads its value.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) || '|' || max(salesman_usr_id) || '|' || max(memo) from "
                                   "vhc_negotiation_hist where negotiation_id = 97801")),
        QStringLiteral("1|2|Első egyeztetés"));
    QVariant value;
    ASSERT_TRUE(ReadVhcNegotiationField(97801, QStringLiteral("memo"), QStringLiteral("m"), value));
    EXPECT_EQ(value.toString(), QStringLiteral("Első egyeztetés"));

    // A negotiation the server does not know: its refusal is shown, nothing is written.
    UpdateVhcNegotiationField(97899, QStringLiteral("salesman_usr_id"), 2, ftInteger);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from vhc_negotiation_hist where negotiation_id = 97899")),
        QStringLiteral("0"));

    // The list is thrown away: this look moves the starting point, so the next one covers just the
    // call for the refused column. An empty list then means the refusal came before a request was
    // sent.
    methodsSinceLastLook();
    UpdateVhcNegotiationField(97801, QStringLiteral("serial_number"), QStringLiteral("TN/HAMIS"), ftString);
    EXPECT_EQ(programErrors.size(), 1);
    EXPECT_EQ(methodsSinceLastLook(), QStringList());
}

TEST_F(VhcNegotiationFields, ThePriceStateIsClearedAndTheDealsMediaLinksAreRead)
{
    seedDeal(97901, QStringLiteral("97901"), 0, 0);
    // The second row belongs to another deal, 97999, so a count of 1 below shows that the query
    // filters by deal.
    serverSql(QStringLiteral(
        "insert into media_advertising_link (id, media_id, action_source_id, ncar_basic_data_id) "
        "values (97901, 1, 1, '97901'), (97902, 2, 2, '97999')"));
    serverSql(QStringLiteral("insert into media_cust_recomm_link (id, cus_id, ncar_basic_data_id) values "
                             "(97901, 6, '97901')"));
    login();
    NcarPriceInitClear();
    EXPECT_TRUE(dialogs.records().isEmpty());
    ASSERT_TRUE(EnsureDmVHC());
    TdmVHC *vhc = TdmVHC::Instance();
    // One shared query serves both link lists, so it is closed before it is prepared again. The
    // advertising rows are copied into the memory table first and are read from there after the
    // close.
    TZRpcClientDBQuery &q = vhc->qryCommon();
    PrepareMediaAdvertisingQuery(&q, QStringLiteral("97901"));
    q.Open();
    vhc->mdMediaAdvertising->CopyFromDataSet(&q);
    q.Close();
    ASSERT_EQ(vhc->mdMediaAdvertising->RecordCount(), 1);
    vhc->mdMediaAdvertising->First();
    EXPECT_EQ(vhc->mdMediaAdvertising->FieldByName(QStringLiteral("DESCRIPTION"))->AsString(),
              QStringLiteral("Internet"));
    PrepareMediaCustRecommQuery(&q, QStringLiteral("97901"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    // The link row holds just the partner's id, 6, so the name has to come from the partner's own
    // record.
    EXPECT_EQ(q.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), QStringLiteral("Nagy Bt."));
    q.Close();
}

} // namespace
