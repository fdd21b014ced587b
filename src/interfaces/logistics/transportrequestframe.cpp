/*
 * Searches, lists and edits transport requests, either as a stand-alone register, as a chooser
 * handing ids back, or as a section of a deal. The filter fields are the shared state: Criteria
 * reads them, SearchQuery turns them into a query, and the clear, save and apply methods write or
 * store them. The functions menu works on the selected rows or the current row and reloads the
 * list afterwards. CreateFrame must be used to build the frame, because it fills the statuses and
 * default filters before FinishCreate.
 */
#include "interfaces/logistics/transportrequestframe.h"

#include "controls/controlhelpers.h"
#include "controls/dateinterval.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/searchconditions.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "shell/zizdm.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhctransportsql.h"
#include "vehiclesales/records/recordsapi.h"
#include "vehiclesales/records/vhcrecordhelpers.h"
#include "vehiclesales/records/vhctransportrecordedit.h"
#include "vehiclesales/records/vhcvehicleplace.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>

using namespace qiro::vhcrecords;

namespace {

const QString kEditRight = QStringLiteral("ncar_func_edit");

// False as well when there is no data module, so a caller needs no null check of its own. The menu
// handlers ask at the click, because enabling a menu item depends on the rows and not on the
// right.
bool mayEdit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckRight(kEditRight);
}

} // namespace

