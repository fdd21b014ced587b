// The stockless order memo against the reference server: the memo, the supplier order
// type with its add charge and the raised-price answer, the supplier field as the system
// flags say, and Cancel answering nothing.

#include "chooserfixture.h"

#include "controls/zcomboedit.h"
#include "parts/buyorder/bordermemo.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "shell/datamod.h"
#include "widgets/widgettestsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using choosertest::OnModal;

class BorderMemoTest : public choosertest::ChooserSessionTest
{
};

TEST_F(BorderMemoTest, TheMemoAnswersWithTheOrderTypeItsChargeAndTheRaisedPrice)
{
    serverSql(QStringLiteral("update system_params set num_value = 1 where code = 'default_sup_order_type'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    RegisterPartsModule();
    const QString charged =
        serverValue(QStringLiteral("select add_charge from order_type where order_type_id = 16"));
    struct Case
    {
        const char *what;
        int preset, pick;
        bool ok;
        int type;
        bool raised;
        double charge;
    };
    // The preset type is taken; the raised price only when the user picks a type other than 16.
    const Case cases[] = {{"preset kept", 16, 0, true, 16, false, charged.toDouble()},
                          {"default type kept", 0, 0, true, 1, false, 0},
                          {"type 1 picked", 16, 1, true, 1, true, 0},
                          {"cancelled", 0, 0, false, 0, false, 0}};
    for (const Case &c : cases) {
        bool typeShown = false, supplierShown = false, chargeShown = true;
        int shownType = -1;
        OnModal<Tborder_memo_frm> memo([&](Tborder_memo_frm *w) {
            typeShown = w->dbc_order_type->isVisibleTo(w);
            supplierShown = w->ce_supplier->isVisibleTo(w);
            shownType = w->dbc_order_type->currentData().toInt();
            w->e_memo->setFocus();
            qiro::test::typeText(w->e_memo, QStringLiteral("Sürgős, holnapra kell"));
            if (c.pick > 0)
                w->dbc_order_type->setCurrentIndex(w->dbc_order_type->findData(c.pick));
            chargeShown = w->ne_add_charge->isVisibleTo(w);
            QTest::mouseClick(c.ok ? w->b_ok : w->b_cancel, Qt::LeftButton);
        });
        TBuyerOrderMemo request;
        request.supplierOrderTypeId = c.preset;
        EXPECT_EQ(TPartsServices::EditBuyerOrderMemo(request), c.ok) << c.what;
        ASSERT_TRUE(memo.answered()) << c.what;
        EXPECT_TRUE(typeShown) << c.what;
        EXPECT_EQ(supplierShown, dm->GetSysParamFlag(QStringLiteral("sup_order_cus_enabled"))) << c.what;
        EXPECT_EQ(shownType, c.preset > 0 ? c.preset : 1) << c.what;
        if (!c.ok) {
            EXPECT_TRUE(request.memo.isEmpty()) << c.what;
            EXPECT_EQ(request.supplierOrderTypeId, 0) << c.what;
            continue;
        }
        EXPECT_EQ(request.memo, QStringLiteral("Sürgős, holnapra kell")) << c.what;
        EXPECT_EQ(request.supplierOrderTypeId, c.type) << c.what;
        EXPECT_EQ(request.raisedPrice, c.raised) << c.what;
        EXPECT_DOUBLE_EQ(request.addCharge, c.charge) << c.what;
        // The charge shows only for a type that has one.
        EXPECT_EQ(chargeShown, c.charge != 0) << c.what;
    }
}

// In the importer's own system the order goes to the importer's partner: the supplier is
// preset to it on showing and returned with the answer, also where the installation does
// not let the user choose a supplier per line.
TEST_F(BorderMemoTest, TheImportersSystemOrdersFromItsPartnerAlsoWithoutTheSupplierField)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (13158, 'Importőr Kft.')"));
    serverSql(QStringLiteral("delete from system_params where code = 'QDP_QDL_customer'"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value) values "
                             "(13158, 100, 'QDP_QDL_customer', 'N', 13158)"));
    serverSql(QStringLiteral("update system_params set num_value = 5 where code = 'SYSTEM_TYPE'"));
    struct Case
    {
        const char *what;
        bool field;
    };
    for (const Case &c : {Case{"with the supplier field", true}, Case{"without it", false}}) {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'sup_order_cus_enabled'")
                      .arg(c.field ? QStringLiteral("'y'") : QStringLiteral("null")));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
        bool shown = !c.field;
        OnModal<Tborder_memo_frm> memo([&](Tborder_memo_frm *w) {
            shown = w->ce_supplier->isVisibleTo(w);
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        TBuyerOrderMemo request;
        EXPECT_TRUE(TPartsServices::EditBuyerOrderMemo(request)) << c.what;
        ASSERT_TRUE(memo.answered()) << c.what;
        EXPECT_EQ(shown, c.field) << c.what;
        EXPECT_EQ(request.supplierId, 13158) << c.what;
    }
}

} // namespace
