/*
 * Builds the sections of the vehicle negotiation window: partner, contact, memo, tasks, status,
 * media, attachments, test drives, deals and CRM data. Sections read the current head record from
 * the memory tables of TdmVhcNegotiation and show it while m_loading is up, which keeps their own
 * change handlers quiet. A change by the user goes the other way: a handler writes columns back
 * through negSetHead and calls markModified, which tells the owner. Tasks, deals and media links
 * sit in further tables of that module, and the task and deal filters read check boxes of the
 * frame showing them. Mode and status code, given at construction, decide what can be edited.
 */
#include "vehiclesales/negotiation/vhcnegsections.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zdbgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/lookuphelpers.h"
#include "controls/znumedit.h"
#include "shell/neighbourservices.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehiclesales/quotation/ncarbidsearch.h"
#include "crm/importerpdp.h"
#include "crm/weeklyplan.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "masterdata/attachments/attachmentframe.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhcnegtables.h"
#include "vehiclesales/negotiation/vhcnegotiationdetails.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcnegrows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <tuple>

namespace {

// May return null. Code here tests the result before using it, or reaches the module through
// nsHead(), which does that test.
TdmVhcNegotiation *nsDm()
{
    return TdmVhcNegotiation::Instance();
}

// A non-null result means the table is open and has a record, so callers can read or edit the
// current row without further tests. A closed table, an empty one and a missing module all look
// the same: null.
TZMemTable *nsHead()
{
    TdmVhcNegotiation *m = nsDm();
    return m && m->mdVHC_NEGOTIATION->Active() && !m->mdVHC_NEGOTIATION->IsEmpty() ? m->mdVHC_NEGOTIATION : nullptr;
}

// With no head record, or a column the table does not have, the result is an invalid QVariant.
// That reads as 0 through toInt() and as empty text through toString(), and many callers count on
// it instead of testing for the record first.
QVariant nsHeadValue(const QString &column)
{
    TZMemTable *head = nsHead();
    const TField *f = head ? head->FindField(column) : nullptr;
    return f ? f->Value() : QVariant();
}

// Writes columns of the head record in one edit.
void negSetHead(const QList<QPair<QString, QVariant>> &values)
{
    TZMemTable *head = nsHead();
    if (!head)
        return;
    // A single Edit and Post pair covers the whole list, so columns that belong together, such as
    // a party's id and name, change in one step. A name the table does not know is skipped without
    // notice and the remaining columns are still written.
    head->Edit();
    for (const auto &v : values)
        if (TField *f = head->FindField(v.first))
            f->SetValue(v.second);
    head->Post();
}

// The display name wins; the login name stands in when it is empty. Without the data module the
// result is empty, which writeAction stores as null.
QString negUserName()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return QString();
    const QString display = dm->LoggedUserData().displayname;
    return display.isEmpty() ? dm->LoggedUserData().username : display;
}

// Stamps and default task times come from the server's clock through the data module, so they do
// not depend on the workstation. qiro::ClockNow() serves just when that module is missing.
QDateTime negServerNow()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetServerDateTime() : qiro::ClockNow();
}

// A TDateTime counts days, with the time of day as the fraction. So 0.0 and 0.5 (a time without a
// day) both become null, while 1.0 and later become a QDateTime.
QVariant negDateValue(TZDateEdit *edit)
{
    // The zero day (and anything before the first real day) is no date.
    const TDateTime d = edit->Date();
    return d < 1.0 ? QVariant() : QVariant(qiro::ToQDateTime(d));
}

// Counterpart of negDateValue: a null value and one that does not convert to a valid date both
// empty the field, and negDateValue reads that back as null.
void negShowDate(TZDateEdit *edit, const QVariant &value)
{
    const QDateTime d = value.toDateTime();
    edit->SetDate(value.isNull() || !d.isValid() ? NoDate : qiro::ToDateTime(d));
}

// The follow-up moments keep their time of day: a date field alone would write them back
// at midnight whenever another one of them changes.
TZDateTimeEdit *negMomentEdit(const char *name, QWidget *parent)
{
    auto *e = new TZDateTimeEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QVariant negMomentValue(TZDateTimeEdit *edit)
{
    // An empty, partly typed or impossible moment is none.
    const QDateTime d = edit->DateTime();
    return d.isValid() ? QVariant(d) : QVariant();
}

// Null is passed on as an invalid QDateTime, the same state that negMomentValue turns back into
// null, so an empty column survives being shown and stored again.
void negShowMoment(TZDateTimeEdit *edit, const QVariant &value)
{
    edit->SetDateTime(value.isNull() ? QDateTime() : value.toDateTime());
}

// The built-in captions hold accented letters, so they are decoded as UTF-8 before they go to
// GetLangText together with the text id.
QLabel *negLabel(int id, const char *text, QWidget *parent)
{
    return new QLabel(GetLangText(id, QString::fromUtf8(text)), parent);
}

// The object name matters beyond styling: the status section passes the names of its buttons to
// RunTransition to say which action was asked for.
QPushButton *negButton(int id, const char *text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(GetLangText(id, QString::fromUtf8(text)), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

TZComboEdit *negComboEdit(const char *name, QWidget *parent)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

TZDateEdit *negDateEdit(const char *name, QWidget *parent)
{
    auto *e = new TZDateEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// Opens the planner for the logged-in user and the negotiation's partner. taskId goes in by
// reference: callers that create a task start it at 0, and afterwards use a non-zero value to find
// the new task in the reloaded list. Without the module the vehicle type flags are 0.
void negShowWeeklyPlanner(int &taskId, const QString &subject, int taskTypeId, const QDateTime &start,
                          const QDateTime &end)
{
    TdmVhcNegotiation *m = nsDm();
    ShowWeeklyPlanner(taskId, subject, taskTypeId, GetCurrentUserId(), GetNegotiationPartnerId(),
                      m ? m->GetNegVehicleTypeFlags() : 0, 0, start, end, false, 0);
}

// The partner card's page of the manufacturer's CRM data.
constexpr int kNegCrmCardPage = 14;

} // namespace

// --- The frame contract -----------------------------------------------------------------------

TVhcNegSectionFrame::TVhcNegSectionFrame(const TVhcNegSectionArgs &args, int captionId, const QString &caption,
                                         QWidget *parent)
    : QFrame(parent), m_args(args)
{
    // A child widget does not paint its palette's window colour by itself; without this the colour
    // set below would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xCE, 0xC6, 0x9B)); // the window's 0x9BC6CE (BGR)
    setPalette(p);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    btnHeader = new QPushButton(GetLangText(captionId, caption), this);
    btnHeader->setObjectName(QStringLiteral("btnHeader"));
    btnHeader->setFlat(true);
    layout->addWidget(btnHeader);
    // Derived sections put their controls in this panel. Keeping the header button outside it
    // means that a section which disables its whole panel still has a working header. The stretch
    // of 1 gives the panel the height that is left.
    pnlClientData = new QWidget(this);
    pnlClientData->setObjectName(QStringLiteral("pnlClientData"));
    layout->addWidget(pnlClientData, 1);
}

// The frame itself takes the focus first, so the focus still moves to this section when the header
// button is hidden or disabled.
void TVhcNegSectionFrame::FocusSection()
{
    setFocus();
    if (btnHeader->isVisible() && btnHeader->isEnabled())
        btnHeader->setFocus();
}

// Two conditions must hold: the mode is not 2, and the status code is 1, the open status that
// writeAction stores when an action is taken back. Modes 0 and 1 both pass. Attachments and test
// drives do not use this test; they ask for mode 1 themselves.
bool TVhcNegSectionFrame::clientEditable() const
{
    return m_args.mode != 2 && m_args.statusCode == 1;
}

void TVhcNegSectionFrame::softEnable(QWidget *panel, bool enabled)
{
    SoftEnableChildren(enabled, panel);
}

// The two flags ask the owner to reload tasks or vehicles that depend on what changed. A section
// without an owner can call this too; nothing happens then.
void TVhcNegSectionFrame::markModified(bool reloadTasks, bool reloadVehicles)
{
    if (m_args.owner)
        m_args.owner->MarkNegotiationModified(reloadTasks, reloadVehicles);
}

// Stands in for a section that cannot be offered: it keeps the header and caption of the real one,
// but its panel holds just the "not available" text and reads no data.
TframeVhcNegotiationPending::TframeVhcNegotiationPending(const TVhcNegSectionArgs &args, int captionId,
                                                         const QString &caption, QWidget *parent)
    : TVhcNegSectionFrame(args, captionId, caption, parent)
{
    auto *layout = new QVBoxLayout(pnlClientData);
    layout->addWidget(new QLabel(TModuleOpeners::NotAvailableText({QStringLiteral("vehiclesales")}), pnlClientData));
    layout->addStretch();
}

// --- Partner and contact person -----------------------------------------------------------------

TframeVhcNegotiationParty::TframeVhcNegotiationParty(const TVhcNegSectionArgs &args, bool contact, QWidget *parent)
    : TVhcNegSectionFrame(args, contact ? 4000313 : 4000312,
                          contact ? QStringLiteral("Partner kapcsolat") : QStringLiteral("Partner"), parent),
      m_contact(contact)
{
    // One class serves both the customer and the contact person. m_contact selects the head
    // columns, the caption and the extra controls: the contact gets a type list, the customer gets
    // the web, lead id and PDP controls. The extras of the other kind are not created here, so
    // code that touches them must test m_contact or the pointer first.
    setObjectName(contact ? QStringLiteral("frameVhcNegotiationContact") : QStringLiteral("frameVhcNegotiationCustomer"));
    auto *grid = new QGridLayout(pnlClientData);
    cmbeName = negComboEdit("cmbeName", pnlClientData);
    ebTitle = new QLineEdit(pnlClientData);
    ebPhone = new QLineEdit(pnlClientData);
    ebMobile = new QLineEdit(pnlClientData);
    ebEmail = new QLineEdit(pnlClientData);
    ebPostcode = new QLineEdit(pnlClientData);
    ebCity = new QLineEdit(pnlClientData);
    ebAddress = new QLineEdit(pnlClientData);
    ebID = new QLineEdit(pnlClientData);
    // These fields mirror the customer's own record, as showParty() loads it. The negotiation does
    // not store them; store() writes the id, the name and, for a contact, the type.
    for (QLineEdit *e : {ebTitle, ebPhone, ebMobile, ebEmail, ebPostcode, ebCity, ebAddress, ebID})
        e->setReadOnly(true);
    btnDetails = negButton(99999, "Partner karton", "btnDetails", pnlClientData);
    grid->addWidget(negLabel(1001005, "Név", pnlClientData), 0, 0);
    grid->addWidget(cmbeName, 0, 1, 1, 3);
    grid->addWidget(ebTitle, 0, 4);
    grid->addWidget(negLabel(4000726, "Telefon", pnlClientData), 1, 0);
    grid->addWidget(ebPhone, 1, 1);
    grid->addWidget(negLabel(1000858, "Mobil", pnlClientData), 1, 2);
    grid->addWidget(ebMobile, 1, 3);
    grid->addWidget(negLabel(4000725, "E-mail", pnlClientData), 1, 4);
    grid->addWidget(ebEmail, 1, 5);
    grid->addWidget(negLabel(1000160, "Cím", pnlClientData), 2, 0);
    grid->addWidget(ebPostcode, 2, 1);
    grid->addWidget(ebCity, 2, 2);
    grid->addWidget(ebAddress, 2, 3, 1, 3);
    grid->addWidget(negLabel(1000404, "Azonosító", pnlClientData), 3, 0);
    grid->addWidget(ebID, 3, 1);
    grid->addWidget(btnDetails, 3, 5);
    if (m_contact) {
        dblcmbContactType = new TZDBLookupComboBox(pnlClientData);
        dblcmbContactType->setObjectName(QStringLiteral("dblcmbContactType"));
        // -1 stands for "no type" in this list. The head keeps null instead, so the constructor
        // turns an empty column into -1 and store() turns -1 back into null.
        dblcmbContactType->SetNullValue(-1);
        if (TdmVhcNegotiation *m = nsDm())
            dblcmbContactType->SetListSource(m->dsCUS_CONTACT_TYPE);
        dblcmbContactType->SetKeyField(QStringLiteral("ID"));
        dblcmbContactType->SetListField(QStringLiteral("DESCRIPTION"));
        grid->addWidget(negLabel(99999, "Kapcsolat típusa", pnlClientData), 3, 2);
        grid->addWidget(dblcmbContactType, 3, 3);
        // Keys set by code also raise this signal. The flag separates them from a choice of the
        // user, which is the one that has to be written to the head.
        connect(dblcmbContactType, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
            if (!m_loading)
                store();
        });
    }
    if (!m_contact) {
        sb_web_address = negButton(99999, "WEB", "sb_web_address", pnlClientData);
        lMersedesLOCID = negLabel(99999, "Lead ID", pnlClientData);
        ebMersedesLOCID = new QLineEdit(pnlClientData);
        ebMersedesLOCID->setObjectName(QStringLiteral("ebMersedesLOCID"));
        ebMersedesLOCID->setReadOnly(true);
        grid->addWidget(sb_web_address, 0, 5);
        grid->addWidget(lMersedesLOCID, 2, 6);
        grid->addWidget(ebMersedesLOCID, 2, 7);
        connect(sb_web_address, &QPushButton::clicked, this, [this] { sb_web_addressClick(); });
        btn_importer_pdp_limitation = negButton(99999, "PDP", "btn_importer_pdp_limitation", pnlClientData);
        // Hidden until the end of the constructor, where the serial number prefix of the head
        // record decides whether it applies. Without a head record it stays hidden.
        btn_importer_pdp_limitation->setVisible(false);
        grid->addWidget(btn_importer_pdp_limitation, 3, 4);
        connect(btn_importer_pdp_limitation, &QPushButton::clicked, this,
                [this] { btn_importer_pdp_limitationClick(); });
    }
    // Typing this many characters opens the customer chooser.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        cmbeName->SetAutoClickLength(dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")));
    // The button, typing and leaving the field can all lead to the chooser. While it is open
    // cmbeNameButtonClick keeps m_loading up, so the focus loss it causes does not count as
    // leaving a typed name.
    connect(cmbeName, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeNameButtonClick(); });
    connect(cmbeName, &TZCustomMaskEdit::OnChange, this, [this] { cmbeNameChange(); });
    // Leaving a typed name without a chosen party opens the chooser.
    connect(cmbeName, &QLineEdit::editingFinished, this, [this] {
        if (!m_loading)
            Tdata_mod::_cmbeExitEvent(cmbeName);
    });
    connect(btnDetails, &QPushButton::clicked, this, [this] { btnDetailsClick(); });

    // The handlers are already connected, so the flag has to be up before the first field is
    // filled. Otherwise cmbeNameChange() would take the loaded name for typing, clear the details
    // and write to the head record.
    m_loading = true;
    clearFields(true);
    const QVariant id = nsHeadValue(m_contact ? QStringLiteral("CUS_CONTACT_ID") : QStringLiteral("CUS_ID"));
    // Null and 0 both mean that no party has been chosen; the fields then stay as
    // clearFields(true) left them.
    if (!id.isNull() && id.toInt() != 0)
        showParty(id.toInt());
    if (m_contact) {
        const int type = nsHeadValue(QStringLiteral("CUS_CONTACT_TYPE_ID")).toInt();
        // A missing or zero type becomes -1, the list's null value. For example, null reads as 0
        // and shows no type, while 3 selects the entry with ID 3.
        dblcmbContactType->SetKeyValue(type != 0 ? QVariant(type) : QVariant(-1));
    } else if (nsHead()) {
        btn_importer_pdp_limitation->setVisible(
            ImporterPdpLimitationVisible(nsHeadValue(QStringLiteral("SERIAL_NUMBER_PREFIX")).toString()));
    }
    softEnable(pnlClientData, clientEditable());
    m_loading = false;
}

// The customer section goes one step further than the base and puts the cursor in the name field.
// isVisibleTo(window()) asks whether the field would show once the window does, so this also works
// before the window is on screen. A field that has been made unfocusable is left alone.
void TframeVhcNegotiationParty::FocusSection()
{
    TVhcNegSectionFrame::FocusSection();
    if (!m_contact && cmbeName->isEnabled() && cmbeName->isVisibleTo(window()) &&
        cmbeName->focusPolicy() != Qt::NoFocus)
        cmbeName->setFocus();
}

// withName is false while the user is typing: the details no longer belong to the text and go, but
// the typed text itself must stay. With true the name, the chosen id and the contact type are
// emptied as well.
void TframeVhcNegotiationParty::clearFields(bool withName)
{
    for (QLineEdit *e : {ebTitle, ebPhone, ebMobile, ebEmail, ebPostcode, ebCity, ebAddress, ebID})
        e->clear();
    // No party is shown any more, so there is no card to open. showParty() enables the button
    // again.
    btnDetails->setEnabled(false);
    if (!m_contact) {
        // The address and its controls belong to the previous customer. They stay hidden until
        // showLeadData() finds values for the next one.
        m_webAddress.clear();
        for (QWidget *w : {static_cast<QWidget *>(sb_web_address), static_cast<QWidget *>(lMersedesLOCID),
                           static_cast<QWidget *>(ebMersedesLOCID)})
            w->setVisible(false);
    }
    if (withName) {
        // The old flag value is put back rather than false, because the constructor calls this
        // with the flag already up and still has fields to fill.
        const bool wasLoading = m_loading;
        m_loading = true;
        cmbeName->clear();
        // The custom value holds the id of the chosen customer; 0 means none.
        cmbeName->SetCustomValue(0);
        if (dblcmbContactType)
            dblcmbContactType->SetKeyValue(-1);
        m_loading = wasLoading;
    }
}

// Loads the customer into a local table and copies it to the fields. An id of 0 or a customer
// without a row leaves the fields as they were. The head record is not written here: the choosing
// handlers call store() afterwards, while the constructor just shows what is already stored.
void TframeVhcNegotiationParty::showParty(int customerId)
{
    TdmVhcNegotiation *m = nsDm();
    if (!m || customerId == 0)
        return;
    TZMemTable row;
    m->LoadCustomer(customerId, &row);
    if (!row.Active() || row.IsEmpty())
        return;
    auto value = [&row](const char *c) { return row.FieldByName(QLatin1String(c))->AsString(); };
    // Setting the name looks like typing to cmbeNameChange(), which would clear the fields being
    // filled and store the half-done state. The previous flag value is restored because callers
    // may hold it up themselves.
    const bool wasLoading = m_loading;
    m_loading = true;
    cmbeName->setText(value("NAME"));
    cmbeName->SetCustomValue(customerId);
    m_loading = wasLoading;
    ebTitle->setText(value("TITLE"));
    ebPhone->setText(value("PHONE"));
    ebMobile->setText(value("MOBILE"));
    ebEmail->setText(value("EMAIL"));
    ebPostcode->setText(value("POSTCODE"));
    ebCity->setText(value("CITY"));
    ebAddress->setText(value("ADDRESS"));
    ebID->setText(value("CODE"));
    btnDetails->setEnabled(true);
    if (!m_contact)
        showLeadData();
}

// Asks the server for the lead that belongs to this negotiation, and does so just when the system
// parameter switches the interface on. Returning early leaves the controls in the hidden state set
// by clearFields().
void TframeVhcNegotiationParty::showLeadData()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = qiro::masterdata::RegisterSession();
    if (!dm || !session || !dm->GetSysParamFlag(QStringLiteral("mercedes_loc_enabled")))
        return;
    const QVariant reply = session->Call(QStringLiteral("MercedesLOCInterfaceForGuid.get_data_to_negotiation"),
                                         {GetNegotiationId()});
    // Both values default to empty text, and each decides about its own controls: a reply with
    // loc_id but no url shows the lead id field and keeps the web button hidden.
    m_webAddress = JsonReadStr(reply, QStringLiteral("url"), QString(), true);
    const QString locId = JsonReadStr(reply, QStringLiteral("loc_id"), QString(), true);
    sb_web_address->setVisible(!m_webAddress.isEmpty());
    ebMersedesLOCID->setText(locId);
    ebMersedesLOCID->setVisible(!locId.isEmpty());
    lMersedesLOCID->setVisible(!locId.isEmpty());
}