// Builds the filter panel, then the wiring of the fields, then the functions menu. The base
// constructor has to run first, since it provides pSearch, pButtons, btnPrint and the grid used
// here.
TfrmTransportationRequestFrame::TfrmTransportationRequestFrame(QWidget *owner, TZRpcClientDBSession *session)
    : TVhcRecordListFrame(owner, session,
                          {QStringLiteral("transportation_request"), 2205024,
                           QStringLiteral("Szállítási kérések nyilvántartása"), 123,
                           QStringLiteral("DELETE_TRANSPORTATION_REQUEST"), &TransportRequestColumns(), false, false, false,
                           true},
                          {})
{
    setObjectName(QStringLiteral("frmTransportationRequestFrame"));
    // Takes the member pointer by reference so that it can be assigned here. The key is the empty
    // value of the field: a string for the order number, 0 for the parties and the user.
    // ClearMemberFilters puts back the same kinds.
    const auto combo = [this](TZComboEdit *&edit, const char *name, int id, const char *caption,
                              const QVariant &key) {
        edit = MakeVhcRecordCombo(pSearch, name, key);
        AddFilter(id, caption, edit);
    };
    const auto text = [this](QLineEdit *&edit, const char *name, int id, const char *caption) {
        edit = new QLineEdit(pSearch);
        edit->setObjectName(QLatin1String(name));
        AddFilter(id, caption, edit);
    };
    text(eShipmentOrder, "eShipmentOrder", 4000801, "Szállítólevél szám");
    combo(cmbeOwnOrderNo, "cmbeOwnOrderNo", 2204558, "Saját rendeléssz.", QString());
    text(eFactoryOrderNo, "eFactoryOrderNo", 2204559, "Gyári rendeléssz.");
    dbcStatus = new QComboBox(pSearch);
    dbcStatus->setObjectName(QStringLiteral("dbcStatus"));
    AddFilter(2205040, "Státusz", dbcStatus);
    text(eVinNumber, "eVinNumber", 2204560, "Alvázszám");
    text(eMotorSerialNumber, "eMotorSerialNumber", 2204562, "Motorszám");
    text(eMemo, "eMemo", 2205050, "Megjegyzés");
    // Both bounds sit in one container that is registered as a single filter, so they share one
    // caption. Criteria finds that caption through the parent of cuePriceFrom.
    auto *amounts = new QWidget(pSearch);
    amounts->setObjectName(QStringLiteral("cuePrice"));
    auto *h = new QHBoxLayout(amounts);
    h->setContentsMargins(0, 0, 0, 0);
    cuePriceFrom = MakeVhcRecordAmount(amounts, "cuePriceFrom");
    cuePriceTo = MakeVhcRecordAmount(amounts, "cuePriceTo");
    h->addWidget(cuePriceFrom);
    h->addWidget(new QLabel(QStringLiteral("-"), amounts));
    h->addWidget(cuePriceTo);
    // The bounds are amounts of the home currency: its decimals and amount format.
    ApplyCurrencyEditFormat(amounts);
    AddFilter(2205049, "Várható költség", amounts);
    combo(cmbeTransportFrom, "cmbeTransportFrom", 2205030, "Szállítás honnan", 0);
    combo(cmbeTransportTo, "cmbeTransportTo", 2205031, "Szállítás hova", 0);
    combo(cmbeTransporter, "cmbeTransporter", 2205032, "Szállító", 0);
    combo(cmbePayer, "cmbePayer", 2205033, "Költségviselő", 0);
    combo(cmbeUser, "cmbeUser", 2205037, "Ügyintéző", 0);
    auto *flags = new QWidget(pSearch);
    auto *fh = new QHBoxLayout(flags);
    fh->setContentsMargins(0, 0, 0, 0);
    cbNotApproved = new QCheckBox(VhcRecordText(9951001, "Nem \"Jóváhagyott\"-ak "), flags);
    cbNotApproved->setObjectName(QStringLiteral("cbNotApproved"));
    chkSpecialSort = new QCheckBox(VhcRecordText(9951002, "Rendezve mint a szálítólevélen"), flags);
    chkSpecialSort->setObjectName(QStringLiteral("chkSpecialSort"));
    for (QCheckBox *box : {cbNotApproved, chkSpecialSort}) {
        // Keeps the row layout from squeezing a box below the width its caption needs.
        box->setMinimumWidth(box->sizeHint().width());
        fh->addWidget(box);
        // Either box changes what Criteria returns, so rows found under the old setting no longer
        // match and the result is reset.
        connect(box, &QCheckBox::toggled, this, [this] { ResetResult(); });
    }
    fh->addStretch(1);
    AddFilter(0, "", flags, 2);
    AddDateRange(2205045, "Kérés dátum", deRequestDateFrom, deRequestDateTo, RequestPreset);
    AddDateRange(2205035, "Szállítás kezdete", deTransportDateBeginFrom, deTransportDateBeginTo, BeginPreset);
    AddDateRange(2205036, "Szállítás vége", deTransportDateEndFrom, deTransportDateEndTo, EndPreset);
    // The cast is needed because a braced list in a range loop must have a single element type,
    // and the first entry is a TZComboEdit pointer.
    for (QLineEdit *e : {static_cast<QLineEdit *>(cmbeOwnOrderNo), eShipmentOrder, eFactoryOrderNo, eVinNumber,
                         eMotorSerialNumber})
        UpperCaseVhcRecordEdit(e);
    // The Loading check keeps a change made by code during a load from throwing away the result; a
    // choice by the user resets it.
    connect(dbcStatus, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading())
            ResetResult();
    });
    WireVhcRecordCombo(
        cmbeOwnOrderNo,
        [this] {
            // The motor number is a local the chooser needs but this filter does not use. Text and
            // key are written together, as the search goes by the key while the user sees the
            // text.
            QString order = cmbeOwnOrderNo->text(), motor, key;
            if (ChooseVhcRecordVehicle(1, order, motor, key, nullptr, true)) {
                cmbeOwnOrderNo->setText(order);
                cmbeOwnOrderNo->SetCustomValue(key);
            }
        },
        [this] { return Loading(); });
    // The pointer is captured by value, so each handler keeps its own field. A reference to the
    // loop variable would dangle once the loop ends.
    for (TZComboEdit *e : {cmbeTransportFrom, cmbeTransportTo, cmbeTransporter, cmbePayer})
        WireVhcRecordCombo(
            e, [e] { ChooseVhcDialogCustomer(e); }, [this] { return Loading(); });
    WireVhcRecordCombo(
        cmbeUser, [this] { ChooseVhcRecordUser(cmbeUser); }, [this] { return Loading(); });

    // "&Egyéb funkciók": the shipment orders, the bulk status change and the date imports.
    btnFunctions = new QPushButton(VhcRecordText(4000035, "&Egyéb funkciók"), pButtons);
    btnFunctions->setObjectName(QStringLiteral("btnFunctions"));
    // Places the button right after Print. If Print were not in this row, indexOf would give -1
    // and the button would go to position 0, the front.
    if (auto *row = qobject_cast<QHBoxLayout *>(pButtons->layout()))
        row->insertWidget(row->indexOf(btnPrint) + 1, btnFunctions);
    pmFunctions = new QMenu(btnFunctions);
    pmFunctions->setObjectName(QStringLiteral("pmFunctions"));
    // Stores the action in its member as well, because RowChanged later enables and disables it
    // through that pointer.
    const auto item = [this](QAction *&action, const char *name, int id, const char *caption,
                             const std::function<void()> &run) {
        action = pmFunctions->addAction(VhcRecordText(id, caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, run);
    };
    item(miFunctionsShipmentOrderInsert, "miFunctionsShipmentOrderInsert", 4000814, "Szállítólevél létrehozása",
         [this] { miFunctionsShipmentOrderInsertClick(); });
    item(miFunctionsShipmentOrderShow, "miFunctionsShipmentOrderShow", 4000815, "Szállítólevél megtekintése",
         [this] { miFunctionsShipmentOrderShowClick(); });
    pmFunctions->addSeparator();
    item(miFunctionsSetStatusNew, "miFunctionsSetStatusNew", 4000816,
         "Csoportos státusz állítás - \"Rögtített\"", [this] { SetStatusOfSelected(qiro::vhctransport::Recorded); });
    item(miFunctionsSetStatusApproved, "miFunctionsSetStatusApproved", 4000817,
         "Csoportos státusz állítás - \"Jóváhagyott\"", [this] { SetStatusOfSelected(qiro::vhctransport::Approved); });
    item(miFunctionsSetStatusClosed, "miFunctionsSetStatusClosed", 4000818, "Csoportos státusz állítás - \"Lezárt\"",
         [this] { SetStatusOfSelected(qiro::vhctransport::Closed); });
    item(miFunctionsSetStatusNoTransport, "miFunctionsSetStatusNoTransport", 2002589,
         "Csoportos státusz állítás - \"Felfügesztett\"", [this] { SetStatusOfSelected(qiro::vhctransport::Suspended); });
    pmFunctions->addSeparator();
    // The two imports do not depend on the rows, so RowChanged leaves them alone and they can be
    // used on an empty list. The right is checked at the click instead.
    item(miimport_compound, "miimport_compound", 2002631, "Vámraktárba bejövetel dátumok importálása", [this] {
        if (mayEdit())
            ShowTransportCompoundImport(this);
    });
    item(miImport_transport_end, "miImport_transport_end", 2002632, "Szálítás befejezési dátumok importálása", [this] {
        if (mayEdit())
            ShowTransportEndImport(this);
    });
    btnFunctions->setMenu(pmFunctions);
    // "Mindent kijelöl" and the shipment-order ordering share the select-all handler.
    connect(chkSpecialSort, &QCheckBox::clicked, this, [this] {
        if (chkSelectAll->isChecked())
            tvSearch->SelectAll();
        else
            tvSearch->ClearSelection();
    });
}

