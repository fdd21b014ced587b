/*
 * Lets the user confirm which vehicle a registration card belongs to and, if wanted, have the
 * card's values written to it. CheckRegistrationCard reads the card, Fill sends the text to the
 * server and loads both value columns and the vehicle and customer ids, and the dialog then runs
 * modally. CompareRow decides which switches start ticked, and saveClick reads those switches to
 * build the record it sends. An id of 0 means that no vehicle or partner is set. Chosen, not the
 * dialog's result code, tells the caller whether CarId counts.
 */
#include "vehicles/regcard/evrccheck.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "shell/neighbourservices.h"
#include "shell/moduleopeners.h"
#include "vehicles/regcard/evrcreader.h"
#include "vehicles/register/vhcform.h"
#include "vehicles/register/vhcui_p.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using qiro::masterdata::RegisterSession;
using qiro::masterdata::ShowRegisterError;

namespace {

// Read-only, so the texts that CompareRow and saveClick rely on can't be changed by typing. The
// parent owns the widget.
QLineEdit *ecEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

} // namespace

// Builds the widgets without data. They are children of the dialog, so Qt deletes them and the
// member pointers own nothing.
TevrcCheck_frm::TevrcCheck_frm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("evrcCheck_frm"));
    setWindowTitle(QStringLiteral("eVRC"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(new QLabel(vhcText(2060499, "Adatok a saját rendszerben"), this), 0, 1);
    grid->addWidget(new QLabel(vhcText(2060500, "eVRC kártya adatai"), this), 0, 2);
    struct RowDef
    {
        const char *system, *card, *check;
        int captionId;
        const char *caption;
    };
    // Indexed by Row, so the entries must stay in the order of that enum; CompareRow and saveClick
    // pick the widgets by its constants.
    const RowDef rows[rowCount] = {
        {"e_licplate1", "e_licplate2", "chk_licplate", 1004064, "Regist.num"},
        {"e_vin1", "e_vin2", "chk_vin", 1004068, "VIN.number"},
        {"e_brand1", "e_brand2", "chk_brand", 1010194, "&Márka"},
        {"e_model1", "e_model2", "chk_model", 1010190, "Mode&ll"},
        {"e_registration1", "e_registration2", "chk_registration", 1004069, "Első üz.hely."},
    };
    // Grid row 0 holds the two headings, so entry r goes to row r + 1. With five entries these
    // fill rows 1 to 5, and the name and address fields below take rows 6 to 8.
    for (int r = 0; r < rowCount; ++r) {
        auto *label = new QLabel(vhcText(rows[r].captionId, rows[r].caption), this);
        e_system[r] = ecEdit(this, QLatin1String(rows[r].system));
        e_card[r] = ecEdit(this, QLatin1String(rows[r].card));
        chk[r] = new QCheckBox(vhcText(2060291, "Változás felírása"), this);
        chk[r]->setObjectName(QLatin1String(rows[r].check));
        chk[r]->setVisible(false);
        label->setBuddy(e_system[r]);
        grid->addWidget(label, r + 1, 0);
        grid->addWidget(e_system[r], r + 1, 1);
        grid->addWidget(e_card[r], r + 1, 2);
        grid->addWidget(chk[r], r + 1, 3);
    }
    // These have a card column but no system value beside them, so they are neither compared nor
    // sent by saveClick.
    e_name1 = ecEdit(this, QStringLiteral("e_name1"));
    e_name2 = ecEdit(this, QStringLiteral("e_name2"));
    e_address = ecEdit(this, QStringLiteral("e_address"));
    grid->addWidget(e_name1, rowCount + 1, 2);
    grid->addWidget(e_name2, rowCount + 2, 2);
    grid->addWidget(e_address, rowCount + 3, 2);

    auto *customers = new QHBoxLayout;
    layout->addLayout(customers);
    // Builds one customer box. The widget pointers come in by reference so that the members get
    // assigned, and the id comes as a pointer to member so that the slots read its value when they
    // run, not the 0 it has here.
    const auto group = [&](const char *name, int captionId, const char *caption, TZComboEdit *&edit,
                           QPlainTextEdit *&memo, const char *editName, const char *memoName, const char *vipName,
                           int TevrcCheck_frm::*id) {
        auto *box = new QGroupBox(vhcText(captionId, caption), this);
        box->setObjectName(QLatin1String(name));
        auto *v = new QVBoxLayout(box);
        edit = new TZComboEdit(box);
        edit->setObjectName(QLatin1String(editName));
        edit->SetReadOnly(true);
        memo = new QPlainTextEdit(box);
        memo->setObjectName(QLatin1String(memoName));
        memo->setReadOnly(true);
        memo->setMaximumHeight(48);
        TZButton *vip = vhcButton(box, vipName, 0, "!");
        vip->setFixedWidth(24);
        auto *row = new QHBoxLayout;
        row->addWidget(memo, 1);
        row->addWidget(vip, 0, Qt::AlignTop);
        v->addWidget(edit);
        v->addLayout(row);
        customers->addWidget(box);
        TZComboEdit *e = edit;
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this, e] { customerButton(e); });
        // textEdited reports edits by the user, not setText or clear from code, so filling a field
        // from the program doesn't reset its id.
        connect(edit, &QLineEdit::textEdited, this, [this, e] { customerEdited(e); });
        connect(edit, &QLineEdit::editingFinished, this, [this, e, id] {
            // Leaving a typed name without a partner chooses one, unless the user is cancelling.
            if (!e->text().trimmed().isEmpty() && this->*id == 0 && QApplication::focusWidget() != btn_Cancel)
                customerButton(e);
        });
        connect(vip, &QPushButton::clicked, this, [this, id] {
            if (this->*id != 0)
                TModuleOpeners::Call(this, QStringLiteral("ShowCustomerEvents"), {this->*id, false},
                                     QStringLiteral("crm"));
        });
    };
    group("gbPayer", 1004057, "Üzembentartó", ce_payer, memPayer, "ce_payer", "memPayer", "btnPayerVIP",
          &TevrcCheck_frm::PayerId);
    group("gbOwner", 1004058, "Tulajdonos", ce_owner, memOwner, "ce_owner", "memOwner", "btnOwnerVIP",
          &TevrcCheck_frm::OwnerId);
    group("gbOrder", 1004056, "Kapcsolattartó", ce_order, memOrder, "ce_order", "memOrder", "btnOrderVIP",
          &TevrcCheck_frm::ContactId);

    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    btn_ok_no_save = vhcButton(this, "btn_ok_no_save", 2060501, "Jármű kiválasztása adat felírás nélkül");
    btn_ok_no_save->setDefault(true);
    btn_save = vhcButton(this, "btn_save", 2060502, "Adatok felírása és jármű kiválasztása");
    btn_Cancel = vhcButton(this, "btn_Cancel", 0, "&Mégsem");
    buttons->addStretch(1);
    buttons->addWidget(btn_ok_no_save);
    buttons->addWidget(btn_save);
    buttons->addWidget(btn_Cancel);
    // Chosen has to be set here as well as in saveClick, because CheckRegistrationCard looks at it
    // and not at the result of exec. Cancel leaves it false.
    connect(btn_ok_no_save, &QPushButton::clicked, this, [this] {
        Chosen = true;
        accept();
    });
    connect(btn_save, &QPushButton::clicked, this, [this] { saveClick(); });
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TevrcCheck_frm::Fill(const QString &cardText)
{
    // The call comes first, so if it throws, no field or id has been touched yet and the caller
    // handles the error.
    const QVariant reply = RegisterSession()->Call(QStringLiteral("evrcInterface.getCarDatas"), {cardText});
    const auto str = [&](const char *name) { return JsonReadStr(reply, QLatin1String(name), QString(), true); };
    const auto num = [&](const char *name) { return JsonReadInt(reply, QLatin1String(name), 0, true); };
    // Both key lists follow the order of Row, and a new row needs an entry in each.
    const char *const card[rowCount] = {"lic_plate_num", "vin", "brand", "model", "regist_date"};
    const char *const system[rowCount] = {"lic_plate_num1", "vin1", "brand1", "model1", "regist_date1"};
    for (int r = 0; r < rowCount; ++r) {
        e_card[r]->setText(str(card[r]));
        e_system[r]->setText(str(system[r]));
    }
    e_name1->setText(str("name1"));
    e_name2->setText(str("name2"));
    e_address->setText(str("address"));
    PayerId = num("payer");
    OwnerId = num("owner");
    ContactId = num("contact_cus_id");
    CarId = num("car_id");
    // showCustomer takes the partner from the id members, so these must be loaded before it is
    // called.
    showCustomer(ce_payer);
    showCustomer(ce_owner);
    showCustomer(ce_order);
    // The contact belongs to the payer, so it can't be chosen until there is one.
    ce_order->setEnabled(PayerId > 0);
    for (int r = 0; r < rowCount; ++r)
        CompareRow(Row(r));
    // Choosing without saving needs a matched vehicle to return. The save button stays enabled,
    // since saveClick takes the id from the server's answer.
    btn_ok_no_save->setEnabled(CarId > 0);
}

