// The sales invoice's fee switches: the marketing discount, checked by the server when it
// is ticked, and the urgency surcharge with its percentage; both go with the invoice's
// write. The one-sum head discount's setting check lives here too.

#include "invoicing/sell/sellform.h"

#include "base/langtext.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/core/selltotals.h"
#include "base/numbertext.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopedValueRollback>

using qiro::Decimal;
namespace inv = qiro::invoicing;

// Runs from the constructor once the invoice data group has its grid: the group is found by its
// object name and the fee row is appended below the rows already there. The two rights act
// differently: without the marketing right that box is hidden, without the surcharge right its box
// stays in sight but disabled. write_move_temp sends a flag just for a box that is both visible
// and ticked.
void Tsell_frm::buildFeeSwitches()
{
    QWidget *data = findChild<QWidget *>(QStringLiteral("GroupBox4"));
    chk_marketing_discount = new QCheckBox(GetLangText(0, QStringLiteral("Marketing kedvezmény")), data);
    chk_marketing_discount->setObjectName(QStringLiteral("chk_marketing_discount"));
    chk_rust_fee = new QCheckBox(GetLangText(0, QStringLiteral("Sürgősségi felár")), data);
    chk_rust_fee->setObjectName(QStringLiteral("chk_rust_fee"));
    e_rust_fee = new QLineEdit(data);
    e_rust_fee->setObjectName(QStringLiteral("e_rust_fee"));
    e_rust_fee->setReadOnly(true);
    e_rust_fee->setMaximumWidth(70);
    e_rust_fee->setAlignment(Qt::AlignRight);
    auto *row = new QHBoxLayout;
    row->addWidget(chk_marketing_discount);
    row->addWidget(chk_rust_fee);
    row->addWidget(e_rust_fee);
    row->addStretch(1);
    if (auto *grid = data ? qobject_cast<QGridLayout *>(data->layout()) : nullptr)
        grid->addLayout(row, grid->rowCount(), 0, 1, 4);
    Tdata_mod *dm = Tdata_mod::Instance();
    chk_marketing_discount->setVisible(dm && HasRight(QStringLiteral("marketing_discount"), false));
    chk_rust_fee->setEnabled(dm && HasRight(QStringLiteral("rust_fee"), false));
    // clicked comes from the user's hand and not from setChecked, so form_clear and a refused
    // discount can reset the boxes without running these handlers again.
    connect(chk_marketing_discount, &QCheckBox::clicked, this, [this] { chk_marketing_discountClick(); });
    connect(chk_rust_fee, &QCheckBox::clicked, this, [this] { chk_rust_feeClick(); });
}

// Handed by write_move_temp to the cash desk step as a callback. It acts on a receipt under the CZ
// locality and does nothing otherwise; after the server procedure the lines are read again, which
// also recomputes the totals.
void Tsell_frm::update_paragon_netto()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!is_receipt || !dm || dm->LocalityVersion() != QLatin1String("CZ"))
        return;
    qiro::masterdata::RunRegisterProc(QStringLiteral("UPDATE_PARAGON_NETTO"), {{QStringLiteral("phead"), temp_head_id}});
    qmem_reread(temp_head_id);
}

void Tsell_frm::chk_marketing_discountClick()
{
    if (!chk_marketing_discount->isChecked())
        return;
    // The server checks that the discount's booking title and VAT code are set; a refusal
    // leaves the box unticked.
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("verify_marketing_discount"), {});
    } catch (const std::exception &e) {
        chk_marketing_discount->setChecked(false);
        AppMessageDlg(Tdata_mod::HideSecrets(QString::fromUtf8(e.what())), mtWarning, mbOK);
        return;
    }
    head_touched = true;
}

void Tsell_frm::chk_rust_feeClick()
{
    if (loading)
        return;
    if (qiro::invoicing::ShowRustFee(chk_rust_fee, e_rust_fee))
        head_touched = true;
}

// Called by e_discountExit when a non-zero one-sum discount is left. The setting is looked up for
// the current sale direction and invoice type, and both a booking title and a VAT code above zero
// are needed; the other outputs are not used here. On failure the clerk is told which one is
// missing, the title first when both are, and the discount goes back to 0.
bool Tsell_frm::checkHeadDiscountSetting()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    int book = 0, tax = 0, ksh = 0;
    double value = 0;
    QString account, number, description;
    dm->GetPrefixTaxAndBooking(QStringLiteral("head_discount"), book, tax, ksh, value, account, number, description,
                               false, export_type->currentData().toInt(), inv_type_id);
    if (book > 0 && tax > 0)
        return true;
    AppMessageDlg(GetLangText(1011383, QStringLiteral("A fej engedmény beállítása hiányos!")) + QLatin1Char('\n') +
                      (book <= 0 ? GetLangText(1011384, QStringLiteral("Nincs jogcím megadva!"))
                                 : GetLangText(1008041, QStringLiteral("Nincs ÁFA kód megadva!"))),
                  mtWarning, mbOK);
    const bool saved = loading;
    loading = true;
    e_discount->setText(QStringLiteral("0"));
    loading = saved;
    return false;
}

