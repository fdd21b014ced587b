// The dead-stock exchange parameters against the reference server: a set is read and
// written back; without the dead-stock exchange the send scope stays hidden and is
// written as 0; a brand other than Ford hides the choice of dealers but keeps its index.

#include "chooserfixture.h"

#include "controls/zgrid.h"
#include "parts/common/partsmodule.h"
#include "parts/registers/stocksnapshot.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using choosertest::OnModal;

namespace {

class StockSnapshotTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The set's name in ssc_field_value is how editSet finds its row again, and its id is the
        // key of the criteria row written there.
        serverSql(QStringLiteral("insert into saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, "
                                 "ssc_field_value, user_id) values ('q8962000-0000-4000-8000-000000089620', 142, 0, "
                                 "null, 'Zz teszt börze', 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    // Runs the window on the test's set with the brand and stored values given.
    QStringList editSet(int brand, const QString &stored, const std::function<void(Tstock_snapshot_frm *)> &change)
    {
        // A test may call this more than once with the same id, so the row of the earlier call
        // goes first.
        serverSql(QStringLiteral("delete from stock_snapshot_criteria where ssc_id like 'q89620%'"));
        // The stored text carries the last four values, comma separated, in the order in which the
        // read-back at the end of this method joins them.
        serverSql(QStringLiteral("insert into stock_snapshot_criteria values ('q8962000-0000-4000-8000-000000089620', "
                                 "10821, %1, %2)")
                      .arg(brand)
                      .arg(stored));
        QStringList seen;
        // exec() blocks, so the steps of the user are set up beforehand and run once the window is
        // open.
        OnModal<Tstock_snapshot_frm> user([&](Tstock_snapshot_frm *w) {
            for (int row = 0; row < w->tv->RowCount(); ++row)
                if (w->tv->CellText(row, 0) == QStringLiteral("Zz teszt börze"))
                    w->tv->SetFocusedRowIndex(row);
            // The three digits tell whether the send scope and the choice of dealers are shown and
            // whether OK is enabled. isHidden() reads the widget's own state, whatever its parents
            // do.
            seen << w->dbc_dest->currentText() + u'|' + w->dbc_brand->currentText() + u'|' +
                        QString::number(!w->rgrp_send_storetype->isHidden()) +
                        QString::number(!w->grp_receive_dest_type->isHidden()) +
                        QString::number(w->b_ok->isEnabled());
            // The order counts: Modify opens the set for editing, change() then clicks the
            // choices, and OK writes them. "10" afterwards means that Modify is available again
            // and OK is not.
            QTest::mouseClick(w->b_modify, Qt::LeftButton);
            change(w);
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
            seen << QString::number(w->b_modify->isEnabled()) + QString::number(w->b_ok->isEnabled());
            // Saving leaves the window open; without this exec() would not return.
            w->reject();
        });
        Tstock_snapshot_frm window;
        window.loadSets();
        window.exec();
        EXPECT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
        seen << serverValue(QStringLiteral("select destination || '|' || brand_id || '|' || send_only_deadstok || "
                                           "sent_only_to_qiro_user || receive_only_deadstok || receive_from_qiro_user "
                                           "from stock_snapshot_criteria where ssc_id like 'q89620%'"));
        return seen;
    }
};

TEST_F(StockSnapshotTest, WithTheExchangeTheSendScopeIsShownAndWritten)
{
    const auto reload = [] { Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("hospice"), 0, 0, true); };
    // A dash stands for null, so that the restore below can tell an absent flag from a text and
    // write null back without quotes.
    const QString before = serverValue(QStringLiteral("select nvl(flag, '-') from system_params where code = 'hospice'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'hospice'"));
    reload();
    // The flag belongs to the server's shared parameters, so it is put back on each way out of the
    // test, and the data module then reads it again.
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'hospice'")
                      .arg(before == QStringLiteral("-") ? QStringLiteral("null") : u'\'' + before + u'\''));
        reload();
    });
    EXPECT_EQ(editSet(1, QStringLiteral("1, 1, 0, 1"),
                      [](Tstock_snapshot_frm *w) {
                          // The stored scopes are 1, 1, 0, 1. This click sets the second to 0 and
                          // the others go back as read, which gives "1001".
                          QTest::mouseClick(w->findChild<QRadioButton *>(QStringLiteral("grp_dest_type_0")),
                                            Qt::LeftButton);
                      }),
              (QStringList{QStringLiteral("Ford dealer hálózat|FORD|110"), QStringLiteral("10"),
                           QStringLiteral("10821|1|1001")}));
}

TEST_F(StockSnapshotTest, WritesTheReceiveChoicesAndZeroForTheHiddenSendScope)
{
    // Without the dead-stock exchange of this installation.
    const auto reload = [] { Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("hospice"), 0, 0, true); };
    const QString before = serverValue(QStringLiteral("select nvl(flag, '-') from system_params where code = 'hospice'"));
    // The row is changed by SQL, past the data module, so reload() has to follow before the window
    // is opened.
    serverSql(QStringLiteral("update system_params set flag = null where code = 'hospice'"));
    reload();
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'hospice'")
                      .arg(before == QStringLiteral("-") ? QStringLiteral("null") : u'\'' + before + u'\''));
        reload();
    });
    // Ford: the choice of dealers to receive from is shown; the send scope is not, and goes
    // back as 0.
    EXPECT_EQ(editSet(1, QStringLiteral("1, 1, 1, 0"),
                      [](Tstock_snapshot_frm *w) {
                          // Stored are 1, 1, 1, 0. The two clicks turn the receive values into 0
                          // and 1, and the hidden send scope is written as 0, 0, which gives
                          // "0001".
                          QTest::mouseClick(w->findChild<QRadioButton *>(QStringLiteral("rgrp_receive_storetype_0")),
                                            Qt::LeftButton);
                          QTest::mouseClick(w->findChild<QRadioButton *>(QStringLiteral("grp_receive_dest_type_1")),
                                            Qt::LeftButton);
                      }),
              (QStringList{QStringLiteral("Ford dealer hálózat|FORD|010"), QStringLiteral("10"),
                           QStringLiteral("10821|1|0001")}));
    // Another brand hides the choice of dealers; its index is written as it was read.
    EXPECT_EQ(editSet(2, QStringLiteral("0, 0, 0, 1"),
                      [](Tstock_snapshot_frm *w) {
                          // With brand 2 both groups are hidden, hence "000" in the state. The
                          // click sets the third value to 1, and the fourth stays the 1 that was
                          // stored: "0011".
                          QTest::mouseClick(w->findChild<QRadioButton *>(QStringLiteral("rgrp_receive_storetype_1")),
                                            Qt::LeftButton);
                      }),
              (QStringList{QStringLiteral("Ford dealer hálózat|KIA|000"), QStringLiteral("10"),
                           QStringLiteral("10821|2|0011")}));
}

} // namespace
