// The deal card's main pages beside the search and the card: the financial data, the
// profit analysis, sending the deal to another site, requesting it from one, and the
// reports; what the selected row allows of them, and the help page of each.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/sessionrecords.h"
#include "shell/shareddatamod.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QVBoxLayout>

#include <iterator>

namespace {

QWidget *npPage(TZPageControl *pages, const char *name, int id, const char *caption)
{
    auto *page = new QWidget(pages);
    page->setObjectName(QLatin1String(name));
    pages->addTab(page, GetLangText(id, QString::fromUtf8(caption)));
    new QVBoxLayout(page);
    return page;
}

// A frame of a later area stands on its page as a label saying it is missing.
QLabel *npNotAvailable(QWidget *parent, const char *name, const QString &area)
{
    auto *label = new QLabel(TModuleOpeners::NotAvailableText({area}), parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    parent->layout()->addWidget(label);
    return label;
}

QVariant npValue(const TDataSet *set, const char *field)
{
    if (!set || !set->Active() || set->RecordCount() == 0)
        return {};
    const TField *f = set->FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

} // namespace

void TfrmNcar::buildMainPages()
{
    PagePenzugy = npPage(PageControlMain, "PagePenzugy", 0, "Pénzügyi adatok");
    PageMerleg = npPage(PageControlMain, "PageMerleg", 0, "Nyereség analitika");
    pctrlPageMerleg = new TZPageControl(PageMerleg);
    pctrlPageMerleg->setObjectName(QStringLiteral("pctrlPageMerleg"));
    PageMerleg->layout()->addWidget(pctrlPageMerleg);
    PageMerleg_new = npPage(pctrlPageMerleg, "PageMerleg_new", 0, "Analitika");
    npNotAvailable(PageMerleg_new, "lAnalyticsNotAvailable", QStringLiteral("vehicle analytics"));

    PageCarSendToSite = npPage(PageControlMain, "PageCarSendToSite", 0, "Karton átadás");
    ebSendToSiteConfirmation = new TZEdit(PageCarSendToSite);
    ebSendToSiteConfirmation->setObjectName(QStringLiteral("ebSendToSiteConfirmation"));
    PageCarSendToSite->layout()->addWidget(new QLabel(GetLangText(0, QStringLiteral("Megerősítés")), PageCarSendToSite));
    PageCarSendToSite->layout()->addWidget(ebSendToSiteConfirmation);
    npNotAvailable(PageCarSendToSite, "lSendToSiteNotAvailable", QStringLiteral("vehicle sales: site moves"));
    static_cast<QVBoxLayout *>(PageCarSendToSite->layout())->addStretch();

    PageCarRequest = npPage(PageControlMain, "PageCarRequest", 0, "Karton átkérés");
    ebRequestConfirmation = new TZEdit(PageCarRequest);
    ebRequestConfirmation->setObjectName(QStringLiteral("ebRequestConfirmation"));
    lbl_atker_hint = new QLabel(PageCarRequest);
    lbl_atker_hint->setObjectName(QStringLiteral("lbl_atker_hint"));
    lbl_atker_hint->setVisible(false);
    PageCarRequest->layout()->addWidget(lbl_atker_hint);
    PageCarRequest->layout()->addWidget(new QLabel(GetLangText(0, QStringLiteral("Megerősítés")), PageCarRequest));
    PageCarRequest->layout()->addWidget(ebRequestConfirmation);
    npNotAvailable(PageCarRequest, "lRequestNotAvailable", QStringLiteral("vehicle sales: site moves"));
    static_cast<QVBoxLayout *>(PageCarRequest->layout())->addStretch();

    PageListak = npPage(PageControlMain, "PageListak", 0, "Riportok");
    pctrlReportMain = new TZPageControl(PageListak);
    pctrlReportMain->setObjectName(QStringLiteral("pctrlReportMain"));
    PageListak->layout()->addWidget(pctrlReportMain);
    tsDot_service = npPage(pctrlReportMain, "tsDot_service", 0, "Dokumentumok");
    npNotAvailable(tsDot_service, "lDocumentsNotAvailable", QStringLiteral("vehicle sales: deal documents"));
    tsPrintHist = npPage(pctrlReportMain, "tsPrintHist", 0, "Nyomtatott riportok");
    npNotAvailable(tsPrintHist, "lPrintHistNotAvailable", QStringLiteral("vehicle sales: deal documents"));

    // The customer settlement where the installation settles deals with the customer.
    Tdata_mod *dm = Tdata_mod::Instance();
    pcSales->setTabVisible(pcSales->indexOf(ts_accounting),
                           dm && dm->GetSysParamFlag(QStringLiteral("vhc_accounting_enabled")));

    // The other pages open from a deal; the search shows them by its selected row.
    for (QWidget *page : {PagePenzugy, PageMerleg, PageCarSendToSite, PageCarRequest})
        PageControlMain->setTabVisible(PageControlMain->indexOf(page), false);
}

void TfrmNcar::ApplyToolSet()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool ownSite = dm && SelectedText("SITECODE").trimmed() == dm->OwnSiteData().code.trimmed();
    FToolSet = qiro::vhc::NcarToolSet(!FNoSearchRow, FOpenedForOrder, FOpenPage, FCardMode,
                                      SelectedText("CUSTOMER_STATUS").toInt(), ownSite);
    btnDatas->setEnabled(FToolSet.datas);
    PageCarSale->setEnabled(FToolSet.saleEnabled);
    const auto show = [this](QWidget *page, bool visible) {
        PageControlMain->setTabVisible(PageControlMain->indexOf(page), visible);
    };
    show(PageCarSearch, FToolSet.tabSearch);
    show(PageCarSale, FToolSet.tabSale);
    show(PagePenzugy, FToolSet.tabFinanceAndBalance);
    show(PageMerleg, FToolSet.tabFinanceAndBalance);
    show(PageCarSendToSite, FToolSet.tabSendToSite);
    show(PageCarRequest, FToolSet.tabRequest);
    if (FToolSet.tabReportsSet)
        show(PageListak, FToolSet.tabReports);
}

bool TfrmNcar::MainPageAllowed(QWidget *page)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return true;
    if (page == PageMerleg)
        return dm->CheckRight(QStringLiteral("ncar_func_statistic_view"));
    // With every vehicle kind searched the reports need no right of a kind.
    if (page == PageListak && rgSearchNCAR->isChecked())
        return dm->CheckRight(QStringLiteral("ncar_func_report_view"));
    if (page == PageListak && rgSearchUCAR->isChecked())
        return dm->CheckRight(QStringLiteral("ucar_func_report_view"));
    return true;
}

