// The buyer side of the sales invoice beyond its name: the buyer's invoicing data (pay
// type and days, currency, the agent his sales are credited to, whether he is one of the
// exceptional customers), the vehicle of the invoice (choosing one brings its payer as
// buyer), the shipment address, the buyer's current data and history, the invoice's
// change log and the envelope print.

#include "invoicing/sell/sellform.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/customer.h"
#include "partners/customerselect.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "partners/shipmentaddress.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "vehicles/register/vhcform.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;
using qiro::masterdata::RegisterQueryRow;

// The customer group of the exceptional customers.
static constexpr int kExceptionalCusType = 161;

// Hands out a reference to one static function object, so assigning to the result replaces the
// chooser for all forms of the process. A replacement has to keep what ce_agentButtonClick relies
// on: zero or less means that nothing was chosen, a positive result is the agent's id.
std::function<int(QWidget *, int, QString &)> &Tsell_frm::AgentChooser()
{
    // Agents are chosen from the partner register's agent list.
    static std::function<int(QWidget *, int, QString &)> chooser = [](QWidget *owner, int currentId, QString &text) {
        return ChooseSellPartner(owner, currentId, text, 120);
    };
    return chooser;
}

// Replaceable in the same way as the agent chooser, but it answers through its reference
// arguments: carId and payerId hold the choice on return. The busy argument is bound to the form's
// vehicle_searching, which blocks a second search for as long as it is set.
std::function<void(QObject *, QLineEdit *, QLineEdit *, QLineEdit *, bool &, int &, int &)> &
Tsell_frm::VehicleChooser()
{
    static std::function<void(QObject *, QLineEdit *, QLineEdit *, QLineEdit *, bool &, int &, int &)> chooser =
        [](QObject *sender, QLineEdit *plate, QLineEdit *vin, QLineEdit *fin, bool &busy, int &carId, int &payerId) {
            ChooseVehicleForEdits(sender, plate, vin, fin, busy, carId, payerId);
        };
    return chooser;
}

