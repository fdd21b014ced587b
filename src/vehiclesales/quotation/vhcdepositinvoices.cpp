/*
 * Lists the deposit invoices that LoadVhcDepositInvoices puts into an in-memory table for one
 * order number, customer and financier, and lets the user give an invoice its calculation currency
 * amount. The constructor loads the table, binds the data source and grid to it and then hooks the
 * row-change handler, which decides for the current row whether the currency button is offered.
 * That button writes the edited values back into the same table, so the grid, its footer sums and
 * its red rows share one set of data. Nothing is marked as lacking a calculation while the deal's
 * currency is the default currency.
 */
#include "vehiclesales/quotation/vhcdepositinvoices.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/invoice/vhcinvcalc.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using qiro::masterdata::TRegisterColumn;

namespace {

// Reads the current record. A closed table or an absent column gives 0, the same as a stored zero,
// so callers can treat 0 as "no value".
double ddValue(const TZMemTable &t, const char *field)
{
    const TField *f = t.Active() ? t.FindField(QLatin1String(field)) : nullptr;
    return f ? f->AsFloat() : 0;
}

} // namespace

Tvhc_deposit_invoices_frm::Tvhc_deposit_invoices_frm(const TVhcDepositInvoices &request, QWidget *owner)
    : TZForm(owner), memDeposit(std::make_unique<TZMemTable>()), dsDeposit(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("vhc_deposit_invoices_frm"));
    setWindowTitle(GetLangText(4300001, QStringLiteral("Beszámítható jármű előlegszámlák")));
    m_calculationCurrencyId = request.calculationCurrencyId;
    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(GetLangText(1010290, QStringLiteral("Saját rendelészám")), this));
    ebOwnOrderNumber = new QLineEdit(request.ownOrderNumber.toUpper(), this);
    ebOwnOrderNumber->setObjectName(QStringLiteral("ebOwnOrderNumber"));
    ebOwnOrderNumber->setReadOnly(true);
    header->addWidget(ebOwnOrderNumber, 1);
    layout->addLayout(header);

    LoadVhcDepositInvoices(memDeposit.get(), request.ownOrderNumber, request.customerId, request.financierId);
    dsDeposit->SetDataSet(memDeposit.get());
    gridDeposit = new TZcxGrid(this);
    gridDeposit->setObjectName(QStringLiteral("gridDeposit"));
    TRegisterColumn date{QStringLiteral("SZLADATE"), 1000347, QStringLiteral("Dátum"), true};
    tvDeposit = qiro::masterdata::CreateRegisterView(
        gridDeposit,
        {date,
         {QStringLiteral("SZLASZAM"), 1002367, QStringLiteral("Számlaszám")},
         {QStringLiteral("BESZAMITANDO"), 4300002, QStringLiteral("Szla. deviza érték")},
         {QStringLiteral("CURRENCY_CODE"), 4300003, QStringLiteral("Szla. devizanem")},
         {QStringLiteral("CALCULATION_VALUE_BR"), 4300004, QStringLiteral("Kalk. deviza érték")},
         {QStringLiteral("CALCULATION_CURRENCY_CODE"), 4300005, QStringLiteral("Kalk.  devizanem")},
         {QStringLiteral("CALCULATION_CURRENCY_RATE"), 4300006, QStringLiteral("Kalk. árfolyam")}},
        dsDeposit.get());
    tvDeposit->setObjectName(QStringLiteral("tvDeposit"));
    for (const char *sum : {"BESZAMITANDO", "CALCULATION_VALUE_BR"})
        if (TZcxGridDBColumn *c = tvDeposit->ColumnByFieldName(QLatin1String(sum))) {
            c->SetPropertiesClassName(QStringLiteral("TcxCurrencyEditProperties"));
            c->FooterKind = c->GroupFooterKind = qiro::grid::skSum;
        }
    tvDeposit->SetFooterVisible(true);
    tvDeposit->IncSearchItem = tvDeposit->ColumnByFieldName(QStringLiteral("SZLASZAM"));
    // The view hands over its own row number, while the check reads the table by record position,
    // so RowPosition translates first. A negative position is answered with false there.
    tvDeposit->OnCustomDrawRow = [this](int row, bool, QColor &text, QColor &) {
        if (RowMissesCalculation(tvDeposit->RowPosition(row)))
            text = QColor(Qt::red);
    };
    layout->addWidget(gridDeposit, 1);

    auto *buttons = new QHBoxLayout;
    // Takes the member pointer by reference, so one call creates the button, stores it in its
    // field and appends it to the row. The order of the calls is the order on screen.
    const auto button = [&](TZButton *&b, const char *name, int id, const char *text) {
        b = new TZButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(GetLangText(id, QString::fromUtf8(text)));
        buttons->addWidget(b);
    };
    button(btnShow, "btnShow", 1003057, "Megtekint");
    button(btnSetCalculationCurrency, "btnSetCalculationCurrency", 4200268, "Kalk. deviza beállítás");
    button(btnExport, "btnExport", 2204459, "Export");
    button(btnPrint, "btnPrint", 1010063, "Nyomtatás");
    buttons->addStretch(1);
    button(btnClose, "btnClose", 0, "&Kilép");
    layout->addLayout(buttons);
    // Starts hidden because the row handler returns early on an empty list and would otherwise
    // leave the button on show.
    btnSetCalculationCurrency->setVisible(false);
    connect(btnShow, &QPushButton::clicked, this, [this] { btnShowClick(); });
    connect(btnSetCalculationCurrency, &QPushButton::clicked, this, [this] { btnSetCalculationCurrencyClick(); });
    // Printing and exporting share one call with opposite flags: true passes print on and export
    // off, false the reverse.
    const auto exportPrint = [this](bool print) {
        ShowGridExportPrint(this, gridDeposit, windowTitle(), windowTitle(), print, !print);
    };
    connect(btnPrint, &QPushButton::clicked, this, [exportPrint] { exportPrint(true); });
    connect(btnExport, &QPushButton::clicked, this, [exportPrint] { exportPrint(false); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // A double click does what the Show button does, and only while that button could itself be
    // pressed.
    connect(tvDeposit, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnShow->isVisible() && btnShow->isEnabled())
            btnShowClick();
    });
    // Hooked only now, because the handler reads the loaded table and touches a button created
    // just above. The direct call below sets the state for the first row without relying on a
    // change signal.
    dsDeposit->OnDataChange = [this](TDataSource *, TField *) { dsDepositDataChange(); };
    memDeposit->First();
    dsDepositDataChange();
}