// The order is part of the saved-search layout: the save and apply methods walk this list and
// number the slots as they go. Reordering it would load old sets into the wrong fields, and a
// sixth entry would run into slot 18, the lower price bound.
QList<TZComboEdit *> TfrmTransportationRequestFrame::partyFilters() const
{
    return {cmbeTransportFrom, cmbeTransportTo, cmbeTransporter, cmbePayer, cmbeUser};
}

// Sets the visible name and the id together; Criteria ignores the id when the text is empty.
void TfrmTransportationRequestFrame::showCurrentUser()
{
    cmbeUser->setText(VhcRecordUserName());
    cmbeUser->SetCustomValue(VhcRecordUserId());
}

// Records the preset as well as the dates, so a set saved from here stores 5 and gets fresh dates
// when loaded. ClearMemberFilters applies the same interval without keeping the preset.
void TfrmTransportationRequestFrame::lastThirtyDays()
{
    RequestPreset = 5;
    ApplyDateIntervalPreset(deRequestDateFrom, deRequestDateTo, 5);
}

// Refills the list in the user's language and keeps the choice by its id, not its position. For
// example, if id 3 was chosen and has moved from row 2 to row 4, row 4 is selected.
void TfrmTransportationRequestFrame::LoadStatuses()
{
    const int chosen = dbcStatus->currentData().toInt();
    // Clearing and refilling would otherwise fire currentIndexChanged and reset the result, though
    // the user changed nothing.
    const QSignalBlocker block(dbcStatus);
    dbcStatus->clear();
    // The blank first entry carries 0, which Criteria passes on as no chosen status. It must stay
    // at index 0, because clearing the filters and the fallback below both select that index.
    dbcStatus->addItem(QString(), 0);
    for (const QVariantMap &r : qiro::masterdata::RegisterQueryRows(qiro::vhctransport::TransportRequestStatusSql(),
                                                                    {{QStringLiteral("plang"), ZizLanguageId()}},
                                                                    Session()))
        dbcStatus->addItem(r.value(QStringLiteral("DESCRIPTION")).toString(), r.value(QStringLiteral("ID")).toInt());
    // findData gives -1 when the earlier status is no longer in the list; max turns that into 0,
    // the blank entry.
    dbcStatus->setCurrentIndex(std::max(0, dbcStatus->findData(chosen)));
}

