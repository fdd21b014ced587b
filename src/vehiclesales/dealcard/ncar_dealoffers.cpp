// The quotations and the negotiations that concern the opened deal, its vehicle or its
// customer, on two pages of the card's data tabs: each list is read when its page is
// entered, filtered by status, by the user's own records and by the deal's customer, and
// its rows open the quotation or the negotiation window.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zstdctrls.h"
#include "controls/zextctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Captions here are UTF-8 literals with Hungarian accents, so they are converted with fromUtf8
// before the lookup. Going through Latin-1 would split each accented letter into two wrong
// characters and hand GetLangText a different text.
QString doText(const char *text)
{
    return GetLangText(0, QString::fromUtf8(text));
}

// Reads a field of the current record, or an invalid QVariant when the set is null, closed, empty
// or lacks the field. Callers convert the result without checking it: with no record, toString()
// gives an empty string and toInt() gives 0.
QVariant doValue(const TDataSet *set, const char *field)
{
    const TField *f = set && set->Active() && set->RecordCount() > 0 ? set->FindField(QLatin1String(field)) : nullptr;
    return f ? f->Value() : QVariant();
}

// A field of the row a list's filter is asked about (the list is being counted then).
QVariant doRowValue(const TDataSet *row, const char *field)
{
    // Unlike doValue, this does not ask the set whether it is active or how many records it has,
    // because it runs inside the filter that decides that count. A missing field gives an invalid
    // value, so a status or an id then reads as 0.
    const TField *f = row ? row->FindField(QLatin1String(field)) : nullptr;
    return f ? f->Value() : QVariant();
}

// The parent widget owns the box; the layout only places it. The initial tick is set before
// anything is connected to the box, so building the page starts no filtering.
QCheckBox *doSwitch(QWidget *parent, QHBoxLayout *row, const char *name, const char *caption, bool checked,
                    bool enabled = true)
{
    auto *box = new QCheckBox(doText(caption), parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    box->setEnabled(enabled);
    row->addWidget(box);
    return box;
}

// One list page: its switches above the grid and its open button beside them.
struct TDealListPage
{
    // These pointers are for wiring only. The objects belong to the Qt parent chain that starts at
    // the tab widget, so copying or dropping this struct frees nothing.
    QWidget *page;
    QHBoxLayout *switches;
    TZcxGrid *grid;
};

// Builds the frame both lists share and appends it as a tab, so the order of the calls is the
// order of the tabs. The switch row is returned empty for the caller to fill; the grid has stretch
// 1 and takes the spare height.
TDealListPage doPage(QTabWidget *pages, const char *name, const char *caption, const char *gridName)
{
    auto *page = new QWidget(pages);
    page->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(page);
    auto *switches = new QHBoxLayout;
    layout->addLayout(switches);
    auto *grid = new TZcxGrid(page);
    grid->setObjectName(QLatin1String(gridName));
    layout->addWidget(grid, 1);
    pages->addTab(page, doText(caption));
    return {page, switches, grid};
}

} // namespace