void TframeVhcNegotiationParty::sb_web_addressClick()
{
    NegOpenWebAddress(m_webAddress);
}

void TframeVhcNegotiationParty::btn_importer_pdp_limitationClick()
{
    if (!nsHead())
        return;
    // The negotiation is named by its number, or by its guid while it has none.
    const QString serial = nsHeadValue(QStringLiteral("SERIAL_NUMBER")).toString();
    // The array has one slot for each kind of document. This section fills the negotiation's slot
    // and passes the rest with their default contents.
    TPdpDocRef refs[pdpRefCount];
    refs[pdpNegotiation].text = serial.isEmpty() ? nsHeadValue(QStringLiteral("GUID")).toString() : serial;
    refs[pdpNegotiation].key = nsHeadValue(QStringLiteral("ID")).toInt();
    ShowImporterPdpLimitation(refs, false, false);
}

// Writes the state of the controls to the head in one edit. Id and name go together: with the key
// at 0 both become null, so a text such as "Kov" that was typed without choosing a party is not
// kept in the record.
void TframeVhcNegotiationParty::store()
{
    const int key = cmbeName->CustomValue().toInt();
    const QString idColumn = m_contact ? QStringLiteral("CUS_CONTACT_ID") : QStringLiteral("CUS_ID");
    const QString nameColumn = m_contact ? QStringLiteral("CUS_CONTACT_NAME") : QStringLiteral("CUS_NAME");
    QList<QPair<QString, QVariant>> values{{idColumn, key != 0 ? QVariant(key) : QVariant()},
                                           {nameColumn, key != 0 ? QVariant(cmbeName->text()) : QVariant()}};
    if (m_contact) {
        // The type is written on every call for a contact, whatever the key is, with -1 translated
        // to null.
        const QVariant type = dblcmbContactType->KeyValue();
        values.append({QStringLiteral("CUS_CONTACT_TYPE_ID"),
                       type.isNull() || type.toInt() == -1 ? QVariant() : QVariant(type.toInt())});
    }
    negSetHead(values);
    // Tasks are loaded by customer and contact, so choosing a party asks for a task reload.
    // Clearing the party marks the negotiation as changed without one.
    markModified(key != 0, false);
}

// Order matters: the details of the former party go first, then the shared change handler deals
// with the chosen id, and store() comes last because it reads the id and text that the first two
// leave behind.
void TframeVhcNegotiationParty::cmbeNameChange()
{
    if (m_loading)
        return;
    clearFields(false);
    Tdata_mod::_cmbeChangeEvent(cmbeName);
    store();
}

void TframeVhcNegotiationParty::cmbeNameButtonClick()
{
    int id = cmbeName->CustomValue().toInt();
    // For a contact, and when the system parameter asks for it, the chooser also gets the id of
    // the negotiation's customer as the related party. In other cases it gets 0.
    const int related = m_contact && Tdata_mod::Instance() &&
                                Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("use_customer_contact_type"))
                            ? GetNegotiationCusId()
                            : 0;
    // The chooser receives id by reference. The old value is kept so that a dismissed dialog can
    // be undone below.
    const int before = id;
    const bool wasLoading = m_loading;
    // The chooser gets the edit field itself and takes the focus from it. With the flag up,
    // neither its text changes nor the focus loss run this section's handlers.
    m_loading = true;
    const bool chosen = ChooseCustomer(id, cmbeName, nullptr, nullptr, true, true, 0, related);
    m_loading = wasLoading;
    // A dismissed chooser, or one that returns no id, leaves the negotiation as it was. The former
    // id is put back if the dialog changed it, and nothing is stored.
    if (!chosen || id == 0) {
        if (id != before)
            cmbeName->SetCustomValue(before);
        return;
    }
    if (m_contact) {
        // -1 is a value of the list and not an id, so it is passed on as 0. On the way back, 0
        // becomes -1 again.
        int typeId = dblcmbContactType->KeyValue().toInt() == -1 ? 0 : dblcmbContactType->KeyValue().toInt();
        QString typeName = dblcmbContactType->Text();
        // A contact has to be tied to the customer. typeId and typeName are handed over as
        // variables, so a type settled during this step can be shown in the list afterwards.
        // Showing and storing the contact go ahead whatever the result.
        if (EnsureCustomerContactLink(GetNegotiationCusId(), id, nsHeadValue(QStringLiteral("CUS_NAME")).toString(),
                                      cmbeName->text(), typeId, typeName)) {
            m_loading = true;
            dblcmbContactType->SetKeyValue(typeId != 0 ? QVariant(typeId) : QVariant(-1));
            m_loading = wasLoading;
        }
    }
    // showParty() must run before store(): it puts the loaded name and the new id into the field,
    // and those are what store() writes.
    showParty(id);
    store();
}

// Opens the card of the chosen partner. When the dialog is accepted, the party is read again and
// stored, so that a name changed on the card reaches both the fields and the head record.
void TframeVhcNegotiationParty::btnDetailsClick()
{
    int id = cmbeName->CustomValue().toInt();
    if (id == 0)
        return;
    TCustomerChooseOptions options;
    options.InitialCusId = id;
    // A Mercedes dealership with the manufacturer's CRM opens the partner on its CRM page.
    Tdata_mod *dm = Tdata_mod::Instance();
    TMainForm *main = TMainForm::Instance();
    if (!m_contact && dm && main && main->e_brand &&
        main->e_brand->text().contains(QLatin1String("MERCEDES"), Qt::CaseInsensitive) &&
        dm->CheckInterface(QStringLiteral("MercedesCrmInterface"), QString(), QStringLiteral("rpc")) &&
        dm->CheckInterface(QStringLiteral("CustomDataInterface"), QString(), QStringLiteral("rpc")))
        options.OpenPage = kNegCrmCardPage;
    if (ChooseCustomer(id, options) && id != 0) {
        showParty(id);
        store();
    }
}

// --- Memo -------------------------------------------------------------------------------

TframeVhcNegotiationMemo::TframeVhcNegotiationMemo(const TVhcNegSectionArgs &args, QWidget *parent)
    : TVhcNegSectionFrame(args, 4000608, QStringLiteral("Megjegyzés"), parent)
{
    setObjectName(QStringLiteral("frameVhcNegotiationMemo"));
    auto *layout = new QVBoxLayout(pnlClientData);
    mmMemo = new QPlainTextEdit(pnlClientData);
    mmMemo->setObjectName(QStringLiteral("mmMemo"));
    layout->addWidget(mmMemo);
    m_loading = true;
    mmMemo->setPlainText(nsHeadValue(QStringLiteral("MEMO")).toString());
    softEnable(pnlClientData, clientEditable());
    m_loading = false;
    // Connected after the first fill, so showing the stored memo does not mark the negotiation as
    // changed. From then on each edit goes straight to the head record, with no separate save step
    // for the section.
    connect(mmMemo, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        QString text = mmMemo->toPlainText();
        // size() counts UTF-16 units, so a character outside the basic plane takes two of the
        // 2000. A text of 2005 units loses its last 5, wherever the insertion was made.
        if (text.size() > 2000) {
            // The column keeps 2000 characters: a longer text is cut back.
            text.truncate(2000);
            // Replacing the text emits textChanged again. Without the flag this handler would run
            // a second time from inside itself.
            m_loading = true;
            mmMemo->setPlainText(text);
            // setPlainText() puts the cursor at the start; moving it to the end lets the user see
            // where the text was cut.
            mmMemo->moveCursor(QTextCursor::End);
            m_loading = false;
        }
        // An emptied memo is stored as an empty string, not as null.
        negSetHead({{QStringLiteral("MEMO"), text}});
        markModified();
    });
}

// --- Tasks --------------------------------------------------------------------------------------

namespace {

// Describes how a task is made from one of the follow-up dates: the code of its task type, the
// system parameter that holds its subject, the days to add to now when the date field is empty,
// and the length in minutes.
struct TNegDateTask
{
    const char *code;
    const char *subjectParam;
    int defaultDays;
    int minutes;
};

// The order is shared with kNegDateColumns and with the arrays of edits and buttons in the task
// section; one index picks the same date in all of them. Index 2, for example, is the next
// negotiation: 90 days ahead by default and 60 minutes long.
const TNegDateTask kNegDateTasks[3] = {
    {"NEGOTIATION_PLAN_PURCHASE", "crm_vhc_neg_plan_purchase_task_name", 0, 15},
    {"NEGOTIATION_NEXT_CALLBACK", "crm_vhc_neg_next_callback_task_name", 90, 15},
    {"NEGOTIATION_NEXT_NEGOTIOATE", "crm_vhc_neg_next_negotiation_task_name", 90, 60},
};

// Head columns of the three dates, in the order of kNegDateTasks. A new date needs an entry in
// both tables and in the edit arrays that go with them.
const char *const kNegDateColumns[3] = {"PLAN_PURCHASE_DATE", "NEXT_CALLBACK_DATE", "NEXT_NEGOTIATION_DATE"};

} // namespace

