/*
 * Shows shipment orders in an upper grid and the transport requests of the focused order in a
 * lower one, and creates, approves and exports them. The frame supplies the parts the inherited
 * record list needs: the query built from the filters, the reaction to a new row, the edit action,
 * and saving and restoring of the criteria. A change of the head row leads to LoadItems, which
 * copies the requests into a memory table behind the lower grid. The functions after the class
 * look up and create orders and run the frame as a chooser, and the registration at the end offers
 * them to other modules. Writes use one stored procedure object shared through TdmVHC, so
 * EnsureDmVHC has to succeed before a write is prepared.
 */
#include "interfaces/logistics/shipmentorderframe.h"

#include "base/format.h"
#include "controls/dateinterval.h"
#include "controls/formhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "interfaces/core/shipmentordersql.h"
#include "interfaces/logistics/lagermaxwindow.h"
#include "interfaces/logistics/transportrequestframe.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "shell/searchfieldchoice.h"
#include "shell/zizdm.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/records/recordsapi.h"
#include "vehiclesales/records/vhcrecordhelpers.h"
#include "vehiclesales/records/vhcvehicleplace.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

using namespace qiro::shipmentorders;

namespace {

// Without a data module the answer is no, so approval is refused rather than attempted.
bool mayEditShipments()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckRight(QStringLiteral("ncar_func_edit"));
}

// Reads one field of the row a look-up query gives. The callers gather these texts and pass them
// to NumberLines to see whether any number was found.
QString shipmentOrderText(const QString &sql, const QList<QPair<QString, QVariant>> &params, const char *field)
{
    return qiro::masterdata::RegisterQueryRow(sql, params).value(QLatin1String(field)).toString();
}

// Sets up the shared procedure object and hands back a pointer to it. The object is not the
// caller's to delete, and the next call sets it up anew, so execute it and read its outputs before
// preparing another one.
void prepareShipmentProc(const QString &name, const QList<QPair<QString, QVariant>> &params,
                     TZRpcClientDBStoredProc *&used)
{
    TZRpcClientDBStoredProc &sp = TdmVHC::Instance()->stpCommon();
    sp.SetStoredProcName(name);
    SetVhcProcInputs(sp, params);
    used = &sp;
}

} // namespace