// The date fields are emptied first, since the search-mode defaults then fill the request dates.
// Outside search mode neither the current user nor the 30 days are preset.
TfrmTransportationRequestFrame *TfrmTransportationRequestFrame::CreateFrame(QWidget *owner, QWidget *panel,
                                                                            bool searchMode, bool canInsert,
                                                                            bool canEdit, TZRpcClientDBSession *session)
{
    auto *f = new TfrmTransportationRequestFrame(owner, session);
    for (TZDateEdit *e : {f->deRequestDateFrom, f->deRequestDateTo, f->deTransportDateBeginFrom,
                          f->deTransportDateBeginTo, f->deTransportDateEndFrom, f->deTransportDateEndTo})
        e->SetDate(NoDate);
    f->LoadStatuses();
    if (searchMode) {
        f->showCurrentUser();
        f->lastThirtyDays();
    }
    f->FinishCreate(panel, searchMode, canInsert, canEdit);
    return f;
}

// The order number goes through LoadDeal, which also receives the rights for this deal. The
// chassis and motor numbers are copied just while the frame is visible; EditRecord later hands
// them to the editor.
void TfrmTransportationRequestFrame::LoadForDeal(const QString &basicDataId, const QString &orderNo,
                                                 const QString &vin, const QString &motorSerial, bool canInsert,
                                                 bool canEdit)
{
    if (isVisible()) {
        eVinNumber->setText(vin);
        eMotorSerialNumber->setText(motorSerial);
    }
    LoadDeal(cmbeOwnOrderNo, basicDataId, orderNo, canInsert, canEdit);
}