TframeVhcNegotiationTask::TframeVhcNegotiationTask(const TVhcNegSectionArgs &args, QWidget *parent)
    : TVhcNegSectionFrame(args, 2100002, QStringLiteral("Feladatok"), parent)
{
    setObjectName(QStringLiteral("frameVhcNegotiationTask"));
    auto *layout = new QVBoxLayout(pnlClientData);
    pnlClientHeader = new QWidget(pnlClientData);
    pnlClientHeader->setObjectName(QStringLiteral("pnlClientHeader"));
    auto *dates = new QGridLayout(pnlClientHeader);
    dePlanPurchaseDate = negMomentEdit("dePlanPurchaseDate", pnlClientHeader);
    deNextCallbackDate = negMomentEdit("deNextCallbackDate", pnlClientHeader);
    deNextNegotioationDate = negMomentEdit("deNextNegotioationDate", pnlClientHeader);
    dePlanPurchaseDate->SetDateButtons(true, true);
    dePlanPurchaseDate->SetWeekNumbers(true);
    btnPlanPurchaseDate = negButton(4200096, "Feladat felvitel", "btnPlanPurchaseDate", pnlClientHeader);
    btnNextCallbackDate = negButton(4200096, "Feladat felvitel", "btnNextCallbackDate", pnlClientHeader);
    btnNextNegotioationDate = negButton(4200096, "Feladat felvitel", "btnNextNegotioationDate", pnlClientHeader);
    const int labelIds[3] = {4200045, 4200046, 4200047};
    const char *labels[3] = {"Tervezett vásárlás időpontja", "Következő visszahívás időpontja",
                             "Következő tárgyalás időpontja"};
    // Row i of the grid takes label, edit and button i. The order has to match kNegDateTasks,
    // because the button hands its index to btnDateTaskClick().
    TZDateTimeEdit *edits[3] = {dePlanPurchaseDate, deNextCallbackDate, deNextNegotioationDate};
    QPushButton *buttons[3] = {btnPlanPurchaseDate, btnNextCallbackDate, btnNextNegotioationDate};
    for (int i = 0; i < 3; ++i) {
        dates->addWidget(negLabel(labelIds[i], labels[i], pnlClientHeader), i, 0);
        dates->addWidget(edits[i], i, 1);
        dates->addWidget(buttons[i], i, 2);
        // A change in one field stores all three, since storeDates() reads the whole group. The
        // flag keeps dates set by code from being written back.
        connect(edits[i], &TZCustomMaskEdit::OnChange, this, [this] {
            if (!m_loading)
                storeDates();
        });
        connect(buttons[i], &QPushButton::clicked, this, [this, i] { btnDateTaskClick(i); });
    }
    layout->addWidget(pnlClientHeader);

    auto *row = new QHBoxLayout;
    btnInsert = negButton(4200099, "Új feladat", "btnInsert", pnlClientData);
    btnDetails = negButton(1100001, "Megtekintés", "btnDetails", pnlClientData);
    chkTaskStatusOpened = new QCheckBox(GetLangText(1004406, QStringLiteral("Nyitott")), pnlClientData);
    chkTaskStatusClosed = new QCheckBox(GetLangText(1006040, QStringLiteral("Lezárt")), pnlClientData);
    chkTaskStatusDeleted = new QCheckBox(GetLangText(-30041, QStringLiteral("Törölt")), pnlClientData);
    chkOwnTask = new QCheckBox(GetLangText(4200100, QStringLiteral("Csak saját feladatok")), pnlClientData);
    chkCustomerAllTaskVisible =
        new QCheckBox(GetLangText(4200101, QStringLiteral("Partnerhez tartozó összes feladat")), pnlClientData);
    chkTaskStatusOpened->setChecked(true);
    chkCustomerAllTaskVisible->setChecked(true);
    chkCustomerAllTaskVisible->setEnabled(false);
    Tdata_mod *dm = Tdata_mod::Instance();
    // The user's choice about closed tasks is remembered in the profile: read here, written in the
    // destructor. Without the data module it starts off.
    chkTaskStatusClosed->setChecked(
        dm && dm->ProfileReadBool(QStringLiteral("VNKINI_STORE"), QStringLiteral("vhc_negotiation_view_closed_tasks"), false));
    for (QWidget *w : {static_cast<QWidget *>(btnInsert), static_cast<QWidget *>(btnDetails),
                       static_cast<QWidget *>(chkTaskStatusOpened), static_cast<QWidget *>(chkTaskStatusClosed),
                       static_cast<QWidget *>(chkTaskStatusDeleted), static_cast<QWidget *>(chkOwnTask),
                       static_cast<QWidget *>(chkCustomerAllTaskVisible)})
        row->addWidget(w);
    row->addStretch();
    layout->addLayout(row);
    // Connected after the starting ticks are set, so building the section does not trigger a
    // refilter.
    for (QCheckBox *c : {chkTaskStatusOpened, chkTaskStatusClosed, chkTaskStatusDeleted, chkOwnTask})
        connect(c, &QCheckBox::toggled, this, [this] { refreshFilter(); });
    connect(btnInsert, &QPushButton::clicked, this, [this] { btnInsertClick(); });
    connect(btnDetails, &QPushButton::clicked, this, [this] { btnDetailsClick(); });

    tvItems = new TZDBGrid(pnlClientData);
    tvItems->setObjectName(QStringLiteral("tvItems"));
    const struct
    {
        const char *field;
        int id;
        const char *caption;
    } columns[] = {{"TASK_STATUS_NAME", 1000803, "Állapot"}, {"CHK_PRIORITY", 2102620, "Fontos"},
                   {"TASK_TYPE_NAME", 2102552, "Feladat típus"}, {"SUBJECT", 1011112, "Tárgy"},
                   {"ADMINISTRATOR_NAME", 1000348, "Ügyintéző"}, {"START_TIME", 1010975, "Kezdet"},
                   {"END_TIME", 2001448, "Befejezés"}};
    for (const auto &c : columns) {
        TZColumn *col = tvItems->AddColumn();
        col->SetFieldName(QLatin1String(c.field));
        col->SetTitleCaption(GetLangText(c.id, QString::fromUtf8(c.caption)));
        // "Fontos" is a tick, not the flag's letter.
        if (qstrcmp(c.field, "CHK_PRIORITY") == 0)
            col->CheckedValue = QStringLiteral("Y");
    }
    layout->addWidget(tvItems, 1);
    if (TdmVhcNegotiation *m = nsDm()) {
        // Status 1, 2 and 3 belong to the opened, closed and deleted boxes. A task with another
        // status, or without the column (read as 0), is hidden. The "own tasks" box narrows this
        // further to rows whose ADMINISTRATOR is the logged-in user. The lambda holds this frame's
        // pointer, so it has to be removed before the frame goes.
        m->mdVHC_NEG_TASK->OnFilterRecord = [this](TDataSet *set, bool &accept) {
            const TField *status = set->FindField(QStringLiteral("TASK_STATUS_ID"));
            const int s = status ? status->AsInteger() : 0;
            accept = (s == 1 && chkTaskStatusOpened->isChecked()) || (s == 2 && chkTaskStatusClosed->isChecked()) ||
                     (s == 3 && chkTaskStatusDeleted->isChecked());
            if (accept && chkOwnTask->isChecked()) {
                const TField *admin = set->FindField(QStringLiteral("ADMINISTRATOR"));
                accept = admin && admin->AsInteger() == GetCurrentUserId();
            }
        };
        m->mdVHC_NEG_TASK->SetFiltered(true);
        tvItems->SetDataSource(m->dsVHC_NEG_TASK);
    }
    connect(tvItems, &QAbstractItemView::doubleClicked, this, [this] { btnDetailsClick(); });
    // The rows already in the module are shown as they are; false avoids a second trip to the
    // server while the window is built.
    LoadTaskSection(false);
}

// The task table belongs to the data module and outlives this frame. A filter left on it would go
// on reading check boxes that no longer exist, so filtering is switched off and the handler
// removed here.
TframeVhcNegotiationTask::~TframeVhcNegotiationTask()
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteBool(QStringLiteral("VNKINI_STORE"), QStringLiteral("vhc_negotiation_view_closed_tasks"),
                             chkTaskStatusClosed->isChecked());
    if (TdmVhcNegotiation *m = nsDm()) {
        m->mdVHC_NEG_TASK->SetFiltered(false);
        m->mdVHC_NEG_TASK->OnFilterRecord = nullptr;
    }
}

// With reload, the rows are fetched again for the current customer and contact; without it, the
// controls are just brought in line with what is loaded. Callers use true after the planner was
// open, since tasks may have been added or changed there.
void TframeVhcNegotiationTask::LoadTaskSection(bool reload)
{
    TdmVhcNegotiation *m = nsDm();
    if (!m)
        return;
    m_loading = true;
    if (reload) {
        m->LoadNegTasks(GetNegotiationCusId(), GetNegotiationContactId());
        // Filtering is switched on again after the load and before updateButtons(), whose row
        // count decides whether the details button is usable.
        m->mdVHC_NEG_TASK->SetFiltered(true);
    }
    updateButtons();
    // The date fields are filled from the head under m_loading, so showing them does not run
    // storeDates().
    if (nsHead()) {
        TZDateTimeEdit *edits[3] = {dePlanPurchaseDate, deNextCallbackDate, deNextNegotioationDate};
        for (int i = 0; i < 3; ++i)
            negShowMoment(edits[i], nsHeadValue(QLatin1String(kNegDateColumns[i])));
    }
    // Just the header panel with the dates is locked here. The task list, its filters and the
    // details button lie outside it, so tasks can still be looked at when the negotiation cannot
    // be edited.
    softEnable(pnlClientHeader, clientEditable());
    m_loading = false;
}

// Adding a task needs an editable negotiation, while opening one needs just a row in the list.
void TframeVhcNegotiationTask::updateButtons()
{
    TdmVhcNegotiation *m = nsDm();
    btnInsert->setEnabled(clientEditable());
    btnDetails->setEnabled(m && m->mdVHC_NEG_TASK->Active() && m->mdVHC_NEG_TASK->RecordCount() > 0);
}

void TframeVhcNegotiationTask::refreshFilter()
{
    TdmVhcNegotiation *m = nsDm();
    if (!m)
        return;
    // The filter's inputs changed: the rows are filtered again.
    m->mdVHC_NEG_TASK->SetFiltered(false);
    m->mdVHC_NEG_TASK->SetFiltered(true);
    // A different filter may leave no rows, or bring some back, so the details button is checked
    // again.
    updateButtons();
}

// Reads all three fields and writes them in one edit. A field that is empty or holds a partly
// typed moment stores null in its column.
void TframeVhcNegotiationTask::storeDates()
{
    negSetHead({{QLatin1String(kNegDateColumns[0]), negMomentValue(dePlanPurchaseDate)},
                {QLatin1String(kNegDateColumns[1]), negMomentValue(deNextCallbackDate)},
                {QLatin1String(kNegDateColumns[2]), negMomentValue(deNextNegotioationDate)}});
    markModified();
}

// Moves the table's cursor to the task with this id and tells whether it was found. 0 means that
// no task was created and gives false.
bool TframeVhcNegotiationTask::focusTask(int taskId)
{
    TdmVhcNegotiation *m = nsDm();
    if (!m || taskId == 0 || !m->mdVHC_NEG_TASK->Active())
        return false;
    return m->mdVHC_NEG_TASK->Locate(QStringLiteral("ORIG_TASK_ID"), taskId, {});
}

// Offers a new task for one of the three dates and, once the task exists, takes its start time
// back into the date field.
void TframeVhcNegotiationTask::btnDateTaskClick(int index)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || index < 0 || index > 2)
        return;
    const TNegDateTask &t = kNegDateTasks[index];
    TZDateTimeEdit *edits[3] = {dePlanPurchaseDate, deNextCallbackDate, deNextNegotioationDate};
    const QVariant typed = negMomentValue(edits[index]);
    // A date already entered is the start; otherwise the task's default distance is added to the
    // server time. With an empty callback field on 3 March at 10:00, 90 days lead to 1 June at
    // 10:00, and the 15 minutes make it end at 10:15.
    const QDateTime start = typed.isNull() ? negServerNow().addDays(t.defaultDays) : typed.toDateTime();
    int typeId = 0;
    QString typeName;
    dm->GetTaskTypeIdName(typeId, typeName, QLatin1String(t.code), QString());
    int taskId = 0;
    negShowWeeklyPlanner(taskId, dm->GetSysParamStr(QLatin1String(t.subjectParam)), typeId, start,
                         start.addSecs(60 * t.minutes));
    // The new task is not among the loaded rows yet, so the list must be reloaded before
    // focusTask() can find it.
    LoadTaskSection(true);
    // The start is read from the saved task and not from the value offered to the planner, so a
    // time changed there also reaches the date field and the head record. If no task was made, the
    // dates stay as they are.
    if (taskId != 0 && focusTask(taskId)) {
        const QVariant taskStart = nsDm()->mdVHC_NEG_TASK->FieldByName(QStringLiteral("START_TIME"))->Value();
        negShowMoment(edits[index], taskStart);
        storeDates();
    }
}

// Creates a task that is not tied to one of the dates: no subject, no task type, starting now and
// lasting 15 minutes. The list is then reloaded and the new task selected; with taskId still 0 the
// selection does nothing.
void TframeVhcNegotiationTask::btnInsertClick()
{
    if (!btnInsert->isEnabled())
        return;
    const QDateTime start = negServerNow();
    int taskId = 0;
    negShowWeeklyPlanner(taskId, QString(), 0, start, start.addSecs(15 * 60));
    LoadTaskSection(true);
    focusTask(taskId);
}

void TframeVhcNegotiationTask::btnDetailsClick()
{
    TdmVhcNegotiation *m = nsDm();
    // A double click on the list ends up here too, without going through the button, so the
    // button's state is tested as well as the row.
    if (!btnDetails->isEnabled() || !m || m->mdVHC_NEG_TASK->IsEmpty())
        return;
    int taskId = m->mdVHC_NEG_TASK->FieldByName(QStringLiteral("ORIG_TASK_ID"))->AsInteger();
    if (taskId == 0)
        return;
    // The task id alone identifies the existing task; the remaining arguments are left at their
    // empty values. The reload below picks up what was changed in the planner.
    ShowWeeklyPlanner(taskId, QString(), 0, 0, 0, 0, 0, QDateTime(), QDateTime(), false, 0);
    LoadTaskSection(true);
}

// --- Status -------------------------------------------------------------------------------

namespace {

// Head columns that record one status action: when, by whom and, where the action asks for it,
// why. The reason columns are null pointers for actions without a reason, so code walking through
// them has to skip nulls.
struct TNegActionColumns
{
    const char *date, *userId, *userName, *reasonId, *reasonName;
};

// showFields() and writeAction() address these rows by position: 0 realize, 1 delay, 2 cancel, 3
// delete, 4 close. Positions are not status codes: delay is row 1 but status 4, cancel is row 2
// but status 3.
const TNegActionColumns kNegActions[] = {
    {"REALIZE_DATE", "REALIZE_USER_ID", "REALIZE_USER_NAME", nullptr, nullptr},
    {"DELAY_DATE", "DELAY_USER_ID", "DELAY_USER_NAME", "DELAY_REASON_ID", "DELAY_REASON_NAME"},
    {"CANCEL_DATE", "CANCEL_USER_ID", "CANCEL_USER_NAME", "CANCEL_REASON_ID", "CANCEL_REASON_NAME"},
    {"DELETE_DATE", "DELETE_USER_ID", "DELETE_USER_NAME", "DELETE_REASON_ID", "DELETE_REASON_NAME"},
    {"CLOSE_DATE", "CLOSE_USER_ID", "CLOSE_USER_NAME", nullptr, nullptr},
};

} // namespace