// The base builds the search panel, head grid and buttons from the settings passed here. The body
// then adds the filters, rearranges the buttons and puts the item grid under the head grid.
TfrmTransportationRequestShipmentOrderFrame::TfrmTransportationRequestShipmentOrderFrame(QWidget *owner,
                                                                                         TZRpcClientDBSession *session)
    : TVhcRecordListFrame(owner, session,
                          {QStringLiteral("transportation_req_shipm_order"), 9629001,
                           QStringLiteral("Szállítási kérések - Szállítólevelek nyilvántartása"), 144, QString(),
                           &ShipmentOrderHeadColumns(), true, false, false, true},
                          {})
{
    setObjectName(QStringLiteral("frmTransportationRequestShipmentOrderFrame"));
    // The item query runs on the frame's own session. Its rows are copied into mdItem, so the
    // query can be reset after each load.
    m_itemQuery = std::make_unique<TZRpcClientDBQuery>();
    m_itemQuery->SetSession(Session());
    m_itemLayout = std::make_unique<TZMemTable>();
    // These combos carry a numeric key, and 0 stands for nothing chosen.
    const auto combo = [this](TZComboEdit *&edit, const char *name, int id, const char *caption) {
        edit = MakeVhcRecordCombo(pSearch, name, 0);
        AddFilter(id, caption, edit);
    };
    const auto text = [this](QLineEdit *&edit, const char *name, int id, const char *caption) {
        edit = new QLineEdit(pSearch);
        edit->setObjectName(QLatin1String(name));
        AddFilter(id, caption, edit);
    };
    text(ebShipmentOrder, "ebShipmentOrder", 4000801, "Szállítólevél szám");
    // The key of this combo is a text, unlike the numeric ones, so its empty value is an empty
    // string and not 0.
    cmbeOwnOrderNo = MakeVhcRecordCombo(pSearch, "cmbeOwnOrderNo", QString());
    AddFilter(2204558, "Saját rendeléssz.", cmbeOwnOrderNo);
    text(eFactoryOrderNo, "eFactoryOrderNo", 2204559, "Gyári rendeléssz.");
    text(eVinNumber, "eVinNumber", 2204560, "Alvázszám");
    text(eMotorSerialNumber, "eMotorSerialNumber", 2204562, "Motorszám");
    combo(cmbeTransportFrom, "cmbeTransportFrom", 2205030, "Szállítás honnan");
    combo(cmbeTransportTo, "cmbeTransportTo", 2205031, "Szállítás hova");
    combo(cmbeTransporter, "cmbeTransporter", 2205032, "Szállító");
    combo(cmbeCreateUser, "cmbeCreateUser", 4000802, "Kiállító ügyintéző");
    combo(cmbeSignatureUser, "cmbeSignatureUser", 4000803, "Jóváhagyó ügyintéző");
    cbNotApproved = new QCheckBox(VhcRecordText(9951001, "Nem \"Jóváhagyott\"-ak "), pSearch);
    cbNotApproved->setObjectName(QStringLiteral("cbNotApproved"));
    cbNotApproved->setMinimumWidth(cbNotApproved->sizeHint().width());
    // A result found with the other setting no longer fits the filters, so it is dropped when the
    // box changes.
    connect(cbNotApproved, &QCheckBox::toggled, this, [this] { ResetResult(); });
    AddFilter(0, "", cbNotApproved);
    AddDateRange(4000804, "Kiállítás dátum", deCreateDateFrom, deCreateDateTo, CreatePreset);
    AddDateRange(4000805, "Jóváhagyás dátum", deSignatureDateFrom, deSignatureDateTo, SignaturePreset);
    WireVhcRecordCombo(
        cmbeOwnOrderNo,
        [this] {
            // The chooser starts from the typed order number and writes its choice back into the
            // same variable. If it is cancelled, both the text and the key of the combo stay as
            // they were.
            QString order = cmbeOwnOrderNo->text(), motor, key;
            if (ChooseVhcRecordVehicle(1, order, motor, key, nullptr, true)) {
                cmbeOwnOrderNo->setText(order);
                cmbeOwnOrderNo->SetCustomValue(key);
            }
        },
        [this] { return Loading(); });
    // The combo pointer is captured by value, so each handler keeps its own combo after the loop
    // has moved on.
    for (TZComboEdit *e : {cmbeTransportFrom, cmbeTransportTo, cmbeTransporter})
        WireVhcRecordCombo(
            e, [e] { ChooseVhcDialogCustomer(e); }, [this] { return Loading(); });
    for (TZComboEdit *e : {cmbeCreateUser, cmbeSignatureUser})
        WireVhcRecordCombo(
            e, [e] { ChooseVhcRecordUser(e); }, [this] { return Loading(); });

    // The buttons: no modify, delete or log; approval, export, the Lagermax window and the
    // items' switch instead.
    btnNew->setText(VhcRecordText(2205703, "&Felvitel"));
    // The inherited controls are hidden, not deleted, so base code that still uses them keeps
    // working.
    for (QWidget *w : {static_cast<QWidget *>(btnModify), static_cast<QWidget *>(btnDelete),
                       static_cast<QWidget *>(btnHistory), static_cast<QWidget *>(cbDeletedToo)})
        w->hide();
    auto *row = qobject_cast<QHBoxLayout *>(pButtons->layout());
    const auto button = [this, row](QPushButton *&b, const char *name, int id, const char *caption) {
        b = new QPushButton(VhcRecordText(id, caption), pButtons);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        // Each button goes directly after Print and pushes the earlier ones to the right. The
        // calls below therefore appear in reverse: Print, Export, Approve, Lagermax.
        row->insertWidget(row->indexOf(btnPrint) + 1, b);
    };
    button(bntLagemax, "bntLagemax", 2003056, "Lagermax Interface");
    button(btnSignature, "btnSignature", 4000800, "&Jóváhagyás");
    button(btnExport, "btnExport", 4000799, "&Exportálás");
    btnHideGridSearchItems = new QPushButton(QStringLiteral("▾"), pButtons);
    btnHideGridSearchItems->setObjectName(QStringLiteral("btnHideGridSearchItems"));
    btnHideGridSearchItems->setAutoDefault(false);
    btnHideGridSearchItems->setToolTip(VhcRecordText(4000514, "Tételek elrejtése"));
    row->insertWidget(0, btnHideGridSearchItems);
    // Print is the shipment order's own print, not the list's.
    disconnect(btnPrint, &QPushButton::clicked, this, nullptr);
    // The disconnect above removes every link from the button's clicked signal to this frame. It
    // has to come before this connect, or it would remove the new handler as well.
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        if (btnPrint->isEnabled() && CurrentId != 0)
            PrintTransportationShipmentOrder(this, CurrentId);
    });
    connect(btnSignature, &QPushButton::clicked, this, [this] { btnSignatureClick(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    // Tab 4 of the Lagermax window is the one with the transport requests.
    connect(bntLagemax, &QPushButton::clicked, this, [this] { ShowLagermaxInterface(this, 4); });
    connect(btnHideGridSearchItems, &QPushButton::clicked, this, [this] { btnHideGridSearchItemsClick(); });

    // The head above, the requests of the focused shipment order below.
    auto *outer = qobject_cast<QVBoxLayout *>(layout());
    // The grid's place in the layout is remembered before it is taken out, so that the splitter
    // can be inserted at the same spot.
    const int at = outer->indexOf(tvSearch);
    outer->removeWidget(tvSearch);
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    // Wraps a grid in a frame and adds it to the splitter. The margin of one pixel leaves room for
    // the box that setActiveGrid draws around the active grid.
    const auto panel = [this](QFrame *&frame, const char *name, QWidget *grid) {
        frame = new QFrame(splitter);
        frame->setObjectName(QLatin1String(name));
        auto *v = new QVBoxLayout(frame);
        v->setContentsMargins(1, 1, 1, 1);
        grid->setParent(frame);
        v->addWidget(grid);
        splitter->addWidget(frame);
    };
    panel(pnlSearchGrid, "pnlSearchGrid", tvSearch);
    // The table and its source have no owner that deletes them; the destructor does it by hand.
    mdItem = new TZMemTable;
    mdItem->Name = QStringLiteral("mdItem");
    m_itemSource = new TDataSource;
    m_itemSource->SetDataSet(mdItem);
    tvItem = new TZcxGridDBTableView(this);
    tvItem->setObjectName(QStringLiteral("tvItem"));
    tvItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvItem->SetColumnFiltering(false);
    {
        TSearchFieldViews views;
        views.table = tvItem;
        BuildSearchFieldViews(views, ShipmentOrderItemColumns(), ShownCaptions(ShipmentOrderItemColumns()));
    }
    tvItem->SetDataSource(m_itemSource);
    tvItem->installEventFilter(this);
    panel(pnlSearchItemsGrid, "pnlSearchItemsGrid", tvItem);
    // When the frame grows, the head grid gets three parts of the extra height and the items two.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    outer->insertWidget(at, splitter, 1);
    // Places of a vehicle that does not leave from the default transporter are bold; a
    // suspended request is struck out whole.
    tvItem->OnCellFont = [this](int row, int column, QFont &font) {
        // The flags are read from the row through itemCell. A missing FROM_DEF_TRANSPORTER column
        // yields an empty value, which converts to 0 and so makes the places bold.
        TZcxGridDBColumn *c = tvItem->GetColumn(column);
        const QString field = c ? c->FieldName() : QString();
        if ((field == u"TRANSPORT_FROM_NAME" || field == u"TRANSPORT_TO_NAME") &&
            itemCell(row, "FROM_DEF_TRANSPORTER").toInt() == 0)
            font.setBold(true);
        if (itemCell(row, "STATUS_ID").toInt() == 4)
            font.setStrikeOut(true);
    };
    // Moving in the head grid makes it the active one, so the export button then takes the head
    // list.
    connect(tvSearch, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { setActiveGrid(false); });
    // While LoadItems refills the table the focused row changes for technical reasons; the flag
    // keeps these changes from switching the button. LoadItems sets it once at its end.
    connect(tvItem, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loadingItems)
            btnShow->setEnabled(CurrentId != 0 && focusedItemId() != 0);
    });
    // In a chooser with a visible OK button a double click on a request accepts the dialog.
    // Elsewhere it opens the request, provided that is allowed at the moment.
    connect(tvItem, &QAbstractItemView::doubleClicked, this, [this] {
        if (pButtonsOkCancel->isVisible() && btnOk->isVisible())
            accept();
        else if (btnShow->isEnabled())
            btnShowClick();
    });
    // eventFilter needs the focus events of both grids to know which of them is active.
    for (QWidget *w : {static_cast<QWidget *>(tvSearch), static_cast<QWidget *>(tvItem)})
        w->installEventFilter(this);
    setActiveGrid(true);
}

