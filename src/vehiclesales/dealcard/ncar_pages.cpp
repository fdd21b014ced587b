// The deal card's main pages beside the search and the card: the financial data, the
// profit analysis, sending the deal to another site, requesting it from one, and the
// reports; what the selected row allows of them, and the help page of each.

#include "vehiclesales/dealcard/ncarform.h"

#include "controls/childnames.h"
#include "vehiclesales/core/ncartools.h"
#include "vehiclesales/dealcard/reserving/ncarreservingframe.h"
#include "crm/customdata.h"
#include "vehiclesales/analytics/vhcanalytics.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/sessionrecords.h"
#include "shell/shareddatamod.h"
#include "vehiclesales/claims/vhcclaimframe.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>
#include <utility>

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
    buildOtherSiteWarning();
    buildLaterFrameTabs();
    PagePenzugy = npPage(PageControlMain, "PagePenzugy", 0, "Pénzügyi adatok");
    PageMerleg = npPage(PageControlMain, "PageMerleg", 0, "Nyereség analitika");
    pctrlPageMerleg = new TZPageControl(PageMerleg);
    pctrlPageMerleg->setObjectName(QStringLiteral("pctrlPageMerleg"));
    PageMerleg->layout()->addWidget(pctrlPageMerleg);
    PageMerleg_new = npPage(pctrlPageMerleg, "PageMerleg_new", 0, "Analitika");
    m_analyticsFrame = new TfrmVhcAnalytics(this, PageMerleg_new, 1, false);

    PageCarSendToSite = npPage(PageControlMain, "PageCarSendToSite", 0, "Karton átadás");
    ebSendToSiteConfirmation = new TZEdit(PageCarSendToSite);
    ebSendToSiteConfirmation->setObjectName(QStringLiteral("ebSendToSiteConfirmation"));
    PageCarSendToSite->layout()->addWidget(new QLabel(GetLangText(0, QStringLiteral("Megerősítés")), PageCarSendToSite));
    PageCarSendToSite->layout()->addWidget(ebSendToSiteConfirmation);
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
    static_cast<QVBoxLayout *>(PageCarRequest->layout())->addStretch();

    buildSiteMoveControls();

    PageListak = npPage(PageControlMain, "PageListak", 0, "Riportok");
    pctrlReportMain = new TZPageControl(PageListak);
    pctrlReportMain->setObjectName(QStringLiteral("pctrlReportMain"));
    PageListak->layout()->addWidget(pctrlReportMain);
    tsDot_service = npPage(pctrlReportMain, "tsDot_service", 0, "Nyomtatható riportok");
    tsPrintHist = npPage(pctrlReportMain, "tsPrintHist", 0, "Nyomtatott riportok");
    buildReportControls();

    // The customer settlement where the installation settles deals with the customer.
    Tdata_mod *dm = Tdata_mod::Instance();
    pcSales->setTabVisible(pcSales->indexOf(ts_accounting),
                           dm && dm->GetSysParamFlag(QStringLiteral("vhc_accounting_enabled")));

    // The other pages open from a deal; the search shows them by its selected row.
    for (QWidget *page : {PagePenzugy, PageMerleg, PageCarSendToSite, PageCarRequest})
        PageControlMain->setTabVisible(PageControlMain->indexOf(page), false);
}

namespace {

// The card's tabs of other areas' frames: the setting (and right) that shows each, the
// list a later area makes for it, and the area named while it does not.
struct TNcarLaterFrame
{
    const char *tab, *caption, *setting, *right, *area;
    int section;
};
constexpr int kNoSection = -1;
const TNcarLaterFrame kLaterFrames[] = {
    {"ts_vhc_complaint", "Reklamációk", "vhc_complaint_enabled", nullptr, "vehicle sales records",
     int(TVhcDealSectionKind::Complaint)},
    {"ts_vhc_claim", "Jármű visszaigénylések", "vhc_claim_enabled", "ncar_func_claim_view", "vehicle sales: claims",
     kNoSection},
    {"ts_vhc_claim2", "Közvetett bevételek (egyéb)", "vhc_claim_enabled", "ncar_func_claim_view",
     "vehicle sales: claims", kNoSection},
    {"ts_vhc_cost", "Jármű költségek", "vhc_cost_enabled", "ncar_func_claim_view", "vehicle sales: claims", kNoSection},
    {"ts_transportation_request", "Szállítási kérések", "transportation_request_enabled", nullptr,
     "importer connection", int(TVhcDealSectionKind::TransportRequest)},
    {"ts_transportation_damage", "Szállítási károk", "transportation_damage_enabled", nullptr,
     "vehicle sales records", int(TVhcDealSectionKind::TransportDamage)},
    {"ts_vhc_stock_financing", "Készletfinanszírozás", "vhc_stock_financing_enabled", nullptr,
     "vehicle sales records", int(TVhcDealSectionKind::StockFinancing)},
    {"ts_vhc_compensation", "Jármű beszámítás", "vhc_compensation_enabled", nullptr, "vehicle sales records",
     int(TVhcDealSectionKind::Compensation)},
    {"ts_ncar_location_history", "Elhelyezések", "vhc_importer_functions_enabled", nullptr,
     "vehicle sales records", int(TVhcDealSectionKind::LocationHistory)},
    {"ts_reserving", "Foglalási sor", "vhc_reserving_queue_enabled", "ncar_func_reserving_view",
     "vehicle sales: reservation queue", kNoSection},
};

} // namespace