TframeVhcNegotiationStatus::TframeVhcNegotiationStatus(const TVhcNegSectionArgs &args, QWidget *parent)
    : TVhcNegSectionFrame(args, 4000612, QStringLiteral("Státusz"), parent)
{
    setObjectName(QStringLiteral("frameVhcNegotiationStatus"));
    auto *layout = new QVBoxLayout(pnlClientData);
    pctrlStatus = new QStackedWidget(pnlClientData);
    pctrlStatus->setObjectName(QStringLiteral("pctrlStatus"));
    layout->addWidget(pctrlStatus);
    // A stacked widget shows the first page added to it, so the base page is the one seen when
    // there is no head record to choose another.
    auto page = [this](const char *name) {
        auto *w = new QWidget(pctrlStatus);
        w->setObjectName(QLatin1String(name));
        pctrlStatus->addWidget(w);
        return w;
    };
    tsStatusBase = page("tsStatusBase");
    tsStatusRealize = page("tsStatusRealize");
    tsStatusCancel = page("tsStatusCancel");
    tsStatusDelay = page("tsStatusDelay");
    tsStatusDelete = page("tsStatusDelete");
    tsStatusClose = page("tsStatusClose");

    auto *base = new QHBoxLayout(tsStatusBase);
    btnStatusRealize = negButton(99999, "Realizálás", "btnStatusRealize", tsStatusBase);
    btnStatusDelay = negButton(99999, "Elhalasztás", "btnStatusDelay", tsStatusBase);
    btnStatusCancel = negButton(99999, "Elállás", "btnStatusCancel", tsStatusBase);
    btnStatusDelete = negButton(1000356, "Törlés", "btnStatusDelete", tsStatusBase);
    for (QPushButton *b : {btnStatusRealize, btnStatusDelay, btnStatusCancel, btnStatusDelete})
        base->addWidget(b);
    base->addStretch();
    // These buttons just turn to the page of the action. Nothing is stamped or written until the
    // confirming button on that page starts RunTransition().
    connect(btnStatusRealize, &QPushButton::clicked, this, [this] { pctrlStatus->setCurrentWidget(tsStatusRealize); });
    connect(btnStatusDelay, &QPushButton::clicked, this, [this] { pctrlStatus->setCurrentWidget(tsStatusDelay); });
    connect(btnStatusCancel, &QPushButton::clicked, this, [this] { pctrlStatus->setCurrentWidget(tsStatusCancel); });
    connect(btnStatusDelete, &QPushButton::clicked, this, [this] { pctrlStatus->setCurrentWidget(tsStatusDelete); });

    // Makes the field that names who carried out an action. The user cannot edit it or open a
    // chooser from it; showFields() and RunTransition() fill it.
    auto clerk = [](const char *name, QWidget *parent) {
        TZComboEdit *e = negComboEdit(name, parent);
        e->setReadOnly(true);
        e->SetButtonVisible(false);
        e->SetSoftDisabledAutoControl(false);
        e->setEnabled(false);
        return e;
    };
    // Realization.
    auto *r = new QGridLayout(tsStatusRealize);
    deRealizeDate = negDateEdit("deRealizeDate", tsStatusRealize);
    cmbeRealizeUser = clerk("cmbeRealizeUser", tsStatusRealize);
    btnRealizeSet = negButton(99999, "Realizálás", "btnRealizeSet", tsStatusRealize);
    btnRealizeBack = negButton(99999, "Realizálás visszavonás", "btnRealizeBack", tsStatusRealize);
    btnRealizeSetClose = negButton(99999, "Lezárás", "btnRealizeSetClose", tsStatusRealize);
    btnRealizeCancel = negButton(1003569, "Mégsem", "btnRealizeCancel", tsStatusRealize);
    r->addWidget(negLabel(4200035, "Realizálás dátum", tsStatusRealize), 0, 0);
    r->addWidget(deRealizeDate, 0, 1);
    r->addWidget(negLabel(1000348, "Ügyintéző", tsStatusRealize), 1, 0);
    r->addWidget(cmbeRealizeUser, 1, 1);
    r->addWidget(btnRealizeSet, 2, 0);
    r->addWidget(btnRealizeBack, 2, 1);
    r->addWidget(btnRealizeSetClose, 2, 2);
    r->addWidget(btnRealizeCancel, 2, 3);
    // Postponement.
    auto *d = new QGridLayout(tsStatusDelay);
    deDelayDate = negDateEdit("deDelayDate", tsStatusDelay);
    deDelayEndDate = negDateEdit("deDelayEndDate", tsStatusDelay);
    cmbeDelayReason = negComboEdit("cmbeDelayReason", tsStatusDelay);
    cmbeDelayUser = clerk("cmbeDelayUser", tsStatusDelay);
    lbDelayReason = negLabel(4000436, "Elhalasztás oka", tsStatusDelay);
    lbDelayEndDate = negLabel(99999, "Elhalasztva eddig", tsStatusDelay);
    btnDelaySet = negButton(99999, "Elhalasztás", "btnDelaySet", tsStatusDelay);
    btnDelayBack = negButton(2212093, "Visszanyitás", "btnDelayBack", tsStatusDelay);
    btnNextCallbackDate = negButton(4200096, "Feladat felvitel", "btnNextCallbackDate", tsStatusDelay);
    btnDelayCancel = negButton(1003569, "Mégsem", "btnDelayCancel", tsStatusDelay);
    d->addWidget(negLabel(4000437, "Elhalasztás dátum", tsStatusDelay), 0, 0);
    d->addWidget(deDelayDate, 0, 1);
    d->addWidget(lbDelayEndDate, 0, 2);
    d->addWidget(deDelayEndDate, 0, 3);
    d->addWidget(btnNextCallbackDate, 0, 4);
    d->addWidget(lbDelayReason, 1, 0);
    d->addWidget(cmbeDelayReason, 1, 1, 1, 3);
    d->addWidget(negLabel(1000348, "Ügyintéző", tsStatusDelay), 2, 0);
    d->addWidget(cmbeDelayUser, 2, 1);
    d->addWidget(btnDelaySet, 3, 0);
    d->addWidget(btnDelayBack, 3, 1);
    d->addWidget(btnDelayCancel, 3, 3);
    // Withdrawal.
    auto *c = new QGridLayout(tsStatusCancel);
    deCancelDate = negDateEdit("deCancelDate", tsStatusCancel);
    cmbeCancelReason = negComboEdit("cmbeCancelReason", tsStatusCancel);
    cmbeCancelUser = clerk("cmbeCancelUser", tsStatusCancel);
    lbCancelReason = negLabel(4000434, "Elállás oka", tsStatusCancel);
    btnCancelSet = negButton(99999, "Elállás", "btnCancelSet", tsStatusCancel);
    btnCancelBack = negButton(99999, "Elállás visszavonás", "btnCancelBack", tsStatusCancel);
    btnCancelCancel = negButton(1003569, "Mégsem", "btnCancelCancel", tsStatusCancel);
    c->addWidget(negLabel(4000435, "Elállás dátum", tsStatusCancel), 0, 0);
    c->addWidget(deCancelDate, 0, 1);
    c->addWidget(lbCancelReason, 1, 0);
    c->addWidget(cmbeCancelReason, 1, 1, 1, 2);
    c->addWidget(negLabel(1000348, "Ügyintéző", tsStatusCancel), 2, 0);
    c->addWidget(cmbeCancelUser, 2, 1);
    c->addWidget(btnCancelSet, 3, 0);
    c->addWidget(btnCancelBack, 3, 1);
    c->addWidget(btnCancelCancel, 3, 2);
    // Deletion.
    auto *x = new QGridLayout(tsStatusDelete);
    deDeleteDate = negDateEdit("deDeleteDate", tsStatusDelete);
    cmbeDeleteReason = negComboEdit("cmbeDeleteReason", tsStatusDelete);
    cmbeDeleteUser = clerk("cmbeDeleteUser", tsStatusDelete);
    lbDeleteReason = negLabel(4000438, "Törlés oka", tsStatusDelete);
    btnDeleteSet = negButton(1000356, "Törlés", "btnDeleteSet", tsStatusDelete);
    btnDeleteBack = negButton(99999, "Törlés visszavonás", "btnDeleteBack", tsStatusDelete);
    btnDeleteCancel = negButton(1003569, "Mégsem", "btnDeleteCancel", tsStatusDelete);
    x->addWidget(negLabel(4000439, "Törlés dátum", tsStatusDelete), 0, 0);
    x->addWidget(deDeleteDate, 0, 1);
    x->addWidget(lbDeleteReason, 1, 0);
    x->addWidget(cmbeDeleteReason, 1, 1, 1, 2);
    x->addWidget(negLabel(1000348, "Ügyintéző", tsStatusDelete), 2, 0);
    x->addWidget(cmbeDeleteUser, 2, 1);
    x->addWidget(btnDeleteSet, 3, 0);
    x->addWidget(btnDeleteBack, 3, 1);
    x->addWidget(btnDeleteCancel, 3, 2);
    // Closing.
    auto *z = new QGridLayout(tsStatusClose);
    deCloseDate = negDateEdit("deCloseDate", tsStatusClose);
    cmbeCloseUser = clerk("cmbeCloseUser", tsStatusClose);
    btnCloseSet = negButton(99999, "Lezárás", "btnCloseSet", tsStatusClose);
    btnCloseBack = negButton(99999, "Lezárás visszavonás", "btnCloseBack", tsStatusClose);
    btnCloseCancel = negButton(1003569, "Mégsem", "btnCloseCancel", tsStatusClose);
    z->addWidget(negLabel(99999, "Lezárás dátum", tsStatusClose), 0, 0);
    z->addWidget(deCloseDate, 0, 1);
    z->addWidget(negLabel(1000348, "Ügyintéző", tsStatusClose), 1, 0);
    z->addWidget(cmbeCloseUser, 1, 1);
    z->addWidget(btnCloseSet, 2, 0);
    z->addWidget(btnCloseBack, 2, 1);
    z->addWidget(btnCloseCancel, 2, 2);

    // The button's object name is the key of the action. RunTransition() and writeAction() compare
    // it with fixed names, so renaming one of these buttons means changing both methods as well.
    for (QPushButton *b : {btnRealizeSet, btnRealizeBack, btnDelaySet, btnDelayBack, btnCancelSet, btnCancelBack,
                           btnDeleteSet, btnDeleteBack, btnCloseSet, btnCloseBack})
        connect(b, &QPushButton::clicked, this, [this, b] { RunTransition(b->objectName()); });
    // Closing can be started right from the realize page by running the transition of btnCloseSet.
    // The close page appears afterwards whatever the answer to the question was; if the user
    // declined, btnCloseCancel leads back.
    connect(btnRealizeSetClose, &QPushButton::clicked, this, [this] {
        RunTransition(QStringLiteral("btnCloseSet"));
        pctrlStatus->setCurrentWidget(tsStatusClose);
    });
    for (QPushButton *b : {btnRealizeCancel, btnDelayCancel, btnCancelCancel, btnDeleteCancel})
        connect(b, &QPushButton::clicked, this, [this] { pctrlStatus->setCurrentWidget(tsStatusBase); });
    // Closing starts from a realized negotiation, so giving it up returns to the realize page and
    // not to the base page like the other four.
    connect(btnCloseCancel, &QPushButton::clicked, this, [this] { pctrlStatus->setCurrentWidget(tsStatusRealize); });
    connect(btnNextCallbackDate, &QPushButton::clicked, this, [this] { btnNextCallbackDateClick(); });
    // Kinds as chooseReason() reads them: 1 delay, 2 cancel, 3 delete, in the same order as the
    // edits in the next array.
    const int kinds[3] = {1, 2, 3};
    TZComboEdit *reasons[3] = {cmbeDelayReason, cmbeCancelReason, cmbeDeleteReason};
    for (int i = 0; i < 3; ++i) {
        TZComboEdit *e = reasons[i];
        const int kind = kinds[i];
        connect(e, &TZCustomComboEdit::OnButtonClick, this, [this, e, kind] { chooseReason(e, kind); });
        // The shared change handler is for typing. A reason set by chooseReason(), or cleared by
        // RunTransition(), arrives with the flag up and keeps its text and id together.
        connect(e, &TZCustomMaskEdit::OnChange, this, [this, e] {
            if (!m_loading)
                Tdata_mod::_cmbeChangeEvent(e);
        });
    }

    m_loading = true;
    // The order goes from coarse to fine: the whole panel is switched first, then filled, and
    // setPageAndButtons() sets the exact state of single buttons last. Done earlier, those states
    // would be overwritten by the panel-wide switch.
    softEnable(pnlClientData, !inView());
    showFields();
    setPageAndButtons();
    m_loading = false;
}

// The three arrays follow the rows of kNegActions; a null in the reasons marks an action without
// one. Columns that are null give an empty date, an empty text and the id 0.
void TframeVhcNegotiationStatus::showFields()
{
    if (!nsHead())
        return;
    TZDateEdit *dates[5] = {deRealizeDate, deDelayDate, deCancelDate, deDeleteDate, deCloseDate};
    TZComboEdit *clerks[5] = {cmbeRealizeUser, cmbeDelayUser, cmbeCancelUser, cmbeDeleteUser, cmbeCloseUser};
    TZComboEdit *reasons[5] = {nullptr, cmbeDelayReason, cmbeCancelReason, cmbeDeleteReason, nullptr};
    for (int i = 0; i < 5; ++i) {
        const TNegActionColumns &a = kNegActions[i];
        negShowDate(dates[i], nsHeadValue(QLatin1String(a.date)));
        clerks[i]->setText(nsHeadValue(QLatin1String(a.userName)).toString());
        clerks[i]->SetCustomValue(nsHeadValue(QLatin1String(a.userId)).toInt());
        if (reasons[i]) {
            reasons[i]->setText(nsHeadValue(QLatin1String(a.reasonName)).toString());
            reasons[i]->SetCustomValue(nsHeadValue(QLatin1String(a.reasonId)).toInt());
        }
    }
    // The end of the postponement has no place in kNegActions and is handled on its own, here as
    // in writeAction().
    negShowDate(deDelayEndDate, nsHeadValue(QStringLiteral("DELAY_END_DATE")));
}

// Chooses the page and the usable buttons from STATUS_ID: 1 open, 2 realized, 3 cancelled, 4
// delayed, 5 deleted, 6 closed. Within a case, the soft switch of a page has to come before the
// calls for single buttons, which make exceptions to it.
void TframeVhcNegotiationStatus::setPageAndButtons()
{
    if (!nsHead())
        return;
    const bool notView = !inView();
    // All cancel buttons start hidden; the cases for status 1 and 2 show those that have a page to
    // go back to.
    for (QPushButton *b : {btnRealizeCancel, btnDelayCancel, btnCancelCancel, btnDeleteCancel, btnCloseCancel})
        b->setVisible(false);
    const int status = nsHeadValue(QStringLiteral("STATUS_ID")).toInt();
    QWidget *pages[5] = {tsStatusRealize, tsStatusDelay, tsStatusCancel, tsStatusDelete, tsStatusClose};
    switch (status) {
    case 1:
        pctrlStatus->setCurrentWidget(tsStatusBase);
        // The ways into an action need mode 1, so a negotiation that has not been written yet
        // (mode 0) cannot change its status from here, although its pages count as editable below.
        for (QPushButton *b : {btnStatusRealize, btnStatusDelay, btnStatusCancel, btnStatusDelete})
            b->setEnabled(m_args.mode == 1);
        for (QWidget *p : pages)
            softEnable(p, notView);
        for (QPushButton *b : {btnRealizeSet, btnDelaySet, btnCancelSet, btnDeleteSet})
            b->setEnabled(notView);
        // An open negotiation has nothing to take back, and it cannot be closed directly: closing
        // leads through realization.
        for (QPushButton *b : {btnRealizeBack, btnDelayBack, btnCancelBack, btnDeleteBack, btnCloseSet, btnCloseBack})
            b->setEnabled(false);
        btnRealizeSetClose->setEnabled(false);
        btnRealizeSetClose->setVisible(false);
        for (QPushButton *b : {btnRealizeCancel, btnDelayCancel, btnCancelCancel, btnDeleteCancel})
            b->setVisible(true);
        break;
    // A realized negotiation can be reopened or closed. The close page is prepared along with the
    // realize page, because btnRealizeSetClose leads there while the status may still be 2.
    case 2:
        pctrlStatus->setCurrentWidget(tsStatusRealize);
        softEnable(tsStatusRealize, false);
        btnRealizeSet->setEnabled(false);
        btnRealizeBack->setEnabled(notView);
        btnRealizeSetClose->setEnabled(notView);
        btnRealizeSetClose->setVisible(notView);
        softEnable(tsStatusClose, false);
        btnCloseSet->setEnabled(true && notView);
        btnCloseBack->setEnabled(false);
        btnCloseCancel->setVisible(true);
        btnCloseCancel->setEnabled(true);
        break;
    // This status and the ones after it share a pattern: the page is locked, its confirming button
    // is off, and the button that takes the action back works unless the section is being viewed.
    case 3:
        pctrlStatus->setCurrentWidget(tsStatusCancel);
        softEnable(tsStatusCancel, false);
        btnCancelSet->setEnabled(false);
        btnCancelBack->setEnabled(notView);
        break;
    case 4:
        pctrlStatus->setCurrentWidget(tsStatusDelay);
        softEnable(tsStatusDelay, false);
        btnDelaySet->setEnabled(false);
        btnDelayBack->setEnabled(notView);
        break;
    case 5:
        pctrlStatus->setCurrentWidget(tsStatusDelete);
        softEnable(tsStatusDelete, false);
        btnDeleteSet->setEnabled(false);
        btnDeleteBack->setEnabled(notView);
        break;
    case 6:
        pctrlStatus->setCurrentWidget(tsStatusClose);
        softEnable(tsStatusClose, false);
        btnCloseSet->setEnabled(false);
        btnCloseBack->setEnabled(notView);
        break;
    default:
        break;
    }
    // These dates are stamped by RunTransition() with the server time and are not for typing.
    // deDelayEndDate is missing from the list because the user has to enter it.
    for (TZDateEdit *e : {deRealizeDate, deDelayDate, deCancelDate, deDeleteDate, deCloseDate})
        e->setEnabled(false);
}

