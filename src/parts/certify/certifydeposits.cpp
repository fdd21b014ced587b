// The deposit page of the supplier invoice window: earlier deposit invoices of the
// supplier deducted on this invoice, each a temporary line of type 20 that carries the
// deposit invoice, written to the temporary voucher as soon as it is added, changed or
// removed.

#include "parts/certify/certifyform.h"

#include "base/decimal.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "framework/amounts.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/search/billheadersearch.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/core/certifyamounts.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/tempvoucherrecords.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using qiro::Decimal;
namespace inv = qiro::invoicing;
using namespace qiro::masterdata;

namespace {

QString cdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Gives an invalid QVariant for a null or closed dataset, an unknown field or a position out of
// range. Callers rely on this: with no focused row, TEMP_ID converts to 0 and the row counts as
// not changeable.
QVariant cdValue(const TDataSet *rows, int position, const char *field)
{
    const TField *f = rows && rows->Active() ? rows->FindField(QString::fromLatin1(field)) : nullptr;
    return f && position >= 0 && position < rows->RecordCount() ? rows->ValueAt(position, f) : QVariant();
}

// A currency amount in the home currency at the rate, at the home currency's decimals.
Decimal cdHome(const Decimal &amount, const Decimal &rate, int homeDecimals)
{
    // A rate of 1 or a missing (zero) rate hands the amount back as it is, without rounding; only
    // converted amounts are rounded to homeDecimals.
    if (rate == Decimal(1) || rate.IsZero())
        return amount;
    return Decimal::FromDouble(ConvertFromCurrency(amount.ToDouble(), rate.ToDouble())).Rounded(homeDecimals);
}

} // namespace

// Builds the page and the deposit controls of the window itself. ne_brutto must exist before this
// runs, because its textChanged signal is connected here. The page is not added to pg_1 here, and
// the window's own deposit controls are not put into a layout.
void TCertify_frm::createDepositPage()
{
    m_deposits = std::make_unique<TZRpcClientDBDataset>();
    m_depositSource = std::make_unique<TDataSource>();
    m_depositSource->SetDataSet(m_deposits.get());
    ts_eloleg = new QWidget(this);
    ts_eloleg->setObjectName(QStringLiteral("ts_eloleg"));
    tv_eloleg = PartsListGrid(ts_eloleg, "tv_eloleg", m_depositSource.get(),
                              {{"FILING_NUMBER", 0, "Iktatószám"},
                               {"FILING_PREFIX", 0, "Számla szám"},
                               {"PERFORM_DATE", 0, "Telj.dátum"},
                               {"TAX_RATE", 0, "ÁFA %"},
                               {"TAX_NAME", 0, "ÁFA kód megnevezése"},
                               {"INV_VALUE", 0, "Nettó érték"},
                               {"TAX_VALUE", 0, "ÁFA érték"},
                               {"BRUTTO", 0, "Számla végösszeg"},
                               {"PAIDVALUE", 0, "Fizetett"}});
    const auto amount = [this](const char *name) {
        auto *edit = new QLineEdit(ts_eloleg);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    };
    ne_brutto_1 = amount("ne_brutto_1");
    ne_deposit_1 = amount("ne_deposit_1");
    b_new_eloleg = inv::NewButton(ts_eloleg, "b_new_eloleg", 1000032, "New");
    b_mod_eloleg = inv::NewButton(ts_eloleg, "b_mod_eloleg", 1000033, "Modify");
    b_del_eloleg = inv::NewButton(ts_eloleg, "b_del_eloleg", 1000141, "Delete");
    QPushButton *back = inv::NewButton(ts_eloleg, "ZBitBtn9", 1000036, "Cancel");
    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(cdText(0, "Számla bruttó"), ts_eloleg));
    totals->addWidget(ne_brutto_1);
    totals->addWidget(new QLabel(cdText(0, "Összes előleg"), ts_eloleg));
    totals->addWidget(ne_deposit_1);
    totals->addStretch(1);
    for (QPushButton *b : {b_new_eloleg, b_mod_eloleg, b_del_eloleg, back})
        totals->addWidget(b);
    auto *page = new QVBoxLayout(ts_eloleg);
    page->addWidget(tv_eloleg, 1);
    page->addLayout(totals);

    // These three belong to the window, not to the page, so the deposit total and the button that
    // starts a deduction do not depend on the page being shown.
    ne_deposit = new QLineEdit(this);
    ne_deposit->setObjectName(QStringLiteral("ne_deposit"));
    ne_deposit->setReadOnly(true);
    ne_deposit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l_deposit = new QLabel(cdText(0, "Előleg"), this);
    b_dep_inv = inv::NewButton(this, "b_dep_inv", 1003691, "Előleg számla");

    // The page's gross follows the invoice's, the head's deposit the page's total.
    connect(ne_brutto, &QLineEdit::textChanged, ne_brutto_1, &QLineEdit::setText);
    // qelo_refresh writes only ne_deposit_1; this connection carries the total on to the head, so
    // ne_deposit needs no setting of its own.
    connect(ne_deposit_1, &QLineEdit::textChanged, ne_deposit, &QLineEdit::setText);
    connect(tv_eloleg, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { eloRowChanged(); });
    connect(b_dep_inv, &QPushButton::clicked, this, [this] { run([this] { b_dep_invClick(); }); });
    connect(b_new_eloleg, &QPushButton::clicked, this, [this] { run([this] { b_new_elolegClick(); }); });
    connect(b_mod_eloleg, &QPushButton::clicked, this, [this] { run([this] { b_mod_elolegClick(); }); });
    connect(b_del_eloleg, &QPushButton::clicked, this, [this] { run([this] { b_del_elolegClick(); }); });
    connect(back, &QPushButton::clicked, this, [this] { pg_1->setCurrentWidget(DBGrid1); });
    // Sets the buttons' first state. It has to come last, since it reads the grid, the dataset and
    // b_dep_inv, all created above.
    eloRowChanged();
}