namespace {

bool laterFrameShown(const TNcarLaterFrame &frame)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetSysParamFlag(QLatin1String(frame.setting)) ||
        (frame.right && !HasRight(QLatin1String(frame.right), false)))
        return false;
    // Only an importer keeps its indirect incomes apart from its supplier discounts.
    return qstrcmp(frame.tab, "ts_vhc_claim2") != 0 || dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4;
}

bool goOrderDataShown()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckInterface(QStringLiteral("MercedesGoInterface")) &&
           dm->CheckInterface(QStringLiteral("CustomDataInterface"));
}

} // namespace

void TfrmNcar::buildLaterFrameTabs()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QLatin1String(code)); };
    const bool importer = dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4;
    // Only the tabs are made here: their frames, each a list with its own queries, wait for
    // the first showing of the data sheets (ensureLaterFrames), as most openings of the
    // window stay on its search.
    for (const TNcarLaterFrame &frame : kLaterFrames) {
        QWidget *page = npPage(pctrlCarDataSheets, frame.tab, 0, frame.caption);
        pctrlCarDataSheets->setTabVisible(pctrlCarDataSheets->indexOf(page), laterFrameShown(frame));
    }
    // The maker's GO order data of the deal, kept as the deal's extra fields where the server
    // has both interfaces.
    ts_mb_go_order_data = npPage(pctrlCarDataSheets, "ts_mb_go_order_data", 0, "Daimler GO");
    pctrlCarDataSheets->setTabVisible(pctrlCarDataSheets->indexOf(ts_mb_go_order_data), goOrderDataShown());
    // The VISTA order query of the deal's orbit number; shown by the deal (see
    // AdjustCardPagesForDeal).
    ts_vista_wers = npPage(pctrlCarDataSheets, "ts_vista_wers", 0, "WERS");
    pctrlCarDataSheets->setTabVisible(pctrlCarDataSheets->indexOf(ts_vista_wers), false);
    // The test drives are the negotiation area's list, made where it offers one.
    QWidget *testDrives = npPage(pctrlCarDataSheets, "ts_vhc_test_drive", 0, "Tesztvezetés");
    pctrlCarDataSheets->setTabVisible(pctrlCarDataSheets->indexOf(testDrives),
                                      flag("vhc_test_drive_enabled"));
    pctrlCarDataSheets->installEventFilter(this);
    // An importer's deal financed through a financing company shows their communication.
    ts_financing_corp_communication = npPage(pcSales, "ts_financing_corp_communication", 0, "IDP");
    if (importer) {
        TVhcDealSectionRequest request;
        request.kind = TVhcDealSectionKind::FinCorpCommunication;
        request.owner = this;
        request.panel = ts_financing_corp_communication;
        request.changed = [this] { FrameChanged(true); };
        QWidget *&frame = m_sectionFrames[int(TVhcDealSectionKind::FinCorpCommunication)];
        frame = TVehicleSalesServices::CreateVhcDealSection(request);
        if (frame)
            ts_financing_corp_communication->layout()->addWidget(frame);
    }
    if (!m_sectionFrames[int(TVhcDealSectionKind::FinCorpCommunication)]) {
        npNotAvailable(ts_financing_corp_communication, "lFrameNotAvailable", QStringLiteral("finance"));
        static_cast<QVBoxLayout *>(ts_financing_corp_communication->layout())->addStretch();
    }
    pcSales->setTabVisible(pcSales->indexOf(ts_financing_corp_communication), importer);
    // The sale and follow-up pages mark nothing while they turn, and the page entered loads
    // its section.
    for (TZPageControl *pages : {pcSales, pcFollowUp}) {
        pages->SetOnChanging([this](int, int) {
            // A turn asked while the card loads leaves the flag to the load.
            m_pageTurning = !FLoading;
            FLoading = true;
            return true;
        });
        connect(pages, &QTabWidget::currentChanged, this, [this, pages] {
            if (m_pageTurning) {
                FLoading = false;
                m_pageTurning = false;
            }
            if (pages == pcSales && pcSales->currentWidget() == ts_discount_new)
                LoadDiscountSection();
            if (pages == pcSales && pcSales->currentWidget() == ts_financing_corp_communication)
                LoadFinCorpSection();
        });
    }
    // The reservation page gives way to the reservation queue where that is kept.
    QWidget *queue = findChild<QWidget *>(QStringLiteral("ts_reserving"));
    pcSales->setTabVisible(pcSales->indexOf(ts_reserve),
                           !pctrlCarDataSheets->isTabVisible(pctrlCarDataSheets->indexOf(queue)));
}