// Adds its widgets to a form that is already laid out. grp_buyer must have a QVBoxLayout with at
// least one item, because both are used without a test, while GroupBox4 and b_send are looked up
// by name. It must run before the methods that clear or fill these edits.
void Tsell_frm::buildBuyerExtras()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    auto *buyerLayout = qobject_cast<QVBoxLayout *>(grp_buyer->layout());
    const auto toolButton = [this](const char *name, QWidget *parent) {
        auto *b = new QToolButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        // The button takes no focus, so a click on it leaves the cursor in the edit and causes no
        // focus-out there.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // The buyer's current data ("Q") and history ("!") beside the buyer's name.
    ZSpb_cusdata = inv::NewButton(grp_buyer, "ZSpb_cusdata", 0, "Q");
    ZSpb_cusevents = inv::NewButton(grp_buyer, "ZSpb_cusevents", 0, "!");
    for (QPushButton *b : {ZSpb_cusdata, ZSpb_cusevents})
        b->setMaximumWidth(28);
    // The name row is found by position, as the first item of the buyer layout, so nothing may be
    // inserted ahead of it before this runs.
    if (auto *row = qobject_cast<QHBoxLayout *>(buyerLayout->itemAt(0)->layout())) {
        row->addWidget(ZSpb_cusdata);
        row->addWidget(ZSpb_cusevents);
    }
    // Shipment address.
    btn_sh_addr = inv::NewButton(grp_buyer, "btn_sh_addr", 0, "Szállítási cím");
    m_sh_address = new QPlainTextEdit(grp_buyer);
    m_sh_address->setObjectName(QStringLiteral("m_sh_address"));
    m_sh_address->setReadOnly(true);
    m_sh_address->setMaximumHeight(40);
    buyerLayout->addWidget(btn_sh_addr);
    buyerLayout->addWidget(m_sh_address);
    // Agent.
    l_agent = new QLabel(GetLangText(0, QStringLiteral("Ügynök")), grp_buyer);
    l_agent->setObjectName(QStringLiteral("l_agent"));
    ce_agent = new QLineEdit(grp_buyer);
    ce_agent->setObjectName(QStringLiteral("ce_agent"));
    ce_agentButton = toolButton("ce_agentButton", grp_buyer);
    l_agent->setBuddy(ce_agent);
    auto *agentRow = new QHBoxLayout;
    agentRow->addWidget(l_agent);
    agentRow->addWidget(ce_agent, 1);
    agentRow->addWidget(ce_agentButton);
    buyerLayout->addLayout(agentRow);
    // The agent widgets are created even where use_agent is off and are only hidden, so
    // clearBuyerExtras and showAgent can use them without a test.
    const bool agents = dm && dm->GetSysParamFlag(QStringLiteral("use_agent"));
    for (QWidget *w : std::initializer_list<QWidget *>{l_agent, ce_agent, ce_agentButton})
        w->setVisible(agents);
    // Vehicle: plate, VIN and FIN, each with its chooser button.
    QWidget *data = findChild<QWidget *>(QStringLiteral("GroupBox4"));
    auto *grid = data ? qobject_cast<QGridLayout *>(data->layout()) : nullptr;
    // Makes one edit with its button; the edit is the result and the button comes back through the
    // reference. The handlers capture e by value because they run long after this function's
    // locals are gone, and they pass it on so that the chooser knows which of the three edits was
    // used.
    const auto vehicleEdit = [&](const char *name, const char *buttonName, QToolButton *&button) {
        auto *e = new QLineEdit(data);
        e->setObjectName(QString::fromLatin1(name));
        button = toolButton(buttonName, data);
        e->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, e] { eb_lic_plate_numButtonClick(e); });
        connect(e, &QLineEdit::returnPressed, this, [this, e] { eb_lic_plate_numButtonClick(e); });
        // Typing another text forgets the vehicle chosen.
        connect(e, &QLineEdit::textEdited, this, [this] {
            // textEdited is raised by typing and not by setText, so showVehicle does not come
            // here. With car_id back at 0, eb_lic_plate_numExit will search for the typed text
            // when the edit is left.
            if (!loading)
                car_id = 0;
        });
        return e;
    };
    eb_lic_plate_num = vehicleEdit("eb_lic_plate_num", "eb_lic_plate_numButton", eb_lic_plate_numButton);
    eb_vin = vehicleEdit("eb_vin", "eb_vinButton", eb_vinButton);
    eb_fin = vehicleEdit("eb_fin", "eb_finButton", eb_finButton);
    auto *vehicleRow = new QHBoxLayout;
    const auto addVehicle = [&](const char *caption, QLineEdit *e, QToolButton *b) {
        // The captions hold accented letters in UTF-8, so fromLatin1, which is enough for the
        // ASCII object names, would garble them.
        auto *label = new QLabel(GetLangText(0, QString::fromUtf8(caption)), data);
        label->setBuddy(e);
        vehicleRow->addWidget(label);
        vehicleRow->addWidget(e, 1);
        vehicleRow->addWidget(b);
        return label;
    };
    addVehicle("Rendszám", eb_lic_plate_num, eb_lic_plate_numButton);
    addVehicle("Alvázszám", eb_vin, eb_vinButton);
    QLabel *finLabel = addVehicle("FIN", eb_fin, eb_finButton);
    // The FIN shows only for brands that use it.
    const bool fin = BrandUsesFinance();
    for (QWidget *w : std::initializer_list<QWidget *>{finLabel, eb_fin, eb_finButton})
        w->setVisible(fin);
    // rowCount() is the index just past the last row, so the vehicle row is appended below the
    // existing ones, across four columns.
    if (grid)
        grid->addLayout(vehicleRow, grid->rowCount(), 0, 1, 4);
    // Change log and envelopes beside the window's buttons.
    b_log = inv::NewButton(this, "b_log", 0, "Napló");
    b_boritek = inv::NewButton(this, "b_boritek", 0, "Boríték");
    if (auto *buttons = findChild<QPushButton *>(QStringLiteral("b_send"))) {
        // The button row is taken by position, as the third item of the window's layout, and the
        // two buttons go in at indexes 2 and 3. A change of order in either layout moves them.
        if (auto *row = qobject_cast<QHBoxLayout *>(buttons->parentWidget()->layout()->itemAt(2)->layout())) {
            row->insertWidget(2, b_log);
            row->insertWidget(3, b_boritek);
        }
    }
    ce_agent->installEventFilter(this);
    connect(ce_agentButton, &QToolButton::clicked, this, [this] { ce_agentButtonClick(); });
    connect(ce_agent, &QLineEdit::returnPressed, this, [this] { ce_agentButtonClick(); });
    connect(ce_agent, &QLineEdit::textEdited, this, [this] {
        // Typed text no longer belongs to the chosen agent. Dropping the id lets ce_agentExit see
        // text without an agent and open the chooser.
        if (!loading)
            agent_id = 0;
    });
    connect(btn_sh_addr, &QPushButton::clicked, this, [this] { btn_sh_addrClick(); });
    connect(ZSpb_cusdata, &QPushButton::clicked, this, [this] { ZSpb_cusdataClick(); });
    connect(ZSpb_cusevents, &QPushButton::clicked, this, [this] { ZSpeedButton1Click(); });
    connect(b_log, &QPushButton::clicked, this, [this] { b_logClick(); });
    connect(b_boritek, &QPushButton::clicked, this, [this] { b_boritekClick(); });
}

