#pragma once
// The sales invoice window with the parts line editor against the reference server: a
// buyer of the test's own and a part with 9 in stock at store 1 of site 1, the
// administrator logged in with the parts area registered as at start, and the buyer
// chooser answering with that buyer.

#include "chooserfixture.h"

#include "invoicing/sell/sellform.h"
#include "parts/common/partsmodule.h"
#include "shell/datamod.h"

#include <QScopeGuard>
#include <QString>

#include <functional>

namespace partstest {

struct SellInvoicePart
{
    int id; // the buyer's, the part's and its stock row's
    const char *buyer, *partNumber, *partName;
    const char *sprintCode; // nullptr: not a Sprint part
};

class SellInvoiceWindowTest : public choosertest::ChooserSessionTest
{
protected:
    void seedBuyerAndPart(const SellInvoicePart &p)
    {
        const QString buyer = QString::fromUtf8(p.buyer);
        serverSql(QStringLiteral(
                      "insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                      "(%1, '%2', '9021', 'Győr', 'Baross út 14.')")
                      .arg(p.id)
                      .arg(buyer));
        serverSql(QStringLiteral(
                      "insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price, "
                      "sprint_code) values (%1, '%2', '%3', 1, 1, 3000, %4)")
                      .arg(p.id)
                      .arg(QString::fromUtf8(p.partNumber), QString::fromUtf8(p.partName),
                           p.sprintCode ? QStringLiteral("'%1'").arg(QString::fromUtf8(p.sprintCode))
                                        : QStringLiteral("NULL")));
        serverSql(
            QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, "
                           "location, storeprice) values (%1, %1, 1, 1, 1, 9, 'L%1', 1500)")
                .arg(p.id));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(Tdata_mod::Instance()->UserRightsText());
        RegisterPartsModule();
        m_savedChooser = Tsell_frm::BuyerChooser();
        m_chooserReplaced = true;
        Tsell_frm::BuyerChooser() = [buyer, id = p.id](QWidget *, int, QString &text) {
            text = buyer;
            return id;
        };
    }
    // The window closed without a question when the step that drives it ends.
    static auto closeWhenDone(Tsell_frm *w)
    {
        return qScopeGuard([w] {
            w->close_silently = true;
            if (w->isVisible())
                w->reject();
        });
    }
    void TearDown() override
    {
        if (m_chooserReplaced)
            Tsell_frm::BuyerChooser() = m_savedChooser;
        ChooserSessionTest::TearDown();
    }

private:
    std::function<int(QWidget *, int, QString &)> m_savedChooser;
    bool m_chooserReplaced = false;
};

} // namespace partstest