// A snapshot of the filter panel. Besides the values it carries the captions and shown texts, so
// the query builder needs no access to the controls.
TTransportRequestCriteria TfrmTransportationRequestFrame::Criteria() const
{
    // An emptied field counts as 0 even if its custom value is still there. With key 42 and the
    // text deleted the result is 0, not 42.
    const auto key = [](const TZComboEdit *e) { return e->text().trimmed().isEmpty() ? 0 : e->CustomValue().toInt(); };
    TTransportRequestCriteria c;
    c.language = ZizLanguageId();
    // Taken from the key without looking at the text, unlike the party fields, so whoever changes
    // one must keep the other in step.
    c.basicDataId = cmbeOwnOrderNo->CustomValue().toString();
    c.shipmentOrderNo = eShipmentOrder->text();
    c.factoryOrderNo = eFactoryOrderNo->text();
    c.vin = eVinNumber->text();
    c.motorSerial = eMotorSerialNumber->text();
    c.memo = eMemo->text();
    c.statusId = dbcStatus->currentData().toInt();
    c.transportFrom = key(cmbeTransportFrom);
    c.transportTo = key(cmbeTransportTo);
    c.transporter = key(cmbeTransporter);
    c.payer = key(cmbePayer);
    c.userId = key(cmbeUser);
    c.notApproved = cbNotApproved->isChecked();
    c.deletedToo = cbDeletedToo->isChecked();
    c.shipmentOrderSort = chkSpecialSort->isChecked();
    c.priceFrom = cuePriceFrom->Value();
    c.priceTo = cuePriceTo->Value();
    c.requestFrom = VhcRecordDate(deRequestDateFrom);
    c.requestTo = VhcRecordDate(deRequestDateTo);
    c.beginFrom = VhcRecordDate(deTransportDateBeginFrom);
    c.beginTo = VhcRecordDate(deTransportDateBeginTo);
    c.endFrom = VhcRecordDate(deTransportDateEndFrom);
    c.endTo = VhcRecordDate(deTransportDateEndTo);
    // Pairs each criteria name with the control its filter was registered under. The ranges use
    // the parent widget, because the caption belongs to the container and not to the first field.
    const struct
    {
        const char *key;
        QWidget *control;
    } captions[] = {{"shipmentOrderNo", eShipmentOrder}, {"basicDataId", cmbeOwnOrderNo},
                    {"factoryOrderNo", eFactoryOrderNo}, {"statusId", dbcStatus},
                    {"vin", eVinNumber},                 {"motorSerial", eMotorSerialNumber},
                    {"memo", eMemo},                     {"transportFrom", cmbeTransportFrom},
                    {"transportTo", cmbeTransportTo},    {"transporter", cmbeTransporter},
                    {"payer", cmbePayer},                {"userId", cmbeUser},
                    {"price", cuePriceFrom->parentWidget()}, {"request", deRequestDateFrom->parentWidget()},
                    {"begin", deTransportDateBeginFrom->parentWidget()},
                    {"end", deTransportDateEndFrom->parentWidget()}};
    for (const auto &cap : captions)
        c.captions.insert(QLatin1String(cap.key), FilterCaption(cap.control));
    // These filters are searched by id, so their readable text is passed separately.
    c.keyTexts.insert(QStringLiteral("basicDataId"), cmbeOwnOrderNo->text());
    c.keyTexts.insert(QStringLiteral("statusId"), dbcStatus->currentText());
    c.keyTexts.insert(QStringLiteral("transportFrom"), cmbeTransportFrom->text());
    c.keyTexts.insert(QStringLiteral("transportTo"), cmbeTransportTo->text());
    c.keyTexts.insert(QStringLiteral("transporter"), cmbeTransporter->text());
    c.keyTexts.insert(QStringLiteral("payer"), cmbePayer->text());
    c.keyTexts.insert(QStringLiteral("userId"), cmbeUser->text());
    return c;
}

TVhcRecordQuery TfrmTransportationRequestFrame::SearchQuery() const
{
    return BuildTransportRequestSearch(Criteria(), ChosenFields());
}

// Builds the query again for its description, so the subtitle follows the filter fields as they
// stand at printing, not as they stood at the last search.
QString TfrmTransportationRequestFrame::PrintSubtitle() const
{
    return SearchQuery().description;
}

// The shipment-order sort is part of the query, as Criteria passes it on, so the order of the rows
// that arrive has to be kept while the box is ticked.
bool TfrmTransportationRequestFrame::KeepServerOrder() const
{
    return chkSpecialSort->isChecked();
}

bool TfrmTransportationRequestFrame::EditRecord(int mode, int &id)
{
    // The motor number goes before the chassis number here, the reverse of LoadForDeal. Both are
    // strings, so a swap would compile unnoticed.
    return EditTransportRecord(mode, id, cmbeOwnOrderNo, eMotorSerialNumber->text(), eVinNumber->text(),
                               EditTransportationRequest);
}

QString TfrmTransportationRequestFrame::RowName() const
{
    // The column can be absent from the result; the name is then empty.
    TField *f = mdSearch->FindField(QStringLiteral("OWN_ORDER_NUMBER"));
    return f ? f->AsString() : QString();
}

QStringList TfrmTransportationRequestFrame::DefaultFields() const
{
    return TransportRequestDefaultColumns(SearchMode);
}