// Resets the members together with the widgets that show them, so no id outlives its text.
// customer_id, cus_ver and cus_data are not touched here.
void Tsell_frm::clearBuyerExtras()
{
    agent_id = 0;
    car_id = 0;
    shipment_address_id = 0;
    showing_shipment_address = false;
    exceptional_customer = cus_foreign = cus_eu = cus_firm = false;
    cus_paytype_id = cus_deadline_days = 0;
    cus_deadline_default = false;
    for (QLineEdit *e : {ce_agent, eb_lic_plate_num, eb_vin, eb_fin})
        e->clear();
    m_sh_address->clear();
    btn_sh_addr->setStyleSheet(QString());
}

// The head's agent, vehicle, shipment address and buyer flags.
void Tsell_frm::readBuyerExtras()
{
    // The old value of loading is put back at the end instead of false, so a caller that is itself
    // loading stays in that state.
    const bool saved = loading;
    loading = true;
    showAgent(headValue(QStringLiteral("agent_id")).toInt());
    showVehicle(headValue(QStringLiteral("car_id")).toInt());
    showShipmentAddress(headValue(QStringLiteral("shipment_address_id")).toInt());
    // Without a buyer the query is not run at all. Links marked deleted do not count, and one
    // remaining link to the group is enough.
    exceptional_customer =
        customer_id > 0 &&
        RegisterQueryRow(QStringLiteral("select count(*) n from customer_manager where cus_id = :c and custype_id = "
                                        ":ex and deleted is null"),
                         {{QStringLiteral("c"), customer_id}, {QStringLiteral("ex"), kExceptionalCusType}})
                .value(QStringLiteral("N"))
                .toInt() > 0;
    loading = saved;
}