// Builds both pages once and ties them to the lists of the shared TdmVHC module. No list is read
// here: that waits until a page becomes the current tab. Without the module, neither the pages nor
// their connections are created.
void TfrmNcar::buildDealOfferPages()
{
    if (!EnsureDmVHC())
        return;
    TdmVHC *vhc = TdmVHC::Instance();
    const TDealListPage offers = doPage(pctrlCarDataSheets, "ts_offers", "Árajánlatok", "cxGridOffers");
    ts_offers = offers.page;
    chkStatusLive = doSwitch(ts_offers, offers.switches, "chkStatusLive", "Élő", true);
    chkStatusCancelled = doSwitch(ts_offers, offers.switches, "chkStatusCancelled", "Nem realizálódott", false);
    chkStatusRealized = doSwitch(ts_offers, offers.switches, "chkStatusRealized", "Realizálódott", false);
    chkShowCurrentUserRecords = doSwitch(ts_offers, offers.switches, "chkShowCurrentUserRecords",
                                         "Csak saját árajánatok", false);
    // Created unticked and disabled, yet the row filter still reads it. While it stays unticked,
    // the list holds only quotations of the deal's customer or contact. Its counterpart on the
    // negotiations page can be clicked.
    chkShowCustomerAllRecords = doSwitch(ts_offers, offers.switches, "chkShowCustomerAllRecords",
                                         "Partnerhez tartozó összes árajánlat", false, false);
    chkShowOrderAllRecords = doSwitch(ts_offers, offers.switches, "chkShowOrderAllRecords",
                                      "Kartonhoz tartozó összes árajánlat", true, false);
    offers.switches->addStretch();
    btnDetailsOffers = new TZButton(doText("Árajánlat megnyitása"), ts_offers);
    btnDetailsOffers->setObjectName(QStringLiteral("btnDetailsOffers"));
    offers.switches->addWidget(btnDetailsOffers);
    using qiro::masterdata::TRegisterColumn;
    // Field names are plain ASCII and can go through Latin-1, while captions carry accents and
    // need UTF-8.
    const auto column = [](const char *field, const char *caption) {
        TRegisterColumn c;
        c.field = QLatin1String(field);
        c.caption = QString::fromUtf8(caption);
        return c;
    };
    tvItemsOffers = qiro::masterdata::CreateRegisterView(
        offers.grid,
        {column("BID_DATE", "Dátum"), column("BID_USER_NAME", "Ügyintéző"),
         column("OWN_ORDER_NUMBER", "Rendelési szám"), column("BID_NUMBER", "Árajánlat szám"),
         column("BID_STATUS_NAME", "Árajánlat státusz"), column("BID_EXPIRY", "Érvényesség"),
         column("CUSTOMER_NAME", "Partner"), column("SELL_PRICE_FULL_NE", "Nettó teljes eladási ár"),
         column("SELL_PRICE_FULL_BR", "Bruttó teljes eladási ár"), column("LIC", "Rendszám"),
         column("VIN", "Alvázszám"), column("BRAND", "Gyártmány"), column("MODEL", "Model"),
         column("MODEL_YEAR", "Model év"), column("TYPE", "Felszereltség"), column("DESIGN", "Kivitel"),
         column("MOTORTYPE", "Motortipus"), column("COLOR", "Szín"), column("OPTIONS_SERIES", "Szériák"),
         column("OPTIONS_EXTRAS", "Extrák")},
        vhc->dsVHC_OFFER);
    tvItemsOffers->setObjectName(QStringLiteral("tvItemsOffers"));

    const TDealListPage negotiations =
        doPage(pctrlCarDataSheets, "ts_negotiations", "Tárgyalási naplók", "cxGridNegotiations");
    ts_negotiations = negotiations.page;
    QWidget *n = ts_negotiations;
    chkStatusLiveNeg = doSwitch(n, negotiations.switches, "chkStatusLiveNeg", "Élő", true);
    chkStatusCancelledNeg = doSwitch(n, negotiations.switches, "chkStatusCancelledNeg", "Nem realizálódott", false);
    chkStatusRealizedNeg = doSwitch(n, negotiations.switches, "chkStatusRealizedNeg", "Realizálódott", false);
    chkShowCurrentUserRecordsNeg =
        doSwitch(n, negotiations.switches, "chkShowCurrentUserRecordsNeg", "Csak saját tárgyalások", false);
    chkShowCustomerAllRecordsNeg = doSwitch(n, negotiations.switches, "chkShowCustomerAllRecordsNeg",
                                            "Partnerhez tartozó összes tárgyalás", false);
    chkShowOrderAllRecordsNeg = doSwitch(n, negotiations.switches, "chkShowOrderAllRecordsNeg",
                                         "Kartonhoz tartozó összes tárgyalás", true, false);
    negotiations.switches->addStretch();
    btnDetailsNegotiations = new TZButton(doText("Tárgyalás megnyitása"), n);
    btnDetailsNegotiations->setObjectName(QStringLiteral("btnDetailsNegotiations"));
    negotiations.switches->addWidget(btnDetailsNegotiations);
    tvItemsNegotiations = qiro::masterdata::CreateRegisterView(
        negotiations.grid,
        {column("RECORD_CREATE_DATE", "Rögzítés dátum"), column("RECORD_CREATE_USR_NAME", "Rögzítő ügyintéző"),
         column("SERIAL_NUMBER", "Sorszám"), column("SERIAL_NUMBER_REVISION", "Sorszám revízió"),
         column("STATUS_NAME", "Státusz"), column("SUBSTATUS_NAME", "Alstátusz"), column("STATE_NAME", "Állapot"),
         column("CUS_NAME", "Partner név"), column("SALESMAN_USR_NAME", "Értékesítő ügyintéző"),
         column("ADMINISTRATOR_USR_NAME", "Adminisztrátor ügyintéző"), column("MEMO", "Megjegyzés")},
        vhc->dsVHC_NEGOTIATION);
    tvItemsNegotiations->setObjectName(QStringLiteral("tvItemsNegotiations"));

    // The module's lists are filtered by this card's switches while it is open.
    vhc->mdVHC_OFFER->OnFilterRecord = [this](TDataSet *row, bool &accept) {
        // The callback's answer replaces whatever accept held before. It reads the check boxes and
        // customer fields at the moment of the call, so a changed switch takes effect only when
        // the table filters again.
        accept = tvItemsOffersDataControllerFilterRecord(row);
    };
    vhc->mdVHC_NEGOTIATION->OnFilterRecord = [this](TDataSet *row, bool &accept) {
        accept = tvItemsNegotiationsDataControllerFilterRecord(row);
    };
    // The module's tables can outlive this card, while their callbacks hold its pointer. Filtering
    // is switched off before the callback is cleared, so the table has no reason to call into the
    // dying card. The lambda captures only vhc, because the derived part of the form is already
    // gone when destroyed is emitted. With vhc as context, the connection also ends if the module
    // goes first.
    connect(this, &QObject::destroyed, vhc, [vhc] {
        for (TZMemTable *list : {vhc->mdVHC_OFFER, vhc->mdVHC_NEGOTIATION}) {
            list->SetFiltered(false);
            list->OnFilterRecord = nullptr;
        }
    });
    // The clicked signal comes from the user's action and not from setChecked, so setting a box in
    // code does not refilter the list; such code has to call the refresh itself.
    for (QCheckBox *box : {chkStatusLive, chkStatusCancelled, chkStatusRealized, chkShowCurrentUserRecords})
        connect(box, &QAbstractButton::clicked, this, [this] { refreshDataControllerOffers(); });
    // The customer switch is included here because it can be used on this page, unlike the one for
    // quotations.
    for (QCheckBox *box : {chkStatusLiveNeg, chkStatusCancelledNeg, chkStatusRealizedNeg,
                           chkShowCurrentUserRecordsNeg, chkShowCustomerAllRecordsNeg})
        connect(box, &QAbstractButton::clicked, this, [this] { refreshDataControllerNegotiations(); });
    connect(btnDetailsOffers, &QAbstractButton::clicked, this, [this] { btnDetailsOffersClick(); });
    connect(tvItemsOffers, &QAbstractItemView::doubleClicked, this, [this] { btnDetailsOffersClick(); });
    connect(btnDetailsNegotiations, &QAbstractButton::clicked, this, [this] { btnDetailsNegotiationsClick(); });
    connect(tvItemsNegotiations, &QAbstractItemView::doubleClicked, this, [this] { btnDetailsNegotiationsClick(); });
    // Connected after both pages exist. Adding a tab to an empty tab widget already emits
    // currentChanged, and an earlier connection could run a load against widgets not yet created.
    connect(pctrlCarDataSheets, &QTabWidget::currentChanged, this, [this] {
        if (pctrlCarDataSheets->currentWidget() == ts_offers)
            LoadDealOffers(true);
        else if (pctrlCarDataSheets->currentWidget() == ts_negotiations)
            LoadDealNegotiations(true);
    });
    // Both buttons start disabled; the load of each page enables its own once the filtered grid
    // has a row.
    btnDetailsOffers->setEnabled(false);
    btnDetailsNegotiations->setEnabled(false);
}

