/*
 * Books a stock receipt or issue of one vehicle from two small modal dialogs. Each Show function
 * builds its dialog on the stack, presets the fields and runs it; on OK, write_data checks the
 * required fields and calls a stored procedure. Ordinary receipts and issues share one procedure
 * and differ by inout 1 or 2, while a fixed-asset issue uses another. The dialog is accepted only
 * after a write that raised no exception, so a true result from a Show function means the
 * procedure call came back.
 */
#include "vehiclesales/usedcard/vhcinoutvoucher.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "framework/columndefs.h"
#include "masterdata/register/masterregister.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString vvText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The order number and the date both dialogs start with; the buttons below.
void vvCommon(TZForm *form, QFormLayout *fields, TZComboEdit *&order, TZDateEdit *&date, TZButton *&ok,
              TZButton *&cancel, const QString &ownOrderNumber)
{
    // Sets the dialog's own member pointers through the reference parameters. The buttons are only
    // created here; vvButtons places them after the dialog has added its further rows.
    order = new TZComboEdit(form);
    order->setObjectName(QStringLiteral("e_ordernumber"));
    order->setProperty("Required", true);
    order->setText(ownOrderNumber);
    // Given by the opener it stays; without one the user types it.
    order->setReadOnly(!ownOrderNumber.isEmpty());
    // textEdited fires for typing but not for setText, so the upper-casing does not trigger
    // itself, and a number preset by the opener keeps its case. The comparison avoids a needless
    // setText, which would send the cursor to the end of the text.
    QObject::connect(order, &QLineEdit::textEdited, order, [order](const QString &text) {
        if (text != text.toUpper())
            order->setText(text.toUpper());
    });
    date = new TZDateEdit(form);
    date->setObjectName(QStringLiteral("de_date"));
    date->setProperty("Required", true);
    // The default day comes from the server's clock, not the workstation's, and its time of day is
    // dropped. Without the data module the edit keeps its initial state.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        date->SetDate(qiro::ToDateTime(dm->GetServerDateTime().date()));
    fields->addRow(vvText(1003504, "Own order number"), order);
    fields->addRow(vvText(1003129, "Perform d."), date);
    ok = new TZButton(vvText(1000035, "Ok"), form);
    ok->setObjectName(QStringLiteral("bOk"));
    ok->setDefault(true);
    cancel = new TZButton(vvText(1000036, "Cancel"), form);
    cancel->setObjectName(QStringLiteral("b_cancel"));
    // Cancel is the same for both dialogs and is wired here; OK is wired by each dialog, since
    // each writes differently.
    QObject::connect(cancel, &QPushButton::clicked, form, &QDialog::reject);
}

void vvButtons(TZForm *form, QFormLayout *fields, TZButton *ok, TZButton *cancel)
{
    auto *layout = new QVBoxLayout(form);
    layout->addLayout(fields);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The window follows its size hint and cannot be resized by the user, so it shrinks when the
    // booking code row is hidden for a fixed asset.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The chosen day at midnight: vouchers carry a date without a time of day.
QDateTime vvDate(TZDateEdit *edit)
{
    return QDateTime(qiro::ToQDate(edit->Date()), QTime(0, 0));
}

// Brand 0 is sent when there is no data module.
int vvBrand()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->CurrentBrandId() : 0;
}

} // namespace

// The order number is left empty and editable here; ShowVehicleReceiptVoucher fills and locks it
// before the dialog is shown.
Tvehicle_in_frm::Tvehicle_in_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("vehicle_in_frm"));
    setWindowTitle(vvText(1012686, "Jármű bevétjegy"));
    auto *fields = new QFormLayout;
    vvCommon(this, fields, e_ordernumber, de_date, bOk, b_cancel, QString());
    ne_value = new TZCurrencyEdit(this);
    ne_value->setObjectName(QStringLiteral("ne_value"));
    ne_value->setProperty("Required", true);
    ne_value->SetDisplayFormat(QString::fromLatin1(DefaultCalcDisplayFormat));
    ebx_Description = new QLineEdit(this);
    ebx_Description->setObjectName(QStringLiteral("ebx_Description"));
    ebx_Description->setMaxLength(30);
    fields->addRow(vvText(1003365, "Net value"), ne_value);
    fields->addRow(vvText(1000044, "Megjegyzés"), ebx_Description);
    vvButtons(this, fields, bOk, b_cancel);
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
}