// Type 14 never takes deposits; type 12 takes them unless the deposit_with_vat parameter is set.
// Other types do, and without a data module type 12 does too.
bool TCertify_frm::depositsAllowed() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return !(inv_type_id == 14 || (inv_type_id == 12 && dm && dm->GetSysParamFlag(QStringLiteral("deposit_with_vat"))));
}

// With read true the rows are loaded again from the server for temp_head_id; with false only the
// total and the buttons are recomputed from the rows in memory, which is enough after a change
// already made to both sides.
void TCertify_frm::qelo_refresh(bool read)
{
    if (read) {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("headid"), temp_head_id);
        m_deposits->Close();
        m_deposits->LoadJsonResult(RegisterSession()->Call(QStringLiteral("invoice_document.certify_read_deposits"), {doc}));
    }
    // Deduction rows carry negative gross amounts, so the total is negative as well: rows of -1000
    // and -500 show -1500. Without rows it shows zero.
    Decimal total;
    for (int r = 0; m_deposits->Active() && r < m_deposits->RecordCount(); ++r)
        total += Decimal::FromVariant(cdValue(m_deposits.get(), r, "BRUTTO"));
    ne_deposit_1->setText(total.ToString(currencyDecimals()));
    eloRowChanged();
}

void TCertify_frm::eloRowChanged()
{
    // The focused index is a grid row; RowPosition turns it into the dataset position that cdValue
    // expects.
    const int position = tv_eloleg->RowPosition(tv_eloleg->FocusedRowIndex());
    const bool changeable = editable && cdValue(m_deposits.get(), position, "TEMP_ID").toInt() > 0;
    b_mod_eloleg->setEnabled(changeable);
    b_del_eloleg->setEnabled(changeable);
    // New follows b_dep_inv, so whatever disables that button also blocks New here, once this
    // method runs again.
    b_new_eloleg->setEnabled(editable && b_dep_inv->isEnabled());
}

void TCertify_frm::b_dep_invClick()
{
    // Switching works only when ts_eloleg is already a page of pg_1. The page is shown first so
    // that the search opens over it and the added rows are visible afterwards.
    pg_1->setCurrentWidget(ts_eloleg);
    b_new_elolegClick();
    tv_eloleg->setFocus();
}

