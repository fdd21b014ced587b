// The partner card's managers page against the reference server: the list of the
// partner's managers, a new one chosen by group and worker, a changed and a deleted
// one, each written at once; a card only viewed changes nothing.

#include "partnerregisterfixture.h"

#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"
#include "partners/cusmanager.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace {

using qiro::test::click;

void cmtChoose(QComboBox *box, const QString &textPart)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).contains(textPart)) {
            box->setFocus();
            box->setCurrentIndex(i);
            return;
        }
    ADD_FAILURE() << "no item " << textPart.toStdString();
}

} // namespace

class CusManagerTest : public PartnerRegisterTest
{
protected:
    TCusManagerPage *openManagers(bool modify)
    {
        return openKovacsPage(&TfrmCustomer::ts_cusmanager, modify);
    }
    QString managers()
    {
        return serverValue(QStringLiteral("select group_concat(m.custype_id || ':' || l.cus_link_name || ':' || "
                                          "coalesce(m.deleted, '-'), ', ') from (select * from customer_manager "
                                          "where cus_id = 101 order by id) m, cus_link l where l.cus_link_id = "
                                          "m.cus_link_id"));
    }
};

TEST_F(CusManagerTest, ManagersAreAddedChangedAndDeletedAtOnce)
{
    TCusManagerPage *page = openManagers(true);
    EXPECT_EQ(GridFieldColumn(page->tv_Cusmanager, "cus_link_name"),
              (QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Tóth Péter")}));
    ASSERT_TRUE(page->b_cusmanager_ins->isEnabled());

    // A new manager: the group narrows the workers.
    choosertest::OnModal<Tcusmanager_insupd_frm> added([](Tcusmanager_insupd_frm *d) {
        EXPECT_TRUE(d->l_customer->text().contains(QStringLiteral("Kovács Péter")));
        click(d->btn_Ok); // no worker yet: refused
        EXPECT_TRUE(d->isVisible());
        cmtChoose(d->dbcb_worker_group, QStringLiteral("Vezetők"));
        EXPECT_EQ(d->dbc_workers->count(), 2); // the empty line and Nagy Béla
        cmtChoose(d->dbc_workers, QStringLiteral("Nagy Béla"));
        click(d->btn_Ok);
    });
    click(page->b_cusmanager_ins);
    ASSERT_TRUE(added.answered());
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Kötelező mezők kitöltése!")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(managers(), QStringLiteral("21:Kiss Anna:-, 20:Tóth Péter:-, 22:Nagy Béla:-"));
    EXPECT_EQ(page->q_cusmanager()->FindField(QStringLiteral("cus_link_name"))->AsString(), QStringLiteral("Nagy Béla"));

    // Kiss Anna's row changed to another clerk of her group; the group stays fixed.
    page->tv_Cusmanager->SetFocusedRowIndex(int(GridFieldColumn(page->tv_Cusmanager, "cus_link_name").indexOf("Kiss Anna")));
    choosertest::OnModal<Tcusmanager_insupd_frm> changed([](Tcusmanager_insupd_frm *d) {
        EXPECT_FALSE(d->dbcb_worker_group->isEnabled());
        EXPECT_TRUE(d->dbc_workers->currentText().contains(QStringLiteral("Kiss Anna")));
        cmtChoose(d->dbc_workers, QStringLiteral("Varga Zsófia"));
        click(d->btn_Ok);
    });
    click(page->b_cusmanager_upd);
    ASSERT_TRUE(changed.answered());

    // Tóth Péter deleted after the question.
    page->tv_Cusmanager->SetFocusedRowIndex(int(GridFieldColumn(page->tv_Cusmanager, "cus_link_name").indexOf("Tóth Péter")));
    dialogs.answerNext(mrYes);
    click(page->b_cusmanager_del);
    EXPECT_EQ(managers(), QStringLiteral("21:Varga Zsófia:-, 20:Tóth Péter:y, 22:Nagy Béla:-"));
    EXPECT_EQ(GridFieldColumn(page->tv_Cusmanager, "cus_link_name"),
              (QStringList{QStringLiteral("Nagy Béla"), QStringLiteral("Varga Zsófia")}));
}

TEST_F(CusManagerTest, AViewedCardOnlyListsTheManagers)
{
    TCusManagerPage *page = openManagers(false);
    EXPECT_EQ(page->tv_Cusmanager->RowCount(), 2);
    EXPECT_FALSE(page->b_cusmanager_ins->isEnabled());
    EXPECT_FALSE(page->b_cusmanager_upd->isEnabled());
    EXPECT_FALSE(page->b_cusmanager_del->isEnabled());
    EXPECT_TRUE(page->b_cusmanager_history->isEnabled());
}
