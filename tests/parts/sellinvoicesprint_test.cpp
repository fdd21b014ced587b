// A Ford Sprint part on a sales invoice, through the sales invoice window and the parts
// line editor against the reference server: a new line's sale type starts from the buyer
// and the prefix, and a changed line opens with the type it was sold under.
#include "qtwait.h"
#include "sellinvoicewindow.h"
#include "widgets/widgettestsupport.h"

#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "parts/documents/saleline/sellitem.h"
#include "shell/moduleopeners.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using choosertest::OnModal;

namespace {

constexpr int kSiBuyer = 41131, kSiPart = 41131;

class SellInvoiceSprintTest : public partstest::SellInvoiceWindowTest
{
protected:
    void SetUp() override
    {
        SellInvoiceWindowTest::SetUp();
        seedBuyerAndPart({kSiBuyer, "T41 Számla Sprint Bt.", "T41-SZSPRINT", "Számla Sprint cikk", "F"});
    }
};

// A new part line's Sprint sale type starts at 2 for a buyer of the exceptional customer
// type, at 3 under a prefix whose sales need not go to Sprint, else at 1, and may be
// changed; the written line opens again with the type it carries.
TEST_F(SellInvoiceSprintTest, ASprintPartsSaleTypeStartsFromTheBuyerAndThePrefixAndTheLineKeepsIt)
{
    const struct
    {
        const char *what;
        bool exceptional, notToSprint;
        int expected;
    } cases[] = {{"plain buyer", false, false, 1},
                 {"exceptional buyer", true, false, 2},
                 {"prefix not sent to Sprint", false, true, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        serverSql(QStringLiteral("delete from customer_manager where cus_id = %1").arg(kSiBuyer));
        if (c.exceptional)
            serverSql(QStringLiteral(
                          "insert into customer_manager (id, cus_id, custype_id) values (41131, %1, 161)")
                          .arg(kSiBuyer));
        serverSql(QStringLiteral("update prefix set sprint_not_need = %1 where prefix_value = 'SZ'")
                      .arg(c.notToSprint ? QStringLiteral("'y'") : QStringLiteral("null")));
        int newType = -1, lineType = -1;
        bool newShown = false, newEditable = false, lineShown = false, lineEditable = false, added = false;
        OnModal<Tsell_frm> form([&](Tsell_frm *w) {
            const auto closeLeftOpen = closeWhenDone(w);
            QTest::mouseClick(w->cb_customerButton, Qt::LeftButton);
            ASSERT_GE(w->cdb_itemtype->findData(1), 0);
            w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(1));
            {
                OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
                    d->ce_part->setFocus();
                    qiro::test::typeText(d->ce_part, QStringLiteral("T41-SZSPRINT"));
                    QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
                    newShown = d->dbc_sprint_sale_type->isVisibleTo(d);
                    newType = d->dbc_sprint_sale_type->KeyValue().toInt();
                    newEditable = d->dbc_sprint_sale_type->isEnabled();
                    d->ne_q->SetValue(1);
                    QTest::mouseClick(d->bOk, Qt::LeftButton);
                    added = !d->isVisible();
                    if (d->isVisible())
                        d->reject();
                });
                QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
            }
            if (!added)
                return;
            OnModal<Tsell_item_frm> change([&](Tsell_item_frm *d) {
                lineShown = d->dbc_sprint_sale_type->isVisibleTo(d);
                lineType = d->dbc_sprint_sale_type->KeyValue().toInt();
                lineEditable = d->dbc_sprint_sale_type->isEnabled();
                d->reject();
            });
            w->tv_items->setFocus();
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        });
        int invoiceId = 0;
        ShowSellInvoice(nullptr, 0, invoiceId, QStringLiteral("SZ"), true, true, false, false, true, false, 0,
                        false, false, QString());
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(added) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(newShown);
        EXPECT_EQ(newType, c.expected);
        EXPECT_TRUE(newEditable);
        EXPECT_TRUE(lineShown);
        EXPECT_EQ(lineType, c.expected);
        EXPECT_TRUE(lineEditable);
        EXPECT_EQ(
            serverValue(QStringLiteral("select sprint_sale_type_id from move_temp_item where art_id = %1 and "
                                       "deleted is null order by temp_id desc limit 1")
                            .arg(kSiPart)),
            QString::number(c.expected));
    }
}

} // namespace