void TfrmNcar::ensureLaterFrames()
{
    if (m_laterFramesBuilt)
        return;
    m_laterFramesBuilt = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QLatin1String(code)); };
    const auto pageNamed = [this](const char *name) {
        return pctrlCarDataSheets->findChild<QWidget *>(QLatin1String(name));
    };
    // The claims and costs of the deal's vehicle; an importer keeps its supplier discounts
    // and its indirect incomes in two claims lists.
    const auto claimFrame = [this](QWidget *page, int kind, int category) {
        return TfrmVhcClaimFrame::CreateFrame(
            this, page, 1, kind, 0, category, [this](bool doIt) { FrameBeforeChange(doIt); },
            [this](bool reload, bool reloadDiscounts) { FrameAfterChange(reload, reloadDiscounts); }, false,
            true, true, true);
    };
    const bool importer = dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4;
    QList<QWidget *> pages;
    for (const TNcarLaterFrame &frame : kLaterFrames) {
        QWidget *page = pageNamed(frame.tab);
        if (!page)
            continue;
        pages << page;
        const bool shown = laterFrameShown(frame);
        const QByteArray tab(frame.tab);
        QWidget *made = nullptr;
        if (shown && tab == "ts_vhc_claim") {
            made = m_claimFrame = claimFrame(page, 1, importer ? 1 : 0);
        } else if (shown && tab == "ts_vhc_claim2") {
            made = m_claimFrame2 = claimFrame(page, 1, 2);
        } else if (shown && tab == "ts_vhc_cost") {
            made = m_costFrame = claimFrame(page, 2, 0);
        } else if (shown && tab == "ts_reserving") {
            auto *panel = new QWidget(page);
            panel->setObjectName(QStringLiteral("p_reserving"));
            page->layout()->addWidget(panel);
            made = m_reservingQueue = CreateReservingQueue(this, panel, false, true, true);
            m_reservingQueue->OnDealChanged = [this] { ReloadDealCard(); };
        } else if (shown && frame.section != kNoSection) {
            TVhcDealSectionRequest request;
            request.kind = TVhcDealSectionKind(frame.section);
            request.owner = this;
            request.panel = page;
            request.changed = [this] { FrameChanged(true); };
            made = m_sectionFrames[frame.section] = TVehicleSalesServices::CreateVhcDealSection(request);
            if (made)
                page->layout()->addWidget(made);
        }
        if (!made) {
            npNotAvailable(page, "lFrameNotAvailable", QString::fromLatin1(frame.area));
            static_cast<QVBoxLayout *>(page->layout())->addStretch();
        }
    }
    if (goOrderDataShown())
        m_goOrderDataFrame = new Tcustom_data_frame_frm(this, nullptr, false, false, ts_mb_go_order_data);
    m_vistaQuery =
        flag("show_VISTA") ? TVehicleSalesServices::CreateNcarVistaQuery(this, ts_vista_wers) : nullptr;
    if (m_vistaQuery) {
        ts_vista_wers->layout()->addWidget(m_vistaQuery);
    } else {
        npNotAvailable(ts_vista_wers, "lVistaWersNotAvailable", QStringLiteral("VISTA order query"));
        static_cast<QVBoxLayout *>(ts_vista_wers->layout())->addStretch();
    }
    QWidget *testDrives = pageNamed("ts_vhc_test_drive");
    if (testDrives && flag("vhc_test_drive_enabled")) {
        TVhcTestDriveFrameRequest request;
        request.owner = this;
        request.panel = testDrives;
        request.changed = [this] { FrameChanged(true); };
        m_testDriveFrame = TVehicleSalesServices::CreateVhcTestDriveFrame(request);
        if (m_testDriveFrame)
            testDrives->layout()->addWidget(m_testDriveFrame);
        else
            npNotAvailable(testDrives, "lFrameNotAvailable", QStringLiteral("vehicle sales: negotiations"));
    }
    // Enter in a field belongs to the field here too (see showEvent): no button of a frame
    // made after the window stands may take it as the dialog's default.
    for (QWidget *page : pages << ts_mb_go_order_data << ts_vista_wers << testDrives)
        if (page)
            for (QPushButton *button : page->findChildren<QPushButton *>())
                button->setAutoDefault(false);
}

TfrmNcar::TNcarSectionDeal TfrmNcar::SectionDeal() const
{
    TNcarSectionDeal deal;
    const auto text = [this](const char *field) { return npValue(qryData.get(), field).toString(); };
    deal.basicDataId = text("BASIC_DATA_ID");
    deal.ownOrderNumber = text("OWN_ORDER_NUMBER");
    deal.motorSerial = text("MOTOR_SERIAL");
    deal.vin = text("VIN_NUMBER");
    deal.state = npValue(qryData.get(), "CUSTOMER_STATUS").toInt();
    deal.ownSite = !text("OWNSITE").isEmpty();
    return deal;
}

bool TfrmNcar::SectionInFront(QWidget *frame) const
{
    // A section loads only while its tab is the page in front of its page control.
    QWidget *front = pctrlCarDataSheets->currentWidget();
    return frame && front && (front == frame || front->isAncestorOf(frame));
}

void TfrmNcar::LoadReservingSection()
{
    // The queue of the deal shown; its rows change until the contract, on a deal of the
    // own site.
    if (!SectionInFront(m_reservingQueue))
        return;
    const TNcarSectionDeal deal = SectionDeal();
    const bool editable =
        qiro::vhc::NcarSectionEditable(qiro::vhc::TNcarSectionRule::UpToContractOwn, deal.state, deal.ownSite);
    m_reservingQueue->RefreshReservings(deal.basicDataId, deal.ownOrderNumber, editable, editable, deal.motorSerial);
}