// Decides whether one quotation is shown. Three tests must all pass: a ticked status, the user's
// own record if asked for, and the customer. The cheap status test comes first.
bool TfrmNcar::tvItemsOffersDataControllerFilterRecord(TDataSet *row) const
{
    const int status = doRowValue(row, "BID_STATUS_ID").toInt();
    // Status 1 goes with the live box, 2 with cancelled and 3 with realized. With the initial
    // ticks only status 1 passes; with all three boxes cleared, or with a status missing and read
    // as 0, the row is dropped.
    if (!((chkStatusLive->isChecked() && status == 1) || (chkStatusRealized->isChecked() && status == 3) ||
          (chkStatusCancelled->isChecked() && status == 2)))
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module there is no user to compare with, so the own-records switch then
    // hides every row instead of showing other users' records.
    if (chkShowCurrentUserRecords->isChecked() &&
        (!dm || doRowValue(row, "BID_USER_ID").toLongLong() != dm->LoggedUserData().id))
        return false;
    const qint64 customer = doRowValue(row, "CUSTOMER_ID").toLongLong();
    // The deal has two partners, the customer and the contact, and a match with either is enough.
    // With customer 40 and contact 55, a row for 55 is kept and one for 60 is dropped unless the
    // all-records switch is ticked.
    return chkShowCustomerAllRecords->isChecked() || customer == ceCustomer->CustomValue().toLongLong() ||
           customer == ceCustomer_contact->CustomValue().toLongLong();
}