// Fields locked by the caller survive: a disabled or read-only order number and a disabled
// approval tick are limits set from outside, not choices of the user.
void TfrmTransportationRequestFrame::ClearMemberFilters()
{
    if (cmbeOwnOrderNo->isEnabled() && !cmbeOwnOrderNo->ReadOnly()) {
        cmbeOwnOrderNo->clear();
        cmbeOwnOrderNo->SetCustomValue(QString());
    }
    for (QLineEdit *e : {eShipmentOrder, eFactoryOrderNo, eVinNumber, eMotorSerialNumber, eMemo})
        e->clear();
    dbcStatus->setCurrentIndex(0);
    cuePriceFrom->SetValue(0);
    cuePriceTo->SetValue(0);
    for (TZComboEdit *e : partyFilters()) {
        e->clear();
        e->SetCustomValue(0);
    }
    // Has to follow the loop above, which empties the user field too. A cleared filter thus falls
    // back to the current user, not to everyone.
    showCurrentUser();
    if (cbNotApproved->isEnabled())
        cbNotApproved->setChecked(false);
    cbDeletedToo->setChecked(false);
    for (TZDateEdit *e : {deTransportDateBeginFrom, deTransportDateBeginTo, deTransportDateEndFrom, deTransportDateEndTo})
        e->SetDate(NoDate);
    // The next search is not unrestricted, but the cleared filter keeps no preset: the last
    // 30 days stand as dates, and a set saved now keeps none.
    ApplyDateIntervalPreset(deRequestDateFrom, deRequestDateTo, 5);
    BeginPreset = EndPreset = RequestPreset = -1;
}

// The slot numbers are the stored format and must match ApplyMemberCriteria. Reusing or shifting
// one would make sets saved earlier load wrongly.
void TfrmTransportationRequestFrame::SaveMemberCriteria(Tssc_saveform &save)
{
    save.add_str(1, cmbeOwnOrderNo->text());
    save.add_str(2, cmbeOwnOrderNo->CustomValue().toString());
    save.add_str(3, eFactoryOrderNo->text());
    save.add_int(4, dbcStatus->currentData().toInt());
    save.add_str(5, eVinNumber->text());
    save.add_str(6, eMotorSerialNumber->text());
    save.add_str(7, eMemo->text());
    // Each party takes two slots, text then id: from 8 and 9, to 10 and 11, transporter 12 and 13,
    // payer 14 and 15, user 16 and 17. The next fixed slot is therefore 18.
    int id = 8;
    for (TZComboEdit *e : partyFilters()) {
        save.add_str(id++, e->text());
        save.add_int(id++, e->CustomValue().toInt());
    }
    // The price bounds are stored as whole numbers, so a fraction does not come back when the set
    // is loaded.
    save.add_int(18, int(qiro::SearchWholeBoundEven(cuePriceFrom->Value())));
    save.add_int(19, int(qiro::SearchWholeBoundEven(cuePriceTo->Value())));
    save.add_str(20, eShipmentOrder->text());
    save.add_int(31, cbNotApproved->isChecked() ? 1 : 0);
    save.add_int(101, BeginPreset);
    save.add_int(102, EndPreset);
    save.add_int(103, RequestPreset);
}

void TfrmTransportationRequestFrame::ApplyMemberCriteria(Tsscload_frm &load)
{
    // Text and key are skipped together when the field is locked, so a saved set cannot replace
    // the order the frame was opened for.
    if (cmbeOwnOrderNo->isEnabled() && !cmbeOwnOrderNo->ReadOnly()) {
        load.load_comboedit(1, cmbeOwnOrderNo);
        cmbeOwnOrderNo->SetCustomValue(load.get_str(2));
    }
    load.load_edit(3, eFactoryOrderNo);
    // A stored status that is missing from the current list selects the blank entry.
    dbcStatus->setCurrentIndex(std::max(0, dbcStatus->findData(load.get_int(4, 0))));
    load.load_edit(5, eVinNumber);
    load.load_edit(6, eMotorSerialNumber);
    load.load_edit(7, eMemo);
    // Must count exactly as SaveMemberCriteria does; the two increments per field read the text
    // slot and then the id slot.
    int id = 8;
    for (TZComboEdit *e : partyFilters()) {
        load.load_comboedit(id++, e);
        e->SetCustomValue(load.get_int(id++, 0));
    }
    cuePriceFrom->SetValue(load.get_int(18, 0));
    cuePriceTo->SetValue(load.get_int(19, 0));
    load.load_edit(20, eShipmentOrder);
    // A chooser that keeps the approved requests out keeps its tick.
    if (cbNotApproved->isEnabled())
        cbNotApproved->setChecked(load.get_int(31, 0) != 0);
    // The default of -1 means no preset. Such a range is left as it stands by the loop below,
    // since 0 is already a valid preset.
    BeginPreset = load.get_int(101, -1);
    EndPreset = load.get_int(102, -1);
    RequestPreset = load.get_int(103, -1);
    const struct
    {
        int preset;
        TZDateEdit *from, *to;
    } ranges[] = {{BeginPreset, deTransportDateBeginFrom, deTransportDateBeginTo},
                  {EndPreset, deTransportDateEndFrom, deTransportDateEndTo},
                  {RequestPreset, deRequestDateFrom, deRequestDateTo}};
    // The dates are not kept: a preset gives them again.
    for (const auto &r : ranges)
        if (r.preset >= 0)
            ApplyDateIntervalPreset(r.from, r.to, r.preset);
}