void TfrmNcar::LoadClaimFrame(TfrmVhcClaimFrame *frame)
{
    // The claims change while the deal is open, or suspended on an own site.
    if (!SectionInFront(frame))
        return;
    const TNcarSectionDeal deal = SectionDeal();
    const bool changeable =
        qiro::vhc::NcarSectionEditable(qiro::vhc::TNcarSectionRule::OpenOrSuspendedOwn, deal.state, deal.ownSite);
    frame->LoadForOrder(deal.basicDataId, deal.ownOrderNumber, deal.motorSerial, changeable, changeable);
}

void TfrmNcar::LoadClaimSection()
{
    LoadClaimFrame(m_claimFrame);
}

void TfrmNcar::LoadOtherIncomeSection()
{
    LoadClaimFrame(m_claimFrame2);
}

void TfrmNcar::LoadCostSection()
{
    LoadClaimFrame(m_costFrame);
}

void TfrmNcar::LoadDealSection(TVhcDealSectionKind kind, bool withVin)
{
    QWidget *frame = m_sectionFrames[int(kind)];
    if (!SectionInFront(frame))
        return;
    const TNcarSectionDeal deal = SectionDeal();
    TVhcDealSectionLoad load;
    load.basicDataId = deal.basicDataId;
    load.ownOrderNumber = deal.ownOrderNumber;
    load.motorSerial = deal.motorSerial;
    if (withVin)
        load.vin = deal.vin;
    load.modifyAllowed = load.insertAllowed =
        qiro::vhc::NcarSectionEditable(qiro::vhc::TNcarSectionRule::OpenOrSuspendedOwn, deal.state, deal.ownSite);
    TVehicleSalesServices::LoadVhcDealSection(frame, kind, load);
}

void TfrmNcar::LoadComplaintSection()
{
    LoadDealSection(TVhcDealSectionKind::Complaint, false);
}

void TfrmNcar::LoadTransportRequestSection()
{
    LoadDealSection(TVhcDealSectionKind::TransportRequest, true);
}

void TfrmNcar::LoadTransportDamageSection()
{
    LoadDealSection(TVhcDealSectionKind::TransportDamage, false);
}

void TfrmNcar::LoadLocationHistorySection()
{
    LoadDealSection(TVhcDealSectionKind::LocationHistory, true);
}

void TfrmNcar::LoadStockFinancingSection()
{
    LoadDealSection(TVhcDealSectionKind::StockFinancing, false);
}

void TfrmNcar::LoadCompensationSection()
{
    LoadDealSection(TVhcDealSectionKind::Compensation, false);
}

void TfrmNcar::LoadFinCorpSection()
{
    QWidget *frame = m_sectionFrames[int(TVhcDealSectionKind::FinCorpCommunication)];
    if (!frame || pcSales->currentWidget() != ts_financing_corp_communication)
        return;
    TVhcDealSectionLoad load;
    load.basicDataId = SectionDeal().basicDataId;
    TVehicleSalesServices::LoadVhcDealSection(frame, TVhcDealSectionKind::FinCorpCommunication, load);
}

void TfrmNcar::OfferFinCorpSend(int what)
{
    QWidget *frame = m_sectionFrames[int(TVhcDealSectionKind::FinCorpCommunication)];
    if (!frame)
        return;
    TVhcDealSectionLoad load;
    load.basicDataId = SectionDeal().basicDataId;
    load.offerSend = what;
    TVehicleSalesServices::LoadVhcDealSection(frame, TVhcDealSectionKind::FinCorpCommunication, load);
}

void TfrmNcar::LoadGoOrderDataSection()
{
    // Changed until the deal is closed, on a deal of the own site.
    if (!SectionInFront(m_goOrderDataFrame))
        return;
    const TNcarSectionDeal deal = SectionDeal();
    const bool editable =
        qiro::vhc::NcarSectionEditable(qiro::vhc::TNcarSectionRule::UpToClosingOwn, deal.state, deal.ownSite);
    m_goOrderDataFrame->LoadData({QStringLiteral("MB_GO_ORDER_DATA"), deal.basicDataId, 0}, editable, editable);
}

void TfrmNcar::LoadTestDriveSection()
{
    if (!SectionInFront(m_testDriveFrame))
        return;
    const TNcarSectionDeal deal = SectionDeal();
    TVhcTestDriveLoad load;
    if (npValue(qryData.get(), "NEW_USED_FLAG").toString() == u"used")
        load.usedVehicleOrder = deal.basicDataId;
    else
        load.newVehicleOrder = deal.basicDataId;
    load.ownOrderNumber = deal.ownOrderNumber;
    load.editable = load.editableDetails =
        qiro::vhc::NcarSectionEditable(qiro::vhc::TNcarSectionRule::OpenOrSuspendedOwn, deal.state, deal.ownSite);
    load.partyId = npValue(qryData.get(), "CUSTOMER_ID").toInt();
    load.partyName = npValue(qryData.get(), "CUSTOMER_NAME").toString();
    TVehicleSalesServices::LoadVhcTestDrives(m_testDriveFrame, load);
}

void TfrmNcar::LoadVistaSection()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!m_vistaQuery || !dm || !dm->GetSysParamFlag(QStringLiteral("show_VISTA")) ||
        pctrlCarDataSheets->currentWidget() != ts_vista_wers)
        return;
    // One key of the deal, the most exact one it has.
    TNcarVistaSearch search;
    if (!e_orbitno->text().trimmed().isEmpty())
        search.orbitNumber = e_orbitno->text().toUpper();
    else if (!ebFactoryOrderNumber->text().trimmed().isEmpty())
        search.factoryOrderNumber = ebFactoryOrderNumber->text().toUpper();
    else if (!ebVIN->text().trimmed().isEmpty())
        search.vin = ebVIN->text().trimmed().toUpper();
    TVehicleSalesServices::SearchNcarVistaQuery(m_vistaQuery, search);
}

