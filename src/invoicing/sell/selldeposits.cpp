// The sales invoice's deposit page ("Kapcsolódó előleg számlák"): the deposit invoices
// offset on the invoice, each a line of type 20 on the temporary voucher holding the
// offset as a positive amount (the invoice takes it off when it is written). Lines are
// added through the invoice header search, changed through the deposit amount dialog
// (never above what the deposit holds) and removed.

#include "invoicing/sell/sellform.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "invoicing/core/selltotals.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/items/sellitemeditors.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/tempvoucherrecords.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using qiro::Decimal;
namespace inv = qiro::invoicing;

// Builds the page with a query that has no SQL yet. qelo_refresh fills it from the voucher and
// showIssuedDeposits from a server reply, so the field names used by the columns have to occur in
// both.
void Tsell_frm::buildDepositPage()
{
    TS_deposit = new QWidget(pages);
    TS_deposit->setObjectName(QStringLiteral("TS_deposit"));
    q_e_item = std::make_unique<TZRpcClientDBQuery>();
    q_e_item->Name = QStringLiteral("q_e_item");
    q_e_item->SetOwner(this);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q_e_item->SetSession(dm->GetAppSession());
    ds_e_item = std::make_unique<TDataSource>();
    ds_e_item->SetDataSet(q_e_item.get());
    grid_deposit = new TZcxGrid(TS_deposit);
    grid_deposit->setObjectName(QStringLiteral("grid_deposit"));
    tv_deposit = qiro::masterdata::CreateRegisterView(
        grid_deposit,
        {{.field = QStringLiteral("FILING_PREFIX"), .caption = GetLangText(1003132, QStringLiteral("Számla szám")),
          .sorted = true},
         {.field = QStringLiteral("PERFORM_DATE"), .caption = QStringLiteral("Telj.dátum")},
         {.field = QStringLiteral("ORDER_NO"), .caption = QStringLiteral("Rendelésszám")},
         {.field = QStringLiteral("BRUTTO"), .caption = QStringLiteral("Számla végösszeg"),
          .displayFormat = QStringLiteral(",##0.00;-,##0.00")},
         {.field = QStringLiteral("PAIDVALUE"), .caption = QStringLiteral("Fizetet"),
          .displayFormat = QStringLiteral(",##0.00;-,##0.00")}},
        ds_e_item.get());
    b_new_eloleg = inv::NewButton(TS_deposit, "b_new_eloleg", 0, "Új tétel");
    b_del_eloleg = inv::NewButton(TS_deposit, "b_del_eloleg", 1003923, "Delete");
    b_mod_eloleg = inv::NewButton(TS_deposit, "b_mod_eloleg", 2050022, "Modify");
    b_deposit_cancel = inv::NewButton(TS_deposit, "b_deposit_cancel", 1000583, "&Mégsem");
    // They stay disabled until updateDepositButtons finds that deposits may be changed.
    for (QPushButton *b : {b_new_eloleg, b_del_eloleg, b_mod_eloleg})
        b->setEnabled(false);
    // These two fields only repeat sums kept elsewhere; showDepositTotals fills them.
    ne_brutto_1 = new QLineEdit(TS_deposit);
    ne_brutto_1->setObjectName(QStringLiteral("ne_brutto_1"));
    ne_deposit_1 = new QLineEdit(TS_deposit);
    ne_deposit_1->setObjectName(QStringLiteral("ne_deposit_1"));
    for (QLineEdit *e : {ne_brutto_1, ne_deposit_1}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    auto *sums = new QGroupBox(QStringLiteral("Tételek összesen"), TS_deposit);
    auto *sumLayout = new QFormLayout(sums);
    sumLayout->addRow(QStringLiteral("Bill brutto"), ne_brutto_1);
    sumLayout->addRow(QStringLiteral("Összes előleg"), ne_deposit_1);
    auto *side = new QVBoxLayout;
    for (QPushButton *b : {b_new_eloleg, b_mod_eloleg, b_del_eloleg, b_deposit_cancel})
        side->addWidget(b);
    side->addWidget(sums);
    side->addStretch(1);
    auto *layout = new QHBoxLayout(TS_deposit);
    layout->addWidget(grid_deposit, 1);
    layout->addLayout(side);
    pages->addTab(TS_deposit, QStringLiteral("Kapcsolódó előleg számlák"));

    connect(b_new_eloleg, &QPushButton::clicked, this, [this] { b_new_elolegClick(); });
    connect(b_mod_eloleg, &QPushButton::clicked, this, [this] { b_mod_elolegClick(); });
    connect(b_del_eloleg, &QPushButton::clicked, this, [this] { b_del_elolegClick(); });
    connect(b_deposit_cancel, &QPushButton::clicked, this, [this] { pages->setCurrentIndex(0); });
    connect(tv_deposit, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) { q_e_itemAfterScroll(); });
}

