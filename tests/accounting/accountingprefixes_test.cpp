// The accounting prefixes as the demo accountant, on a prefix the case adds itself: a new
// prefix without administrator, its text fixed afterwards, and deleting and restoring it
// with the administrator sent as 0.

#include "accountingsession.h"

#include "accounting/masterdata/accountingprefixes.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

using AccountingPrefixes = accountingtest::AccountingSession;

// The prefix window is modal, so its handler is set up before TModuleOpeners::Call opens it, and
// the dialogs inside are prepared the same way before the click or key that opens them. What the
// window shows is checked within the handler; what was sent is checked after it has closed.
TEST_F(AccountingPrefixes, ANewPrefixKeepsItsTextAndIsDeletedAndRestoredWithItsAdministratorAsZero)
{
    qiro::test::OnModal<Tfrm_prefix_karb> window([&](Tfrm_prefix_karb *w) {
        qiro::test::OnModal<Tfrm_prefix_INSUPD> added([&](Tfrm_prefix_INSUPD *d) {
            QTest::keyClicks(qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_prefix"))), QStringLiteral("TPX"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        ASSERT_TRUE(added.answered());
        // Locating the row also makes it the current one, which the Ctrl+Enter below and later the
        // delete button work on.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PREFIX_VALUE"), QStringLiteral("TPX")));
        qiro::test::OnModal<Tfrm_prefix_INSUPD> modified([&](Tfrm_prefix_INSUPD *d) {
            EXPECT_FALSE(d->Field(QStringLiteral("e_prefix"))->isEnabled());
            auto *owner = qobject_cast<QComboBox *>(d->Field(QStringLiteral("cmbxDolg")));
            // The owner is picked by the data of its entry, so the order of the list does not
            // matter; the name shown for it is checked after the dialog closes.
            owner->setCurrentIndex(owner->findData(12));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(modified.answered());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("K_UGYI_NEV")).toString(), QStringLiteral("Kiss Anna"));
        // The administrator is emptied on the server and the list read again, so that the deletion
        // starts from a row without one. The sent update must then carry 0 in its place.
        serverSql(QStringLiteral("update prefix set k_ugyi_id = null where prefix_value = 'TPX'"));
        w->RefreshList();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PREFIX_VALUE"), QStringLiteral("TPX")));
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // Deleting is a change of status: the row leaves the list but comes back, marked N, once
        // deleted rows are shown too.
        EXPECT_FALSE(w->LocateBy(QStringLiteral("PREFIX_VALUE"), QStringLiteral("TPX")));
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("PREFIX_VALUE"), QStringLiteral("TPX")));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("STATUS")).toString(), QStringLiteral("N"));
        dialogs.answerNext(mrOk);
        // On a deleted row the same button restores, which gives the third update, with status E.
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        w->close();
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_prefix_Karb"), {}, QStringLiteral("accounting"));
    ASSERT_TRUE(window.answered());
    const QList<accountingtest::Sent> sent = takeSent();
    const QList<QJsonObject> inserts = procedureCalls(sent, QStringLiteral("insert_prefix"));
    ASSERT_EQ(inserts.size(), 1);
    EXPECT_TRUE(inserts.first().value(QStringLiteral("pk_ugyi_id")).isNull());
    const QList<QJsonObject> updates = procedureCalls(sent, QStringLiteral("update_prefix"));
    ASSERT_EQ(updates.size(), 3);
    EXPECT_FALSE(updates.at(0).contains(QStringLiteral("pstatus")));
    EXPECT_EQ(updates.at(0).value(QStringLiteral("pprefix_value")).toString(), QStringLiteral("TPX"));
    EXPECT_EQ(updates.at(1).value(QStringLiteral("pstatus")).toString(), QStringLiteral("N"));
    EXPECT_EQ(updates.at(1).value(QStringLiteral("pk_ugyi_id")).toVariant().toInt(), 0);
    // A missing key would read as 0 as well, so its presence is checked separately from the value.
    EXPECT_TRUE(updates.at(1).contains(QStringLiteral("pk_ugyi_id")));
    EXPECT_EQ(updates.at(2).value(QStringLiteral("pstatus")).toString(), QStringLiteral("E"));
    EXPECT_EQ(serverValue(QStringLiteral("select acc_status from prefix where prefix_value = 'TPX'")),
              QStringLiteral("E"));
    // Index 1 is the second question asked, after the one about deleting.
    EXPECT_EQ(dialogs.messages().at(1),
              GetLangText(9200148, QStringLiteral("Biztosan vissza akarja állítani a kijelölt rekordot?")));
}

} // namespace