// Lets a caller ask for a page by number: 1 base, 2 realize, 3 delay, 4 cancel, 5 delete, 6 close.
// These are not status codes; delay is 3 here and status 4 in the record. Once an action has been
// taken, just type 1 has an effect: it goes back to the page of the current status.
void TframeVhcNegotiationStatus::ShowActionPage(int type)
{
    if (!nsHead())
        return;
    const int status = nsHeadValue(QStringLiteral("STATUS_ID")).toInt();
    if (status == 1) {
        QWidget *pages[7] = {nullptr, tsStatusBase, tsStatusRealize, tsStatusDelay,
                             tsStatusCancel, tsStatusDelete, tsStatusClose};
        if (type >= 1 && type <= 6)
            pctrlStatus->setCurrentWidget(pages[type]);
    } else if (status >= 2 && status <= 6 && type == 1) {
        setPageAndButtons();
    }
}

// Carries out one action in a fixed order: ask, check the required fields, stamp or clear the
// controls, copy them to the head with writeAction(), then refresh the page. Leaving before
// writeAction() leaves the head record untouched.
void TframeVhcNegotiationStatus::RunTransition(const QString &button)
{
    if (AppMessageDlg(GetLangText(4200128, QStringLiteral("Biztosan végrehajtja a kijelölt műveletet?")),
                                 mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Warns with the field's own label put in the place of %s, moves the cursor to the field if it
    // can take it, and returns false so that the transition stops.
    auto require = [](QWidget *field, bool filled, QLabel *label) {
        if (filled)
            return true;
        AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {label->text()}),
                                 mtWarning, mbOK);
        if (field->isEnabled())
            field->setFocus();
        return false;
    };
    // Time and user are read once, after the question was answered, so the stamp shows when the
    // action was confirmed.
    const QDateTime now = negServerNow();
    const int user = GetCurrentUserId();
    auto stamp = [&](TZDateEdit *date, TZComboEdit *clerk) {
        date->SetDate(qiro::ToDateTime(now));
        clerk->setText(negUserName());
        clerk->SetCustomValue(user);
    };
    // Undoing an action empties the controls as well. They would otherwise still show the old
    // stamp after writeAction() has cleared the columns.
    auto clear = [](TZDateEdit *date, TZComboEdit *clerk) {
        date->SetDate(NoDate);
        clerk->clear();
        clerk->SetCustomValue(0);
    };
    auto clearReason = [](TZComboEdit *reason) {
        reason->clear();
        reason->SetCustomValue(0);
    };
    // Clearing a reason changes its text; with the flag up the change is not handled as typing.
    m_loading = true;
    bool ok = true;
    if (button == QLatin1String("btnRealizeSet")) {
        stamp(deRealizeDate, cmbeRealizeUser);
    } else if (button == QLatin1String("btnRealizeBack")) {
        clear(deRealizeDate, cmbeRealizeUser);
    } else if (button == QLatin1String("btnDelaySet")) {
        // The && stops at the first missing field, so the user gets one warning at a time: with
        // both empty, the reason is asked for first and the end date on the next try.
        ok = require(cmbeDelayReason, cmbeDelayReason->CustomValue().toInt() != 0, lbDelayReason) &&
             require(deDelayEndDate, deDelayEndDate->Date() != NoDate, lbDelayEndDate);
        if (ok)
            stamp(deDelayDate, cmbeDelayUser);
    } else if (button == QLatin1String("btnDelayBack")) {
        clear(deDelayDate, cmbeDelayUser);
        deDelayEndDate->SetDate(NoDate);
        clearReason(cmbeDelayReason);
    } else if (button == QLatin1String("btnCancelSet")) {
        ok = require(cmbeCancelReason, cmbeCancelReason->CustomValue().toInt() != 0, lbCancelReason);
        if (ok)
            stamp(deCancelDate, cmbeCancelUser);
    } else if (button == QLatin1String("btnCancelBack")) {
        clear(deCancelDate, cmbeCancelUser);
        clearReason(cmbeCancelReason);
    } else if (button == QLatin1String("btnDeleteSet")) {
        ok = require(cmbeDeleteReason, cmbeDeleteReason->CustomValue().toInt() != 0, lbDeleteReason);
        if (ok)
            stamp(deDeleteDate, cmbeDeleteUser);
    } else if (button == QLatin1String("btnDeleteBack")) {
        clear(deDeleteDate, cmbeDeleteUser);
        clearReason(cmbeDeleteReason);
    } else if (button == QLatin1String("btnCloseSet")) {
        stamp(deCloseDate, cmbeCloseUser);
    } else if (button == QLatin1String("btnCloseBack")) {
        // Just the close stamp is cleared. The realize fields keep their values, which
        // writeAction() needs because the negotiation goes back to realized.
        clear(deCloseDate, cmbeCloseUser);
    } else {
        // An unknown button name ends the method without touching the head record.
        ok = false;
    }
    m_loading = false;
    if (!ok)
        return;
    // writeAction() reads the controls prepared above, and setPageAndButtons() reads the STATUS_ID
    // that writeAction() stores, so neither call can move.
    writeAction(button);
    m_loading = true;
    setPageAndButtons();
    m_loading = false;
}

// Rebuilds the action columns of the head from the controls. All of them are emptied first and
// then those of the new state are put in, so no trace of an earlier action remains.
void TframeVhcNegotiationStatus::writeAction(const QString &button)
{
    TZMemTable *head = nsHead();
    if (!head)
        return;
    head->Edit();
    auto set = [head](const char *column, const QVariant &value) {
        if (TField *f = head->FindField(QLatin1String(column)))
            f->SetValue(value);
    };
    // The null check skips the reason columns that an action does not have. The wipe also explains
    // why closing has to write the realize columns again.
    for (const TNegActionColumns &a : kNegActions) {
        for (const char *c : {a.date, a.userId, a.userName, a.reasonId, a.reasonName})
            if (c)
                set(c, QVariant());
    }
    set("DELAY_END_DATE", QVariant());
    set("SUBSTATUS_ID", QVariant());
    set("SUBSTATUS_NAME", QVariant());
    // Copies one action from its controls. An id of 0 and an empty name or reason are stored as
    // null, the same form the wipe leaves.
    auto put = [&](const TNegActionColumns &a, TZDateEdit *date, TZComboEdit *clerk, TZComboEdit *reason) {
        set(a.date, negDateValue(date));
        set(a.userId, clerk->CustomValue().toInt() != 0 ? clerk->CustomValue() : QVariant());
        set(a.userName, clerk->text().isEmpty() ? QVariant() : QVariant(clerk->text()));
        if (reason) {
            set(a.reasonId, reason->CustomValue().toInt() != 0 ? reason->CustomValue() : QVariant());
            set(a.reasonName, reason->text().isEmpty() ? QVariant() : QVariant(reason->text()));
        }
    };
    // Status 1 is the result unless a branch below says otherwise. Taking back a realization,
    // delay, cancellation or deletion has no branch: the columns are already empty and the
    // negotiation is open again.
    int status = 1;
    if (button == QLatin1String("btnRealizeSet")) {
        put(kNegActions[0], deRealizeDate, cmbeRealizeUser, nullptr);
        status = 2;
    } else if (button == QLatin1String("btnDelaySet")) {
        put(kNegActions[1], deDelayDate, cmbeDelayUser, cmbeDelayReason);
        set("DELAY_END_DATE", negDateValue(deDelayEndDate));
        // The end of the postponement becomes the next callback date if none is set. A callback
        // the user has already planned is kept.
        if (head->FieldByName(QStringLiteral("NEXT_CALLBACK_DATE"))->IsNull())
            set("NEXT_CALLBACK_DATE", negDateValue(deDelayEndDate));
        status = 4;
    } else if (button == QLatin1String("btnCancelSet")) {
        put(kNegActions[2], deCancelDate, cmbeCancelUser, cmbeCancelReason);
        status = 3;
    } else if (button == QLatin1String("btnDeleteSet")) {
        put(kNegActions[3], deDeleteDate, cmbeDeleteUser, cmbeDeleteReason);
        status = 5;
    } else if (button == QLatin1String("btnCloseSet")) {
        // A closed negotiation keeps its realization: with realization on the 3rd and closing on
        // the 5th, both dates and both users are in the record afterwards. The realize values come
        // from the controls, since the columns were emptied above.
        put(kNegActions[0], deRealizeDate, cmbeRealizeUser, nullptr);
        put(kNegActions[4], deCloseDate, cmbeCloseUser, nullptr);
        status = 6;
    } else if (button == QLatin1String("btnCloseBack")) {
        // Taking back the closing returns to realized and not to open, so the realize columns are
        // restored and the status is 2.
        put(kNegActions[0], deRealizeDate, cmbeRealizeUser, nullptr);
        status = 2;
    }
    set("STATUS_ID", status);
    if (m_args.owner)
        m_args.owner->ApplyNegotiationStatus(status);
    head->Post();
    markModified();
}

// Lets the user pick a reason for kind 1 delay, 2 cancel, and delete for the rest. name starts as
// the current text and brings back the chosen one. The choice stays in the field; it reaches the
// head record when the action itself is confirmed.
void TframeVhcNegotiationStatus::chooseReason(TZComboEdit *edit, int kind)
{
    QString name = edit->text();
    const int current = edit->CustomValue().toInt();
    int chosen = 0;
    if (kind == 1) {
        chosen = TVehicleSalesServices::ChooseVhcDelayReason(this, current, name);
    } else if (kind == 2) {
        Tdata_mod *dm = Tdata_mod::Instance();
        // The manufacturer's own list of reasons needs both its interface and the system
        // parameter; with one of them missing the general list is asked for.
        const bool manufacturer =
            dm && dm->CheckInterface(QStringLiteral("MercedesCrmInterface")) &&
            dm->GetSysParamFlag(QStringLiteral("vhc_negotiation_use_mercedes_crm_specific_losing_reasons"));
        chosen = TVehicleSalesServices::ChooseVhcCancellationReason(this, current, name, manufacturer);
    } else {
        chosen = TVehicleSalesServices::ChooseVhcDeleteReason(this, current, name);
    }
    // 0 or less means that nothing was picked, and the field keeps its former reason.
    if (chosen > 0) {
        m_loading = true;
        edit->setText(name);
        edit->SetCustomValue(chosen);
        m_loading = false;
    }
}

void TframeVhcNegotiationStatus::btnNextCallbackDateClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TdmVhcNegotiation *m = nsDm();
    if (!dm || !m)
        return;
    const QVariant end = negDateValue(deDelayEndDate);
    // The task starts at the end of the postponement if that is filled in. Otherwise it is offered
    // 90 days from the server's current time, the same distance as the callback entry in
    // kNegDateTasks.
    const QDateTime start = end.isNull() ? negServerNow().addDays(90) : end.toDateTime();
    int taskTypeId = 0;
    // Without the CRM module the type stays 0 and the planner opens with no type given.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        taskTypeId = crm->GetCallTaskTypeId();
    int taskId = 0;
    negShowWeeklyPlanner(taskId, dm->GetSysParamStr(QStringLiteral("crm_vhc_neg_next_callback_task_name")), taskTypeId,
                         start, start.addSecs(15 * 60));
    // Needed before the search below can find the new task. The table is the one behind the task
    // section's list, so that list gets the new rows too.
    m->LoadNegTasks(GetNegotiationCusId(), GetNegotiationContactId());
    // The start of the task becomes the end of the postponement just when that field was empty; a
    // date the user entered is not replaced. The head record gets it later, when the delay is
    // confirmed.
    if (taskId != 0 && end.isNull() &&
        m->mdVHC_NEG_TASK->Locate(QStringLiteral("ORIG_TASK_ID"), taskId, {}))
        negShowDate(deDelayEndDate, m->mdVHC_NEG_TASK->FieldByName(QStringLiteral("START_TIME"))->Value());
}

// --- Media --------------------------------------------------------------------------------------