bool TfrmNcar::tvItemsNegotiationsDataControllerFilterRecord(TDataSet *row) const
{
    const int status = doRowValue(row, "STATUS_ID").toInt();
    // Negotiation statuses are grouped differently from quotation statuses: 1 is live, 2 and 6 are
    // realized, 3 to 5 are cancelled. Status 2 therefore falls under realized here, but under
    // cancelled for a quotation, so the two tests cannot be shared.
    if (!((chkStatusLiveNeg->isChecked() && status == 1) ||
          (chkStatusRealizedNeg->isChecked() && (status == 2 || status == 6)) ||
          (chkStatusCancelledNeg->isChecked() && status >= 3 && status <= 5)))
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Ownership is judged by the salesman, not by the user who recorded the negotiation, although
    // the grid shows both names.
    if (chkShowCurrentUserRecordsNeg->isChecked() &&
        (!dm || doRowValue(row, "SALESMAN_USR_ID").toLongLong() != dm->LoggedUserData().id))
        return false;
    const qint64 customer = doRowValue(row, "CUS_ID").toLongLong();
    return chkShowCustomerAllRecordsNeg->isChecked() || customer == ceCustomer->CustomValue().toLongLong() ||
           customer == ceCustomer_contact->CustomValue().toLongLong();
}

void TfrmNcar::LoadDealOffers(bool reload)
{
    // Loads only while this page is in front and a deal is open. The module is asked for last, so
    // short-circuiting avoids that call when an earlier test already fails.
    if (pctrlCarDataSheets->currentWidget() != ts_offers || !qrySearch->Active() || qrySearch->IsEmpty() ||
        !EnsureDmVHC())
        return;
    TdmVHC *vhc = TdmVHC::Instance();
    if (reload) {
        vhc->LoadVhcOfferList(doValue(qryData.get(), "BASIC_DATA_ID").toString(),
                              doValue(qryData.get(), "OWN_ORDER_NUMBER").toString(), ebFactoryOrderNumber->text(),
                              ceCustomer->CustomValue().toInt(), ceCustomer_contact->CustomValue().toInt());
        // Turning the filter off and on again makes the table apply it to the newly read rows with
        // the switches as they stand now.
        vhc->mdVHC_OFFER->SetFiltered(false);
        vhc->mdVHC_OFFER->SetFiltered(true);
    }
    FormatGridColumns(tvItemsOffers, JsonReadInt(Tdata_mod::Instance()->InitData(), QStringLiteral("currency_decimal"),
                                                 0, false));
    // Enabling the whole page also reaches the two fixed switches and the open button. Their own
    // states must therefore be set after this call; moved before it, they would be overridden.
    SoftEnableChildren(true, ts_offers);
    // The switches the window keeps off stay off.
    chkShowCustomerAllRecords->setEnabled(false);
    chkShowOrderAllRecords->setEnabled(false);
    UpdateOffersButton();
}

void TfrmNcar::LoadDealNegotiations(bool reload)
{
    if (pctrlCarDataSheets->currentWidget() != ts_negotiations || !qrySearch->Active() || qrySearch->IsEmpty() ||
        !EnsureDmVHC())
        return;
    TdmVHC *vhc = TdmVHC::Instance();
    if (reload) {
        // The order numbers passed for quotations are not used here: this list is requested by the
        // deal's basic data id, the customer and the contact.
        vhc->LoadVhcNegotiationList(0, doValue(qryData.get(), "BASIC_DATA_ID").toString(),
                                    ceCustomer->CustomValue().toInt(), ceCustomer_contact->CustomValue().toInt());
        vhc->mdVHC_NEGOTIATION->SetFiltered(false);
        vhc->mdVHC_NEGOTIATION->SetFiltered(true);
    }
    FormatGridColumns(tvItemsNegotiations, JsonReadInt(Tdata_mod::Instance()->InitData(),
                                                       QStringLiteral("currency_decimal"), 0, false));
    SoftEnableChildren(true, ts_negotiations);
    // Only this switch is put back to disabled; the customer switch stays usable on this page.
    chkShowOrderAllRecordsNeg->setEnabled(false);
    UpdateNegotiationsButton();
}

