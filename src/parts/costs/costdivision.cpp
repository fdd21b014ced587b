/*
 * Totals and edits the shares a supplier invoice line is divided into, with the server's temporary
 * tables as their one store. Each editing function runs its window modally and returns the
 * window's own total when it is accepted; on cancel the cost functions read the server again,
 * while the claim function hands back the amount it was given. The total functions sum the tables
 * by stored item id, temporary id or both. The remaining two write rows under a progress window
 * and fill a brand box from the session's data.
 */
#include "parts/costs/costdivision.h"

#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/costs/receitemdivide.h"
#include "parts/costs/termsedit.h"
#include "parts/costs/vhcclaimdivide.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QStringList>

using qiro::Decimal;
using namespace qiro::masterdata;

namespace {

Decimal cdSum(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    // The queries name their sum s, and the server returns unquoted names in upper case, hence the
    // lookup by S.
    return Decimal::FromVariant(RegisterQueryRow(sql, params).value(QStringLiteral("S")));
}

} // namespace

Decimal AllocatedTermsTotal(int storedItemId, int tempId)
{
    // A null id in a row counts as 0, so a line with no stored item and temporary id 7 is asked
    // for as 0 and 7 and finds the rows holding null and 7.
    return cdSum(
        QStringLiteral("select nvl(sum(value), 0) s from terms_temp where nvl(invitem_id, 0) = :i and "
                       "nvl(temp_id, 0) = :t"),
        {{QStringLiteral("i"), storedItemId}, {QStringLiteral("t"), tempId}});
}

Decimal ClaimDivisionTotal(int storedItemId, int tempId)
{
    // Costs count against claims, as the division window totals them.
    return cdSum(
        QStringLiteral(
            "select nvl(sum(d.netto_price * vhc_claim_pck.get_vhc_claim_type_sign(c.claim_type_id)), "
            "0) s from vhc_claim_divide_temp d left join vhc_claim c on c.claim_id = d.claim_id "
            "where nvl(d.invitem_id, 0) = :i and nvl(d.move_temp_item_id, 0) = :t"),
        {{QStringLiteral("i"), storedItemId}, {QStringLiteral("t"), tempId}});
}

Decimal ReceiptItemDividedTotal(int tempId)
{
    return cdSum(QStringLiteral("select nvl(sum(value), 0) s from receitem_divide_temp where temp_id = :t"),
                 {{QStringLiteral("t"), tempId}});
}

Decimal DivideReceiptItemCost(QWidget *owner, const TReceiptItemDivision &division)
{
    Treceitem_divide_frm window(division, owner ? owner : QApplication::activeWindow());
    if (window.exec() == QDialog::Accepted)
        return window.Divided();
    // Shares already on the server outlive a cancelled window, so their sum is read again.
    return ReceiptItemDividedTotal(division.tempId);
}

Decimal DivideVehicleClaims(QWidget *owner, const TVehicleClaimDivision &division)
{
    TfrmVhcClaimDivide window(division, owner ? owner : QApplication::activeWindow());
    if (window.exec() == QDialog::Accepted)
        return window.Divided();
    // Cancelled: the line keeps its value.
    return division.amount;
}

Decimal EditCostAllocationTerms(QWidget *owner, int headId, int storedItemId, int tempId,
                                const Decimal &value, bool editable)
{
    Tterms_edit_frm window(headId, storedItemId, tempId, value, editable,
                           owner ? owner : QApplication::activeWindow());
    if (window.exec() == QDialog::Accepted)
        return window.Allocated();
    // Cancelled: what the server holds, so that nothing unsaved counts as allocated.
    return AllocatedTermsTotal(storedItemId, tempId);
}

void WriteDivisionRows(QWidget *owner, int count, const std::function<void(int row)> &writeRow)
{
    // Leaving here also keeps the division by count below away from zero.
    if (count <= 0)
        return;
    Tfrm_Connecting wait(owner);
    // The wait window must not take the activation, or the focus would leave the window that is
    // saving.
    wait.setAttribute(Qt::WA_ShowWithoutActivating);
    wait.Label2->setText(GetLangText(1005172, QStringLiteral("Adatok mentése...")));
    wait.ZProgressBar1->setRange(0, 100);
    wait.show();
    for (int i = 0; i < count; ++i) {
        writeRow(i);
        // Integer division: three rows move the bar to 33, 66 and 100.
        wait.ZProgressBar1->setValue((i + 1) * 100 / count);
        // Repainted between the calls; what the user types waits for the end.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    wait.hide();
}

void FillSessionBrands(QComboBox *box)
{
    QList<QVariantMap> brands;
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        if (TDataSource *source = lookups->GetSystemBrandsDS(0); source && source->DataSet()) {
            TDataSet *ds = source->DataSet();
            const TField *id = ds->FindField(QStringLiteral("BRAND_ID"));
            const TField *name = ds->FindField(QStringLiteral("BRAND"));
            // If either field is missing the loop ends at once and the box is filled from an empty
            // list.
            for (int row = 0; id && name && row < ds->RecordCount(); ++row)
                brands.append({{QStringLiteral("BRAND_ID"), ds->ValueAt(row, id)},
                               {QStringLiteral("BRAND"), ds->ValueAt(row, name)}});
        }
    qiro::invoicing::FillComboFromRows(box, brands, "BRAND_ID", "BRAND", true);
}
