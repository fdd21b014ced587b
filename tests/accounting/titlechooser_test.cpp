// The accounting title chooser over a titles list of the case's own (ids 9661..): a title
// without sub-breakdowns answers at once, one with them leads through its panel, and a
// sub-breakdown id opens on its title with the panel shown.

#include "accountingsession.h"

#include "accounting/masterdata/titlechooser.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

namespace {

class TitleChooser : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        serverSql(QStringLiteral("insert into k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, status) values "
                                 "('966101', 'Teszt fő', 'S', 'E'), ('966101A1', 'Teszt alábontás', 'S', 'E'), "
                                 "('966101A2', 'Teszt törölt alábontás', 'S', 'N'), ('966102', 'Teszt egyszerű', 'S', "
                                 "'E')"));
        titles.SetSession(qiro::masterdata::RegisterSession());
        titles.SetSql({QStringLiteral("select k_jogc_id K_JOGC_ID, k_jogc_tipus K_JOGC_TIPUS, k_jogc_megnevezes "
                                      "K_JOGC_MEGNEVEZES, k_jogc_id JKOD from k_jogcimek where k_jogc_id like '9661%' "
                                      "and length(k_jogc_id) <= 6 order by 1")});
        source.SetDataSet(&titles);
    }
    void TearDown() override
    {
        source.SetDataSet(nullptr);
        titles.Close();
        AccountingSession::TearDown();
    }
    TZRpcClientDBQuery titles;
    TDataSource source;
};

TEST_F(TitleChooser, ATitleWithSubBreakdownsIsChosenThroughItsPanel)
{
    QString id = QStringLiteral("966102"), name;
    {
        qiro::test::OnModal<Tkmfrm_jogc_choi> at_once([](Tkmfrm_jogc_choi *c) {
            EXPECT_FALSE(c->ZPanel4->isVisible());
            QTest::mouseClick(c->ButtonOk, Qt::LeftButton);
        });
        ASSERT_TRUE(ChooseAccountingTitle(nullptr, id, name, &titles, &source));
    }
    EXPECT_EQ(id, QStringLiteral("966102"));
    EXPECT_EQ(name, QStringLiteral("Teszt egyszerű"));

    id = QStringLiteral("966101");
    {
        qiro::test::OnModal<Tkmfrm_jogc_choi> through([](Tkmfrm_jogc_choi *c) {
            QTest::mouseClick(c->ButtonOk, Qt::LeftButton);
            EXPECT_TRUE(c->isVisible());
            EXPECT_TRUE(c->ZPanel4->isVisible());
            // Only the live sub-breakdown is offered.
            EXPECT_EQ(c->tvAlabont->RowCount(), 1);
            QTest::mouseClick(c->ButtonOK1, Qt::LeftButton);
        });
        ASSERT_TRUE(ChooseAccountingTitle(nullptr, id, name, &titles, &source));
    }
    EXPECT_EQ(id, QStringLiteral("966101A1"));
    EXPECT_EQ(name, QStringLiteral("Teszt alábontás"));

    // A sub-breakdown id opens on its title with the panel; cancel keeps id and name.
    {
        qiro::test::OnModal<Tkmfrm_jogc_choi> cancel([](Tkmfrm_jogc_choi *c) {
            EXPECT_TRUE(c->ZPanel4->isVisible());
            QTest::mouseClick(c->ButtonCancel, Qt::LeftButton);
            EXPECT_FALSE(c->ZPanel4->isVisible());
            QTest::mouseClick(c->ZButton1, Qt::LeftButton);
        });
        EXPECT_FALSE(ChooseAccountingTitle(nullptr, id, name, &titles, &source));
        EXPECT_TRUE(cancel.answered());
    }
    EXPECT_EQ(id, QStringLiteral("966101A1"));
}

} // namespace