void TfrmNcar::LoadDealCardSections()
{
    ensureLaterFrames();
    LoadAttachmentSection();
    LoadComplaintSection();
    LoadClaimSection();
    LoadOtherIncomeSection();
    LoadCostSection();
    // The discounts were read with the deal's prices (RefreshPriceData).
    LoadReservingSection();
    LoadTransportRequestSection();
    LoadTransportDamageSection();
    LoadLocationHistorySection();
    LoadStockFinancingSection();
    LoadTestDriveSection();
    LoadCompensationSection();
    LoadGoOrderDataSection();
    LoadFinCorpSection();
}

void TfrmNcar::LoadSectionOfPage(QWidget *page)
{
    // The data tab just entered loads its own section; the others wait for theirs.
    using Loader = void (TfrmNcar::*)();
    const std::pair<const char *, Loader> loaders[] = {
        {"ts_reserving", &TfrmNcar::LoadReservingSection},
        {"ts_vhc_test_drive", &TfrmNcar::LoadTestDriveSection},
        {"ts_vhc_compensation", &TfrmNcar::LoadCompensationSection},
        {"ts_vhc_complaint", &TfrmNcar::LoadComplaintSection},
        {"ts_vhc_claim", &TfrmNcar::LoadClaimSection},
        {"ts_vhc_claim2", &TfrmNcar::LoadOtherIncomeSection},
        {"ts_vhc_cost", &TfrmNcar::LoadCostSection},
        {"ts_transportation_request", &TfrmNcar::LoadTransportRequestSection},
        {"ts_transportation_damage", &TfrmNcar::LoadTransportDamageSection},
        {"ts_ncar_location_history", &TfrmNcar::LoadLocationHistorySection},
        {"ts_vhc_stock_financing", &TfrmNcar::LoadStockFinancingSection},
        {"ts_mb_go_order_data", &TfrmNcar::LoadGoOrderDataSection},
        {"ts_vista_wers", &TfrmNcar::LoadVistaSection},
    };
    if (!page)
        return;
    for (const auto &[name, loader] : loaders)
        if (page->objectName() == QLatin1String(name))
            (this->*loader)();
}

void TfrmNcar::buildOtherSiteWarning()
{
    auto *grid = static_cast<QGridLayout *>(p_basic_data->layout());
    const int row = grid->rowCount();
    const auto warning = [&](QLabel *&label, const char *name, int id, const char *text, int column) {
        label = new QLabel(GetLangText(id, QString::fromUtf8(text)), p_basic_data);
        label->setObjectName(QLatin1String(name));
        label->setVisible(false);
        grid->addWidget(label, row, column, 1, 2);
    };
    warning(lbl_message_othersite, "lbl_message_othersite", 0, "Más telephelyen lévő gépkocsi", 0);
    warning(lbl_message_othersite2, "lbl_message_othersite2", 0, "Az értékesítéshez folyószámlájának ", 2);
    warning(lbl_message_othersite3, "lbl_message_othersite3", 1008244, "átkérése szükséges.", 4);
    timerOtherSiteLabel = new QTimer(this);
    timerOtherSiteLabel->setObjectName(QStringLiteral("timerOtherSiteLabel"));
    timerOtherSiteLabel->setInterval(1000);
    connect(timerOtherSiteLabel, &QTimer::timeout, this, [this] { timerOtherSiteLabelTimer(); });
}

QList<QWidget *> TfrmNcar::OtherSiteBlinking() const
{
    QList<QWidget *> blinking{lbl_message_othersite, lbl_message_othersite2, lbl_message_othersite3, ebSiteCode,
                              dblcmbSiteName};
    for (QLabel *label : p_basic_data->findChildren<QLabel *>())
        if (label->buddy() == ebSiteCode)
            blinking << label;
    return blinking;
}

void TfrmNcar::timerOtherSiteLabelTimer()
{
    for (QWidget *w : OtherSiteBlinking()) {
        QPalette palette = w->palette();
        const bool red = palette.color(QPalette::WindowText) == QColor(Qt::red);
        palette.setColor(QPalette::WindowText, red ? QColor(Qt::black) : QColor(Qt::red));
        palette.setColor(QPalette::Text, red ? QColor(Qt::black) : QColor(Qt::red));
        w->setPalette(palette);
    }
}

void TfrmNcar::buildPageArrows()
{
    // Each page control of the card steps through its shown pages by two arrows beside
    // its tabs.
    const auto arrows = [this](TZPageControl *pages, const char *prev, const char *next) {
        auto *corner = new QWidget(pages);
        auto *row = new QHBoxLayout(corner);
        row->setContentsMargins(0, 0, 0, 0);
        for (const auto &[name, forward] : {std::pair{prev, false}, std::pair{next, true}}) {
            auto *arrow = new QToolButton(corner);
            arrow->setObjectName(QLatin1String(name));
            arrow->setArrowType(forward ? Qt::RightArrow : Qt::LeftArrow);
            arrow->setAutoRaise(true);
            row->addWidget(arrow);
            connect(arrow, &QToolButton::clicked, this, [pages, forward = forward] {
                pages->setCurrentIndex(qiro::vhc::NcarSteppedPage(pages->count(), pages->currentIndex(), forward,
                                                                  [pages](int i) { return pages->isTabVisible(i); }));
            });
        }
        pages->setCornerWidget(corner, Qt::TopRightCorner);
    };
    arrows(pcSales, "imgSalesPrev", "imgSalesNext");
    arrows(pcFollowUp, "imgCoordinationPrev", "imgCoordinationNext");
    arrows(pcEquipment, "imgEquipmentsPrev", "imgEquipmentsNext");
}

