// Deposits on the repair order: the customer's and the insurer's drafts offset the
// deposit invoices the customer paid before the repair, as lines of type 20. Each of the
// two drafts has a sheet of its offsets where they are added (the deposit chooser),
// changed in amount (with their VAT split) and removed; after every change the server
// redistributes them over the draft.

#include "repairorder/workform/workform.h"

#include "base/decimal.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "framework/amounts.h"
#include "invoicing/items/sellitemeditors.h"
#include "repairorder/core/invoicingrules.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/tempvoucherrecords.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <QVariant>

#include <initializer_list>

using namespace qiro::repairorder;

// Two parallel sheets are addressed by which (0 or 1), while their kind (1 for the customer, 4 for
// the insurer) indexes the payer sheets and the drafts in m_state; the two numbers must not be
// mixed. Adding, changing or deleting an offset writes to the draft through the data module and,
// on success, calls qelo_refresh with split on. That reloads the list, compares it with what stood
// before, and lets split_deposit_temp redistribute the offsets and reload the payer sheet.
// ApplyDepositButtons runs last and derives the buttons from the draft and the current row.
void Tworkform_frm::BuildDepositSheets()
{
    // The position of a row in this table is the which that every handler receives. The names
    // become object names, so each has to stay unique to its sheet.
    static const struct
    {
        int kind;
        const char *page, *grid, *bill, *total, *open, *add, *modify, *remove, *cancel;
    } kSheets[] = {{1, "ts_custpay_deposit", "gd_custpay_deposit", "ne_custpay_brutto_dep", "ne_custpay_deposit_1",
                    "b_custpay_dep_inv", "b_new_custpay_eloleg", "b_mod_custpay_eloleg", "b_del_custpay_eloleg",
                    "b_custpay_deposit_cancel"},
                   {4, "ts_inspay_deposit", "gd_inspay_deposit", "ne_inspay_brutto_dep", "ne_inspay_deposit_1",
                    "b_inspay_dep_inv", "b_new_inspay_eloleg", "b_mod_inspay_eloleg", "b_del_inspay_eloleg",
                    "b_inspay_deposit_cancel"}};
    for (int which = 0; which < 2; ++which) {
        const auto &def = kSheets[which];
        TDepositSheetView &d = m_depositSheets[which];
        d.kind = def.kind;
        d.page = WfMake<QWidget>(pg_jobs_to_inv, def.page);
        pg_jobs_to_inv->addTab(d.page, WfText(2212702, "Kapcsolódó előleg számlák"));
        // The form owns the dataset and its source through the unique pointers; the view only
        // borrows the raw pointer, so the slot must not be reset while the sheet is in use.
        m_depositOffsets[which] = std::make_unique<TZRpcClientDBDataset>();
        d.offsets = m_depositOffsets[which].get();
        m_depositSources[which] = std::make_unique<TDataSource>();
        m_depositSources[which]->SetDataSet(d.offsets);
        auto *layout = new QHBoxLayout(d.page);
        d.grid = WfGrid(d.page, def.grid, m_depositSources[which].get(),
                        {{"FILING_PREFIX", WfText(2212703, "Számla szám")},
                         {"PERFORM_DATE", WfText(2212704, "Telj.dátum")},
                         {"ORDER_NO", WfText(2212705, "Rendelésszám")},
                         {"BRUTTO", WfText(2212706, "Számla végösszeg")},
                         {"PAIDVALUE", WfText(2212707, "Fizetet")}});
        layout->addWidget(d.grid, 1);
        auto *side = new QVBoxLayout;
        const auto button = [&](const char *name, const QString &caption) {
            auto *b = new TZButton(caption, d.page);
            b->setObjectName(QLatin1String(name));
            b->setAutoDefault(false);
            side->addWidget(b);
            return b;
        };
        d.newButton = button(def.add, WfText(2212708, "New itm"));
        d.modifyButton = button(def.modify, WfText(1000033, "Modify"));
        d.deleteButton = button(def.remove, WfText(1000034, "Delete"));
        d.cancelButton = button(def.cancel, WfText(2212709, "Cancel"));
        auto *sums = new QGridLayout;
        const auto amount = [&](const char *name, const QString &caption, int row) {
            auto *edit = WfMake<TZCustomNumEdit>(d.page, name);
            edit->SetDecimalPlaces(2);
            // The two sums are only shown. The total is set by qelo_refresh and the bill's gross
            // by ApplyDepositButtons.
            edit->SetReadOnly(true);
            sums->addWidget(new QLabel(caption, d.page), row, 0);
            sums->addWidget(edit, row, 1);
            return edit;
        };
        d.billGross = amount(def.bill, WfText(2212710, "Bill brutto"), 0);
        d.depositTotal = amount(def.total, WfText(2212711, "Összes előleg"), 1);
        side->addLayout(sums);
        side->addStretch();
        layout->addLayout(side);
        // "Előleg számla" on the payer sheet opens the offsets with a new one.
        TPayerSheetView &v = m_payerSheets[def.kind];
        // This button lives on the payer sheet, beside printAfterWrite, so the payer sheets have
        // to be built before this method runs.
        d.openButton = new TZButton(WfText(1003691, "Előleg számla"), v.page);
        d.openButton->setObjectName(QLatin1String(def.open));
        d.openButton->setAutoDefault(false);
        v.printAfterWrite->parentWidget()->layout()->addWidget(d.openButton);
        // The handlers capture which by value because they run long after the loop has ended.
        connect(d.openButton, &QPushButton::clicked, this, [this, which] { DepositOpenClick(which); });
        connect(d.newButton, &QPushButton::clicked, this, [this, which] { DepositNewClick(which); });
        connect(d.modifyButton, &QPushButton::clicked, this, [this, which] { b_mod_elolegClick(which); });
        connect(d.deleteButton, &QPushButton::clicked, this, [this, which] { DepositDeleteClick(which); });
        connect(d.cancelButton, &QPushButton::clicked, this, [this, which] { DepositCancelClick(which); });
        // The selection model belongs to the model the grid has now. Giving the grid another model
        // later would create a new selection model, and this connection would no longer follow the
        // current row.
        connect(d.grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, which] { ApplyDepositButtons(which); });
        ApplyDepositButtons(which);
    }
    // Showing an offsets sheet reads its offsets. Each sheet's related deposits are offered
    // beside it alone (they are reached from their own sheet), so the page stands once.
    const auto offerOwnDeposits = [this] {
        // With the insurer's payer sheet in front, only the insurer's deposit page has a tab. The
        // page in front always passes its own test, so this never hides the tab the user is on.
        const QWidget *now = pg_jobs_to_inv->currentWidget();
        for (const TDepositSheetView &d : m_depositSheets)
            pg_jobs_to_inv->setTabVisible(pg_jobs_to_inv->indexOf(d.page),
                                          now == d.page || now == m_payerSheets[d.kind].page);
    };
    // The tabs are arranged first, then the offsets of the page in front are read. Merely looking
    // at a sheet passes false, so it does not set off a redistribution.
    connect(pg_jobs_to_inv, &QTabWidget::currentChanged, this, [this, offerOwnDeposits] {
        offerOwnDeposits();
        for (int which = 0; which < 2; ++which)
            if (!m_state.loading && pg_jobs_to_inv->currentWidget() == m_depositSheets[which].page)
                qelo_refresh(which, false);
    });
    // Called once by hand because no page change has been reported yet, and both deposit tabs
    // would show until the first one.
    offerOwnDeposits();
}