TfrmTransportationRequestShipmentOrderFrame::~TfrmTransportationRequestShipmentOrderFrame()
{
    // The view lets go of the source before it is deleted, and the source goes before the table it
    // points to. Another order would leave a pointer to a deleted object.
    tvItem->SetDataSource(nullptr);
    delete m_itemSource;
    delete mdItem;
}

// A column that the grid does not have gives an empty value, so callers that convert it get 0.
QVariant TfrmTransportationRequestShipmentOrderFrame::itemCell(int row, const char *field) const
{
    TZcxGridDBColumn *c = tvItem->ColumnByFieldName(QLatin1String(field));
    return c ? tvItem->CellValue(row, c->Index()) : QVariant();
}

// Returns the ID of the request focused in the lower grid, or 0 if the grid is hidden, the table
// closed or empty, or no row has the focus. Callers use 0 as the sign that there is nothing to
// open.
int TfrmTransportationRequestShipmentOrderFrame::focusedItemId() const
{
    // isVisibleTo(this) asks whether the panel was hidden within the frame. Unlike isVisible() it
    // also gives the right answer before the frame itself is on screen.
    if (!pnlSearchItemsGrid->isVisibleTo(this) || !mdItem->Active() || mdItem->IsEmpty())
        return 0;
    const int row = tvItem->FocusedRowIndex();
    TZcxGridDBColumn *c = tvItem->ColumnByFieldName(QStringLiteral("ID"));
    if (row < 0)
        return 0;
    if (c)
        return tvItem->CellValue(row, c->Index()).toInt();
    // If the grid has no ID column, the table's current record is used instead.
    TField *f = mdItem->FindField(QStringLiteral("ID"));
    return f ? f->AsInteger() : 0;
}

// Marks the grid that the export button will use. The items can be active only while their panel
// is shown; when it is hidden, neither grid gets a box, since there is nothing to tell apart.
void TfrmTransportationRequestShipmentOrderFrame::setActiveGrid(bool items)
{
    m_itemsActive = items && pnlSearchItemsGrid->isVisibleTo(this);
    const bool shown = pnlSearchItemsGrid->isVisibleTo(this);
    pnlSearchGrid->setFrameShape(!m_itemsActive && shown ? QFrame::Box : QFrame::NoFrame);
    pnlSearchItemsGrid->setFrameShape(m_itemsActive ? QFrame::Box : QFrame::NoFrame);
}

// Limits the list to orders created by the current user in the preset's period. CreatePreset must
// name the same preset as the one applied to the dates, because SaveMemberCriteria stores that
// number and not the dates.
void TfrmTransportationRequestShipmentOrderFrame::presetCreateFilters()
{
    cmbeCreateUser->setText(VhcRecordUserName());
    cmbeCreateUser->SetCustomValue(VhcRecordUserId());
    CreatePreset = 5;
    ApplyDateIntervalPreset(deCreateDateFrom, deCreateDateTo, 5);
}

TfrmTransportationRequestShipmentOrderFrame *
TfrmTransportationRequestShipmentOrderFrame::CreateFrame(QWidget *owner, bool mayCreate, bool multiSelect,
                                                         const QString &shipmentOrderNumber,
                                                         TZRpcClientDBSession *session)
{
    auto *f = new TfrmTransportationRequestShipmentOrderFrame(owner, session);
    // All ranges start empty; the preset below fills only the creation dates.
    for (TZDateEdit *e : {f->deCreateDateFrom, f->deCreateDateTo, f->deSignatureDateFrom, f->deSignatureDateTo})
        e->SetDate(NoDate);
    f->ebShipmentOrder->setText(shipmentOrderNumber);
    // With a given number the user and date presets are left out, as they could hide the very
    // order the caller asked for.
    if (shipmentOrderNumber.isEmpty())
        f->presetCreateFilters();
    // A default saved set of the user replaces what was preset (the caller's number too).
    f->FinishCreate(nullptr, true, mayCreate, false);
    f->tvSearch->SetMultiSelect(multiSelect);
    f->chkSelectAll->setVisible(multiSelect);
    return f;
}