// The enabled state of b_new_eloleg doubles as the stored decision: q_e_itemAfterScroll and
// b_dep_invClick read it from the button. It therefore has to be set before q_e_itemAfterScroll is
// called.
void Tsell_frm::updateDepositButtons()
{
    const bool allowed = deposits_enabled && items_editable && head_editable && !head_final;
    b_dep_inv->setEnabled(allowed);
    b_new_eloleg->setEnabled(allowed);
    q_e_itemAfterScroll();
}

void Tsell_frm::q_e_itemAfterScroll()
{
    // Modify and Delete address a line by its TEMP_ID. A row without one reads as 0 and so cannot
    // be changed.
    const bool row = q_e_item->Active() && tv_deposit->FocusedRowIndex() >= 0 && depositValue("TEMP_ID").toInt() > 0;
    b_mod_eloleg->setEnabled(items_editable && b_new_eloleg->isEnabled() && row);
    b_del_eloleg->setEnabled(items_editable && b_new_eloleg->isEnabled() && row);
}

// Goes from the view's row to the dataset's record, since the grid is sorted by FILING_PREFIX. A
// missing row or field gives an invalid QVariant; its TEMP_ID then converts to 0, which stops the
// Modify and Delete handlers.
QVariant Tsell_frm::depositValue(const char *field) const
{
    const int row = tv_deposit->FocusedRowIndex();
    const int p = row >= 0 ? tv_deposit->RowPosition(row) : -1;
    const TField *f = q_e_item->Active() ? q_e_item->FindField(QString::fromLatin1(field)) : nullptr;
    return p >= 0 && f ? q_e_item->ValueAt(p, f) : QVariant();
}

// Reloads the voucher's deposit lines and brings the totals, the split, the limit check and the
// buttons in line with them, in this order. Callers that have changed lines pass resplit as true.
void Tsell_frm::qelo_refresh(int headId, bool resplit)
{
    // The old state must be taken before Close and before deposit_sum is reset. A query that was
    // not open counts as no lines and a sum of zero, so a first load that brings lines is seen as
    // a change.
    const int oldCount = q_e_item->Active() ? q_e_item->RecordCount() : 0;
    const Decimal oldTotal = q_e_item->Active() ? deposit_sum : Decimal();
    const int current = q_e_item->Active() ? depositValue("TEMP_ID").toInt() : 0;
    q_e_item->Close();
    deposit_sum = Decimal();
    if (headId > 0) {
        // The voucher holds the offset as positive, while the list shows it as a deduction:
        // curr_netto 100 and curr_vat 27 give a BRUTTO of -127. deposit_sum is therefore negative
        // for ordinary offsets, and code comparing it with other amounts has to mind the sign.
        q_e_item->SetSql(QStringList{
            QStringLiteral("select t.temp_id, t.item_no, t.description, t.tax_id, t.tax_rate, t.rate, t.arv_id, "
                           "t.from_id1, t.original_id, t.original_inv_id, t.deposit_id, t.curr_netto, t.curr_vat, "
                           "-t.curr_netto inv_value, -t.curr_vat tax_value, -(t.curr_netto + t.curr_vat) brutto, "
                           "i.filing_prefix, i.perform_date, i.order_no, paidvalue_curr(i.inv_id) paidvalue"),
            QStringLiteral("from move_temp_item t, invoice i"),
            QStringLiteral("where t.temp_head_id = :headid and t.temptype_id = 20 and t.deleted is null and "
                           "i.inv_id = t.deposit_id"),
            QStringLiteral("order by i.filing_prefix")});
        qiro::masterdata::SetRegisterParam(*q_e_item, QStringLiteral("headid"), headId);
        q_e_item->Open();
        const TField *brutto = q_e_item->FindField(QStringLiteral("BRUTTO"));
        // Summed as Decimal, so the comparison with the old total below is not upset by binary
        // rounding.
        for (int p = 0; brutto && p < q_e_item->RecordCount(); ++p)
            deposit_sum += Decimal::FromVariant(q_e_item->ValueAt(p, brutto));
        const TField *id = q_e_item->FindField(QStringLiteral("TEMP_ID"));
        // The focused line is found again by TEMP_ID, because its position can differ after the
        // reload. A deleted line matches nothing, and the focus stays where the view put it.
        for (int row = 0; id && row < tv_deposit->RowCount(); ++row)
            if (q_e_item->ValueAt(tv_deposit->RowPosition(row), id).toInt() == current)
                tv_deposit->SetFocusedRowIndex(row);
    }
    showDepositTotals();
    // The split runs on the server and rereads the items, so it is left out when neither the
    // number of lines nor their sum has changed; deposit_split then keeps its value.
    if (resplit && (q_e_item->RecordCount() != oldCount || deposit_sum != oldTotal))
        deposit_split = split_deposit_temp();
    // The answer is not used: the call is made for its warning, and the lines stay as entered.
    depositOffsetFits();
    q_e_itemAfterScroll();
}

