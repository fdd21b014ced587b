// The official fees of a vehicle sale against the reference server: a new fee starts
// mandatory for both kinds and needs a booking code, a cancelled new row gives back the
// row that was current, a saved fee keeps its booking code, and a deleted one is gone.

#include "../vehicles/vhcsalesfixture.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zgrid.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/parameters/officialfees.h"
#include "vehiclesales/parameters/vhcparametersmodule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest/QTest>

namespace {

using choosertest::OnModal;

class OfficialFeesTest : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        m_kept = std::make_unique<qiro::test::KeptRows>(s_server->port(), QStringLiteral("gk_hatosagi_dijak"),
                                                        QStringLiteral("book_id between 20051 and 20059"));
        serverSql(QStringLiteral("delete from gk_hatosagi_dijak where book_id between 20051 and 20059"));
        serverSql(QStringLiteral("insert into gk_hatosagi_dijak (book_id, ugk_flag, hgk_flag) values (20051, 'y', 'y'), "
                                 "(20052, 'y', null)"));
        RegisterVhcParameters();
        login();
    }
    void TearDown() override
    {
        VhcSalesSuite::TearDown();
        m_kept.reset();
    }
    static QString flags(int book)
    {
        return serverValue(QStringLiteral("select nvl(ugk_flag, '-') || nvl(hgk_flag, '-') from gk_hatosagi_dijak "
                                          "where book_id = %1")
                               .arg(book));
    }
    std::unique_ptr<qiro::test::KeptRows> m_kept;
};

TEST_F(OfficialFeesTest, ANewFeeIsMandatoryForBothAndNeedsACodeASavedOneKeepsItsCode)
{
    QStringList refusals;
    bool bothTicked = false, codeLockedOnModify = false;
    int currentAfterCancel = 0, currentBeforeNew = 0;
    OnModal<Tgk_hat_dijak_frm> window([&](Tgk_hat_dijak_frm *w) {
        // A new row cancelled: the row current before is current again.
        ASSERT_TRUE(w->tv->RowCount() >= 2);
        w->tv->SetFocusedRowIndex(1);
        currentBeforeNew = w->CurrentId;
        QTest::mouseClick(w->btnNew, Qt::LeftButton);
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
        currentAfterCancel = w->CurrentId;
        // A new one: both ticked, a booking code asked for.
        QTest::mouseClick(w->btnNew, Qt::LeftButton);
        bothTicked = w->cbUgk->isChecked() && w->cbHgk->isChecked();
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        refusals = dialogs.messages();
        w->dblcmbBOOK_ID->setCurrentIndex(w->dblcmbBOOK_ID->findData(20053));
        QTest::mouseClick(w->cbHgk, Qt::LeftButton);
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        EXPECT_EQ(w->CurrentId, 20053);
        EXPECT_TRUE(w->btnNew->isVisible());
        // Modify: the code stays, the marks change.
        ASSERT_TRUE(w->dblcmbBOOK_ID->findData(20052) >= 0);
        for (int row = 0; row < w->tv->RowCount(); ++row) {
            w->tv->SetFocusedRowIndex(row);
            if (w->CurrentId == 20052)
                break;
        }
        ASSERT_EQ(w->CurrentId, 20052);
        QTest::mouseClick(w->btnModify, Qt::LeftButton);
        codeLockedOnModify = !w->dblcmbBOOK_ID->isEnabled();
        QTest::mouseClick(w->cbHgk, Qt::LeftButton);
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        // Delete removes the row.
        for (int row = 0; row < w->tv->RowCount(); ++row) {
            w->tv->SetFocusedRowIndex(row);
            if (w->CurrentId == 20051)
                break;
        }
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btnDelete, Qt::LeftButton);
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tgk_hat_dijak_frm"), {}, QStringLiteral("vehicles")));
    ASSERT_TRUE(window.answered());
    EXPECT_GT(currentBeforeNew, 0);
    EXPECT_EQ(currentAfterCancel, currentBeforeNew);
    EXPECT_TRUE(bothTicked);
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Jogcím kötelező!")});
    EXPECT_EQ(flags(20053), QStringLiteral("y-"));
    EXPECT_TRUE(codeLockedOnModify);
    EXPECT_EQ(flags(20052), QStringLiteral("yy"));
    EXPECT_EQ(flags(20051), QStringLiteral("<none>"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'GK_HATOSAGI_DIJAK'")),
              QStringLiteral("0"));
}

} // namespace