void TCertify_frm::b_new_elolegClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !editable)
        return;
    // The rows are appended to this dataset below, so it must be open before the first one is
    // added.
    if (!m_deposits->Active())
        qelo_refresh(true);
    // The supplier's open deposit invoices in the invoice's currency, none cancelled.
    TInvoiceHeaderSearchArgs args;
    args.owner = this;
    args.baseType = 1;
    args.customerId = customer_id;
    args.hasTaxNumber = 2;
    args.domestic = 2;
    args.sentToNav = 2;
    args.openDeposit = true;
    args.stornoFlags = 4 | 8;
    args.currencyId = cdb_currency->currentData().toInt();
    // A type 12 invoice looks for deposits of type 14, every other type for those of type 12.
    args.invTypeId = inv_type_id == 12 ? 14 : 12;
    args.fieldList = {8, 1, 10, 23, 42};
    args.multiSelect = true;
    args.choose = true;
    args.directSearch = true;
    if (!ShowInvoiceHeaderSearch(args) || args.chosenIds.isEmpty())
        return;
    // The temporary head is made only after something was chosen, so a cancelled search creates
    // none. The lines below are written under its id, hence the stop when it cannot be made.
    if (temp_head_id <= 0 && !new_head())
        return;
    // Decided by this invoice's rate, while the conversion below uses the rate stored on the
    // deposit invoice, so the home amounts follow the deposit's own rate.
    const bool foreign = rate() != Decimal(1);
    for (const QString &chosen : std::as_const(args.chosenIds)) {
        const int deposit = chosen.toInt();
        if (deposit <= 0)
            continue;
        // Of a deposit invoice with several lines, the one with the most VAT gives the
        // VAT code.
        const QVariantMap d = RegisterQueryRow(
            QStringLiteral(
                "select free_deposit(h.inv_id) free_deposit, i.curr_vat, i.tax_rate, i.tax_id, t.tax_constans, "
                "h.rate, (select nvl(sum(-o.curr_vat), 0) from inv_item o where o.temptype_id = 20 and "
                "o.original_inv_id = h.inv_id) old_vat from invoice h join inv_item i on i.inv_id = h.inv_id "
                "left join taxcode_cz t on t.tax_id = i.tax_id where h.inv_id = :pinv and i.temptype_id <> 20 "
                "order by abs(nvl(i.curr_vat, 0)) desc, i.item_no"),
            {{QStringLiteral("pinv"), deposit}});
        if (d.isEmpty())
            continue;
        // What is still free is split into VAT and net. With CURR_VAT 270, OLD_VAT 70 and
        // FREE_DEPOSIT 1000, the VAT is 200 and the net 800; the row below then gets a gross of
        // -1000.
        const Decimal vat = Decimal::FromVariant(d.value(QStringLiteral("CURR_VAT"))) -
                            Decimal::FromVariant(d.value(QStringLiteral("OLD_VAT")));
        const Decimal net = Decimal::FromVariant(d.value(QStringLiteral("FREE_DEPOSIT"))) - vat;
        const Decimal depositRate = Decimal::FromVariant(d.value(QStringLiteral("RATE")));
        TMoveTempItem item;
        item.value = (foreign ? cdHome(net, depositRate, m_homeDecimals) : net).ToDouble();
        item.taxValue = (foreign ? cdHome(vat, depositRate, m_homeDecimals) : vat).ToDouble();
        item.taxRate = d.value(QStringLiteral("TAX_RATE")).toDouble();
        item.taxId = d.value(QStringLiteral("TAX_ID")).toInt();
        item.qMultiplayer = d.value(QStringLiteral("TAX_CONSTANS")).toDouble();
        // The currency amounts stay unconverted beside the home values; on a home currency invoice
        // both pairs are equal.
        item.currNetto = net.ToDouble();
        item.currVat = vat.ToDouble();
        item.mayReturnVat = true;
        int tempId = 0;
        // A failed write ends the loop, but lines written before it remain and are shown by the
        // closing refresh.
        if (!dm->WriteMoveTempItem1(tempId, temp_head_id, 20, item) || tempId <= 0)
            break;
        // The written item has no field set for the deposit invoice, so the link is stored
        // separately, once the line's id is known.
        RegisterExec(QStringLiteral("update move_temp_item set deposit_id = :pdeposit where temp_id = :ptemp"),
                     {{QStringLiteral("pdeposit"), deposit}, {QStringLiteral("ptemp"), tempId}});
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("headid"), tempId);
        // Supplies the descriptive columns, such as the filing number and the paid value, which
        // the query above does not select.
        TZRpcClientDBDataset one;
        one.LoadJsonResult(RegisterSession()->Call(QStringLiteral("invoice_document.certify_read_1_deposit"), {doc}));
        const auto read = [&one](const char *field) { return cdValue(&one, 0, field); };
        m_deposits->Append();
        // A field that the dataset lacks is skipped instead of stopping the append.
        const auto set = [this](const char *field, const QVariant &value) {
            if (TField *f = m_deposits->FindField(QString::fromLatin1(field)))
                f->SetValue(value);
        };
        set("TYPE", QStringLiteral("t"));
        set("TEMP_ID", tempId);
        set("DEPOSIT_ID", deposit);
        set("INV_VALUE", (-net).ToDouble());
        set("TAX_VALUE", (-vat).ToDouble());
        set("BRUTTO", (-(net + vat)).ToDouble());
        for (const char *field : {"FILING_PREFIX", "FILING_NUMBER", "TAX_NAME", "PERFORM_DATE", "PAIDVALUE"})
            set(field, read(field));
        set("TAX_RATE", item.taxRate);
        set("TAX_ID", item.taxId);
        set("ORIGINAL_ID", QVariant());
        m_deposits->Post();
    }
    // Reads all rows again, so the server's version replaces those appended here and the total
    // comes from it.
    qelo_refresh(true);
}