// The comparison is exact, so a difference in case or spacing counts too.
void TevrcCheck_frm::CompareRow(Row row)
{
    QPalette palette = e_card[row]->palette();
    if (e_system[row]->text() != e_card[row]->text()) {
        palette.setColor(QPalette::Text, Qt::red);
        chk[row]->setVisible(true);
        // A make or model written differently (in full against an abbreviation) is taken
        // over only where the system has none.
        const bool nameRow = row == rowBrand || row == rowModel;
        // With brand "ABC" in the system and "ABC Motors" on the card the switch shows unticked,
        // so the system's text stays unless the user ticks it. With an empty system brand it
        // starts ticked, as does any differing plate, VIN or date.
        chk[row]->setChecked(!nameRow || e_system[row]->text().isEmpty());
        Differences = true;
    } else {
        // Takes the normal colour from the system field, so a row that was red before returns to
        // it when compared again.
        palette.setColor(QPalette::Text, e_system[row]->palette().color(QPalette::Text));
        chk[row]->setVisible(false);
        chk[row]->setChecked(false);
    }
    e_card[row]->setPalette(palette);
}

// Errors are reported here and not passed on, so one failed customer doesn't stop Fill from
// loading the rest, and no exception escapes into the slots.
void TevrcCheck_frm::showCustomer(TZComboEdit *edit)
{
    int &id = edit == ce_payer ? PayerId : edit == ce_owner ? OwnerId : ContactId;
    QPlainTextEdit *memo = edit == ce_payer ? memPayer : edit == ce_owner ? memOwner : memOrder;
    try {
        ShowVehicleCustomer(edit, memo, id);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// Edited text no longer stands for the partner chosen before, so the id is dropped, which makes
// editingFinished ask for a new one. Editing the payer also drops the contact, which depends on
// it.
void TevrcCheck_frm::customerEdited(TZComboEdit *edit)
{
    (edit == ce_payer ? PayerId : edit == ce_owner ? OwnerId : ContactId) = 0;
    (edit == ce_payer ? memPayer : edit == ce_owner ? memOwner : memOrder)->clear();
    if (edit == ce_payer) {
        ContactId = 0;
        ce_order->clear();
        memOrder->clear();
        ce_order->setEnabled(false);
    }
}

void TevrcCheck_frm::customerButton(TZComboEdit *edit)
{
    // A reference to the member itself, so the assignment below is what showCustomer and the later
    // checks see.
    int &id = edit == ce_payer ? PayerId : edit == ce_owner ? OwnerId : ContactId;
    QString text = edit->text();
    const int chosen = TNeighbourServices::ChooseCustomer(this, id, text, 0);
    if (chosen <= 0)
        return;
    id = chosen;
    showCustomer(edit);
    if (edit == ce_order) {
        // The card's customers may have been recorded either way round.
        CheckVehicleContactLink(this, PayerId, OwnerId, ContactId, true);
        return;
    }
    // Payer and owner fill each other only while the other is empty. If both are 0 and payer 42 is
    // chosen, the owner becomes 42 too; an owner 7 already set stays 7.
    if (edit == ce_payer && OwnerId == 0) {
        OwnerId = PayerId;
        showCustomer(ce_owner);
    } else if (edit == ce_owner && PayerId == 0) {
        PayerId = OwnerId;
        showCustomer(ce_payer);
    }
    // Runs after the step above, so a payer just taken over from the owner also brings its linked
    // contact. A contact already set is kept.
    if (ContactId == 0 && PayerId > 0) {
        ContactId = FirstLinkedCustomer(PayerId);
        showCustomer(ce_order);
    }
    ce_order->setEnabled(PayerId > 0);
}

void TevrcCheck_frm::saveClick()
{
    QVariant doc;
    JsonNewObject(doc);
    // A ticked switch sends the card's text, otherwise the system's own text goes back. Rows that
    // match have their switch cleared, and both texts are the same there.
    const auto value = [this](Row r) { return chk[r]->isChecked() ? e_card[r]->text() : e_system[r]->text(); };
    JsonPut(doc, QStringLiteral("car_id"), CarId);
    JsonPut(doc, QStringLiteral("vin"), value(rowVin));
    JsonPut(doc, QStringLiteral("lic_plate_num"), value(rowLicPlate));
    JsonPut(doc, QStringLiteral("brand"), value(rowBrand));
    JsonPut(doc, QStringLiteral("model"), value(rowModel));
    JsonPut(doc, QStringLiteral("first_install"), value(rowRegistration));
    try {
        // CarId changes only when the call succeeds. On an error the window stays open with Chosen
        // still false, so the user can try again or cancel.
        CarId = RegisterSession()->Call(QStringLiteral("evrcInterface.writeCarDatas"), {doc}).toInt();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    Chosen = true;
    accept();
}

int CheckRegistrationCard()
{
    // Created before the card is read so that it can be the parent of the error message if Fill
    // fails; it isn't shown until exec.
    TevrcCheck_frm w(QApplication::activeWindow());
    const QString card = ReadRegistrationCard();
    if (card.isEmpty())
        return 0;
    try {
        w.Fill(card);
    } catch (const std::exception &e) {
        ShowRegisterError(&w, e);
        return 0;
    }
    w.exec();
    // Fill has already put the matched vehicle in CarId, so the id alone proves no choice: with
    // CarId 120 and the window cancelled the result is 0.
    return w.Chosen ? w.CarId : 0;
}