// Called when the current row changes and at the end of each refresh, so it must not reload
// anything itself.
void Tworkform_frm::ApplyDepositButtons(int which)
{
    TDepositSheetView &d = m_depositSheets[which];
    const int head = m_state.sheets[d.kind].tempHeadId;
    // A cash-register receipt of the customer offsets no deposit.
    const bool open = m_state.modify && !m_state.reversalMode && head > 0 &&
                      WfHasRows(m_payerSheets[d.kind].items) && !(d.kind == 1 && m_receipt.on);
    // Opening and adding need a draft that exists and has lines, since an offset has to be taken
    // off something.
    d.openButton->setEnabled(open);
    d.newButton->setEnabled(open);
    // Changing and deleting need a current offset; an empty list gives TEMP_ID 0 and turns both
    // off.
    const bool row = WfField(d.offsets, "TEMP_ID").toInt() > 0;
    d.modifyButton->setEnabled(row);
    d.deleteButton->setEnabled(row);
    d.billGross->SetValue(SheetTotalsOf(d.kind).gross[3]);
}

void Tworkform_frm::qelo_refresh(int which, bool split)
{
    TDepositSheetView &d = m_depositSheets[which];
    const int head = m_state.sheets[d.kind].tempHeadId;
    // Count, total and current row are taken before Close(), as they are compared or restored
    // after the reload.
    const int countBefore = WfHasRows(d.offsets) ? d.offsets->RecordCount() : 0;
    const double totalBefore = d.depositTotal->Value();
    const int current = WfField(d.offsets, "TEMP_ID").toInt();
    // The list is closed even when there is no draft. With head 0 it stays empty and the total
    // becomes 0, so the offsets of an earlier draft do not linger.
    d.offsets->Close();
    if (head > 0)
        d.offsets->LoadJsonResult(WfCall(QStringLiteral("service.wkf_deposit_invoices"), {head}));
    // The customer's currency stays while offsets are listed.
    m_payerSheets[1].currency->SetSoftDisabled(WfHasRows(d.offsets));
    // Summed as decimals so that many small amounts do not build up the rounding error of doubles,
    // which would also disturb the comparison with the earlier total.
    qiro::Decimal total;
    const TField *gross = WfHasRows(d.offsets) ? d.offsets->FindField(QStringLiteral("BRUTTO")) : nullptr;
    for (int r = 0; gross && r < d.offsets->RecordCount(); ++r)
        total += qiro::Decimal::FromDouble(d.offsets->ValueAt(r, gross).toDouble());
    d.depositTotal->SetValue(total.ToDouble());
    // The payer sheet shows what its deposit sheet offsets.
    if (TZCustomNumEdit *shown = m_payerSheets[d.kind].deposit) {
        // The amount is filled in by code, so loading is raised to let handlers that test it
        // ignore the change. The earlier value comes back at the end of the block, even if it was
        // already true.
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        shown->SetValue(total.ToDouble());
    }
    // Finds the row the user was on by its id, since positions shift when an offset is added or
    // removed.
    if (current > 0 && WfHasRows(d.offsets))
        d.offsets->Locate(QStringLiteral("TEMP_ID"), current, 0);
    const int countAfter = WfHasRows(d.offsets) ? d.offsets->RecordCount() : 0;
    // Both count and total are compared because either can change alone. Two offsets of -100 and
    // -50 changed to -100 and -30 keep the count at 2 but move the total from -150 to -130, which
    // still calls for a new split.
    if (split && (countAfter != countBefore || d.depositTotal->Value() != totalBefore))
        split_deposit_temp(head);
    // Has to come before the limit check, because it sets the bill's gross that the check reads.
    ApplyDepositButtons(which);
    // Online reporting takes no offset above the invoice: said here, refused when writing.
    if (Tdata_mod *dm = WfDm(); dm && head > 0)
        dm->CheckDepositOffsetNavLimit(d.billGross->Value(), d.depositTotal->Value());
}