// Has three outcomes: false when a required field is empty, true when the procedure returned, and
// an exception when the server refuses.
bool Tvehicle_in_frm::write_data()
{
    if (!Tdata_mod::CheckRequiredFieldsFilled(this))
        return false;
    // The value 1 for inout marks the receipt, and the quantity is fixed at 1.0 because a voucher
    // moves a single vehicle. The description, at most 30 characters, travels as
    // preference_vou_number.
    RunRegisterProc(QStringLiteral("write_vehicle_inout_voucher"),
                    {{QStringLiteral("pown_order_number"), e_ordernumber->text()},
                     {QStringLiteral("inout"), 1},
                     {QStringLiteral("pbrand_id"), vvBrand()},
                     {QStringLiteral("pquantity"), 1.0},
                     {QStringLiteral("pvalue"), ne_value->Value()},
                     {QStringLiteral("pdate"), vvDate(de_date)},
                     {QStringLiteral("pinvitem_id"), QVariant()},
                     {QStringLiteral("preference_vou_number"), ebx_Description->text()},
                     {QStringLiteral("pcommit"), QStringLiteral("y")}});
    return true;
}

void Tvehicle_in_frm::bOkClick()
{
    // A refusal of the server is shown and the dialog stays for another try or Cancel.
    try {
        // When write_data returns false the dialog simply stays open with everything the user
        // typed.
        if (write_data())
            accept();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Builds the same start as the receipt but asks for a booking code in place of an amount. The
// fixed-asset variant is not decided here: the opener sets fixedAsset and hides the code after
// construction.
Tvehicle_out_frm::Tvehicle_out_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("vehicle_out_frm"));
    setWindowTitle(vvText(1012687, "Jármű kivétjegy"));
    auto *fields = new QFormLayout;
    vvCommon(this, fields, e_ordernumber, de_date, bOk, b_cancel, QString());
    dbc_booking_code = new TZDBLookupComboBox(this);
    dbc_booking_code->setObjectName(QStringLiteral("dbc_booking_code"));
    dbc_booking_code->setProperty("Required", true);
    dbc_booking_code->SetKeyField(QStringLiteral("BOOK_ID"));
    dbc_booking_code->SetListField(QStringLiteral("DESCRIPTION"));
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        dbc_booking_code->SetListSource(base->GetInvbookDS(2, QString(), 3, 0));
    // Kept as a member so that the caption can be hidden together with its combo box.
    Label28 = new QLabel(vvText(1003204, "Jogcím"), this);
    Label28->setObjectName(QStringLiteral("Label28"));
    fields->addRow(Label28, dbc_booking_code);
    vvButtons(this, fields, bOk, b_cancel);
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
}

// Checks the fields first, then takes one of two routes according to fixedAsset, which is read at
// this moment because it is set only after the constructor has run.
bool Tvehicle_out_frm::write_data()
{
    if (!Tdata_mod::CheckRequiredFieldsFilled(this))
        return false;
    if (fixedAsset) {
        // Asked before the call because the answer is one of its parameters. Answering no leaves
        // out only the used-vehicle card: the vehicle is still moved, with an empty pcreate_ucar.
        const bool card = AppMessageDlg(vvText(2060586, "Keletkezzen használt jármű ügylet karton ?"),
                                        mtConfirmation, mbYes | mbNo) == mrYes;
        // The new card's number is an output parameter, so it must be requested by name to be
        // found in the returned map.
        const QString created =
            RunRegisterProc(QStringLiteral("vhc_store.ncar_to_asset"),
                            {{QStringLiteral("pown_order_number"), e_ordernumber->text()},
                             {QStringLiteral("pdate"), vvDate(de_date)},
                             {QStringLiteral("pcreate_ucar"), card ? QStringLiteral("y") : QString()}},
                            {QStringLiteral("pUCAR_OWN_ORDER_NUMBER")})
                .value(QStringLiteral("pUCAR_OWN_ORDER_NUMBER"))
                .toString();
        // Without a card there is no number to announce.
        if (card)
            AppMessageDlg(vvText(1008396, "A felvett gépkocsi nyilvántartási száma:") + created, mtInformation, mbOK);
        return true;
    }
    // The value 2 for inout marks the issue. No amount is entered for it, so pvalue goes as null,
    // and the chosen booking code is sent as pbook_id.
    RunRegisterProc(QStringLiteral("write_vehicle_inout_voucher"),
                    {{QStringLiteral("pown_order_number"), e_ordernumber->text()},
                     {QStringLiteral("inout"), 2},
                     {QStringLiteral("pbrand_id"), vvBrand()},
                     {QStringLiteral("pquantity"), 1.0},
                     {QStringLiteral("pvalue"), QVariant()},
                     {QStringLiteral("pdate"), vvDate(de_date)},
                     {QStringLiteral("pinvitem_id"), QVariant()},
                     {QStringLiteral("pcommit"), QStringLiteral("y")},
                     {QStringLiteral("pbook_id"), dbc_booking_code->KeyValue().toInt()}});
    return true;
}