void TfrmNcar::lbSiteClick()
{
    if (!timerOtherSiteLabel->isActive())
        return;
    AppMessageDlg(FormatB(QStringLiteral("%s%b%s%b%s"), {lbl_message_othersite->text(), lbl_message_othersite2->text(),
                                                          lbl_message_othersite3->text()}),
                  mtInformation, mbOK);
}

void TfrmNcar::ShowOtherSiteWarning()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString siteCode = npValue(qryData.get(), "SITECODE").toString().trimmed();
    const bool otherSite = dm && siteCode != dm->OwnSiteData().code.trimmed();
    if (otherSite)
        timerOtherSiteLabel->start();
    else
        timerOtherSiteLabel->stop();
    for (QLabel *label : {lbl_message_othersite, lbl_message_othersite2, lbl_message_othersite3})
        label->setVisible(otherSite);
    const int state = StoredDealState();
    const bool closedOrHandedOver = state == 5 || state == 6;
    bool identifiers = false;
    if (FCardMode == u'0' || FCardMode == u'1') {
        // The own site's deal shows its site in the usual colour.
        for (QWidget *w : OtherSiteBlinking())
            if (w != lbl_message_othersite && w != lbl_message_othersite2 && w != lbl_message_othersite3)
                w->setPalette(QPalette());
        identifiers = !closedOrHandedOver;
    } else if (FCardMode >= u'2' && FCardMode <= u'4') {
        // A deal being transferred asks for its return; another site's for its account.
        lbl_message_othersite3->setText(FCardMode == u'4'
                                            ? GetLangText(2204728, QStringLiteral("visszakérése szükséges."))
                                            : GetLangText(1008244, QStringLiteral("átkérése szükséges.")));
        identifiers = FCardMode == u'2' && !closedOrHandedOver;
    } else {
        return;
    }
    for (QWidget *w : {static_cast<QWidget *>(ebVIN), static_cast<QWidget *>(ebMotorSerialNumber),
                       static_cast<QWidget *>(ebLicPlateNumber), static_cast<QWidget *>(ebFactoryOrderNumber)})
        w->setEnabled(identifiers);
}

void TfrmNcar::ApplyToolSet()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool ownSite = dm && SelectedText("SITECODE").trimmed() == dm->OwnSiteData().code.trimmed();
    FToolSet = qiro::vhc::NcarToolSet(!FNoSearchRow, FOpenedForOrder, FOpenPage, FCardMode,
                                      SelectedText("CUSTOMER_STATUS").toInt(), ownSite);
    btnDatas->setEnabled(FToolSet.datas);
    btnPrint->setEnabled(FToolSet.printAndExport);
    btnExport->setEnabled(FToolSet.printAndExport);
    // A multi-site installation suspends and deletes deals of every site.
    const bool suspendable = FToolSet.suspendAndDelete || (!FNoSearchRow && dm && dm->IsMultiSite());
    btnSuspend->setEnabled(suspendable);
    btnDelete->setEnabled(suspendable);
    btnCopyAsNew->setEnabled(FToolSet.copyAsNew);
    UpdateStatusButtonCaptions();
    UpdateFunctionsMenu();
    // The used vehicle's documents.
    const bool used = !FNoSearchRow && SelectedText("NEW_USED_FLAG") == u"used";
    BtnSzerzodes->setVisible(used);
    btn_ucar_acceptance_certificate->setVisible(used);
    UpdateStepButtons();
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
    ShowBasicDataPanel(true);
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
    ShowBasicDataPanel(true);
    RefreshDealForPage();
    // Only the analytics page of the profit page shows.
    pctrlPageMerleg->tabBar()->setVisible(false);
    pctrlPageMerleg->setCurrentWidget(PageMerleg_new);
    // Each showing runs the deal's analytics again.
    const QString deal = npValue(qryData.get(), "BASIC_DATA_ID").toString();
    if (m_analyticsFrame && !deal.isEmpty())
        m_analyticsFrame->RunAnalytics({deal}, QStringLiteral("%1 = %2").arg(
                                                   GetLangText(1003010, QStringLiteral("Rendelési szám")),
                                                   npValue(qryData.get(), "OWN_ORDER_NUMBER").toString()));
    ResetFieldChanges();
}