// Collects the filters into criteria and lets BuildShipmentOrderSearch make the query and its
// description. It changes nothing in the frame, so PrintSubtitle can call it too.
qiro::vhcrecords::TVhcRecordQuery TfrmTransportationRequestShipmentOrderFrame::SearchQuery() const
{
    // A blank combo counts as no criterion even if an old key is still stored in it; it gives 0.
    const auto key = [](const TZComboEdit *e) { return e->text().trimmed().isEmpty() ? 0 : e->CustomValue().toInt(); };
    TShipmentOrderCriteria c;
    c.notApproved = cbNotApproved->isChecked();
    c.shipmentOrderNo = ebShipmentOrder->text();
    // Both the key and the typed text of the own order number are passed on, so a number typed
    // without using the chooser still reaches the search.
    c.basicDataId = cmbeOwnOrderNo->CustomValue().toString();
    c.ownOrderNo = cmbeOwnOrderNo->text();
    c.factoryOrderNo = eFactoryOrderNo->text();
    c.vin = eVinNumber->text();
    c.motorSerial = eMotorSerialNumber->text();
    c.transportFrom = key(cmbeTransportFrom);
    c.transportTo = key(cmbeTransportTo);
    c.transporter = key(cmbeTransporter);
    c.createUser = key(cmbeCreateUser);
    c.signatureUser = key(cmbeSignatureUser);
    c.createFrom = VhcRecordDate(deCreateDateFrom);
    c.createTo = VhcRecordDate(deCreateDateTo);
    c.signatureFrom = VhcRecordDate(deSignatureDateFrom);
    c.signatureTo = VhcRecordDate(deSignatureDateTo);
    // Links each criterion to the control whose caption names it in the description. The third
    // member is set where the criterion is a key, so that the description can show the combo's
    // text instead. For the dates the caption belongs to the parent widget that holds both edits.
    const struct
    {
        const char *key;
        QWidget *control;
        TZComboEdit *combo;
    } captions[] = {{"shipmentOrderNo", ebShipmentOrder, nullptr},
                    {"ownOrderNo", cmbeOwnOrderNo, nullptr},
                    {"factoryOrderNo", eFactoryOrderNo, nullptr},
                    {"vin", eVinNumber, nullptr},
                    {"motorSerial", eMotorSerialNumber, nullptr},
                    {"transportFrom", cmbeTransportFrom, cmbeTransportFrom},
                    {"transportTo", cmbeTransportTo, cmbeTransportTo},
                    {"transporter", cmbeTransporter, cmbeTransporter},
                    {"createUser", cmbeCreateUser, cmbeCreateUser},
                    {"signatureUser", cmbeSignatureUser, cmbeSignatureUser},
                    {"createDate", deCreateDateFrom->parentWidget(), nullptr},
                    {"signatureDate", deSignatureDateFrom->parentWidget(), nullptr}};
    for (const auto &cap : captions) {
        c.captions.insert(QLatin1String(cap.key), FilterCaption(cap.control));
        if (cap.combo)
            c.keyTexts.insert(QLatin1String(cap.key), cap.combo->text());
    }
    return BuildShipmentOrderSearch(c);
}

QString TfrmTransportationRequestShipmentOrderFrame::PrintSubtitle() const
{
    // Built from the filters as they stand now, not from a text saved at the time of the search.
    return SearchQuery().description;
}

QString TfrmTransportationRequestShipmentOrderFrame::RowName() const
{
    TField *f = mdSearch->FindField(QStringLiteral("SHIPMENT_ORDER_NO"));
    return f ? f->AsString() : QString();
}

QStringList TfrmTransportationRequestShipmentOrderFrame::DefaultFields() const
{
    return ShownCaptions(ShipmentOrderHeadColumns());
}

// Mode 0 creates a shipment order and returns true with its id. Any other mode opens the focused
// request and returns false, leaving id untouched.
bool TfrmTransportationRequestShipmentOrderFrame::EditRecord(int mode, int &id)
{
    if (mode == 0) {
        // The empty list makes CreateShipmentOrder ask the user for the requests first. An empty
        // number means that no order came out of it.
        const QString number = CreateShipmentOrder(this, {});
        if (number.isEmpty())
            return false;
        // The filter takes over the new number, and the id is looked up by it because the creation
        // returns only the number.
        ebShipmentOrder->setText(number);
        id = FindShipmentOrderId(number);
        return true;
    }
    // The record opened here is the request in the lower grid, not the shipment order, so nothing
    // opens without a focused item.
    const int item = focusedItemId();
    if (item == 0)
        return false;
    TTransportationRequestEdit request;
    request.owner = this;
    request.requestId = item;
    request.mode = 2;
    request.languageId = ZizLanguageId();
    request.session = Session();
    request.freeVehicleFields = SearchMode;
    EditTransportationRequest(request);
    return false;
}