void TfrmNcar::RefreshDealForPage()
{
    FReloadDeal = true;
    RefreshPriceData();
    setFieldsEnabledState();
}

void TfrmNcar::ShowFinancePage()
{
    RefreshDealForPage();
    // The finance area's window of the deal, made on the first visit and kept.
    if (!m_financeFrame) {
        m_financeFrame = TVehicleSalesServices::CreateVhcFinanceFrame(PagePenzugy, QStringLiteral("N"), false);
        PagePenzugy->layout()->addWidget(m_financeFrame);
        m_financeFrame->show();
    }
    TVhcFinanceFrameData data;
    data.ownSite = SelectedText("OWNSITE");
    data.basicDataId = npValue(qryData.get(), "BASIC_DATA_ID").toString();
    data.ownOrderNumber = npValue(qryData.get(), "OWN_ORDER_NUMBER").toString();
    data.purchasePrice = npValue(qryDataPrices.get(), "PURCHASE_PRICE_FULL_NE").toDouble();
    data.customerId = npValue(qryData.get(), "CUSTOMER_ID").toInt();
    data.financierId = npValue(qryData.get(), "FINANCIER_ID").toInt();
    TVehicleSalesServices::RefreshVhcFinanceFrame(m_financeFrame, data);
    ResetFieldChanges();
}

void TfrmNcar::ShowBalancePage()
{
    RefreshDealForPage();
    // Only the analytics page of the profit page shows.
    pctrlPageMerleg->tabBar()->setVisible(false);
    pctrlPageMerleg->setCurrentWidget(PageMerleg_new);
    ResetFieldChanges();
}