// The confirmation of a site move is open to a user with the move's right (the used or
// the new vehicles' one, by the search), and starts empty.
void TfrmNcar::PrepareSiteMovePage(TZEdit *confirmation, const QString &usedRight, const QString &newRight)
{
    ShowBasicDataPanel(true);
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
    } else {
        ClearVehicleHead();
    }
    pctrlReportMainChange();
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
    // The VISTA record is kept for Ford vehicles where the installation reads it; its order
    // query needs the deal's orbit number.
    const bool vista = ebBrand->text().toUpper() == u"FORD" && dm && dm->GetSysParamFlag(QStringLiteral("show_VISTA"));
    pctrlCarDataSheets->setTabVisible(pctrlCarDataSheets->indexOf(grpbVISTA), vista);
    pctrlCarDataSheets->setTabVisible(pctrlCarDataSheets->indexOf(ts_vista_wers),
                                      vista && !npValue(qryData.get(), "ORBITNUMBER").toString().isEmpty());
    // The vehicle's security codes only for a user who may see them.
    const bool codes = HasRight(QStringLiteral("ncar_func_codes_view"), false);
    for (const char *name : {"aRadioKod", "aKulcsKod", "aKartyaKod", "aKerekMatrixKod"}) {
        QWidget *code = findChild<QWidget *>(QLatin1String(name));
        code->setVisible(codes);
        for (QLabel *label : code->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == code)
                label->setVisible(codes);
    }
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

void TfrmNcar::FrameChanged(bool doIt)
{
    if (doIt)
        RefreshFloatingWindows();
}

void TfrmNcar::FrameBeforeChange(bool doIt)
{
    // Saved without the reload of the OK button: the frame goes on with the row it has.
    if (doIt && HasFieldChanges())
        SaveCardChanges();
}

void TfrmNcar::FrameAfterChange(bool reload, bool reloadDiscounts)
{
    // Edits the save before the change refused stay on the card: reading the deal again now
    // would write over them. The amounts are read again once the card is saved.
    if (reload && HasFieldChanges())
        MarkForReload();
    else if (reload)
        ReloadDealCard();
    if (reloadDiscounts)
        LoadDiscountSection();
}

void TfrmNcar::RefreshFloatingWindows()
{
    // The amounts other windows keep for the deal (excluded accessories, the trade-in)
    // are read again for the settlement page.
    qiro::NamedValueDocument args;
    args.put(QStringLiteral("basic_data_id"), SelectedBasicDataId());
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    qryBlank->Close();
    qryBlank->LoadJsonResult(
        dm->GetAppSession()->Call(QStringLiteral("NewVehicleInterface.get_refresh_floating_windows_fields"), {args}));
    qryBlank->First();
    const QScopedValueRollback<bool> loading(FLoading, true);
    cueACCOUNTING_SELL_PRICE_FULL->SetValue(ceSELL_PRICE_FULL_BR->Value());
    cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED->SetValue(npValue(qryBlank.get(), "ACC_PRICE_EXCLUDED_BR").toDouble());
    cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE->SetValue(npValue(qryBlank.get(), "VHC_COMP_AGREED_PRICE").toDouble());
    cueACCOUNTING_VHC_COMPENSATION_CREDIT_PRICE_FULL->SetValue(
        npValue(qryBlank.get(), "VHC_COMP_CREDIT_PRICE").toDouble());
    cueACCOUNTING_VHC_COMPENSATION_DISCOUNT_PRICE_FULL->SetValue(
        npValue(qryBlank.get(), "VHC_COMP_OVERVALUATION_PRICE").toDouble());
    SumAccounting();
}

