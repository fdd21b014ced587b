// A fluid line of a job becomes a part line: the articles assigned to the line's fluid
// are offered, the chosen one is written with the line's quantity and its selling price
// and the list shows the line again; a fluid with one article takes it without asking;
// a cancelled choice leaves the line as it was.

#include "../masterdata/registertestsupport.h"

#include "repairorder/common/repairordermodule.h"
#include "rpc/rpcdataset.h"
#include "workshop/fluidpart.h"
#include "workshop/fluids.h"

#include <QTableWidget>

using namespace registertest;

namespace {

class FluidPart : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
        // Two coolants for one fluid, one brake fluid for another, three fluid lines.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values "
                                 "(13051, 'HF-13051', 'Hűtőfolyadék G12 1L', 1, 2), (13052, 'HF-13052', "
                                 "'Hűtőfolyadék G13 1L', 1, 2), (13053, 'FF-13053', 'Fékfolyadék DOT4 1L', 1, 2)"));
        serverSql(QStringLiteral("insert into sup_price (sup_id, art_number, price_type, price) values (1, 'HF-13051', "
                                 "1, 2400), (1, 'HF-13052', 1, 3100), (1, 'FF-13053', 1, 2900)"));
        serverSql(QStringLiteral("insert into fluids (fluid_id, code, description) values (13051, 'HF13', "
                                 "'Hűtőfolyadék'), (13052, 'FF13', 'Fékfolyadék')"));
        serverSql(QStringLiteral("insert into fluid_article (fluid_id, art_id, priority) values (13051, 13051, 1), "
                                 "(13051, 13052, 2), (13052, 13053, 1)"));
        serverSql(QStringLiteral(
            "insert into work_item (witem_id, job_id, witype_id, description, quantity, price, discount, tax_rate, "
            "item_no, wkstat_id, unit_id) values (13051, 13001, 6, 'HF13 Hűtőfolyadék', 3, 0, 0, 27, 4, 2, 2), "
            "(13052, 13001, 6, 'FF13 Fékfolyadék', 1, 0, 0, 27, 5, 2, 2), (13053, 13001, 6, 'hf13 Hűtőfolyadék', 2, "
            "0, 0, 27, 6, 2, 2)"));
        items = std::make_unique<TZRpcClientDBQuery>();
        items->LoadJsonResult(session->Call(QStringLiteral("service.get_wkf_item_list"), {13001, 0}));
    }
    QString line(int item)
    {
        return serverValues(QStringLiteral("select witype_id || '|' || coalesce(art_id, '-') || '|' || quantity || '|' "
                                           "|| price || '|' || description from work_item where witem_id = %1")
                                .arg(item))
            .value(0);
    }
    std::unique_ptr<TZRpcClientDBQuery> items;
};

TEST_F(FluidPart, TheChosenArticleBecomesThePartOfTheLine)
{
    QStringList offered;
    OnModal<Tworkitem_fluid_frm> user([&](Tworkitem_fluid_frm *w) {
        for (const QVariantMap &c : w->Candidates())
            offered << c.value(QStringLiteral("ART_NUMBER")).toString();
        w->tv->setCurrentCell(1, 0);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        if (w->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            w->reject();
        }
    });
    ASSERT_TRUE(items->Locate(QStringLiteral("WITEM_ID"), 13051, {}));
    EXPECT_TRUE(ChooseFluidPart(items.get(), 13001, 0, QString(), 0));
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(offered, (QStringList{QStringLiteral("HF-13052"), QStringLiteral("HF-13051")}));
    EXPECT_EQ(line(13051), QStringLiteral("1|13051|3|2400|Hűtőfolyadék G12 1L"));
    // The list is read again and stands on the line, now a part line.
    EXPECT_EQ(items->FindField(QStringLiteral("WITEM_ID"))->Value().toInt(), 13051);
    EXPECT_EQ(items->FindField(QStringLiteral("WITYPE_ID"))->Value().toInt(), 1);
}

TEST_F(FluidPart, ASingleArticleIsTakenAtOnceAndACancelKeepsTheLine)
{
    {
        bool shown = false;
        OnModal<Tworkitem_fluid_frm> single([&](Tworkitem_fluid_frm *w) {
            shown = true;
            w->reject();
        });
        ASSERT_TRUE(items->Locate(QStringLiteral("WITEM_ID"), 13052, {}));
        EXPECT_TRUE(ChooseFluidPart(items.get(), 13001, 0, QString(), 0));
        EXPECT_FALSE(shown);
    }
    EXPECT_EQ(line(13052), QStringLiteral("1|13053|1|2900|Fékfolyadék DOT4 1L"));

    // The code is found whatever its letter case; the user cancels.
    int offered = 0;
    OnModal<Tworkitem_fluid_frm> cancel([&](Tworkitem_fluid_frm *w) {
        offered = int(w->Candidates().size());
        w->reject();
    });
    items->LoadJsonResult(session->Call(QStringLiteral("service.get_wkf_item_list"), {13001, 0}));
    ASSERT_TRUE(items->Locate(QStringLiteral("WITEM_ID"), 13053, {}));
    EXPECT_FALSE(ChooseFluidPart(items.get(), 13001, 0, QString(), 0));
    EXPECT_TRUE(cancel.answered());
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(line(13053), QStringLiteral("6|-|2|0|hf13 Hűtőfolyadék"));
}

// A part line's free stock is counted at the site the session works on, not over every site:
// the demo's part 1 has 6 at the main site and 7 at the other, 2 reserved without a site.
TEST_F(FluidPart, APartLinesFreeStockIsTheSessionsSites)
{
    serverSql(QStringLiteral("insert or ignore into usr_site (user_id, site_id) select user_id, s.site_id from "
                             "users, (select 1 site_id union select 2) s where username = 'nagyb'"));
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_id, art_number, description, "
                             "quantity, price, discount, tax_rate, item_no, wkstat_id, unit_id) values (13054, 13001, "
                             "1, 1, (select art_number from article where art_id = 1), 'Alkatrész', 1, 1000, 0, 27, "
                             "7, 2, 1)"));
    const struct
    {
        int site;
        double free;
    } sites[] = {{1, 6 - 2}, {2, 7 - 2}, {1, 6 - 2}};
    for (const auto &c : sites) {
        session->Call(QStringLiteral("ClientSupportInterface.set_session_site"), {c.site});
        items->LoadJsonResult(session->Call(QStringLiteral("service.get_wkf_item_list"), {13001, 0}));
        ASSERT_TRUE(items->Locate(QStringLiteral("WITEM_ID"), 13054, {}));
        EXPECT_DOUBLE_EQ(items->FindField(QStringLiteral("FREESTORE"))->Value().toDouble(), c.free) << c.site;
        EXPECT_DOUBLE_EQ(items->FindField(QStringLiteral("Q_FREE"))->Value().toDouble(), c.free) << c.site;
    }
}

} // namespace