// Choosing a shipment type marks the head as changed, checks the fee's booking and recomputes the
// totals. With booking title 0 and VAT code 5, for instance, the message names the missing title
// and the box returns to its first entry; with both above zero the choice stands.
void Tsell_frm::dbc_shipment_typeKeyValueChanged()
{
    if (loading)
        return;
    head_touched = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dbc_shipment_type->currentData().toInt() > 0) {
        int book = 0, tax = 0, ksh = 0;
        double value = 0;
        QString account, number, description;
        dm->GetPrefixTaxAndBooking(QStringLiteral("shipment_rezsi"), book, tax, ksh, value, account, number,
                                   description, false, export_type->currentData().toInt(), inv_type_id);
        if (book <= 0 || tax <= 0) {
            // The fee is switched off rather than written without its booking.
            AppMessageDlg(GetLangText(1011419, QStringLiteral("A szállítási rezsi beállítása hiányos!")) +
                              QLatin1Char('\n') +
                              (book <= 0 ? GetLangText(1011384, QStringLiteral("Nincs jogcím megadva!"))
                                         : GetLangText(1008041, QStringLiteral("Nincs ÁFA kód megadva!"))),
                          mtWarning, mbOK);
            // The index change below emits the signal this handler is connected to; with loading
            // set the nested call returns at once, and the totals are recomputed by the refresh at
            // the end.
            const QScopedValueRollback guard(loading, true);
            dbc_shipment_type->setCurrentIndex(0);
        }
    }
    if (q_mem->Active())
        refresh();
}

// Returns true with itemId 0 when no charge applies, so a written line is recognised by its id. A
// charge needs pay kind 3, an invoice type other than 5 and 13, the check_bank_t switch, a booking
// title and a non-zero percent. False means the server's write failed or gave no id.
bool WriteBankCardLine(const TBankCardLineRequest &request, int &itemId)
{
    itemId = 0;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Deposit and correction invoices carry no charge of their own.
    if (!dm || request.tempHeadId <= 0 || request.payKind != 3 || request.invoiceType == 5 ||
        request.invoiceType == 13 || !dm->GetSysParamFlag(QStringLiteral("check_bank_t")))
        return true;
    const Decimal percent = Decimal::FromDouble(dm->GetSysParamFloat(QStringLiteral("default_bank_percent")));
    int book = 0, tax = 0, ksh = 0;
    double taxRate = 0;
    QString account, number, description;
    dm->GetPrefixTaxAndBooking(QStringLiteral("inv_booking_code_bank"), book, tax, ksh, taxRate, account, number,
                               description, false, request.exportType, request.invoiceType);
    if (book <= 0 || percent.IsZero())
        return true;
    const inv::TBankCardCharge charge = inv::ComputeBankCardCharge(
        request.gross, percent, Decimal::FromDouble(taxRate), request.rate,
        dm->GetSysParamFlag(QStringLiteral("inverse_rate")), request.currencyDecimals,
        dm->DefaultCurrencyData().currency_decimal);
    TMoveTempItem item;
    item.itemNo = request.itemNo;
    item.quantity = 1;
    item.qMultiplayer = 1;
    item.arvId = book;
    item.taxId = tax;
    item.taxRate = taxRate;
    item.kshId = ksh;
    item.agentId = request.agentId;
    item.description = description;
    // The charge comes in two currencies: amount and vat fill the curr fields in the invoice
    // currency, homeAmount and homeVat fill price, value and taxValue in the home currency.
    // Quantity is 1, so price and value are equal.
    item.currPrice = item.currNetto = charge.amount.ToDouble();
    item.currVat = charge.vat.ToDouble();
    item.price = item.value = charge.homeAmount.ToDouble();
    item.taxValue = charge.homeVat.ToDouble();
    item.rate = request.rate.ToDouble();
    item.currDecimal = request.currencyDecimals;
    return dm->WriteMoveTempItem1(itemId, request.tempHeadId, inv::kItemNonArticle, item) && itemId > 0;
}

// Gathers the request from the form's fields. The pay kind is the PTYPE_TYPE column of the pay
// type's row and not its id, and the charge is taken on the gross total plus the deposit sum, as
// in the credit limit check.
bool Tsell_frm::write_bcarditem()
{
    TBankCardLineRequest request;
    request.tempHeadId = temp_head_id;
    request.payKind = cdb_paytype->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("PTYPE_TYPE")).toInt();
    request.invoiceType = inv_type_id;
    request.exportType = export_type->currentData().toInt();
    request.itemNo = Tdata_mod::MaxItemNo(q_mem.get()) + 1;
    request.gross = totals.gross + depositTotal();
    request.rate = Decimal::FromString(ne_rate->text());
    request.currencyDecimals = currency_decimals;
    int id = 0;
    if (!WriteBankCardLine(request, id))
        return false;
    // Taken back with the other computed lines when the write is refused.
    if (id > 0)
        computed_item_ids << id;
    return true;
}