// Refilters the rows already loaded without reading the list again. The button is updated last
// because the new filter may have emptied or refilled the grid.
void TfrmNcar::refreshDataControllerOffers()
{
    if (!EnsureDmVHC())
        return;
    TdmVHC::Instance()->mdVHC_OFFER->SetFiltered(false);
    TdmVHC::Instance()->mdVHC_OFFER->SetFiltered(true);
    UpdateOffersButton();
}

void TfrmNcar::refreshDataControllerNegotiations()
{
    if (!EnsureDmVHC())
        return;
    TdmVHC::Instance()->mdVHC_NEGOTIATION->SetFiltered(false);
    TdmVHC::Instance()->mdVHC_NEGOTIATION->SetFiltered(true);
    UpdateNegotiationsButton();
}

void TfrmNcar::UpdateOffersButton()
{
    TZMemTable *rows = EnsureDmVHC() ? TdmVHC::Instance()->mdVHC_OFFER : nullptr;
    // The grid's row count is tested rather than the table's, so what counts is whether the user
    // has a visible row to open.
    btnDetailsOffers->setEnabled(rows && rows->Active() && tvItemsOffers->RowCount() > 0);
}

void TfrmNcar::UpdateNegotiationsButton()
{
    TZMemTable *rows = EnsureDmVHC() ? TdmVHC::Instance()->mdVHC_NEGOTIATION : nullptr;
    btnDetailsNegotiations->setEnabled(rows && rows->Active() && tvItemsNegotiations->RowCount() > 0);
}

void TfrmNcar::btnDetailsOffersClick()
{
    // Double-clicking the grid also leads here and does not pass through the button, so the
    // button's state has to be checked explicitly.
    if (!btnDetailsOffers->isEnabled() || tvItemsOffers->RowCount() == 0)
        return;
    // Taken before the window opens, because the reload below replaces the rows. It is the
    // position that is restored, not the record: with index 4 focused and only 3 rows left, the
    // range check fails and nothing is selected.
    const int row = tvItemsOffers->FocusedRowIndex();
    const QVariant bid = GridFocusedFieldValue(tvItemsOffers, TdmVHC::Instance()->mdVHC_OFFER, QStringLiteral("BID_ID"));
    if (bid.isNull())
        return;
    TVehicleSalesServices::ShowNcarBidById(this, bid.toString());
    LoadDealOffers(true);
    if (row >= 0 && row < tvItemsOffers->RowCount())
        SelectGridRow(tvItemsOffers, row);
}

void TfrmNcar::btnDetailsNegotiationsClick()
{
    if (!btnDetailsNegotiations->isEnabled() || tvItemsNegotiations->RowCount() == 0)
        return;
    const int row = tvItemsNegotiations->FocusedRowIndex();
    TZMemTable *rows = TdmVHC::Instance()->mdVHC_NEGOTIATION;
    // Reads from the focused grid row, so all values must be collected before the details window
    // opens and the list is loaded again.
    const auto value = [&](const char *field) {
        return GridFocusedFieldValue(tvItemsNegotiations, rows, QLatin1String(field));
    };
    if (value("ID").isNull())
        return;
    TVhcNegotiationOpen open;
    open.owner = this;
    open.id = value("ID").toInt();
    open.guid = value("GUID").toString();
    open.serialNumber = value("SERIAL_NUMBER").toString();
    // Only a live negotiation may be changed from the deal.
    open.readOnly = value("STATE_ID").toInt() != 1;
    // The mode must agree with the flag: 2 goes with read-only, 1 with editing.
    open.mode = open.readOnly ? 2 : 1;
    // The list is read again only when the call returns true, whereas the quotations are reloaded
    // after every opening.
    if (TVehicleSalesServices::OpenVhcNegotiationDetails(open))
        LoadDealNegotiations(true);
    if (row >= 0 && row < tvItemsNegotiations->RowCount())
        SelectGridRow(tvItemsNegotiations, row);
}
