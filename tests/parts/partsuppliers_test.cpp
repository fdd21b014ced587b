// The part suppliers against the reference server offscreen: the record goes back whole
// (what the dialog does not show stays), a brand listed twice is one row; a system-brand
// supplier is neither deleted nor moved to another brand; a restore that would double a
// live supplier is refused; the chooser gives the partner, Cancel the one passed in; a
// supplier typed but not chosen is looked up on leaving the field, not towards Cancel.

#include "../masterdata/registertestsupport.h"
#include "partnerleave.h"
#include "controls/zcomboedit.h"
#include "widgets/widgettestsupport.h"

#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/masterdata/partsuppliers.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>

using namespace registertest;
using qiro::test::pressKey;

namespace {

// Each test starts from three supplier rows that share partner 9891: 9891 is live without a brand,
// 9892 is a system row ('y') of brand 2, and 9893 is a deleted row with the same partner and empty
// brand as 9891.
class PartSuppliersTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (9891, 'Teszt Alkatrész Kft.')"));
        // Rows 9891 and 9893 agree in partner and brand and differ in the deleted mark, which is
        // what makes a restore of 9893 collide. Charge type 2 and margin 5 on row 9891 are there
        // so that a value lost in saving shows up.
        serverSql(QStringLiteral(
            "insert into part_suppliers (sup_id, name, supplier_id, brand_id, system_type, add_charge_type, "
            "margin_percent, deleted) values (9891, 'T', 9891, null, null, 2, 5, null), (9892, 'T', 9891, 2, 'y', "
            "1, 0, null), (9893, 'T', 9891, null, null, 1, 0, 'y')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
};

TEST_F(PartSuppliersTest, TheRecordGoesBackWholeAndASystemSupplierStays)
{
    // Each flag starts at the opposite of what is expected, so a handler that stops early fails
    // the checks at the end. An ASSERT inside a handler leaves only that lambda, not the test.
    bool systemDeletable = true, systemBrandEditable = true, restoreRefused = false;
    // The handler is set up before the opener is called, because the modal window holds that call
    // until it is closed. It therefore has to close the window itself.
    OnModal<Tpart_suppliers_frm> user([&](Tpart_suppliers_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 9892));
        systemDeletable = w->b_del_rec->isEnabled();
        OnModal<Tpart_suppliers_insupd_frm> view([&](Tpart_suppliers_insupd_frm *d) {
            systemBrandEditable = d->dbc_brand->isEnabled();
            d->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(view.answered());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 9891));
        OnModal<Tpart_suppliers_insupd_frm> dialog([&](Tpart_suppliers_insupd_frm *d) {
            // Only the fee is changed here. Charge type and margin must survive the save
            // untouched, which the query below checks as "2 5 7.5".
            d->ne_complain_fee->setValue(7.5);
            d->AddBrand(1);
            d->AddBrand(1);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        // The deleted twin may not come back beside the live one.
        w->cbx_deleted_too->click();
        // The row carries the deleted mark, so the box is ticked before the row is looked for.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 9893));
        // The answer is queued before the key press, since the question comes up while the key is
        // being handled. On a deleted row the Delete key asks about restoring, not deleting.
        dialogs.answerNext(mrYes);
        pressKey(w->tv, Qt::Key_Delete);
        restoreRefused = dialogs.messages().contains(
            QStringLiteral("A rekord nem állítható vissza, mert már van ilyen élő szállító!"));
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_part_suppliers"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(systemDeletable);
    EXPECT_FALSE(systemBrandEditable);
    EXPECT_TRUE(restoreRefused) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValues(QStringLiteral("select add_charge_type || ' ' || margin_percent || ' ' || complain_fee from "
                                          "part_suppliers where sup_id = 9891")),
              QStringList{QStringLiteral("2 5 7.5")});
    EXPECT_EQ(serverValues(QStringLiteral("select brand_id from part_supplier_brands where sup_id = 9891")),
              QStringList{QStringLiteral("1")});
    // The refused restore must also leave the stored mark as it was, not just show the message.
    EXPECT_EQ(serverValues(QStringLiteral("select deleted from part_suppliers where sup_id = 9893")),
              QStringList{QStringLiteral("y")});
}

TEST_F(PartSuppliersTest, ASupplierTypedButNotChosenIsLookedUpOnLeaving)
{
    bool towardsCancel = true, towardsNext = false;
    OnModal<Tpart_suppliers_frm> user([&](Tpart_suppliers_frm *w) {
        OnModal<Tpart_suppliers_insupd_frm> dialog([&](Tpart_suppliers_insupd_frm *d) {
            // Focus changes reach the fields only in an active window, and this test is about
            // leaving a field.
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            // The same typed text is left in two directions: towards Cancel no lookup may happen,
            // towards the fee field it must.
            LeaveTypedPartner(d->ce_supplier, d->btn_Cancel, d->ne_complain_fee,
                              QStringLiteral("T98 szállító"), towardsCancel, towardsNext);
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ASSERT_TRUE(
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_part_suppliers"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(towardsCancel);
    EXPECT_TRUE(towardsNext);
}

TEST_F(PartSuppliersTest, TheChooserGivesThePartnerAndCancelTheOnePassedIn)
{
    OnModal<Tpart_suppliers_frm> choose([&](Tpart_suppliers_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 9891));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    // The structure works both ways: the current supplier goes in, and the chosen partner's name
    // comes back in it.
    TPartSupplierChoice choice;
    choice.currentSupplierId = 6;
    EXPECT_EQ(TPartsServices::ChoosePartSupplier(choice), 9891);
    ASSERT_TRUE(choose.answered());
    // The name is the customer's, not the 'T' stored in the supplier row itself.
    EXPECT_EQ(choice.supplierName, QStringLiteral("Teszt Alkatrész Kft."));
    OnModal<Tpart_suppliers_frm> cancel([&](Tpart_suppliers_frm *w) { w->reject(); });
    // The same structure is used again, so this also needs the first, accepted choice to have left
    // currentSupplierId at 6.
    EXPECT_EQ(TPartsServices::ChoosePartSupplier(choice), 6);
    ASSERT_TRUE(cancel.answered());
}

TEST_F(PartSuppliersTest, AChooserKeyedByTheGuidOpensOnThatSupplier)
{
    // A second supplier, after the first in name order, that the caller knows only by its guid.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_guid) values (9894, 'Zárt Csavar Bt.', "
                             "'T-GUID-9894')"));
    serverSql(QStringLiteral("insert into part_suppliers (sup_id, name, supplier_id, brand_id, system_type, "
                             "add_charge_type, margin_percent, deleted) values (9894, 'T', 9894, null, null, 1, 0, null)"));
    QString focusedGuid;
    OnModal<Tpart_suppliers_frm> choose([&](Tpart_suppliers_frm *w) {
        // The focused row is read before anything is moved or chosen, so it shows where the
        // chooser opened by itself.
        focusedGuid = w->CurrentValue(QStringLiteral("CUS_GUID")).toString();
        w->reject();
    });
    TPartSupplierChoice choice;
    choice.currentSupplierGuid = QStringLiteral("T-GUID-9894");
    // Only the guid was filled in, so Cancel has no id to hand back and gives 0, even though the
    // guid did find its row.
    EXPECT_EQ(TPartsServices::ChoosePartSupplier(choice), 0);
    ASSERT_TRUE(choose.answered());
    EXPECT_EQ(focusedGuid, QStringLiteral("T-GUID-9894"));
}

} // namespace