// Creating an order and the status changes need a non-empty list. Showing an order also needs the
// current row to be on one, so a missing column or an id of 0 disables it.
void TfrmTransportationRequestFrame::RowChanged()
{
    const bool any = mdSearch->Active() && !mdSearch->IsEmpty();
    for (QAction *a : {miFunctionsShipmentOrderInsert, miFunctionsSetStatusNew, miFunctionsSetStatusApproved,
                       miFunctionsSetStatusClosed, miFunctionsSetStatusNoTransport})
        a->setEnabled(any);
    TField *order = any ? mdSearch->FindField(QStringLiteral("SHIPMENT_ORDER_ID")) : nullptr;
    miFunctionsShipmentOrderShow->setEnabled(order && order->AsInteger() != 0);
}

void TfrmTransportationRequestFrame::showEvent(QShowEvent *event)
{
    TVhcRecordListFrame::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Stopping here avoids another status query and keeps the focus where the user left
    // it.
    if (event->spontaneous())
        return;
    LoadStatuses();
    if (SearchMode && pSearch->isVisible() && eMotorSerialNumber->isEnabled())
        eMotorSerialNumber->setFocus();
}

QList<int> TfrmTransportationRequestFrame::selectedRequestIds() const
{
    QList<int> ids;
    for (const QString &id : SelectedIds())
        ids << id.toInt();
    return ids;
}

// Sets one status on the selected requests. The right, the selection and the user's consent are
// checked in that order before anything is written, and the list is reloaded so the rows show the
// new status.
void TfrmTransportationRequestFrame::SetStatusOfSelected(int statusId)
{
    if (!mayEdit())
        return;
    const QList<int> ids = selectedRequestIds();
    if (ids.isEmpty()) {
        AppMessageDlg(VhcRecordText(4000819, "Kérem válasszon ki legalább egy szállítási kérést!"), mtInformation,
                      mbOK);
        return;
    }
    if (AppMessageDlg(VhcRecordText(4000820, "Valóban végrehajtja a csoportos státusz állítást a kijelölt szállítási "
                                             "kéréseken?"),
                      mtConfirmation, mbYes | mbNo) == mrNo)
        return;
    if (!EnsureDmVHC())
        return;
    for (int id : ids) {
        // The procedure object is a shared one, so its name and inputs are set anew for each
        // request.
        TZRpcClientDBStoredProc &sp = TdmVHC::Instance()->stpCommon();
        sp.SetStoredProcName(QStringLiteral("WRITE_TREQ_SHIPMENT_ORDER_STAT"));
        // Just the request and its status carry values; the dates, shipment order and signature
        // inputs go in as null.
        SetVhcProcInputs(sp, {{QStringLiteral("pTRANSPORTATION_REQUEST_ID"), id},
                              {QStringLiteral("pSTATUS_ID"), statusId},
                              {QStringLiteral("pTRANSPORT_DATE_BEGIN"), QVariant()},
                              {QStringLiteral("pTRANSPORT_DATE_END"), QVariant()},
                              {QStringLiteral("pSHIPMENT_ORDER_ID"), QVariant()},
                              {QStringLiteral("pRECORD_SIGNATURE_DATE"), QVariant()},
                              {QStringLiteral("pRECORD_SIGNATURE_USER_ID"), QVariant()}});
        sp.ExecProc();
    }
    AppMessageDlg(VhcRecordText(4000821, "A kijelölt szállítási kérések státusz állítása sikeresen befejeződött!"),
                  mtInformation, mbOK);
    Reload();
}

