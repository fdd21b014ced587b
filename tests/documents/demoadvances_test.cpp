// The demo's invoicing users make an advance invoice where they make their other sales
// invoices: the outgoing invoice prefixes the invoice window offers them hold the sales
// advance prefix, and choosing it passes the check of the invoice type's right.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "documents/prefixes/prefixchooser.h"

#include <QTest>

using namespace choosertest;

namespace {

class DemoAdvancesTest : public ChooserSessionTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override
    {
        return qiro::test::DemoAsRunMakesIt();
    }
};

} // namespace

TEST_F(DemoAdvancesTest, TheInvoicingUsersAreOfferedTheSalesAdvancePrefixAndMayTakeIt)
{
    for (const char *user : {"kissa", "vargae"}) {
        SCOPED_TRACE(user);
        login(QString::fromLatin1(user), qiro::test::DemoRunPassword());
        QStringList listed;
        OnModal<TPrefix_chose_frm> answer([&](TPrefix_chose_frm *d) {
            int advance = -1;
            for (int r = 0; r < d->tv->RowCount(); ++r) {
                listed << d->tv->CellText(r, 0);
                if (listed.last() == u"ESZ")
                    advance = r;
            }
            if (advance < 0) {
                d->done(QDialog::Rejected);
                return;
            }
            d->tv->SetFocusedRowIndex(advance);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        // The outgoing kinds the invoice search's "Új" offers on this installation.
        const QString kinds =
            InvoiceTypesOfDirection(2, dm->GetSysParamFlag(QStringLiteral("deposit_with_vat")), 0);
        int prefixId = 0, movementType = 0, payType = 0, invoiceType = 0;
        QString receipt;
        const QString prefix =
            ChoosePrefixForInvTypes(3, 2, kinds, prefixId, movementType, payType, invoiceType, receipt);
        EXPECT_TRUE(answer.answered());
        EXPECT_TRUE(listed.contains(QStringLiteral("ESZ"))) << listed.join(u',').toStdString();
        EXPECT_EQ(prefix, QStringLiteral("ESZ")) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(invoiceType, 5);
        // The sales invoice the advance is written on asks the same type's right.
        EXPECT_TRUE(dm->CheckRecordRight(QStringLiteral("INV_TYPE"), invoiceType, false));
    }
}