// Applies the current buyer's invoicing data to the form. It answers false only when the buyer was
// refused, and he has been taken off the form by then. No buyer, no data module or an empty reply
// gives true and leaves pay type, flags and deadline as they were.
bool Tsell_frm::cus_datas()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || customer_id <= 0)
        return true;
    TZRpcClientDBDataset reply;
    reply.LoadJsonResult(session()->Call(QStringLiteral("PartyInterface.get_cus_datas_for_buyer_invoice"),
                                         {customer_id}));
    QVariantMap c;
    // Only the first row is used. The keys are upper-cased so that the lookups below do not depend
    // on the case of the reply's field names.
    if (reply.RecordCount() > 0)
        for (int i = 0; i < reply.FieldCount(); ++i)
            c.insert(reply.Fields(i)->FieldName().toUpper(), reply.ValueAt(0, reply.Fields(i)));
    // Stored even when empty, so the previous buyer's data does not stay behind.
    cus_data = c;
    if (c.isEmpty())
        return true;
    const bool saved = loading;
    loading = true;
    // A prefix with its own deadline overrules the buyer's terms. Zero days counts as such a
    // deadline and only a negative answer means none, hence the comparison with >= 0.
    const int prefixPaytype = prefixDeadlineDays() >= 0 ? 1 : 0;
    if (!prefixPaytype)
        inv::SelectBuyerPaytype(cdb_paytype, is_receipt, true, c, cus_deadline_days, cus_deadline_default);
    // Read back from the combo and not from the reply, so it names the pay type shown, even when
    // the prefix kept the buyer's own from being selected.
    cus_paytype_id = cdb_paytype->currentData().toInt();
    // For this flag and the next one any non-empty text means yes, so the text "0" would count as
    // set too.
    cus_firm = !c.value(QStringLiteral("CUS_FIRM_FLG")).toString().isEmpty();
    cus_eu = !c.value(QStringLiteral("EU")).toString().isEmpty();
    const QString iso = c.value(QStringLiteral("ISO_CODE")).toString();
    // An empty locality version stands for HU. A buyer with ISO_CODE SK is foreign there and
    // domestic where the version is SK; a buyer without a code counts as domestic and so comes
    // under the export prefix check below.
    const QString own = dm->LocalityVersion().isEmpty() ? QStringLiteral("HU") : dm->LocalityVersion();
    cus_foreign = !iso.isEmpty() && iso != own;
    exceptional_customer = c.value(QStringLiteral("SPRINT_EXCEPTIONAL_CUS")).toInt() > 0;
    // A domestic buyer has no place on an export prefix without its normal pair.
    if (!final_invoice && !cus_foreign && is_export && pairedPrefix("invoice_prefix_e").isEmpty()) {
        // This early return skips the restore further down, so loading has to be put back here;
        // otherwise the form would go on ignoring typed agents and vehicles.
        loading = saved;
        AppMessageDlg(GetLangText(1011954, QStringLiteral("Belföldi vevő nem választható export prefixen!")),
                      mtWarning, mbOK);
        // The ids go together with the texts. A caller that compares customer_id with the buyer it
        // asked for, as customer_datas_after_search does, can tell from the 0 that he was refused.
        customer_id = 0;
        previous_customer_id = 0;
        cb_customer->clear();
        m_cus_address->clear();
        return false;
    }
    // An issued invoice and an export prefix keep the export type already selected.
    if (!final_invoice && !is_export)
        inv::SelectByKey(export_type, dm->GetDefaultExportType(customer_id));
    // With 8 days on the prefix and 30 for the buyer the deadline falls 8 days after the creation
    // date; with -1 on the prefix it falls 30 days after. Without a creation date the deadline
    // field is left alone.
    deadline_days = prefixPaytype ? prefixDeadlineDays() : cus_deadline_days;
    if (inv::OptionalDate(de_create_d).isValid())
        inv::SetOptionalDate(de_deadline_d, inv::OptionalDate(de_create_d).addDays(deadline_days));
    // A buyer without a default agent does not clear the agent already on the invoice.
    if (const int agent = c.value(QStringLiteral("DEF_AGENT")).toInt(); agent > 0)
        showAgent(agent);
    // Restored before the currency is set, so that a handler testing loading takes the currency
    // change as a real one. The comparison below avoids a change when the currency is already the
    // right one.
    loading = saved;
    const int currency = c.value(QStringLiteral("DEF_CURR")).toInt();
    if (currency > 0 && currency != cdb_currency->currentData().toInt())
        inv::SelectByKey(cdb_currency, currency);
    return true;
}

// Sets the id and shows the name that belongs to it. It does not set head_touched, because it also
// serves loading; a caller acting on the user's choice has to do that, as ce_agentButtonClick
// does.
void Tsell_frm::showAgent(int agentId)
{
    agent_id = agentId;
    if (agentId <= 0) {
        ce_agent->clear();
        return;
    }
    ce_agent->setText(RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :id"),
                                       {{QStringLiteral("id"), agentId}})
                          .value(QStringLiteral("CUS_NAME"))
                          .toString());
}

void Tsell_frm::ce_agentButtonClick()
{
    if (loading || !head_editable)
        return;
    // The typed text goes to the chooser by reference, but what comes back in it is not used:
    // showAgent reads the name by the chosen id.
    QString text = ce_agent->text();
    const int chosen = AgentChooser()(this, agent_id, text);
    if (chosen <= 0)
        return;
    showAgent(chosen);
    head_touched = true;
}