namespace {

// A column of the customer sheet's chosen currency in the currency list, by the first of
// the names that the list has; null where the list or the value is missing.
QVariant wdCurrencyColumn(const TZDBLookupComboBox *currency, std::initializer_list<const char *> names)
{
    TDataSet *currencies = currency && currency->ListSource() ? currency->ListSource()->DataSet() : nullptr;
    if (!WfHasRows(currencies))
        return QVariant();
    const TField *key = currencies->FindField(currency->KeyField());
    // The names are tried in the order given and the first column found wins, even if its value
    // turns out to be null.
    const TField *column = nullptr;
    for (const char *name : names)
        if (!column)
            column = currencies->FindField(QLatin1String(name));
    // Without a chosen currency the key is 0, and unless a row has that key the result is null.
    const int chosen = currency->KeyValue().toInt();
    for (int r = 0; key && column && r < currencies->RecordCount(); ++r)
        if (currencies->ValueAt(r, key).toInt() == chosen)
            return currencies->ValueAt(r, column);
    return QVariant();
}

} // namespace

// Falls back step by step: the chosen currency's decimals, then the data module's amount decimals,
// then 2 when there is no data module.
int Tworkform_frm::CustomerCurrencyDecimals() const
{
    const QVariant decimals = wdCurrencyColumn(m_payerSheets[1].currency, {"curr_decimal", "dec"});
    if (!decimals.isNull())
        return decimals.toInt();
    Tdata_mod *dm = WfDm();
    return dm ? dm->AmountDecimals() : 2;
}

