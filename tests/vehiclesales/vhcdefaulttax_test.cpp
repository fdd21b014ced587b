// The default VAT parameters against the reference server: rows are only changed; the
// registration tax's VAT code is changeable for new-vehicle sales (sector 4) only but is
// sent back as stored elsewhere; without statistical numbers none is kept; and after a
// change the session's cached defaults of new vehicles hold the new code.

#include "../vehicles/vhcsalesfixture.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/parameters/vhcdefaulttax.h"
#include "vehiclesales/parameters/vhcparametersmodule.h"

#include <QComboBox>
#include <QtTest/QTest>

namespace {

using choosertest::OnModal;

// Opens the parameter window through the module opener and changes two rows in its edit dialog,
// one handler nested in the other. Row 20090 belongs to sector 5, where the registration tax's
// code is locked, and row 20080 to new vehicles, where it is free. SetUp gives both a known
// starting code, so every later difference comes from the dialog. The results are checked in the
// parameters sent, the stored row and the session's cached default.
class VhcDefaultTaxTest : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // The rows are taken over before the updates below, so what is kept is their content from
        // before the test.
        m_kept = std::make_unique<qiro::test::KeptRows>(s_server->port(), QStringLiteral("vhc_default_tax"),
                                                        QStringLiteral("agazat_id in (4, 5)"));
        // With this setting off the statistical number must be hidden in both the grid and the
        // dialog, and be sent as null.
        m_ksh = std::make_unique<qiro::test::FlagSetting>(s_server->port(), QStringLiteral("use_KSH"), false);
        // All three codes start with a value, so the test can tell them apart afterwards: the tax
        // goes from 1 to 4, the registration tax stays 3 and the statistical number 11 is dropped.
        serverSql(QStringLiteral("update vhc_default_tax set tax_id = 1, regtax_id = 3, ksh_id = 11 where agazat_id = 5 "
                                 "and vehicle_class_id = 0"));
        serverSql(QStringLiteral("update vhc_default_tax set tax_id = 1 where agazat_id = 4 and vehicle_class_id = 0"));
        RegisterVhcParameters();
        login();
        SetIsSuperUser(true);
    }
    void TearDown() override
    {
        VhcSalesSuite::TearDown();
        // Released here in the reverse order of their creation, not left to the destruction of the
        // fixture.
        m_ksh.reset();
        m_kept.reset();
    }
    static void choose(QComboBox *combo, int id)
    {
        // An id that is not in the box gives index -1, which clears the selection instead of
        // keeping the old one.
        combo->setCurrentIndex(combo->findData(id));
    }
    std::unique_ptr<qiro::test::KeptRows> m_kept;
    std::unique_ptr<qiro::test::FlagSetting> m_ksh;
};

TEST_F(VhcDefaultTaxTest, OnlySalesOfNewVehiclesChangeTheRegistrationTaxVatAndTheCacheFollowsAChange)
{
    // Each flag starts with the opposite of what is expected, so a handler that did not run cannot
    // pass.
    bool usedRegTaxLocked = false, newRegTaxFree = false, kshHidden = false, newRowsOffered = true;
    OnModal<Tvhc_default_tax_frm> window([&](Tvhc_default_tax_frm *w) {
        newRowsOffered = w->b_new_rec->isVisible() || w->b_del_rec->isVisible();
        kshHidden = !w->tv->ColumnByFieldName(QStringLiteral("KSH_NAME"))->Visible();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 20090));
        // This handler is set up inside the window's own, because the edit dialog opens while the
        // window is still modal.
        OnModal<TMasterEditDialog> used([&](TMasterEditDialog *d) {
            usedRegTaxLocked = !d->Field(QStringLiteral("cmbeREGTAX"))->isEnabled() &&
                               !d->Field(QStringLiteral("dblcmbAGAZAT"))->isEnabled();
            EXPECT_TRUE(d->Field(QStringLiteral("cmbeKSH"))->isHidden());
            choose(qobject_cast<QComboBox *>(d->Field(QStringLiteral("cmbeTAX"))), 4);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        // The first row is opened by key and the second by the button, so both ways into the
        // dialog are covered.
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(used.answered());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 20080));
        OnModal<TMasterEditDialog> fresh([&](TMasterEditDialog *d) {
            newRegTaxFree = d->Field(QStringLiteral("cmbeREGTAX"))->isEnabled();
            choose(qobject_cast<QComboBox *>(d->Field(QStringLiteral("cmbeTAX"))), 2);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(fresh.answered());
        w->close();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_default_tax"), {}, QStringLiteral("vehicles")));
    ASSERT_TRUE(window.answered());
    EXPECT_FALSE(newRowsOffered);
    EXPECT_TRUE(kshHidden);
    EXPECT_TRUE(usedRegTaxLocked);
    EXPECT_TRUE(newRegTaxFree);
    const QList<QJsonObject> updates = procedureCalls(QStringLiteral("UPDATE_VHC_DEFAULT_TAX"));
    // One call for each OK, in that order; the first belongs to row 20090.
    ASSERT_EQ(updates.size(), 2);
    // The locked field still takes part in the save: the stored 3 is sent back and not left out.
    EXPECT_EQ(updates.first().value(QStringLiteral("PREGTAX_ID")).toVariant().toInt(), 3);
    EXPECT_TRUE(updates.first().value(QStringLiteral("PKSH_ID")).isNull());
    // 4 is the code chosen, 3 the registration tax kept, and 0 stands for the statistical number,
    // which was 11 and is now null.
    EXPECT_EQ(serverValue(QStringLiteral("select tax_id || '/' || regtax_id || '/' || nvl(ksh_id, 0) from "
                                         "vhc_default_tax where id = 20090")),
              QStringLiteral("4/3/0"));
    // The cached default of new passenger cars is the new code without a new login.
    EXPECT_EQ(dm->VehicleDefaultVatId(0), 2);
}

} // namespace