Tvhc_deposit_invoices_frm::~Tvhc_deposit_invoices_frm()
{
    // The view is a child widget and is deleted by the base class after the table and data source
    // members are gone, so it has to let go of them here.
    tvDeposit->SetDataSource(nullptr);
}

// Without a data module the currency counts as local, which means no red rows and no currency
// button.
bool Tvhc_deposit_invoices_frm::calculationIsForeign() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && m_calculationCurrencyId != dm->DefaultCurrencyData().currency_id;
}

// Reads by position, so any row can be judged while painting without moving the current record.
// One zero is enough: a value of 1200 with a rate of 0 is drawn red.
bool Tvhc_deposit_invoices_frm::RowMissesCalculation(int position) const
{
    if (position < 0 || !calculationIsForeign() || !memDeposit->Active())
        return false;
    const TField *value = memDeposit->FindField(QStringLiteral("CALCULATION_VALUE_BR"));
    const TField *rate = memDeposit->FindField(QStringLiteral("CALCULATION_CURRENCY_RATE"));
    return value && rate &&
           (memDeposit->ValueAt(position, value).toDouble() == 0 || memDeposit->ValueAt(position, rate).toDouble() == 0);
}

// Offers the currency button only for a foreign calculation currency, a row without a currency id
// or value, and an invoice not offset at all. With a BRUTTO of 500000, a BESZAMITANDO of 500000
// shows it and 300000 hides it.
void Tvhc_deposit_invoices_frm::dsDepositDataChange()
{
    if (memDeposit->RecordCount() == 0)
        return;
    const bool noCalculation = ddValue(*memDeposit, "CALCULATION_CURRENCY_ID") == 0 ||
                               ddValue(*memDeposit, "CALCULATION_VALUE_BR") == 0;
    btnSetCalculationCurrency->setVisible(calculationIsForeign() && noCalculation &&
                                          ddValue(*memDeposit, "BESZAMITANDO") == ddValue(*memDeposit, "BRUTTO"));
}

void Tvhc_deposit_invoices_frm::btnShowClick()
{
    if (memDeposit->RecordCount() == 0)
        return;
    TSellFormArgs args;
    args.owner = this;
    args.invoiceId = int(ddValue(*memDeposit, "INV_ID"));
    ShowSellForm(args);
}

void Tvhc_deposit_invoices_frm::btnSetCalculationCurrencyClick()
{
    if (memDeposit->RecordCount() == 0)
        return;
    // These variables carry the proposal into the editor, starting from the BESZAMITANDO_FT amount
    // and the deal's currency. When it returns true they hold the values written to the row below.
    double amount = ddValue(*memDeposit, "BESZAMITANDO_FT"), rate = 0;
    int currency = m_calculationCurrencyId;
    const QDateTime date = memDeposit->FieldByName(QStringLiteral("SZLADATE"))->AsDateTime();
    if (!EditInvCalcCurrency(ebOwnOrderNumber->text(), int(ddValue(*memDeposit, "INV_ID")), amount, date, currency,
                             rate))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    QString iso;
    if (dm)
        dm->GetCurrencyIsoCode(currency, iso);
    // The fields change in one edit, so the row is posted complete and the list needs no reload.
    // Without a data module the currency code stays empty and 2 decimals are assumed.
    memDeposit->Edit();
    memDeposit->FieldByName(QStringLiteral("CALCULATION_CURRENCY_ID"))->SetValue(currency);
    memDeposit->FieldByName(QStringLiteral("CALCULATION_CURRENCY_DEC"))->SetValue(dm ? dm->GetCurrencyDecimals(currency) : 2);
    memDeposit->FieldByName(QStringLiteral("CALCULATION_CURRENCY_CODE"))->SetValue(iso);
    memDeposit->FieldByName(QStringLiteral("CALCULATION_CURRENCY_RATE"))->SetValue(rate);
    memDeposit->FieldByName(QStringLiteral("CALCULATION_VALUE_BR"))->SetValue(amount);
    memDeposit->Post();
}

void ShowVhcDepositInvoicesWindow(const TVhcDepositInvoices &request)
{
    Tvhc_deposit_invoices_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    form.exec();
}