// Text without a chosen agent would suggest an agent that the invoice does not have, so leaving
// the edit opens the chooser. Moving to the close button is excepted, since closing the window
// should not bring up a dialog.
void Tsell_frm::ce_agentExit()
{
    if (loading || agent_id > 0 || ce_agent->text().trimmed().isEmpty() || b_close->hasFocus())
        return;
    ce_agentButtonClick();
}

// Shows a stored vehicle without looking at its payer, so loading an invoice cannot change its
// buyer. That happens only in eb_lic_plate_numButtonClick.
void Tsell_frm::showVehicle(int carId)
{
    car_id = carId;
    if (carId <= 0) {
        for (QLineEdit *e : {eb_lic_plate_num, eb_vin, eb_fin})
            e->clear();
        return;
    }
    const QVariantMap r = RegisterQueryRow(
        QStringLiteral("select lic_plate_num, vin_number, fin from car where car_id = :id"),
        {{QStringLiteral("id"), carId}});
    eb_lic_plate_num->setText(r.value(QStringLiteral("LIC_PLATE_NUM")).toString());
    eb_vin->setText(r.value(QStringLiteral("VIN_NUMBER")).toString());
    eb_fin->setText(r.value(QStringLiteral("FIN")).toString());
}

void Tsell_frm::eb_lic_plate_numButtonClick(QLineEdit *sender)
{
    if (!head_editable || vehicle_searching)
        return;
    // The search starts from the current vehicle, so getting the same id back means that nothing
    // new was chosen.
    int carId = car_id, payer = 0;
    try {
        VehicleChooser()(sender, eb_lic_plate_num, eb_vin, eb_fin, vehicle_searching, carId, payer);
    } catch (const std::exception &e) {
        // The chooser had this flag by reference and may have left it set when it threw; still
        // set, it would block every later search.
        vehicle_searching = false;
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    if (carId <= 0 || carId == car_id)
        return;
    // Both are in place before the buyer changes, so the head written below belongs to the new
    // vehicle.
    car_id = carId;
    head_touched = true;
    // The vehicle's payer becomes the buyer unless he is the buyer already.
    if (payer > 0 && payer != customer_id) {
        customer_datas(payer);
        // An existing voucher is written at once with the new buyer. Without one there is nothing
        // to update yet, and head_touched stays set for the later save.
        if (temp_head_id > 0) {
            int id = temp_head_id;
            write_head(id);
        }
    }
}

// A chooser window takes the focus away from the edit, which looks like leaving it; the
// vehicle_searching test keeps that from starting another search.
void Tsell_frm::eb_lic_plate_numExit(QLineEdit *sender)
{
    if (loading || car_id > 0 || vehicle_searching || sender->text().trimmed().isEmpty() || b_close->hasFocus())
        return;
    eb_lic_plate_numButtonClick(sender);
}

// The id and the memo text must change together, because btn_sh_addrClick hands both to the
// address chooser.
void Tsell_frm::showShipmentAddress(int addressId)
{
    shipment_address_id = addressId;
    m_sh_address->setPlainText(ShipmentAddressText(addressId));
}

void Tsell_frm::btn_sh_addrClick()
{
    if (cb_customer->isEnabled() && head_editable && grp_buyer->isEnabled()) {
        if (customer_id <= 0) {
            AppMessageDlg(GetLangText(1004409, QStringLiteral("Nincs vevő kiválasztva!")), mtWarning, mbOK);
            return;
        }
        // SkipEmptyParts makes an empty memo an empty list. A plain split would give one empty
        // string, and the isEmpty test below would not hold.
        QStringList lines = m_sh_address->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const int chosen = ChooseShipmentAddress(this, customer_id, shipment_address_id, cb_customer->text(),
                                                 m_cus_address->toPlainText(), lines);
        // Cancel empties the lines and so takes the shipment address away; a partner
        // without shipment addresses keeps what the invoice had.
        if (chosen > 0 || lines.isEmpty()) {
            head_touched = true;
            shipment_address_id = chosen;
            m_sh_address->setPlainText(lines.join(QLatin1Char('\n')));
        }
        return;
    }
    // Read-only: the button switches the memo between the shipment and the buyer address.
    if (shipment_address_id <= 0)
        return;
    // Only the display changes here, so head_touched is left alone. One flag drives both the
    // visibility and the red caption.
    showing_shipment_address = !showing_shipment_address;
    m_sh_address->setVisible(showing_shipment_address);
    btn_sh_addr->setStyleSheet(showing_shipment_address ? QStringLiteral("color: red") : QString());
}

void Tsell_frm::ZSpb_cusdataClick()
{
    if (customer_id <= 0)
        return;
    // Equal versions mean that the invoice already carries the current data. Zero is not accepted
    // as equal, since an unknown version proves nothing: 0 against 0 still reloads.
    const int current = GetCustomerVersionId(customer_id);
    if (current == cus_ver && cus_ver != 0) {
        AppMessageDlg(GetLangText(1004745, QStringLiteral("Megmaradó partner")), mtInformation, mbOK);
        return;
    }
    cus_ver = current;
    const QVariantMap r = RegisterQueryRow(
        QStringLiteral("select cus_name, cus_postcode, cus_city, cus_address, cus_tel from customer where cus_id = :c"),
        {{QStringLiteral("c"), customer_id}});
    cb_customer->setText(r.value(QStringLiteral("CUS_NAME")).toString());
    // trimmed() works only at the two ends: a missing phone number leaves no line break behind,
    // while a missing address leaves an empty line between city and phone.
    m_cus_address->setPlainText(QStringList{r.value(QStringLiteral("CUS_POSTCODE")).toString() + QLatin1Char(' ') +
                                                r.value(QStringLiteral("CUS_CITY")).toString(),
                                            r.value(QStringLiteral("CUS_ADDRESS")).toString(),
                                            r.value(QStringLiteral("CUS_TEL")).toString()}
                                    .join(QLatin1Char('\n'))
                                    .trimmed());
    btn_sh_addr->setStyleSheet(QString());
    head_touched = true;
}

void Tsell_frm::ZSpeedButton1Click()
{
    // The module is called by name, so the compiler checks neither the name nor the argument list
    // against what it expects.
    if (customer_id > 0)
        TModuleOpeners::Call(this, QStringLiteral("ShowCustomerEvents"), {customer_id, false}, QStringLiteral("crm"));
}

void Tsell_frm::b_logClick()
{
    // A change of an issued invoice works on a temporary voucher: its log is the invoice's.
    const int id = invoice_id != 0 ? invoice_id : head_inv_id;
    if (id == 0)
        return;
    ShowInvoiceHistory(this, id, e_filing_number->currentText());
}

void Tsell_frm::b_boritekClick()
{
    if (customer_id > 0)
        PrintEnvelopes(this, customer_id, {});
}

// Takes over a buyer found by search and tells whether he really became the buyer. The answer is
// read off customer_id, because customer_datas may end with another buyer or none.
bool Tsell_frm::customer_datas_after_search(int customerId)
{
    if (final_invoice && temp_head_id > 0 && customerId != customer_id) {
        // A repair order, a vehicle or a used-vehicle invoice, one with deposits offset, or
        // a deposit invoice whose amount changed keeps its buyer.
        Tdata_mod *dm = Tdata_mod::Instance();
        // A deposit invoice, type 5 or 13, may change its buyer until items_changed is set. Types
        // 2, 8 and 9 may not, and neither may any type while deposit_sum is not zero.
        const bool deposit = inv_type_id == 5 || inv_type_id == 13;
        const bool mayChange = inv_type_id != 2 && inv_type_id != 8 && inv_type_id != 9 && deposit_sum.IsZero() &&
                               !(deposit && items_changed);
        // In these two localities the whole restriction is lifted, whatever mayChange says.
        // Without a data module the locality is unknown and the restriction stands.
        const bool czOrSk =
            dm && (dm->LocalityVersion() == QLatin1String("CZ") || dm->LocalityVersion() == QLatin1String("SK"));
        if (!mayChange && !czOrSk) {
            AppMessageDlg(GetLangText(1012574, QStringLiteral("A kiállított számla vevője nem módosítható!")),
                          mtWarning, mbOK);
            return false;
        }
    }
    customer_datas(customerId);
    // The version is recorded only for an accepted buyer; ZSpb_cusdataClick later compares it with
    // the current one to see whether his data has changed since.
    if (customer_id == customerId)
        cus_ver = GetCustomerVersionId(customerId);
    return customer_id == customerId;
}