void TfrmTransportationRequestFrame::miFunctionsShipmentOrderInsertClick()
{
    if (!mayEdit())
        return;
    const QList<int> ids = selectedRequestIds();
    if (ids.isEmpty())
        return;
    // The returned number becomes the shipment-order filter before the reload, because SearchQuery
    // reads that field. An empty number clears the filter.
    eShipmentOrder->setText(TVehicleSalesServices::CreateTransportShipmentOrder(this, ids));
    Reload();
}

void TfrmTransportationRequestFrame::miFunctionsShipmentOrderShowClick()
{
    // The id decides whether the row is on an order, while the number is what the chooser is given
    // to find it.
    TField *order = mdSearch->Active() ? mdSearch->FindField(QStringLiteral("SHIPMENT_ORDER_ID")) : nullptr;
    if (!order || order->AsInteger() == 0)
        return;
    TTransportShipmentOrderChoice choice;
    choice.owner = this;
    choice.shipmentOrderNumber = mdSearch->FieldByName(QStringLiteral("SHIPMENT_ORDER_NO"))->AsString();
    choice.multiSelect = true;
    TVehicleSalesServices::ChooseTransportShipmentOrders(choice);
    // The choice itself is not used here. The reload is needed because requests may have changed
    // while the shipment orders were open.
    Reload();
}

// Returns true with the picked ids in request.ids, or false with that list empty when the data
// module is not available or the chooser is left without a selection.
bool ChooseTransportRequests(TTransportRequestChoice &request)
{
    QList<int> chosen;
    // Empties the caller's list before the first early return, so ids from an earlier choice
    // cannot be taken for a new result.
    std::swap(chosen, request.ids);
    if (!EnsureDmVHC())
        return false;
    TVhcRecordChooser run;
    run.owner = request.owner ? request.owner : QApplication::activeWindow();
    run.hideSelect = request.hideOk;
    run.orderNo = request.ownOrderNumber;
    auto *frame = TfrmTransportationRequestFrame::CreateFrame(run.owner, nullptr, true, true, true);
    // Disabling the field is also what makes ClearMemberFilters and ApplyMemberCriteria leave it
    // alone. The number itself travels in run.orderNo.
    if (!request.ownOrderNumber.isEmpty())
        frame->cmbeOwnOrderNo->setEnabled(false);
    if (request.onlyUnapproved) {
        // Ticked before it is locked; from then on clearing the filters or loading a saved set
        // cannot untick it.
        frame->cbNotApproved->setChecked(true);
        frame->cbNotApproved->setEnabled(false);
    }
    QStringList ids;
    if (!RunVhcRecordChooser(run, frame, ids))
        return false;
    for (const QString &id : ids)
        request.ids << id.toInt();
    return true;
}

// Opens the chooser as a plain register: the select button is hidden and the result is dropped.
void ShowTransportRequests()
{
    TTransportRequestChoice request;
    request.owner = QApplication::activeWindow();
    request.hideOk = true;
    ChooseTransportRequests(request);
}

// Makes the frame reachable in two ways, as a deal section and through a named opener, so callers
// need not know its class. It has to run before either is requested.
void RegisterTransportRequestRegister()
{
    RegisterVhcDealSectionKind(
        TVhcDealSectionKind::TransportRequest,
        [](const TVhcDealSectionRequest &request) -> QWidget * {
            // Created with editing allowed and without search mode; the rights that apply to a
            // particular deal arrive with each load below.
            return TfrmTransportationRequestFrame::CreateFrame(request.owner, request.panel, false, true, true);
        },
        [](QWidget *frame, const TVhcDealSectionLoad &load) {
            // The loader is handed a plain QWidget, so the cast confirms the type, and a different
            // or null widget is ignored.
            if (auto *f = qobject_cast<TfrmTransportationRequestFrame *>(frame))
                f->LoadForDeal(load.basicDataId, load.ownOrderNumber, load.vin, load.motorSerial,
                               load.insertAllowed, load.modifyAllowed);
        });
    TModuleOpeners::Register(QStringLiteral("Open_transportation_request_frame"), [](QWidget *, const QVariantList &) {
        ShowTransportRequests();
        return true;
    });
}
