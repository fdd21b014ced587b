// The fields the parts store's dialogs need before they write are marked required from the
// moment the dialog is built: the mixed movement items' part, quantity, item type and
// receiving stock, the storno's stock, the site order's other site and line, the stockless
// order's type, the supplier part reference's number, description, group, unit and VAT code, the part supplier's partner,
// the customer part number's part, and the memo of a free-text proposal line (whose price
// is recommended).

#include "chooserfixture.h"

#include "controls/requiredfield.h"
#include "parts/buyorder/bordermemo.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/masterdata/customerparts.h"
#include "parts/masterdata/partsuppliers.h"
#include "parts/masterdata/supplierrefs.h"
#include "parts/store/vouchers/mixinitem.h"
#include "parts/store/vouchers/mixmovestorno.h"
#include "parts/store/vouchers/mixoutitem.h"
#include "parts/supply/siteorderitem.h"
#include "parts/supply/siteordervoucher.h"
#include "parts/supply/suporderitem1.h"

#include <functional>
#include <memory>

namespace {

class RequiredMarksTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
};

TEST_F(RequiredMarksTest, TheFieldsADialogNeedsAreMarkedRequired)
{
    TMixedMoveReceiptItem receipt;
    TMixedMoveIssueItem issue;
    TSiteOrderItemEdit siteLine;
    TOrderProposalItemEdit freeText;
    freeText.newItem = true;
    freeText.orderType = 14;
    const struct
    {
        const char *dialog;
        std::function<QWidget *()> make;
        QStringList fields;
    } cases[] = {
        {"mixed move receipt item", [&] { return new Tmix_in_item_frm(receipt); },
         {"ce_part", "ne_q", "dbc_booktype", "dbc_stock"}},
        {"mixed move issue item", [&] { return new Tmixmove_item_frm(issue); }, {"ce_part", "ne_q", "dbc_booktype"}},
        {"miscellaneous movement storno", [] { return new Tmix_move_storno_frm(); }, {"dbc_stock"}},
        {"site order voucher", [] { return new TSite_order_vou_frm(); }, {"dbc_other_site"}},
        {"site order item", [&] { return new Tsite_order_item_frm(siteLine); }, {"ce_part", "ne_q"}},
        {"stockless order memo", [] { return new Tborder_memo_frm(0); }, {"dbc_order_type"}},
        {"supplier part reference", [] { return new Tcusart_insupd_frm(); },
         {"e_artnumber", "e_description", "dbc_artgroup", "dbc_unit", "dbc_tax"}},
        {"part supplier", [] { return new Tpart_suppliers_insupd_frm(); }, {"ce_supplier"}},
        {"customer part number", [] { return new Tcus_art_insupd_frm(); }, {"ce_article"}},
        {"free-text proposal item", [&] { return new Tsup_order_item1_frm(freeText); }, {"m_memo"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::unique_ptr<QWidget> dialog(c.make());
        for (const QString &name : c.fields) {
            QWidget *field = dialog->findChild<QWidget *>(name);
            ASSERT_TRUE(field) << name.toStdString();
            TZCustomRequiredField *mark = GetRequiredField(field);
            EXPECT_TRUE(mark && mark->Required()) << name.toStdString();
        }
    }
    // A free-text line of the proposal has no part: its price is asked for, not demanded.
    Tsup_order_item1_frm proposal(freeText);
    QWidget *price = proposal.findChild<QWidget *>(QStringLiteral("ne_price"));
    ASSERT_TRUE(price);
    const TZCustomRequiredField *mark = GetRequiredField(price);
    EXPECT_TRUE(mark && mark->Recommended() && !mark->Required());
    // A line of an ordinary order type needs neither.
    TOrderProposalItemEdit ordinary;
    ordinary.newItem = true;
    ordinary.orderType = 1;
    Tsup_order_item1_frm plain(ordinary);
    const TZCustomRequiredField *memo = GetRequiredField(plain.findChild<QWidget *>(QStringLiteral("m_memo")));
    EXPECT_FALSE(memo && memo->Required());
}

} // namespace