void TfrmNcar::PrepareEditorsOnCreate()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // Typing this many characters into a partner edit opens its chooser.
    const int autoClick = dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"));
    const TZChildNames names(this);
    for (const char *name : {"EditVevo", "EditVevoContact", "EditLizing", "EditLizingContact", "cmbeReservingCustomer",
                             "cmbeDLR_REPORT_CUSTOMER", "cmbeCURRENT_LOCATION", "aDLR_REPORT_CUSTOMER", "ceCustomer",
                             "ceCustomer_contact", "cmbeFINANCIER", "cmbeFINANCIER_CONTACT", "cmbeINS_TPI_INSURER",
                             "cmbeINS_TPI_PREV_INSURER", "cmbeINS_CASCO_INSURER", "cmbe_end_user_customer",
                             "cmbe_driver_customer"})
        if (auto *edit = names.find<TZComboEdit *>(name))
            edit->SetAutoClickLength(autoClick);
    // The green card's number and validity are kept only where the installation needs them.
    const bool greenCard = dm->GetSysParamFlag(QStringLiteral("need_green_valid"));
    for (const char *name : {"ebGREEN_CARD_NUMBER", "deGREEN_CARD_VALIDITY_DATE"}) {
        QWidget *control = names.find<QWidget *>(name);
        if (!control)
            continue;
        control->setVisible(greenCard);
        for (QLabel *label : control->parentWidget()->findChildren<QLabel *>())
            if (label->buddy() == control)
                label->setVisible(greenCard);
    }
    // Where VINs are 17 characters the card takes no more.
    ebVIN->setMaxLength(dm->GetSysParamFlag(QStringLiteral("vin_number_17")) ? 17 : 30);
    const auto flag = [dm](const char *code) { return dm->GetSysParamFlag(QLatin1String(code)); };
    const auto captionOf = [](QWidget *control) -> QLabel * {
        for (QLabel *label : control->parentWidget()->findChildren<QLabel *>())
            if (label->buddy() == control)
                return label;
        return nullptr;
    };
    const auto showWithCaption = [&](QWidget *control, bool visible) {
        if (!control)
            return;
        control->setVisible(visible);
        if (QLabel *label = captionOf(control))
            label->setVisible(visible);
    };
    // The vehicle's codes the installation keeps, and its statistical code.
    for (const auto &[name, setting] : {std::pair{"cueScore", "use_score"}, std::pair{"eModellCode", "use_typecode"},
                                        std::pair{"eOrderCode", "use_ordercode"}, std::pair{"eColorCode", "use_colorcode"},
                                        std::pair{"cmbeKSH", "use_KSH"}})
        showWithCaption(names.find<QWidget *>(name), flag(setting));
    // Where colour and upholstery are one combination the colour edit names both.
    const bool colourTrim = flag("color_trim_combination");
    showWithCaption(ebCarpet, !colourTrim);
    if (auto *colour = names.find<QLabel *>("lbColor")) {
        colour->setText(colourTrim ? GetLangText(1010220, QStringLiteral("Szín/Kárpit"))
                                   : GetLangText(1004324, QStringLiteral("Szín")));
    }
    // The registration tax where the installation sells with it; the property tax is
    // worked out only under the Hungarian rules.
    const bool registrationTax = flag("ncar_registration_vat_enabled");
    showWithCaption(ceREG_VAT_PRICE_NE, registrationTax);
    showWithCaption(ceREG_VAT_PRICE_BR, registrationTax);
    // The discounts' method is the user's choice only where the installation offers it.
    for (const char *name : {"gbDiscountCalculationMode", "gbDiscountCalculationFixField"})
        if (auto *group = names.find<QWidget *>(name))
            group->setVisible(flag("ncar_discount_calc_dif"));
    btnVEHICLE_PROPERTY_TAX_AMOUNT->setVisible(dm->LocalityVersion().trimmed().toUpper() == u"HU");
    // Accessories go on an invoice of their own only where the installation invoices them so.
    if (Btn_FCJ_Inv)
        Btn_FCJ_Inv->setVisible(flag("inv_tart"));
    // The project a deal belongs to, where the installation keeps projects.
    if (grpbProject)
        grpbProject->setVisible(flag("project_exists"));
    // The documents are made in the word processor where the installation says so; the
    // deposit starts at the installation's percentage.
    for (QCheckBox *box : {cbGenerateDotPrecontract, cbGenerateDotContract, cbGenerateDotReleaseCertificate})
        box->setChecked(flag("ncar_kell_word"));
    ceDEPOSIT_PRICE_PERCENT->SetValue(dm->GetSysParamFloat(QStringLiteral("ncar_deposit_percent")));
    // The functions the installation offers.
    const auto showItem = [&names](const char *name, bool visible) {
        if (auto *item = names.find<QAction *>(name))
            item->setVisible(visible);
        else if (auto *menu = names.find<QMenu *>(name))
            menu->menuAction()->setVisible(visible);
    };
    const bool importer = flag("vhc_importer_functions_enabled");
    // The importer's data are shown where the importer works through this system or the
    // dealer is shown them; its own data and the dealer's report only in the first case.
    const bool importerData = importer || flag("ncar_show_importer_datas");
    const auto showTab = [](QTabWidget *pages, QWidget *page, bool visible) {
        if (pages && page && pages->indexOf(page) >= 0)
            pages->setTabVisible(pages->indexOf(page), visible);
    };
    const auto followUpPage = [&names](const char *name) { return names.find<QWidget *>(name); };
    showTab(pcFollowUp, followUpPage("ts_importer_datas"), importerData);
    showTab(pcFollowUp, followUpPage("ts_importer_datas_own"), importer);
    showTab(pcFollowUp, followUpPage("ts_importer_datas_own2"), importer);
    showTab(pctrlSearch, tsSearchByImporter, importerData);
    showTab(pctrlSearch, tsSearchByImporterOwn, importer);
    showItem("miFunctionsUpdateFromExcel", dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4);
    showItem("miFunctionsCopyOrder", flag("vhc_vehicle_order_duplication_enabled"));
    TMainForm *main = TMainForm::Instance();
    showItem("miFunctionsFinancingPaymentOrder", main && main->MenuItemVisible(QStringLiteral("ebank")));
    // A deal keeps its discounts either as the three kinds or as discount items.
    const bool discountItems = flag("use_vhc_discount_items");
    for (const char *kind : {"Dealer", "Action", "Fleet"})
        for (const char *form : {"Percentage", "Netto", "Brutto"})
            showItem(QByteArray("miFunctionsModifyDiscount").append(kind).append(form).constData(), !discountItems);
    showItem("miFunctionsModifyDiscountItem", discountItems);
    showItem("miFunctionsModifyConfigurationTypeCode", flag("use_typecode"));
    for (const char *name : {"miFunctionsReleaseApproval", "miFunctionsModifyImporterVisibleNo",
                             "miFunctionsModifyImporterVisibleYes"})
        showItem(name, importer);
    // The similar vehicles are looked up by the importer's configurations.
    btn_SearchSimilar->setVisible(importer);
    // The partner's users who sign the contracts exist only at an importer's own installation.
    const bool dealerUsers = importer && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4;
    for (TZComboEdit *user : {cmbePreContractDealerUsrID, cmbeContractDealerUsrID}) {
        showWithCaption(user, dealerUsers);
        if (dealerUsers) {
            user->setText(QString());
            user->SetCustomValue(0);
        }
    }
}