// The confirmation of a site move is open to a user with the move's right (the used or
// the new vehicles' one, by the search), and starts empty.
void TfrmNcar::PrepareSiteMovePage(TZEdit *confirmation, const QString &usedRight, const QString &newRight)
{
    RefreshDealForPage();
    Tdata_mod *dm = Tdata_mod::Instance();
    confirmation->setEnabled(!dm || dm->CheckRight(rgSearchUCAR->isChecked() ? usedRight : newRight));
    confirmation->clear();
    confirmation->setReadOnly(false);
    ShowMemoHint(false);
}

void TfrmNcar::ShowSendToSitePage()
{
    PrepareSiteMovePage(ebSendToSiteConfirmation, QStringLiteral("ucar_func_send_to_other_site"),
                        QStringLiteral("ncar_func_send_to_other_site"));
}

void TfrmNcar::ShowRequestFromSitePage()
{
    PrepareSiteMovePage(ebRequestConfirmation, QStringLiteral("ucar_func_receive_from_site"),
                        QStringLiteral("ncar_func_receive_from_site"));
    // Selling a deal of another site closes that site's account: the hint names it.
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString siteCode = npValue(qryData.get(), "SITECODE").toString().trimmed();
    if (!dm || siteCode == dm->OwnSiteData().code.trimmed()) {
        lbl_atker_hint->setVisible(false);
        return;
    }
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select site_name from site where code = :pcode"), {{QStringLiteral("pcode"), siteCode}});
    const QString siteName = rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("SITE_NAME")).toString();
    lbl_atker_hint->setText(GetLangText(1008203, QStringLiteral("Az értékesítés lezárja a")) + u' ' + siteName +
                            GetLangText(1008204, QStringLiteral("-en lévő folyószámlát.")));
    lbl_atker_hint->setVisible(true);
}

void TfrmNcar::ShowReportsPage()
{
    pctrlReportMain->setTabVisible(pctrlReportMain->indexOf(tsPrintHist),
                                   qrySearch->Active() && qrySearch->RecordCount() > 0);
    pctrlReportMain->setCurrentWidget(tsDot_service);
    if (qrySearch->Active()) {
        RefreshDealForPage();
        ResetFieldChanges();
    }
}

void TfrmNcar::SetHelpPage()
{
    // The help pages by the index of the main page; the profit page and those after the
    // reports keep the page they had.
    static const char *const pages[] = {"html/newcars.html",
                                        "html/newcars.html#ncar_page_sale",
                                        "html/newcars.html#ncar_page_invoices",
                                        nullptr,
                                        "html/newcars.html#ncar_page_transfer",
                                        "html/newcars.html#ncar_page_reports"};
    const int index = PageControlMain->currentIndex();
    if (index >= 0 && index < int(std::size(pages)) && pages[index])
        SetTopic(QString::fromLatin1(pages[index]));
}

void TfrmNcar::AdjustCardPagesForDeal()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The VISTA record is kept for Ford vehicles where the installation reads it.
    pctrlCarDataSheets->setTabVisible(pctrlCarDataSheets->indexOf(grpbVISTA),
                                      ebBrand->text().toUpper() == u"FORD" && dm &&
                                          dm->GetSysParamFlag(QStringLiteral("show_VISTA")));
    // A used vehicle was bought in; a new one was ordered, and its order may change.
    const bool used = npValue(qryData.get(), "NEW_USED_FLAG").toString() == u"used";
    pcSales->setTabVisible(pcSales->indexOf(ts_ucar_purchase), used);
    btnModifyOrder->setEnabled(!used);
    btnModifyOrder->setVisible(!used);
    for (QLabel *label : gbPartner->findChildren<QLabel *>())
        if (label->buddy() == aRendelo || label->buddy() == ceORDERING_RESPONSIBLE_USR)
            label->setVisible(!used);
    aRendelo->setVisible(!used);
    ceORDERING_RESPONSIBLE_USR->setVisible(!used);
}
