// Loading the chosen deal into the card: the data sets, the head loader, the card mode
// and the tools it opens, and the page-enter routines.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "documents/dot/dotdm.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/sessionrecords.h"
#include "vehiclesales/common/blinkingbutton.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QPalette>
#include <QTimer>
#include <QToolButton>
#include <QLabel>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace {

QVariant ncValue(const TDataSet *set, const char *field)
{
    if (!set || !set->Active() || set->RecordCount() == 0)
        return {};
    const TField *f = set->FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

QString ncString(const TDataSet *set, const char *field)
{
    return ncValue(set, field).toString();
}

void ncSetDate(TZDateEdit *edit, const QVariant &value)
{
    const QDateTime date = value.toDateTime();
    edit->SetDate(date.isValid() ? qiro::ToDateTime(date) : NoDate);
}

} // namespace

QString TfrmNcar::SelectedText(const char *field) const
{
    return ncString(qrySearch.get(), field);
}

QString TfrmNcar::SelectedBasicDataId() const
{
    return SelectedText("BASIC_DATA_ID");
}

void TfrmNcar::RefreshPriceData()
{
    LoadDealDataSets();
    LoadCardFields();
    LoadMediaAdvertisingLinks();
    LoadMediaRecommendationLinks();
    LoadFinancingMissingDocsLinked();
    LoadFinancingMissingDocsNotLinked();
    RefreshAccessories();
    LoadOptionLists();
    LoadDiscountSection();
    m_sideListsDeal = SelectedBasicDataId();
    FReloadDeal = false;
}

void TfrmNcar::LoadCardFields()
{
    const QScopedValueRollback<bool> loading(FLoading, true);
    LoadHeadFields();
    LoadSaleFields();
    LoadAdministrationFields();
    LoadFollowUpFields();
    LoadStorageAndCodeFields();
    LoadVistaFields();
    LoadPurchaseFields();
    LoadAccountingFields();
    // The deposits this deal was given are loaded only now.
    RecalcRemainingAmounts(true);
}