// Puts the filters back to their starting state, which is not fully empty: the creation user and
// dates return to their presets. A read-only order number or shipment order number is kept, as is
// the approval box when it is disabled.
void TfrmTransportationRequestShipmentOrderFrame::ClearMemberFilters()
{
    if (!cmbeOwnOrderNo->ReadOnly()) {
        cmbeOwnOrderNo->clear();
        cmbeOwnOrderNo->SetCustomValue(QString());
    }
    if (!ebShipmentOrder->isReadOnly())
        ebShipmentOrder->clear();
    for (QLineEdit *e : {eFactoryOrderNo, eVinNumber, eMotorSerialNumber})
        e->clear();
    // The creation user is not in this list because presetCreateFilters sets it again below.
    for (TZComboEdit *e : {cmbeTransportFrom, cmbeTransportTo, cmbeTransporter, cmbeSignatureUser}) {
        e->clear();
        e->SetCustomValue(0);
    }
    if (cbNotApproved->isEnabled())
        cbNotApproved->setChecked(false);
    SignaturePreset = -1;
    deSignatureDateFrom->SetDate(NoDate);
    deSignatureDateTo->SetDate(NoDate);
    presetCreateFilters();
    // Empties the lower grid, so that no requests stay behind without their order.
    mdItem->Close();
}

// The numbers are the keys under which the values are stored. ApplyMemberCriteria reads the same
// ones, so changing a number here would make sets already saved unreadable.
void TfrmTransportationRequestShipmentOrderFrame::SaveMemberCriteria(Tssc_saveform &save)
{
    save.add_str(1, cmbeOwnOrderNo->text());
    save.add_str(2, cmbeOwnOrderNo->CustomValue().toString());
    save.add_str(3, eFactoryOrderNo->text());
    save.add_str(4, ebShipmentOrder->text());
    save.add_str(5, eVinNumber->text());
    save.add_str(6, eMotorSerialNumber->text());
    const struct
    {
        int id;
        TZComboEdit *edit;
    } combos[] = {{8, cmbeTransportFrom}, {10, cmbeTransportTo}, {12, cmbeTransporter},
                  {16, cmbeCreateUser},   {18, cmbeSignatureUser}};
    // A combo takes two neighbouring numbers, its text at id and its key at id + 1: the transport
    // origin uses 8 and 9, the transporter 12 and 13.
    for (const auto &c : combos) {
        save.add_str(c.id, c.edit->text());
        save.add_int(c.id + 1, c.edit->CustomValue().toInt());
    }
    save.add_int(31, cbNotApproved->isChecked() ? 1 : 0);
    // For the dates only the preset numbers are saved, so a set with a relative period gives
    // current dates when it is loaded later.
    save.add_int(101, CreatePreset);
    save.add_int(102, SignaturePreset);
    save.add_grid_layout(2000, tvItem);
}

// Counterpart of SaveMemberCriteria. Fields that are read-only or disabled keep their value, so a
// saved set cannot replace what is fixed in them.
void TfrmTransportationRequestShipmentOrderFrame::ApplyMemberCriteria(Tsscload_frm &load)
{
    if (!cmbeOwnOrderNo->ReadOnly()) {
        load.load_comboedit(1, cmbeOwnOrderNo);
        cmbeOwnOrderNo->SetCustomValue(load.get_str(2));
    }
    load.load_edit(3, eFactoryOrderNo);
    if (!ebShipmentOrder->isReadOnly())
        load.load_edit(4, ebShipmentOrder);
    load.load_edit(5, eVinNumber);
    load.load_edit(6, eMotorSerialNumber);
    const struct
    {
        int id;
        TZComboEdit *edit;
    } combos[] = {{8, cmbeTransportFrom}, {10, cmbeTransportTo}, {12, cmbeTransporter},
                  {16, cmbeCreateUser},   {18, cmbeSignatureUser}};
    for (const auto &c : combos) {
        load.load_comboedit(c.id, c.edit);
        // A set without a stored key gives 0, which the search takes as no criterion.
        c.edit->SetCustomValue(load.get_int(c.id + 1, 0));
    }
    if (cbNotApproved->isEnabled())
        cbNotApproved->setChecked(load.get_int(31, 0) != 0);
    // The default -1 means no preset, and the matching dates then stay empty.
    CreatePreset = load.get_int(101, -1);
    SignaturePreset = load.get_int(102, -1);
    // The dates are not kept: a preset gives them again.
    for (TZDateEdit *e : {deCreateDateFrom, deCreateDateTo, deSignatureDateFrom, deSignatureDateTo})
        e->SetDate(NoDate);
    if (CreatePreset >= 0)
        ApplyDateIntervalPreset(deCreateDateFrom, deCreateDateTo, CreatePreset);
    if (SignaturePreset >= 0)
        ApplyDateIntervalPreset(deSignatureDateFrom, deSignatureDateTo, SignaturePreset);
    // The table is closed first, so that a layout left from an earlier set is not applied again
    // when this set has none.
    m_itemLayout->Close();
    load.load_layout_table(2000, m_itemLayout.get());
    if (m_itemLayout->Active() && m_itemLayout->RecordCount() > 0)
        Tsscload_frm::ssc_apply_view_layout(tvItem, m_itemLayout.get());
}

void TfrmTransportationRequestShipmentOrderFrame::RowChanged()
{
    // Approval needs a current order, while the export needs only a result with rows.
    btnSignature->setEnabled(CurrentId != 0);
    btnExport->setEnabled(mdSearch->Active() && !mdSearch->IsEmpty());
    // Only narrows the state the button already has: it can be disabled here, but never enabled
    // against an earlier decision.
    btnOk->setEnabled(btnOk->isEnabled() && CurrentId != 0);
    // Last, because it also settles the Show button for the new row.
    LoadItems();
}