TframeVhcNegotiationMedia::TframeVhcNegotiationMedia(const TVhcNegSectionArgs &args, QWidget *parent)
    : TVhcNegSectionFrame(args, 2205598, QStringLiteral("Média"), parent)
{
    setObjectName(QStringLiteral("frameVhcNegotiationMedia"));
    TdmVhcNegotiation *m = nsDm();
    auto *layout = new QGridLayout(pnlClientData);
    chkAdvertising = new QCheckBox(MediaTypeCaption(1), pnlClientData);
    chkAdvertising->setObjectName(QStringLiteral("cbMEDIA_ADVERTISING"));
    chkCustomerRecommendation = new QCheckBox(MediaTypeCaption(2), pnlClientData);
    chkCustomerRecommendation->setObjectName(QStringLiteral("cbMEDIA_CUSTOMER_RECOMMENDATION"));
    chkOthers = new QCheckBox(GetLangText(1003221, QStringLiteral("Egyéb")), pnlClientData);
    chkOthers->setObjectName(QStringLiteral("cbMEDIA_OTHERS"));
    mMEDIA_OTHERS_MEMO = new QPlainTextEdit(pnlClientData);
    mMEDIA_OTHERS_MEMO->setObjectName(QStringLiteral("mMEDIA_OTHERS_MEMO"));
    mMEDIA_OTHERS_MEMO->setMaximumHeight(60);
    grdAdvertising = new TZDBGrid(pnlClientData);
    grdAdvertising->setObjectName(QStringLiteral("tvMediaAdvertising"));
    grdRecommendation = new TZDBGrid(pnlClientData);
    grdRecommendation->setObjectName(QStringLiteral("tvMediaCustomerRecommendation"));
    grdMedia = new TZDBGrid(pnlClientData);
    grdMedia->setObjectName(QStringLiteral("tvMedia"));
    for (auto [grid, field, id, caption] :
         {std::tuple{grdAdvertising, "DESCRIPTION", 2205600, "Hirdetés megnevezés"},
          std::tuple{grdRecommendation, "DESCRIPTION", 2205602, "Ügyfél név"},
          std::tuple{grdMedia, "MEDIA_DISPLAY_NAME", 3000109, "Média"}}) {
        TZColumn *col = grid->AddColumn();
        col->SetFieldName(QLatin1String(field));
        col->SetTitleCaption(GetLangText(id, QString::fromUtf8(caption)));
    }
    btnAdvertisingAdd = negButton(1000208, "Felvitel", "btnMediaAdvertisingAdd", pnlClientData);
    btnAdvertisingDelete = negButton(1000356, "Törlés", "btnMediaAdvertisingDel", pnlClientData);
    btnRecommendationAdd = negButton(1000208, "Felvitel", "btnMediaCustomerRecommendationAdd", pnlClientData);
    btnRecommendationDelete = negButton(1000356, "Törlés", "btnMediaCustomerRecommendationDel", pnlClientData);
    layout->addWidget(chkAdvertising, 0, 0);
    layout->addWidget(btnAdvertisingAdd, 0, 1);
    layout->addWidget(btnAdvertisingDelete, 0, 2);
    layout->addWidget(grdAdvertising, 1, 0, 1, 3);
    layout->addWidget(chkCustomerRecommendation, 0, 3);
    layout->addWidget(btnRecommendationAdd, 0, 4);
    layout->addWidget(btnRecommendationDelete, 0, 5);
    layout->addWidget(grdRecommendation, 1, 3, 1, 3);
    layout->addWidget(chkOthers, 2, 0);
    layout->addWidget(mMEDIA_OTHERS_MEMO, 2, 1, 1, 5);
    // Box i pairs caption type 4 + i with entry i of NegMediaFlagColumns(), so the two orders must
    // agree and the list needs at least seven entries. The grid takes four boxes to a row: box 5
    // gets type 9 and goes to row 4, column 1.
    for (int i = 0; i < 7; ++i) {
        chkFlags[i] = new QCheckBox(MediaTypeCaption(4 + i), pnlClientData);
        chkFlags[i]->setObjectName(QStringLiteral("cb") + qiro::vhcneg::NegMediaFlagColumns().at(i));
        layout->addWidget(chkFlags[i], 3 + i / 4, i % 4);
    }
    layout->addWidget(grdMedia, 0, 6, 6, 1);
    if (m) {
        // The link lists hide removed links; the writers still send them.
        for (TZMemTable *t : {m->mdMEDIA_ADVERTISING_LINK, m->mdMEDIA_CUST_RECOMM_LINK}) {
            // A link is live while DELETED is empty. The lambda captures nothing, so unlike the
            // filters on tasks and deals it can stay on the table after this frame is gone.
            t->OnFilterRecord = [](TDataSet *set, bool &accept) {
                const TField *f = set->FindField(QStringLiteral("DELETED"));
                accept = !f || f->AsString().isEmpty();
            };
            t->SetFiltered(true);
        }
        grdAdvertising->SetDataSource(m->dsMEDIA_ADVERTISING_LINK);
        grdRecommendation->SetDataSource(m->dsMEDIA_CUST_RECOMM_LINK);
        grdMedia->SetDataSource(m->dsVHC_NEG_MEDIA);
    }
    connect(chkAdvertising, &QCheckBox::toggled, this, [this](bool on) { linkBoxToggled(1, on); });
    connect(chkCustomerRecommendation, &QCheckBox::toggled, this, [this](bool on) { linkBoxToggled(2, on); });
    connect(btnAdvertisingAdd, &QPushButton::clicked, this, [this] { AddLink(1); });
    connect(btnRecommendationAdd, &QPushButton::clicked, this, [this] { AddLink(2); });
    connect(btnAdvertisingDelete, &QPushButton::clicked, this, [this] { DeleteLink(1); });
    // The two link lists also react to the Insert and Delete keys, handled in eventFilter().
    grdAdvertising->installEventFilter(this);
    grdRecommendation->installEventFilter(this);
    connect(btnRecommendationDelete, &QPushButton::clicked, this, [this] { DeleteLink(2); });
    connect(chkOthers, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        // The box cannot be cleared while there is text that depends on it: the user is told and
        // the tick comes back. The flag keeps that second toggle from running this handler again.
        if (!on && !mMEDIA_OTHERS_MEMO->toPlainText().trimmed().isEmpty()) {
            AppMessageDlg(GetLangText(4200130, QStringLiteral("Az \"Egyéb\" jelölőnégyzet beállítása "
                                                                         "kötelező, ha van beírva egyéb szöveges "
                                                                         "megjegyzés!")),
                                     mtWarning, mbOK);
            m_loading = true;
            chkOthers->setChecked(true);
            m_loading = false;
        } else if (mMEDIA_OTHERS_MEMO->isEnabled()) {
            mMEDIA_OTHERS_MEMO->setFocus();
        }
    });
    // The text decides about the box here: something typed ticks it, and a text of blanks alone
    // unticks it and stores null. What is stored is trimmed, while the field keeps what was typed.
    connect(mMEDIA_OTHERS_MEMO, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        QString text = mMEDIA_OTHERS_MEMO->toPlainText();
        // The limit is the same as for the memo, and the replacement is made under the flag
        // because setPlainText() emits textChanged again.
        if (text.size() > 2000) {
            text.truncate(2000);
            m_loading = true;
            mMEDIA_OTHERS_MEMO->setPlainText(text);
            m_loading = false;
        }
        const bool filled = !text.trimmed().isEmpty();
        // The box is touched just when it disagrees with the text, and under the flag, so its own
        // handler neither warns nor moves the focus while the user is typing.
        if (chkOthers->isChecked() != filled) {
            m_loading = true;
            chkOthers->setChecked(filled);
            m_loading = false;
        }
        // The free text reaches the record as it is typed, so a save never misses it.
        negSetHead({{QStringLiteral("MEDIA_OTHERS"), filled ? QVariant(text.trimmed()) : QVariant()}});
        // Runs after the head has been written, so that the list is built with the new text in the
        // record.
        if (TdmVhcNegotiation *dm = nsDm())
            dm->BuildMediaList();
        markModified();
    });
    for (int i = 0; i < 7; ++i)
        connect(chkFlags[i], &QCheckBox::toggled, this, [this] {
            if (m_loading)
                return;
            storeFlags();
        });
    m_loading = true;
    showFromRecord();
    softEnable(pnlClientData, clientEditable());
    m_loading = false;
}

// Insert and Delete without a modifier act on the list that has the focus; Ctrl+Delete, for
// example, goes on to the grid. Returning true keeps the grid from handling the key as well.
// AddLink() and DeleteLink() test their buttons themselves, so the keys do nothing where the
// buttons are disabled.
bool TframeVhcNegotiationMedia::eventFilter(QObject *watched, QEvent *event)
{
    const int kind = watched == grdAdvertising ? 1 : watched == grdRecommendation ? 2 : 0;
    if (kind != 0 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Insert || key->key() == Qt::Key_Delete)) {
            if (key->key() == Qt::Key_Insert)
                AddLink(kind);
            else
                DeleteLink(kind);
            return true;
        }
    }
    return TVhcNegSectionFrame::eventFilter(watched, event);
}

// Counts the rows behind the DELETED filter, so removed links do not count. No module or a closed
// table gives 0.
int TframeVhcNegotiationMedia::liveLinks(int kind) const
{
    TdmVhcNegotiation *m = nsDm();
    if (!m)
        return 0;
    TZMemTable *t = kind == 1 ? m->mdMEDIA_ADVERTISING_LINK : m->mdMEDIA_CUST_RECOMM_LINK;
    return t->Active() ? t->RecordCount() : 0;
}

// The two link boxes follow the links that exist and not their columns in the head. The caller
// must hold m_loading up, since ticking the boxes would otherwise write to the record and even
// open a chooser.
void TframeVhcNegotiationMedia::showFromRecord()
{
    chkAdvertising->setChecked(liveLinks(1) > 0);
    btnAdvertisingAdd->setEnabled(chkAdvertising->isChecked());
    btnAdvertisingDelete->setEnabled(chkAdvertising->isChecked());
    chkCustomerRecommendation->setChecked(liveLinks(2) > 0);
    btnRecommendationAdd->setEnabled(chkCustomerRecommendation->isChecked());
    btnRecommendationDelete->setEnabled(chkCustomerRecommendation->isChecked());
    mMEDIA_OTHERS_MEMO->clear();
    chkOthers->setChecked(false);
    // The free text and its box were emptied above, so without a head record they do not keep an
    // older content.
    if (!nsHead())
        return;
    const QVariant others = nsHeadValue(QStringLiteral("MEDIA_OTHERS"));
    mMEDIA_OTHERS_MEMO->setPlainText(others.toString());
    chkOthers->setChecked(!others.isNull() && !others.toString().isEmpty());
    const QStringList &flags = qiro::vhcneg::NegMediaFlagColumns();
    // Any text in the column counts as set, not just the "y" that storeFlags() writes.
    for (int i = 0; i < 7; ++i)
        chkFlags[i]->setChecked(!nsHeadValue(flags.at(i)).toString().isEmpty());
}

// Writes all seven flags whichever box was clicked: "y" for a ticked one, null for an unticked
// one. The media list is rebuilt after the write.
void TframeVhcNegotiationMedia::storeFlags()
{
    const QStringList &flags = qiro::vhcneg::NegMediaFlagColumns();
    QList<QPair<QString, QVariant>> values;
    for (int i = 0; i < 7; ++i)
        values.append({flags.at(i), chkFlags[i]->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()});
    negSetHead(values);
    if (TdmVhcNegotiation *m = nsDm())
        m->BuildMediaList();
    markModified();
}

void TframeVhcNegotiationMedia::linkBoxToggled(int kind, bool checked)
{
    if (m_loading)
        return;
    QCheckBox *box = kind == 1 ? chkAdvertising : chkCustomerRecommendation;
    // The box may not be cleared while live links exist; they have to be removed first. The tick
    // is restored under the flag so that this method does not start again.
    if (!checked && liveLinks(kind) > 0) {
        AppMessageDlg(
            kind == 1 ? GetLangText(2205624, QStringLiteral("A \"Hirdetés\" jelölőnégyzet beállítása kötelező, ha van "
                                                            "hozzárendelve legalább egy hirdetés!"))
                      : GetLangText(2205625, QStringLiteral("Az \"Ügyfél ajánlás\" jelölőnégyzet beállítása kötelező, "
                                                            "ha van hozzárendelve legalább egy ügyfél!")),
            mtWarning, mbOK);
        m_loading = true;
        box->setChecked(true);
        m_loading = false;
        return;
    }
    (kind == 1 ? btnAdvertisingAdd : btnRecommendationAdd)->setEnabled(checked);
    (kind == 1 ? btnAdvertisingDelete : btnRecommendationDelete)->setEnabled(checked);
    // Written before AddLink(), which corrects it if needed: when the user dismisses the chooser
    // and there is still no link, AddLink() unticks the box and sets this column back to null.
    negSetHead({{kind == 1 ? QStringLiteral("MEDIA_ADVERTISING") : QStringLiteral("MEDIA_CUSTOMER_RECOMMENDATION"),
                 checked ? QVariant(QStringLiteral("y")) : QVariant()}});
    if (checked)
        AddLink(kind);
}

// Adds an advertisement (kind 1) or a recommending customer, then brings the box, the buttons and
// the head column in line with the number of live links.
void TframeVhcNegotiationMedia::AddLink(int kind)
{
    TdmVhcNegotiation *m = nsDm();
    QPushButton *button = kind == 1 ? btnAdvertisingAdd : btnRecommendationAdd;
    // Keyboard calls come here directly, so the state of the button is the test for whether links
    // may be added.
    if (!m || !button->isEnabled())
        return;
    TZMemTable *links = kind == 1 ? m->mdMEDIA_ADVERTISING_LINK : m->mdMEDIA_CUST_RECOMM_LINK;
    int chosen = 0;
    QString name;
    if (kind == 1) {
        chosen = TVehicleSalesServices::ChooseActionSource(this, 0, name);
    } else {
        // ChooseCustomer() wants an edit field to fill. This one is never shown; it just carries
        // the chosen name back.
        TZComboEdit hidden;
        hidden.SetCustomValue(0);
        int id = 0;
        if (ChooseCustomer(id, &hidden, nullptr, nullptr)) {
            chosen = id;
            name = hidden.text();
        }
    }
    if (chosen > 0) {
        // Only a live link counts as a duplicate: a removed one may be chosen again.
        if (links->Active() && links->Locate(QStringLiteral("MEDIA_ID"), chosen, {})) {
            AppMessageDlg(GetLangText(1003957, QStringLiteral("Ez a kapcsolat már létezik!")), mtWarning,
                                     mbOK);
            // Nothing has changed, so the box, the media list and the modified mark are left
            // alone.
            return;
        }
        if (kind == 1)
            TdmVhcNegotiation::AppendAdvertisingLink(links, GetNegotiationId(), chosen, name);
        else
            TdmVhcNegotiation::AppendCustRecommLink(links, GetNegotiationId(), chosen, name);
    }
    QCheckBox *box = kind == 1 ? chkAdvertising : chkCustomerRecommendation;
    const bool any = liveLinks(kind) > 0;
    // Matters when the chooser was dismissed: the box has just been ticked, there are 0 live
    // links, so the tick is removed, the buttons are disabled and the column becomes null. With a
    // link added, box and count agree and nothing happens here.
    if (box->isChecked() != any) {
        m_loading = true;
        box->setChecked(any);
        m_loading = false;
        (kind == 1 ? btnAdvertisingAdd : btnRecommendationAdd)->setEnabled(any);
        (kind == 1 ? btnAdvertisingDelete : btnRecommendationDelete)->setEnabled(any);
        negSetHead({{kind == 1 ? QStringLiteral("MEDIA_ADVERTISING") : QStringLiteral("MEDIA_CUSTOMER_RECOMMENDATION"),
                     any ? QVariant(QStringLiteral("y")) : QVariant()}});
    }
    m->BuildMediaList();
    markModified();
}