// A null result means that the decimals are not known, which the caller can tell from a real 0.
QVariant Tworkform_frm::CustomerCurrencyTaxDecimals() const
{
    const QVariant decimals = wdCurrencyColumn(m_payerSheets[1].currency, {"curr_tax_decimal"});
    if (!decimals.isNull())
        return decimals;
    Tdata_mod *dm = WfDm();
    const int currency = m_payerSheets[1].currency ? m_payerSheets[1].currency->KeyValue().toInt() : 0;
    // The home currency's tax decimals are used only when it is the chosen one; for another
    // currency they would be a guess.
    return dm && currency > 0 && currency == dm->DefaultCurrencyData().currency_id
               ? QVariant(dm->DefaultCurrencyData().currency_tax_decimal)
               : QVariant();
}

bool Tworkform_frm::split_deposit_temp(int headId)
{
    // Any result of 0 or less counts as nothing redistributed, and the payer sheet is then left as
    // it is.
    if (headId <= 0 || WfCall(QStringLiteral("stock.split_deposit_temp"), {headId}).toInt() <= 0)
        return false;
    // The sheet is found from the draft's id: a match with the insurer's draft gives 4, anything
    // else gives 1.
    const int kind = headId == m_state.sheets[4].tempHeadId ? 4 : 1;
    // The lines are closed before the refresh because the server has just changed them and the
    // loaded ones are out of date.
    m_payerSheets[kind].items->Close();
    RefreshPayerSheet(kind, false);
    return true;
}

void Tworkform_frm::DepositOpenClick(int which)
{
    pg_jobs_to_inv->setCurrentWidget(m_depositSheets[which].page);
    // Changing the page reads the offsets only if the page really changes and nothing is loading,
    // so they are read here in any case. The chooser below needs a current list, because the
    // refresh after it compares the new count and total with this one.
    qelo_refresh(which, false);
    btn_szamlaz->setEnabled(m_state.modify && m_commandStates.generateBills);
    make_inv_button_enable();
    DepositNewClick(which);
    // Set last, so that the focus ends in the list after the chooser has closed.
    m_depositSheets[which].grid->setFocus();
}

void Tworkform_frm::DepositNewClick(int which)
{
    Tdata_mod *dm = WfDm();
    TDepositSheetView &d = m_depositSheets[which];
    const int head = m_state.sheets[d.kind].tempHeadId;
    if (!dm || head <= 0)
        return;
    // The customer's deposits are sought in the currency chosen on the sheet. The insurer's draft,
    // or a customer sheet without a currency, uses the home currency.
    const int currency = d.kind == 1 && m_payerSheets[1].currency->KeyValue().toInt() > 0
                             ? m_payerSheets[1].currency->KeyValue().toInt()
                             : dm->DefaultCurrencyData().currency_id;
    // The insurer's draft is paid by the insurer: its deposits are searched among the
    // insurer's invoices, as the deposit count before billing counts them.
    const int insurer = ce_insurance ? ce_insurance->CustomValue().toInt() : 0;
    // While no insurer is chosen, the insurer's sheet searches among the payer's invoices.
    const int partner = d.kind == 4 && insurer > 0 ? insurer : m_state.payerId;
    if (dm->AddDepositSettlementItems(this, partner, currency, head, m_state.workOrderId))
        qelo_refresh(which, true);
}