// Refills the lower grid for the current order. The rows are fetched by the query and copied into
// mdItem while the view is detached, then the focus returns to about the same row.
void TfrmTransportationRequestShipmentOrderFrame::LoadItems()
{
    m_loadingItems = true;
    // Runs on every way out, the early return and an exception included. The Show button is
    // therefore set once, from the final content of the table.
    const auto done = qScopeGuard([this] {
        m_loadingItems = false;
        btnShow->setEnabled(CurrentId != 0 && focusedItemId() != 0);
    });
    // Read before the table is closed, since closing it empties the grid and with it the focused
    // row.
    const int remembered = tvItem->FocusedRowIndex();
    mdItem->Close();
    // A hidden item grid costs no query. The table is already closed at this point, so it does not
    // keep the requests of the previous order.
    if (!pnlSearchItemsGrid->isVisibleTo(this) || CurrentId == 0)
        return;
    TZRpcClientDBQuery &query = *m_itemQuery;
    ResetQuery(&query);
    query.SetSql(QStringList{ShipmentOrderItemsSql()});
    qiro::masterdata::SetRegisterParam(query, QStringLiteral("pID"), CurrentId);
    qiro::masterdata::SetRegisterParam(query, QStringLiteral("plang"), ZizLanguageId());
    // Detached, the view does not follow each row being copied.
    tvItem->SetDataSource(nullptr);
    {
        // Attaches the view again even if the query fails. The inner block makes this happen
        // before the formatting and focusing below, which need the attached view.
        const auto reattach = qScopeGuard([this, &query] {
            ResetQuery(&query);
            tvItem->SetDataSource(m_itemSource);
        });
        query.Open();
        // The old field definitions go first, so that the table takes its structure from the
        // query.
        ResetDataSetFields(mdItem);
        mdItem->CopyFromDataSet(&query);
    }
    FormatGridColumns(tvItem, 2);
    // With row 5 remembered and three rows loaded the focus goes to row 2, and a remembered -1
    // becomes 0. The check for an empty table is needed because clamp has no defined result when
    // the upper bound, then -1, lies below the lower one.
    if (!mdItem->IsEmpty())
        tvItem->SetFocusedRowIndex(std::clamp(remembered, 0, mdItem->RecordCount() - 1));
}

void TfrmTransportationRequestShipmentOrderFrame::btnHideGridSearchItemsClick()
{
    // The new visibility must be in place before setActiveGrid and LoadItems run, since both test
    // it. On hiding, LoadItems then closes the table and the Show button is disabled.
    const bool show = !pnlSearchItemsGrid->isVisibleTo(this);
    pnlSearchItemsGrid->setVisible(show);
    btnHideGridSearchItems->setToolTip(show ? VhcRecordText(4000514, "Tételek elrejtése")
                                            : VhcRecordText(4000513, "Tételek megjelenítése"));
    btnHideGridSearchItems->setText(show ? QStringLiteral("▾") : QStringLiteral("▴"));
    if (show) {
        // A height of 500 is divided into 290 for the orders and 210 for the requests. The upper
        // part asks for at least 10 even when the splitter has hardly any height.
        const int total = splitter->height();
        splitter->setSizes({std::max(10, total * 3 / 5 - 10), total * 2 / 5 + 10});
    }
    setActiveGrid(show);
    LoadItems();
}

// Exports the grid marked by setActiveGrid: the list of orders with the filter description, or the
// requests of one order with that order's data as the subtitle.
void TfrmTransportationRequestShipmentOrderFrame::btnExportClick()
{
    if (!btnExport->isEnabled())
        return;
    if (!m_itemsActive) {
        ShowGridExportPrint(this, tvSearch, windowTitle(), PrintSubtitle(), true, true);
        return;
    }
    // Reads from the current record of the head table, the order to which the listed requests
    // belong; a missing field gives an empty text.
    const auto value = [this](const char *field) {
        TField *f = mdSearch->FindField(QLatin1String(field));
        return f ? f->AsString() : QString();
    };
    const QString subtitle = QStringLiteral("%1 = %2; %3 = %4; %5 = %6  ")
                                 .arg(FilterCaption(ebShipmentOrder), value("SHIPMENT_ORDER_NO"),
                                      FilterCaption(deCreateDateFrom->parentWidget()), value("RECORD_CREATE_DATE"),
                                      FilterCaption(cmbeCreateUser), value("RECORD_CREATE_USER_NAME"));
    ShowGridExportPrint(this, tvItem, windowTitle(), subtitle, true, true);
}

