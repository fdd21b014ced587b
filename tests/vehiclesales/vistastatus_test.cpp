// The manufacturer's order statuses against the reference server: a status without a
// description in the language asks for one before it is saved (codes and manufacturer's
// names stay read-only), and a user who may only look is stopped before the dialog.

#include "../vehicles/vhcsalesfixture.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/parameters/vhcparametersmodule.h"
#include "vehiclesales/parameters/vistastatus.h"

#include <QLineEdit>
#include <QtTest/QTest>

namespace {

using choosertest::OnModal;

// Works on one seeded status, 20981, inside a range of ids that the KeptRows objects cover in both
// tables. A test that needs more statuses should stay between 20981 and 20989.
class VistaStatusTest : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // Both KeptRows objects are created before the insert below, so they meet the tables
        // without the seeded row.
        m_keptNames = std::make_unique<qiro::test::KeptRows>(s_server->port(), QStringLiteral("params_name"),
                                                             QStringLiteral("table_id = 'VISTASTATUS' and record_id "
                                                                            "between 20981 and 20989"));
        m_keptRows = std::make_unique<qiro::test::KeptRows>(s_server->port(), QStringLiteral("vistastatus"),
                                                            QStringLiteral("vistastatus_id between 20981 and 20989"));
        // Only the status itself is inserted, with no row in params_name: that is what leaves it
        // without a description.
        serverSql(QStringLiteral("insert into vistastatus (vistastatus_id, vistastatus_code, vistastatus_defstr) values "
                                 "(20981, 'T9', 'T20V Rendelés törölve')"));
        RegisterVhcParameters();
        login();
    }
    void TearDown() override
    {
        // The base class finishes first, and only then are the kept rows released, in the reverse
        // order of their creation.
        VhcSalesSuite::TearDown();
        m_keptRows.reset();
        m_keptNames.reset();
    }
    std::unique_ptr<qiro::test::KeptRows> m_keptNames, m_keptRows;
};

TEST_F(VistaStatusTest, AStatusWithoutADescriptionAsksForOneAndKeepsItsCodeAndFactoryName)
{
    SetIsSuperUser(true);
    QStringList refusals;
    QString lockInfo;
    bool codeReadOnly = false, newHidden = false;
    // Two handlers are nested: the outer one works in the list, the inner one in the edit dialog.
    // The inner one must be in place before the key press that opens the dialog.
    OnModal<Tvistastatus_frm> window([&](Tvistastatus_frm *w) {
        newHidden = w->b_new_rec->isHidden() && w->b_del_rec->isHidden();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("VISTASTATUS_ID"), 20981));
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // The lock is read while the dialog is open, since it is the lock held during editing
            // that should name the record.
            lockInfo = serverValue(QStringLiteral("select info from lock_table where upper(table_name) = "
                                                  "'VISTASTATUS' and record_id = '20981'"));
            codeReadOnly = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_code")))->isReadOnly() &&
                           qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_factory_def")))->isReadOnly();
            // The first OK comes with the description still empty and must leave the dialog open.
            // The messages are copied at that point, so the later check sees just this refusal;
            // the second OK then saves the typed text.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.messages();
            QTest::keyClicks(qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description"))),
                             QStringLiteral("Rendeles torolve"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(dialog.answered());
        // The list must show the new description at once, without being opened again.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("Rendeles torolve"));
        w->close();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_vistastatus"), {}, QStringLiteral("vehicles")));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(newHidden);
    EXPECT_TRUE(codeReadOnly);
    // The status has no description yet: the lock names it by the manufacturer's name.
    EXPECT_EQ(lockInfo, QStringLiteral("VISTA státusz - T20V Rendelés törölve"));
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Description required!")});
    // The description is stored in params_name under language 1, while the code and the
    // manufacturer's name in vistastatus are still the seeded ones.
    EXPECT_EQ(serverValue(QStringLiteral("select v.vistastatus_code || '/' || v.vistastatus_defstr || '/' || "
                                         "p.description from vistastatus v join params_name p on p.record_id = "
                                         "v.vistastatus_id and p.table_id = 'VISTASTATUS' and p.lang_id = 1 where "
                                         "v.vistastatus_id = 20981")),
              QStringLiteral("T9/T20V Rendelés törölve/Rendeles torolve"));
}

// The list opens and the row can be found with the viewing right alone; the stop comes at the
// modify button, with one message.
TEST_F(VistaStatusTest, AViewerSeesTheListButIsStoppedBeforeTheDialog)
{
    SetUserRights(QStringLiteral("CAR_PARAMS_VIEW,"));
    bool dialogOpened = false;
    QStringList messages;
    OnModal<Tvistastatus_frm> window([&](Tvistastatus_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("VISTASTATUS_ID"), 20981));
        // No dialog is expected here. If one opens all the same, the handler rejects it, so the
        // test fails at the dialogOpened check instead of waiting for input.
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) { d->reject(); }, 1500);
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        dialogOpened = dialog.answered();
        messages = dialogs.messages();
        w->close();
    });
    ShowVistaStatuses();
    ASSERT_TRUE(window.answered());
    EXPECT_FALSE(dialogOpened);
    EXPECT_EQ(messages.size(), 1);
    // Besides the missing dialog, this makes sure that no update was sent to the server.
    EXPECT_TRUE(procedureCalls(QStringLiteral("UPDATE_VISTASTATUS")).isEmpty());
}

} // namespace
