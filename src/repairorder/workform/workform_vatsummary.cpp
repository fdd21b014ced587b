// "Áfa összesítő" of the customer's and the insurer's sheets: the draft's VAT by rate as the
// invoice will state it, shown in place of the items; the items' buttons rest meanwhile.

#include "repairorder/workform/workform.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QBoxLayout>
#include <QGridLayout>

using namespace qiro::repairorder;

// Adds the hidden VAT grid and its switch button to one payer sheet. The sheet's page, item grid
// and kind must be set before the call; headRow moves on by one, so the caller's next head control
// lands below the button.
void Tworkform_frm::BuildVatSummary(TPayerSheetView &v, QBoxLayout *gridColumn, QGridLayout *headGrid, int &headRow)
{
    // Kind 1 takes slot 0 and the other kind slot 1. The members own the dataset and its source;
    // the view only borrows the pointer.
    const int slot = v.kind == 1 ? 0 : 1;
    m_vatSums[slot] = std::make_unique<TZRpcClientDBDataset>();
    v.vatSum = m_vatSums[slot].get();
    v.vatSum->Name = v.kind == 1 ? QStringLiteral("q_sumvat_custpay") : QStringLiteral("q_sumvat_inspay");
    m_vatSumSources[slot] = std::make_unique<TDataSource>();
    m_vatSumSources[slot]->SetDataSet(v.vatSum);
    v.vatGrid = WfGrid(v.page, v.kind == 1 ? "gd_sumvat_custpay" : "gd_sumvat_inspay", m_vatSumSources[slot].get(),
                       {{"name", WfText(2212738, "ÁFA kód")},
                        {"tax_rate", WfText(2212194, "ÁFA %")},
                        {"netto", WfText(2212193, "Nettó")},
                        {"vat", WfText(2212739, "ÁFA")},
                        {"brutto", WfText(2212187, "Bruttó")}});
    // Hidden from the start, because VatSummaryShown reads the state from this grid and the first
    // click must count as opening.
    v.vatGrid->hide();
    gridColumn->insertWidget(gridColumn->indexOf(v.grid) + 1, v.vatGrid, 1);
    v.vatSumButton = new TZButton(WfText(1011873, "Áfa összesítő"), v.grid->parentWidget());
    v.vatSumButton->setObjectName(v.kind == 1 ? QStringLiteral("b_custpay_vatsum") : QStringLiteral("b_inspay_vatsum"));
    v.vatSumButton->setAutoDefault(false);
    headGrid->addWidget(v.vatSumButton, headRow++, 1);
    if (v.kind == 1)
        connect(v.vatSumButton, &QPushButton::clicked, this, [this] { b_custpay_vatsumClick(); });
    else
        connect(v.vatSumButton, &QPushButton::clicked, this, [this] { b_inspay_vatsumClick(); });
}

void Tworkform_frm::b_custpay_vatsumClick()
{
    ToggleVatSummary(1);
}

void Tworkform_frm::b_inspay_vatsumClick()
{
    ToggleVatSummary(4);
}

// Uses isHidden, not isVisible: a grid opened on a tab that is not in front still counts as shown.
// A sheet without a VAT grid gives false.
bool Tworkform_frm::VatSummaryShown(int kind) const
{
    const TPayerSheetView &v = m_payerSheets[kind];
    return v.vatGrid && !v.vatGrid->isHidden();
}

void Tworkform_frm::ToggleVatSummary(int kind)
{
    TPayerSheetView &v = m_payerSheets[kind];
    if (!v.vatGrid)
        return;
    // The sums are fetched anew at each opening, so changes made to the draft since the last look
    // are included.
    if (!VatSummaryShown(kind)) {
        Tdata_mod *dm = WfDm();
        const bool roundAtEnd = dm && dm->GetSysParamFlag(QStringLiteral("invoice_tax_round_in_endofinvoice"));
        v.vatSum->LoadJsonResult(WfCall(QStringLiteral("InvoiceDocument.get_inv_prepired_vatsum"),
                                        {m_state.sheets[kind].tempHeadId, roundAtEnd ? QStringLiteral("Y") : QString()}));
        v.grid->hide();
        v.vatGrid->show();
        v.vatSumButton->setText(WfText(1003917, "Tételek"));
    } else {
        v.vatGrid->hide();
        v.grid->show();
        v.vatSumButton->setText(WfText(1011873, "Áfa összesítő"));
    }
    // Called last in both directions, once the grids have been swapped.
    make_inv_button_enable();
}