void TfrmNcar::LoadHeadFields()
{
    const TDataSet *d = qryData.get();
    const TDataSet *p = qryDataPrices.get();
    ceCustomer->setText(ncString(d, "CUSTOMER_NAME"));
    ceCustomer->SetCustomValue(ncValue(d, "CUSTOMER_ID").toInt());
    if (ceCustomer->CustomValue().toInt() > 0)
        DisplayCustomer(ceCustomer->CustomValue().toInt(), 0, ceCustomer, mCustomer, btnCustomerEvents);
    else
        mCustomer->clear();
    ceCustomer_contact->setText(ncString(d, "CUSTOMER_CONTACT_NAME"));
    ceCustomer_contact->SetCustomValue(ncValue(d, "CUSTOMER_CONTACT_ID").toInt());
    ebOwnOrderNumber->setText(ncString(d, "OWN_ORDER_NUMBER"));
    ebBrand->setText(ncString(d, "BRAND"));
    ebModel->setText(ncString(d, "MODEL"));
    ebModelYear->setText(ncString(d, "MODEL_YEAR"));
    ebModellev->setEditText(ncString(d, "MODEL_YEAR"));
    ebType->setText(ncString(d, "TYPE"));
    ebDesign->setText(ncString(d, "DESIGN"));
    ebMotorType->setText(ncString(d, "MOTORTYPE"));
    ebFactoryOrderNumber->setText(ncString(d, "FACTORY_ORDER_NUMBER"));
    ebLicPlateNumber->setText(ncString(d, "LIC_PLATE_NUM"));
    ebVIN->setText(ncString(d, "VIN_NUMBER"));
    ebMotorSerialNumber->setText(ncString(d, "MOTOR_SERIAL"));
    NcarSetLookupKey(dblcmbCustomerStatus, ncValue(d, "CUSTOMER_STATUS"));
    NcarSetLookupKey(dblcmbFactoryStatus, ncValue(d, "FACTORY_STATUS_ID"));
    ebVehicleClass->setText(ncString(d, "FAJTA_STR"));
    ebColor->setText(ncString(d, "COLOUR_DESC"));
    ebCarpet->setText(ncString(d, "CARPET_DESC"));
    ncSetDate(deLastModifyDate, ncValue(d, "LAST_MODIFICATION_DATE"));
    ebLastModifyUser->setText(ncString(d, "LAST_MODIFICATION_USR_NAME"));
    ebSiteCode->setText(ncString(d, "SITECODE"));
    NcarSetLookupKey(dblcmbSiteName, ncValue(d, "SITE_ID"));
    // The registration category stands on the follow-up tab but belongs to the head.
    if (auto *category = findChild<TZComboEdit *>(QStringLiteral("e_bmi_category"))) {
        category->setText(ncString(d, "BMI_MODEL_CATEGORY_DESC"));
        category->SetCustomValue(ncValue(d, "BMI_MODEL_CATEGORY").toInt());
    }
    // The engine type shows the gearbox and the drive beside it where the settings say;
    // the label names the parts in the order the settings add them.
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool gear = dm && dm->GetSysParamFlag(QStringLiteral("use_gear"));
    const bool drive = dm && dm->GetSysParamFlag(QStringLiteral("use_drive"));
    if (gear)
        ebMotorType->setText(ebMotorType->text() + QStringLiteral(" - ") + ncString(d, "GEAR"));
    if (drive)
        ebMotorType->setText(ebMotorType->text() + QStringLiteral(" - ") + ncString(d, "DRIVE"));
    if (gear || drive) {
        QStringList parts{GetLangText(1000712, QStringLiteral("Motortípus"))};
        if (gear)
            parts << GetLangText(1000716, QStringLiteral("Kerékhajtás"));
        if (drive)
            parts << GetLangText(1000724, QStringLiteral("Sebességváltó"));
        lbMotorType->setText(parts.join(QStringLiteral(" - ")));
    }
    const QList<QPair<TZCurrencyEdit *, const char *>> amounts = {
        {ceLIST_PRICE_BASE_NE, "LIST_PRICE_BASE_NE"},     {ceLIST_PRICE_BASE_BR, "LIST_PRICE_BASE_BR"},
        {ceLIST_PRICE_FULL_NE, "LIST_PRICE_FULL_NE"},     {ceLIST_PRICE_FULL_BR, "LIST_PRICE_FULL_BR"},
        {ceSELL_PRICE_BASE_NE, "SELL_PRICE_BASE_NE"},     {ceSELL_PRICE_BASE_BR, "SELL_PRICE_BASE_BR"},
        {ceREG_VAT_PRICE_NE, "REG_VAT_PRICE_NE"},         {ceREG_VAT_PRICE_BR, "REG_VAT_PRICE_BR"},
        {ceOPTIONS_LIST_PRICE_NE, "OPTIONS_LIST_PRICE_NE"}, {ceOPTIONS_LIST_PRICE_BR, "OPTIONS_LIST_PRICE_BR"},
        {ceACCESSORIES_PRICE_FULL_NE, "ACC_PRICE_FULL_NE"}, {ceACCESSORIES_PRICE_FULL_BR, "ACC_PRICE_FULL_BR"},
    };
    for (const auto &[edit, column] : amounts)
        edit->SetValue(ncValue(p, column).toDouble());
    ceDEPOSIT_PRICE_BR->SetValue(ncValue(p, "DEPOSIT_PRICE_BR").toDouble());
    // The sell currency's rate: 0 stored means the daily rate, shown as 1 in the home
    // currency and as today's rate in another.
    NcarSetLookupKey(dblcmbSellCurrency, ncValue(d, "SELL_CURRENCY_ID"));
    NcarSetLookupKey(dblcmbSellCurrencyUcar, ncValue(d, "SELL_CURRENCY_ID"));
    const double rate = ncValue(d, "SELL_CURRENCY_RATE").toDouble();
    cueSellCurrencyRate->SetValue(rate);
    cueSellCurrencyRateUcar->SetValue(rate);
    rbtnSellCurrencyRateDaily->setChecked(rate == 0);
    rbtnSellCurrencyRateFix->setChecked(rate != 0);
    rbtnSellCurrencyRateDailyUcar->setChecked(rate == 0);
    rbtnSellCurrencyRateFixUcar->setChecked(rate != 0);
    if (rate == 0) {
        const QScopedValueRollback<bool> daily(m_showingDailyRate, true);
        const int currency = dblcmbSellCurrency->currentData().toInt();
        if (currency <= 0 || !dm || currency == dm->DefaultCurrencyData().currency_id)
            cueSellCurrencyRate->SetValue(1);
        else
            cueSellCurrencyRate->SetValue(
                dm->GetCurrencyRate(currency, QStringLiteral("N"), false, dm->GetServerDateTime().date(), QString()));
    }
    // The full sell price is worked out from its parts in the sell currency.
    SetCurrencyLabels();
    RecalcSellPriceFull(true);
    SetPriceFormats();
    ncSetDate(deEXPECTED_RELEASE_DATE, ncValue(d, "EXPECTED_RELEASE_DATE"));
    aRendelo->setText(ncString(d, "ORDERING_USR_NAME"));
    ceORDERING_RESPONSIBLE_USR->setText(ncString(d, "ORDERING_RESPONSIBLE_USR_NAME"));
    ceORDERING_RESPONSIBLE_USR->SetCustomValue(ncValue(d, "ORDERING_RESPONSIBLE_USR_ID").toInt());
    eCAR_KEY_IDENTIFICATOR->setText(ncString(d, "CAR_KEY_IDENTIFICATOR"));
    aKM_WHEN_PURCHASING->SetValue(ncValue(d, "KM_WHEN_PURCHASING").toInt());
    aKM_WHEN_SELLING->SetValue(ncValue(d, "KM_WHEN_SELLING").toInt());
    ceSALESMAN_USR->setText(ncString(d, "SALESMAN_USR_NAME"));
    ceSALESMAN_USR->SetCustomValue(ncValue(d, "SALESMAN_USR_ID").toInt());
    cmbeADMINISTRATOR_USR->setText(ncString(d, "ADMINISTRATOR_USR_NAME"));
    cmbeADMINISTRATOR_USR->SetCustomValue(ncValue(d, "ADMINISTRATOR_USR_ID").toInt());
    aMemo->setPlainText(ncString(d, "MEGJEGYZES"));
    e_orbitno->setText(ncString(d, "ORBITNUMBER"));
    // A memo that is not empty (blanks count) is pointed at by its button.
    ShowMemoHint(!aMemo->toPlainText().isEmpty());
}