// Shows the deposits of an invoice already issued, read from the server instead of a voucher. It
// fills the same dataset and sum as qelo_refresh, but there is no voucher to split and the limit
// is not checked again.
void Tsell_frm::showIssuedDeposits(int invoiceId)
{
    q_e_item->Close();
    q_e_item->LoadJsonResult(session()->Call(QStringLiteral("InvoiceDocument.get_deposit_items"), {invoiceId}));
    deposit_sum = Decimal();
    const TField *brutto = q_e_item->FindField(QStringLiteral("BRUTTO"));
    for (int p = 0; brutto && p < q_e_item->RecordCount(); ++p)
        deposit_sum += Decimal::FromVariant(q_e_item->ValueAt(p, brutto));
    showDepositTotals();
    ne_deposit->show();
    pages->setTabVisible(pages->indexOf(TS_deposit), true);
    q_e_itemAfterScroll();
}

// Compares sizes and not signed values, since deposit_sum is normally negative: -127 against a
// gross of 127 fits, -200 does not. It changes nothing, so reducing the offset is left to the
// user.
bool Tsell_frm::depositOffsetFits()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module this limit is skipped, but the comparison below still applies.
    if (dm && !dm->CheckDepositOffsetNavLimit(totals.gross.ToDouble(), deposit_sum.ToDouble()))
        return false;
    // Without online reporting the offset may not exceed the invoice either: it would use
    // up deposit this invoice does not settle, and the payable would turn negative.
    if (deposit_sum.Abs() <= totals.gross.Abs())
        return true;
    AppMessageDlg(GetLangText(0, QStringLiteral("A beszámítás értéke nagyobb, mint a számlaérték.")) +
                      QLatin1Char('\n') + GetLangText(0, QStringLiteral("Csökkentse a beszámított előleg értékét!")),
                  mtWarning, mbOK);
    return false;
}

void Tsell_frm::showDepositTotals()
{
    ne_deposit_1->setText(SellMoney(deposit_sum, currency_decimals));
    ne_deposit->setText(ne_deposit_1->text());
    // The text is copied and not calculated anew, so ne_brutto has to be up to date before this
    // method runs.
    ne_brutto_1->setText(ne_brutto->text());
}

// Has the server split the voucher by its deposits and tells whether it did. A voucher that
// changes an issued invoice, known by invoice_id, is never split here.
bool Tsell_frm::split_deposit_temp()
{
    if (invoice_id > 0 || temp_head_id <= 0)
        return false;
    const int answer = session()->Call(QStringLiteral("stock.split_deposit_temp"), {temp_head_id}).toInt();
    if (answer <= 0)
        return false;
    // The call worked on the voucher in the database, so the items on the form are stale until
    // they are read again.
    qmem_reread(temp_head_id);
    return true;
}