// Works on the current row of the list and asks first. Without a live link, or with the button
// disabled, the call does nothing.
void TframeVhcNegotiationMedia::DeleteLink(int kind)
{
    TdmVhcNegotiation *m = nsDm();
    QPushButton *button = kind == 1 ? btnAdvertisingDelete : btnRecommendationDelete;
    if (!m || !button->isEnabled() || liveLinks(kind) == 0)
        return;
    TZMemTable *links = kind == 1 ? m->mdMEDIA_ADVERTISING_LINK : m->mdMEDIA_CUST_RECOMM_LINK;
    if (AppMessageDlg(GetLangText(2102253, QStringLiteral("Are you sure to delete the selected record ?")),
                                 mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The row is not taken out of the table: it gets "y" in DELETED and stays, so that the removal
    // can still be sent when the negotiation is written.
    links->Edit();
    TField *deleted = links->FieldByName(QStringLiteral("DELETED"));
    deleted->SetValue(deleted->AsString().isEmpty() ? QVariant(QStringLiteral("y")) : QVariant());
    links->Post();
    // The removed link drops out of the filtered list.
    links->SetFiltered(false);
    links->SetFiltered(true);
    QCheckBox *box = kind == 1 ? chkAdvertising : chkCustomerRecommendation;
    const bool any = liveLinks(kind) > 0;
    // Removing the last live link unticks the box, disables both buttons and clears the head
    // column. While other links remain, box and count agree and this is skipped.
    if (box->isChecked() != any) {
        m_loading = true;
        box->setChecked(any);
        m_loading = false;
        (kind == 1 ? btnAdvertisingAdd : btnRecommendationAdd)->setEnabled(any);
        (kind == 1 ? btnAdvertisingDelete : btnRecommendationDelete)->setEnabled(any);
        negSetHead({{kind == 1 ? QStringLiteral("MEDIA_ADVERTISING") : QStringLiteral("MEDIA_CUSTOMER_RECOMMENDATION"),
                     any ? QVariant(QStringLiteral("y")) : QVariant()}});
    }
    m->BuildMediaList();
    markModified();
}

// --- Attachments --------------------------------------------------------------------------------

TframeVhcNegotiationAttachment::TframeVhcNegotiationAttachment(const TVhcNegSectionArgs &args, QWidget *parent)
    : TVhcNegSectionFrame(args, 4000610, QStringLiteral("Mellékletek"), parent)
{
    setObjectName(QStringLiteral("frameVhcNegotiationAttachment"));
    auto *layout = new QVBoxLayout(pnlClientData);
    // Stricter than clientEditable(): mode 0 is excluded too, because files cannot be tied to a
    // negotiation that has no id yet.
    const bool editable = m_args.mode == 1 && m_args.statusCode == 1;
    frmAttachment = new Tattachment_frame_frm(this, pnlClientData, editable, editable, false);
    layout->addWidget(frmAttachment);
    Tdata_mod *dm = Tdata_mod::Instance();
    // The frame is placed in any case; with attachments switched off it stays without a filter and
    // loads nothing from here.
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("attachment_enabled")))
        return;
    TAttachmentFilterRec filter;
    if (m_args.mode == 0) {
        // A negotiation not yet written has no attachments of its own, nor its partner's.
        filter.VhcNegotiationId = -1;
        filter.CusId = -1;
    } else {
        // The filter carries both the negotiation and its customer, each with an id and a readable
        // name, taken from the head record as it is when the section is built.
        filter.VhcNegotiationId = nsHeadValue(QStringLiteral("ID")).toInt();
        filter.VhcNegotiationNumber = nsHeadValue(QStringLiteral("SERIAL_NUMBER")).toString();
        filter.CusId = nsHeadValue(QStringLiteral("CUS_ID")).toInt();
        filter.CusName = nsHeadValue(QStringLiteral("CUS_NAME")).toString();
    }
    frmAttachment->ApplyFilter(filter, editable, editable);
}

// --- Test drives -------------------------------------------------------------------------------

TframeVhcNegotiationTestDrive::TframeVhcNegotiationTestDrive(const TVhcNegSectionArgs &args, QWidget *parent)
    : TVhcNegSectionFrame(args, 4000607, QStringLiteral("Tesztvezetés"), parent)
{
    setObjectName(QStringLiteral("frameVhcNegotiationTestDrive"));
    auto *layout = new QVBoxLayout(pnlClientData);
    TVhcTestDriveFrameRequest request;
    request.owner = this;
    request.panel = pnlClientData;
    frmTestDrive = TVehicleSalesServices::CreateVhcTestDriveFrame(request);
    // The service can return no frame. The section then shows the same "not available" text as the
    // pending section and ends here, since there is nothing to load.
    if (!frmTestDrive) {
        layout->addWidget(
            new QLabel(TModuleOpeners::NotAvailableText({QStringLiteral("vehiclesales")}), pnlClientData));
        layout->addStretch();
        return;
    }
    layout->addWidget(frmTestDrive);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("vhc_test_drive_enabled")))
        return;
    TVhcTestDriveLoad load;
    // As with attachments, adding and changing need a written negotiation (mode 1) that is still
    // open.
    load.editable = load.editableDetails = m_args.mode == 1 && m_args.statusCode == 1;
    if (m_args.mode == 0) {
        // A negotiation not yet written has no test drives, nor has a party of it.
        load.negotiationId = -1;
        load.partyId = -1;
    } else {
        load.negotiationId = nsHeadValue(QStringLiteral("ID")).toInt();
        load.negotiationSerial = nsHeadValue(QStringLiteral("SERIAL_NUMBER")).toString();
        const QString contactName = nsHeadValue(QStringLiteral("CUS_CONTACT_NAME")).toString();
        // The contact person is the party if one is named, since that is who comes to drive;
        // otherwise the customer is used. Id and name are taken from the same party in both
        // branches.
        if (!contactName.isEmpty()) {
            load.partyId = nsHeadValue(QStringLiteral("CUS_CONTACT_ID")).toInt();
            load.partyName = contactName;
        } else {
            load.partyId = nsHeadValue(QStringLiteral("CUS_ID")).toInt();
            load.partyName = nsHeadValue(QStringLiteral("CUS_NAME")).toString();
        }
    }
    TVehicleSalesServices::LoadVhcTestDrives(frmTestDrive, load);
}

// --- Deals --------------------------------------------------------------------------------------

TframeVhcNegotiationSales::TframeVhcNegotiationSales(const TVhcNegSectionArgs &args, QWidget *parent)
    : TVhcNegSectionFrame(args, 4200066, QStringLiteral("Ügyletek"), parent)
{
    setObjectName(QStringLiteral("frameVhcNegotiationSales"));
    auto *layout = new QVBoxLayout(pnlClientData);
    auto *row = new QHBoxLayout;
    btnDetails = negButton(99999, "Ügylet megnyitása", "btnDetails", pnlClientData);
    chkStatusLive = new QCheckBox(QStringLiteral("Élő"), pnlClientData);
    // Set before the boxes are connected, so the starting state does not filter the deals.
    chkStatusLive->setChecked(true);
    chkStatusDeleted = new QCheckBox(QStringLiteral("Törölt"), pnlClientData);
    chkStatusClosed = new QCheckBox(QStringLiteral("Lezárt"), pnlClientData);
    chkShowCurrentUserRecords = new QCheckBox(QStringLiteral("Csak saját ügyletek"), pnlClientData);
    chkShowCustomerAllRecords = new QCheckBox(QStringLiteral("Partnerhez tartozó összes ügylet"), pnlClientData);
    chkShowCustomerAllRecords->setChecked(true);
    chkShowCustomerAllRecords->setEnabled(false);
    row->addWidget(btnDetails);
    for (QCheckBox *c : {chkStatusLive, chkStatusDeleted, chkStatusClosed, chkShowCurrentUserRecords,
                         chkShowCustomerAllRecords}) {
        row->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { refreshFilter(); });
    }
    row->addStretch();
    layout->addLayout(row);
    tvItems = new TZDBGrid(pnlClientData);
    tvItems->setObjectName(QStringLiteral("tvItems"));
    const struct
    {
        const char *field, *caption;
    } columns[] = {{"OWN_ORDER_NUMBER", "Rendelési szám"},
                   {"SALES_USER_NAME", "Ügyintéző"},
                   {"CUSTOMER_NAME", "Partner"},
                   {"SALES_STATUS_NAME", "Vevői státusz"},
                   {"sell_price_full_ne", "Nettó teljes eladási ár"},
                   {"sell_price_full_br", "Bruttó teljes eladási ár"},
                   {"LIC", "Rendszám"},
                   {"VIN", "Alvázszám"},
                   {"BRAND", "Gyártmány"},
                   {"MODEL", "Model"},
                   {"MODEL_YEAR", "Model év"},
                   {"TYPE", "Felszereltség"},
                   {"DESIGN", "Kivitel"},
                   {"MOTORTYPE", "Motortipus"},
                   {"COLOR", "Szín"},
                   {"options_series", "Szériák"},
                   {"options_extras", "Extrák"}};
    for (const auto &c : columns) {
        TZColumn *col = tvItems->AddColumn();
        col->SetFieldName(QLatin1String(c.field));
        col->SetTitleCaption(QString::fromUtf8(c.caption));
    }
    layout->addWidget(tvItems, 1);
    if (TdmVhcNegotiation *m = nsDm()) {
        // Status 6 is closed and 99 deleted; anything else counts as live, including a row without
        // a status, which reads as 0. The last condition narrows the list to the user's own deals.
        // As with the tasks, the lambda holds this frame and must be removed in the destructor.
        m->mdVHC_NEG_SALES->OnFilterRecord = [this](TDataSet *set, bool &accept) {
            const TField *status = set->FindField(QStringLiteral("SALES_STATUS_ID"));
            const int st = status ? status->AsInteger() : 0;
            accept = (chkStatusLive->isChecked() && st != 6 && st != 99) || (chkStatusClosed->isChecked() && st == 6) ||
                     (chkStatusDeleted->isChecked() && st == 99);
            if (accept && chkShowCurrentUserRecords->isChecked()) {
                const TField *user = set->FindField(QStringLiteral("SALES_USER_ID"));
                accept = user && user->AsInteger() == GetCurrentUserId();
            }
        };
        m->mdVHC_NEG_SALES->SetFiltered(true);
        tvItems->SetDataSource(m->dsVHC_NEG_SALES);
    }
    connect(btnDetails, &QPushButton::clicked, this, [this] { btnDetailsClick(); });
    connect(tvItems, &QAbstractItemView::doubleClicked, this, [this] { btnDetailsClick(); });
    LoadSales(false);
}

// The deals table outlives the frame, so its filter, which reads this frame's check boxes, has to
// go first.
TframeVhcNegotiationSales::~TframeVhcNegotiationSales()
{
    if (TdmVhcNegotiation *m = nsDm()) {
        m->mdVHC_NEG_SALES->SetFiltered(false);
        m->mdVHC_NEG_SALES->OnFilterRecord = nullptr;
    }
}

// Fetches the deals again if asked, then sets the state of the controls. The constructor passes
// false because the module's rows can be shown as they are; btnDetailsClick() passes true after a
// deal card was open.
void TframeVhcNegotiationSales::LoadSales(bool reload)
{
    TdmVhcNegotiation *m = nsDm();
    if (!m)
        return;
    m_loading = true;
    if (reload) {
        m->LoadNegSales(GetNegotiationCusId(), GetNegotiationContactId());
        m->mdVHC_NEG_SALES->SetFiltered(true);
    }
    btnDetails->setEnabled(m->mdVHC_NEG_SALES->Active() && m->mdVHC_NEG_SALES->RecordCount() > 0);
    // The switch covers the whole panel, including the grid and the details button. Both are
    // therefore set again below, so deals can be opened even from a negotiation that cannot be
    // edited.
    softEnable(pnlClientData, clientEditable());
    // Looking at a deal is no change of the negotiation.
    tvItems->setEnabled(true);
    btnDetails->setEnabled(m->mdVHC_NEG_SALES->Active() && m->mdVHC_NEG_SALES->RecordCount() > 0);
    m_loading = false;
}

void TframeVhcNegotiationSales::refreshFilter()
{
    TdmVhcNegotiation *m = nsDm();
    // Calls made while LoadSales() is at work are ignored; it sets the filter and the button
    // itself.
    if (!m || m_loading)
        return;
    // Switching the filter off and on makes the table test its rows against the changed boxes. The
    // row count afterwards decides about the details button.
    m->mdVHC_NEG_SALES->SetFiltered(false);
    m->mdVHC_NEG_SALES->SetFiltered(true);
    btnDetails->setEnabled(m->mdVHC_NEG_SALES->Active() && m->mdVHC_NEG_SALES->RecordCount() > 0);
}

void TframeVhcNegotiationSales::btnDetailsClick()
{
    TdmVhcNegotiation *m = nsDm();
    if (!m || !btnDetails->isEnabled() || m->mdVHC_NEG_SALES->IsEmpty())
        return;
    TZMemTable *deals = m->mdVHC_NEG_SALES;
    // Key, order number and type are read before the card opens. The reload afterwards replaces
    // the rows, and the key is then needed to find the same deal again.
    const QString key = deals->FieldByName(QStringLiteral("SALES_ID"))->AsString();
    const QString order = deals->FieldByName(QStringLiteral("OWN_ORDER_NUMBER"))->AsString();
    const int type = deals->FieldByName(QStringLiteral("VEHICLE_TYPE_ID"))->AsInteger();
    // Type 1 opens the new car deal card and type 2 the used vehicle card. For other types there
    // is no card, and the list is not reloaded either.
    if (type == 1) {
        TNcarDealCardRequest request;
        request.owner = this;
        request.ownOrderNumber = order;
        request.kind = QStringLiteral("new");
        request.dealState = deals->FieldByName(QStringLiteral("SALES_STATUS_ID"))->AsInteger();
        request.page = 1;
        TVehicleSalesServices::ShowNcarDealCard(request);
    } else if (type == 2) {
        TVehicleSalesServices::OpenUsedVehicleCard(this, order);
    } else {
        return;
    }
    LoadSales(true);
    deals->Locate(QStringLiteral("SALES_ID"), key, {});
}