void Tvehicle_out_frm::bOkClick()
{
    // A refusal of the server is shown and the dialog stays for another try or Cancel.
    try {
        if (write_data())
            accept();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// A null or absent result converts to 0, which is how the receipt recognises that no value is
// recorded.
double GetVehiclePurchaseValue(const QString &ownOrderNumber)
{
    return RunRegisterProc(QStringLiteral("vhc_store.get_purchase_value"),
                           {{QStringLiteral("porder_no"), ownOrderNumber}}, {QStringLiteral("result")})
        .value(QStringLiteral("result"))
        .toDouble();
}

bool ShowVehicleReceiptVoucher(QWidget *owner, const QString &ownOrderNumber, double defaultNetValue)
{
    Tvehicle_in_frm form(owner ? owner : QApplication::activeWindow());
    // The constructor got no order number, so both the text and the lock are set here. An empty
    // number leaves the field open for typing.
    form.e_ordernumber->setText(ownOrderNumber);
    form.e_ordernumber->setReadOnly(!ownOrderNumber.isEmpty());
    // A recorded purchase value wins over the opener's and is not changed here.
    const double recorded = GetVehiclePurchaseValue(ownOrderNumber);
    // With 2,500,000 recorded and 2,400,000 offered by the opener, the field shows 2,500,000 and
    // is locked; with 0 recorded it shows 2,400,000 and can be edited.
    form.ne_value->SetValue(recorded != 0 ? recorded : defaultNetValue);
    form.ne_value->setReadOnly(recorded != 0);
    return form.exec() == QDialog::Accepted;
}

// False covers both a cancelled dialog and a missing fixed-asset setting; in the second case the
// user has already been told which parameter is absent.
bool ShowVehicleIssueVoucher(QWidget *owner, const QString &ownOrderNumber, bool fixedAsset)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Checked before the dialog is built, and only for fixed assets. The first missing parameter
    // ends the call, so one message appears at a time.
    if (fixedAsset && dm) {
        if (dm->GetSysParamStr(QStringLiteral("ncar_from_stock_to_asset_main_prefix")).isEmpty()) {
            dm->ShowSysParamNotSet(QStringLiteral("ncar_from_stock_to_asset_main_prefix"));
            return false;
        }
        // A booking id of 0 counts as not set.
        if (dm->GetSysParamInt(QStringLiteral("ncar_from_stock_to_asset_main_book_id")) == 0) {
            dm->ShowSysParamNotSet(QStringLiteral("ncar_from_stock_to_asset_main_book_id"));
            return false;
        }
    }
    Tvehicle_out_frm form(owner ? owner : QApplication::activeWindow());
    // Has to be set before exec, since write_data chooses its procedure by it.
    form.fixedAsset = fixedAsset;
    form.e_ordernumber->setText(ownOrderNumber);
    form.e_ordernumber->setReadOnly(!ownOrderNumber.isEmpty());
    if (fixedAsset && dm) {
        form.setWindowTitle(vvText(2205521, "Értékesítés tárgyi eszközként"));
        // The server books the fixed asset under the configured code; the user does not choose it.
        form.dbc_booking_code->SetKeyValue(dm->GetSysParamInt(QStringLiteral("ncar_from_stock_to_asset_main_book_id")));
        // Hidden but already filled above, so the field marked as required is not empty when
        // write_data checks the form. The fixed-asset procedure is not sent this code.
        form.dbc_booking_code->setVisible(false);
        form.Label28->setVisible(false);
    }
    return form.exec() == QDialog::Accepted;
}