void Tsell_frm::b_dep_invClick()
{
    pages->setCurrentWidget(TS_deposit);
    // Where adding is not allowed, the button still leads to the page, for viewing only.
    if (b_new_eloleg->isEnabled()) {
        b_new_elolegClick();
        tv_deposit->setFocus();
    }
}

void Tsell_frm::b_new_elolegClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || customer_id <= 0)
        return;
    // Deposit lines hang on the voucher's id, so a voucher must exist first, and pending head
    // changes are written before the lines are added. If the head cannot be saved, no line is
    // added.
    if (temp_head_id <= 0 || head_touched) {
        if (!new_head())
            return;
    }
    if (dm->AddDepositSettlementItems(this, customer_id, cdb_currency->currentData().toInt(), temp_head_id, 0))
        qelo_refresh(temp_head_id, true);
}

void Tsell_frm::b_mod_elolegClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int tempId = depositValue("TEMP_ID").toInt();
    if (!dm || tempId <= 0)
        return;
    // BRUTTO is negative in the list, so the dialog gets it with the sign turned: -127 is offered
    // as 127. For the same reason old and new amount are compared by size, and an unchanged one
    // writes nothing.
    const Decimal old = Decimal::FromVariant(depositValue("BRUTTO"));
    const Decimal amount = AskDepositAmount(this, depositValue("FILING_PREFIX").toString(), -old);
    if (amount.Abs() == old.Abs())
        return;
    // The rate comes from the deposit line itself. At 27 percent, a new gross of 254 splits into
    // 200 net and 54 tax.
    const Decimal taxRate = Decimal::FromVariant(depositValue("TAX_RATE"));
    // The offset is kept positive on the voucher: split the new gross by the deposit's rate.
    const inv::TDepositSplit split = inv::SplitDepositGross(
        amount, taxRate, currency_decimals, Decimal::FromString(ne_rate->text()),
        Decimal::FromVariant(depositValue("RATE")), dm->DefaultCurrencyData().currency_decimal,
        dm->GetSysParamFlag(QStringLiteral("inverse_rate")));
    // The write takes a whole item, so what the dialog does not change is copied from the line. A
    // field left out here would be passed on with its default instead of the line's value.
    TMoveTempItem item;
    item.itemNo = depositValue("ITEM_NO").toInt();
    item.quantity = 1;
    item.rate = depositValue("RATE").toDouble();
    item.taxId = depositValue("TAX_ID").toInt();
    item.taxRate = taxRate.ToDouble();
    item.description = depositValue("DESCRIPTION").toString();
    item.arvId = depositValue("ARV_ID").toInt();
    item.fromId1 = depositValue("FROM_ID1").toInt();
    item.originalId = depositValue("ORIGINAL_ID").toInt();
    item.originalInvId = depositValue("ORIGINAL_INV_ID").toInt();
    item.depositId = depositValue("DEPOSIT_ID").toInt();
    item.currNetto = split.net.ToDouble();
    item.currVat = split.vat.ToDouble();
    // With a quantity of 1 the unit price equals the line's net amount, here in the invoice's
    // currency and below in the home currency.
    item.currPrice = item.currNetto;
    item.value = split.homeNet.ToDouble();
    item.taxValue = split.homeVat.ToDouble();
    item.price = item.value;
    int id = tempId;
    // After a failed write nothing is reloaded, and the grid goes on showing the old amount.
    if (dm->WriteMoveTempItem1(id, temp_head_id, inv::kItemDeposit, item))
        qelo_refresh(temp_head_id, true);
}

void Tsell_frm::b_del_elolegClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int tempId = depositValue("TEMP_ID").toInt();
    if (!dm || tempId <= 0)
        return;
    // The second argument tells whether the line carries an ORIGINAL_ID; an empty one reads as 0
    // and gives false. After a deletion the count has dropped, say from 2 to 1, so qelo_refresh
    // splits the voucher again.
    if (dm->DeleteMoveTempItem(tempId, depositValue("ORIGINAL_ID").toInt() != 0))
        qelo_refresh(temp_head_id, true);
}