TframeVhcNegotiationCRM::TframeVhcNegotiationCRM(const TVhcNegSectionArgs &args, QWidget *parent)
    : TVhcNegSectionFrame(args, 4300583, QStringLiteral("CRM"), parent)
{
    setObjectName(QStringLiteral("frameVhcNegotiationCRM"));
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    m_loading = true;
    auto *grid = new QGridLayout(pnlClientData);
    // Each list is the server's, made for this frame and owned by it.
    const auto lookup = [this](const char *name, TDataSource *source, bool textKey, const char *listField) {
        auto *c = new TZDBLookupComboBox(pnlClientData);
        c->setObjectName(QLatin1String(name));
        c->SetListSource(source);
        c->SetKeyField(QStringLiteral("ID"));
        c->SetListField(QLatin1String(listField));
        // The value that means "nothing chosen" has to fit the key: empty text for lists with text
        // keys, -1 for numeric ones. changeEvent() stores null in both cases.
        c->SetNullValue(textKey ? QVariant(QString()) : QVariant(-1));
        c->SetKeyValue(c->NullValue());
        return c;
    };
    dblcmb_opportunity_rating = lookup("dblcmb_opportunity_rating", m ? m->CreateOpportunityRatingLookup(this) : nullptr,
                                       true, "DESCRIPTION");
    // Two list fields: the code of the range is shown along with its description.
    dblcmb_range = lookup("dblcmb_range", m ? m->CreateModelRangeLookup(this) : nullptr, true, "ID;DESCRIPTION");
    dblcmb_type_of_buyer =
        lookup("dblcmb_type_of_buyer", m ? m->CreateTypeOfBuyerLookup(this) : nullptr, false, "DESCRIPTION");
    dblcmb_warranty_type =
        lookup("dblcmb_warranty_type", m ? m->CreateWarrantyTypeLookup(this) : nullptr, false, "DESCRIPTION");
    dblcmb_activity_type =
        lookup("dblcmb_activity_type", m ? m->CreateActivityTypeLookup(this) : nullptr, false, "DESCRIPTION");
    dblcmb_used_car_source =
        lookup("dblcmb_used_car_source", m ? m->CreateUsedCarSourceLookup(this) : nullptr, false, "DESCRIPTION");
    dblcmb_marketing_trigger =
        lookup("dblcmb_marketing_trigger", m ? m->CreateMarketingTriggerLookup(this) : nullptr, false, "DESCRIPTION");
    const auto number = [this](const char *name, int decimals) {
        auto *e = new TZCurrencyEdit(pnlClientData);
        e->setObjectName(QLatin1String(name));
        e->SetDecimalPlaces(decimals);
        return e;
    };
    cue_snl_code = number("cue_snl_code", 0);
    cue_no_of_vehicles = number("cue_no_of_vehicles", 0);
    cue_fleet_discount_percentage = number("cue_fleet_discount_percentage", 2);
    const auto combo = [this](const char *name) {
        auto *e = new TZComboEdit(pnlClientData);
        e->setObjectName(QLatin1String(name));
        e->SetCustomValue(0);
        return e;
    };
    cmb_fleet_financing_company = combo("cmb_fleet_financing_company");
    if (Tdata_mod *dm = Tdata_mod::Instance())
        cmb_fleet_financing_company->SetAutoClickLength(dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")));
    cmbe_offer = combo("cmbe_offer");
    cmbe_contract_no = combo("cmbe_contract_no");
    cmbe_work_order_no = combo("cmbe_work_order_no");
    chk_fleet_sales_opportunity = new QCheckBox(pnlClientData);
    chk_fleet_sales_opportunity->setObjectName(QStringLiteral("chk_fleet_sales_opportunity"));
    const struct
    {
        const char *caption;
        QWidget *control;
    } rows[] = {{"Értékelés", dblcmb_opportunity_rating},
                {"Jármű kategória", dblcmb_range},
                {"Jóváírás visszaigénylés kódja", cue_snl_code},
                {"Járművek száma", cue_no_of_vehicles},
                {"Flottás kedvezmény", cue_fleet_discount_percentage},
                {"Flotta partner", cmb_fleet_financing_company},
                {"Flottás üzlet", chk_fleet_sales_opportunity},
                {"Vásárló típusa", dblcmb_type_of_buyer},
                {"Garancia típusa", dblcmb_warranty_type},
                {"Tevékenység típusa", dblcmb_activity_type},
                {"Beszámítot használt jármű forrása", dblcmb_used_car_source},
                {"Marketing Trigger", dblcmb_marketing_trigger},
                {"Árajánlat szám", cmbe_offer},
                {"Ügylet rendelési szám", cmbe_contract_no},
                {"Munkalap szám", cmbe_work_order_no}};
    int line = 0;
    for (const auto &r : rows) {
        // The 15 rows fill two blocks of eight lines. Entry 7 is the last of the left block at row
        // 7; entry 8 starts the right block at row 0, with its label in column 2 and its control
        // in column 3.
        const int column = line < 8 ? 0 : 2;
        grid->addWidget(new QLabel(QString::fromUtf8(r.caption), pnlClientData), line % 8, column);
        grid->addWidget(r.control, line % 8, column + 1);
        ++line;
    }
    // Defaults first, then the record on top of them: without a head record the section still
    // shows a defined state. Both run under m_loading and before the handlers are connected, so
    // neither is stored.
    reset();
    showRecord();
    softEnable(pnlClientData, clientEditable());
    m_loading = false;

    for (TZDBLookupComboBox *l : {dblcmb_opportunity_rating, dblcmb_range, dblcmb_type_of_buyer, dblcmb_warranty_type,
                                  dblcmb_activity_type, dblcmb_used_car_source, dblcmb_marketing_trigger})
        connect(l, &TZDBLookupControl::OnKeyValueChanged, this, [this] { changeEvent(); });
    connect(cue_snl_code, &TZCustomMaskEdit::OnChange, this, [this] { changeEvent(); });
    // These two numbers are stored when the user leaves the field, not at each keystroke, so a
    // half-typed amount does not reach the record.
    for (TZCurrencyEdit *e : {cue_fleet_discount_percentage, cue_no_of_vehicles})
        connect(e, &QLineEdit::editingFinished, this, [this] { changeEvent(); });
    connect(chk_fleet_sales_opportunity, &QCheckBox::toggled, this, [this] { changeEvent(); });
    // Pairs each reference field with the method that opens its chooser, so the three handlers
    // below are written once for all four fields.
    const struct
    {
        TZComboEdit *edit;
        void (TframeVhcNegotiationCRM::*chooser)();
    } choosers[] = {{cmb_fleet_financing_company, &TframeVhcNegotiationCRM::cmb_fleet_financing_companyButtonClick},
                    {cmbe_offer, &TframeVhcNegotiationCRM::cmbe_offerButtonClick},
                    {cmbe_contract_no, &TframeVhcNegotiationCRM::cmbe_contract_noButtonClick},
                    {cmbe_work_order_no, &TframeVhcNegotiationCRM::cmbe_work_order_noButtonClick}};
    for (const auto &c : choosers) {
        TZComboEdit *edit = c.edit;
        const auto chooser = c.chooser;
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, chooser] { (this->*chooser)(); });
        // Typing forgets the choice; the text is stored at once.
        connect(edit, &TZCustomMaskEdit::OnChange, this, [this, edit] {
            if (m_loading)
                return;
            Tdata_mod::_cmbeChangeEvent(edit);
            changeEvent();
        });
        // Leaving the field runs the shared exit handler. A chooser that opens from it holds
        // m_loading up, so the focus changes it causes are ignored here.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (!m_loading)
                Tdata_mod::_cmbeExitEvent(edit);
        });
    }
}

// Starting values for a negotiation without CRM data. Three of the lists begin at key 1 and not at
// their null value, and the number of vehicles begins at 1; showRecord() uses the same 1 for empty
// columns.
void TframeVhcNegotiationCRM::reset()
{
    for (TZDBLookupComboBox *l : {dblcmb_opportunity_rating, dblcmb_range, dblcmb_used_car_source,
                                  dblcmb_marketing_trigger})
        l->SetKeyValue(l->NullValue());
    for (TZDBLookupComboBox *l : {dblcmb_type_of_buyer, dblcmb_warranty_type, dblcmb_activity_type})
        l->SetKeyValue(1);
    cue_snl_code->SetValue(0);
    cue_no_of_vehicles->SetValue(1);
    cue_fleet_discount_percentage->SetValue(0);
    for (TZComboEdit *e : {cmb_fleet_financing_company, cmbe_offer, cmbe_contract_no, cmbe_work_order_no}) {
        e->clear();
        e->SetCustomValue(0);
    }
    chk_fleet_sales_opportunity->setChecked(false);
}

void TframeVhcNegotiationCRM::showRecord()
{
    if (!nsHead())
        return;
    const auto text = [](const char *column) { return nsHeadValue(QLatin1String(column)).toString(); };
    // Null and 0 both become 1, other values stay: null gives 1, 0 gives 1 and 4 gives 4. This
    // keeps the defaults of reset() for records in which these columns were never filled.
    const auto oneWhenZero = [](const QVariant &v) { return v.toInt() == 0 ? 1 : v.toInt(); };
    // A null or empty column selects the null value of the list concerned, which differs between
    // text and numeric keys.
    const auto keyOrNull = [](TZDBLookupComboBox *l, const QVariant &v) {
        l->SetKeyValue(v.isNull() || v.toString().isEmpty() ? l->NullValue() : v);
    };
    keyOrNull(dblcmb_opportunity_rating, nsHeadValue(QStringLiteral("opportunity_rating")));
    keyOrNull(dblcmb_range, nsHeadValue(QStringLiteral("range_id")));
    cue_snl_code->SetValue(nsHeadValue(QStringLiteral("snl_code")).toDouble());
    cue_no_of_vehicles->SetValue(oneWhenZero(nsHeadValue(QStringLiteral("no_of_vehicles"))));
    cue_fleet_discount_percentage->SetValue(nsHeadValue(QStringLiteral("fleet_discount_percentage")).toDouble());
    cmb_fleet_financing_company->setText(text("fleet_financing_company_name"));
    cmb_fleet_financing_company->SetCustomValue(nsHeadValue(QStringLiteral("fleet_financing_company_id")).toInt());
    // Any value in the column ticks the box, which fits changeEvent(): it writes "Y" or null.
    chk_fleet_sales_opportunity->setChecked(!nsHeadValue(QStringLiteral("fleet_sales_opportunity")).isNull());
    dblcmb_type_of_buyer->SetKeyValue(oneWhenZero(nsHeadValue(QStringLiteral("type_of_buyer_id"))));
    dblcmb_warranty_type->SetKeyValue(oneWhenZero(nsHeadValue(QStringLiteral("warranty_type_id"))));
    dblcmb_activity_type->SetKeyValue(oneWhenZero(nsHeadValue(QStringLiteral("activity_type_id"))));
    keyOrNull(dblcmb_used_car_source, nsHeadValue(QStringLiteral("used_car_source_id")));
    keyOrNull(dblcmb_marketing_trigger, nsHeadValue(QStringLiteral("marketing_trigger_id")));
    // These references have no separate id: the number is both the text shown and the key.
    for (const auto &[edit, column] : {std::pair{cmbe_offer, "offer_id"}, std::pair{cmbe_contract_no, "contract_no"},
                                       std::pair{cmbe_work_order_no, "work_order_no"}}) {
        edit->setText(text(column));
        edit->SetCustomValue(text(column));
    }
}

// Writes the whole section to the head in one edit, whichever control has changed. It takes no
// argument and so is a plain method, separate from QWidget's changeEvent(QEvent *). Without a head
// record nothing is stored and nothing is marked.
void TframeVhcNegotiationCRM::changeEvent()
{
    if (m_loading || !nsHead())
        return;
    // An empty choice becomes null. Otherwise textKey decides the type stored: text for the rating
    // and the range, an integer for the other lists.
    const auto key = [](TZDBLookupComboBox *l, bool textKey) -> QVariant {
        if (LookupValueIsEmpty(l))
            return QVariant();
        return textKey ? QVariant(l->KeyValue().toString()) : QVariant(l->KeyValue().toInt());
    };
    // The partner's id is stored as text: 42 becomes "42", and 0, meaning no partner, becomes
    // null.
    const int fleetPartner = cmb_fleet_financing_company->CustomValue().toInt();
    negSetHead({{QStringLiteral("opportunity_rating"), key(dblcmb_opportunity_rating, true)},
                {QStringLiteral("range_id"), key(dblcmb_range, true)},
                {QStringLiteral("snl_code"), cue_snl_code->Value()},
                {QStringLiteral("no_of_vehicles"), cue_no_of_vehicles->Value()},
                {QStringLiteral("fleet_discount_percentage"), cue_fleet_discount_percentage->Value()},
                {QStringLiteral("fleet_financing_company_name"), cmb_fleet_financing_company->text()},
                {QStringLiteral("fleet_financing_company_id"),
                 fleetPartner != 0 ? QVariant(QString::number(fleetPartner)) : QVariant()},
                // Unticked is no value, never "N".
                {QStringLiteral("fleet_sales_opportunity"),
                 chk_fleet_sales_opportunity->isChecked() ? QVariant(QStringLiteral("Y")) : QVariant()},
                {QStringLiteral("type_of_buyer_id"), key(dblcmb_type_of_buyer, false)},
                {QStringLiteral("warranty_type_id"), key(dblcmb_warranty_type, false)},
                {QStringLiteral("activity_type_id"), key(dblcmb_activity_type, false)},
                {QStringLiteral("used_car_source_id"), key(dblcmb_used_car_source, false)},
                {QStringLiteral("marketing_trigger_id"), key(dblcmb_marketing_trigger, false)},
                {QStringLiteral("offer_id"), cmbe_offer->text()},
                {QStringLiteral("contract_no"), cmbe_contract_no->text()},
                {QStringLiteral("work_order_no"), cmbe_work_order_no->text()}});
    markModified();
}

void TframeVhcNegotiationCRM::cmb_fleet_financing_companyButtonClick()
{
    int id = cmb_fleet_financing_company->CustomValue().toInt();
    const bool wasLoading = m_loading;
    // The chooser fills the name into the field. With the flag up, that is not taken for typing,
    // which would forget the choice.
    m_loading = true;
    ChooseCustomer(id, cmb_fleet_financing_company, nullptr, nullptr);
    // The field takes the id as the chooser left it, and changeEvent() then stores it together
    // with the name. The flag must be back down by then, because changeEvent() does nothing while
    // it is up.
    cmb_fleet_financing_company->SetCustomValue(id);
    m_loading = wasLoading;
    changeEvent();
}

namespace {

// A reference field takes the chosen number as its text and key.
void negSetReference(TZComboEdit *edit, const QString &number, bool &loading)
{
    // loading is the caller's own m_loading, passed by reference. Raising it here keeps the change
    // handler from treating the new text as typing and dropping the key that goes with it.
    const bool wasLoading = loading;
    loading = true;
    edit->setText(number);
    edit->SetCustomValue(number);
    loading = wasLoading;
}

} // namespace

void TframeVhcNegotiationCRM::cmbe_offerButtonClick()
{
    TNcarBidChoice choice;
    choice.bidNumber = cmbe_offer->text();
    bool chosen = false;
    {
        // The field losing the focus to the chooser must not open it again.
        const QScopedValueRollback<bool> loading(m_loading, true);
        // The block ends right after the call so that the flag drops again: changeEvent() below
        // returns at once while m_loading is up, and the chosen number would not be stored.
        chosen = ChooseNcarBid(choice);
    }
    if (!chosen)
        return;
    negSetReference(cmbe_offer, choice.bidNumber, m_loading);
    changeEvent();
}

void TframeVhcNegotiationCRM::cmbe_contract_noButtonClick()
{
    // The search hands back several details of the vehicle. The section uses just the order
    // number; the other variables are there because the call needs somewhere to put them.
    QString order = cmbe_contract_no->text(), vin, plate, motor, car, factory;
    QChar kind;
    bool chosen = false;
    {
        const QScopedValueRollback<bool> loading(m_loading, true);
        chosen = VhcOrderNoSearch(order, vin, plate, motor, car, kind, factory, false, false, false, false, 0, 0, 0,
                                  false, false, true, false, true, false, true, false, true, false, false, 0);
    }
    if (!chosen)
        return;
    negSetReference(cmbe_contract_no, order, m_loading);
    changeEvent();
}

void TframeVhcNegotiationCRM::cmbe_work_order_noButtonClick()
{
    TRepairOrderChoice choice;
    choice.owner = this;
    // The deal's order number stands in for an empty field.
    choice.repairOrderNumber = cmbe_work_order_no->text();
    // An entered work order number is searched for by itself. The deal's number is passed just
    // when that field is empty, to look for the repair orders of the same deal.
    if (choice.repairOrderNumber.isEmpty())
        choice.ownOrderNumber = cmbe_contract_no->text();
    int chosen = 0;
    {
        const QScopedValueRollback<bool> loading(m_loading, true);
        chosen = TNeighbourServices::ChooseRepairOrder(choice);
    }
    // A positive result and a number are both required. Otherwise the field and the record keep
    // the former work order.
    if (chosen <= 0 || choice.chosenNumber.isEmpty())
        return;
    negSetReference(cmbe_work_order_no, choice.chosenNumber, m_loading);
    changeEvent();
}