void TCertify_frm::b_mod_elolegClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int position = tv_eloleg->RowPosition(tv_eloleg->FocusedRowIndex());
    const int tempId = cdValue(m_deposits.get(), position, "TEMP_ID").toInt();
    if (!dm || !editable || tempId <= 0)
        return;
    const auto v = [&](const char *field) { return Decimal::FromVariant(cdValue(m_deposits.get(), position, field)); };
    // The row holds a negative gross, but the question is asked with a positive amount: -500 is
    // offered as 500. The answer loses its sign too, so entering -300 means 300.
    const Decimal offered = v("BRUTTO").Abs();
    const Decimal amount = AskDepositAmount(this, QString(), offered).Abs();
    // An unchanged amount leaves before anything is split or written, which keeps the stored net
    // and VAT untouched.
    if (amount == offered)
        return;
    const qiro::parts::TDepositSplit split =
        qiro::parts::SplitDepositAmount(amount, v("TAXCONSTANS"), v("TAX_VALUE"), v("TAX_RATE"), currencyDecimals());
    if (cdValue(m_deposits.get(), position, "TYPE").toString() == QLatin1String("t")) {
        TMoveTempItem item;
        item.value = cdHome(split.net, rate(), m_homeDecimals).ToDouble();
        item.taxValue = cdHome(split.vat, rate(), m_homeDecimals).ToDouble();
        item.taxRate = v("TAX_RATE").ToDouble();
        item.taxId = cdValue(m_deposits.get(), position, "TAX_ID").toInt();
        item.originalId = cdValue(m_deposits.get(), position, "ORIGINAL_ID").toInt();
        item.qMultiplayer = 1;
        item.currNetto = split.net.ToDouble();
        item.currVat = split.vat.ToDouble();
        item.mayReturnVat = true;
        int id = tempId;
        // When the write fails the row is not edited yet, so the grid keeps showing the old
        // amounts.
        if (!dm->WriteMoveTempItem1(id, temp_head_id, 20, item))
            return;
    }
    // Record numbers start at 1 and positions at 0, so the row at position 0 is record 1.
    m_deposits->SetRecNo(position + 1);
    m_deposits->Edit();
    // The sign is turned back for the grid: a split of 400 net and 100 VAT is stored as -400 and
    // -100, with -500 as gross.
    m_deposits->FieldByName(QStringLiteral("INV_VALUE"))->SetValue((-split.net).ToDouble());
    m_deposits->FieldByName(QStringLiteral("TAX_VALUE"))->SetValue((-split.vat).ToDouble());
    m_deposits->FieldByName(QStringLiteral("BRUTTO"))->SetValue((-amount).ToDouble());
    m_deposits->Post();
    qelo_refresh(false);
}

void TCertify_frm::b_del_elolegClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int position = tv_eloleg->RowPosition(tv_eloleg->FocusedRowIndex());
    const int tempId = cdValue(m_deposits.get(), position, "TEMP_ID").toInt();
    if (!dm || !editable || tempId <= 0)
        return;
    // A deposit read from the stored invoice is only flagged: the invoice's rewrite drops it.
    if (!dm->DeleteMoveTempItem(tempId, cdValue(m_deposits.get(), position, "ORIGINAL_ID").toInt() != 0))
        return;
    m_deposits->SetRecNo(position + 1);
    m_deposits->Delete();
    // The row is already gone from the dataset, so adding up the rest gives the new total without
    // another server read.
    qelo_refresh(false);
}