void TfrmNcar::ShowMemoHint(bool show)
{
    btnMemoNotEmpty->setVisible(show);
    // The button blinks red and black while it is shown.
    if (show) {
        timerMemoNotEmpty->start();
        return;
    }
    timerMemoNotEmpty->stop();
    btnMemoNotEmpty->setPalette(QPalette());
}

void TfrmNcar::timerMemoNotEmptyTimer()
{
    if (!btnMemoNotEmpty->isVisible())
        return;
    ToggleBlinkingButton(btnMemoNotEmpty);
}

void TfrmNcar::SetCardMode()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString ownSite = dm ? dm->OwnSiteData().code.trimmed() : QString();
    // Where the main window lets the user choose the site, every deal is the user's own.
    TMainForm *main = TMainForm::Instance();
    const bool siteSelector = main && main->e_site && main->e_site->isVisibleTo(main);
    FCardMode = qiro::vhc::NcarCardMode(siteSelector, SelectedText("SITECODE").trimmed() == ownSite,
                                        SelectedText("TRANSFERED_TO_OTHER_DEALER"), FCardMode);
}

void TfrmNcar::SetStockTypeForSale()
{
    if (FLoading)
        return;
    FStockType = qiro::vhc::NcarStockTypeForSale(ncString(qryData.get(), "NEW_USED_FLAG") == u"used",
                                                 ncValue(qryData.get(), "fajta").toInt(),
                                                 ncValue(qryData.get(), "STOCK_TYPE").toInt());
    MarkFieldChanged(46);
}

void TfrmNcar::ClearVehicleHead()
{
    timerOtherSiteLabel->stop();
    for (QLabel *label : {lbl_message_othersite, lbl_message_othersite2, lbl_message_othersite3})
        label->setVisible(false);
    for (TZEdit *e : {ebVIN, ebMotorSerialNumber, ebLicPlateNumber, ebFactoryOrderNumber})
        e->setEnabled(false);
    const QScopedValueRollback<bool> loading(FLoading, true);
    for (TZEdit *e : {ebOwnOrderNumber, ebBrand, ebModel, ebModelYear, ebType, ebDesign, ebMotorType,
                      ebFactoryOrderNumber, ebLicPlateNumber, ebVIN, ebMotorSerialNumber, ebVehicleClass, ebColor,
                      ebCarpet, ebLastModifyUser, ebSiteCode})
        e->clear();
    for (QComboBox *combo : {dblcmbFactoryStatus, dblcmbCustomerStatus, dblcmbSiteName})
        NcarSetLookupKey(combo, 0);
    ebModellev->setEditText(QString());
    if (auto *category = findChild<TZComboEdit *>(QStringLiteral("e_bmi_category"))) {
        category->clear();
        category->SetCustomValue(0);
    }
    deLastModifyDate->SetDate(NoDate);
}