// Approves the selected orders. The checks and the question come before the first write, so a
// refusal or a "no" leaves every order unchanged.
void TfrmTransportationRequestShipmentOrderFrame::btnSignatureClick()
{
    // Without the edit right the click does nothing and shows no message.
    if (!btnSignature->isEnabled() || !mayEditShipments())
        return;
    QList<int> ids;
    for (const QString &id : SelectedIds())
        ids << id.toInt();
    if (ids.isEmpty()) {
        AppMessageDlg(VhcRecordText(4000811, "Kérem válasszon ki legalább egy szállítólevelet!"), mtInformation, mbOK);
        return;
    }
    // One order that is already approved stops the whole selection. The message lists the numbers
    // found, so the user can take them out and try again.
    QStringList approved;
    for (int id : ids)
        approved << GetApprovedShipmentOrderNo(id);
    const QString lines = NumberLines(approved);
    if (!lines.isEmpty()) {
        AppMessageDlg(FormatB(VhcRecordText(4000812, "FIGYELEM! Az alábbi szállítólevelek már jóvá lettek hagyva, "
                                                     "ezért a művelet nem folytatható!%b%b%s"),
                              {lines}),
                      mtWarning, mbOK);
        return;
    }
    if (AppMessageDlg(FormatB(VhcRecordText(4000810, "Figyelem! Ezzel a művelettel a szállítólevélhez tartozó összes "
                                                     "szállítási kérés státusza is jóváhagyottá válik.%bValóban "
                                                     "jóváhagyja a kijelölt szállítóleveleket?")),
                      mtConfirmation, mbYes | mbNo) == mrNo)
        return;
    // The procedure object belongs to TdmVHC and is used without a further check in
    // prepareShipmentProc.
    if (!EnsureDmVHC())
        return;
    // One call per order. The request id is given as 0 through VhcIdOrNull and the order id is
    // filled in, so the call addresses the order and not a single request.
    for (int id : ids) {
        TZRpcClientDBStoredProc *sp = nullptr;
        prepareShipmentProc(QStringLiteral("WRITE_TREQ_SHIPMENT_ORDER_STAT"),
                        {{QStringLiteral("pTRANSPORTATION_REQUEST_ID"), VhcIdOrNull(0)},
                         {QStringLiteral("pSTATUS_ID"), 3},
                         {QStringLiteral("pTRANSPORT_DATE_BEGIN"), QVariant()},
                         {QStringLiteral("pTRANSPORT_DATE_END"), QVariant()},
                         {QStringLiteral("pSHIPMENT_ORDER_ID"), id},
                         {QStringLiteral("pRECORD_SIGNATURE_DATE"), QVariant()},
                         {QStringLiteral("pRECORD_SIGNATURE_USER_ID"), QVariant()}},
                        sp);
        sp->ExecProc();
    }
    AppMessageDlg(VhcRecordText(4000813, "A kijelölt szállítólevelek jóváhagyása sikeresen befejeződött!"),
                  mtInformation, mbOK);
    // Reads the list again so that the approved orders appear with their new state.
    Reload();
}

void TfrmTransportationRequestShipmentOrderFrame::showEvent(QShowEvent *event)
{
    // A spontaneous show comes from the window system, such as restoring a minimised window; the
    // focus then stays where the user left it.
    TVhcRecordListFrame::showEvent(event);
    if (!event->spontaneous() && pSearch->isVisible() && ebShipmentOrder->isEnabled())
        ebShipmentOrder->setFocus();
}

// Focus events only update the active grid and go on to the base. A key pressed in the item grid
// is used up if RouteListKeyToButton handles it, with Show and New as the buttons it may press.
bool TfrmTransportationRequestShipmentOrderFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvItem && event->type() == QEvent::FocusIn)
        setActiveGrid(true);
    else if (watched == tvSearch && event->type() == QEvent::FocusIn)
        setActiveGrid(false);
    if (watched == tvItem && event->type() == QEvent::KeyPress &&
        qiro::masterdata::RouteListKeyToButton(event, btnShow, nullptr, btnNew, nullptr))
        return true;
    return TVhcRecordListFrame::eventFilter(watched, event);
}

// --- The look-ups and the creation ---

QString GetRequestShipmentOrderNo(int requestId)
{
    return shipmentOrderText(RequestShipmentOrderNoSql(), {{QStringLiteral("pID"), requestId}}, "ORDER_NO");
}

// Returns 0 for an unknown number, because an empty value converts to 0. CreateShipmentOrder
// relies on this to tell a new number from an existing one.
int FindShipmentOrderId(const QString &number)
{
    return qiro::masterdata::RegisterQueryRow(ShipmentOrderIdSql(), {{QStringLiteral("pshipment_order_no"), number}})
        .value(QStringLiteral("ID"))
        .toInt();
}

// The approval takes any text found here as a sign that the order is already approved.
QString GetApprovedShipmentOrderNo(int shipmentOrderId)
{
    return shipmentOrderText(ApprovedShipmentOrderNoSql(), {{QStringLiteral("pID"), shipmentOrderId}}, "ORDER_NO");
}

