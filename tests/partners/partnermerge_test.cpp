// Partner merge against the reference server: the register's merge dialog driven by
// keys moves every reference of the merged partner in one server transaction, a
// failure half-way leaves everything as it was, and the refusals of the dialog.

#include "partnerregisterfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "partners/partnermerge.h"
#include "rpc/rpcdataset.h"

#include <QPlainTextEdit>

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

// Where the demo data and the test point at a partner, by table and column.
const std::pair<const char *, const char *> pmtReferences[] = {
    {"invoice", "cus_id"}, {"customer_gdpr_data", "partner_id"}, {"cus_link", "cus_id"}};

} // namespace

class PartnerMergeTest : public PartnerRegisterTest
{
protected:
    void SetUp() override
    {
        PartnerRegisterTest::SetUp();
        // References of Kiss Márta (112) in tables of several areas.
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id) values (9601, 1, 'KSZ', 112)"));
        serverSql(QStringLiteral("insert into customer_gdpr_data (id, partner_id, controller_id) values (9601, 112, 1)"));
        serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id) values (9601, 112)"));
    }

    int references(const char *table, const char *column, int cusId)
    {
        return serverValue(QStringLiteral("select count(*) from %1 where %2 = %3")
                               .arg(QLatin1String(table), QLatin1String(column))
                               .arg(cusId))
            .toInt();
    }
};

TEST_F(PartnerMergeTest, TheDialogMergesThePickedPartnerIntoTheCurrentOneWithEveryReference)
{
    std::map<QString, int> targetBefore;
    for (const auto &[table, column] : pmtReferences) {
        ASSERT_GT(references(table, column, 112), 0) << table;
        targetBefore[QString::fromLatin1(table)] = references(table, column, 101);
    }
    TfrmCustomer *w = open();
    w->e_search_full_name->setFocus();
    typeText(w->e_search_full_name, QStringLiteral("kovacs p"));
    pressKey(w->e_search_full_name, Qt::Key_Return);
    ASSERT_EQ(w->CurrentCusId, 101) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(w->b_customer_abridgement->isEnabled());

    dialogs.answerNext(mrYes); // the irreversible merge is confirmed
    choosertest::OnModal<Tcus_abridgement_frm> merge([](Tcus_abridgement_frm *d) {
        EXPECT_EQ(d->TargetCusId, 101);
        EXPECT_TRUE(d->ceTargetCustomer->text().contains(QStringLiteral("Kovács Péter")));
        d->ceSourceCustomer->setFocus();
        // Alt+Down on the typed name opens the chooser; its single hit is taken.
        typeText(d->ceSourceCustomer, QStringLiteral("kiss m"));
        pressKey(d->ceSourceCustomer, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(d->SourceCusId, 112);
        EXPECT_TRUE(d->mSourceCustomer->toPlainText().contains(QStringLiteral("Vác")));
        click(d->bOk);
        if (d->isVisible())
            d->reject();
    });
    click(w->b_customer_abridgement);
    ASSERT_TRUE(merge.answered());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("visszavonhatatlan")))
        << dialogs.messages().join(u'|').toStdString();

    for (const auto &[table, column] : pmtReferences) {
        EXPECT_EQ(references(table, column, 112), 0) << table;
        EXPECT_GT(references(table, column, 101), targetBefore[QString::fromLatin1(table)]) << table;
    }
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from customer where cus_id = 112")), QStringLiteral("y"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select regi_cus_name || ' > ' || uj_cus_name from cus_osszevez "
                                         "where regi_cus_id = 112 and uj_cus_id = 101")),
              QStringLiteral("Kiss Márta > Kovács Péter"));
    // The merge names the site it was made at (the session's), not a partner's site.
    EXPECT_EQ(serverValue(QStringLiteral("select record_create_site_code from cus_osszevez where regi_cus_id = 112")),
              serverValue(QStringLiteral("select code from site where site_id = %1").arg(dm->CurrentSiteId())));
    // The partner's own versions stay with it: documents keep their version ids.
    EXPECT_GT(serverValue(QStringLiteral("select count(*) from cus_history where cus_id = 112")).toInt(), 0);
}

TEST_F(PartnerMergeTest, AFailureHalfWayLeavesNothingMerged)
{
    // A table the merge reaches after the data-protection rows refuses the new partner.
    serverSql(QStringLiteral("create table merge_probe (cus_id integer check (cus_id <> 101))"));
    serverSql(QStringLiteral("insert into merge_probe values (112)"));
    Tcus_abridgement_frm d;
    d.TargetCusId = 101;
    d.SourceCusId = 112;
    dialogs.answerNext(mrYes);
    EXPECT_ANY_THROW(d.bOkClick());
    for (const auto &[table, column] : pmtReferences)
        EXPECT_GT(references(table, column, 112), 0) << table;
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from customer where cus_id = 112")),
              QStringLiteral("-"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_osszevez")), QStringLiteral("0"));
}

TEST_F(PartnerMergeTest, RefusedMergesSendNothingOrKeepTheDialogOpen)
{
    serverSql(QStringLiteral("update system_params set num_value = 103 where code = 'receipt_customer'"));
    const struct
    {
        int source, target;
        const char *message;
    } cases[] = {
        {101, 101, "azonos"},                 // a partner into itself
        {0, 101, "Nincs kiválasztva összevezetendő"},
        {103, 101, "Nyugtás vevő"},           // the receipt customer, named by its parameter
        {1, 101, "rendszer partnere"},        // a reserved partner: the server refuses
    };
    for (const auto &c : cases) {
        Tcus_abridgement_frm d;
        d.TargetCusId = c.target;
        d.SourceCusId = c.source;
        const int before = int(dialogs.records().size());
        dialogs.answerNext(mrYes);
        d.bOkClick();
        ASSERT_GT(dialogs.records().size(), before) << c.message;
        EXPECT_TRUE(dialogs.messages().last().contains(QString::fromUtf8(c.message)))
            << dialogs.messages().last().toStdString();
        EXPECT_NE(d.result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_osszevez")), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from customer where deleted = 'y' and cus_id in (1, 103)")),
              QStringLiteral("0"));
}