void TfrmNcar::ShowBasicDataPanel(bool show)
{
    p_basic_data->setVisible(show);
    p_basic_data_button->setVisible(show);
    btnPanelBasicDataResize->setArrowType(Qt::UpArrow);
}

void TfrmNcar::btnPanelBasicDataResizeClick()
{
    const bool show = p_basic_data->isHidden();
    p_basic_data->setVisible(show);
    btnPanelBasicDataResize->setArrowType(show ? Qt::UpArrow : Qt::DownArrow);
}

void TfrmNcar::btnPanelBasicContainerResizeClick()
{
    const bool show = pBasicContainerPanel->isHidden();
    pBasicContainerPanel->setVisible(show);
    btnPanelBasicContainerResize->setArrowType(show ? Qt::UpArrow : Qt::DownArrow);
}

void TfrmNcar::cb_product_date_only_yearClick()
{
    dePRODUCT_DATE->SetDatePart(cb_product_date_only_year->isChecked() ? dpYear : dpAllParts);
}

void TfrmNcar::UpdateToolsForSelectedDeal()
{
    FNoSearchRow = !qrySearch->Active() || qrySearch->RecordCount() == 0;
    btnPurchase->setEnabled(!FNoSearchRow);
    if (!FNoSearchRow)
        SetCardMode();
    ApplyToolSet();
}

void TfrmNcar::MarkForReload()
{
    FReloadDeal = true;
    FResearchOnReturn = true;
}

void TfrmNcar::ShowSearchPage()
{
    const QScopedValueRollback<bool> loading(FLoading, true);
    PageControlMain->setCurrentWidget(PageCarSearch);
    // Back on the list, the view the user chose holds the focus.
    if (qrySearch->Active())
        FocusResultView();
    else if (dblcboxBrand_Search->isEnabled() && dblcboxBrand_Search->isVisibleTo(this) &&
             dblcboxBrand_Search->currentData().toInt() <= 0)
        dblcboxBrand_Search->setFocus();
    else
        eOwnOrderNumber_Search->setFocus();
    ShowBasicDataPanel(false);
    if (FResearchOnReturn) {
        RunSearch();
    } else if (qrySearch->Active() && qryData->Active()) {
        qrySearch->Locate(QStringLiteral("BASIC_DATA_ID"), ncValue(qryData.get(), "BASIC_DATA_ID"), 0);
    }
    FResearchOnReturn = false;
    ResetFieldChanges();
}

void TfrmNcar::ShowCardPage()
{
    if (!PageCarSale->isEnabled())
        return;
    CheckImporterDifference();
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        NcarFillLookup(dblcmbCustomerStatus,
                     SelectedText("NEW_USED_FLAG") == u"used"
                         ? QStringLiteral("select id, paramsname('UCAR_CUSTOMER_STATUS', NULL, id) description from "
                                          "ucar_customer_status order by id")
                         : QStringLiteral("select id, paramsname('NCAR_CUSTOMER_STATUS', NULL, id) description from "
                                          "ncar_customer_status order by id"));
        NcarFillLookup(dblcmbFactoryStatus,
                     QStringLiteral("select factory_status_id id, paramsname('factory_status', NULL, "
                                    "factory_status_id) description from factory_status where deleted is null "
                                    "order by description"));
        ResetFieldChanges();
        RefreshPriceData();
        LoadDealCardSections();
        AdjustCardPagesForDeal();
        LoadVistaSection();
        // Without a word processor the deal's documents are not made in it.
        if (!DotWordProcessorInstalled())
            for (QCheckBox *box : {cbGenerateDotContract, cbGenerateDotPrecontract, cbGenerateDotReleaseCertificate})
                box->setChecked(false);
    }
    setFieldsEnabledState();
    ShowBasicDataPanel(true);
    // The deal opens at its partners: the first of their fields the user can type in.
    for (QWidget *w = gbPartner->nextInFocusChain(); w && w != gbPartner && gbPartner->isAncestorOf(w);
         w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus();
            break;
        }
    WarnOverdueHandOver();
    ResetFieldChanges();
}
