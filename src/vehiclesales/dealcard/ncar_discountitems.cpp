// The deal card's discount items, where the installation works with them: the frame on its
// own sale tab, loaded with the shown deal; items change only while the deal is free,
// reserved or pre-contracted at the own site. Before a change the card's edits are saved;
// after one the card reads the deal again (its prices follow the discounts).

#include "vehiclesales/dealcard/ncarform.h"

#include "base/langtext.h"
#include "controls/zextctrls.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehiclesales/core/ncartools.h"
#include "vehiclesales/discounts/vhcdiscountframe.h"

#include <QVBoxLayout>

void TfrmNcar::buildDiscountItemsFrame()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("use_vhc_discount_items")))
        return;
    ts_discount_new = new QWidget(pcSales);
    ts_discount_new->setObjectName(QStringLiteral("ts_discount_new"));
    new QVBoxLayout(ts_discount_new);
    pcSales->insertTab(pcSales->indexOf(ts_discount) + 1, ts_discount_new,
                       GetLangText(2204168, QStringLiteral("Engedmények")));
    // The items stand in for the three discounts of the discount page.
    pcSales->setTabVisible(pcSales->indexOf(ts_discount), false);
    m_discountFrame = TfrmVhcDiscountFrame::CreateFrame(
        this, ts_discount_new,
        [this](bool save) { FrameBeforeChange(save); },
        [this](bool reloadHost, bool reloadDiscounts) { FrameAfterChange(reloadHost, reloadDiscounts); },
        false, false);
}

void TfrmNcar::LoadDiscountSection()
{
    if (!m_discountFrame)
        return;
    const auto valueOf = [](const TDataSet *set, const char *field) {
        const TField *f = set->Active() && set->RecordCount() > 0 ? set->FindField(QLatin1String(field)) : nullptr;
        return f ? f->Value() : QVariant();
    };
    const auto value = [&](const char *field) { return valueOf(qryData.get(), field); };
    const bool open = qiro::vhc::NcarSectionEditable(qiro::vhc::TNcarSectionRule::UpToPreContractOwn,
                                                     StoredDealState(), !value("OWNSITE").toString().isEmpty());
    const QVariant decimals = value("SELL_CURRENCY_DEC");
    m_discountFrame->LoadForDeal(SelectedBasicDataId(), decimals.isNull() ? 2 : decimals.toInt(),
                                 valueOf(qryDataPrices.get(), "LIST_PRICE_FULL_NE").toDouble(),
                                 valueOf(qryDataPrices.get(), "LIST_PRICE_FULL_BR").toDouble(), open,
                                 open);
}