// Joins transport requests to a new shipment order, or to an existing one if the user enters its
// number and agrees. Returns the order's number, or an empty text on every way out without an
// order.
QString CreateShipmentOrder(QWidget *owner, const QList<int> &requestIds)
{
    QList<int> ids = requestIds;
    // Without given requests the user picks them, with the choice limited to unapproved ones.
    // Requests passed by the caller skip this step but go through the same checks below.
    if (ids.isEmpty()) {
        TTransportRequestChoice choice;
        choice.owner = owner;
        choice.onlyUnapproved = true;
        if (!ChooseTransportRequests(choice))
            return {};
        ids = choice.ids;
    }
    // The choice can be confirmed with nothing selected, so the list is tested again.
    if (ids.isEmpty()) {
        AppMessageDlg(VhcRecordText(4000806, "Kérem válasszon ki legalább egy szállítási kérést!"), mtInformation,
                      mbOK);
        return {};
    }
    // A single request that already has a shipment order stops the whole operation before anything
    // is written.
    QStringList taken;
    for (int id : ids)
        taken << GetRequestShipmentOrderNo(id);
    const QString lines = NumberLines(taken);
    if (!lines.isEmpty()) {
        AppMessageDlg(FormatB(VhcRecordText(4000807, "FIGYELEM! Az alábbi szállítólevél számok már hozzá lettek "
                                                     "rendelve egy vagy több kiválasztott szállítási kéréshez, ezért "
                                                     "a művelet nem folytatható!%b%b%s"),
                              {lines}),
                      mtWarning, mbOK);
        return {};
    }
    if (AppMessageDlg(VhcRecordText(4000808, "Valóban létrehozza a szállítólevelet a kijelölt szállítási kérés(ek) "
                                             "alapján?"),
                      mtConfirmation, mbYes | mbNo) == mrNo)
        return {};
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !EnsureDmVHC())
        return {};
    QString number;
    int orderId = 0;
    // With this system parameter on, the user may enter the number. Cancelling the input ends the
    // creation, while accepting an empty field goes on with a number from the server.
    if (dm->GetSysParamFlag(QStringLiteral("transportation_req_shipm_order_manual_number"))) {
        QInputDialog input(owner ? owner : QApplication::activeWindow());
        input.setObjectName(QStringLiteral("inputShipmentOrderNo"));
        input.setWindowTitle(VhcRecordText(2002553, "Bizonylat szám megadás"));
        input.setLabelText(VhcRecordText(2002554, "Bizonylat szám"));
        input.setInputMode(QInputDialog::TextInput);
        if (input.exec() != QDialog::Accepted)
            return {};
        number = input.textValue().trimmed();
        // An empty number leaves the numbering to the server.
        if (!number.isEmpty()) {
            // A number already in use gives the id of its order. If the user agrees, that id skips
            // the creation below and the requests are added to the existing order.
            orderId = FindShipmentOrderId(number);
            if (orderId != 0 &&
                AppMessageDlg(VhcRecordText(2002555, "Ez a bizonylat szám márt létezik. Hozzárendeli a kiválasztott "
                                                     "tételeket?"),
                              mtConfirmation, mbYes | mbNo) != mrYes)
                return {};
        }
    }
    if (orderId == 0) {
        TZRpcClientDBStoredProc *sp = nullptr;
        prepareShipmentProc(QStringLiteral("WRITE_TREQ_SHIPMENT_ORDER"),
                        {{QStringLiteral("pRECORD_CREATE_DATE"), dm->GetServerDateTime()},
                         {QStringLiteral("pRECORD_CREATE_USER_ID"), VhcRecordUserId()}},
                        sp);
        // These two parameters travel both ways and are therefore set by hand, with their
        // direction. The id goes in empty and the number goes in empty or as typed; both are read
        // back after the call.
        sp->ParamByName(QStringLiteral("pSHIPMENT_ORDER_ID")) = {QStringLiteral("pSHIPMENT_ORDER_ID"), ftInteger,
                                                                  qiro::ParamType::InputOutput, QVariant()};
        sp->ParamByName(QStringLiteral("pSHIPMENT_ORDER_NO")) = {
            QStringLiteral("pSHIPMENT_ORDER_NO"), ftString, qiro::ParamType::InputOutput,
            number.isEmpty() ? QVariant() : QVariant(number)};
        sp->ExecProc();
        // The outputs must be read now, because the loop below sets up the same procedure object
        // for its own calls.
        orderId = sp->ParamByName(QStringLiteral("pSHIPMENT_ORDER_ID")).value.toInt();
        number = sp->ParamByName(QStringLiteral("pSHIPMENT_ORDER_NO")).value.toString();
    }
    // Without an id there is nothing to join the requests to, so the function ends here without a
    // message.
    if (orderId == 0)
        return {};
    // Each request gets the order in its own call, in the order in which the requests were chosen.
    for (int id : ids) {
        TZRpcClientDBStoredProc *sp = nullptr;
        prepareShipmentProc(QStringLiteral("WRITE_TREQ_SHIPMENT_ORDER_NO"),
                        {{QStringLiteral("pTRANSPORTATION_REQUEST_ID"), id}, {QStringLiteral("pSHIPMENT_ORDER_ID"), orderId}},
                        sp);
        sp->ExecProc();
    }
    AppMessageDlg(VhcRecordText(1003510, "Following voucher has been created: ") + QLatin1Char('\r') + number,
                  mtInformation, mbOK);
    return number;
}

// Runs the list as a chooser. Returns true with the chosen ids in the request, and false with
// none.
bool ChooseTransportShipmentOrders(TTransportShipmentOrderChoice &request)
{
    QList<int> none;
    // The caller's ids are taken out first, so that a cancelled choice does not leave old ids that
    // look like a result.
    std::swap(none, request.ids);
    if (!EnsureDmVHC())
        return false;
    TVhcRecordChooser run;
    run.owner = request.owner ? request.owner : QApplication::activeWindow();
    run.hideSelect = request.hideOk;
    run.canInsert = request.mayCreate;
    auto *frame = TfrmTransportationRequestShipmentOrderFrame::CreateFrame(run.owner, request.mayCreate,
                                                                           request.multiSelect,
                                                                           request.shipmentOrderNumber);
    QStringList ids;
    if (!RunVhcRecordChooser(run, frame, ids))
        return false;
    for (const QString &id : ids)
        request.ids << id.toInt();
    return true;
}

// Opens the same chooser as a plain list: OK is hidden, new orders can be created, several can be
// selected for approval, and the result is not used.
void ShowTransportShipmentOrders()
{
    TTransportShipmentOrderChoice request;
    request.owner = QApplication::activeWindow();
    request.hideOk = true;
    request.mayCreate = true;
    request.multiSelect = true;
    ChooseTransportShipmentOrders(request);
}

// Must run before other modules choose or create shipment orders through TVehicleSalesServices,
// since it fills the slots they call. The opener ignores its owner and arguments.
void RegisterTransportShipmentOrders()
{
    TVehicleSalesServices::ChooseTransportShipmentOrdersSlot() = &ChooseTransportShipmentOrders;
    TVehicleSalesServices::CreateTransportShipmentOrderSlot() = &CreateShipmentOrder;
    TModuleOpeners::Register(QStringLiteral("Open_transportation_request_shipment_order_frame"),
                             [](QWidget *, const QVariantList &) {
                                 ShowTransportShipmentOrders();
                                 return true;
                             });
}