void Tworkform_frm::b_mod_elolegClick(int which)
{
    Tdata_mod *dm = WfDm();
    TDepositSheetView &d = m_depositSheets[which];
    const int tempId = WfField(d.offsets, "TEMP_ID").toInt();
    if (!dm || tempId <= 0)
        return;
    const qiro::Decimal current = qiro::Decimal::FromDouble(WfField(d.offsets, "BRUTTO").toDouble());
    // Offsets stand on the draft as negative amounts, so the sign is turned for the question: -254
    // is offered as 254.
    const qiro::Decimal entered = AskDepositAmount(this, d.modifyButton->text(), -current);
    // The sign of the entry does not matter, only its size: 254 and -254 mean the same deposit. An
    // unchanged size ends here without writing or redistributing.
    const qiro::Decimal magnitude = entered < qiro::Decimal() ? -entered : entered;
    const qiro::Decimal before = current < qiro::Decimal() ? -current : current;
    if (magnitude == before)
        return;
    // The customer's offsets are in the sheet's currency, the insurer's in the home one.
    const int decimals = d.kind == 1 ? CustomerCurrencyDecimals() : dm->AmountDecimals();
    const double taxRate = WfField(d.offsets, "TAX_RATE").toDouble();
    const TDepositSplit split =
        DepositVatSplit(magnitude.ToDouble(), taxRate, WfField(d.offsets, "TAXCONSTANS").toDouble(), decimals);
    const double rate = WfField(d.offsets, "rate").toDouble();
    // The sheet's rate only decides whether to convert; the conversion itself uses the rate stored
    // with the offset. At a rate of 1, and on the insurer's sheet, the home amounts equal the
    // currency amounts.
    const bool converted = d.kind == 1 && m_payerSheets[1].rate->Value() != 1;
    const auto home = [&](double v) {
        return converted ? Tdata_mod::RoundDecimals(dm->AmountDecimals(), ConvertFromCurrency(v, rate)) : v;
    };
    // The offset keeps the sign it has on the draft: the chooser writes what it takes off
    // as it stands, so turning it round would have the invoice charge the deposit again.
    const double sign = current < qiro::Decimal() ? -1 : 1;
    TMoveTempItem item;
    item.description = WfField(d.offsets, "FILING_PREFIX").toString();
    // With a quantity of 1 the price equals the net value, so both prices are copied from the net
    // amounts.
    item.quantity = 1;
    item.rate = rate;
    item.currNetto = sign * split.net;
    item.currVat = sign * split.vat;
    item.currPrice = item.currNetto;
    item.value = sign * home(split.net);
    item.taxValue = sign * home(split.vat);
    item.price = item.value;
    item.taxRate = taxRate;
    item.taxId = WfField(d.offsets, "TAX_ID").toInt();
    item.depositId = WfField(d.offsets, "deposit_id").toInt();
    item.currDecimal = decimals;
    // The offset's own TEMP_ID is passed with line type 20, in a copy the call can write to. The
    // list is refreshed only if the write reports success.
    int id = tempId;
    if (dm->WriteMoveTempItem1(id, m_state.sheets[d.kind].tempHeadId, 20, item))
        qelo_refresh(which, true);
}

void Tworkform_frm::DepositDeleteClick(int which)
{
    Tdata_mod *dm = WfDm();
    const int tempId = WfField(m_depositSheets[which].offsets, "TEMP_ID").toInt();
    // The tests run from left to right, so without a data module or a current offset no delete is
    // attempted.
    if (dm && tempId > 0 && dm->DeleteMoveTempItem(tempId, false))
        qelo_refresh(which, true);
}

// Returns to the payer sheet and undoes nothing: additions, changes and deletions were already
// written when they were made. The invoicing button is set again, as it is on the way in.
void Tworkform_frm::DepositCancelClick(int which)
{
    pg_jobs_to_inv->setCurrentWidget(m_payerSheets[m_depositSheets[which].kind].page);
    btn_szamlaz->setEnabled(m_state.modify && m_commandStates.generateBills);
    make_inv_button_enable();
}
